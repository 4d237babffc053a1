/* The predictions of the life dump: __builtin_expect, the loop branch,
   the call and opcode heuristics and their merge into one probability
   (the unlikely arm makes a call, so the branch stays).
   RUN: (zorb -S -O2 -df %s -o t.s 2>/dev/null || true); grep -e "^Predictions" -e "heuristics" predict-dump.c.15.life */
int g(int);

int f(int *p, int n)
{
  int s = 0, i;
  for (i = 0; i < n; i++) {
    if (p[i] == 3)
      s += g(i);
    else
      s++;
  }
  if (__builtin_expect(n > 100, 0))
    s = g(s);
  return s;
}
