/* Reversal and biv elimination under wider conditions.  A counter
   tested by i <= 10 with step 3 runs 4 times: the distance 11 is raised
   to 12 and the counter starts at 9.  i <= n from 5 starts at n - 4 and
   counts down to zero; i < 100 from a register starts at 100 - lo.  An
   unsigned exit test of a counter rising from zero goes through the
   reduced address, and so does an element 5600 bytes long.  A signed
   char counter's address, an extension of the counter, is reduced when
   the counter's range over the loop fits its mode, and not when the
   count is unknown.  A loop left early keeps the test of its counter
   against a variable bound.
RUN: zorb -S -O2 -freduce-all-givs -dL %s -o t.s && grep -E "^(;; Function|Can reverse|Reversed|Verified|Failed)|was eliminated|REG_NONNEG" loop-reverse-wide.c.11.loop
RUN: zorb -S -O2 %s -o - | FileCheck %s
*/
long a[300];
struct big {
  long x[700];
} bg[6];
long le_step3(long *p)
{
  long i;
  for (i = 0; i <= 10; i += 3)
    *p++ = 1;
  return i;
}
long le_var(long *p, long n)
{
  long i;
  for (i = 5; i <= n; i++)
    *p++ = 4;
  return i;
}
long reg_init(long *p, long lo)
{
  long i;
  for (i = lo; i < 100; i++)
    *p++ = 5;
  return i;
}
long usum(unsigned long n)
{
  unsigned long i;
  long s = 0;
  for (i = 0; i < n; i++)
    s += a[i];
  return s;
}
long big_elements(void)
{
  long i, s = 0;
  for (i = 0; i < 6; i++)
    s += bg[i].x[3];
  return s;
}
long ext_signed(void)
{
  signed char c;
  long s = 0;
  for (c = 0; c < 120; c++)
    s += a[c];
  return s;
}
long ext_var(long n)
{
  signed char c;
  long s = 0;
  for (c = 0; c < n; c++)
    s += a[c];
  return s;
}
long find(const long *p, long n)
{
  long i;
  for (i = 0; i < n; i++)
    if (p[i] == 0)
      return 1;
  return 0;
}
/* CHECK-LABEL: _le_step3:
   CHECK: movl $9,
   CHECK: subq $3, [[R:%r[a-z0-9]+]]
   CHECK-NEXT: jns
   CHECK-NEXT: movl $12, %eax
   CHECK-LABEL: _le_var:
   CHECK: leaq -4(
   CHECK: jne
   CHECK-LABEL: _reg_init:
   CHECK: jne
   CHECK-LABEL: _ext_signed:
   CHECK-NOT: movsbq
   CHECK: ret
*/
