/* low/known.cc: an upward include and call the fixture's table lists. */
#include "low/low.h"
#include "high/high.h"

int low_known(int x)
{
  return high_known(x);
}
