/* -fprofile-arcs counts the arcs off the spanning tree: each gets an
   increment of its 8-byte counter, the counters are numbered through the
   file, and a constructor hands the profile block to __bb_init_func.
RUN: zorb -S -fprofile-arcs -db %s -o t.s && grep -e "instrumented" -e "basic blocks$" -e "edges$" profile-arcs.c.14.bp && grep -e "LPBX" -e "ZORBCOV" -e "bb_init" t.s
*/
int bits(int a)
{
  int n = 0;
  do {
    n += a & 1;
    a >>= 1;
  } while (a);
  return n;
}

int main(void)
{
  return bits(5) != 2;
}
