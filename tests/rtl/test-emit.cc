/* Tests of the shared constants and registers, pseudo registers, labels,
   the insn chain's editing operations, emission and sequences. */
#include "tests/rtl/rtl-test-env.h"
#include "expand/expand.h"
#include "output/output.h"

namespace {

// Adds nothing to the fixture; it groups the tests of shared constants, registers and labels under
// one name.
class SharedRtx : public RtlTest {};

// small_const_ints holds -64 to 64 at index value + 64, so -64 is at 0 and 64 at 128. Larger
// values are not in that array but must still give one node per value, because constants are
// compared by pointer.
TEST_F(SharedRtx, ConstIntCacheEdges)
{
  EXPECT_EQ(cint(64), small_const_ints[128]);
  EXPECT_EQ(cint(-64), small_const_ints[0]);
  EXPECT_EQ(const0_rtx(), small_const_ints[64]);
  rtx c65 = cint(65), cm65 = cint(-65);
  EXPECT_EQ(const_int_value(c65), 65);
  EXPECT_EQ(const_int_value(cm65), -65);
  EXPECT_EQ(cint(65), c65);
  EXPECT_EQ(cint(1000), cint(1000));
  /* Values equal in their low 32 bits hash alike but stay distinct. */
  rtx high = cint(((int64_t) 1 << 40) | 9), low = cint(9);
  EXPECT_NE(high, low);
  EXPECT_EQ(const_int_value(high), ((int64_t) 1 << 40) | 9);
  EXPECT_EQ(const_int_value(low), 9);
  EXPECT_EQ(cint(((int64_t) 1 << 40) | 9), high);
  // Both values have 5 in their low 32 bits, so a comparison cut to 32 bits would merge them.
  EXPECT_NE(cint(((int64_t) 1 << 33) + 5), cint(5));
  EXPECT_EQ(true_value_rtx, const1_rtx());
}

// The value is cut to the mode's width and sign-extended: 255 in 8 bits is -1, and 0x17f keeps
// 0x7f, which is 127. BImode is the exception: 3 keeps its low bit and gives 1, not -1.
TEST_F(SharedRtx, ConstIntInMode)
{
  EXPECT_EQ(make_const_int_in_mode(255, QImode), constm1_rtx());
  EXPECT_EQ(make_const_int_in_mode(0x17f, QImode), cint(127));
  EXPECT_EQ(make_const_int_in_mode(3, BImode), const1_rtx());
  EXPECT_EQ(make_const_int_in_mode(0xffffffffLL, SImode), constm1_rtx());
  EXPECT_EQ(make_const_int_in_mode(INT64_MIN, DImode), cint(INT64_MIN));
}

// Rows 0, 1 and 2 of mode_constants stand for the values 0, 1 and 2. Integer modes reuse the
// cached small integers, float modes have a node of their own, and a mode without such a constant
// has a null entry, which users must expect.
TEST_F(SharedRtx, ModeConstants)
{
  for (machine_mode m : {VOIDmode, QImode, DImode, OImode, PSImode})
    for (int row = 0; row < 3; row++)
      EXPECT_EQ(mode_constants[row][m], small_const_ints[64 + row])
          << mode_name(m) << row;
  rtx sf0 = mode_constants[0][SFmode], df1 = mode_constants[1][DFmode];
  // ASSERT stops the test here, because the next lines read through the pointer.
  ASSERT_NE(sf0, nullptr);
  EXPECT_EQ(sf0->code, CONST_DOUBLE);
  EXPECT_EQ(sf0->mode, SFmode);
  EXPECT_NE(mode_constants[0][DFmode], sf0);   /* a node per mode */
  EXPECT_EQ(df1->mode, DFmode);
  EXPECT_EQ(mode_constants[0][BImode], const0_rtx());
  EXPECT_EQ(mode_constants[1][BImode], const1_rtx());
  // One bit can hold 0 and 1 but not 2, so this entry is empty.
  EXPECT_EQ(mode_constants[2][BImode], nullptr);
  EXPECT_EQ(mode_constants[0][CCZmode], const0_rtx());
  EXPECT_EQ(mode_constants[1][CCmode], nullptr);
  EXPECT_EQ(mode_constants[0][DCmode], nullptr);
  EXPECT_EQ(mode_constants[0][BLKmode], nullptr);
  EXPECT_EQ(mode_constants[0][V16SFmode], nullptr);
  // A vector zero is built from the shared zero of its element mode: four times const0_rtx for
  // V4SI, twice the DFmode zero for V2DF.
  rtx v4si = mode_constants[0][V4SImode];
  ASSERT_NE(v4si, nullptr);
  EXPECT_EQ(v4si->code, CONST_VECTOR);
  ASSERT_EQ(rtx_vec_length(v4si, 0), 4);
  EXPECT_EQ(rtx_vec_elt(v4si, 0, 3), const0_rtx());
  rtx v2df = mode_constants[0][V2DFmode];
  ASSERT_EQ(rtx_vec_length(v2df, 0), 2);
  EXPECT_EQ(rtx_vec_elt(v2df, 0, 0), mode_constants[0][DFmode]);
  EXPECT_EQ(mode_constants[1][V4SImode], nullptr);
}

// Pins the register numbers the target gives to the shared rtxes. The virtual registers lie just
// below the pseudos: 57 is the CFA one, and the first pseudo is 58.
TEST_F(SharedRtx, SharedRegistersAndModes)
{
  rtx sp = stack_pointer_rtx();
  EXPECT_EQ(sp->mode, DImode);
  EXPECT_EQ(reg_number(sp), 7);
  EXPECT_EQ(reg_number(frame_pointer_rtx()), 20);
  EXPECT_EQ(reg_number(hard_frame_pointer_rtx()), 6);
  EXPECT_EQ(reg_number(arg_pointer_rtx()), 16);
  EXPECT_EQ(reg_number(shared_register_rtxes[SHARED_VIRTUAL_CFA]), 57);
  EXPECT_EQ(pc_rtx()->code, PC);
  EXPECT_EQ(cc0_rtx()->code, CC0);
  EXPECT_EQ(static_chain_rtxes[0], static_chain_rtxes[1]);
  EXPECT_EQ(reg_number(static_chain_rtxes[0]), 39);
  EXPECT_EQ(structure_value_rtxes[0], nullptr);
  EXPECT_EQ(byte_machine_mode, QImode);
  EXPECT_EQ(word_machine_mode, DImode);
  EXPECT_EQ(pointer_machine_mode, DImode);
  // regno_reg must hold the shared node itself and not an equal copy, so that both ways to the
  // register give the same pointer.
  EXPECT_EQ(current_emission_state->regno_reg[55],
            shared_register_rtxes[SHARED_VIRTUAL_STACK_DYNAMIC]);
  EXPECT_TRUE(sp->frame_related);
  EXPECT_EQ(current_emission_state->regno_pointer_align[7], 64);
}

// Asking for register 7 or 20 in DImode gives the shared pointer rtx. Another mode, or an ordinary
// register such as 0, gives a new node at each call, and while reload runs register 7 does too.
TEST_F(SharedRtx, RegForRegnoSharesOnlyPointersInDiOutsideReload)
{
  EXPECT_EQ(gen_rtx(REG, DImode, 7), stack_pointer_rtx());
  EXPECT_EQ(reg_rtx_for_regno(DImode, 20), frame_pointer_rtx());
  rtx si = reg_rtx_for_regno(SImode, 7);
  EXPECT_NE(si, stack_pointer_rtx());
  EXPECT_EQ(reg_number(si), 7);
  EXPECT_NE(reg_rtx_for_regno(DImode, 0), reg_rtx_for_regno(DImode, 0));
  reload_running = 1;
  EXPECT_NE(gen_rtx(REG, DImode, 7), stack_pointer_rtx());
}

// The arrays begin with 158 slots, so pseudos 58 to 157 fit, and number 158 doubles them to 316.
TEST_F(SharedRtx, PseudosStartAt58AndTheArraysDouble)
{
  EXPECT_EQ(reg_number_limit(), 58);
  EXPECT_EQ(insn_uid_limit(), 1);
  rtx first = gen_reg_rtx(SImode);
  EXPECT_EQ(reg_number(first), 58);
  EXPECT_EQ(reg_original_number(first), 58);
  // With the first one this makes 100 pseudos, which fill the arrays to the last slot without
  // growing them.
  for (int i = 0; i < 99; i++)
    gen_reg_rtx(DImode);
  EXPECT_EQ(current_emission_state->regno_capacity, 158);
  rtx r158 = gen_reg_rtx(DImode);
  EXPECT_EQ(reg_number(r158), 158);
  EXPECT_EQ(current_emission_state->regno_capacity, 316);
  EXPECT_EQ(current_emission_state->regno_reg[58], first);
  EXPECT_EQ(current_emission_state->regno_reg[158], r158);
  // Slots added by the growth must read as null or 0, while the old ones keep their contents.
  EXPECT_EQ(current_emission_state->regno_reg[159], nullptr);
  EXPECT_EQ(current_emission_state->regno_pointer_align[315], 0);
  EXPECT_EQ(current_emission_state->regno_decl[200], nullptr);
  EXPECT_EQ(reg_number_limit(), 159);
}

// With the flag set a complex pseudo is a CONCAT of two part registers and so uses two numbers, 58
// and 59; with it clear it is a single REG.
TEST_F(SharedRtx, ComplexPseudosAsPairs)
{
  complex_pseudos_as_pairs = 1;
  rtx pair = gen_reg_rtx(DCmode);
  ASSERT_EQ(pair->code, CONCAT);
  EXPECT_EQ(pair->mode, DCmode);
  EXPECT_EQ(rtx_op(pair, 0)->mode, DFmode);
  EXPECT_EQ(reg_number(rtx_op(pair, 0)), 58);
  EXPECT_EQ(reg_number(rtx_op(pair, 1)), 59);
  rtx csi = gen_reg_rtx(CSImode);
  EXPECT_EQ(rtx_op(csi, 1)->mode, SImode);
  // The mark sits on the registers, so for a pair it has to reach both halves.
  mark_user_reg(pair);
  EXPECT_TRUE(rtx_op(pair, 0)->volatil && rtx_op(pair, 1)->volatil);
  complex_pseudos_as_pairs = 0;
  EXPECT_EQ(gen_reg_rtx(DCmode)->code, REG);
}

// A recorded alignment is a promise to later code, so it may only shrink: after 32, a 64 is
// ignored and an 8 is taken. A first call with 0 means nothing is known, and a later 16 cannot
// raise it.
TEST_F(SharedRtx, PointerAlignmentOnlyLowers)
{
  rtx r = gen_reg_rtx(DImode);
  uint8_t *align = current_emission_state->regno_pointer_align;
  set_reg_pointer_align(r, 32);
  EXPECT_TRUE(r->frame_related);
  EXPECT_EQ(align[58], 32);
  set_reg_pointer_align(r, 64);
  EXPECT_EQ(align[58], 32);
  set_reg_pointer_align(r, 8);
  EXPECT_EQ(align[58], 8);
  rtx unknown = gen_reg_rtx(DImode);
  set_reg_pointer_align(unknown, 0);
  set_reg_pointer_align(unknown, 16);
  EXPECT_EQ(align[59], 0);
}

TEST_F(SharedRtx, PseudoCreationClosedIsAnInternalError)
{
  // EXPECT_EXIT makes each call in a child process, so the error exit does not end the test
  // program. A constant is refused by mark_user_reg because it is not a register.
  pseudo_creation_closed = 1;
  EXPECT_EXIT(gen_reg_rtx(SImode), ::testing::ExitedWithCode(1),
              "Internal compiler error in gen_reg_rtx");
  EXPECT_EXIT(mark_user_reg(cint(3)), ::testing::ExitedWithCode(1),
              "mark_user_reg");
}

TEST_F(SharedRtx, LabelNumbering)
{
  // A new label has a number but uid 0; the uid comes when the label is emitted.
  rtx a = new_code_label(), b = new_code_label();
  EXPECT_EQ(label_number(b), label_number(a) + 1);
  EXPECT_EQ(insn_uid(a), 0);
  EXPECT_EQ(label_use_count(a), 0);
  // The set limit is reported however often it is asked for, until a new label is made; from then
  // on next_label_number counts.
  set_last_label_number(500);
  EXPECT_EQ(label_number_limit(), 500);
  EXPECT_EQ(label_number_limit(), 500);
  new_code_label();
  EXPECT_EQ(label_number_limit(), next_label_number);
  rtx pattern = make_rtx_E(PARALLEL, VOIDmode,
      rtx_vector_from_args(2, make_rtx_u00(LABEL_REF, VOIDmode, a),
                           make_rtx_e(USE, VOIDmode,
                                      make_rtx_u00(LABEL_REF, VOIDmode, a))));
  // The pattern names the label twice, once directly and once inside a USE, so the walk must go
  // into nested expressions to count 2.
  count_label_references(pattern);
  EXPECT_EQ(label_use_count(a), 2);
}

/* Chain editing. */

class InsnChain : public RtlTest {
protected:
  // Appends an insn that sets register 60. The tests tell insns apart by uid, which in a new
  // function is 1 for the first, 2 for the second and so on.
  rtx add(int value) { return emit_insn_at_end(set(reg(SImode, 60), cint(value))); }
  /* The uids along the current chain, checking the back links. */
  std::string uids()
  {
    std::string out;
    rtx prev = nullptr;
    for (rtx i = current_first_insn(); i; prev = i, i = insn_next(i)) {
      EXPECT_EQ(insn_prev(i), prev);
      out += std::to_string(insn_uid(i)) + " ";
    }
    // After the loop prev is the final insn, or null for an empty chain, and must agree with the
    // recorded end.
    EXPECT_EQ(current_last_insn(), prev);
    return out;
  }
};

// A new insn has icode -1 and no notes. The uid limit is one above the last uid given out, so it
// is 3 after two insns.
TEST_F(InsnChain, EmissionAppendsAndNumbers)
{
  rtx a = add(1), b = add(2);
  EXPECT_EQ(insn_uid(a), 1);
  EXPECT_EQ(insn_uid(b), 2);
  EXPECT_EQ(insn_icode(a), -1);
  EXPECT_EQ(insn_reg_notes(a), nullptr);
  EXPECT_EQ(uids(), "1 2 ");
  EXPECT_EQ(insn_uid_limit(), 3);
}

// Adding behind the last insn and before the first must also move the recorded ends. Uids follow
// creation and not position, hence 3 1 2.
TEST_F(InsnChain, AddAfterAndBeforeTheEnds)
{
  rtx a = add(1);
  // new_insn_node gives the insn a uid but does not link it; add_insn_after does that.
  rtx b = new_insn_node(set(reg(SImode, 60), cint(2)));
  add_insn_after(b, a);
  EXPECT_EQ(current_last_insn(), b);
  rtx c = new_insn_node(set(reg(SImode, 60), cint(3)));
  add_insn_before(c, a);
  EXPECT_EQ(current_first_insn(), c);
  EXPECT_EQ(uids(), "3 1 2 ");
}

// While a sequence is open the outer chain is saved on sequence_stack. Linking behind its last
// insn must update the saved end, or finish_sequence would bring back a stale one.
TEST_F(InsnChain, AddAfterTheLastInsnOfAnOuterChain)
{
  rtx a = add(1);
  begin_sequence();
  add(2);
  rtx b = new_insn_node(set(reg(SImode, 60), cint(3)));
  add_insn_after(b, a);
  EXPECT_EQ(current_emission_state->sequence_stack->last, b);
  EXPECT_NE(current_last_insn(), b);
  // The sequence was not collected, so insn 2 drops out of sight and 1 3 remain.
  finish_sequence();
  EXPECT_EQ(current_last_insn(), b);
  EXPECT_EQ(uids(), "1 3 ");
}

// An insn whose pattern is a SEQUENCE contains insns of its own, whose outermost links lead to the
// group's neighbours. Adding or removing a neighbour must therefore update the first or last inner
// insn as well.
TEST_F(InsnChain, LinkingNextToASequenceInsnUpdatesItsInnerLinks)
{
  rtx before = add(1);
  begin_sequence();
  add(2); add(3); add(4);
  rtx seq = collect_sequence();
  finish_sequence();
  rtx holder = emit_insn_at_end(seq);   /* relinks the three */
  (void) holder;
  /* Put the three insns into one SEQUENCE-pattern insn. */
  truncate_chain_after(before);
  rtx group = new_insn_node(seq);
  add_insn_after(group, before);
  rtx third = rtx_vec_elt(seq, 0, 2), first = rtx_vec_elt(seq, 0, 0);
  rtx x = new_insn_node(set(reg(SImode, 60), cint(9)));
  add_insn_after(x, group);
  EXPECT_EQ(insn_next(third), x);
  rtx y = new_insn_node(set(reg(SImode, 60), cint(8)));
  add_insn_before(y, group);
  EXPECT_EQ(insn_prev(first), y);
  // These two walkers step into the group: from y to its first inner insn, and from x back to its
  // last.
  EXPECT_EQ(next_insn_into_sequence(y), first);
  EXPECT_EQ(previous_insn_into_sequence(x), third);
  // x was the last insn, so its removal must clear the next link of the third inner insn and make
  // the group the end again.
  remove_insn(x);
  EXPECT_EQ(insn_next(third), nullptr);
  EXPECT_EQ(current_last_insn(), group);
}

// The insn is first and last at once, so both ends must become null.
TEST_F(InsnChain, RemoveTheOnlyInsnEmptiesTheChain)
{
  rtx a = add(1);
  remove_insn(a);
  EXPECT_EQ(current_first_insn(), nullptr);
  EXPECT_EQ(current_last_insn(), nullptr);
}

TEST_F(InsnChain, RemoveFromTheMiddleAndTheEnds)
{
  rtx a = add(1), b = add(2), c = add(3);
  remove_insn(b);
  EXPECT_EQ(uids(), "1 3 ");
  remove_insn(a);
  EXPECT_EQ(uids(), "3 ");
  // The insn is no longer in the chain, so removing it a second time is an internal error.
  EXPECT_EXIT(remove_insn(a), ::testing::ExitedWithCode(1), "remove_insn");
  (void) c;
}

// The run 1 2 starts the chain and its new place is behind the last insn, so both ends change: 3
// becomes the first and 2 the last.
TEST_F(InsnChain, SpliceARunAfterTheLastInsn)
{
  rtx a = add(1), b = add(2);
  add(3);
  rtx x = add(4);
  splice_insns_after(a, b, x);
  EXPECT_EQ(uids(), "3 4 1 2 ");
  EXPECT_EQ(insn_uid(current_first_insn()), 3);
  EXPECT_EQ(current_last_insn(), b);
}

TEST_F(InsnChain, EmitInsnsAfterAndTruncate)
{
  rtx a = add(1);
  rtx last_outer = add(2);
  begin_sequence();
  add(3); add(4);
  // Fetched before finish_sequence, which brings back the outer chain and with it the outer first
  // insn.
  rtx first_new = current_first_insn();
  finish_sequence();
  // The list is followed to its end, and that last insn, 4, is returned, ready as the place for
  // further additions.
  EXPECT_EQ(insn_uid(emit_insns_after(first_new, a)), 4);
  EXPECT_EQ(uids(), "1 3 4 2 ");
  // With nothing to insert, the given place itself comes back.
  EXPECT_EQ(emit_insns_after(nullptr, a), a);
  truncate_chain_after(a);
  EXPECT_EQ(uids(), "1 ");
  // Null means that no insn is kept, so the whole chain is emptied.
  truncate_chain_after(nullptr);
  EXPECT_EQ(current_first_insn(), nullptr);
  (void) last_outer;
}

// On an insn the volatil bit marks it as deleted. Linking next to such an insn is an error while
// optimising and allowed at level 0. The fixture does not reset optimization_level, so the test
// puts it back itself.
TEST_F(InsnChain, DeletedNeighbourIsRefusedWhileOptimising)
{
  rtx a = add(1);
  a->volatil = 1;
  optimization_level = 1;
  rtx b = new_insn_node(set(reg(SImode, 60), cint(2)));
  EXPECT_EXIT(add_insn_after(b, a), ::testing::ExitedWithCode(1),
              "add_insn_after");
  optimization_level = 0;
  // The refused call ran in a child process, so here b is still unlinked.
  add_insn_after(b, a);
  EXPECT_EQ(current_last_insn(), b);
}

// The chain is insn, deleted note, label, USE, jump. From the first insn, the nonnote search stops
// at the label and the real one at the USE, while the active one depends on reload_finished.
TEST_F(InsnChain, Navigation)
{
  rtx a = add(1);
  rtx note = emit_note_at_end(nullptr, NOTE_INSN_DELETED);
  rtx label = emit_label_at_end(new_code_label());
  rtx use = emit_insn_at_end(make_rtx_e(USE, VOIDmode, reg(SImode, 0)));
  rtx jump = emit_jump_insn_at_end(set(pc_rtx(),
                                       make_rtx_u00(LABEL_REF, VOIDmode, label)));
  EXPECT_EQ(following_nonnote_insn(a), label);
  EXPECT_EQ(preceding_nonnote_insn(label), a);
  EXPECT_EQ(following_real_insn(a), use);
  EXPECT_EQ(preceding_real_insn(use), a);
  EXPECT_EQ(following_active_insn(a), use);
  // After reload a bare USE no longer counts as active, so the search passes it and reaches the
  // jump.
  reload_finished = 1;
  EXPECT_EQ(following_active_insn(a), jump);
  EXPECT_EQ(preceding_active_insn(jump), a);
  EXPECT_EQ(following_label(a), label);
  EXPECT_EQ(preceding_label(jump), label);
  EXPECT_EQ(following_label(label), nullptr);
  EXPECT_EQ(next_insn_into_sequence(nullptr), nullptr);
  (void) note;
}

TEST_F(InsnChain, RenumberingFrom25000Uids)
{
  add(1); add(2);
  renumber_insn_uids(nullptr);
  EXPECT_EQ(uids(), "1 2 ");
  // Raises the counter by hand, so the next insn gets uid 25000 without that many insns being
  // made.
  current_emission_state->next_uid = 25000;
  add(3);
  char *text = nullptr;
  size_t size = 0;
  FILE *stream = open_memstream(&text, &size);
  renumber_insn_uids(stream);
  // The text and size of a memory stream can be relied on only after a flush or close.
  fclose(stream);
  EXPECT_EQ(uids(), "1 2 3 ");
  EXPECT_STREQ(text, "Renumbering insn 1 to 1\nRenumbering insn 2 to 2\n"
                     "Renumbering insn 25000 to 3\n");
  free(text);
  // Renumbering also lowers the counter, here from 25001 to 4.
  EXPECT_EQ(insn_uid_limit(), 4);
}

// The next uid comes from the highest uid in the chain, 40 on the first insn, and not from the
// last insn, whose uid is 2.
TEST_F(InsnChain, InstallChainSetsTheNextUid)
{
  rtx a = add(1);
  rtx b = add(2);
  insn_uid(a) = 40;
  install_insn_chain(a, b);
  EXPECT_EQ(insn_uid_limit(), 41);
}

TEST_F(InsnChain, ListNodesAreRecycled)
{
  // Starts with empty caches, so that nodes released earlier cannot be handed out below.
  empty_list_node_caches();
  rtx list = new_expr_list_node(REG_DEAD, reg(SImode, 1), nullptr);
  list = new_expr_list_node(REG_UNUSED, reg(SImode, 2), list);
  rtx second = list_next(list);
  // Takes the variable's address so that it can be set to null; the nodes may be handed out again
  // and must not be used through old pointers.
  release_expr_list(&list);
  EXPECT_EQ(list, nullptr);
  rtx again = new_expr_list_node(REG_EQUAL, cint(4), nullptr);
  EXPECT_EQ(list_next(again), nullptr);
  EXPECT_EQ(again->mode, REG_EQUAL);
  EXPECT_EQ(list_value(again), cint(4));
  rtx again2 = new_expr_list_node(REG_DEAD, cint(5), nullptr);
  // The request before this took one node of the released list, and this one gets the old second
  // node.
  EXPECT_EQ(again2, second);
  rtx il = new_insn_list_node(again, nullptr);
  // Leaves a mode behind on purpose: a reused node must come back with VOIDmode and not with its
  // last user's kind.
  il->mode = REG_DEP_ANTI;
  release_insn_list_node(il);
  rtx il2 = new_insn_list_node(again2, nullptr);
  EXPECT_EQ(il2, il);
  EXPECT_EQ(il2->mode, VOIDmode);
  release_insn_list_node(il2);
  empty_list_node_caches();
  // Emptying the caches forgets the released nodes, so il is not handed out once more.
  EXPECT_NE(new_insn_list_node(again, nullptr), il);
}

// Setting REG_EQUAL again must overwrite the value in the same note, so that one note remains and
// reads 8.
TEST_F(InsnChain, UniqueRegNote)
{
  rtx a = add(1);
  rtx note = set_unique_reg_note(a, REG_EQUAL, cint(7));
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->mode, REG_EQUAL);
  EXPECT_EQ(set_unique_reg_note(a, REG_EQUAL, cint(8)), note);
  EXPECT_EQ(list_value(note), cint(8));
  EXPECT_EQ(list_next(note), nullptr);
  rtx multi = emit_insn_at_end(make_rtx_E(PARALLEL, VOIDmode,
      rtx_vector_from_args(2, set(reg(SImode, 1), cint(1)),
                           set(reg(SImode, 2), cint(2)))));
  // With two SETs there is no single result for REG_EQUAL to describe, so no note is made.
  // REG_DEAD speaks of a register and is still accepted.
  EXPECT_EQ(set_unique_reg_note(multi, REG_EQUAL, cint(1)), nullptr);
  EXPECT_NE(set_unique_reg_note(multi, REG_DEAD, reg(SImode, 1)), nullptr);
}

// A COMPARE gets its operands swapped. A bare source a means a compared with 0, so reversed it
// becomes an explicit COMPARE of 0 with a.
TEST_F(InsnChain, ReverseCcComparison)
{
  rtx a = reg(SImode, 1), b = reg(SImode, 2);
  rtx cmp = emit_insn_at_end(set(cc0_rtx(), make_rtx_ee(COMPARE, VOIDmode, a, b)));
  reverse_cc_comparison(cmp);
  EXPECT_EQ(rtx_op(set_src(insn_pattern(cmp)), 0), b);
  rtx test = emit_insn_at_end(set(cc0_rtx(), a));
  reverse_cc_comparison(test);
  rtx src = set_src(insn_pattern(test));
  ASSERT_EQ(src->code, COMPARE);
  EXPECT_EQ(rtx_op(src, 0), const0_rtx());
  EXPECT_EQ(rtx_op(src, 1), a);
}

// By uid the chain is insn 1, deleted note 2, block 3 to 5 around label 4, and block 6 to 8 around
// insn 7. Note 2 goes, and so do 3 and 5, as a label alone does not fill a block.
TEST_F(InsnChain, UnnecessaryNotes)
{
  tree block = (tree) calloc(1, sizeof(tree_node));
  tree block2 = (tree) calloc(1, sizeof(tree_node));
  add(1);
  rtx deleted = emit_note_at_end(nullptr, NOTE_INSN_DELETED);
  rtx beg = emit_note_at_end(nullptr, NOTE_INSN_BLOCK_BEG);
  note_block(beg) = block;
  emit_label_at_end(new_code_label());
  rtx end = emit_note_at_end(nullptr, NOTE_INSN_BLOCK_END);
  note_block(end) = block;
  rtx beg2 = emit_note_at_end(nullptr, NOTE_INSN_BLOCK_BEG);
  note_block(beg2) = block2;
  add(2);
  rtx end2 = emit_note_at_end(nullptr, NOTE_INSN_BLOCK_END);
  note_block(end2) = block2;
  remove_unnecessary_notes();
  EXPECT_EQ(uids(), "1 4 6 7 8 ");   /* the label, BEG2, insn 2, END2 */
  (void) deleted;
  // This block end has no open beginning before it, which must be reported as an internal error.
  rtx bad = emit_note_at_end(nullptr, NOTE_INSN_BLOCK_END);
  note_block(bad) = block;
  EXPECT_EXIT(remove_unnecessary_notes(), ::testing::ExitedWithCode(1),
              "remove_unnecessary_notes");
  free(block);
  free(block2);
}

/* Emission and sequences. */

class Emission : public InsnChain {};

// A line note that repeats the last file and line is dropped and null comes back, so callers must
// expect null. force_next_line_note lifts this for the next note, and the same line in another
// file counts as new.
TEST_F(Emission, LineNotesSkipRepeats)
{
  EXPECT_NE(emit_note_at_end("a.c", 12), nullptr);
  EXPECT_EQ(emit_note_at_end("a.c", 12), nullptr);
  force_next_line_note();
  EXPECT_NE(emit_note_at_end("a.c", 12), nullptr);
  static char other_file[] = "b.c";
  rtx other = emit_note_at_end(other_file, 12);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(note_line(other), 12);
  EXPECT_STREQ(note_source_file(other), "b.c");
  EXPECT_EQ(preceding_line_note(other), other);
}

// A suppressed line note still uses up a uid, so insn numbers do not depend on whether line notes
// are on. Notes that carry a kind, such as NOTE_INSN_FUNCTION_BEG, are made all the same.
TEST_F(Emission, SuppressedLineNotesConsumeAUid)
{
  line_notes_suppressed = 1;
  int before = insn_uid_limit();
  EXPECT_EQ(emit_note_at_end("a.c", 5), nullptr);
  EXPECT_EQ(insn_uid_limit(), before + 1);
  rtx kind_note = emit_note_at_end(nullptr, NOTE_INSN_FUNCTION_BEG);
  ASSERT_NE(kind_note, nullptr);
  EXPECT_EQ(note_kind(kind_note), NOTE_INSN_FUNCTION_BEG);
  EXPECT_EQ(preceding_line_note(kind_note), nullptr);
  // Turns line notes on and returns the former setting, which has to go back to
  // restore_line_numbers.
  int old = force_line_numbers();
  EXPECT_EQ(old, 1);
  EXPECT_EQ(line_notes_suppressed, 0);
  EXPECT_NE(emit_note_at_end("a.c", 5), nullptr);
  restore_line_numbers(old);
  EXPECT_EQ(line_notes_suppressed, 1);
}

TEST_F(Emission, EmitChoosesTheInsnKind)
{
  rtx label = new_code_label();
  // An unconditional jump is followed by a barrier, and the barrier is what emit returns; the jump
  // is the insn before it.
  rtx barrier = emit(set(pc_rtx(), make_rtx_u00(LABEL_REF, VOIDmode, label)));
  EXPECT_EQ(barrier->code, BARRIER);
  EXPECT_EQ(insn_prev(barrier)->code, JUMP_INSN);
  rtx cond = make_rtx_eee(IF_THEN_ELSE, VOIDmode,
                          make_rtx_ee(EQ, VOIDmode, cc0_rtx(), const0_rtx()),
                          make_rtx_u00(LABEL_REF, VOIDmode, label), pc_rtx());
  // A conditional jump can fall through, so no barrier follows and the jump itself is returned.
  EXPECT_EQ(emit(set(pc_rtx(), cond))->code, JUMP_INSN);
  rtx call = make_rtx_ee(CALL, VOIDmode,
                         make_mem_rtx(QImode, make_rtx_s(SYMBOL_REF, DImode, "f")),
                         const0_rtx());
  rtx par = make_rtx_E(PARALLEL, VOIDmode,
      rtx_vector_from_args(2, set(reg(DImode, 0), call),
                           make_rtx_e(CLOBBER, VOIDmode, reg(DImode, 1))));
  // The call sits in the source of the first SET of a PARALLEL and must be recognised there too.
  EXPECT_EQ(emit(par)->code, CALL_INSN);
  EXPECT_EQ(emit(make_rtx_bare(RETURN, VOIDmode))->code, BARRIER);
  EXPECT_EQ(emit(set(reg(SImode, 1), cint(1)))->code, INSN);
  EXPECT_EQ(emit(label), label);
  EXPECT_EQ(insn_uid(label), insn_uid_limit() - 1);
}

// Emitting a label that is already in the chain must change nothing, since linking it twice would
// break the links.
TEST_F(Emission, LabelsAreLinkedOnce)
{
  rtx label = emit_label_at_end(new_code_label());
  int uid = insn_uid(label);
  add(1);
  EXPECT_EQ(emit_label_at_end(label), label);
  EXPECT_EQ(insn_uid(label), uid);
  EXPECT_EQ(current_last_insn()->code, INSN);
}

// One plain insn is collected as its bare pattern, but a pattern cannot carry notes, so with a
// REG_EQUAL note it becomes a SEQUENCE of length 1. An empty chain gives a SEQUENCE of length 0.
TEST_F(Emission, CollectSequence)
{
  begin_sequence();
  rtx only = add(1);
  EXPECT_EQ(collect_sequence(), insn_pattern(only));
  set_unique_reg_note(only, REG_EQUAL, cint(1));
  rtx seq = collect_sequence();
  EXPECT_EQ(seq->code, SEQUENCE);
  EXPECT_EQ(rtx_vec_length(seq, 0), 1);
  finish_sequence();
  begin_sequence();
  add(2); add(3);
  rtx two = collect_sequence();
  finish_sequence();
  EXPECT_EQ(rtx_vec_length(two, 0), 2);
  begin_sequence();
  rtx empty = collect_sequence();
  finish_sequence();
  EXPECT_EQ(empty->code, SEQUENCE);
  EXPECT_EQ(rtx_vec_length(empty, 0), 0);
  EXPECT_EQ(current_first_insn(), nullptr);
  // Emitting the SEQUENCE links its own insns again without copies, so they keep uids 2 and 3 and
  // the last element is returned.
  rtx last = emit_insn_at_end(two);
  EXPECT_EQ(last, rtx_vec_elt(two, 0, 1));
  EXPECT_EQ(uids(), "2 3 ");
  EXPECT_EQ(emit_insn_at_end(empty), last);
}

// A short way to emit one pattern and collect it. It links nothing but uses up one uid like the
// long way, so later insns get the same numbers either way.
TEST_F(Emission, ALonePatternTakesTheUidItsInsnWould)
{
  rtx pattern = set(reg(SImode, 60), cint(7));
  begin_sequence();
  int before = insn_uid_limit();
  EXPECT_EQ(collect_lone_pattern(pattern), pattern);
  EXPECT_EQ(insn_uid_limit(), before + 1);
  EXPECT_EQ(current_first_insn(), nullptr);
  finish_sequence();
  begin_sequence();
  emit_insn_at_end(pattern);
  EXPECT_EQ(collect_sequence(), pattern);
  finish_sequence();
  EXPECT_EQ(insn_uid_limit(), before + 2);
}

TEST_F(Emission, SequencesNestAndRestore)
{
  // Made-up addresses, compared for identity here; they must not be dereferenced.
  tree t1 = (tree) 0x1000, t2 = (tree) 0x2000;
  rtx outer = add(1);
  EXPECT_FALSE(inside_sequence());
  begin_sequence_for_tree(t1);
  EXPECT_TRUE(inside_sequence());
  EXPECT_EQ(current_first_insn(), nullptr);
  add(2);
  begin_sequence_for_tree(t2);
  EXPECT_EQ(current_emission_state->sequence_tree, t2);
  add(3);
  // Sets both open sequences aside and works on the function's own chain, so insn 4 lands behind
  // insn 1. Leaving brings back the innermost chain with insn 3.
  enter_outermost_chain();
  EXPECT_EQ(current_first_insn(), outer);
  rtx appended = add(4);
  leave_outermost_chain();
  EXPECT_EQ(insn_uid(current_first_insn()), 3);
  finish_sequence();
  EXPECT_EQ(current_emission_state->sequence_tree, t1);
  EXPECT_EQ(insn_uid(current_first_insn()), 2);
  finish_sequence();
  EXPECT_EQ(current_emission_state->sequence_tree, nullptr);
  EXPECT_EQ(current_last_insn(), appended);
  EXPECT_EQ(uids(), "1 4 ");
  EXPECT_FALSE(inside_sequence());
}

TEST_F(Emission, SequenceFromInsnsAndFullSequence)
{
  rtx a = add(1), b = add(2);
  // Empties the current chain, while a and b stay linked to each other and so can start a
  // sequence.
  truncate_chain_after(nullptr);
  begin_sequence_from_insns(a);
  EXPECT_EQ(current_last_insn(), b);
  rtx c = add(3);
  rtx first, last;
  // Hands back both ends as it closes the sequence; afterwards the outer chain, empty here, is
  // current again.
  finish_full_sequence(&first, &last);
  EXPECT_EQ(first, a);
  EXPECT_EQ(last, c);
  EXPECT_EQ(current_first_insn(), nullptr);
  push_to_full_sequence(a, c);
  EXPECT_EQ(nearest_last_insn(), c);
  finish_sequence();
  // The second argument must be the true end of the run: c still follows b, so the pair is
  // refused.
  EXPECT_EXIT(push_to_full_sequence(a, b), ::testing::ExitedWithCode(1),
              "push_to_full_sequence");
}

// Both inner chains are empty, so the search goes out two levels to find a.
TEST_F(Emission, NearestLastInsnLooksOutward)
{
  rtx a = add(1);
  begin_sequence();
  begin_sequence();
  EXPECT_EQ(nearest_last_insn(), a);
  finish_sequence();
  finish_sequence();
}

// The final order is loop note, a, jump, barrier, call, b, label. Uids other than 1 and 2 are read
// from the insns, so the check does not depend on how they are given out.
TEST_F(Emission, PlacingBeforeAndAfter)
{
  rtx a = add(1), b = add(2);
  rtx j = emit_jump_insn_following(make_rtx_bare(RETURN, VOIDmode), a);
  EXPECT_EQ(j->code, JUMP_INSN);
  EXPECT_EQ(jump_label(j), nullptr);
  rtx bar = emit_barrier_following(j);
  rtx n = emit_note_preceding(NOTE_INSN_LOOP_BEG, a);
  rtx c = emit_call_insn_preceding(set(reg(DImode, 0), make_rtx_ee(CALL, VOIDmode,
                                   cint(0), cint(0))), b);
  EXPECT_EQ(call_usage(c), nullptr);
  rtx l = emit_label_following(new_code_label(), b);
  EXPECT_EQ(current_last_insn(), l);
  EXPECT_EQ(current_first_insn(), n);
  std::string expected = std::to_string(insn_uid(n)) + " 1 " +
                         std::to_string(insn_uid(j)) + " " +
                         std::to_string(insn_uid(bar)) + " " +
                         std::to_string(insn_uid(c)) + " 2 " +
                         std::to_string(insn_uid(l)) + " ";
  EXPECT_EQ(uids(), expected);
}

TEST_F(Emission, ChainHelpers)
{
  rtx a = add(1);
  begin_sequence();
  add(2); add(3);
  rtx list = current_first_insn();
  finish_sequence();
  // The run keeps its order in front of a, and its last insn, 3, is returned.
  rtx last = emit_insn_chain_preceding(list, a);
  EXPECT_EQ(insn_uid(last), 3);
  EXPECT_EQ(uids(), "2 3 1 ");
  EXPECT_EQ(emit_insn_chain_at_end(nullptr), nullptr);
}

TEST_F(Emission, FollowingWithLineNotesCopiesBothNotes)
{
  emit_note_at_end("a.c", 1);
  rtx from = add(1);
  emit_note_at_end("a.c", 9);
  rtx after = add(2);
  rtx last = emit_insn_following_with_line_notes(set(reg(SImode, 3), cint(3)),
                                                 after, from);
  rtx copy_of_from = insn_next(after);
  ASSERT_EQ(copy_of_from->code, NOTE);
  EXPECT_EQ(note_line(copy_of_from), 1);
  ASSERT_NE(insn_next(last), nullptr);
  EXPECT_EQ(note_line(insn_next(last)), 9);
}

}

namespace {

// Adds nothing to InsnChain; it groups the tests of splitting.
class Splitting : public InsnChain {};

/* Without a splitter for the pattern the insn stays as it is. */
TEST_F(Splitting, NoReplacementReturnsTheTrial)
{
  rtx a = add(1);
  rtx trial = add(2);
  add(3);
  // When nothing is split the last argument makes no difference: both calls return the trial insn
  // and leave the chain alone.
  EXPECT_EQ(try_split(insn_pattern(trial), trial, 0), trial);
  EXPECT_EQ(try_split(insn_pattern(trial), trial, 1), trial);
  EXPECT_EQ(uids(), "1 2 3 ");
  // A failed attempt must leave this at -1, or a later split could pick up a stale probability.
  EXPECT_EQ(pending_split_probability, -1);
  (void) a;
}

}
