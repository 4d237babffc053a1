/* output/final.cc: the final pass: function text start and end, the walk
   over the insn chain writing each insn, label and note, the "#APP"
   regions of asm statements, the leaf and forward-branch tests. */
#include "output/output.h"
#include "config/i386/i386.h"
#include "expand/expand.h"
#include "passes/passes.h"
#include "base/base.h"

#include <algorithm>
#include <limits.h>
#include <stdlib.h>
#include <string.h>

int app_mode_on;
int dialect_index;
int output_insn_counter;
int noted_source_line;
const char *noted_source_file;
int highest_block_line, highest_function_line, block_nesting_depth;
rtx asm_statement_insn;
int asm_statement_operand_count;
rtx annotated_insn;

/* The lines around asm-statement text.  The traditional "/APP" and
   "/NO_APP" are not comments to the COFF assembler this output is for
   (llvm-mc rejects them), so the markers are written as comments. */
static const char app_on_text[] = "#APP\n";
static const char app_off_text[] = "#NO_APP\n";

/* Per line number of the function from its lowest line note's to its
   highest's (from line_note_base to line_note_limit, exclusive): some
   line note carries it.  The table is zeroed when made and kept from
   function to function; after a function only the entries it marked are
   cleared again, so that a function's cost is that of its own notes, not
   of the lines of the file before it or of the gaps between its lines.
   A table made for a span over a megabyte is given back after its
   function. */
static unsigned char *line_note_present;
static size_t line_note_capacity;
static int line_note_base, line_note_limit;
static int *marked_line_notes;
static size_t marked_line_note_count, marked_line_note_room;
static const size_t kept_line_note_table_bytes = (size_t) 1 << 20;

void reset_final_state(const char *)
{
  app_mode_on = 0;
  dialect_index = assembler_syntax;
}

void enter_app_mode(void)
{
  if (!app_mode_on) {
    fputs(app_on_text, assembler_stream);
    app_mode_on = 1;
  }
}

void leave_app_mode(void)
{
  if (app_mode_on) {
    fputs(app_off_text, assembler_stream);
    app_mode_on = 0;
  }
}

void note_source_position(rtx note)
{
  noted_source_file = note_source_file(note);
  noted_source_line = note_line(note);
  if (highest_block_line < noted_source_line)
    highest_block_line = noted_source_line;
  if (highest_function_line < noted_source_line)
    highest_function_line = noted_source_line;
}

static int note_basic_block_index(rtx note)
{
  basic_block_record *b = (basic_block_record *) note->fld[3].p;
  return b ? b->index : 0;
}

static int block_number_of(tree block)
{
  return block->block.block_number;
}

static void mark_block_written(tree block)
{
  block->f.asm_written_flag = 1;
}

void write_vtable_entry_directive(rtx symbol, int64_t offset)
{
  fputs("\t.vtable_entry ", assembler_stream);
  write_constant_expression(assembler_stream, symbol);
  fprintf(assembler_stream, ", %ld\n", (long) offset);
}

/* ---- function start and end ---- */

static int64_t function_frame_size(void)
{
  return current_function_record ? current_frame_size() : 0;
}

void write_function_prologue(rtx first, FILE *stream)
{
  block_nesting_depth = 0;
  asm_statement_insn = nullptr;
  if (!first || rtx_code_of(first) != NOTE)
    abort_here("final");
  if (note_kind(first) > 0)
    note_source_position(first);
  highest_block_line = highest_function_line = noted_source_line;
  active_debug_hooks->prologue_begins(noted_source_line, noted_source_file);
  frame_function_begin();
  if (dwarf2_frame_wanted_p())
    dwarf2out_frame_debug(nullptr);
  if (debug_format_kind != 0) {
    remove_unnecessary_notes();
    rebuild_block_tree();
    if (current_function_record) {
      tree decl = current_function_record->declaration;
      number_lexical_blocks(decl);
      /* The outermost block has no notes of its own but is always
         there: the debug writers start their scope walk at it. */
      if (decl && decl->decl.initial && decl->decl.initial->code == BLOCK)
        mark_block_written(decl->decl.initial);
    }
  }
  i386_target_hooks.write_prologue(stream, function_frame_size());
}

void write_function_epilogue(void)
{
  /* Without an assembler file (the pass sequence run for its trace)
     there is no function text to close. */
  if (!assembler_stream)
    return;
  leave_app_mode();
  active_debug_hooks->function_ends(highest_function_line);
  i386_target_hooks.write_epilogue(assembler_stream, function_frame_size());
  active_debug_hooks->epilogue_ends();
  if (dwarf2_frame_wanted_p())
    frame_function_end();
}

/* ---- the walk ---- */

/* marked_line_notes grown to hold one more. */
static void make_room_for_marked_line_note(void)
{
  if (marked_line_note_count == marked_line_note_room) {
    marked_line_note_room = marked_line_note_room ? 2 * marked_line_note_room : 256;
    marked_line_notes = (int *) realloc_or_exit(marked_line_notes,
                                                marked_line_note_room * sizeof *marked_line_notes);
  }
}

/* Without a debug format no line note is pruned, and none is made or
   deleted between branch shortening and the writing of the insns (only
   the debug formats' removal of notes in the prologue's writing would):
   the numbering walk of the shortening lists the lines for the writing
   then.  The listing stands for the function, the chain and the uid limit
   it was made with (a new insn after it, a line note among them, would
   be missed); the checking build's walk in write_function_insns compares
   it with the chain. */
bool line_notes_listable;
static struct {
  bool made;
  tree function;
  rtx first;
  int uid_limit;
  int highest, lowest;
} line_note_listing;

void start_line_note_listing(void)
{
  line_notes_listable = debug_format_kind == 0;
  line_note_listing.made = false;
  line_note_listing.highest = 0;
  line_note_listing.lowest = INT_MAX;
  marked_line_note_count = 0;
}

/* NOTE: a line note (its kind a line above 0), met in chain order. */
void list_line_note(rtx note)
{
  int line = note_line(note);
  if (line > line_note_listing.highest)
    line_note_listing.highest = line;
  if (line < line_note_listing.lowest)
    line_note_listing.lowest = line;
  if (!insn_deleted_p(note)) {
    make_room_for_marked_line_note();
    marked_line_notes[marked_line_note_count++] = line;
  }
}

void finish_line_note_listing(rtx first)
{
  line_note_listing.made = line_notes_listable;
  line_notes_listable = false;
  line_note_listing.function = function_being_compiled;
  line_note_listing.first = first;
  line_note_listing.uid_limit = insn_uid_limit();
}

/* Whether the listing stands for the chain from FIRST; it is taken once. */
static bool take_line_note_listing(rtx first)
{
  bool stands = line_note_listing.made && debug_format_kind == 0
                && line_note_listing.function == function_being_compiled
                && line_note_listing.first == first
                && line_note_listing.uid_limit == insn_uid_limit();
  line_note_listing.made = false;
  return stands;
}

/* Under COFF, repeated and foreign integrated line notes go first; the
   highest line of the chain, and its lowest in LOWEST (INT_MAX for
   none).  The lines of the line notes left that are not deleted go in
   marked_line_notes, in chain order, for write_function_insns to mark
   without a walk of its own (listed by branch shortening's walk when
   that listing stands). */
static int prune_line_notes(rtx first, int *lowest)
{
  if (take_line_note_listing(first)) {
    *lowest = line_note_listing.lowest;
    return line_note_listing.highest;
  }
  int highest = 0;
  *lowest = INT_MAX;
  rtx last_kept = nullptr;
  marked_line_note_count = 0;
  for (rtx insn = first; insn; insn = insn_next(insn)) {
    if (rtx_code_of(insn) != NOTE || note_kind(insn) <= 0)
      continue;
    if (debug_format_kind == 2) {
      const char *file = note_source_file(insn);
      bool foreign = insn->integrated && file && main_source_name
                     && strcmp(file, main_source_name) != 0;
      bool repeated = last_kept && note_line(last_kept) == note_line(insn)
                      && note_source_file(last_kept) == file;
      if (foreign || repeated) {
        delete_insn(insn);
        continue;
      }
      last_kept = insn;
    }
    if (note_line(insn) > highest)
      highest = note_line(insn);
    if (note_line(insn) < *lowest)
      *lowest = note_line(insn);
    if (!insn_deleted_p(insn)) {
      make_room_for_marked_line_note();
      marked_line_notes[marked_line_note_count++] = note_line(insn);
    }
  }
  return highest;
}

void write_function_insns(rtx first, FILE *stream)
{
  int lowest;
  int highest = prune_line_notes(first, &lowest);
  line_note_limit = highest + 1;
  line_note_base = std::min(lowest, line_note_limit);
  size_t span = (size_t) (line_note_limit - line_note_base);
  if (span > line_note_capacity) {
    line_note_capacity = std::max(span, 2 * line_note_capacity);
    free(line_note_present);
    line_note_present = (unsigned char *) calloc_or_exit(line_note_capacity, 1);
  }
  /* The lines prune_line_notes listed, each below the limit, become the
     indexes of the entries marked, each once, in the same place. */
#if ZORB_CHECKING
  {
    size_t i = 0;
    int high = 0, low = INT_MAX;
    for (rtx insn = first; insn; insn = insn_next(insn)) {
      if (rtx_code_of(insn) != NOTE || note_kind(insn) <= 0)
        continue;
      high = std::max(high, note_line(insn));
      low = std::min(low, note_line(insn));
      if (!insn_deleted_p(insn)
          && (i >= marked_line_note_count || marked_line_notes[i++] != note_line(insn)))
        abort_here("final");
    }
    if (i != marked_line_note_count || high != highest || low != lowest)
      abort_here("final");
  }
#endif
  size_t listed = marked_line_note_count;
  marked_line_note_count = 0;
  for (size_t i = 0; i < listed; i++) {
    int index = marked_line_notes[i] - line_note_base;
    if (line_note_present[index])
      continue;
    line_note_present[index] = 1;
    marked_line_notes[marked_line_note_count++] = index;
  }
  allow_volatile_mem_operands();
  for (rtx insn = insn_next(first); insn;) {
    /* An insn made after shortening keeps the address reached so far. */
    int address = insn_lengths_deferred() ? -1 : insn_recorded_address(insn);
    if (address >= 0)
      set_current_insn_address(address);
    insn = final_scan_insn(insn, stream);
  }
  if (line_note_capacity > kept_line_note_table_bytes) {
    free(line_note_present);
    line_note_present = nullptr;
    line_note_capacity = 0;
  } else {
    for (size_t i = 0; i < marked_line_note_count; i++)
      line_note_present[marked_line_notes[i]] = 0;
  }
  line_note_base = line_note_limit = 0;
}

/* ---- notes ---- */

/* A line note is dropped when a later line note, with only notes and
   labels between, makes it redundant. */
static bool line_note_redundant_p(rtx note)
{
  int line = note_line(note);
  for (rtx x = insn_next(note); x; x = insn_next(x)) {
    if (rtx_code_of(x) == CODE_LABEL)
      continue;
    if (rtx_code_of(x) != NOTE)
      return false;
    int kind = note_kind(x);
    if (kind == NOTE_INSN_BLOCK_BEG || kind == NOTE_INSN_BLOCK_END
        || kind == NOTE_INSN_FUNCTION_BEG)
      return false;
    if (kind <= 0)
      continue;
    /* Only the lines of the table's span can carry a note. */
    int from = std::max(line + 1, line_note_base), to = std::min(note_line(x), line_note_limit);
    for (int l = from; l < to; l++)
      if (line_note_present[l - line_note_base])
        return false;
    return true;
  }
  return false;
}

static void write_line_note(rtx note)
{
  if (line_note_redundant_p(note))
    return;
  note_source_position(note);
  active_debug_hooks->new_source_line(noted_source_line, noted_source_file);
}

static bool block_notes_wanted_p(void)
{
  return debug_detail_level == 2 || debug_detail_level == 3;
}

static int block_number_of_note(rtx note)
{
  tree block = note_block(note);
  return block ? block_number_of(block) : 0;
}

static void write_block_note(rtx note, bool begin)
{
  if (!block_notes_wanted_p())
    return;
  leave_app_mode();
  if (begin) {
    block_nesting_depth++;
    highest_block_line = noted_source_line;
    active_debug_hooks->block_begins(noted_source_line, block_number_of_note(note));
    if (note_block(note))
      mark_block_written(note_block(note));
    return;
  }
  if (--block_nesting_depth < 0)
    abort_here("final");
  active_debug_hooks->block_ends(highest_block_line, block_number_of_note(note));
}

/* The counter word of a profiled function and the call of _mcount with
   its address. */
static void write_profiler_call(FILE *stream)
{
  int label = current_function_record->profile_label_number;
  enter_data_section();
  fprintf(stream, "\t.align %d\n", 8);
  fprintf(stream, "%s%d:\n", "LP", label);
  assemble_integer(const0_rtx(), 8, 64, 1);
  enter_function_section(function_being_compiled);
  bool chain = current_function_record->needs_static_chain;
  if (chain)
    asm_fprintf(stream, "\tpush{q}\t%%r%s\n", hard_register_names[STATIC_CHAIN_REGNUM] + 1);
  if (flag_pic) {
    fprintf(stream, "\tleal\t%sP%d@GOTOFF(%%ebx),%%edx\n", "L", label);
    fprintf(stream, "\tcall\t*_mcount@GOT(%%ebx)\n");
  } else {
    fprintf(stream, "\tmovl\t$%sP%d,%%edx\n", "L", label);
    fprintf(stream, "\tcall\t_mcount\n");
  }
  if (chain)
    asm_fprintf(stream, "\tpop{q}\t%%r%s\n", hard_register_names[STATIC_CHAIN_REGNUM] + 1);
}

static void scan_note(rtx note, FILE *stream)
{
  int kind = note_kind(note);
  if (kind > 0) {
    write_line_note(note);
    return;
  }
  switch (kind) {
  case 0: case NOTE_INSN_DELETED: case NOTE_INSN_LOOP_BEG: case NOTE_INSN_LOOP_END:
  case NOTE_INSN_LOOP_CONT: case NOTE_INSN_LOOP_VTOP: case NOTE_INSN_LOOP_END_TOP_COND:
  case NOTE_INSN_FUNCTION_END: case NOTE_INSN_REPEATED_LINE_NUMBER:
  case NOTE_INSN_RANGE_BEG: case NOTE_INSN_RANGE_END: case NOTE_INSN_LIVE:
  case NOTE_INSN_EXPECTED_VALUE:
    return;
  case NOTE_INSN_BASIC_BLOCK:
    if (asm_annotation_flag)
      fprintf(stream, "\t%s basic block %d\n", " #", note_basic_block_index(note));
    return;
  case NOTE_INSN_EH_REGION_BEG:
  case NOTE_INSN_EH_REGION_END:
    fprintf(stream, "%s%d:\n", kind == NOTE_INSN_EH_REGION_BEG ? "LEHB" : "LEHE",
            note_region(note));
    return;
  case NOTE_INSN_PROLOGUE_END:
    i386_target_hooks.after_prologue(stream);
    if (current_function_record && current_function_record->profiled)
      write_profiler_call(stream);
    return;
  case NOTE_INSN_EPILOGUE_BEG:
    i386_target_hooks.before_epilogue(stream);
    return;
  case NOTE_INSN_FUNCTION_BEG:
    leave_app_mode();
    active_debug_hooks->prologue_ends(noted_source_line);
    return;
  case NOTE_INSN_BLOCK_BEG:
  case NOTE_INSN_BLOCK_END:
    write_block_note(note, kind == NOTE_INSN_BLOCK_BEG);
    return;
  case NOTE_INSN_DELETED_LABEL: write_internal_label_definition(stream, note_extra(note)); return;
  default:
    abort_here("final");
  }
}

/* ---- labels ---- */

static bool jump_table_insn_p(rtx insn)
{
  if (!insn || rtx_code_of(insn) != JUMP_INSN)
    return false;
  rtx_code c = rtx_code_of(insn_pattern(insn));
  return c == ADDR_VEC || c == ADDR_DIFF_VEC;
}

static void scan_label(rtx label, FILE *stream)
{
  int log = label_alignment_log(label_number(label));
  if (log > 0 && insn_next(label))
    fprintf(stream, "\t.align %d\n", 1 << log);
  if (label_name(label))
    active_debug_hooks->code_label(label);
  leave_app_mode();
  rtx next = insn_next(label);
  if (jump_table_insn_p(next)) {
    enter_readonly_data_section();
    int n = jump_table_alignment_log(next);
    if (n > 0)
      fprintf(stream, "\t.align %d\n", 1 << n);
  }
  if (label_alt_name(label)) {
    write_assembler_name(stream, label_alt_name(label));
    fputs(":\n", stream);
  } else {
    write_internal_label_definition(stream, label_number(label));
  }
}

/* ---- insns ---- */

static void write_jump_table(rtx pattern, FILE *stream)
{
  leave_app_mode();
  bool diff = rtx_code_of(pattern) == ADDR_DIFF_VEC;
  int slot = diff ? 1 : 0;
  for (int i = 0; i < rtx_vec_length(pattern, slot); i++) {
    int target = label_number(label_ref_label(rtx_vec_elt(pattern, slot, i)));
    if (diff)
      write_jump_table_offset(stream, target, label_number(label_ref_label(rtx_op(pattern, 0))));
    else
      write_jump_table_entry(stream, target);
  }
  enter_function_section(function_being_compiled);
}

static void write_asm_insn(rtx insn, rtx pattern)
{
  int count = asm_operand_count(pattern);
  rtx *operands = (rtx *) calloc_or_exit((size_t) (count > 0 ? count : 1), sizeof(rtx));
  const char *templ = unpack_asm_operands(pattern, operands, nullptr, nullptr, nullptr);
  asm_statement_operand_count = count;
  asm_statement_insn = insn;
  if (templ && *templ) {
    enter_app_mode();
    write_insn_template(templ, operands);
  }
  asm_statement_insn = nullptr;
  free(operands);
}

/* A SEQUENCE: its elements in order; the result when the first element's
   scan ran past the second. */
static rtx scan_sequence(rtx pattern, FILE *stream)
{
  int n = rtx_vec_length(pattern, 0);
  rtx first = rtx_vec_elt(pattern, 0, 0);
  rtx second = n > 1 ? rtx_vec_elt(pattern, 0, 1) : nullptr;
  rtx after = final_scan_insn(first, stream);
  if (after != second)
    return after;
  for (int i = 1; i < n; i++) {
    rtx element = rtx_vec_elt(pattern, 0, i);
    rtx stop = insn_next(element);
    for (rtx x = element; x && x != stop;)
      x = final_scan_insn(x, stream);
  }
  return nullptr;
}

static void write_detail_comment(rtx insn, FILE *stream)
{
  const char *saved = dump_line_prefix;
  dump_line_prefix = " #";
  write_one_rtx_dump(stream, insn);
  dump_line_prefix = saved ? saved : "";
}

static void write_vtable_note(rtx insn)
{
  /* Most insns have no note left after reload. */
  if (!insn_reg_notes(insn))
    return;
  rtx note = lookup_insn_note(insn, REG_VTABLE_REF, nullptr);
  if (!note)
    return;
  rtx datum = list_value(note);
  if (rtx_code_of(datum) == PLUS && rtx_code_of(rtx_op(datum, 0)) == SYMBOL_REF
      && rtx_code_of(rtx_op(datum, 1)) == CONST_INT)
    write_vtable_entry_directive(rtx_op(datum, 0), const_int_value(rtx_op(datum, 1)));
}

/* INSN's operands extracted, its SUBREGs resolved.  Without a SUBREG
   possible (output_subregs_possible_p) the resolution would only set each
   operand from its location again, which the copy does. */
static void extract_for_output(rtx insn)
{
  if (output_subregs_possible_p()) {
    resolve_operand_subregs(insn);
    return;
  }
  extract_insn_once(insn);
#if ZORB_CHECKING
  if (rtx_code_in_operands_p(insn_pattern(insn), SUBREG))
    abort_with_insn("SUBREG where none was made", insn, "final", __LINE__, __func__);
#endif
  insn_operand_record_type &r = insn_operand_record;
  for (int i = 0; i < r.operand_count; i++)
    if (r.operand_locations[i])
      r.operands[i] = *r.operand_locations[i];
}

/* A machine insn through its template. */
static void write_machine_insn(rtx insn, FILE *stream)
{
  int code = insn_icode(insn);
  if (code < 0)
    code = cached_insn_code(insn);
  extract_for_output(insn);
  if (insn_detail_comment_flag)
    write_detail_comment(insn, stream);
  if (!check_constraints_once(1))
    abort_insn_unmatched(insn, "final", __LINE__, __func__);
  annotated_insn = insn_being_output = insn;
  bool frames = dwarf2_frame_wanted_p() != 0;
  if (frames && rtx_code_of(insn) == CALL_INSN)
    dwarf2out_frame_debug(insn);
  const char *templ = get_insn_template(code, insn);
  if (templ[0] == '#' && templ[1] == 0) {
    rtx split = try_split(insn_pattern(insn), insn, 0);
    if (split == insn)
      abort_with_insn("could not split insn", insn, "final", __LINE__, __func__);
    abort_here("final");
  }
  write_code_template(code, templ, insn_operand_record.operands);
  if (frames && rtx_code_of(insn) == INSN)
    dwarf2out_frame_debug(insn);
  write_vtable_note(insn);
  annotated_insn = insn_being_output = nullptr;
}

static rtx scan_insn(rtx insn, FILE *stream)
{
  rtx pattern = insn_pattern(insn);
  rtx_code c = rtx_code_of(pattern);
  if (c == USE || c == CLOBBER)
    return insn_next(insn);
  if (c == ADDR_VEC || c == ADDR_DIFF_VEC) {
    write_jump_table(pattern, stream);
    return insn_next(insn);
  }
  if (c == ASM_INPUT) {
    const char *text = rtx_str_op(pattern, 0);
    if (text && *text) {
      enter_app_mode();
      fprintf(stream, "\t%s\n", text);
    }
    return insn_next(insn);
  }
  /* A recognised insn is no asm statement (no template has an
     ASM_OPERANDS, and a change of the pattern forgets the code): only an
     insn without a code is asked.  The checking build asks every one. */
#if ZORB_CHECKING
  if (insn_icode(insn) >= 0 && asm_operand_count(pattern) >= 0)
    abort_with_insn("asm statement with an insn code", insn, "final", __LINE__, __func__);
#endif
  if (insn_icode(insn) < 0 && asm_operand_count(pattern) >= 0) {
    write_asm_insn(insn, pattern);
    return insn_next(insn);
  }
  if (app_mode_on)
    leave_app_mode();
  if (c == SEQUENCE) {
    rtx after = scan_sequence(pattern, stream);
    return after ? after : insn_next(insn);
  }
  write_machine_insn(insn, stream);
  return insn_next(insn);
}

rtx final_scan_insn(rtx insn, FILE *stream)
{
  output_insn_counter++;
  if (insn_deleted_p(insn))
    return insn_next(insn);
  /* Most of the chain: tested for first, since a switch over all the
     codes is a jump through a table for every insn. */
  if (rtl_insn_code_p(insn))
    return scan_insn(insn, stream);
  switch (rtx_code_of(insn)) {
  case NOTE:
    scan_note(insn, stream);
    return insn_next(insn);
  case CODE_LABEL:
    scan_label(insn, stream);
    return insn_next(insn);
  case BARRIER:
    if (dwarf2_frame_wanted_p())
      dwarf2out_frame_debug(insn);
    return insn_next(insn);
  default:
    abort_here("final");
  }
}

/* ---- leaf and forward-branch tests ---- */

static bool real_call_p(rtx insn)
{
  if (rtx_code_of(insn) == CALL_INSN)
    return !insn->jump_flag;
  if (rtx_code_of(insn) == INSN && rtx_code_of(insn_pattern(insn)) == SEQUENCE) {
    rtx first = rtx_vec_elt(insn_pattern(insn), 0, 0);
    return rtx_code_of(first) == CALL_INSN && !first->jump_flag;
  }
  return false;
}

int is_leaf_function(void)
{
  if ((current_function_record && current_function_record->profiled) || flag_profile_arcs)
    return 0;
  rtx first = current_first_insn();
  for (rtx insn = first; insn; insn = insn_next(insn))
    if (real_call_p(insn))
      return 0;
  rtx delay = current_function_record ? current_function_record->epilogue_delay_insns : nullptr;
  for (rtx list = delay; list; list = list_next(list))
    if (real_call_p(list_value(list)))
      return 0;
  return 1;
}

int final_forward_branch_p(rtx jump)
{
  int jump_order = shortening_order_of(jump);
  int label_order = shortening_order_of(jump_label(jump));
  if (jump_order < 0 || label_order < 0 || !jump_order || !label_order)
    abort_here("final");
  return jump_order < label_order;
}

/* ---- the arc-profiling block ---- */

static void write_lpbx_label(int n)
{
  fprintf(assembler_stream, "%s%d:\n", "LPBX", n);
}

static rtx lpbx_symbol(int n)
{
  char name[32];
  snprintf(name, sizeof name, "*%s%ld", "LPBX", (long) n);
  size_t length = strlen(name) + 1;
  char *text = (char *) rtl_heap_alloc(length);
  memcpy(text, name, length);
  return make_rtx_s(SYMBOL_REF, pointer_machine_mode, text);
}

static void write_data_file_name(const char *dump_base)
{
  const char *base = dump_base ? dump_base : "";
  size_t n = strlen(base);
  const char *dot = strrchr(base, '.');
  if (dot && (size_t) (base + n - dot) <= 5)
    n = (size_t) (dot - base);
  size_t length = n + 5;
  char *name = (char *) malloc_or_exit(length);
  snprintf(name, length, "/%.*s.da", (int) n, base);
  write_ascii_bytes((const unsigned char *) name, (int64_t) length);
  free(name);
}

void end_final(const char *dump_base)
{
  if (!flag_profile_arcs)
    return;
  int64_t n = instrumented_arc_count();
  uint64_t size = 8 * (uint64_t) n, padded = (size + 15) & ~(uint64_t) 15;
  enter_data_section();
  fprintf(assembler_stream, "\t.align %d\n", 16);
  write_lpbx_label(0);
  rtx words[11] = {const0_rtx(), lpbx_symbol(1), lpbx_symbol(2), make_shared_const_int(n),
                   const0_rtx(), const0_rtx(), make_shared_const_int(88), const0_rtx(),
                   const0_rtx(), const0_rtx(), const0_rtx()};
  for (rtx w : words)
    assemble_integer(w, 8, 64, 1);
  write_lpbx_label(1);
  write_data_file_name(dump_base);
  if (size == 0) {
    fprintf(assembler_stream, "\t.align %d\n", 16);
    write_lpbx_label(2);
    return;
  }
  fputs(".lcomm ", assembler_stream);
  write_assembler_name(assembler_stream, "*LPBX2");
  fprintf(assembler_stream, ",%u\n", (unsigned) padded);
}
