/* Integer arithmetic through local allocation and reload: every function
   is written out at -O0 and -O2 and its text assembles.
   RUN: zorb -O0 -S %s -o o0.s && grep -c '^_[a-z0-9_]*:$' o0.s
   RUN: zorb -O2 -S %s -o o2.s && grep -c '^_[a-z0-9_]*:$' o2.s */
long add(long a, long b) { return a + b; }
long sub3(long a, long b, long c) { return a - b - c; }
long mul(long a, long b) { return a * b; }
long mix(long a, long b, long c) { return (a + b) * c - (a ^ c) + (b & 7) - (c | 12); }
int narrow(int a, int b) { return a * 3 + b; }
unsigned long ushift(unsigned long a, int n) { return (a << n) | (a >> (64 - n)); }
long sshift(long a) { return a >> 5; }
long neg(long a) { return -a + ~a; }
int cmp(long a, long b) { return a < b; }
long absval(long a) { return a < 0 ? -a : a; }
long maxof(long a, long b) { return a > b ? a : b; }
long many_temps(long a, long b, long c, long d) { long x = a * b, y = c * d, z = a * d, w = b * c; return x + y + z + w + x * y - z * w; }
