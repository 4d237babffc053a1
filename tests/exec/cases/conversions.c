/* Number conversions of the runtime from compiled code, against the
   host's C library's results (the expected output): %e, %f, %g and their
   common precisions over values of every magnitude (subnormals, integers
   near 2^53 and 2^64, ties), hashed; strtod of every printed %.17g back to
   the same bits; strtod of long, tied and out-of-range inputs with errno.
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O2 %s */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <errno.h>

static unsigned long state = 2463534242UL;

static unsigned long next_random(void)
{
  state ^= state << 13;
  state ^= state >> 7;
  state ^= state << 17;
  return state;
}

static double from_bits(unsigned long b)
{
  double d;
  memcpy(&d, &b, sizeof d);
  return d;
}

static double make_value(long i)
{
  unsigned long r = next_random();
  double d;
  long e;
  switch (i % 6) {
  case 0: return (double) (long) (r % 2000001 - 1000000) / 8.0;
  case 1: return (double) (r >> 11);
  case 2:
    d = from_bits(r & 0x7fefffffffffffffUL);
    return d;
  case 3: return from_bits(r % 0x0010000000000000UL);
  case 4: return (double) (long) (r % 1000000) / 1000.0;
  default:
    d = (double) (r >> 11) / 9007199254740992.0;
    for (e = (long) (next_random() % 40); e > 0; e--)
      d *= 1e-3;
    return d;
  }
}

int main(void)
{
  static const char *const formats[] = {
    "%.14g", "%.17g", "%g", "%e", "%.3e", "%f", "%.2f", "%.0f", "%.15g", "%+.10E", "%#.6G", "%.1f"
  };
  static const char *const inputs[] = {
    "0.1", "123456789012345678901234567890", "2.2250738585072011e-308", "1e-320", "1e-400",
    "1e309", "-0", "4.9406564584124654e-324", "2.4703282292062328e-324",
    "2.4703282292062327e-324", "9007199254740993", "9007199254740993.00000000000000000001",
    "1.7976931348623157e308", "1.7976931348623158e308", "1.7976931348623159e308", "  -12.5e-1x",
    "0x1.8p1", ".e5", "00000000000000000000000000000000001e-1"
  };
  char text[512];
  unsigned long hash[12];
  long i, k, failures = 0;
  for (k = 0; k < 12; k++)
    hash[k] = 5381;
  for (i = 0; i < 3000; i++) {
    double d = make_value(i), back;
    for (k = 0; k < 12; k++) {
      char *p;
      if (formats[k][strlen(formats[k]) - 1] == 'f' && (d > 1e40 || d < -1e40))
        continue;
      sprintf(text, formats[k], d);
      for (p = text; *p; p++)
        hash[k] = hash[k] * 33 + (unsigned char) *p;
      if (i % 500 == 0)
        printf("%s\n", text);
    }
    sprintf(text, "%.17g", d);
    back = strtod(text, 0);
    if (memcmp(&back, &d, sizeof d) != 0)
      failures++;
  }
  for (k = 0; k < 12; k++)
    printf("%-7s %016lx\n", formats[k], hash[k]);
  printf("round trips failed: %ld\n", failures);
  for (i = 0; i < (long) (sizeof inputs / sizeof inputs[0]); i++) {
    char *end;
    double d;
    errno = 0;
    d = strtod(inputs[i], &end);
    printf("%s -> %.17g %d %ld\n", inputs[i], d, errno == ERANGE, (long) (end - inputs[i]));
  }
  printf("%d|%5d|%-5d|%05ld|%lx|%lo|%+d\n", 0, -42, 42, -9223372036854775807L - 1,
         18446744073709551615UL, 8UL, 2147483647);
  return 0;
}
