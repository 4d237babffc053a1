/* With -finstrument-functions, declared-inline functions held back on
   trees are expanded at the end of the file, and a call the tree inliner
   left in one of them (the recursive call inside an inlined copy) is
   inlined on RTL when its callee was expanded first.  The results and the
   entry/exit pairing must survive both inliners.
   RUN: zorb-exec -O2 -finstrument-functions %s
   RUN: zorb-exec -O3 -finstrument-functions %s */
#include <stdio.h>

static int events, depth, max_depth, mismatches;
static void *open_fn[256];

__attribute__((no_instrument_function))
void __wem_profile_func_enter(void *fn, void *site)
{
  (void) site;
  open_fn[depth++ & 255] = fn;
  if (depth > max_depth)
    max_depth = depth;
  events++;
}

__attribute__((no_instrument_function))
void __wem_profile_func_exit(void *fn, void *site)
{
  (void) site;
  if (open_fn[--depth & 255] != fn)
    mismatches++;
  events++;
}

/* Recursive, so the tree inliner keeps a call of itself in every copy. */
static inline long sum_to(long n)
{
  return n <= 0 ? 0 : n + sum_to(n - 1);
}

static inline long twice_sum(long n)
{
  return sum_to(n) * 2 + 1;
}

static inline long mix(long a, long b)
{
  long s = sum_to(a);
  return s * 100 + sum_to(b);
}

static long (*volatile use_twice)(long) = twice_sum;
static long (*volatile use_mix)(long, long) = mix;

int main(void)
{
  long i, total = 0;
  for (i = 0; i < 6; i++)
    total += use_twice(i) + use_mix(i, 5 - i);
  printf("twice %ld mix %ld total %ld\n", use_twice(10), use_mix(3, 4), total);
  printf("balanced %s mismatches %d\n", depth == 1 ? "yes" : "no", mismatches);
  return 0;
}
