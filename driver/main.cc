/* driver/main.cc: process entry; hands the arguments to the driver, which
   runs on a large stack so that deeply nested input does not overflow it. */
#include "driver/driver.h"

int main(int argc, char **argv)
{
  prepare_host_heap();
  return run_on_large_stack(driver_main, argc, argv);
}
