/* runtime/lib/fd.c: the POSIX file-descriptor calls as thin wrappers of
   the Linux system calls. */
#include <fcntl.h>
#include <unistd.h>
#include <stdarg.h>
#include "runtime.h"

int open(const char *name, int flags, ...)
{
  long mode = 0;
  if (flags & O_CREAT) {
    va_list ap;
    va_start(ap, flags);
    mode = va_arg(ap, int);
    va_end(ap);
  }
  return (int) __sys_result(__sys_open(name, flags, mode));
}

int close(int fd)
{
  return (int) __sys_result(__sys_close(fd));
}

ssize_t read(int fd, void *buffer, size_t n)
{
  return __sys_result(__sys_read(fd, buffer, n));
}

ssize_t write(int fd, const void *buffer, size_t n)
{
  return __sys_result(__sys_write(fd, buffer, n));
}

off_t lseek(int fd, off_t offset, int whence)
{
  return __sys_result(__sys_lseek(fd, offset, whence));
}

int unlink(const char *name)
{
  return (int) __sys_result(__sys_unlink(name));
}

/* A terminal answers the request for its settings (TCGETS). */
int isatty(int fd)
{
  long settings[8];
  return __sys_result(__syscall6(16, fd, 0x5401, (long) settings, 0, 0, 0)) == 0;
}
