/* A volatile variable declared again: the second declaration marks the
   memory volatile, and when the first has no memory yet (no function has
   used it) there is nothing to mark: the memory takes the volatility from
   the type when it is made.  The second input, found by the fuzz target,
   ended in an internal error instead of the syntax error.
   RUN: zorb -S %s -o - ASM-OUT
   RUN: printf 'volatile long v;ie(void) { }\n\nvolatile long v;ob\n' > t.c; zorb -S t.c -o t.s EXIT: 1 */
volatile long v;
int f(void) { return 0; }
volatile long v;
long g(void) { return v + v; }
