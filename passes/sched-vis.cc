/* passes/sched-vis.cc: the schedule dumps: the units-by-cycles table of a
   block, the unit names of an insn, the compact one-line RTL printer of
   its cells, and the region dependences table. */
#include "passes/sched-internal.h"

#include <cstring>

namespace {

// Text buffers have text_size bytes. bounded_append puts its terminator at index 2046 at the
// latest, so long patterns are cut instead of overrunning the buffer.
constexpr int text_size = 2048;
constexpr int text_limit = 2046;
constexpr int table_rows = 100;
constexpr int max_unitless = 20;
const char stall_row_prefix[] = ";;       ";

unsigned used_unit_mask;
int visualization_line_length;
char *visualization_table;
size_t visualization_capacity;
size_t visualization_used;
int visualization_row_count;
rtx unitless_insns[max_unitless];
int unitless_count;

/* Appends TEXT at END of BUFFER, never past its 2046th character. */
char *bounded_append(char *buffer, char *end, const char *text)
{
  char *stop = buffer + text_limit;
  if (end > stop)
    end = stop;
  while (*text && end < stop)
    *end++ = *text++;
  *end = 0;
  return end;
}

void cat(char *buffer, const char *text)
{
  bounded_append(buffer, buffer + strlen(buffer), text);
}

// Grows the table when the text and its terminator do not fit. With capacity 100, 90 bytes used
// and 20 to add, 111 are needed and the new capacity is 221. visualization_used leaves out the
// terminator, so the next text overwrites it.
void table_append(const char *text)
{
  size_t n = strlen(text);
  if (visualization_used + n + 1 > visualization_capacity) {
    size_t want = visualization_capacity * 2 + n + 1;
    visualization_table = (char *) realloc(visualization_table, want);
    if (!visualization_table)
      abort_here("sched-vis");
    visualization_capacity = want;
  }
  memcpy(visualization_table + visualization_used, text, n + 1);
  visualization_used += n;
}

void table_printf(const char *format, const char *text)
{
  char cell[text_size + 64];
  snprintf(cell, sizeof cell, format, text);
  table_append(cell);
}

// Sets the line length as well as returning a first table size, and needs used_unit_mask to be
// filled. A cell takes 35 characters. With three instances of used units there are 5 columns,
// which gives lines of 3 + 175 + 3 = 181 characters and 18100 bytes for 100 rows.
int visualization_table_size(void)
{
  char probe[64];
  int cell = snprintf(probe, sizeof probe, "  %33s", "uname");
  int columns = 2;
  for (int u = 0; u < sched_unit_count; u++)
    if (used_unit_mask & (1u << u))
      columns += function_unit_table[u].instance_count;
  visualization_line_length = 3 + cell * columns + 3;
  return visualization_line_length * table_rows;
}

void start_row(void)
{
  // A full table is printed and emptied before the next row, so one block may produce several
  // tables, the earlier ones marked incomplete.
  if (visualization_row_count >= table_rows) {
    flush_visualization_table("(incomplete)");
    reset_visualization_table();
  }
  visualization_row_count++;
}

const char *binary_operator(int code)
{
  switch (code) {
  case MINUS: return "-";
  case MULT: return "*";
  case DIV: return "/";
  case MOD: return "%";
  case AND: return "&";
  case IOR: return "|";
  case XOR: return "^";
  case ASHIFT: return "<<";
  case ROTATE: return "<-<";
  case ASHIFTRT: return ">>";
  case LSHIFTRT: return " 0>>";
  case ROTATERT: return ">->";
  case NE: return "!=";
  case EQ: return "==";
  case GE: return ">=";
  case GT: return ">";
  case LE: return "<=";
  case LT: return "<";
  default: return nullptr;
  }
}

const char *function_name(int code)
{
  switch (code) {
  case UDIV: return "udiv";
  case UMOD: return "umod";
  case SMIN: return "smin";
  case SMAX: return "smax";
  case UMIN: return "umin";
  case UMAX: return "umax";
  case GEU: return "geu";
  case GTU: return "gtu";
  case LEU: return "leu";
  case LTU: return "ltu";
  case ABS: return "abs";
  case SQRT: return "sqrt";
  case FFS: return "ffs";
  case SIGN_EXTEND: return "sxn";
  case ZERO_EXTEND: return "zxn";
  case TRUNCATE: return "trn";
  case FLOAT_EXTEND: return "fxn";
  case FLOAT_TRUNCATE: return "ftr";
  case FLOAT: return "flt";
  case FIX: return "fix";
  case UNSIGNED_FLOAT: return "ufl";
  case UNSIGNED_FIX: return "ufx";
  case SIGN_EXTRACT: return "sxt";
  case ZERO_EXTRACT: return "zxt";
  case PREFETCH: return "prefetch";
  case TRAP_IF: return "trap_if";
  default: return nullptr;
  }
}

void value_of(char *out, rtx x)
{
  out[0] = 0;
  if (x)
    format_rtx_value(out, x);
}

} // namespace

// Gathers the units that get a column. Bits are only added, so the mask covers every insn seen so
// far. The complement form returned for several units is turned back into a mask, and -1 adds
// nothing.
void collect_used_units(void)
{
  for (rtx insn = current_first_insn(); insn; insn = insn_next(insn)) {
    if (!insn_class_p(insn) || insn_uid(insn) >= scheduled_uid_limit)
      continue;
    int u = insn_function_unit(insn);
    if (u >= 0)
      used_unit_mask |= 1u << u;
    else if (u != -1)
      used_unit_mask |= ~(unsigned) u;
  }
}

void visualization_buffer_create(void)
{
  visualization_capacity = (size_t) visualization_table_size() + 1;
  visualization_table = (char *) calloc_or_exit(visualization_capacity, 1);
  visualization_used = 0;
}

void visualization_buffer_free(void)
{
  free(visualization_table);
  visualization_table = nullptr;
  visualization_capacity = visualization_used = 0;
}

// Empties the text but keeps the allocated buffer, which later rows reuse.
void reset_visualization_table(void)
{
  if (visualization_table)
    visualization_table[0] = 0;
  visualization_used = 0;
  visualization_row_count = 0;
  unitless_count = 0;
}

// Insns beyond the twentieth are left out of the row; record_cycle_row prints the ones held here
// and empties the list.
void record_unitless_insn(rtx insn)
{
  if (unitless_count < max_unitless)
    unitless_insns[unitless_count++] = insn;
}

// Writes one row with a cell for every instance of the used units, in the same order as the
// headings of flush_visualization_table. Insns without a unit follow by uid at the end of the row.
void record_cycle_row(int cycle)
{
  start_row();
  char cell[text_size];
  snprintf(cell, sizeof cell, ";;   %-8d", cycle);
  table_append(cell);
  for (int u = 0; u < sched_unit_count; u++) {
    if (!(used_unit_mask & (1u << u)))
      continue;
    for (int k = 0; k < function_unit_table[u].instance_count; k++) {
      int instance = u + sched_unit_count * k;
      rtx insn = unit_instance_last_insn(instance);
      char text[text_size];
      // An instance counts as busy if its last insn, issued again at this cycle, would have to
      // wait. Its text is cut to 30 characters to fit the column, and an idle instance shows 30
      // dashes.
      if (insn && instance_hazard_delay(u, instance, insn, cycle, 0)) {
        format_insn(text, insn);
        text[30] = 0;
      } else {
        memset(text, '-', 30);
        text[30] = 0;
      }
      table_printf("  %-33s", text);
    }
  }
  for (int i = 0; i < unitless_count; i++) {
    snprintf(cell, sizeof cell, "  %-8d", insn_uid(unitless_insns[i]));
    table_append(cell);
  }
  unitless_count = 0;
  table_append("\n");
}

void record_stall_row(int stalls)
{
  start_row();
  table_append(stall_row_prefix);
  int prefix = (int) strlen(stall_row_prefix);
  // One character is kept for the newline. When the dots do not fit, 6 are given up for the five
  // characters of the cut mark and the newline, so the row fills the line length exactly.
  bool cut = stalls > visualization_line_length - prefix - 1;
  int dots = cut ? visualization_line_length - prefix - 6 : stalls;
  for (int i = 0; i < dots; i++)
    table_append(".");
  table_append(cut ? "[...]\n" : "\n");
}

// Prints the headings and the collected text but does not empty the table; that is left to
// reset_visualization_table.
void flush_visualization_table(const char *title)
{
  FILE *f = sched_dump_stream;
  fprintf(f, "\n;;   ==================== scheduling visualization %s \n", title);
  fprintf(f, ";;   %-8s", "clock");
  int columns = 0;
  for (int u = 0; u < sched_unit_count; u++)
    if (used_unit_mask & (1u << u))
      for (int k = 0; k < function_unit_table[u].instance_count; k++) {
        fprintf(f, "  %-33s", function_unit_table[u].name);
        columns++;
      }
  fprintf(f, "  %-8s\n", "no-unit");
  fprintf(f, ";;   %-8s", "=====");
  for (int i = 0; i < columns; i++)
    fprintf(f, "  %-33s", "==============================");
  fprintf(f, "  %-8s\n", "=======");
  fprintf(f, "%s\n", visualization_table ? visualization_table : "");
}

void dump_insn_unit_names(rtx insn)
{
  FILE *f = sched_dump_stream;
  int u = insn_function_unit(insn);
  // Must be tested before the mask case, since the complement of -1 is an empty mask and would
  // print as empty brackets.
  if (u == -1) {
    fprintf(f, "none");
  } else if (u >= 0) {
    fprintf(f, "%s", function_unit_table[u].name);
  } else {
    unsigned mask = ~(unsigned) u;
    fprintf(f, "[");
    bool first = true;
    for (int bit = 0; bit < sched_unit_count; bit++)
      if (mask & (1u << bit)) {
        fprintf(f, "%s%s", first ? "" : " ", function_unit_table[bit].name);
        first = false;
      }
    fprintf(f, "]");
  }
}

// Writes the uid and a short form of the insn. BUFFER must hold at least text_limit bytes. For a
// SEQUENCE, format_rtx_pattern calls back into this function, so the two recurse through nested
// insns, each level with buffers of its own.
void format_insn(char *buffer, rtx insn)
{
  char pattern[text_size];
  switch (insn->code) {
  case INSN:
  case JUMP_INSN:
    format_rtx_pattern(pattern, insn_pattern(insn));
    snprintf(buffer, text_limit, "%-4d %s", insn_uid(insn), pattern);
    break;
  case CALL_INSN: {
    rtx pat = insn_pattern(insn);
    // Only a call wrapped in a PARALLEL is spelled out, by its first element; any other call gets
    // a fixed text.
    if (pat->code == PARALLEL) {
      format_rtx_pattern(pattern, rtx_vec_elt(pat, 0, 0));
      snprintf(buffer, text_limit, "%-4d %s", insn_uid(insn), pattern);
    } else {
      snprintf(buffer, text_limit, "%-4d %s", insn_uid(insn), "call <...>");
    }
    break;
  }
  case BARRIER: snprintf(buffer, text_limit, "i% 4d: barrier", insn_uid(insn)); break;
  case CODE_LABEL: snprintf(buffer, text_limit, "L%d:", insn_uid(insn)); break;
  case NOTE:
    // A positive line marks a source line note. Otherwise the kind selects a name at kind + 100,
    // so kind -90 reads entry 10, and the range test keeps the index inside the table.
    if (note_line(insn) > 0)
      snprintf(buffer, text_limit, "%4d note \"%s\" %d", insn_uid(insn),
               note_source_file(insn) ? note_source_file(insn) : "", note_line(insn));
    else if (note_kind(insn) > NOTE_INSN_BIAS && note_kind(insn) < NOTE_INSN_MAX)
      snprintf(buffer, text_limit, "%4d %s", insn_uid(insn),
               note_kind_names[note_kind(insn) + 100]);
    else
      snprintf(buffer, text_limit, "%4d note", insn_uid(insn));
    break;
  default: snprintf(buffer, text_limit, "i%-4d  <What?>", insn_uid(insn)); break;
  }
}

// Prints whole patterns and leaves operands to format_rtx_value, which passes what it does not
// know to format_rtx_expression. Parts are formatted in local buffers first, because each
// formatter begins by clearing its output and would wipe the text gathered so far.
void format_rtx_pattern(char *buffer, rtx x)
{
  char a[text_size], b[text_size];
  buffer[0] = 0;
  switch (x->code) {
  case SET:
    value_of(a, set_dest(x));
    value_of(b, set_src(x));
    cat(buffer, a);
    cat(buffer, "=");
    cat(buffer, b);
    break;
  case USE:
  case CLOBBER:
    value_of(a, rtx_op(x, 0));
    cat(buffer, x->code == USE ? "use " : "clobber ");
    cat(buffer, a);
    break;
  case PARALLEL:
  case UNSPEC:
  case UNSPEC_VOLATILE:
    cat(buffer, x->code == PARALLEL ? "{" : x->code == UNSPEC ? "unspec{" : "unspec/v{");
    for (int i = 0; i < rtx_vec_length(x, 0); i++) {
      format_rtx_pattern(a, rtx_vec_elt(x, 0, i));
      cat(buffer, a);
      cat(buffer, ";");
    }
    cat(buffer, "}");
    break;
  case SEQUENCE:
    cat(buffer, "%{");
    for (int i = 0; i < rtx_vec_length(x, 0); i++) {
      format_insn(a, rtx_vec_elt(x, 0, i));
      cat(buffer, a);
      cat(buffer, ";");
    }
    cat(buffer, "%}");
    break;
  case COND_EXEC: {
    rtx c = rtx_op(x, 0);
    bool zero =
        rtx_op(c, 1) && rtx_op(c, 1)->code == CONST_INT && const_int_value(rtx_op(c, 1)) == 0;
    // Comparisons with zero are shortened to the tested value or its negation. Setting r61 to 5 if
    // r60 equals zero prints as (!r60) r61=0x5. Other conditions are printed in full.
    if (c->code == NE && zero) {
      value_of(a, rtx_op(c, 0));
    } else if (c->code == EQ && zero) {
      a[0] = '!';
      // Formatting starts one byte into the buffer, which leaves 2047 bytes. The terminator at
      // index 2046 at the latest still fits.
      value_of(a + 1, rtx_op(c, 0));
    } else {
      value_of(a, c);
    }
    format_rtx_pattern(b, rtx_op(x, 1));
    cat(buffer, "(");
    cat(buffer, a);
    cat(buffer, ") ");
    cat(buffer, b);
    break;
  }
  case ASM_INPUT:
    cat(buffer, "asm {");
    cat(buffer, rtx_str_op(x, 0));
    cat(buffer, "}");
    break;
  case ADDR_VEC: break;
  case ADDR_DIFF_VEC: value_of(buffer, rtx_op(x, 0)); break;
  case CALL: format_rtx_expression(buffer, x); break;
  case RETURN: cat(buffer, "return"); break;
  case TRAP_IF:
    value_of(a, rtx_op(x, 0));
    cat(buffer, "trap_if ");
    cat(buffer, a);
    break;
  default: format_rtx_value(buffer, x); break;
  }
}

// Prints an operand. Registers, constants, symbols and memory references are handled here; any
// other code goes to format_rtx_expression, which comes back here for its operands.
void format_rtx_value(char *buffer, rtx x)
{
  char a[text_size];
  buffer[0] = 0;
  switch (x->code) {
  // The value is printed as unsigned, so a negative constant shows as a large hexadecimal number.
  // format_rtx_expression avoids this for the second operand of a PLUS.
  case CONST_INT: snprintf(buffer, text_limit, "0x%lx", (unsigned long) const_int_value(x)); break;
  case CONST_DOUBLE:
    snprintf(buffer, text_limit, "<0x%lx,0x%lx>", (unsigned long) x->fld[2].w,
             (unsigned long) x->fld[3].w);
    break;
  case CONST_STRING:
    cat(buffer, "\"");
    cat(buffer, rtx_str_op(x, 0));
    cat(buffer, "\"");
    break;
  case SYMBOL_REF:
    cat(buffer, "`");
    cat(buffer, symbol_name(x));
    cat(buffer, "'");
    break;
  case LABEL_REF: snprintf(buffer, text_limit, "L%d", insn_uid(label_ref_label(x))); break;
  case CONST:
  case HIGH:
    value_of(a, rtx_op(x, 0));
    cat(buffer, x->code == CONST ? "const(" : "high(");
    cat(buffer, a);
    cat(buffer, ")");
    break;
  case REG:
    if (reg_number(x) >= FIRST_PSEUDO_REGISTER) {
      snprintf(buffer, text_limit, "r%d", reg_number(x));
    } else {
      const char *name = hard_register_names[reg_number(x)];
      // Names that begin with a digit get a percent sign, so that they cannot be read as numbers.
      if (name[0] >= '0' && name[0] <= '9')
        cat(buffer, "%");
      cat(buffer, name);
    }
    break;
  case SUBREG:
    value_of(a, subreg_inner(x));
    snprintf(buffer, text_limit, "%s#%d", a, subreg_byte(x));
    break;
  case SCRATCH: cat(buffer, "scratch"); break;
  case CC0: cat(buffer, "cc0"); break;
  case PC: cat(buffer, "pc"); break;
  case MEM:
    value_of(a, mem_address(x));
    cat(buffer, "[");
    cat(buffer, a);
    cat(buffer, "]");
    break;
  default: format_rtx_expression(buffer, x); break;
  }
}

// Tries the cases in order: sums, infix operators, codes with a form of their own, and then codes
// written like function calls. A code that fits none of these is printed by name alone, without
// its operands.
void format_rtx_expression(char *buffer, rtx x)
{
  char a[text_size], b[text_size], c[text_size];
  buffer[0] = 0;
  int code = x->code;
  const char *fmt = rtx_format(code);
  int n = rtx_length(code);
  // Gives an empty string if the slot does not exist, holds no expression or is null, so callers
  // can append the result without a test.
  auto op = [&](char *out, int i) {
    out[0] = 0;
    if (i < n && fmt[i] == 'e' && rtx_op(x, i))
      format_rtx_value(out, rtx_op(x, i));
  };
  if (code == PLUS) {
    op(a, 0);
    rtx second = rtx_op(x, 1);
    cat(buffer, a);
    // A negative constant is negated and printed after a minus sign: r60 plus -4 becomes r60-0x4.
    if (second->code == CONST_INT && const_int_value(second) < 0) {
      snprintf(b, sizeof b, "0x%lx", (unsigned long) -const_int_value(second));
      cat(buffer, "-");
    } else {
      op(b, 1);
      cat(buffer, "+");
    }
    cat(buffer, b);
    return;
  }
  if (const char *o = binary_operator(code)) {
    op(a, 0);
    op(b, 1);
    cat(buffer, a);
    cat(buffer, o);
    cat(buffer, b);
    return;
  }
  switch (code) {
  case NEG:
  case NOT:
    op(a, 0);
    cat(buffer, code == NEG ? "-" : "!");
    cat(buffer, a);
    return;
  case PRE_DEC:
  case PRE_INC:
    op(a, 0);
    cat(buffer, code == PRE_DEC ? "--" : "++");
    cat(buffer, a);
    return;
  case POST_DEC:
  case POST_INC:
    op(a, 0);
    cat(buffer, a);
    cat(buffer, code == POST_DEC ? "--" : "++");
    return;
  case COMPARE:
    op(a, 0);
    op(b, 1);
    cat(buffer, "cmp(");
    cat(buffer, a);
    cat(buffer, ",");
    cat(buffer, b);
    cat(buffer, ")");
    return;
  case LO_SUM:
    op(a, 0);
    op(b, 1);
    cat(buffer, a);
    cat(buffer, "+low(");
    cat(buffer, b);
    cat(buffer, ")");
    return;
  case IF_THEN_ELSE:
    op(a, 0);
    op(b, 1);
    op(c, 2);
    cat(buffer, "{(");
    cat(buffer, a);
    cat(buffer, ")?");
    cat(buffer, b);
    cat(buffer, ":");
    cat(buffer, c);
    cat(buffer, "}");
    return;
  case CALL:
    op(a, 0);
    cat(buffer, "call ");
    cat(buffer, a);
    return;
  case UNSPEC:
  case UNSPEC_VOLATILE:
    cat(buffer, code == UNSPEC ? "unspec" : "unspec/v");
    cat(buffer, "[");
    for (int i = 0; i < rtx_vec_length(x, 0); i++) {
      if (i)
        cat(buffer, ",");
      format_rtx_pattern(a, rtx_vec_elt(x, 0, i));
      cat(buffer, a);
    }
    snprintf(a, sizeof a, "] %d", rtx_int_op(x, 1));
    cat(buffer, a);
    return;
  default: break;
  }
  if (const char *name = function_name(code)) {
    cat(buffer, name);
    cat(buffer, "(");
    // At most three expression operands are printed, and slots of other kinds are skipped. The
    // count also decides on the comma, so a skipped slot leaves no stray one.
    int operands = 0;
    for (int i = 0; i < n && operands < 3; i++) {
      if (fmt[i] != 'e')
        continue;
      op(a, i);
      if (operands++)
        cat(buffer, ",");
      cat(buffer, a);
    }
    cat(buffer, ")");
    return;
  }
  cat(buffer, rtx_name(code));
}

// Prints the current region block by block, with insns, line notes, other notes and the rest each
// in a format of their own. It reads current_region_blocks and the forward dependences, so it has
// to run between region_dependences_begin and region_dependences_end.
void dump_region_dependences(void)
{
  FILE *f = sched_dump_stream;
  fprintf(f, ";;   --------------- forward dependences: ------------ \n");
  for (int position = 0; position < current_region_blocks; position++) {
    rtx head, tail;
    block_head_tail(basic_block_at(position_block(position)), &head, &tail);
    // The first number is the block's index in the function and the second its position in the
    // region. The bb column of the rows shows the position too.
    fprintf(f, "\n;;   --- Region Dependences --- b %d bb %d \n", position_block(position),
            position);
    fprintf(f, ";;   %7s%6s%6s%6s%6s%6s%11s%6s\n", "insn", "code", "bb", "dep", "prio", "cost",
            "blockage", "units");
    fprintf(f, ";;   %7s%6s%6s%6s%6s%6s%11s%6s\n", "----", "----", "--", "---", "----", "----",
            "--------", "-----");
    for (rtx x = head;; x = insn_next(x)) {
      if (insn_class_p(x)) {
        int unit = insn_function_unit(x);
        int range = 0;
        // Only an insn with a single unit has one blockage range to show; for several units or
        // none the columns stay at 0.
        if (unit >= 0 && function_unit_table[unit].blockage_range_op)
          range = function_unit_table[unit].blockage_range_op(x);
        // With no link or consumer given, insn_latency returns the insn's own latency and leaves
        // the flags of every link alone.
        fprintf(f, ";;   %s%5d%6d%6d%6d%6d%6d  %3d -%3d   ", sched_group_p(x) ? "+" : " ",
                insn_uid(x), insn_icode(x), position, sched_info(x).dep_count,
                sched_info(x).priority, insn_latency(x, nullptr, nullptr), range >> 16,
                range & 0xffff);
        dump_insn_unit_names(x);
        fprintf(f, "\t: ");
        for (rtx l = sched_info(x).forward_deps; l; l = list_next(l))
          fprintf(f, "%d ", insn_uid(list_value(l)));
        fprintf(f, "\n");
      } else if (x->code == NOTE && note_line(x) >= 0) {
        fprintf(f, ";;   %6d ", insn_uid(x));
        fprintf(f, "line %d, file %s\n", note_line(x),
                note_source_file(x) ? note_source_file(x) : "");
      } else if (x->code == NOTE) {
        fprintf(f, ";;   %6d ", insn_uid(x));
        int k = note_kind(x);
        fprintf(f, "%s\n", k > NOTE_INSN_BIAS && k < NOTE_INSN_MAX ? note_kind_names[k + 100] : "");
      } else {
        fprintf(f, ";;   %6d ", insn_uid(x));
        fprintf(f, " {%s}\n", rtx_name(x->code));
      }
      // The test follows the printing so that the tail gets its row too, and a block of one insn
      // is printed once.
      if (x == tail)
        break;
    }
  }
  fprintf(f, "\n");
}
