/* EXIT: 1
   RUN: zorb -E -P %s */
#define
#define 3
#define defined
#undef x extra
#foo
#
#include
#include "x.h" junk
#include ""
#line x
#line 5 6
#ifdef
#endif
#else
#elif 1
#endif
#if 1
#else
#else
#endif
#ident 5
# 7 "f.c" 1 1
after
#error some "text" here
#warning careful
