/* expand/function-params.cc: incoming parameters: where each arrives
   and where it lives, the copies between the two, the layout of the
   incoming argument block, and whether a value returns in memory. */
#include "expand/expand-internal.h"

#include "config/i386/i386.h"
#include "base/base.h"

/* ---- Returns in memory ---- */

bool aggregate_type_code_p(tree type)
{
  switch (type->code) {
  case ARRAY_TYPE: case RECORD_TYPE: case UNION_TYPE: case QUAL_UNION_TYPE: case SET_TYPE:
    return true;
  default:
    return false;
  }
}

// X may be a type or a node whose type is looked up. The tests run from cheap to costly: void,
// then the target's rule and addressable types, then the flag that puts aggregates in memory, and
// only then the register the value would come back in.
int returns_in_memory_p(tree x)
{
  tree type = type_p(x) ? x : x->type;
  if (type->code == VOID_TYPE)
    return 0;
  if (ix86_returns_in_memory_p(type) || type->f.addressable_flag)
    return 1;
  if (flag_pcc_struct_return && aggregate_type_code_p(type))
    return 1;
  rtx reg = hard_function_value(type, nullptr, 0);
  // A value that comes back in something other than a single REG, such as a PARALLEL of several
  // registers, is accepted as a register return without the check below.
  if (reg->code != REG)
    return 0;
  int regno = reg_number(reg);
  int count = ix86_hard_regno_nregs(regno, rtx_mode_of(reg));
  // The value occupies COUNT registers from REGNO on. One that is not call-used is enough to force
  // memory: a callee must hand such a register back unchanged, so it cannot carry a result.
  for (int i = 0; i < count; i++)
    if (!call_used_register_flags[regno + i])
      return 1;
  return 0;
}

/* ---- Argument layout ---- */

static void add_to_pair(args_size_pair *pair, tree size)
{
  // Only a constant with a zero high word is added to the plain number. Any other size, a negative
  // constant included, joins the tree in the variable part, which is null until the first such
  // size arrives.
  if (size->code == INTEGER_CST && int_cst_high(size) == 0) {
    pair->constant += (int64_t) int_cst_low(size);
    return;
  }
  pair->variable = pair->variable ? size_binop(PLUS_EXPR, pair->variable, size) : size;
}

/* SIZE rounded up to a multiple of BYTES. */
static tree round_up_tree(tree size, int64_t bytes)
{
  // Ceiling division and multiplication back, built as trees so that SIZE need not be known now:
  // 20 bytes to a multiple of 8 gives 3 * 8 = 24.
  return size_binop(MULT_EXPR, size_binop(CEIL_DIV_EXPR, size, size_int(bytes)),
                    size_int(bytes));
}

// Rounds OFFSET up in place to BOUNDARY, which is in bits, and reports the skipped bytes in PAD
// only when the boundary exceeds 64 bits. Offset 8 with boundary 128 becomes (8 + 15) / 16 * 16 =
// 16 with pad 8; offset 12 with boundary 64 becomes 16 with pad 0.
void align_argument_offset(args_size_pair *offset, int boundary, args_size_pair *pad)
{
  *pad = {0, nullptr};
  if (boundary <= 8)
    return;
  int64_t bytes = boundary / 8;
  // The two parts cannot be rounded separately, as only their sum is an address offset. The
  // constant is therefore folded into the tree before rounding and then cleared, or it would be
  // counted twice.
  if (offset->variable) {
    tree whole = size_binop(PLUS_EXPR, offset->variable, size_int(offset->constant));
    tree rounded = round_up_tree(whole, bytes);
    if (boundary > 64)
      pad->variable = size_binop(MINUS_EXPR, rounded, whole);
    offset->variable = rounded;
    offset->constant = 0;
    return;
  }
  int64_t rounded = (offset->constant + bytes - 1) / bytes * bytes;
  if (boundary > 64)
    pad->constant = rounded - offset->constant;
  offset->constant = rounded;
}

// Aligns RUNNING in place, copies it to OFFSET and sets SIZE to whole 8-byte words. RUNNING is not
// advanced past the argument: the caller adds SIZE, and only if the argument really occupies the
// stack. An argument in registers leaves RUNNING unaligned too.
void place_and_pad_argument(machine_mode mode, tree type, int in_registers, tree function,
                            args_size_pair *running, args_size_pair *offset,
                            args_size_pair *size, args_size_pair *pad)
{
  (void) function;
  tree size_tree = type ? type->typ.size_unit : size_int(mode_bytes(mode));
  int boundary = (int) ix86_arg_alignment(mode, type);
  *size = {0, nullptr};
  *pad = {0, nullptr};
  if (!in_registers)
    align_argument_offset(running, boundary, pad);
  *offset = *running;
  // Outside BLKmode the size of the mode replaces that of the type: a 4-byte value takes (4 + 7) /
  // 8 * 8 = 8 bytes.
  if (mode != BLKmode)
    size_tree = size_int((mode_bytes(mode) + 7) / 8 * 8);
  // A constant multiple of 8 is kept as it is; a 20-byte block grows to 24, and a variable size
  // gets the rounding as a tree.
  bool constant = size_tree->code == INTEGER_CST && int_cst_high(size_tree) == 0;
  if (!constant || int_cst_low(size_tree) % 8 != 0)
    size_tree = round_up_tree(size_tree, 8);
  add_to_pair(size, size_tree);
}

/* The rtx of an offset pair: a constant, or a sum with the expanded
   variable part. */
static rtx pair_rtx(const args_size_pair *pair)
{
  // A variable part is expanded on the spot, so the insns computing it land in the current
  // sequence.
  if (!pair->variable)
    return make_shared_const_int(pair->constant);
  rtx v = expand_expr(pair->variable, nullptr, VOIDmode, MODIFIER_NORMAL);
  return pair->constant ? add_constant_to_rtx(v, pair->constant) : v;
}

/* ---- One parameter ---- */

/* What assign_parameter_homes learns about one parameter. */
struct parameter_info {
  tree parm;
  // The type the caller hands over and the type the body sees. They part for a transparent union,
  // and both become a pointer when the value is passed by address.
  tree passed_type, nominal_type;
  machine_mode passed_mode, nominal_mode, promoted_mode;
  rtx entry;                    /* where it arrives */
  rtx stack_parm;               /* its arrival slot, or null */
  // The caller passes the value's address, so the pseudo holds a pointer and the home is a MEM
  // through it.
  bool by_pointer;
  bool hidden_result;
  // False for the last named parameter of a function with variable arguments, true for the others.
  bool named;
};

/* The state of one run over the parameters. */
struct parameter_run {
  tree function;
  arg_passing_state cum;
  // Stack bytes taken so far by the arguments that arrive on the stack.
  args_size_pair running;
  // Conversions wait here until every parameter has been copied out of its arrival place. Emitted
  // at once, their insns could overwrite argument registers that later parameters have yet to
  // read.
  rtx conversion_first, conversion_last;        /* the deferred sequence */
  bool varargs_setup_done;
};

// Reopens the deferred sequence where it last stopped. Each call is paired with end_deferred,
// which stores the new ends; without that the added insns would be lost to the next user.
static void begin_deferred(parameter_run *run)
{
  push_to_full_sequence(run->conversion_first, run->conversion_last);
}

static void end_deferred(parameter_run *run)
{
  finish_full_sequence(&run->conversion_first, &run->conversion_last);
}

// Overrides a register answer for TImode and for types whose size is missing, not constant, or
// which are addressable.
static bool must_pass_in_stack(machine_mode mode, tree type)
{
  if (mode == TImode)
    return true;
  if (!type)
    return false;
  tree size = type->typ.size_unit;
  return !size || size->code != INTEGER_CST || type->f.addressable_flag;
}

/* The arrival: entry location (register or stack slot) and slot. */
static void locate_entry(parameter_run *run, parameter_info *p)
{
  function_record *f = current_function_record;
  machine_mode mode = p->promoted_mode;
  p->entry = function_arg(&run->cum, mode, p->passed_type, p->named);
  // A CONST_INT names no place a value could arrive in, so it counts as no register.
  if (p->entry && p->entry->code == CONST_INT)
    p->entry = nullptr;
  // Asked again as if the parameter were named: one that is unnamed but would otherwise go in
  // registers must not align the running offset.
  int in_regs = function_arg(&run->cum, mode, p->passed_type, 1) != nullptr;
  args_size_pair offset, size, pad;
  place_and_pad_argument(mode, p->passed_type, in_regs, run->function, &run->running,
                         &offset, &size, &pad);
  rtx offset_rtx = pair_rtx(&offset);
  // The slot is described even for a parameter in registers; it is dropped below unless the value
  // is on the stack. A zero offset gives the bare pointer, found by comparing with the one shared
  // zero constant.
  rtx address = offset_rtx == const0_rtx()
                    ? f->internal_argument_pointer
                    : make_rtx_ee(PLUS, DImode, f->internal_argument_pointer, offset_rtx);
  rtx stack_parm = make_mem_rtx(mode, address);
  apply_mem_attributes(stack_parm, p->parm, 1);
  if (must_pass_in_stack(mode, p->passed_type))
    p->entry = nullptr;
  if (!p->entry)
    p->entry = stack_parm;
  p->parm->decl.u2.incoming_rtl = p->entry;
  // A PARALLEL whose first element has no register also has a place on the stack, so its slot is
  // kept and counted.
  bool on_stack = p->entry == stack_parm
                  || (p->entry->code == PARALLEL && !rtx_op(rtx_vec_op(p->entry, 0)->elem[0], 0));
  if (on_stack) {
    run->running.constant += size.constant;
    if (size.variable)
      add_to_pair(&run->running, size.variable);
  }
  p->stack_parm = on_stack ? stack_parm : nullptr;
  // Comes last, since both function_arg queries must see the state as it was before this parameter
  // took its registers.
  function_adv(&run->cum, mode, p->passed_type, p->named);
}

/* Drops an arrival slot the home cannot use; narrows a PARALLEL entry
   that holds the whole value in one register. */
static void adjust_entry(parameter_info *p)
{
  // Both alignments are in bits. When a slot is dropped here the entry still refers to the arrival
  // place; the value is just copied from there to a home of its own.
  unsigned boundary = ix86_arg_alignment(p->promoted_mode, p->passed_type);
  if (p->stack_parm && mode_natural_alignment(p->nominal_mode) > boundary)
    p->stack_parm = nullptr;
  if (p->stack_parm && p->nominal_mode != BLKmode && p->nominal_mode != p->passed_mode)
    p->stack_parm = nullptr;
  // A register that holds the whole value at offset 0 in the passed mode replaces the group, which
  // lets choose_home treat the parameter as an ordinary scalar. A PARALLEL that stays goes to
  // block_home.
  if (p->entry->code != PARALLEL || p->nominal_mode == BLKmode || p->passed_mode == BLKmode)
    return;
  rtx_vector *v = rtx_vec_op(p->entry, 0);
  for (int i = 0; i < v->count; i++) {
    rtx reg = rtx_op(v->elem[i], 0);
    rtx off = rtx_op(v->elem[i], 1);
    if (reg && reg->code == REG && rtx_mode_of(reg) == p->passed_mode
        && const_int_value(off) == 0) {
      p->entry = reg;
      p->parm->decl.u2.incoming_rtl = reg;
      return;
    }
  }
}

/* A BLK value or a register-group entry lives in memory. */
static rtx block_home(parameter_info *p)
{
  // An entry already in memory is its own home, even if adjust_entry dropped the slot, and no copy
  // is emitted.
  rtx entry = p->entry;
  if (entry->code != REG && entry->code != PARALLEL)
    return p->stack_parm ? p->stack_parm : entry;
  // Registers are stored as whole 8-byte words, so a 12-byte structure needs 16 bytes of room and
  // two registers.
  int64_t size = (type_size_bytes_int(p->nominal_type) + 7) / 8 * 8;
  rtx home = p->stack_parm;
  if (!home) {
    if (!frame_has_room_for(p->parm, size))
      size = 8;
    home = allocate_stack_slot(rtx_mode_of(entry), size, 0);
    apply_mem_attributes(home, p->parm, 1);
  }
  if (entry->code == PARALLEL)
    emit_group_store(home, entry, type_size_bytes_int(p->nominal_type));
  else
    move_block_from_reg(reg_number(entry), home, (int) (size / 8), size);
  return home;
}

/* A frame home: the arrival slot, or a new slot the entry is copied to. */
static rtx stack_home(parameter_run *run, parameter_info *p)
{
  rtx entry = p->entry;
  bool converted = p->promoted_mode != p->nominal_mode;
  // The entry is read now, into a pseudo, but converted only in the deferred sequence.
  if (converted) {
    rtx copy = gen_reg_rtx(rtx_mode_of(entry));
    emit_move_insn(copy, entry);
    begin_deferred(run);
    entry = convert_rtx_to_mode(p->nominal_mode, copy, p->parm->type->f.unsigned_flag);
    end_deferred(run);
    if (p->stack_parm)
      p->stack_parm = mem_with_new_address(p->stack_parm, p->nominal_mode,
                                           mem_address(p->stack_parm));
  }
  // Pointer identity: the value arrived in the slot it will live in, so there is nothing to move.
  if (entry == p->stack_parm)
    return p->stack_parm;
  rtx home = p->stack_parm;
  if (!home) {
    machine_mode mode = rtx_mode_of(entry);
    home = allocate_stack_slot(mode, mode_bytes(mode), 0);
    apply_mem_attributes(home, p->parm, 1);
  }
  // The store of a converted value must follow its conversion, hence it goes in the same deferred
  // sequence.
  if (converted) {
    begin_deferred(run);
    emit_move_insn(home, entry);
    end_deferred(run);
  } else
    emit_move_insn(home, entry);
  return home;
}

/* Records the arrival slot of the parameter held in pseudo REG. */
static void record_parameter_slot(rtx reg, rtx slot)
{
  function_record *f = current_function_record;
  uint32_t regno = (uint32_t) reg_number(reg);
  // Grows the table just far enough: with a limit of 60 and pseudo 64 it gets 65 entries, and 60
  // to 63 stay null, meaning no slot. The limit must match the array, because instantiate_function
  // walks the table up to it to rewrite the virtual registers in the slots.
  if (regno >= f->parameter_register_limit) {
    uint32_t limit = regno + 1;
    rtx *slots = (rtx *) calloc_or_exit(limit, sizeof(rtx));
    memcpy(slots, f->parameter_stack_slots, f->parameter_register_limit * sizeof(rtx));
    free(f->parameter_stack_slots);
    f->parameter_stack_slots = slots;
    f->parameter_register_limit = limit;
  }
  f->parameter_stack_slots[regno] = slot;
}

// True for a slot at a fixed distance from the incoming argument pointer. Only such an address
// stays the same throughout the function, as a REG_EQUIV note requires.
static bool constant_arg_slot_p(rtx slot)
{
  if (!slot || slot->code != MEM)
    return false;
  rtx a = mem_address(slot);
  rtx incoming = shared_register_rtxes[SHARED_VIRTUAL_INCOMING_ARGS];
  return a == incoming
         || (a->code == PLUS && rtx_op(a, 0) == incoming && rtx_op(a, 1)->code == CONST_INT);
}

/* In the deferred sequence: the entry, copied to a pseudo now, converted
   to the nominal mode and assigned to the parameter. */
static void convert_into_parameter(parameter_run *run, parameter_info *p, int unsignedp)
{
  rtx copy = gen_reg_rtx(rtx_mode_of(p->entry));
  emit_move_insn(copy, p->entry);
  begin_deferred(run);
  rtx value = convert_rtx_to_mode(p->nominal_mode, copy, unsignedp);
  // With a 2-byte nominal mode and a 4-byte copy, the conversion may yield just the low part of
  // the register. The marks record that the full register holds the extended value, and whether
  // the extension is unsigned.
  if (value->code == SUBREG && rtx_mode_of(value) == p->nominal_mode
      && rtx_op(value, 0)->code == REG && rtx_mode_of(rtx_op(value, 0)) == rtx_mode_of(copy)
      && p->nominal_mode == p->passed_mode
      && mode_bytes(p->nominal_mode) < mode_bytes(rtx_mode_of(copy))) {
    value->in_struct = 1;       /* a promoted variable's SUBREG */
    value->unchanging = p->parm->type->f.unsigned_flag;
  }
  // The assignment made here is not a use by the program, so the flag is put back to what it was.
  int used = p->parm->f.used_flag;
  expand_assignment(p->parm, build_tree_from_rtx(p->parm->type, value), 0, 0);
  p->parm->f.used_flag = used;
  end_deferred(run);
}

/* The arrival slot of the pseudo (of each half of a CONCAT), the
   REG_EQUIV note of an unconverted copy, the pointer mark, and the move
   to the stack of an addressable parameter. */
static void note_register_home(parameter_run *run, parameter_info *p, rtx pseudo,
                               bool converted)
{
  rtx slot = p->stack_parm;
  if (pseudo->code == CONCAT) {
    machine_mode part = rtx_mode_of(rtx_op(pseudo, 0));
    // The second half lies one part further on: for 8-byte parts the slots are at offsets 0 and 8.
    record_parameter_slot(rtx_op(pseudo, 0), slot ? mem_at_offset(slot, part, 0, 0, 1) : nullptr);
    record_parameter_slot(rtx_op(pseudo, 1),
                          slot ? mem_at_offset(slot, part, mode_bytes(part), 0, 1) : nullptr);
  } else
    record_parameter_slot(pseudo, slot);
  // Relies on being called right after the move into the pseudo. The note is attached only if that
  // last insn really sets the pseudo from its slot's value; a converted parameter is excluded
  // because its register does not equal the slot.
  rtx last = current_last_insn();
  if (!converted && constant_arg_slot_p(slot) && last && last->code == INSN) {
    rtx set = single_set_of(last);
    if (set && set_dest(set) == pseudo)
      set_unique_reg_note(last, REG_EQUIV, slot);
  }
  tree type = p->parm->type;
  if (type->code == POINTER_TYPE || type->code == REFERENCE_TYPE)
    set_reg_pointer_align(pseudo, type->type->typ.align);
  // Deferred so that the move to the stack comes after any conversion that assigns the pseudo.
  if (p->parm->f.addressable_flag) {
    begin_deferred(run);
    move_variable_to_stack(p->parm);
    end_deferred(run);
  }
}

/* The home in a pseudo register (the second case of the home choice). */
static rtx register_home(parameter_run *run, parameter_info *p)
{
  // Passed by address to widened_mode_for_type, which may change it along with the mode; the
  // conversion below uses the resulting signedness.
  int unsignedp = p->nominal_type->f.unsigned_flag;
  machine_mode promoted_nominal =
      widened_mode_for_type(p->parm->type, p->nominal_mode, &unsignedp, 1);
  rtx pseudo = gen_reg_rtx(promoted_nominal);
  mark_user_reg(pseudo);
  rtx home;
  if (p->by_pointer) {
    home = make_mem_rtx(type_mode(p->passed_type->type), pseudo);
    apply_mem_attributes(home, p->parm, 1);
  } else {
    home = pseudo;
    if (p->parm->f.readonly_flag)
      pseudo->unchanging = 1;
  }
  /* The assignment of a converted value reads the parameter's RTL. */
  p->parm->decl.rtl = home;
  // A plain move will do only if neither the type's mode nor its widening changes the value's mode
  // between arrival and home.
  bool converted = p->nominal_mode != p->passed_mode || promoted_nominal != p->promoted_mode;
  if (converted)
    convert_into_parameter(run, p, unsignedp);
  else
    emit_move_insn(pseudo, p->entry);
  note_register_home(run, p, pseudo, converted);
  return home;
}

// A pointer to the value or to the result goes in a register whatever the options say. Otherwise
// unoptimized code keeps all but register-declared parameters in the frame, as do volatile ones,
// and floating values under flag_float_store, where memory sheds excess precision.
static bool wants_register_home(const parameter_info *p)
{
  if (p->by_pointer || p->hidden_result)
    return true;
  tree parm = p->parm;
  if (optimization_level == 0 && !parm->decl.regdecl_flag)
    return false;
  if (parm->f.side_effects_flag || parm->f.volatile_flag)
    return false;
  return !(flag_float_store && parm->type->code == REAL_TYPE);
}

/* The home of the parameter, its copies emitted. */
static rtx choose_home(parameter_run *run, parameter_info *p)
{
  // Tested first, since neither a block nor a group of registers fits the single pseudo that
  // register_home makes.
  if (p->nominal_mode == BLKmode || p->entry->code == PARALLEL)
    return block_home(p);
  if (wants_register_home(p))
    return register_home(run, p);
  return stack_home(run, p);
}

/* The types and modes of one parameter; false for one that gets no
   home (erroneous or void). */
static bool classify_parameter(parameter_info *p)
{
  tree parm = p->parm;
  tree passed = parm->code == PARM_DECL ? parm->decl.initial : nullptr;
  if (parm->type == error_mark_node() || parm->code != PARM_DECL || !passed) {
    // The declaration still gets an RTL, so later readers do not meet a null pointer.
    rtx bad = make_mem_rtx(BLKmode, const0_rtx());
    parm->decl.rtl = parm->decl.u2.incoming_rtl = bad;
    parm->f.used_flag = 1;
    return false;
  }
  p->passed_type = passed;
  p->nominal_type = parm->type;
  p->passed_mode = type_mode(passed);
  p->nominal_mode = decl_mode(parm);
  if (p->nominal_mode == VOIDmode) {
    parm->decl.rtl = parm->decl.u2.incoming_rtl = const0_rtx();
    return false;
  }
  // A transparent union travels as its first field would; the nominal type remains the union.
  if (parm->decl.transparent_union_flag || passed->typ.transparent_union_flag) {
    tree field = passed->typ.values;
    if (field) {
      p->passed_type = field->type;
      p->passed_mode = type_mode(field->type);
    }
  }
  tree size = p->passed_type->typ.size_unit;
  // A size that depends on the object itself, or an addressable type, is passed by address. This
  // works on the passed type after the union step, and leaves the declaration's own type alone,
  // which register_home needs for the value's attributes.
  bool variable = size && size->code != INTEGER_CST && mentions_placeholder_p(size);
  if (variable || p->passed_type->f.addressable_flag) {
    p->passed_type = p->nominal_type = pointer_type_to(p->passed_type);
    p->passed_mode = p->nominal_mode = DImode;
    p->by_pointer = true;
  }
  // Set after the changes above, so that it follows the final passed mode.
  p->promoted_mode = p->passed_mode;
  return true;
}

static void record_home_register(rtx home, tree parm)
{
  rtx regs[2] = {home, nullptr};
  // A complex value in two pseudos has both halves mapped to the parameter. A home in memory
  // records nothing.
  if (home->code == CONCAT) {
    regs[0] = rtx_op(home, 0);
    regs[1] = rtx_op(home, 1);
  }
  for (rtx r : regs)
    if (r && r->code == REG && reg_number(r) < current_emission_state->regno_capacity)
      current_emission_state->regno_decl[reg_number(r)] = parm;
}

static void assign_one_parameter(parameter_run *run, parameter_info *p, bool hide_last)
{
  function_record *f = current_function_record;
  bool last_named = false;
  if (f->uses_stdarg || f->uses_varargs) {
    // Unnamed declarations further on do not count: in f(int a, int b, ...) only b is the last
    // named one.
    last_named = true;
    for (tree q = p->parm->chain; q; q = q->chain)
      if (q->decl.name)
        last_named = false;
  }
  p->named = !last_named;
  if (!classify_parameter(p))
    return;
  // For an old-style definition the state is saved before the placeholder parameter is consumed,
  // so the variable arguments begin at it. Otherwise assign_parameter_homes saves the state after
  // the last parameter.
  if (hide_last && last_named)
    f->incoming_argument_state = run->cum;
  // Runs once, before locate_entry advances the state past this parameter.
  if (last_named && !run->varargs_setup_done) {
    int pretend = f->pretend_argument_bytes;
    ix86_prepare_varargs_entry(&run->cum, p->promoted_mode, p->passed_type, &pretend, 0);
    f->pretend_argument_bytes = pretend;
    run->varargs_setup_done = true;
  }
  locate_entry(run, p);
  adjust_entry(p);
  rtx home = choose_home(run, p);
  p->parm->decl.rtl = home;
  if (p->hidden_result) {
    tree result = run->function->decl.result;
    // The hidden parameter's home holds an address; the result declaration becomes the memory it
    // points to. set_return_value_rtx reads this later.
    rtx mem = make_mem_rtx(decl_mode(result), home);
    apply_mem_attributes(mem, result, 1);
    result->decl.rtl = mem;
  }
  record_home_register(home, p->parm);
}

/* ---- All parameters ---- */

/* The hidden parameter that carries the address of a result returned
   in memory, chained in front of the parameters. */
static tree hidden_result_parameter(tree function, tree parms)
{
  // Linked only in front of the chain being walked, not into the function's argument list, so it
  // takes the first argument place. The passed type must be set in decl.initial, or
  // classify_parameter would reject it.
  tree type = pointer_type_to(function->decl.result->type);
  tree d = make_decl_node(PARM_DECL, nullptr, type);
  d->decl.initial = type;
  d->decl.context = function;
  d->f.used_flag = 1;
  d->chain = parms;
  return d;
}

static void set_return_value_rtx(function_record *f, tree function)
{
  tree result = function->decl.result;
  rtx r = result->decl.rtl;
  f->return_value_rtx = r;
  if (!r)
    return;
  // A result kept in a pseudo or virtual register, or a register-declared one elsewhere, is
  // returned through the real hard register. A result already in a hard register, or plain memory,
  // is left as it is.
  if ((r->code == REG && reg_number(r) >= FIRST_VIRTUAL_REGNO)
      || (r->code != REG && result->decl.regdecl_flag)) {
    rtx real = hard_function_value(result->type, function, 1);
    real->integrated = 1;
    f->return_value_rtx = real;
  }
}

/* An old-style varargs definition whose last parameter is the
   "__builtin_va_alist" placeholder. */
static bool hides_last_parameter(function_record *f, tree parms)
{
  tree last = last_in_chain(parms);
  return f->uses_varargs && last && last->decl.name
         && strcmp(identifier_string(last->decl.name), "__builtin_va_alist") == 0;
}

void assign_parameter_homes(tree function)
{
  function_record *f = current_function_record;
  tree parms = function->decl.arguments;
  bool hide_last = hides_last_parameter(f, parms);
  tree last_type = last_in_chain(function->type->typ.values);
  // A prototype's type list ends in void unless it has an ellipsis: f(int) ends in void, f(int,
  // ...) ends in int and sets the flag. An empty list, as without a prototype, leaves it clear.
  f->uses_stdarg = last_type && last_type->list.value != void_type();
  f->internal_argument_pointer = shared_register_rtxes[SHARED_VIRTUAL_INCOMING_ARGS];
  parameter_run run = {function, {}, {0, nullptr}, nullptr, nullptr, false};
  tree hidden = nullptr;
  if (returns_in_memory_p(function->decl.result) && !f->returns_static_aggregate)
    parms = hidden = hidden_result_parameter(function, parms);
  // Starts a fresh table covering the registers below the first pseudo; record_parameter_slot
  // enlarges it as homes are made.
  f->parameter_register_limit = FIRST_PSEUDO_REGNO;
  free(f->parameter_stack_slots);
  f->parameter_stack_slots = (rtx *) calloc_or_exit(FIRST_PSEUDO_REGNO, sizeof(rtx));
  init_cumulative_args(&run.cum, function->type, nullptr);
  f->pretend_argument_bytes = 0;
  for (tree parm = parms; parm; parm = parm->chain) {
    parameter_info p = {};
    p.parm = parm;
    p.hidden_result = parm == hidden;
    assign_one_parameter(&run, &p, hide_last);
  }
  // All arrival registers have been read by now, so the conversions can follow. The last parameter
  // insn is noted only after them.
  if (run.conversion_first)
    emit_insn_chain_at_end(run.conversion_first);
  f->last_parameter_insn = current_last_insn();
  // A negative total counts as 0, and the block is rounded to 8 bytes: 20 becomes 24. The
  // anonymous offset below uses the unrounded pair, and the popped byte count needs the rounded
  // one.
  int64_t bytes = run.running.constant < 0 ? 0 : run.running.constant;
  f->argument_block_bytes = (int32_t) ((bytes + 7) / 8 * 8);
  f->anonymous_argument_offset = pair_rtx(&run.running);
  f->popped_argument_bytes = ix86_callee_pop_bytes(function, function->type,
                                                   f->argument_block_bytes);
  if (!hide_last)
    f->incoming_argument_state = run.cum;
  set_return_value_rtx(f, function);
}
