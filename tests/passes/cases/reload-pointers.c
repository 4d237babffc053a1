/* Pointers, loads, stores and address arithmetic after reload.
   RUN: zorb -O0 -S %s -o o0.s && grep -c '^_[a-z0-9_]*:$' o0.s
   RUN: zorb -O2 -S %s -o o2.s && grep -c '^_[a-z0-9_]*:$' o2.s */
long deref(long *p) { return *p; }
void store(long *p, long v) { *p = v; }
long index2(long *p, long i) { return p[i] + p[i + 1]; }
char getc3(char *s) { return s[3]; }
void putc3(char *s, char c) { s[3] = c; }
long *advance(long *p, long n) { return p + n; }
long diff(long *a, long *b) { return a - b; }
long sum_array(long *a, long n) { long s = 0; long i; for (i = 0; i < n; i++) s += a[i]; return s; }
void swap(long *a, long *b) { long t = *a; *a = *b; *b = t; }
long chain(long **pp) { return **pp + 1; }
long strlen1(const char *s) { long n = 0; while (s[n]) n++; return n; }
