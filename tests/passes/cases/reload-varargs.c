/* Variable arguments: the register save area and va_arg through the
   frame; locals whose address is taken.  (At -O2 such objects first live
   in registers and are moved to the stack later, which is not
   implemented yet.)
   RUN: zorb -O0 -S %s -o o0.s && grep -c '^_[a-z0-9_]*:$' o0.s */
typedef __builtin_va_list va_list;
long vsum(int n, ...) { va_list ap; long s = 0; int i; __builtin_stdarg_start(ap, n); for (i = 0; i < n; i++) s += __builtin_va_arg(ap, long); __builtin_va_end(ap); return s; }
long vfirst(long a, ...) { va_list ap; long b; __builtin_stdarg_start(ap, a); b = __builtin_va_arg(ap, long); __builtin_va_end(ap); return a + b; }
long callv(void) { return vsum(3, 1L, 2L, 3L) + vfirst(1, 2L); }
long local_address(void) { long x = 4; long *p = &x; *p += 3; return x; }
long local_array(long i) { long x[4]; x[0] = x[1] = x[2] = x[3] = i; return x[i & 3] + x[0]; }
