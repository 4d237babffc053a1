/* Stores an inline function's address globally, so it needs a real body. */
static inline long sum_to(long n)
{
  return n <= 0 ? 0 : n + sum_to(n - 1);
}

static inline long twice_sum(long n)
{
  return sum_to(n) * 2 + 1;
}

long (*use_twice)(long) = twice_sum;
