/* output/varasm-pool.cc: the writing of the per-function constant pool
   (expand/constant-pool.cc builds it): the entries an insn still uses,
   before the function's code. */
#include "output/output.h"
#include "expand/expand.h"
#include "passes/passes.h"
#include "base/base.h"

#include <string.h>

/* ---- Output ---- */

static void mark_constants(constant_pool_state *p, rtx x);

// Handles the two kinds of symbol that need action: frame_related marks a string kept back,
// unchanging a constant in the pool.
static void mark_pool_reference_in(constant_pool_state *p, rtx symbol)
{
  /* A string kept back is written as soon as a written insn (or a pool
     constant) refers to it. */
  if (symbol->frame_related)
    write_deferred_string(symbol);
  if (!symbol->unchanging)
    return;
  pool_entry *e = find_pool_constant(current_function_record, symbol);
  if (e->marked)
    return;
  // Marked before its constant is followed, so entries that refer to each other cannot recurse
  // without end. Following the constant matters because an entry may be used only by another
  // entry.
  e->marked = 1;
  mark_constants(p, e->constant);
}

// Does nothing for an empty slot, for an rtx that is not a symbol, or when the current function
// has no pool; the result is 0 in every case.
int mark_pool_reference(rtx *location, void *)
{
  if (*location && rtx_code_of(*location) == SYMBOL_REF && current_function_record
      && current_function_record->constant_pool_state)
    mark_pool_reference_in(current_function_record->constant_pool_state, *location);
  return 0;
}

static void mark_constants(constant_pool_state *p, rtx x)
{
  if (!x)
    return;
  if (rtx_code_of(x) == SYMBOL_REF) {
    mark_pool_reference_in(p, x);
    return;
  }
  // For an insn only the pattern is followed, so a constant mentioned just in its notes does not
  // count as used.
  if (insn_class_p(x)) {
    mark_constants(p, insn_pattern(x));
    return;
  }
  const char *format = rtx_format(rtx_code_of(x));
  for (int i = 0; i < rtx_length(rtx_code_of(x)); i++)
    switch (format[i]) {
    case 'e':
      mark_constants(p, rtx_op(x, i));
      break;
    case 'E':
      for (int j = 0; j < rtx_vec_length(x, i); j++)
        mark_constants(p, rtx_vec_elt(x, i, j));
      break;
    case '0': case 'S': case 'i': case 'n': case 's': case 'u': case 'w':
      break;
    // A format letter unknown here might hide a reference, so it aborts rather than risk leaving
    // out a constant that the code needs.
    default:
      abort_with_location("varasm", __LINE__, "mark_constants");
    }
}

/* Only a SYMBOL_REF makes the walk act: a pattern without one, found so
   by the operand slot masks (the slots the walk goes into), is passed
   over. */
static void mark_used_pool_entries(constant_pool_state *p)
{
  // Old marks are cleared first, so that only insns still in the chain decide what is written.
  for (pool_entry *e = p->first; e; e = e->next)
    e->marked = 0;
  for (rtx insn = current_first_insn(); insn; insn = insn_next(insn)) {
    if (!insn_class_p(insn))
      continue;
    rtx pattern = insn_pattern(insn);
    if (pattern && rtx_code_in_operands_p(pattern, SYMBOL_REF))
      mark_constants(p, pattern);
#if ZORB_CHECKING
    else if (pattern && rtx_code_mentioned_p(pattern, SYMBOL_REF))
      abort_with_location("varasm", __LINE__, "mark_used_pool_entries");
#endif
  }
}

// A deleted label may have been turned into a note or may only carry the deleted mark; both must
// be tested.
static bool deleted_label_p(rtx label)
{
  return rtx_code_of(label) == NOTE || insn_deleted_p(label);
}

static void write_pool_entry(pool_entry *e)
{
  rtx x = e->constant;
  // The address of a deleted label would name something that is never defined.
  if (rtx_code_of(x) == LABEL_REF && deleted_label_p(label_ref_label(x)))
    abort_with_location("varasm", __LINE__, "output_constant_pool");
  enter_readonly_data_section();
  emit_align_directive(e->align);
  // The label is LC followed by the entry's number, so entry 7 is written as LC7.
  fprintf(assembler_stream, "%s%d:\n", "LC", e->label_number);
  machine_mode mode = (machine_mode) e->mode;
  switch (mode_class(mode)) {
  case MODE_CLASS_INT: case MODE_CLASS_PARTIAL_INT:
    assemble_integer(x, mode_bytes(mode), e->align, 1);
    break;
  case MODE_CLASS_FLOAT: {
    if (rtx_code_of(x) != CONST_DOUBLE)
      abort_with_location("varasm", __LINE__, "output_constant_pool");
    ereal_value value;
    // The three words of the CONST_DOUBLE hold the real's bytes as they lie in memory. The copy
    // takes sizeof value bytes from them, so ereal_value must not grow beyond 24 bytes.
    int64_t words[3] = {const_double_word(x, 0), const_double_word(x, 1),
                        const_double_word(x, 2)};
    memcpy(&value, words, sizeof value);
    assemble_real(value, mode, e->align);
    break;
  }
  case MODE_CLASS_VECTOR_INT: case MODE_CLASS_VECTOR_FLOAT: {
    if (rtx_code_of(x) != CONST_VECTOR)
      abort_with_location("varasm", __LINE__, "output_constant_pool");
    bool floating = mode_class(mode) == MODE_CLASS_VECTOR_FLOAT;
    // Elements are written one after another at the unit size, so a vector of four 32-bit integers
    // becomes four 4-byte values under the one label.
    for (int i = 0; i < rtx_vec_length(x, 0); i++) {
      rtx element = rtx_vec_elt(x, 0, i);
      if (!floating) {
        assemble_integer(element, mode_unit_bytes(mode), e->align, 1);
        continue;
      }
      ereal_value value;
      int64_t words[3] = {const_double_word(element, 0), const_double_word(element, 1),
                          const_double_word(element, 2)};
      memcpy(&value, words, sizeof value);
      assemble_real(value, mode_component(mode), e->align);
    }
    break;
  }
  default:
    abort_with_location("varasm", __LINE__, "output_constant_pool");
  }
}

void output_constant_pool(const char *, tree)
{
  constant_pool_state *p = current_function_record ? current_function_record->constant_pool_state
                                                   : nullptr;
  // An empty pool is not enough to stop: strings may be waiting, and the marking walk is what
  // writes those the insns refer to.
  if (!p || (!p->first && !deferred_strings_waiting()))
    return;
  // All marks must be in place before the loop, since an entry can be marked by way of one that
  // comes later in the list.
  mark_used_pool_entries(p);
  for (pool_entry *e = p->first; e; e = e->next)
    if (e->marked)
      write_pool_entry(e);
  // Emptying the list keeps a second call from writing the same labels again; entries left
  // unmarked are dropped with the rest.
  p->first = p->last = nullptr;
}
