// The runtime's C library built for the host (symbols prefixed zr_) against
// the host's C library: printf conversions digit for digit, strtod, scanf,
// sorting and the math functions.
#include <gtest/gtest.h>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <unistd.h>
#include <sys/syscall.h>

extern "C" {
int zr_snprintf(char *s, size_t n, const char *format, ...);
int zr_sscanf(const char *s, const char *format, ...);
double zr_strtod(const char *s, char **end);
long zr_strtol(const char *s, char **end, int base);
unsigned long zr_strtoul(const char *s, char **end, int base);
void zr_qsort(void *base, size_t n, size_t size, int (*compare)(const void *, const void *));
void *zr_malloc(size_t size);
void zr_free(void *p);
void *zr_realloc(void *p, size_t size);
double zr_sqrt(double), zr_exp(double), zr_log(double), zr_sin(double), zr_cos(double),
    zr_atan(double), zr_pow(double, double), zr_fmod(double, double), zr_floor(double),
    zr_frexp(double, int *), zr_ldexp(double, int), zr_atan2(double, double), zr_tan(double);

// The program the start-up code would call; never called here.
int zr_main() { return 0; }

// The destructor runner of the start-up code; no table here.
void zr___run_destructors(void) {}

// The system-call stub of the target, on the host's system calls.
long zr___syscall6(long n, long a, long b, long c, long d, long e, long f)
{
  return syscall(n, a, b, c, d, e, f);
}
}

namespace {

std::string ours(const char *format, ...)
{
  char buffer[4096];
  va_list ap;
  va_start(ap, format);
  // Forward through a second va_list-free call: the formats under test take one value.
  double d = va_arg(ap, double);
  va_end(ap);
  zr_snprintf(buffer, sizeof buffer, format, d);
  return buffer;
}

std::string host(const char *format, double d)
{
  char buffer[4096];
  snprintf(buffer, sizeof buffer, format, d);
  return buffer;
}

double random_double(std::mt19937_64 &rng)
{
  uint64_t bits = rng();
  switch (rng() % 4) {
  case 0: {                       // anywhere in the format, NaNs excepted
    double d;
    memcpy(&d, &bits, sizeof d);
    return std::isnan(d) ? 1.5 : d;
  }
  case 1: return std::ldexp((double) (bits >> 11), (int) (rng() % 120) - 100);
  case 2: return (double) (int64_t) (bits % 2000001) / 8.0 - 125000.0;   // ties
  default: return (double) (bits % 100000) / std::pow(10.0, (double) (rng() % 8));
  }
}

TEST(RuntimePrintf, RandomDoublesMatchTheHostDigitForDigit)
{
  std::mt19937_64 rng(12345);
  const char *conversions[] = { "e", "f", "g", "a", "E", "G" };
  for (int i = 0; i < 20000; i++) {
    double d = random_double(rng);
    char format[32];
    const char *c = conversions[rng() % 6];
    int precision = (int) (rng() % 25);
    if (c[0] == 'f' && std::fabs(d) > 1e30)
      precision = (int) (rng() % 4);
    switch (rng() % 3) {
    case 0: snprintf(format, sizeof format, "%%%s", c); break;
    case 1: snprintf(format, sizeof format, "%%.%d%s", precision, c); break;
    default: snprintf(format, sizeof format, "%%+#0%d.%d%s", (int) (rng() % 30), precision, c);
    }
    ASSERT_EQ(ours(format, d), host(format, d)) << format << " of " << std::hexfloat << d;
  }
}

TEST(RuntimePrintf, SpecialValuesAndExtremes)
{
  const double values[] = { 0.0, -0.0, INFINITY, -INFINITY, NAN, 5e-324, 2.2250738585072014e-308,
                            1.7976931348623157e308, 0.5, 1.5, 2.5, 9.5, 0.05, 999999.5 };
  const char *formats[] = { "%e", "%f", "%g", "%a", "%.0f", "%.0e", "%#.0g", "%10.3G", "%-12e|",
                            "%.300f", "%.40e", "%.2a", "%.0a", "% f" };
  for (double d : values)
    for (const char *f : formats)
      EXPECT_EQ(ours(f, d), host(f, d)) << f << " of " << d;
}

TEST(RuntimePrintf, IntegerAndStringConversions)
{
  struct { const char *format; long value; } cases[] = {
    { "%d", -42 }, { "%5d|", 42 }, { "%-5d|", 42 }, { "%05d", -42 }, { "%+d", 7 }, { "% d", 7 },
    { "%.3d", 7 }, { "%.0d", 0 }, { "%x", 255 }, { "%#X", 255 }, { "%#o", 8 }, { "%#o", 0 },
    { "%ld", -9223372036854775807L - 1 }, { "%lu", -1 }, { "%lx", -1 }, { "%hd", 70000 },
    { "%c", 'z' }, { "%3c|", 'z' }, { "%%", 0 },
  };
  for (auto &c : cases) {
    char a[128], b[128];
    zr_snprintf(a, sizeof a, c.format, c.value);
    snprintf(b, sizeof b, c.format, c.value);
    EXPECT_STREQ(a, b) << c.format;
  }
  char a[64];
  EXPECT_EQ(zr_snprintf(a, 4, "%s", "abcdef"), 6);
  EXPECT_STREQ(a, "abc");
  zr_snprintf(a, sizeof a, "[%-6.2s][%6s]", "xyz", "ab");
  EXPECT_STREQ(a, "[xy    ][    ab]");
  zr_snprintf(a, sizeof a, "%p %p", (void *) 0x1234, (void *) 0);
  EXPECT_STREQ(a, "0x1234 (nil)");
}

TEST(RuntimeStrtod, RoundTripsAndRandomDecimalsMatchTheHost)
{
  std::mt19937_64 rng(777);
  for (int i = 0; i < 20000; i++) {
    char text[128];
    double d = random_double(rng);
    if (i % 2) {
      snprintf(text, sizeof text, "%.17g", d);
    } else {                      // random digits, long mantissas, any exponent
      int n = 1 + (int) (rng() % 40), k = 0;
      for (int j = 0; j < n; j++)
        text[k++] = (char) ('0' + rng() % 10);
      k += snprintf(text + k, sizeof text - k, "e%d", (int) (rng() % 700) - 350);
    }
    char *end_ours, *end_host;
    double a = zr_strtod(text, &end_ours), b = strtod(text, &end_host);
    ASSERT_EQ(memcmp(&a, &b, sizeof a), 0) << text << ": " << std::hexfloat << a << " " << b;
    ASSERT_EQ(end_ours - text, end_host - text) << text;
  }
  const char *cases[] = { "0x1.8p3", "-0x.1p-2", "inf", "-Infinity", "nan", "  12.5e", "1e-400",
                          "2.4703282292062328e-324", "2.4703282292062327e-324", "1e309",
                          "0x1.fffffffffffff8p1023", ".5", "5.", "." };
  for (const char *t : cases) {
    char *e1, *e2;
    double a = zr_strtod(t, &e1), b = strtod(t, &e2);
    EXPECT_TRUE(memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b))) << t;
    EXPECT_EQ(e1 - t, e2 - t) << t;
  }
}

TEST(RuntimeStrtol, BasesSignsAndOverflow)
{
  struct { const char *text; int base; } cases[] = {
    { "  -123xyz", 10 }, { "0x1F", 0 }, { "0777", 0 }, { "zz", 36 }, { "9223372036854775808", 10 },
    { "-9223372036854775809", 10 }, { "0x", 16 }, { "+", 10 }, { "18446744073709551616", 10 },
  };
  for (auto &c : cases) {
    char *e1, *e2;
    errno = 0;
    long a = zr_strtol(c.text, &e1, c.base);
    long b = strtol(c.text, &e2, c.base);
    EXPECT_EQ(a, b) << c.text;
    EXPECT_EQ(e1 - c.text, e2 - c.text) << c.text;
    unsigned long ua = zr_strtoul(c.text, &e1, c.base), ub = strtoul(c.text, &e2, c.base);
    EXPECT_EQ(ua, ub) << c.text;
  }
}

TEST(RuntimeScanf, Conversions)
{
  int i = 0, n = 0;
  long l = 0;
  double d = 0;
  char word[16], set[16], c = 0;
  EXPECT_EQ(zr_sscanf("  42 -7 3.25e1 hello abcx Z", "%d %ld %lf %s %[abc]x %c%n", &i, &l, &d, word,
                      set, &c, &n), 6);
  EXPECT_EQ(i, 42);
  EXPECT_EQ(l, -7);
  EXPECT_EQ(d, 32.5);
  EXPECT_STREQ(word, "hello");
  EXPECT_STREQ(set, "abc");
  EXPECT_EQ(c, 'Z');
  EXPECT_EQ(n, 27);
  EXPECT_EQ(zr_sscanf("", "%d", &i), -1);
  EXPECT_EQ(zr_sscanf("x", "%d", &i), 0);
  EXPECT_EQ(zr_sscanf("0x1f 017", "%i %i", &i, &n), 2);
  EXPECT_EQ(i, 31);
  EXPECT_EQ(n, 15);
}

int compare_longs(const void *a, const void *b)
{
  long x = *(const long *) a, y = *(const long *) b;
  return x < y ? -1 : x > y;
}

TEST(RuntimeStdlib, QsortAndMalloc)
{
  std::mt19937_64 rng(5);
  for (int n : { 0, 1, 2, 3, 10, 1000 }) {
    std::vector<long> v(n), w;
    for (auto &x : v)
      x = (long) (rng() % 50);
    w = v;
    zr_qsort(v.data(), v.size(), sizeof(long), compare_longs);
    std::sort(w.begin(), w.end());
    EXPECT_EQ(v, w);
  }
  std::vector<char *> blocks;
  for (int i = 0; i < 2000; i++) {
    size_t size = (size_t) (rng() % 5000);
    char *p = (char *) zr_malloc(size);
    ASSERT_NE(p, nullptr);
    memset(p, i & 0xff, size);
    blocks.push_back(p);
  }
  char *p = (char *) zr_malloc(10);
  strcpy(p, "abcdefghi");
  p = (char *) zr_realloc(p, 100000);
  EXPECT_STREQ(p, "abcdefghi");
  zr_free(p);
  for (char *b : blocks)
    zr_free(b);
}

// Close to the host's results: relative error 1e-13 (pow of large results
// loses some bits through exp and log), or 1e-16 absolute near zeros.
void expect_close(double a, double b, const char *what, double x)
{
  if (std::isnan(b)) {
    EXPECT_TRUE(std::isnan(a)) << what << "(" << x << ")";
    return;
  }
  double error = std::fabs(a - b);
  EXPECT_TRUE(error <= 1e-13 * std::fabs(b) || error <= 1e-16)
      << what << "(" << x << "): " << a << " vs " << b;
}

TEST(RuntimeMath, FunctionsAgreeWithTheHost)
{
  std::mt19937_64 rng(9);
  std::uniform_real_distribution<double> wide(-700, 700), unit(-1, 1), positive(1e-10, 1e10);
  for (int i = 0; i < 3000; i++) {
    double x = wide(rng), u = unit(rng), p = positive(rng);
    expect_close(zr_exp(x), std::exp(x), "exp", x);
    expect_close(zr_log(p), std::log(p), "log", p);
    expect_close(zr_sqrt(p), std::sqrt(p), "sqrt", p);
    expect_close(zr_sin(x / 10), std::sin(x / 10), "sin", x / 10);
    expect_close(zr_cos(x / 10), std::cos(x / 10), "cos", x / 10);
    expect_close(zr_atan(x), std::atan(x), "atan", x);
    expect_close(zr_atan2(u, x), std::atan2(u, x), "atan2", u);
    expect_close(zr_pow(p, u * 3), std::pow(p, u * 3), "pow", p);
    EXPECT_EQ(zr_fmod(x, u), std::fmod(x, u));
    EXPECT_EQ(zr_floor(x), std::floor(x));
    int e1, e2;
    EXPECT_EQ(zr_frexp(x, &e1), std::frexp(x, &e2));
    EXPECT_EQ(e1, e2);
    EXPECT_EQ(zr_ldexp(u, (int) (x * 1.6)), std::ldexp(u, (int) (x * 1.6)));
  }
  for (int i = 0; i < 100000; i++) {   // correctly rounded, subnormals too
    double p = std::ldexp((double) (rng() >> 11), (int) (rng() % 2200) - 1100);
    ASSERT_EQ(zr_sqrt(p), std::sqrt(p)) << std::hexfloat << p;
  }
  EXPECT_EQ(zr_pow(2.0, 10.0), 1024.0);
  EXPECT_TRUE(std::isnan(zr_sqrt(-1.0)));
}

} // namespace
