/* expand/builtins-string.cc: the string and memory built-ins: results
   computed from constant strings, calls rewritten into cheaper ones, and
   copies and clears stored in line.  Every expander may give up (null);
   the call then stays a library call. */
#include "expand/expand.h"
#include "expand/expand-internal.h"
#include "config/i386/i386.h"
#include "base/base.h"

#include <cstring>

/* ---- Support ---- */

static tree arg_at(tree arguments, int n)
{
  // The walk does not test for the end of the list, so N must be below its length. The expanders
  // see to that by calling arguments_match_kinds before they fetch an argument.
  while (n-- > 0)
    arguments = arguments->chain;
  return arguments->list.value;
}

static unsigned min_u(unsigned a, unsigned b)
{
  return a < b ? a : b;
}

// The wrappers that pointer_alignment_of and memory_rtx_for_pointer look through to reach the
// object underneath.
static bool pointer_conversion_p(tree exp)
{
  return exp->code == NOP_EXPR || exp->code == CONVERT_EXPR || exp->code == NON_LVALUE_EXPR;
}

// The alignment, in bits, that the pointer EXP is known to have, at most MAX; 0 when EXP is not a
// pointer, which the callers take as a reason to give up. The walk starts from the pointed-to type
// and goes inwards through conversions and constant offsets, replacing or lowering the figure,
// until it meets the address of an object or something it cannot look into.
unsigned pointer_alignment_of(tree exp, unsigned max)
{
  if (exp->type->code != POINTER_TYPE)
    return 0;
  unsigned align = min_u(exp->type->type->typ.align, max);
  for (;;) {
    if (pointer_conversion_p(exp)) {
      exp = tree_operand(exp, 0);
      if (exp->type->code != POINTER_TYPE)
        return align;
      // The type inside the conversion replaces the outer one: an int pointer passed as a void
      // pointer counts with the alignment of int.
      align = min_u(exp->type->type->typ.align, max);
    } else if (exp->code == PLUS_EXPR) {
      tree offset = tree_operand(exp, 1);
      if (!int_cst_fits_host_p(offset, 1))
        return align;
      // MAX is halved until its size in bytes divides the offset. With MAX 128 and offset 4, both
      // 4 & 15 and 4 & 7 are nonzero, so MAX falls to 64 and then to 32, where 4 & 3 is 0. The
      // lowered MAX stays in force for the rest of the walk, so it also caps whatever the base
      // turns out to have.
      while (max > 8 && (int_cst_low(offset) & (max / 8 - 1)))
        max >>= 1;
      align = min_u(align, max);
      exp = tree_operand(exp, 0);
    } else if (exp->code == ADDR_EXPR) {
      tree object = tree_operand(exp, 0);
      // The object's own alignment overrides the figure from the pointer type, since the object is
      // what is addressed. For an object of another kind the figure from the type stands.
      if (object->code == FUNCTION_DECL)
        align = 8;
      else if (decl_p(object))
        align = object->decl.a.align;
      else if (constant_class_p(object))
        align = ix86_constant_data_alignment(object, align);
      return min_u(align, max);
    } else {
      return align;
    }
  }
}

/* The known byte offset of OFFSET, or -1 when it does not fit. */
static int64_t known_offset(tree offset)
{
  if (!offset)
    return 0;
  // -1 can serve as the failure value because constant_string_length rejects negative offsets in
  // any case.
  if (!int_cst_fits_host_p(offset, 0))
    return -1;
  return (int64_t) int_cst_low(offset);
}

// The length of the constant string that EXP points into, or null when there is no such string or
// its length cannot be told. With a variable offset the result is an expression, not a constant,
// so a caller that needs a number must test for one.
tree constant_string_length(tree exp)
{
  tree offset = nullptr;
  tree string = string_constant_at_address(exp, &offset);
  if (!string)
    return nullptr;
  // The stored length counts the terminating NUL, so MAX is the index of that NUL: 5 for "hello".
  int64_t max = string->str.length - 1;
  const char *text = string->str.pointer;
  if (offset && offset->code != INTEGER_CST) {
    // Length minus offset is right only if the final NUL is the first one met from every starting
    // point. With a NUL inside the text, the answer would depend on which side of it the offset
    // lands.
    for (int64_t i = 0; i < max; i++)
      if (text[i] == 0)
        return nullptr;
    return size_diffop(size_int(max), offset);
  }
  int64_t at = known_offset(offset);
  // An offset equal to MAX is accepted: it points at the terminator and gives length 0.
  if (at < 0 || at > max) {
    report_warning("offset outside bounds of constant string");
    return nullptr;
  }
  // The bound takes in the terminator: for "hello" at offset 2 it is 5 - 2 + 1 = 4, and the length
  // found is 3. A NUL inside the text ends the count early.
  return size_constant_of_kind((int64_t) strnlen(text + at, (size_t) (max - at + 1)), SSIZETYPE);
}

// A host pointer to the text EXP addresses, or null when the string or its offset is not constant
// or the offset lies past the terminator. The pointer is for reading during compilation; an
// address for the compiled program has to be built from the tree, as expand_string_plus does. NULs
// inside the text are not looked for, so strlen and strcmp on the result stop at the first one.
const char *constant_string_at(tree exp)
{
  tree offset = nullptr;
  tree string = string_constant_at_address(exp, &offset);
  if (!string)
    return nullptr;
  if (!offset || (offset->code == INTEGER_CST && int_cst_zero_p(offset)))
    return string->str.pointer;
  if (!int_cst_fits_host_p(offset, 1) || (int64_t) int_cst_low(offset) > string->str.length - 1)
    return nullptr;
  return string->str.pointer + int_cst_low(offset);
}

// Packs the bytes at TEXT into a constant of MODE in little-endian order, as i386 memory holds
// them: "ab" in a four-byte mode gives 0x6261. After a NUL the remaining bytes are 0 and TEXT is
// not read further, so a piece may extend past the end of the string. MODE must be an integer mode
// of at most 16 bytes, the size of the two words.
rtx c_readstr(const char *text, machine_mode mode)
{
  if (mode_class(mode) != MODE_CLASS_INT)
    abort_with_location("builtins", 348, "c_readstr");
  uint64_t words[2] = {0, 0};
  int size = (int) mode_bytes(mode);
  if (size > 16)
    abort_with_location("builtins", 348, "c_readstr");
  bool ended = false;
  for (int i = 0; i < size; i++) {
    uint64_t byte = ended ? 0 : (unsigned char) text[i];
    if (byte == 0)
      ended = true;
    words[i / 8] |= byte << (8 * (i % 8));
  }
  return immed_double_const((int64_t) words[0], (int64_t) words[1], mode);
}

// Stores the low byte of CST in OUT, so 256 counts as 0. The return value is an error flag: 1 when
// CST does not fit, with OUT left unset, and 0 on success.
int char_constant_value(tree cst, char *out)
{
  if (!int_cst_fits_host_p(cst, 1))
    return 1;
  *out = (char) (int_cst_low(cst) & 0xff);
  return 0;
}

// A BLKmode reference to the block EXP points to. Expanding EXP can emit insns, so an expander
// should be past its last reason to return null before it calls this.
rtx memory_rtx_for_pointer(tree exp)
{
  rtx addr = expand_expr(exp, nullptr, DImode, MODIFIER_SUM);
  rtx mem = make_mem_rtx(BLKmode, make_valid_memory_address(BLKmode, addr));
  // A conversion to another pointer type would hide the ADDR_EXPR looked for next, and with it the
  // object that supplies the memory attributes.
  while (pointer_conversion_p(exp)
         && (tree_operand(exp, 0)->type->code == POINTER_TYPE
             || tree_operand(exp, 0)->type->code == REFERENCE_TYPE))
    exp = tree_operand(exp, 0);
  if (exp->code == ADDR_EXPR)
    apply_mem_attributes(mem, tree_operand(exp, 0), 1);
  else
    assign_mem_alias_set(mem, 0);
  return mem;
}

/* The piece readers of the piece store; DATA is the host text. */
static rtx builtin_memcpy_read_str(void *data, int64_t offset, machine_mode mode)
{
  const char *text = (const char *) data;
  // The terminator is the last byte that may be read: "abc" has 4 bytes, so a four-byte piece is
  // accepted at offset 0 but not at 1. expand_memcpy_builtin holds the whole length to the same
  // bound before it uses this reader.
  if (offset < 0 || offset + (int) mode_bytes(mode) > (int64_t) strlen(text) + 1)
    abort_with_location("builtins", 1916, "builtin_memcpy_read_str");
  return c_readstr(text + offset, mode);
}

static rtx strncpy_piece_reader(void *data, int64_t offset, machine_mode mode)
{
  const char *text = (const char *) data;
  // Past the terminator a piece is pure zero fill. A piece that starts at or before it gets its
  // zeros from c_readstr: "ab" read as four bytes gives 'a', 'b', 0, 0.
  if (offset > (int64_t) strlen(text))
    return const0_rtx();
  return c_readstr(text + offset, mode);
}

static rtx memset_piece_reader(void *data, int64_t, machine_mode mode)
{
  // DATA is a single fill character here, not a text. Sixteen copies cover the widest piece
  // c_readstr accepts.
  char buffer[16];
  memset(buffer, *(const char *) data, sizeof buffer);
  return c_readstr(buffer, mode);
}

/* ---- Helpers of the expanders ---- */

static rtx expand_normal(tree exp, rtx target, machine_mode mode)
{
  return expand_expr(exp, target, mode, MODIFIER_NORMAL);
}

static void expand_for_effect(tree exp)
{
  expand_expr(exp, const0_rtx(), VOIDmode, MODIFIER_NORMAL);
}

static bool unsigned_host_zero_p(tree t)
{
  return int_cst_fits_host_p(t, 1) && int_cst_low(t) == 0;
}

// Reduces a host comparison to -1, 0 or 1. C fixes just the sign of such a result, so the emitted
// constant does not vary with the host's library.
static rtx compile_time_sign(int r)
{
  return make_shared_const_int(r < 0 ? -1 : r > 0 ? 1 : 0);
}

/* The pointer STRING + OFFSET bytes, folded and expanded. */
static rtx expand_string_plus(tree string, int64_t offset, rtx target, machine_mode mode)
{
  // The sum is made on the program's own pointer, so a position found in the host text becomes an
  // address that is valid at run time.
  tree sum = build(PLUS_EXPR, string->type, string, size_constant_of_kind(offset, SSIZETYPE));
  return expand_normal(fold(sum), target, mode);
}

/* A call of the built-in CODE's declaration with ARGUMENTS, expanded;
   null when the function is not declared. */
static rtx expand_rewritten_call(int code, tree arguments, rtx target, machine_mode mode)
{
  tree decl = builtin_declaration_table[code];
  // Nothing has been emitted at this point, so a caller can pass the null on and leave the
  // original call standing.
  if (!decl)
    return nullptr;
  return expand_normal(build_call_to_decl(decl, arguments), target, mode);
}

static tree list2(tree a, tree b)
{
  return cons_list_node(nullptr, a, cons_list_node(nullptr, b, nullptr));
}

static tree list3(tree a, tree b, tree c)
{
  return cons_list_node(nullptr, a, list2(b, c));
}

/* (int) *(const unsigned char *) A - (int) *(const unsigned char *) B. */
static rtx expand_first_byte_difference(tree a, tree b, rtx target, machine_mode mode)
{
  // The library compares characters as unsigned char; through a signed type 0x80 would read as
  // -128 and sort below 'a'. If one string is empty its byte is 0 and the difference has the right
  // sign: "a" against "" gives 97 - 0.
  tree uchar = standard_integer_types[SIT_UNSIGNED_CHAR];
  tree cuchar_ptr = pointer_type_to(type_variant_with_quals(uchar, TYPE_QUAL_CONST));
  tree ia = build_unary_node(NOP_EXPR, int_type(),
                             build_unary_node(INDIRECT_REF, uchar,
                                              build_unary_node(NOP_EXPR, cuchar_ptr, a)));
  tree ib = build_unary_node(NOP_EXPR, int_type(),
                             build_unary_node(INDIRECT_REF, uchar,
                                              build_unary_node(NOP_EXPR, cuchar_ptr, b)));
  return expand_normal(fold(build(MINUS_EXPR, int_type(), ia, ib)), target, mode);
}

/* ---- Searches ---- */

/* The result of a search of the constant text BASE of S that found R
   (null: not found). */
static rtx found_at(tree s, const char *base, const char *r, rtx target, machine_mode mode)
{
  // The host pointers serve just to form an offset: for 'l' in "hello", R - BASE is 2 and the
  // result is S + 2.
  return r ? expand_string_plus(s, r - base, target, mode) : const0_rtx();
}

rtx expand_strchr_builtin(tree arguments, rtx target, machine_mode mode)
{
  if (!arguments_match_kinds(arguments, POINTER_TYPE, INTEGER_TYPE, VOID_TYPE))
    return nullptr;
  tree s1 = arg_at(arguments, 0), s2 = arg_at(arguments, 1);
  const char *p1 = constant_string_at(s1);
  char c;
  // A nonzero result of char_constant_value is a failure. Character 0 needs no special case:
  // strchr then finds the terminator, at offset strlen.
  if (s2->code != INTEGER_CST || !p1 || char_constant_value(s2, &c))
    return nullptr;
  return found_at(s1, p1, strchr(p1, c), target, mode);
}

rtx expand_strrchr_builtin(tree arguments, rtx target, machine_mode mode)
{
  if (!arguments_match_kinds(arguments, POINTER_TYPE, INTEGER_TYPE, VOID_TYPE))
    return nullptr;
  tree s1 = arg_at(arguments, 0), s2 = arg_at(arguments, 1);
  // Tested first because both ways on, with and without a known text, need a constant character.
  if (s2->code != INTEGER_CST)
    return nullptr;
  const char *p1 = constant_string_at(s1);
  if (!p1) {
    /* The last NUL is the first one. */
    if (int_cst_zero_p(s2))
      return expand_rewritten_call(BUILT_IN_STRCHR, arguments, target, mode);
    return nullptr;
  }
  char c;
  if (char_constant_value(s2, &c))
    return nullptr;
  return found_at(s1, p1, strrchr(p1, c), target, mode);
}

/* strchr (S, the byte C as a signed char), expanded. */
static rtx expand_as_strchr(tree s, char c, rtx target, machine_mode mode)
{
  // The byte is sign-extended over both words of the constant: 0xE9 becomes -23 with a high word
  // of -1.
  int64_t value = (signed char) c;
  tree character = make_int_constant((uint64_t) value, value < 0 ? -1 : 0);
  return expand_rewritten_call(BUILT_IN_STRCHR, list2(s, character), target, mode);
}

rtx expand_strstr_builtin(tree arguments, rtx target, machine_mode mode)
{
  if (!arguments_match_kinds(arguments, POINTER_TYPE, POINTER_TYPE, VOID_TYPE))
    return nullptr;
  tree s1 = arg_at(arguments, 0), s2 = arg_at(arguments, 1);
  const char *p2 = constant_string_at(s2);
  if (!p2)
    return nullptr;
  // With both texts known the host does the search. With just S2 known, an empty one matches at
  // the start of S1 and a one-character one turns the search into strchr; longer ones stay library
  // calls.
  if (const char *p1 = constant_string_at(s1)) {
    return found_at(s1, p1, strstr(p1, p2), target, mode);
  }
  if (p2[0] == 0)
    return expand_normal(s1, target, mode);
  // The first character is known to be nonzero here, so reading the second stays within the text.
  if (p2[1] != 0)
    return nullptr;
  return expand_as_strchr(s1, p2[0], target, mode);
}

rtx expand_strpbrk_builtin(tree arguments, rtx target, machine_mode mode)
{
  if (!arguments_match_kinds(arguments, POINTER_TYPE, POINTER_TYPE, VOID_TYPE))
    return nullptr;
  tree s1 = arg_at(arguments, 0), s2 = arg_at(arguments, 1);
  const char *p2 = constant_string_at(s2);
  if (!p2)
    return nullptr;
  if (const char *p1 = constant_string_at(s1)) {
    return found_at(s1, p1, strpbrk(p1, p2), target, mode);
  }
  // Nothing can match an empty set, so the result is a null pointer, but S1 still has to be
  // evaluated for its side effects.
  if (p2[0] == 0) {
    expand_for_effect(s1);
    return const0_rtx();
  }
  if (p2[1] != 0)
    return nullptr;
  return expand_as_strchr(s1, p2[0], target, mode);
}

/* ---- Copies and fills ---- */

/* The address of the stored-to block as the result. */
static rtx block_address_result(rtx mem)
{
  return force_rtx_to_operand(mem_address(mem), nullptr);
}

// Tries three forms in turn: just the argument values for length 0, stores of constants when the
// source text is known, and a general block move. The result is the destination address.
rtx expand_memcpy_builtin(tree arguments, rtx target, machine_mode mode)
{
  if (!arguments_match_kinds(arguments, POINTER_TYPE, POINTER_TYPE, INTEGER_TYPE, VOID_TYPE))
    return nullptr;
  tree dest = arg_at(arguments, 0), src = arg_at(arguments, 1), len = arg_at(arguments, 2);
  unsigned src_align = pointer_alignment_of(src, 128);
  unsigned dest_align = pointer_alignment_of(dest, 128);
  if (dest_align == 0)
    return nullptr;
  // This precedes the test of src_align because an empty copy needs no source alignment.
  if (unsigned_host_zero_p(len)) {
    expand_for_effect(src);
    return expand_normal(dest, target, mode);
  }
  if (src_align == 0)
    return nullptr;
  // Insns are emitted from here on, so no null return may follow: the library call would expand
  // the arguments a second time.
  rtx dest_mem = memory_rtx_for_pointer(dest);
  assign_mem_align(dest_mem, dest_align);
  rtx len_rtx = expand_normal(len, nullptr, VOIDmode);
  const char *text = constant_string_at(src);
  // The sign is tested before the casts to uint64_t below, which would turn a negative length into
  // a huge one.
  if (text && len_rtx->code == CONST_INT && const_int_value(len_rtx) >= 0
      && const_int_value(len_rtx) <= (int64_t) strlen(text) + 1
      && can_store_by_pieces((uint64_t) const_int_value(len_rtx), builtin_memcpy_read_str,
                             (void *) text, dest_align)) {
    store_by_pieces(dest_mem, (uint64_t) const_int_value(len_rtx), builtin_memcpy_read_str,
                    (void *) text, dest_align);
    return block_address_result(dest_mem);
  }
  rtx src_mem = memory_rtx_for_pointer(src);
  assign_mem_align(src_mem, src_align);
  rtx result = emit_block_move(dest_mem, src_mem, len_rtx);
  return result ? result : block_address_result(dest_mem);
}

rtx expand_strcpy_builtin(tree call, rtx target, machine_mode mode)
{
  tree arguments = tree_operand(call, 1);
  if (!arguments_match_kinds(arguments, POINTER_TYPE, POINTER_TYPE, VOID_TYPE)
      || !builtin_declaration_table[BUILT_IN_MEMCPY])
    return nullptr;
  tree len = constant_string_length(arg_at(arguments, 1));
  if (!len)
    return nullptr;
  // The terminator is copied too: "hello" has length 5 and becomes a memcpy of 6 bytes.
  len = size_binop(PLUS_EXPR, len, size_constant_of_kind(1, SSIZETYPE));
  /* A fresh list: the call's own stays as it was. */
  tree memcpy_arguments = list3(arg_at(arguments, 0), arg_at(arguments, 1), len);
  return expand_rewritten_call(BUILT_IN_MEMCPY, memcpy_arguments, target, mode);
}

rtx expand_strncpy_builtin(tree arguments, rtx target, machine_mode mode)
{
  if (!arguments_match_kinds(arguments, POINTER_TYPE, POINTER_TYPE, INTEGER_TYPE, VOID_TYPE))
    return nullptr;
  tree dest = arg_at(arguments, 0), src = arg_at(arguments, 1), count = arg_at(arguments, 2);
  if (count->code != INTEGER_CST)
    return nullptr;
  if (int_cst_zero_p(count)) {
    expand_for_effect(src);
    return expand_normal(dest, target, mode);
  }
  tree slen = constant_string_length(src);
  if (!slen || !int_cst_fits_host_p(slen, 1) || !int_cst_fits_host_p(count, 1))
    return nullptr;
  // For "ab" and count 8, 2 + 1 < 8, so zeros must follow the text. With a count of 3 or less
  // there is nothing to fill, and a memcpy of COUNT bytes does the same as strncpy, even where it
  // cuts the string off without a terminator.
  if (int_cst_low(slen) + 1 < int_cst_low(count)) {
    /* Zero fill beyond the string. */
    unsigned dest_align = pointer_alignment_of(dest, 128);
    const char *text = constant_string_at(src);
    // can_store_by_pieces is asked before the destination is expanded, while giving up is still
    // possible.
    if (!dest_align || !text
        || !can_store_by_pieces(int_cst_low(count), strncpy_piece_reader, (void *) text,
                                dest_align))
      return nullptr;
    rtx dest_mem = memory_rtx_for_pointer(dest);
    assign_mem_align(dest_mem, dest_align);
    store_by_pieces(dest_mem, int_cst_low(count), strncpy_piece_reader, (void *) text,
                    dest_align);
    return block_address_result(dest_mem);
  }
  return expand_rewritten_call(BUILT_IN_MEMCPY, arguments, target, mode);
}

// Shared by memset and bzero. A nonzero byte needs a constant length that can be stored by pieces;
// a zero byte goes to clear_block, whose length may be known at run time only.
static rtx expand_memset_arguments(tree arguments, rtx target, machine_mode mode)
{
  if (!arguments_match_kinds(arguments, POINTER_TYPE, INTEGER_TYPE, INTEGER_TYPE, VOID_TYPE))
    return nullptr;
  tree dest = arg_at(arguments, 0), value = arg_at(arguments, 1), len = arg_at(arguments, 2);
  unsigned dest_align = pointer_alignment_of(dest, 128);
  if (dest_align == 0)
    return nullptr;
  if (unsigned_host_zero_p(len)) {
    expand_for_effect(value);
    return expand_normal(dest, target, mode);
  }
  char c;
  if (value->code != INTEGER_CST || char_constant_value(value, &c))
    return nullptr;
  // The test is on the converted byte, so a value such as 256 takes the clearing path.
  if (c) {
    if (!int_cst_fits_host_p(len, 1)
        || !can_store_by_pieces(int_cst_low(len), memset_piece_reader, &c, dest_align))
      return nullptr;
    rtx dest_mem = memory_rtx_for_pointer(dest);
    assign_mem_align(dest_mem, dest_align);
    // The reader gets C by address, so C must keep its value until this call returns.
    store_by_pieces(dest_mem, int_cst_low(len), memset_piece_reader, &c, dest_align);
    return block_address_result(dest_mem);
  }
  rtx len_rtx = expand_normal(len, nullptr, VOIDmode);
  rtx dest_mem = memory_rtx_for_pointer(dest);
  assign_mem_align(dest_mem, dest_align);
  rtx result = clear_block(dest_mem, len_rtx);
  return result ? result : block_address_result(dest_mem);
}

rtx expand_memset_builtin(tree call, rtx target, machine_mode mode)
{
  return expand_memset_arguments(tree_operand(call, 1), target, mode);
}

// Expands bzero as a memset of 0, with the length converted to size_t. The helper is called
// directly, not through a rewritten call, so on null the original bzero call is what remains.
// bzero has no value, hence the const0 target.
rtx expand_bzero_builtin(tree call)
{
  tree arguments = tree_operand(call, 1);
  if (!arguments_match_kinds(arguments, POINTER_TYPE, INTEGER_TYPE, VOID_TYPE))
    return nullptr;
  tree size = language_hooks->convert_to_type(standard_nodes[SN_SIZE_T], arg_at(arguments, 1));
  tree memset_arguments = list3(arg_at(arguments, 0), make_int_constant(0, 0), size);
  return expand_memset_arguments(memset_arguments, const0_rtx(), VOIDmode);
}

/* ---- Comparisons ---- */

static bool empty_string_p(const char *p)
{
  // A null P means an unknown text and counts as not empty.
  return p && p[0] == 0;
}

rtx expand_memcmp_builtin(tree, tree arguments, rtx target, machine_mode mode)
{
  if (!arguments_match_kinds(arguments, POINTER_TYPE, POINTER_TYPE, INTEGER_TYPE, VOID_TYPE))
    return nullptr;
  tree a = arg_at(arguments, 0), b = arg_at(arguments, 1), len = arg_at(arguments, 2);
  // Blocks of length 0 are equal, but both pointers are still evaluated.
  if (unsigned_host_zero_p(len)) {
    expand_for_effect(a);
    expand_for_effect(b);
    return const0_rtx();
  }
  if (!int_cst_fits_host_p(len, 1))
    return nullptr;
  uint64_t n = int_cst_low(len);
  const char *pa = constant_string_at(a), *pb = constant_string_at(b);
  // The host may compare N bytes only when both texts hold that many, terminators included. "abc"
  // against "abd" with N 3 gives -1.
  if (pa && pb && n <= strlen(pa) + 1 && n <= strlen(pb) + 1)
    return compile_time_sign(memcmp(pa, pb, n));
  if (n == 1)
    return expand_first_byte_difference(a, b, target, mode);
  /* The block-compare pattern is not used: the library call follows. */
  return nullptr;
}

/* The known length + 1 of the string at EXP, or null. */
static tree length_with_nul(tree exp)
{
  tree len = constant_string_length(exp);
  return len ? size_binop(PLUS_EXPR, len, size_constant_of_kind(1, SSIZETYPE)) : nullptr;
}

// Two known texts are compared now, an empty one reduces the call to a first-byte difference, and
// otherwise the call becomes a memcmp over a known length plus terminator. That length is enough,
// because two different strings differ at or before the terminator of either one.
rtx expand_strcmp_builtin(tree call, rtx target, machine_mode mode)
{
  tree arguments = tree_operand(call, 1);
  if (!arguments_match_kinds(arguments, POINTER_TYPE, POINTER_TYPE, VOID_TYPE))
    return nullptr;
  tree a = arg_at(arguments, 0), b = arg_at(arguments, 1);
  const char *pa = constant_string_at(a), *pb = constant_string_at(b);
  if (pa && pb)
    return compile_time_sign(strcmp(pa, pb));
  if (empty_string_p(pa) || empty_string_p(pb))
    return expand_first_byte_difference(a, b, target, mode);
  tree len1 = length_with_nul(a), len2 = length_with_nul(b);
  tree len;
  // A missing or variable LEN1 gives way to LEN2 when that has no side effects. Of two constants
  // the smaller is taken: strings of length 3 and 5 give 4 and 6, and 4 bytes are compared.
  if (!len1 || len1->code != INTEGER_CST) {
    if (len2 && !len2->f.side_effects_flag)
      len = len2;
    else if (!len1)
      return nullptr;
    else
      len = len1;
  } else if (len2 && len2->code == INTEGER_CST) {
    len = int_cst_less_p(len2, len1) ? len2 : len1;
  } else {
    len = len1;
  }
  // A variable length is computed from the offset inside the string argument, which the new call
  // evaluates as well, so side effects in it would happen twice.
  if (len->f.side_effects_flag || !builtin_declaration_table[BUILT_IN_MEMCMP])
    return nullptr;
  return expand_rewritten_call(BUILT_IN_MEMCMP, list3(a, b, len), target, mode);
}

rtx expand_strncmp_builtin(tree call, rtx target, machine_mode mode)
{
  tree arguments = tree_operand(call, 1);
  if (!arguments_match_kinds(arguments, POINTER_TYPE, POINTER_TYPE, INTEGER_TYPE, VOID_TYPE))
    return nullptr;
  tree a = arg_at(arguments, 0), b = arg_at(arguments, 1), count = arg_at(arguments, 2);
  if (unsigned_host_zero_p(count)) {
    expand_for_effect(a);
    expand_for_effect(b);
    return const0_rtx();
  }
  const char *pa = constant_string_at(a), *pb = constant_string_at(b);
  bool host_count = int_cst_fits_host_p(count, 1);
  if (host_count && pa && pb)
    return compile_time_sign(strncmp(pa, pb, int_cst_low(count)));
  // An empty string does not settle the matter while the count is variable: at run time the count
  // might be 0, and the result is then 0 whatever the first bytes are. A constant count is known
  // to be nonzero here.
  if (host_count && (int_cst_low(count) == 1 || empty_string_p(pa) || empty_string_p(pb)))
    return expand_first_byte_difference(a, b, target, mode);
  tree len1 = length_with_nul(a), len2 = length_with_nul(b);
  // Either string's length will do, as a difference shows no later than its terminator. Against
  // "abc" with count 10, the minimum below is MIN (4, 10) = 4.
  tree len = len1 && !len1->f.side_effects_flag   ? len1
             : len2 && !len2->f.side_effects_flag ? len2
                                                  : nullptr;
  if (!len || !builtin_declaration_table[BUILT_IN_MEMCMP])
    return nullptr;
  /* The minimum is taken in the count's unsigned type: a huge count must
     not turn into a negative length. */
  tree count_type = count->type;
  tree length =
      fold(build(MIN_EXPR, count_type, language_hooks->convert_to_type(count_type, len), count));
  return expand_rewritten_call(BUILT_IN_MEMCMP, list3(a, b, length), target, mode);
}

/* ---- Concatenation and spans ---- */

rtx expand_strcat_builtin(tree arguments, rtx target, machine_mode mode)
{
  if (!arguments_match_kinds(arguments, POINTER_TYPE, POINTER_TYPE, VOID_TYPE))
    return nullptr;
  // Appending an empty string leaves the destination as it is, so the call is worth its first
  // argument. An unknown text fails this test as well.
  if (!empty_string_p(constant_string_at(arg_at(arguments, 1))))
    return nullptr;
  return expand_normal(arg_at(arguments, 0), target, mode);
}

rtx expand_strncat_builtin(tree arguments, rtx target, machine_mode mode)
{
  if (!arguments_match_kinds(arguments, POINTER_TYPE, POINTER_TYPE, INTEGER_TYPE, VOID_TYPE))
    return nullptr;
  tree dest = arg_at(arguments, 0), src = arg_at(arguments, 1), count = arg_at(arguments, 2);
  const char *p = constant_string_at(src);
  // Nothing is appended in either case, so the value is DEST, with the other two arguments
  // evaluated for their side effects.
  if (unsigned_host_zero_p(count) || empty_string_p(p)) {
    expand_for_effect(src);
    expand_for_effect(count);
    return expand_normal(dest, target, mode);
  }
  // strncat adds a terminator even when the count runs out, so a count equal to the length already
  // matches strcat: for "abc" 3 is enough and 2 is not.
  if (p && int_cst_fits_host_p(count, 1) && int_cst_low(count) >= strlen(p))
    return expand_rewritten_call(BUILT_IN_STRCAT, list2(dest, src), target, mode);
  return nullptr;
}

rtx expand_strspn_builtin(tree arguments, rtx target, machine_mode mode)
{
  if (!arguments_match_kinds(arguments, POINTER_TYPE, POINTER_TYPE, VOID_TYPE))
    return nullptr;
  tree a = arg_at(arguments, 0), b = arg_at(arguments, 1);
  const char *pa = constant_string_at(a), *pb = constant_string_at(b);
  if (pa && pb)
    return expand_normal(size_int((int64_t) strspn(pa, pb)), target, mode);
  // An empty A has nothing to span and an empty B accepts no character, so one known empty text
  // settles the result as 0.
  if (empty_string_p(pa) || empty_string_p(pb)) {
    expand_for_effect(a);
    expand_for_effect(b);
    return const0_rtx();
  }
  return nullptr;
}

rtx expand_strcspn_builtin(tree arguments, rtx target, machine_mode mode)
{
  if (!arguments_match_kinds(arguments, POINTER_TYPE, POINTER_TYPE, VOID_TYPE))
    return nullptr;
  tree a = arg_at(arguments, 0), b = arg_at(arguments, 1);
  const char *pa = constant_string_at(a), *pb = constant_string_at(b);
  if (pa && pb)
    return expand_normal(size_int((int64_t) strcspn(pa, pb)), target, mode);
  if (empty_string_p(pa)) {
    expand_for_effect(b);
    return const0_rtx();
  }
  // With no character to stop at, the span runs to the terminator, which makes it strlen of A.
  if (empty_string_p(pb))
    return expand_rewritten_call(BUILT_IN_STRLEN, cons_list_node(nullptr, a, nullptr), target,
                                 mode);
  return nullptr;
}

/* ---- Output ---- */

rtx expand_builtin_fputs(tree arguments, int ignore, int unlocked)
{
  tree fputc_decl = builtin_declaration_table[unlocked ? BUILT_IN_FPUTC_UNLOCKED : BUILT_IN_FPUTC];
  tree fwrite_decl =
      builtin_declaration_table[unlocked ? BUILT_IN_FWRITE_UNLOCKED : BUILT_IN_FWRITE];
  // fputc and fwrite return other values than fputs, so the rewriting is limited to calls whose
  // value is ignored. For the same reason const0 can stand for the result below.
  if (!ignore || !fputc_decl || !fwrite_decl
      || !arguments_match_kinds(arguments, POINTER_TYPE, POINTER_TYPE, VOID_TYPE))
    return nullptr;
  tree string = arg_at(arguments, 0), stream = arg_at(arguments, 1);
  tree len = constant_string_length(string);
  if (!len || !int_cst_fits_host_p(len, 1))
    return nullptr;
  uint64_t n = int_cst_low(len);
  const char *p = constant_string_at(string);
  tree call;
  // Nothing is written for an empty string, but the stream expression is still evaluated.
  if (n == 0) {
    expand_for_effect(stream);
    return const0_rtx();
  } else if (n == 1 && p) {
    call = build_call_to_decl(fputc_decl, list2(make_int_constant((uint64_t) p[0], p[0] < 0 ? -1 : 0), stream));
  } else if (optimizing_for_size) {
    // fwrite takes four arguments where fputs takes two, so the original call is kept when size
    // counts.
    return nullptr;
  } else {
    tree size_one = size_constant_of_type(1, standard_nodes[SN_SIZE_T]);
    tree count = size_constant_of_type((int64_t) n, standard_nodes[SN_SIZE_T]);
    // Forms fwrite (STRING, 1, N, STREAM). N leaves out the terminator, which fputs does not write
    // either.
    call = build_call_to_decl(fwrite_decl,
                              cons_list_node(nullptr, string, list3(size_one, count, stream)));
  }
  expand_expr(call, const0_rtx(), VOIDmode, MODIFIER_NORMAL);
  return const0_rtx();
}
