/* passes/postreload-operands.cc: after reload, replacing input operands
   that are not registers by hard registers known to hold the same value,
   in the constraint alternative that allows it. */
#include "passes/passes.h"
#include "base/base.h"

namespace {

// Replaces memory and constant operands of one insn by hard registers that cselib knows to hold
// the same value. reload_cse_simplify_operands first has the insn extracted into the shared
// insn_operand_record, which the helpers read, and then looks up the equivalent registers.
// choose_registers finds a register, or -1, for each operand in each constraint alternative and
// adds up the penalties; best_alternative then settles on one alternative. The replacements of
// that alternative are queued together and applied as a group.
struct operand_choice {
  int reject[MAX_RECOG_ALTERNATIVES];
  int nregs[MAX_RECOG_ALTERNATIVES];
  int replacement[MAX_RECOG_OPERANDS][MAX_RECOG_ALTERNATIVES];
  hard_reg_set equivalent[MAX_RECOG_OPERANDS];
};

} // namespace

/* The hard registers holding the value of operand I. */
static hard_reg_set equivalent_registers(int i)
{
  rtx op = insn_operand_record.operands[i];
  machine_mode mode = (machine_mode) insn_operand_record.operand_modes[i];
  // A constant whose operand has no mode cannot be looked up, as the value depends on the mode.
  if (op->code == CODE_LABEL || (constant_rtx_p(op) && mode == VOIDmode))
    return 0;
  cselib_val *v = cselib_find_value(op, mode, 0);
  hard_reg_set set = 0;
  for (cselib_location *l = v ? v->locations : nullptr; l; l = l->next)
    if (l->loc->code == REG && reg_number(l->loc) < FIRST_PSEUDO_REGISTER)
      set |= (hard_reg_set) 1 << reg_number(l->loc);
  return set;
}

// Penalties add up over the operands of the insn, per alternative: the text "?r,!m" adds 3 to
// alternative 0 and 300 to alternative 1.
static void count_rejects(const char *p, operand_choice &c)
{
  for (int j = 0; *p; p++) {
    if (*p == ',')
      j++;
    else if (*p == '?')
      c.reject[j] += 3;
    else if (*p == '!')
      c.reject[j] += 300;
  }
}

// Widens CLS by the registers LETTER admits; the listed letters add none. LETTER must not be the
// null character, which strchr would find in the list.
static int letter_class(char letter, int cls)
{
  if (strchr("=+?#&!*%0123456789m<>VoEFGHIJKLMNOPsinpX", letter))
    return cls;
  if (letter == 'g' || letter == 'r')
    return class_subunion[cls][GENERAL_REGS];
  return class_subunion[cls][constraint_letter_class(letter)];
}

/* Offers hard register R (in SCRATCH) to every alternative of operand I. */
static void try_register(int i, rtx scratch, operand_choice &c)
{
  rtx op = insn_operand_record.operands[i];
  machine_mode mode = (machine_mode) insn_operand_record.operand_modes[i];
  int cls = NO_REGS, j = 0;
  for (const char *p = insn_operand_record.constraint_texts[i];; p++) {
    if (*p && *p != ',') {
      cls = letter_class(*p, cls);
      continue;
    }
    // At a comma or the end, CLS covers the whole alternative. The first fitting register is kept,
    // and in place of an integer constant it must also be the cheaper source.
    if (j < MAX_RECOG_ALTERNATIVES && c.replacement[i][j] < 0
        && hard_regs_in_class_p(scratch, cls, 0, mode)
        && (op->code != CONST_INT
            || expression_cost_estimate(scratch, SET) < expression_cost_estimate(op, SET))) {
      c.nregs[j]++;
      c.replacement[i][j] = reg_number(scratch);
    }
    j++;
    cls = NO_REGS;
    if (!*p)
      break;
  }
}

static void choose_registers(operand_choice &c)
{
  rtx scratch = fresh_reg_rtx(DImode, 0);
  for (int i = 0; i < insn_operand_record.operand_count; i++) {
    for (int j = 0; j < MAX_RECOG_ALTERNATIVES; j++)
      c.replacement[i][j] = -1;
    const char *text = insn_operand_record.constraint_texts[i];
    // Penalties are counted even for operands that are then skipped, because they weigh on the
    // alternative as a whole.
    count_rejects(text, c);
    if (effective_regno(insn_operand_record.operands[i]) >= 0 || text[0] == '=' || text[0] == '+')
      continue;
    for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++)
      if ((c.equivalent[i] >> r) & 1) {
        // One scratch rtx is renumbered for each candidate, so it must not end up in an insn; the
        // final replacements use reg_rtx_for_regno instead.
        reg_number(scratch) = r;
        set_rtx_mode(scratch, (machine_mode) insn_operand_record.operand_modes[i]);
        try_register(i, scratch, c);
      }
  }
}

// Takes the lowest penalty no higher than that of the current alternative, then the fewest
// replaceable operands, then the first. With penalties 0, 3, 0, counts 2, 1, 1 and alternative 1
// current, the result is 2.
static int best_alternative(const operand_choice &c)
{
  int best = -1, limit = c.reject[chosen_alternative];
  for (int j = 0; j < insn_operand_record.alternative_count; j++) {
    if (c.reject[j] > limit)
      continue;
    if (best < 0 || c.reject[j] < c.reject[best]
        || (c.reject[j] == c.reject[best] && c.nregs[j] < c.nregs[best]))
      best = j;
  }
  return best;
}

int reload_cse_simplify_operands(rtx insn)
{
  if (cached_insn_code(insn) < 0 && asm_operand_count(insn_pattern(insn)) < 0)
    return 0;
  extract_insn(insn);
  const insn_operand_record_type &rec = insn_operand_record;
  if (rec.alternative_count == 0 || rec.operand_count == 0)
    return 0;
  if (!check_operand_constraints(1))
    abort_insn_unmatched(insn, "reload1", __LINE__, "reload_cse_simplify_operands");
  if (chosen_alternative < 0)
    return 0;
  /* The counts start at 0; the replacements and equivalences of the
     operands are written before they are read, the rows past them never. */
  static operand_choice c;
  memset(c.reject, 0, sizeof c.reject);
  memset(c.nregs, 0, sizeof c.nregs);
  for (int i = 0; i < rec.operand_count; i++)
    c.equivalent[i] = equivalent_registers(i);
  choose_registers(c);
  int j = best_alternative(c);
  if (j < 0)
    return 0;
  for (int i = 0; i < rec.operand_count; i++)
    if (c.replacement[i][j] >= 0)
      validate_change(insn, rec.operand_locations[i],
                      reg_rtx_for_regno((machine_mode) rec.operand_modes[i], c.replacement[i][j]),
                      1);
  // A duplicate has to stay identical to its operand, so both change in the same group.
  for (int k = rec.dup_count - 1; k >= 0; k--) {
    int op = rec.dup_operand_numbers[k];
    if (c.replacement[op][j] >= 0)
      validate_change(insn, rec.dup_locations[k],
                      reg_rtx_for_regno((machine_mode) rec.operand_modes[op], c.replacement[op][j]),
                      1);
  }
  return apply_pending_changes();
}
