/* EXIT: 1
   RUN: mkdir sub && zorb -E -P %s */
/* A header that names a directory is reported once; the failed entry
   is not read again, so the second include stops there silently. */
#include "sub"
between
#include "sub"
after
