/* rtl/stand-ins.cc: weak, minimal definitions of what the RTL layer needs
   from subsystems that do not exist yet (function and statement
   expansion, expression expansion, control flow, debugging output,
   recognition, assembly output, SUBREG simplification).  Each is replaced by its owner's strong
   definition as soon as that is linked in; none is complete. */
#include "rtl/rtl.h"
#include "rtl/rtl-internal.h"
#include "config/i386/i386.h"

/* Reload's flag. */
__attribute__((weak)) int reload_running;

/* Expression expansion: reduce to the mode's width, sign-extended. */
__attribute__((weak)) int64_t sign_extend_to_mode_width(int64_t value,
                                                        machine_mode mode)
{
  unsigned bits = mode_bits(mode);
  if (bits >= 64)
    return value;
  if (bits == 1)
    return value & 1;
  uint64_t mask = ((uint64_t) 1 << bits) - 1;
  uint64_t v = (uint64_t) value & mask;
  if (v >> (bits - 1))
    v |= ~mask;
  return (int64_t) v;
}

/* Expression expansion: a plain SET insn at the end of the chain. */
__attribute__((weak)) rtx emit_move_insn(rtx destination, rtx source)
{
  return emit_insn_at_end(make_rtx_ee(SET, VOIDmode, destination, source));
}

/* Expression expansion: the address as it stands. */
__attribute__((weak)) rtx make_valid_memory_address(machine_mode, rtx address)
{
  return address;
}

/* Expression expansion: X plus a constant, folded where X is a constant,
   a sum with a constant term or a symbolic constant. */
__attribute__((weak)) rtx add_constant_to_rtx(rtx x, int64_t c)
{
  if (c == 0)
    return x;
  switch (x->code) {
  case CONST_INT:
    return make_shared_const_int(const_int_value(x) + c);
  case SYMBOL_REF: case LABEL_REF:
    return make_rtx_e(CONST, DImode,
                      make_rtx_ee(PLUS, DImode, x, make_shared_const_int(c)));
  case CONST:
    if (rtx_op(x, 0)->code == PLUS && rtx_op(rtx_op(x, 0), 1)->code == CONST_INT)
      return make_rtx_e(CONST, DImode,
                        add_constant_to_rtx(rtx_op(x, 0), c));
    break;
  case PLUS:
    if (rtx_op(x, 1)->code == CONST_INT) {
      int64_t sum = const_int_value(rtx_op(x, 1)) + c;
      if (sum == 0)
        return rtx_op(x, 0);
      return make_rtx_ee(PLUS, (machine_mode) x->mode, rtx_op(x, 0),
                         make_shared_const_int(sum));
    }
    break;
  default:
    break;
  }
  return make_rtx_ee(PLUS, (machine_mode) x->mode, x, make_shared_const_int(c));
}

/* Function expansion: nothing records temporary slots yet. */
__attribute__((weak)) void note_temp_slot_address_change(rtx, rtx)
{
}

__attribute__((weak)) void set_statement_location(const char *, int)
{
}

__attribute__((weak)) int is_function_body_block(tree)
{
  return 0;
}

/* Debugging output: with no debug format every block may be dropped. */
__attribute__((weak)) int debug_block_ignorable_p(tree)
{
  return 1;
}

/* Control flow: a SET of pc from a LABEL_REF, or a RETURN. */
__attribute__((weak)) int unconditional_jump_p(rtx insn)
{
  rtx pattern = insn_pattern(insn);
  if (pattern->code == RETURN)
    return 1;
  return pattern->code == SET && set_dest(pattern) == pc_rtx()
         && set_src(pattern)->code == LABEL_REF;
}

/* Expression expansion: copies into new pseudos. */
__attribute__((weak)) rtx copy_to_new_reg(rtx x)
{
  rtx temp = gen_reg_rtx(rtx_mode_of(x));
  emit_move_insn(temp, x);
  return temp;
}

__attribute__((weak)) rtx force_into_reg(machine_mode mode, rtx x)
{
  if (x->code == REG)
    return x;
  rtx temp = gen_reg_rtx(mode);
  emit_move_insn(temp, x);
  return temp;
}

__attribute__((weak)) rtx ensure_valid_mem(rtx x)
{
  return x;
}

/* Reload: the target's strict address test alone. */
__attribute__((weak)) int strict_address_valid_p(machine_mode mode, rtx address)
{
  return ix86_address_is_legitimate(mode, address, 1);
}

/* Target: PIC displacements are not checked yet. */
__attribute__((weak)) int pic_displacement_ok_p(rtx)
{
  return 1;
}

/* Assembly output: a floating constant, not shared. */
__attribute__((weak)) rtx make_real_constant_rtx(machine_mode mode,
                                                 ereal_value value)
{
  int64_t words[3];
  memcpy(words, &value, sizeof words);
  return make_rtx_0www(CONST_DOUBLE, mode, words[0], words[1], words[2]);
}

/* Assembly output: a two-word integer constant, a CONST_INT when the
   high word only extends the low one's sign or MODE is one word. */
__attribute__((weak)) rtx immed_double_const(int64_t low, int64_t high,
                                             machine_mode mode)
{
  if ((mode != VOIDmode && mode_bits(mode) <= 64)
      || (high == 0 && low >= 0) || (high == -1 && low < 0))
    return make_const_int_in_mode(low, mode == VOIDmode ? DImode : mode);
  return new_const_double(VOIDmode, low, high);
}

/* Alias analysis: every reference in alias set 0 (conflicts with all),
   every component addressable. */
__attribute__((weak)) int64_t alias_set_of_tree(tree)
{
  return 0;
}

__attribute__((weak)) int component_ref_addressable_p(tree)
{
  return 1;
}

/* Expression expansion: no MEM is marked read-only. */
__attribute__((weak)) void mark_mem_readonly_from_tree(rtx, tree)
{
}

__attribute__((weak)) tree find_placeholder_object(tree, tree *)
{
  return nullptr;
}

/* Control flow: a SET of pc from an IF_THEN_ELSE. */
__attribute__((weak)) int conditional_jump_p(rtx insn)
{
  if (insn->code != JUMP_INSN)
    return 0;
  rtx pattern = insn_pattern(insn);
  return pattern->code == SET && set_dest(pattern) == pc_rtx()
         && set_src(pattern)->code == IF_THEN_ELSE;
}

/* Control flow: the jump's label is the first LABEL_REF of its pattern. */
static rtx first_label_ref(rtx x)
{
  if (!x)
    return nullptr;
  if (x->code == LABEL_REF)
    return x;
  const char *format = rtx_format_table[x->code];
  for (int i = 0; format[i]; i++)
    if (format[i] == 'e') {
      if (rtx found = first_label_ref(rtx_op(x, i)))
        return found;
    } else if (format[i] == 'E') {
      for (int j = 0; j < rtx_vec_length(x, i); j++)
        if (rtx found = first_label_ref(rtx_vec_elt(x, i, j)))
          return found;
    }
  return nullptr;
}

__attribute__((weak)) void mark_jump_label(rtx pattern, rtx insn, int)
{
  rtx ref = first_label_ref(pattern);
  if (ref && insn->code == JUMP_INSN) {
    jump_label(insn) = label_ref_label(ref);
    label_use_count(label_ref_label(ref))++;
  }
}

/* Control flow: the insn unlinked and marked deleted. */
__attribute__((weak)) void delete_insn_and_dependents(rtx insn)
{
  remove_insn(insn);
  insn->volatil = 1;
}

/* Generated code: no splitters. */
__attribute__((weak)) rtx split_insn_pattern(rtx, rtx)
{
  return nullptr;
}

/* Function expansion: the function record's stack-slot list. */
__attribute__((weak)) rtx *function_stack_slot_list(void)
{
  static rtx none;
  return &none;
}

/* Recognition: nothing is recognised until the generated recogniser
   exists; operand extraction and the constraint check accept all. */
__attribute__((weak)) int recognize_pattern(rtx, rtx, int *)
{
  return -1;
}

__attribute__((weak)) int added_clobbers_hard_reg_p(int)
{
  return 0;
}

__attribute__((weak)) void add_clobbers(rtx, int)
{
}

__attribute__((weak)) void extract_insn(rtx)
{
}

__attribute__((weak)) int check_operand_constraints(int)
{
  return 1;
}

/* Control flow: the comparison with its operands exchanged. */
__attribute__((weak)) rtx_code swap_condition(rtx_code code)
{
  switch (code) {
  case GT: return LT;
  case GE: return LE;
  case LT: return GT;
  case LE: return GE;
  case GTU: return LTU;
  case GEU: return LEU;
  case LTU: return GTU;
  case LEU: return GEU;
  case UNGT: return UNLT;
  case UNGE: return UNLE;
  case UNLT: return UNGT;
  case UNLE: return UNGE;
  default: return code;
  }
}

/* Control flow: the signed form of an unsigned comparison. */
__attribute__((weak)) rtx_code signed_condition(rtx_code code)
{
  switch (code) {
  case GEU: return GE;
  case GTU: return GT;
  case LEU: return LE;
  case LTU: return LT;
  default: return code;
  }
}

/* Expression expansion: the word mode for every extraction operand. */
__attribute__((weak)) machine_mode mode_for_extraction(int, int)
{
  return word_machine_mode;
}

/* Scalar optimisation: the low part of a constant or of a MEM, without
   emitting. */
__attribute__((weak)) rtx lowpart_if_representable(machine_mode mode, rtx x)
{
  if (x->code == MEM)
    return mem_at_offset(x, mode, 0, 0, 1);
  return gen_lowpart_common(mode, x);
}

/* Expression expansion: every mode is taken to have a move insn. */
__attribute__((weak)) int insn_exists_for_rtx_code(rtx_code, machine_mode)
{
  return 1;
}

/* Reload's flag. */
__attribute__((weak)) int frame_pointer_required;

/* Assembly output: no constant pool yet. */
__attribute__((weak)) rtx pool_constant_value(rtx)
{
  return nullptr;
}

__attribute__((weak)) machine_mode pool_constant_mode(rtx)
{
  return VOIDmode;
}

/* Control flow: the comparison that is true exactly when CODE is false
   (integer comparisons and ORDERED/UNORDERED; UNKNOWN for the others). */
__attribute__((weak)) rtx_code opposite_comparison_code(rtx_code code)
{
  switch (code) {
  case EQ: return NE;
  case NE: return EQ;
  case GT: return LE;
  case GE: return LT;
  case LT: return GE;
  case LE: return GT;
  case GTU: return LEU;
  case GEU: return LTU;
  case LTU: return GEU;
  case LEU: return GTU;
  case UNORDERED: return ORDERED;
  case ORDERED: return UNORDERED;
  default: return UNKNOWN;
  }
}

/* Expression expansion: the tree code of the same real arithmetic. */
__attribute__((weak)) int tree_code_for_rtx_code(rtx_code code)
{
  switch (code) {
  case PLUS: return PLUS_EXPR;
  case MINUS: return MINUS_EXPR;
  case MULT: return MULT_EXPR;
  case DIV: return RDIV_EXPR;
  case SMIN: return MIN_EXPR;
  case SMAX: return MAX_EXPR;
  default: return LAST_TREE_CODE;
  }
}
