/* Tests of a whole inline expansion: a callee compiled from trees and
   saved, then a call of it expanded inline in a second function: constant
   arguments reach the body, stored parameters get pseudos of their own,
   the value lands in the call's target, calls whose arguments do not fit
   are left alone. */
#include "tests/expand/move-test-env.h"

namespace {

class InlineCallTest : public MoveTest {
protected:
  tree long_type = standard_integer_types[SIT_LONG];
  int saved_level = 0, saved_no_inline = 0;
  function_record *callee_record = nullptr;
  emission_state *own_state = nullptr;
  void SetUp() override
  {
    MoveTest::SetUp();
    own_state = current_emission_state;
    saved_level = optimization_level;
    saved_no_inline = no_inline_flag;
    optimization_level = 2;
    no_inline_flag = 0;
    /* begin_function_compilation makes its own records. */
    current_function_record = nullptr;
  }
  void TearDown() override
  {
    for (function_record *f : {callee_record, current_function_record})
      if (f && f != &record) {
        free_function_parse_data(f);
        free_function_compile_data(f);
      }
    optimization_level = saved_level;
    no_inline_flag = saved_no_inline;
    function_being_compiled = nullptr;
    current_function_record = &record;
    current_emission_state = own_state;
    MoveTest::TearDown();
  }
  tree parm(const char *name)
  {
    tree d = make_decl_node(PARM_DECL, id(name), long_type);
    d->decl.initial = long_type;
    d->f.used_flag = 1;         /* no external declaration to write */
    return d;
  }
  /* long NAME (a, b) with its parameters and result declared. */
  tree function(const char *name, tree a, tree b)
  {
    tree types = cons_list_node(nullptr, void_type(), nullptr);
    types = cons_list_node(nullptr, long_type, cons_list_node(nullptr, long_type, types));
    tree fn = make_decl_node(FUNCTION_DECL, id(name), function_type_of(long_type, types));
    fn->decl.result = make_decl_node(RESULT_DECL, nullptr, long_type);
    fn->decl.result->decl.context = fn;
    fn->f.used_flag = fn->decl.result->f.used_flag = 1;
    a->chain = b;
    b->chain = nullptr;
    fn->decl.arguments = a;
    a->decl.context = b->decl.context = fn;
    return fn;
  }
  /* Compiles FN with BODY (expanded for its effect) and saves it. */
  template <typename F> void compile_and_save(tree fn, F body)
  {
    function_being_compiled = fn;
    fn->decl.initial = make_block_node(nullptr, nullptr, nullptr, nullptr, nullptr);
    begin_function_compilation(fn, "t.c", 1);
    current_function_record->whole_function_mode = 1;
    expand_function_start(fn, 0);
    body();
    expand_function_end("t.c", 2, 0);
    save_for_inline(1);
    callee_record = current_function_record;
    function_being_compiled = nullptr;
  }
  void start_caller(tree fn)
  {
    function_being_compiled = fn;
    fn->decl.initial = make_block_node(nullptr, nullptr, nullptr, nullptr, nullptr);
    begin_function_compilation(fn, "t.c", 3);
    /* As the C front end compiles every function. */
    current_function_record->whole_function_mode = 1;
    expand_function_start(fn, 0);
  }
  static tree assign(tree to, tree value)
  {
    tree t = build(MODIFY_EXPR, to->type, to, value);
    t->f.side_effects_flag = 1;
    return t;
  }
  static void expand_statement(tree t)
  {
    expand_expr(t, const0_rtx(), VOIDmode, MODIFIER_NORMAL);
    flush_increment_queue();
  }
  tree constant(int64_t v)
  {
    tree c = make_int_constant((uint64_t) v, v < 0 ? -1 : 0);
    c->type = long_type;
    return c;
  }
  static tree args(std::initializer_list<tree> values)
  {
    tree list = nullptr;
    for (auto it = values.end(); it != values.begin();) {
      --it;
      list = cons_list_node(nullptr, *it, list);
    }
    return list;
  }
  /* Whether a set of TARGET to the CONST_INT VALUE follows START. */
  static bool sets_constant(rtx start, rtx target, int64_t value)
  {
    for (rtx insn = insn_next(start); insn; insn = insn_next(insn)) {
      if (insn->code != INSN)
        continue;
      rtx set = single_set_of(insn);
      if (set && set_src(set)->code == CONST_INT && const_int_value(set_src(set)) == value
          && rtx_equal_p(set_dest(set), target))
        return true;
    }
    return false;
  }
  static bool has_call_after(rtx start)
  {
    for (rtx insn = insn_next(start); insn; insn = insn_next(insn))
      if (insn->code == CALL_INSN)
        return true;
    return false;
  }
};

/* Read-only parameters given constants fold into the body: the sum of 5
   and 3 lands in the call's target as 8, and no call is made. */
TEST_F(InlineCallTest, ConstantArgumentsFoldIntoTheBody)
{
  tree a = parm("a"), b = parm("b");
  tree f = function("f", a, b);
  compile_and_save(f, [&] {
    expand_statement(assign(f->decl.result, build(PLUS_EXPR, long_type, a, b)));
  });
  rtx_vector *saved = (rtx_vector *) callee_record->saved_argument_vector;
  ASSERT_NE(saved, nullptr);
  EXPECT_TRUE(saved_parameter_read_only(saved, 0));
  EXPECT_TRUE(saved_parameter_read_only(saved, 1));
  tree g = function("g", parm("x"), parm("y"));
  start_caller(g);
  rtx start = current_last_insn();
  rtx target = gen_reg_rtx(DImode);
  rtx value = expand_inline_function(f, args({constant(5), constant(3)}), target, 0, long_type,
                                     nullptr);
  EXPECT_EQ(value, target);
  EXPECT_TRUE(sets_constant(start, target, 8));
  EXPECT_FALSE(has_call_after(start));
  /* The callee's own chain is left as it was for its out-of-line copy. */
  EXPECT_EQ(current_function_record->declaration, g);
}

/* A parameter the body stores into loses its read-only mark and is
   passed through a pseudo of its own: the caller's variable keeps its
   value. */
TEST_F(InlineCallTest, StoredParameterGetsAPseudoOfItsOwn)
{
  tree a = parm("a"), b = parm("b");
  tree f = function("f", a, b);
  compile_and_save(f, [&] {
    expand_statement(assign(a, build(PLUS_EXPR, long_type, a, b)));
    expand_statement(assign(f->decl.result, a));
  });
  rtx_vector *saved = (rtx_vector *) callee_record->saved_argument_vector;
  EXPECT_FALSE(saved_parameter_read_only(saved, 0));
  EXPECT_TRUE(saved_parameter_read_only(saved, 1));
  tree x = parm("x");
  tree g = function("g", x, parm("y"));
  start_caller(g);
  rtx caller_x = x->decl.rtl;
  ASSERT_EQ(caller_x->code, REG);
  rtx start = current_last_insn();
  rtx value = expand_inline_function(f, args({x, constant(1)}), nullptr, 0, long_type, nullptr);
  ASSERT_NE(value, not_inlined_marker());
  EXPECT_NE(value, caller_x);
  /* Nothing after the start stores into the caller's variable. */
  for (rtx insn = insn_next(start); insn; insn = insn_next(insn))
    if (insn->code == INSN)
      EXPECT_FALSE(reg_set_by_insn_p(caller_x, insn)) << printed(insn_pattern(insn));
}

/* Too few actual arguments, or one of another mode, leave the call to be
   made out of line, before anything is emitted. */
TEST_F(InlineCallTest, ArgumentsThatDoNotFitRefuse)
{
  tree a = parm("a"), b = parm("b");
  tree f = function("f", a, b);
  compile_and_save(f, [&] { expand_statement(assign(f->decl.result, a)); });
  tree g = function("g", parm("x"), parm("y"));
  start_caller(g);
  tree narrow = make_int_constant(1, 0);
  narrow->type = standard_integer_types[SIT_CHAR];
  struct {
    const char *what;
    tree actuals;
  } cases[] = {
    {"missing", args({constant(1)})},
    {"other mode", args({constant(1), narrow})},
  };
  for (auto &c : cases) {
    rtx last = current_last_insn();
    EXPECT_EQ(expand_inline_function(f, c.actuals, nullptr, 0, long_type, nullptr),
              not_inlined_marker())
        << c.what;
    EXPECT_EQ(current_last_insn(), last) << c.what;
  }
}

}  // namespace
