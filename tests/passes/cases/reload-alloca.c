/* Dynamic stack allocation: the frame slots stay addressed from the
   frame pointer.
   RUN: zorb -O0 -S %s -o o0.s && grep -c '^_[a-z0-9_]*:$' o0.s
   RUN: zorb -O2 -S %s -o o2.s && grep -c '^_[a-z0-9_]*:$' o2.s */
void use(char *);
long dyn(long n) { char *p = __builtin_alloca(n); p[0] = 1; use(p); return p[0]; }
long vla_like(long n) { long *a = __builtin_alloca(n * sizeof(long)); long i; for (i = 0; i < n; i++) a[i] = i; return a[n - 1]; }
