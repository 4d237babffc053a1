/* Tests of the jump utilities: label use counts rebuilt from scratch,
   deletion with dependents, refused redirection and inversion, branch
   probabilities and effective register numbers. */
#include "tests/passes/cfg-test-env.h"

namespace {

// Runs the jump utilities on short insn chains built by hand, then checks the links between insns,
// the use counts, the jump labels and the notes that remain. Chain order is part of each test,
// since deletion, label lookup and jump following all walk it. Deletion relies on label use counts
// and jump_label, so tests either call recompute_jump_labels first or set these fields themselves.
// Edits to a jump go through a queue of pending changes, which a test must undo if it leaves them
// queued. Tests that change global state, such as the register tables or reload_finished, put it
// back before they go on.
class Jump : public CfgTest {};

TEST_F(Jump, RecomputedUseCounts)
{
  rtx l1 = new_code_label(), kept = new_code_label(), l3 = new_code_label();
  rtx j1 = emit_jump_insn_at_end(set(pc_rtx(), label_ref(l1)));
  emit_barrier_at_end();
  rtx j2 = emit_jump_insn_at_end(set(pc_rtx(), label_ref(l1)));
  emit_label_at_end(l1);
  // With this flag set the label gets a count of 1 from the rebuild although nothing refers to it.
  kept->in_struct = 1;
  emit_label_at_end(kept);
  emit_label_at_end(l3);
  /* A deleted jump table adds no uses; neither does a nonlocal reference
     nor one to a deleted label. */
  rtx table = emit_jump_insn_at_end(
      make_rtx_E(ADDR_VEC, DImode, rtx_vector_from_args(1, label_ref(l3))));
  table->volatil = 1;
  rtx nonlocal = label_ref(l3);
  nonlocal->volatil = 1;
  rtx x = emit_insn_at_end(set(reg(DImode, 70), nonlocal));
  rtx dead = emit_note_at_end(nullptr, NOTE_INSN_DELETED_LABEL);
  emit_insn_at_end(set(reg(DImode, 71), label_ref(dead)));
  /* A computed jump described by a REG_LABEL note. */
  rtx computed = emit_jump_insn_at_end(set(pc_rtx(), reg(DImode, 72)));
  // The pattern jumps through a register and names no label, so this note is the sole source of
  // both the jump's label and the one use of l3 expected below.
  insn_reg_notes(computed) = new_expr_list_node(REG_LABEL, l3, nullptr);
  forced_labels = new_expr_list_node((reg_note_kind) 0, l1, nullptr);
  // A stale count, which the rebuild must discard and not add to.
  label_use_count(l1) = 9;

  recompute_jump_labels(current_first_insn());
  // Two jumps and the entry in forced_labels make 3.
  EXPECT_EQ(label_use_count(l1), 3);
  EXPECT_EQ(label_use_count(kept), 1);
  EXPECT_EQ(label_use_count(l3), 1);
  EXPECT_EQ(jump_label(j1), l1);
  EXPECT_EQ(jump_label(j2), l1);
  EXPECT_EQ(jump_label(computed), l3);
  // The nonlocal reference gives its insn no label note either.
  EXPECT_EQ(insn_reg_notes(x), nullptr);
}

/* A label used before the walk meets it is reset before that use counts;
   a label used that is not in the chain keeps its count and gains the
   use, and the chain's labels still count from a reset. */
TEST_F(Jump, RecountWithALabelOutsideTheChain)
{
  // The names tell where each label lies relative to the jump that uses it: ahead is used before
  // the walk meets it, behind after, and outside is never emitted.
  rtx ahead = new_code_label(), outside = new_code_label(), behind = new_code_label();
  emit_label_at_end(behind);
  emit_jump_insn_at_end(set(pc_rtx(), label_ref(ahead)));
  emit_barrier_at_end();
  rtx out = emit_jump_insn_at_end(set(pc_rtx(), label_ref(outside)));
  emit_barrier_at_end();
  emit_label_at_end(ahead);
  emit_jump_insn_at_end(set(pc_rtx(), label_ref(behind)));
  emit_barrier_at_end();
  label_use_count(ahead) = 7;
  label_use_count(behind) = 5;
  label_use_count(outside) = 4;
  recompute_jump_labels(current_first_insn());
  EXPECT_EQ(label_use_count(ahead), 1);
  EXPECT_EQ(label_use_count(behind), 1);
  // The old 4 plus one use: a label that is not in the chain is not reset.
  EXPECT_EQ(label_use_count(outside), 5);
  /* Without the outside label the walk's own resets stand. */
  label_use_count(ahead) = 3;
  label_use_count(behind) = 2;
  // With its jump unlinked, outside gains no further use and stays at 5 in the second rebuild.
  remove_insn(out);
  recompute_jump_labels(current_first_insn());
  EXPECT_EQ(label_use_count(ahead), 1);
  EXPECT_EQ(label_use_count(behind), 1);
  EXPECT_EQ(label_use_count(outside), 5);
}

TEST_F(Jump, NonJumpInsnsGetOneLabelNote)
{
  rtx l = label();
  rtx x = emit_insn_at_end(set(reg(DImode, 70), label_ref(l)));
  mark_jump_label(insn_pattern(x), x, 0);
  // Marking twice counts two uses, but the second call must find the existing note and not add
  // another.
  mark_jump_label(insn_pattern(x), x, 0);
  EXPECT_EQ(label_use_count(l), 2);
  rtx note = lookup_insn_note(x, REG_LABEL, l);
  ASSERT_TRUE(note);
  EXPECT_EQ(list_next(note), nullptr);
  /* The rebuild keeps the note the pattern still justifies. */
  recompute_jump_labels(current_first_insn());
  EXPECT_EQ(label_use_count(l), 1);
  EXPECT_TRUE(lookup_insn_note(x, REG_LABEL, l));
}

/* The walk reaches labels deep in operands and vectors, from the last
   operand slot to the first: an insn naming two labels gets its notes in
   that order (each note goes in front), and a vector's are counted. */
TEST_F(Jump, LabelsDeepInAPatternInTheWalksOrder)
{
  rtx a = label(), b = label(), c = label();
  // Here b is reached before a. Its note is added first and a's goes in front of it, so the list
  // reads a, then b.
  rtx sum = make_rtx_ee(PLUS, DImode, label_ref(a),
                        make_rtx_ee(PLUS, DImode, reg(DImode, 70), label_ref(b)));
  rtx x = emit_insn_at_end(set(reg(DImode, 71), sum));
  rtx both = make_rtx_E(PARALLEL, VOIDmode,
                        rtx_vector_from_args(2, set(reg(DImode, 72), label_ref(c)),
                                             make_rtx_e(USE, VOIDmode, label_ref(a))));
  rtx y = emit_insn_at_end(both);
  /* A store: its source is walked before its destination. */
  rtx z = emit_insn_at_end(set(make_rtx_e(MEM, DImode, label_ref(b)), label_ref(c)));
  recompute_jump_labels(current_first_insn());
  EXPECT_EQ(label_use_count(a), 2);
  EXPECT_EQ(label_use_count(b), 2);
  EXPECT_EQ(label_use_count(c), 2);
  rtx stored = insn_reg_notes(z);
  ASSERT_TRUE(stored && list_next(stored));
  EXPECT_EQ(list_value(stored), b);
  EXPECT_EQ(list_value(list_next(stored)), c);
  rtx first = insn_reg_notes(x);
  ASSERT_TRUE(first && list_next(first));
  EXPECT_EQ(list_value(first), a);
  EXPECT_EQ(list_value(list_next(first)), b);
  rtx note = insn_reg_notes(y);
  ASSERT_TRUE(note && list_next(note));
  // Vector elements are walked from first to last, unlike operand slots: c in element 0 gets its
  // note first, and a from element 1 ends up in front.
  EXPECT_EQ(list_value(note), a);
  EXPECT_EQ(list_value(list_next(note)), c);
}

TEST_F(Jump, DeletingAJumpDeletesItsLabelAndTheDeadCodeBehindIt)
{
  // The chain is a, j, barrier, other, barrier, l, dead1, line, end_note, dead2, target, live.
  // Only j uses l, so once j goes the code from l up to target cannot be reached.
  rtx a = insn(70);
  rtx j = jump_to(new_code_label());
  rtx l = jump_label(j);
  emit_barrier_at_end();
  rtx other = jump_to(new_code_label());
  rtx target = jump_label(other);
  emit_barrier_at_end();
  emit_label_at_end(l);
  rtx dead1 = insn(71);
  rtx line = emit_note_at_end("f.c", 4);
  rtx end_note = emit_note_at_end(nullptr, NOTE_INSN_FUNCTION_END);
  rtx dead2 = insn(72);
  emit_label_at_end(target);
  rtx live = insn(73);
  recompute_jump_labels(current_first_insn());
  ASSERT_EQ(label_use_count(l), 1);

  // The result is the insn after everything removed. The barrier behind j goes with it, so that is
  // the other jump.
  rtx next = delete_insn_and_dependents(j);
  EXPECT_TRUE(insn_deleted_p(j));
  EXPECT_TRUE(insn_deleted_p(l));
  EXPECT_TRUE(insn_deleted_p(dead1));
  EXPECT_TRUE(insn_deleted_p(dead2));
  EXPECT_TRUE(insn_deleted_p(end_note));
  // Line notes survive in dead code, while the function-end note in the same stretch is deleted.
  EXPECT_FALSE(insn_deleted_p(line));
  EXPECT_FALSE(insn_deleted_p(live));
  EXPECT_FALSE(insn_deleted_p(target));
  EXPECT_EQ(next, other);
  EXPECT_EQ(insn_next(a), other);
  // The barrier behind the other jump stays, since that jump is still there; the line note now
  // comes right after it.
  EXPECT_EQ(insn_next(insn_next(other)), line);
  EXPECT_EQ(insn_next(line), target);
}

TEST_F(Jump, AKeptLabelBecomesADeletedLabelNote)
{
  rtx j = jump_to(new_code_label());
  rtx l = jump_label(j);
  emit_barrier_at_end();
  // The name is what keeps the label: it loses its last use, yet turns into a note in place
  // instead of leaving the chain, and the note's source file field then holds the name.
  label_name(l) = "user_label";
  emit_label_at_end(l);
  insn();
  recompute_jump_labels(current_first_insn());
  delete_insn_and_dependents(j);
  EXPECT_EQ(l->code, NOTE);
  EXPECT_EQ(note_kind(l), NOTE_INSN_DELETED_LABEL);
  EXPECT_STREQ(note_source_file(l), "user_label");
  EXPECT_FALSE(insn_deleted_p(l));
}

TEST_F(Jump, DeletingATableJumpDeletesTheTableAndItsUnusedLabels)
{
  rtx case1 = new_code_label(), case2 = new_code_label(), table_label = new_code_label();
  rtx j = emit_jump_insn_at_end(set(pc_rtx(), reg(DImode, 70)));
  jump_label(j) = table_label;
  emit_barrier_at_end();
  emit_label_at_end(table_label);
  rtx table = emit_jump_insn_at_end(make_rtx_E(
      ADDR_VEC, DImode, rtx_vector_from_args(2, label_ref(case1), label_ref(case2))));
  emit_barrier_at_end();
  emit_label_at_end(case1);
  insn(71);
  emit_label_at_end(case2);
  rtx live = insn(72);
  // Counts are set by hand to decide which labels outlive the table. case1 falls from 1 to 0 and
  // is deleted; case2 falls from 2 to 1 and stays, together with the code after it. table_label
  // has a second use, so it stays even though its table goes.
  label_use_count(table_label) = 2;
  label_use_count(case1) = 1;
  label_use_count(case2) = 2;
  delete_insn_and_dependents(j);
  EXPECT_TRUE(insn_deleted_p(table));
  EXPECT_TRUE(insn_deleted_p(case1));
  EXPECT_FALSE(insn_deleted_p(case2));
  EXPECT_FALSE(insn_deleted_p(table_label));
  EXPECT_FALSE(insn_deleted_p(live));
  EXPECT_EQ(label_use_count(case2), 1);
}

/* A long chain of gotos that each become dead when the one before goes:
   the deletion must not recurse once per link. */
TEST_F(Jump, LongChainsOfDeadGotos)
{
  const int links = 100000;
  rtx first = insn(70);
  rtx to_end = jump_to(new_code_label());
  rtx end_label = jump_label(to_end);
  emit_barrier_at_end();
  rtx chain_head = label();
  rtx labels_next = chain_head;
  // Each link is a jump to the next label, a barrier and that label. With 3 links the chain would
  // be: head, goto L1, L1, goto L2, L2, goto end. Every label between has one use, the jump just
  // before it, so removing one link makes the next one dead.
  for (int i = 0; i < links; i++) {
    rtx next_label = i + 1 < links ? new_code_label() : end_label;
    rtx j = emit_jump_insn_at_end(set(pc_rtx(), label_ref(next_label)));
    jump_label(j) = next_label;
    emit_barrier_at_end();
    if (i + 1 < links)
      labels_next = emit_label_at_end(next_label);
  }
  emit_label_at_end(end_label);
  rtx last = insn(71);
  recompute_jump_labels(current_first_insn());
  // Nothing jumps to the head of the chain, so deleting it starts the collapse; labels_next, the
  // last label before the end, still has its one use.
  ASSERT_EQ(label_use_count(chain_head), 0);
  ASSERT_EQ(label_use_count(labels_next), 1);
  delete_insn_and_dependents(chain_head);
  EXPECT_EQ(insn_next(first), to_end);
  EXPECT_EQ(insn_next(insn_next(to_end)), end_label);
  EXPECT_EQ(insn_next(end_label), last);
  // The first jump and the last link both used end_label; the count drops from 2 to 1, which keeps
  // the label and the insn after it.
  EXPECT_EQ(label_use_count(end_label), 1);
}

TEST_F(Jump, RedirectionAndInversionRefusedAsAWhole)
{
  rtx l = label();
  rtx other = new_code_label();
  /* A condition on a general register, not on the flags: no pattern of
     the machine description matches such a jump, so every edit of it is
     refused and undone. */
  rtx cond = make_rtx_ee(GT, VOIDmode, reg(DImode, 0), make_shared_const_int(5));
  rtx j = emit_jump_insn_at_end(
      set(pc_rtx(), make_rtx_eee(IF_THEN_ELSE, VOIDmode, cond, label_ref(l), pc_rtx())));
  emit_label_at_end(other);
  recompute_jump_labels(current_first_insn());
  // A copy is needed for the comparison because the edits show up in the insn's own pattern.
  rtx pattern = copy_rtx(insn_pattern(j));
  // Redirecting a jump to the label it already has succeeds with nothing to change, so it is not
  // refused like the calls that follow.
  EXPECT_EQ(retarget_jump(j, l, 1), 1);
  EXPECT_EQ(retarget_jump(j, other, 1), 0);
  EXPECT_EQ(invert_jump(j, other, 1), 0);
  EXPECT_EQ(invert_jump_condition(j), 0);
  EXPECT_TRUE(rtx_equal_p(insn_pattern(j), pattern));
  EXPECT_EQ(jump_label(j), l);
  // A refused edit must leave the bookkeeping alone as well: the label, both use counts and the
  // change queue are as before.
  EXPECT_EQ(label_use_count(l), 1);
  EXPECT_EQ(label_use_count(other), 0);
  EXPECT_EQ(pending_change_count(), 0);

  /* Queued, the changes are visible until undone. */
  EXPECT_EQ(queue_jump_inversion(j, other), 1);
  rtx src = set_src(insn_pattern(j));
  // GT has an opposite for integers, so the condition becomes LE and the label stays in the first
  // arm, now naming the new target.
  EXPECT_EQ(rtx_op(src, 0)->code, LE);
  EXPECT_EQ(label_ref_label(rtx_op(src, 1)), other);
  undo_changes_back_to(0);
  EXPECT_TRUE(rtx_equal_p(insn_pattern(j), pattern));
}

TEST_F(Jump, InversionWithoutAnOppositeCodeSwapsTheArms)
{
  rtx l = label();
  // In floating point the opposite of GT is not LE, since both are false when an operand is a NaN.
  // The condition must therefore stay, and the label moves from the first arm to the second.
  rtx cond = make_rtx_ee(GT, VOIDmode, reg(DFmode, 60), reg(DFmode, 61));
  rtx j = emit_jump_insn_at_end(
      set(pc_rtx(), make_rtx_eee(IF_THEN_ELSE, VOIDmode, cond, label_ref(l), pc_rtx())));
  invert_exp_1(j);
  rtx src = set_src(insn_pattern(j));
  EXPECT_EQ(rtx_op(src, 0)->code, GT);
  EXPECT_EQ(rtx_op(src, 1), pc_rtx());
  EXPECT_EQ(rtx_op(src, 2)->code, LABEL_REF);
  // The inversion is still queued at this point; undoing it leaves no pending change behind.
  undo_changes_back_to(0);
}

TEST_F(Jump, FlippedProbabilities)
{
  rtx j = jump_to(label());
  // The second operand is the probability; the first must come through unchanged.
  rtx pred = make_rtx_ee(CONCAT, VOIDmode, cint(3), cint(2500));
  insn_reg_notes(j) = new_expr_list_node(
      REG_BR_PROB, cint(9000),
      new_expr_list_node(REG_BR_PRED, pred, new_expr_list_node(REG_DEAD, reg(DImode, 70), nullptr)));
  flip_branch_probabilities(j);
  // Probabilities are out of 10000, so 9000 becomes 1000 and the prediction's 2500 becomes 7500.
  // Flipping twice restores both.
  EXPECT_EQ(const_int_value(list_value(lookup_insn_note(j, REG_BR_PROB, nullptr))), 1000);
  rtx p = list_value(lookup_insn_note(j, REG_BR_PRED, nullptr));
  EXPECT_EQ(const_int_value(rtx_op(p, 1)), 7500);
  EXPECT_EQ(const_int_value(rtx_op(p, 0)), 3);
  flip_branch_probabilities(j);
  EXPECT_EQ(const_int_value(list_value(lookup_insn_note(j, REG_BR_PROB, nullptr))), 9000);
  EXPECT_EQ(const_int_value(rtx_op(list_value(lookup_insn_note(j, REG_BR_PRED, nullptr)), 1)),
            2500);
}

TEST_F(Jump, EffectiveRegisterNumbers)
{
  rtx pseudo = reg(DImode, 80);
  EXPECT_EQ(effective_regno(pseudo), 80);
  // Without a hard register assigned, a subreg of a pseudo has no effective number, though the
  // pseudo itself answers with its own.
  EXPECT_EQ(effective_regno(gen_rtx_SUBREG(SImode, pseudo, 0)), -1);
  EXPECT_EQ(effective_regno(make_mem_rtx(DImode, pseudo)), -1);
  EXPECT_EQ(effective_regno(reg(DImode, 2)), 2);
  EXPECT_EQ(reg_or_subregno(gen_rtx_SUBREG(SImode, pseudo, 0)), 80);
  // Anything but a register or a subreg ends the process with status 1, which is why this is
  // checked as an exit.
  EXPECT_EXIT(reg_or_subregno(cint(1)), testing::ExitedWithCode(1), "reg_or_subregno");
}

TEST_F(Jump, EnsuredLabels)
{
  rtx a = insn(70);
  rtx l = ensure_label_after(a);
  EXPECT_EQ(l->code, CODE_LABEL);
  EXPECT_EQ(insn_next(a), l);
  EXPECT_EQ(label_use_count(l), 0);
  // A label already in place is reused, so a second call adds nothing; asking for a label before b
  // finds the same one from the other side.
  EXPECT_EQ(ensure_label_after(a), l);
  rtx b = insn(71);
  EXPECT_EQ(ensure_label_before(b), l);
}

TEST_F(Jump, HoistingScopeNotes)
{
  rtx before = insn(70);
  rtx beg = emit_note_at_end(nullptr, NOTE_INSN_LOOP_BEG);
  rtx x = insn(71);
  rtx end = emit_note_at_end(nullptr, NOTE_INSN_BLOCK_END);
  rtx y = insn(72);
  rtx start_p = beg, end_p = y;
  // The range starts as beg, x, end, y. Both notes move in front of it in their old order, and
  // start_p advances from beg to x because its insn has left the range.
  EXPECT_EQ(hoist_block_notes_out_of_range(&start_p, &end_p), 0);
  EXPECT_EQ(start_p, x);
  EXPECT_EQ(end_p, y);
  EXPECT_EQ(insn_next(before), beg);
  EXPECT_EQ(insn_next(beg), end);
  EXPECT_EQ(insn_next(end), x);
  // Now the two notes are adjacent and the range holds nothing else, so no insn would be left in
  // it; the call reports this with 1.
  start_p = beg, end_p = end;
  EXPECT_EQ(hoist_block_notes_out_of_range(&start_p, &end_p), 1);
}

TEST_F(Jump, RenumberedEquality)
{
  rtx a = reg(DImode, 80), b = reg(DImode, 81);
  auto bin = [](rtx_code code, rtx x, rtx y) { return make_rtx_ee(code, DImode, x, y); };
  // Swapped operands are accepted for MULT and EQ but not for PLUS, so equality here is narrower
  // than commutativity would allow.
  EXPECT_FALSE(rtx_renumbered_equal_p(bin(PLUS, a, b), bin(PLUS, b, a)));
  EXPECT_TRUE(rtx_renumbered_equal_p(bin(MULT, a, b), bin(MULT, b, a)));
  EXPECT_TRUE(rtx_renumbered_equal_p(make_rtx_ee(EQ, VOIDmode, a, b),
                                     make_rtx_ee(EQ, VOIDmode, b, a)));
  EXPECT_FALSE(rtx_renumbered_equal_p(a, b));
  // The register tables must cover 82 before the assignments below are stored. From then on
  // pseudos compare by their hard register: 80 and 81 both live in 3 and so become equal.
  grow_register_info(100, 1, 1);
  assigned_hard_reg[80] = assigned_hard_reg[81] = 3;
  assigned_hard_reg[82] = 4;
  EXPECT_TRUE(rtx_renumbered_equal_p(a, b));
  EXPECT_TRUE(rtx_renumbered_equal_p(a, reg(DImode, 3)));
  /* Byte 8 of a TImode pseudo in hard register 4 is the register after
     it, not register 4 itself. */
  rtx wide = gen_rtx_SUBREG(DImode, reg(TImode, 82), 8);
  EXPECT_FALSE(rtx_renumbered_equal_p(wide, reg(DImode, 4)));
  EXPECT_TRUE(rtx_renumbered_equal_p(
      wide, reg(DImode, 4 + subreg_regno_offset(4, TImode, 8, DImode))));
  EXPECT_EQ(effective_regno(a), 3);
  // The assignments must not reach later tests, which expect pseudo 80 to answer with its own
  // number.
  release_register_info();
  rtx l1 = label();
  rtx x = insn(90);
  rtx l2 = new_code_label();
  // This puts l2 directly after l1, with no insn between them, so references to either label mean
  // the same place.
  emit_label_preceding(l2, x);
  EXPECT_TRUE(rtx_renumbered_equal_p(label_ref(l1), label_ref(l2)));
}

TEST_F(Jump, FeedingComputationsDieWithTheJump)
{
  rtx r80 = reg(DImode, 80), r81 = reg(DImode, 81), r82 = reg(DImode, 82);
  rtx keep = emit_insn_at_end(set(r82, cint(5)));
  rtx p1 = emit_insn_at_end(set(r80, cint(1)));
  rtx p2 = emit_insn_at_end(set(r81, make_rtx_ee(PLUS, DImode, r80, cint(2))));
  // The death notes lead the deletion backwards: r81 dies in the jump, so its setter p2 goes; r80
  // dies in p2, so p1 goes too. r82 is not read by any of these, so keep stays.
  insn_reg_notes(p2) = new_expr_list_node(REG_DEAD, r80, nullptr);
  rtx l = new_code_label();
  rtx cond = make_rtx_ee(EQ, VOIDmode, r81, const0_rtx());
  rtx j = emit_jump_insn_at_end(
      set(pc_rtx(), make_rtx_eee(IF_THEN_ELSE, VOIDmode, cond, label_ref(l), pc_rtx())));
  jump_label(j) = l;
  insn_reg_notes(j) = new_expr_list_node(REG_DEAD, r81, nullptr);
  emit_label_at_end(l);
  rtx after = insn(83);
  // With two uses the label outlives the jump, and the chain closes up as keep, l, after.
  label_use_count(l) = 2;
  delete_pc_setter(j);
  EXPECT_TRUE(insn_deleted_p(j));
  EXPECT_TRUE(insn_deleted_p(p2));
  EXPECT_TRUE(insn_deleted_p(p1));
  EXPECT_FALSE(insn_deleted_p(keep));
  EXPECT_EQ(insn_next(keep), l);
  EXPECT_EQ(insn_next(l), after);
}

TEST_F(Jump, ADyingRegisterUsedEarlierMovesItsNote)
{
  rtx r80 = reg(DImode, 80);
  emit_insn_at_end(set(r80, cint(1)));
  rtx use = emit_insn_at_end(set(reg(DImode, 82), r80));
  rtx last = emit_insn_at_end(set(reg(DImode, 83), r80));
  insn_reg_notes(last) = new_expr_list_node(REG_DEAD, r80, nullptr);
  // r80 is read by an earlier insn too, so its setter cannot go. That insn becomes the last reader
  // and takes over the death note.
  delete_with_feeding_computations(last);
  EXPECT_TRUE(insn_deleted_p(last));
  EXPECT_FALSE(insn_deleted_p(use));
  EXPECT_TRUE(lookup_insn_note(use, REG_DEAD, r80));
  EXPECT_EQ(insn_next(use), nullptr);
}

TEST_F(Jump, RepeatedLineNotes)
{
  static const char file[] = "f.c";
  // Two arrays have distinct addresses even when their text is equal, and files are compared by
  // address, so the same line under this pointer is not a repeat.
  static const char other_file[] = "f.c";   /* same text, another pointer */
  rtx first = emit_note_at_end(file, 3);
  insn(70);
  force_next_line_note();
  rtx repeat = emit_note_at_end(file, 3);
  force_next_line_note();
  rtx elsewhere = emit_note_at_end(other_file, 3);
  // This note makes the remembered line void: after_begin repeats the file and line before it but
  // is kept, and again, with no such note between, is deleted.
  emit_note_at_end(nullptr, NOTE_INSN_FUNCTION_BEG);
  force_next_line_note();
  rtx after_begin = emit_note_at_end(other_file, 3);
  force_next_line_note();
  rtx again = emit_note_at_end(other_file, 3);
  remove_repeated_line_notes(current_first_insn());
  EXPECT_FALSE(insn_deleted_p(first));
  EXPECT_TRUE(insn_deleted_p(repeat));
  EXPECT_FALSE(insn_deleted_p(elsewhere));
  EXPECT_FALSE(insn_deleted_p(after_begin));
  EXPECT_TRUE(insn_deleted_p(again));
  // Given something other than a barrier, here a line note, the call ends the process.
  EXPECT_EXIT(delete_barrier(first), testing::ExitedWithCode(1), "delete_barrier");
}

TEST_F(Jump, FollowingJumpChains)
{
  rtx l1 = label();
  rtx l2 = new_code_label(), l3 = new_code_label();
  // The chain is l1, goto l2, l2, goto l3, l3, insn, so following from l1 passes through both
  // jumps.
  jump_to(l2);
  emit_barrier_at_end();
  emit_label_at_end(l2);
  jump_to(l3);
  emit_barrier_at_end();
  emit_label_at_end(l3);
  insn(70);
  EXPECT_EQ(follow_jump_chain(l1), l3);
  EXPECT_EQ(follow_jump_chain(l3), l3);
  /* A loop entry in the way stops the chain before reload. */
  emit_note_following(NOTE_INSN_LOOP_BEG, l2);
  EXPECT_EQ(follow_jump_chain(l1), l2);
  reload_finished = 1;
  EXPECT_EQ(follow_jump_chain(l1), l3);
  // The flag is global and would change how later chains are followed if it stayed set.
  reload_finished = 0;

  /* A cycle answers the starting label. */
  rtx c1 = label();
  rtx c2 = new_code_label();
  jump_to(c2);
  emit_barrier_at_end();
  emit_label_at_end(c2);
  jump_to(c1);
  emit_barrier_at_end();
  // c1 leads to c2 and back, so the walk has no final target and must still end.
  EXPECT_EQ(follow_jump_chain(c1), c1);
}

}  // namespace
