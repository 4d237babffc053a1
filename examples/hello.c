/* A small C90 program. */
int puts(const char *s);

static long square(long x)
{
  return x * x;
}

int main(void)
{
  long i, sum = 0;
  for (i = 1; i <= 10; i++)
    sum += square(i);
  puts("hello, world");
  /* The squares 1 + 4 + 9 and so on to 100 make 385. */
  return sum == 385 ? 0 : 1;
}
