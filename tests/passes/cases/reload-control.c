/* Switch tables, loops, gotos and conditional code.
   RUN: zorb -O0 -S %s -o o0.s && grep -c '^_[a-z0-9_]*:$' o0.s
   RUN: zorb -O2 -S %s -o o2.s && grep -c '^_[a-z0-9_]*:$' o2.s */
long sw(int x) { switch (x) { case 0: return 10; case 1: return 20; case 2: return 7; case 3: return 9; case 4: return 1; default: return -1; } }
long sparse(long x) { switch (x) { case 1: return 1; case 100: return 2; case 10000: return 3; } return 0; }
long loop(long n) { long s = 0; long i; for (i = 0; i < n; i++) s += i * i; return s; }
long whileloop(long n) { long c = 0; while (n > 1) { n = (n & 1) ? 3 * n + 1 : n / 2; c++; } return c; }
long dowhile(long n) { long r = 1; do { r *= 2; } while (--n > 0); return r; }
long nested_ifs(long a, long b) { if (a) { if (b) return 1; return 2; } else if (b) return 3; return 4; }
long logical(long a, long b, long c) { return (a && b) || c; }
long gotos(long n) { long s = 0; again: s += n; if (--n > 0) goto again; return s; }
long breaks(long n) { long i, s = 0; for (i = 0; ; i++) { if (i > n) break; if (i & 1) continue; s += i; } return s; }
