/* Nonlocal gotos from nested functions to labels of their enclosing
   function declared with __label__: straight out of the nested function,
   out of a deeper call chain (through a trampoline called by plain code,
   whose own frame the jump abandons), from two levels down, into an
   inner block of the parent whose label is declared there, out of a loop
   that goes on after the jump, and from a recursive nested function; the
   parent's variables and its callee-saved values are intact afterwards.
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O2 %s */
#include <stdio.h>

/* Keeps values of its own across the call, in callee-saved registers
   when optimising, which a jump out of F leaves changed. */
static int through(int (*f)(int), int x)
{
  int a = x * 7, b = x * 11, c = x * 13, d = x * 17;
  int r = f(x);
  printf("returned %d %d\n", r, a + b + c + d);
  return r + a + b + c + d;
}

int straight(int limit)
{
  __label__ done;
  int seen = 0;
  void visit(int k)
  {
    if (k > limit)
      goto done;
    seen += k;
  }
  int i;
  for (i = 1; i < 100; i++)
    visit(i);
  return -1;
done:
  return seen * 100 + i;
}

int via_pointer(int x)
{
  __label__ failed;
  int live_a = x * 3, live_b = x * 5, live_c = x * 19, live_d = x * 23;
  int check(int v)
  {
    if (v < 0)
      goto failed;
    return v;
  }
  int sum = through(check, x) + live_a;
  return sum + live_b + live_c + live_d;
failed:
  return live_a + live_b + live_c + live_d;
}

int two_down(int n)
{
  __label__ out;
  int depth = 0;
  void down(int k)
  {
    void deeper(int j)
    {
      depth++;
      if (j == 0)
        goto out;
      deeper(j - 1);
    }
    deeper(k);
  }
  down(n);
  return -1;
out:
  return depth;
}

int inner_block(int v)
{
  int result = 0;
  {
    __label__ skip;
    void maybe(int k) { if (k) goto skip; result += 10; }
    maybe(0);
    maybe(v);
    result += 1000;
  skip:
    result += 1;
  }
  return result;
}

int loop_after(int n)
{
  int total = 0, i;
  for (i = 0; i < n; i++) {
    __label__ next;
    void body(int k) { if (k % 2) goto next; total += k; }
    body(i);
    total += 100;
  next:;
  }
  return total;
}

int recursive_search(int target)
{
  __label__ found;
  int where = -1;
  void search(int lo, int hi)
  {
    if (lo > hi)
      return;
    int mid = (lo + hi) / 2;
    if (mid == target) {
      where = mid;
      goto found;
    }
    search(lo, mid - 1);
    search(mid + 1, hi);
  }
  search(0, 63);
  return -1;
found:
  return where;
}

int main(void)
{
  printf("%d\n", straight(4));
  printf("%d\n", via_pointer(2));
  printf("%d\n", via_pointer(-2));
  printf("%d\n", two_down(5));
  printf("%d %d\n", inner_block(0), inner_block(1));
  printf("%d\n", loop_after(6));
  printf("%d %d\n", recursive_search(37), recursive_search(99));
  return 0;
}
