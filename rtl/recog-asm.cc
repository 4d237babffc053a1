/* rtl/recog-asm.cc: the operands of asm statements: their count, their
   decoding into operands, locations, constraints and modes, and whether
   an asm pattern's operands satisfy their constraints; also the register
   classes of the constraint letters. */
#include "rtl/rtl.h"
#include "rtl/rtl-internal.h"

/* Register letters: class, and the target flags of which one must be on
   (0: always). */
/*      letter class          flags */
#define CONSTRAINT_REGISTER_LETTERS(X)                           \
    X('r', GENERAL_REGS,  0)                                      \
    X('q', GENERAL_REGS,  0)                                      \
    X('R', LEGACY_REGS,   0)                                      \
    X('Q', Q_REGS,        0)                                      \
    X('a', AREG,          0)                                      \
    X('b', BREG,          0)                                      \
    X('c', CREG,          0)                                      \
    X('d', DREG,          0)                                      \
    X('S', SIREG,         0)                                      \
    X('D', DIREG,         0)                                      \
    X('A', AD_REGS,       0)                                      \
    X('f', FLOAT_REGS,    MASK_80387 | MASK_FP_RET_IN_387)         \
    X('t', FP_TOP_REG,    MASK_80387 | MASK_FP_RET_IN_387)         \
    X('u', FP_SECOND_REG, MASK_80387 | MASK_FP_RET_IN_387)         \
    X('x', SSE_REGS,      MASK_SSE | MASK_SSE2)                    \
    X('Y', SSE_REGS,      MASK_SSE2)                               \
    X('y', MMX_REGS,      MASK_MMX)

// One row of the table: the letter has its class when flags is 0 or shares at least one bit with
// the target flags.
struct constraint_register_letter {
  char letter;
  reg_class rclass;
  uint32_t flags;
};

static const constraint_register_letter register_letters[] = {
#define X(letter, rclass, flags) {letter, rclass, flags},
  CONSTRAINT_REGISTER_LETTERS(X)
#undef X
};
static_assert(sizeof register_letters / sizeof register_letters[0] == 17,
              "17 register letters");

/* The class of every letter under the target flags it was made for:
   the letters are looked up for every operand of every check. */
static int8_t letter_classes[128];
// The flags the table was built under; a change of target_flag_word makes it stale.
static uint32_t letter_classes_flags;
static bool letter_classes_made;

// Returns the class of LETTER, or NO_REGS for a character that is no register letter or whose
// registers the target lacks. With MASK_SSE alone, 'x' gives SSE_REGS but 'Y' gives NO_REGS.
int constraint_letter_class(char letter)
{
  if (!letter_classes_made || letter_classes_flags != target_flag_word) {
    for (int8_t &c : letter_classes)
      c = NO_REGS;
    // Walked from the end so that the earlier row would win if a letter were listed twice.
    for (int k = (int) (sizeof register_letters / sizeof register_letters[0]) - 1; k >= 0; k--) {
      const constraint_register_letter &entry = register_letters[k];
      letter_classes[(int) entry.letter] =
          (int8_t) (!entry.flags || (target_flag_word & entry.flags) ? entry.rclass : NO_REGS);
    }
    letter_classes_flags = target_flag_word;
    letter_classes_made = true;
  }
  // char may be signed, so it is converted before indexing; codes from 128 up lie outside the
  // table.
  unsigned char u = (unsigned char) letter;
  return u < 128 ? letter_classes[u] : NO_REGS;
}

// Bounds are inclusive, and 'L' takes exactly two values. 200 satisfies 'N' but not 'K', and -1
// satisfies only 'K'.
bool const_int_letter_ok(char letter, int64_t v)
{
  switch (letter) {
  case 'I': return v >= 0 && v <= 31;
  case 'J': return v >= 0 && v <= 63;
  case 'K': return v >= -128 && v <= 127;
  case 'L': return v == 255 || v == 65535;
  case 'M': return v >= 0 && v <= 3;
  case 'N': return v >= 0 && v <= 255;
  default: return false;
  }
}

/* Counting and decoding. */

static bool set_of_asm_p(rtx x)
{
  return x->code == SET && set_src(x)->code == ASM_OPERANDS;
}

/* The count of outputs k of a PARALLEL of asm SETs, or -1. */
static int parallel_asm_outputs(rtx pattern)
{
  // Trailing CLOBBERs are dropped from the count; what is left must be SETs alone.
  int n = rtx_vec_length(pattern, 0), k = n;
  while (k > 0 && rtx_vec_elt(pattern, 0, k - 1)->code == CLOBBER)
    k--;
  if (k == 0 || rtx_vec_elt(pattern, 0, k - 1)->code != SET)
    return -1;
  // Element 0 must be a SET of an ASM_OPERANDS, which asm_operand_count has checked before
  // calling.
  rtx_vector *inputs = rtx_vec_op(set_src(rtx_vec_elt(pattern, 0, 0)), 3);
  for (int i = 0; i < k; i++) {
    rtx element = rtx_vec_elt(pattern, 0, i);
    // The vectors are compared by address: the outputs belong to one asm only if they share the
    // very same input vector, not an equal copy.
    if (!set_of_asm_p(element) || rtx_vec_op(set_src(element), 3) != inputs)
      return -1;
  }
  return k;
}

// Outputs plus inputs, or -1 when PATTERN is not a well-formed asm. Two outputs, three inputs and
// a clobber count as 5, since clobbers are not operands. An asm without operands gives 0, which is
// distinct from -1.
int asm_operand_count(rtx pattern)
{
  if (pattern->code == ASM_OPERANDS)
    return rtx_vec_length(pattern, 3);
  if (set_of_asm_p(pattern))
    return rtx_vec_length(set_src(pattern), 3) + 1;
  if (pattern->code != PARALLEL || rtx_vec_length(pattern, 0) == 0)
    return -1;
  rtx first = rtx_vec_elt(pattern, 0, 0);
  if (set_of_asm_p(first)) {
    int k = parallel_asm_outputs(pattern);
    return k < 0 ? -1 : k + rtx_vec_length(set_src(first), 3);
  }
  if (first->code != ASM_OPERANDS)
    return -1;
  // An asm with no outputs may be followed by clobbers only.
  for (int i = 1; i < rtx_vec_length(pattern, 0); i++)
    if (rtx_vec_elt(pattern, 0, i)->code != CLOBBER)
      return -1;
  return rtx_vec_length(first, 3);
}

// The caller's result arrays. Each may be null when that part is not wanted; the others must have
// room for asm_operand_count entries.
struct asm_decoding {
  rtx *operands;
  rtx **locations;
  const char **constraints;
  machine_mode *modes;
};

static void record_operand(const asm_decoding &d, int i, rtx *location,
                           const char *constraint, machine_mode mode)
{
  if (d.operands)
    d.operands[i] = *location;
  // The address of the slot, not the operand, so that a caller can replace the operand inside the
  // pattern.
  if (d.locations)
    d.locations[i] = location;
  if (d.constraints)
    d.constraints[i] = constraint;
  if (d.modes)
    d.modes[i] = mode;
}

static void record_inputs(const asm_decoding &d, rtx asm_operands, int first)
{
  for (int j = 0; j < rtx_vec_length(asm_operands, 3); j++) {
    // Vector 4 runs parallel to vector 3. Its elements give both the constraint string and the
    // mode, since an input such as a CONST_INT has no mode of its own.
    rtx constraint = rtx_vec_elt(asm_operands, 4, j);
    record_operand(d, first + j, &rtx_vec_elt(asm_operands, 3, j),
                   rtx_str_op(constraint, 0), rtx_mode_of(constraint));
  }
}

static void record_output(const asm_decoding &d, int i, rtx set)
{
  // Each output's constraint is in string 1 of its own ASM_OPERANDS, and its mode is that of the
  // destination.
  record_operand(d, i, &set_dest(set), rtx_str_op(set_src(set), 1),
                 rtx_mode_of(set_dest(set)));
}

// Fills the arrays with outputs first and inputs after them, and returns the asm's template, or
// null if PATTERN is no asm. It checks neither shape nor array size, so asm_operand_count must
// have accepted the pattern first.
const char *unpack_asm_operands(rtx pattern, rtx *operands, rtx **locations,
                                const char **constraints, machine_mode *modes)
{
  asm_decoding d = {operands, locations, constraints, modes};
  if (set_of_asm_p(pattern)) {
    record_output(d, 0, pattern);
    record_inputs(d, set_src(pattern), 1);
    return rtx_str_op(set_src(pattern), 0);
  }
  if (pattern->code == ASM_OPERANDS) {
    record_inputs(d, pattern, 0);
    return rtx_str_op(pattern, 0);
  }
  if (pattern->code != PARALLEL || rtx_vec_length(pattern, 0) == 0)
    return nullptr;
  rtx first = rtx_vec_elt(pattern, 0, 0);
  if (first->code == ASM_OPERANDS) {
    record_inputs(d, first, 0);
    return rtx_str_op(first, 0);
  }
  if (!set_of_asm_p(first))
    return nullptr;
  int i = 0;
  for (; i < rtx_vec_length(pattern, 0); i++) {
    rtx element = rtx_vec_elt(pattern, 0, i);
    if (element->code == CLOBBER)
      break;
    record_output(d, i, element);
  }
  record_inputs(d, set_src(first), i);
  return rtx_str_op(set_src(first), 0);
}

/* Constraints. */

/* The operand limit of an insn; the asm expander refuses more. */
enum { MAX_ASM_OPERANDS = 30 };

// Without PIC any constant passes. With it, a constant that mentions a symbol or label must also
// be a valid PIC displacement.
static bool pic_ok(rtx op)
{
  if (!flag_pic)
    return true;
  bool symbolic = op->code == SYMBOL_REF || op->code == LABEL_REF
                  || (op->code == CONST && rtl_upper_services->mentions_symbol_or_label_p(op));
  return !symbolic || rtl_upper_services->pic_displacement_ok_p(op);
}

static bool integer_constant_p(rtx op)
{
  return op->code == CONST_INT
         || (op->code == CONST_DOUBLE && op->mode == VOIDmode);
}

/* Whether the letter C accepts OP. */
static bool asm_letter_accepts(char c, rtx op)
{
  switch (c) {
  case '<': case '>':
    return op->code == MEM;
  case 'E': case 'F':
    return op->code == CONST_DOUBLE;
  case 'G': return op->code == CONST_DOUBLE && rtl_upper_services->x87_constant_kind(op) != 0;
  case 'H': return op->code == CONST_DOUBLE && rtl_upper_services->sse_zero_constant_p(op) != 0;
  case 'I': case 'J': case 'K': case 'L': case 'M': case 'N':
    return op->code == CONST_INT && const_int_letter_ok(c, const_int_value(op));
  case 'X':
    return true;
  case 'm': case 'V':
    return operand_is_memory(op, VOIDmode);
  case 'o':
    return mem_offsettable_nonstrict_p(op);
  case 'p':
    return operand_is_address(op, VOIDmode);
  case 'g':
    return operand_is_general(op, VOIDmode);
  case 'n':
    return integer_constant_p(op);
  case 's':
    return constant_rtx_p(op) && !integer_constant_p(op) && pic_ok(op);
  case 'i':
    return constant_rtx_p(op) && pic_ok(op);
  case 'e': return rtl_upper_services->fits_simm32_p(op);
  case 'Z': return rtl_upper_services->fits_zimm32_p(op);
  default:
    // Any register passes if the letter has a class on this target; whether it belongs to that
    // class is not tested. Modifiers such as '=' and '&' have no class, so they accept nothing and
    // the scan moves on.
    return constraint_letter_class(c) != NO_REGS && op->mode != BLKmode
           && operand_is_register(op, VOIDmode);
  }
}

// Returns 1 when some letter accepts OP, -1 when none does but a matching digit was seen, and 0
// otherwise. A register gives 1 for "0r" and -1 for "0". Alternatives are not kept apart: a letter
// from any of them will do.
int asm_operand_ok(rtx op, const char *constraint)
{
  // This loose check is for use before reload; afterwards asm_operands_acceptable_p goes through
  // check_operand_constraints instead.
  if (reload_finished)
    abort_with_location("recog", 1655, "asm_operand_ok");
  int result = 0;
  for (const char *p = constraint; *p;) {
    if (*p >= '0' && *p <= '9') {
      while (*p >= '0' && *p <= '9')
        p++;
      // The match itself is not decided here; the scan goes on, as a later letter may still accept
      // OP outright.
      result = -1;
      continue;
    }
    if (asm_letter_accepts(*p, op))
      return 1;
    p++;
  }
  return result;
}

int asm_operands_acceptable_p(rtx pattern)
{
  if (reload_finished) {
    // The constraint check works on the extracted operands of an insn, so the pattern is first
    // wrapped in a new one.
    extract_insn(new_insn_node(pattern));
    return check_operand_constraints(1) != 0;
  }
  int n = asm_operand_count(pattern);
  // The upper bound also guards the fixed arrays below, which unpack_asm_operands fills without a
  // check.
  if (n < 0 || n > MAX_ASM_OPERANDS)
    return 0;
  if (n == 0)
    return 1;
  rtx operands[MAX_ASM_OPERANDS];
  const char *constraints[MAX_ASM_OPERANDS];
  unpack_asm_operands(pattern, operands, nullptr, constraints, nullptr);
  for (int i = 0; i < n; i++) {
    const char *c = constraints[i];
    // A leading '%' is stepped over so that the digit test below sees the constraint proper.
    if (*c == '%')
      c++;
    // An operand whose whole constraint is one digit is tested against the constraint of the
    // operand it must match: with "=r" and "0", operand 1 is checked against "=r". Longer forms
    // such as "0m" are left to asm_operand_ok.
    if (c[0] >= '0' && c[0] <= '9' && c[1] == '\0' && c[0] - '0' < n)
      c = constraints[c[0] - '0'];
    // Only 0 refuses the asm; -1 leaves a possible match open and counts as acceptable.
    if (asm_operand_ok(operands[i], c) == 0)
      return 0;
  }
  return 1;
}
