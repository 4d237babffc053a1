/* At -O1 CSE reuses what it already computed: a repeated product is made
   once, a load repeated without a store between is read once, a branch on
   x == 5 lets the taken side use 5 for x, and a test whose outcome is
   known goes away (the 7 it leaves may be folded into a store-flag
   sequence choosing 7 or 9).  It respects volatile reads, stores through
   pointers that may alias and calls, which read memory again.
   RUN: zorb -S -O1 %s -o cse.s && FileCheck %s < cse.s */
long product_twice(long a, long b) { return a * b + (a * b) * 3; }
/* CHECK-LABEL: _product_twice:
   CHECK: imulq
   CHECK-NOT: imulq
   CHECK: ret */
long load_twice(long *p) { long x = *p; long y = *p; return x * y; }
/* CHECK-LABEL: _load_twice:
   CHECK: movq (%rax), %rax
   CHECK-NEXT: imulq %rax, %rax */
long store_between(long *p, long *q) { long x = *p; *q = 1; return x + *p; }
/* CHECK-LABEL: _store_between:
   CHECK: movq (%rax), %rax
   CHECK-NEXT: movq $1, (%rdx)
   CHECK-NEXT: addq (%rcx), %rax */
volatile long v;
long volatile_twice(void) { long x = v; long y = v; return x - y; }
/* CHECK-LABEL: _volatile_twice:
   CHECK: movq _v(%rip), %rax
   CHECK-NEXT: movq _v(%rip), %rdx */
long equal_five(long x, long y) { if (x == 5) return x * y; return y; }
/* CHECK-LABEL: _equal_five:
   CHECK-DAG: cmpq $5, %r
   CHECK-DAG: imulq $5, %rdx, %rax
   CHECK: ret */
long known_test(long x) { long t = x & 3; if (t == 2) { if ((x & 3) == 2) return 7; return 8; } return 9; }
/* CHECK-LABEL: _known_test:
   CHECK: cmpq $2, %rax
   CHECK-NOT: cmpq
   CHECK: {{\$7, %eax|7\(%rax,%rax\)}}
   CHECK-NOT: $8
   CHECK: ret */
long call_between(long *p, long (*f)(void)) { long x = *p; f(); return x + *p; }
/* CHECK-LABEL: _call_between:
   CHECK: movq (%rax), %rbp
   CHECK-NEXT: call *%rdx
   CHECK-NEXT: movq %rbp, %rax
   CHECK-NEXT: addq (%rbx), %rax */
