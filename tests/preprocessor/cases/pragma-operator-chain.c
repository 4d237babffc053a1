/* Chained _Pragma operators whose error recovery reads the next one:
   the operand string is kept even when reading on reuses token slots.
   EXIT: 1
   RUN: zorb -E -P %s */
a(_Pragma(""_Pragma(""""_Pragma(""_Pragma(""_Pragma(""_Pragma(""_Pragma
s(a""c)
