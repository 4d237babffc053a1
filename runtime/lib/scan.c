/* runtime/lib/scan.c: the scanf core and the scanf family. */
#include <stdio.h>
#include <stdlib.h>
#include <ctype.h>
#include <string.h>
#include "runtime.h"

/* Reads formatted input from a stream or a string through a source record that hides which of the
   two it is. __scan walks the format and takes characters with next_char; one that ends a field
   goes back through give_back, so the next directive sees it. Both keep the consumed count in
   step, which %n reports. Numbers are first collected as text and then converted by strtoul or
   strtod. The scanf functions only set up the source and the argument list. */
static int next_char(struct __source *s)
{
  int c;
  if (s->stream)
    c = fgetc(s->stream);
  else
    c = *s->string ? (unsigned char) *s->string++ : EOF;
  if (c != EOF)
    s->consumed++;
  return c;
}

/* EOF must be ignored here: next_char neither counts it nor moves the string for it, so stepping
   back would hand out an old character again. */
static void give_back(struct __source *s, int c)
{
  if (c == EOF)
    return;
  s->consumed--;
  if (s->stream)
    ungetc(c, s->stream);
  else
    s->string--;
}

/* Reads the characters of a number into TEXT (at most WIDTH); FLOATING
   accepts a fraction and exponent, else an integer in BASE (0: any). */
static long read_number_text(struct __source *s, char *text, long width, int floating, int base)
{
  long n = 0;
  int c = next_char(s), seen_digit = 0, seen_point = 0, seen_e = 0;
  /* A missing or very large width becomes 500, which with the NUL fits the 512-byte text of
     __scan. */
  if (width <= 0 || width > 500)
    width = 500;
  if ((c == '+' || c == '-') && n < width) {
    text[n++] = (char) c;
    c = next_char(s);
  }
  /* A leading 0 is a digit itself and may start a prefix. In base 0, 012 goes on in base 8 and
     0x1f in base 16, while a plain 12 falls through to base 10. */
  if (!floating && (base == 0 || base == 16) && c == '0' && n < width) {
    text[n++] = (char) c;
    seen_digit = 1;
    c = next_char(s);
    if ((c == 'x' || c == 'X') && n < width) {
      text[n++] = (char) c;
      c = next_char(s);
      base = 16;
    } else if (base == 0) {
      base = 8;
    }
  }
  if (base == 0)
    base = 10;
  while (c != EOF && n < width) {
    if (floating ? isdigit(c) : (base == 16 ? isxdigit(c) : c >= '0' && c < '0' + base)) {
      seen_digit = 1;
    } else if (floating && c == '.' && !seen_point && !seen_e) {
      seen_point = 1;
    } else if (floating && (c == 'e' || c == 'E') && seen_digit && !seen_e) {
      seen_e = 1;
      text[n++] = (char) c;
      c = next_char(s);
      if ((c == '+' || c == '-') && n < width) {
        text[n++] = (char) c;
        c = next_char(s);
      }
      continue;
    } else {
      break;
    }
    text[n++] = (char) c;
    c = next_char(s);
  }
  /* The character after the number has been read already, also when the width ended it: 1234 under
     %2d keeps 12 and gives back the 3. */
  give_back(s, c);
  text[n] = 0;
  return seen_digit ? n : 0;
}

int __scan(struct __source *s, const char *p, va_list ap)
{
  int assigned = 0, c;
  char text[512];
  for (; *p; p++) {
    int suppress = 0, length = 0;
    long width = 0;
    if (isspace((unsigned char) *p)) {
      while ((c = next_char(s)) != EOF && isspace(c))
        ;
      give_back(s, c);
      continue;
    }
    if (*p != '%' || p[1] == '%') {
      if (*p == '%')
        p++;
      c = next_char(s);
      if (c != (unsigned char) *p) {
        give_back(s, c);
        return c == EOF && assigned == 0 ? EOF : assigned;
      }
      continue;
    }
    p++;
    if (*p == '*') {
      suppress = 1;
      p++;
    }
    while (isdigit((unsigned char) *p))
      width = width * 10 + (*p++ - '0');
    while (*p == 'h' || *p == 'l' || *p == 'L')
      length = *p++;
    /* %c, %[ and %n must see white space; the others skip it, and end of input here gives EOF only
       if nothing was assigned. */
    if (*p != 'c' && *p != '[' && *p != 'n') {
      while ((c = next_char(s)) != EOF && isspace(c))
        ;
      if (c == EOF)
        return assigned == 0 ? EOF : assigned;
      give_back(s, c);
    }
    switch (*p) {
    case 'd': case 'i': case 'o': case 'u': case 'x': case 'X': case 'p': {
      int base = *p == 'd' || *p == 'u' ? 10 : *p == 'i' ? 0 : *p == 'o' ? 8 : 16;
      unsigned long v;
      if (!read_number_text(s, text, width, 0, base))
        return assigned;
      v = (unsigned long) strtoul(text, 0, base);
      /* The digits are converted without the sign and negated as unsigned, so -5 becomes 0 - 5 and
         narrows to -5. */
      if (text[0] == '-')
        v = 0 - (unsigned long) strtoul(text + 1, 0, base);
      if (suppress)
        break;
      if (*p == 'p')
        *va_arg(ap, void **) = (void *) v;
      else if (length == 'h')
        *va_arg(ap, short *) = (short) v;
      else if (length == 'l')
        *va_arg(ap, long *) = (long) v;
      else
        *va_arg(ap, int *) = (int) v;
      assigned++;
      break;
    }
    case 'e': case 'f': case 'g': case 'E': case 'G': case 'a': {
      double v;
      if (!read_number_text(s, text, width, 1, 10))
        return assigned;
      v = strtod(text, 0);
      if (suppress)
        break;
      if (length == 'L')
        *va_arg(ap, long double *) = v;
      else if (length == 'l')
        *va_arg(ap, double *) = v;
      else
        *va_arg(ap, float *) = (float) v;
      assigned++;
      break;
    }
    case 's': {
      char *out = suppress ? 0 : va_arg(ap, char *);
      long n = 0;
      while ((width == 0 || n < width) && (c = next_char(s)) != EOF && !isspace(c)) {
        if (out)
          out[n] = (char) c;
        n++;
      }
      /* If the width stopped the loop, c is the last character stored, not a space, and stays
         consumed. */
      if (c != EOF && isspace(c))
        give_back(s, c);
      if (out) {
        out[n] = 0;
        assigned++;
      }
      break;
    }
    case 'c': {
      char *out = suppress ? 0 : va_arg(ap, char *);
      long n = 0;
      if (width == 0)
        width = 1;
      while (n < width && (c = next_char(s)) != EOF) {
        if (out)
          out[n] = (char) c;
        n++;
      }
      if (n < width)
        return assigned == 0 ? EOF : assigned;
      if (out)
        assigned++;
      break;
    }
    case '[': {
      char *out = suppress ? 0 : va_arg(ap, char *);
      unsigned char set[256];
      int invert = 0;
      long n = 0;
      memset(set, 0, sizeof set);
      p++;
      if (*p == '^') {
        invert = 1;
        p++;
      }
      /* A ] right after the [ or ^ is a member of the set, not its end. */
      if (*p == ']')
        set[(unsigned char) *p++] = 1;
      for (; *p && *p != ']'; p++) {
        if (p[1] == '-' && p[2] && p[2] != ']') {
          int k;
          for (k = (unsigned char) p[0]; k <= (unsigned char) p[2]; k++)
            set[k] = 1;
          /* The loop's own step then passes the range's last character, so a-z takes three
             characters of the format. */
          p += 2;
        } else {
          set[(unsigned char) *p] = 1;
        }
      }
      /* A listed character has 1 in the set: without ^ the scan goes on at 1, with ^ at 0. */
      while ((width == 0 || n < width) && (c = next_char(s)) != EOF && set[c] != invert) {
        if (out)
          out[n] = (char) c;
        n++;
      }
      if (c != EOF && set[c] == invert)
        give_back(s, c);
      if (n == 0)
        return assigned;
      if (out) {
        out[n] = 0;
        assigned++;
      }
      /* An unclosed set leaves p on the NUL, which the outer loop would step over. */
      if (!*p)
        return assigned;
      break;
    }
    case 'n':
      if (!suppress)
        *va_arg(ap, int *) = (int) s->consumed;
      break;
    /* Also reached when the format ends after %, before p can pass the NUL. */
    default:
      return assigned;
    }
  }
  return assigned;
}

int vfscanf(FILE *f, const char *format, va_list ap)
{
  struct __source s;
  s.stream = f;
  s.string = 0;
  s.consumed = 0;
  return __scan(&s, format, ap);
}

int fscanf(FILE *f, const char *format, ...)
{
  va_list ap;
  int n;
  va_start(ap, format);
  n = vfscanf(f, format, ap);
  va_end(ap);
  return n;
}

int scanf(const char *format, ...)
{
  va_list ap;
  int n;
  va_start(ap, format);
  n = vfscanf(stdin, format, ap);
  va_end(ap);
  return n;
}

int sscanf(const char *string, const char *format, ...)
{
  struct __source s;
  va_list ap;
  int n;
  s.stream = 0;
  s.string = string;
  s.consumed = 0;
  va_start(ap, format);
  n = __scan(&s, format, ap);
  va_end(ap);
  return n;
}
