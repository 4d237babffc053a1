/* Under -fsyntax-only the translation-unit dump still shows every
   function's statements (without it the bodies are let go once parsed).
   RUN: zorb -fsyntax-only -fdump-translation-unit %s && grep -o 'return_stmt\|decl_stmt' %s.tu | sort | uniq -c */
int f(int x)
{
  return x + 1;
}

int g(int y)
{
  int z = y;
  return f(z);
}
