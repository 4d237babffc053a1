/* passes/jump.cc: jump labels and their use counts, deletion of an insn
   with what dies with it, the unreachable-code warning, redirection and
   inversion of jumps through the change group, and register numbers as
   allocation sees them. */
#include "passes/passes-internal.h"
#include "expand/expand.h"
#include "base/base.h"
#include "config/i386/i386.h"

#include <vector>

/* Label bookkeeping. */

/* The use counts of the chain's labels start again; the rest of what
   a new count forgets, an insn's jump label and its stale REG_LABEL
   notes, mark_all_jump_labels clears as it reaches the insn. */
void reset_label_use(rtx label)
{
  label_use_count(label) = label->in_struct ? 1 : 0;
}

static void reset_label_uses(rtx first)
{
  for (rtx insn = first; insn; insn = insn_next(insn))
    if (insn->code == CODE_LABEL)
      reset_label_use(insn);
}

/* INSN forgets its jump label, or the REG_LABEL notes its pattern no
   longer names.  Only INSN's own fields change, so doing this just
   before INSN is marked equals doing it for the chain first. */
static void forget_insn_labels(rtx insn)
{
  if (insn->code == JUMP_INSN) {
    jump_label(insn) = nullptr;
    return;
  }
  rtx note = insn_reg_notes(insn);
  while (note) {
    rtx next = list_next(note);
    if (note_kind_of_list(note) == REG_LABEL
        && !rtx_mentioned_in_p(list_value(note), insn_pattern(insn)))
      remove_note(insn, note);
    note = next;
  }
}

static void mark_all_jump_labels(rtx first, bool forget);
static inline void mark_jump_label_operand(rtx op, rtx insn, int in_mem);

/* recompute_jump_labels resets the counts in its recount's walk: a label
   of the chain is reset when the walk meets it or, when a use it passes
   comes first (a jump forward), just before that use is counted; a
   label's stamp tells the walk which of these happened to it.  Stamps go
   by label number from the function's first, as 2 * the walk's number
   (reset by a use) or that plus 1 (met); an older walk's stamp is below
   both.  A label reset by a use that the walk never meets is not the
   chain's, and one without a stamp (its number out of the range) may be
   either: the walk then gives every count it changed its old value back
   (from the log) and counts again after a reset walk of its own. */
struct logged_label_count {
  rtx label;
  int32_t count;
};
static struct {
  bool resetting;
  bool failed;
  uint32_t number;
  int32_t first, room;
  uint32_t *stamps;
  int32_t reset_by_use, met_after_use;
  /* malloc'd, as the other tables of the walk */
  logged_label_count *log;
  size_t log_count, log_room;
} label_walk;

static uint32_t *label_walk_stamp(rtx label)
{
  int32_t i = label_number(label) - label_walk.first;
  if (i < 0 || i >= label_walk.room)
    return nullptr;
  return &label_walk.stamps[i];
}

static void log_label_count(rtx label)
{
  if (label_walk.log_count == label_walk.log_room) {
    label_walk.log_room = label_walk.log_room ? 2 * label_walk.log_room : 64;
    label_walk.log = (logged_label_count *) realloc_or_exit(
        label_walk.log, label_walk.log_room * sizeof(logged_label_count));
  }
  label_walk.log[label_walk.log_count++] = {label, label_use_count(label)};
}

/* LABEL is about to gain a use in the walk. */
static void reset_label_before_use(rtx label)
{
  uint32_t *stamp = label_walk_stamp(label);
  if (!stamp) {
    /* Logged at each use: the undoing goes back through the log, so the
       oldest count of a label logged more than once is the one left. */
    label_walk.failed = true;
    log_label_count(label);
    return;
  }
  if (*stamp >> 1 == label_walk.number)
    return;
  *stamp = 2 * label_walk.number;
  label_walk.reset_by_use++;
  log_label_count(label);
  reset_label_use(label);
}

static void meet_label_in_walk(rtx label)
{
  uint32_t *stamp = label_walk_stamp(label);
  if (!stamp) {
    label_walk.failed = true;
    return;
  }
  if (*stamp >> 1 != label_walk.number)
    reset_label_use(label);
  else if (!(*stamp & 1))
    label_walk.met_after_use++;
  *stamp = 2 * label_walk.number + 1;
}

static void start_label_walk(void)
{
  int32_t first = function_first_label_number(), limit = label_number_limit();
  int32_t room = limit - first + 1;
  if (room > label_walk.room) {
    label_walk.stamps =
        (uint32_t *) realloc_or_exit(label_walk.stamps, (size_t) room * sizeof(uint32_t));
    memset(label_walk.stamps + label_walk.room, 0,
           (size_t) (room - label_walk.room) * sizeof(uint32_t));
    label_walk.room = room;
  }
  label_walk.first = first;
  label_walk.number++;
  label_walk.resetting = true;
  label_walk.failed = false;
  label_walk.reset_by_use = label_walk.met_after_use = 0;
  label_walk.log_count = 0;
}

/* Whether the walk's counts stand; else they are undone. */
static bool finish_label_walk(void)
{
  label_walk.resetting = false;
  if (!label_walk.failed && label_walk.reset_by_use == label_walk.met_after_use)
    return true;
  for (size_t i = label_walk.log_count; i-- > 0;)
    label_use_count(label_walk.log[i].label) = label_walk.log[i].count;
  return false;
}

static void mark_call_placeholder(rtx insn)
{
  rtx pattern = insn_pattern(insn);
  for (int i = 0; i < 3; i++)
    if (rtx_op(pattern, i))
      mark_all_jump_labels(rtx_op(pattern, i), false);
  if (rtx label = rtx_op(pattern, 3)) {
    rtx ref = make_rtx_u00(LABEL_REF, VOIDmode, label);
    mark_jump_label(ref, insn, 0);
    rtx_op(pattern, 3) = label_ref_label(ref);
  }
}

/* mark_jump_label of an insn's pattern; a SET's operands, the source
   first as in the walk, without a call for the SET itself. */
static void mark_insn_labels(rtx pattern, rtx insn)
{
  if (pattern->code != SET) {
    mark_jump_label(pattern, insn, 0);
    return;
  }
  for (int i = 1; i >= 0; i--)
    if (rtx op = rtx_op(pattern, i))
      mark_jump_label_operand(op, insn, 0);
}

#if ZORB_CHECKING
/* What a label-free mark promises of X: no LABEL_REF, no SYMBOL_REF of
   the constant pool and no jump table in any operand. */
static bool names_label_p(rtx x)
{
  if (x->code == LABEL_REF || x->code == ADDR_VEC || x->code == ADDR_DIFF_VEC
      || (x->code == SYMBOL_REF && x->unchanging))
    return true;
  const rtx_slot_masks slots = rtx_slot_mask_table[x->code];
  for (int i = 0; i < 16; i++) {
    if (!(slots.operands >> i & 1))
      continue;
    if (!(slots.vectors >> i & 1)) {
      if (rtx op = rtx_op(x, i); op && names_label_p(op))
        return true;
    } else if (rtx_vector *v = rtx_vec_op(x, i)) {
      for (int j = 0; j < v->count; j++)
        if (names_label_p(v->elem[j]))
          return true;
    }
  }
  return false;
}
#endif

/* FORGET: the chain is the function's, whose insns forget their labels
   first; a call placeholder's sequences keep theirs. */
static void mark_all_jump_labels(rtx first, bool forget)
{
  for (rtx insn = first; insn; insn = insn_next(insn)) {
    if (!rtl_insn_code_p(insn)) {
      if (forget && insn->code == CODE_LABEL && label_walk.resetting)
        meet_label_in_walk(insn);
      continue;
    }
    if (forget)
      forget_insn_labels(insn);
    /* Life's walk found nothing here for mark_jump_label. */
    if (insn->code == INSN && label_free_insn_p(insn)) {
#if ZORB_CHECKING
      if (names_label_p(insn_pattern(insn)))
        abort_here("jump");
#endif
      continue;
    }
    if (insn->code == CALL_INSN && insn_pattern(insn)->code == CALL_PLACEHOLDER) {
      mark_call_placeholder(insn);
      continue;
    }
    mark_insn_labels(insn_pattern(insn), insn);
    if (insn->code == JUMP_INSN && !insn_deleted_p(insn) && !jump_label(insn))
      if (rtx note = lookup_insn_note(insn, REG_LABEL, nullptr)) {
        rtx ref = make_rtx_u00(LABEL_REF, VOIDmode, list_value(note));
        mark_jump_label(ref, insn, 0);
        list_value(note) = jump_label(insn) = label_ref_label(ref);
      }
  }
}

#if ZORB_CHECKING
/* Whether every label of the chain from FIRST has the count a reset
   gives it. */
static void check_label_uses_reset(rtx first)
{
  for (rtx insn = first; insn; insn = insn_next(insn))
    if (insn->code == CODE_LABEL && label_use_count(insn) != (insn->in_struct ? 1 : 0))
      abort_here("jump");
}
#endif

/* The scan's walk resets the label counts, and nothing it does reads or
   changes a count or a label, so the recount needs no reset walk. */
void scan_register_uses_and_jump_labels(rtx first, uint64_t count)
{
  start_label_free_marks();
  scan_register_uses_and_reset_labels(first, count);
#if ZORB_CHECKING
  check_label_uses_reset(first);
#endif
  count_jump_labels_after_reset(first);
  stop_label_free_marks();
}

static void count_forced_labels(void)
{
  for (rtx list = forced_labels; list; list = list_next(list))
    if (list_value(list)->code == CODE_LABEL)
      label_use_count(list_value(list))++;
}

void count_jump_labels_after_reset(rtx first)
{
  mark_all_jump_labels(first, true);
  count_forced_labels();
}

#if ZORB_CHECKING
/* The counts of the chain's labels, in chain order. */
static std::vector<int32_t> chain_label_counts(rtx first)
{
  std::vector<int32_t> counts;
  for (rtx insn = first; insn; insn = insn_next(insn))
    if (insn->code == CODE_LABEL)
      counts.push_back(label_use_count(insn));
  return counts;
}
#endif

/* The walk of the recount resets the labels (see label_walk); the uses
   it counts are the same whatever the counts. */
void recompute_jump_labels(rtx first)
{
  start_label_walk();
  mark_all_jump_labels(first, true);
  if (!finish_label_walk()) {
    reset_label_uses(first);
    mark_all_jump_labels(first, true);
  }
#if ZORB_CHECKING
  else {
    /* Every count the walk changed is a label's of the chain: a reset
       walk and a recount must find the same. */
    std::vector<int32_t> counts = chain_label_counts(first);
    reset_label_uses(first);
    mark_all_jump_labels(first, true);
    if (counts != chain_label_counts(first))
      abort_here("jump");
  }
#endif
  count_forced_labels();
}

static void mark_label_ref(rtx x, rtx insn)
{
  rtx label = label_ref_label(x);
  if (label->code == NOTE && note_kind(label) == NOTE_INSN_DELETED_LABEL)
    return;
  if (label->code != CODE_LABEL)
    abort_here("jump");
  if (x->volatil)
    return;
  if (!insn || !insn_deleted_p(insn)) {
    if (label_walk.resetting)
      reset_label_before_use(label);
    label_use_count(label)++;
  }
  if (!insn)
    return;
  if (insn->code == JUMP_INSN)
    jump_label(insn) = label;
  else if (!lookup_insn_note(insn, REG_LABEL, label))
    insn_reg_notes(insn) = new_expr_list_node(REG_LABEL, label, insn_reg_notes(insn));
}

/* The codes mark_jump_label returns at without looking further. */
static constexpr auto label_walk_stops =
    rtx_code_set({PC, CC0, REG, SUBREG, CONST_INT, CONST_DOUBLE, CLOBBER, CALL});

/* The codes for which mark_jump_label may do something: a label, a
   symbol (a pool constant's labels), or a code with operand slots that
   it does not return at. */
static constexpr auto label_walk_enters = [] {
  std::array<bool, NUM_RTX_CODE> t{};
  for (int c = 0; c < NUM_RTX_CODE; c++)
    t[c] = !label_walk_stops[c]
           && (rtx_slot_mask_table[c].operands || c == LABEL_REF || c == SYMBOL_REF);
  return t;
}();

/* mark_jump_label of an operand, without a call for one it would pass
   over. */
static inline void mark_jump_label_operand(rtx op, rtx insn, int in_mem)
{
  if (label_walk_enters[op->code] && (op->code != SYMBOL_REF || (in_mem && op->unchanging)))
    mark_jump_label(op, insn, in_mem);
}

void mark_jump_label(rtx x, rtx insn, int in_mem)
{
  switch (x->code) {
  case PC: case CC0: case REG: case SUBREG: case CONST_INT: case CONST_DOUBLE:
  case CLOBBER: case CALL:
    return;
  case MEM:
    in_mem = 1;
    break;
  case SYMBOL_REF:
    if (in_mem && x->unchanging)
      if (rtx constant = pool_constant_value(x))
        mark_jump_label(constant, insn, in_mem);
    return;
  case LABEL_REF:
    mark_label_ref(x, insn);
    return;
  case ADDR_VEC: case ADDR_DIFF_VEC: {
    if (insn && insn_deleted_p(insn))
      return;
    int operand = x->code == ADDR_VEC ? 0 : 1;
    for (int i = 0; i < rtx_vec_length(x, operand); i++)
      mark_jump_label(rtx_vec_elt(x, operand, i), nullptr, in_mem);
    return;
  }
  default:
    break;
  }
  /* The operand slots from the last to the first, as the format gives
     them; the operands a call would do nothing for are passed over. */
  const rtx_slot_masks slots = rtx_slot_mask_table[x->code];
  for (unsigned bits = slots.operands; bits;) {
    int i = 31 - __builtin_clz(bits);
    bits &= ~(1u << i);
    if (!(slots.vectors >> i & 1)) {
      if (rtx op = rtx_op(x, i))
        mark_jump_label_operand(op, insn, in_mem);
    } else if (rtx_vector *v = rtx_vec_op(x, i)) {
      for (int j = 0; j < v->count; j++)
        mark_jump_label_operand(v->elem[j], insn, in_mem);
    }
  }
}

rtx ensure_label_after(rtx insn)
{
  rtx next = following_nonnote_insn(insn);
  if (next && next->code == CODE_LABEL)
    return next;
  return emit_label_following(new_code_label(), insn);
}

rtx ensure_label_before(rtx insn)
{
  rtx prev = preceding_nonnote_insn(insn);
  if (prev && prev->code == CODE_LABEL)
    return prev;
  return emit_label_preceding(new_code_label(), insn);
}

static bool movable_scope_note_p(rtx insn)
{
  if (insn->code != NOTE)
    return false;
  switch (note_kind(insn)) {
  case NOTE_INSN_BLOCK_BEG: case NOTE_INSN_BLOCK_END: case NOTE_INSN_LOOP_BEG:
  case NOTE_INSN_LOOP_END: case NOTE_INSN_LOOP_CONT: case NOTE_INSN_LOOP_VTOP:
    return true;
  default:
    return false;
  }
}

int hoist_block_notes_out_of_range(rtx *start_p, rtx *end_p)
{
  rtx start = *start_p, end = *end_p, kept = nullptr;
  bool past_end = false;
  for (rtx insn = start; !past_end;) {
    rtx next = insn_next(insn);
    past_end = insn == end;
    if (!movable_scope_note_p(insn)) {
      kept = insn;
    } else if (insn == start) {
      start = next;
    } else {
      remove_insn(insn);
      add_insn_before(insn, start);
    }
    insn = next;
  }
  if (!kept)
    return 1;
  *start_p = start;
  *end_p = kept;
  return 0;
}

/* Deletion with dependents.  The deletion chains through labels whose
   last use went, jump tables and code made unreachable; an explicit
   stack of frames replaces recursion so that long chains cannot exhaust
   the machine stack.  Each frame resumes at the step it was at when it
   asked for a nested deletion, and receives that deletion's result. */

enum deletion_step {
  step_start,
  step_after_jump_label,     /* the jump's unused label went */
  step_table_labels,         /* the labels of a deleted table */
  step_note_labels,          /* the labels of REG_LABEL notes */
  step_unreachable           /* the code after a label behind a barrier */
};

struct deletion_frame {
  rtx insn, next, prev;
  int step;
  int index;                 /* element or note position being walked */
  rtx note;                  /* the REG_LABEL note walk's position */
  bool was_label;
};

/* The first insn from INSN on that is not deleted, following the links
   deleted insns keep.  A chain of deletions leaves long runs of such
   links, walked again at every level of the chain; the links of the run
   walked are pointed at its end, which changes no later answer since a
   deleted insn never comes back. */
static rtx first_live_from(rtx insn)
{
  rtx live = insn;
  while (live && insn_deleted_p(live))
    live = insn_next(live);
  while (insn != live) {
    rtx next = insn_next(insn);
    insn_next(insn) = live;
    insn = next;
  }
  return live;
}

static rtx table_vector_label(rtx table, int i, int *count)
{
  rtx pattern = insn_pattern(table);
  int operand = pattern->code == ADDR_VEC ? 0 : 1;
  *count = rtx_vec_length(pattern, operand);
  return i < *count ? label_ref_label(rtx_vec_elt(pattern, operand, i)) : nullptr;
}

static bool jump_table_insn_p(rtx insn)
{
  return insn && insn->code == JUMP_INSN
         && (insn_pattern(insn)->code == ADDR_VEC || insn_pattern(insn)->code == ADDR_DIFF_VEC);
}

/* Deletes the insn itself; false when it was deleted
   already (the frame's result is then its next). */
static bool delete_frame_insn(deletion_frame &f)
{
  f.next = first_live_from(insn_next(f.insn));
  f.prev = insn_prev(f.insn);
  if (insn_deleted_p(f.insn))
    return false;
  f.was_label = f.insn->code == CODE_LABEL;
  delete_insn(f.insn);
  if (f.next && f.next->code == BARRIER)
    delete_insn(f.next);
  return true;
}

/* Advances frame F until it finishes (true, result in *RESULT) or needs
   the nested deletion of *CHILD (false); a nested deletion's result is
   stored in F's next by the driver when F's step wants it. */
static bool run_deletion_frame(deletion_frame &f, rtx *child, rtx *result)
{
  for (;;)
    switch (f.step) {
    case step_start:
      if (!delete_frame_insn(f)) {
        *result = f.next;
        return true;
      }
      if (f.insn->code == JUMP_INSN && jump_label(f.insn)) {
        rtx label = jump_label(f.insn);
        if (label_use_count(label) == 0) {
          f.step = step_after_jump_label;
          *child = label;
          return false;
        }
        f.step = step_note_labels;
        rtx table = following_nonnote_insn(label);
        if (jump_table_insn_p(table)) {
          *child = table;
          return false;
        }
      } else if (jump_table_insn_p(f.insn)) {
        f.step = step_table_labels;
        f.index = 0;
      } else {
        f.step = step_note_labels;
        f.note = rtl_insn_code_p(f.insn) ? insn_reg_notes(f.insn) : nullptr;
      }
      break;
    case step_after_jump_label:
      *result = first_live_from(f.next);
      return true;
    case step_table_labels: {
      int count;
      rtx label = table_vector_label(f.insn, f.index++, &count);
      if (!label) {
        *result = first_live_from(f.next);
        return true;
      }
      if (label->code == CODE_LABEL && label_use_count(label) == 0) {
        *child = label;
        return false;
      }
      break;
    }
    case step_note_labels:
      if (f.insn->code == INSN || f.insn->code == CALL_INSN)
        while (f.note) {
          rtx note = f.note;
          f.note = list_next(note);
          rtx label = list_value(note);
          if (note_kind_of_list(note) == REG_LABEL && label->code == CODE_LABEL
              && label_use_count(label) == 0) {
            *child = label;
            return false;
          }
        }
      while (f.prev && (insn_deleted_p(f.prev) || f.prev->code == NOTE))
        f.prev = insn_prev(f.prev);
      f.step = step_unreachable;
      if (f.was_label && jump_table_insn_p(insn_next(f.insn))) {
        *child = insn_next(f.insn);
        return false;
      }
      break;
    case step_unreachable:
      if (f.was_label && f.prev && f.prev->code == BARRIER)
        while (rtx next = f.next) {
          int code = next->code;
          bool dead_label = code == CODE_LABEL && insn_deleted_p(next);
          if (code != INSN && code != JUMP_INSN && code != CALL_INSN && code != NOTE
              && code != BARRIER && !dead_label)
            break;
          if ((code == NOTE && note_kind(next) != NOTE_INSN_FUNCTION_END) || dead_label) {
            f.next = insn_next(next);
            continue;
          }
          *child = next;
          return false;
        }
      *result = f.next;
      return true;
    }
}

rtx delete_insn_and_dependents(rtx insn)
{
  std::vector<deletion_frame> stack;
  stack.push_back({insn, nullptr, nullptr, step_start, 0, nullptr, false});
  for (;;) {
    rtx child = nullptr, result = nullptr;
    if (!run_deletion_frame(stack.back(), &child, &result)) {
      stack.push_back({child, nullptr, nullptr, step_start, 0, nullptr, false});
      continue;
    }
    stack.pop_back();
    if (stack.empty())
      return result;
    /* The deletion of a label's table and each deletion of unreachable
       code go on from where the nested deletion stopped. */
    if (stack.back().step == step_unreachable)
      stack.back().next = result;
  }
}

/* Unreachable code. */

void warn_unreachable_code(rtx avoided, rtx finish)
{
  if (!warn_notreached)
    return;
  rtx insn = insn_prev(avoided);
  while (insn && insn->code == NOTE && note_kind(insn) != NOTE_INSN_FUNCTION_BEG)
    insn = insn_prev(insn);
  insn = insn ? insn_next(insn) : current_first_insn();
  rtx first_line = nullptr;
  bool two_lines = false, real_code = false, finished = false;
  for (; insn; insn = insn_next(insn)) {
    if (!finish && insn->code == CODE_LABEL)
      break;
    if (insn->code == BARRIER)
      break;
    if (insn->code == NOTE && note_kind(insn) >= 0) {
      if (!first_line)
        first_line = insn;
      else if (note_line(insn) != note_line(first_line))
        two_lines = true;
    } else if (rtl_insn_code_p(insn)) {
      if (finished)
        break;
      real_code = true;
    }
    if (insn == finish)
      finished = true;
  }
  if (real_code && two_lines)
    warning_at_file_and_line(note_source_file(first_line), note_line(first_line),
                             "will never be executed");
}

/* Redirection. */

static bool replace_label_in_pattern(rtx *location, rtx old_label, rtx new_label,
                                     rtx jump, bool whole_pattern)
{
  rtx x = *location;
  if (x->code == LABEL_REF && label_ref_label(x) == old_label) {
    rtx n = new_label ? make_rtx_u00(LABEL_REF, VOIDmode, new_label)
                      : make_rtx_bare(RETURN, VOIDmode);
    validate_change(jump, location, n, 1);
    return true;
  }
  if (x->code == RETURN && !old_label) {
    rtx n = make_rtx_u00(LABEL_REF, VOIDmode, new_label);
    if (whole_pattern)
      n = make_rtx_ee(SET, VOIDmode, pc_rtx(), n);
    validate_change(jump, location, n, 1);
    return true;
  }
  if (x->code == SET && !new_label && set_dest(x) == pc_rtx()
      && set_src(x)->code == LABEL_REF && label_ref_label(set_src(x)) == old_label) {
    validate_change(jump, location, make_rtx_bare(RETURN, VOIDmode), 1);
    return true;
  }
  bool queued = false;
  const char *format = rtx_format_table[x->code];
  for (int i = rtx_length_table[x->code] - 1; i >= 0; i--)
    if (format[i] == 'e' && rtx_op(x, i)) {
      queued |= replace_label_in_pattern(&rtx_op(x, i), old_label, new_label, jump, false);
    } else if (format[i] == 'E' && rtx_vec_op(x, i)) {
      for (int j = 0; j < rtx_vec_length(x, i); j++)
        queued |= replace_label_in_pattern(&rtx_vec_elt(x, i, j), old_label, new_label,
                                           jump, false);
    }
  return queued;
}

static rtx *redirect_start(rtx jump, bool *whole)
{
  rtx *location = &insn_pattern(jump);
  *whole = (*location)->code != PARALLEL;
  if (!*whole)
    location = &rtx_vec_elt(*location, 0, 0);
  return location;
}

int queue_jump_redirection(rtx jump, rtx label)
{
  int before = pending_change_count();
  bool whole;
  rtx *location = redirect_start(jump, &whole);
  replace_label_in_pattern(location, jump_label(jump), label, jump, whole);
  return pending_change_count() > before;
}

static int redirect_jump_pattern(rtx old_label, rtx new_label, rtx jump)
{
  int before = pending_change_count();
  bool whole;
  rtx *location = redirect_start(jump, &whole);
  replace_label_in_pattern(location, old_label, new_label, jump, whole);
  if (pending_change_count() == before)
    return 0;
  return apply_pending_changes();
}

int retarget_jump(rtx jump, rtx label, int delete_unused)
{
  rtx old = jump_label(jump);
  if (label == old)
    return 1;
  if (!redirect_jump_pattern(old, label, jump))
    return 0;
  jump_label(jump) = label;
  if (label)
    label_use_count(label)++;
  if (old && label) {
    rtx after = insn_next(old);
    if (after && after->code == NOTE && note_kind(after) == NOTE_INSN_FUNCTION_END)
      emit_note_following(NOTE_INSN_FUNCTION_END, label);
  }
  if (old && --label_use_count(old) == 0 && delete_unused && insn_uid(old) != 0)
    delete_insn_and_dependents(old);
  return 1;
}

/* Inversion. */

int invert_exp_1(rtx jump)
{
  rtx set = jump_pc_set(jump);
  if (!set)
    abort_here("jump");
  rtx src = set_src(set);
  if (src->code != IF_THEN_ELSE)
    abort_here("jump");
  rtx cond = rtx_op(src, 0);
  rtx_code code = opposite_comparison_code(cond, jump);
  if (code != UNKNOWN) {
    rtx n = make_rtx_ee(code, rtx_mode_of(cond), rtx_op(cond, 0), rtx_op(cond, 1));
    validate_change(jump, &rtx_op(src, 0), n, 1);
    return 1;
  }
  rtx arm1 = rtx_op(src, 1), arm2 = rtx_op(src, 2);
  validate_change(jump, &rtx_op(src, 1), arm2, 1);
  validate_change(jump, &rtx_op(src, 2), arm1, 1);
  return 1;
}

int invert_jump_condition(rtx jump)
{
  int before = pending_change_count();
  invert_exp_1(jump);
  if (pending_change_count() == before)
    return 0;
  return apply_pending_changes();
}

void flip_branch_probabilities(rtx insn)
{
  for (rtx note = insn_reg_notes(insn); note; note = list_next(note)) {
    if (note_kind_of_list(note) == REG_BR_PROB) {
      list_value(note) = make_shared_const_int(10000 - const_int_value(list_value(note)));
    } else if (note_kind_of_list(note) == REG_BR_PRED) {
      rtx pred = list_value(note);
      rtx_op(pred, 1) = make_shared_const_int(10000 - const_int_value(rtx_op(pred, 1)));
    }
  }
}

int invert_jump(rtx jump, rtx label, int delete_unused)
{
  if (!invert_jump_condition(jump))
    return 0;
  if (retarget_jump(jump, label, delete_unused)) {
    flip_branch_probabilities(jump);
    return 1;
  }
  if (!invert_jump_condition(jump))
    abort_here("jump");
  return 0;
}

int queue_jump_inversion(rtx jump, rtx label)
{
  int before = pending_change_count();
  invert_exp_1(jump);
  if (pending_change_count() == before)
    return 0;
  return queue_jump_redirection(jump, label);
}

/* Register numbers. */

int reg_or_subregno(rtx x)
{
  if (x->code == REG)
    return reg_number(x);
  if (x->code == SUBREG)
    return reg_number(subreg_inner(x));
  abort_here("jump");
}

rtx skip_deleted_insns(rtx insn)
{
  while (insn && insn_deleted_p(insn))
    insn = insn_next(insn);
  return insn;
}

/* Comparison after register allocation. */

/* A REG or SUBREG of a REG as a register number and byte offset, with
   allocated pseudos replaced by their hard registers. */
static void renumbered_register(rtx x, int *regno, int *offset)
{
  *offset = 0;
  if (x->code == REG) {
    *regno = reg_number(x);
    if (*regno >= FIRST_PSEUDO_REGISTER && allocated_hard_reg(*regno) >= 0)
      *regno = allocated_hard_reg(*regno);
    return;
  }
  rtx inner = subreg_inner(x);
  int r = reg_number(inner);
  if (r >= FIRST_PSEUDO_REGISTER && allocated_hard_reg(r) >= 0) {
    int h = allocated_hard_reg(r);
    *regno = h + subreg_regno_offset(h, rtx_mode_of(inner), subreg_byte(x), rtx_mode_of(x));
    return;
  }
  *regno = r;
  *offset = subreg_byte(x);
}

static bool reg_or_subreg_of_reg_p(rtx x)
{
  return x->code == REG || (x->code == SUBREG && subreg_inner(x)->code == REG);
}

static bool same_following_insn_p(rtx a, rtx b)
{
  auto next_real = [](rtx label) {
    rtx x = insn_next(label);
    while (x && x->code != INSN && x->code != JUMP_INSN && x->code != CALL_INSN)
      x = insn_next(x);
    return x;
  };
  return next_real(a) == next_real(b);
}

static int renumbered_operands_equal_p(rtx x, rtx y)
{
  const char *format = rtx_format_table[x->code];
  for (int i = rtx_length_table[x->code] - 1; i >= 0; i--)
    switch (format[i]) {
    case 'e':
      if (!rtx_renumbered_equal_p(rtx_op(x, i), rtx_op(y, i)))
        return 0;
      break;
    case 'E':
      if (rtx_vec_length(x, i) != rtx_vec_length(y, i))
        return 0;
      for (int j = rtx_vec_length(x, i) - 1; j >= 0; j--)
        if (!rtx_renumbered_equal_p(rtx_vec_elt(x, i, j), rtx_vec_elt(y, i, j)))
          return 0;
      break;
    case 'i':
      if (x->fld[i].i != y->fld[i].i)
        return 0;
      break;
    case 'w': case 't': case 'u':
      if (x->fld[i].w != y->fld[i].w)
        return 0;
      break;
    case 's':
      if (x->fld[i].s != y->fld[i].s
          && (!x->fld[i].s || !y->fld[i].s || strcmp(x->fld[i].s, y->fld[i].s) != 0))
        return 0;
      break;
    case '0':
      break;
    default:
      abort_here("jump");
    }
  return 1;
}

int rtx_renumbered_equal_p(rtx x, rtx y)
{
  if (x == y)
    return 1;
  if (reg_or_subreg_of_reg_p(x) && reg_or_subreg_of_reg_p(y)) {
    if (x->mode != y->mode)
      return 0;
    if (!assigned_hard_reg)
      return rtx_equal_p(x, y);
    int rx, ox, ry, oy;
    renumbered_register(x, &rx, &ox);
    renumbered_register(y, &ry, &oy);
    return rx >= 0 && rx == ry && ox == oy;
  }
  if (x->code != y->code)
    return 0;
  switch (x->code) {
  case PC: case CC0: case ADDR_VEC: case ADDR_DIFF_VEC: case CODE_LABEL:
    return 0;
  case CONST_INT:
    return const_int_value(x) == const_int_value(y);
  case LABEL_REF:
    if (x->volatil || y->volatil)
      return label_ref_label(x) == label_ref_label(y);
    return same_following_insn_p(label_ref_label(x), label_ref_label(y));
  case SYMBOL_REF:
    return symbol_name(x) == symbol_name(y);
  default:
    break;
  }
  if (x->mode != y->mode)
    return 0;
  char cls = rtx_class(x->code);
  bool commutative = cls == 'c' || x->code == NE || x->code == EQ;
  if (commutative && x->code != PLUS)
    return (rtx_renumbered_equal_p(rtx_op(x, 0), rtx_op(y, 0))
            && rtx_renumbered_equal_p(rtx_op(x, 1), rtx_op(y, 1)))
           || (rtx_renumbered_equal_p(rtx_op(x, 0), rtx_op(y, 1))
               && rtx_renumbered_equal_p(rtx_op(x, 1), rtx_op(y, 0)));
  if (x->code != PLUS && (cls == '<' || cls == '2'))
    return rtx_renumbered_equal_p(rtx_op(x, 0), rtx_op(y, 0))
           && rtx_renumbered_equal_p(rtx_op(x, 1), rtx_op(y, 1));
  if (cls == '1')
    return rtx_renumbered_equal_p(rtx_op(x, 0), rtx_op(y, 0));
  return renumbered_operands_equal_p(x, y);
}

/* Deletion with the computations that only fed the deleted insn.  A
   deleted feeder's own feeders go too; a stack of pending insns, each
   with the position of its REG_DEAD note walk, replaces the recursion. */

struct feeder_frame {
  rtx insn;
  rtx next_note;             /* the note walk's next position */
};

static bool stops_feeder_walk_p(rtx insn)
{
  rtx pattern = insn_pattern(insn);
  if (insn->code == CALL_INSN
      && (!insn->unchanging || pattern->code != SET || set_src(pattern)->code != CALL))
    return true;
  return pattern->code == SEQUENCE
         || (pattern->code == USE && rtx_op(pattern, 0)->code == INSN);
}

static bool parallel_sets_only_p(rtx pattern, rtx reg)
{
  for (int i = 0; i < rtx_vec_length(pattern, 0); i++) {
    rtx x = rtx_vec_elt(pattern, 0, i);
    if (x->code == SET && set_dest(x) != reg)
      return false;
  }
  return true;
}

/* Whether the setter PREV of the dying register R (in NOTE) is deleted
   as a whole; otherwise it may gain a REG_UNUSED note. */
static bool dead_setter_p(rtx prev, rtx note)
{
  rtx reg = list_value(note);
  rtx pattern = insn_pattern(prev);
  if (has_side_effects_p(pattern) && prev->code != CALL_INSN)
    return false;
  if (pattern->code == PARALLEL)
    return parallel_sets_only_p(pattern, reg);
  if (pattern->code != SET || set_dest(pattern)->code != REG)
    return false;
  int regno = reg_number(reg), end = regno + register_extent(regno, rtx_mode_of(reg));
  rtx dest = set_dest(pattern);
  int dest_regno = reg_number(dest);
  int dest_end = dest_regno + register_extent(dest_regno, rtx_mode_of(dest));
  if (dest_regno >= regno && dest_end <= end)
    return true;
  if (dest_regno > regno || dest_end < end)
    return false;
  insn_reg_notes(prev) = new_expr_list_node(REG_UNUSED, reg, insn_reg_notes(prev));
  for (int r = dest_regno; r < dest_end; r++)
    if (!lookup_regno_note(prev, REG_UNUSED, r))
      return false;
  return true;
}

/* The insn that only fed INSN through the register dying in NOTE, to be
   deleted, or null; the note may move to an earlier user instead. */
static rtx feeding_computation(rtx note, rtx insn)
{
  rtx reg = list_value(note);
  for (rtx prev = preceding_nonnote_insn(insn);
       prev && (prev->code == INSN || prev->code == CALL_INSN);
       prev = preceding_nonnote_insn(prev)) {
    if (stops_feeder_walk_p(prev))
      return nullptr;
    if (reg_set_by_insn_p(reg, prev))
      return dead_setter_p(prev, note) ? prev : nullptr;
    if (reg_overlap_mentioned_p(reg, insn_pattern(prev))) {
      remove_note(insn, note);
      list_next(note) = insn_reg_notes(prev);
      insn_reg_notes(prev) = note;
      return nullptr;
    }
  }
  return nullptr;
}

void delete_with_feeding_computations(rtx insn)
{
  std::vector<feeder_frame> stack;
  stack.push_back({insn, insn_reg_notes(insn)});
  while (!stack.empty()) {
    feeder_frame &f = stack.back();
    rtx note = f.next_note;
    if (!note) {
      rtx done = f.insn;
      stack.pop_back();
      delete_insn_and_dependents(done);
      continue;
    }
    f.next_note = list_next(note);
    if (note_kind_of_list(note) != REG_DEAD || list_value(note)->code != REG)
      continue;
    if (rtx feeder = feeding_computation(note, f.insn))
      stack.push_back({feeder, insn_reg_notes(feeder)});
  }
}

void delete_pc_setter(rtx insn)
{
  rtx set = single_set_of(insn);
  if (set && set_dest(set) == pc_rtx())
    delete_with_feeding_computations(insn);
}

/* Following chains of jumps. */

/* The jump that passes control on from LABEL, or null. */
static rtx chained_jump_after(rtx label)
{
  rtx insn = following_active_insn(label);
  if (!insn || insn->code != JUMP_INSN)
    return nullptr;
  bool plain = jump_label(insn) && unconditional_jump_p(insn) && pure_jump_p(insn);
  if (!plain && insn_pattern(insn)->code != RETURN)
    return nullptr;
  rtx next = insn_next(insn);
  return next && next->code == BARRIER ? insn : nullptr;
}

/* Whether the code from LABEL to JUMP holds a note that keeps the chain
   from being followed (a loop entry, or a line under coverage). */
static bool chain_stopper_between_p(rtx label, rtx jump)
{
  for (rtx x = label; x != jump; x = insn_next(x))
    if (x->code == NOTE
        && (note_kind(x) == NOTE_INSN_LOOP_BEG || (flag_test_coverage && note_line(x) > 0)))
      return true;
  return false;
}

rtx follow_jump_chain(rtx label)
{
  rtx value = label;
  for (int depth = 0; depth < 10; depth++) {
    rtx jump = value ? chained_jump_after(value) : nullptr;
    if (!jump)
      return value;
    if (!reload_finished && chain_stopper_between_p(value, jump))
      return value;
    if (jump_label(jump) == label)
      return label;
    if (jump_label(jump)) {
      rtx after = following_active_insn(jump_label(jump));
      if (after && (insn_pattern(after)->code == ADDR_VEC
                    || insn_pattern(after)->code == ADDR_DIFF_VEC))
        return value;
    }
    value = jump_label(jump);
  }
  return label;
}
