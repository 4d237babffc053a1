/* stdio.h: buffered streams over the system's file descriptors. */
#ifndef _STDIO_H
#define _STDIO_H
#include <stddef.h>
#include <stdarg.h>
/* Declares streams, formatted and unformatted input and output, positioning and error state. FILE
   is left incomplete, so users of the header hold only pointers to it and go through these
   functions. */
typedef struct __file FILE;
typedef long fpos_t;
/* Lies outside 0 to 255, so the result of fgetc must be kept in an int; in a char, byte 255 could
   be mistaken for end of file. */
#define EOF (-1)
#define BUFSIZ 4096
#define FILENAME_MAX 4096
#define FOPEN_MAX 32
#define L_tmpnam 32
#define TMP_MAX 10000
#define SEEK_SET 0
#define SEEK_CUR 1
#define SEEK_END 2
#define _IOFBF 0
#define _IOLBF 1
#define _IONBF 2
/* These are pointer variables, not constants, so a static initializer in C cannot use their
   values. */
extern FILE *stdin, *stdout, *stderr;
int remove(const char *name);
int rename(const char *from, const char *to);
FILE *tmpfile(void);
char *tmpnam(char *s);
int fclose(FILE *f);
int fflush(FILE *f);
FILE *fopen(const char *name, const char *mode);
FILE *freopen(const char *name, const char *mode, FILE *f);
void setbuf(FILE *f, char *buffer);
/* Must come after the stream is opened and before other operations on it; a buffer passed in has
   to outlive its use by the stream. */
int setvbuf(FILE *f, char *buffer, int mode, size_t size);
int fprintf(FILE *f, const char *format, ...);
int fscanf(FILE *f, const char *format, ...);
int printf(const char *format, ...);
int scanf(const char *format, ...);
int sprintf(char *s, const char *format, ...);
/* Writes at most n bytes including the terminator, but returns the full length: "hello" with n = 3
   stores "he" and returns 5. */
int snprintf(char *s, size_t n, const char *format, ...);
int sscanf(const char *s, const char *format, ...);
/* The v forms consume ap, so a caller that needs the arguments again must take a va_copy first. */
int vfprintf(FILE *f, const char *format, va_list ap);
int vprintf(const char *format, va_list ap);
int vsprintf(char *s, const char *format, va_list ap);
int vsnprintf(char *s, size_t n, const char *format, va_list ap);
int vfscanf(FILE *f, const char *format, va_list ap);
int fgetc(FILE *f);
char *fgets(char *s, int n, FILE *f);
int fputc(int c, FILE *f);
int fputs(const char *s, FILE *f);
int getc(FILE *f);
int getchar(void);
char *gets(char *s);
int putc(int c, FILE *f);
int putchar(int c);
int puts(const char *s);
int ungetc(int c, FILE *f);
/* Returns complete items, not bytes; a short count needs feof or ferror to tell the end from a
   failure. */
size_t fread(void *p, size_t size, size_t n, FILE *f);
size_t fwrite(const void *p, size_t size, size_t n, FILE *f);
int fgetpos(FILE *f, fpos_t *pos);
int fseek(FILE *f, long offset, int whence);
int fsetpos(FILE *f, const fpos_t *pos);
long ftell(FILE *f);
void rewind(FILE *f);
void clearerr(FILE *f);
int feof(FILE *f);
int ferror(FILE *f);
void perror(const char *s);
#if !defined(__STRICT_ANSI__) || defined(_POSIX_SOURCE) || defined(_POSIX_C_SOURCE)
/* POSIX: the streams' file descriptors. */
int fileno(FILE *f);
/* The stream takes over fd: fclose closes it as well, so it must not be closed separately. */
FILE *fdopen(int fd, const char *mode);
#endif
#endif
