/* config/i386/i386-expand-fp.cc: floating comparisons: operand
   preparation, the fcomi / sahf / status-word bit-test strategies, the
   floating conditional jump and its split, and the floating conditional
   move. */
#include "config/i386/i386.h"
#include "generated/insn-emit.h"
#include "generated/insn-unspecs.h"
#include "rtl/rtl.h"
#include "base/base.h"

namespace {

// Turns floating comparisons into insns that feed a jump or a conditional move. The operands are
// first put into registers or memory as the x87 or SSE compare requires, and the condition is
// swapped whenever they are. The result then reaches the flags directly, through sahf, or through
// bit tests on the stored status word. It comes back as a main test plus optional bypass and
// second tests: bypass cancels the main test, second adds to it. Branches and moves take their
// operands from the global pending_compare_operands, which they may overwrite.
const char fp_module[] = "config/i386/i386";

bool sse_register_rtx_p(rtx x)
{
  return x->code == REG && sse_regno_p(reg_number(x));
}

/* A floating constant the x87 cannot load with one instruction. */
bool unloadable_constant_p(rtx x)
{
  return x->code == CONST_DOUBLE && x87_constant_kind(x) == 0;
}

rtx flags_test(rtx_code code, machine_mode mode)
{
  return make_rtx_ee(code, VOIDmode, reg_rtx_for_regno(mode, FLAGS_REG), const0_rtx());
}

rtx status_word_store(rtx scratch, rtx compare)
{
  return make_rtx_ee(SET, VOIDmode, scratch,
                     make_rtx_Ei(UNSPEC, HImode, rtx_vector_from_args(1, compare), UNSPEC_FNSTSW));
}

/* Op1 may stay in memory; op0 ends in a register. */
rtx_code prepare_memory_operand(rtx_code code, machine_mode mode, rtx *op0, rtx *op1)
{
  // An unloadable constant goes second, where it can be read from the constant pool, and so does a
  // memory operand when the other side can be a register. The condition follows the exchange: a <
  // b with a in memory becomes b > a.
  if (unloadable_constant_p(*op0)
      || ((*op0)->code == MEM && !unloadable_constant_p(*op1) && (*op1)->code != MEM)) {
    rtx t = *op0;
    *op0 = *op1;
    *op1 = t;
    code = swap_condition(code);
  }
  if ((*op0)->code != REG)
    *op0 = target_expander->force_into_reg(mode, *op0);
  if (constant_rtx_p(*op1)) {
    if (x87_constant_kind(*op1) != 0)
      *op1 = target_expander->force_into_reg(mode, *op1);
    else
      *op1 = target_expander->ensure_valid_mem(target_expander->place_in_constant_pool(mode, *op1));
  }
  return code;
}

/* The status-word bit tests on the high byte of SCRATCH (C0 0x01, C2
   0x04, C3 0x40); returns the flags test. */
rtx emit_status_bit_tests(rtx_code code, rtx scratch)
{
  bool ieee = target_flag_word & MASK_IEEE_FP;
  auto c = [](int64_t v) { return make_shared_const_int(v); };
  auto test = [&](int mask) { emit_insn_at_end(gen_testqi_ext_ccno_0(scratch, c(mask))); };
  auto and45 = [&]() { emit(gen_andqi_ext_0(scratch, scratch, c(0x45))); };
  // Masked with 0x45, the byte is 0 for greater, 0x01 for less, 0x40 for equal and 0x45 for
  // unordered. A lone bit test puts unordered on a fixed side, so under IEEE rules the conditions
  // that need it on the other side take the longer sequences.
  switch (code) {
  case GT: case UNGT:
    if (code == GT || !ieee) {
      test(0x45);
      return flags_test(EQ, CCNOmode);
    }
    // Subtracting one turns greater into 0xff, less into 0, equal into 0x3f and unordered into
    // 0x44, so an unsigned >= 0x44 accepts exactly greater and unordered.
    and45();
    emit(gen_addqi_ext_1(scratch, scratch, constm1_rtx()));
    emit_insn_at_end(gen_cmpqi_ext_3(scratch, c(0x44)));
    return flags_test(GEU, CCmode);
  case LT: case UNLT:
    // C0 is set for unordered as well as for less, so IEEE LT demands the exact value 0x01.
    if (code == LT && ieee) {
      and45();
      emit_insn_at_end(gen_cmpqi_ext_3(scratch, c(0x01)));
      return flags_test(EQ, CCmode);
    }
    test(0x01);
    return flags_test(NE, CCNOmode);
  case GE: case UNGE:
    if (code == GE || !ieee) {
      test(0x05);
      return flags_test(EQ, CCNOmode);
    }
    // The xor gives zero for less alone: 0x01 becomes 0, while 0, 0x40 and 0x45 become 0x01, 0x41
    // and 0x44.
    and45();
    emit(gen_xorqi_cc_ext_1(scratch, scratch, c(0x01)));
    return flags_test(NE, CCNOmode);
  case LE: case UNLE:
    if (code == LE && ieee) {
      // After the decrement less is 0 and equal is 0x3f, both below 0x40, while unordered is 0x44
      // and greater wraps to 0xff.
      and45();
      emit(gen_addqi_ext_1(scratch, scratch, constm1_rtx()));
      emit_insn_at_end(gen_cmpqi_ext_3(scratch, c(0x40)));
      return flags_test(LTU, CCmode);
    }
    test(0x45);
    return flags_test(NE, CCNOmode);
  case EQ: case UNEQ:
    if (code == EQ && ieee) {
      and45();
      emit_insn_at_end(gen_cmpqi_ext_3(scratch, c(0x40)));
      return flags_test(EQ, CCmode);
    }
    test(0x40);
    return flags_test(NE, CCNOmode);
  case NE: case LTGT:
    if (code == NE && ieee) {
      and45();
      emit(gen_xorqi_cc_ext_1(scratch, scratch, c(0x40)));
      return flags_test(NE, CCNOmode);
    }
    test(0x40);
    return flags_test(EQ, CCNOmode);
  case UNORDERED:
    test(0x04);
    return flags_test(NE, CCNOmode);
  case ORDERED:
    test(0x04);
    return flags_test(EQ, CCNOmode);
  default:
    abort_with_location(fp_module, __LINE__, "ix86_expand_fp_compare");
  }
}

/* The jump to TARGET1 when TEST holds, else TARGET2; with its branch
   probability note when one is known. */
void emit_fp_jump(rtx test, rtx target1, rtx target2, int probability)
{
  rtx jump = emit_jump_insn_at_end(
      make_rtx_ee(SET, VOIDmode, pc_rtx(),
                  make_rtx_eee(IF_THEN_ELSE, VOIDmode, test, target1, target2)));
  if (probability >= 0)
    insn_reg_notes(jump) = make_rtx_ee(EXPR_LIST, (machine_mode) REG_BR_PROB,
                                       make_shared_const_int(probability),
                                       insn_reg_notes(jump));
}

}  // namespace

rtx_code ix86_prepare_fp_operands(rtx_code code, rtx *op0, rtx *op1)
{
  machine_mode fmode = ix86_fp_flags_mode(code);
  machine_mode mode = (machine_mode) (*op0)->mode;
  bool sse = sse_register_rtx_p(*op0) || sse_register_rtx_p(*op1);
  // The x87 unordered, extended-precision and fcomi compares have no memory form, so both values
  // go to registers. In the other arm op1 may stay in memory.
  if (!sse && (fmode == CCFPUmode || mode == XFmode || mode == TFmode
               || ix86_prefer_fcomi_p(code))) {
    *op0 = target_expander->force_into_reg(mode, *op0);
    *op1 = target_expander->force_into_reg(mode, *op1);
  } else {
    code = prepare_memory_operand(code, mode, op0, op1);
  }
  // The exchange is made when the swapped condition is cheaper to test. Op1 then becomes op0,
  // which must be a register, so it has to be one already or a new pseudo must still be allowed.
  if (ix86_fp_compare_cost(code) > ix86_fp_compare_cost(swap_condition(code))
      && ((*op1)->code == REG || !pseudo_creation_closed)) {
    rtx t = *op0;
    *op0 = *op1;
    *op1 = t;
    code = swap_condition(code);
    if ((*op0)->code != REG)
      *op0 = target_expander->force_into_reg(mode, *op0);
  }
  return code;
}

// Emits the comparison and returns the main flags test, handing further tests out through second
// and bypass. A caller that passes null for a test the condition needs gets the status-word bit
// tests instead, which express the whole condition as one flags test.
rtx ix86_expand_fp_compare(rtx_code code, rtx op0, rtx op1, rtx scratch, rtx *second,
                           rtx *bypass)
{
  int cost = ix86_fp_compare_cost(code);
  machine_mode fmode = ix86_fp_flags_mode(code);
  code = ix86_prepare_fp_operands(code, &op0, &op1);
  if (second)
    *second = nullptr;
  if (bypass)
    *bypass = nullptr;
  rtx_code bypass_code, first_code, second_code;
  ix86_fp_comparison_codes(code, &bypass_code, &first_code, &second_code);
  rtx compare = make_rtx_ee(COMPARE, fmode, op0, op1);
  if ((bypass_code == NIL || bypass) && (second_code == NIL || second)
      && cost < ix86_fp_comparison_arithmetics_cost(code)) {
    if (ix86_cmov_usable_p()) {
      emit_insn_at_end(make_rtx_ee(SET, VOIDmode, reg_rtx_for_regno(fmode, FLAGS_REG), compare));
    } else {
      // Without a scratch from the caller a new pseudo is made, so a caller running after pseudo
      // creation has closed must supply one.
      if (!scratch)
        scratch = gen_reg_rtx(HImode);
      emit_insn_at_end(status_word_store(scratch, compare));
      emit_insn_at_end(gen_x86_sahf_1(scratch));
    }
    if (bypass_code != NIL)
      *bypass = flags_test(bypass_code, fmode);
    if (second_code != NIL)
      *second = flags_test(second_code, fmode);
    return flags_test(first_code, fmode);
  }
  if (!scratch)
    scratch = gen_reg_rtx(HImode);
  emit_insn_at_end(status_word_store(scratch, compare));
  return emit_status_bit_tests(code, scratch);
}

void ix86_expand_fp_branch(rtx_code code, rtx label)
{
  code = ix86_prepare_fp_operands(code, &pending_compare_operands[0],
                                  &pending_compare_operands[1]);
  rtx op0 = pending_compare_operands[0], op1 = pending_compare_operands[1];
  rtx target = make_rtx_u00(LABEL_REF, VOIDmode, label);
  rtx_code bypass_code, first_code, second_code;
  ix86_fp_comparison_codes(code, &bypass_code, &first_code, &second_code);
  // A condition that needs one test is emitted at once when cmov is usable. Otherwise compare and
  // jump stay a single insn, whose clobbers declare the registers the comparison may destroy.
  if (bypass_code == NIL && second_code == NIL && ix86_cmov_usable_p()) {
    ix86_split_fp_cond_jump(code, op0, op1, target, pc_rtx(), nullptr);
    return;
  }
  rtx jump = make_rtx_ee(SET, VOIDmode, pc_rtx(),
                         make_rtx_eee(IF_THEN_ELSE, VOIDmode,
                                      make_rtx_ee(code, VOIDmode, op0, op1), target, pc_rtx()));
  rtx fpsr = make_rtx_e(CLOBBER, VOIDmode, reg_rtx_for_regno(CCFPmode, FPSR_REG));
  rtx flags = make_rtx_e(CLOBBER, VOIDmode, reg_rtx_for_regno(CCFPmode, FLAGS_REG));
  // The extra HImode scratch has room for the status word, which the fcomi form does not store.
  rtx_vector *v = ix86_prefer_fcomi_p(code)
                      ? rtx_vector_from_args(3, jump, fpsr, flags)
                      : rtx_vector_from_args(4, jump, fpsr, flags,
                                             make_rtx_e(CLOBBER, VOIDmode,
                                                        make_rtx_0(SCRATCH, HImode)));
  emit_jump_insn_at_end(make_rtx_E(PARALLEL, VOIDmode, v));
}

void ix86_split_fp_cond_jump(rtx_code code, rtx op0, rtx op1, rtx target1, rtx target2,
                             rtx scratch)
{
  // The jumps below expect the fall-through in target2. Exchanging the targets negates the
  // condition, and unordered must change sides with it: LT becomes UNGE, not GE.
  if (target2 != pc_rtx()) {
    rtx t = target1;
    target1 = target2;
    target2 = t;
    code = reverse_condition_maybe_unordered(code);
  }
  rtx second, bypass;
  rtx cond = ix86_expand_fp_compare(code, op0, op1, scratch, &second, &bypass);
  int main_probability = split_branch_probability >= 0 ? split_branch_probability : -1;
  int extra_probability = split_branch_probability >= 0 ? 1 : -1;
  rtx label = nullptr;
  // The bypass jump must come first, because it skips the jumps below in a case where the main
  // test alone would give the wrong answer.
  if (bypass) {
    label = new_code_label();
    emit_fp_jump(bypass, make_rtx_u00(LABEL_REF, VOIDmode, label), pc_rtx(), extra_probability);
  }
  emit_fp_jump(cond, target1, target2, main_probability);
  if (second)
    emit_fp_jump(second, target1, target2, extra_probability);
  if (label)
    emit_label_at_end(label);
}

namespace {

/* Operands 2 and 3 into pseudos when the extra tests would read a value
   the first move overwrote. */
void protect_cmove_arms(rtx *operands, rtx second, rtx bypass)
{
  if (bypass && reg_overlap_mentioned_p(operands[0], operands[3]))
    operands[3] = target_expander->copy_to_mode_reg((machine_mode) operands[0]->mode, operands[3]);
  if (second && reg_overlap_mentioned_p(operands[0], operands[2]))
    operands[2] = target_expander->copy_to_mode_reg((machine_mode) operands[0]->mode, operands[2]);
}

void emit_cmove_sets(rtx *operands, rtx cmp, rtx second, rtx bypass)
{
  machine_mode mode = (machine_mode) operands[0]->mode;
  rtx dest = operands[0];
  // The main test picks operand 2 or 3. The later sets then correct that choice, bypass restoring
  // operand 3 and second putting in operand 2, and keep the destination when their test fails.
  emit_insn_at_end(make_rtx_ee(SET, VOIDmode, dest,
                               make_rtx_eee(IF_THEN_ELSE, mode, cmp, operands[2], operands[3])));
  if (bypass)
    emit_insn_at_end(make_rtx_ee(SET, VOIDmode, dest,
                                 make_rtx_eee(IF_THEN_ELSE, mode, bypass, operands[3], dest)));
  if (second)
    emit_insn_at_end(make_rtx_ee(SET, VOIDmode, dest,
                                 make_rtx_eee(IF_THEN_ELSE, mode, second, operands[2], dest)));
}

// Requires SSE math for the mode, with SSE2 as well for DFmode, and compared values of that same
// mode. A destination in a hard register outside the SSE set is refused, as are LTGT and UNEQ
// under IEEE rules.
bool sse_cmove_p(rtx *operands, machine_mode mode)
{
  bool ieee = target_flag_word & MASK_IEEE_FP;
  rtx_code code = rtx_code_of(operands[1]);
  rtx dest = operands[0];
  bool unit = (mode == SFmode && (fp_math_unit & FPMATH_SSE))
              || (mode == DFmode && (target_flag_word & MASK_SSE2) && (fp_math_unit & FPMATH_SSE));
  bool hard_non_sse = dest->code == REG && reg_number(dest) < FIRST_PSEUDO_REGISTER
                      && !sse_regno_p(reg_number(dest));
  return unit && pending_compare_operands[0]->mode == mode
         && (!ieee || (code != LTGT && code != UNEQ)) && !hard_non_sse;
}

rtx comparison_of_pending(rtx_code code)
{
  return make_rtx_ee(code, VOIDmode, pending_compare_operands[0], pending_compare_operands[1]);
}

void expand_sse_movcc(rtx *operands, machine_mode mode)
{
  bool ieee = target_flag_word & MASK_IEEE_FP;
  rtx a = pending_compare_operands[0], b = pending_compare_operands[1];
  rtx_code c = rtx_code_of(operands[1]);
  if (rtx_equal_p(operands[2], b)) {
    rtx t = a;
    a = b;
    b = t;
    c = reverse_condition_maybe_unordered(c);
  }
  // With the arms in comparison order, LT is a minimum and GT a maximum: for a = 2 and b = 5, LT
  // yields 2 and GT yields 5.
  if (rtx_equal_p(operands[2], a) && rtx_equal_p(operands[3], b) && (c == LT || c == GT)) {
    operands[0] = target_expander->force_into_reg(mode, operands[0]);
    if (a->code == MEM)
      a = target_expander->force_into_reg(mode, a);
    rtx (*pick)(rtx, rtx, rtx) = c == LT ? (mode == SFmode ? gen_minsf3 : gen_mindf3)
                                         : (mode == SFmode ? gen_maxsf3 : gen_maxdf3);
    emit(pick(operands[0], a, b));
    return;
  }
  // A condition that cmpss lacks is turned round, so a > b becomes b < a. Without IEEE rules the
  // exchange also serves to bring the destination to the front. Operand 1 is rebuilt from the
  // exchanged pending operands to stay in step.
  if (!cmpss_condition_operator(operands[1], VOIDmode)
      || (rtx_equal_p(operands[0], pending_compare_operands[1]) && !ieee)) {
    rtx t = pending_compare_operands[0];
    pending_compare_operands[0] = pending_compare_operands[1];
    pending_compare_operands[1] = t;
    operands[1] = comparison_of_pending(swap_condition(rtx_code_of(operands[1])));
  }
  rtx_code now = rtx_code_of(operands[1]);
  // Exchanging the arms and reversing the condition keeps the result while moving the destination
  // to operand 2. Under IEEE rules NE becomes EQ this way, and EQ is left alone because reversing
  // it would bring NE back.
  if ((rtx_equal_p(operands[0], operands[3]) && (!ieee || now != EQ)) || (now == NE && ieee)) {
    rtx t = operands[2];
    operands[2] = operands[3];
    operands[3] = t;
    operands[1] = comparison_of_pending(reverse_condition_maybe_unordered(now));
  }
  rtx (*movcc)(rtx, rtx, rtx, rtx, rtx, rtx) = mode == SFmode ? gen_sse_movsfcc : gen_sse_movdfcc;
  emit(movcc(operands[0], operands[1], operands[2], operands[3], pending_compare_operands[0],
             pending_compare_operands[1]));
}

}  // namespace

int ix86_expand_fp_movcc(rtx *operands)
{
  machine_mode mode = (machine_mode) operands[0]->mode;
  if (sse_cmove_p(operands, mode)) {
    expand_sse_movcc(operands, mode);
    return 1;
  }
  rtx_code code = rtx_code_of(operands[1]);
  rtx second, bypass;
  rtx cmp = ix86_build_pending_compare(code, &second, &bypass);
  // fcmov tests only some flag conditions. For the others the outcome is first stored as a byte,
  // and the pending operands are replaced so that the move tests that byte against zero.
  if (!fcmov_condition_operator(cmp, VOIDmode)) {
    if (second || bypass)
      abort_with_location(fp_module, __LINE__, "ix86_expand_fp_movcc");
    rtx tmp = gen_reg_rtx(QImode);
    ix86_expand_setcc(code, tmp);
    pending_compare_operands[0] = tmp;
    pending_compare_operands[1] = const0_rtx();
    cmp = ix86_build_pending_compare(NE, &second, &bypass);
  }
  protect_cmove_arms(operands, second, bypass);
  emit_cmove_sets(operands, cmp, second, bypass);
  return 1;
}
