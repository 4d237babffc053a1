/* passes/stand-ins.cc: the least of control flow, alias analysis, reload
   and the scalar passes that the RTL layer calls before those passes are
   built.  Each definition is marked STAND-IN and goes when the real one
   lands. */
#include "passes/passes.h"
#include "rtl/rtl-internal.h"
#include "config/i386/i386.h"

/* STAND-IN: Reload's flag. */
int reload_running;

/* STAND-IN: Control flow: a SET of pc from a LABEL_REF, or a RETURN. */
int unconditional_jump_p(rtx insn)
{
  rtx pattern = insn_pattern(insn);
  if (pattern->code == RETURN)
    return 1;
  return pattern->code == SET && set_dest(pattern) == pc_rtx()
         && set_src(pattern)->code == LABEL_REF;
}

/* STAND-IN: Reload: the target's strict address test alone. */
int strict_address_valid_p(machine_mode mode, rtx address)
{
  return ix86_address_is_legitimate(mode, address, 1);
}

/* STAND-IN: Alias analysis: every reference in alias set 0 (conflicts with all),
   every component addressable. */
int64_t alias_set_of_tree(tree)
{
  return 0;
}

/* STAND-IN: Alias analysis: every component addressable. */
int component_ref_addressable_p(tree)
{
  return 1;
}

/* STAND-IN: Control flow: a SET of pc from an IF_THEN_ELSE. */
int conditional_jump_p(rtx insn)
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

/* STAND-IN: as above. */
void mark_jump_label(rtx pattern, rtx insn, int)
{
  rtx ref = first_label_ref(pattern);
  if (ref && insn->code == JUMP_INSN) {
    jump_label(insn) = label_ref_label(ref);
    label_use_count(label_ref_label(ref))++;
  }
}

/* STAND-IN: Control flow: the insn unlinked and marked deleted. */
void delete_insn_and_dependents(rtx insn)
{
  remove_insn(insn);
  insn->volatil = 1;
}

/* STAND-IN: Control flow: the comparison with its operands exchanged. */
rtx_code swap_condition(rtx_code code)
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

/* STAND-IN: Control flow: the signed form of an unsigned comparison. */
rtx_code signed_condition(rtx_code code)
{
  switch (code) {
  case GEU: return GE;
  case GTU: return GT;
  case LEU: return LE;
  case LTU: return LT;
  default: return code;
  }
}

/* STAND-IN: Scalar optimisation: the low part of a constant or of a MEM, without
   emitting. */
rtx lowpart_if_representable(machine_mode mode, rtx x)
{
  if (x->code == MEM)
    return mem_at_offset(x, mode, 0, 0, 1);
  return gen_lowpart_common(mode, x);
}

/* STAND-IN: Reload's flag. */
int frame_pointer_required;

/* STAND-IN: Control flow: the comparison that is true exactly when CODE is false
   (integer comparisons and ORDERED/UNORDERED; UNKNOWN for the others). */
rtx_code opposite_comparison_code(rtx_code code)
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

/* STAND-IN: Register allocation's map; null until allocation exists. */
int *reg_renumber;
