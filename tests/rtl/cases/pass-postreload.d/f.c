/* Adds two ints loaded through pointers that must both be valid. */
int h(int *p, int *q)
{
  return *p + *q;
}
