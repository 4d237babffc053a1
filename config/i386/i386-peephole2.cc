/* config/i386/i386-peephole2.cc: the hand-written parts of the peephole2
   entries of pushes, stores, constants, compares and arithmetic: the
   terms their conditions use and the bodies of their emitters. */
#include "config/i386/i386.h"
#include "config/i386/i386-md.h"
#include "rtl/rtl-internal.h"
#include "base/base.h"

/* ---- condition terms ---- */

/* The insn is at least the processor's large-insn length. */
int peep2_long_insn_p(rtx insn)
{
  return target_output->insn_length_of(insn) >= active_costs->large_insn;
}

/* INSN has a REG_DEAD note for the hard register of X. */
int peep2_dies_here_p(rtx insn, rtx x)
{
  return lookup_regno_note(insn, REG_DEAD, effective_regno(x)) != nullptr;
}

/* A set-on-condition into SETCC_DEST extended into EXTEND_DEST may clear
   EXTEND_DEST first: the QI register dies after the extension (or is the
   extension's register) and the clear destroys no input of the flags
   setter. */
int peep2_setcc_by_clear_p(rtx flags_source, rtx setcc_dest, rtx extend_dest)
{
  return (peep2_reg_dead_p(3, setcc_dest) || operands_match_p(setcc_dest, extend_dest))
         && !reg_overlap_mentioned_p(extend_dest, flags_source);
}

/* NOT as XOR pays on the Pentium unless the destination is a memory
   operand with a displacement, and on the K6 for long addresses. */
int peep2_not_as_xor_p(rtx dest)
{
  machine_mode mode = rtx_mode_of(dest);
  if (tune_processor == PROCESSOR_PENTIUM)
    return dest->code != MEM || !memory_displacement_operand(dest, mode);
  return tune_processor == PROCESSOR_K6 && long_address_memory_operand(dest, mode);
}

/* Two REGs of the same number (their own numbers, not their spans). */
int same_reg_number_p(rtx x, rtx y)
{
  return x->code == REG && y->code == REG && reg_number(x) == reg_number(y);
}

int power_of_two_operand_p(rtx x)
{
  return x->code == CONST_INT && log2_of_power_of_two((uint64_t) const_int_value(x)) >= 0;
}

/* ---- building blocks of the replacements ---- */

/* [(set DEST SRC) (clobber (reg:CC 17))]. */
static void emit_with_flags_clobber(rtx dest, rtx src)
{
  emit(md_parallel({md_set(dest, src), md_flags_clobber()}));
}

/* ---- pushes, stores and constants ---- */

/* (set op2 op1) ; (set op0 op2): the value goes through the scratch. */
bool peephole2_move_through_scratch(rtx *operands)
{
  emit_insn_at_end(md_set(operands[2], operands[1]));
  emit_insn_at_end(md_set(operands[0], copy_rtx(operands[2])));
  return true;
}

/* Without a free register a wide immediate is pushed as its low half
   (which fills the whole slot) and the high half stored over the upper
   four bytes of the slot. */
bool peephole2_push_double_word_halves(rtx *operands)
{
  split_double_word(&operands[1], 1, &operands[2], &operands[3]);
  operands[1] = gen_lowpart(DImode, operands[2]);
  operands[2] = make_mem_rtx(SImode, make_rtx_ee(PLUS, DImode, reg_rtx_for_regno(DImode, 7),
                                                 make_shared_const_int(4)));
  emit_insn_at_end(md_set(operands[0], operands[1]));
  emit_insn_at_end(md_set(operands[2], operands[3]));
  return true;
}

/* A wide immediate stored as two 32-bit halves. */
bool peephole2_store_double_word_halves(rtx *operands)
{
  split_double_word(operands, 2, &operands[2], &operands[4]);
  emit_insn_at_end(md_set(operands[2], operands[3]));
  emit_insn_at_end(md_set(operands[4], operands[5]));
  return true;
}

bool peephole2_store_zero_by_clear(rtx *operands)
{
  emit_with_flags_clobber(operands[1], make_shared_const_int(0));
  emit_insn_at_end(md_set(operands[0], copy_rtx(operands[1])));
  return true;
}

/* The clear is done on the 32-bit register; the store uses the narrow one. */
bool peephole2_store_zero_by_wide_clear(rtx *operands)
{
  operands[2] = reg_rtx_for_regno(SImode, effective_regno(operands[1]));
  emit_with_flags_clobber(operands[2], make_shared_const_int(0));
  emit_insn_at_end(md_set(operands[0], operands[1]));
  return true;
}

/* A register set to VALUE in its DImode or, when narrower, SImode form. */
static void set_widened_register(rtx *operands, int64_t value)
{
  machine_mode mode = rtx_mode_of(operands[0]) == DImode ? DImode : SImode;
  operands[0] = reg_rtx_for_regno(mode, effective_regno(operands[0]));
  emit_with_flags_clobber(operands[0], make_shared_const_int(value));
}

bool peephole2_clear_register(rtx *operands)
{
  set_widened_register(operands, 0);
  return true;
}

bool peephole2_set_register_all_ones(rtx *operands)
{
  set_widened_register(operands, -1);
  return true;
}

bool peephole2_clear_strict_low_part(rtx *operands)
{
  emit_with_flags_clobber(make_rtx_e(STRICT_LOW_PART, VOIDmode, operands[0]),
                          make_shared_const_int(0));
  return true;
}

/* ---- compares ---- */

/* The extension's register is cleared first, then the flags are set and
   the condition written into its low byte. */
bool peephole2_setcc_by_clear(rtx *operands)
{
  operands[4] = reg_rtx_for_regno(rtx_mode_of(operands[0]), 17);
  operands[5] = reg_rtx_for_regno(QImode, effective_regno(operands[3]));
  ix86_expand_clear(operands[3]);
  emit_insn_at_end(md_set(operands[4], operands[0]));
  emit_insn_at_end(md_set(make_rtx_e(STRICT_LOW_PART, VOIDmode, operands[5]), operands[2]));
  return true;
}

/* The block compare's uses and clobbers after its first element. */
static rtx block_compare_of(rtx first, std::initializer_list<rtx> uses, rtx *operands)
{
  rtx_vector *v = alloc_rtx_vector(7);
  int i = 0;
  v->elem[i++] = first;
  for (rtx u : uses)
    v->elem[i++] = make_rtx_e(USE, VOIDmode, u);
  for (int k = 0; k < 3; k++)
    v->elem[i++] = make_rtx_e(CLOBBER, VOIDmode, operands[k]);
  return make_rtx_E(PARALLEL, VOIDmode, v);
}

static rtx block_comparison(rtx *operands)
{
  return make_rtx_ee(COMPARE, CCmode, make_mem_rtx(BLKmode, operands[4]),
                     make_mem_rtx(BLKmode, operands[5]));
}

/* The users of the final compare read the block compare's flags. */
bool peephole2_block_compare(rtx *operands)
{
  rtx first = md_set(reg_rtx_for_regno(CCmode, 17), block_comparison(operands));
  emit(block_compare_of(first, {operands[6], operands[3], reg_rtx_for_regno(SImode, 19)},
                        operands));
  return true;
}

bool peephole2_block_compare_if_nonzero(rtx *operands)
{
  rtx test = make_rtx_ee(NE, VOIDmode, operands[6], make_shared_const_int(0));
  rtx first = md_set(reg_rtx_for_regno(CCmode, 17),
                     make_rtx_eee(IF_THEN_ELSE, CCmode, test, block_comparison(operands),
                                  make_shared_const_int(0)));
  emit(block_compare_of(first, {operands[3], reg_rtx_for_regno(CCmode, 17),
                                reg_rtx_for_regno(SImode, 19)},
                        operands));
  return true;
}

bool peephole2_compare_zero_through_scratch(rtx *operands)
{
  emit_insn_at_end(md_set(operands[3], operands[0]));
  emit_insn_at_end(md_set(reg_rtx_for_regno(CCNOmode, 17),
                          make_rtx_ee(COMPARE, CCNOmode, copy_rtx(operands[3]),
                                      make_shared_const_int(0))));
  return true;
}

bool peephole2_not_as_xor(rtx *operands)
{
  machine_mode mode = rtx_mode_of(operands[0]);
  emit_with_flags_clobber(operands[0],
                          make_rtx_ee(XOR, mode, operands[1], make_shared_const_int(-1)));
  return true;
}

/* A test of an AND as the AND that also sets the flags: the register dies
   in the test, so overwriting it is harmless. */
bool peephole2_test_as_and(rtx *operands)
{
  machine_mode mode = rtx_mode_of(operands[0]);
  rtx value = make_rtx_ee(AND, mode, operands[0], operands[1]);
  rtx test = md_set(reg_rtx_for_regno(CCNOmode, 17),
                    make_rtx_ee(COMPARE, CCNOmode, value, make_shared_const_int(0)));
  emit(md_parallel({test, md_set(copy_rtx(operands[0]), copy_rtx(value))}));
  return true;
}

static rtx high_byte_of(rtx reg)
{
  return make_rtx_eee(ZERO_EXTRACT, SImode, reg, make_shared_const_int(8),
                      make_shared_const_int(8));
}

bool peephole2_test_high_byte_as_and(rtx *operands)
{
  rtx value = make_rtx_ee(AND, SImode, high_byte_of(operands[0]), operands[1]);
  rtx test = md_set(reg_rtx_for_regno(CCNOmode, 17),
                    make_rtx_ee(COMPARE, CCNOmode, value, make_shared_const_int(0)));
  emit(md_parallel({test, md_set(high_byte_of(copy_rtx(operands[0])), copy_rtx(value))}));
  return true;
}

/* The compare may clobber its register, which dies in it. */
static void emit_clobbering_compare(rtx reg, rtx with)
{
  rtx test = md_set(reg_rtx_for_regno(CCGCmode, 17), make_rtx_ee(COMPARE, CCGCmode, reg, with));
  emit(md_parallel({test, make_rtx_e(CLOBBER, VOIDmode, copy_rtx(reg))}));
}

bool peephole2_compare_clobbering(rtx *operands)
{
  emit_clobbering_compare(operands[0], operands[1]);
  return true;
}

bool peephole2_compare_128_clobbering(rtx *operands)
{
  emit_clobbering_compare(operands[0], make_shared_const_int(128));
  return true;
}

/* ---- arithmetic ---- */

/* (OP3 A B): op3's code and mode over new operands. */
static rtx operation_like(rtx op, rtx a, rtx b)
{
  return make_rtx_ee((rtx_code) op->code, rtx_mode_of(op), a, b);
}

bool peephole2_load_then_operate(rtx *operands)
{
  emit_insn_at_end(md_set(operands[2], operands[1]));
  emit_with_flags_clobber(operands[0], operation_like(operands[3], copy_rtx(operands[0]),
                                                     copy_rtx(operands[2])));
  return true;
}

bool peephole2_load_then_operate_reversed(rtx *operands)
{
  emit_insn_at_end(md_set(operands[2], operands[1]));
  emit_with_flags_clobber(operands[0], operation_like(operands[3], copy_rtx(operands[2]),
                                                     copy_rtx(operands[0])));
  return true;
}

bool peephole2_load_operate_store(rtx *operands)
{
  emit_insn_at_end(md_set(operands[2], operands[0]));
  emit_with_flags_clobber(copy_rtx(operands[2]), operation_like(operands[3],
                                                                copy_rtx(operands[2]),
                                                                operands[1]));
  emit_insn_at_end(md_set(copy_rtx(operands[0]), copy_rtx(operands[2])));
  return true;
}

bool peephole2_load_operate_store_reversed(rtx *operands)
{
  emit_insn_at_end(md_set(operands[2], operands[0]));
  emit_with_flags_clobber(copy_rtx(operands[2]), operation_like(operands[3], operands[1],
                                                                copy_rtx(operands[2])));
  emit_insn_at_end(md_set(copy_rtx(operands[0]), copy_rtx(operands[2])));
  return true;
}

bool peephole2_plus_with_flags(rtx *operands)
{
  machine_mode mode = rtx_mode_of(operands[0]);
  emit_with_flags_clobber(operands[0],
                          make_rtx_ee(PLUS, mode, copy_rtx(operands[0]), operands[1]));
  return true;
}

bool peephole2_plus_low_part(rtx *operands)
{
  operands[2] = gen_lowpart(SImode, operands[2]);
  emit_with_flags_clobber(operands[0],
                          make_rtx_ee(PLUS, SImode, copy_rtx(operands[0]), operands[2]));
  return true;
}

static void emit_shift_by_log2(rtx reg, rtx factor, rtx *count_slot)
{
  machine_mode mode = rtx_mode_of(reg);
  *count_slot = make_shared_const_int(log2_of_power_of_two((uint64_t) const_int_value(factor)));
  emit_with_flags_clobber(reg, make_rtx_ee(ASHIFT, mode, copy_rtx(reg), *count_slot));
}

bool peephole2_mult_as_shift(rtx *operands)
{
  emit_shift_by_log2(operands[0], operands[1], &operands[2]);
  return true;
}

bool peephole2_mult_low_part_as_shift(rtx *operands)
{
  emit_shift_by_log2(operands[0], operands[2], &operands[2]);
  return true;
}
