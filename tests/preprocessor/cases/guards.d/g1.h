/*
 * Emits g1 at the first inclusion; G1 then empties later ones.
 */
#ifndef G1
#define G1
g1
#endif
