/* runtime/lib/systime.c: the POSIX clocks: times and gettimeofday. */
#include <sys/times.h>
#include <sys/time.h>
#include "runtime.h"

/* Both functions let the kernel fill local arrays and copy the fields to the caller's record only
   on success; on failure they return -1 with errno set by __sys_result. */
clock_t times(struct tms *t)
{
  long k[4];
  long r = __sys_result(__syscall6(100, (long) k, 0, 0, 0, 0, 0));
  if (r == -1)
    return (clock_t) -1;
  t->tms_utime = k[0];
  t->tms_stime = k[1];
  t->tms_cutime = k[2];
  t->tms_cstime = k[3];
  return r;
}

/* The kernel's time zone record is two 32-bit numbers. */
int gettimeofday(struct timeval *tv, struct timezone *tz)
{
  long k[2];
  unsigned char zone[8];
  long r = __sys_result(__syscall6(96, tv ? (long) k : 0, tz ? (long) zone : 0, 0, 0, 0, 0));
  if (r < 0)
    return -1;
  if (tv) {
    tv->tv_sec = k[0];
    tv->tv_usec = k[1];
  }
  if (tz) {
    long west = (long) ((unsigned long) zone[0] | (unsigned long) zone[1] << 8 |
                        (unsigned long) zone[2] << 16 | (unsigned long) zone[3] << 24);
    /* The bytes were joined as an unsigned number, so the sign is restored here: 0xffffffc4
       becomes -60. */
    tz->tz_minuteswest = (int) (west >= 0x80000000L ? west - 0x100000000L : west);
    tz->tz_dsttime = zone[4] | zone[5] << 8;
  }
  return 0;
}
