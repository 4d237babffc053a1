/* passes/combine-internal.h: what the files of the instruction combiner
   share: the register facts the known-bits queries read, the known
   nonzero bits and sign-bit copies of an expression, the shift
   simplifier, the combiner's builders, the comparison simplifier and
   the simplifiers of conditional values, SETs and logical operations.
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
  uint64_t last_set_nonzero_bits;
  int32_t last_set_label_tick;
  uint8_t last_set_mode;        /* machine_mode */
  int8_t last_set_sign_copies;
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

/* The value the history knows REG holds at this point, or null. */
rtx known_register_value(rtx reg);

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
/* X's low part in MODE, or the failure marker (a CLOBBER of CONST_INT
   0). */
rtx combine_lowpart(machine_mode mode, rtx x);
/* The simplified (CODE MODE A B). */
rtx combine_binary_op(rtx_code code, machine_mode mode, rtx a, rtx b);

/* ---- passes/combine-compare.cc: comparison simplification ---- */

/* Rewrites (CODE *OP0 *OP1) into the simplest equal comparison and
   returns its code; both locations receive the new operands. */
rtx_code simplify_compare_operands(rtx_code code, rtx *op0, rtx *op1);
/* The code of the reverse of COMPARISON, or UNKNOWN. */
rtx_code combiner_reversed_code(rtx comparison);
/* (reverse-code MODE OP0 OP1) simplified, or null when the reverse is
   not known. */
rtx combiner_reversed_comparison(rtx comparison, machine_mode mode, rtx op0, rtx op1);

/* ---- STAND-IN: compound operations and narrowing to the bits needed ---- */

/* Until those rules are in, the compound forms stay as they are and only
   what the known bits decide is narrowed. */
inline rtx expand_compound_to_shifts(rtx x)
{
  return x;
}
inline rtx rebuild_compound_operation(rtx x, rtx_code)
{
  return x;
}
inline rtx recognize_field_store(rtx x)
{
  return x;
}
inline rtx narrow_to_mask(rtx x, machine_mode, uint64_t, rtx, int)
{
  return x;
}
inline rtx simplify_and_with_constant(rtx x, machine_mode mode, rtx varop, int64_t k)
{
  rtx c = make_const_int_in_mode(k, mode);
  if (mode_bits(mode) <= 64 && rtx_mode_of(varop) == mode) {
    uint64_t nz = nonzero_bits(varop, mode) & mode_mask(mode), m = (uint64_t) k & mode_mask(mode);
    if ((nz & m) == 0 && !has_side_effects_p(varop))
      return const0_rtx();
    if ((nz & ~m) == 0)
      return varop;
  }
  if (x && x->code == AND && rtx_op(x, 0) == varop && rtx_op(x, 1) == c)
    return x;
  return make_rtx_ee(AND, mode, varop, c);
}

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

#endif
