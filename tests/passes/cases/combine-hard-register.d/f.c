/* Hands back its first argument unchanged, without touching memory through q. */
long f(long a, long *q) { return a; }
