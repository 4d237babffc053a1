/*
 * Guards n2, but trailing lies outside and appears at both inclusions.
 */
#ifndef N2
#define N2
n2
#endif
trailing
