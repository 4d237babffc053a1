/* stdlib.h: conversions, memory, sorting, the environment, exit and
   multibyte characters. */
#ifndef _STDLIB_H
#define _STDLIB_H
#include <stddef.h>
/* Declares number parsing, allocation, searching, process control and character conversion. */
#define EXIT_SUCCESS 0
#define EXIT_FAILURE 1
#define RAND_MAX 2147483647
#define MB_CUR_MAX 1
/* Division truncates toward zero, so -7 by 2 gives quot -3 and rem -1. */
typedef struct { int quot, rem; } div_t;
typedef struct { long quot, rem; } ldiv_t;
double atof(const char *s);
int atoi(const char *s);
long atol(const char *s);
double strtod(const char *s, char **end);
/* Stores in end where parsing stopped; end equal to s means no number was found. Base 0 picks the
   base from the prefix, so "0x20" gives 32. */
long strtol(const char *s, char **end, int base);
unsigned long strtoul(const char *s, char **end, int base);
int rand(void);
void srand(unsigned seed);
void *calloc(size_t n, size_t size);
void free(void *p);
void *malloc(size_t size);
/* On failure returns null and leaves the old block allocated, so keep p until the result is
   checked. */
void *realloc(void *p, size_t size);
void abort(void);
/* Registered functions run in reverse order at exit. */
int atexit(void (*f)(void));
void exit(int status);
char *getenv(const char *name);
int system(const char *command);
/* The array must already be sorted in an order consistent with compare. */
void *bsearch(const void *key, const void *base, size_t n, size_t size,
              int (*compare)(const void *, const void *));
void qsort(void *base, size_t n, size_t size, int (*compare)(const void *, const void *));
int abs(int x);
div_t div(int a, int b);
long labs(long x);
ldiv_t ldiv(long a, long b);
/* Multibyte characters of the C locale: one byte each, ASCII only. */
int mblen(const char *s, size_t n);
int mbtowc(wchar_t *wc, const char *s, size_t n);
int wctomb(char *s, wchar_t wc);
size_t mbstowcs(wchar_t *wcs, const char *s, size_t n);
size_t wcstombs(char *s, const wchar_t *wcs, size_t n);
#endif
