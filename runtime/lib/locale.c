/* runtime/lib/locale.c: the "C" locale, the only one there is. */
#include <locale.h>
#include <limits.h>
#include <string.h>

static char empty[] = "";
static char point[] = ".";
static char c_name[] = "C";
static struct lconv c_conventions = {
  point, empty, empty, empty, empty, empty, empty, empty, empty, empty,
  CHAR_MAX, CHAR_MAX, CHAR_MAX, CHAR_MAX, CHAR_MAX, CHAR_MAX, CHAR_MAX, CHAR_MAX,
};

/* "C", "POSIX" and "" (the environment's choice, always "C" here) select
   the C locale; any other name fails. */
char *setlocale(int category, const char *locale)
{
  if (category < LC_CTYPE || category > LC_ALL || category == 5)
    return 0;
  if (!locale || !*locale || !strcmp(locale, "C") || !strcmp(locale, "POSIX"))
    return c_name;
  return 0;
}

struct lconv *localeconv(void)
{
  return &c_conventions;
}
