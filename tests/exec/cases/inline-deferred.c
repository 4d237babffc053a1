/* Static inline functions nobody calls directly when they are defined are
   held back and written at the end of the file when something refers to
   them: through a pointer, from a table, from another held-back function.
   Their bodies have parameters, locals, loops, returns in the middle,
   static locals and addresses taken.
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O2 %s */
#include <stdio.h>

static inline int add2(int x) { return x + 2; }

static inline int first_over(const int *v, int n, int limit)
{
  int i;
  for (i = 0; i < n; i++)
    if (v[i] > limit)
      return i;
  return -1;
}

static inline int counter(void)
{
  static int calls;
  return ++calls;
}

static inline void swap_through(long *a, long *b)
{
  long t = *a;
  long *tp = &t;
  *a = *b;
  *b = *tp;
}

static inline long sum_digits(long n)
{
  long s = 0;
  while (n > 0) {
    s += n % 10;
    n /= 10;
  }
  return s;
}

/* Only ever called by another held-back function. */
static inline long twice_digits(long n) { return 2 * sum_digits(n); }
static inline long via_twice(long n) { return twice_digits(n) + 1; }

/* String and floating constants, a jump table, a structure value and a
   call out, in functions written late. */
struct pt { long x, y; };
static inline const char *name(int i)
{
  static const char *names[] = {"zero", "one"};
  return i ? names[1] : "hello";
}
static inline double scale(double d) { return d * 2.5 + 0.125; }
static inline int dispatch(int k)
{
  switch (k) {
  case 0: return 10;
  case 1: return 11;
  case 2: return 12;
  case 3: return 13;
  case 4: return 14;
  case 5: return 15;
  default: return -1;
  }
}
static inline struct pt make_pt(long a)
{
  struct pt p;
  p.x = a;
  p.y = -a;
  return p;
}
static inline int shout(const char *s)
{
  int n = 0;
  while (s[n])
    n++;
  printf("[%s]\n", s);
  return n;
}

/* Never referred to: must not be needed at link time. */
static inline int unused(int x) { return x * 3; }

static int (*const table[2])(int) = {add2, 0};

int main(void)
{
  int (*f)(int) = add2;
  int (*g)(const int *, int, int) = first_over;
  int (*c)(void) = counter;
  void (*s)(long *, long *) = swap_through;
  long (*d)(long) = via_twice;
  int v[5] = {3, 9, 1, 12, 7};
  long a = 5, b = 8;
  int i, j;
  printf("%d %d\n", f(40), table[0](1));
  printf("%d %d %d\n", g(v, 5, 8), g(v, 5, 10), g(v, 5, 100));
  i = c();
  j = c();
  printf("%d %d %d\n", i, j, counter());
  s(&a, &b);
  printf("%ld %ld\n", a, b);
  printf("%ld %ld\n", d(1234), sum_digits(99));
  {
    const char *(*pn)(int) = name;
    double (*ps)(double) = scale;
    int (*pw)(int) = dispatch;
    struct pt (*pm)(long) = make_pt;
    int (*pl)(const char *) = shout;
    struct pt q = pm(7);
    int n = pl("abc");
    printf("%s %s %g %d %d %d\n", pn(0), pn(1), ps(2.0), pw(3), pw(9), n);
    printf("%ld %ld\n", q.x, q.y);
  }
  return 0;
}
