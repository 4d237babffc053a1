/* tests/passes/combine-fixture.h: the small expression builders of the
   combiner's simplifier tests. */
#ifndef ZORB_TESTS_PASSES_COMBINE_FIXTURE_H
#define ZORB_TESTS_PASSES_COMBINE_FIXTURE_H

#include "passes/combine-internal.h"
#include "tests/passes/insn-chain-fixture.h"

namespace combine_test {

inline rtx r(int regno, machine_mode mode = DImode) { return reg(mode, regno); }
inline rtx bin(rtx_code code, machine_mode mode, rtx a, rtx b) { return make_rtx_ee(code, mode, a, b); }
inline rtx un(rtx_code code, machine_mode mode, rtx a) { return make_rtx_e(code, mode, a); }
inline rtx x32() { return r(60, SImode); }
inline rtx x64() { return r(60); }

}  // namespace combine_test

#endif
