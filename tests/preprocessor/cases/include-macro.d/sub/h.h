/* Emits in_h, showing that an include reached sub/h.h. */
in_h
