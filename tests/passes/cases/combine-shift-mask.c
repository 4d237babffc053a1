/* At -O2 the combiner rewrites a shift of a shift: a right shift by 4
   followed by a left shift by 4 is one mask of the low four bits, two
   right shifts are one, and a left and a right shift of the same value
   that make a rotate are one rotate.
   RUN: zorb -S -O2 %s -o c.s && FileCheck %s < c.s */
unsigned long clear_low(unsigned long x)
{
  unsigned long y = x >> 4;
  return y << 4;
}
/* CHECK-LABEL: _clear_low:
   CHECK-NOT: shrq
   CHECK: andq $-16, %rax
   CHECK-NOT: salq
   CHECK: ret */
unsigned long shift_twice(unsigned long x)
{
  unsigned long y = x >> 3;
  return y >> 5;
}
/* CHECK-LABEL: _shift_twice:
   CHECK: shrq $8, %rax
   CHECK-NEXT: ret */
unsigned long rotate(unsigned long x) { return (x << 5) | (x >> 59); }
/* CHECK-LABEL: _rotate:
   CHECK: rolq $5, %rax
   CHECK-NEXT: ret */
