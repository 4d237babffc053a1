/* tests/passes/test-combine-notes.cc: where the combiner puts the notes
   and log links of merged insns, over small insn chains: a death moves
   to the nearest earlier use, a pure setter of a value nobody reads goes,
   a setter of several values gets a REG_UNUSED note, an eliminated
   register is not searched for, the notes of each kind go to their
   insn or are dropped, moved deaths are gathered only between the
   merged insns, and log links follow their register without being
   doubled; a death of a register pair read in part is taken apart. */
#include "config/i386/i386.h"
#include "tests/passes/combine-fixture.h"

namespace {

using namespace combine_test;

constexpr int table_size = 80;

struct CombineNotes : InsnChainTest {
  combine_register_facts facts[table_size] = {};
  void SetUp() override
  {
    InsnChainTest::SetUp();
    combine_facts = facts;
    combine_facts_count = table_size;
    blocks_to_refresh = bitvec_create(1);
    bitvec_fill_zero(blocks_to_refresh);
    refresh_needed = false;
    earliest_relinked_insn = nullptr;
  }
  void TearDown() override
  {
    release_combine_cuids();
    free(blocks_to_refresh);
    blocks_to_refresh = nullptr;
    refresh_needed = false;
    current_block_index = -1;
    combine_facts = nullptr;
    combine_facts_count = 0;
    InsnChainTest::TearDown();
  }
  /* The chain as one block being scanned by the pass. */
  void start_scan()
  {
    whole_chain_block();
    current_block_index = 0;
    number_insns_for_combine(current_first_insn());
  }
  static rtx dead_note(rtx x) { return new_expr_list_node(REG_DEAD, x, nullptr); }
  static int count_notes(rtx insn, reg_note_kind kind, int regno)
  {
    int n = 0;
    for (rtx note = insn_reg_notes(insn); note; note = list_next(note))
      if (note_kind_of_list(note) == kind && list_value(note)->code == REG
          && reg_number(list_value(note)) == regno)
        n++;
    return n;
  }
};

/* A death whose register the merged insn no longer reads goes to the
   nearest earlier reader in the block, past insns that do not name it. */
TEST_F(CombineNotes, DeathMovesToTheNearestEarlierUse)
{
  emit_insn_at_end(set(r(61), cint(3)));
  rtx user = emit_insn_at_end(set(r(62), r(61)));
  rtx other = emit_insn_at_end(set(r(63), r(64)));
  rtx i3 = emit_insn_at_end(set(r(65), r(63)));
  start_scan();
  distribute_notes(dead_note(r(61)), i3, i3, nullptr, nullptr, nullptr);
  EXPECT_EQ(count_notes(user, REG_DEAD, 61), 1);
  EXPECT_EQ(count_notes(other, REG_DEAD, 61), 0);
  EXPECT_EQ(count_notes(i3, REG_DEAD, 61), 0);
  EXPECT_EQ(facts[61].last_death_insn, user);
  EXPECT_FALSE(refresh_needed);
}

/* An earlier insn that only computes the register, which nothing reads
   before it dies, is deleted; its own deaths move on to the insn before
   it that reads their register. */
TEST_F(CombineNotes, PureSetterOfADeadValueIsDeleted)
{
  rtx reader = emit_insn_at_end(set(r(66), r(67)));
  rtx setter = emit_insn_at_end(set(r(61), bin(PLUS, DImode, r(67), cint(1))));
  note(setter, REG_DEAD, r(67));
  rtx i3 = emit_insn_at_end(set(r(65), r(63)));
  start_scan();
  distribute_notes(dead_note(r(61)), i3, i3, nullptr, nullptr, nullptr);
  EXPECT_EQ(setter->code, NOTE);
  EXPECT_EQ(note_kind(setter), NOTE_INSN_DELETED);
  EXPECT_EQ(count_notes(reader, REG_DEAD, 67), 1) << "the setter's death of r67 moved back";
}

/* An increment of the register is a pure setter too; a setter of two
   values that reads the register stays and gets a REG_UNUSED note for
   it, not a death. */
TEST_F(CombineNotes, OtherSettersGetUnusedNotes)
{
  rtx_vector *v = alloc_rtx_vector(2);
  v->elem[0] = set(r(61), bin(PLUS, DImode, r(61), cint(1)));
  v->elem[1] = set(r(62), r(71));
  rtx both = emit_insn_at_end(make_rtx_E(PARALLEL, VOIDmode, v));
  rtx step = emit_insn_at_end(set(r(61), bin(PLUS, DImode, r(61), cint(1))));
  rtx i3 = emit_insn_at_end(set(r(65), r(63)));
  start_scan();
  distribute_notes(dead_note(r(61)), i3, i3, nullptr, nullptr, nullptr);
  EXPECT_EQ(step->code, NOTE);
  EXPECT_EQ(both->code, INSN);
  EXPECT_EQ(count_notes(both, REG_UNUSED, 61), 1);
  EXPECT_EQ(count_notes(both, REG_DEAD, 61), 0) << "it sets the register";
}

TEST_F(CombineNotes, SetterOfSeveralValuesGetsUnusedNote)
{
  rtx_vector *v = alloc_rtx_vector(2);
  v->elem[0] = set(r(61), r(70));
  v->elem[1] = set(r(62), r(71));
  rtx both = emit_insn_at_end(make_rtx_E(PARALLEL, VOIDmode, v));
  rtx i3 = emit_insn_at_end(set(r(65), r(63)));
  start_scan();
  distribute_notes(dead_note(r(61)), i3, i3, nullptr, nullptr, nullptr);
  EXPECT_EQ(both->code, INSN) << "it sets another value";
  EXPECT_EQ(count_notes(both, REG_UNUSED, 61), 1);
  /* A second such note is not added. */
  distribute_notes(dead_note(r(61)), i3, i3, nullptr, nullptr, nullptr);
  EXPECT_EQ(count_notes(both, REG_UNUSED, 61), 1);
}

/* The death of a register the merge eliminated is not searched for: the
   insn that set it is not touched. */
TEST_F(CombineNotes, EliminatedRegisterIsNotSearchedFor)
{
  rtx setter = emit_insn_at_end(set(r(61), cint(3)));
  rtx i3 = emit_insn_at_end(set(r(65), r(63)));
  start_scan();
  distribute_notes(dead_note(r(61)), i3, i3, nullptr, r(61), nullptr);
  EXPECT_EQ(setter->code, INSN);
  EXPECT_EQ(insn_reg_notes(setter), nullptr);
  EXPECT_EQ(insn_reg_notes(i3), nullptr);
}

/* No reader or setter in the block: a register live at its start makes
   the block's life be recomputed; one that is not is simply dropped. */
TEST_F(CombineNotes, DeathWithoutPlaceMarksTheBlock)
{
  rtx i3 = emit_insn_at_end(set(r(65), r(63)));
  start_scan();
  distribute_notes(dead_note(r(62)), i3, i3, nullptr, nullptr, nullptr);
  EXPECT_FALSE(refresh_needed);
  bitmap_add_bit(&live_head, 61);
  distribute_notes(dead_note(r(61)), i3, i3, nullptr, nullptr, nullptr);
  EXPECT_TRUE(refresh_needed);
  EXPECT_TRUE(bitvec_bit_p(blocks_to_refresh, 0));
  EXPECT_EQ(insn_reg_notes(i3), nullptr);
}

/* A death of a register pair of which the place reads one half is taken
   apart: the half read dies there, and the other half's last setter
   gets a REG_UNUSED note for it. */
TEST_F(CombineNotes, PairDeathIsTakenApart)
{
  rtx setter = emit_insn_at_end(set(r(1), cint(1)));
  rtx i3 = emit_insn_at_end(set(r(60), r(0)));
  start_scan();
  distribute_notes(dead_note(r(0, TImode)), i3, i3, nullptr, nullptr, nullptr);
  EXPECT_EQ(count_notes(i3, REG_DEAD, 0), 1);
  EXPECT_EQ(rtx_mode_of(list_value(lookup_regno_note(i3, REG_DEAD, 0))), DImode);
  EXPECT_EQ(lookup_regno_note(i3, REG_DEAD, 1), nullptr);
  EXPECT_EQ(count_notes(setter, REG_UNUSED, 1), 1);
}

/* The merged insn keeps a death it reads, not one it sets. */
TEST_F(CombineNotes, DeathAtTheMergedInsn)
{
  rtx i3 = emit_insn_at_end(set(r(61), bin(PLUS, DImode, r(62), r(61))));
  start_scan();
  distribute_notes(dead_note(r(62)), i3, i3, nullptr, nullptr, nullptr);
  EXPECT_EQ(count_notes(i3, REG_DEAD, 62), 1);
  distribute_notes(dead_note(r(61)), i3, i3, nullptr, nullptr, nullptr);
  EXPECT_EQ(count_notes(i3, REG_DEAD, 61), 0);
}

/* REG_UNUSED: kept on I3 from I3 when I3 still sets the register, once;
   a death when I3 reads it instead; dropped otherwise.  Equalities stay
   only with a constant, and from I3; REG_NONNEG goes. */
TEST_F(CombineNotes, NoteKindsGoWhereTheyHold)
{
  rtx i2 = emit_insn_at_end(set(r(70), r(71)));
  rtx i3 = emit_insn_at_end(set(r(61), bin(PLUS, DImode, r(62), cint(1))));
  start_scan();
  distribute_notes(new_expr_list_node(REG_UNUSED, r(61), nullptr), i2, i3, nullptr, nullptr,
                   nullptr);
  EXPECT_EQ(count_notes(i3, REG_UNUSED, 61), 0) << "not from I3";
  distribute_notes(new_expr_list_node(REG_UNUSED, r(61), nullptr), i3, i3, nullptr, nullptr,
                   nullptr);
  distribute_notes(new_expr_list_node(REG_UNUSED, r(61), nullptr), i3, i3, nullptr, nullptr,
                   nullptr);
  EXPECT_EQ(count_notes(i3, REG_UNUSED, 61), 1);
  distribute_notes(new_expr_list_node(REG_UNUSED, r(62), nullptr), i2, i3, nullptr, nullptr,
                   nullptr);
  EXPECT_EQ(count_notes(i3, REG_DEAD, 62), 1) << "I3 reads it";
  distribute_notes(new_expr_list_node(REG_UNUSED, r(63), nullptr), i3, i3, nullptr, nullptr,
                   nullptr);
  EXPECT_EQ(count_notes(i3, REG_UNUSED, 63), 0);
  EXPECT_EQ(count_notes(i3, REG_DEAD, 63), 0);

  distribute_notes(new_expr_list_node(REG_EQUAL, bin(PLUS, DImode, r(64), cint(1)), nullptr), i3,
                   i3, nullptr, nullptr, nullptr);
  EXPECT_EQ(lookup_insn_note(i3, REG_EQUAL, nullptr), nullptr) << "names other registers";
  distribute_notes(new_expr_list_node(REG_EQUAL, cint(9), nullptr), i2, i3, nullptr, nullptr,
                   nullptr);
  EXPECT_EQ(lookup_insn_note(i3, REG_EQUAL, nullptr), nullptr) << "not from I3";
  distribute_notes(new_expr_list_node(REG_EQUAL, cint(9), nullptr), i3, i3, nullptr, nullptr,
                   nullptr);
  EXPECT_NE(lookup_insn_note(i3, REG_EQUAL, nullptr), nullptr);
  distribute_notes(new_expr_list_node(REG_NONNEG, r(61), nullptr), i3, i3, nullptr, nullptr,
                   nullptr);
  EXPECT_EQ(lookup_insn_note(i3, REG_NONNEG, nullptr), nullptr);
  distribute_notes(new_expr_list_node(REG_BR_PROB, cint(100), nullptr), i2, i3, nullptr, nullptr,
                   nullptr);
  EXPECT_NE(lookup_insn_note(i3, REG_BR_PROB, nullptr), nullptr);
}

/* REG_LABEL goes to the insns that name the label: a jump whose own
   label it is needs no note of it, one jumping elsewhere keeps the note;
   the label's use count is not the notes' to change. */
TEST_F(CombineNotes, LabelNoteGoesToTheInsnsNamingTheLabel)
{
  rtx label = new_code_label(), other = new_code_label();
  label_use_count(label) = 2;
  rtx ref = make_rtx_u00(LABEL_REF, DImode, label);
  rtx i2 = emit_insn_at_end(set(r(61), make_rtx_ee(PLUS, DImode, ref, cint(8))));
  rtx i3 = emit_jump_insn_at_end(set(pc_rtx(), make_rtx_u00(LABEL_REF, VOIDmode, label)));
  jump_label(i3) = label;
  rtx far = emit_jump_insn_at_end(
      set(pc_rtx(),
          make_rtx_eee(IF_THEN_ELSE, VOIDmode,
                       make_rtx_ee(EQ, VOIDmode, r(62), make_rtx_u00(LABEL_REF, DImode, label)),
                       make_rtx_u00(LABEL_REF, VOIDmode, other), pc_rtx())));
  jump_label(far) = other;
  start_scan();
  distribute_notes(new_expr_list_node(REG_LABEL, label, nullptr), i2, i3, i2, nullptr, nullptr);
  EXPECT_EQ(lookup_insn_note(i3, REG_LABEL, label), nullptr) << "the jump's own label";
  EXPECT_NE(lookup_insn_note(i2, REG_LABEL, label), nullptr);
  distribute_notes(new_expr_list_node(REG_LABEL, label, nullptr), i2, far, nullptr, nullptr,
                   nullptr);
  EXPECT_NE(lookup_insn_note(far, REG_LABEL, label), nullptr) << "a jump to another label";
  EXPECT_EQ(label_use_count(label), 2);
}

/* REG_INC goes to each insn that names its register: a second place
   gets a copy. */
TEST_F(CombineNotes, IncrementNoteGoesToEveryInsnNamingIt)
{
  rtx i2 = emit_insn_at_end(set(r(70), r(61)));
  rtx i3 = emit_insn_at_end(set(r(62), r(61)));
  rtx far = emit_insn_at_end(set(r(63), r(64)));
  start_scan();
  distribute_notes(new_expr_list_node(REG_INC, r(61), nullptr), i3, i3, i2, nullptr, nullptr);
  EXPECT_NE(lookup_insn_note(i3, REG_INC, nullptr), nullptr);
  EXPECT_NE(lookup_insn_note(i2, REG_INC, nullptr), nullptr);
  distribute_notes(new_expr_list_node(REG_INC, r(64), nullptr), i3, i3, i2, nullptr, nullptr);
  EXPECT_EQ(lookup_insn_note(far, REG_INC, nullptr), nullptr);
  EXPECT_EQ(count_notes(i3, REG_INC, 64), 0);
}

/* Deaths are gathered from the insns from the low cuid up to (not
   including) the target, and leave the insn they were on. */
TEST_F(CombineNotes, MovedDeathsComeFromBetweenTheMergedInsns)
{
  rtx before = emit_insn_at_end(set(r(70), r(62)));
  note(before, REG_DEAD, r(62));
  rtx i2 = emit_insn_at_end(set(r(60), bin(PLUS, DImode, r(61), r(63))));
  rtx between = emit_insn_at_end(set(r(71), r(61)));
  note(between, REG_DEAD, r(61));
  rtx i3 = emit_insn_at_end(set(r(65), r(60)));
  start_scan();
  facts[62].last_death_insn = before;
  facts[61].last_death_insn = between;
  rtx pattern = set(r(65), bin(PLUS, DImode, bin(PLUS, DImode, r(61), r(63)), r(62)));
  rtx moved = nullptr;
  gather_moved_deaths(pattern, nullptr, insn_cuid(i2), i3, &moved);
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(reg_number(list_value(moved)), 61);
  EXPECT_EQ(list_next(moved), nullptr) << "r62 died before the merged insns";
  EXPECT_EQ(insn_reg_notes(between), nullptr);
  EXPECT_NE(insn_reg_notes(before), nullptr);
  /* A pattern that sets the register without reading it kills it. */
  facts[61].last_death_insn = between;
  note(between, REG_DEAD, r(61));
  rtx none = nullptr;
  gather_moved_deaths(pattern, set(r(61), cint(0)), insn_cuid(i2), i3, &none);
  EXPECT_EQ(none, nullptr);
}

/* A link goes to the next insn that reads the linked register, never
   twice; an insn that only stores the register ends the search. */
TEST_F(CombineNotes, LogLinksFollowTheirRegister)
{
  rtx setter = emit_insn_at_end(set(r(61), cint(3)));
  rtx other = emit_insn_at_end(set(r(62), r(63)));
  rtx reader = emit_insn_at_end(set(r(64), r(61)));
  rtx setter2 = emit_insn_at_end(set(r(68), cint(5)));
  emit_insn_at_end(set(r(68), cint(6)));
  rtx reader2 = emit_insn_at_end(set(r(69), r(68)));
  start_scan();
  redistribute_log_links(new_insn_list_node(setter, nullptr));
  EXPECT_EQ(insn_log_links(other), nullptr);
  ASSERT_NE(insn_log_links(reader), nullptr);
  EXPECT_EQ(list_value(insn_log_links(reader)), setter);
  EXPECT_EQ(earliest_relinked_insn, reader);
  redistribute_log_links(new_insn_list_node(setter, nullptr));
  EXPECT_EQ(list_next(insn_log_links(reader)), nullptr) << "not doubled";
  redistribute_log_links(new_insn_list_node(setter2, nullptr));
  EXPECT_EQ(insn_log_links(reader2), nullptr) << "stored again before it is read";
}

} // namespace
