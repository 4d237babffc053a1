/* RUN: zorb -E -P -I a -I b %s */
#include <h.h>
#import "i.h"
#import "i.h"
#include "i.h"
#include_next "i.h"
