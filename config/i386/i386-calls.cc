/* config/i386/i386-calls.cc: the calling convention: where arguments and
   return values go, the eightbyte classification, callee pops. */
#include "config/i386/i386.h"
#include "rtl/rtl.h"
#include "base/base.h"

#include <initializer_list>
#include <stdio.h>

namespace {

/* Integer argument registers in order: ax, dx, cx, bx, si, di.  The
   state's next_int_reg indexes this list; the numbers are the hard
   register numbers themselves. */
constexpr int int_arg_regs[6] = {AX_REG, DX_REG, CX_REG, BX_REG, SI_REG, DI_REG};
/* Integer return registers: ax, dx, di, si. */
constexpr int int_return_regs[4] = {AX_REG, DX_REG, DI_REG, SI_REG};

// Indexed by class value, so the order has to follow the enum.
constexpr const char *arg_class_names[X86_64_ARG_CLASS_COUNT] = {
  "no", "integer", "integerSI", "sse", "sseSF", "sseDF", "sseup", "x87",
  "x87up", "no"};

bool debug_arg_p() { return debug_arg_option != nullptr; }

// The SSE registers lie in two banks. Numbers 0 to 7 count from FIRST_SSE_REG. The second bank
// follows the eight extended integer registers, so n = 8 gives FIRST_REX_INT_REG + 8, the first
// number after them.
int sse_regno(int n) { return n < 8 ? FIRST_SSE_REG + n : FIRST_REX_INT_REG + n; }

// Library calls can pass a null type, which counts as a scalar and is classified by its mode.
bool aggregate_type_p(tree type)
{
  return type && (type->code == ARRAY_TYPE || type->code == RECORD_TYPE
                  || type->code == UNION_TYPE || type->code == QUAL_UNION_TYPE);
}

/* The argument's size in bytes: the mode's, or for BLK the type's (-1
   when that is not a constant). */
int64_t arg_bytes(machine_mode mode, tree type)
{
  if (mode == BLKmode)
    return type ? type_size_bytes_int(type) : -1;
  return mode_table[mode].bytes;
}

int arg_words(machine_mode mode, tree type)
{
  // Rounds up to whole eightbytes: 12 bytes give 19 / 8 = 2 words. An unknown size of -1 gives 6 /
  // 8 = 0.
  int64_t bytes = arg_bytes(mode, type);
  return (int) ((bytes + 7) / 8);
}

/* The integer registers an argument travels in, or 0 for the stack.
   Integer scalars, aggregates of known size and TI values take as many
   consecutive registers as they have words when that many are free. */
int arg_int_registers(const arg_passing_state *cum, machine_mode mode, tree type)
{
  switch (mode) {
  case QImode: case HImode: case SImode: case DImode: case TImode:
    break;
  case BLKmode:
    // A size unknown at compile time cannot be divided among registers, so the argument goes on
    // the stack.
    if (arg_bytes(mode, type) < 0)
      return 0;
    break;
  default:
    return 0;
  }
  int words = arg_words(mode, type);
  // An argument is never split between registers and stack: a 16-byte structure with one register
  // left gets none. function_arg and function_adv both ask here with the same state, which keeps
  // the register handed out and the count taken in step.
  return words <= cum->int_regs_left ? words : 0;
}

}  // namespace

// Combines the classes of two pieces that share an eightbyte, and the order of its arguments does
// not matter. The order of the tests does: memory beats integer, integer beats SSE and x87, and
// x87 met with SSE forces memory.
x86_64_arg_class merge_arg_classes(x86_64_arg_class a, x86_64_arg_class b)
{
  if (a == b)
    return a;
  if (a == X86_64_NO_CLASS)
    return b;
  if (b == X86_64_NO_CLASS)
    return a;
  if (a == X86_64_MEMORY_CLASS || b == X86_64_MEMORY_CLASS)
    return X86_64_MEMORY_CLASS;
  // Both classes say that just the low 32 bits are in use, as in a union of int and float, so a
  // 32-bit integer move is still enough. In a structure of int then float, the float sits at bit
  // 32, has the SSE class instead, and the merge gives INTEGER.
  if ((a == X86_64_INTEGERSI_CLASS && b == X86_64_SSESF_CLASS)
      || (b == X86_64_INTEGERSI_CLASS && a == X86_64_SSESF_CLASS))
    return X86_64_INTEGERSI_CLASS;
  if (a == X86_64_INTEGER_CLASS || a == X86_64_INTEGERSI_CLASS
      || b == X86_64_INTEGER_CLASS || b == X86_64_INTEGERSI_CLASS)
    return X86_64_INTEGER_CLASS;
  if (a == X86_64_X87_CLASS || a == X86_64_X87UP_CLASS
      || b == X86_64_X87_CLASS || b == X86_64_X87UP_CLASS)
    return X86_64_MEMORY_CLASS;
  // What is left is two different classes of the SSE family. Two floats in one eightbyte give
  // SSESF and SSE, and the merged class covers the full 64 bits.
  return X86_64_SSE_CLASS;
}

namespace {

// Merges each field into the eightbytes it covers. The entries must have been set to NO_CLASS
// beforehand, which classify_aggregate does. Returns 0 as soon as one field needs memory, since
// that sends the whole record there.
int classify_record(tree type, x86_64_arg_class *classes, int bit_offset)
{
  for (tree field = type->typ.values; field; field = field->chain) {
    if (field->code != FIELD_DECL)
      continue;
    int64_t bitpos = field_bit_offset_int(field);
    /* CLASSES starts at the eightbyte holding the record's start, which
       lies bit_offset mod 64 bits into it. */
    int64_t start = bitpos + bit_offset % 64;
    if (field->decl.bit_field_flag) {
      int64_t bitsize = tree_low_cst(field->decl.size, 1);
      // A bit-field counts as integer in each eightbyte it touches. With start 60 and size 8 the
      // loop runs from 0 to below 131 / 64 = 2, so both eightbytes are marked. The bound of 4 is
      // the size of the class array.
      for (int64_t i = start / 64; i < (start + bitsize + 63) / 64 && i < 4; i++)
        classes[i] = merge_arg_classes(X86_64_INTEGER_CLASS, classes[i]);
      continue;
    }
    x86_64_arg_class sub[4];
    // The offset is reduced modulo 256 bits because that is the strictest alignment
    // classify_scalar tests, so the reduced value still shows a misplaced field.
    int n = classify_argument((machine_mode) field->type->typ.mode, field->type, sub,
                              (int) ((bitpos + bit_offset) % 256));
    if (!n)
      return 0;
    // The field's classes count from its own first eightbyte, so they are shifted by start / 64: a
    // double at bit 64 puts its single class into entry 1.
    for (int64_t i = 0; i < n && start / 64 + i < 4; i++)
      classes[start / 64 + i] = merge_arg_classes(sub[i], classes[start / 64 + i]);
  }
  return 1;
}

// Classifies one element and repeats its classes over the array's words, so a double[2] gets SSEDF
// twice from a single sub entry.
int classify_array(tree type, int64_t bytes, int words, x86_64_arg_class *classes,
                   int bit_offset)
{
  tree element = type->type;
  x86_64_arg_class sub[4];
  int n = classify_argument((machine_mode) element->typ.mode, element, sub, bit_offset);
  if (!n)
    return 0;
  // The single-float class covers 32 bits, but neighbouring elements share an eightbyte, so the
  // class is widened to carry all 64.
  if (sub[0] == X86_64_SSESF_CLASS)
    sub[0] = X86_64_SSE_CLASS;
  // The 32-bit class holds just for an array of exactly 4 bytes. A char[4] keeps it, while an
  // int[2] fills the eightbyte and becomes INTEGER.
  if (sub[0] == X86_64_INTEGERSI_CLASS && bytes != 4)
    sub[0] = X86_64_INTEGER_CLASS;
  for (int i = 0; i < words; i++)
    classes[i] = sub[i % n];
  return 1;
}

// Members overlap from the union's start, so their classes are merged from entry 0 at one common
// offset. A union of double and long merges SSEDF with INTEGER and travels as INTEGER.
int classify_union(tree type, x86_64_arg_class *classes, int bit_offset)
{
  for (tree field = type->typ.values; field; field = field->chain) {
    if (field->code != FIELD_DECL)
      continue;
    x86_64_arg_class sub[4];
    int n = classify_argument((machine_mode) field->type->typ.mode, field->type, sub,
                              bit_offset);
    if (!n)
      return 0;
    for (int i = 0; i < n; i++)
      classes[i] = merge_arg_classes(sub[i], classes[i]);
  }
  return 1;
}

int classify_aggregate(tree type, int64_t bytes, int words, x86_64_arg_class *classes,
                       int bit_offset)
{
  // Aggregates above two eightbytes go to memory whatever they contain, and a return of 0 means
  // memory throughout the classification.
  if (bytes > 16)
    return 0;
  for (int i = 0; i < words; i++)
    classes[i] = X86_64_NO_CLASS;
  // An empty aggregate reports one eightbyte without a class. Returning its word count of 0 would
  // be read as memory.
  if (words == 0) {
    classes[0] = X86_64_NO_CLASS;
    return 1;
  }
  int ok;
  if (type->code == RECORD_TYPE)
    ok = classify_record(type, classes, bit_offset);
  else if (type->code == ARRAY_TYPE)
    ok = classify_array(type, bytes, words, classes, bit_offset);
  else if (type->code == UNION_TYPE || type->code == QUAL_UNION_TYPE)
    ok = classify_union(type, classes, bit_offset);
  else
    abort_with_location("config/i386/i386", 1851, "classify_argument");
  if (!ok)
    return 0;
  // Merging can break up a pair whose second half depends on the first. In a union of a 16-byte
  // vector and a long, entry 0 becomes INTEGER and leaves SSEUP behind it with no SSE register to
  // extend, so that half becomes an SSE eightbyte of its own.
  for (int i = 0; i < words; i++) {
    if (classes[i] == X86_64_MEMORY_CLASS)
      return 0;
    if (classes[i] == X86_64_SSEUP_CLASS && (i == 0 || classes[i - 1] != X86_64_SSE_CLASS))
      classes[i] = X86_64_SSE_CLASS;
    if (classes[i] == X86_64_X87UP_CLASS && (i == 0 || classes[i - 1] != X86_64_X87_CLASS))
      classes[i] = X86_64_SSE_CLASS;
  }
  return words;
}

int fill_classes(x86_64_arg_class *classes, std::initializer_list<x86_64_arg_class> list)
{
  int n = 0;
  for (x86_64_arg_class c : list)
    classes[n++] = c;
  return n;
}

int classify_scalar(machine_mode mode, x86_64_arg_class *classes, int bit_offset)
{
  if (mode != VOIDmode && mode != BLKmode) {
    // A value not aligned to its own size goes to memory, as a double at bit 32 of a packed
    // structure does. The two extended modes are given explicit alignments, and a mode of zero
    // bits skips the test, which also avoids a modulo by zero.
    int align = mode == XFmode ? 128 : mode == XCmode ? 256 : (int) mode_bits(mode);
    if (align && bit_offset % align)
      return 0;
  }
  switch (mode) {
  case QImode: case HImode: case SImode: case DImode:
  case CQImode: case CHImode: case CSImode:
    // An int at bit 0 ends at bit 32 and can use a 32-bit register. At bit 32 it ends at 64, so
    // the full eightbyte has to be moved.
    classes[0] = bit_offset + (int) mode_bits(mode) <= 32 ? X86_64_INTEGERSI_CLASS
                                                          : X86_64_INTEGER_CLASS;
    return 1;
  case TImode: case CDImode:
    return fill_classes(classes, {X86_64_INTEGER_CLASS, X86_64_INTEGER_CLASS});
  case CTImode:
    return fill_classes(classes, {X86_64_INTEGER_CLASS, X86_64_INTEGER_CLASS,
                                  X86_64_INTEGER_CLASS, X86_64_INTEGER_CLASS});
  case SFmode:
    // A float in the upper half of an eightbyte cannot be moved as a single SFmode value, since
    // the register must carry the lower half too.
    classes[0] = bit_offset % 64 == 0 ? X86_64_SSESF_CLASS : X86_64_SSE_CLASS;
    return 1;
  case DFmode:
    classes[0] = X86_64_SSEDF_CLASS;
    return 1;
  case SCmode: case V2SImode: case V4HImode: case V8QImode: case V2SFmode:
    classes[0] = X86_64_SSE_CLASS;
    return 1;
  case DCmode:
    return fill_classes(classes, {X86_64_SSEDF_CLASS, X86_64_SSEDF_CLASS});
  case V4SImode: case V4SFmode:
    return fill_classes(classes, {X86_64_SSE_CLASS, X86_64_SSEUP_CLASS});
  case TFmode:
    return fill_classes(classes, {X86_64_X87_CLASS, X86_64_X87UP_CLASS});
  case TCmode:
    return fill_classes(classes, {X86_64_X87_CLASS, X86_64_X87UP_CLASS,
                                  X86_64_X87_CLASS, X86_64_X87UP_CLASS});
  case VOIDmode: case BLKmode:
    return 0;
  default:
    abort_with_location("config/i386/i386", 1954, "classify_argument");
  }
}

}  // namespace

// Fills one class for each eightbyte and returns their number, or 0 when the value belongs in
// memory. BIT_OFFSET is the value's position inside an enclosing aggregate. The function calls
// itself through the record, array and union helpers, which pass each member's offset down.
int classify_argument(machine_mode mode, tree type, x86_64_arg_class classes[4],
                      int bit_offset)
{
  int64_t bytes = arg_bytes(mode, type);
  if (mode == BLKmode && bytes < 0)
    return 0;
  // The bytes before the value in its first eightbyte count as well: 8 bytes starting at bit 32
  // give (8 + 4 + 7) / 8 = 2, since they straddle two eightbytes.
  int words = (int) ((bytes + (bit_offset % 64) / 8 + 7) / 8);
  if (!aggregate_type_p(type))
    return classify_scalar(mode, classes, bit_offset);
  int n = classify_aggregate(type, bytes, words, classes, bit_offset);
  /* An aggregate of another mode (a union holding a long double) cannot
     be moved through the x87 register its classes name: memory. */
  if (mode != TFmode && mode != XFmode)
    for (int i = 0; i < n; i++)
      if (classes[i] == X86_64_X87_CLASS || classes[i] == X86_64_X87UP_CLASS)
        return 0;
  return n;
}

// Counts the registers of each kind that a value needs. Returns 0 for memory, in which case the
// counts are not a usable answer.
int examine_argument(machine_mode mode, tree type, int in_return, int *int_count,
                     int *sse_count)
{
  x86_64_arg_class classes[4];
  int n = classify_argument(mode, type, classes, 0);
  *int_count = *sse_count = 0;
  if (!n)
    return 0;
  for (int i = 0; i < n; i++) {
    switch (classes[i]) {
    case X86_64_INTEGER_CLASS: case X86_64_INTEGERSI_CLASS:
      ++*int_count;
      break;
    case X86_64_SSE_CLASS: case X86_64_SSESF_CLASS: case X86_64_SSEDF_CLASS:
      ++*sse_count;
      break;
    // The upper half of a vector lives in the SSE register already counted for its lower half, and
    // padding needs no register.
    case X86_64_NO_CLASS: case X86_64_SSEUP_CLASS:
      break;
    // An x87 value is returned in a floating register but is passed in memory, so the same type
    // gets different answers depending on IN_RETURN. Neither counter moves for it.
    case X86_64_X87_CLASS: case X86_64_X87UP_CLASS:
      if (!in_return)
        return 0;
      break;
    default:
      abort_with_location("config/i386/i386", 1995, "examine_argument");
    }
  }
  return 1;
}

namespace {

void trace_classes(const x86_64_arg_class *classes, int n)
{
  if (!n) {
    fputs("Memory class\n", stderr);
    return;
  }
  fputs("Classes:", stderr);
  for (int i = 0; i < n; i++)
    fprintf(stderr, " %s", arg_class_names[classes[i]]);
  fputs("\n", stderr);
}

// SSE_FIRST is an index for sse_regno, not a hard register number, while INT_REGS points at the
// hard register to use first. An empty aggregate has no class and yields null.
rtx single_class_container(machine_mode mode, x86_64_arg_class c, const int *int_regs,
                           int sse_first)
{
  switch (c) {
  case X86_64_INTEGER_CLASS: case X86_64_INTEGERSI_CLASS:
    return reg_rtx_for_regno(mode, int_regs[0]);
  case X86_64_SSE_CLASS: case X86_64_SSESF_CLASS: case X86_64_SSEDF_CLASS:
    return reg_rtx_for_regno(mode, sse_regno(sse_first));
  case X86_64_X87_CLASS:
    return reg_rtx_for_regno(mode, FIRST_STACK_REG);
  case X86_64_NO_CLASS:
    return nullptr;
  default:
    abort_with_location("config/i386/i386", 2061, "construct_container");
  }
}

/* The mode of integer eightbyte I of a value of BYTES bytes. */
machine_mode integer_piece_mode(x86_64_arg_class c, int64_t bytes, int i)
{
  // The last piece may be shorter than 8 bytes: in a 12-byte structure piece 1 has 4 bytes left
  // and uses SImode. Three bytes make 24 bits, and where no integer mode has that size DImode is
  // used.
  int64_t left = bytes - 8 * i;
  if (left > 0 && left < 8) {
    machine_mode m = mode_of_size_in_class((unsigned) left * 8, MODE_CLASS_INT);
    return m == VOIDmode ? DImode : m;
  }
  return c == X86_64_INTEGERSI_CLASS ? SImode : DImode;
}

rtx parallel_container(machine_mode mode, tree type, const x86_64_arg_class *classes,
                       int n, const int *int_regs, int sse_first)
{
  rtx elements[4];
  // The two counters advance separately. A structure of long then double takes the first integer
  // register and the first SSE register, not the second of either.
  int count = 0, next_int = 0, next_sse = sse_first;
  int64_t bytes = arg_bytes(mode, type);
  for (int i = 0; i < n; i++) {
    rtx reg;
    switch (classes[i]) {
    case X86_64_NO_CLASS:
      continue;
    case X86_64_INTEGER_CLASS: case X86_64_INTEGERSI_CLASS:
      reg = reg_rtx_for_regno(integer_piece_mode(classes[i], bytes, i),
                              int_regs[next_int++]);
      break;
    case X86_64_SSESF_CLASS:
      reg = reg_rtx_for_regno(SFmode, sse_regno(next_sse++));
      break;
    case X86_64_SSEDF_CLASS:
      reg = reg_rtx_for_regno(DFmode, sse_regno(next_sse++));
      break;
    case X86_64_SSE_CLASS:
      reg = reg_rtx_for_regno(DImode, sse_regno(next_sse++));
      break;
    default:
      abort_with_location("config/i386/i386", 2128, "construct_container");
    }
    // The offset follows the eightbyte index and not the number of registers used, so a skipped
    // NO_CLASS piece leaves the later offsets right.
    elements[count++] = make_rtx_ee(EXPR_LIST, VOIDmode, reg, make_shared_const_int(8 * i));
  }
  return make_rtx_E(PARALLEL, mode, rtx_vector_from_array(count, elements));
}

}  // namespace

rtx construct_container(machine_mode mode, tree type, int in_return, int int_free,
                        int sse_free, const int *int_regs, int sse_first)
{
  x86_64_arg_class classes[4];
  int n = classify_argument(mode, type, classes, 0);
  if (debug_arg_p())
    trace_classes(classes, n);
  int int_needed, sse_needed;
  // Registers are given for the whole value or not at all. Null tells the caller that the value is
  // in memory or that too few registers are free.
  if (!n || !examine_argument(mode, type, in_return, &int_needed, &sse_needed)
      || int_needed > int_free || sse_needed > sse_free)
    return nullptr;
  // SCmode is left out because its two floats share one eightbyte. It falls through to a PARALLEL
  // that describes them as one DImode piece in an SSE register.
  if (n == 1 && mode != SCmode)
    return single_class_container(mode, classes[0], int_regs, sse_first);
  if (n == 2 && classes[0] == X86_64_SSE_CLASS && classes[1] == X86_64_SSEUP_CLASS)
    return reg_rtx_for_regno(mode, sse_regno(sse_first));
  if (n == 2 && classes[0] == X86_64_X87_CLASS && classes[1] == X86_64_X87UP_CLASS)
    return reg_rtx_for_regno(TFmode, FIRST_STACK_REG);
  // A REG wider than one word occupies consecutive hard registers, so this short form is valid
  // just when the first two numbers of the list are adjacent. Otherwise the pieces are listed one
  // by one.
  if (n == 2 && classes[0] == X86_64_INTEGER_CLASS && classes[1] == X86_64_INTEGER_CLASS
      && (mode == CDImode || mode == TImode) && int_regs[0] + 1 == int_regs[1])
    return reg_rtx_for_regno(mode, int_regs[0]);
  if (n == 4 && classes[0] == X86_64_X87_CLASS && classes[1] == X86_64_X87UP_CLASS
      && classes[2] == X86_64_X87_CLASS && classes[3] == X86_64_X87UP_CLASS)
    return reg_rtx_for_regno(TCmode, FIRST_STACK_REG);
  return parallel_container(mode, type, classes, n, int_regs, sse_first);
}

void init_cumulative_args(arg_passing_state *cum, tree fntype, rtx libname)
{
  if (debug_arg_p()) {
    fputs("\ninit_cumulative_args (", stderr);
    if (fntype)
      fprintf(stderr, "fntype code = %s, ret code = %s", node_code_names[fntype->code],
              node_code_names[fntype->type->code]);
    else
      fputs("no fntype", stderr);
    if (libname)
      fprintf(stderr, ", libname = %s", symbol_name(libname));
  }
  *cum = arg_passing_state{};
  cum->int_regs_left = regparm_count;
  cum->sse_regs_left = 8;
  // A prototype whose parameter list does not end in void takes variable arguments. Such a
  // function gets no argument registers, which agrees with ix86_prepare_varargs_entry saving none.
  if (cum->int_regs_left && fntype) {
    tree last = nullptr;
    for (tree p = fntype->typ.values; p; p = p->chain)
      last = p;
    if (last && last->list.value != void_type()) {
      cum->int_regs_left = 0;
      cum->maybe_variadic = 1;
    }
  }
  if ((!fntype && !libname) || (fntype && !fntype->typ.values))
    cum->maybe_variadic = 1;
  if (debug_arg_p())
    fprintf(stderr, ", nregs=%d )\n", cum->int_regs_left);
}

// Null means the stack. The state is left untouched, so function_adv has to follow with the same
// mode and type before the next argument is placed.
rtx function_arg(arg_passing_state *cum, machine_mode mode, tree type, int named)
{
  if (mode == VOIDmode)
    return constm1_rtx();
  int words = arg_words(mode, type);
  int nregs = arg_int_registers(cum, mode, type);
  // A value of several words is a single REG at the first free register and extends over the next
  // hard register numbers, so the list must stay in numeric order.
  rtx reg = nregs ? reg_rtx_for_regno(mode, int_arg_regs[cum->next_int_reg]) : nullptr;
  if (debug_arg_p()) {
    fprintf(stderr, "function_arg (size=%d, wds=%2d, nregs=%d, mode=%4s, named=%d",
            words, cum->stack_words, cum->int_regs_left, mode_name(mode), named);
    if (reg)
      fprintf(stderr, ", reg=%%e%s", hard_register_names[int_arg_regs[cum->next_int_reg]]);
    else
      fputs(", stack", stderr);
    fputs(" )\n", stderr);
  }
  return reg;
}

/* The integer counters move by exactly the registers function_arg gave;
   an argument that went on the stack adds its words (floating scalars
   only count against the SSE registers, which carry no arguments). */
void function_adv(arg_passing_state *cum, machine_mode mode, tree type, int named)
{
  int words = arg_words(mode, type);
  if (debug_arg_p())
    fprintf(stderr, "function_adv (sz=%d, wds=%2d, nregs=%d, mode=%s, named=%d)\n\n",
            words, cum->stack_words, cum->int_regs_left, mode_name(mode), named);
  int nregs = arg_int_registers(cum, mode, type);
  if (nregs) {
    cum->int_regs_left -= nregs;
    cum->next_int_reg += nregs;
    return;
  }
  int int_count, sse_count;
  // Integer modes and BLKmode are excluded, because reaching this point means they found too few
  // registers and must add to stack_words. A double takes sse_regs_left from 8 to 7 instead.
  if (mode != QImode && mode != HImode && mode != SImode && mode != DImode
      && mode != TImode && mode != BLKmode
      && examine_argument(mode, type, 0, &int_count, &sse_count) && int_count == 0
      && sse_count <= cum->sse_regs_left) {
    cum->sse_regs_left -= sse_count;
    cum->next_sse_reg += sse_count;
    return;
  }
  cum->stack_words += words;
}

unsigned ix86_arg_alignment(machine_mode mode, tree type)
{
  unsigned align;
  if (type)
    align = type->typ.align;
  else {
    unsigned bits = mode_bits(mode);
    // A 96-bit mode gives 32 here, which the lower limit then raises to 64. The result stays
    // between 64 and 128 bits.
    align = bits & -bits;               /* the largest power of two dividing it */
  }
  if (align < 64)
    align = 64;
  return align > 128 ? 128 : align;
}

// The caller removes the arguments, whatever the function's type or their size.
int ix86_callee_pop_bytes(tree, tree, int)
{
  return 0;
}

rtx ix86_return_value_rtx(tree type)
{
  machine_mode mode = (machine_mode) type->typ.mode;
  // The 6 and 8 are upper limits on free registers. A value has at most four classes, so the four
  // entries of int_return_regs cannot be overrun.
  rtx value = construct_container(mode, type, 1, 6, 8, int_return_regs, 0);
  return value ? value : reg_rtx_for_regno(mode, AX_REG);
}

// Library calls have no type to classify, so the mode alone decides. Scalars must agree with
// ix86_return_value_rtx: DFmode gives the first SSE register on both paths.
rtx ix86_libcall_value_rtx(machine_mode mode)
{
  switch (mode) {
  case SFmode: case DFmode: case SCmode: case DCmode:
    return reg_rtx_for_regno(mode, FIRST_SSE_REG);
  case TFmode: case TCmode:
    return reg_rtx_for_regno(mode, FIRST_STACK_REG);
  default:
    return reg_rtx_for_regno(mode, AX_REG);
  }
}

int ix86_returns_in_memory_p(tree type)
{
  int int_count, sse_count;
  // IN_RETURN is 1, so an x87 value counts as returned in a register. Passing 0 would report it as
  // memory.
  return !examine_argument((machine_mode) type->typ.mode, type, 1, &int_count, &sse_count);
}

/* bx carries the fourth integer argument, so it answers 1 with ax, dx,
   cx, si and di; the r8 and r9 of the other register list stay. */
int ix86_arg_register_p(int regno)
{
  switch (regno) {
  case AX_REG: case DX_REG: case CX_REG: case BX_REG: case SI_REG: case DI_REG:
  case FIRST_REX_INT_REG: case FIRST_REX_INT_REG + 1:
    return 1;
  default:
    return target_sse_p() && sse_regno_p(regno);
  }
}

int ix86_value_register_p(int regno)
{
  return regno == AX_REG || regno == FIRST_STACK_REG
         || (regno == FIRST_SSE_REG && target_sse_p());
}

/* A variadic function finds every argument on the stack: no registers
   are saved on entry and there are no pretend arguments. */
void ix86_prepare_varargs_entry(arg_passing_state *, machine_mode, tree, int *, int)
{
}
