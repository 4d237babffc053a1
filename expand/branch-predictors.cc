/* expand/branch-predictors.cc: the table of branch predictors and the
   REG_BR_PRED notes that attach a predictor's guess to a conditional
   jump (the expander's __builtin_expect and the prediction pass). */
#include "expand/expand.h"
#include "base/base.h"

/*  name                      hit rate  flags (1: first match) */
const branch_predictor_info branch_predictor_table[predictor_none + 1] = {
  {"combined",                10000, 0},
  {"DS theory",               10000, 0},
  {"first match",             10000, 0},
  {"no prediction",           10000, 0},
  {"unconditional jump",      10000, 1},
  {"loop iterations",         10000, 1},
  {"__builtin_expect",        9001,  1},
  {"noreturn call",           9900,  1},
  {"loop branch",             8900,  1},
  {"loop exit",               9000,  1},
  {"loop condition",          9001,  0},
  {"loop preconditioning",    9001,  0},
  {"loop header",             6400,  0},
  {"pointer",                 8100,  0},
  {"opcode values positive",  7900,  0},
  {"opcode values nonequal",  7100,  0},
  {"fp_opcode",               9000,  0},
  {"call",                    7000,  0},
  {"error return",            5200,  0},
  {nullptr,                   0,     0},
};

// The note goes on the front of the jump's note list, so a jump can carry one guess per predictor,
// newest first. INSN must be a conditional jump; anything else aborts, since a guess means nothing
// there.
void predict_insn(rtx insn, int predictor, int probability)
{
  if (!conditional_jump_p(insn))
    abort_here("predict");
  // Readers of the note depend on this operand order: predictor first, probability second.
  rtx datum = make_rtx_ee(CONCAT, VOIDmode, make_shared_const_int(predictor),
                          make_shared_const_int(probability));
  insn_reg_notes(insn) = new_expr_list_node(REG_BR_PRED, datum, insn_reg_notes(insn));
}

// PREDICTOR indexes the table directly, so it must be one of its entries. The rate is the chance,
// out of 10000, that the guess is right; for a not-taken guess it is turned round.
// __builtin_expect has 9001, giving 9001 for predicted taken and 999 otherwise.
int predictor_probability(int predictor, int taken)
{
  int rate = branch_predictor_table[predictor].hit_rate;
  return taken == predicted_taken ? rate : 10000 - rate;
}

void predict_insn_by_predictor(rtx insn, int predictor, int taken)
{
  predict_insn(insn, predictor, predictor_probability(predictor, taken));
}
