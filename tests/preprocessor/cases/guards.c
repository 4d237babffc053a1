/* RUN: zorb -E -P -H %s 2>&1 */
#include "g1.h"
#include "g1.h"
#include "g2.h"
#include "g2.h"
#include "n1.h"
#include "n1.h"
#include "n2.h"
#include "n2.h"
