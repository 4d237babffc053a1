/* expand/expr-block.cc: block moves, stores and clears: integer moves by
   pieces, the block-move and block-clear patterns, "memcpy" and "memset". */
#include "expand/expand.h"
#include "expand/expand-internal.h"
#include "base/base.h"

/* The alignment every piece routine assumes: no mode is ruled out. */
static const unsigned piece_alignment = 128;

// Both declarations start null and are filled on first use by library_function_decl, then shared
// by later calls.
tree memcpy_function_decl;
tree memset_function_decl;

/* The widest integer mode whose byte size is below LIMIT, VOID when none. */
static machine_mode widest_int_mode_below(unsigned limit)
{
  // The scan relies on mode_wider ending in VOIDmode. LIMIT is exclusive: 9 gives the 8-byte mode,
  // 8 the 4-byte one, and 1 gives VOIDmode. Callers pass the size just used as the next limit and
  // so step downwards.
  machine_mode best = VOIDmode;
  for (machine_mode m = QImode; m != VOIDmode; m = mode_wider(m))
    if (mode_bytes(m) < limit)
      best = m;
  return best;
}

static bool piece_mode_usable(machine_mode mode)
{
  // Without a move insn for the mode, the piece loops skip it and go on to the next narrower one.
  return optab_insn_code(operation_tables[optab_mov], mode) != NO_INSN_CODE
         && mode_natural_alignment(mode) <= piece_alignment;
}

/* Copies and stores of a constant length go by pieces below this count. */
static uint64_t move_ratio(void)
{
  // When optimizing for size, at most two moves are accepted, because callers require a count
  // strictly below this value.
  return optimizing_for_size ? 3 : (uint64_t) active_costs->move_ratio;
}

// Counts moves greedily from the widest mode down. If every integer mode has a move, 15 bytes take
// 8 + 4 + 2 + 1, so the count is 4. A length of 0 counts as 0. The alignment argument is ignored.
uint64_t move_by_pieces_ninsns(uint64_t length, unsigned)
{
  uint64_t count = 0;
  unsigned limit = 17;
  while (limit > 1) {
    machine_mode mode = widest_int_mode_below(limit);
    if (mode == VOIDmode)
      break;
    if (piece_mode_usable(mode)) {
      count += length / mode_bytes(mode);
      length %= mode_bytes(mode);
    }
    limit = mode_bytes(mode);
  }
  // Bytes can be left over only if there is no usable one-byte move.
  if (length != 0)
    abort_here("expr");
  return count;
}

/* The state of one piece copy. */
struct piece_move_state {
  // Null when the bytes are pushed on the stack instead of being copied to memory.
  rtx to;
  rtx to_addr;
  int autinc_to;
  rtx from;
  rtx from_addr;
  int autinc_from;
  uint64_t len;
  // Byte position shared by both sides. It climbs from 0, or falls from the full length when
  // REVERSE is set.
  int64_t offset;
  int reverse;
};

static bool auto_modify_address_p(rtx addr)
{
  // Such an address changes itself at each access, so no offset may be added to it.
  return addr->code == PRE_INC || addr->code == PRE_DEC || addr->code == POST_INC
         || addr->code == POST_DEC;
}

static bool decrementing_address_p(rtx addr)
{
  return addr->code == PRE_DEC || addr->code == POST_DEC;
}

/* The piece of MODE at the state's offset on one side of a copy. */
static rtx piece_of(rtx mem, rtx addr, int autinc, machine_mode mode, int64_t offset)
{
  // A self-modifying address is used unchanged, and OFFSET merely tells which bytes of MEM the
  // piece covers. Otherwise OFFSET is added to the address of MEM.
  if (autinc)
    return mem_at_offset_with_address(mem, mode, addr, offset, 1);
  return mem_at_offset(mem, mode, offset, 1, 1);
}

static void move_pieces_of_mode(int icode, machine_mode mode, piece_move_state *s)
{
  uint64_t size = mode_bytes(mode);
  // Going down, the offset drops before the access; going up, it rises after it. Seven bytes
  // upwards are 4 at offset 0, 2 at 4 and 1 at 6; downwards they are 4 at offset 3, 2 at 1 and 1
  // at 0. Source and destination share the offset, so they stay in step.
  while (s->len >= size) {
    if (s->reverse)
      s->offset -= (int64_t) size;
    rtx from = piece_of(s->from, s->from_addr, s->autinc_from, mode, s->offset);
    if (s->to)
      emit_insn_at_end(generate_insn_2(icode, piece_of(s->to, s->to_addr, s->autinc_to, mode,
                                                       s->offset), from));
    else
      emit_single_push(mode, from, nullptr);
    if (!s->reverse)
      s->offset += (int64_t) size;
    s->len -= size;
  }
}

void move_by_pieces(rtx to, rtx from, uint64_t len, unsigned)
{
  piece_move_state s = {};
  s.to = to;
  s.from = from;
  s.from_addr = mem_address(from);
  s.autinc_from = auto_modify_address_p(s.from_addr);
  if (to) {
    s.to_addr = mem_address(to);
    s.autinc_to = auto_modify_address_p(s.to_addr);
    s.reverse = decrementing_address_p(s.to_addr);
  } else {
    // The stack grows down, so pushes behave like a decrementing destination and the highest bytes
    // must go first.
    s.autinc_to = 1;
    s.reverse = 1;
  }
  s.len = len;
  // A descending copy starts one past the end, because the offset is lowered before the first
  // access.
  s.offset = s.reverse ? (int64_t) len : 0;
  if (!(s.autinc_from && s.autinc_to) && move_by_pieces_ninsns(len, piece_alignment) > 2) {
    if (!s.autinc_from && constant_rtx_p(s.from_addr))
      s.from_addr = copy_to_pointer_reg(s.from_addr);
    if (to && !s.autinc_to && constant_rtx_p(s.to_addr))
      s.to_addr = copy_to_pointer_reg(s.to_addr);
  }
  // A limit of 9 makes 8 bytes the widest piece. The state carries the remaining length and offset
  // from one mode to the next: 12 bytes become 8 at offset 0 and 4 at offset 8.
  for (unsigned limit = 9;;) {
    machine_mode mode = widest_int_mode_below(limit);
    if (mode == VOIDmode)
      break;
    if (piece_mode_usable(mode))
      move_pieces_of_mode(optab_insn_code(operation_tables[optab_mov], mode), mode, &s);
    limit = mode_bytes(mode);
  }
  if (s.len != 0)
    abort_here("expr");
}

/* The alignment of X in bits: a MEM's (8 without attributes), else its
   mode's. */
static unsigned block_alignment(rtx x)
{
  return x->code == MEM ? mem_align(x) : mode_natural_alignment(rtx_mode_of(x));
}

/* A pattern whose length operand has MODE may take SIZE. */
static bool length_mode_fits(machine_mode mode, rtx size)
{
  // A narrower mode takes a constant that fits without its top bit: QImode accepts up to 127. A
  // variable size might exceed any such bound, so it needs a mode of at least 64 bits. A negative
  // constant turns into a huge unsigned number and is refused.
  if (mode_bits(mode) >= 64)
    return true;
  return size->code == CONST_INT
         && (uint64_t) const_int_value(size) <= (mode_mask(mode) >> 1);
}

/* Tries the block-move patterns from QI upwards; true when one emitted. */
static bool block_move_by_pattern(rtx x, rtx y, rtx size, unsigned align)
{
  rtx opalign = make_shared_const_int(align / 8);
  // The operand checks would turn down volatile memory while this global is clear. The loop ends
  // through DONE rather than a return, so the old value is put back on success and on failure.
  int saved_volatile_ok = volatile_mem_ok;
  volatile_mem_ok = 1;
  bool done = false;
  for (machine_mode mode = QImode; mode != VOIDmode && !done; mode = mode_wider(mode)) {
    int icode = block_move_insn_codes[mode];
    if (icode == NO_INSN_CODE || !length_mode_fits(mode, size)
        || !insn_operand_accepts(icode, 0, x, BLKmode)
        || !insn_operand_accepts(icode, 1, y, BLKmode)
        || !insn_operand_accepts(icode, 3, opalign, VOIDmode))
      continue;
    // Converting the size may emit insns before the pattern is known to work. LAST marks where to
    // cut the chain back if no pattern is produced, so a failed try leaves nothing behind.
    rtx last = current_last_insn();
    rtx op2 = convert_rtx_to_mode(mode, size, 1);
    // The length is the one operand that may be forced into a register; a mismatch in the others
    // rules the pattern out.
    if (!insn_operand_accepts(icode, 2, op2, mode))
      op2 = copy_to_mode_reg(mode, op2);
    rtx pattern = generate_insn_4(icode, x, y, op2, opalign);
    if (pattern) {
      emit_insn_at_end(pattern);
      done = true;
    } else {
      truncate_chain_after(last);
    }
  }
  volatile_mem_ok = saved_volatile_ok;
  return done;
}

/* The external declaration of the C library routine NAME, returning a
   pointer to void, made once and kept in *SLOT. */
static tree library_function_decl(tree *slot, const char *name)
{
  // Returning early also means the slot is registered once, at the time it is filled.
  if (*slot)
    return *slot;
  // The null argument list leaves the parameters undeclared, so one routine serves both memcpy and
  // memset.
  tree type = function_type_of(pointer_type_to(void_type()), nullptr);
  tree decl = make_decl_node(FUNCTION_DECL, identifier_for_text(name), type);
  kol_register_tree_root(slot, 1);
  // The routine is defined outside this translation unit, hence external and public. The nothrow
  // flag spares its calls any exception handling.
  decl->decl.external_flag = 1;
  decl->f.public_flag = 1;
  decl->decl.compiler_generated_flag = 1;
  decl->f.nothrow_flag = 1;
  make_decl_rtl(decl, nullptr);
  assemble_external(decl);
  *slot = decl;
  return decl;
}

/* Expands the call of DECL with ARGS (a TREE_LIST) and returns its value. */
static rtx expand_library_function_call(tree decl, tree args)
{
  tree fntype = decl->type;
  tree callee = build_unary_node(ADDR_EXPR, pointer_type_to(fntype), decl);
  tree call = build(CALL_EXPR, fntype->type, callee, args);
  // Callers may ignore the value, so the call is marked as having side effects and is not dropped
  // as useless.
  call->f.side_effects_flag = 1;
  return expand_expr(call, nullptr, VOIDmode, MODIFIER_NORMAL);
}

// Tries moves by pieces, then a block-move pattern, then a call of memcpy. X and Y must be BLKmode
// memory and SIZE must be given, or it aborts. The result is null except after the call, when it
// is the pointer memcpy returns.
rtx emit_block_move(rtx x, rtx y, rtx size)
{
  // The less aligned side decides what may be assumed for the whole copy.
  unsigned align = block_alignment(x) < block_alignment(y) ? block_alignment(x)
                                                          : block_alignment(y);
  if (rtx_mode_of(x) != BLKmode || rtx_mode_of(y) != BLKmode)
    abort_here("expr");
  x = shield_from_increment_queue(x, 1);
  y = shield_from_increment_queue(y, 0);
  size = size ? shield_from_increment_queue(size, 0) : nullptr;
  if (x->code != MEM || y->code != MEM || !size)
    abort_here("expr");
  // When optimizing for size, 12 bytes need two moves, 8 + 4, and go by pieces, while 15 bytes
  // need four and do not. This assumes a move exists for each integer mode.
  if (size->code == CONST_INT
      && move_by_pieces_ninsns((uint64_t) const_int_value(size), align) < move_ratio()) {
    move_by_pieces(x, y, (uint64_t) const_int_value(size), align);
    return nullptr;
  }
  if (block_move_by_pattern(x, y, size, align))
    return nullptr;
  tree size_type = size_type_table[SIZETYPE];
  // The addresses and the length are fixed in registers first, then wrapped as trees, so the call
  // can go through ordinary call expansion. The argument order is that of memcpy: destination,
  // source, length.
  rtx dst = copy_to_mode_reg(machine_pointer_mode, mem_address(x));
  rtx src = copy_to_mode_reg(machine_pointer_mode, mem_address(y));
  rtx len = copy_to_mode_reg(type_mode(size_type), size);
  tree decl = library_function_decl(&memcpy_function_decl, "memcpy");
  tree ptr = pointer_type_to(void_type());
  tree args = cons_list_node(nullptr, build_tree_from_rtx(ptr, dst),
                             cons_list_node(nullptr, build_tree_from_rtx(ptr, src),
                                            make_list_node(nullptr,
                                                           build_tree_from_rtx(size_type, len))));
  return expand_library_function_call(decl, args);
}

/* The state of one piece store. */
struct piece_store_state {
  rtx to;
  rtx to_addr;
  int autinc_to;
  uint64_t len;
  int64_t offset;
  // Gives the rtx to store for the piece at a byte offset in a given mode. DATA is passed to it
  // unchanged.
  piece_value_fn value_of;
  void *data;
  int reverse;
};

static void store_pieces_of_mode(int icode, machine_mode mode, piece_store_state *s)
{
  uint64_t size = mode_bytes(mode);
  while (s->len >= size) {
    if (s->reverse)
      s->offset -= (int64_t) size;
    rtx piece = piece_of(s->to, s->to_addr, s->autinc_to, mode, s->offset);
    // The value is asked for with the same offset as the piece, after any lowering. With a
    // decrementing address the callback therefore sees falling offsets and must not rely on rising
    // ones.
    rtx value = s->value_of(s->data, s->offset, mode);
    emit_insn_at_end(generate_insn_2(icode, piece, value));
    if (!s->reverse)
      s->offset += (int64_t) size;
    s->len -= size;
  }
}

// The caller sets the destination, length, callback and data; the address, direction and starting
// offset are derived here. The number of moves is not checked against move_ratio, so callers must
// do that beforehand.
static void store_by_pieces_1(piece_store_state *s, unsigned)
{
  s->to_addr = mem_address(s->to);
  s->autinc_to = auto_modify_address_p(s->to_addr);
  s->reverse = decrementing_address_p(s->to_addr);
  s->offset = s->reverse ? (int64_t) s->len : 0;
  if (!s->autinc_to && move_by_pieces_ninsns(s->len, piece_alignment) > 2
      && constant_rtx_p(s->to_addr))
    s->to_addr = copy_to_pointer_reg(s->to_addr);
  for (unsigned limit = 9;;) {
    machine_mode mode = widest_int_mode_below(limit);
    if (mode == VOIDmode)
      break;
    if (piece_mode_usable(mode))
      store_pieces_of_mode(optab_insn_code(operation_tables[optab_mov], mode), mode, s);
    limit = mode_bytes(mode);
  }
  if (s->len != 0)
    abort_here("expr");
}

int can_store_by_pieces(uint64_t len, piece_value_fn value_of, void *data, unsigned align)
{
  // The threshold is tested before the callback runs, so a length that is too long never reaches
  // it.
  if (move_by_pieces_ninsns(len, align) >= move_ratio())
    return 0;
  int64_t offset = 0;
  for (unsigned limit = 9;;) {
    machine_mode mode = widest_int_mode_below(limit);
    if (mode == VOIDmode)
      break;
    // A rehearsal of the store: the callback is asked for each piece in rising order and its
    // results are dropped. It must therefore accept calls that lead to no store. LEN is a local
    // copy and may be used up.
    if (piece_mode_usable(mode))
      for (; len >= mode_bytes(mode); len -= mode_bytes(mode), offset += mode_bytes(mode))
        value_of(data, offset, mode);
    limit = mode_bytes(mode);
  }
  if (len != 0)
    abort_here("expr");
  return 1;
}

void store_by_pieces(rtx to, uint64_t len, piece_value_fn value_of, void *data, unsigned align)
{
  // Too long a length is a caller's error here, not a reason to fall back, so can_store_by_pieces
  // should be asked first with the same length.
  if (move_by_pieces_ninsns(len, align) >= move_ratio())
    abort_here("expr");
  piece_store_state s = {};
  s.to = shield_from_increment_queue(to, 1);
  s.len = len;
  s.value_of = value_of;
  s.data = data;
  store_by_pieces_1(&s, align);
}

static rtx zero_piece_value(void *, int64_t, machine_mode)
{
  // An integer zero carries no mode, so one rtx serves pieces of each width.
  return const0_rtx();
}

// clear_block has already compared the count with move_ratio and resolved queued increments in TO,
// so neither is repeated.
static void clear_block_by_pieces(rtx to, uint64_t len, unsigned align)
{
  piece_store_state s = {};
  s.to = to;
  s.len = len;
  s.value_of = zero_piece_value;
  store_by_pieces_1(&s, align);
}

/* Tries the block-clear patterns from QI upwards; true when one emitted. */
static bool block_clear_by_pattern(rtx object, rtx size, unsigned align)
{
  rtx opalign = make_shared_const_int(align / 8);
  for (machine_mode mode = QImode; mode != VOIDmode; mode = mode_wider(mode)) {
    int icode = block_clear_insn_codes[mode];
    if (icode == NO_INSN_CODE || !length_mode_fits(mode, size)
        || !insn_operand_accepts(icode, 0, object, BLKmode)
        || !insn_operand_accepts(icode, 2, opalign, VOIDmode))
      continue;
    // As with block moves, insns emitted for the length are removed again if the pattern yields
    // nothing. Here volatile_mem_ok is left as it is, so returning from inside the loop needs no
    // restoring.
    rtx last = current_last_insn();
    rtx op1 = convert_rtx_to_mode(mode, size, 1);
    if (!insn_operand_accepts(icode, 1, op1, mode))
      op1 = copy_to_mode_reg(mode, op1);
    rtx pattern = generate_insn_3(icode, object, op1, opalign);
    if (pattern) {
      emit_insn_at_end(pattern);
      return true;
    }
    truncate_chain_after(last);
  }
  return false;
}

rtx clear_block(rtx object, rtx size)
{
  unsigned align = block_alignment(object);
  machine_mode mode = rtx_mode_of(object);
  // An object with a real mode that is cleared entirely takes a single move of that mode's zero.
  // For DImode this needs a constant size of exactly 8.
  if (mode != BLKmode && size->code == CONST_INT
      && const_int_value(size) == (int64_t) mode_bytes(mode)) {
    emit_move_insn(object, mode_constants[0][mode]);
    return nullptr;
  }
  object = shield_from_increment_queue(object, 1);
  size = shield_from_increment_queue(size, 0);
  // A constant size of 0 counts as no moves, so the piece routine runs and emits nothing.
  if (size->code == CONST_INT
      && move_by_pieces_ninsns((uint64_t) const_int_value(size), align) < move_ratio()) {
    clear_block_by_pieces(object, (uint64_t) const_int_value(size), align);
    return nullptr;
  }
  if (block_clear_by_pattern(object, size, align))
    return nullptr;
  tree size_type = size_type_table[SIZETYPE];
  rtx dst = copy_to_mode_reg(machine_pointer_mode, mem_address(object));
  rtx len = copy_to_mode_reg(type_mode(size_type), size);
  tree decl = library_function_decl(&memset_function_decl, "memset");
  // memset takes the fill value as an int between the pointer and the length. Its return value,
  // the destination pointer, becomes the result; the earlier paths return null.
  tree args = cons_list_node(nullptr, build_tree_from_rtx(pointer_type_to(void_type()), dst),
                             cons_list_node(nullptr, build_tree_from_rtx(int_type(), const0_rtx()),
                                            make_list_node(nullptr,
                                                           build_tree_from_rtx(size_type, len))));
  return expand_library_function_call(decl, args);
}
