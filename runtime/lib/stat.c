/* runtime/lib/stat.c: file status, permissions, owners and times.  The
   kernel's status record has 32-bit fields where this data model has none;
   they are read byte by byte into the runtime's record. */
#include <sys/stat.h>
#include <utime.h>
#include <string.h>
#include "runtime.h"

static unsigned long field64(const unsigned char *p)
{
  unsigned long v;
  memcpy(&v, p, sizeof v);
  return v;
}

static unsigned long field32(const unsigned char *p)
{
  return (unsigned long) p[0] | (unsigned long) p[1] << 8 | (unsigned long) p[2] << 16 |
         (unsigned long) p[3] << 24;
}

/* The kernel's x86-64 record: 144 bytes; its offsets. */
static void convert_status(const unsigned char *k, struct stat *s)
{
  s->st_dev = field64(k);
  s->st_ino = field64(k + 8);
  s->st_nlink = field64(k + 16);
  s->st_mode = field32(k + 24);
  s->st_uid = field32(k + 28);
  s->st_gid = field32(k + 32);
  s->st_rdev = field64(k + 40);
  s->st_size = (off_t) field64(k + 48);
  s->st_blksize = (blksize_t) field64(k + 56);
  s->st_blocks = (blkcnt_t) field64(k + 64);
  s->st_atime = (time_t) field64(k + 72);
  s->st_mtime = (time_t) field64(k + 88);
  s->st_ctime = (time_t) field64(k + 104);
}

static int status_call(long number, long what, struct stat *s)
{
  long k[18];
  long r = __sys_result(__syscall6(number, what, (long) k, 0, 0, 0, 0));
  if (r < 0)
    return -1;
  convert_status((const unsigned char *) k, s);
  return 0;
}

int stat(const char *name, struct stat *s)
{
  return status_call(4, (long) name, s);
}

int fstat(int fd, struct stat *s)
{
  return status_call(5, fd, s);
}

int lstat(const char *name, struct stat *s)
{
  return status_call(6, (long) name, s);
}

int fchmod(int fd, mode_t mode)
{
  return (int) __sys_result(__syscall6(91, fd, (long) mode, 0, 0, 0, 0));
}

/* (uid_t) -1 leaves the owner as it is: the kernel's 32-bit -1. */
int fchown(int fd, uid_t owner, gid_t group)
{
  return (int) __sys_result(__syscall6(93, fd, (long) (owner & 0xffffffffUL),
                                       (long) (group & 0xffffffffUL), 0, 0, 0));
}

/* The kernel's record is two 64-bit times, as here. */
int utime(const char *name, const struct utimbuf *times)
{
  long t[2];
  if (times) {
    t[0] = times->actime;
    t[1] = times->modtime;
  }
  return (int) __sys_result(__syscall6(132, (long) name, times ? (long) t : 0, 0, 0, 0, 0));
}
