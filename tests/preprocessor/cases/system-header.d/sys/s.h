/* Redefines A with another value, then warns, all inside a system directory. */
#define A 1
#define A 2
#warning shown
sys
