/* rtl/rtl-gc.cc: how the collector sees the RTL layer: the scan of an
   rtx node by a table made from the formats, the roots of the shared
   rtxes and of the current function's emission state, and the two cache
   tables. */
#include "rtl/rtl.h"
#include "rtl/rtl-internal.h"

static void mark_vector(rtx_vector *v)
{
  if (!v || kol_mark_once(v))
    return;
  for (int i = 0; i < v->count; i++)
    kol_mark_rtx(v->elem[i]);
}

static void mark_attributes(mem_attributes *attrs)
{
  if (!attrs || kol_mark_once(attrs))
    return;
  kol_mark_tree(attrs->expr);
  kol_mark_rtx(attrs->offset);
  kol_mark_rtx(attrs->size);
}

/* What each code's slots hold for the collector, as bit sets of slot
   numbers, made from the format strings when compiling: the scan of a
   node reads one record instead of its format letter by letter.  The
   chain links of an insn (slots 1 and 2) are left out: scan_other_slots
   follows them.  Strings, integers and the '0' slots of other codes hold
   no collected object. */
enum {
  layout_vectors = 1,     /* some slot holds a vector */
  layout_trees = 2,       /* some slot holds a tree */
  layout_special = 4,     /* a MEM's attributes or a NOTE's datum */
  layout_chain_member = 8 /* an insn: its chain links */
};
struct rtx_mark_layout {
  uint16_t rtxes;   /* 'e', 'u', and the '0' slots that hold an rtx */
  uint16_t others;  /* layout_...; 0 (the common case): only RTXES */
  uint16_t vectors; /* 'E', 'V' */
  uint16_t trees;   /* 't' */
};

static constexpr rtx_mark_layout mark_layout_of(rtx_code code, const char *format)
{
  rtx_mark_layout layout{};
  bool chain_member = code >= INSN && code <= NOTE;
  if (chain_member)
    layout.others |= layout_chain_member;
  for (int i = 0; format[i]; i++) {
    if (chain_member && (i == 1 || i == 2))
      continue;
    uint16_t bit = uint16_t(1u << i);
    switch (format[i]) {
    case 'e':
    case 'u': layout.rtxes |= bit; break;
    case 'E':
    case 'V': layout.vectors |= bit; break;
    case 't': layout.trees |= bit; break;
    case '0':
      /* JUMP_INSN: its label; CONST_DOUBLE: its chain link. */
      if (code == JUMP_INSN || code == LABEL_REF || code == CONST_DOUBLE)
        layout.rtxes |= bit;
      else if (code == MEM || code == NOTE)
        layout.others |= layout_special;
      break;
    default: break;
    }
  }
  if (layout.vectors)
    layout.others |= layout_vectors;
  if (layout.trees)
    layout.others |= layout_trees;
  return layout;
}

static constexpr rtx_mark_layout rtx_mark_layouts[NUM_RTX_CODE] = {
#define X(code, name, format, cls) mark_layout_of(code, format),
    RTX_CODES(X)
#undef X
};

static constexpr bool mark_layouts_fit()
{
#define X(code, name, format, cls)                                                                 \
  if (sizeof(format) - 1 > 16)                                                                     \
    return false;
  RTX_CODES(X)
#undef X
  return true;
}
static_assert(mark_layouts_fit(), "a format longer than a layout's 16 bits");

/* The special slot of a MEM (its attributes) or of a NOTE (its datum,
   by the note's kind). */
static void mark_special_slot(rtx x)
{
  if (x->code == MEM) {
    mark_attributes(mem_attrs(x));
    return;
  }
  switch (note_kind(x)) {
  case NOTE_INSN_BLOCK_BEG:
  case NOTE_INSN_BLOCK_END: kol_mark_tree(note_block(x)); break;
  case NOTE_INSN_RANGE_BEG:
  case NOTE_INSN_RANGE_END:
  case NOTE_INSN_LIVE:
  case NOTE_INSN_EXPECTED_VALUE: kol_mark_rtx(note_rtx_datum(x)); break;
  default:
    break;
  }
}

#if ZORB_CHECKING
/* Whether every collected object X's format says X refers to is marked,
   once X's layout has been scanned: the layout leaves out no slot. */
static void check_slots_marked(rtx x)
{
  const char *format = rtx_format_table[x->code];
  for (int i = 0; format[i]; i++) {
    if (chain_member_p(x) && (i == 1 || i == 2))
      continue;
    const void *object = nullptr;
    switch (format[i]) {
    case 'e':
    case 'u': object = x->fld[i].x; break;
    case 'E':
    case 'V': object = x->fld[i].v; break;
    case 't': object = x->fld[i].t; break;
    case '0':
      if (x->code == MEM)
        object = mem_attrs(x);
      else if (x->code == JUMP_INSN || x->code == LABEL_REF || x->code == CONST_DOUBLE)
        object = x->fld[i].x;
      break;
    default: break;
    }
    if (object && !kol_is_marked(object))
      rtl_abort("rtl-gc");
  }
}
#endif

/* Rtxes reached while marking wait here until they are scanned, so that
   the depth of the walk does not follow the depth of the RTL: operand
   nesting, an insn's log links to the insn before it, one chain of insns
   after another.  The chain links of an insn are followed like any other
   field, through this worklist: a walk may not stop at an insn merely
   because it is marked, since a deleted insn's stale links can step over
   insns linked in after it was deleted; every insn is queued once, when
   it is marked, and its neighbours are looked at when it is scanned. */
static rtx *pending_rtxes;
static size_t pending_count, pending_capacity;
static bool draining_rtxes;

static void push_pending_rtx(rtx x)
{
  if (pending_count == pending_capacity) {
    pending_capacity = pending_capacity ? 2 * pending_capacity : 256;
    pending_rtxes = (rtx *) realloc_or_exit(pending_rtxes, pending_capacity * sizeof(rtx));
  }
  __builtin_prefetch(x); /* its scan reads it soon */
  pending_rtxes[pending_count++] = x;
}

static void mark_chain_neighbour(rtx n)
{
  if (!n || kol_mark_once(n))
    return;
  kol_count_rtx(n);
  push_pending_rtx(n);
}

/* The slots of X other than its rtxes, and an insn's neighbours.  A call
   of its own, so that the scan of the common rtx saves few registers. */
__attribute__((noinline)) static void scan_other_slots(rtx x, const rtx_mark_layout &layout)
{
  for (unsigned slots = layout.vectors; slots; slots &= slots - 1)
    mark_vector(x->fld[__builtin_ctz(slots)].v);
  for (unsigned slots = layout.trees; slots; slots &= slots - 1)
    kol_mark_tree(x->fld[__builtin_ctz(slots)].t);
  if (layout.others & layout_special)
    mark_special_slot(x);
  if (layout.others & layout_chain_member) {
    mark_chain_neighbour(insn_next(x));
    mark_chain_neighbour(insn_prev(x));
  }
}

/* Marks what X's slots refer to and queues the insns beside it. */
static void scan_pending_rtx(rtx x)
{
  const rtx_mark_layout &layout = rtx_mark_layouts[x->code];
  for (unsigned slots = layout.rtxes; slots; slots &= slots - 1)
    kol_mark_rtx(x->fld[__builtin_ctz(slots)].x);
  if (__builtin_expect(layout.others != 0, 0))
    scan_other_slots(x, layout);
#if ZORB_CHECKING
  check_slots_marked(x);
#endif
}

/* The collector's scan of a marked rtx: queued while a scan is under
   way, else scanned at once and the queue drained. */
static void scan_rtx(void *node)
{
  if (draining_rtxes) {
    push_pending_rtx((rtx) node);
    return;
  }
  draining_rtxes = true;
  scan_pending_rtx((rtx) node);
  while (pending_count)
    scan_pending_rtx(pending_rtxes[--pending_count]);
  draining_rtxes = false;
}

static int rtx_code_of_node(const void *node)
{
  return ((const rtx_def *) node)->code;
}

static const char *rtx_code_name(int code)
{
  return code < NUM_RTX_CODE ? rtx_name_table[code] : "?";
}

static const kol_node_kind rtl_node_kind = {scan_rtx, rtx_code_of_node,
                                            rtx_code_name, NUM_RTX_CODE};

void mark_sequence_stack(sequence_stack_entry *entry)
{
  for (; entry; entry = entry->next) {
    kol_mark_rtx(entry->first);
    kol_mark_tree(entry->sequence_tree);
  }
}

void mark_emission_state(emission_state *state)
{
  if (!state)
    return;
  for (int i = 0; i < state->regno_capacity; i++) {
    kol_mark_rtx(state->regno_reg[i]);
    kol_mark_tree(state->regno_decl[i]);
  }
  mark_sequence_stack(state->sequence_stack);
  kol_mark_tree(state->sequence_tree);
  kol_mark_rtx(state->first_insn);
}

static void mark_current_emission_state(void *element)
{
  mark_emission_state(*(emission_state **) element);
}

static void mark_kept_attributes(void *entry)
{
  mem_attributes *attrs = (mem_attributes *) entry;
  kol_mark_tree(attrs->expr);
  kol_mark_rtx(attrs->offset);
  kol_mark_rtx(attrs->size);
}

/* Roots are registered once per process; a later set-up (the next input
   file) refills the same globals.  The cache tables are new each time. */
void register_rtl_roots(void)
{
  static bool roots_registered;
  kol_rtx_kind = &rtl_node_kind;
  kol_register_cache_table(const_int_table, nullptr, nullptr);
  kol_register_cache_table(mem_attributes_table, nullptr, mark_kept_attributes);
  if (roots_registered)
    return;
  roots_registered = true;
  kol_register_rtx_root(shared_register_rtxes, SHARED_REGISTER_COUNT);
  kol_register_rtx_root(small_const_ints,
                        SMALL_CONST_INT_MAX - SMALL_CONST_INT_MIN + 1);
  kol_register_rtx_root(medium_const_ints, 2 * MEDIUM_CONST_INT_LIMIT + 1);
  kol_register_rtx_root(mode_constants, 3 * MAX_MACHINE_MODE);
  kol_register_rtx_root(&true_value_rtx, 1);
  kol_register_rtx_root(&pic_register_rtx, 1);
  kol_register_rtx_root(structure_value_rtxes, 2);
  kol_register_rtx_root(static_chain_rtxes, 2);
  kol_register_root(&current_emission_state, 1, sizeof(emission_state *),
                    mark_current_emission_state);
  register_list_caches();
}
