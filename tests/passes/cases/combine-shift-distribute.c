/* At -O2 a shift of an inclusive or is the or of the shifted operands:
   the operand whose bits all shift out is dropped and what is left
   merges into one instruction.
   RUN: zorb -S -O2 %s -o c.s && FileCheck %s < c.s */
/* The low byte shifts out: what is left is the sign extension of a's
   low byte. */
long low_byte_signed(long a, long b) { return ((a << 56) | (b & 0xff)) >> 56; }
/* CHECK-LABEL: _low_byte_signed:
   CHECK-NOT: orq
   CHECK: movsbq %al,%rax
   CHECK-NEXT: ret */
/* The three low bits of b shift out: a's top bits cleared is left. */
unsigned long top_cleared(unsigned long a, unsigned long b) { return ((a << 3) | (b & 7)) >> 3; }
/* CHECK-LABEL: _top_cleared:
   CHECK-NOT: orq
   CHECK: salq $3, %rax
   CHECK-NEXT: shrq $3, %rax
   CHECK-NEXT: ret */
