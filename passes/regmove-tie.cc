/* passes/regmove-tie.cc: the rewrites that make an insn's tied operands
   the same register: storing into the input pseudo and renaming the
   output's later uses, folding into an earlier increment of a hard
   register, or inserting the copy in front of the insn. */
#include "passes/passes.h"
#include "passes/regmove-internal.h"
#include "expand/expand.h"
#include "base/base.h"

// Ties an input register to an output register by scanning the insns around the one to be
// rewritten. tie_matching_operands walks forward with a tie_scan that gathers notes, lengths and
// call counts; when the output's death is reached, the operand changes are applied as one group
// and finish_tie repairs notes and register statistics. A failed walk withdraws what it queued.
// retie_hard_increment walks backward to an earlier add instead, and insert_tie_copy places a move
// in front without any walk.
bool stable_except_for_p(rtx x, rtx src, rtx dst)
{
  char cls = rtx_class(x->code);
  // The test of cls comes first because strchr also finds the string's terminating null, so a
  // class of 0 would match.
  if (cls && strchr("12<c3b", cls)) {
    const char *fmt = rtx_format(x->code);
    for (int i = 0; fmt[i]; i++)
      if (fmt[i] == 'e' && !stable_except_for_p(rtx_op(x, i), src, dst))
        return false;
    return true;
  }
  // Another register might be set between the insn and the place it moves to, so it counts as
  // unstable.
  if (x->code == REG)
    return x == src || x == dst;
  if (x->code == MEM)
    return stable_except_for_p(mem_address(x), src, dst) && !rtx_may_change_p(x);
  return !rtx_may_change_p(x);
}

// Queues one change per match in the pending group; nothing takes effect until the group is
// applied. Matching is by number, whatever the mode.
void rename_in_call_usage(rtx *location, int regno, rtx replacement, rtx call)
{
  rtx x = *location;
  if (!x)
    return;
  if (x->code == REG && reg_number(x) == regno) {
    validate_change(call, location, replacement, 1);
    return;
  }
  const char *fmt = rtx_format(x->code);
  for (int i = 0; fmt[i]; i++) {
    if (fmt[i] == 'e')
      rename_in_call_usage(&rtx_op(x, i), regno, replacement, call);
    else if (fmt[i] == 'E')
      for (int j = 0; j < rtx_vec_length(x, i); j++)
        rename_in_call_usage(&rtx_vec_elt(x, i, j), regno, replacement, call);
  }
}

/* The REG_DEAD note of INSN for REG's number with REG's mode, or null. */
static rtx death_note_in_mode(rtx insn, rtx reg)
{
  for (rtx note = insn_reg_notes(insn); note; note = list_next(note))
    if (note_kind_of_list(note) == REG_DEAD && list_value(note)->code == REG
        && reg_number(list_value(note)) == reg_number(reg)
        && rtx_mode_of(list_value(note)) == rtx_mode_of(reg))
      return note;
  return nullptr;
}

void drop_value_notes_mentioning(rtx insn, rtx reg)
{
  for (rtx note = insn_reg_notes(insn); note;) {
    rtx next = list_next(note);
    reg_note_kind kind = note_kind_of_list(note);
    // A recorded value that reads REG no longer holds at this insn once the register is replaced.
    if ((kind == REG_EQUAL || kind == REG_EQUIV) && reg_overlap_mentioned_p(reg, list_value(note)))
      remove_note(insn, note);
    note = next;
  }
}

/* The insn now stores into another register: a REG_EQUIV note would
   claim a whole-function equivalence for it. */
static void drop_equiv_note(rtx insn)
{
  if (rtx note = lookup_insn_note(insn, REG_EQUIV, nullptr))
    remove_note(insn, note);
}

// Overwrites the note's own link, so the note must be off its former list first.
static void push_note(rtx insn, rtx note)
{
  list_next(note) = insn_reg_notes(insn);
  insn_reg_notes(insn) = note;
}

/* The state of one attempt of tie_matching_operands. */
struct tie_scan {
  rtx insn, set, src, src_subreg, dst;
  int backward, k, m;
  // overlap is the last insn seen to mention src while src's death was still unknown; when it is
  // set, the insn has to move down to p. src_note may come from the insn itself or from the scan.
  rtx src_note, dst_note, overlap, p;
  rtx_code code;                /* the adjustment code, UNKNOWN none */
  int64_t constant;             /* the insn's constant */
  bool restore;                 /* an undo copy follows p */
  // length and calls cover the whole scan, by which dst's life shrinks; s_length and s_calls count
  // from src's death on, by which src's life grows.
  int length, s_length, calls, s_calls;
};

static bool shift_or_plus_p(rtx_code c)
{
  return c == PLUS || c == LSHIFTRT || c == ASHIFT || c == ASHIFTRT;
}

/* Queues the last change and applies the group: the insn stores into
   src, p reads src for dst. */
static bool commit_tie(tie_scan &t)
{
  validate_change(t.insn, insn_operand_record.operand_locations[t.m], t.src, 1);
  return replace_in_insn_validated(t.dst, t.src_subreg, t.p);
}

/* The first insn after P that mentions or sets SRC within the block. */
static rtx next_src_mention(rtx p, rtx src)
{
  for (rtx q = insn_next(p); q && !may_end_basic_block_p(q); q = insn_next(q))
    if (rtl_insn_code_p(q)
        && (reg_overlap_mentioned_p(src, insn_pattern(q)) || reg_set_by_insn_p(src, q)))
      return q;
  return nullptr;
}

/* dst dies in p and src lives on: adjust src's next add or undo after p. */
static bool tie_at_death_without_src_death(tie_scan &t)
{
  // After the tie src holds the result when p runs, so p cannot also read the old value.
  if (reg_overlap_mentioned_p(t.src, insn_pattern(t.p)))
    return false;
  rtx q = next_src_mention(t.p, t.src);
  rtx s2 = q ? single_set_of(q) : nullptr;
  // With dst = src + 4 here and src = src + 12 later, the insn becomes src = src + 4 and the later
  // add needs 8. That later insn must overwrite src or see it die, or further readers would find
  // src 4 too high.
  if (s2 && t.code != UNKNOWN && set_src(s2)->code == t.code && rtx_op(set_src(s2), 0) == t.src
      && rtx_op(set_src(s2), 1)->code == CONST_INT
      && (set_dest(s2) == t.src || lookup_regno_note(q, REG_DEAD, reg_number(t.src)))) {
    int64_t c = const_int_value(rtx_op(set_src(s2), 1)) - t.constant;
    // A remaining shift count must lie between 0 and the mode's width less one: 3 here and 2 later
    // leave -1 and fail. A sum may take either sign.
    if (t.code != PLUS && (c < 0 || c >= (int64_t) mode_bits(rtx_mode_of(set_src(s2)))))
      return false;
    validate_change(q, &rtx_op(set_src(s2), 1), make_shared_const_int(c), 1);
    return commit_tie(t);
  }
  rtx pset = single_set_of(t.p);
  bool hard_dest = pset && set_dest(pset)->code == REG
                   && reg_number(set_dest(pset)) < FIRST_PSEUDO_REGISTER;
  // The undo is an add that may change the flags, so p must carry VOIDmode, the mark
  // mark_flags_liveness gives where they are not live.
  if (t.code == PLUS && t.backward && rtx_mode_of(t.p) == VOIDmode
      && !(reg_info(reg_number(t.dst))->calls_crossed == 0 && hard_dest)) {
    // Negated for the time being: dst = src + 4 turns into src = src + -4, which finish_tie copies
    // after p before it puts 4 back.
    validate_change(t.insn, &rtx_op(set_src(t.set), 1), make_shared_const_int(-t.constant), 1);
    t.restore = true;
    return commit_tie(t);
  }
  return false;
}

/* One insn of the forward scan: 1 tied, -1 failed, 0 go on. */
static int tie_scan_insn(tie_scan &t)
{
  rtx p = t.p;
  t.length++;
  if (t.src_note)
    t.s_length++;
  rtx pattern = insn_pattern(p);
  if (reg_set_by_insn_p(t.src, p) || reg_set_by_insn_p(t.dst, p)
      || (pattern->code == USE && reg_overlap_mentioned_p(t.src, rtx_op(pattern, 0))))
    return -1;
  if ((t.dst_note = death_note_in_mode(p, t.dst))) {
    // With overlap set the insn will land just before p, so the preceding insn must not be marked
    // as setting or carrying live flags.
    if (t.overlap && rtx_mode_of(insn_prev(p)) != VOIDmode)
      return -1;
    if (t.src_note)
      return commit_tie(t) ? 1 : -1;
    return tie_at_death_without_src_death(t) ? 1 : -1;
  }
  // dst may be mentioned just where it dies, because p is the one insn whose pattern is rewritten
  // to read src.
  if (reg_overlap_mentioned_p(t.dst, pattern))
    return -1;
  if (!t.src_note && reg_overlap_mentioned_p(t.src, pattern)) {
    t.overlap = p;
    t.src_note = lookup_regno_note(p, REG_DEAD, reg_number(t.src));
  }
  if (p->code == CALL_INSN) {
    if (reg_info(reg_number(t.src))->calls_crossed == 0)
      return -1;
    t.calls++;
    if (t.src_note)
      t.s_calls++;
  }
  return 0;
}

static bool tie_scan_forward(tie_scan &t)
{
  for (t.p = insn_next(t.insn); t.p; t.p = insn_next(t.p)) {
    // Queued before the scan has judged this call; if the scan fails, the caller takes the change
    // back.
    if (t.p->code == CALL_INSN)
      rename_in_call_usage(&call_usage(t.p), reg_number(t.dst), t.src, t.p);
    if (may_end_basic_block_p(t.p))
      return false;
    if (!rtl_insn_code_p(t.p))
      continue;
    int r = tie_scan_insn(t);
    if (r)
      return r > 0;
  }
  return false;
}

/* After the move into src: a constant REG_EQUAL value replaces the add
   when the setter of src just before it loads a constant. */
static void fold_constant_setter(tie_scan &t)
{
  rtx note = lookup_insn_note(t.insn, REG_EQUAL, nullptr);
  if (!note || !constant_rtx_p(list_value(note)))
    return;
  int length = 0, calls = 0;
  for (rtx q = insn_prev(t.insn); q && !may_end_basic_block_p(q); q = insn_prev(q)) {
    if (!rtl_insn_code_p(q))
      continue;
    length++;
    if (q->code == CALL_INSN)
      calls++;
    if (reg_set_by_insn_p(t.src, q)) {
      rtx s = single_set_of(q);
      // For src = 5 and then src = src + 3 with a noted value of 8, the insn becomes src = 8 and
      // the load goes. The change is tried last in the test, so q is deleted after the constant
      // was accepted.
      if (s && set_dest(s) == t.src && constant_rtx_p(set_src(s))
          && validate_change(t.insn, &set_src(t.set), list_value(note), 0)) {
        delete_insn(q);
        reg_info_record *r = reg_info(reg_number(t.src));
        r->set_count--;
        r->calls_crossed -= calls;
        r->live_length -= length;
      }
      return;
    }
    if (reg_overlap_mentioned_p(t.src, insn_pattern(q)))
      return;
  }
}

/* Moves the insn to just before p, where src is dead. */
static void move_insn_before_p(tie_scan &t)
{
  if (t.src_note)
    remove_note(t.overlap, t.src_note);
  // Saved before delete_insn and handed over whole. The overlap insn lies between the insn and p,
  // so insn_prev(p) is not the insn being deleted.
  rtx notes = insn_reg_notes(t.insn);
  rtx moved = emit_insn_following_with_line_notes(insn_pattern(t.insn), insn_prev(t.p), t.insn);
  delete_insn(t.insn);
  insn_reg_notes(moved) = notes;
  t.insn = moved;
}

static void finish_tie(tie_scan &t, FILE *dump)
{
  reg_info_record *s = reg_info(reg_number(t.src)), *d = reg_info(reg_number(t.dst));
  remove_note(t.p, t.dst_note);
  drop_value_notes_mentioning(t.p, t.dst);
  drop_equiv_note(t.insn);
  if (t.restore) {
    // Copied while the constant is still negated; the next change restores the insn's own
    // constant, ahead of the move that reuses this pattern.
    emit_insn_following(copy_rtx(insn_pattern(t.insn)), t.p);
    validate_change(t.insn, &rtx_op(set_src(t.set), 1), make_shared_const_int(t.constant), 0);
    s->set_count++;
    s->live_length++;
  }
  if (t.overlap)
    move_insn_before_p(t);
  else if (t.code == PLUS || t.restore)
    fold_constant_setter(t);
  if (reg_overlap_mentioned_p(t.dst, insn_pattern(t.insn)))
    push_note(t.insn, t.dst_note);
  if (t.src_note) {
    if (!t.overlap)
      remove_note(t.insn, t.src_note);
    push_note(t.p, t.src_note);
    s->calls_crossed += t.s_calls;
  }
  s->set_count++;
  d->set_count--;
  d->calls_crossed -= t.calls;
  s->live_length += t.s_length;
  // A negative length is left alone, and other results are held at 2 or more: 5 less 4 gives 2.
  if (d->live_length >= 0) {
    d->live_length -= t.length;
    if (d->live_length < 2)
      d->live_length = 2;
  }
  if (dump)
    fprintf(dump, "Fixed operand %d of insn %d matching operand %d.\n", t.k, insn_uid(t.insn), t.m);
}

bool tie_matching_operands(rtx insn, rtx set, rtx src, rtx src_subreg, rtx dst, int backward,
                           int k, int m, FILE *dump)
{
  tie_scan t = {insn, set, src, src_subreg, dst, backward, k, m,
                lookup_regno_note(insn, REG_DEAD, reg_number(src)), nullptr, nullptr, nullptr,
                UNKNOWN, 0, false, 0, 0, 0, 0};
  if (src->unchanging)
    return false;
  // When src dies in the insn, the insn can stay in place. Otherwise it may have to move down or
  // be compensated later, so its source must be src with a constant or be built from values that
  // do not change.
  if (!t.src_note) {
    rtx x = set_src(set);
    if (shift_or_plus_p((rtx_code) x->code) && rtx_op(x, 0) == src
        && rtx_op(x, 1)->code == CONST_INT) {
      t.code = (rtx_code) x->code;
      t.constant = const_int_value(rtx_op(x, 1));
    } else if (!stable_except_for_p(x, src, dst)) {
      return false;
    }
  }
  if (dump)
    fprintf(dump, "Could fix operand %d of insn %d matching operand %d.\n", k, insn_uid(insn), m);
  if (remote_constant_set_p(src, insn, current_first_insn()))
    return false;
  // Changes queued before this attempt stay pending when it is undone.
  int pending = pending_change_count();
  if (!tie_scan_forward(t)) {
    /* Replacements queued in call usage lists go with the attempt. */
    undo_changes_back_to(pending);
    return false;
  }
  finish_tie(t, dump);
  return true;
}

/* Removes REG's death note from INSN and lowers its death count. */
static void drop_death_note(rtx insn, rtx reg)
{
  if (rtx note = lookup_regno_note(insn, REG_DEAD, reg_number(reg))) {
    remove_note(insn, note);
    reg_info(reg_number(reg))->death_count--;
  }
}

// Rebuilds the insn on an earlier dst = src + constant: with 4 there and OFFSET 12, the insn
// becomes dst = dst + 8. Both registers must keep their values in between.
bool retie_hard_increment(rtx insn, rtx dst, rtx src, rtx offset, FILE *dump)
{
  if (lookup_regno_note(insn, REG_DEAD, reg_number(src)))
    return false;
  rtx dst_death = nullptr;
  int length = 0, calls = 0;
  for (rtx p = insn_prev(insn); p && !may_end_basic_block_p(p); p = insn_prev(p)) {
    if (!rtl_insn_code_p(p))
      continue;
    // Counts back to and including dst's nearest death, the stretch over which dst now stays
    // alive.
    if (!dst_death)
      length++;
    if (!dst_death && lookup_regno_note(p, REG_DEAD, reg_number(dst)))
      dst_death = p;
    rtx s = single_set_of(p);
    if (s && set_dest(s) == dst && set_src(s)->code == PLUS && rtx_op(set_src(s), 0) == src
        && rtx_op(set_src(s), 1)->code == CONST_INT) {
      rtx add = gen_three_operand_add(
          dst, dst, make_shared_const_int(const_int_value(offset) - const_int_value(rtx_op(set_src(s), 1))));
      if (!add || !validate_change(insn, &insn_pattern(insn), add, 0))
        return false;
      reg_info_record *d = reg_info(reg_number(dst));
      if (dst_death) {
        drop_death_note(dst_death, dst);
        d->live_length += length;
        d->calls_crossed += calls;
      }
      if (dump)
        fprintf(dump, "Fixed operand of insn %d.\n", insn_uid(insn));
      return true;
    }
    if (reg_set_by_insn_p(dst, p))
      return false;
    if (p->code == CALL_INSN) {
      if (reg_info(reg_number(src))->calls_crossed == 0 || find_reg_fusage(p, CLOBBER, dst))
        return false;
      if (!dst_death)
        calls++;
    } else if (reg_set_by_insn_p(src, p)) {
      return false;
    }
  }
  return false;
}

/* Moves the notes of INSN whose datum is SRC, in order, to MOVE. */
static void split_notes_to_move(rtx insn, rtx move, rtx src)
{
  // Pointers to links let a note be unlinked and appended without a special case for the list
  // head.
  rtx *keep = &insn_reg_notes(insn), *moved = &insn_reg_notes(move);
  while (*moved)
    moved = &list_next(*moved);
  while (rtx note = *keep) {
    if (list_value(note) == src) {
      *keep = list_next(note);
      list_next(note) = nullptr;
      *moved = note;
      moved = &list_next(note);
    } else {
      keep = &list_next(note);
    }
  }
}

static void account_tie_copy(rtx insn, rtx move, rtx src, rtx dst)
{
  int uid = insn_uid(insn), move_uid = insn_uid(move);
  reg_info_record *d = reg_info(reg_number(dst)), *s = reg_info(reg_number(src));
  d->set_count++;
  d->live_length++;
  if (d->first_uid == uid)
    d->first_uid = move_uid;
  if (!lookup_regno_note(move, REG_DEAD, reg_number(src)))
    s->live_length++;
  /* src is gone from the insn: the move is its mention now. */
  if (s->first_uid == uid)
    s->first_uid = move_uid;
  if (s->last_uid == uid)
    s->last_uid = move_uid;
  if (s->last_note_uid == uid)
    s->last_note_uid = move_uid;
}

void insert_tie_copy(rtx insn, rtx src, rtx dst, int uid_limit)
{
  rtx set = single_set_of(insn);
  // dst must not occur in the insn's source, since the copy would overwrite a value the insn still
  // reads.
  if (src->code != REG || dst->code != REG || reg_info(reg_number(src))->live_length <= 0
      || reg_info(reg_number(dst))->live_length <= 0 || dst->unchanging || !set
      || rtx_mentioned_in_p(dst, set_src(set)) || rtx_mode_of(src) != rtx_mode_of(dst))
    return;
  // A move that creates pseudos is refused and the counter put back. The sequence is built off the
  // insn chain, so dropping it leaves no trace there.
  int next_regno = current_emission_state->next_regno;
  begin_sequence();
  emit_move_insn(dst, src);
  rtx seq = collect_sequence();
  finish_sequence();
  if (current_emission_state->next_regno != next_regno || !replace_in_insn_validated(src, dst, insn)) {
    current_emission_state->next_regno = next_regno;
    return;
  }
  emit_insn_preceding(seq, insn);
  rtx move = insn_prev(insn);
  split_notes_to_move(insn, move, src);
  drop_value_notes_mentioning(insn, src);
  int uid = insn_uid(insn);
  // The bound is tested before the index, as later insns have no entry. If the insn began a block,
  // the move becomes that block's first insn.
  if (uid < uid_limit && block_head_by_uid[uid] >= 0) {
    basic_block_at(block_head_by_uid[uid])->first_insn = move;
    block_head_by_uid[uid] = -1;
  }
  account_tie_copy(insn, move, src, dst);
}
