/* The frame and return address built-ins: one frame up from a callee is
   the caller's own frame address (the caller keeps its frame pointer
   because it asks for its frame address, also when optimising), and the
   return address of a callee lies inside its caller's code just after
   the call.
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O2 %s */
#include <stdio.h>

void *parent_frame(void) { return __builtin_frame_address(1); }

void *return_address(void) { return __builtin_return_address(0); }

int caller(void)
{
  void *mine = __builtin_frame_address(0);
  char *back = (char *) return_address();
  int inside = back > (char *) caller && back < (char *) caller + 4096;
  return (parent_frame() == mine) * 10 + inside;
}

int main(void)
{
  printf("%d\n", caller());
  printf("%d\n", __builtin_frame_address(0) != 0);
  return 0;
}
