/* tests/expand/optab-test-env.h: the fixture of the operation-table,
   comparison and multiplication tests: the move fixture's start-up, and
   each test in a fresh placeholder function record (emission and
   expansion state, increment queue). */
#ifndef ZORB_TESTS_EXPAND_OPTAB_ENV_H
#define ZORB_TESTS_EXPAND_OPTAB_ENV_H

#include "tests/expand/move-test-env.h"

class OptabTest : public MoveTest {
protected:
  void SetUp() override
  {
    create_placeholder_function_record();
    reload_running = reload_finished = 0;
    pseudo_creation_closed = 0;
  }
  void TearDown() override { discard_placeholder_function_record(); }

  /* The chain's patterns with each run of white space as one blank. */
  static std::string flat_chain()
  {
    std::string text = chain_text(), out;
    for (char ch : text)
      if (ch == ' ' || ch == '\n' || ch == '\t') {
        if (!out.empty() && out.back() != ' ')
          out += ' ';
      } else
        out += ch;
    return out;
  }
};

#endif
