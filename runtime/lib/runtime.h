/* runtime/lib/runtime.h: what the runtime's own sources share: the system
   calls, the stream record and the formatting and conversion cores. */
#ifndef _RUNTIME_H
#define _RUNTIME_H
#include <stddef.h>
#include <stdarg.h>
#include <stdio.h>

/* runtime/stubs/syscall.s */
long __syscall6(long number, long a, long b, long c, long d, long e, long f);

/* syscalls.c: Linux system calls; negative results are -errno. */
long __sys_read(long fd, void *buffer, size_t n);
long __sys_write(long fd, const void *buffer, size_t n);
long __sys_open(const char *name, long flags, long mode);
long __sys_close(long fd);
long __sys_lseek(long fd, long offset, long whence);
void *__sys_mmap(size_t size);
long __sys_unlink(const char *name);
long __sys_rename(const char *from, const char *to);
long __sys_clock_gettime(long clock, long *seconds, long *nanoseconds);
void __sys_exit(long status) __attribute__((noreturn));
/* start.s: runs the destructor table (the .dtors entries), once. */
void __run_destructors(void);
/* The result of a system call as C returns it: -1 with errno set. */
long __sys_result(long value);

/* stdio.c: the stream record. */
struct __file {
  long fd;
  unsigned char *buffer;
  size_t size;          /* bytes of the buffer */
  size_t count;         /* bytes buffered: to write, or read and not yet taken */
  size_t position;      /* next byte to take when reading */
  int mode;             /* _IOFBF, _IOLBF, _IONBF */
  int writing, reading, eof, error, own_buffer, readable, writable;
  int pushed_back;      /* an ungetc byte, or EOF */
  struct __file *next;  /* the open streams */
};
void __flush_all_streams(void);

/* format.c: the printf core writes through a sink. */
struct __sink {
  FILE *stream;         /* a stream, or null for a string */
  char *string;         /* the string's next byte */
  size_t room;          /* bytes left for the string, the NUL included */
  size_t written;       /* bytes produced so far */
};
int __format(struct __sink *sink, const char *format, va_list ap);

/* scan.c: the scanf core reads through a source. */
struct __source {
  FILE *stream;         /* a stream, or null for a string */
  const char *string;
  long consumed;
};
int __scan(struct __source *source, const char *format, va_list ap);

/* decimal.c: exact decimal digits of binary floating values. */
/* The digits of MANTISSA x 2^EXPONENT: writes the significant digits to
   DIGITS (no leading zeros; "0" for zero) and returns the decimal exponent
   of the first digit (value = 0.d1d2... x 10^(result)).  CAPACITY must hold
   every digit: 64 + 0.31 x |EXPONENT| + 64 is enough. */
long __exact_decimal(unsigned long mantissa, long exponent, char *digits, size_t capacity);
/* The double nearest to the decimal DIGITS x 10^EXPONENT (DIGITS are
   decimal characters without a point), rounded to nearest even. */
double __decimal_to_double(const char *digits, size_t count, long exponent, int negative);
/* The double nearest to W x 10^K, K between -330 and 330 (W up to 19
   digits). */
double __small_decimal_to_double(unsigned long w, long k);
/* The double nearest to Q x 2^E (Q non-zero); STICKY: non-zero bits
   below Q were lost. */
double __binary_to_double(unsigned long q, long e, int sticky);

/* int128.c, overflow.c: the entry NAME of a routine whose body NAME_body
   takes one (and maybe a count after it, in cx) or two 128-bit
   arguments.  A library call passes such an argument in a register pair
   (the first in ax:dx, the second in cx:bx), while a C function receives
   it on the stack; the entry stores the pairs as the stack arguments of a
   C call of the body, whose result is where the library call expects it.
   The host build of the runtime has no entries: its tests call the bodies. */
#if defined(_WIN32) && defined(__x86_64__)
#define ENTRY_128_HEAD(name)                                                   \
  "\t.text\n\t.globl\t_" #name "\n\t.def\t_" #name                          \
  ";\t.scl\t2;\t.type\t32;\t.endef\n_" #name ":\n"
#define ENTRY_128_1(name)                                                      \
  __asm__(ENTRY_128_HEAD(name) "\tsubq\t$24, %rsp\n\tmovq\t%rax, (%rsp)\n"  \
          "\tmovq\t%rdx, 8(%rsp)\n\tcall\t_" #name "_body\n"                 \
          "\taddq\t$24, %rsp\n\tret\n");
#define ENTRY_128_2(name)                                                      \
  __asm__(ENTRY_128_HEAD(name) "\tsubq\t$40, %rsp\n\tmovq\t%rax, (%rsp)\n"  \
          "\tmovq\t%rdx, 8(%rsp)\n\tmovq\t%rcx, 16(%rsp)\n"                  \
          "\tmovq\t%rbx, 24(%rsp)\n\tcall\t_" #name "_body\n"                \
          "\taddq\t$40, %rsp\n\tret\n");
#else
#define ENTRY_128_1(name)
#define ENTRY_128_2(name)
#endif

#endif
