/* format and format_arg attributes that are accepted, one that is
   dropped with a warning, and -Wmissing-format-attribute.
RUN: zorb -fsyntax-only -Wformat -Wmissing-format-attribute %s
*/
int p1(const char *, ...) __attribute__((format(printf, 1, 2)));
int p2(const char *, ...) __attribute__((__format__(__printf__, 1, 2)));
int p3(int, const char *, ...) __attribute__((format(scanf, 2, 3)));
int p4(const char *, char *) __attribute__((format(printf, 1, 0)));
int p5() __attribute__((format(printf, 3, 4)));
int p6(const char *, ...) __attribute__((format(foo, 1, 2)));
int p7(const char *, ...) __attribute__((format(__printf, 1, 2)));
char *p8(const char *) __attribute__((format_arg(1)));
unsigned long p9(char *, unsigned long, const char *, const void *)
  __attribute__((format(__strftime__, 3, 0)));

void wrapper(const char *fmt, char *ap)
{
  p4(fmt, ap);
  p2("%s", 1);
  p6("%s", 1);
}

void not_a_candidate(int n, long ap)
{
  p4("%d", (char *) ap);
}
