/* tests/passes/combine-fixture.h: the small expression builders of the
   combiner's simplifier tests. */
#ifndef ZORB_TESTS_PASSES_COMBINE_FIXTURE_H
#define ZORB_TESTS_PASSES_COMBINE_FIXTURE_H

#include "passes/combine-internal.h"
#include "passes/passes.h"
#include "tests/passes/insn-chain-fixture.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace combine_test {

inline rtx r(int regno, machine_mode mode = DImode) { return reg(mode, regno); }
inline rtx bin(rtx_code code, machine_mode mode, rtx a, rtx b) { return make_rtx_ee(code, mode, a, b); }
inline rtx un(rtx_code code, machine_mode mode, rtx a) { return make_rtx_e(code, mode, a); }
inline rtx x32() { return r(60, SImode); }
inline rtx x64() { return r(60); }

/* X as the dumps print it, for a failure message. */
inline std::string rtx_text(rtx x)
{
  char *buffer = nullptr;
  size_t size = 0;
  FILE *stream = open_memstream(&buffer, &size);
  print_rtx_at_indent(stream, x, 0);
  fclose(stream);
  std::string text(buffer, size);
  free(buffer);
  return text;
}

/* A chain whose registers below TABLE_SIZE have the combiner's facts,
   with the history and the call and memory marks cleared. */
struct CombineTablesTest : InsnChainTest {
  static constexpr int table_size = 80;
  combine_register_facts facts[table_size] = {};
  void SetUp() override
  {
    InsnChainTest::SetUp();
    combine_facts = facts;
    combine_facts_count = table_size;
    current_label_tick = 1;
    latest_call_cuid = memory_last_set_cuid = 0;
    new_pattern_hard_registers = 0;
  }
  void TearDown() override
  {
    undo_all_substitutions();
    release_combine_cuids();
    combine_facts = nullptr;
    combine_facts_count = 0;
    known_bits_valid = false;
    InsnChainTest::TearDown();
  }
};

}  // namespace combine_test

#endif
