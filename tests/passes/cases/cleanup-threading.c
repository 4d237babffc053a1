/* At -O1 with -fthread-jumps the jump pass cleans up twice: conditional
   jumps around jumps become inverted ones and empty fall-through blocks
   go.  The repeated test of y is threaded only when value numbering shows
   that its block recomputes the flags it already holds.
RUN: (zorb -S -O1 -fthread-jumps -dj %s -o t.s 2>/dev/null || true); grep -E "^[A-Z]|^try_optimize" cleanup-threading.c.03.jump
*/
int g;
int f(int y, int r)
{
  while (y > 0) {
    if (y < 10) { y--; continue; }
    if (y < 10)
      y -= 2;
    else
      y -= 3;
    if (r)
      break;
  }
  return y;
}
