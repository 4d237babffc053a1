/* The runtime's signals, locale, multibyte characters and error texts
   from compiled code: handlers run by raise and stay installed, ignored
   signals, bad numbers, abort's SIGABRT left by a jump out of the
   handler; the C locale and its conventions; ASCII multibyte
   conversions and their errors.
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O2 %s */
#include <signal.h>
#include <locale.h>
#include <stdlib.h>
#include <stdio.h>
#include <string.h>
#include <errno.h>
#include <setjmp.h>
#include <limits.h>

static volatile sig_atomic_t caught;
static jmp_buf out;

static void count(int sig)
{
  caught += sig;
}

static void leave(int sig)
{
  longjmp(out, sig);
}

int main(void)
{
  void (*previous)(int);
  struct lconv *c;
  wchar_t wide[8];
  char narrow[8];
  int r;

  previous = signal(SIGINT, count);
  printf("default %d\n", previous == SIG_DFL);
  r = raise(SIGINT);
  r += raise(SIGINT);
  printf("raised %d caught %d\n", r, (int) caught);
  previous = signal(SIGINT, SIG_IGN);
  printf("previous is count %d\n", previous == count);
  raise(SIGINT);
  printf("ignored, caught %d\n", (int) caught);
  errno = 0;
  r = signal(0, count) == SIG_ERR;
  printf("bad %d %d\n", r, errno == EINVAL);
  printf("kill %d\n", signal(SIGKILL, count) == SIG_ERR);
  signal(SIGABRT, leave);
  r = setjmp(out);
  if (r == 0) {
    abort();
    printf("abort returned\n");
  }
  printf("abort raised %d\n", r);

  printf("locale %s\n", setlocale(LC_ALL, 0));
  printf("locale %s\n", setlocale(LC_NUMERIC, "POSIX"));
  printf("locale %s\n", setlocale(LC_ALL, "C"));
  printf("unknown %d\n", setlocale(LC_ALL, "de_DE") == 0);
  c = localeconv();
  printf("[%s] [%s] [%s] %d %d\n", c->decimal_point, c->thousands_sep, c->currency_symbol,
         c->frac_digits == CHAR_MAX, c->n_sign_posn == CHAR_MAX);

  printf("mblen %d %d %d %d\n", mblen(0, 1), mblen("", 1), mblen("a", 3), mblen("\x80", 1));
  errno = 0;
  r = mbtowc(wide, "\xc3", 1);
  printf("mbtowc %d %d\n", r, errno == EILSEQ);
  r = mbtowc(wide, "z", 1);
  printf("mbtowc %d %ld\n", r, (long) wide[0]);
  r = wctomb(narrow, 'q');
  printf("wctomb %d %d %d\n", r, narrow[0] == 'q', wctomb(narrow, (wchar_t) -1));
  r = (int) mbstowcs(wide, "abc", 8);
  printf("mbstowcs %d %ld %ld\n", r, (long) wide[2], (long) wide[3]);
  printf("mbstowcs %ld\n", (long) mbstowcs(wide, "a\xff", 8));
  wide[0] = 'h';
  wide[1] = 'i';
  wide[2] = 0;
  printf("wcstombs %lu %s\n", (unsigned long) wcstombs(narrow, wide, 8), narrow);
  printf("%s|%s|%s\n", strerror(ENOENT), strerror(EISDIR), strerror(12345));
  return 0;
}
