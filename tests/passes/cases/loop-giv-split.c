/* Induction variable splitting in unrolled loops, with strength
   reduction and unrolling in the same run of the loop optimiser: the
   address givs of a loop of unknown count (preconditioned, then four
   copies) and of a loop of 60 iterations (ten copies) each get a base
   register set before the loop, and every copy addresses it plus a
   constant, so one add per group steps each base instead of one add
   per copy.  The load and the store of grid[i][3] += 5 share their base
   register and stay one read-modify-write insn per copy.
RUN: zorb -S -O2 -funroll-loops -fno-rerun-loop-opt -dL %s -o t.s && grep -E "^(Unrolling|Preconditioning|Loop from|Biv [0-9]+ safe|Giv [0-9]+ at|DEST_ADDR|Sharing|Eliminating|Invalid|giv combined)" loop-giv-split.c.11.loop
RUN: zorb -S -O2 -funroll-loops -fno-rerun-loop-opt %s -o - | FileCheck %s
*/
struct point { long x, y, z; } pts[64];
long grid[64][16];
void fill(int n)
{
  int i;
  for (i = 0; i < n; i++) {
    pts[i].x = i;
    pts[i].z = -i;
  }
}
/* CHECK-LABEL: _fill:
   CHECK: L6:
   CHECK: movq %rax, 24(%rdx)
   CHECK: movq %rax, 48(%rdx)
   CHECK: movq %rax, 72(%rdx)
   CHECK: addq $96, %rdx
   CHECK: addq $96, %rcx
   CHECK-NEXT: cmpq
   CHECK-NEXT: jl L6 */
void column(void)
{
  int i;
  for (i = 0; i < 60; i++)
    grid[i][3] += 5;
}
/* CHECK-LABEL: _column:
   CHECK: addq $5, (%rax)
   CHECK-NEXT: addq $5, 128(%rax)
   CHECK-COUNT-8: addq $5,
   CHECK-NEXT: addq $1280, %rax
   CHECK-NEXT: cmpq
   CHECK: ret */
