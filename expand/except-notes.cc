/* expand/except-notes.cc: after expansion, the region notes become
   REG_EH_REGION notes on the insns that may throw; fixup regions are
   resolved and dropped, and regions that lost their code are removed. */
#include "expand/expand.h"
#include "expand/expand-internal.h"
#include "base/base.h"

#include <stdlib.h>

// Turns region begin and end notes into per-insn region notes and then prunes the region tree.
// lower_eh_region_notes drives the steps in a fixed order: index the regions by number, find each
// fixup's target, convert the notes, drop the fixups and remove regions whose labels are gone from
// the insn chain. The steps share region_by_number, where the slot of a removed region leads to
// the region that enclosed it. Nothing is done for a function without regions.
void build_eh_region_array(void)
{
  eh_function_state *s = current_eh_state();
  if (!s || !s->region_tree_root)
    return;
  // Region numbers start at 1, so slot 0 stays null, as do numbers that no region in the tree
  // uses.
  s->region_by_number =
      (eh_region **) calloc_or_exit(s->highest_region_number + 1, sizeof(eh_region *));
  for (eh_region *r = s->region_tree_root; r;) {
    s->region_by_number[r->number] = r;
    if (r->first_inner) {
      r = r->first_inner;
      continue;
    }
    // With no child to enter, climb until some ancestor has a sibling; climbing past a root gives
    // null and ends the walk.
    while (r && !r->next_sibling)
      r = r->outer;
    r = r ? r->next_sibling : nullptr;
  }
}

/* The live region numbered I, or null. */
static eh_region *live_region(eh_function_state *s, int i)
{
  // After a removal the slot holds an enclosing region with a different number, so comparing
  // numbers keeps a survivor from being handled twice.
  eh_region *r = s->region_by_number[i];
  return r && r->number == i ? r : nullptr;
}

// A fixup is paired with the cleanup that holds the very same expression pointer, and its target
// is the region outside that cleanup. This has to run before region_entered reads the targets and
// before drop_fixup_regions clears the expressions.
static void resolve_fixup_regions(eh_function_state *s)
{
  int n = s->highest_region_number;
  for (int i = 1; i <= n; i++) {
    eh_region *fixup = s->region_by_number[i];
    if (!fixup || fixup->kind != EH_REGION_FIXUP)
      continue;
    eh_region *cleanup = nullptr;
    for (int j = 1; j <= n && !cleanup; j++) {
      eh_region *r = s->region_by_number[j];
      if (r && r->kind == EH_REGION_CLEANUP
          && r->u.cleanup.cleanup_expr == fixup->u.fixup.cleanup_expr)
        cleanup = r;
    }
    if (!cleanup)
      abort_here("except");
    fixup->u.fixup.target_region = cleanup->outer;
  }
}

static bool may_throw_here(rtx insn)
{
  if (insn->code == CALL_INSN)
    return true;
  rtx pattern = insn_pattern(insn);
  // Insns other than calls count only under flag_non_call_exceptions, and USE and CLOBBER patterns
  // are left out even then.
  return flag_non_call_exceptions && pattern->code != USE && pattern->code != CLOBBER
         && may_fault_p(pattern);
}

// State shared by the main walk and its recursion into call placeholders. The stack holds the
// region numbers to return to, and main_head is compared by address to recognise the function's
// own chain.
struct region_note_walk {
  eh_function_state *state;
  int *stack;
  int depth;
  rtx *main_head;
};

static void convert_from_eh_region_ranges_1(region_note_walk *w, rtx *head, int current);

/* The function's own chain goes through the chain services; a call
   placeholder's sequences are plain insn lists. */
static void unlink_note(region_note_walk *w, rtx note, rtx *head)
{
  if (head == w->main_head) {
    remove_insn(note);
    return;
  }
  rtx prev = insn_prev(note), next = insn_next(note);
  if (prev)
    insn_next(prev) = next;
  if (next)
    insn_prev(next) = prev;
  insn_prev(note) = insn_next(note) = nullptr;
}

/* A region-begin note: the number insns inside it are attributed to. */
static int region_entered(eh_function_state *s, int number)
{
  eh_region *r = s->region_by_number[number];
  if (r && r->kind == EH_REGION_FIXUP)
    return r->u.fixup.target_region ? r->u.fixup.target_region->number : 0;
  // Code in a catch body belongs to the region outside, so an exception raised there is not
  // offered to the same try again.
  if (r && r->kind == EH_REGION_CATCH)
    return r->outer ? r->outer->number : 0;
  return number;
}

static void convert_insn(region_note_walk *w, rtx insn, int current)
{
  // A note already on the insn wins over the surrounding range, and region 0 means no note is
  // added.
  if (current > 0 && !lookup_insn_note(insn, REG_EH_REGION, nullptr) && may_throw_here(insn))
    insn_reg_notes(insn) = new_expr_list_node(REG_EH_REGION, make_shared_const_int(current),
                                              insn_reg_notes(insn));
  rtx pattern = insn_pattern(insn);
  if (insn->code == CALL_INSN && pattern->code == CALL_PLACEHOLDER)
    for (int i = 0; i < 3; i++)
      if (rtx_op(pattern, i))
        convert_from_eh_region_ranges_1(w, &rtx_op(pattern, i), current);
}

static void convert_from_eh_region_ranges_1(region_note_walk *w, rtx *head, int current)
{
  // Each sequence must be balanced by itself: an end note may not pop an entry pushed by the
  // caller, and the depth must be back at this value at the end.
  int start_depth = w->depth;
  for (rtx insn = *head, next; insn; insn = next) {
    // Fetched early because unlinking a note clears its links.
    next = insn_next(insn);
    if (insn->code == NOTE && (note_kind(insn) == NOTE_INSN_EH_REGION_BEG
                               || note_kind(insn) == NOTE_INSN_EH_REGION_END)) {
      if (note_kind(insn) == NOTE_INSN_EH_REGION_BEG) {
        // Entering region 3 from 0 and then 5 from 3 leaves 0, 3 on the stack; the next end note
        // makes 3 current again.
        w->stack[w->depth++] = current;
        current = region_entered(w->state, note_region(insn));
      } else {
        if (w->depth <= start_depth)
          abort_here("except");
        current = w->stack[--w->depth];
      }
      // The head must move on before the unlink, or a placeholder operand would keep pointing at
      // the detached note.
      if (insn == *head)
        *head = next;
      unlink_note(w, insn, head);
    } else if (insn->code == INSN || insn->code == JUMP_INSN || insn->code == CALL_INSN) {
      convert_insn(w, insn, current);
    }
  }
  if (w->depth != start_depth)
    abort_here("except");
}

/* The region a positive note value resolves to, or null. */
static eh_region *note_target(eh_function_state *s, rtx note)
{
  int64_t v = const_int_value(list_value(note));
  // Zero, negative and out-of-range values name no region here and leave the note untouched.
  if (v <= 0 || v > s->highest_region_number)
    return nullptr;
  return s->region_by_number[v];
}

static void retarget_fixup_notes(eh_function_state *s, rtx first)
{
  for (rtx insn = first; insn; insn = insn_next(insn)) {
    if (!insn_class_p(insn))
      continue;
    rtx note = lookup_insn_note(insn, REG_EH_REGION, nullptr);
    eh_region *r = note ? note_target(s, note) : nullptr;
    if (!r || r->kind != EH_REGION_FIXUP)
      continue;
    if (r->u.fixup.target_region)
      list_value(note) = make_shared_const_int(r->u.fixup.target_region->number);
    else
      remove_note(insn, note);
  }
}

static void drop_fixup_regions(eh_function_state *s, rtx first)
{
  // Must come before the removals, which redirect a fixup's slot to its outer region; the note
  // would then resolve there instead of to the target.
  retarget_fixup_notes(s, first);
  for (int i = s->highest_region_number; i > 0; i--) {
    eh_region *r = live_region(s, i);
    if (!r)
      continue;
    if (r->kind == EH_REGION_CLEANUP) {
      r->u.cleanup.cleanup_expr = nullptr;
      continue;
    }
    if (r->kind != EH_REGION_FIXUP)
      continue;
    eh_region *target = r->u.fixup.target_region;
    // The children go to the fixup's target rather than its outer region. They must move before
    // remove_eh_handler, which would hand remaining children to the outer region.
    if (r->first_inner) {
      eh_region *last = r->first_inner;
      for (eh_region *c = r->first_inner; c; c = c->next_sibling) {
        c->outer = target;
        last = c;
      }
      eh_region **list = target ? &target->first_inner : &s->region_tree_root;
      last->next_sibling = *list;
      *list = r->first_inner;
      r->first_inner = nullptr;
    }
    remove_eh_handler(r);
  }
}

static void claim_uid(int *owner, rtx x, int region)
{
  if (!x)
    return;
  // 0 means unclaimed, which works because region numbers start at 1. Two claims on one uid abort.
  if (owner[insn_uid(x)])
    abort_here("except");
  owner[insn_uid(x)] = region;
}

void remove_unreachable_regions(rtx first)
{
  eh_function_state *s = current_eh_state();
  int n = s->highest_region_number;
  int *owner = (int *) calloc_or_exit(insn_uid_limit() + 1, sizeof(int));
  unsigned char *reached = (unsigned char *) calloc_or_exit(n + 1, 1);
  for (int i = n; i > 0; i--) {
    eh_region *r = live_region(s, i);
    if (!r)
      continue;
    claim_uid(owner, r->resume_marker, i);
    claim_uid(owner, r->handler_label, i);
    if (r->kind == EH_REGION_TRY)
      claim_uid(owner, r->u.try_.continue_label, i);
  }
  // Insns that no region claims mark entry 0, which is not looked at afterwards.
  for (rtx insn = first; insn; insn = insn_next(insn))
    reached[owner[insn_uid(insn)]] = 1;
  for (int i = n; i > 0; i--) {
    eh_region *r = live_region(s, i);
    if (!r || reached[i])
      continue;
    // A throw region is kept while its enclosing region is reached, since insn_region still reads
    // the thrown type from it.
    if (r->kind == EH_REGION_THROW && r->outer && reached[r->outer->number])
      continue;
    remove_eh_handler(r);
  }
  free(reached);
  free(owner);
}

void lower_eh_region_notes(void)
{
  eh_function_state *s = current_eh_state();
  if (!s || !s->region_tree_root)
    return;
  build_eh_region_array();
  resolve_fixup_regions(s);
  rtx first = current_first_insn();
  // The address of the local first serves both as the list head and as main_head, which makes
  // unlink_note use remove_insn for the outermost walk.
  region_note_walk w = {s, (int *) calloc_or_exit(s->highest_region_number + 1, sizeof(int)), 0,
                        &first};
  convert_from_eh_region_ranges_1(&w, &first, 0);
  free(w.stack);
  drop_fixup_regions(s, current_first_insn());
  remove_unreachable_regions(current_first_insn());
}

void finish_eh_region_notes(void)
{
  lower_eh_region_notes();
}
