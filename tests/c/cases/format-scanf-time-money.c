/* scanf-, strftime- and strfmon-style formats under -Wformat=2 (which
   turns on the year-digit warnings).
RUN: zorb -fsyntax-only -Wformat=2 %s
*/
struct tm;
int my_scanf(const char *, ...) __attribute__((format(scanf, 1, 2)));
unsigned long my_strftime(char *, unsigned long, const char *, const struct tm *)
  __attribute__((format(strftime, 3, 0)));
long my_strfmon(char *, unsigned long, const char *, ...)
  __attribute__((format(strfmon, 3, 4)));

void scanning(int i, int *ip, unsigned *up, float *fp, double *dp, char *s, void **pp)
{
  static const char text[4];
  my_scanf("%d %u %f %lf %s %p", ip, up, fp, dp, s, pp);
  my_scanf("%d", i);
  /* lf needs a double * here: a float passed to printf is promoted, but what a pointer points to
     is not. */
  my_scanf("%lf", fp);
  my_scanf("%p", ip);
  my_scanf("%s", text);
  my_scanf("%d", (int *) 0);
  my_scanf("%*d %*s");
  my_scanf("%1$*d", ip);
  my_scanf("%0d", ip);
  my_scanf("%*Ld");
  my_scanf("%1$d %1$d", ip);
  my_scanf("%2$d", ip, ip);
  my_scanf("%2$d", i, ip);
  /* A ] straight after ^ belongs to the set, so the first set excludes ] and a; the second set has
     no closing bracket. */
  my_scanf("%[^]a] %[abc", s, s);
  my_scanf("%as", &s);
}

void times(char *b, const struct tm *t)
{
  my_strftime(b, 10, "%Y-%m-%d %H:%M:%S %%", t);
  my_strftime(b, 10, "%y", t);
  my_strftime(b, 10, "%Ey %c %x", t);
  my_strftime(b, 10, "%EOy %Ed %_-d %EE", t);
  my_strftime(b, 10, "%_%", t);
}

void money(char *b, double d, long double ld)
{
  /* The character after = is the fill, so this star takes no argument; #5.2 asks for 5 digits
     before the point and 2 after. */
  my_strfmon(b, 10, "%i %Li %=*#5.2n", d, ld, d);
  my_strfmon(b, 10, "%Li", d);
  my_strfmon(b, 10, "%#i %+(i %.i", d, d, d);
  my_strfmon(b, 10, "%=");
}
