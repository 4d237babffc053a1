/* Insns that name labels merged by the combiner: the address of a jump
   table into the table jump, a label address into the computed goto
   that reads it, one label address used twice, and label differences
   folded into the arithmetic that uses them.  A label deleted while a
   merged insn still names it, or a jump sent to the wrong label, gives
   other values (or no program).
   RUN: zorb-exec -O1 %s
   RUN: zorb-exec -O2 %s
   RUN: zorb-exec -O3 %s */
#include <stdio.h>

long dense(long x)
{
  switch (x) {
  case 0: return 3;
  case 1: return 7;
  case 2: return 11;
  case 3: return 2;
  case 4: return 9;
  case 5: return 1;
  case 7: return 40;
  default: return -1;
  }
}

long table_goto(long i)
{
  static void *const table[] = {&&one, &&two, &&three};
  goto *table[i % 3];
one:
  return 11;
two:
  return 22;
three:
  return 33;
}

long chosen_goto(long i)
{
  void *p = &&low;
  if (i > 5)
    p = &&high;
  goto *p;
low:
  return i * 2;
high:
  return i * 3;
}

long direct_goto(long i)
{
  void *p = &&there;
  i = i + 1;
  goto *p;
elsewhere:
  i = i - 100;
there:
  if (i == 3)
    goto elsewhere;
  return i * 5;
}

long twice_used(long i)
{
  void *p = &&back;
  long n = 0;
back:
  n = n + i;
  if (n < 20)
    goto *p;
  return n;
}

long label_span(long i)
{
  static const long rel[] = {&&two - &&one, &&three - &&one};
  long k = (rel[0] > 0) + (rel[1] > rel[0]) * 2;
  if (i > 100)
    goto *(&&one + rel[0]);
one:
  k = k + 1;
two:
  k = k * 3;
three:
  return k + i;
}

long label_offsets(long i)
{
  static void *const table[] = {&&one, &&two, &&three};
  static const long rel[] = {&&two - &&one, &&three - &&one};
  long base = (long) &&one;
  goto *table[i];
one:
  return (long) table[1] - base - rel[0] + 1;
two:
  return (long) table[2] - base - rel[1] + 20;
three:
  return (long) &&three - (long) &&one - rel[1] + 300 + rel[0] - ((long) &&two - base);
}

int main(void)
{
  long i;
  for (i = -1; i < 10; i++)
    printf("%ld %ld %ld %ld %ld\n", dense(i), i >= 0 ? table_goto(i) : 0, chosen_goto(i),
           direct_goto(i), i > 0 ? twice_used(i) : 0);
  printf("%ld %ld\n", label_span(1), label_span(7));
  printf("%ld %ld %ld\n", label_offsets(0), label_offsets(1), label_offsets(2));
  return 0;
}
