/* rtl/rtlanal.cc: questions asked about rtx expressions: a value's sign
   extension to a mode's width and the tree code of an arithmetic code,
   stability, side effects and traps, mentions and register overlap, the
   generic walkers, in-place replacement, the canonical operand order and
   the register offsets of SUBREGs of hard registers, the sign of a
   constant. */
#include "rtl/rtl.h"
#include "rtl/rtl-internal.h"

// Answers structural questions about rtx trees and rewrites them in place, mostly by recursion: a
// switch settles the codes that have a rule of their own, and the rest go through any_operand or a
// loop over the format string. In that string 'e' marks a single expression and 'E' a vector of
// them; operands can be null, so walkers either filter them or accept null on entry. Register
// overlap works on half-open ranges [first, end), with widths from register_extent and SUBREG
// starting points from hard_regno_of_subreg. replace_rtx and substitute_regs_by_map store into the
// tree they are given, so whoever shares that tree sees the change.
int64_t sign_extend_to_mode_width(int64_t value, machine_mode mode)
{
  // BImode is singled out because its true value must stay 1; sign extension from a single bit
  // would turn it into -1.
  if (mode == BImode)
    return value & 1;
  unsigned bits = mode_bits(mode);
  // From 64 bits up the value already fills the int64_t, and above 64 the shift below would be
  // undefined.
  if (bits >= 64)
    return value;
  uint64_t m = (uint64_t) 1 << (bits - 1);
  // Masks to the width, then flips and subtracts the sign bit, which carries it upward. With 8
  // bits m is 0x80: 0xff flips to 0x7f and less 0x80 is -1, while 0x7f flips to 0xff and less 0x80
  // is still 127. Unsigned arithmetic keeps the wrap defined.
  return (int64_t) ((((uint64_t) value & (2 * m - 1)) ^ m) - m);
}

// Serves the folding of reals, hence DIV maps to the real division RDIV_EXPR. A code outside the
// listed ones gives LAST_TREE_CODE as the "no match" value.
int tree_code_for_rtx_code(rtx_code code)
{
  switch (code) {
  case PLUS: return PLUS_EXPR;
  case MINUS: return MINUS_EXPR;
  case MULT: return MULT_EXPR;
  case DIV: return RDIV_EXPR;
  case SMIN: return MIN_EXPR;
  case SMAX: return MAX_EXPR;
  default: return LAST_TREE_CODE;
  }
}

// Counts the consecutive register numbers a value takes. The mode matters for hard registers,
// numbered below FIRST_VIRTUAL_REGNO; a virtual or pseudo register counts as one however wide its
// mode, so its range is [r, r + 1).
int register_extent(int regno, machine_mode mode)
{
  return regno < FIRST_VIRTUAL_REGNO ? rtl_upper_services->hard_regno_nregs(regno, mode) : 1;
}

/* True when FN holds for some 'e' operand or vector element of X, both
   walked from the last to the first. */
template <class F> static bool any_operand(rtx x, F fn)
{
  // The walk stops at the first hit, so FN may leave what it found in captured state, as
  // find_reg_with_regno does. FN is handed null operands too and has to cope with them.
  const char *format = rtx_format_table[x->code];
  for (int i = rtx_length_table[x->code] - 1; i >= 0; i--)
    if (format[i] == 'e') {
      if (fn(rtx_op(x, i)))
        return true;
    } else if (format[i] == 'E') {
      for (int j = rtx_vec_length(x, i) - 1; j >= 0; j--)
        if (fn(rtx_vec_elt(x, i, j)))
          return true;
    }
  return false;
}

// Compares by pointer, so a separately built REG of the same number does not match. The argument
// pointer counts only while its register is fixed, since otherwise the register could be given
// other values.
static bool fixed_arg_pointer_p(rtx x)
{
  return x == arg_pointer_rtx() && fixed_register_flags[ARG_POINTER_REGNUM];
}

// Registers taken to keep one value throughout a function. The stack pointer is absent because it
// moves, although address_may_fault_p does accept it as a base. The null test keeps an unset
// pic_register_rtx out of the comparison.
static bool stable_register_p(rtx x)
{
  return x == frame_pointer_rtx() || x == hard_frame_pointer_rtx()
         || fixed_arg_pointer_p(x) || (pic_register_rtx && x == pic_register_rtx);
}

/* Value stability. */

int rtx_may_change_p(rtx x)
{
  // A nonzero answer means that a change cannot be ruled out. A code without a case of its own is
  // as variable as its operands.
  switch (x->code) {
  case QUEUED:
    return 1;
  case ASM_OPERANDS:
    if (x->volatil)
      return 1;
    break;
  // ADDRESSOF counts as constant here, whereas rtx_not_invariant_p gives it no case and looks at
  // its operands.
  case CONST_INT: case CONST_DOUBLE: case CONST_VECTOR: case CONST:
  case LABEL_REF: case SYMBOL_REF: case ADDRESSOF:
    return 0;
  case REG:
    // The unchanging flag is enough here; rtx_not_invariant_p ignores it on registers and accepts
    // just the stable ones.
    return !(stable_register_p(x) || x->unchanging);
  case MEM:
    // Constant memory still varies when its address does, so both the flag and a steady address
    // are needed for 0.
    return !x->unchanging || rtx_may_change_p(mem_address(x));
  default:
    break;
  }
  return any_operand(x, [](rtx op) { return op && rtx_may_change_p(op); });
}

// Stricter than rtx_may_change_p about registers. FOR_ALIAS is handed down unchanged through the
// recursion and makes a difference only at a LO_SUM.
int rtx_not_invariant_p(rtx x, int for_alias)
{
  switch (x->code) {
  case QUEUED:
    return 1;
  case ASM_OPERANDS:
    if (x->volatil)
      return 1;
    break;
  case CONST_INT: case CONST_DOUBLE: case CONST_VECTOR: case CONST:
  case LABEL_REF: case SYMBOL_REF:
    return 0;
  case REG:
    return !stable_register_p(x);
  case MEM:
    return !x->unchanging || rtx_not_invariant_p(mem_address(x), for_alias);
  case LO_SUM:
    // For alias questions the low part in operand 1 is enough to identify the address, so a
    // varying register in operand 0 is disregarded.
    if (for_alias)
      return rtx_not_invariant_p(rtx_op(x, 1), for_alias);
    return rtx_not_invariant_p(rtx_op(x, 0), for_alias)
           || rtx_not_invariant_p(rtx_op(x, 1), for_alias);
  default:
    break;
  }
  return any_operand(x, [&](rtx op) {
    return op && rtx_not_invariant_p(op, for_alias);
  });
}

int varying_mem_mentioned_p(rtx x, int for_alias)
{
  if (!x)
    return 0;
  // A BLKmode MEM counts whatever its address, since its mode does not give its size. The search
  // ends at the outermost MEM, whose address rtx_not_invariant_p examines in full.
  if (x->code == MEM)
    return x->mode == BLKmode || rtx_not_invariant_p(mem_address(x), for_alias);
  return any_operand(x, [&](rtx op) {
    return varying_mem_mentioned_p(op, for_alias);
  });
}

// Errs towards 1: an address form that is not recognized is taken to trap.
int address_may_fault_p(rtx addr)
{
  switch (addr->code) {
  case CONST: case PRE_DEC: case PRE_INC: case POST_DEC: case POST_INC:
  case POST_MODIFY:
    return address_may_fault_p(rtx_op(addr, 0));
  // PRE_MODIFY accesses memory at the updated address, described by operand 1, while POST_MODIFY
  // above uses the old one in operand 0.
  case PRE_MODIFY: case LO_SUM:
    return address_may_fault_p(rtx_op(addr, 1));
  case REG:
    // Virtual registers stand for places in the frame until they are replaced, so they rank with
    // the frame and stack pointers. The range includes both ends.
    return !(addr == frame_pointer_rtx() || addr == hard_frame_pointer_rtx()
             || addr == stack_pointer_rtx() || fixed_arg_pointer_p(addr)
             || (reg_number(addr) >= FIRST_VIRTUAL_REGNO
                 && reg_number(addr) <= LAST_VIRTUAL_REGNO));
  case SYMBOL_REF:
    return addr->integrated;
  case LABEL_REF:
    return 0;
  case PLUS:
    // A good base plus an integer is accepted whatever the integer: the frame pointer plus 16
    // gives 0.
    if (!address_may_fault_p(rtx_op(addr, 0))
        && rtx_op(addr, 1)->code == CONST_INT)
      return 0;
    // The remaining accepted sum is the PIC register plus a constant. The register by itself would
    // be rejected by the REG case, hence the separate test.
    return !(pic_register_rtx && rtx_op(addr, 0) == pic_register_rtx
             && constant_rtx_p(rtx_op(addr, 1)));
  default:
    return 1;
  }
}

// Looks for the integer as second operand of one PLUS or MINUS, under at most one CONST: (plus x
// 8) gives 8 and (minus x 8) gives -8. The result 0 also covers forms it does not recognize, so it
// does not prove that there is no offset.
int64_t address_constant_offset(rtx x)
{
  if (x->code == CONST)
    x = rtx_op(x, 0);
  if (x->code == PLUS && rtx_op(x, 1)->code == CONST_INT)
    return const_int_value(rtx_op(x, 1));
  if (x->code == MINUS && rtx_op(x, 1)->code == CONST_INT)
    return -const_int_value(rtx_op(x, 1));
  return 0;
}

// Companion to address_constant_offset: yields S from (const (plus S 8)). It insists on the CONST
// wrapper and reports failure as null.
rtx const_base_term(rtx x)
{
  if (x->code != CONST)
    return nullptr;
  rtx inner = rtx_op(x, 0);
  if ((inner->code == PLUS || inner->code == MINUS)
      && rtx_op(inner, 1)->code == CONST_INT)
    return rtx_op(inner, 0);
  return nullptr;
}

/* Side effects and traps. */

static bool leaf_without_effects_p(rtx x)
{
  // Called before the callers' own switches so that common leaves need no walk over operands.
  // CONST is listed, so the expression inside it is not searched. X must not be null.
  switch (x->code) {
  case CONST_INT: case CONST_DOUBLE: case CONST_VECTOR: case CONST: case REG:
  case SCRATCH: case PC: case CC0: case LABEL_REF: case SYMBOL_REF:
    return true;
  default:
    return false;
  }
}

// Narrower than mentions_volatile_p: a volatile MEM or a CALL does not count by itself.
int has_volatile_asm_or_unspec_p(rtx x)
{
  if (leaf_without_effects_p(x))
    return 0;
  switch (x->code) {
  case ASM_INPUT: case ASM_OPERANDS:
    if (x->volatil)
      return 1;
    break;
  case UNSPEC_VOLATILE:
    return 1;
  // Named one by one so that the range test in the default case cannot cut them off; each may hold
  // a volatile asm or unspec further down.
  case UNSPEC: case PREFETCH: case SET: case USE: case RETURN: case TRAP_IF:
  case RESX: case CONST_STRING: case VALUE: case SUBREG: case STRICT_LOW_PART:
  case CONCAT:
    break;
  default:
    // Depends on the order of the codes in the enumeration: those strictly between ASM_INPUT and
    // CC0 give 0 unless listed above. A new code in that range that can contain a volatile operand
    // needs its own case.
    if (x->code > ASM_INPUT && x->code < CC0)
      return 0;
    break;
  }
  return any_operand(x, [](rtx op) {
    return op && has_volatile_asm_or_unspec_p(op);
  });
}

int mentions_volatile_p(rtx x)
{
  if (leaf_without_effects_p(x))
    return 0;
  switch (x->code) {
  case ASM_INPUT: case ASM_OPERANDS: case MEM:
    if (x->volatil)
      return 1;
    break;
  case UNSPEC_VOLATILE: case CALL:
    return 1;
  // A CLOBBER ends the search here without a look at its destination, even if that is a volatile
  // MEM.
  case CLOBBER: case ADDR_VEC: case ADDR_DIFF_VEC:
    return 0;
  default:
    break;
  }
  return any_operand(x, [](rtx op) { return op && mentions_volatile_p(op); });
}

// Extends mentions_volatile_p with the auto-modify addresses. The simplifier asks this before it
// drops an operand from a result.
int has_side_effects_p(rtx x)
{
  if (leaf_without_effects_p(x))
    return 0;
  switch (x->code) {
  case ASM_INPUT: case ASM_OPERANDS: case MEM:
    if (x->volatil)
      return 1;
    break;
  case UNSPEC_VOLATILE: case CALL: case PRE_INC: case PRE_DEC: case POST_INC:
  case POST_DEC: case PRE_MODIFY: case POST_MODIFY:
    return 1;
  case CLOBBER:
    // An ordinary CLOBBER has VOIDmode and gives 0; one that carries a mode counts as an effect.
    return x->mode != VOIDmode;
  case ADDR_VEC: case ADDR_DIFF_VEC:
    return 0;
  default:
    break;
  }
  return any_operand(x, [](rtx op) { return op && has_side_effects_p(op); });
}

// Accepts null, so operands can be passed unchecked. Complex and vector float modes have classes
// of their own and do not match.
static bool float_mode_p(rtx x)
{
  return x && mode_class(rtx_mode_of(x)) == MODE_CLASS_FLOAT;
}

int may_fault_p(rtx x)
{
  if (!x || leaf_without_effects_p(x))
    return 0;
  switch (x->code) {
  case ASM_INPUT: case UNSPEC_VOLATILE: case TRAP_IF: case EXPR_LIST:
    return 1;
  case ASM_OPERANDS:
    return x->volatil;
  case MEM:
    return address_may_fault_p(mem_address(x));
  case DIV: case MOD: case UDIV: case UMOD: {
    rtx divisor = rtx_op(x, 1);
    // Integer division is quiet only with a constant divisor other than zero: x / 4 goes on to
    // check x, while x / y counts as trapping at once. Integer zero is a shared rtx, so comparing
    // pointers finds it.
    if (!constant_rtx_p(divisor) || float_mode_p(x) || divisor == const0_rtx())
      return 1;
    break;
  }
  case COMPARE: case GE: case GT: case LE: case LT:
    // An ordered comparison can raise an exception on a NaN. The operands are tested as well
    // because the comparison itself often has an integer mode.
    if (float_mode_p(x) || float_mode_p(rtx_op(x, 0))
        || float_mode_p(rtx_op(x, 1)))
      return 1;
    break;
  // These touch just the sign of a float and cannot trap themselves, so the mode test of the
  // default case is skipped; their operand is still searched.
  case NEG: case ABS:
    break;
  default:
    if (float_mode_p(x))
      return 1;
    break;
  }
  return any_operand(x, [](rtx op) { return may_fault_p(op) != 0; });
}

// EQ and NE have no case, so they merely lead on to their operands.
int contains_inequality_p(rtx x)
{
  switch (x->code) {
  case GE: case GT: case LE: case LT: case GEU: case GTU: case LEU: case LTU:
    return 1;
  case CONST_INT: case CONST_DOUBLE: case CONST_VECTOR: case CONST: case PC:
  case REG: case SCRATCH: case LABEL_REF: case SYMBOL_REF: case CC0:
    return 0;
  default:
    return any_operand(x, [](rtx op) { return op && contains_inequality_p(op); });
  }
}

/* Mentions and occurrences. */

int count_rtx_occurrences(rtx x, rtx find, int count_destinations)
{
  // Identity comes first, so a REG or constant that is FIND itself is counted before the leaf
  // cases return 0. Another REG object with the same number is not counted.
  if (x == find)
    return 1;
  if (!x)
    return 0;
  switch (x->code) {
  case CODE_LABEL: case CONST_INT: case CONST_DOUBLE: case CONST_VECTOR:
  case PC: case REG: case SYMBOL_REF: case CC0:
    return 0;
  case SET:
    // Leaves out a destination only if it is FIND itself. In (set (mem R) R) the R in the address
    // is read, so the count for R is 2 even without destinations.
    if (set_dest(x) == find && !count_destinations)
      return count_rtx_occurrences(set_src(x), find, count_destinations);
    break;
  case MEM:
    // An equal MEM counts once, though it is a separate object, and its address is not searched
    // further.
    if (find->code == MEM && rtx_equal_p(x, find))
      return 1;
    break;
  default:
    break;
  }
  int count = 0;
  const char *format = rtx_format_table[x->code];
  for (int i = 0; format[i]; i++)
    if (format[i] == 'e')
      count += count_rtx_occurrences(rtx_op(x, i), find, count_destinations);
    else if (format[i] == 'E')
      for (int j = 0; j < rtx_vec_length(x, i); j++)
        count += count_rtx_occurrences(rtx_vec_elt(x, i, j), find,
                                       count_destinations);
  return count;
}

int reg_overlap_mentioned_p(rtx x, rtx in)
{
  if (x->code == STRICT_LOW_PART)
    x = rtx_op(x, 0);
  // A constant occupies no register and no memory that could overlap.
  if (constant_rtx_p(x) || constant_rtx_p(in))
    return 0;
  int regno;
  switch (x->code) {
  case PARALLEL:
    for (int i = rtx_vec_length(x, 0) - 1; i >= 0; i--) {
      // A PARALLEL describes a value spread over several places; one overlapping piece suffices,
      // and pieces without a value are skipped.
      rtx element = list_value(rtx_vec_elt(x, 0, i));
      if (element && reg_overlap_mentioned_p(element, in))
        return 1;
    }
    return 0;
  case PC: case SCRATCH: case CC0:
    return rtx_mentioned_in_p(x, in);
  case REG:
    regno = reg_number(x);
    break;
  case SUBREG:
    regno = reg_number(subreg_inner(x));
    // A pseudo is a single number, so its SUBREG keeps that number. Within a hard register the
    // SUBREG may start at a later one.
    if (regno < FIRST_VIRTUAL_REGNO)
      regno = hard_regno_of_subreg(x);
    break;
  case MEM: {
    // Two MEMs are taken to overlap with no look at their addresses.
    if (in->code == MEM)
      return 1;
    const char *format = rtx_format_table[in->code];
    for (int i = rtx_length_table[in->code] - 1; i >= 0; i--)
      if (format[i] == 'e' && rtx_op(in, i)
          && reg_overlap_mentioned_p(x, rtx_op(in, i)))
        return 1;
    return 0;
  }
  default:
    abort_with_location("rtlanal", 1459, "reg_overlap_mentioned_p");
  }
  // The extent comes from the mode of X itself, so a SUBREG claims the registers it covers and not
  // those of the whole inner value.
  return regno_range_referenced_p(
      regno, regno + register_extent(regno, rtx_mode_of(x)), in, nullptr);
}

// Two half-open ranges meet when each starts before the other ends. A value in registers 3 and 4
// is [3, 5): it meets [4, 6), since 3 < 6 and 4 < 5, but not [5, 6).
static bool regno_overlaps(int r, machine_mode mode, int first, int end)
{
  return r < end && first < r + register_extent(r, mode);
}

/* The destination of the SET or CLOBBER X refers to [FIRST, END): a
   SUBREG of a whole pseudo, or anything but a plain REG searched. */
static bool store_destination_refers_p(int first, int end, rtx x, rtx *skip)
{
  // SKIP names an operand slot rather than an rtx, so the comparisons here are between addresses
  // of slots.
  rtx *dest = &rtx_op(x, 0);
  if (dest == skip)
    return false;
  rtx d = *dest;
  // Storing through a SUBREG may leave the rest of the pseudo standing, so the pseudo counts as
  // referenced. A hard register inside is left to the search below.
  if (d->code == SUBREG && subreg_inner(d)->code == REG
      && reg_number(subreg_inner(d)) >= FIRST_VIRTUAL_REGNO
      && &subreg_inner(d) != skip
      && regno_overlaps(reg_number(subreg_inner(d)),
                        rtx_mode_of(subreg_inner(d)), first, end))
    return true;
  // A plain REG destination is a pure store and no reference. Other forms are searched, for
  // instance for the registers in a MEM address.
  return d->code != REG && regno_range_referenced_p(first, end, d, skip);
}

/* The operands of X but operand 0, last to first, skipping SKIP. */
static bool other_operands_refer_p(int first, int end, rtx x, rtx *skip)
{
  const char *format = rtx_format_table[x->code];
  for (int i = rtx_length_table[x->code] - 1; i >= 0; i--) {
    // A single expression in operand 0 is left to the loop in regno_range_referenced_p, which
    // saves recursion along first operands; a vector there is still handled here.
    if (&x->fld[i].x == skip || (i == 0 && format[i] == 'e'))
      continue;
    if (format[i] == 'e') {
      if (regno_range_referenced_p(first, end, rtx_op(x, i), skip))
        return true;
    } else if (format[i] == 'E') {
      for (int j = rtx_vec_length(x, i) - 1; j >= 0; j--)
        if (regno_range_referenced_p(first, end, rtx_vec_elt(x, i, j), skip))
          return true;
    }
  }
  return false;
}

// Tells whether X refers to a register in [FIRST, END) other than through the slot SKIP, which may
// be null. The loop stands in for recursion on the source of a SET and on operand 0.
int regno_range_referenced_p(int first, int end, rtx x, rtx *skip)
{
  for (;;) {
    if (!x)
      return 0;
    switch (x->code) {
    case SET: case CLOBBER:
      if (store_destination_refers_p(first, end, x, skip))
        return 1;
      // A CLOBBER has no source, so nothing is left once its destination has been checked.
      if (x->code == CLOBBER || &rtx_op(x, 1) == skip)
        return 0;
      x = set_src(x);
      continue;
    case REG: {
      int r = reg_number(x);
      // Virtual registers are later replaced by offsets from these pointers, so a range that
      // starts at a virtual register is taken to be referenced by any of the three.
      if ((r == STACK_POINTER_REGNUM || r == ARG_POINTER_REGNUM
           || r == FRAME_POINTER_REGNUM)
          && first >= FIRST_VIRTUAL_REGNO && first <= LAST_VIRTUAL_REGNO)
        return 1;
      return regno_overlaps(r, rtx_mode_of(x), first, end);
    }
    case SUBREG:
      // A hard register is judged by the part the SUBREG covers. For a pseudo the general walk
      // goes on to the inner REG and judges it whole.
      if (subreg_inner(x)->code == REG
          && reg_number(subreg_inner(x)) < FIRST_VIRTUAL_REGNO)
        return regno_overlaps(hard_regno_of_subreg(x), rtx_mode_of(x), first,
                              end);
      break;
    default:
      break;
    }
    if (other_operands_refer_p(first, end, x, skip))
      return 1;
    if (rtx_format_table[x->code][0] != 'e' || &x->fld[0].x == skip)
      return 0;
    x = rtx_op(x, 0);
  }
}

rtx find_reg_with_regno(int regno, rtx x)
{
  if (!x)
    return nullptr;
  if (x->code == REG && reg_number(x) == regno)
    return x;
  rtx found = nullptr;
  // Matches the number at which a REG starts, so a wider hard register that merely covers REGNO is
  // not found. Operands are tried last to first, which decides the object returned when several
  // match.
  any_operand(x, [&](rtx op) {
    found = find_reg_with_regno(regno, op);
    return found != nullptr;
  });
  return found;
}

// Compares addresses of slots, not the expressions in them. The slot that holds X itself is not
// inside X.
int location_inside_rtx_p(rtx *location, rtx x)
{
  if (!x)
    return 0;
  const char *format = rtx_format_table[x->code];
  for (int i = 0; format[i]; i++)
    if (format[i] == 'e') {
      if (&rtx_op(x, i) == location || location_inside_rtx_p(location, rtx_op(x, i)))
        return 1;
    } else if (format[i] == 'E') {
      for (int j = 0; j < rtx_vec_length(x, i); j++)
        if (&rtx_vec_elt(x, i, j) == location
            || location_inside_rtx_p(location, rtx_vec_elt(x, i, j)))
          return 1;
    }
  return 0;
}

// Looks at X alone, not below it. Pushes and pops, which modify the shared stack pointer rtx, give
// 0.
int auto_inc_not_sp_p(rtx x)
{
  switch (x->code) {
  case PRE_DEC: case PRE_INC: case POST_DEC: case POST_INC: case PRE_MODIFY:
  case POST_MODIFY:
    return rtx_op(x, 0) != stack_pointer_rtx();
  default:
    return 0;
  }
}

int rtx_mentioned_in_p(rtx find, rtx x)
{
  if (!x)
    return 0;
  if (x == find)
    return 1;
  switch (x->code) {
  case LABEL_REF:
    // A LABEL_REF is compared through the label it names, so FIND may be the label itself.
    return label_ref_label(x) == find;
  case CONST_INT:
    return find->code == CONST_INT
           && const_int_value(find) == const_int_value(x);
  case REG:
    // Registers match by number, so separate objects and different modes still count as the same
    // register.
    return find->code == REG && reg_number(find) == reg_number(x);
  case CONST_DOUBLE: case CONST_VECTOR: case PC: case SCRATCH: case CC0:
    return 0;
  default:
    break;
  }
  if (find->code == x->code && rtx_equal_p(find, x))
    return 1;
  return any_operand(x, [&](rtx op) { return rtx_mentioned_in_p(find, op); });
}

/* Walkers. */

int walk_rtx_tree(rtx *location, rtx_walk_fn fn, void *data)
{
  // FN sees a slot before its operands: 0 descends, -1 skips what is below and goes on, and any
  // other value ends the whole walk and is returned. FN must accept a slot that holds null.
  int r = fn(location, data);
  if (r == -1)
    return 0;
  if (r)
    return r;
  // Read after the call because FN may have replaced the contents of the slot; the walk then
  // continues in the replacement.
  rtx x = *location;
  if (!x)
    return 0;
  const char *format = rtx_format_table[x->code];
  for (int i = 0; format[i]; i++)
    if (format[i] == 'e') {
      if ((r = walk_rtx_tree(&rtx_op(x, i), fn, data)))
        return r;
    } else if ((format[i] == 'E' || format[i] == 'V') && rtx_vec_op(x, i)) {
      for (int j = 0; j < rtx_vec_length(x, i); j++)
        if ((r = walk_rtx_tree(&rtx_vec_elt(x, i, j), fn, data)))
          return r;
    }
  return 0;
}

int rtx_code_mentioned_p(rtx x, int code)
{
  if (!x)
    return 0;
  if (x->code == code)
    return 1;
  const char *format = rtx_format_table[x->code];
  for (int i = 0; format[i]; i++)
    if (format[i] == 'e') {
      if (rtx_code_mentioned_p(rtx_op(x, i), code))
        return 1;
    } else if ((format[i] == 'E' || format[i] == 'V') && rtx_vec_op(x, i)) {
      for (int j = 0; j < rtx_vec_length(x, i); j++)
        if (rtx_code_mentioned_p(rtx_vec_elt(x, i, j), code))
          return 1;
    }
  return 0;
}

// Answers the same question as rtx_code_mentioned_p through bit masks instead of format strings; X
// must not be null.
bool rtx_code_in_operands_p(rtx x, int code)
{
  if (x->code == code)
    return true;
  const rtx_slot_masks slots = rtx_slot_mask_table[x->code];
  // Clearing the lowest set bit visits the slots in rising order: a mask of binary 1010 gives slot
  // 1, then slot 3.
  for (unsigned bits = slots.operands; bits; bits &= bits - 1) {
    int i = __builtin_ctz(bits);
    if (slots.vectors >> i & 1) {
      for (int j = rtx_vec_length(x, i) - 1; j >= 0; j--) {
        rtx e = rtx_vec_elt(x, i, j);
        // The code of an element is tested before descending, and an element without operand slots
        // is not entered, which saves a call per leaf.
        if (e
            && (e->code == code
                || (rtx_slot_mask_table[e->code].operands && rtx_code_in_operands_p(e, code))))
          return true;
      }
    } else {
      rtx e = rtx_op(x, i);
      if (e
          && (e->code == code
              || (rtx_slot_mask_table[e->code].operands && rtx_code_in_operands_p(e, code))))
        return true;
    }
  }
  return false;
}

// Peels off the wrappers that select part of a destination. A SUBREG of a hard register is kept
// because it may name a later register than its inner REG; a SUBREG of a pseudo reduces to the
// pseudo.
static rtx strip_store_destination(rtx dest)
{
  for (;;)
    switch (dest->code) {
    case ZERO_EXTRACT: case SIGN_EXTRACT: case STRICT_LOW_PART:
      dest = rtx_op(dest, 0);
      break;
    case SUBREG:
      if (subreg_inner(dest)->code == REG
          && reg_number(subreg_inner(dest)) < FIRST_VIRTUAL_REGNO)
        return dest;
      dest = subreg_inner(dest);
      break;
    default:
      return dest;
    }
}

void for_each_store(rtx pattern, rtx_store_fn fn, void *data)
{
  // The condition is dropped, so FN cannot tell from its arguments that the store may not happen.
  if (pattern->code == COND_EXEC)
    pattern = rtx_op(pattern, 1);
  if (pattern->code == SET || pattern->code == CLOBBER) {
    rtx dest = strip_store_destination(rtx_op(pattern, 0));
    // One SET can spread a value over several registers; FN is called for each piece present, with
    // the same SET.
    if (dest->code == PARALLEL) {
      for (int i = rtx_vec_length(dest, 0) - 1; i >= 0; i--)
        if (rtx reg = list_value(rtx_vec_elt(dest, 0, i)))
          fn(reg, pattern, data);
    } else {
      fn(dest, pattern, data);
    }
  } else if (pattern->code == PARALLEL) {
    // Elements that store nothing, such as a USE, match no branch in the recursive call and are
    // passed over.
    for (int i = rtx_vec_length(pattern, 0) - 1; i >= 0; i--)
      for_each_store(rtx_vec_elt(pattern, 0, i), fn, data);
  }
}

static void use_locs_of_vector(rtx x, int n, rtx_use_fn fn, void *data)
{
  for (int i = rtx_vec_length(x, n) - 1; i >= 0; i--)
    fn(&rtx_vec_elt(x, n, i), data);
}

// Hands FN the slots the pattern reads, so FN can replace their contents. It does not go below
// those slots; FN has to do that itself.
void for_each_use_loc(rtx *location, rtx_use_fn fn, void *data)
{
  rtx x = *location;
  switch (x->code) {
  case COND_EXEC:
    fn(&rtx_op(x, 0), data);
    for_each_use_loc(&rtx_op(x, 1), fn, data);
    return;
  case PARALLEL:
    for (int i = rtx_vec_length(x, 0) - 1; i >= 0; i--)
      for_each_use_loc(&rtx_vec_elt(x, 0, i), fn, data);
    return;
  case ASM_OPERANDS:
    // Operand 3 of an ASM_OPERANDS is the vector of its inputs.
    use_locs_of_vector(x, 3, fn, data);
    return;
  case UNSPEC: case UNSPEC_VOLATILE:
    use_locs_of_vector(x, 0, fn, data);
    return;
  case SET: {
    fn(&set_src(x), data);
    rtx dest = set_dest(x);
    // A bit-field store writes the field but reads its size and position.
    if (dest->code == ZERO_EXTRACT) {
      fn(&rtx_op(dest, 1), data);
      fn(&rtx_op(dest, 2), data);
    }
    while (dest->code == SUBREG || dest->code == STRICT_LOW_PART)
      dest = rtx_op(dest, 0);
    // Storing to memory reads the address, so that slot is a use although the MEM is a
    // destination.
    if (dest->code == MEM)
      fn(&mem_address(dest), data);
    return;
  }
  case CLOBBER:
    if (rtx_op(x, 0)->code == MEM)
      fn(&mem_address(rtx_op(x, 0)), data);
    return;
  case PREFETCH: case USE: case TRAP_IF:
    fn(&rtx_op(x, 0), data);
    return;
  default:
    fn(location, data);
    return;
  }
}

/* Replacement. */

rtx replace_rtx(rtx x, rtx from, rtx to)
{
  // Tested before identity, so a CONST_DOUBLE stays as it is even when it is FROM.
  if (x && x->code == CONST_DOUBLE)
    return x;
  // TO itself is inserted, not a copy, so several matches share one object. It is not searched
  // again for FROM.
  if (x == from)
    return to;
  if (!x)
    return nullptr;
  if (x->code == SUBREG || x->code == ZERO_EXTEND) {
    rtx old = rtx_op(x, 0);
    rtx inner = replace_rtx(old, from, to);
    // A CONST_INT carries no mode, so under a SUBREG or ZERO_EXTEND the width of the operand would
    // be lost. The constant is folded instead, with the mode of the operand it replaced.
    if (inner->code != CONST_INT) {
      rtx_op(x, 0) = inner;
      return x;
    }
    rtx simplified =
        x->code == SUBREG
            ? simplify_subreg(rtx_mode_of(x), inner, rtx_mode_of(old),
                              subreg_byte(x))
            : simplify_unary_operation(ZERO_EXTEND, rtx_mode_of(x), inner,
                                       rtx_mode_of(old));
    if (!simplified)
      abort_with_location("rtlanal", x->code == SUBREG ? 2450 : 2466,
                          "replace_rtx");
    return simplified;
  }
  const char *format = rtx_format_table[x->code];
  for (int i = rtx_length_table[x->code] - 1; i >= 0; i--)
    if (format[i] == 'e')
      rtx_op(x, i) = replace_rtx(rtx_op(x, i), from, to);
    else if (format[i] == 'E')
      for (int j = rtx_vec_length(x, i) - 1; j >= 0; j--)
        rtx_vec_elt(x, i, j) = replace_rtx(rtx_vec_elt(x, i, j), from, to);
  return x;
}

static rtx substitute_destination(rtx dest, rtx *map, int n, int replace)
{
  if (replace)
    return substitute_regs_by_map(dest, map, n, 0);
  // Without REPLACE a plain destination register stays, but an address is read and must be mapped.
  // STRICT_LOW_PART and ZERO_EXTRACT change part of a register, so the register underneath is
  // mapped as well.
  if (dest->code == MEM)
    mem_address(dest) = substitute_regs_by_map(mem_address(dest), map, n, 0);
  else if (dest->code == STRICT_LOW_PART)
    rtx_op(dest, 0) = substitute_regs_by_map(rtx_op(dest, 0), map, n, 0);
  else if (dest->code == ZERO_EXTRACT)
    return substitute_regs_by_map(dest, map, n, 0);
  return dest;
}

// MAP is indexed by register number and has N entries; a null entry leaves its register alone.
// Operands are changed in place, but the root may be replaced, so the caller has to store the
// result.
rtx substitute_regs_by_map(rtx x, rtx *map, int n, int replace_destinations)
{
  if (!x)
    return nullptr;
  switch (x->code) {
  case CONST_INT: case CONST_DOUBLE: case CONST_VECTOR: case CONST: case PC:
  case SCRATCH: case LABEL_REF: case SYMBOL_REF: case CC0:
    return x;
  case REG: {
    int r = reg_number(x);
    if (r >= n || !map[r])
      return x;
    // A SUBREG entry is copied so that each use has its own; other entries are shared between
    // uses.
    return map[r]->code == SUBREG ? copy_rtx(map[r]) : map[r];
  }
  case SUBREG: {
    rtx inner = subreg_inner(x);
    // Substituting inside would nest one SUBREG in another, so the two are folded into one here.
    if (inner->code == REG && reg_number(inner) < n && map[reg_number(inner)]
        && map[reg_number(inner)]->code == SUBREG)
      return simplify_gen_subreg(rtx_mode_of(x), map[reg_number(inner)],
                                 rtx_mode_of(inner), subreg_byte(x));
    break;
  }
  case SET:
    set_dest(x) = substitute_destination(set_dest(x), map, n,
                                         replace_destinations);
    set_src(x) = substitute_regs_by_map(set_src(x), map, n, 0);
    return x;
  default:
    break;
  }
  const char *format = rtx_format_table[x->code];
  for (int i = rtx_length_table[x->code] - 1; i >= 0; i--)
    if (format[i] == 'e')
      rtx_op(x, i) = substitute_regs_by_map(rtx_op(x, i), map, n,
                                            replace_destinations);
    else if (format[i] == 'E')
      for (int j = 0; j < rtx_vec_length(x, i); j++)
        rtx_vec_elt(x, i, j) = substitute_regs_by_map(
            rtx_vec_elt(x, i, j), map, n, replace_destinations);
  return x;
}

/* Commutative operand order. */

int operand_precedence_rank(rtx op)
{
  // The higher rank goes first. CONST_INT and CONST_DOUBLE are ranked ahead of the constant_rtx_p
  // test, which would lump them with the other constants at -3.
  switch (op->code) {
  case CONST_INT:
    return -5;
  case CONST_DOUBLE:
    return -4;
  case NEG: case NOT: case MULT: case PLUS: case MINUS:
    return 2;
  default:
    break;
  }
  if (constant_rtx_p(op))
    return -3;
  if (op->code == SUBREG && rtx_class(subreg_inner(op)->code) == 'o')
    return -2;
  if (rtx_class(op->code) == 'o')
    return -1;
  return 0;
}

// (plus 4 R) compares -5 with -1 and wants a swap; (plus R 4) does not. Equal ranks keep their
// order, so a swapped pair is not swapped back.
int operands_want_swap_p(rtx op0, rtx op1)
{
  return operand_precedence_rank(op0) < operand_precedence_rank(op1);
}

/* SUBREG offsets. */

int subreg_low_bit_position(rtx subreg)
{
  // A SUBREG wider than its inner value starts at bit 0. Otherwise bytes are counted from the low
  // end: byte 4 gives bit 32.
  if (mode_bits(rtx_mode_of(subreg_inner(subreg))) < mode_bits(rtx_mode_of(subreg)))
    return 0;
  return subreg_byte(subreg) * 8;
}

int subreg_regno_offset(int regno, machine_mode inner_mode, int offset,
                        machine_mode outer_mode)
{
  if (regno >= FIRST_VIRTUAL_REGNO)
    abort_with_location("rtlanal", 3031, "subreg_regno_offset");
  int ni = register_extent(regno, inner_mode);
  int no = register_extent(regno, outer_mode);
  // With equal register counts both values occupy the same registers, so the byte offset makes no
  // difference.
  if (offset == 0 || ni == no)
    return 0;
  int multiple = mode_bytes(inner_mode) / mode_bytes(outer_mode);
  /* A zero quotient (an outer value needing more registers than the
     inner one) has no defined offset either. */
  if (multiple == 0 || ni / no == 0 || multiple / (ni / no) == 0)
    abort_with_location("rtlanal", 3041, "subreg_regno_offset");
  // Turns the byte offset into a count of outer values, then divides by how many of them fit one
  // group of registers. Take 16 bytes in two registers and a 4-byte outer value in one: multiple
  // is 4, two values fit each register, and offset 12 gives (12 / 4) / 2 = 1, the second register.
  return no * ((offset / (int) mode_bytes(outer_mode)) / (multiple / (ni / no)));
}

// The inner expression must be a hard REG, since subreg_regno_offset aborts on other numbers.
int hard_regno_of_subreg(rtx subreg)
{
  rtx inner = subreg_inner(subreg);
  return reg_number(inner)
         + subreg_regno_offset(reg_number(inner), rtx_mode_of(inner),
                               subreg_byte(subreg), rtx_mode_of(subreg));
}

/* Whether the constant R (an RTL_EXPR's value) is known not negative. */
int rtx_value_nonnegative_p(rtx r)
{
  if (!r)
    return 0;
  switch (rtx_code_of(r)) {
  case CONST_INT: return const_int_value(r) >= 0;
  // In VOIDmode a CONST_DOUBLE is a two-word integer whose high word holds the sign. A real
  // constant has a mode of its own and gives 0, which means "not known".
  case CONST_DOUBLE: return rtx_mode_of(r) == VOIDmode && const_double_word(r, 1) >= 0;
  case CONST_VECTOR:
    // Each element must be known not negative; a vector without elements gives 1.
    for (int i = 0; i < rtx_vec_length(r, 0); i++)
      if (!rtx_value_nonnegative_p(rtx_vec_elt(r, 0, i)))
        return 0;
    return 1;
  case LABEL_REF:
  case SYMBOL_REF: return 1;
  default: return 0;
  }
}
