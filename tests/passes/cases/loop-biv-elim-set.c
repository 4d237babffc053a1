/* Biv elimination of a biv that is also set to a constant.  In spin the
   ring index i (stepped by 1, set to 0 when it reaches 8) is used only
   in the address ring[i].b and in its test i == 8; the test becomes a
   comparison of the reduced address with ring + 8 x 24 + 8, the address
   register restarting at ring + 8 where i is set, and i goes.  In
   through_pointer the array is reached through a pointer, whose value
   is no object's address: its sum with the bound's image could wrap.
   The check finds the register giv 24i instead, whose values the count
   of 100 bounds, but that giv dies once the address is reduced, so the
   elimination finds no giv and the index stays.
RUN: zorb -S -O2 -fno-rerun-loop-opt -dL %s -o t.s && grep -E "^(;; Function|biv [0-9]+ (can be|was) eliminated|Reg [0-9]+: biv|Cannot eliminate|giv at)" loop-biv-elim-set.c.11.loop
RUN: zorb -S -O2 -fno-rerun-loop-opt %s -o - | FileCheck %s
*/
struct cell {
  long a, b, c;
} ring[8];
long wraps;

long spin(void)
{
  long k, i = 0, s = 0;
  for (k = 0; k < 100; k++) {
    s += ring[i].b * k;
    i++;
    if (i == 8) {
      i = 0;
      wraps++;
    }
  }
  return s;
}
/* CHECK-LABEL: _spin:
   CHECK: movq $_ring+200, [[B:%r[a-z0-9]+]]
   CHECK: [[L:L[0-9]+]]:
   CHECK-NEXT: movq ([[G:%r[a-z0-9]+]]),
   CHECK-NOT: incq
   CHECK: addq $24, [[G]]
   CHECK-NOT: incq
   CHECK: cmpq [[B]], [[G]]
   CHECK-NEXT: je
   CHECK: movq $_ring+8, [[G]]
   CHECK-NEXT: incq
   CHECK-NEXT: jmp */

long through_pointer(struct cell *p)
{
  long k, i = 0, s = 0;
  for (k = 0; k < 100; k++) {
    s += p[i].b * k;
    i++;
    if (i == 8) {
      i = 0;
      wraps++;
    }
  }
  return s;
}
/* CHECK-LABEL: _through_pointer:
   CHECK: [[L:L[0-9]+]]:
   CHECK: cmpq $8,
   CHECK-NEXT: je */
