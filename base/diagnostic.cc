/* base/diagnostic.cc: diagnostics of the compiler proper: the message
   buffer with its prefix and wrapping rules, the reporters, the include
   chain and function context lines, the error-ends-compilation rule, and
   the source-location stack's push and pop. */
#include "base/base.h"

#include <cerrno>

/* ---- State owned by later parts, defined here until they exist ---- */

/* Whole-file compile step: the source-location stack and position. */
source_location_entry *source_location_top;
const char *current_input_file;
int current_input_line;
int source_location_tick;

/* Compiler entry: program name for messages, function being compiled. */
const char *compiler_program_name = "";
tree function_being_compiled;

/* Option decoding. */
int quiet_flag;
int dump_and_exit_flag;
int inhibit_warnings_flag;
int warnings_are_errors_flag;
int pedantic_errors_flag;
int warn_system_headers_flag;
int warn_deprecated_declarations_flag = 1;

/* C front end: the position lies in a system header. */
int in_system_header_flag;

/* What the reports read of declarations and types, and the printer of
   declaration names in messages (until a front end installs its own, the
   plain name). */
const report_node_services *report_nodes;

static const char *plain_decl_name_text(tree decl, int)
{
  return report_nodes->decl_name(decl);
}

const char *(*decl_name_printer_hook)(tree, int) = plain_decl_name_text;

/* ---- This part's own state ---- */

diagnostic_record global_diagnostic_record;
int diagnostic_reentry_count;
int warnings_are_errors_announced;
int last_include_tick;
tree last_reported_function;
void (*function_context_reporter)(diagnostic_record *, const char *) =
    report_function_context;

/* ---- The message buffer ---- */

static bool buffer_wrapping(message_buffer *buffer)
{
  return buffer->state.line_cutoff > 0;
}

static int buffer_room(message_buffer *buffer)
{
  return buffer->state.wrap_width - buffer->chars_on_line;
}

/* The line cutoff, widened by 32 when every line carries a prefix that
   leaves less than 32 characters of room. */
static void compute_wrap_width(message_buffer *buffer)
{
  message_buffer_state *s = &buffer->state;
  s->wrap_width = s->line_cutoff;
  if (s->line_cutoff > 0 && s->prefixing_rule == prefix_every_line) {
    int prefix_length = s->prefix ? (int) strlen(s->prefix) : 0;
    if (s->line_cutoff - prefix_length < 32)
      s->wrap_width = s->line_cutoff + 32;
  }
}

void set_message_prefix(message_buffer *buffer, const char *prefix)
{
  buffer->state.prefix = prefix;
  buffer->state.prefix_emitted = 0;
  buffer->state.indent = 0;
  compute_wrap_width(buffer);
}

void set_message_line_cutoff(message_buffer *buffer, int cutoff)
{
  buffer->state.line_cutoff = cutoff;
  compute_wrap_width(buffer);
}

void init_message_buffer(message_buffer *buffer, const char *prefix,
                         int line_cutoff)
{
  int rule = global_diagnostic_record.buffer.state.prefixing_rule;
  memset(buffer, 0, sizeof *buffer);
  obstack_init_default(&buffer->text);
  buffer->stream = stderr;
  buffer->state.prefixing_rule = rule;
  buffer->state.line_cutoff = line_cutoff;
  set_message_prefix(buffer, prefix);
}

/* The text of the current report, which is the obstack's open object. */
static size_t buffer_text_size(message_buffer *buffer)
{
  return obstack_object_size(&buffer->text);
}

static void clear_message_text(message_buffer *buffer)
{
  void *text = obstack_finish(&buffer->text);
  obstack_free(&buffer->text, text);
  buffer->chars_on_line = 0;
}

/* Writes the pending text to the stream and empties the buffer. */
static void write_message_text(message_buffer *buffer)
{
  fwrite(obstack_base(&buffer->text), 1, buffer_text_size(buffer),
         buffer->stream);
  clear_message_text(buffer);
}

static void append_newline(message_buffer *buffer)
{
  obstack_1grow(&buffer->text, '\n');
  buffer->chars_on_line = 0;
}

/* Raw text: no prefix, no wrapping. */
static void append_raw(message_buffer *buffer, const char *text, size_t n)
{
  obstack_grow(&buffer->text, text, n);
  const char *nl = (const char *) memrchr(text, '\n', n);
  if (nl)
    buffer->chars_on_line = (int) (text + n - nl - 1);
  else
    buffer->chars_on_line += (int) n;
}

static void append_char(message_buffer *buffer, char c)
{
  if (buffer_wrapping(buffer) && buffer_room(buffer) <= 0)
    append_newline(buffer);
  if (c == '\n')
    append_newline(buffer);
  else {
    obstack_1grow(&buffer->text, c);
    buffer->chars_on_line++;
  }
}

/* At the start of a line: the prefix once per report (later lines get the
   indent), the prefix on every line, or nothing. */
static void emit_prefix(message_buffer *buffer)
{
  message_buffer_state *s = &buffer->state;
  if (!s->prefix)
    return;
  switch (s->prefixing_rule) {
  case prefix_once:
    if (s->prefix_emitted) {
      for (int i = 0; i < s->indent; i++)
        append_char(buffer, ' ');
      return;
    }
    s->indent = 3;
    break;
  case prefix_every_line:
    break;
  default:
    return;
  }
  append_raw(buffer, s->prefix, strlen(s->prefix));
  s->prefix_emitted = 1;
}

/* A run of text: the prefix rule first when at the start of a line. */
static void append_run(message_buffer *buffer, const char *text, size_t n)
{
  if (buffer->chars_on_line == 0) {
    emit_prefix(buffer);
    if (buffer_wrapping(buffer))
      while (n > 0 && *text == ' ')
        text++, n--;
  }
  append_raw(buffer, text, n);
}

/* Cuts the text into words at spaces and newlines; with wrapping a word
   that does not fit in the room left starts a new line. */
static void wrap_text(message_buffer *buffer, const char *p, const char *end)
{
  bool wrapping = buffer_wrapping(buffer);
  while (p < end) {
    for (; p < end && *p == ' '; p++) {
      if (wrapping && buffer_room(buffer) <= 0)
        append_newline(buffer);
      else
        append_char(buffer, ' ');
    }
    const char *word = p;
    while (p < end && *p != ' ' && *p != '\n')
      p++;
    if (p > word) {
      /* A new line only helps when this one holds something: a word
         longer than a whole line stands alone, with no empty line. */
      if (wrapping && buffer->chars_on_line > 0 && p - word >= buffer_room(buffer))
        append_newline(buffer);
      append_run(buffer, word, p - word);
    }
    if (p < end && *p == '\n') {
      append_newline(buffer);
      p++;
    }
  }
}

void buffer_append_string(message_buffer *buffer, const char *text)
{
  if (!text)
    return;
  size_t n = strlen(text);
  if (buffer_wrapping(buffer))
    wrap_text(buffer, text, text + n);
  else
    append_run(buffer, text, n);
}

/* A single character of a directive; at the start of a line the prefix
   rule applies first, so a message that opens with one is prefixed. */
static void append_directive_char(message_buffer *buffer, char c)
{
  if (buffer->chars_on_line == 0)
    emit_prefix(buffer);
  append_char(buffer, c);
}

/* Sets the buffer's cursor and arguments and formats FORMAT. */
static void format_into_buffer(message_buffer *buffer, const char *format, ...)
{
  va_list args;
  va_start(args, format);
  const char *saved_cursor = buffer->state.format_cursor;
  va_list *saved_args = buffer->state.args;
  buffer->state.format_cursor = format;
  buffer->state.args = &args;
  output_format(buffer);
  buffer->state.format_cursor = saved_cursor;
  buffer->state.args = saved_args;
  va_end(args);
}

/* "%d" "%i" "%u" "%o" "%x", with an optional 'l'. */
static void append_number(message_buffer *buffer, char letter, bool is_long)
{
  va_list *ap = buffer->state.args;
  char *digits = buffer->digit_buffer;
  size_t size = sizeof buffer->digit_buffer;
  if (letter == 'd' || letter == 'i') {
    if (is_long)
      snprintf(digits, size, "%ld", va_arg(*ap, long));
    else
      snprintf(digits, size, "%d", va_arg(*ap, int));
  } else {
    const char *spec = letter == 'u' ? "%lu" : letter == 'o' ? "%lo" : "%lx";
    unsigned long value =
        is_long ? va_arg(*ap, unsigned long) : va_arg(*ap, unsigned);
    snprintf(digits, size, spec, value);
  }
  buffer_append_string(buffer, digits);
}

/* "%.*s": an int length and a string, that many bytes (at most up to the
   string's end) without wrapping. */
static void append_precision_string(message_buffer *buffer)
{
  const char *&cursor = buffer->state.format_cursor;
  if (*++cursor != '*')
    abort_with_location("diagnostic", 723, "output_format");
  if (*++cursor != 's')
    abort_with_location("diagnostic", 725, "output_format");
  int n = va_arg(*buffer->state.args, int);
  const char *s = va_arg(*buffer->state.args, const char *);
  if (n > 0 && s)
    append_run(buffer, s, strnlen(s, (size_t) n));
}

/* One directive; the cursor is at the character after '%' and is left at
   the directive's last character. */
static void format_directive(message_buffer *buffer)
{
  const char *&cursor = buffer->state.format_cursor;
  bool is_long = false;
  if (*cursor == 'l') {
    is_long = true;
    cursor++;
  }
  switch (*cursor) {
  case '%':
    append_directive_char(buffer, '%');
    break;
  case 'c':
    append_directive_char(buffer, (char) va_arg(*buffer->state.args, int));
    break;
  case 's':
    buffer_append_string(buffer, va_arg(*buffer->state.args, const char *));
    break;
  case 'd': case 'i': case 'u': case 'o': case 'x':
    append_number(buffer, *cursor, is_long);
    break;
  case '.':
    append_precision_string(buffer);
    break;
  default:
    if (!buffer->format_decoder || !buffer->format_decoder(buffer))
      abort_with_location("diagnostic", 737, "output_format");
  }
}

void output_format(message_buffer *buffer)
{
  const char *&cursor = buffer->state.format_cursor;
  while (*cursor) {
    if (*cursor != '%') {
      const char *end = strchrnul(cursor, '%');
      wrap_text(buffer, cursor, end);
      cursor = end;
      continue;
    }
    cursor++;
    format_directive(buffer);
    if (*cursor)
      cursor++;
  }
}

void flush_diagnostic(message_buffer *buffer)
{
  write_message_text(buffer);
  buffer->state.format_cursor = nullptr;
  buffer->state.args = nullptr;
  buffer->state.prefix_emitted = 0;
  buffer->state.indent = 0;
  fputc('\n', buffer->stream);
  fflush(buffer->stream);
}

/* ---- Reports ---- */

/* Whether a report is shown, counting it in the global context. */
static bool count_diagnostic(int is_warning)
{
  message_buffer_state *s = &global_diagnostic_record.buffer.state;
  if (!is_warning) {
    s->error_count++;
    return true;
  }
  if (inhibit_warnings_flag || (in_system_header_flag && !warn_system_headers_flag))
    return false;
  if (warnings_are_errors_flag) {
    if (!warnings_are_errors_announced) {
      print_plain_message("%s: warnings being treated as errors\n",
                          compiler_program_name);
      warnings_are_errors_announced = 1;
    }
    s->error_count++;
  } else
    s->warning_count++;
  return true;
}

/* "FILE:LINE: [warning: ]", or the program name when there is no file;
   a new allocation. */
static char *diagnostic_prefix_text(const char *file, int line, int is_warning)
{
  char *text;
  if (file)
    print_to_new_string(&text, is_warning ? "%s:%d: warning: " : "%s:%d: ",
                        file, line);
  else
    print_to_new_string(&text, is_warning ? "%s: warning: " : "%s: ",
                        compiler_program_name);
  return text;
}

static void append_raw_format(message_buffer *buffer, const char *format,
                              const char *file, int line)
{
  char *text;
  int n = print_to_new_string(&text, format, file, line);
  if (text)
    append_raw(buffer, text, (size_t) n);
  free(text);
}

/* The files that include the current one, innermost first, once per
   change of the include stack. */
static void report_include_chain(diagnostic_record *context)
{
  message_buffer *buffer = &context->buffer;
  if (buffer->state.newline_needed) {
    append_newline(buffer);
    buffer->state.newline_needed = 0;
  }
  if (!source_location_top || !source_location_top->next ||
      source_location_tick == last_include_tick)
    return;
  const char *format = "In file included from %s:%d";
  for (source_location_entry *e = source_location_top->next; e; e = e->next) {
    append_raw_format(buffer, format, e->file, e->line);
    format = ",\n                 from %s:%d";
  }
  append_raw(buffer, ":\n", 2);
  last_include_tick = source_location_tick;
}

void report_function_context(diagnostic_record *context, const char *file)
{
  if (function_being_compiled == last_reported_function)
    return;
  message_buffer *buffer = &context->buffer;
  message_buffer_state saved = buffer->state;
  char *prefix;
  print_to_new_string(&prefix, "%s: ", file ? file : compiler_program_name);
  set_message_prefix(buffer, prefix);
  tree fn = function_being_compiled;
  if (!fn)
    format_into_buffer(buffer, "At top level:");
  else if (report_nodes->method_p(fn))
    format_into_buffer(buffer, "In member function `%s':",
                       decl_name_printer_hook(fn, 2));
  else
    format_into_buffer(buffer, "In function `%s':",
                       decl_name_printer_hook(fn, 2));
  append_newline(buffer);
  last_reported_function = fn;
  write_message_text(buffer);
  free(prefix);
  buffer->state = saved;
}

static void default_diagnostic_starter(diagnostic_record *context,
                                       diagnostic_record *report)
{
  report_include_chain(context);
  function_context_reporter(context, current_input_file);
  set_message_prefix(&context->buffer,
                     diagnostic_prefix_text(report->file, report->line,
                                            report->is_warning));
}

static void default_diagnostic_finalizer(diagnostic_record *context,
                                         diagnostic_record *report)
{
  (void) report;
  free((void *) context->buffer.state.prefix);
  set_message_prefix(&context->buffer, nullptr);
}

/* Reports can come before the compiler entry sets the context up (from
   option code, or the driver's own process); they set it up first. */
static void ensure_global_context(void)
{
  if (!global_diagnostic_record.buffer.stream)
    init_global_diagnostic_record();
}

void init_global_diagnostic_record(void)
{
  if (global_diagnostic_record.buffer.stream)
    obstack_release(&global_diagnostic_record.buffer.text, nullptr);
  memset(&global_diagnostic_record, 0, sizeof global_diagnostic_record);
  init_message_buffer(&global_diagnostic_record.buffer, nullptr, 0);
  global_diagnostic_record.buffer.state.prefixing_rule = prefix_once;
  global_diagnostic_record.starter = default_diagnostic_starter;
  global_diagnostic_record.finalizer = default_diagnostic_finalizer;
}

void init_diagnostic_record(diagnostic_record *record, const char *message,
                            va_list *args, const char *file, int line,
                            int is_warning)
{
  ensure_global_context();
  memset(record, 0, sizeof *record);
  record->message = message;
  record->args = args;
  record->file = file;
  record->line = line;
  record->is_warning = is_warning;
  record->starter = global_diagnostic_record.starter;
  record->finalizer = global_diagnostic_record.finalizer;
}

static void format_with_decl(message_buffer *buffer, tree decl);

/* The central report routine; DECL, when given, is named by the
   message's first "%s". */
static void emit_report(diagnostic_record *record, tree decl)
{
  ensure_global_context();
  if (diagnostic_reentry_count++ != 0)
    report_reentered_diagnostics();
  if (count_diagnostic(record->is_warning)) {
    diagnostic_record *context = &global_diagnostic_record;
    message_buffer *buffer = &context->buffer;
    message_buffer_state saved = buffer->state;
    buffer->state.format_cursor = record->message;
    buffer->state.args = record->args;
    if (record->starter)
      record->starter(context, record);
    char newline_needed = buffer->state.newline_needed;
    if (decl)
      format_with_decl(buffer, decl);
    else
      output_format(buffer);
    if (record->finalizer)
      record->finalizer(context, record);
    flush_diagnostic(buffer);
    buffer->state = saved;
    buffer->state.newline_needed = newline_needed;
  }
  diagnostic_reentry_count--;
}

void emit_diagnostic_record(diagnostic_record *record)
{
  emit_report(record, nullptr);
}

/* The message names DECL by its first directive, which must be "%s"; the
   text before it is written as it stands ("%%" included). */
static void format_with_decl(message_buffer *buffer, tree decl)
{
  const char *&cursor = buffer->state.format_cursor;
  const char *start = cursor;
  for (; *cursor; cursor++) {
    if (*cursor != '%')
      continue;
    if (cursor[1] == '%') {
      cursor++;
      continue;
    }
    if (cursor[1] == 's')
      break;
    abort_with_location("diagnostic", 858, "format_with_decl");
  }
  if (cursor > start)
    append_run(buffer, start, cursor - start);
  if (!*cursor)
    return;
  cursor += 2;
  const char *name =
      report_nodes->decl_name(decl) ? decl_name_printer_hook(decl, 2) : "((anonymous))";
  buffer_append_string(buffer, name);
  output_format(buffer);
}

void report_for_decl(tree decl, const char *message, va_list *args,
                     int is_warning)
{
  diagnostic_record record;
  init_diagnostic_record(&record, message, args, report_nodes->decl_file(decl),
                         report_nodes->decl_line(decl), is_warning);
  emit_report(&record, decl);
}

/* ---- The reporters ---- */

[[noreturn]] static void compilation_terminated(void)
{
  fputs("compilation terminated.\n", stderr);
  fflush(stderr);
  exit_with_cleanup(1);
}

/* A warning ends the compilation when it was counted as an error (shown
   under -Werror); one that -w or a system header hides does not. */
static void end_if_error_counted(int errors_before)
{
  if (global_diagnostic_record.buffer.state.error_count != errors_before)
    compilation_terminated();
}

static int error_count_now(void)
{
  ensure_global_context();
  return global_diagnostic_record.buffer.state.error_count;
}

static void report_at(const char *file, int line, int is_warning,
                      const char *format, va_list *args)
{
  diagnostic_record record;
  init_diagnostic_record(&record, format, args, file, line, is_warning);
  emit_diagnostic_record(&record);
}

void report_error(const char *format, ...)
{
  ensure_global_context();
  va_list args;
  va_start(args, format);
  report_at(current_input_file, current_input_line, 0, format, &args);
  va_end(args);
  compilation_terminated();
}

void check_stack_depth(void)
{
  if (stack_nearly_exhausted())
    report_error("program nested too deeply for the compiler's stack");
}

void report_plain_error(const char *format, ...)
{
  ensure_global_context();
  va_list args;
  va_start(args, format);
  report_at(current_input_file, current_input_line, 0, format, &args);
  va_end(args);
  compilation_terminated();
}

void error_at_file_and_line(const char *file, int line, const char *format, ...)
{
  ensure_global_context();
  va_list args;
  va_start(args, format);
  report_at(file, line, 0, format, &args);
  va_end(args);
  compilation_terminated();
}

void error_about_decl(tree decl, const char *format, ...)
{
  ensure_global_context();
  va_list args;
  va_start(args, format);
  report_for_decl(decl, format, &args, 0);
  va_end(args);
  compilation_terminated();
}

int report_warning(const char *format, ...)
{
  int errors = error_count_now();
  va_list args;
  va_start(args, format);
  report_at(current_input_file, current_input_line, 1, format, &args);
  va_end(args);
  end_if_error_counted(errors);
  return 0;
}

int warning_at_file_and_line(const char *file, int line, const char *format, ...)
{
  int errors = error_count_now();
  va_list args;
  va_start(args, format);
  report_at(file, line, 1, format, &args);
  va_end(args);
  end_if_error_counted(errors);
  return 0;
}

int warning_about_decl(tree decl, const char *format, ...)
{
  int errors = error_count_now();
  va_list args;
  va_start(args, format);
  report_for_decl(decl, format, &args, 1);
  va_end(args);
  end_if_error_counted(errors);
  return 0;
}

/* Pedantic reports are errors under -pedantic-errors, and are counted;
   they never end the compilation. */
void pedantic_warning(const char *format, ...)
{
  ensure_global_context();
  va_list args;
  va_start(args, format);
  report_at(current_input_file, current_input_line, !pedantic_errors_flag,
            format, &args);
  va_end(args);
}

void pedantic_warning_at_file_and_line(const char *file, int line,
                                       const char *format, ...)
{
  ensure_global_context();
  va_list args;
  va_start(args, format);
  report_at(file, line, !pedantic_errors_flag, format, &args);
  va_end(args);
}

void pedantic_warning_for_decl(tree decl, const char *format, ...)
{
  ensure_global_context();
  if (report_nodes->decl_in_system_header_p(decl))
    return;
  va_list args;
  va_start(args, format);
  report_for_decl(decl, format, &args, !pedantic_errors_flag);
  va_end(args);
}

/* Counted as a sorry, never filtered; no include chain or function line. */
void report_not_implemented(const char *format, ...)
{
  ensure_global_context();
  message_buffer *buffer = &global_diagnostic_record.buffer;
  if (diagnostic_reentry_count++ != 0)
    report_reentered_diagnostics();
  buffer->state.sorry_count++;
  message_buffer_state saved = buffer->state;
  va_list args;
  va_start(args, format);
  char *prefix = diagnostic_prefix_text(current_input_file, current_input_line, 0);
  set_message_prefix(buffer, prefix);
  format_into_buffer(buffer, "sorry, not implemented: ");
  buffer->state.format_cursor = format;
  buffer->state.args = &args;
  output_format(buffer);
  flush_diagnostic(buffer);
  va_end(args);
  free(prefix);
  buffer->state = saved;
  diagnostic_reentry_count--;
}

void fatal_system_error(const char *format, ...)
{
  const char *system_text = error_text(errno);
  fprintf(stderr, "%s: %s: ", compiler_program_name, system_text);
  va_list args;
  va_start(args, format);
  vfprintf(stderr, format, args);
  va_end(args);
  fputc('\n', stderr);
  fflush(stderr);
  exit_with_cleanup(1);
}

void print_notice(FILE *stream, const char *format, ...)
{
  va_list args;
  va_start(args, format);
  vfprintf(stream, format, args);
  va_end(args);
}

/* No prefix, no wrapping and no newline of its own. */
void print_plain_message(const char *format, ...)
{
  ensure_global_context();
  message_buffer *buffer = &global_diagnostic_record.buffer;
  message_buffer_state saved = buffer->state;
  va_list args;
  va_start(args, format);
  set_message_prefix(buffer, nullptr);
  buffer->state.prefixing_rule = prefix_never;
  set_message_line_cutoff(buffer, 0);
  buffer->state.format_cursor = format;
  buffer->state.args = &args;
  output_format(buffer);
  write_message_text(buffer);
  fflush(buffer->stream);
  va_end(args);
  buffer->state = saved;
}

/* The progress line of function names; the next report starts on a new
   line and names no function for this one. */
void print_function_progress(tree decl)
{
  if (quiet_flag)
    return;
  ensure_global_context();
  if (dump_and_exit_flag) {
    const char *name = report_nodes->decl_name(decl);
    fprintf(stderr, "%s ", name ? name : "");
  } else
    fprintf(stderr, " %s", decl_name_printer_hook(decl, 2));
  fflush(stderr);
  global_diagnostic_record.buffer.state.newline_needed = 1;
  last_reported_function = decl;
}

static void warn_deprecated_type(tree type)
{
  const char *name = report_nodes->type_name(type);
  tree decl = report_nodes->type_stub_decl(type);
  const char *file = decl ? report_nodes->decl_file(decl) : nullptr;
  int line = decl ? report_nodes->decl_line(decl) : 0;
  if (name && decl)
    report_warning("`%s' is deprecated (declared at %s:%d)", name, file, line);
  else if (name)
    report_warning("`%s' is deprecated", name);
  else if (decl)
    report_warning("type is deprecated (declared at %s:%d)", file, line);
  else
    report_warning("type is deprecated");
}

void warn_deprecated_reference(tree node)
{
  if (!node || !warn_deprecated_declarations_flag)
    return;
  if (report_nodes->type_p(node)) {
    warn_deprecated_type(node);
    return;
  }
  const char *name = report_nodes->decl_name(node);
  report_warning("`%s' is deprecated (declared at %s:%d)", name ? name : "",
                 report_nodes->decl_file(node), report_nodes->decl_line(node));
}

/* ---- The source-location stack ---- */

void push_source_location(const char *file, int line)
{
  if (source_location_top) {
    source_location_top->file = current_input_file;
    source_location_top->line = current_input_line;
  }
  auto *e = (source_location_entry *) malloc_or_exit(sizeof(source_location_entry));
  *e = source_location_entry{file, source_location_top, line, 0};
  source_location_top = e;
  current_input_file = file;
  current_input_line = line;
  source_location_tick++;
}

void pop_srcloc(void)
{
  source_location_entry *e = source_location_top;
  if (!e || !e->next)
    abort_with_location("toplev", 2121, "pop_srcloc");
  source_location_top = e->next;
  free(e);
  source_location_tick++;
  current_input_file = source_location_top->file;
  current_input_line = source_location_top->line;
}
