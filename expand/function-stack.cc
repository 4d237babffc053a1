/* expand/function-stack.cc: moving a variable from its pseudo register to
   the stack (a frame slot, or an ADDRESSOF placeholder when optimising). */
#include "expand/expand.h"
#include "expand/expand-internal.h"
#include "base/base.h"

/* The record of a suspended outer function whose declaration is FN. */
static function_record *suspended_record_of(tree fn)
{
  // The search runs from the innermost suspended function outwards. A miss returns null instead of
  // aborting as find_function_data does, and move_variable_to_stack then treats the variable as
  // one of the current function.
  for (function_record *f = suspended_function_chain; f; f = f->outer_record)
    if (f->declaration == fn)
      return f;
  return nullptr;
}

static bool aggregate_type_or_array_p(tree type)
{
  return type && (type->code == ARRAY_TYPE || type->code == RECORD_TYPE
                  || type->code == UNION_TYPE || type->code == QUAL_UNION_TYPE);
}

// With a record, the fixup waits on that suspended function's queue until
// restore_function_context_for applies it; without one, it runs at once on the current function.
// The queue entry has no place for TABLE, so the table serves only the immediate case. A null type
// counts as signed.
void queue_or_apply_variable_fixup(function_record *record, rtx variable, tree type,
                                   machine_mode promoted, register_insns_table *table)
{
  int unsigned_p = type ? type->f.unsigned_flag : 0;
  if (record) {
    variable_fixup_entry *e = (variable_fixup_entry *) calloc_or_exit(1, sizeof *e);
    e->variable = variable;
    e->promoted_mode = promoted;
    e->unsigned_p = unsigned_p;
    // Entries are pushed at the head, so queueing A and then B applies B first.
    e->next = record->variable_fixup_queue;
    record->variable_fixup_queue = e;
    return;
  }
  fixup_var_refs(variable, promoted, unsigned_p, variable, table);
}

// Turns REG itself into a MEM, so expressions that share the node refer to memory without being
// visited one by one. USED says whether the references need fixing up now or later; a caller
// passing 0 must arrange that itself.
void move_register_to_stack_slot(function_record *record, rtx reg, tree type,
                                 machine_mode promoted, machine_mode declared, int volatile_p,
                                 int given_regno, int used, register_insns_table *table)
{
  function_record *f = record ? record : current_function_record;
  // Zero for given_regno means the number is taken from REG. It has to be read here, while the
  // node is still a register, because the lines below overwrite its code and operand.
  int regno = given_regno ? given_regno : reg_number(reg);
  rtx home = nullptr;
  // A register with an entry in the parameter slot table reuses that slot. A number at or above
  // the limit, or a null entry, leads to a new slot in the frame of f, which may be a suspended
  // function and not the current one.
  if (regno >= 0 && (uint32_t) regno < f->parameter_register_limit && f->parameter_stack_slots)
    home = f->parameter_stack_slots[regno];
  if (!home)
    home = allocate_stack_slot_in(declared, mode_bytes(declared), 0, f);
  reg->code = MEM;
  set_rtx_mode(reg, declared);
  mem_address(reg) = mem_address(home);
  mem_attrs(reg) = nullptr;
  reg->volatil = volatile_p;
  if (type) {
    bool in_struct = aggregate_type_or_array_p(type) || home->in_struct;
    reg->in_struct = in_struct;
    reg->frame_related = !in_struct;
    assign_mem_alias_set(reg, alias_set_of_tree(type));
  }
  if (used)
    queue_or_apply_variable_fixup(record, reg, type, promoted, table);
}

// Makes REG a MEM whose address is an ADDRESSOF around a new pseudo, so no frame slot is allotted
// yet. The pseudo takes over the mode and flags of REG and must therefore be made before REG is
// changed; the ADDRESSOF also records the old register number.
rtx make_addressof_memory(rtx reg, tree decl)
{
  int64_t alias_set = decl ? alias_set_of_tree(decl) : 0;
  rtx pseudo = gen_reg_rtx(rtx_mode_of(reg));
  pseudo->volatil = reg->volatil;         /* the user-variable mark */
  pseudo->unchanging = reg->unchanging;
  rtx addressof = make_rtx_eit(ADDRESSOF, DImode, pseudo, reg_number(reg), decl);
  reg->code = MEM;
  reg->volatil = 0;
  reg->in_struct = 0;
  reg->frame_related = 0;
  mem_address(reg) = addressof;
  mem_attrs(reg) = nullptr;
  // Without a declaration there are no attributes or alias set to give, and the references are
  // fixed up unconditionally in the register's own mode.
  if (!decl) {
    fixup_var_refs(reg, rtx_mode_of(reg), 0, reg, nullptr);
    return reg;
  }
  tree type = decl->type;
  set_rtx_mode(reg, decl_mode(decl));
  reg->volatil = decl->f.volatile_flag || (type && type->f.volatile_flag);
  // The declaration's RTL is hidden while the attributes are worked out if it is this same node,
  // which is only half converted at that point, and is put back straight after.
  rtx saved = decl->decl.rtl;
  if (saved == reg)
    decl->decl.rtl = nullptr;
  apply_mem_attributes(reg, decl, 1);
  decl->decl.rtl = saved;
  // The alias set is assigned after apply_mem_attributes, so the value computed at entry is the
  // one that stays.
  assign_mem_alias_set(reg, alias_set);
  if (decl->f.used_flag || decl->decl.initial)
    fixup_var_refs(reg, rtx_mode_of(pseudo), type ? type->f.unsigned_flag : 0, reg, nullptr);
  return reg;
}

// Does nothing unless the declaration lives in an ADDRESSOF placeholder; a register or an ordinary
// memory home is left alone.
void force_addressof_decl_to_stack(tree decl)
{
  rtx r = decl->decl.rtl;
  if (r && r->code == MEM && mem_address(r)->code == ADDRESSOF)
    put_addressof_into_stack(mem_address(r), nullptr);
}

/* A complex value in two pseudos: both parts go to consecutive slots, the
   CONCAT itself becomes the MEM of the low part's address. */
static void move_concat_to_stack(function_record *record, tree object, rtx concat,
                                 machine_mode promoted, int volatile_p, int used)
{
  rtx low = rtx_op(concat, 0), high = rtx_op(concat, 1);
  machine_mode part = rtx_mode_of(low);
  tree part_type = object->type ? object->type->type : nullptr;
  // The high part is moved first because the frame grows downwards: the slot allotted second, for
  // the low part, lies below it, and the low address then starts the whole value. Both calls pass
  // 0 for USED, as the fixups are requested together at the end.
  move_register_to_stack_slot(record, high, part_type, part, part, volatile_p, 0, 0, nullptr);
  move_register_to_stack_slot(record, low, part_type, part, part, volatile_p, 0, 0, nullptr);
  rtx address = mem_address(low);
  // A PLUS address is copied so that the CONCAT and its low part do not share one expression that
  // a later change could alter for both.
  if (address->code == PLUS)
    address = copy_rtx(address);
  concat->code = MEM;
  concat->in_struct = concat->frame_related = concat->volatil = 0;
  mem_address(concat) = address;
  mem_attrs(concat) = nullptr;
  bool is_decl = object->code != SAVE_EXPR;
  rtx saved = is_decl ? object->decl.rtl : nullptr;
  if (is_decl)
    object->decl.rtl = nullptr;
  apply_mem_attributes(concat, object, 1);
  if (is_decl)
    object->decl.rtl = saved;
  if (used) {
    queue_or_apply_variable_fixup(record, concat, object->type, promoted, nullptr);
    queue_or_apply_variable_fixup(record, low, part_type, part, nullptr);
    queue_or_apply_variable_fixup(record, high, part_type, part, nullptr);
  }
}

// Chooses between an ADDRESSOF placeholder and a real slot. A SAVE_EXPR keeps its context in
// operand 1 and its RTL in operand 2, where a declaration has fields for them. An object without
// RTL is left as it is.
void move_variable_to_stack(tree object)
{
  bool save = object->code == SAVE_EXPR;
  int volatile_p = !save && object->f.volatile_flag;
  int used = object->f.used_flag || (!save && object->decl.initial);
  rtx reg = save ? tree_rtx_operand(object, 2) : object->decl.rtl;
  if (!reg)
    return;
  machine_mode declared = save ? type_mode(object->type) : decl_mode(object);
  machine_mode promoted = rtx_mode_of(reg);
  tree context = save ? tree_operand(object, 1) : object->decl.context;
  function_record *record = nullptr;
  if (context && context != function_being_compiled && context != inline_function_being_merged)
    record = suspended_record_of(context);
  // Here the variable is already in memory and a pseudo holds its address, so that pointer is what
  // moves, in its own mode. Virtual registers are excluded by the number test.
  if (!save && object->decl.nonlocal_flag && reg->code == MEM && mem_address(reg)->code == REG
      && reg_number(mem_address(reg)) > LAST_VIRTUAL_REGNO) {
    reg = mem_address(reg);
    declared = promoted = rtx_mode_of(reg);
  }
  // A placeholder needs the current function, optimisation and equal modes. For example, a QImode
  // variable promoted to an SImode pseudo has differing modes and goes to a real slot.
  bool addressof_ok = !record && optimization_level > 0 && declared == promoted;
  // A variable that already has a placeholder but now needs a real slot is unwrapped to the pseudo
  // inside, which the REG case below then moves.
  if (!addressof_ok && reg->code == MEM && mem_address(reg)->code == ADDRESSOF) {
    reg = rtx_op(mem_address(reg), 0);
    declared = promoted = rtx_mode_of(reg);
  }
  if (reg->code == REG) {
    if (addressof_ok)
      make_addressof_memory(reg, object);
    else
      move_register_to_stack_slot(record, reg, object->type, promoted, declared, volatile_p, 0,
                                  used, nullptr);
  } else if (reg->code == CONCAT) {
    move_concat_to_stack(record, object, reg, promoted, volatile_p, used);
  }
}

void apply_queued_variable_fixups(function_record *record)
{
  variable_fixup_entry *e = record->variable_fixup_queue;
  // The queue is detached before the walk, so an entry added to the record meanwhile would start a
  // new list and not disturb this one.
  record->variable_fixup_queue = nullptr;
  while (e) {
    variable_fixup_entry *next = e->next;
    fixup_var_refs(e->variable, (machine_mode) e->promoted_mode, e->unsigned_p,
                   e->variable, nullptr);
    free(e);
    e = next;
  }
}
