/* Returns 6 + k when k exceeds 5, otherwise 106 + k. */
int unused_handler(int k)
{
  __label__ back;
  int total = 0;
  int twice(int x) { return 2 * x + k; }
  total = twice(3);
  if (k > 5)
    goto back;
  total += 100;
back:
  return total;
}
