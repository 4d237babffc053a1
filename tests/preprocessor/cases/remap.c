/* RUN: zorb -E -P -I d %s */
#include "long_name.h"
