/* passes/passes-internal.h: helpers the files of passes/ share and no
   other folder calls. */
#ifndef ZORB_PASSES_INTERNAL_H
#define ZORB_PASSES_INTERNAL_H

#include "passes/passes.h"

/* passes/reload-replace.cc: whether the function's insns may hold a
   volatile asm, an UNSPEC_VOLATILE or any ASM_OPERANDS (reload's search
   for a register holding a value and the combiner's merge tests look for
   them): not while no node of those codes was made since its record
   was. */
bool volatile_asm_possible_p(void);
/* has_volatile_asm_or_unspec_p of PAT, walked only when POSSIBLE (what
   volatile_asm_possible_p answered); the checking build walks anyway and
   aborts on a yes that was not possible. */
int volatile_asm_in_pattern_p(rtx pat, bool possible);

/* passes/cfg.cc: cleared storage from the graph's obstack (released with
   the graph at the next reset_cfg_storage). */
void *cfg_storage(size_t bytes);

/* passes/cfg-cleanup.cc: the marks a block's aux word holds while
   try_optimize_cfg runs */
enum cleanup_block_marks {
  cleanup_needs_life_update = 1,
  cleanup_is_pass_through = 2
};
int cleanup_marks(basic_block bb);
void set_cleanup_mark(basic_block bb, int mark);
/* An ordinary block marked is_pass_through. */
bool marked_pass_through_block_p(basic_block bb);

/* passes/regrename.cc: what register renaming shares with the
   hard-register copy propagation (passes/cprop-hard.cc) */
/* Splits the address sum PLUS into its index part and its base part;
   either location comes back null when that part is absent. */
void split_address_sum(rtx plus, rtx **index_location, rtx **base_location);
/* For the insn last extracted and checked, with its alternatives built:
   the class and direction (operand_direction) of every operand in
   alternative ALT, a matching operand taking its partner's class and
   tied or predicated outputs becoming input-outputs. */
void tie_operand_classes(rtx insn, int alt, int32_t *classes, int32_t *directions);

/* for_each_store, with the store of a SET into a register (most insns')
   passed to FN directly, as for_each_store would pass it, without the
   call and the walk: for the walks that visit every insn (local
   allocation, its equivalences, the alias set-up). */
inline void for_each_store_direct(rtx pattern, rtx_store_fn fn, void *data)
{
  if (pattern->code == SET && set_dest(pattern)->code == REG)
    fn(set_dest(pattern), pattern, data);
  else
    for_each_store(pattern, fn, data);
}

/* passes/regs-info.cc: scan_register_uses (its flag 0) whose walk also
   resets the use count of each label of the chain (reset_label_use), for
   a recount that follows it at once. */
void scan_register_uses_and_reset_labels(rtx first, uint64_t count);

/* passes/flow-insn.cc: the insns of code INSN whose patterns a walk just
   before a recount of the labels found to hold no LABEL_REF, no
   SYMBOL_REF of the constant pool, no CONST and no jump table, so that
   mark_jump_label finds nothing in them and the recount passes over
   them; kept by uid from start_label_free_marks until
   stop_label_free_marks.  The walks are life's final one, for the
   recount at the end of analyse_register_liveness, and the register use
   scan, for the jump pass's; nothing between a walk and its recount
   changes an insn's pattern. */
struct label_free_insn_marks {
  uint64_t *words;  /* a bit per uid */
  int32_t limit;    /* 0: no marks kept */
  int32_t capacity; /* words */
};
extern label_free_insn_marks life_label_free_marks;
inline bool label_free_insn_p(rtx insn)
{
  int32_t uid = insn_uid(insn);
  return uint32_t(uid) < uint32_t(life_label_free_marks.limit)
         && (life_label_free_marks.words[uid >> 6] >> (uid & 63) & 1);
}
/* What the walk of INSN's pattern found, while the marks are kept. */
inline void note_label_free_insn(rtx insn, bool label_free)
{
  int32_t uid = insn_uid(insn);
  if (insn->code != INSN || uint32_t(uid) >= uint32_t(life_label_free_marks.limit))
    return;
  uint64_t &word = life_label_free_marks.words[uid >> 6];
  uint64_t bit = (uint64_t) 1 << (uid & 63);
  word = label_free ? word | bit : word & ~bit;
}
/* Whether mark_jump_label may find a label in X, a node a walk of uses
   passes over without looking inside: a LABEL_REF, a SYMBOL_REF that may
   be the constant pool's, a CONST, a CONST_VECTOR, a jump table or a
   PHI. */
inline constexpr auto label_holding_codes =
    rtx_code_set({LABEL_REF, SYMBOL_REF, CONST, CONST_VECTOR, ADDR_VEC, ADDR_DIFF_VEC, PHI});
inline bool may_hold_label_p(rtx x)
{
  return label_holding_codes[x->code] && (x->code != SYMBOL_REF || x->unchanging);
}
/* The marks, all clear, for the insns numbered so far. */
void start_label_free_marks(void);
/* Every mark cleared again (before a final walk). */
void clear_label_free_marks(void);
void stop_label_free_marks(void);

#endif
