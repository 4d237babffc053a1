/* A parameter array sized by an earlier parameter is sized inside the
   function's parameter scope, not at file scope: accepted in prototypes
   and definitions.
   RUN: zorb -fsyntax-only -std=c99 %s
   RUN: zorb -fsyntax-only %s */
int f(int n, int a[n]);
int g(int n, int a[n]) { return a[0] + n; }
