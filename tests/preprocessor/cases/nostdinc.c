/* EXIT: 1
   RUN: zorb -E -P -nostdinc %s */
#include <x.h>
