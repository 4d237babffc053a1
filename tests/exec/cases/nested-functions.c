/* Nested functions reaching their enclosing functions' variables through
   the static chain: locals and parameters read and written (parameters
   that arrive in registers and on the stack, a local array, a local whose
   address the parent also takes), two and three levels of nesting, a
   nested function calling a sibling, one two levels down calling a
   function nested in the outermost one, and a recursive parent whose every
   activation has its own frame for the nested function to reach.
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O2 %s */
#include <stdio.h>

long parameters(long a, long b, long c, long d, long e, long f, long g, long h)
{
  long total = 0;
  void add(long x) { total += x; a++; h--; }
  add(a + b + c + d);
  add(e + f + g + h);
  return total * 1000 + a * 10 + h;
}

int locals(int n)
{
  int count = 0, squares[8], i;
  int *p = &count;
  void record(int k) { squares[k] = k * k; count++; }
  for (i = 0; i < n; i++)
    record(i);
  *p += 100;
  int sum = 0;
  for (i = 0; i < n; i++)
    sum += squares[i];
  return sum * 1000 + count;
}

int levels(int base)
{
  int outer_local = base;
  int scale(int v) { return v * 2 + outer_local; }
  int middle(int m)
  {
    int middle_local = m * 10;
    int inner(int k)
    {
      outer_local += k;
      middle_local += scale(k) - outer_local;
      return outer_local * 100 + middle_local;
    }
    int first = inner(1);
    int second = inner(2);
    return first + second + middle_local;
  }
  int r = middle(3);
  return r * 10 + outer_local;
}

int three_levels(int x)
{
  int one(int a)
  {
    int two(int b)
    {
      int three(int c) { return x * 1000 + a * 100 + b * 10 + c; }
      return three(b + 1);
    }
    return two(a + 1);
  }
  return one(x + 1);
}

int siblings(int start)
{
  int value = start;
  void twice(void) { value *= 2; }
  void twice_plus_one(void) { twice(); value += 1; }
  twice_plus_one();
  twice_plus_one();
  return value;
}

/* Each activation's nested function sees that activation's depth. */
int recursive(int depth)
{
  int mine = depth * 10;
  int look(void) { return mine + depth; }
  if (depth == 0)
    return look();
  int below = recursive(depth - 1);
  return below * 100 + look();
}

double floating(double scale, int n)
{
  double acc = 0.5;
  void step(double v) { acc = acc * scale + v; }
  int i;
  for (i = 1; i <= n; i++)
    step(i);
  return acc;
}

struct point { int x, y; };

int structure(struct point p)
{
  struct point q = { 1, 2 };
  void move(int dx) { p.x += dx; q.y += p.y; }
  move(5);
  move(7);
  return p.x * 1000 + p.y * 100 + q.x * 10 + q.y;
}

int main(void)
{
  printf("%ld\n", parameters(1, 2, 3, 4, 5, 6, 7, 8));
  printf("%d\n", locals(6));
  printf("%d\n", levels(4));
  printf("%d\n", three_levels(1));
  printf("%d\n", siblings(3));
  printf("%d\n", recursive(3));
  printf("%g\n", floating(2.0, 3));
  struct point p = { 3, 4 };
  printf("%d\n", structure(p));
  return 0;
}
