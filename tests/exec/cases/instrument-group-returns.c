/* -finstrument-functions with results returned in a group of registers
   (a record of an integer and a floating field, of two of either): the
   exit routine's call comes after the value is in its return registers,
   which the routine clobbers, so the value must survive the call. The
   routines here use integer and floating registers on purpose.
   RUN: zorb-exec -O0 -finstrument-functions %s
   RUN: zorb-exec -O2 -finstrument-functions %s */
#include <stdio.h>

struct ld { long a; double d; };
struct dl { double d; long a; };
struct dd { double x, y; };
struct cf { char c; float f; };
struct ll { long a, b; };

static unsigned long calls;
static double noise;

__attribute__((no_instrument_function))
void __wem_profile_func_enter(void *fn, void *site)
{
  calls += fn != site;
  noise = noise * 0.5 + (double) calls;
}

__attribute__((no_instrument_function))
void __wem_profile_func_exit(void *fn, void *site)
{
  char text[32];
  calls -= fn != site;
  noise = noise * 0.25 + 3.0;
  sprintf(text, "%lu %.1f", calls, noise);
}

static struct ld make_ld(long n) { struct ld r; r.a = n; r.d = n * 0.5; return r; }
static struct dl make_dl(long n) { struct dl r; r.d = n * 1.5; r.a = -n; return r; }
static struct dd make_dd(long n) { struct dd r; r.x = n + 0.25; r.y = n - 0.75; return r; }
static struct cf make_cf(long n) { struct cf r; r.c = (char) n; r.f = n * 2.0f; return r; }
static struct ll make_ll(long n) { struct ll r; r.a = n * 3; r.b = n * 5; return r; }

/* A result picked on two paths, both reaching the one return point. */
static struct ld pick(long n)
{
  if (n & 1)
    return make_ld(n + 100);
  return make_ld(n);
}

__attribute__((no_instrument_function))
int main(void)
{
  static const long inputs[] = { 1, 2, 7, -3 };
  unsigned i;
  for (i = 0; i < sizeof inputs / sizeof inputs[0]; i++) {
    long n = inputs[i];
    struct ld a = make_ld(n), p = pick(n);
    struct dl b = make_dl(n);
    struct dd c = make_dd(n);
    struct cf d = make_cf(n);
    struct ll e = make_ll(n);
    printf("%ld %.2f | %.2f %ld | %.2f %.2f | %d %.1f | %ld %ld | %ld %.2f\n",
           a.a, a.d, b.d, b.a, c.x, c.y, d.c, (double) d.f, e.a, e.b, p.a, p.d);
  }
  printf("balanced %s\n", calls == 0 ? "yes" : "no");
  return 0;
}
