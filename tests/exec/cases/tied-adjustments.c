/* Tied operands whose input lives on past the insn: a later shift or
   addition of the same input takes the difference of the constants, and
   an insn whose input dies further down moves next to the output's use;
   results at both levels must agree.
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O2 %s */
#include <stdio.h>

long s1(long a) { long b = a << 5; long c = b ^ 3; long d = a << 9; return c + d; }
long s2(long a) { long b = a + 5; long c = b * 3; long d = a + 9; return c + d; }
long s3(long a, long x) { long b = a + 5; long c = b * x; return c + a; }
long s4(unsigned long a) { unsigned long b = a >> 3; unsigned long c = b * 7; return c + (a >> 7); }
long s5(long a, long y) { long b = a - 5; long c = b * y; long d = a * 3; return c + d; }
long s6(long *p, long a) { long b = a + 1, c; p[0] = a; c = b * 3; return c; }
long s7(long a, long y) { long b = a & 255; long c = b * y; return c + (a & 1023); }
int s8(int a, int y) { int b = a + 7; int c = b * y; int d = a + 100; return c - d; }
long s9(long a) { long i, t = 0; for (i = 0; i < a; i++) { long b = i + 3; t += b * b; t += i + 10; } return t; }

int main(void)
{
  long v[] = {0, 1, -1, 7, 100, -12345, 1L << 40};
  long arr[1];
  int i;
  for (i = 0; i < 7; i++) {
    long a = v[i], r6;
    printf("%ld %ld %ld %ld %ld\n", s1(a & 0xffffff), s2(a), s3(a, a - 3), s4((unsigned long) a), s5(a, 11));
    r6 = s6(arr, a);
    printf("%ld %ld %ld %d %ld %ld\n", r6, arr[0], s7(a, -9), s8((int) a, 13), s9(a & 31), s9(i));
  }
  return 0;
}
