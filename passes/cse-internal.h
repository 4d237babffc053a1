/* passes/cse-internal.h: what the files of common-subexpression
   elimination share: the register records and quantities, the expression
   table, folding and canonical forms, the per-insn step and the block
   walk's globals.  Only passes/cse-*.cc include it. */
#ifndef ZORB_CSE_INTERNAL_H
#define ZORB_CSE_INTERNAL_H

#include "passes/passes-internal.h"
#include <climits>
#include "base/base.h"
#include "base/flag-options.h"

/* ---- passes/cse-tables.cc: registers, quantities, the table ---- */

struct cse_register_record {
  uint32_t epoch; /* valid in the stretch of this epoch only */
  uint32_t regno;
  int32_t quantity;             /* == regno: no valid quantity */
  int32_t tick;
  int32_t tick_in_table;        /* -1: nothing entered */
};

struct cse_quantity {
  rtx constant;
  rtx constant_insn;
  rtx compared_constant;
  int32_t compared_quantity;
  uint32_t first_register;
  uint32_t last_register;
  machine_mode mode;
  rtx_code comparison_code;     /* UNKNOWN (0): none */
};

struct equivalence_link {
  int32_t next_register;
  int32_t previous_register;
};

struct table_element {
  rtx expression;
  rtx canonical_expression;
  table_element *next_in_bucket, *previous_in_bucket;
  table_element *next_in_class, *previous_in_class;
  table_element *class_head;
  table_element *next_related;
  /* 0 once removed; the registers' use index names elements by it. */
  uint64_t serial;
  int32_t cost;
  int32_t register_cost;
  machine_mode mode;
  /* in_memory is set through set_element_in_memory, which puts the
     element on the memory list (on_memory_list). */
  uint8_t in_memory;
  uint8_t on_memory_list;
  uint8_t is_constant;
  uint8_t tried;
};

enum { CSE_TABLE_BUCKETS = 32 };

extern table_element *expression_table[CSE_TABLE_BUCKETS];
extern uint64_t hard_registers_in_table;
extern int hash_refused, hash_saw_memory;
extern rtx insn_being_scanned;

extern cse_quantity *quantity_table;      /* indexed from cse_register_count */
extern int next_quantity, quantity_limit, cse_register_count;
extern equivalence_link *equivalence_links;
extern int *insn_cuids;
extern int insn_cuid_limit;
extern int block_first_cuid, block_last_cuid;

cse_register_record *cse_register_record_for(unsigned regno);
inline int reg_quantity(unsigned regno) { return cse_register_record_for(regno)->quantity; }
inline bool reg_quantity_valid(unsigned regno)
{
  return cse_register_record_for(regno)->quantity != (int) regno;
}
inline cse_quantity &quantity_of(int q) { return quantity_table[q - cse_register_count]; }
inline int cuid_of_uid(int uid)
{
  return uid >= 0 && uid < insn_cuid_limit ? insn_cuids[uid] : 0;
}

bool fixed_hard_register_p(int regno);
void reset_cse_tables(void);
void make_new_qty(unsigned regno, machine_mode mode);
void make_regs_eqv(unsigned new_regno, unsigned old_regno);
void detach_register_from_class(unsigned regno);
int refresh_registers_in(rtx x);
int assign_register_quantity(rtx x, table_element *element, int modified);

unsigned canon_hash(rtx x, machine_mode mode);
unsigned hash_preserving_flags(rtx x, machine_mode mode);
unsigned string_hash_sum(const char *s);
unsigned table_bucket(rtx x, machine_mode mode);
/* table_bucket with both hash flags as they were; REFUSED (may be null)
   receives whether hashing refused X. */
unsigned bucket_keeping_flags(rtx x, machine_mode mode, bool *refused);
int exp_equiv_p(rtx x, rtx y, int validate, int equal_values);
inline bool element_valid_p(table_element *e)
{
  return rtx_code_of(e->expression) == REG || exp_equiv_p(e->expression, e->expression, 1, 0);
}
table_element *find_element(rtx x, unsigned bucket, machine_mode mode);
table_element *find_element_for_removal(rtx x, unsigned bucket, machine_mode mode);
rtx find_equivalent_of_code(rtx x, rtx_code code);
table_element *insert(rtx x, table_element *klass, unsigned bucket, machine_mode mode);
void remove_element(table_element *element, unsigned bucket);
/* Sets ELEMENT's in_memory; a store to memory looks at the elements that
   have had it set. */
void set_element_in_memory(table_element *element, int in_memory);
void forget_memory_elements(void);
void merge_classes(table_element *e1, table_element *e2);
void flush_table(void);
void invalidate(rtx x, machine_mode full_mode);
void remove_references_to_register(unsigned regno);
void remove_overlapping_subreg_references(unsigned regno, int offset, machine_mode mode);
void rehash_expressions_with(rtx x);
void invalidate_call_clobbered(void);
rtx related_value_equivalent(rtx x, table_element *element);
int varies_for_cse_p(rtx x, int for_alias);
bool fixed_base_address_p(rtx x);
bool constant_code_p(rtx x);

/* ---- passes/cse-fold.cc: folding, canonical registers, branches ---- */

extern int pool_constant_cost;
extern table_element *last_branch_class;

rtx fold_expression(rtx x, rtx insn);
rtx constant_equivalent(rtx x);
rtx_code trace_comparison_operands(rtx_code code, rtx *a1, rtx *a2, machine_mode *m1,
                                   machine_mode *m2);
rtx canonicalize_registers(rtx x, rtx insn);
void improve_address(rtx insn, rtx *loc, machine_mode mode);
void record_branch_equivalences(rtx insn, int taken);
void record_condition_equivalence(rtx_code code, machine_mode mode, rtx op0, rtx op1);

/* ---- passes/cse-insn.cc: one insn ---- */

extern int jumps_changed, sources_changed;

void cse_handle_insn(rtx insn, rtx libcall_insn);
/* Forgets what a store to DEST destroys (a REG, SUBREG or MEM; the operand
   of a STRICT_LOW_PART or bit-field in its own mode); other codes: nothing. */
void invalidate_destination(rtx dest);
rtx substitute_in_notes(rtx x, rtx object);
void forget_clobbered_locations(rtx pattern);

#endif
