/* passes/combine-split.cc: the split point of a merged pattern the
   machine does not recognise: the part of it best computed by an insn of
   its own (choose_split_point).  On the way the pattern may be rewritten
   into a form whose parts are insns: a memory address with a constant too
   large for it, a store into a field of a register, a field extraction
   or a sign extension as shifts, a bit test, AND and IOR of complements.
   Every rewrite goes through do_SUBST, so a merge that fails undoes it. */
#include "passes/combine-internal.h"
#include "base/base.h"
#include "config/i386/i386.h"

static bool binary_class_p(rtx_code code)
{
  char c = rtx_class(code);
  return c == '2' || c == 'c' || c == '<';
}

static bool object_or_subreg_of_object_p(rtx x)
{
  if (x->code == SUBREG)
    x = subreg_inner(x);
  return rtx_class(x->code) == 'o';
}

static bool partial_int_mode_p(machine_mode mode)
{
  return mode_class(mode) == MODE_CLASS_PARTIAL_INT;
}

/* ---- A memory address with a constant it cannot hold ---- */

/* X is a MEM whose address is a PLUS with a constant the address cannot
   hold: the machine's split of the address into a register computes it
   in two steps; the address becomes the second step's with the first
   step's value in place of the register, and the first step's value is
   the split point.  Failing that, the PLUS's first operand when it is not
   an object.  Null when neither applies. */
static rtx *split_large_address(rtx x, rtx insn)
{
  rtx addr = mem_address(x);
  emission_state *s = current_emission_state;
  rtx scratch = s && s->regno_capacity > FIRST_PSEUDO_REGISTER ? s->regno_reg[FIRST_PSEUDO_REGISTER]
                                                               : nullptr;
  if (scratch && scratch->code == REG && rtx_mode_of(scratch) == rtx_mode_of(addr)) {
    int reg_limit = reg_number_limit();
    rtx seq = split_insn_pattern(gen_rtx(SET, VOIDmode, scratch, addr), insn);
    if (reg_number_limit() == reg_limit && seq && seq->code == SEQUENCE
        && rtx_vec_length(seq, 0) == 2) {
      rtx first = rtx_vec_elt(seq, 0, 0), second = rtx_vec_elt(seq, 0, 1);
      rtx p1 = first->code == INSN ? insn_pattern(first) : nullptr;
      rtx p2 = second->code == INSN ? insn_pattern(second) : nullptr;
      if (p1 && p2 && p1->code == SET && p2->code == SET && set_dest(p1) == scratch
          && set_dest(p2) == scratch && !reg_overlap_mentioned_p(scratch, set_src(p1))
          && address_ok_for_mode_p(rtx_mode_of(x), set_src(p2))) {
        rtx value = set_src(p1);
        rtx new_addr = replace_rtx(copy_rtx(set_src(p2)), scratch, value);
        if (rtx_format(new_addr->code)[0] == 'e') {
          rtx op0 = rtx_op(new_addr, 0);
          if (op0 == value) {
            do_SUBST(&mem_address(x), new_addr);
            return &rtx_op(mem_address(x), 0);
          }
          if (rtx_format(op0->code)[0] == 'e' && rtx_op(op0, 0) == value) {
            do_SUBST(&mem_address(x), new_addr);
            return &rtx_op(rtx_op(mem_address(x), 0), 0);
          }
        }
        return nullptr;
      }
    }
  }
  if (!object_or_subreg_of_object_p(rtx_op(addr, 0)))
    return &rtx_op(addr, 0);
  return nullptr;
}

/* ---- Rewrites of a SET ---- */

/* (set (zero_extract R LEN POS) C) as a SET of the whole of R: R with the
   field cleared and C's low LEN bits put in.  False when it does not
   apply. */
static bool widen_constant_field_store(rtx x)
{
  rtx dest = set_dest(x), src = set_src(x);
  if (dest->code != ZERO_EXTRACT || src->code != CONST_INT)
    return false;
  rtx reg = rtx_op(dest, 0), len_rtx = rtx_op(dest, 1), pos_rtx = rtx_op(dest, 2);
  if (reg->code != REG || len_rtx->code != CONST_INT || pos_rtx->code != CONST_INT
      || has_side_effects_p(reg))
    return false;
  machine_mode mode = rtx_mode_of(reg);
  unsigned w = mode_bits(mode);
  int64_t len = const_int_value(len_rtx), pos = const_int_value(pos_rtx);
  if (mode_class(mode) != MODE_CLASS_INT || w > 64 || len <= 0 || pos < 0 || len + pos > w)
    return false;
  uint64_t mask = len >= 64 ? ~(uint64_t) 0 : ((uint64_t) 1 << len) - 1;
  /* Only the field's bits of the constant are stored. */
  uint64_t value = (uint64_t) const_int_value(src) & mask;
  rtx field = make_shared_const_int(sign_extend_to_mode_width((int64_t) (value << pos), mode));
  rtx whole;
  if (value == mask) {
    whole = combine_binary_op(IOR, mode, reg, field);
  } else {
    uint64_t keep = mode_mask(mode) & ~(mask << pos);
    rtx cleared = combine_binary_op(
        AND, mode, reg, make_shared_const_int(sign_extend_to_mode_width((int64_t) keep, mode)));
    whole = combine_binary_op(IOR, mode, cleared, field);
  }
  do_SUBST(&set_src(x), whole);
  do_SUBST(&set_dest(x), reg);
  return true;
}

/* The rtx inside X one of whose operand slots is LOCATION, or null. */
static rtx parent_of_location(rtx x, rtx *location)
{
  const char *fmt = rtx_format(x->code);
  for (int i = 0; fmt[i]; i++) {
    if (fmt[i] == 'e' && rtx_op(x, i)) {
      if (&rtx_op(x, i) == location)
        return x;
      if (rtx r = parent_of_location(rtx_op(x, i), location))
        return r;
    } else if (fmt[i] == 'E') {
      for (int j = 0; j < rtx_vec_length(x, i); j++) {
        if (&rtx_vec_elt(x, i, j) == location)
          return x;
        if (rtx r = parent_of_location(rtx_vec_elt(x, i, j), location))
          return r;
      }
    }
  }
  return nullptr;
}

/* The insn after INSN that next mentions REG, when that is the last use
   of REG's value and its only mention is as the operand of an EQ or NE
   with zero there, with nothing but insns that do not mention REG in
   between; null otherwise. */
static rtx only_zero_test_after(rtx reg, rtx insn)
{
  for (rtx p = insn_next(insn); p; p = insn_next(p)) {
    if (p->code == NOTE)
      continue;
    if (p->code != INSN && p->code != JUMP_INSN)
      return nullptr;
    if (!reg_overlap_mentioned_p(reg, insn_pattern(p))) {
      if (p->code == JUMP_INSN)
        return nullptr;
      continue;
    }
    if (!dead_or_set_p(p, reg))
      return nullptr;
    rtx *use = find_sole_use_in(reg, &insn_pattern(p));
    if (!use)
      return nullptr;
    /* The use must stand in a comparison with zero. */
    rtx parent = parent_of_location(insn_pattern(p), use);
    if (parent && (parent->code == EQ || parent->code == NE) && use == &rtx_op(parent, 0)
        && rtx_op(parent, 1) == const0_rtx())
      return p;
    return nullptr;
  }
  return nullptr;
}

/* (set D (and R 2^N)), N of 7 or more, where D is only tested against
   zero afterwards: the bit is taken as a one-bit field, whose value 1
   tests the same.  False when it does not apply. */
static bool bit_test_as_extraction(rtx x, rtx insn)
{
  rtx dest = set_dest(x), src = set_src(x);
  if (src->code != AND || rtx_op(src, 0)->code != REG || rtx_op(src, 1)->code != CONST_INT
      || dest->code != REG || reg_number(dest) < FIRST_PSEUDO_REGISTER
      || reg_number(dest) >= combine_facts_count || !insn)
    return false;
  machine_mode mode = rtx_mode_of(dest);
  int n = log2_of_power_of_two((uint64_t) const_int_value(rtx_op(src, 1)) & mode_mask(mode));
  if (n < 7 || (unsigned) n >= mode_bits(mode) || !only_zero_test_after(dest, insn))
    return false;
  rtx field = build_extraction(mode, rtx_op(src, 0), n, nullptr, 1, 1, 0, 0);
  if (!field || field->code == CLOBBER)
    return false;
  /* D's value now differs from what the whole-function scan recorded:
     nothing more is known of its bits. */
  combine_register_facts *f = &combine_facts[reg_number(dest)];
  f->known_nonzero_bits = mode_mask(mode);
  f->known_sign_copies = 1;
  do_SUBST(&set_src(x), field);
  return true;
}

/* A sign extension or a field extraction SRC as shifts (or, for a short
   unsigned field, a shift and a mask) in its own mode; null when it is
   not one or the field does not fit. */
static rtx field_as_shifts(rtx src)
{
  machine_mode mode = rtx_mode_of(src);
  rtx inner;
  int64_t len, pos;
  bool unsigned_p;
  switch (src->code) {
  case SIGN_EXTEND:
    inner = rtx_op(src, 0);
    if (partial_int_mode_p(mode) || partial_int_mode_p(rtx_mode_of(inner)))
      return nullptr;
    len = mode_bits(rtx_mode_of(inner));
    pos = 0;
    unsigned_p = false;
    break;
  case SIGN_EXTRACT:
  case ZERO_EXTRACT:
    inner = rtx_op(src, 0);
    if (rtx_op(src, 1)->code != CONST_INT || rtx_op(src, 2)->code != CONST_INT)
      return nullptr;
    len = const_int_value(rtx_op(src, 1));
    pos = const_int_value(rtx_op(src, 2));
    unsigned_p = src->code == ZERO_EXTRACT;
    break;
  default: return nullptr;
  }
  machine_mode im = rtx_mode_of(inner);
  int64_t w = mode_bits(mode);
  if (mode_class(mode) != MODE_CLASS_INT || mode_class(im) != MODE_CLASS_INT || w > 64 || len <= 0
      || pos < 0 || pos + len > (int64_t) mode_bits(im) || pos + len > w)
    return nullptr;
  rtx low = combine_lowpart(mode, inner);
  if (low->code == CLOBBER)
    return nullptr;
  if (unsigned_p && len <= 8)
    return make_rtx_ee(AND, mode, make_rtx_ee(LSHIFTRT, mode, low, make_shared_const_int(pos)),
                       make_shared_const_int((int64_t) (((uint64_t) 1 << len) - 1)));
  int64_t left = w - len - pos, right = w - len;
  if (right == 0)
    return nullptr;
  rtx shifted = left ? make_rtx_ee(ASHIFT, mode, low, make_shared_const_int(left)) : low;
  return make_rtx_ee(unsigned_p ? LSHIFTRT : ASHIFTRT, mode, shifted, make_shared_const_int(right));
}

static rtx *split_point_of_set(rtx *location, rtx insn)
{
  rtx x = *location;
  rtx *split = choose_split_point(&set_src(x), insn);
  if (split && split != &set_src(x))
    return split;
  split = choose_split_point(&set_dest(x), insn);
  if (split && split != &set_dest(x))
    return split;
  if (widen_constant_field_store(x)) {
    split = choose_split_point(&set_src(x), insn);
    if (split && split != &set_src(x))
      return split;
  }
  if (bit_test_as_extraction(x, insn))
    return choose_split_point(location, insn);
  if (rtx shifts = field_as_shifts(set_src(x))) {
    do_SUBST(&set_src(x), shifts);
    split = choose_split_point(&set_src(x), insn);
    if (split && split != &set_src(x))
      return split;
  }
  rtx src = set_src(x);
  rtx_code sc = rtx_code_of(src);
  if (binary_class_p(sc) && constant_rtx_p(rtx_op(src, 1))
      && object_or_subreg_of_object_p(rtx_op(src, 0)))
    return &rtx_op(src, 1);
  if ((binary_class_p(sc) || rtx_class(sc) == '1')
      && !operand_is_register(rtx_op(src, 0), VOIDmode))
    return &rtx_op(src, 0);
  return nullptr;
}

rtx *choose_split_point(rtx *location, rtx insn)
{
  rtx x = *location;
  rtx_code code = rtx_code_of(x);
  switch (code) {
  case SUBREG:
    if (subreg_inner(x)->code == MEM)
      return location;
    return choose_split_point(&rtx_op(x, 0), insn);
  case MEM:
    if (mem_address(x)->code == PLUS && rtx_op(mem_address(x), 1)->code == CONST_INT
        && !address_ok_for_mode_p(rtx_mode_of(x), mem_address(x)))
      if (rtx *split = split_large_address(x, insn))
        return split;
    break;
  case SET: return split_point_of_set(location, insn);
  case AND:
  case IOR:
    if (rtx_op(x, 0)->code == NOT && rtx_op(x, 1)->code == NOT) {
      /* De Morgan: one operation and one complement. */
      rtx inner = make_rtx_ee(code == AND ? IOR : AND, rtx_mode_of(x), rtx_op(rtx_op(x, 0), 0),
                              rtx_op(rtx_op(x, 1), 0));
      do_SUBST(location, make_rtx_e(NOT, rtx_mode_of(x), inner));
      return choose_split_point(location, insn);
    }
    if (rtx_op(x, 1)->code == NOT) {
      rtx a = rtx_op(x, 0), b = rtx_op(x, 1);
      do_SUBST(&rtx_op(x, 0), b);
      do_SUBST(&rtx_op(x, 1), a);
    }
    break;
  default: break;
  }
  char cls = rtx_class(code);
  if (cls == 'b' || cls == '3')
    if (rtx *split = choose_split_point(&rtx_op(x, 2), insn))
      return split;
  if (cls == 'b' || cls == '3' || binary_class_p(code))
    if (rtx *split = choose_split_point(&rtx_op(x, 1), insn))
      return split;
  if (cls == 'b' || cls == '3' || binary_class_p(code) || cls == '1') {
    if (code != AND && rtx_op(x, 0)->code == AND)
      return &rtx_op(x, 0);
    if (rtx *split = choose_split_point(&rtx_op(x, 0), insn))
      return split;
    return location;
  }
  return nullptr;
}

rtx split_point_value(rtx x)
{
  machine_mode mode = rtx_mode_of(x);
  if (x->code == MULT && rtx_op(x, 1)->code == CONST_INT && const_int_value(rtx_op(x, 1)) > 0) {
    int l = log2_of_power_of_two((uint64_t) const_int_value(rtx_op(x, 1)));
    if (l > 0 && (unsigned) l < mode_bits(mode))
      return make_rtx_ee(ASHIFT, mode, rtx_op(x, 0), make_shared_const_int(l));
  }
  if (x->code == SUBREG && subreg_inner(x)->code == MEM && mode_class(mode) == MODE_CLASS_INT
      && mode_bits(mode) > mode_bits(rtx_mode_of(subreg_inner(x))))
    return make_rtx_e(ZERO_EXTEND, mode, subreg_inner(x));
  return x;
}

rtx split_destination(rtx d2, rtx value)
{
  machine_mode mode = rtx_mode_of(value), old_mode = rtx_mode_of(d2);
  if (mode == old_mode || mode == VOIDmode)
    return d2;
  if (d2->code != REG || d2->volatil || mode_class(mode) != MODE_CLASS_INT
      || mode_class(old_mode) != MODE_CLASS_INT)
    return nullptr;
  int regno = reg_number(d2);
  emission_state *s = current_emission_state;
  if (regno < FIRST_PSEUDO_REGISTER || (uint64_t) regno >= register_info_count
      || reg_info((uint64_t) regno)->set_count != 1 || !s || regno >= s->regno_capacity
      || !s->regno_reg[regno])
    return nullptr;
  return reg_rtx_for_regno(mode, regno);
}

void note_split_destination(rtx dest)
{
  if (!dest || dest->code != REG || reg_number(dest) < FIRST_PSEUDO_REGISTER)
    return;
  int regno = reg_number(dest);
  emission_state *s = current_emission_state;
  if (s && regno < s->regno_capacity && s->regno_reg[regno]
      && rtx_mode_of(s->regno_reg[regno]) != rtx_mode_of(dest))
    s->regno_reg[regno] = dest;
  if (regno < combine_facts_count) {
    combine_facts[regno].known_nonzero_bits = ~(uint64_t) 0;
    combine_facts[regno].known_sign_copies = 1;
  }
}
