/* passes/loop-internal.h: what the files of the loop optimiser share: the
   pass's globals, the per-loop scan record with its register table, the
   movables of invariant motion, and the body-scan and emission helpers.
   Only passes/loop*.cc include it. */
#ifndef ZORB_LOOP_INTERNAL_H
#define ZORB_LOOP_INTERNAL_H

#include "passes/passes-internal.h"
#include "base/base.h"
#include <cstdio>

/* ---- passes/loop.cc: discovery, the per-loop driver and the survey ---- */

struct loop_reg_entry {
  int32_t set_count;              /* saturates at 127; -1 candidate, -2 constant */
  int32_t set_count_before_motion;
  rtx single_use;                 /* the one using insn, const0_rtx for several */
  uint8_t cannot_optimise;
  uint8_t moved_once;
};

struct loop_reg_table {
  int32_t count;
  int32_t capacity;
  loop_reg_entry *entries;
  int32_t multiple_uses;
};

struct movable;

/* A memory location of the loop body: its MEM, the register that
   stands for it inside the loop once hoisted, and whether it may be. */
struct loop_mem_entry {
  rtx mem;
  rtx reg;
  int32_t optimise;
};

struct loop_scan_record {
  int32_t contains_call;
  int32_t contains_nonconst_call;
  int32_t contains_volatile;
  int32_t contains_table_jump;
  int32_t multiple_exit_targets;
  int32_t computed_jump_in_function;
  int32_t unknown_store;
  int32_t unknown_constant_store;
  int32_t store_count;
  rtx stored_mems;                /* EXPR_LIST of the non-BLK MEMs stored */
  rtx first_store_insn;
  movable *movables_head;
  movable *movables_tail;
  loop_reg_table regs;
  int32_t call_before_loop;
  loop_mem_entry *mem_table;      /* the survey's memory locations */
  int32_t mem_count;
  int32_t mem_capacity;
  /* What iteration counting found (passes/loop-iter.cc). */
  rtx initial_value;
  rtx compare_value;
  rtx final_value;
  rtx initial_value_reduced;
  rtx final_value_reduced;
  rtx iteration_register;
  rtx step;
  int32_t compare_code;
  struct iv_class *iteration_class;
  int32_t unroll_factor;
  int32_t preconditioned;
  /* Induction variables of the loop (passes/loop-iv.cc), live during its
     strength reduction only. */
  struct reg_iv_entry *reg_iv_table;
  int32_t reg_iv_count;
  struct iv_class *iv_classes;
  uint64_t iteration_count;       /* 0: not known */
};

/* Per-loop fields the optimiser keeps beside the shared loop record. */
struct loop_notes {
  rtx vtop_note;
  rtx cont_note;
  rtx start_note;
  rtx end_note;
  rtx top_label;
  rtx scan_start;
  rtx sink_insn;
  int32_t exit_count;
  rtx exit_labels;                /* EXPR_LIST of the LABEL_REFs leaving the loop */
};

extern FILE *loop_dump_stream;
extern int32_t *uid_luid_map;
extern loop **uid_loop_map;
extern int loop_uid_limit;
extern int max_reg_before_loop;
extern int loop_max_reg;
extern int loop_count;
extern int loop_optimiser_flags;

inline loop_scan_record *loop_record(const loop *l)
{
  return (loop_scan_record *) l->aux;
}
loop_notes *notes_of(const loop *l);

/* The insn's luid; 0 when it has none (a uid at or above the limit). */
inline int luid_of(rtx insn)
{
  int uid = insn_uid(insn);
  return uid < loop_uid_limit ? uid_luid_map[uid] : 0;
}
inline bool has_luid(rtx insn)
{
  return insn_uid(insn) < loop_uid_limit;
}
/* The innermost loop holding the insn; null outside loops or for new insns. */
inline loop *loop_of(rtx insn)
{
  int uid = insn_uid(insn);
  return uid < loop_uid_limit ? uid_loop_map[uid] : nullptr;
}

rtx loop_insn_after(const loop *l, rtx insn);
int count_loop_insns(const loop *l);
void scan_loop_regs(loop *l, int extra);
rtx loop_insn_hoist(const loop *l, rtx pattern);
rtx loop_insn_sink(const loop *l, rtx pattern);
int labels_in_range_p(rtx insn, int luid);
/* The loop's entry for REGNO in its register table; a register made
   after the table was last grown has none. */
inline loop_reg_entry &loop_reg(const loop *l, int regno)
{
  loop_reg_table &table = loop_record(l)->regs;
  if (regno < 0 || regno >= table.count)
    abort_with_location("loop.c", __LINE__, "loop_reg");
  return table.entries[regno];
}

/* ---- passes/loop-invariant.cc: loop-invariant code motion ---- */

struct movable {
  rtx insn;
  rtx source;
  rtx dest;
  rtx dependencies;               /* EXPR_LIST of rtxes that must be invariant */
  int32_t consec;
  uint32_t regno;
  int32_t lifetime;
  int32_t savings;
  uint8_t cond;
  uint8_t global;
  uint8_t done;
  uint8_t move_insn;
  uint8_t equiv_note;
  movable *forces;
  movable *next;
};

int invariant_in_loop_p(const loop *l, rtx x);
/* Finds the movables of the loop, records the forcing ones and, unless
   optimising for size, moves them. */
void find_and_move_movables(loop *l, int threshold, int insn_count);
void free_movables(loop *l);

/* ---- passes/loop-mem.cc: memory hoisting and copy propagation ---- */

/* walk_rtx_tree callback of the survey; DATA is the loop_scan_record. */
int record_loop_mem(rtx *location, void *data);
/* Keeps the loop's invariant, unaliased memory locations in registers
   (when loop_mem_hoisting_enabled). */
void load_mems(loop *l);
extern int loop_mem_hoisting_enabled;

/* ---- passes/loop-iter.cc: iteration counting ---- */

/* MULT1 * MULT2 + ADD1 in MODE, folded where possible. */
rtx fold_rtx_mult_add(rtx mult1, rtx mult2, rtx add1, machine_mode mode);
/* The value REG is known to hold on entry to the loop, else REG. */
rtx register_value_at_loop_entry(const loop *l, rtx reg);
/* A REG that is a term of both A and B (each a REG or a PLUS), or null. */
rtx shared_register_term(rtx a, rtx b);
/* X without its term REG. */
rtx subtract_reg_term(rtx x, rtx reg);
/* The off-by-one of a loop's final comparison CODE, with whether it
   compares unsigned and the direction the register must move (0 either). */
int comparison_off_by_one(rtx_code code, int *is_unsigned, int *direction);
/* The number of iterations of a loop whose register starts at INITIAL,
   changes by STEP each iteration and is compared by CODE with COMPARE at
   the end of the body, in MODE; 0 when unknown (never ending, not
   normal, or wrapping around the mode). */
uint64_t constant_iteration_count(rtx_code code, int64_t initial, int64_t compare,
                                  int64_t step, machine_mode mode);
/* The condition under which the loop's jump JUMP is taken, with an
   operand that varies in the loop first; null when there is none. */
rtx extract_loop_jump_condition(const loop *l, rtx jump);
/* The sum of the constant increments of the biv class, or null. */
rtx biv_class_increment(const struct iv_class *c);
/* How often the loop body runs (0: unknown); fills the record's
   iteration fields. */
uint64_t loop_iterations(loop *l);
/* On the main pass, a known count predicts the loop's last jump. */
void predict_loop_iterations(loop *l, int flags);

/* ---- passes/loop-prefetch.cc: prefetch insertion ---- */

int rtx_equal_for_prefetch_p(rtx x, rtx y);
/* Prefetches for the loop's address givs that walk memory. */
void insert_loop_prefetches(loop *l);

/* ---- passes/loop-iv.cc: induction variable discovery ---- */

enum { IV_KIND_UNKNOWN, IV_KIND_BASIC, IV_KIND_NOT_BASIC, IV_KIND_GENERAL };
enum { GIV_IN_ADDRESS, GIV_IN_REGISTER };

/* iv_record flags. */
enum {
  IV_REPLACEABLE = 1,
  IV_NEVER_REPLACEABLE = 2,
  IV_IGNORED = 4,
  IV_COMPUTABLE_ANYWHERE = 8,
  IV_EVERY_ITERATION = 16,
  IV_MAYBE_MULTIPLE = 32,
  IV_UNDERIVABLE = 64,
  IV_DIES_AFTER_REDUCTION = 128,
};
/* iv_record flags2. */
enum {
  IV_HAS_OWN_SPLIT_REG = 2,
  IV_SHARES_COMBINED_REG = 4,
  IV_NO_CONST_ADDEND = 8,
  IV_SPLIT_DONE = 16, /* split by the unroller's copies */
};
/* iv_class flags. */
enum {
  IV_CLASS_INCREMENTED = 1,
  IV_CLASS_ELIMINABLE = 2,
  IV_CLASS_NONNEG = 4,
  IV_CLASS_REVERSED = 8,
  IV_CLASS_FULLY_REDUCED = 16,
};

/* One biv step or one giv.  A step's multiplier is 1 for an increment by
   ADDEND and 0 for a set to the invariant ADDEND; a giv's value is
   MULTIPLIER * SRC_REG + ADDEND. */
struct iv_record {
  rtx insn;
  rtx reduced_reg;
  rtx src_reg;
  int32_t giv_kind;
  rtx dest_reg;
  rtx *address_slot;
  machine_mode mode;
  rtx mem_ref;
  rtx multiplier;
  rtx addend;
  int32_t benefit;
  rtx final_value;
  int32_t combine_count;
  uint32_t flags;
  uint32_t flags2;
  int32_t lifetime;
  rtx step_adjust;
  rtx ext_dependent;
  iv_record *next;
  iv_record *combined_into;
  int64_t split_offset;
  iv_record *same_insn_giv;
};

/* One biv register with its steps and the givs computed from it. */
struct iv_class {
  uint32_t regno;
  int32_t step_count;
  iv_record *steps;
  int32_t giv_count;
  iv_record *givs;
  int32_t benefit_sum;
  rtx initial_value;
  rtx initial_test;
  rtx final_value;
  iv_class *next;
  rtx init_insn;
  rtx init_set;
  uint32_t flags;
};

struct reg_iv_entry {
  int32_t kind;
  void *info;                     /* iv_class of a biv, iv_record of a register giv */
};

/* Pseudo of the pointer mode standing for the register of address givs. */
extern rtx address_giv_placeholder;

inline reg_iv_entry *reg_iv(const loop *l, int regno)
{
  loop_scan_record *record = loop_record(l);
  return regno >= 0 && regno < record->reg_iv_count ? &record->reg_iv_table[regno] : nullptr;
}
inline int reg_iv_kind(const loop *l, int regno)
{
  reg_iv_entry *e = reg_iv(l, regno);
  return e ? e->kind : IV_KIND_UNKNOWN;
}
inline iv_class *reg_iv_class(const loop *l, int regno)
{
  reg_iv_entry *e = reg_iv(l, regno);
  return e && e->kind == IV_KIND_BASIC ? (iv_class *) e->info : nullptr;
}

void loop_biv_dump(const iv_record *v, FILE *stream);
void loop_giv_dump(const iv_record *v, FILE *stream);
void find_loop_bivs(loop *l);
void find_biv_init_insns(loop *l);
void find_biv_initial_values(loop *l);
void find_loop_givs(loop *l);
/* Frees the classes, their records and the register table of the loop. */
void free_loop_ivs(loop *l);
int valid_biv_initial_value_p(rtx x, rtx insn, rtx loop_start);
/* INSN comes before REFERENCE in the loop's luid order. */
int loop_insn_first_p(rtx insn, rtx reference);
/* REG's recorded last use lies between INSN and the next label or jump. */
int last_use_before_label_or_jump_p(rtx reg, rtx insn);
rtx extend_for_giv(const iv_record *v, rtx value);
/* The givs of an extension of C's biv are kept only where the biv's
   values over the loop are known to fit its mode; 0 when one was not. */
int check_ext_dependent_givs(const loop_scan_record *record, iv_class *c);
/* Gives the register givs that are dead or computable at loop exit
   their final value, making them replaceable. */
void mark_final_value_givs(loop *l);

/* ---- passes/loop-iv-giv.cc: giv expression analysis ---- */

int general_induction_var(const loop *l, rtx x, rtx *src_reg, rtx *addend, rtx *multiplier,
                          rtx *extension, int is_address, int *benefit, machine_mode address_mode);
rtx simplify_giv_expr(const loop *l, rtx x, rtx *extension, int *benefit);
rtx invariant_sum_plus_const(rtx sum, rtx c);
rtx invariant_sum_plus(machine_mode mode, rtx a, rtx b);

/* ---- passes/loop-final.cc: values after the loop ---- */

/* A jump after INSN, up to the loop's last insn, goes back to a label
   from the loop's start note up to INSN. */
int back_jump_into_range_p(const loop *l, rtx insn);
/* REG is read on no path from the loop's exits before it is set. */
int reg_dead_after_loop_exit_p(const loop *l, rtx reg);
/* The value the biv of C, or the giv V, has after the loop: a new
   register set after it, the constant 0 when no value is needed, or
   null when none was found. */
rtx compute_final_biv_value(loop *l, iv_class *c);
rtx final_giv_value(loop *l, iv_record *v);
/* For a loop with exits: the value the biv of C has when the loop ends
   at its last test, set before the loop into a new register, when the
   iteration count gives it and the biv is dead after every exit (or,
   with EXITS_MAY_READ, whatever the exits read); else null. */
rtx final_biv_value_before_loop(loop *l, iv_class *c, bool exits_may_read);

/* ---- passes/loop-unroll.cc: unrolling ---- */

struct copy_remap_record;
enum unroll_kind { UNROLL_COMPLETE, UNROLL_MODULO, UNROLL_NAIVE };
/* The number of copies for a loop of INSN_COUNT insns running COUNT
   times (0: unknown), with the kind of unrolling in *KIND. */
int unroll_number(uint64_t count, int insn_count, int *kind);
/* Replaces the body of a loop of INSN_COUNT insns by copies;
   TRUST 0: the iteration fields of the loop's record are not used. */
void unroll_loop(loop *l, int insn_count, int trust);
int precondition_loop_p(loop *l, rtx *initial_value, rtx *final_value, rtx *increment,
                        machine_mode *mode);
void copy_loop_body(loop *l, rtx copy_start, rtx copy_end, copy_remap_record *map, rtx exit_label,
                    int last, int kind, rtx start_label, rtx loop_end, rtx insert_before,
                    rtx notes_from);
rtx initial_reg_note_copy(rtx notes, copy_remap_record *map);
void final_reg_note_copy(rtx *notes, copy_remap_record *map);
void emit_unrolled_add(rtx dest, rtx src, rtx increment);
void reset_unroll_reg_map(copy_remap_record *map, int limit);
int reg_set_dominates_use_p(int regno, int first_uid, int last_uid, rtx copy_start, rtx copy_end);
rtx loop_entry_jump_to_cont(rtx start_note, rtx cont_note);
/* X with every biv replaced by the register its split copies step. */
rtx remap_split_biv_refs(const loop *l, rtx x);

/* ---- passes/loop-split.cc: induction variable splitting ---- */

/* Per register, while a loop is unrolled: the offset a split register's
   copies add to its value at the start of the unrolled group (null: not
   split), and its updates per iteration. */
extern rtx *split_reg_values;
extern int32_t *split_reg_update_counts;
/* Per register: the giv whose updates of that register move the split
   address givs combined into it. */
extern iv_record **combined_address_givs;
/* Per register: a split biv that an exit of the loop reads, stored at
   every exit of the copies (which step a register of their own). */
extern uint8_t *split_exit_stores;
extern int split_reg_count;
/* Chooses the registers split in unrolling of KIND by UNROLL copies;
   the number of their updates per iteration. */
int find_splittable_regs(loop *l, int kind, int unroll);
int find_splittable_givs(loop *l, iv_class *c, int kind, rtx increment, int unroll);
/* The address giv V's dest_reg, and it plus INCREMENT x (UNROLL - 1),
   are valid in its insn (which keeps its address). */
int verify_addresses(iv_record *v, rtx increment, int unroll);
/* The constant the update insn INSN with SET adds to register REGNO
   (directly or through a temporary set just before), or null. */
rtx calculate_giv_inc(rtx set, rtx insn, int regno);

/* ---- passes/loop-strength.cc: the induction-variable driver, strength
   reduction and giv combination ---- */

void reduce_loop_ivs(loop *l, int flags);
/* REG = B * M + A as a sequence. */
rtx build_mult_add_seq(rtx b, rtx m, rtx a, rtx reg);
/* The insn clobbers the flags register. */
bool insn_clobbers_flags_p(rtx insn);
/* The flags are read at the loop's start before being set, so nothing
   that clobbers them may go before it. */
bool flags_live_at_loop_start_p(const loop *l);
int loop_biv_eliminable_p(loop *l, iv_class *c, int threshold, int insn_count);
void combine_class_givs(const loop_reg_table *table, iv_class *c);
/* G2 computed from G1's register (an rtx of G1's dest_reg), or null. */
rtx givs_combinable_p(const iv_record *g1, const iv_record *g2);
rtx express_giv_by_giv(const iv_record *g1, const iv_record *g2);
/* X with B = A * M + X, or null. */
rtx express_addend_difference(rtx a, rtx b, rtx m);
int compare_combine_stats(const void *x, const void *y);
int giv_reduction_benefit(const loop *l, const iv_class *c, const iv_record *v, rtx test_reg);
/* A * B costs no multiply insn. */
int cheap_product_p(rtx a, rtx b);
/* The cost of computing REG = B * M + A. */
int mult_add_cost(rtx b, rtx m, rtx a, rtx reg);
/* REG = B * M + A before INSN (before the loop when INSN is null). */
void emit_mult_add_before(loop *l, rtx b, rtx m, rtx a, rtx reg, rtx insn);
void emit_mult_add_before_loop(loop *l, rtx b, rtx m, rtx a, rtx reg);

/* ---- passes/loop-reverse.cc: loop reversal and biv elimination ---- */

/* Makes a loop whose counter only counts up to a bound count down to
   zero, or notes that a count-down loop's counter stays non-negative;
   1 when it did either. */
int try_loop_reversal(loop *l, int insn_count);
/* Every use of the biv of C in the loop can go through a reduced giv
   (ELIMINATE: is rewritten so). */
int eliminate_biv_uses(loop *l, iv_class *c, int eliminate, int threshold, int insn_count);
int eliminate_biv_in_rtx(loop *l, rtx x, rtx insn, iv_class *c, int eliminate, rtx where);
/* INSN becomes the recorded last use of the registers of X used before it. */
void update_reg_last_use(rtx x, rtx insn);

#endif
