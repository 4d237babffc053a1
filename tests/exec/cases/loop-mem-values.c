/* Globals that loops read and write at fixed addresses are kept in
   registers across the loops; the values left in memory after each loop
   are printed: normal exits, breaks, loops that never run, nested
   loops, a store through a pointer that aims at the global itself,
   narrow and floating-point locations, and an array element at a fixed
   index beside a varying one.
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O1 %s
   RUN: zorb-exec -O2 %s
   RUN: zorb-exec -O3 %s
   RUN: zorb-exec -Os %s
   RUN: zorb-exec -O2 -fno-rerun-loop-opt %s
*/
#include <stdio.h>

long counter;
long total;
char small;
double fsum;
long grid[4][4];
long table[16];

void count(long n)
{
  long i;
  for (i = 0; i < n; i++)
    counter += i;
}

long count_until(long n, long limit)
{
  long i;
  counter = 7;
  for (i = 0; i < n; i++) {
    counter += 3;
    if (counter > limit)
      break;
  }
  return i;
}

void through_pointer(long *p, long n)
{
  long i;
  for (i = 0; i < n; i++) {
    counter++;
    *p += 10;
  }
}

void nested(long n)
{
  long i, j;
  for (i = 0; i < n; i++)
    for (j = 0; j < n; j++) {
      total += i * j;
      grid[i & 3][j & 3] += 1;
    }
}

void narrow(long n)
{
  long i;
  for (i = 0; i < n; i++)
    small += 37;
}

void floating(long n)
{
  long i;
  for (i = 0; i < n; i++)
    fsum += 0.5 * i;
}

void fixed_and_varying(long n)
{
  long i;
  for (i = 0; i < n; i++) {
    table[5] += i;
    table[i & 15] += 1;
  }
}

long early(long n)
{
  long i;
  for (i = 0; i < n; i++) {
    counter++;
    if (counter == 1000)
      return i;
  }
  return -1;
}

long copies(long n)
{
  long i, last = 0;
  for (i = 0; i < n; i++) {
    long c = counter;
    last += c;
    counter = c + 2;
  }
  return last;
}

int main(void)
{
  long r;
  int k;
  count(10);
  printf("count %ld\n", counter);
  count(0);
  printf("count0 %ld\n", counter);
  r = count_until(100, 40);
  printf("until %ld %ld\n", r, counter);
  r = count_until(5, 1000);
  printf("until %ld %ld\n", r, counter);
  counter = 0;
  through_pointer(&counter, 4);
  printf("pointer %ld\n", counter);
  through_pointer(&total, 3);
  printf("pointer %ld %ld\n", counter, total);
  nested(6);
  printf("nested %ld", total);
  for (k = 0; k < 16; k++)
    printf(" %ld", grid[k / 4][k % 4]);
  printf("\n");
  narrow(11);
  printf("narrow %d\n", (int) small);
  floating(9);
  printf("floating %g\n", fsum);
  fixed_and_varying(40);
  for (k = 0; k < 16; k++)
    printf(" %ld", table[k]);
  printf("\n");
  counter = 990;
  r = early(50);
  printf("early %ld %ld\n", r, counter);
  r = early(3);
  printf("early %ld %ld\n", r, counter);
  counter = 1;
  r = copies(6);
  printf("copies %ld %ld\n", r, counter);
  return 0;
}
