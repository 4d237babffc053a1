/* The jump pass cleans the graph up at -O0 too: its trace lines in the
   jump dump (dead labels, merged blocks, forwarded and removed jumps).
RUN: (zorb -S -O0 -dj %s -o t.s 2>/dev/null || true); grep -E "^[A-Z]|^try_optimize" cleanup-jump-dump.c.03.jump
*/
int f(int a, int b)
{
  if (a < b)
    goto l1;
  a = 3;
 l1:
  goto l2;
 l2:
  while (a > 0)
    a--;
  return a;
}
