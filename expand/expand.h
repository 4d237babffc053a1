/* expand/expand.h: interface of expression, call, function and statement
   expansion.  Sections follow the source files. */
#ifndef ZORB_EXPAND_H
#define ZORB_EXPAND_H

#include "config/i386/i386.h"
#include "rtl/rtl.h"

/* expand/expr.cc: placeholders, modes of bit-field extraction */
tree find_placeholder_object(tree placeholder, tree *cursor);
machine_mode mode_for_extraction(int kind, int operand);

/* expand/explow.cc: addresses, register copies and value modes */
/* LABEL_REF, SYMBOL_REF, CONST_INT, CONST, CONST_DOUBLE. */
int constant_address_p(rtx x);
/* X + C, folded where X is or ends in a constant: a CONST_INT's sum
   here, without a call, the rest by add_constant_to_other_rtx (inline,
   not static: the hook records hold one address of it). */
rtx add_constant_to_other_rtx(rtx x, int64_t c);
inline rtx add_constant_to_rtx(rtx x, int64_t c)
{
  if (c == 0)
    return x;
  if (x->code == CONST_INT)
    return make_shared_const_int((int64_t) ((uint64_t) const_int_value(x) + (uint64_t) c));
  return add_constant_to_other_rtx(x, c);
}
/* X without its CONST_INT terms, which are added into *CONSTANT. */
rtx strip_constant_term(rtx x, rtx *constant);
/* An address valid for a MEM of MODE (emits insns when it must compute it). */
rtx make_valid_memory_address(machine_mode mode, rtx address);
rtx make_valid_memory_address_unforced(machine_mode mode, rtx address);
/* X when it is no MEM or its address is valid, else a new MEM at a valid one. */
rtx ensure_valid_mem(rtx x);
rtx stabilize_mem_address(rtx x);
rtx force_memory_refs_into_regs(rtx x);
rtx copy_address_registers(rtx x);
rtx copy_to_new_reg(rtx x);
rtx copy_to_pointer_reg(rtx x);
rtx copy_to_mode_reg(machine_mode mode, rtx x);
/* X when it is a REG, else a new pseudo of MODE holding it. */
rtx force_into_reg(machine_mode mode, rtx x);
rtx load_mem_into_reg(rtx x);
rtx copy_to_given_or_new_reg(rtx x, rtx target, machine_mode mode);
machine_mode widened_mode_for_type(tree type, machine_mode mode, int *unsignedp,
                                   int for_call);
rtx hard_function_value(tree value_type, tree function, int outgoing);
rtx library_call_value_reg(machine_mode mode);
rtx expand_expression_size(tree exp);
/* The size in bytes, or -1 when it is no host constant. */
int64_t expression_size_constant(tree exp);
void mark_mem_readonly_from_tree(rtx mem, tree t);
/* The next insn after INSN that uses REG, or null. */
rtx find_next_ref(rtx reg, rtx insn);

/* expand/expr-move.cc: move insns */
/* DESTINATION := SOURCE (same mode or a VOID constant); the last insn. */
rtx emit_move_insn(rtx destination, rtx source);
/* The same for operands already shielded and valid. */
rtx emit_move_insn_1(rtx destination, rtx source);

/* expand/explow-force.cc: operand forcing and interference tests */
/* A register or general operand holding VALUE (TARGET a suggestion). */
rtx force_rtx_to_operand(rtx value, rtx target);
rtx subtarget_or_null(rtx x);
/* 1 when evaluating EXP neither stores into X nor reads it. */
int safe_from_p(rtx x, tree exp, int top_p);

/* expand/convert.cc: mode conversion */
void convert_move(rtx to, rtx from, int is_unsigned);
rtx convert_rtx_between_modes(machine_mode mode, machine_mode old_mode, rtx x,
                              int is_unsigned);
rtx convert_rtx_to_mode(machine_mode mode, rtx x, int is_unsigned);

/* expand/optabs.cc: the operation tables, the conversion, store-flag,
   branch and conditional-move tables and the library routines */
/* One operation in one mode: the pattern (NO_INSN_CODE: none) and the
   library routine's SYMBOL_REF (null: none). */
struct optab_handler {
  int32_t mode_insn_code;
  rtx library_symbol;
};
struct optab_record {
  int32_t code;                 /* rtx_code of the operation; 0 none */
  optab_handler per_mode_entries[MAX_MACHINE_MODE];
};
/*      id                     rtx code          indexed */
/* The indexed table of each rtx code (entry 0: the last code-less one). */
extern optab_record *optab_by_rtx_code[NUM_RTX_CODE];
/* How far an expansion may go: expansion_method (config/i386/i386.h). */
enum comparison_purpose { purpose_jump, purpose_cmove, purpose_store_flag };
/* Insn codes (NO_INSN_CODE: none); the last index is 1 for unsigned. */
extern int32_t extend_insn_table[MAX_MACHINE_MODE][MAX_MACHINE_MODE][2];   /* [to][from] */
extern int32_t float_insn_table[MAX_MACHINE_MODE][MAX_MACHINE_MODE][2];    /* [float][int] */
extern int32_t truncating_fix_insn_table[MAX_MACHINE_MODE][MAX_MACHINE_MODE][2];
extern int32_t fix_insn_table[MAX_MACHINE_MODE][MAX_MACHINE_MODE][2];
extern int32_t store_flag_insn_table[NUM_RTX_CODE];
extern int32_t conditional_move_insn_table[MAX_MACHINE_MODE];
extern int32_t block_move_insn_codes[MAX_MACHINE_MODE];
extern int32_t block_clear_insn_codes[MAX_MACHINE_MODE];
extern int32_t reload_in_insn_codes[MAX_MACHINE_MODE];
extern int32_t reload_out_insn_codes[MAX_MACHINE_MODE];
/* The conditional jump to LABEL on the pending comparison, by code. */
typedef rtx (*branch_emitter_fn)(rtx label);
extern branch_emitter_fn branch_emitter_table[NUM_RTX_CODE];
/* The fixed library routines. */
enum { LIBRARY_CALL_SYMBOL_COUNT = 97 };
extern rtx library_call_symbols[LIBRARY_CALL_SYMBOL_COUNT];
enum library_call_slot {
  LIBSYM_EXTENDSFDF2 = 0, LIBSYM_TRUNCDFSF2 = 5, LIBSYM_ABORT = 10, LIBSYM_MEMCPY,
  LIBSYM_MEMMOVE, LIBSYM_BCOPY, LIBSYM_MEMCMP, LIBSYM_BCMP, LIBSYM_MEMSET, LIBSYM_BZERO,
  LIBSYM_UNWIND_SJLJ_RESUME, LIBSYM_PERSONALITY, LIBSYM_SETJMP, LIBSYM_LONGJMP,
  LIBSYM_UNWIND_SJLJ_REGISTER, LIBSYM_UNWIND_SJLJ_UNREGISTER,
  LIBSYM_FLOAT_COMPARE = 24,    /* 7 per mode: eq ne gt ge lt le unord; HF SF DF XF TF */
  LIBSYM_FLOAT = 59,            /* [SF DF XF TF][SI DI TI] */
  LIBSYM_FIX = 71,
  LIBSYM_FIXUNS = 83,
  LIBSYM_PROFILE_ENTER = 95, LIBSYM_PROFILE_EXIT
};
/* The comparison rtx build_conditional_trap overwrites the code of. */
extern rtx trap_comparison_rtx;
void init_operation_tables(void);
optab_record *new_optab_record(void);
optab_record *new_indexed_optab_record(rtx_code code);
optab_record *new_unindexed_optab_record(rtx_code code);
void set_optab_libcall_names(optab_record *table, machine_mode first_mode,
                             machine_mode last_mode, const char *stem, char digit);
void set_integer_libcall_names(optab_record *table, const char *stem, char digit);
void set_float_libcall_names(optab_record *table, const char *stem, char digit);
rtx make_library_symbol(const char *name);
void mark_optab_libcalls(void *table_slot);
bool insn_exists_for_rtx_code(rtx_code code, machine_mode mode);
int extend_insn_for(machine_mode to_mode, machine_mode from_mode, int is_unsigned);
int float_insn_for(machine_mode float_mode, machine_mode int_mode, int is_unsigned);
int fix_insn_for(machine_mode int_mode, machine_mode float_mode, int is_unsigned,
                 int *must_truncate);
bool conditional_move_supported_p(machine_mode mode);
/* The table's pattern for MODE (NO_INSN_CODE: none) and library symbol. */
inline int optab_insn_code(const optab_record *table, machine_mode mode)
{
  return table->per_mode_entries[mode].mode_insn_code;
}
inline rtx optab_library_symbol(const optab_record *table, machine_mode mode)
{
  return table->per_mode_entries[mode].library_symbol;
}
/* Stores the target's entries (for_each_target_optab_entry) whose
   patterns exist and whose conditions hold. */
void init_optab_insn_codes(void);

/* expand/optabs-blocks.cc: equivalence notes and insn blocks */
int note_operation_equivalence(rtx insns, rtx target, rtx_code code, rtx op0, rtx op1);
void emit_no_conflict_block(rtx insns, rtx target, rtx op0, rtx op1, rtx equiv);
void emit_library_call_block(rtx insns, rtx target, rtx result, rtx equiv);
/* A library call of TABLE, built as INSNS leaving RESULT, moved into
   TARGET: a library-call block with EQUIV, except for the trapping
   integer operations of -ftrapv, whose call must stay. */
void emit_operation_library_call(optab_record *table, machine_mode mode, rtx insns, rtx target,
                                 rtx result, rtx equiv);
void emit_single_operand_insn(int icode, rtx target, rtx op0, rtx_code code);
void emit_store_zero(rtx x);
void emit_store_one(rtx x);

/* expand/optabs-binop.cc: two-operand operations */
rtx expand_binop(machine_mode mode, optab_record *table, rtx op0, rtx op1, rtx target,
                 int is_unsigned, expansion_method method);
/* TARGET := OP0 CODE OP1 in MODE through the table of CODE. */
rtx expand_simple_binop(machine_mode mode, rtx_code code, rtx op0, rtx op1, rtx target,
                        int is_unsigned, expansion_method method);
rtx expand_binop_either_sign(machine_mode mode, optab_record *unsigned_table,
                             optab_record *signed_table, rtx op0, rtx op1, rtx target,
                             int is_unsigned, expansion_method method);
rtx widen_operand_to(rtx op, machine_mode mode, machine_mode old_mode, int is_unsigned,
                     int no_extend);

/* expand/optabs-compare.cc: comparisons, conditional jumps, conditional
   moves and traps */
void emit_cmp_and_jump_insns(rtx x, rtx y, rtx_code code, rtx size, machine_mode mode,
                             int is_unsigned, rtx label);
void emit_compare_only(rtx x, rtx y, rtx_code code, rtx size, machine_mode mode,
                       int is_unsigned);
bool comparison_supported_p(rtx_code code, machine_mode mode, comparison_purpose purpose);
void prepare_cmp_insn(rtx *x, rtx *y, rtx_code *code, rtx size, machine_mode *mode,
                      int *is_unsigned, comparison_purpose purpose);
void prepare_float_lib_cmp(rtx *x, rtx *y, rtx_code *code, machine_mode *mode,
                           int *is_unsigned);
void emit_cmp_and_jump_insn_1(rtx x, rtx y, machine_mode mode, rtx_code code,
                              int is_unsigned, rtx label);
rtx fit_comparison_operand(int icode, rtx x, int operand_number, machine_mode mode,
                           machine_mode wider_mode, int is_unsigned);
rtx expand_conditional_move(rtx target, rtx_code code, rtx op0, rtx op1,
                            machine_mode compare_mode, rtx op2, rtx op3, machine_mode mode,
                            int is_unsigned);
rtx build_conditional_trap(rtx_code code, rtx op1, rtx op2, rtx trap_code);
void emit_jump_through_address(rtx address);

/* expand/expmed.cc: expansion costs, shifts and multiplication by
   constants */
/* No single insn does it. */
constexpr int32_t NO_SINGLE_INSN_COST = 32000;
extern int32_t cost_of_zero, cost_of_add, cost_of_negate;
extern int32_t shift_costs[64], shift_add_costs[64], shift_sub_costs[64];
extern int32_t multiply_costs[MAX_MACHINE_MODE], divide_costs[MAX_MACHINE_MODE];
extern int32_t widening_multiply_costs[MAX_MACHINE_MODE];
extern int32_t highpart_multiply_costs[MAX_MACHINE_MODE];
extern int32_t signed_div_pow2_cheap, signed_mod_pow2_cheap;
/* The register number of the cost probes: above every real register, so
   per-register arrays must check their bound before indexing by it. */
constexpr int EXPANSION_COST_PROBE_REGNO = 10000;
enum multiply_step_kind : int32_t {
  mult_step_zero,               /* total := 0 */
  mult_step_multiplicand,       /* total := multiplicand */
  mult_step_shift,              /* total := total << k */
  mult_step_add_shifted,        /* total := total + (multiplicand << k) */
  mult_step_sub_shifted,        /* total := total - (multiplicand << k) */
  mult_step_add_factor,         /* total := (total << k) + total */
  mult_step_sub_factor,         /* total := (total << k) - total */
  mult_step_shift_add,          /* total := (total << k) + multiplicand */
  mult_step_shift_sub           /* total := (total << k) - multiplicand */
};
enum { MAX_MULTIPLY_STEPS = 64 };
/* A plan for multiplying by a constant; cost is the search limit when no
   plan was found. */
struct multiply_algorithm {
  int16_t cost;
  int16_t step_count;
  multiply_step_kind steps[MAX_MULTIPLY_STEPS];
  uint8_t shift_counts[MAX_MULTIPLY_STEPS];
};
void init_expansion_costs(void);
rtx negate_value(machine_mode mode, rtx x);
rtx expand_shift(tree_code code, machine_mode mode, rtx shifted, tree amount, rtx target,
                 int is_unsigned);
void synthesize_multiplication(multiply_algorithm *alg, uint64_t t, int cost_limit);
rtx expand_mult(machine_mode mode, rtx op0, rtx op1, rtx target, int is_unsigned);

/* expand/optabs-unop.cc (expand_unop, expand_simple_unop), expand/expr.cc:
   one-operand operations and stores of a comparison's truth value */
rtx expand_unop(machine_mode mode, optab_record *table, rtx op0, rtx target,
                int is_unsigned);
rtx expand_simple_unop(machine_mode mode, rtx_code code, rtx op0, rtx target,
                       int unsignedp);
/* expand/expmed-flag.cc: TARGET := 1 when OP0 CODE OP1 holds, else 0
   (NORMALIZE 1; -1: -1 or 0; 0: any non-zero); null when no jump-free
   sequence exists (nothing emitted). */
rtx emit_flag_from_comparison(rtx target, rtx_code code, rtx op0, rtx op1,
                              machine_mode mode, int unsignedp, int normalize);
/* The same, never null: a compare and a jump when no sequence exists. */
rtx emit_flag_from_comparison_forced(rtx target, rtx_code code, rtx op0, rtx op1,
                                     machine_mode mode, int unsignedp, int normalize);

/* expand/calls.cc: library calls (declared by E5) */
enum library_call_kind {
  LIBCALL_NORMAL, LIBCALL_CONST, LIBCALL_PURE, LIBCALL_CONST_MAKE_BLOCK,
  LIBCALL_PURE_MAKE_BLOCK, LIBCALL_NORETURN, LIBCALL_THROW, LIBCALL_ALWAYS_RETURN,
  LIBCALL_RETURNS_TWICE
};
/* Then COUNT pairs (rtx, machine_mode as int) follow. */
void emit_library_call_void(rtx function, int kind, machine_mode result_mode, int count, ...);
rtx emit_library_call_with_value(rtx function, rtx value, int kind, machine_mode result_mode,
                                 int count, ...);
rtx emit_library_call_value_1(int want_value, rtx function, rtx value, int kind,
                              machine_mode result_mode, int count, va_list *args);

/* expand/calls.cc: call expansion.  The properties of one call. */
enum call_flag_bits {
  CALL_CONST = 0x1, CALL_NORETURN = 0x2, CALL_MALLOC = 0x4, CALL_MAY_BE_ALLOCA = 0x8,
  CALL_NOTHROW = 0x10, CALL_RETURNS_TWICE = 0x20, CALL_LONGJMP = 0x40,
  CALL_FORK_OR_EXEC = 0x80, CALL_SIBCALL = 0x100, CALL_PURE = 0x200,
  CALL_SP_DEPRESSED = 0x400, CALL_ALWAYS_RETURN = 0x800, CALL_LIBCALL_BLOCK = 0x1000
};
int call_flags_of_decl_or_type(tree decl_or_type);
int classify_special_function_name(tree fndecl, int flags);
int calls_setjmp_like_p(tree fndecl);
tree fix_unsafe_tree(tree exp);

/* expand/calls-args.cc: call arguments and the call insn */
/* The stack-usage map of the outgoing argument area (accumulating only). */
extern uint8_t *stack_usage_map;
extern int64_t stack_usage_map_length;
extern int stack_arg_under_construction;
int64_t merge_pending_adjust_into_call(int64_t unadjusted_size, int64_t *size_constant,
                                       int unit_boundary);
rtx call_function_rtx(tree fndecl, tree address);
rtx prepare_call_target(rtx function, tree fndecl, rtx *usage, int reg_parm_seen,
                        int sibcallp);
void emit_call_1(rtx function, tree fndecl, tree funtype, int64_t stack_size,
                 int64_t rounded_stack_size, int64_t struct_value_size, rtx next_arg_reg,
                 rtx valreg, int old_inhibit_defer_pop, rtx usage, int flags);

/* expand/calls-usage.cc: call usage lists, argument pushes */
void use_reg(rtx *usage, rtx reg);
void use_regs(rtx *usage, int first_regno, int count);
void use_parallel_regs(rtx *usage, rtx group);
void load_block_into_regs(int first_regno, rtx x, int count, machine_mode mode);
rtx copy_block_from_reg(rtx target, rtx source, tree type);
void emit_single_push(machine_mode mode, rtx x, tree type);
rtx push_stack_block(rtx size, int extra, int below);
void emit_push_insn(rtx x, machine_mode mode, tree type, rtx size, unsigned align, int partial,
                    rtx reg, int extra, rtx args_block_address, rtx args_so_far,
                    int reg_parm_stack_space, rtx alignment_pad);

/* expand/expmed-flag.cc: a tree standing for an rtx value (declared by E5) */
tree build_tree_from_rtx(tree type, rtx x);
/* X * MULT + ADD in MODE, folded as trees and expanded into TARGET. */
rtx expand_multiply_add(rtx x, rtx target, rtx mult, rtx add, machine_mode mode,
                        int is_unsigned);

/* expand/function-unshare.cc: a whole function's unsharing */
/* Parameters, the outermost BLOCK's variables, the insns from FIRST and
   the function's stack-slot list. */
void unshare_function_rtl(tree fndecl, rtx first);
/* Clears every mark of the current function, then unshares again. */
void redo_rtl_unsharing(rtx first);
/* redo_rtl_unsharing with BEFORE_INSN run on each insn the walk would
   unshare, just before it does and after the declarations: false when it
   deleted the insn, which the walk then passes over. */
void redo_rtl_unsharing_with(rtx first, bool (*before_insn)(rtx insn));
/* The function whose insns and declarations share no node since its
   last unsharing, as the pass sequence knows of no pass run since that
   could share one (null: none): the address-of purge, changing nothing,
   leaves out its unsharing again.  The checking build verifies it. */
extern tree unsharing_stands_for;
/* Aborts if a node that unsharing again would copy is reachable twice
   from the roots of unshare_function_rtl. */
void verify_function_unshared(tree fndecl, rtx first);

/* expand/decl-rtl.cc: the RTL of declarations */
/* Gives DECL its RTL once: a MEM of a SYMBOL_REF of its assembler name
   (or ASMSPEC) in the pointer mode; the target encodes its PE facts into
   the symbol each time.  The least of the declaration output so far. */
void make_decl_rtl(tree decl, const char *asmspec);
/* False for a name with a control character or '"', which cannot be
   written into the assembler text. */
bool assembler_text_name_p(const char *name);
/* Numbers the assembler names of local statics (and the C front end's
   file-scope compound literals). */
extern int private_label_counter;
/* Records an external function the file uses. */
void assemble_external(tree decl);

/* expand/function.cc: the function record, its creation, marking and
   release, and the suspension of records around nested functions */
struct eh_function_state;
struct statement_state;
struct temp_slot_record;
struct variable_fixup_entry;
struct constant_pool_state;
struct function_record {
  eh_function_state *eh_state;
  statement_state *statement_state;
  struct expansion_state *expansion_state;
  emission_state *emission_state;
  constant_pool_state *constant_pool_state;
  const char *printable_name;
  tree declaration;
  function_record *outer_record;        /* next suspended record */
  int32_t popped_argument_bytes;
  int32_t argument_block_bytes;         /* incoming stack arguments, rounded to 8 */
  int32_t pretend_argument_bytes;
  int32_t outgoing_argument_bytes;      /* largest outgoing argument block */
  rtx anonymous_argument_offset;
  arg_passing_state incoming_argument_state;
  rtx return_value_rtx;
  rtx internal_argument_pointer;
  const char *inline_refusal;
  void *entry_values;
  int32_t call_count;
  tree nonlocal_label_list;
  rtx nonlocal_handler_slots;
  rtx nonlocal_handler_labels;
  rtx nonlocal_stack_save;
  rtx cleanup_point_label;
  rtx return_point_label;
  /* After the copy into the return registers, for a return that loaded
     them itself (__builtin_return); or null. */
  rtx loaded_return_label;
  rtx save_expr_registers;
  rtx stack_slot_chain;                 /* EXPR_LIST of every slot MEM */
  tree rtl_expression_chain;
  rtx tail_call_label;
  rtx tail_call_reentry;
  rtx argument_pointer_save_slot;
  rtx return_clobber_insn;
  int64_t frame_end_offset;             /* 0 at creation, decreasing */
  tree context_display;
  tree trampoline_chain;
  rtx parameter_birth_insn;
  rtx last_parameter_insn;
  uint32_t parameter_register_limit;
  rtx *parameter_stack_slots;           /* indexed by pseudo number */
  temp_slot_record *temp_slot_chain;
  int32_t temp_slot_count; /* records on the chain */
  int32_t temp_slot_depth;
  int32_t variable_temp_slot_depth;
  int32_t target_temp_slot_depth;
  variable_fixup_entry *variable_fixup_queue;
  int32_t inline_candidate;
  int32_t debug_info_suppressed;
  void *saved_argument_vector;
  tree saved_initial_block;
  rtx inline_last_parameter_insn;
  int32_t inline_label_limit;
  int32_t profile_label_number;
  void *machine_record;                 /* the target's machine_function_record */
  int32_t needed_stack_alignment;       /* bits */
  int32_t preferred_stack_alignment;    /* bits */
  void *language_record;
  rtx epilogue_delay_insns;
  /* byte 1 */
  uint8_t returns_in_memory : 1, returns_static_aggregate : 1, returns_pointer_value : 1,
      needs_static_chain : 1, setjmp_called : 1, longjmp_called : 1, alloca_called : 1,
      eh_return_called : 1;
  /* byte 2 */
  uint8_t nonlocal_label_present : 1, nonlocal_goto_present : 1,
      contains_nested_functions : 1, computed_jump_present : 1, thunk_flag : 1,
      instrument_entry_exit : 1, profiled : 1, stack_limit_enforced : 1;
  /* byte 3 */
  uint8_t uses_varargs : 1, uses_stdarg : 1, whole_function_mode : 1, no_pending_sizes : 1,
      uses_constant_pool : 1, uses_pic_register : 1, eh_lsda_needed : 1,
      argument_pointer_save_initialised : 1;
  uint64_t fix_nodes_at_start; /* fix_nodes_made when the record was made */
  /* subreg_nodes_made when the record was made */
  uint64_t subreg_nodes_at_start;
  /* volatile_asm_nodes_made when the record was made */
  uint64_t volatile_asm_nodes_at_start;
};
extern function_record *current_function_record;
extern function_record *suspended_function_chain;
/* Per-function facts reset by create_function_record. */
extern int variables_instantiated;      /* new slots use the frame pointer */
/* A pseudo living across calls got a call-clobbered register (caller
   saves); set by local allocation. */
extern int call_saves_required;
extern int current_function_sp_is_unchanging;
extern int uses_only_leaf_registers;
extern int profile_label_counter;
/* The language's operations on its saved state; null hooks are skipped
   (the target's operations on the machine record are machine_record_hooks,
   config/i386/i386.h). */
struct function_context_hooks_record {
  function_record_hook create, save, restore, mark, free;
};
extern function_context_hooks_record function_context_hooks;
/* The uid arrays of the prologue and epilogue insns. */
extern growable_array *prologue_insn_uids, *epilogue_insn_uids, *sibcall_epilogue_insn_uids;
void init_function_module(void);
void create_function_record(void);
void create_placeholder_function_record(void);
void discard_placeholder_function_record(void);
void save_function_context_for(tree context);
void save_function_context(void);
void restore_function_context_for(tree context);
void restore_function_context(void);
function_record *find_function_data(tree declaration);
void free_function_parse_data(function_record *record);
void free_function_compile_data(function_record *record);
void mark_function_record(function_record *record);
void mark_function_record_root(void *slot);
void reset_prologue_epilogue_records(void);

/* expand/function-blocks.cc: the block tree and the block notes */
extern int block_counter;
/* The block tree was attached to the insn chain as it was made. */
int blocks_attached_when_made(void);
/* Attaches the block tree to the block notes of the insn chain. */
void attach_blocks_to_notes(void);
/* Rebuilds the block tree from the block notes; a block whose code lies
   in several places gets fragments. */
void rebuild_block_tree(void);
/* The outermost block of the current function, or null. */
tree function_block_tree(void);
void number_lexical_blocks(tree function);
tree *block_vector_of(tree block, int *count);
int collect_blocks_preorder(tree block, tree *array);
tree reverse_block_chain(tree t);
tree block_containing_variable_list(tree node, tree block);
rtx get_first_block_beg(void);
void protect_variables_from_setjmp(tree block);
void protect_arguments_from_setjmp(void);

/* expand/function.cc: frame sizes and the function's first insns and slots */
int64_t function_frame_size(function_record *record);
int64_t current_frame_size(void);
uint32_t parameter_register_limit(void);
rtx first_body_insn(void);
/* The current function's stack-slot list (an EXPR_LIST of MEMs). */
rtx *function_stack_slot_list(void);
/* The outermost block of the function's body (expand/stmt-block.cc). */
int is_function_body_block(tree block);

/* expand/function-slots.cc: stack slots and temporaries */
rtx allocate_stack_slot(machine_mode mode, int64_t size, int align);
rtx allocate_stack_slot_in(machine_mode mode, int64_t size, int align,
                           function_record *record);
rtx assign_stack_temp_for_type(machine_mode mode, int64_t size, int keep, tree type);
rtx allocate_stack_temp(machine_mode mode, int64_t size, int keep);
rtx allocate_temp_for_type(tree type_or_decl, int keep, int memory_required,
                           int dont_promote);
/* Whether a slot of SIZE bytes for DECL still fits the frame's reach;
   when not, the error "size of variable `%s' is too large" about DECL. */
bool frame_has_room_for(tree decl, int64_t size);
void enter_temp_slot_level(void);
void leave_temp_slot_level(void);
void release_level_temp_slots(void);
void release_rtl_expr_temp_slots(tree rtl_expr);
void reset_temp_slots(void);
void mark_all_temp_slots_kept(void);
void retain_temp_slots(rtx x);
void keep_rtl_expr_result_slot(rtx x);
void flag_temp_slot_address_taken(rtx x);
void note_temp_slot_address_change(rtx old_address, rtx new_address);
void mark_temp_slots(function_record *record);

/* expand/function-params.cc: an offset or size in an argument block: a
   constant part plus an optional size-type tree (shared with calls) */
struct args_size_pair {
  int64_t constant;
  tree variable;                        /* null when the size is constant */
};

/* expand/function-params.cc: incoming parameters and argument layout */
void assign_parameter_homes(tree function);
void place_and_pad_argument(machine_mode mode, tree type, int in_registers, tree function,
                            args_size_pair *running, args_size_pair *offset,
                            args_size_pair *size, args_size_pair *pad);
void align_argument_offset(args_size_pair *offset, int boundary, args_size_pair *pad);
int returns_in_memory_p(tree type_or_exp);
/* An array, record, union, qualified-union or set type. */
bool aggregate_type_code_p(tree type);

/* expand/function-instantiate.cc: virtual-register instantiation */
void instantiate_virtual_registers(tree function, rtx first);
/* unshare_function_rtl, then the instantiation, which passes over the
   insns the unsharing found to reach no virtual register. */
void unshare_and_instantiate(tree function, rtx first);
bool instantiate_virtual_regs_1(rtx *location, rtx object, int extra_insns_allowed);
rtx virtual_register_replacement(rtx x, int64_t *offset);
void instantiate_declaration_rtl(tree function, int valid_only);
void instantiate_block_declaration_rtl(tree block, int valid_only);
void instantiate_one_declaration(rtx x, int64_t size, int valid_only);

/* expand/function-start.cc: the start and end of a function's expansion */
void begin_function_compilation(tree declaration, const char *file, int line);
void mark_function_varargs(void);
void start_main_function(void);
void expand_function_start(tree declaration, int parameters_have_cleanups);
void expand_pending_size_expressions(tree list);
void expand_function_end(const char *file, int line, int end_bindings);
void for_each_return_register(void (*callback)(rtx reg, void *data), void *data);
void clobber_return_registers(void);
void use_return_registers(void);

/* expand/function.cc: function expansion (pass-sequence operations) */
/* Under -fpic: a profiled function's record says it uses the PIC register. */
void mark_pic_register_if_profiled(void);
/* Turns ADDRESSOFs that need no memory back into registers; true when
   it changed an insn. */
bool purge_addressof(void);

/* expand/function-stack.cc: variables moved from pseudos to the stack.
   A fixup queued on a suspended outer function's record; applied when
   that record is resumed. */
struct variable_fixup_entry {
  rtx variable;                 /* the MEM the variable became */
  int promoted_mode;            /* machine_mode it had in its register */
  int unsigned_p;
  variable_fixup_entry *next;
};
/* The insns mentioning each ADDRESSOF register (expand/function-addressof.cc). */
struct register_insns_table;
void move_register_to_stack_slot(function_record *record, rtx reg, tree type,
                                 machine_mode promoted, machine_mode declared, int volatile_p,
                                 int given_regno, int used, register_insns_table *table);
void queue_or_apply_variable_fixup(function_record *record, rtx variable, tree type,
                                   machine_mode promoted, register_insns_table *table);
/* Applies and empties RECORD's queue of fixups. */
void apply_queued_variable_fixups(function_record *record);
/* REG becomes MEM(ADDRESSOF(new pseudo)); returns REG. */
rtx make_addressof_memory(rtx reg, tree decl);
void force_addressof_decl_to_stack(tree decl);

/* expand/function-stack-fixup.cc: the insns referring to a variable made
   valid again; MAY_SHARE (an rtx or EXPR_LIST of them) is never copied. */
void fixup_var_refs(rtx variable, machine_mode promoted, int unsigned_p, rtx may_share,
                    register_insns_table *table);

/* expand/function-stack-mem.cc: memory references of moved variables */
rtx fixup_memory_subreg(rtx x, rtx insn, machine_mode promoted, int uncritical);
rtx fixup_memory_subregs_in(rtx x, rtx insn, machine_mode promoted, int uncritical);
rtx legitimize_frame_addresses_in(rtx x, rtx insn);
/* A byte- or word-sized bit field of SET accessed as plain memory. */
void optimize_bit_field(rtx set, rtx insn, rtx *equivalent_memory);

/* expand/function-addressof.cc: address-of purging */
bool purge_addressof_in(rtx first);
bool purge_addressof_1(rtx *location, rtx insn, int force, int store,
                       register_insns_table *table);
void put_addressof_into_stack(rtx addressof, register_insns_table *table);
/* The EXPR_LIST of insns TABLE holds for REG, or null. */
rtx register_insns_of(register_insns_table *table, rtx reg);
void simplify_hard_subreg_destinations(rtx first);
/* Puts the prologue and epilogue into the insn chain. */

/* expand/except.cc: exception handling (pass-sequence operations) */
/* Ends the exception-region notes of the function. */
void finish_eh_region_notes(void);
/* Records the labels of the exception handlers. */
void collect_eh_handler_labels(void);
/* Non-zero when no insn of the function can throw. */
int function_never_throws(void);
/* Non-zero when exception handling is on. */
int exceptions_enabled(int for_cleanups);

/* expand/integrate.cc: RTL inlining (pass-sequence operations) */
/* Saves the function's insns for inlining (INLINABLE) or later output. */
void save_for_inline(int inlinable);
/* Emits the copies of the entry values the function uses. */
void emit_entry_value_copies(void);
/* Gives the entry values their homes before allocation. */
void assign_entry_value_homes(void);
/* Compiles a deferred inline function saved earlier. */
void compile_saved_inline_function(tree decl);
/* What compile_saved_inline_function runs the pass sequence with (the
   toplevel installs it): DECL's function compiled, its debugging output
   suppressed when WITHOUT_DEBUG_INFO. */
extern void (*compile_saved_function_body)(tree decl, int without_debug_info);
/* expand/expr.cc: the MEM of a string or aggregate constant's label, the
   output writing the constant (constant_memory_reference, which the
   toplevel installs). */
extern rtx (*constant_memory_reference_hook)(tree exp, int defer);

/* What the expander asks of the passes above it: whether an insn ends a
   basic block (libcall blocks), the deletion of an insn with the insns
   that only it needs (unused nonlocal-goto handlers), the memory conflict
   test (safe_from_p) and, while reload runs, the replacement reload is
   about to make at a location (multi-word moves).  The toplevel installs
   the passes' record (expand_pass_services_record) before expanding. */
struct expand_pass_services {
  bool (*control_flow_insn_p)(rtx insn);
  rtx (*delete_insn_and_dependents)(rtx insn);
  int (*read_after_write_conflict_p)(rtx mem, machine_mode mode, rtx x,
                                     int (*varies)(rtx, int));
  rtx (*replacement_for_location)(rtx *location);
};
extern const expand_pass_services *expand_passes;
/* Why DECL cannot be inlined (a message format with `%s'), or null. */
const char *inline_refusal_reason(tree decl);
/* 1 unless DECL carries a target attribute the target will not inline. */
int attributes_allow_inlining(tree decl);
/* expand/integrate-inline.cc: a call of the saved function FNDECL with the
   actual-argument list PARMS expanded inline; the value rtx, or
   not_inlined_marker () when the arguments do not fit. */
rtx expand_inline_function(tree fndecl, tree parms, rtx target, int ignore, tree type,
                           rtx structure_value_addr);
rtx not_inlined_marker(void);
/* Blocks and declarations become their own abstract origins (those that
   have one are left alone), or get their abstract flags set. */
void mark_block_as_own_origin(tree block);
void mark_decl_as_own_origin(tree decl);
void mark_block_tree_abstract(tree block, int flag);
void mark_decl_tree_abstract(tree decl, int flag);

/* expand/integrate-subst.cc: constant substitution in copies of insns made
   outside inlining (the loop unroller's copies).  The table holds what the
   copy made so far has set registers to; it starts empty for each copy,
   is forgotten at labels (a new age) and, for hard registers, at calls. */
struct inline_remap_record;
inline_remap_record *new_copy_constant_table(int register_limit);
void free_copy_constant_table(inline_remap_record *table);
void clear_copy_constants(inline_remap_record *table);
void age_copy_constants(inline_remap_record *table);
void forget_hard_register_constants(inline_remap_record *table);
void forget_register_constant(inline_remap_record *table, int regno);
/* Substitutes the known constants into the copied INSN and records its
   sets; the value the insn gives the pc when substitution decided it
   (pc_rtx: not taken), else null. */
rtx substitute_copy_constants(rtx insn, inline_remap_record *table);

/* expand/integrate-entry.cc: entry values of hard registers */
rtx hard_reg_of_entry_value(function_record *record, rtx pseudo);
rtx entry_value_pseudo_of_hard_reg(function_record *record, rtx hard_reg);
/* The pseudo holding HARD_REG's value at entry, made on first request. */
rtx get_entry_value_pseudo(function_record *record, rtx hard_reg);
rtx get_entry_value_pseudo_for_regno(machine_mode mode, int regno);
rtx find_entry_value_pseudo_for_regno(machine_mode mode, int regno);
void mark_entry_value_list(function_record *record);
void free_entry_value_list(function_record *record);

/* expand/sibcall.cc: the call placeholders */
/* The alternatives of a call placeholder. */
enum sibcall_choice { SIBCALL_NORMAL = 1, SIBCALL_TAIL_RECURSION = 2, SIBCALL_SIBLING = 3 };
/* Puts the CHOICE sequence of the placeholder INSN in its place. */
void replace_call_placeholder(rtx insn, int choice);
/* Every placeholder of the chain from FIRST becomes its normal call. */
void replace_nested_placeholders(rtx first);

/* expand/builtins.cc: built-in function dispatch and folding.  The
   __builtin_ declaration of each builtin function code (0-106) is stored
   by the C front end at start-up. */
constexpr int BUILTIN_DECLARATION_SLOTS = 107;
extern tree builtin_declaration_table[BUILTIN_DECLARATION_SLOTS];
/* Folding of calls of built-in functions; null when the call does not fold. */
tree fold_builtin_call(tree call);
/* Whether the argument types' tree codes are the kinds given (ints); the
   list ends with 0 (any further arguments) or VOID_TYPE (no more). */
bool arguments_match_kinds(tree arguments, ...);
tree build_call_to_decl(tree fndecl, tree arguments);
/* The type class of __builtin_classify_type; -1 for an unknown code. */
int type_class_of(tree type);
rtx expand_classify_type_builtin(tree arguments);
rtx expand_constant_p_builtin(tree call);
void noop_target_builtins_init(void);
rtx noop_target_builtin_expand(tree call, rtx target, rtx subtarget, machine_mode mode,
                               int ignore);

/* expand/builtins-small.cc: variable-argument, math and small built-ins */
rtx expand_next_arg_builtin(tree arguments);
tree stabilize_va_list_operand(tree valist, int needs_lvalue);
rtx expand_va_start_builtin(int stdarg, tree arguments);
rtx expand_va_end_builtin(tree arguments);
rtx expand_va_copy_builtin(tree arguments);
rtx expand_alloca_builtin(tree arguments, rtx target);
rtx expand_builtin_ffs(tree arguments, rtx target, rtx subtarget);
rtx expand_builtin_mathfn(tree call, rtx target, rtx subtarget);
void expand_prefetch_builtin(tree arguments);
rtx expand_expect_builtin(tree arguments, rtx target);
void emit_trap_and_barrier(void);
/* The jumps of a __builtin_expect condition with their predictions, as
   a SEQUENCE, or null (declared by E4). */
rtx expand_expect_jump(tree call, rtx if_false_label, rtx if_true_label);

/* expand/builtins-string.cc: string and memory built-ins; each expander
   answers null when the call must stay a library call */
unsigned pointer_alignment_of(tree exp, unsigned max);
tree constant_string_length(tree exp);
const char *constant_string_at(tree exp);
rtx c_readstr(const char *text, machine_mode mode);
int char_constant_value(tree cst, char *out);
rtx memory_rtx_for_pointer(tree exp);
rtx expand_strchr_builtin(tree arguments, rtx target, machine_mode mode);
rtx expand_strrchr_builtin(tree arguments, rtx target, machine_mode mode);
rtx expand_strstr_builtin(tree arguments, rtx target, machine_mode mode);
rtx expand_strpbrk_builtin(tree arguments, rtx target, machine_mode mode);
rtx expand_memcpy_builtin(tree arguments, rtx target, machine_mode mode);
rtx expand_strcpy_builtin(tree call, rtx target, machine_mode mode);
rtx expand_strncpy_builtin(tree arguments, rtx target, machine_mode mode);
rtx expand_memset_builtin(tree call, rtx target, machine_mode mode);
rtx expand_bzero_builtin(tree call);
rtx expand_memcmp_builtin(tree call, tree arguments, rtx target, machine_mode mode);
rtx expand_strcmp_builtin(tree call, rtx target, machine_mode mode);
rtx expand_strncmp_builtin(tree call, rtx target, machine_mode mode);
rtx expand_strcat_builtin(tree arguments, rtx target, machine_mode mode);
rtx expand_strncat_builtin(tree arguments, rtx target, machine_mode mode);
rtx expand_strspn_builtin(tree arguments, rtx target, machine_mode mode);
rtx expand_strcspn_builtin(tree arguments, rtx target, machine_mode mode);
rtx expand_builtin_fputs(tree arguments, int ignore, int unlocked);

/* expand/builtins-frame.cc: the builtin setjmp buffer (frame word, receiver
   label, stack pointer), its receiver, longjmp, and the frame walks */
void emit_setjmp_buffer_setup(rtx buffer_address, rtx receiver_label);
void emit_setjmp_receiver(rtx receiver_label);
/* __builtin_setjmp (null: an ordinary call) and __builtin_longjmp (VALUE
   the shared 1). */
rtx expand_setjmp_builtin(tree arguments, rtx target);
void expand_builtin_longjmp(rtx buffer_address, rtx value);
/* The frame (CODE frame address) or return-address slot COUNT frames up
   from FRAME. */
rtx builtin_frame_chain_address(int code, int64_t count, rtx frame);
rtx expand_frame_address_builtin(tree call);
rtx expand_saveregs_builtin(void);

/* expand/builtins-apply.cc: untyped calls through blocks of registers */
/* The block sizes, computing the layouts on first use. */
int apply_args_size(void);
int apply_result_size(void);
/* A register's offset and mode in the argument block (VOIDmode: none);
   its mode in the result block. */
int apply_args_offset_of(int regno);
machine_mode apply_args_mode_of(int regno);
machine_mode apply_result_mode_of(int regno);
/* A PARALLEL of SETs between the value registers and the BLK MEM BLOCK:
   block := register when SAVING, else register := block. */
rtx result_register_vector(int saving, rtx block);
rtx emit_apply_args_block(void);
rtx expand_apply_args_builtin(void);
rtx expand_builtin_apply(rtx function, rtx arguments, rtx argsize);
void expand_return_builtin(rtx result);
rtx expand_args_info_builtin(tree call);

/* expand/explow-stack.cc: stack adjustment, stack saves, dynamic
   allocation and probes */
extern rtx stack_limit_rtx; /* -fstack-limit-register= / -symbol= */
/* The stack pointer raised (release) or lowered (reserve) by AMOUNT. */
void release_stack_space(rtx amount);
void reserve_stack_space(rtx amount);
/* SIZE rounded up to a multiple of the preferred stack boundary. */
rtx round_to_stack_boundary(rtx size);
enum stack_save_level { SAVE_BLOCK, SAVE_FUNCTION, SAVE_NONLOCAL };
/* *AREA := stack pointer (AREA made when null), at the end or after AFTER. */
void emit_stack_save(stack_save_level level, rtx *area, rtx after);
void restore_saved_stack_pointer(stack_save_level level, rtx area, rtx after);
/* The address of SIZE new bytes of stack (KNOWN_ALIGN: bits SIZE is a
   multiple of). */
rtx allocate_dynamic_stack_space(rtx size, rtx target, int known_align);
/* The routine that checks the stack instead of probes (null: none). */
extern rtx stack_check_routine;
void set_stack_check_routine(rtx symbol);
void emit_probe_store(rtx address);
/* Probes the bytes FIRST .. FIRST + SIZE below the stack pointer. */
void probe_stack_range(int64_t first, rtx size);

/* expand/dojump.cc: conditional jumps (a null label: fall through when
   the condition has that value) */
void do_jump(tree exp, rtx if_false_label, rtx if_true_label);
void jump_if_false(tree exp, rtx label);
void jump_if_true(tree exp, rtx label);
/* OP0 CODE OP1 in MODE (SIZE: bytes of BLK operands, else null). */
void compare_rtx_and_jump(rtx op0, rtx op1, rtx_code code, int is_unsigned,
                          machine_mode mode, rtx size, rtx if_false_label,
                          rtx if_true_label);
/* The compare alone; the condition to test (code over cc0 and 0), or the
   folded constant. */
rtx compare_rtx_for_condition(rtx op0, rtx op1, rtx_code code, int is_unsigned,
                              machine_mode mode, rtx size);
/* The comparison tree EXP expanded and compared with SIGNED_CODE or
   UNSIGNED_CODE by its operands' type. */
void compare_trees_and_jump(tree exp, rtx_code signed_code, rtx_code unsigned_code,
                            rtx if_false_label, rtx if_true_label);
/* Word by word: jumps to the true label when operand SWAP > the other. */
void jump_on_multiword_greater(tree exp, int swap, rtx if_false_label, rtx if_true_label);
void jump_on_multiword_greater_rtx(machine_mode mode, int is_unsigned, rtx op0, rtx op1,
                                   rtx if_false_label, rtx if_true_label);
/* Word by word: jumps to the true label when the operands are equal. */
void jump_on_multiword_equality(tree exp, rtx if_false_label, rtx if_true_label);
/* Jumps to the true label when the multiword OP0 is zero. */
void jump_on_multiword_zero_rtx(rtx op0, rtx if_false_label, rtx if_true_label);

/* expand/expmed-div.cc: division and remainder */
rtx expand_divmod(int rem_flag, tree_code code, machine_mode mode, rtx op0, rtx op1,
                  rtx target, int is_unsigned);
/* The constant divisor of the last quotient expanded (0: none). */
extern int64_t last_divisor_constant;
/* Jumps to LABEL when A CODE B holds in MODE (word by word when it must). */
void do_cmp_and_jump(rtx a, rtx b, rtx_code code, machine_mode mode, rtx label);
void increment_in_place(rtx target, rtx amount);
void decrement_in_place(rtx target, rtx amount);

/* expand/expmed-div-highpart.cc: reciprocal multipliers and high-part
   products.  The multiplier of D for N-bit operands of which PRECISION
   bits can be set; the answer is non-zero when it needs N + 1 bits. */
uint64_t choose_multiplier(uint64_t d, int n, int precision, uint64_t *multiplier,
                           int *post_shift, int *lgup);
/* The high half of OP0 * C within the cost LIMIT, or null. */
rtx expand_mult_highpart(machine_mode mode, rtx op0, uint64_t c, rtx target, int is_unsigned,
                         int limit);
rtx adjust_highpart_signedness(machine_mode mode, rtx h, rtx op0, rtx op1, rtx target,
                               int is_unsigned);
/* Y with X * Y = 1 modulo 2^N (X odd). */
uint64_t inverse_mod_power_of_two(uint64_t x, int n);
int ceiling_log2(uint64_t x);

/* expand/optabs-unop.cc: one-operand operations, absolute values and
   two-result operations */
rtx expand_absolute_value(machine_mode mode, rtx op0, rtx target, int result_unsigned,
                          int safe);
/* Both results of TABLE (e.g. quotient into TARG0, remainder into TARG1);
   a null target gets a new pseudo.  1 on success, 0 when no pattern. */
int expand_twoval_binop(optab_record *table, rtx op0, rtx op1, rtx targ0, rtx targ1,
                        int is_unsigned);

/* expand/optabs-convert.cc: integer and float conversions, move patterns */
void expand_float(rtx to, rtx from, int is_unsigned);
void expand_fix(rtx to, rtx from, int is_unsigned);
/* X truncated toward zero in its float mode, in a new pseudo (or null). */
rtx truncate_float_toward_zero(rtx x);
/* The pattern or sequence moving Y into X, not emitted. */
rtx gen_move_insn(rtx x, rtx y);
/* The unemitted pattern of X = X + Y (X = X - Y); internal error when
   there is none.  The have_ forms answer whether it exists. */
rtx gen_add2_insn(rtx x, rtx y);
rtx gen_sub2_insn(rtx x, rtx y);
int have_add2_insn(rtx x, rtx y);
int have_sub2_insn(rtx x, rtx y);
/* The pattern of R0 = R1 + C (R1 - C), or null. */
rtx gen_three_operand_add(rtx r0, rtx r1, rtx c);
rtx gen_three_operand_sub(rtx r0, rtx r1, rtx c);

/* expand/expr-complex.cc: complex arithmetic.  The modulus of the complex
   OP0 in its part mode, null when nothing works. */
rtx expand_complex_abs(machine_mode mode, rtx op0, rtx target, int is_unsigned);
/* (REAL0 + i IMAG0) / (REAL1 + i IMAG1) into REAL_RESULT and IMAG_RESULT
   (IMAG0 may be null); 0 when a part operation failed. */
int expand_complex_divide_direct(rtx real0, rtx real1, rtx imag0, rtx imag1, rtx real_result,
                                 rtx imag_result, machine_mode submode, int is_unsigned,
                                 expansion_method method, mode_class_kind mode_class,
                                 optab_record *table);

/* expand/expr-flag.cc: comparison values without jumps (declared by E3) */
rtx do_store_flag(tree exp, rtx target, machine_mode mode, int only_cheap);

/* expand/expr-ref-field.cc: reference decomposition (decompose_component_reference and
   find_placeholder_object are declared with expand/expr.cc above) */
/* COMPONENT_REF, BIT_FIELD_REF, ARRAY_REF, ARRAY_RANGE_REF, NON_LVALUE_EXPR,
   VIEW_CONVERT_EXPR, and NOP_EXPR/CONVERT_EXPR keeping the operand's mode. */
int is_component_access_p(tree t);
/* The objects placeholder_expr nodes stand for (TREE_LISTs, the object as
   purpose), innermost first. */
extern tree placeholder_list;

/* expand/expmed-bitfield.cc: bit-field insertion and extraction (declared
   by E7) */
rtx store_bit_field(rtx object, unsigned bitsize, unsigned bitnum, machine_mode fieldmode,
                    rtx value, int64_t total_size);
rtx extract_bit_field(rtx object, unsigned bitsize, unsigned bitnum, int is_unsigned,
                      rtx target, machine_mode mode, machine_mode tmode, int64_t total_size);
/* The open-coded forms within one unit and piece by piece, and the
   masks and shifted constants they use (two-word constants in MODE). */
void store_fixed_bit_field(rtx object, unsigned offset, unsigned bitsize, unsigned bitpos,
                           rtx value);
void store_bit_field_in_pieces(rtx object, unsigned bitsize, unsigned bitpos, rtx value);
rtx extract_bit_field_in_unit(machine_mode tmode, rtx object, unsigned offset, unsigned bitsize,
                              unsigned bitpos, rtx target, int is_unsigned);
rtx extract_bit_field_in_pieces(rtx object, unsigned bitsize, unsigned bitpos, int is_unsigned);
rtx bit_mask_constant(machine_mode mode, unsigned bitpos, unsigned bitsize, int complement);
rtx shifted_field_constant(machine_mode mode, rtx value, unsigned bitpos, unsigned bitsize);
/* expand/expmed-flag.cc: (declared by E7) */
rtx expand_bitwise_and(machine_mode mode, rtx op0, rtx op1, rtx target);

/* expand/expr-ref.cc: references and addresses (expand_reference_case is
   in expand/expand-internal.h) */
/* The string constant an address expression points into, with the byte
   offset (size type) in *OFFSET; null when none. */
tree string_constant_at_address(tree arg, tree *offset);
/* OFFSET is the object's address negated and masked to an alignment. */
int aligning_offset_p(tree offset, tree object);

/* expand/expr-block.cc: piece moves (declared by E7) */
uint64_t move_by_pieces_ninsns(uint64_t length, unsigned align);
/* expand/expr-constructor.cc: constructor stores */
/* Stores the constructor EXP into TARGET of SIZE bytes (-1 unknown);
   CLEARED: the caller has cleared TARGET already. */
void store_constructor(tree exp, rtx target, int cleared, int64_t size);
void store_constructor_element(rtx target, int64_t bitsize, int64_t bitpos, machine_mode mode,
                               tree value, tree type, int cleared, int64_t alias_set);
/* The value is entirely zero (minus zero is not). */
int constructor_all_zero_p(tree exp);
/* At least three quarters of the elements are (recursively) mostly zero. */
int mostly_zero_constructor_p(tree exp);
/* The clearing decisions: a record target cleared first (done here; 1
   when TARGET is cleared), an array constructor that needs a clear. */
int record_constructor_clears_first(tree exp, rtx target, int cleared, int64_t size);
int array_constructor_needs_clear(tree exp, int64_t minelt, int64_t maxelt, int const_bounds);

/* expand/expr-ref.cc: field stores (declared by E3) */
rtx store_field(rtx target, int64_t bitsize, int64_t bitpos, machine_mode mode, tree exp,
                machine_mode value_mode, int unsignedp, tree type, int64_t alias_set);
int64_t pow2_factor_for_type(tree type, tree offset);
int64_t largest_pow2_divisor(tree exp);
rtx decl_rtx_if_variable(tree exp);

/* expand/expr-block.cc: block moves and clears, register groups (declared
   by E3) */
rtx emit_block_move(rtx x, rtx y, rtx size);
rtx clear_block(rtx object, rtx size);
/* The value a piece store puts at OFFSET in MODE. */
typedef rtx (*piece_value_fn)(void *data, int64_t offset, machine_mode mode);
/* Copies LEN bytes by integer moves; a null TO pushes each piece. */
void move_by_pieces(rtx to, rtx from, uint64_t len, unsigned align);
int can_store_by_pieces(uint64_t len, piece_value_fn value_of, void *data, unsigned align);
void store_by_pieces(rtx to, uint64_t len, piece_value_fn value_of, void *data, unsigned align);
/* The "memcpy" and "memset" declarations, made on first use. */
extern tree memcpy_function_decl;
extern tree memset_function_decl;
void emit_group_load(rtx group, rtx source, int64_t size);
/* declared by E1 */
void emit_group_store(rtx destination, rtx group, int64_t size);
void move_block_from_reg(int first_regno, rtx x, int count, int64_t size);

/* expand/calls.cc, expand/builtins.cc: calls (declared by E3) */
rtx expand_call(tree exp, rtx target, int ignore);
rtx expand_builtin(tree exp, rtx target, rtx subtarget, machine_mode mode, int ignore);
rtx expand_va_arg_builtin(tree valist, tree type);

/* expand/function.cc: variables moved to the stack (declared by E3) */
/* A stack temporary of MODE and SIZE bytes, no type (declared by E4). */
rtx allocate_stack_temp(machine_mode mode, int64_t size, int keep);
void move_variable_to_stack(tree object);

/* expand/integrate-inline.cc: the inline function whose body is being merged
   into the current one, or null (declared by E3) */
extern tree inline_function_being_merged;

/* expand/except.cc: exception regions (declared by E3) */
enum eh_region_kind {
  EH_REGION_UNSET, EH_REGION_CLEANUP, EH_REGION_TRY, EH_REGION_CATCH,
  EH_REGION_ALLOWED, EH_REGION_MUST_NOT_THROW, EH_REGION_THROW, EH_REGION_FIXUP
};
struct eh_region {
  eh_region *outer;
  eh_region *first_inner;
  eh_region *next_sibling;
  int32_t number;
  bitmap *merged_numbers;               /* numbers resolving here, or null */
  int32_t kind;                         /* an eh_region_kind */
  union {
    struct { tree cleanup_expr; } cleanup;
    struct {
      eh_region *first_catch, *last_catch, *enclosing_try;
      rtx continue_label;
    } try_;
    struct {
      eh_region *next_catch, *prev_catch;
      tree caught_types;                /* null: catch all */
      tree filter_values;
    } catch_;
    struct { tree allowed_types; int32_t spec_filter; } allowed;
    struct { tree thrown_type; } throw_;
    struct { tree cleanup_expr; eh_region *target_region; } fixup;
  } u;
  rtx handler_label;
  rtx landing_pad;
  rtx post_landing_pad;
  rtx resume_marker;
};
struct call_site_entry {
  rtx landing_pad;                      /* CONST_INT dispatch index */
  int32_t action;
};
struct growable_array;
struct eh_function_state {
  eh_region *region_tree_root;
  eh_region **region_by_number;         /* highest_region_number + 1 entries */
  eh_region *current_region;
  eh_region *current_try;
  tree partial_cleanups;
  rtx filter_reg;
  rtx exception_pointer_reg;
  int32_t landing_pads_built;
  int32_t highest_region_number;
  growable_array *type_table;           /* trees */
  growable_array *spec_table;           /* bytes */
  growable_array *action_table;         /* bytes */
  call_site_entry *call_sites;
  int32_t call_site_count;
  int32_t call_site_capacity;
  rtx eh_return_stack_adjust;
  rtx eh_return_handler;
  rtx eh_return_label;
  rtx context_slot;
  rtx context_unregister_after;
};
/* The function-context record type and its field offsets. */
extern tree sjlj_function_context_type;
extern int sjlj_call_site_offset, sjlj_data_offset, sjlj_personality_offset,
    sjlj_lsda_offset, sjlj_jbuf_offset;
/* The unset front-end hooks. */
extern tree (*protect_cleanup_actions_hook)(void);
extern int (*eh_type_covers_hook)(tree catch_type, tree thrown_type);
extern tree (*eh_runtime_type_hook)(tree type);
int eh_regions_enabled(int complain);
void init_eh_context_type(void);
void begin_eh_region(void);
eh_region *end_eh_region(void);
void end_cleanup_region(tree handler);
void begin_catch_clauses(void);
void begin_catch_clause(tree type_or_list);
void end_catch_clause(void);
void end_catch_clauses(void);
void end_allowed_exceptions_region(tree allowed, tree failure);
void end_must_not_throw_region(tree failure);
void end_throw_region(tree type);
/* declared by E2 */
void end_fixup_region(tree handler);
rtx exception_pointer_register(function_record *record);
rtx exception_filter_register(function_record *record);
void begin_partial_cleanups(void);
void add_partial_cleanup(tree handler);
void end_partial_cleanups(void);
void register_runtime_type(tree type);
tree runtime_type_for(tree type);
/* declared by E1 */
void init_eh_function_state(void);
void release_eh_function_state(function_record *record);
void mark_eh_function_state(eh_function_state *state);
void mark_eh_region(eh_region *region);
void free_eh_region(eh_region *region);
/* The current function's exception state, or null. */
eh_function_state *current_eh_state(void);

/* expand/except-notes.cc: region notes to REG_EH_REGION notes */
void build_eh_region_array(void);
void lower_eh_region_notes(void);
void remove_unreachable_regions(rtx first);

/* expand/except-query.cc: handler labels, region removal, reachability */
enum eh_reach_answer { EH_NOT_CAUGHT, EH_MAYBE_CAUGHT, EH_CAUGHT, EH_BLOCKED };
struct reachability_record {
  tree types_caught;
  tree types_allowed;
  rtx handler_labels;                   /* EXPR_LIST of labels */
};
extern struct open_hash_table *eh_handler_label_table;
void remove_exception_handler_label(rtx label);
void walk_eh_handler_labels(void (*callback)(rtx label));
int function_has_eh_handlers(void);
void remove_eh_handler(eh_region *region);
int reachable_next_level(eh_region *region, tree type, reachability_record *info);
int insn_can_throw_outward(rtx insn);
rtx expand_unwind_init(void);
rtx expand_eh_return_data_regno(tree arguments);
/* __builtin_dwarf_fp_regnum: the frame pointer's column. */
rtx frame_pointer_dwarf_column_rtx(void);
/* __builtin_init_dwarf_reg_size_table: stores the byte size of each
   register into the byte of its column in the table at ADDRESS. */
void store_dwarf_register_sizes(tree address);
rtx expand_extract_return_address(tree exp);
rtx expand_frob_return_address(tree exp);
rtx expand_eh_return_request(tree stack_adjust, tree handler);
void emit_eh_return_path(void);

/* expand/except-lsda.cc: action records and call-site records */
struct action_record {
  int32_t offset;
  int32_t filter;
  int32_t next_offset;
};
extern int sjlj_call_site_base;
extern int lsda_label_number;
void append_uleb128_bytes(growable_array **bytes, uint32_t value);
void append_sleb128_bytes(growable_array **bytes, int32_t value);
open_hash_table *new_action_record_table(void);
int action_record_offset(open_hash_table *table, int filter, int next);
int collect_one_action_chain(open_hash_table *table, eh_region *region);
int append_call_site(rtx landing_pad, int action);

/* expand/except.cc: where the setjmp/longjmp lowering unregisters the
   function context */
void set_context_unregister_point(rtx insn);

/* expand/function-chain.cc: static chains of nested functions */
/* The frame pointer value of the function containing DECL: the
   stack-variables register there, an enclosing frame's pointer from the
   display elsewhere; null when DECL needs no static chain. */
rtx lookup_static_chain(tree decl);
/* ADDRESS of VARIABLE (of an enclosing function) as seen from the current
   function: rebased on that function's frame pointer from the display, or
   on its argument pointer loaded from its save slot. */
rtx fix_lexical_addr(rtx address, tree variable);
/* The address of FUNCTION's trampoline: one slot per nested function in
   the frame of the function containing it. */
rtx nested_function_trampoline_address(tree function);
rtx align_trampoline_address(rtx address);
rtx adjust_trampoline_address(rtx address);
/* R's slot for its argument pointer, stored at the start of R's insns
   when R is the current record. */
rtx argument_pointer_save_slot(function_record *r);
/* The code of the current record's trampolines, before its re-entry note. */
void initialise_trampolines(function_record *f);
/* The display of a nested function whose static chain CHAIN_SLOT holds. */
void build_context_display(function_record *f, rtx chain_slot);

/* expand/stmt.cc: statement state, nesting records, labels and gotos */
struct nesting_record;
struct goto_fixup_record;
struct case_node;
/* A label defined inside a contour that saves the stack or has cleanups. */
struct label_chain_entry {
  label_chain_entry *next;
  tree label;                           /* the LABEL_DECL */
};
/* One open binding contour, conditional, loop or switch.  The kind is
   the kind stack it was pushed on. */
struct nesting_record {
  nesting_record *enclosing;            /* all_nesting when pushed */
  nesting_record *next_of_kind;         /* next outer record of this kind */
  int32_t depth;                        /* nesting_depth after the push */
  rtx exit_label;                       /* target of break, or null */
  union {
    struct {
      int32_t block_number;
      rtx saved_stack_level;            /* save area to restore on exit */
      rtx first_note;                   /* the note that opens the contour */
      nesting_record *outer_stack_block;
      tree cleanups;                    /* TREE_LIST (decl, cleanup), newest first */
      tree enclosing_cleanups;          /* values: outer contours' cleanup lists */
      label_chain_entry *defined_labels;
      int32_t calls_at_entry;
      int32_t eh_region_flag;
      int32_t saved_target_temp_level;
      int32_t conditional_depth;
      rtx cleanup_anchor;
      tree *cleanup_tail;               /* list receiving the next cleanup */
    } block;
    struct {
      rtx end_label;
      rtx next_label;
    } cond;
    struct {
      rtx start_label;
      rtx end_label;
      rtx alternate_end_label;
      rtx continue_label;
    } loop;
    struct {
      rtx dispatch_point;               /* null for a dummy switch */
      case_node *case_tree;
      tree default_label;
      tree index_expression;
      tree index_nominal_type;
      const char *statement_kind_name;
      int32_t line_number_state;
    } sw;
  } u;
};
/* A jump to a label not yet emitted that leaves contours with cleanups or
   a saved stack level. */
struct goto_fixup_record {
  goto_fixup_record *next;
  rtx jump_position;                    /* deleted note before the jump; null: done */
  tree target;                          /* LABEL_DECL or null */
  tree scope_block;
  rtx target_code_label;
  int32_t block_count;
  rtx saved_stack_level;
  tree cleanup_lists;                   /* values: cleanup lists still to run */
};
/* The statement expander's per-function record. */
struct statement_state {
  nesting_record *innermost_block;
  nesting_record *innermost_stack_block;
  nesting_record *innermost_conditional;
  nesting_record *innermost_loop;
  nesting_record *innermost_switch;
  nesting_record *all_nesting;
  int32_t nesting_depth;
  int32_t block_count;
  tree last_expression_type;
  rtx last_expression_value;
  int32_t value_statement_depth;
  const char *statement_file;
  int32_t statement_line;
  goto_fixup_record *goto_fixups;
};
/* Cleanups of contours run inside exception regions. */
extern int use_eh_for_cleanups;
void init_statement_obstack(void);
void init_statement_state(void);
void free_statement_state(function_record *record);
void mark_statement_state(statement_state *state);
void enable_eh_for_cleanups(void);
void set_statement_location(const char *file, int line);
/* A line note at the end of the chain that also becomes the statement's
   location; the forced one is written even when its line is the last
   note's. */
rtx emit_line_note_at_end(const char *file, int line);
rtx emit_forced_line_note_at_end(const char *file, int line);
int inside_control_construct_p(void);
void emit_nop_after_label(void);
rtx label_rtx(tree label);
void emit_unconditional_jump(rtx label);
void expand_label_definition(tree label);
void register_nonlocal_label(tree label);
void expand_goto_statement(tree label);
void expand_goto_to_address(tree address);
void emit_nonlocal_jump(rtx frame, rtx stack_save, rtx handler);
void expand_goto_internal(tree label, rtx code_label, rtx last_insn);
int record_goto_fixup(tree label, rtx code_label, rtx last_insn);
void fix_pending_gotos(nesting_record *contour, rtx stack_level, tree cleanups, rtx first_insn,
                       int forbid_jump_in);
void fix_gotos_at_function_end(rtx first_insn);
/* F's nonlocal labels, never jumped to, stop being preserved and the
   stores of their handler addresses and of the stack level go. */
void delete_unused_goto_handlers(function_record *f);

/* expand/stmt-switch.cc: switch statements and case labels */
/* One case value or range; LOW and HIGH are the same node for a value. */
struct case_node {
  case_node *left;                      /* smaller ranges */
  case_node *right;                     /* larger ranges; in list form the next */
  case_node *parent;
  tree low;
  tree high;
  tree label;                           /* the LABEL_DECL */
  int32_t balance;                      /* AVL: -1 left deeper, +1 right deeper */
};
/* Case insertion: 0 done, 1 no switch, 2 duplicate (*DUPLICATE set),
   3 outside the index type, 4 empty range, 5 into a stack contour. */
void begin_switch_statement(int exit_allowed, tree index, tree type, const char *name);
void begin_dummy_switch(void);
void end_dummy_switch(void);
tree switch_index_type(void);
void warn_unreachable_switch_start(void);
int add_case_value(tree value, tree (*converter)(tree, tree), tree label, tree *duplicate);
int add_case_value_range(tree low, tree high, tree (*converter)(tree, tree), tree label,
                         tree *duplicate);
int insert_case_range(tree low, tree high, tree label, tree *duplicate);
case_node *case_tree_to_list(case_node *node, case_node *rest);
void free_case_tree(case_node *node);
void check_enumeration_coverage(tree type);
int64_t count_enumeration_values(tree type, int *sparseness);
void mark_handled_enumeration_values(tree type, unsigned char *bits, int64_t count,
                                     int sparseness);

/* expand/stmt-dispatch.cc: the dispatch of a switch statement: a jump
   table or a decision tree balanced by count or by character costs */
extern int use_character_costs;
extern int16_t character_cost_table[129];   /* index: value + 1, for -1 .. 127 */
void expand_end_case_type(tree index, tree source_type);
void merge_adjacent_cases(case_node *list);
int case_values_look_like_text(case_node *list);
void balance_case_list(case_node **head, case_node *parent);
void emit_case_decision_tree(rtx index, case_node *node, rtx default_label, tree index_type);
int case_node_low_bounded_p(case_node *node, tree index_type);
int case_node_high_bounded_p(case_node *node, tree index_type);
int case_node_bounded_p(case_node *node, tree index_type);
void emit_jump_if_equal(rtx a, rtx b, rtx label, int is_unsigned);
void emit_jump_unless_barrier(rtx label);

/* expand/expr-switch-table.cc: switch dispatch through a table of labels */
int switch_table_threshold(void);
int try_case_index_insn(tree index_type, tree index_expr, tree minval, tree range,
                        rtx table_label, rtx default_label);
int expand_switch_table_jump(tree index_type, tree index_expr, tree minval, tree range,
                             rtx table_label, rtx default_label);
void emit_table_jump(rtx index, machine_mode mode, rtx range, rtx table_label,
                     rtx default_label);

/* expand/stmt-asm.cc: asm statements. Operand lists are TREE_LISTs whose
   purpose is a TREE_LIST (name identifier or null, constraint string). */
void expand_simple_asm(tree string, int is_volatile);
void expand_asm_operands(tree string, tree outputs, tree inputs, tree clobbers,
                         int is_volatile, const char *file, int line);
bool check_output_constraint(const char **constraint_p, int number, int ninputs,
                             int noutputs, bool *allows_mem, bool *allows_reg,
                             bool *is_inout);
bool check_input_constraint(const char **constraint_p, int number, int ninputs,
                            int noutputs, int ninout, const char *const *constraints,
                            bool *allows_mem, bool *allows_reg);
bool check_asm_alternative_counts(tree outputs, tree inputs);
bool check_asm_operand_names(tree outputs, tree inputs);
tree substitute_asm_operand_names(tree string, tree outputs, tree inputs,
                                  const char **constraints);
char *resolve_operand_name_1(char *p, tree outputs, tree inputs);
int count_char_occurrences(int c, const char *text);

/* expand/stmt-loop.cc: expression statements, conditionals and loops */
void expand_expression_statement(tree exp, int want_value, int maybe_last);
void expand_plain_expression_statement(tree exp);
int warn_about_unused_value(tree exp);
void forget_last_expression(void);
tree begin_statement_expression(int has_scope);
/* finish_statement_expression(tree rtl_expr) is declared where it is called:
   the C parser has a static function of that name. */
void begin_conditional(tree condition, int exit_allowed);
void begin_elseif_branch(tree condition);
void begin_else_branch(void);
void add_elseif_condition(tree condition);
void end_conditional(void);
nesting_record *begin_loop(int exit_allowed);
nesting_record *begin_loop_with_continue_label(int exit_allowed);
nesting_record *begin_null_loop(void);
void mark_loop_continue_point(void);
void expand_end_loop(void);
void end_null_loop(void);
int jump_to_loop_continue(nesting_record *loop);
int jump_to_loop_end(nesting_record *loop);
int exit_loop_unless_condition(nesting_record *loop, tree condition);
int exit_loop_at_top_test(nesting_record *loop, tree condition);
int exit_innermost_exitable(void);
int outside_any_loop_p(void);
/* Subexpressions are kept in their own pseudos. */
int keep_subexpressions_p(void);

/* expand/stmt-block.cc: binding contours, declarations and cleanups */
void expand_start_bindings_and_block(int flags, tree block);
void end_binding_contour(tree vars, int mark_ends, int forbid_jump_in);
void begin_target_temp_scope(void);
void end_target_temp_scope(void);
void save_block_stack_level(void);
void expand_decl(tree decl);
void expand_variable_initializer(tree decl);
int register_block_cleanup(tree decl, tree cleanup);
int register_block_cleanup_eh(tree decl, tree cleanup, int exception_only);
void expand_anon_union_decl(tree decl, tree cleanup, tree members);
void expand_cleanup_list(tree list, tree skip, int in_fixup, int reachable);
void enter_conditional_cleanup_zone(void);
void leave_conditional_cleanup_zone(void);
int in_conditional_cleanup_zone_p(void);
nesting_record *innermost_block_record(void);
tree innermost_contour_cleanups(void);
int cleanups_pending_p(int this_contour_only);
void move_cleanups_to_outer_contour(void);
void report_unused_locals(tree vars);
void emit_nonlocal_goto_receivers(nesting_record *contour);
rtx emit_nonlocal_handler_label(rtx slot, rtx before);
void emit_nonlocal_goto_receiver(void);

/* expand/stmt-return.cc: return statements and tail recursion */
void expand_valueless_return(void);
void expand_return(tree value);
void expand_return_of_value(rtx value);
void jump_to_return_point(rtx last_insn);
/* A return whose return registers are loaded already (__builtin_return). */
void expand_return_of_loaded_registers(void);
int falls_through_at_end_p(void);
int turn_tail_recursion_into_jump(tree arguments, rtx last_insn);
int store_tail_recursion_arguments(tree arguments, tree parameters);

/* expand/expr-queue.cc: the expansion state of the current function, the
   increment queue, the direct load and store flags and the pending stack
   adjustment */
/* The per-function record of expression expansion. */
struct expansion_state {
  int32_t pending_stack_adjustment;     /* bytes of popped arguments not yet released */
  int32_t defer_pop_inhibit_depth;      /* 0: pops may be deferred */
  int32_t stack_delta_bytes;            /* stack lowered since the function's start */
  rtx saveregs_rtx;                     /* the register-save built-in's value, or null */
  rtx apply_args_rtx;                   /* the argument-block built-in's value, or null */
  rtx forced_label_list;                /* EXPR_LIST of labels whose address is taken */
  rtx increment_queue;                  /* QUEUED entries not yet emitted, newest first */
  int32_t queued_entries_made;          /* 1 once the function made a QUEUED entry */
};
/* The current function record's expansion state. */
expansion_state *current_expansion_state(void);
/* Per machine mode: some hard register loads from (stores to) memory in
   that mode with one recognised move. */
extern uint8_t direct_load_flags[MAX_MACHINE_MODE];
extern uint8_t direct_store_flags[MAX_MACHINE_MODE];
void init_direct_access_flags(void);
void init_expansion_state(void);
void mark_expansion_state(expansion_state *state);
struct function_record;
void free_expansion_state(function_record *record);
/* Internal error when increments are still queued. */
void finish_expr_for_function(void);
/* A QUEUED entry for VARIABLE's update BODY, made the queue's head. */
rtx enqueue_increment(rtx variable, rtx body);
/* shield_from_increment_queue's look at X for QUEUED entries. */
rtx shield_queued_entries(rtx x, int modify);
#if ZORB_CHECKING
/* Internal error when X holds a QUEUED entry. */
void verify_no_queued_entry(rtx x);
#endif
/* X in a form safe to put into an insn now (MODIFY: X is a destination):
   X itself, without a look, while the current function has made no
   QUEUED entry (none can be in X then: an entry is made only by
   enqueue_increment, and an expression's value never outlives its
   function's expansion). */
inline rtx shield_from_increment_queue(rtx x, int modify)
{
  function_record *f = current_function_record;
  if (f && f->expansion_state && !f->expansion_state->queued_entries_made) {
#if ZORB_CHECKING
    verify_no_queued_entry(x);
#endif
    return x;
  }
  return shield_queued_entries(x, modify);
}
int queued_subexpression_p(rtx x);
/* Emits every queued increment, newest first. */
void flush_increment_queue(void);
void reset_pending_stack_adjust(void);
void discard_pending_stack_adjust(void);
void flush_pending_stack_adjust(void);

/* expand/expr.cc: expression expansion: the entry, the dispatch over
   tree codes and the leaves */
/* What the caller of expand_expr wants of the value: expansion_modifier
   (config/i386/i386.h). */
/* Computes EXP; TARGET (or null) is a suggestion, const0_rtx() means the
   value is not wanted; MODE VOID asks for EXP's own mode. */
rtx expand_expr(tree exp, rtx target, machine_mode mode, expansion_modifier modifier);
/* Set while no CSE pass will see the insns made (-O0). */
extern int no_cse_expected;

/* expand/expr-assign.cc: assignments and stores of computed values */
rtx expand_assignment(tree to, tree from, int want_value, int suggest_reg);
rtx store_expr(tree exp, rtx target, int want_value);

/* expand/expr-incr.cc: the increment and decrement operators */
rtx expand_increment_or_decrement(tree exp, int post, int ignore);

/* expand/expr.cc: the object, bit size and position, variable offset,
   mode, signedness and volatility of the reference EXP. */
tree decompose_component_reference(tree exp, int64_t *bitsize, int64_t *bitpos,
                                   tree *offset, machine_mode *mode, int *unsignedp,
                                   int *volatilep);
/* The size of a variable-size type, expanded where it is declared. */
void expand_size_expression(tree size);

/* expand/integrate-copy.cc: a declaration of FROM copied for the function TO
   that a call of FROM is inlined into. */
tree clone_decl_into_caller(tree decl, tree from, tree to);

/* expand/function.cc: the labels the control-flow
   graph must keep: forced labels (address taken) and nonlocal-goto handler
   labels (the current record's), both EXPR_LISTs; and the exception
   layer's handler bookkeeping. */
extern rtx forced_labels;
extern rtx nonlocal_goto_handler_labels;
void forget_handler_at_label(rtx label);
int insn_can_throw_locally(rtx insn);
rtx reachable_handler_labels(rtx insn);

/* expand/alias-sets.cc: alias sets.  A set is a positive number from
   allocate_alias_set; 0 conflicts with every set; without
   -fstrict-aliasing every set is 0. */
/* A recording of a subset takes the subset's closure at that moment.
   Instead of copying that closure, each recording is stamped with a
   moment (a count of recordings) and a set's record links to the
   recorded sets that had records; the closure at moment M is what the
   record got before M plus, for each link recorded at moment L < M, the
   linked set's closure at L.  Memory is linear in the recordings. */
struct alias_set_record {
  int64_t set;
  splay_map *subsets;           /* keys: the sets recorded into this one;
                                   values: moment of the latest recording x 2,
                                   plus 1 when the key is on `linked` */
  growable_array *linked;       /* alias_set_record *: the recorded sets that
                                   had records when recorded */
  uint64_t zero_moment;         /* when set 0 was recorded; UINT64_MAX never */
  uint64_t walk_number;         /* the last conflict query that visited it */
  uint64_t walk_bound;          /* the largest moment bound it visited with */
};
/* Every record by set number; made by ensure_alias_set_records. */
extern splay_map *alias_set_records;
extern int64_t varargs_alias_set, frame_alias_set;   /* -1 until first use */
int64_t allocate_alias_set(void);
int64_t alias_set_for_varargs(void);
int64_t alias_set_for_frame(void);
/* The set of a type, or of the memory an expression refers to. */
int64_t alias_set_of_tree(tree t);
void record_alias_subset(int64_t superset, int64_t subset);
void record_component_alias_subsets(tree type);
int alias_sets_may_conflict_p(int64_t a, int64_t b);
int mem_alias_sets_disjoint_p(rtx mem1, rtx mem2);
/* Whether objects of the two types (either may be null) given the same
   memory must be taken to conflict. */
int types_must_conflict_p(tree t1, tree t2);
int type_has_readonly_fields_p(tree type);
int component_ref_addressable_p(tree t);
/* The one declaration a pointer-valued expression is based on, or null. */
tree find_pointer_base_decl(tree t);
alias_set_record *lookup_alias_set_record(int64_t set);
/* Makes the record map (at start-up). */
void ensure_alias_set_records(void);

/* expand/mem-attrs.cc: the memory attributes a tree gives a MEM */
/* Flags and attributes from a type, declaration or expression T that the
   MEM refers to, starting BITPOS bits below the object. */
void set_mem_attributes_minus_bitpos(rtx ref, tree t, int objectp,
                                     int64_t bitpos);
void apply_mem_attributes(rtx ref, tree t, int objectp);
tree component_ref_with_decl_base(tree t);

/* expand/constant-pool.cc: the per-function constant pool.  Equal
   constants of a function share one entry; every entry has an "LC" label
   and is written before the function's code when an insn still uses it. */
/* The number of the next "LC" label, shared with the file's constants. */
extern int constant_label_counter;
enum { CONSTANT_POOL_BUCKETS = 61, MAX_POOL_VECTOR_ELEMENTS = 16 };
/* Zero-filled before it is built; equal exactly when the contents are.
   Kind 1 a real (24 bytes) or an integer CONST_DOUBLE (low, high); 2 an
   integer or address (base identity, offset); 3 a vector (two words per
   element); 4 + n an address under a one-operand UNSPEC n; 0 another
   rtx (its own identity). */
struct rtx_constant_key {
  uint16_t kind;
  uint16_t mode;
  uint32_t unused;              /* always 0 */
  uint64_t value[2 * MAX_POOL_VECTOR_ELEMENTS];
};
struct rtx_constant_descriptor {
  rtx_constant_descriptor *next;        /* in its bucket */
  rtx mem;
  rtx_constant_key key;
};
struct pool_entry {
  rtx_constant_descriptor *descriptor;
  pool_entry *next;                     /* in creation order */
  pool_entry *next_in_bucket;           /* of pool_symbol_table */
  rtx constant;
  const char *label;                    /* "*LC<n>", the SYMBOL_REF's text */
  int32_t mode;                         /* machine_mode */
  int32_t label_number;
  int32_t align;                        /* bits */
  int64_t offset;                       /* bytes from the pool's start */
  int32_t marked;                       /* used by an insn; written */
};
struct function_record;
struct constant_pool_state {
  rtx_constant_descriptor *constant_key_table[CONSTANT_POOL_BUCKETS];
  pool_entry *pool_symbol_table[CONSTANT_POOL_BUCKETS];  /* by label text address */
  pool_entry *first, *last;             /* creation order; emptied when written */
  int64_t offset;                       /* bytes laid out so far */
  constant_pool_state *next_live;       /* every live pool, for the collector */
};
/* The private alias set of pool (and constant) memory; -1 until used. */
extern int64_t constant_alias_set;
int64_t constant_memory_alias_set(void);
void init_function_constant_pool(function_record *record);
void mark_function_constant_pool(constant_pool_state *state);
void free_function_constant_pool(function_record *record);
/* A MEM of the constant X in the current function's pool (VOID mode is
   placed as the word mode). */
rtx place_in_constant_pool(machine_mode mode, rtx x);
/* The entry of a pool SYMBOL_REF; another symbol is an internal error. */
pool_entry *find_pool_constant(function_record *record, rtx symbol);
rtx pool_constant_value(rtx symbol);
machine_mode pool_constant_mode(rtx symbol);
rtx pool_constant_value_in(function_record *record, rtx symbol);
machine_mode pool_constant_mode_in(function_record *record, rtx symbol);
/* (minus A B) of one base: the CONST_INT of the offsets' difference. */
rtx fold_same_base_difference(rtx x);
void decode_rtx_const(machine_mode mode, rtx x, rtx_constant_key *key);
int rtx_constant_hash(machine_mode mode, rtx x);
bool rtx_constant_matches_key_p(machine_mode mode, rtx x, rtx_constant_descriptor *d);
rtx_constant_descriptor *build_rtx_constant_key(machine_mode mode, rtx x);

/* expand/branch-predictors.cc: the branch predictors and the notes of
   their guesses on conditional jumps (the prediction pass is
   passes/predict.cc).  Probabilities are in 1/10000: of taking a jump, or
   of following an edge. */
enum predictor_number {
  predictor_combined, predictor_ds_theory, predictor_first_match, predictor_no_prediction,
  predictor_unconditional_jump, predictor_loop_iterations, predictor_builtin_expect,
  predictor_noreturn_call, predictor_loop_branch, predictor_loop_exit,
  predictor_loop_condition, predictor_loop_preconditioning, predictor_loop_header,
  predictor_pointer, predictor_opcode_positive, predictor_opcode_nonequal,
  predictor_fp_opcode, predictor_call, predictor_error_return,
  predictor_none                /* the terminating row: no predictor seen */
};
enum { predicted_not_taken = 0, predicted_taken = 1 };

struct branch_predictor_info {
  const char *name;
  int hit_rate;                 /* in 1/10000 */
  int flags;                    /* bit 0: first match */
};
extern const branch_predictor_info branch_predictor_table[predictor_none + 1];

/* INSN must be a conditional jump; prepends a REG_BR_PRED note. */
void predict_insn(rtx insn, int predictor, int probability);
/* The probability that a jump PREDICTOR guesses TAKEN (or not) is taken. */
int predictor_probability(int predictor, int taken);
/* Prepends to the conditional jump INSN the prediction of PREDICTOR (its
   index in the predictor table) that the jump is TAKEN or not. */
void predict_insn_by_predictor(rtx insn, int predictor, int taken);

/* expand/target-expander.cc: the expander's services to the target below
   it, which the toplevel installs as target_expander. */
extern const target_expander_services target_expander_record;

#endif
