/* expand/explow.cc: the address and register services of expansion:
   constants folded into rtxes, valid memory addresses, copies of values
   into pseudo registers, register modes of typed values, return registers. */
#include "expand/expand-internal.h"
#include "config/i386/i386.h"
#include "base/base.h"

// Turns values and addresses into forms that insns can use: it folds constant offsets into rtxes,
// rewrites addresses until the target accepts them, and loads values into pseudo registers.
// make_valid_memory_address is the hub; it tests the address, then asks the target to legitimize
// it, and as a last resort computes it through registers. Its outcome depends on the globals
// flag_force_addr and no_cse_expected, and make_valid_memory_address_unforced clears the first for
// the length of one call. The remaining helpers choose widened modes and return registers, find
// expression sizes, mark read-only memory and look ahead for the next use of a register.
static rtx shared_reg(shared_register_slot slot) { return shared_register_rtxes[slot]; }

/* LABEL_REF, SYMBOL_REF, CONST_INT, CONST and CONST_DOUBLE: the target's
   constant addresses. */
int constant_address_p(rtx x)
{
  switch (x->code) {
  case LABEL_REF: case SYMBOL_REF: case CONST_INT: case CONST: case CONST_DOUBLE:
    return 1;
  default:
    return 0;
  }
}

void mark_pointer_register(rtx reg, unsigned align)
{
  // Registers numbered at or past the limit are passed over silently. ALIGN is in bits, so the 8
  // passed by make_valid_memory_address claims no more than byte alignment.
  if (reg_number(reg) < reg_number_limit())
    set_reg_pointer_align(reg, align);
}

/* X + C where X is a MEM of the constant pool: the sum's own pool entry
   when its address is valid, else null. */
static rtx add_constant_to_pool_mem(rtx x, int64_t c)
{
  // A SYMBOL_REF marked unchanging is taken as a pool address. On null the caller falls back to an
  // ordinary PLUS around the MEM.
  rtx address = mem_address(x);
  if (address->code != SYMBOL_REF || !address->unchanging)
    return nullptr;
  rtx sum = add_constant_to_rtx(pool_constant_value(address), c);
  rtx mem = place_in_constant_pool(rtx_mode_of(x), sum);
  return address_ok_for_mode_p(rtx_mode_of(mem), mem_address(mem)) ? mem : nullptr;
}

/* The two-word integer X + C. */
static rtx add_constant_to_double(rtx x, int64_t c)
{
  uint64_t low;
  int64_t high;
  // C is sign-extended to two words so that borrows come out right: low 0, high 1 plus -1 gives
  // low all ones, high 0.
  two_word_add((uint64_t) const_double_word(x, 0), const_double_word(x, 1), (uint64_t) c,
               c < 0 ? -1 : 0, &low, &high);
  return immed_double_const((int64_t) low, high, VOIDmode);
}

/* The sum X (of MODE, no CONST_INT second operand) with *C added into a
   constant term when it has one (*C then 0); else X. */
static rtx add_constant_to_sum_term(rtx x, machine_mode mode, int64_t *c)
{
  rtx op1 = rtx_op(x, 1);
  if (constant_rtx_p(op1)) {
    x = make_rtx_ee(PLUS, mode, rtx_op(x, 0), add_constant_to_rtx(op1, *c));
    *c = 0;
  } else if (locate_constant_term(&x)) {
    // The original may be shared, so the change goes into a copy, and the term is located again
    // there because the first search pointed into the original.
    rtx copy = copy_rtx(x);
    rtx *term = locate_constant_term(&copy);
    *term = add_constant_to_rtx(*term, *c);
    x = copy;
    *c = 0;
  }
  return x;
}

rtx add_constant_to_other_rtx(rtx x, int64_t c)
{
  if (c == 0)
    return x;
  bool all_constant = false;
  machine_mode mode;
  for (;;) {
    mode = rtx_mode_of(x);
    switch (x->code) {
    case CONST_INT:
      return make_shared_const_int((int64_t) ((uint64_t) const_int_value(x) + (uint64_t) c));
    case CONST_DOUBLE:
      return add_constant_to_double(x, c);
    case MEM:
      if (rtx pooled = add_constant_to_pool_mem(x, c))
        return pooled;
      break;
    case CONST:
      // The wrapper is peeled off so that its sum can be folded, and all_constant remembers to put
      // it back: CONST (sym + 4) plus 4 becomes CONST (sym + 8).
      x = rtx_op(x, 0);
      all_constant = true;
      continue;
    case SYMBOL_REF: case LABEL_REF:
      all_constant = true;
      break;
    case PLUS: {
      rtx op1 = rtx_op(x, 1);
      if (op1->code == CONST_INT) {
        // The inner constant joins C and the loop goes on with the other operand: (reg + 8) plus 4
        // leaves reg with C 12, and (reg + 8) plus -8 ends as plain reg.
        c = (int64_t) ((uint64_t) c + (uint64_t) const_int_value(op1));
        // C has to wrap as the mode does: in SImode 0x7fffffff + 1 becomes -0x80000000.
        if (mode != VOIDmode)
          c = sign_extend_to_mode_width(c, mode);
        x = rtx_op(x, 0);
        continue;
      }
      x = add_constant_to_sum_term(x, mode, &c);
      break;
    }
    default:
      break;
    }
    break;
  }
  if (c != 0)
    x = make_rtx_ee(PLUS, mode, x, make_shared_const_int(c));
  // When the offsets cancel out, a bare symbol or label needs no CONST around it.
  if (x->code == SYMBOL_REF || x->code == LABEL_REF)
    return x;
  if (all_constant)
    return make_rtx_e(CONST, mode, x);
  return x;
}

/* C + V folded to a CONST_INT, or null. */
static rtx folded_sum(int64_t c, rtx v)
{
  rtx sum = simplify_binary_operation(PLUS, DImode, make_shared_const_int(c), v);
  return sum && sum->code == CONST_INT ? sum : nullptr;
}

rtx strip_constant_term(rtx x, rtx *constant)
{
  // CONSTANT must hold a CONST_INT on entry, since the stripped terms are added to it.
  if (x->code != PLUS)
    return x;
  rtx op1 = rtx_op(x, 1);
  if (op1->code == CONST_INT) {
    if (rtx sum = folded_sum(const_int_value(*constant), op1)) {
      *constant = sum;
      return strip_constant_term(rtx_op(x, 0), constant);
    }
  }
  // For (r1 + 4) + r2 the left side yields r1 with c0 4 and the right side r2 with c1 0, so 4 is
  // added to *CONSTANT and r1 + r2 is returned. If neither side changes, X itself comes back.
  rtx c0 = const0_rtx(), c1 = const0_rtx();
  rtx a = strip_constant_term(rtx_op(x, 0), &c0);
  rtx b = strip_constant_term(op1, &c1);
  rtx total = simplify_binary_operation(PLUS, DImode, c0, c1);
  if ((a != rtx_op(x, 0) || b != op1) && total && total->code == CONST_INT) {
    if (rtx sum = folded_sum(const_int_value(*constant), total)) {
      *constant = sum;
      return make_rtx_ee(PLUS, rtx_mode_of(x), a, b);
    }
  }
  return x;
}

/* An address the target rejects, computed into something it accepts. */
static rtx compute_rejected_address(machine_mode mode, rtx x)
{
  switch (x->code) {
  case PLUS: {
    rtx constant = const0_rtx();
    rtx rest = strip_constant_term(x, &constant);
    // When the part without the constant is a valid address, it is loaded into a register and the
    // constant stays as a displacement. If even that is rejected, the whole sum is computed.
    if (constant != const0_rtx() && address_ok_for_mode_p(mode, rest)) {
      rtx candidate = make_rtx_ee(PLUS, rtx_mode_of(x), copy_to_new_reg(rest), constant);
      if (address_ok_for_mode_p(mode, candidate))
        return candidate;
    }
    return force_rtx_to_operand(x, nullptr);
  }
  case MULT: case MINUS:
    return force_rtx_to_operand(x, nullptr);
  case REG:
    return copy_to_new_reg(x);
  default:
    return force_into_reg(DImode, x);
  }
}

/* An address the target accepts, copied into a register under
   -fforce-addr unless it is a frame or argument slot. */
static rtx forced_accepted_address(rtx x)
{
  if (!flag_force_addr || no_cse_expected || x->code == REG)
    return x;
  if (x->code == PLUS && (rtx_op(x, 0) == shared_reg(SHARED_VIRTUAL_STACK_VARS)
                          || rtx_op(x, 0) == shared_reg(SHARED_VIRTUAL_INCOMING_ARGS)))
    return x;
  if (operand_is_general(x, DImode))
    return force_into_reg(DImode, x);
  return force_rtx_to_operand(x, nullptr);
}

/* The general steps of make_valid_memory_address for X (OLD the given
   address). */
static rtx legitimate_address_for(machine_mode mode, rtx x, rtx old)
{
  if (!no_cse_expected && x->code != REG)
    x = force_memory_refs_into_regs(x);
  if (ix86_address_is_legitimate(mode, x, 0))
    return forced_accepted_address(x);
  // Forcing memory operands into registers may have produced a form the target rejects, so the
  // address as given gets its own test before the target is asked to rewrite it.
  if (address_ok_for_mode_p(mode, old))
    return forced_accepted_address(old);
  x = ix86_legitimize_any_address(x, old, mode);
  if (address_ok_for_mode_p(mode, x))
    return forced_accepted_address(x);
  return compute_rejected_address(mode, x);
}

rtx make_valid_memory_address(machine_mode mode, rtx x)
{
  rtx old = x;
  if (x->code == ADDRESSOF)
    return x;
  if (!no_cse_expected && constant_address_p(x))
    x = force_into_reg(DImode, x);
  else if (x->code == QUEUED && rtx_op(x, 0)->code == REG)
    ;
  else
    x = legitimate_address_for(mode, x, old);
  // Identity means nothing was rewritten, so there is neither a register to mark nor an address
  // change to record.
  if (x == old)
    return x;
  if (x->code == REG)
    mark_pointer_register(x, 8);
  else if (x->code == PLUS && rtx_op(x, 0)->code == REG && rtx_op(x, 1)->code == CONST_INT)
    mark_pointer_register(rtx_op(x, 0), 8);
  // Without this record a temporary slot known by its old address could not be found by the new
  // one.
  note_temp_slot_address_change(old, x);
  return x;
}

rtx make_valid_memory_address_unforced(machine_mode mode, rtx x)
{
  int saved = flag_force_addr;
  // The flag is global, so the caller's value has to be put back before returning.
  flag_force_addr = 0;
  rtx result = make_valid_memory_address(mode, x);
  flag_force_addr = saved;
  return result;
}

rtx ensure_valid_mem(rtx x)
{
  if (x->code != MEM)
    return x;
  rtx address = mem_address(x);
  // A valid constant address is still rewritten under flag_force_addr, so that it goes through a
  // register.
  if (address_ok_for_mode_p(rtx_mode_of(x), address)
      && !(flag_force_addr && constant_address_p(address)))
    return x;
  return mem_with_equiv_address(x, make_valid_memory_address(rtx_mode_of(x), address));
}

rtx stabilize_mem_address(rtx x)
{
  if (x->code != MEM || !rtx_may_change_p(mem_address(x)))
    return x;
  // The registers are copied first because force_into_reg returns a bare REG as it is; a later
  // change to that register would then still move the reference.
  rtx address = force_into_reg(DImode, copy_address_registers(mem_address(x)));
  return mem_with_equiv_address(x, address);
}

/* X rebuilt in DI from its two processed operands when either changed. */
static rtx rebuilt_if_changed(rtx x, rtx a, rtx b)
{
  // Handing back X itself when nothing changed lets callers detect a rewrite by comparing
  // pointers.
  if (a == rtx_op(x, 0) && b == rtx_op(x, 1))
    return x;
  return make_rtx_ee(rtx_code_of(x), DImode, a, b);
}

rtx force_memory_refs_into_regs(rtx x)
{
  // A CONST_INT has VOIDmode and so stays in place: in sym + 8 the symbol is loaded into a
  // register and the 8 remains immediate.
  if (x->code == MEM || (constant_address_p(x) && rtx_mode_of(x) != VOIDmode))
    return force_into_reg(rtx_mode_of(x), x);
  if (x->code == PLUS || x->code == MINUS || x->code == MULT)
    return rebuilt_if_changed(x, force_memory_refs_into_regs(rtx_op(x, 0)),
                              force_memory_refs_into_regs(rtx_op(x, 1)));
  return x;
}

rtx copy_address_registers(rtx x)
{
  // The frame pointers are exempt from copying, so frame addresses keep their recognizable base.
  if ((x->code == REG && reg_number(x) != FRAME_POINTER_REGNUM
       && reg_number(x) != HARD_FRAME_POINTER_REGNUM)
      || x->code == MEM)
    return copy_to_new_reg(x);
  if (x->code == PLUS || x->code == MINUS || x->code == MULT)
    return rebuilt_if_changed(x, copy_address_registers(rtx_op(x, 0)),
                              copy_address_registers(rtx_op(x, 1)));
  return x;
}

/* X computed into or moved into the new pseudo TEMP. */
static rtx load_into(rtx temp, rtx x)
{
  // TEMP is merely offered as a target; when the value is computed elsewhere, the move below
  // brings it in.
  if (!operand_is_general(x, VOIDmode))
    x = force_rtx_to_operand(x, temp);
  if (x != temp)
    emit_move_insn(temp, x);
  return temp;
}

rtx copy_to_new_reg(rtx x)
{
  return load_into(gen_reg_rtx(rtx_mode_of(x)), x);
}

rtx copy_to_pointer_reg(rtx x)
{
  return copy_to_mode_reg(DImode, x);
}

rtx copy_to_mode_reg(machine_mode mode, rtx x)
{
  // Constants have VOIDmode and take on MODE; any other mismatch aborts rather than converting.
  if (rtx_mode_of(x) != VOIDmode && rtx_mode_of(x) != mode)
    abort_here("explow");
  return load_into(gen_reg_rtx(mode), x);
}

rtx force_into_reg(machine_mode mode, rtx x)
{
  // An existing register is returned uncopied and with no check of its mode, so callers must pass
  // a matching mode and not treat the result as a fresh scratch register.
  if (x->code == REG)
    return x;
  rtx temp, insn;
  if (operand_is_general(x, mode)) {
    temp = gen_reg_rtx(mode);
    insn = emit_move_insn(temp, x);
  } else {
    temp = force_rtx_to_operand(x, nullptr);
    // When the computation already ended in a register, the last insn emitted is the candidate for
    // the note.
    if (temp->code == REG)
      insn = current_last_insn();
    else {
      rtx reg = gen_reg_rtx(mode);
      insn = emit_move_insn(reg, temp);
      temp = reg;
    }
  }
  if (constant_rtx_p(x) && insn && rtl_insn_code_p(insn)) {
    // The note is attached after confirming that this insn sets TEMP, because the last insn could
    // be an unrelated one. It tells later passes which constant the register equals.
    rtx set = single_set_of(insn);
    if (set && set_dest(set) == temp)
      set_unique_reg_note(insn, REG_EQUAL, x);
  }
  return temp;
}

rtx load_mem_into_reg(rtx x)
{
  // A BLKmode MEM stays in memory, since a block has no single register mode.
  if (x->code == MEM && rtx_mode_of(x) != BLKmode)
    return copy_to_new_reg(x);
  return x;
}

rtx copy_to_given_or_new_reg(rtx x, rtx target, machine_mode mode)
{
  // Any REG is accepted as TARGET without comparing its mode with MODE.
  rtx temp = target && target->code == REG ? target : gen_reg_rtx(mode);
  emit_move_insn(temp, x);
  return temp;
}

machine_mode widened_mode_for_type(tree type, machine_mode mode, int *unsignedp, int)
{
  (void) unsignedp;
  switch (type->code) {
  case INTEGER_TYPE: case REAL_TYPE: case ENUMERAL_TYPE: case BOOLEAN_TYPE:
  case CHAR_TYPE: case OFFSET_TYPE:
    // Widening applies to HImode and QImode, each under its own tuning flag; other modes and types
    // keep MODE, and *UNSIGNEDP is not touched.
    if (mode == HImode && tune_holds(tune_widen_word_registers))
      return SImode;
    if (mode == QImode && tune_holds(tune_widen_byte_registers))
      return SImode;
    return mode;
  default:
    return mode;
  }
}

rtx hard_function_value(tree value_type, tree, int)
{
  rtx value = ix86_return_value_rtx(value_type);
  if (value->code == REG && rtx_mode_of(value) == BLKmode) {
    int64_t bytes = type_size_bytes_int(value_type);
    machine_mode m = QImode;
    // This picks the narrowest mode that holds the value: 3 bytes give SImode and 6 give DImode. A
    // negative size runs off the end of the modes and aborts.
    while (m != VOIDmode && (bytes < 0 || (int64_t) mode_bytes(m) < bytes))
      m = mode_wider(m);
    if (m == VOIDmode)
      abort_here("explow");
    set_rtx_mode(value, m);
  }
  return value;
}

rtx library_call_value_reg(machine_mode mode)
{
  return ix86_libcall_value_rtx(mode);
}

rtx expand_expression_size(tree exp)
{
  tree size = language_hooks->expression_size(exp);
  tree size_type = size_type_table[SIZETYPE];
  // A size that depends on the object itself contains a placeholder; the wrapper supplies EXP to
  // stand in for it.
  if (size->code != INTEGER_CST && mentions_placeholder_p(size))
    size = build(WITH_RECORD_EXPR, size_type, size, exp);
  return expand_expr(size, nullptr, type_mode(size_type), MODIFIER_NORMAL);
}

int64_t expression_size_constant(tree exp)
{
  tree size = language_hooks->expression_size(exp);
  // -1 stands for a size that is absent, variable, overflowed or too large for a nonnegative
  // int64_t.
  if (!size || size->code != INTEGER_CST || tree_overflow(size) || int_cst_high(size) != 0
      || (int64_t) int_cst_low(size) < 0)
    return -1;
  return (int64_t) int_cst_low(size);
}

void mark_mem_readonly_from_tree(rtx mem, tree t)
{
  if (tree_code_class(t->code) == 'c')
    mem->unchanging = 1;
  else if (tree_code_class(t->code) == 'd' && t->f.readonly_flag) {
    tree init = t->decl.initial;
    // A read-only variable with a non-constant initializer stays unmarked because it may be stored
    // to at run time. Parameters skip the initializer test.
    if (t->code == PARM_DECL || !init || tree_code_class(init->code) == 'c')
      mem->unchanging = 1;
  }
}

rtx find_next_ref(rtx reg, rtx insn)
{
  for (rtx next = insn_next(insn); next; next = insn_next(next)) {
    switch (next->code) {
    case NOTE:
      continue;
    case CODE_LABEL: case BARRIER:
      return nullptr;
    case INSN: case JUMP_INSN: case CALL_INSN:
      // The set test comes first, so an insn that both reads and sets REG ends the search with
      // null.
      if (reg_set_by_insn_p(reg, next))
        return nullptr;
      if (rtx_mentioned_in_p(reg, insn_pattern(next)))
        return next;
      // A jump that mentions REG has already been returned above; past any other jump the
      // straight-line path is no longer certain.
      if (next->code == JUMP_INSN)
        return nullptr;
      // A call destroys call-used hard registers, so the value sought does not survive it.
      if (next->code == CALL_INSN && reg_number(reg) < FIRST_PSEUDO_REGISTER
          && call_used_register_flags[reg_number(reg)])
        return nullptr;
      continue;
    default:
      abort_here("explow");
    }
  }
  return nullptr;
}
