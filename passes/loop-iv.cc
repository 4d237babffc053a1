/* passes/loop-iv.cc: induction variable discovery for one loop: the walk
   over the loop body with its every-iteration and maybe-multiple states,
   the basic induction variables (bivs) with their steps, entry values and
   entry tests, the general induction variables (givs) of registers and
   addresses, how later biv steps shift earlier givs, and the biv and giv
   dump lines.  The insns are not changed. */
#include "passes/loop-internal.h"
#include "expand/expand.h"
#include "base/base.h"

#include <cstdlib>
#include <cstring>

// Address givs set no register, so find_address_givs passes this as their dest_reg. Code that
// wants a register number from dest_reg has to test giv_kind first, as loop_giv_dump does.
rtx address_giv_placeholder;

namespace {

typedef rtx (*loop_scan_fn)(loop *l, rtx insn, int not_every_iteration, int maybe_multiple);

bool pseudo_below_limit_p(rtx x)
{
  return x->code == REG && reg_number(x) >= FIRST_PSEUDO_REGISTER
         && reg_number(x) < max_reg_before_loop;
}

bool constant_iv_value_p(rtx x)
{
  return constant_rtx_p(x);
}

const reg_info_record *reg_uses(rtx reg)
{
  int regno = reg_number(reg);
  if ((uint64_t) regno >= register_info_count)
    return nullptr;
  return reg_info((uint64_t) regno);
}

rtx prev_nonnote(rtx insn)
{
  insn = insn_prev(insn);
  while (insn && insn->code == NOTE)
    insn = insn_prev(insn);
  return insn;
}

/* LABEL lies outside the loop (a jump to it leaves the loop). */
bool loop_exit_label_p(const loop *l, rtx label)
{
  if (!label || label->code != CODE_LABEL || !has_luid(label))
    return true;
  const loop_notes *notes = notes_of(l);
  int luid = luid_of(label);
  return luid < luid_of(notes->start_note) || luid > luid_of(notes->end_note);
}

/* After the label LABEL, insns may run more than once per iteration when
   a later jump in scan order goes back to a label of the loop other than
   the scan start, or the code is not plain forward branching. */
int maybe_multiple_after_label(const loop *l, rtx label)
{
  const loop_notes *notes = notes_of(l);
  // The walk follows scan order: from the label to the end note, then on from top_label until the
  // scan start comes up. Without a top_label, or when the scan starts there, it stops at the end
  // note.
  for (rtx insn = insn_next(label);; insn = insn_next(insn)) {
    if (insn == notes->scan_start)
      return 0;
    if (insn == notes->end_note) {
      if (!notes->top_label || notes->top_label == notes->scan_start)
        return 0;
      insn = notes->top_label;
      if (insn == notes->scan_start)
        return 0;
    }
    if (!insn)
      return 0;
    if (insn->code != JUMP_INSN || insn_pattern(insn)->code == RETURN)
      continue;
    if (!conditional_jump_p(insn))
      return 1;
    rtx target = jump_label(insn);
    // A target at or before LABEL closes a cycle within the iteration. loop_insn_first_p gives 0
    // for equal insns, so a jump to LABEL itself counts too.
    if (target && target != notes->scan_start && !loop_insn_first_p(label, target))
      return 1;
  }
}

// Recognises the jump that closes the loop: a conditional jump to top_label right before the end
// note, or an unconditional one with a single insn between it and the note. walk_loop_insns must
// not treat it as a branch around code, because insns scanned after wrapping round to the top
// still run in each full iteration.
bool loop_back_jump_p(const loop *l, rtx insn)
{
  const loop_notes *notes = notes_of(l);
  if (!notes->top_label || jump_label(insn) != notes->top_label)
    return false;
  if (insn_next(insn) == notes->end_note && conditional_jump_p(insn))
    return true;
  return insn_next(insn) && insn_next(insn_next(insn)) == notes->end_note
         && unconditional_jump_p(insn);
}

bool label_between_p(rtx insn, rtx end)
{
  for (rtx p = insn_next(insn); p && p != end; p = insn_next(p))
    if (p->code == CODE_LABEL)
      return true;
  return false;
}

// Calls FN on the insns in scan order with both states as they stand before the insn, and updates
// the states afterwards, so a jump or label affects only what follows it. The walk goes on from
// the insn FN returns; the two callbacks here return the one they were given.
void walk_loop_insns(loop *l, loop_scan_fn fn)
{
  const loop_notes *notes = notes_of(l);
  int not_every_iteration = 0, depth = 0, past_latch = 0;
  // If only notes lie between the start note and the scan start, no cycle can surround the first
  // insns. Otherwise a backward jump across the scan start may already make them run more than
  // once per iteration.
  int maybe_multiple = prev_nonnote(notes->scan_start) == prev_nonnote(notes->start_note)
                           ? 0
                           : back_jump_into_range_p(l, notes->scan_start);
  for (rtx p = loop_insn_after(l, notes->scan_start); p; p = loop_insn_after(l, p)) {
    p = fn(l, p, not_every_iteration, maybe_multiple);
    if (p->code == CODE_LABEL)
      maybe_multiple = maybe_multiple_after_label(l, p);
    if (p->code == JUMP_INSN) {
      // A jump to a label within the loop may skip the insns after it. A jump to a label outside
      // does not matter, since the state speaks only of iterations that go on.
      if (!loop_back_jump_p(l, p) && !loop_exit_label_p(l, jump_label(p)))
        not_every_iteration = 1;
      // This compares with the insn after the start note, not with top_label, so it also works for
      // loops that have no top_label.
      if (jump_label(p) && jump_label(p) == insn_next(notes->start_note))
        past_latch = 1;
    } else if (p->code == NOTE) {
      switch (note_kind(p)) {
      case NOTE_INSN_LOOP_BEG:
        depth++;
        break;
      case NOTE_INSN_LOOP_END:
        depth--;
        break;
      case NOTE_INSN_LOOP_VTOP:
      case NOTE_INSN_LOOP_CONT:
        // The depth test limits this to notes of the loop itself. At its VTOP or CONT note the
        // paths of an iteration have come together, so later insns run every time again; the same
        // note of a nested loop says nothing about this one.
        if (depth == 0)
          not_every_iteration = 0;
        break;
      default:
        break;
      }
    }
    // After the last label before the end, the branches of the iteration have met, so what follows
    // runs every time. That no longer holds once a jump to the loop's first insn was passed: it
    // may have begun a new iteration without reaching this label, hence past_latch.
    if (not_every_iteration && !past_latch && p->code == CODE_LABEL
        && !label_between_p(p, notes->end_note) && notes->cont_note
        && loop_insn_first_p(p, notes->cont_note))
      not_every_iteration = 0;
  }
}

/* ---- bivs ---- */

/* A promoted narrow variable wraps in its own mode: a SUBREG of the
   register is never taken for the register in a step. */
bool promoted_subreg_of_p(rtx, rtx)
{
  return false;
}

int match_biv_step(const loop *l, rtx x, machine_mode mode, rtx reg, rtx insn, rtx *increment,
                   rtx *multiplier, rtx **slot);

// Takes an assignment of an invariant as a step with multiplier 0 whose addend is the value
// itself. Such a step does not set IV_CLASS_INCREMENTED, so a register with no other kind of step
// is later discarded as never incremented.
int constant_step(const loop *l, rtx x, machine_mode mode, rtx reg, rtx *increment,
                  rtx *multiplier, rtx **slot)
{
  machine_mode reg_mode = rtx_mode_of(reg);
  if (l->level != 1)
    return 0;
  if (mode != VOIDmode && (mode_class(mode) != mode_class(reg_mode)
                           || mode_class(reg_mode) == MODE_CLASS_CC))
    return 0;
  if (mode_class(reg_mode) == MODE_CLASS_CC)
    return 0;
  if (mode != VOIDmode && mode != reg_mode) {
    // Only a constant can be carried over to the register's mode here, by making it anew in that
    // mode; a register or MEM of another mode is refused.
    if (x->code != CONST_INT)
      return 0;
    x = make_const_int_in_mode(const_int_value(x), reg_mode);
  }
  *increment = x;
  *multiplier = const0_rtx();
  *slot = nullptr;
  return 1;
}

// Matches reg = reg + invariant, with the register on either side, as multiplier 1, and reg =
// invariant through constant_step. *SLOT points at the increment operand inside the insn, or is
// null for a constant assignment. The outputs are written only when the result is 1.
int match_biv_step(const loop *l, rtx x, machine_mode mode, rtx reg, rtx insn, rtx *increment,
                   rtx *multiplier, rtx **slot)
{
  switch (x->code) {
  case PLUS: {
    rtx *inc_slot;
    if (rtx_equal_p(rtx_op(x, 0), reg) || promoted_subreg_of_p(rtx_op(x, 0), reg))
      inc_slot = &rtx_op(x, 1);
    else if (rtx_equal_p(rtx_op(x, 1), reg) || promoted_subreg_of_p(rtx_op(x, 1), reg))
      inc_slot = &rtx_op(x, 0);
    else
      return 0;
    if (invariant_in_loop_p(l, *inc_slot) != 1)
      return 0;
    rtx inc = *inc_slot;
    if (rtx_mode_of(x) != rtx_mode_of(reg)) {
      if (inc->code != CONST_INT)
        return 0;
      inc = make_const_int_in_mode(const_int_value(inc), rtx_mode_of(reg));
    }
    *increment = inc;
    *multiplier = const1_rtx();
    *slot = inc_slot;
    return 1;
  }
  case REG: {
    if (rtx_equal_p(x, reg))
      return 0;
    /* A copy of a temporary set just before from the register. */
    rtx p = insn_prev(insn);
    // This handles t = reg + 4 followed by reg = t: the insn before is matched in place of the
    // copy, and *SLOT then points into that earlier insn. Notes are skipped, except a loop-begin
    // note, since an insn before it lies outside the loop it opens.
    while (p && p->code == NOTE && note_kind(p) != NOTE_INSN_LOOP_BEG)
      p = insn_prev(p);
    if (p && rtl_insn_code_p(p) && p->code == INSN) {
      rtx set = single_set_of(p);
      if (set && set_dest(set)->code == REG && reg_number(set_dest(set)) == reg_number(x)
          && rtx_mode_of(set_dest(set)) == rtx_mode_of(x)) {
        rtx src = set_src(set);
        machine_mode m = rtx_mode_of(src) == VOIDmode ? rtx_mode_of(x) : rtx_mode_of(src);
        return match_biv_step(l, src, m, reg, p, increment, multiplier, slot);
      }
    }
    if (invariant_in_loop_p(l, x) != 1)
      return 0;
    return constant_step(l, x, mode, reg, increment, multiplier, slot);
  }
  case MEM:
    if (invariant_in_loop_p(l, x) != 1)
      return 0;
    return constant_step(l, x, mode, reg, increment, multiplier, slot);
  case CONST_INT: case CONST: case SYMBOL_REF:
    return constant_step(l, x, mode, reg, increment, multiplier, slot);
  default:
    return 0;
  }
}

void add_biv_step(loop *l, iv_record *v, rtx insn, rtx reg, rtx increment, rtx multiplier,
                  rtx *slot, int not_every_iteration, int maybe_multiple)
{
  v->insn = insn;
  v->src_reg = v->dest_reg = reg;
  v->multiplier = multiplier;
  v->addend = increment;
  v->address_slot = slot;
  v->mode = rtx_mode_of(reg);
  v->ext_dependent = nullptr;
  v->flags = 0;
  if (!not_every_iteration)
    v->flags |= IV_COMPUTABLE_ANYWHERE | IV_EVERY_ITERATION;
  if (maybe_multiple)
    v->flags |= IV_MAYBE_MULTIPLE;
  reg_iv_entry *entry = reg_iv(l, reg_number(reg));
  // The caller has already marked the entry basic, so it is the null info that tells a register's
  // first step from later ones. The new class starts with the register itself as its initial
  // value, which stands unless find_biv_initial_values finds a better one.
  iv_class *c = entry->kind == IV_KIND_BASIC ? (iv_class *) entry->info : nullptr;
  if (!c) {
    c = (iv_class *) calloc_or_exit(1, sizeof(iv_class));
    c->regno = (uint32_t) reg_number(reg);
    c->initial_value = reg;
    c->next = loop_record(l)->iv_classes;
    loop_record(l)->iv_classes = c;
    entry->info = c;
  }
  // Steps are put at the front, so the list runs from the last step scanned to the first.
  // step_count is checked against the register's number of sets in find_loop_bivs.
  v->next = c->steps;
  c->steps = v;
  c->step_count++;
  if (multiplier == const1_rtx())
    c->flags |= IV_CLASS_INCREMENTED;
  if (loop_dump_stream)
    loop_biv_dump(v, loop_dump_stream);
}

rtx scan_insn_for_biv(loop *l, rtx insn, int not_every_iteration, int maybe_multiple)
{
  if (insn->code != INSN)
    return insn;
  rtx set = single_set_of(insn);
  if (!set || !pseudo_below_limit_p(set_dest(set)))
    return insn;
  rtx dest = set_dest(set);
  reg_iv_entry *entry = reg_iv(l, reg_number(dest));
  if (!entry || entry->kind == IV_KIND_NOT_BASIC)
    return insn;
  rtx increment, multiplier, *slot;
  machine_mode mode = rtx_mode_of(dest);
  if (mode_class(mode) == MODE_CLASS_INT && mode_bits(mode) <= 64
      && match_biv_step(l, set_src(set), rtx_mode_of(set_src(set)), dest, insn, &increment,
                        &multiplier, &slot)) {
    iv_record *v = (iv_record *) calloc_or_exit(1, sizeof(iv_record));
    entry->kind = IV_KIND_BASIC;
    add_biv_step(l, v, insn, dest, increment, multiplier, slot, not_every_iteration,
                 maybe_multiple);
  } else {
    // One set that is not a step rules the register out for good, as entries of this kind are
    // skipped above. A class built from earlier steps stays listed until find_loop_bivs removes
    // it.
    entry->kind = IV_KIND_NOT_BASIC;
  }
  return insn;
}

void free_class(iv_class *c)
{
  for (iv_record *v = c->steps, *next; v; v = next) {
    next = v->next;
    free(v);
  }
  for (iv_record *v = c->givs, *next; v; v = next) {
    next = v->next;
    free(v);
  }
  free(c);
}

/* ---- givs ---- */

void record_giv(loop *l, iv_record *v, rtx insn, rtx src_reg, rtx dest_reg, rtx multiplier,
                rtx addend, rtx extension, int benefit, int kind, int not_every_iteration,
                int maybe_multiple, rtx *slot);

int libcall_benefit(rtx insn)
{
  rtx note = lookup_insn_note(insn, REG_RETVAL, nullptr);
  if (!note)
    return 0;
  int benefit = 0;
  // The REG_RETVAL note leads back to the first insn of the library call sequence. If the giv
  // replaces the result, the insns before INSN are no longer needed for it, so their costs count
  // as gain; one without a single set counts 4.
  for (rtx p = list_value(note); p && p != insn; p = insn_next(p))
    if (rtl_insn_code_p(p)) {
      if (rtx set = single_set_of(p))
        benefit += expression_cost_estimate(set_src(set), SET);
      else
        benefit += 4;
    }
  return benefit;
}

void find_address_givs(loop *l, rtx x, rtx insn, int not_every_iteration, int maybe_multiple,
                       rtx *location)
{
  switch (x->code) {
  case REG: case CONST_INT: case CONST_DOUBLE: case CONST: case SYMBOL_REF: case LABEL_REF:
  case PC: case CC0: case ADDR_VEC: case ADDR_DIFF_VEC: case USE: case CLOBBER:
    return;
  case MEM: {
    rtx src_reg, addend, multiplier, extension;
    int benefit;
    // The address is tried as a whole, and its parts are not searched whether it is a giv or not.
    // The slot recorded is the address operand of the MEM itself, so a store through it changes
    // the insn.
    if (general_induction_var(l, mem_address(x), &src_reg, &addend, &multiplier, &extension, 1,
                              &benefit, rtx_mode_of(x))) {
      iv_record *v = (iv_record *) calloc_or_exit(1, sizeof(iv_record));
      record_giv(l, v, insn, src_reg, address_giv_placeholder, multiplier, addend, extension,
                 benefit, GIV_IN_ADDRESS, not_every_iteration, maybe_multiple,
                 &mem_address(x));
      v->mem_ref = x;
    }
    return;
  }
  default:
    break;
  }
  (void) location;
  const char *format = rtx_format_table[x->code];
  for (int i = rtx_length_table[x->code] - 1; i >= 0; i--) {
    if (format[i] == 'e')
      find_address_givs(l, rtx_op(x, i), insn, not_every_iteration, maybe_multiple,
                        &rtx_op(x, i));
    else if (format[i] == 'E')
      for (int j = 0; j < rtx_vec_length(x, i); j++)
        find_address_givs(l, rtx_vec_elt(x, i, j), insn, not_every_iteration, maybe_multiple,
                          &rtx_vec_elt(x, i, j));
  }
}

// Keeps step_adjust and IV_UNDERIVABLE current, which simplify_reg_giv needs to express an earlier
// giv through the biv's present value. Only biv steps, labels and jumps have an effect. Givs with
// multiplier 0 do not move with the biv, and replaceable ones have no step within their lifetime,
// so neither kind gets an adjustment.
void update_giv_adjustments(loop *l, rtx p)
{
  for (iv_class *c = loop_record(l)->iv_classes; c; c = c->next)
    for (iv_record *s = c->steps; s; s = s->next) {
      if (p != s->insn && p->code != CODE_LABEL && p->code != JUMP_INSN)
        continue;
      for (iv_record *v = c->givs; v; v = v->next) {
        if (v->flags & IV_UNDERIVABLE)
          continue;
        // A giv set on only some paths may hold an old value once paths meet at a label.
        if (p->code == CODE_LABEL && !(v->flags & IV_COMPUTABLE_ANYWHERE)) {
          v->flags |= IV_UNDERIVABLE;
        } else if (v->multiplier == const0_rtx() || (v->flags & IV_REPLACEABLE)) {
        } else if (p == s->insn) {
          // For j = i*4 the step i = i + 2 gives 2*4 = 8, and a further step of 1 gives 1*4 + 8 =
          // 12. A constant assignment to the biv has no such offset, so adjust stays null and the
          // giv becomes underivable, as it does when the sum cannot be simplified or needs an
          // extension.
          rtx adjust = nullptr;
          if (s->multiplier == const1_rtx()) {
            rtx extension = nullptr;
            int benefit = 0;
            rtx product = make_rtx_ee(MULT, v->mode, s->addend, v->multiplier);
            if (v->step_adjust)
              product = make_rtx_ee(PLUS, v->mode, product, v->step_adjust);
            adjust = simplify_giv_expr(l, product, &extension, &benefit);
            if (adjust && extension)
              adjust = nullptr;
          }
          if (adjust)
            v->step_adjust = adjust;
          else
            v->flags |= IV_UNDERIVABLE;
        } else if ((p->code == CODE_LABEL && !(s->flags & IV_COMPUTABLE_ANYWHERE))
                   || (p->code == JUMP_INSN && (s->flags & IV_MAYBE_MULTIPLE))) {
          // A label can be reached with or without a step that is not done in every iteration, and
          // around a jump a step that may run several times can repeat. Either way the amount
          // added to the biv is unknown.
          v->flags |= IV_UNDERIVABLE;
        }
      }
    }
}

rtx scan_insn_for_givs(loop *l, rtx p, int not_every_iteration, int maybe_multiple)
{
  if (p->code == INSN) {
    rtx set = single_set_of(p);
    if (set && set_dest(set)->code == REG
        && !(reg_number(set_dest(set)) < loop_record(l)->regs.count
             && loop_reg(l, reg_number(set_dest(set))).cannot_optimise)) {
      rtx dest = set_dest(set);
      if (reg_number(dest) < FIRST_PSEUDO_REGISTER)
        return p;
      rtx src_reg, addend, multiplier, extension;
      int benefit;
      rtx note;
      // The source itself is tried first. The value in a REG_EQUAL note is the second chance, for
      // results whose last insn does not show the linear form, such as those of a library call.
      bool found = general_induction_var(l, set_src(set), &src_reg, &addend, &multiplier,
                                         &extension, 0, &benefit, VOIDmode)
                   || ((note = lookup_insn_note(p, REG_EQUAL, nullptr))
                       && general_induction_var(l, list_value(note), &src_reg, &addend,
                                                &multiplier, &extension, 0, &benefit,
                                                VOIDmode));
      // The register has to be new to the table, differ from the biv it is based on and have a set
      // count of 1; with another set in the loop, one linear form would not describe it.
      if (found && reg_number(dest) < max_reg_before_loop
          && reg_number(dest) != reg_number(src_reg)
          && reg_iv_kind(l, reg_number(dest)) != IV_KIND_BASIC
          && reg_iv_kind(l, reg_number(dest)) != IV_KIND_GENERAL
          && loop_reg(l, reg_number(dest)).set_count_before_motion == 1
          && mode_class(rtx_mode_of(dest)) == MODE_CLASS_INT && mode_bits(rtx_mode_of(dest)) <= 64) {
        iv_record *v = (iv_record *) calloc_or_exit(1, sizeof(iv_record));
        benefit += libcall_benefit(p);
        record_giv(l, v, p, src_reg, dest, multiplier, addend, extension, benefit,
                   GIV_IN_REGISTER, not_every_iteration, maybe_multiple, nullptr);
      }
    }
  }
  // The order of these steps matters. Addresses in P use the biv as it was before P, so they are
  // analysed with the adjustments made so far, and P's own effect as a step is entered last.
  if (p->code == INSN)
    find_address_givs(l, insn_pattern(p), p, not_every_iteration, maybe_multiple, nullptr);
  if (p->code == INSN || p->code == JUMP_INSN || p->code == CODE_LABEL)
    update_giv_adjustments(l, p);
  return p;
}

bool constant_term_p(rtx x)
{
  return x->code == CONST_INT ? x != const0_rtx() : constant_iv_value_p(x);
}

/* The last term of a sum: down operand 0 through PLUS, then operand 1. */
rtx last_sum_term(rtx x)
{
  while (x->code == PLUS && rtx_op(x, 0)->code == PLUS)
    x = rtx_op(x, 0);
  while (x->code == PLUS)
    x = rtx_op(x, 1);
  return x;
}

void record_giv(loop *l, iv_record *v, rtx insn, rtx src_reg, rtx dest_reg, rtx multiplier,
                rtx addend, rtx extension, int benefit, int kind, int not_every_iteration,
                int maybe_multiple, rtx *slot)
{
  // Simplifying may bring out a constant addend, but a MULT is not allowed to become a shift,
  // because the canonical forms of the giv simplifier are written with MULT.
  if (rtx simpler = simplify_by_rtx_class(addend))
    if (!(addend->code == MULT && simpler->code == ASHIFT))
      addend = simpler;
  v->insn = insn;
  v->src_reg = src_reg;
  v->giv_kind = kind;
  v->dest_reg = dest_reg;
  v->multiplier = multiplier;
  v->addend = addend;
  v->ext_dependent = extension;
  v->benefit = benefit;
  v->address_slot = slot;
  v->combine_count = 0;
  v->step_adjust = v->reduced_reg = v->final_value = nullptr;
  v->combined_into = v->same_insn_giv = nullptr;
  v->flags = maybe_multiple ? IV_MAYBE_MULTIPLE : 0;
  v->flags2 = 0;
  // An address giv counts as computable anywhere even in a conditional insn: it sets no register
  // that could be left with an old value.
  if (kind == GIV_IN_ADDRESS || !not_every_iteration)
    v->flags |= IV_COMPUTABLE_ANYWHERE;
  if (!not_every_iteration)
    v->flags |= IV_EVERY_ITERATION;

  const reg_info_record *uses = nullptr;
  if (kind == GIV_IN_ADDRESS) {
    v->mode = rtx_mode_of(*slot);
    v->lifetime = 1;
    v->flags |= IV_REPLACEABLE;
  } else {
    v->mode = rtx_mode_of(dest_reg);
    uses = reg_uses(dest_reg);
    // The lifetime is the luid distance between first and last mention. Uids are checked against
    // loop_uid_limit before they index uid_luid_map. An unknown range gives 0, as does a register
    // mentioned in a single insn, and the giv is then ignored.
    if (uses && uses->first_uid > 0 && uses->first_uid < loop_uid_limit && uses->last_uid > 0
        && uses->last_uid < loop_uid_limit)
      v->lifetime = uid_luid_map[uses->last_uid] - uid_luid_map[uses->first_uid];
    else
      v->lifetime = 0;
    if (v->lifetime == 0)
      v->flags |= IV_IGNORED;
    reg_iv_entry *entry = reg_iv(l, reg_number(dest_reg));
    entry->kind = IV_KIND_GENERAL;
    entry->info = v;
  }

  // src_reg comes from general_induction_var, which yields basic registers only, so a missing
  // class means inconsistent tables and not an unusual input.
  iv_class *c = reg_iv_class(l, reg_number(src_reg));
  if (!c)
    abort_with_location("loop.c", __LINE__, "record_giv");
  v->next = c->givs;
  c->givs = v;
  if (kind == GIV_IN_REGISTER)
    c->giv_count++;
  c->benefit_sum += benefit;

  /* A register note after the loop naming the register counts as a use. */
  if (kind == GIV_IN_REGISTER && uses && uses->first_uid == insn_uid(insn)
      && uses->last_uid < loop_uid_limit && uses->last_note_uid < loop_uid_limit
      && uid_luid_map[uses->last_uid] < luid_of(notes_of(l)->end_note)
      && uid_luid_map[uses->last_note_uid] < luid_of(notes_of(l)->end_note)
      && (!not_every_iteration || last_use_before_label_or_jump_p(dest_reg, insn))) {
    int first = uid_luid_map[uses->first_uid], last = uid_luid_map[uses->last_uid];
    v->flags |= IV_REPLACEABLE;
    // A biv step between first and last mention would part the register from multiplier * biv +
    // addend. A backward jump across the giv's insn or across a step can bring a step in against
    // the order of the text, and a step without a luid cannot be placed, so each of these breaks
    // replaceability. The never flag also stops mark_final_value_givs from trying the giv again.
    bool broken = back_jump_into_range_p(l, insn);
    for (iv_record *s = c->steps; s && !broken; s = s->next) {
      if (!has_luid(s->insn))
        broken = true;
      else if (luid_of(s->insn) >= first && luid_of(s->insn) <= last)
        broken = true;
      else if (back_jump_into_range_p(l, s->insn))
        broken = true;
    }
    if (broken) {
      v->flags &= ~IV_REPLACEABLE;
      v->flags |= IV_NEVER_REPLACEABLE;
    }
  }

  // The flag is set first and cleared only for an addend found to have a constant part. A zero
  // addend keeps it, and loop_giv_dump then prints ncav.
  v->flags2 |= IV_NO_CONST_ADDEND;
  if ((addend->code == CONST_INT && addend != const0_rtx())
      || (addend->code != CONST_INT && constant_iv_value_p(addend))
      || (addend->code == PLUS && constant_term_p(last_sum_term(addend))))
    v->flags2 &= ~IV_NO_CONST_ADDEND;

  if (loop_dump_stream)
    loop_giv_dump(v, loop_dump_stream);
}

void note_biv_init_store(rtx dest, rtx store, void *data)
{
  loop *l = (loop *) ((void **) data)[0];
  rtx insn = (rtx) ((void **) data)[1];
  if (!dest || dest->code != REG)
    return;
  if (reg_iv_kind(l, reg_number(dest)) != IV_KIND_BASIC)
    return;
  iv_class *c = (iv_class *) reg_iv(l, reg_number(dest))->info;
  // find_biv_init_insns walks backward from the loop, so the first store met is the one nearest to
  // it, and older ones must not replace it. STORE need not be a SET, which find_biv_initial_values
  // checks before using it.
  if (c->init_insn)
    return;
  c->init_insn = insn;
  c->init_set = store;
}

}  // namespace

/* ---- services of the walk and of replaceability ---- */

int loop_insn_first_p(rtx insn, rtx reference)
{
  // Equal insns give 0, because the test against INSN comes first. Insns without a luid are
  // stepped over until both sides have one. P is also moved off notes, so the comparison starts
  // from an insn that is not a note; reaching the end of the chain decides the order by itself.
  rtx p = insn, q = reference;
  for (;;) {
    if (q == insn || !p)
      return 0;
    if (p == reference || !q)
      return 1;
    if (has_luid(p) && has_luid(q) && p->code != NOTE)
      return luid_of(p) <= luid_of(q);
    if (!has_luid(p) || p->code == NOTE)
      p = insn_next(p);
    if (!has_luid(q))
      q = insn_next(q);
  }
}

int last_use_before_label_or_jump_p(rtx reg, rtx insn)
{
  const reg_info_record *uses = reg_uses(reg);
  if (!uses)
    return 0;
  // Only the straight run of code after INSN is searched. Past a label, a use could be reached
  // without INSN having run, so such a last use gives 0, as does a register without use
  // information.
  for (rtx p = insn; p && p->code != CODE_LABEL && p->code != JUMP_INSN; p = insn_next(p))
    if (insn_uid(p) == uses->last_uid)
      return 1;
  return 0;
}

int valid_biv_initial_value_p(rtx x, rtx insn, rtx loop_start)
{
  if (constant_iv_value_p(x))
    return 1;
  if (!pseudo_below_limit_p(x))
    return 0;
  // A register is a usable entry value only if it still holds the same value at the loop start, so
  // nothing from INSN up to there may set it.
  return !reg_set_in_range_p(x, insn, loop_start);
}

rtx extend_for_giv(const iv_record *v, rtx value)
{
  if (!v->ext_dependent)
    return value;
  // An integer constant has no mode and is returned unextended; another value is wrapped in the
  // same kind of extension, in the same mode, as the giv's own.
  if (constant_rtx_p(value) && rtx_mode_of(value) == VOIDmode)
    return value;
  return make_rtx_e((rtx_code) v->ext_dependent->code, rtx_mode_of(v->ext_dependent), value);
}

void loop_biv_dump(const iv_record *v, FILE *stream)
{
  if (!v || !stream)
    return;
  fprintf(stream, "Biv %d: insn %d", reg_number(v->dest_reg), insn_uid(v->insn));
  fputs(" const ", stream);
  write_insn_chain_brief(stream, v->addend);
  fputc('\n', stream);
}

void loop_giv_dump(const iv_record *v, FILE *stream)
{
  if (!v || !stream)
    return;
  if (v->giv_kind == GIV_IN_REGISTER)
    fprintf(stream, "Giv %d: insn %d", reg_number(v->dest_reg), insn_uid(v->insn));
  else
    fprintf(stream, "Dest address: insn %d", insn_uid(v->insn));
  fprintf(stream, " src reg %d benefit %d", reg_number(v->src_reg), v->benefit);
  fprintf(stream, " lifetime %d", v->lifetime);
  if (v->flags & IV_REPLACEABLE)
    fputs(" replaceable", stream);
  if (v->flags2 & IV_NO_CONST_ADDEND)
    fputs(" ncav", stream);
  if (v->ext_dependent) {
    switch (v->ext_dependent->code) {
    case SIGN_EXTEND:
      fputs(" ext se", stream);
      break;
    case ZERO_EXTEND:
      fputs(" ext ze", stream);
      break;
    case TRUNCATE:
      fputs(" ext tr", stream);
      break;
    default:
      abort_with_location("loop.c", __LINE__, "loop_giv_dump");
    }
  }
  fputs("\n mult ", stream);
  write_insn_chain_brief(stream, v->multiplier);
  fputs("\n add  ", stream);
  write_insn_chain_brief(stream, v->addend);
  fputc('\n', stream);
}

void find_loop_bivs(loop *l)
{
  loop_scan_record *record = loop_record(l);
  record->iv_classes = nullptr;
  walk_loop_insns(l, scan_insn_for_biv);
  // LINK addresses the pointer that leads to the current class, so a class can be unlinked without
  // knowing its predecessor. It moves on only past classes that are kept.
  iv_class **link = &record->iv_classes;
  while (iv_class *c = *link) {
    reg_iv_entry *entry = reg_iv(l, (int) c->regno);
    const char *reason = nullptr;
    if (entry->kind != IV_KIND_BASIC)
      reason = "not induction variable";
    else if (!(c->flags & IV_CLASS_INCREMENTED))
      reason = "never incremented";
    else if (loop_reg(l, (int) c->regno).set_count_before_motion != c->step_count)
      reason = "count error";
    if (!reason) {
      if (loop_dump_stream)
        fprintf(loop_dump_stream, "Biv %d: verified\n", c->regno);
      link = &c->next;
      continue;
    }
    if (loop_dump_stream)
      fprintf(loop_dump_stream, "Biv %d: discarded, %s\n", c->regno, reason);
    // The entry is reset along with the unlinking, since find_loop_givs looks registers up through
    // the table and would otherwise reach a freed class.
    entry->kind = IV_KIND_NOT_BASIC;
    *link = c->next;
    /* The table entry no longer names it; keep it for freeing. */
    entry->info = nullptr;
    free_class(c);
  }
}

void find_biv_init_insns(loop *l)
{
  const loop_notes *notes = notes_of(l);
  rtx after_end = following_real_insn(notes->end_note);
  // The walk stops at the nearest label before the loop. Other paths may join there, so a store or
  // test further back need not hold on entry.
  for (rtx p = insn_prev(notes->start_note); p && p->code != CODE_LABEL; p = insn_prev(p)) {
    if (!rtl_insn_code_p(p))
      continue;
    void *data[2] = {l, p};
    for_each_store(insn_pattern(p), note_biv_init_store, data);
    if (p->code != JUMP_INSN || !jump_label(p) || jump_label(p)->code != CODE_LABEL)
      continue;
    // A jump to the insn after the loop skips the loop. Falling through it into the loop therefore
    // shows that its condition was false.
    if (following_real_insn(jump_label(p)) != after_end || !after_end)
      continue;
    rtx cond = extract_jump_condition(p, nullptr);
    if (!cond || rtx_op(cond, 0)->code != REG)
      continue;
    rtx op0 = rtx_op(cond, 0), op1 = rtx_op(cond, 1);
    iv_class *c = pseudo_below_limit_p(op0) ? reg_iv_class(l, reg_number(op0)) : nullptr;
    // A store already found lies between this jump and the loop, so the tested value would be out
    // of date. The other side of the test must also stay unchanged up to the start note.
    if (!c || c->init_insn || !valid_biv_initial_value_p(op1, p, notes->start_note))
      continue;
    // If NE was false, the two sides are equal: after a jump past the loop on i != 0, i is 0 on
    // entry, which is recorded as if the jump were the set i = 0. Another condition gives no value
    // and is kept as the test that skips the loop.
    if (cond->code == NE) {
      c->init_insn = p;
      c->init_set = make_rtx_ee(SET, VOIDmode, op0, op1);
    } else {
      c->initial_test = cond;
    }
  }
}

void find_biv_initial_values(loop *l)
{
  const loop_notes *notes = notes_of(l);
  for (iv_class *c = loop_record(l)->iv_classes; c; c = c->next) {
    if (!c->init_insn)
      continue;
    // A constant from a REG_EQUAL or REG_EQUIV note is preferred to the source of the set, which
    // may be a register or an expression whose value is not plain.
    rtx candidate = nullptr;
    rtx note = lookup_insn_note(c->init_insn, REG_EQUAL, nullptr);
    if (note && constant_iv_value_p(list_value(note)))
      candidate = list_value(note);
    else if ((note = lookup_insn_note(c->init_insn, REG_EQUIV, nullptr))
             && constant_iv_value_p(list_value(note)))
      candidate = list_value(note);
    else if (c->init_set->code == SET && set_dest(c->init_set)->code == REG
             && reg_number(set_dest(c->init_set)) == (int) c->regno)
      candidate = set_src(c->init_set);
    machine_mode biv_mode = rtx_mode_of(c->steps->dest_reg);
    if (loop_dump_stream)
      fprintf(loop_dump_stream, "Biv %d: initialized at insn %d: initial value ", c->regno,
              insn_uid(c->init_insn));
    // If one of these tests fails, initial_value stays the register itself. A constant without a
    // mode fits any biv mode. The set must store the register in the biv's own mode, and the value
    // must still hold at the start note.
    if (candidate
        && (rtx_mode_of(candidate) == biv_mode || rtx_mode_of(candidate) == VOIDmode)
        && c->init_set->code == SET
        && rtx_mode_of(set_dest(c->init_set)) == biv_mode
        && valid_biv_initial_value_p(candidate, c->init_insn, notes->start_note)) {
      c->initial_value = candidate;
      if (loop_dump_stream) {
        write_insn_chain_brief(loop_dump_stream, candidate);
        fputc('\n', loop_dump_stream);
      }
    } else if (loop_dump_stream) {
      fputs("is complex\n", loop_dump_stream);
    }
  }
}

void find_loop_givs(loop *l)
{
  // The classes must be final before this walk, since givs are expressed through bivs and
  // record_giv hangs them on the biv's class.
  walk_loop_insns(l, scan_insn_for_givs);
}

void free_loop_ivs(loop *l)
{
  loop_scan_record *record = loop_record(l);
  for (iv_class *c = record->iv_classes, *next; c; c = next) {
    // free_class releases the steps and givs together with the class, so pointers to any of the
    // loop's iv_records are dead afterwards. The next pointer has to be read first.
    next = c->next;
    free_class(c);
  }
  record->iv_classes = nullptr;
  free(record->reg_iv_table);
  record->reg_iv_table = nullptr;
  record->reg_iv_count = 0;
}

namespace {

/* The insn after P going round the loop; *WRAPPED notes passing the end. */
rtx next_around_loop(const loop *l, rtx p, int *wrapped)
{
  const loop_notes *notes = notes_of(l);
  p = insn_next(p);
  if (p == notes->end_note || !p) {
    *wrapped = 1;
    p = insn_next(notes->start_note);
  }
  return p;
}

/* Whether V's register is read, from its insn round the loop, only before
   the next biv step; *LAST gets the last such read. */
bool uses_before_step_p(const loop *l, const iv_record *v, rtx *last)
{
  int wrapped = 0, step_seen = 0;
  *last = v->insn;
  for (rtx p = next_around_loop(l, v->insn, &wrapped); p != v->insn;
       p = next_around_loop(l, p, &wrapped)) {
    if (!rtl_insn_code_p(p))
      continue;
    // The step is looked for before the read, so an insn that both steps the biv and reads the giv
    // counts as a read after the step. A read after wrapping round fails even if no step was seen,
    // since the register would carry its value into the next iteration.
    if (reg_set_by_insn_p(v->src_reg, p))
      step_seen = 1;
    if (rtx_mentioned_in_p(v->dest_reg, insn_pattern(p))) {
      if (step_seen || wrapped)
        return false;
      *last = p;
    }
  }
  return true;
}

/* A jump in V's lifetime to a user label of the loop outside it. */
bool branch_outside_lifetime_p(const loop *l, const iv_record *v, rtx last)
{
  const loop_notes *notes = notes_of(l);
  int wrapped = 0;
  for (rtx p = v->insn; p != last; p = next_around_loop(l, p, &wrapped)) {
    if (p->code != JUMP_INSN || !jump_label(p))
      continue;
    rtx label = jump_label(p);
    if (label->code != CODE_LABEL || !label_name(label))
      continue;
    // The first pair of tests finds a label between the loop start and V's insn, the second one
    // between the last read and the loop end. A target inside the lifetime does not count, nor
    // does one outside the loop.
    if ((loop_insn_first_p(notes->start_note, label) && loop_insn_first_p(label, v->insn))
        || (loop_insn_first_p(last, label) && loop_insn_first_p(label, notes->end_note)))
      return true;
  }
  return false;
}

bool ext_giv_exact_p(const loop *l, const iv_record *v);

void check_giv_final_value(loop *l, iv_record *v)
{
  /* The final value of an extension of the biv is computed as if the
     extension were exact. */
  if (v->ext_dependent && !ext_giv_exact_p(l, v))
    return;
  rtx value = final_giv_value(l, v);
  if (!value)
    return;
  // If the insn may be skipped in an iteration, the uses must follow it directly; otherwise the
  // final value could describe a set that never took place.
  if (!(v->flags & IV_EVERY_ITERATION) && !last_use_before_label_or_jump_p(v->dest_reg, v->insn))
    return;
  v->flags |= IV_REPLACEABLE;
  rtx last;
  // The flag is raised first and taken back when a check fails. Such a failure also marks the giv
  // never replaceable, while the returns above leave both flags clear.
  if (!uses_before_step_p(l, v, &last)) {
    v->flags = (v->flags & ~IV_REPLACEABLE) | IV_NEVER_REPLACEABLE;
    return;
  }
  if (branch_outside_lifetime_p(l, v, last)) {
    v->flags = (v->flags & ~IV_REPLACEABLE) | IV_NEVER_REPLACEABLE;
    if (loop_dump_stream)
      fputs("Found branch outside giv lifetime.\n", loop_dump_stream);
    return;
  }
  v->final_value = value;
  if (loop_dump_stream)
    fprintf(loop_dump_stream, "Insn %d: giv reg %d final_value replaceable\n", insn_uid(v->insn),
            reg_number(v->dest_reg));
}

}  // namespace

void mark_final_value_givs(loop *l)
{
  for (iv_class *c = loop_record(l)->iv_classes; c; c = c->next)
    for (iv_record *v = c->givs; v; v = v->next)
      if (v->giv_kind == GIV_IN_REGISTER && !(v->flags & (IV_REPLACEABLE | IV_NEVER_REPLACEABLE)))
        check_giv_final_value(l, v);
}

namespace {

/* What is known of the range of a biv over the loop: whether its values
   from the initial one S to the one after the last iteration, E, fit its
   mode read unsigned (zero-extension is exact) and read signed
   (sign-extension is exact). */
struct biv_range {
  // False if the entry value, step or iteration count is not a known constant, the mode is wider
  // than 64 bits, or step times count overflows. Both exactness flags are then false as well; the
  // dump uses this one to tell an unknown range from an overflowing one.
  bool known;
  bool zero_extend_ok;
  bool sign_extend_ok;
  // Both ends are kept as 64-bit patterns, so a negative one appears as a very large number and
  // fails the comparison made for TRUNCATE.
  uint64_t start;
  uint64_t end;
};

biv_range ext_biv_range(const loop_scan_record *record, const iv_class *c)
{
  biv_range r = {false, false, false, 0, 0};
  machine_mode mode = rtx_mode_of(c->steps->dest_reg);
  rtx increment = biv_class_increment(c);
  uint64_t n = record->iteration_count;
  rtx init = c->initial_value;
  if (!n || !init || init->code != CONST_INT || !increment || increment->code != CONST_INT
      || mode_bits(mode) > 64)
    return r;
  uint64_t mask = mode_mask(mode);
  int64_t s = const_int_value(init);
  int64_t i = const_int_value(increment);
  // Negating after the cast is defined even for the smallest int64_t. Dividing the product by the
  // count shows whether it wrapped.
  uint64_t magnitude = i < 0 ? -(uint64_t) i : (uint64_t) i;
  uint64_t u = magnitude * n;
  if (u / n != magnitude)
    return r;
  uint64_t e = i < 0 ? (uint64_t) s - u : (uint64_t) s + u;
  r.known = true;
  r.start = (uint64_t) s;
  r.end = e;
  // Entry value 0, step 1 and 200 iterations in an 8-bit mode end at 200: within the mask 255, so
  // zero-extension is exact, but above 127, so sign-extension is not. Comparing the end with the
  // start catches a wrap, as with 10 stepped by -1 eleven times. A step of 0 satisfies neither
  // test.
  r.zero_extend_ok =
      s >= 0 && (i > 0 ? e > (uint64_t) s : e < (uint64_t) s) && (i < 0 || e <= mask);
  // Halving the mask first keeps the 64-bit case within int64_t. For 8 bits, 255 / 2 is 127 and
  // the limits are -128 and 127.
  int64_t lowest = -(int64_t) (mask / 2) - 1, highest = (int64_t) (mask / 2);
  int64_t es = (int64_t) e;
  r.sign_extend_ok = s >= lowest && s <= highest && (i > 0 ? es > s : es < s)
                     && (i < 0 ? es >= lowest : es <= highest);
  return r;
}

bool ext_giv_ok(const biv_range &r, const iv_record *v)
{
  switch (v->ext_dependent->code) {
  case SIGN_EXTEND: return r.sign_extend_ok;
  case ZERO_EXTEND: return r.zero_extend_ok;
  case TRUNCATE: {
    // A truncated value may be read as signed or unsigned, so both readings of the biv must be
    // exact, and both ends must lie in the non-negative half of the narrow mode, at most 127 for 8
    // bits.
    uint64_t half = mode_mask(rtx_mode_of(v->ext_dependent)) / 2;
    return r.sign_extend_ok && r.zero_extend_ok && r.start <= half && r.end <= half;
  }
  default: abort_with_location("loop.c", __LINE__, "check_ext_dependent_givs");
  }
  return false;
}

bool ext_giv_exact_p(const loop *l, const iv_record *v)
{
  const iv_class *c = reg_iv_class(l, reg_number(v->src_reg));
  return c && c->steps && ext_giv_ok(ext_biv_range(loop_record(l), c), v);
}

} // namespace

// Tests the extended givs of C against the biv's range and flags those that fail as ignored; they
// stay on the list. Returns 1 if none failed, which includes a class without such givs, where the
// range is not even computed. Givs already ignored are passed over.
int check_ext_dependent_givs(const loop_scan_record *record, iv_class *c)
{
  bool any = false;
  for (const iv_record *v = c->givs; v && !any; v = v->next)
    any = v->ext_dependent && !(v->flags & IV_IGNORED);
  if (!any)
    return 1;
  biv_range r = ext_biv_range(record, c);
  int all = 1;
  for (iv_record *v = c->givs; v; v = v->next) {
    if (!v->ext_dependent || (v->flags & IV_IGNORED))
      continue;
    if (ext_giv_ok(r, v)) {
      if (loop_dump_stream)
        fprintf(loop_dump_stream, "Verified ext dependent giv at %d of reg %d\n", insn_uid(v->insn),
                c->regno);
      continue;
    }
    if (loop_dump_stream) {
      rtx increment = biv_class_increment(c);
      fprintf(loop_dump_stream, "Failed ext dependent giv at %d, %s\n", insn_uid(v->insn),
              r.known                     ? "biv iteration values overflowed"
              : increment == const1_rtx() ? "biv iteration info incomplete; incr by 1"
                                          : "biv iteration info incomplete");
    }
    v->flags |= IV_IGNORED;
    all = 0;
  }
  return all;
}
