/* A _Pragma without its operand at the end of a macro argument leaves
   the argument's end for the argument's reader.
   EXIT: 1
   RUN: zorb -E -P %s */
#define f(a) a
#define z _Pragma
f(z) after
f(_Pragma) g
