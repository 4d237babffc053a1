/* Emits in_a, then continues with the next h.h on the path. */
in_a
#include_next <h.h>
