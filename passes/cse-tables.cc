/* passes/cse-tables.cc: the memory of CSE within an extended basic block:
   per-register records with ticks and quantities, the register equivalence
   classes, and the expression table of equal expressions kept in cost
   order, with hashing, equivalence, entry, removal, merging and every way
   a store or a call makes entries stale. */
#include "passes/cse-internal.h"
#include "expand/expand.h"
#include "config/i386/i386.h"

// Bucket heads. Elements of one bucket are doubly linked, and the same elements are also linked
// into their equivalence class and, for address constants, a ring of related values. Bucket
// numbers are taken by masking with CSE_TABLE_BUCKETS - 1, so the bucket count has to be a power
// of two.
table_element *expression_table[CSE_TABLE_BUCKETS];
// Bit n is set by insert when a REG element occupies hard register n. Removing an element leaves
// the bit set, so a set bit means only that such an element may exist, while a clear bit lets
// invalidate skip the removal pass.
uint64_t hard_registers_in_table;
// Set by canon_hash and not cleared by it: a caller that wants the answer for one expression
// clears them first, as merge_classes and bucket_keeping_flags do.
int hash_refused, hash_saw_memory;
// Recorded in a quantity as constant_insn when insert learns or confirms that the quantity's
// registers hold a constant.
rtx insn_being_scanned;

// One entry per quantity. Quantity numbers start at cse_register_count, so they cannot collide
// with register numbers; a register whose quantity equals its own number has none. make_new_qty
// may move the table, so a reference from quantity_of must not be held across it.
cse_quantity *quantity_table;
int next_quantity, quantity_limit, cse_register_count;
// By register number: the neighbours of the register among those sharing its quantity, with -1 at
// either end. The contents mean something only while the register has a quantity.
equivalence_link *equivalence_links;
int *insn_cuids;
int insn_cuid_limit;
int block_first_cuid, block_last_cuid;

/* The per-register records of the current stretch, by register number
   in chunks that never move (callers hold records across lookups); a
   record counts only when its epoch is the stretch's, so that starting a
   stretch clears nothing. */
enum { CSE_RECORD_CHUNK_SHIFT = 8, CSE_RECORD_CHUNK = 1 << CSE_RECORD_CHUNK_SHIFT };
static cse_register_record **cse_record_chunks;
static unsigned cse_record_chunk_count;
static uint32_t cse_record_epoch = 1;
// Removed elements, chained through next_in_bucket and reused by new_table_element.
static table_element *free_table_elements;

/* The registers' use index: for each register, the table elements other
   than REGs whose expressions mention it, so that dropping a register
   tests those instead of the whole table.  An entry names its element
   with the element's serial; once the element is removed (serial 0, or a
   new one when reused) the entry is stale and the next walk unlinks it.
   A register's list head counts only when its epoch is the current one:
   emptying the table empties the index at once. */
struct register_use_entry {
  table_element *element;
  uint64_t serial;
  // Index of the next entry in the same register's list, or -1 at the end. Indexes rather than
  // pointers keep the lists intact when use_entries is reallocated. The element lists do not chain
  // their entries and store -1 here.
  int32_t next;
};
static register_use_entry *use_entries;
static int32_t use_entry_count, use_entry_limit;
static int32_t *use_heads;
static uint32_t *use_head_epochs;
static uint32_t use_head_limit, use_epoch = 1;
// Incremented before use, so live elements have serials from 1 up and 0 is free to mark a removed
// one.
static uint64_t last_element_serial;

/* Lists of elements named by serial as in the use index, so that a store
   tests these rather than the whole table: the memory list holds the
   elements whose in_memory has been set, the hard-register list the REG
   elements of hard registers. */
struct element_list {
  register_use_entry *entries;
  int32_t count, limit;
};
static element_list memory_list, hard_register_list;
static void empty_use_index(void);

/* Expressions nested deeper than this are not hashed or compared: no
   input makes the walks below run out of stack. */
enum { CSE_DEPTH_LIMIT = 400 };

static equivalence_link &link_of(unsigned regno)
{
  if (regno >= (unsigned) cse_register_count)
    abort_here("cse");
  return equivalence_links[regno];
}

bool fixed_hard_register_p(int regno)
{
  return regno == FRAME_POINTER_REGNUM || regno == HARD_FRAME_POINTER_REGNUM
         || (regno < FIRST_PSEUDO_REGISTER
             && (fixed_register_flags[regno] || global_register_flags[regno]));
}

// Makes the chunk, first doubling the directory if needed: register 5000 lies in chunk 19, so a
// directory of 16 grows to 32. Only the directory of pointers can move; the chunks stay put. The
// zeroed records have epoch 0, which is not a current epoch, so their first lookup initializes
// them.
static cse_register_record *new_record_chunk(unsigned chunk)
{
  if (chunk >= cse_record_chunk_count) {
    unsigned count = cse_record_chunk_count ? cse_record_chunk_count : 16;
    while (count <= chunk)
      count *= 2;
    cse_record_chunks = (cse_register_record **) realloc_or_exit(
        cse_record_chunks, count * sizeof(cse_register_record *));
    memset(cse_record_chunks + cse_record_chunk_count, 0,
           (count - cse_record_chunk_count) * sizeof(cse_register_record *));
    cse_record_chunk_count = count;
  }
  cse_record_chunks[chunk] =
      (cse_register_record *) calloc_or_exit(CSE_RECORD_CHUNK, sizeof(cse_register_record));
  return cse_record_chunks[chunk];
}

// Finds the record and, on its first use in this stretch, gives it the starting state: tick 1,
// tick_in_table -1 for "no expression in the table mentions it", and the register's own number as
// quantity, meaning no known equivalence.
cse_register_record *cse_register_record_for(unsigned regno)
{
  unsigned chunk = regno >> CSE_RECORD_CHUNK_SHIFT;
  cse_register_record *records =
      chunk < cse_record_chunk_count ? cse_record_chunks[chunk] : nullptr;
  if (!records)
    records = new_record_chunk(chunk);
  cse_register_record *r = &records[regno & (CSE_RECORD_CHUNK - 1)];
  if (r->epoch != cse_record_epoch) {
    r->epoch = cse_record_epoch;
    r->tick = 1;
    r->tick_in_table = -1;
    r->quantity = (int) regno;
    r->regno = regno;
  }
  return r;
}

// Starts a new stretch with nothing known. Quantities are numbered afresh, records expire through
// the epoch, and the elements go back to the free list.
void reset_cse_tables(void)
{
  next_quantity = cse_register_count;
  if (++cse_record_epoch == 0) {
    /* After 2^32 stretches the old epochs could come back. */
    for (unsigned c = 0; c < cse_record_chunk_count; c++)
      if (cse_record_chunks[c])
        memset(cse_record_chunks[c], 0, CSE_RECORD_CHUNK * sizeof(cse_register_record));
    cse_record_epoch = 1;
  }
  hard_registers_in_table = 0;
  for (int i = 0; i < CSE_TABLE_BUCKETS; i++) {
    table_element *e = expression_table[i];
    if (!e)
      continue;
    // The whole chain is spliced onto the free list at once, so the walk is needed just to find
    // its last element.
    while (e->next_in_bucket)
      e = e->next_in_bucket;
    e->next_in_bucket = free_table_elements;
    free_table_elements = expression_table[i];
    expression_table[i] = nullptr;
  }
  // The elements freed above keep their nonzero serials, so list entries naming them would still
  // look live. Emptying the index and the element lists here is what disowns them.
  empty_use_index();
}

// Gives REGNO a fresh quantity of which it is the only member, with no constant or comparison
// known. It does not unlink REGNO from an earlier class; that is for detach_register_from_class to
// have done before.
void make_new_qty(unsigned regno, machine_mode mode)
{
  if (next_quantity >= quantity_limit) {
    /* The table grows rather than being indexed past its end. */
    int size = quantity_limit - cse_register_count;
    // The first allocation has 500 entries and later ones double: 500, 1000, 2000.
    int grown = size < 250 ? 500 : 2 * size;
    quantity_table = (cse_quantity *) realloc_or_exit(quantity_table, grown * sizeof *quantity_table);
    quantity_limit = cse_register_count + grown;
  }
  int q = next_quantity++;
  cse_register_record_for(regno)->quantity = q;
  cse_quantity &qt = quantity_of(q);
  qt.first_register = qt.last_register = regno;
  qt.mode = mode;
  qt.constant = qt.constant_insn = nullptr;
  qt.comparison_code = UNKNOWN;
  link_of(regno) = {-1, -1};
}

// A register beyond the collected register information has no recorded uses and answers 0, as does
// register_last_cuid.
static int register_first_cuid(unsigned regno)
{
  if (regno >= register_info_count)
    return 0;
  return cuid_of_uid(reg_info(regno)->first_uid);
}

static int register_last_cuid(unsigned regno)
{
  if (regno >= register_info_count)
    return 0;
  return cuid_of_uid(reg_info(regno)->last_uid);
}

void make_regs_eqv(unsigned new_regno, unsigned old_regno)
{
  if (!reg_quantity_valid(old_regno))
    abort_here("cse");
  int q = reg_quantity(old_regno);
  cse_register_record_for(new_regno)->quantity = q;
  cse_quantity &qt = quantity_of(q);
  unsigned head = qt.first_register;
  unsigned tail = qt.last_register;
  bool new_pseudo = new_regno >= FIRST_PSEUDO_REGISTER;
  bool new_has_class = new_pseudo || regno_class_map[new_regno] != NO_REGS;
  // True for a pseudo whose first or last use lies outside the current block, so that it is needed
  // elsewhere whatever happens here.
  bool lives_beyond = new_pseudo
                      && (register_last_cuid(new_regno) > block_last_cuid
                          || register_first_cuid(new_regno) < block_first_cuid);
  // A fixed hard register at the head is not displaced. Otherwise a fixed newcomer leads, and a
  // pseudo leads over a hard register. Over another pseudo it leads if it lives beyond the block
  // and is used later: with the block ending at cuid 60, a newcomer last used at 90 displaces a
  // head last used at 40.
  if (!fixed_hard_register_p((int) head) && new_has_class
      && (fixed_hard_register_p((int) new_regno)
          || (new_pseudo
              && (head < FIRST_PSEUDO_REGISTER
                  || (lives_beyond
                      && register_last_cuid(new_regno) > register_last_cuid(head)))))) {
    link_of(head).previous_register = (int) new_regno;
    link_of(new_regno) = {(int) head, -1};
    qt.first_register = new_regno;
    return;
  }
  // Not a new head, so it goes near the tail. A new pseudo is moved ahead of trailing hard
  // registers that are not fixed, but stays behind the first register of the chain, which has no
  // predecessor to step back to.
  unsigned at = tail;
  while (at < FIRST_PSEUDO_REGISTER && link_of(at).previous_register >= 0
         && (regno_class_map[at] == NO_REGS || !fixed_hard_register_p((int) at)) && new_pseudo)
    at = (unsigned) link_of(at).previous_register;
  int succ = link_of(at).next_register;
  link_of(new_regno).next_register = succ;
  if (succ >= 0)
    link_of((unsigned) succ).previous_register = (int) new_regno;
  else
    qt.last_register = new_regno;
  link_of(at).next_register = (int) new_regno;
  link_of(new_regno).previous_register = (int) at;
}

// Takes REGNO out of its quantity's chain and makes its quantity its own number again. Without a
// quantity it does nothing. The links of REGNO itself are left as they were, since make_new_qty
// and make_regs_eqv set both when it next joins a class.
void detach_register_from_class(unsigned regno)
{
  cse_register_record *r = cse_register_record_for(regno);
  if (r->quantity == (int) regno)
    return;
  cse_quantity &qt = quantity_of(r->quantity);
  int prev = link_of(regno).previous_register;
  int next = link_of(regno).next_register;
  if (next >= 0)
    link_of((unsigned) next).previous_register = prev;
  else
    qt.last_register = (unsigned) prev;
  if (prev >= 0)
    link_of((unsigned) prev).next_register = next;
  else
    qt.first_register = (unsigned) next;
  r->quantity = (int) regno;
}

static int refresh_depth;

// Prepares the table for entering an expression that contains X. Elements made stale by an earlier
// change of a register in X are removed first, then tick_in_table is set to the current tick.
// Skipping the removal would make those old elements look valid again. A nonzero result means a
// register got a quantity, so a hash computed before the call may be wrong.
int refresh_registers_in(rtx x)
{
  if (!x)
    return 0;
  rtx_code code = rtx_code_of(x);
  if (code == REG) {
    unsigned r = (unsigned) reg_number(x);
    unsigned end = r >= FIRST_PSEUDO_REGISTER ? r + 1
                                              : r + (unsigned) register_extent((int) r, rtx_mode_of(x));
    // A hard register value can span several registers, and each has its own tick to bring up to
    // date.
    for (unsigned i = r; i < end; i++) {
      cse_register_record *rec = cse_register_record_for(i);
      if (rec->tick_in_table >= 0 && rec->tick_in_table != rec->tick)
        remove_references_to_register(i);
      rec = cse_register_record_for(i);
      rec->tick_in_table = rec->tick;
    }
    return 0;
  }
  if (code == SUBREG && rtx_code_of(subreg_inner(x)) == REG
      && reg_number(subreg_inner(x)) >= FIRST_PSEUDO_REGISTER) {
    unsigned r = (unsigned) reg_number(subreg_inner(x));
    cse_register_record *rec = cse_register_record_for(r);
    // When the tick is just one ahead, only elements that overlap the bytes of this SUBREG are
    // dropped: for a 4-byte SUBREG at byte 4, a SUBREG element covering bytes 0 to 3 survives.
    // When it is further ahead, everything mentioning the register goes.
    if (rec->tick_in_table >= 0 && rec->tick_in_table != rec->tick) {
      if (rec->tick == rec->tick_in_table + 1)
        remove_overlapping_subreg_references(r, subreg_byte(x), rtx_mode_of(x));
      else
        remove_references_to_register(r);
    }
    rec = cse_register_record_for(r);
    rec->tick_in_table = rec->tick;
    return 0;
  }
  int changed = 0;
  if (code == COMPARE || rtx_class(code) == '<') {
    // Register operands of a comparison are given quantities, since comparison facts are kept in
    // the quantity. The hash of a REG depends on its quantity, so expressions already entered must
    // be moved to their new buckets.
    for (int i = 0; i < 2; i++) {
      rtx op = rtx_op(x, i);
      if (rtx_code_of(op) == REG && !reg_quantity_valid((unsigned) reg_number(op))
          && assign_register_quantity(op, nullptr, 0)) {
        rehash_expressions_with(op);
        changed = 1;
      }
    }
  }
  // Past the limit the operands are left unrefreshed; canon_hash applies the same limit and
  // refuses to hash what is nested too deeply.
  if (refresh_depth > CSE_DEPTH_LIMIT)
    return changed;
  refresh_depth++;
  const char *fmt = rtx_format(code);
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    if (fmt[i] == 'e')
      changed |= refresh_registers_in(rtx_op(x, i));
    else if (fmt[i] == 'E')
      for (int j = 0; j < rtx_vec_length(x, i); j++)
        changed |= refresh_registers_in(rtx_vec_elt(x, i, j));
  }
  refresh_depth--;
  return changed;
}

// Makes sure the register in X has a quantity, joining the class of ELEMENT when that holds a REG
// of the same mode and starting a new quantity otherwise. MODIFIED nonzero replaces even a valid
// quantity. A result of 1 tells the caller that hashes involving X may have changed and must be
// recomputed.
int assign_register_quantity(rtx x, table_element *element, int modified)
{
  rtx_code code = rtx_code_of(x);
  if (code == REG) {
    unsigned r = (unsigned) reg_number(x);
    cse_register_record *rec = cse_register_record_for(r);
    bool valid = rec->quantity != (int) r;
    // A register already known in another mode keeps that quantity: one quantity describes a value
    // in a single mode.
    if (valid && quantity_of(rec->quantity).mode != rtx_mode_of(x))
      return 0;
    if (modified || !valid) {
      if (element) {
        for (table_element *m = element->class_head; m; m = m->next_in_class)
          if (rtx_code_of(m->expression) == REG && rtx_mode_of(m->expression) == rtx_mode_of(x)) {
            make_regs_eqv(r, (unsigned) reg_number(m->expression));
            return 1;
          }
      }
      rec = cse_register_record_for(r);
      // Moves the tick out of the "one ahead" state, so that refresh_registers_in drops all
      // expressions mentioning the register and not just overlapping SUBREGs. With tick_in_table 3
      // and tick 4, the tick becomes 5.
      if (!modified && rec->tick_in_table >= 0 && rec->tick == rec->tick_in_table + 1)
        rec->tick++;
      make_new_qty(r, rtx_mode_of(x));
      return 1;
    }
    return 0;
  }
  if (code == SUBREG && rtx_code_of(subreg_inner(x)) == REG
      && !reg_quantity_valid((unsigned) reg_number(subreg_inner(x)))) {
    // The quantity comes first because giving it may advance the tick; the refresh then acts on
    // the final tick and records it.
    assign_register_quantity(subreg_inner(x), nullptr, 0);
    refresh_registers_in(x);
    return 1;
  }
  return refresh_registers_in(x);
}

/* ---- The expression table ---- */

bool constant_code_p(rtx x)
{
  switch (rtx_code_of(x)) {
  case CONST_INT: case CONST_DOUBLE: case CONST_VECTOR: case CONST: case SYMBOL_REF:
  case LABEL_REF: case HIGH: case CONSTANT_P_RTX:
    return true;
  default:
    return false;
  }
}

// Compares rtx pointers, relying on the shared rtx of each of these registers; a different REG
// object with the same number is not recognized. The argument pointer counts only while it is
// fixed.
static bool fixed_base_register_p(rtx b)
{
  return b == frame_pointer_rtx() || b == hard_frame_pointer_rtx()
         || (b == arg_pointer_rtx() && fixed_register_flags[ARG_POINTER_REGNUM])
         || b == shared_register_rtxes[SHARED_VIRTUAL_STACK_VARS]
         || b == shared_register_rtxes[SHARED_VIRTUAL_INCOMING_ARGS];
}

// True for a base register itself, a base register plus a constant integer, and an ADDRESSOF.
// insert treats such addresses as constants, and note_memory_flag uses the test for memory marked
// unchanging.
bool fixed_base_address_p(rtx x)
{
  if (fixed_base_register_p(x))
    return true;
  if (rtx_code_of(x) == PLUS && rtx_code_of(rtx_op(x, 1)) == CONST_INT
      && fixed_base_register_p(rtx_op(x, 0)))
    return true;
  return rtx_code_of(x) == ADDRESSOF;
}

// A plain sum of bytes, so "ab" and "ba" both give 195. Such collisions cost time only, because
// exp_equiv_p compares the strings themselves. A null string counts as 0.
unsigned string_hash_sum(const char *s)
{
  unsigned h = 0;
  if (s)
    for (; *s; s++)
      h += (unsigned char) *s;
  return h;
}

static int hash_depth;

static unsigned canon_hash_1(rtx x, machine_mode m);

// Guards the recursion of canon_hash_1. At too great a depth it sets hash_refused, and the 0
// returned is then no real hash: a caller must look at the flag before entering the expression.
unsigned canon_hash(rtx x, machine_mode m)
{
  if (hash_depth > CSE_DEPTH_LIMIT) {
    hash_refused = 1;
    return 0;
  }
  hash_depth++;
  unsigned h = canon_hash_1(x, m);
  hash_depth--;
  return h;
}

// Flags memory that a store may change. Memory marked unchanging is exempt, unless its address is
// a fixed base address, in which case it is flagged all the same.
static void note_memory_flag(rtx mem)
{
  if (!mem->unchanging || fixed_base_address_p(mem_address(mem)))
    hash_saw_memory = 1;
}

// Sums the parts of X. Expressions that exp_equiv_p finds equal should hash alike, or lookups miss
// them: addition ignores order, so a + b and b + a agree, and a REG is hashed by its quantity, so
// registers known to be equal agree too.
static unsigned canon_hash_1(rtx x, machine_mode m)
{
  unsigned h = 0;
  for (;;) {
    if (!x)
      return h;
    rtx_code code = rtx_code_of(x);
    switch (code) {
    case REG: {
      int r = reg_number(x);
      // Refuses global registers and ordinary hard registers outside the condition-code class, so
      // expressions using them are not remembered. The shared frame, argument, stack and PIC
      // registers are exempt by pointer comparison.
      if (r < FIRST_PSEUDO_REGISTER && x != frame_pointer_rtx() && x != hard_frame_pointer_rtx()
          && x != arg_pointer_rtx() && x != stack_pointer_rtx() && x != pic_register_rtx
          && (global_register_flags[r]
              || (!fixed_register_flags[r] && mode_class(rtx_mode_of(x)) != MODE_CLASS_CC))) {
        hash_refused = 1;
        return 0;
      }
      return h + 7808u + (unsigned) reg_quantity((unsigned) r);
    }
    case SUBREG:
      // Uses the register number, not its quantity, so a new quantity does not move the element.
      // Bytes 0 and 4 hash alike here, as the offset is divided by 8, and are told apart when the
      // expressions are compared.
      if (rtx_code_of(subreg_inner(x)) == REG)
        return h + 8064u + (unsigned) reg_number(subreg_inner(x))
               + (unsigned) subreg_byte(x) / 8u;
      break;
    case CONST_INT:
      // A CONST_INT carries no mode of its own, so the mode wanted by the caller is mixed in
      // instead.
      return h + 6912u + (unsigned) m + (unsigned) (uint64_t) const_int_value(x);
    case CONST_DOUBLE:
      h += 55u + (unsigned) rtx_mode_of(x);
      if (rtx_mode_of(x) == VOIDmode)
        h += (unsigned) (uint64_t) const_double_word(x, 0) + (unsigned) (uint64_t) const_double_word(x, 1);
      else
        h += (unsigned) (uint64_t) const_double_word(x, 1) + (unsigned) (uint64_t) const_double_word(x, 2);
      return h;
    case CONST_VECTOR:
      for (int i = 0; i < rtx_vec_length(x, 0); i++) {
        rtx e = rtx_vec_elt(x, 0, i);
        h += canon_hash(e, rtx_mode_of(e));
      }
      return h;
    case LABEL_REF:
      // Hashing the pointer is enough because exp_equiv_p likewise compares labels, and below them
      // symbol names, by pointer.
      return h + 8576u + (unsigned) (uintptr_t) label_ref_label(x);
    case SYMBOL_REF:
      return h + 8704u + (unsigned) (uintptr_t) symbol_name(x);
    case MEM:
      // Volatile memory must be read afresh on each access, and a block has no single value to
      // keep, so neither may be entered.
      if (x->volatil || rtx_mode_of(x) == BLKmode) {
        hash_refused = 1;
        return 0;
      }
      note_memory_flag(x);
      h += 66u;
      x = mem_address(x);
      continue;
    case USE:
      // Goes straight to the address of the MEM, past the test above, so a USE of BLKmode memory
      // can be hashed although the bare MEM cannot.
      if (rtx_code_of(rtx_op(x, 0)) == MEM && !rtx_op(x, 0)->volatil) {
        rtx mem = rtx_op(x, 0);
        h += 48u;
        note_memory_flag(mem);
        h += 66u;
        x = mem_address(mem);
        continue;
      }
      break;
    case UNSPEC_VOLATILE: case CALL: case PC: case CC0: case PRE_DEC: case PRE_INC:
    case POST_DEC: case POST_INC: case PRE_MODIFY: case POST_MODIFY:
      hash_refused = 1;
      return 0;
    case ASM_OPERANDS: {
      if (x->volatil) {
        hash_refused = 1;
        return 0;
      }
      h += 41u + (unsigned) rtx_mode_of(x) + string_hash_sum(rtx_str_op(x, 0))
           + string_hash_sum(rtx_str_op(x, 1)) + (unsigned) rtx_int_op(x, 2);
      int n = rtx_vec_length(x, 3);
      if (n == 0)
        return h;
      // Inputs from 1 up are hashed here. Input 0 is left for the next turn of the loop, and its
      // constraint string is added first, because x is overwritten just after.
      for (int i = 1; i < n; i++) {
        rtx in = rtx_vec_elt(x, 3, i);
        h += canon_hash(in, rtx_mode_of(in))
             + string_hash_sum(rtx_str_op(rtx_vec_elt(x, 4, i), 0));
      }
      h += string_hash_sum(rtx_str_op(rtx_vec_elt(x, 4, 0), 0));
      x = rtx_vec_elt(x, 3, 0);
      m = rtx_mode_of(x);
      continue;
    }
    default:
      break;
    }
    h += (unsigned) code + (unsigned) rtx_mode_of(x);
    const char *fmt = rtx_format(code);
    rtx next = nullptr;
    bool have_next = false;
    for (int i = rtx_length(code) - 1; i >= 0; i--) {
      switch (fmt[i]) {
      case 'e':
        // Operand 0 is handled by looping instead of recursing, so a chain nested through first
        // operands uses neither stack nor hash depth.
        if (i == 0) {
          next = rtx_op(x, 0);
          have_next = true;
        } else
          h += canon_hash(rtx_op(x, i), VOIDmode);
        break;
      case 'E':
        for (int j = 0; j < rtx_vec_length(x, i); j++)
          h += canon_hash(rtx_vec_elt(x, i, j), VOIDmode);
        break;
      case 's': case 'S':
        h += string_hash_sum(rtx_str_op(x, i));
        break;
      case 'i': case 'n':
        h += (unsigned) rtx_int_op(x, i);
        break;
      case 'w':
        h += (unsigned) (uint64_t) rtx_wide_op(x, i);
        break;
      // These fields are left out of the hash, and exp_equiv_p ignores them as well; the two must
      // agree on what is skipped.
      case '0': case 't': case 'u':
        break;
      default:
        abort_here("cse");
      }
    }
    if (!have_next)
      return h;
    x = next;
  }
}

// For probing the table in the middle of other work: the flags describing the expression the
// caller is busy with survive. A refusal for X itself is therefore not reported.
unsigned hash_preserving_flags(rtx x, machine_mode mode)
{
  int r = hash_refused, s = hash_saw_memory;
  unsigned h = canon_hash(x, mode);
  hash_refused = r;
  hash_saw_memory = s;
  return h;
}

// Also leaves the flags as found, but clears hash_refused first, so that REFUSED tells about X
// alone and not about an earlier expression.
unsigned bucket_keeping_flags(rtx x, machine_mode mode, bool *refused)
{
  int saved_refused = hash_refused, saved_memory = hash_saw_memory;
  hash_refused = 0;
  unsigned b = table_bucket(x, mode);
  if (refused)
    *refused = hash_refused;
  hash_refused = saved_refused;
  hash_saw_memory = saved_memory;
  return b;
}

// The short way for pseudos has to give the same bucket as canon_hash does for a REG, or an
// element entered by one route would not be found by the other.
unsigned table_bucket(rtx x, machine_mode mode)
{
  if (rtx_code_of(x) == REG && reg_number(x) >= FIRST_PSEUDO_REGISTER)
    return (7808u + (unsigned) reg_quantity((unsigned) reg_number(x))) & (CSE_TABLE_BUCKETS - 1);
  return canon_hash(x, mode) & (CSE_TABLE_BUCKETS - 1);
}

// Whether the register is unchanged since expressions mentioning it were last brought up to date.
// If not, an expression in the table that uses it speaks of an older value.
static bool register_ticks_current(unsigned regno)
{
  cse_register_record *r = cse_register_record_for(regno);
  return r->tick_in_table == r->tick;
}

static int equiv_depth;

static int exp_equiv_p_1(rtx x, rtx y, int validate, int equal_values);

// Whether X and Y have the same value. With VALIDATE, the registers in Y must also be unchanged
// since they were entered. With EQUAL_VALUES, a constant matches a register known to hold it.
// Nesting beyond the limit answers 0, which merely loses a match.
int exp_equiv_p(rtx x, rtx y, int validate, int equal_values)
{
  if (equiv_depth > CSE_DEPTH_LIMIT)
    return 0;
  equiv_depth++;
  int r = exp_equiv_p_1(x, y, validate, equal_values);
  equiv_depth--;
  return r;
}

static int exp_equiv_p_1(rtx x, rtx y, int validate, int equal_values)
{
  // Identity is not enough under VALIDATE, because the expression may mention a register that has
  // changed since. Passing the same expression twice with VALIDATE is how merge_classes and
  // rehash_expressions_with ask whether an element is still valid.
  if (x == y && !validate)
    return 1;
  if (!x || !y)
    return x == y;
  rtx_code code = rtx_code_of(x);
  if (code != rtx_code_of(y)) {
    if (!equal_values)
      return 0;
    if (constant_code_p(x) && rtx_code_of(y) == REG) {
      unsigned r = (unsigned) reg_number(y);
      if (reg_quantity_valid(r)) {
        cse_quantity &q = quantity_of(reg_quantity(r));
        if (q.mode == rtx_mode_of(y) && q.constant && rtx_equal_p(x, q.constant))
          return !validate || register_ticks_current(r);
      }
    }
    // The mirrored case. No tick is tested, as VALIDATE concerns the registers of Y and here Y is
    // the constant.
    if (constant_code_p(y) && code == REG) {
      unsigned r = (unsigned) reg_number(x);
      if (reg_quantity_valid(r)) {
        cse_quantity &q = quantity_of(reg_quantity(r));
        if (q.mode == rtx_mode_of(x) && q.constant && rtx_equal_p(y, q.constant))
          return 1;
      }
    }
    return 0;
  }
  if (rtx_mode_of(x) != rtx_mode_of(y))
    return 0;
  switch (code) {
  case PC: case CC0: case CONST_INT:
    return x == y;
  case LABEL_REF:
    return label_ref_label(x) == label_ref_label(y);
  case SYMBOL_REF:
    return symbol_name(x) == symbol_name(y);
  case REG: {
    unsigned rx = (unsigned) reg_number(x), ry = (unsigned) reg_number(y);
    // Registers are equal when they share a quantity; a register without one has its own number
    // and so equals only itself.
    if (reg_quantity(rx) != reg_quantity(ry))
      return 0;
    if (!validate)
      return 1;
    unsigned end = ry >= FIRST_PSEUDO_REGISTER
                       ? ry + 1 : ry + (unsigned) register_extent((int) ry, rtx_mode_of(y));
    // For a hard register value spanning several registers, a change to one of them makes the
    // whole value stale.
    for (unsigned i = ry; i < end; i++)
      if (!register_ticks_current(i))
        return 0;
    return 1;
  }
  // Commutative codes match with the operands in either order.
  case PLUS: case MULT: case AND: case IOR: case XOR: case NE: case EQ:
    return (exp_equiv_p(rtx_op(x, 0), rtx_op(y, 0), validate, equal_values)
            && exp_equiv_p(rtx_op(x, 1), rtx_op(y, 1), validate, equal_values))
           || (exp_equiv_p(rtx_op(x, 0), rtx_op(y, 1), validate, equal_values)
               && exp_equiv_p(rtx_op(x, 1), rtx_op(y, 0), validate, equal_values));
  case ASM_OPERANDS: {
    if (x->volatil || y->volatil)
      return 0;
    if (strcmp(rtx_str_op(x, 0), rtx_str_op(y, 0)) || strcmp(rtx_str_op(x, 1), rtx_str_op(y, 1))
        || rtx_int_op(x, 2) != rtx_int_op(y, 2) || rtx_vec_length(x, 3) != rtx_vec_length(y, 3))
      return 0;
    for (int i = rtx_vec_length(x, 3) - 1; i >= 0; i--)
      if (!exp_equiv_p(rtx_vec_elt(x, 3, i), rtx_vec_elt(y, 3, i), validate, equal_values)
          || strcmp(rtx_str_op(rtx_vec_elt(x, 4, i), 0), rtx_str_op(rtx_vec_elt(y, 4, i), 0)))
        return 0;
    return 1;
  }
  default:
    break;
  }
  const char *fmt = rtx_format(code);
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    switch (fmt[i]) {
    case 'e':
      if (!exp_equiv_p(rtx_op(x, i), rtx_op(y, i), validate, equal_values))
        return 0;
      break;
    case 'E':
      if (rtx_vec_length(x, i) != rtx_vec_length(y, i))
        return 0;
      for (int j = 0; j < rtx_vec_length(x, i); j++)
        if (!exp_equiv_p(rtx_vec_elt(x, i, j), rtx_vec_elt(y, i, j), validate, equal_values))
          return 0;
      break;
    case 's': case 'S': {
      const char *a = rtx_str_op(x, i), *b = rtx_str_op(y, i);
      // Either string may be null: two nulls are equal, and a null differs from a string, without
      // strcmp being called on it.
      if (a != b && (!a || !b || strcmp(a, b)))
        return 0;
      break;
    }
    case 'i': case 'n':
      if (rtx_int_op(x, i) != rtx_int_op(y, i))
        return 0;
      break;
    case 'w':
      if (rtx_wide_op(x, i) != rtx_wide_op(y, i))
        return 0;
      break;
    case '0': case 't': case 'u':
      break;
    default:
      abort_here("cse");
    }
  }
  return 1;
}

// A REG is looked up without validation, because invalidate removes REG elements at once when the
// register changes. Other expressions linger in the table with outdated ticks, so they must be
// validated before being returned.
table_element *find_element(rtx x, unsigned bucket, machine_mode mode)
{
  bool is_reg = rtx_code_of(x) == REG;
  for (table_element *e = expression_table[bucket]; e; e = e->next_in_bucket)
    if (e->mode == mode
        && ((is_reg && x == e->expression) || exp_equiv_p(x, e->expression, !is_reg, 0)))
      return e;
  return nullptr;
}

// Unlike find_element this must also find stale elements, so nothing is validated. A REG matches
// by number in whatever mode it was entered, not by quantity, which would pick up an equivalent
// register.
table_element *find_element_for_removal(rtx x, unsigned bucket, machine_mode mode)
{
  if (rtx_code_of(x) == REG) {
    for (table_element *e = expression_table[bucket]; e; e = e->next_in_bucket)
      if (rtx_code_of(e->expression) == REG && reg_number(e->expression) == reg_number(x))
        return e;
    return nullptr;
  }
  for (table_element *e = expression_table[bucket]; e; e = e->next_in_bucket)
    if (e->mode == mode && (x == e->expression || exp_equiv_p(x, e->expression, 0, 0)))
      return e;
  return nullptr;
}

// Looks up X and returns the first valid member of its class with code CODE, the cheapest such
// member as the class is in cost order. Returns null if X is not in the table or no member fits.
rtx find_equivalent_of_code(rtx x, rtx_code code)
{
  machine_mode m = rtx_mode_of(x);
  table_element *e = find_element(x, hash_preserving_flags(x, m) & (CSE_TABLE_BUCKETS - 1), m);
  // A constant for a narrow value may be known only through the word-mode register, so a second
  // lookup is made in that mode. It works on a copy, since changing the mode of X would alter the
  // insn that holds it.
  if (!e && code == CONST_INT && mode_bytes(m) < mode_bytes(word_machine_mode)) {
    rtx c = copy_rtx_top_level(x);
    set_rtx_mode(c, word_machine_mode);
    e = find_element(c, hash_preserving_flags(c, word_machine_mode) & (CSE_TABLE_BUCKETS - 1),
                     word_machine_mode);
  }
  if (!e)
    return nullptr;
  for (table_element *p = e->class_head; p; p = p->next_in_class)
    if (rtx_code_of(p->expression) == code && element_valid_p(p))
      return p->expression;
  return nullptr;
}

// The element comes with leftover or uninitialized contents, so insert has to set the fields
// itself; a field added to the structure needs its starting value there.
static table_element *new_table_element(void)
{
  table_element *e = free_table_elements;
  if (e)
    free_table_elements = e->next_in_bucket;
  else
    e = (table_element *) malloc_or_exit(sizeof *e);
  return e;
}

/* Empties the registers' use index (the table is empty or about to be). */
static void empty_use_index(void)
{
  use_entry_count = 0;
  memory_list.count = hard_register_list.count = 0;
  // Raising the epoch disowns all list heads without touching them. When the counter wraps to 0
  // the stored epochs are cleared, so that none left from long ago can match.
  if (++use_epoch == 0) {
    memset(use_head_epochs, 0, use_head_limit * sizeof *use_head_epochs);
    use_epoch = 1;
  }
}

static void index_register_use(unsigned regno, table_element *e)
{
  if (regno >= use_head_limit) {
    unsigned limit = use_head_limit ? 2 * use_head_limit : 256;
    while (limit <= regno)
      limit *= 2;
    use_heads = (int32_t *) realloc_or_exit(use_heads, limit * sizeof *use_heads);
    use_head_epochs =
        (uint32_t *) realloc_or_exit(use_head_epochs, limit * sizeof *use_head_epochs);
    // New heads get epoch 0, which use_epoch does not take, so they read as empty until first
    // used.
    memset(use_head_epochs + use_head_limit, 0, (limit - use_head_limit) * sizeof *use_head_epochs);
    use_head_limit = limit;
  }
  if (use_head_epochs[regno] != use_epoch) {
    use_head_epochs[regno] = use_epoch;
    use_heads[regno] = -1;
  }
  int32_t head = use_heads[regno];
  // Avoids a second entry when an expression mentions the register twice. Looking at the head is
  // enough, because the uses of one element are entered together, before those of another.
  if (head >= 0 && use_entries[head].element == e && use_entries[head].serial == e->serial)
    return;
  if (use_entry_count == use_entry_limit) {
    use_entry_limit = use_entry_limit ? 2 * use_entry_limit : 1024;
    size_t bytes = (size_t) use_entry_limit * sizeof *use_entries;
    use_entries = (register_use_entry *) realloc_or_exit(use_entries, bytes);
  }
  use_entries[use_entry_count] = {e, e->serial, head};
  use_heads[regno] = use_entry_count++;
}

static void push_on_element_list(element_list &list, table_element *e)
{
  if (list.count == list.limit) {
    list.limit = list.limit ? 2 * list.limit : 256;
    size_t bytes = (size_t) list.limit * sizeof *list.entries;
    list.entries = (register_use_entry *) realloc_or_exit(list.entries, bytes);
  }
  list.entries[list.count++] = {e, e->serial, -1};
}

/* Removes the live elements of LIST for which DROPS holds and drops the
   entries of removed elements.  As with the use index, the order of the
   removals does not matter. */
template <class F>
static void remove_listed_elements(element_list &list, F drops)
{
  int32_t kept = 0;
  for (int32_t k = 0; k < list.count; k++) {
    // Live entries that stay are moved down over the dropped ones, so the list is compacted in the
    // same pass. An entry with a differing serial names an element removed earlier and possibly
    // reused since.
    register_use_entry u = list.entries[k];
    if (u.element->serial != u.serial)
      continue;
    if (drops(u.element)) {
      // The real bucket is not known here. remove_element needs it only for an element heading its
      // chain, and searches for it when the number given is wrong.
      remove_element(u.element, 0);
      continue;
    }
    list.entries[kept++] = u;
  }
  list.count = kept;
}

/* Removes every element that holds memory: those of the memory list. */
void forget_memory_elements(void)
{
  // The flag is tested again because an element whose in_memory was cleared later stays on the
  // list.
  remove_listed_elements(memory_list, [](table_element *e) { return e->in_memory != 0; });
}

// Changes to in_memory should go through here: an element flagged directly would be missing from
// the memory list, and stores would not remove it. on_memory_list keeps an element from being
// listed twice.
void set_element_in_memory(table_element *e, int in_memory)
{
  e->in_memory = (uint8_t) in_memory;
  if (!in_memory || e->on_memory_list)
    return;
  push_on_element_list(memory_list, e);
  e->on_memory_list = 1;
}

static void index_register_range(int first, int count, table_element *e)
{
  for (int r = first < 0 ? 0 : first; r < first + count; r++)
    index_register_use((unsigned) r, e);
}

/* Enters E under every register X mentions: at least every register for
   which regno_range_referenced_p finds X referring to it, virtual
   registers aside (their removal walks the whole table). */
static void index_uses_in(rtx x, table_element *e)
{
  if (!x)
    return;
  rtx_code code = rtx_code_of(x);
  if (code == REG) {
    int r = reg_number(x);
    index_register_range(r, register_extent(r, rtx_mode_of(x)), e);
    return;
  }
  if (code == SUBREG && rtx_code_of(subreg_inner(x)) == REG
      && reg_number(subreg_inner(x)) < FIRST_VIRTUAL_REGNO) {
    // Enters the hard registers the SUBREG actually names. The walk below then reaches the inner
    // REG and enters its full range as well, so a change to either is noticed.
    int h = hard_regno_of_subreg(x);
    index_register_range(h, register_extent(h, rtx_mode_of(x)), e);
  }
  const char *fmt = rtx_format(code);
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    if (fmt[i] == 'e')
      index_uses_in(rtx_op(x, i), e);
    else if (fmt[i] == 'E')
      for (int j = 0; j < rtx_vec_length(x, i); j++)
        index_uses_in(rtx_vec_elt(x, i, j), e);
  }
}

// Strictly cheaper; equal costs give false, which settles where insert puts an equal newcomer.
static bool cheaper_p(table_element *a, table_element *b)
{
  return compare_cost_pairs(a->cost, a->register_cost, b->cost, b->register_cost) < 0;
}

// Enters X in BUCKET, which must be its current hash bucket, and in the class of KLASS, or in a
// class of its own when that is null. A REG must already have a quantity. The element starts with
// in_memory 0, so the caller reports memory through set_element_in_memory.
table_element *insert(rtx x, table_element *klass, unsigned bucket, machine_mode mode)
{
  rtx_code code = rtx_code_of(x);
  if (code == REG && !reg_quantity_valid((unsigned) reg_number(x)))
    abort_here("cse");
  if (code == REG && reg_number(x) < FIRST_PSEUDO_REGISTER) {
    int r = reg_number(x);
    int n = register_extent(r, rtx_mode_of(x));
    for (int i = r; i < r + n && i < 64; i++)
      hard_registers_in_table |= (uint64_t) 1 << i;
  }
  table_element *e = new_table_element();
  e->expression = x;
  e->serial = ++last_element_serial;
  e->canonical_expression = nullptr;
  // Registers cost 0 and so gather at the front of their class.
  e->cost = code == REG ? 0 : element_cost(x, SET);
  e->register_cost = register_pressure_cost(x);
  e->in_memory = 0;
  e->on_memory_list = 0;
  e->tried = 0;
  e->next_related = nullptr;
  e->mode = mode;
  // An unchanging pseudo and a fixed base address count as constants here, beside true constants.
  e->is_constant = constant_code_p(x)
                   || (code == REG && reg_number(x) >= FIRST_PSEUDO_REGISTER && x->unchanging)
                   || fixed_base_address_p(x);
  e->next_in_bucket = expression_table[bucket];
  e->previous_in_bucket = nullptr;
  if (expression_table[bucket])
    expression_table[bucket]->previous_in_bucket = e;
  expression_table[bucket] = e;
  // Pseudo REG elements need neither list: invalidate finds them through their bucket.
  if (code != REG)
    index_uses_in(x, e);
  else if (reg_number(x) < FIRST_PSEUDO_REGISTER)
    push_on_element_list(hard_register_list, e);

  if (klass)
    klass = klass->class_head;
  if (!klass) {
    e->class_head = e;
    e->next_in_class = e->previous_in_class = nullptr;
  } else if (cheaper_p(e, klass)) {
    // The new element is cheaper than the head and takes its place, so class_head must be updated
    // in the whole class.
    e->next_in_class = klass;
    e->previous_in_class = nullptr;
    klass->previous_in_class = e;
    for (table_element *p = e; p; p = p->next_in_class)
      p->class_head = e;
  } else {
    // Keeps the class in cost order. An equal newcomer goes before older members of its cost but
    // not before the head: 4 entered into 2, 4, 8 lands right after the 2, and so does another 2.
    table_element *p = klass;
    while (p->next_in_class && cheaper_p(p->next_in_class, e))
      p = p->next_in_class;
    e->next_in_class = p->next_in_class;
    e->previous_in_class = p;
    if (p->next_in_class)
      p->next_in_class->previous_in_class = e;
    p->next_in_class = e;
    e->class_head = klass;
  }

  /* A constant entered into a class headed by a register: the head as it
     was before the entry. */
  table_element *head = e->class_head;
  // The registers of the class now have a known constant, so their quantity records it. klass is
  // still the old head, which is the register even if the constant has just displaced it.
  if (e->is_constant && code != REG && klass && rtx_code_of(klass->expression) == REG) {
    cse_quantity &q = quantity_of(reg_quantity((unsigned) reg_number(klass->expression)));
    q.constant = lowpart_if_representable(q.mode, x);
    q.constant_insn = insn_being_scanned;
  } else if (code == REG && head != e && !quantity_of(reg_quantity((unsigned) reg_number(x))).constant
             && !e->is_constant) {
    // The opposite order of events: a register joins a class that may already hold a constant,
    // which is looked up and recorded in the register's quantity.
    for (table_element *p = head; p; p = p->next_in_class)
      if (p->is_constant && rtx_code_of(p->expression) != REG) {
        cse_quantity &q = quantity_of(reg_quantity((unsigned) reg_number(x)));
        q.constant = lowpart_if_representable(rtx_mode_of(x), p->expression);
        q.constant_insn = insn_being_scanned;
        break;
      }
  } else if (code == REG) {
    cse_quantity &q = quantity_of(reg_quantity((unsigned) reg_number(x)));
    if (q.constant && rtx_mode_of(x) == q.mode)
      q.constant_insn = insn_being_scanned;
  }

  if (code == CONST) {
    // Links a constant address to its base, entering the base if needed, so that
    // related_value_equivalent can get one address from another. The ring starts as the base
    // linked to itself; entering sym+4 and then sym+12 gives sym, sym+4, sym+12 and back to sym.
    rtx base = const_base_term(x);
    if (base && base != x) {
      unsigned b = hash_preserving_flags(base, mode) & (CSE_TABLE_BUCKETS - 1);
      table_element *be = find_element(base, b, mode);
      if (!be)
        be = insert(base, nullptr, b, mode);
      if (!be->next_related)
        be->next_related = be;
      /* Just before the base in the ring: after the element whose link
         is the base. */
      table_element *p = be;
      while (p->next_related != be)
        p = p->next_related;
      p->next_related = e;
      e->next_related = be;
    }
  }
  return e;
}

// Unlinks E from its class, bucket and ring and frees it; null is accepted. BUCKET is only a hint.
// Register ticks and quantities are not touched, so a caller dropping a register handles those
// itself.
void remove_element(table_element *e, unsigned bucket)
{
  if (!e)
    return;
  // Makes the entries for E in the use index and the element lists stale at once; later walks
  // discard them.
  e->serial = 0;
  e->class_head = nullptr;
  table_element *prev = e->previous_in_class, *next = e->next_in_class;
  if (next)
    next->previous_in_class = prev;
  if (prev)
    prev->next_in_class = next;
  else
    for (table_element *p = next; p; p = p->next_in_class)
      p->class_head = next;

  table_element *bp = e->previous_in_bucket, *bn = e->next_in_bucket;
  if (bn)
    bn->previous_in_bucket = bp;
  if (bp)
    bp->next_in_bucket = bn;
  else if (expression_table[bucket] == e)
    expression_table[bucket] = bn;
  else
    for (int i = 0; i < CSE_TABLE_BUCKETS; i++)
      if (expression_table[i] == e) {
        expression_table[i] = bn;
        break;
      }

  if (e->next_related) {
    table_element *p = e->next_related;
    while (p->next_related != e)
      p = p->next_related;
    p->next_related = e->next_related;
    // A lone element linked to itself is no longer a ring, and null says it has no relatives.
    if (p->next_related == p)
      p->next_related = nullptr;
    e->next_related = nullptr;
  }
  // next_in_bucket now belongs to the free list, so a caller walking a bucket has to fetch the
  // next element before calling.
  e->next_in_bucket = free_table_elements;
  free_table_elements = e;
}

// Moves the valid members of the class of E2 into that of E1, after the two values were found
// equal. Members that mention changed registers are left where they are. Nothing happens if the
// classes are already one or an element has been removed.
void merge_classes(table_element *e1, table_element *e2)
{
  table_element *h1 = e1->class_head, *h2 = e2->class_head;
  if (!h1 || !h2 || h1 == h2)
    return;
  table_element *next;
  for (table_element *p = h2; p; p = next) {
    // Fetched first, since p is freed below and insert may hand out the very same memory for the
    // new element.
    next = p->next_in_class;
    rtx x = p->expression;
    if (rtx_code_of(x) != REG && !exp_equiv_p(x, x, 1, 0))
      continue;
    machine_mode mode = p->mode;
    // Cleared so that table_bucket sets it for x alone. The rehashing below preserves the flag, so
    // it still describes x when the new element is marked.
    hash_saw_memory = 0;
    // Must be computed before the register is detached: the bucket depends on the quantity it
    // still has.
    unsigned b = table_bucket(x, mode);
    if (rtx_code_of(x) == REG)
      detach_register_from_class((unsigned) reg_number(x));
    remove_element(p, b);
    // Joining the other quantity changes the hash of x, so expressions using it are moved and its
    // own bucket is computed again.
    if (assign_register_quantity(x, h1, 0)) {
      rehash_expressions_with(x);
      b = table_bucket(x, mode);
    }
    table_element *n = insert(x, h1, b, mode);
    set_element_in_memory(n, hash_saw_memory);
    // The element just entered may have become the head.
    h1 = h1->class_head;
  }
}

void flush_table(void)
{
  for (int i = 0; i < CSE_TABLE_BUCKETS; i++)
    while (table_element *e = expression_table[i]) {
      // A register goes through invalidate so that its quantity and tick change too. That may
      // remove more than this element, which is why the loop reads the bucket head anew each time.
      if (rtx_code_of(e->expression) == REG)
        invalidate(e->expression, e->mode);
      else
        remove_element(e, (unsigned) i);
    }
  empty_use_index();
}

/* Removes every hard-register REG element that occupies a register of
   MASK (bit n: hard register n). */
static void remove_hard_register_elements(uint64_t mask)
{
  remove_listed_elements(hard_register_list, [mask](table_element *e) {
    rtx x = e->expression;
    int r = reg_number(x), n = register_extent(r, rtx_mode_of(x));
    for (int k = r; k < r + n && k < 64; k++)
      if ((mask >> k) & 1)
        return true;
    return false;
  });
}

struct memory_conflict_data {
  rtx mem;
  machine_mode mode;
};

// Called for the parts of a remembered expression. A nonzero result ends the walk at the first
// memory reference that the store might change.
static int memory_conflict_callback(rtx *loc, void *data)
{
  rtx y = *loc;
  if (!y || rtx_code_of(y) != MEM)
    return 0;
  memory_conflict_data *d = (memory_conflict_data *) data;
  return read_after_write_conflict_p(d->mem, d->mode, y, varies_for_cse_p) ? 1 : 0;
}

// Forgets what a store to X makes untrue. FULL_MODE matters only for memory, where it gives the
// extent of the store and VOIDmode means the mode of X. For a register, the REG elements go at
// once, while expressions using it are merely outdated by the tick and removed later by
// refresh_registers_in.
void invalidate(rtx x, machine_mode full_mode)
{
  switch (rtx_code_of(x)) {
  case REG: {
    unsigned r = (unsigned) reg_number(x);
    // Taken before detaching, while the register still has the quantity its element was entered
    // under.
    unsigned bucket = table_bucket(x, rtx_mode_of(x));
    detach_register_from_class(r);
    cse_register_record_for(r)->tick++;
    if (r >= FIRST_PSEUDO_REGISTER) {
      // The same pseudo may be present in several modes. They share a bucket, as the hash of a
      // pseudo ignores the mode.
      while (table_element *e = find_element_for_removal(x, bucket, rtx_mode_of(x)))
        remove_element(e, bucket);
      return;
    }
    bool any = (hard_registers_in_table >> r) & 1;
    hard_registers_in_table &= ~((uint64_t) 1 << r);
    int n = register_extent((int) r, rtx_mode_of(x));
    for (unsigned i = r + 1; i < r + (unsigned) n; i++) {
      if (i < 64) {
        any |= (hard_registers_in_table >> i) & 1;
        hard_registers_in_table &= ~((uint64_t) 1 << i);
      }
      detach_register_from_class(i);
      cse_register_record_for(i)->tick++;
    }
    if (any) {
      // Covers the registers stored to: a value in registers 3 and 4 gives 0x18. Elements that
      // start lower but reach into the range are removed as well.
      uint64_t mask = 0;
      for (unsigned k = r; k < r + (unsigned) n && k < 64; k++)
        mask |= (uint64_t) 1 << k;
      remove_hard_register_elements(mask);
    }
    return;
  }
  case SUBREG:
    invalidate(subreg_inner(x), VOIDmode);
    return;
  case PARALLEL:
    for (int i = rtx_vec_length(x, 0) - 1; i >= 0; i--)
      invalidate(rtx_vec_elt(x, 0, i), VOIDmode);
    return;
  case EXPR_LIST:
    invalidate(list_value(x), VOIDmode);
    return;
  case MEM: {
    rtx canon = normalize_for_alias(x);
    if (full_mode == VOIDmode)
      full_mode = rtx_mode_of(canon);
    memory_conflict_data d = {canon, full_mode};
    remove_listed_elements(memory_list, [&d](table_element *e) {
      if (!e->in_memory)
        return false;
      // Computed on first need and kept with the element, so later stores need not normalize it
      // again.
      if (!e->canonical_expression)
        e->canonical_expression = normalize_for_alias(e->expression);
      // The whole expression is walked, because the memory may be an operand deep inside it.
      return walk_rtx_tree(&e->canonical_expression, memory_conflict_callback, &d) != 0;
    });
    return;
  }
  default:
    abort_here("cse");
  }
}

/* Whether dropping REGNO removes the element X (not a REG): X refers to
   it, unless under SUBREG_RULE X is a SUBREG of REGNO whose bytes miss
   those of MODE at OFFSET. */
static bool drops_with_register_p(rtx x, unsigned regno, bool subreg_rule, int offset,
                                  machine_mode mode)
{
  if (subreg_rule && rtx_code_of(x) == SUBREG && rtx_code_of(subreg_inner(x)) == REG
      && (unsigned) reg_number(subreg_inner(x)) == regno) {
    // First and last byte of the SUBREG element. Against a 4-byte reference at offset 4, covering
    // bytes 4 to 7, an element covering 0 to 3 has hi 3 and is kept.
    int lo = subreg_byte(x), hi = lo + (int) mode_bytes(rtx_mode_of(x)) - 1;
    if (hi < offset || lo > offset + (int) mode_bytes(mode) - 1)
      return false;
  }
  return regno_range_referenced_p((int) regno, (int) regno + 1, x, nullptr);
}

/* The removals do not depend on one another, so their order (the index's
   rather than the table's) leaves the same table. */
static void remove_references(unsigned regno, bool subreg_rule, int offset, machine_mode mode)
{
  if (regno >= FIRST_VIRTUAL_REGNO && regno <= LAST_VIRTUAL_REGNO) {
    for (int i = 0; i < CSE_TABLE_BUCKETS; i++) {
      table_element *next;
      for (table_element *e = expression_table[i]; e; e = next) {
        next = e->next_in_bucket;
        if (rtx_code_of(e->expression) != REG
            && drops_with_register_p(e->expression, regno, subreg_rule, offset, mode))
          remove_element(e, (unsigned) i);
      }
    }
    return;
  }
  // No element entered since the index was last emptied mentions this register.
  if (regno >= use_head_limit || use_head_epochs[regno] != use_epoch)
    return;
  // Walks by the address of the link, so that an entry, the first included, is dropped by
  // overwriting the link that led to it. remove_element does not touch the entries, so u stays
  // usable after it.
  int32_t *link = &use_heads[regno];
  while (*link >= 0) {
    register_use_entry &u = use_entries[*link];
    table_element *e = u.element;
    if (e->serial != u.serial) {
      *link = u.next;
      continue;
    }
    if (drops_with_register_p(e->expression, regno, subreg_rule, offset, mode)) {
      remove_element(e, 0);
      *link = u.next;
      continue;
    }
    link = &u.next;
  }
}

void remove_references_to_register(unsigned regno)
{
  remove_references(regno, false, 0, VOIDmode);
}

void remove_overlapping_subreg_references(unsigned regno, int offset, machine_mode mode)
{
  remove_references(regno, true, offset, mode);
}

// To be called after the register in X got a new quantity: elements mentioning it were filed under
// the old hash and would no longer be found. REG elements are not moved here.
void rehash_expressions_with(rtx x)
{
  if (rtx_code_of(x) == SUBREG)
    x = subreg_inner(x);
  if (rtx_code_of(x) != REG)
    return;
  cse_register_record *r = cse_register_record_for((unsigned) reg_number(x));
  // If the register has changed since, or no expression mentions it, there is no valid element to
  // move.
  if (r->tick_in_table < 0 || r->tick_in_table != r->tick)
    return;
  for (int i = 0; i < CSE_TABLE_BUCKETS; i++) {
    table_element *next;
    for (table_element *e = expression_table[i]; e; e = next) {
      // Fetched before the element moves to another chain. An element pushed on a later bucket is
      // met again there, but its hash then agrees and it stays.
      next = e->next_in_bucket;
      if (rtx_code_of(e->expression) == REG || !rtx_mentioned_in_p(x, e->expression)
          || !exp_equiv_p(e->expression, e->expression, 1, 0))
        continue;
      unsigned b = hash_preserving_flags(e->expression, e->mode) & (CSE_TABLE_BUCKETS - 1);
      if (b == (unsigned) i)
        continue;
      /* Unlink from this bucket, push on the new one. */
      if (e->next_in_bucket)
        e->next_in_bucket->previous_in_bucket = e->previous_in_bucket;
      if (e->previous_in_bucket)
        e->previous_in_bucket->next_in_bucket = e->next_in_bucket;
      else
        expression_table[i] = e->next_in_bucket;
      e->previous_in_bucket = nullptr;
      e->next_in_bucket = expression_table[b];
      if (expression_table[b])
        expression_table[b]->previous_in_bucket = e;
      expression_table[b] = e;
    }
  }
}

// Does for the registers a call may change what invalidate does for one, with a single removal
// pass at the end. The bits in hard_registers_in_table stay set, which can cost a needless pass
// later but hides nothing.
void invalidate_call_clobbered(void)
{
  bool any = false;
  for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++)
    if ((call_used_register_set >> r) & 1) {
      detach_register_from_class((unsigned) r);
      cse_register_record_for((unsigned) r)->tick++;
      any |= (hard_registers_in_table >> r) & 1;
    }
  if (any)
    remove_hard_register_elements(call_used_register_set);
}

// Expresses the address constant X through a register holding a related one, using the ring built
// by insert. ELEMENT is the entry of X or null; in the latter case the ring is found through the
// base of X. Returns null if no relative has a register in its class.
rtx related_value_equivalent(rtx x, table_element *element)
{
  table_element *start = nullptr;
  if (element && element->next_related)
    start = element;
  else if (!element && rtx_code_of(x) == CONST) {
    rtx base = const_base_term(x);
    if (base && base != x) {
      machine_mode m = rtx_mode_of(x);
      start = find_element(base, hash_preserving_flags(base, m) & (CSE_TABLE_BUCKETS - 1), m);
    }
  }
  if (!start || !start->next_related)
    return nullptr;
  table_element *p = start;
  table_element *found = nullptr;
  do {
    // X itself is passed over: a register equal to it is an ordinary equivalence, not a related
    // value.
    if (!rtx_equal_p(p->expression, x)) {
      table_element *q = p->class_head;
      for (; q; q = q->next_in_class)
        if (rtx_code_of(q->expression) == REG)
          break;
      if (q) {
        found = q;
        break;
      }
    }
    p = p->next_related;
  } while (p && p != start);
  if (!found)
    return nullptr;
  /* The element of the ring whose class holds the REG is p. */
  int64_t delta = address_constant_offset(x) - address_constant_offset(p->expression);
  // With a register holding sym+4 and X being sym+12, the result is the register plus 8.
  return add_constant_to_rtx(found->expression, delta);
}

// The mode must agree with the quantity's, because the recorded constant is the value in that mode
// only.
static bool reg_with_known_constant_p(rtx x)
{
  if (rtx_code_of(x) != REG)
    return false;
  unsigned r = (unsigned) reg_number(x);
  if (!reg_quantity_valid(r))
    return false;
  cse_quantity &q = quantity_of(reg_quantity(r));
  return q.mode == rtx_mode_of(x) && q.constant;
}

// Handed to the alias test by memory_conflict_callback. Addresses built from registers with known
// constants count as fixed: such a register alone, plus a constant integer, or plus another such
// register. This lets more stores be told apart from remembered memory; other addresses are judged
// by rtx_not_invariant_p.
int varies_for_cse_p(rtx x, int for_alias)
{
  if (reg_with_known_constant_p(x))
    return 0;
  if (rtx_code_of(x) == PLUS && rtx_code_of(rtx_op(x, 1)) == CONST_INT
      && reg_with_known_constant_p(rtx_op(x, 0)))
    return 0;
  if (rtx_code_of(x) == PLUS && reg_with_known_constant_p(rtx_op(x, 0))
      && reg_with_known_constant_p(rtx_op(x, 1)))
    return 0;
  return rtx_not_invariant_p(x, for_alias);
}
