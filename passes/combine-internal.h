/* passes/combine-internal.h: what the files of the instruction combiner
   share: the register facts the known-bits queries read, the known
   nonzero bits and sign-bit copies of an expression, the shift
   simplifier, the combiner's builders and the comparison simplifier.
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

#endif
