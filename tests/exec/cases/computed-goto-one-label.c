/* A computed goto whose only target label is the one right after it: at
   -O0 the label is deleted as a label and kept as a name, and the note
   of the insn loading its address, which still names it, is copied with
   the insn by register elimination (once an internal error).
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O2 %s */
#include <stdio.h>

long direct_goto(long i)
{
  void *p = &&there;
  i = i + 1;
  goto *p;
there:
  return i * 5;
}

int main(void)
{
  printf("%ld %ld\n", direct_goto(2), direct_goto(-7));
  return 0;
}
