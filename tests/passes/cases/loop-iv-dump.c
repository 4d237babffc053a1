/* The induction variables of the loop dump: each biv step with its
   increment, the bivs kept ("verified") and dropped, their values on
   entry (a constant, or "is complex" for a value in a hard register),
   then the register givs (multiplier and addend of their biv, giv of giv
   included: 2i + i is 3i) and the address givs ("Dest address").  -O2
   runs the loop optimiser twice; on the second run the address's
   symbol lives in a register hoisted by the first.
RUN: zorb -S -O2 -dL %s -o t.s && grep -E "^(Loop|Biv|Giv|Dest| mult| add)" loop-iv-dump.c.11.loop
*/
long a[64], b[64];
void fill(long n, long k)
{
  long i;
  for (i = 0; i < 10; i++)
    a[i] = i * 3 + k;
}
long copy_back(long *p, long n)
{
  long s = 0;
  for (; n > 0; n--, p += 2)
    s += *p;
  return s;
}
long twice(long n, long x)
{
  long i, s = 0;
  for (i = 0; i < n; i++) {
    s += a[i];
    if (s > x)
      i = x;
  }
  return s;
}
long steady(long n, long k)
{
  long i, j = 0, s = 0;
  for (i = 0; i < n; i++) {
    j = k;
    s += b[j] + i;
  }
  return s + j;
}
long jumpy(long n, long *p)
{
  long i, s = 0;
  for (i = 0; i < n; i++) {
    i++;
    s += p[i];
    if (s < 0)
      i = p[s & 7];
  }
  return s;
}
