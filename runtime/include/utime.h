/* utime.h: setting a file's access and modification times. */
#ifndef _UTIME_H
#define _UTIME_H
#include <sys/types.h>
struct utimbuf {
  time_t actime;
  time_t modtime;
};
int utime(const char *name, const struct utimbuf *times);
#endif
