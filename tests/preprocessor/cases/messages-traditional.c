/* RUN: zorb -E -P -Wtraditional %s */
#define f(x) "x is here" 'x'
#define g() 1
#if 1
#elif 2
#endif
 #define indented 1
#warning hidden
#if +1 && 1u
#endif
g
#if '\a' && '\x41'
#endif
