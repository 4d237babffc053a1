/* driver/driver.h: interface of the compiler driver: command-line scan,
   specs, search prefixes, languages, temporary files and the phase runner. */
#ifndef ZORB_DRIVER_H
#define ZORB_DRIVER_H

#include "support/support.h"

/* driver/zorb.cc: driver main */
int driver_main(int argc, char **argv);

#endif
