/* expand/except-lsda.cc: action records, the call-site records of the
   setjmp/longjmp scheme, and the language-specific data area written
   after each function that has handlers. */
#include "expand/expand.h"
#include "expand/expand-internal.h"
#include "output/output.h"
#include "base/base.h"

#include <stdlib.h>
#include <string.h>

int sjlj_call_site_base;
int lsda_label_number;

/* ---- LEB128 into byte arrays ---- */

static void append_byte(growable_array **bytes, unsigned char b)
{
  growable_array_push(bytes, &b);
}

void append_uleb128_bytes(growable_array **bytes, uint32_t value)
{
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
  a->offset = (int) s->action_table->in_use + 1;
  *slot = a;
  append_sleb128_bytes(&s->action_table, filter);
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
  for (eh_region *c = r->u.try_.last_catch; c; c = c->u.catch_.prev_catch) {
    if (!c->u.catch_.caught_types) {
      int filter = (int) int_cst_low(c->u.catch_.filter_values->list.value);
      v = action_record_offset(table, filter, 0);
      continue;
    }
    if (v == -3) {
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
  return s->call_site_count++ + sjlj_call_site_base;
}

int sjlj_call_site_table_size(void)
{
  eh_function_state *s = current_eh_state();
  int size = 0;
  for (int i = 0; i < s->call_site_count; i++)
    size += dw2_uleb128_length((uint64_t) const_int_value(s->call_sites[i].landing_pad))
            + dw2_uleb128_length((uint32_t) s->call_sites[i].action);
  return size;
}

static void write_sjlj_call_site_table(eh_function_state *s)
{
  for (int i = 0; i < s->call_site_count; i++) {
    dw2_emit_uleb128((uint64_t) const_int_value(s->call_sites[i].landing_pad),
                     "region %d landing pad", i);
    dw2_emit_uleb128((uint32_t) s->call_sites[i].action, "action");
  }
  sjlj_call_site_base += s->call_site_count;
}

/* ---- The LSDA ---- */

static uint64_t array_count(growable_array *a)
{
  return a ? a->in_use : 0;
}

/* The type-table base offset that puts the type table, after the action
   table, on a multiple of SIZE. */
static int type_table_base_offset(eh_function_state *s, int call_site_size, int size)
{
  int after = 1 + dw2_uleb128_length(call_site_size) + call_site_size
              + (int) array_count(s->action_table) + (int) array_count(s->type_table) * size;
  int d = after, previous;
  do {
    previous = d;
    int p = 2 + dw2_uleb128_length(previous) + after;
    int pad = p % size ? size - p % size : 0;
    d = after + pad;
  } while (d != previous);
  return d;
}

static void write_byte_table(growable_array *bytes, const char *first_comment)
{
  for (uint64_t i = 0; i < array_count(bytes); i++)
    dw2_emit_data(1, *(unsigned char *) growable_array_at(bytes, i),
                  i == 0 ? first_comment : nullptr);
}

static void write_type_table(eh_function_state *s, int encoding, int size)
{
  for (uint64_t i = array_count(s->type_table); i-- > 0;) {
    tree type = *(tree *) growable_array_at(s->type_table, i);
    /* No front end here supplies runtime representations: an unset one
       is written as 0, like the catch-all. */
    tree value = type ? runtime_type_for(type) : nullptr;
    if (!value)
      value = make_int_constant(0, 0);
    rtx x = expand_expr(value, nullptr, VOIDmode, MODIFIER_INITIALIZER);
    if (encoding == 0 || encoding == 0x50)
      assemble_integer(x, size, size * 8, 1);
    else
      dw2_asm_output_encoded_addr_rtx(encoding, x, nullptr);
  }
}

void write_function_exception_table(void)
{
  eh_function_state *s = current_eh_state();
  if (!current_function_record || !current_function_record->eh_lsda_needed || !s
      || !assembler_stream)
    return;
  int n = lsda_label_number;
  enter_exception_section();
  bool type_data = array_count(s->type_table) || array_count(s->spec_table);
  int encoding = !type_data ? 0xff : flag_pic ? 0x9b : 0;
  int size = type_data ? size_of_encoded_value(encoding) : 0;
  if (type_data)
    emit_align_directive(size * 8);
  fprintf(assembler_stream, "%s%d:\n", "LLSDA", n);
  dw2_emit_data(1, 0xff, "@LPStart format (%s)", eh_data_format_name(0xff));
  dw2_emit_data(1, encoding, "@TType format (%s)", eh_data_format_name(encoding));
  int call_site_size = sjlj_call_site_table_size();
  if (type_data)
    dw2_emit_uleb128(type_table_base_offset(s, call_site_size, size), "@TType base offset");
  dw2_emit_data(1, 3, "call-site format (%s)", eh_data_format_name(3));
  dw2_emit_uleb128(call_site_size, "Call-site table length");
  write_sjlj_call_site_table(s);
  write_byte_table(s->action_table, "Action record table");
  if (type_data) {
    emit_align_directive(size * 8);
    write_type_table(s, encoding, size);
  }
  write_byte_table(s->spec_table, "Exception specification table");
  enter_function_section(current_function_record->declaration);
  lsda_label_number++;
}
