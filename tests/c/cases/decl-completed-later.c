/* File-scope declarations of a struct still incomplete are laid out when
   its definition ends, also when typedefs of structs never defined, and
   definitions of other structs, come between.
   RUN: zorb -S -O0 %s -o - | FileCheck %s */
typedef struct never N;
typedef struct late1 L1;
struct late1 v1;
struct other { int i; };
struct late1 v2[2];
typedef struct late2 LA[];
LA v3;
N *np;
struct late1 { long a, b; };
struct late2 { char c[3]; };
struct other o;
long f(void) { return sizeof v1 + sizeof v2; }
/* CHECK: movl $48, %eax
   CHECK: .comm _v1, 16 # 16
   CHECK: .comm _v2, 32 # 32
   CHECK: .comm _v3, 16 # 3
   CHECK: .comm _o, 16 # 8 */
