/* passes/reload-elim-rtx.cc: register elimination inside expressions: the
   copy-on-write substitution of the eliminable registers, and what an
   expression does to the elimination offsets. */
#include "passes/reload-internal.h"
#include "expand/expand.h"
#include "base/base.h"

#include <string.h>

elimination_pair *enabled_pair_for_source(rtx x)
{
  /* The sources are the shared REGs of these two: any other register is
     none of them (the checking build looks anyway and aborts on a
     match). */
  bool may_be_source =
      x->code == REG
      && (reg_number(x) == ARG_POINTER_REGNUM || reg_number(x) == FRAME_POINTER_REGNUM);
#if !ZORB_CHECKING
  if (!may_be_source)
    return nullptr;
#endif
  for (int i = 0; i < ELIMINATION_PAIR_COUNT; i++)
    if (elimination_table[i].enabled && elimination_table[i].source_reg == x) {
      if (!may_be_source)
        abort_with_location("reload1", __LINE__, "enabled_pair_for_source");
      return &elimination_table[i];
    }
  return nullptr;
}

/* Entry REGNO of a per-register array of the pass; null when the array
   is absent or does not cover REGNO. */
static rtx equiv_entry(rtx *array, int regno)
{
  return array && regno < reload_register_count ? array[regno] : nullptr;
}

/* A pseudo without a hard register whose constant equivalent exists. */
static rtx unallocated_pseudo_constant(rtx x)
{
  if (x->code != REG || reg_number(x) < FIRST_PSEUDO_REGISTER)
    return nullptr;
  /* Most pseudos have no equivalent: that is looked at first. */
  rtx equiv = equiv_entry(pseudo_equiv_constant, reg_number(x));
  if (!equiv || reload_pseudo_hard_reg(reg_number(x)) >= 0)
    return nullptr;
  return equiv;
}

/* A copy of X's header and operand words. */
static rtx shallow_copy(rtx x)
{
  rtx copy = alloc_rtx_node(rtx_code_of(x));
  memcpy(copy, x, sizeof(rtx_def) + rtx_length(x->code) * sizeof(rtx_slot));
  return copy;
}

static rtx eliminate_reg(rtx x, machine_mode mem_mode, rtx insn)
{
  if (reg_number(x) < FIRST_PSEUDO_REGISTER) {
    if (elimination_pair *p = enabled_pair_for_source(x))
      return add_constant_to_rtx(p->target_reg, p->offset_before_insn);
    return x;
  }
  if (!assigned_hard_reg)
    return x;
  rtx equiv = unallocated_pseudo_constant(x);
  if (equiv && !constant_rtx_p(equiv))
    return eliminate_regs(copy_rtx(equiv), mem_mode, insn);
  return x;
}

/* (PLUS hard-reg constant). */
static rtx eliminate_reg_plus_constant(rtx x, machine_mode mem_mode)
{
  elimination_pair *p = enabled_pair_for_source(rtx_op(x, 0));
  if (!p)
    return x;
  rtx k = rtx_op(x, 1);
  if (mem_mode != VOIDmode && k->code == CONST_INT
      && const_int_value(k) == -(int64_t) p->offset_before_insn)
    return p->target_reg;
  return make_rtx_ee(PLUS, DImode, p->target_reg, add_constant_to_rtx(k, p->offset_before_insn));
}

static rtx eliminate_plus(rtx x, machine_mode mem_mode, rtx insn)
{
  rtx op0 = rtx_op(x, 0), op1 = rtx_op(x, 1);
  if (hard_register_rtx_p(op0) && constant_rtx_p(op1))
    return eliminate_reg_plus_constant(x, mem_mode);
  rtx new0 = eliminate_regs(op0, mem_mode, insn);
  rtx new1 = eliminate_regs(op1, mem_mode, insn);
  if ((new0 == op0 && new1 == op1) || !assigned_hard_reg)
    return x;
  if (new0->code == PLUS) {
    if (rtx c = unallocated_pseudo_constant(new1))
      new1 = c;
  } else if (new1->code == PLUS) {
    if (rtx c = unallocated_pseudo_constant(new0))
      new0 = c;
  }
  rtx sum = build_address_sum(new0, new1);
  if (mem_mode == VOIDmode && sum->code != PLUS)
    return make_rtx_ee(PLUS, rtx_mode_of(x), sum, const0_rtx());
  return sum;
}

static rtx eliminate_binary(rtx x, machine_mode mem_mode, rtx insn)
{
  rtx op0 = rtx_op(x, 0);
  rtx op1 = rtx_length(x->code) > 1 ? rtx_op(x, 1) : nullptr;
  rtx new0 = eliminate_regs(op0, mem_mode, insn);
  rtx new1 = op1 ? eliminate_regs(op1, mem_mode, insn) : nullptr;
  if (new0 == op0 && new1 == op1)
    return x;
  return make_rtx_ee(rtx_code_of(x), rtx_mode_of(x), new0, new1);
}

/* (MULT hard-reg CONST_INT) of an eliminable register; null otherwise. */
static rtx eliminate_scaled_reg(rtx x, machine_mode mem_mode, rtx insn)
{
  rtx op0 = rtx_op(x, 0), op1 = rtx_op(x, 1);
  if (!hard_register_rtx_p(op0) || op1->code != CONST_INT)
    return nullptr;
  elimination_pair *p = enabled_pair_for_source(op0);
  if (!p)
    return nullptr;
  if (mem_mode == VOIDmode && !(insn && (insn->code == EXPR_LIST || insn->code == INSN_LIST)))
    p->used_outside_mem = 1;
  rtx product = make_rtx_ee(MULT, DImode, p->target_reg, op1);
  return add_constant_to_rtx(product, (int64_t) p->offset_before_insn * const_int_value(op1));
}

static rtx eliminate_list(rtx x, machine_mode mem_mode, rtx insn)
{
  rtx value = list_value(x);
  if (x->code == EXPR_LIST && value) {
    rtx new_value = eliminate_regs(value, mem_mode, insn);
    if (new_value != value) {
      if (note_kind_of_list(x) == REG_DEAD)
        return list_next(x) ? eliminate_regs(list_next(x), mem_mode, insn) : nullptr;
      x = new_expr_list_node(note_kind_of_list(x), new_value, list_next(x));
    }
  }
  rtx rest = list_next(x);
  if (rest) {
    rtx new_rest = eliminate_regs(rest, mem_mode, insn);
    if (new_rest != rest) {
      rtx node = gen_rtx(rtx_code_of(x), VOIDmode, list_value(x), new_rest);
      node->mode = x->mode;
      return node;
    }
  }
  return x;
}

static rtx eliminate_unary(rtx x, machine_mode mem_mode, rtx insn)
{
  rtx op = rtx_op(x, 0);
  rtx new_op = eliminate_regs(op, mem_mode, insn);
  if (new_op == op)
    return x;
  return make_rtx_e(rtx_code_of(x), rtx_mode_of(x), new_op);
}

static rtx eliminate_subreg(rtx x, machine_mode mem_mode, rtx insn)
{
  rtx inner = subreg_inner(x);
  if (inner->code == REG && mode_bytes(rtx_mode_of(inner)) >= mode_bytes(rtx_mode_of(x))
      && equiv_entry(pseudo_equiv_memory, reg_number(inner)))
    return x;
  rtx new_inner = eliminate_regs(inner, mem_mode, insn);
  if (new_inner == inner)
    return x;
  if (new_inner->code == MEM && mode_bytes(rtx_mode_of(x)) <= mode_bytes(rtx_mode_of(new_inner)))
    return mem_at_offset(new_inner, rtx_mode_of(x), subreg_byte(x), 0, 1);
  return gen_rtx_SUBREG(rtx_mode_of(x), new_inner, subreg_byte(x));
}

static bool registers_differ_p(rtx a, rtx b)
{
  return a->code == REG && b->code == REG && reg_number(a) != reg_number(b);
}

/* Whether rtx_equal_p surely finds the distinct rtxes A and B unequal:
   their codes or modes differ, or they are registers, or sums of
   registers, of different numbers (the elimination of an address mostly
   puts another register in it). */
static bool surely_unequal_p(rtx a, rtx b)
{
  if (a->code != b->code || a->mode != b->mode || registers_differ_p(a, b))
    return true;
  return a->code == PLUS && registers_differ_p(rtx_op(a, 0), rtx_op(b, 0));
}

static rtx eliminate_mem(rtx x, rtx insn)
{
  rtx address = mem_address(x);
  if (address->code == ADDRESSOF)
    return eliminate_regs(rtx_op(address, 0), VOIDmode, insn);
  rtx new_address = eliminate_regs(address, rtx_mode_of(x), insn);
  if (new_address == address)
    return x;
  /* mem_with_equiv_address_unchecked without its comparison, which
     would keep X only for an equal address. */
  if (surely_unequal_p(new_address, address))
    return mem_copy_at_address(x, rtx_mode_of(x), new_address);
  return mem_with_equiv_address_unchecked(x, new_address);
}

/* Any other code: operands by format, copying X and each changed vector
   once. */
static rtx eliminate_by_format(rtx x, machine_mode mem_mode, rtx insn)
{
  rtx result = x;
  const char *format = rtx_format(x->code);
  for (int i = 0; format[i]; i++) {
    if (format[i] == 'e') {
      rtx op = rtx_op(x, i);
      rtx new_op = op ? eliminate_regs(op, mem_mode, insn) : op;
      if (new_op != op) {
        if (result == x)
          result = shallow_copy(x);
        rtx_op(result, i) = new_op;
      }
    } else if (format[i] == 'E') {
      bool copied = false;
      for (int j = 0; j < rtx_vec_length(x, i); j++) {
        rtx elt = rtx_vec_elt(x, i, j);
        rtx new_elt = eliminate_regs(elt, mem_mode, insn);
        if (new_elt == elt)
          continue;
        if (result == x)
          result = shallow_copy(x);
        if (!copied) {
          int n = rtx_vec_length(x, i);
          rtx_vec_op(result, i) = rtx_vector_from_array(n, x->fld[i].v->elem);
          copied = true;
        }
        rtx_vec_elt(result, i, j) = new_elt;
      }
    }
  }
  return result;
}

rtx eliminate_regs(rtx x, machine_mode mem_mode, rtx insn)
{
  if (!current_function_record || !x)
    return x;
  /* The codes met most, each tested before the jump on the code, which
     alternates between them. */
  if (x->code == MEM)
    return eliminate_mem(x, insn);
  if (x->code == PLUS)
    return eliminate_plus(x, mem_mode, insn);
  if (x->code == REG)
    return eliminate_reg(x, mem_mode, insn);
  switch (x->code) {
  case CONST_INT: case CONST_DOUBLE: case CONST_VECTOR: case CONST: case SYMBOL_REF:
  case CODE_LABEL: case PC: case CC0: case ASM_INPUT: case ADDR_VEC: case ADDR_DIFF_VEC:
  case RETURN:
    return x;
  case ADDRESSOF: {
    rtx inner = eliminate_regs(rtx_op(x, 0), VOIDmode, insn);
    return inner->code == MEM ? mem_address(inner) : x;
  }
  case REG:
    return eliminate_reg(x, mem_mode, insn);
  case PLUS:
    return eliminate_plus(x, mem_mode, insn);
  case MULT:
    if (rtx scaled = eliminate_scaled_reg(x, mem_mode, insn))
      return scaled;
    return eliminate_binary(x, mem_mode, insn);
  case CALL: case COMPARE: case MINUS: case DIV: case MOD: case UDIV: case UMOD: case AND:
  case IOR: case XOR: case ASHIFT: case ROTATE: case ASHIFTRT: case LSHIFTRT: case ROTATERT:
  case NE: case EQ: case GE: case GT: case LE: case LT: case GEU: case GTU: case LEU: case LTU:
    return eliminate_binary(x, mem_mode, insn);
  case EXPR_LIST: case INSN_LIST:
    return eliminate_list(x, mem_mode, insn);
  case STRICT_LOW_PART: case NEG: case NOT: case PRE_DEC: case PRE_INC: case POST_DEC:
  case POST_INC: case SIGN_EXTEND: case ZERO_EXTEND: case TRUNCATE: case FLOAT_EXTEND:
  case FLOAT_TRUNCATE: case FLOAT: case FIX: case UNSIGNED_FLOAT: case UNSIGNED_FIX: case ABS:
  case SQRT: case FFS:
    return eliminate_unary(x, mem_mode, insn);
  case USE:
    return eliminate_unary(x, VOIDmode, insn);
  case SUBREG:
    return eliminate_subreg(x, mem_mode, insn);
  case MEM:
    return eliminate_mem(x, insn);
  case SET: case CLOBBER: case ASM_OPERANDS:
    abort_with_location("reload1", 2607, "eliminate_regs");
  default:
    return eliminate_by_format(x, mem_mode, insn);
  }
}

/* Effects. */

static void auto_inc_effects(rtx x, machine_mode mem_mode)
{
  rtx reg = rtx_op(x, 0);
  for (int i = 0; i < ELIMINATION_PAIR_COUNT; i++) {
    elimination_pair *p = &elimination_table[i];
    if (p->target_reg != reg)
      continue;
    int size = (int) mode_bytes(mem_mode);
    if (p->target_regno == STACK_POINTER_REGNUM)
      size = (size + 7) / 8 * 8;
    if (x->code == PRE_DEC || x->code == POST_DEC)
      p->current_offset += size;
    else if (x->code == PRE_INC || x->code == POST_INC)
      p->current_offset -= size;
    else {
      rtx change = rtx_op(x, 1);
      if (change->code == PLUS && rtx_op(change, 0) == reg && rtx_op(change, 1)->code == CONST_INT)
        p->current_offset -= (int) const_int_value(rtx_op(change, 1));
    }
  }
}

static void reg_effects(rtx x, machine_mode mem_mode);
static void mem_effects(rtx x);

/* The codes whose effects are none: elimination_effects returns for them
   at once. */
static constexpr auto effects_leaf_codes =
    rtx_code_set({CONST_INT, CONST_DOUBLE, CONST_VECTOR, CONST, SYMBOL_REF, CODE_LABEL, PC, CC0,
                  ASM_INPUT, ADDR_VEC, ADDR_DIFF_VEC, RETURN});

/* elimination_effects of X: a register or a leaf, most of the operands
   met, without the call and its dispatch on the code. */
static inline void operand_effects(rtx x, machine_mode mem_mode)
{
  if (x->code == REG)
    reg_effects(x, mem_mode);
  else if (x->code == MEM)
    mem_effects(x);
  else if (!effects_leaf_codes[x->code])
    elimination_effects(x, mem_mode);
}

static void disable_pairs_where(rtx reg, bool by_source)
{
  for (int i = 0; i < ELIMINATION_PAIR_COUNT; i++) {
    elimination_pair *p = &elimination_table[i];
    if ((by_source ? p->source_reg : p->target_reg) == reg)
      p->enabled = 0;
  }
}

static void set_effects(rtx x)
{
  rtx dest = set_dest(x), src = set_src(x);
  if (dest->code == REG && dest != hard_frame_pointer_rtx())
    for (int i = 0; i < ELIMINATION_PAIR_COUNT; i++) {
      elimination_pair *p = &elimination_table[i];
      if (p->target_reg != dest)
        continue;
      if (src->code == PLUS && rtx_op(src, 0) == dest && rtx_op(src, 1)->code == CONST_INT)
        p->current_offset -= (int) const_int_value(rtx_op(src, 1));
      else
        p->enabled = 0;
    }
  operand_effects(dest, VOIDmode);
  operand_effects(src, VOIDmode);
}

/* The operands of X in order, gone over by their slot masks. */
static void effects_by_format(rtx x, machine_mode mem_mode)
{
  const rtx_slot_masks slots = rtx_slot_mask_table[x->code];
  for (unsigned m = slots.operands; m; m &= m - 1) {
    int i = __builtin_ctz(m);
    if (!(slots.vectors >> i & 1)) {
      if (rtx op = rtx_op(x, i))
        operand_effects(op, mem_mode);
    } else if (rtx_vector *v = rtx_vec_op(x, i)) {
      for (int j = 0; j < v->count; j++)
        operand_effects(v->elem[j], mem_mode);
    }
  }
}

bool effects_met_eliminable, effects_met_scratch;

static void reg_effects(rtx x, machine_mode mem_mode)
{
  if (reg_number(x) < FIRST_PSEUDO_REGISTER) {
    elimination_pair *p = enabled_pair_for_source(x);
    if (p)
      effects_met_eliminable = true;
    if (p && mem_mode == VOIDmode)
      p->used_outside_mem = 1;
    return;
  }
  if (!assigned_hard_reg)
    return;
  rtx equiv = unallocated_pseudo_constant(x);
  if (equiv && !constant_rtx_p(equiv))
    effects_met_eliminable = true;
  if (equiv && !invariant_in_function_p(equiv))
    elimination_effects(equiv, mem_mode);
}

static void mem_effects(rtx x)
{
  if (mem_address(x)->code == ADDRESSOF)
    abort_with_location("reload1", 2837, "elimination_effects");
  /* Most addresses are a sum, which has no case of its own. */
  if (mem_address(x)->code == PLUS)
    effects_by_format(mem_address(x), rtx_mode_of(x));
  else
    operand_effects(mem_address(x), rtx_mode_of(x));
}

void elimination_effects(rtx x, machine_mode mem_mode)
{
  /* The pattern of most insns, tested before the jump on the code. */
  if (x->code == SET) {
    set_effects(x);
    return;
  }
  switch (x->code) {
  case CONST_INT: case CONST_DOUBLE: case CONST_VECTOR: case CONST: case SYMBOL_REF:
  case CODE_LABEL: case PC: case CC0: case ASM_INPUT: case ADDR_VEC: case ADDR_DIFF_VEC:
  case RETURN:
    return;
  case SCRATCH: effects_met_scratch = true; return;
  case ADDRESSOF:
    abort_with_location("reload1", 2696, "elimination_effects");
  case REG:
    reg_effects(x, mem_mode);
    return;
  case PRE_DEC: case POST_DEC: case PRE_INC: case POST_INC:
    auto_inc_effects(x, mem_mode);
    elimination_effects(rtx_op(x, 0), mem_mode);
    return;
  case PRE_MODIFY: case POST_MODIFY:
    auto_inc_effects(x, mem_mode);
    effects_by_format(x, mem_mode);
    return;
  case STRICT_LOW_PART: case NEG: case NOT: case SIGN_EXTEND: case ZERO_EXTEND:
  case TRUNCATE: case FLOAT_EXTEND: case FLOAT_TRUNCATE: case FLOAT: case FIX:
  case UNSIGNED_FLOAT: case UNSIGNED_FIX: case ABS: case SQRT: case FFS:
    elimination_effects(rtx_op(x, 0), mem_mode);
    return;
  case SUBREG: {
    rtx inner = subreg_inner(x);
    if (inner->code == REG && mode_bytes(rtx_mode_of(inner)) >= mode_bytes(rtx_mode_of(x))
        && equiv_entry(pseudo_equiv_memory, reg_number(inner)))
      return;
    elimination_effects(inner, mem_mode);
    return;
  }
  case USE:
    disable_pairs_where(rtx_op(x, 0), true);
    elimination_effects(rtx_op(x, 0), mem_mode);
    return;
  case CLOBBER:
    disable_pairs_where(rtx_op(x, 0), false);
    elimination_effects(rtx_op(x, 0), mem_mode);
    return;
  case SET:
    set_effects(x);
    return;
  case MEM: mem_effects(x); return;
  default:
    effects_by_format(x, mem_mode);
    return;
  }
}

void mark_remaining_eliminable_uses(rtx x)
{
  if (!x)
    return;
  if (x->code == REG) {
    while (elimination_pair *p = enabled_pair_for_source(x))
      p->enabled = 0;
    return;
  }
  const rtx_slot_masks slots = rtx_slot_mask_table[x->code];
  for (unsigned m = slots.operands; m; m &= m - 1) {
    int i = __builtin_ctz(m);
    if (!(slots.vectors >> i & 1)) {
      mark_remaining_eliminable_uses(rtx_op(x, i));
    } else if (rtx_vector *v = rtx_vec_op(x, i)) {
      for (int j = 0; j < v->count; j++)
        mark_remaining_eliminable_uses(v->elem[j]);
    }
  }
}
