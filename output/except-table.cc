/* output/except-table.cc: the language-specific data area written after
   each function that has handlers: the header, the call-site records of
   the setjmp/longjmp scheme, the action records and the type table. */
#include "output/output.h"
#include "expand/expand.h"
#include "base/base.h"

// Must count exactly the bytes that write_sjlj_call_site_table writes, because the length goes
// ahead of the table. The 32-bit cast, used in both places, keeps an action of -1 at five bytes.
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
  // Everything between the base offset and the end of the type table, without padding: the
  // call-site format byte, the table length and its records, the actions and the types.
  int after = 1 + dw2_uleb128_length(call_site_size) + call_site_size
              + (int) array_count(s->action_table) + (int) array_count(s->type_table) * size;
  int d = after, previous;
  // The padding depends on the length of the offset's own LEB128 form, so this repeats until the
  // value settles. With size 4 and 12 bytes after, p is 2 + 1 + 12 = 15, one pad byte is needed,
  // and the offset is 13.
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
  // Written last entry first, so that the first type lies next to the table's end, where the base
  // offset points.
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
  // The counter moves on only at the end, so a function that returned above uses up no label
  // number.
  int n = lsda_label_number;
  enter_exception_section();
  bool type_data = array_count(s->type_table) || array_count(s->spec_table);
  // Without types or specifications the table is omitted. Position-independent code uses 4-byte
  // indirect pc-relative entries (0x9b), other code 8-byte absolute ones.
  int encoding = !type_data ? 0xff : flag_pic ? 0x9b : 0;
  int size = type_data ? size_of_encoded_value(encoding) : 0;
  // Aligning the start is what lets type_table_base_offset compute its padding from offsets within
  // this area alone.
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
    // Inserts the padding that the base offset already counts.
    emit_align_directive(size * 8);
    write_type_table(s, encoding, size);
  }
  write_byte_table(s->spec_table, "Exception specification table");
  enter_function_section(current_function_record->declaration);
  lsda_label_number++;
}
