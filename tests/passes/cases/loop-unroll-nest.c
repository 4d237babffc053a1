/* Unrolling a loop that holds another: the inner loop of four
   iterations is unrolled completely first; the loop around it, of 40
   iterations and 38 insns now, is unrolled twice (modulo), each copy
   holding the four copies of the inner body.  A loop around an inner
   loop of unknown count is too big once the inner one is unrolled and
   preconditioned.
RUN: zorb -S -O2 -funroll-loops -dL %s -o t.s && grep -E "^(Unrolling|Loop unrolling|Loop from|Biv [0-9]+ safe)" loop-unroll-nest.c.11.loop
*/
long m[40][4];
long v[400];
void rows(void)
{
  int i, j;
  for (i = 0; i < 40; i++)
    for (j = 0; j < 4; j++)
      m[i][j] += i * 4 + j + 1;
}
void tri(int n)
{
  int i, j;
  for (i = 0; i < 5; i++)
    for (j = i; j < n; j++)
      v[j] += j - i;
}
