/* preprocessor/deps.cc: make-style dependency output: targets, the files
   read, make quoting, and the rule wrapped at a column limit. */
#include "preprocessor/preprocessor.h"
#include "preprocessor/internal.h"

// Gathers make targets and the files read in a dependency_list, then prints them as one rule.
// Names are quoted when they are added, so the writers print the stored strings unchanged; the
// list owns those strings and its two growing arrays. A default target is taken just while the
// list has no target, so explicit targets must be added first. cpp_write_dependency_output chooses
// the stream, writes the rule and, on request, the phony targets.
dependency_list *dependency_list_create(void)
{
  return (dependency_list *) calloc_or_exit(1, sizeof(dependency_list));
}

void dependency_list_free(dependency_list *list)
{
  for (uint32_t i = 0; i < list->target_count; i++)
    free(list->targets[i]);
  for (uint32_t i = 0; i < list->dep_count; i++)
    free(list->deps[i]);
  free(list->targets);
  free(list->deps);
  free(list);
}

/* Blanks and tabs get a backslash (and the backslashes before them are
   doubled); a dollar sign is doubled. */
char *make_quote_name(const char *name)
{
  size_t n = strlen(name);
  // Each character gives at most two bytes, since a backslash is doubled at most once, by the
  // blank ending its run. The four characters a, backslash, blank, b become six: a, three
  // backslashes, blank, b.
  char *out = (char *) malloc_or_exit(2 * n + 1), *p = out;
  for (size_t i = 0; i < n; i++) {
    char c = name[i];
    if (c == ' ' || c == '\t') {
      for (size_t j = i; j > 0 && name[j - 1] == '\\'; j--)
        *p++ = '\\';
      *p++ = '\\';
    } else if (c == '$')
      *p++ = '$';
    *p++ = c;
  }
  *p = 0;
  return out;
}

void dependency_add_target(dependency_list *list, const char *text, int quote)
{
  if (list->target_count == list->target_capacity) {
    // Starting from zero the capacity goes 4, 12, 28, so the zeroed list from
    // dependency_list_create needs no other setup.
    list->target_capacity = 2 * list->target_capacity + 4;
    list->targets = (char **) realloc_or_exit(list->targets,
                                              list->target_capacity * sizeof(char *));
  }
  list->targets[list->target_count++] = quote ? make_quote_name(text) : strdup_or_exit(text);
}

void dependency_add_default_target(dependency_list *list, const char *name)
{
  if (list->target_count)
    return;
  // An empty name means standard input, which has no base name to derive an object file from.
  if (!*name) {
    dependency_add_target(list, "-", 0);
    return;
  }
  const char *base = path_last_component(name);
  // The last dot starts the suffix: foo.tar.c gives foo.tar.o, and a name without a dot just gains
  // .o.
  const char *dot = strrchr(base, '.');
  size_t len = dot ? (size_t) (dot - base) : strlen(base);
  char *target = (char *) malloc_or_exit(len + 3);
  memcpy(target, base, len);
  memcpy(target + len, ".o", 3);
  dependency_add_target(list, target, 1);
  free(target);
}

void dependency_add_file(dependency_list *list, const char *name)
{
  if (list->dep_count == list->dep_capacity) {
    list->dep_capacity = 2 * list->dep_capacity + 8;
    list->deps = (char **) realloc_or_exit(list->deps, list->dep_capacity * sizeof(char *));
  }
  list->deps[list->dep_count++] = make_quote_name(name);
}

static void write_wrapped(char **names, uint32_t count, FILE *stream, unsigned limit,
                          unsigned *column)
{
  for (uint32_t i = 0; i < count; i++) {
    unsigned len = (unsigned) strlen(names[i]);
    *column += len;
    // A limit of zero turns wrapping off. Otherwise the name's length is added before the test: at
    // column 70 with limit 72, a 5-character name makes 75, so it moves to a new line and the
    // column restarts at 6.
    if (limit && *column > limit) {
      fputs(" \\\n ", stream);
      *column = len + 1;
    }
    if (i) {
      putc(' ', stream);
      ++*column;
    }
    fputs(names[i], stream);
  }
}

void dependency_write_rules(dependency_list *list, FILE *stream, unsigned limit)
{
  if (limit && limit < 34)
    limit = 34;
  unsigned column = 0;
  write_wrapped(list->targets, list->target_count, stream, limit, &column);
  fputs(": ", stream);
  // The column runs on from the targets, because the first dependencies share their line.
  column += 2;
  write_wrapped(list->deps, list->dep_count, stream, limit, &column);
  putc('\n', stream);
}

void dependency_write_phony_targets(dependency_list *list, FILE *stream)
{
  // The first dependency gets no empty rule; with one dependency or none nothing is written.
  for (uint32_t i = 1; i < list->dep_count; i++)
    fprintf(stream, "\n%s:\n", list->deps[i]);
}

void cpp_write_dependency_output(preprocessor_reader *r)
{
  const char *file = r->opts.deps_target_file;
  FILE *stream = stdout;
  if (file && *file) {
    // This test must come before the open, which could truncate an input. It has already reported
    // the clash when it returns true.
    if (output_overwrites_input(r, file))
      return;
    stream = open_output_file(file, r->opts.deps_append);
    if (!stream) {
      cpp_report_errno_notice(r, file);
      return;
    }
  }
  dependency_write_rules(r->deps, stream, 72);
  if (r->opts.deps_phony)
    dependency_write_phony_targets(r->deps, stream);
  if (stream != stdout && (ferror(stream) | fclose(stream)))
    cpp_report_fatal(r, "I/O error on output");
}
