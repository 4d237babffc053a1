/* rtl/print-rtl.cc: the RTL printer: the text of rtxes and insn chains
   in the numbered dump files, the brief one-line and graph forms, and
   the debugging entries that print to standard error, and the record
   of the operations the tree layer reaches the RTL by. */
#include "rtl/rtl.h"
#include "rtl/rtl-internal.h"

// Writes an rtx as nested parenthesised text by recursion. print_rtx prints the header, then walks
// the code's format string and hands each slot to print_operand, whose helpers call print_rtx
// again for nested expressions and vectors; extras such as memory attributes come last, inside the
// closing parenthesis. Stream, indentation, pending line break and output mode are globals shared
// by all these steps, so printing is not reentrant. The dump writers set the stream and clear the
// pending break before they print, and leave the stream pointing at their own file.
FILE *rtl_print_stream = stdout;
// Nonzero when the next print_rtx must first separate itself from what was just written, by a new
// line or, in brief mode, a space. Each operand printer that sets or clears it thereby decides
// whether the following expression stays on the same line.
int rtl_print_saw_close;
// Counted in units of two columns: line_break doubles it, so the step of 2 in print_nested moves
// the text four columns to the right.
int rtl_print_indent;
int rtl_brief_mode;
int rtl_graph_mode;
const char *dump_line_prefix = "";
// A reference, not a copy, so a change to the option flag takes effect here at once.
int &dump_unnumbered = flag_dump_unnumbered;   /* -fdump-unnumbered */

static void line_break(void)
{
  fprintf(rtl_print_stream, "\n%s%*s", dump_line_prefix,
          2 * rtl_print_indent, "");
}

/* Hard register names. */

static const char *const base_register_names[] = {
  "ax", "dx", "cx", "bx", "si", "di", "bp", "sp"};
static const char *const byte_register_names[] = {
  "al", "dl", "cl", "bl", "sil", "dil", "bpl", "spl"};
static const char *const fixed_register_names[] = {
  "argp", "flags", "fpsr", "dirflag", "frame"};   /* 16-20 */
// Indexed by register number less FIRST_VIRTUAL_REGNO, so the order must follow the numbering and
// there must be a name for each number up to LAST_VIRTUAL_REGNO.
static const char *const virtual_register_names[] = {
  "virtual-incoming-args", "virtual-stack-vars", "virtual-stack-dynamic",
  "virtual-outgoing-args", "virtual-cfa"};

/* The base name of registers 0-7, 21-36 and 45-52. */
static void write_base_name(char *out, size_t size, int regno)
{
  // Three runs of numbers map to vector names: 21 gives xmm0, 29 gives mm0, and 45 gives xmm8 (45
  // - 45 + 8), continuing the first run. The last branch takes whatever is left, so the caller
  // must have dealt with 8-20 and 37-44 already.
  if (regno < 8)
    snprintf(out, size, "%s", base_register_names[regno]);
  else if (regno <= 28)
    snprintf(out, size, "xmm%d", regno - 21);
  else if (regno <= 36)
    snprintf(out, size, "mm%d", regno - 29);
  else
    snprintf(out, size, "xmm%d", regno - 45 + 8);
}

// The name depends on the mode's size as well as the number. Register 0 prints as al, ax, eax or
// rax for 1, 2, 4 or 8 bytes; register 37 is r8 (37 - 29), with suffix b, w or d for 1, 2 or 4
// bytes and none otherwise.
static void print_hard_reg_name(int regno, machine_mode mode)
{
  FILE *f = rtl_print_stream;
  unsigned bytes = mode_bytes(mode);
  if (regno >= 16 && regno <= 20) {
    fputs(fixed_register_names[regno - 16], f);
  } else if (regno >= 8 && regno <= 15) {
    fprintf(f, "st(%d)", regno - 8);
  } else if (regno >= 37 && regno <= 44) {
    const char *suffix = bytes == 1 ? "b" : bytes == 2 ? "w"
                         : bytes == 4 ? "d" : "";
    fprintf(f, "r%i%s", regno - 29, suffix);
  } else {
    char base[8];
    write_base_name(base, sizeof base, regno);
    if (bytes == 8)
      fprintf(f, "r%s", base);
    else if (bytes == 1 && regno < 8)
      fputs(byte_register_names[regno], f);
    else if (bytes == 2 || bytes == 1)
      fputs(base, f);
    else
      fprintf(f, "e%s", base);
  }
}

/* Operands. */

static void print_string_operand(const char *s)
{
  // In graph mode the quotes are written with a backslash before them, so that the text can stand
  // inside a string that is itself quoted.
  const char *quote = rtl_graph_mode ? "\\\"" : "\"";
  if (s)
    fprintf(rtl_print_stream, " (%s%s%s)", quote, s, quote);
  else
    fprintf(rtl_print_stream, " %s%s", quote, quote);
}

// The extra space is needed just when no break is pending; otherwise print_rtx writes the
// separator itself. A null operand is passed on too and comes out as (nil).
static void print_nested(rtx x)
{
  rtl_print_indent += 2;
  if (!rtl_print_saw_close)
    fputc(' ', rtl_print_stream);
  print_rtx(x);
  rtl_print_indent -= 2;
}

static void print_vector_operand(rtx_vector *v)
{
  rtl_print_indent += 2;
  if (rtl_print_saw_close) {
    line_break();
    rtl_print_saw_close = 0;
  }
  fputs("[ ", rtl_print_stream);
  if (v) {
    rtl_print_indent += 2;
    // Forces the first element onto a line of its own. An empty or null vector leaves the flag
    // clear, so its brackets stay together on one line.
    if (v->count)
      rtl_print_saw_close = 1;
    for (int i = 0; i < v->count; i++)
      print_rtx(v->elem[i]);
    rtl_print_indent -= 2;
  }
  if (rtl_print_saw_close)
    line_break();
  fputs("] ", rtl_print_stream);
  rtl_print_saw_close = 1;
  rtl_print_indent -= 2;
}

// Insns and notes alone hide their integers in unnumbered dumps; register numbers are still
// printed.
static bool unnumbered_here(rtx x)
{
  return dump_unnumbered && (insn_class_p(x) || x->code == NOTE);
}

static void print_int_operand(rtx x, int i)
{
  FILE *f = rtl_print_stream;
  int value = x->fld[i].i;
  // Slot 5 of a note is printed for deleted labels and silently skipped for other kinds.
  if (x->code == NOTE && i == 5) {
    if (note_kind(x) == NOTE_INSN_DELETED_LABEL)
      fprintf(f, " %d", value);
  } else if (x->code == REG && value < FIRST_VIRTUAL_REGNO) {
    fprintf(f, " %d ", value);
    print_hard_reg_name(value, rtx_mode_of(x));
  } else if (x->code == REG && value <= LAST_VIRTUAL_REGNO) {
    fprintf(f, " %d %s", value,
            virtual_register_names[value - FIRST_VIRTUAL_REGNO]);
  } else if (unnumbered_here(x)) {
    fputc('#', f);
  } else {
    fprintf(f, " %d", value);
  }
  // Slot 4 of an insn holds its insn code. A negative code, or one past the table, gets no name;
  // the name is added even when the number itself was replaced by #.
  if (insn_class_p(x) && i == 4 && value >= 0 && value < rtl_upper_services->insn_code_count)
    fprintf(f, " {%s}", rtl_upper_services->insn_code_name(value));
  rtl_print_saw_close = 0;
}

// Links are printed as the target's uid rather than followed, which keeps one insn from dragging
// the whole chain into its text. The exception is a LABEL_REF whose target is neither a CODE_LABEL
// nor a deleted-label note: that target is printed in full.
static void print_link_operand(rtx x, rtx target)
{
  FILE *f = rtl_print_stream;
  if (!target) {
    fputs(" 0", f);
  } else if (x->code == LABEL_REF && target->code == NOTE
             && note_kind(target) == NOTE_INSN_DELETED_LABEL) {
    if (dump_unnumbered)
      fputs(" [# deleted]", f);
    else
      fprintf(f, " [%d deleted]", insn_uid(target));
  } else if (x->code == LABEL_REF && target->code != CODE_LABEL) {
    print_nested(target);
    // Returns early so that the pending break left by the nested print is kept rather than cleared
    // below.
    return;
  } else if (dump_unnumbered) {
    fputs(" #", f);
  } else {
    fprintf(f, " %d", insn_uid(target));
  }
  rtl_print_saw_close = 0;
}

/* The '0' slots that carry something printable. */
static void print_special_slot(rtx x, int i)
{
  FILE *f = rtl_print_stream;
  if (x->code == REG && i == 1) {
    if (reg_original_number(x) != reg_number(x))
      fprintf(f, " [%d]", reg_original_number(x));
    return;
  }
  if (x->code != NOTE || i != 3)
    return;
  int kind = note_kind(x);
  switch (kind) {
  case NOTE_INSN_BLOCK_BEG: case NOTE_INSN_BLOCK_END:
    if (dump_unnumbered)
      fputs(" #", f);
    else
      fprintf(f, " %p", (void *) note_block(x));
    rtl_print_saw_close = 1;
    break;
  case NOTE_INSN_DELETED_LABEL: {
    // Graph mode is switched off around this one string, so the label's name gets plain quotes,
    // and is then put back.
    int graph = rtl_graph_mode;
    rtl_graph_mode = 0;
    print_string_operand(note_source_file(x));
    rtl_graph_mode = graph;
    break;
  }
  case NOTE_INSN_EH_REGION_BEG: case NOTE_INSN_EH_REGION_END:
    if (dump_unnumbered)
      fputs(" #", f);
    else
      fprintf(f, " %d", note_region(x));
    rtl_print_saw_close = 1;
    break;
  case NOTE_INSN_RANGE_BEG: case NOTE_INSN_RANGE_END: case NOTE_INSN_LIVE:
  case NOTE_INSN_EXPECTED_VALUE:
    print_nested(note_rtx_datum(x));
    break;
  case NOTE_INSN_BASIC_BLOCK:
    /* The block's index is printed once the control-flow layer hands
       the printer its blocks. */
    break;
  default:
    // A kind of zero or more is a line number rather than a special note, and this slot then holds
    // the source file name.
    if (kind >= 0)
      print_string_operand(note_source_file(x));
    break;
  }
}

static void print_operand(rtx x, int i, char letter)
{
  FILE *f = rtl_print_stream;
  switch (letter) {
  case 'e':
    print_nested(x->fld[i].x);
    break;
  case 'E': case 'V':
    print_vector_operand(x->fld[i].v);
    break;
  case 's': case 'S': case 'T':
    print_string_operand(x->fld[i].s);
    rtl_print_saw_close = 1;
    break;
  case 'i':
    print_int_operand(x, i);
    break;
  case 'n': {
    int value = x->fld[i].i;
    // Values in this range are special note kinds and index the name table from NOTE_INSN_BIAS;
    // others are printed as plain numbers, such as a source line.
    if (value >= NOTE_INSN_BIAS && value < NOTE_INSN_MAX)
      fprintf(f, " %s", note_kind_names[value - NOTE_INSN_BIAS]);
    else
      fprintf(f, " %d", value);
    rtl_print_saw_close = 0;
    break;
  }
  // The constant 5 prints as (const_int 5 [0x5]) in full and as (5) in brief mode, where
  // print_header has written just the parenthesis.
  case 'w':
    if (!rtl_brief_mode)
      fputc(' ', f);
    fprintf(f, "%ld", (long) x->fld[i].w);
    if (!rtl_brief_mode)
      fprintf(f, " [0x%lx]", (unsigned long) x->fld[i].w);
    break;
  case 'u':
    print_link_operand(x, x->fld[i].x);
    break;
  case 'b':
    /* Bitmap members are listed once the bitmap type exists. */
    fputs(x->fld[i].p ? " {}" : " {null}", f);
    rtl_print_saw_close = 0;
    break;
  case 't':
    fprintf(f, " %p", (void *) x->fld[i].t);
    break;
  case '*':
    fputs(" Unknown", f);
    rtl_print_saw_close = 0;
    break;
  case '0':
    print_special_slot(x, i);
    break;
  // A new format letter needs a case above, or the first rtx that uses it stops the program here.
  default:
    fprintf(stderr, "switch format wrong in rtl.print_rtx(). format was: %c.\n",
            letter);
    abort_with_location("print-rtl", 480, "print_rtx");
  }
}

/* What follows the operands of a few codes. */

static void print_mem_attributes(rtx x)
{
  // For alias set 2, variable x, offset 4, size 4 and alignment 32 the result is " [2 x+4 S4
  // A32]". The alias set is always shown; the other parts are left out when null, and the
  // alignment when it is 1.
  FILE *f = rtl_print_stream;
  fprintf(f, " [%ld", (long) mem_alias_set(x));
  if (mem_expr(x))
    print_mem_tree_path(f, mem_expr(x));
  if (mem_offset(x))
    fprintf(f, "+%ld", (long) const_int_value(mem_offset(x)));
  if (mem_size(x))
    fprintf(f, " S%ld", (long) const_int_value(mem_size(x)));
  if (mem_align(x) != 1)
    fprintf(f, " A%u", mem_align(x));
  fputc(']', f);
}

static void print_code_additions(rtx x)
{
  FILE *f = rtl_print_stream;
  switch (x->code) {
  case CODE_LABEL:
    fprintf(f, " [%d uses]", label_use_count(x));
    if (label_alt_name(x))
      fprintf(f, " [alternate name: %s]", label_alt_name(x));
    break;
  case MEM:
    print_mem_attributes(x);
    break;
  case CALL_PLACEHOLDER:
    // Stops at the first CALL_INSN in the sequence of operand 0, so the placeholder shows its call
    // without the insns around it.
    for (rtx insn = rtx_op(x, 0); insn; insn = insn_next(insn))
      if (insn->code == CALL_INSN) {
        fputc(' ', f);
        print_rtx(insn);
        break;
      }
    break;
  default:
    break;
  }
}

static void print_header(rtx x)
{
  FILE *f = rtl_print_stream;
  if (rtl_brief_mode && x->code == CONST_INT)
    fputc('(', f);
  else
    fprintf(f, "(%s", rtx_name_table[x->code]);
  if (rtl_brief_mode)
    return;
  if (x->in_struct) fputs("/s", f);
  if (x->volatil) fputs("/v", f);
  if (x->unchanging) fputs("/u", f);
  if (x->integrated) fputs("/i", f);
  if (x->frame_related) fputs("/f", f);
  if (x->jump_flag) fputs("/j", f);
  if (x->call_flag) fputs("/c", f);
  if (x->mode) {
    // In these two list codes the mode field holds a register note kind, so it must not go through
    // mode_name. The bound keeps a corrupt kind from indexing past the names.
    if (x->code == EXPR_LIST || x->code == INSN_LIST)
      fprintf(f, ":%s", x->mode < REG_NOTE_MAX ? reg_note_kind_names[x->mode]
                                               : "");
    else
      fprintf(f, ":%s", mode_name(rtx_mode_of(x)));
  }
}

void print_rtx(rtx x)
{
  FILE *f = rtl_print_stream;
  if (rtl_print_saw_close) {
    if (rtl_brief_mode)
      fputc(' ', f);
    else
      line_break();
    rtl_print_saw_close = 0;
  }
  if (!x) {
    fputs("(nil)", f);
    rtl_print_saw_close = 1;
    return;
  }
  // Must come before the header and the operands, as both index tables by the code.
  if (x->code >= NUM_RTX_CODE) {
    fprintf(f, "(??? bad code %d\n)", x->code);
    rtl_print_saw_close = 1;
    return;
  }
  // In graph mode an insn is printed without name, flags and parentheses, starts at the left
  // margin and omits slots 0 to 2.
  bool headless = rtl_graph_mode && chain_member_p(x);
  int first = 0;
  if (headless) {
    rtl_print_indent = 0;
    first = 3;
  } else {
    print_header(x);
  }
  const char *format = rtx_format_table[x->code];
  for (int i = first; format[i]; i++)
    print_operand(x, i, format[i]);
  print_code_additions(x);
  if (headless) {
    rtl_print_saw_close = 0;
  } else {
    fputc(')', f);
    rtl_print_saw_close = 1;
  }
}

// Pending break and indentation are restored afterwards, so a caller's own layout state survives;
// the stream is not restored and stays STREAM.
void print_rtx_at_indent(FILE *stream, rtx x, int level)
{
  int saw_close = rtl_print_saw_close, indent = rtl_print_indent;
  rtl_print_stream = stream;
  rtl_print_saw_close = 0;
  rtl_print_indent = level;
  print_rtx(x);
  rtl_print_saw_close = saw_close;
  rtl_print_indent = indent;
}

// Rebuilds a source-like path by recursion, container first: field f of what p points to becomes "
// (* p).f". An unnamed field adds nothing. decl_p is tested before the name is read because other
// tree nodes need not have that member.
void print_mem_tree_path(FILE *stream, tree t)
{
  if (t->code == COMPONENT_REF) {
    tree object = tree_operand(t, 0), field = tree_operand(t, 1);
    if (object)
      print_mem_tree_path(stream, object);
    else
      fputs(" <variable>", stream);
    if (field->decl.name)
      fprintf(stream, ".%s", (const char *) field->decl.name->ident.entry.text);
  } else if (t->code == INDIRECT_REF) {
    fputs(" (*", stream);
    print_mem_tree_path(stream, tree_operand(t, 0));
    fputs(")", stream);
  } else if (decl_p(t) && t->decl.name) {
    fprintf(stream, " %s", (const char *) t->decl.name->ident.entry.text);
  } else if (t->code == RESULT_DECL) {
    fputs(" <result>", stream);
  } else {
    fputs(" <anonymous>", stream);
  }
}

/* Dump writers. */

static bool line_number_note_p(rtx x)
{
  return x->code == NOTE && note_line(x) >= 0;
}

void write_insn_chain_dump(FILE *stream, rtx x)
{
  rtl_print_stream = stream;
  rtl_print_saw_close = 0;
  if (!x) {
    fprintf(stream, "%s(nil)\n", dump_line_prefix);
    return;
  }
  // A lone expression gets no newline at its end, unlike the insns of a chain below.
  if (!chain_member_p(x)) {
    fputs(dump_line_prefix, stream);
    print_rtx(x);
    return;
  }
  for (rtx insn = x; insn; insn = insn_next(insn)) {
    if (dump_unnumbered && line_number_note_p(insn))
      continue;
    fputs(dump_line_prefix, stream);
    print_rtx(insn);
    // Outside brief and graph mode the finished insn also leaves a break pending, so the next
    // print_rtx adds a second newline and the insns are separated by a line holding just the
    // prefix.
    fputc('\n', stream);
  }
}

// Filled by position, so the order must match the fields of rtl_services.
const rtl_services rtl_layer_services = {rtx_equal_p, write_insn_chain_dump,
                                         rtx_value_nonnegative_p};

// Returns 0 when a line-number note was left out of an unnumbered dump, and 1 when something was
// written; a null X counts as written and prints (nil).
int write_one_rtx_dump(FILE *stream, rtx x)
{
  rtl_print_stream = stream;
  rtl_print_saw_close = 0;
  if (dump_unnumbered && x && line_number_note_p(x))
    return 0;
  fputs(dump_line_prefix, stream);
  print_rtx(x);
  fputc('\n', stream);
  return 1;
}

void write_insn_chain_brief(FILE *stream, rtx x)
{
  rtl_brief_mode = 1;
  write_insn_chain_dump(stream, x);
  rtl_brief_mode = 0;
}

/* Debugging entries. */

void dump_rtx_to_stderr(rtx x)
{
  rtl_print_stream = stderr;
  print_rtx(x);
  fputc('\n', stderr);
}

void dump_insns_around_to_stderr(rtx insn, int count)
{
  if (count == 0)
    count = 1;
  // A negative count centres the output on INSN: -5 steps back 5 / 2 = 2 insns and then prints 5,
  // so INSN is the third. Near the start of the chain fewer steps are possible, and the window
  // shifts forward.
  if (count < 0) {
    for (int back = -count / 2; back > 0 && insn_prev(insn); back--)
      insn = insn_prev(insn);
    count = -count;
  }
  for (; count > 0 && insn; count--, insn = insn_next(insn))
    dump_rtx_to_stderr(insn);
}

void dump_insn_range_to_stderr(rtx first, rtx last)
{
  if (!first) {
    dump_rtx_to_stderr(nullptr);
    return;
  }
  for (rtx insn = first; insn; insn = insn_next(insn)) {
    dump_rtx_to_stderr(insn);
    // LAST is printed too. If it is null or does not follow FIRST, printing runs to the end of the
    // chain.
    if (insn == last)
      break;
  }
}

// Searches forward only, so an insn before FIRST is not found. The count of 0 passed below prints
// just the match.
rtx dump_insn_by_uid_to_stderr(rtx first, int uid)
{
  for (rtx insn = first; insn; insn = insn_next(insn))
    if (insn_uid(insn) == uid) {
      dump_insns_around_to_stderr(insn, 0);
      return insn;
    }
  fprintf(stderr, "insn uid %d not found\n", uid);
  return nullptr;
}
