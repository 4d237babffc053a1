/* passes/predict.cc: static branch prediction: the predictions the
   heuristics attach to conditional jumps, __builtin_expect notes, and the
   merge into one REG_BR_PROB per jump (the predictor table and the
   prediction notes themselves: expand/branch-predictors.cc). */
#include "passes/passes.h"
#include "expand/expand.h"
#include "base/base.h"

// PROBABILITY belongs to the edge, while a note on the jump holds the chance that the jump is
// taken. A fall-through edge is therefore turned round: 9000 on it is stored as 1000. An edge
// whose source does not end in a conditional jump is passed over, so callers need not test for
// that.
void attach_edge_prediction(edge e, int predictor, int probability)
{
  rtx last = e->source_block->last_insn;
  if (!last || last->code != JUMP_INSN || !conditional_jump_p(last))
    return;
  predict_insn(last, predictor, (e->flags & edge_fallthru) ? 10000 - probability : probability);
}

// TAKEN speaks of the edge, not of the jump. The turn for a fall-through edge happens in
// attach_edge_prediction, so callers must not do it themselves.
void attach_edge_prediction_by_predictor(edge e, int predictor, int taken)
{
  attach_edge_prediction(e, predictor, predictor_probability(predictor, taken));
}

/* Expected values left by __builtin_expect. */

/* The jump's taken sense under the expected value EXPECTED of REG, or -1
   when the jump does not test REG against a constant. */
static int expected_jump_sense(rtx jump, rtx reg, rtx expected)
{
  // Operand 0 of the jump's source is its condition. It is brought to the form REG against a
  // constant and then folded with EXPECTED in place of REG: with 1 expected, a jump on REG != 0
  // folds to true and gives 1, a jump on REG == 0 gives 0.
  rtx cond = rtx_op(set_src(jump_pc_set(jump)), 0);
  rtx c = standardize_condition(jump, cond, 0, nullptr, reg);
  if (!c || rtx_op(c, 0) != reg || rtx_op(c, 1)->code != CONST_INT)
    return -1;
  rtx v = simplify_relational_operation(rtx_code_of(c), VOIDmode, expected, rtx_op(c, 1));
  if (v == true_value_rtx)
    return 1;
  if (v == const0_rtx())
    return 0;
  // Two constants must fold to true or false; no other result can be turned into a sense.
  abort_here("predict");
}

// Walks the insns once, carrying the latest expected value forward to the conditional jumps that
// test its register. A jump does not end the value, so one note can serve several jumps in a row.
void expected_value_to_br_prob(void)
{
  rtx value = nullptr, reg = nullptr;
  for (rtx insn = current_first_insn(), next; insn; insn = next) {
    // Taken before the body runs, since the note may be deleted below.
    next = insn_next(insn);
    if (insn->code == NOTE && note_kind(insn) == NOTE_INSN_EXPECTED_VALUE) {
      value = note_rtx_datum(insn);
      reg = rtx_op(value, 0);
      delete_insn(insn);
    } else if (insn->code == CODE_LABEL) {
      // Control can reach a label from elsewhere, where the expectation need not hold.
      value = nullptr;
    } else if (insn->code == JUMP_INSN && value && conditional_jump_p(insn)) {
      int taken = expected_jump_sense(insn, reg, rtx_op(value, 1));
      if (taken >= 0)
        predict_insn_by_predictor(insn, predictor_builtin_expect,
                                  taken ? predicted_taken : predicted_not_taken);
    } else if (value && insn_class_p(insn) && reg_set_by_insn_p(reg, insn)) {
      // Once the register is set again, the note says nothing about its contents.
      value = nullptr;
    }
  }
}

/* The static heuristics. */

static bool block_in_loop_p(const loop *l, basic_block bb)
{
  // Blocks with a negative index, such as the exit block, have no bit in the set, and the cast
  // would make the index huge.
  return bb->index >= 0 && bitvec_bit_p(l->nodes, (uint32_t) bb->index);
}

// Marks the back edge from latch to header as likely, and the edges that leave the loop as
// unlikely.
static void predict_loop_edges(loops *record, loop *l)
{
  // The exits are scanned first because exit_edge_count is the divisor below.
  flow_loop_scan(record, l, loop_scan_exit_edges);
  for (int i = l->first->index; i <= l->last->index; i++) {
    basic_block bb = basic_block_at(i);
    // The index range from first to last may hold blocks that are not part of the loop.
    if (!bitvec_bit_p(l->nodes, (uint32_t) i))
      continue;
    bool header_edge = false;
    for (edge e = bb->successors; e; e = e->next_succ)
      if (e->dest_block == l->header && e->source_block == l->latch) {
        header_edge = true;
        attach_edge_prediction_by_predictor(e, predictor_loop_branch, predicted_taken);
      }
    // The block holding the back edge gets no exit prediction besides, since its jump already has
    // the loop branch one.
    if (header_edge)
      continue;
    // The chance of leaving is shared among the exits: a hit rate of 8000 with 4 exits would give
    // (10000 - 8000) / 4 = 500 for an edge.
    for (edge e = bb->successors; e; e = e->next_succ)
      if (e->dest_block->index < 0 || !block_in_loop_p(l, e->dest_block))
        attach_edge_prediction(e, predictor_loop_exit,
                               (10000 - branch_predictor_table[predictor_loop_exit].hit_rate)
                                   / l->exit_edge_count);
  }
}

struct dominator_sets {
  bitvec **dom;                 /* dom[i]: the blocks dominating block i */
  bitvec **postdom;             /* postdom[i]: the blocks post-dominating i */
};

// Whether A dominates B, or post-dominates it, depending on which member of dominator_sets is
// passed. Both blocks need an index of zero or more.
static bool dominates_p(bitvec **sets, basic_block a, basic_block b)
{
  return bitvec_bit_p(sets[b->index], (uint32_t) a->index);
}

/* Every edge into the region only BB's noreturn end can follow is
   unlikely. */
static void predict_noreturn_paths(const dominator_sets *d, basic_block bb)
{
  for (int i = 0; i < n_basic_blocks; i++) {
    basic_block y = basic_block_at(i);
    // From such a block control is already bound for BB, so its edges decide nothing.
    if (dominates_p(d->postdom, bb, y))
      continue;
    for (edge e = y->successors; e; e = e->next_succ)
      if (e->dest_block->index >= 0 && dominates_p(d->postdom, bb, e->dest_block))
        attach_edge_prediction_by_predictor(e, predictor_noreturn_call, predicted_not_taken);
  }
}

// A call insn flagged unchanging does not count, so a block holding just those gives false.
static bool calls_impure_function_p(basic_block bb)
{
  for (rtx insn = bb->first_insn; insn; insn = insn_next(insn)) {
    if (insn->code == CALL_INSN && !insn->unchanging)
      return true;
    // The insn chain runs on past the block, so the scan has to stop at its last insn.
    if (insn == bb->last_insn)
      break;
  }
  return false;
}

/* The error-return and call heuristics on each successor edge of BB. */
static void predict_successor_edges(const dominator_sets *d, basic_block bb)
{
  for (edge e = bb->successors; e; e = e->next_succ) {
    basic_block dest = e->dest_block;
    // An edge counts as a return when it goes to the exit block or to a block whose single
    // successor is the exit block.
    if (dest == exit_block
        || (dest->successors && !dest->successors->next_succ
            && dest->successors->dest_block == exit_block))
      attach_edge_prediction_by_predictor(e, predictor_error_return, predicted_not_taken);
    // The call heuristic wants a block that is reached through BB but can be avoided from it,
    // which the two dominance tests express. The index test comes first because the sets have no
    // entry for a negative index. An edge may get both predictions; the merge combines them.
    if (dest != exit_block && dest != bb && dest->index >= 0
        && dominates_p(d->dom, bb, dest) && !dominates_p(d->postdom, dest, bb)
        && calls_impure_function_p(dest))
      attach_edge_prediction_by_predictor(e, predictor_call, predicted_not_taken);
  }
}

static bool zero_constant_p(rtx x)
{
  // Comparing pointers is enough because zero constants are shared, one for a mode.
  return x == const0_rtx() || x == mode_constants[0][rtx_mode_of(x)];
}

static bool float_class_p(machine_mode m)
{
  mode_class_kind c = mode_class(m);
  return c == MODE_CLASS_FLOAT || c == MODE_CLASS_COMPLEX_FLOAT || c == MODE_CLASS_VECTOR_FLOAT;
}

static bool small_constant_p(rtx x)
{
  return x->code == CONST_INT && const_int_value(x) >= -1 && const_int_value(x) <= 1;
}

// Predicts from the comparison code alone. X == 5 is predicted false and X != 5 true, while X == 0
// gets nothing because equality_ok rules out zero. X < 0 is predicted false and X > 1 true, while
// X < 10 gets nothing because 10 lies outside -1 to 1.
static void predict_by_opcode(rtx jump, rtx cond)
{
  rtx op0 = rtx_op(cond, 0), op1 = rtx_op(cond, 1);
  bool equality_ok = !float_class_p(rtx_mode_of(op0)) && !zero_constant_p(op0)
                     && !zero_constant_p(op1);
  switch (rtx_code_of(cond)) {
  case EQ: case UNEQ:
    if (equality_ok)
      predict_insn_by_predictor(jump, predictor_opcode_nonequal, predicted_not_taken);
    break;
  case NE: case LTGT:
    if (equality_ok)
      predict_insn_by_predictor(jump, predictor_opcode_nonequal, predicted_taken);
    break;
  case LT: case LE:
    if (small_constant_p(op1))
      predict_insn_by_predictor(jump, predictor_opcode_positive, predicted_not_taken);
    break;
  case GT: case GE:
    if (small_constant_p(op1))
      predict_insn_by_predictor(jump, predictor_opcode_positive, predicted_taken);
    break;
  // Operands are ordered unless one of them is a NaN, which is taken to be rare.
  case ORDERED:
    predict_insn_by_predictor(jump, predictor_fp_opcode, predicted_taken);
    break;
  case UNORDERED:
    predict_insn_by_predictor(jump, predictor_fp_opcode, predicted_not_taken);
    break;
  default:
    break;
  }
}

static bool pointer_reg_p(rtx x)
{
  // On a REG the frame_related flag serves as the pointer mark.
  return x->code == REG && x->frame_related;
}

// Tries the cases from the most certain on: a constant condition, then a pointer comparison, then
// the comparison code. At most one of them adds a note.
static void predict_by_condition(rtx jump)
{
  rtx cond = extract_jump_condition(jump, nullptr);
  if (!cond)
    return;
  if (cond->code == CONST_INT) {
    predict_insn_by_predictor(jump, predictor_unconditional_jump,
                              cond != const0_rtx() ? predicted_taken : predicted_not_taken);
    return;
  }
  if (rtx_class(cond->code) == '<'
      && (pointer_reg_p(rtx_op(cond, 0)) || pointer_reg_p(rtx_op(cond, 1)))) {
    if (cond->code == EQ)
      predict_insn_by_predictor(jump, predictor_pointer, predicted_not_taken);
    else if (cond->code == NE)
      predict_insn_by_predictor(jump, predictor_pointer, predicted_taken);
    // Leaves even when nothing was predicted, so an ordering test between pointers does not fall
    // through to the opcode heuristics.
    return;
  }
  predict_by_opcode(jump, cond);
}

static bool ends_in_conditional_jump_p(basic_block bb)
{
  rtx last = bb->last_insn;
  return last && last->code == JUMP_INSN && conditional_jump_p(last);
}

// Works in two rounds: first the heuristics hang prediction notes on the jumps, then the notes of
// a jump are merged into one probability.
void apply_static_branch_heuristics(loops *record)
{
  dominator_sets d;
  d.dom = bitvec_create_vector((uint32_t) n_basic_blocks, (uint32_t) n_basic_blocks);
  d.postdom = bitvec_create_vector((uint32_t) n_basic_blocks, (uint32_t) n_basic_blocks);
  // The loop, call and noreturn steps add notes and leave the graph alone, so one computation of
  // the dominator sets serves the whole function.
  build_dominator_info(nullptr, d.dom, dominance_forward);
  build_dominator_info(nullptr, d.postdom, dominance_reverse);
  for (int i = 0; i < record->loop_count; i++)
    predict_loop_edges(record, &record->loop_array[i]);
  bool noreturn_seen = false;
  for (int i = 0; i < n_basic_blocks; i++) {
    basic_block bb = basic_block_at(i);
    // The noreturn heuristic runs for the first block without successors, by index, and not for
    // later ones.
    if (!bb->successors && !noreturn_seen) {
      noreturn_seen = true;
      predict_noreturn_paths(&d, bb);
    }
    if (!ends_in_conditional_jump_p(bb))
      continue;
    predict_successor_edges(&d, bb);
    predict_by_condition(bb->last_insn);
  }
  // Merging needs a loop of its own: predict_noreturn_paths may add a note to the jump of a block
  // with a lower index, which would come too late if that jump were already merged.
  for (int i = 0; i < n_basic_blocks; i++) {
    basic_block bb = basic_block_at(i);
    if (ends_in_conditional_jump_p(bb))
      merge_insn_predictions(bb->last_insn, bb);
  }
  free(d.dom);
  free(d.postdom);
  // Has to follow the merge, which sets the edge probabilities.
  estimate_block_frequencies(record);
}

/* Merging. */

void write_prediction_dump_line(int predictor, int probability, basic_block bb, int used)
{
  if (!dump_stream)
    return;
  fprintf(dump_stream, "  %s heuristics%s: %.1f%%", branch_predictor_table[predictor].name,
          used ? "" : " (ignored)", probability * 100.0 / 10000);
  // With a measured count the line also shows how often the jump was really taken, for comparison
  // with the prediction. A zero count would be a division by zero below.
  if (bb->count) {
    fprintf(dump_stream, "  exec ");
    fprintf(dump_stream, "%ld", (long) bb->count);
    edge e = bb->successors;
    // The first edge that is not the fall-through stands for the taken branch.
    while (e && (e->flags & edge_fallthru))
      e = e->next_succ;
    if (e) {
      fprintf(dump_stream, " hit ");
      fprintf(dump_stream, "%ld", (long) e->count);
      fprintf(dump_stream, " (%.1f%%)", e->count * 100.0 / bb->count);
    }
  }
  fprintf(dump_stream, "\n");
}

// Combines two independent probabilities on the scale of 10000. 5000 is neutral: 5000 with 7000
// gives 7000. Agreement strengthens: 7000 with 7000 gives 49000000 * 10000 / 58000000, rounded to
// 8448.
static int dempster_shafer(int c, int p)
{
  int d = c * p + (10000 - c) * (10000 - p);
  // Zero when one side is 0 and the other 10000, a flat contradiction, which is settled as even.
  if (d == 0)
    return 5000;
  return (int) (c * p * 10000.0 / d + 0.5);
}

// The list value of a prediction note holds the predictor as operand 0 and the probability as
// operand 1.
static int prediction_predictor(rtx note)
{
  return (int) const_int_value(rtx_op(list_value(note), 0));
}

static int prediction_probability(rtx note)
{
  return (int) const_int_value(rtx_op(list_value(note), 1));
}

/* Writes the line of every prediction note of INSN and removes it. */
static void drop_prediction_notes(rtx insn, basic_block bb, bool first_match, int best)
{
  // LINK points at the pointer leading to the current note, so the head of the list is removed
  // like any other. After a removal it stays put, as it then leads to the following note.
  rtx *link = &insn_reg_notes(insn);
  while (*link) {
    rtx note = *link;
    if (note_kind_of_list(note) != REG_BR_PRED) {
      link = &list_next(note);
      continue;
    }
    int predictor = prediction_predictor(note);
    write_prediction_dump_line(predictor, prediction_probability(note), bb,
                               !first_match || predictor == best);
    *link = list_next(note);
  }
}

/* Sets the two outgoing edges of BB from the jump probability. */
static void set_branch_edge_probabilities(basic_block bb, int probability)
{
  edge first = bb->successors;
  // With a single successor there is no pair of edges to share the probability.
  if (!first || !first->next_succ)
    return;
  edge branch = (first->flags & edge_fallthru) ? first->next_succ : first;
  edge fall = branch == first ? first->next_succ : first;
  branch->branch_probability = probability;
  fall->branch_probability = 10000 - probability;
}

// Computes two answers over the prediction notes: the combination of all of them, and the
// probability of the strongest predictor. The flags of that strongest predictor decide which one
// is used.
void merge_insn_predictions(rtx insn, basic_block bb)
{
  int combined = 5000, best = predictor_none, best_probability = 5000;
  bool found = false;
  if (dump_stream)
    fprintf(dump_stream, "Predictions for insn %i bb %i\n", insn_uid(insn), bb->index);
  for (rtx note = insn_reg_notes(insn); note; note = list_next(note)) {
    if (note_kind_of_list(note) != REG_BR_PRED)
      continue;
    found = true;
    int predictor = prediction_predictor(note), p = prediction_probability(note);
    // A smaller predictor number is stronger. Between notes with equal numbers the first in the
    // list stands.
    if (predictor < best) {
      best = predictor;
      best_probability = p;
    }
    combined = dempster_shafer(combined, p);
  }
  // Without a prediction note BEST is still predictor_none; whichever way its flag points, the
  // result is 5000.
  bool first_match = (branch_predictor_table[best].flags & 1) != 0;
  if (!found) {
    write_prediction_dump_line(predictor_no_prediction, combined, bb, 1);
  } else {
    write_prediction_dump_line(predictor_ds_theory, combined, bb, !first_match);
    write_prediction_dump_line(predictor_first_match, best_probability, bb, first_match);
  }
  if (first_match)
    combined = best_probability;
  write_prediction_dump_line(predictor_combined, combined, bb, 1);
  drop_prediction_notes(insn, bb, first_match, best);
  // A probability already on the jump is kept, and the edges then keep theirs as well.
  if (!lookup_insn_note(insn, REG_BR_PROB, nullptr)) {
    insn_reg_notes(insn) = new_expr_list_node(REG_BR_PROB, make_shared_const_int(combined),
                                              insn_reg_notes(insn));
    set_branch_edge_probabilities(bb, combined);
  }
}
