/* Strings used by functions are written at the start of the first
   function whose insns refer to them, once, under one label; a string
   whose only use was optimised away is never written; a string a static
   initializer needs is written at once; under -fwritable-strings every
   string has its own label, in the data section, at once.
   RUN: zorb -O2 -S %s -o - ASM-OUT
   RUN: zorb -O2 -fwritable-strings -S %s -o - ASM-OUT */
int puts(const char *);

void first(void)
{
  puts("shared");
}

void second(int x)
{
  const char *s = "unused";
  s = "second";
  puts(s);
  puts("shared");
}

static const char *named = "named";

const char *use(void)
{
  return named;
}
