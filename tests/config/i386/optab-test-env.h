/* tests/config/i386/optab-test-env.h: the operation tables for target
   tests whose expanders compute through them, filled from the current
   option state (the library routines' symbols need the tree layer). */
#ifndef ZORB_TESTS_CONFIG_I386_OPTAB_ENV_H
#define ZORB_TESTS_CONFIG_I386_OPTAB_ENV_H

#include "expand/expand.h"
#include "tests/tree/tree-test-setup.h"

inline void fill_operation_tables_for_test()
{
  tree_test_start();
  init_operation_tables();
}

#endif
