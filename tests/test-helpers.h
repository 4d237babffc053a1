/* tests/test-helpers.h: helpers the unit tests of several folders share:
   streams into memory, counting in text, and a run in a child process. */
#ifndef ZORB_TESTS_TEST_HELPERS_H
#define ZORB_TESTS_TEST_HELPERS_H

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

/* A stream into memory that stays open through a test, for writers that
   reach a global stream such as the assembler output. */
struct memory_stream {
  char *buffer = nullptr;      /* owned by the stream while it is open */
  size_t size = 0;
  FILE *stream = nullptr;
};

inline FILE *memory_stream_open(memory_stream &m)
{
  m.stream = open_memstream(&m.buffer, &m.size);
  return m.stream;
}

/* The text written so far. */
inline std::string memory_stream_text(memory_stream &m)
{
  fflush(m.stream);
  return std::string(m.buffer, m.size);
}

inline void memory_stream_close(memory_stream &m)
{
  fclose(m.stream);
  m.stream = nullptr;
  free(m.buffer);
  m.buffer = nullptr;
  m.size = 0;
}

/* How often WHAT occurs in TEXT (overlapping occurrences count). */
inline int count_of(const std::string &text, const std::string &what)
{
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
    n++;
  return n;
}

/* The text WRITE sends to the stream it is handed. */
template <class F> std::string stream_text(F write)
{
  memory_stream m;
  write(memory_stream_open(m));
  std::string text = memory_stream_text(m);
  memory_stream_close(m);
  return text;
}

struct child_result {
  int status;          /* exit status; 0 when the code returned */
  std::string err;
};

/* Runs CODE in a child process and collects its standard error. */
template <class F> child_result run_in_child(F code)
{
  fflush(stderr);
  int fds[2];
  if (pipe(fds) != 0)
    return {-1, "pipe failed"};
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    dup2(fds[1], 2);
    close(fds[1]);
    code();
    fflush(stderr);
    _exit(0);
  }
  close(fds[1]);
  std::string err;
  char buf[4096];
  ssize_t n;
  while ((n = read(fds[0], buf, sizeof buf)) > 0)
    err.append(buf, n);
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), err};
}

#endif
