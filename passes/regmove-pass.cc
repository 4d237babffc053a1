/* passes/regmove-pass.cc: the driver of the register-move pass: the copy
   rewrites and the three matching passes, the final backward pass that
   renames, retargets increments or inserts copies, and the block-end
   fix-up for the insns it emitted. */
#include "passes/passes.h"
#include "passes/regmove-internal.h"
#include "expand/expand.h"
#include "support/support.h"
#include "base/base.h"

static bool pseudo_reg_p(rtx x) { return x->code == REG && reg_number(x) >= FIRST_PSEUDO_REGISTER; }

/* Pass 0 with -fexpensive-optimizations: the copy rewrites. */
static void shorten_copies(rtx insn, rtx set)
{
  rtx dest = set_dest(set), src = set_src(set);
  // The extension may be merged into the load that feeds it, which can change this insn, so the
  // set is read again below before anything else relies on it.
  if ((src->code == SIGN_EXTEND || src->code == ZERO_EXTEND) && rtx_op(src, 0)->code == REG
      && dest->code == REG)
    widen_load_for_extension(insn, dest, src);
  /* The rewrite may have replaced the pattern. */
  set = single_set_of(insn);
  if (!set)
    return;
  src = set_src(set);
  dest = set_dest(set);
  if (src->code != REG || dest->code != REG)
    return;
  // Go on only if the source dies at this copy, or if its life can be shortened so that it does.
  if (!lookup_regno_note(insn, REG_DEAD, reg_number(src))
      && !shorten_copy_source_life(insn, dest, src))
    return;
  if (!pseudo_reg_p(dest))
    return;
  if (pseudo_reg_p(src))
    fold_copy_back_pair(insn, dest, src);
  int d = reg_number(dest), s = reg_number(src);
  // The first origin recorded here stays, and chains collapse to their start: if register 70 was
  // copied from 5, a later copy of 70 into 71 records 5 for 71, not 70.
  if (copy_origin[d] == -1 && src != dest)
    copy_origin[d] = copy_origin[s] != -1 ? copy_origin[s] : s;
}

/* The conditions for tying pseudo SRC (operand K) to DST (operand M). */
static bool pseudo_tie_ok(rtx insn, rtx set, rtx src, rtx dst, int k, int m)
{
  const operand_match_info &mi = operand_matches;
  rtx *ops = insn_operand_record.operands;
  if (reg_info(reg_number(src))->live_length < 0 || mi.access_kind[k] != 0
      || mi.access_kind[m] != 1)
    return false;
  // An early-clobbered output is written before the inputs are all consumed, so a second use of
  // SRC in the pattern would read the overwritten value once both share a register.
  if (mi.clobbered_early[m] && count_rtx_occurrences(insn_pattern(insn), src, 0) > 1)
    return false;
  // The tied output must be the very rtx the set stores into; a match on some other written
  // operand does not count.
  if (ops[m] != set_dest(set) || operands_match_p(src, dst))
    return false;
  // When the commutative partner already equals DST, tying K instead pays only if SRC ranks
  // strictly higher; a tie in rank leaves the partner in place.
  int c = mi.swap_partner[k];
  if (c >= 0 && operands_match_p(ops[c], dst) && tie_candidate_rank(ops[c]) >= tie_candidate_rank(src))
    return false;
  if (!classes_compatible_for_tie(pseudo_first_choice_class(reg_number(src)),
                                  pseudo_first_choice_class(reg_number(dst))))
    return false;
  return rtx_mode_of(src) == rtx_mode_of(dst);
}

/* One operand pair of the matching passes; true when tied. */
static bool try_match_operand(rtx insn, rtx set, int k, int pass, FILE *dump)
{
  int m = operand_matches.tied_operand[k];
  if (m < 0)
    return false;
  rtx src = insn_operand_record.operands[k], dst = insn_operand_record.operands[m];
  if (src->code != REG)
    return false;
  rtx src_subreg = src;
  // Look through a SUBREG output only when it is at least as wide as its register, such as an
  // 8-byte view of a 4-byte register. A narrower view stores just part of the register, so it
  // stays a SUBREG and is refused below.
  if (dst->code == SUBREG && subreg_inner(dst)->code == REG
      && mode_bytes(rtx_mode_of(dst)) >= mode_bytes(rtx_mode_of(subreg_inner(dst)))) {
    src_subreg = gen_rtx_SUBREG(rtx_mode_of(subreg_inner(dst)), src, subreg_byte(dst));
    dst = subreg_inner(dst);
  }
  if (!pseudo_reg_p(dst))
    return false;
  // A hard register source is not tied here, only noted as the origin of DST. For a commutative
  // pair such as operands 1 and 2, only operand 2 passes the test; an operand without a partner
  // has -1 and passes too.
  if (reg_number(src) < FIRST_PSEUDO_REGISTER) {
    if (operand_matches.swap_partner[k] < k)
      copy_origin[reg_number(dst)] = reg_number(src);
    return false;
  }
  if (!pseudo_tie_ok(insn, set, src, dst, k, m))
    return false;
  // PASS doubles as the direction flag: 0 is forward, 1 and 2 are backward.
  return tie_matching_operands(insn, set, src, src_subreg, dst, pass, k, m, dump);
}

static void match_insn(rtx insn, int pass, FILE *dump)
{
  rtx set = single_set_of(insn);
  if (!set)
    return;
  // The copy rewrites can delete the insn or leave it without a single set, so both are tested
  // again before operands are matched.
  if (pass == 0 && flag_expensive_optimizations) {
    shorten_copies(insn, set);
    if (insn_deleted_p(insn) || !(set = single_set_of(insn)))
      return;
  }
  if (!flag_regmove || !collect_operand_matches(insn))
    return;
  /* A refused rewrite may have extracted another insn. */
  const insn_operand_record_type operands = insn_operand_record;
  const operand_match_info matches = operand_matches;
  // Stops at the first tie, because the saved operands describe the insn as it was before the
  // rewrite.
  for (int k = 0; k < operands.operand_count; k++) {
    insn_operand_record = operands;
    operand_matches = matches;
    if (try_match_operand(insn, set, k, pass, dump))
      break;
  }
}

static void matching_pass(rtx first, int pass, FILE *dump)
{
  if (dump)
    fprintf(dump, "Starting %s pass...\n", pass == 0 ? "forward" : "backward");
  for (rtx insn = pass == 0 ? first : current_last_insn(); insn;) {
    // The neighbour is fetched first, since the rewrite may delete this insn or emit others beside
    // it.
    rtx next = pass == 0 ? insn_next(insn) : insn_prev(insn);
    if (rtl_insn_code_p(insn) && !insn_deleted_p(insn))
      match_insn(insn, pass, dump);
    insn = next;
  }
}

// One operand pair under trial in the final pass: K is the input and M the output it must match.
// INSN, K and M are given at creation; final_operand fills in the rest.
struct final_tie {
  rtx insn, set, src, dst;
  int k, m;
};

/* Renames SRC to DST from its setter P to INSN; true when both changes
   were accepted. */
static bool rename_back_to_setter(const final_tie &t, rtx p)
{
  rtx pset = single_set_of(p);
  if (!replace_in_insn_validated(t.src, t.dst, t.insn))
    return false;
  if (validate_change(p, &set_dest(pset), t.dst, 0))
    return true;
  // Undo the first change. Replacing DST by SRC also hits the output, which was DST all along, so
  // operand M has to be set back afterwards.
  replace_in_insn_validated(t.dst, t.src, t.insn);
  validate_change(t.insn, insn_operand_record.operand_locations[t.m], t.dst, 0);
  return false;
}

static void account_final_tie(const final_tie &t, rtx p, int length, int calls, FILE *dump)
{
  if (rtx note = lookup_regno_note(t.insn, REG_DEAD, reg_number(t.src)))
    remove_note(t.insn, note);
  // SRC may still be read by its old setter: 70 = 70 + 1 becomes 71 = 70 + 1, and register 70 now
  // dies there.
  if (reg_overlap_mentioned_p(t.src, insn_pattern(p)))
    insn_reg_notes(p) = new_expr_list_node(REG_DEAD, t.src, insn_reg_notes(p));
  if (rtx note = lookup_regno_note(p, REG_DEAD, reg_number(t.dst)))
    remove_note(p, note);
  drop_value_notes_mentioning(t.insn, t.src);
  // DST is now set both in P and in the insn, so an equivalence meant to hold for the register's
  // whole life no longer can.
  if (rtx note = lookup_insn_note(p, REG_EQUIV, nullptr))
    remove_note(p, note);
  reg_info_record *s = reg_info(reg_number(t.src)), *d = reg_info(reg_number(t.dst));
  d->set_count++;
  s->set_count--;
  d->calls_crossed += calls;
  s->calls_crossed -= calls;
  d->live_length += length;
  // A negative length is a special mark and is left alone. Otherwise the result is held at 2 or
  // more: a length of 4 less 3 insns gives 2, not 1.
  if (s->live_length >= 0) {
    s->live_length -= length;
    if (s->live_length < 2)
      s->live_length = 2;
  }
  if (dump)
    fprintf(dump, "Fixed operand %d of insn %d matching operand %d.\n", t.k, insn_uid(t.insn), t.m);
}

/* Walks back from the insn to the setter of SRC; true when tied. */
static bool final_rename(const final_tie &t, FILE *dump)
{
  if (dump)
    fprintf(dump, "Could fix operand %d of insn %d matching operand %d.\n", t.k, insn_uid(t.insn),
            t.m);
  int length = 0, calls = 0;
  // The walk stays within the basic block. LENGTH counts real insns including the setter, so a
  // setter three insns up gives 3.
  for (rtx p = insn_prev(t.insn); p && !may_end_basic_block_p(p); p = insn_prev(p)) {
    if (!rtl_insn_code_p(p))
      continue;
    length++;
    rtx pset = single_set_of(p);
    if (pset && set_dest(pset) == t.src) {
      if (!rename_back_to_setter(t, p))
        return false;
      account_final_tie(t, p, length, calls, dump);
      return true;
    }
    // A use of SRC in between would miss the renaming, and a use of DST would see its old value
    // overwritten too early.
    if (reg_overlap_mentioned_p(t.src, insn_pattern(p))
        || reg_overlap_mentioned_p(t.dst, insn_pattern(p)))
      return false;
    if (p->code == CALL_INSN) {
      calls++;
      // DST crosses no call so far; stretching its life over this one would rule out
      // call-clobbered registers for it.
      if (reg_info(reg_number(t.dst))->calls_crossed == 0)
        return false;
    }
  }
  return false;
}

/* 1 tied, 0 next operand, -1 remembered as the copy candidate. */
static int final_operand(final_tie &t, rtx first, FILE *dump)
{
  const operand_match_info &mi = operand_matches;
  rtx *ops = insn_operand_record.operands;
  t.src = ops[t.k];
  t.dst = ops[t.m];
  if (t.src->code != REG || !pseudo_reg_p(t.dst) || reg_info(reg_number(t.dst))->live_length < 0
      || t.dst->unchanging || operands_match_p(t.src, t.dst))
    return 0;
  int c = mi.swap_partner[t.k];
  if (c >= 0 && operands_match_p(ops[c], t.dst))
    return 0;
  t.set = single_set_of(t.insn);
  if (!t.set || reg_set_by_insn_p(t.src, t.insn) || mi.access_kind[t.k] != 0
      || mi.access_kind[t.m] != 1 || ops[t.m] != set_dest(t.set))
    return 0;
  if (mi.clobbered_early[t.m] && count_rtx_occurrences(insn_pattern(t.insn), t.src, 0) > 1)
    return 0;
  // For a hard register source, the only form handled is adding a constant to it.
  if (reg_number(t.src) < FIRST_PSEUDO_REGISTER) {
    rtx sum = set_src(t.set);
    if (sum->code == PLUS && rtx_op(sum, 0) == t.src && rtx_op(sum, 1)->code == CONST_INT)
      return retie_hard_increment(t.insn, t.dst, t.src, rtx_op(sum, 1), dump) ? 1 : 0;
    return 0;
  }
  // SRC must die here, or later uses would still need it under its old name.
  if (!lookup_regno_note(t.insn, REG_DEAD, reg_number(t.src)))
    return 0;
  // Renaming is ruled out, but a copy can still satisfy the constraint. With DST in the source, 71
  // = 70 - 71 would turn into 71 = 71 - 71.
  if (!classes_compatible_for_tie(pseudo_first_choice_class(reg_number(t.src)),
                                  pseudo_first_choice_class(reg_number(t.dst)))
      || reg_overlap_mentioned_p(t.dst, set_src(t.set)) || remote_constant_set_p(t.src, t.insn, first))
    return -1;
  // A failed rename gives 0, not -1, so it does not lead to a copy.
  return final_rename(t, dump) ? 1 : 0;
}

static void final_insn(rtx insn, rtx first, int uid_limit, FILE *dump)
{
  if (!collect_operand_matches(insn))
    return;
  rtx copy_src = nullptr, copy_dst = nullptr;
  /* A refused rewrite may have extracted another insn. */
  const insn_operand_record_type operands = insn_operand_record;
  const operand_match_info matches = operand_matches;
  for (int k = 0; k < operands.operand_count; k++) {
    insn_operand_record = operands;
    operand_matches = matches;
    final_tie t = {insn, nullptr, nullptr, nullptr, k, operand_matches.tied_operand[k]};
    if (t.m < 0)
      continue;
    int r = final_operand(t, first, dump);
    if (r == 1)
      return;
    // Only the first candidate is kept, and the copy waits until the loop ends because a later
    // operand may still be tied without one.
    if (r == -1 && !copy_src) {
      copy_src = t.src;
      copy_dst = t.dst;
    }
  }
  if (copy_src)
    insert_tie_copy(insn, copy_src, copy_dst, uid_limit);
}

static void final_backward_pass(rtx first, int uid_limit, FILE *dump)
{
  if (dump)
    fprintf(dump, "Starting backward pass...\n");
  for (rtx insn = current_last_insn(); insn;) {
    rtx prev = insn_prev(insn);
    if (rtl_insn_code_p(insn) && !insn_deleted_p(insn))
      final_insn(insn, first, uid_limit, dump);
    insn = prev;
  }
}

/* Copies emitted after a block's last insn join the block. */
static void fix_block_ends(int uid_limit)
{
  for (int i = 0; i < n_basic_blocks; i++) {
    basic_block bb = basic_block_at(i);
    rtx next_head = i + 1 < n_basic_blocks ? basic_block_at(i + 1)->first_insn : nullptr;
    // A uid at or above the limit marks an insn emitted during this pass. With a limit of 200, a
    // following insn 203 joins the block and the walk ends at the first one below 200. The next
    // block's head is never absorbed, even if it is new.
    for (rtx next = insn_next(bb->last_insn);
         next && insn_uid(next) >= uid_limit && next != next_head; next = insn_next(next))
      bb->last_insn = next;
  }
}

void run_regmove_pass(rtx first, int register_count_, FILE *dump)
{
  if (flag_non_call_exceptions)
    return;
  // Must be read before any rewrite emits insns, because later steps use it to tell new insns from
  // old ones.
  int uid_limit = insn_uid_limit();
  flags_register = find_flags_register();
  mark_flags_liveness(first, flags_register);
  copy_origin = (int32_t *) malloc_or_exit(sizeof(int32_t) * (size_t) register_count_);
  // One extra entry, as the fill loop and the range test below both include uid_limit itself.
  block_head_by_uid = (int32_t *) malloc_or_exit(sizeof(int32_t) * (size_t) (uid_limit + 1));
  for (int i = 0; i < register_count_; i++)
    copy_origin[i] = -1;
  for (int i = 0; i <= uid_limit; i++)
    block_head_by_uid[i] = -1;
  for (int i = 0; i < n_basic_blocks; i++) {
    int uid = insn_uid(basic_block_at(i)->first_insn);
    if (uid >= 0 && uid <= uid_limit)
      block_head_by_uid[uid] = i;
  }
  bool full = true;
  for (int pass = 0; pass <= 2 && full; pass++) {
    // Without flag_regmove, the number of passes is bounded by flag_expensive_optimizations: at 0
    // none runs, at 1 only pass 0 runs for its copy rewrites. Clearing FULL then also skips the
    // final pass and the block fix-up.
    if (!flag_regmove && pass >= flag_expensive_optimizations)
      full = false;
    else
      matching_pass(first, pass, dump);
  }
  if (full) {
    final_backward_pass(first, uid_limit, dump);
    fix_block_ends(uid_limit);
  }
  free(copy_origin);
  free(block_head_by_uid);
  // Both tables live only for this run, so the globals are cleared rather than left pointing at
  // freed memory.
  copy_origin = block_head_by_uid = nullptr;
}
