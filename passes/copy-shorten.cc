/* passes/copy-shorten.cc: shortening register lives around pseudo copies
   and extensions inside one block, for the register-move pass; the death
   notes and the per-register counters are kept up to date by hand. */
#include "passes/passes.h"
#include "base/base.h"

static bool pseudo_reg_p(rtx x)
{
  return x->code == REG && reg_number(x) >= FIRST_PSEUDO_REGISTER;
}

/* The first insn after INSN that may hold SRC's death, before the block
   can end; null when the scan stops first. */
static rtx find_source_death(rtx insn, rtx dest, rtx src)
{
  for (rtx p = insn_next(insn); p; p = insn_next(p)) {
    if (may_end_basic_block_p(p))
      return nullptr;
    if (!insn_class_p(p))
      continue;
    rtx pattern = insn_pattern(p);
    if (reg_set_by_insn_p(src, p) || reg_set_by_insn_p(dest, p)
        || (pattern->code == USE && reg_overlap_mentioned_p(src, rtx_op(pattern, 0))))
      return nullptr;
    rtx note = lookup_regno_note(p, REG_DEAD, reg_number(src));
    if (note && rtx_mode_of(list_value(note)) == rtx_mode_of(src))
      return p;
  }
  return nullptr;
}

static void push_note(rtx insn, rtx note)
{
  list_next(note) = insn_reg_notes(insn);
  insn_reg_notes(insn) = note;
}

namespace {

struct shortening {
  bool failed;
  int s_length, d_length, s_calls, d_calls;
  rtx dest_death;               /* dest's death note, taken off its insn */
};

} // namespace

/* Uses DEST for SRC in Q; a refused or partial rewrite is put back. */
static void use_dest_in(rtx q, rtx dest, rtx src, shortening &s)
{
  if (!reg_overlap_mentioned_p(src, insn_pattern(q)))
    return;
  if (replace_in_insn_validated(src, dest, q) && !reg_overlap_mentioned_p(src, insn_pattern(q)))
    return;
  replace_in_insn_validated(dest, src, q);
  s.failed = true;
}

/* Counts Q into the lengths and calls and takes DEST's death note from
   it when it has the first one. */
static void count_and_take_death(rtx q, rtx p, rtx dest, shortening &s)
{
  bool after_death = s.dest_death != nullptr;
  s.s_length++;
  s.d_length += after_death;
  if (q != p && q->code == CALL_INSN) {
    s.s_calls++;
    s.d_calls += after_death;
  }
  if (after_death)
    return;
  rtx note = lookup_regno_note(q, REG_DEAD, reg_number(dest));
  if (!note)
    return;
  if (rtx_mode_of(list_value(note)) != rtx_mode_of(dest)) {
    s.failed = true;
    return;
  }
  remove_note(q, note);
  s.dest_death = note;
}

static void move_source_death(rtx insn, rtx p, rtx src, const shortening &s)
{
  reg_info_record *ri = reg_info(reg_number(src));
  if (ri->live_length >= 0) {
    ri->live_length -= s.s_length;
    if (ri->live_length < 2)
      ri->live_length = 2;
  }
  ri->calls_crossed -= s.s_calls;
  rtx note = lookup_regno_note(p, REG_DEAD, reg_number(src));
  remove_note(p, note);
  push_note(insn, note);
}

bool shorten_copy_source_life(rtx insn, rtx dest, rtx src)
{
  if (src == dest || !pseudo_reg_p(src) || !pseudo_reg_p(dest)
      || reg_number(src) == reg_number(dest))
    return false;
  rtx p = find_source_death(insn, dest, src);
  if (!p)
    return false;
  shortening s = {false, 0, 0, 0, 0, nullptr};
  rtx stop = following_real_insn(p);
  for (rtx q = following_real_insn(insn); q && q != stop; q = following_real_insn(q)) {
    use_dest_in(q, dest, src, s);
    count_and_take_death(q, p, dest, s);
  }
  if (!s.failed)
    move_source_death(insn, p, src, s);
  if (!s.dest_death) {
    rtx unused = lookup_regno_note(insn, REG_UNUSED, reg_number(dest));
    if (unused) {
      unused->mode = REG_DEAD;
      remove_note(insn, unused);
      s.dest_death = unused;
    }
  }
  if (s.dest_death) {
    push_note(p, s.dest_death);
    reg_info_record *ri = reg_info(reg_number(dest));
    if (ri->live_length >= 0)
      ri->live_length += s.d_length;
    ri->calls_crossed += s.d_calls;
  }
  return !s.failed;
}

/* Gives SRC every place of DEST from the copy INSN through P. */
static void fold_pair_range(rtx insn, rtx p, rtx dest, rtx src)
{
  for (rtx q = insn;; q = insn_next(q)) {
    if (insn_class_p(q)) {
      if (rtx_mentioned_in_p(dest, insn_pattern(q)))
        insn_pattern(q) = replace_rtx(insn_pattern(q), dest, src);
      if (q->code == CALL_INSN) {
        reg_info(reg_number(dest))->calls_crossed--;
        reg_info(reg_number(src))->calls_crossed++;
      }
    }
    if (q == p)
      break;
  }
}

void fold_copy_back_pair(rtx insn, rtx dest, rtx src)
{
  for (rtx p = insn_next(insn); p; p = insn_next(p)) {
    if (may_end_basic_block_p(p))
      return;
    if (!insn_class_p(p))
      continue;
    rtx set = single_set_of(p);
    rtx dest_death = lookup_regno_note(p, REG_DEAD, reg_number(dest));
    if (set && set_dest(set) == src && set_src(set) == dest && dest_death) {
      fold_pair_range(insn, p, dest, src);
      remove_note(p, dest_death);
      reg_info(reg_number(dest))->death_count--;
      if (rtx note = lookup_regno_note(insn, REG_DEAD, reg_number(src))) {
        remove_note(insn, note);
        reg_info(reg_number(src))->death_count--;
      }
      return;
    }
    if (reg_set_by_insn_p(src, p) || dest_death
        || (p->code == CALL_INSN && reg_info(reg_number(src))->calls_crossed == 0))
      return;
  }
}

/* The insn before INSN that sets R, or null when the block may begin
   first. */
static rtx find_register_load(rtx insn, rtx r)
{
  for (rtx p = insn_prev(insn); p; p = insn_prev(p)) {
    if (may_end_basic_block_p(p))
      return p;
    if (insn_class_p(p) && reg_set_by_insn_p(r, p))
      return p;
  }
  return nullptr;
}

/* LOAD is a plain, non-volatile load into R itself with no REG_EQUIV. */
static rtx plain_load_set(rtx load, rtx r)
{
  if (!insn_class_p(load))
    return nullptr;
  rtx set = single_set_of(load);
  if (!set || set_dest(set) != r || set_src(set)->code != MEM || set_src(set)->volatil
      || lookup_insn_note(load, REG_EQUIV, nullptr))
    return nullptr;
  return set;
}

void widen_load_for_extension(rtx insn, rtx dest, rtx extension)
{
  rtx r = rtx_op(extension, 0);
  if (!pseudo_reg_p(r) || !pseudo_reg_p(dest)
      || !lookup_regno_note(insn, REG_DEAD, reg_number(r)))
    return;
  reg_info_record *ri = reg_info(reg_number(r));
  if (ri->death_count != 1 || ri->set_count != 1)
    return;
  rtx load = find_register_load(insn, r);
  rtx set = load ? plain_load_set(load, r) : nullptr;
  if (!set)
    return;
  machine_mode narrow = rtx_mode_of(r);
  rtx mem = set_src(set);
  set_rtx_mode(r, rtx_mode_of(extension));
  rtx_op(extension, 0) = mem;
  validate_change(load, &set_src(set), extension, 1);
  rtx low = lowpart_subreg_rtx(narrow, r);
  for (rtx q = insn_next(load); q != insn; q = insn_next(q))
    if (insn_class_p(q))
      queue_replace_in_insn(r, low, q);
  queue_replace_in_insn(extension, r, insn);
  if (apply_pending_changes()) {
    if (rtx note = lookup_insn_note(insn, REG_EQUAL, nullptr))
      remove_note(insn, note);
    return;
  }
  set_rtx_mode(r, narrow);
  rtx_op(extension, 0) = r;
}
