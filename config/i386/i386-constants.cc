/* config/i386/i386-constants.cc: what a constant may become on this
   target: a sign- or zero-extended 32-bit immediate, an x87 constant
   loaded by one instruction, an SSE zero; whether it mentions a symbol or
   label, and whether it may be a displacement under -fpic. */
#include "config/i386/i386.h"
#include "generated/insn-unspecs.h"
#include "rtl/rtl.h"

// Narrowing to 32 bits and widening back changes a value outside the signed range: 0x7fffffff
// survives, while 0x80000000 comes back negative and is refused.
static bool fits_int32(int64_t v)
{
  return v == (int64_t) (int32_t) v;
}

/* (const (plus a (const_int n))): the code of a and n, or false. */
static bool const_plus_parts(rtx x, rtx_code *base, int64_t *n)
{
  // X must be a CONST. The outputs are written only on success, so a caller may read them only
  // after a true result.
  rtx inner = rtx_op(x, 0);
  if (rtx_code_of(inner) != PLUS || rtx_code_of(rtx_op(inner, 1)) != CONST_INT)
    return false;
  *base = rtx_code_of(rtx_op(inner, 0));
  *n = const_int_value(rtx_op(inner, 1));
  return true;
}

int fits_simm32_p(rtx x)
{
  switch (rtx_code_of(x)) {
  case CONST_INT:
    return fits_int32(const_int_value(x));
  case SYMBOL_REF:
    return active_code_model == CM_SMALL || active_code_model == CM_KERNEL;
  case LABEL_REF:
    return active_code_model != CM_LARGE;
  case CONST: {
    rtx inner = rtx_op(x, 0);
    // Tested before the code model, so a GOTPCREL reference fits even under CM_LARGE.
    if (rtx_code_of(inner) == UNSPEC && rtx_vec_length(inner, 0) == 1
        && rtx_int_op(inner, 1) == UNSPEC_GOTPCREL)
      return 1;
    rtx_code base;
    int64_t n;
    if (active_code_model == CM_LARGE || !const_plus_parts(x, &base, &n))
      return 0;
    // The bound is one-sided: 0x3fffffff passes and 0x40000000 fails, while a negative offset is
    // limited only by the 32-bit range.
    bool small_offset = n <= 0x3fffffff && fits_int32(n);
    // Kernel addresses lie in the top 2 GB, where a negative offset could step below the
    // sign-extended range; n = 0 is refused here as well.
    bool kernel_offset = active_code_model == CM_KERNEL && n > 0 && fits_int32(n);
    if (base == SYMBOL_REF)
      return (active_code_model == CM_SMALL && small_offset) || kernel_offset;
    if (base == LABEL_REF)
      return ((active_code_model == CM_SMALL || active_code_model == CM_MEDIUM)
              && small_offset)
             || kernel_offset;
    return 0;
  }
  default:
    return 0;
  }
}

// The unsigned comparison refuses negative constants: -1 becomes 2^64 - 1, whereas 0xffffffff
// passes here although fits_simm32_p refuses it.
int fits_zimm32_p(rtx x)
{
  switch (rtx_code_of(x)) {
  case CONST_INT:
    return (uint64_t) const_int_value(x) < ((uint64_t) 1 << 32);
  case SYMBOL_REF:
    return active_code_model == CM_SMALL;
  case LABEL_REF:
    return active_code_model == CM_SMALL || active_code_model == CM_MEDIUM;
  case CONST: {
    rtx_code base;
    int64_t n;
    if (active_code_model == CM_LARGE || !const_plus_parts(x, &base, &n))
      return 0;
    // Only a label may carry an offset here, from -65535 up to 0x7fffffff; a symbol plus an offset
    // gives 0.
    return base == LABEL_REF
           && (active_code_model == CM_SMALL || active_code_model == CM_MEDIUM)
           && n >= -65535 && fits_int32(n);
  }
  default:
    return 0;
  }
}

// Gives -1 for an rtx that is no floating constant, 1 or 2 for the mode's two shared constants and
// 0 for the rest. The match is by pointer, so an equal value held in another rtx gives 0.
int x87_constant_kind(rtx x)
{
  if (rtx_code_of(x) != CONST_DOUBLE)
    return -1;
  machine_mode mode = rtx_mode_of(x);
  mode_class_kind mc = mode_class(mode);
  if (mc != MODE_CLASS_FLOAT && mc != MODE_CLASS_COMPLEX_FLOAT
      && mc != MODE_CLASS_VECTOR_FLOAT)
    return -1;
  if (x == mode_constants[0][mode])
    return 1;
  if (x == mode_constants[1][mode])
    return 2;
  return 0;
}

// The -1 for other codes is nonzero, so a caller has to compare with 1 rather than test for truth.
int sse_zero_constant_p(rtx x)
{
  if (rtx_code_of(x) != CONST_DOUBLE)
    return -1;
  return x == mode_constants[0][rtx_mode_of(x)];
}

int mentions_symbol_or_label_p(rtx x)
{
  rtx_code code = rtx_code_of(x);
  if (code == SYMBOL_REF || code == LABEL_REF)
    return 1;
  const char *format = rtx_format(code);
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    if (format[i] == 'e') {
      if (rtx_op(x, i) && mentions_symbol_or_label_p(rtx_op(x, i)))
        return 1;
    } else if (format[i] == 'E') {
      for (int j = rtx_vec_length(x, i) - 1; j >= 0; j--)
        if (mentions_symbol_or_label_p(rtx_vec_elt(x, i, j)))
          return 1;
    }
  }
  return 0;
}

/* A symbol of this module (the section-info flag) or a label: reached
   relative to the instruction pointer, so position independent. */
static bool local_symbol_or_label_p(rtx x)
{
  return rtx_code_of(x) == LABEL_REF || (rtx_code_of(x) == SYMBOL_REF && x->volatil);
}

static bool pic_unspec_p(rtx x)
{
  return rtx_code_of(x) == UNSPEC
         && (rtx_int_op(x, 1) == UNSPEC_GOTOFF || rtx_int_op(x, 1) == UNSPEC_GOTPCREL);
}

int pic_displacement_ok_p(rtx x)
{
  if (local_symbol_or_label_p(x))
    return 1;
  if (rtx_code_of(x) != CONST)
    return 0;
  rtx inner = rtx_op(x, 0);
  // One constant offset is peeled off, so (const (plus (unspec GOTOFF) (const_int 8))) is judged
  // by its unspec alone; the size of the offset is not checked.
  if (rtx_code_of(inner) == PLUS && rtx_code_of(rtx_op(inner, 1)) == CONST_INT)
    inner = rtx_op(inner, 0);
  return local_symbol_or_label_p(inner) || pic_unspec_p(inner);
}
