/* Iteration counts: a count found from constants shows as the "loop
   iterations" prediction of the loop's last jump (probability 10000 -
   10000 / count): ten iterations up, four by threes up to and with 10,
   ten down by fours, fifteen of a char by sevens, ten to an unequal
   bound; no count for a variable bound, nor where a char would wrap
   around before its bound (an unsigned char stepping by twos never
   equals 255; c += 100 below 127 wraps).
RUN: zorb -S -O2 -dL %s -o t.s && grep -E "^;; Function|^Loop iterations|concat \(const_int 5 " -A1 loop-iter-count.c.11.loop | grep -E "^;; Function|^Loop iterations|^ +\(const_int"
*/
long a[200];
void ten(long x)
{
  long i;
  for (i = 0; i < 10; i++)
    a[i] = x * i;
}
void by_threes(long x)
{
  long i;
  for (i = 0; i <= 10; i += 3)
    a[i] = x;
}
void down(long x)
{
  long i;
  for (i = 40; i > 0; i -= 4)
    a[i] = x;
}
void chars(long x)
{
  char c;
  for (c = 0; c < 100; c += 7)
    a[c] = x;
}
void unequal(long x)
{
  long i;
  for (i = 0; i != 20; i += 2)
    a[i] = x;
}
void variable(long n)
{
  long i;
  for (i = 0; i < n; i++)
    a[i] = i;
}
void never_ends(long x)
{
  unsigned char c;
  for (c = 0; c != 255; c += 2)
    a[c] = x;
}
void wraps(long x)
{
  char c;
  for (c = 0; c < 127; c += 100)
    a[c + 1] = x;
}
