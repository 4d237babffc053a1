/* tree/types.cc: qualified and attributed variants, the canonical type
   table that makes derived types unique, the type constructors, the
   standard type nodes of this target and the size types. */
#include "tree/tree.h"

#include "support/support.h"
#include "base/base.h"
#include "tree/tree-internal.h"

// Builds and shares the type nodes: a constructor fills in a fresh node, hashes the parts that
// define it, and passes it to type_hash_canonical, which returns an equal earlier node if there is
// one. Because of that sharing, much of the code compares types by address. Pointer and reference
// types are instead cached on the type they point to, and qualified forms hang on a chain that
// starts at the main variant. At start-up build_standard_type_nodes has to come before
// build_standard_nodes_2, which takes its vector elements from the nodes made by the first.
// set_sizetype replaces the provisional size types once and then corrects the size constants of
// types laid out before it.
tree standard_nodes[SN_COUNT];
tree standard_integer_types[SIT_COUNT];
tree size_type_table[SIZE_TYPE_KIND_COUNT];
open_hash_table *canonical_type_table;
tree types_laid_out_early;
int sizetype_is_set;

/* An entry of the canonical type table (collectable). */
struct type_hash_entry {
  uint64_t hash;                /* computed as 32 bits */
  tree type;
};

// Keeps the low 18 bits of the address, so 0x12345678 gives 0x5678. Nodes a multiple of 0x40000
// apart hash alike, which costs only an extra comparison. Hashes built from this are stored in the
// table, so they hold only while the node stays at its address.
uint32_t tree_address_bits(const void *node)
{
  return (uint32_t) ((uintptr_t) node & 0x3ffff);
}

/* Variants and qualifiers. */

int type_qualifiers(tree type)
{
  int q = 0;
  if (type->f.readonly_flag)
    q |= TYPE_QUAL_CONST;
  if (type->f.volatile_flag)
    q |= TYPE_QUAL_VOLATILE;
  if (type->typ.restrict_flag)
    q |= TYPE_QUAL_RESTRICT;
  // This qualifier has no flag of its own: it is read off a record that has a type link, which is
  // why set_type_qualifier_bits has nothing to store for it.
  if (type->code == RECORD_TYPE && type->type)
    q |= TYPE_QUAL_BOUNDED;
  return q;
}

// Overwrites all three flags, so a qualifier missing from quals is cleared, not kept. Call it on a
// node not yet shared, since every user of the node sees the change.
void set_type_qualifier_bits(tree type, int quals)
{
  type->f.readonly_flag = (quals & TYPE_QUAL_CONST) != 0;
  type->f.volatile_flag = (quals & TYPE_QUAL_VOLATILE) != 0;
  type->typ.restrict_flag = (quals & TYPE_QUAL_RESTRICT) != 0;
}

// Searches from the main variant, so the result can be the main variant or type itself. The name
// must match too: asking for the const form of a typedef does not return the const form of the
// unnamed type.
tree find_qualified_variant(tree type, int quals)
{
  for (tree v = type->typ.main_variant; v; v = v->typ.next_variant)
    if (type_qualifiers(v) == quals && v->typ.name == type->typ.name)
      return v;
  return nullptr;
}

// The copy keeps the main_variant link that duplicate_node brought along and is linked in directly
// after the main variant, which stays at the head of the chain.
tree copy_type_as_variant(tree type)
{
  tree t = duplicate_node(type);
  tree main = t->typ.main_variant;
  // The caches must be emptied, or pointer_type_to on the copy would return the pointer to the
  // original type and lose the copy's qualifiers.
  t->typ.pointer_to = nullptr;
  t->typ.reference_to = nullptr;
  t->typ.next_variant = main->typ.next_variant;
  main->typ.next_variant = t;
  return t;
}

// Qualifiers are set only on a fresh copy, never on an existing variant. The first request for
// const int adds a variant to the chain; the second finds that same node.
tree type_variant_with_quals(tree type, int quals)
{
  tree t = find_qualified_variant(type, quals);
  if (!t) {
    t = copy_type_as_variant(type);
    set_type_qualifier_bits(t, quals);
  }
  return t;
}

// Strips qualifiers at every pointer level by rebuilding the chain from the innermost type
// outwards: const char *const becomes char *. Arrays and functions are not entered; they only
// yield their main variant.
tree type_without_qualifiers(tree type)
{
  if (type->code == POINTER_TYPE)
    return pointer_type_to(type_without_qualifiers(type->type));
  if (type->code == REFERENCE_TYPE)
    return reference_type_to(type_without_qualifiers(type->type));
  return type->typ.main_variant;
}

// A different attribute list makes a different type, not a variant, so the copy becomes its own
// main variant with an empty chain. If the table already holds an equal type, the copy is dropped
// and the stored one used.
tree type_variant_with_attributes(tree type, tree attributes)
{
  if (attribute_lists_equal_p(type->typ.attributes, attributes))
    return type;
  tree t = duplicate_node(type);
  t->typ.pointer_to = nullptr;
  t->typ.reference_to = nullptr;
  t->typ.attributes = attributes;
  t->typ.main_variant = t;
  t->typ.next_variant = nullptr;
  // The table should hold the unqualified form. The qualifiers of the argument are put back at the
  // end, as a variant of whatever node the table returned.
  set_type_qualifier_bits(t, 0);
  uint32_t hash = t->code + tree_address_bits(t->type)
                  + attribute_list_hash(attributes);
  switch (t->code) {
  case INTEGER_TYPE:
    hash += tree_address_bits(t->typ.maxval);
    break;
  case REAL_TYPE:
    hash += t->typ.precision;
    break;
  case ARRAY_TYPE: case FUNCTION_TYPE:
    hash += tree_address_bits(t->typ.values);
    break;
  default:
    break;
  }
  t = type_hash_canonical(hash, t);
  return type_variant_with_quals(t, type_qualifiers(type));
}

/* The canonical type table. */

static uint32_t type_hash_entry_hash(const void *entry)
{
  return (uint32_t) ((const type_hash_entry *) entry)->hash;
}

static bool same_or_equal_cst(tree a, tree b)
{
  return a == b || int_cst_equal_p(a, b);
}

// Decides whether two types may share one node, so any property that must keep types apart has to
// be compared here; the hash alone only narrows the search. For method and offset types maxval
// holds the class, so the bounds test covers that as well.
static int type_hash_entries_equal(const void *stored, const void *element)
{
  const type_hash_entry *a = (const type_hash_entry *) stored;
  const type_hash_entry *b = (const type_hash_entry *) element;
  tree x = a->type, y = b->type;
  if (a->hash != b->hash || x->code != y->code || x->type != y->type)
    return 0;
  // Containment is tested in both directions, so that a list with extra attributes on either side
  // does not match.
  if (!attribute_list_contained_p(x->typ.attributes, y->typ.attributes)
      || !attribute_list_contained_p(y->typ.attributes, x->typ.attributes))
    return 0;
  if (x->typ.align != y->typ.align)
    return 0;
  if (!same_or_equal_cst(x->typ.maxval, y->typ.maxval)
      || !same_or_equal_cst(x->typ.minval, y->typ.minval))
    return 0;
  // Argument lists are often built anew for each call, so two distinct lists are compared element
  // by element. Other values, such as an array's index type, must be the same node.
  tree vx = x->typ.values, vy = y->typ.values;
  return vx == vy
         || (vx && vy && vx->code == TREE_LIST && vy->code == TREE_LIST
             && type_lists_equal_p(vx, vy));
}

/* Cache-table liveness: the type is reachable, or the debug writer gave
   it a symbol. */
static int type_hash_entry_live_p(const void *entry)
{
  tree type = ((const type_hash_entry *) entry)->type;
  return kol_is_marked(type) || type->typ.symtab.pointer != nullptr;
}

// Keeps both the entry and its type: the entry is a collectable object of its own, and the type
// may have been live only through its debug symbol.
static void type_hash_entry_mark(void *entry)
{
  kol_mark_once(entry);
  kol_mark_tree(((const type_hash_entry *) entry)->type);
}

void canonical_type_table_init(void)
{
  canonical_type_table = open_hash_create(1000, type_hash_entry_hash,
                                          type_hash_entries_equal, nullptr);
  kol_register_cache_table(canonical_type_table, type_hash_entry_live_p,
                           type_hash_entry_mark);
}

tree canonical_table_lookup(uint32_t hash, tree type)
{
  // Equality compares alignment, so the new type has to be laid out before the search. This also
  // means a type returned by type_hash_canonical has already been through layout_type once.
  layout_type(type);
  type_hash_entry probe = {hash, type};
  type_hash_entry *e = (type_hash_entry *) open_hash_find_hashed(
      canonical_type_table, &probe, hash);
  return e ? e->type : nullptr;
}

// Does not check for an equal type already present; type_hash_canonical searches first. The entry
// is filled before the slot is requested because the table's callbacks read its hash and type.
void canonical_table_add(uint32_t hash, tree type)
{
  type_hash_entry *e = (type_hash_entry *) kol_alloc_object(sizeof *e);
  e->hash = hash;
  e->type = type;
  void **slot = open_hash_slot_hashed(canonical_type_table, e, hash, 1);
  *slot = e;
}

// After this call use only the returned node. The argument may have been discarded in favour of an
// older equal one, and changes made to it would then be lost.
tree type_hash_canonical(uint32_t hash, tree type)
{
  tree t = canonical_table_lookup(hash, type);
  if (t)
    return t;
  canonical_table_add(hash, type);
  return type;
}

// Values must be the same node, which works because types are shared. Purposes may be separate
// nodes if they have the same type and equal constant values.
int type_lists_equal_p(tree a, tree b)
{
  for (; a && b; a = a->chain, b = b->chain) {
    if (a->list.value != b->list.value)
      return 0;
    tree pa = a->list.purpose, pb = b->list.purpose;
    if (pa != pb
        && !(pa && pb && pa->type == pb->type && simple_cst_equal(pa, pb) == 1))
      return 0;
  }
  // The loop stops when either list ends, so this holds only if both ended together; a list that
  // is a prefix of the other is not equal.
  return a == b;
}

// A plain sum, so (int, long) and (long, int) collide and type_lists_equal_p separates them.
// Purposes are left out because lists with different but equal purpose nodes must hash alike.
uint32_t type_list_hash(tree list)
{
  uint32_t hash = 0;
  for (tree t = list; t; t = t->chain)
    hash += tree_address_bits(t->list.value);
  return hash;
}

static int type_hash_mark_entry(void **slot, void *)
{
  kol_mark_tree(((type_hash_entry *) *slot)->type);
  return 1;
}

/* Queues every type of the table for marking.  The collector uses the
   cache-table callbacks instead; nothing calls this. */
void type_hash_mark_all(void)
{
  open_hash_walk(canonical_type_table, type_hash_mark_entry, nullptr);
}

void type_hash_statistics(void)
{
  fprintf(stderr, "Type hash: size %ld, %ld elements, %f collisions\n",
          (long) open_hash_size(canonical_type_table),
          (long) open_hash_count(canonical_type_table),
          open_hash_collision_ratio(canonical_type_table));
}

/* Constructors. */

/* The pointer-like type of CODE to TYPE, made once and kept in *CACHE
   (not entered in the canonical table). */
static tree cached_pointer_like(tree_code code, tree type, tree *cache)
{
  if (*cache)
    return *cache;
  tree t = make_node(code);
  t->type = type;
  *cache = t;
  layout_type(t);
  return t;
}

tree pointer_type_to(tree type)
{
  return cached_pointer_like(POINTER_TYPE, type, &type->typ.pointer_to);
}

tree reference_type_to(tree type)
{
  return cached_pointer_like(REFERENCE_TYPE, type, &type->typ.reference_to);
}

/* Precision, mode, sizes and alignment of FROM on the integer type T. */
static void copy_integer_shape(tree t, tree from)
{
  t->typ.precision = from->typ.precision;
  t->typ.mode = from->typ.mode;
  t->typ.size = from->typ.size;
  t->typ.size_unit = from->typ.size_unit;
  t->typ.align = from->typ.align;
  t->typ.user_align_flag = from->typ.user_align_flag;
}

// Makes the range 0 to maxval, as for an array of maxval + 1 elements. Only a constant bound that
// fits is shared, with its low 32 bits as the hash; otherwise each call returns a new type.
tree index_type_upto(tree maxval)
{
  tree st = size_type_table[SIZETYPE];
  tree t = make_node(INTEGER_TYPE);
  t->type = st;
  copy_integer_shape(t, st);
  t->typ.minval = standard_nodes[SN_SIZE_ZERO];
  t->typ.maxval = language_hooks->convert_to_type(st, maxval);
  if (int_cst_fits_host_p(maxval, 1))
    return type_hash_canonical((uint32_t) maxval->int_cst.low, t);
  return t;
}

// A null base leaves the type link null but takes bounds and shape from sizetype. A null high
// gives an open range, which is not entered in the table.
tree subrange_type_of(tree base, tree low, tree high)
{
  tree t = make_node(INTEGER_TYPE);
  t->type = base;
  if (!base)
    base = size_type_table[SIZETYPE];
  t->typ.minval = language_hooks->convert_to_type(base, low);
  t->typ.maxval = high ? language_hooks->convert_to_type(base, high) : nullptr;
  copy_integer_shape(t, base);
  // The hash is the length of the range: 3 to 7 gives 4. So does 0 to 4, the same hash
  // index_type_upto uses for an upper bound of 4, which lets both constructors find each other's
  // sizetype ranges.
  if (low && high && int_cst_fits_host_p(low, 0) && int_cst_fits_host_p(high, 0))
    return type_hash_canonical(
        (uint32_t) (high->int_cst.low - low->int_cst.low), t);
  return t;
}

tree index_type_between(tree low, tree high)
{
  return subrange_type_of(size_type_table[SIZETYPE], low, high);
}

tree array_type_of(tree element, tree index)
{
  if (element->code == FUNCTION_TYPE) {
    report_error("arrays of functions are not meaningful");
    element = int_type();
  }
  // Called for its effect only: it fills the element's pointer_to cache.
  pointer_type_to(element);
  tree t = make_node(ARRAY_TYPE);
  t->type = element;
  t->typ.values = index;
  // Without an index type the array is neither shared nor laid out here, so two calls for the same
  // element give two different nodes.
  if (!index)
    return t;
  t = type_hash_canonical(tree_address_bits(element) + tree_address_bits(index),
                          t);
  // A type can come back from the table without a size, for example if its element was incomplete
  // when it was entered, so layout is tried again.
  if (!t->typ.size)
    layout_type(t);
  return t;
}

tree function_type_of(tree return_type, tree argument_types)
{
  if (return_type->code == FUNCTION_TYPE) {
    report_error("function return type cannot be function");
    return_type = int_type();
  }
  tree t = make_node(FUNCTION_TYPE);
  t->type = return_type;
  t->typ.values = argument_types;
  uint32_t hash = tree_address_bits(return_type) + type_list_hash(argument_types);
  t = type_hash_canonical(hash, t);
  if (!t->typ.size)
    layout_type(t);
  return t;
}

// Prepends a pointer to base_type to the arguments of function_type. That list node is new on each
// call, so the hash uses the two input types instead, and the equality test walks the lists to
// find an earlier method type.
tree build_method_type(tree base_type, tree function_type)
{
  if (function_type->code != FUNCTION_TYPE)
    tree_abort();
  tree t = make_node(METHOD_TYPE);
  t->typ.maxval = base_type->typ.main_variant;
  t->type = function_type->type;
  t->typ.values = cons_list_node(nullptr, pointer_type_to(base_type),
                                 function_type->typ.values);
  t = type_hash_canonical(
      tree_address_bits(base_type) + tree_address_bits(function_type), t);
  if (!t->typ.size)
    layout_type(t);
  return t;
}

tree offset_type_of(tree base_type, tree type)
{
  tree t = make_node(OFFSET_TYPE);
  t->typ.maxval = base_type->typ.main_variant;
  t->type = type;
  t = type_hash_canonical(tree_address_bits(base_type) + tree_address_bits(type),
                          t);
  if (!t->typ.size)
    layout_type(t);
  return t;
}

/* Names of the complex types over the standard integer types, for the
   debug formats that want them. */
static const char *const complex_integer_names[SIT_COUNT] = {
    "complex char", "complex signed char", "complex unsigned char",
    "complex short int", "complex short unsigned int", "complex int",
    "complex unsigned int", "complex long int", "complex long unsigned int",
    "complex long long int", "complex long long unsigned int"};

tree complex_type_of(tree component)
{
  tree t = make_node(COMPLEX_TYPE);
  t->type = component->typ.main_variant;
  set_type_qualifier_bits(t, type_qualifiers(component));
  t = type_hash_canonical(tree_address_bits(component), t);
  if (!t->typ.size)
    layout_type(t);
  // The name goes on the shared node after the table search, so every user of that complex type
  // sees it. A name already present is kept.
  int kind = debug_format_kind;
  if ((kind == 4 || kind == 7) && !t->typ.name)
    for (int i = 0; i < SIT_COUNT; i++)
      if (component == standard_integer_types[i]) {
        t->typ.name = identifier_for_text(complex_integer_names[i]);
        break;
      }
  return t;
}

// The signedness is written to the element type itself, not to the vector, so is_unsigned has to
// agree with the element passed in.
tree make_vector_type(machine_mode mode, tree element_type, int is_unsigned)
{
  tree t = make_node(VECTOR_TYPE);
  t->type = element_type;
  t->typ.mode = mode;
  element_type->f.unsigned_flag = is_unsigned;
  complete_vector_type(t);
  return t;
}

/* The debug representation: a record with one field "f", an array of
   the elements. */
void complete_vector_type(tree type)
{
  layout_type(type);
  machine_mode mode = type_mode(type);
  // The highest index: 16 bytes in units of 4 give 16 / 4 - 1 = 3. A mode without a unit size
  // gives -1 and avoids dividing by zero; the constant's high word is then -1 too, to extend the
  // sign.
  int64_t n = mode_unit_bytes(mode) ? mode_bytes(mode) / mode_unit_bytes(mode) - 1
                                    : -1;
  tree index = index_type_upto(make_int_constant(n, n < 0 ? -1 : 0));
  tree array = array_type_of(type->type, index);
  tree record = make_node(RECORD_TYPE);
  tree field = make_decl_node(FIELD_DECL, identifier_for_text("f"), array);
  field->decl.context = record;
  record->typ.values = field;
  layout_type(record);
  // The record takes over the vector's uid, so both carry the same number; the vector reaches the
  // record through its values link.
  record->typ.uid = type->typ.uid;
  type->typ.values = record;
}

/* Queries. */

int type_depends_on_variable_p(tree type)
{
  if (type == error_mark_node())
    return 0;
  tree size = type->typ.size;
  if (size && size != error_mark_node() && size->code != INTEGER_CST)
    return 1;
  switch (type->code) {
  case POINTER_TYPE: case REFERENCE_TYPE: case ARRAY_TYPE:
    return type_depends_on_variable_p(type->type);
  case FUNCTION_TYPE: case METHOD_TYPE:
    if (type_depends_on_variable_p(type->type))
      return 1;
    for (tree a = type->typ.values; a && a != standard_nodes[SN_VOID_LIST];
         a = a->chain)
      if (type_depends_on_variable_p(a->list.value))
        return 1;
    return 0;
  default:
    return language_hooks->language_variably_modified_test(type);
  }
}

// Counting stops at void or at the end of the list. An (int, char) list gives 2 whether or not
// void ends it, and (void) gives 0, so the count does not show if more arguments are allowed.
int function_type_argument_count(tree type)
{
  int n = 0;
  for (tree a = type->typ.values; a && a->list.value != void_type(); a = a->chain)
    n++;
  return n;
}

// Compares by content, for index types that are separate nodes because they did not go through the
// table.
int index_types_equal_p(tree a, tree b)
{
  return a->code == INTEGER_TYPE && b->code == INTEGER_TYPE
         && a->typ.precision == b->typ.precision && a->typ.mode == b->typ.mode
         && simple_cst_equal(a->typ.size, b->typ.size) == 1
         && simple_cst_equal(a->typ.size_unit, b->typ.size_unit) == 1
         && a->typ.align == b->typ.align
         && simple_cst_equal(a->typ.minval, b->typ.minval) == 1
         && simple_cst_equal(a->typ.maxval, b->typ.maxval) == 1;
}

tree innermost_array_element_type(tree array)
{
  tree t = array;
  while (t->code == ARRAY_TYPE)
    t = t->type;
  return t;
}

/* Integer types and size types. */

static tree bound_constant(uint64_t low, int64_t high, tree type)
{
  tree c = make_int_constant(low, high);
  c->type = type;
  return c;
}

// Bounds are 128-bit values in two words, with precision capped at 128 and required to be at least
// 1. For 8 bits the minimum is low ...FF80, high -1, that is -128, and the maximum is 127. Above
// 64 bits the sign bit lies in the high word: 65 bits give a minimum of low 0, high -1, or -2^64.
void set_signed_type_bounds(tree type)
{
  unsigned p = type->typ.precision < 128 ? type->typ.precision : 128;
  uint64_t all = ~(uint64_t) 0;
  uint64_t min_low = p <= 64 ? all << (p - 1) : 0;
  int64_t min_high = p <= 64 ? -1 : (int64_t) (all << (p - 65));
  uint64_t max_low = p <= 64 ? ((uint64_t) 1 << (p - 1)) - 1 : all;
  int64_t max_high = p <= 65 ? 0 : (int64_t) (((uint64_t) 1 << (p - 65)) - 1);
  type->typ.minval = bound_constant(min_low, min_high, type);
  type->typ.maxval = bound_constant(max_low, max_high, type);
  layout_type(type);
}

// For 8 bits the maximum is 255. From 64 bits on the low word is all ones, a case kept apart
// because shifting a 64-bit value by 64 is undefined. At 128 bits both words are all ones, so the
// signed high word reads -1.
void set_unsigned_type_bounds(tree type)
{
  unsigned p = type->typ.precision < 128 ? type->typ.precision : 128;
  uint64_t all = ~(uint64_t) 0;
  uint64_t max_low = p >= 64 ? all : ((uint64_t) 1 << p) - 1;
  int64_t max_high = p <= 64 ? 0 : (int64_t) (all >> (128 - p));
  type->typ.minval = bound_constant(0, 0, type);
  type->typ.maxval = bound_constant(max_low, max_high, type);
  layout_type(type);
}

tree new_signed_int_type(unsigned precision)
{
  tree t = make_node(INTEGER_TYPE);
  t->typ.precision = precision;
  set_signed_type_bounds(t);
  return t;
}

tree new_unsigned_int_type(unsigned precision)
{
  tree t = make_node(INTEGER_TYPE);
  t->typ.precision = precision;
  set_unsigned_type_bounds(t);
  return t;
}

// Fills in the first integer type by hand, without layout_type, because size constants need a type
// before any has been laid out. It occupies the int slot only while those constants are made; the
// real int is stored later by build_standard_type_nodes.
tree make_initial_size_type(void)
{
  tree t = make_node(INTEGER_TYPE);
  standard_integer_types[SIT_INT] = t;
  t->typ.mode = SImode;
  t->typ.align = mode_natural_alignment(SImode);
  t->typ.user_align_flag = 0;
  t->typ.size = make_int_constant(32, 0);
  t->typ.size_unit = make_int_constant(4, 0);
  t->f.unsigned_flag = 1;
  t->typ.precision = 32;
  t->typ.minval = make_int_constant(0, 0);
  t->typ.maxval = make_int_constant(1000, 0);
  t->typ.no_force_blk_flag = 1;
  standard_integer_types[SIT_INT] = nullptr;
  size_type_table[SIZETYPE] = t;
  size_type_table[BITSIZETYPE] = duplicate_node(t);
  return t;
}

static tree size_type_variant(tree type, unsigned precision, bool is_unsigned)
{
  tree t = make_node(INTEGER_TYPE);
  t->typ.name = type->typ.name;
  t->typ.precision = precision;
  t->typ.no_force_blk_flag = 1;
  if (is_unsigned)
    set_unsigned_type_bounds(t);
  else
    set_signed_type_bounds(t);
  return t;
}

void set_sizetype(tree type)
{
  if (sizetype_is_set)
    tree_abort();
  unsigned p = type->typ.precision;
  // Bit counts need more range than byte counts: a 64-bit size type gets a 68-bit partner. The cap
  // keeps the result at 128 or less.
  unsigned bit_p = (p < 124 ? p : 124) + 4;
  bool is_unsigned = type->f.unsigned_flag;
  tree st = duplicate_node(type);
  st->typ.no_force_blk_flag = 1;
  // Links the size type back to the type it was copied from.
  st->typ.values = type;
  size_type_table[SIZETYPE] = st;
  tree bst = size_type_variant(type, bit_p, is_unsigned);
  size_type_table[BITSIZETYPE] = bst;
  if (is_unsigned) {
    size_type_table[USIZETYPE] = st;
    size_type_table[UBITSIZETYPE] = bst;
    size_type_table[SSIZETYPE] = duplicate_node(new_signed_int_type(p));
    size_type_table[SBITSIZETYPE] = duplicate_node(new_signed_int_type(bit_p));
  } else {
    size_type_table[SSIZETYPE] = st;
    size_type_table[SBITSIZETYPE] = bst;
    size_type_table[USIZETYPE] = duplicate_node(new_unsigned_int_type(p));
    size_type_table[UBITSIZETYPE] = duplicate_node(new_unsigned_int_type(bit_p));
  }
  bst->typ.name = identifier_for_text("bit_size_type");
  // Duplicated nodes carry over the variant chain and pointer caches of their source. Resetting
  // them makes each size type its own main variant. Some slots share a node, so a node can be
  // visited twice, with the same result.
  for (tree t : size_type_table) {
    t->typ.no_force_blk_flag = 1;
    t->typ.main_variant = t;
    t->typ.next_variant = nullptr;
    t->typ.pointer_to = nullptr;
    t->typ.reference_to = nullptr;
  }
  kol_register_tree_root(size_type_table, SIZE_TYPE_KIND_COUNT);
  // Types laid out earlier have size constants typed with the provisional size types. They are
  // moved to the final ones here, so the table must be filled first. Only integer types are
  // expected on the list.
  for (tree l = types_laid_out_early; l; l = l->chain) {
    tree t = l->list.value;
    if (t->code != INTEGER_TYPE)
      tree_abort();
    t->typ.size->type = size_type_table[BITSIZETYPE];
    t->typ.size_unit->type = size_type_table[SIZETYPE];
  }
  types_laid_out_early = nullptr;
  sizetype_is_set = 1;
}

/* Start-up. */

void build_standard_type_nodes(int signed_char)
{
  tree error = make_node(ERROR_MARK);
  error->type = error;
  standard_nodes[SN_ERROR_MARK] = error;
  make_initial_size_type();
  tree *sit = standard_integer_types;
  sit[SIT_SIGNED_CHAR] = new_signed_int_type(8);
  sit[SIT_UNSIGNED_CHAR] = new_unsigned_int_type(8);
  // Plain char gets its own node even though it matches one of the two above in sign and width, so
  // the three character types stay distinct.
  sit[SIT_CHAR] = signed_char ? new_signed_int_type(8) : new_unsigned_int_type(8);
  // Steps by two because the remaining slots alternate signed and unsigned; the order of the
  // enumeration must keep those pairs.
  for (int i = SIT_SHORT; i < SIT_COUNT; i += 2) {
    sit[i] = new_signed_int_type(64);
    sit[i + 1] = new_unsigned_int_type(64);
  }
  // The INTQI and UINTQI slots must each be followed by the four wider ones in this order, since
  // the index is added to the first slot.
  static const unsigned widths[5] = {8, 16, 32, 64, 128};
  for (int i = 0; i < 5; i++)
    standard_nodes[SN_INTQI + i] = new_signed_int_type(widths[i]);
  for (int i = 0; i < 5; i++)
    standard_nodes[SN_UINTQI + i] = new_unsigned_int_type(widths[i]);
}

static tree make_real_type(unsigned precision)
{
  tree t = make_node(REAL_TYPE);
  t->typ.precision = precision;
  layout_type(t);
  return t;
}

// Does not use the canonical table, so the node is separate from what complex_type_of returns for
// the same component.
static tree make_complex_directly(tree component)
{
  tree t = make_node(COMPLEX_TYPE);
  t->type = component;
  layout_type(t);
  return t;
}

/* The vector types of the standard nodes, in the order they are made. */
static const struct {
  standard_node_index slot;
  machine_mode mode;
  standard_node_index element;
  int is_unsigned;
} standard_vector_types[] = {
    {SN_V4SI_UNSIGNED, V4SImode, SN_UINTSI, 1},
    {SN_V2SI_UNSIGNED, V2SImode, SN_UINTSI, 1},
    {SN_V4HI_UNSIGNED, V4HImode, SN_UINTHI, 1},
    {SN_V8QI_UNSIGNED, V8QImode, SN_UINTQI, 1},
    {SN_V8HI_UNSIGNED, V8HImode, SN_UINTHI, 1},
    {SN_V16QI_UNSIGNED, V16QImode, SN_UINTQI, 1},
    {SN_V16SF, V16SFmode, SN_FLOAT, 0},
    {SN_V4SF, V4SFmode, SN_FLOAT, 0},
    {SN_V4SI, V4SImode, SN_INTSI, 0},
    {SN_V2SI, V2SImode, SN_INTSI, 0},
    {SN_V4HI, V4HImode, SN_INTHI, 0},
    {SN_V8QI, V8QImode, SN_INTQI, 0},
    {SN_V8HI, V8HImode, SN_INTHI, 0},
    {SN_V2SF, V2SFmode, SN_FLOAT, 0},
    {SN_V16QI, V16QImode, SN_INTQI, 0},
};

void build_standard_nodes_2(int short_double)
{
  tree *sn = standard_nodes;
  sn[SN_INTEGER_ZERO] = make_int_constant(0, 0);
  sn[SN_INTEGER_ONE] = make_int_constant(1, 0);
  sn[SN_INTEGER_MINUS_ONE] = make_int_constant(~(uint64_t) 0, -1);
  // Set before any vector type is built: index_type_upto uses SN_SIZE_ZERO as the lower bound of
  // the vector's debug array.
  sn[SN_SIZE_ZERO] = size_int(0);
  sn[SN_SIZE_ONE] = size_int(1);
  sn[SN_BITSIZE_ZERO] = bitsize_int(0);
  sn[SN_BITSIZE_ONE] = bitsize_int(1);
  sn[SN_BITSIZE_UNIT] = bitsize_int(8);
  tree v = make_node(VOID_TYPE);
  layout_type(v);
  // Set after layout_type so that the layout cannot replace it.
  v->typ.align = 8;
  v->typ.user_align_flag = 0;
  sn[SN_VOID_TYPE] = v;
  // A constant separate from SN_INTEGER_ZERO, because its type is changed to a void pointer on the
  // next line.
  sn[SN_NULL_POINTER] = make_int_constant(0, 0);
  sn[SN_NULL_POINTER]->type = pointer_type_to(v);
  sn[SN_PTR_TYPE] = pointer_type_to(v);
  sn[SN_CONST_PTR_TYPE] = pointer_type_to(type_variant_with_quals(v, TYPE_QUAL_CONST));
  sn[SN_FLOAT] = make_real_type(32);
  sn[SN_DOUBLE] = make_real_type(short_double ? 32 : 64);
  /* The target's option processing always selects the 128-bit long
     double. */
  sn[SN_LONG_DOUBLE] = make_real_type(128);
  sn[SN_COMPLEX_INT] = make_complex_directly(int_type());
  sn[SN_COMPLEX_FLOAT] = make_complex_directly(sn[SN_FLOAT]);
  sn[SN_COMPLEX_DOUBLE] = make_complex_directly(sn[SN_DOUBLE]);
  sn[SN_COMPLEX_LONG_DOUBLE] = make_complex_directly(sn[SN_LONG_DOUBLE]);
  tree va = tree_upper_services->build_va_list_type();
  // A va_list that is not a record gets its own variant node, so it can be told by address from
  // the plain type it is built on, while both keep the same main variant.
  sn[SN_VA_LIST] = va->code == RECORD_TYPE ? va : copy_type_as_variant(va);
  for (const auto &vt : standard_vector_types)
    sn[vt.slot] = make_vector_type(vt.mode, sn[vt.element], vt.is_unsigned);
}
