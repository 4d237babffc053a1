/* toplevel/toplev.cc: the compiler proper's entry, initialisation and
   finalisation. */
#include "toplevel/toplevel.h"

/* Not yet able to compile: fail plainly rather than pretend. */
int compiler_main(int argc, char **argv)
{
  fprintf(stderr, "%s: sorry, not implemented: the compiler proper is not built yet\n",
          argc > 0 ? argv[0] : "yul1");
  return 1;
}
