/* expand/expand.h: interface of expression, call, function and statement
   expansion.  Sections follow the source files.  The expansion itself is
   not built yet: the services below have minimal stand-in definitions in
   rtl/stand-ins.cc that the real ones will replace. */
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

/* expand/builtin-standins.cc: the __builtin_ declaration of each builtin
   function code (0-106), stored by the C front end at start-up. */
constexpr int BUILTIN_DECLARATION_SLOTS = 107;
extern tree builtin_declaration_table[BUILTIN_DECLARATION_SLOTS];

/* expand/decl-standins.cc: declarations of the function being expanded */
void expand_decl(tree decl);
void report_unused_locals(tree decls);

/* expand/function-standins.cc: the function layer's services for the C
   parser's actions (nested functions, expression statements). */
void save_function_context(void);
void restore_function_context(void);
void forget_last_expression(void);

#endif
