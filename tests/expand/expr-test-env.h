/* tests/expand/expr-test-env.h: the fixture of the expression-expansion
   tests: a fresh function record, variables in pseudos, the chain as text. */
#pragma once
#include "tests/expand/move-test-env.h"

class ExprTest : public MoveTest {
protected:
  function_record *saved_record = nullptr;
  int saved_level = 0;
  void SetUp() override
  {
    saved_record = current_function_record;
    saved_level = optimization_level;
    optimization_level = 0;
    create_function_record();
    no_cse_expected = 1;
    reload_running = reload_finished = 0;
    pseudo_creation_closed = 0;
  }
  void TearDown() override
  {
    flush_increment_queue();
    free_function_compile_data(current_function_record);
    current_function_record = saved_record;
    optimization_level = saved_level;
  }
  static tree long_type() { return standard_integer_types[SIT_LONG]; }
  static tree ulong_type() { return standard_integer_types[SIT_UNSIGNED_LONG]; }
  /* A local variable of TYPE held in a new pseudo. */
  static tree variable(const char *name, tree type)
  {
    tree decl = make_decl_node(VAR_DECL, identifier_for_text(name), type);
    decl->decl.rtl = gen_reg_rtx(type_mode(type));
    decl->f.used_flag = 1;        /* no external declaration to write */
    return decl;
  }
  static tree constant(int64_t v, tree type)
  {
    tree c = make_int_constant((uint64_t) v, v < 0 ? -1 : 0);
    c->type = type;
    return c;
  }
  /* The chain's text with every run of white space made one blank, so
     that a SET reads the same inside a PARALLEL with the target's clobber. */
  static std::string flat_chain()
  {
    std::string out;
    for (char ch : chain_text()) {
      bool space = ch == ' ' || ch == '\n';
      if (space && (out.empty() || out.back() == ' '))
        continue;
      out += space ? ' ' : ch;
    }
    return out;
  }
  static tree side_effects(tree t)
  {
    t->f.side_effects_flag = 1;
    return t;
  }
};
