/* output/stand-ins.cc: the least of the final pass that the RTL layer
   calls before it is built.  Each definition is marked STAND-IN and goes
   when the real one lands. */
#include "output/output.h"
#include "rtl/rtl-internal.h"
#include "base/base.h"

#include <stdio.h>
#include <string.h>

/* The pass sequence's operation; it reports to the sequence's test hook. */

