/* passes/loop-final.cc: the values induction variables hold once a loop
   has finished (computed after the loop when the iteration count is
   known, or not needed when the register is dead on every exit path),
   and the two control-flow tests they share with induction-variable
   discovery: whether a register is dead after the loop's exits and
   whether a jump goes back into the range before an insn. */
#include "passes/loop-internal.h"
#include "expand/expand.h"
#include "base/base.h"

namespace {

/* The follow limit of unconditional jumps over all exit paths. */
enum { EXIT_PATH_JUMP_LIMIT = 21 };

void dump_final(const char *text, int regno)
{
  if (loop_dump_stream)
    fprintf(loop_dump_stream, text, regno);
}

/* A new pseudo of MODE whose base value comes from BASE. */
rtx new_value_reg(machine_mode mode, rtx base)
{
  rtx reg = gen_reg_rtx(mode);
  note_register_base_value(reg_number(reg), base, 0);
  return reg;
}

/* Places REG = MULT * B + ADD after the loop. */
static void sink_mult_add(const loop *l, rtx b, rtx mult, rtx add, rtx reg)
{
  loop_insn_sink(l, build_mult_add_seq(b, mult, add, reg));
}

/* Places REG = REG - AMOUNT after the loop. */
void sink_subtract(const loop *l, rtx reg, rtx amount)
{
  begin_sequence();
  rtx result = expand_simple_binop(rtx_mode_of(reg), MINUS, reg, amount, reg, 0, method_widen);
  if (result != reg)
    emit_move_insn(reg, result);
  rtx seq = collect_sequence();
  finish_sequence();
  loop_insn_sink(l, seq);
}

bool step_of_class_p(const iv_class *c, rtx insn)
{
  for (const iv_record *s = c->steps; s; s = s->next)
    if (s->insn == insn)
      return true;
  return false;
}

/* The loop's body runs N times, each iteration stepping the biv of C
   once per step: false for a loop entered at its exit test when a step
   lies in the test part, which runs once more than the body. */
bool steps_follow_count_p(const loop *l, const iv_class *c)
{
  const loop_notes *notes = notes_of(l);
  if (!notes->top_label)
    return true;
  for (const iv_record *s = c->steps; s; s = s->next)
    if (!has_luid(s->insn) || luid_of(s->insn) >= luid_of(notes->scan_start))
      return false;
  return true;
}

/* The value after the loop can be computed from the iteration count. */
bool computable_after_loop_p(const loop *l, const iv_class *c)
{
  const loop_scan_record *record = loop_record(l);
  if (!record->iteration_count || notes_of(l)->exit_count || !steps_follow_count_p(l, c))
    return false;
  if (!invariant_in_loop_p(l, c->initial_value))
    return false;
  rtx increment = biv_class_increment(c);
  return increment && invariant_in_loop_p(l, increment);
}

rtx iteration_count_rtx(const loop *l, machine_mode mode)
{
  return make_const_int_in_mode((int64_t) loop_record(l)->iteration_count, mode);
}

/* REG is read on no path from the loop's exit labels (and, with
   FROM_END, from the loop's end) before it is set. */
int reg_dead_on_exit_paths_p(const loop *l, rtx reg, bool from_end)
{
  const loop_notes *notes = notes_of(l);
  int labels = 0;
  for (rtx link = notes->exit_labels; link; link = list_next(link))
    if (list_value(link)->code == LABEL_REF)
      labels++;
  if (labels != notes->exit_count)
    return 0;
  int jumps = 0;
  rtx link = notes->exit_labels;
  rtx from = notes->end_note;
  if (!from_end) {
    from = link ? label_ref_label(list_value(link)) : nullptr;
    link = link ? list_next(link) : nullptr;
  }
  while (from) {
    for (rtx p = insn_next(from); p; p = insn_next(p)) {
      if (!rtl_insn_code_p(p))
        continue;
      rtx pattern = insn_pattern(p);
      if (reg_read_in_pattern_p(reg, pattern))
        return 0;
      rtx set = single_set_of(p);
      if (set && rtx_equal_p(set_dest(set), reg))
        break;
      if (p->code != JUMP_INSN)
        continue;
      if (pattern->code == RETURN)
        break;
      if (!unconditional_jump_p(p) || !jump_label(p))
        return 0;
      if (jumps == EXIT_PATH_JUMP_LIMIT)
        return 0;
      jumps++;
      p = jump_label(p);
    }
    from = nullptr;
    if (link) {
      from = label_ref_label(list_value(link));
      link = list_next(link);
    }
  }
  return 1;
}

} // namespace

int reg_dead_after_loop_exit_p(const loop *l, rtx reg)
{
  return reg_dead_on_exit_paths_p(l, reg, true);
}

int back_jump_into_range_p(const loop *l, rtx insn)
{
  const loop_notes *notes = notes_of(l);
  rtx end = insn_prev(notes->end_note);
  while (end && end->code == NOTE)
    end = insn_prev(end);
  if (end && end->code == BARRIER)
    end = insn_prev(end);
  rtx p = insn;
  while (p && rtl_insn_code_p(p) && insn_deleted_p(p))
    p = insn_next(p);
  if (!p || p == end || p == notes->end_note)
    return 0;
  /* Labels from the start note up to INSN, by luid where both have one. */
  for (rtx q = insn_next(insn); q && q != end && q != notes->end_note; q = insn_next(q)) {
    if (q->code != JUMP_INSN || !jump_label(q))
      continue;
    rtx label = jump_label(q);
    for (rtx r = notes->start_note; r && r != insn; r = insn_next(r))
      if (r == label)
        return 1;
  }
  return 0;
}

rtx compute_final_biv_value(loop *l, iv_class *c)
{
  const iv_record *first = c->steps;
  if (!first || mode_class(first->mode) != MODE_CLASS_INT)
    return nullptr;
  if (c->flags & IV_CLASS_REVERSED) {
    dump_final("Final biv value for %d, reversed biv.\n", (int) c->regno);
    return const0_rtx();
  }
  if (computable_after_loop_p(l, c)) {
    machine_mode mode = rtx_mode_of(first->dest_reg);
    rtx value = new_value_reg(mode, first->addend);
    sink_mult_add(l, copy_rtx(biv_class_increment(c)), iteration_count_rtx(l, mode),
                  copy_rtx(c->initial_value), value);
    dump_final("Final biv value for %d, calculated.\n", (int) c->regno);
    return value;
  }
  if (reg_dead_after_loop_exit_p(l, first->src_reg)) {
    dump_final("Final biv value for %d, biv dead after loop exit.\n", (int) c->regno);
    return const0_rtx();
  }
  return nullptr;
}

rtx final_giv_value(loop *l, iv_record *v)
{
  iv_class *c = reg_iv_class(l, reg_number(v->src_reg));
  int regno = reg_number(v->dest_reg);
  if (!c)
    return nullptr;
  if (c->flags & IV_CLASS_REVERSED) {
    dump_final("Final giv value for %d, depends on reversed biv\n", regno);
    return const0_rtx();
  }
  if ((v->flags & IV_EVERY_ITERATION) && !(v->flags & IV_MAYBE_MULTIPLE) && has_luid(v->insn)
      && computable_after_loop_p(l, c)) {
    rtx value = new_value_reg(v->mode, c->steps->addend);
    rtx increment = extend_for_giv(v, copy_rtx(biv_class_increment(c)));
    sink_mult_add(l, increment, iteration_count_rtx(l, v->mode),
                  extend_for_giv(v, copy_rtx(c->initial_value)), value);
    /* Steps after the giv's insn moved the biv past the giv's last value. */
    const loop_notes *notes = notes_of(l);
    for (rtx p = insn_next(v->insn); p && p != notes->end_note; p = insn_next(p))
      if (step_of_class_p(c, p))
        for (const iv_record *s = c->steps; s; s = s->next)
          if (s->insn == p)
            sink_subtract(l, value, extend_for_giv(v, copy_rtx(s->addend)));
    sink_mult_add(l, value, copy_rtx(v->multiplier), copy_rtx(v->addend), value);
    dump_final("Final giv value for %d, calc from biv's value.\n", regno);
    return value;
  }
  if (v->flags & IV_REPLACEABLE)
    abort_with_location("loop.c", __LINE__, "final_giv_value");
  if (reg_dead_after_loop_exit_p(l, v->dest_reg)) {
    dump_final("Final giv value for %d, giv dead after loop exit.\n", regno);
    return const0_rtx();
  }
  return nullptr;
}

rtx final_biv_value_before_loop(loop *l, iv_class *c, bool exits_may_read)
{
  const iv_record *first = c->steps;
  const loop_notes *notes = notes_of(l);
  if (!first || mode_class(first->mode) != MODE_CLASS_INT || (c->flags & IV_CLASS_REVERSED)
      || !notes->exit_count || !loop_record(l)->iteration_count || !steps_follow_count_p(l, c)
      || !c->initial_value || !invariant_in_loop_p(l, c->initial_value))
    return nullptr;
  rtx increment = biv_class_increment(c);
  if (!increment || !invariant_in_loop_p(l, increment)
      || (!exits_may_read && !reg_dead_on_exit_paths_p(l, first->src_reg, false)))
    return nullptr;
  machine_mode mode = rtx_mode_of(first->dest_reg);
  rtx value = new_value_reg(mode, first->addend);
  emit_mult_add_before_loop(l, increment, iteration_count_rtx(l, mode), c->initial_value, value);
  dump_final("Final biv value for %d, calculated.\n", (int) c->regno);
  return value;
}
