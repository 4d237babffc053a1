/* runtime/lib/string.c: strings and memory. */
#include <string.h>
#include <errno.h>

/* Indexed from both bases, so that one counter steps and is compared. */
void *memcpy(void *to, const void *from, size_t n)
{
  unsigned char *t = to;
  const unsigned char *f = from;
  size_t i;
  for (i = 0; i < n; i++)
    t[i] = f[i];
  return to;
}

void *memmove(void *to, const void *from, size_t n)
{
  unsigned char *t = to;
  const unsigned char *f = from;
  /* Copying upwards is right when the target starts below the source or past its end. This relies
     on memcpy going from the first byte to the last. */
  if (t < f || t >= f + n)
    return memcpy(to, from, n);
  t += n;
  f += n;
  /* The target starts inside the source, so the copy runs from the end: moving "abcd" up by one
     must read the d before the c overwrites it. */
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
  /* Bytes compare as unsigned, so 0x80 ranks above 0x7f. */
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
  /* If FROM has N or more characters, the result gets no terminator; if it is shorter, the rest of
     the N bytes is filled with zeros. */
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
  /* At most N characters are copied and the terminator comes on top, so TO needs room for its old
     length plus N + 1 bytes. */
  for (; n && *from; n--)
    *t++ = *from++;
  *t = 0;
  return to;
}

int strcmp(const char *a, const char *b)
{
  const unsigned char *p = (const unsigned char *) a, *q = (const unsigned char *) b;
  size_t i = 0;
  /* Testing p[i] alone is enough to stop at the end of either string: if only q has ended, the two
     bytes differ. */
  while (p[i] && p[i] == q[i])
    i++;
  return p[i] < q[i] ? -1 : p[i] > q[i];
}

int strncmp(const char *a, const char *b, size_t n)
{
  const unsigned char *p = (const unsigned char *) a, *q = (const unsigned char *) b;
  for (; n; n--, p++, q++) {
    if (*p != *q)
      return *p < *q ? -1 : 1;
    /* Both strings ended together here, so what lies after the terminators must not be compared. */
    if (!*p)
      break;
  }
  return 0;
}

int strcoll(const char *a, const char *b)
{
  /* Collation is plain byte order, which is why strxfrm can copy its input unchanged. */
  return strcmp(a, b);
}

size_t strxfrm(char *to, const char *from, size_t n)
{
  size_t length = strlen(from);
  if (n) {
    /* One byte of N is kept for the terminator. The full length is returned even if the copy was
       cut, so a result of N or more tells the caller that it did not fit. */
    size_t k = length < n - 1 ? length : n - 1;
    memcpy(to, from, k);
    to[k] = 0;
  }
  return length;
}

char *strchr(const char *s, int c)
{
  for (;; s++) {
    /* The match is tested before the end of the string, so searching for 0 finds the terminator. */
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
  /* The test of s[n] must stay first: strchr would find a 0 in the terminator of ACCEPT, and the
     scan would run past the end of S. */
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
  /* An empty SUB matches at once in the loop, unless S is empty as well; that case is settled
     here. */
  return n ? 0 : (char *) s;
}

char *strtok(char *s, const char *delimiters)
{
  /* Where the next call with a null S resumes, or null when the string is used up. There is one
     such position for the whole program, so two strings cannot be split in turns. */
  static char *rest;
  char *token;
  if (!s)
    s = rest;
  if (!s)
    return 0;
  s += strspn(s, delimiters);
  /* Only delimiters were left. Clearing the position makes further calls with a null S return null
     too. */
  if (!*s) {
    rest = 0;
    return 0;
  }
  token = s;
  s += strcspn(s, delimiters);
  /* The delimiter is overwritten in the caller's string: "a,b" becomes "a" and "b" in place. At
     the end of the string there is nothing to step over. */
  if (*s)
    *s++ = 0;
  else
    s = 0;
  rest = s;
  return token;
}

/* The messages of the error numbers errno.h names. */
static const struct {
  int number;
  const char *text;
} error_texts[] = {
  { 0, "Success" }, { EPERM, "Operation not permitted" },
  { ENOENT, "No such file or directory" }, { ESRCH, "No such process" },
  { EINTR, "Interrupted system call" }, { EIO, "Input/output error" },
  { ENXIO, "No such device or address" }, { E2BIG, "Argument list too long" },
  { ENOEXEC, "Exec format error" }, { EBADF, "Bad file descriptor" },
  { ECHILD, "No child processes" }, { EAGAIN, "Resource temporarily unavailable" },
  { ENOMEM, "Cannot allocate memory" }, { EACCES, "Permission denied" },
  { EFAULT, "Bad address" }, { ENOTBLK, "Block device required" },
  { EBUSY, "Device or resource busy" }, { EEXIST, "File exists" },
  { EXDEV, "Invalid cross-device link" }, { ENODEV, "No such device" },
  { ENOTDIR, "Not a directory" }, { EISDIR, "Is a directory" },
  { EINVAL, "Invalid argument" }, { ENFILE, "Too many open files in system" },
  { EMFILE, "Too many open files" }, { ENOTTY, "Inappropriate ioctl for device" },
  { ETXTBSY, "Text file busy" }, { EFBIG, "File too large" },
  { ENOSPC, "No space left on device" }, { ESPIPE, "Illegal seek" },
  { EROFS, "Read-only file system" }, { EMLINK, "Too many links" },
  { EPIPE, "Broken pipe" }, { EDOM, "Numerical argument out of domain" },
  { ERANGE, "Numerical result out of range" }, { EDEADLK, "Resource deadlock avoided" },
  { ENAMETOOLONG, "File name too long" }, { ENOLCK, "No locks available" },
  { ENOSYS, "Function not implemented" }, { ENOTEMPTY, "Directory not empty" },
  { ELOOP, "Too many levels of symbolic links" },
  { EOVERFLOW, "Value too large for defined data type" },
  { EILSEQ, "Invalid or incomplete multibyte or wide character" },
};

char *strerror(int error)
{
  /* Reused by each call with an unlisted number, so an earlier such text is overwritten. */
  static char unknown[40];
  char digits[24], *p = unknown + 14;
  /* Negating as unsigned long gives the right magnitude even for the most negative int. */
  unsigned long v = error < 0 ? 0 - (unsigned long) error : (unsigned long) error;
  size_t i;
  int n = 0;
  for (i = 0; i < sizeof error_texts / sizeof error_texts[0]; i++)
    if (error_texts[i].number == error)
      return (char *) error_texts[i].text;
  memcpy(unknown, "Unknown error ", 14);
  if (error < 0)
    *p++ = '-';
  do {
    /* Digits come out lowest first and are copied back in reverse; the do loop makes sure that at
       least one is produced. */
    digits[n++] = (char) ('0' + v % 10);
    v /= 10;
  } while (v);
  while (n)
    *p++ = digits[--n];
  *p = 0;
  return unknown;
}

/* The position, from 1, of the lowest set bit; 0 for 0.  The compiler
   calls it for __builtin_ffs. */
int ffs(int i)
{
  /* An unsigned value shifts in zeros from the top. For 8, three shifts bring the set bit down and
     the result is 4. */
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
