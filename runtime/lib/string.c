/* runtime/lib/string.c: strings and memory. */
#include <string.h>
#include <errno.h>

void *memcpy(void *to, const void *from, size_t n)
{
  unsigned char *t = to;
  const unsigned char *f = from;
  while (n--)
    *t++ = *f++;
  return to;
}

void *memmove(void *to, const void *from, size_t n)
{
  unsigned char *t = to;
  const unsigned char *f = from;
  if (t < f || t >= f + n)
    return memcpy(to, from, n);
  t += n;
  f += n;
  while (n--)
    *--t = *--f;
  return to;
}

void *memset(void *s, int c, size_t n)
{
  unsigned char *p = s;
  while (n--)
    *p++ = (unsigned char) c;
  return s;
}

int memcmp(const void *a, const void *b, size_t n)
{
  const unsigned char *p = a, *q = b;
  for (; n; n--, p++, q++)
    if (*p != *q)
      return *p < *q ? -1 : 1;
  return 0;
}

void *memchr(const void *s, int c, size_t n)
{
  const unsigned char *p = s;
  for (; n; n--, p++)
    if (*p == (unsigned char) c)
      return (void *) p;
  return 0;
}

size_t strlen(const char *s)
{
  const char *p = s;
  while (*p)
    p++;
  return (size_t) (p - s);
}

char *strcpy(char *to, const char *from)
{
  char *t = to;
  while ((*t++ = *from++) != 0)
    ;
  return to;
}

char *strncpy(char *to, const char *from, size_t n)
{
  char *t = to;
  for (; n && *from; n--)
    *t++ = *from++;
  for (; n; n--)
    *t++ = 0;
  return to;
}

char *strcat(char *to, const char *from)
{
  strcpy(to + strlen(to), from);
  return to;
}

char *strncat(char *to, const char *from, size_t n)
{
  char *t = to + strlen(to);
  for (; n && *from; n--)
    *t++ = *from++;
  *t = 0;
  return to;
}

int strcmp(const char *a, const char *b)
{
  const unsigned char *p = (const unsigned char *) a, *q = (const unsigned char *) b;
  while (*p && *p == *q)
    p++, q++;
  return *p < *q ? -1 : *p > *q;
}

int strncmp(const char *a, const char *b, size_t n)
{
  const unsigned char *p = (const unsigned char *) a, *q = (const unsigned char *) b;
  for (; n; n--, p++, q++) {
    if (*p != *q)
      return *p < *q ? -1 : 1;
    if (!*p)
      break;
  }
  return 0;
}

int strcoll(const char *a, const char *b)
{
  return strcmp(a, b);
}

size_t strxfrm(char *to, const char *from, size_t n)
{
  size_t length = strlen(from);
  if (n) {
    size_t k = length < n - 1 ? length : n - 1;
    memcpy(to, from, k);
    to[k] = 0;
  }
  return length;
}

char *strchr(const char *s, int c)
{
  for (;; s++) {
    if (*s == (char) c)
      return (char *) s;
    if (!*s)
      return 0;
  }
}

char *strrchr(const char *s, int c)
{
  const char *last = 0;
  for (;; s++) {
    if (*s == (char) c)
      last = s;
    if (!*s)
      return (char *) last;
  }
}

size_t strspn(const char *s, const char *accept)
{
  size_t n = 0;
  while (s[n] && strchr(accept, s[n]))
    n++;
  return n;
}

size_t strcspn(const char *s, const char *reject)
{
  size_t n = 0;
  while (s[n] && !strchr(reject, s[n]))
    n++;
  return n;
}

char *strpbrk(const char *s, const char *accept)
{
  s += strcspn(s, accept);
  return *s ? (char *) s : 0;
}

char *strstr(const char *s, const char *sub)
{
  size_t n = strlen(sub);
  for (; *s; s++)
    if (!strncmp(s, sub, n))
      return (char *) s;
  return n ? 0 : (char *) s;
}

char *strtok(char *s, const char *delimiters)
{
  static char *rest;
  char *token;
  if (!s)
    s = rest;
  if (!s)
    return 0;
  s += strspn(s, delimiters);
  if (!*s) {
    rest = 0;
    return 0;
  }
  token = s;
  s += strcspn(s, delimiters);
  if (*s)
    *s++ = 0;
  else
    s = 0;
  rest = s;
  return token;
}

char *strerror(int error)
{
  switch (error) {
  case 0: return "Success";
  case EPERM: return "Operation not permitted";
  case ENOENT: return "No such file or directory";
  case EINTR: return "Interrupted system call";
  case EIO: return "Input/output error";
  case EBADF: return "Bad file descriptor";
  case ENOMEM: return "Cannot allocate memory";
  case EACCES: return "Permission denied";
  case EEXIST: return "File exists";
  case EINVAL: return "Invalid argument";
  case EMFILE: return "Too many open files";
  case ENOSPC: return "No space left on device";
  case ESPIPE: return "Illegal seek";
  case EDOM: return "Numerical argument out of domain";
  case ERANGE: return "Numerical result out of range";
  default: return "Unknown error";
  }
}

/* The position, from 1, of the lowest set bit; 0 for 0.  The compiler
   calls it for __builtin_ffs. */
int ffs(int i)
{
  unsigned long bits = (unsigned long) i;
  int position = 1;
  if (!bits)
    return 0;
  while (!(bits & 1)) {
    bits >>= 1;
    position++;
  }
  return position;
}
