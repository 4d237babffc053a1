/* Addresses of nested functions: a trampoline in the enclosing frame
   loads the static chain and jumps to the function, so plain code that
   only has a function pointer reaches the enclosing function's variables.
   A comparison function for a sort that counts its calls in the parent,
   one address taken twice (one trampoline: the pointers are equal), two
   nested functions with trampolines of their own, a trampoline made by a
   nested function for its own nested function, an address taken in a
   nested function for a function of the outer parent, and a recursive
   parent whose activations each have their own trampoline.
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O2 %s */
#include <stdio.h>
#include <stdlib.h>

/* A sort that knows only the function pointer. */
static void insertion_sort(int *v, int n, int (*less)(int, int))
{
  int i, j;
  for (i = 1; i < n; i++) {
    int x = v[i];
    for (j = i; j > 0 && less(x, v[j - 1]); j--)
      v[j] = v[j - 1];
    v[j] = x;
  }
}

static int apply(int (*f)(int), int x) { return f(x); }

int sorted(int descending)
{
  int v[7] = { 5, 3, 9, 1, 7, 2, 8 };
  int calls = 0, i, r = 0;
  int less(int a, int b) { calls++; return descending ? a > b : a < b; }
  insertion_sort(v, 7, less);
  for (i = 0; i < 7; i++)
    r = r * 10 + v[i];
  printf("%d calls=%d\n", r, calls > 0);
  return calls;
}

int library_sort(void)
{
  int v[5] = { 40, 10, 50, 30, 20 };
  int calls = 0;
  int compare(const void *a, const void *b)
  {
    calls++;
    return *(const int *) a - *(const int *) b;
  }
  qsort(v, 5, sizeof v[0], compare);
  printf("%d %d %d %d %d\n", v[0], v[1], v[2], v[3], v[4]);
  return calls > 0;
}

int same_address(int k)
{
  int add(int x) { return x + k; }
  int (*p)(int) = add;
  int (*q)(int) = add;
  return (p == q) * 1000 + apply(p, 1) + apply(q, 2);
}

int two_trampolines(int k)
{
  int add(int x) { return x + k; }
  int mul(int x) { return x * k; }
  int (*p)(int) = add;
  int (*q)(int) = mul;
  return (p != q) * 1000 + apply(p, 3) * 10 + apply(q, 3);
}

int nested_owner(int k)
{
  int middle(int m)
  {
    int inner(int x) { return x * 100 + m * 10 + k; }
    return apply(inner, m + 1);
  }
  return middle(k + 1);
}

int outer_owner(int k)
{
  int counter = 0;
  int bump(int x) { counter += x; return counter + k; }
  int middle(int m)
  {
    return apply(bump, m) + apply(bump, m);
  }
  int r = middle(5);
  return r * 100 + counter;
}

int recursive(int depth, int (*from_above)(int))
{
  int mine(int x) { return x + depth * 10; }
  if (depth == 0)
    return apply(from_above, 1) * 100 + apply(mine, 2);
  return recursive(depth - 1, mine);
}

int main(void)
{
  sorted(0);
  sorted(1);
  printf("%d\n", library_sort());
  printf("%d\n", same_address(10));
  printf("%d\n", two_trampolines(4));
  printf("%d\n", nested_owner(2));
  printf("%d\n", outer_owner(7));
  printf("%d\n", recursive(3, abs));
  return 0;
}
