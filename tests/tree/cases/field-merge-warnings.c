/* Tests of neighbouring small members joined by && and || merge into one
   masked comparison of their unit when optimising; only tests that
   really contradict each other warn.  Signed chars and fields beside
   bit-fields must not draw "`and' of mutually exclusive equal-tests is
   always 0", "`or' of unmatched not-equal tests is always 1" or
   "comparison is always 0".
   RUN: zorb -O1 -S %s -o - | FileCheck %s
   RUN: zorb -O2 -S %s -o - | FileCheck %s */
struct S { long x; char a, b; };
struct R { char a; unsigned r : 1; };

/* CHECK-LABEL: _and_of_chars:
   CHECK: cmpw $513,
   CHECK-NOT: cmp
   CHECK: ret */
int and_of_chars(struct S *p) { return p->a == 1 && p->b == 2; }

/* CHECK-LABEL: _or_of_chars:
   CHECK: cmpw $-128,
   CHECK-NOT: cmp
   CHECK: ret */
int or_of_chars(struct S *p) { return p->a != -128 || p->b != -1; }

/* CHECK-LABEL: _char_beside_bit_field:
   CHECK: andl $511,
   CHECK: cmpw $256,
   CHECK: ret */
int char_beside_bit_field(struct R *p) { return !p->r || p->a; }

/* The real contradiction still warns. */
int contradiction(struct S *p) { return (p->a & 1) == 1 && (p->a & 3) == 2; }
