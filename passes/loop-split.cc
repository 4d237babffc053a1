/* passes/loop-split.cc: induction variable splitting for unrolled loops:
   which basic and general induction variables the copies of a loop body
   may compute from the value at the start of the unrolled group (or, in
   complete unrolling, the initial value) plus a constant, so that the
   copies do not form one chain of dependent additions; address givs
   then use a base register plus a constant inside the address.  Also the
   increment of one update insn (calculate_giv_inc) and the address test
   (verify_addresses) the copier relies on. */
#include "passes/loop-internal.h"
#include "expand/expand.h"
#include "base/base.h"

rtx *split_reg_values;
int32_t *split_reg_update_counts;
iv_record **combined_address_givs;
uint8_t *split_exit_stores;
int split_reg_count;

namespace {

void dump_text_line(const char *text)
{
  if (loop_dump_stream)
    fputs(text, loop_dump_stream);
}

void dump_int(const char *text, int value)
{
  if (loop_dump_stream)
    fprintf(loop_dump_stream, text, value);
}

/* The constant of X when it is one, directly or as the last value its
   register got before INSN in the same block (a load's REG_EQUAL value,
   or an IOR, PLUS, ASHIFT or LSHIFTRT of a constant and a register whose
   last value is a constant). */
rtx constant_increment(rtx x, rtx insn)
{
  if (x->code == CONST_INT)
    return x;
  if (x->code != REG)
    return nullptr;
  rtx where = insn;
  rtx value = last_value_before(x, &where, nullptr, 0);
  if (!value)
    return nullptr;
  if ((value->code == IOR || value->code == PLUS || value->code == ASHIFT
       || value->code == LSHIFTRT)
      && rtx_op(value, 0)->code == REG && rtx_op(value, 1)->code == CONST_INT) {
    rtx first = last_value_before(rtx_op(value, 0), &where, nullptr, 0);
    if (!first || first->code != CONST_INT)
      return nullptr;
    value =
        simplify_binary_operation((rtx_code) value->code, rtx_mode_of(x), first, rtx_op(value, 1));
  }
  return value && value->code == CONST_INT ? value : nullptr;
}

/* Split registers: a register of the table's range with an entry. */
bool in_split_range_p(rtx reg)
{
  return reg && reg->code == REG && reg_number(reg) >= FIRST_PSEUDO_REGISTER
         && reg_number(reg) < split_reg_count;
}

/* Every insn of the loop that sets REG is an update calculate_giv_inc
   understands; they are COUNT and add TOTAL together. */
bool updates_understood_p(const loop *l, rtx reg, int count, rtx total)
{
  const loop_notes *notes = notes_of(l);
  int regno = reg_number(reg);
  int seen = 0;
  uint64_t sum = 0;
  for (rtx p = insn_next(notes->start_note); p && p != notes->end_note; p = insn_next(p)) {
    if (!rtl_insn_code_p(p) || !reg_set_by_insn_p(reg, p))
      continue;
    if (p->code != INSN)
      return false;
    rtx set = single_set_of(p);
    if (!set || insn_has_several_sets_p(p) || set_dest(set)->code != REG
        || reg_number(set_dest(set)) != regno)
      return false;
    rtx increment = calculate_giv_inc(set, p, regno);
    if (!increment)
      return false;
    sum += (uint64_t) const_int_value(increment);
    seen++;
  }
  machine_mode mode = rtx_mode_of(reg);
  return seen == count && total && total->code == CONST_INT
         && const_int_value(make_const_int_in_mode((int64_t) sum, mode))
                == const_int_value(make_const_int_in_mode(const_int_value(total), mode));
}

/* REG = a copy of VALUE before the loop. */
void set_before_loop(const loop *l, rtx reg, rtx value)
{
  begin_sequence();
  rtx result = force_rtx_to_operand(copy_rtx(value), reg);
  if (result != reg)
    emit_move_insn(reg, result);
  rtx seq = collect_sequence();
  finish_sequence();
  loop_insn_hoist(l, seq);
}

/* A new pseudo of MODE holding a copy of VALUE, set before the loop. */
rtx value_before_loop(const loop *l, machine_mode mode, rtx value, rtx base)
{
  rtx reg = gen_reg_rtx(mode);
  note_register_base_value(reg_number(reg), base, 0);
  set_before_loop(l, reg, value);
  return reg;
}

/* A constant, a register, or a register plus a constant. */
bool simple_value_p(rtx x)
{
  if (x->code == CONST_INT || x->code == REG || constant_address_p(x))
    return true;
  return x->code == PLUS && rtx_op(x, 0)->code == REG && rtx_op(x, 1)->code == CONST_INT;
}

/* Every jump of the loop L is a plain jump to a label, so the copies'
   exits are the jumps to labels outside the loop. */
bool exits_by_label_jumps_p(const loop *l)
{
  const loop_notes *notes = notes_of(l);
  if (loop_record(l)->multiple_exit_targets)
    return false;
  for (rtx p = notes->start_note; p && p != notes->end_note; p = insn_next(p))
    if (p->code == JUMP_INSN
        && (!jump_label(p) || (!conditional_jump_p(p) && !unconditional_label_jump_p(p))))
      return false;
  return true;
}

/* The biv of C may be split for KIND; *FINAL gets the value to store
   into it after the loop, when one is needed.  In modulo unrolling of a
   loop whose exits read the biv, its value is stored at each exit of the
   copies (*EXIT_STORES); not in a loop with a call, across which the
   copies' values would take call-saved registers. */
bool biv_splittable_p(loop *l, iv_class *c, int kind, rtx *final, bool *exit_stores)
{
  *exit_stores = false;
  const loop_notes *notes = notes_of(l);
  *final = nullptr;
  if (kind == UNROLL_COMPLETE || (!notes->exit_count && kind == UNROLL_MODULO))
    return true;
  if ((uint64_t) c->regno < register_info_count && c->init_insn
      && insn_uid(c->init_insn) < loop_uid_limit && c->init_set) {
    const reg_info_record *info = reg_info((uint64_t) c->regno);
    if (info->first_uid > 0 && info->first_uid < loop_uid_limit && info->last_uid > 0
        && info->last_uid < loop_uid_limit
        && uid_luid_map[info->last_uid] < luid_of(notes->end_note)
        && uid_luid_map[info->first_uid] >= luid_of(c->init_insn)
        && !rtx_mentioned_in_p(c->steps->dest_reg, set_src(c->init_set)))
      return true;
  }
  *final = compute_final_biv_value(l, c);
  if (!*final && kind != UNROLL_COMPLETE)
    *final = final_biv_value_before_loop(l, c, false);
  if (!*final && kind == UNROLL_MODULO && notes->exit_count && !loop_record(l)->contains_call
      && exits_by_label_jumps_p(l)) {
    *final = final_biv_value_before_loop(l, c, true);
    *exit_stores = *final != nullptr;
  }
  return *final != nullptr;
}

/* The value the biv of C starts the copies of complete unrolling from:
   its constant initial value, else a copy of it made before the loop. */
rtx complete_biv_base(loop *l, iv_class *c)
{
  if (c->initial_value && c->initial_value->code == CONST_INT)
    return c->initial_value;
  rtx biv = c->steps->dest_reg;
  rtx reg = value_before_loop(l, rtx_mode_of(biv), biv, c->steps->addend);
  if (loop_dump_stream)
    fprintf(loop_dump_stream, "Biv %d initial value remapped to %d.\n", (int) c->regno,
            reg_number(reg));
  return reg;
}

/* The register whose updates move the address of the split giv V: that
   of the giv it was combined into (V's own for itself). */
rtx address_base_reg(const iv_record *v)
{
  const iv_record *g = v->combined_into ? v->combined_into : v;
  return g->reduced_reg && g->reduced_reg->code == REG ? g->reduced_reg : nullptr;
}

/* Unlinks V as the same-insn giv of the givs after it. */
void unlink_same_insn_giv(iv_record *v)
{
  for (iv_record *w = v->next; w; w = w->next)
    if (w->same_insn_giv == v)
      w->same_insn_giv = nullptr;
}

/* The giv register REG may be split in the copies of KIND: it is dead
   where the loop may be left before the last copy's update. */
bool giv_register_usable_p(loop *l, rtx reg, int kind)
{
  if (kind == UNROLL_COMPLETE || (!notes_of(l)->exit_count && kind != UNROLL_NAIVE))
    return true;
  return reg_dead_after_loop_exit_p(l, reg);
}

/* Every offset the copies add to the address giv V of C, after any of
   its updates in any of UNROLL copies, fits a 32-bit displacement. */
bool offsets_fit_p(const iv_class *c, const iv_record *v, int unroll)
{
  int64_t bound = 0;
  for (const iv_record *s = c->steps; s; s = s->next) {
    int64_t step;
    if (s->addend->code != CONST_INT
        || __builtin_mul_overflow(const_int_value(s->addend), const_int_value(v->multiplier), &step)
        || step == INT64_MIN || __builtin_add_overflow(bound, step < 0 ? -step : step, &bound))
      return false;
  }
  return !__builtin_mul_overflow(bound, (int64_t) unroll, &bound) && bound <= INT32_MAX;
}

/* A split address giv of C with a register of its own that V may use
   as well, since it holds V's value in every copy: the address giv V
   was combined into, or one combined into the same giv as V and reduced
   to the same value (the load and the store of a read-modify-write keep
   one address). */
iv_record *sharing_partner(const iv_class *c, const iv_record *v)
{
  iv_record *g = v->combined_into;
  if (!g)
    return nullptr;
  auto same_value = [v](const iv_record *w) {
    return (w->flags2 & IV_HAS_OWN_SPLIT_REG) && rtx_equal_p(v->multiplier, w->multiplier)
           && rtx_equal_p(v->addend, w->addend);
  };
  if (g->giv_kind == GIV_IN_ADDRESS)
    return same_value(g) ? g : nullptr;
  for (iv_record *w = c->givs; w && w != v; w = w->next)
    if (w->giv_kind == GIV_IN_ADDRESS && w->combined_into == g && same_value(w)
        && rtx_equal_p(w->reduced_reg, v->reduced_reg))
      return w;
  return nullptr;
}

/* Sets up the address giv V; false when it stays unsplit. */
bool split_address_giv(loop *l, const iv_class *c, iv_record *v, int kind, rtx value, rtx increment,
                       int unroll)
{
  v->split_offset = 0;
  if (*v->address_slot != v->reduced_reg && !rtx_equal_p(*v->address_slot, v->reduced_reg))
    return false;
  iv_record *s = v->same_insn_giv;
  if (s && !(s->flags2 & IV_SPLIT_DONE))
    s = v->same_insn_giv = nullptr;
  iv_record *w = kind != UNROLL_COMPLETE ? sharing_partner(c, v) : nullptr;
  bool verified = false;
  if (s) {
    v->dest_reg = s->dest_reg;
    v->split_offset = s->split_offset;
    dump_int("Sharing address givs in insn %d\n", insn_uid(v->insn));
    verified = verify_addresses(v, increment, unroll);
  } else if (w) {
    v->dest_reg = w->dest_reg;
    v->split_offset = w->split_offset;
    if (verify_addresses(v, increment, unroll)) {
      v->flags2 |= IV_SHARES_COMBINED_REG;
      verified = true;
    }
  }
  if (!verified && !s && kind != UNROLL_COMPLETE) {
    v->split_offset = 0;
    rtx reduced = v->reduced_reg;
    rtx constant = reduced->code == PLUS ? rtx_op(reduced, 1) : nullptr;
    rtx reg = gen_reg_rtx(v->mode);
    note_register_base_value(reg_number(reg), v->addend, 0);
    bool eliminated = false;
    if (constant && constant->code == CONST_INT && rtx_op(reduced, 0)->code == REG) {
      v->dest_reg = make_rtx_ee(PLUS, v->mode, reg, constant);
      if (verify_addresses(v, increment, unroll)) {
        v->split_offset = -const_int_value(constant);
        reduced = rtx_op(reduced, 0);
        eliminated = verified = true;
        dump_int("Eliminating constant from giv %d\n", reg_number(reg));
      }
    }
    if (!eliminated) {
      v->dest_reg = reg;
      verified = verify_addresses(v, increment, unroll);
    }
    if (verified) {
      v->flags2 |= IV_HAS_OWN_SPLIT_REG;
      set_before_loop(l, reg, reduced);
    }
  } else if (!verified && !s) {
    v->dest_reg = value;
    verified = verify_addresses(v, increment, unroll);
  }
  if (!verified) {
    unlink_same_insn_giv(v);
    dump_int("Invalid address for giv at insn %d\n", insn_uid(v->insn));
    return false;
  }
  *v->address_slot = v->dest_reg;
  rtx base = address_base_reg(v);
  if (v->reduced_reg->code == REG)
    split_reg_values[reg_number(v->reduced_reg)] = value;
  if (!v->combined_into)
    v->combined_into = v;
  combined_address_givs[reg_number(base)] = v->combined_into;
  dump_text_line("DEST_ADDR giv being split.\n");
  return true;
}

}  // namespace

rtx calculate_giv_inc(rtx set, rtx insn, int regno)
{
  rtx src = set_src(set);
  int64_t carried = 0;
  for (int round = 0; round < 2; round++) {
    rtx first, increment;
    if (src->code == PLUS) {
      first = rtx_op(src, 0);
      increment = constant_increment(rtx_op(src, 1), insn);
    } else if (src->code == REG && round == 0) {
      first = src;
      increment = const0_rtx();
    } else {
      return nullptr;
    }
    if (!increment || first->code != REG)
      return nullptr;
    carried = (int64_t) ((uint64_t) carried + (uint64_t) const_int_value(increment));
    if (reg_number(first) == regno)
      return make_const_int_in_mode(carried, rtx_mode_of(set_dest(set)));
    /* A temporary set from the register just before: t = r + c; r = t (+ d). */
    rtx previous = preceding_nonnote_insn(insn);
    rtx previous_set = previous && previous->code == INSN ? single_set_of(previous) : nullptr;
    if (!previous_set || !rtx_equal_p(set_dest(previous_set), first))
      return nullptr;
    insn = previous;
    src = set_src(previous_set);
    if (src->code != PLUS)
      return nullptr;
  }
  return nullptr;
}

int verify_addresses(iv_record *v, rtx increment, int unroll)
{
  rtx old = *v->address_slot;
  int64_t step = const_int_value(increment), last_offset;
  if (__builtin_mul_overflow(step, (int64_t) (unroll - 1), &last_offset)
      || last_offset != (int64_t) (int32_t) last_offset)
    return 0;
  int ok = validate_change(v->insn, v->address_slot, v->dest_reg, 0);
  if (ok) {
    rtx last = add_constant_to_rtx(copy_rtx(v->dest_reg), last_offset);
    ok = validate_change(v->insn, v->address_slot, last, 0);
  }
  if (*v->address_slot != old && !validate_change(v->insn, v->address_slot, old, 0))
    abort_with_location("unroll.c", __LINE__, "verify_addresses");
  return ok;
}

int find_splittable_givs(loop *l, iv_class *c, int kind, rtx increment, int unroll)
{
  int result = 0;
  for (iv_record *v = c->givs; v; v = v->next)
    for (iv_record *w = v->next; w; w = w->next)
      if (w->insn == v->insn && !w->same_insn_giv && v->reduced_reg && w->reduced_reg
          && rtx_equal_p(v->reduced_reg, w->reduced_reg))
        w->same_insn_giv = v;
  rtx base = nullptr;
  for (iv_record *v = c->givs; v; v = v->next) {
    if ((v->flags & IV_IGNORED) || !v->reduced_reg || v->multiplier->code != CONST_INT
        || v->ext_dependent)
      continue;
    if (v->giv_kind == GIV_IN_REGISTER
        && (!(v->flags & IV_COMPUTABLE_ANYWHERE) || back_jump_into_range_p(l, v->insn)))
      continue;
    rtx giv_increment = fold_rtx_mult_add(v->multiplier, increment, const0_rtx(), v->mode);
    if (!giv_increment || giv_increment->code != CONST_INT)
      continue;
    if (v->giv_kind == GIV_IN_ADDRESS && !offsets_fit_p(c, v, unroll))
      continue;
    if (v->combined_into && !v->combined_into->reduced_reg) {
      dump_text_line("giv combined with unreduced giv not split.\n");
      continue;
    }
    /* The register the copies step: the giv's own, or for an address
       giv the one of the giv it was combined into. */
    rtx stepped = v->giv_kind == GIV_IN_REGISTER ? v->reduced_reg : address_base_reg(v);
    if (!in_split_range_p(stepped)
        || (v->reduced_reg->code == REG && !in_split_range_p(v->reduced_reg)))
      continue;
    const iv_record *owner =
        v->giv_kind == GIV_IN_REGISTER || !v->combined_into ? v : v->combined_into;
    if (owner->combined_into && owner->combined_into != owner)
      continue;
    rtx owner_increment =
        fold_rtx_mult_add(owner->multiplier, increment, const0_rtx(), rtx_mode_of(stepped));
    if (!updates_understood_p(l, stepped, c->step_count, owner_increment))
      continue;
    if (!giv_register_usable_p(l, stepped, kind))
      continue;
    if (v->giv_kind == GIV_IN_REGISTER && v->reduced_reg->code != REG)
      continue;
    rtx value = const0_rtx();
    if (kind == UNROLL_COMPLETE) {
      if (!base) {
        base = c->regno < (uint32_t) split_reg_count ? split_reg_values[c->regno] : nullptr;
        if (!base)
          base = complete_biv_base(l, c);
      }
      value = fold_rtx_mult_add(v->multiplier, extend_for_giv(v, base), v->addend, v->mode);
      if (!value || !simple_value_p(value)) {
        value = gen_reg_rtx(v->mode);
        note_register_base_value(reg_number(value), v->addend, 0);
        emit_mult_add_before_loop(l, extend_for_giv(v, copy_rtx(base)), v->multiplier, v->addend,
                                  value);
      }
    }
    if (v->giv_kind == GIV_IN_REGISTER) {
      split_reg_values[reg_number(v->reduced_reg)] = value;
    } else if (!split_address_giv(l, c, v, kind, value, giv_increment, unroll)) {
      continue;
    }
    v->flags2 |= IV_SPLIT_DONE;
    if (v->reduced_reg->code == REG)
      split_reg_update_counts[reg_number(v->reduced_reg)] = c->step_count;
    result++;
    if (loop_dump_stream) {
      rtx dest = v->giv_kind == GIV_IN_REGISTER ? v->reduced_reg : v->dest_reg;
      int regno = dest->code == REG                                    ? reg_number(dest)
                  : dest->code == PLUS && rtx_op(dest, 0)->code == REG ? reg_number(rtx_op(dest, 0))
                                                                       : -1;
      fprintf(loop_dump_stream, "Giv %d at insn %d safe to split.\n", regno, insn_uid(v->insn));
    }
  }
  return result;
}

int find_splittable_regs(loop *l, int kind, int unroll)
{
  int result = 0;
  for (iv_class *c = loop_record(l)->iv_classes; c; c = c->next) {
    rtx increment = biv_class_increment(c);
    if (!increment || increment->code != CONST_INT || !c->steps)
      continue;
    rtx biv = c->steps->dest_reg;
    rtx final = nullptr;
    bool exit_stores = false;
    /* The updates are looked at first: a final value found is emitted. */
    bool split = in_split_range_p(biv) && reg_number(biv) == (int) c->regno
                 && updates_understood_p(l, biv, c->step_count, increment)
                 && biv_splittable_p(l, c, kind, &final, &exit_stores);
    if (split) {
      split_reg_values[c->regno] = kind == UNROLL_COMPLETE ? complete_biv_base(l, c) : const0_rtx();
      split_reg_update_counts[c->regno] = c->step_count;
      result += c->step_count;
      dump_int("Biv %d safe to split.\n", (int) c->regno);
    }
    result += find_splittable_givs(l, c, kind, increment, unroll);
    if (!split || !final)
      continue;
    if (notes_of(l)->exit_count) {
      /* The copies step a new register; the biv itself is given its
         value at the loop's end before the loop, which is right on
         leaving the loop at its end (an exit that reads the biv goes
         through a store of the copy's value). */
      split_exit_stores[c->regno] = exit_stores;
      rtx moved = gen_reg_rtx(rtx_mode_of(biv));
      note_register_base_value(reg_number(moved), c->steps->addend, 0);
      begin_sequence();
      emit_move_insn(moved, biv);
      emit_move_insn(biv, final);
      rtx seq = collect_sequence();
      finish_sequence();
      loop_insn_hoist(l, seq);
      if (loop_dump_stream)
        fprintf(loop_dump_stream, "Biv %d mapped to %d for split.\n", (int) c->regno,
                reg_number(moved));
      c->steps->src_reg = moved;
    } else if (final != const0_rtx()) {
      /* Without exits the biv gets its value after the loop. */
      loop_insn_sink(l, gen_move_insn(biv, final));
    }
  }
  return result;
}
