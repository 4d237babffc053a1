/* passes/gcse.cc: the global CSE entry with its guards and pass loop, the
   pass memory, insn ordinals, the register-set table, the per-block store
   lists, and the expression and set tables with their hashing and the
   operand tests that decide what is entered. */
#include "passes/gcse-internal.h"
#include "expand/expand.h"
#include <cstring>

// Drives global CSE and owns the data its steps share. run_global_cse checks its guards, repeats
// propagation and elimination passes until nothing changes or the pass limit is reached, and ends
// with one propagation pass that may also alter jumps. Insns are numbered afresh per pass, and
// build_table walks a block twice, first to record register sets and memory stores, then to enter
// expressions or copies that the operand tests accept. Entries and occurrences come from a pool
// that is cut back after each pass, so no pointer to them may outlive it. The register-set table
// lives longer and is rebuilt after a PRE pass.
FILE *gcse_dump;
int gcse_register_limit;
int64_t gcse_bytes;
int gcse_result;
int gcse_insn_count;
gcse_table gcse_expression_table, gcse_set_table;
register_set_record **register_set_table;
int register_set_table_size;
bitvec **registers_set_in_block;
rtx *block_store_list, *block_canonical_store_list;
bitmap *walk_set_registers;

static obstack gcse_pool;
// Separate from gcse_pool because the register-set records must survive the cut after each pass.
static obstack register_set_pool;
// The pool is released back to this one-byte object, which goes with everything allocated after
// it, so a new one is made each time.
static char *gcse_pool_marker;
static int *ordinal_by_uid;             /* one entry per uid below ordinal_uid_limit */
static int ordinal_uid_limit;
static rtx *insn_by_ordinal;
// Mark the blocks whose lists are not empty, so that clearing visits only those.
static bitmap store_list_blocks, canonical_store_list_blocks;
static bitmap walk_bitmap_head;
static int store_list_block_count;      /* entries of the two store-list arrays */
static int registers_set_block_count;

/* Per register while a table is built. */
struct register_last_set_record {
  int32_t last_block;           /* -1: not set in any block scanned */
  int32_t first_set;            /* ordinal of the first set in that block */
  int32_t last_set;
};
// Non-null only while build_table runs; indexed by register number.
static register_last_set_record *last_set_records;
static int last_set_record_count;
static basic_block current_block;

// The mode table is filled once and kept for later functions.
static bool copyable_modes_known;
static unsigned char copyable_mode[MAX_MACHINE_MODE];
static rtx worth_test_insn;

const char *gcse_function_name(void)
{
  return current_function_record && current_function_record->printable_name
             ? current_function_record->printable_name : "";
}

void *gcse_alloc(size_t bytes)
{
  gcse_bytes += (int64_t) bytes;
  return malloc_or_exit(bytes ? bytes : 1);
}

void *gcse_pool_alloc(size_t bytes)
{
  gcse_bytes += (int64_t) bytes;
  return obstack_alloc(&gcse_pool, bytes);
}

/* ---- Insn ordinals ---- */

static void number_insns(void)
{
  ordinal_uid_limit = insn_uid_limit();
  ordinal_by_uid = (int *) gcse_alloc(sizeof(int) * (size_t) ordinal_uid_limit);
  memset(ordinal_by_uid, 0, sizeof(int) * (size_t) ordinal_uid_limit);
  int count = 0;
  for (rtx insn = current_first_insn(); insn; insn = insn_next(insn))
    if (rtl_insn_code_p(insn))
      count++;
  gcse_insn_count = count;
  insn_by_ordinal = (rtx *) gcse_alloc(sizeof(rtx) * (size_t) (count + 1));
  int n = 0;
  for (rtx insn = current_first_insn(); insn; insn = insn_next(insn)) {
    // Notes and labels take the ordinal of the next real insn: in the order insn, note, insn the
    // numbers are 0, 1, 1.
    if (insn_uid(insn) < ordinal_uid_limit)
      ordinal_by_uid[insn_uid(insn)] = n;
    if (rtl_insn_code_p(insn))
      insn_by_ordinal[n++] = insn;
  }
  insn_by_ordinal[n] = nullptr;
}

/* The ordinal of INSN; an insn made after the numbering takes that of the
   nearest numbered insn before it. */
int insn_ordinal(rtx insn)
{
  while (insn && insn_uid(insn) >= ordinal_uid_limit)
    insn = insn_prev(insn);
  // Zero covers an insn with no numbered one before it.
  return insn ? ordinal_by_uid[insn_uid(insn)] : 0;
}

rtx insn_at_ordinal(int ordinal)
{
  // An ordinal equal to the count is allowed and gives the closing null.
  return ordinal >= 0 && ordinal <= gcse_insn_count ? insn_by_ordinal[ordinal] : nullptr;
}

/* ---- The register-set table ---- */

void record_register_set(int regno, rtx insn)
{
  if (regno < FIRST_VIRTUAL_REGNO)
    return;
  if (regno >= register_set_table_size) {
    // Registers made during the pass can lie past the table's end. For a table of 300 entries,
    // register 320 grows it to 420 and entries 300 to 419 are cleared, since realloc leaves them
    // undefined.
    int size = regno + 100;
    register_set_table = (register_set_record **) realloc_or_exit(
        register_set_table, sizeof(register_set_record *) * (size_t) size);
    memset(register_set_table + register_set_table_size, 0,
           sizeof(register_set_record *) * (size_t) (size - register_set_table_size));
    register_set_table_size = size;
  }
  gcse_bytes += sizeof(register_set_record);
  register_set_record *r =
      (register_set_record *) obstack_alloc(&register_set_pool, sizeof(register_set_record));
  r->insn = insn;
  r->next = register_set_table[regno];
  register_set_table[regno] = r;
}

static void record_set_store(rtx dest, rtx store, void *data)
{
  (void) store;
  if (rtx_code_of(dest) == SUBREG)
    dest = subreg_inner(dest);
  if (rtx_code_of(dest) == REG)
    record_register_set(reg_number(dest), (rtx) data);
}

/* The first build's array counts towards the pass memory, a rebuild's
   does not. */
static void build_register_set_table(bool counted)
{
  gcse_register_limit = reg_number_limit();
  // The spare entries take registers the pass makes before the table has to be moved.
  register_set_table_size = gcse_register_limit + 100;
  size_t bytes = sizeof(register_set_record *) * (size_t) register_set_table_size;
  register_set_table = (register_set_record **) (counted ? gcse_alloc(bytes)
                                                         : malloc_or_exit(bytes));
  memset(register_set_table, 0, bytes);
  obstack_init_default(&register_set_pool);
  for (rtx insn = current_first_insn(); insn; insn = insn_next(insn))
    if (rtl_insn_code_p(insn))
      for_each_store(insn_pattern(insn), record_set_store, insn);
}

static void free_register_set_table(void)
{
  free(register_set_table);
  register_set_table = nullptr;
  register_set_table_size = 0;
  obstack_release(&register_set_pool, nullptr);
}

/* ---- Store lists ---- */

static void *canonical_store_data;

static void push_canonical_store(rtx dest, rtx store, void *data)
{
  (void) store;
  (void) data;
  while (rtx_code_of(dest) == SUBREG || rtx_code_of(dest) == ZERO_EXTRACT
         || rtx_code_of(dest) == SIGN_EXTRACT || rtx_code_of(dest) == STRICT_LOW_PART)
    dest = rtx_op(dest, 0);
  if (rtx_code_of(dest) != MEM)
    return;
  // The block number comes through a file-level pointer to a local of record_memory_store, valid
  // only while that call is running.
  int b = *(int *) canonical_store_data;
  rtx address = normalize_for_alias(mem_address(dest));
  // The address goes on first and the MEM on top of it, so a reader meets each MEM followed by its
  // address. A call is a single node, which means a reader must tell the two shapes apart: after a
  // store and then a call the list reads call, MEM, address.
  block_canonical_store_list[b] =
      new_expr_list_node(REG_NOTE_NONE, address, block_canonical_store_list[b]);
  block_canonical_store_list[b] =
      new_expr_list_node(REG_NOTE_NONE, dest, block_canonical_store_list[b]);
}

void record_memory_store(rtx insn)
{
  int b = block_for_insn(insn)->index;
  // Blocks created after the lists were sized have no slot; store_kills_memory_p answers for them
  // by assuming a kill.
  if (b < 0 || b >= store_list_block_count)
    return;
  block_store_list[b] = new_insn_list_node(insn, block_store_list[b]);
  bitmap_add_bit(&store_list_blocks, (uint32_t) b);
  if (rtx_code_of(insn) == CALL_INSN) {
    // A call has no destination to list, so the insn itself stands for whatever memory it may
    // write.
    block_canonical_store_list[b] = new_insn_list_node(insn, block_canonical_store_list[b]);
  } else {
    canonical_store_data = &b;
    for_each_store(insn_pattern(insn), push_canonical_store, nullptr);
  }
  bitmap_add_bit(&canonical_store_list_blocks, (uint32_t) b);
}

void free_store_lists(void)
{
  bitmap_iterator it;
  uint32_t b;
  for (bitmap_iter_init(&it, &store_list_blocks, 0); bitmap_iter_next(&it, &b);)
    if ((int) b < store_list_block_count)
      release_insn_list(&block_store_list[b]);
  for (bitmap_iter_init(&it, &canonical_store_list_blocks, 0); bitmap_iter_next(&it, &b);)
    if ((int) b < store_list_block_count)
      block_canonical_store_list[b] = nullptr;   /* mixed nodes: left to the collector */
  bitmap_make_empty(&store_list_blocks);
  bitmap_make_empty(&canonical_store_list_blocks);
}

static void allocate_store_lists(void)
{
  store_list_block_count = n_basic_blocks;
  size_t bytes = sizeof(rtx) * (size_t) (n_basic_blocks ? n_basic_blocks : 1);
  block_store_list = (rtx *) gcse_alloc(bytes);
  block_canonical_store_list = (rtx *) gcse_alloc(bytes);
  memset(block_store_list, 0, bytes);
  memset(block_canonical_store_list, 0, bytes);
  bitmap_init_head(&store_list_blocks);
  bitmap_init_head(&canonical_store_list_blocks);
}

static void release_store_lists(void)
{
  free_store_lists();
  free(block_store_list);
  free(block_canonical_store_list);
  block_store_list = block_canonical_store_list = nullptr;
  store_list_block_count = 0;
}

void allocate_per_pass_tables(void)
{
  gcse_register_limit = reg_number_limit();
  number_insns();
  registers_set_block_count = n_basic_blocks;
  // Rows are gcse_register_limit bits wide, which is why note_register_set_in_walk checks the
  // register number against that limit before setting a bit.
  registers_set_in_block = bitvec_create_vector((uint32_t) n_basic_blocks,
                                                (uint32_t) gcse_register_limit);
  bitvec_vector_fill_zero(registers_set_in_block, (uint32_t) n_basic_blocks);
  allocate_store_lists();
  bitmap_init_head(&walk_bitmap_head);
  walk_set_registers = &walk_bitmap_head;
}

void free_per_pass_tables(void)
{
  free(ordinal_by_uid);
  free(insn_by_ordinal);
  ordinal_by_uid = nullptr;
  insn_by_ordinal = nullptr;
  // With the limit at zero insn_ordinal answers 0 and never reads the freed array.
  ordinal_uid_limit = 0;
  free(registers_set_in_block);
  registers_set_in_block = nullptr;
  release_store_lists();
  bitmap_make_empty(&walk_bitmap_head);
  walk_set_registers = nullptr;
}

/* ---- Copyable modes and the worth-hashing test ---- */

static void compute_copyable_modes(void)
{
  for (int m = 0; m < MAX_MACHINE_MODE; m++) {
    // Modes outside the CC class are taken as copyable without a test; a CC mode counts only if
    // the target recognises a register-to-register move in it.
    if (mode_class((machine_mode) m) != MODE_CLASS_CC) {
      copyable_mode[m] = 1;
      continue;
    }
    // The probe insn is built in a sequence of its own and thrown away, so it never enters the
    // function.
    begin_sequence();
    rtx reg = make_rtx_i0(REG, (machine_mode) m, FIRST_PSEUDO_REGNO);
    rtx insn = emit_insn_at_end(make_rtx_ee(SET, VOIDmode, reg, reg));
    int clobbers = 0;
    copyable_mode[m] = recognize_pattern(insn_pattern(insn), insn, &clobbers) >= 0;
    finish_sequence();
  }
  copyable_modes_known = true;
}

// Accepts x if it could be computed into a register of its mode by one insn. Insertion depends on
// this: process_insert_insn aborts on a source it cannot turn into an insn.
int expression_worth_hashing_p(rtx x)
{
  switch (rtx_code_of(x)) {
  case REG: case SUBREG: case CONST_INT: case CONST_DOUBLE: case CONST_VECTOR: case CALL:
    return 0;
  default:
    break;
  }
  if (operand_is_general(x, rtx_mode_of(x)))
    return 1;
  if (rtx_mode_of(x) == VOIDmode)
    return 0;
  if (!worth_test_insn) {
    rtx set = make_rtx_ee(SET, VOIDmode, make_rtx_i0(REG, word_machine_mode, 106),
                          const0_rtx());
    // One scratch insn is kept for all tests, instead of a new one for each expression. It is
    // registered as a root because a static variable is all that refers to it.
    worth_test_insn = make_rtx_iuueiee(INSN, VOIDmode, 0, nullptr, nullptr, set, -1,
                                       nullptr, nullptr);
    kol_register_rtx_root(&worth_test_insn, 1);
  }
  rtx set = insn_pattern(worth_test_insn);
  set_src(set) = x;
  set_rtx_mode(set_dest(set), rtx_mode_of(x));
  int clobbers = 0;
  int code = recognize_pattern(set, worth_test_insn, &clobbers);
  // Puts zero back so that the scratch insn does not hold on to x.
  set_src(set) = const0_rtx();
  if (code < 0)
    return 0;
  // An insn that needs extra clobbers is accepted unless one is a hard register, because the insn
  // may be placed where that register holds a live value.
  return clobbers == 0 || !added_clobbers_hard_reg_p(code);
}

/* ---- Operand tests ---- */

struct store_kill_data {
  rtx x;
  int killed;
};

static void store_kill_check(rtx dest, rtx store, void *data)
{
  (void) store;
  store_kill_data *d = (store_kill_data *) data;
  while (rtx_code_of(dest) == SUBREG || rtx_code_of(dest) == ZERO_EXTRACT
         || rtx_code_of(dest) == SIGN_EXTRACT || rtx_code_of(dest) == STRICT_LOW_PART)
    dest = rtx_op(dest, 0);
  if (rtx_code_of(dest) != MEM)
    return;
  /* A listed location's own load is kept up to date through its stores. */
  if (dest == d->x && load_motion_list_p()) {
    // Reached only if the store names the very rtx under test and a load-motion list exists; an
    // equivalent but separate MEM goes through the conflict test below.
    if (!valid_memory_entry_p(dest))
      d->killed = 1;
    return;
  }
  if (read_after_write_conflict_p(dest, rtx_mode_of(dest), d->x, varying_mem_mentioned_p))
    d->killed = 1;
}

int store_kills_memory_p(basic_block bb, int limit, rtx x, int available)
{
  // Without a list for the block a kill is assumed, which can only lose an optimisation.
  if (!block_store_list || bb->index < 0 || bb->index >= store_list_block_count)
    return 1;
  for (rtx list = block_store_list[bb->index]; list; list = list_next(list)) {
    rtx insn = list_value(list);
    int ordinal = insn_ordinal(insn);
    // Both directions include the insn at limit itself. With stores at 3 and 7 and limit 5, the
    // available test looks at 7, the other at 3.
    if (available ? ordinal < limit : ordinal > limit)
      continue;
    // A listed call may write any memory; build_table leaves out the calls marked unchanging.
    if (rtx_code_of(insn) == CALL_INSN)
      return 1;
    store_kill_data d = {x, 0};
    for_each_store(insn_pattern(insn), store_kill_check, &d);
    if (d.killed)
      return 1;
  }
  return 0;
}

// Tells whether x has the same value at insn as at one end of the current block: its end if
// available is set, otherwise its start. It relies on last_set_records and the store lists being
// complete for the whole block, which is why build_table tests operands only in its second walk.
static int operands_unchanged_p(rtx x, rtx insn, int available)
{
  if (!x)
    return 1;
  switch (rtx_code_of(x)) {
  case ADDR_VEC: case ADDR_DIFF_VEC: case CONST_INT: case CONST_DOUBLE: case CONST_VECTOR:
  case CONST: case PC: case LABEL_REF: case SYMBOL_REF: case CC0:
    return 1;
  case REG: {
    int regno = reg_number(x);
    if (regno >= last_set_record_count)
      return 1;
    register_last_set_record *r = &last_set_records[regno];
    // The block stamp saves clearing the records between blocks: a record from another block means
    // no set in this one.
    if (r->last_block != current_block->index)
      return 1;
    int ordinal = insn_ordinal(insn);
    // For r = r + 1 at ordinal 5, with no other set, first_set and last_set are both 5. The old r
    // is unchanged before the insn, so 5 >= 5 holds, but not after it, so 5 < 5 fails.
    return available ? r->last_set < ordinal : r->first_set >= ordinal;
  }
  case MEM:
    if (store_kills_memory_p(current_block, insn_ordinal(insn), x, available))
      return 0;
    return operands_unchanged_p(mem_address(x), insn, available);
  // These change their own address register, so the operand never counts as unchanged.
  case PRE_DEC: case PRE_INC: case POST_DEC: case POST_INC: case PRE_MODIFY: case POST_MODIFY:
    return 0;
  default:
    break;
  }
  const char *format = rtx_format(rtx_code_of(x));
  for (int i = rtx_length(rtx_code_of(x)) - 1; i >= 0; i--) {
    if (format[i] == 'e') {
      if (!operands_unchanged_p(rtx_op(x, i), insn, available))
        return 0;
    } else if (format[i] == 'E') {
      for (int j = 0; j < rtx_vec_length(x, i); j++)
        if (!operands_unchanged_p(rtx_vec_elt(x, i, j), insn, available))
          return 0;
    }
  }
  return 1;
}

int operands_unchanged_before_p(rtx x, rtx insn) { return operands_unchanged_p(x, insn, 0); }
int operands_unchanged_after_p(rtx x, rtx insn) { return operands_unchanged_p(x, insn, 1); }

/* ---- Hashing and equivalence ---- */

static uint32_t byte_sum(const char *s)
{
  uint32_t h = 0;
  if (s)
    for (; *s; s++)
      h += (unsigned char) *s;
  return h;
}

// Adds up the parts of x into a hash. Once do_not_record is set the returned number is meaningless
// and the expression must stay out of the table. Sums do not depend on order, so reg 70 plus reg
// 71 and the reverse agree, as expr_equiv_p needs for swapped operands: the registers give 7878
// and 7879, together 15757.
uint32_t hash_expr_1(rtx x, machine_mode mode, int *do_not_record)
{
  uint32_t h = 0;
repeat:
  if (!x)
    return h;
  rtx_code code = rtx_code_of(x);
  switch (code) {
  case REG:
    return h + (uint32_t) reg_number(x) + 61 * 128;
  case CONST_INT:
    return h + (uint32_t) mode + (uint32_t) const_int_value(x) + 54 * 128;
  case CONST_DOUBLE:
    h += 55 + rtx_mode_of(x);
    if (rtx_mode_of(x) == VOIDmode)
      return h + (uint32_t) const_double_word(x, 0) + (uint32_t) const_double_word(x, 1);
    return h + (uint32_t) const_double_word(x, 1) + (uint32_t) const_double_word(x, 2);
  case CONST_VECTOR:
    for (int i = 0; i < rtx_vec_length(x, 0); i++) {
      rtx e = rtx_vec_elt(x, 0, i);
      h += hash_expr_1(e, rtx_mode_of(e), do_not_record);
    }
    return h;
  case LABEL_REF: {
    /* A deleted label's note keeps the label's number in its extra slot. */
    rtx label = label_ref_label(x);
    int32_t number = rtx_code_of(label) == CODE_LABEL ? label_number(label) : note_extra(label);
    return h + (uint32_t) number + 67 * 128;
  }
  case SYMBOL_REF: {
    uint32_t s = 0;
    for (const char *p = symbol_name(x); *p; p++)
      s = s * 129 + (unsigned char) *p;
    return h + s + 68 * 128;
  }
  case MEM:
    if (x->volatil) {
      *do_not_record = 1;
      return 0;
    }
    // expr_equiv_p compares alias sets too, so equal MEMs still share a hash.
    h += 66 + (uint32_t) mem_alias_set(x);
    x = mem_address(x);
    goto repeat;
  // Their value depends on a side effect or on machine state, so two copies that look equal need
  // not agree.
  case PRE_DEC: case PRE_INC: case POST_DEC: case POST_INC: case PC: case CC0: case CALL:
  case UNSPEC_VOLATILE:
    *do_not_record = 1;
    return 0;
  case ASM_OPERANDS: {
    if (x->volatil) {
      *do_not_record = 1;
      return 0;
    }
    h += 41 + rtx_mode_of(x) + byte_sum(rtx_str_op(x, 0)) + byte_sum(rtx_str_op(x, 1))
         + (uint32_t) rtx_int_op(x, 2);
    int n = rtx_vec_length(x, 3);
    if (n == 0)
      return h;
    for (int i = 1; i < n; i++) {
      rtx in = rtx_vec_elt(x, 3, i);
      h += hash_expr_1(in, rtx_mode_of(in), do_not_record);
      h += byte_sum(rtx_str_op(rtx_vec_elt(x, 4, i), 0));
    }
    h += byte_sum(rtx_str_op(rtx_vec_elt(x, 4, 0), 0));
    x = rtx_vec_elt(x, 3, 0);
    mode = rtx_mode_of(x);
    goto repeat;
  }
  default:
    break;
  }
  h += (uint32_t) code + (uint32_t) rtx_mode_of(x);
  const char *format = rtx_format(code);
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    switch (format[i]) {
    case 'e':
      // Operand 0 comes last in the downward walk, so nothing remains to be done after it and the
      // loop can restart on it.
      if (i == 0) {
        x = rtx_op(x, 0);
        goto repeat;
      }
      h += hash_expr_1(rtx_op(x, i), VOIDmode, do_not_record);
      if (*do_not_record)
        return 0;
      break;
    case 'E':
      for (int j = 0; j < rtx_vec_length(x, i); j++) {
        h += hash_expr_1(rtx_vec_elt(x, i, j), VOIDmode, do_not_record);
        if (*do_not_record)
          return 0;
      }
      break;
    case 's':
      h += byte_sum(rtx_str_op(x, i));
      break;
    case 'i':
      h += (uint32_t) rtx_int_op(x, i);
      break;
    case '0': case 'u': case 't': case 'w':
      /* No value of its own in the expressions entered. */
      break;
    default:
      abort_here("gcse");
    }
  }
  return h;
}

int expr_equiv_p(rtx x, rtx y)
{
  if (x == y)
    return 1;
  if (!x || !y)
    return 0;
  rtx_code code = rtx_code_of(x);
  if (code != rtx_code_of(y) || rtx_mode_of(x) != rtx_mode_of(y))
    return 0;
  switch (code) {
  case CONST_INT:
    return const_int_value(x) == const_int_value(y);
  case LABEL_REF:
    return label_ref_label(x) == label_ref_label(y);
  case SYMBOL_REF:
    // Names are compared by address, so one text stored at two places does not match.
    return symbol_name(x) == symbol_name(y);
  // Two separate PC or CC0 rtxes never match; only the pointer test above accepts them.
  case PC: case CC0:
    return 0;
  case REG:
    return reg_number(x) == reg_number(y);
  case MEM:
    if (mem_alias_set(x) != mem_alias_set(y))
      return 0;
    break;
  // Commutative codes match with their operands in either order, so a+b finds b+a.
  case PLUS: case MULT: case AND: case IOR: case XOR: case NE: case EQ:
    return (expr_equiv_p(rtx_op(x, 0), rtx_op(y, 0)) && expr_equiv_p(rtx_op(x, 1), rtx_op(y, 1)))
           || (expr_equiv_p(rtx_op(x, 0), rtx_op(y, 1))
               && expr_equiv_p(rtx_op(x, 1), rtx_op(y, 0)));
  case ASM_OPERANDS: {
    if (x->volatil || y->volatil)
      return 0;
    if (strcmp(rtx_str_op(x, 0), rtx_str_op(y, 0)) || strcmp(rtx_str_op(x, 1), rtx_str_op(y, 1))
        || rtx_int_op(x, 2) != rtx_int_op(y, 2) || rtx_vec_length(x, 3) != rtx_vec_length(y, 3))
      return 0;
    for (int i = 0; i < rtx_vec_length(x, 3); i++)
      if (!expr_equiv_p(rtx_vec_elt(x, 3, i), rtx_vec_elt(y, 3, i))
          || strcmp(rtx_str_op(rtx_vec_elt(x, 4, i), 0), rtx_str_op(rtx_vec_elt(y, 4, i), 0)))
        return 0;
    return 1;
  }
  default:
    break;
  }
  const char *format = rtx_format(code);
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    switch (format[i]) {
    case '0': case 'u': case 't':
      break;
    case 'e':
      if (!expr_equiv_p(rtx_op(x, i), rtx_op(y, i)))
        return 0;
      break;
    case 'E':
      if (rtx_vec_length(x, i) != rtx_vec_length(y, i))
        return 0;
      for (int j = 0; j < rtx_vec_length(x, i); j++)
        if (!expr_equiv_p(rtx_vec_elt(x, i, j), rtx_vec_elt(y, i, j)))
          return 0;
      break;
    case 'i': case 'n':
      if (rtx_int_op(x, i) != rtx_int_op(y, i))
        return 0;
      break;
    case 'w':
      if (rtx_wide_op(x, i) != rtx_wide_op(y, i))
        return 0;
      break;
    case 's':
      if (strcmp(rtx_str_op(x, i), rtx_str_op(y, i)))
        return 0;
      break;
    default:
      abort_here("gcse");
    }
  }
  return 1;
}

/* ---- The tables ---- */

void size_table(gcse_table *table, int set_p)
{
  int n = gcse_insn_count / (set_p ? 4 : 2);
  // An odd bucket count of at least 11: 1000 insns give 501 buckets for expressions and 251 for
  // sets, 10 insns give 11.
  uint32_t count = (uint32_t) (n > 11 ? n : 11) | 1;
  table->bucket_count = count;
  table->buckets = (gcse_expression **) gcse_alloc(sizeof(gcse_expression *) * count);
  memset(table->buckets, 0, sizeof(gcse_expression *) * count);
  table->entry_count = 0;
  table->set_p = set_p;
}

void free_table_buckets(gcse_table *table)
{
  free(table->buckets);
  table->buckets = nullptr;
  table->bucket_count = table->entry_count = 0;
}

static gcse_occurrence *new_occurrence(rtx insn)
{
  gcse_occurrence *o = (gcse_occurrence *) gcse_pool_alloc(sizeof(gcse_occurrence));
  o->next = nullptr;
  o->insn = insn;
  o->deleted = o->copied = 0;
  return o;
}

// Keeps at most one occurrence per block. build_table scans each block forwards, so replace 0
// leaves the first computation in place and replace 1 ends with the last. New blocks go to the
// tail, in scan order.
static void add_occurrence(gcse_occurrence **list, rtx insn, int replace)
{
  basic_block bb = block_for_insn(insn);
  gcse_occurrence **tail = list;
  for (gcse_occurrence *o = *list; o; o = o->next) {
    if (block_for_insn(o->insn) == bb) {
      if (replace)
        o->insn = insn;
      return;
    }
    tail = &o->next;
  }
  *tail = new_occurrence(insn);
}

static gcse_expression *new_entry(gcse_table *table, rtx x, uint32_t bucket)
{
  gcse_expression *e = (gcse_expression *) gcse_pool_alloc(sizeof(gcse_expression));
  e->expression = x;
  // Indexes run from 0 without gaps, which lets them serve as bit numbers and as positions in
  // entries_by_index.
  e->index = (int32_t) table->entry_count++;
  e->next_in_bucket = nullptr;
  e->anticipatable = e->available = nullptr;
  e->reaching_reg = nullptr;
  gcse_expression **tail = &table->buckets[bucket];
  while (*tail)
    tail = &(*tail)->next_in_bucket;
  *tail = e;
  return e;
}

static void enter_expression(rtx x, machine_mode mode, rtx insn, int anticipatable,
                             int available)
{
  int do_not_record = 0;
  uint32_t hash = hash_expr_1(x, mode, &do_not_record);
  if (do_not_record)
    return;
  gcse_table *table = &gcse_expression_table;
  uint32_t bucket = hash % table->bucket_count;
  gcse_expression *e = table->buckets[bucket];
  while (e && !expr_equiv_p(e->expression, x))
    e = e->next_in_bucket;
  // An entry is made even if both flags are zero, so it takes an index and a bit in the vectors
  // while its lists stay empty until some other occurrence fills them.
  if (!e)
    e = new_entry(table, x, bucket);
  if (anticipatable)
    add_occurrence(&e->anticipatable, insn, 0);
  if (available)
    add_occurrence(&e->available, insn, 1);
}

static void insert_set_in_table(rtx set, rtx insn)
{
  if (rtx_code_of(set) != SET || rtx_code_of(set_dest(set)) != REG)
    abort_here("gcse");
  gcse_table *table = &gcse_set_table;
  // The bucket depends on the destination alone, so all sets of one register lie in one chain, as
  // find_register_set and next_register_set expect.
  uint32_t bucket = (uint32_t) reg_number(set_dest(set)) % table->bucket_count;
  gcse_expression *e = table->buckets[bucket];
  while (e && !expr_equiv_p(e->expression, set))
    e = e->next_in_bucket;
  // The entry owns a copy, so a later change to the insn leaves the recorded set as it was.
  if (!e)
    e = new_entry(table, copy_rtx(set), bucket);
  add_occurrence(&e->available, insn, 1);
}

static void scan_set_for_expressions(rtx set, rtx insn)
{
  rtx src = set_src(set), dest = set_dest(set);
  if (rtx_code_of(src) == CALL || rtx_code_of(dest) != REG
      || reg_number(dest) < FIRST_VIRTUAL_REGNO || !copyable_mode[rtx_mode_of(dest)])
    return;
  if (insn_can_throw_locally(insn) || !expression_worth_hashing_p(src) || set_is_no_op_p(set))
    return;
  /* Pushes change the stack pointer without naming it as a destination. */
  if (find_reg_with_regno(STACK_POINTER_REGNUM, src))
    return;
  // REG_EQUIV holds for the register's whole life; a register equated with a MEM is left out of
  // the table.
  rtx equiv = lookup_insn_note(insn, REG_EQUIV, nullptr);
  if (equiv && rtx_code_of(list_value(equiv)) == MEM)
    return;
  rtx pattern = insn_pattern(insn);
  // Only a single set may be listed as anticipatable, since those are the insns PRE rewrites and
  // use_reaching_register aborts without one.
  int single = rtx_code_of(pattern) == SET || parallel_single_set(insn, pattern);
  int anticipatable = operands_unchanged_before_p(src, insn) && single;
  // A jump cannot be followed by a copy into the reaching register within its block, so its
  // computation is not available.
  int available = operands_unchanged_after_p(src, insn) && rtx_code_of(insn) != JUMP_INSN;
  enter_expression(src, rtx_mode_of(dest), insn, anticipatable, available);
}

static void scan_set_for_copies(rtx set, rtx insn)
{
  // A constant in the insn's note is preferred to its real source: the entry then records the
  // register as holding that constant.
  rtx note = lookup_equiv_or_equal_note(insn);
  if (note && gcse_constant_p(list_value(note)))
    set = make_rtx_ee(SET, VOIDmode, set_dest(set), list_value(note));
  rtx src = set_src(set), dest = set_dest(set);
  if (rtx_code_of(dest) != REG || reg_number(dest) < FIRST_VIRTUAL_REGNO)
    return;
  if (!(gcse_constant_p(src)
        || (rtx_code_of(src) == REG && reg_number(src) >= FIRST_VIRTUAL_REGNO
            && reg_number(src) != reg_number(dest) && copyable_mode[rtx_mode_of(dest)])))
    return;
  rtx next = following_nonnote_insn(insn);
  // The test covers the whole SET, so neither source nor destination may be set later in the
  // block. Starting at the next insn leaves out the insn's own store; a block's last insn has
  // nothing after it.
  if (insn == current_block->last_insn || (next && operands_unchanged_after_p(set, next)))
    insert_set_in_table(set, insn);
}

static void scan_insn(rtx insn, int set_p)
{
  rtx pattern = insn_pattern(insn);
  if (rtx_code_of(pattern) == SET) {
    if (set_p)
      scan_set_for_copies(pattern, insn);
    else
      scan_set_for_expressions(pattern, insn);
  } else if (rtx_code_of(pattern) == PARALLEL) {
    for (int i = 0; i < rtx_vec_length(pattern, 0); i++) {
      rtx x = rtx_vec_elt(pattern, 0, i);
      if (rtx_code_of(x) != SET)
        continue;
      if (set_p)
        scan_set_for_copies(x, insn);
      else
        scan_set_for_expressions(x, insn);
    }
  }
}

static void note_register_set_in_walk(rtx dest, rtx store, void *data)
{
  (void) store;
  rtx insn = (rtx) data;
  if (rtx_code_of(dest) == SUBREG)
    dest = subreg_inner(dest);
  if (rtx_code_of(dest) == REG) {
    int regno = reg_number(dest);
    if (regno >= last_set_record_count)
      return;
    register_last_set_record *r = &last_set_records[regno];
    int ordinal = insn_ordinal(insn);
    r->last_set = ordinal;
    // The first set seen in a block also fixes first_set; later ones move only last_set.
    if (r->last_block != current_block->index) {
      r->last_block = current_block->index;
      r->first_set = ordinal;
    }
    if (regno < gcse_register_limit)
      bitvec_set_bit(registers_set_in_block[current_block->index], (uint32_t) regno);
  } else if (rtx_code_of(dest) == MEM && !operand_is_push(dest, rtx_mode_of(dest))) {
    record_memory_store(insn);
  }
}

// Fills the table from scratch. A block gets two walks because the operand tests need to know all
// its sets and stores, including those after the insn in question.
static void build_table(gcse_table *table, int set_p)
{
  table->entry_count = 0;
  memset(table->buckets, 0, sizeof(gcse_expression *) * table->bucket_count);
  bitvec_vector_fill_zero(registers_set_in_block, (uint32_t) registers_set_block_count);
  free_store_lists();
  last_set_record_count = gcse_register_limit;
  last_set_records = (register_last_set_record *) gcse_alloc(
      sizeof(register_last_set_record) * (size_t) last_set_record_count);
  for (int i = 0; i < last_set_record_count; i++)
    last_set_records[i].last_block = -1;
  // Blocks added since the tables were allocated have no row in registers_set_in_block and are
  // left out.
  for (int b = 0; b < n_basic_blocks && b < registers_set_block_count; b++) {
    current_block = basic_block_at(b);
    rtx stop = insn_next(current_block->last_insn);
    for (rtx insn = current_block->first_insn; insn && insn != stop; insn = insn_next(insn)) {
      if (!rtl_insn_code_p(insn))
        continue;
      if (rtx_code_of(insn) == CALL_INSN) {
        // A call sets the call-used hard registers without naming them in its pattern, so they are
        // recorded by hand with its ordinal.
        for (int r = 0; r < FIRST_VIRTUAL_REGNO; r++)
          if ((call_used_register_set >> r) & 1) {
            register_last_set_record *rec = &last_set_records[r];
            int ordinal = insn_ordinal(insn);
            rec->last_set = ordinal;
            if (rec->last_block != b) {
              rec->last_block = b;
              rec->first_set = ordinal;
            }
            bitvec_set_bit(registers_set_in_block[b], (uint32_t) r);
          }
        // A call marked unchanging is not taken to write memory.
        if (!insn->unchanging)
          record_memory_store(insn);
      }
      rtx pattern = insn_pattern(insn);
      if (rtx_code_of(pattern) == SET || rtx_code_of(pattern) == CLOBBER
          || rtx_code_of(pattern) == PARALLEL || rtx_code_of(pattern) == COND_EXEC) {
        /* Stores other than into registers are recorded once per insn. */
        bool mem_store = false;
        for_each_store(pattern, [](rtx dest, rtx store, void *data) {
          (void) store;
          rtx d = dest;
          if (rtx_code_of(d) == SUBREG)
            d = subreg_inner(d);
          if (rtx_code_of(d) == MEM && !operand_is_push(d, rtx_mode_of(d)))
            *(bool *) data = true;
        }, &mem_store);
        for_each_store(pattern, [](rtx dest, rtx store, void *data) {
          rtx d = dest;
          if (rtx_code_of(d) == SUBREG)
            d = subreg_inner(d);
          if (rtx_code_of(d) == REG)
            note_register_set_in_walk(dest, store, data);
        }, insn);
        // Calls were listed above, if at all. One entry is enough for several memory destinations,
        // as store_kills_memory_p walks the whole pattern again.
        if (mem_store && rtx_code_of(insn) != CALL_INSN)
          record_memory_store(insn);
      }
    }
    // Insns from a REG_LIBCALL note to the next REG_RETVAL are kept out so that the group stays
    // whole. The last one differs by table: the set table scans it, since in_libcall is cleared
    // before the scan, and the expression table does not.
    int in_libcall = 0;
    for (rtx insn = current_block->first_insn; insn && insn != stop; insn = insn_next(insn)) {
      if (!rtl_insn_code_p(insn))
        continue;
      if (lookup_insn_note(insn, REG_LIBCALL, nullptr))
        in_libcall = 1;
      bool retval = lookup_insn_note(insn, REG_RETVAL, nullptr) != nullptr;
      if (set_p && retval)
        in_libcall = 0;
      if (!in_libcall)
        scan_insn(insn, set_p);
      if (!set_p && retval)
        in_libcall = 0;
    }
  }
  free(last_set_records);
  last_set_records = nullptr;
  last_set_record_count = 0;
  current_block = nullptr;
}

void build_expression_table(void) { build_table(&gcse_expression_table, 0); }
void build_set_table(void) { build_table(&gcse_set_table, 1); }

gcse_expression *find_expression(rtx x)
{
  int do_not_record = 0;
  gcse_table *table = &gcse_expression_table;
  uint32_t hash = hash_expr_1(x, rtx_mode_of(x), &do_not_record);
  // A released table has no buckets, and the remainder below would then divide by zero.
  if (do_not_record || !table->bucket_count)
    return nullptr;
  for (gcse_expression *e = table->buckets[hash % table->bucket_count]; e; e = e->next_in_bucket)
    if (expr_equiv_p(e->expression, x))
      return e;
  return nullptr;
}

gcse_expression *next_register_set(int regno, gcse_expression *entry)
{
  // The chain also holds registers that share the bucket: with 11 buckets, 60 and 71 both fall in
  // 5.
  for (entry = entry->next_in_bucket; entry; entry = entry->next_in_bucket)
    if (reg_number(set_dest(entry->expression)) == regno)
      return entry;
  return nullptr;
}

// A null pattern accepts any recorded set of regno; next_register_set then goes on from the entry
// returned.
gcse_expression *find_register_set(int regno, rtx pattern)
{
  gcse_table *table = &gcse_set_table;
  if (!table->bucket_count)
    return nullptr;
  for (gcse_expression *e = table->buckets[(uint32_t) regno % table->bucket_count]; e;
       e = e->next_in_bucket)
    if (reg_number(set_dest(e->expression)) == regno
        && (!pattern || expr_equiv_p(e->expression, pattern)))
      return e;
  return nullptr;
}

gcse_expression **entries_by_index(gcse_table *table)
{
  gcse_expression **by_index = (gcse_expression **) calloc_or_exit(
      table->entry_count ? table->entry_count : 1, sizeof(gcse_expression *));
  for (uint32_t b = 0; b < table->bucket_count; b++)
    for (gcse_expression *e = table->buckets[b]; e; e = e->next_in_bucket)
      by_index[e->index] = e;
  return by_index;
}

void dump_gcse_table(FILE *stream, const char *name, gcse_table *table)
{
  fprintf(stream, "%s hash table (%d buckets, %d entries)\n", name, (int) table->bucket_count,
          (int) table->entry_count);
  gcse_expression **by_index = (gcse_expression **) malloc_or_exit(
      sizeof(gcse_expression *) * (table->entry_count + 1));
  uint32_t *bucket_of = (uint32_t *) malloc_or_exit(sizeof(uint32_t) * (table->entry_count + 1));
  for (uint32_t b = 0; b < table->bucket_count; b++)
    for (gcse_expression *e = table->buckets[b]; e; e = e->next_in_bucket) {
      by_index[e->index] = e;
      bucket_of[e->index] = b;
    }
  for (uint32_t i = 0; i < table->entry_count; i++) {
    fprintf(stream, "Index %d (hash value %d)\n  ", (int) i, (int) bucket_of[i]);
    print_rtx_at_indent(stream, by_index[i]->expression, 0);
    fprintf(stream, "\n");
  }
  fprintf(stream, "\n");
  free(by_index);
  free(bucket_of);
}

/* ---- The entry ---- */

int run_global_cse(rtx first, FILE *dump)
{
  if (!first || (current_function_record && current_function_record->setjmp_called))
    return 0;
  gcse_result = 0;
  gcse_dump = dump;
  gcse_register_limit = reg_number_limit();
  if (dump)
    write_register_and_block_summary(dump);
  if (n_basic_blocks < 2)
    return 0;
  if (n_basic_blocks > 1000 && cfg_edge_count / n_basic_blocks >= 20) {
    if (warn_disabled_optimization)
      report_warning("GCSE disabled: %d > 1000 basic blocks and %d >= 20 edges/basic block",
                     n_basic_blocks, cfg_edge_count / n_basic_blocks);
    return 0;
  }
  // Size of one register vector for all blocks: 2000 blocks and 1000 registers need 16 words a
  // block, 256000 bytes.
  int64_t need = (int64_t) (int32_t) ((uint32_t) n_basic_blocks
                                      * (uint32_t) ((gcse_register_limit + 63) / 64))
                 * 8;
  if (need > param_value(param_max_gcse_memory)) {
    if (warn_disabled_optimization)
      report_warning("GCSE disabled: %d basic blocks and %d registers", n_basic_blocks,
                     gcse_register_limit);
    return 0;
  }
  if (!copyable_modes_known)
    compute_copyable_modes();

  obstack_init_default(&gcse_pool);
  gcse_bytes = 0;
  alias_tables_setup();
  build_register_set_table(true);
  // Each pass starts counting from the register-set table, which is there throughout, so peak is
  // the largest single pass and not a running total.
  int64_t base_bytes = gcse_bytes;
  gcse_pool_marker = (char *) obstack_alloc(&gcse_pool, 1);
  int64_t peak = 0;

  int pass = 0, changed = 1;
  while (changed && pass < param_value(param_max_gcse_passes)) {
    changed = 0;
    if (dump)
      fprintf(dump, "GCSE pass %d\n\n", pass + 1);
    gcse_bytes = base_bytes;
    // Sized afresh because the pass before may have added insns, registers and blocks.
    allocate_per_pass_tables();
    changed = one_propagation_pass(pass + 1, 0);
    // PRE may add insns to save work at run time, so size optimisation uses classic elimination
    // and hoisting instead.
    if (optimizing_for_size) {
      changed |= one_classic_elimination_pass(pass + 1);
    } else {
      changed |= one_pre_pass(pass + 1);
      if (changed) {
        // Drops lists that describe the code before the change and sizes new ones by the current
        // block count.
        release_store_lists();
        allocate_store_lists();
      }
      // PRE makes registers and insns; the rebuild drops stale records and brings
      // gcse_register_limit up to date.
      free_register_set_table();
      build_register_set_table(false);
      gcse_result = 1;
    }
    if (gcse_bytes > peak)
      peak = gcse_bytes;
    free_per_pass_tables();
    if (optimizing_for_size) {
      // Hoisting gets insn numbers that include the result of the elimination before it.
      allocate_per_pass_tables();
      changed |= one_hoisting_pass();
      free_per_pass_tables();
      if (gcse_bytes > peak)
        peak = gcse_bytes;
    }
    if (dump) {
      fprintf(dump, "\n");
      fflush(dump);
    }
    obstack_release(&gcse_pool, gcse_pool_marker);
    gcse_pool_marker = (char *) obstack_alloc(&gcse_pool, 1);
    pass++;
  }
  allocate_per_pass_tables();
  // Only this run passes 1 for jumps, after the loop has ended.
  one_propagation_pass(pass + 1, 1);
  free_per_pass_tables();
  if (dump) {
    fprintf(dump, "GCSE of %s: %d basic blocks, ", gcse_function_name(), n_basic_blocks);
    fprintf(dump, "%d pass%s, %d bytes\n\n", pass, pass > 1 ? "es" : "", (int) peak);
  }
  obstack_release(&gcse_pool, nullptr);
  free_register_set_table();
  alias_tables_release();
  // The register information must cover the registers the passes made.
  grow_register_info((uint64_t) reg_number_limit(), 0, 0);
  return gcse_result;
}
