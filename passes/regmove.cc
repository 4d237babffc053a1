/* passes/regmove.cc: the register-move pass: before local allocation,
   makes the operands that a matching constraint ties the same pseudo, so
   that reload need not insert copies; drives the copy rewrites too. */
#include "passes/passes.h"
#include "passes/regmove-internal.h"
#include "expand/expand.h"
#include "support/support.h"
#include "base/base.h"

// Answers the questions the tie rewrites ask before they touch an insn. collect_operand_matches
// extracts an insn, lets the constraint check choose an alternative and parses that alternative
// into the shared operand_matches, which the next call overwrites. find_flags_register works out
// what an add clobbers, and its result goes to mark_flags_liveness, which stores the state of the
// flags in the mode field of the insns. The remaining predicates judge block ends, register
// classes and candidates.
operand_match_info operand_matches;
int32_t *copy_origin;
// Indexed by insn uid: the number of the block that starts with the insn, negative for none.
// insert_tie_copy clears an entry when its move takes over as head.
int32_t *block_head_by_uid;
rtx flags_register;

bool may_end_basic_block_p(rtx insn)
{
  if (insn->code == JUMP_INSN || insn->code == CODE_LABEL)
    return true;
  if (insn->code == CALL_INSN && nonlocal_goto_handler_labels)
    return true;
  return rtl_insn_code_p(insn) && insn_can_throw_locally(insn);
}

/* Single-register and pair classes: reload may find them taken. */
static bool likely_spilled_class_p(reg_class c) { return c >= AREG && c <= AD_REGS; }

bool classes_compatible_for_tie(reg_class a, reg_class b)
{
  // Equal classes pass even if likely spilled; otherwise the contained, narrower class must not be
  // one of those.
  return a == b || (reg_class_contained_p(a, b) && !likely_spilled_class_p(a))
         || (reg_class_contained_p(b, a) && !likely_spilled_class_p(b));
}

int tie_candidate_rank(rtx op)
{
  if (op->code != REG || reg_info(reg_number(op))->live_length < 0)
    return 0;
  int origin = copy_origin[reg_number(op)];
  // From best to worst: no recorded origin, an origin in a pseudo, an origin in a hard register. 0
  // above means unusable.
  return origin == -1 ? 3 : origin >= FIRST_PSEUDO_REGISTER ? 2 : 1;
}

static rtx set_storing_regno(rtx insn, int regno)
{
  rtx set = rtl_insn_code_p(insn) ? single_set_of(insn) : nullptr;
  return set && set_dest(set)->code == REG && reg_number(set_dest(set)) == regno ? set : nullptr;
}

bool remote_constant_set_p(rtx reg, rtx insn, rtx first)
{
  int regno = reg_number(reg);
  if (reg_info(regno)->set_count != 1)
    return false;
  // A link to the setter means the set is near enough to be known here, so it is not remote.
  for (rtx link = insn_log_links(insn); link; link = list_next(link))
    if (note_kind_of_list(link) == 0) {
      rtx set = single_set_of(list_value(link));
      if (set && set_dest(set) == reg)
        return false;
    }
  for (rtx p = first; p && p != insn; p = insn_next(p))
    if (set_storing_regno(p, regno))
      return lookup_insn_note(p, REG_EQUAL, nullptr) != nullptr;
  return false;
}

rtx find_flags_register(void)
{
  // A probe add on a made-up pseudo shows what adds clobber. The answer is a hard register, null
  // when no such clobber matters, or pc_rtx when the pattern cannot be read.
  rtx probe = reg_rtx_for_regno(DImode, 10000);
  rtx pattern = gen_three_operand_add(probe, probe, make_shared_const_int(2));
  if (!pattern)
    return nullptr;
  if (pattern->code == SET)
    return nullptr;
  if (pattern->code != PARALLEL || rtx_vec_length(pattern, 0) != 2
      || rtx_vec_elt(pattern, 0, 1)->code != CLOBBER)
    return pc_rtx();
  rtx clobbered = rtx_op(rtx_vec_elt(pattern, 0, 1), 0);
  if (clobbered->code == SUBREG && subreg_inner(clobbered)->code == REG
      && reg_number(subreg_inner(clobbered)) < FIRST_PSEUDO_REGISTER)
    return pc_rtx();
  if (clobbered->code == REG && reg_number(clobbered) < FIRST_PSEUDO_REGISTER)
    return clobbered;
  return nullptr;
}

struct flags_store_scan {
  rtx flags;
  bool set;
};

static void note_flags_store(rtx dest, rtx store, void *data)
{
  flags_store_scan *scan = (flags_store_scan *) data;
  if (store->code == SET && reg_overlap_mentioned_p(scan->flags, dest))
    scan->set = true;
}

static void mark_block_flags(basic_block bb, rtx flags, int n)
{
  int regno = reg_number(flags);
  bool live = false;
  for (int i = 0; i < n; i++)
    live |= bb->live_at_start && bitmap_member_p(bb->live_at_start, regno + i);
  for (rtx insn = bb->first_insn; insn; insn = insn_next(insn)) {
    if (rtl_insn_code_p(insn)) {
      // The death is handled before the mark, so the insn that last reads the flags gets VOIDmode.
      // A setter gets QImode, the insns between get HImode: set, carry, last read give QImode,
      // HImode, VOIDmode.
      if (live && lookup_regno_note(insn, REG_DEAD, regno))
        live = false;
      set_rtx_mode(insn, live ? HImode : VOIDmode);
      flags_store_scan scan = {flags, false};
      for_each_store(insn_pattern(insn), note_flags_store, &scan);
      if (scan.set) {
        set_rtx_mode(insn, QImode);
        live = true;
      }
    } else {
      set_rtx_mode(insn, live ? HImode : VOIDmode);
    }
    if (insn == bb->last_insn)
      break;
  }
}

void mark_flags_liveness(rtx first, rtx flags)
{
  // Without a flags register nothing is live; with pc_rtx the flags are taken as live everywhere,
  // which blocks the rewrites that need them free.
  if (!flags || flags == pc_rtx()) {
    for (rtx insn = first; insn; insn = insn_next(insn))
      set_rtx_mode(insn, flags ? HImode : VOIDmode);
    return;
  }
  int n = ix86_hard_regno_nregs(reg_number(flags), rtx_mode_of(flags));
  for (int b = n_basic_blocks - 1; b >= 0; b--)
    mark_block_flags(basic_block_at(b), flags, n);
}

/* Reads one alternative of operand K's constraint; N operands. */
static void read_alternative(int k, int n, const char *p, bool *likely_spilled, bool *found)
{
  operand_match_info &m = operand_matches;
  while (*p && *p != ',') {
    char c = *p;
    if (c == '&') {
      m.clobbered_early[k] = 1;
    } else if (c == '%') {
      if (k + 1 < MAX_RECOG_OPERANDS) {
        m.swap_partner[k] = k + 1;
        m.swap_partner[k + 1] = k;
      }
    } else if (c >= '0' && c <= '9') {
      int number = 0;
      // Stopping once the number reaches MAX_RECOG_OPERANDS keeps a long digit string from
      // overflowing.
      while (*p >= '0' && *p <= '9' && number < MAX_RECOG_OPERANDS)
        number = number * 10 + (*p++ - '0');
      // A tie to an earlier operand in a likely spilled class is ignored: with "=a" for operand 0,
      // a "0" on operand 1 records nothing.
      if (number < n && !(number < k && likely_spilled[number])) {
        m.tied_operand[k] = number;
        *found = true;
        if (m.swap_partner[k] >= 0)
          m.tied_operand[m.swap_partner[k]] = number;
      }
      continue;
    } else if (strchr("abcdAD", c)) {
      likely_spilled[k] = true;
    }
    p++;
  }
}

bool parse_operand_matches(int n, const char *const *constraints, int alternative)
{
  operand_match_info &m = operand_matches;
  for (int k = 0; k < MAX_RECOG_OPERANDS; k++)
    m.tied_operand[k] = m.swap_partner[k] = -1;
  bool likely_spilled[MAX_RECOG_OPERANDS] = {};
  bool found = false;
  for (int k = 0; k < n; k++) {
    const char *p = constraints[k] ? constraints[k] : "";
    m.access_kind[k] = *p == '=' ? 1 : *p == '+' ? 2 : 0;
    m.clobbered_early[k] = 0;
    // Steps past as many commas as the alternative's number: for "=r,m" and alternative 1, p ends
    // at "m".
    for (int alt = 0; alt < alternative && *p; p++)
      if (*p == ',')
        alt++;
    read_alternative(k, n, p, likely_spilled, &found);
  }
  return found;
}

bool collect_operand_matches(rtx insn)
{
  extract_insn(insn);
  if (!check_operand_constraints(0))
    return false;
  return parse_operand_matches(insn_operand_record.operand_count,
                               insn_operand_record.constraint_texts, chosen_alternative);
}
