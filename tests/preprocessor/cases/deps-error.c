/* EXIT: 1
   RUN: zorb -M %s */
#include "a.h"
#error stop
