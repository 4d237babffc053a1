/* A table of label addresses in a static initializer inside a function:
   each element is the label's internal name, the labels stay in the code
   (with the code they start) though only the computed goto reaches them,
   and a difference of two labels is a link-time constant.
   RUN: zorb -O2 -S %s -o - ASM-OUT */
long pick(long i)
{
  static void *const table[] = { &&one, &&two, &&three };
  static const long rel[] = { &&two - &&one, &&three - &&one };
  goto *table[i];
one:
  return 11 + rel[0];
two:
  return 22;
three:
  return 33 + rel[1];
}
