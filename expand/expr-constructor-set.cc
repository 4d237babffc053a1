/* expand/expr-constructor-set.cc: storing constructors of set types: the
   constant bits as words, the rest by "memset" or "__setbits" at run
   time. */
#include "expand/expand-internal.h"
#include "support/support.h"
#include "base/base.h"

#include <cstdlib>

// Stores a set as a string of bits, numbered from the lowest value of its domain. For a small set,
// or one whose target is not BLKmode, the constant elements are gathered into words and stored,
// and the elements that could not be gathered come back as a shorter list. A larger set is cleared
// and keeps its full list. What is left is then set one range at a time by library calls. Those
// calls only turn bits on, so the words or the clearing must come first.
static tree sizetype_node(void) { return size_type_table[SIZETYPE]; }

[[noreturn]] static void set_failure(int line)
{
  abort_with_location("expr", line, "store_constructor");
}

static rtx library_symbol(const char *name, int length)
{
  return make_rtx_s(SYMBOL_REF, DImode, pool_string_copy(name, length));
}

/* Moves WORD into TARGET at byte OFFSET in WORD_MODE. */
static void store_set_word(rtx target, machine_mode word_mode, int64_t offset, uint64_t word)
{
  rtx place;
  if (target->code == MEM)
    place = mem_at_offset(target, word_mode, offset, 1, 1);
  else if (offset == 0)
    place = target;
  else
    set_failure(__LINE__);
  emit_move_insn(place, make_const_int_in_mode((int64_t) word, word_mode));
}

/* The constant bits, word by word; the elements left over. */
static tree store_set_constant_words(tree exp, rtx target, int cleared, int64_t nbits)
{
  // The word size follows the alignment of the type, held between 8 and 64 bits so that a word
  // fits the uint64_t it is gathered in.
  unsigned w = exp->type->typ.align;
  if (w < 8)
    w = 8;
  if (w > 64)
    w = 64;
  machine_mode word_mode = mode_of_exact_size(w, MODE_CLASS_INT, 1);
  char *bits = (char *) malloc_or_exit(nbits > 0 ? (size_t) nbits : 1);
  tree rest = get_set_constructor_bits(exp, bits, (int) nbits);
  uint64_t word = 0;
  unsigned bit = 0;
  int64_t offset = 0;
  for (int64_t i = 0; i < nbits; i++) {
    if (bits[i])
      word |= (uint64_t) 1 << bit;
    bit++;
    // Element i lands in bit i % w of word i / w. With w 32 and nbits 40, one word is stored at
    // offset 0 after i = 31 and the last, with 8 bits used, at offset 4 after i = 39.
    if (bit == w || i + 1 == nbits) {
      // Over an uncleared target zero words are stored too, since nothing else resets those bits.
      if (!cleared || word != 0)
        store_set_word(target, word_mode, offset, word);
      word = 0;
      bit = 0;
      offset += w / 8;
    }
  }
  free(bits);
  return rest;
}

/* The single element covers the whole set. */
static bool covers_whole_set(tree elts, int64_t nbits)
{
  if (!elts || elts->chain)
    return false;
  tree start = elts->list.purpose, end = elts->list.value;
  if (!start)
    return nbits == 1;
  // Only constant bounds can be judged: 0 .. 255 gives 255 - 0 + 1 = 256 bits.
  return start->code == INTEGER_CST && end->code == INTEGER_CST
         && tree_low_cst(end, 0) - tree_low_cst(start, 0) + 1 == nbits;
}

static rtx expand_set_bound(tree bound, tree domain_min)
{
  bound = language_hooks->convert_to_type(sizetype_node(), bound);
  // With a domain minimum of 10, the value 12 becomes bit 2.
  if (!int_cst_zero_p(domain_min))
    bound = size_binop(MINUS_EXPR, bound, domain_min);
  return expand_expr(bound, nullptr, VOIDmode, MODIFIER_CONST_ADDRESS);
}

/* Sets the bits START .. END of the set in memory at TARGET. */
static void set_bit_range(rtx target, rtx bitlength, rtx start, rtx end)
{
  machine_mode size_mode = type_mode(sizetype_node());
  rtx address = mem_address(target);
  // Only whole bytes can go to memset: bits 8 .. 23 become 2 bytes of ones at address + 1. A
  // variable bound or a partial byte needs __setbits.
  if (start->code == CONST_INT && end->code == CONST_INT && const_int_value(start) % 8 == 0
      && (const_int_value(end) + 1) % 8 == 0) {
    emit_library_call_void(library_symbol("memset", 6), LIBCALL_NORMAL, VOIDmode, 3,
                           add_constant_to_rtx(address, const_int_value(start) / 8), (int) DImode,
                           constm1_rtx(), (int) type_mode(int_type()),
                           make_shared_const_int((const_int_value(end) + 1
                                                  - const_int_value(start)) / 8),
                           (int) size_mode);
    return;
  }
  emit_library_call_void(library_symbol("__setbits", 9), LIBCALL_NORMAL, VOIDmode, 4, address,
                         (int) DImode, bitlength, (int) size_mode, start, (int) size_mode, end,
                         (int) size_mode);
}

static void store_set_element(rtx target, tree elt, tree bitlength, tree domain_min)
{
  rtx bitlength_rtx = expand_expr(bitlength, nullptr, VOIDmode, MODIFIER_CONST_ADDRESS);
  tree start = elt->list.purpose, end = elt->list.value;
  if (!start)
    start = end = wrap_save_expr(end);
  rtx start_rtx = expand_set_bound(start, domain_min);
  rtx end_rtx = expand_set_bound(end, domain_min);
  rtx place = target;
  if (target->code == REG) {
    tree type = language_hooks->type_for_machine_mode(rtx_mode_of(target), 0);
    place = allocate_temp_for_type(type_variant_with_quals(type, TYPE_QUAL_CONST), 0, 1, 1);
    // The calls work on memory, so a register goes through a temporary, filled first because bits
    // already stored must survive the copy back.
    emit_move_insn(place, target);
  } else if (target->code != MEM)
    set_failure(__LINE__);
  set_bit_range(place, bitlength_rtx, start_rtx, end_rtx);
  if (place != target)
    emit_move_insn(target, place);
}

void store_set_constructor(tree exp, rtx target, int cleared, int64_t size)
{
  tree elts = tree_operand(exp, 1);
  if (!elts) {
    if (size > 0 && !cleared)
      clear_block(target, make_shared_const_int(size));
    return;
  }
  tree domain = exp->type->typ.values;
  tree domain_min = language_hooks->convert_to_type(sizetype_node(), domain->typ.minval);
  tree domain_max = language_hooks->convert_to_type(sizetype_node(), domain->typ.maxval);
  tree bitlength = size_binop(PLUS_EXPR, size_binop(MINUS_EXPR, domain_max, domain_min),
                              size_int(1));
  int64_t nbits = tree_low_cst(bitlength, 1);
  int64_t nbytes = type_size_bytes_int(exp->type);
  tree rest = elts;
  // A BLKmode set of 256 bits in 32 bytes is built from words when it has several elements, but by
  // clearing and a call when it has one. The clearing is left out if that one range writes every
  // bit anyway.
  if (rtx_mode_of(target) != BLKmode || nbits <= 128 || (nbytes <= 32 && elts->chain))
    rest = store_set_constant_words(exp, target, cleared, nbits);
  else if (!cleared && !covers_whole_set(elts, nbits))
    clear_block(target, expand_expression_size(exp));
  for (tree elt = rest; elt; elt = elt->chain)
    store_set_element(target, elt, bitlength, domain_min);
}
