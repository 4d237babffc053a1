/* output/final-template.cc: output templates and their operands, SUBREG
   resolution for output, constant expressions and formatted assembler
   lines with dialect alternatives. */
#include "output/output.h"
#include "config/i386/i386.h"
#include "expand/expand.h"
#include "base/base.h"

#include <stdarg.h>
#include <string.h>

enum { TEMPLATE_OPERAND_LIMIT = 30, TEXT_BLOCK = 16 };

/* ---- errors ---- */

void report_operand_output_error(const char *format, ...)
{
  char text[512];
  va_list args;
  va_start(args, format);
  vsnprintf(text, sizeof text, format, args);
  va_end(args);
  if (asm_statement_insn) {
    report_asm_error(asm_statement_insn, "invalid `asm': %s", text);
    return;
  }
  report_internal_error("output_operand: %s", text);
}

/* ---- template lookup ---- */

const char *get_insn_template(int code, rtx insn)
{
  if (code < 0 || code >= NUM_INSN_CODES)
    abort_here("final");
  const insn_output_entry &e = insn_output_table[code];
  switch (insn_code_table[code].output_kind) {
  case OUTPUT_SINGLE_TEMPLATE:
    if (!e.templ)
      abort_here("final");
    return e.templ;
  case OUTPUT_TEMPLATE_PER_ALTERNATIVE:
    if (!e.templates || chosen_alternative < 0
        || chosen_alternative >= insn_code_table[code].n_alternatives)
      abort_here("final");
    return e.templates[chosen_alternative];
  case OUTPUT_FUNCTION:
    if (!insn || !e.routine)
      abort_here("final");
    return e.routine(insn_operand_record.operands, insn);
  default:
    abort_here("final");
  }
}

/* ---- internal labels ---- */

void internal_label_name(char *name, const char *prefix, long number)
{
  char digits[24];
  char *p = decimal_text(digits, number);
  size_t n = (size_t) (digits + sizeof digits - p);
  size_t k = strlen(prefix);
  name[0] = '*';
  memcpy(name + 1, prefix, k);
  memcpy(name + 1 + k, p, n);
  name[n + 1 + k] = 0;
}

void write_internal_label_reference(FILE *stream, long number)
{
  write_internal_label_name(stream, number);
}

void write_internal_label_definition(FILE *stream, long number)
{
  put_char('L', stream);
  write_decimal_unlocked(stream, number);
  put_char(':', stream);
  put_char('\n', stream);
}

/* ---- operands ---- */

void output_operand(rtx x, int code)
{
  if (x && rtx_code_of(x) == SUBREG) {
    rtx copy = x;
    x = alter_subreg(&copy);
  }
  if (x && rtx_code_of(x) == REG && reg_number(x) >= FIRST_PSEUDO_REGISTER)
    abort_here("final");
  print_operand(assembler_stream, x, code);
}

/* Every SUBREG node is counted as the RTL allocator makes it.  A SUBREG
   the function's insns hold was made for the function (copies count
   too), or came with older RTL they share (registers, constants, the
   MEMs of static storage), which holds none: while the count has not
   moved since the function's record was made there is none to resolve
   (most functions at -O0; reload's clean-up asks the same).  An output
   routine may make SUBREGs (the halves of a wide operand), so the count
   is read at each use.  The checking build looks for a SUBREG anyway. */
bool output_subregs_possible_p(void)
{
  function_record *f = current_function_record;
  return !f || subreg_nodes_made != f->subreg_nodes_at_start;
}

void write_address_operand(rtx x)
{
  if (output_subregs_possible_p()) {
    rtx copy = x;
    x = resolve_address_subregs(&copy);
  }
#if ZORB_CHECKING
  else if (rtx_code_in_operands_p(x, SUBREG))
    abort_here("final");
#endif
  print_memory_address(assembler_stream, x);
}

void write_label_operand(rtx x)
{
  if (rtx_code_of(x) == LABEL_REF)
    x = label_ref_label(x);
  long number;
  if (rtx_code_of(x) == CODE_LABEL)
    number = label_number(x);
  else if (rtx_code_of(x) == NOTE && note_kind(x) == NOTE_INSN_DELETED_LABEL)
    number = note_extra(x);
  else {
    report_operand_output_error("`%%l' operand isn't a label");
    return;
  }
  write_internal_label_reference(assembler_stream, number);
}

/* ---- constant expressions ---- */

/* A label, or the note a deleted label left (its number is kept). */
static void write_label_of(FILE *stream, rtx label)
{
  long number = label->code == NOTE ? note_extra(label) : label_number(label);
  write_internal_label_reference(stream, number);
}

static void write_minus_expression(FILE *stream, rtx x)
{
  write_constant_expression(stream, rtx_op(x, 0));
  put_char('-', stream);
  rtx b = rtx_op(x, 1);
  rtx_code bc = rtx_code_of(b);
  if ((bc == CONST_INT && const_int_value(b) >= 0) || bc == PC || bc == SYMBOL_REF) {
    write_constant_expression(stream, b);
    return;
  }
  fputs(i386_target_hooks.expr_group_open, stream);
  write_constant_expression(stream, b);
  fputs(i386_target_hooks.expr_group_close, stream);
}

static void write_plus_expression(FILE *stream, rtx x)
{
  rtx a = rtx_op(x, 0), b = rtx_op(x, 1);
  if (rtx_code_of(a) == CONST_INT) {
    write_constant_expression(stream, b);
    if (const_int_value(a) >= 0)
      put_char('+', stream);
    write_constant_expression(stream, a);
    return;
  }
  write_constant_expression(stream, a);
  if (rtx_code_of(b) != CONST_INT || const_int_value(b) >= 0)
    put_char('+', stream);
  write_constant_expression(stream, b);
}

void write_constant_expression(FILE *stream, rtx x)
{
  switch (rtx_code_of(x)) {
  case PC: put_char('.', stream); return;
  case SYMBOL_REF: write_symbol_ref_name(stream, x); return;
  case LABEL_REF:
    write_label_of(stream, label_ref_label(x));
    return;
  case CODE_LABEL:
    write_label_of(stream, x);
    return;
  case CONST_INT: write_decimal_unlocked(stream, (long) const_int_value(x)); return;
  case CONST:
  case SUBREG:
  case SIGN_EXTEND:
  case ZERO_EXTEND:
    write_constant_expression(stream, rtx_op(x, 0));
    return;
  case CONST_DOUBLE: {
    if (rtx_mode_of(x) != VOIDmode) {
      report_operand_output_error("floating constant misused");
      return;
    }
    int64_t low = const_double_word(x, 0), high = const_double_word(x, 1);
    if (high)
      fprintf(stream, "0x%lx%016lx", (unsigned long) high, (unsigned long) low);
    else if (low < 0)
      fprintf(stream, "0x%lx", (unsigned long) low);
    else
      fprintf(stream, "%ld", (long) low);
    return;
  }
  case PLUS:
    write_plus_expression(stream, x);
    return;
  case MINUS:
    write_minus_expression(stream, x);
    return;
  default:
    report_operand_output_error("invalid expression as operand");
  }
}

/* ---- template writing ---- */

/* The per-line record of operands written (for -fverbose-asm). */
struct template_line_state {
  bool written[TEMPLATE_OPERAND_LIMIT];
  int order[TEMPLATE_OPERAND_LIMIT];
  int count;
};

/* Only the operand comments of -fverbose-asm read the record: without
   them it is neither cleared nor kept. */
static void clear_line_state(template_line_state *s)
{
  if (flag_verbose_asm)
    memset(s->written, 0, sizeof s->written);
  s->count = 0;
}

/* "repz" and "repnz" at the start of a line are written "repe"/"repne". */
static const char *rewrite_repeat_prefix(const char *p, FILE *stream)
{
  if (p[0] == 'r' && p[1] == 'e' && p[2] == 'p') {
    if (p[3] == 'z') {
      fputs("repe", stream);
      return p + 4;
    }
    if (p[3] == 'n' && p[4] == 'z') {
      fputs("repne", stream);
      return p + 5;
    }
  }
  return p;
}

/* The memory expression an operand refers to (for -fverbose-asm). */
static tree memory_expression_of_operand(rtx op, int *through_address)
{
  *through_address = 0;
  if (!op)
    return nullptr;
  if (rtx_code_of(op) == REG) {
    int original = reg_original_number(op);
    emission_state *st = current_emission_state;
    if (original >= FIRST_PSEUDO_REGISTER && st && original < st->regno_capacity)
      return st->regno_decl[original];
    return nullptr;
  }
  if (rtx_code_of(op) != MEM)
    return nullptr;
  if (mem_expr(op))
    return mem_expr(op);
  *through_address = 1;
  rtx addr = mem_address(op);
  for (;;) {
    int inner;
    tree t = memory_expression_of_operand(addr, &inner);
    if (t && !inner)
      return t;
    if (rtx_code_of(addr) == PLUS) {
      t = memory_expression_of_operand(rtx_op(addr, 1), &inner);
      if (t && !inner)
        return t;
    }
    char cls = rtx_class(rtx_code_of(addr));
    if (cls != '1' && cls != '2' && cls != 'c')
      return nullptr;
    addr = rtx_op(addr, 0);
  }
}

static void write_operand_comments(const template_line_state *s, rtx *operands, FILE *stream)
{
  bool first = true;
  for (int i = 0; i < s->count; i++) {
    int through;
    tree t = memory_expression_of_operand(operands[s->order[i]], &through);
    if (!t)
      continue;
    fprintf(stream, "%c%s %s", first ? '\t' : ',', first ? " #" : "", through ? "*" : "");
    first = false;
    print_mem_tree_path(stream, t);
  }
}

static void write_insn_name_comment(FILE *stream)
{
  rtx insn = annotated_insn;
  if (!insn)
    return;
  int code = insn_icode(insn);
  const char *name = code >= 0 && code < NUM_INSN_CODES ? insn_code_table[code].name : "";
  fprintf(stream, "\t%s %d\t%s", " #", insn_uid(insn), name);
  if (code >= 0 && code < NUM_INSN_CODES && insn_code_table[code].n_alternatives > 1)
    fprintf(stream, "/%d", chosen_alternative + 1);
  fprintf(stream, "\t[length = %d]", insn_length_of(insn));
  annotated_insn = nullptr;
}

static void write_line_comments(const template_line_state *s, rtx *operands, FILE *stream)
{
  if (flag_verbose_asm)
    write_operand_comments(s, operands, stream);
  if (insn_comment_flag || insn_detail_comment_flag)
    write_insn_name_comment(stream);
}

static void note_operand_use(template_line_state *s, int n)
{
  if (flag_verbose_asm && !s->written[n]) {
    s->written[n] = true;
    s->order[s->count++] = n;
  }
}

/* The letters written otherwise than through output_operand. */
static inline bool special_operand_letter_p(int letter)
{
  return letter == 'l' || letter == 'a' || letter == 'c' || letter == 'n';
}

/* X under a special LETTER. */
__attribute__((noinline)) static void write_special_operand(int letter, rtx x, FILE *stream)
{
  switch (letter) {
  case 'l': write_label_operand(x); break;
  case 'a': write_address_operand(x); break;
  case 'c':
    if (constant_operand_code_p(x))
      write_constant_expression(stream, x);
    else
      output_operand(x, 'c');
    break;
  case 'n':
    if (rtx_code_of(x) == CONST_INT)
      fprintf(stream, "%ld", (long) -(uint64_t) const_int_value(x));
    else {
      put_char('-', stream);
      write_constant_expression(stream, x);
    }
    break;
  default: abort_here("final");
  }
}

/* Operand N under LETTER (0 for none), noted as written on the line.
   Most go through output_operand, tested for first: a switch over the
   letters would be a jump through a table for every operand. */
static void write_operand_code(int letter, int n, rtx *operands, template_line_state *s,
                               FILE *stream)
{
  rtx x = operands[n];
  if (!special_operand_letter_p(letter))
    output_operand(x, letter);
  else
    write_special_operand(letter, x, stream);
  note_operand_use(s, n);
}

/* '{' at P: past the alternatives before the dialect's one (at the end
   of the text when it is unterminated). */
static const char *skip_to_dialect(const char *p)
{
  for (int d = 0; d < dialect_index; d++) {
    while (*p && *p != '|' && *p != '}')
      p++;
    if (*p == '}')
      break;
    if (*p == '|')
      p++;
  }
  return p;
}

/* The end of the template and the characters the reader acts on. */
static inline bool template_stop_p(char c)
{
  return c == 0 || c == '\n' || c == '{' || c == '|' || c == '}' || c == '%';
}

/* ---- template plans ----

   A template is read into a plan, the steps that write it: each step
   puts a run of its plain text (with the dialect's alternative chosen
   and the repeat prefixes rewritten, possibly empty), then does what
   comes after the run: an operand code, a line end or an error.  The plan depends on the text, the dialect and
   the highest operand number allowed alone.  The plan of an insn's
   template is kept by the template's address and taken again while the
   text is the one read (an output routine may build its template in a
   buffer of its own); an asm statement's is made for the one write. */

enum template_step_kind : uint8_t {
  STEP_OPEN, /* while the plan is read: the text so far, nothing after it yet */
  STEP_OPERAND,
  STEP_COUNTER,
  STEP_BARE,
  STEP_LINE,
  STEP_ERROR
};
/* The errors a template's text can have, as STEP_ERROR's operand. */
static const char *const template_errors[] = {
    "nested assembly dialect alternatives",
    "unterminated assembly dialect alternative",
    "invalid %-code",
    "operand number missing after %-letter",
    "operand number out of range",
};
enum { NESTED_ALTERNATIVES, UNTERMINATED_ALTERNATIVE, INVALID_CODE, MISSING_NUMBER, OUT_OF_RANGE };

struct template_step {
  uint8_t kind;           /* template_step_kind */
  char letter;            /* STEP_OPERAND: the letter or 0; STEP_BARE: '*' or '+' */
  uint8_t operand;        /* STEP_OPERAND; STEP_ERROR: the error */
  uint32_t start, length; /* the text put first, in the plan's text */
};
struct template_plan {
  const char *source; /* the template's address */
  char *copy;         /* its text when read */
  int dialect;        /* dialect_index when read */
  int step_count, step_capacity;
  template_step *steps; /* then the text and the copy, in one block */
  char *text;
  uint32_t text_length, text_capacity;
};

/* A new step, its text empty so far. */
static void open_step(template_plan *plan)
{
  if (plan->step_count == plan->step_capacity) {
    plan->step_capacity = plan->step_capacity ? 2 * plan->step_capacity : 8;
    plan->steps = (template_step *) realloc_or_exit(plan->steps, (size_t) plan->step_capacity
                                                                     * sizeof *plan->steps);
  }
  plan->steps[plan->step_count++] = template_step{STEP_OPEN, 0, 0, plan->text_length, 0};
}

static bool step_open_p(const template_plan *plan)
{
  return plan->step_count && plan->steps[plan->step_count - 1].kind == STEP_OPEN;
}

/* KIND after the text read since the last step's (none, or empty). */
static void add_step(template_plan *plan, uint8_t kind, char letter = 0, int operand = 0)
{
  if (!step_open_p(plan))
    open_step(plan);
  template_step &step = plan->steps[plan->step_count - 1];
  step.kind = kind;
  step.letter = letter;
  step.operand = (uint8_t) operand;
}

static void add_char(template_plan *plan, char c)
{
  if (!step_open_p(plan))
    open_step(plan);
  if (plan->text_length == plan->text_capacity) {
    plan->text_capacity = plan->text_capacity ? 2 * plan->text_capacity : 32;
    plan->text = (char *) realloc_or_exit(plan->text, plan->text_capacity);
  }
  plan->text[plan->text_length++] = c;
  plan->steps[plan->step_count - 1].length++;
}

static void add_text(template_plan *plan, const char *text)
{
  while (*text)
    add_char(plan, *text++);
}

/* "repz" and "repnz" at the start of a line are written "repe"/"repne". */
static const char *read_repeat_prefix(const char *p, template_plan *plan)
{
  if (p[0] == 'r' && p[1] == 'e' && p[2] == 'p') {
    if (p[3] == 'z') {
      add_text(plan, "repe");
      return p + 4;
    }
    if (p[3] == 'n' && p[4] == 'z') {
      add_text(plan, "repne");
      return p + 5;
    }
  }
  return p;
}

/* The %-code at P (just after the '%'), its operand number below LIMIT;
   returns the position after it. */
static const char *read_percent_code(const char *p, int limit, template_plan *plan)
{
  char c = *p;
  if (c == '%' || c == '=' || c == '*' || c == '+') {
    if (c == '%')
      add_char(plan, '%');
    else if (c == '=')
      add_step(plan, STEP_COUNTER);
    else
      add_step(plan, STEP_BARE, c);
    return p + 1;
  }
  int letter = 0;
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
    letter = c;
    p++;
  } else if (c < '0' || c > '9') {
    add_step(plan, STEP_ERROR, 0, INVALID_CODE);
    return *p ? p + 1 : p;
  }
  if (*p < '0' || *p > '9') {
    add_step(plan, STEP_ERROR, 0, MISSING_NUMBER);
    return p;
  }
  int n = 0;
  bool too_big = false;
  for (; *p >= '0' && *p <= '9'; p++) {
    if (n >= TEMPLATE_OPERAND_LIMIT)
      too_big = true;
    else
      n = n * 10 + (*p - '0');
  }
  if (too_big || n >= limit)
    add_step(plan, STEP_ERROR, 0, OUT_OF_RANGE);
  else
    add_step(plan, STEP_OPERAND, (char) letter, n);
  return p;
}

/* The plan of TEMPL under the dialect, operand numbers below LIMIT. */
static template_plan *make_plan(const char *templ, int limit)
{
  template_plan building{};
  template_plan *plan = &building;
  plan->source = templ;
  plan->dialect = dialect_index;
  add_char(plan, '\t');
  const char *p = read_repeat_prefix(templ, plan);
  bool in_alternatives = false;
  while (*p) {
    char c = *p++;
    switch (c) {
    case '\n':
      add_step(plan, STEP_LINE);
      while (*p == '\t')
        add_char(plan, *p++);
      p = read_repeat_prefix(p, plan);
      break;
    case '{':
      if (in_alternatives)
        add_step(plan, STEP_ERROR, 0, NESTED_ALTERNATIVES);
      in_alternatives = true;
      p = skip_to_dialect(p);
      if (!*p)
        add_step(plan, STEP_ERROR, 0, UNTERMINATED_ALTERNATIVE);
      break;
    case '|':
      if (!in_alternatives) {
        add_char(plan, '|');
        break;
      }
      while (*p && *p != '}')
        p++;
      if (*p)
        p++;
      else
        add_step(plan, STEP_ERROR, 0, UNTERMINATED_ALTERNATIVE);
      in_alternatives = false;
      break;
    case '}':
      if (in_alternatives)
        in_alternatives = false;
      else
        add_char(plan, '}');
      break;
    case '%': p = read_percent_code(p, limit, plan); break;
    default:
      add_char(plan, c);
      while (!template_stop_p(*p))
        add_char(plan, *p++);
      break;
    }
  }
  add_step(plan, STEP_LINE);
  /* The plan, its steps, its text and the template's copy in one block,
     with TEXT_BLOCK zeros after it, so that a block may be read from the
     start of any step's text (an empty one starts at most at the text's
     end). */
  size_t steps_size = (size_t) plan->step_count * sizeof *plan->steps;
  size_t copy_size = strlen(templ) + 1;
  size_t size = sizeof *plan + steps_size + plan->text_length + copy_size;
  char *block = (char *) malloc_or_exit(size + TEXT_BLOCK);
  memset(block + size, 0, TEXT_BLOCK);
  template_plan *kept = (template_plan *) block;
  *kept = building;
  kept->steps = (template_step *) (block + sizeof *plan);
  kept->text = block + sizeof *plan + steps_size;
  kept->copy = kept->text + plan->text_length;
  memcpy(kept->steps, plan->steps, steps_size);
  memcpy(kept->text, plan->text, plan->text_length);
  memcpy(kept->copy, templ, copy_size);
  free(plan->steps);
  free(plan->text);
  return kept;
}

static void free_plan(template_plan *plan)
{
  free(plan);
}

/* The plans of insn templates by address: open addressing, at most half
   full. */
static template_plan **plan_slots;
static size_t plan_capacity, plan_count;

static size_t plan_slot_of(const char *templ, size_t mask)
{
  return (size_t) (((uint64_t) (uintptr_t) templ * 0x9e3779b97f4a7c15u) >> 32) & mask;
}

static void grow_plan_slots(void)
{
  size_t capacity = plan_capacity ? plan_capacity * 2 : 256;
  template_plan **slots = (template_plan **) calloc_or_exit(capacity, sizeof *slots);
  for (size_t k = 0; k < plan_capacity; k++) {
    template_plan *plan = plan_slots[k];
    if (!plan)
      continue;
    size_t i = plan_slot_of(plan->source, capacity - 1);
    while (slots[i])
      i = (i + 1) & (capacity - 1);
    slots[i] = plan;
  }
  free(plan_slots);
  plan_slots = slots;
  plan_capacity = capacity;
}

/* The plan of TEMPL; a CONSTANT template's text is not compared with
   the kept copy, since it never changes. */
static template_plan *plan_of(const char *templ, bool constant)
{
  if (2 * (plan_count + 1) > plan_capacity)
    grow_plan_slots();
  size_t mask = plan_capacity - 1;
  size_t i = plan_slot_of(templ, mask);
  while (plan_slots[i] && plan_slots[i]->source != templ)
    i = (i + 1) & mask;
  template_plan *plan = plan_slots[i];
  if (plan && plan->dialect == dialect_index && (constant || strcmp(plan->copy, templ) == 0)) {
#if ZORB_CHECKING
    if (strcmp(plan->copy, templ) != 0)
      abort_here("final");
#endif
    return plan;
  }
  if (plan)
    free_plan(plan);
  else
    plan_count++;
  plan_slots[i] = make_plan(templ, TEMPLATE_OPERAND_LIMIT);
  return plan_slots[i];
}

/* A step's text of LENGTH characters at TEXT (maybe none): one block
   copy into the stream's buffer when the text fits the block and the
   buffer has room for the whole block (the plan's block is padded for
   it). */
static inline void put_plan_text(const char *text, uint32_t length, FILE *stream)
{
  if (length <= TEXT_BLOCK && put_block_in_buffer(stream, text, length, TEXT_BLOCK))
    return;
  for (const char *c = text, *end = c + length; c < end; c++)
    put_char(*c, stream);
}

/* The steps other than an operand and a line end, which are tested for
   first: a switch over the kinds would be a jump through a table for
   every step. */
__attribute__((noinline)) static void write_rare_step(const template_step &step)
{
  switch (step.kind) {
  case STEP_COUNTER: fprintf(assembler_stream, "%d", output_insn_counter); break;
  case STEP_BARE: output_operand(nullptr, step.letter); break;
  case STEP_ERROR: report_operand_output_error("%s", template_errors[step.operand]); break;
  default: abort_here("final");
  }
}

static void write_from_plan(const template_plan *plan, rtx *operands)
{
  FILE *stream = assembler_stream;
  template_line_state s;
  clear_line_state(&s);
  for (int k = 0; k < plan->step_count; k++) {
    const template_step &step = plan->steps[k];
    put_plan_text(plan->text + step.start, step.length, stream);
    if (step.kind == STEP_OPERAND) {
      write_operand_code(step.letter, step.operand, operands, &s, stream);
    } else if (step.kind == STEP_LINE) {
      write_line_comments(&s, operands, stream);
      clear_line_state(&s);
      put_char('\n', stream);
    } else {
      write_rare_step(step);
    }
  }
}

void write_insn_template(const char *templ, rtx *operands)
{
  if (!templ || !*templ)
    return;
  if (!asm_statement_insn) {
    write_from_plan(plan_of(templ, false), operands);
    return;
  }
  template_plan *plan = make_plan(templ, asm_statement_operand_count);
  write_from_plan(plan, operands);
  free_plan(plan);
}

void write_code_template(int, const char *templ, rtx *operands)
{
  if (asm_statement_insn) {
    write_insn_template(templ, operands);
    return;
  }
  if (!*templ)
    return;
  /* A template of the output table is a constant, and so is what an
     output routine returns, but for the x87 arithmetic routine's buffer,
     which it rewrites: only that text is compared with the kept copy. */
  write_from_plan(plan_of(templ, templ != output_387_binary_text), operands);
}

/* ---- formatted lines ---- */

/* The conversion at P (after '%' and its flags): copies it into SPEC and
   writes the next argument. */
static const char *write_conversion(FILE *stream, const char *p, char *spec, size_t used,
                                    va_list *args)
{
  char c = *p;
  switch (c) {
  case 'd': case 'i': case 'u': case 'o': case 'x': case 'X': case 'p':
    spec[used] = c;
    spec[used + 1] = 0;
    if (c == 'p')
      fprintf(stream, spec, va_arg(*args, void *));
    else
      fprintf(stream, spec, va_arg(*args, int));
    return p + 1;
  case 'e': case 'f': case 'g':
    spec[used] = c;
    spec[used + 1] = 0;
    fprintf(stream, spec, va_arg(*args, double));
    return p + 1;
  case 's':
    spec[used] = 's';
    spec[used + 1] = 0;
    fprintf(stream, spec, va_arg(*args, const char *));
    return p + 1;
  case 'l':
  case 'w':
    spec[used] = 'l';
    spec[used + 1] = p[1];
    spec[used + 2] = 0;
    fprintf(stream, spec, va_arg(*args, long));
    return p + 2;
  default:
    abort_here("final");
  }
}

static const char *asm_fprintf_percent(FILE *stream, const char *p, va_list *args)
{
  char spec[32] = "%";
  size_t used = 1;
  while ((*p >= '0' && *p <= '9') || *p == '.') {
    if (used < sizeof spec - 4)
      spec[used++] = *p;
    p++;
  }
  switch (*p) {
  case '%': put_char('%', stream); return p + 1;
  case 'I': case 'L': case 'R':
    return p + 1;
  case 'O':
    return rewrite_repeat_prefix(p + 1, assembler_stream);
  case 'U':
    fputs(user_label_prefix ? user_label_prefix : "", stream);
    return p + 1;
  default:
    return write_conversion(stream, p, spec, used, args);
  }
}

void asm_fprintf(FILE *stream, const char *format, ...)
{
  va_list args;
  va_start(args, format);
  const char *p = format;
  while (*p) {
    char c = *p++;
    switch (c) {
    case '{':
      /* A braced text without a bar is the first dialect's only: the
         skip stops at its '}' as well (else the rest of the line would
         go). */
      for (int d = 0; d < dialect_index; d++) {
        while (*p && *p != '|' && *p != '}')
          p++;
        if (*p == '}')
          break;
        if (*p)
          p++;
        if (*p == '|')
          p++;
      }
      break;
    case '|':
      while (*p && *p != '}')
        p++;
      if (*p)
        p++;
      break;
    case '}':
      break;
    case '%':
      p = asm_fprintf_percent(stream, p, &args);
      break;
    default: put_char(c, stream); break;
    }
  }
  va_end(args);
}
