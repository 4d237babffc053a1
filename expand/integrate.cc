/* Keeping functions for inlining and late output: the refusal reasons,
   saving a function record with its insns, and compiling a saved
   function out of line at the end of the file. */
#include "expand/expand.h"
#include "expand/expand-internal.h"
#include "config/i386/i386.h"
#include "rtl/rtl-internal.h"
#include "base/base.h"

/* ---- Saved records ---- */

/* Every saved function record waits here for its late output; the
   records live in the collected heap and nothing else reaches them. */
static function_record **saved_records;
static int saved_record_count, saved_record_capacity;

static void mark_saved_records(void *)
{
  for (int i = 0; i < saved_record_count; i++)
    mark_function_record(saved_records[i]);
}

static void keep_saved_record(function_record *record)
{
  static bool registered;
  if (!registered) {
    kol_register_root(&saved_records, 1, sizeof(void *), mark_saved_records);
    registered = true;
  }
  if (saved_record_count == saved_record_capacity) {
    int capacity = saved_record_capacity ? 2 * saved_record_capacity : 16;
    function_record **grown =
        (function_record **) calloc_or_exit((size_t) capacity, sizeof *grown);
    if (saved_record_count)
      memcpy(grown, saved_records, (size_t) saved_record_count * sizeof *grown);
    free(saved_records);
    saved_records = grown;
    saved_record_capacity = capacity;
  }
  saved_records[saved_record_count++] = record;
}

static void forget_saved_record(function_record *record)
{
  for (int i = 0; i < saved_record_count; i++)
    if (saved_records[i] == record) {
      saved_records[i] = saved_records[--saved_record_count];
      return;
    }
}

/* ---- Refusal reasons ---- */

int attributes_allow_inlining(tree decl)
{
  for (tree a = decl->decl.attributes; a; a = a->chain)
    for (const attribute_entry *e = i386_target_hooks.attribute_specs; e && e->name; e++)
      if (is_attribute_p(e->name, a->list.purpose))
        return i386_target_hooks.attributes_allow_inline(decl);
  return 1;
}

/* The insn limit of the size tests. */
static int64_t inline_insn_limit(tree decl)
{
  int64_t n = chain_length(decl->decl.arguments);
  if (decl->decl.inline_flag)
    return param_value(param_max_inline_insns) + 8 * n;
  if (optimizing_for_size)
    return 3 * n / 2 + 1;
  return 8 * (n + 8);
}

static bool has_variable_argument_list(tree decl, function_record *f)
{
  tree last = nullptr;
  for (tree a = decl->type->typ.values; a; a = a->chain)
    last = a;
  return (last && last->list.value != void_type()) || f->uses_varargs;
}

static bool size_is_constant(tree type)
{
  return type->typ.size && type->typ.size->code == INTEGER_CST;
}

/* The reason of the parameter tests, or null. */
static const char *parameter_refusal(tree decl)
{
  for (tree p = decl->decl.arguments; p; p = p->chain) {
    if (!size_is_constant(p->type))
      return "function with varying-size parameter cannot be inline";
    if (p->type->typ.transparent_union_flag)
      return "function with transparent unit parameter cannot be inline";
  }
  return nullptr;
}

/* Whether at least LIMIT insns, jumps and calls follow the parameter
   set-up. */
static bool body_reaches_limit(int64_t limit)
{
  int64_t count = 0;
  for (rtx insn = first_body_insn(); insn && count < limit; insn = insn_next(insn))
    if (insn->code == INSN || insn->code == JUMP_INSN || insn->code == CALL_INSN)
      count++;
  return count >= limit;
}

/* The tests that look only at the record's flags, in table order. */
static const char *flag_refusal(tree decl, function_record *f)
{
  if (decl->decl.uninlinable_flag)
    return "function cannot be inline";
  if (has_variable_argument_list(decl, f))
    return "varargs function cannot be inline";
  if (f->alloca_called)
    return "function using alloca cannot be inline";
  if (f->setjmp_called)
    return "function using setjmp cannot be inline";
  if (f->eh_return_called)
    return "function uses __builtin_eh_return";
  if (f->contains_nested_functions)
    return "function with nested functions cannot be inline";
  if (f->expansion_state && f->expansion_state->forced_label_list)
    return "function with label addresses used in initializers cannot inline";
  return f->inline_refusal;
}

const char *inline_refusal_reason(tree decl)
{
  function_record *f = current_function_record;
  if (const char *reason = flag_refusal(decl, f))
    return reason;
  int64_t limit = inline_insn_limit(decl);
  int64_t highest_uid = insn_uid_limit() - 1;
  if (highest_uid > 3 * limit)
    return "function too large to be inline";
  if (f->returns_static_aggregate)
    return "inline functions not supported for this return value type";
  tree return_type = decl->type->type;
  if (return_type->code != VOID_TYPE && !size_is_constant(return_type))
    return "function with varying-size return value cannot be inline";
  if (const char *reason = parameter_refusal(decl))
    return reason;
  if (highest_uid > limit && body_reaches_limit(limit))
    return "function too large to be inline";
  if (f->computed_jump_present)
    return "function with computed jump cannot inline";
  if (f->nonlocal_goto_present)
    return "function with nonlocal goto cannot be inline";
  tree result = decl->decl.result;
  if (result && result->decl.rtl && result->decl.rtl->code == PARALLEL)
    return "inline functions not supported for this return value type";
  if (!attributes_allow_inlining(decl))
    return "function with target specific attribute(s) cannot be inlined";
  return nullptr;
}

/* ---- Saving ---- */

/* Where each parameter lives, for the copies of its calls: a MEM whose
   address is an ADDRESSOF of a MEM stands for that inner MEM.  The vector
   holds 2N slots: the N places, then N marks, null while the parameter
   is read-only (not stored after the parameter set-up).  The marks live
   here rather than on the PARM_DECLs, which the tree inliner copies. */
static rtx_vector *build_saved_argument_vector(tree decl)
{
  int n = chain_length(decl->decl.arguments);
  rtx_vector *v = alloc_rtx_vector(2 * n);
  int i = 0;
  for (tree p = decl->decl.arguments; p; p = p->chain, i++) {
    rtx loc = p->decl.rtl;
    if (loc && loc->code == MEM && mem_address(loc)->code == ADDRESSOF
        && rtx_op(mem_address(loc), 0)->code == MEM)
      loc = rtx_op(mem_address(loc), 0);
    v->elem[i] = loc;
    v->elem[n + i] = nullptr;
  }
  return v;
}

int saved_parameter_read_only(rtx_vector *v, int i)
{
  return v && i < v->count / 2 && !v->elem[v->count / 2 + i];
}

/* The parameter map: parameter number + 1 for each register number below
   the record's parameter register limit that holds a parameter. */
struct parameter_map {
  int *index;
  uint32_t limit;
  rtx_vector *vector;
};

static void enter_parameter_register(parameter_map *m, rtx reg, int i)
{
  if (reg && reg->code == REG && (uint32_t) reg_number(reg) < m->limit)
    m->index[reg_number(reg)] = i + 1;
  else if (reg && reg->code == REG)
    m->vector->elem[m->vector->count / 2 + i] = const1_rtx();
}

static void fill_parameter_map(parameter_map *m)
{
  int n = m->vector->count / 2;
  for (int i = 0; i < n; i++) {
    rtx loc = m->vector->elem[i];
    if (loc && loc->code == REG) {
      enter_parameter_register(m, loc, i);
    } else if (loc && loc->code == CONCAT) {
      enter_parameter_register(m, rtx_op(loc, 0), i);
      enter_parameter_register(m, rtx_op(loc, 1), i);
    }
  }
}

/* The store callback: a parameter's register stored after the set-up is
   no longer read-only. */
static void clear_parameter_readonly_on_store(rtx dest, rtx, void *data)
{
  parameter_map *m = (parameter_map *) data;
  while (dest->code == SUBREG || dest->code == STRICT_LOW_PART || dest->code == ZERO_EXTRACT)
    dest = rtx_op(dest, 0);
  if (dest->code != REG || (uint32_t) reg_number(dest) >= m->limit)
    return;
  if (int i = m->index[reg_number(dest)])
    m->vector->elem[m->vector->count / 2 + i - 1] = const1_rtx();
}

static void note_parameter_stores(rtx first, parameter_map *m)
{
  for (rtx insn = first; insn; insn = insn_next(insn)) {
    if (!insn_class_p(insn))
      continue;
    rtx pattern = insn_pattern(insn);
    if (insn->code == CALL_INSN && pattern->code == CALL_PLACEHOLDER) {
      for (int i = 0; i < 3; i++)
        if (rtx_op(pattern, i))
          note_parameter_stores(rtx_op(pattern, i), m);
      continue;
    }
    for_each_store(pattern, clear_parameter_readonly_on_store, m);
  }
}

static void mark_modified_parameters(rtx_vector *v)
{
  parameter_map m = {};
  m.limit = current_function_record->parameter_register_limit;
  m.vector = v;
  m.index = (int *) calloc_or_exit(m.limit ? m.limit : 1, sizeof(int));
  fill_parameter_map(&m);
  note_parameter_stores(first_body_insn(), &m);
  free(m.index);
}

static void remove_basic_block_notes(rtx first)
{
  for (rtx insn = first, next; insn; insn = next) {
    next = insn_next(insn);
    if (insn->code == NOTE && note_kind(insn) == NOTE_INSN_BASIC_BLOCK)
      remove_insn(insn);
  }
}

void save_for_inline(int inlinable)
{
  function_record *f = current_function_record;
  tree decl = f->declaration ? f->declaration : function_being_compiled;
  if (!f->return_point_label) {
    f->return_point_label = new_code_label();
    emit_label_at_end(f->return_point_label);
  }
  rtx_vector *arguments = no_inline_flag ? nullptr : build_saved_argument_vector(decl);
  remove_basic_block_notes(current_first_insn());
  rtx first = current_first_insn();
  if (!first || first->code != NOTE)
    abort_with_location("integrate", __LINE__, "save_for_inline");
  if (arguments) {
    mark_modified_parameters(arguments);
    f->saved_argument_vector = arguments;
  }
  f->inline_label_limit = label_number_limit();
  f->inline_last_parameter_insn = f->last_parameter_insn;
  f->saved_initial_block = decl->decl.initial;
  f->debug_info_suppressed = debug_format_kind == 0;
  f->inline_candidate = inlinable;
  decl->decl.u2.saved_insns = f;
  keep_saved_record(f);
}

/* ---- Late output ---- */

/* Makes RECORD the function being compiled, with its insn chain. */
static void install_function_record(function_record *record)
{
  current_function_record = record;
  function_being_compiled = record ? record->declaration : nullptr;
  current_emission_state = record ? record->emission_state : nullptr;
  /* The passes read the forced labels (label addresses in initializers)
     and the nonlocal-goto handler labels of the function they compile. */
  expansion_state *state = record ? record->expansion_state : nullptr;
  forced_labels = state ? state->forced_label_list : nullptr;
  nonlocal_goto_handler_labels = record ? record->nonlocal_handler_labels : nullptr;
  if (current_emission_state)
    install_virtual_reg_rtxes(current_emission_state);
}

void (*compile_saved_function_body)(tree decl, int without_debug_info);

void compile_saved_inline_function(tree decl)
{
  function_record *outer = current_function_record;
  int outer_format = debug_format_kind;
  function_record *f = (function_record *) decl->decl.u2.saved_insns;
  if (!f->declaration)
    f->declaration = decl;
  install_function_record(f);
  set_last_label_number(f->inline_label_limit);
  decl->decl.defer_output_flag = 0;
  if (f->debug_info_suppressed)
    debug_format_kind = 0;
  forget_saved_record(f);
  variables_instantiated = 0;
  compile_saved_function_body(decl, f->debug_info_suppressed);
  decl->decl.inline_flag = 0;
  install_function_record(outer);
  /* The label limit recorded for DECL must not outlive it: a function
     still being expanded (one whose nested function this was) numbers
     its labels up to the current count. */
  reset_label_number_record();
  debug_format_kind = outer_format;
}

/* ---- Abstract origins, for the debugging output of inlined code ---- */

void mark_block_as_own_origin(tree block)
{
  if (block->block.abstract_origin)
    return;
  block->block.abstract_origin = block;
  for (tree v = block->block.vars; v; v = v->chain)
    mark_decl_as_own_origin(v);
  for (tree b = block->block.subblocks; b; b = b->chain)
    mark_block_as_own_origin(b);
}

void mark_decl_as_own_origin(tree decl)
{
  if (decl->decl.abstract_origin)
    return;
  decl->decl.abstract_origin = decl;
  if (decl->code != FUNCTION_DECL)
    return;
  for (tree p = decl->decl.arguments; p; p = p->chain)
    p->decl.abstract_origin = p;
  tree body = decl->decl.initial;
  if (body && body != error_mark_node())
    mark_block_as_own_origin(body);
}

void mark_block_tree_abstract(tree block, int flag)
{
  block->block.abstract_flag = flag != 0;
  for (tree v = block->block.vars; v; v = v->chain)
    mark_decl_tree_abstract(v, flag);
  for (tree b = block->block.subblocks; b; b = b->chain)
    mark_block_tree_abstract(b, flag);
}

void mark_decl_tree_abstract(tree decl, int flag)
{
  decl->decl.abstract_flag = flag != 0;
  if (decl->code != FUNCTION_DECL)
    return;
  for (tree p = decl->decl.arguments; p; p = p->chain)
    p->decl.abstract_flag = flag != 0;
  tree body = decl->decl.initial;
  if (body && body != error_mark_node())
    mark_block_tree_abstract(body, flag);
}
