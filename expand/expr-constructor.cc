/* expand/expr-constructor.cc: storing constructors (brace initialisers and
   compound values) of records, unions, arrays and vectors into a target,
   with the choice between clearing the target first and storing every
   element; the zero tests that choice rests on. */
#include "expand/expand-internal.h"
#include "base/base.h"

#include <cstring>

// Expands a constructor into stores by walking its element list, after deciding whether to zero
// the whole target first. Control enters at the dispatcher at the end, which picks the record,
// array or set path by type. Records and arrays pass their elements on to a common routine that
// either stores a plain value or, for a nested constructor, calls the dispatcher again. The
// "cleared" flag travels down this recursion: it promises that the target is already zero, so that
// inner levels neither clear again nor store zeros. Clearing must therefore come before the first
// element store.
static tree op(tree t, int i) { return tree_operand(t, i); }
static tree ssizetype_node(void) { return size_type_table[SSIZETYPE]; }

static bool host_constant_p(tree t, int positive)
{
  // A null tree gives false, so absent sizes and bounds can be passed. The test guards the calls
  // of tree_low_cst, which need a constant that fits.
  return t && t->code == INTEGER_CST && int_cst_fits_host_p(t, positive);
}

[[noreturn]] static void constructor_failure(int line)
{
  abort_with_location("expr", line, "store_constructor");
}

/* The zero constant of MODE, for clearing a register target. */
static rtx zero_of_mode(machine_mode mode)
{
  rtx zero = mode_constants[0][mode];
  return zero ? zero : gen_const_vector_0(mode);
}

static void emit_clobber_of(rtx target)
{
  // The clobber marks the old contents as dead, so that stores into parts of the target do not
  // seem to keep an earlier value alive.
  emit_insn_at_end(make_rtx_e(CLOBBER, VOIDmode, target));
}

/* ---- Zero tests ---- */

int constructor_all_zero_p(tree exp)
{
  // A result of 0 means "not known to be zero": whatever is not a constant or a constructor falls
  // to the default. Callers skip stores on a result of 1, so a doubtful case must stay 0.
  switch (exp->code) {
  case CONVERT_EXPR: case NOP_EXPR: case NON_LVALUE_EXPR: case VIEW_CONVERT_EXPR:
    return constructor_all_zero_p(op(exp, 0));
  case INTEGER_CST:
    return int_cst_zero_p(exp);
  case REAL_CST:
    /* Bit for bit, so that minus zero is not zero. */
    return std::memcmp(&exp->real_cst.value, &real_constants[0], sizeof(ereal_value)) == 0;
  case COMPLEX_CST:
    return constructor_all_zero_p(exp->complex.real_part)
           && constructor_all_zero_p(exp->complex.imag_part);
  case VECTOR_CST:
    for (tree elt = exp->vector.elements; elt; elt = elt->chain)
      if (!constructor_all_zero_p(elt->list.value))
        return 0;
    return 1;
  case CONSTRUCTOR:
    // Elements of a set name its members, not values, so even the element 0 turns a bit on. Only
    // an empty list is zero.
    if (exp->type->code == SET_TYPE)
      return op(exp, 1) == nullptr;
    for (tree elt = op(exp, 1); elt; elt = elt->chain)
      if (!constructor_all_zero_p(elt->list.value))
        return 0;
    // Also reached with an empty list, as elements that are not listed count as zero.
    return 1;
  default:
    return 0;
  }
}

int mostly_zero_constructor_p(tree exp)
{
  if (exp->code != CONSTRUCTOR)
    return constructor_all_zero_p(exp);
  if (exp->type->code == SET_TYPE)
    return op(exp, 1) == nullptr;
  int64_t elements = 0, zeros = 0;
  for (tree elt = op(exp, 1); elt; elt = elt->chain) {
    elements++;
    if (mostly_zero_constructor_p(elt->list.value))
      zeros++;
  }
  // At least three quarters must be zero: 3 of 4 gives 12 >= 12 and passes, 2 of 3 gives 8 >= 9
  // and fails. An empty constructor passes with 0 >= 0. A nested constructor counts as one
  // element, whatever its size.
  return 4 * zeros >= 3 * elements;
}

/* ---- One element ---- */

void store_constructor_element(rtx target, int64_t bitsize, int64_t bitpos, machine_mode mode,
                               tree value, tree type, int cleared, int64_t alias_set)
{
  // Recursion needs a target that can be addressed by itself: a whole byte position, and memory
  // unless the position is 0. Other values, and constructors in odd bit positions, go through
  // store_field.
  if (value->code != CONSTRUCTOR || bitpos % 8 != 0
      || (bitpos != 0 && target->code != MEM)) {
    store_field(target, bitsize, bitpos, mode, value, VOIDmode, 0, type, alias_set);
    return;
  }
  if (target->code == MEM) {
    machine_mode own = rtx_mode_of(target);
    // The target's own mode is kept only where the position suits its alignment. At bitpos 32 a
    // mode aligned to 64 bits gives way to BLKmode.
    machine_mode at = own == BLKmode || bitpos % mode_natural_alignment(own) != 0 ? BLKmode : own;
    target = mem_at_offset(target, at, bitpos / 8, 1, 1);
    if (!target->jump_flag && mem_alias_set(target) != 0) {
      // The MEM may be shared with other elements, so the alias set is changed on a copy. A set
      // jump_flag means that the alias set of the enclosing object has to stay.
      target = copy_rtx(target);
      assign_mem_alias_set(target, alias_set);
    }
  }
  // An unknown bitsize of -1 becomes size 0 by integer division, and size 0 turns off the clearing
  // that depends on a known size.
  store_constructor(value, target, cleared, bitsize / 8);
}

/* ---- Records and unions ---- */

/* Clears the record target first when that pays; 1 when it is cleared. */
int record_constructor_clears_first(tree exp, rtx target, int cleared, int64_t size)
{
  tree type = exp->type;
  machine_mode mode = rtx_mode_of(target);
  if (cleared)
    return 1;
  // An empty union has no field to store, so clearing is all the initialisation it gets.
  if ((type->code == UNION_TYPE || type->code == QUAL_UNION_TYPE) && !op(exp, 1)) {
    clear_block(target, expand_expression_size(exp));
    return 1;
  }
  // A constant constructor in a register of up to 8 bytes starts from one move of zero, whether or
  // not fields are missing.
  if (target->code == REG && exp->f.static_flag && mode_bytes(mode) <= 8) {
    emit_move_insn(target, zero_of_mode(mode));
    return 1;
  }
  // Missing fields must read as zero, so 3 values for 4 fields force the clearing; a complete but
  // mostly zero list gets it to save stores. A register qualifies only if its mode covers exactly
  // SIZE bytes.
  if (size > 0
      && (chain_length(op(exp, 1)) != count_field_decls(type) || mostly_zero_constructor_p(exp))
      && (target->code != REG || (int64_t) mode_bytes(mode) == size)) {
    clear_block(target, make_shared_const_int(size));
    return 1;
  }
  return 0;
}

/* TARGET moved by the variable byte offset of a field. */
static rtx add_variable_field_offset(tree exp, rtx target, tree offset)
{
  // The offset may depend on a field of the record itself. WITH_RECORD_EXPR ties the placeholder
  // to the target, so that the value is read from the object being built; fields the offset
  // depends on must be stored by then.
  if (mentions_placeholder_p(offset))
    offset = build(WITH_RECORD_EXPR, size_type_table[SIZETYPE], offset,
                   build_tree_from_rtx(exp->type, target));
  rtx offset_rtx = expand_expr(offset, nullptr, VOIDmode, MODIFIER_NORMAL);
  if (target->code != MEM)
    constructor_failure(__LINE__);
  if (rtx_mode_of(offset_rtx) != DImode)
    offset_rtx = convert_rtx_to_mode(DImode, offset_rtx, 0);
  // The largest power of two dividing the offset bounds the alignment that is still known: an
  // offset of n * 12 keeps 4.
  return mem_plus_variable_offset(target, offset_rtx, (unsigned) largest_pow2_divisor(offset));
}

/* The flags a field gives the place it is stored in. */
static rtx destination_for_field(rtx to, rtx target, tree field)
{
  if (field->f.readonly_flag) {
    if (to->code == MEM) {
      // The flag belongs to this field alone, so it goes on a copy; TARGET is used again for the
      // fields that follow.
      to = copy_rtx(to);
      to->unchanging = 1;
    } else if (target->code == REG)
      target->unchanging = 1;
  }
  if (to->code == MEM && !to->jump_flag && field->decl.non_addressable_flag) {
    to = copy_rtx(to);
    // This flag makes store_constructor_element leave the alias set alone, so the field is
    // accessed under the set of its record.
    to->jump_flag = 1;
  }
  return to;
}

static void store_record_element(tree exp, rtx target, tree field, tree value, int cleared)
{
  // A size of -1 stands for one that is not a known constant.
  int64_t bitsize = host_constant_p(field->decl.size, 1) ? tree_low_cst(field->decl.size, 1) : -1;
  machine_mode mode = field->decl.bit_field_flag ? VOIDmode : decl_mode(field);
  tree offset = decl_field_offset(field);
  int64_t bitpos;
  rtx to = target;
  // With constant offsets the whole position goes into bitpos. Otherwise the byte offset is added
  // to the address at run time and bitpos keeps only the bit remainder.
  if (host_constant_p(offset, 0) && host_constant_p(field_bit_offset(field), 0))
    bitpos = field_bit_offset_int(field);
  else {
    bitpos = tree_low_cst(decl_field_bit_offset(field), 0);
    to = add_variable_field_offset(exp, target, offset);
  }
  to = destination_for_field(to, target, field);
  store_constructor_element(to, bitsize, bitpos, mode, value, exp->type, cleared,
                            alias_set_of_tree(field->type));
}

static void store_record_constructor(tree exp, rtx target, int cleared, int64_t size)
{
  cleared = record_constructor_clears_first(exp, target, cleared, size);
  if (!cleared)
    emit_clobber_of(target);
  for (tree elt = op(exp, 1); elt; elt = elt->chain) {
    tree field = elt->list.purpose, value = elt->list.value;
    // Zero values may be skipped only after clearing; without it the target still holds old data.
    // Elements that name no field are passed over.
    if (!field || (cleared && constructor_all_zero_p(value)))
      continue;
    store_record_element(exp, target, field, value, cleared);
  }
}

/* ---- Arrays and vectors ---- */

struct array_store {
  tree type, elttype, domain;
  int const_bounds;
  // Both bounds are 0 when const_bounds is 0, so they mean nothing without that flag.
  int64_t minelt, maxelt;
  machine_mode mode;            /* of an element */
  int64_t bitsize;              /* of an element; -1 unknown */
  // Set only after the clearing decision, and read by each element store, so it must be filled in
  // before the element loop.
  int cleared;
};

static tree array_domain(tree type)
{
  if (type->code != VECTOR_TYPE)
    return type->typ.values;
  // A vector type has no domain of its own: it is taken from the array type of the first field of
  // the record kept in its values. Null results if the record or field is absent.
  tree record = type->typ.values;
  tree field = record ? record->typ.values : nullptr;
  return field ? field->type->typ.values : nullptr;
}

static void describe_array(array_store *a, tree type)
{
  a->type = type;
  a->elttype = type->type;
  a->domain = array_domain(type);
  a->const_bounds = a->domain && host_constant_p(a->domain->typ.minval, 0)
                    && host_constant_p(a->domain->typ.maxval, 0);
  a->minelt = a->const_bounds ? tree_low_cst(a->domain->typ.minval, 0) : 0;
  a->maxelt = a->const_bounds ? tree_low_cst(a->domain->typ.maxval, 0) : 0;
  a->mode = type_mode(a->elttype);
  // A mode fixes the size; only BLKmode elements need the size tree, which may be variable.
  if (a->mode != BLKmode)
    a->bitsize = mode_bits(a->mode);
  else
    a->bitsize = host_constant_p(a->elttype->typ.size, 1) ? tree_low_cst(a->elttype->typ.size, 1)
                                                           : -1;
}

/* Missing elements, unknown bounds or mostly zero values. */
int array_constructor_needs_clear(tree exp, int64_t minelt, int64_t maxelt, int const_bounds)
{
  if (!const_bounds)
    return 1;
  int64_t count = 0, zero_count = 0;
  for (tree elt = op(exp, 1); elt; elt = elt->chain) {
    tree index = elt->list.purpose;
    int64_t this_count = 1;
    if (index && index->code == RANGE_EXPR) {
      if (!host_constant_p(op(index, 0), 1) || !host_constant_p(op(index, 1), 1))
        return 1;
      // A range counts once for each index it covers, so 2 .. 5 adds 4.
      this_count = tree_low_cst(op(index, 1), 1) - tree_low_cst(op(index, 0), 1) + 1;
    }
    count += this_count;
    if (mostly_zero_constructor_p(elt->list.value))
      zero_count += this_count;
  }
  // Six values for bounds 0 .. 9 give 6 < 10 and ask for clearing. A full array of 11 with a zero
  // range of 10 does as well, by 40 >= 33.
  return count < maxelt - minelt + 1 || 4 * zero_count >= 3 * count;
}

/* TARGET with the keep-alias-set flag for an array whose components are
   not aliased. */
static rtx keep_alias_set_for_array(rtx target, tree type)
{
  if (target->code == MEM && !target->jump_flag && type->code == ARRAY_TYPE
      && type->typ.transparent_union_flag) {
    target = copy_rtx(target);
    target->jump_flag = 1;
  }
  return target;
}

/* The element of TARGET at the byte POSITION (a size-type tree). */
static rtx element_at_position(array_store *a, rtx target, tree position)
{
  rtx position_rtx = expand_expr(position, nullptr, VOIDmode, MODIFIER_NORMAL);
  rtx place = mem_plus_variable_offset(target, position_rtx,
                                       (unsigned) largest_pow2_divisor(position));
  return mem_at_offset(place, a->mode, 0, 1, 1);
}

/* The byte offset of the element INDEX as a signed size-type tree. */
static tree element_byte_offset(array_store *a, tree index)
{
  tree min = a->domain ? a->domain->typ.minval : nullptr;
  // Offsets count from the lower bound: with a minimum of 1 and 8-byte elements, index 4 gives (4
  // - 1) * 8 = 24. A zero or absent minimum needs no subtraction.
  if (min && !(min->code == INTEGER_CST && int_cst_zero_p(min)))
    index = fold(build(MINUS_EXPR, index->type, index, min));
  tree position = language_hooks->convert_to_type(ssizetype_node(), index);
  return size_binop(MULT_EXPR, position,
                    language_hooks->convert_to_type(ssizetype_node(), a->elttype->typ.size_unit));
}

/* A range of elements stored by a loop at run time. */
static void store_range_by_loop(array_store *a, rtx target, tree lo, tree hi, tree value)
{
  expand_expr(hi, nullptr, VOIDmode, MODIFIER_NORMAL);
  new_code_label();
  rtx after = new_code_label();
  int unsignedp = a->domain->f.unsigned_flag;
  tree index = make_decl_node(VAR_DECL, nullptr, a->domain);
  machine_mode index_mode = widened_mode_for_type(a->domain, type_mode(a->domain), &unsignedp, 0);
  rtx index_rtx = gen_reg_rtx(index_mode);
  // Giving the index variable a register as its rtl lets the trees built on it below expand to
  // that register.
  index->decl.rtl = index_rtx;
  if (value->code == SAVE_EXPR && !tree_rtx_operand(value, 2)) {
    // The value is computed once ahead of the loop, so that each pass reuses the saved result
    // instead of evaluating the expression again.
    expand_expr(value, const0_rtx(), VOIDmode, MODIFIER_NORMAL);
    flush_increment_queue();
  }
  store_expr(lo, index_rtx, 0);
  nesting_record *loop = begin_loop(0);
  // The address depends on the index register, so it has to be computed inside the loop.
  rtx place = element_at_position(a, target, element_byte_offset(a, index));
  if (value->code == CONSTRUCTOR)
    store_constructor(value, place, a->cleared, a->bitsize / 8);
  else
    store_expr(value, place, 0);
  // The test stands after the store and before the increment. For 3 .. 5 the loop stores 3, 4 and
  // 5 and leaves when 5 < 5 fails, so the index never steps past HI, which could overflow its
  // type. At least one element is stored.
  exit_loop_unless_condition(loop, build(LT_EXPR, int_type(), index, hi));
  tree one = language_hooks->convert_to_type(a->domain, standard_nodes[SN_INTEGER_ONE]);
  expand_increment_or_decrement(build(PREINCREMENT_EXPR, a->domain, index, one), 0, 0);
  expand_end_loop();
  emit_label_at_end(after);
}

/* A range unrolled into one store per element, or 0 when it takes a loop. */
static int store_range_unrolled(array_store *a, rtx target, tree lo, tree hi, tree value)
{
  if (!a->const_bounds || !host_constant_p(lo, 0) || !host_constant_p(hi, 0)
      || !host_constant_p(a->elttype->typ.size, 1))
    return 0;
  int64_t low = tree_low_cst(lo, 0), high = tree_low_cst(hi, 0);
  int64_t count = high - low + 1;
  int64_t eltsize = tree_low_cst(a->elttype->typ.size, 1);
  // In memory, two elements are unrolled at any size and more only up to 40 bytes: ten of 32 bits
  // give 320 > 320, false, and are unrolled, while eleven take the loop.
  if (target->code == MEM && count > 2 && eltsize * count > 40 * 8)
    return 0;
  int64_t alias_set = alias_set_of_tree(a->elttype);
  // Positions are zero-based: with minelt 3, the range 5 .. 6 runs k from 2 to 3.
  for (int64_t k = low - a->minelt; k <= high - a->minelt; k++) {
    target = keep_alias_set_for_array(target, a->type);
    store_constructor_element(target, a->bitsize, k * eltsize, a->mode, value, a->type,
                              a->cleared, alias_set);
  }
  return 1;
}

static void store_array_element(array_store *a, rtx target, tree index, tree value, int64_t i)
{
  if (index && index->code == RANGE_EXPR) {
    if (!store_range_unrolled(a, target, op(index, 0), op(index, 1), value))
      store_range_by_loop(a, target, op(index, 0), op(index, 1), value);
    return;
  }
  // A variable index or element size leaves no constant bit position, so the address is computed
  // at run time. Without an index, the place in the list serves as one.
  if ((index && !host_constant_p(index, 0)) || !host_constant_p(a->elttype->typ.size, 1)) {
    tree position = index ? element_byte_offset(a, index)
                          : size_binop(MULT_EXPR, size_constant_of_kind(i, SSIZETYPE),
                                       language_hooks->convert_to_type(ssizetype_node(),
                                                                       a->elttype->typ.size_unit));
    store_expr(value, element_at_position(a, target, position), 0);
    return;
  }
  int64_t eltsize = tree_low_cst(a->elttype->typ.size, 1);
  // With minelt 1 and 32-bit elements, index 4 gives (4 - 1) * 32 = 96.
  int64_t bitpos = (index ? tree_low_cst(index, 0) - a->minelt : i) * eltsize;
  target = keep_alias_set_for_array(target, a->type);
  store_constructor_element(target, a->bitsize, bitpos, a->mode, value, a->type, a->cleared,
                            alias_set_of_tree(a->elttype));
}

static void store_array_constructor(tree exp, rtx target, int cleared, int64_t size)
{
  array_store a;
  describe_array(&a, exp->type);
  // A constant constructor bound for a register starts from zero even when it lists every element.
  int need_to_clear = cleared || (target->code == REG && exp->f.static_flag)
                      || array_constructor_needs_clear(exp, a.minelt, a.maxelt, a.const_bounds);
  if (need_to_clear && size > 0) {
    if (!cleared) {
      if (target->code == REG)
        emit_move_insn(target, zero_of_mode(rtx_mode_of(target)));
      else
        clear_block(target, make_shared_const_int(size));
    }
    // From here on zero elements can be skipped, at this level and in nested constructors.
    cleared = 1;
  } else if (target->code == REG)
    emit_clobber_of(target);
  a.cleared = cleared;
  int64_t i = 0;
  // The counter also advances over skipped elements, since an element without an index takes its
  // position from it.
  for (tree elt = op(exp, 1); elt; elt = elt->chain, i++) {
    if (cleared && constructor_all_zero_p(elt->list.value))
      continue;
    store_array_element(&a, target, elt->list.purpose, elt->list.value, i);
  }
}

/* ---- Dispatch ---- */

void store_constructor(tree exp, rtx target, int cleared, int64_t size)
{
  // SIZE is in bytes. A nonzero CLEARED is a promise by the caller that the target already holds
  // zeros; old contents would otherwise show through wherever a store is skipped.
  switch (exp->type->code) {
  case RECORD_TYPE: case UNION_TYPE: case QUAL_UNION_TYPE:
    store_record_constructor(exp, target, cleared, size);
    return;
  case ARRAY_TYPE: case VECTOR_TYPE:
    store_array_constructor(exp, target, cleared, size);
    return;
  case SET_TYPE:
    store_set_constructor(exp, target, cleared, size);
    return;
  default:
    constructor_failure(__LINE__);
  }
}
