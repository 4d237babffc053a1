/* The half moves __builtin_ia32_loadhps/loadlps/storehps/storelps where
   the optimiser may fold their neighbours into them: the merged vector
   loaded from memory just before, the half load's result stored straight
   to memory, a half store of a vector loaded just before, and a vector
   that takes its own half load in a loop while it lives across calls
   (its stack slot both merged vector and destination).  Each 8-byte
   source and destination lies at 8 mod 16, so a full 16-byte aligned
   access in place of the half move faults, and the bytes beside it show
   a store wider than 8 bytes.
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O1 %s
   RUN: zorb-exec -O2 %s
   RUN: zorb-exec -O3 %s
   RUN: zorb-exec -Os %s */
#include <stdio.h>

typedef float v4sf __attribute__((mode(V4SF)));
typedef int v2si __attribute__((mode(V2SI)));

static float buffer[16] __attribute__((aligned(16))) = {
    9, 9, 1, 2, 9, 9, 3, 4, 9, 9, 5, 6, 9, 9, 7, 8};
static float start[4] __attribute__((aligned(16))) = {-1, -2, -3, -4};
static v4sf saved[2];
static float out[4];

static v2si *pair(int i) { return (v2si *) &buffer[4 * i + 2]; }

static void show(const char *label, v4sf v)
{
  __builtin_ia32_storeups(out, v);
  printf("%s %g %g %g %g\n", label, out[0], out[1], out[2], out[3]);
}

static void show_buffer(const char *label)
{
  int i;
  printf("%s", label);
  for (i = 0; i < 16; i++)
    printf(" %g", buffer[i]);
  printf("\n");
}

/* The merged vector comes from memory, the result goes to memory. */
static void loads_to_memory(void)
{
  saved[0] = __builtin_ia32_loadhps(__builtin_ia32_loadaps(start), pair(0));
  saved[1] = __builtin_ia32_loadlps(__builtin_ia32_loadaps(start), pair(1));
  show("high to memory", saved[0]);
  show("low to memory", saved[1]);
}

/* Half stores of vectors loaded just before. */
static void stores_from_memory(void)
{
  __builtin_ia32_storehps(pair(2), __builtin_ia32_loadaps(start));
  __builtin_ia32_storelps(pair(3), __builtin_ia32_loadaps(start));
  show_buffer("stored");
}

/* A vector takes its own half loads while it lives across calls. */
static void own_loads(int rounds)
{
  v4sf a = __builtin_ia32_loadaps(start), b = a;
  int i;
  for (i = 0; i < rounds; i++) {
    a = __builtin_ia32_loadhps(a, pair(i % 2));
    printf("round %d\n", i);
    b = __builtin_ia32_loadlps(b, pair(1 - i % 2));
    show("a", a);
    show("b", b);
  }
  __builtin_ia32_storelps(pair(0), a);
  __builtin_ia32_storehps(pair(1), b);
  show_buffer("own");
}

int main(void)
{
  loads_to_memory();
  stores_from_memory();
  own_loads(3);
  return 0;
}
