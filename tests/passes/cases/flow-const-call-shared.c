/* At -O2 two calls of a constant function with the same arguments become
   one: CSE gives the second call's value the first one's register, and
   life analysis then deletes the second call's whole library-call block,
   its argument load included.  Calls with different arguments stay, and
   so does a call of a function that reads memory.  A static function
   that touches only its own frame is found constant after it is compiled.
   RUN: zorb -S -O2 %s -o c.s && FileCheck %s < c.s */
long sq(long a) __attribute__((const));
long rd(long a);
long same(long x) { return sq(x) + sq(x); }
/* CHECK-LABEL: _same:
   CHECK: call _sq
   CHECK-NOT: call
   CHECK: salq $1,
   CHECK: ret */
long different(long x) { return sq(x) + sq(x + 1); }
/* CHECK-LABEL: _different:
   CHECK: call _sq
   CHECK: call _sq
   CHECK: ret */
long reads_memory(long x) { return rd(x) + rd(x); }
/* CHECK-LABEL: _reads_memory:
   CHECK: call _rd
   CHECK: call _rd
   CHECK: ret */
static long cube(long a) { return a * a * a; }
long local_const(long x) { return cube(x) - cube(x) + cube(x); }
/* CHECK: _local_const:
   CHECK: call _cube
   CHECK-NOT: call
   CHECK: ret */
