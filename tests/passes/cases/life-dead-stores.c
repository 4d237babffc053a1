/* Life analysis deletes a store to memory that a later store in the same
   block overwrites with nothing reading it between, and a store to a
   frame slot that nothing reads before the function returns; a store read
   through another pointer, or followed by a call, stays.
RUN: zorb -S -O2 %s -o t.s && grep -vE "^L|^	\.|^	$" t.s
*/
long g;
void f(void);
void use(int *);

void overwritten(void)
{
  g = 1;
  g = 2;
}

void read_between(long *p, long *q)
{
  *p = 1;
  *p = *q + 2;
}

void call_between(void)
{
  g = 3;
  f();
  g = 4;
}

int frame_at_return(void)
{
  int a[2];
  a[0] = 5;
  use(a);
  a[1] = 6;
  return a[0];
}
