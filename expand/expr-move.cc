/* expand/expr-move.cc: move insns: a value copied from one rtx to another
   of the same mode, by the mode's move pattern, by the parts of a complex
   value, or word by word. */
#include "expand/expand-internal.h"
#include "base/base.h"

/* The move pattern of MODE, or NO_INSN_CODE. */
static int move_insn_code(machine_mode mode)
{
  optab_record *table = operation_tables[optab_mov];
  return table ? optab_insn_code(table, mode) : NO_INSN_CODE;
}

/* The insn the move pattern ICODE makes of (X, Y), emitted. */
static rtx emit_move_pattern(int icode, rtx x, rtx y)
{
  typedef rtx (*move_generator)(rtx, rtx);
  move_generator gen = (move_generator) insn_code_table[icode].generator;
  rtx pattern = gen(x, y);
  if (!pattern)
    abort_with_location("expr", __LINE__, "emit_move_insn_1");
  return emit_insn_at_end(pattern);
}

/* A MEM whose address is not valid for its mode and is no push (or,
   under -fforce-addr, is a constant address). */
static bool mem_needs_valid_address(rtx x, bool push_ok)
{
  if (x->code != MEM)
    return false;
  machine_mode m = rtx_mode_of(x);
  rtx address = mem_address(x);
  bool valid = address->code == ADDRESSOF || address_ok_for_mode_p(m, address);
  if (!valid && !(push_ok && operand_is_push(x, m)))
    return true;
  return flag_force_addr && constant_address_p(address);
}

rtx emit_move_insn(rtx x, rtx y)
{
  machine_mode mode = rtx_mode_of(x);
  x = shield_from_increment_queue(x, 1);
  y = shield_from_increment_queue(y, 0);
  if (mode == BLKmode || (rtx_mode_of(y) != mode && rtx_mode_of(y) != VOIDmode))
    abort_here("expr");
  if (mem_needs_valid_address(x, true))
    x = ensure_valid_mem(x);
  if (mem_needs_valid_address(y, false))
    y = ensure_valid_mem(y);
  return emit_move_insn_1(x, y);
}

/* The stack pointer lowered by the size of MODE rounded to whole words,
   not counted into the stack delta (a push done by hand). */
static void lower_stack_for_push(machine_mode mode)
{
  rtx sp = stack_pointer_rtx();
  int64_t bytes = (mode_bytes(mode) + 7) & ~(int64_t) 7;
  rtx temp = expand_binop(DImode, operation_tables[optab_sub], sp, make_shared_const_int(bytes),
                          sp, 0, method_library_widen);
  if (temp != sp)
    emit_move_insn(sp, temp);
}

/* The parts of the complex value Y pushed onto the stack at X (part mode S). */
static void push_complex_parts(rtx x, rtx y, machine_mode mode, machine_mode s, int icode)
{
  rtx sp = stack_pointer_rtx();
  int64_t part = mode_bytes(s);
  if (((part + 7) & ~7) != part) {
    lower_stack_for_push(mode);
    rtx low = mem_with_new_address(x, s, make_rtx_ee(PLUS, DImode, sp, const0_rtx()));
    rtx high = mem_with_new_address(x, s, make_rtx_ee(PLUS, DImode, sp,
                                                      make_shared_const_int(part)));
    emit_move_pattern(icode, low, real_part_rtx(s, y));
    emit_move_pattern(icode, high, imag_part_rtx(s, y));
    return;
  }
  rtx slot = make_mem_rtx(s, mem_address(x));
  emit_move_pattern(icode, slot, imag_part_rtx(s, y));
  slot = make_mem_rtx(s, mem_address(x));
  emit_move_pattern(icode, slot, real_part_rtx(s, y));
}

/* A complex value in one hard register moved through a stack temporary
   of the packed mode; null when neither side is such a register. */
static rtx move_packed_complex(rtx x, rtx y, machine_mode mode)
{
  bool packed_dest = x->code == REG && reg_number(x) < FIRST_VIRTUAL_REGNO;
  bool packed_src = y->code == REG && reg_number(y) < FIRST_VIRTUAL_REGNO;
  if (!packed_dest && !packed_src)
    return nullptr;
  mode_class_kind c = mode_class(mode) == MODE_CLASS_COMPLEX_FLOAT ? MODE_CLASS_FLOAT
                                                                   : MODE_CLASS_INT;
  machine_mode r = mode_of_exact_size(mode_bits(mode), c, 1);
  if (r == BLKmode)
    return nullptr;
  rtx temp = allocate_stack_temp(r, mode_bytes(mode), 0);
  rtx view = mem_at_offset(temp, mode, 0, 1, 1);
  current_function_record->inline_refusal = "function using short complex types cannot be inline";
  if (packed_dest) {
    emit_move_insn_1(view, y);
    return emit_move_insn_1(gen_rtx_SUBREG(r, x, 0), temp);
  }
  emit_move_insn_1(temp, gen_rtx_SUBREG(r, y, 0));
  return emit_move_insn_1(x, view);
}

/* The complex value Y moved into X by its parts of mode S. */
static rtx move_complex(rtx x, rtx y, machine_mode mode, machine_mode s, int icode)
{
  if (operand_is_push(x, mode)) {
    push_complex_parts(x, y, mode, s, icode);
    return current_last_insn();
  }
  if (mode_bits(mode) < 128 && !reload_running && !reload_finished)
    if (rtx insn = move_packed_complex(x, y, mode))
      return insn;
  rtx real_x = real_part_rtx(s, x), imag_x = imag_part_rtx(s, x);
  if (x != y && !reload_running && !reload_finished
      && (real_x->code == SUBREG || imag_x->code == SUBREG))
    emit_insn_at_end(make_rtx_e(CLOBBER, VOIDmode, x));
  emit_move_pattern(icode, real_x, real_part_rtx(s, y));
  emit_move_pattern(icode, imag_x, imag_part_rtx(s, y));
  return current_last_insn();
}

/* X, a push of a multi-word value, with the stack pointer lowered by hand
   and X addressed at the new stack top. */
static rtx push_by_hand(rtx x, machine_mode mode)
{
  rtx_code how = rtx_code_of(mem_address(x));
  lower_stack_for_push(mode);
  rtx sp = stack_pointer_rtx(), address = sp;
  machine_mode m = rtx_mode_of(x);
  if (how == POST_INC)
    address = make_rtx_ee(PLUS, DImode, sp, make_shared_const_int(-(int64_t) mode_bytes(m)));
  else if (how == POST_DEC)
    address = make_rtx_ee(PLUS, DImode, sp, make_shared_const_int(mode_bytes(m)));
  return mem_with_new_address(x, m, address);
}

/* While reload runs, X with the address reload is about to give it. */
static rtx with_reload_replacement(rtx x)
{
  if (!reload_running || x->code != MEM)
    return x;
  rtx address = expand_passes->replacement_for_location(&mem_address(x));
  if (address == mem_address(x))
    return x;
  return mem_with_equiv_address_unchecked(x, address);
}

/* Word I of the source Y of a multi-word move in MODE. */
static rtx source_word(rtx y, int i, machine_mode mode)
{
  rtx word = operand_subword(y, i, 1, mode);
  if (word)
    return word;
  if (constant_rtx_p(y)) {
    rtx pooled = place_in_constant_pool(mode, y);
    return operand_subword(pooled, i, 1, mode);
  }
  return operand_subword_force(y, i, mode);
}

/* The value Y moved into X word by word. */
static rtx move_by_words(rtx x, rtx y, machine_mode mode)
{
  if (operand_is_push(x, mode))
    x = push_by_hand(x, mode);
  x = with_reload_replacement(x);
  y = with_reload_replacement(y);
  bool subreg_seen = false;
  rtx last = nullptr;
  begin_sequence();
  int words = (mode_bytes(mode) + 7) / 8;
  for (int i = 0; i < words; i++) {
    rtx xpart = operand_subword(x, i, 1, mode);
    rtx ypart = source_word(y, i, mode);
    if (!xpart || !ypart)
      abort_with_location("expr", __LINE__, "emit_move_insn_1");
    if (xpart->code == SUBREG)
      subreg_seen = true;
    last = emit_move_insn(xpart, ypart);
  }
  rtx words_first = current_first_insn();
  finish_sequence();
  if (x != y && !reload_running && !reload_finished && subreg_seen)
    emit_insn_at_end(make_rtx_e(CLOBBER, VOIDmode, x));
  emit_insn_chain_at_end(words_first);
  return last;
}

rtx emit_move_insn_1(rtx x, rtx y)
{
  machine_mode mode = rtx_mode_of(x);
  if (mode >= MAX_MACHINE_MODE)
    abort_here("expr");
  int icode = move_insn_code(mode);
  if (icode != NO_INSN_CODE)
    return emit_move_pattern(icode, x, y);
  mode_class_kind c = mode_class(mode);
  if (c == MODE_CLASS_COMPLEX_INT || c == MODE_CLASS_COMPLEX_FLOAT) {
    machine_mode s = mode_of_exact_size(mode_unit_bytes(mode) * 8,
                                        c == MODE_CLASS_COMPLEX_INT ? MODE_CLASS_INT
                                                                    : MODE_CLASS_FLOAT, 0);
    if (s != BLKmode && move_insn_code(s) != NO_INSN_CODE)
      return move_complex(x, y, mode, s, move_insn_code(s));
  }
  if (mode_bytes(mode) > 8)
    return move_by_words(x, y, mode);
  /* Without the operation tables (a unit test of the expanders that
     never set them up) a move is a plain SET of the value. */
  if (move_insn_code(DImode) == NO_INSN_CODE)
    return emit_insn_at_end(make_rtx_ee(SET, VOIDmode, x, y));
  abort_here("expr");
}
