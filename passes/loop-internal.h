/* passes/loop-internal.h: what the files of the loop optimiser share: the
   pass's globals, the per-loop scan record with its register table, the
   movables of invariant motion, and the body-scan and emission helpers.
   Only passes/loop*.cc include it. */
#ifndef ZORB_LOOP_INTERNAL_H
#define ZORB_LOOP_INTERNAL_H

#include "passes/passes-internal.h"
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
/* The loop's entry for REGNO in its register table. */
inline loop_reg_entry &loop_reg(const loop *l, int regno)
{
  return loop_record(l)->regs.entries[regno];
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
/* Keeps the loop's invariant, unaliased memory locations in registers. */
void load_mems(loop *l);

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

#endif
