/* RUN: zorb -E -P -dI -dN %s
   RUN: zorb -E -M -dM %s | grep -v '^#define _\|^#define WINNT' */
#include "h.h"
#define F(a) a
#undef F
#define G 1
