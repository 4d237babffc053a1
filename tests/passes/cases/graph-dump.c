/* -dv writes a VCG graph beside each graph-capable dump: the header, one
   sub-graph per function with a nested one per block, insn nodes and
   coloured edges (blue block edges, green over a barrier), and the
   closing brace after the last function.
RUN: zorb -S -O1 -dv -dk %s -o t.s && cat graph-dump.c.28.stack.vcg
*/
int g(int a, int b)
{
  if (a > b)
    return a - b;
  return b + 1;
}

int h(int a)
{
  while (a < 10)
    a++;
  return a;
}
