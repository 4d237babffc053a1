/* At -O2 the combiner rebuilds a mask of a shifted value as a bit-field
   extraction where the machine has an insn for it: a field tested
   against zero is one test of the field's bits in place, for a value in
   a register and for a structure's bit-field alike.  Where it has none
   (the field as a value) the shift and the mask stay, the shortest form.
   A shift inside a sum becomes the scaled index of one lea.
   RUN: zorb -S -O2 %s -o c.s && FileCheck %s < c.s */
struct fields {
  unsigned long low : 3, f : 5, rest : 56;
};
int field_set(unsigned long x)
{
  if ((x >> 3) & 0x1f)
    return 3;
  return 7;
}
/* CHECK-LABEL: _field_set:
   CHECK-NOT: shrq
   CHECK: testl $248, %eax
   CHECK: ret */
int bit_field_set(struct fields v)
{
  if (v.f)
    return 3;
  return 7;
}
/* CHECK-LABEL: _bit_field_set:
   CHECK-NOT: shrq
   CHECK: testl $248, %eax
   CHECK: ret */
unsigned long field_value(unsigned long x) { return (x >> 3) & 0x1f; }
/* CHECK-LABEL: _field_value:
   CHECK: shrq $3, %rax
   CHECK-NEXT: andl $31, %eax
   CHECK-NEXT: ret */
long times_three(long x) { return (x << 1) + x; }
/* CHECK-LABEL: _times_three:
   CHECK: leaq (%rax,%rax,2), %rax
   CHECK-NEXT: ret */
