/* The label recounts of the jump pass and of life pass over the insns in
   which the walk just before them met no label; here each label is named
   by an insn of another shape (a store to the frame, to a global, to an
   indexed slot, a compare, a load of the address), and each count stays
   what a walk of every insn gives.
RUN: zorb -S -O0 -dj -df %s -o t.s; grep -o 'code_label.*uses\]' label-recount-insn-shapes-dump.c.03.jump label-recount-insn-shapes-dump.c.15.life
*/
void *slot;
void *table[4];
int f(int x)
{
  void *p = &&a;
  slot = &&b;
  table[x & 3] = &&c;
  if (p == &&d)
    return 5;
  p = (char *) &&e + 1;
  if (x > 2)
    goto *table[x & 3];
  goto *slot;
a:
  return 1;
b:
  return 2;
c:
  return 3;
d:
  return 4;
e:
  return (int) (long) p;
}
