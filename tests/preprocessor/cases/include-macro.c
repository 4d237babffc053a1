/* EXIT: 1
   RUN: zorb -E -P -I . %s */
#define HDR <sub/h.h>
#define Q "sub/q.h"
#define GLUE(a) <sub/a.h>
#include HDR
#include Q
#include GLUE(r)
#include <sub/h.h
