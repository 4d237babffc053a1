/* tests/config/i386/md-test-reader.h: RTL for tests, read from the machine
   description's notation by the generator's own parser: codes, modes,
   registers, constants, vectors and strings ("(set (reg:QI 60) (plus:QI
   (reg:QI 60) (const_int 1)))"); no operands or duplicates. */
#ifndef ZORB_TESTS_MD_TEST_READER_H
#define ZORB_TESTS_MD_TEST_READER_H

#include "rtl/rtl.h"

/* The rtx the text describes; a failed test and null when it is not
   concrete RTL.  REGs come from reg_rtx_for_regno, CONST_INTs are shared,
   MEMs have no attributes. */
rtx md_test_rtx(const char *text);
/* A new INSN (not in the chain) whose pattern is md_test_rtx (TEXT). */
rtx md_test_insn(const char *text);

#endif
