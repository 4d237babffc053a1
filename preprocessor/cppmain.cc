/* preprocessor/cppmain.cc: the stand-alone preprocessor front "wix0": it
   decodes the options, preprocesses one file and writes preprocessed text
   with line markers and the directive echoes the options ask for. */
#include "preprocessor/preprocessor.h"
#include "preprocessor/internal.h"

#include <cctype>
#include <cerrno>
#include <cstdarg>
#include <unistd.h>

/* The printer's state for one run. */
static preprocessor_reader *reader;
static FILE *out;
static const source_line_map *print_map;
static ptrdiff_t print_map_index;    /* print_map's place among the maps */
static uint32_t print_line;          /* logical line the output is at */
static bool printed;                 /* something stands on the output line */
static const preprocessor_token *print_prev;
static const preprocessor_token *print_source;

/* The output goes through a buffer of our own: one stdio call per token
   is most of the time of a run.  Whatever writes to OUT directly flushes
   it first; an exit in the middle of a run flushes it too. */
enum { OUT_BUFFER_SIZE = 1 << 16 };
static unsigned char out_buffer[OUT_BUFFER_SIZE];
static size_t out_length;

static void out_flush(void)
{
  if (out_length && out)
    fwrite(out_buffer, 1, out_length, out);
  out_length = 0;
}

static void out_flush_at_exit(void)
{
  out_flush();
}

static inline void out_char(int c)
{
  if (out_length == OUT_BUFFER_SIZE)
    out_flush();
  out_buffer[out_length++] = (unsigned char) c;
}

static void out_bytes(const void *data, size_t length)
{
  if (length > OUT_BUFFER_SIZE - out_length) {
    out_flush();
    if (length >= OUT_BUFFER_SIZE) {
      fwrite(data, 1, length, out);
      return;
    }
  }
  memcpy(out_buffer + out_length, data, length);
  out_length += length;
}

static void out_string(const char *text)
{
  out_bytes(text, strlen(text));
}

static void out_format(const char *format, ...) __attribute__((format(printf, 1, 2)));
static void out_format(const char *format, ...)
{
  char text[64];
  va_list ap;
  va_start(ap, format);
  int n = vsnprintf(text, sizeof text, format, ap);
  va_end(ap);
  if (n >= 0 && (size_t) n < sizeof text)
    out_bytes(text, (size_t) n);
  else {
    out_flush();
    va_start(ap, format);
    vfprintf(out, format, ap);
    va_end(ap);
  }
}

/* A token's spelling straight into the buffer; one too long for it goes
   out through the stream. */
static void out_token(preprocessor_reader *r, const preprocessor_token *t)
{
  size_t bound = token_spelling_bound(t);
  if (bound > OUT_BUFFER_SIZE - out_length) {
    out_flush();
    if (bound > OUT_BUFFER_SIZE) {
      write_token(t, out);
      return;
    }
  }
  out_length = (size_t) (spell_token_into(r, t, out_buffer + out_length) - out_buffer);
}

static void write_quoted_name(const char *name)
{
  for (const unsigned char *p = (const unsigned char *) name; *p; p++) {
    if (*p == '\\' || *p == '"')
      out_format("\\%c", *p);
    else if (isprint(*p))
      out_char(*p);
    else
      out_format("\\%03o", *p);
  }
}

static void write_line_marker(const source_line_map *map, uint32_t line, const char *flags)
{
  if (printed)
    out_char('\n');
  printed = false;
  print_line = line;
  if (reader->opts.markers_off)
    return;
  out_format("# %u \"", map_source_line(map, line));
  write_quoted_name(map->file_name);
  out_char('"');
  out_string(flags);
  if (map->system_header_kind == 1)
    out_string(" 3");
  else if (map->system_header_kind == 2)
    out_string(" 3 4");
  out_char('\n');
}

/* Line numbers compare as numbers: the starting all-ones value is below
   every real line, not above it. */
static void move_to_line(const source_line_map *map, uint32_t line)
{
  if (printed) {
    out_char('\n');
    print_line++;
    printed = false;
  }
  bool started = print_line != UINT32_MAX;
  if (started && line >= print_line && line - print_line < 8) {
    while (print_line < line) {
      out_char('\n');
      print_line++;
    }
  } else
    write_line_marker(map, line, "");
}

static void print_on_line_start(preprocessor_reader *, const preprocessor_token *t,
                                int collecting)
{
  if (t->kind == CPP_EOF || collecting)
    return;
  move_to_line(print_map, t->line);
  printed = true;
  print_prev = print_source = nullptr;
  if (t->column > 2)
    for (int i = t->column - 2; i > 0; i--)
      out_char(' ');
}

static void print_on_file_change(preprocessor_reader *r, const source_line_map *map)
{
  /* Adding MAP may have moved the maps: find the printed one anew. */
  if (print_map)
    print_map = &r->line_maps.maps[print_map_index];
  if (!print_map) {
    if (!r->opts.preprocessed_input)
      write_line_marker(map, map->first_logical_line, "");
  } else {
    if (map->reason == map_enter)
      move_to_line(print_map, map->first_logical_line - 1);
    const char *flags = map->reason == map_enter ? " 1" : map->reason == map_leave ? " 2" : "";
    write_line_marker(map, map->first_logical_line, flags);
  }
  print_map = map;
  print_map_index = map - r->line_maps.maps;
}

/* Directive echoes start on a line of their own. */
static void start_echo(uint32_t line)
{
  move_to_line(print_map, line);
}

static void end_echo(void)
{
  print_line++;
}

static void print_on_ident(preprocessor_reader *, uint32_t line, const cpp_string *s)
{
  start_echo(line);
  out_string("#ident \"");
  out_bytes(s->text, s->length);
  out_string("\"\n");
  end_echo();
}

static void print_on_define(preprocessor_reader *r, uint32_t line, preprocessor_identifier *node)
{
  start_echo(line);
  out_string("#define ");
  if (r->opts.macro_dump_mode == 3)
    out_string((const char *) cpp_macro_definition(r, node));
  else
    out_bytes(node->entry.text, node->entry.length);
  out_char('\n');
  end_echo();
}

static void print_on_undef(preprocessor_reader *, uint32_t line, preprocessor_identifier *node)
{
  start_echo(line);
  out_string("#undef ");
  out_string((const char *) node->entry.text);
  out_char('\n');
  end_echo();
}

static void print_on_include(preprocessor_reader *r, uint32_t line, const unsigned char *dir,
                             const preprocessor_token *header)
{
  start_echo(line);
  out_char('#');
  out_string((const char *) dir);
  out_char(' ');
  out_string((const char *) cpp_token_to_string(r, header));
  out_char('\n');
  end_echo();
}

static void print_on_unknown_pragma(preprocessor_reader *r, uint32_t line)
{
  start_echo(line);
  out_string("#pragma ");
  out_flush();
  write_line_tokens(r, out);
  end_echo();
}

static int print_macro_definition(preprocessor_reader *r, preprocessor_identifier *node, void *)
{
  if (node->kind == NODE_MACRO && !(node->flags & NODE_BUILTIN)) {
    out_string("#define ");
    out_string((const char *) cpp_macro_definition(r, node));
    out_char('\n');
    print_line++;
  }
  return 1;
}

static void count_newlines(const preprocessor_token *t)
{
  const unsigned char *p = t->val.str.text, *end = p + t->val.str.length;
  while ((p = (const unsigned char *) memchr(p, '\n', (size_t) (end - p)))) {
    print_line++;
    p++;
  }
}

static void write_preprocessed_tokens(preprocessor_reader *r)
{
  bool avoid_paste = false;
  print_source = nullptr;
  for (;;) {
    const preprocessor_token *t = cpp_next_token(r);
    if (t->kind == CPP_PADDING) {
      avoid_paste = true;
      if (!print_source
          || (!(print_source->flags & TF_SPACE_BEFORE) && !t->val.source))
        print_source = t->val.source;
      continue;
    }
    if (t->kind == CPP_EOF)
      break;
    if (avoid_paste) {
      if (!print_source)
        print_source = t;
      if ((print_source->flags & TF_SPACE_BEFORE)
          || (print_prev && tokens_need_space_p(r, print_prev, t))
          || (!print_prev && t->kind == CPP_HASH))
        out_char(' ');
    } else if (t->flags & TF_SPACE_BEFORE)
      out_char(' ');
    avoid_paste = false;
    print_source = nullptr;
    print_prev = t;
    out_token(r, t);
    printed = true;
    if (t->kind == CPP_STRING || t->kind == CPP_WSTRING || t->kind == CPP_COMMENT)
      count_newlines(t);
  }
}

static void install_callbacks(preprocessor_reader *r)
{
  preprocessor_options *o = &r->opts;
  preprocessor_callbacks *cb = &r->cb;
  if (!o->output_off) {
    cb->on_line_start = print_on_line_start;
    if (o->language != lang_asm) {
      cb->on_ident = print_on_ident;
      cb->on_unknown_pragma = print_on_unknown_pragma;
    }
    if (!o->markers_off)
      cb->on_file_change = print_on_file_change;
  }
  if (o->include_dump)
    cb->on_include = print_on_include;
  if (o->macro_dump_mode == 2 || o->macro_dump_mode == 3) {
    cb->on_define = print_on_define;
    cb->on_undef = print_on_undef;
  }
}

/* Standard output is flushed, not closed: the driver may run the front
   again for its next input file in the same process. */
static void close_output(preprocessor_reader *r)
{
  if (printed)
    out_char('\n');
  printed = false;
  out_flush();
  errno = 0;
  bool failed = ferror(out) != 0;
  if (out == stdout ? fflush(out) != 0 : fclose(out) != 0)
    failed = true;
  out = nullptr;
  if (failed) {
    if (!errno)
      errno = EIO;
    cpp_report_errno_notice(r, r->opts.output_name);
  }
}

/* A main file that cannot be read stops the run before the output file
   is made: a stray file name taken as the input must not empty the file
   named after it, which is then taken as the output. */
static bool main_file_readable(preprocessor_reader *r)
{
  const char *name = r->opts.input_name;
  if (!*name || access(name, R_OK) == 0)
    return true;
  cpp_report_errno_error(r, name);
  return false;
}

static void run_preprocessor(preprocessor_reader *r, int argc, char **argv)
{
  int used = cpp_process_options(r, argc - 1, argv + 1);
  if (r->errors >= CPP_FATAL_LIMIT)
    return;
  if (used < argc - 1) {
    cpp_report_fatal(r, "invalid option %s", argv[1 + used]);
    return;
  }
  cpp_check_options(r);
  if (r->errors >= CPP_FATAL_LIMIT || r->opts.stop_after_help)
    return;
  print_line = UINT32_MAX;
  printed = false;
  print_prev = nullptr;
  print_map = nullptr;
  print_source = nullptr;
  if (*r->opts.output_name) {
    if (output_overwrites_input(r, r->opts.output_name) || !main_file_readable(r))
      return;
    out = open_output_file(r->opts.output_name, 0);
    if (!out) {
      cpp_report_errno_notice(r, r->opts.output_name);
      return;
    }
  } else
    out = stdout;
  static bool exit_flush_registered;
  if (!exit_flush_registered) {
    exit_flush_registered = true;
    atexit(out_flush_at_exit);
  }
  out_length = 0;
  install_callbacks(r);
  if (cpp_open_main_file(r, r->opts.input_name, nullptr)) {
    cpp_apply_command_line_macros(r);
    if (r->opts.output_off)
      read_to_end_silently(r);
    else
      write_preprocessed_tokens(r);
    if (r->opts.macro_dump_mode == 1)
      cpp_for_each_identifier(r, print_macro_definition, nullptr);
    /* The dependency rules may go to the same stream. */
    out_flush();
    cpp_finish_input(r);
  }
  close_output(r);
}

/* The outputs go into place only when the run succeeded and none of them
   would replace a file it read (an included header found only while
   preprocessing); otherwise the earlier files under their names stay. */
static void finish_outputs(preprocessor_reader *r)
{
  if (r->errors) {
    discard_output_files();
    return;
  }
  int refused;
  const char *name = commit_output_files(&refused);
  if (!name)
    return;
  if (refused) {
    record_refused_output(name);
    cpp_report_error(r, "output file %s is the same file as an input", name);
  } else
    cpp_report_errno_notice(r, name);
}

int preprocessor_main(int argc, char **argv)
{
  /* The name outlives this run's argument vector: messages of later
     phases and of the allocator still print it. */
  static char *program_name;
  free(program_name);
  program_name = strdup_or_exit(argc > 0 ? path_last_component(argv[0]) : "wix0");
  cpp_program_name = program_name;
  set_alloc_failure_program_name(program_name);
  hex_tables_setup();
  reader = cpp_new_reader(lang_c89_extended);
  run_preprocessor(reader, argc, argv);
  finish_outputs(reader);
  uint32_t errors = cpp_destroy_reader(reader);
  reader = nullptr;
  return errors ? 1 : 0;
}
