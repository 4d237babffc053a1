/* char and int values: narrow loads, stores and extensions through
   reload.
   RUN: zorb -O0 -S %s -o o0.s && grep -c '^_[a-z0-9_]*:$' o0.s
   RUN: zorb -O2 -S %s -o o2.s && grep -c '^_[a-z0-9_]*:$' o2.s */
char lower(char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; }
unsigned char ubyte(unsigned char *p) { return p[1] + p[2]; }
int iadd(int a, int b) { return a + b; }
unsigned uwrap(unsigned a) { return a * 2654435761u; }
long widen(int a) { return a; }
int narrow(long a) { return (int) a; }
void copy_bytes(char *d, const char *s, long n) { long i; for (i = 0; i < n; i++) d[i] = s[i]; }
int count_char(const char *s, char c) { int n = 0; long i; for (i = 0; s[i]; i++) if (s[i] == c) n++; return n; }
