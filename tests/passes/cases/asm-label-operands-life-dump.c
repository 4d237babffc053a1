/* An unreachable asm that names two labels is deleted by the jump pass's
   tidy; life's dump shows each label's uses as a fresh count gives them.
RUN: zorb -S -O0 -df %s -o t.s; grep -o 'code_label.*uses\]' asm-label-operands-life-dump.c.15.life
*/
int g(int x)
{
  if (x)
    goto l1;
  return 3;
l0:
  __asm__ volatile("" : : "i"(&&l1), "i"(&&l0));
l1:
  return x;
}
