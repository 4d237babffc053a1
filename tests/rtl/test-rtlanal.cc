/* Tests of the expression predicates and walkers and of the register,
   insn and note queries. */
#include "tests/rtl/rtl-test-env.h"

#include <vector>

namespace {

// Builds small RTL expressions and insn chains by hand and checks what the analysis predicates,
// walkers and rewriting functions answer for them. The first fixture supplies shorthands for a sum
// and a memory reference; the second derives from it and serves the tests that emit insns, where
// the order of emission is the order the range queries see. The walker tests hand a log to a
// callback and then check which nodes arrived and in what order. Calls that must be refused run
// under EXPECT_EXIT in a child process, so their exit does not end the test program.
class RtlAnalysis : public RtlTest {
protected:
  rtx plus(rtx a, rtx b) { return make_rtx_ee(PLUS, DImode, a, b); }
  rtx mem(machine_mode mode, rtx address) { return make_mem_rtx(mode, address); }
};

TEST_F(RtlAnalysis, StabilityOfValues)
{
  EXPECT_FALSE(rtx_may_change_p(frame_pointer_rtx()));
  rtx fixed = reg(DImode, 60);
  // The flag settles the matter for rtx_may_change_p but not for rtx_not_invariant_p called with
  // 0, so the two predicates are not interchangeable.
  fixed->unchanging = 1;
  EXPECT_FALSE(rtx_may_change_p(fixed));
  EXPECT_TRUE(rtx_not_invariant_p(fixed, 0));
  EXPECT_TRUE(rtx_may_change_p(stack_pointer_rtx()));
  EXPECT_TRUE(rtx_may_change_p(mem(DImode, frame_pointer_rtx())));
  rtx ro = mem(DImode, frame_pointer_rtx());
  ro->unchanging = 1;
  EXPECT_FALSE(rtx_may_change_p(ro));
  rtx lo = make_rtx_ee(LO_SUM, DImode, reg(DImode, 61),
                       make_rtx_s(SYMBOL_REF, DImode, "s"));
  // The last argument alone changes the verdict: with 1 a LO_SUM over an ordinary register passes
  // as invariant, with 0 it does not.
  EXPECT_FALSE(rtx_not_invariant_p(lo, 1));
  EXPECT_TRUE(rtx_not_invariant_p(lo, 0));
  // The memory reference sits below a PLUS, so the predicate has to search the operands and not
  // just look at the root.
  EXPECT_TRUE(varying_mem_mentioned_p(plus(mem(BLKmode, frame_pointer_rtx()),
                                           cint(1)), 0));
  EXPECT_FALSE(varying_mem_mentioned_p(plus(reg(DImode, 60), cint(1)), 0));
}

TEST_F(RtlAnalysis, AddressFaults)
{
  EXPECT_FALSE(address_may_fault_p(plus(frame_pointer_rtx(), cint(8))));
  // A constant offset keeps the address within reach of the frame, while a register offset can
  // lead anywhere.
  EXPECT_TRUE(address_may_fault_p(plus(frame_pointer_rtx(), reg(DImode, 60))));
  rtx weak = make_rtx_s(SYMBOL_REF, DImode, "w");
  // This bit is all that separates the symbol from the plain one below, which is taken not to
  // fault.
  weak->integrated = 1;
  EXPECT_TRUE(address_may_fault_p(weak));
  EXPECT_FALSE(address_may_fault_p(make_rtx_s(SYMBOL_REF, DImode, "s")));
  EXPECT_FALSE(address_may_fault_p(shared_register_rtxes[SHARED_VIRTUAL_STACK_VARS]));
  rtx sum = make_rtx_e(CONST, DImode, plus(make_rtx_s(SYMBOL_REF, DImode, "s"),
                                           cint(12)));
  EXPECT_EQ(address_constant_offset(sum), 12);
  // The result is the symbol node itself, found below the CONST and the PLUS, not a copy; a bare
  // register gives null.
  EXPECT_EQ(const_base_term(sum), rtx_op(rtx_op(sum, 0), 0));
  EXPECT_EQ(const_base_term(reg(DImode, 60)), nullptr);
}

TEST_F(RtlAnalysis, TrapsAndSideEffects)
{
  rtx r = reg(DImode, 60);
  // The divisor decides: zero traps, 4 cannot, and a register has to be assumed to hold zero at
  // some time.
  EXPECT_TRUE(may_fault_p(make_rtx_ee(DIV, DImode, r, const0_rtx())));
  EXPECT_FALSE(may_fault_p(make_rtx_ee(DIV, DImode, r, cint(4))));
  EXPECT_TRUE(may_fault_p(make_rtx_ee(DIV, DImode, r, reg(DImode, 61))));
  EXPECT_TRUE(may_fault_p(make_rtx_ee(PLUS, DFmode, reg(DFmode, 62),
                                      reg(DFmode, 63))));
  // Negation only flips the sign, so unlike the addition above it raises no floating-point
  // exception.
  EXPECT_FALSE(may_fault_p(make_rtx_e(NEG, DFmode, reg(DFmode, 62))));
  // The mode of the CLOBBER matters: with VOIDmode it does not count as a side effect, with a real
  // mode it does.
  EXPECT_FALSE(has_side_effects_p(make_rtx_e(CLOBBER, VOIDmode, r)));
  EXPECT_TRUE(has_side_effects_p(make_rtx_e(CLOBBER, DImode, r)));
  EXPECT_TRUE(has_side_effects_p(mem(DImode, make_rtx_e(POST_INC, DImode, r))));
  rtx vol = mem(DImode, r);
  vol->volatil = 1;
  // A volatile memory reference satisfies the broad predicate but not the narrow one, which looks
  // for volatile asm and unspec nodes only.
  EXPECT_TRUE(mentions_volatile_p(plus(vol, cint(1))));
  EXPECT_FALSE(has_volatile_asm_or_unspec_p(plus(vol, cint(1))));
  EXPECT_TRUE(has_volatile_asm_or_unspec_p(
      set(r, make_rtx_Ei(UNSPEC_VOLATILE, DImode, rtx_vector_from_args(1, r), 3))));
  EXPECT_TRUE(contains_inequality_p(make_rtx_ee(LTU, VOIDmode, r, cint(1))));
  EXPECT_FALSE(contains_inequality_p(make_rtx_ee(EQ, VOIDmode, r, cint(1))));
}

TEST_F(RtlAnalysis, OccurrencesAndMentions)
{
  rtx r = reg(DImode, 60);
  rtx s = set(r, plus(r, cint(1)));
  // The last argument says whether a SET destination counts: r occurs once in the source, and the
  // destination makes it two.
  EXPECT_EQ(count_rtx_occurrences(s, r, 0), 1);
  EXPECT_EQ(count_rtx_occurrences(s, r, 1), 2);
  EXPECT_TRUE(rtx_mentioned_in_p(reg(DImode, 60), s));
  EXPECT_TRUE(rtx_mentioned_in_p(make_shared_const_int(1), s));
  // This sum is a new node, so the match has to be by structure and not by pointer.
  EXPECT_TRUE(rtx_mentioned_in_p(plus(reg(DImode, 60), cint(1)), s));
  EXPECT_FALSE(rtx_mentioned_in_p(reg(DImode, 61), s));
  EXPECT_EQ(find_reg_with_regno(60, s), r);
  // The question is about a place, not a value, hence the address of the operand slot.
  EXPECT_TRUE(location_inside_rtx_p(&rtx_op(set_src(s), 1), s));
}

TEST_F(RtlAnalysis, RegisterOverlap)
{
  rtx use1 = make_rtx_e(USE, VOIDmode, reg(DImode, 1));
  // A DImode value fills one hard register and a TImode value two, so DImode at 0 misses register
  // 1 while TImode at 0 covers registers 0 and 1.
  EXPECT_FALSE(reg_overlap_mentioned_p(reg(DImode, 0), use1));
  EXPECT_TRUE(reg_overlap_mentioned_p(reg(TImode, 0), use1));
  // Different address registers and different modes are no proof that two memory references are
  // disjoint, so they count as overlapping.
  EXPECT_TRUE(reg_overlap_mentioned_p(mem(DImode, reg(DImode, 60)),
                                      mem(SImode, reg(DImode, 61))));
  EXPECT_FALSE(reg_overlap_mentioned_p(cint(3), use1));
  // A sum is neither a register, a memory reference nor a constant, and the function exits rather
  // than guess an answer.
  EXPECT_EXIT(reg_overlap_mentioned_p(plus(reg(DImode, 1), cint(1)), use1),
              ::testing::ExitedWithCode(1),
              "reg_overlap_mentioned_p, at rtlanal:1459");
  /* A plain register destination is not a reference; its address is. */
  EXPECT_FALSE(reg_overlap_mentioned_p(reg(DImode, 2),
                                       set(reg(DImode, 2), cint(0))));
  EXPECT_TRUE(reg_overlap_mentioned_p(
      reg(DImode, 2), set(mem(DImode, reg(DImode, 2)), cint(0))));
}

// Collects nodes in the order a walker reports them. Callbacks receive it through their untyped
// data argument, so a caller must pass exactly this type; it stores pointers only and has to be
// cleared between walks.
struct visit_log {
  std::vector<rtx> seen;
};

// The -1 tells walk_rtx_tree to pass over the operands of the node just seen. It does not abort
// the walk and is not handed back as its result.
int record_and_skip_root(rtx *location, void *data)
{
  ((visit_log *) data)->seen.push_back(*location);
  return -1;
}

// Returning 0 lets the walk go on into the operands, so the whole tree is recorded.
int record_all(rtx *location, void *data)
{
  ((visit_log *) data)->seen.push_back(*location);
  return 0;
}

void record_store(rtx dest, rtx, void *data)
{
  ((visit_log *) data)->seen.push_back(dest);
}

TEST_F(RtlAnalysis, Walkers)
{
  rtx a = reg(DImode, 60), b = reg(DImode, 61);
  rtx pattern = make_rtx_E(PARALLEL, VOIDmode,
      rtx_vector_from_args(2, set(a, cint(1)), set(b, cint(2))));
  visit_log log;
  EXPECT_EQ(walk_rtx_tree(&pattern, record_and_skip_root, &log), 0);
  EXPECT_EQ(log.seen.size(), 1u);
  log.seen.clear();
  walk_rtx_tree(&pattern, record_all, &log);
  // The nodes come parent first: PARALLEL, the first SET, a, 1, the second SET, b, 2. That is
  // seven, with a at index 2.
  ASSERT_EQ(log.seen.size(), 7u);
  EXPECT_EQ(log.seen[2], a);
  log.seen.clear();
  for_each_store(pattern, record_store, &log);
  ASSERT_EQ(log.seen.size(), 2u);
  // for_each_store goes through the elements of a PARALLEL from last to first, so b is reported
  // before a.
  EXPECT_EQ(log.seen[0], b);
  EXPECT_EQ(log.seen[1], a);
  /* The code search reaches the root, a vector's elements and a node
     deep below, and says no where the code is absent. */
  EXPECT_TRUE(rtx_code_mentioned_p(pattern, PARALLEL));
  EXPECT_TRUE(rtx_code_mentioned_p(pattern, CONST_INT));
  rtx deep = set(a, plus(b, make_rtx_e(FIX, DImode, b)));
  EXPECT_TRUE(rtx_code_mentioned_p(deep, FIX));
  EXPECT_FALSE(rtx_code_mentioned_p(pattern, FIX));
  // A null expression is allowed and contains no code at all.
  EXPECT_FALSE(rtx_code_mentioned_p(nullptr, REG));
}

TEST_F(RtlAnalysis, ReplaceAndSubstitute)
{
  rtx r = reg(DImode, 60);
  rtx sub = gen_rtx_SUBREG(QImode, r, 0);
  // A constant cannot stay inside a SUBREG, so the SUBREG folds to the low byte of 0x1234, which
  // is 0x34. The replacement is then a different node, and callers must use the returned value.
  EXPECT_EQ(replace_rtx(sub, r, cint(0x1234)), cint(0x34));
  rtx s = set(reg(DImode, 61), plus(r, cint(1)));
  // Here the root survives and its operand is changed in place, so the result can be ignored.
  replace_rtx(s, r, reg(DImode, 62));
  EXPECT_EQ(reg_number(rtx_op(set_src(s), 0)), 62);
  // The map is indexed by register number and its length is passed along; null entries leave their
  // register alone.
  rtx map[70] = {};
  map[61] = reg(DImode, 5);
  map[62] = reg(DImode, 6);
  // With 0 the SET destination is spared: register 61 stays although the map has an entry for it,
  // while 62 in the source is replaced by the map's own node.
  substitute_regs_by_map(s, map, 70, 0);
  EXPECT_EQ(reg_number(set_dest(s)), 61);
  EXPECT_EQ(rtx_op(set_src(s), 0), map[62]);
  substitute_regs_by_map(s, map, 70, 1);
  EXPECT_EQ(set_dest(s), map[61]);
}

TEST_F(RtlAnalysis, CanonicalOrderAndSubregOffsets)
{
  rtx r = reg(DImode, 60);
  EXPECT_TRUE(operands_want_swap_p(cint(1), r));
  EXPECT_FALSE(operands_want_swap_p(r, cint(1)));
  // The more complex operand belongs first, so a plain register gives way to a sum.
  EXPECT_TRUE(operands_want_swap_p(r, plus(r, cint(1))));
  EXPECT_EQ(operand_precedence_rank(gen_rtx_SUBREG(SImode, r, 0)), -2);
  // A TImode value at register 0 fills registers 0 and 1, eight bytes each, so byte 8 starts the
  // second one and the offset is 1.
  EXPECT_EQ(subreg_regno_offset(0, TImode, 8, DImode), 1);
  EXPECT_EQ(subreg_regno_offset(0, TImode, 0, DImode), 0);
  EXPECT_EQ(hard_regno_of_subreg(gen_rtx_SUBREG(DImode, reg(TImode, 2), 8)), 3);
  // The same modes and byte were accepted for register 0; the number 60 is what gets refused.
  EXPECT_EXIT(subreg_regno_offset(60, TImode, 8, DImode),
              ::testing::ExitedWithCode(1), "subreg_regno_offset");
  /* An outer value needing more registers than the inner one has no
     offset: refused instead of dividing by zero. */
  EXPECT_EXIT(subreg_regno_offset(21, DFmode, 8, SCmode),
              ::testing::ExitedWithCode(1), "subreg_regno_offset, at rtlanal:3041");
  // Byte 4 is bit 4 * 8 = 32. The next SUBREG is wider than its inner register and starts at bit
  // 0.
  EXPECT_EQ(subreg_low_bit_position(gen_rtx_SUBREG(SImode, r, 4)), 32);
  EXPECT_EQ(subreg_low_bit_position(gen_rtx_SUBREG(TImode, r, 0)), 0);
}

class InsnQueries : public RtlAnalysis {};

TEST_F(InsnQueries, RangesSetsAndUses)
{
  rtx r = reg(DImode, 60);
  // The chain is a, setter, user, b. Both ends use only a constant, so they neither set nor read a
  // register.
  rtx a = emit_insn_at_end(make_rtx_e(USE, VOIDmode, const0_rtx()));
  rtx setter = emit_insn_at_end(set(r, cint(5)));
  rtx user = emit_insn_at_end(set(reg(DImode, 61), plus(r, cint(1))));
  rtx b = emit_insn_at_end(make_rtx_e(USE, VOIDmode, const0_rtx()));
  EXPECT_TRUE(reg_set_in_range_p(r, a, b));
  // The starting insn is not part of the range, so the set in setter itself does not count.
  EXPECT_FALSE(reg_set_in_range_p(r, setter, b));
  EXPECT_FALSE(reg_set_in_range_p(r, a, a));
  EXPECT_TRUE(reg_used_in_range_p(r, setter, b));
  EXPECT_TRUE(reg_read_in_range_p(r, setter, b));
  // The last insn is excluded too: user reads r, but here it is the end of the range.
  EXPECT_FALSE(reg_read_in_range_p(r, a, user));
  // An expression counts as modified once a register inside it is set; a constant has nothing that
  // can change.
  EXPECT_TRUE(rtx_modified_in_range_p(plus(r, cint(2)), a, b));
  EXPECT_FALSE(rtx_modified_in_range_p(cint(2), a, b));
  EXPECT_TRUE(rtx_modified_by_insn_p(r, setter));
  EXPECT_FALSE(rtx_modified_by_insn_p(r, user));
  EXPECT_EQ(find_store_to(r, setter), insn_pattern(setter));
  EXPECT_TRUE(insn_dependent_p(setter, user));
  EXPECT_FALSE(insn_dependent_p(a, b));
  EXPECT_TRUE(no_label_in_range_p(a, b));
  // A range that begins and ends at the same insn gets a no, although there is no label in it.
  EXPECT_FALSE(no_label_in_range_p(a, a));
  rtx x = r;
  rtx place = b;
  // The place is both input and output: the search runs back from b, passes user, stops at setter
  // and leaves that insn in the variable, returning the source of its set.
  EXPECT_EQ(last_value_before(x, &place, nullptr, 0), cint(5));
  EXPECT_EQ(place, setter);
}

TEST_F(InsnQueries, SingleSetWithUnusedResults)
{
  rtx a = reg(DImode, 60), b = reg(DImode, 61);
  rtx insn = emit_insn_at_end(make_rtx_E(PARALLEL, VOIDmode,
      rtx_vector_from_args(3, set(a, cint(1)), set(b, cint(2)),
                           make_rtx_e(CLOBBER, VOIDmode, reg(CCmode, 17)))));
  EXPECT_EQ(parallel_single_set(insn, insn_pattern(insn)), nullptr);
  // With b marked unused, only the set of a still matters. The kind of a note is kept in the mode
  // field of its list node, hence the cast.
  insn_reg_notes(insn) = make_rtx_ee(EXPR_LIST, (machine_mode) REG_UNUSED, b,
                                     nullptr);
  EXPECT_EQ(parallel_single_set(insn, insn_pattern(insn)),
            rtx_vec_elt(insn_pattern(insn), 0, 0));
  insn_reg_notes(insn) = make_rtx_ee(EXPR_LIST, (machine_mode) REG_UNUSED, a,
                                     nullptr);
  EXPECT_EQ(parallel_single_set(insn, insn_pattern(insn)),
            rtx_vec_elt(insn_pattern(insn), 0, 1));
  // This query counts the sets in the pattern and is not swayed by the REG_UNUSED note.
  EXPECT_TRUE(insn_has_several_sets_p(insn));
  // A CLOBBER is not a set, so one SET beside it is still a single set, with no note needed.
  rtx lone = emit_insn_at_end(make_rtx_E(PARALLEL, VOIDmode,
      rtx_vector_from_args(2, set(a, cint(1)),
                           make_rtx_e(CLOBBER, VOIDmode, b))));
  EXPECT_EQ(single_set_of(lone), rtx_vec_elt(insn_pattern(lone), 0, 0));
  EXPECT_FALSE(insn_has_several_sets_p(lone));
}

TEST_F(InsnQueries, NoOpMoves)
{
  rtx r = reg(DImode, 60);
  EXPECT_TRUE(set_is_no_op_p(set(r, reg(DImode, 60))));
  EXPECT_FALSE(set_is_no_op_p(set(r, reg(DImode, 61))));
  EXPECT_TRUE(set_is_no_op_p(set(gen_rtx_SUBREG(SImode, r, 4),
                                 gen_rtx_SUBREG(SImode, reg(DImode, 60), 4))));
  // This copies one half of the register into the other; the registers match but the offsets do
  // not.
  EXPECT_FALSE(set_is_no_op_p(set(gen_rtx_SUBREG(SImode, r, 4),
                                  gen_rtx_SUBREG(SImode, r, 0))));
  rtx move = emit_insn_at_end(set(r, r));
  EXPECT_TRUE(insn_is_no_op_move_p(move));
  // The note states a value for the register that would be lost with the insn, so the self-move no
  // longer counts as a no-op.
  set_unique_reg_note(move, REG_EQUAL, cint(1));
  EXPECT_FALSE(insn_is_no_op_move_p(move));
}

TEST_F(InsnQueries, DeathsAndNotes)
{
  rtx insn = emit_insn_at_end(set(reg(DImode, 3), reg(TImode, 0)));
  // The dead value is TImode at register 0, so the note also covers register 1 but not 2.
  insn_reg_notes(insn) = make_rtx_ee(EXPR_LIST, (machine_mode) REG_DEAD,
                                     reg(TImode, 0), nullptr);
  EXPECT_NE(lookup_regno_note(insn, REG_DEAD, 1), nullptr);
  EXPECT_EQ(lookup_regno_note(insn, REG_DEAD, 2), nullptr);
  EXPECT_TRUE(dead_or_set_p(insn, reg(TImode, 0)));
  // Register 3 has no death note; it qualifies because the insn sets it. Register 4 is neither
  // dead nor set.
  EXPECT_TRUE(dead_or_set_p(insn, reg(DImode, 3)));
  EXPECT_FALSE(dead_or_set_p(insn, reg(DImode, 4)));
  EXPECT_TRUE(dead_or_set_p(insn, cc0_rtx()));
  EXPECT_EXIT(dead_or_set_p(insn, cint(1)), ::testing::ExitedWithCode(1),
              "dead_or_set_p");
  rtx note = insn_reg_notes(insn);
  remove_note(insn, note);
  EXPECT_EQ(insn_reg_notes(insn), nullptr);
  // The note is no longer on the list, and removing a note that is not there is a fatal error
  // rather than a no-op.
  EXPECT_EXIT(remove_note(insn, note), ::testing::ExitedWithCode(1),
              "remove_note");
  rtx list = new_expr_list_node(REG_NOTE_NONE, cint(7),
                                new_expr_list_node(REG_NOTE_NONE, cint(8), nullptr));
  EXPECT_TRUE(expr_list_contains_p(list, cint(8)));
  // The function takes the address of the list head because the element to unlink may be the first
  // one.
  unlink_from_expr_list(cint(8), &list);
  EXPECT_FALSE(expr_list_contains_p(list, cint(8)));
}

TEST_F(InsnQueries, CallUsageAndComputedJumps)
{
  rtx call = emit_call_insn_at_end(make_rtx_ee(CALL, VOIDmode,
                                               mem(QImode, reg(DImode, 60)),
                                               const0_rtx()));
  // TImode at 4 covers registers 4 and 5, so the queries for 5 below find this entry. The code has
  // to match as well: asking for a USE finds nothing.
  call_usage(call) = new_expr_list_node(
      REG_NOTE_NONE, make_rtx_e(CLOBBER, VOIDmode, reg(TImode, 4)), nullptr);
  EXPECT_TRUE(call_usage_mentions_regno_p(call, CLOBBER, 5));
  EXPECT_FALSE(call_usage_mentions_regno_p(call, USE, 5));
  EXPECT_TRUE(find_reg_fusage(call, CLOBBER, reg(DImode, 5)));
  // Register 0 is named neither in the pattern nor in the usage list; it counts as set because the
  // insn is a call.
  EXPECT_TRUE(reg_set_by_insn_p(reg(DImode, 0), call));
  EXPECT_TRUE(regno_dies_or_set_p(call, 4));
  rtx computed = emit_jump_insn_at_end(set(pc_rtx(), reg(DImode, 61)));
  EXPECT_TRUE(jump_is_computed_p(computed));
  rtx label = emit_label_at_end(new_code_label());
  rtx direct = emit_jump_insn_at_end(set(pc_rtx(),
                                         make_rtx_u00(LABEL_REF, VOIDmode, label)));
  EXPECT_FALSE(jump_is_computed_p(direct));
}

TEST_F(InsnQueries, MovableRangesBalanceRegionNotes)
{
  rtx start = emit_insn_at_end(make_rtx_e(USE, VOIDmode, const0_rtx()));
  rtx beg = emit_note_at_end(nullptr, NOTE_INSN_EH_REGION_BEG);
  rtx end = emit_insn_at_end(make_rtx_e(USE, VOIDmode, const0_rtx()));
  rtx close = emit_note_at_end(nullptr, NOTE_INSN_EH_REGION_END);
  // From start to end the range holds the region's opening note but not its closing one, and a
  // null third argument leaves no way to report a longer range.
  EXPECT_FALSE(insn_range_movable_p(start, end, nullptr));
  rtx new_end = nullptr;
  // Given somewhere to store a new end, the query extends the range to the closing note, which
  // balances the pair.
  EXPECT_TRUE(insn_range_movable_p(start, end, &new_end));
  EXPECT_EQ(new_end, close);
  EXPECT_TRUE(insn_range_movable_p(beg, close, nullptr));
  // A closing note alone has its opening note before the range, so it cannot be moved by itself.
  EXPECT_FALSE(insn_range_movable_p(close, close, nullptr));
}

}
