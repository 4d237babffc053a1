/* rtl/rtl.cc: the rtx code tables, node and vector allocation, the
   per-format constructors, gen_rtx, copying and structural equality. */
#include "rtl/rtl.h"
#include "rtl/rtl-internal.h"

#include <cstdarg>

// Expands the RTX_CODES list into parallel tables indexed by code, and makes, copies and compares
// nodes and vectors with them. The makers get their memory from rtx_node_sized, which clears just
// the header, so each of them has to fill its slots itself. Copying and equality recurse through a
// node by the letters of its format, as the collector's layouts do; a new letter therefore needs a
// case in gen_rtx, copy_rtx and rtx_equal_p, which otherwise stop with an internal error.
const char *const rtx_name_table[NUM_RTX_CODE] = {
#define X(code, name, format, cls) name,
  RTX_CODES(X)
#undef X
};

const char *const rtx_format_table[NUM_RTX_CODE] = {
#define X(code, name, format, cls) format,
  RTX_CODES(X)
#undef X
};

// The size of the format literal less its terminating NUL is the slot count: "ee" gives 3 - 1 = 2,
// and an empty format gives 0.
const uint8_t rtx_length_table[NUM_RTX_CODE] = {
#define X(code, name, format, cls) sizeof(format) - 1,
  RTX_CODES(X)
#undef X
};

const char rtx_class_table[NUM_RTX_CODE] = {
#define X(code, name, format, cls) cls,
  RTX_CODES(X)
#undef X
};

// The empty entry 0 stands for NOTE_INSN_BIAS, so kind -99 is found at 1 and kind -79 at 21. This
// holds only while NOTE_KINDS lists its numbers in rising order without a gap.
const char *const note_kind_names[22] = {
  "",
#define X(kind, number) #kind,
  NOTE_KINDS(X)
#undef X
};

const char *const reg_note_kind_names[REG_NOTE_MAX] = {
  "",
#define X(kind) #kind,
  REG_NOTE_KINDS(X)
#undef X
};

// rtx_node_sized raises these counters and nothing here lowers them when a node dies, so an
// unchanged count means that no such node was made in between.
uint64_t addressof_nodes_made;
uint64_t fix_nodes_made;
uint64_t subreg_nodes_made;
uint64_t volatile_asm_nodes_made;

void *rtl_heap_alloc(size_t bytes)
{
  return kol_alloc_object(bytes);
}

bool constant_rtx_p(rtx x)
{
  switch (x->code) {
  case LABEL_REF: case SYMBOL_REF: case CONST_INT: case CONST_DOUBLE:
  case CONST: case HIGH: case CONST_VECTOR: case CONSTANT_P_RTX:
    return true;
  default:
    return false;
  }
}

machine_mode mode_of_size_in_class(unsigned bits, mode_class_kind mclass)
{
  // The walk starts at the narrowest mode, so the earliest in the chain wins when two have the
  // same size.
  for (machine_mode m = mode_class_narrowest[mclass]; m != VOIDmode;
       m = mode_wider(m))
    if (mode_bits(m) == bits)
      return m;
  return VOIDmode;
}

/* Allocation. */

rtx alloc_rtx_node(rtx_code code)
{
  // The mode stays VOIDmode unless the caller sets it. Every slot must be filled before a
  // collection can reach the node, because the scan takes pointer slots as they are.
  return rtx_node_sized(code, VOIDmode, rtx_length_table[code]);
}

rtx_vector *alloc_rtx_vector(int n)
{
  rtx_vector *v = (rtx_vector *) rtl_heap_alloc(sizeof(rtx_vector)
                                                + n * sizeof(rtx));
  v->count = n;
  // copy_vector_deeply allocates more nodes while its vector is only partly filled; cleared
  // elements keep stray pointers out of it meanwhile.
  for (int i = 0; i < n; i++)
    v->elem[i] = nullptr;
  return v;
}

// Each variable argument must really have type rtx: a plain 0 would be passed as an int and read
// back as a pointer.
rtx_vector *rtx_vector_from_args(int n, ...)
{
  if (n == 0)
    return nullptr;
  rtx_vector *v = alloc_rtx_vector(n);
  va_list args;
  va_start(args, n);
  for (int i = 0; i < n; i++)
    v->elem[i] = va_arg(args, rtx);
  va_end(args);
  return v;
}

rtx_vector *rtx_vector_from_array(int n, const rtx *elements)
{
  if (n == 0)
    return nullptr;
  rtx_vector *v = alloc_rtx_vector(n);
  // Only the pointers are copied; the elements themselves are shared with the caller's array.
  memcpy(v->elem, elements, n * sizeof(rtx));
  return v;
}

/* The per-format constructors: each fixes its node size. */

#define NODE(n) rtx x = rtx_node_sized(code, mode, n)

// CODE's format must match the letters in the constructor's name. The size is fixed here, while
// copy_rtx, rtx_equal_p and the collector go by the code's table entry and would read past a node
// made too short.
rtx make_rtx_s(rtx_code code, machine_mode mode, const char *s0)
{
  NODE(1);
  x->fld[0].s = s0;
  return x;
}

rtx make_rtx_ee(rtx_code code, machine_mode mode, rtx e0, rtx e1)
{
  NODE(2);
  x->fld[0].x = e0;
  x->fld[1].x = e1;
  return x;
}

// A 'u' slot is stored like an 'e' slot but treated differently later: copy_rtx keeps the
// reference as it is and rtx_equal_p passes over it.
rtx make_rtx_ue(rtx_code code, machine_mode mode, rtx u0, rtx e1)
{
  NODE(2);
  x->fld[0].x = u0;
  x->fld[1].x = e1;
  return x;
}

rtx make_rtx_i(rtx_code code, machine_mode mode, int i0)
{
  NODE(1);
  // Writing through w fills the whole 8-byte slot, so the half that an int access does not use is
  // defined too.
  x->fld[0].w = i0;
  return x;
}

rtx make_rtx_E(rtx_code code, machine_mode mode, rtx_vector *v0)
{
  NODE(1);
  x->fld[0].v = v0;
  return x;
}

rtx make_rtx_e(rtx_code code, machine_mode mode, rtx e0)
{
  NODE(1);
  x->fld[0].x = e0;
  return x;
}

/* Slots 0-6 common to the three insn formats. */
static void fill_insn_slots(rtx x, int i0, rtx u1, rtx u2, rtx e3, int i4,
                            rtx e5, rtx e6)
{
  // The positions must agree with the insn accessors: uid, previous, next, pattern, insn code, log
  // links, register notes. The neighbours are only recorded in X; their own links are not changed.
  x->fld[0].w = i0;
  x->fld[1].x = u1;
  x->fld[2].x = u2;
  x->fld[3].x = e3;
  x->fld[4].w = i4;
  x->fld[5].x = e5;
  x->fld[6].x = e6;
}

rtx make_rtx_iuueiee(rtx_code code, machine_mode mode, int i0, rtx u1, rtx u2,
                     rtx e3, int i4, rtx e5, rtx e6)
{
  NODE(7);
  fill_insn_slots(x, i0, u1, u2, e3, i4, e5, e6);
  return x;
}

rtx make_rtx_iuueiee0(rtx_code code, machine_mode mode, int i0, rtx u1, rtx u2,
                      rtx e3, int i4, rtx e5, rtx e6)
{
  NODE(8);
  fill_insn_slots(x, i0, u1, u2, e3, i4, e5, e6);
  // In a JUMP_INSN this is the jump label, which the collector marks as an rtx, so it must start
  // null.
  x->fld[7].w = 0;
  return x;
}

rtx make_rtx_iuueieee(rtx_code code, machine_mode mode, int i0, rtx u1, rtx u2,
                      rtx e3, int i4, rtx e5, rtx e6, rtx e7)
{
  NODE(8);
  fill_insn_slots(x, i0, u1, u2, e3, i4, e5, e6);
  // For a CALL_INSN this is the slot call_usage reads.
  x->fld[7].x = e7;
  return x;
}

rtx make_rtx_iuu(rtx_code code, machine_mode mode, int i0, rtx u1, rtx u2)
{
  NODE(3);
  x->fld[0].w = i0;
  x->fld[1].x = u1;
  x->fld[2].x = u2;
  return x;
}

rtx make_rtx_iuu00iss(rtx_code code, machine_mode mode, int i0, rtx u1,
                      rtx u2, int i5, const char *s6, const char *s7)
{
  NODE(8);
  x->fld[0].w = i0;
  x->fld[1].x = u1;
  x->fld[2].x = u2;
  // In a CODE_LABEL slot 3 is the use count, so a new label starts with no uses.
  x->fld[3].w = 0;
  x->fld[4].w = 0;
  x->fld[5].w = i5;
  x->fld[6].s = s6;
  x->fld[7].s = s7;
  return x;
}

rtx make_rtx_ssiEEsi(rtx_code code, machine_mode mode, const char *s0,
                     const char *s1, int i2, rtx_vector *v3, rtx_vector *v4,
                     const char *s5, int i6)
{
  NODE(7);
  x->fld[0].s = s0;
  x->fld[1].s = s1;
  x->fld[2].w = i2;
  x->fld[3].v = v3;
  x->fld[4].v = v4;
  x->fld[5].s = s5;
  x->fld[6].w = i6;
  return x;
}

rtx make_rtx_Ei(rtx_code code, machine_mode mode, rtx_vector *v0, int i1)
{
  NODE(2);
  x->fld[0].v = v0;
  x->fld[1].w = i1;
  return x;
}

rtx make_rtx_eEee0(rtx_code code, machine_mode mode, rtx e0, rtx_vector *v1,
                   rtx e2, rtx e3)
{
  NODE(5);
  x->fld[0].x = e0;
  x->fld[1].v = v1;
  x->fld[2].x = e2;
  x->fld[3].x = e3;
  x->fld[4].w = 0;
  return x;
}

rtx make_rtx_eee(rtx_code code, machine_mode mode, rtx e0, rtx e1, rtx e2)
{
  NODE(3);
  x->fld[0].x = e0;
  x->fld[1].x = e1;
  x->fld[2].x = e2;
  return x;
}

rtx make_rtx_bare(rtx_code code, machine_mode mode)
{
  NODE(0);
  return x;
}

rtx make_rtx_w(rtx_code code, machine_mode mode, int64_t w0)
{
  NODE(1);
  x->fld[0].w = w0;
  return x;
}

rtx make_rtx_0www(rtx_code code, machine_mode mode, int64_t w1, int64_t w2,
                  int64_t w3)
{
  NODE(4);
  // A CONST_DOUBLE's chain link, which the collector follows. The value words come after it, which
  // is why const_double_word adds 1 to its index.
  x->fld[0].w = 0;
  x->fld[1].w = w1;
  x->fld[2].w = w2;
  x->fld[3].w = w3;
  return x;
}

rtx make_rtx_0(rtx_code code, machine_mode mode)
{
  NODE(1);
  x->fld[0].w = 0;
  return x;
}

rtx make_rtx_i0(rtx_code code, machine_mode mode, int i0)
{
  NODE(2);
  x->fld[0].w = i0;
  x->fld[1].w = 0;
  return x;
}

rtx make_rtx_ei(rtx_code code, machine_mode mode, rtx e0, int i1)
{
  NODE(2);
  x->fld[0].x = e0;
  x->fld[1].w = i1;
  return x;
}

rtx make_rtx_e0(rtx_code code, machine_mode mode, rtx e0)
{
  NODE(2);
  x->fld[0].x = e0;
  // For a MEM this is the attribute record; null means the defaults of its mode.
  x->fld[1].w = 0;
  return x;
}

rtx make_rtx_u00(rtx_code code, machine_mode mode, rtx u0)
{
  NODE(3);
  x->fld[0].x = u0;
  // The collector reads the '0' slots of a LABEL_REF as rtxes, so both must start null.
  x->fld[1].w = 0;
  x->fld[2].w = 0;
  return x;
}

rtx make_rtx_eit(rtx_code code, machine_mode mode, rtx e0, int i1, tree t2)
{
  NODE(3);
  x->fld[0].x = e0;
  x->fld[1].w = i1;
  x->fld[2].t = t2;
  return x;
}

rtx make_rtx_eeeee(rtx_code code, machine_mode mode, rtx e0, rtx e1, rtx e2,
                   rtx e3, rtx e4)
{
  NODE(5);
  x->fld[0].x = e0;
  x->fld[1].x = e1;
  x->fld[2].x = e2;
  x->fld[3].x = e3;
  x->fld[4].x = e4;
  return x;
}

rtx make_rtx_Ee(rtx_code code, machine_mode mode, rtx_vector *v0, rtx e1)
{
  NODE(2);
  x->fld[0].v = v0;
  x->fld[1].x = e1;
  return x;
}

rtx make_rtx_uuuu(rtx_code code, machine_mode mode, rtx u0, rtx u1, rtx u2,
                  rtx u3)
{
  NODE(4);
  x->fld[0].x = u0;
  x->fld[1].x = u1;
  x->fld[2].x = u2;
  x->fld[3].x = u3;
  return x;
}

#undef NODE

/* gen_rtx: the four shared kinds go to their makers; every other code
   takes its operands by its format. */
rtx gen_rtx(rtx_code code, int mode, ...)
{
  va_list args;
  // MODE is an int because va_start needs a last parameter whose type the default argument
  // promotions leave unchanged.
  va_start(args, mode);
  rtx x;
  switch (code) {
  case MEM: {
    rtx address = va_arg(args, rtx);
    x = make_mem_rtx((machine_mode) mode, address);
    break;
  }
  case REG: {
    int regno = va_arg(args, int);
    x = reg_rtx_for_regno((machine_mode) mode, regno);
    break;
  }
  case CONST_INT:
    // The caller must pass a 64-bit value; a plain int is not widened on its way through the
    // variable arguments.
    x = make_shared_const_int(va_arg(args, int64_t));
    break;
  case CONST_DOUBLE: {
    int64_t low = va_arg(args, int64_t);
    int64_t high = va_arg(args, int64_t);
    x = new_const_double((machine_mode) mode, low, high);
    break;
  }
  default:
    x = alloc_rtx_node(code);
    x->mode = mode;
    for (int i = 0; rtx_format_table[code][i]; i++)
      switch (rtx_format_table[code][i]) {
      case 'e': case 'E': case 'u': case 's': case 't': case 'b':
        // All these letters hold pointers, so one read as void * serves them.
        x->fld[i].p = va_arg(args, void *);
        break;
      case 'w':
        x->fld[i].w = va_arg(args, int64_t);
        break;
      case 'i':
        x->fld[i].w = va_arg(args, int);
        break;
      case '0':
        x->fld[i].w = 0;
        break;
      default:
        va_end(args);
        abort_with_location("emit-rtl.c", 589, "gen_rtx");
      }
  }
  va_end(args);
  return x;
}

/* Copying. */

static bool shared_symbolic_const_p(rtx x)
{
  // Accepts the form (const (plus (symbol_ref) (const_int))); a CONST of any other shape, such as
  // one around a LABEL_REF, is copied.
  rtx op = rtx_op(x, 0);
  return op->code == PLUS && rtx_op(op, 0)->code == SYMBOL_REF
         && rtx_op(op, 1)->code == CONST_INT;
}

/* Nodes that copy_rtx never copies. */
static bool never_copied_p(rtx x)
{
  // Copies of a CONST_INT, CONST_DOUBLE, CONST_VECTOR or SCRATCH would stop being equal to the
  // original, since rtx_equal_p matches these by address alone.
  switch (x->code) {
  case CODE_LABEL: case CONST_INT: case CONST_DOUBLE: case CONST_VECTOR:
  case PC: case REG: case SCRATCH: case SYMBOL_REF: case CC0:
  case ADDRESSOF: case QUEUED:
    return true;
  case CONST:
    return shared_symbolic_const_p(x);
  default:
    return false;
  }
}

static rtx_vector *copy_vector_deeply(rtx_vector *v)
{
  if (!v)
    return nullptr;
  rtx_vector *copy = alloc_rtx_vector(v->count);
  for (int i = 0; i < v->count; i++)
    copy->elem[i] = copy_rtx(v->elem[i]);
  return copy;
}

// X must not be null, as its code is read at once; the 'e' case tests for null before recursing,
// but vector elements are passed on untested.
rtx copy_rtx(rtx x)
{
  if (never_copied_p(x))
    return x;
  int length = rtx_length_table[x->code];
  rtx copy = rtx_node_sized((rtx_code) x->code, VOIDmode, length);
  // Copies the 8-byte header only, as the slots are a flexible array. It brings over the mode and
  // flags, replacing the VOIDmode given above.
  memcpy(copy, x, sizeof(rtx_def));
  // The copy is new to the unsharing walk, so it must not look already seen.
  copy->used = 0;
  if (insn_class_p(x))
    copy->frame_related = 0;
  const char *format = rtx_format_table[x->code];
  for (int i = 0; i < length; i++)
    switch (format[i]) {
    case 'e':
      copy->fld[i].x = x->fld[i].x ? copy_rtx(x->fld[i].x) : nullptr;
      break;
    case 'E': case 'V':
      copy->fld[i].v = copy_vector_deeply(x->fld[i].v);
      break;
    case '0': case 'S': case 'T': case 'i': case 's': case 't': case 'u':
    case 'w':
      // Insn and label references stay shared, or copying one insn would drag its neighbours
      // along. A MEM's interned attributes are shared in the same way.
      copy->fld[i] = x->fld[i];
      break;
    default:
      rtl_abort("rtl");
    }
  return copy;
}

// Makes a new node whatever the code, even for a REG or CONST_INT, which copy_rtx hands back
// unchanged.
rtx copy_rtx_top_level(rtx x)
{
  int length = rtx_length_table[x->code];
  rtx copy = rtx_node_sized((rtx_code) x->code, (machine_mode) x->mode,
                            length);
  memcpy(copy->fld, x->fld, length * sizeof(rtx_slot));
  copy->unchanging = x->unchanging;
  copy->volatil = x->volatil;
  copy->in_struct = x->in_struct;
  copy->integrated = x->integrated;
  copy->frame_related = x->frame_related;
  return copy;
}

/* Equality. */

static int vectors_equal_p(rtx_vector *a, rtx_vector *b)
{
  // A null vector equals an empty one.
  int na = a ? a->count : 0, nb = b ? b->count : 0;
  if (na != nb)
    return 0;
  for (int i = 0; i < na; i++)
    if (!rtx_equal_p(a->elem[i], b->elem[i]))
      return 0;
  return 1;
}

static int strings_equal_p(const char *a, const char *b)
{
  if (!a || !b)
    return a == b;
  return strcmp(a, b) == 0;
}

int rtx_equal_p(rtx x, rtx y)
{
  if (x == y)
    return 1;
  // Modes must agree at every level: register 3 in SImode differs from register 3 in DImode.
  if (!x || !y || x->code != y->code || x->mode != y->mode)
    return 0;
  switch (x->code) {
  case REG:
    return reg_number(x) == reg_number(y)
           && (!function_value_flag_matters
               || x->integrated == y->integrated);
  case LABEL_REF:
    return label_ref_label(x) == label_ref_label(y);
  case SYMBOL_REF:
    // Compares the pointers, not the text: two names match only when they are the same string in
    // memory.
    return symbol_name(x) == symbol_name(y);
  case CONST_INT: case CONST_DOUBLE: case CONST_VECTOR: case SCRATCH:
    // The same node was accepted above, so two distinct nodes differ here even if their values
    // agree. Equality of integers thus rests on each value having one shared node.
    return 0;
  default:
    break;
  }
  const char *format = rtx_format_table[x->code];
  for (int i = rtx_length_table[x->code] - 1; i >= 0; i--)
    switch (format[i]) {
    case 'e':
      if (!rtx_equal_p(x->fld[i].x, y->fld[i].x))
        return 0;
      break;
    case 'E': case 'V':
      if (!vectors_equal_p(x->fld[i].v, y->fld[i].v))
        return 0;
      break;
    case 's': case 'S':
      if (!strings_equal_p(x->fld[i].s, y->fld[i].s))
        return 0;
      break;
    case 'i': case 'n':
      if (x->fld[i].i != y->fld[i].i)
        return 0;
      break;
    case 'w':
      if (x->fld[i].w != y->fld[i].w)
        return 0;
      break;
    case '0': case 't': case 'u':
      // Chain links, trees and '0' slots do not count, and neither do most header flags: two MEMs
      // of one mode with equal addresses are equal even if their attributes or volatil bits
      // differ.
      break;
    default:
      rtl_abort("rtl");
    }
  return 1;
}
