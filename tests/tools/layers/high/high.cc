/* high/high.cc: services only higher folders may call. */
#include "high/high.h"
#include "mid/mid.h"

int high_service(int x)
{
  return x * 2;
}

int high_known(int x)
{
  return mid_service(x) - 1;
}
