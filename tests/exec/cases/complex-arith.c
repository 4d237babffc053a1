/* Complex arithmetic on the real and imaginary parts: sums, differences,
   products and quotients of complex values with complex and real
   operands, negation and conjugation, in double, float and integer parts.
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O2 %s */
#include <stdio.h>

typedef _Complex double cd;
typedef _Complex float cf;
typedef _Complex int ci;

static void show(const char *what, cd z)
{
  printf("%s %g %g\n", what, __real__ z, __imag__ z);
}

static cd make(double re, double im)
{
  cd z;
  __real__ z = re;
  __imag__ z = im;
  return z;
}

cd add(cd a, cd b) { return a + b; }
cd sub(cd a, cd b) { return a - b; }
cd mul(cd a, cd b) { return a * b; }
cd quo(cd a, cd b) { return a / b; }
cd add_real(cd a, double r) { return a + r; }
cd real_sub(double r, cd a) { return r - a; }
cd mul_real(cd a, double r) { return a * r; }
cd quo_real(cd a, double r) { return a / r; }
cd neg(cd a) { return -a; }
cd conj(cd a) { return ~a; }
cf fmul(cf a, cf b) { return a * b; }
ci imul(ci a, ci b) { return a * b; }
ci iquo(ci a, ci b) { return a / b; }
ci iquo_real(ci a, int r) { return a / r; }
ci isub(ci a, ci b) { return a - b; }
ci ineg(ci a) { return -a; }

/* The target is also an operand. */
static cd power(cd z, int n)
{
  cd p = make(1, 0);
  while (n-- > 0)
    p = p * z;
  return p;
}

int main(void)
{
  cd a = make(1.5, -2), b = make(3, 4);
  cf f, g;
  ci i, j, k;
  __real__ f = 2;
  __imag__ f = 3;
  __real__ g = -1;
  __imag__ g = 0.5f;
  __real__ i = 7;
  __imag__ i = -3;
  __real__ j = 2;
  __imag__ j = 1;
  show("add", add(a, b));
  show("sub", sub(a, b));
  show("mul", mul(a, b));
  show("quo", quo(a, b));
  show("quo1", quo(b, make(1, 0)));
  show("add_real", add_real(a, 10));
  show("real_sub", real_sub(10, a));
  show("mul_real", mul_real(a, -2));
  show("quo_real", quo_real(b, 2));
  show("neg", neg(a));
  show("conj", conj(b));
  show("power", power(make(1, 1), 3));
  f = fmul(f, g);
  show("fmul", (cd) f);
  k = imul(i, j);
  printf("imul %d %d\n", __real__ k, __imag__ k);
  k = iquo(i, j);
  printf("iquo %d %d\n", __real__ k, __imag__ k);
  k = iquo_real(i, 2);
  printf("iquo_real %d %d\n", __real__ k, __imag__ k);
  k = isub(i, j);
  printf("isub %d %d\n", __real__ k, __imag__ k);
  k = ineg(i);
  printf("ineg %d %d\n", __real__ k, __imag__ k);
  printf("eq %d %d\n", a == make(1.5, -2), a != b);
  return 0;
}
