/* String and memory functions with constant and variable operands: at
   -O2 results come from constant strings at compile time, calls are
   rewritten (strcpy into memcpy, strcmp into memcmp, strstr into
   strchr ...) or copies and fills are stored in line; at -O0 every call
   goes to the library.  Both must print the same.
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O2 %s */
#include <stdio.h>
#include <string.h>

/* The library fixes only the sign of a comparison, not its size, so results are reduced to -1, 0
   or 1 to print alike at both levels. */
static int sign(int v)
{
  return v < 0 ? -1 : v > 0;
}

static char buf[64];
static const char *volatile_text = "hello, world";

/* A search that finds nothing yields null, which %s must not be given, so it prints as "(null)". */
static void show(const char *what, const char *p)
{
  printf("%s %s\n", what, p ? p : "(null)");
}

static void searches(const char *v)
{
  show("strchr", strchr("abcabc", 'c'));
  show("strchr0", strchr("abc", 0));
  show("strchr-miss", strchr("abc", 'z'));
  show("strrchr", strrchr("abcabc", 'b'));
  /* The search for 0 finds the terminator, so taking the length off its address must give v back. */
  show("strrchr-var0", strrchr(v, 0) - strlen(v) == v ? "ok" : "bad");
  show("strrchr-var", strrchr(v, 'o'));
  show("strstr", strstr("find the needle", "ne"));
  show("strstr-empty", strstr(v, ""));
  show("strstr-one", strstr(v, "w"));
  show("strstr-miss", strstr(v, "zz"));
  show("strpbrk", strpbrk("hello", "lo"));
  show("strpbrk-empty", strpbrk(v, ""));
  show("strpbrk-one", strpbrk(v, ","));
  /* The earliest match in v counts, not the order of the set: w comes before d, giving "world". */
  show("strpbrk-var", strpbrk(v, "dw"));
  show("index", __builtin_index("xyz", 'y'));
  show("rindex", __builtin_rindex("xyzy", 'y'));
}

static void compares(const char *v)
{
  char a[8] = "abd";
  printf("strcmp %d %d %d\n", sign(strcmp("abc", "abd")), sign(strcmp("b", "a")),
         sign(strcmp("same", "same")));
  printf("strcmp-var %d %d %d %d\n", sign(strcmp(v, "hello")), sign(strcmp("hello, world", v)),
         sign(strcmp(v, "")), sign(strcmp("", a)));
  printf("strncmp %d %d %d\n", sign(strncmp("abcx", "abcy", 3)), sign(strncmp("abcx", "abcy", 4)),
         sign(strncmp(v, "help", 3)));
  /* The largest size_t sets no limit in practice: comparing stops at d against c, giving 1. */
  printf("strncmp-var %d %d %d\n", sign(strncmp(v, "hello, world!", 100)),
         sign(strncmp(a, "abc", 2)), sign(strncmp(a, "abc", (size_t) -1)));
  printf("strncmp-one %d %d\n", sign(strncmp(a, "b", 1)), sign(strncmp(v, "", 5)));
  printf("memcmp %d %d %d\n", sign(memcmp("abc", "abd", 3)), sign(memcmp("abc", "abd", 2)),
         sign(memcmp(a, "abc", 1)));
  printf("memcmp-var %d %d\n", sign(memcmp(a, "abe", 3)), sign(memcmp(v, "hello", 5)));
}

/* n must be from 1 to 13: d[n - 1] is read below, and the text main passes has 13 bytes with its
   terminator. */
static void copies(const char *v, long n)
{
  char d[32];
  memset(d, 'x', sizeof d);
  memcpy(d, "abc", 4);
  printf("memcpy4 %s %c\n", d, d[5]);
  memset(d, 'x', sizeof d);
  /* The next copy brings no terminator, so the last byte ends the string. */
  d[31] = 0;
  memcpy(d + 1, "abc", 3);
  printf("memcpy3 %s\n", d);
  memcpy(d, v, n);
  d[n] = 0;
  printf("memcpy-var %s\n", d);
  printf("memcpy-ret %d\n", memcpy(d, "zz", 2) == d);
  strcpy(d, "copied");
  printf("strcpy %s\n", d);
  printf("strcpy-ret %d\n", strcpy(d + 2, "pie") == d + 2);
  printf("strcpy-result %s\n", d);
  memset(d, 'y', 31);
  /* Fills up to five bytes with zeros after "ab", so d[5] is still y. */
  strncpy(d, "ab", 5);
  printf("strncpy %d %d %d %c %c\n", d[0], d[2], d[4], d[5], d[6]);
  /* No terminator is written when the count cuts the source short; d[3] is still 0 from the
     padding above. */
  strncpy(d, "abcdef", 3);
  printf("strncpy-short %c%c%c%c\n", d[0], d[1], d[2], d[3]);
  memset(d, '#', 5);
  d[5] = 0;
  printf("memset %s\n", d);
  memset(d, 0, n);
  printf("memset0 %d %d %c\n", d[0], d[n - 1], d[n]);
  /* Only the low byte of the fill value is used, so 256 + 'q' stores q. */
  memset(d, 256 + 'q', 3);
  printf("memset-wrap %c%c%c\n", d[0], d[1], d[2]);
  __builtin_bzero(d, 4);
  printf("bzero %d %d %c\n", d[0], d[3], d[4]);
  printf("memset-ret %d\n", memset(d, 'a', 2) == d);
}

static void concatenation(const char *v)
{
  strcpy(buf, "one");
  /* Both calls append nothing, so the order in which the arguments are evaluated cannot change the
     output. */
  printf("strcat %s %d\n", strcat(buf, ""), strcat(buf, "") == buf);
  strcat(buf, "two");
  printf("strcat2 %s\n", buf);
  strncat(buf, "three", 0);
  strncat(buf, "four", 10);
  /* Takes only "five" and adds a terminator, leaving "onetwofourfive". */
  strncat(buf, "fivesix", 4);
  printf("strncat %s\n", buf);
  printf("strspn %d %d %d\n", (int) strspn("aabbc", "ab"), (int) strspn(v, ""),
         (int) strspn(v, "leh"));
  printf("strcspn %d %d %d %d\n", (int) strcspn("hello", "lo"), (int) strcspn("", v),
         (int) strcspn(v, ""), (int) strcspn(v, ","));
  printf("strlen %d %d %d\n", (int) strlen("four"), (int) strlen(v), (int) strlen("abc" + 1));
}

static void output(void)
{
  fputs("", stdout);
  fputs("A", stdout);
  fputs("BC\n", stdout);
  fputs("with text\n", stdout);
  fflush(stdout);
}

int main(void)
{
  const char *v = volatile_text;
  searches(v);
  compares(v);
  copies(v, 5);
  concatenation(v);
  output();
  return 0;
}
