/* Tests of the reasons a function cannot be inlined (their order and the
   insn limits), of saving a function record for its late output, and of
   the entry-value list. */
#include "expand/expand.h"
#include "passes/passes.h"
#include "toplevel/toplevel.h"
#include "tests/tree/tree-test-setup.h"

#include <gtest/gtest.h>
#include <string>

namespace {

class IntegrateTest : public ::testing::Test {
protected:
  static void SetUpTestSuite()
  {
    static bool done;
    if (!done) {
      tree_test_start();
      init_shared_rtl_constants(1);
      load_target_register_tables();
      register_info_init();
      if (!parameter_array)
        add_parameters(default_parameter_table, default_parameter_count);
      done = true;
    }
  }
  void SetUp() override
  {
    saved_level = optimization_level;
    optimization_level = 2;
    optimizing_for_size = 0;
    create_function_record();
    emit_note_at_end(nullptr, NOTE_INSN_DELETED);
  }
  void TearDown() override
  {
    free_function_parse_data(current_function_record);
    free_function_compile_data(current_function_record);
    current_function_record = nullptr;
    optimizing_for_size = 0;
    optimization_level = saved_level;
  }
  int saved_level;
  /* A function of NPARMS int parameters with a prototype. */
  static tree function(int nparms, bool declared_inline)
  {
    tree types = cons_list_node(nullptr, void_type(), nullptr);
    tree parms = nullptr;
    for (int i = 0; i < nparms; i++) {
      types = cons_list_node(nullptr, int_type(), types);
      tree p = make_decl_node(PARM_DECL, id("p"), int_type());
      p->chain = parms;
      parms = p;
    }
    tree decl = make_decl_node(FUNCTION_DECL, id("f"), function_type_of(int_type(), types));
    decl->decl.arguments = parms;
    decl->decl.inline_flag = declared_inline;
    return decl;
  }
  /* Pretends the function used uids up to HIGHEST. */
  static void set_highest_uid(int highest) { current_emission_state->next_uid = highest + 1; }
  static std::string reason(tree decl)
  {
    const char *r = inline_refusal_reason(decl);
    return r ? r : "";
  }
};

TEST_F(IntegrateTest, InsnLimitsDependOnInlineParametersAndSize)
{
  struct {
    int nparms;
    bool declared_inline;
    int size_flag;
    int limit;
  } cases[] = {
    {2, true, 0, 616},          /* max-inline-insns + 8 per parameter */
    {2, false, 0, 80},          /* 8 (n + 8) */
    {2, false, 1, 4},           /* under -Os: 3n/2 + 1 */
    {0, false, 0, 64},
  };
  for (auto &c : cases) {
    optimizing_for_size = c.size_flag;
    tree decl = function(c.nparms, c.declared_inline);
    set_highest_uid(3 * c.limit);
    EXPECT_EQ(reason(decl), "") << c.limit;
    set_highest_uid(3 * c.limit + 1);
    EXPECT_EQ(reason(decl), "function too large to be inline") << c.limit;
  }
}

/* Between L and 3L uids the real insns after the parameter set-up are
   counted: L of them refuse, L - 1 do not. */
TEST_F(IntegrateTest, BodyInsnCountDecidesBetweenTheLimits)
{
  tree decl = function(0, false);
  rtx reg = gen_reg_rtx(DImode);
  for (int i = 0; i < 63; i++)
    emit_insn_at_end(make_rtx_e(USE, VOIDmode, reg));
  set_highest_uid(100);
  EXPECT_EQ(reason(decl), "");
  emit_insn_at_end(make_rtx_e(USE, VOIDmode, reg));
  EXPECT_EQ(reason(decl), "function too large to be inline");
  /* Insns of the parameter set-up do not count. */
  current_function_record->last_parameter_insn = insn_next(current_first_insn());
  EXPECT_EQ(reason(decl), "");
}

TEST_F(IntegrateTest, RecordFlagsGiveTheirReasonsInTableOrder)
{
  function_record *f = current_function_record;
  tree decl = function(1, true);
  EXPECT_EQ(reason(decl), "");
  f->nonlocal_goto_present = 1;
  EXPECT_EQ(reason(decl), "function with nonlocal goto cannot be inline");
  f->computed_jump_present = 1;
  EXPECT_EQ(reason(decl), "function with computed jump cannot inline");
  f->returns_static_aggregate = 1;
  EXPECT_EQ(reason(decl), "inline functions not supported for this return value type");
  f->inline_refusal = "function using short complex types cannot be inline";
  EXPECT_EQ(reason(decl), "function using short complex types cannot be inline");
  f->contains_nested_functions = 1;
  EXPECT_EQ(reason(decl), "function with nested functions cannot be inline");
  f->eh_return_called = 1;
  EXPECT_EQ(reason(decl), "function uses __builtin_eh_return");
  f->setjmp_called = 1;
  EXPECT_EQ(reason(decl), "function using setjmp cannot be inline");
  f->alloca_called = 1;
  EXPECT_EQ(reason(decl), "function using alloca cannot be inline");
  f->uses_varargs = 1;
  EXPECT_EQ(reason(decl), "varargs function cannot be inline");
  decl->decl.uninlinable_flag = 1;
  EXPECT_EQ(reason(decl), "function cannot be inline");
}

TEST_F(IntegrateTest, ArgumentListsAndParameterTypes)
{
  tree decl = function(1, true);
  /* A prototype that does not end in void: a variable argument list. */
  decl->type = function_type_of(int_type(), cons_list_node(nullptr, int_type(), nullptr));
  EXPECT_EQ(reason(decl), "varargs function cannot be inline");
  /* No argument-type list at all passes. */
  decl->type = function_type_of(int_type(), nullptr);
  EXPECT_EQ(reason(decl), "");
  tree odd = copy_type_as_variant(int_type());
  odd->typ.transparent_union_flag = 1;
  decl->decl.arguments->type = odd;
  EXPECT_EQ(reason(decl), "function with transparent unit parameter cannot be inline");
  odd->typ.size = nullptr;
  EXPECT_EQ(reason(decl), "function with varying-size parameter cannot be inline");
}

TEST_F(IntegrateTest, TargetAttributesRefuseInlining)
{
  tree decl = function(0, true);
  decl->decl.attributes = cons_list_node(id("noreturn"), nullptr, nullptr);
  EXPECT_EQ(attributes_allow_inlining(decl), 1);
  EXPECT_EQ(reason(decl), "");
  for (const char *name : {"stdcall", "dllexport", "__cdecl__"}) {
    decl->decl.attributes = cons_list_node(id(name), nullptr, nullptr);
    EXPECT_EQ(attributes_allow_inlining(decl), 0) << name;
    EXPECT_EQ(reason(decl), "function with target specific attribute(s) cannot be inlined")
        << name;
  }
}

TEST_F(IntegrateTest, SavingKeepsTheRecordAndDropsBlockNotes)
{
  function_record *f = current_function_record;
  tree decl = function(0, true);
  f->declaration = decl;
  emit_note_preceding(NOTE_INSN_BASIC_BLOCK, current_first_insn());
  rtx first = current_first_insn();
  ASSERT_EQ(note_kind(first), NOTE_INSN_BASIC_BLOCK);
  save_for_inline(1);
  EXPECT_EQ(decl->decl.u2.saved_insns, f);
  EXPECT_EQ(f->inline_candidate, 1);
  EXPECT_NE(f->return_point_label, nullptr);
  for (rtx insn = current_first_insn(); insn; insn = insn_next(insn))
    EXPECT_FALSE(insn->code == NOTE && note_kind(insn) == NOTE_INSN_BASIC_BLOCK);
  EXPECT_EQ(current_last_insn(), f->return_point_label);
  EXPECT_GE(f->inline_label_limit, label_number(f->return_point_label) + 1);
  decl->decl.u2.saved_insns = nullptr;
}

/* Between its save and its late output nothing but the saved list holds
   a function record: a collection then must keep its insns. */
/* Counts the copies of the uses save_and_collect left in the saved chain
   after a collection; -1 when the chain itself is gone. */
int uses_after_collection(function_record *f, rtx reg)
{
  current_function_record = nullptr;
  current_emission_state = nullptr;
  kol_collection_threshold = 0;
  kol_collect_if_due();
  /* Fresh objects reuse whatever the collection freed. */
  for (int i = 0; i < 2000; i++)
    make_rtx_e(USE, VOIDmode, const0_rtx());
  current_function_record = f;
  current_emission_state = f->emission_state;
  rtx insn = current_first_insn();
  if (!insn || insn->code != NOTE)
    return -1;
  int uses = 0;
  for (insn = insn_next(insn); insn; insn = insn_next(insn))
    if (insn->code == INSN && insn_pattern(insn)->code == USE && rtx_op(insn_pattern(insn), 0) == reg)
      uses++;
  return uses;
}

/* Between its save and its late output nothing but the saved list holds
   a function record: a collection then must keep its insns.  The
   collection runs in a child process, so that it frees nothing the other
   tests of this program hold. */
TEST_F(IntegrateTest, SavedRecordSurvivesACollection)
{
  function_record *f = current_function_record;
  tree decl = function(0, true);
  f->declaration = decl;
  rtx reg = gen_reg_rtx(DImode);
  for (int i = 0; i < 3; i++)
    emit_insn_at_end(make_rtx_e(USE, VOIDmode, reg));
  save_for_inline(0);
  EXPECT_EXIT(exit(uses_after_collection(f, reg) == 3 ? 0 : 1), testing::ExitedWithCode(0), "");
  decl->decl.u2.saved_insns = nullptr;
}

TEST_F(IntegrateTest, EntryValuesAreMadeOnceAndSurviveGrowth)
{
  function_record *f = current_function_record;
  rtx first = get_entry_value_pseudo_for_regno(DImode, 1);
  EXPECT_EQ(get_entry_value_pseudo_for_regno(DImode, 1), first);
  EXPECT_EQ(find_entry_value_pseudo_for_regno(DImode, 2), nullptr);
  EXPECT_NE(get_entry_value_pseudo_for_regno(SImode, 1), first);
  for (int regno = 2; regno <= 6; regno++)
    get_entry_value_pseudo_for_regno(DImode, regno);
  EXPECT_EQ(reg_number(hard_reg_of_entry_value(f, first)), 1);
  /* The list grew past its first five entries and kept them all. */
  EXPECT_EQ(find_entry_value_pseudo_for_regno(DImode, 1), first);
  EXPECT_EQ(reg_number(hard_reg_of_entry_value(f, find_entry_value_pseudo_for_regno(DImode, 6))),
            6);
  EXPECT_EQ(hard_reg_of_entry_value(f, gen_reg_rtx(DImode)), nullptr);
  free_entry_value_list(f);
}

TEST_F(IntegrateTest, EntryValueCopiesFollowTheFirstInsn)
{
  rtx note = current_first_insn();
  rtx tail = emit_insn_at_end(make_rtx_e(USE, VOIDmode, gen_reg_rtx(DImode)));
  emit_entry_value_copies();
  EXPECT_EQ(insn_next(note), tail);
  rtx a = get_entry_value_pseudo_for_regno(DImode, 1);
  rtx b = get_entry_value_pseudo_for_regno(DImode, 2);
  emit_entry_value_copies();
  rtx copy = insn_next(note);
  ASSERT_EQ(copy->code, INSN);
  EXPECT_EQ(rtx_op(insn_pattern(copy), 0), a);
  rtx second = insn_next(copy);
  ASSERT_EQ(second->code, INSN);
  EXPECT_EQ(rtx_op(insn_pattern(second), 0), b);
  EXPECT_EQ(reg_number(rtx_op(insn_pattern(second), 1)), 2);
  EXPECT_EQ(insn_next(second), tail);
  free_entry_value_list(current_function_record);
}

/* A block that already has an origin keeps it, and so do its contents;
   the others become their own origins.  The abstract flags reach the
   parameters and every nested block and variable. */
TEST_F(IntegrateTest, OwnOriginsAndAbstractFlags)
{
  tree fn = function(1, true);
  tree inner_var = make_decl_node(VAR_DECL, id("v"), int_type());
  tree inner = make_node(BLOCK);
  inner->block.vars = inner_var;
  tree kept = make_node(BLOCK);
  tree elsewhere = make_node(BLOCK);
  kept->block.abstract_origin = elsewhere;
  inner->chain = kept;
  tree outer = make_node(BLOCK);
  outer->block.subblocks = inner;
  fn->decl.initial = outer;
  mark_decl_as_own_origin(fn);
  EXPECT_EQ(fn->decl.abstract_origin, fn);
  EXPECT_EQ(fn->decl.arguments->decl.abstract_origin, fn->decl.arguments);
  EXPECT_EQ(outer->block.abstract_origin, outer);
  EXPECT_EQ(inner->block.abstract_origin, inner);
  EXPECT_EQ(inner_var->decl.abstract_origin, inner_var);
  EXPECT_EQ(kept->block.abstract_origin, elsewhere);
  mark_decl_tree_abstract(fn, 1);
  EXPECT_TRUE(fn->decl.abstract_flag && fn->decl.arguments->decl.abstract_flag);
  EXPECT_TRUE(outer->block.abstract_flag && kept->block.abstract_flag);
  EXPECT_TRUE(inner_var->decl.abstract_flag);
  mark_decl_tree_abstract(fn, 0);
  EXPECT_FALSE(inner_var->decl.abstract_flag || kept->block.abstract_flag);
}

}  // namespace
