/* config/i386/i386-md.h: folder-private records of the code generated from
   the machine description (config/i386/md): the recogniser's match nodes,
   templates, buckets and candidates, read by the matcher engine in
   config/i386/i386-recog.cc. */
#ifndef ZORB_CONFIG_I386_MD_H
#define ZORB_CONFIG_I386_MD_H

#include "rtl/rtl.h"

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

/* A template: the insn code, its omittable trailing clobbers, the length of
   its PARALLEL (0 for another top code), its condition (0: none) and its
   root node. */
struct md_recog_template {
  int16_t code;
  uint8_t omit;
  uint8_t n_elements;
  uint16_t cond;
  int32_t root;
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
   md_recog_conditions, its root node and its emitter.  In code order. */
typedef rtx (*md_split_emitter_fn)(rtx *operands);
struct md_split_entry {
  int16_t code;
  uint16_t top_code;
  uint8_t n_elements;
  uint16_t cond;
  int32_t root;
  md_split_emitter_fn emit;
};
extern const md_split_entry md_split_entries[];
extern const int md_split_entry_count;
extern const md_condition_fn md_recog_conditions[];

/* config/i386/i386-recog.cc: matching one node against an rtx (the split
   and peephole2 matchers will share it). */
bool md_match(int node, rtx x);
/* Template TMPL (shortened: without its omitted clobbers) and its
   condition against PATTERN. */
bool md_template_matches(int tmpl, bool shortened, rtx pattern, rtx insn);

/* The splitter's matchers by shape (split_insn_pattern dispatches). */
rtx split_match_set(rtx pattern, rtx insn);
rtx split_match_parallel(rtx pattern, rtx insn);
rtx split_match_parallel_2(rtx pattern, rtx insn);
rtx split_match_parallel_3(rtx pattern, rtx insn);

/* config/i386/i386-splits.cc: the bodies of the split emitters, named by
   the description's @splits rows.  Each runs inside the emitter's open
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

#endif
