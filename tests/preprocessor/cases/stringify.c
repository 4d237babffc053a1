/* RUN: zorb -E -P %s */
#define s(x) #x
s(a "b\n" c) s(  spaced   out  ) s('\'') s(L"w")
s(\)
