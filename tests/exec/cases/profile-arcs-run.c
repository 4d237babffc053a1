/* A program compiled with -fprofile-arcs counts its arcs at run time and
   writes them at exit to its .da file (a leading number, then each
   counter as 8 bytes); compiling again with -fbranch-probabilities reads
   them back, solves every arc and block and finds the file used up.
   RUN: zorb-exec -fprofile-arcs %s && od -An -tx1 -v profile-arcs-run.da
   RUN: zorb -S -fbranch-probabilities -db %s -o t.s && grep -e "^Read edge" -e "^Successors" -e "passes\.$" -e "^Total number of branches" profile-arcs-run.c.14.bp */
static int f(int a)
{
  if (a > 3)
    return a * 2;
  return a + 1;
}

int main(void)
{
  int i, s = 0;
  for (i = 0; i < 10; i++)
    s += f(i);
  return s != 88;
}
