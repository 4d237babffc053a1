/* RUN: zorb -E -H -I inc %s >/dev/null */
#include "a.h"
#include "g.h"
#include "g.h"
