/* The runtime's headers are installed in the standard include directory,
   so a program using the C library compiles without -I.
RUN: zorb -S %s -o t.s
RUN: zorb -E %s | grep -c "^int printf("
*/
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <signal.h>
#include <locale.h>
#include <sys/types.h>

int main(void)
{
  printf("%s\n", setlocale(LC_ALL, "C"));
  return EXIT_SUCCESS;
}
