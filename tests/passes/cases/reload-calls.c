/* Calls with up to nine arguments (stack arguments change the stack
   pointer offsets of the frame slots), indirect calls, recursion, and a
   value kept across a call.
   RUN: zorb -O0 -S %s -o o0.s && grep -c '^_[a-z0-9_]*:$' o0.s
   RUN: zorb -O2 -S %s -o o2.s && grep -c '^_[a-z0-9_]*:$' o2.s */
long f0(void);
long f1(long);
long f8(long, long, long, long, long, long, long, long);
long call0(void) { return f0() + 1; }
long call1(long x) { return f1(x * 2) + f1(x); }
long call8(long x) { return f8(x, 1, 2, 3, 4, 5, 6, x + 7); }
long nested(long x) { return f1(f1(x) + f1(x + 1)); }
long through_pointer(long (*fn)(long), long x) { return fn(x) + fn(x + 1); }
long many_params(long a, long b, long c, long d, long e, long f, long g, long h, long i) { return a + b + c + d + e + f + g + h + i; }
long recurse(long n) { return n < 2 ? n : recurse(n - 1) + recurse(n - 2); }
void keep_across(long *p, long a) { long t = a * 3; f0(); *p = t + a; }
