/* -fbranch-probabilities reads the counted arcs of each function from
   the .da file (a leading number, then 8-byte counts), solves the other
   arcs and puts the probabilities on the jumps; a file with too few or
   too many counts is an error at the end of the file.
RUN: printf '\0\0\0\0\0\0\0\0\4\0\0\0\0\0\0\0\12\0\0\0\0\0\0\0' > count-file.da && zorb -S -fbranch-probabilities -db %s -o t.s && grep -e "count" -e "passes" -e "branches" count-file.c.14.bp
RUN: printf '\0\0\0\0\0\0\0\0\4\0\0\0\0\0\0\0' > count-file.da && zorb -S -fbranch-probabilities %s -o t.s EXIT: 1
RUN: printf '\0\0\0\0\0\0\0\0\4\0\0\0\0\0\0\0\12\0\0\0\0\0\0\0\1\0\0\0\0\0\0\0' > count-file.da && zorb -S -fbranch-probabilities %s -o t.s EXIT: 1
*/
int f(int a)
{
  if (a > 3)
    return a * 2;
  return a + 1;
}
