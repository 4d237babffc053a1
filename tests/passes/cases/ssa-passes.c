/* The SSA passes.  -fssa writes phi nodes where definitions meet into the
   "ssa" dump and leaves none in the "ussa" dump; -fssa-ccp folds a branch
   on a constant, removing the edges never taken; -fssa-dce removes a loop
   whose result nothing reads: its exit tests become jumps to the block
   after it.
RUN: zorb -S -O2 -fssa -de %s -o t.s && grep -c "(phi" ssa-passes.c.04.ssa
RUN: zorb -S -O2 -fssa -de %s -o t.s && grep -c "(phi" ssa-passes.c.07.ussa EXIT: 1
RUN: zorb -S -O2 -fssa -fssa-ccp -dW %s -o t.s && grep "^Removing unexecutable" ssa-passes.c.05.ssaccp
RUN: zorb -S -O2 -fssa -fssa-dce -dX %s -o t.s && awk '/Function unused_loop/,0' ssa-passes.c.06.ssadce | grep -A1 "^(jump_insn"
RUN: zorb -S -O2 -fssa -fssa-dce %s -o - | awk '/^_unused_loop:/,/^LFE/'
*/
long pick(long n)
{
  long s = 0, i;
  for (i = 0; i < n; i++) {
    if (i & 1)
      s += i;
    else
      s -= 2 * i;
  }
  return s;
}
long fixed(long x)
{
  long k = 5, t;
  if (k > 3)
    t = x + 2;
  else
    t = x - 7;
  return t * k;
}
long unused_loop(long n, long *p)
{
  long i, s = 0;
  for (i = 0; i < n; i++)
    s += i * 3;
  *p = n;
  return 7;
}
