/* EXIT: 1
   RUN: zorb -E -P %s */
#pragma unknown thing (1)
#pragma ZORB
#pragma ZORB nothing here
#include "once.h"
#include "once.h"
#include "sys.h"
#define X 1
#pragma poison X Y
#pragma poison 3
#pragma once
_Pragma("echo \"me\"") after
_Pragma(L"wide")
_Pragma
#pragma ZORB dependency "once.h"
#pragma ZORB dependency "missing.h"
#pragma ZORB system_header
