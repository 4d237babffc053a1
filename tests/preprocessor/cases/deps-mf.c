/* RUN: zorb -E -MD %s -o out.i && cat out.d out.i
   RUN: zorb -E -MMD -MF x.d -MT tgt %s && cat x.d */
#include "h.h"
x
