/* Matrix multiply of doubles, the inner loop over a row of the second
   matrix (i-k-j order), then a checksum of the product. */
#include <stdio.h>

#define N 96
static double a[N][N], b[N][N], c[N][N];

int main(void)
{
  long i, j, k;
  double sum = 0;
  for (i = 0; i < N; i++)
    for (j = 0; j < N; j++) {
      a[i][j] = (double) ((i * 7 + j * 3) % 11) - 5.0;
      b[i][j] = (double) ((i * 5 + j * 13) % 17) * 0.25;
    }
  for (i = 0; i < N; i++)
    for (k = 0; k < N; k++) {
      double x = a[i][k];
      for (j = 0; j < N; j++)
        c[i][j] += x * b[k][j];
    }
  for (i = 0; i < N; i++)
    for (j = 0; j < N; j++)
      sum += c[i][j] * (double) ((i + j) % 3 + 1);
  printf("%.1f %.2f %.2f\n", sum, c[0][0], c[N - 1][N - 1]);
  return 0;
}
