/* passes/reload-replace.cc: putting reload registers into an insn, the
   conflict tests that see pseudos as their memory homes, and the dump of
   the reload records. */
#include "passes/reload-internal.h"
#include "expand/expand.h"
#include "base/base.h"

// VOIDmode asks for no change. A register is reissued under the same number in the new mode;
// anything else comes back as it is.
static rtx reg_in_mode(rtx r, int mode)
{
  if (mode != VOIDmode && mode != rtx_mode_of(r) && r->code == REG)
    return reg_rtx_for_regno((machine_mode) mode, reg_number(r));
  return r;
}

// Rounds down to a multiple of unit, so 13 with unit 8 gives 8. A unit of 0 leaves the value alone
// and avoids a division by zero.
static int64_t round_down(int64_t v, int64_t unit)
{
  return unit > 0 ? v / unit * unit : v;
}

// Writes the chosen registers into the locations that push_reload noted. It must run after
// registers are chosen and while those locations still belong to the insn.
void subst_reloads(rtx insn)
{
  for (int i = 0; i < replacement_count; i++) {
    reload_replacement &rp = replacement_table[i];
    const reload_record &rec = reload_records[rp.reload_index];
    rtx r = rec.reload_reg_rtx;
    // An optional reload without a register leaves its operand as it stands; a required one
    // without a register is an internal error.
    if (!r) {
      if (!rec.optional)
        abort_with_location("reload", __LINE__, "subst_reloads");
      continue;
    }
    // Once the LABEL_REF is replaced by a register the jump no longer shows its label, so a
    // REG_LABEL note keeps the link.
    if ((*rp.replaced_loc)->code == LABEL_REF && insn->code == JUMP_INSN)
      insn_reg_notes(insn) = new_expr_list_node(REG_LABEL, label_ref_label(*rp.replaced_loc),
                                                insn_reg_notes(insn));
    r = reg_in_mode(r, rp.replacement_mode);
    // Putting a SUBREG inside another SUBREG is avoided by merging the two into one.
    if (rp.subreg_loc && r->code == SUBREG) {
      rtx sub = *rp.subreg_loc;
      // Outer and innermost modes agree, so the two SUBREGs cancel and the inner register takes
      // the place of the outer SUBREG.
      if (rtx_mode_of(sub) == rtx_mode_of(subreg_inner(r)))
        *rp.subreg_loc = subreg_inner(r);
      else {
        *rp.replaced_loc = subreg_inner(r);
        // The byte offsets add up and are aligned to the outer mode: 4 + 8 = 12 becomes 8 for an
        // 8-byte mode and stays 12 for a 4-byte one.
        subreg_byte(sub) = (int32_t) round_down(subreg_byte(sub) + subreg_byte(r),
                                                mode_bytes(rtx_mode_of(sub)));
      }
    } else
      *rp.replaced_loc = r;
  }
}

// Walks x and its copy y in step, so both must have the same shape. n is the table's length before
// copying began, which keeps the entries appended on the way from being examined.
static void copy_replacements_1(rtx *px, rtx *py, int n)
{
  rtx x = *px, y = *py;
  for (int j = 0; j < n; j++) {
    // The entry is taken by value because the calls below append to the same table.
    reload_replacement r = replacement_table[j];
    if (r.subreg_loc == px)
      append_replacement(r.replaced_loc, py, r.reload_index, (machine_mode) r.replacement_mode);
    else if (r.replaced_loc == px)
      append_replacement(py, nullptr, r.reload_index, (machine_mode) r.replacement_mode);
  }
  const char *fmt = rtx_format(x->code);
  for (int k = rtx_length(x->code) - 1; k >= 0; k--) {
    if (fmt[k] == 'e')
      copy_replacements_1(&rtx_op(x, k), &rtx_op(y, k), n);
    else if (fmt[k] == 'E')
      for (int e = rtx_vec_length(x, k) - 1; e >= 0; e--)
        copy_replacements_1(&rtx_vec_elt(x, k, e), &rtx_vec_elt(y, k, e), n);
  }
}

// Gives Y, a copy of X, the same pending replacements as X. Matching starts with the address of
// the parameter itself, so replacements are found for the parts inside X and not for X as a whole.
void copy_replacements(rtx x, rtx y)
{
  if (x->code == SUBREG)
    abort_with_location("reload", __LINE__, "copy_replacements");
  copy_replacements_1(&x, &y, replacement_count);
}

// Moves pending replacements from one location to another without adding entries, for when an
// expression has been moved and not copied.
void retarget_replacements(rtx *from, rtx *to)
{
  for (int i = 0; i < replacement_count; i++) {
    reload_replacement &r = replacement_table[i];
    if (r.subreg_loc == from)
      r.subreg_loc = to;
    else if (r.replaced_loc == from) {
      r.replaced_loc = to;
      // The new location no longer lies in the old SUBREG, so the link to it is cleared.
      r.subreg_loc = nullptr;
    }
  }
}

// Gives what the SUBREG at a location becomes once its inner value is in reload register r.
static rtx subreg_of_reload_reg(rtx slot_rtx, rtx r)
{
  machine_mode mode = rtx_mode_of(slot_rtx);
  // For a plain register the result is simply another register number, moved on by the SUBREG's
  // offset.
  if (r->code == REG)
    return reg_rtx_for_regno(mode, reg_number(r)
                                       + subreg_regno_offset(reg_number(r),
                                                             rtx_mode_of(subreg_inner(slot_rtx)),
                                                             subreg_byte(slot_rtx), mode));
  if (r->code == SUBREG && rtx_mode_of(r) == mode)
    return r;
  rtx s = make_rtx_ei(SUBREG, mode, subreg_inner(r), 0);
  // Two nested offsets become one, aligned to the outer mode as in subst_reloads.
  subreg_byte(s) = (int32_t) round_down(subreg_byte(r) + subreg_byte(slot_rtx), mode_bytes(mode));
  return s;
}

// Tells what a location will hold after subst_reloads, without changing the insn. Records that
// have no register yet are passed over.
rtx replacement_for_location(rtx *location)
{
  for (int i = 0; i < replacement_count; i++) {
    const reload_replacement &r = replacement_table[i];
    rtx reg = reload_records[r.reload_index].reload_reg_rtx;
    if (reg && r.replaced_loc == location)
      return reg_in_mode(reg, r.replacement_mode);
  }
  // Runs after the exact matches have failed, for a location holding a SUBREG whose inner part is
  // to be replaced.
  for (int i = 0; i < replacement_count; i++) {
    const reload_replacement &r = replacement_table[i];
    rtx reg = reload_records[r.reload_index].reload_reg_rtx;
    if (reg && r.subreg_loc == location)
      return subreg_of_reload_reg(*location, reg);
  }
  rtx x = *location;
  // Address arithmetic can have replacements in its operands. A new node is built only when one of
  // them changed, otherwise the original expression is returned.
  if (x->code == PLUS || x->code == MINUS || x->code == MULT) {
    rtx a = replacement_for_location(&rtx_op(x, 0));
    rtx b = replacement_for_location(&rtx_op(x, 1));
    if (a != rtx_op(x, 0) || b != rtx_op(x, 1))
      return make_rtx_ee((rtx_code) x->code, rtx_mode_of(x), a, b);
  }
  return x;
}

// The memory that stands for a pseudo, or null when it has none or the table does not exist.
static rtx pseudo_home(int r)
{
  return pseudo_equiv_memory ? pseudo_equiv_memory[r] : nullptr;
}

static bool pseudo_constant(int r)
{
  return pseudo_equiv_constant && pseudo_equiv_constant[r];
}

// Compares r to r+n-1 with first to end-1. Registers 2 and 3 meet the range 3 to 4, while register
// 2 alone does not, as 3 > 3 fails.
static bool range_meets(int r, int n, int first, int end)
{
  return r < end && r + n > first;
}

// A plain register destination is written, not read, so it does not count unless it is
// earlyclobbered. Registers used inside the destination, such as those of a memory address, do
// count.
static int refers_in_store(int first, int end, rtx x, rtx *skip)
{
  rtx *dloc = &rtx_op(x, 0);
  if (dloc != skip) {
    rtx d = *dloc;
    // A pseudo under a SUBREG stands for memory, so the registers of its address have to be looked
    // at.
    if (d->code == SUBREG && &subreg_inner(d) != skip && subreg_inner(d)->code == REG
        && reg_number(subreg_inner(d)) >= FIRST_PSEUDO_REGISTER
        && refers_to_regno_for_reload_p(first, end, subreg_inner(d), skip))
      return 1;
    if ((d->code != REG || is_earlyclobber_operand(d))
        && refers_to_regno_for_reload_p(first, end, d, skip))
      return 1;
  }
  // A CLOBBER has no source operand, and the source is also passed over if it is the location to
  // skip.
  if (x->code == CLOBBER || &rtx_op(x, 1) == skip)
    return 0;
  return refers_to_regno_for_reload_p(first, end, rtx_op(x, 1), skip);
}

// Whether x uses a register from first up to but not including end, ignoring the operand at
// location skip. Callers use it to see if a register is free of other uses in the insn.
int refers_to_regno_for_reload_p(int first, int end, rtx x, rtx *skip)
{
  if (!x)
    return 0;
  switch (x->code) {
  case REG: {
    int r = reg_number(x);
    // A pseudo is read through its memory home, so the registers in that address count as used. A
    // constant uses none, and a pseudo with neither aborts.
    if (r >= FIRST_PSEUDO_REGISTER) {
      if (pseudo_home(r))
        return refers_to_regno_for_reload_p(first, end, pseudo_home(r), nullptr);
      if (pseudo_constant(r))
        return 0;
      abort_with_location("reload", __LINE__, "refers_to_regno_for_reload_p");
    }
    return range_meets(r, reload_nregs(r, rtx_mode_of(x)), first, end);
  }
  case SUBREG:
    // The registers that the SUBREG really covers are tested, not those of the whole inner
    // register.
    if (subreg_inner(x)->code == REG && reg_number(subreg_inner(x)) < FIRST_PSEUDO_REGISTER) {
      int r = hard_regno_of_subreg(x);
      return range_meets(r, reload_nregs(r, rtx_mode_of(x)), first, end);
    }
    break;
  case SET:
  case CLOBBER:
    return refers_in_store(first, end, x, skip);
  default:
    break;
  }
  const char *fmt = rtx_format(x->code);
  for (int k = rtx_length(x->code) - 1; k >= 0; k--) {
    if (fmt[k] == 'e' && &rtx_op(x, k) != skip
        && refers_to_regno_for_reload_p(first, end, rtx_op(x, k), skip))
      return 1;
    if (fmt[k] == 'E')
      for (int e = rtx_vec_length(x, k) - 1; e >= 0; e--)
        if (&rtx_vec_elt(x, k, e) != skip
            && refers_to_regno_for_reload_p(first, end, rtx_vec_elt(x, k, e), skip))
          return 1;
  }
  return 0;
}

// A pseudo with a memory home counts as memory, since that is what it will become.
int mentions_memory_for_reload_p(rtx x)
{
  if (x->code == MEM)
    return 1;
  if (x->code == REG)
    return reg_number(x) >= FIRST_PSEUDO_REGISTER && pseudo_home(reg_number(x)) != nullptr;
  const char *fmt = rtx_format(x->code);
  for (int k = rtx_length(x->code) - 1; k >= 0; k--)
    if (fmt[k] == 'e' && rtx_op(x, k) && mentions_memory_for_reload_p(rtx_op(x, k)))
      return 1;
  return 0;
}

// Whether a change to x could alter the value of in. For memory the answer is cautious: once both
// sides involve memory they are taken to overlap, with no comparison of addresses.
int reg_overlap_mentioned_for_reload_p(rtx x, rtx in)
{
  // An auto-increment or STRICT_LOW_PART is judged by the operand it wraps.
  if (x->code == STRICT_LOW_PART || rtx_class(x->code) == 'a')
    x = rtx_op(x, 0);
  if (reload_constant_p(x) || reload_constant_p(in))
    return 0;
  int r, n;
  if (x->code == SUBREG) {
    rtx inner = subreg_inner(x);
    if (inner->code != REG)
      return reg_overlap_mentioned_for_reload_p(inner, in);
    r = reg_number(inner);
    // Moves to the first register the SUBREG covers; the outer mode then gives the count.
    if (r < FIRST_PSEUDO_REGISTER)
      r += subreg_regno_offset(r, rtx_mode_of(inner), subreg_byte(x), rtx_mode_of(x));
  } else if (x->code == REG) {
    r = reg_number(x);
    if (r >= FIRST_PSEUDO_REGISTER) {
      if (pseudo_home(r))
        return mentions_memory_for_reload_p(in);
      if (pseudo_constant(r))
        return 0;
      abort_with_location("reload", __LINE__, "reg_overlap_mentioned_for_reload_p");
    }
  } else if (x->code == MEM)
    return mentions_memory_for_reload_p(in);
  else if (x->code == SCRATCH || x->code == PC || x->code == CC0)
    return rtx_mentioned_in_p(x, in);
  else if (x->code == PLUS)
    return reg_overlap_mentioned_for_reload_p(rtx_op(x, 0), in)
           || reg_overlap_mentioned_for_reload_p(rtx_op(x, 1), in);
  else
    abort_with_location("reload", __LINE__, "reg_overlap_mentioned_for_reload_p");
  n = r < FIRST_PSEUDO_REGISTER ? reload_nregs(r, rtx_mode_of(x)) : 1;
  return refers_to_regno_for_reload_p(r, r + n, in, nullptr);
}

// A CLOBBER counts in either case, a SET only if sets is nonzero. Destinations that are not plain
// registers do not match.
static bool stores_in_range(rtx x, int first, int end, int sets)
{
  if (x->code != CLOBBER && !(sets && x->code == SET))
    return false;
  rtx d = rtx_op(x, 0);
  return d->code == REG && reg_number(d) >= first && reg_number(d) < end;
}

// Looks at the whole pattern or at the members of a PARALLEL. The mode widens regno to a range: a
// value taking two registers from 4 covers 4 and 5.
int regno_clobbered_in_insn_p(int regno, rtx insn, machine_mode mode, int sets)
{
  int end = regno + (regno < FIRST_PSEUDO_REGISTER ? reload_nregs(regno, mode) : 1);
  rtx p = insn_pattern(insn);
  if (p->code == PARALLEL) {
    for (int i = rtx_vec_length(p, 0) - 1; i >= 0; i--)
      if (stores_in_range(rtx_vec_elt(p, 0, i), regno, end, sets))
        return 1;
    return 0;
  }
  return stores_in_range(p, regno, end, sets);
}

// Returns how far x auto-modifies reg, as a magnitude without direction, or 0 if it does not.
// Registers are compared by identity, so the caller must pass the very node used in the address.
int auto_increment_amount(rtx x, rtx reg)
{
  if (x->code == MEM) {
    rtx a = mem_address(x);
    int c = a->code;
    // These codes step by the size of the memory access, so an 8-byte access gives 8.
    if ((c == PRE_DEC || c == PRE_INC || c == POST_DEC || c == POST_INC) && rtx_op(a, 0) == reg)
      return (int) mode_bytes(rtx_mode_of(x));
    if ((c == PRE_MODIFY || c == POST_MODIFY) && rtx_op(a, 0) == reg) {
      rtx s = rtx_op(a, 1);
      // A modification by an explicit constant uses that constant: adding -16 gives 16.
      if (s->code == PLUS && rtx_op(s, 0) == reg && rtx_op(s, 1)->code == CONST_INT) {
        int64_t k = const_int_value(rtx_op(s, 1));
        return (int) (k < 0 ? -k : k);
      }
    }
  }
  const char *fmt = rtx_format(x->code);
  for (int k = rtx_length(x->code) - 1; k >= 0; k--) {
    if (fmt[k] == 'e' && rtx_op(x, k)) {
      // The search stops at the first nonzero amount.
      int v = auto_increment_amount(rtx_op(x, k), reg);
      if (v)
        return v;
    } else if (fmt[k] == 'E')
      for (int e = rtx_vec_length(x, k) - 1; e >= 0; e--) {
        int v = auto_increment_amount(rtx_vec_elt(x, k, e), reg);
        if (v)
          return v;
      }
  }
  return 0;
}

namespace {

/* The goal of a search for a register already holding a value. */
struct holding_goal {
  rtx goal;
  int regno;            /* register sought, -1 for a value */
  // stable_sp means that a change of the stack pointer ends the match; addr_varies means that the
  // memory address depends on registers.
  bool is_mem, is_const, stable_sp, addr_varies;
  machine_mode mode;
  int n;                /* registers of regno in mode */
  bool volatile_possible; /* volatile_asm_possible_p at the start of the search */
};

// Sorts the goal into register, memory or constant, and returns false for a goal that cannot be
// followed. The caller must still fill in n and addr_varies, which are not set here.
bool classify_goal(rtx goal, int goal_regno, holding_goal &g)
{
  g.regno = -1;
  g.is_mem = g.is_const = g.stable_sp = false;
  // Without an expression the search is for the register number alone.
  if (!goal) {
    g.regno = goal_regno;
    return true;
  }
  switch (goal->code) {
  case REG:
    g.regno = reg_number(goal);
    return true;
  case MEM: {
    int ac = mem_address(goal)->code;
    // Reading such memory from a register would skip an access or a side effect that has to
    // happen.
    if (goal->volatil || (flag_float_store && mode_class(rtx_mode_of(goal)) == MODE_CLASS_FLOAT)
        || ac == PRE_DEC || ac == PRE_INC || ac == POST_DEC || ac == POST_INC
        || ac == PRE_MODIFY || ac == POST_MODIFY)
      return false;
    g.is_mem = true;
    return true;
  }
  case PLUS:
    if (rtx_op(goal, 1)->code != CONST_INT)
      return false;
    // A stack pointer offset is constant only as long as the stack pointer does not move, hence
    // stable_sp as well.
    if (rtx_op(goal, 0) == stack_pointer_rtx()) {
      g.is_const = g.stable_sp = true;
      return true;
    }
    if (rtx_op(goal, 0) == frame_pointer_rtx()) {
      g.is_const = true;
      return true;
    }
    return false;
  default:
    if (!constant_rtx_p(goal))
      return false;
    g.is_const = true;
    return true;
  }
}

// Folds pseudos without a hard register and values that are no register into -1.
int hard_regno_of_value(rtx x)
{
  int r = effective_regno(x);
  return r >= 0 && r < FIRST_PSEUDO_REGISTER ? r : -1;
}

/* The candidate that the single SET of INSN offers, or null. */
rtx candidate_of(rtx insn, const holding_goal &g, int *v)
{
  rtx set = single_set_of(insn);
  if (!set)
    return nullptr;
  rtx d = set_dest(set), s = set_src(set);
  // Stores the register number through v even on failure, as -1, so v is meaningful only when a
  // candidate is returned.
  auto take = [&](rtx value) -> rtx {
    *v = value ? hard_regno_of_value(value) : -1;
    return *v >= 0 ? value : nullptr;
  };
  rtx value;
  // A copy leaves the value in both places: with the goal as source the destination is the
  // candidate, and with the goal as destination the source is.
  if (g.regno >= 0 && effective_regno(s) == g.regno && (value = take(d)))
    return value;
  if (g.regno >= 0 && effective_regno(d) == g.regno && (value = take(s)))
    return value;
  // The destination must not be part of the goal. After sp = sp + 8 the register no longer relates
  // to the new sp as the goal describes.
  if (g.is_const && rtx_equal_p(s, g.goal) && !reg_overlap_mentioned_for_reload_p(d, g.goal)
      && (value = take(d)))
    return value;
  // A load from the goal's memory leaves the value in the destination; the store case below finds
  // it in the source.
  if (g.is_mem && (value = take(d)) && rtx_renumbered_equal_p(g.goal, s))
    return value;
  if (g.is_mem && (value = take(s)) && rtx_renumbered_equal_p(g.goal, d))
    return value;
  if (!g.is_const)
    return nullptr;
  rtx note = lookup_insn_note(insn, REG_EQUIV, nullptr);
  if (!note)
    return nullptr;
  rtx datum = list_value(note);
  if (rtx_equal_p(datum, g.goal) && (value = take(d)))
    return value;
  // An integer goal may equal one word of a floating constant. In that case the matching word of
  // the destination register is the candidate.
  if (datum->code == CONST_DOUBLE && mode_class(rtx_mode_of(datum)) == MODE_CLASS_FLOAT
      && d->code == REG && g.goal->code == CONST_INT)
    for (int w = 0; w < 2; w++) {
      rtx word = operand_subword(datum, w, 0, VOIDmode);
      if (word && rtx_equal_p(word, g.goal) && (value = take(operand_subword(d, w, 0, VOIDmode))))
        return value;
    }
  return nullptr;
}

// Ranges are half-open. A count of 0 does not itself rule out an overlap (5 with count 0 lies
// inside 3 to 6), so callers check their counts first where that matters.
bool range_overlap(int a, int an, int b, int bn)
{
  return a < b + bn && b < a + an;
}

// Turns down a candidate on grounds that do not depend on the insns in between: its own insn, its
// mode, and the registers already in use for reloads.
bool candidate_rejected(rtx w, rtx value, int v, const holding_goal &g, int16_t *marks)
{
  int vn = reload_nregs(v, g.mode);
  if (lookup_insn_note(w, REG_UNUSED, value) || rtx_mode_of(value) != g.mode)
    return true;
  rtx set = single_set_of(w);
  // A load that overwrites a register of its own address changes what the goal's address means
  // afterwards.
  if (g.is_mem && set && set_dest(set) == value
      && refers_to_regno_for_reload_p(v, v + vn, mem_address(g.goal), nullptr))
    return true;
  // The goal's register cannot serve as a second holder of its own value.
  if (!g.is_mem && !g.is_const && range_overlap(g.regno, g.n, v, vn))
    return true;
  // marks has three forms: null for no check, the value 1 to check the reload records alone, and
  // otherwise a table indexed by hard register.
  bool real_table = marks && marks != (int16_t *) 1;
  // An entry of 0 or more rules the register out.
  if (real_table)
    for (int k = 0; k < vn; k++)
      if (marks[v + k] >= 0)
        return true;
  // A register already chosen to carry another input of this insn will be overwritten before the
  // insn runs.
  if (marks)
    for (int i = 0; i < reload_count; i++) {
      const reload_record &r = reload_records[i];
      if (!r.reload_reg_rtx || !r.reload_in)
        continue;
      int rr = reg_number(r.reload_reg_rtx);
      if (range_overlap(rr, reload_nregs(rr, rtx_mode_of(r.reload_reg_rtx)), v, vn))
        return true;
    }
  return false;
}

/* The destination of the store X (a COND_EXEC stands for its body), stripped
   of SUBREG, ZERO_EXTRACT, SIGN_EXTRACT and STRICT_LOW_PART; null when X
   is no SET or CLOBBER. */
rtx stored_location(rtx x)
{
  if (x->code == COND_EXEC)
    x = rtx_op(x, 1);
  if (x->code != SET && x->code != CLOBBER)
    return nullptr;
  rtx d = rtx_op(x, 0);
  while (d->code == SUBREG || d->code == ZERO_EXTRACT || d->code == SIGN_EXTRACT
         || d->code == STRICT_LOW_PART)
    d = rtx_op(d, 0);
  return d;
}

/* Whether the store X (SET or CLOBBER) of an insn between kills the value. */
bool store_kills(rtx x, int v, int vn, const holding_goal &g)
{
  rtx d = stored_location(x);
  if (!d)
    return false;
  // A register store ends the match if it hits the goal, the candidate or the goal's address, or
  // if it moves a stack pointer that must stay put.
  if (d->code == REG) {
    int r = reg_number(d);
    int rn = r < FIRST_PSEUDO_REGISTER ? reload_nregs(r, rtx_mode_of(d)) : 1;
    return (g.regno >= 0 && range_overlap(r, rn, g.regno, g.n)) || range_overlap(r, rn, v, vn)
           || (g.addr_varies && reg_overlap_mentioned_for_reload_p(d, g.goal))
           || (r == STACK_POINTER_REGNUM && g.stable_sp);
  }
  if (d->code == MEM) {
    // A push writes fresh stack space, so it leaves a memory goal intact, but it does move the
    // stack pointer.
    bool push = operand_is_push(d, rtx_mode_of(d));
    return (g.is_mem && !push)
           || (g.regno >= FIRST_PSEUDO_REGISTER && pseudo_equiv_memory
               && pseudo_equiv_memory[g.regno])
           || (g.stable_sp && push);
  }
  return false;
}

// Numbers past the hard registers are passed over, so a pseudo is not reported as clobbered by a
// call.
bool call_registers_clobbered(int first, int count)
{
  for (int k = 0; k < count; k++)
    if (first + k < FIRST_PSEUDO_REGISTER && call_used_register_flags[first + k])
      return true;
  return false;
}

// Whether insn p, lying between the candidate and the use, spoils the goal or the candidate.
// insn_surely_kills asks the same before the candidate is known, so a new kind of kill here must
// be weighed there too.
bool insn_kills(rtx p, int v, int vn, const holding_goal &g)
{
  // A call may write memory and use the stack, and it overwrites the call-used registers.
  if (p->code == CALL_INSN
      && (g.is_mem || g.stable_sp
          || (g.regno >= 0 && g.regno < FIRST_PSEUDO_REGISTER
              && call_registers_clobbered(g.regno, g.n))
          || call_registers_clobbered(v, vn)))
    return true;
  if (!rtl_insn_code_p(p))
    return false;
  rtx pat = insn_pattern(p);
  // The effects of a volatile asm are unknown, so none is crossed.
  if (volatile_asm_in_pattern_p(pat, g.volatile_possible))
    return true;
  if (pat->code == PARALLEL) {
    for (int i = rtx_vec_length(pat, 0) - 1; i >= 0; i--)
      if (store_kills(rtx_vec_elt(pat, 0, i), v, vn, g))
        return true;
  } else if (store_kills(pat, v, vn, g))
    return true;
  if (p->code == CALL_INSN)
    for (rtx u = call_usage(p); u; u = list_next(u)) {
      rtx e = list_value(u);
      if (e->code == CLOBBER && store_kills(e, v, vn, g))
        return true;
    }
  return false;
}

/* What the walk back to the candidate learns from the insns it passes
   (each one lies between the insn and any candidate found further back):
   a store that kills whatever candidate the search could still accept
   ends it with null at once, so that the search does not run to the
   start of a long block only to be killed there. */
struct passed_stores {
  int v, vn;           /* the candidate's registers when OTHER names them; vn 0 else */
  hard_reg_set stored; /* hard registers stored or clobbered by the insns passed */
  bool exact;          /* no store was left to the check after the walk */
};

/* Whether X names a pseudo with neither memory home nor constant, which
   the overlap queries on X cannot answer. */
bool homeless_pseudo_in_p(rtx x)
{
  if (!x)
    return false;
  if (x->code == REG) {
    int r = reg_number(x);
    if (r < FIRST_PSEUDO_REGISTER)
      return false;
    if (pseudo_home(r))
      return homeless_pseudo_in_p(pseudo_home(r));
    return !pseudo_constant(r);
  }
  const char *fmt = rtx_format(x->code);
  for (int i = rtx_length(x->code) - 1; i >= 0; i--) {
    if (fmt[i] == 'e' && homeless_pseudo_in_p(rtx_op(x, i)))
      return true;
    if (fmt[i] == 'E')
      for (int j = rtx_vec_length(x, i) - 1; j >= 0; j--)
        if (homeless_pseudo_in_p(rtx_vec_elt(x, i, j)))
          return true;
  }
  return false;
}

// Adds hard registers to the set as bits; pseudo numbers are left out because the set has no bit
// for them.
void note_stored_range(passed_stores &k, int r, int rn)
{
  for (int i = 0; i < rn; i++)
    if (r + i >= 0 && r + i < FIRST_PSEUDO_REGISTER)
      k.stored |= (hard_reg_set) 1 << (r + i);
}

/* Whether the store X kills every candidate; as store_kills, but a
   pseudo destination whose overlap with the goal cannot be asked here
   (no memory home, no constant) leaves the rest of the walk exact. */
bool store_surely_kills(rtx x, passed_stores &k, const holding_goal &g)
{
  rtx d = stored_location(x);
  if (!d)
    return false;
  if (d->code == REG) {
    int r = reg_number(d);
    int rn = r < FIRST_PSEUDO_REGISTER ? reload_nregs(r, rtx_mode_of(d)) : 1;
    // The range is recorded before the tests, so that a store which kills nothing for certain
    // still rules out its registers as candidates.
    note_stored_range(k, r, rn);
    if ((g.regno >= 0 && range_overlap(r, rn, g.regno, g.n))
        || (k.vn > 0 && range_overlap(r, rn, k.v, k.vn)))
      return true;
    if (g.addr_varies) {
      // The overlap query would abort on this pseudo. Clearing exact ends the early checks, and
      // the decision falls to the check made once a candidate is known.
      if (r >= FIRST_PSEUDO_REGISTER && !pseudo_home(r) && !pseudo_constant(r)) {
        k.exact = false;
        return false;
      }
      if (reg_overlap_mentioned_for_reload_p(d, g.goal))
        return true;
    }
    return r == STACK_POINTER_REGNUM && g.stable_sp;
  }
  return d->code == MEM && store_kills(x, k.v, k.vn, g);
}

// The early form of insn_kills, used while the candidate may still be unknown. A false answer
// proves nothing; the exact scan after the walk decides.
bool insn_surely_kills(rtx p, passed_stores &k, const holding_goal &g)
{
  if (p->code == CALL_INSN) {
    if (g.is_mem || g.stable_sp
        || (g.regno >= 0 && g.regno < FIRST_PSEUDO_REGISTER
            && call_registers_clobbered(g.regno, g.n))
        || (k.vn > 0 && call_registers_clobbered(k.v, k.vn)))
      return true;
    // With no candidate known, the call-used registers are noted as overwritten instead of ending
    // the search.
    for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++)
      if (call_used_register_flags[r])
        k.stored |= (hard_reg_set) 1 << r;
  }
  if (!rtl_insn_code_p(p))
    return false;
  rtx pat = insn_pattern(p);
  if (volatile_asm_in_pattern_p(pat, g.volatile_possible))
    return true;
  if (pat->code == PARALLEL) {
    // The loop also stops once exact is cleared, as nothing certain can be concluded from then on.
    for (int i = rtx_vec_length(pat, 0) - 1; i >= 0 && k.exact; i--)
      if (store_surely_kills(rtx_vec_elt(pat, 0, i), k, g))
        return true;
  } else if (store_surely_kills(pat, k, g))
    return true;
  if (p->code == CALL_INSN)
    for (rtx u = call_usage(p); u && k.exact; u = list_next(u)) {
      rtx e = list_value(u);
      if (e->code == CLOBBER && store_surely_kills(e, k, g))
        return true;
    }
  return false;
}

/* Candidate register V is OTHER, or with OTHER -1 a hard register whose
   registers in MODE all belong to CLS. */
bool candidate_accepted_p(int v, int other, reg_class cls, machine_mode mode)
{
  if (other >= 0)
    return v == other;
  if (v >= FIRST_PSEUDO_REGISTER)
    return false;
  for (int j = 0; j < reload_nregs(v, mode); j++)
    if (!((class_contents[cls] >> (v + j)) & 1))
      return false;
  return true;
}

} // namespace

/* Whether the function's insns may hold a volatile asm, an
   UNSPEC_VOLATILE or any ASM_OPERANDS: not while no ASM_INPUT,
   ASM_OPERANDS or UNSPEC_VOLATILE node was made since its record was.
   Every such node they hold was made for the function by the RTL
   allocator (copies through it, those of an inlined body included,
   count), or copied by the unsharing from one they held already; the
   older RTL they share (registers, constants, the MEMs of static
   storage) holds none. */
bool volatile_asm_possible_p(void)
{
  function_record *f = current_function_record;
  // With no function record the answer is yes, which costs a search of the patterns but misses
  // nothing.
  return !f || volatile_asm_nodes_made != f->volatile_asm_nodes_at_start;
}

// possible spares the pattern walk when it is 0. In checking builds the walk still runs then, and
// aborts if the flag was wrong.
int volatile_asm_in_pattern_p(rtx pat, bool possible)
{
#if ZORB_CHECKING
  if (!possible && has_volatile_asm_or_unspec_p(pat))
    abort_with_location("reload", __LINE__, "volatile_asm_in_pattern_p");
#endif
  return possible && has_volatile_asm_or_unspec_p(pat);
}

// Walks back from insn for an earlier insn that left the goal in a suitable register, then proves
// that nothing in between spoiled it. Returns that register, or null if there is none. The early
// kill tests just shorten the walk; the scan at the end settles the result.
rtx find_register_holding_value(rtx goal, rtx insn, reg_class cls, int other, int16_t *marks,
                                int goal_regno, machine_mode mode)
{
  holding_goal g;
  g.goal = goal;
  g.mode = mode;
  if (!classify_goal(goal, goal_regno, g))
    return nullptr;
  g.volatile_possible = volatile_asm_possible_p();
  bool real_table = marks && marks != (int16_t *) 1;
  /* What the checks after the walk know before it: an accepted candidate
     is OTHER itself when that is given, else a hard register of CLS. */
  g.n = g.regno >= 0 ? (g.regno < FIRST_PSEUDO_REGISTER ? reload_nregs(g.regno, mode) : 1) : 0;
  rtx a = g.is_mem ? mem_address(goal) : nullptr;
  g.addr_varies = a && a->code != LABEL_REF && a->code != SYMBOL_REF && a->code != CONST_INT
                  && a->code != CONST && a->code != CONST_DOUBLE;
  /* A goal the overlap queries cannot answer leaves the walk as it is. */
  passed_stores k = {other, other >= 0 ? reload_nregs(other, mode) : 0, 0,
                     !(g.is_mem && homeless_pseudo_in_p(goal))};
  // The early tests use a copy, since stable_sp can be settled in g only after the candidate is
  // known.
  holding_goal early = g;
  early.stable_sp =
      g.stable_sp || g.regno == STACK_POINTER_REGNUM || other == STACK_POINTER_REGNUM
      || (k.exact && g.is_mem && reg_overlap_mentioned_for_reload_p(stack_pointer_rtx(), goal));
  hard_reg_set acceptable =
      other >= 0 ? 0 : class_contents[cls] & (((hard_reg_set) 1 << FIRST_PSEUDO_REGISTER) - 1);
  /* A pseudo no earlier insn names has no candidate before the insns
     made for this one. */
  bool unnamed = g.regno >= FIRST_PSEUDO_REGISTER && pseudo_unnamed_before_p(g.regno, insn);
  rtx w = insn, value = nullptr;
  int v = -1;
  // Starts before insn itself, whose own effects come after the value is read.
  for (w = insn_prev(insn);; w = insn_prev(w)) {
    // A label ends the search because control may arrive there by another path, on which the
    // register was not set.
    if (!w || w->code == CODE_LABEL || (unnamed && original_reload_insn_p(w)))
      return nullptr;
    // With a real table, insns made by reload itself are not taken as candidates, though their
    // stores are still checked.
    if (w->code == INSN && !(real_table && insn_uid(w) >= first_reload_insn_uid)) {
      value = candidate_of(w, g, &v);
      if (value && candidate_accepted_p(v, other, cls, mode))
        break;
    }
    // The candidate test has to come first: the insn that sets the value also stores into its
    // register, and would otherwise count as its own killer.
    if (k.exact && insn_surely_kills(w, k, early))
      return nullptr;
    // If the class allows registers 0 and 1 and both were stored on the way, any candidate further
    // back is already overwritten.
    if (k.exact && other < 0 && (acceptable & ~k.stored) == 0)
      return nullptr;
  }
  // Once the stack pointer is the goal, the candidate or part of the address, a push or call in
  // between must count as a kill too.
  if (v == STACK_POINTER_REGNUM || g.regno == STACK_POINTER_REGNUM
      || (g.is_mem && reg_overlap_mentioned_for_reload_p(stack_pointer_rtx(), goal)))
    g.stable_sp = true;
  if (candidate_rejected(w, value, v, g, marks))
    return nullptr;
  int vn = reload_nregs(v, mode);
  // Repeats the passed insns with the real candidate registers, which the early tests may not have
  // known.
  for (rtx p = insn_prev(insn); p != w; p = insn_prev(p))
    if (insn_kills(p, v, vn, g))
      return nullptr;
  return value;
}

// Prints nothing for null, not even the label, so absent fields leave no trace in the dump.
static void print_reload_rtx(FILE *f, const char *label, rtx x)
{
  if (!x)
    return;
  fputs(label, f);
  print_rtx_at_indent(f, x, 24);
}

// Writes the records in index order, which is the numbering the secondary reload fields refer to.
// A null stream means stderr.
void print_reloads(FILE *f)
{
  if (!f)
    f = stderr;
  for (int i = 0; i < reload_count; i++) {
    const reload_record &r = reload_records[i];
    fprintf(f, "Reload %d: ", i);
    if (r.reload_in) {
      fprintf(f, "reload_in (%s) = ", mode_name((machine_mode) r.in_mode));
      print_rtx_at_indent(f, r.reload_in, 24);
      fputs("\n\t", f);
    }
    if (r.reload_out) {
      fprintf(f, "reload_out (%s) = ", mode_name((machine_mode) r.out_mode));
      print_rtx_at_indent(f, r.reload_out, 24);
      fputs("\n\t", f);
    }
    fprintf(f, "%s, ", reg_class_names[r.reload_class]);
    fprintf(f, "%s (opnum = %d)", reload_type_names[r.type], r.opnum);
    if (r.optional)
      fputs(", optional", f);
    if (r.nongroup)
      fputs(", nongroup", f);
    if (r.increment)
      fprintf(f, ", inc by %d", r.increment);
    if (r.cant_combine)
      fputs(", can't combine", f);
    if (r.secondary_reload_p)
      fputs(", secondary_reload_p", f);
    print_reload_rtx(f, "\n\treload_in_reg: ", r.reload_in_reg);
    print_reload_rtx(f, "\n\treload_out_reg: ", r.reload_out_reg);
    print_reload_rtx(f, "\n\treload_reg_rtx: ", r.reload_reg_rtx);
    // The first field printed starts a new line, and the prefix then turns into a comma for a
    // second one beside it.
    const char *prefix = "\n\t";
    if (r.secondary_in_reload != -1) {
      fprintf(f, "%ssecondary_in_reload = %d", prefix, r.secondary_in_reload);
      prefix = ", ";
    }
    if (r.secondary_out_reload != -1)
      fprintf(f, "%ssecondary_out_reload = %d\n", prefix, r.secondary_out_reload);
    // The insn codes form a group of their own, so the prefix starts over.
    prefix = "\n\t";
    if (r.secondary_in_icode != NO_INSN_CODE) {
      fprintf(f, "%ssecondary_in_icode = %s", prefix, insn_code_name(r.secondary_in_icode));
      prefix = ", ";
    }
    if (r.secondary_out_icode != NO_INSN_CODE)
      fprintf(f, "%ssecondary_out_icode = %s", prefix, insn_code_name(r.secondary_out_icode));
    fputs("\n", f);
  }
}

void print_reloads_to_stderr(void)
{
  print_reloads(stderr);
}
