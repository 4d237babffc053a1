/* Returns the larger argument through a branch around one assignment. */
int f(int a, int b)
{
  if (a < b)
    a = b;
  return a;
}
