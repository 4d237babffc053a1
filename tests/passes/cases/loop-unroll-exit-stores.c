/* A counter split in modulo unrolling of a loop whose early exit reads
   it.  Its value at the loop's end is stored into it before the loop and
   the copies step a new register ("Biv %d mapped to %d for split."); the
   exit jump of each copy goes to a stub after the loop that stores the
   copy's value of the counter (the register at the start of the group
   plus the steps so far) and jumps on to the exit.  In `find' the ten
   copies compare at offsets from one register stepped once by 10; in
   `pair' a second counter, stepped after the exit, is stepped once by
   30 and stored at the exits as well.
RUN: zorb -S -O2 -funroll-loops -dL %s -o t.s && grep -E "^(Unrolling loop|Loop unrolling|Final biv|Biv [0-9]+ (safe|mapped))" loop-unroll-exit-stores.c.11.loop
RUN: zorb -S -O2 -funroll-loops %s -o - | FileCheck %s ASM-OUT
*/
long a[100];

long find(long x)
{
  long i;
  for (i = 0; i < 100; i++)
    if (a[i] == x)
      break;
  return i;
}
/* CHECK-LABEL: _find:
   CHECK-NOT: incq
   CHECK: 72(%rsi,%rdx,8)
   CHECK-NEXT: je [[LAST:L[0-9]+]]
   CHECK-NEXT: addq $10, %rdx
   CHECK-NEXT: cmpq $99, %rdx
   CHECK: [[LAST]]:
   CHECK-NEXT: leaq 9(%rdx),
   CHECK-NEXT: jmp */

long pair(long x)
{
  long i, j = 7;
  for (i = 0; i < 40; i++) {
    if (a[i] == x)
      break;
    j += 3;
  }
  return i * 1000 + j;
}
/* CHECK-LABEL: _pair:
   CHECK-NOT: incq
   CHECK: addq $10, %rdx
   CHECK-NEXT: addq $30, %rdi
   CHECK: leaq 9(%rdx),
   CHECK-NEXT: leaq 27(%rdi),
   CHECK-NEXT: jmp */
