/* RUN: zorb -E -P %s | grep -v TIME */
#define f(x) x
__LINE__ __FILE__ __BASE_FILE__ __INCLUDE_LEVEL__ __STDC__ __USER_LABEL_PREFIX__
f(__LINE__
)
#line 100 "a\\b.c"
__LINE__ __FILE__
TIME __TIME__ __DATE__
