/* Functions with next to nothing for reload: empty, only an asm, endless
   loops, nested blocks, unused parameters.
   RUN: zorb -O0 -S %s -o o0.s && grep -c '^_[a-z0-9_]*:$' o0.s
   RUN: zorb -O2 -S %s -o o2.s && grep -c '^_[a-z0-9_]*:$' o2.s */
void empty(void) {}
void only_asm(void) { __asm__ volatile("nop"); }
void forever(void) { for (;;) ; }
int noreturn_path(int x) { if (x) return 1; for (;;) ; }
void nested_blocks(long *p) { { long a = 1; { long b = 2; *p = a + b; } } }
long unused_params(long a, long b, long c) { return 0; }
