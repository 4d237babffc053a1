/* -ftest-coverage writes the block-line file (.bb: each function's name,
   per block its lines, the file name only before the first line) and the
   arc-graph file (.bbg: block count, arc count, per block its arcs with
   destination and flags, the exit block's fixed record, -1).
RUN: zorb -S -ftest-coverage %s -o t.s && od -An -tx1 -v coverage-files.bb && echo && od -An -tx1 -v coverage-files.bbg
*/
int main(void)
{
  return 0;
}

int abs(int a)
{
  if (a < 0)
    return -a;
  return a;
}
