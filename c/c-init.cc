/* c/c-init.cc: initializers: braced lists with omitted braces,
   designators and index ranges digested element by element into
   constructors, strings for character arrays, and the checks that an
   initializer of static storage is constant (C90 6.5.7). */
#include "c/c.h"

#include <cinttypes>

#include "output/output.h"
#include "support/support.h"
#include "base/base.h"
#include "tree/tree.h"

/* An element waiting for its turn: elements given out of order are kept
   in an AVL tree ordered by array index or by field position. */
struct pending_element_node {
  pending_element_node *left, *right, *parent;
  int32_t balance;              /* height of right minus left: -1, 0, +1 */
  tree purpose;                 /* field_decl or index constant */
  tree value;
  bool emitted;                 /* already in the level's element list */
};

struct init_level_record;

/* One designator of a designation that involves an index range. */
struct range_designator_record {
  range_designator_record *next;      /* inner */
  range_designator_record *prev;      /* outer */
  init_level_record *level;           /* the level current when made */
  tree range_start, index, range_end; /* range_end null: a plain designator */
  tree fields;                        /* next field of an enclosing record */
};

/* One open brace level; the innermost is `current_level`, the enclosing
   ones follow through next. */
struct init_level_record {
  init_level_record *next;
  tree type;                    /* null: nothing more can be initialized */
  tree fields;                  /* records: next field; scalars: the type */
  tree index;                   /* arrays, vectors: next index (bit-size type) */
  tree max_index;               /* null: no limit; all ones: nothing fits */
  tree unfilled_index;          /* first index not yet emitted in order */
  tree unfilled_fields;         /* first field not yet emitted in order */
  tree elements;                /* tree_list (purpose, value), newest first */
  pending_element_node *pending;
  int32_t depth;                /* path entries of this and enclosing levels */
  tree replacement_value;       /* a string replacing the whole level */
  range_designator_record *saved_range_stack;   /* explicit levels */
  uint8_t constant;
  uint8_t simple;
  uint8_t implicit;             /* 0 braces, 1 omitted braces, 2 designator */
  uint8_t erroneous;
  uint8_t incremental;
  uint8_t designated;
};

/* The path named in "(near initialization for `%s')". */
enum { PATH_TEXT = 1, PATH_MEMBER = 2, PATH_INDEX = 3 };
struct init_path_entry {
  int32_t kind;
  union {
    const char *text;
    tree member;                /* identifier, or null when unnamed */
    int64_t index;
  };
};

/* The state of an enclosing initializer while a nested one (a compound
   literal inside it) is processed. */
struct initializer_record {
  initializer_record *next;
  tree decl;
  const char *asmspec;
  init_level_record *levels;
  range_designator_record *range_stack;
  init_path_entry *path;
  int32_t path_top, path_capacity;
  uint8_t top_level;
  uint8_t require_constant;
  uint8_t require_constant_elements;
  uint8_t missing_braces_given;
  void *obstack_mark;
};

static initializer_record *initializer_stack;
static tree init_decl;
static const char *init_asmspec;
static int init_top_level;
static int require_constant_value;
static int require_constant_elements;
static int missing_braces_given;
static init_level_record *current_level;
static range_designator_record *range_stack;
static init_path_entry *path_stack;
static int32_t path_top, path_capacity;
static int designator_depth;
static int designator_erroneous;

/* Pending nodes and range records live until the initializer ends. */
static obstack init_obstack;
static bool init_obstack_ready;

static tree main_variant(tree type) { return type->typ.main_variant; }
static tree bitsize_type(void) { return size_type_table[BITSIZETYPE]; }

static bool record_or_union_p(tree type)
{
  return type && (type->code == RECORD_TYPE || type->code == UNION_TYPE
                  || type->code == QUAL_UNION_TYPE);
}

static bool integral_type_p(tree type)
{
  return type->code == INTEGER_TYPE || type->code == ENUMERAL_TYPE
         || type->code == BOOLEAN_TYPE || type->code == CHAR_TYPE;
}

static bool aggregate_type_p(tree type)
{
  return type->code == ARRAY_TYPE || record_or_union_p(type)
         || type->code == SET_TYPE;
}

static bool unnamed_bit_field_p(tree field)
{
  return field->code == FIELD_DECL && C_DECL_BIT_FIELD(field) && !field->decl.name;
}

/* FIELD itself or the first field after it that has a name or is no
   bit-field: unnamed bit-fields take no initializer. */
static tree next_named_field(tree field)
{
  while (field && unnamed_bit_field_p(field))
    field = field->chain;
  return field;
}

/* Two-word comparison of integer constants as signed values; indices are
   never negative, and the all-ones maximum index compares below every
   index. */
static bool index_less(tree a, tree b)
{
  if (a->int_cst.high != b->int_cst.high)
    return a->int_cst.high < b->int_cst.high;
  return a->int_cst.low < b->int_cst.low;
}

static bool index_equal(tree a, tree b)
{
  return a->int_cst.low == b->int_cst.low && a->int_cst.high == b->int_cst.high;
}

static tree bitsize_constant(tree value)
{
  tree t = make_int_constant(value->int_cst.low, value->int_cst.high);
  t->type = bitsize_type();
  return t;
}

static tree index_plus_one(tree index)
{
  return size_binop(PLUS_EXPR, index, bitsize_int(1));
}

/* A constructor of TYPE with ELEMENTS (purpose, value) in order; it has
   side effects when an element has. */
static tree make_constructor(tree type, tree elements)
{
  tree c = build(CONSTRUCTOR, type, nullptr, elements);
  c->f.side_effects_flag = 0;
  for (tree e = elements; e; e = e->chain)
    if (e->list.value->f.side_effects_flag)
      c->f.side_effects_flag = 1;
  return c;
}

static tree compound_literal_decl(tree literal)
{
  return tree_operand(tree_operand(literal, 0), 0);
}

/* ------------------------------------------------------------------
   The path of the subobject being initialized, and the reporters.
   ------------------------------------------------------------------ */

static void ensure_init_obstack(void)
{
  if (!init_obstack_ready) {
    obstack_init_default(&init_obstack);
    init_obstack_ready = true;
  }
}

static init_path_entry *push_path_entry(int kind)
{
  if (path_top == path_capacity) {
    path_capacity += 10;
    path_stack = (init_path_entry *) realloc_or_exit(
        path_stack, (size_t) path_capacity * sizeof(init_path_entry));
  }
  init_path_entry *e = &path_stack[path_top++];
  e->kind = kind;
  return e;
}

static void push_path_text(const char *text) { push_path_entry(PATH_TEXT)->text = text; }
static void push_path_member(tree field) { push_path_entry(PATH_MEMBER)->member = field->decl.name; }
static void push_path_index(tree index)
{
  push_path_entry(PATH_INDEX)->index = (int64_t) index->int_cst.low;
}

/* The path as text, built in a growing object on the initializer obstack
   (released with the initializer's other records). */
static const char *path_text(void)
{
  ensure_init_obstack();
  for (int32_t i = 0; i < path_top; i++) {
    const init_path_entry *e = &path_stack[i];
    if (e->kind == PATH_TEXT) {
      obstack_grow(&init_obstack, e->text, strlen(e->text));
    } else if (e->kind == PATH_MEMBER) {
      const char *name = e->member ? identifier_string(e->member) : "<anonymous>";
      obstack_1grow(&init_obstack, '.');
      obstack_grow(&init_obstack, name, strlen(name));
    } else {
      char buffer[32];
      int n = snprintf(buffer, sizeof buffer, "[%" PRId64 "]", e->index);
      obstack_grow(&init_obstack, buffer, (size_t) n);
    }
  }
  obstack_1grow(&init_obstack, '\0');
  return (const char *) obstack_finish(&init_obstack);
}

[[noreturn]] static void initializer_error(const char *message)
{
  report_error("%s", message);
}

static void initializer_pedantic_warning(const char *message)
{
  pedantic_warning("%s", message);
  const char *path = path_text();
  if (*path)
    pedantic_warning("(near initialization for `%s')", path);
  obstack_free(&init_obstack, (void *) path);
}

static void initializer_warning(const char *message)
{
  report_warning("%s", message);
  const char *path = path_text();
  if (*path)
    report_warning("(near initialization for `%s')", path);
  obstack_free(&init_obstack, (void *) path);
}

/* ------------------------------------------------------------------
   Digesting one initializer for a type.
   ------------------------------------------------------------------ */

static bool valid_static_initializer_p(tree value)
{
  return initializer_constant_base(value, value->type) != nullptr;
}

/* Both operands of a comma expression (recursively) constant or valid
   static initializers. */
static bool check_compound_initializer(tree x)
{
  if (x->code == COMPOUND_EXPR)
    return check_compound_initializer(tree_operand(x, 0))
           && check_compound_initializer(tree_operand(x, 1));
  return x->f.constant_flag || valid_static_initializer_p(x);
}

static bool character_type_p(tree type)
{
  tree t = main_variant(type);
  tree char_type = standard_integer_types[SIT_CHAR];
  return t == char_type || t == standard_integer_types[SIT_SIGNED_CHAR]
         || t == standard_integer_types[SIT_UNSIGNED_CHAR]
         || t == c_wchar_type || t == c_signed_wchar_type
         || t == c_unsigned_wchar_type;
}

/* A string constant for an array of characters (C90 6.5.7: the
   terminating null is dropped when there is no room for it). */
static tree digest_string(tree type, tree string)
{
  if (c_types_compatible(main_variant(string->type), main_variant(type)))
    return string;
  unsigned char_precision = standard_integer_types[SIT_CHAR]->typ.precision;
  unsigned element_precision = main_variant(type->type)->typ.precision;
  unsigned string_precision = main_variant(string->type->type)->typ.precision;
  if (element_precision == char_precision && string_precision != char_precision)
    initializer_error("char-array initialized from wide string");
  if (element_precision != char_precision && string_precision == char_precision)
    initializer_error("int-array initialized from non-wide string");
  string->type = type;
  if (type->typ.values && type->typ.size_unit
      && type->typ.size_unit->code == INTEGER_CST) {
    int64_t unit = element_precision == char_precision
                       ? 1 : c_wchar_type->typ.precision / 8;
    int64_t size = tree_low_cst(type->typ.size_unit, 0);
    if (size < (int64_t) string->str.length - unit)
      initializer_pedantic_warning("initializer-string for array of chars is too long");
  }
  return string;
}

/* The value may stand for an object of TYPE as it is (after decay). */
static bool initializer_type_matches(tree type, tree value_type)
{
  if (c_types_compatible(main_variant(value_type), main_variant(type)))
    return true;
  if ((type->code == ARRAY_TYPE || type->code == VECTOR_TYPE)
      && c_types_compatible(value_type, type))
    return true;
  if (type->code != POINTER_TYPE)
    return false;
  if (value_type->code == ARRAY_TYPE)
    return c_types_compatible(value_type->type, type->type);
  if (value_type->code == FUNCTION_TYPE)
    return c_types_compatible(value_type, type->type);
  return false;
}

static tree digest_matching_value(tree type, tree inside, int require_constant)
{
  if (type->code == POINTER_TYPE)
    inside = array_function_decay(inside);
  if (require_constant && !c_iso99 && inside->code == COMPOUND_LITERAL_EXPR)
    inside = compound_literal_decl(inside)->decl.initial;
  if (type->code == ARRAY_TYPE && inside->code != STRING_CST
      && inside->code != CONSTRUCTOR)
    initializer_error("array initialized from non-constant array expression");
  if (optimization_level && inside->code == VAR_DECL)
    inside = constant_value_when_optimizing(inside);
  if (require_constant && pedantic_flag && inside->code == COMPOUND_EXPR) {
    if (!check_compound_initializer(inside))
      initializer_error("initializer element is not constant");
    initializer_pedantic_warning("initializer element is not constant");
    if (pedantic_errors_flag)
      inside = error_mark_node();
  } else if (require_constant
             && (!inside->f.constant_flag || !valid_static_initializer_p(inside))) {
    initializer_error("initializer element is not constant");
  }
  return inside;
}

static tree digest_initializer_traditionally(tree type, tree init, int require_constant,
                                             int require_elements);

tree digest_initializer(tree type, tree init, int require_constant,
                        int require_constant_elements)
{
  tree error = error_mark_node();
  if (!init || type->code == ERROR_MARK || init == error || init->type == error)
    return error;
  tree inside = init;
  if (inside->code == NON_LVALUE_EXPR)
    inside = tree_operand(inside, 0);
  inside = fold(inside);

  tree_code code = type->code;
  if (code == ARRAY_TYPE && character_type_p(type->type) && inside->code == STRING_CST)
    return digest_string(type, inside);
  if (inside->type && inside->type != error && initializer_type_matches(type, inside->type))
    return digest_matching_value(type, inside, require_constant);

  if (code == INTEGER_TYPE || code == REAL_TYPE || code == COMPLEX_TYPE
      || code == ENUMERAL_TYPE || code == BOOLEAN_TYPE || code == CHAR_TYPE
      || code == POINTER_TYPE) {
    tree value = convert_for_store(type, init, "initialization", nullptr, nullptr, 0);
    if (require_constant && value != error) {
      if (!value->f.constant_flag)
        initializer_error("initializer element is not constant");
      if (!valid_static_initializer_p(value))
        initializer_error("initializer element is not computable at load time");
    }
    return value;
  }
  if (type->typ.size && type->typ.size->code != INTEGER_CST)
    initializer_error("variable-sized object may not be initialized");
  if (!c_traditional)
    initializer_error("invalid initializer");
  return digest_initializer_traditionally(type, init, require_constant,
                                          require_constant_elements);
}

/* Traditional C: a scalar initializer of an aggregate initializes its
   first scalar; one constructor per aggregate level on the way. */
static tree digest_initializer_traditionally(tree type, tree init, int require_constant,
                                             int require_elements)
{
  tree purpose, inner_type;
  if (type->code == ARRAY_TYPE) {
    purpose = bitsize_int(0);
    inner_type = type->type;
  } else if (record_or_union_p(type)) {
    purpose = type->typ.values;
    if (!purpose)
      initializer_error("invalid initializer");
    inner_type = purpose->type;
  } else {
    return error_mark_node();
  }
  tree inner;
  if (aggregate_type_p(inner_type))
    inner = digest_initializer_traditionally(inner_type, init, require_constant,
                                             require_elements);
  else
    inner = digest_initializer(inner_type, init, require_constant, require_elements);
  if (inner == error_mark_node())
    return inner;
  return make_constructor(type, make_list_node(purpose, inner));
}

/* DECL, an array without size, initialized by a compound literal of an
   array type with a size, takes that size.  A new array type: the
   incomplete one is shared with every other declaration of the same
   element type. */
static void take_compound_literal_size(tree decl, tree init)
{
  tree inside = init;
  if (inside->code == NON_LVALUE_EXPR)
    inside = tree_operand(inside, 0);
  inside = fold(inside);
  if (inside->code != COMPOUND_LITERAL_EXPR)
    return;
  tree literal = compound_literal_decl(inside);
  if (!literal->type->typ.values)
    return;
  decl->type = array_type_of(decl->type->type, literal->type->typ.values);
  layout_type(decl->type);
  tree relaid[] = {decl, literal};
  for (tree d : relaid) {
    d->decl.size = nullptr;
    d->decl.size_unit = nullptr;
    d->decl.mode = VOIDmode;
    layout_decl(d, 0);
  }
}

void store_initializer_value(tree decl, tree init)
{
  tree type = decl->type;
  if (type->code == ERROR_MARK)
    return;
  int is_static = decl->f.static_flag;
  tree value = digest_initializer(type, init, is_static,
                                  is_static || (pedantic_flag && !c_iso99));
  if (warn_traditional && !in_system_header_flag && !is_static
      && aggregate_type_p(type))
    report_warning("traditional C rejects automatic aggregate initialization");
  decl->decl.initial = value;

  /* C90 6.4: out-of-range constants in the initializer. */
  tree stripped = value;
  while ((stripped->code == NOP_EXPR || stripped->code == CONVERT_EXPR
          || stripped->code == NON_LVALUE_EXPR)
         && tree_operand(stripped, 0)->type == stripped->type)
    stripped = tree_operand(stripped, 0);
  warn_constant_overflow(stripped);

  /* int a[] = (int [3]) { ... } takes the literal's size. */
  if (type->code == ARRAY_TYPE && !type->typ.values && value != error_mark_node())
    take_compound_literal_size(decl, init);
}

/* ------------------------------------------------------------------
   The pending tree.
   ------------------------------------------------------------------ */

/* Records order fields by bit position, and fields at the same position
   by their order of declaration. */
static int compare_purposes(tree a, tree b, bool is_record)
{
  if (a == b)
    return 0;
  if (!is_record)
    return index_less(a, b) ? -1 : index_less(b, a) ? 1 : 0;
  int64_t pa = field_bit_offset_int(a), pb = field_bit_offset_int(b);
  if (pa != pb)
    return pa < pb ? -1 : 1;
  return a->decl.uid < b->decl.uid ? -1 : 1;
}

static bool level_is_record(void)
{
  return current_level->type->code == RECORD_TYPE;
}

static void replace_child(pending_element_node *parent, pending_element_node *old,
                          pending_element_node *node)
{
  if (!parent)
    current_level->pending = node;
  else if (parent->left == old)
    parent->left = node;
  else
    parent->right = node;
  if (node)
    node->parent = parent;
}

/* Rotates NODE's right child up; balances are fixed by the caller. */
static pending_element_node *rotate_left(pending_element_node *node)
{
  pending_element_node *r = node->right;
  replace_child(node->parent, node, r);
  node->right = r->left;
  if (r->left)
    r->left->parent = node;
  r->left = node;
  node->parent = r;
  return r;
}

static pending_element_node *rotate_right(pending_element_node *node)
{
  pending_element_node *l = node->left;
  replace_child(node->parent, node, l);
  node->left = l->right;
  if (l->right)
    l->right->parent = node;
  l->right = node;
  node->parent = l;
  return l;
}

/* Restores the balance at NODE, which leans by 2 (SIDE -1 left, +1
   right), with single or double rotations. */
static void rebalance(pending_element_node *node, int side)
{
  if (side > 0) {
    pending_element_node *r = node->right;
    if (r->balance >= 0) {
      rotate_left(node);
      node->balance = r->balance == 0 ? 1 : 0;
      r->balance = r->balance == 0 ? -1 : 0;
      return;
    }
    pending_element_node *rl = r->left;
    rotate_right(r);
    rotate_left(node);
    node->balance = rl->balance > 0 ? -1 : 0;
    r->balance = rl->balance < 0 ? 1 : 0;
    rl->balance = 0;
    return;
  }
  pending_element_node *l = node->left;
  if (l->balance <= 0) {
    rotate_right(node);
    node->balance = l->balance == 0 ? -1 : 0;
    l->balance = l->balance == 0 ? 1 : 0;
    return;
  }
  pending_element_node *lr = l->right;
  rotate_left(l);
  rotate_right(node);
  node->balance = lr->balance < 0 ? 1 : 0;
  l->balance = lr->balance > 0 ? -1 : 0;
  lr->balance = 0;
}

/* Puts (PURPOSE, VALUE) into the pending tree of the current level; a
   purpose already there gets the new value. */
static void add_pending_element(tree purpose, tree value)
{
  bool is_record = level_is_record();
  pending_element_node *parent = nullptr, **slot = &current_level->pending;
  while (*slot) {
    parent = *slot;
    int c = compare_purposes(purpose, parent->purpose, is_record);
    if (c == 0) {
      if (!parent->emitted && parent->value->f.side_effects_flag)
        initializer_warning("initialized field with side-effects overwritten");
      parent->value = value;
      parent->emitted = false;
      return;
    }
    slot = c < 0 ? &parent->left : &parent->right;
  }
  auto *node = (pending_element_node *) obstack_alloc(&init_obstack,
                                                      sizeof(pending_element_node));
  *node = {nullptr, nullptr, parent, 0, purpose, value, false};
  *slot = node;
  /* Walk up while the subtree grew taller. */
  for (pending_element_node *child = node; parent; child = parent, parent = parent->parent) {
    parent->balance += parent->left == child ? -1 : 1;
    if (parent->balance == 0)
      return;
    if (parent->balance == 2 || parent->balance == -2) {
      rebalance(parent, parent->balance);
      return;
    }
  }
}

static pending_element_node *find_pending(tree purpose)
{
  bool is_record = level_is_record();
  pending_element_node *p = current_level->pending;
  while (p) {
    int c = compare_purposes(purpose, p->purpose, is_record);
    if (c == 0)
      return p;
    p = c < 0 ? p->left : p->right;
  }
  return nullptr;
}

static pending_element_node *pending_successor(pending_element_node *n)
{
  if (n->right) {
    n = n->right;
    while (n->left)
      n = n->left;
    return n;
  }
  while (n->parent && n->parent->right == n)
    n = n->parent;
  return n->parent;
}

/* The first element not yet emitted whose index (arrays) or bit
   position (records) is at least that of POSITION. */
static pending_element_node *first_pending_from(tree position, bool is_record)
{
  pending_element_node *best = nullptr, *p = current_level->pending;
  int64_t bitpos = is_record ? field_bit_offset_int(position) : 0;
  while (p) {
    bool below = is_record ? field_bit_offset_int(p->purpose) < bitpos
                           : index_less(p->purpose, position);
    if (below) {
      p = p->right;
    } else {
      best = p;
      p = p->left;
    }
  }
  while (best && best->emitted)
    best = pending_successor(best);
  return best;
}

/* ------------------------------------------------------------------
   Emitting elements into the current level.
   ------------------------------------------------------------------ */

static void output_pending_elements(int all);

static tree first_field_of(tree type) { return next_named_field(type->typ.values); }

static tree array_first_index(tree type)
{
  tree domain = type->typ.values;
  if (domain && domain->typ.minval)
    return bitsize_constant(domain->typ.minval);
  return bitsize_int(0);
}

/* Moves the elements emitted in order into the pending tree, so that an
   element given out of order can still replace one of them. */
static void make_level_nonincremental(void)
{
  tree type = current_level->type;
  if (type->code != ARRAY_TYPE && type->code != RECORD_TYPE)
    return;
  for (tree e = current_level->elements; e; e = e->chain)
    add_pending_element(e->list.purpose, e->list.value);
  current_level->elements = nullptr;
  if (type->code == RECORD_TYPE)
    current_level->unfilled_fields = first_field_of(type);
  else
    current_level->unfilled_index = array_first_index(type);
  current_level->incremental = 0;
}

static bool field_before_unfilled(tree field)
{
  tree unfilled = current_level->unfilled_fields;
  return !unfilled || field_bit_offset_int(field) < field_bit_offset_int(unfilled);
}

/* The value already given for the subobject at POSITION, or null. */
static tree find_initialized_member(tree position)
{
  tree type = current_level->type;
  if (!position)
    return nullptr;
  if (type->code == ARRAY_TYPE) {
    if (current_level->incremental && index_less(position, current_level->unfilled_index))
      make_level_nonincremental();
    pending_element_node *p = find_pending(position);
    return p ? p->value : nullptr;
  }
  if (type->code == RECORD_TYPE) {
    if (current_level->incremental && field_before_unfilled(position))
      make_level_nonincremental();
    pending_element_node *p = find_pending(position);
    return p ? p->value : nullptr;
  }
  if (type->code == UNION_TYPE && current_level->elements
      && current_level->elements->list.purpose == position)
    return current_level->elements->list.value;
  return nullptr;
}

/* A string given earlier for a character array that designators now
   reach into: one pending element per character. */
static void set_nonincremental_init_from_string(tree string)
{
  tree type = current_level->type;
  if (type->code != ARRAY_TYPE)
    report_internal_error("set_nonincremental_init_from_string");
  tree element = type->type;
  unsigned precision = element->typ.precision;
  unsigned bytes;
  if (precision == standard_integer_types[SIT_CHAR]->typ.precision)
    bytes = 1;
  else if (precision == c_wchar_type->typ.precision && precision % 8 == 0 && precision <= 64)
    bytes = precision / 8;
  else
    report_internal_error("set_nonincremental_init_from_string");
  const unsigned char *p = (const unsigned char *) string->str.pointer;
  const unsigned char *end = p + string->str.length;
  tree max = current_level->max_index;
  for (uint64_t i = 0; p + bytes <= end; i++, p += bytes) {
    tree purpose = bitsize_int((int64_t) i);
    if (max && index_less(max, purpose))
      break;
    uint64_t low = 0;
    for (unsigned b = 0; b < bytes; b++)
      low |= (uint64_t) p[b] << (8 * b);
    int64_t high = 0;
    if (!element->f.unsigned_flag && precision < 64 && (low >> (precision - 1)) & 1) {
      low |= ~(uint64_t) 0 << precision;
      high = -1;
    } else if (!element->f.unsigned_flag && precision == 64 && (int64_t) low < 0) {
      high = -1;
    }
    tree value = make_int_constant(low, high);
    value->type = element;
    add_pending_element(purpose, value);
  }
  current_level->incremental = 0;
}

/* Bookkeeping and checks for one value about to be stored. */
static void note_element_value(tree value, tree field)
{
  init_level_record *l = current_level;
  if (value == error_mark_node()) {
    l->erroneous = 1;
    return;
  }
  if (!value->f.constant_flag)
    l->constant = 0;
  else if (!valid_static_initializer_p(value)
           || (record_or_union_p(l->type) && field && field->code == FIELD_DECL
               && C_DECL_BIT_FIELD(field) && value->code != INTEGER_CST))
    l->simple = 0;
  if (require_constant_value && !value->f.constant_flag)
    initializer_error("initializer element is not constant");
  if (require_constant_elements && !valid_static_initializer_p(value))
    pedantic_warning("initializer element is not computable at load time");
}

/* Sends an element given in order of a non-pending emission to the
   pending tree when it is out of order; answers whether it did. */
static bool divert_to_pending(tree field, tree value)
{
  init_level_record *l = current_level;
  if (l->type->code == ARRAY_TYPE) {
    if (l->incremental && index_equal(field, l->unfilled_index))
      return false;
    if (l->incremental && index_less(field, l->unfilled_index))
      make_level_nonincremental();
  } else if (l->type->code == RECORD_TYPE) {
    if (l->incremental && field == l->unfilled_fields)
      return false;
    if (l->incremental && field_before_unfilled(field))
      make_level_nonincremental();
  } else {
    return false;
  }
  add_pending_element(field, value);
  return true;
}

/* Functions, and arrays that are not what TYPE holds, decay; a compound
   literal in a static initializer stands for its initializer. */
static tree element_value_for_store(tree value, tree type, int pending)
{
  tree vtype = value->type;
  if (vtype->code == FUNCTION_TYPE
      || (vtype->code == ARRAY_TYPE
          && !(value->code == STRING_CST && type->code == ARRAY_TYPE
               && integral_type_p(type->type))
          && !c_types_compatible(main_variant(vtype), main_variant(type))))
    return perform_default_conversion(value);
  if (value->code == COMPOUND_LITERAL_EXPR && require_constant_value && !c_iso99
      && pending)
    return compound_literal_decl(value)->decl.initial;
  return value;
}

/* Stores VALUE for the subobject of TYPE at FIELD (a field, an index or
   null for a scalar).  PENDING: the element comes from the initializer
   itself, not from the pending tree being emitted. */
static void output_initializer_element(tree value, tree type, tree field, int pending)
{
  value = element_value_for_store(value, type, pending);
  note_element_value(value, field);
  if (value == error_mark_node())
    return;
  if (field && (type == error_mark_node() || type->code == ERROR_MARK
                || (type->typ.size && int_cst_zero_p(type->typ.size)
                    && (current_level->type->code == ARRAY_TYPE || field->chain))))
    return;

  value = digest_initializer(type, value, require_constant_value, require_constant_elements);
  if (value == error_mark_node()) {
    current_level->erroneous = 1;
    return;
  }
  if (pending && divert_to_pending(field, value))
    return;

  init_level_record *l = current_level;
  if (l->type->code == UNION_TYPE && l->elements) {
    if (l->elements->list.value->f.side_effects_flag)
      initializer_warning("initialized field with side-effects overwritten");
    l->elements = nullptr;
  }
  tree purpose = field && field->code == INTEGER_CST ? duplicate_node(field) : field;
  l->elements = cons_list_node(purpose, value, l->elements);
  if (l->type->code == ARRAY_TYPE || l->type->code == VECTOR_TYPE)
    l->unfilled_index = index_plus_one(l->unfilled_index);
  else if (l->type->code == RECORD_TYPE)
    l->unfilled_fields = next_named_field(l->unfilled_fields->chain);
  else if (l->type->code == UNION_TYPE)
    l->unfilled_fields = nullptr;
  if (pending)
    output_pending_elements(0);
}

/* Emits the pending elements that are due at the unfilled position; with
   ALL, skips the gaps (which stay zero) until none is left. */
static void output_pending_elements(int all)
{
  init_level_record *l = current_level;
  tree type = l->type;
  if (type->code == ARRAY_TYPE) {
    for (;;) {
      pending_element_node *n = first_pending_from(l->unfilled_index, false);
      if (!n)
        return;
      if (!index_equal(n->purpose, l->unfilled_index)) {
        if (!all)
          return;
        l->unfilled_index = n->purpose;
      }
      n->emitted = true;
      output_initializer_element(n->value, type->type, l->unfilled_index, 0);
    }
  }
  if (type->code != RECORD_TYPE)
    return;
  for (;;) {
    if (!l->unfilled_fields)
      return;
    pending_element_node *n = first_pending_from(l->unfilled_fields, true);
    if (!n)
      return;
    if (field_bit_offset_int(n->purpose) != field_bit_offset_int(l->unfilled_fields)
        && !all)
      return;
    l->unfilled_fields = n->purpose;
    n->emitted = true;
    output_initializer_element(n->value, n->purpose->type, n->purpose, 0);
  }
}

/* ------------------------------------------------------------------
   Initializers and their levels.
   ------------------------------------------------------------------ */

void begin_initializer(tree decl, const char *asm_spec, int top_level)
{
  ensure_init_obstack();
  auto *r = (initializer_record *) malloc_or_exit(sizeof(initializer_record));
  *r = {initializer_stack, init_decl, init_asmspec, current_level, range_stack,
        path_stack, path_top, path_capacity, (uint8_t) init_top_level,
        (uint8_t) require_constant_value, (uint8_t) require_constant_elements,
        (uint8_t) missing_braces_given, obstack_alloc(&init_obstack, 0)};
  initializer_stack = r;

  init_decl = decl;
  init_asmspec = asm_spec;
  init_top_level = top_level;
  require_constant_value = 0;
  require_constant_elements = 0;
  if (decl) {
    require_constant_value = decl->f.static_flag;
    require_constant_elements = (decl->f.static_flag || (pedantic_flag && !c_iso99))
                                && aggregate_type_p(decl->type)
                                && decl->type->code != SET_TYPE;
  }
  current_level = nullptr;
  range_stack = nullptr;
  missing_braces_given = 0;
  path_stack = nullptr;
  path_top = path_capacity = 0;
  push_path_text(decl && decl->decl.name ? identifier_string(decl->decl.name)
                                         : "(anonymous)");
}

static void free_level(init_level_record *l)
{
  free(l);
}

void finish_init(void)
{
  while (current_level) {
    init_level_record *next = current_level->next;
    free_level(current_level);
    current_level = next;
  }
  if (range_stack)
    report_internal_error("finish_init");
  free(path_stack);
  initializer_record *r = initializer_stack;
  init_decl = r->decl;
  init_asmspec = r->asmspec;
  current_level = r->levels;
  range_stack = r->range_stack;
  path_stack = r->path;
  path_top = r->path_top;
  path_capacity = r->path_capacity;
  init_top_level = r->top_level;
  require_constant_value = r->require_constant;
  require_constant_elements = r->require_constant_elements;
  missing_braces_given = r->missing_braces_given;
  obstack_free(&init_obstack, r->obstack_mark);
  initializer_stack = r->next;
  free(r);
}

static init_level_record *new_level(int implicit)
{
  auto *l = (init_level_record *) calloc_or_exit(1, sizeof(init_level_record));
  l->next = current_level;
  l->constant = 1;
  l->simple = 1;
  l->incremental = 1;
  l->implicit = (uint8_t) implicit;
  return l;
}

/* The position state of a new level of TYPE: first field, or first and
   highest index. */
static void start_level_of_type(init_level_record *l, tree type)
{
  l->type = type;
  if (!type)
    return;
  if (record_or_union_p(type)) {
    l->fields = l->unfilled_fields = first_field_of(type);
  } else if (type->code == ARRAY_TYPE) {
    tree domain = type->typ.values;
    if (domain) {
      l->max_index = domain->typ.maxval;
      if ((!l->max_index && type->typ.size)
          || (l->max_index && l->max_index->code != INTEGER_CST))
        l->max_index = make_int_constant(~(uint64_t) 0, -1);
    }
    l->index = l->unfilled_index = array_first_index(type);
  } else if (type->code == VECTOR_TYPE) {
    machine_mode mode = type_mode(type);
    unsigned unit = mode_unit_bytes(mode);
    l->max_index = unit ? bitsize_int(mode_bytes(mode) / unit - 1)
                        : make_int_constant(~(uint64_t) 0, 0);
    l->index = l->unfilled_index = bitsize_int(0);
  } else {
    l->fields = l->unfilled_fields = type;
  }
}

void begin_initializer_braces(tree type)
{
  init_level_record *l = new_level(0);
  l->depth = path_top;
  current_level = l;
  designator_depth = 0;
  designator_erroneous = 0;
  start_level_of_type(l, type ? type : init_decl->type);
}

/* An implicit level that has no room left. */
static bool implicit_level_full(bool close_unbounded)
{
  init_level_record *l = current_level;
  if (!l->implicit || !l->type)
    return false;
  if (record_or_union_p(l->type))
    return !l->fields;
  if (l->type->code == ARRAY_TYPE) {
    if (!l->max_index)
      return close_unbounded;
    return index_less(l->max_index, l->index);
  }
  return false;
}

/* The type of the subobject a new level opens for, with its path entry;
   null when the enclosing level has nothing left to initialize. */
static tree subobject_type_for_level(init_level_record *parent)
{
  tree type = parent->type;
  if (record_or_union_p(type)) {
    if (!parent->fields)
      return nullptr;
    push_path_member(parent->fields);
    return parent->fields->type;
  }
  if (type && type->code == ARRAY_TYPE) {
    push_path_index(parent->index);
    return type->type;
  }
  return type;
}

/* A level reopened over a value given earlier starts from that value's
   elements. */
static void seed_level(tree value)
{
  init_level_record *l = current_level;
  if (value && value->code == CONSTRUCTOR) {
    l->constant = value->f.constant_flag;
    l->simple = value->f.static_flag;
    l->elements = tree_operand(value, 1);
    if (l->type->code == RECORD_TYPE || l->type->code == ARRAY_TYPE)
      make_level_nonincremental();
  }
}

void push_initializer_level(int implicit)
{
  while (implicit_level_full(false))
    process_init_element(pop_init_level(1));

  init_level_record *parent = current_level;
  tree value = nullptr;
  if (implicit && parent->type) {
    if (record_or_union_p(parent->type))
      value = find_initialized_member(parent->fields);
    else if (parent->type->code == ARRAY_TYPE)
      value = find_initialized_member(parent->index);
  }

  init_level_record *l = new_level(implicit);
  if (!implicit) {
    l->saved_range_stack = range_stack;
    range_stack = nullptr;
    designator_depth = 0;
    designator_erroneous = 0;
  }
  tree type = subobject_type_for_level(parent);
  l->depth = path_top;
  current_level = l;
  if (!type)
    initializer_error("extra brace group at end of initializer");
  start_level_of_type(l, type);
  seed_level(value);
  if (implicit == 1 && warn_missing_braces && !missing_braces_given) {
    missing_braces_given = 1;
    initializer_warning("missing braces around initializer");
  }
  if (type->code == ARRAY_TYPE && value && value->code == STRING_CST)
    set_nonincremental_init_from_string(value);
  else if (!record_or_union_p(type) && type->code != ARRAY_TYPE
           && type->code != VECTOR_TYPE)
    initializer_warning("braces around scalar initializer");
}

/* A flexible array member (an array of unknown size as the last field)
   being closed: only a static initializer at the outermost level of its
   record may give it elements. */
static void check_flexible_array_level(void)
{
  init_level_record *l = current_level, *outer = l->next;
  tree type = l->type;
  if (!type || type->code != ARRAY_TYPE || !type->typ.values || type->typ.values->typ.maxval
      || !outer || !outer->type || outer->type->code != RECORD_TYPE || !outer->fields)
    return;
  /* Nothing given: elements waiting out of order count as given. */
  if (int_cst_zero_p(l->unfilled_index) && !l->pending) {
    l->type = nullptr;
    return;
  }
  if (type->typ.size)
    report_internal_error("pop_init_level");
  if (l->depth > 2)
    initializer_error("initialization of flexible array member in a nested context");
  if (pedantic_flag)
    initializer_pedantic_warning("initialization of a flexible array member");
  if (outer->fields->chain)
    l->type = nullptr;
}

/* Under -W: the first member of a record left without initializer. */
static void warn_missing_initializer(void)
{
  init_level_record *l = current_level;
  if (!extra_warnings_flag || !l->type || l->type->code != RECORD_TYPE)
    return;
  tree f = l->unfilled_fields;
  while (f && (!f->decl.size || int_cst_zero_p(f->decl.size)))
    f = f->chain;
  if (!f || l->designated)
    return;
  push_path_member(f);
  initializer_warning("missing initializer");
  path_top--;
}

/* The value a closed level stands for. */
static tree level_value(void)
{
  init_level_record *l = current_level;
  tree type = l->type;
  if (l->replacement_value)
    return l->replacement_value;
  if (!type)
    return nullptr;
  if (record_or_union_p(type) || type->code == ARRAY_TYPE || type->code == VECTOR_TYPE) {
    if (l->erroneous)
      return error_mark_node();
    tree c = make_constructor(type, reverse_chain(l->elements));
    c->f.constant_flag = l->constant;
    c->f.static_flag = l->constant && l->simple;
    return c;
  }
  if (!l->elements) {
    if (!l->erroneous)
      initializer_error("empty scalar initializer");
    return error_mark_node();
  }
  if (l->elements->chain)
    initializer_error("extra elements in scalar initializer");
  return l->elements->list.value;
}

tree pop_init_level(int implicit)
{
  if (!implicit) {
    while (current_level->implicit)
      process_init_element(pop_init_level(1));
    if (range_stack)
      report_internal_error("pop_init_level");
  }
  check_flexible_array_level();
  warn_missing_initializer();
  if (current_level->type)
    output_pending_elements(1);
  tree value = level_value();

  init_level_record *l = current_level;
  current_level = l->next;
  if (!implicit)
    range_stack = l->saved_range_stack;
  path_top = current_level ? current_level->depth : l->depth;
  free_level(l);
  if (!value)
    return current_level ? nullptr : error_mark_node();
  return value;
}

/* ------------------------------------------------------------------
   Designators.
   ------------------------------------------------------------------ */

/* Answers 1 when the designator is to be ignored; else positions the
   designation on its subobject. */
static int set_designator(int is_array)
{
  if (!current_level || !current_level->type || designator_erroneous)
    return 1;
  if (designator_depth == 0) {
    if (range_stack)
      report_internal_error("set_designator");
    while (current_level->implicit)
      process_init_element(pop_init_level(1));
    current_level->designated = 1;
    return 0;
  }
  tree type = current_level->type, subtype = nullptr;
  if (record_or_union_p(type))
    subtype = current_level->fields ? main_variant(current_level->fields->type) : nullptr;
  else if (type->code == ARRAY_TYPE)
    subtype = main_variant(type->type);
  else
    report_internal_error("set_designator");
  if (is_array && (!subtype || subtype->code != ARRAY_TYPE))
    initializer_error("array index in non-array initializer");
  if (!is_array && !record_or_union_p(subtype))
    initializer_error("field name not in record or union initializer");
  current_level->designated = 1;
  push_initializer_level(2);
  return 0;
}

static void push_range_designator(tree range_end)
{
  auto *p = (range_designator_record *) obstack_alloc(&init_obstack,
                                                      sizeof(range_designator_record));
  p->level = current_level;
  p->range_start = p->index = current_level->index;
  p->range_end = range_end;
  p->fields = current_level->fields;
  p->next = nullptr;
  p->prev = range_stack;
  if (range_stack)
    range_stack->next = p;
  range_stack = p;
}

void set_index_designator(tree first, tree last)
{
  if (set_designator(1))
    return;
  designator_erroneous = 1;
  first = strip_mode_preserving_nops(first);
  if (last)
    last = strip_mode_preserving_nops(last);
  init_level_record *l = current_level;
  if (first->code != INTEGER_CST || (last && last->code != INTEGER_CST))
    initializer_error("nonconstant array index in initializer");
  if (l->type->code != ARRAY_TYPE)
    initializer_error("array index in non-array initializer");
  /* A negative index lies beyond any bound, as an unsigned index would. */
  if (l->max_index && (int_cst_sign(first) < 0 || index_less(l->max_index, first)))
    initializer_error("array index in initializer exceeds array bounds");
  l->index = bitsize_constant(first);
  if (last) {
    if (index_equal(first, last))
      last = nullptr;
    else if (index_less(last, first))
      initializer_error("empty index range in initializer");
    else if (l->max_index && (int_cst_sign(last) < 0 || index_less(l->max_index, last)))
      initializer_error("array index range in initializer exceeds array bounds");
    else
      last = bitsize_constant(last);
  }
  designator_depth++;
  designator_erroneous = 0;
  if (range_stack || last)
    push_range_designator(last);
}

void set_field_designator(tree id)
{
  if (set_designator(0))
    return;
  designator_erroneous = 1;
  tree type = current_level->type;
  if (!record_or_union_p(type))
    initializer_error("field name not in record or union initializer");
  tree field = type->typ.values;
  while (field && field->decl.name != id)
    field = field->chain;
  if (!field)
    report_error("unknown field `%s' specified in initializer", identifier_string(id));
  current_level->fields = field;
  designator_depth++;
  designator_erroneous = 0;
  if (range_stack)
    push_range_designator(nullptr);
}

/* ------------------------------------------------------------------
   Elements.
   ------------------------------------------------------------------ */

enum element_outcome { ELEMENT_DONE, ELEMENT_RETRY, ELEMENT_DROPPED };

/* VALUE for a subobject of aggregate type SUBTYPE that is not of that
   type itself initializes the subobject's first scalar: a level with
   omitted braces opens. */
static bool opens_implicit_level(tree value, tree subtype)
{
  if (!value || value == error_mark_node())
    return false;
  tree_code code = subtype->code;
  return main_variant(value->type) != main_variant(subtype)
         && (code == ARRAY_TYPE || code == RECORD_TYPE || code == UNION_TYPE);
}

static bool string_for_integer_array(tree value, tree subtype, bool string_flag)
{
  return value && string_flag && subtype->code == ARRAY_TYPE
         && integral_type_p(subtype->type);
}

/* The string and omitted-brace rules for *VALUE given for a subobject
   of SUBTYPE: ELEMENT_RETRY when a level with omitted braces opened for
   it. */
static element_outcome subobject_value(tree *value, tree orig_value, tree subtype,
                                       bool string_flag)
{
  if (string_for_integer_array(*value, subtype, string_flag)) {
    *value = orig_value;
  } else if (opens_implicit_level(*value, subtype)) {
    push_initializer_level(1);
    return ELEMENT_RETRY;
  }
  return ELEMENT_DONE;
}

static void output_member(tree value, tree field)
{
  push_path_member(field);
  output_initializer_element(value, field->type, field, 1);
  path_top = current_level->depth;
}

static element_outcome record_element(tree value, tree orig_value, bool string_flag)
{
  init_level_record *l = current_level;
  if (!l->fields) {
    initializer_pedantic_warning("excess elements in struct initializer");
    return ELEMENT_DROPPED;
  }
  tree field = l->fields, ftype = field->type;
  if (ftype->code == ARRAY_TYPE && !require_constant_value && !ftype->typ.size
      && !field->chain)
    initializer_error("non-static initialization of a flexible array member");
  if (subobject_value(&value, orig_value, ftype, string_flag) == ELEMENT_RETRY)
    return ELEMENT_RETRY;
  if (value)
    output_member(value, field);
  else if (l->unfilled_fields == field)
    l->unfilled_fields = next_named_field(field->chain);
  l->fields = next_named_field(field->chain);
  return ELEMENT_DONE;
}

static element_outcome union_element(tree value, tree orig_value, bool string_flag)
{
  init_level_record *l = current_level;
  if (!l->fields) {
    initializer_pedantic_warning("excess elements in union initializer");
    return ELEMENT_DROPPED;
  }
  tree field = l->fields;
  if (warn_traditional && !in_system_header_flag && !l->designated
      && (!value || !(int_cst_zero_p(value) || (value->code == REAL_CST
                                                && real_cst_zero_p(value)))))
    report_warning("traditional C rejects initialization of unions");
  if (subobject_value(&value, orig_value, field->type, string_flag) == ELEMENT_RETRY)
    return ELEMENT_RETRY;
  if (value)
    output_member(value, field);
  else
    l->unfilled_fields = field->chain;
  l->fields = nullptr;
  return ELEMENT_DONE;
}

static element_outcome array_element(tree value, tree orig_value, bool string_flag)
{
  init_level_record *l = current_level;
  tree element = main_variant(l->type->type);
  if (subobject_value(&value, orig_value, element, string_flag) == ELEMENT_RETRY)
    return ELEMENT_RETRY;
  if (l->max_index && index_less(l->max_index, l->index)) {
    initializer_pedantic_warning("excess elements in array initializer");
    return ELEMENT_DROPPED;
  }
  if (value) {
    push_path_index(l->index);
    output_initializer_element(value, element, l->index, 1);
    path_top = l->depth;
  }
  l->index = index_plus_one(l->index);
  if (!value)
    l->unfilled_index = l->index;
  return ELEMENT_DONE;
}

static element_outcome vector_element(tree value)
{
  init_level_record *l = current_level;
  if (index_less(l->max_index, l->index)) {
    initializer_pedantic_warning("excess elements in vector initializer");
    return ELEMENT_DROPPED;
  }
  if (value)
    output_initializer_element(value, main_variant(l->type->type), l->index, 1);
  l->index = index_plus_one(l->index);
  if (!value)
    l->unfilled_index = l->index;
  return ELEMENT_DONE;
}

static element_outcome scalar_element(tree value)
{
  init_level_record *l = current_level;
  if (!l->fields) {
    initializer_pedantic_warning("excess elements in scalar initializer");
    return ELEMENT_DROPPED;
  }
  if (value)
    output_initializer_element(value, l->type, nullptr, 1);
  l->fields = nullptr;
  return ELEMENT_DONE;
}

static element_outcome dispatch_element(tree value, tree orig_value, bool string_flag)
{
  tree type = current_level->type;
  if (type->code == RECORD_TYPE)
    return record_element(value, orig_value, string_flag);
  if (type->code == UNION_TYPE || type->code == QUAL_UNION_TYPE)
    return union_element(value, orig_value, string_flag);
  if (type->code == ARRAY_TYPE)
    return array_element(value, orig_value, string_flag);
  if (type->code == VECTOR_TYPE)
    return vector_element(value);
  return scalar_element(value);
}

/* After an element under an index range: moves the designation to the
   range's next position, reopening the designator levels inside it.
   The range stack stays empty after the last pass. */
static void advance_range_designation(void)
{
  range_designator_record *top = range_stack, *p = top;
  range_stack = nullptr;
  while (current_level != p->level) {
    if (!current_level->implicit)
      report_internal_error("process_init_element");
    process_init_element(pop_init_level(1));
  }
  while (!p->range_end || index_equal(p->index, p->range_end)) {
    if (!current_level->implicit || !p->prev)
      report_internal_error("process_init_element");
    process_init_element(pop_init_level(1));
    p = p->prev;
  }
  p->index = index_plus_one(p->index);
  bool finish = index_equal(p->index, p->range_end) && !p->prev;
  for (;;) {
    current_level->index = p->index;
    current_level->fields = p->fields;
    if (finish && p->range_end && p->index == p->range_start) {
      finish = false;
      p->prev = nullptr;
    }
    p = p->next;
    if (!p)
      break;
    push_initializer_level(2);
    p->level = current_level;
    if (p->range_end && index_equal(p->index, p->range_end))
      p->index = p->range_start;
  }
  if (!finish)
    range_stack = top;
}

void process_init_element(tree value)
{
  tree orig_value = value;
  bool string_flag = value && value->code == STRING_CST;
  designator_depth = 0;
  designator_erroneous = 0;

  init_level_record *l = current_level;
  if (string_flag && l->type && l->type->code == ARRAY_TYPE
      && integral_type_p(l->type->type) && int_cst_zero_p(l->unfilled_index)) {
    if (l->replacement_value)
      initializer_error("excess elements in char array initializer");
    l->replacement_value = value;
    return;
  }
  if (l->replacement_value)
    initializer_error("excess elements in struct initializer");
  if (!l->type)
    return;
  while (implicit_level_full(true))
    process_init_element(pop_init_level(1));

  /* Under a range the value is stored several times but evaluated once. */
  if (range_stack && value
      && !(value->code == COMPOUND_LITERAL_EXPR && require_constant_value && !c_iso99))
    value = wrap_save_expr(value);

  for (;;) {
    element_outcome outcome = dispatch_element(value, orig_value, string_flag);
    if (outcome == ELEMENT_RETRY)
      continue;
    if (outcome == ELEMENT_DROPPED || !range_stack)
      break;
    advance_range_designation();
  }
  range_stack = nullptr;
}
