/* expand/expr-ref.cc: the cases of expand_expr that make memory references
   and addresses: indirection, array elements, fields and bit fields,
   constructors, placeholders and the address-of operator. */
#include "expand/expand-internal.h"
#include "base/base.h"

// Turns expression trees that name or address storage into RTL, one handler per tree code, chosen
// by the switch in expand_reference_case. Reads with a known result are folded first: characters
// of string literals, elements of constant arrays, fields of constructor values. The other
// component and element references are split into a base object plus a bit position, the base is
// expanded recursively, and the field is then taken as a bit field or as an adjusted memory
// reference. The modifier in the case record steers this, since a caller that wants an address
// must get memory and not a loaded value. Placeholder handling shares the global placeholder_list,
// which each handler puts back after its recursive expansion.
static tree op(tree t, int i) { return tree_operand(t, i); }
static tree sizetype_node(void) { return size_type_table[SIZETYPE]; }

static bool string_address_p(tree t)
{
  return t->code == ADDR_EXPR && op(t, 0)->code == STRING_CST;
}

// Recognises the address of a string literal, alone or added to something in either order, after
// stripping conversions that keep the mode. For "abc" + 2 it returns the literal and sets *offset
// to 2. The offset may be non-constant or beyond the end, so callers must check it; on a null
// return *offset is not written.
tree string_constant_at_address(tree arg, tree *offset)
{
  arg = strip_mode_preserving_nops(arg);
  if (string_address_p(arg)) {
    *offset = size_int(0);
    return op(arg, 0);
  }
  if (arg->code != PLUS_EXPR)
    return nullptr;
  tree a = strip_mode_preserving_nops(op(arg, 0)), b = strip_mode_preserving_nops(op(arg, 1));
  if (string_address_p(a)) {
    *offset = language_hooks->convert_to_type(sizetype_node(), b);
    return op(a, 0);
  }
  if (string_address_p(b)) {
    *offset = language_hooks->convert_to_type(sizetype_node(), a);
    return op(b, 0);
  }
  return nullptr;
}

static tree strip_offset_wrappers(tree t, bool with_record)
{
  while (t->code == NON_LVALUE_EXPR || t->code == NOP_EXPR || t->code == CONVERT_EXPR
         || (with_record && t->code == WITH_RECORD_EXPR))
    t = op(t, 0);
  return t;
}

// Tests whether OFFSET has the form -(&OBJECT) & MASK, the amount that rounds the object's address
// up to a power of two. With mask 255 and address 0x1234 the offset is 0xCC, and the sum 0x1300 is
// a multiple of 256.
int aligning_offset_p(tree offset, tree object)
{
  offset = strip_offset_wrappers(offset, true);
  if (offset->code != BIT_AND_EXPR)
    return 0;
  tree mask = op(offset, 1);
  if (mask->code != INTEGER_CST || !int_cst_fits_host_p(mask, 1))
    return 0;
  uint64_t m = int_cst_low(mask);
  // Accepts masks of the form 2^n - 1 above 128. 255 passes because 256 & 255 is 0; 127 is too
  // small, and 300 fails because 301 & 300 is not 0.
  if (m <= 128 || ((m + 1) & m) != 0)
    return 0;
  tree negated = strip_offset_wrappers(op(offset, 0), false);
  if (negated->code != NEGATE_EXPR)
    return 0;
  tree address = strip_offset_wrappers(op(negated, 0), false);
  if (address->code != ADDR_EXPR)
    return 0;
  tree target = op(address, 0);
  // A placeholder of the same type also matches, as it stands for an object that is supplied
  // during expansion.
  return target == object
         || (target->code == PLACEHOLDER_EXPR && target->type == object->type);
}

// True for a constant index under LENGTH; a null or variable index gives false. It must be called
// before string_character, which reads the literal's bytes without a bound check of its own.
static bool index_below_p(tree index, int64_t length)
{
  return index && index->code == INTEGER_CST && int_cst_fits_host_p(index, 1)
         && tree_low_cst(index, 1) < length;
}

static bool byte_integer_mode_p(machine_mode m)
{
  return mode_class(m) == MODE_CLASS_INT && mode_bytes(m) == 1;
}

static rtx string_character(tree string, tree index, machine_mode mode)
{
  // Reading through signed char makes byte 0xFF come out as -1, in keeping with the RTL rule that
  // integer constants are held sign-extended from their mode.
  signed char c = string->str.pointer[tree_low_cst(index, 1)];
  return make_shared_const_int(sign_extend_to_mode_width(c, mode));
}

// Reads of a literal through a pointer become constants, so *("abc" + 1) yields 98. Everything
// else becomes a memory reference whose attributes come from the tree.
static rtx expand_indirect_ref(expr_case *c)
{
  tree pointer = op(c->exp, 0), index = nullptr;
  tree string = string_constant_at_address(pointer, &index);
  // A store has to have a memory reference to write to, so a write is never folded to the
  // character.
  if (string && index_below_p(index, string->str.length) && byte_integer_mode_p(c->mode)
      && c->modifier != MODIFIER_WRITE)
    return string_character(string, index, c->mode);
  // MODIFIER_SUM allows the pointer to come back as an unfinished sum, which the next step can fit
  // into an addressing mode without first computing it in a register.
  rtx address = expand_expr(pointer, nullptr, VOIDmode, MODIFIER_SUM);
  address = make_valid_memory_address(c->mode, address);
  rtx mem = make_mem_rtx(c->mode, address);
  apply_mem_attributes(mem, c->exp, 0);
  tree_code tc = c->type->code;
  // A store to a whole record with read-only fields is marked unchanging so that it is seen to
  // conflict with reads of those fields, which carry the same mark.
  if (c->modifier == MODIFIER_WRITE
      && (tc == RECORD_TYPE || tc == UNION_TYPE || tc == QUAL_UNION_TYPE)
      && type_has_readonly_fields_p(c->type))
    mem->unchanging = 1;
  return mem;
}

/* The folded value of element INDEX of a read-only initialised array
   variable, or null. */
static rtx fold_initialized_array_element(expr_case *c, tree array, tree index)
{
  tree init = array->decl.initial;
  if (init->code == CONSTRUCTOR) {
    tree elem = op(init, 1);
    // Elements without a constant purpose are passed over. If none matches, the result is null and
    // the caller falls back to an ordinary memory access.
    while (elem && !(elem->list.purpose && elem->list.purpose->code == INTEGER_CST
                     && int_cst_equal_p(elem->list.purpose, index)))
      elem = elem->chain;
    // An element with side effects is not folded, because each reference would then run those
    // effects again.
    if (elem && !elem->list.value->f.side_effects_flag)
      return expand_expr(fold(elem->list.value), c->target, c->tmode, c->modifier);
  } else if (init->code == STRING_CST && index_below_p(index, init->str.length)) {
    machine_mode m = type_mode(init->type->type);
    if (byte_integer_mode_p(m))
      return string_character(init, index, m);
  }
  return nullptr;
}

/* The folds of an array reference with a constant index; null when the
   reference must be expanded as a component access. */
static rtx fold_array_ref(expr_case *c)
{
  tree array = op(c->exp, 0);
  if (array->type->code != ARRAY_TYPE)
    abort_with_location("expr", __LINE__, "expand_expr");
  tree domain = array->type->typ.values;
  tree low = domain && domain->typ.minval ? domain->typ.minval
                                           : standard_nodes[SN_INTEGER_ZERO];
  tree index = language_hooks->convert_to_type(sizetype_node(), op(c->exp, 1));
  // Rebases the index to zero: in an array declared 1..10, index 3 becomes 2. The tests below
  // treat the index as a position from the first element.
  if (!int_cst_zero_p(low))
    index = size_binop(MINUS_EXPR, index, language_hooks->convert_to_type(sizetype_node(), low));
  // These callers want a location, and a folded element would give them a value without an
  // address.
  if (c->modifier == MODIFIER_CONST_ADDRESS || c->modifier == MODIFIER_INITIALIZER)
    return nullptr;
  if (array->code == STRING_CST && index_below_p(index, array->str.length)
      && byte_integer_mode_p(c->mode))
    return string_character(array, index, c->mode);
  if (array->code == CONSTRUCTOR && !array->f.side_effects_flag && index->code == INTEGER_CST) {
    tree elem = op(array, 1);
    // Elements are found by position here, not by purpose. The walk stops at the end of the chain,
    // so a large index ends with a null element.
    for (uint64_t i = int_cst_low(index); elem && i; i--)
      elem = elem->chain;
    // The walk counted the low word alone. The high word must be zero too, or an index of 2^64 + 1
    // would pick element 1.
    if (elem && int_cst_high(index) == 0)
      return expand_expr(fold(elem->list.value), c->target, c->tmode, c->modifier);
    return nullptr;
  }
  // The initialiser can stand for the variable's contents only if the variable is read-only and
  // has no side effects, and if a valid initialiser is known. This fold is also limited to
  // optimised compilation.
  if (optimization_level >= 1 && array->code == VAR_DECL && array->f.readonly_flag
      && !array->f.side_effects_flag && array->decl.initial
      && array->decl.initial != error_mark_node() && index->code == INTEGER_CST)
    return fold_initialized_array_element(c, array, index);
  return nullptr;
}

/* A field read straight from a constructor value; null when the field
   has no usable element. */
static rtx constructor_field_value(expr_case *c)
{
  tree ctor = op(c->exp, 0), field = op(c->exp, 1);
  if (ctor->code != CONSTRUCTOR || tree_rtx_operand(ctor, 0))
    return nullptr;
  for (tree elt = op(ctor, 1); elt; elt = elt->chain) {
    if (elt->list.purpose != field)
      continue;
    machine_mode fm = decl_mode(field);
    // A bit field qualifies only if its mode is an integer mode of at most 64 bits, since the
    // masking and shifting below work on a single integer. Otherwise the search goes on and may
    // end in null.
    if (field->decl.bit_field_flag
        && !(mode_class(fm) == MODE_CLASS_INT && mode_bits(fm) <= 64))
      continue;
    rtx value = expand_expr(elt->list.value, c->target, c->tmode, c->modifier);
    if (!field->decl.bit_field_flag)
      return value;
    int64_t width = tree_low_cst(field->decl.size, 1);
    machine_mode im = type_mode(field->type);
    // The element's value may have more bits than the field can hold, so it is cut to the width as
    // a store and reload would do. An unsigned field of width 3 is masked with 7.
    if (field->type->f.unsigned_flag)
      return expand_bitwise_and(im, value,
                                make_const_int_in_mode((int64_t) (((uint64_t) 1 << width) - 1), im),
                                c->target);
    // A signed field is shifted up to the top of its mode and back down arithmetically. With 32
    // bits and width 3 the count is 29, so the value 5 (binary 101) reads as -3.
    tree count = make_int_constant((uint64_t) ((int64_t) mode_bits(im) - width), 0);
    value = expand_shift(LSHIFT_EXPR, im, value, count, c->target, 0);
    return expand_shift(RSHIFT_EXPR, im, value, count, c->target, 0);
  }
  return nullptr;
}

// The result of decomposing one reference, passed between the steps of expand_component_access.
// Those steps may change it: add_variable_offset can move bitpos into the address and clear it.
struct reference_parts {
  tree object;
  // Both are in bits. A negative bitsize gets no size comparison in extract_as_bit_field_p.
  int64_t bitsize, bitpos;
  // The variable part of the position in bytes, added to bitpos; null when the position is
  // constant.
  tree offset;
  // VOIDmode here forces extraction as a bit field.
  machine_mode mode1;
  int unsignedp, volatilep;
  rtx first;                    /* the object's rtx as first expanded */
};

// The size in bytes, or -1 when the type is null or its size is absent, variable or too large for
// a host integer.
static int64_t type_byte_size(tree type)
{
  tree size = type ? type->typ.size_unit : nullptr;
  return size && size->code == INTEGER_CST && int_cst_fits_host_p(size, 0)
             ? tree_low_cst(size, 0) : -1;
}

static tree const_variant(tree type)
{
  return type_variant_with_quals(type, type_qualifiers(type) | TYPE_QUAL_CONST);
}

/* The object of a reference with a variable offset must be in memory. */
static rtx object_in_memory(tree reference, tree object, rtx op0)
{
  rtx_code code = rtx_code_of(op0);
  // Registers have no address to add an offset to, so the value is given a place in memory first.
  if (code == REG || code == SUBREG || code == CONCAT || code == ADDRESSOF) {
    tree saved = op(reference, 0);
    // A saved expression is moved to the stack itself, not copied, so that later uses share the
    // same place. Its rtx must be read again afterwards because the move replaces its home.
    if (saved->code == SAVE_EXPR) {
      move_variable_to_stack(saved);
      op0 = tree_rtx_operand(saved, 2);
    } else {
      rtx memory = allocate_temp_for_type(const_variant(object->type), 1, 1, 1);
      emit_move_insn(memory, op0);
      op0 = memory;
    }
  }
  if (rtx_code_of(op0) != MEM)
    abort_with_location("expr", __LINE__, "expand_expr");
  return op0;
}

static rtx add_variable_offset(expr_case *c, reference_parts *r, rtx op0)
{
  rtx offset = expand_expr(r->offset, nullptr, VOIDmode, MODIFIER_SUM);
  op0 = object_in_memory(c->exp, r->object, op0);
  // The offset is about to join an address, so it must have the pointer's mode.
  if (rtx_mode_of(offset) != pointer_machine_mode)
    offset = convert_rtx_to_mode(pointer_machine_mode, offset, 0);
  unsigned natural = mode_natural_alignment(r->mode1);
  // When the constant part falls on a whole, naturally aligned element of a block object, it goes
  // into the address before the variable part. With bitsize 32, bitpos 64 and alignment 32, the
  // address moves 8 bytes and bitpos becomes 0, leaving a reference in the field's own mode.
  if (rtx_mode_of(op0) == BLKmode && rtx_mode_of(mem_address(op0)) != VOIDmode
      && r->bitsize != 0 && natural != 0 && r->bitpos % r->bitsize == 0
      && r->bitsize % natural == 0 && mem_align(op0) == natural) {
    op0 = mem_at_offset(op0, r->mode1, r->bitpos / 8, 1, 1);
    r->bitpos = 0;
  }
  // The largest power of two known to divide the offset tells how much alignment the resulting
  // reference can still claim.
  return mem_plus_variable_offset(op0, offset, (unsigned) largest_pow2_divisor(r->offset));
}

// Chooses between extract_field and plain_field. Extraction is needed when there is no field mode,
// when the object sits in a register, when the machine cannot load the mode directly, or when the
// type's constant size differs from the reference's, such as a 32-bit type over 24 bits.
static bool extract_as_bit_field_p(expr_case *c, reference_parts *r, rtx op0)
{
  if (r->mode1 == VOIDmode || rtx_code_of(op0) == REG || rtx_code_of(op0) == SUBREG)
    return true;
  mode_class_kind k = mode_class(c->mode);
  // Complex modes are exempt from the direct-load test, and so are callers that want an address,
  // for whom nothing is loaded.
  if (r->mode1 != BLKmode && !direct_load_flags[r->mode1] && k != MODE_CLASS_COMPLEX_INT
      && k != MODE_CLASS_COMPLEX_FLOAT && c->modifier != MODIFIER_CONST_ADDRESS
      && c->modifier != MODIFIER_INITIALIZER)
    return true;
  tree size = c->type->typ.size;
  return r->bitsize >= 0 && size && size->code == INTEGER_CST
         && int_cst_compare_host(size, (uint64_t) r->bitsize) != 0;
}

static void note_pointer_alignment(rtx mem)
{
  if (rtx_code_of(mem) == MEM && rtx_code_of(mem_address(mem)) == REG)
    set_reg_pointer_align(mem_address(mem), mem_align(mem));
}

static rtx extract_blk_field(expr_case *c, reference_parts *r, rtx op0)
{
  // A block move needs an address at both ends and a start on a byte boundary; anything else
  // aborts.
  if (rtx_code_of(op0) != MEM || (c->target && rtx_code_of(c->target) != MEM)
      || r->bitpos % 8 != 0)
    abort_with_location("expr", __LINE__, "expand_expr");
  op0 = mem_at_offset(op0, VOIDmode, r->bitpos / 8, 1, 1);
  rtx target = c->target ? c->target : allocate_temp_for_type(c->type, 0, 1, 1);
  // The bit count is rounded up to whole bytes, so 20 bits copy 3 bytes. An empty field emits no
  // move.
  if (r->bitsize)
    emit_block_move(target, op0, make_shared_const_int((r->bitsize + 7) / 8));
  return target;
}

static rtx extract_field(expr_case *c, reference_parts *r, rtx op0)
{
  machine_mode ext = c->mode;
  // A block-mode field is copied as a block if source and target are both in memory and the field
  // starts on a byte. Otherwise it is pulled out as an integer of exactly its size; if no such
  // mode exists, the block path is taken after all.
  if (ext == BLKmode && !(c->target && rtx_code_of(op0) == MEM
                          && rtx_code_of(c->target) == MEM && r->bitpos % 8 == 0)) {
    ext = mode_of_size_in_class((unsigned) r->bitsize, MODE_CLASS_INT);
    if (ext == VOIDmode)
      ext = BLKmode;
  }
  if (ext == BLKmode)
    return extract_blk_field(c, r, op0);
  op0 = ensure_valid_mem(op0);
  note_pointer_alignment(op0);
  rtx value = extract_bit_field(op0, (unsigned) r->bitsize, (unsigned) r->bitpos, r->unsignedp,
                                c->target, ext, ext, type_byte_size(r->object->type));
  if (c->mode != BLKmode)
    return value;
  // The caller expects a block-mode result but the value is now an integer, so it is stored in a
  // temporary and returned as a BLKmode view. The view is a copy because changing the mode in
  // place would alter the temporary's own rtx.
  rtx temp = allocate_temp_for_type(const_variant(language_hooks->type_for_machine_mode(ext, 0)), 0, 1, 1);
  emit_move_insn(temp, value);
  rtx blk = copy_rtx(temp);
  set_rtx_mode(blk, BLKmode);
  apply_mem_attributes(blk, c->exp, 0);
  return blk;
}

static rtx plain_field(expr_case *c, reference_parts *r, rtx op0)
{
  machine_mode mode1 = c->mode == BLKmode ? BLKmode : r->mode1;
  // Callers that want just an address or a sum may get one that is not yet valid for the machine;
  // others get it checked.
  bool unchecked = c->modifier == MODIFIER_CONST_ADDRESS || c->modifier == MODIFIER_SUM
                   || c->modifier == MODIFIER_INITIALIZER;
  op0 = mem_at_offset(op0, mode1, r->bitpos / 8, unchecked ? 0 : 1, 1);
  // With offset 0 and an unchanged mode the same rtx can come back. It may be the object's own
  // shared rtx, so it is copied before the field's attributes are set on it.
  if (op0 == r->first)
    op0 = copy_rtx(op0);
  apply_mem_attributes(op0, c->exp, 0);
  note_pointer_alignment(op0);
  if (r->volatilep)
    op0->volatil = 1;
  // The reference itself is returned when its mode suits the caller or a location was asked for.
  // Otherwise it is loaded into a target and widened by the field's signedness.
  if (c->mode == mode1 || mode1 == BLKmode || mode1 == c->tmode
      || c->modifier == MODIFIER_CONST_ADDRESS || c->modifier == MODIFIER_INITIALIZER)
    return op0;
  rtx target = c->target ? c->target
                         : gen_reg_rtx(c->tmode == VOIDmode ? c->mode : c->tmode);
  convert_move(target, op0, r->unsignedp);
  return target;
}

// Common path for fields, bit fields, array elements and array ranges. It expands the containing
// object, applies the variable offset, settles alignment and volatility, then extracts the field.
static rtx expand_component_access(expr_case *c)
{
  if (c->exp->code == COMPONENT_REF)
    if (rtx value = constructor_field_value(c))
      return value;
  reference_parts r = {};
  r.object = decompose_component_reference(c->exp, &r.bitsize, &r.bitpos, &r.offset, &r.mode1,
                                           &r.unsignedp, &r.volatilep);
  // If nothing was stripped, expanding the object below would come straight back here and never
  // end.
  if (r.object == c->exp)
    abort_with_location("expr", __LINE__, "expand_expr");
  tree otype = r.object->type;
  // The caller's target is meant for the field, so as a rule it is not offered to the containing
  // object. A union of non-constant size is the exception, as a temporary for it has no fixed
  // size.
  bool pass_target = otype->code == UNION_TYPE && otype->typ.size
                     && otype->typ.size->code != INTEGER_CST;
  expansion_modifier m = c->modifier == MODIFIER_INITIALIZER
                                 || c->modifier == MODIFIER_CONST_ADDRESS
                             ? c->modifier : MODIFIER_NORMAL;
  rtx op0 = expand_expr(r.object, pass_target ? c->target : nullptr, VOIDmode, m);
  r.first = op0;
  // A constant object has no parts to address. It goes into a register if it has a mode and the
  // offset is constant, and otherwise into the constant pool, where an address can be formed.
  if (constant_rtx_p(op0)) {
    machine_mode om = type_mode(otype);
    if (om != BLKmode && !r.offset)
      op0 = force_into_reg(om, op0);
    else
      op0 = ensure_valid_mem(place_in_constant_pool(om, op0));
  }
  if (r.offset)
    op0 = add_variable_offset(c, &r, op0);
  // The offset was computed to round the object's address up, so the result may claim 128-bit
  // alignment whatever the object itself had. A nonzero bitpos would spoil this.
  if (rtx_code_of(op0) == MEM && r.bitpos == 0 && r.offset && aligning_offset_p(r.offset, r.object))
    assign_mem_align(op0, 128);
  // The volatile mark belongs to this access alone, so an rtx shared with the object is copied
  // before it is set.
  if (rtx_code_of(op0) == MEM && r.volatilep && !op0->volatil) {
    if (op0 == r.first)
      op0 = copy_rtx(op0);
    op0->volatil = 1;
  }
  // A CONCAT holds a complex value in two separate parts and has no bit layout to cut from, so
  // just a reference to the whole value is accepted.
  if (rtx_code_of(op0) == CONCAT) {
    if (r.bitpos != 0 || r.bitsize != (int64_t) mode_bits(rtx_mode_of(op0)))
      abort_with_location("expr", __LINE__, "expand_expr");
    return op0;
  }
  if (extract_as_bit_field_p(c, &r, op0))
    return extract_field(c, &r, op0);
  return plain_field(c, &r, op0);
}

// Expands the load and hangs a REG_VTABLE_REF note on the insn that makes it, naming the table's
// symbol plus the constant offset.
static rtx expand_vtable_ref(expr_case *c)
{
  rtx last = current_last_insn();
  rtx value = expand_expr(op(c->exp, 0), c->target, c->tmode, c->modifier);
  rtx insn;
  if (rtx_code_of(value) == REG) {
    insn = current_last_insn();
    // A register result with no new insn leaves nothing that could carry the note.
    if (insn == last)
      abort_with_location("expr", __LINE__, "expand_expr");
    // The stream may end in a note or other non-insn, so the search steps back to the real one.
    if (!insn_class_p(insn))
      insn = preceding_nonnote_insn(insn);
  } else {
    rtx reg = gen_reg_rtx(rtx_mode_of(value));
    insn = emit_move_insn(reg, value);
    value = reg;
  }
  rtx table = decl_rtl_made(op(c->exp, 1));
  rtx symbolic = add_constant_to_rtx(mem_address(table), tree_low_cst(op(c->exp, 2), 0));
  // The note holds the bare sum, without the CONST wrapper.
  if (rtx_code_of(symbolic) == CONST)
    symbolic = rtx_op(symbolic, 0);
  insn_reg_notes(insn) = new_expr_list_node(REG_VTABLE_REF, symbolic, insn_reg_notes(insn));
  return value;
}

/* The number of moves a piece copy of the constructor's type would take
   reaches the move ratio. */
static bool costly_by_pieces_p(tree ctor)
{
  tree size = ctor->type->typ.size_unit;
  if (!size || size->code != INTEGER_CST || !int_cst_fits_host_p(size, 1))
    return false;
  uint64_t ratio = optimizing_for_size ? 3 : (uint64_t) active_costs->move_ratio;
  return move_by_pieces_ninsns(tree_low_cst(size, 1), ctor->type->typ.align) >= ratio;
}

static rtx expand_constructor(expr_case *c)
{
  tree ctor = c->exp;
  // With the value unused, the elements are still expanded for their side effects, and zero is
  // returned as a dummy.
  if (c->ignore) {
    for (tree elt = op(ctor, 1); elt; elt = elt->chain)
      expand_expr(elt->list.value, const0_rtx(), VOIDmode, MODIFIER_NORMAL);
    return const0_rtx();
  }
  // A static constructor is taken from constant memory if a block value has no usable target, if
  // its address is needed, or if building it would take many moves. Mostly zero ones are exempt
  // from the last case, as clearing and then storing a few fields is cheaper.
  bool in_memory = ctor->f.static_flag
                   && ((c->mode == BLKmode && !(c->target && safe_from_p(c->target, ctor, 1)))
                       || ctor->f.addressable_flag
                       || (costly_by_pieces_p(ctor) && !mostly_zero_constructor_p(ctor)));
  if (in_memory || (c->modifier == MODIFIER_INITIALIZER && ctor->f.constant_flag)) {
    rtx mem = constant_memory_reference_hook(ctor, 1);
    if (c->modifier != MODIFIER_CONST_ADDRESS && c->modifier != MODIFIER_INITIALIZER
        && c->modifier != MODIFIER_SUM)
      mem = ensure_valid_mem(mem);
    return mem;
  }
  rtx target = c->target;
  // The target cannot be used if the elements read from it: in p = {p.y, p.x}, storing the first
  // field would destroy a value the second still needs. A PARALLEL is spread over registers and
  // cannot be filled field by field.
  if (!target || !safe_from_p(target, ctor, 1) || rtx_code_of(target) == PARALLEL) {
    int quals = type_qualifiers(c->type) | (ctor->f.readonly_flag ? TYPE_QUAL_CONST : 0);
    target = allocate_temp_for_type(type_variant_with_quals(c->type, quals), 0,
                                    ctor->f.addressable_flag, 1);
  }
  store_constructor(ctor, target, 0, expression_size_constant(ctor));
  return target;
}

static rtx expand_placeholder(expr_case *c)
{
  tree saved = placeholder_list, entry = nullptr;
  tree object = find_placeholder_object(c->exp, &entry);
  if (!object)
    abort_with_location("expr", __LINE__, "expand_expr");
  // The object found may itself contain placeholders, and these refer to records further out. The
  // matched entry and those before it are therefore hidden while the object is expanded.
  placeholder_list = entry->chain;
  rtx value = expand_expr(object, c->original_target, c->tmode, c->modifier);
  placeholder_list = saved;
  return value;
}

static rtx expand_with_record(expr_case *c)
{
  // Pushes the record for placeholders inside operand 0 and pops it afterwards. The pop takes one
  // link, so nested expansions must leave the list as they found it.
  placeholder_list = cons_list_node(op(c->exp, 1), nullptr, placeholder_list);
  rtx value = expand_expr(op(c->exp, 0), c->original_target, c->tmode, c->modifier);
  placeholder_list = placeholder_list->chain;
  return value;
}

/* A value without a memory home gets one: the constant pool, the stack
   slot of a saved expression, or a temporary. */
static rtx memory_home(tree object, rtx value)
{
  if (constant_rtx_p(value))
    return place_in_constant_pool(type_mode(object->type), value);
  rtx_code code = rtx_code_of(value);
  if (code == REG || code == SUBREG || code == CONCAT || code == ADDRESSOF || code == PARALLEL) {
    // A saved expression gets its permanent home on the stack, so that its address stays the same
    // at every use.
    if (object->code == SAVE_EXPR) {
      move_variable_to_stack(object);
      return tree_rtx_operand(object, 2);
    }
    rtx memory = allocate_temp_for_type(object->type, 1, 1, 1);
    if (code == PARALLEL)
      emit_group_store(memory, value, type_byte_size(object->type));
    else
      emit_move_insn(memory, value);
    return memory;
  }
  return value;
}

static rtx finish_address(expr_case *c, rtx address)
{
  if (flag_force_addr && rtx_code_of(address) != REG
      && (c->modifier == MODIFIER_NORMAL || c->modifier == MODIFIER_WRITE))
    address = force_into_reg(pointer_machine_mode, address);
  // Records the alignment of the pointed-to type, or 8 bits if there is none. Registers with the
  // volatil bit set are left alone.
  if (rtx_code_of(address) == REG && !address->volatil)
    set_reg_pointer_align(address, c->type->type ? c->type->type->typ.align : 8);
  return address;
}

// Expands the operand as a location, gives it a memory home if it has none, and returns the
// address in the form the modifier asks for.
static rtx expand_addr_expr(expr_case *c)
{
  tree object = op(c->exp, 0);
  // A nested function may need its static chain, so its address is that of a trampoline, unless
  // the declaration or the expression is flagged as not needing one.
  if (object->code == FUNCTION_DECL && object->decl.context
      && object->decl.context->code == FUNCTION_DECL && !object->decl.regdecl_flag
      && !c->exp->f.static_flag)
    return finish_address(c, force_rtx_to_operand(nested_function_trampoline_address(object),
                                                  c->target));
  if (object == error_mark_node())
    return const0_rtx();
  // Outside a function there is no insn stream to compute into, so a constant operand must be
  // placed in static memory.
  if (!current_function_record && (object->code == CONSTRUCTOR || constant_class_p(object)))
    return finish_address(c, mem_address(constant_memory_reference_hook(object, 0)));
  rtx value = expand_expr(object, c->ignore ? const0_rtx() : nullptr, VOIDmode,
                          c->modifier == MODIFIER_INITIALIZER ? MODIFIER_INITIALIZER
                                                              : MODIFIER_CONST_ADDRESS);
  if (c->ignore)
    return value;
  // The address may be used after pending increments are carried out, so it is protected from them
  // first.
  value = shield_from_increment_queue(value, 1);
  value = memory_home(object, value);
  if (rtx_code_of(value) != MEM)
    abort_with_location("expr", __LINE__, "expand_expr");
  // Once its address escapes, a temporary slot must not be reused as if nothing referred to it.
  // The mark has to be made before the address is handed out.
  flag_temp_slot_address_taken(value);
  if (c->modifier == MODIFIER_SUM || c->modifier == MODIFIER_INITIALIZER)
    return mem_address(value);
  return finish_address(c, force_rtx_to_operand(mem_address(value), c->target));
}

// Dispatches on the tree code. An array element is tried as a fold first and falls back to a
// component access on null; a code that is not listed aborts.
rtx expand_reference_case(expr_case *c)
{
  switch (c->exp->code) {
  case INDIRECT_REF:
    return expand_indirect_ref(c);
  case ARRAY_REF:
    if (rtx folded = fold_array_ref(c))
      return folded;
    return expand_component_access(c);
  case COMPONENT_REF: case BIT_FIELD_REF: case ARRAY_RANGE_REF:
    return expand_component_access(c);
  case VTABLE_REF:
    return expand_vtable_ref(c);
  case CONSTRUCTOR:
    return expand_constructor(c);
  case PLACEHOLDER_EXPR:
    return expand_placeholder(c);
  case WITH_RECORD_EXPR:
    return expand_with_record(c);
  case ADDR_EXPR:
    return expand_addr_expr(c);
  default:      /* a buffer_ref among them */
    abort_with_location("expr", __LINE__, "expand_expr");
  }
}
