/* RUN: zorb -E -P %s */
/* An empty argument between two ## keeps the paste going, so the
   operands on either side become one token (checked by #if, where two
   tokens would be a syntax error). */
#define t(x,y,z) x ## y ## z
#if t(1,,2) == 12 && t(,,3) == 3 && t(4,,) == 4 && t(5,6,) == 56
one_token
#endif
