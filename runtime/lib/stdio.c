/* runtime/lib/stdio.c: buffered streams: opening, reading, writing,
   positioning and flushing. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <errno.h>
#include "runtime.h"

/* Implements buffered streams over the raw system calls. One buffer per stream serves both
   directions: when writing, count bytes wait to go out; when reading, the bytes from position to
   count are still to be taken. The reading and writing flags say which holds, and a switch of
   direction first flushes or seeks back. Output goes through fputc and fwrite to flush_buffer,
   input through fgetc and fread. Streams made by new_stream are linked in open_streams so that
   __flush_all_streams finds them; the three standard streams are static and stay off that list. */
static unsigned char stdin_buffer[BUFSIZ], stdout_buffer[BUFSIZ];
static FILE standard_streams[3] = {
  { 0, stdin_buffer, BUFSIZ, 0, 0, _IOFBF, 0, 0, 0, 0, 0, 1, 0, EOF, 0 },
  { 1, stdout_buffer, BUFSIZ, 0, 0, _IOFBF, 0, 0, 0, 0, 0, 0, 1, EOF, 0 },
  { 2, 0, 0, 0, 0, _IONBF, 0, 0, 0, 0, 0, 0, 1, EOF, 0 },
};
FILE *stdin = &standard_streams[0];
FILE *stdout = &standard_streams[1];
FILE *stderr = &standard_streams[2];
static FILE *open_streams;

/* Writes the buffered bytes of F. */
static int flush_buffer(FILE *f)
{
  size_t done = 0;
  /* A write may take only part of the bytes, so the rest is offered again. On failure the unsent
     bytes are dropped, or later flushes would try them again. */
  while (done < f->count) {
    long n = __sys_write(f->fd, f->buffer + done, f->count - done);
    if (n <= 0) {
      f->error = 1;
      f->count = 0;
      return EOF;
    }
    done += (size_t) n;
  }
  f->count = 0;
  return 0;
}

int fflush(FILE *f)
{
  if (!f) {
    __flush_all_streams();
    return 0;
  }
  if (f->writing)
    return flush_buffer(f);
  if (f->reading) {
    /* Give back what was read ahead, so the position is the program's. */
    if (f->count > f->position)
      __sys_lseek(f->fd, -(long) (f->count - f->position), SEEK_CUR);
    f->count = f->position = 0;
    f->reading = 0;
  }
  return 0;
}

void __flush_all_streams(void)
{
  FILE *f;
  fflush(stdout);
  fflush(stderr);
  for (f = open_streams; f; f = f->next)
    fflush(f);
}

/* Mode string to open flags; 0 for a bad mode. */
static int open_flags(const char *mode, long *flags)
{
  /* Only the first letter and a + anywhere count, so rb opens as r and r+b as r+. */
  int plus = strchr(mode, '+') != 0;
  switch (mode[0]) {
  case 'r': *flags = plus ? 2 : 0; return 1;
  case 'w': *flags = (plus ? 2 : 1) | 0100 | 01000; return 1;
  case 'a': *flags = (plus ? 2 : 1) | 0100 | 02000; return 1;
  default: return 0;
  }
}

/* A stream on FD with its own buffer, or null (FD is left open). */
static FILE *new_stream(long fd, int readable, int writable)
{
  FILE *f = calloc(1, sizeof *f);
  if (!f || !(f->buffer = malloc(BUFSIZ))) {
    free(f);
    return 0;
  }
  f->fd = fd;
  f->size = BUFSIZ;
  f->own_buffer = 1;
  f->mode = _IOFBF;
  f->readable = readable;
  f->writable = writable;
  /* calloc left 0 here, which is a valid byte, so the absence of a pushed-back byte has to be
     marked with EOF. */
  f->pushed_back = EOF;
  f->next = open_streams;
  open_streams = f;
  return f;
}

FILE *fopen(const char *name, const char *mode)
{
  long flags, fd;
  FILE *f;
  if (!open_flags(mode, &flags)) {
    errno = EINVAL;
    return 0;
  }
  fd = __sys_result(__sys_open(name, flags, 0666));
  if (fd < 0)
    return 0;
  f = new_stream(fd, mode[0] == 'r' || strchr(mode, '+') != 0,
                 mode[0] != 'r' || strchr(mode, '+') != 0);
  if (!f)
    __sys_close(fd);
  return f;
}

int fileno(FILE *f)
{
  return (int) f->fd;
}

/* The descriptor must be open (F_GETFL answers); "a" makes it append. */
FILE *fdopen(int fd, const char *mode)
{
  long flags, status;
  if (!open_flags(mode, &flags)) {
    errno = EINVAL;
    return 0;
  }
  status = __sys_result(__syscall6(72, fd, 3, 0, 0, 0, 0));
  if (status < 0)
    return 0;
  /* The append flag is added to the flags already set, so the descriptor keeps its others. */
  if (mode[0] == 'a' && !(status & 02000) &&
      __sys_result(__syscall6(72, fd, 4, status | 02000, 0, 0, 0)) < 0)
    return 0;
  return new_stream(fd, mode[0] == 'r' || strchr(mode, '+') != 0,
                    mode[0] != 'r' || strchr(mode, '+') != 0);
}

int fclose(FILE *f)
{
  FILE **p;
  int r = fflush(f);
  if (__sys_result(__sys_close(f->fd)) < 0)
    r = EOF;
  for (p = &open_streams; *p; p = &(*p)->next)
    if (*p == f) {
      *p = f->next;
      break;
    }
  if (f >= standard_streams && f < standard_streams + 3)
    return r;
  if (f->own_buffer)
    free(f->buffer);
  free(f);
  return r;
}

FILE *freopen(const char *name, const char *mode, FILE *f)
{
  FILE *g;
  fflush(f);
  __sys_close(f->fd);
  g = fopen(name, mode);
  if (!g)
    return 0;
  f->fd = g->fd;
  f->readable = g->readable;
  f->writable = g->writable;
  f->count = f->position = 0;
  f->reading = f->writing = f->eof = f->error = 0;
  f->pushed_back = EOF;
  /* f now owns the descriptor; with -1 here fclose frees g without closing it. */
  g->fd = -1;
  fclose(g);
  return f;
}

int setvbuf(FILE *f, char *buffer, int mode, size_t size)
{
  /* Bytes still in the old buffer must go out, or be given back, before it is replaced. */
  fflush(f);
  if (mode == _IONBF) {
    /* Size 0 is what the read and write paths test; the mode alone would not stop the buffering. */
    f->size = 0;
  } else if (buffer) {
    f->buffer = (unsigned char *) buffer;
    f->size = size;
    f->own_buffer = 0;
  }
  f->mode = mode;
  return 0;
}

void setbuf(FILE *f, char *buffer)
{
  setvbuf(f, buffer, buffer ? _IOFBF : _IONBF, BUFSIZ);
}

int fputc(int c, FILE *f)
{
  unsigned char byte = (unsigned char) c;
  if (f->reading)
    fflush(f);
  f->writing = 1;
  if (f->size == 0) {
    if (__sys_write(f->fd, &byte, 1) != 1) {
      f->error = 1;
      return EOF;
    }
    return byte;
  }
  if (f->count == f->size && flush_buffer(f) == EOF)
    return EOF;
  f->buffer[f->count++] = byte;
  if (f->mode == _IOLBF && byte == '\n' && flush_buffer(f) == EOF)
    return EOF;
  return byte;
}

/* Whole runs go into the buffer at once; a line-buffered stream is
   flushed after a run holding a new-line. */
size_t fwrite(const void *p, size_t size, size_t n, FILE *f)
{
  const unsigned char *b = p;
  size_t total = size * n, done = 0;
  /* Also keeps a size of 0 away from the divisions below. */
  if (total == 0)
    return 0;
  if (f->reading)
    fflush(f);
  f->writing = 1;
  if (f->size == 0) {
    while (done < total) {
      long k = __sys_write(f->fd, b + done, total - done);
      if (k <= 0) {
        f->error = 1;
        /* Only whole items count: 10 bytes out with size 4 give 2. */
        return done / size;
      }
      done += (size_t) k;
    }
    return n;
  }
  while (done < total) {
    size_t room = f->size - f->count, k = total - done;
    if (room == 0) {
      if (flush_buffer(f) == EOF)
        return done / size;
      continue;
    }
    if (k > room)
      k = room;
    memcpy(f->buffer + f->count, b + done, k);
    f->count += k;
    done += k;
  }
  if (f->mode == _IOLBF && memchr(b, '\n', total) && flush_buffer(f) == EOF)
    return 0;
  return n;
}

int fputs(const char *s, FILE *f)
{
  size_t n = strlen(s);
  return fwrite(s, 1, n, f) == n ? 0 : EOF;
}

int puts(const char *s)
{
  if (fputs(s, stdout) == EOF || fputc('\n', stdout) == EOF)
    return EOF;
  return 0;
}

int putc(int c, FILE *f)
{
  return fputc(c, f);
}

int putchar(int c)
{
  return fputc(c, stdout);
}

int fgetc(FILE *f)
{
  if (f->pushed_back != EOF) {
    int c = f->pushed_back;
    f->pushed_back = EOF;
    return c;
  }
  if (f->writing) {
    flush_buffer(f);
    f->writing = 0;
  }
  /* Prompts held in stdout appear before the program waits for input. */
  if (f == stdin)
    fflush(stdout);
  f->reading = 1;
  if (f->position == f->count) {
    long n;
    unsigned char byte;
    if (f->size == 0) {
      n = __sys_read(f->fd, &byte, 1);
      if (n == 1)
        return byte;
    } else {
      n = __sys_read(f->fd, f->buffer, f->size);
      f->position = 0;
      f->count = n > 0 ? (size_t) n : 0;
    }
    if (n <= 0) {
      if (n < 0)
        f->error = 1;
      else
        f->eof = 1;
      return EOF;
    }
  }
  return f->buffer[f->position++];
}

int getc(FILE *f)
{
  return fgetc(f);
}

int getchar(void)
{
  return fgetc(stdin);
}

int ungetc(int c, FILE *f)
{
  /* There is one place for a pushed-back byte, so a second ungetc before a read fails. EOF is
     refused, since it marks the place as empty. */
  if (c == EOF || f->pushed_back != EOF)
    return EOF;
  f->pushed_back = (unsigned char) c;
  f->eof = 0;
  return (unsigned char) c;
}

char *fgets(char *s, int n, FILE *f)
{
  int i = 0, c = 0;
  if (n <= 0)
    return 0;
  while (i < n - 1 && (c = fgetc(f)) != EOF) {
    s[i++] = (char) c;
    if (c == '\n')
      break;
  }
  /* Null only if the input ended before the first byte; a last line without a new-line is still
     returned. With n of 1 no byte is read, c stays 0 and the result is an empty string. */
  if (i == 0 && c == EOF)
    return 0;
  s[i] = 0;
  return s;
}

char *gets(char *s)
{
  int c, i = 0;
  while ((c = fgetc(stdin)) != EOF && c != '\n')
    s[i++] = (char) c;
  if (i == 0 && c == EOF)
    return 0;
  s[i] = 0;
  return s;
}

/* What the buffer holds is copied at once; fgetc refills it. */
size_t fread(void *p, size_t size, size_t n, FILE *f)
{
  unsigned char *b = p;
  size_t total = size * n, done = 0;
  if (total == 0)
    return 0;
  while (done < total) {
    int c;
    /* The copy is allowed only when the buffer holds unread input and no pushed-back byte comes
       first. Otherwise fgetc delivers one byte and does the refill or the turn from writing. */
    if (f->pushed_back == EOF && f->reading && f->position < f->count) {
      size_t k = f->count - f->position;
      if (k > total - done)
        k = total - done;
      memcpy(b + done, f->buffer + f->position, k);
      f->position += k;
      done += k;
      continue;
    }
    c = fgetc(f);
    if (c == EOF)
      break;
    b[done++] = (unsigned char) c;
  }
  return done / size;
}

int fseek(FILE *f, long offset, int whence)
{
  fflush(f);
  /* fflush has put the descriptor at the program's place but takes no account of the pushed-back
     byte: after 10 bytes and an ungetc, the place is 9. */
  if (whence == SEEK_CUR && f->pushed_back != EOF)
    offset--;
  f->pushed_back = EOF;
  if (__sys_result(__sys_lseek(f->fd, offset, whence)) < 0)
    return -1;
  f->eof = 0;
  return 0;
}

long ftell(FILE *f)
{
  /* The kernel's offset is ahead by unread input and behind by unwritten output. With 100 bytes
     read from the start and 30 taken the result is 30, or 29 with a byte pushed back. */
  long p = __sys_result(__sys_lseek(f->fd, 0, SEEK_CUR));
  if (p < 0)
    return -1;
  if (f->writing)
    p += (long) f->count;
  if (f->reading)
    p -= (long) (f->count - f->position);
  if (f->pushed_back != EOF)
    p--;
  return p;
}

void rewind(FILE *f)
{
  fseek(f, 0, SEEK_SET);
  f->error = 0;
}

int fgetpos(FILE *f, fpos_t *pos)
{
  *pos = ftell(f);
  return *pos < 0 ? -1 : 0;
}

int fsetpos(FILE *f, const fpos_t *pos)
{
  return fseek(f, *pos, SEEK_SET);
}

void clearerr(FILE *f)
{
  f->eof = f->error = 0;
}

int feof(FILE *f)
{
  return f->eof;
}

int ferror(FILE *f)
{
  return f->error;
}

void perror(const char *s)
{
  /* A null or empty prefix is left out with its colon. */
  if (s && *s)
    fprintf(stderr, "%s: %s\n", s, strerror(errno));
  else
    fprintf(stderr, "%s\n", strerror(errno));
}

int remove(const char *name)
{
  return (int) __sys_result(__sys_unlink(name));
}

int rename(const char *from, const char *to)
{
  return (int) __sys_result(__sys_rename(from, to));
}

/* Temporary names: /tmp/tmp, the process number and a count, each in
   hexadecimal; a name is handed out only while no file has it. */
static unsigned long temporary_count;

static void temporary_name(char *s)
{
  static const char hex[] = "0123456789abcdef";
  unsigned long pid = (unsigned long) __syscall6(39, 0, 0, 0, 0, 0, 0), n = temporary_count++;
  char *p = s;
  int i;
  strcpy(p, "/tmp/tmp");
  p += 8;
  /* Eight digits of the process number, a point and the low four digits of the count: process 4660
     (hexadecimal 1234) first gets /tmp/tmp00001234.0000, which is 21 characters and the NUL. */
  for (i = 28; i >= 0; i -= 4)
    *p++ = hex[(pid >> i) & 15];
  *p++ = '.';
  for (i = 12; i >= 0; i -= 4)
    *p++ = hex[(n >> i) & 15];
  *p = 0;
}

char *tmpnam(char *s)
{
  static char own[L_tmpnam];
  long status[18];
  int tries;
  if (!s)
    s = own;
  for (tries = 0; tries < TMP_MAX; tries++) {
    temporary_name(s);
    /* The raw result is compared, so errno stays as it was; any failure other than a missing file
       counts as a name in use. */
    if (__syscall6(6, (long) s, (long) status, 0, 0, 0, 0) == -ENOENT)
      return s;
  }
  return 0;
}

/* Created exclusively (a file made meanwhile under the name is never
   opened), then removed: the stream is the only way to it. */
FILE *tmpfile(void)
{
  char name[L_tmpnam];
  int tries;
  for (tries = 0; tries < TMP_MAX; tries++) {
    long fd;
    FILE *f;
    temporary_name(name);
    fd = __sys_open(name, 2 | 0100 | 0200, 0600);
    /* The name is taken, so the next count is tried; other errors end the search with errno set. */
    if (fd == -EEXIST)
      continue;
    if (__sys_result(fd) < 0)
      return 0;
    __sys_unlink(name);
    f = new_stream(fd, 1, 1);
    if (!f)
      __sys_close(fd);
    return f;
  }
  errno = EEXIST;
  return 0;
}
