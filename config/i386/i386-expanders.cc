/* config/i386/i386-expanders.cc: the expander protocol's emission by kind
   and the bodies the description's expander records name (config/i386/md/
   patterns-*.md).  Each body runs inside the expander's open sequence and
   returns MD_EXPAND_FAIL, MD_EXPAND_DONE, or MD_EXPAND_EMIT to have the
   description's elements emitted after it. */
#include "config/i386/i386-md.h"
#include "config/i386/i386.h"
#include "generated/insn-emit.h"
#include "rtl/rtl.h"
#include "base/base.h"

namespace {

bool set_of_pc_p(rtx x)
{
  return x->code == SET && set_dest(x) == pc_rtx();
}

bool call_pattern_p(rtx x)
{
  return x->code == CALL || (x->code == SET && set_src(x)->code == CALL);
}

rtx shared_int(int64_t value)
{
  return make_shared_const_int(value);
}

}  // namespace

void md_emit_expander_element(rtx x)
{
  rtx first = x->code == PARALLEL ? rtx_vec_elt(x, 0, 0) : x;
  if (x->code == RETURN || set_of_pc_p(first))
    emit_jump_insn_at_end(x);
  else if (call_pattern_p(first))
    emit_call_insn_at_end(x);
  else if (x->code == PARALLEL)
    emit(x);
  else
    emit_insn_at_end(x);
}

void md_expander_not_written(const char *generator)
{
  report_internal_error("the expander %s is not written yet", generator);
}

/* ---- compares, moves, extensions, truncations, conversions ---- */

/* Records the pending comparison; two MEMs never meet in one compare. */
int expand_integer_compare(machine_mode mode, rtx *operands)
{
  if (operands[0]->code == MEM && operands[1]->code == MEM)
    operands[0] = target_expander->force_into_reg(mode, operands[0]);
  pending_compare_operands[0] = operands[0];
  pending_compare_operands[1] = operands[1];
  return MD_EXPAND_DONE;
}

int expand_float_compare(rtx *operands)
{
  pending_compare_operands[0] = operands[0];
  pending_compare_operands[1] = operands[1];
  return MD_EXPAND_DONE;
}

/* Most moves need no insn before their SET: the SET is then the whole
   expansion, handed back without the insn a sequence would wrap it in. */
int expand_move(machine_mode mode, rtx *operands)
{
  rtx set = ix86_scalar_move_set(mode, operands);
  if (!current_first_insn()) {
    operands[0] = collect_lone_pattern(set);
    return MD_EXPAND_PATTERN;
  }
  emit_insn_at_end(set);
  return MD_EXPAND_DONE;
}

int expand_vector_move(machine_mode mode, rtx *operands)
{
  ix86_expand_simd_move(mode, operands);
  return MD_EXPAND_DONE;
}

/* A memory source of a memory destination goes through a register. */
int prepare_source_not_memory(machine_mode mode, rtx *operands)
{
  if (operands[0]->code == MEM && operands[1]->code == MEM)
    operands[1] = target_expander->force_into_reg(mode, operands[1]);
  return MD_EXPAND_EMIT;
}

/* Stores register op1 into memory op0 through the byte-addressable
   scratch op2 when op1's low byte cannot be named. */
int expand_reload_outqi(rtx *operands)
{
  if (reg_overlap_mentioned_p(operands[2], operands[0]))
    abort_with_location("insn-emit", __LINE__, "gen_reload_outqi");
  rtx source = operands[1];
  if (!byte_register_operand(source, QImode)) {
    emit_insn_at_end(gen_movqi(operands[2], source));
    source = operands[2];
  }
  emit_insn_at_end(gen_movqi(operands[0], source));
  return MD_EXPAND_DONE;
}

int prepare_zero_extendhisi2(rtx *operands)
{
  if (tune_holds(tune_zero_extend_by_and) && !optimizing_for_size) {
    emit(gen_zero_extendhisi2_and(operands[0],
                                  target_expander->force_into_reg(HImode, operands[1])));
    return MD_EXPAND_DONE;
  }
  return MD_EXPAND_EMIT;
}

int expand_extendsidi2(rtx *operands)
{
  emit_insn_at_end(gen_extendsidi2_rex64(operands[0], operands[1]));
  return MD_EXPAND_DONE;
}

int expand_truncdfsf2(rtx *operands)
{
  if (!(target_flag_word & MASK_80387)) {
    emit_insn_at_end(gen_truncdfsf2_sse_only(operands[0], operands[1]));
    return MD_EXPAND_DONE;
  }
  rtx slot = assign_386_stack_local(SFmode, 0);
  emit(make_rtx_E(PARALLEL, VOIDmode,
                  rtx_vector_from_args(2,
                                       make_rtx_ee(SET, VOIDmode, operands[0],
                                                   make_rtx_e(FLOAT_TRUNCATE, SFmode,
                                                              operands[1])),
                                       make_rtx_e(CLOBBER, VOIDmode, slot))));
  return MD_EXPAND_DONE;
}

/* Slot 2: the function's stack slot 0 of MODE, which the x87 truncation
   clobbers. */
int truncation_slot(machine_mode mode, rtx *operands)
{
  operands[2] = assign_386_stack_local(mode, 0);
  return MD_EXPAND_EMIT;
}

/* The SSE conversions produce their result in a register first. */
int expand_sse_fix(machine_mode mode, rtx (*convert)(rtx, rtx), rtx *operands)
{
  rtx r = operands[0]->code == REG ? operands[0] : gen_reg_rtx(mode);
  emit_insn_at_end(convert(r, operands[1]));
  if (r != operands[0])
    target_expander->emit_move_insn(operands[0], r);
  return MD_EXPAND_DONE;
}

/* ---- arithmetic ---- */

int expand_binary(rtx_code code, machine_mode mode, rtx *operands)
{
  ix86_expand_binary_operator(code, mode, operands);
  return MD_EXPAND_DONE;
}

int expand_unary(rtx_code code, machine_mode mode, rtx *operands)
{
  ix86_expand_unary_operator(code, mode, operands);
  return MD_EXPAND_DONE;
}

/* Slot SLOT: a new pseudo of MODE that the elements use. */
int fresh_register(machine_mode mode, int slot, rtx *operands)
{
  operands[slot] = gen_reg_rtx(mode);
  return MD_EXPAND_EMIT;
}

int fresh_registers(machine_mode mode, int first, int second, rtx *operands)
{
  operands[first] = gen_reg_rtx(mode);
  operands[second] = gen_reg_rtx(mode);
  return MD_EXPAND_EMIT;
}

/* Negation and absolute value of SF and DF: in place in memory, or in
   registers with the sign-bit mask as a third operand. */
int expand_sse_sign_op(machine_mode mode, rtx (*in_memory)(rtx, rtx),
                       rtx (*in_registers)(rtx, rtx, rtx), rtx *operands)
{
  if (operand_is_memory(operands[0], VOIDmode) && rtx_equal_p(operands[0], operands[1])) {
    emit(in_memory(operands[0], operands[1]));
    return MD_EXPAND_DONE;
  }
  rtx mask = gen_reg_rtx(mode), dest = operands[0];
  rtx source = target_expander->force_into_reg(mode, operands[1]);
  rtx target = target_expander->force_into_reg(mode, operands[0]);
  int64_t bit = mode == SFmode ? sign_extend_to_mode_width(0x80000000, SImode)
                               : (int64_t) UINT64_C(0x8000000000000000);
  target_expander->emit_move_insn(mask, gen_lowpart(mode, make_shared_const_int(bit)));
  emit(in_registers(target, source, mask));
  if (target != dest)
    target_expander->emit_move_insn(dest, target);
  return MD_EXPAND_DONE;
}

int prepare_sqrt(machine_mode mode, rtx *operands)
{
  if (!(fp_math_unit & FPMATH_SSE))
    operands[1] = target_expander->force_into_reg(mode, operands[1]);
  return MD_EXPAND_EMIT;
}

int expand_ffssi2(rtx *operands)
{
  rtx out = gen_reg_rtx(SImode), tmp = gen_reg_rtx(SImode), in = operands[1];
  target_expander->emit_move_insn(tmp, constm1_rtx());
  emit(gen_ffssi_1(out, in));
  rtx zero = make_rtx_ee(EQ, VOIDmode, reg_rtx_for_regno(CCZmode, FLAGS_REG), const0_rtx());
  emit_insn_at_end(make_rtx_ee(SET, VOIDmode, out,
                               make_rtx_eee(IF_THEN_ELSE, SImode, zero, tmp, out)));
  emit_insn_at_end(gen_addsi3(out, out, const1_rtx()));
  target_expander->emit_move_insn(operands[0], out);
  return MD_EXPAND_DONE;
}

/* The jumping double-word shift adjustment: when bit 5 of the count op2
   is set, op0 := op1 and op1 := 0 (ARITHMETIC: op1's sign). */
int expand_shift_adjust(int arithmetic, rtx *operands)
{
  rtx label = new_code_label();
  emit_insn_at_end(gen_testqi_ccz_1(operands[2], shared_int(32)));
  rtx test = make_rtx_ee(EQ, VOIDmode, reg_rtx_for_regno(CCZmode, FLAGS_REG), const0_rtx());
  rtx jump = emit_jump_insn_at_end(
      make_rtx_ee(SET, VOIDmode, pc_rtx(),
                  make_rtx_eee(IF_THEN_ELSE, VOIDmode, test,
                               make_rtx_u00(LABEL_REF, VOIDmode, label), pc_rtx())));
  jump_label(jump) = label;
  target_expander->emit_move_insn(operands[0], operands[1]);
  if (arithmetic)
    emit(gen_ashrsi3_31(operands[1], operands[1], shared_int(31)));
  else
    target_expander->emit_move_insn(operands[1], const0_rtx());
  emit_label_at_end(label);
  label_use_count(label) = 1;
  return MD_EXPAND_DONE;
}

/* Only 8 bits at bit 8 of a register: the high byte. */
int prepare_high_byte_field(int reg_slot, int size_slot, rtx *operands)
{
  rtx size = operands[size_slot], position = operands[size_slot + 1];
  if (size->code != CONST_INT || const_int_value(size) != 8 || position->code != CONST_INT
      || const_int_value(position) != 8 || !operand_is_register(operands[reg_slot], VOIDmode))
    return MD_EXPAND_FAIL;
  return MD_EXPAND_EMIT;
}

/* ---- consumers of the pending comparison, jumps ---- */

int expand_setcc(rtx_code code, rtx *operands)
{
  return ix86_expand_setcc(code, operands[0]) ? MD_EXPAND_DONE : MD_EXPAND_FAIL;
}

int expand_branch(rtx_code code, rtx *operands)
{
  ix86_expand_branch(code, operands[0]);
  return MD_EXPAND_DONE;
}

int expand_integer_cmove(rtx *operands)
{
  return ix86_expand_integer_cmove(operands) ? MD_EXPAND_DONE : MD_EXPAND_FAIL;
}

int expand_fp_cmove(rtx *operands)
{
  return ix86_expand_fp_movcc(operands) ? MD_EXPAND_DONE : MD_EXPAND_FAIL;
}

/* Slot 2: the flags test of the pending compare, which this emits. */
int prepare_conditional_trap(rtx *operands)
{
  operands[2] = ix86_build_pending_compare(rtx_code_of(operands[0]), nullptr, nullptr);
  return MD_EXPAND_EMIT;
}

/* Innermost loops with an SI counter only. */
int expand_doloop_end(rtx *operands)
{
  if (const_int_value(operands[3]) > 1 || operands[0]->mode != SImode)
    return MD_EXPAND_FAIL;
  emit_jump_insn_at_end(gen_doloop_end_internal(operands[4], operands[0], operands[0]));
  return MD_EXPAND_DONE;
}

/* ---- calls, returns, prologue, epilogue, the stack ---- */

namespace {

/* The callee MEM's address in place as a register when call_target_operand
   refuses it. */
void prepare_call_address(rtx callee)
{
  if (!call_target_operand(mem_address(callee), DImode))
    mem_address(callee) = target_expander->copy_to_mode_reg(DImode, mem_address(callee));
}

/* Emits the call; a non-negative AL_VALUE is loaded into al first and the
   call uses it. */
void emit_call_with_al(rtx call, rtx al_value)
{
  if (const_int_value(al_value) < 0) {
    emit_call_insn_at_end(call);
    return;
  }
  rtx al = reg_rtx_for_regno(QImode, 0);
  target_expander->emit_move_insn(al, al_value);
  rtx insn = emit_call_insn_at_end(call);
  call_usage(insn) = make_rtx_ee(EXPR_LIST, VOIDmode, make_rtx_e(USE, VOIDmode, al),
                                 call_usage(insn));
}

}  // namespace

int expand_call(rtx *operands)
{
  prepare_call_address(operands[0]);
  emit_call_with_al(gen_call_exp(operands[0], operands[1]), operands[2]);
  return MD_EXPAND_DONE;
}

int expand_call_value(rtx *operands)
{
  prepare_call_address(operands[1]);
  emit_call_with_al(gen_call_value_exp(operands[0], operands[1], operands[2]), operands[3]);
  return MD_EXPAND_DONE;
}

/* Popping calls never arise here (a callee pops nothing); a zero pop
   amount is the plain call, any other is an internal error. */
int expand_call_pop(rtx *operands)
{
  prepare_call_address(operands[0]);
  if (operands[3] != const0_rtx())
    abort_with_location("insn-emit", __LINE__, "gen_call_pop");
  emit(gen_call(operands[0], operands[1], constm1_rtx()));
  return MD_EXPAND_DONE;
}

int expand_call_value_pop(rtx *operands)
{
  prepare_call_address(operands[1]);
  if (operands[4] != const0_rtx())
    abort_with_location("insn-emit", __LINE__, "gen_call_value_pop");
  emit(gen_call_value(operands[0], operands[1], operands[2], constm1_rtx()));
  return MD_EXPAND_DONE;
}

/* The callee may take its first argument in ax, so al is not loaded
   with a register count before the call: the count means nothing to this
   convention and would overwrite that argument.  The result vector reads
   st(0) whenever the x87 registers exist, so the call is taken to set
   them then (without floating returns in them too: the register-stack
   pass needs st(0) live where it is read; what it holds is not used). */
int expand_untyped_call(rtx *operands)
{
  rtx no_count = constm1_rtx();
  if (target_flag_word & (MASK_FP_RET_IN_387 | MASK_80387))
    emit(gen_call_value(reg_rtx_for_regno(XCmode, FIRST_STACK_REG), operands[0],
                        const0_rtx(), no_count));
  else
    emit(gen_call(operands[0], const0_rtx(), no_count));
  rtx sets = operands[2];
  for (int i = 0; i < rtx_vec_length(sets, 0); i++) {
    rtx set = rtx_vec_elt(sets, 0, i);
    target_expander->emit_move_insn(set_dest(set), set_src(set));
  }
  emit_insn_at_end(gen_blockage());
  return MD_EXPAND_DONE;
}

int expand_return(rtx *operands)
{
  (void) operands;
  int32_t pops = target_expander->popped_argument_bytes();
  if (pops)
    emit_jump_insn_at_end(gen_return_pop_internal(shared_int(pops)));
  else
    emit_jump_insn_at_end(make_rtx_0(RETURN, VOIDmode));
  return MD_EXPAND_DONE;
}

int expand_prologue(rtx *operands)
{
  (void) operands;
  ix86_expand_prologue();
  return MD_EXPAND_DONE;
}

int expand_epilogue(int style, rtx *operands)
{
  (void) operands;
  ix86_expand_epilogue(style);
  return MD_EXPAND_DONE;
}

int expand_pro_epilogue_adjust_stack(rtx *operands)
{
  emit(gen_pro_epilogue_adjust_stack_rex64(operands[0], operands[1], operands[2]));
  return MD_EXPAND_DONE;
}

/* The handler address goes one word below argp + op0. */
int expand_eh_return(rtx *operands)
{
  rtx address = target_expander->add_constant_to_rtx(
      make_rtx_ee(PLUS, DImode, arg_pointer_rtx(), operands[0]), -8);
  target_expander->emit_move_insn(make_mem_rtx(DImode, address), operands[1]);
  /* An ordinary insn ending its block with no successor; after reload it
     splits into the exception-return epilogue, which ends in the return. */
  emit_insn_at_end(gen_eh_return_di(operands[0]));
  emit_barrier_at_end();
  return MD_EXPAND_DONE;
}

int expand_allocate_stack_worker(rtx *operands)
{
  emit(gen_allocate_stack_worker_rex64(operands[0]));
  return MD_EXPAND_DONE;
}

/* Constant sizes under 4000 bytes are subtracted from sp directly (in DI,
   the stack pointer's own mode); the rest go through the probing worker,
   which takes the size in a DI register. */
int expand_allocate_stack(rtx *operands)
{
  rtx size = operands[1];
  if (size->code == CONST_INT && const_int_value(size) <= 3999)
    emit(gen_subdi3(stack_pointer_rtx(), stack_pointer_rtx(), size));
  else
    emit(gen_allocate_stack_worker_rex64(target_expander->copy_to_mode_reg(DImode, size)));
  target_expander->emit_move_insn(operands[0], shared_register_rtxes[SHARED_VIRTUAL_STACK_DYNAMIC]);
  return MD_EXPAND_DONE;
}

/* Nothing calls it; the PIC register it would load never exists here. */
[[noreturn]] int expand_builtin_setjmp_receiver(rtx *operands)
{
  (void) operands;
  abort_with_location("config/i386/i386", __LINE__, "load_pic_register");
}

/* ---- strings, vectors, the store fence, prefetch ---- */

namespace {

bool single_string_insns_p()
{
  return tune_holds(tune_single_string_insns) || optimizing_for_size;
}

/* ADDRESS += SIZE with the flags clobber, through emit. */
void emit_pointer_increment(rtx address, int size)
{
  rtx plus = make_rtx_ee(PLUS, DImode, address, shared_int(size));
  emit(make_rtx_E(PARALLEL, VOIDmode,
                  rtx_vector_from_args(2, make_rtx_ee(SET, VOIDmode, address, plus),
                                       make_rtx_e(CLOBBER, VOIDmode,
                                                  reg_rtx_for_regno(CCmode, FLAGS_REG)))));
}

}  // namespace

int expand_string_move_step(machine_mode mode, rtx (*single)(rtx, rtx, rtx, rtx),
                            rtx *operands)
{
  rtx to = operands[0], from = operands[1];
  if (single_string_insns_p()) {
    emit(single(to, from, to, from));
    return MD_EXPAND_DONE;
  }
  rtx t = gen_reg_rtx(mode);
  int size = (int) mode_bytes(mode);
  emit_insn_at_end(make_rtx_ee(SET, VOIDmode, t, make_mem_rtx(mode, from)));
  emit_insn_at_end(make_rtx_ee(SET, VOIDmode, make_mem_rtx(mode, to), t));
  emit_pointer_increment(to, size);
  emit_pointer_increment(from, size);
  return MD_EXPAND_DONE;
}

int expand_string_store_step(machine_mode mode, rtx (*single)(rtx, rtx, rtx), rtx *operands)
{
  rtx to = operands[0], value = operands[1];
  if (single_string_insns_p()) {
    emit(single(to, to, value));
    return MD_EXPAND_DONE;
  }
  emit_insn_at_end(make_rtx_ee(SET, VOIDmode, make_mem_rtx(mode, to), value));
  emit_pointer_increment(to, (int) mode_bytes(mode));
  return MD_EXPAND_DONE;
}

int expand_cmpstrsi(rtx *operands)
{
  rtx out = operands[0]->code == REG ? operands[0] : gen_reg_rtx(SImode);
  rtx addr1 = target_expander->copy_to_mode_reg(DImode, mem_address(operands[1]));
  rtx addr2 = target_expander->copy_to_mode_reg(DImode, mem_address(operands[2]));
  rtx count = ix86_widen_to_pointer_mode(operands[3]);
  emit(gen_cld());
  if (operands[3]->code == CONST_INT) {
    if (const_int_value(operands[3]) == 0) {
      target_expander->emit_move_insn(operands[0], const0_rtx());
      return MD_EXPAND_DONE;
    }
    emit(gen_cmpstrqi_nz_rex_1(addr1, addr2, count, operands[4], addr1, addr2, count));
  } else {
    emit_insn_at_end(gen_cmpdi_1_rex64(count, count));
    emit(gen_cmpstrqi_rex_1(addr1, addr2, count, operands[4], addr1, addr2, count));
  }
  rtx low = gen_lowpart(QImode, out);
  emit(gen_cmpintqi(low));
  target_expander->emit_move_insn(out, make_rtx_e(SIGN_EXTEND, SImode, low));
  if (operands[0] != out)
    target_expander->emit_move_insn(operands[0], out);
  return MD_EXPAND_DONE;
}

/* Slot 0: a volatile (mem:BLK (scratch:DI)). */
int prepare_sfence(rtx *operands)
{
  rtx m = make_mem_rtx(BLKmode, make_rtx_0(SCRATCH, DImode));
  m->volatil = 1;
  operands[0] = m;
  return MD_EXPAND_EMIT;
}

int prepare_prefetch(rtx *operands)
{
  int32_t rw = (int32_t) const_int_value(operands[1]);
  int32_t locality = (int32_t) const_int_value(operands[2]);
  machine_mode mode = (machine_mode) operands[0]->mode;
  if ((rw != 0 && rw != 1) || locality < 0 || locality > 3
      || (mode != DImode && mode != VOIDmode))
    abort_with_location("insn-emit", __LINE__, "gen_prefetch");
  if ((target_flag_word & MASK_3DNOW) && rw == 1)
    operands[2] = shared_int(3);
  else
    operands[1] = const0_rtx();
  return MD_EXPAND_EMIT;
}

int expand_block_move(rtx *operands)
{
  return ix86_expand_movstr(operands[0], operands[1], operands[2], operands[3]) ? MD_EXPAND_DONE
                                                                                : MD_EXPAND_FAIL;
}

int expand_block_clear(rtx *operands)
{
  return ix86_expand_block_clear(operands[0], operands[1], operands[2]) ? MD_EXPAND_DONE
                                                                        : MD_EXPAND_FAIL;
}

int expand_strlen(rtx *operands)
{
  return ix86_expand_string_length(operands[0], operands[1], operands[2], operands[3])
             ? MD_EXPAND_DONE : MD_EXPAND_FAIL;
}
