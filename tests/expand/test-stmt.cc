/* Tests of statement expansion: the nesting stack, loop exits and
   rotation, backward and forward jumps out of a contour that saved the
   stack pointer, labels made too late, declarations' storage and the
   unused-value warnings. */
#include "expand/expand-internal.h"
#include "c/c.h"
#include "passes/passes.h"
#include "toplevel/toplevel.h"
#include "tests/tree/tree-test-setup.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Drives statement expansion directly, without a parser, on labels, declarations and case values
// built by hand. Each test gets a fresh function record, and its statement state holds the nesting
// stack, the goto fixups and the open switch that the calls share. Tests open an outer contour
// before working inside it and close their records in reverse order. Results are read from that
// state or from the insn chain, which shape() condenses into a string.
class StmtTest : public ::testing::Test {
protected:
  static void SetUpTestSuite()
  {
    // The tables set up here are shared by the whole process, so the guard keeps a repeated suite
    // run from initialising them twice.
    static bool done;
    if (!done) {
      tree_test_start();
      init_shared_rtl_constants(1);
      load_target_register_tables();
      register_info_init();
      init_operation_tables();
      init_statement_obstack();
      done = true;
    }
  }
  int saved_optimize = 0;
  void SetUp() override
  {
    // optimization_level is global. Tests start at 0 and may raise it themselves, as TearDown puts
    // the old value back.
    saved_optimize = optimization_level;
    optimization_level = 0;
    create_function_record();
    current_function_record->whole_function_mode = 1;
  }
  void TearDown() override
  {
    free_function_parse_data(current_function_record);
    free_function_compile_data(current_function_record);
    // Cleared after both frees, so the global does not keep pointing at a function whose data is
    // gone.
    current_function_record = nullptr;
    optimization_level = saved_optimize;
  }
  static statement_state *state() { return current_function_record->statement_state; }
  /* One letter per chain member: L label, J jump, B barrier, I insn,
     N note (b/e block begin/end, l/c/t/E loop begin/continue/top-test
     end/loop end, d deleted). */
  static std::string shape()
  {
    std::string s;
    for (rtx x = current_first_insn(); x; x = insn_next(x)) {
      switch (x->code) {
      case CODE_LABEL: s += 'L'; break;
      case JUMP_INSN: s += 'J'; break;
      case BARRIER: s += 'B'; break;
      case INSN: s += 'I'; break;
      case NOTE:
        switch (note_kind(x)) {
        case NOTE_INSN_BLOCK_BEG: s += 'b'; break;
        case NOTE_INSN_BLOCK_END: s += 'e'; break;
        case NOTE_INSN_LOOP_BEG: s += 'l'; break;
        case NOTE_INSN_LOOP_CONT: s += 'c'; break;
        case NOTE_INSN_LOOP_END_TOP_COND: s += 't'; break;
        case NOTE_INSN_LOOP_END: s += 'E'; break;
        case NOTE_INSN_DELETED: s += 'd'; break;
        // Note kinds and codes without a letter of their own still add a character, so an
        // unexpected chain member changes the string instead of disappearing.
        default: s += 'n'; break;
        }
        break;
      default: s += '?'; break;
      }
    }
    return s;
  }
  // Returns the source of a plain SET of the stack pointer, or null. An ordinary adjustment
  // matches as well as a restore, so callers compare the result with the saved level or compare
  // counts.
  static rtx stack_pointer_set_from(rtx insn)
  {
    rtx pat = insn->code == INSN ? insn_pattern(insn) : nullptr;
    return pat && pat->code == SET && set_dest(pat) == stack_pointer_rtx() ? set_src(pat)
                                                                           : nullptr;
  }
  static int count_stack_restores()
  {
    int n = 0;
    for (rtx x = current_first_insn(); x; x = insn_next(x))
      if (stack_pointer_set_from(x))
        n++;
    return n;
  }
  static tree make_label(const char *name)
  {
    tree l = make_decl_node(LABEL_DECL, identifier_for_text(name), void_type());
    // The label belongs to the function being expanded, so a goto to it is an ordinary local jump.
    l->decl.context = current_function_record->declaration;
    return l;
  }
};

TEST_F(StmtTest, NestingRecordsPushAndPopAsAStack)
{
  expand_start_bindings_and_block(2, nullptr);
  nesting_record *outer = state()->innermost_block;
  EXPECT_EQ(state()->nesting_depth, 1);
  nesting_record *loop = begin_loop(1);
  expand_start_bindings_and_block(0, nullptr);
  nesting_record *inner = state()->innermost_block;
  // next_of_kind links blocks to blocks and skips the loop, while enclosing links every kind of
  // record. Hence the inner block has depth 3 but block number 2.
  EXPECT_EQ(inner->next_of_kind, outer);
  EXPECT_EQ(inner->enclosing, loop);
  EXPECT_EQ(inner->depth, 3);
  EXPECT_EQ(inner->u.block.block_number, 2);
  /* Closing the loop closes the contour opened inside it. */
  pop_nesting_down_to(loop);
  // The loop record itself is popped too, leaving each per-kind list and the common stack at the
  // outer block again.
  EXPECT_EQ(state()->innermost_loop, nullptr);
  EXPECT_EQ(state()->innermost_block, outer);
  EXPECT_EQ(state()->all_nesting, outer);
  EXPECT_EQ(state()->nesting_depth, 1);
  end_binding_contour(nullptr, 0, 0);
  EXPECT_EQ(state()->all_nesting, nullptr);
  EXPECT_EQ(state()->nesting_depth, 0);
}

TEST_F(StmtTest, BreakLeavesTheInnermostExitableRecord)
{
  expand_start_bindings_and_block(2, nullptr);
  rtx before = current_last_insn();
  EXPECT_EQ(exit_innermost_exitable(), 0);      /* nothing to leave: no jump */
  EXPECT_EQ(current_last_insn(), before);
  EXPECT_EQ(jump_to_loop_continue(nullptr), 0);
  nesting_record *loop = begin_loop(1);
  // This record is innermost, so the exit has to look past it to find the loop.
  begin_conditional(standard_nodes[SN_INTEGER_ONE], 0);   /* not exitable */
  EXPECT_EQ(exit_innermost_exitable(), 1);
  // A barrier follows the unconditional jump, so the jump is one step back from the end of the
  // chain.
  rtx jump = preceding_nonnote_insn(current_last_insn());
  ASSERT_EQ(jump->code, JUMP_INSN);
  // The jump goes straight to the loop's end label.
  EXPECT_EQ(label_ref_label(set_src(insn_pattern(jump))), loop->u.loop.end_label);
  /* A loop whose body has no cleanups or stack level makes no fixup. */
  EXPECT_EQ(state()->goto_fixups, nullptr);
  end_conditional();
  expand_end_loop();
  end_binding_contour(nullptr, 0, 0);
}

static void emit_plain_insn()
{
  emit_insn_at_end(make_rtx_ee(SET, VOIDmode, gen_reg_rtx(DImode), const1_rtx()));
}

/* A while loop whose top test is one insn: at -O0 it stays at the top,
   at -O1 it moves to the bottom behind a jump. */
static void while_loop_shape(int level)
{
  optimization_level = level;
  expand_start_bindings_and_block(2, nullptr);
  begin_loop(1);
  emit_plain_insn();                            /* the test */
  // The note marks where the top test ends; expand_end_loop uses it to tell which insns can move
  // to the bottom.
  emit_note_at_end(nullptr, NOTE_INSN_LOOP_END_TOP_COND);
  emit_plain_insn();                            /* the body */
  expand_end_loop();
  end_binding_contour(nullptr, 0, 0);
}

TEST_F(StmtTest, LoopsRotateOnlyWhenOptimizing)
{
  while_loop_shape(0);
  // After the loop begin come the continue note, the start label, the test (I), its end note (t)
  // and the body (I). The jump and barrier (JB) lead back to the start, and the end label comes
  // last.
  EXPECT_EQ(shape(), "ddlcLItIJBEL");
}

TEST_F(StmtTest, RotatedLoopJumpsToTheTestAtTheBottom)
{
  while_loop_shape(1);
  // The first JB enters at the test. Then follow the body's label and insn, the continue note, the
  // test's label and insn, and the jump back to the body.
  EXPECT_EQ(shape(), "ddlJBLIcLItJBEL");
}

TEST_F(StmtTest, BackwardGotoOutOfAStackContourRestoresTheStack)
{
  expand_start_bindings_and_block(2, nullptr);
  tree label = make_label("top");
  // The label is placed in the outer contour before the goto, so the contour being left is known
  // at once and the restore can be emitted right in front of the jump.
  expand_label_definition(label);
  expand_start_bindings_and_block(0, nullptr);
  save_block_stack_level();
  rtx level = state()->innermost_block->u.block.saved_stack_level;
  ASSERT_NE(level, nullptr);
  save_block_stack_level();                     /* a second save does nothing */
  EXPECT_EQ(state()->innermost_block->u.block.saved_stack_level, level);
  expand_goto_statement(label);
  rtx jump = preceding_nonnote_insn(current_last_insn());
  ASSERT_EQ(jump->code, JUMP_INSN);
  EXPECT_EQ(stack_pointer_set_from(preceding_nonnote_insn(jump)), level);
  end_binding_contour(nullptr, 1, 0);
  end_binding_contour(nullptr, 0, 0);
}

TEST_F(StmtTest, ForwardGotoOutOfAStackContourGetsItsRestoreLater)
{
  expand_start_bindings_and_block(2, nullptr);
  // The label is not placed yet, so the goto cannot tell which contours it leaves. It records a
  // fixup instead.
  tree label = make_label("out");
  expand_start_bindings_and_block(0, nullptr);
  save_block_stack_level();
  rtx level = state()->innermost_block->u.block.saved_stack_level;
  expand_goto_statement(label);
  goto_fixup_record *fixup = state()->goto_fixups;
  ASSERT_NE(fixup, nullptr);
  EXPECT_EQ(fixup->target, label);
  // No level is known while the inner contour is still open.
  EXPECT_EQ(fixup->saved_stack_level, nullptr);
  end_binding_contour(nullptr, 1, 0);           /* the fixup takes the level */
  EXPECT_EQ(fixup->saved_stack_level, level);
  // Counted after the contour has closed, so its own restore is included and the extra one below
  // can come only from the fixup.
  int restores = count_stack_restores();        /* the contour's own exit */
  expand_label_definition(label);
  // Fixups are resolved against labels that have been placed, so the definition must come first. A
  // null jump_position then marks the fixup as done.
  fix_gotos_at_function_end(current_first_insn());
  EXPECT_EQ(fixup->jump_position, nullptr);
  EXPECT_EQ(count_stack_restores(), restores + 1);
  /* The restore sits before the jump it was made for. */
  rtx jump = nullptr;
  // The search keeps the last jump found, which in this chain is the goto.
  for (rtx x = current_first_insn(); x; x = insn_next(x))
    if (x->code == JUMP_INSN)
      jump = x;
  ASSERT_NE(jump, nullptr);
  EXPECT_EQ(stack_pointer_set_from(preceding_nonnote_insn(jump)), level);
  end_binding_contour(nullptr, 0, 0);
}

TEST_F(StmtTest, GotoIntoAClosedStackContourIsAnError)
{
  // The error ends the process with status 1, so the body runs in a child. Reaching exit(0) would
  // mean the goto was accepted, and the status check would fail. The label was placed inside a
  // contour that saved the stack; jumping in after it closed would skip that save.
  EXPECT_EXIT(
      {
        expand_start_bindings_and_block(2, nullptr);
        tree label = make_label("inside");
        expand_start_bindings_and_block(0, nullptr);
        save_block_stack_level();
        expand_label_definition(label);
        end_binding_contour(nullptr, 1, 0);
        EXPECT_TRUE(label->decl.bit_field_flag);
        expand_goto_statement(label);
        exit(0);
      },
      ::testing::ExitedWithCode(1), "jump to `inside' invalidly jumps into binding contour");
}

static tree local_variable(tree type, const char *name)
{
  tree d = make_decl_node(VAR_DECL, identifier_for_text(name), type);
  d->decl.context = current_function_record->declaration;
  // Layout gives the declaration its size and mode, which expand_decl needs to choose between a
  // register and a frame slot.
  layout_decl(d, 0);
  return d;
}

TEST_F(StmtTest, LocalsLiveOnTheStackAtO0UnlessDeclaredRegister)
{
  expand_start_bindings_and_block(2, nullptr);
  tree plain = local_variable(sit(SIT_INT), "plain");
  expand_decl(plain);
  EXPECT_EQ(plain->decl.rtl->code, MEM);
  tree reg = local_variable(sit(SIT_INT), "reg");
  // At level 0 a plain local goes to memory, but a register declaration still earns a pseudo.
  reg->decl.regdecl_flag = 1;
  expand_decl(reg);
  ASSERT_EQ(reg->decl.rtl->code, REG);
  EXPECT_TRUE(reg->decl.rtl->volatil);          /* a user variable */
  tree fixed = local_variable(array_type_of(sit(SIT_CHAR), index_type_upto(int_cst(39))),
                              "fixed");
  // Stack checking can turn large fixed-size locals into dynamic allocations. At 40 bytes this
  // must not happen, and the null saved level below confirms that the block allocated nothing
  // dynamically.
  flag_stack_check = 1;
  expand_decl(fixed);                           /* 40 bytes: still a frame slot */
  flag_stack_check = 0;
  EXPECT_EQ(fixed->decl.rtl->code, MEM);
  EXPECT_EQ(state()->innermost_block->u.block.saved_stack_level, nullptr);
  end_binding_contour(nullptr, 0, 0);
}

TEST_F(StmtTest, LocalsGetPseudosWhenOptimizingUnlessVolatile)
{
  optimization_level = 1;
  expand_start_bindings_and_block(2, nullptr);
  tree plain = local_variable(sit(SIT_LONG), "plain");
  expand_decl(plain);
  EXPECT_EQ(plain->decl.rtl->code, REG);
  tree vol = local_variable(sit(SIT_LONG), "vol");
  // A volatile variable must stay in memory even when optimizing, so that its accesses remain real
  // memory references.
  vol->f.volatile_flag = 1;
  expand_decl(vol);
  EXPECT_EQ(vol->decl.rtl->code, MEM);
  end_binding_contour(nullptr, 0, 0);
}

TEST_F(StmtTest, UnusedLocalsWarnWhenAsked)
{
  tree used = local_variable(sit(SIT_INT), "used");
  used->f.used_flag = 1;
  tree unused = local_variable(sit(SIT_INT), "idle");
  // The list runs from "idle" to "used", so one call is given both and must name just the one
  // without used_flag.
  unused->chain = used;
  int saved = warn_unused_variable;
  warn_unused_variable = 1;
  ::testing::internal::CaptureStderr();
  report_unused_locals(unused);
  std::string err = ::testing::internal::GetCapturedStderr();
  warn_unused_variable = saved;
  EXPECT_NE(err.find("warning: unused variable `idle'"), std::string::npos) << err;
  EXPECT_EQ(err.find("`used'"), std::string::npos) << err;
}

TEST_F(StmtTest, UnusedValueWarningsFollowTheExpression)
{
  expand_start_bindings_and_block(2, nullptr);
  tree x = local_variable(sit(SIT_INT), "x");
  // The call has no function operand; it is inspected for its code and side effects and is not
  // expanded.
  tree call = build(CALL_EXPR, sit(SIT_INT), nullptr, nullptr, nullptr);
  call->f.side_effects_flag = 1;
  tree zero = standard_nodes[SN_INTEGER_ZERO];
  // The value of a comma expression is its last operand. Dropping x deserves a warning, while
  // dropping a constant zero after a call does not, and neither does dropping the call's own
  // result.
  tree call_then_x = build(COMPOUND_EXPR, sit(SIT_INT), call, x);
  tree call_then_zero = build(COMPOUND_EXPR, sit(SIT_INT), call, zero);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(warn_about_unused_value(call_then_x), 1);
  EXPECT_EQ(warn_about_unused_value(call_then_zero), 0);
  EXPECT_EQ(warn_about_unused_value(call), 0);
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("value computed is not used"), std::string::npos) << err;
  end_binding_contour(nullptr, 0, 0);
}

/* The case tree's depth, checking parent links and AVL balances. */
static int checked_depth(case_node *n, case_node *parent)
{
  if (!n)
    return 0;
  EXPECT_EQ(n->parent, parent);
  int l = checked_depth(n->left, n), r = checked_depth(n->right, n);
  // The balance is right depth minus left depth, recomputed from the children. Only agreement is
  // tested here, so callers bound the depth themselves.
  EXPECT_EQ(n->balance, r - l);
  return 1 + (l > r ? l : r);
}

TEST_F(StmtTest, CaseValuesInOrderMakeABalancedTree)
{
  expand_start_bindings_and_block(2, nullptr);
  begin_switch_statement(1, local_variable(sit(SIT_INT), "i"), sit(SIT_INT), "switch statement");
  nesting_record *w = state()->innermost_switch;
  tree dup = nullptr;
  // Ascending insertion without rotations would give a chain seven deep. With them, 4 becomes the
  // root and the depth is 3. A null upper bound stands for a single value.
  for (int v = 1; v <= 7; v++)
    EXPECT_EQ(insert_case_range(int_cst(v), nullptr, make_label("c"), &dup), 0);
  ASSERT_NE(w->u.sw.case_tree, nullptr);
  EXPECT_EQ(int_cst_low(w->u.sw.case_tree->low), 4u);
  EXPECT_EQ(checked_depth(w->u.sw.case_tree, nullptr), 3);
  // The nodes are relinked in place, in ascending order through right with left cleared. From here
  // on the old root is no longer a tree root and the nodes are reached from list.
  case_node *list = case_tree_to_list(w->u.sw.case_tree, nullptr);
  int expect = 1;
  for (case_node *n = list; n; n = n->right, expect++) {
    EXPECT_EQ(n->left, nullptr);
    EXPECT_EQ(int_cst_low(n->low), (uint64_t) expect);
  }
  EXPECT_EQ(expect, 8);
  free_case_tree(list);
  // Cleared because the nodes were just freed, so the switch record keeps no dangling pointer
  // while it is popped.
  w->u.sw.case_tree = nullptr;
  pop_nesting_down_to(w);
  end_binding_contour(nullptr, 0, 0);
}

TEST_F(StmtTest, OverlappingCasesAndSecondDefaultAreDuplicates)
{
  expand_start_bindings_and_block(2, nullptr);
  begin_switch_statement(1, local_variable(sit(SIT_INT), "i"), sit(SIT_INT), "switch statement");
  nesting_record *w = state()->innermost_switch;
  tree range = make_label("range"), dflt = make_label("dflt"), dup = nullptr;
  EXPECT_EQ(insert_case_range(int_cst(1), int_cst(5), range, &dup), 0);
  // 3 lies inside 1 to 5, so the result is 2 and dup receives the label that already owns the
  // value. 6 is just outside and is accepted.
  EXPECT_EQ(insert_case_range(int_cst(3), nullptr, make_label("three"), &dup), 2);
  EXPECT_EQ(dup, range);
  EXPECT_EQ(insert_case_range(int_cst(6), nullptr, make_label("six"), &dup), 0);
  // Two null bounds mean the default label. The first is accepted; the second is a duplicate and
  // reports the first.
  EXPECT_EQ(insert_case_range(nullptr, nullptr, dflt, &dup), 0);
  dup = nullptr;
  EXPECT_EQ(insert_case_range(nullptr, nullptr, make_label("again"), &dup), 2);
  EXPECT_EQ(dup, dflt);
  /* Random insertion orders keep the tree balanced. */
  for (int v : {40, 10, 30, 20, 25, 35, 15, 50, 45, 12})
    EXPECT_EQ(insert_case_range(int_cst(v), nullptr, make_label("r"), &dup), 0);
  int depth = checked_depth(w->u.sw.case_tree, nullptr);
  // The tree holds twelve nodes: the range, 6 and the ten values above. An AVL tree of depth 6
  // needs at least 20 nodes, so 5 is the limit.
  EXPECT_LE(depth, 5);
  free_case_tree(w->u.sw.case_tree);
  w->u.sw.case_tree = nullptr;
  pop_nesting_down_to(w);
  end_binding_contour(nullptr, 0, 0);
}

TEST_F(StmtTest, CaseLabelsOutsideASwitchAreRefused)
{
  tree dup = nullptr;
  expand_start_bindings_and_block(2, nullptr);
  // The result 1 means there is no switch to take the label, unlike 2 for a duplicate. A dummy
  // switch is a record on the stack but refuses labels in the same way.
  EXPECT_EQ(add_case_value(int_cst(1), convert_to_type, make_label("c"), &dup), 1);
  begin_dummy_switch();
  EXPECT_EQ(add_case_value(int_cst(1), convert_to_type, make_label("c"), &dup), 1);
  end_dummy_switch();
  EXPECT_EQ(state()->innermost_switch, nullptr);
  end_binding_contour(nullptr, 0, 0);
}

} // namespace
