/*
 * Includes another header before defining its own structure, nesting them.
 */
#include "inner.h"
struct outer_t { int o; };
