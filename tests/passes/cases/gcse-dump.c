/* The global CSE dump at -O2: each pass propagates constants and copies
   (a copy made in one block replaces the register in a later one), then
   PRE replaces a load repeated after a diamond by its register, with the
   load put on the arm that lacked it and a copy after the arm's own load;
   the final propagation is pass 2.  At -Os classic elimination and
   hoisting run instead of PRE.
   RUN: zorb -S -O2 -dG %s -o t.s && grep -E "^(GCSE|CPROP|PRE|CONST-PROP|COPY-PROP)" gcse-dump.c.10.gcse
   RUN: zorb -S -Os -dG %s -o t.s && grep -E "^(GCSE|CPROP|PRE|CONST-PROP|COPY-PROP)" gcse-dump.c.10.gcse
*/
long diamond(long *p, long c)
{
  long x;
  if (c)
    x = *p;
  else
    x = c - 1;
  return x * *p;
}
long ext(long);
long copies(long a, long c)
{
  long b = a;
  long r = 0;
  if (c)
    r = ext(b * 3);
  return r + b;
}
long hoisted(long *p, long c)
{
  if (c)
    return *p + 1;
  return *p - 7;
}
