/* The result is the middle argument alone; p is never dereferenced. */
long f(long *p, long a, long b) { return a; }
