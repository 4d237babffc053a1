/* passes/loop-strength.cc: the induction-variable driver of one loop and
   strength reduction: the bivs and givs are found, and each worthwhile
   giv of a biv whose steps are constant increments gets a new register,
   set before the loop to its value on entry and advanced next to every
   step of the biv; the giv's address or register uses then read that
   register. */
#include "passes/loop-internal.h"
#include "expand/expand.h"
#include "base/base.h"
#include "base/flag-options.h"

#include <cstdlib>

namespace {

enum { FLAGS_REGNUM = 17 };

/* Strength reduction proper; off leaves discovery and its dump alone. */
const bool strength_reduction_enabled = true;

/* The insn's pattern clobbers the flags, so an addition before it can
   clobber them too. */
bool clobbers_flags_p(rtx insn)
{
  rtx pattern = insn_pattern(insn);
  if (pattern->code != PARALLEL)
    return false;
  for (int i = 0; i < rtx_vec_length(pattern, 0); i++) {
    rtx x = rtx_vec_elt(pattern, 0, i);
    if (x->code == CLOBBER && rtx_op(x, 0)->code == REG && reg_number(rtx_op(x, 0)) == FLAGS_REGNUM)
      return true;
  }
  return false;
}

int mem_walk(rtx *location, void *)
{
  rtx x = *location;
  if (!x)
    return 0;
  return x->code == MEM || x->code == ASM_OPERANDS || x->code == UNSPEC_VOLATILE ? 1 : 0;
}

/* X can be computed before the loop without reading memory or trapping. */
bool hoistable_value_p(rtx x)
{
  if (!x)
    return false;
  if (x->code == CONST_INT || x->code == SYMBOL_REF || x->code == LABEL_REF)
    return true;
  if (walk_rtx_tree(&x, mem_walk, nullptr))
    return false;
  return !may_fault_p(x) && !has_side_effects_p(x);
}

/* Every step of the class adds a constant in an insn that clobbers the
   flags, and its entry value can be computed before the loop. */
bool reducible_class_p(const iv_class *c)
{
  if (!c->steps)
    return false;
  for (const iv_record *s = c->steps; s; s = s->next) {
    if (s->insn->code != INSN || !has_luid(s->insn) || s->multiplier != const1_rtx()
        || s->addend->code != CONST_INT || !clobbers_flags_p(s->insn))
      return false;
  }
  rtx init = c->initial_value;
  return init && (init->code == CONST_INT || init->code == REG);
}

/* The flags are read at the loop's start before being set, so nothing
   that clobbers them may go before it. */
bool flags_live_at_loop_start_p(const loop *l)
{
  const loop_notes *notes = notes_of(l);
  rtx flags = reg_rtx_for_regno(CCmode, FLAGS_REGNUM);
  for (rtx p = insn_next(notes->start_note); p && p != notes->end_note; p = insn_next(p)) {
    if (!rtl_insn_code_p(p))
      continue;
    if (reg_read_in_pattern_p(flags, insn_pattern(p)))
      return true;
    if (reg_set_by_insn_p(flags, p))
      return false;
  }
  return false;
}

bool step_insn_p(const iv_class *c, rtx insn)
{
  for (const iv_record *s = c->steps; s; s = s->next)
    if (s->insn == insn)
      return true;
  return false;
}

/* REG = B * M + A as a sequence. */
rtx build_mult_add_seq(rtx b, rtx m, rtx a, rtx reg)
{
  begin_sequence();
  rtx result = expand_multiply_add(b, nullptr, m, a, rtx_mode_of(reg), 1);
  if (result != reg)
    emit_move_insn(reg, result);
  rtx seq = collect_sequence();
  finish_sequence();
  return seq;
}

/* REG += INCREMENT * MULTIPLIER (constants) as a sequence. */
rtx build_increment_seq(rtx increment, rtx multiplier, rtx reg)
{
  machine_mode mode = rtx_mode_of(reg);
  rtx amount = make_const_int_in_mode(
      (int64_t) ((uint64_t) const_int_value(increment) * (uint64_t) const_int_value(multiplier)),
      mode);
  begin_sequence();
  rtx result = expand_simple_binop(mode, PLUS, reg, amount, reg, 0, method_widen);
  if (result != reg)
    emit_move_insn(reg, result);
  rtx seq = collect_sequence();
  finish_sequence();
  return seq;
}

/* The register's uses in the loop go to the insn of a giv of the class:
   it only feeds other givs. */
void mark_dies_after_reduction(iv_class *c)
{
  for (iv_record *v = c->givs; v; v = v->next) {
    if (v->giv_kind != GIV_IN_REGISTER || (v->flags & IV_IGNORED))
      continue;
    int regno = reg_number(v->dest_reg);
    if ((uint64_t) regno >= register_info_count)
      continue;
    const reg_info_record *info = reg_info((uint64_t) regno);
    if (info->first_uid != insn_uid(v->insn))
      continue;
    for (iv_record *u = c->givs; u; u = u->next)
      if (u != v && insn_uid(u->insn) == info->last_uid) {
        v->flags |= IV_DIES_AFTER_REDUCTION;
        break;
      }
  }
}

/* The register's last use computes another register giv of the class:
   reducing that one leaves this one dead, so it needs no register of its
   own. */
bool feeds_register_giv_p(const iv_class *c, const iv_record *v)
{
  int regno = reg_number(v->dest_reg);
  if ((uint64_t) regno >= register_info_count)
    return false;
  const reg_info_record *info = reg_info((uint64_t) regno);
  for (const iv_record *u = c->givs; u; u = u->next)
    if (u != v && u->giv_kind == GIV_IN_REGISTER && insn_uid(u->insn) == info->last_uid)
      return true;
  return false;
}

bool worth_reducing_p(const loop *l, iv_class *c, iv_record *v, int threshold, int insn_count)
{
  if (v->flags & IV_IGNORED)
    return false;
  if (v->multiplier->code != CONST_INT || v->multiplier == const0_rtx()
      || !hoistable_value_p(v->addend))
    return false;
  if (v->giv_kind == GIV_IN_REGISTER) {
    if (!(v->flags & IV_REPLACEABLE) || feeds_register_giv_p(c, v))
      return false;
  } else if (step_insn_p(c, v->insn)) {
    return false;
  }
  /* The additions per iteration weigh against the saving. */
  int benefit = v->benefit - 4 * c->step_count;
  if (!flag_reduce_all_givs && (int64_t) v->lifetime * threshold * benefit < insn_count) {
    if (loop_dump_stream)
      fprintf(loop_dump_stream, "giv of insn %d not worth while, %d vs %d.\n", insn_uid(v->insn),
              (int) ((int64_t) v->lifetime * threshold * benefit), insn_count);
    v->flags |= IV_IGNORED;
    return false;
  }
  (void) l;
  return true;
}

/* Gives V its register (unless it has one), its entry value and its
   increments. */
void emit_giv_increments(loop *l, iv_class *c, iv_record *v)
{
  if (!v->reduced_reg)
    v->reduced_reg = gen_reg_rtx(v->mode);
  for (iv_record *s = c->steps; s; s = s->next) {
    emit_insn_preceding(build_increment_seq(s->addend, v->multiplier, v->reduced_reg), s->insn);
  }
  rtx init = build_mult_add_seq(copy_rtx(c->initial_value), copy_rtx(v->multiplier),
                                copy_rtx(v->addend), v->reduced_reg);
  loop_insn_hoist(l, init);
}

void reduce_class(loop *l, iv_class *c, rtx *reg_map, int threshold, int insn_count)
{
  mark_dies_after_reduction(c);
  for (iv_record *v = c->givs; v; v = v->next) {
    if (!worth_reducing_p(l, c, v, threshold, insn_count))
      continue;
    if (v->giv_kind == GIV_IN_ADDRESS) {
      /* The insn must still be recognised with a register address. */
      rtx probe = gen_reg_rtx(v->mode);
      if (!validate_change(v->insn, v->address_slot, probe, 0))
        continue;
      v->reduced_reg = probe;
      emit_giv_increments(l, c, v);
    } else {
      emit_giv_increments(l, c, v);
      reg_map[reg_number(v->dest_reg)] = v->reduced_reg;
      /* A register live after the loop gets its value there. */
      if (v->final_value && v->final_value != const0_rtx())
        loop_insn_sink(l, gen_move_insn(v->dest_reg, v->final_value));
    }
    if (loop_dump_stream) {
      fprintf(loop_dump_stream, "giv at %d reduced to ", insn_uid(v->insn));
      write_insn_chain_brief(loop_dump_stream, v->reduced_reg);
      fputc('\n', loop_dump_stream);
    }
  }
}

/* Rewrites the loop's insns through the register map; a changed insn
   that is no longer recognised keeps its old pattern. */
void rewrite_through_map(loop *l, rtx *reg_map, int map_size)
{
  const loop_notes *notes = notes_of(l);
  for (rtx insn = notes->start_note; insn && insn != notes->end_note; insn = insn_next(insn)) {
    if (!rtl_insn_code_p(insn))
      continue;
    rtx pattern = insn_pattern(insn);
    rtx changed = substitute_regs_by_map(copy_rtx(pattern), reg_map, map_size, 0);
    if (rtx_equal_p(changed, pattern))
      continue;
    if (!validate_change(insn, &insn_pattern(insn), changed, 0))
      continue;
    if (insn_reg_notes(insn))
      insn_reg_notes(insn) = substitute_regs_by_map(insn_reg_notes(insn), reg_map, map_size, 0);
  }
}

rtx prev_nonnote_insn(rtx insn)
{
  insn = insn_prev(insn);
  while (insn && insn->code == NOTE)
    insn = insn_prev(insn);
  return insn;
}

/* An address giv of C stepped with it, usable in place of the biv in its
   exit test: a positive constant multiplier, its memory read or written
   on every iteration (so every value the test sees, but for the last,
   is a valid address, and the last is one step past one). */
int asm_walk(rtx *location, void *)
{
  return *location && (*location)->code == ASM_OPERANDS ? 1 : 0;
}

iv_record *giv_for_exit_test(const iv_class *c)
{
  machine_mode mode = rtx_mode_of(c->steps->dest_reg);
  /* Steps small enough that one past the last address cannot wrap. */
  for (const iv_record *s = c->steps; s; s = s->next)
    if (const_int_value(s->addend) > ((int64_t) 1 << 31)
        || const_int_value(s->addend) < -((int64_t) 1 << 31))
      return nullptr;
  for (iv_record *v = c->givs; v; v = v->next)
    if (v->giv_kind == GIV_IN_ADDRESS && v->reduced_reg && (v->flags & IV_EVERY_ITERATION)
        && !walk_rtx_tree(&insn_pattern(v->insn), asm_walk, nullptr)
        && !(v->flags & IV_MAYBE_MULTIPLE) && v->mode == mode
        && v->multiplier->code == CONST_INT && const_int_value(v->multiplier) > 0
        && const_int_value(v->multiplier) <= 4096)
      return v;
  return nullptr;
}

bool insn_sets_dead_reg_p(rtx insn, const rtx *reg_map, int map_size, const iv_class *c)
{
  rtx set = single_set_of(insn);
  if (!set || set_dest(set)->code != REG)
    return false;
  int regno = reg_number(set_dest(set));
  if (regno < map_size && reg_map[regno])
    return true;
  for (const iv_record *v = c->givs; v; v = v->next)
    if (v->giv_kind == GIV_IN_REGISTER && v->insn == insn && (v->flags & IV_DIES_AFTER_REDUCTION))
      return true;
  return false;
}

/* Marks the replaceable register givs of C whose every use in the loop
   is in an insn setting a replaced or such a register: they are left
   dead.  The mark is the dies-after-reduction flag, set afresh. */
void mark_dead_register_givs(const loop *l, iv_class *c, const rtx *reg_map, int map_size)
{
  const loop_notes *notes = notes_of(l);
  int count = 0;
  for (iv_record *v = c->givs; v; v = v->next) {
    v->flags &= ~IV_DIES_AFTER_REDUCTION;
    count++;
  }
  if (count > 32)
    return;
  for (bool changed = true; changed;) {
    changed = false;
    for (iv_record *v = c->givs; v; v = v->next) {
      if (v->giv_kind != GIV_IN_REGISTER || !(v->flags & IV_REPLACEABLE)
          || (v->flags & IV_DIES_AFTER_REDUCTION))
        continue;
      bool dead = true;
      for (rtx insn = notes->start_note; dead && insn != notes->end_note; insn = insn_next(insn))
        if (rtl_insn_code_p(insn) && insn != v->insn
            && rtx_mentioned_in_p(v->dest_reg, insn_pattern(insn))
            && !insn_sets_dead_reg_p(insn, reg_map, map_size, c))
          dead = false;
      if (dead) {
        v->flags |= IV_DIES_AFTER_REDUCTION;
        changed = true;
      }
    }
  }
}

/* The biv is used in the loop only by its steps, the compare F and the
   insns of register givs now replaced or dead, and not after the loop. */
bool biv_only_counts_p(const loop *l, iv_class *c, rtx biv, rtx f, const rtx *reg_map,
                       int map_size)
{
  const loop_notes *notes = notes_of(l);
  int regno = reg_number(biv);
  if ((uint64_t) regno >= register_info_count)
    return false;
  const reg_info_record *info = reg_info((uint64_t) regno);
  if (info->last_uid >= loop_uid_limit || info->last_note_uid >= loop_uid_limit
      || uid_luid_map[info->last_uid] >= luid_of(notes->end_note)
      || uid_luid_map[info->last_note_uid] >= luid_of(notes->end_note))
    return false;
  for (rtx insn = notes->start_note; insn != notes->end_note; insn = insn_next(insn)) {
    if (!rtl_insn_code_p(insn) || insn == f || step_insn_p(c, insn))
      continue;
    if (!rtx_mentioned_in_p(biv, insn_pattern(insn)))
      continue;
    if (insn_sets_dead_reg_p(insn, reg_map, map_size, c))
      continue;
    return false;
  }
  return true;
}

/* Rewrites the loop's exit test on the biv of C, a compare against an
   invariant just before the final jump, into a compare of a reduced
   address giv against the giv's value at the bound, so that the biv is
   left with no use.  Only for a loop entered at its top and left only
   through that test. */
void eliminate_biv_in_exit_test(loop *l, iv_class *c, const rtx *reg_map, int map_size)
{
  const loop_notes *notes = notes_of(l);
  const loop_scan_record *record = loop_record(l);
  if (notes->top_label || notes->exit_count || record->multiple_exit_targets)
    return;
  rtx j = prev_nonnote_insn(notes->end_note);
  if (!j || j->code != JUMP_INSN || !conditional_jump_p(j))
    return;
  rtx f = prev_nonnote_insn(j);
  if (!f || f->code != INSN || step_insn_p(c, f))
    return;
  rtx set = single_set_of(f);
  if (!set || insn_pattern(f) != set || set_dest(set)->code != REG
      || reg_number(set_dest(set)) != FLAGS_REGNUM || set_src(set)->code != COMPARE)
    return;
  rtx compare = set_src(set);
  rtx biv = rtx_op(compare, 0), bound = rtx_op(compare, 1);
  if (biv->code != REG || reg_number(biv) != (int) c->regno)
    return;
  if (bound->code == CONST_INT) {
    if (const_int_value(bound) > ((int64_t) 1 << 31) || const_int_value(bound) < -((int64_t) 1 << 31))
      return;
  } else if (bound->code != REG || reg_number(bound) < FIRST_PSEUDO_REGISTER
             || invariant_in_loop_p(l, bound) != 1) {
    return;
  }
  iv_record *v = giv_for_exit_test(c);
  if (!v)
    return;
  mark_dead_register_givs(l, c, reg_map, map_size);
  if (!biv_only_counts_p(l, c, biv, f, reg_map, map_size))
    return;
  rtx end_value = gen_reg_rtx(v->mode);
  validate_change(f, &rtx_op(compare, 0), v->reduced_reg, 1);
  validate_change(f, &rtx_op(compare, 1), end_value, 1);
  if (!apply_pending_changes())
    return;
  loop_insn_hoist(l, build_mult_add_seq(copy_rtx(bound), copy_rtx(v->multiplier),
                                        copy_rtx(v->addend), end_value));
  if (loop_dump_stream)
    fprintf(loop_dump_stream, "Reg %d: biv eliminated\n", c->regno);
}

/* Unrolling: every innermost loop under -funroll-loops; otherwise, on
   the last run, one whose known count N makes (insns - 2) x N - 1 at
   most its insn count (a product that does not fit is not small). */
void maybe_unroll_loop(loop *l, int insn_count, int flags)
{
  loop_scan_record *record = loop_record(l);
  if (!record->iv_classes) {
    if (flags & 1)
      unroll_loop(l, insn_count, 0);
    return;
  }
  uint64_t n = record->iteration_count;
  bool small = false;
  if (n && insn_count >= 2) {
    uint64_t body = (uint64_t) (insn_count - 2);
    small = body == 0 || (n <= UINT64_MAX / body && body * n - 1 <= (uint64_t) insn_count);
  } else if (n) {
    small = true;
  }
  if ((flags & 1) || (!(flags & 8) && small))
    unroll_loop(l, insn_count, 1);
}

}  // namespace

void reduce_loop_ivs(loop *l, int flags)
{
  loop_scan_record *record = loop_record(l);
  int threshold = (record->contains_call ? 1 : 2) * (3 + non_fixed_register_count);
  int insn_count = count_loop_insns(l);
  record->reg_iv_count = max_reg_before_loop;
  record->reg_iv_table =
      (reg_iv_entry *) calloc_or_exit((size_t) max_reg_before_loop + 1, sizeof(reg_iv_entry));
  record->iv_classes = nullptr;
  record->iteration_count = 0;

  find_loop_bivs(l);
  if (record->iv_classes) {
    find_biv_init_insns(l);
    find_biv_initial_values(l);
    address_giv_placeholder = gen_reg_rtx(pointer_machine_mode);
    find_loop_givs(l);
    loop_iterations(l);
    if (flags & 4)
      insert_loop_prefetches(l);
    mark_final_value_givs(l);
    if (strength_reduction_enabled && !flags_live_at_loop_start_p(l)) {
      rtx *reg_map = (rtx *) calloc_or_exit((size_t) max_reg_before_loop + 1, sizeof(rtx));
      bool any_map = false;
      for (iv_class *c = record->iv_classes; c; c = c->next) {
        if (!reducible_class_p(c))
          continue;
        reduce_class(l, c, reg_map, threshold, insn_count);
        for (iv_record *v = c->givs; v; v = v->next)
          if (v->giv_kind == GIV_IN_REGISTER && v->reduced_reg)
            any_map = true;
      }
      if (any_map)
        rewrite_through_map(l, reg_map, max_reg_before_loop);
      for (iv_class *c = record->iv_classes; c; c = c->next)
        if (reducible_class_p(c))
          eliminate_biv_in_exit_test(l, c, reg_map, max_reg_before_loop);
      free(reg_map);
    }
  }
  if (l->level == 1)
    maybe_unroll_loop(l, insn_count, flags);
  predict_loop_iterations(l, flags);
  if (loop_dump_stream)
    fputc('\n', loop_dump_stream);
  free_loop_ivs(l);
}
