/* expand/except-query.cc: the handler-label table, region removal and
   the questions later passes ask about exceptions: which handlers an insn
   reaches, whether it throws locally or out of the function. */
#include "expand/expand.h"
#include "expand/expand-internal.h"
#include "base/base.h"

#include <stdlib.h>

// Answers which handlers an insn can reach and whether an exception can leave the function, and
// keeps the label table and region tree consistent when handlers go away. Queries start from an
// insn's region note, resolve it through region_by_number and climb the outer links, asking
// reachable_next_level at each step whether the search ends. Removal redirects the dead region's
// number first, then drops its label and its place in the tree. The landing_pads_built flag
// decides throughout whether handler labels or landing pads are meant.
open_hash_table *eh_handler_label_table;

/* ---- The handler-label table ---- */

struct ehl_entry {
  rtx label;
  // Null for the function's return point label, which has no region behind it.
  eh_region *region;
};

static uint32_t ehl_hash(const void *entry)
{
  return (uint32_t) label_number(((const ehl_entry *) entry)->label) * 2654435769u;
}

// Must give the same value as ehl_hash for the same label, because label_slot passes it in as a
// ready-made hash.
static uint32_t label_hash(rtx label)
{
  return (uint32_t) label_number(label) * 2654435769u;
}

static int ehl_equal(const void *stored, const void *element)
{
  return ((const ehl_entry *) stored)->label == ((const ehl_entry *) element)->label;
}

// Undoes the in_struct mark set by add_ehl_entry. It reads the label, so the label must still
// exist when its entry is deleted.
static void ehl_delete(void *entry)
{
  ((ehl_entry *) entry)->label->in_struct = 0;
  free(entry);
}

static void **label_slot(rtx label, int insert)
{
  ehl_entry key = {label, nullptr};
  return open_hash_slot_hashed(eh_handler_label_table, &key, label_hash(label), insert);
}

static void add_ehl_entry(rtx label, eh_region *region, int pads_built)
{
  label->in_struct = 1;
  ehl_entry *e = (ehl_entry *) malloc_or_exit(sizeof(ehl_entry));
  e->label = label;
  e->region = region;
  void **slot = label_slot(label, 1);
  if (open_hash_live_p(*slot)) {
    // Handler labels must be unique, but regions may share a landing pad. The later entry then
    // replaces the earlier one, and as numbers are visited downwards, regions 5 and 2 on one pad
    // leave an entry for 2. Plain free keeps the label's in_struct mark set.
    if (!pads_built)
      abort_here("except");
    free(*slot);
  }
  *slot = e;
}

void collect_eh_handler_labels(void)
{
  eh_function_state *s = current_eh_state();
  int n = s ? s->highest_region_number : 0;
  if (eh_handler_label_table)
    open_hash_empty(eh_handler_label_table);
  else
    eh_handler_label_table = open_hash_create(n * 3 / 2, ehl_hash, ehl_equal, ehl_delete);
  if (!s || !s->region_tree_root || !s->region_by_number)
    return;
  for (int i = n; i > 0; i--) {
    eh_region *r = s->region_by_number[i];
    // The slot of a removed region repeats an enclosing one; adding that one's label twice would
    // abort before the pads are built.
    if (!r || r->number != i)
      continue;
    rtx label = s->landing_pads_built ? r->landing_pad : r->handler_label;
    if (label)
      add_ehl_entry(label, r, s->landing_pads_built);
  }
  if (!s->landing_pads_built && current_function_record->return_point_label)
    add_ehl_entry(current_function_record->return_point_label, nullptr, 0);
}

// Having no table is fine, but once there is one the label must be in it, or this aborts.
void remove_exception_handler_label(rtx label)
{
  if (!eh_handler_label_table)
    return;
  void **slot = label_slot(label, 0);
  if (!slot)
    abort_with_location("except", 2625, __func__);
  open_hash_clear_slot(eh_handler_label_table, slot);
}

void forget_handler_at_label(rtx label)
{
  eh_function_state *s = current_eh_state();
  // Once landing pads are built, the table is keyed by pads and this call changes nothing.
  if (!eh_handler_label_table || (s && s->landing_pads_built))
    return;
  void **slot = label_slot(label, 0);
  if (!slot)
    return;
  eh_region *r = ((ehl_entry *) *slot)->region;
  if (!r)
    return;
  // The region itself stays, because it still stops exceptions in reachable_next_level. Clearing
  // handler_label keeps a later remove_eh_handler from looking up a label that has left the table.
  if (r->kind == EH_REGION_MUST_NOT_THROW) {
    open_hash_clear_slot(eh_handler_label_table, slot);
    r->handler_label = nullptr;
    return;
  }
  // This also clears the table entry, so the slot is not cleared here.
  remove_eh_handler(r);
}

void walk_eh_handler_labels(void (*callback)(rtx label))
{
  if (!eh_handler_label_table)
    return;
  for (uint64_t i = 0; i < eh_handler_label_table->size; i++)
    if (open_hash_live_p(eh_handler_label_table->slots[i]))
      callback(((ehl_entry *) eh_handler_label_table->slots[i])->label);
}

int function_has_eh_handlers(void)
{
  eh_function_state *s = current_eh_state();
  if (!s || !s->region_by_number)
    return 0;
  for (int i = s->highest_region_number; i > 0; i--) {
    eh_region *r = s->region_by_number[i];
    // Throw regions do not count, as they record a thrown type and handle nothing themselves.
    if (r && r->number == i && r->kind != EH_REGION_THROW)
      return 1;
  }
  return 0;
}

/* ---- Region removal ---- */

static void remap_removed_numbers(eh_function_state *s, eh_region *r)
{
  // Notes on insns keep the old number, so its slot must lead to the enclosing region, or to null
  // at the outermost level. Numbers merged into this region earlier move along: with 5 inside 3
  // inside 1, removing 5 and then 3 leaves slots 5 and 3 both at 1.
  s->region_by_number[r->number] = r->outer;
  if (r->merged_numbers) {
    bitmap_iterator it;
    uint32_t bit;
    bitmap_iter_init(&it, r->merged_numbers, 0);
    while (bitmap_iter_next(&it, &bit))
      s->region_by_number[bit] = r->outer;
  }
  if (!r->outer)
    return;
  if (!r->outer->merged_numbers)
    r->outer->merged_numbers = bitmap_init_head((bitmap *) malloc_or_exit(sizeof(bitmap)));
  if (r->merged_numbers)
    bitmap_operation(r->outer->merged_numbers, r->outer->merged_numbers, r->merged_numbers,
                     BITMAP_OR);
  // The outer region remembers this number, so that its own removal can redirect the slot again.
  bitmap_add_bit(r->outer->merged_numbers, r->number);
}

static void unlink_from_tree(eh_function_state *s, eh_region *r)
{
  eh_region **list = r->outer ? &r->outer->first_inner : &s->region_tree_root;
  eh_region **p = list;
  // The region must be in this list; the loop has no other end.
  while (*p != r)
    p = &(*p)->next_sibling;
  *p = r->next_sibling;
  if (!r->first_inner)
    return;
  eh_region *last = nullptr;
  for (eh_region *c = r->first_inner; c; c = c->next_sibling) {
    c->outer = r->outer;
    last = c;
  }
  // The children go to the front: removing r from A, r, B with children X, Y gives X, Y, A, B.
  // Putting them in r's place could separate a catch from its try, which unlink_catch finds by
  // stepping over adjacent catches.
  last->next_sibling = *list;
  *list = r->first_inner;
}

/* Unlinks catch region C from its try's chain; answers the try when C
   was its only catch. */
static eh_region *unlink_catch(eh_region *c)
{
  // Catches are siblings placed ahead of their try, so the first region after them that is not a
  // catch must be the try.
  eh_region *t = c->next_sibling;
  while (t && t->kind == EH_REGION_CATCH)
    t = t->next_sibling;
  if (!t || t->kind != EH_REGION_TRY)
    abort_with_location("except", 2698, __func__);
  eh_region *prev = c->u.catch_.prev_catch, *next = c->u.catch_.next_catch;
  if (prev)
    prev->u.catch_.next_catch = next;
  else
    t->u.try_.first_catch = next;
  if (next)
    next->u.catch_.prev_catch = prev;
  else
    t->u.try_.last_catch = prev;
  return t->u.try_.first_catch ? nullptr : t;
}

// The numbers are remapped while r->outer can still be read, and the region is freed last. Taking
// away a try's last catch removes the try as well, which goes one level deep because a try is not
// itself a catch.
void remove_eh_handler(eh_region *r)
{
  eh_function_state *s = current_eh_state();
  remap_removed_numbers(s, r);
  rtx label = s->landing_pads_built ? r->landing_pad : r->handler_label;
  if (label)
    remove_exception_handler_label(label);
  eh_region *emptied_try = nullptr;
  if (r->kind == EH_REGION_CATCH)
    emptied_try = unlink_catch(r);
  unlink_from_tree(s, r);
  free_eh_region(r);
  if (emptied_try)
    remove_eh_handler(emptied_try);
}

/* ---- Reachability ---- */

static int type_already_handled(tree list, tree type)
{
  for (tree t = list; t; t = t->chain) {
    // Without the language hook, types match by pointer identity alone.
    if (eh_type_covers_hook ? eh_type_covers_hook(t->list.value, type) : t->list.value == type)
      return 1;
  }
  return 0;
}

static void note_reachable_handler(reachability_record *info, eh_region *pad_region,
                                   eh_region *handler)
{
  // A null record means the caller wants just the verdict, without a list of labels.
  if (!info)
    return;
  // Before the pads are built, each handler found is added at the front. Afterwards the first
  // landing pad found is the whole list, so handlers met further out add nothing.
  if (!current_eh_state()->landing_pads_built)
    info->handler_labels = new_expr_list_node((reg_note_kind) 0, handler->handler_label,
                                              info->handler_labels);
  else if (!info->handler_labels)
    info->handler_labels = new_expr_list_node((reg_note_kind) 0, pad_region->landing_pad,
                                              nullptr);
}

static int catch_applies(eh_region *r, eh_region *c, tree type, reachability_record *info)
{
  int found_new = 0;
  for (tree t = c->u.catch_.caught_types; t; t = t->chain) {
    tree caught = t->list.value;
    if (type && (caught == type || (eh_type_covers_hook && eh_type_covers_hook(caught, type)))) {
      note_reachable_handler(info, r, c);
      return EH_CAUGHT;
    }
    // With a record, types already caught further in are remembered. If the thrown type is unknown
    // and an inner try catches A, an outer catch of A alone finds nothing new and is not listed.
    if (info && !type_already_handled(info->types_caught, caught)) {
      info->types_caught = cons_list_node(nullptr, caught, info->types_caught);
      found_new = 1;
    }
  }
  if (type && eh_type_covers_hook)
    return -1;                                  /* not caught at once */
  // Without a record there is no history of inner catches, so the catch has to count as possible.
  if (!info)
    return EH_MAYBE_CAUGHT;
  if (found_new) {
    note_reachable_handler(info, r, c);
    return EH_MAYBE_CAUGHT;
  }
  return EH_NOT_CAUGHT;
}

static int reachable_try(eh_region *r, tree type, reachability_record *info)
{
  int answer = EH_NOT_CAUGHT;
  for (eh_region *c = r->u.try_.first_catch; c; c = c->u.catch_.next_catch) {
    // A catch without types takes everything, so neither later catches nor outer regions are
    // asked.
    if (!c->u.catch_.caught_types) {
      note_reachable_handler(info, r, c);
      return EH_CAUGHT;
    }
    int a = catch_applies(r, c, type, info);
    if (a == -1)
      return EH_NOT_CAUGHT;
    if (a == EH_CAUGHT)
      return a;
    if (a == EH_MAYBE_CAUGHT)
      answer = EH_MAYBE_CAUGHT;
  }
  return answer;
}

static int reachable_allowed(eh_region *r, tree type, reachability_record *info)
{
  tree allowed = r->u.allowed.allowed_types;
  // An empty list allows nothing through, so this region's handler stops every exception.
  if (!allowed) {
    note_reachable_handler(info, r, r);
    return EH_CAUGHT;
  }
  if (info)
    info->types_allowed = cons_list_node(nullptr, allowed, info->types_allowed);
  if (type && eh_type_covers_hook) {
    // A listed type passes outward untouched; an unlisted one ends at this region's handler.
    if (type_already_handled(allowed, type))
      return EH_NOT_CAUGHT;
    note_reachable_handler(info, r, r);
    return EH_CAUGHT;
  }
  note_reachable_handler(info, r, r);
  return EH_MAYBE_CAUGHT;
}

int reachable_next_level(eh_region *r, tree type, reachability_record *info)
{
  switch (r->kind) {
  case EH_REGION_CLEANUP:
    // A cleanup runs and then lets the exception go on, so the search continues outward.
    note_reachable_handler(info, r, r);
    return EH_MAYBE_CAUGHT;
  case EH_REGION_TRY: return reachable_try(r, type, info);
  case EH_REGION_ALLOWED: return reachable_allowed(r, type, info);
  case EH_REGION_CATCH: return EH_NOT_CAUGHT;
  case EH_REGION_MUST_NOT_THROW:
    // If an inner handler is already listed, control can arrive here from it, so this handler is
    // listed too. Otherwise the exception is blocked with no handler to enter.
    if (info && info->handler_labels) {
      note_reachable_handler(info, r, r);
      return EH_CAUGHT;
    }
    return EH_BLOCKED;
  default:
    abort_with_location("except", 3010, __func__);
  }
}

/* The region INSN's REG_EH_REGION note names (resolved through the
   array) and the known thrown type; null when it names none. */
static eh_region *insn_region(rtx insn, tree *type, int *value)
{
  eh_function_state *s = current_eh_state();
  rtx note = lookup_insn_note(insn, REG_EH_REGION, nullptr);
  *type = nullptr;
  *value = note ? (int) const_int_value(list_value(note)) : 0;
  if (!note || *value <= 0 || !s || !s->region_by_number || *value > s->highest_region_number)
    return nullptr;
  // The number of a removed region yields its surviving outer region here, or null if there was
  // none.
  eh_region *r = s->region_by_number[*value];
  if (r && r->kind == EH_REGION_THROW) {
    *type = r->u.throw_.thrown_type;
    // The throw region supplies the type alone; the search for handlers starts outside it.
    r = r->outer;
  }
  return r;
}

rtx reachable_handler_labels(rtx insn)
{
  eh_function_state *s = current_eh_state();
  eh_region *r;
  tree type = nullptr;
  if (insn->code == JUMP_INSN && insn_pattern(insn)->code == RESX) {
    int n = rtx_int_op(insn_pattern(insn), 0);
    if (!s || !s->region_by_number || n <= 0 || n > s->highest_region_number
        || !s->region_by_number[n])
      return nullptr;
    // Resuming leaves region n, so the search starts at its outer region, with the thrown type
    // unknown.
    r = s->region_by_number[n]->outer;
  } else {
    int value;
    r = insn_region(insn, &type, &value);
  }
  reachability_record info = {nullptr, nullptr, nullptr};
  for (; r; r = r->outer) {
    int a = reachable_next_level(r, type, &info);
    if (a == EH_CAUGHT || a == EH_BLOCKED)
      break;
  }
  return info.handler_labels;
}

/* Applies TEST to the insn that stands for INSN: a SEQUENCE's first
   element, or any insn of a call placeholder's sequences. */
static int through_wrappers(rtx insn, int (*test)(rtx), int *answer)
{
  rtx pattern = insn_pattern(insn);
  // The return value tells whether the insn was a wrapper; the verdict itself goes through answer.
  // A placeholder's scan stops at the first insn that passes the test.
  if (insn->code == INSN && pattern->code == SEQUENCE) {
    *answer = test(rtx_vec_elt(pattern, 0, 0));
    return 1;
  }
  if (insn->code == CALL_INSN && pattern->code == CALL_PLACEHOLDER) {
    *answer = 0;
    for (int i = 0; i < 3 && !*answer; i++)
      for (rtx x = rtx_op(pattern, i); x && !*answer; x = insn_next(x))
        *answer = test(x);
    return 1;
  }
  return 0;
}

int insn_can_throw_locally(rtx insn)
{
  if (!insn_class_p(insn))
    return 0;
  int answer;
  if (through_wrappers(insn, insn_can_throw_locally, &answer))
    return answer;
  tree type;
  int value;
  for (eh_region *r = insn_region(insn, &type, &value); r; r = r->outer) {
    int a = reachable_next_level(r, type, nullptr);
    if (a == EH_BLOCKED)
      return 0;
    // A possible catch is enough here, so a cleanup already makes the answer 1, while a
    // must-not-throw region met first gives 0.
    if (a != EH_NOT_CAUGHT)
      return 1;
  }
  return 0;
}

int insn_can_throw_outward(rtx insn)
{
  if (!insn_class_p(insn))
    return 0;
  int answer;
  if (through_wrappers(insn, insn_can_throw_outward, &answer))
    return answer;
  // Without a note no region covers the insn, so whatever it throws leaves the function directly.
  if (!lookup_insn_note(insn, REG_EH_REGION, nullptr))
    return insn->code == CALL_INSN
           || (flag_non_call_exceptions && may_fault_p(insn_pattern(insn)));
  tree type;
  int value;
  eh_region *r = insn_region(insn, &type, &value);
  // A note with a value of zero or less marks an insn that does not throw, unlike a missing note.
  if (value <= 0)
    return 0;
  for (; r; r = r->outer) {
    int a = reachable_next_level(r, type, nullptr);
    // A possible catch does not end the search: a call inside a lone cleanup can throw both
    // locally and outward.
    if (a == EH_CAUGHT || a == EH_BLOCKED)
      return 0;
  }
  return 1;
}

int function_never_throws(void)
{
  if (!flag_exceptions)
    return 1;
  for (rtx insn = current_first_insn(); insn; insn = insn_next(insn))
    if (insn_can_throw_outward(insn))
      return 0;
  // Insns for the epilogue's delay slots are kept on a list of their own, so they are checked in
  // addition to the main chain.
  if (current_function_record)
    for (rtx l = current_function_record->epilogue_delay_insns; l; l = list_next(l))
      if (insn_can_throw_outward(list_value(l)))
        return 0;
  return 1;
}
