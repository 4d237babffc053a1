/* expand/function-start.cc: the start and end of a function's expansion:
   the first notes, the static chain and the display of enclosing frames,
   the entry and exit instrumentation calls, the return value, the
   trampolines, the return label, the copy into the return registers and
   their clobbers and uses. */
#include "expand/expand-internal.h"

#include "base/base.h"

/* ---- Beginning ---- */

void begin_function_compilation(tree declaration, const char *file, int line)
{
  create_function_record();
  function_record *f = current_function_record;
  f->printable_name = decl_name_printer_hook(declaration, 2);
  f->declaration = declaration;
  tree context = declaration->decl.context;
  f->needs_static_chain = context && context->code == FUNCTION_DECL
                          && !declaration->decl.regdecl_flag;
  immediate_size_expansion++;
  if (line > 0)
    emit_line_note_at_end(file, line);
  emit_note_at_end(nullptr, NOTE_INSN_DELETED);
  tree result = declaration->decl.result;
  f->returns_in_memory = returns_in_memory_p(result) != 0;
  tree type = result->type;
  if (warn_aggregate_return && aggregate_type_code_p(type))
    report_warning("function returns an aggregate");
  f->returns_pointer_value = type->code == POINTER_TYPE || type->code == REFERENCE_TYPE;
}

void mark_function_varargs(void)
{
  current_function_record->uses_varargs = 1;
}

void start_main_function(void)
{
}

void expand_pending_size_expressions(tree list)
{
  for (tree t = list; t; t = t->chain) {
    expand_expr(t->list.value, const0_rtx(), VOIDmode, MODIFIER_NORMAL);
    flush_increment_queue();
  }
}

/* ---- Start ---- */

/* The result's RTL: a pseudo of the hard return register's mode (or the
   register group itself); none for a void result or one returned in
   memory (the hidden pointer parameter supplies that one). */
static void set_up_return_value(tree declaration)
{
  tree result = declaration->decl.result;
  if (returns_in_memory_p(result) || decl_mode(result) == VOIDmode) {
    result->decl.rtl = nullptr;
    return;
  }
  rtx hard = hard_function_value(result->type, declaration, 1);
  if (hard->code == REG) {
    result->decl.rtl = gen_reg_rtx(rtx_mode_of(hard));
    result->decl.regdecl_flag = 1;
  } else {
    result->decl.rtl = hard;
  }
}

/* The incoming static chain of a nested function: its frame slot is the
   first of the frame. */
static rtx static_chain_slot(function_record *f)
{
  if (!f->needs_static_chain)
    return nullptr;
  return allocate_stack_slot(DImode, 8, 0);
}

static void store_static_chain(rtx slot)
{
  emit_move_insn(slot, static_chain_rtxes[1]);
}

static void emit_profiling_start(function_record *f, tree declaration)
{
  if (!f->profiled)
    return;
  f->profile_label_number = profile_label_counter++;
  tree name = declaration->decl.name;
  if (name && strcmp(identifier_string(name), "main") == 0) {
    rtx symbol = make_rtx_s(SYMBOL_REF, DImode, "_monstartup");
    rtx call = make_rtx_ee(CALL, VOIDmode, make_mem_rtx(QImode, symbol), const0_rtx());
    emit_call_insn_at_end(call);
  }
}

/* -finstrument-functions: a call of the profiling entry or exit routine
   with the function's address and the caller's return address. */
static void emit_instrumentation_call(tree declaration, int slot, const char *caller)
{
  rtx fun = declaration->decl.rtl;
  if (!fun || fun->code != MEM)
    abort_with_location("function", __LINE__, caller);
  rtx return_address = builtin_frame_chain_address(BUILT_IN_RETURN_ADDRESS, 0,
                                                   hard_frame_pointer_rtx());
  emit_library_call_void(library_call_symbols[slot], LIBCALL_NORMAL, VOIDmode, 2,
                         mem_address(fun), (int) DImode, return_address, (int) DImode);
}

/* The exit routine's call. A result returned as a register group is
   already in its hard registers when control reaches the return point,
   and the call clobbers them: each is kept in a pseudo across the call. */
static void emit_exit_instrumentation(tree declaration)
{
  enum { MAX_GROUP = 16 };
  rtx hard[MAX_GROUP], saved[MAX_GROUP];
  int n = 0;
  rtx r = declaration->decl.result ? declaration->decl.result->decl.rtl : nullptr;
  if (r && r->code == PARALLEL)
    for (int i = 0; i < rtx_vec_length(r, 0); i++) {
      rtx reg = rtx_op(rtx_vec_op(r, 0)->elem[i], 0);
      if (!reg || reg->code != REG)
        continue;
      if (n == MAX_GROUP)
        abort_with_location("function", __LINE__, "expand_function_end");
      hard[n] = reg;
      saved[n] = gen_reg_rtx(rtx_mode_of(reg));
      emit_move_insn(saved[n], reg);
      n++;
    }
  emit_instrumentation_call(declaration, LIBSYM_PROFILE_EXIT, "expand_function_end");
  for (int i = 0; i < n; i++)
    emit_move_insn(hard[i], saved[i]);
}

void expand_function_start(tree declaration, int parameters_have_cleanups)
{
  function_record *f = current_function_record;
  forbid_volatile_mem_operands();
  int skip = declaration->decl.no_instrument_flag;
  f->instrument_entry_exit = flag_instrument_function_entry_exit && !skip;
  f->profiled = profile_flag && !skip;
  f->stack_limit_enforced = stack_limit_rtx && !declaration->decl.no_stack_limit_flag;
  rtx chain_slot = static_chain_slot(f);
  bool chain_in_reg = static_chain_rtxes[1]->code == REG;
  if (chain_slot && chain_in_reg)
    store_static_chain(chain_slot);
  f->cleanup_point_label = parameters_have_cleanups ? new_code_label() : nullptr;
  f->return_point_label = new_code_label();
  set_up_return_value(declaration);
  assign_parameter_homes(declaration);
  if (chain_slot && !chain_in_reg)
    store_static_chain(chain_slot);
  emit_note_at_end(nullptr, NOTE_INSN_FUNCTION_BEG);
  if (current_last_insn()->code != NOTE)
    emit_note_at_end(nullptr, NOTE_INSN_DELETED);
  f->parameter_birth_insn = current_last_insn();
  build_context_display(f, chain_slot);
  if (f->instrument_entry_exit)
    emit_instrumentation_call(declaration, LIBSYM_PROFILE_ENTER, "expand_function_start");
  emit_profiling_start(f, declaration);
  f->tail_call_reentry = emit_note_at_end(nullptr, NOTE_INSN_DELETED);
  expand_pending_size_expressions(reverse_chain(take_pending_sizes()));
  force_next_line_note();
}

/* ---- End ---- */

/* -Wunused-parameter, or -Wunused (which leaves it at -1) with -W. */
static void warn_unused_parameters(tree declaration)
{
  if (!(warn_unused_parameter > 0 || (warn_unused_parameter < 0 && extra_warnings_flag)))
    return;
  for (tree d = declaration->decl.arguments; d; d = d->chain)
    if (!d->f.used_flag && d->decl.name && !d->decl.compiler_generated_flag)
      warning_about_decl(d, "unused parameter `%s'");
}

static bool chain_has_call(void)
{
  for (rtx insn = current_first_insn(); insn; insn = insn_next(insn))
    if (insn->code == CALL_INSN)
      return true;
  return false;
}

/* -fstack-check: a probe of the stack before the re-entry note. */
static void probe_stack_at_entry(function_record *f)
{
  begin_sequence();
  probe_stack_range(600, make_shared_const_int(4088));
  rtx probe = current_first_insn();
  finish_sequence();
  if (probe)
    emit_insn_chain_preceding(probe, f->tail_call_reentry);
}

/* The result computed in the result's pseudo (or register variable) goes
   to the hard return registers. */
static void copy_result_to_return_registers(function_record *f, tree declaration)
{
  tree result = declaration->decl.result;
  rtx r = result->decl.rtl;
  if (!r || !((r->code == REG && reg_number(r) >= FIRST_VIRTUAL_REGNO)
              || (r->code != REG && result->decl.regdecl_flag)))
    return;
  rtx real = f->return_value_rtx;
  if (!real || !real->integrated)
    abort_with_location("function", __LINE__, "expand_function_end");
  if (rtx_mode_of(real) == BLKmode)
    set_rtx_mode(real, rtx_mode_of(r));
  if (rtx_mode_of(real) != rtx_mode_of(r))
    convert_move(real, r, result->type->f.unsigned_flag);
  else if (real->code == PARALLEL)
    emit_group_load(real, r, type_size_bytes_int(result->type));
  else
    emit_move_insn(real, r);
}

/* A result returned in memory: its address goes to the pointer return
   register. */
static void return_result_address(function_record *f, tree declaration)
{
  if (!f->returns_in_memory && !f->returns_static_aggregate)
    return;
  tree result = declaration->decl.result;
  rtx address = mem_address(result->decl.rtl);
  rtx reg = ix86_return_value_rtx(pointer_type_to(result->type));
  reg->integrated = 1;
  emit_move_insn(reg, address);
  f->return_value_rtx = reg;
}

void expand_function_end(const char *file, int line, int end_bindings)
{
  function_record *f = current_function_record;
  tree declaration = f->declaration;
  finish_expr_for_function();
  if (f->argument_pointer_save_slot && !f->argument_pointer_save_initialised)
    argument_pointer_save_slot(f);
  initialise_trampolines(f);
  if (flag_stack_check && chain_has_call())
    probe_stack_at_entry(f);
  warn_unused_parameters(declaration);
  if (f->nonlocal_handler_slots && !f->nonlocal_label_present)
    delete_unused_goto_handlers(f);
  while (inside_sequence())
    finish_sequence();
  immediate_size_expansion--;
  discard_pending_stack_adjust();
  flush_pending_stack_adjust();
  emit_note_at_end(nullptr, NOTE_INSN_FUNCTION_END);
  if (flag_test_coverage)
    emit_note_at_end(nullptr, NOTE_INSN_REPEATED_LINE_NUMBER);
  emit_forced_line_note_at_end(file, line);
  rtx clobber_after = current_last_insn();
  if (f->return_point_label)
    emit_label_at_end(f->return_point_label);
  if (end_bindings)
    end_binding_contour(nullptr, 0, 0);
  if (f->instrument_entry_exit)
    emit_exit_instrumentation(declaration);
  if (flag_exceptions)
    set_context_unregister_point(current_last_insn());
  copy_result_to_return_registers(f, declaration);
  return_result_address(f, declaration);
  emit_eh_return_path();
  begin_sequence();
  clobber_return_registers();
  rtx clobbers = current_first_insn();
  finish_sequence();
  if (clobbers)
    f->return_clobber_insn = emit_insns_after(clobbers, clobber_after);
  /* The return registers hold the value from here on. */
  if (f->loaded_return_label)
    emit_label_at_end(f->loaded_return_label);
  use_return_registers();
  fix_gotos_at_function_end(current_first_insn());
}

/* ---- Return registers ---- */

void for_each_return_register(void (*callback)(rtx reg, void *data), void *data)
{
  rtx value = current_function_record ? current_function_record->return_value_rtx : nullptr;
  if (!value)
    return;
  if (value->code == REG) {
    callback(value, data);
    return;
  }
  if (value->code != PARALLEL)
    return;
  for (int i = 0; i < rtx_vec_length(value, 0); i++) {
    rtx reg = rtx_op(rtx_vec_op(value, 0)->elem[i], 0);
    if (reg && reg->code == REG && reg_number(reg) < FIRST_VIRTUAL_REGNO)
      callback(reg, data);
  }
}

static void emit_clobber_of(rtx reg, void *)
{
  emit_insn_at_end(make_rtx_e(CLOBBER, VOIDmode, reg));
}

static void emit_use_of(rtx reg, void *)
{
  emit_insn_at_end(make_rtx_e(USE, VOIDmode, reg));
}

void clobber_return_registers(void)
{
  for_each_return_register(emit_clobber_of, nullptr);
  tree result = current_function_record->declaration->decl.result;
  rtx r = result ? result->decl.rtl : nullptr;
  if (r && r->code == REG && reg_number(r) >= FIRST_VIRTUAL_REGNO)
    emit_clobber_of(r, nullptr);
}

void use_return_registers(void)
{
  for_each_return_register(emit_use_of, nullptr);
}
