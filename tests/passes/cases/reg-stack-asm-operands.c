/* asm statements with x87 stack operands.  Accepted: an input tied to
   the output in st(0) with another input in st(1) that the asm pops (the
   two-operand form), and an input left in st(1) below the one tied to
   the output (popped after the asm).  Refused, each with its message at
   the asm's line and no internal error after it (the code after the
   dropped asm still reads its output): an output that may be any stack
   register (and so may share the input's), an output also clobbered, an
   output in st(1) alone, an input popped from st(1) while st(0) is kept,
   an input sharing the output's register, and an input required in st(1)
   with nothing above it on the stack.
   RUN: zorb -O0 -S %s -o o0.s && grep -c 'fpatan\|fadd' o0.s
   RUN: zorb -O2 -S %s -o o2.s && grep -c 'fpatan\|fadd' o2.s
   RUN: zorb -O0 -S -DREFUSED=1 %s -o bad.s EXIT: 1
   RUN: zorb -O0 -S -DREFUSED=2 %s -o bad.s EXIT: 1
   RUN: zorb -O0 -S -DREFUSED=3 %s -o bad.s EXIT: 1
   RUN: zorb -O2 -S -DREFUSED=3 %s -o bad.s EXIT: 1
   RUN: zorb -O0 -S -DREFUSED=4 %s -o bad.s EXIT: 1
   RUN: zorb -O0 -S -DREFUSED=5 %s -o bad.s EXIT: 1
   RUN: zorb -O0 -S -DREFUSED=6 %s -o bad.s EXIT: 1
   RUN: zorb -O2 -S -DREFUSED=6 %s -o bad.s EXIT: 1 */
double arc_tangent(double y, double x)
{
  double r;
  __asm__("fpatan" : "=t"(r) : "0"(x), "u"(y) : "st(1)");
  return r;
}
double add_second(double x, double y)
{
  double r;
  __asm__("fadd %%st(1), %%st" : "=t"(r) : "0"(x), "u"(y));
  return r;
}
#if REFUSED == 1
double any_register(double x)
{
  double r;
  __asm__("" : "=f"(r) : "t"(x));
  return r;
}
#endif
#if REFUSED == 2
double clobbered_output(void)
{
  double r;
  __asm__("fld1" : "=t"(r) : : "st");
  return r;
}
#endif
#if REFUSED == 3
double second_alone(double x)
{
  double r;
  __asm__("" : "=u"(r) : "t"(x));
  return r;
}
#endif
#if REFUSED == 4
void popped_below_kept(double x, double y)
{
  __asm__ volatile("" : : "t"(x), "u"(y) : "st(1)");
}
#endif
#if REFUSED == 5
double shared_register(double x)
{
  double r;
  __asm__("fsqrt" : "=t"(r) : "f"(x));
  return r;
}
#endif
#if REFUSED == 6
double nothing_above(void)
{
  double r;
  __asm__("" : "=t"(r) : "u"(1.0));
  return r;
}
#endif
double after_them(double x) { return x * 2; }
