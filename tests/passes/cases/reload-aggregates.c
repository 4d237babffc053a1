/* Structure copies, structures by value and returned in memory, local
   arrays and unions.
   RUN: zorb -O0 -S %s -o o0.s && grep -c '^_[a-z0-9_]*:$' o0.s
   RUN: zorb -O2 -S %s -o o2.s && grep -c '^_[a-z0-9_]*:$' o2.s */
struct s { long a, b, c, d; };
struct small { int x; char y; };
void copy(struct s *p, struct s *q) { *p = *q; }
struct s retbig(struct s *p) { return *p; }
long field(struct s *p) { return p->b + p->d; }
void set_fields(struct small *p) { p->x = 5; p->y = 'a'; }
long by_value(struct s v) { return v.a + v.c; }
long pass_value(struct s *p) { return by_value(*p); }
long local_struct(long k) { struct s v; v.a = k; v.b = k + 1; v.c = 0; v.d = 3; return field(&v); }
long array_local(long i) { long a[10]; long j; for (j = 0; j < 10; j++) a[j] = j * j; return a[i]; }
union u { long l; char c[8]; };
char union_byte(union u *p) { return p->c[2]; }
