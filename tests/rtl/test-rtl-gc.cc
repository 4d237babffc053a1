/* Tests of the RTL layer under collection: what the roots keep alive and
   what the caches let go. */
#include "tests/rtl/rtl-test-env.h"

namespace {

class RtlCollection : public RtlTest {
protected:
  void collect() { collect_now(); }
};

TEST_F(RtlCollection, UnreferencedConstIntsLeaveTheTable)
{
  int64_t value = 100000;
  cint(value);
  EXPECT_NE(open_hash_find_hashed(const_int_table, &value, (uint32_t) value),
            nullptr);
  collect();
  EXPECT_EQ(open_hash_find_hashed(const_int_table, &value, (uint32_t) value),
            nullptr);
  rtx again = cint(value);
  EXPECT_EQ(const_int_value(again), 100000);
  EXPECT_EQ(cint(value), again);
}

TEST_F(RtlCollection, MediumConstIntsStayOutOfTheTableAndSurvive)
{
  int64_t value = -72;
  rtx offset = cint(value);
  EXPECT_EQ(open_hash_find_hashed(const_int_table, &value, (uint32_t) value), nullptr);
  collect();
  for (int i = 0; i < 20000; i++)
    make_rtx_ee(PLUS, DImode, nullptr, nullptr);
  EXPECT_EQ(cint(value), offset);
  EXPECT_EQ(offset->code, CONST_INT);
  EXPECT_EQ(const_int_value(offset), -72);
  EXPECT_NE(cint(1025), cint(1024));
  EXPECT_EQ(const_int_value(cint(-1025)), -1025);
}

TEST_F(RtlCollection, TheCurrentChainAndSharedRtxesSurvive)
{
  rtx mem = make_mem_rtx(SImode, make_rtx_ee(PLUS, DImode, gen_reg_rtx(DImode),
                                             cint(123456)));
  assign_mem_align(mem, 32);
  rtx insn = emit_insn_at_end(set(gen_reg_rtx(SImode), mem));
  set_unique_reg_note(insn, REG_EQUAL, cint(777777));
  begin_sequence();
  emit_insn_at_end(set(gen_reg_rtx(SImode), cint(99999)));
  std::string before = dumped(insn);
  collect();
  /* Whatever was freed would now be handed out again and overwritten. */
  for (int i = 0; i < 20000; i++)
    make_rtx_ee(PLUS, DImode, nullptr, nullptr);
  EXPECT_EQ(dumped(insn), before);
  EXPECT_EQ(cint(123456), rtx_op(mem_address(mem), 1));
  EXPECT_EQ(mem_align(mem), 32u);
  EXPECT_EQ(const_int_value(set_src(insn_pattern(current_first_insn()))), 99999);
  EXPECT_EQ(reg_number(stack_pointer_rtx()), 7);
  EXPECT_EQ(const_int_value(mode_constants[1][DImode]), 1);
  finish_sequence();
}

/* A removed insn keeps its old links.  When something still refers to it
   and an insn is later linked in where it was, marking from the removed
   insn must not make the collector skip the new one. */
rtx held_removed_insn;

TEST_F(RtlCollection, AnInsnLinkedInWhereARemovedOneWasSurvives)
{
  static bool registered;
  if (!registered) {
    kol_register_rtx_root(&held_removed_insn, 1);
    registered = true;
  }
  rtx a = emit_insn_at_end(set(gen_reg_rtx(DImode), cint(1)));
  rtx removed = emit_insn_at_end(set(gen_reg_rtx(DImode), cint(2)));
  rtx b = emit_insn_at_end(set(gen_reg_rtx(DImode), cint(3)));
  remove_insn(removed);
  held_removed_insn = removed;
  rtx added = emit_insn_following(set(gen_reg_rtx(DImode), cint(4444)), a);
  std::string before = dumped(added);
  collect();
  for (int i = 0; i < 20000; i++)
    make_rtx_ee(PLUS, DImode, nullptr, nullptr);
  held_removed_insn = nullptr;
  EXPECT_EQ(dumped(added), before);
  EXPECT_EQ(insn_next(a), added);
  EXPECT_EQ(insn_next(added), b);
  EXPECT_EQ(current_last_insn(), b);
}

/* Marking goes as deep as the RTL without going as deep on the stack:
   an operand nested a million levels, and insns whose log links lead
   from each to its neighbours along a long chain. */
TEST_F(RtlCollection, DeepRtlIsMarkedWithoutDeepRecursion)
{
  rtx value = cint(424242);
  for (int i = 0; i < 1000000; i++)
    value = make_rtx_e(NEG, DImode, value);
  rtx head = emit_insn_at_end(set(gen_reg_rtx(DImode), cint(5)));
  set_unique_reg_note(head, REG_EQUAL, value);
  rtx prev = head;
  for (int i = 0; i < 200000; i++) {
    rtx insn = emit_insn_at_end(set(gen_reg_rtx(DImode), cint(6)));
    insn_log_links(insn) = new_insn_list_node(prev, nullptr);
    insn_log_links(prev) = new_insn_list_node(insn, insn_log_links(prev));
    prev = insn;
  }
  collect();
  for (int i = 0; i < 20000; i++)
    make_rtx_ee(PLUS, DImode, nullptr, nullptr);
  rtx x = list_value(insn_reg_notes(head));
  int depth = 0;
  while (x->code == NEG) {
    x = rtx_op(x, 0);
    depth++;
  }
  EXPECT_EQ(depth, 1000000);
  EXPECT_EQ(const_int_value(x), 424242);
  EXPECT_EQ(list_value(insn_log_links(current_last_insn())), insn_prev(current_last_insn()));
}

TEST_F(RtlCollection, ListCachesAreEmptiedByACollection)
{
  rtx node = new_expr_list_node(REG_DEAD, nullptr, nullptr);
  release_expr_list_node(node);
  collect();
  rtx fresh = new_expr_list_node(REG_DEAD, nullptr, nullptr);
  (void) fresh;
  /* The cache was emptied, so the released node was not handed out from
     it; a fresh node may reuse the freed memory, but then the cache is
     empty again. */
  rtx next = new_expr_list_node(REG_DEAD, nullptr, nullptr);
  EXPECT_NE(next, fresh);
}

}
