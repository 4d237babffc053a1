/* A function with both a nonlocal label and a __builtin_setjmp receiver:
   calls keep their edges to both, so values live across them survive. */
int printf(const char *, ...);

static void *buf[5];
static int depth, hits;

static void jump_back(void) { __builtin_longjmp(buf, 1); }

static int mixed(int n)
{
  __label__ out;
  int kept = n * 3;
  hits = 0;
  void leave(void) { goto out; }
  if (__builtin_setjmp(buf) == 0) {
    hits += 10;
    if (depth++ == 0)
      jump_back();
  } else {
    hits += 100;
  }
  if (n > 2)
    leave();
  return kept + hits;
out:
  return kept + hits + 1000;
}

int main(void)
{
  depth = 0;
  printf("%d\n", mixed(1));
  depth = 0;
  printf("%d\n", mixed(5));
  return 0;
}
