/* passes/gcse-internal.h: what the files of global CSE share: the pass
   memory, insn ordinals, the register-set table, the per-block store
   lists, the expression and set tables, the block properties and the
   walk sets.  Only passes/gcse*.cc include it. */
#ifndef ZORB_GCSE_INTERNAL_H
#define ZORB_GCSE_INTERNAL_H

#include "passes/passes-internal.h"
#include "base/base.h"
#include "base/flag-options.h"

/* ---- passes/gcse.cc: the driver and the tables ---- */

struct gcse_occurrence {
  gcse_occurrence *next;
  rtx insn;
  uint8_t deleted;              /* its computation became the reaching register */
  uint8_t copied;               /* a copy into the reaching register follows it */
};

struct gcse_expression {
  rtx expression;               /* expression table: the source; set table: a copy of the SET */
  int32_t index;                /* bit number in the per-block vectors */
  gcse_expression *next_in_bucket;
  gcse_occurrence *anticipatable;   /* the first per block */
  gcse_occurrence *available;       /* the last per block */
  rtx reaching_reg;             /* PRE and hoisting: carries the value */
};

struct gcse_table {
  gcse_expression **buckets;
  uint32_t bucket_count;
  uint32_t entry_count;
  int set_p;                    /* 1: the set table */
};

struct register_set_record {
  register_set_record *next;
  rtx insn;
};

extern FILE *gcse_dump;
extern int gcse_register_limit;         /* registers at or above it were made by the pass */
extern int64_t gcse_bytes;              /* memory counted for the dumps */
extern int gcse_result;                 /* jump optimisation must run again */
extern int gcse_insn_count;
extern gcse_table gcse_expression_table, gcse_set_table;
extern register_set_record **register_set_table;
extern int register_set_table_size;
extern bitvec **registers_set_in_block;
extern rtx *block_store_list, *block_canonical_store_list;
extern bitmap *walk_set_registers;     /* registers set so far in the walked block */

void *gcse_alloc(size_t bytes);         /* counted, freed with free() */
void *gcse_pool_alloc(size_t bytes);    /* counted, from the pass pool */
int insn_ordinal(rtx insn);
rtx insn_at_ordinal(int ordinal);
void record_register_set(int regno, rtx insn);
void record_memory_store(rtx insn);
void free_store_lists(void);
void free_per_pass_tables(void);
void allocate_per_pass_tables(void);

int expression_worth_hashing_p(rtx x);
int operands_unchanged_before_p(rtx x, rtx insn);
int operands_unchanged_after_p(rtx x, rtx insn);
int store_kills_memory_p(basic_block bb, int limit, rtx x, int available);
uint32_t hash_expr_1(rtx x, machine_mode mode, int *do_not_record);
int expr_equiv_p(rtx x, rtx y);
void size_table(gcse_table *table, int set_p);
void build_expression_table(void);
void build_set_table(void);
void free_table_buckets(gcse_table *table);
gcse_expression *find_expression(rtx x);
gcse_expression *find_register_set(int regno, rtx pattern);
gcse_expression *next_register_set(int regno, gcse_expression *entry);
/* The table's entries by index (freed with free()). */
gcse_expression **entries_by_index(gcse_table *table);
void dump_gcse_table(FILE *stream, const char *name, gcse_table *table);
const char *gcse_function_name(void);
inline bool gcse_constant_p(rtx x)
{
  switch (rtx_code_of(x)) {
  case CONST_INT: case CONST_DOUBLE: case CONST_VECTOR: case CONST: case SYMBOL_REF:
  case LABEL_REF: case HIGH: case CONSTANT_P_RTX:
    return true;
  default:
    return false;
  }
}

/* ---- passes/gcse-dataflow.cc: block properties and walk sets ---- */

void compute_block_properties(bitvec **transparent, bitvec **computed,
                              bitvec **anticipatable, int set_p);
void compute_transparency(rtx x, int index, bitvec **vectors, int set_p);
void reset_walk_sets(void);
void note_insn_sets(rtx insn);
int operands_untouched_p(rtx x, rtx insn);
int one_classic_elimination_pass(int pass);

/* ---- passes/gcse-cprop.cc: constant and copy propagation ---- */

int one_propagation_pass(int pass, int jumps);

/* ---- passes/gcse-pre.cc: partial redundancy elimination ---- */

int one_pre_pass(int pass);
rtx process_insert_insn(gcse_expression *entry);
/* Replaces the source of INSN, which computes ENTRY, by ENTRY's reaching
   register (made on first use); true when the insn accepts it. */
bool use_reaching_register(gcse_expression *entry, rtx insn);
void insert_insn_end_bb(gcse_expression *entry, basic_block bb, int pre);
/* Counts an insn PRE created (for its summary line). */
void count_pre_insn_created(void);

/* ---- passes/gcse-lm.cc: load motion ---- */

/* True while a PRE pass holds a non-empty load-motion list. */
bool load_motion_list_p(void);
void collect_load_motion_mems(void);
/* After the expression table is built: drops the invalid locations and
   those not in the table; dumps the list. */
void prune_load_motion_list(void);
bool valid_memory_entry_p(rtx mem);
/* Makes every store into ENTRY's location also set its reaching register. */
void reroute_location_stores(gcse_expression *entry);
void free_memory_list(void);

/* ---- passes/gcse-hoist.cc: code hoisting ---- */

int one_hoisting_pass(void);

/* ---- passes/gcse-null.cc: null-pointer check removal ---- */

int register_chunk_width(int n, int blocks, int limit);

#endif
