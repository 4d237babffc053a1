/* The register-move dump: with -fregmove the forward pass, two backward
   matching passes and the final backward pass, with the operands fixed
   on the way; without -fregmove only the forward copy pass runs.
RUN: zorb -S -O2 -dN %s -o t.s && grep -e "^Starting" -e "fix operand" -e "Fixed operand" regmove-dump.c.18.regmove
RUN: zorb -S -O2 -fno-regmove -dN %s -o t.s && grep -e "^Starting" -e "fix operand" -e "Fixed operand" regmove-dump.c.18.regmove
*/
long add_then_reuse(long a)
{
  long b = a + 4;
  long c = b * 3;
  long d = a ^ 12;
  return c - d;
}

long shifts(long a)
{
  long b = a << 3;
  long c = b + 7;
  long d = a << 5;
  return c ^ d ^ (a >> 1);
}
