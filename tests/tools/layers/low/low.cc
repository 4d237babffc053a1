/* low/low.cc: a service every folder may call. */
#include "low/low.h"

int low_service(int x)
{
  return x + 1;
}
