/* Formats that are not plain literals: through format_arg functions,
   null and wide formats (wchar_t is char unless -fshort-wchar), under
   -Wformat-security, -Wformat-nonliteral, -Wno-format-extra-args and
   -Wformat=2 (which turns on the first two).
RUN: zorb -fsyntax-only -Wformat %s
RUN: zorb -fsyntax-only -Wformat -Wformat-security %s
RUN: zorb -fsyntax-only -Wformat -Wformat-nonliteral -Wno-format-extra-args %s
RUN: zorb -fsyntax-only -Wformat -fshort-wchar %s
RUN: zorb -fsyntax-only -Wformat=2 %s
*/
int my_printf(const char *, ...) __attribute__((format(printf, 1, 2)));
int my_vprintf(const char *, char *) __attribute__((format(printf, 1, 0)));
unsigned long my_strftime(char *, unsigned long, const char *, const void *)
  __attribute__((format(strftime, 3, 0)));
char *my_gettext(const char *) __attribute__((format_arg(1)));
char *my_dgettext(const char *, const char *) __attribute__((format_arg(2)));
char *my_ngettext(const char *, const char *, unsigned long)
  __attribute__((format_arg(1))) __attribute__((format_arg(2)));

void f(char *s, int i, char *ap, char *b)
{
  my_printf(s);
  my_printf(s, i);
  my_vprintf(s, ap);
  my_strftime(b, 4, s, 0);
  my_printf(my_gettext("%s"), i);
  my_printf(my_dgettext("domain", "%d"), i);
  my_printf(my_ngettext("%d file", "%s files", 2), i);
  my_printf(0);
  my_printf(0, i);
  my_printf((const char *) L"%d", i);
  my_printf("%d", i, i);
  my_printf("%d" + 5, i);
}
