/*
 * Emits g2 once, with the guard spelled as #if !defined.
 */
#if !defined(G2)
#define G2
g2
#endif
