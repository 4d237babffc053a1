/* stdarg.h: variable arguments on the compiler's built-ins. */
#ifndef _STDARG_H
#define _STDARG_H
typedef __builtin_va_list va_list;
#ifdef __clang__
/* the runtime's own sources built for the host, for their unit tests */
#define va_start(ap, last) __builtin_va_start((ap), last)
#else
#define va_start(ap, last) __builtin_stdarg_start((ap), last)
#endif
#define va_arg(ap, type) __builtin_va_arg((ap), type)
#define va_end(ap) __builtin_va_end(ap)
#define va_copy(dst, src) __builtin_va_copy((dst), (src))
#endif
