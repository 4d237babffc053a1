/* Expanding a call of a saved function inline: the actual arguments take
   the parameters' places, the callee's insns are copied into the caller
   through a remap record, and the value is redirected to the call's
   target. */
#include "expand/expand.h"
#include "expand/expand-internal.h"
#include "rtl/rtl-internal.h"
#include "base/base.h"

// Replaces a call with a copy of the callee's saved insns. Arguments are first checked, then
// evaluated into values, and those values are entered in a remap record that turns callee
// registers, labels and insns into the caller's. The result location is mapped the same way before
// the body is copied, so the copied insns store straight into the caller's target. An inline_call
// carries the state from step to step, and expand_inline_function fixes their order. A refusal
// comes back as a marker value, and the caller of the expansion must then make an ordinary call.
function_record *inlining_source_record;

/* The declaration whose body is being merged while its declarations are
   copied (expression expansion and the static-chain code consult it). */
tree inline_function_being_merged;

namespace {

// State of one expansion, living on the stack of expand_inline_function. The two argument arrays
// and the map are heap memory, released there once the value is finished.
struct inline_call {
  function_record *f;
  tree fndecl;
  tree parms;
  rtx target;
  int ignore;
  tree type;
  rtx structure_value_addr;
  int nargs;
  tree *arg_trees;
  // One value per formal, in formal order. An entry is null when the formal lives in ordinary
  // memory; store_parameters_in_memory then stores from arg_trees instead.
  rtx *arg_vals;
  // The callee's saved locations of its formals; element i belongs to formal i and may be null.
  rtx_vector *arg_vector;
  inline_remap_record *map;
};

// True for a MEM addressed by a plain pseudo: the callee received a pointer to the argument. A MEM
// addressed through a virtual register is an ordinary stack slot and fails the register number
// test.
bool by_invisible_reference(rtx loc)
{
  return loc && loc->code == MEM && mem_address(loc)->code == REG
         && reg_number(mem_address(loc)) > LAST_VIRTUAL_REGNO;
}

/* The actual arguments fit the formals (step made before any insn). */
bool arguments_fit(inline_call *c)
{
  tree actual = c->parms;
  for (tree formal = c->fndecl->decl.arguments; formal;
       formal = formal->chain, actual = actual->chain) {
    if (!actual)
      return false;
    tree arg = actual->list.value;
    if (arg == error_mark_node())
      return false;
    // A formal may be passed in another type than its own, such as a char passed as an int, and it
    // is the passed mode that must agree with the actual.
    tree passed = formal->decl.initial ? formal->decl.initial : formal->type;
    machine_mode mode = type_mode(passed);
    if (mode != type_mode(arg->type))
      return false;
    // BLKmode says nothing about size or layout, so aggregates must also share their main variant.
    if (mode == BLKmode && arg->type->typ.main_variant != formal->type->typ.main_variant)
      return false;
  }
  // Surplus actuals have no formal to receive them but are still expanded for their side effects.
  // This waits until each formal has been accepted, so that a refusal emits no insns.
  for (; actual; actual = actual->chain) {
    tree arg = actual->list.value;
    expand_expr(arg, const0_rtx(), type_mode(arg->type), MODIFIER_NORMAL);
  }
  return true;
}

/* Whether the copier can take this callee at all; what it does not
   handle is left to an ordinary call. */
bool callee_supported(function_record *f)
{
  if (f->needs_static_chain)
    return false;
  if (f->eh_state && f->eh_state->highest_region_number > 0)
    return false;
  return true;
}

bool overlaps_target(rtx value, rtx target)
{
  if (!target || !value)
    return false;
  if (value->code != REG && value->code != SUBREG && value->code != MEM)
    return false;
  return reg_overlap_mentioned_p(target, value);
}

/* The value of one actual argument for the formal FORMAL kept at LOC. */
rtx argument_value(tree formal, tree arg, rtx loc)
{
  // The callee expects an address, so the argument is stored in a fresh temporary and the value is
  // that temporary's address. Writes by the callee then reach the temporary and not the caller's
  // object.
  if (by_invisible_reference(loc)) {
    rtx stack = allocate_temp_for_type(arg->type, 1, 1, 1);
    store_expr(arg, stack, 0);
    return mem_address(stack);
  }
  if (loc && loc->code != MEM) {
    machine_mode mode = type_mode(formal->decl.initial ? formal->decl.initial : formal->type);
    rtx value = expand_expr(arg, nullptr, mode, MODIFIER_SUM);
    machine_mode arg_mode = type_mode(arg->type);
    // The callee may keep a narrow parameter in a wider register, for example an 8-bit char in a
    // 32-bit one. The value is widened by the formal's signedness, and the widened mode must be
    // exactly the mode of the saved register.
    if (rtx_mode_of(loc) != arg_mode) {
      int unsignedp = formal->type->f.unsigned_flag;
      machine_mode promoted = widened_mode_for_type(formal->type, arg_mode, &unsignedp, 0);
      if (promoted != rtx_mode_of(loc))
        abort_with_location("integrate", __LINE__, "expand_inline_function");
      value = convert_rtx_between_modes(promoted, arg_mode, value, unsignedp);
    }
    return value;
  }
  return nullptr;
}

void evaluate_arguments(inline_call *c)
{
  tree actual = c->parms;
  int i = 0;
  for (tree formal = c->fndecl->decl.arguments; formal;
       formal = formal->chain, actual = actual->chain, i++) {
    tree arg = language_hooks->convert_to_type(formal->type, actual->list.value);
    c->arg_trees[i] = arg;
    rtx loc = c->arg_vector->elem[i];
    rtx value = argument_value(formal, arg, loc);
    // A private register is needed when the callee may modify the parameter, when the body could
    // overwrite the call's target while still reading the argument, or when the value is a SUBREG.
    // Otherwise the caller's own rtx is used directly.
    if (value && (!saved_parameter_read_only(c->arg_vector, i)
                  || (c->target && !by_invisible_reference(loc)
                      && overlaps_target(value, c->target))
                  || value->code == SUBREG))
      value = copy_to_mode_reg(by_invisible_reference(loc) ? machine_pointer_mode
                                                          : rtx_mode_of(loc), value);
    if (value && value->code == REG
        && (formal->type->code == POINTER_TYPE || formal->type->code == REFERENCE_TYPE))
      mark_pointer_register(value, formal->type->type->typ.align);
    c->arg_vals[i] = value;
  }
}

// Such a value stays the same throughout the copied body, so it may be recorded as an equivalence
// of the register that holds it. A virtual register plus a constant is a fixed frame address.
bool constant_or_frame_offset_p(rtx value)
{
  if (constant_rtx_p(value))
    return true;
  return value->code == PLUS && rtx_op(value, 0)->code == REG
         && reg_number(rtx_op(value, 0)) >= FIRST_VIRTUAL_REGNO
         && reg_number(rtx_op(value, 0)) <= LAST_VIRTUAL_REGNO
         && constant_rtx_p(rtx_op(value, 1));
}

/* The parameter rule: LOC's register number maps to VALUE, or to a new
   pseudo holding it. */
void map_register_parameter(inline_remap_record *map, rtx loc, rtx value)
{
  bool reg_or_subreg = value->code == REG || value->code == SUBREG;
  bool hard = value->code == REG && reg_number(value) < FIRST_PSEUDO_REGNO;
  // Constants and other expressions, hard registers, and registers lacking the volatil flag of LOC
  // do not enter the map as they are; they are moved to a new pseudo. For the argument 5 and
  // parameter register 61, a new pseudo 130 is set to 5 and reg_map[61] becomes 130.
  if (!reg_or_subreg || hard || (loc->volatil && value->code == REG && !value->volatil)) {
    rtx reg = gen_reg_rtx(rtx_mode_of(loc));
    reg->volatil = loc->volatil;
    emit_move_insn(reg, value);
    // The equivalence lets later substitution put the constant back in place of the pseudo. The
    // age ~0u is the largest unsigned value, so the entry does not go stale when const_age grows.
    if (constant_or_frame_offset_p(value))
      set_equivalence(map, reg, value, ~0u);
    value = reg;
  }
  map->reg_map[reg_number(loc)] = value;
}

void map_parameters_in_registers(inline_call *c)
{
  inline_remap_record *map = c->map;
  for (int i = 0; i < c->nargs; i++) {
    rtx loc = c->arg_vector->elem[i];
    rtx value = c->arg_vals[i];
    if (!loc)
      continue;
    // The register mapped here is the one holding the address, not the MEM around it, so each
    // copied access through it reaches the caller's temporary.
    if (by_invisible_reference(loc)) {
      rtx reg = value;
      if (reg->code != REG) {
        reg = copy_to_pointer_reg(value);
        if (constant_or_frame_offset_p(value))
          set_equivalence(map, reg, value, ~0u);
      }
      map->reg_map[reg_number(mem_address(loc))] = reg;
    } else if (loc->code == MEM) {
      // The result is dropped: the call is made for what it enters in the map about the incoming
      // argument area, ahead of the stores in store_parameters_in_memory.
      if (c->f->argument_block_bytes)
        copy_rtx_and_substitute(shared_register_rtxes[SHARED_VIRTUAL_INCOMING_ARGS], map, 0);
    } else if (loc->code == REG) {
      map_register_parameter(map, loc, value);
    } else if (loc->code == CONCAT) {
      // A complex value kept as two registers is mapped half by half, since reg_map is indexed by
      // single register numbers.
      machine_mode part = rtx_mode_of(rtx_op(loc, 0));
      map_register_parameter(map, rtx_op(loc, 0), real_part_rtx(part, value));
      map_register_parameter(map, rtx_op(loc, 1), imag_part_rtx(part, value));
    } else {
      abort_with_location("integrate", __LINE__, "expand_inline_function");
    }
  }
}

// Runs after map_parameters_in_registers, because the address of a memory parameter is itself
// translated through the map.
void store_parameters_in_memory(inline_call *c)
{
  inline_remap_record *map = c->map;
  int i = 0;
  for (tree formal = c->fndecl->decl.arguments; formal; formal = formal->chain, i++) {
    rtx loc = c->arg_vector->elem[i];
    if (!loc || loc->code != MEM || by_invisible_reference(loc))
      continue;
    if (rtx note = emit_note_at_end(formal->decl.filename, formal->decl.linenum))
      note->integrated = 1;
    rtx copy = copy_rtx_and_substitute(loc, map, 1);
    subst_constants(&mem_address(copy), nullptr, map, 1);
    apply_pending_changes();
    // Remapping and constant substitution can leave an address the machine does not accept for
    // this mode, so it is made valid before the store.
    if (!address_ok_for_mode_p(rtx_mode_of(copy), mem_address(copy)))
      copy = mem_with_new_address(copy, rtx_mode_of(copy),
                                  make_valid_memory_address(rtx_mode_of(copy), mem_address(copy)));
    store_expr(c->arg_trees[i], copy, 0);
  }
}

}  // namespace

namespace {

/* ---- The return value ---- */

void map_structure_value_address(inline_call *c, rtx loc)
{
  inline_remap_record *map = c->map;
  tree result_type = c->fndecl->decl.result ? c->fndecl->decl.result->type : c->type;
  // A callee that returns in memory can be expanded only if the call supplied an address for the
  // result.
  if (!c->structure_value_addr || !returns_in_memory_p(result_type))
    abort_with_location("integrate", __LINE__, "expand_inline_function");
  rtx address = mem_address(loc);
  // When the callee keeps the result address in a register, that register is mapped to one holding
  // the caller's address. Otherwise the address sits in some other place, which is translated and
  // then loaded by a move.
  if (address->code == REG) {
    rtx temp = force_into_reg(machine_pointer_mode,
                              force_rtx_to_operand(c->structure_value_addr, nullptr));
    // A virtual register is copied to a pseudo first, so that reg_map does not hold the virtual
    // register itself.
    if (reg_number(temp) >= FIRST_VIRTUAL_REGNO && reg_number(temp) <= LAST_VIRTUAL_REGNO)
      temp = copy_to_mode_reg(machine_pointer_mode, temp);
    map->reg_map[reg_number(address)] = temp;
    rtx s = c->structure_value_addr;
    if (constant_rtx_p(s) || s->code == ADDRESSOF
        || (s->code == PLUS && rtx_op(s, 0)->code == REG
            && reg_number(rtx_op(s, 0)) == VIRTUAL_STACK_VARS_REGNUM
            && rtx_op(s, 1)->code == CONST_INT))
      set_equivalence(map, temp, s, ~0u);
  } else {
    rtx copy = copy_rtx_and_substitute(loc, map, 1);
    subst_constants(&mem_address(copy), nullptr, map, 0);
    apply_pending_changes();
    emit_move_insn(mem_address(copy), c->structure_value_addr);
  }
}

// Reuses the call's target only if it is a register of the type's mode; any other target is
// replaced by a new pseudo, which is returned to the caller.
rtx register_result_target(inline_call *c, rtx loc)
{
  inline_remap_record *map = c->map;
  rtx target = c->target;
  machine_mode departing = type_mode(c->type);
  machine_mode arriving = rtx_mode_of(loc);
  if (!(target && target->code == REG && rtx_mode_of(target) == departing)) {
    // A BLKmode value that comes back in a register is handled in that register's mode here;
    // finish_value later turns it into a memory block.
    if (departing == BLKmode) {
      if (loc->code != REG)
        abort_with_location("integrate", __LINE__, "expand_inline_function");
      departing = arriving = rtx_mode_of(loc);
    }
    target = gen_reg_rtx(departing);
  }
  rtx reg_to_map = target;
  if (arriving != departing) {
    // The callee may set a wider register than the type asks for. With an 8-bit type returned in a
    // 32-bit register, the target stays an 8-bit pseudo and the callee's register maps to its
    // 32-bit SUBREG. Above 64 bits the roles swap: a full-width pseudo is set and the target is
    // its low part.
    if (mode_bits(arriving) <= 64) {
      reg_to_map = gen_rtx_SUBREG(arriving, target, 0);
    } else {
      reg_to_map = gen_reg_rtx(arriving);
      target = gen_lowpart(departing, reg_to_map);
    }
  }
  if (loc->integrated)
    map->inline_target = reg_to_map;
  else
    map->reg_map[reg_number(loc)] = reg_to_map;
  return target;
}

rtx concat_result_target(inline_call *c, rtx loc)
{
  inline_remap_record *map = c->map;
  machine_mode mode = rtx_mode_of(loc);
  if (type_mode(c->type) != mode || rtx_op(loc, 0)->code != REG || rtx_op(loc, 1)->code != REG)
    abort_with_location("integrate", __LINE__, "expand_inline_function");
  rtx target = c->target;
  if (!(target && target->code == REG && rtx_mode_of(target) == mode))
    target = gen_reg_rtx(mode);
  if (target->code != CONCAT)
    abort_with_location("integrate", __LINE__, "expand_inline_function");
  map->reg_map[reg_number(rtx_op(loc, 0))] = rtx_op(target, 0);
  map->reg_map[reg_number(rtx_op(loc, 1))] = rtx_op(target, 1);
  return target;
}

/* Where the callee's value goes; the call's value rtx. */
rtx redirect_return_value(inline_call *c)
{
  if (type_mode(c->type) == VOIDmode)
    return c->target;
  rtx loc = c->fndecl->decl.result ? c->fndecl->decl.result->decl.rtl : nullptr;
  if (!loc)
    return c->target;
  // The result variable had its address taken, so the translated location itself serves as the
  // value and no register is mapped.
  if (loc->code == MEM && mem_address(loc)->code == ADDRESSOF) {
    rtx copy = copy_rtx_and_substitute(loc, c->map, 1);
    subst_constants(&copy, nullptr, c->map, 1);
    apply_pending_changes();
    return copy;
  }
  // Tested before the ignore flag: the callee stores through the result address even when nobody
  // uses the value, so that address must be mapped in any case.
  if (loc->code == MEM) {
    map_structure_value_address(c, loc);
    return c->target;
  }
  if (c->ignore)
    return c->target;
  if (loc->code == REG)
    return register_result_target(c, loc);
  if (loc->code == CONCAT)
    return concat_result_target(c, loc);
  abort_with_location("integrate", __LINE__, "expand_inline_function");
}

}  // namespace

namespace {

// Must run after the arguments are evaluated, since reg_number_limit has to count the pseudos made
// for them. reg_map is indexed by the callee's register numbers and insn_map by its insn uids;
// pointer_alignments and callee_reg_rtxes are borrowed from the callee's emission state.
inline_remap_record *new_remap_record(inline_call *c, int max_regno)
{
  function_record *f = c->f;
  emission_state *e = f->emission_state;
  inline_remap_record *map = (inline_remap_record *) calloc_or_exit(1, sizeof *map);
  map->integrating = 1;
  map->fndecl = c->fndecl;
  map->block_map = growable_array_create(10, sizeof(tree), "block_map");
  map->reg_map_size = max_regno;
  map->reg_map = (rtx *) calloc_or_exit((size_t) max_regno, sizeof(rtx));
  map->label_map_size = f->inline_label_limit > 0 ? f->inline_label_limit : 1;
  map->label_map = (rtx *) calloc_or_exit((size_t) map->label_map_size, sizeof(rtx));
  map->min_insnno = 0;
  map->max_insnno = e->next_uid;
  map->insn_map = (rtx *) calloc_or_exit((size_t) e->next_uid + 1, sizeof(rtx));
  // The array covers the caller's present registers plus an allowance for those the copy will
  // create. With a limit of 200, max_regno 120, FIRST_VIRTUAL_REGNO 60 and 2 arguments it has 200
  // + 60 + 30 + 10 = 300 slots; equivalence_slot grows it if that falls short.
  map->equiv_size = reg_number_limit() + (max_regno - FIRST_VIRTUAL_REGNO) + 15 * c->nargs + 10;
  map->equivs = (const_equivalence *) calloc_or_exit((size_t) map->equiv_size,
                                                     sizeof(const_equivalence));
  map->const_age = 0;
  map->pointer_alignments = e->regno_pointer_align;
  map->callee_reg_rtxes = e->regno_reg;
  return map;
}

void free_remap_record(inline_remap_record *map)
{
  // The global may point into the array about to be freed, so it is reset first.
  if (current_const_equivalences == map->equivs)
    current_const_equivalences = nullptr;
  free(map->block_map);
  free(map->reg_map);
  free(map->label_map);
  free(map->insn_map);
  free(map->equivs);
  free(map);
}

// The caller's frame must now serve the callee's code too, so sizes and alignment are raised to
// the larger of the two and never lowered.
void take_callee_facts(function_record *f)
{
  function_record *caller = current_function_record;
  if (caller->preferred_stack_alignment < f->preferred_stack_alignment)
    caller->preferred_stack_alignment = f->preferred_stack_alignment;
  if (caller->outgoing_argument_bytes < f->outgoing_argument_bytes)
    caller->outgoing_argument_bytes = f->outgoing_argument_bytes;
  if (f->uses_pic_register)
    caller->uses_pic_register = 1;
}

/* Blocks, declarations and the insns of the body. */
tree copy_body(inline_call *c)
{
  function_record *f = c->f;
  inline_remap_record *map = c->map;
  rtx exception_pointer = f->eh_state ? f->eh_state->exception_pointer_reg : nullptr;
  if (exception_pointer && exception_pointer->code == REG)
    map->reg_map[reg_number(exception_pointer)] = exception_pointer_register(current_function_record);
  int first_label = f->emission_state->first_label_number;
  for (int i = first_label > 0 ? first_label : 0; i < map->label_map_size; i++)
    map->label_map[i] = nullptr;
  // Saved and restored around the declaration copying so that an enclosing merge finds its own
  // value again.
  tree saved_merged = inline_function_being_merged;
  inline_function_being_merged = c->fndecl;
  copy_parameter_decls(c->fndecl->decl.arguments, map, c->arg_vector);
  tree block = f->saved_initial_block ? copy_block_tree(f->saved_initial_block, map)
                                      : make_block_node(nullptr, nullptr, nullptr, nullptr,
                                                        nullptr);
  tree origin = c->fndecl->decl.abstract_origin ? c->fndecl->decl.abstract_origin : c->fndecl;
  block->block.abstract_origin = origin;
  inline_function_being_merged = saved_merged;
  expand_start_bindings_and_block(0, block);
  sort_block_map(map);
  // Queued increments and delayed stack adjustments belong to the caller's code before the call,
  // so they are emitted before the first copied insn.
  flush_increment_queue();
  flush_pending_stack_adjust();
  current_const_equivalences = map->equivs;
  rtx stack_save = nullptr;
  // The copied body has no epilogue to release alloca space. Without this save and the restore
  // below, an inlined call inside a loop would take more stack on each pass.
  if (f->alloca_called)
    emit_stack_save(SAVE_BLOCK, &stack_save, nullptr);
  // Has to precede copy_insn_list, which translates registers through the map filled here.
  map_inlined_entry_values(f, map);
  // Copying starts behind the insns that set up the parameters, because the argument steps have
  // already done that work. Without such a marker the whole insn list is copied.
  rtx last_parm = f->inline_last_parameter_insn;
  rtx insns = last_parm ? insn_next(last_parm) : f->emission_state->first_insn;
  copy_insn_list(insns, map, nullptr);
  copy_inlined_insn_notes(insns, map, 0);
  // Copied returns jump to this label, so it must stand after the body and before the stack
  // pointer is restored.
  if (map->local_return_label)
    emit_label_at_end(map->local_return_label);
  if (f->alloca_called)
    restore_saved_stack_pointer(SAVE_BLOCK, stack_save, nullptr);
  return block;
}

void hook_block_into_caller(tree block)
{
  function_record *caller = current_function_record;
  tree outer = function_being_compiled ? function_being_compiled->decl.initial : nullptr;
  if (caller->whole_function_mode && outer && outer != error_mark_node()) {
    block->chain = outer->chain;
    outer->chain = block;
  } else {
    language_hooks->add_block_to_current_scope(block);
  }
  end_binding_contour(nullptr, 1, 1);
}

rtx finish_value(inline_call *c, rtx target)
{
  tree result_type = c->fndecl->type->type;
  // A small aggregate that comes back in registers is copied to memory, because a BLKmode value
  // cannot live in a register.
  if (target && type_mode(result_type) == BLKmode && !returns_in_memory_p(result_type))
    target = copy_block_from_reg(nullptr, target, c->type);
  if (c->structure_value_addr) {
    machine_mode mode = type_mode(c->type);
    target = make_mem_rtx(mode, make_valid_memory_address(mode, c->structure_value_addr));
    apply_mem_attributes(target, c->type, 1);
  }
  return target;
}

}  // namespace

// Kept apart from null and from const0_rtx, which is what a void or ignored call yields. It points
// at no rtx, so compare against it before using the result.
rtx not_inlined_marker(void)
{
  return (rtx) (intptr_t) -1;
}

// The refusals come before evaluate_arguments, so the caller can still expand an ordinary call
// without evaluating an argument twice. After that point the function either completes or aborts.
rtx expand_inline_function(tree fndecl, tree parms, rtx target, int ignore, tree type,
                           rtx structure_value_addr)
{
  function_record *f = (function_record *) fndecl->decl.u2.saved_insns;
  int max_regno = f->emission_state->next_regno + 3;
  if (max_regno < FIRST_VIRTUAL_REGNO)
    abort_with_location("integrate", __LINE__, "expand_inline_function");
  inline_call c = {};
  c.f = f;
  c.fndecl = f->declaration ? f->declaration : fndecl;
  c.parms = parms;
  c.target = target;
  c.ignore = ignore;
  c.type = type;
  c.structure_value_addr = structure_value_addr;
  c.arg_vector = (rtx_vector *) f->saved_argument_vector;
  if (!c.arg_vector || !callee_supported(f))
    return not_inlined_marker();
  take_callee_facts(f);
  if (!arguments_fit(&c))
    return not_inlined_marker();
  c.nargs = chain_length(c.fndecl->decl.arguments);
  // Keeps the allocations from being of zero size when there are no formals.
  int slots = c.nargs ? c.nargs : 1;
  c.arg_trees = (tree *) calloc_or_exit((size_t) slots, sizeof(tree));
  c.arg_vals = (rtx *) calloc_or_exit((size_t) slots, sizeof(rtx));
  evaluate_arguments(&c);
  inline_remap_record *map = c.map = new_remap_record(&c, max_regno);
  map->insertion_point = current_last_insn();
  // The insertion point must be a NOTE, so one is emitted if the caller's last insn is something
  // else or there is none yet.
  if (!map->insertion_point || map->insertion_point->code != NOTE)
    map->insertion_point = emit_note_at_end(nullptr, NOTE_INSN_DELETED);
  rtx first = f->emission_state->first_insn;
  if (first && first->code == NOTE && note_kind(first) > 0)
    if (rtx note = emit_note_at_end(note_source_file(first), note_kind(first)))
      note->integrated = 1;
  map_parameters_in_registers(&c);
  // Inlining can nest, so the outer source record is put back at the end.
  function_record *saved_source = inlining_source_record;
  inlining_source_record = f;
  store_parameters_in_memory(&c);
  rtx value = redirect_return_value(&c);
  if (type_mode(type) == VOIDmode || ignore)
    value = nullptr;
  tree block = copy_body(&c);
  hook_block_into_caller(block);
  if (flag_test_coverage)
    emit_note_at_end(nullptr, NOTE_INSN_REPEATED_LINE_NUMBER);
  // The copied line notes leave the caller at a callee line; this forces a note that returns to
  // the line of the call.
  force_next_line_note();
  emit_line_note_at_end(current_input_file, current_input_line);
  value = finish_value(&c, value);
  free_remap_record(map);
  free(c.arg_trees);
  free(c.arg_vals);
  inlining_source_record = saved_source;
  return value ? value : const0_rtx();
}
