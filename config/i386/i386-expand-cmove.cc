/* config/i386/i386-expand-cmove.cc: the pending comparison, the integer
   compare, and the integer conditional move with its branch-free forms
   for two constant arms (sbb, setcc and lea, setcc-dec-and-add). */
#include "config/i386/i386.h"
#include "generated/insn-emit.h"
#include "rtl/rtl.h"
#include "base/base.h"

// The operands of the comparison to expand, which must be set before the expanders below run. The
// mode of the first selects the integer or the floating path, and ix86_expand_integer_cmove may
// replace the second.
rtx pending_compare_operands[2];

// Emits the compare and returns the condition (code flags 0) for the caller to place in a jump,
// setcc or cmov. The flags register and the COMPARE share one mode, which ix86_match_ccmode
// checks.
rtx ix86_emit_integer_compare(rtx_code code, rtx op0, rtx op1)
{
  machine_mode mode = ix86_cc_mode(code, op0, op1);
  rtx flags = reg_rtx_for_regno(mode, FLAGS_REG);
  emit_insn_at_end(make_rtx_ee(SET, VOIDmode, flags, make_rtx_ee(COMPARE, mode, op0, op1)));
  return make_rtx_ee(code, VOIDmode, flags, const0_rtx());
}

rtx ix86_build_pending_compare(rtx_code code, rtx *second, rtx *bypass)
{
  // Cleared up front because the integer path never sets them; callers read null as no extra test.
  if (second)
    *second = nullptr;
  if (bypass)
    *bypass = nullptr;
  rtx op0 = pending_compare_operands[0], op1 = pending_compare_operands[1];
  if (mode_class((machine_mode) op0->mode) == MODE_CLASS_FLOAT)
    return ix86_expand_fp_compare(code, op0, op1, nullptr, second, bypass);
  return ix86_emit_integer_compare(code, op0, op1);
}

void ix86_expand_branch(rtx_code code, rtx label)
{
  switch (pending_compare_operands[0]->mode) {
  case QImode: case HImode: case SImode: case DImode: {
    rtx cond = ix86_build_pending_compare(code, nullptr, nullptr);
    // The label is the taken arm and pc the other, so a false condition falls through.
    rtx target = make_rtx_u00(LABEL_REF, VOIDmode, label);
    emit_jump_insn_at_end(make_rtx_ee(SET, VOIDmode, pc_rtx(),
                                      make_rtx_eee(IF_THEN_ELSE, VOIDmode, cond, target,
                                                   pc_rtx())));
    return;
  }
  case SFmode: case DFmode: case XFmode: case TFmode:
    ix86_expand_fp_branch(code, label);
    return;
  default:
    abort_here("config/i386/i386");
  }
}

/* The extra test of a floating condition goes through a byte temporary:
   a bypass reversed and anded in, a second test ored in. */
int ix86_expand_setcc(rtx_code code, rtx destination)
{
  if (destination->mode != QImode)
    abort_here("config/i386/i386");
  rtx second, bypass;
  rtx test = ix86_build_pending_compare(code, &second, &bypass);
  test->mode = QImode;
  emit_insn_at_end(make_rtx_ee(SET, VOIDmode, destination, test));
  if (!second && !bypass)
    return 1;
  if (second && bypass)
    abort_here("config/i386/i386");
  rtx extra = bypass ? bypass : second;
  // Reversed so that the temporary is 1 when the bypass does not hold, NaN operands included; the
  // AND then clears the result exactly when the bypass fires.
  if (bypass)
    extra->code = reverse_condition_maybe_unordered(rtx_code_of(extra));
  extra->mode = QImode;
  rtx tmp = gen_reg_rtx(QImode);
  emit_insn_at_end(make_rtx_ee(SET, VOIDmode, tmp, extra));
  // Has to follow both setcc insns: setcc leaves the flags alone, but the and or ior overwrites
  // them.
  emit(bypass ? gen_andqi3(destination, destination, tmp)
              : gen_iorqi3(destination, destination, tmp));
  return 1;
}

namespace {

// What the forms below share. code is the condition wanted on op0 and op1, compare_code the one
// the built comparison tests; swapping the constant arms means reversing both. compare_seq holds
// insns not yet emitted: the carry and cmov forms emit it, the setcc forms drop it and compare
// afresh.
struct cmove_state {
  rtx *operands;
  machine_mode mode;
  rtx_code code, compare_code;
  rtx op0, op1;
  rtx compare_seq;
  rtx second, bypass;
};

/* Constant differences are taken modulo 2^64: LONG_MAX - LONG_MIN must
   not be a signed overflow of the host. */
int64_t wrapping_sub(int64_t a, int64_t b) { return (int64_t) ((uint64_t) a - (uint64_t) b); }

/* The opposite comparison; with floating operands the reverse keeps
   unordered results unordered (the reverse of LT is UNGE), so a NaN
   still picks the arm it picked before. */
void reverse_codes(cmove_state *s)
{
  mode_class_kind mc = mode_class(rtx_mode_of(s->op0));
  bool floating = mc == MODE_CLASS_FLOAT || mc == MODE_CLASS_COMPLEX_FLOAT
                  || mc == MODE_CLASS_VECTOR_FLOAT;
  s->compare_code = reverse_integer_condition(s->compare_code);
  s->code = floating ? reverse_condition_maybe_unordered(s->code)
                     : reverse_integer_condition(s->code);
}

// The result may come back in a register other than TARGET, so callers go on with the returned rtx
// and move it to the destination at the end.
rtx simple(rtx_code code, machine_mode mode, rtx a, rtx b, rtx target)
{
  return target_expander->expand_simple_binop(mode, code, a, b, target, 1, method_direct);
}

/* sbb: all ones when the carry is set, then the arithmetic that maps
   {-1, 0} onto {ct, cf}. */
int carry_form(cmove_state *s, int64_t ct, int64_t cf)
{
  machine_mode mode = s->mode;
  rtx out = s->operands[0];
  // After this step cf is the value wanted when the carry is set and ct the value wanted when it
  // is clear, whichever code came in.
  if (s->compare_code == LTU) {
    int64_t t = ct;
    ct = cf;
    cf = t;
    reverse_codes(s);
  }
  int64_t diff = wrapping_sub(ct, cf);
  rtx tmp = out;
  // With the destination among the compared operands, the mask goes to a fresh register so that it
  // does not overwrite them.
  if (reg_overlap_mentioned_p(out, s->op0) || reg_overlap_mentioned_p(out, s->op1))
    tmp = gen_reg_rtx(mode);
  // sbb reads the carry this comparison leaves, so nothing that changes the flags may come between
  // the two.
  emit_insn_chain_at_end(s->compare_seq);
  emit_insn_at_end(mode == DImode ? gen_x86_movdicc_0_m1_rex64(tmp) : gen_x86_movsicc_0_m1(tmp));
  // For ct = 5 and cf = 4 the mask -1 gives 4 and 0 gives 5, so one add does it.
  if (diff == 1) {
    if (ct)
      tmp = simple(PLUS, mode, tmp, make_shared_const_int(ct), tmp);
  } else if (cf == -1) {
    tmp = simple(IOR, mode, tmp, make_shared_const_int(ct), tmp);
  } else if (diff == -1 && ct) {
    // Inverting makes the mask 0 on carry and -1 otherwise; adding cf then gives cf or cf - 1,
    // which is ct. With ct = 0 the AND below does it in one insn.
    tmp = target_expander->expand_simple_unop(mode, NOT, tmp, tmp, 1);
    if (cf)
      tmp = simple(PLUS, mode, tmp, make_shared_const_int(cf), tmp);
  } else {
    // For ct = 10 and cf = 3 the constant is -7: the mask -1 gives -7 + 10 = 3, and 0 gives 10. It
    // is sign-extended from the mode, as a CONST_INT of that mode must be.
    int64_t mask = sign_extend_to_mode_width(wrapping_sub(cf, ct), mode);
    tmp = simple(AND, mode, tmp, make_shared_const_int(mask), tmp);
    if (ct)
      tmp = simple(PLUS, mode, tmp, make_shared_const_int(ct), tmp);
  }
  if (tmp != out)
    target_expander->emit_move_insn(out, tmp);
  return 1;
}

// 2, 4 and 8 are lea scales, and 3, 5 and 9 add the same register as base; 1 needs no scaling.
bool lea_difference_p(int64_t diff)
{
  return diff == 1 || diff == 2 || diff == 3 || diff == 4 || diff == 5 || diff == 8 || diff == 9;
}

/* setcc, then out * (diff & ~1) [+ out] [+ cf] in one lea or one insn. */
int lea_form(cmove_state *s, int64_t cf, int64_t diff)
{
  machine_mode mode = s->mode;
  // The flag is 0 or 1, so cf must be the smaller arm. For ct = 13, cf = 4 and diff = 9 the sum is
  // out * 8 + out + 4, giving 13 or 4.
  rtx out = target_expander->emit_flag_from_comparison(s->operands[0], s->code, s->op0, s->op1,
                                                       VOIDmode, 0, 1);
  /* No store-flag sequence for this comparison: the expansion fails. */
  if (!out)
    return 0;
  rtx tmp = out;
  int nops = 0;
  if (diff != 1) {
    tmp = make_rtx_ee(MULT, mode, out, make_shared_const_int(diff & ~(int64_t) 1));
    nops = 1;
    if (diff & 1) {
      tmp = make_rtx_ee(PLUS, mode, tmp, out);
      nops = 2;
    }
  }
  if (cf) {
    tmp = make_rtx_ee(PLUS, mode, tmp, make_shared_const_int(cf));
    nops++;
  }
  if (tmp != out && !(tmp->code == SUBREG && rtx_op(tmp, 0) == out)) {
    rtx set = make_rtx_ee(SET, VOIDmode, out, copy_rtx(tmp));
    // A single operation is a shift or an add, which changes the flags and must say so with a
    // CLOBBER; two or more become a lea, which leaves them alone.
    if (nops == 1)
      emit_insn_at_end(make_rtx_E(PARALLEL, VOIDmode, rtx_vector_from_args(
          2, set, make_rtx_e(CLOBBER, VOIDmode, reg_rtx_for_regno(CCmode, FLAGS_REG)))));
    else
      emit_insn_at_end(set);
  }
  if (out != s->operands[0])
    target_expander->emit_move_insn(s->operands[0], out);
  return 1;
}

/* setcc; dec; and (cf - ct); add ct. */
int setcc_dec_form(cmove_state *s, int64_t ct, int64_t cf)
{
  machine_mode mode = s->mode;
  // Moves a zero arm to cf, so the constant of the final add is nonzero unless both arms are zero.
  if (ct == 0) {
    ct = cf;
    cf = 0;
    reverse_codes(s);
  }
  rtx out = target_expander->emit_flag_from_comparison(s->operands[0], s->code, s->op0, s->op1,
                                                       VOIDmode, 0, 1);
  /* No store-flag sequence for this comparison: the expansion fails. */
  if (!out)
    return 0;
  out = simple(PLUS, mode, out, constm1_rtx(), out);
  // The decrement has turned 1 into 0 and 0 into -1. For ct = 20 and cf = 6 the mask is -14, so a
  // true condition gives 0 + 20 and a false one -14 + 20 = 6.
  out = simple(AND, mode, out,
               make_shared_const_int(sign_extend_to_mode_width(wrapping_sub(cf, ct), mode)), out);
  out = simple(PLUS, mode, out, make_shared_const_int(ct), out);
  if (out != s->operands[0])
    target_expander->emit_move_insn(s->operands[0], out);
  return 1;
}

/* Both arms constant: -1 when no branch-free form applies. */
int constant_arms(cmove_state *s)
{
  int64_t ct = const_int_value(s->operands[2]), cf = const_int_value(s->operands[3]);
  // sbb sees only the carry of a single comparison, so an extra test rules this form out.
  if ((s->compare_code == LTU || s->compare_code == GEU) && !s->second && !s->bypass)
    return carry_form(s, ct, cf);
  int64_t diff = wrapping_sub(ct, cf);
  // Makes the difference positive: arms 3 and 8 become 8 and 3 with the condition reversed, and
  // diff 5. The one value that stays negative, -2^63, is no lea difference and goes on to the
  // later forms.
  if (diff < 0) {
    int64_t t = ct;
    ct = cf;
    cf = t;
    diff = wrapping_sub(0, diff);
    reverse_codes(s);
  }
  // In DImode cf becomes a lea displacement or an add immediate, which the processor sign-extends
  // from 32 bits.
  if (lea_difference_p(diff) && (s->mode != DImode || fits_simm32_p(make_shared_const_int(cf))))
    return lea_form(s, cf, diff);
  if (!optimizing_for_size && !ix86_cmov_usable_p())
    return setcc_dec_form(s, ct, cf);
  return -1;
}

int cmov_form(cmove_state *s, rtx cmp)
{
  rtx *operands = s->operands;
  machine_mode mode = s->mode;
  // The arms are loaded before the comparison is emitted, so these insns cannot disturb its flags.
  for (int i = 2; i <= 3; i++)
    if (!operand_is_nonimmediate(operands[i], mode))
      operands[i] = target_expander->force_into_reg(mode, operands[i]);
  // The first cmove writes the destination before the extra one reads its arm again; an arm that
  // overlaps the destination has to be copied first.
  if (s->bypass && reg_overlap_mentioned_p(operands[0], operands[3]))
    operands[3] = target_expander->copy_to_mode_reg(mode, operands[3]);
  if (s->second && reg_overlap_mentioned_p(operands[0], operands[2]))
    operands[2] = target_expander->copy_to_mode_reg(mode, operands[2]);
  // cmov takes at most one memory operand, so one arm must be a register.
  if (!operand_is_register(operands[2], mode) && !operand_is_register(operands[3], mode))
    operands[2] = target_expander->force_into_reg(mode, operands[2]);
  emit_insn_chain_at_end(s->compare_seq);
  auto cmove = [&](rtx test, rtx a, rtx b) {
    emit_insn_at_end(make_rtx_ee(SET, VOIDmode, operands[0],
                                 make_rtx_eee(IF_THEN_ELSE, mode, test, a, b)));
  };
  cmove(cmp, operands[2], operands[3]);
  // When the bypass holds the false arm replaces the first choice; otherwise the destination keeps
  // its value. The second test does the same with the true arm.
  if (s->bypass)
    cmove(s->bypass, operands[3], operands[0]);
  if (s->second)
    cmove(s->second, operands[2], operands[0]);
  return 1;
}

/* Without cmov only one arm of 0 or -1 is handled: the other arm's
   constant cmove, then an and or ior with the variable arm. */
int masked_form(rtx *operands, machine_mode mode)
{
  rtx var;
  rtx_code op;
  int constant = operands[2]->code == CONST_INT ? 2 : operands[3]->code == CONST_INT ? 3 : 0;
  if (!constant)
    return 0;
  int64_t value = const_int_value(operands[constant]);
  if (value != 0 && value != -1)
    return 0;
  // 5 - constant is the index of the other arm, 2 for 3 and 3 for 2. A constant 0 is paired with
  // -1 to make an AND mask, and a constant -1 with 0 to make an IOR mask.
  var = operands[5 - constant];
  op = value == 0 ? AND : IOR;
  operands[5 - constant] = value == 0 ? constm1_rtx() : const0_rtx();
  // The mask is built in a new register because the variable arm may use the original destination
  // and is still needed afterwards.
  rtx orig = operands[0];
  operands[0] = gen_reg_rtx(mode);
  // Both arms are constant now, and without cmov constant_arms always settles such a case when
  // optimizing for speed, so the recursion goes one level deep.
  if (!ix86_expand_integer_cmove(operands))
    return 0;
  rtx out =
      target_expander->expand_simple_binop(mode, op, var, operands[0], orig, 0, method_direct);
  if (out != orig)
    target_expander->emit_move_insn(orig, out);
  return 1;
}

}  // namespace

// Returns 1 once the move is emitted and 0 when the expansion fails. It may change the operands
// array and the pending comparison.
int ix86_expand_integer_cmove(rtx *operands)
{
  cmove_state s{};
  s.operands = operands;
  s.code = (rtx_code) operands[1]->code;
  s.mode = (machine_mode) operands[0]->mode;
  s.op0 = pending_compare_operands[0];
  s.op1 = pending_compare_operands[1];
  bool constants = operands[2]->code == CONST_INT && operands[3]->code == CONST_INT;
  // x <= c becomes x < c + 1, and x > c becomes x >= c + 1, so that the carry alone decides and
  // carry_form applies. For c = -1 the increment would wrap to 0, and for 0x7fffffff in DImode it
  // would no longer fit a signed 32-bit immediate.
  if ((s.code == LEU || s.code == GTU) && s.op1->code == CONST_INT
      && const_int_value(s.op1) != -1 && s.mode != HImode
      && (s.op0->mode != DImode || const_int_value(s.op1) != 0x7fffffff) && constants) {
    s.code = s.code == LEU ? LTU : GEU;
    s.op1 = make_const_int_in_mode(const_int_value(s.op1) + 1, (machine_mode) s.op0->mode);
    // ix86_build_pending_compare reads the global, not the state, so both must carry the new
    // constant.
    pending_compare_operands[1] = s.op1;
  }
  // The comparison is held in a sequence of its own because its code has to be known before a form
  // is chosen, and only some forms emit it.
  begin_sequence();
  rtx cmp = ix86_build_pending_compare(s.code, &s.second, &s.bypass);
  s.compare_seq = current_first_insn();
  finish_sequence();
  s.compare_code = (rtx_code) cmp->code;
  if (s.mode != HImode && constants) {
    int done = constant_arms(&s);
    // A 0 is a final failure; only -1 lets the forms below try.
    if (done >= 0)
      return done;
  }
  if (ix86_cmov_usable_p())
    return cmov_form(&s, cmp);
  /* An HI move has no constant-arm forms, so the nested cmove below
     would come straight back here: fail instead. */
  if (optimizing_for_size || s.mode == HImode)
    return 0;
  return masked_form(operands, s.mode);
}
