/* The CSE dump names each extended block it processes, once per branch
   path: at -O2 the branch to a label only it reaches is followed (the
   stretch is processed with the branch taken, then not taken); without
   -fcse-follow-jumps each block is processed once; -fcse-skip-blocks at
   -O1 follows a branch around a stretch that only it skips.
RUN: zorb -S -O2 -ds %s -o t.s && grep "^;; Processing" cse-dump.c.08.cse
RUN: zorb -S -O2 -fno-cse-follow-jumps -fno-cse-skip-blocks -ds %s -o t.s && grep "^;; Processing" cse-dump.c.08.cse
RUN: zorb -S -O1 -fcse-skip-blocks -ds %s -o t.s && grep "^;; Processing" cse-dump.c.08.cse
RUN: zorb -S -O1 -ds %s -o t.s && grep "^;; Processing" cse-dump.c.08.cse
*/
long g;
long f(long x, long y)
{
  if (x == 5)
    return x * y;
  return y;
}
long h(long x)
{
  long t = x * 3;
  if (x > 2)
    g = t;
  return x * 3 + t;
}
