/* Tables of label addresses in static initializers, dispatched with
   computed gotos: a small interpreter whose opcode table is used from a
   loop, a table whose labels are reached only through it (no plain goto
   names them), two functions with tables of their own, and a table read
   through an offset into another function's result.
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O2 %s */
#include <stdio.h>

enum { OP_PUSH, OP_ADD, OP_MUL, OP_DUP, OP_PRINT, OP_HALT };

static long run(const long *code)
{
  static void *const ops[] = { &&push, &&add, &&mul, &&dup, &&print, &&halt };
  long stack[16];
  int sp = 0, pc = 0;
  long steps = 0;
  for (;;) {
    steps++;
    goto *ops[code[pc++]];
  push:
    stack[sp++] = code[pc++];
    continue;
  add:
    sp--;
    stack[sp - 1] += stack[sp];
    continue;
  mul:
    sp--;
    stack[sp - 1] *= stack[sp];
    continue;
  dup:
    stack[sp] = stack[sp - 1];
    sp++;
    continue;
  print:
    printf("top %ld\n", stack[sp - 1]);
    continue;
  halt:
    break;
  }
  return steps * 1000 + stack[sp - 1];
}

/* Each case is reached only through the table. */
static int classify(int i)
{
  static void *table[] = { &&zero, &&one, &&two, &&other };
  int r = 0;
  goto *table[i < 3 ? i : 3];
zero:
  r += 100;
one:
  r += 10;
  goto out;
two:
  r += 7;
  goto out;
other:
  r = -i;
out:
  return r;
}

/* A second function with its own table of the same shape: the labels
   must stay distinct. */
static int classify2(int i)
{
  static void *table[] = { &&a, &&b };
  goto *table[i & 1];
a:
  return 2 * i;
b:
  return 3 * i;
}

/* Label differences, the other usual form of such tables. */
static int relative(int i)
{
  static const int offsets[] = { &&r0 - &&r0, &&r1 - &&r0, &&r2 - &&r0 };
  goto *(&&r0 + offsets[i]);
r0:
  return 40;
r1:
  return 41;
r2:
  return 42;
}

static inline int held_back(int i)
{
  static void *const t[] = { &&a, &&b, &&c };
  goto *t[i];
a:
  return 61;
b:
  return 62;
c:
  return 63;
}

static void *seen;

static int outer(int i)
{
  __label__ there, elsewhere;
  void note(void)
  {
    static void *const t[] = { &&there };
    seen = t[0];
  }
  void note_plain(void) { seen = &&elsewhere; }
  if (i == 1)
    note();
  else if (i == 2)
    note_plain();
  if (i)
    goto *seen;
  return 5;
there:
  return 7;
elsewhere:
  return 9;
}

int main(void)
{
  static const long prog[] = { OP_PUSH, 6, OP_DUP, OP_MUL, OP_PRINT, OP_PUSH, 5,
                               OP_ADD, OP_PRINT, OP_HALT };
  int i;
  printf("run %ld\n", run(prog));
  for (i = 0; i < 5; i++)
    printf("classify %d %d %d\n", i, classify(i), classify2(i));
  for (i = 0; i < 3; i++)
    printf("relative %d outer %d held %d\n", relative(i), outer(i), held_back(i));
  return 0;
}
