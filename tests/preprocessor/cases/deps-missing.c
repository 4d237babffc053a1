/* RUN: zorb -M -MG %s */
#include <gen.h>
#include "gen2.h"
