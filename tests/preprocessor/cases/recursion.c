/* RUN: zorb -E -P %s */
#define f(x) x
#define X X
#define Y Z
#define Z Y
#define g() 1
f(f)(1) X Y Z g() f
(2) f
