/* mid/mid.cc: a call down (allowed) and an upward include and call that
   the fixture's table does not list. */
#include "mid/mid.h"
#include "low/low.h"
#include "high/high.h"

int mid_service(int x)
{
  return low_service(x) + high_service(x);
}
