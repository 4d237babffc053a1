/* Shifts of narrow values that the combiner's shift simplifier sees
   through: zero and sign extensions of bytes shifted right or moved to
   the top of the word and back, shifts of a byte's low part of a wider
   value, a byte of an exclusive or whose constant lies above the byte,
   and a loaded byte kept both as it is and sign-extended: the values
   over bytes of each sign and at the edges of the fields.
   RUN: zorb-exec -O1 %s
   RUN: zorb-exec -O2 %s
   RUN: zorb-exec -O3 %s */
#include <stdio.h>

unsigned long zext_right(unsigned char c) { return (unsigned long) c >> 3; }
long sext_right(signed char c) { return (long) c >> 3; }
unsigned long zext_field(unsigned char c) { return ((unsigned long) c << 58) >> 61; }
long sext_top(signed char c) { return (long) ((unsigned long) (long) c << 56) >> 60; }
long sext_top_left(signed char c) { return (long) ((unsigned long) (long) (signed char) (c >> 2) << 56); }
unsigned char narrow_left(unsigned long x) { return (unsigned char) ((unsigned char) (x << 3) << 2); }
unsigned char narrow_right(unsigned long x) { return (unsigned char) ((unsigned char) (x >> 3) >> 2); }
signed char narrow_sar(long x) { return (signed char) ((signed char) (x >> 4) >> 2); }
unsigned char low_of_xor(unsigned long x) { return (unsigned char) ((unsigned char) (x ^ 0x100) >> 1); }
unsigned long byte_of_word(unsigned long x) { return (unsigned long) (unsigned char) (x >> 8) >> 4; }
long sbyte_of_word(long x) { return (long) (signed char) (x >> 8) >> 4; }
unsigned long loaded_byte(const unsigned char *p) { return ((unsigned long) p[1] << 8) >> 4; }
long loaded_sbyte(const signed char *p) { return (long) p[1] >> 7; }

long both(const signed char *p, long i, signed char *out)
{
  signed char a = p[i + 1];
  long b = a;
  *out = a;
  return b * 3 + *out;
}

static const long inputs[] = {0, 1, -1, 2, 0x7f, 0x80, 0xff, -0x80, 0x100, 0x17f, 0x1234,
                              0x123456789abcdefl, -0x123456789abcdefl, 0x7fffffffffffffffl,
                              -0x7fffffffffffffffl - 1};

int main(void)
{
  int n = (int) (sizeof inputs / sizeof inputs[0]);
  signed char bytes[4];
  int i;
  for (i = 0; i < n; i++) {
    long a = inputs[i];
    signed char out = 0;
    long value;
    bytes[0] = (signed char) a;
    bytes[1] = (signed char) (a >> 1);
    bytes[2] = (signed char) (a >> 9);
    bytes[3] = 0;
    printf("%lx %ld %lx %ld %ld\n", zext_right((unsigned char) a), sext_right((signed char) a),
           zext_field((unsigned char) a), sext_top((signed char) a), sext_top_left((signed char) a));
    printf("%d %d %d %d\n", narrow_left((unsigned long) a), narrow_right((unsigned long) a),
           narrow_sar(a), low_of_xor((unsigned long) a));
    printf("%lx %ld %lx %ld\n", byte_of_word((unsigned long) a), sbyte_of_word(a),
           loaded_byte((const unsigned char *) bytes), loaded_sbyte(bytes));
    value = both(bytes, 1, &out);
    printf("%ld %d\n", value, out);
  }
  return 0;
}
