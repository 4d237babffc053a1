/* A small register-machine interpreter running a summing loop. */
#include <stdio.h>

enum { SET, ADD, DEC, JNZ, HALT };

static long run(const long *code)
{
  long r[4] = {0, 0, 0, 0}, pc = 0;
  for (;;) {
    switch (code[pc]) {
    case SET: r[code[pc + 1]] = code[pc + 2]; pc += 3; break;
    case ADD: r[code[pc + 1]] += r[code[pc + 2]]; pc += 3; break;
    case DEC: r[code[pc + 1]]--; pc += 2; break;
    case JNZ: pc = r[code[pc + 1]] ? code[pc + 2] : pc + 3; break;
    case HALT: return r[0];
    }
  }
}

int main(void)
{
  /* r0 = 0; r1 = 300000; do { r0 += r1; r1--; } while (r1); */
  static const long program[] = {SET, 0, 0, SET, 1, 300000,
                                 /* 6: */ ADD, 0, 1, DEC, 1, JNZ, 1, 6, HALT};
  printf("%ld\n", run(program));
  return 0;
}
