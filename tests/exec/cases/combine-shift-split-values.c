/* Shifts of bitwise operations and of loaded values, sign tests by
   shifts and compares of a flag value, where the combiner distributes
   shifts, drops addends that shift out, narrows loads and splits
   merges: the values over inputs of each sign and at the edges of the
   fields.
   RUN: zorb-exec -O1 %s
   RUN: zorb-exec -O2 %s
   RUN: zorb-exec -O3 %s */
#include <stdio.h>

long low_byte_signed(long a, long b)
{
  return (long) (((unsigned long) a << 56) | (unsigned long) (b & 0xff)) >> 56;
}
unsigned long top_cleared(unsigned long a, unsigned long b) { return ((a << 3) | (b & 7)) >> 3; }
unsigned long xor_of_shifts(unsigned long a, unsigned long b) { return ((a << 3) ^ (b << 3)) >> 3; }
long carry_free_sum(long a, long b) { return (long) (((unsigned long) a << 4) + (b & 15)) >> 4; }
long carrying_sum(long a, long b) { return (long) (((unsigned long) a << 4) + (b & 31)) >> 4; }
long not_positive(long a) { return (long) ((((unsigned long) a - 1) | (unsigned long) a) >> 63); }
long not_positive_mask(long a) { return (long) (((unsigned long) a - 1) | (unsigned long) a) >> 63; }
long positive(long a) { return (long) ((unsigned long) ((a >> 63) - a) >> 63); }
unsigned long high_word(unsigned long *p) { return *p >> 32; }
long high_byte(long *p) { return *p >> 56; }
long flag_is(long x, long c) { return (x != 0) == c; }
long flag_is_seven(long x)
{
  long seven = 7;
  return (x != 0) == seven;
}
long flag_below(long x)
{
  long two = 2;
  return (x != 0) < two;
}

static const long inputs[] = {0, 1, -1, 2, 0x7f, 0x80, 0xff, -0x80, 0x123456789abcdefl,
                              -0x123456789abcdefl, 0x7fffffffffffffffl, -0x7fffffffffffffffl - 1};

int main(void)
{
  int n = (int) (sizeof inputs / sizeof inputs[0]);
  unsigned long sum = 0;
  int i, j;
  for (i = 0; i < n; i++) {
    long a = inputs[i];
    unsigned long u = (unsigned long) a;
    printf("%lx %ld\n", high_word(&u), high_byte(&a));
    printf("%ld %ld %ld %ld %ld %ld\n", low_byte_signed(a, a ^ 0x5a), not_positive(a),
           not_positive_mask(a), positive(a), flag_is_seven(a), flag_below(a));
    for (j = 0; j < n; j++) {
      long b = inputs[j];
      sum = sum * 31 + (unsigned long) low_byte_signed(a, b);
      sum = sum * 31 + top_cleared((unsigned long) a, (unsigned long) b);
      sum = sum * 31 + xor_of_shifts((unsigned long) a, (unsigned long) b);
      sum = sum * 31 + (unsigned long) carry_free_sum(a, b);
      sum = sum * 31 + (unsigned long) carrying_sum(a, b);
      sum = sum * 31 + (unsigned long) flag_is(a, b);
    }
  }
  printf("%lx\n", sum);
  return 0;
}
