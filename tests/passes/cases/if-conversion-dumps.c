/* The if-conversion dump lines: the shapes found around each two-way
   jump with the block numbers, "Conversion succeeded." after a rewrite and
   the statistics at the end of each call.  The jump window's call
   rewrites the single-assignment arms; the calls after combination (-dC)
   and after reload (-dE) also look for blocks to hoist above the branch:
   an arm that clobbers the flags the jump reads stays, a plain copy moves
   above the jump.
RUN: zorb -S -O2 -dj -dC -dE %s -o t.s && for f in if-conversion-dumps.c.03.jump if-conversion-dumps.c.17.ce if-conversion-dumps.c.26.ce2; do echo "== $f"; grep -E "found|^Conversion|searched|converted|deleted\.$" $f; done
*/
long then_only(long a, long b) { long x = a; if (a < b) x = 0; return x; }
long both_arms(long a, long b, long c) { long x; if (c) x = a; else x = b; return x; }
void trapped(long a) { if (a > 3) __builtin_trap(); }
long g(long);
long call_arm(long a, long c) { long x; if (c) x = g(a); else x = a + 1; return x; }
long hoisted_move(long a, long b, long c) { long x; if (c) x = g(a); else x = b; return x * 3; }
