/* RUN: zorb -fsyntax-only -dy %s */
int x = 5;
