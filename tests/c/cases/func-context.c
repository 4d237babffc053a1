/* Diagnostics inside a function are announced once per function with
   "In function"; diagnostics between functions with "At top level".
RUN: zorb -fsyntax-only -Wreturn-type %s
*/
int f(void) { return; }
int g(void) { return; }
int *p = 5;
