/* RUN: zorb -E -I inc -isystem sys %s */
#include "a.h"
#include "a.h"
#include <s.h>
after __INCLUDE_LEVEL__
