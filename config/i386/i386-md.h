/* config/i386/i386-md.h: folder-private records of the code generated from
   the machine description (config/i386/md): the recogniser's match nodes,
   templates, buckets and candidates, read by the matcher engine in
   config/i386/i386-recog.cc. */
#ifndef ZORB_CONFIG_I386_MD_H
#define ZORB_CONFIG_I386_MD_H

#include "rtl/rtl.h"

#include <initializer_list>

enum md_node_kind : uint8_t {
  MDN_SKIP,       /* not looked at */
  MDN_RTX,        /* an rtx of CODE (and MODE unless 0xff); kids by format */
  MDN_OPERAND,    /* PRED (0: none) in MODE (0xff: VOID; 0xfe: the mode of
                     the rtx in slot VALUE); stored in SLOT */
  MDN_OPERATOR,   /* the same, with exactly N_KIDS operands matching the kids */
  MDN_DUP,        /* rtx_equal_p to SLOT */
  MDN_INT,        /* an integer field equal to VALUE */
  MDN_VECTOR,     /* a vector of exactly N_KIDS elements */
};

constexpr uint8_t MDN_ANY_MODE = 0xff, MDN_SLOT_MODE = 0xfe;

/* Kids of a node are the N_KIDS consecutive nodes from KIDS. */
struct md_match_node {
  md_node_kind kind;
  uint8_t mode;
  uint16_t code;
  int8_t slot;
  uint8_t n_kids;
  uint16_t pred;
  int32_t kids;
  int64_t value;
};

/* A template's matching function: the tests of md_match from its root
   node, written out (operands stored as it goes). */
typedef bool (*md_template_fn)(rtx x);

/* A template: the insn code, its omittable trailing clobbers, the length of
   its PARALLEL (0 for another top code), its condition (0: none), its
   root node and its matching function. */
struct md_recog_template {
  int16_t code;
  uint8_t omit;
  uint8_t n_elements;
  uint16_t cond;
  int32_t root;
  md_template_fn match;
};

/* A candidate of a bucket: a template in full or in its shortened form. */
struct md_recog_candidate {
  int16_t code;
  uint16_t tmpl;
  uint8_t shortened;
};

/* Candidates by shape: top code (bits 0-7), PARALLEL length (8-15), the
   first element's code (16-23), for a SET its source code (24-31) and
   destination mode (32-39); 0xff in a field is the wildcard, 0xfe "not a
   SET".  Sorted by key; the candidates of a bucket are in code order. */
struct md_recog_bucket {
  uint64_t key;
  int32_t first;
  int32_t count;
};

constexpr unsigned MD_KEY_WILD = 0xff, MD_KEY_NONE = 0xfe;

typedef int (*md_predicate_fn)(rtx op, machine_mode mode);
typedef int (*md_condition_fn)(rtx insn);

extern const md_match_node md_match_nodes[];
extern const md_recog_template md_recog_templates[];
extern const md_recog_candidate md_recog_candidates[];
extern const md_recog_bucket md_recog_buckets[];
extern const int md_recog_bucket_count;
extern const md_predicate_fn md_match_predicates[];

/* A split entry: its insn code, the template's top code and PARALLEL
   length (0 for another top code), its condition (0: none) in
   md_recog_conditions, its root node, its emitter, whether the
   condition asks for reload to have finished, and the template's
   matching function.  In code order. */
typedef rtx (*md_split_emitter_fn)(rtx *operands);
struct md_split_entry {
  int16_t code;
  uint16_t top_code;
  uint8_t n_elements;
  uint16_t cond;
  int32_t root;
  md_split_emitter_fn emit;
  uint8_t after_reload;
  md_template_fn match;
};
extern const md_split_entry md_split_entries[];
extern const int md_split_entry_count;
/* By insn code: 0 where no split entry's template can match a pattern
   that the code's template matches (so an insn recognised as the code is
   never split), 1 elsewhere. */
extern const uint8_t md_code_may_split[];
extern const md_condition_fn md_recog_conditions[];
/* Whether split entry ENTRY's condition can hold for a (first) SET whose
   destination and source have modes DEST and SRC: false only where a
   conjunct of the condition names modes of an operand stored from one of
   the two that exclude its mode. */
bool md_split_modes_may_pass(int entry, machine_mode dest, machine_mode src);

/* A peephole2 entry: its insn code, the top code and PARALLEL length
   (0 for another top code) of its first insn's pattern, its insn count,
   its condition (0: none) in md_recog_conditions, the root node of each
   insn's pattern, its emitter and each insn pattern's matching function.
   In code order. */
typedef rtx (*md_peephole2_emitter_fn)(rtx insn, rtx *operands);
struct md_peephole2_entry {
  int16_t code;
  uint16_t top_code;
  uint8_t n_elements;
  uint8_t n_insns;
  uint16_t cond;
  int32_t roots[4];
  md_peephole2_emitter_fn emit;
  md_template_fn match[4];
};
extern const md_peephole2_entry md_peephole2_entries[];
extern const int md_peephole2_entry_count;

/* config/i386/i386-recog.cc: matching one node against an rtx (the
   elements of shortened forms; the generated matching functions make the
   same tests). */
bool md_match(int node, rtx x);
/* Template TMPL (shortened: without its omitted clobbers) and its
   condition against PATTERN. */
bool md_template_matches(int tmpl, bool shortened, rtx pattern, rtx insn);

/* Whether predicate PRED (null: none) can accept an rtx of X's code:
   false only for the predicates whose accepted codes are known.  The
   splitter leaves out the entries whose SET operands' predicates refuse
   the pattern's codes. */
bool split_predicate_may_accept(md_predicate_fn pred, rtx x);

/* The splitter's matchers by shape (split_insn_pattern dispatches). */
rtx split_match_set(rtx pattern, rtx insn);
rtx split_match_parallel(rtx pattern, rtx insn);
rtx split_match_parallel_2(rtx pattern, rtx insn);
rtx split_match_parallel_3(rtx pattern, rtx insn);

/* The peephole2 matchers by the first insn's top code (peephole2_match
   dispatches). */
rtx peephole2_match_set(rtx pattern, rtx insn, int *match_length);
rtx peephole2_match_parallel(rtx pattern, rtx insn, int *match_length);

/* Building blocks of the emitters' replacements. */
inline rtx md_set(rtx dest, rtx src)
{
  return make_rtx_ee(SET, VOIDmode, dest, src);
}
inline rtx md_flags_clobber(void)
{
  return make_rtx_e(CLOBBER, VOIDmode, reg_rtx_for_regno(CCmode, 17));
}
inline rtx md_parallel(std::initializer_list<rtx> elements)
{
  rtx_vector *v = alloc_rtx_vector((int) elements.size());
  int i = 0;
  for (rtx e : elements)
    v->elem[i++] = e;
  return make_rtx_E(PARALLEL, VOIDmode, v);
}
/* Emits SET with a clobber of the flags. */
inline void md_emit_with_flags_clobber(rtx set)
{
  emit_insn_at_end(md_parallel({set, md_flags_clobber()}));
}

/* config/i386/i386-peephole2.cc: the terms of the peephole2 conditions
   and the bodies of the peephole2 emitters, named by the description's
   @peephole2 records.  A body runs inside the sequence the generated
   gen_peephole2_<code> opens after its scratch requests; it prepares the
   operands and emits the replacement. */
int peep2_long_insn_p(rtx insn);
int peep2_dies_here_p(rtx insn, rtx x);
int peep2_setcc_by_clear_p(rtx flags_source, rtx setcc_dest, rtx extend_dest);
int peep2_not_as_xor_p(rtx dest);
int same_reg_number_p(rtx x, rtx y);
int power_of_two_operand_p(rtx x);
bool peephole2_move_through_scratch(rtx *operands);
bool peephole2_push_double_word_halves(rtx *operands);
bool peephole2_store_double_word_halves(rtx *operands);
bool peephole2_store_zero_by_clear(rtx *operands);
bool peephole2_store_zero_by_wide_clear(rtx *operands);
bool peephole2_clear_register(rtx *operands);
bool peephole2_clear_strict_low_part(rtx *operands);
bool peephole2_set_register_all_ones(rtx *operands);
bool peephole2_setcc_by_clear(rtx *operands);
bool peephole2_block_compare(rtx *operands);
bool peephole2_block_compare_if_nonzero(rtx *operands);
bool peephole2_compare_zero_through_scratch(rtx *operands);
bool peephole2_not_as_xor(rtx *operands);
bool peephole2_test_as_and(rtx *operands);
bool peephole2_test_high_byte_as_and(rtx *operands);
bool peephole2_load_then_operate(rtx *operands);
bool peephole2_load_then_operate_reversed(rtx *operands);
bool peephole2_load_operate_store(rtx *operands);
bool peephole2_load_operate_store_reversed(rtx *operands);
bool peephole2_plus_with_flags(rtx *operands);
bool peephole2_plus_low_part(rtx *operands);
bool peephole2_mult_as_shift(rtx *operands);
bool peephole2_mult_low_part_as_shift(rtx *operands);
bool peephole2_compare_clobbering(rtx *operands);
bool peephole2_compare_128_clobbering(rtx *operands);
/* config/i386/i386-peephole2-stack.cc: stack-pointer adjustments as
   pushes and pops of the scratch registers. */
bool peephole2_stack_allocate_one(rtx *operands);
bool peephole2_stack_allocate_two(rtx *operands);
bool peephole2_stack_release_one(rtx *operands);
bool peephole2_stack_release_two(rtx *operands);
bool peephole2_stack_release_two_into_one(rtx *operands);
bool peephole2_stack_allocate_one_with_barrier(rtx *operands);
bool peephole2_stack_allocate_two_with_barrier(rtx *operands);
bool peephole2_stack_release_one_with_barrier(rtx *operands);
bool peephole2_stack_release_two_with_barrier(rtx *operands);
bool peephole2_stack_release_two_into_one_with_barrier(rtx *operands);

/* config/i386/i386-splits.cc: the bodies of the split emitters, named by
   the description's @split records.  Each runs inside the emitter's open
   sequence: it prepares the operands, emits the replacement and returns
   false when the split fails. */
bool split_push_double_word_immediate(rtx *operands);
bool split_store_double_word_immediate(rtx *operands);
bool split_push_pool_constant(rtx *operands);
bool split_push_sse_or_x87_register(rtx *operands);
bool split_load_pool_constant(rtx *operands);
bool split_zero_extend_hi_by_and(rtx *operands);
bool split_zero_extend_qi_by_and(rtx *operands);
bool split_zero_extend_without_flags(rtx *operands);
bool split_zero_extend_by_clear(rtx *operands);
bool split_push_float_extend(rtx *operands);
bool split_flag_test_set(rtx *operands);
bool split_flag_test_set_reversed(rtx *operands);
bool split_flag_test_jump(rtx *operands);
bool split_flag_test_jump_reversed(rtx *operands);
bool split_eh_return(rtx *operands);
bool split_long_move(rtx *operands);
bool split_clear_high_word(rtx *operands);
bool split_sign_extend_to_memory_in_place(rtx *operands);
bool split_sign_extend_to_memory_through_scratch(rtx *operands);
bool split_sign_extend_in_register_pair(rtx *operands);
bool split_fp_cond_jump(rtx *operands);
bool split_fp_cond_jump_with_scratch(rtx *operands);
/* Terms of the split conditions. */
int split_after_flow2_p(rtx insn);
int zero_extend_by_and_p(rtx insn);
int general_reg_p(rtx x);
int same_hard_register_p(rtx x, rtx y);
int x87_or_sse_reg_p(rtx x);
int x87_reg_p(rtx x);
int x87_or_sse_operand_p(rtx x);
int pool_constant_operand_p(rtx x);
int pool_constant_load_splittable_p(rtx dest, rtx src);

/* config/i386/i386-splits-arith.cc: the integer arithmetic splits. */
bool split_lea_plus_plus(rtx *operands);
bool split_lea_mult_plus(rtx *operands);
bool split_lea_mult_plus_plus(rtx *operands);
bool split_lea_plus_plus_zext(rtx *operands);
bool split_lea_mult_plus_zext(rtx *operands);
bool split_lea_mult_plus_plus_zext(rtx *operands);
bool split_add_zext(rtx *operands);
bool split_add_without_flags(rtx *operands);
bool split_add_in_di(rtx *operands);
bool split_signed_divmod(rtx *operands);
bool split_unsigned_divmod(rtx *operands);
bool split_bit_test_as_and(rtx *operands);
bool split_clear_low_halfword(rtx *operands);
bool split_clear_low_byte(rtx *operands);
bool split_clear_second_byte(rtx *operands);
bool split_complement_with_flags(rtx *operands);
bool split_complement_zext_with_flags(rtx *operands);
bool split_shift_as_mult(rtx *operands);
bool split_narrow_shift_as_mult(rtx *operands);
bool split_shift_zext_as_mult(rtx *operands);
int lea_split_modes_p(rtx op0, rtx a, rtx b, rtx c);
int different_hard_registers_p(rtx x, rtx y);

/* config/i386/i386-splits-float.cc: the x87 conversion splits. */
bool split_float_truncate(rtx *operands);
bool split_float_truncate_through_memory(rtx *operands);
bool split_fix_with_control_words(rtx *operands);
bool split_fix_through_temporary_with_scratch(rtx *operands);
bool split_fix_into_memory_with_scratch(rtx *operands);
bool split_fix_through_temporary(rtx *operands);
bool split_fix_into_memory(rtx *operands);
bool split_float_through_memory(rtx *operands);
bool split_float_arith_first_operand(rtx *operands);
bool split_float_arith_second_operand(rtx *operands);
int x87_conversion_mode_p(rtx x);

/* config/i386/i386-splits-sign.cc: floating negation and absolute value. */
bool split_neg_with_flags(rtx *operands);
bool split_abs_with_flags(rtx *operands);
bool split_neg_x87(rtx *operands);
bool split_abs_x87(rtx *operands);
bool split_sse_neg(rtx *operands);
bool split_sse_abs(rtx *operands);
bool split_neg_sign_word_low(rtx *operands);
bool split_abs_sign_word_low(rtx *operands);
bool split_neg_sign_word_high(rtx *operands);
bool split_abs_sign_word_high(rtx *operands);
bool split_neg_sign_dword(rtx *operands);
bool split_neg_sign_byte(rtx *operands);
bool split_abs_sign_byte(rtx *operands);
int sse_reg_p(rtx x);

/* config/i386/i386-splits-minmax.cc: minimum, maximum, SSE conditional
   moves. */
bool split_sse_min(rtx *operands);
bool split_sse_max(rtx *operands);
bool split_x87_min(rtx *operands);
bool split_x87_max(rtx *operands);
bool split_sse_movcc_elsewhere(rtx *operands);
bool split_sse_movcc_masks(rtx *operands);
bool split_sse_movcc_with_zero(rtx *operands);
int arms_match_compared_p(rtx op1, rtx op2, rtx op3, rtx op4);
int sse_register_mode_p(rtx x);
int sse_movcc_zero_arm_p(rtx op0, rtx op2, rtx op3);

/* config/i386/i386-splits-widen.cc: widened byte and halfword operations,
   vector pushes. */
bool split_widen_binary(rtx *operands);
bool split_widen_and_with_flags(rtx *operands);
bool split_widen_test(rtx *operands);
bool split_widen_neg(rtx *operands);
bool split_widen_not(rtx *operands);
bool split_widen_movcc(rtx *operands);
bool split_push_vector(rtx *operands);
int widening_wanted_p(rtx op0);
int widen_binary_p(rtx op0, rtx op2);
int widen_and_test_p(rtx insn, rtx op0, rtx op2);
int widen_test_p(rtx insn, rtx op1);
int conditional_moves_p(rtx op0);

/* config/i386/i386-expanders.cc: the expander protocol.  A generated
   expander copies its arguments into an operand array of
   MD_EXPANDER_SLOTS (the slots past the arguments are null, free for the
   body's own registers and labels), opens a sequence, runs the body the
   description names and then emits the description's elements.  A body
   that returns MD_EXPAND_PATTERN emitted nothing and leaves the whole
   expansion, one plain insn pattern, in operands[0]. */
constexpr int MD_EXPANDER_SLOTS = 16;
enum md_expand_result { MD_EXPAND_FAIL, MD_EXPAND_DONE, MD_EXPAND_EMIT, MD_EXPAND_PATTERN };
/* Emits one element by its kind: a jump, a call, a classified PARALLEL
   or a plain insn. */
void md_emit_expander_element(rtx x);
/* The internal error of an expander the description marks pending. */
[[noreturn]] void md_expander_not_written(const char *generator);

/* The bodies the description's @expander records name; OPERANDS is the
   expander's operand array. */
int expand_integer_compare(machine_mode mode, rtx *operands);
int expand_float_compare(rtx *operands);
int expand_move(machine_mode mode, rtx *operands);
int expand_vector_move(machine_mode mode, rtx *operands);
int prepare_source_not_memory(machine_mode mode, rtx *operands);
int expand_reload_outqi(rtx *operands);
int prepare_zero_extendhisi2(rtx *operands);
int expand_extendsidi2(rtx *operands);
int expand_truncdfsf2(rtx *operands);
int truncation_slot(machine_mode mode, rtx *operands);
int expand_sse_fix(machine_mode mode, rtx (*convert)(rtx, rtx), rtx *operands);
int expand_binary(rtx_code code, machine_mode mode, rtx *operands);
int expand_unary(rtx_code code, machine_mode mode, rtx *operands);
int fresh_register(machine_mode mode, int slot, rtx *operands);
int fresh_registers(machine_mode mode, int first, int second, rtx *operands);
int expand_sse_sign_op(machine_mode mode, rtx (*in_memory)(rtx, rtx),
                       rtx (*in_registers)(rtx, rtx, rtx), rtx *operands);
int prepare_sqrt(machine_mode mode, rtx *operands);
int expand_ffssi2(rtx *operands);
int expand_shift_adjust(int arithmetic, rtx *operands);
int prepare_high_byte_field(int reg_slot, int size_slot, rtx *operands);
int expand_setcc(rtx_code code, rtx *operands);
int expand_branch(rtx_code code, rtx *operands);
int expand_integer_cmove(rtx *operands);
int expand_fp_cmove(rtx *operands);
int prepare_conditional_trap(rtx *operands);
int expand_doloop_end(rtx *operands);
int expand_call(rtx *operands);
int expand_call_value(rtx *operands);
int expand_call_pop(rtx *operands);
int expand_call_value_pop(rtx *operands);
int expand_untyped_call(rtx *operands);
int expand_return(rtx *operands);
int expand_prologue(rtx *operands);
int expand_epilogue(int style, rtx *operands);
int expand_pro_epilogue_adjust_stack(rtx *operands);
int expand_eh_return(rtx *operands);
int expand_allocate_stack_worker(rtx *operands);
int expand_allocate_stack(rtx *operands);
[[noreturn]] int expand_builtin_setjmp_receiver(rtx *operands);
int expand_block_move(rtx *operands);
int expand_block_clear(rtx *operands);
int expand_strlen(rtx *operands);
int expand_cmpstrsi(rtx *operands);
int expand_string_move_step(machine_mode mode, rtx (*single)(rtx, rtx, rtx, rtx),
                            rtx *operands);
int expand_string_store_step(machine_mode mode, rtx (*single)(rtx, rtx, rtx), rtx *operands);
int prepare_sfence(rtx *operands);
int prepare_prefetch(rtx *operands);

#endif
