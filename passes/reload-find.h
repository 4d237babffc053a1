/* passes/reload-find.h: the per-call state that the two halves of
   find_reloads share (private to reload-find*.cc). */
#ifndef ZORB_PASSES_RELOAD_FIND_H
#define ZORB_PASSES_RELOAD_FIND_H

#include "passes/reload-internal.h"

#include <utility>

enum { ACCESS_READ, ACCESS_READ_WRITE, ACCESS_WRITE };
enum { NO_ALTERNATIVE_COST = MAX_RECOG_OPERANDS * 2 + 600 };
enum { MATCH_BITS_OPERANDS = 4 };

/* One operand's standing in an alternative. */
struct operand_trial {
  reg_class cls;
  bool win, match_win, offmem_ok, early;
  int matches;
};

/* An operand_trial in three bytes. */
struct remembered_trial {
  uint8_t cls, flags;
  int8_t matches;
};
enum { TRIAL_WIN = 1, TRIAL_MATCH_WIN = 2, TRIAL_OFFMEM_OK = 4, TRIAL_EARLY = 8 };
inline remembered_trial pack_trial(const operand_trial &t)
{
  unsigned flags = (t.win ? TRIAL_WIN : 0) | (t.match_win ? TRIAL_MATCH_WIN : 0)
                   | (t.offmem_ok ? TRIAL_OFFMEM_OK : 0) | (t.early ? TRIAL_EARLY : 0);
  return {(uint8_t) t.cls, (uint8_t) flags, (int8_t) t.matches};
}

inline operand_trial unpack_trial(const remembered_trial &t)
{
  return {(reg_class) t.cls,
          (t.flags & TRIAL_WIN) != 0,
          (t.flags & TRIAL_MATCH_WIN) != 0,
          (t.flags & TRIAL_OFFMEM_OK) != 0,
          (t.flags & TRIAL_EARLY) != 0,
          t.matches};
}

/* Whether two trials are the same (the checking build's comparisons). */
bool same_trial(const operand_trial &a, const operand_trial &b);

struct find_reloads_state {
  rtx insn;
  int replace, ind_levels, no_output_reloads;
  int n_ops, n_alts;
  rtx single_set;
  rtx ops[MAX_RECOG_OPERANDS];
  rtx subst[MAX_RECOG_OPERANDS];
  int modes[MAX_RECOG_OPERANDS];
  const char *constraints[MAX_RECOG_OPERANDS];
  int access[MAX_RECOG_OPERANDS];
  reload_type op_kind[MAX_RECOG_OPERANDS];
  reload_type addr_kind[MAX_RECOG_OPERANDS];
  int addr_reloaded[MAX_RECOG_OPERANDS];
  reg_class preferred[MAX_RECOG_OPERANDS];
  int pref_or_nothing[MAX_RECOG_OPERANDS];
  unsigned char match_table[MAX_RECOG_OPERANDS][MAX_RECOG_OPERANDS];
  /* Entry [C][I] of the table not zero, in bit C * MATCH_BITS_OPERANDS + I,
     for C and I below MATCH_BITS_OPERANDS. */
  uint32_t match_bits;
  int commutative;
  /* The goal alternative. */
  operand_trial goal[MAX_RECOG_OPERANDS];
  int goal_alternative, goal_swapped, goal_early, best;
  int result;
};
extern find_reloads_state frs;

/* passes/reload-find-choose.cc: false when no alternative is possible
   (after the asm has been disabled). */
bool choose_alternative(void);
/* Drops the choices kept per shape of insn (for the tests). */
void forget_kept_choices(void);
/* passes/reload-find-goal.cc: the reloads of the goal; the result of
   find_reloads. */
int make_goal_reloads(void);
/* The asm's pattern becomes (use (const_int 0)) after the error. */
void disable_inconsistent_asm(void);

#endif
