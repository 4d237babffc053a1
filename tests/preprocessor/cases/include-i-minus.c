/* RUN: zorb -E -P -I q -I- -I b %s */
#include "h.h"
#include <h.h>
