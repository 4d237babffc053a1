/* runtime/lib/time.c: calendar time in UTC and processor time. */
#include <time.h>
#include <stdio.h>
#include <string.h>
#include "runtime.h"

/* Reads the clocks and converts between second counts, broken-down UTC dates and text. gmtime is
   the centre: localtime is the same function, mktime uses it to normalise its record, and ctime
   goes through it to asctime. gmtime and asctime each return a static buffer, so a later call
   overwrites an earlier result. */
time_t time(time_t *t)
{
  long seconds, nanoseconds;
  __sys_clock_gettime(0, &seconds, &nanoseconds);
  if (t)
    *t = seconds;
  return seconds;
}

clock_t clock(void)
{
  long seconds, nanoseconds;
  __sys_clock_gettime(2, &seconds, &nanoseconds);
  return seconds * 1000000L + nanoseconds / 1000;
}

double difftime(time_t end, time_t start)
{
  return (double) (end - start);
}

static int leap(long year)
{
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

static const int month_days[12] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };

struct tm *gmtime(const time_t *t)
{
  static struct tm tm;
  long days = *t / 86400, seconds = *t % 86400, year = 1970;
  int month = 0;
  /* Division rounds towards zero, so times before 1970 are moved to the day below: -1 becomes day
     -1, second 86399. */
  if (seconds < 0) {
    seconds += 86400;
    days--;
  }
  tm.tm_sec = (int) (seconds % 60);
  tm.tm_min = (int) (seconds / 60 % 60);
  tm.tm_hour = (int) (seconds / 3600);
  /* The remainder may be as low as -6, and adding 11 keeps the sum positive. Day 0 gives 11 % 7 =
     4, Thursday. */
  tm.tm_wday = (int) (((days % 7) + 11) % 7);     /* 1 January 1970 was a Thursday */
  for (;;) {
    long length = leap(year) ? 366 : 365;
    if (days >= 0 && days < length)
      break;
    /* Going back, the year steps first because the length to add is that of the year being
       entered: day -1 becomes day 364 of 1969. */
    if (days < 0) {
      year--;
      days += leap(year) ? 366 : 365;
    } else {
      days -= length;
      year++;
    }
  }
  tm.tm_yday = (int) days;
  while (days >= month_days[month] + (month == 1 && leap(year))) {
    days -= month_days[month] + (month == 1 && leap(year));
    month++;
  }
  tm.tm_mon = month;
  tm.tm_mday = (int) days + 1;
  tm.tm_year = (int) (year - 1900);
  tm.tm_isdst = 0;
  return &tm;
}

struct tm *localtime(const time_t *t)
{
  return gmtime(t);
}

/* Days from 1 January 1970 to the date (month 1 to 12), proleptic
   Gregorian calendar. */
static long days_from_civil(long year, long month, long day)
{
  long era, year_of_era, day_of_year;
  /* Years are counted from March here, so that a leap day is the last day of its year; January and
     February belong to the year before. */
  year -= month <= 2;
  /* Rounds down for negative years as well: -1 falls in era -1, which keeps year_of_era within 0
     to 399. */
  era = (year >= 0 ? year : year - 399) / 400;
  year_of_era = year - era * 400;
  /* The fraction yields the days before each month counted from March: 0 for March, 31 for April,
     306 for January. */
  day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  return era * 146097 + year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year -
         719468;
}

/* Fields out of their ranges carry into the next; the record is then
   rewritten normalised, its week and year days included. */
time_t mktime(struct tm *tm)
{
  long year = tm->tm_year + 1900L, month = tm->tm_mon;
  time_t t;
  year += month / 12;
  month %= 12;
  /* The remainder keeps the sign of the month: -1 becomes December of the year before, while 14
     has already become March of the next. */
  if (month < 0) {
    month += 12;
    year--;
  }
  /* The day is added outside the call, so any value carries: 32 January comes out as 1 February. */
  t = (days_from_civil(year, month + 1, 1) + tm->tm_mday - 1) * 86400L + tm->tm_hour * 3600L +
      tm->tm_min * 60L + tm->tm_sec;
  *tm = *gmtime(&t);
  return t;
}

static const char *const day_names[7] = { "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat" };
static const char *const month_names[12] = { "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };
static const char *const full_day_names[7] = { "Sunday", "Monday", "Tuesday", "Wednesday",
                                               "Thursday", "Friday", "Saturday" };
static const char *const full_month_names[12] = {
  "January", "February", "March", "April", "May", "June", "July", "August", "September",
  "October", "November", "December"
};

char *asctime(const struct tm *tm)
{
  static char text[64];
  sprintf(text, "%.3s %.3s%3d %.2d:%.2d:%.2d %d\n", day_names[tm->tm_wday % 7],
          month_names[tm->tm_mon % 12], tm->tm_mday, tm->tm_hour, tm->tm_min, tm->tm_sec,
          1900 + tm->tm_year);
  return text;
}

char *ctime(const time_t *t)
{
  return asctime(localtime(t));
}

/* The conversions of the C locale; %c, %x and %X in their C forms. */
size_t strftime(char *s, size_t max, const char *format, const struct tm *tm)
{
  size_t n = 0;
  char piece[128];
  /* Each round builds one piece, a plain character or a conversion, and appends it if it fits. */
  for (; *format; format++) {
    size_t k;
    if (*format != '%') {
      piece[0] = *format;
      piece[1] = 0;
    } else {
      switch (*++format) {
      case 'a': sprintf(piece, "%.3s", day_names[tm->tm_wday % 7]); break;
      case 'A': strcpy(piece, full_day_names[tm->tm_wday % 7]); break;
      case 'b': sprintf(piece, "%.3s", month_names[tm->tm_mon % 12]); break;
      case 'B': strcpy(piece, full_month_names[tm->tm_mon % 12]); break;
      case 'c':
        sprintf(piece, "%.3s %.3s %2d %.2d:%.2d:%.2d %d", day_names[tm->tm_wday % 7],
                month_names[tm->tm_mon % 12], tm->tm_mday, tm->tm_hour, tm->tm_min,
                tm->tm_sec, tm->tm_year + 1900);
        break;
      case 'd': sprintf(piece, "%.2d", tm->tm_mday); break;
      case 'H': sprintf(piece, "%.2d", tm->tm_hour); break;
      /* Hours 0 and 12 both print as 12, and 13 prints as 01. */
      case 'I': sprintf(piece, "%.2d", tm->tm_hour % 12 ? tm->tm_hour % 12 : 12); break;
      case 'j': sprintf(piece, "%.3d", tm->tm_yday + 1); break;
      case 'm': sprintf(piece, "%.2d", tm->tm_mon + 1); break;
      case 'M': sprintf(piece, "%.2d", tm->tm_min); break;
      case 'p': strcpy(piece, tm->tm_hour < 12 ? "AM" : "PM"); break;
      case 'S': sprintf(piece, "%.2d", tm->tm_sec); break;
      /* Days before the first Sunday are week 0. If 1 January is a Sunday this gives 7 / 7 = 1; if
         a Monday, 6 / 7 = 0. */
      case 'U': sprintf(piece, "%.2d", (tm->tm_yday + 7 - tm->tm_wday) / 7); break;
      case 'w': sprintf(piece, "%d", tm->tm_wday); break;
      /* The same count with weeks from Monday: (tm_wday + 6) % 7 makes Monday 0 and Sunday 6. */
      case 'W': sprintf(piece, "%.2d", (tm->tm_yday + 7 - (tm->tm_wday + 6) % 7) / 7); break;
      case 'x':
        sprintf(piece, "%.2d/%.2d/%.2d", tm->tm_mon + 1, tm->tm_mday, tm->tm_year % 100);
        break;
      case 'X': sprintf(piece, "%.2d:%.2d:%.2d", tm->tm_hour, tm->tm_min, tm->tm_sec); break;
      case 'y': sprintf(piece, "%.2d", tm->tm_year % 100); break;
      case 'Y': sprintf(piece, "%d", tm->tm_year + 1900); break;
      case 'Z': strcpy(piece, "GMT"); break;
      case '%': strcpy(piece, "%"); break;
      /* The format ends in a lone '%'. Stepping back lets the loop's increment land on the
         terminator instead of beyond it. */
      case 0: format--; piece[0] = 0; break;
      default: sprintf(piece, "%%%c", *format); break;
      }
    }
    k = strlen(piece);
    /* Equality fails too, because the terminator needs a byte. On failure S may hold earlier
       pieces without a terminator. */
    if (n + k >= max)
      return 0;
    memcpy(s + n, piece, k);
    n += k;
  }
  /* Reached with MAX 0 and an empty format, when there is no room even for the terminator. */
  if (n >= max)
    return 0;
  s[n] = 0;
  return n;
}
