/* expand/function.cc: the function record: its creation, collector
   marking and release, and its suspension around nested functions. */
#include "expand/expand.h"

#include "base/base.h"

#include <stdlib.h>

// Keeps one record of compilation state per function, with the function in progress in
// current_function_record and its suspended enclosing functions linked through outer_record,
// innermost first. Creating a record makes it current and sets up the statement, exception,
// emission and expansion states along with the globals that go with it. Saving pushes the current
// record on the chain; restoring pops it, reinstalls its globals and applies the variable fixups
// queued meanwhile, so saves and restores must pair up like a stack. Release comes in two steps,
// parse data and compile data, and leaves the record itself to the collector, which marks from
// both the current record and the chain.
function_record *current_function_record;
function_record *suspended_function_chain;
int variables_instantiated;
int call_saves_required;
int current_function_sp_is_unchanging;
int uses_only_leaf_registers;
int profile_label_counter;
/* The passes' view of the current record's nonlocal_handler_labels. */
rtx nonlocal_goto_handler_labels;
/* The passes' view of the current expansion state's forced-label list. */
rtx forced_labels;
// The language's callbacks for creating, freeing, marking, saving and restoring its part of a
// record. Each is tested before its call, so a null entry is simply skipped.
function_context_hooks_record function_context_hooks;
growable_array *prologue_insn_uids, *epilogue_insn_uids, *sibcall_epilogue_insn_uids;

/* ---- Start-up ---- */

void init_function_module(void)
{
  // The roots are registered only on the first call, while the three arrays below are replaced by
  // new ones on each call.
  static bool registered;
  if (!registered) {
    kol_register_root(&current_function_record, 1, sizeof(function_record *),
                      mark_function_record_root);
    kol_register_root(&suspended_function_chain, 1, sizeof(function_record *),
                      mark_function_record_root);
    kol_register_rtx_root(&nonlocal_goto_handler_labels, 1);
    registered = true;
  }
  growable_array **arrays[3] = {&prologue_insn_uids, &epilogue_insn_uids,
                                &sibcall_epilogue_insn_uids};
  const char *names[3] = {"prologue", "epilogue", "sibcall_epilogue"};
  for (int i = 0; i < 3; i++) {
    free(*arrays[i]);
    *arrays[i] = growable_array_create(16, sizeof(int), names[i]);
  }
}

/* Under -fpic a profiled function keeps its PIC register: the profiling
   call needs it, and it makes the function no leaf. */
void mark_pic_register_if_profiled(void)
{
  if (current_function_record && current_function_record->profiled)
    current_function_record->uses_pic_register = 1;
}

// Empties the uid arrays by resetting their counts and keeps their storage for the next function.
// An array that has not been created yet is passed over.
void reset_prologue_epilogue_records(void)
{
  assigned_hard_reg = nullptr;
  growable_array *arrays[3] = {prologue_insn_uids, epilogue_insn_uids,
                               sibcall_epilogue_insn_uids};
  for (growable_array *a : arrays)
    if (a)
      a->in_use = 0;
}

/* ---- Creation ---- */

/* The facts later passes compute and the state flags of the sequence,
   reset for each new record. */
static void reset_per_function_globals(void)
{
  no_cse_expected = optimization_level == 0;
  call_saves_required = 0;
  assigned_hard_reg = nullptr;
  function_is_leaf_flag = 0;
  function_nothrow_flag = 0;
  current_function_sp_is_unchanging = 0;
  uses_only_leaf_registers = 0;
  nonlocal_goto_handler_labels = nullptr;
}

// Builds a zeroed record and makes it current before the initialisers run, as several of them take
// no record argument. The language and machine hooks come last and so see a record that is already
// set up.
void create_function_record(void)
{
  // The first record created also sets up the module, with the uid array serving as the sign that
  // this has been done.
  if (!prologue_insn_uids)
    init_function_module();
  function_record *f = (function_record *) kol_alloc_zeroed(sizeof(function_record));
  current_function_record = f;
  // The node counters are noted at the start, so that a later count minus this one gives the nodes
  // made since this record was created.
  f->fix_nodes_at_start = fix_nodes_made;
  f->subreg_nodes_at_start = subreg_nodes_made;
  f->volatile_asm_nodes_at_start = volatile_asm_nodes_made;
  init_statement_state();
  init_eh_function_state();
  reset_per_function_globals();
  f->parameter_register_limit = FIRST_PSEUDO_REGNO;
  init_function_emission_state();
  // The record keeps its own pointer to the emission state, because the global is switched when
  // functions are suspended and restored.
  f->emission_state = current_emission_state;
  init_expansion_state();
  init_function_constant_pool(f);
  f->needed_stack_alignment = f->preferred_stack_alignment = 64;
  reset_temp_slots();
  function_value_regs_distinct = 1;     /* the RTL layer reads it by reference */
  variables_instantiated = 0;
  complex_pairs_allowed = 1;
  frame_pointer_required = 0;
  reset_pending_stack_adjust();
  // This writes through f->expansion_state, so it has to follow init_expansion_state.
  f->expansion_state->defer_pop_inhibit_depth = 0;
  f->outgoing_argument_bytes = 0;
  if (function_context_hooks.create)
    function_context_hooks.create(f);
  if (machine_record_hooks[0])
    machine_record_hooks[0](f);
}

void create_placeholder_function_record(void)
{
  create_function_record();
}

// Closes the open sequences while the emission state still exists, then releases both halves of
// the data. No current record remains afterwards.
void discard_placeholder_function_record(void)
{
  while (inside_sequence())
    finish_sequence();
  free_function_parse_data(current_function_record);
  free_function_compile_data(current_function_record);
  current_function_record = nullptr;
}

/* ---- Release ---- */

void free_function_parse_data(function_record *record)
{
  if (!record)
    return;
  if (function_context_hooks.free)
    function_context_hooks.free(record);
  free_statement_state(record);
}

/* Frees the emission state of RECORD, which need not be the current
   one: the emitter frees only its current state. */
static void free_record_emission_state(function_record *record)
{
  if (!record->emission_state)
    return;
  // The record's state is made current just long enough to be freed. The previous state is then
  // put back, unless it was the very one freed, in which case the old pointer would dangle.
  emission_state *current = current_emission_state;
  current_emission_state = record->emission_state;
  free_emission_state();
  if (current != record->emission_state)
    current_emission_state = current;
  record->emission_state = nullptr;
}

/* Every field that holds RTL or a list; the record itself stays. */
static void clear_record_lists(function_record *r)
{
  // With these pointers null, a record that is still reachable no longer keeps its RTL and lists
  // alive through the marking functions.
  r->temp_slot_chain = nullptr;
  r->temp_slot_count = 0;
  r->anonymous_argument_offset = r->return_value_rtx = r->internal_argument_pointer = nullptr;
  r->nonlocal_label_list = nullptr;
  r->nonlocal_handler_slots = r->nonlocal_handler_labels = r->nonlocal_stack_save = nullptr;
  r->cleanup_point_label = r->return_point_label = r->save_expr_registers = nullptr;
  r->loaded_return_label = nullptr;
  r->stack_slot_chain = nullptr;
  r->rtl_expression_chain = nullptr;
  r->tail_call_label = r->tail_call_reentry = r->argument_pointer_save_slot = nullptr;
  r->return_clobber_insn = nullptr;
  r->context_display = r->trampoline_chain = nullptr;
  r->parameter_birth_insn = r->last_parameter_insn = nullptr;
  r->parameter_stack_slots = nullptr;
  r->variable_fixup_queue = nullptr;
  r->saved_argument_vector = nullptr;
  r->saved_initial_block = nullptr;
  r->inline_last_parameter_insn = r->epilogue_delay_insns = nullptr;
}

// Frees what the compile phase attached to the record. The slot array is freed before
// clear_record_lists nulls its pointer, and the declaration and the plain flags stay readable. A
// null record is accepted.
void free_function_compile_data(function_record *record)
{
  if (!record)
    return;
  release_eh_function_state(record);
  free_expansion_state(record);
  free_record_emission_state(record);
  free_function_constant_pool(record);
  if (machine_record_hooks[1])
    machine_record_hooks[1](record);
  free(record->parameter_stack_slots);
  free_entry_value_list(record);
  clear_record_lists(record);
}

/* ---- Collector marking ---- */

static void mark_record_rtxes(function_record *f)
{
  // Null fields are skipped, so a record can be marked at any stage of its life. A new RTL field
  // in the record needs an entry here, or the collector will not see what it holds.
  rtx fields[] = {f->anonymous_argument_offset,  f->return_value_rtx,
                  f->cleanup_point_label,        f->return_point_label,
                  f->save_expr_registers,        f->stack_slot_chain,
                  f->parameter_birth_insn,       f->tail_call_label,
                  f->tail_call_reentry,          f->internal_argument_pointer,
                  f->argument_pointer_save_slot, f->last_parameter_insn,
                  f->epilogue_delay_insns,       f->return_clobber_insn,
                  f->nonlocal_handler_slots,     f->nonlocal_handler_labels,
                  f->nonlocal_stack_save,        f->inline_last_parameter_insn,
                  f->loaded_return_label};
  for (rtx x : fields)
    if (x)
      kol_mark_rtx(x);
  // The slot array is released with free and is not itself marked, so its elements are marked one
  // by one. It must hold at least parameter_register_limit entries.
  if (f->parameter_stack_slots)
    for (uint32_t i = 0; i < f->parameter_register_limit; i++)
      if (f->parameter_stack_slots[i])
        kol_mark_rtx(f->parameter_stack_slots[i]);
}

void mark_function_record(function_record *f)
{
  for (; f; f = f->outer_record) {
    // A record already marked ends the walk: the visit that marked it went on to its outer records
    // too.
    if (kol_mark_once(f))
      return;
    if (f->declaration)
      kol_mark_tree(f->declaration);
    mark_record_rtxes(f);
    tree trees[] = {f->rtl_expression_chain, f->context_display, f->trampoline_chain,
                    f->nonlocal_label_list, f->saved_initial_block};
    for (tree t : trees)
      if (t)
        kol_mark_tree(t);
    mark_temp_slots(f);
    mark_eh_function_state(f->eh_state);
    mark_statement_state(f->statement_state);
    mark_expansion_state(f->expansion_state);
    mark_emission_state(f->emission_state);
    mark_function_constant_pool(f->constant_pool_state);
    if (machine_record_hooks[2])
      machine_record_hooks[2](f);
    if (function_context_hooks.mark)
      function_context_hooks.mark(f);
    // Only the vector's own block is marked here; its elements are not followed.
    if (f->saved_argument_vector)
      kol_mark_once(f->saved_argument_vector);
    mark_entry_value_list(f);
  }
}

// The collector passes the address of the registered variable, so one dereference gives the
// record. A null record makes the walk end at once.
void mark_function_record_root(void *slot)
{
  mark_function_record(*(function_record **) slot);
}

/* ---- Nested functions ---- */

function_record *find_function_data(tree declaration)
{
  // The function must be suspended. The current record is not on the chain, so
  // save_function_context_for compares with function_being_compiled before it asks here, and a
  // declaration that is not found aborts.
  for (function_record *p = suspended_function_chain; p; p = p->outer_record)
    if (p->declaration == declaration)
      return p;
  abort_with_location("function", __LINE__, "find_function_data");
}

// Suspends the current function so that another can be compiled. CONTEXT, when given, is the
// function to be marked as containing nested ones; it may be the current function or one further
// out on the chain.
void save_function_context_for(tree context)
{
  if (context) {
    function_record *owner = context == function_being_compiled ? current_function_record
                                                                : find_function_data(context);
    if (owner)
      owner->contains_nested_functions = 1;
  }
  // With no function in progress a placeholder is pushed, so that the matching restore always has
  // a record to pop.
  if (!current_function_record)
    create_placeholder_function_record();
  function_record *f = current_function_record;
  f->outer_record = suspended_function_chain;
  suspended_function_chain = f;
  // The queue starts empty for this suspension; moves of this function's variables made by nested
  // functions collect on it until the restore.
  f->variable_fixup_queue = nullptr;
  if (function_context_hooks.save)
    function_context_hooks.save(f);
  current_function_record = nullptr;
}

void save_function_context(void)
{
  save_function_context_for(function_being_compiled);
}

// Pops the innermost suspended record and makes it current. If A was suspended for B and B for C,
// the first restore brings back B and the second A. An empty chain aborts.
void restore_function_context_for(tree context)
{
  (void) context;
  function_record *f = suspended_function_chain;
  if (!f)
    abort_with_location("function", __LINE__, "restore_function_context_for");
  suspended_function_chain = f->outer_record;
  f->outer_record = nullptr;
  current_function_record = f;
  function_being_compiled = f->declaration;
  // The passes read this list and the next through globals, which may still hold the nested
  // function's values, so both are loaded again from the record.
  nonlocal_goto_handler_labels = f->nonlocal_handler_labels;
  /* A nested function may have forced labels of this one. */
  forced_labels = f->expansion_state ? f->expansion_state->forced_label_list : nullptr;
  assigned_hard_reg = nullptr;
  // The emission state and its virtual registers have to be back before the queued fixups below,
  // which work on this function's insns.
  current_emission_state = f->emission_state;
  if (f->emission_state)
    install_virtual_reg_rtxes(f->emission_state);
  if (function_context_hooks.restore)
    function_context_hooks.restore(f);
  /* Variables of this function moved while a nested one was compiled. */
  apply_queued_variable_fixups(f);
  // These three flags are not kept in the record; they return to the values that
  // create_function_record gives a new function.
  function_value_regs_distinct = 1;
  variables_instantiated = 0;
  complex_pairs_allowed = 1;
}

// The argument has no effect, since the chain alone decides which function comes back.
void restore_function_context(void)
{
  restore_function_context_for(function_being_compiled);
}

/* ---- Queries ---- */

int64_t function_frame_size(function_record *record)
{
  // The frame grows downwards from zero, so the end offset is negated: an end offset of -24 is a
  // frame size of 24.
  return -record->frame_end_offset;
}

int64_t current_frame_size(void)
{
  return current_function_record ? function_frame_size(current_function_record) : 0;
}

// Needs a current record, unlike current_frame_size, which gives 0 without one.
uint32_t parameter_register_limit(void)
{
  return current_function_record->parameter_register_limit;
}

rtx first_body_insn(void)
{
  rtx last = current_function_record->last_parameter_insn;
  // When no parameter insn was recorded, the body starts at the first insn of the chain.
  return last ? insn_next(last) : current_first_insn();
}

// Returns the address of the list head, so that a caller such as unshare_function_rtl can replace
// the list. With no current record it gives the address of a static dummy, which callers can read
// and write without a test.
rtx *function_stack_slot_list(void)
{
  static rtx none;
  if (!current_function_record)
    return &none;
  return &current_function_record->stack_slot_chain;
}
