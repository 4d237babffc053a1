/* rtl/jump-predicates.cc: jumps classified by the shape of their
   pattern: plain and conditional jumps, returns, table jumps, pure jumps,
   and the pc set and label reference of a jump. */
#include "rtl/rtl.h"
#include "base/base.h"

static bool jump_table_pattern_p(rtx pattern)
{
  return pattern->code == ADDR_VEC || pattern->code == ADDR_DIFF_VEC;
}

rtx jump_table_after_label(rtx label)
{
  rtx next = following_nonnote_insn(label);
  if (next && next->code == JUMP_INSN && jump_table_pattern_p(insn_pattern(next)))
    return next;
  return nullptr;
}

int unconditional_label_jump_p(rtx insn)
{
  if (insn->code != JUMP_INSN)
    return 0;
  rtx pattern = insn_pattern(insn);
  return pattern->code == SET && set_dest(pattern) == pc_rtx()
         && set_src(pattern)->code == LABEL_REF;
}

int jump_through_table_p(rtx insn)
{
  if (insn->code != JUMP_INSN || !jump_label(insn) || !insn_next(jump_label(insn)))
    return 0;
  rtx table = following_active_insn(jump_label(insn));
  return table && table->code == JUMP_INSN && jump_table_pattern_p(insn_pattern(table));
}

static bool label_or_return_p(rtx x)
{
  return x->code == LABEL_REF || x->code == RETURN;
}

/* A pc set whose source is a LABEL_REF or a conditional with one arm PC
   (by code, or by identity with the shared PC when SHARED_PC). */
static bool bare_pc_set_p(rtx x, bool shared_pc)
{
  if (x->code != SET || set_dest(x)->code != PC)
    return false;
  rtx src = set_src(x);
  if (src->code == LABEL_REF)
    return true;
  if (src->code != IF_THEN_ELSE)
    return false;
  rtx arm1 = rtx_op(src, 1), arm2 = rtx_op(src, 2);
  bool pc1 = shared_pc ? arm1 == pc_rtx() : arm1->code == PC;
  bool pc2 = shared_pc ? arm2 == pc_rtx() : arm2->code == PC;
  return (pc2 && label_or_return_p(arm1)) || (pc1 && label_or_return_p(arm2));
}

int bare_jump_p(rtx insn)
{
  return bare_pc_set_p(insn_pattern(insn), false);
}

int jump_inside_parallel_p(rtx insn)
{
  rtx pattern = insn_pattern(insn);
  return pattern->code == PARALLEL && rtx_vec_length(pattern, 0) > 0
         && bare_pc_set_p(rtx_vec_elt(pattern, 0, 0), true);
}

rtx jump_pc_set(rtx insn)
{
  if (insn->code != JUMP_INSN)
    return nullptr;
  rtx pattern = insn_pattern(insn);
  if (pattern->code == PARALLEL && rtx_vec_length(pattern, 0) > 0)
    pattern = rtx_vec_elt(pattern, 0, 0);
  if (pattern->code == SET && set_dest(pattern) == pc_rtx())
    return pattern;
  return nullptr;
}

int unconditional_jump_p(rtx insn)
{
  rtx set = jump_pc_set(insn);
  return set && set_src(set)->code == LABEL_REF;
}

int conditional_jump_p(rtx insn)
{
  rtx set = jump_pc_set(insn);
  if (!set || set_src(set)->code != IF_THEN_ELSE)
    return 0;
  rtx src = set_src(set);
  rtx arm1 = rtx_op(src, 1), arm2 = rtx_op(src, 2);
  return (arm2 == pc_rtx() && label_or_return_p(arm1))
         || (arm1 == pc_rtx() && label_or_return_p(arm2));
}

rtx jump_target_label_ref(rtx insn)
{
  rtx set = jump_pc_set(insn);
  if (!set)
    return nullptr;
  rtx src = set_src(set);
  if (src->code == LABEL_REF)
    return src;
  if (src->code != IF_THEN_ELSE)
    return nullptr;
  rtx arm = rtx_op(src, 1) == pc_rtx() ? rtx_op(src, 2)
            : rtx_op(src, 2) == pc_rtx() ? rtx_op(src, 1) : nullptr;
  return arm && arm->code == LABEL_REF ? arm : nullptr;
}

static bool marks_return_p(rtx x)
{
  return x->code == RETURN || (x->code == SET && x->jump_flag);
}

static bool may_hold_operands_p(rtx x)
{
  return rtx_slot_mask_table[x->code].operands || rtx_class_table[x->code] == 'x';
}

#if ZORB_CHECKING
static int return_rtx_p(rtx *location, void *)
{
  return *location && marks_return_p(*location);
}
#endif

/* Whether X holds a RETURN or a SET marked as a return, walked as
   walk_rtx_tree would, without a call per node: the operand slots are
   read from their masks, those of the description codes (the only ones
   with 'V' slots) from their format. */
static bool holds_return_p(rtx x)
{
  if (marks_return_p(x))
    return true;
  if (rtx_class_table[x->code] == 'x') {
    const char *format = rtx_format_table[x->code];
    for (int i = 0; format[i]; i++)
      if (format[i] == 'e') {
        if (rtx_op(x, i) && holds_return_p(rtx_op(x, i)))
          return true;
      } else if ((format[i] == 'E' || format[i] == 'V') && rtx_vec_op(x, i)) {
        for (int j = 0; j < rtx_vec_length(x, i); j++)
          if (rtx_vec_elt(x, i, j) && holds_return_p(rtx_vec_elt(x, i, j)))
            return true;
      }
    return false;
  }
  const rtx_slot_masks slots = rtx_slot_mask_table[x->code];
  for (unsigned bits = slots.operands; bits; bits &= bits - 1) {
    int i = __builtin_ctz(bits);
    if (slots.vectors >> i & 1) {
      if (rtx_vec_op(x, i))
        for (int j = 0; j < rtx_vec_length(x, i); j++) {
          rtx e = rtx_vec_elt(x, i, j);
          if (e && (marks_return_p(e) || (may_hold_operands_p(e) && holds_return_p(e))))
            return true;
        }
    } else {
      rtx e = rtx_op(x, i);
      if (e && (marks_return_p(e) || (may_hold_operands_p(e) && holds_return_p(e))))
        return true;
    }
  }
  return false;
}

/* Whether X, a plain or conditional jump's source, holds no return: a
   label, or a choice between labels and the pc on a test of operands
   that are not returns and have no operands of their own. */
static bool plain_jump_source_p(rtx x)
{
  if (x->code == LABEL_REF)
    return true;
  if (x->code != IF_THEN_ELSE)
    return false;
  auto arm_p = [](rtx arm) { return arm && (arm->code == LABEL_REF || arm->code == PC); };
  auto leaf_p = [](rtx op) { return !op || (!marks_return_p(op) && !may_hold_operands_p(op)); };
  rtx test = rtx_op(x, 0);
  return arm_p(rtx_op(x, 1)) && arm_p(rtx_op(x, 2)) && test && rtx_class_table[test->code] == '<'
         && leaf_p(rtx_op(test, 0)) && leaf_p(rtx_op(test, 1));
}

int jump_returns_p(rtx insn)
{
  if (insn->code != JUMP_INSN)
    return 0;
  rtx pattern = insn_pattern(insn);
  /* Most jumps are a SET of the pc from a label or a test of registers
     and constants. */
  bool returns = pattern
                 && !(pattern->code == SET && !pattern->jump_flag && set_dest(pattern)
                      && set_dest(pattern)->code == PC && set_src(pattern)
                      && plain_jump_source_p(set_src(pattern)))
                 && holds_return_p(pattern);
#if ZORB_CHECKING
  if (returns != (walk_rtx_tree(&insn_pattern(insn), return_rtx_p, nullptr) != 0))
    abort_here("jump");
#endif
  return returns;
}

int pure_jump_p(rtx insn)
{
  if (insn->code != JUMP_INSN)
    return 0;
  rtx set = single_set_of(insn);
  return set && set_dest(set)->code == PC && !has_side_effects_p(set_src(set));
}
