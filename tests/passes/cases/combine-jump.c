/* At -O2 jumps take part in merges: the load of a jump table's entry
   becomes the memory operand of the indirect jump, which reads the
   table itself.
   RUN: zorb -S -O2 %s -o c.s && FileCheck %s < c.s */
long pick(long k, long *q)
{
  switch (k) {
  case 0: return q[0];
  case 1: return q[1] + 3;
  case 2: return q[2] * 5;
  case 3: return q[3] - 7;
  case 4: return q[4] ^ 9;
  case 5: return 11;
  }
  return 0;
}
/* CHECK-LABEL: _pick:
   CHECK: ja
   CHECK-NEXT: jmp *[[TABLE:L[0-9]+]](,%rax,8)
   CHECK: [[TABLE]]:
   CHECK: ret */
