/* preprocessor/preprocessor.h: interface of the preprocessor library and
   of the stand-alone preprocessor front.  Sections follow the source files. */
#ifndef ZORB_PREPROCESSOR_H
#define ZORB_PREPROCESSOR_H

#include "support/support.h"

/* preprocessor/cppmain.cc: the stand-alone preprocessor front */
int preprocessor_main(int argc, char **argv);

#endif
