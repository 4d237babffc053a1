/* Table dispatch of switch statements: the threshold for a table, the
   indexed-case attempt and the range check, entry load and table jump. */
#include "expand/expand.h"
#include "expand/expand-internal.h"
#include "rtl/rtl-internal.h"
#include "base/base.h"
#include "generated/insn-emit.h"

/* Fewest case values worth a table. */
int switch_table_threshold(void)
{
  return 5;
}

/* This target has no indexed-case insn. */
int try_case_index_insn(tree, tree, tree, tree, rtx, rtx)
{
  return 0;
}

/* Jumps to DEFAULT_LABEL when INDEX (already reduced by the lowest case)
   exceeds RANGE unsigned, else through the entry of TABLE_LABEL. */
void emit_table_jump(rtx index, machine_mode mode, rtx range, rtx table_label,
                     rtx default_label)
{
  emit_cmp_and_jump_insns(index, range, GTU, nullptr, mode, 1, default_label);
  if (mode != DImode)
    index = convert_rtx_to_mode(DImode, index, 1);
  machine_mode element = flag_pic ? SImode : DImode;
  rtx address = gen_rtx(PLUS, DImode,
                        gen_rtx(MULT, DImode, index,
                                make_shared_const_int(flag_pic ? 4 : 8)),
                        gen_rtx(LABEL_REF, DImode, table_label));
  address = make_valid_memory_address_unforced(element, address);
  rtx entry = gen_reg_rtx(element);
  rtx mem = gen_rtx(MEM, element, address);
  mem->unchanging = 1;
  convert_move(entry, mem, 0);
  emit_jump_insn_at_end(gen_tablejump(entry, table_label));
  if (!flag_pic)
    emit_barrier_at_end();
}

/* Range check and table jump for INDEX_EXPR of INDEX_TYPE: the index
   minus MINVAL against RANGE.  Returns 1. */
int expand_switch_table_jump(tree index_type, tree index_expr, tree minval, tree range,
                             rtx table_label, rtx default_label)
{
  tree reduced =
      fold(build(MINUS_EXPR, index_type, language_hooks->convert_to_type(index_type, index_expr),
                 language_hooks->convert_to_type(index_type, minval)));
  rtx index = expand_expr(reduced, nullptr, VOIDmode, MODIFIER_NORMAL);
  flush_increment_queue();
  index = shield_from_increment_queue(index, 0);
  flush_pending_stack_adjust();
  machine_mode mode = type_mode(index_type);
  rtx bound = expand_expr(range, nullptr, VOIDmode, MODIFIER_NORMAL);
  bound = convert_rtx_between_modes(mode, type_mode(range->type), bound,
                                    range->type->f.unsigned_flag);
  emit_table_jump(index, mode, bound, table_label, default_label);
  return 1;
}
