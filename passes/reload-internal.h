/* passes/reload-internal.h: reload's per-insn records and the operations
   the reload sources share among themselves. */
#ifndef ZORB_PASSES_RELOAD_INTERNAL_H
#define ZORB_PASSES_RELOAD_INTERNAL_H

#include "passes/passes-internal.h"

/* passes/reload.cc: the records of one insn and their small operations. */
void reload_abort_full_table(const char *table);
/* Appends {LOC, SUBREG_LOC, INDEX, MODE} to the replacement table, checking
   its room. */
void append_replacement(rtx *loc, rtx *subreg_loc, int index, machine_mode mode);
/* The "same value" rule of the sharing tests. */
int reload_same_value_p(rtx x, rtx y);
int reload_constant_p(rtx x);
/* Hard register of X (a REG, SUBREG of one, or allocated pseudo); -1 none. */
int reload_true_regno(rtx x);
/* The hard register allocated to pseudo REGNO, -1 none. */
int reload_pseudo_hard_reg(int regno);
/* The registers of hard register R in MODE, as a count. */
int reload_nregs(int r, machine_mode mode);

/* passes/reload-find.cc: the per-call flags find_reloads shares with the
   address code. */
extern int reload_replace_pass;
/* Whether the last find_reloads exchanged the commutative operands in
   the insn. */
bool find_reloads_exchanged_operands(void);
/* Asked right after a needs-pass find_reloads that changed no operand:
   whether it found no reloads, in an insn where the final walk's
   find_reloads, given the same pattern and state, would change nothing
   either. */
bool find_reloads_final_walk_idle(void);

/* passes/reload-elim-rtx.cc: the first enabled pair whose source
   register is X (by identity), or null. */
elimination_pair *enabled_pair_for_source(rtx x);
/* Set by elimination_effects when it meets the source register of an
   enabled pair, or a pseudo that elimination replaces by its equivalent:
   while it stays clear, eliminating the expression walked changes
   nothing. */
extern bool effects_met_eliminable;
/* Set by elimination_effects when it meets a SCRATCH. */
extern bool effects_met_scratch;

/* passes/reload-elim-insn.cc: the codes of the patterns the needs pass
   eliminated and recognised again, per insn, for the final walk; started
   afresh by each needs pass, freed at the end of the reload pass. */
void start_recognition_memo(void);
void free_recognition_memo(void);
/* The insn whose operands eliminate_regs_in_insn extracted last, when it
   changed none of them: the operand record describes the insn as it is,
   and find_reloads, which comes next, need not extract it again. */
extern rtx insn_extracted_by_elimination;
/* The needs pass's eliminate_regs_in_insn, keeping what it made for
   reuse_insn_elimination; forget_insn_elimination drops it (find_reloads
   changed the insn). */
int eliminate_insn_for_needs(rtx insn);
void forget_insn_elimination(rtx insn);
/* The needs pass's find_reloads on INSN's kept elimination was idle
   (find_reloads_final_walk_idle). */
void note_idle_insn_elimination(rtx insn);
/* Counts the stores the address code makes into an insn's pattern in
   place, which it makes in the needs pass too: a pattern the needs pass
   rewrote so is not what elimination alone would give the final walk. */
extern int reload_address_rewrites;
/* The final walk's elimination of INSN taken from the needs pass when
   the insn and the pair table are as they were then; false when INSN
   must be eliminated afresh.  *IDLE tells whether the needs pass's
   find_reloads on that pattern was idle. */
bool reuse_insn_elimination(rtx insn, bool *idle);

/* passes/reload-driver-final.cc: the steps of the pass entry after its
   main loop, and the set-up steps that walk the chain. */
/* The success steps: equivalence insns deleted, the final walk. */
void finish_successful_pass(rtx first, int global);
/* The final steps after success or failure; returns reload_failed. */
int finish_pass(rtx first);
/* Whether the function's insns may hold a SUBREG for the final steps to
   resolve: not while no SUBREG node was made since its record was. */
bool reload_subregs_possible_p(void);
/* Removes the x87 registers an asm clobbers and may use as operands from
   its chain entry's live sets. */
void fix_stack_asm_clobbers(void);
void delete_caller_save_chain_entries(void);

/* passes/reload-driver.cc */
/* An iteration that still changes the frame, an elimination or a spill
   after this many rounds means the loop does not converge: internal
   error. */
extern int reload_iteration_limit;
/* Whether the equivalence scan at the start of the pass met a CALL_INSN
   (the insns reload adds are moves, never calls). */
extern bool reload_calls_seen;

/* passes/reload-named.cc: where the final walk's pseudos are first named.
   The record covers one walk from FIRST up to LAST, the last insn the
   needs pass gave reloads (none: no record): each real insn is reloaded
   between begin_insn_naming and end_insn_naming; CHANGED false when the
   walk gave the insn no reloads and made nothing around it. */
void start_pseudo_naming_record(rtx first, rtx last);
void begin_insn_naming(rtx insn);
void end_insn_naming(rtx insn, bool changed);
void end_pseudo_naming_record(void);
/* An insn the walk did not make (nor a note). */
bool original_reload_insn_p(rtx insn);
/* Whether INSN is the insn being reloaded and no insn before it names
   pseudo REGNO, other than insns made since its reloads began (those
   stand between it and the first original insn before it). */
bool pseudo_unnamed_before_p(int regno, rtx insn);
/* Whether neither INSN, an original insn before the one being reloaded,
   nor any insn before it names pseudo REGNO. */
bool pseudo_unnamed_up_to_p(int regno, rtx insn);

/* passes/reload-needs.cc: the entries of remembered_reload_reg and
   reload_store_insn that are not null; while it and valid_reload_regs
   are zero, the final walk's stores have nothing to forget.  Every write
   of an entry during the walk goes through the setters. */
extern int tracked_reload_values;
inline void set_remembered_reload_reg(int k, rtx r)
{
  tracked_reload_values += (r != nullptr) - (remembered_reload_reg[k] != nullptr);
  remembered_reload_reg[k] = r;
}
inline void set_reload_store_insn(int r, rtx insn)
{
  tracked_reload_values += (insn != nullptr) - (reload_store_insn[r] != nullptr);
  reload_store_insn[r] = insn;
}

/* passes/reload-state.cc: small shared steps. */
/* INSN becomes a deleted note in place (it stays linked). */
void make_deleted_note(rtx insn);

#endif
