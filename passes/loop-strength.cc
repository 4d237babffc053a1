/* passes/loop-strength.cc: the induction-variable driver of one loop,
   strength reduction and giv combination: the bivs and givs are found;
   givs of one biv computable cheaply from another's register are
   combined with it; each worthwhile giv of a biv whose steps add or set
   invariants gets a new register, set before the loop to its value on
   entry and advanced (or set again) next to every step of the biv, and
   the giv's address or register uses then read that register; a biv
   whose uses can all go through reduced givs is eliminated
   (loop-reverse.cc). */
#include "passes/loop-internal.h"
#include "expand/expand.h"
#include "base/base.h"
#include "base/flag-options.h"

#include <cstdlib>
#include <utility>
#include <vector>

namespace {

enum { FLAGS_REGNUM = 17 };

/* Strength reduction proper; off leaves discovery and its dump alone. */
const bool strength_reduction_enabled = true;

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

/* The flags are not live before INSN: the first insn from INSN on that
   reads or sets them sets them without reading (a plain jump to a label
   is followed, at most a few). */
bool flags_dead_before_p(rtx insn)
{
  rtx flags = reg_rtx_for_regno(CCmode, FLAGS_REGNUM);
  int jumps = 0;
  for (rtx p = insn; p;) {
    if (rtl_insn_code_p(p)) {
      if (reg_read_in_pattern_p(flags, insn_pattern(p)))
        return false;
      if (reg_set_by_insn_p(flags, p))
        return true;
      if (p->code == JUMP_INSN && unconditional_label_jump_p(p) && jump_label(p) && jumps++ < 4) {
        p = jump_label(p);
        continue;
      }
      if (p->code != INSN)
        return false;
    }
    p = insn_next(p);
  }
  return false;
}

/* An invariant pseudo of MODE, or a constant. */
bool invariant_step_value_p(const loop *l, rtx x, machine_mode mode)
{
  return x->code == CONST_INT
         || (x->code == REG && reg_number(x) >= FIRST_PSEUDO_REGISTER && rtx_mode_of(x) == mode
             && invariant_in_loop_p(l, x) == 1);
}

/* Every step of the class adds a constant or an invariant pseudo in an
   insn that clobbers the flags, or sets the biv to one where the flags
   are dead (the giv's register is set again before it), and its entry
   value can be computed before the loop. */
bool reducible_class_p(const loop *l, const iv_class *c)
{
  if (!c->steps)
    return false;
  for (const iv_record *s = c->steps; s; s = s->next) {
    if (s->insn->code != INSN || !has_luid(s->insn)
        || !invariant_step_value_p(l, s->addend, rtx_mode_of(s->dest_reg)))
      return false;
    if (s->multiplier == const1_rtx()
            ? !insn_clobbers_flags_p(s->insn)
            : s->multiplier != const0_rtx() || !flags_dead_before_p(s->insn))
      return false;
  }
  rtx init = c->initial_value;
  return init && (init->code == CONST_INT || init->code == REG);
}

} // namespace

bool insn_clobbers_flags_p(rtx insn)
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

namespace {

bool step_insn_p(const iv_class *c, rtx insn)
{
  for (const iv_record *s = c->steps; s; s = s->next)
    if (s->insn == insn)
      return true;
  return false;
}

} // namespace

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

namespace {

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

/* What copying a register costs, the saving lost by a giv that keeps a
   copy into a user variable. */
constexpr int copy_cost = 4;

/* Register givs that feed another giv of the class, and givs whose value
   the reduction could not keep (a zero or variable multiplier, an addend
   that cannot be computed before the loop, a value of an
   extended biv whose range is not known, an address in a step insn), are
   not reduced.  A register giv that is not replaceable keeps its
   register, copied from the reduced one after its insn: only one
   computed on every iteration (the reduced register's steps run on
   every iteration), not one of an extended biv or a reversed class, nor
   one set by a call. */
bool giv_reducible_p(const iv_class *c, const iv_record *v)
{
  if (v->multiplier->code != CONST_INT || v->multiplier == const0_rtx()
      || !hoistable_value_p(v->addend))
    return false;
  if (v->giv_kind == GIV_IN_REGISTER) {
    if (!(v->flags & IV_REPLACEABLE)
        && (!(v->flags & IV_EVERY_ITERATION) || (v->flags & IV_MAYBE_MULTIPLE) || v->ext_dependent
            || (c->flags & IV_CLASS_REVERSED) || v->insn->code != INSN
            || reg_number(v->dest_reg) < FIRST_PSEUDO_REGISTER))
      return false;
    return !feeds_register_giv_p(c, v);
  }
  return !step_insn_p(c, v->insn);
}

/* The giv's register holds B * M + A on entry to the loop. */
rtx giv_initial_value(const iv_class *c, const iv_record *v)
{
  return extend_for_giv(v, c->initial_value);
}

void note_seq_base_values(rtx seq)
{
  if (!seq)
    return;
  if (seq->code == SEQUENCE) {
    for (int i = 0; i < rtx_vec_length(seq, 0); i++) {
      rtx insn = rtx_vec_elt(seq, 0, i);
      if (insn->code != INSN)
        continue;
      rtx set = single_set_of(insn);
      if (set && set_dest(set)->code == REG)
        note_register_base_value(reg_number(set_dest(set)), set_src(set), 0);
    }
  } else if (seq->code == SET && set_dest(seq)->code == REG) {
    note_register_base_value(reg_number(set_dest(seq)), set_src(seq), 0);
  }
}

/* Gives V its register (unless it has one), its entry value and its
   increments next to every step of the class. */
void emit_giv_increments(loop *l, iv_class *c, iv_record *v)
{
  if (!v->reduced_reg)
    v->reduced_reg = gen_reg_rtx(v->mode);
  for (iv_record *s = c->steps; s; s = s->next) {
    if (s->multiplier != const1_rtx())
      /* The biv is set to the invariant: the register restarts there. */
      emit_mult_add_before(l, s->addend, v->multiplier, v->addend, v->reduced_reg, s->insn);
    else if (s->addend->code == CONST_INT)
      emit_insn_preceding(build_increment_seq(s->addend, v->multiplier, v->reduced_reg), s->insn);
    else
      emit_mult_add_before(l, s->addend, v->multiplier, v->reduced_reg, v->reduced_reg, s->insn);
  }
  emit_mult_add_before_loop(l, giv_initial_value(c, v), v->multiplier, v->addend, v->reduced_reg);
}

unsigned reg_pointer_align(rtx reg)
{
  int regno = reg_number(reg);
  const emission_state *state = current_emission_state;
  return regno >= 0 && regno < state->regno_capacity ? state->regno_pointer_align[regno] : 0;
}

/* The reduced register's pointer alignment. */
void set_reduced_alignment(const iv_record *v)
{
  rtx reg = v->reduced_reg;
  if (!reg || reg->code != REG)
    return;
  unsigned align = 0;
  if (v->giv_kind == GIV_IN_REGISTER && v->dest_reg->frame_related) {
    align = reg_pointer_align(v->dest_reg);
  } else if (v->src_reg->frame_related) {
    align = reg_pointer_align(v->src_reg);
    if (align
        && (v->addend->code != CONST_INT
            || const_int_value(v->addend) % (align / 8 ? align / 8 : 1)))
      align = 0;
  } else if (v->addend->code == REG && v->addend->frame_related) {
    align = reg_pointer_align(v->addend);
    if (align
        && (v->multiplier->code != CONST_INT
            || const_int_value(v->multiplier) % (align / 8 ? align / 8 : 1)))
      align = 0;
  } else if (v->giv_kind != GIV_IN_ADDRESS) {
    return;
  }
  set_reg_pointer_align(reg, align);
}

/* The reduced givs' uses read their registers: addresses directly, the
   registers of replaceable register givs through the register map. */
void rewrite_reduced_givs(loop *l, iv_class *c, rtx *reg_map)
{
  for (iv_record *v = c->givs; v; v = v->next) {
    if (v->combined_into && (v->combined_into->flags & IV_IGNORED))
      v->flags |= IV_IGNORED;
    if (v->flags & IV_IGNORED)
      continue;
    if (v->combined_into)
      v->reduced_reg =
          replace_rtx(v->reduced_reg, v->combined_into->dest_reg, v->combined_into->reduced_reg);
    set_reduced_alignment(v);
    if (v->giv_kind == GIV_IN_ADDRESS) {
      validate_change(v->insn, v->address_slot, v->reduced_reg, 0);
    } else if (!(v->flags & IV_REPLACEABLE)) {
      /* The register keeps its insn (which the copy makes dead) and its
         value everywhere. */
      emit_insn_following(gen_move_insn(v->dest_reg, v->reduced_reg), v->insn);
    } else {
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

/* Giv combination. */

struct combine_stat {
  int giv_number;
  int total_benefit;
};

/* The number of insns of the loop using the register, as far as the
   loop's register table knows: 1 for a single using insn. */
bool single_use_in_loop_p(const loop_reg_table *table, rtx reg)
{
  int regno = reg_number(reg);
  if (regno < 0 || regno >= table->count)
    return false;
  rtx use = table->entries[regno].single_use;
  return use && use != const0_rtx();
}

} // namespace

int compare_combine_stats(const void *x, const void *y)
{
  const combine_stat *a = (const combine_stat *) x, *b = (const combine_stat *) y;
  if (a->total_benefit != b->total_benefit)
    return b->total_benefit > a->total_benefit ? 1 : -1;
  return a->giv_number - b->giv_number;
}

rtx express_addend_difference(rtx a, rtx b, rtx m)
{
  int64_t mv = const_int_value(m);
  if (mv == 0)
    return b;
  if (mv != 1 && a->code != CONST_INT)
    return nullptr;
  while (a->code == PLUS && b->code == PLUS) {
    rtx ra = rtx_op(a, 0)->code == PLUS ? rtx_op(a, 1) : rtx_op(a, 0);
    rtx oa = ra == rtx_op(a, 0) ? rtx_op(a, 1) : rtx_op(a, 0);
    rtx rb = rtx_op(b, 0)->code == PLUS ? rtx_op(b, 1) : rtx_op(b, 0);
    rtx ob = rb == rtx_op(b, 0) ? rtx_op(b, 1) : rtx_op(b, 0);
    if (rtx_equal_p(ra, rb)) {
      a = oa;
      b = ob;
    } else if (ob->code != PLUS && rtx_equal_p(ra, ob)) {
      a = oa;
      b = rb;
    } else if (oa->code != PLUS && rtx_equal_p(oa, rb)) {
      a = ra;
      b = ob;
    } else {
      rtx x = express_addend_difference(a, ob, m);
      return x ? make_rtx_ee(PLUS, rtx_mode_of(b), rb, x) : nullptr;
    }
  }
  machine_mode mode = rtx_mode_of(b) != VOIDmode ? rtx_mode_of(b) : rtx_mode_of(a);
  if (a->code == PLUS) {
    rtx other = rtx_equal_p(rtx_op(a, 1), b)   ? rtx_op(a, 0)
                : rtx_equal_p(rtx_op(a, 0), b) ? rtx_op(a, 1)
                                               : nullptr;
    if (!other || other->code != CONST_INT)
      return nullptr;
    __int128 value = -(__int128) const_int_value(other) * mv;
    if (value > INT64_MAX || value < INT64_MIN)
      return nullptr;
    return make_const_int_in_mode((int64_t) value, mode == VOIDmode ? word_machine_mode : mode);
  }
  if (a->code == CONST_INT) {
    __int128 value = -(__int128) const_int_value(a) * mv;
    if (value > INT64_MAX || value < INT64_MIN)
      return nullptr;
    return add_constant_to_rtx(b, (int64_t) value);
  }
  if (constant_rtx_p(a))
    return build_simplified_binary(MINUS, mode, b, a);
  if (b->code == PLUS) {
    if (rtx_equal_p(a, rtx_op(b, 0)))
      return rtx_op(b, 1);
    if (rtx_equal_p(a, rtx_op(b, 1)))
      return rtx_op(b, 0);
    return nullptr;
  }
  return rtx_equal_p(a, b) ? const0_rtx() : nullptr;
}

rtx express_giv_by_giv(const iv_record *g1, const iv_record *g2)
{
  int64_t m;
  if (g1->multiplier->code == CONST_INT && g2->multiplier->code == CONST_INT) {
    int64_t m1 = const_int_value(g1->multiplier), m2 = const_int_value(g2->multiplier);
    if (m1 == 0 || (m1 == -1 && m2 == INT64_MIN) || m2 % m1)
      return nullptr;
    m = m2 / m1;
  } else if (rtx_equal_p(g1->multiplier, g2->multiplier)) {
    m = 1;
  } else {
    return nullptr;
  }
  rtx mult = make_shared_const_int(m);
  rtx x = express_addend_difference(g1->addend, g2->addend, mult);
  if (!x && m > 1) {
    rtx a = g1->addend, scaled;
    if (a->code == CONST_INT) {
      __int128 value = (__int128) const_int_value(a) * m;
      if (value > INT64_MAX || value < INT64_MIN)
        return nullptr;
      scaled = make_shared_const_int((int64_t) value);
    } else if (a->code == MULT && rtx_op(a, 1)->code == CONST_INT) {
      __int128 value = (__int128) const_int_value(rtx_op(a, 1)) * m;
      if (value > INT64_MAX || value < INT64_MIN)
        return nullptr;
      scaled =
          make_rtx_ee(MULT, rtx_mode_of(a), rtx_op(a, 0), make_shared_const_int((int64_t) value));
    } else {
      scaled = make_rtx_ee(MULT, g2->mode, a, mult);
    }
    x = express_addend_difference(scaled, g2->addend, const1_rtx());
  }
  if (!x)
    return nullptr;
  if (m == 0)
    return x;
  rtx r = m == 1 ? g1->dest_reg : make_rtx_ee(MULT, g2->mode, g1->dest_reg, mult);
  if (x == const0_rtx())
    return r;
  if (x->code == PLUS && constant_rtx_p(rtx_op(x, 1)))
    return make_rtx_ee(PLUS, g2->mode, make_rtx_ee(PLUS, g2->mode, r, rtx_op(x, 0)), rtx_op(x, 1));
  return make_rtx_ee(PLUS, g2->mode, r, x);
}

rtx givs_combinable_p(const iv_record *g1, const iv_record *g2)
{
  /* A register giv that is not replaceable is copied from a register. */
  if (g2->giv_kind == GIV_IN_REGISTER && !(g2->flags & IV_REPLACEABLE))
    return nullptr;
  /* A narrower giv is never the base for a wider one; a wider one gives
     a narrower its low part, which is the narrower giv's value whatever
     the extension or truncation between them. */
  if (mode_bytes(g1->mode) < mode_bytes(g2->mode))
    return nullptr;
  if (g1->mode != g2->mode) {
    /* Only the register itself has a low part to take, when G2 is G1's
       value: the same constant multiplier and addend (any other
       expression of G1 would mix the two modes). */
    if (g1->giv_kind != GIV_IN_REGISTER || g1->multiplier->code != CONST_INT
        || g1->addend->code != CONST_INT || !rtx_equal_p(g1->multiplier, g2->multiplier)
        || !rtx_equal_p(g1->addend, g2->addend))
      return nullptr;
    return gen_lowpart_common(g2->mode, g1->dest_reg);
  }
  rtx e = express_giv_by_giv(g1, g2);
  if (!e)
    return nullptr;
  if (e == g1->dest_reg && (g1->giv_kind == GIV_IN_REGISTER || g2->giv_kind == GIV_IN_ADDRESS))
    return e;
  if (g2->giv_kind == GIV_IN_ADDRESS && g2->mem_ref
      && address_ok_for_mode_p(rtx_mode_of(g2->mem_ref), e))
    return e;
  return nullptr;
}

void combine_class_givs(const loop_reg_table *table, iv_class *c)
{
  int n = 0;
  for (iv_record *v = c->givs; v; v = v->next)
    if (!(v->flags & IV_IGNORED))
      n++;
  if (n < 2)
    return;
  std::vector<iv_record *> givs;
  for (iv_record *v = c->givs; v; v = v->next)
    if (!(v->flags & IV_IGNORED))
      givs.push_back(v);
  std::vector<combine_stat> stats((size_t) n);
  std::vector<rtx> matrix((size_t) n * (size_t) n, nullptr);
  rtx reg_address_probe = gen_reg_rtx(pointer_machine_mode);
  for (int i = 0; i < n; i++) {
    iv_record *g1 = givs[(size_t) i];
    stats[(size_t) i].giv_number = i;
    stats[(size_t) i].total_benefit = 0;
    if (g1->giv_kind == GIV_IN_REGISTER && single_use_in_loop_p(table, g1->dest_reg))
      continue;
    int total = g1->benefit + ((g1->flags2 & IV_NO_CONST_ADDEND) ? 1 : 0);
    for (int j = 0; j < n; j++) {
      if (i == j)
        continue;
      iv_record *g2 = givs[(size_t) j];
      if (rtx e = givs_combinable_p(g1, g2)) {
        matrix[(size_t) i * (size_t) n + (size_t) j] = e;
        total += g2->benefit + 3;
      }
    }
    stats[(size_t) i].total_benefit = total;
  }
  for (;;) {
    std::qsort(stats.data(), (size_t) n, sizeof(combine_stat), compare_combine_stats);
    if (loop_dump_stream) {
      fputs("Sorted combine statistics:\n", loop_dump_stream);
      for (const combine_stat &s : stats) {
        iv_record *g = givs[(size_t) s.giv_number];
        if (!g->combine_count && !g->combined_into)
          fprintf(loop_dump_stream, " {%d, %d}", insn_uid(g->insn), s.total_benefit);
      }
      fputc('\n', loop_dump_stream);
    }
    bool again = false;
    for (int k = 0; k < n && !again; k++) {
      int i = stats[(size_t) k].giv_number;
      iv_record *g1 = givs[(size_t) i];
      if (g1->combine_count || g1->combined_into)
        continue;
      int sum = 0;
      for (int j = 0; j < n; j++) {
        iv_record *g2 = givs[(size_t) j];
        rtx e = matrix[(size_t) i * (size_t) n + (size_t) j];
        if (j == i || !e || g2->combined_into || g2->combine_count)
          continue;
        g2->reduced_reg = e;
        g2->combined_into = g1;
        if (g2->giv_kind == GIV_IN_ADDRESS && g2->mem_ref)
          g2->benefit += address_cost_estimate(reg_address_probe, rtx_mode_of(g2->mem_ref))
                         - address_cost_estimate(e, rtx_mode_of(g2->mem_ref));
        g1->combine_count++;
        g1->lifetime += g2->lifetime;
        sum += g2->benefit;
        if (!(g2->flags & IV_REPLACEABLE) && g2->dest_reg->volatil)
          sum -= copy_cost;
        for (combine_stat &s : stats)
          if (matrix[(size_t) s.giv_number * (size_t) n + (size_t) j])
            s.total_benefit -= g2->benefit + 3;
        if (loop_dump_stream)
          fprintf(loop_dump_stream,
                  "giv at %d combined with giv at %d; new benefit %d + %d, lifetime %d\n",
                  insn_uid(g2->insn), insn_uid(g1->insn), g1->benefit, sum, g1->lifetime);
      }
      if (g1->combine_count) {
        for (combine_stat &s : stats)
          if (matrix[(size_t) s.giv_number * (size_t) n + (size_t) i])
            s.total_benefit -= g1->benefit + 3;
        g1->benefit += sum;
        again = true;
      }
    }
    if (!again)
      break;
  }
}

int cheap_product_p(rtx a, rtx b)
{
  if (a->code == CONST_INT)
    std::swap(a, b);
  if (a->code == CONST_INT && b->code == CONST_INT)
    return 1;
  if (b->code != CONST_INT)
    return 0;
  begin_sequence();
  expand_mult(rtx_mode_of(a), a, b, nullptr, 1);
  rtx seq = collect_sequence();
  finish_sequence();
  auto costly = [](rtx pattern) {
    if (pattern->code == PARALLEL && rtx_vec_length(pattern, 0) > 0)
      pattern = rtx_vec_elt(pattern, 0, 0);
    return pattern->code == SET && set_src(pattern)->code == MULT;
  };
  if (seq->code != SEQUENCE)
    return !costly(seq);
  if (rtx_vec_length(seq, 0) > 3)
    return 0;
  for (int i = 0; i < rtx_vec_length(seq, 0); i++) {
    rtx insn = rtx_vec_elt(seq, 0, i);
    if (insn->code != INSN || costly(insn_pattern(insn)))
      return 0;
  }
  return 1;
}

int mult_add_cost(rtx b, rtx m, rtx a, rtx reg)
{
  rtx seq = build_mult_add_seq(b, m, a, reg);
  int cost = 0;
  if (seq->code == SEQUENCE) {
    for (int i = rtx_vec_length(seq, 0) - 1; i >= 0; i--) {
      rtx insn = rtx_vec_elt(seq, 0, i);
      rtx set = rtl_insn_code_p(insn) ? single_set_of(insn) : nullptr;
      if (set)
        cost += expression_cost_estimate(set_src(set), SET);
    }
  } else if (seq->code == SET) {
    cost += expression_cost_estimate(set_src(seq), SET);
  }
  return cost;
}

int giv_reduction_benefit(const loop *l, const iv_class *c, const iv_record *v, rtx test_reg)
{
  (void) l;
  rtx probe = fresh_reg_rtx(v->mode, reg_number(test_reg));
  int add_cost = mult_add_cost(c->steps->addend, v->multiplier, probe, probe);
  int benefit = v->benefit;
  if (!(v->flags & IV_REPLACEABLE) && !(c->flags & IV_CLASS_ELIMINABLE)
      && v->giv_kind == GIV_IN_REGISTER && v->dest_reg->volatil)
    benefit -= copy_cost;
  return benefit - add_cost * c->step_count;
}

int loop_biv_eliminable_p(loop *l, iv_class *c, int threshold, int insn_count)
{
  const loop_notes *notes = notes_of(l);
  rtx reg = c->steps->dest_reg;
  int regno = reg_number(reg);
  const reg_info_record *info =
      (uint64_t) regno < register_info_count ? reg_info((uint64_t) regno) : nullptr;
  if (info && info->last_uid > 0 && info->last_uid < loop_uid_limit && info->first_uid > 0
      && info->first_uid < loop_uid_limit && info->last_note_uid < loop_uid_limit
      && uid_luid_map[info->last_uid] < luid_of(notes->end_note)
      && uid_luid_map[info->last_note_uid] < luid_of(notes->end_note) && c->init_insn
      && has_luid(c->init_insn) && uid_luid_map[info->first_uid] >= luid_of(c->init_insn)
      && !(c->init_set && c->init_set->code == SET
           && rtx_mentioned_in_p(reg, set_src(c->init_set))))
    return eliminate_biv_uses(l, c, 0, threshold, insn_count);
  c->final_value = compute_final_biv_value(l, c);
  if (c->final_value)
    return eliminate_biv_uses(l, c, 0, threshold, insn_count);
  if (loop_dump_stream) {
    fprintf(loop_dump_stream, "Cannot eliminate biv %d.\n", c->regno);
    fprintf(loop_dump_stream, "First use: insn %d, last use: insn %d.\n",
            info ? info->first_uid : 0, info ? info->last_uid : 0);
  }
  return 0;
}

void emit_mult_add_before_loop(loop *l, rtx b, rtx m, rtx a, rtx reg)
{
  rtx seq = build_mult_add_seq(copy_rtx(b), copy_rtx(m), copy_rtx(a), reg);
  loop_insn_hoist(l, seq);
  note_seq_base_values(seq);
}

void emit_mult_add_before(loop *l, rtx b, rtx m, rtx a, rtx reg, rtx insn)
{
  if (!insn) {
    emit_mult_add_before_loop(l, b, m, a, reg);
    return;
  }
  rtx seq = build_mult_add_seq(copy_rtx(b), copy_rtx(m), copy_rtx(a), reg);
  update_reg_last_use(a, insn);
  update_reg_last_use(b, insn);
  update_reg_last_use(m, insn);
  emit_insn_preceding(seq, insn);
  note_seq_base_values(seq);
}

namespace {

/* Strength reduction of one class: combination, the worth-while test,
   the new registers and their increments, and the uses rewritten. */
void reduce_class(loop *l, iv_class *c, rtx *reg_map, int threshold, int insn_count, rtx test_reg)
{
  loop_scan_record *record = loop_record(l);
  int eliminable = loop_biv_eliminable_p(l, c, threshold, insn_count);
  if (eliminable)
    c->flags |= IV_CLASS_ELIMINABLE;
  bool fully_reduced = check_ext_dependent_givs(record, c) != 0;
  /* A register giv feeding another giv dies once that one is reduced,
     so its own refusal leaves the class fully reduced. */
  for (iv_record *v = c->givs; v; v = v->next)
    if (!(v->flags & IV_IGNORED) && !giv_reducible_p(c, v)) {
      v->flags |= IV_IGNORED;
      if (v->giv_kind != GIV_IN_REGISTER || !feeds_register_giv_p(c, v))
        fully_reduced = false;
    }
  combine_class_givs(&record->regs, c);
  for (iv_record *v = c->givs; v; v = v->next) {
    if ((v->flags & IV_IGNORED) || v->combined_into)
      continue;
    int benefit = giv_reduction_benefit(l, c, v, test_reg);
    int64_t product = (int64_t) v->lifetime * threshold * benefit;
    if (!flag_reduce_all_givs && product < insn_count && !(c->flags & IV_CLASS_REVERSED)) {
      if (loop_dump_stream)
        fprintf(loop_dump_stream, "giv of insn %d not worth while, %d vs %d.\n", insn_uid(v->insn),
                (int) product, insn_count);
      v->flags |= IV_IGNORED;
      fully_reduced = false;
      continue;
    }
    for (iv_record *s = c->steps; s; s = s->next)
      if (s->multiplier == const1_rtx() && !cheap_product_p(s->addend, v->multiplier)) {
        if (loop_dump_stream)
          fprintf(loop_dump_stream, "giv of insn %d: would need a multiply.\n", insn_uid(v->insn));
        v->flags |= IV_IGNORED;
        fully_reduced = false;
        break;
      }
  }
  /* A combined giv whose base was refused is not reduced either. */
  for (iv_record *v = c->givs; v; v = v->next)
    if (v->combined_into && (v->combined_into->flags & IV_IGNORED))
      fully_reduced = false;
  mark_dies_after_reduction(c);
  for (iv_record *v = c->givs; v; v = v->next)
    if (!(v->flags & IV_IGNORED) && !v->combined_into)
      emit_giv_increments(l, c, v);
  rewrite_reduced_givs(l, c, reg_map);
  for (iv_record *v = c->givs; v; v = v->next)
    if (!(v->flags & IV_DIES_AFTER_REDUCTION) && v->combined_into)
      v->combined_into->flags &= ~IV_DIES_AFTER_REDUCTION;
  if (fully_reduced)
    c->flags |= IV_CLASS_FULLY_REDUCED;
  /* The biv keeps its steps, so its value after the loop stays right
     whatever the exits; the final value is stored after a loop left at
     its end only, where it frees the steps. */
  bool store_final = c->final_value && c->final_value != const0_rtx()
                     && !(c->flags & IV_CLASS_REVERSED) && !notes_of(l)->exit_count;
  if (fully_reduced && eliminable && eliminate_biv_uses(l, c, 1, threshold, insn_count)) {
    if (store_final)
      loop_insn_sink(l, gen_move_insn(c->steps->dest_reg, c->final_value));
    if (loop_dump_stream)
      fprintf(loop_dump_stream, "Reg %d: biv eliminated\n", c->regno);
  } else if (store_final) {
    loop_insn_sink(l, gen_move_insn(c->steps->dest_reg, c->final_value));
  }
}

/* Unrolling: every loop under -funroll-loops; otherwise, on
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

} // namespace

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
  rtx test_reg = fresh_reg_rtx(word_machine_mode, FIRST_PSEUDO_REGISTER + 5);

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
      try_loop_reversal(l, insn_count);
      rtx *reg_map = (rtx *) calloc_or_exit((size_t) max_reg_before_loop + 1, sizeof(rtx));
      bool any_map = false;
      for (iv_class *c = record->iv_classes; c; c = c->next) {
        if (!reducible_class_p(l, c))
          continue;
        reduce_class(l, c, reg_map, threshold, insn_count, test_reg);
        for (iv_record *v = c->givs; v; v = v->next)
          if (v->giv_kind == GIV_IN_REGISTER && v->reduced_reg && !(v->flags & IV_IGNORED))
            any_map = true;
      }
      if (any_map)
        rewrite_through_map(l, reg_map, max_reg_before_loop);
      free(reg_map);
    }
  }
  maybe_unroll_loop(l, insn_count, flags);
  predict_loop_iterations(l, flags);
  if (loop_dump_stream)
    fputc('\n', loop_dump_stream);
  free_loop_ivs(l);
}
