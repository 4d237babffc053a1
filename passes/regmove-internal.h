/* passes/regmove-internal.h: the state and predicates the register-move
   pass shares with its tying rewrites. */
#pragma once
#include "passes/passes.h"

/* The ties of the insn collect_operand_matches last read. */
struct operand_match_info {
  int32_t tied_operand[MAX_RECOG_OPERANDS];     /* operand to match, -1 none */
  int32_t access_kind[MAX_RECOG_OPERANDS];      /* 0 read, 1 write, 2 both */
  int32_t swap_partner[MAX_RECOG_OPERANDS];     /* commutative partner, -1 */
  int32_t clobbered_early[MAX_RECOG_OPERANDS];
};
extern operand_match_info operand_matches;
/* Per register: the register it was copied from, -1 none. */
extern int32_t *copy_origin;
/* Per insn uid below the pass's uid limit: the block it heads, -1. */
extern int32_t *block_head_by_uid;
/* Null, the PC rtx (treat as live everywhere) or the flags REG. */
extern rtx flags_register;

bool classes_compatible_for_tie(reg_class a, reg_class b);
int tie_candidate_rank(rtx op);
/* Whether REG's only store, before INSN, carries a REG_EQUAL note (and
   INSN's log links do not name it): tying would lose that constant. */
bool remote_constant_set_p(rtx reg, rtx insn, rtx first);
void index_register_stores(rtx first, int register_count, int uid_limit);
void free_register_store_index(void);
rtx find_flags_register(void);
/* Writes the flags-life mark into every insn's mode: VOID dead, QI set
   here, HI live across. */
void mark_flags_liveness(rtx first, rtx flags);
/* Fills operand_matches from the constraints of N operands read at
   ALTERNATIVE; true when some operand must match another. */
bool parse_operand_matches(int n, const char *const *constraints, int alternative);
bool collect_operand_matches(rtx insn);

/* passes/regmove-tie.cc */
bool stable_except_for_p(rtx x, rtx src, rtx dst);
/* Removes INSN's REG_EQUAL and REG_EQUIV notes whose value mentions REG:
   they would describe a register the insn no longer uses. */
void drop_value_notes_mentioning(rtx insn, rtx reg);
void rename_in_call_usage(rtx *location, int regno, rtx replacement, rtx call);
bool tie_matching_operands(rtx insn, rtx set, rtx src, rtx src_subreg, rtx dst, int backward,
                           int k, int m, FILE *dump);
bool retie_hard_increment(rtx insn, rtx dst, rtx src, rtx offset, FILE *dump);
void insert_tie_copy(rtx insn, rtx src, rtx dst, int uid_limit);
