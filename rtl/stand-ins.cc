/* rtl/stand-ins.cc: weak, minimal definitions of what the RTL layer needs
   from subsystems that do not exist yet (function and statement
   expansion, expression expansion, control flow, debugging output,
   recognition, real arithmetic).  Each is replaced by its owner's strong
   definition as soon as that is linked in; none is complete. */
#include "rtl/rtl.h"
#include "rtl/rtl-internal.h"

/* Flags owned by the toplevel, function expansion and reload. */
__attribute__((weak)) int pseudo_creation_closed;
__attribute__((weak)) int reload_running;
__attribute__((weak)) int reload_finished;
__attribute__((weak)) int complex_pseudos_as_pairs;
__attribute__((weak)) int function_value_flag_matters;

/* Expression expansion: reduce to the mode's width, sign-extended. */
__attribute__((weak)) int64_t sign_extend_to_mode_width(int64_t value,
                                                        machine_mode mode)
{
  unsigned bits = mode_bits(mode);
  if (bits >= 64)
    return value;
  if (bits == 1)
    return value & 1;
  uint64_t mask = ((uint64_t) 1 << bits) - 1;
  uint64_t v = (uint64_t) value & mask;
  if (v >> (bits - 1))
    v |= ~mask;
  return (int64_t) v;
}

/* Expression expansion: a plain SET insn at the end of the chain. */
__attribute__((weak)) rtx emit_move_insn(rtx destination, rtx source)
{
  return emit_insn_at_end(make_rtx_ee(SET, VOIDmode, destination, source));
}

/* Expression expansion: the address as it stands. */
__attribute__((weak)) rtx make_valid_memory_address(machine_mode, rtx address)
{
  return address;
}

/* Expression expansion: X plus a constant, folded where X is a constant,
   a sum with a constant term or a symbolic constant. */
__attribute__((weak)) rtx add_constant_to_rtx(rtx x, int64_t c)
{
  if (c == 0)
    return x;
  switch (x->code) {
  case CONST_INT:
    return make_shared_const_int(const_int_value(x) + c);
  case SYMBOL_REF: case LABEL_REF:
    return make_rtx_e(CONST, DImode,
                      make_rtx_ee(PLUS, DImode, x, make_shared_const_int(c)));
  case CONST:
    if (rtx_op(x, 0)->code == PLUS && rtx_op(rtx_op(x, 0), 1)->code == CONST_INT)
      return make_rtx_e(CONST, DImode,
                        add_constant_to_rtx(rtx_op(x, 0), c));
    break;
  case PLUS:
    if (rtx_op(x, 1)->code == CONST_INT) {
      int64_t sum = const_int_value(rtx_op(x, 1)) + c;
      if (sum == 0)
        return rtx_op(x, 0);
      return make_rtx_ee(PLUS, (machine_mode) x->mode, rtx_op(x, 0),
                         make_shared_const_int(sum));
    }
    break;
  default:
    break;
  }
  return make_rtx_ee(PLUS, (machine_mode) x->mode, x, make_shared_const_int(c));
}

/* Recognition: every address is taken as valid. */
__attribute__((weak)) int address_ok_for_mode_p(machine_mode, rtx)
{
  return 1;
}

/* Function expansion: nothing records temporary slots yet. */
__attribute__((weak)) void note_temp_slot_address_change(rtx, rtx)
{
}

__attribute__((weak)) void set_statement_location(const char *, int)
{
}

__attribute__((weak)) int is_function_body_block(tree)
{
  return 0;
}

/* Debugging output: with no debug format every block may be dropped. */
__attribute__((weak)) int debug_block_ignorable_p(tree)
{
  return 1;
}

/* Control flow: a SET of pc from a LABEL_REF, or a RETURN. */
__attribute__((weak)) int unconditional_jump_p(rtx insn)
{
  rtx pattern = insn_pattern(insn);
  if (pattern->code == RETURN)
    return 1;
  return pattern->code == SET && set_dest(pattern) == pc_rtx()
         && set_src(pattern)->code == LABEL_REF;
}

/* Real arithmetic: only the four texts the set-up reads ("0", "1", "2",
   "-1"), built in the extended format directly. */
__attribute__((weak)) ereal_value real_parse_for_mode(const char *text, int)
{
  ereal_value v;
  memset(&v, 0, sizeof v);
  bool negative = text[0] == '-';
  int digit = text[negative] - '0';
  if (digit == 0)
    return v;
  if (digit != 1 && digit != 2)
    rtl_abort("emit-rtl");
  v.word[4] = 0x8000;
  v.word[5] = (uint16_t) ((negative ? 0x8000 : 0) | (16383 + digit - 1));
  return v;
}
