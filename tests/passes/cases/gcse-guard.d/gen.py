# Writes a function whose blocks all end in computed jumps to every label:
# FULL labels of three blocks each and SHORT labels of one block, plus
# the entry and exit blocks (3 x FULL + SHORT + 2 blocks in all).
import sys
full, short = int(sys.argv[1]), int(sys.argv[2])
n = full + short
out = ["long f(long i, long *p)", "{",
       "  static void *t[] = {" + ",".join("&&l%d" % k for k in range(n)) + "};",
       "  long s = 0;", "  goto *t[i];"]
for k in range(n):
    if k < full:
        out.append("l%d: s += p[%d]; if (s > %d) return s; goto *t[s & 7];" % (k, k, k))
    else:
        out.append("l%d: s += p[%d]; goto *t[s & 3];" % (k, k))
out.append("}")
print("\n".join(out))
