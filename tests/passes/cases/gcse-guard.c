/* Global CSE refuses a function of more than 1000 blocks with 20 or more
   edges per block, with the warning under -Wdisabled-optimization; one of
   exactly 1000 blocks is optimised (gen.py writes both: every block ends
   in a computed jump to each label).
   RUN: python3 gen.py 333 0 > a.c && zorb -S -O2 -Wdisabled-optimization a.c -o a.s
   RUN: python3 gen.py 332 2 > b.c && zorb -S -O2 -Wdisabled-optimization -dG b.c -o b.s && grep "^GCSE of" b.c.10.gcse
*/
