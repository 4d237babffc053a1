/* expand/expand-internal.h: helpers shared by the files of expand/ only.
   Sections follow the source files that define them. */
#ifndef ZORB_EXPAND_INTERNAL_H
#define ZORB_EXPAND_INTERNAL_H

#include "expand/expand.h"

/* expand/expr.cc: the values expand_expr derives on entry, handed to the
   case expanders of the other expr*.cc files. */
struct expr_case {
  tree exp;
  rtx target;                   /* the working target (may have been dropped) */
  machine_mode tmode;           /* the requested mode */
  expansion_modifier modifier;
  tree type;
  machine_mode mode;            /* the type's mode */
  int unsignedp;
  rtx subtarget;                /* the target when it may serve as scratch */
  rtx original_target;          /* the caller's target */
  int ignore;                   /* the value is not wanted */
};
/* The shared zero constant a case returns when the value is not wanted. */
inline rtx ignored_value(void) { return const0_rtx(); }
/* An operand slot of a tree node that holds an rtx (the slots of
   save_expr, rtl_expr, with_cleanup_expr, goto_subroutine past their
   tree operands). */
inline rtx &tree_rtx_operand(tree t, int i)
{
  return reinterpret_cast<rtx &>(tree_operand(t, i));
}
/* The RTL of DECL, made when still missing. */
rtx decl_rtl_made(tree decl);

/* expand/expr-arith.cc: arithmetic, conversions, comparisons, truth values */
rtx expand_arith_case(expr_case *c);
/* The case's operation through TABLE on OP0 and OP1 (the binary tail). */
struct optab_record;
rtx expand_binary_tail(expr_case *c, optab_record *table, rtx op0, rtx op1);

/* expand/expr-stmt.cc: sequencing, assignment, evaluate-once, binding,
   cleanup, call and control-transfer expressions */
rtx expand_statement_like_case(expr_case *c);

/* expand/expr-cond.cc: the conditional expression */
rtx expand_cond_expr_case(expr_case *c);

/* expand/expr-ref*.cc: references, aggregates and addresses */
rtx expand_reference_case(expr_case *c);

/* expand/optabs.cc: reading the insn-code table */
inline machine_mode insn_operand_mode(int icode, int n)
{
  return (machine_mode) insn_code_table[icode].operands[n].mode;
}
/* Operand N's predicate accepts X in MODE (an absent predicate does). */
inline bool insn_operand_accepts(int icode, int n, rtx x, machine_mode mode)
{
  operand_predicate_fn predicate = insn_code_table[icode].operands[n].predicate;
  return !predicate || predicate(x, mode);
}
/* The pattern generated from the operands, null when the pattern has no
   generator or the expander refuses. */
rtx generate_insn_1(int icode, rtx op0);
rtx generate_insn_2(int icode, rtx op0, rtx op1);
rtx generate_insn_3(int icode, rtx op0, rtx op1, rtx op2);
rtx generate_insn_4(int icode, rtx op0, rtx op1, rtx op2, rtx op3);
rtx generate_insn_5(int icode, rtx op0, rtx op1, rtx op2, rtx op3, rtx op4);
/* The insn code of a named pattern (NO_INSN_CODE: none), looked up once
   per name by the caller's cache. */
int insn_code_by_name(const char *name, int *cache);

/* expand/explow.cc: REG marked as holding a pointer aligned to ALIGN bits
   (registers past the function's count, such as the cost probes' 10000,
   are left alone: the per-register table does not reach them). */
void mark_pointer_register(rtx reg, unsigned align);

/* expand/convert.cc: the marks of a SUBREG that stands for a variable
   kept promoted in a wider register (its in-struct flag) and extended
   unsigned (its unchanging flag). */
inline bool subreg_promoted_var_p(rtx x) { return x->in_struct; }
inline bool subreg_promoted_unsigned_p(rtx x) { return x->unchanging; }

/* expand/stmt.cc: the statement state and the nesting stack */
/* The current function's statement state, or null. */
statement_state *current_statement_state(void);
/* A new record on KIND_STACK's kind, its head filled; activate_nesting_record
   makes it the innermost of its kind and of all. */
nesting_record *push_nesting_record(nesting_record **kind_stack);
void activate_nesting_record(nesting_record **kind_stack, nesting_record *n);
/* Pops every record down to and including R. */
void pop_nesting_down_to(nesting_record *r);

/* expand/calls-args.cc: one actual argument of a call, in push order
   (element 0 is the last source argument). */
struct argument_info_record {
  tree tree_value;
  machine_mode mode;
  rtx value;
  rtx initial_value;            /* as first precomputed */
  rtx reg;                      /* hard register, group, or null: stack */
  rtx tail_call_reg;
  int unsignedp;
  int partial;                  /* words in registers; always 0 here */
  int pass_on_stack;
  args_size_pair offset, slot_offset, size, alignment_pad;
  rtx stack, stack_slot;        /* MEMs in the block (null when pushed) */
  rtx save_area;
};
void layout_call_arguments(int num_actuals, argument_info_record *args,
                           args_size_pair *args_size, int n_named, tree actparms,
                           tree fndecl, arg_passing_state *cum, int reg_parm_stack_space,
                           rtx *old_stack_level, int *old_pending_adj,
                           int *must_preallocate, int *flags);
int64_t compute_argument_block_size(int reg_parm_stack_space, args_size_pair *args_size,
                                    int preferred_boundary);
void precompute_arguments(int flags, int num_actuals, argument_info_record *args);
int tree_calls_function(tree exp, int which);
int decide_argument_preallocation(int must_preallocate, int num_actuals,
                                  argument_info_record *args, args_size_pair *args_size);
void compute_argument_stack_slots(argument_info_record *args, rtx argblock, int num_actuals);
void precompute_register_arguments(int num_actuals, argument_info_record *args,
                                   int *reg_parm_seen);
int store_one_arg(argument_info_record *arg, rtx argblock, int flags, int variable_size,
                  int reg_parm_stack_space);
void load_register_arguments(argument_info_record *args, int num_actuals, rtx *usage,
                             int flags);
/* An rtx of a size pair (a CONST_INT when constant). */
rtx args_size_rtx(const args_size_pair *pair);
/* The sibling-call alternative's record of the incoming argument bytes
   (the first BYTES of the area) its stores overwrote: begun empty,
   ended (freed) after the alternative is built. */
void begin_incoming_argument_tracking(int64_t bytes);
void end_incoming_argument_tracking(void);
/* Whether an insn after AFTER (all insns of the open sequence when null)
   refers to an incoming argument byte already overwritten. */
int incoming_overwritten_bytes_read_p(rtx after);
/* The same check for the insns that stored ARG, whose slot then counts
   as overwritten. */
int argument_store_overlaps_incoming_p(rtx after, argument_info_record *arg);
/* expand/calls.cc: a barrier after the last call insn (none between
   BEFORE_CALL and the end is an internal error); LIST with a
   (use (mem:BLK (scratch))) in front; a zero-extended copy of the
   stack-usage map at least NEEDED bytes long, installed (the caller frees
   it after restoring the old map). */
void emit_barrier_after_call(rtx before_call);
rtx add_memory_use(rtx list);
uint8_t *grow_stack_usage_map(int64_t needed);

/* expand/expmed.cc: the multiply plans remembered are forgotten (for a
   writer of the cost tables other than init_expansion_costs). */
void forget_multiply_plans(void);

/* expand/expmed-div.cc: division and remainder.  */
/* The state of one expand_divmod call. */
struct divmod_call {
  int rem_flag;
  tree_code code;
  machine_mode mode, cmode;     /* the mode asked for; the computation mode */
  rtx op0, op1, target, tquotient;
  int is_unsigned;
  int size;                     /* bits of cmode */
  int limit;                    /* cost budget of the sequences */
  bool constant, pow2;
  rtx last;                     /* the point a failed strategy returns to */
};
/* The floor, ceiling and round-to-nearest cases (expmed-div-round.cc):
   the quotient, or null with *RESULT the value when it is complete. */
rtx divmod_floor(divmod_call *d, rtx *result);
rtx divmod_ceiling(divmod_call *d, rtx *result);
rtx divmod_round(divmod_call *d);

/* expand/expr-constructor-set.cc: constructors of set types */
void store_set_constructor(tree exp, rtx target, int cleared, int64_t size);

/* expand/optabs-multiword.cc: expand_binop's open-coded strategies for
   integer modes wider than a word, tried in order after the wider
   patterns; null when none applies, the chain then as it was (LAST is
   expand_binop's point to discard back to). */
rtx expand_multiword_binop(machine_mode mode, optab_record *table, rtx op0, rtx op1,
                           rtx target, int is_unsigned, expansion_method next_method,
                           rtx last);

/* expand/expr-complex.cc: the complex strategies of expand_binop and
   expand_unop; null when they do not apply or fail (nothing emitted). */
rtx expand_complex_binop(machine_mode mode, optab_record *table, rtx op0, rtx op1,
                         rtx target, int is_unsigned, expansion_method method);
rtx expand_complex_negate(machine_mode mode, optab_record *table, rtx op0, rtx target,
                          int is_unsigned);

/* expand/integrate-*.cc: the state of one copy of a saved function's insns
   (an inlined call), and the copier's operations on it. */
struct const_equivalence {
  rtx value;
  unsigned age;                 /* ~0u: valid everywhere */
};
enum { INLINE_RECORDED_SET_MAX = 30 };
struct inline_remap_record {
  int integrating;
  tree fndecl;
  rtx insertion_point;
  growable_array *block_map;    /* of tree: the copies of the callee's blocks */
  rtx *reg_map;
  int reg_map_size;
  rtx *label_map;
  int label_map_size;
  rtx *insn_map;
  int min_insnno, max_insnno;
  const_equivalence *equivs;
  int equiv_size;
  unsigned const_age;
  rtx inline_target;
  rtx_vector *orig_asm_operands_vector;
  rtx_vector *copy_asm_operands_vector;
  rtx_vector *copy_asm_constraints_vector;
  rtx local_return_label;
  uint8_t *pointer_alignments;
  rtx *callee_reg_rtxes;
  int recorded_set_count;
  struct {
    rtx dest, value;
  } recorded_sets[INLINE_RECORDED_SET_MAX];
  rtx last_pc_value;
  rtx compare_src;
  machine_mode compare_mode;
};
/* The saved record being inlined (its constant pool supplies the pool
   constants), and the equivalence array of the current copy. */
extern function_record *inlining_source_record;
extern const_equivalence *current_const_equivalences;
void copy_insn_list(rtx insns, inline_remap_record *map, rtx static_chain_value);
void copy_inlined_insn_notes(rtx insns, inline_remap_record *map, int eh_region_offset);
rtx copy_rtx_and_substitute(rtx orig, inline_remap_record *map, int for_lhs);
rtx remapped_label(inline_remap_record *map, int label_number);
void copy_parameter_decls(tree first_parm, inline_remap_record *map, rtx_vector *arg_vector);
tree copy_block_tree(tree block, inline_remap_record *map);
void sort_block_map(inline_remap_record *map);
/* expand/integrate.cc: whether parameter I of a saved argument vector is
   never stored after the parameter set-up. */
int saved_parameter_read_only(rtx_vector *v, int i);
/* expand/integrate-subst.cc */
void substitute_constants_in_insn(rtx insn, inline_remap_record *map);
void subst_constants(rtx *loc, rtx insn, inline_remap_record *map, int memonly);
void forget_stored_equivalences(rtx dest, rtx store, void *map);
/* Makes the equivalence of REGNO available, growing the array. */
const_equivalence *equivalence_slot(inline_remap_record *map, int regno);
void set_equivalence(inline_remap_record *map, rtx reg, rtx value, unsigned age);
/* expand/integrate-entry.cc */
void map_inlined_entry_values(function_record *saved, inline_remap_record *map);

#endif
