/* References to a label that was deleted (kept as a deleted-label note,
   which keeps the label's number): CSE does not turn a jump through a
   register known to hold such a label's address into a direct jump to it
   (the note starts no block, and the jump pass left the label no use
   count), and global CSE hashes such a label by the number the note
   keeps.  Each compiles and assembles.
   RUN: zorb -S -O2 %s -o o2.s
   RUN: zorb -S -O1 -fcse-follow-jumps %s -o follow.s
   RUN: zorb -S -O2 -fno-gcse %s -o nogcse.s */
void *bj[5];
/* The receiver of the setjmp is unreachable here (no call may jump to it),
   so it is deleted; the load of its address from the buffer is then known
   to CSE when it follows the branch. */
int bsj(int x)
{
  if (__builtin_setjmp(bj))
    return 7;
  if (x)
    __builtin_longjmp(bj, 1);
  return 1;
}
int g0_3;
int label_values(int x)
{
  int loc;
  volatile int vol;
  void *p = &&L0;
  g0_3 = (int) ((char *) &&L0 + 5);
  vol = (int) (long) &&L0;
  g0_3 = (int) ((long) &&L2 - (long) &&L1);
  vol = (int) (long) &&L1;
  loc = (int) (x ? (long) &&L1 : (long) &&L1);
  g0_3 = (int) ((long) &&L3 * 2);
  if (x > 7)
    goto *p;
  if (x > 5)
    goto *(void *) (long) loc;
  return loc + vol;
L0: return 0 + x;
L1: return 1 + x;
L2: return 2 + x;
L3: return 3 + x;
}
