/* EXIT: 1
   RUN: zorb -E -P %s
   RUN: zorb -E -P -H %s */
#include "a.h"
#include "a.h"
#include "b.h"
#include "b.h"
end
