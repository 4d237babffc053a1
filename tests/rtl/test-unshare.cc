/* Tests of unsharing by the used mark and of the controlled copies. */
#include "tests/tree/tree-test-setup.h"
#include "tests/rtl/rtl-test-env.h"

#include <vector>

namespace {

class Unsharing : public RtlTest {
protected:
  static void SetUpTestSuite()
  {
    tree_test_start();
    RtlTest::SetUpTestSuite();
  }
  rtx plus(rtx a, rtx b) { return make_rtx_ee(PLUS, DImode, a, b); }
};

TEST_F(Unsharing, SecondReferenceGetsACopy)
{
  rtx r = reg(DImode, 60);
  rtx sum = plus(r, cint(1));
  rtx a = emit_insn_at_end(set(reg(DImode, 61), sum));
  rtx b = emit_insn_at_end(set(reg(DImode, 62), sum));
  unshare_insn_chain(current_first_insn());
  EXPECT_EQ(set_src(insn_pattern(a)), sum);
  rtx copy = set_src(insn_pattern(b));
  EXPECT_NE(copy, sum);
  EXPECT_EQ(rtx_op(copy, 0), r);
  EXPECT_EQ(rtx_op(copy, 1), cint(1));
  EXPECT_TRUE(sum->used && copy->used);
}

TEST_F(Unsharing, ConstantAddressMemsStayShared)
{
  rtx fixed = make_mem_rtx(DImode, make_rtx_s(SYMBOL_REF, DImode, "x"));
  rtx offset = make_mem_rtx(DImode, plus(reg(DImode, 60), cint(8)));
  rtx a = emit_insn_at_end(set(fixed, offset));
  rtx b = emit_insn_at_end(set(offset, fixed));
  unshare_insn_chain(current_first_insn());
  EXPECT_EQ(set_src(insn_pattern(b)), fixed);
  EXPECT_NE(set_dest(insn_pattern(b)), offset);
  EXPECT_EQ(set_src(insn_pattern(a)), offset);
}

TEST_F(Unsharing, ClearingTheMarksAllowsAnotherRound)
{
  rtx sub = gen_rtx_SUBREG(SImode, reg(DImode, 60), 0);
  emit_insn_at_end(set(reg(SImode, 61), sub));
  unshare_insn_chain(current_first_insn());
  rtx b = emit_insn_at_end(set(reg(SImode, 62), sub));
  clear_rtx_used_marks(insn_pattern(current_first_insn()));
  clear_rtx_used_marks(insn_pattern(b));
  EXPECT_FALSE(sub->used);
  unshare_insn_chain(current_first_insn());
  EXPECT_NE(set_src(insn_pattern(b)), sub);
}

TEST_F(Unsharing, RedoAfterAPassSharedASubreg)
{
  tree fn = make_decl_node(FUNCTION_DECL, id("f"), nullptr);
  tree parm = make_decl_node(PARM_DECL, id("p"), int_type());
  rtx parm_reg = gen_reg_rtx(DImode);
  parm->decl.rtl = parm_reg;
  fn->decl.arguments = parm;
  function_being_compiled = fn;
  rtx sub = gen_rtx_SUBREG(SImode, gen_reg_rtx(DImode), 0);
  rtx a = emit_insn_at_end(set(reg(SImode, 70), sub));
  unshare_function_rtl(fn, current_first_insn());
  rtx b = emit_insn_at_end(set(reg(SImode, 71), sub));
  redo_rtl_unsharing(current_first_insn());
  EXPECT_NE(set_src(insn_pattern(a)), set_src(insn_pattern(b)));
  EXPECT_EQ(parm->decl.rtl, parm_reg);
  redo_rtl_unsharing(current_first_insn());
  EXPECT_NE(set_src(insn_pattern(a)), set_src(insn_pattern(b)));
  function_being_compiled = nullptr;
}

/* The step run within the walk of the unsharing again: it sees each
   insn once, in order, before the walk unshares it; an
   insn it removes is passed over, so a node only that insn shared with a
   later one is left to the later one uncopied. */
static std::vector<rtx> elements_stepped;
static bool remove_clobbers(rtx insn)
{
  elements_stepped.push_back(insn);
  if (insn->code == INSN && insn_pattern(insn)->code == CLOBBER) {
    remove_insn(insn);
    return false;
  }
  return true;
}

TEST_F(Unsharing, RedoWithAStepPassesOverTheInsnsItRemoves)
{
  tree fn = make_decl_node(FUNCTION_DECL, id("f"), nullptr);
  function_being_compiled = fn;
  rtx by_removed = make_mem_rtx(DImode, plus(reg(DImode, 60), cint(8)));
  rtx by_kept = plus(reg(DImode, 61), cint(1));
  rtx a = emit_insn_at_end(set(reg(DImode, 62), by_kept));
  rtx b = emit_insn_at_end(make_rtx_e(CLOBBER, VOIDmode, by_removed));
  rtx c = emit_insn_at_end(set(by_removed, by_kept));
  unshare_function_rtl(fn, current_first_insn());
  EXPECT_NE(set_src(insn_pattern(c)), by_kept);
  EXPECT_NE(set_dest(insn_pattern(c)), by_removed);
  rtx dest_before = set_dest(insn_pattern(c));
  insn_pattern(c) = set(by_removed, by_kept); /* as a pass may share them again */
  elements_stepped.clear();
  redo_rtl_unsharing_with(current_first_insn(), remove_clobbers);
  EXPECT_EQ(elements_stepped, (std::vector<rtx>{a, b, c}));
  EXPECT_EQ(insn_next(a), c);
  EXPECT_EQ(set_src(insn_pattern(a)), by_kept);
  EXPECT_NE(set_src(insn_pattern(c)), by_kept);
  EXPECT_EQ(set_dest(insn_pattern(c)), by_removed);
  EXPECT_NE(dest_before, by_removed);
  function_being_compiled = nullptr;
}

/* Unsharing again gives what clearing every mark and unsharing would:
   the marks left by the first round decide nothing, except a LABEL_REF's,
   which clearing leaves (so the next round copies it); the nodes below a
   constant it passes over end unmarked, a node it also reaches on its own
   marked, whichever way the walk meets it first. */
TEST_F(Unsharing, RedoActsAsIfEveryMarkWereCleared)
{
  tree fn = make_decl_node(FUNCTION_DECL, id("f"), nullptr);
  function_being_compiled = fn;
  rtx sym = make_rtx_s(SYMBOL_REF, DImode, "x");
  rtx label = emit_label_at_end(new_code_label());
  rtx shared = plus(reg(DImode, 60), cint(1));
  rtx ref = make_rtx_u00(LABEL_REF, DImode, label);
  rtx in_const_first = plus(sym, cint(8));
  rtx in_const_last = plus(sym, cint(16));
  rtx scratch = make_rtx_0(SCRATCH, DImode);
  rtx a = emit_insn_at_end(set(reg(DImode, 61), shared));
  rtx b = emit_insn_at_end(set(reg(DImode, 62), ref));
  rtx c = emit_insn_at_end(set(reg(DImode, 63), make_rtx_e(CONST, DImode, in_const_first)));
  rtx d = emit_insn_at_end(set(reg(DImode, 64), in_const_first));
  rtx e = emit_insn_at_end(set(reg(DImode, 65), in_const_last));
  rtx f = emit_insn_at_end(set(reg(DImode, 66), make_rtx_e(CONST, DImode, in_const_last)));
  rtx g = emit_insn_at_end(make_rtx_e(CLOBBER, VOIDmode, scratch));
  unshare_function_rtl(fn, current_first_insn());
  EXPECT_EQ(set_src(insn_pattern(d)), in_const_first);
  EXPECT_EQ(set_src(insn_pattern(e)), in_const_last);
  /* Marks as a pass may leave them; the second reference comes later. */
  in_const_first->used = 1;
  scratch->used = 1;
  rtx h = emit_insn_at_end(set(reg(DImode, 67), shared));
  redo_rtl_unsharing(current_first_insn());
  EXPECT_EQ(set_src(insn_pattern(a)), shared);
  EXPECT_NE(set_src(insn_pattern(h)), shared);
  EXPECT_TRUE(shared->used && set_src(insn_pattern(h))->used);
  rtx ref_after = set_src(insn_pattern(b));
  EXPECT_NE(ref_after, ref);
  EXPECT_EQ(label_ref_label(ref_after), label);
  EXPECT_EQ(rtx_op(set_src(insn_pattern(c)), 0), in_const_first);
  EXPECT_EQ(set_src(insn_pattern(d)), in_const_first);
  EXPECT_TRUE(in_const_first->used);
  EXPECT_EQ(set_src(insn_pattern(e)), in_const_last);
  EXPECT_EQ(rtx_op(set_src(insn_pattern(f)), 0), in_const_last);
  EXPECT_TRUE(in_const_last->used);
  EXPECT_FALSE(scratch->used);
  EXPECT_EQ(rtx_op(insn_pattern(g), 0), scratch);
  /* And once more: the LABEL_REF copied again, the rest left as it is. */
  redo_rtl_unsharing(current_first_insn());
  EXPECT_NE(set_src(insn_pattern(b)), ref_after);
  EXPECT_EQ(set_src(insn_pattern(a)), shared);
  EXPECT_EQ(set_src(insn_pattern(d)), in_const_first);
  function_being_compiled = nullptr;
}

/* The check that unsharing again would copy nothing: a node reached
   twice fails it, a LABEL_REF reached once passes whatever its mark, and
   the nodes below a constant are not its business. */
TEST_F(Unsharing, CheckFindsWhatUnsharingAgainWouldCopy)
{
  tree fn = make_decl_node(FUNCTION_DECL, id("f"), nullptr);
  function_being_compiled = fn;
  rtx label = emit_label_at_end(new_code_label());
  rtx sym = make_rtx_s(SYMBOL_REF, DImode, "x");
  rtx in_const = plus(sym, cint(8));
  rtx shared = plus(reg(DImode, 60), cint(1));
  rtx a = emit_insn_at_end(set(reg(DImode, 61), shared));
  rtx b = emit_insn_at_end(set(reg(DImode, 62), make_rtx_u00(LABEL_REF, DImode, label)));
  rtx c = emit_insn_at_end(set(reg(DImode, 63), make_rtx_e(CONST, DImode, in_const)));
  rtx d = emit_insn_at_end(set(reg(DImode, 64), make_rtx_e(CONST, DImode, in_const)));
  unshare_function_rtl(fn, current_first_insn());
  EXPECT_TRUE(set_src(insn_pattern(b))->used);
  verify_function_unshared(fn, current_first_insn());
  begin_unsharing_again();
  EXPECT_TRUE(unshared_in_walk_p(insn_pattern(a)));
  EXPECT_TRUE(unshared_in_walk_p(insn_pattern(b)));
  EXPECT_TRUE(unshared_in_walk_p(insn_pattern(c)));
  EXPECT_TRUE(unshared_in_walk_p(insn_pattern(d)));
  EXPECT_FALSE(unshared_in_walk_p(insn_pattern(a)));
  EXPECT_FALSE(unshared_in_walk_p(set_src(insn_pattern(b))));
  end_unsharing_again();
  function_being_compiled = nullptr;
}

/* The outputs of one asm share its input and constraint vectors, which
   no unsharing undoes: the check walks them once, but an input reached
   from elsewhere too still fails it. */
TEST_F(Unsharing, CheckWalksTheVectorsOfOneAsmOnce)
{
  tree fn = make_decl_node(FUNCTION_DECL, id("f"), nullptr);
  function_being_compiled = fn;
  rtx input = make_mem_rtx(DImode, plus(reg(DImode, 62), cint(8)));
  rtx_vector *inputs = rtx_vector_from_args(1, input);
  rtx_vector *constraints = rtx_vector_from_args(1, make_rtx_s(ASM_INPUT, DImode, "m"));
  rtx asm1 = make_rtx_ssiEEsi(ASM_OPERANDS, DImode, "", "=r", 0, inputs, constraints, "f.c", 1);
  rtx asm2 = make_rtx_ssiEEsi(ASM_OPERANDS, DImode, "", "=r", 1, inputs, constraints, "f.c", 1);
  emit_insn_at_end(
      make_rtx_E(PARALLEL, VOIDmode,
                 rtx_vector_from_args(2, set(reg(DImode, 60), asm1), set(reg(DImode, 61), asm2))));
  unshare_function_rtl(fn, current_first_insn());
  EXPECT_EQ(rtx_vec_op(asm1, 3), rtx_vec_op(asm2, 3));
  verify_function_unshared(fn, current_first_insn());
  begin_unsharing_again();
  EXPECT_TRUE(unshared_in_walk_p(insn_pattern(current_first_insn())));
  EXPECT_FALSE(unshared_in_walk_p(inputs->elem[0]));
  end_unsharing_again();
  function_being_compiled = nullptr;
}

/* The address-of purge leaves out its unsharing again while the pass
   sequence says the function's unsharing stands and it purged nothing:
   the insns stay as they are, a marked LABEL_REF too (unsharing again
   copies it); standing for another function, or once used, it does not. */
TEST_F(Unsharing, PurgeUnsharesAgainOnlyWhenTheUnsharingMayNotStand)
{
  tree fn = make_decl_node(FUNCTION_DECL, id("f"), nullptr);
  tree other = make_decl_node(FUNCTION_DECL, id("g"), nullptr);
  function_being_compiled = fn;
  rtx label = emit_label_at_end(new_code_label());
  rtx ref = make_rtx_u00(LABEL_REF, DImode, label);
  rtx b = emit_insn_at_end(set(reg(DImode, 62), ref));
  unshare_function_rtl(fn, current_first_insn());
  unsharing_stands_for = fn;
  purge_addressof_in(current_first_insn());
  EXPECT_EQ(set_src(insn_pattern(b)), ref);
  EXPECT_EQ(unsharing_stands_for, nullptr);
  purge_addressof_in(current_first_insn());
  rtx copy = set_src(insn_pattern(b));
  EXPECT_NE(copy, ref);
  EXPECT_EQ(label_ref_label(copy), label);
  unsharing_stands_for = other;
  purge_addressof_in(current_first_insn());
  EXPECT_NE(set_src(insn_pattern(b)), copy);
  function_being_compiled = nullptr;
}

TEST_F(Unsharing, CopyInsnPatternKeepsScratchesTogether)
{
  rtx scratch = make_rtx_0(SCRATCH, DImode);
  rtx par = make_rtx_E(PARALLEL, VOIDmode,
      rtx_vector_from_args(2, set(reg(DImode, 60), scratch),
                           make_rtx_e(CLOBBER, VOIDmode, scratch)));
  rtx copy = copy_insn_pattern(par);
  rtx s1 = set_src(rtx_vec_elt(copy, 0, 0));
  rtx s2 = rtx_op(rtx_vec_elt(copy, 0, 1), 0);
  EXPECT_NE(s1, scratch);
  EXPECT_EQ(s1, s2);
}

TEST_F(Unsharing, CopyInsnPatternKeepsAsmVectorsShared)
{
  rtx_vector *inputs = rtx_vector_from_args(1, reg(DImode, 62));
  rtx_vector *constraints = rtx_vector_from_args(
      1, make_rtx_s(ASM_INPUT, DImode, "r"));
  rtx asm1 = make_rtx_ssiEEsi(ASM_OPERANDS, DImode, "", "=r", 0, inputs,
                              constraints, "f.c", 1);
  rtx asm2 = make_rtx_ssiEEsi(ASM_OPERANDS, DImode, "", "=r", 1, inputs,
                              constraints, "f.c", 1);
  rtx par = make_rtx_E(PARALLEL, VOIDmode,
      rtx_vector_from_args(2, set(reg(DImode, 60), asm1),
                           set(reg(DImode, 61), asm2)));
  rtx copy = copy_insn_pattern(par);
  rtx c1 = set_src(rtx_vec_elt(copy, 0, 0)), c2 = set_src(rtx_vec_elt(copy, 0, 1));
  EXPECT_NE(rtx_vec_op(c1, 3), inputs);
  EXPECT_EQ(rtx_vec_op(c1, 3), rtx_vec_op(c2, 3));
  EXPECT_EQ(rtx_vec_op(c1, 4), rtx_vec_op(c2, 4));
}

TEST_F(Unsharing, CopyMostKeepsTheSharedPart)
{
  rtx keep = plus(reg(DImode, 60), cint(4));
  rtx x = make_rtx_ee(MULT, DImode, keep, plus(reg(DImode, 61), cint(2)));
  rtx copy = copy_most_rtx(x, keep);
  EXPECT_NE(copy, x);
  EXPECT_EQ(rtx_op(copy, 0), keep);
  EXPECT_NE(rtx_op(copy, 1), rtx_op(x, 1));
  rtx list = new_expr_list_node(REG_NOTE_NONE, rtx_op(x, 1), nullptr);
  EXPECT_EQ(rtx_op(copy_most_rtx(x, list), 1), rtx_op(x, 1));
}

}
