/* Block reordering takes the lexical-scope notes out of the chain and puts
   them back for the new order: after the pass they must still nest (never
   more ends than begins so far, as many ends as begins in all), and the
   blocks must really have moved.
   RUN: zorb -S -O2 -g -dB %s -o t.s && grep -c "^Reordering block" reorder-scopes.c.29.bbro && grep -o "NOTE_INSN_BLOCK_BEG\|NOTE_INSN_BLOCK_END" reorder-scopes.c.29.bbro | awk '/BEG/ {d++; n++} /END/ {d--} d < 0 {bad = 1} END {print (d == 0 && !bad) ? "nested" : "broken", n}' */
int f(int n)
{
  int s = 0;
  {
    int a = n * 2;
    if (__builtin_expect(a > 10, 1)) {
      int b = a - 1;
      s += b;
    } else {
      int c = a + 1;
      {
        int d = c * 3;
        s -= d;
      }
    }
  }
  while (n-- > 0) {
    int e = n & 3;
    if (e == 2) {
      int g = e + n;
      s += g;
      continue;
    }
    s ^= e;
  }
  return s;
}
