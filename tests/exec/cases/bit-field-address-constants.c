/* The address of a label, of a function or of an array stored into a
   bit-field that does not start at a byte: the field takes the low bits
   of the address, as it would of an integer, and its neighbours keep
   their values; in an unsigned int unit and in an unsigned long one, in
   memory and in a local that may live in a register.
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O2 %s */
#include <stdio.h>

struct narrow { unsigned a : 5, b : 7, c : 20; };
struct wide { unsigned long a : 5, b : 7, c : 20; };
struct narrow n = { 21, 0, 654321 };
struct wide w = { 9, 0, 123456 };
int v[4];

void g(void) {}

static void show(const char *what, unsigned long address, unsigned a, unsigned b,
                 unsigned c)
{
  printf("%s: low bits %d, a %u, c %u\n", what, b == (address & 127), a, c);
}

/* Stores ADDRESS into the field b of S and shows the field and its neighbours. */
#define STORE(what, s, address) \
  ((s).b = (unsigned long) (address), show(what, (unsigned long) (address), (s).a, (s).b, (s).c))

int main(void)
{
  struct narrow local = { 3, 0, 77 };
here:
  STORE("label", n, &&here);
  STORE("function", n, &g);
  STORE("array", n, v);
there:
  STORE("wide label", w, &&there);
  STORE("wide function", w, &g);
  STORE("wide array", w, v);
  STORE("integer", n, 0x5a5);
  STORE("local label", local, &&here);
  STORE("local function", local, &g);
  return 0;
}
