/* preprocessor/diagnostic.cc: the preprocessor's own diagnostics: levels,
   the error count and its cap, position prefixes with the include chain. */
#include "preprocessor/preprocessor.h"
#include "preprocessor/internal.h"
#include "toplevel/toplevel.h"

#include <cerrno>

static void count_error(preprocessor_reader *r)
{
  if (r->errors < CPP_FATAL_LIMIT)
    r->errors++;
}

void cpp_print_position(preprocessor_reader *r, uint32_t line, uint32_t column)
{
  if (!r->buffer || !r->line_maps.used) {
    fprintf(stderr, "%s: ", compiler_program_name ? compiler_program_name : "");
    return;
  }
  if (line == 0) {
    const preprocessor_token *t = cpp_last_lexed_token(r);
    line = t->line;
    column = t->column;
  }
  const source_line_map *map = line_maps_lookup(&r->line_maps, line);
  line_maps_print_includers(&r->line_maps, map);
  uint32_t source_line = map_source_line(map, line);
  if (source_line == 0)
    fprintf(stderr, "%s:", map->file_name);
  else if (r->opts.show_column)
    fprintf(stderr, "%s:%u:%u:", map->file_name, source_line, column ? column : 1);
  else
    fprintf(stderr, "%s:%u:", map->file_name, source_line);
  putc(' ', stderr);
}

int cpp_report_begin(preprocessor_reader *r, int level, uint32_t line, uint32_t column)
{
  bool warning = false;
  switch (level) {
  case LEVEL_WARNING:
  case LEVEL_PEDWARN:
    if (r->map && r->map->system_header_kind && !r->opts.syshdr_warnings)
      return 0;
    [[fallthrough]];
  case LEVEL_WARNING_SYSHDR:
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
    r->errors = CPP_FATAL_LIMIT;
    break;
  default:
    fputs("internal error: ", stderr);
    r->errors = CPP_FATAL_LIMIT;
    break;
  }
  cpp_print_position(r, line, column);
  if (warning) {
    fputs("warning: ", stderr);
    global_diagnostic_record.buffer.state.warning_count++;
  }
  return 1;
}

static void report(preprocessor_reader *r, int level, uint32_t line, uint32_t column,
                   const char *format, va_list ap)
{
  if (cpp_report_begin(r, level, line, column)) {
    vfprintf(stderr, format, ap);
    putc('\n', stderr);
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
  int e = errno;
  cpp_report_error(r, "%s: %s", name, error_text(e));
}

void cpp_report_notice(preprocessor_reader *r, const char *format, ...)
{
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
