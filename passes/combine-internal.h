/* passes/combine-internal.h: what the files of the instruction combiner
   share: the register facts the known-bits queries read, the known
   nonzero bits and sign-bit copies of an expression, the shift
   simplifier, the combiner's builders, narrowing to the bits needed,
   compound operations, the comparison simplifier and the simplifiers of
   conditional values, SETs and logical operations.
   Only passes/combine*.cc and their unit tests include it. */
#ifndef ZORB_COMBINE_INTERNAL_H
#define ZORB_COMBINE_INTERNAL_H

#include "passes/passes-internal.h"

/* ---- passes/combine-bits.cc: known nonzero bits, sign-bit copies ---- */

/* What the combiner knows of one register.  The history part (the last
   value set and what was known of it then) is current while
   last_set_value is set and the tests of register_history_current hold;
   the known part holds over the whole function while known_bits_valid
   is set (0 there: nothing known). */
struct combine_register_facts {
  rtx last_set_value;
  rtx last_set_insn;
  rtx last_death_insn; /* last insn with a REG_DEAD note of it */
  uint64_t last_set_nonzero_bits;
  int32_t last_set_label_tick;
  int32_t value_use_tick;       /* label tick when a recorded value named it */
  uint8_t last_set_mode;        /* machine_mode */
  int8_t last_set_sign_copies;
  uint8_t last_set_invalid; /* stored while a value named it */
  uint8_t known_sign_copies;
  uint64_t known_nonzero_bits;
};

/* One record per register number below combine_facts_count; null while
   the combiner keeps no facts (outside the pass). */
extern combine_register_facts *combine_facts;
extern int combine_facts_count;
extern int current_label_tick;
extern int substitution_low_cuid;
extern bool known_bits_valid;

/* A superset of the bits that may be nonzero in X's value seen in MODE
   (all 64 bits of a CONST_INT, not reduced to MODE). */
uint64_t nonzero_bits(rtx x, machine_mode mode);
/* How many high-order bits of X's value in MODE (VOIDmode: X's own mode)
   are known equal to its sign bit, the sign bit included; at least 1. */
unsigned int count_sign_bit_copies(rtx x, machine_mode mode);

/* ---- passes/combine-shift.cc: shift simplification and builders ---- */

/* Folds an operation CODE with CONSTANT, applied to a value before the
   pending outer operation *OUTER_CODE with *OUTER_CONST, into that
   pending operation (UNKNOWN: none; SET: the result is the constant
   itself; AND, IOR, XOR, PLUS or NEG).  *COMPLEMENT is set when the value
   must be complemented first.  0, nothing changed, when they do not
   combine. */
int merge_outer_operation(rtx_code *outer_code, int64_t *outer_const, rtx_code code,
                          int64_t constant, machine_mode mode, bool *complement);
inline bool shift_code_p(rtx_code code)
{
  return code == ASHIFT || code == ASHIFTRT || code == LSHIFTRT || code == ROTATE
         || code == ROTATERT;
}
/* The simplest rtx equal to (CODE MODE VAROP COUNT); X, when given, is
   that shift itself, returned or reused where nothing simpler exists.  A
   count outside MODE's width is never folded. */
rtx simplify_constant_shift(rtx x, rtx_code code, machine_mode mode, rtx varop, int count);
/* CODE, the machine's code of PATTERN or -1; for an unrecognised
   PATTERN that copies a location to itself, the code of a no-op move
   (INT32_MAX: the pass deletes the insn) with *CLOBBERS 0. */
int no_op_move_code(rtx pattern, int code, int *clobbers);
/* X's low part in MODE, or the failure marker (a CLOBBER of CONST_INT
   0). */
rtx combine_lowpart(machine_mode mode, rtx x);
/* The simplified (CODE MODE A B). */
rtx combine_binary_op(rtx_code code, machine_mode mode, rtx a, rtx b);

/* X with operand I replaced by OP: a new node when it differs, since
   the combiner's rewrites never change the expression they are given. */
inline rtx combine_with_operand(rtx x, int i, rtx op)
{
  if (rtx_op(x, i) == op)
    return x;
  rtx y = copy_rtx_top_level(x);
  rtx_op(y, i) = op;
  return y;
}

/* ---- passes/combine-narrow.cc: narrowing to the bits needed ---- */

/* An expression in MODE whose bits under MASK equal those of X (other
   bits may differ).  EQUAL_REG, when given, may stand for a register
   holding the same value.  NO_ZERO_SHORTCUT keeps X from becoming 0 when
   none of its possibly nonzero bits is wanted.  A CLOBBER when X is one
   or a low part cannot be formed. */
rtx narrow_to_mask(rtx x, machine_mode mode, uint64_t mask, rtx equal_reg, int no_zero_shortcut);
/* An expression equal to (and:MODE OPERAND CONSTANT); X, when given, is
   such an AND whose nodes may be reused. */
rtx simplify_and_with_constant(rtx x, machine_mode mode, rtx operand, int64_t constant);

/* ---- passes/combine-compound.cc: extraction and field stores ---- */

/* An extension or extraction X as shifts or a shift and a mask, or X. */
rtx expand_compound_to_shifts(rtx x);
/* The SET X into part of a register as a SET of the whole, or X. */
rtx widen_field_assignment(rtx x);
/* The field of BIT_LEN bits of SOURCE at BIT_POS (or the variable
   BIT_POS_RTX), zero-extended when ZERO_EXTEND_P, in RESULT_MODE; a
   destination with FOR_DESTINATION.  Null when no form fits. */
rtx build_extraction(machine_mode result_mode, rtx source, int64_t bit_pos, rtx bit_pos_rtx,
                     int64_t bit_len, int zero_extend_p, int for_destination, int for_comparison);
/* X shifted right by SHIFT_COUNT where X is a left shift by at least
   that much under NEG, NOT and constants with clear low bits; or null. */
rtx strip_left_shift(rtx x, int shift_count);
/* X with shift pairs and masks as extensions and extractions (and, with
   CONTEXT_CODE MEM, inside an address, left shifts as multiplications);
   COMPARE: X is compared with 0. */
rtx rebuild_compound_operation(rtx x, rtx_code context_code);
/* The position of the lowest one bit of M, its run of ones' length in
   *FIELD_LEN; -1 when M's one bits are not one run (or M is 0 or all
   ones). */
int field_position_from_mask(uint64_t m, int *field_len);
bool same_field_location_p(rtx x, rtx y);
/* The SET X as a store to a field destination, or X. */
rtx recognize_field_store(rtx x);
/* PATTERN's SET sources rebuilt by rebuild_compound_operation and its
   register stores by recognize_field_store; PATTERN when unchanged. */
rtx rebuild_compound_pattern(rtx pattern);

/* ---- passes/combine-compare.cc: comparison simplification ---- */

/* Rewrites (CODE *OP0 *OP1) into the simplest equal comparison and
   returns its code; both locations receive the new operands. */
rtx_code simplify_compare_operands(rtx_code code, rtx *op0, rtx *op1);
/* The code of the reverse of COMPARISON, or UNKNOWN. */
rtx_code combiner_reversed_code(rtx comparison);
/* (reverse-code MODE OP0 OP1) simplified, or null when the reverse is
   not known. */
rtx combiner_reversed_comparison(rtx comparison, machine_mode mode, rtx op0, rtx op1);

/* ---- passes/combine-set.cc: conditional, SET and logical rules ---- */

/* X, an IF_THEN_ELSE, simplified. */
rtx simplify_conditional_value(rtx x);
/* X, a SET, simplified: a SET, a RETURN for (set (pc) (return)), or the
   failure marker. */
rtx simplify_set_pattern(rtx x);
/* X, an AND, IOR or XOR, simplified; FINAL_PASS as for
   combine_simplify_rtx. */
rtx simplify_logical(rtx x, int final_pass);
/* A condition on which X takes one of two values, *WHEN_TRUE when it
   holds and *WHEN_FALSE when not: a comparison, or an expression E
   standing for (ne E 0).  Null (X in both) when none is found. */
rtx split_into_condition(rtx x, rtx *when_true, rtx *when_false);
/* X simplified knowing that (RELATION REG VALUE) holds. */
rtx apply_known_condition(rtx x, rtx_code relation, rtx reg, rtx value);
/* (inner (outer A B) W) for X = (outer (inner A W) (inner B W)) where
   the operations distribute, else X. */
rtx distribute_inner_operation(rtx x);
/* X with every operation simplified again, from the leaves up. */
rtx resimplify_expression(rtx x);

/* ---- passes/combine-merge.cc: the merge tests ---- */

/* INSN's SET may be substituted into I3 (SUCC: the middle insn of
   three, when INSN is the earliest); on success *DEST and *SRC are its
   destination and source. */
bool insn_can_merge_p(rtx insn, rtx i3, rtx succ, rtx *dest, rtx *src);
/* The pattern at LOCATION (of I3, or null) may receive the values of
   I2DEST and I1DEST (or null); with I1_NOT_IN_SRC, I1DEST must not be
   read by a SET's source.  *KILLED, when given, receives the register
   a SET stores whose old value I3 reads (at most one). */
bool merge_target_pattern_ok_p(rtx i3, rtx *location, rtx i2dest, rtx i1dest, bool i1_not_in_src,
                               rtx *killed);
bool has_multiply_or_divide_p(rtx x);
/* has_volatile_asm_or_unspec_p of PAT, and whether PAT mentions an
   ASM_OPERANDS: both no without a walk while volatile_asm_possible_p
   says no such node is in the function (the checking build walks anyway
   and aborts on a yes). */
int combine_volatile_asm_p(rtx pat);
bool combine_asm_operands_p(rtx pat);

/* ---- passes/combine.cc: the pass's numbering of the insns ---- */

struct undo_record;
/* The changes of the current attempt, and the later insn whose pattern
   the attempt changes with the merge (a flags user whose comparison
   took a new mode), or null. */
struct undo_buffer {
  undo_record *undos; /* most recent first */
  undo_record *frees;
  int count; /* records on UNDOS */
  rtx other_insn;
};
extern undo_buffer combine_undo_buffer;
/* The insn the current attempt substitutes into. */
extern rtx substitution_insn;
/* The code of *PATTERN as INSN's pattern, or -1; *PATTERN may gain the
   clobbers its machine pattern needs, and *UNUSED_NOTES (when given) a
   REG_UNUSED note for each register they clobber. */
int recognize_combined_pattern(rtx *pattern, rtx insn, rtx *unused_notes = nullptr);

/* Numbers the insns of the chain from FIRST 1, 2, ... (their cuids). */
void number_insns_for_combine(rtx first);
void release_combine_cuids(void);

/* ---- passes/combine-split.cc: where a merged pattern splits ---- */

/* The location of the part of *LOCATION (a pattern of INSN the machine
   does not recognise) best computed by an insn of its own, or null.  The
   pattern may be rewritten (undoably) into a form that splits. */
rtx *choose_split_point(rtx *location, rtx insn);
/* The split-off part X as the insn computes it: a multiplication by a
   power of two as a shift, a widening SUBREG of memory as a zero
   extension of it. */
rtx split_point_value(rtx x);
/* The register the split-off VALUE is computed into: D2, or D2's number
   in VALUE's mode when that differs and D2 is a pseudo register set once
   and no user variable; null when neither fits. */
rtx split_destination(rtx d2, rtx value);
/* After the split into DEST is made: a register given a new mode takes
   its place in the register table, and nothing earlier known of its
   value holds.  A null DEST is left alone. */
void note_split_destination(rtx dest);

/* ---- passes/combine-history.cc: register history and deaths ---- */

extern int latest_call_cuid;
extern int memory_last_set_cuid;
/* The hard registers the pattern being recognised reads. */
extern hard_reg_set new_pattern_hard_registers;

/* The facts of REGNO, or null outside the tables. */
combine_register_facts *facts_at(int regno);
/* REGNO is a pseudo register set once in the function and not live on
   its entry, so its one value holds wherever it is read. */
bool pseudo_set_once_not_live_on_entry_p(int regno);
void clear_register_history(void);
/* Records that INSN (or null) stored VALUE (or an unknown value) in X. */
void remember_register_value(rtx x, rtx insn, rtx value);
void mark_value_registers(rtx x);
/* Records INSN's deaths and stores. */
void update_register_history(rtx insn);
void scan_promoted_subregs(rtx insn, rtx x);
void note_promoted_subreg_value(rtx insn, rtx subreg);
/* The value at *LOCATION, recorded by INSN under label tick TICK, still
   holds; with REPLACE its parts that no longer hold become CLOBBERs of
   zero (the value must be a copy of its own then). */
bool last_value_valid_p(rtx *location, rtx insn, int tick, bool replace);
/* The value the history knows X (a REG or a low-part SUBREG of one)
   holds at this point, or null. */
rtx known_register_value(rtx x);
/* Some register or memory X reads was stored after the insn of CUID. */
bool used_register_set_since_p(rtx x, int cuid);
/* REG holds no value needed at INSN. */
bool register_dead_at_p(rtx reg, rtx insn);
/* Adds the hard registers X reads to new_pattern_hard_registers. */
void collect_pattern_hard_registers(rtx x);
/* Removes INSN's REG_DEAD note of a register covering REGNO and returns
   it, or null. */
rtx drop_death_note_for_reg(int regno, rtx insn);
/* PATTERN stores into a field (ZERO_EXTRACT, STRICT_LOW_PART) of X. */
bool register_is_field_target_p(rtx x, rtx pattern);

/* ---- passes/combine-notes.cc: moving notes and log links ---- */

/* The largest uid the pass numbered; insns above it are new. */
extern int max_cuid_uid;
/* The block the main scan is in (its index), the blocks whose life
   must be recomputed after the pass, and whether there are any. */
extern int current_block_index;
extern bitvec *blocks_to_refresh;
extern bool refresh_needed;
/* The earliest insn that received a log link in the current merge. */
extern rtx earliest_relinked_insn;
/* Moves onto *LIST the death notes, between the insn of LOW_CUID and
   TARGET, of the registers X reads (unless KILLER, an insn or pattern,
   sets without reading them). */
void gather_moved_deaths(rtx x, rtx killer, int low_cuid, rtx target, rtx *list);
/* Puts each note of NOTES (which came from FROM, or null) on I3, I2 or
   the insn where it now holds, or drops it; E2 and E1 are registers the
   merge eliminated. */
void distribute_notes(rtx notes, rtx from, rtx i3, rtx i2, rtx e2, rtx e1);
/* Gives each log link of LINKS to the next insn that reads the register
   its insn sets. */
void redistribute_log_links(rtx links);

#endif
