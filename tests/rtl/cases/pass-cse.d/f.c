/* Computes a + b twice in one expression, so one addition can serve both. */
int g(int a, int b)
{
  return (a + b) * (a + b);
}
