/* Comparisons at the signed and unsigned boundaries of bytes and longs,
   in the forms the combiner rewrites: a narrow difference compared in a
   wider mode, values shifted or masked on one or both sides, sign tests
   of negations, complements, rotations and shifts, truth values compared
   with 0 and 1.  Every input comes from a volatile table, so nothing is
   folded before the combiner sees it.
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O1 %s
   RUN: zorb-exec -O2 %s
   RUN: zorb-exec -O3 %s */
#include <limits.h>
#include <stdio.h>

/* The values sit on and beside the points where the comparisons below change their answer, such as
   4 and 5, 11 to 13, and 127 and 128. */
static volatile unsigned char ubytes[] = {0,   1,   4,   5,   6,   11,  12,  13,  63,  64,  65,
                                          126, 127, 128, 129, 130, 190, 191, 192, 200, 254, 255};
static volatile signed char sbytes[] = {-128, -127, -66, -65, -64, -63, -2, -1, 0,
                                        1,    2,    62,  63,  64,  126, 127};
static volatile long longs[] = {LONG_MIN, LONG_MIN + 1, -4096, -17, -16, -1, 0,
                                1,        15,           16,    17,  4096, LONG_MAX - 1, LONG_MAX};

/* Each row is a label and then one digit per comparison, so a digit's position identifies its
   expression; inserting or reordering a line shifts the digits in every row. */
static void bytes(void)
{
  unsigned i;
  for (i = 0; i < sizeof ubytes; i++) {
    unsigned char c = ubytes[i];
    unsigned char d = ubytes[(i + 7) % sizeof ubytes];
    printf("u%3d:", c);
    printf(" %d", (unsigned char) (c - 5) == 7);
    /* The cast wraps the difference modulo 256, so this holds for 5 to 11 only; 4 becomes 255 and
       fails. */
    printf("%d", (unsigned char) (c - 5) < 7);
    printf("%d", (unsigned char) (c - 5) > 121);
    /* The same difference read as signed: 200 - 5 = 195 becomes -61, which is below 7 here but not
       in the unsigned test. */
    printf("%d", (signed char) (c - 5) < 7);
    printf("%d", (signed char) (c - 1) >= 0);
    printf("%d", (c & 0xf0) == 0x40);
    printf("%d", (c & 0x80) != 0);
    printf("%d", (c >> 3) > 15);
    printf("%d", (c >> 7) == 0);
    /* c promotes to a non-negative int, so the shifted value lies between 0 and 4080 and the digit
       is 0 for every byte. */
    printf("%d", (long) (c << 4) < -16);
    printf("%d", (c << 4) >= 0x800);
    printf("%d", (signed char) c < 5);
    printf("%d", (signed char) c <= -1);
    printf("%d", (c & 0xff) > (d & 0xff));
    printf("%d", (signed char) c < (signed char) d);
    printf("%d", (c >> 2) < (d >> 2));
    /* The mask drops the bit shifted out of the byte, so both 127 and 255 match. */
    printf("%d", ((c << 1) & 0xff) == 0xfe);
    printf("%d", (c ^ 0x81) == 0x85);
    printf("%d", (unsigned char) ~c == 0x7f);
    printf("%d\n", (unsigned char) -c < 2);
  }
  for (i = 0; i < sizeof sbytes; i++) {
    signed char c = sbytes[i];
    signed char d = sbytes[(i + 5) % sizeof sbytes];
    printf("s%4d:", c);
    /* c >> 1 lies in -64 to 63, so the wrapped difference is 128 to 255 and cannot be 126.
       Subtracting 66 instead gives 126 to 253, so -128 and -127 match the next test and every
       value passes the one after it. */
    printf(" %d", (unsigned char) ((c >> 1) - 64) == 126);
    printf("%d", (unsigned char) ((c >> 1) - 66) == 126);
    printf("%d", (unsigned char) ((c >> 1) - 66) > 125);
    printf("%d", (unsigned char) (c - 5) == 251);
    printf("%d", (unsigned char) (c + 3) < 3);
    printf("%d", (long) c < 100);
    printf("%d", (unsigned long) (long) c < 100);
    printf("%d", (long) c == -1);
    printf("%d", (c >> 7) != 0);
    printf("%d", (unsigned char) c > 127);
    printf("%d", c < d);
    printf("%d", (unsigned char) c < (unsigned char) d);
    printf("%d", -c < 0);
    printf("%d", ~c < 0);
    /* True for zero as well as for negative values, because 0 - 1 already has its sign bit set. */
    printf("%d\n", ((c - 1) | c) < 0);
  }
}

static void wide(void)
{
  unsigned i;
  for (i = 0; i < sizeof longs / sizeof longs[0]; i++) {
    long x = longs[i];
    /* The partner is three entries further on and wraps round, so the last three rows compare
       large positive values with the most negative ones. */
    long y = longs[(i + 3) % (sizeof longs / sizeof longs[0])];
    unsigned long u = (unsigned long) x;
    printf("l%20ld:", x);
    printf(" %d", u < 0x8000000000000000UL);
    printf("%d", u <= 0x7fffffffffffffffUL);
    printf("%d", u >= 0x8000000000000000UL);
    printf("%d", u > 0x7fffffffffffffffUL);
    printf("%d", x < 5);
    printf("%d", x >= 5);
    printf("%d", x <= -3);
    printf("%d", x > -3);
    printf("%d", u > 0);
    printf("%d", u <= 0);
    printf("%d", (x & LONG_MIN) == LONG_MIN);
    printf("%d", (x & LONG_MIN) != 0);
    printf("%d", (x & 8) == 8);
    printf("%d", (u >> 63) != 0);
    printf("%d", (x >> 63) == 0);
    printf("%d", (x >> 4) == -1);
    printf("%d", (x >> 4) < 1);
    /* Shifting up and back down sign-extends the low byte: 4096 becomes 0 and LONG_MAX becomes -1,
       both below 5. */
    printf("%d", ((long) (u << 56) >> 56) < 5);
    printf("%d", ((long) (u << 60) >> 60) == -1);
    printf("%d", (long) (u << 3) < 0);
    /* A rotation left by one, which brings bit 62 into the sign position. */
    printf("%d", (long) ((u << 1) | (u >> 63)) < 0);
    printf("%d", ((u << 8) | (u >> 56)) == 0x100);
    /* The negation is done in unsigned arithmetic so that LONG_MIN wraps to itself, and still
       counts as negative, without signed overflow. */
    printf("%d", (long) (0 - u) < 0);
    printf("%d", ~x < 0);
    printf("%d", (u + 3) == 7);
    printf("%d", (u - 3) == 13);
    printf("%d", (x ^ 12) == 29);
    /* For negative x this is -1 - x, which cannot overflow even for LONG_MIN, so the test holds
       exactly when x is at most 0. */
    printf("%d", ((x >> 63) - x) >= 0);
    printf("%d", (long) ((u - 1) | u) < 0);
    printf("%d", (x < y) == 0);
    printf("%d", (x == y) != 1);
    printf("%d", (u < (unsigned long) y) < 1);
    printf("%d", ~x < ~y);
    printf("%d", (u >> 4) < ((unsigned long) y >> 4));
    /* Clearing the low four bits before shifting them out changes nothing, so this digit must
       equal the one before it. */
    printf("%d", ((u & ~15UL) >> 4) < (((unsigned long) y & ~15UL) >> 4));
    printf("%d", (x >> 1) < (y >> 1));
    printf("%d", (x & 0xff) < (y & 0xff));
    printf("%d", ((1L << (i & 63)) & x) == 0);
    /* Tests bit 3 through the complement, so it must agree with the (x & 8) == 8 digit earlier in
       the row. */
    printf("%d\n", ((~u >> 3) & 1) == 0);
  }
}

int main(void)
{
  bytes();
  wide();
  return 0;
}
