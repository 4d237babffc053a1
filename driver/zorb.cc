/* driver/zorb.cc: driver main. */
#include "driver/driver.h"

/* The driver is not built yet: print the usage line and fail. */
int driver_main(int argc, char **argv)
{
  const char *name = argc > 0 ? argv[0] : "zorb";
  const char *slash = strrchr(name, '/');
  fprintf(stderr, "Usage: %s [options] file...\n", slash ? slash + 1 : name);
  return 1;
}
