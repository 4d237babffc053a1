/* expand/except-lsda.cc: action records and the call-site records of the
   setjmp/longjmp scheme (output/except-table.cc writes them in the
   language-specific data area after each function that has handlers). */
#include "expand/expand.h"
#include "expand/expand-internal.h"
#include "base/base.h"

#include <stdlib.h>
#include <string.h>

// Builds the action table and the call-site list of the current function. collect_one_action_chain
// follows a region outward and turns the handlers it meets into linked records, outer ones first,
// so that a record can point back at one already written. action_record_offset appends those bytes
// to the current exception state, and its hash table lets equal chains share them.
int sjlj_call_site_base;
int lsda_label_number;

/* ---- LEB128 into byte arrays ---- */

static void append_byte(growable_array **bytes, unsigned char b)
{
  growable_array_push(bytes, &b);
}

void append_uleb128_bytes(growable_array **bytes, uint32_t value)
{
  // Testing after the write makes 0 still produce one byte; 300 becomes 0xac 0x02.
  do {
    unsigned char b = value & 0x7f;
    value >>= 7;
    if (value)
      b |= 0x80;
    append_byte(bytes, b);
  } while (value);
}

void append_sleb128_bytes(growable_array **bytes, int32_t value)
{
  for (;;) {
    unsigned char b = value & 0x7f;
    value >>= 7;
    // The last byte is the one whose bit 6 agrees with the remaining sign: -2 fits in 0x7e, but 64
    // needs 0xc0 0x00, since a lone 0x40 would read back as -64.
    bool more = !((value == 0 && !(b & 0x40)) || (value == -1 && (b & 0x40)));
    if (more)
      b |= 0x80;
    append_byte(bytes, b);
    if (!more)
      break;
  }
}

/* ---- Action records ---- */

static uint32_t action_hash(const void *entry)
{
  const action_record *a = (const action_record *) entry;
  return (uint32_t) a->next_offset * 1009u + (uint32_t) a->filter;
}

static int action_equal(const void *stored, const void *element)
{
  const action_record *a = (const action_record *) stored, *b = (const action_record *) element;
  // The offset is not compared, so a key with offset 0 finds the stored record.
  return a->filter == b->filter && a->next_offset == b->next_offset;
}

open_hash_table *new_action_record_table(void)
{
  return open_hash_create(31, action_hash, action_equal, free);
}

int action_record_offset(open_hash_table *table, int filter, int next)
{
  eh_function_state *s = current_eh_state();
  action_record key = {0, filter, next};
  void **slot = open_hash_slot(table, &key, 1);
  if (open_hash_live_p(*slot))
    return ((action_record *) *slot)->offset;
  action_record *a = (action_record *) malloc_or_exit(sizeof(action_record));
  *a = key;
  // Offsets start at 1, which leaves 0 free to end a chain.
  a->offset = (int) s->action_table->in_use + 1;
  *slot = a;
  append_sleb128_bytes(&s->action_table, filter);
  // Measured from the displacement's own first byte, hence computed after the filter is written.
  // With 02 00 in the table, filter 1 and next 1 give offset 3 and displacement 1 - 4 = -3.
  int displacement = next ? next - ((int) s->action_table->in_use + 1) : 0;
  append_sleb128_bytes(&s->action_table, displacement);
  return a->offset;
}

static int cleanup_action_chain(open_hash_table *table, eh_region *r)
{
  int v = collect_one_action_chain(table, r->outer);
  if (v <= 0)
    return 0;
  for (eh_region *o = r->outer; o; o = o->outer)
    if (o->kind == EH_REGION_CLEANUP)
      return v;
  return action_record_offset(table, 0, v);
}

static int try_action_chain(open_hash_table *table, eh_region *r)
{
  int v = -3;
  // Walking from the last catch back puts the first catch at the head of the chain. A catch-all
  // restarts the chain with next 0, dropping what was built for the catches after it.
  for (eh_region *c = r->u.try_.last_catch; c; c = c->u.catch_.prev_catch) {
    if (!c->u.catch_.caught_types) {
      int filter = (int) int_cst_low(c->u.catch_.filter_values->list.value);
      v = action_record_offset(table, filter, 0);
      continue;
    }
    if (v == -3) {
      // Collected once, at the first typed catch; -3 marks that this is still to be done.
      v = collect_one_action_chain(table, r->outer);
      if (v == -1)
        v = 0;
      else if (v <= 0)
        v = action_record_offset(table, 0, 0);
    }
    for (tree f = c->u.catch_.filter_values; f; f = f->chain)
      v = action_record_offset(table, (int) int_cst_low(f->list.value), v);
  }
  return v;
}

// A positive result is the offset of the chain's first record, 0 means cleanups alone, -1 no
// region and -2 a must-not-throw region.
int collect_one_action_chain(open_hash_table *table, eh_region *r)
{
  if (!r)
    return -1;
  switch (r->kind) {
  case EH_REGION_CLEANUP: return cleanup_action_chain(table, r);
  case EH_REGION_TRY: return try_action_chain(table, r);
  case EH_REGION_ALLOWED: {
    int v = collect_one_action_chain(table, r->outer);
    return action_record_offset(table, r->u.allowed.spec_filter, v < 0 ? 0 : v);
  }
  case EH_REGION_MUST_NOT_THROW: return -2;
  case EH_REGION_CATCH: case EH_REGION_THROW: return collect_one_action_chain(table, r->outer);
  default: abort_here("except");
  }
}

/* ---- Call sites ---- */

int append_call_site(rtx landing_pad, int action)
{
  eh_function_state *s = current_eh_state();
  if (s->call_site_count == s->call_site_capacity) {
    s->call_site_capacity = s->call_site_capacity ? 2 * s->call_site_capacity : 64;
    s->call_sites = (call_site_entry *) realloc_or_exit(
        s->call_sites, s->call_site_capacity * sizeof(call_site_entry));
  }
  s->call_sites[s->call_site_count].landing_pad = landing_pad;
  s->call_sites[s->call_site_count].action = action;
  // The result is the entry's index plus the base: with base 1 and three entries present, the new
  // one is 4.
  return s->call_site_count++ + sjlj_call_site_base;
}
