/* A choice between two constants by a floating comparison: when the
   larger constant is on the false arm the comparison is reversed, and
   the reverse of a floating comparison must keep a NaN on the arm it
   chose before (the reverse of a < b is "unordered or a >= b"); where no
   flag sequence exists for the reversed test the choice stays a branch.
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O1 %s
   RUN: zorb-exec -O2 %s
   RUN: zorb-exec -O2 -march=pentiumpro %s */
#include <stdio.h>
static long lt01(double a, double b) { return a < b ? 0 : 1; }
static long le25(double a, double b) { return a <= b ? 2 : 5; }
static long gt30(double a, double b) { return a > b ? 3 : 0; }
static long ne10(double a, double b) { return a != b ? 1 : 0; }
static long eq78(double a, double b) { return a == b ? 7 : 8; }
int main(void)
{
  double zero = 0.0, nan = zero / zero;
  double v[4];
  int i, j;
  v[0] = 1.0; v[1] = 2.0; v[2] = nan; v[3] = 1.0;
  for (i = 0; i < 4; i++)
    for (j = 0; j < 4; j++)
      printf("%d %d: %ld %ld %ld %ld %ld\n", i, j, lt01(v[i], v[j]), le25(v[i], v[j]),
             gt30(v[i], v[j]), ne10(v[i], v[j]), eq78(v[i], v[j]));
  return 0;
}
