/* runtime/lib/mbchar.c: multibyte characters of the C locale: each is one
   byte of ASCII; bytes above 127 are no character. */
#include <stdlib.h>
#include <errno.h>

int mbtowc(wchar_t *wc, const char *s, size_t n)
{
  unsigned char c;
  if (!s)
    return 0;
  if (n == 0)
    return -1;
  c = (unsigned char) *s;
  if (c > 127) {
    errno = EILSEQ;
    return -1;
  }
  if (wc)
    *wc = (wchar_t) c;
  return c != 0;
}

int mblen(const char *s, size_t n)
{
  return mbtowc(0, s, n);
}

int wctomb(char *s, wchar_t wc)
{
  if (!s)
    return 0;
  if ((unsigned long) wc > 127) {
    errno = EILSEQ;
    return -1;
  }
  *s = (char) wc;
  return 1;
}

/* Without WCS only the count is returned. */
size_t mbstowcs(wchar_t *wcs, const char *s, size_t n)
{
  size_t i;
  for (i = 0; !wcs || i < n; i++) {
    unsigned char c = (unsigned char) s[i];
    if (c > 127) {
      errno = EILSEQ;
      return (size_t) -1;
    }
    if (wcs)
      wcs[i] = (wchar_t) c;
    if (!c)
      return i;
  }
  return i;
}

size_t wcstombs(char *s, const wchar_t *wcs, size_t n)
{
  size_t i;
  for (i = 0; !s || i < n; i++) {
    if ((unsigned long) wcs[i] > 127) {
      errno = EILSEQ;
      return (size_t) -1;
    }
    if (s)
      s[i] = (char) wcs[i];
    if (!wcs[i])
      return i;
  }
  return i;
}
