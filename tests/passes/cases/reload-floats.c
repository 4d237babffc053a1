/* Scalar floating point in SSE registers through reload; conversions to
   and from integers.
   RUN: zorb -O0 -S %s -o o0.s && grep -c '^_[a-z0-9_]*:$' o0.s
   RUN: zorb -O2 -S %s -o o2.s && grep -c '^_[a-z0-9_]*:$' o2.s */
double fadd(double a, double b) { return a + b; }
float fmul(float a, float b) { return a * b; }
double from_long(long x) { return (double) x * 2.0; }
long to_long(double d) { return (long) d; }
double poly(double x) { return ((x * 3.0 + 2.0) * x - 1.0) * x; }
float widen_narrow(float f, double d) { return (float) (f + d); }
