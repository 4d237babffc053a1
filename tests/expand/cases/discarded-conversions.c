/* A conversion whose value is discarded, around an assignment whose
   value is not wanted, expands the assignment only (it crashed once).
RUN: zorb -S -O0 %s -o t.s
RUN: zorb -S -O2 %s -o t2.s
*/
int f2(long);

int discarded(long *p, long q)
{
  ~(unsigned long)(*p = q);
  -(unsigned long)(*p = q + 1);
  return 1;
}

int passed_on(long *p, long q)
{
  return f2(-(unsigned long)(*p = q));
}
