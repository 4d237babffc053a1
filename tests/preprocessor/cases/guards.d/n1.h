/*
 * Guards n1 with a condition that has more than a !defined test.
 */
#if !defined(N1) && 1
#define N1
n1
#endif
