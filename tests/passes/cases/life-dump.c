/* The life dump starts with the register and block summary of the
   liveness analysis: the register count, the counts of each pseudo in
   use, and each block with its edges and live registers.
RUN: (zorb -S -O1 -df %s -o t.s 2>/dev/null || true); grep -e "registers\.$" -e "^Register " -e "basic blocks" -e "^Basic block" -e "^Successors" life-dump.c.15.life
*/
int sum(int *p, int n)
{
  int s = 0;
  while (n-- > 0)
    s += *p++;
  return s;
}
