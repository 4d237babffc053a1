/* Length modifiers, conversions and flags that a dialect lacks, under
   -pedantic: C90, C90 with -Wno-long-long, C99.
RUN: zorb -fsyntax-only -Wformat -pedantic %s
RUN: zorb -fsyntax-only -Wformat -pedantic -Wno-long-long %s
RUN: zorb -fsyntax-only -Wformat -pedantic -std=c99 %s
*/
int printf(const char *, ...) __attribute__((format(printf, 1, 2)));
int my_scanf(const char *, ...) __attribute__((format(scanf, 1, 2)));

void f(int i, long long ll, double d, int *ip, char *s, void *p)
{
  printf("%hhd", i);
  printf("%lld", ll);
  printf("%Ld", ll);
  printf("%qd", ll);
  printf("%zd %td %jd", i, i, i);
  printf("%F %lf", d, d);
  printf("%'d %Id", i, i);
  printf("%C %m", i);
  printf("%1$d", i);
  printf("%p", ip);
  printf("%p", s);
  my_scanf("%d", (unsigned *) ip);
  my_scanf("%as", &s);
  my_scanf("%a", (float *) p);
}
