/* expand/expand.h: interface of expression, call, function and statement
   expansion.  Sections follow the source files.  The expansion itself is
   not built yet: the services below have marked stand-in definitions in
   expand/stand-ins.cc that the real ones will replace. */
#ifndef ZORB_EXPAND_H
#define ZORB_EXPAND_H

#include "rtl/rtl.h"

/* expand/expr.cc, expand/explow.cc: moves, constants and addresses */
int64_t sign_extend_to_mode_width(int64_t value, machine_mode mode);
rtx emit_move_insn(rtx destination, rtx source);
rtx make_valid_memory_address(machine_mode mode, rtx address);
rtx add_constant_to_rtx(rtx x, int64_t c);
rtx copy_to_new_reg(rtx x);
rtx force_into_reg(machine_mode mode, rtx x);
rtx ensure_valid_mem(rtx x);
void mark_mem_readonly_from_tree(rtx mem, tree t);
tree find_placeholder_object(tree placeholder, tree *cursor);
machine_mode mode_for_extraction(int kind, int operand);
int insn_exists_for_rtx_code(rtx_code code, machine_mode mode);
/* The tree code of the same real arithmetic (LAST_TREE_CODE for none). */
int tree_code_for_rtx_code(rtx_code code);

/* expand/function.cc: the function record and its frame */
void note_temp_slot_address_change(rtx old_address, rtx new_address);
int is_function_body_block(tree block);
/* The current function's stack-slot list (an EXPR_LIST of MEMs). */
rtx *function_stack_slot_list(void);

/* expand/stmt.cc: statements */
void set_statement_location(const char *file, int line);

#endif
