/* The rnreg dump: the chains of each block, the registers they move to,
   and the reads that copy propagation rewrites.  With the frame pointer
   kept, chains of bp are never renamed and nothing is renamed into bp.
RUN: zorb -S -O2 -frename-registers -dn %s -o t.s && FileCheck %s < rename-dump.c.25.rnreg
RUN: zorb -S -O2 -frename-registers -fno-omit-frame-pointer -dn %s -o t2.s && FileCheck --check-prefix=FRAME %s < rename-dump.c.25.rnreg
CHECK-LABEL: ;; Function f
CHECK: Basic block 0:
CHECK: Closing chain {{[a-z0-9]+}} at insn {{[0-9]+}} (terminate_dead)
CHECK: Register {{[a-z0-9]+}} (1): {{[0-9]+}} [GENERAL_REGS] {{[0-9]+}} [GENERAL_REGS]
CHECK: Register {{[a-z0-9]+}} in insn {{[0-9]+}}, renamed as {{[a-z0-9]+}}
CHECK-LABEL: ;; Function m
CHECK: insn {{[0-9]+}}: replaced reg {{[0-9]+}} with {{[0-9]+}}
FRAME-NOT: renamed as bp
FRAME: Discarding chain bp at insn {{[0-9]+}} (terminate_all_read)
FRAME-NOT: renamed as bp
FRAME-NOT: Register bp in insn
*/
long g[8];
long id(long);

long f(long a, long b, long c)
{
  long x = a * b;
  long y = x + c;
  g[0] = x;
  g[1] = y;
  g[2] = x * y;
  return x - y + g[3];
}

long m(long a, long b)
{
  long r = id(b);
  g[1] = a;
  g[2] = b;
  return r + a * b;
}
