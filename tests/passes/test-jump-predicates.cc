/* Tests of the jump predicates over a table of pattern shapes. */
#include "tests/passes/cfg-test-env.h"

namespace {

// Builds RTL patterns by hand, appends them to the insn chain and checks what the jump predicates
// answer. Two tests loop over local tables that pair a pattern with its expected answers, so a new
// shape is one more row; the third queries a chain as it grows. The predicates take the emitted
// insn, not the pattern, so emission comes first, and SCOPED_TRACE names the row in a failure.
class JumpPredicates : public CfgTest {};

TEST_F(JumpPredicates, Shapes)
{
  rtx l = label();
  rtx cond = make_rtx_ee(EQ, VOIDmode, reg(CCZmode, 17), const0_rtx());
  rtx ret = make_rtx_bare(RETURN, VOIDmode);
  auto ite = [&](rtx a, rtx b) { return make_rtx_eee(IF_THEN_ELSE, VOIDmode, cond, a, b); };
  auto parallel = [&](rtx a, rtx b) {
    return make_rtx_E(PARALLEL, VOIDmode, rtx_vector_from_args(2, a, b));
  };
  rtx clobber = make_rtx_e(CLOBBER, VOIDmode, reg(CCmode, 17));
  // The load post-increments register 70, so this jump does more than set pc: pure_jump_p must
  // answer 0, where the computed jump through the same register gives 1.
  rtx side_effect = set(pc_rtx(), make_mem_rtx(DImode, make_rtx_e(POST_INC, DImode, reg(DImode, 70))));
  // The columns after is_jump follow the order of the checks in the loop. "two sets" differs from
  // "in parallel" in pure alone, because its second element sets a register instead of clobbering
  // one.
  struct {
    const char *what;
    rtx pattern;
    bool is_jump;
    int uncond_label, bare, in_parallel, pc_set, uncond, cond, target, returns, pure;
  } const cases[] = {
      {"plain", set(pc_rtx(), label_ref(l)), true, 1, 1, 0, 1, 1, 0, 1, 0, 1},
      {"plain insn", set(pc_rtx(), label_ref(l)), false, 0, 1, 0, 0, 0, 0, 0, 0, 0},
      {"conditional", set(pc_rtx(), ite(label_ref(l), pc_rtx())), true, 0, 1, 0, 1, 0, 1, 1, 0, 1},
      {"inverted", set(pc_rtx(), ite(pc_rtx(), label_ref(l))), true, 0, 1, 0, 1, 0, 1, 1, 0, 1},
      {"conditional return", set(pc_rtx(), ite(ret, pc_rtx())), true, 0, 1, 0, 1, 0, 1, 0, 1, 1},
      {"in parallel", parallel(set(pc_rtx(), label_ref(l)), clobber), true, 0, 0, 1, 1, 1, 0, 1, 0, 1},
      {"return", ret, true, 0, 0, 0, 0, 0, 0, 0, 1, 0},
      {"computed", set(pc_rtx(), reg(DImode, 70)), true, 0, 0, 0, 1, 0, 0, 0, 0, 1},
      {"side effect", side_effect, true, 0, 0, 0, 1, 0, 0, 0, 0, 0},
      {"two sets", parallel(set(pc_rtx(), label_ref(l)), set(reg(DImode, 70), cint(1))), true,
       0, 0, 1, 1, 1, 0, 1, 0, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    // The plain pattern is tried both as a jump insn and as an ordinary one. bare_jump_p answers 1
    // for both, while unconditional_jump_p and jump_pc_set reject the ordinary insn.
    rtx insn = c.is_jump ? emit_jump_insn_at_end(c.pattern) : emit_insn_at_end(c.pattern);
    EXPECT_EQ(unconditional_label_jump_p(insn), c.uncond_label);
    EXPECT_EQ(bare_jump_p(insn), c.bare);
    EXPECT_EQ(jump_inside_parallel_p(insn), c.in_parallel);
    EXPECT_EQ(jump_pc_set(insn) != nullptr, c.pc_set != 0);
    EXPECT_EQ(unconditional_jump_p(insn), c.uncond);
    EXPECT_EQ(conditional_jump_p(insn), c.cond);
    EXPECT_EQ(jump_target_label_ref(insn) != nullptr, c.target != 0);
    EXPECT_EQ(jump_returns_p(insn), c.returns);
    EXPECT_EQ(pure_jump_p(insn), c.pure);
  }
}

/* A return is found wherever it sits in the pattern, and only there. */
TEST_F(JumpPredicates, ReturnsAnywhereInThePattern)
{
  rtx l = label();
  rtx cond = make_rtx_ee(NE, VOIDmode, reg(CCZmode, 17), const0_rtx());
  rtx clobber = make_rtx_e(CLOBBER, VOIDmode, reg(CCmode, 17));
  auto parallel = [&](rtx a, rtx b) {
    return make_rtx_E(PARALLEL, VOIDmode, rtx_vector_from_args(2, a, b));
  };
  rtx marked = set(reg(DImode, 0), reg(DImode, 70));
  // With this flag a set counts as a return although no RETURN appears in it; the last row has an
  // equal set without the flag and expects 0.
  marked->jump_flag = 1;
  struct {
    const char *what;
    rtx pattern;
    int returns;
  } const cases[] = {
      {"return after a clobber", parallel(clobber, make_rtx_bare(RETURN, VOIDmode)), 1},
      {"marked set beside the jump", parallel(set(pc_rtx(), label_ref(l)), marked), 1},
      {"return in the else arm",
       set(pc_rtx(), make_rtx_eee(IF_THEN_ELSE, VOIDmode, cond, label_ref(l),
                                  make_rtx_bare(RETURN, VOIDmode))),
       1},
      {"return tested by a conditional jump",
       set(pc_rtx(),
           make_rtx_eee(IF_THEN_ELSE, VOIDmode,
                        make_rtx_ee(NE, VOIDmode, make_rtx_bare(RETURN, VOIDmode), const0_rtx()),
                        label_ref(l), pc_rtx())),
       1},
      {"conditional jump on a loaded value",
       set(pc_rtx(), make_rtx_eee(IF_THEN_ELSE, VOIDmode,
                                  make_rtx_ee(NE, VOIDmode, make_mem_rtx(DImode, reg(DImode, 70)),
                                              const0_rtx()),
                                  label_ref(l), pc_rtx())),
       0},
      {"unmarked set beside the jump",
       parallel(set(pc_rtx(), label_ref(l)), set(reg(DImode, 0), reg(DImode, 70))), 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(jump_returns_p(emit_jump_insn_at_end(c.pattern)), c.returns);
    // The same pattern in an ordinary insn must give 0, even when it holds a RETURN.
    EXPECT_EQ(jump_returns_p(emit_insn_at_end(c.pattern)), 0);
  }
}

TEST_F(JumpPredicates, TableJumps)
{
  rtx table_label = new_code_label(), case_label = label();
  rtx j = emit_jump_insn_at_end(set(pc_rtx(), reg(DImode, 70)));
  jump_label(j) = table_label;
  // The jump already names table_label, but that label is not in the chain yet and no table
  // follows it.
  EXPECT_EQ(jump_through_table_p(j), 0);
  emit_label_at_end(table_label);
  // The lookup from label to table must step over this note.
  emit_note_at_end(nullptr, NOTE_INSN_DELETED);
  rtx table = emit_jump_insn_at_end(
      make_rtx_E(ADDR_VEC, DImode, rtx_vector_from_args(1, label_ref(case_label))));
  EXPECT_EQ(jump_through_table_p(j), 1);
  EXPECT_EQ(jump_table_after_label(table_label), table);
  // A table is emitted as a jump insn too, but does not itself jump through a table.
  EXPECT_EQ(jump_through_table_p(table), 0);
}

}  // namespace
