/* Bivs that are also set to a constant in the loop (ring indexes that
   wrap, a counter restarted), compared with constants: the comparisons
   may go through the address of a reduced giv based at an array, whose
   register restarts with the biv.  Equality, signed and unsigned
   comparisons, a biv set before the comparison in the same iteration, a
   restart at a negative value, two restarts, an array reached through a
   pointer (no object's address), and a restart on every iteration.  Each
   prints the sums and counts the loops computed.
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O1 %s
   RUN: zorb-exec -O2 %s
   RUN: zorb-exec -O3 %s
   RUN: zorb-exec -O2 -freduce-all-givs %s
   RUN: zorb-exec -O2 -funroll-loops %s
   RUN: zorb-exec -O2 -funroll-all-loops %s
   RUN: zorb-exec -O3 -funroll-all-loops %s */
#include <stdio.h>

struct cell {
  long a, b, c;
} ring[16];
long wraps;

static long spin(long n)
{
  long k, i = 0, s = 0;
  for (k = 0; k < n; k++) {
    s += ring[i].b * (k + 1);
    i++;
    if (i == 8) {
      i = 0;
      wraps++;
    }
  }
  return s;
}

/* Restarted at 2 when it passes 9. */
static long spin_lt(void)
{
  long k, i = 5, s = 0;
  for (k = 0; k < 100; k++) {
    s = s * 3 + ring[i].c;
    i += 2;
    if (i > 9) {
      i = 2;
      wraps += 2;
    }
  }
  return s;
}

/* Compared unsigned. */
static long spin_unsigned(void)
{
  unsigned long k, i = 1, s = 0;
  for (k = 0; k < 77; k++) {
    s += ring[i].a ^ k;
    i++;
    if (i >= 13) {
      i = 0;
      wraps += 3;
    }
  }
  return (long) s;
}

/* Set to -3 (the array is reached from its fourth element). */
static long spin_negative(void)
{
  long k, i = 0, s = 0;
  for (k = 0; k < 50; k++) {
    s += ring[i + 3].b - k;
    i++;
    if (i == 5) {
      i = -3;
      wraps += 5;
    }
  }
  return s;
}

/* Set before the comparison in the same iteration, and two restarts. */
static long spin_two(void)
{
  long k, i = 0, s = 0;
  for (k = 0; k < 90; k++) {
    if (k % 7 == 3) {
      i = 1;
      wraps += 7;
    }
    s += ring[i].c * 5 + k;
    i++;
    if (i == 11) {
      i = 4;
      wraps += 11;
    }
  }
  return s;
}

/* Through a pointer: no object's address is known. */
static long spin_pointer(struct cell *p)
{
  long k, i = 0, s = 0;
  for (k = 0; k < 60; k++) {
    s += p[i].b ^ k;
    i++;
    if (i == 6) {
      i = 0;
      wraps += 13;
    }
  }
  return s;
}

/* Set on every iteration: the biv never goes past 1. */
static long restart(void)
{
  long k, i = 0, s = 0;
  for (k = 0; k < 40; k++) {
    s += ring[i].a + k;
    i++;
    if (i < 3)
      s += 2;
    i = 0;
    wraps++;
  }
  return s;
}

int main(void)
{
  long k, r[11];
  for (k = 0; k < 16; k++) {
    ring[k].a = k * 11 + 3;
    ring[k].b = k * k - 40;
    ring[k].c = 1000 - k * 7;
  }
  r[0] = spin(0);
  r[1] = spin(1);
  r[2] = spin(8);
  r[3] = spin(9);
  r[4] = spin(1000);
  r[5] = spin_lt();
  r[6] = spin_unsigned();
  r[7] = spin_negative();
  r[8] = spin_two();
  r[9] = spin_pointer(ring + 2);
  r[10] = restart();
  for (k = 0; k < 11; k++)
    printf("%ld\n", r[k]);
  printf("%ld\n", wraps);
  return 0;
}
