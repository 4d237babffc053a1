/* time.h: calendar time and processor time; local time is UTC. */
#ifndef _TIME_H
#define _TIME_H
#include <stddef.h>
#ifndef _TIME_T
#define _TIME_T
/* Declares calendar and processor time, guarding time_t and clock_t with the macros sys/types.h
   uses, so both headers can be included in either order. */
typedef long time_t;
#endif
#ifndef _CLOCK_T
#define _CLOCK_T
typedef long clock_t;
#endif
#ifndef NULL
#define NULL ((void *) 0)
#endif
/* Divide a clock() difference by this; times() ticks run at 100 a second instead. */
#define CLOCKS_PER_SEC 1000000L
struct tm {
  int tm_sec, tm_min, tm_hour, tm_mday, tm_mon, tm_year, tm_wday, tm_yday, tm_isdst;
};
time_t time(time_t *t);
clock_t clock(void);
double difftime(time_t end, time_t start);
struct tm *gmtime(const time_t *t);
struct tm *localtime(const time_t *t);
time_t mktime(struct tm *tm);
char *asctime(const struct tm *tm);
char *ctime(const time_t *t);
size_t strftime(char *s, size_t max, const char *format, const struct tm *tm);
#endif
