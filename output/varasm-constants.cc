/* output/varasm-constants.cc: constants in memory under their "LC"
   labels: the file-wide table and its key, the addresses of constants,
   and the relocation class of initializers. */
#include <string>

#include "expand/expand.h"
#include "output/output.h"
#include "base/base.h"
#include "config/i386/i386.h"
#include "rtl/rtl.h"

// Gives constants a place in memory under numbered LC labels and lets equal ones share a label.
// constant_memory_reference is the centre: it hashes a constant to a bucket, builds a byte key
// from its contents, looks for that key in the bucket's chain and, if it is not there, adds a
// descriptor with a new label. The contents are then written at once, queued on
// deferred_constant_list while defer_depth is not 0, or, for a string, held in
// deferred_string_table until its label is needed. init_assembler_output_tables has to run before
// the string table is used.
enum { CONSTANT_BUCKETS = 1009 };

static constant_descriptor *constant_hash_table[CONSTANT_BUCKETS];

// While this is not 0, new constants are queued instead of written; flush_deferred_constants
// lowers it and writes the queue when it reaches 0.
int defer_depth;
deferred_constant *deferred_constant_list;

/* A string constant of a function whose writing waits until an insn
   that is written out refers to its label. */
struct deferred_string {
  const char *label;            /* the key: the label text's address */
  tree constant;                /* a copy that outlives the function */
  int label_number;
};

static open_hash_table *deferred_string_table;

// Hash and comparison use the address of the label text, not its letters. That works because the
// SYMBOL_REF made in record_new_constant is given the pooled label pointer itself; another copy of
// the same text would not be found.
static uint32_t deferred_string_hash(const void *entry)
{
  return (uint32_t) ((uintptr_t) ((const deferred_string *) entry)->label / 8);
}

static int deferred_string_equal(const void *stored, const void *element)
{
  return ((const deferred_string *) stored)->label
         == ((const deferred_string *) element)->label;
}

static void deferred_string_delete(void *entry)
{
  free(entry);
}

static void mark_descriptor_chain(void *element)
{
  // Only the MEMs are marked: the descriptors and their key bytes come from permanent_alloc.
  for (constant_descriptor *d = *(constant_descriptor **) element; d; d = d->next)
    kol_mark_rtx(d->mem);
}

static void mark_deferred_constants(void *element)
{
  for (deferred_constant *d = *(deferred_constant **) element; d; d = d->next)
    kol_mark_tree(d->constant);
}

static int mark_deferred_string(void **slot, void *)
{
  kol_mark_tree(((deferred_string *) *slot)->constant);
  return 1;
}

static void mark_deferred_strings(void *element)
{
  open_hash_walk(*(open_hash_table **) element, mark_deferred_string, nullptr);
}

void init_assembler_output_tables(void)
{
  // constant_memory_reference calls this on each request that reaches it, so later calls must stop
  // here; going on would replace the table and register the roots again.
  if (deferred_string_table)
    return;
  deferred_string_table = open_hash_create(128, deferred_string_hash, deferred_string_equal,
                                           deferred_string_delete);
  if (!section_name_table)
    section_name_table = make_section_name_table();
  kol_register_root(constant_hash_table, CONSTANT_BUCKETS, sizeof constant_hash_table[0],
                    mark_descriptor_chain);
  kol_register_root(&deferred_string_table, 1, sizeof deferred_string_table,
                    mark_deferred_strings);
  kol_register_root(&deferred_constant_list, 1, sizeof deferred_constant_list,
                    mark_deferred_constants);
  constant_memory_alias_set();
}

/* The deferred-string mark of a label's SYMBOL_REF. */
static bool deferred_string_symbol_p(rtx symbol)
{
  return symbol->frame_related;
}

static deferred_string *find_deferred_string(const char *label)
{
  deferred_string key = {label, nullptr, 0};
  return (deferred_string *) open_hash_find(deferred_string_table, &key);
}

/* The record of SYMBOL's string taken out of the table, its mark
   cleared; *NUMBER gets its label number.  Null when none is waiting. */
static tree take_deferred_string(rtx symbol, int *number)
{
  if (!deferred_string_table || !deferred_string_symbol_p(symbol))
    return nullptr;
  deferred_string *d = find_deferred_string(symbol_name(symbol));
  if (!d)
    return nullptr;
  // Both fields are read before the entry is removed, since the table was made with
  // deferred_string_delete, which frees it.
  tree constant = d->constant;
  *number = d->label_number;
  symbol->frame_related = 0;
  open_hash_remove(deferred_string_table, d);
  return constant;
}

int deferred_strings_waiting(void)
{
  return deferred_string_table && open_hash_count(deferred_string_table) != 0;
}

void write_deferred_string(rtx symbol)
{
  int number;
  if (tree constant = take_deferred_string(symbol, &number))
    write_constant_contents(constant, 0, number);
}

/* ---- Addresses of constants and objects ---- */

void decode_addr_const(tree exp, rtx *base, int64_t *offset)
{
  tree target = tree_operand(exp, 0);
  // Walks from the outermost reference inwards, adding constant offsets until it meets the object
  // itself. For s.f[3] with f at byte 8 and 4-byte elements it adds 12, then 8, giving the base s
  // and offset 20. The sum is unsigned and wraps, so an index of -1 still yields -4 after the
  // conversion at the end.
  uint64_t off = 0;
  for (;;) {
    if (target->code == COMPONENT_REF
        && decl_field_offset(tree_operand(target, 1))->code == INTEGER_CST) {
      tree field = tree_operand(target, 1);
      off += int_cst_low(decl_field_offset(field)) + int_cst_low(decl_field_bit_offset(field)) / 8;
      target = tree_operand(target, 0);
    } else if ((target->code == ARRAY_REF || target->code == ARRAY_RANGE_REF)
               && tree_operand(target, 1)->code == INTEGER_CST) {
      tree size = target->type->typ.size_unit;
      if (!size || size->code != INTEGER_CST)
        abort_here("varasm");
      off += int_cst_low(size) * int_cst_low(tree_operand(target, 1));
      target = tree_operand(target, 0);
    } else
      break;
  }
  rtx mem;
  switch (target->code) {
  case INTEGER_CST: case REAL_CST: case COMPLEX_CST: case STRING_CST: case CONSTRUCTOR:
    mem = constant_memory_reference(target, 1);
    break;
  case FUNCTION_DECL: case VAR_DECL:
    make_decl_rtl(target, nullptr);
    mem = target->decl.rtl;
    break;
  case LABEL_DECL:
    mem = make_mem_rtx(QImode, make_rtx_u00(LABEL_REF, DImode, label_rtx(target)));
    break;
  default:
    abort_here("varasm");
  }
  if (!mem || rtx_code_of(mem) != MEM)
    abort_here("varasm");
  *base = mem_address(mem);
  *offset = (int64_t) off;
}

/* ---- The key and the hash of a constant ---- */

static void key_bytes(std::string *key, const void *p, size_t n)
{
  key->append((const char *) p, n);
}

static void key_word(std::string *key, uint64_t v, size_t n)
{
  key_bytes(key, &v, n);
}

static void record_constant_1(tree exp, std::string *key);

static void constructor_key(tree exp, std::string *key)
{
  tree type = exp->type;
  tree elements = tree_operand(exp, 1);
  if (type->code == SET_TYPE) {
    uint64_t size = int_cst_low(type->typ.size_unit);
    key_word(key, size, 4);
    std::string bytes(size, '\0');
    // A set is compared by its bits, so two lists that describe the same members give the same
    // key.
    if (set_constructor_to_bytes(exp, (unsigned char *) bytes.data(), (int) size))
      abort_here("varasm");
    key->append(bytes);
    return;
  }
  int count = 0;
  bool any_purpose = false;
  for (tree e = elements; e; e = e->chain) {
    count++;
    any_purpose |= e->list.purpose != nullptr;
  }
  key_word(key, (uint64_t) count, 4);
  // Records enter with the address of their type, so two records with equal contents but different
  // types do not share a label. Other types have a null here, and arrays add their mode and size
  // instead.
  key_word(key, (uint64_t) (uintptr_t) (type->code == RECORD_TYPE ? type : nullptr), 8);
  if (type->code == ARRAY_TYPE)
    key_word(key, type->typ.mode, 4);
  // This is recorded because, with no purposes at all, the loop below writes nothing for them,
  // while in a mixed list a missing one takes 4 zero bytes.
  key_word(key, any_purpose, 4);
  if (type->code == ARRAY_TYPE) {
    tree s = type->typ.size_unit;
    key_word(key, s && s->code == INTEGER_CST ? int_cst_low(s) : 0, 8);
  }
  for (tree e = elements; e; e = e->chain) {
    if (e->list.value)
      record_constant_1(e->list.value, key);
    else
      key_word(key, 0, 8);
    tree purpose = e->list.purpose;
    if (purpose && purpose->code == FIELD_DECL)
      key_word(key, (uint64_t) (uintptr_t) purpose, 8);
    else if (purpose)
      record_constant_1(purpose, key);
    else if (any_purpose)
      key_word(key, 0, 4);
  }
}

/* Appends the key of EXP: equal keys, equal constants. */
static void record_constant_1(tree exp, std::string *key)
{
  // The code comes first, so a constant and a conversion of it have different keys even though the
  // conversion adds nothing else.
  key->push_back((char) exp->code);
  switch (exp->code) {
  case INTEGER_CST:
    key->push_back((char) exp->type->typ.precision);
    key_word(key, int_cst_low(exp), 8);
    key_word(key, (uint64_t) int_cst_high(exp), 8);
    return;
  case REAL_CST:
    key->push_back((char) exp->type->typ.precision);
    key_bytes(key, &exp->real_cst.value, sizeof exp->real_cst.value);
    return;
  case COMPLEX_CST:
    record_constant_1(exp->complex.real_part, key);
    record_constant_1(exp->complex.imag_part, key);
    return;
  case STRING_CST:
    if (flag_writable_strings) {
      /* Writable strings are never shared: the node itself is the key. */
      key_word(key, (uint64_t) (uintptr_t) exp, 8);
      return;
    }
    key->push_back((char) exp->type->typ.mode);
    // With the length in front, zero bytes inside the string cannot be confused with its end or
    // with what follows it in a larger key.
    key_word(key, (uint64_t) exp->str.length, 4);
    key_bytes(key, exp->str.pointer, (size_t) exp->str.length);
    return;
  case CONSTRUCTOR:
    constructor_key(exp, key);
    return;
  case ADDR_EXPR: case FDESC_EXPR: {
    rtx base;
    int64_t offset;
    decode_addr_const(exp, &base, &offset);
    key_word(key, (uint64_t) offset, 8);
    // The terminating null byte is included, so the end of the name is marked within a larger key.
    if (rtx_code_of(base) == SYMBOL_REF)
      key_bytes(key, symbol_name(base), strlen(symbol_name(base)) + 1);
    else if (rtx_code_of(base) == LABEL_REF)
      key_word(key, (uint64_t) (uintptr_t) label_ref_label(base), 8);
    else
      abort_here("varasm");
    return;
  }
  case PLUS_EXPR: case MINUS_EXPR:
    record_constant_1(tree_operand(exp, 0), key);
    record_constant_1(tree_operand(exp, 1), key);
    return;
  case NOP_EXPR: case CONVERT_EXPR: case NON_LVALUE_EXPR:
    record_constant_1(tree_operand(exp, 0), key);
    return;
  default: {
    tree lowered = language_hooks->lower_constant(exp);
    if (lowered != exp)
      record_constant_1(lowered, key);
    return;
  }
  }
}

/* The hash's reduction: the low 30 bits, modulo the bucket count. */
static uint32_t reduce_hash(uint32_t h) { return (h & 0x3fffffff) % CONSTANT_BUCKETS; }

static uint32_t hash_bytes(uint32_t h, const void *p, size_t n)
{
  // Bytes count as signed, so 0xff adds -1. A string of one byte with value 2 starts from its
  // length 1 and gives 1 * 613 + 2 = 615, which is below 1009 and so is its bucket.
  const signed char *b = (const signed char *) p;
  for (size_t i = 0; i < n; i++)
    h = h * 613u + (uint32_t) (int32_t) b[i];
  return reduce_hash(h);
}

uint32_t const_hash(tree exp)
{
  // Only descriptors in the chosen bucket are compared, so two equal constants that hashed apart
  // would each get a label and be written twice. Unequal constants that meet in a bucket do no
  // harm, as the full key decides.
  switch (exp->code) {
  case INTEGER_CST: {
    uint64_t words[2] = {int_cst_low(exp), (uint64_t) int_cst_high(exp)};
    return hash_bytes(16, words, 16);
  }
  case REAL_CST:
    return hash_bytes(24, &exp->real_cst.value, 24);
  case STRING_CST:
    return hash_bytes((uint32_t) exp->str.length, exp->str.pointer, (size_t) exp->str.length);
  case COMPLEX_CST:
    return (5u * const_hash(exp->complex.real_part) + const_hash(exp->complex.imag_part))
           % CONSTANT_BUCKETS;
  case CONSTRUCTOR: {
    tree type = exp->type;
    if (type->code == SET_TYPE) {
      uint64_t size = int_cst_low(type->typ.size_unit);
      std::string bytes(size, '\0');
      if (set_constructor_to_bytes(exp, (unsigned char *) bytes.data(), (int) size))
        abort_here("varasm");
      return hash_bytes((uint32_t) size, bytes.data(), size);
    }
    uint32_t h;
    // The address of a type can vary from run to run, and the bucket with it. Label numbers do not
    // depend on the bucket, as they come from a counter.
    if (type->code == RECORD_TYPE)
      h = reduce_hash((uint32_t) (uintptr_t) type);
    else {
      tree s = type->typ.size_unit;
      h = reduce_hash((uint32_t) (s && s->code == INTEGER_CST ? int_cst_low(s) : 0) + 5u);
    }
    for (tree e = tree_operand(exp, 1); e; e = e->chain)
      if (e->list.value)
        h = (h * 603u + const_hash(e->list.value)) % CONSTANT_BUCKETS;
    return h;
  }
  case ADDR_EXPR: case FDESC_EXPR: {
    rtx base;
    int64_t offset;
    decode_addr_const(exp, &base, &offset);
    uint32_t h = (uint32_t) offset;
    if (rtx_code_of(base) == SYMBOL_REF)
      for (const char *p = symbol_name(base); *p; p++)
        h = h * 613u + (uint32_t) (unsigned char) *p;
    else if (rtx_code_of(base) == LABEL_REF)
      h += 13u * (uint32_t) label_number(label_ref_label(base));
    else
      abort_here("varasm");
    return reduce_hash(h);
  }
  case PLUS_EXPR: case MINUS_EXPR:
    return (9u * const_hash(tree_operand(exp, 0)) + const_hash(tree_operand(exp, 1)))
           % CONSTANT_BUCKETS;
  case NOP_EXPR: case CONVERT_EXPR: case NON_LVALUE_EXPR:
    return (7u * const_hash(tree_operand(exp, 0)) + 2u) % CONSTANT_BUCKETS;
  default:
    return (uint32_t) exp->code % CONSTANT_BUCKETS;
  }
}

/* ---- Constants in memory ---- */

/* The cached MEM of a constant node, or null for codes without one. */
static rtx *constant_rtl_slot(tree exp)
{
  switch (exp->code) {
  case REAL_CST: return &exp->real_cst.rtl;
  case COMPLEX_CST: return &exp->complex.rtl;
  case VECTOR_CST: return &exp->vector.rtl;
  case STRING_CST: return &exp->str.rtl;
  default: return nullptr;
  }
}

void write_constant_contents(tree exp, int reloc, int number)
{
  unsigned align = ix86_constant_data_alignment(exp, exp->type->typ.align);
  // In position-independent output an address has to be adjusted at load time, so contents that
  // hold one cannot stay read-only; writable strings go to the data section as well.
  if ((exp->code == STRING_CST && flag_writable_strings) || (flag_pic && reloc))
    enter_data_section();
  else
    enter_readonly_data_section();
  emit_align_directive(align);
  fprintf(assembler_stream, "%s%d:\n", "LC", number);
  tree s = exp->type->typ.size_unit;
  uint64_t size = s && s->code == INTEGER_CST ? int_cst_low(s) : 0;
  // A string may be longer than its type says, with length 4 in a type of size 3 for instance;
  // taking the larger number keeps output_constant from cutting it.
  if (exp->code == STRING_CST && (uint64_t) exp->str.length > size)
    size = (uint64_t) exp->str.length;
  output_constant(exp, size, align);
}

static constant_descriptor *descriptor_for_key(const std::string &key)
{
  constant_descriptor *d = (constant_descriptor *) permanent_alloc(sizeof *d);
  // The key is copied because the caller's string object goes away while the descriptor stays. At
  // least one byte is asked for, even for an empty key.
  char *kept = (char *) permanent_alloc(key.size() ? key.size() : 1);
  memcpy(kept, key.data(), key.size());
  *d = {nullptr, nullptr, nullptr, kept, key.size()};
  return d;
}

static bool key_matches_p(const std::string &key, const constant_descriptor *d)
{
  return d->key_length == key.size() && memcmp(d->key, key.data(), key.size()) == 0;
}

constant_descriptor *build_constant_key(tree exp)
{
  std::string key;
  record_constant_1(exp, &key);
  return descriptor_for_key(key);
}

bool constant_matches_key_p(tree exp, const constant_descriptor *d)
{
  std::string key;
  record_constant_1(exp, &key);
  return key_matches_p(key, d);
}

tree copy_constant(tree exp)
{
  // Copies the nodes that make up the value, so that the copy can outlive exp. Declarations and,
  // outside sets, the purposes of a constructor stay shared with the original, since a field or
  // object is known by its own node.
  switch (exp->code) {
  case INTEGER_CST: case REAL_CST: case STRING_CST:
    return duplicate_node(exp);
  case COMPLEX_CST: {
    tree copy = duplicate_node(exp);
    copy->complex.real_part = copy_constant(exp->complex.real_part);
    copy->complex.imag_part = copy_constant(exp->complex.imag_part);
    return copy;
  }
  case ADDR_EXPR: case FDESC_EXPR: {
    tree copy = duplicate_node(exp);
    if (constant_class_p(tree_operand(exp, 0)))
      tree_operand(copy, 0) = copy_constant(tree_operand(exp, 0));
    return copy;
  }
  case PLUS_EXPR: case MINUS_EXPR: {
    tree copy = duplicate_node(exp);
    tree_operand(copy, 0) = copy_constant(tree_operand(exp, 0));
    tree_operand(copy, 1) = copy_constant(tree_operand(exp, 1));
    return copy;
  }
  case NOP_EXPR: case CONVERT_EXPR: case NON_LVALUE_EXPR: {
    tree copy = duplicate_node(exp);
    tree_operand(copy, 0) = copy_constant(tree_operand(exp, 0));
    return copy;
  }
  case CONSTRUCTOR: {
    tree copy = duplicate_node(exp);
    bool set_type = exp->type->code == SET_TYPE;
    tree first = nullptr, *tail = &first;
    for (tree e = tree_operand(exp, 1); e; e = e->chain) {
      tree purpose = e->list.purpose;
      if (set_type && purpose)
        purpose = copy_constant(purpose);
      *tail = make_list_node(purpose, e->list.value ? copy_constant(e->list.value) : nullptr);
      // tail points at the link to fill next, so the new list keeps the order of the old one, on
      // which the place of elements without a purpose depends.
      tail = &(*tail)->chain;
    }
    tree_operand(copy, 1) = first;
    return copy;
  }
  default:
    abort_with_location("varasm", __LINE__, "copy_constant");
  }
}

/* A new constant's descriptor at the head of BUCKET, with its label and
   MEM; the label counter moves on. */
static constant_descriptor *record_new_constant(tree exp, const std::string &key,
                                                uint32_t bucket)
{
  constant_descriptor *d = descriptor_for_key(key);
  int number = constant_label_counter++;
  char text[32];
  internal_label_name(text, "LC", (long) number);
  d->label = pool_string_copy(text, (int64_t) strlen(text));
  d->mem = make_rtx_e0(MEM, type_mode(exp->type), make_rtx_s(SYMBOL_REF, DImode, d->label));
  apply_mem_attributes(d->mem, exp, 1);
  assign_mem_alias_set(d->mem, constant_memory_alias_set());
  d->next = constant_hash_table[bucket];
  constant_hash_table[bucket] = d;
  return d;
}

/* The string EXP kept back until a written insn refers to LABEL. */
static void defer_string(tree exp, rtx symbol, int number)
{
  deferred_string key = {symbol_name(symbol), nullptr, 0};
  void **slot = open_hash_slot(deferred_string_table, &key, 1);
  deferred_string *d = (deferred_string *) malloc_or_exit(sizeof *d);
  *d = {key.label, copy_constant(exp), number};
  *slot = d;
  // The mark tells take_deferred_string that there is an entry to look for, and is cleared when
  // the string is taken.
  symbol->frame_related = 1;
}

rtx constant_memory_reference(tree exp, int defer)
{
  init_assembler_output_tables();
  rtx *slot = constant_rtl_slot(exp);
  // A cached MEM answers at once, except when its string is still waiting and the caller passed
  // defer 0: that request has to go on and get the string written.
  if (slot && *slot && (defer || !deferred_string_symbol_p(rtx_op(*slot, 0))))
    return *slot;
  // Constants that exp points to are placed first, and hashing and key building can place more.
  // The head of the chain and the label counter are therefore read only after these steps; values
  // read earlier could be out of date.
  int reloc = label_addressed_constants(exp);
  uint32_t bucket = const_hash(exp) % CONSTANT_BUCKETS;
  std::string key;
  record_constant_1(exp, &key);
  constant_descriptor *d = constant_hash_table[bucket];
  while (d && !key_matches_p(key, d))
    d = d->next;
  bool is_new = !d;
  // This is the number a new label will get. For a string taken back from waiting,
  // take_deferred_string replaces it with the number given when its label was made.
  int number = constant_label_counter;
  if (is_new)
    d = record_new_constant(exp, key, bucket);
  if (slot)
    *slot = d->mem;
  if (is_new)
    i386_pe_encode_decl_rtl(exp);
  /* A string kept back is written now for a request that cannot wait. */
  else if ((!defer || defer_depth != 0) && take_deferred_string(rtx_op(d->mem, 0), &number))
    is_new = true;
  if (!is_new)
    return d->mem;
  // The queue gets its own copy, so writing it later does not depend on exp.
  if (defer_depth != 0) {
    deferred_constant *p = (deferred_constant *) malloc_or_exit(sizeof *p);
    *p = {deferred_constant_list, copy_constant(exp), reloc, number};
    deferred_constant_list = p;
  } else if (!flag_syntax_only) {
    // Only strings can wait for a reference; a writable string, or one requested with defer 0, is
    // written straight away. Under flag_syntax_only nothing is written, but the caller still gets
    // a MEM.
    if (exp->code == STRING_CST && defer && !flag_writable_strings)
      defer_string(exp, rtx_op(d->mem, 0), number);
    else
      write_constant_contents(exp, reloc, number);
  }
  return d->mem;
}

void flush_deferred_constants(void)
{
  /* A flush without a matching raise leaves the depth at 0: below it,
     every later constant would wait for a flush that never comes. */
  if (--defer_depth > 0)
    return;
  defer_depth = 0;
  // The list is detached and the depth is already 0, so a constant first met while these are
  // written is not added to the list being walked. New entries join at the head, so the last one
  // queued is the first one written.
  deferred_constant *p = deferred_constant_list;
  deferred_constant_list = nullptr;
  while (p) {
    deferred_constant *next = p->next;
    write_constant_contents(p->constant, p->reloc, p->label_number);
    free(p);
    p = next;
  }
}

int label_addressed_constants(tree exp)
{
  // Answers which kinds of address the constant contains: 0 for none, 1 for an object that is not
  // public, 2 for a public one, joined by or. A constructor holding the addresses of a public
  // variable and of a string gives 2 | 1 = 3. On the way, constants whose address is taken are
  // given memory.
  exp = language_hooks->lower_constant(exp);
  switch (exp->code) {
  case ADDR_EXPR: case FDESC_EXPR: {
    tree object = tree_operand(exp, 0);
    while (object->code == COMPONENT_REF || object->code == BIT_FIELD_REF
           || object->code == ARRAY_REF || object->code == ARRAY_RANGE_REF
           || object->code == VIEW_CONVERT_EXPR
           || ((object->code == NOP_EXPR || object->code == CONVERT_EXPR
                || object->code == NON_LVALUE_EXPR)
               && type_mode(object->type) == type_mode(tree_operand(object, 0)->type)))
      object = tree_operand(object, 0);
    // defer is 0 because the reference comes from data: a waiting string is written when an insn
    // refers to its label, and here there may never be such an insn.
    if (constant_class_p(object) || object->code == CONSTRUCTOR)
      constant_memory_reference(object, 0);
    return decl_p(object) && object->f.public_flag ? 2 : 1;
  }
  case PLUS_EXPR: case MINUS_EXPR:
    return label_addressed_constants(tree_operand(exp, 0))
           | label_addressed_constants(tree_operand(exp, 1));
  case NOP_EXPR: case CONVERT_EXPR: case NON_LVALUE_EXPR:
    return label_addressed_constants(tree_operand(exp, 0));
  case CONSTRUCTOR: {
    int reloc = 0;
    for (tree e = tree_operand(exp, 1); e; e = e->chain)
      if (e->list.value)
        reloc |= label_addressed_constants(e->list.value);
    return reloc;
  }
  default:
    return 0;
  }
}
