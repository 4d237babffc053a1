/* EXIT: 1
   RUN: zorb -E -P %s 2>&1 | tail -2 */
#include "nested-too-deep.c"
