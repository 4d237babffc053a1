/* passes/cselib.cc: value numbering within a block: the value records and
   their storage, hashing, lookup, substitution and equality by value. */
#include "passes/cselib-internal.h"
#include "base/base.h"
#include "base/flag-options.h"

#include <vector>

rtx all_memory_rtx;
cselib_state_record cselib_state;

static obstack cselib_obstack;
static char *cselib_start_mark;
static cselib_val *free_values;
static cselib_location *free_locations;
static cselib_value_list *free_value_lists;

cselib_value_list *&reg_values_entry(int regno)
{
  if (regno < 0)
    abort_here("cselib");
  /* Registers made after set-up get entries of their own. */
  if ((uint64_t) regno >= cselib_state.reg_values->allocated)
    cselib_state.reg_values = growable_array_resize(cselib_state.reg_values, regno + 1);
  return *(cselib_value_list **) growable_array_at(cselib_state.reg_values, regno);
}

int cselib_span(int regno, machine_mode mode)
{
  if (regno >= FIRST_PSEUDO_REGISTER || mode == VOIDmode)
    return 1;
  return ix86_hard_regno_nregs(regno, mode);
}

/* Storage: free lists over one obstack, released as a whole by a reset. */
static void *cselib_alloc(size_t bytes) { return obstack_alloc(&cselib_obstack, bytes); }

static cselib_val *new_cselib_val(uint32_t number, machine_mode mode)
{
  if (number == 0)
    abort_here("cselib");
  cselib_val *v = free_values;
  if (v)
    free_values = v->next_free;
  else
    v = (cselib_val *) cselib_alloc(sizeof *v);
  v->number = number;
  v->value_rtx = make_rtx_0(VALUE, mode);
  v->value_rtx->fld[0].p = v;
  v->locations = nullptr;
  v->mem_locs = nullptr;
  v->addresses = nullptr;
  v->in_table = false;
  v->had_mem_location = false;
  v->mode = mode;
  v->expression_code = UNKNOWN;
  v->indexed = false;
  v->shadowed = false;
  v->unusual_index = -1;
  v->shape = (uint64_t) number * 0xc2b2ae3d27d4eb4full + 0x165667b19e3779f9ull;
  v->next_same_shape = nullptr;
  return v;
}

cselib_val *new_sequence_value(machine_mode mode)
{
  return new_cselib_val(++cselib_state.sequence, mode);
}

void free_cselib_val(cselib_val *v)
{
  while (cselib_value_list *l = v->addresses) {
    v->addresses = l->next;
    free_value_list(l);
  }
  v->next_free = free_values;
  free_values = v;
}

void add_cselib_location(cselib_val *v, rtx loc)
{
  cselib_location *l = free_locations;
  if (l)
    free_locations = l->next;
  else
    l = (cselib_location *) cselib_alloc(sizeof *l);
  if (cselib_value_dead_p(v) && v->in_table)
    cselib_state.dead_count--;
  cselib_location **list = loc->code == MEM ? &v->mem_locs : &v->locations;
  l->loc = loc;
  l->setting_insn = cselib_state.setting_insn;
  l->next = *list;
  *list = l;
}

/* Counts V dead when *LINK was its last location. */
void remove_cselib_location(cselib_val *v, cselib_location **link)
{
  cselib_location *l = *link;
  *link = l->next;
  l->next = free_locations;
  free_locations = l;
  if (cselib_value_dead_p(v) && v->in_table) {
    cselib_state.dead_count++;
    cselib_state.values_became_dead = true;
  }
}

cselib_value_list *new_value_list(cselib_val *v, cselib_value_list *next)
{
  cselib_value_list *l = free_value_lists;
  if (l)
    free_value_lists = l->next;
  else
    l = (cselib_value_list *) cselib_alloc(sizeof *l);
  l->value = v;
  l->next = next;
  return l;
}

void free_value_list(cselib_value_list *l)
{
  l->next = free_value_lists;
  free_value_lists = l;
}

void cselib_release_storage(void)
{
  obstack_free(&cselib_obstack, cselib_start_mark);
  cselib_start_mark = (char *) obstack_alloc(&cselib_obstack, 0);
  free_values = nullptr;
  free_locations = nullptr;
  free_value_lists = nullptr;
}

void cselib_storage_once(void)
{
  if (all_memory_rtx)
    return;
  obstack_init_default(&cselib_obstack);
  cselib_start_mark = (char *) obstack_alloc(&cselib_obstack, 0);
  all_memory_rtx = make_mem_rtx(BLKmode, const0_rtx());
  kol_register_rtx_root(&all_memory_rtx, 1);
}

/* Hashing: 0 means the rtx cannot be hashed.  Besides the number, the
   hash gives the rtx's shape (in *SHAPE), a key mixed from its codes,
   modes and fields with each register, memory reference and value taken
   as the shape of its value; a value's shape is that of the rtx it was
   made from (register and memory values have unique ones).  Two rtxes
   that rtx_equal_for_cselib_p finds equal have the same shape: a value
   equals an rtx only through its one expression location, and that has
   the value's shape.  The number is a plain sum, shared by many rtxes of
   other shapes, and not always the same for equal rtxes (an integer
   constant's value is numbered with its mode, a literal operand without
   it; a symbol's number is its name's address). */
static uint32_t hash_rtx(rtx x, machine_mode mode, int create, uint64_t *shape);

static uint64_t mix_shape(uint64_t k, uint64_t t)
{
  k = (k ^ t) * 0x9e3779b97f4a7c15ull;
  return k ^ (k >> 29);
}

static uint64_t shape_start(rtx x)
{
  return mix_shape((uint64_t) x->code << 8 | rtx_mode_of(x), 0x5be7);
}

static uint64_t text_shape(const char *p)
{
  uint64_t k = 0;
  if (p)
    for (k = 1; *p; p++)
      k = mix_shape(k, (unsigned char) *p);
  return k;
}

static uint32_t hash_operands(rtx x, uint32_t h, int create, uint64_t *shape)
{
  uint64_t k = shape_start(x);
  const char *fmt = rtx_format(x->code);
  for (int i = rtx_length(x->code) - 1; i >= 0; i--) {
    uint64_t part = 0;
    switch (fmt[i]) {
    case 'e': {
      if (!rtx_op(x, i))
        break;
      uint32_t t = hash_rtx(rtx_op(x, i), VOIDmode, create, &part);
      if (!t)
        return 0;
      h += t;
      break;
    }
    case 'E':
      k = mix_shape(k, (uint64_t) rtx_vec_length(x, i));
      for (int j = 0; j < rtx_vec_length(x, i); j++) {
        uint32_t t = hash_rtx(rtx_vec_elt(x, i, j), VOIDmode, create, &part);
        if (!t)
          return 0;
        h += t;
        k = mix_shape(k, part);
      }
      break;
    case 's': case 'S':
      if (const char *p = rtx_str_op(x, i))
        for (; *p; p++)
          h += (unsigned char) *p;
      part = text_shape(rtx_str_op(x, i));
      break;
    case 'i': case 'n':
      h += (uint32_t) rtx_int_op(x, i);
      part = (uint64_t) (int64_t) rtx_int_op(x, i);
      break;
    case 'w':
      h += (uint32_t) rtx_wide_op(x, i);
      part = (uint64_t) rtx_wide_op(x, i);
      break;
    case '0':
    case 't': continue;
    default:
      abort_here("cselib");
    }
    k = mix_shape(k, part);
  }
  *shape = k;
  return h ? h : (uint32_t) x->code + 1;
}

static uint32_t nonzero_or(uint32_t h, uint32_t fallback) { return h ? h : fallback; }

static uint32_t hash_rtx(rtx x, machine_mode mode, int create, uint64_t *shape)
{
  uint32_t h = (uint32_t) x->code + (uint32_t) rtx_mode_of(x);
  uint64_t k = shape_start(x);
  switch (x->code) {
  case REG: case MEM: {
    cselib_val *v = cselib_find_value(x, rtx_mode_of(x), create);
    if (!v)
      return 0;
    *shape = v->shape;
    return v->number;
  }
  case VALUE: *shape = cselib_val_of(x)->shape; return hash_operands(x, h, create, &k);
  case CONST_INT:
    *shape = mix_shape(k, (uint64_t) const_int_value(x));
    return nonzero_or(h + (uint32_t) mode + (uint32_t) const_int_value(x) + 6912, 54);
  case CONST_DOUBLE:
    for (int i = 1; i <= 3; i++)
      k = mix_shape(k, (uint64_t) rtx_wide_op(x, i));
    *shape = k;
    h += h;
    if (rtx_mode_of(x) != VOIDmode)
      h += (uint32_t) const_double_word(x, 1) + (uint32_t) const_double_word(x, 2);
    else
      h += (uint32_t) const_double_word(x, 0) + (uint32_t) const_double_word(x, 1);
    return nonzero_or(h, 55);
  case CONST_VECTOR:
    k = mix_shape(k, (uint64_t) rtx_vec_length(x, 0));
    for (int j = 0; j < rtx_vec_length(x, 0); j++) {
      rtx e = rtx_vec_elt(x, 0, j);
      uint64_t part = 0;
      h += hash_rtx(e, rtx_mode_of(e), 0, &part);
      k = mix_shape(k, part);
    }
    *shape = k;
    return h;
  case LABEL_REF:
    *shape = mix_shape(k, (uint64_t) (uintptr_t) label_ref_label(x));
    return nonzero_or(h + (uint32_t) (uintptr_t) label_ref_label(x) + 8576, 67);
  case SYMBOL_REF:
    *shape = mix_shape(k, text_shape(symbol_name(x)));
    return nonzero_or(h + (uint32_t) (uintptr_t) symbol_name(x) + 8704, 68);
  case PRE_DEC: case PRE_INC: case POST_DEC: case POST_INC: case PRE_MODIFY:
  case POST_MODIFY: case PC: case CC0: case CALL: case UNSPEC_VOLATILE:
    return 0;
  case ASM_OPERANDS:
    if (x->volatil)
      return 0;
    return hash_operands(x, h, create, shape);
  default: return hash_operands(x, h, create, shape);
  }
}

/* Hash-table keys: integer constants carry their mode in a CONST. */
static rtx wrap_constant(machine_mode mode, rtx x)
{
  if (x->code != CONST_INT && !(x->code == CONST_DOUBLE && rtx_mode_of(x) == VOIDmode))
    return x;
  if (mode == VOIDmode)
    abort_here("cselib");
  return make_rtx_e(CONST, mode, x);
}

uint32_t cselib_val_hash(const void *entry)
{
  return ((const cselib_val *) entry)->number;
}

static int value_equal_to_p(rtx value, rtx y);

/* rtx_equal_for_cselib_p (LOC, X) for a location LOC of V and a key X that
   is neither a register, a memory reference nor a value, without the work
   that cannot change the answer: a register or memory location stands for
   the value it holds, and when that is V itself, comparing it compares V's
   other locations, which the caller's walk compares anyway; a location of
   another kind matches only one of X's code. */
static int location_equal_p(const cselib_val *v, rtx loc, rtx x)
{
  if (loc->code == REG || loc->code == MEM) {
    cselib_val *held = cselib_find_value(loc, rtx_mode_of(loc), 0);
    return held && held != v && value_equal_to_p(held->value_rtx, x);
  }
  if (loc != x && loc->code != VALUE && loc->code != x->code)
    return 0;
  return rtx_equal_for_cselib_p(loc, x);
}

/* A null key matches nothing: register and memory values are entered
   under fresh slots. */
int entry_and_rtx_equal_p(const void *entry, const void *key)
{
  const cselib_val *v = (const cselib_val *) entry;
  rtx x = (rtx) key;
  if (!x)
    return 0;
  if (x->code == CONST_INT || (x->code == CONST_DOUBLE && rtx_mode_of(x) == VOIDmode))
    abort_here("cselib");
  if (rtx_mode_of(x) != v->mode)
    return 0;
  if (x->code == CONST
      && (rtx_op(x, 0)->code == CONST_INT || rtx_op(x, 0)->code == CONST_DOUBLE))
    x = rtx_op(x, 0);
  /* Only the location V was made from, or a memory location (which may
     now stand for another value), can match X. */
  if (!v->had_mem_location
      && (v->expression_code == UNKNOWN
          || (v->expression_code != x->code && v->expression_code != VALUE)))
    return 0;
  for (cselib_location *l = v->locations; l; l = l->next)
    if (location_equal_p(v, l->loc, x))
      return 1;
  for (cselib_location *l = v->mem_locs; l; l = l->next)
    if (location_equal_p(v, l->loc, x))
      return 1;
  return 0;
}

/* The shape index: the table's expression values chained per shape and
   mode, and the unusual values, those with a memory location that may
   stand for another value (a later value of the same mode at the same
   address, which alias sets kept apart).  A value equals an rtx only
   through its expression location (which has its shape) or such a memory
   location (a register location stands for the value itself).  So every
   value an rtx may equal is on the chain of the rtx's shape and mode or on
   the unusual list; when exactly one is equal and it has the rtx's number,
   it is the one the table's own probe finds first (a value of that number
   sits on the number's probe path before any empty slot, and none other
   on the path is equal).  Lookups take that answer from the index, and
   probe the table, which compares every value on the path (most of other
   shapes: stack-slot addresses and other small sums crowd the low
   numbers), only otherwise; the table's order is kept as it was. */
static std::vector<cselib_val *> unusual_values;

/* Beyond this many unusual values lookups probe the table. */
static const size_t max_unusual_values = 16;

/* The chains' heads: an open table with linear probing, of a power of two
   slots, at most half full; key 0 marks an empty slot. */
struct shape_slot {
  uint64_t key;
  cselib_val *head;
};
static shape_slot *shape_slots;
static size_t shape_capacity, shape_count;

static uint64_t index_key(uint64_t shape, machine_mode mode)
{
  return mix_shape(shape, mode) | 1;
}

static size_t shape_home(uint64_t key)
{
  return (size_t) (key ^ key >> 32) & (shape_capacity - 1);
}

static shape_slot *find_shape_slot(uint64_t key)
{
  if (!shape_capacity)
    return nullptr;
  for (size_t i = shape_home(key);; i = (i + 1) & (shape_capacity - 1)) {
    if (shape_slots[i].key == key)
      return &shape_slots[i];
    if (!shape_slots[i].key)
      return nullptr;
  }
}

static void place_shape_slot(shape_slot s)
{
  size_t i = shape_home(s.key);
  while (shape_slots[i].key)
    i = (i + 1) & (shape_capacity - 1);
  shape_slots[i] = s;
}

static shape_slot *add_shape_slot(uint64_t key)
{
  if (shape_slot *s = find_shape_slot(key))
    return s;
  if (2 * (shape_count + 1) > shape_capacity) {
    shape_slot *old = shape_slots;
    size_t old_capacity = shape_capacity;
    shape_capacity = old_capacity ? 2 * old_capacity : 64;
    shape_slots = (shape_slot *) calloc_or_exit(shape_capacity, sizeof *shape_slots);
    for (size_t i = 0; i < old_capacity; i++)
      if (old[i].key)
        place_shape_slot(old[i]);
    free(old);
  }
  shape_count++;
  place_shape_slot({key, nullptr});
  return find_shape_slot(key);
}

/* Empties slot S, moving back the later slots of its run that belong
   before it. */
static void remove_shape_slot(shape_slot *s)
{
  size_t mask = shape_capacity - 1, hole = (size_t) (s - shape_slots);
  for (size_t j = (hole + 1) & mask; shape_slots[j].key; j = (j + 1) & mask) {
    size_t home = shape_home(shape_slots[j].key);
    if (((j - home) & mask) >= ((j - hole) & mask)) {
      shape_slots[hole] = shape_slots[j];
      hole = j;
    }
  }
  shape_slots[hole].key = 0;
  shape_count--;
}

static void note_unusual(cselib_val *v)
{
  if (v->unusual_index >= 0)
    return;
  v->unusual_index = (int32_t) unusual_values.size();
  unusual_values.push_back(v);
}

static void index_value(cselib_val *v)
{
  v->indexed = true;
  shape_slot *s = add_shape_slot(index_key(v->shape, v->mode));
  v->next_same_shape = s->head;
  s->head = v;
}

void cselib_unindex_value(cselib_val *v)
{
  if (v->indexed) {
    shape_slot *s = find_shape_slot(index_key(v->shape, v->mode));
    cselib_val **link = &s->head;
    while (*link != v)
      link = &(*link)->next_same_shape;
    *link = v->next_same_shape;
    if (!s->head)
      remove_shape_slot(s);
    v->indexed = false;
  }
  if (v->unusual_index >= 0) {
    cselib_val *last = unusual_values.back();
    unusual_values[v->unusual_index] = last;
    last->unusual_index = v->unusual_index;
    unusual_values.pop_back();
    v->unusual_index = -1;
  }
}

/* A large table is dropped rather than cleared, so that the many resets
   of a function of many small blocks cost no more than their blocks. */
void cselib_index_reset(void)
{
  if (shape_count && shape_capacity <= 1024) {
    memset(shape_slots, 0, shape_capacity * sizeof *shape_slots);
  } else if (shape_count) {
    free(shape_slots);
    shape_slots = nullptr;
    shape_capacity = 0;
  }
  shape_count = 0;
  unusual_values.clear();
}

/* At teardown a small table stays for the next set-up (jump threading
   makes one per candidate block); the list's storage goes back, as the
   memory lists' does. */
void cselib_index_release(void)
{
  cselib_index_reset();
  std::vector<cselib_val *>().swap(unusual_values);
}

static void mark_shadowed(cselib_val *v)
{
  v->shadowed = true;
  note_unusual(v);
}

/* The value the table's probe for KEY (of number H and SHAPE) finds, found
   through the index; *DECIDED is false when the index cannot tell. */
static cselib_val *find_by_shape(rtx key, uint32_t h, uint64_t shape, bool *decided)
{
  *decided = false;
  if (unusual_values.size() > max_unusual_values)
    return nullptr;
  cselib_val *match = nullptr;
  int matches = 0;
  shape_slot *s = find_shape_slot(index_key(shape, rtx_mode_of(key)));
  for (cselib_val *v = s ? s->head : nullptr; v && matches < 2; v = v->next_same_shape)
    if (entry_and_rtx_equal_p(v, key)) {
      match = v;
      matches++;
    }
  for (size_t i = 0; i < unusual_values.size() && matches < 2; i++) {
    cselib_val *v = unusual_values[i];
    if (!(v->indexed && v->shape == shape && v->mode == rtx_mode_of(key))
        && entry_and_rtx_equal_p(v, key)) {
      match = v;
      matches++;
    }
  }
  if (matches == 0 || (matches == 1 && match->number == h))
    *decided = true;
  return matches == 1 ? match : nullptr;
}

/* The slot a new value of number H goes into in TABLE, the one the probe
   for a key equal to nothing stops at: entry_and_rtx_equal_p is 0 for a
   null key, so the probe calls no comparison. */
static void **fresh_value_slot(open_hash_table *table, uint32_t h)
{
  return open_hash_slot_with(table, nullptr, h, 1, [](const void *, const void *) { return 0; });
}

/* Values enter the table late.  Most lookups are decided by the shape
   index, and a new value's slot is the one a key equal to nothing stops
   at, so the values wait here, in the order they would have taken their
   slots, until something reads the table: a probe the index cannot
   decide, a walk, a reset.  Settling takes the same slots in the same
   order, which leaves the table as entering each at once would have (a
   checking build keeps that table too and compares).  A null value holds
   the place of the one being made from an expression: settled, it takes
   its slot and leaves it empty for the maker to fill, as the eager table
   did while the expression was substituted. */
static std::vector<cselib_val *> pending_values;
static uint32_t held_number;
static void **held_slot;
#if ZORB_CHECKING
static open_hash_table *eager_table;
static void **eager_held_slot;

static void compare_with_eager_table(void)
{
  open_hash_table *t = cselib_state.table;
  if (t->size != eager_table->size || t->element_count != eager_table->element_count
      || t->deleted_count != eager_table->deleted_count
      || memcmp(t->slots, eager_table->slots, t->size * sizeof *t->slots) != 0)
    abort_here("cselib");
}
#endif

void cselib_settle_table(void)
{
  if (pending_values.empty())
    return;
  for (cselib_val *v : pending_values) {
    void **slot = fresh_value_slot(cselib_state.table, v ? v->number : held_number);
    if (v)
      *slot = v;
    else
      held_slot = slot;
  }
  pending_values.clear();
#if ZORB_CHECKING
  compare_with_eager_table();
#endif
}

void enter_fresh_value(cselib_val *v)
{
  pending_values.push_back(v);
  v->in_table = true;
#if ZORB_CHECKING
  *fresh_value_slot(eager_table, v->number) = v;
#endif
}

static void hold_fresh_slot(uint32_t h)
{
  pending_values.push_back(nullptr);
  held_number = h;
#if ZORB_CHECKING
  eager_held_slot = fresh_value_slot(eager_table, h);
#endif
}

/* Nothing enters the table while an expression is substituted, so the
   held place is the last pending one or, settled, the held slot. */
static void fill_held_slot(cselib_val *v)
{
#if ZORB_CHECKING
  if (v->number != held_number
      || (pending_values.empty() ? !held_slot || *held_slot : pending_values.back() != nullptr))
    abort_here("cselib");
#endif
  if (!pending_values.empty())
    pending_values.back() = v;
  else
    *held_slot = v;
#if ZORB_CHECKING
  *eager_held_slot = v;
  eager_held_slot = nullptr;
#endif
  held_slot = nullptr;
}

/* An eager insertion through a probe of KEY, after settling. */
static void **probe_value_table(rtx key, uint32_t h, int create)
{
  cselib_settle_table();
  void **slot = open_hash_slot_hashed(cselib_state.table, key, h, create);
#if ZORB_CHECKING
  void **eager = open_hash_slot_hashed(eager_table, key, h, create);
  if ((slot == nullptr) != (eager == nullptr)
      || (slot && slot - cselib_state.table->slots != eager - eager_table->slots))
    abort_here("cselib");
  /* The lookups while an expression is substituted do not create. */
  if (create)
    eager_held_slot = eager;
#endif
  return slot;
}

static void fill_probed_slot(void **slot, cselib_val *v)
{
  *slot = v;
#if ZORB_CHECKING
  *eager_held_slot = v;
  eager_held_slot = nullptr;
#endif
}

void cselib_clear_table_slot(void **slot)
{
#if ZORB_CHECKING
  open_hash_clear_slot(eager_table, eager_table->slots + (slot - cselib_state.table->slots));
#endif
  open_hash_clear_slot(cselib_state.table, slot);
}

/* Empties the table, leaving it the size settling would have grown it to
   (emptying keeps a table's size). */
void cselib_empty_table(void)
{
  open_hash_table *t = cselib_state.table;
  uint64_t size = open_hash_size_after_insertions(t, pending_values.size());
  pending_values.clear();
  held_slot = nullptr;
  if (size == t->size) {
    open_hash_empty(t);
  } else {
    open_hash_destroy(t);
    cselib_state.table = open_hash_create(size, cselib_val_hash, entry_and_rtx_equal_p, nullptr);
  }
#if ZORB_CHECKING
  if (!eager_table)
    eager_table = open_hash_create(31, cselib_val_hash, entry_and_rtx_equal_p, nullptr);
  open_hash_empty(eager_table);
  if (eager_table->size != cselib_state.table->size)
    abort_here("cselib");
#endif
}

/* The pending list's storage goes back at teardown, as the index's does. */
void cselib_release_table(void)
{
  std::vector<cselib_val *>().swap(pending_values);
  open_hash_destroy(cselib_state.table);
  cselib_state.table = nullptr;
#if ZORB_CHECKING
  open_hash_destroy(eager_table);
  eager_table = nullptr;
#endif
}

/* Lookup. */
static cselib_val *find_reg_value(rtx x, machine_mode mode, int create)
{
  int r = reg_number(x);
  cselib_value_list *&entry = reg_values_entry(r);
  for (cselib_value_list *l = entry; l; l = l->next)
    if (cselib_value_mode(l->value) == mode)
      return l->value;
  if (!create)
    return nullptr;
  if (r < FIRST_PSEUDO_REGISTER && cselib_span(r, mode) > cselib_state.widest_span)
    cselib_state.widest_span = cselib_span(r, mode);
  cselib_val *v = new_sequence_value(rtx_mode_of(x));
  add_cselib_location(v, x);
  if (!entry)
    note_used_reg(r);
  entry = new_value_list(v, entry);
  enter_fresh_value(v);
  return v;
}

/* Whether V has a memory location at ADDRESS.  V is on ADDRESS's list
   exactly while it has one (attach_mem_to_address enters both,
   drop_mem_location drops both, and a value is freed only when no
   location mentions it), so the walk takes both lists in step and stops
   at the end of the shorter: a value stored to many stack slots has many
   locations, a reused slot may have many values. */
static bool has_mem_location_at(const cselib_val *address, const cselib_val *v)
{
  bool found = false;
  const cselib_value_list *a = address->addresses;
  for (const cselib_location *l = v->mem_locs; l && a && !found; l = l->next, a = a->next)
    found = a->value == v || mem_address(l->loc) == address->value_rtx;
#if ZORB_CHECKING
  bool by_location = false, by_address = false;
  for (const cselib_location *l = v->mem_locs; l; l = l->next)
    by_location |= mem_address(l->loc) == address->value_rtx;
  for (a = address->addresses; a; a = a->next)
    by_address |= a->value == v;
  if (by_location != found || by_address != found)
    abort_here("cselib");
#endif
  return found;
}

void attach_mem_to_address(cselib_val *address, cselib_val *v, rtx x)
{
  if (has_mem_location_at(address, v))
    return;
  note_mem_location(v, x);
  /* A memory value is the first of the address's list in its mode. */
  if (v->mode != rtx_mode_of(x))
    mark_shadowed(v);
  for (cselib_value_list *l = address->addresses; l; l = l->next)
    if (l->value->mode == rtx_mode_of(x))
      mark_shadowed(l->value);
  address->addresses = new_value_list(v, address->addresses);
  rtx mem = copy_rtx_top_level(x);
  mem_address(mem) = address->value_rtx;
  add_cselib_location(v, mem);
  v->had_mem_location = true;
}

static bool untracked_mem_p(rtx x)
{
  machine_mode m = rtx_mode_of(x);
  mode_class_kind c = mode_class(m);
  return x->volatil || m == BLKmode
         || (flag_float_store
             && (c == MODE_CLASS_FLOAT || c == MODE_CLASS_COMPLEX_FLOAT
                 || c == MODE_CLASS_VECTOR_FLOAT));
}

static cselib_val *find_mem_value(rtx x, int create)
{
  if (untracked_mem_p(x))
    return nullptr;
  machine_mode mode = rtx_mode_of(x);
  cselib_val *address = cselib_find_value(mem_address(x), mode, create);
  if (!address)
    return nullptr;
  for (cselib_value_list *l = address->addresses; l; l = l->next)
    if (cselib_value_mode(l->value) == mode)
      return l->value;
  if (!create)
    return nullptr;
  cselib_val *v = new_sequence_value(mode);
  attach_mem_to_address(address, v, x);
  enter_fresh_value(v);
  return v;
}

cselib_val *cselib_find_value(rtx x, machine_mode mode, int create)
{
  if (rtx_mode_of(x) != VOIDmode)
    mode = rtx_mode_of(x);
  switch (x->code) {
  case VALUE:
    return cselib_val_of(x);
  case REG:
    return find_reg_value(x, mode, create);
  case MEM:
    return find_mem_value(x, create);
  default:
    break;
  }
  uint64_t shape = 0;
  uint32_t h = hash_rtx(x, mode, create, &shape);
  if (!h)
    return nullptr;
  rtx key = wrap_constant(mode, x);
  void **slot = nullptr;
  bool decided;
  cselib_val *found = find_by_shape(key, h, shape, &decided);
  if (decided && (found || !create))
    return found;
  /* Nothing in the table equals KEY: the probe would stop at the slot
     that a key equal to nothing stops at. */
  if (decided) {
    hold_fresh_slot(h);
  } else {
    slot = probe_value_table(key, h, create);
    if (!slot)
      return nullptr;
    if (open_hash_live_p(*slot))
      return (cselib_val *) *slot;
  }
  cselib_val *v = new_cselib_val(h, mode);
  rtx loc = cselib_subst_to_values(x);
  add_cselib_location(v, loc);
  v->expression_code = (rtx_code) loc->code;
  v->shape = shape;
  if (slot)
    fill_probed_slot(slot, v);
  else
    fill_held_slot(v);
  v->in_table = true;
  index_value(v);
  return v;
}

/* Substitution. */
static rtx substitute_vector(rtx x, rtx copy, int i)
{
  int n = rtx_vec_length(x, i);
  rtx_vector *fresh = nullptr;
  for (int j = 0; j < n; j++) {
    rtx e = rtx_vec_elt(x, i, j);
    rtx t = cselib_subst_to_values(e);
    if (t != e && !fresh) {
      if (!copy)
        copy = copy_rtx_top_level(x);
      fresh = alloc_rtx_vector(n);
      for (int k = 0; k < j; k++)
        fresh->elem[k] = rtx_vec_elt(x, i, k);
      rtx_vec_op(copy, i) = fresh;
    }
    if (fresh)
      fresh->elem[j] = t;
  }
  return copy;
}

rtx cselib_subst_to_values(rtx x)
{
  switch (x->code) {
  case CONST_INT: case CONST_DOUBLE: case CONST_VECTOR:
    return x;
  case REG:
    for (cselib_value_list *l = reg_values_entry(reg_number(x)); l; l = l->next)
      if (cselib_value_mode(l->value) == rtx_mode_of(x))
        return l->value->value_rtx;
    abort_here("cselib");
  case MEM:
    if (cselib_val *v = find_mem_value(x, 0))
      return v->value_rtx;
    return new_sequence_value(rtx_mode_of(x))->value_rtx;
  case PRE_DEC: case PRE_INC: case POST_DEC: case POST_INC: case PRE_MODIFY:
  case POST_MODIFY:
    return new_sequence_value(rtx_mode_of(x))->value_rtx;
  default:
    break;
  }
  rtx copy = nullptr;
  const char *fmt = rtx_format(x->code);
  for (int i = rtx_length(x->code) - 1; i >= 0; i--) {
    if (fmt[i] == 'e' && rtx_op(x, i)) {
      rtx t = cselib_subst_to_values(rtx_op(x, i));
      if (t != rtx_op(x, i)) {
        if (!copy)
          copy = copy_rtx_top_level(x);
        rtx_op(copy, i) = t;
      }
    } else if (fmt[i] == 'E') {
      copy = substitute_vector(x, copy, i);
    }
  }
  return copy ? copy : x;
}

/* Equality by value. */
static rtx value_or_self(rtx x)
{
  if (x->code == REG || x->code == MEM)
    if (cselib_val *v = cselib_find_value(x, rtx_mode_of(x), 0))
      return v->value_rtx;
  return x;
}

static int value_equal_to_p(rtx value, rtx y)
{
  for (cselib_location *l = cselib_val_of(value)->locations; l; l = l->next)
    if (l->loc->code != REG && rtx_equal_for_cselib_p(l->loc, y))
      return 1;
  return 0;
}

static int operands_equal_for_cselib_p(rtx x, rtx y)
{
  const char *fmt = rtx_format(x->code);
  for (int i = rtx_length(x->code) - 1; i >= 0; i--) {
    switch (fmt[i]) {
    case 'w':
      if (rtx_wide_op(x, i) != rtx_wide_op(y, i))
        return 0;
      break;
    case 'i': case 'n':
      if (rtx_int_op(x, i) != rtx_int_op(y, i))
        return 0;
      break;
    case 'E': case 'V':
      if (rtx_vec_length(x, i) != rtx_vec_length(y, i))
        return 0;
      for (int j = rtx_vec_length(x, i) - 1; j >= 0; j--)
        if (!rtx_equal_for_cselib_p(rtx_vec_elt(x, i, j), rtx_vec_elt(y, i, j)))
          return 0;
      break;
    case 'e':
      if (!rtx_op(x, i) || !rtx_op(y, i)) {
        if (rtx_op(x, i) != rtx_op(y, i))
          return 0;
      } else if (!rtx_equal_for_cselib_p(rtx_op(x, i), rtx_op(y, i))) {
        return 0;
      }
      break;
    case 's': case 'S': {
      const char *a = rtx_str_op(x, i), *b = rtx_str_op(y, i);
      if (a != b && (!a || !b || strcmp(a, b) != 0))
        return 0;
      break;
    }
    case '0': case 't': case 'u':
      break;
    default:
      abort_here("cselib");
    }
  }
  return 1;
}

int rtx_equal_for_cselib_p(rtx x, rtx y)
{
  x = value_or_self(x);
  y = value_or_self(y);
  if (x == y)
    return 1;
  if (x->code == VALUE && y->code == VALUE)
    return cselib_val_of(x) == cselib_val_of(y);
  if (x->code == VALUE)
    return value_equal_to_p(x, y);
  if (y->code == VALUE)
    return value_equal_to_p(y, x);
  if (x->code != y->code || rtx_mode_of(x) != rtx_mode_of(y))
    return 0;
  if (x->code == LABEL_REF)
    return label_ref_label(x) == label_ref_label(y);
  return operands_equal_for_cselib_p(x, y);
}

int mentions_value_p(rtx x, int only_dead)
{
  if (!x)
    return 0;
  if (x->code == VALUE)
    return !only_dead || cselib_value_dead_p(cselib_val_of(x));
  const char *fmt = rtx_format(x->code);
  for (int i = rtx_length(x->code) - 1; i >= 0; i--) {
    if (fmt[i] == 'e' && mentions_value_p(rtx_op(x, i), only_dead))
      return 1;
    if (fmt[i] == 'E')
      for (int j = rtx_vec_length(x, i) - 1; j >= 0; j--)
        if (mentions_value_p(rtx_vec_elt(x, i, j), only_dead))
          return 1;
  }
  return 0;
}

int mentions_cselib_value_p(rtx x)
{
  return mentions_value_p(x, 0);
}
