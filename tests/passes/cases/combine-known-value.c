/* At -O2 the combiner knows what an earlier insn left in a register:
   after a byte is loaded with zero extension, a mask of its low eight
   bits is redundant and disappears when the mask is merged into its
   user.  In known_mask the register is set once; in history_mask it is
   set twice, and only the value recorded since the last store to it
   tells the bits.  The -dc dump ends with the totals over the file.
   RUN: zorb -S -O2 -dc %s -o c.s && FileCheck %s < c.s
   RUN: FileCheck --check-prefix=DUMP %s < combine-known-value.c.16.combine */
unsigned long known_mask(unsigned char *p, unsigned long *q)
{
  unsigned long x = *p;
  q[0] = x;
  return (x & 255) | 256;
}
/* CHECK-LABEL: _known_mask:
   CHECK: movzbq (%rax), %rax
   CHECK-NOT: and
   CHECK: orq $256, %rax
   CHECK: ret */
long history_mask(unsigned char *p, long w, long *q, int c)
{
  long x = w;
  if (c)
    x = 7;
  q[0] = x;
  x = *p;
  q[1] = x;
  return (x & 255) + w;
}
/* CHECK-LABEL: _history_mask:
   CHECK: movzbq (%rax), %rax
   CHECK-NOT: and
   CHECK: addq %rdx, %rax
   CHECK: ret */
/* DUMP: ;; Function known_mask
   DUMP: ;; Function history_mask
   DUMP: ;; Combiner totals:
*/
