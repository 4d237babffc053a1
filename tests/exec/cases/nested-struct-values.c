/* Records holding records, returned and passed by value: the inner
   record's eightbyte is classified where it lies in the outer one (a
   double or long in the second eightbyte was lost).  A union holding a
   long double is returned in memory (it has no floating mode to travel
   in the x87 register).
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O2 %s */
#include <stdio.h>

struct in_d { double d; };
struct out_d { long a; struct in_d s; };
struct in_l { long x; };
struct out_l { char c[8]; struct in_l s; };
struct in_f { float f, g; };
struct out_f { double d; struct in_f s; };
union in_u { long l; double d; };
struct out_u { long a; union in_u u; };
union ld_u { long double x; };
struct ld_s { union ld_u u; };

static struct out_d make_d(long a, double d) { struct out_d r; r.a = a; r.s.d = d; return r; }
static struct out_l make_l(long a)
{
  struct out_l r;
  int i;
  for (i = 0; i < 8; i++)
    r.c[i] = (char) (a + i);
  r.s.x = a * 1000;
  return r;
}
static struct out_f make_f(double d, float f) { struct out_f r; r.d = d; r.s.f = f; r.s.g = -f; return r; }
static struct out_u make_u(long a, long l) { struct out_u r; r.a = a; r.u.l = l; return r; }

static union ld_u make_ld(long k) { union ld_u r; r.x = (long double) k / 4; return r; }
static struct ld_s wrap_ld(union ld_u u) { struct ld_s s; s.u = u; s.u.x += 1; return s; }

static double sum(struct out_d o, struct out_l p, struct out_f q, struct out_u v)
{
  long n = o.a + p.c[3] + p.s.x + v.a + v.u.l;
  return o.s.d + q.d + q.s.f * 2 + q.s.g + (double) n;
}

int main(void)
{
  struct out_d o = make_d(7, 2.5);
  struct out_l p = make_l(5);
  struct out_f q = make_f(-1.25, 0.75f);
  struct out_u v = make_u(3, 1L << 40);
  printf("%ld %.2f\n", o.a, o.s.d);
  printf("%d %d %ld\n", p.c[0], p.c[7], p.s.x);
  printf("%.2f %.2f %.2f\n", q.d, (double) q.s.f, (double) q.s.g);
  printf("%ld %ld\n", v.a, v.u.l);
  printf("%.2f\n", sum(o, p, q, v));
  {
    union ld_u a = make_ld(-9);
    struct ld_s b = wrap_ld(a);
    printf("%.3Lf %.3Lf\n", a.x, b.u.x);
  }
  return 0;
}
