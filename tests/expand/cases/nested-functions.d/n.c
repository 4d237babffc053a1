/* Calls nested functions that read their parent's k, through pointers and directly. */
int apply(int (*f)(int), int x);
int twice(int k)
{
  int add(int x) { return x + k; }
  int (*p)(int) = add;
  int (*q)(int) = add;
  return apply(p, 1) + apply(q, 2);
}
int direct(int k)
{
  int add(int x) { return x + k; }
  return add(1) + add(2);
}
