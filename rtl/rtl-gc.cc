/* rtl/rtl-gc.cc: how the collector sees the RTL layer: the scan of an
   rtx node by its format, the roots of the shared rtxes and of the
   current function's emission state, and the two cache tables. */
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

/* The '0' slots that hold collected objects. */
static void mark_special_slot(rtx x, int i)
{
  switch (x->code) {
  case MEM:
    mark_attributes(mem_attrs(x));
    break;
  case JUMP_INSN: case LABEL_REF: case CONST_DOUBLE:   /* CONST_DOUBLE: its chain link */
    kol_mark_rtx(x->fld[i].x);
    break;
  case NOTE:
    switch (note_kind(x)) {
    case NOTE_INSN_BLOCK_BEG: case NOTE_INSN_BLOCK_END:
      kol_mark_tree(note_block(x));
      break;
    case NOTE_INSN_RANGE_BEG: case NOTE_INSN_RANGE_END:
    case NOTE_INSN_LIVE: case NOTE_INSN_EXPECTED_VALUE:
      kol_mark_rtx(note_rtx_datum(x));
      break;
    default:
      break;
    }
    break;
  default:
    break;
  }
}

/* Marks what X's slots refer to; the chain links of an insn are left to
   scan_pending_rtx. Strings are not collected objects. */
static void scan_slots(rtx x, bool skip_links)
{
  const char *format = rtx_format_table[x->code];
  for (int i = 0; format[i]; i++) {
    if (skip_links && (i == 1 || i == 2))
      continue;
    switch (format[i]) {
    case 'e': case 'u':
      kol_mark_rtx(x->fld[i].x);
      break;
    case 'E': case 'V':
      mark_vector(x->fld[i].v);
      break;
    case 't':
      kol_mark_tree(x->fld[i].t);
      break;
    case '0':
      mark_special_slot(x, i);
      break;
    default:
      break;
    }
  }
}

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

static void scan_pending_rtx(rtx x)
{
  if (!chain_member_p(x)) {
    scan_slots(x, false);
    return;
  }
  scan_slots(x, true);
  mark_chain_neighbour(insn_next(x));
  mark_chain_neighbour(insn_prev(x));
}

/* The collector's scan of a marked rtx: queued, and the queue drained by
   the outermost scan only. */
static void scan_rtx(void *node)
{
  push_pending_rtx((rtx) node);
  if (draining_rtxes)
    return;
  draining_rtxes = true;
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
