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

/* Set when the alternative loop reads something of the insn beyond the
   operands' shapes (see the shape memo below). */
bool choice_reads_more;

/* Whether a dummy register serves for unmatched operands I and C: with a
   hard register among them the answer depends on the insn's pattern,
   notes and liveness, so the loop's questions and answers are noted. */
enum { ASKED_LIMIT = 6 };
enum { ASKED_EARLY = 1, ASKED_ANSWER = 2, ASKED_EXCHANGED = 4 };
struct dummy_question {
  int8_t in, out;
  uint8_t cls;
  uint8_t flags; /* ASKED_*: the early flag, the answer, asked in pass 2 */
};
dummy_question asked_questions[ASKED_LIMIT];
int asked_count;

bool dummy_register_p(int i, int c, reg_class cls, bool early)
{
  rtx *locs[2] = {insn_operand_record.operand_locations[i],
                  insn_operand_record.operand_locations[c]};
  return pick_dummy_reload_register(frs.ops[i], frs.ops[c], locs[0], locs[1],
                                    (machine_mode) frs.modes[i], (machine_mode) frs.modes[c], cls,
                                    -1, early)
         != nullptr;
}

/* A question past the limit is not noted: the choice is not kept.  A
   question noted already in the same pass is not noted again: within a
   pass the operands stay as they are, so it got the same answer, and
   asking it again on recall would only repeat the walk (the lea-like
   additions ask the same question in two alternatives; the checking
   build compares the answers). */
void note_dummy_answer(int pass, int i, int c, reg_class cls, bool early, bool answer)
{
  unsigned flags =
      (early ? ASKED_EARLY : 0) | (answer ? ASKED_ANSWER : 0) | (pass == 2 ? ASKED_EXCHANGED : 0);
  dummy_question q = {(int8_t) i, (int8_t) c, (uint8_t) cls, (uint8_t) flags};
  for (int k = 0; k < asked_count; k++) {
    const dummy_question &d = asked_questions[k];
    if (d.in != q.in || d.out != q.out || d.cls != q.cls
        || (d.flags & (ASKED_EARLY | ASKED_EXCHANGED)) != (flags & (ASKED_EARLY | ASKED_EXCHANGED)))
      continue;
#if ZORB_CHECKING
    if (d.flags != q.flags)
      abort_with_location("reload", __LINE__, "find_reloads");
#endif
    return;
  }
  if (asked_count == ASKED_LIMIT) {
    choice_reads_more = true;
    return;
  }
  asked_questions[asked_count++] = q;
}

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
#if ZORB_CHECKING
  /* Only the match table's entries below the operand count are set. */
  if (c >= frs.n_ops)
    abort_with_location("reload", __LINE__, "find_reloads");
#endif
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
    bool asked = hard_register_rtx_p(frs.ops[i]) || hard_register_rtx_p(frs.ops[c]);
    bool picked = dummy_register_p(i, c, tc.cls, tc.early);
    if (asked)
      note_dummy_answer(a.pass, i, c, tc.cls, tc.early, picked);
    if (picked)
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

/* Whether the insn's notes say output OP is unused: a read of the insn
   beyond its operands. */
bool output_noted_unused(rtx op)
{
  choice_reads_more = true;
  return lookup_insn_note(frs.insn, REG_UNUSED, op) != nullptr;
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
           && !output_noted_unused(op))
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
    choice_reads_more = true;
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

/* The alternative loop, with the commutative pair exchanged (*EXCHANGED)
   when no alternative fits at once. */
static bool run_choice(bool *exchanged)
{
  frs.best = NO_ALTERNATIVE_COST;
  frs.goal_alternative = -1;
  bool found = run_alternatives(1);
  int k = frs.commutative;
  *exchanged = !found && k >= 0;
  if (*exchanged) {
    exchange_pair(k);
    found = run_alternatives(2);
    restore_pair(k);
  }
  return found || frs.best < NO_ALTERNATIVE_COST;
}

/* The choice is a function of the insn's code and of what the loop reads
   of each operand: its kind (hard register, pseudo, MEM or CONST_INT),
   its modes, the preferred class and, by kind, the register number, the
   pseudo's hard register, the address's code and the answers of the
   letters that look into a MEM, a pseudo's home or a constant's value;
   of which operands match; and of the answers to its questions about
   dummy registers for unmatched operands, which are asked again.  Many
   insns share such a shape, so the choice is kept per shape (in a
   two-way table of 512 choices, about 45 KiB, across functions: nothing
   in the key is the function's; on SQLite without optimisation about
   1.5 per cent of the choices are made afresh).  A choice that read
   more (the insn's notes, an early clobber's overlap) is not kept; an
   insn with other operands is chosen afresh.  The checking build
   chooses anyway and compares. */
enum { SHAPE_OPERAND_LIMIT = 4, SHAPE_MEMO_SETS = 256 };
static_assert((int) SHAPE_OPERAND_LIMIT == (int) MATCH_BITS_OPERANDS,
              "the match bits are the key's");
enum { SHAPE_HARD_REG = 1, SHAPE_PSEUDO, SHAPE_MEM, SHAPE_CONST_INT };
/* What operand I's letters look at beyond the kind and modes: bit 0 set
   once known, then 'o', 'V', and the letters that bound a constant. */
static const char value_letters[] = "IJKLMNOPeZ";
enum { LETTERS_KNOWN = 1, LETTER_O = 2, LETTER_V = 4, LETTER_VALUE_SHIFT = 3 };
static_assert(MAX_MACHINE_MODE < 256 && LIM_REG_CLASSES < 64, "fields of a shape word");

struct shape_key {
  uint64_t head;
  uint64_t op[SHAPE_OPERAND_LIMIT];
};

enum { KEPT_USED = 1, KEPT_EXCHANGED = 2, KEPT_SWAPPED = 4, KEPT_EARLY = 8, KEPT_RECENT = 16 };

struct shape_choice {
  shape_key key;
  remembered_trial goal[SHAPE_OPERAND_LIMIT];
  int16_t best;
  int8_t alternative;
  uint8_t flags;
  uint8_t asked;
  dummy_question questions[ASKED_LIMIT];
};

static shape_choice *shape_memo;
static uint16_t shape_letters[NUM_INSN_CODES][SHAPE_OPERAND_LIMIT];

static unsigned letters_of(const char *p)
{
  unsigned bits = LETTERS_KNOWN;
  for (; *p; p++) {
    if (*p == 'o')
      bits |= LETTER_O;
    else if (*p == 'V')
      bits |= LETTER_V;
    else if (const char *v = strchr(value_letters, *p))
      bits |= 1u << (LETTER_VALUE_SHIFT + (v - value_letters));
  }
  return bits;
}

/* What the value letters among LETTERS answer for constant OP. */
static uint64_t value_letter_answers(rtx op, unsigned letters)
{
  uint64_t bits = 0;
  for (int k = 0; value_letters[k]; k++) {
    if (!(letters & (1u << (LETTER_VALUE_SHIFT + k))))
      continue;
    char c = value_letters[k];
    bool ok = c == 'e'   ? fits_simm32_p(op)
              : c == 'Z' ? fits_zimm32_p(op)
                         : const_int_letter_ok(c, const_int_value(op));
    bits |= (uint64_t) ok << k;
  }
  return bits;
}

/* What 'o' and 'V' answer for a MEM operand (bit 0 and bit 1). */
static uint64_t mem_letter_answers(int i, rtx op, unsigned letters)
{
  uint64_t bits = 0;
  if (letters & (LETTER_O | LETTER_V)) {
    bool offsettable = offsettable_p(op);
    if (offsettable || frs.addr_reloaded[i])
      bits |= 1;
    rtx address = mem_address(op);
    if (!offsettable
        && !(address->code == REG
             && (frs.ind_levels == 0
                 || (pseudo_equiv_address && reg_number(address) >= FIRST_PSEUDO_REGISTER
                     && pseudo_equiv_address[reg_number(address)]))))
      bits |= 2;
  }
  return bits;
}

/* What 'o' answers for a pseudo without a hard register. */
static uint64_t pseudo_letter_answer(int r, unsigned letters)
{
  if (!(letters & LETTER_O))
    return 0;
  rtx mem = pseudo_equiv_mem ? pseudo_equiv_mem[r] : nullptr;
  return (mem && mem_offsettable_strict_p(mem))
         || (pseudo_equiv_address && pseudo_equiv_address[r]);
}

/* Operand I's word of the key, 0 when its kind is not one of the key's. */
static uint64_t operand_shape(int i, unsigned letters)
{
  rtx op = frs.ops[i];
  uint64_t kind, detail;
  switch (op->code) {
  case REG: {
    int r = reg_number(op);
    if (r < FIRST_PSEUDO_REGISTER) {
      kind = SHAPE_HARD_REG;
      detail = (uint64_t) r;
    } else {
      int h = reload_pseudo_hard_reg(r);
      kind = SHAPE_PSEUDO;
      detail = (uint64_t) (h + 1) | (h < 0 ? pseudo_letter_answer(r, letters) << 16 : 0);
    }
    break;
  }
  case MEM:
    kind = SHAPE_MEM;
    detail = (uint64_t) mem_address(op)->code | mem_letter_answers(i, op, letters) << 16;
    break;
  case CONST_INT:
    kind = SHAPE_CONST_INT;
    detail = value_letter_answers(op, letters);
    break;
  default: return 0;
  }
  return kind | (uint64_t) rtx_mode_of(op) << 3 | (uint64_t) frs.modes[i] << 11
         | (uint64_t) frs.preferred[i] << 19 | (uint64_t) (frs.pref_or_nothing[i] != 0) << 25
         | (uint64_t) (frs.addr_reloaded[i] != 0) << 26 | detail << 32;
}

/* The insn's shape; false when it has none the memo keeps. */
static bool insn_shape(shape_key *key)
{
  int code = insn_icode(frs.insn);
  if (reload_insn_is_asm || code < 0 || code >= NUM_INSN_CODES || frs.n_ops > SHAPE_OPERAND_LIMIT
      || frs.ind_levels < 0 || frs.ind_levels > 15)
    return false;
  /* The pre-scan kept the table's entries as bits (the checking build
     reads the table and compares). */
  uint64_t matches = frs.match_bits;
#if ZORB_CHECKING
  uint64_t read = 0;
  for (int c = 0; c < frs.n_ops; c++)
    for (int i = 0; i < frs.n_ops; i++)
      if (frs.match_table[c][i])
        read |= (uint64_t) 1 << (c * SHAPE_OPERAND_LIMIT + i);
  if (read != matches)
    abort_with_location("reload", __LINE__, "find_reloads");
#endif
  /* The unused operand words are zero: the whole key is cleared by a
     few stores of a constant size (a loop from the operand count would
     become a library call). */
  *key = shape_key{};
  key->head = (uint64_t) code | (uint64_t) frs.n_ops << 16 | (uint64_t) frs.ind_levels << 20
              | (uint64_t) (frs.no_output_reloads != 0) << 24 | matches << 32;
  uint16_t *letters = shape_letters[code];
  /* The exchanged pass tests each operand of the commutative pair
     against the other's constraint: both are keyed by both letter sets. */
  int k = frs.commutative;
  if (k >= 0 && k + 1 < frs.n_ops && !letters[k]) {
    uint16_t both =
        (uint16_t) (letters_of(frs.constraints[k]) | letters_of(frs.constraints[k + 1]));
    letters[k] = letters[k + 1] = both;
  }
  for (int i = 0; i < frs.n_ops; i++) {
    if (frs.ops[i] != frs.subst[i])
      return false;
    if (!letters[i])
      letters[i] = (uint16_t) letters_of(frs.constraints[i]);
    key->op[i] = operand_shape(i, letters[i]);
    if (!key->op[i])
      return false;
  }
  return true;
}

static bool same_shape(const shape_key &a, const shape_key &b)
{
  if (a.head != b.head)
    return false;
  for (int i = 0; i < SHAPE_OPERAND_LIMIT; i++)
    if (a.op[i] != b.op[i])
      return false;
  return true;
}

/* The two slots of the key's set. */
static shape_choice *shape_set(const shape_key &key)
{
  if (!shape_memo)
    shape_memo = (shape_choice *) calloc_or_exit(2 * SHAPE_MEMO_SETS, sizeof *shape_memo);
  uint64_t h = key.head * 0x9e3779b97f4a7c15ull;
  for (int i = 0; i < SHAPE_OPERAND_LIMIT; i++)
    h = (h ^ key.op[i]) * 0x9e3779b97f4a7c15ull;
  return &shape_memo[2 * ((h >> 40) % SHAPE_MEMO_SETS)];
}

void forget_kept_choices(void)
{
  free(shape_memo);
  shape_memo = nullptr;
}

/* Keeps the choice in the set's slot not used last. */
/* SLOT, one of SET's two, becomes the one used last. */
static void make_recent(shape_choice *set, shape_choice &slot)
{
  set[0].flags &= (uint8_t) ~KEPT_RECENT;
  set[1].flags &= (uint8_t) ~KEPT_RECENT;
  slot.flags |= KEPT_RECENT;
}

static void keep_choice(shape_choice *set, const shape_key &key, bool exchanged)
{
  shape_choice &slot = (set[0].flags & KEPT_RECENT) ? set[1] : set[0];
  make_recent(set, slot);
  slot.key = key;
  slot.flags =
      (uint8_t) (KEPT_USED | KEPT_RECENT | (exchanged ? KEPT_EXCHANGED : 0)
                 | (frs.goal_swapped ? KEPT_SWAPPED : 0) | (frs.goal_early ? KEPT_EARLY : 0));
  slot.best = (int16_t) frs.best;
  slot.alternative = (int8_t) frs.goal_alternative;
  for (int i = 0; i < frs.n_ops; i++)
    slot.goal[i] = pack_trial(frs.goal[i]);
  slot.asked = (uint8_t) asked_count;
  for (int q = 0; q < asked_count; q++)
    slot.questions[q] = asked_questions[q];
}

#if ZORB_CHECKING
static bool same_kept_choice(const shape_choice &slot, bool exchanged)
{
  if (((slot.flags & KEPT_EXCHANGED) != 0) != exchanged
      || ((slot.flags & KEPT_SWAPPED) != 0) != (frs.goal_swapped != 0)
      || ((slot.flags & KEPT_EARLY) != 0) != (frs.goal_early != 0) || slot.best != frs.best
      || slot.alternative != frs.goal_alternative)
    return false;
  for (int i = 0; i < frs.n_ops; i++)
    if (!same_trial(unpack_trial(slot.goal[i]), frs.goal[i]))
      return false;
  return true;
}
#endif

/* Whether the slot's questions asked with the pair exchanged or not
   (EXCHANGED) get the answers they got. */
static bool same_answers_of_pass(const shape_choice &slot, unsigned exchanged)
{
  for (int q = 0; q < slot.asked; q++) {
    const dummy_question &d = slot.questions[q];
    if ((d.flags & ASKED_EXCHANGED) != exchanged)
      continue;
    bool answer = dummy_register_p(d.in, d.out, (reg_class) d.cls, (d.flags & ASKED_EARLY) != 0);
    if (answer != ((d.flags & ASKED_ANSWER) != 0))
      return false;
  }
  return true;
}

/* Whether the slot's questions get the answers they got: then the loop
   would take the same path.  Those of the second pass are asked with
   the pair exchanged, as the loop asked them. */
static bool same_answers(const shape_choice &slot)
{
  if (!same_answers_of_pass(slot, 0))
    return false;
  if (!(slot.flags & KEPT_EXCHANGED))
    return true;
  int k = frs.commutative;
  exchange_pair(k);
  bool same = same_answers_of_pass(slot, ASKED_EXCHANGED);
  restore_pair(k);
  return same;
}

/* The kept choice of the insn's shape, or false. */
static bool recall_shape_choice(shape_choice *set, const shape_key &key)
{
  shape_choice *slot = nullptr;
  for (int w = 0; w < 2; w++)
    if ((set[w].flags & KEPT_USED) && same_shape(set[w].key, key))
      slot = &set[w];
  if (!slot || !same_answers(*slot))
    return false;
  make_recent(set, *slot);
#if ZORB_CHECKING
  bool exchanged;
  /* The loop notes its questions afresh (against those of this insn). */
  asked_count = 0;
  if (!run_choice(&exchanged) || !same_kept_choice(*slot, exchanged))
    abort_with_location("reload", __LINE__, "find_reloads");
#else
  /* The loop's exchange of the commutative pair leaves the operands as
     the preparation made them: so does this. */
  if (slot->flags & KEPT_EXCHANGED) {
    exchange_pair(frs.commutative);
    restore_pair(frs.commutative);
  }
  frs.goal_alternative = slot->alternative;
  frs.goal_swapped = (slot->flags & KEPT_SWAPPED) != 0;
  frs.goal_early = (slot->flags & KEPT_EARLY) != 0;
  frs.best = slot->best;
  for (int i = 0; i < frs.n_ops; i++)
    frs.goal[i] = unpack_trial(slot->goal[i]);
#endif
  return true;
}

bool choose_alternative(void)
{
  shape_key key;
  shape_choice *set = insn_shape(&key) ? shape_set(key) : nullptr;
  if (set && recall_shape_choice(set, key))
    return true;
  choice_reads_more = false;
  asked_count = 0;
  bool exchanged;
  if (run_choice(&exchanged)) {
    if (set && !choice_reads_more)
      keep_choice(set, key, exchanged);
    return true;
  }
  if (!reload_insn_is_asm)
    abort_with_insn("unable to generate reloads for:", frs.insn, "reload", __LINE__,
                    "find_reloads");
  disable_inconsistent_asm();
  return false;
}
