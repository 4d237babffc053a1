/* passes/reload-emit-move.cc: the moves reload insns are made of: a value
   into a place (through a sum or a memory slot where needed) and the
   increment of an auto-increment reload. */
#include "passes/reload-internal.h"
#include "config/i386/i386.h"
#include "expand/expand.h"

#include <utility>

/* INSN is recognised and its operands satisfy their constraints strictly. */
static bool fits_strictly(rtx insn)
{
  // The code is tested first because operands can be extracted and checked only for a recognised
  // insn.
  if (cached_insn_code(insn) < 0)
    return false;
  extract_insn(insn);
  return check_operand_constraints(1) != 0;
}

static bool paradoxical_subreg_p(rtx x)
{
  // For example, a DImode SUBREG of an SImode register has 8 bytes against 4.
  return x->code == SUBREG
         && mode_bytes(rtx_mode_of(x)) > mode_bytes(rtx_mode_of(subreg_inner(x)));
}

static rtx first_after(rtx last)
{
  // A null LAST means the sequence was empty, so the first new insn is its head.
  return last ? insn_next(last) : current_first_insn();
}

/* OP1 should be loaded first and OP0 added to it. */
static bool add_wants_swap_p(rtx op1, int code)
{
  if (reload_constant_p(op1) || op1->code == MEM || op1->code == SUBREG
      || (op1->code == REG && reg_number(op1) >= FIRST_PSEUDO_REGISTER))
    return true;
  if (code == NO_INSN_CODE)
    return false;
  // Operand 2 is the addend; an OP1 that its predicate refuses has to be loaded by a move instead.
  const operand_descriptor *d = &insn_code_table[code].operands[2];
  return d->predicate && !d->predicate(op1, (machine_mode) d->mode);
}

/* OUT = IN for a sum IN: one add when it fits, else a load and an add
   carrying a REG_EQUIV note of the sum. */
static rtx reload_sum(rtx out, rtx in, int opnum, int type, rtx last)
{
  // Replacements recorded for the operand locations are not yet in the rtl, so the sum is rebuilt
  // from the replaced values when either differs.
  rtx op0 = replacement_for_location(&rtx_op(in, 0));
  rtx op1 = replacement_for_location(&rtx_op(in, 1));
  // A two-address add ties its first operand to the destination: with OUT r0, r1 + r0 becomes r0 +
  // r1.
  if (rtx_op(in, 1)->code == REG && out->code == REG
      && reg_number(rtx_op(in, 1)) == reg_number(out))
    std::swap(op0, op1);
  if (op0 != rtx_op(in, 0) || op1 != rtx_op(in, 1))
    in = make_rtx_ee(PLUS, rtx_mode_of(in), op0, op1);
  rtx insn = emit_insn_at_end(make_rtx_ee(SET, VOIDmode, out, in));
  if (fits_strictly(insn))
    return insn;
  // The trial insn is taken out again so that no insn without a match stays in the sequence.
  truncate_chain_after(last);
  int code = optab_insn_code(operation_tables[optab_add], rtx_mode_of(out));
  if (add_wants_swap_p(op1, code))
    std::swap(op0, op1);
  gen_reload_move(out, op0, opnum, type);
  // OUT already holds the value, so x + x is finished by adding OUT to itself: 5 becomes 10
  // without reading x again.
  if (rtx_equal_p(op0, op1))
    op1 = out;
  insn = emit_insn_at_end(gen_add2_insn(out, op1));
  if (fits_strictly(insn)) {
    set_unique_reg_note(insn, REG_EQUIV, in);
    return first_after(last);
  }
  // The other order sends OP1 through the move, which can load operands that the add refuses.
  truncate_chain_after(last);
  gen_reload_move(out, op1, opnum, type);
  insn = emit_insn_at_end(gen_add2_insn(out, op0));
  set_unique_reg_note(insn, REG_EQUIV, in);
  return first_after(last);
}

static int hard_regno_or_none(rtx x)
{
  if (x->code != REG && x->code != SUBREG)
    return -1;
  int r = effective_regno(x);
  return r >= 0 && r < FIRST_PSEUDO_REGISTER ? r : -1;
}

rtx gen_reload_move(rtx out, rtx in, int opnum, int type)
{
  rtx last = current_last_insn();
  rtx tem;
  // The move is done in the narrower inner mode, since the extra high bits carry no value. If no
  // low part can be formed, both operands stay as they were.
  if (paradoxical_subreg_p(in)
      && (tem = gen_lowpart_common(rtx_mode_of(subreg_inner(in)), out))) {
    in = subreg_inner(in);
    out = tem;
  } else if (paradoxical_subreg_p(out)
             && (tem = gen_lowpart_common(rtx_mode_of(subreg_inner(out)), in))) {
    out = subreg_inner(out);
    in = tem;
  }
  if (in->code == PLUS) {
    rtx a = rtx_op(in, 0), b = rtx_op(in, 1);
    if ((a->code == REG || a->code == SUBREG || a->code == MEM)
        && (b->code == REG || b->code == SUBREG || b->code == MEM || reload_constant_p(b)))
      return reload_sum(out, in, opnum, type, last);
  }
  int in_r = hard_regno_or_none(in), out_r = hard_regno_or_none(out);
  if (in_r >= 0 && out_r >= 0
      && ix86_secondary_memory_needed(regno_class_map[in_r], regno_class_map[out_r],
                                      rtx_mode_of(out), 1)) {
    rtx loc = secondary_memory_location(in, rtx_mode_of(out), opnum, (reload_type) type);
    // The slot may have another mode than the operands; both registers are renamed to it so that
    // the store and the load have the same width.
    if (rtx_mode_of(loc) != rtx_mode_of(out))
      out = reg_rtx_for_regno(rtx_mode_of(loc), out_r);
    if (rtx_mode_of(loc) != rtx_mode_of(in))
      in = reg_rtx_for_regno(rtx_mode_of(loc), in_r);
    // These calls do not come back to this branch, as a memory slot has no hard register number.
    gen_reload_move(loc, in, opnum, type);
    gen_reload_move(out, loc, opnum, type);
  } else if (rtx_class(in->code) == 'o' || in->code == SUBREG)
    emit_insn_at_end(gen_move_insn(out, in));
  else
    emit_insn_at_end(make_rtx_ee(SET, VOIDmode, out, in));
  return first_after(last);
}

rtx emit_increment_reload(rtx reg, rtx in, rtx value, int amount)
{
  rtx incloc = rtx_op(value, 0);
  bool post = value->code == POST_INC || value->code == POST_DEC;
  rtx real_in = in == value ? rtx_op(in, 0) : in;
  // The register is about to change, so a reload register remembered as holding its value would be
  // stale.
  if (incloc->code == REG && reg_number(incloc) < register_count)
    set_remembered_reload_reg(reg_number(incloc), nullptr);
  if (value->code == PRE_DEC || value->code == POST_DEC)
    amount = -amount;
  rtx inc = make_shared_const_int(amount);
  if (post && real_in != reg)
    emit_insn_at_end(gen_move_insn(reg, real_in));
  // When the address register itself is the source, one add in place is tried first; for the pre
  // forms REG is then copied from the new value.
  if (in == value) {
    rtx before = current_last_insn();
    rtx add = emit_insn_at_end(make_rtx_ee(
        SET, VOIDmode, incloc, make_rtx_ee(PLUS, rtx_mode_of(incloc), incloc, inc)));
    if (fits_strictly(add)) {
      if (!post)
        emit_insn_at_end(gen_move_insn(reg, incloc));
      return add;
    }
    truncate_chain_after(before);
  }
  // In the pre forms REG keeps the new value, so it is incremented and then stored.
  if (!post) {
    if (in != reg)
      emit_insn_at_end(gen_move_insn(reg, real_in));
    emit_insn_at_end(gen_add2_insn(reg, inc));
    return emit_insn_at_end(gen_move_insn(incloc, reg));
  }
  // In the post forms REG must end with the old value: with 100 and an amount of 4 it goes to 104,
  // is stored, and goes back to 100.
  emit_insn_at_end(gen_add2_insn(reg, inc));
  rtx store = emit_insn_at_end(gen_move_insn(incloc, reg));
  emit_insn_at_end(gen_add2_insn(reg, make_shared_const_int(-amount)));
  return store;
}
