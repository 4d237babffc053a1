/* runtime/lib/syscalls.c: the Linux x86-64 system calls the runtime uses. */
#include <errno.h>
#include "runtime.h"

/* Thin wrappers put each system call's number and arguments into __syscall6. Most hand back the
   kernel's raw value, where a failure is a negative error number and errno is untouched; a caller
   that wants the C convention passes the value through __sys_result. */
int errno;

long __sys_result(long value)
{
  /* Only -4095 to -1 are errors; other negative values are passed on as results. */
  if (value < 0 && value > -4096) {
    errno = (int) -value;
    return -1;
  }
  return value;
}

long __sys_read(long fd, void *buffer, size_t n)
{
  return __syscall6(0, fd, (long) buffer, (long) n, 0, 0, 0);
}

long __sys_write(long fd, const void *buffer, size_t n)
{
  return __syscall6(1, fd, (long) buffer, (long) n, 0, 0, 0);
}

long __sys_open(const char *name, long flags, long mode)
{
  return __syscall6(2, (long) name, flags, mode, 0, 0, 0);
}

long __sys_close(long fd)
{
  return __syscall6(3, fd, 0, 0, 0, 0, 0);
}

long __sys_lseek(long fd, long offset, long whence)
{
  return __syscall6(8, fd, offset, whence, 0, 0, 0);
}

/* Anonymous private read-write memory of SIZE bytes, or null. */
void *__sys_mmap(size_t size)
{
  long p = __syscall6(9, 0, (long) size, 3, 0x22, -1, 0);
  /* An address can look negative as a long, so only the error range becomes null. */
  return p < 0 && p > -4096 ? (void *) 0 : (void *) p;
}

long __sys_unlink(const char *name)
{
  return __syscall6(87, (long) name, 0, 0, 0, 0, 0);
}

long __sys_rename(const char *from, const char *to)
{
  return __syscall6(82, (long) from, (long) to, 0, 0, 0, 0);
}

long __sys_clock_gettime(long clock, long *seconds, long *nanoseconds)
{
  long t[2];
  long r = __syscall6(228, clock, (long) t, 0, 0, 0, 0);
  *seconds = t[0];
  *nanoseconds = t[1];
  return r;
}

void __sys_exit(long status)
{
  /* The loop keeps control from ever returning to the caller. */
  for (;;)
    __syscall6(231, status, 0, 0, 0, 0, 0);
}
