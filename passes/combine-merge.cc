/* passes/combine-merge.cc: the combiner's merge tests: whether the SET of
   an earlier insn may be substituted into a later one
   (insn_can_merge_p), whether the later insn's pattern may receive it
   (merge_target_pattern_ok_p), and whether an expression multiplies or
   divides (has_multiply_or_divide_p), and the tests for a volatile asm
   or an ASM_OPERANDS that skip the walk while the function can hold
   none.  They run before any substitution, so that most attempts fail
   without building RTL. */
#include "passes/passes.h"
#include "passes/combine-internal.h"
#include "rtl/rtl-internal.h"
#include "config/i386/i386.h"
#include "base/base.h"

/* X is a REG whose note of KIND INSN carries. */
static bool reg_has_note_p(rtx insn, reg_note_kind kind, rtx x)
{
  return x->code == REG && lookup_regno_note(insn, kind, reg_number(x)) != nullptr;
}

/* The SET of INSN's pattern PAT that insn_can_merge_p examines, or null
   when the pattern has no such single SET (the second part of its
   first test). */
static rtx merge_candidate_set(rtx insn, rtx i3, rtx pat)
{
  if (pat->code == SET)
    return pat;
  if (pat->code != PARALLEL || rtx_vec_elt(pat, 0, 0)->code != SET)
    return nullptr;
  rtx set = nullptr;
  rtx pat3 = insn_pattern(i3);
  for (int i = 0; i < rtx_vec_length(pat, 0); i++) {
    rtx e = rtx_vec_elt(pat, 0, i);
    switch (e->code) {
    case SET:
      if (reg_has_note_p(insn, REG_UNUSED, set_dest(e)) && !has_side_effects_p(e))
        break;
      if (set)
        return nullptr;
      set = e;
      break;
    case USE: {
      rtx reg = rtx_op(e, 0);
      if (reg->code != REG || pat3->code != PARALLEL)
        break;
      for (int j = rtx_vec_length(pat3, 0) - 1; j >= 0; j--) {
        rtx u = rtx_vec_elt(pat3, 0, j);
        if (u->code != USE || rtx_op(u, 0)->code != REG)
          continue;
        if (reg_number(rtx_op(u, 0)) == reg_number(reg)
                ? reg_set_by_insn_p(reg, insn) || reg_set_in_range_p(reg, insn, i3)
                : reg_number(reg) >= FIRST_PSEUDO_REGISTER)
          return nullptr;
      }
      break;
    }
    case CLOBBER: break;
    default: return nullptr;
    }
  }
  if (!set || set_src(set)->code == ASM_OPERANDS)
    return nullptr;
  return set;
}

/* A yes of has_volatile_asm_or_unspec_p or of a search for an
   ASM_OPERANDS needs a node of ASM_INPUT, ASM_OPERANDS or UNSPEC_VOLATILE
   in the function's insns, which holds only while volatile_asm_possible_p
   does.  That is asked at each test, not once per pass: the combiner's
   own copies of such a node (of an asm it substitutes into) count. */
int combine_volatile_asm_p(rtx pat)
{
  return volatile_asm_in_pattern_p(pat, volatile_asm_possible_p());
}

bool combine_asm_operands_p(rtx pat)
{
  bool possible = volatile_asm_possible_p();
#if ZORB_CHECKING
  if (!possible && rtx_code_mentioned_p(pat, ASM_OPERANDS))
    abort_with_location("combine", __LINE__, "combine_asm_operands_p");
#endif
  return possible && rtx_code_mentioned_p(pat, ASM_OPERANDS);
}

/* Whether a walk of insns for a volatile asm may find one: not while
   volatile_asm_possible_p says none is in the function.  The checking
   build walks anyway, with combine_volatile_asm_p aborting on a find. */
static bool volatile_asm_walk_needed_p(void)
{
#if ZORB_CHECKING
  return true;
#else
  return volatile_asm_possible_p();
#endif
}

/* An INSN, JUMP_INSN or CALL_INSN strictly between INSN and I3 other
   than SUCC satisfies TEST on its pattern. */
static bool between_p(rtx insn, rtx i3, rtx succ, int (*test)(rtx))
{
  for (rtx p = insn_next(insn); p && p != i3; p = insn_next(p))
    if (p != succ && (p->code == INSN || p->code == JUMP_INSN || p->code == CALL_INSN)
        && test(insn_pattern(p)))
      return true;
  return false;
}

bool insn_can_merge_p(rtx insn, rtx i3, rtx succ, rtx *pdest, rtx *psrc)
{
  bool adjacent = succ ? following_active_insn(insn) == succ && following_active_insn(succ) == i3
                       : following_active_insn(insn) == i3;
  rtx set = merge_candidate_set(insn, i3, insn_pattern(insn));
  if (!set)
    return false;
  set = widen_field_assignment(set);
  rtx dest = set_dest(set), src = set_src(set);
  /* The stack pointer by number: not every REG of it is the shared one. */
  if ((dest->code == REG && reg_number(dest) == STACK_POINTER_REG) || dest->code == ZERO_EXTRACT
      || dest->code == STRICT_LOW_PART)
    return false;
  if (rtx_equal_p(src, dest) && lookup_insn_note(insn, REG_EQUAL, nullptr))
    return false;
  if (src->code == ASM_OPERANDS || src->code == CALL)
    return false;
  if (i3->code == CALL_INSN
      && (find_reg_fusage(i3, USE, dest)
          || (hard_register_rtx_p(dest) && global_register_flags[reg_number(dest)])))
    return false;
  if (succ && !adjacent && reg_used_in_range_p(dest, succ, i3))
    return false;
  if (!adjacent) {
    if (used_register_set_since_p(src, insn_cuid(insn))) {
      rtx equiv = lookup_insn_note(insn, REG_EQUIV, nullptr);
      if (!(src->code == MEM && equiv && rtx_equal_p(list_value(equiv), src)))
        return false;
    }
    if ((src->code == ASM_OPERANDS && src->volatil) || src->code == UNSPEC_VOLATILE)
      return false;
  }
  if (dest->code == REG) {
    if (lookup_regno_note(i3, REG_NO_CONFLICT, reg_number(dest))
        || (succ && lookup_regno_note(succ, REG_NO_CONFLICT, reg_number(dest))))
      return false;
  }
  if (insn_cuid(insn) < latest_call_cuid && !constant_rtx_p(src))
    return false;
  if (dest->code == REG && src->code == REG
      && ((hard_register_rtx_p(src) && !ix86_hard_reg_mode_ok_p(reg_number(src), rtx_mode_of(src)))
          || (hard_register_rtx_p(dest)
              && !ix86_hard_reg_mode_ok_p(reg_number(dest), rtx_mode_of(dest)))))
    return false;
  if (dest->code != REG && dest->code != CC0)
    return false;
  rtx pat3 = insn_pattern(i3);
  if (pat3->code == PARALLEL)
    for (int i = rtx_vec_length(pat3, 0) - 1; i >= 0; i--) {
      rtx e = rtx_vec_elt(pat3, 0, i);
      if (e->code == CLOBBER
          && (reg_overlap_mentioned_p(rtx_op(e, 0), src) || rtx_equal_p(rtx_op(e, 0), dest)))
        return false;
    }
  if ((src->code == ASM_OPERANDS || mentions_volatile_p(src))
      && ((succ && mentions_volatile_p(insn_pattern(succ)))
          || between_p(insn, i3, succ, mentions_volatile_p)))
    return false;
  if (src->code == ASM_OPERANDS && hard_register_rtx_p(dest))
    return false;
  if (volatile_asm_walk_needed_p() && between_p(insn, i3, succ, combine_volatile_asm_p))
    return false;
  *pdest = dest;
  *psrc = src;
  return true;
}

/* The registers the target keeps for the frame, the stack and the
   arguments: a pattern may read and set them together. */
static bool frame_register_p(int regno)
{
  return regno == FRAME_POINTER_REG || regno == HARD_FRAME_POINTER_REG || regno == STACK_POINTER_REG
         || (regno == ARG_POINTER_REG && fixed_register_flags[ARG_POINTER_REG]);
}

bool merge_target_pattern_ok_p(rtx i3, rtx *location, rtx i2dest, rtx i1dest, bool i1_not_in_src,
                               rtx *killed)
{
  rtx x = *location;
  if (x->code == PARALLEL) {
    for (int i = 0; i < rtx_vec_length(x, 0); i++)
      if (!merge_target_pattern_ok_p(i3, &rtx_vec_elt(x, 0, i), i2dest, i1dest, i1_not_in_src,
                                     killed))
        return false;
    return true;
  }
  if (x->code != SET)
    return true;
  do_SUBST(location, widen_field_assignment(x));
  rtx set = *location;
  rtx dest = set_dest(set), inner = dest;
  while (inner->code == STRICT_LOW_PART || inner->code == SUBREG || inner->code == ZERO_EXTRACT)
    inner = rtx_op(inner, 0);
  if (inner != dest
      && (reg_overlap_mentioned_p(i2dest, inner)
          || (i1dest && reg_overlap_mentioned_p(i1dest, inner))))
    return false;
  if (hard_register_rtx_p(inner) && !ix86_hard_reg_mode_ok_p(reg_number(inner), rtx_mode_of(inner)))
    return false;
  if (i1_not_in_src && i1dest && reg_overlap_mentioned_p(i1dest, set_src(set)))
    return false;
  if (killed && dest->code == REG && i3 && reg_read_in_pattern_p(dest, insn_pattern(i3))
      && !frame_register_p(reg_number(dest))) {
    if (*killed)
      return false;
    *killed = dest;
  }
  return true;
}

bool has_multiply_or_divide_p(rtx x)
{
  switch (x->code) {
  case DIV:
  case MOD:
  case UDIV:
  case UMOD: return true;
  case MULT:
    if (rtx_op(x, 1)->code == CONST_INT
        && log2_of_power_of_two((uint64_t) const_int_value(rtx_op(x, 1))) >= 0)
      break;
    return true;
  default: break;
  }
  switch (rtx_class(x->code)) {
  case '2':
  case 'c':
  case '<': return has_multiply_or_divide_p(rtx_op(x, 0)) || has_multiply_or_divide_p(rtx_op(x, 1));
  case '1': return has_multiply_or_divide_p(rtx_op(x, 0));
  default: return false;
  }
}
