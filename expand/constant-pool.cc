/* expand/constant-pool.cc: the per-function constant pool: RTL constants
   placed in memory under "LC" labels, shared by key within a function
   (output/varasm-pool.cc writes the entries still used). */
#include "expand/expand.h"
#include "config/i386/i386.h"
#include "rtl/rtl.h"
#include "base/base.h"

#include <string.h>

/* The number of the next "LC" label, shared with the file's constants. */
int constant_label_counter;

// The value -1 means that no set has been allocated yet, so readers go through
// constant_memory_alias_set rather than use this directly.
int64_t constant_alias_set = -1;

/* Made on first use: the start-up table set-up that would make it at
   start-up does not exist yet. */
int64_t constant_memory_alias_set(void)
{
  if (constant_alias_set == -1)
    constant_alias_set = allocate_alias_set();
  return constant_alias_set;
}

/* Every live pool, so that the collector keeps their rtxes whoever owns
   the function record. */
static constant_pool_state *live_pools;
// Set once the root is registered. One registration covers every later pool, because the callback
// walks the list from its current head.
static bool live_pools_rooted;

static void mark_live_pools(void *)
{
  for (constant_pool_state *p = live_pools; p; p = p->next_live)
    mark_function_constant_pool(p);
}

// Hashes the address of the text, not its characters. Two copies of the same spelling can land in
// different buckets, so a lookup must use the very pointer stored in the entry's label.
static uint32_t bucket_of_text(const char *text)
{
  return (uint32_t) ((uintptr_t) text & 0x3fffffff) % CONSTANT_POOL_BUCKETS;
}

// Expects a record that has no pool yet; current_pool tests for that before calling.
void init_function_constant_pool(function_record *record)
{
  if (!live_pools_rooted) {
    kol_register_root(&live_pools, 1, sizeof live_pools, mark_live_pools);
    live_pools_rooted = true;
  }
  // Zeroed memory is the valid empty pool: null buckets, no first or last entry, and an offset of
  // 0.
  constant_pool_state *p = (constant_pool_state *) calloc_or_exit(1, sizeof *p);
  p->next_live = live_pools;
  live_pools = p;
  record->constant_pool_state = p;
}

// Both tables are walked because each holds a different rtx: the descriptor has the shared MEM,
// the entry has the constant itself. Keeping the constant alive also matters for keys of kind 0,
// which hold its address as a plain number.
void mark_function_constant_pool(constant_pool_state *p)
{
  if (!p)
    return;
  for (int b = 0; b < CONSTANT_POOL_BUCKETS; b++)
    for (rtx_constant_descriptor *d = p->constant_key_table[b]; d; d = d->next)
      kol_mark_rtx(d->mem);
  for (int b = 0; b < CONSTANT_POOL_BUCKETS; b++)
    for (pool_entry *e = p->pool_symbol_table[b]; e; e = e->next_in_bucket)
      kol_mark_rtx(e->constant);
}

void free_function_constant_pool(function_record *record)
{
  constant_pool_state *p = record->constant_pool_state;
  if (!p)
    return;
  // The pool leaves the live list before anything is freed, since the collector's callback follows
  // that list.
  for (constant_pool_state **link = &live_pools; *link; link = &(*link)->next_live)
    if (*link == p) {
      *link = p->next_live;
      break;
    }
  /* A record that placed no constant has empty tables: the only place
     that fills them, place_in_constant_pool, marks the record. */
  if (record->uses_constant_pool)
    for (int b = 0; b < CONSTANT_POOL_BUCKETS; b++) {
      for (rtx_constant_descriptor *d = p->constant_key_table[b], *next; d; d = next) {
        next = d->next;
        free(d);
      }
      for (pool_entry *e = p->pool_symbol_table[b], *next; e; e = next) {
        next = e->next_in_bucket;
        free(e);
      }
    }
#if ZORB_CHECKING
  else
    for (int b = 0; b < CONSTANT_POOL_BUCKETS; b++)
      if (p->constant_key_table[b] || p->pool_symbol_table[b])
        abort_with_location("varasm", __LINE__, "free_function_constant_pool");
#endif
  free(p);
  // With the pointer cleared, current_pool would make a new pool instead of reaching the freed
  // one.
  record->constant_pool_state = nullptr;
}

/* The current function's pool, made when first needed. */
static constant_pool_state *current_pool(void)
{
  function_record *record = current_function_record;
  if (!record)
    abort_with_location("varasm", __LINE__, "place_in_constant_pool");
  if (!record->constant_pool_state)
    init_function_constant_pool(record);
  return record->constant_pool_state;
}

/* ---- Keys ---- */

static void key_words(rtx_constant_key *key, int i, uint64_t low, uint64_t high)
{
  key->value[2 * i] = low;
  key->value[2 * i + 1] = high;
}

/* A SYMBOL_REF base is its name text, a LABEL_REF base its label. */
static void key_address(rtx_constant_key *key, rtx base, int64_t offset)
{
  // A base wrapped in a one-element UNSPEC is keyed by what it wraps, and the wrapper's number
  // goes into the kind. Number 1 gives kind 5, so the wrapped symbol never matches the plain one,
  // which has kind 2.
  if (base && rtx_code_of(base) == UNSPEC && rtx_vec_length(base, 0) == 1) {
    key->kind = (uint16_t) (4 + rtx_int_op(base, 1));
    base = rtx_vec_elt(base, 0, 0);
  }
  // Using the name or the label as identity lets two separate SYMBOL_REF or LABEL_REF rtxes for
  // the same target share one entry.
  uintptr_t identity = (uintptr_t) base;
  if (base && rtx_code_of(base) == SYMBOL_REF)
    identity = (uintptr_t) symbol_name(base);
  else if (base && rtx_code_of(base) == LABEL_REF)
    identity = (uintptr_t) label_ref_label(base);
  key_words(key, 0, identity, (uint64_t) offset);
}

// Element i fills words 2i and 2i+1 of the key, so element 3 uses words 6 and 7. The length check
// keeps these writes inside the key.
static void key_vector(rtx_constant_key *key, machine_mode mode, rtx x)
{
  bool floating = mode_class(mode) == MODE_CLASS_VECTOR_FLOAT;
  int n = rtx_vec_length(x, 0);
  if (n > MAX_POOL_VECTOR_ELEMENTS)
    abort_here("varasm");
  for (int i = 0; i < n; i++) {
    rtx e = rtx_vec_elt(x, 0, i);
    if (floating || rtx_code_of(e) == CONST_DOUBLE)
      key_words(key, i, (uint64_t) const_double_word(e, 0), (uint64_t) const_double_word(e, 1));
    else
      key_words(key, i, (uint64_t) const_int_value(e), 0);
  }
}

void decode_rtx_const(machine_mode mode, rtx x, rtx_constant_key *key)
{
  // Keys are compared with memcmp and hashed as a whole, so unused words and any padding must be
  // zero or equal constants would differ.
  memset(key, 0, sizeof *key);
  key->kind = 2;
  key->mode = (uint16_t) mode;
  switch (rtx_code_of(x)) {
  case CONST_DOUBLE:
    key->kind = 1;
    // A real constant is keyed by its own mode, not the caller's, and takes three words. A
    // VOIDmode CONST_DOUBLE takes two and keeps the caller's mode.
    if (rtx_mode_of(x) != VOIDmode) {
      key->mode = (uint16_t) rtx_mode_of(x);
      for (int k = 0; k < 3; k++)
        key->value[k] = (uint64_t) const_double_word(x, k);
    } else
      key_words(key, 0, (uint64_t) const_double_word(x, 0), (uint64_t) const_double_word(x, 1));
    break;
  case CONST_VECTOR:
    key->kind = 3;
    key_vector(key, mode, x);
    break;
  case CONST_INT:
    // An integer is keyed as an offset from a null base, the same layout as an address, which lets
    // fold_same_base_difference subtract two integers as well.
    key_words(key, 0, 0, (uint64_t) const_int_value(x));
    break;
  case SYMBOL_REF: case LABEL_REF: case PC:
    key_address(key, x, 0);
    break;
  case CONST: {
    rtx inner = rtx_op(x, 0);
    if ((rtx_code_of(inner) == PLUS || rtx_code_of(inner) == MINUS)
        && rtx_code_of(rtx_op(inner, 1)) == CONST_INT) {
      // A subtracted offset is stored negated, so sym - 8 and sym + -8 get the same key. The
      // negation is done unsigned because the most negative value has no signed opposite.
      int64_t n = const_int_value(rtx_op(inner, 1));
      key_address(key, rtx_op(inner, 0),
                  rtx_code_of(inner) == MINUS ? (int64_t) (0 - (uint64_t) n) : n);
    } else
      key_address(key, inner, 0);
    break;
  }
  default:
    /* Any other rtx is only equal to itself: two different ones must not
       share an entry. */
    key->kind = 0;
    key_words(key, 0, (uintptr_t) x, 0);
    break;
  }
}

// A plain sum ignores the order of the words, so different keys may collide; callers settle a
// match with memcmp.
static uint32_t key_hash(const rtx_constant_key *key)
{
  const uint32_t *words = (const uint32_t *) key;
  uint32_t sum = 0;
  for (size_t i = 0; i < sizeof *key / 4; i++)
    sum += words[i];
  return (sum & 0x3fffffff) % CONSTANT_POOL_BUCKETS;
}

// Gives the bucket that place_in_constant_pool would use only if MODE is the mode it keys with:
// that function turns VOIDmode into word_machine_mode first.
int rtx_constant_hash(machine_mode mode, rtx x)
{
  rtx_constant_key key;
  decode_rtx_const(mode, x, &key);
  return (int) key_hash(&key);
}

bool rtx_constant_matches_key_p(machine_mode mode, rtx x, rtx_constant_descriptor *d)
{
  rtx_constant_key key;
  decode_rtx_const(mode, x, &key);
  return memcmp(&key, &d->key, sizeof key) == 0;
}

// The caller owns the result. Its mem and next are still null and are filled in when the
// descriptor enters a pool.
rtx_constant_descriptor *build_rtx_constant_key(machine_mode mode, rtx x)
{
  rtx_constant_descriptor *d =
      (rtx_constant_descriptor *) calloc_or_exit(1, sizeof *d);
  decode_rtx_const(mode, x, &d->key);
  return d;
}

// Treats the two operands of X as a subtraction. With sym + 12 and sym + 4 the bases agree and the
// result is the constant 8; with unlike bases X itself comes back.
rtx fold_same_base_difference(rtx x)
{
  rtx_constant_key a, b;
  decode_rtx_const(VOIDmode, rtx_op(x, 0), &a);
  decode_rtx_const(VOIDmode, rtx_op(x, 1), &b);
  // Only kinds 2 and 4 upward hold a base in word 0 and an offset in word 1. For the other kinds
  // the subtraction would have no meaning.
  if (a.kind == b.kind && (a.kind == 2 || a.kind >= 4) && a.value[0] == b.value[0])
    return make_shared_const_int((int64_t) (a.value[1] - b.value[1]));
  return x;
}

/* ---- Entries ---- */

/* The target's alignment of a constant of MODE; only a real constant can
   change the target's answer. */
static unsigned pool_alignment(machine_mode mode, rtx x)
{
  unsigned align = mode_natural_alignment(mode);
  tree type = language_hooks->type_for_machine_mode(mode, 0);
  if (type && rtx_code_of(x) == CONST_DOUBLE && rtx_mode_of(x) != VOIDmode) {
    ereal_value value;
    int64_t words[3] = {const_double_word(x, 0), const_double_word(x, 1),
                        const_double_word(x, 2)};
    memcpy(&value, words, sizeof value);
    align = ix86_constant_data_alignment(make_real_constant(type, value), align);
  }
  return align;
}

static rtx pool_mem(machine_mode mode, const char *label)
{
  rtx symbol = make_rtx_s(SYMBOL_REF, pointer_machine_mode, label);
  symbol->unchanging = 1;                       /* the constant-pool mark */
  rtx mem = make_rtx_e0(MEM, mode, symbol);
  assign_mem_alias_set(mem, constant_memory_alias_set());
  if (tree type = language_hooks->type_for_machine_mode(mode, 0))
    apply_mem_attributes(mem, type, 1);
  mem->unchanging = 1;
  return mem;
}

static pool_entry *new_pool_entry(constant_pool_state *p, rtx_constant_descriptor *d,
                                  machine_mode mode, rtx x)
{
  unsigned align = pool_alignment(mode, x);
  // The alignment is in bits; one below 8 would give 0 bytes and a division by zero in the
  // rounding, so 1 is used.
  int64_t bytes = align / 8 ? align / 8 : 1;
  // Rounds up to the next multiple: at offset 5 with 4-byte alignment, (5 + 3) / 4 * 4 gives 8.
  int64_t offset = (p->offset + bytes - 1) / bytes * bytes;
  if (rtx_code_of(x) == LABEL_REF)
    label_ref_label(x)->in_struct = 1;          /* the label is preserved */
  pool_entry *e = (pool_entry *) calloc_or_exit(1, sizeof *e);
  e->descriptor = d;
  e->constant = x;
  e->mode = mode;
  // The counter is not reset per pool, so label numbers stay distinct across functions.
  e->label_number = constant_label_counter++;
  e->align = align;
  e->offset = offset;
  e->marked = 1;
  // Entries are appended, so the list from first runs in order of rising offset.
  if (p->last)
    p->last->next = e;
  else
    p->first = e;
  p->last = e;
  p->offset = offset + mode_bytes(mode);
  return e;
}

// Equal constants of one function get the same MEM rtx back, not a copy, so changing it in place
// would affect every user.
rtx place_in_constant_pool(machine_mode mode, rtx x)
{
  /* A VOID-mode constant is placed as a word. */
  if (mode == VOIDmode)
    mode = word_machine_mode;
  constant_pool_state *p = current_pool();
  rtx_constant_descriptor *d = build_rtx_constant_key(mode, x);
  uint32_t bucket = key_hash(&d->key);
  for (rtx_constant_descriptor *o = p->constant_key_table[bucket]; o; o = o->next)
    if (memcmp(&o->key, &d->key, sizeof d->key) == 0) {
      // The new descriptor served only as a search key here; the one already in the table stays.
      free(d);
      return o->mem;
    }
  d->next = p->constant_key_table[bucket];
  p->constant_key_table[bucket] = d;
  pool_entry *e = new_pool_entry(p, d, mode, x);
  char text[32];
  snprintf(text, sizeof text, "*%s%d", "LC", e->label_number);
  // This one pointer goes into the entry, the SYMBOL_REF and the bucket hash. find_pool_constant
  // compares pointers, so all three must use the same copy. Label number 7 gives the text "*LC7".
  e->label = pool_string_copy(text, (int64_t) strlen(text));
  d->mem = pool_mem(mode, e->label);
  uint32_t symbol_bucket = bucket_of_text(e->label);
  e->next_in_bucket = p->pool_symbol_table[symbol_bucket];
  p->pool_symbol_table[symbol_bucket] = e;
  // free_function_constant_pool frees the entries and descriptors only when this mark is set.
  current_function_record->uses_constant_pool = 1;
  return d->mem;
}

// Never returns null: a null record, a record without a pool or a symbol not in it aborts. Callers
// must already know that SYMBOL is a label of this record's pool.
pool_entry *find_pool_constant(function_record *record, rtx symbol)
{
  constant_pool_state *p = record ? record->constant_pool_state : nullptr;
  const char *text = symbol_name(symbol);
  if (p)
    for (pool_entry *e = p->pool_symbol_table[bucket_of_text(text)]; e; e = e->next_in_bucket)
      if (e->label == text)
        return e;
  abort_with_location("varasm", __LINE__, "find_pool_constant");
}

// The result is the rtx that was placed first; later equal constants were matched to it and not
// stored.
rtx pool_constant_value_in(function_record *record, rtx symbol)
{
  return find_pool_constant(record, symbol)->constant;
}

// A constant placed with VOIDmode reports word_machine_mode here, since the entry records the mode
// after that replacement.
machine_mode pool_constant_mode_in(function_record *record, rtx symbol)
{
  return (machine_mode) find_pool_constant(record, symbol)->mode;
}

// Looks only in the current function's pool, so a label that belongs to another function's pool
// aborts.
rtx pool_constant_value(rtx symbol)
{
  return pool_constant_value_in(current_function_record, symbol);
}

machine_mode pool_constant_mode(rtx symbol)
{
  return pool_constant_mode_in(current_function_record, symbol);
}
