/* A header of the program's own in a -I folder is found before the
   runtime's header of the same name; the runtime's other headers are
   still found.
   RUN: zorb-exec -I include -O0 %s
   RUN: zorb-exec -O2 %s -I include */
#include <limits.h>
#include <stdio.h>

int main(void)
{
#ifdef OWN_LIMITS_H
  printf("own limits.h: LONG_MAX %ld\n", LONG_MAX);
#else
  printf("runtime limits.h\n");
#endif
  return 0;
}
