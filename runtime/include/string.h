/* string.h: strings and memory. */
#ifndef _STRING_H
#define _STRING_H
#include <stddef.h>
/* Declares copying, comparing and searching of bytes and terminated strings. Destinations are
   supplied by the caller and must be large enough. The regions given to memcpy must not overlap;
   memmove allows it. */
void *memcpy(void *to, const void *from, size_t n);
void *memmove(void *to, const void *from, size_t n);
char *strcpy(char *to, const char *from);
/* Adds no terminator when from has n or more characters, and pads with zeros when it is shorter. */
char *strncpy(char *to, const char *from, size_t n);
char *strcat(char *to, const char *from);
/* Here n excludes the terminator, so to needs room for strlen(to) + n + 1 bytes. */
char *strncat(char *to, const char *from, size_t n);
int memcmp(const void *a, const void *b, size_t n);
int strcmp(const char *a, const char *b);
int strcoll(const char *a, const char *b);
int strncmp(const char *a, const char *b, size_t n);
size_t strxfrm(char *to, const char *from, size_t n);
void *memchr(const void *s, int c, size_t n);
char *strchr(const char *s, int c);
size_t strcspn(const char *s, const char *reject);
char *strpbrk(const char *s, const char *accept);
char *strrchr(const char *s, int c);
size_t strspn(const char *s, const char *accept);
char *strstr(const char *s, const char *sub);
/* Writes terminators into s and remembers its place between calls; pass null to continue, and do
   not interleave two strings. */
char *strtok(char *s, const char *delimiters);
void *memset(void *s, int c, size_t n);
char *strerror(int error);
size_t strlen(const char *s);
#endif
