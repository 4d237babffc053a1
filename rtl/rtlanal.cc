/* rtl/rtlanal.cc: questions asked about rtx expressions and insns:
   mentions of one expression in another, register notes, sets. */
#include "rtl/rtl.h"
#include "rtl/rtl-internal.h"

int rtx_mentioned_in_p(rtx find, rtx x)
{
  if (!x)
    return 0;
  if (x == find)
    return 1;
  switch (x->code) {
  case LABEL_REF:
    return label_ref_label(x) == find;
  case CONST_INT:
    return find->code == CONST_INT
           && const_int_value(find) == const_int_value(x);
  case REG:
    return find->code == REG && reg_number(find) == reg_number(x);
  case CONST_DOUBLE: case CONST_VECTOR: case PC: case SCRATCH: case CC0:
    return 0;
  default:
    break;
  }
  if (find->code == x->code && rtx_equal_p(find, x))
    return 1;
  const char *format = rtx_format_table[x->code];
  for (int i = rtx_length_table[x->code] - 1; i >= 0; i--)
    if (format[i] == 'e') {
      if (rtx_mentioned_in_p(find, rtx_op(x, i)))
        return 1;
    } else if (format[i] == 'E') {
      for (int j = rtx_vec_length(x, i) - 1; j >= 0; j--)
        if (rtx_mentioned_in_p(find, rtx_vec_elt(x, i, j)))
          return 1;
    }
  return 0;
}

rtx lookup_insn_note(rtx insn, reg_note_kind kind, rtx datum)
{
  if (!insn_class_p(insn))
    return nullptr;
  for (rtx note = insn_reg_notes(insn); note; note = list_next(note))
    if (note->mode == kind && (!datum || list_value(note) == datum))
      return note;
  return nullptr;
}

int insn_has_several_sets_p(rtx insn)
{
  if (!insn_class_p(insn) || insn_pattern(insn)->code != PARALLEL)
    return 0;
  rtx pattern = insn_pattern(insn);
  int sets = 0;
  for (int i = 0; i < rtx_vec_length(pattern, 0); i++)
    if (rtx_vec_elt(pattern, 0, i)->code == SET && ++sets > 1)
      return 1;
  return 0;
}
