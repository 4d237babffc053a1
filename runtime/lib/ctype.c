/* runtime/lib/ctype.c: character classes of the C locale (ASCII). Each
   class is one or two unsigned range tests with no calls, since programs
   call these once per character. */
#include <ctype.h>

/* 1 when c lies in [low, low + count). */
#define IN_RANGE(c, low, count) ((unsigned) (c) - (unsigned) (low) < (unsigned) (count))

int isdigit(int c) { return IN_RANGE(c, '0', 10); }
int islower(int c) { return IN_RANGE(c, 'a', 26); }
int isupper(int c) { return IN_RANGE(c, 'A', 26); }
/* Setting bit 5 maps 'A'..'Z' onto 'a'..'z' and nothing else onto them. */
int isalpha(int c) { return IN_RANGE(c | 32, 'a', 26); }
int isalnum(int c) { return IN_RANGE(c | 32, 'a', 26) || IN_RANGE(c, '0', 10); }
int iscntrl(int c) { return IN_RANGE(c, 0, 32) || c == 127; }
int isprint(int c) { return IN_RANGE(c, 32, 95); }
int isgraph(int c) { return IN_RANGE(c, 33, 94); }
int ispunct(int c) { return IN_RANGE(c, 33, 94) && !isalnum(c); }
int isspace(int c) { return c == ' ' || IN_RANGE(c, '\t', 5); }
int isxdigit(int c) { return IN_RANGE(c, '0', 10) || IN_RANGE(c | 32, 'a', 6); }
int tolower(int c) { return IN_RANGE(c, 'A', 26) ? c + ('a' - 'A') : c; }
int toupper(int c) { return IN_RANGE(c, 'a', 26) ? c - ('a' - 'A') : c; }
