/* errno.h: the error numbers the runtime and the system calls set (Linux's
   numbers). */
#ifndef _ERRNO_H
#define _ERRNO_H
/* Declares the runtime's error variable and the positive codes stored in it. errno is one plain
   object here, not a per-thread macro, so code that calls something else before reading it must
   save the value first. */
extern int errno;
#define EPERM 1
#define ENOENT 2
#define ESRCH 3
#define EINTR 4
#define EIO 5
#define ENXIO 6
#define E2BIG 7
#define ENOEXEC 8
#define EBADF 9
#define ECHILD 10
#define EAGAIN 11
/* Shares the number 11 with EAGAIN, so a switch that has a case for both does not compile. */
#define EWOULDBLOCK EAGAIN
#define ENOMEM 12
#define EACCES 13
#define EFAULT 14
#define ENOTBLK 15
#define EBUSY 16
#define EEXIST 17
#define EXDEV 18
#define ENODEV 19
#define ENOTDIR 20
#define EISDIR 21
#define EINVAL 22
#define ENFILE 23
#define EMFILE 24
#define ENOTTY 25
#define ETXTBSY 26
#define EFBIG 27
#define ENOSPC 28
#define ESPIPE 29
#define EROFS 30
#define EMLINK 31
#define EPIPE 32
#define EDOM 33
#define ERANGE 34
#define EDEADLK 35
#define ENAMETOOLONG 36
#define ENOLCK 37
#define ENOSYS 38
#define ENOTEMPTY 39
#define ELOOP 40
/* The numbers jump from 40 to 75 here, so a table indexed by error number must cope with the gap. */
#define EOVERFLOW 75
#define EILSEQ 84
#endif
