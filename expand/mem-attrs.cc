/* expand/mem-attrs.cc: the flags and memory attributes a MEM takes from
   the type, declaration or expression it refers to (alias set, the
   expression and offset, size, alignment). */
#include "expand/expand.h"
#include "base/base.h"

// Fills in the flags and the interned attribute record of a MEM from the type, declaration or
// expression it stands for. set_mem_attributes_minus_bitpos starts from the record REF already
// has, or from defaults, and lets the type and then the expression override parts of it in one
// tree_attributes. The expression helpers write only what they can establish, so a shape they do
// not recognize leaves the earlier values standing. The record is interned once, after the bit
// position has been applied.
static bool aggregate_type_p(tree type)
{
  switch (type->code) {
  case ARRAY_TYPE: case SET_TYPE: case RECORD_TYPE: case UNION_TYPE:
  case QUAL_UNION_TYPE:
    return true;
  default:
    return false;
  }
}

static tree strip_conversions(tree t)
{
  while (t->code == NOP_EXPR || t->code == CONVERT_EXPR
         || t->code == NON_LVALUE_EXPR || t->code == VIEW_CONVERT_EXPR
         || t->code == SAVE_EXPR)
    t = tree_operand(t, 0);
  return t;
}

// Rebuilds a chain of COMPONENT_REFs so that its innermost object is a declaration or null. For
// p->a.b the base is an INDIRECT_REF, so the result is a new a.b chain over a null base. T itself
// is not modified, and is returned as is when its base needs no change.
tree component_ref_with_decl_base(tree t)
{
  tree object = tree_operand(t, 0);
  tree base;
  if (object->code == COMPONENT_REF) {
    base = component_ref_with_decl_base(object);
  } else {
    base = strip_conversions(object);
    if (base->code == PLACEHOLDER_EXPR) {
      tree cursor = nullptr;
      base = find_placeholder_object(base, &cursor);
    }
    if (base && !decl_p(base))
      base = nullptr;
  }
  if (base == object)
    return t;
  return build(COMPONENT_REF, t->type, base, tree_operand(t, 1));
}

static bool indirect_parm_noalias_p(tree t)
{
  return t->code == INDIRECT_REF && tree_operand(t, 0)->code == PARM_DECL
         && flag_argument_noalias > 1;
}

/* A term of an array reference's offset, guarded against placeholders. */
static tree placeholder_safe(tree term, tree ref)
{
  if (term->code != INTEGER_CST && mentions_placeholder_p(term))
    return build(WITH_RECORD_EXPR, term->type, term, ref);
  return term;
}

/* The byte offset of nested ARRAY_REFs from *REF's innermost object,
   which is stored back through REF. */
static tree array_ref_offset(tree *ref)
{
  // For a[2][3] with 4-byte elements and 40-byte rows, the first turn adds 3 * 4 and the second 2
  // * 40, giving 92.
  tree total = size_int(0);
  tree t = *ref;
  do {
    tree index = tree_operand(t, 1);
    tree domain = tree_operand(t, 0)->type->typ.values;
    tree low = domain ? domain->typ.minval : nullptr;
    // A nonzero or non-constant lower bound is subtracted: index 5 with lower bound 1 counts 4
    // elements. This comes before the placeholder guard so that the guard also covers a
    // placeholder in the bound.
    if (low && !(low->code == INTEGER_CST && int_cst_low(low) == 0
                 && int_cst_high(low) == 0))
      index = fold(build(MINUS_EXPR, index->type, index, low));
    index = placeholder_safe(index, t);
    tree unit = placeholder_safe(t->type->typ.size_unit, t);
    index = convert_into_integer(size_type_table[SIZETYPE], index);
    total = fold(size_binop(PLUS_EXPR, total, size_binop(MULT_EXPR, index, unit)));
    t = tree_operand(t, 0);
  } while (t->code == ARRAY_REF);
  *ref = t;
  return total;
}

// Working copy of the attributes. A null offset means it is not known, and bitpos stays 0 unless a
// helper recorded an expression at a known offset.
struct tree_attributes {
  tree expr;
  rtx offset;
  rtx size;
  unsigned align;
  int64_t bitpos;
};

static void attributes_from_array_ref(tree t, int64_t bitpos,
                                      tree_attributes *a)
{
  tree object = t;
  tree total = array_ref_offset(&object);
  rtx offset = constant_size_rtx(total);
  if (decl_p(object)) {
    a->expr = object;
    a->offset = offset;
    if (offset) {
      a->align = align_at_offset(object->decl.a.align, const_int_value(offset));
      a->bitpos = bitpos;
    } else {
      a->align = object->decl.a.align;
    }
  } else if (object->code == COMPONENT_REF) {
    a->expr = component_ref_with_decl_base(object);
    if (offset) {
      a->offset = offset;
      a->bitpos = bitpos;
    }
  } else if (indirect_parm_noalias_p(object)) {
    a->expr = object;
    a->offset = nullptr;
  }
}

/* What the expression (not a type) T tells. */
static void attributes_from_expression(rtx ref, tree t, int64_t bitpos,
                                       tree type, tree_attributes *a)
{
  // The read-only and volatile marks are taken from T before its conversions are stripped, since
  // the outer node's flags are out of reach afterwards.
  mark_mem_readonly_from_tree(ref, t);
  if (t->f.volatile_flag)
    ref->volatil = 1;
  t = strip_conversions(t);
  if (!component_ref_addressable_p(t))
    ref->jump_flag = 1;
  if (decl_p(t)) {
    a->expr = t;
    a->offset = const0_rtx();
    a->size = constant_size_rtx(t->decl.size_unit);
    a->align = t->decl.a.align;
    a->bitpos = bitpos;
  } else if (constant_class_p(t)) {
    a->align = ix86_constant_data_alignment(t, type->typ.align);
  } else if (t->code == COMPONENT_REF
             && !tree_operand(t, 1)->decl.bit_field_flag) {
    a->expr = component_ref_with_decl_base(t);
    a->offset = const0_rtx();
    a->bitpos = bitpos;
  } else if (t->code == ARRAY_REF) {
    attributes_from_array_ref(t, bitpos, a);
  } else if (indirect_parm_noalias_p(t)) {
    a->expr = t;
    a->offset = nullptr;
  }
}

void set_mem_attributes_minus_bitpos(rtx ref, tree t, int objectp,
                                     int64_t bitpos)
{
  if (!t)
    return;
  tree type = type_p(t) ? t : t->type;
  // A declaration that already owns REF as its rtl aborts, so callers must set the attributes
  // before storing REF there.
  if (decl_p(t) && t->decl.rtl == ref)
    abort_with_location("emit-rtl", 399, "set_mem_attributes_minus_bitpos");
  int64_t alias_set = alias_set_of_tree(t);
  bool aggregate = aggregate_type_p(type);
  // This overwrites the old volatile flag, whereas unchanging is only ever set here, so an earlier
  // 1 survives.
  ref->volatil = type->f.volatile_flag;
  ref->in_struct = aggregate;
  if (language_hooks->readonly_means_unchanging
      && (type->f.readonly_flag || t->f.readonly_flag))
    ref->unchanging = 1;
  if (!type_p(t) && t->f.constant_flag)
    ref->unchanging = 1;
  if ((objectp || decl_p(t)) && !aggregate)
    ref->frame_related = 1;
  /* REF's attributes with the defaults of a MEM without a record. */
  mem_attributes *old = mem_attrs(ref);
  tree_attributes a = {nullptr, nullptr, nullptr, 8, 0};
  if (old)
    a = {old->expr, old->offset, old->size, old->align, 0};
  else
    a.size = mem_size(ref);
  // The type can only raise the alignment at this point.
  if ((objectp || t->code == INDIRECT_REF || type->f.nothrow_flag)
      && type->typ.align > a.align)
    a.align = type->typ.align;
  tree stripped = type_p(t) ? t : strip_conversions(t);
  /* A declaration's own size replaces the type's in
     attributes_from_expression, so the type's is not made for it. */
  if (type_p(t) || !decl_p(stripped))
    if (rtx size = constant_size_rtx(type->typ.size_unit))
      a.size = size;
  if (!type_p(t))
    attributes_from_expression(ref, t, bitpos, type, &a);
  // REF begins bitpos before T, so the offset moves back and the size grows: with bitpos 32,
  // offset 0 and size 4 become -4 and 8.
  if (a.bitpos) {
    int64_t bytes = a.bitpos / 8;
    a.offset = a.offset ? make_shared_const_int(const_int_value(a.offset) - bytes)
                        : nullptr;
    if (a.size)
      a.size = add_constant_to_rtx(a.size, bytes);
  }
  mem_attrs(ref) = intern_mem_attributes(alias_set, a.expr, a.offset, a.size,
                                         a.align, rtx_mode_of(ref));
  // An int element a[i] with OBJECTP zero gets neither flag above, so it is marked as part of an
  // aggregate here unless frame_related was already set.
  if (!ref->in_struct && !ref->frame_related
      && (stripped->code == COMPONENT_REF || stripped->code == ARRAY_REF
          || stripped->code == ARRAY_RANGE_REF || stripped->code == BIT_FIELD_REF))
    ref->in_struct = 1;
}

void apply_mem_attributes(rtx ref, tree t, int objectp)
{
  set_mem_attributes_minus_bitpos(ref, t, objectp, 0);
}
