/* Emits in_r, reached once GLUE(r) has become <sub/r.h>. */
in_r
