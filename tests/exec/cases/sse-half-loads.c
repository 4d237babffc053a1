/* The half loads __builtin_ia32_loadhps and loadlps from 8-byte sources
   at 8 mod 16, on vectors kept in registers and on vectors kept in stack
   slots (live across calls, several at once, in a loop): only the half
   from memory changes, and the source is read as 8 bytes.  The half
   stores from vectors in stack slots beside them.
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O1 %s
   RUN: zorb-exec -O2 %s
   RUN: zorb-exec -O3 %s */
#include <stdio.h>

typedef float v4sf __attribute__((mode(V4SF)));
typedef int v2si __attribute__((mode(V2SI)));

static float buffer[12] __attribute__((aligned(16))) = {
    0, 0, 1, 2, 0, 0, 3, 4, 0, 0, 5, 6};
static float start[4] = {-1, -2, -3, -4};
static float out[4];

/* The 8-byte source at 8 mod 16 within the aligned buffer. */
static v2si *pair(int i) { return (v2si *) &buffer[4 * i + 2]; }

static void show(const char *label, v4sf v)
{
  __builtin_ia32_storeups(out, v);
  printf("%s %g %g %g %g\n", label, out[0], out[1], out[2], out[3]);
}

/* No call between load and use: the vector stays in a register. */
static void in_register(void)
{
  v4sf v = __builtin_ia32_loadups(start);
  v4sf h = __builtin_ia32_loadhps(v, pair(0));
  v4sf l = __builtin_ia32_loadlps(v, pair(1));
  v4sf both = __builtin_ia32_loadlps(__builtin_ia32_loadhps(v, pair(2)), pair(0));
  show("register high", h);
  show("register low", l);
  show("register both", both);
}

/* Live across calls: each vector goes to a stack slot. */
static void in_stack_slot(void)
{
  v4sf v = __builtin_ia32_loadups(start);
  v4sf w = __builtin_ia32_setzerops();
  printf("slots\n");
  v = __builtin_ia32_loadhps(v, pair(0));
  printf("after high\n");
  w = __builtin_ia32_loadlps(w, pair(1));
  printf("after low\n");
  show("slot high", v);
  show("slot low", w);
  v = __builtin_ia32_loadlps(v, pair(2));
  w = __builtin_ia32_loadhps(w, pair(2));
  printf("after both\n");
  show("slot both", v);
  show("slot other", w);
}

/* Several vectors across calls in a loop. */
static void in_loop(void)
{
  v4sf a = __builtin_ia32_loadups(start), b = __builtin_ia32_setzerops(), c = a, d = b;
  int i;
  for (i = 0; i < 3; i++) {
    a = __builtin_ia32_loadhps(a, pair(i));
    b = __builtin_ia32_loadlps(b, pair(i));
    printf("round %d\n", i);
    c = __builtin_ia32_loadlps(c, pair(2 - i));
    d = __builtin_ia32_loadhps(d, pair((i + 1) % 3));
    show("a", a);
    show("b", b);
    show("c", c);
    show("d", d);
  }
}

/* Half stores to 8-byte places at 8 mod 16 from vectors in stack slots. */
static void stores(void)
{
  v4sf v = __builtin_ia32_loadups(start);
  v4sf w = __builtin_ia32_loadhps(v, pair(2));
  printf("stores\n");
  __builtin_ia32_storehps(pair(0), v);
  __builtin_ia32_storelps(pair(1), w);
  printf("stored\n");
  __builtin_ia32_storelps(pair(2), v);
  printf("%g %g %g %g %g %g\n", buffer[2], buffer[3], buffer[6], buffer[7], buffer[10],
         buffer[11]);
  show("w", w);
}

int main(void)
{
  in_register();
  in_stack_slot();
  in_loop();
  stores();
  return 0;
}
