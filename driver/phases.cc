/* driver/phases.cc: the phase runner, which carries out a command built
   by the spec interpreter; the preprocessor and the compiler proper run
   in-process, every other program is skipped. */
#include "driver/driver.h"
#include "driver/driver-internal.h"

#include "preprocessor/preprocessor.h"
#include "toplevel/toplevel.h"

bool phase_in_progress;

/* A found path in place of the program word, or the word itself. */
static void look_up_program(phase_command *command)
{
  char *found = find_on_prefixes(&exec_prefix_list, command->program,
                                 access_execute, 0);
  if (found)
    command->argv[0] = found;
}

/* Writes WORD for -###: quoted, with '"', '\' and '$' escaped. */
static void echo_quoted(const char *word)
{
  fputs(" \"", stderr);
  for (const char *p = word; *p; p++) {
    if (*p == '"' || *p == '\\' || *p == '$')
      fputc('\\', stderr);
    fputc(*p, stderr);
  }
  fputc('"', stderr);
}

static void echo_commands(const phase_command *commands, int count)
{
  if (help_requested)
    fputc('\n', stderr);
  for (int i = 0; i < count; i++) {
    for (const char **w = commands[i].argv; *w; w++) {
      if (echo_only)
        echo_quoted(*w);
      else
        fprintf(stderr, " %s", *w);
    }
    if (i + 1 < count)
      fputs(" |", stderr);
    fputc('\n', stderr);
  }
  fflush(stderr);
}

/* The in-process entry for a program word, or null to skip it. */
static int (*in_process_entry(const char *program))(int, char **)
{
  if (strcmp(program, "wix0") == 0)
    return preprocessor_main;
  if (strcmp(program, "yul1") == 0)
    return compiler_main;
  return nullptr;
}

int run_phase_commands(void)
{
  const char **words = argument_buffer.words;
  int n = argument_buffer.count;
  int count = 1;
  for (int i = 0; i < n; i++)
    count += strcmp(words[i], "|") == 0;
  phase_command *commands =
      (phase_command *) malloc_or_exit(count * sizeof(phase_command));
  int k = 0;
  commands[k] = {words[0], &words[0]};
  look_up_program(&commands[k]);
  for (int i = 0; i < n; i++) {
    if (strcmp(words[i], "|") != 0)
      continue;
    words[i] = nullptr;
    commands[++k] = {words[i + 1], &words[i + 1]};
    if (commands[k].program)
      look_up_program(&commands[k]);
  }
  words[n] = nullptr;
  if (verbose_count)
    echo_commands(commands, count);
  int result = 0;
  for (int i = 0; !echo_only && i < count && result == 0; i++) {
    int (*entry)(int, char **) =
        commands[i].argv[0] ? in_process_entry(commands[i].argv[0]) : nullptr;
    if (!entry)
      continue;
    int argc = 0;
    while (commands[i].argv[argc])
      argc++;
    phase_in_progress = true;
    result = entry(argc, (char **) commands[i].argv);
    phase_in_progress = false;
    if (result == 0 && commands[i].argv[0] != commands[i].program)
      free((void *) commands[i].argv[0]);
  }
  free(commands);
  return result;
}
