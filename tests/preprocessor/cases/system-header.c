/* RUN: zorb -E -P -isystem sys %s
   RUN: zorb -E -P -isystem sys -Wsystem-headers %s */
#include <s.h>
