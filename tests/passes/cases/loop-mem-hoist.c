/* Memory hoisting in loops: a global the loop reads and writes at a
   fixed address lives in a register across the loop ("r/w"), loaded once
   before it and stored once after it, and every exit from the loop passes
   the store; a location only read stays read-only ("r/o"); a store
   through a pointer that may point at the global keeps it in memory; a
   return inside the loop leaves the whole loop alone; a value just stored
   before the loop initialises the register instead of a load.
RUN: zorb -S -O2 -dL %s -o t.s && grep -E "^(Loop from|Hoisted|  Replaced|  Swapped)" loop-mem-hoist.c.11.loop
RUN: zorb -S -O2 %s -o - | FileCheck %s
*/
long counter;
long limit;
long table[8];
void count(long n)
{
  long i;
  for (i = 0; i < n; i++)
    counter += i;
}
/* CHECK-LABEL: _count:
   CHECK: movq _counter(%rip), %[[R:[a-z0-9]+]]
   CHECK: L{{[0-9]+}}:
   CHECK-NOT: _counter
   CHECK: jl
   CHECK: movq %[[R]], _counter(%rip) */
void count_to_limit(long n)
{
  long i;
  counter = 5;
  for (i = 0; i < n; i++) {
    counter += table[3];
    if (counter > limit)
      break;
  }
}
/* CHECK-LABEL: _count_to_limit:
   CHECK: movq $5, _counter(%rip)
   CHECK: L{{[0-9]+}}:
   CHECK-NOT: _counter
   CHECK: jl
   CHECK: movq %{{[a-z0-9]+}}, _counter(%rip)
   CHECK: ret */
void aliased(long *p, long n)
{
  long i;
  for (i = 0; i < n; i++) {
    counter++;
    *p = i;
  }
}
long early_return(long n)
{
  long i;
  for (i = 0; i < n; i++) {
    counter++;
    if (counter == 100)
      return i;
  }
  return -1;
}
