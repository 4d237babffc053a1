/* expand/expr-assign.cc: assignments (expand_assignment) and the store of
   a computed value into a given place (store_expr): where the value is
   computed, how component destinations are reached, and which rtx an
   assignment gives as its own value. */
#include "expand/expand.h"
#include "expand/expand-internal.h"
#include "generated/insn-emit.h"
#include "config/i386/i386.h"
#include "base/base.h"

// VOIDmode leaves the choice of mode to the expander. TARGET is a suggestion: callers must use the
// rtx returned, which may be another place, and do the move themselves.
static rtx expand_normal(tree exp, rtx target)
{
  return expand_expr(exp, target, VOIDmode, MODIFIER_NORMAL);
}

static machine_mode tree_type_mode(tree t) { return type_mode(t->type); }

/* Closes a store's temp-slot level, keeping RESULT's temporaries. */
static void leave_store_level(rtx result)
{
  // RESULT has to be retained before the release, or the slot holding it could be handed out again
  // while the caller still reads it. It is null when store_expr gave no value.
  retain_temp_slots(result);
  release_level_temp_slots();
  leave_temp_slot_level();
}

static bool component_destination_p(tree t)
{
  return t->code == COMPONENT_REF || t->code == BIT_FIELD_REF || t->code == ARRAY_REF
         || t->code == ARRAY_RANGE_REF;
}

/* BASE with its variable byte OFFSET added to the address. */
static rtx add_variable_offset(rtx base, tree offset, tree to, int64_t *bitpos,
                               int64_t bitsize, machine_mode mode1)
{
  // MODIFIER_SUM lets the offset come back as an unreduced sum, which can be folded into the
  // address.
  rtx offset_rtx = expand_expr(offset, nullptr, VOIDmode, MODIFIER_SUM);
  if (base->code != MEM)
    abort_with_location("expr", __LINE__, "expand_assignment");
  // A constant offset has VOIDmode, so it takes this conversion too.
  if (rtx_mode_of(offset_rtx) != DImode)
    offset_rtx = convert_rtx_to_mode(DImode, offset_rtx, 0);
  int64_t align = mode_natural_alignment(mode1);
  // A constant position that is a whole number of fields is folded into the address first. With
  // BITPOS 64, BITSIZE 32 and both alignments 32, the address moves by 8 bytes and BITPOS becomes
  // 0, so the caller stores at bit 0. The test for a positive BITSIZE must stay ahead of the
  // remainder, which would otherwise divide by zero.
  if (rtx_mode_of(base) == BLKmode && rtx_mode_of(mem_address(base)) != VOIDmode
      && bitsize > 0 && *bitpos % bitsize == 0 && bitsize % align == 0
      && mem_align(base) == (unsigned) align) {
    base = mem_at_offset(base, mode1, *bitpos / 8, 1, 1);
    *bitpos = 0;
  }
  // The power of two known to divide OFFSET bounds the alignment that may be claimed for the new
  // address.
  return mem_plus_variable_offset(base, offset_rtx,
                                  (unsigned) pow2_factor_for_type(to->type, offset));
}

/* A store into a field, bit field or array element. */
static rtx assign_to_component(tree to, tree from, int want_value)
{
  // Every temporary made from here on, for the address as well as for the value, belongs to this
  // level, which leave_store_level closes after the store.
  enter_temp_slot_level();
  int64_t bitsize, bitpos;
  tree offset;
  machine_mode mode1;
  int unsignedp, volatilep = 0;
  // TO is split into the containing object, a constant bit position and an optional variable byte
  // offset. The object is expanded before FROM, which goes to store_field still as a tree.
  tree object = decompose_component_reference(to, &bitsize, &bitpos, &offset, &mode1,
                                              &unsignedp, &volatilep);
  if (mode1 == VOIDmode && want_value)
    object = make_reference_reusable(object);
  rtx expanded = expand_normal(object, nullptr);
  // EXPANDED is kept so that the steps below can tell whether BASE is still the expander's own
  // rtx. That rtx may be shared, for example with a declaration, so a flag is set on a copy;
  // otherwise other uses of the object would change as well.
  rtx base = expanded;
  if (offset)
    base = add_variable_offset(base, offset, to, &bitpos, bitsize, mode1);
  if (base->code == MEM) {
    base = copy_rtx_top_level(base);
    // The attributes describe TO itself, but the address still lies BITPOS bits before it, because
    // store_field applies the position later. Passing BITPOS here accounts for that distance.
    set_mem_attributes_minus_bitpos(base, to, 0, bitpos);
  }
  if (base->code == MEM && volatilep) {
    if (base == expanded)
      base = copy_rtx_top_level(base);
    base->volatil = 1;
  }
  // The field's own read-only mark is what counts here, not that of the whole object. BASE may be
  // a register at this point, so the copy is not limited to memory.
  if (to->code == COMPONENT_REF && tree_operand(to, 1)->f.readonly_flag) {
    if (base == expanded)
      base = copy_rtx_top_level(base);
    base->unchanging = 1;
  }
  if (base->code == MEM && !component_ref_addressable_p(to)) {
    if (base == expanded)
      base = copy_rtx_top_level(base);
    base->jump_flag = 1;          /* keep the alias set */
  }
  // VOIDmode as the value mode tells store_field that no value is wanted.
  rtx result = store_field(base, bitsize, bitpos, mode1, from,
                           want_value ? tree_type_mode(to) : VOIDmode, unsignedp,
                           object->type, alias_set_of_tree(to));
  leave_store_level(result);
  if (!want_value)
    return nullptr;
  // The value of an assignment has the type of its left side, so the result goes from FROM's mode
  // to TO's mode, extended by the signedness of TO.
  return convert_rtx_between_modes(tree_type_mode(to), tree_type_mode(from), result,
                                   to->type->f.unsigned_flag);
}

static bool decl_in_register_p(tree t)
{
  // The code is tested first because decl_rtl_made is meant for variables and parameters; it
  // supplies the rtl if the declaration has none yet.
  return (t->code == VAR_DECL || t->code == PARM_DECL) && decl_rtl_made(t)->code == REG;
}

/* VALUE stored into the place TO_RTX (a group, a block or anything else). */
static void store_computed_value(rtx to_rtx, rtx value, tree from)
{
  // PARALLEL is tested before the mode, since a group of registers can itself have BLKmode and
  // must be loaded piece by piece rather than copied as memory.
  if (to_rtx->code == PARALLEL)
    emit_group_load(to_rtx, value, type_size_bytes_int(from->type));
  else if (rtx_mode_of(to_rtx) == BLKmode)
    emit_block_move(to_rtx, value, expand_expression_size(from));
  else
    emit_move_insn(to_rtx, value);
}

/* A call whose value comes back in registers: the call before the
   destination's address. */
static rtx assign_call_result(tree to, tree from, int want_value)
{
  // An address part loaded into a register before the call would have to survive it. That fails
  // with a callee that can return twice, such as setjmp, so TO is expanded after the value is in
  // hand.
  enter_temp_slot_level();
  rtx value = expand_normal(from, nullptr);
  rtx to_rtx = expand_expr(to, nullptr, VOIDmode, MODIFIER_WRITE);
  store_computed_value(to_rtx, value, from);
  leave_store_level(to_rtx);
  return want_value ? to_rtx : nullptr;
}

/* The function's structure value copied from *P through its hidden address. */
static rtx assign_returned_structure(tree from, rtx to_rtx, int want_value)
{
  // The source may overlap the caller's result, as in x = f(&x) where f returns *p, so the copy
  // uses memmove and not a block move, which may end in memcpy. Each argument is followed by its
  // mode, and the length is first converted to the size type.
  enter_temp_slot_level();
  rtx size = expand_expression_size(from);
  rtx from_rtx = expand_normal(from, nullptr);
  tree size_type = size_type_table[SIZETYPE];
  emit_library_call_void(library_call_symbols[LIBSYM_MEMMOVE], LIBCALL_NORMAL, VOIDmode, 3,
                         mem_address(to_rtx), (int) DImode, mem_address(from_rtx),
                         (int) DImode,
                         convert_rtx_to_mode(type_mode(size_type), size,
                                             size_type->f.unsigned_flag),
                         (int) type_mode(size_type));
  leave_store_level(to_rtx);
  return want_value ? to_rtx : nullptr;
}

// Tries the special destinations and sources in order and leaves the rest to store_expr. The order
// matters: a call assigned to a component is handled as a component store, because that test comes
// first. The result is null unless WANT_VALUE is set. The last parameter is ignored.
rtx expand_assignment(tree to, tree from, int want_value, int)
{
  if (to->code == ERROR_MARK) {
    // There is no place to store into, but FROM is still expanded so that its side effects happen.
    rtx result = expand_normal(from, nullptr);
    return want_value ? result : nullptr;
  }
  if (component_destination_p(to))
    return assign_to_component(to, from, want_value);
  // The call goes first when its value comes back in registers and has a constant size. A variable
  // living in a register is left to the general path, as it has no address to compute and can be
  // offered as the target.
  if (from->code == CALL_EXPR && !ix86_returns_in_memory_p(from->type)
      && from->type->typ.size_unit && from->type->typ.size_unit->code == INTEGER_CST
      && !decl_in_register_p(to))
    return assign_call_result(to, from, want_value);
  rtx to_rtx = expand_expr(to, nullptr, VOIDmode, MODIFIER_WRITE);
  // The value is computed in full with no target and then moved to the return registers. Offering
  // them as the target would let later parts of FROM, such as a call, overwrite a half-built
  // result.
  if (to->code == RESULT_DECL && (to_rtx->code == REG || to_rtx->code == PARALLEL)) {
    enter_temp_slot_level();
    rtx value = expand_expr(from, nullptr, rtx_mode_of(to_rtx), MODIFIER_NORMAL);
    if (to_rtx->code == PARALLEL)
      emit_group_load(to_rtx, value, type_size_bytes_int(from->type));
    else
      emit_move_insn(to_rtx, value);
    leave_store_level(to_rtx);
    return want_value ? to_rtx : nullptr;
  }
  if (to->code == RESULT_DECL && from->code == INDIRECT_REF
      && current_function_record->returns_in_memory
      && !current_function_record->returns_static_aggregate)
    return assign_returned_structure(from, to_rtx, want_value);
  // For the remaining cases the destination has been expanded before FROM, and store_expr may
  // build the value directly in it.
  enter_temp_slot_level();
  rtx result = store_expr(from, to_rtx, want_value);
  leave_store_level(result);
  return want_value ? result : nullptr;
}

/* A conditional expression stored arm by arm into a block. */
static rtx store_cond_into_block(tree exp, rtx target, int want_value)
{
  // Each arm is stored straight into TARGET, so no temporary block is needed for the chosen value.
  // TARGET must therefore stay valid on both paths.
  rtx else_label = new_code_label();
  rtx done_label = new_code_label();
  // Pending increments are emitted before the branch. Left in the queue, they would come out
  // inside one arm and be skipped when the other runs.
  flush_increment_queue();
  target = shield_from_increment_queue(target, 1);
  // Both arms must reach the join with the same stack depth, so outstanding adjustments are
  // emitted now and deferred pops are held off until the join label is out.
  flush_pending_stack_adjust();
  current_expansion_state()->defer_pop_inhibit_depth++;
  jump_if_false(tree_operand(exp, 0), else_label);
  // Cleanups arising in an arm must run only if that arm ran; each arm gets its own zone for this
  // reason.
  enter_conditional_cleanup_zone();
  store_expr(tree_operand(exp, 1), target, 0);
  leave_conditional_cleanup_zone();
  // The arm's own increments have to be emitted ahead of the jump to the join, while control is
  // still in this arm.
  flush_increment_queue();
  emit_jump_insn_at_end(gen_jump(done_label));
  emit_barrier_at_end();
  emit_label_at_end(else_label);
  enter_conditional_cleanup_zone();
  store_expr(tree_operand(exp, 2), target, 0);
  leave_conditional_cleanup_zone();
  flush_increment_queue();
  emit_label_at_end(done_label);
  current_expansion_state()->defer_pop_inhibit_depth--;
  return want_value ? target : nullptr;
}

/* Integer types whose value may be converted to a register's own type. */
static bool plain_integer_type_p(tree type)
{
  // A type with a base type of its own, such as a subrange, is refused.
  return (type->code == INTEGER_TYPE || type->code == ENUMERAL_TYPE
          || type->code == BOOLEAN_TYPE || type->code == CHAR_TYPE)
         && !type->type;
}

/* A store into the low part of a promoted register. */
static rtx store_into_promoted_subreg(tree exp, rtx target, int want_value)
{
  // REG is the full register behind the SUBREG. U says how its upper bits are kept: for a 16-bit
  // value of all ones in a 32-bit register, U = 1 means 0x0000ffff and U = 0 means 0xffffffff.
  // Each store here must keep that extension, since readers rely on it.
  rtx reg = subreg_inner(target);
  int u = target->unchanging;
  rtx inner_target = nullptr;
  // With no value wanted, the widening is done on the tree, so the computation can take place in
  // the register's mode and land directly in REG. Signedness is changed before the width: a short
  // -1 with U = 1 becomes 65535 and stays 65535 when widened, while widening first would give
  // 0xffffffff.
  if (!want_value && plain_integer_type_p(exp->type)) {
    if (exp->type->f.unsigned_flag != u)
      exp = language_hooks->convert_to_type(language_hooks->variant_with_signedness(u, exp->type),
                                            exp);
    exp = language_hooks->convert_to_type(
        language_hooks->type_for_machine_mode(rtx_mode_of(reg), u), exp);
    inner_target = reg;
  }
  rtx temp = expand_normal(exp, inner_target);
  // The value is still needed after REG is written. A volatile MEM must not be read twice, and an
  // address that mentions REG would point elsewhere after the store, so both are read into a
  // register now.
  if (want_value && temp->code == MEM
      && (temp->volatil || reg_overlap_mentioned_p(reg, mem_address(temp))))
    temp = copy_to_new_reg(temp);
  // A constant carries no mode, so it is first fitted to the narrow mode and then extended by U.
  // For a QImode part of an SImode register, -1 with U = 1 becomes 255.
  if (rtx_mode_of(temp) == VOIDmode && constant_rtx_p(temp)) {
    temp = convert_rtx_between_modes(rtx_mode_of(target), tree_type_mode(exp), temp, u);
    temp = convert_rtx_between_modes(rtx_mode_of(reg), rtx_mode_of(target), temp, u);
  }
  convert_move(reg, temp, u);
  // The caller expects a value in TARGET's mode. The low part gets the same two marks that TARGET
  // had, so it is again recognised as promoted; a constant has no mode to take a part of and is
  // converted instead.
  if (want_value && rtx_mode_of(temp) != rtx_mode_of(target)) {
    if (rtx_mode_of(temp) != VOIDmode) {
      temp = lowpart_subreg_rtx(rtx_mode_of(target), temp);
      temp->in_struct = 1;
      temp->unchanging = u;
    } else {
      temp = convert_rtx_between_modes(rtx_mode_of(target), rtx_mode_of(reg), temp, u);
    }
  }
  return want_value ? temp : nullptr;
}

/* A string constant copied into a block, the rest of the block cleared. */
static void store_string_into_block(tree exp, rtx target, rtx temp)
{
  rtx size = expand_expression_size(exp);
  int64_t length = exp->str.length;
  // The block is shorter than the text, so the copy is cut off: a 3-byte block takes 3 bytes of a
  // 4-byte string and has nothing left to clear.
  if (size->code == CONST_INT && const_int_value(size) < length) {
    emit_block_move(target, temp, size);
    return;
  }
  tree size_tree = default_expression_size(exp);
  tree length_tree = make_int_constant((uint64_t) length, 0);
  length_tree->type = size_type_table[SIZETYPE];
  // The copy length is the smaller of the two sizes, worked out as a tree so that a variable block
  // size is handled too.
  tree copy_size_tree = size_binop(MIN_EXPR, size_tree, length_tree);
  rtx copy_size = convert_rtx_to_mode(DImode, expand_normal(copy_size_tree, nullptr), 0);
  emit_block_move(target, temp, copy_size);
  rtx label = nullptr;
  rtx rest;
  // With both lengths known, a 4-byte string in a 10-byte block copies 4 bytes and leaves 6 to
  // clear, starting at offset 4.
  if (copy_size->code == CONST_INT) {
    rest = add_constant_to_rtx(size, -const_int_value(copy_size));
    target = mem_at_offset(target, BLKmode, const_int_value(copy_size), 1, 1);
  } else {
    machine_mode size_mode = type_mode(size_type_table[SIZETYPE]);
    rest = expand_binop(size_mode, operation_tables[optab_sub], size, copy_size, nullptr, 0,
                        method_library_widen);
    // The address moves by a run-time amount, so its alignment can be claimed only as far as the
    // largest power of two dividing the copy size.
    target = mem_plus_variable_offset(target, copy_size,
                                      (unsigned) largest_pow2_divisor(copy_size_tree));
    label = new_code_label();
    // The comparison is signed, and a negative remainder jumps past the clear.
    emit_cmp_and_jump_insns(rest, const0_rtx(), LT, nullptr, rtx_mode_of(rest), 0, label);
  }
  // Constant zero is one shared rtx, so comparing pointers is enough to see that the string fills
  // the block.
  if (rest != const0_rtx())
    clear_block(target, rest);
  if (label)
    emit_label_at_end(label);
}

static bool hard_reg_p(rtx x)
{
  return x->code == REG && reg_number(x) < FIRST_VIRTUAL_REGNO;
}

static bool differ_p(rtx a, rtx b)
{
  // Two separate rtxes that look alike but have side effects, such as volatile memory, do not
  // count as the same place, so the move is still made. The very same rtx counts as equal.
  return !rtx_equal_p(a, b) || (a != b && (has_side_effects_p(a) || has_side_effects_p(b)));
}

/* The value moved into TARGET (converted when the modes differ). */
static void store_value(tree exp, rtx target, rtx temp, bool dont_return_target)
{
  // TARGET is about to be written in an insn, so any queued increment inside it must be resolved
  // first.
  target = shield_from_increment_queue(target, 1);
  int u = exp->type->f.unsigned_flag;
  if (rtx_mode_of(temp) != VOIDmode && rtx_mode_of(temp) != rtx_mode_of(target)) {
    if (dont_return_target) {
      temp = convert_rtx_to_mode(rtx_mode_of(target), temp, u);
      emit_move_insn(target, temp);
    } else {
      convert_move(target, temp, u);
    }
  } else if (rtx_mode_of(temp) == BLKmode && exp->code == STRING_CST) {
    // A string comes before the general block move because its text may be shorter than the block,
    // and a plain copy of the full size would read past its end.
    store_string_into_block(exp, target, temp);
  } else if (target->code == PARALLEL) {
    emit_group_load(target, temp, type_size_bytes_int(exp->type));
  } else if (rtx_mode_of(temp) == BLKmode) {
    emit_block_move(target, temp, expand_expression_size(exp));
  } else {
    emit_move_insn(target, temp);
  }
}

// Expands EXP with TARGET offered as the place for the result, then emits a move only if the value
// ended up elsewhere. With WANT_VALUE it returns an rtx holding the stored value, which need not
// be TARGET; without it the result is null.
rtx store_expr(tree exp, rtx target, int want_value)
{
  if (exp->type->code == VOID_TYPE) {
    if (want_value)
      abort_with_location("expr", __LINE__, "store_expr");
    expand_expr(exp, const0_rtx(), VOIDmode, MODIFIER_NORMAL);
    return nullptr;
  }
  if (exp->code == COMPOUND_EXPR) {
    // The left operand is evaluated for its effects, with const0_rtx as a target meaning the value
    // is ignored. The flush completes its increments before the right operand starts.
    expand_expr(tree_operand(exp, 0), const0_rtx(), VOIDmode, MODIFIER_NORMAL);
    flush_increment_queue();
    return store_expr(tree_operand(exp, 1), target, want_value);
  }
  if (exp->code == COND_EXPR && rtx_mode_of(target) == BLKmode)
    return store_cond_into_block(exp, target, want_value);
  if (target->code == SUBREG && target->in_struct)
    return store_into_promoted_subreg(exp, target, want_value);
  machine_mode tmode = rtx_mode_of(target);
  bool dont_return_target = false, dont_store = false;
  rtx temp;
  // TARGET waits on a queued increment and cannot be used in an insn yet, so the value goes to a
  // fresh register or a place the expander picks. store_value resolves the queue afterwards.
  if (queued_subexpression_p(target)) {
    temp = tmode != BLKmode && tmode != VOIDmode
               ? expand_expr(exp, gen_reg_rtx(tmode), tmode, MODIFIER_NORMAL)
               : expand_normal(exp, nullptr);
    dont_return_target = want_value && !(target->code == MEM && target->volatil);
  } else if (want_value && target->code == MEM && !target->volatil && tmode != BLKmode) {
    temp = expand_expr(exp, target, tmode, MODIFIER_NORMAL);
    if (rtx_mode_of(temp) != BLKmode && rtx_mode_of(temp) != VOIDmode) {
      // This has to be decided before the copy below. Once TEMP is a new register it no longer
      // matches TARGET, and a value the expander had already put in place would be stored again.
      dont_store = temp == target || (rtx_equal_p(temp, target) && !has_side_effects_p(temp)
                                      && !has_side_effects_p(target));
      temp = copy_to_new_reg(temp);
    }
    dont_return_target = true;
  } else {
    temp = expand_expr(exp, target, tmode, MODIFIER_NORMAL);
    // A constant or a value held elsewhere can be returned without reading TARGET again. Hard
    // registers and volatile memory are excluded, so for them the returned value comes from
    // TARGET.
    dont_return_target = !hard_reg_p(target) && !(target->code == MEM && target->volatil)
                         && !rtx_equal_p(temp, target)
                         && (constant_rtx_p(temp) || want_value);
  }
  // A constant has no mode, so the type of EXP decides how it is widened. An unsigned char 200,
  // held in QImode as -56, becomes 200 again in SImode.
  if (rtx_mode_of(temp) == VOIDmode && constant_rtx_p(temp) && exp->code != ERROR_MARK
      && tmode != tree_type_mode(exp))
    temp = convert_rtx_between_modes(tmode, tree_type_mode(exp), temp,
                                     exp->type->f.unsigned_flag);
  // When EXP is a declaration that lives in TARGET, the value is there already, even if TEMP is a
  // different rtx.
  bool same_decl = decl_p(exp) && exp->decl.rtl == target;
  if (differ_p(temp, target) && exp->code != ERROR_MARK && !dont_store && !same_decl)
    store_value(exp, target, temp, dont_return_target);
  if (!want_value)
    return nullptr;
  // A TEMP in memory is not returned this way, since a later store could change it.
  if (dont_return_target && temp->code != MEM)
    return temp;
  if (tmode == BLKmode || hard_reg_p(target))
    return target;
  // The copy keeps the returned value independent of later stores into TARGET.
  return copy_to_new_reg(target);
}
