/* passes/except-lower.cc: the exception-lowering pass: filter values,
   post-landing pads that dispatch on the filter, and the setjmp/longjmp
   landing pads with the function context, its registration and the
   call-site stores. */
#include "passes/passes.h"
#include "expand/expand.h"
#include "base/base.h"

#include <stdlib.h>
#include <string.h>

/* The insns of the sequence just built, which is closed. */
static rtx close_sequence(void)
{
  rtx first = current_first_insn();
  finish_sequence();
  return first;
}

static void insert_before(rtx seq, rtx before)
{
  if (seq)
    emit_insn_chain_preceding(seq, before);
}

static void insert_after(rtx seq, rtx after)
{
  if (seq)
    emit_insns_after(seq, after);
}

// Several entries of region_by_number may lead to one region. Only the entry matching the region's
// own number counts, so loops over the numbers handle a region once and skip empty entries.
static eh_region *live(eh_function_state *s, int i)
{
  eh_region *r = s->region_by_number[i];
  return r && r->number == i ? r : nullptr;
}

/* ---- Filters ---- */

struct filter_entry {
  tree key;                             /* a type, or a type list */
  // Positive for a type, negative for a type list; 0 is never assigned.
  int filter;
};

static uint32_t type_filter_hash(const void *e)
{
  return (uint32_t) ((uintptr_t) ((const filter_entry *) e)->key & 0x3FFFF);
}

static int type_filter_equal(const void *a, const void *b)
{
  return ((const filter_entry *) a)->key == ((const filter_entry *) b)->key;
}

static uint32_t spec_filter_hash(const void *e)
{
  uint32_t h = 0;
  for (tree t = ((const filter_entry *) e)->key; t; t = t->chain)
    h = ((h << 5) | (h >> 27)) + (uint32_t) ((uintptr_t) t->list.value & 0x3FFFF);
  return h;
}

static int spec_filter_equal(const void *a, const void *b)
{
  return type_lists_equal_p(((const filter_entry *) a)->key, ((const filter_entry *) b)->key);
}

// Returns the filter of TYPE, adding it to the type table on first use. A null type, used for a
// catch-all, is entered like any other.
static int type_filter_value(eh_function_state *s, open_hash_table *types, tree type)
{
  filter_entry key = {type, 0};
  void **slot = open_hash_slot(types, &key, 1);
  if (open_hash_live_p(*slot))
    return ((filter_entry *) *slot)->filter;
  filter_entry *e = (filter_entry *) malloc_or_exit(sizeof(filter_entry));
  e->key = type;
  // Taken before the push, so the first type gets 1 and filter f belongs to element f - 1.
  e->filter = (int) s->type_table->in_use + 1;
  *slot = e;
  growable_array_push(&s->type_table, &type);
  return e->filter;
}

static int spec_filter_value(eh_function_state *s, open_hash_table *types,
                             open_hash_table *specs, tree list)
{
  filter_entry key = {list, 0};
  void **slot = open_hash_slot(specs, &key, 1);
  if (open_hash_live_p(*slot))
    return ((filter_entry *) *slot)->filter;
  filter_entry *e = (filter_entry *) malloc_or_exit(sizeof(filter_entry));
  e->key = list;
  // The negated byte offset of the list in spec_table, less one. The first list gets -1; if it
  // holds one type with filter 1, it takes the bytes 1 and 0, and the next list gets -3.
  e->filter = -((int) s->spec_table->in_use + 1);
  *slot = e;
  for (tree t = list; t; t = t->chain)
    append_uleb128_bytes(&s->spec_table, (uint32_t) type_filter_value(s, types, t->list.value));
  // Ends the list. It cannot be mistaken for an entry because type filters start at 1; an empty
  // list is just this byte.
  unsigned char zero = 0;
  growable_array_push(&s->spec_table, &zero);
  return e->filter;
}

// Gives each catch and each allowed-exceptions region its filters. The hash tables only find
// repeats and are destroyed at the end with their entries, while the two arrays stay in S. Numbers
// follow the order of first use, from the highest region down.
static void number_eh_filters(eh_function_state *s)
{
  s->type_table = growable_array_create(16, sizeof(tree), "ttype_data");
  s->spec_table = growable_array_create(64, 1, "ehspec_data");
  open_hash_table *types = open_hash_create(31, type_filter_hash, type_filter_equal, free);
  open_hash_table *specs = open_hash_create(31, spec_filter_hash, spec_filter_equal, free);
  for (int i = s->highest_region_number; i > 0; i--) {
    eh_region *r = live(s, i);
    if (!r)
      continue;
    if (r->kind == EH_REGION_CATCH) {
      tree list = nullptr;
      if (!r->u.catch_.caught_types)
        list = cons_list_node(nullptr, make_int_constant(type_filter_value(s, types, nullptr), 0),
                              nullptr);
      // Consing at the front leaves filter_values in the reverse order of caught_types;
      // catch_filter depends on that.
      for (tree t = r->u.catch_.caught_types; t; t = t->chain) {
        int f = type_filter_value(s, types, t->list.value);
        list = cons_list_node(nullptr, make_int_constant((uint64_t) (int64_t) f, f < 0 ? -1 : 0),
                              list);
      }
      r->u.catch_.filter_values = list;
    } else if (r->kind == EH_REGION_ALLOWED) {
      r->u.allowed.spec_filter = spec_filter_value(s, types, specs, r->u.allowed.allowed_types);
    }
  }
  open_hash_destroy(types);
  open_hash_destroy(specs);
}

/* ---- Post-landing pads ---- */

static void emit_filter_test(eh_function_state *s, int filter, rtx label)
{
  emit_cmp_and_jump_insns(s->filter_reg, make_shared_const_int(filter), EQ, nullptr, DImode, 0,
                          label);
}

// RESX is a placeholder for "not handled here, go on outward". link_post_landing_pads replaces it
// once every region has its pad. The barrier marks that control does not run past it.
static void emit_resume(eh_region *r)
{
  r->resume_marker = emit_jump_insn_at_end(make_rtx_i(RESX, VOIDmode, r->number));
  emit_barrier_at_end();
}

/* The filter of the Ith type of catch C (its filter list is reversed). */
static int catch_filter(eh_region *c, int i)
{
  int n = 0;
  for (tree t = c->u.catch_.caught_types; t; t = t->chain)
    n++;
  tree f = c->u.catch_.filter_values;
  // With three types, type 0 is two links along the reversed list and type 2 is at its head.
  for (int k = n - 1 - i; k > 0; k--)
    f = f->chain;
  return (int) int_cst_low(f->list.value);
}

// Builds the code that picks a handler by comparing the filter register with each catch's filters
// in turn. Catches are tested in list order, so the first match wins. The region must have at
// least one catch, as the code is placed before the first handler.
static void build_try_pad(eh_function_state *s, eh_region *r)
{
  r->post_landing_pad = new_code_label();
  begin_sequence();
  emit_label_at_end(r->post_landing_pad);
  for (eh_region *c = r->u.try_.first_catch; c; c = c->u.catch_.next_catch) {
    // A catch without types takes everything, so no test is made.
    if (!c->u.catch_.caught_types) {
      emit_unconditional_jump(c->handler_label);
      continue;
    }
    int i = 0;
    for (tree t = c->u.catch_.caught_types; t; t = t->chain, i++)
      emit_filter_test(s, catch_filter(c, i), c->handler_label);
  }
  emit_resume(r);
  insert_before(close_sequence(), r->u.try_.first_catch->handler_label);
}

// Gives regions the label where a caught exception arrives. Pads are only created here; the jumps
// between them wait for link_post_landing_pads, since an outer region's pad may not exist yet.
static void build_post_landing_pads(eh_function_state *s)
{
  for (int i = s->highest_region_number; i > 0; i--) {
    eh_region *r = live(s, i);
    if (!r)
      continue;
    switch (r->kind) {
    case EH_REGION_TRY:
      build_try_pad(s, r);
      break;
    case EH_REGION_ALLOWED:
      r->post_landing_pad = new_code_label();
      begin_sequence();
      emit_label_at_end(r->post_landing_pad);
      // The handler runs only when the filter equals this region's negative list filter; any other
      // exception goes on outward.
      emit_filter_test(s, r->u.allowed.spec_filter, r->handler_label);
      emit_resume(r);
      insert_before(close_sequence(), r->handler_label);
      break;
    case EH_REGION_CLEANUP: case EH_REGION_MUST_NOT_THROW:
      // These handlers run whatever the filter is, so no dispatch code is needed in front.
      r->post_landing_pad = r->handler_label;
      break;
    // A catch is reached through the pad of its try, and a throw region handles nothing itself.
    case EH_REGION_CATCH: case EH_REGION_THROW:
      break;
    default:
      abort_with_location("except", 2044, __func__);
    }
  }
}

// Replaces each resume marker by a jump to the nearest enclosing region that has a pad, or, when
// there is none, by a call that hands the exception pointer back to the unwinder.
static void link_post_landing_pads(eh_function_state *s)
{
  for (int i = s->highest_region_number; i > 0; i--) {
    eh_region *r = live(s, i);
    if (!r || !r->resume_marker || insn_deleted_p(r->resume_marker)
        || r->resume_marker->code != JUMP_INSN)
      continue;
    eh_region *o = r->outer;
    while (o && !o->post_landing_pad)
      o = o->outer;
    begin_sequence();
    if (o)
      emit_unconditional_jump(o->post_landing_pad);
    else
      emit_library_call_void(library_call_symbols[LIBSYM_UNWIND_SJLJ_RESUME], 6, VOIDmode, 1,
                             s->exception_pointer_reg, DImode);
    // The marker fixes the insertion point, so it can be deleted only afterwards.
    insert_before(close_sequence(), r->resume_marker);
    delete_insn(r->resume_marker);
  }
}

/* ---- Setjmp/longjmp landing pads ---- */

struct sjlj_region_info {
  // Indexed by region number. Entries of regions not directly reachable stay zero.
  int32_t directly_reachable;
  int32_t action_value;
  // Counts reachable regions from 0; the dispatch code selects a pad by it.
  int32_t dispatch_index;
  // The value stored in the function context before an insn of this region runs.
  int32_t call_site_number;
};

// Marks the regions at which an exception raised by some insn can first land, and returns whether
// there are any. Regions further out are not marked for that insn, because the inner pad reaches
// them through its own resume jump.
static int mark_directly_reachable_regions(eh_function_state *s, sjlj_region_info *info)
{
  int found = 0;
  for (rtx insn = current_first_insn(); insn; insn = insn_next(insn)) {
    if (insn->code != INSN && insn->code != JUMP_INSN && insn->code != CALL_INSN)
      continue;
    rtx note = lookup_insn_note(insn, REG_EH_REGION, nullptr);
    int64_t v = note ? const_int_value(list_value(note)) : 0;
    if (v <= 0 || v > s->highest_region_number)
      continue;
    eh_region *r = s->region_by_number[v];
    tree type = nullptr;
    // A throw region tells the thrown type, which lets the search pass over catches that cannot
    // take it; the search begins at the region around it.
    if (r && r->kind == EH_REGION_THROW) {
      type = r->u.throw_.thrown_type;
      r = r->outer;
    }
    for (; r; r = r->outer) {
      int a = reachable_next_level(r, type, nullptr);
      if (a == EH_NOT_CAUGHT)
        continue;
      if (a == EH_MAYBE_CAUGHT || a == EH_CAUGHT) {
        info[r->number].directly_reachable = 1;
        found = 1;
      }
      // Any other answer also ends the search, but marks nothing.
      break;
    }
  }
  return found;
}

// Assigns the numbers in three passes: actions, dispatch indices, then call-site numbers, whose
// records contain the other two. Every reachable region shares the one landing pad DISPATCH.
static void number_sjlj_call_sites(eh_function_state *s, sjlj_region_info *info, rtx dispatch)
{
  s->action_table = growable_array_create(64, 1, "action_record_data");
  open_hash_table *actions = new_action_record_table();
  for (int i = s->highest_region_number; i > 0; i--) {
    eh_region *r = live(s, i);
    if (!r || !info[i].directly_reachable)
      continue;
    r->landing_pad = dispatch;
    info[i].action_value = collect_one_action_chain(actions, r);
    // One region with an action other than -1 is enough to require the table;
    // emit_context_registration reads this flag later.
    if (info[i].action_value != -1)
      current_function_record->eh_lsda_needed = 1;
  }
  open_hash_destroy(actions);
  int index = 0;
  for (int i = s->highest_region_number; i > 0; i--)
    if (live(s, i) && info[i].directly_reachable)
      info[i].dispatch_index = index++;
  sjlj_call_site_base = 1;
  for (int i = s->highest_region_number; i > 0; i--) {
    if (!live(s, i) || !info[i].directly_reachable)
      continue;
    int action = info[i].action_value;
    // Action -2 is stored as 0 and -1 stays -1; neither gets a record. Other actions use the
    // number that append_call_site returns for the pair of dispatch index and action.
    info[i].call_site_number =
        action == -2 ? 0
        : action == -1 ? -1
                       : append_call_site(make_shared_const_int(info[i].dispatch_index), action);
  }
}

/* The first insn before CALL that loads one of its parameter registers,
   or CALL itself: the call-site store must precede the argument loads. */
static rtx first_parameter_load(rtx call)
{
  int pending = 0;
  bool used[FIRST_PSEUDO_REGISTER] = {};
  for (rtx u = call_usage(call); u; u = list_next(u)) {
    rtx x = list_value(u);
    if (x->code == USE && rtx_op(x, 0)->code == REG && reg_number(rtx_op(x, 0)) < FIRST_PSEUDO_REGISTER) {
      used[reg_number(rtx_op(x, 0))] = true;
      pending++;
    }
  }
  rtx before = call;
  for (rtx insn = insn_prev(call); insn && pending > 0; insn = insn_prev(insn)) {
    // Loads beyond a label, jump or other call do not belong to this call's argument setup.
    if (insn->code == CODE_LABEL || insn->code == CALL_INSN || insn->code == JUMP_INSN)
      break;
    if (insn->code != INSN)
      continue;
    rtx set = insn_pattern(insn);
    if (set->code == SET && rtx_op(set, 0)->code == REG) {
      unsigned regno = reg_number(rtx_op(set, 0));
      if (regno < FIRST_PSEUDO_REGISTER && used[regno]) {
        // Going backward, only the last set of a register before the call counts. Each match moves
        // the result further up, so it ends at the earliest of these loads.
        used[regno] = false;
        pending--;
        before = insn;
      }
    }
  }
  return before;
}

static rtx context_field_mem(eh_function_state *s, machine_mode mode, int offset)
{
  return mem_at_offset(s->context_slot, mode, offset, 1, 1);
}

// Returns the context value INSN needs: -3 when no store is needed, -1 when it may throw but has
// no region here, otherwise its region's call-site number. An insn without a note counts as
// throwing if it is a call, or if it may fault under flag_non_call_exceptions.
static int call_site_value(eh_function_state *s, sjlj_region_info *info, rtx insn)
{
  rtx note = lookup_insn_note(insn, REG_EH_REGION, nullptr);
  if (note) {
    int64_t v = const_int_value(list_value(note));
    if (v <= 0 || v > s->highest_region_number)
      return -3;
    eh_region *r = s->region_by_number[v];
    // The lookup uses the region's own number, not v, since info is filled in under that number.
    return r ? info[r->number].call_site_number : -1;
  }
  if (insn->code == CALL_INSN
      || (flag_non_call_exceptions && may_fault_p(insn_pattern(insn))))
    return -1;
  return -3;
}

// Stores the call-site value ahead of insns that may throw, leaving out a store when the context
// already holds the same value on the straight path since the last label.
static void emit_call_site_stores(eh_function_state *s, sjlj_region_info *info)
{
  int remembered = -2;
  for (rtx insn = current_first_insn(); insn; insn = insn_next(insn)) {
    if (insn->code == CODE_LABEL) {
      // Control may arrive at a label from elsewhere with another value in the context, so the
      // remembered one no longer holds.
      remembered = -2;
      continue;
    }
    if (insn->code != INSN && insn->code != JUMP_INSN && insn->code != CALL_INSN)
      continue;
    int value = call_site_value(s, info, insn);
    if (value == -3 || value == remembered)
      continue;
    begin_sequence();
    emit_move_insn(context_field_mem(s, type_mode(int_type()), sjlj_call_site_offset),
                   make_shared_const_int(value));
    rtx seq = close_sequence();
    insert_before(seq, insn->code == CALL_INSN ? first_parameter_load(insn) : insn);
    remembered = value;
  }
}

static rtx context_address(eh_function_state *s, int offset)
{
  return copy_to_new_reg(add_constant_to_rtx(mem_address(s->context_slot), offset));
}

// Fills in the personality routine, the table address and the jump buffer, and only then registers
// the context, so that the unwinder never finds it half set. The code goes directly after the
// function-begin note, and a chain without that note aborts.
static void emit_context_registration(eh_function_state *s, rtx dispatch)
{
  begin_sequence();
  rtx personality = library_call_symbols[LIBSYM_PERSONALITY];
  emit_move_insn(context_field_mem(s, DImode, sjlj_personality_offset),
                 personality ? personality : const0_rtx());
  rtx lsda = const0_rtx();
  // The table address stays 0 unless some region needs actions, so number_sjlj_call_sites must
  // have run first.
  if (current_function_record->eh_lsda_needed) {
    char name[32];
    snprintf(name, sizeof name, "*%s%ld", "LLSDA", (long) lsda_label_number);
    lsda = make_rtx_s(SYMBOL_REF, DImode, pool_string_copy(name, -1));
  }
  emit_move_insn(context_field_mem(s, DImode, sjlj_lsda_offset), lsda);
  emit_setjmp_buffer_setup(context_address(s, sjlj_jbuf_offset), dispatch);
  emit_library_call_void(library_call_symbols[LIBSYM_UNWIND_SJLJ_REGISTER], 0, VOIDmode, 1,
                         context_address(s, 0), DImode);
  rtx seq = close_sequence();
  for (rtx insn = current_first_insn(); insn; insn = insn_next(insn))
    if (insn->code == NOTE && note_kind(insn) == NOTE_INSN_FUNCTION_BEG) {
      insert_after(seq, insn);
      return;
    }
  abort_here("except");
}

static void emit_context_unregistration(eh_function_state *s)
{
  begin_sequence();
  emit_library_call_void(library_call_symbols[LIBSYM_UNWIND_SJLJ_UNREGISTER], 0, VOIDmode, 1,
                         context_address(s, 0), DImode);
  rtx seq = close_sequence();
  /* Without a recorded point (no function end was expanded) the
     unregistration goes at the end of the chain. */
  if (s->context_unregister_after)
    insert_after(seq, s->context_unregister_after);
  else if (seq)
    emit_insn_chain_at_end(seq);
}

// Builds the single entry point for all exceptions: it reloads the exception pointer and filter
// from the context, then branches to the chosen region's pad. The loaded value is compared with
// dispatch indices, not with call-site numbers.
static void emit_sjlj_dispatch(eh_function_state *s, sjlj_region_info *info, rtx dispatch)
{
  machine_mode int_mode = type_mode(int_type());
  begin_sequence();
  emit_label_at_end(dispatch);
  emit_setjmp_receiver(dispatch);
  rtx value = copy_to_new_reg(context_field_mem(s, int_mode, sjlj_call_site_offset));
  emit_move_insn(s->exception_pointer_reg, context_field_mem(s, DImode, sjlj_data_offset));
  emit_move_insn(s->filter_reg, context_field_mem(s, DImode, sjlj_data_offset + 8));
  eh_region *first = nullptr;
  for (int i = s->highest_region_number; i > 0; i--) {
    eh_region *r = live(s, i);
    if (!r || !info[i].directly_reachable)
      continue;
    if (!first) {
      // The first region needs no test, because the sequence is put right before its pad and falls
      // into it. With regions 5, 3 and 2 reachable, indices 1 and 2 are tested for 3 and 2, and
      // everything else reaches 5.
      first = r;
      continue;
    }
    emit_cmp_and_jump_insns(value, make_shared_const_int(info[i].dispatch_index), EQ, nullptr,
                            int_mode, 0, r->post_landing_pad);
  }
  insert_before(close_sequence(), first->post_landing_pad);
}

// Without a directly reachable region, no context is allocated and nothing is registered.
static void build_sjlj_landing_pads(eh_function_state *s)
{
  sjlj_region_info *info = (sjlj_region_info *) calloc_or_exit(s->highest_region_number + 1,
                                                               sizeof(sjlj_region_info));
  if (mark_directly_reachable_regions(s, info)) {
    rtx dispatch = new_code_label();
    tree type = sjlj_function_context_type;
    s->context_slot = allocate_stack_slot(type_mode(type), type_size_bytes_int(type),
                                          type->typ.align);
    number_sjlj_call_sites(s, info, dispatch);
    // Comes before the code below is added, so the walk does not put stores around the register
    // and unregister calls.
    emit_call_site_stores(s, info);
    emit_context_registration(s, dispatch);
    emit_sjlj_dispatch(s, info, dispatch);
    emit_context_unregistration(s);
  }
  free(info);
}

// Jump labels are recomputed before the blocks are built from the chain, and the insn-to-block map
// is dropped at the end.
static void rebuild_flow(void)
{
  recompute_jump_labels(current_first_insn());
  build_basic_blocks();
  tidy_control_flow_graph(cleanup_keep_loop_headers);
  release_insn_block_map();
}

// Lowers the regions in dependent steps: filters must exist before the pads that test them, all
// pads before the jumps between them, and those before the dispatch code that branches to pads.
// Functions without regions are left unchanged.
void lower_exception_handling(void)
{
  eh_function_state *s = current_eh_state();
  if (!s || !s->region_tree_root)
    return;
  rebuild_flow();
  // The results are dropped here; the steps below read both registers from S.
  exception_pointer_register(current_function_record);
  exception_filter_register(current_function_record);
  number_eh_filters(s);
  build_post_landing_pads(s);
  link_post_landing_pads(s);
  build_sjlj_landing_pads(s);
  s->landing_pads_built = 1;
  collect_eh_handler_labels();
  // The pads and the dispatch code added labels and jumps, so the blocks built at the start are
  // out of date.
  rebuild_flow();
}

void prepare_eh_ranges_for_output(void)
{
}
