/* runtime/lib/stdlib.c: integer conversions, sorting, searching, random
   numbers and the environment. */
#include <stdlib.h>
#include <ctype.h>
#include <errno.h>
#include <string.h>
#include "runtime.h"

/* Gives the program integer parsing, sorting, searching, random numbers, environment lookup and
   shell commands. strtol and strtoul share one scanner and differ in how they apply the sign and
   clamp overflow; atoi and atol are strtol in base 10. Two variables outlive the calls: environ,
   which getenv searches and system passes to the shell, and the random state. */
char **environ;

/* The digit C in BASE, or -1. */
static int digit_value(int c, int base)
{
  /* Characters that are neither digits nor letters get 99, which fails the base test just as too
     large a digit does: 'f' is 15 in base 16 but -1 in base 10. */
  int v = isdigit(c) ? c - '0' : islower(c) ? c - 'a' + 10 : isupper(c) ? c - 'A' + 10 : 99;
  return v < base ? v : -1;
}

/* The common part of strtol and strtoul: the magnitude, with the sign in
   *NEGATIVE and overflow of the unsigned range in *OVERFLOW. */
static unsigned long scan_integer(const char *s, char **end, int base, int *negative,
                                  int *overflow)
{
  const char *p = s, *digits;
  unsigned long value = 0, limit;
  *negative = 0;
  *overflow = 0;
  while (isspace((unsigned char) *p))
    p++;
  if (*p == '+' || *p == '-')
    *negative = *p++ == '-';
  /* The prefix counts only when a hex digit follows it. In "0xg" just the 0 is read, and *END is
     left at the x. */
  if ((base == 0 || base == 16) && p[0] == '0' && (p[1] == 'x' || p[1] == 'X') &&
      digit_value((unsigned char) p[2], 16) >= 0) {
    p += 2;
    base = 16;
  } else if (base == 0) {
    base = *p == '0' ? 8 : 10;
  }
  limit = (unsigned long) -1 / (unsigned long) base;
  digits = p;
  for (;; p++) {
    int d = digit_value((unsigned char) *p, base);
    if (d < 0)
      break;
    /* The first test has to precede the second, whose product could otherwise wrap. Scanning goes
       on after an overflow so that *END still lands past the last digit. */
    if (value > limit || value * base > (unsigned long) -1 - d)
      *overflow = 1;
    value = value * base + d;
  }
  if (end)
    *end = (char *) (p == digits ? s : p);
  return value;
}

long strtol(const char *s, char **end, int base)
{
  int negative, overflow;
  unsigned long v = scan_integer(s, end, base, &negative, &overflow);
  unsigned long max = (unsigned long) -1 >> 1;
  /* A negative value may have a magnitude one larger than a positive one, hence the added flag. */
  if (overflow || v > max + negative) {
    errno = ERANGE;
    return negative ? -(long) max - 1 : (long) max;
  }
  return negative ? (long) (0 - v) : (long) v;
}

unsigned long strtoul(const char *s, char **end, int base)
{
  int negative, overflow;
  unsigned long v = scan_integer(s, end, base, &negative, &overflow);
  if (overflow) {
    errno = ERANGE;
    return (unsigned long) -1;
  }
  return negative ? 0 - v : v;
}

int atoi(const char *s)
{
  return (int) strtol(s, 0, 10);
}

long atol(const char *s)
{
  return strtol(s, 0, 10);
}

double atof(const char *s)
{
  return strtod(s, 0);
}

int abs(int x)
{
  return x < 0 ? -x : x;
}

long labs(long x)
{
  return x < 0 ? -x : x;
}

div_t div(int a, int b)
{
  div_t r;
  r.quot = a / b;
  r.rem = a % b;
  return r;
}

ldiv_t ldiv(long a, long b)
{
  ldiv_t r;
  r.quot = a / b;
  r.rem = a % b;
  return r;
}

static unsigned long random_state = 1;

int rand(void)
{
  random_state = random_state * 6364136223846793005UL + 1442695040888963407UL;
  /* Bits 33 to 63 are used because the low bits of such a generator repeat with short periods. The
     result is 0 to 2147483647. */
  return (int) ((random_state >> 33) & 0x7fffffff);
}

void srand(unsigned seed)
{
  random_state = seed;
}

static void swap_bytes(char *a, char *b, size_t size)
{
  while (size--) {
    char t = *a;
    *a++ = *b;
    *b++ = t;
  }
}

/* Heap sort: no recursion, no extra memory, n log n in the worst case. */
static void sift_down(char *base, size_t root, size_t n, size_t size,
                      int (*compare)(const void *, const void *))
{
  for (;;) {
    size_t child = 2 * root + 1;
    if (child >= n)
      return;
    if (child + 1 < n && compare(base + child * size, base + (child + 1) * size) < 0)
      child++;
    if (compare(base + root * size, base + child * size) >= 0)
      return;
    swap_bytes(base + root * size, base + child * size, size);
    root = child;
  }
}

void qsort(void *base, size_t n, size_t size, int (*compare)(const void *, const void *))
{
  char *b = base;
  size_t i;
  if (n < 2)
    return;
  /* Elements from n / 2 on have no children, so each is already a heap. */
  for (i = n / 2; i-- > 0;)
    sift_down(b, i, n, size, compare);
  /* The largest element moves behind the shrinking heap, and the new root sinks to its place. */
  for (i = n - 1; i > 0; i--) {
    swap_bytes(b, b + i * size, size);
    sift_down(b, 0, i, size, compare);
  }
}

void *bsearch(const void *key, const void *base, size_t n, size_t size,
              int (*compare)(const void *, const void *))
{
  const char *b = base;
  while (n) {
    const char *middle = b + (n / 2) * size;
    int c = compare(key, middle);
    if (c == 0)
      return (void *) middle;
    if (c > 0) {
      b = middle + size;
      /* The middle element is excluded too: of 5 elements, 2 remain on either side. */
      n -= n / 2 + 1;
    } else {
      n /= 2;
    }
  }
  return 0;
}

char *getenv(const char *name)
{
  size_t n = strlen(name);
  char **e;
  /* The '=' test keeps "PA" from matching "PATH=/bin". The result points into the environment
     string itself. */
  for (e = environ; e && *e; e++)
    if (!strncmp(*e, name, n) && (*e)[n] == '=')
      return *e + n + 1;
  return 0;
}

/* The command runs in /bin/sh -c; the result is the wait status. */
int system(const char *command)
{
  static const char shell[] = "/bin/sh";
  long pid, status[1];
  if (!command)
    return __syscall6(21, (long) shell, 1, 0, 0, 0, 0) == 0;
  /* Pending output must go out before the process is duplicated, or the child would hold a copy of
     it. */
  __flush_all_streams();
  pid = __sys_result(__syscall6(57, 0, 0, 0, 0, 0, 0));
  if (pid < 0)
    return -1;
  if (pid == 0) {
    const char *argv[4];
    argv[0] = "sh";
    argv[1] = "-c";
    argv[2] = command;
    argv[3] = 0;
    /* This returns only if the shell could not be started; the child then ends with status 127. */
    __syscall6(59, (long) shell, (long) argv, (long) environ, 0, 0, 0);
    __sys_exit(127);
  }
  for (;;) {
    long r;
    /* The kernel stores just 32 bits here, so the upper half is cleared first. An interrupted wait
       is repeated. */
    status[0] = 0;
    r = __syscall6(61, pid, (long) status, 0, 0, 0, 0);
    if (r == pid)
      return (int) (status[0] & 0xffffffffL);
    if (r != -EINTR)
      return -1;
  }
}
