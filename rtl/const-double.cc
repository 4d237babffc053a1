/* rtl/const-double.cc: the double-word and real constants of RTL
   (CONST_DOUBLE), shared within the function being compiled. */
#include "rtl/rtl.h"
#include "base/base.h"
#include "tree/tree.h"

/* The CONST_DOUBLEs of the function being compiled, newest first; slot
   0 of each is the link.  The chain is a root: a constant is looked up
   here until the function ends, whether or not an insn still uses it. */
static rtx const_double_chain;
static bool const_double_chain_rooted;

static rtx &const_double_link(rtx x) { return x->fld[0].x; }

static rtx link_const_double(rtx x)
{
  if (function_being_compiled) {
    if (!const_double_chain_rooted) {
      kol_register_rtx_root(&const_double_chain, 1);
      const_double_chain_rooted = true;
    }
    const_double_link(x) = const_double_chain;
    const_double_chain = x;
  }
  return x;
}

/* Canonical (low, high) of an integer of WIDTH bits: the low word
   sign-extended from the top bit, the high word its sign.  Unsigned
   arithmetic throughout. */
static void canonicalise_double(uint64_t *low, int64_t *high, unsigned width)
{
  if (width < 64) {
    uint64_t mask = (UINT64_C(1) << width) - 1;
    if (((int64_t) *low >> (width - 1)) != -1) {
      *low &= mask;
      *high = 0;
    }
    if ((*low >> (width - 1)) & 1)
      *low |= ~mask;
  } else if (width == 64 && !(*high == -1 && (int64_t) *low < 0))
    *high = 0;
  if (width <= 64)
    *high = (int64_t) *low < 0 ? -1 : 0;
}

rtx immed_double_const(int64_t low_in, int64_t high, machine_mode mode)
{
  uint64_t low = (uint64_t) low_in;
  mode_class_kind c = mode_class(mode);
  /* A VOID-mode request is canonical too: a value that fits one word is
     always a CONST_INT. */
  if (c == MODE_CLASS_INT || c == MODE_CLASS_PARTIAL_INT || mode == VOIDmode) {
    unsigned width = mode == VOIDmode ? 128 : mode_bits(mode);
    if (width > 128)
      abort_here("varasm");
    canonicalise_double(&low, &high, width);
    if ((high == 0 && (int64_t) low >= 0) || (high == -1 && (int64_t) low < 0))
      return make_shared_const_int((int64_t) low);
    mode = VOIDmode;
  }
  if (function_being_compiled)
    for (rtx x = const_double_chain; x; x = const_double_link(x))
      if (rtx_code_of(x) == CONST_DOUBLE && (machine_mode) x->mode == mode
          && const_double_word(x, 0) == (int64_t) low && const_double_word(x, 1) == high)
        return x;
  return link_const_double(new_const_double(mode, (int64_t) low, high));
}

rtx make_real_constant_rtx(machine_mode mode, ereal_value value)
{
  if (!real_nan_p(value)) {
    static const ereal_value zero = {};
    if (memcmp(&value, &zero, sizeof value) == 0 && mode_constants[0][mode])
      return mode_constants[0][mode];
    if (real_cmp_values(value, real_constants[1]) == 0 && mode_constants[1][mode])
      return mode_constants[1][mode];
    if (real_cmp_values(value, real_constants[2]) == 0 && mode_constants[2][mode])
      return mode_constants[2][mode];
  }
  int64_t words[3];
  memcpy(words, &value, sizeof words);
  if (function_being_compiled)
    for (rtx x = const_double_chain; x; x = const_double_link(x))
      if ((machine_mode) x->mode == mode && const_double_word(x, 0) == words[0]
          && const_double_word(x, 1) == words[1] && const_double_word(x, 2) == words[2])
        return x;
  return link_const_double(make_rtx_0www(CONST_DOUBLE, mode, words[0], words[1], words[2]));
}

rtx real_constant_rtx_of_tree(tree real)
{
  return make_real_constant_rtx(type_mode(real->type), real->real_cst.value);
}

void clear_real_constant_chain(void)
{
  for (rtx x = const_double_chain, next; x; x = next) {
    next = const_double_link(x);
    const_double_link(x) = nullptr;
  }
  const_double_chain = nullptr;
}
