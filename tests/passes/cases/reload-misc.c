/* Bit-fields, globals and static locals, string constants, a table of
   function pointers, volatile and register variables, side effects inside
   conditional expressions, a dense switch and many live locals.
   RUN: zorb -O0 -S %s -o o0.s && grep -c '^_[a-z0-9_]*:$' o0.s
   RUN: zorb -O2 -S %s -o o2.s && grep -c '^_[a-z0-9_]*:$' o2.s */
struct bf { unsigned a : 3; unsigned b : 5; int c : 7; };
int getbf(struct bf *p) { return p->a + p->b + p->c; }
long g;
static long counter;
long bump(void) { static long calls; calls++; counter += calls; return g + counter; }
const char *msg(int i) { return i ? "yes" : "no"; }
long (*table[2])(long);
long dispatch(int i, long x) { return table[i & 1](x); }
long vol(volatile long *p) { *p = 1; *p = 2; return *p; }
long regvar(long n) { register long i, s = 0; for (i = 0; i < n; i++) s ^= i; return s; }
long condside(long *p, long a) { return a ? (*p)++ : --(*p); }
unsigned long umix(unsigned long a, unsigned long b) { return (a > b) ? a - b : b - a; }
long big_switch(long x) { switch (x) { case 0: return 3; case 1: return 5; case 2: return 8; case 3: return 13; case 4: return 21; case 5: return 34; case 6: return 55; case 7: return 89; case 8: return 144; case 9: return 233; } return 0; }
long many_locals(long a) { long b = a + 1, c = b * 2, d = c - 3, e = d ^ a, f = e | b, h = f & c, i = h + d, j = i * e; return a + b + c + d + e + f + h + i + j; }
