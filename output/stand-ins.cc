/* output/stand-ins.cc: the least of the debugging output and the constant
   pool that the RTL layer calls before they are built.  Each definition is
   marked STAND-IN and goes when the real one lands. */
#include "output/output.h"
#include "rtl/rtl-internal.h"

/* STAND-IN: Debugging output: with no debug format every block may be dropped. */
int debug_block_ignorable_p(tree)
{
  return 1;
}

/* STAND-IN: Assembly output: a floating constant, not shared. */
rtx make_real_constant_rtx(machine_mode mode,
                           ereal_value value)
{
  int64_t words[3];
  memcpy(words, &value, sizeof words);
  return make_rtx_0www(CONST_DOUBLE, mode, words[0], words[1], words[2]);
}

/* STAND-IN: Assembly output: a two-word integer constant, a CONST_INT when the
   high word only extends the low one's sign or MODE is one word. */
rtx immed_double_const(int64_t low, int64_t high,
                       machine_mode mode)
{
  if ((mode != VOIDmode && mode_bits(mode) <= 64)
      || (high == 0 && low >= 0) || (high == -1 && low < 0))
    return make_const_int_in_mode(low, mode == VOIDmode ? DImode : mode);
  return new_const_double(VOIDmode, low, high);
}

/* STAND-IN: Assembly output: no constant pool yet. */
rtx pool_constant_value(rtx)
{
  return nullptr;
}

/* STAND-IN: Assembly output: no constant pool yet. */
machine_mode pool_constant_mode(rtx)
{
  return VOIDmode;
}
