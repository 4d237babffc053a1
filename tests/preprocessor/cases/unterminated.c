/* EXIT: 1
   RUN: zorb -E -P %s */
#if 1
"abc
'x
/* never closed
