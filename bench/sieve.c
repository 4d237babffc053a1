/* The sieve of Eratosthenes over odd numbers, run a few times, with the
   count of primes and the sum of the last ones found. */
#include <stdio.h>

#define LIMIT 1000000
static char composite[LIMIT / 2];

int main(void)
{
  long round, i, j, count = 0, last = 0;
  for (round = 0; round < 3; round++) {
    for (i = 0; i < LIMIT / 2; i++)
      composite[i] = 0;
    count = 1;                          /* 2 */
    for (i = 1; i < LIMIT / 2; i++) {
      if (composite[i])
        continue;
      count++;
      last = 2 * i + 1;
      for (j = (last * last) / 2; j < LIMIT / 2; j += last)
        composite[j] = 1;
    }
  }
  printf("%ld %ld\n", count, last);
  return 0;
}
