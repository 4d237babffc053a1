/* passes/loop-reverse.cc: loop reversal (a loop whose counter only counts
   up to a bound is made to count down to zero, and a count-down loop's
   last jump gets a REG_NONNEG note), biv elimination (a biv's comparisons
   are rewritten into comparisons of a reduced giv: an address giv, or a
   giv whose values the loop's count bounds), and the last-use service of
   the loop optimiser. */
#include "passes/loop-internal.h"
#include "expand/expand.h"
#include "base/base.h"

namespace {

enum { FLAGS_REGNUM = 17 };

void add_nonneg_note(rtx jump, rtx reg)
{
  if (!lookup_regno_note(jump, REG_NONNEG, reg_number(reg)))
    insn_reg_notes(jump) = new_expr_list_node(REG_NONNEG, reg, insn_reg_notes(jump));
}

/* LABEL lies in the loop before INSN. */
bool label_in_loop_before_p(const loop *l, rtx label, rtx insn)
{
  for (rtx p = notes_of(l)->start_note; p && p != insn; p = insn_next(p))
    if (p == label)
      return true;
  return false;
}

/* The largest signed value of a WIDTH-bit mode. */
int64_t signed_max(int width)
{
  return width >= 64 ? INT64_MAX : ((int64_t) 1 << (width - 1)) - 1;
}

/* A loop that already counts its biv down to zero gets the
   REG_NONNEG note when the biv cannot go negative. */
int note_count_down_loop(const loop *l, iv_class *b, rtx jump)
{
  iv_record *step = b->steps;
  int64_t d = const_int_value(step->addend);
  rtx init = b->initial_value;
  if (init && init->code == CONST_INT && const_int_value(init) > 0 && d != INT64_MIN
      && const_int_value(init) % -d == 0) {
    add_nonneg_note(jump, step->dest_reg);
    b->flags |= IV_CLASS_NONNEG;
    return 1;
  }
  /* A guard before the loop leaving it when the biv is negative. */
  rtx start = notes_of(l)->start_note;
  for (rtx p = insn_prev(start); p && p->code != CODE_LABEL; p = insn_prev(p)) {
    if (p->code != JUMP_INSN)
      continue;
    rtx cond = extract_loop_jump_condition(l, p);
    if (cond && cond->code == LT && rtx_equal_p(rtx_op(cond, 0), step->dest_reg)
        && rtx_op(cond, 1) == const0_rtx() && !reg_set_in_range_p(step->dest_reg, p, start)
        && d == -1) {
      add_nonneg_note(jump, step->dest_reg);
      b->flags |= IV_CLASS_NONNEG;
      return 1;
    }
  }
  return 0;
}

/* The biv is used in the loop only for counting: by its step, the
   compare F and the final jump J, not by any giv or initial value. */
bool counting_only_p(const loop *l, iv_class *b, rtx f, rtx j)
{
  const loop_notes *notes = notes_of(l);
  const loop_scan_record *record = loop_record(l);
  rtx reg = b->steps->dest_reg;
  if (b->giv_count || notes->exit_count || record->multiple_exit_targets)
    return false;
  for (rtx p = notes->start_note; p && p != notes->end_note; p = insn_next(p)) {
    if (!rtl_insn_code_p(p) || p == b->steps->insn)
      continue;
    if (!rtx_mentioned_in_p(reg, insn_pattern(p)))
      continue;
    /* The compare may set only the flags. */
    if (p == j)
      continue;
    if (p == f) {
      rtx set = single_set_of(f);
      if (set && insn_pattern(f) == set && set_dest(set)->code == REG
          && reg_number(set_dest(set)) == FLAGS_REGNUM)
        continue;
    }
    return false;
  }
  for (iv_class *c = record->iv_classes; c; c = c->next)
    if (c->init_set && c->init_set->code == SET && rtx_mentioned_in_p(reg, set_src(c->init_set)))
      return false;
  return true;
}

/* The flags set by INSN are read only by the jump right after it, a
   jump of the loop, and not where that jump goes or falls through to
   before being set again. */
bool flags_read_only_by_p(const loop *l, rtx insn, rtx jump)
{
  rtx flags = reg_rtx_for_regno(CCmode, FLAGS_REGNUM);
  const loop_notes *notes = notes_of(l);
  if (following_nonnote_insn(insn) != jump || !has_luid(jump) || !has_luid(notes->end_note)
      || luid_of(jump) >= luid_of(notes->end_note))
    return false;
  rtx starts[2] = {jump, jump_label(jump)};
  for (rtx from : starts) {
    if (!from)
      return false;
    for (rtx p = insn_next(from); p; p = insn_next(p)) {
      if (p->code == CODE_LABEL || p->code == BARRIER)
        continue;
      if (!rtl_insn_code_p(p))
        continue;
      if (reg_read_in_pattern_p(flags, insn_pattern(p)))
        return false;
      if (reg_set_by_insn_p(flags, p) || p->code == JUMP_INSN || p->code == CALL_INSN)
        break;
    }
  }
  return true;
}

/* The comparison code of the jump reading the flags: 1 signed or an
   equality, 2 unsigned, 0 none of these. */
int jump_compare_kind(rtx jump)
{
  rtx cond = extract_jump_condition(jump, nullptr);
  if (!cond)
    return 0;
  switch (cond->code) {
  case EQ:
  case NE:
  case LT:
  case LE:
  case GT:
  case GE: return 1;
  case LTU:
  case LEU:
  case GTU:
  case GEU: return 2;
  default: return 0;
  }
}

/* Constants no further from zero than this take part in rewritten
   comparisons, and multipliers no larger, so that bound × multiplier +
   addend, like the giv's own values, stays within 2^51 of an address
   and cannot wrap. */
constexpr int64_t COMPARE_LIMIT = (int64_t) 1 << 31;
constexpr int64_t MULTIPLIER_LIMIT = (int64_t) 1 << 20;

/* The step S sets the biv to a constant rather than adding to it. */
bool sets_biv_to_constant_p(const iv_record *s)
{
  return s->multiplier == const0_rtx() && s->addend->code == CONST_INT;
}

/* Every step adds a constant within COMPARE_LIMIT or sets the biv to
   one; *SETS tells whether a step sets it. */
bool steps_small_p(const iv_class *b, bool *sets)
{
  *sets = false;
  for (const iv_record *s = b->steps; s; s = s->next) {
    if ((s->multiplier != const1_rtx() && !sets_biv_to_constant_p(s))
        || s->addend->code != CONST_INT || const_int_value(s->addend) > COMPARE_LIMIT
        || const_int_value(s->addend) < -COMPARE_LIMIT)
      return false;
    if (s->multiplier != const1_rtx())
      *sets = true;
  }
  return true;
}

/* The biv starts at a non-negative constant and only rises or is set to
   a non-negative constant, so at every comparison it is non-negative (it
   indexes memory, so it cannot rise past the signed range) and compares
   alike signed and unsigned. */
bool biv_rises_from_nonneg_p(const iv_class *b)
{
  rtx init = b->initial_value;
  if (!init || init->code != CONST_INT || const_int_value(init) < 0)
    return false;
  for (const iv_record *s = b->steps; s; s = s->next)
    if (sets_biv_to_constant_p(s) ? const_int_value(s->addend) < 0
                                  : s->multiplier != const1_rtx() || s->addend->code != CONST_INT
                                        || const_int_value(s->addend) <= 0)
      return false;
  return true;
}

/* The address A of an object, plus an offset within COMPARE_LIMIT: a
   value far from the ends of the signed range. */
bool symbolic_base_p(rtx a)
{
  if (a->code == SYMBOL_REF || a->code == LABEL_REF)
    return true;
  if (a->code != CONST || rtx_op(a, 0)->code != PLUS)
    return false;
  rtx base = rtx_op(rtx_op(a, 0), 0), offset = rtx_op(rtx_op(a, 0), 1);
  return (base->code == SYMBOL_REF || base->code == LABEL_REF) && offset->code == CONST_INT
         && const_int_value(offset) <= COMPARE_LIMIT && const_int_value(offset) >= -COMPARE_LIMIT;
}

int asm_walk(rtx *location, void *)
{
  return *location && (*location)->code == ASM_OPERANDS ? 1 : 0;
}

/* The giv G may stand for the biv at all: a positive constant
   multiplier, so its value moves with the biv, computable anywhere in the
   biv's mode, not of an extension of the biv, and (once reduced) held in
   a register of its own. */
bool giv_tracks_biv_p(const iv_record *g, machine_mode mode, int eliminate)
{
  if (g->multiplier->code != CONST_INT || const_int_value(g->multiplier) <= 0)
    return false;
  if ((g->flags & (IV_IGNORED | IV_DIES_AFTER_REDUCTION)) || g->ext_dependent)
    return false;
  if (!(g->flags & IV_COMPUTABLE_ANYWHERE) || g->mode != mode)
    return false;
  return !eliminate || (g->reduced_reg && g->reduced_reg->code == REG && !g->combined_into);
}

/* G stands for the biv by its addresses: an address giv with a pointer
   addend and a multiplier up to MULTIPLIER_LIMIT, used on every
   iteration, so the values the comparison sees are addresses the loop
   reads or writes (or one step past the last). */
bool address_giv_for_compare_p(const iv_record *g)
{
  rtx a = g->addend;
  if (const_int_value(g->multiplier) > MULTIPLIER_LIMIT)
    return false;
  if (!(a->code == SYMBOL_REF || a->code == LABEL_REF || a->code == CONST
        || (a->code == REG && a->frame_related)))
    return false;
  return g->giv_kind == GIV_IN_ADDRESS && (g->flags & IV_EVERY_ITERATION)
         && !(g->flags & IV_MAYBE_MULTIPLE)
         && !walk_rtx_tree(&insn_pattern(g->insn), asm_walk, nullptr);
}

/* The values the biv of B can hold anywhere in the loop, when it starts
   at a constant, every step adds a constant and runs at most once per
   iteration or sets the biv to a constant, and the loop's count is
   known: after K iterations of at most the count plus one (an entry at
   the exit test), the biv lies between the lowest of the start and the
   constants set plus K times the sum of the negative steps and the
   highest of them plus K times the sum of the positive ones.  False when
   not known or not within the biv's signed range (where it would
   wrap). */
bool biv_value_range(const loop *l, const iv_class *b, __int128 *lo, __int128 *hi)
{
  uint64_t count = loop_record(l)->iteration_count;
  rtx init = b->initial_value;
  if (!count || count > ((uint64_t) 1 << 40) || !init || init->code != CONST_INT
      || b->step_count > 64 || (b->flags & IV_CLASS_REVERSED))
    return false;
  __int128 up = 0, down = 0;
  __int128 lowest = const_int_value(init), highest = lowest;
  for (const iv_record *s = b->steps; s; s = s->next) {
    if (s->addend->code != CONST_INT)
      return false;
    int64_t d = const_int_value(s->addend);
    if (d > ((int64_t) 1 << 62) || d < -((int64_t) 1 << 62))
      return false;
    if (sets_biv_to_constant_p(s)) {
      lowest = d < lowest ? d : lowest;
      highest = d > highest ? d : highest;
      continue;
    }
    if (s->multiplier != const1_rtx() || (s->flags & IV_MAYBE_MULTIPLE))
      return false;
    (d > 0 ? up : down) += d;
  }
  __int128 k = (__int128) count + 1;
  *lo = lowest + k * down;
  *hi = highest + k * up;
  int width = (int) mode_bits(rtx_mode_of(b->steps->dest_reg));
  return width > 0 && width <= 64 && *lo >= -(__int128) signed_max(width) - 1
         && *hi <= signed_max(width);
}

/* G stands for the biv by its values: a constant addend, the biv's values
   known to lie in [LO, HI], and G's values there and at the constant ARG
   all within the signed range of G's mode, so that the map
   biv -> biv x multiplier + addend is exact and increasing over every
   value compared and keeps every signed, unsigned (for a non-negative
   biv and ARG) and equality comparison.  The differences of G's values
   and the bound's image must fit as well: a jump may read only the sign
   of the compare's subtraction. */
bool giv_values_for_compare_p(const iv_record *g, rtx arg, __int128 lo, __int128 hi,
                              bool is_unsigned)
{
  if (g->addend->code != CONST_INT || arg->code != CONST_INT)
    return false;
  __int128 m = const_int_value(g->multiplier), a = const_int_value(g->addend);
  __int128 c = const_int_value(arg);
  if (is_unsigned && (lo < 0 || c < 0))
    return false;
  if (m > ((int64_t) 1 << 62))
    return false;
  int width = (int) mode_bits(g->mode);
  if (width <= 0 || width > 64)
    return false;
  __int128 max = signed_max(width), min = -max - 1;
  __int128 values[5] = {m * lo + a, m * hi + a, m * c + a, m * (lo - c), m * (hi - c)};
  for (__int128 v : values)
    if (v < min || v > max)
      return false;
  return !is_unsigned || (values[0] >= 0 && values[2] >= 0);
}

/* ARG may be compared with the biv through a giv: a small constant (not
   negative when compared unsigned), or, in the loop's exit test, an
   invariant pseudo when the loop is entered at its top behind a guard
   and left only there, so the bound is at most one step past an index
   the loop reaches. */
bool compare_arg_ok_p(const loop *l, rtx arg, bool exit_test, bool is_unsigned)
{
  if (arg->code == CONST_INT)
    return const_int_value(arg) <= COMPARE_LIMIT && const_int_value(arg) >= -COMPARE_LIMIT
           && (!is_unsigned || const_int_value(arg) >= 0);
  const loop_notes *notes = notes_of(l);
  return exit_test && arg->code == REG && reg_number(arg) >= FIRST_PSEUDO_REGISTER
         && notes->vtop_note && !notes->top_label && !notes->exit_count
         && !loop_record(l)->multiple_exit_targets && invariant_in_loop_p(l, arg) == 1;
}

/* A comparison X of the biv REG with ARG (operand REG_OP being REG) in
   the flags set of INSN, read by the jump after it. */
int eliminate_biv_in_compare(loop *l, rtx x, int reg_op, rtx insn, iv_class *b, int eliminate,
                             rtx where)
{
  rtx reg = b->steps->dest_reg;
  rtx arg = rtx_op(x, 1 - reg_op);
  const loop_notes *notes = notes_of(l);
  rtx set = single_set_of(insn);
  rtx jump = following_nonnote_insn(insn);
  if (!set || set_src(set) != x || set_dest(set)->code != REG
      || reg_number(set_dest(set)) != FLAGS_REGNUM || !jump || jump->code != JUMP_INSN
      || !flags_read_only_by_p(l, insn, jump))
    return 0;
  int kind = jump_compare_kind(jump);
  if (kind == 0)
    return 0;
  bool exit_test = jump == preceding_nonnote_insn(notes->end_note);
  /* Through an address giv: the bound's image stays near an address the
     loop reaches.  A biv also set to a constant is compared only with a
     constant, through a giv based at an object's address: its values
     and the bound's image then stay near that address. */
  bool sets = false;
  bool by_address = (kind != 2 || biv_rises_from_nonneg_p(b)) && steps_small_p(b, &sets)
                    && compare_arg_ok_p(l, arg, exit_test && !sets, kind == 2);
  __int128 lo = 0, hi = 0;
  bool by_value = biv_value_range(l, b, &lo, &hi);
  machine_mode mode = rtx_mode_of(reg);
  for (iv_record *g = b->givs; g; g = g->next) {
    if (!giv_tracks_biv_p(g, mode, eliminate)
        || !((by_address && address_giv_for_compare_p(g) && (!sets || symbolic_base_p(g->addend)))
             || (by_value && giv_values_for_compare_p(g, arg, lo, hi, kind == 2))))
      continue;
    if (!eliminate)
      return 1;
    rtx bound = gen_reg_rtx(mode);
    validate_change(insn, &rtx_op(x, reg_op), g->reduced_reg, 1);
    validate_change(insn, &rtx_op(x, 1 - reg_op), bound, 1);
    if (apply_pending_changes()) {
      emit_mult_add_before(l, arg, g->multiplier, g->addend, bound, where);
      return 1;
    }
  }
  return 0;
}

bool comparison_code_p(int code)
{
  switch (code) {
  case COMPARE:
  case NE:
  case EQ:
  case GE:
  case GT:
  case LE:
  case LT:
  case GEU:
  case GTU:
  case LEU:
  case LTU: return true;
  default: return false;
  }
}

} // namespace

int eliminate_biv_in_rtx(loop *l, rtx x, rtx insn, iv_class *b, int eliminate, rtx where)
{
  if (!x)
    return 1;
  rtx reg = b->steps->dest_reg;
  switch (x->code) {
  case SET: {
    rtx dest = set_dest(x);
    if (dest->code == REG) {
      if (rtx_equal_p(dest, reg))
        return 1;
      for (iv_record *v = b->givs; v; v = v->next)
        if (v->giv_kind == GIV_IN_REGISTER && v->dest_reg == dest && v->insn == insn)
          return 1;
    }
    break;
  }
  case REG: return rtx_equal_p(x, reg) ? 0 : 1;
  case MEM:
    for (iv_record *v = b->givs; v; v = v->next)
      if (v->giv_kind == GIV_IN_ADDRESS && v->insn == insn && v->address_slot == &rtx_op(x, 0))
        return 1;
    break;
  default:
    if (comparison_code_p(x->code)) {
      int reg_op = rtx_equal_p(rtx_op(x, 0), reg) ? 0 : rtx_equal_p(rtx_op(x, 1), reg) ? 1 : -1;
      if (reg_op >= 0)
        return eliminate_biv_in_compare(l, x, reg_op, insn, b, eliminate, where);
    }
    break;
  }
  const char *format = rtx_format_table[x->code];
  for (int i = rtx_length_table[x->code] - 1; i >= 0; i--) {
    if (format[i] == 'e') {
      if (!eliminate_biv_in_rtx(l, rtx_op(x, i), insn, b, eliminate, where))
        return 0;
    } else if (format[i] == 'E') {
      for (int k = rtx_vec_length(x, i) - 1; k >= 0; k--)
        if (!eliminate_biv_in_rtx(l, rtx_vec_elt(x, i, k), insn, b, eliminate, where))
          return 0;
    }
  }
  return 1;
}

int eliminate_biv_uses(loop *l, iv_class *b, int eliminate, int threshold, int insn_count)
{
  const loop_notes *notes = notes_of(l);
  rtx reg = b->steps->dest_reg;
  for (rtx p = notes->start_note; p && p != notes->end_note; p = insn_next(p)) {
    rtx where = threshold < insn_count ? p : nullptr;
    int code = p->code;
    if (rtl_insn_code_p(p))
      if (rtx note = lookup_insn_note(p, REG_LIBCALL, nullptr)) {
        rtx last = list_value(note);
        rtx set = rtl_insn_code_p(last) ? single_set_of(last) : nullptr;
        if (set && set_dest(set)->code == REG
            && reg_iv_kind(l, reg_number(set_dest(set))) == IV_KIND_GENERAL) {
          iv_record *v = (iv_record *) reg_iv(l, reg_number(set_dest(set)))->info;
          if (v && v->src_reg == b->steps->src_reg)
            p = last;
        }
      }
    if ((code == INSN || code == JUMP_INSN || code == CALL_INSN)
        && rtx_mentioned_in_p(reg, insn_pattern(p))
        && !eliminate_biv_in_rtx(l, insn_pattern(p), p, b, eliminate, where)) {
      if (loop_dump_stream)
        fprintf(loop_dump_stream, "Cannot eliminate biv %d: biv used in insn %d.\n", b->regno,
                insn_uid(p));
      return 0;
    }
    if (eliminate && rtl_insn_code_p(p))
      if (rtx note = lookup_insn_note(p, REG_EQUAL, nullptr))
        if (rtx_mentioned_in_p(reg, list_value(note)))
          remove_note(p, note);
  }
  if (loop_dump_stream)
    fprintf(loop_dump_stream, "biv %d %s eliminated.\n", b->regno, eliminate ? "was" : "can be");
  return 1;
}

void update_reg_last_use(rtx x, rtx insn)
{
  if (!x)
    return;
  if (x->code == REG) {
    int regno = reg_number(x);
    if (regno >= max_reg_before_loop || (uint64_t) regno >= register_info_count)
      return;
    reg_info_record *info = reg_info((uint64_t) regno);
    if (has_luid(insn) && info->last_uid > 0 && info->last_uid < loop_uid_limit
        && uid_luid_map[info->last_uid] < luid_of(insn))
      info->last_uid = insn_uid(insn);
    return;
  }
  const char *format = rtx_format_table[x->code];
  for (int i = rtx_length_table[x->code] - 1; i >= 0; i--) {
    if (format[i] == 'e')
      update_reg_last_use(rtx_op(x, i), insn);
    else if (format[i] == 'E')
      for (int k = rtx_vec_length(x, i) - 1; k >= 0; k--)
        update_reg_last_use(rtx_vec_elt(x, i, k), insn);
  }
}

int try_loop_reversal(loop *l, int insn_count)
{
  loop_notes *notes = notes_of(l);
  loop_scan_record *record = loop_record(l);
  (void) insn_count;
  rtx j = preceding_nonnote_insn(notes->end_note);
  if (!j || j->code != JUMP_INSN)
    return 0;
  rtx cond = extract_loop_jump_condition(l, j);
  if (!cond || !pure_jump_p(j))
    return 0;
  rtx f = nullptr;
  extract_jump_condition(j, &f);
  int compare_count;
  if (f == j)
    compare_count = 1;
  else if (f && f == preceding_nonnote_insn(j))
    compare_count = 2;
  else
    return 0;
  rtx before_f = preceding_nonnote_insn(f);
  if (before_f && before_f->code == JUMP_INSN)
    return 0;
  rtx label = jump_label(j);
  if (!label || label->code != CODE_LABEL || !label_in_loop_before_p(l, label, j))
    return 0;

  iv_class *b = nullptr;
  for (iv_class *c = record->iv_classes; c && !b; c = c->next)
    if (c->step_count == 1 && !(c->steps->flags & IV_MAYBE_MULTIPLE)
        && rtx_equal_p(c->steps->dest_reg, rtx_op(cond, 0))
        && !reg_used_in_range_p(c->steps->dest_reg, c->steps->insn, f))
      b = c;
  if (!b)
    return 0;
  iv_record *step = b->steps;
  rtx reg = step->dest_reg;
  if (step->addend->code != CONST_INT || step->insn->code != INSN || !has_luid(step->insn)
      || !insn_clobbers_flags_p(step->insn))
    return 0;

  if ((cond->code == GT && rtx_op(cond, 1) == constm1_rtx())
      || (cond->code == NE && rtx_op(cond, 1) == const0_rtx()))
    if (const_int_value(step->addend) < 0)
      return note_count_down_loop(l, b, j);

  /* Reversal. */
  int64_t a = const_int_value(step->addend);
  if (a <= 0 || a > COMPARE_LIMIT)
    return 0;
  /* Only a counter with no other use is reversed: with other uses the
     order of the loop's work would change. */
  if (!counting_only_p(l, b, f, j))
    return 0;
  if (loop_dump_stream)
    fputs("Can reverse loop\n", loop_dump_stream);
  if (cond->code != LT && cond->code != LE)
    return 0;
  bool le = cond->code == LE;
  rtx v = rtx_op(cond, 1);
  machine_mode mode = rtx_mode_of(reg);
  int width = (int) mode_bits(rtx_mode_of(v) != VOIDmode ? rtx_mode_of(v) : mode);
  if (width > 64)
    width = 64;
  if (width <= 0 || invariant_in_loop_p(l, v) != 1)
    return 0;
  rtx i = b->initial_value;
  if (!i || !b->init_insn || (i->code != CONST_INT && i->code != REG))
    return 0;
  int64_t max = signed_max(width);
  rtx old_initial = i;
  bool constant = v->code == CONST_INT && i->code == CONST_INT;
  int64_t k = 0;
  int test = 0, nonneg = 0;
  int64_t adjust = 0;
  if (constant) {
    /* The distance, raised to a multiple of the step; it must be at
       least one step and fit the mode, so the loop runs K / A times. */
    __int128 distance = (__int128) const_int_value(v) - const_int_value(i);
    /* i <= V runs as often as i < V + 1. */
    if (le)
      distance += 1;
    distance = distance + a - 1;
    distance -= distance % a;
    if (distance < a || distance > max)
      return 0;
    k = (int64_t) distance;
    i = const0_rtx();
    adjust = a;
    test = GE;
    nonneg = 1;
  } else if (a == 1 && notes->vtop_note && !notes->top_label) {
    /* Entered at the top behind its guard, so the counter is below the
       bound on entry and the distance counts down to zero. */
    test = NE;
    adjust = le ? -1 : 0;
    /* For i <= V from a register the distance V - I + 1 needs a
       second insn. */
    if (le && i->code != CONST_INT)
      return 0;
  } else {
    return 0;
  }

  rtx final_value = v;
  rtx start;
  begin_sequence();
  if (constant) {
    final_value = make_const_int_in_mode(
        (int64_t) ((uint64_t) k + (uint64_t) const_int_value(old_initial)), mode);
    start = make_const_int_in_mode(k - adjust, mode);
    emit_move_insn(reg, start);
  } else if (i->code == CONST_INT) {
    if (const_int_value(i) > COMPARE_LIMIT || const_int_value(i) < -COMPARE_LIMIT) {
      finish_sequence();
      return 0;
    }
    rtx pattern =
        gen_three_operand_add(reg, v, make_const_int_in_mode(-const_int_value(i) - adjust, mode));
    if (!pattern) {
      finish_sequence();
      return 0;
    }
    emit_insn_at_end(pattern);
    start = reg;
    if (le)
      final_value = add_constant_to_rtx(v, 1);
  } else {
    /* V - I; a constant V has no three-operand subtract, so the
       difference is expanded. */
    rtx pattern = gen_three_operand_sub(reg, v, i);
    if (pattern) {
      emit_insn_at_end(pattern);
    } else if (v->code == CONST_INT) {
      rtx result = expand_simple_binop(mode, MINUS, v, i, reg, 0, method_widen);
      if (result != reg)
        emit_move_insn(reg, result);
    } else {
      finish_sequence();
      return 0;
    }
    start = reg;
  }
  rtx start_seq = collect_sequence();
  finish_sequence();
  loop_insn_hoist(l, start_seq);
  b->initial_value = i;

  /* The step counts down. */
  begin_sequence();
  rtx down = make_const_int_in_mode(-a, mode);
  rtx result = expand_simple_binop(mode, PLUS, reg, down, reg, 0, method_widen);
  if (result != reg)
    emit_move_insn(reg, result);
  rtx step_seq = collect_sequence();
  finish_sequence();
  rtx last_new = emit_insn_preceding(step_seq, step->insn);
  delete_insn(step->insn);
  step->insn = last_new;
  b->initial_value = start;
  step->addend = down;
  record->initial_value = record->initial_value_reduced = reg;
  record->final_value = record->final_value_reduced = record->compare_value = const0_rtx();
  record->compare_code = test;
  record->step = down;
  label_use_count(label)++;

  /* The counter's value after the loop. */
  const reg_info_record *info = (uint64_t) reg_number(reg) < register_info_count
                                    ? reg_info((uint64_t) reg_number(reg))
                                    : nullptr;
  if (!info || info->last_uid != insn_uid(f) || info->last_note_uid != insn_uid(f)
      || info->first_uid != insn_uid(b->init_insn)) {
    begin_sequence();
    if (final_value->code == PLUS) {
      rtx sum = expand_simple_binop(mode, PLUS, rtx_op(final_value, 0), rtx_op(final_value, 1), reg,
                                    0, method_widen);
      if (sum != reg)
        emit_move_insn(reg, sum);
    } else {
      emit_move_insn(reg, final_value);
    }
    rtx seq = collect_sequence();
    finish_sequence();
    loop_insn_sink(l, seq);
  }

  delete_insn_and_dependents(j);
  if (compare_count == 2)
    delete_insn_and_dependents(f);
  begin_sequence();
  emit_cmp_and_jump_insns(reg, const0_rtx(), (rtx_code) test, nullptr, mode, 0, label);
  rtx jump_seq = collect_sequence();
  finish_sequence();
  emit_insn_preceding(jump_seq, notes->end_note);
  rtx new_jump = preceding_nonnote_insn(notes->end_note);
  while (new_jump && new_jump->code != JUMP_INSN)
    new_jump = preceding_nonnote_insn(new_jump);
  if (new_jump) {
    jump_label(new_jump) = label;
    if (nonneg)
      add_nonneg_note(new_jump, reg);
  }
  if (nonneg)
    b->flags |= IV_CLASS_NONNEG;

  for (rtx p = notes->start_note; p && p != notes->end_note; p = insn_next(p)) {
    if (!rtl_insn_code_p(p))
      continue;
    rtx note = lookup_insn_note(p, REG_EQUAL, nullptr);
    if (!note || !rtx_mentioned_in_p(reg, list_value(note)))
      continue;
    rtx set = single_set_of(p);
    if (set && set_dest(set)->code == REG
        && reg_iv_kind(l, reg_number(set_dest(set))) == IV_KIND_GENERAL) {
      iv_record *g = (iv_record *) reg_iv(l, reg_number(set_dest(set)))->info;
      if (g && g->src_reg == b->steps->src_reg)
        continue;
    }
    remove_note(p, note);
  }
  b->flags |= IV_CLASS_REVERSED;
  if (loop_dump_stream)
    fprintf(loop_dump_stream, "Reversed loop%s", nonneg ? " and added reg_nonneg\n" : "\n");
  return 1;
}
