/* preprocessor/diagnostic.cc: the preprocessor's own diagnostics: levels,
   the error count and its cap, position prefixes with the include chain. */
#include "preprocessor/preprocessor.h"
#include "preprocessor/internal.h"

#include <cerrno>

/* While a directive writes its own message, diagnostics of the lexer go
   to a hold and follow that message on lines of their own. */
static FILE *held_stream;
// The memory stream fills in these two; they are final once it is closed, and the text must then
// be freed.
static char *held_text;
static size_t held_size;

static FILE *diagnostic_stream(void)
{
  return held_stream ? held_stream : stderr;
}

void cpp_hold_diagnostics(void)
{
  cpp_release_held_diagnostics();   /* one hold at a time: none is lost */
  // If the stream cannot be made, held_stream stays null and diagnostics go straight to stderr.
  held_stream = open_memstream(&held_text, &held_size);
}

void cpp_release_held_diagnostics(void)
{
  if (!held_stream)
    return;
  // Closing comes first because it settles held_text and held_size. Clearing held_stream
  // afterwards sends later diagnostics to stderr again.
  fclose(held_stream);
  held_stream = nullptr;
  fwrite(held_text, 1, held_size, stderr);
  free(held_text);
  held_text = nullptr;
}

/* An exit in the middle of a directive's message (the token bound): the
   cut line is ended and what is held follows it.  A memory stream is not
   on the C library's list of streams, so nothing else would write or
   close it. */
void cpp_release_held_diagnostics_at_exit(void)
{
  if (!held_stream)
    return;
  putc('\n', stderr);
  cpp_release_held_diagnostics();
}

static void count_error(preprocessor_reader *r)
{
  // The count stops at CPP_FATAL_LIMIT, the value that fatal and internal errors set directly, so
  // later errors cannot push it further.
  if (r->errors < CPP_FATAL_LIMIT)
    r->errors++;
}

void cpp_print_position(preprocessor_reader *r, uint32_t line, uint32_t column)
{
  FILE *out = diagnostic_stream();
  // Without a buffer or a line map there is no position to give, so the program name stands in for
  // it.
  if (!r->buffer || !r->line_maps.used) {
    fprintf(out, "%s: ", cpp_program_name ? cpp_program_name : "");
    return;
  }
  if (line == 0) {
    const preprocessor_token *t = cpp_last_lexed_token(r);
    line = t->line;
    column = t->column;
  }
  // The line is the reader's running number over all its input. The map turns it into a file name
  // and a line in that file.
  const source_line_map *map = line_maps_lookup(&r->line_maps, line);
  line_maps_print_includers(&r->line_maps, map, out);
  uint32_t source_line = map_source_line(map, line);
  if (source_line == 0)
    fprintf(out, "%s:", map->file_name);
  else if (r->opts.show_column)
    fprintf(out, "%s:%u:%u:", map->file_name, source_line, column ? column : 1);
  else
    fprintf(out, "%s:%u:", map->file_name, source_line);
  putc(' ', out);
}

// Returns 0 when the diagnostic is suppressed, and the caller must then print nothing. On 1 the
// prefix is already out, errors are counted, and the caller has to finish the line.
int cpp_report_begin(preprocessor_reader *r, int level, uint32_t line, uint32_t column)
{
  bool warning = false;
  switch (level) {
  case LEVEL_WARNING:
  case LEVEL_PEDWARN:
    // Inside a system header these two levels are dropped before they can count as errors.
    // LEVEL_WARNING_SYSHDR enters below this test, so it gets through.
    if (r->map && r->map->system_header_kind && !r->opts.syshdr_warnings)
      return 0;
    [[fallthrough]];
  case LEVEL_WARNING_SYSHDR:
    // Promotion to an error is tested before warnings_off, so with both set the message still
    // appears, counted as an error and without the "warning: " text.
    if (r->opts.warnings_as_errors || (level == LEVEL_PEDWARN && r->opts.pedantic_as_errors))
      count_error(r);
    else if (r->opts.warnings_off)
      return 0;
    else
      warning = true;
    break;
  case LEVEL_ERROR:
    count_error(r);
    break;
  case LEVEL_FATAL:
    // Besides filling the error count, this sets input_stopped, which keeps pop_input_buffer from
    // reporting conditionals as unterminated when the rest of the file was not read.
    r->errors = CPP_FATAL_LIMIT;
    r->input_stopped = 1;
    break;
  // LEVEL_INTERNAL lands here; its prefix goes before the position, unlike "warning: ", which
  // follows it.
  default:
    fputs("internal error: ", diagnostic_stream());
    r->errors = CPP_FATAL_LIMIT;
    r->input_stopped = 1;
    break;
  }
  cpp_print_position(r, line, column);
  if (warning) {
    fputs("warning: ", diagnostic_stream());
    r->warnings++;
  }
  return 1;
}

static void report(preprocessor_reader *r, int level, uint32_t line, uint32_t column,
                   const char *format, va_list ap)
{
  if (cpp_report_begin(r, level, line, column)) {
    vfprintf(diagnostic_stream(), format, ap);
    putc('\n', diagnostic_stream());
  }
}

#define REPORTER(name, level)                                               \
  void name(preprocessor_reader *r, const char *format, ...)                \
  {                                                                         \
    va_list ap;                                                             \
    va_start(ap, format);                                                   \
    report(r, level, 0, 0, format, ap);                                     \
    va_end(ap);                                                             \
  }
#define REPORTER_AT(name, level)                                            \
  void name(preprocessor_reader *r, uint32_t line, uint32_t column,         \
            const char *format, ...)                                        \
  {                                                                         \
    va_list ap;                                                             \
    va_start(ap, format);                                                   \
    report(r, level, line, column, format, ap);                             \
    va_end(ap);                                                             \
  }

REPORTER(cpp_report_internal, LEVEL_INTERNAL)
REPORTER(cpp_report_fatal, LEVEL_FATAL)
REPORTER(cpp_report_error, LEVEL_ERROR)
REPORTER_AT(cpp_report_error_at, LEVEL_ERROR)
REPORTER(cpp_report_pedwarn, LEVEL_PEDWARN)
REPORTER_AT(cpp_report_pedwarn_at, LEVEL_PEDWARN)
REPORTER(cpp_report_warning, LEVEL_WARNING)
REPORTER_AT(cpp_report_warning_at, LEVEL_WARNING)

void cpp_report_errno_error(preprocessor_reader *r, const char *name)
{
  // errno is saved first, since the calls that follow may change it.
  int e = errno;
  cpp_report_error(r, "%s: %s", name, error_text(e));
}

void cpp_report_notice(preprocessor_reader *r, const char *format, ...)
{
  // A notice has no position and bypasses the hold by writing to stderr directly, yet it counts as
  // an error.
  count_error(r);
  va_list ap;
  va_start(ap, format);
  vfprintf(stderr, format, ap);
  va_end(ap);
  putc('\n', stderr);
}

void cpp_report_errno_notice(preprocessor_reader *r, const char *name)
{
  int e = errno;
  cpp_report_notice(r, "%s: %s", *name ? name : "stdout", error_text(e));
}
