/* expand/except.cc: exception regions built during expansion, the
   per-function exception state, its marking and release, and the
   function-context record type of the setjmp/longjmp run time and the
   point where the lowering unregisters the context. */
#include "expand/expand.h"
#include "expand/expand-internal.h"
#include "base/base.h"

#include <stdlib.h>
#include <string.h>

// Builds the tree of exception regions while a function is expanded, and emits the notes, labels
// and handler code that go with it. begin_eh_region opens a region inside the current one; a
// matching end function closes it, gives it its kind and usually emits a handler that normal flow
// jumps around. Types named by catch clauses and exception specifications go into a runtime-type
// table shared by all functions. The per-function state must exist before a region is opened; it
// is marked for the collector through mark_eh_function_state and freed by
// release_eh_function_state.
tree sjlj_function_context_type;
int sjlj_call_site_offset, sjlj_data_offset, sjlj_personality_offset, sjlj_lsda_offset,
    sjlj_jbuf_offset;
// May be null, or return null; end_cleanup_region then expands the handler without a
// must-not-throw region around it.
tree (*protect_cleanup_actions_hook)(void);
int (*eh_type_covers_hook)(tree catch_type, tree thrown_type);
tree (*eh_runtime_type_hook)(tree type);

// Entries are list nodes with the type as purpose and its runtime type as value. Searches pass the
// bare type, not a node, which is why the equality function treats its two arguments differently.
static open_hash_table *runtime_type_table;
static int eh_disabled_warned;

eh_function_state *current_eh_state(void)
{
  return current_function_record ? current_function_record->eh_state : nullptr;
}

int eh_regions_enabled(int complain)
{
  if (flag_exceptions)
    return 1;
  // The error is reported once per process, however many constructs ask; calls with COMPLAIN zero
  // neither report nor use up that one report.
  if (complain && !eh_disabled_warned) {
    eh_disabled_warned = 1;
    report_error("exception handling disabled, use -fexceptions to enable");
  }
  return 0;
}

int exceptions_enabled(int for_cleanups)
{
  return eh_regions_enabled(for_cleanups);
}

/* ---- The runtime-type table ---- */

static uint32_t runtime_type_hash(const void *entry)
{
  // Must agree with type_address_hash: this one hashes a stored node, the other a bare type being
  // looked up, and both have to give the same value for the same type.
  return (uint32_t) ((uintptr_t) ((tree) entry)->list.purpose & 0x3FFFF);
}

static int runtime_type_equal(const void *stored, const void *element)
{
  return ((tree) stored)->list.purpose == (tree) element;
}

static uint32_t type_address_hash(tree type)
{
  return (uint32_t) ((uintptr_t) type & 0x3FFFF);
}

static void mark_runtime_type_table(void *element)
{
  // ELEMENT is the address of the root variable, not the table itself, hence the extra
  // dereference.
  open_hash_table *table = *(open_hash_table **) element;
  if (!table)
    return;
  for (uint64_t i = 0; i < table->size; i++)
    if (open_hash_live_p(table->slots[i]))
      kol_mark_tree(table->slots[i]);
}

void register_runtime_type(tree type)
{
  void **slot = open_hash_slot_hashed(runtime_type_table, type, type_address_hash(type), 1);
  // A type already present keeps its node and the hook is not called again. Without a hook the
  // type is still entered, with a null value.
  if (!*slot)
    *slot = cons_list_node(type, eh_runtime_type_hook ? eh_runtime_type_hook(type) : nullptr,
                           nullptr);
}

// TYPE must have been registered before; a missing entry is an internal error, not a null result.
tree runtime_type_for(tree type)
{
  void **slot = open_hash_slot_hashed(runtime_type_table, type, type_address_hash(type), 0);
  if (!slot)
    abort_here("except");
  return ((tree) *slot)->list.value;
}

/* ---- Start-up ---- */

static void mark_handler_label_table(void *element)
{
  open_hash_table *table = *(open_hash_table **) element;
  if (!table)
    return;
  // Each entry is read as starting with its label rtx, so that field has to stay first in the
  // entry type.
  for (uint64_t i = 0; i < table->size; i++)
    if (open_hash_live_p(table->slots[i]))
      kol_mark_rtx(*(rtx *) table->slots[i]);
}

static tree context_field(tree record, const char *name, tree type, tree chain)
{
  tree field = make_decl_node(FIELD_DECL, identifier_for_text(name), type);
  field->decl.context = record;
  field->chain = chain;
  return field;
}

static void build_context_type(void)
{
  tree record = make_node(RECORD_TYPE);
  sjlj_function_context_type = record;
  kol_register_tree_root(&sjlj_function_context_type, 1);
  tree word = standard_nodes[SN_UINTDI];
  tree ptr = standard_nodes[SN_PTR_TYPE];
  tree data = array_type_of(word, index_type_upto(make_int_constant(3, 0)));
  tree jbuf = array_type_of(ptr, index_type_upto(make_int_constant(2, 0)));
  // The fields are made last to first, each chained in front of the one before, so the record is
  // laid out as __prev, __call_site, __data, __personality, __lsda, __jbuf.
  tree f_jbuf = context_field(record, "__jbuf", jbuf, nullptr);
  tree f_lsda = context_field(record, "__lsda", ptr, f_jbuf);
  tree f_pers = context_field(record, "__personality", ptr, f_lsda);
  tree f_data = context_field(record, "__data", data, f_pers);
  tree f_site = context_field(record, "__call_site", int_type(), f_data);
  tree f_prev = context_field(record, "__prev", pointer_type_to(record), f_site);
  record->typ.values = f_prev;
  layout_type(record);
  // Offsets exist only once layout_type has run. With 8-byte pointers and a 4-byte int, __prev is
  // at 0, __call_site at 8 and __data, being 8-byte aligned, at 16.
  sjlj_call_site_offset = (int) field_byte_offset_int(f_site);
  sjlj_data_offset = (int) field_byte_offset_int(f_data);
  sjlj_personality_offset = (int) field_byte_offset_int(f_pers);
  sjlj_lsda_offset = (int) field_byte_offset_int(f_lsda);
  sjlj_jbuf_offset = (int) field_byte_offset_int(f_jbuf);
}

/* Start-up runs once per compilation; the roots and the record type are
   made the first time only, since the heap lives on between compilations. */
void init_eh_context_type(void)
{
  // Two flags, because the label table is rooted even with exceptions off; a later compilation
  // that turns them on still gets its type table and record built.
  static bool label_root, type_root;
  if (!label_root) {
    label_root = true;
    kol_register_root(&eh_handler_label_table, 1, sizeof(void *), mark_handler_label_table);
  }
  if (!flag_exceptions)
    return;
  if (!type_root) {
    type_root = true;
    runtime_type_table = open_hash_create(31, runtime_type_hash, runtime_type_equal, nullptr);
    kol_register_root(&runtime_type_table, 1, sizeof(void *), mark_runtime_type_table);
    build_context_type();
  }
}

/* ---- The per-function state ---- */

void init_eh_function_state(void)
{
  // The zeroed memory matters: null registers, labels and lists mean "not made yet" to the code
  // that creates them on demand, and region numbers start from 0.
  current_function_record->eh_state =
      (eh_function_state *) calloc_or_exit(1, sizeof(eh_function_state));
}

// Frees this region alone. Inner regions and siblings stay allocated, and links to it are not
// cleared, so callers fetch what they need from it first.
void free_eh_region(eh_region *region)
{
  if (region->merged_numbers) {
    bitmap_make_empty(region->merged_numbers);
    free(region->merged_numbers);
  }
  free(region);
}

/* The next region of a pre-order walk from R. */
static eh_region *preorder_next(eh_region *r)
{
  if (r->first_inner)
    return r->first_inner;
  // With no inner region, climbs to the nearest region that has a sibling. If A holds B and C
  // follows A, the walk is A, B, then from B up to A and on to C; running out of outer regions
  // ends it.
  while (r && !r->next_sibling)
    r = r->outer;
  return r ? r->next_sibling : nullptr;
}

static void free_region_tree(eh_region *r)
{
  while (r) {
    // The sibling link is read before the region is freed. Recursion goes as deep as the nesting;
    // siblings are handled by the loop.
    eh_region *next = r->next_sibling;
    free_region_tree(r->first_inner);
    free_eh_region(r);
    r = next;
  }
}

void release_eh_function_state(function_record *record)
{
  eh_function_state *s = record->eh_state;
  if (s) {
    // Once the number array exists it is what gets walked, and the tree links are not consulted.
    if (s->region_by_number) {
      for (int i = s->highest_region_number; i > 0; i--) {
        eh_region *r = s->region_by_number[i];
        // Several slots may point to one region, which is freed just at its own number: if slot 3
        // holds region 2, it is passed over at 3 and freed at 2. Counting down means region 2 is
        // still allocated when slot 3 reads its number.
        if (r && r->number == i)
          free_eh_region(r);
      }
      free(s->region_by_number);
    } else {
      free_region_tree(s->region_tree_root);
    }
    free(s->type_table);
    free(s->spec_table);
    free(s->action_table);
    free(s->call_sites);
    free(s);
    record->eh_state = nullptr;
  }
  // The label table is global but lives for one function; clearing the pointer lets the
  // collector's root callback see that there is nothing to mark.
  if (eh_handler_label_table) {
    open_hash_destroy(eh_handler_label_table);
    eh_handler_label_table = nullptr;
  }
}

void mark_eh_region(eh_region *r)
{
  // The kind selects the union member in use, so it must be set together with that member. A
  // region still open may have no kind yet; then the labels and insns below are all there is to
  // mark.
  switch (r->kind) {
  case EH_REGION_CLEANUP: kol_mark_tree(r->u.cleanup.cleanup_expr); break;
  case EH_REGION_TRY: kol_mark_rtx(r->u.try_.continue_label); break;
  case EH_REGION_CATCH:
    kol_mark_tree(r->u.catch_.caught_types);
    kol_mark_tree(r->u.catch_.filter_values);
    break;
  case EH_REGION_ALLOWED: kol_mark_tree(r->u.allowed.allowed_types); break;
  case EH_REGION_THROW: kol_mark_tree(r->u.throw_.thrown_type); break;
  case EH_REGION_FIXUP: kol_mark_tree(r->u.fixup.cleanup_expr); break;
  case EH_REGION_UNSET: case EH_REGION_MUST_NOT_THROW: break;
  default: abort_here("except");
  }
  kol_mark_rtx(r->handler_label);
  kol_mark_rtx(r->resume_marker);
  kol_mark_rtx(r->landing_pad);
  kol_mark_rtx(r->post_landing_pad);
}

void mark_eh_function_state(eh_function_state *s)
{
  if (!s)
    return;
  if (s->region_by_number) {
    for (int i = s->highest_region_number; i > 0; i--) {
      eh_region *r = s->region_by_number[i];
      if (r && r->number == i)
        mark_eh_region(r);
    }
  } else {
    for (eh_region *r = s->region_tree_root; r; r = preorder_next(r))
      mark_eh_region(r);
  }
  kol_mark_tree(s->partial_cleanups);
  kol_mark_rtx(s->filter_reg);
  kol_mark_rtx(s->exception_pointer_reg);
  if (s->type_table)
    for (uint64_t i = 0; i < s->type_table->in_use; i++)
      kol_mark_tree(*(tree *) growable_array_at(s->type_table, i));
  // Call-site landing pads are held in a plain array outside the collected heap, so they have to
  // be marked one by one.
  for (int i = s->call_site_count - 1; i >= 0; i--)
    kol_mark_rtx(s->call_sites[i].landing_pad);
  kol_mark_rtx(s->eh_return_stack_adjust);
  kol_mark_rtx(s->eh_return_handler);
  kol_mark_rtx(s->eh_return_label);
  kol_mark_rtx(s->context_slot);
  kol_mark_rtx(s->context_unregister_after);
}

/* ---- Opening and closing regions ---- */

void begin_eh_region(void)
{
  if (!eh_regions_enabled(0))
    return;
  eh_function_state *s = current_eh_state();
  eh_region *r = (eh_region *) calloc_or_exit(1, sizeof(eh_region));
  r->outer = s->current_region;
  // New regions go to the head of the list, so siblings stand in reverse order of opening: after
  // opening and closing 1 and then 2, the list is 2, 1.
  eh_region **list = r->outer ? &r->outer->first_inner : &s->region_tree_root;
  r->next_sibling = *list;
  *list = r;
  s->current_region = r;
  // Numbers start at 1, leaving slot 0 of the number array unused. The begin and end notes carry
  // the same number, which ties the insns between them to this region.
  r->number = ++s->highest_region_number;
  note_region(emit_note_at_end(nullptr, NOTE_INSN_EH_REGION_BEG)) = r->number;
}

eh_region *end_eh_region(void)
{
  eh_function_state *s = current_eh_state();
  // Closing is strictly innermost first. The region is returned without a kind in most cases, and
  // the caller fills in kind, label and operands.
  eh_region *r = s->current_region;
  if (!r)
    abort_here("except");
  note_region(emit_note_at_end(nullptr, NOTE_INSN_EH_REGION_END)) = r->number;
  s->current_region = r->outer;
  return r;
}

rtx exception_pointer_register(function_record *record)
{
  eh_function_state *s = record->eh_state;
  if (!s)
    return nullptr;
  // A new pseudo register can be made only for the function being expanded; for another record the
  // result is what it already has, possibly null.
  if (!s->exception_pointer_reg && record == current_function_record)
    s->exception_pointer_reg = gen_reg_rtx(DImode);
  return s->exception_pointer_reg;
}

rtx exception_filter_register(function_record *record)
{
  eh_function_state *s = record->eh_state;
  if (!s)
    return nullptr;
  if (!s->filter_reg && record == current_function_record)
    s->filter_reg = gen_reg_rtx(DImode);
  return s->filter_reg;
}

/* A resume marker for R: a resx jump and a barrier. */
static void emit_resume_marker(eh_region *r)
{
  r->resume_marker = emit_jump_insn_at_end(make_rtx_i(RESX, VOIDmode, r->number));
  emit_barrier_at_end();
}

void end_cleanup_region(tree handler)
{
  if (!eh_regions_enabled(0))
    return;
  // Closed before the handler is expanded, so that an exception raised in the handler belongs to
  // the outer region and not to this one again.
  eh_region *r = end_eh_region();
  r->kind = EH_REGION_CLEANUP;
  r->handler_label = new_code_label();
  r->u.cleanup.cleanup_expr = handler;
  rtx around = new_code_label();
  emit_unconditional_jump(around);
  emit_label_at_end(r->handler_label);
  tree protect = protect_cleanup_actions_hook ? protect_cleanup_actions_hook() : nullptr;
  if (protect)
    begin_eh_region();
  rtx exc = exception_pointer_register(current_function_record);
  rtx filter = exception_filter_register(current_function_record);
  // The handler may run code that catches exceptions itself and so overwrites both registers. They
  // are copied first and restored afterwards, since the resumed exception still needs its own
  // values.
  rtx saved_exc = gen_reg_rtx(DImode);
  rtx saved_filter = gen_reg_rtx(DImode);
  emit_move_insn(saved_exc, exc);
  emit_move_insn(saved_filter, filter);
  expand_expr(handler, const0_rtx(), VOIDmode, MODIFIER_NORMAL);
  emit_move_insn(exc, saved_exc);
  emit_move_insn(filter, saved_filter);
  if (protect)
    end_must_not_throw_region(protect);
  // Any postponed stack adjustment must be emitted before the resume jump, or it would land after
  // the barrier and never run on this path.
  flush_pending_stack_adjust();
  emit_resume_marker(r);
  emit_label_at_end(around);
}

void begin_catch_clauses(void)
{
  if (!eh_regions_enabled(1))
    return;
  eh_function_state *s = current_eh_state();
  // The try region is closed here, so the catch regions opened next become its siblings, not its
  // children.
  eh_region *r = end_eh_region();
  r->kind = EH_REGION_TRY;
  // The enclosing_try links form a stack: a try statement nested in a catch clause restores the
  // outer one in end_catch_clauses.
  r->u.try_.enclosing_try = s->current_try;
  r->u.try_.continue_label = new_code_label();
  s->current_try = r;
  emit_unconditional_jump(r->u.try_.continue_label);
}

void begin_catch_clause(tree type_or_list)
{
  if (!eh_regions_enabled(0))
    return;
  eh_function_state *s = current_eh_state();
  tree list = type_or_list;
  // A single type is wrapped so that later code can rely on a list. Null stays null and registers
  // no type.
  if (list && list->code != TREE_LIST)
    list = cons_list_node(nullptr, list, nullptr);
  for (tree t = list; t; t = t->chain)
    register_runtime_type(t->list.value);
  begin_eh_region();
  eh_region *c = s->current_region;
  eh_region *t = s->current_try;
  // Unlike the other kinds, this one is set on opening, as the region spans the clause body and
  // end_catch_clause merely closes it.
  c->kind = EH_REGION_CATCH;
  c->u.catch_.caught_types = list;
  c->handler_label = new_code_label();
  c->u.catch_.prev_catch = t->u.try_.last_catch;
  // Clauses are appended, keeping source order: the first becomes first_catch, the second gets the
  // first as prev_catch and is stored as its next_catch.
  if (t->u.try_.last_catch)
    t->u.try_.last_catch->u.catch_.next_catch = c;
  else
    t->u.try_.first_catch = c;
  t->u.try_.last_catch = c;
  emit_label_at_end(c->handler_label);
}

void end_catch_clause(void)
{
  if (!eh_regions_enabled(0))
    return;
  end_eh_region();
  // Emitted after the region's end note, so the jump to the code behind the whole try statement
  // lies outside the catch region.
  emit_unconditional_jump(current_eh_state()->current_try->u.try_.continue_label);
}

void end_catch_clauses(void)
{
  if (!eh_regions_enabled(0))
    return;
  eh_function_state *s = current_eh_state();
  eh_region *t = s->current_try;
  s->current_try = t->u.try_.enclosing_try;
  emit_label_at_end(t->u.try_.continue_label);
}

/* R's handler: FAILURE expanded for effect at its label, jumped around
   by the code that falls through. */
static void emit_failure_handler(eh_region *r, tree failure, bool flush)
{
  rtx around = new_code_label();
  emit_unconditional_jump(around);
  emit_label_at_end(r->handler_label);
  expand_expr(failure, const0_rtx(), VOIDmode, MODIFIER_NORMAL);
  if (flush)
    flush_pending_stack_adjust();
  emit_label_at_end(around);
}

void end_allowed_exceptions_region(tree allowed, tree failure)
{
  if (!eh_regions_enabled(0))
    return;
  eh_region *r = end_eh_region();
  r->kind = EH_REGION_ALLOWED;
  r->u.allowed.allowed_types = allowed;
  r->handler_label = new_code_label();
  // Registered now so that a later runtime_type_for on these types finds an entry instead of
  // aborting.
  for (tree t = allowed; t; t = t->chain)
    register_runtime_type(t->list.value);
  emit_failure_handler(r, failure, true);
}

void end_must_not_throw_region(tree failure)
{
  if (!eh_regions_enabled(0))
    return;
  eh_region *r = end_eh_region();
  r->kind = EH_REGION_MUST_NOT_THROW;
  r->handler_label = new_code_label();
  // No flush is asked for here; end_cleanup_region, which uses this for its protected handler,
  // flushes by itself afterwards.
  emit_failure_handler(r, failure, false);
}

void end_throw_region(tree type)
{
  if (!eh_regions_enabled(0))
    return;
  eh_region *r = end_eh_region();
  // A throw region gets no handler label and no code, just the type recorded for later use.
  r->kind = EH_REGION_THROW;
  r->u.throw_.thrown_type = type;
}

void end_fixup_region(tree cleanup)
{
  if (!eh_regions_enabled(0))
    return;
  eh_region *r = end_eh_region();
  r->kind = EH_REGION_FIXUP;
  r->u.fixup.cleanup_expr = cleanup;
}

/* ---- Partial cleanups ---- */

void begin_partial_cleanups(void)
{
  eh_function_state *s = current_eh_state();
  // Each entry of this stack holds its own list of handlers as its value, so groups of partial
  // cleanups can nest.
  s->partial_cleanups = cons_list_node(nullptr, nullptr, s->partial_cleanups);
}

void add_partial_cleanup(tree handler)
{
  eh_function_state *s = current_eh_state();
  // Every handler opens its own region, which end_partial_cleanups closes; an entry must already
  // have been pushed by begin_partial_cleanups.
  begin_eh_region();
  s->partial_cleanups->list.value =
      cons_list_node(nullptr, handler, s->partial_cleanups->list.value);
}

void end_partial_cleanups(void)
{
  eh_function_state *s = current_eh_state();
  tree entry = s->partial_cleanups;
  s->partial_cleanups = entry->chain;
  // The list runs newest first, matching the nesting: after adding A and then B, B's region is
  // innermost and is closed first, then A's.
  for (tree t = entry->list.value; t; t = t->chain)
    end_cleanup_region(t->list.value);
}

/* Where the setjmp/longjmp lowering puts the function context's
   unregistration: after INSN. */
void set_context_unregister_point(rtx insn)
{
  // A later call replaces the earlier point; the insn is kept alive by mark_eh_function_state.
  current_eh_state()->context_unregister_after = insn;
}
