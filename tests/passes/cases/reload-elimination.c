/* Frame and argument pointers replaced by bp or sp: with a frame pointer
   every frame reference in f goes through bp; without one through sp,
   with the offsets following the pushes of outgoing arguments
   (conditionals between the pushes reach their labels with one offset);
   alloca keeps bp even without a frame pointer (when optimising, bp is
   then an ordinary register: only no frame reference goes through it).
   RUN: zorb -O0 -S %s -o fp.s && sed -n '/^_f:/,/^LFE1:/p' fp.s | grep -c '(%rsp)' || true
   RUN: zorb -O0 -fomit-frame-pointer -S %s -o sp.s && sed -n '/^_f:/,/^LFE1:/p' sp.s | grep -c 'rbp' || true
   RUN: zorb -O2 -fomit-frame-pointer -S %s -o sp2.s && sed -n '/^_f:/,/^LFE1:/p' sp2.s | grep -c '(%rbp)' || true
   RUN: sed -n '/^_grow:/,$p' sp.s | grep -c '(%rbp)' */
int g(int a, int b, int c, int d, int e, int f, int h, int i);
int f(int a, int b, int c)
{
  int x[4];
  int k;
  x[0] = a;
  for (k = 0; k < b; k++)
    x[k & 3] += g(1, 2, 3, 4, 5, 6, c ? x[1] : a, b ? g(1, 2, 3, 4, 5, 6, 7, 8) : 3);
  return x[0];
}
void use(char *p);
void grow(int n)
{
  use(__builtin_alloca(n));
}
