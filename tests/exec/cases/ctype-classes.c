/* The runtime's character classes over EOF and every unsigned char value:
   for each class the number of members and the sum of their codes, and
   the sums of what tolower and toupper give.
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O2 %s */
#include <stdio.h>
#include <ctype.h>

static int (*const classes[])(int) = { isalnum, isalpha, iscntrl, isdigit, isgraph, islower,
                                       isprint, ispunct, isspace, isupper, isxdigit };
static const char *const names[] = { "alnum", "alpha", "cntrl", "digit", "graph", "lower",
                                     "print", "punct", "space", "upper", "xdigit" };

int main(void)
{
  int k, c;
  long lower = 0, upper = 0, changed = 0;
  for (k = 0; k < 11; k++) {
    long count = 0, sum = 0;
    for (c = -1; c < 256; c++)
      if (classes[k](c)) {
        count++;
        sum += c;
      }
    printf("%s %ld %ld\n", names[k], count, sum);
  }
  for (c = -1; c < 256; c++) {
    lower += tolower(c);
    upper += toupper(c);
    changed += (tolower(c) != c) + 2 * (toupper(c) != c);
  }
  printf("tolower %ld toupper %ld changed %ld\n", lower, upper, changed);
  /* The classes as used on a string of every kind of character. */
  {
    const char *s = "Ab9 _\t~Zz@[`{\n\177";
    for (; *s; s++)
      printf("%d%d%d%d%c", isalpha(*s) != 0, isalnum(*s) != 0, isxdigit(*s) != 0,
             ispunct(*s) != 0, s[1] ? ' ' : '\n');
  }
  return 0;
}
