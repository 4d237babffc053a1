/* At -O2 the combiner merges the insn before a compare into it: an and
   compared with zero is one test (a single bit chosen between two
   constants is that bit scaled, with no compare), and a constant added, exclusive-ored
   or a complement taken before an equality test moves into the
   compared constant.
   RUN: zorb -S -O2 %s -o c.s && FileCheck %s < c.s */
int and_zero(long a, long b) { return (a & b) == 0; }
/* CHECK-LABEL: _and_zero:
   CHECK-NOT: andq
   CHECK: testq %rdx, %rax
   CHECK: ret */
int bit_clear(long a)
{
  if ((a & 8) == 0)
    return 3;
  return 7;
}
/* CHECK-LABEL: _bit_clear:
   CHECK-NOT: test
   CHECK: shrq $3, %rax
   CHECK-NEXT: andl $1, %eax
   CHECK-NEXT: leaq 3(,%rax,4), %rax
   CHECK-NEXT: ret */
int xor_equal(long a) { return (a ^ 12) == 5; }
/* CHECK-LABEL: _xor_equal:
   CHECK-NOT: xorq
   CHECK: cmpq $9, %rax
   CHECK: ret */
int not_equal(long a) { return ~a != 5; }
/* CHECK-LABEL: _not_equal:
   CHECK-NOT: notq
   CHECK: cmpq $-6, %rax
   CHECK: ret */
