/* -fstack-check: a frame beyond 4088 bytes (with the call-clobbered
   registers it saves) gets the warning in every such function, and the
   hint to use fewer locals only the first time in the compilation.
   (Under -fstack-check each large object is allocated dynamically, so the
   frame is made of many small arrays.)
   RUN: zorb -O0 -S -fstack-check %s -o o0.s */
void use(char *);
#define DECL8(p) char p##0[32], p##1[32], p##2[32], p##3[32], p##4[32], p##5[32], p##6[32], p##7[32];
#define USE8(p) use(p##0); use(p##1); use(p##2); use(p##3); use(p##4); use(p##5); use(p##6); use(p##7);
#define DECLS DECL8(a) DECL8(b) DECL8(c) DECL8(d) DECL8(e) DECL8(f) DECL8(g) DECL8(h) \
              DECL8(i) DECL8(j) DECL8(k) DECL8(l) DECL8(m) DECL8(n) DECL8(o) DECL8(p) DECL8(q)
#define USES USE8(a) USE8(b) USE8(c) USE8(d) USE8(e) USE8(f) USE8(g) USE8(h) \
             USE8(i) USE8(j) USE8(k) USE8(l) USE8(m) USE8(n) USE8(o) USE8(p) USE8(q)
void first_big_frame(void) { DECLS USES }
void small_frame(void) { char a[32]; use(a); }
void second_big_frame(void) { DECLS USES }
