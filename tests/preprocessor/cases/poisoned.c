/* EXIT: 1
   RUN: zorb -E -P %s */
#pragma ZORB poison bad
bad
#ifdef bad
#endif
