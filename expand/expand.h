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
/* The RTL constant of a static initializer's integer or address value,
   or null when it is none the assembler can write. */
rtx expand_initializer_constant(tree exp);
rtx copy_to_new_reg(rtx x);
rtx force_into_reg(machine_mode mode, rtx x);
rtx ensure_valid_mem(rtx x);
void mark_mem_readonly_from_tree(rtx mem, tree t);
tree find_placeholder_object(tree placeholder, tree *cursor);
machine_mode mode_for_extraction(int kind, int operand);
int insn_exists_for_rtx_code(rtx_code code, machine_mode mode);
/* The tree code of the same real arithmetic (LAST_TREE_CODE for none). */
int tree_code_for_rtx_code(rtx_code code);

/* expand/optabs.cc, expand/expr.cc: arithmetic through the operation
   tables and stores of a comparison's truth value */
/* TARGET := OP0 CODE OP1 in MODE (a new pseudo when TARGET is null). */
rtx expand_simple_binop(machine_mode mode, rtx_code code, rtx op0, rtx op1, rtx target,
                        int unsignedp, int methods);
rtx expand_simple_unop(machine_mode mode, rtx_code code, rtx op0, rtx target,
                       int unsignedp);
/* TARGET := 1 when OP0 CODE OP1 holds, else 0 (NORMALIZE 1). */
rtx emit_flag_from_comparison(rtx target, rtx_code code, rtx op0, rtx op1,
                              machine_mode mode, int unsignedp, int normalize);

/* expand/function.cc: the function record and its frame */
void note_temp_slot_address_change(rtx old_address, rtx new_address);
int is_function_body_block(tree block);
/* The current function's stack-slot list (an EXPR_LIST of MEMs). */
rtx *function_stack_slot_list(void);

/* expand/function.cc: the fields of the function record the target's
   calling convention and frame read.  (The record itself is not built
   yet; this is the part of it the target needs.) */
struct function_record {
  int32_t stack_alignment_needed;       /* bits; 0 none */
  int32_t preferred_stack_boundary;     /* bits */
  int64_t outgoing_args_size;           /* bytes */
  int64_t incoming_args_size;           /* bytes */
  int32_t pops_args;                    /* bytes the function pops */
  uint8_t calls_alloca, calls_eh_return, profiled, old_style_varargs;
  void *machine;                        /* the target's per-function record */
  rtx internal_arg_pointer;
  rtx arg_offset_rtx;                   /* past the named arguments */
  int64_t frame_offset;                 /* bytes of the frame so far */
};
extern function_record *current_function_record;
/* The stack pointer does not change after the prologue. */
extern int current_function_sp_is_unchanging;
/* The frame size so far in bytes. */
int64_t current_frame_size(void);
/* A new stack slot of SIZE bytes in the current frame; ALIGN 0 the
   mode's own, -1 the largest, else bits. */
rtx allocate_stack_slot(machine_mode mode, int64_t size, int align);

/* expand/stmt.cc: statements */
void set_statement_location(const char *file, int line);

/* expand/function.cc: function expansion (pass-sequence operations) */
/* The block tree was attached to the insn chain as it was made. */
int blocks_attached_when_made(void);
/* Attaches the block tree to the block notes of the insn chain. */
void attach_blocks_to_notes(void);
/* Rebuilds the block tree from the block notes. */
void rebuild_block_tree(void);
/* Resets the per-function state of the passes. */
void reset_function_compile_state(void);
/* Rewrites SUBREGs of hard registers as the registers themselves. */
void drop_hard_subreg_sets(void);
/* Keeps the PIC register live in a profiled function. */
void mark_pic_register_if_profiled(void);
/* Replaces the virtual registers by frame and stack addresses. */
void instantiate_virtual_registers(void);
/* Turns ADDRESSOFs that need no memory back into registers. */
void purge_addressof(void);
/* Warns about variables that may be used uninitialized. */
void warn_uninitialized_variables(void);
/* Warns about arguments a longjmp may clobber. */
void warn_clobbered_arguments(void);
/* Puts the prologue and epilogue into the insn chain. */
void thread_prologue_and_epilogue_insns(void);
/* Forgets the function's temporary stack slots. */
void reset_temp_slots(void);
/* Frees what the function record kept for parsing. */
void free_function_parse_data(void);
/* Frees the function record's expansion and pass data. */
void free_function_compile_data(void);

/* expand/except.cc: exception handling (pass-sequence operations) */
/* Ends the exception-region notes of the function. */
void finish_eh_region_notes(void);
/* Records the labels of the exception handlers. */
void collect_eh_handler_labels(void);
/* Non-zero when no insn of the function can throw. */
int function_never_throws(void);
/* Non-zero when exception handling is on. */
int exceptions_enabled(int for_cleanups);
/* Lowers the exception regions to their landing pads. */
void lower_exception_handling(void);
/* Turns the exception regions into ranges for the call-site table. */
void prepare_eh_ranges_for_output(void);

/* expand/integrate.cc: RTL inlining (pass-sequence operations) */
/* Saves the function's insns for inlining (INLINABLE) or later output. */
void save_for_inline(int inlinable);
/* Emits the copies of the entry values the function uses. */
void emit_entry_value_copies(void);
/* Gives the entry values their homes before allocation. */
void assign_entry_value_homes(void);
/* Compiles a deferred inline function saved earlier. */
void compile_saved_inline_function(tree decl);
/* Why DECL cannot be inlined (a message format with `%s'), or null. */
const char *inline_refusal_reason(tree decl);

/* expand/sibcall.cc: the sibling-call pass (pass-sequence operations) */
/* Chooses the sibling and tail calls. */
void run_sibling_call_pass(void);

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

/* expand/builtins.cc: folding of calls of built-in functions; null when
   the call does not fold. */
tree fold_builtin_call(tree call);

/* expand/expr.cc: the object, bit size and position, variable offset,
   mode, signedness and volatility of the reference EXP. */
tree decompose_component_reference(tree exp, int64_t *bitsize, int64_t *bitpos,
                                   tree *offset, machine_mode *mode, int *unsignedp,
                                   int *volatilep);
/* The size of a variable-size type, expanded where it is declared. */
void expand_size_expression(tree size);
/* The function record's flag: sizes met are kept pending (1 at start). */
extern int keep_pending_sizes;

/* expand/integrate.cc: a declaration of FROM copied for the function TO
   that a call of FROM is inlined into. */
tree clone_decl_into_caller(tree decl, tree from, tree to);

/* expand/stand-ins.cc: the labels the control-flow graph must keep:
   forced labels (address taken) and nonlocal-goto handler labels, both
   EXPR_LISTs; and the exception layer's handler bookkeeping. */
extern rtx forced_labels;
extern rtx nonlocal_goto_handler_labels;
void forget_handler_at_label(rtx label);
int insn_can_throw_locally(rtx insn);
rtx reachable_handler_labels(rtx insn);
extern int function_has_computed_jump;

#endif
