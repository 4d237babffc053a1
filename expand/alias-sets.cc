/* expand/alias-sets.cc: alias sets: the set of every type and memory
   expression, the subset relation between sets, and the conflict tests
   over sets, MEMs and types (type-based alias analysis). */
#include "expand/expand.h"
#include "base/base.h"

/* Set numbers handed out so far; a set number is never reused. */
static int64_t alias_set_counter;
int64_t varargs_alias_set = -1;
int64_t frame_alias_set = -1;
splay_map *alias_set_records;

/* Keys are 64-bit set numbers stored as machine words: compared signed. */
static int compare_alias_set_keys(splay_map_key a, splay_map_key b)
{
  int64_t x = (int64_t) a, y = (int64_t) b;
  return x < y ? -1 : x > y;
}

void ensure_alias_set_records(void)
{
  if (!alias_set_records)
    alias_set_records = splay_map_create(compare_alias_set_keys, nullptr, nullptr);
}

alias_set_record *lookup_alias_set_record(int64_t set)
{
  if (!alias_set_records)
    return nullptr;
  splay_map_node *node = splay_map_lookup(alias_set_records, (splay_map_key) set);
  return node ? (alias_set_record *) node->value : nullptr;
}

int64_t allocate_alias_set(void)
{
  if (!flag_strict_aliasing)
    return 0;
  return ++alias_set_counter;
}

int64_t alias_set_for_varargs(void)
{
  if (varargs_alias_set == -1)
    varargs_alias_set = allocate_alias_set();
  return varargs_alias_set;
}

int64_t alias_set_for_frame(void)
{
  if (frame_alias_set == -1)
    frame_alias_set = allocate_alias_set();
  return frame_alias_set;
}

/* Recordings of subsets so far: the moment of the next is one more. */
static uint64_t alias_subset_moment;
/* Conflict queries so far, which mark the records they visit. */
static uint64_t alias_walk_number;

struct alias_walk_item {
  alias_set_record *record;
  uint64_t bound;               /* what the record held before this moment */
};
/* The walk's stack, kept between queries. */
static growable_array *alias_walk_stack;

static uint64_t subset_moment(const splay_map_node *node)
{
  return node->value >> 1;
}

/* B is in A's closure, or set 0 is: a walk over the links from A, each
   linked set seen as it was when it was recorded. */
static bool record_admits(int64_t a, int64_t b)
{
  alias_set_record *r = lookup_alias_set_record(a);
  if (!r)
    return false;
  if (!alias_walk_stack)
    alias_walk_stack = growable_array_create(16, sizeof(alias_walk_item), "alias_walk_stack");
  uint64_t number = ++alias_walk_number;
  alias_walk_item item = {r, UINT64_MAX};
  alias_walk_stack->in_use = 0;
  growable_array_push(&alias_walk_stack, &item);
  while (alias_walk_stack->in_use) {
    item = *(alias_walk_item *) growable_array_pop(alias_walk_stack);
    alias_set_record *n = item.record;
    if (n->walk_number == number && n->walk_bound >= item.bound)
      continue;
    n->walk_number = number;
    n->walk_bound = item.bound;
    if (n->zero_moment < item.bound)
      return true;
    splay_map_node *hit = splay_map_lookup(n->subsets, (splay_map_key) b);
    if (hit && subset_moment(hit) < item.bound)
      return true;
    for (uint64_t i = 0; n->linked && i < n->linked->in_use; i++) {
      alias_set_record *sub = *(alias_set_record **) growable_array_at(n->linked, i);
      uint64_t moment = subset_moment(splay_map_lookup(n->subsets, (splay_map_key) sub->set));
      if (moment < item.bound) {
        alias_walk_item next = {sub, moment};
        growable_array_push(&alias_walk_stack, &next);
      }
    }
  }
  return false;
}

int alias_sets_may_conflict_p(int64_t a, int64_t b)
{
  if (a == 0 || b == 0 || a == b)
    return 1;
  return record_admits(a, b) || record_admits(b, a);
}

int mem_alias_sets_disjoint_p(rtx mem1, rtx mem2)
{
  return !alias_sets_may_conflict_p(mem_alias_set(mem1), mem_alias_set(mem2));
}

/* The closure is taken now: subsets given to SUBSET later do not reach
   SUPERSET. */
void record_alias_subset(int64_t superset, int64_t subset)
{
  if (superset == subset)
    return;
  if (superset == 0)
    abort_with_location("alias", 625, "record_alias_subset");
  ensure_alias_set_records();
  alias_set_record *r = lookup_alias_set_record(superset);
  if (!r) {
    r = (alias_set_record *) calloc_or_exit(1, sizeof *r);
    r->set = superset;
    r->subsets = splay_map_create(compare_alias_set_keys, nullptr, nullptr);
    r->zero_moment = UINT64_MAX;
    splay_map_insert(alias_set_records, (splay_map_key) superset, (splay_map_value) r);
  }
  uint64_t moment = ++alias_subset_moment;
  if (subset == 0) {
    if (r->zero_moment == UINT64_MAX)
      r->zero_moment = moment;
    return;
  }
  splay_map_node *old = splay_map_lookup(r->subsets, (splay_map_key) subset);
  bool linked = old && (old->value & 1);
  if (!linked) {
    if (alias_set_record *sub = lookup_alias_set_record(subset)) {
      if (!r->linked)
        r->linked = growable_array_create(2, sizeof(alias_set_record *), "alias_set_links");
      growable_array_push(&r->linked, &sub);
      linked = true;
    }
  }
  splay_map_insert(r->subsets, (splay_map_key) subset, (splay_map_value) (moment << 1 | linked));
}

/* One step down a reference chain: the object a placeholder stands for,
   else operand 0; null when a placeholder has no object. */
static tree step_into_reference(tree t, tree *cursor)
{
  tree next = t->code == PLACEHOLDER_EXPR ? find_placeholder_object(t, cursor)
                                          : tree_operand(t, 0);
  return next ? strip_mode_preserving_nops(next) : nullptr;
}

static int64_t front_end_alias_set(tree t)
{
  return language_hooks->alias_set_of ? language_hooks->alias_set_of(t) : -1;
}

/* The set an indirect reference gets through its restrict-qualified base
   declaration, or -1 when the base gives none. */
static int64_t restrict_base_alias_set(tree indirect)
{
  tree d = find_pointer_base_decl(tree_operand(indirect, 0));
  if (!d || d->decl.pointer_alias_set == -1)
    return -1;
  if (d->decl.pointer_alias_set == -2) {
    int64_t pointed = alias_set_of_tree(d->type->type);
    if (pointed == 0)
      return 0;       /* no set of its own is made: 0 is always safe */
    d->decl.pointer_alias_set = allocate_alias_set();
    record_alias_subset(pointed, d->decl.pointer_alias_set);
  }
  return d->decl.pointer_alias_set;
}

/* The alias set of the memory expression T refers to, or -1 when the
   answer is that of the type reached (left in *TYPE_OUT). */
static int64_t expression_alias_set(tree t, tree *type_out)
{
  *type_out = nullptr;
  if (!t->type || t->type == error_mark_node())
    return 0;
  tree inner = t;
  t = strip_mode_preserving_nops(t);
  int64_t hook = front_end_alias_set(t);
  if (hook != -1)
    return hook;
  tree cursor = nullptr;
  while (inner && (inner->code == PLACEHOLDER_EXPR || is_component_access_p(inner)))
    inner = step_into_reference(inner, &cursor);
  if (inner && inner->code == INDIRECT_REF) {
    int64_t set = restrict_base_alias_set(inner);
    if (set != -1)
      return set;
    if (inner->type && inner->type->code == VOID_TYPE)
      return 0;
  }
  cursor = nullptr;
  while (t && (t->code == PLACEHOLDER_EXPR
               || (is_component_access_p(t) && !component_ref_addressable_p(t))))
    t = step_into_reference(t, &cursor);
  if (!t)
    return 0;
  if (t->code == VAR_DECL && t->decl.rtl && rtx_code_of(t->decl.rtl) == MEM)
    return mem_alias_set(t->decl.rtl);
  *type_out = t->type;
  return -1;
}

static int64_t type_alias_set(tree t)
{
  if (t->typ.main_variant)
    t = t->typ.main_variant;
  if (t->typ.alias_set != -1)
    return t->typ.alias_set;
  int64_t hook = front_end_alias_set(t);
  if (hook != -1)
    return hook;
  int64_t set;
  if (t->code == FUNCTION_TYPE)
    set = 0;
  else if (t->code == VECTOR_TYPE && t->type)
    set = alias_set_of_tree(t->type);
  else
    set = allocate_alias_set();
  t->typ.alias_set = set;
  switch (t->code) {
  case ARRAY_TYPE: case RECORD_TYPE: case UNION_TYPE: case QUAL_UNION_TYPE:
  case SET_TYPE: case COMPLEX_TYPE:
    record_component_alias_subsets(t);
    break;
  default:
    break;
  }
  return t->typ.alias_set;
}

int64_t alias_set_of_tree(tree t)
{
  if (!flag_strict_aliasing || !t || t == error_mark_node())
    return 0;
  if (!type_p(t)) {
    int64_t set = expression_alias_set(t, &t);
    if (set != -1)
      return set;
    if (!t || t == error_mark_node())
      return 0;
  }
  return type_alias_set(t);
}

void record_component_alias_subsets(tree type)
{
  int64_t s = alias_set_of_tree(type);
  if (s == 0)
    return;
  switch (type->code) {
  case ARRAY_TYPE:
    if (!type->typ.transparent_union_flag)     /* components may be aliased */
      record_alias_subset(s, alias_set_of_tree(type->type));
    break;
  case COMPLEX_TYPE:
    record_alias_subset(s, alias_set_of_tree(type->type));
    break;
  case RECORD_TYPE: case UNION_TYPE: case QUAL_UNION_TYPE:
    for (tree field = type->typ.values; field; field = field->chain)
      if (field->code == FIELD_DECL && !field->decl.non_addressable_flag)
        record_alias_subset(s, alias_set_of_tree(field->type));
    break;
  default:
    break;
  }
}

int type_has_readonly_fields_p(tree type)
{
  if (type->code != RECORD_TYPE && type->code != UNION_TYPE
      && type->code != QUAL_UNION_TYPE)
    return 0;
  for (tree field = type->typ.values; field; field = field->chain)
    if (field->code == FIELD_DECL
        && (field->f.readonly_flag || (field->type && type_has_readonly_fields_p(field->type))))
      return 1;
  return 0;
}

int component_ref_addressable_p(tree t)
{
  if (!is_component_access_p(t))
    return 1;
  tree object = tree_operand(t, 0);
  switch (t->code) {
  case COMPONENT_REF:
    return !tree_operand(t, 1)->decl.non_addressable_flag
           && alias_set_of_tree(object->type) != 0 && component_ref_addressable_p(object);
  case ARRAY_REF: case ARRAY_RANGE_REF:
    return !object->type->typ.transparent_union_flag
           && alias_set_of_tree(object->type) != 0 && component_ref_addressable_p(object);
  default:
    return 0;
  }
}

tree find_pointer_base_decl(tree t)
{
  if (!t || t == error_mark_node() || !t->type
      || (t->type->code != POINTER_TYPE && t->type->code != REFERENCE_TYPE))
    return nullptr;
  switch (tree_code_class(t->code)) {
  case 'd':
    return t;
  case '1':
    return find_pointer_base_decl(tree_operand(t, 0));
  case '2': {
    tree d0 = find_pointer_base_decl(tree_operand(t, 0));
    tree d1 = find_pointer_base_decl(tree_operand(t, 1));
    if (d0 == d1)
      return d0;
    if (!d0)
      return d1;
    if (!d1)
      return d0;
    return nullptr;
  }
  default:
    return nullptr;
  }
}

static bool aggregate_type_p(tree t)
{
  return t && (t->code == ARRAY_TYPE || t->code == RECORD_TYPE || t->code == UNION_TYPE
               || t->code == QUAL_UNION_TYPE || t->code == SET_TYPE);
}

static bool never_conflicting_type_p(tree t)
{
  return t && (type_has_readonly_fields_p(t)
               || (t->f.readonly_flag && language_hooks->readonly_means_unchanging));
}

int types_must_conflict_p(tree t1, tree t2)
{
  if (!t1 && !t2)
    return 0;
  if (never_conflicting_type_p(t1) || never_conflicting_type_p(t2))
    return 0;
  if (t1 == t2 || (t1 && t2 && t1->f.volatile_flag && t2->f.volatile_flag))
    return 1;
  if (aggregate_type_p(t1) != aggregate_type_p(t2))
    return 0;
  /* Every access of the one must conflict with every access of the
     other: a set that merely contains the other (or a char member) is not
     enough, since the members of two such records are reached through
     sets that need not conflict, and the scheduler would then reorder
     stores into the shared slot. */
  int64_t set2 = t2 ? alias_set_of_tree(t2) : 0;
  int64_t set1 = t1 ? alias_set_of_tree(t1) : 0;
  return set1 == 0 || set2 == 0 || set1 == set2;
}
