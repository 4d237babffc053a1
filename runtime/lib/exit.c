/* runtime/lib/exit.c: the start of a program, exit, atexit and abort. */
#include <stdlib.h>
#include <stdio.h>
#include <signal.h>
#include "runtime.h"

extern char **environ;
int main();

#define ATEXIT_MAX 64
static void (*exit_functions[ATEXIT_MAX])(void);
static int exit_function_count;

/* Called by the entry stub with the kernel's argc, argv and envp. */
void __runtime_start(long argc, char **argv, char **envp)
{
  environ = envp;
  exit(main((int) argc, argv, envp));
}

int atexit(void (*f)(void))
{
  if (exit_function_count == ATEXIT_MAX)
    return -1;
  exit_functions[exit_function_count++] = f;
  return 0;
}

void exit(int status)
{
  while (exit_function_count > 0)
    exit_functions[--exit_function_count]();
  __run_destructors();
  __flush_all_streams();
  __sys_exit(status & 255);
}

/* SIGABRT runs the program's handler; when it returns, the signal's
   default action ends the process. */
void abort(void)
{
  __flush_all_streams();
  raise(SIGABRT);
  signal(SIGABRT, SIG_DFL);
  raise(SIGABRT);
  __sys_exit(134);
}

void __assert_fail(const char *expression, const char *file, long line)
{
  fprintf(stderr, "%s:%ld: Assertion `%s' failed.\n", file, line, expression);
  abort();
}
