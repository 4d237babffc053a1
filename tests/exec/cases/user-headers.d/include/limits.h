/* The program's own <limits.h>, found before the runtime's. */
#define OWN_LIMITS_H 1
#define LONG_MAX 7L
