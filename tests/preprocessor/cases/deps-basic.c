/* RUN: zorb -M -I inc -isystem sys %s
   RUN: zorb -MM -MP -I inc -isystem sys %s
   RUN: zorb -M -MT 'a b' -MQ 'c d$' -I inc -isystem sys %s */
#include "a.h"
#include "b.h"
#include <s.h>
