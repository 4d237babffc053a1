/* support/files-same.cc: whether an output would overwrite an input,
   by the file system's own identity of files, and the outputs refused for
   that reason in this process, and the files the driver protects. */
#include "support/support.h"

#include <cstring>
#include <sys/stat.h>

/* The file system's answer, not the host layer's (which tells no two
   files apart): an output must never truncate what is being read.  Only
   a regular file can lose data this way (/dev/null may be both). */
int names_same_file(const char *output, const char *input)
{
  struct stat out, in;
  if (!output || !*output || strcmp(output, "-") == 0 || stat(output, &out) != 0
      || !S_ISREG(out.st_mode))
    return 0;
  bool standard_input = !input || !*input || strcmp(input, "-") == 0;
  if (standard_input ? fstat(0, &in) != 0 : stat(input, &in) != 0)
    return 0;
  return out.st_dev == in.st_dev && out.st_ino == in.st_ino;
}

/* Outputs refused because they are inputs; the driver's clean-up after a
   failure must not delete them either. */
static char **refused_outputs;
static size_t refused_output_count;

void record_refused_output(const char *name)
{
  if (is_refused_output(name))
    return;
  refused_outputs = (char **) realloc_or_exit(
      refused_outputs, (refused_output_count + 1) * sizeof(char *));
  refused_outputs[refused_output_count++] = strdup_or_exit(name);
}

int is_refused_output(const char *name)
{
  for (size_t i = 0; i < refused_output_count; i++)
    if (strcmp(refused_outputs[i], name) == 0)
      return 1;
  return 0;
}

/* The driver's inputs, kept by name and compared by identity when an
   output is opened. */
static char **protected_inputs;
static size_t protected_input_count;

void protect_input_file(const char *name)
{
  if (!name)
    return;
  protected_inputs =
      (char **) realloc_or_exit(protected_inputs, (protected_input_count + 1) * sizeof(char *));
  protected_inputs[protected_input_count++] = strdup_or_exit(name);
}

void forget_protected_inputs(void)
{
  for (size_t i = 0; i < protected_input_count; i++)
    free(protected_inputs[i]);
  free(protected_inputs);
  protected_inputs = nullptr;
  protected_input_count = 0;
}

int overwrites_protected_input(const char *output)
{
  for (size_t i = 0; i < protected_input_count; i++)
    if (names_same_file(output, protected_inputs[i]))
      return 1;
  return 0;
}
