/* Load motion in PRE at -O2: the global g is loaded into a register on
   one arm and stored from a constant on the other, so it is listed with
   one load per load insn and its one store; when PRE puts the load on the
   storing arm's edge, the store goes through the load's reaching
   register.  v is volatile and *p's address varies: neither is listed,
   while h (stored from the register that k was loaded into) and k are.
   With -fno-gcse-lm there is no list and no store is rewritten.
   In acc the load of g and the store back share one MEM, so the store
   does not kill the load: the load moves before the loop and the loop
   keeps g in a register, storing it each time round (the third command
   prints acc's lines that name g, and its labels).
   RUN: zorb -S -O2 -dG %s -o t.s && grep -E "^(LDST|  Pattern|	 Loads|	Stores|PRE:  store)" gcse-load-motion.c.10.gcse
   RUN: zorb -S -O2 -fno-gcse-lm -dG %s -o t.s && ! grep -E "^(LDST|PRE:  store)" gcse-load-motion.c.10.gcse
   RUN: zorb -S -O2 %s -o t.s && sed -n '/^_acc:/,/^LFE/p' t.s | grep -E "_g|^L"
*/
long g, h, k;
volatile long v;
long listed(long c)
{
  long x;
  if (c)
    x = g;
  else {
    g = c + 5;
    x = 0;
  }
  return x + g;
}
long unlisted(long *p, long c)
{
  long x = 0;
  if (c) {
    x = v + *p;
    h = k;
  } else
    v = c;
  return x + v + *p + h + (k + 1);
}
void acc(long *a, long n)
{
  long i;
  for (i = 0; i < n; i++)
    g += a[i];
}
