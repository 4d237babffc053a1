/* stddef.h: the standard definitions of the runtime (every integer type
   but char is 64 bits wide). */
#ifndef _STDDEF_H
#define _STDDEF_H
typedef __SIZE_TYPE__ size_t;
typedef __PTRDIFF_TYPE__ ptrdiff_t;
#ifndef __cplusplus
typedef __WCHAR_TYPE__ wchar_t;
#endif
#ifndef NULL
#define NULL ((void *) 0)
#endif
#define offsetof(type, member) ((size_t) &((type *) 0)->member)
#endif
