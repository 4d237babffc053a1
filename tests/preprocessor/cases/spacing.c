/* RUN: zorb -E -P %s */
#define EMPTY
#define f(x) x
+EMPTY+
-f(-)
a f(b)c
x/**/y
#define cat(a,b) a ## b
cat(x,)|cat(,)|cat(1,.5)
   indented token
	tab
