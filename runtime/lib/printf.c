/* runtime/lib/printf.c: the printf family on the format core. */
#include <stdio.h>
#include "runtime.h"

/* Prints formatted text to a stream or a string by describing the destination in a sink and
   letting __format do the work. A stream sink has a null string and no room; a string sink has a
   null stream and a size. The variadic functions only gather their arguments and pass them to the
   va_list forms. */
int vfprintf(FILE *f, const char *format, va_list ap)
{
  struct __sink s;
  s.stream = f;
  s.string = 0;
  s.room = 0;
  s.written = 0;
  __format(&s, format, ap);
  return f->error ? -1 : (int) s.written;
}

int vsnprintf(char *string, size_t n, const char *format, va_list ap)
{
  struct __sink s;
  s.stream = 0;
  s.string = string;
  s.room = n;
  s.written = 0;
  __format(&s, format, ap);
  /* With n of 0 there is not even a byte for the NUL. */
  if (n)
    *s.string = 0;
  return (int) s.written;
}

int vsprintf(char *string, const char *format, va_list ap)
{
  return vsnprintf(string, (size_t) -1 / 2, format, ap);
}

int vprintf(const char *format, va_list ap)
{
  return vfprintf(stdout, format, ap);
}

int printf(const char *format, ...)
{
  va_list ap;
  int n;
  va_start(ap, format);
  n = vfprintf(stdout, format, ap);
  va_end(ap);
  return n;
}

int fprintf(FILE *f, const char *format, ...)
{
  va_list ap;
  int n;
  va_start(ap, format);
  n = vfprintf(f, format, ap);
  va_end(ap);
  return n;
}

int sprintf(char *string, const char *format, ...)
{
  va_list ap;
  int n;
  va_start(ap, format);
  n = vsprintf(string, format, ap);
  va_end(ap);
  return n;
}

int snprintf(char *string, size_t size, const char *format, ...)
{
  va_list ap;
  int n;
  va_start(ap, format);
  n = vsnprintf(string, size, format, ap);
  va_end(ap);
  return n;
}
