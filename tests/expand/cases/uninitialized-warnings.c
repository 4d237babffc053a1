/* Variables kept in registers and read before any assignment draw the
   "might be used uninitialized" warning under -Wuninitialized when
   optimising; a structure never does, nor an initialised variable.
RUN: (zorb -S -O1 -Wuninitialized %s -o t.s 2>&1 || true) | grep -e "warning:" -e "In function"
*/
struct pair { int a, b; };

int read_before_set(int c)
{
  int x;
  if (c)
    x = 1;
  return x;
}

int structure_never_warns(void)
{
  struct pair p;
  return p.a;
}

int initialised(int c)
{
  int y = 0;
  if (c)
    y = 2;
  return y;
}
