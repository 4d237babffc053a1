// The runtime's C library built for the host (symbols prefixed zr_) against
// the host's C library: printf conversions digit for digit, strtod, scanf,
// sorting, the math functions, signals, the locale, multibyte characters,
// streams on files and descriptors, the POSIX calls and their errors, the
// character classes, memcpy and strcmp.
#include <gtest/gtest.h>
#include <cctype>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <unistd.h>
#include <csignal>
#include <clocale>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/time.h>
#include <sys/times.h>
#include <utime.h>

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
double zr_acos(double), zr_asin(double), zr_log10(double), zr_cosh(double), zr_sinh(double),
    zr_tanh(double), zr_ceil(double), zr_fabs(double), zr_modf(double, double *);
double zr_sqrt(double), zr_exp(double), zr_log(double), zr_sin(double), zr_cos(double),
    zr_atan(double), zr_pow(double, double), zr_fmod(double, double), zr_floor(double),
    zr_frexp(double, int *), zr_ldexp(double, int), zr_atan2(double, double), zr_tan(double);

// The runtime keeps its own error number apart from the host's errno. Tests therefore clear both
// before a pair of calls and compare them afterwards.
extern int zr_errno;
typedef void (*zr_handler)(int);
zr_handler zr_signal(int sig, zr_handler handler);
int zr_raise(int sig);
char *zr_setlocale(int category, const char *locale);
// zr_localeconv returns a pointer that is read through this declaration, so the order and types of
// the members must match the runtime's own struct.
struct zr_lconv {
  char *decimal_point, *thousands_sep, *grouping, *int_curr_symbol, *currency_symbol;
  char *mon_decimal_point, *mon_thousands_sep, *mon_grouping, *positive_sign, *negative_sign;
  char int_frac_digits, frac_digits, p_cs_precedes, p_sep_by_space, n_cs_precedes;
  char n_sep_by_space, p_sign_posn, n_sign_posn;
};
struct zr_lconv *zr_localeconv(void);
int zr_mblen(const char *s, size_t n);
int zr_mbtowc(wchar_t *wc, const char *s, size_t n);
int zr_wctomb(char *s, wchar_t wc);
size_t zr_mbstowcs(wchar_t *wcs, const char *s, size_t n);
size_t zr_wcstombs(char *s, const wchar_t *wcs, size_t n);
char *zr_strerror(int error);
int zr_system(const char *command);
// Left incomplete: the tests only pass pointers to it around, so the stream's layout stays private
// to the runtime.
struct zr_FILE;
zr_FILE *zr_fopen(const char *name, const char *mode);
zr_FILE *zr_fdopen(int fd, const char *mode);
zr_FILE *zr_tmpfile(void);
char *zr_tmpnam(char *s);
int zr_fileno(zr_FILE *f);
int zr_fclose(zr_FILE *f);
int zr_fflush(zr_FILE *f);
int zr_fgetc(zr_FILE *f);
int zr_fputc(int c, zr_FILE *f);
int zr_fputs(const char *s, zr_FILE *f);
int zr_ungetc(int c, zr_FILE *f);
char *zr_fgets(char *s, int n, zr_FILE *f);
int zr_fprintf(zr_FILE *f, const char *format, ...);
size_t zr_fread(void *p, size_t size, size_t n, zr_FILE *f);
size_t zr_fwrite(const void *p, size_t size, size_t n, zr_FILE *f);
int zr_fseek(zr_FILE *f, long offset, int whence);
long zr_ftell(zr_FILE *f);
void zr_rewind(zr_FILE *f);
int zr_feof(zr_FILE *f);
int zr_ferror(zr_FILE *f);
int zr_setvbuf(zr_FILE *f, char *buffer, int mode, size_t size);
int zr_open(const char *name, int flags, ...);
int zr_close(int fd);
long zr_read(int fd, void *buffer, size_t n);
long zr_write(int fd, const void *buffer, size_t n);
long zr_lseek(int fd, long offset, int whence);
int zr_unlink(const char *name);
int zr_isatty(int fd);
struct zr_stat_record {          // the runtime's struct stat: 64-bit fields
  unsigned long st_dev, st_ino, st_mode, st_nlink, st_uid, st_gid, st_rdev;
  long st_size, st_blksize, st_blocks, atime, mtime, ctime;   // st_atime and kin are host macros
};
int zr_stat(const char *name, zr_stat_record *s);
int zr_lstat(const char *name, zr_stat_record *s);
int zr_fstat(int fd, zr_stat_record *s);
int zr_fchmod(int fd, unsigned long mode);
int zr_fchown(int fd, unsigned long owner, unsigned long group);
int zr_utime(const char *name, const struct utimbuf *times);
long zr_times(struct tms *t);
int zr_gettimeofday(struct timeval *tv, void *tz);
size_t zr_strftime(char *s, size_t max, const char *format, const struct tm *tm);
time_t zr_mktime(struct tm *tm);
void zr___signal_dispatch(long sig);
int zr_isalnum(int c), zr_isalpha(int c), zr_iscntrl(int c), zr_isdigit(int c), zr_isgraph(int c),
    zr_islower(int c), zr_isprint(int c), zr_ispunct(int c), zr_isspace(int c), zr_isupper(int c),
    zr_isxdigit(int c), zr_tolower(int c), zr_toupper(int c);
void *zr_memcpy(void *to, const void *from, size_t n);
int zr_strcmp(const char *a, const char *b);

// The program the start-up code would call; never called here.
int zr_main() { return 0; }

// The destructor runner of the start-up code; no table here.
void zr___run_destructors(void) {}

// The system-call stub of the target, on the host's system calls: errors
// come back as -errno, as the kernel returns them.
long zr___syscall6(long n, long a, long b, long c, long d, long e, long f)
{
  // The host's syscall wrapper returns -1 and sets errno, whereas the runtime expects the raw
  // kernel convention. A missing file thus comes back as -ENOENT, which is -2, and the runtime
  // turns that into its own zr_errno.
  long r = syscall(n, a, b, c, d, e, f);
  return r == -1 ? -errno : r;
}
}

// The signal stubs of the target, for the host: the kernel passes the
// number where the host's dispatcher takes it.
__asm__(".text\n.globl zr___signal_entry\nzr___signal_entry:\n\tjmp zr___signal_dispatch\n"
        ".globl zr___signal_return\nzr___signal_return:\n\tmovl $15, %eax\n\tsyscall\n\thlt\n");

namespace {

// Prints through the runtime's zr_snprintf. Exactly one double is fetched from the arguments, so
// callers must pass a double: an int would be fetched with the wrong type. The result can be
// compared directly with that of host for the same format.
std::string ours(const char *format, ...)
{
  // Large enough for the longest output asked for here: the greatest double under "%.300f" takes
  // 309 digits, a point and 300 more.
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

// Draws from four kinds of value, since uniformly random bits alone would almost never give short
// decimals, ties or moderate magnitudes. The caller's seeded generator makes each run repeat the
// same sequence.
double random_double(std::mt19937_64 &rng)
{
  uint64_t bits = rng();
  switch (rng() % 4) {
  case 0: {                       // anywhere in the format, NaNs excepted
    double d;
    memcpy(&d, &bits, sizeof d);
    // Infinities and subnormals stay in. A NaN is replaced because its payload bits would not
    // survive printing and reading back, which other tests compare bit for bit.
    return std::isnan(d) ? 1.5 : d;
  }
  // A 53-bit integer scaled by a power of two from 2^-100 to 2^19, so the whole significand is in
  // use.
  case 1: return std::ldexp((double) (bits >> 11), (int) (rng() % 120) - 100);
  // Multiples of 1/8 from -125000 to 125000. They are exact in binary, so a value such as 0.125 is
  // a true tie at two decimals and shows the rounding rule.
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
    // The format itself is built by printing: with precision 7, width 17 and "e" the three shapes
    // are "%e", "%.7e" and "%+#017.7e". A width of 0 in the last merely repeats the 0 flag.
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
  // Chosen for their edges: the smallest subnormal, the smallest normal and the largest double,
  // then ties. At no decimals 0.5, 1.5 and 2.5 go to the even 0, 2 and 2; 9.5 under "%.0e" carries
  // into 1e+01, and 999999.5 under "%g" rounds up to 1e+06.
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
  // Some results worth knowing: "%.0d" of 0 prints no digit, yet "%#o" of 0 still prints one 0;
  // "%hd" of 70000 keeps the low 16 bits, 4464; "%lu" of -1 is 18446744073709551615.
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
  // The return value is the length the whole text would have, 6, even though a size of 4 leaves
  // room for three characters and the terminator.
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
    // Odd rounds print with 17 significant digits, enough to identify any double. Even rounds use
    // 1 to 40 random digits with exponents from -350 to 349, so overflow, underflow and mantissas
    // longer than a double can hold all occur.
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
    // Comparing bytes rather than values also tells -0 from 0. The end pointers are compared as
    // offsets, to check that both parsers stopped at the same character.
    ASSERT_EQ(memcmp(&a, &b, sizeof a), 0) << text << ": " << std::hexfloat << a << " " << b;
    ASSERT_EQ(end_ours - text, end_host - text) << text;
  }
  // The two 2.47e-324 strings lie just above and just below half the smallest subnormal, so one
  // rounds up to it and the other to zero. The long hexadecimal value is halfway between the
  // largest double and 2^1024 and becomes infinity. In "  12.5e" the exponent has no digits, so
  // parsing ends before the e.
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
  // Base 0 takes the base from the prefix: 0x1F is 31 and 0777 is 511. "0x" alone converts only
  // its 0 and stops at the x. 9223372036854775808 is one too large for strtol, which returns the
  // limit, but in range for strtoul; 18446744073709551616 is too large for both.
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
  // Six, because %n stores the count of characters read, 27 here, without counting as a
  // conversion. %[abc] stops before the x, which the literal x in the format then takes. The blank
  // before %c is needed, as %c does not skip white space itself.
  EXPECT_EQ(zr_sscanf("  42 -7 3.25e1 hello abcx Z", "%d %ld %lf %s %[abc]x %c%n", &i, &l, &d, word,
                      set, &c, &n), 6);
  EXPECT_EQ(i, 42);
  EXPECT_EQ(l, -7);
  EXPECT_EQ(d, 32.5);
  EXPECT_STREQ(word, "hello");
  EXPECT_STREQ(set, "abc");
  EXPECT_EQ(c, 'Z');
  EXPECT_EQ(n, 27);
  // Input that ends before the first conversion gives -1, while input that is present but does not
  // match gives 0.
  EXPECT_EQ(zr_sscanf("", "%d", &i), -1);
  EXPECT_EQ(zr_sscanf("x", "%d", &i), 0);
  EXPECT_EQ(zr_sscanf("0x1f 017", "%i %i", &i, &n), 2);
  EXPECT_EQ(i, 31);
  EXPECT_EQ(n, 15);
}

// Compares instead of subtracting: the difference of two longs can overflow or lose its sign when
// narrowed to int.
int compare_longs(const void *a, const void *b)
{
  long x = *(const long *) a, y = *(const long *) b;
  return x < y ? -1 : x > y;
}

TEST(RuntimeStdlib, QsortAndMalloc)
{
  std::mt19937_64 rng(5);
  // Values below 50 make the longer arrays full of duplicates. Equal longs cannot be told apart,
  // so the order in which a sort leaves them does not affect the comparison with std::sort.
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
  // All 2000 blocks stay allocated together, and each is written over its full size. A size of 0
  // can occur and must still give a pointer that is not null.
  for (int i = 0; i < 2000; i++) {
    size_t size = (size_t) (rng() % 5000);
    char *p = (char *) zr_malloc(size);
    ASSERT_NE(p, nullptr);
    memset(p, i & 0xff, size);
    blocks.push_back(p);
  }
  // Growing from 10 to 100000 bytes while the other blocks are still held must carry the old
  // contents along.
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
  // A NaN has to be handled first: each comparison with it is false, so the error test below would
  // fail even when both results are NaN.
  if (std::isnan(b)) {
    EXPECT_TRUE(std::isnan(a)) << what << "(" << x << ")";
    return;
  }
  double error = std::fabs(a - b);
  EXPECT_TRUE(error <= 1e-13 * std::fabs(b) || error <= 1e-16)
      << what << "(" << x << "): " << a << " vs " << b;
}

// Every class and conversion over EOF and all unsigned char values, as the
// host's C locale has them.
TEST(RuntimeCtype, ClassesAndConversionsAsTheCLocale)
{
  // The host's classes depend on its current locale, so it is fixed before any comparison.
  std::setlocale(LC_ALL, "C");
  struct {
    int (*runtime)(int), (*host)(int);
  } classes[] = {{zr_isalnum, isalnum}, {zr_isalpha, isalpha},  {zr_iscntrl, iscntrl},
                 {zr_isdigit, isdigit}, {zr_isgraph, isgraph},  {zr_islower, islower},
                 {zr_isprint, isprint}, {zr_ispunct, ispunct},  {zr_isspace, isspace},
                 {zr_isupper, isupper}, {zr_isxdigit, isxdigit}};
  // The class functions promise only zero or nonzero, so truth values are compared; the
  // conversions further down must return the exact character.
  for (auto &k : classes)
    for (int c = -1; c < 256; c++)
      EXPECT_EQ(k.runtime(c) != 0, k.host(c) != 0) << c;
  for (int c = -1; c < 256; c++) {
    EXPECT_EQ(zr_tolower(c), tolower(c)) << c;
    EXPECT_EQ(zr_toupper(c), toupper(c)) << c;
  }
}

// memcpy over lengths 0 to 40 at every alignment leaves the bytes around
// the copy alone; strcmp's sign on random strings over a small alphabet
// with bytes above 127 and prefixes of one another.
TEST(RuntimeString, MemcpyAndStrcmpAsTheHost)
{
  std::mt19937_64 rng(11);
  unsigned char from[64], to[80], expected[80];
  for (auto &b : from)
    b = (unsigned char) rng();
  // The source offset n % 7 varies the alignment on that side as well. At most 47 of the 80 target
  // bytes are reached, and the 0x5a filling on both sides reveals a write outside the copy.
  for (size_t n = 0; n <= 40; n++)
    for (size_t at = 0; at < 8; at++) {
      memset(to, 0x5a, sizeof to);
      memset(expected, 0x5a, sizeof expected);
      memcpy(expected + at, from + n % 7, n);
      EXPECT_EQ(zr_memcpy(to + at, from + n % 7, n), to + at);
      EXPECT_EQ(memcmp(to, expected, sizeof to), 0) << n << " " << at;
    }
  // The two bytes above 127 check that strcmp compares as unsigned char: 0x80 must sort after 'a',
  // although it is negative as a signed char. Only the first four elements are drawn, so the
  // terminator is not among them.
  const char alphabet[] = "ab\x80\xff";
  for (int round = 0; round < 2000; round++) {
    char a[8] = {}, b[8] = {};
    // Lengths of 0 to 6 in zeroed arrays of 8 leave every string terminated.
    size_t la = rng() % 7, lb = rng() % 7;
    for (size_t i = 0; i < la; i++)
      a[i] = alphabet[rng() % 4];
    // In each third round b repeats a for as long as a lasts, which yields equal strings and
    // prefixes that independent draws would rarely give.
    for (size_t i = 0; i < lb; i++)
      b[i] = round % 3 == 0 && i < la ? a[i] : alphabet[rng() % 4];
    int r = zr_strcmp(a, b), h = strcmp(a, b);
    // strcmp defines only the sign of its result, so both are reduced to -1, 0 or 1 first.
    EXPECT_EQ((r > 0) - (r < 0), (h > 0) - (h < 0)) << a << " " << b;
  }
}

TEST(RuntimeMath, FunctionsAgreeWithTheHost)
{
  std::mt19937_64 rng(9);
  // The bound of 700 keeps exp finite, since e^700 is about 1e304 and a double ends near 1.8e308.
  // An infinite result would fail expect_close, as infinity minus infinity is NaN.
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
    // From here on the results must be equal, not just close: fmod, floor and frexp are exact
    // operations. For ldexp the exponents reach about 1120 either way, so overflow and subnormal
    // results come up too.
    EXPECT_EQ(zr_fmod(x, u), std::fmod(x, u));
    EXPECT_EQ(zr_floor(x), std::floor(x));
    int e1, e2;
    EXPECT_EQ(zr_frexp(x, &e1), std::frexp(x, &e2));
    EXPECT_EQ(e1, e2);
    EXPECT_EQ(zr_ldexp(u, (int) (x * 1.6)), std::ldexp(u, (int) (x * 1.6)));
  }
  for (int i = 0; i < 100000; i++) {   // correctly rounded, subnormals too
    // A 53-bit integer scaled by 2^-1100 to 2^1099 gives subnormals and zeros at one end and
    // infinities at the other. IEEE arithmetic defines the square root as the correctly rounded
    // one, so no tolerance is allowed.
    double p = std::ldexp((double) (rng() >> 11), (int) (rng() % 2200) - 1100);
    ASSERT_EQ(zr_sqrt(p), std::sqrt(p)) << std::hexfloat << p;
  }
  EXPECT_EQ(zr_pow(2.0, 10.0), 1024.0);
  EXPECT_TRUE(std::isnan(zr_sqrt(-1.0)));
}

// Printing and reading back: the common precisions of %g, and every
// double's shortest round trip, digit for digit and bit for bit.
TEST(RuntimePrintf, CommonPrecisionsAndRoundTrips)
{
  std::mt19937_64 rng(4242);
  const char *formats[] = { "%.14g", "%.15g", "%.17g", "%.16e", "%g", "%f", "%.3f", "%.20f" };
  for (int i = 0; i < 60000; i++) {
    double d = random_double(rng);
    const char *f = formats[i % 8];
    if (f[1] != '.' && f[2] == 'f' && std::fabs(d) > 1e30)
      continue;
    std::string a = ours(f, d);
    ASSERT_EQ(a, host(f, d)) << f << " of " << std::hexfloat << d;
    // Index 2 is "%.17g", whose 17 significant digits are enough to restore the same bits; the
    // shorter formats may lose some.
    if (i % 8 == 2) {
      double back = zr_strtod(a.c_str(), nullptr);
      ASSERT_EQ(memcmp(&back, &d, sizeof d), 0) << a;
    }
  }
}

// Exact halfway points between neighbouring doubles (and one bit beside
// them), written out in full: the ties go to even.
TEST(RuntimeStrtod, HalfwayCasesAndLongDigitStrings)
{
  std::mt19937_64 rng(31337);
  for (int i = 0; i < 4000; i++) {
    double d = random_double(rng);
    if (!std::isfinite(d) || d == 0)
      continue;
    // Working with positive values makes "toward infinity" mean "away from zero" for the neighbour
    // and for the step beside the midpoint.
    d = std::fabs(d);
    double next = std::nextafter(d, INFINITY);
    if (!std::isfinite(next))
      continue;
    // The x87 long double has 64 bits of significand against 53, so the point midway between two
    // neighbouring doubles, which needs one bit more than they have, is represented exactly.
    long double middle = ((long double) d + (long double) next) / 2;
    for (int side = -1; side <= 1; side++) {
      // Side 0 is the tie itself. Sides -1 and 1 are the nearest long doubles below and above it,
      // which must round down and up; they differ from the tie only far along the digit string, so
      // a parser that ignores late digits would get them wrong.
      long double x = side ? std::nextafter(middle, side < 0 ? 0.0L : (long double) INFINITY) : middle;
      static char text[6000];
      // 5000 significant digits are more than the exact expansion of these values takes, so the
      // text is exact; %g drops the trailing zeros.
      snprintf(text, sizeof text, "%.5000Lg", x);
      double a = zr_strtod(text, nullptr), b = strtod(text, nullptr);
      ASSERT_EQ(memcmp(&a, &b, sizeof a), 0) << text;
    }
  }
  for (int i = 0; i < 20000; i++) {     // 15 to 25 digits around the range's ends
    char text[96];
    int n = 15 + (int) (rng() % 11), k = 0;
    text[k++] = (char) ('1' + rng() % 9);
    for (int j = 1; j < n; j++)
      text[k++] = (char) ('0' + rng() % 10);
    // Exponents fall in 280 to 339 or -345 to -286. Together with 15 to 25 digits they cover
    // values on both sides of overflow and underflow, where the result and ERANGE must both agree
    // with the host.
    int e = (int) (rng() % 60) + (rng() % 2 ? 280 : -345);
    snprintf(text + k, sizeof text - k, "e%d", e);
    zr_errno = 0;
    errno = 0;
    double a = zr_strtod(text, nullptr), b = strtod(text, nullptr);
    ASSERT_EQ(memcmp(&a, &b, sizeof a), 0) << text;
    ASSERT_EQ(zr_errno, errno) << text;
  }
}

TEST(RuntimeStrtod, ErrorsAndEnds)
{
  // 2e-324 is below half the smallest subnormal and becomes zero, whereas 4.9e-324 rounds to that
  // subnormal. 1.7976931348623159e308 lies just past the point where rounding gives infinity.
  // "1e+" is read as 1, "0x" as 0, and "-.e1" has no digits, so its end pointer stays at the
  // start.
  const char *cases[] = { "1e400", "-1e400", "1e-400", "4.9e-324", "2e-324", "abc", "", "  +",
                          "0x", "1e+", "-.e1", "1.7976931348623159e308" };
  for (const char *t : cases) {
    char *e1, *e2;
    zr_errno = 0;
    errno = 0;
    double a = zr_strtod(t, &e1), b = strtod(t, &e2);
    EXPECT_EQ(memcmp(&a, &b, sizeof a), 0) << t;
    EXPECT_EQ(e1 - t, e2 - t) << t;
    EXPECT_EQ(zr_errno, errno) << t;
  }
}

int caught_signal;
// Records the number so that the test can tell a delivered signal from an ignored one.
void note_signal(int sig) { caught_signal = sig; }

TEST(RuntimeSignal, HandlersIgnoringDefaultsAndErrors)
{
  // signal returns the handler that was installed before, so each expected value in this sequence
  // is what the previous call set. Reordering the calls changes the expectations.
  EXPECT_EQ(zr_signal(SIGUSR1, note_signal), (zr_handler) SIG_DFL);
  EXPECT_EQ(zr_raise(SIGUSR1), 0);
  EXPECT_EQ(caught_signal, SIGUSR1);
  EXPECT_EQ(zr_raise(SIGUSR1), 0);            // the handler stays installed
  EXPECT_EQ(zr_signal(SIGUSR1, (zr_handler) SIG_IGN), note_signal);
  caught_signal = 0;
  EXPECT_EQ(zr_raise(SIGUSR1), 0);
  EXPECT_EQ(caught_signal, 0);
  // Puts the default back, so that the ignored state does not outlast the test.
  EXPECT_EQ(zr_signal(SIGUSR1, (zr_handler) SIG_DFL), (zr_handler) SIG_IGN);
  // 0, -1, 65 and 1000 lie outside Linux's signal numbers 1 to 64, and SIGKILL and SIGSTOP exist
  // but cannot be caught. Both libraries must refuse them with the same errno.
  for (int sig : { 0, -1, SIGKILL, SIGSTOP, 65, 1000 }) {
    zr_errno = 0;
    errno = 0;
    zr_handler a = zr_signal(sig, note_signal);
    void (*b)(int) = signal(sig, note_signal);
    EXPECT_EQ(a, (zr_handler) SIG_ERR) << sig;
    EXPECT_EQ(b, SIG_ERR) << sig;
    EXPECT_EQ(zr_errno, errno) << sig;
    zr_errno = 0;
    errno = 0;
    // Raising these two would really kill or stop the test process.
    if (sig != SIGKILL && sig != SIGSTOP) {
      EXPECT_EQ(zr_raise(sig), raise(sig)) << sig;
      EXPECT_EQ(zr_errno, errno) << sig;
    }
  }
}

TEST(RuntimeLocale, OnlyTheCLocale)
{
  const char *names[] = { nullptr, "C", "POSIX", "fr_FR", "C.UTF-8x" };
  for (int category : { LC_ALL, LC_CTYPE, LC_NUMERIC, LC_TIME, LC_COLLATE, LC_MONETARY })
    for (const char *name : names) {
      const char *a = zr_setlocale(category, name);
      const char *b = setlocale(category, name);
      EXPECT_EQ(a == nullptr, b == nullptr) << category << " " << (name ? name : "null");
      if (a && b)
        EXPECT_STREQ(a, b);
      // Resets the host after every name, so that one it accepts cannot influence the next
      // comparison or the localeconv checks below.
      setlocale(LC_ALL, "C");
    }
  EXPECT_STREQ(zr_setlocale(LC_ALL, ""), "C");
  EXPECT_EQ(zr_setlocale(99, "C"), nullptr);
  zr_lconv *a = zr_localeconv();
  lconv *b = localeconv();
  EXPECT_STREQ(a->decimal_point, b->decimal_point);
  EXPECT_STREQ(a->thousands_sep, b->thousands_sep);
  EXPECT_STREQ(a->grouping, b->grouping);
  EXPECT_STREQ(a->int_curr_symbol, b->int_curr_symbol);
  EXPECT_STREQ(a->currency_symbol, b->currency_symbol);
  EXPECT_STREQ(a->mon_decimal_point, b->mon_decimal_point);
  EXPECT_STREQ(a->mon_thousands_sep, b->mon_thousands_sep);
  EXPECT_STREQ(a->mon_grouping, b->mon_grouping);
  EXPECT_STREQ(a->positive_sign, b->positive_sign);
  EXPECT_STREQ(a->negative_sign, b->negative_sign);
  // The members are gathered into arrays in the same order on both sides, so one comparison covers
  // them without depending on how either struct is laid out.
  const char ours_chars[] = { a->int_frac_digits, a->frac_digits, a->p_cs_precedes,
                              a->p_sep_by_space, a->n_cs_precedes, a->n_sep_by_space,
                              a->p_sign_posn, a->n_sign_posn };
  const char host_chars[] = { b->int_frac_digits, b->frac_digits, b->p_cs_precedes,
                              b->p_sep_by_space, b->n_cs_precedes, b->n_sep_by_space,
                              b->p_sign_posn, b->n_sign_posn };
  EXPECT_EQ(memcmp(ours_chars, host_chars, sizeof ours_chars), 0);
}

TEST(RuntimeMultibyte, TheCLocaleIsAscii)
{
  const char *inputs[] = { "a", "", "\x7f", "\x80", "\xff" };
  for (const char *in : inputs)
    for (size_t n : { 0, 1, 4 }) {
      if (n == 0 && !*in)
        continue;                 // the host reads a byte of the zero it may not examine
      // Both start at the same arbitrary 77: if a conversion fails without storing, the two still
      // agree, and a store made by only one of them shows.
      wchar_t wa = 77, wb = 77;
      zr_errno = 0;
      errno = 0;
      EXPECT_EQ(zr_mbtowc(&wa, in, n), mbtowc(&wb, in, n)) << (int) in[0] << " " << n;
      EXPECT_EQ(wa, wb);
      EXPECT_EQ(zr_errno, errno) << (int) in[0] << " " << n;
      EXPECT_EQ(zr_mblen(in, n), mblen(in, n));
    }
  // A null string asks whether the encoding has shift states; it converts nothing and does not
  // look at the length.
  EXPECT_EQ(zr_mbtowc(nullptr, nullptr, 1), mbtowc(nullptr, nullptr, 1));
  EXPECT_EQ(zr_mblen(nullptr, 1), 0);
  // The values lie on both sides of the ASCII limit 127. The x filling shows whether a refused
  // character still wrote something, and 0 is a character like the others, stored as one zero
  // byte.
  for (int w : { 0, 65, 127, 128, 255, 0x100, -1 }) {
    char a[8] = "xxxx", b[8] = "xxxx";
    zr_errno = 0;
    errno = 0;
    EXPECT_EQ(zr_wctomb(a, w), wctomb(b, w)) << w;
    EXPECT_EQ(zr_errno, errno) << w;
    EXPECT_EQ(memcmp(a, b, 4), 0) << w;
  }
  EXPECT_EQ(zr_wctomb(nullptr, 'a'), 0);
  wchar_t wa[8], wb[8];
  for (const char *in : { "hello", "", "ab\x80" }) {
    for (size_t n : { 0, 3, 8 }) {
      // The filling makes elements beyond the result comparable as well. For "hello" with n 3,
      // three characters are stored and no terminator, so the fourth element must still be 9.
      wmemset(wa, 9, 8);
      wmemset(wb, 9, 8);
      zr_errno = 0;
      errno = 0;
      EXPECT_EQ(zr_mbstowcs(wa, in, n), mbstowcs(wb, in, n)) << in << " " << n;
      EXPECT_EQ(zr_errno, errno) << in;
      EXPECT_EQ(wmemcmp(wa, wb, 8), 0) << in << " " << n;
      char ca[8] = "zzzzzzz", cb[8] = "zzzzzzz";
      zr_errno = 0;
      errno = 0;
      // Both conversions read wb, so they get the same input whatever the previous step gave. wb
      // may have no terminator, but n is at most its 8 elements, so neither reads past its end.
      EXPECT_EQ(zr_wcstombs(ca, wb, n), wcstombs(cb, wb, n)) << in << " " << n;
      EXPECT_EQ(memcmp(ca, cb, 8), 0) << in << " " << n;
    }
    EXPECT_EQ(zr_mbstowcs(nullptr, in, 0), mbstowcs(nullptr, in, 0)) << in;
  }
  // 0x263a has no representation in the C locale. Even with a null target, where the call only
  // counts bytes, this must be reported as an error.
  const wchar_t wide[] = { 'o', 'k', 0x263a, 0 };
  zr_errno = 0;
  EXPECT_EQ(zr_wcstombs(nullptr, wide, 0), (size_t) -1);
  EXPECT_EQ(zr_errno, EILSEQ);
}

TEST(RuntimeStrerror, MessagesOfTheHost)
{
  // 75 and 84 are EOVERFLOW and EILSEQ on Linux. 4000 and -5 belong to no error and check the text
  // for unknown numbers, which includes the number itself.
  for (int e : { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22,
                 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 75, 84,
                 4000, -5 })
    EXPECT_STREQ(zr_strerror(e), strerror(e)) << e;
}

// A scratch folder for the file tests, removed with what is in it.
struct scratch {
  char folder[64];
  scratch()
  {
    // mkdtemp replaces the X characters in place, so the name has to be in a writable array.
    strcpy(folder, "/tmp/zr-libc-XXXXXX");
    EXPECT_NE(mkdtemp(folder), nullptr);
  }
  ~scratch() { std::system((std::string("rm -rf ") + folder).c_str()); }
  std::string path(const char *name) const { return std::string(folder) + "/" + name; }
};

TEST(RuntimePosix, DescriptorsAndTheirErrors)
{
  scratch s;
  std::string file = s.path("f");
  zr_errno = 0;
  EXPECT_EQ(zr_open(s.path("missing").c_str(), O_RDONLY), -1);
  EXPECT_EQ(zr_errno, ENOENT);
  // The check of 0640 below holds only while the process's umask clears none of these bits, as
  // with 022 or 027.
  int fd = zr_open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0640);
  ASSERT_GE(fd, 0);
  zr_errno = 0;
  EXPECT_EQ(zr_open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0640), -1);
  EXPECT_EQ(zr_errno, EEXIST);
  EXPECT_EQ(zr_write(fd, "hello, world", 12), 12);
  EXPECT_EQ(zr_lseek(fd, 0, SEEK_CUR), 12);
  zr_errno = 0;
  EXPECT_EQ(zr_read(fd, nullptr, 0) == 0 ? -1 : zr_read(fd, (void *) "x", 1), -1);
  EXPECT_EQ(zr_errno, EBADF);                    // opened for writing only
  zr_errno = 0;
  EXPECT_EQ(zr_isatty(fd), 0);
  EXPECT_EQ(zr_errno, ENOTTY);
  EXPECT_EQ(zr_close(fd), 0);
  zr_errno = 0;
  // Nothing is opened between the two calls, so the number is still unused and the second close
  // must report EBADF.
  EXPECT_EQ(zr_close(fd), -1);
  EXPECT_EQ(zr_errno, EBADF);
  struct stat h;
  zr_stat_record z;
  ASSERT_EQ(stat(file.c_str(), &h), 0);
  // The same file is described by the host's stat and by the runtime's, and the fields are
  // compared one by one because the two structs differ in layout.
  ASSERT_EQ(zr_stat(file.c_str(), &z), 0);
  EXPECT_EQ(z.st_dev, h.st_dev);
  EXPECT_EQ(z.st_ino, h.st_ino);
  EXPECT_EQ(z.st_mode, h.st_mode);
  EXPECT_EQ(z.st_mode & 0777, 0640u);
  EXPECT_EQ(z.st_nlink, h.st_nlink);
  EXPECT_EQ(z.st_uid, h.st_uid);
  EXPECT_EQ(z.st_gid, h.st_gid);
  EXPECT_EQ(z.st_size, 12);
  EXPECT_EQ(z.st_blksize, h.st_blksize);
  EXPECT_EQ(z.st_blocks, h.st_blocks);
  EXPECT_EQ(z.mtime, h.st_mtime);
  EXPECT_EQ(z.ctime, h.st_ctime);
  fd = zr_open(file.c_str(), O_RDONLY);
  char buffer[32] = {};
  EXPECT_EQ(zr_read(fd, buffer, sizeof buffer), 12);
  EXPECT_STREQ(buffer, "hello, world");
  EXPECT_EQ(zr_read(fd, buffer, sizeof buffer), 0);        // end of file
  // Offset 7 skips "hello, ", so the five bytes read next are "world".
  EXPECT_EQ(zr_lseek(fd, 7, SEEK_SET), 7);
  EXPECT_EQ(zr_read(fd, buffer, 5), 5);
  EXPECT_EQ(memcmp(buffer, "world", 5), 0);
  zr_errno = 0;
  EXPECT_EQ(zr_lseek(fd, -100, SEEK_SET), -1);
  EXPECT_EQ(zr_errno, EINVAL);
  EXPECT_EQ(zr_fchmod(fd, 0604), 0);
  EXPECT_EQ(zr_fstat(fd, &z), 0);
  EXPECT_EQ(z.st_mode, (unsigned long) (S_IFREG | 0604));
  // An id of -1 means "leave as it is", which the owner of a file may request without privileges.
  EXPECT_EQ(zr_fchown(fd, (unsigned long) -1, (unsigned long) -1), 0);
  zr_errno = 0;
  // Giving the file to user 0 is refused for an ordinary user. Root would be allowed to do it, so
  // in that case the call asks for no change and is expected to succeed.
  EXPECT_EQ(zr_fchown(fd, getuid() == 0 ? (unsigned long) -1 : 0, (unsigned long) -1),
            getuid() == 0 ? 0 : -1);
  EXPECT_EQ(zr_close(fd), 0);
  zr_errno = 0;
  EXPECT_EQ(zr_fchmod(fd, 0600), -1);
  EXPECT_EQ(zr_errno, EBADF);
  int pipe_ends[2];
  ASSERT_EQ(pipe(pipe_ends), 0);
  zr_errno = 0;
  EXPECT_EQ(zr_lseek(pipe_ends[0], 0, SEEK_SET), -1);
  EXPECT_EQ(zr_errno, ESPIPE);
  close(pipe_ends[0]);
  close(pipe_ends[1]);
  zr_errno = 0;
  EXPECT_EQ(zr_read(-1, buffer, 1), -1);
  EXPECT_EQ(zr_errno, EBADF);
  // This opens only when the process has a controlling terminal; without one, as in many automated
  // runs, the check is skipped.
  int tty = open("/dev/tty", O_RDONLY);
  if (tty >= 0) {
    EXPECT_EQ(zr_isatty(tty), isatty(tty));
    close(tty);
  }
  EXPECT_EQ(zr_unlink(file.c_str()), 0);
  zr_errno = 0;
  EXPECT_EQ(zr_unlink(file.c_str()), -1);
  EXPECT_EQ(zr_errno, ENOENT);
}

TEST(RuntimePosix, StatusLinksAndTimes)
{
  scratch s;
  std::string file = s.path("f"), link = s.path("l");
  close(open(file.c_str(), O_WRONLY | O_CREAT, 0600));
  ASSERT_EQ(symlink(file.c_str(), link.c_str()), 0);
  zr_stat_record z;
  struct stat h;
  // lstat describes the link itself, whose size is the length of the path stored in it, while the
  // stat below follows the link to the regular file.
  ASSERT_EQ(zr_lstat(link.c_str(), &z), 0);
  ASSERT_EQ(lstat(link.c_str(), &h), 0);
  EXPECT_EQ(z.st_mode, h.st_mode);
  EXPECT_TRUE(S_ISLNK(z.st_mode));
  EXPECT_EQ(z.st_size, (long) file.size());
  ASSERT_EQ(zr_stat(link.c_str(), &z), 0);
  EXPECT_TRUE(S_ISREG(z.st_mode));
  ASSERT_EQ(zr_stat(s.folder, &z), 0);
  EXPECT_TRUE(S_ISDIR(z.st_mode));
  zr_errno = 0;
  // A path that goes on beneath a regular file fails with ENOTDIR, not with the ENOENT of a
  // missing name.
  EXPECT_EQ(zr_stat((file + "/x").c_str(), &z), -1);
  EXPECT_EQ(zr_errno, ENOTDIR);
  zr_errno = 0;
  EXPECT_EQ(zr_lstat(s.path("missing").c_str(), &z), -1);
  EXPECT_EQ(zr_errno, ENOENT);
  // The access time comes first and the modification time second; two different values reveal a
  // swap.
  struct utimbuf t = { 1000000000, 1234567890 };
  EXPECT_EQ(zr_utime(file.c_str(), &t), 0);
  ASSERT_EQ(zr_stat(file.c_str(), &z), 0);
  EXPECT_EQ(z.atime, 1000000000);
  EXPECT_EQ(z.mtime, 1234567890);
  // A null record means the current time. Five seconds of tolerance cover the delay between the
  // two clock readings.
  EXPECT_EQ(zr_utime(file.c_str(), nullptr), 0);
  ASSERT_EQ(zr_stat(file.c_str(), &z), 0);
  EXPECT_LE(std::labs(z.mtime - (long) time(nullptr)), 5);
  zr_errno = 0;
  EXPECT_EQ(zr_utime(s.path("missing").c_str(), &t), -1);
  EXPECT_EQ(zr_errno, ENOENT);
  struct tms a, b;
  // The runtime is asked first, so its user time cannot exceed the host's. Ten clock ticks of
  // slack allow for the time that passes between the calls.
  long ra = zr_times(&a), rb = times(&b);
  EXPECT_LE(std::labs(ra - rb), 10);
  EXPECT_LE(a.tms_utime, b.tms_utime);
  EXPECT_GE(a.tms_utime + 10, b.tms_utime);
  struct timeval va, vb;
  // Starts at 77 so that the zero expected below proves that the call filled the record in.
  struct timezone zone = { 77, 77 };
  EXPECT_EQ(zr_gettimeofday(&va, &zone), 0);
  gettimeofday(&vb, nullptr);
  EXPECT_LE(std::labs((vb.tv_sec - va.tv_sec) * 1000000 + vb.tv_usec - va.tv_usec), 1000000);
  EXPECT_GE(va.tv_usec, 0);
  EXPECT_LT(va.tv_usec, 1000000);
  EXPECT_EQ(zone.tz_minuteswest, 0);
  EXPECT_EQ(zr_gettimeofday(nullptr, nullptr), 0);
}

TEST(RuntimeStdio, StreamsOnDescriptorsAndTemporaryFiles)
{
  scratch s;
  std::string file = s.path("f");
  int fd = open(file.c_str(), O_RDWR | O_CREAT, 0600);
  ASSERT_GE(fd, 0);
  zr_FILE *f = zr_fdopen(fd, "w+");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(zr_fileno(f), fd);
  for (int i = 0; i < 2000; i++)      // through the buffer's end several times
    zr_fprintf(f, "%d %.3f|", i, i / 7.0);
  EXPECT_EQ(zr_fflush(f), 0);
  std::string expected;
  for (int i = 0; i < 2000; i++) {
    char piece[64];
    snprintf(piece, sizeof piece, "%d %.3f|", i, i / 7.0);
    expected += piece;
  }
  // An update stream must be repositioned or flushed between writing and reading; rewind also
  // brings the position back to the start.
  zr_rewind(f);
  std::string back;
  // c is an int so that EOF stays distinct from the byte 0xff.
  for (int c; (c = zr_fgetc(f)) != EOF;)
    back += (char) c;
  EXPECT_EQ(back, expected);
  EXPECT_TRUE(zr_feof(f));
  EXPECT_FALSE(zr_ferror(f));
  EXPECT_EQ(zr_fclose(f), 0);
  zr_errno = 0;
  // fclose has closed the descriptor too, and nothing was opened since, so the number must be
  // rejected.
  EXPECT_EQ(zr_fdopen(fd, "r"), nullptr);      // closed with the stream
  EXPECT_EQ(zr_errno, EBADF);
  fd = open(file.c_str(), O_WRONLY);          // "a" appends whatever the position
  // The descriptor was opened without O_APPEND and stands at offset 0. fdopen has to add the flag,
  // otherwise the "!" would overwrite the first byte and the file would not grow by one.
  f = zr_fdopen(fd, "a");
  ASSERT_NE(f, nullptr);
  EXPECT_NE(fcntl(fd, F_GETFL) & O_APPEND, 0);
  zr_fputs("!", f);
  EXPECT_EQ(zr_fclose(f), 0);
  struct stat after;
  stat(file.c_str(), &after);
  EXPECT_EQ(after.st_size, (long) expected.size() + 1);
  zr_errno = 0;
  EXPECT_EQ(zr_fdopen(0, "q"), nullptr);
  EXPECT_EQ(zr_errno, EINVAL);
  zr_errno = 0;
  EXPECT_EQ(zr_fopen(s.path("missing").c_str(), "r"), nullptr);
  EXPECT_EQ(zr_errno, ENOENT);
  zr_errno = 0;
  EXPECT_EQ(zr_fopen(s.folder, "w"), nullptr);
  EXPECT_EQ(zr_errno, EISDIR);

  // Unbuffered and line-buffered writes, fwrite of blocks, reading back.
  f = zr_fopen(file.c_str(), "w");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(zr_setvbuf(f, nullptr, 1 /* _IOLBF */, 0), 0);
  zr_fputs("line one\npart", f);
  struct stat h;
  // Read before any flush or close: the newline alone must have pushed out the 9 bytes of "line
  // one\n". The "part" after it may still be in the buffer, hence "at least".
  stat(file.c_str(), &h);
  EXPECT_GE(h.st_size, 9);
  static char block[100000];
  for (size_t i = 0; i < sizeof block; i++)
    block[i] = (char) ('a' + i % 26);
  // fwrite counts items, not bytes: 10000 items of 10 bytes give 10000. Items of size 0 give 0 and
  // write nothing.
  EXPECT_EQ(zr_fwrite(block, 10, sizeof block / 10, f), sizeof block / 10);
  EXPECT_EQ(zr_fwrite(block, 0, 5, f), 0u);
  EXPECT_EQ(zr_fclose(f), 0);
  f = zr_fopen(file.c_str(), "r");
  char line[32];
  EXPECT_STREQ(zr_fgets(line, sizeof line, f), "line one\n");
  EXPECT_EQ(zr_fread(line, 1, 4, f), 4u);
  EXPECT_EQ(memcmp(line, "part", 4), 0);
  static char again[100010];
  // Asks for 10 bytes more than remain. The short count is the number of bytes present, and
  // running into the end sets the end-of-file mark checked next.
  EXPECT_EQ(zr_fread(again, 1, sizeof again, f), sizeof block);
  EXPECT_EQ(memcmp(again, block, sizeof block), 0);
  EXPECT_TRUE(zr_feof(f));
  EXPECT_EQ(zr_fgetc(f), EOF);
  // Pushing a character back clears the end-of-file mark, and the next read returns it. After that
  // nothing is left, so fgets returns null.
  EXPECT_EQ(zr_ungetc('z', f), 'z');
  EXPECT_FALSE(zr_feof(f));
  EXPECT_EQ(zr_fgetc(f), 'z');
  EXPECT_EQ(zr_fgets(line, sizeof line, f), nullptr);
  EXPECT_EQ(zr_fclose(f), 0);

  // Temporary names exist nowhere; a temporary file is gone when closed.
  char name[64];
  ASSERT_NE(zr_tmpnam(name), nullptr);
  EXPECT_NE(access(name, F_OK), 0);
  char *second = zr_tmpnam(nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_STRNE(name, second);
  f = zr_tmpfile();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(zr_fputs("scratch", f), 0);
  // Seeking also has to deal with the buffered "scratch". Offset 2 holds the r, and reading it
  // moves the position to 3.
  EXPECT_EQ(zr_fseek(f, 2, SEEK_SET), 0);
  EXPECT_EQ(zr_fgetc(f), 'r');
  EXPECT_EQ(zr_ftell(f), 3);
  char fd_link[64], target[256] = {};
  // Linux appends "(deleted)" to this link when the open file has no name any more, so the
  // temporary file was unlinked before its close. readlink writes no terminator, which is why
  // target is zeroed and one byte is held back.
  snprintf(fd_link, sizeof fd_link, "/proc/self/fd/%d", zr_fileno(f));
  EXPECT_GT(readlink(fd_link, target, sizeof target - 1), 0);
  EXPECT_NE(strstr(target, "(deleted)"), nullptr) << target;
  EXPECT_EQ(zr_fclose(f), 0);
}

TEST(RuntimeStdlib, SystemRunsTheShell)
{
  EXPECT_NE(zr_system(nullptr), 0);
  // The result is the raw wait status, not the exit code: "exit 3" gives 3 * 256 = 768. The shell
  // that kills itself further down gives a status naming signal 9.
  EXPECT_EQ(zr_system("exit 3"), system("exit 3"));
  EXPECT_EQ(zr_system("true"), 0);
  EXPECT_EQ(zr_system("kill -9 $$"), system("kill -9 $$"));
}

TEST(RuntimeTime, StrftimeAndMktimeAsTheHost)
{
  // mktime works in local time, so the zone is fixed to UTC to make the host's results independent
  // of the machine. tzset makes the host read the new value.
  setenv("TZ", "UTC", 1);
  tzset();
  // Includes the leap day 29 February 2000 (951782400), the start of 1969 before the epoch, and
  // the start of 2100, which is not a leap year.
  const time_t moments[] = { 0, 951782400, 1234567890, 1700000000, -86400 * 365, 4102444800 };
  const char *formats[] = { "%a %A %b %B %d %H %I %j %m %M %p %S %U %w %W %y %Y %Z %%",
                            "%c|%x|%X", "[%I%p]", "%Y-%m-%dT%H:%M:%S" };
  for (time_t t : moments)
    for (const char *f : formats) {
      struct tm tm = *gmtime(&t);
      char a[256], b[256];
      EXPECT_EQ(zr_strftime(a, sizeof a, f, &tm), strftime(b, sizeof b, f, &tm)) << f;
      EXPECT_STREQ(a, b) << t;
    }
  char small[4];
  time_t t0 = 1234567890;
  struct tm tm0 = *gmtime(&t0);
  // Four digits and a terminator need 5 bytes; with only 4 the result is 0, not a shortened text.
  EXPECT_EQ(zr_strftime(small, sizeof small, "%Y", &tm0), 0u);
  // Fields out of range carry; week and year days are filled in.
  struct { int year, month, day, hour, minute, second; } inputs[] = {
    { 124, 13, 1, 0, 0, 0 }, { 100, -1, 31, 25, 61, 70 }, { 70, 0, 0, 0, 0, -1 },
    { 99, 1, 29, 12, 0, 0 }, { 200, 11, 31, 23, 59, 59 }, { 50, 5, 15, -3, 0, 0 },
  };
  // Years count from 1900 and months from 0, so { 124, 13, 1 } is 1 February 2025. { 100, -1, 31,
  // 25, 61, 70 } starts from 31 December 1999 and carries to 02:02:10 on 1 January 2000. 29
  // February 1999 becomes 1 March. Both the returned time and the normalized fields must match.
  for (auto &in : inputs) {
    struct tm a = {}, b = {};
    a.tm_year = b.tm_year = in.year;
    a.tm_mon = b.tm_mon = in.month;
    a.tm_mday = b.tm_mday = in.day;
    a.tm_hour = b.tm_hour = in.hour;
    a.tm_min = b.tm_min = in.minute;
    a.tm_sec = b.tm_sec = in.second;
    EXPECT_EQ(zr_mktime(&a), mktime(&b)) << in.year << " " << in.month;
    EXPECT_EQ(a.tm_year, b.tm_year);
    EXPECT_EQ(a.tm_mon, b.tm_mon);
    EXPECT_EQ(a.tm_mday, b.tm_mday);
    EXPECT_EQ(a.tm_hour, b.tm_hour);
    EXPECT_EQ(a.tm_min, b.tm_min);
    EXPECT_EQ(a.tm_sec, b.tm_sec);
    EXPECT_EQ(a.tm_wday, b.tm_wday);
    EXPECT_EQ(a.tm_yday, b.tm_yday);
  }
}

// Domain and range errors: the value and errno of the host's library.
TEST(RuntimeMath, DomainAndRangeErrors)
{
  struct { const char *name; double (*ours)(double); double (*host)(double); double x; } one[] = {
    { "acos", zr_acos, acos, 2 }, { "asin", zr_asin, asin, -1.5 }, { "log", zr_log, log, -1 },
    { "log", zr_log, log, 0 }, { "log10", zr_log10, log10, -2 }, { "log10", zr_log10, log10, 0 },
    { "sqrt", zr_sqrt, sqrt, -4 }, { "exp", zr_exp, exp, 1000 }, { "exp", zr_exp, exp, -1000 },
    { "cosh", zr_cosh, cosh, 1000 }, { "sinh", zr_sinh, sinh, -1000 },
    { "tanh", zr_tanh, tanh, 1000 }, { "ceil", zr_ceil, ceil, -0.5 },
    { "fabs", zr_fabs, fabs, -0.0 }, { "acos", zr_acos, acos, 1 }, { "exp", zr_exp, exp, NAN },
  };
  for (auto &c : one) {
    zr_errno = 0;
    errno = 0;
    double a = c.ours(c.x), b = c.host(c.x);
    // Equal bits cover infinities and signed zeros, for which the difference is of no use. Two
    // NaNs count as equal whatever their sign and payload, and ordinary results may differ
    // slightly in the last digits.
    EXPECT_TRUE(memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b)) ||
                std::fabs(a - b) <= 1e-15 * std::fabs(b))
        << c.name << "(" << c.x << "): " << a << " vs " << b;
    EXPECT_EQ(zr_errno, errno) << c.name << "(" << c.x << ")";
  }
  // The pairs cover a negative base with a fractional power (NaN), overflow, underflow to zero, 0
  // to the power 0, which is 1, and an odd power of a negative base that overflows to minus
  // infinity.
  struct { double x, y; } pairs[] = { { -8, 1.0 / 3 }, { 10, 400 }, { 10, -400 }, { 0, 0 },
                                      { -2, 0.5 }, { -10, 401 }, { INFINITY, 2 }, { 2, 10 } };
  for (auto &p : pairs) {
    zr_errno = 0;
    errno = 0;
    double a = zr_pow(p.x, p.y), b = pow(p.x, p.y);
    EXPECT_TRUE(memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b)))
        << "pow(" << p.x << ", " << p.y << "): " << a << " vs " << b;
    EXPECT_EQ(zr_errno, errno) << "pow(" << p.x << ", " << p.y << ")";
  }
  for (double y : { -1.0, -2.0, -0.5 })       // zero to a negative power: C90's domain error
    for (double zero : { 0.0, -0.0 }) {
      zr_errno = 0;
      double a = zr_pow(zero, y), b = pow(zero, y);
      EXPECT_EQ(memcmp(&a, &b, sizeof a), 0) << zero << " " << y;
      // Compared with a constant instead of the host's errno, because glibc reports ERANGE for
      // this case. The value itself must still match the host bit for bit, including the sign of
      // the infinity.
      EXPECT_EQ(zr_errno, EDOM);
    }
  zr_errno = 0;
  errno = 0;
  double a = zr_ldexp(1, 5000), b = ldexp(1, 5000);
  EXPECT_EQ(a, b);
  EXPECT_EQ(zr_errno, errno);
  zr_errno = 0;
  errno = 0;
  a = zr_ldexp(1, -5000);
  b = ldexp(1, -5000);
  EXPECT_EQ(a, b);
  EXPECT_EQ(zr_errno, errno);
  // Exponents at the limits of int: adding them to the number's own exponent in int arithmetic
  // could overflow, so they have to be limited first.
  EXPECT_EQ(zr_ldexp(3, 2147483647), INFINITY);
  EXPECT_EQ(zr_ldexp(-3, -2147483647), -0.0);
  zr_errno = 0;
  errno = 0;
  a = zr_fmod(1, 0);
  b = fmod(1, 0);
  EXPECT_TRUE(std::isnan(a) && std::isnan(b));
  EXPECT_EQ(zr_errno, errno);
}

} // namespace
