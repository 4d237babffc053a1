/* printf-style calls checked under -Wformat: argument types, counts,
   flags, length modifiers, field widths and precisions, $ numbers.
RUN: zorb -fsyntax-only -Wformat %s
*/
int printf(const char *, ...) __attribute__((format(printf, 1, 2)));
int my_log(int level, const char *fmt, ...) __attribute__((__format__(__printf__, 2, 3)));
typedef unsigned long size_type;

void types(int i, unsigned u, long l, double d, char *s, const char *cs, int *ip)
{
  printf("%d\n", 1.0);
  printf("%d %u %i %x", u, i, i, i);
  printf("%ld", i);
  printf("%ld %lu", l, l);
  printf("%s", i);
  printf("%s %s", s, cs);
  printf("%p %p", ip, s);
  printf("%f %e %g %Lf", d, d, 2.0f, d);
  printf("%c", 'a');
  printf("%n", ip);
  printf("%n", (int *) 0);
  /* The format is argument 2 and checking starts at argument 3, so level is not matched against a
     conversion. */
  my_log(1, "%s=%d", "x", d);
}

void counts(int i)
{
  printf("%d %d", i);
  printf("%d", i, i);
  /* The star takes i as the width, which leaves no argument for the d. */
  printf("%*d", i);
  printf("%*.*d", i, i, i);
  printf("%*d", 1.5, i);
  printf("trailing %");
  printf("%y", i);
  printf("%hf", 1.0);
  printf("");
  printf("a\0b");
}

void flags(int i, double d)
{
  /* The 0 flag has no effect beside - or with an integer precision, nor has the space beside +; in
     %05.3f the 0 does count. */
  printf("%-05d % +d %05.3d %05.3f", i, i, i, d);
  printf("%#d", i);
  printf("%--d", i);
  printf("%#x %#o %#f", i, i, d);
}

void dollars(int i, char *s)
{
  printf("%2$s %1$d", i, s);
  printf("%1$d %1$d", i);
  printf("%2$d", i, i);
  printf("%1$d", i, i);
  printf("%1$d %d", i, i);
  printf("%3$d", i);
  printf("%1$*2$d", i, i);
}

void expressions(int c, int i)
{
  printf(c ? "%d" : "%s", i);
  /* The offset skips %s, so the format that remains is %d and i fits it. */
  printf("%s%d" + 2, i);
  printf(c ? "x" : "y", i);
}
