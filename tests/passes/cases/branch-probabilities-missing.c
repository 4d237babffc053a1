/* -fbranch-probabilities without a count file warns once and compiles
   with every count taken as zero.
RUN: zorb -S -fbranch-probabilities %s -o t.s
*/
int f(int a)
{
  if (a > 3)
    return a * 2;
  return a + 1;
}
