/* Tests of the life-analysis housekeeping and queries: hard registers of
   a live set, register spans, the statistics reset over pseudos made
   later, death-note surveys of partly live hard registers, and the
   single-address-use search. */
#include "passes/passes.h"
#include "tests/rtl/rtl-test-env.h"

#include <gtest/gtest.h>

namespace {

struct Flow : RtlTest {
  basic_block_record block = {};
  growable_array *saved_info = nullptr;
  int saved_count = 0;
  void SetUp() override
  {
    RtlTest::SetUp();
    reset_cfg_storage();
    saved_info = basic_block_info;
    saved_count = n_basic_blocks;
  }
  void TearDown() override
  {
    if (basic_block_info != saved_info)
      free(basic_block_info);
    basic_block_info = saved_info;
    n_basic_blocks = saved_count;
    RtlTest::TearDown();
  }
  /* The graph is one block from FIRST to LAST. */
  void one_block(rtx first, rtx last)
  {
    block.first_insn = first;
    block.last_insn = last;
    basic_block_info = growable_array_create(1, sizeof(basic_block), "basic_block_info");
    n_basic_blocks = 1;
    set_basic_block_at(0, &block);
  }
  static rtx set(rtx dest, rtx src) { return make_rtx_ee(SET, VOIDmode, dest, src); }
};

TEST_F(Flow, HardRegsFromRegset)
{
  bitmap set;
  bitmap_init_head(&set);
  for (uint32_t r : {3u, 7u, 60u, 61u})
    bitmap_add_bit(&set, r);
  hard_reg_set hard = 0;
  hard_regs_from_regset(&hard, &set);
  EXPECT_EQ(hard, (hard_reg_set) 0x88);
  bitmap_make_empty(&set);
}

TEST_F(Flow, MarkRegAddsTheSpan)
{
  bitmap set;
  bitmap_init_head(&set);
  mark_reg(reg_rtx_for_regno(TImode, AX_REG), &set);
  mark_reg(gen_reg_rtx(TImode), &set);
  EXPECT_TRUE(bitmap_member_p(&set, 0) && bitmap_member_p(&set, 1));
  EXPECT_FALSE(bitmap_member_p(&set, 2));
  EXPECT_TRUE(bitmap_member_p(&set, FIRST_PSEUDO_REGNO));
  EXPECT_FALSE(bitmap_member_p(&set, FIRST_PSEUDO_REGNO + 1));
  EXPECT_EXIT(mark_reg(reg_rtx_for_regno(BLKmode, 3), &set), testing::ExitedWithCode(1),
              "mark_reg");
  bitmap_make_empty(&set);
}

/* Pseudos made after a reset have records once the statistics are reset
   again: the count follows the function's register count. */
TEST_F(Flow, StatisticsResetFollowsTheRegisterCount)
{
  reset_register_life_statistics();
  EXPECT_EQ(life_register_count, reg_number_limit());
  rtx late = gen_reg_rtx(DImode);
  EXPECT_EXIT(reg_info((uint64_t) reg_number(late)), testing::ExitedWithCode(1), "regs-info");
  reg_info(AX_REG)->set_count = 4;
  reg_info(AX_REG)->first_uid = 9;
  reset_register_life_statistics();
  EXPECT_EQ(register_count, reg_number_limit());
  EXPECT_EQ(reg_info((uint64_t) reg_number(late))->block, -1);
  EXPECT_EQ(reg_info(AX_REG)->set_count, 0);
  EXPECT_EQ(reg_info(AX_REG)->first_uid, 9);
}

/* A block of two insns whose notes name a pseudo, a two-register hard
   value partly dying and an unused store. */
TEST_F(Flow, SurveyOfDeathNotes)
{
  rtx pseudo = gen_reg_rtx(DImode);
  rtx wide = reg_rtx_for_regno(TImode, DX_REG);
  rtx a = emit_insn_at_end(set(pseudo, const0_rtx()));
  rtx b = emit_insn_at_end(make_rtx_e(USE, VOIDmode, wide));
  insn_reg_notes(a) = new_expr_list_node(REG_UNUSED, pseudo, nullptr);
  insn_reg_notes(b) = new_expr_list_node(
      REG_DEAD, wide,
      new_expr_list_node(REG_EQUAL, const0_rtx(),
                         new_expr_list_node(REG_DEAD, pseudo, nullptr)));
  one_block(a, b);
  EXPECT_EQ(survey_death_notes(nullptr, 0), 3u);
  EXPECT_EQ(survey_death_notes(nullptr, 1), 3u);
  EXPECT_EQ(insn_reg_notes(a), nullptr);
  ASSERT_NE(insn_reg_notes(b), nullptr);
  EXPECT_EQ(note_kind_of_list(insn_reg_notes(b)), REG_EQUAL);
  EXPECT_EQ(list_next(insn_reg_notes(b)), nullptr);
  EXPECT_EQ(survey_death_notes(nullptr, 0), 0u);
}

TEST_F(Flow, FindSingleAddressUse)
{
  rtx r60 = gen_reg_rtx(DImode), r61 = gen_reg_rtx(DImode), r62 = gen_reg_rtx(DImode);
  rtx mem = make_mem_rtx(DImode, make_rtx_ee(PLUS, DImode, r60,
                                             make_const_int_in_mode(8, DImode)));
  rtx pattern = set(mem, r61);
  EXPECT_EQ(find_single_address_use(pattern, r60, 8), mem);
  EXPECT_EQ(find_single_address_use(pattern, r60, 4), several_address_uses);
  EXPECT_EQ(find_single_address_use(pattern, r62, 8), nullptr);
  /* Twice: once as the address and once as the value. */
  rtx twice = set(make_mem_rtx(DImode, r60), r60);
  EXPECT_EQ(find_single_address_use(twice, r60, 0), several_address_uses);
}

/* (uses, preserved, removed) */
struct jump_table_case { int uses, preserved; bool removed; };

TEST_F(Flow, DeadJumpTables)
{
  const jump_table_case cases[] = {
    {0, 0, true}, {1, 1, true}, {1, 0, false}, {0, 1, false}, {2, 1, false},
  };
  for (const jump_table_case &c : cases) {
    rtx target = new_code_label(), label = new_code_label();
    emit_label_at_end(label);
    rtx ref = make_rtx_e(LABEL_REF, VOIDmode, target);
    rtx table = emit_jump_insn_at_end(
        make_rtx_E(ADDR_VEC, DImode, rtx_vector_from_array(1, &ref)));
    emit_label_at_end(target);
    label_use_count(label) = c.uses;
    label->in_struct = (uint8_t) c.preserved;
    label_use_count(target) = 2;
    remove_dead_jump_tables();
    EXPECT_EQ(table->volatil != 0, c.removed) << c.uses << c.preserved;
    free_emission_state();
    init_function_emission_state();
  }
}

/* Dead tables before and after the one block go; the walk passes over
   the block's insns and still reaches the table after it. */
TEST_F(Flow, DeadJumpTablesAroundABlock)
{
  rtx tables[2], labels[2];
  rtx target = new_code_label();
  rtx ref = make_rtx_e(LABEL_REF, VOIDmode, target);
  rtx r = gen_reg_rtx(DImode);
  rtx first = nullptr, last = nullptr;
  for (int k = 0; k < 2; k++) {
    labels[k] = new_code_label();
    emit_label_at_end(labels[k]);
    tables[k] = emit_jump_insn_at_end(make_rtx_E(ADDR_VEC, DImode, rtx_vector_from_array(1, &ref)));
    label_use_count(labels[k]) = 0;
    if (k == 0) {
      emit_label_at_end(target);
      first = target;
      last = emit_insn_at_end(set(r, const0_rtx()));
    }
  }
  label_use_count(target) = 3;
  one_block(first, last);
  remove_dead_jump_tables();
  EXPECT_TRUE(tables[0]->volatil);
  EXPECT_TRUE(tables[1]->volatil);
  EXPECT_FALSE(last->volatil);
  EXPECT_EQ(insn_next(last), nullptr);
}

/* A no-op move opening a library-call block: the block then opens at the
   next real insn. */
TEST_F(Flow, NoopMoveOpeningALibcallBlock)
{
  rtx r = gen_reg_rtx(DImode), s = gen_reg_rtx(DImode);
  rtx noop = emit_insn_at_end(set(r, r));
  rtx middle = emit_insn_at_end(set(s, const0_rtx()));
  rtx last = emit_insn_at_end(set(r, s));
  insn_reg_notes(noop) = new_insn_list_node(last, nullptr);
  set_rtx_mode(insn_reg_notes(noop), (machine_mode) REG_LIBCALL);
  insn_reg_notes(last) = new_insn_list_node(noop, nullptr);
  set_rtx_mode(insn_reg_notes(last), (machine_mode) REG_RETVAL);
  one_block(noop, last);
  erase_noop_moves(current_first_insn(), 0);
  EXPECT_EQ(noop->code, NOTE);
  EXPECT_EQ(note_kind(noop), NOTE_INSN_DELETED);
  EXPECT_EQ(insn_next(noop), middle);
  rtx libcall = lookup_insn_note(middle, REG_LIBCALL, nullptr);
  ASSERT_NE(libcall, nullptr);
  EXPECT_EQ(list_value(libcall), last);
  EXPECT_EQ(list_value(lookup_insn_note(last, REG_RETVAL, nullptr)), middle);
}

}  // namespace
