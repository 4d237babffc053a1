/* RUN: zorb -E -P %s | grep -Ec '^"[A-Z][a-z][a-z] [ 1-3][0-9] [0-9]{4}" "[0-9]{2}:[0-9]{2}:[0-9]{2}" same$' */
#define D __DATE__
#if 1
__DATE__ __TIME__ same
#endif
