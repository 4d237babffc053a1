/* config/i386/i386-expand.cc: the move and arithmetic expanders: operands
   brought into a two-address form with at most one memory operand, and
   the flags clobber attached; the pointer to the expander's services. */
#include "config/i386/i386.h"
#include "rtl/rtl.h"
#include "base/base.h"

// Builds the insns for moves, register clears and one- or two-source arithmetic, and appends them
// to the open sequence. Operands arrive in an array with the destination at index 0, and
// combinations an x86 instruction cannot encode are broken up by loading a source into a register
// through target_expander. Arithmetic whose destination had to be replaced by a new register ends
// with a move back to operands[0]. The reload flags steer the choices: constant-pool loads are
// made before reload starts, while clears by ix86_expand_clear require it to have finished.
const target_expander_services *target_expander;

namespace {

rtx flags_clobber()
{
  return make_rtx_e(CLOBBER, VOIDmode, reg_rtx_for_regno(CCmode, FLAGS_REG));
}

rtx with_flags_clobber(rtx set)
{
  return make_rtx_E(PARALLEL, VOIDmode, rtx_vector_from_args(2, set, flags_clobber()));
}

bool mem_p(rtx x) { return x->code == MEM; }

bool commutative_code_p(rtx_code code) { return rtx_class(code) == 'c'; }

bool float_class_mode_p(machine_mode m)
{
  mode_class_kind c = mode_class(m);
  return c == MODE_CLASS_FLOAT || c == MODE_CLASS_COMPLEX_FLOAT || c == MODE_CLASS_VECTOR_FLOAT;
}

bool before_reload() { return !reload_running && !reload_finished; }

bool new_pseudos_while_optimizing()
{
  return optimization_level > 0 && !pseudo_creation_closed;
}

}  // namespace

void ix86_expand_clear(rtx destination)
{
  if (!reload_finished)
    abort_here("config/i386/i386");
  // A byte or halfword register is cleared as the 32-bit register of the same number, so a 1-byte
  // QImode destination becomes an SImode one and no partial register write is made.
  if (mode_table[destination->mode].bytes < 4)
    destination = reg_rtx_for_regno(SImode, reg_number(destination));
  rtx set = make_rtx_ee(SET, VOIDmode, destination, const0_rtx());
  // The flags clobber lets the zeroing be done by an instruction that changes the flags. It is
  // left out when tuning prefers a move and size does not matter.
  if (!tune_holds(tune_clear_by_move) || optimizing_for_size)
    set = with_flags_clobber(set);
  emit_insn_at_end(set);
}

rtx ix86_scalar_move_set(machine_mode mode, rtx *operands)
{
  /* Position-independent code is refused by the option processing, so
     the PIC legitimisation of symbolic sources never applies here. */
  rtx op0 = operands[0], op1 = operands[1];
  bool push = operand_is_push(op0, mode);
  // One instruction cannot take two ordinary memory operands. A push is the exception when the
  // mode fills whole 8-byte words: a DImode push may read memory directly, a 4-byte one may not.
  if (mem_p(op0) && mem_p(op1) && !(push && mode_table[mode].bytes % 8 == 0))
    op1 = target_expander->force_into_reg(mode, op1);
  if (push && !general_non_eliminable_operand(op1, mode))
    op1 = target_expander->copy_to_mode_reg(mode, op1);
  /* A float narrower than a stack word is pushed only from a register
     (the 64-bit push pattern takes no floating constant or memory). */
  if (push && float_class_mode_p(mode) && mode_table[mode].bytes % 8 != 0
      && !nonmemory_non_eliminable_operand(op1, mode))
    op1 = target_expander->copy_to_mode_reg(mode, op1);
  // x86-64 can load a full 64-bit immediate into a register but cannot store one to memory, so a
  // wide constant bound for memory passes through a register first.
  if (mode == DImode && optimization_level > 0 && before_reload()
      && operand_is_immediate(op1, DImode) && !fits_zimm32_p(op1)
      && !operand_is_register(op0, mode))
    op1 = target_expander->copy_to_mode_reg(mode, op1);
  if (float_class_mode_p(mode) && before_reload() && op1->code == CONST_DOUBLE
      && operand_is_register(op0, mode))
    op1 = target_expander->ensure_valid_mem(target_expander->place_in_constant_pool(mode, op1));
  // The caller's array is updated too, so it names the source that the SET really uses.
  operands[1] = op1;
  return make_rtx_ee(SET, VOIDmode, op0, op1);
}

void ix86_expand_scalar_move(machine_mode mode, rtx *operands)
{
  emit_insn_at_end(ix86_scalar_move_set(mode, operands));
}

void ix86_expand_simd_move(machine_mode mode, rtx *operands)
{
  rtx op0 = operands[0], op1 = operands[1];
  if (before_reload() && operand_is_register(op0, mode) && constant_rtx_p(op1)) {
    rtx pool = target_expander->place_in_constant_pool(mode, op1);
    rtx address = gen_reg_rtx(DImode);
    target_expander->emit_move_insn(address, rtx_op(pool, 0));
    op1 = make_mem_rtx(mode, address);
  }
  // Once reload has begun the move is emitted as given, because the fallback below may need a new
  // register.
  if (!before_reload() || operand_is_register(op0, mode) || operand_is_register(op1, mode)) {
    emit_insn_at_end(make_rtx_ee(SET, VOIDmode, op0, op1));
    return;
  }
  target_expander->emit_move_insn(op0,
                                  target_expander->force_into_reg((machine_mode) op1->mode, op1));
}

void ix86_expand_binary_operator(rtx_code code, machine_mode mode, rtx *operands)
{
  rtx dst = operands[0], src1 = operands[1], src2 = operands[2];
  bool commutative = commutative_code_p(code);
  // For d = 5 + d the swap gives d = d + 5: the source equal to the destination comes first and
  // the immediate second, as the two-address form wants.
  if (commutative && (rtx_equal_p(dst, src2) || operand_is_immediate(src1, mode))) {
    rtx t = src1;
    src1 = src2;
    src2 = t;
  }
  int matching = 0;
  // A memory destination may stay only if it is also a source, since the instruction then reads
  // and writes one location. Otherwise the result is built in a new register.
  if (mem_p(dst)) {
    if (rtx_equal_p(dst, src1))
      matching = 1;
    else if (commutative && rtx_equal_p(dst, src2))
      matching = 2;
    else
      dst = gen_reg_rtx(mode);
  }
  if (mem_p(src1) && mem_p(src2)) {
    if (matching == 2)
      src1 = target_expander->force_into_reg(mode, src1);
    else
      src2 = target_expander->force_into_reg(mode, src2);
  }
  // The first source of a subtraction or shift cannot trade places with the second. For d = 5 - x
  // the 5 is therefore loaded into a register that can be tied to the result.
  if (!commutative && (constant_rtx_p(src1) || (matching == 0 && mem_p(src1))))
    src1 = target_expander->force_into_reg(mode, src1);
  // While optimizing with pseudos still available, even a legal memory operand is split into
  // separate loads and a store.
  if (new_pseudos_while_optimizing()) {
    if (mem_p(dst))
      dst = gen_reg_rtx(mode);
    if (mem_p(src1))
      src1 = target_expander->force_into_reg(mode, src1);
    if (mem_p(src2))
      src2 = target_expander->force_into_reg(mode, src2);
  }
  rtx op = make_rtx_ee(SET, VOIDmode, dst, make_rtx_ee(code, mode, src1, src2));
  // During reload the flags may be live, so the SET goes out without a clobber, and PLUS is the
  // one code accepted there.
  if (reload_running) {
    if (code != PLUS)
      abort_here("config/i386/i386");
    emit_insn_at_end(op);
  } else {
    emit_insn_at_end(with_flags_clobber(op));
  }
  // Pointer identity is enough here: dst differs from operands[0] exactly when a new register
  // replaced it above.
  if (dst != operands[0])
    target_expander->emit_move_insn(operands[0], dst);
}

void ix86_expand_unary_operator(rtx_code code, machine_mode mode, rtx *operands)
{
  rtx dst = operands[0], src = operands[1];
  int matching = 0;
  if (mem_p(dst)) {
    if (rtx_equal_p(dst, src))
      matching = 1;
    else
      dst = gen_reg_rtx(mode);
  }
  if (mem_p(src) && matching == 0)
    src = target_expander->force_into_reg(mode, src);
  if (new_pseudos_while_optimizing()) {
    if (mem_p(dst))
      dst = gen_reg_rtx(mode);
    if (mem_p(src))
      src = target_expander->force_into_reg(mode, src);
  }
  rtx op = make_rtx_ee(SET, VOIDmode, dst, make_rtx_e(code, mode, src));
  // The x86 not instruction leaves the flags alone, so it needs no clobber and is also allowed
  // during reload, unlike the other codes.
  if (code == NOT) {
    emit_insn_at_end(op);
  } else {
    if (reload_running)
      abort_here("config/i386/i386");
    emit_insn_at_end(with_flags_clobber(op));
  }
  if (dst != operands[0])
    target_expander->emit_move_insn(operands[0], dst);
}
