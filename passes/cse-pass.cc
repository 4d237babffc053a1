/* passes/cse-pass.cc: the CSE pass over a function: the chain is cut into
   extended basic blocks, lengthened by following conditional branches to
   labels only they reach or around stretches only they skip, and each
   block is walked along its branch path with one table; past a label that
   only the block reaches the walk goes on, and at a loop's end what is
   known may be carried into the loop's first insns. */
#include "passes/cse-internal.h"
#include "base/base.h"
#include "expand/expand.h"
#include <vector>

// Drives CSE over a function's insn chain, one starting insn at a time. find_extended_block_end
// measures a block and picks its branch path, then cse_basic_block walks that path and hands real
// insns to cse_handle_insn. The same start comes back with its path altered until no branch in it
// is taken; then the chain moves on. A step's status makes the walk fall through, jump with the
// condition recorded, or jump after forgetting what the skipped insns store. Limits and tables are
// globals, so blocks must be handled one after another.
enum path_status { branch_followed = 0, branch_not_followed = 1, branch_skips_block = 2 };

// A branch is added only while path_size is 8 or less, so a path holds at most nine steps and the
// tenth entry stays free for the null branch that ends it.
enum { CSE_PATH_ENTRIES = 10 };

struct path_step {
  rtx branch;
  int status;
};

// Carries the path from one find_extended_block_end call to the next for the same start, so
// path_size must be 0 before a new start is measured.
struct extended_block_info {
  int lowest_cuid;
  int highest_cuid;
  int set_count;
  // Exclusive end of the block: the label, loop-end note or other insn where the scan stopped, or
  // null at the end of the chain.
  rtx last_insn;
  int path_size;
  path_step path[CSE_PATH_ENTRIES];
};

static int unnoted_label_found;
static int pass_start_uid_limit;

static bool real_insn_p(rtx insn)
{
  return insn && rtl_insn_code_p(insn);
}

static int cuid_of(rtx insn)
{
  return cuid_of_uid(insn_uid(insn));
}

static bool loop_end_note_p(rtx insn)
{
  return rtx_code_of(insn) == NOTE && note_kind(insn) == NOTE_INSN_LOOP_END;
}

static bool setjmp_call_p(rtx insn)
{
  return insn && rtx_code_of(insn) == CALL_INSN && lookup_insn_note(insn, REG_SETJMP, nullptr);
}

// Replays the steps already in DATA's path, then extends the path with new branches where FOLLOW
// or SKIP allows. A nonzero path_size on return tells the caller to measure the same INSN again
// for the next path.
static void find_extended_block_end(rtx insn, extended_block_info *data, int follow, int post_loop,
                                    int skip)
{
  rtx p = insn;
  int sets = 0;
  int low = cuid_of(insn), high = low;
  rtx next = real_insn_p(insn) ? insn : following_real_insn(insn);
  int path_size = data->path_size;
  int path_entry = 0;
  // Steps to the next path like a counter: trailing untaken steps are dropped and the last taken
  // one becomes untaken. For example, {A followed, B not followed} becomes {A not followed}, after
  // which the scan may find new branches on A's fall-through side.
  while (path_size > 0) {
    if (data->path[path_size - 1].status != branch_not_followed) {
      data->path[path_size - 1].status = branch_not_followed;
      break;
    }
    path_size--;
  }
  if (rtx_mode_of(insn) == QImode)
    follow = skip = 0;
  while (p && rtx_code_of(p) != CODE_LABEL) {
    if (!post_loop && loop_end_note_p(p))
      break;
    // The insn after a setjmp call starts a block of its own, so nothing known before the call is
    // carried past it.
    if (setjmp_call_p(insn_prev(p)))
      break;
    // A PARALLEL counts as its number of elements, an upper bound on its sets, because the
    // quantity table is sized from this count.
    if (real_insn_p(p) && rtx_code_of(insn_pattern(p)) == PARALLEL)
      sets += rtx_vec_length(insn_pattern(p), 0);
    else if (rtx_code_of(p) != NOTE)
      sets++;
    // Insns made during this pass have uids at or above the limit and no cuid; their 0 would
    // wrongly pull the lowest cuid down.
    if (insn_uid(p) < pass_start_uid_limit) {
      int c = cuid_of(p);
      if (c > high)
        high = c;
      if (c < low)
        low = c;
    }
    if (path_entry < path_size && data->path[path_entry].branch == p) {
      if (data->path[path_entry].status != branch_not_followed)
        p = jump_label(p);
      path_entry++;
    } else if ((follow || skip) && path_size <= CSE_PATH_ENTRIES - 2
               && rtx_code_of(p) == JUMP_INSN && rtx_code_of(insn_pattern(p)) == SET
               && rtx_code_of(set_src(insn_pattern(p))) == IF_THEN_ELSE && jump_label(p)
               && rtx_code_of(jump_label(p)) == CODE_LABEL && label_use_count(jump_label(p)) == 1
               && insn_next(jump_label(p))) {
      // The label has this branch as its one use. What stands before it, past notes and unused
      // labels, decides the case: after a barrier it is reached by the jump alone, otherwise the
      // fall-through code may run into it.
      rtx label = jump_label(p);
      rtx q = insn_prev(label);
      while (q
             && ((rtx_code_of(q) == NOTE && !loop_end_note_p(q) && !setjmp_call_p(insn_prev(q)))
                 || (rtx_code_of(q) == CODE_LABEL && label_use_count(q) == 0)))
        q = insn_prev(q);
      bool take = false;
      int status = branch_followed;
      bool stop = false;
      if (follow && q && rtx_code_of(q) == BARRIER) {
        // A label that leads back to the block's own first real insn is not followed, since the
        // path would then circle.
        if (following_real_insn(q) != next) {
          for (int i = 0; i < path_entry; i++)
            if (data->path[i].branch == p)
              stop = true;
          take = !stop;
        }
      } else if (skip && q && rtx_code_of(q) != CODE_LABEL) {
        if (following_real_insn(q) != next) {
          for (int i = 0; i < path_entry; i++)
            if (data->path[i].branch == p)
              stop = true;
          if (!stop) {
            // Skipping is allowed only if the insns between the branch and Q hold no label;
            // otherwise other code could enter there, and forget_skipped_block, which stops at a
            // label, would miss some stores.
            rtx t = insn_next(p);
            while (t && t != q && rtx_code_of(t) != CODE_LABEL)
              t = insn_next(t);
            take = t == q;
            status = branch_skips_block;
          }
        }
      }
      if (stop)
        break;
      if (take && path_entry < CSE_PATH_ENTRIES - 1) {
        data->path[path_entry].branch = p;
        data->path[path_entry].status = status;
        path_entry++;
        path_size = path_entry;
        p = label;
        // The insn's mode field serves as a mark here; the walk and run_cse_pass_on both set it
        // back to VOIDmode.
        set_rtx_mode(insn_next(label), QImode);
      }
    }
    p = insn_next(p);
  }
  data->lowest_cuid = low;
  data->highest_cuid = high;
  data->set_count = sets;
  data->last_insn = p;
  bool any = false;
  for (int i = 0; i < path_size; i++)
    if (data->path[i].status != branch_not_followed)
      any = true;
  // With no taken branch left this is the last path for the start, and size 0 lets the caller
  // advance. The untaken steps stay in the array and the walk still matches them harmlessly.
  data->path_size = any ? path_size : 0;
  if (path_size < CSE_PATH_ENTRIES)
    data->path[path_size].branch = nullptr;
}

// Handles one store in code that a skipping branch jumps over. A store through an auto-modified
// stack pointer also changes that register, and one whose address varies, or that is BLKmode or
// in_struct, may hit any memory, so all memory entries go.
static void forget_skipped_store(rtx dest, rtx store, void *)
{
  if (rtx_code_of(dest) == MEM) {
    rtx a = mem_address(dest);
    if (rtx_class(rtx_code_of(a)) == 'a' && rtx_op(a, 0) == stack_pointer_rtx())
      invalidate(stack_pointer_rtx(), DImode);
    if (dest->in_struct || rtx_mode_of(dest) == BLKmode || varies_for_cse_p(a, 0)) {
      forget_memory_elements();
      return;
    }
  }
  // Clobbers were dealt with by forget_clobbered_locations just before this callback ran.
  if (rtx_code_of(store) == CLOBBER || dest == pc_rtx())
    return;
  invalidate_destination(dest);
}

// At the join label the skipped insns may or may not have run, so whatever they could change must
// leave the table. START is the insn after the branch, and the scan ends at the first label.
static void forget_skipped_block(rtx start)
{
  for (rtx insn = start; insn && rtx_code_of(insn) != CODE_LABEL; insn = insn_next(insn)) {
    if (!real_insn_p(insn))
      continue;
    if (rtx_code_of(insn) == CALL_INSN) {
      if (!insn->unchanging)
        forget_memory_elements();
      invalidate_call_clobbered();
    }
    forget_clobbered_locations(insn_pattern(insn));
    for_each_store(insn_pattern(insn), forget_skipped_store, nullptr);
  }
}

// Clears the candidate expression once a store may change its value. Any two MEMs are taken to
// conflict, without comparing addresses, and a cleared candidate stays null for the rest of the
// scan.
static void check_loop_entry_store(rtx dest, rtx, void *data)
{
  rtx *candidate = (rtx *) data;
  if (!*candidate || dest == cc0_rtx() || dest == pc_rtx())
    return;
  if ((rtx_code_of(dest) == MEM && rtx_code_of(*candidate) == MEM)
      || reg_overlap_mentioned_p(dest, *candidate))
    *candidate = nullptr;
}

// Reuses a value known at the loop's end for a set at its top. If the register R holds the
// source's value there, and an insn before the loop computes the same source into S, then R = S is
// added after that insn and the loop's set reads R on both ways in.
static void cse_set_around_loop(rtx x, rtx insn, rtx loop_start)
{
  if (rtx_code_of(x) == SET && set_dest(x) != pc_rtx() && set_dest(x) != cc0_rtx()
      && rtx_code_of(set_src(x)) != REG) {
    rtx src = set_src(x);
    machine_mode m = rtx_mode_of(set_dest(x));
    bool refused;
    unsigned b = bucket_keeping_flags(src, m, &refused);
    table_element *e = refused ? nullptr : find_element(src, b, m);
    if (e) {
      int src_cost = element_cost(src, SET);
      for (table_element *p = e->class_head; p; p = p->next_in_class) {
        rtx pe = p->expression;
        if (rtx_code_of(pe) != REG || !pe->in_struct || 0 >= src_cost)
          continue;
        rtx q = preceding_nonnote_insn(loop_start);
        for (; q && rtx_code_of(q) != CALL_INSN && rtx_code_of(q) != CODE_LABEL;
             q = preceding_nonnote_insn(q)) {
          rtx ss = real_insn_p(q) ? single_set_of(q) : nullptr;
          if (!ss || rtx_code_of(set_dest(ss)) != REG || rtx_mode_of(set_dest(ss)) != p->mode
              || !rtx_equal_p(set_src(ss), set_src(x)))
            continue;
          rtx candidate = set_src(x);
          // The scan starts at Q itself, so a set such as S = S + 1, which changes its own source,
          // is rejected too.
          for (rtx t = q; t && t != loop_start; t = insn_next(t))
            if (real_insn_p(t))
              for_each_store(insn_pattern(t), check_loop_entry_store, &candidate);
          if (candidate && validate_change(insn, &set_src(x), pe, 0)) {
            int regs = reg_number_limit();
            rtx move = gen_move_insn(pe, set_dest(ss));
            // The per-register arrays were sized when the pass began, so a move that needed a new
            // pseudo cannot be used. The source is put back from the equal one in Q, and failure
            // to restore it aborts.
            if (reg_number_limit() != regs) {
              if (!validate_change(insn, &set_src(x), set_src(ss), 0))
                abort_here("cse");
            } else
              emit_insn_following(move, q);
          }
          break;
        }
      }
    }
  }
  // Done even when nothing was replaced: later insns of the loop top must not use table entries
  // that this store has made stale.
  rtx dest = rtx_code_of(x) == SET || rtx_code_of(x) == CLOBBER ? rtx_op(x, 0) : nullptr;
  if (dest)
    invalidate_destination(dest);
}

static void carry_equivalences_into_loop(rtx loop_start)
{
  rtx p = insn_prev(loop_start);
  while (p && rtx_code_of(p) == NOTE && note_line(p) >= 0)
    p = insn_prev(p);
  if (!p || rtx_code_of(p) != NOTE || note_kind(p) != NOTE_INSN_LOOP_BEG)
    return;
  // What falling through the loop's final jump proves is false when it jumps back: leaving on x ==
  // 0 says nothing of x at the top. That class is therefore forgotten, from a copied list because
  // invalidate can unlink elements during the walk.
  if (last_branch_class) {
    table_element *head = last_branch_class->class_head;
    std::vector<rtx> members;
    for (table_element *e = head; e; e = e->next_in_class)
      members.push_back(e->expression);
    for (rtx m : members) {
      rtx_code c = rtx_code_of(m);
      if (c == MEM || c == REG || (c == SUBREG && rtx_code_of(subreg_inner(m)) == REG))
        invalidate(m, VOIDmode);
      else if (c == STRICT_LOW_PART || c == ZERO_EXTRACT)
        invalidate(rtx_op(m, 0), rtx_mode_of(m));
    }
  }
  // Stops at the first call, label or loop end, since the table describes just the straight run
  // from the loop's start, and at insns added by this pass.
  for (rtx insn = insn_next(loop_start);
       insn && rtx_code_of(insn) != CALL_INSN && rtx_code_of(insn) != CODE_LABEL
       && !loop_end_note_p(insn) && insn_uid(insn) < pass_start_uid_limit;
       insn = insn_next(insn)) {
    if (!real_insn_p(insn))
      continue;
    rtx pat = insn_pattern(insn);
    if (rtx_code_of(pat) == SET || rtx_code_of(pat) == CLOBBER)
      cse_set_around_loop(pat, insn, loop_start);
    else if (rtx_code_of(pat) == PARALLEL)
      for (int i = rtx_vec_length(pat, 0) - 1; i >= 0; i--) {
        rtx e = rtx_vec_elt(pat, 0, i);
        if (rtx_code_of(e) == SET || rtx_code_of(e) == CLOBBER)
          cse_set_around_loop(e, insn, loop_start);
      }
  }
}

// Tree-walk callback that returns 1, ending the walk, at a LABEL_REF whose label has no REG_LABEL
// note on the insn in DATA. One hit makes the pass return nonzero.
static int unnoted_label_reference_p(rtx *loc, void *data)
{
  rtx x = *loc;
  rtx insn = (rtx) data;
  if (!x || rtx_code_of(x) != LABEL_REF || x->volatil)
    return 0;
  rtx label = label_ref_label(x);
  if (!label || rtx_code_of(label) != CODE_LABEL || insn_uid(label) == 0)
    return 0;
  return lookup_insn_note(insn, REG_LABEL, label) ? 0 : 1;
}

// Walks FROM up to but not including TO and returns the insn where the next block starts, or null
// at the chain's end. The caller must have set quantity_limit and the block's cuid range.
static rtx cse_basic_block(rtx from, rtx to, path_step *path, int loop_carry)
{
  quantity_table = (cse_quantity *) malloc_or_exit(
      (size_t) (quantity_limit - cse_register_count) * sizeof *quantity_table);
  reset_cse_tables();
  /* The label whose use count this walk raised and has not yet lowered. */
  rtx raised = nullptr;
  if (to && rtx_code_of(to) == CODE_LABEL) {
    // Holds an extra use of the label, so that its count does not reach zero if jumps to it are
    // changed during the walk. RAISED ensures that it is given back exactly once, here or at the
    // exit.
    label_use_count(to)++;
    raised = to;
  }
  int count = 0;
  int label_use_allowance = 0;
  rtx libcall_insn = nullptr;
  int path_index = 0;
  rtx result = nullptr;
  bool returned = false;
  for (rtx insn = from; insn != to; insn = insn ? insn_next(insn) : nullptr) {
    if (!insn)
      break;
    if (rtx_code_of(insn) != NOTE) {
      // Flushing after about a thousand insns bounds the table's size, and so the search time, at
      // the price of lost equivalences.
      if (count > 1000) {
        flush_table();
        count = 0;
      }
      count++;
    }
    if (path_index < CSE_PATH_ENTRIES && path[path_index].branch == insn) {
      int status = path[path_index].status;
      path_index++;
      if (status != branch_not_followed) {
        if (status == branch_followed)
          record_branch_equivalences(insn, 1);
        else
          forget_skipped_block(insn_next(insn));
        // A taken branch is not itself handled on this path; the loop's step moves on to the insn
        // after the label.
        insn = jump_label(insn);
        continue;
      }
    }
    if (rtx_mode_of(insn) == QImode)
      set_rtx_mode(insn, VOIDmode);
    if (real_insn_p(insn)) {
      if (insn_reg_notes(insn)) {
        insn_reg_notes(insn) = substitute_in_notes(insn_reg_notes(insn), nullptr);
        if (rtx n = lookup_insn_note(insn, REG_LIBCALL, nullptr))
          libcall_insn = list_value(n);
        else if (lookup_insn_note(insn, REG_RETVAL, nullptr))
          libcall_insn = nullptr;
      }
      cse_handle_insn(insn, libcall_insn);
      if (rtx_code_of(insn) == INSN && !unnoted_label_found
          && walk_rtx_tree(&insn_pattern(insn), unnoted_label_reference_p, insn))
        unnoted_label_found = 1;
    }
    if (rtx_code_of(insn) == JUMP_INSN && unconditional_jump_p(insn)) {
      if (!to) {
        returned = true;
        break;
      }
      if (jump_label(insn) == to)
        label_use_allowance = 1;
      if (to->volatil)
        break;
      // The insns between an unconditional jump and TO cannot be reached, so the walk steps
      // straight to the end test below.
      insn = insn_prev(to);
    }
    // True when no other jump reaches the label. With one use, from the jump just before it, the
    // count was raised to 2 and drops to 1, matching the allowance of 1; a second user would leave
    // 2, and the block ends. The count is lowered even when the test fails.
    if (to && insn_next(insn) == to && rtx_code_of(to) == CODE_LABEL && raised == to
        && (raised = nullptr, --label_use_count(to) == label_use_allowance)) {
      rtx after = insn_next(to);
      if (!after) {
        returned = true;
        break;
      }
      rtx before = preceding_nonnote_insn(to);
      if (before && rtx_code_of(before) == BARRIER) {
        returned = true;
        result = after;
        break;
      }
      label_use_allowance = 0;
      extended_block_info val;
      val.path_size = 0;
      find_extended_block_end(after, &val, 0, 0, 0);
      // The table cannot grow during a walk, so the extension is refused unless two quantities for
      // each of its sets still fit.
      if (2 * val.set_count + next_quantity > quantity_limit)
        break;
      block_first_cuid = val.lowest_cuid;
      block_last_cuid = val.highest_cuid;
      rtx old_to = to;
      to = val.last_insn;
      if (to && rtx_code_of(to) == CODE_LABEL) {
        label_use_count(to)++;
        raised = to;
      }
      insn = old_to;
    }
  }
  if (!returned) {
    if (next_quantity > quantity_limit)
      abort_here("cse");
    rtx last = to ? preceding_nonnote_insn(to) : nullptr;
    // When jumps changed and paths are in use, the caller walks this block again, so the carry
    // waits for a walk that changes none. The label must have the loop's jump as its one use, or
    // other entries would reach it without these values.
    if ((!jumps_changed || (!flag_cse_follow_jumps && !flag_cse_skip_blocks)) && loop_carry && to
        && loop_end_note_p(to) && last && rtx_code_of(last) == JUMP_INSN && jump_label(last)
        && rtx_code_of(jump_label(last)) == CODE_LABEL && label_use_count(jump_label(last)) == 1)
      carry_equivalences_into_loop(jump_label(last));
    result = to ? insn_next(to) : nullptr;
  }
  if (raised)
    label_use_count(raised)--;
  free(quantity_table);
  quantity_table = nullptr;
  return result;
}

static int run_cse_pass_on(rtx first, int register_count, int post_loop, FILE *dump)
{
  jumps_changed = unnoted_label_found = pool_constant_cost = 0;
  extended_block_info val;
  val.path_size = 0;
  allow_volatile_mem_operands();
  alias_tables_setup();
  cse_register_count = register_count;
  pass_start_uid_limit = insn_uid_limit();
  equivalence_links = (equivalence_link *) malloc_or_exit(
      (size_t) (register_count > 0 ? register_count : 1) * sizeof *equivalence_links);
  insn_cuid_limit = pass_start_uid_limit + 1;
  insn_cuids = (int *) calloc_or_exit((size_t) insn_cuid_limit, sizeof(int));
  int cuid = 0;
  for (rtx insn = first; insn; insn = insn_next(insn)) {
    int uid = insn_uid(insn);
    // Line-number notes share the preceding insn's cuid, so they do not affect distances measured
    // in cuids.
    if (rtx_code_of(insn) != NOTE || note_line(insn) < 0)
      cuid++;
    if (uid >= 0 && uid < insn_cuid_limit)
      insn_cuids[uid] = cuid;
  }
  kol_push_context();
  rtx insn = first;
  while (insn) {
    sources_changed = 0;
    find_extended_block_end(insn, &val, flag_cse_follow_jumps, post_loop, flag_cse_skip_blocks);
    // A block with no sets or with a marked start is passed over, including the label or note that
    // ended it.
    if (val.set_count == 0 || rtx_mode_of(insn) == QImode) {
      set_rtx_mode(insn, VOIDmode);
      insn = val.last_insn ? insn_next(val.last_insn) : nullptr;
      val.path_size = 0;
      continue;
    }
    block_first_cuid = val.lowest_cuid;
    block_last_cuid = val.highest_cuid;
    quantity_limit = 2 * val.set_count;
    if (dump)
      fprintf(dump, ";; Processing block from %d to %d, %d sets.\n", insn_uid(insn),
              val.last_insn ? insn_uid(val.last_insn) : 0, val.set_count);
    // Quantities are numbered after the registers. A block of 10 sets gets 500 slots rather than
    // 20, which leaves room to go on past labels; with 1000 registers the limit becomes 1500.
    if (quantity_limit < 500)
      quantity_limit = 500;
    quantity_limit += cse_register_count;
    if (val.path_size > 0)
      cse_basic_block(insn, val.last_insn, val.path, 0);
    else {
      // jumps_changed is cleared to see this walk's effect alone. If a jump changed, the same
      // start is measured afresh, since new paths may have opened; the earlier value is then
      // merged back for the pass's result.
      int old = jumps_changed;
      jumps_changed = 0;
      rtx next = cse_basic_block(insn, val.last_insn, val.path, !post_loop);
      if (!(jumps_changed && (flag_cse_follow_jumps || flag_cse_skip_blocks)))
        insn = next;
      jumps_changed |= old;
    }
    if (sources_changed)
      kol_collect_if_due();
  }
  kol_leave_context();
  alias_tables_release();
  free(insn_cuids);
  insn_cuids = nullptr;
  insn_cuid_limit = 0;
  free(equivalence_links);
  equivalence_links = nullptr;
  return jumps_changed || unnoted_label_found;
}

// Returns nonzero if a jump changed or a label reference lacks its note, and 0 for an empty chain.
int run_cse_pass(int after_loop)
{
  if (!current_first_insn())
    return 0;

  return run_cse_pass_on(current_first_insn(), reg_number_limit(), after_loop, dump_stream);
}
