/* preprocessor/cppmain.cc: the stand-alone preprocessor front. */
#include "preprocessor/preprocessor.h"

/* Not yet able to preprocess: fail plainly rather than pretend. */
int preprocessor_main(int argc, char **argv)
{
  (void) argc;
  fprintf(stderr, "%s: sorry, not implemented: the preprocessor is not built yet\n",
          argc > 0 ? argv[0] : "wix0");
  return 1;
}
