/* passes/reload-find-choose.cc: find_reloads' alternative loop: how far
   each alternative of the constraints is from fitting, with the
   early-clobber check and the commutative second pass. */
#include "passes/reload-find.h"
#include "base/base.h"

namespace {

/* The operand under test, its register offset and force-reload flag. */
struct tested_operand {
  rtx op;
  int offset;
  bool force;
};

/* The working state of one alternative. */
struct alternative_trial {
  operand_trial t[MAX_RECOG_OPERANDS];
  const char *cursor[MAX_RECOG_OPERANDS];
  int losers, reject;
  bool bad, has_early;
  int pass;
};

bool pseudo_in_memory_p(rtx x)
{
  return x->code == REG && reg_number(x) >= FIRST_PSEUDO_REGISTER
         && reload_pseudo_hard_reg(reg_number(x)) < 0;
}

bool narrow_subreg_forces_reload(rtx inner, machine_mode mode)
{
  if (constant_rtx_p(inner) || inner->code == PLUS)
    return true;
  return (inner->code == MEM || (inner->code == REG && reg_number(inner) >= FIRST_PSEUDO_REGISTER))
         && mode_bits(rtx_mode_of(inner)) < 128 && mode_bytes(rtx_mode_of(inner)) < mode_bytes(mode);
}

tested_operand operand_under_test(int i, const char *p)
{
  tested_operand t = {frs.ops[i], 0, false};
  if (rtx_class(t.op->code) == '1' && *p)
    t.op = rtx_op(t.op, 0);
  while (t.op->code == SUBREG) {
    rtx inner = subreg_inner(t.op);
    if (inner->code == REG && reg_number(inner) < FIRST_PSEUDO_REGISTER)
      t.offset += subreg_regno_offset(reg_number(inner), rtx_mode_of(inner),
                                      subreg_byte(t.op), rtx_mode_of(t.op));
    if (narrow_subreg_forces_reload(inner, (machine_mode) frs.modes[i]))
      t.force = true;
    t.op = inner;
  }
  return t;
}

bool offsettable_p(rtx mem)
{
  return frs.ind_levels ? mem_offsettable_strict_p(mem) : mem_offsettable_nonstrict_p(mem);
}

bool pic_rejects_p(rtx x)
{
  return flag_pic
         && (x->code == SYMBOL_REF || x->code == LABEL_REF
             || (x->code == CONST && mentions_symbol_or_label_p(x)))
         && !pic_displacement_ok_p(x);
}

/* One operand's letters in the current alternative. */
struct letter_scan {
  reg_class cls;
  bool win, did_match, badop, may_be_reg, early, offmemok, constmemok;
  int matches;
};

int pair_member(int n, int k)
{
  if (k < 0)
    return n;
  return n == k ? k + 1 : n == k + 1 ? k : n;
}

void apply_match(alternative_trial &a, int i, int c, const tested_operand &t, letter_scan &s)
{
  s.matches = c;
  int k = frs.commutative;
  int entry = a.pass == 2 && !(c == k && i == k + 1)
                  ? frs.match_table[pair_member(c, k)][pair_member(i, k)]
                  : frs.match_table[c][i];
  operand_trial &tc = a.t[c];
  if (entry) {
    if (tc.offmem_ok && frs.ops[c]->code == MEM && tc.cls == NO_REGS && !tc.win)
      a.bad = true;
    s.did_match = tc.win;
  } else {
    if (tc.win)
      a.losers++;
    tc.win = false;
    if (tc.cls == NO_REGS)
      a.bad = true;
    rtx *locs[2] = {insn_operand_record.operand_locations[i],
                    insn_operand_record.operand_locations[c]};
    if (pick_dummy_reload_register(frs.ops[i], frs.ops[c], locs[0], locs[1],
                                   (machine_mode) frs.modes[i], (machine_mode) frs.modes[c],
                                   tc.cls, -1, tc.early))
      a.losers--;
  }
  s.badop = false;
  s.cls = tc.cls;
  if (!s.did_match || t.force)
    for (int j = 0; j < i; j++)
      if (a.t[j].matches == c)
        s.badop = true;
}

void register_test(int i, const tested_operand &t, letter_scan &s)
{
  if (frs.modes[i] == BLKmode)
    return;
  s.may_be_reg = true;
  if (t.op->code == REG && hard_regs_in_class_p(t.op, s.cls, t.offset, (machine_mode) frs.modes[i]))
    s.win = true;
}

void scan_letter(alternative_trial &a, int i, const tested_operand &t, letter_scan &s,
                 const char *&p)
{
  rtx op = t.op;
  char c = *p;
  switch (c) {
  case '=': case '+': case '*':
    break;
  case '%':
    if (i < frs.n_ops - 1)
      frs.commutative = i;
    break;
  case '?':
    a.reject += 6;
    break;
  case '!':
    a.reject = 600;
    break;
  case '#':
    while (p[1] && p[1] != ',')
      p++;
    break;
  case '0': case '1': case '2': case '3': case '4':
  case '5': case '6': case '7': case '8': case '9': {
    char *end;
    int m = (int) strtoul(p, &end, 10);
    p = end - 1;
    apply_match(a, i, m, t, s);
    break;
  }
  case 'p':
    s.cls = GENERAL_REGS;
    s.win = true;
    s.badop = false;
    break;
  case 'm':
    if (!t.force && (op->code == MEM || pseudo_in_memory_p(op)))
      s.win = true;
    if (constant_rtx_p(op) && op->code != HIGH)
      s.badop = false;
    s.constmemok = true;
    break;
  case '<': case '>': {
    bool dec = c == '<';
    if (op->code == MEM && !frs.addr_reloaded[i]) {
      int ac = mem_address(op)->code;
      if (dec ? (ac == PRE_DEC || ac == POST_DEC) : (ac == PRE_INC || ac == POST_INC))
        s.win = true;
    }
    break;
  }
  case 'V':
    if (!t.force && op->code == MEM && !offsettable_p(op)
        && !(mem_address(op)->code == REG
             && (frs.ind_levels == 0
                 || (pseudo_equiv_address && reg_number(mem_address(op)) >= FIRST_PSEUDO_REGISTER
                     && pseudo_equiv_address[reg_number(mem_address(op))]))))
      s.win = true;
    break;
  case 'o':
    if (!t.force) {
      if (op->code == MEM && (offsettable_p(op) || frs.addr_reloaded[i]))
        s.win = true;
      else if (pseudo_in_memory_p(op)) {
        int r = reg_number(op);
        rtx mem = pseudo_equiv_mem ? pseudo_equiv_mem[r] : nullptr;
        if ((mem && mem_offsettable_strict_p(mem))
            || (pseudo_equiv_address && pseudo_equiv_address[r]))
          s.win = true;
      }
    }
    if ((constant_rtx_p(op) && op->code != HIGH) || op->code == MEM)
      s.badop = false;
    s.constmemok = s.offmemok = true;
    break;
  case '&':
    s.early = true;
    a.has_early = true;
    break;
  case 'E': case 'F':
    if (op->code == CONST_DOUBLE)
      s.win = true;
    break;
  case 'G':
    if (op->code == CONST_DOUBLE && x87_constant_kind(op) != 0)
      s.win = true;
    break;
  case 'H':
    if (op->code == CONST_DOUBLE && sse_zero_constant_p(op))
      s.win = true;
    break;
  case 's':
    if (op->code == CONST_INT || (op->code == CONST_DOUBLE && rtx_mode_of(op) == VOIDmode))
      break;
    [[fallthrough]];
  case 'i':
    if (constant_rtx_p(op) && !pic_rejects_p(op))
      s.win = true;
    break;
  case 'n':
    if (op->code == CONST_INT || (op->code == CONST_DOUBLE && rtx_mode_of(op) == VOIDmode))
      s.win = true;
    break;
  case 'I': case 'J': case 'K': case 'L': case 'M': case 'N': case 'O': case 'P':
    if (op->code == CONST_INT && const_int_letter_ok(c, const_int_value(op)))
      s.win = true;
    break;
  case 'X':
    s.win = true;
    break;
  case 'g':
    if (!t.force && op->code != PLUS && op->code != SCRATCH
        && !(constant_rtx_p(op) && pic_rejects_p(op))
        && (op->code != REG || pseudo_in_memory_p(op)))
      s.win = true;
    [[fallthrough]];
  case 'r':
    s.cls = class_subunion[s.cls][GENERAL_REGS];
    register_test(i, t, s);
    break;
  default: {
    reg_class lc = (reg_class) constraint_letter_class(c);
    if (lc == NO_REGS) {
      if ((c == 'e' && fits_simm32_p(op)) || (c == 'Z' && fits_zimm32_p(op)))
        s.win = true;
      break;
    }
    s.cls = class_subunion[s.cls][lc];
    register_test(i, t, s);
    break;
  }
  }
}

/* The operand loses. */
void operand_loses(alternative_trial &a, int i, const tested_operand &t, const letter_scan &s)
{
  rtx op = t.op;
  a.t[i].offmem_ok = s.offmemok;
  a.losers++;
  if (s.badop)
    a.bad = true;
  if (op->code == REG && s.cls == NO_REGS && s.matches < 0)
    a.bad = true;
  bool const_to_mem = false;
  if (constant_rtx_p(op) && op->code != HIGH
      && ix86_reload_class_preference(op, s.cls) == NO_REGS && frs.modes[i] != VOIDmode) {
    const_to_mem = true;
    if (s.cls != NO_REGS)
      a.losers++;
  }
  if (!constant_rtx_p(op) && s.cls != NO_REGS
      && ix86_reload_class_preference(op, s.cls) == NO_REGS)
    a.bad = true;
  else if (op->code != SCRATCH && frs.access[i] != ACCESS_READ && frs.no_output_reloads
           && !lookup_insn_note(frs.insn, REG_UNUSED, op))
    a.bad = true;
  if (!(op->code == REG && reg_number(op) >= FIRST_PSEUDO_REGISTER) && op->code != SCRATCH
      && !(const_to_mem && s.constmemok))
    a.reject += 2;
  if (frs.op_kind[i] != RELOAD_FOR_INPUT && op->code != SCRATCH)
    a.reject += 1;
}

void test_operand(alternative_trial &a, int i)
{
  const char *&p = a.cursor[i];
  tested_operand t = operand_under_test(i, p);
  letter_scan s = {NO_REGS, false, false, true, false, false, false, false, -1};
  if (*p == 0 || *p == ',') {
    s.win = true;
    s.badop = false;
  }
  for (; *p && *p != ','; p++)
    scan_letter(a, i, t, s, p);
  if (*p == ',')
    p++;
  if (s.may_be_reg && s.cls != NO_REGS)
    s.badop = false;
  operand_trial &ot = a.t[i];
  ot.cls = s.cls;
  ot.early = s.early;
  ot.matches = s.matches;
  ot.win = ot.match_win = ot.offmem_ok = false;
  if (s.win && !t.force)
    ot.win = true;
  else if (s.did_match && !t.force)
    ot.match_win = true;
  else
    operand_loses(a, i, t, s);
  if (!s.win && !s.did_match && ot.cls != NO_REGS && mode_bytes((machine_mode) frs.modes[i]) <= 8
      && class_size[frs.preferred[i]] > 1
      && !reg_class_contained_p(ot.cls, frs.preferred[i])) {
    if (reg_class_contained_p(frs.preferred[i], ot.cls))
      ot.cls = frs.preferred[i];
    else
      a.reject += 2 + 2 * frs.pref_or_nothing[i];
  }
}

void check_earlyclobbers(alternative_trial &a)
{
  for (int i = 0; i < frs.n_ops; i++) {
    operand_trial &ti = a.t[i];
    if (!ti.early || !(ti.win || ti.match_win))
      continue;
    operand_range range = decompose(frs.ops[i]);
    if (frs.access[i] == ACCESS_READ)
      abort_with_location("reload", __LINE__, "find_reloads");
    if (ti.cls == NO_REGS) {
      ti.early = false;
      if (reload_insn_is_asm)
        report_asm_error(frs.insn, "`&' constraint used with no register class");
      else
        abort_with_location("reload", __LINE__, "find_reloads");
    }
    int j = 0;
    for (; j < frs.n_ops; j++) {
      rtx oj = frs.ops[j];
      if (!((oj->code == MEM || frs.access[j] != ACCESS_WRITE) && j != i
            && frs.constraints[j][0]
            && !(a.t[j].matches == i && rtx_equal_p(frs.ops[i], oj))
            && !immune_p(oj, frs.ops[i], range)))
        continue;
      if (class_size[ti.cls] == 1 && (oj->code == REG || oj->code == SUBREG)) {
        a.losers++;
        a.t[j].win = a.t[j].match_win = false;
        continue;
      }
      break;
    }
    if (j < frs.n_ops) {
      a.losers++;
      ti.win = false;
      a.t[j].match_win = false;
      for (int k = 0; k < frs.n_ops; k++)
        if (a.t[k].matches == i && a.t[k].match_win) {
          a.t[k].win = a.t[k].match_win = false;
          a.losers++;
        }
    }
  }
}

void take_goal(const alternative_trial &a, int alt)
{
  for (int i = 0; i < frs.n_ops; i++)
    frs.goal[i] = a.t[i];
  frs.goal_alternative = alt;
  frs.goal_swapped = a.pass == 2;
  frs.goal_early = a.has_early;
}

/* Runs every alternative; true when one fits at once. */
bool run_alternatives(int pass)
{
  alternative_trial a;
  for (int i = 0; i < frs.n_ops; i++)
    a.cursor[i] = frs.constraints[i];
  a.pass = pass;
  for (int alt = 0; alt < frs.n_alts; alt++) {
    a.losers = a.reject = 0;
    a.bad = a.has_early = false;
    for (int i = 0; i < frs.n_ops; i++)
      a.t[i] = operand_trial{NO_REGS, false, false, false, false, -1};
    for (int i = 0; i < frs.n_ops; i++)
      test_operand(a, i);
    check_earlyclobbers(a);
    if (a.losers == 0) {
      take_goal(a, alt);
      return true;
    }
    int cost = a.losers * 6 + a.reject;
    if (!a.bad && cost < frs.best) {
      take_goal(a, alt);
      frs.best = cost;
    }
  }
  return false;
}

void exchange_pair(int k)
{
  rtx *ops = insn_operand_record.operands;
  rtx t = frs.subst[k];
  ops[k] = frs.subst[k + 1];
  ops[k + 1] = t;
  frs.ops[k] = ops[k];
  frs.ops[k + 1] = ops[k + 1];
  for (int d = 0; d < insn_operand_record.dup_count; d++) {
    int n = insn_operand_record.dup_operand_numbers[d];
    if (n == k || n == k + 1)
      *insn_operand_record.dup_locations[d] = ops[n];
  }
  std::swap(frs.preferred[k], frs.preferred[k + 1]);
  std::swap(frs.pref_or_nothing[k], frs.pref_or_nothing[k + 1]);
}

void restore_pair(int k)
{
  rtx *ops = insn_operand_record.operands;
  ops[k] = frs.ops[k] = frs.subst[k];
  ops[k + 1] = frs.ops[k + 1] = frs.subst[k + 1];
  for (int d = 0; d < insn_operand_record.dup_count; d++) {
    int n = insn_operand_record.dup_operand_numbers[d];
    if (n == k || n == k + 1)
      *insn_operand_record.dup_locations[d] = ops[n];
  }
  std::swap(frs.preferred[k], frs.preferred[k + 1]);
  std::swap(frs.pref_or_nothing[k], frs.pref_or_nothing[k + 1]);
}

} // namespace

void disable_inconsistent_asm(void)
{
  report_asm_error(frs.insn, "inconsistent operand constraints in an `asm'");
  insn_pattern(frs.insn) = make_rtx_e(USE, VOIDmode, const0_rtx());
  reload_count = 0;
}

bool choose_alternative(void)
{
  frs.best = NO_ALTERNATIVE_COST;
  frs.goal_alternative = -1;
  bool found = run_alternatives(1);
  int k = frs.commutative;
  if (!found && k >= 0) {
    exchange_pair(k);
    found = run_alternatives(2);
    restore_pair(k);
  }
  if (found || frs.best < NO_ALTERNATIVE_COST)
    return true;
  if (!reload_insn_is_asm)
    abort_with_insn("unable to generate reloads for:", frs.insn, "reload", __LINE__,
                    "find_reloads");
  disable_inconsistent_asm();
  return false;
}
