/* base/toplev-utils.cc: small toplevel helpers: base-2 logarithms,
   the floating-point trap guard, file-suffix cutting, quoted strings and
   the ".file" line in assembler text, and the refusal of an output that
   is the same file as an input. */
#include "base/base.h"

#include <csetjmp>
#include <csignal>
#include <sys/stat.h>

int log2_of_power_of_two(uint64_t x)
{
  if (x == 0 || (x & (~x + 1)) != x)
    return -1;
  return __builtin_ctzll(x);
}

int highest_set_bit(uint64_t x)
{
  return x == 0 ? -1 : 63 - __builtin_clzll(x);
}

/* Floating-point traps.  The buffer of the innermost guarded call, or
   null; a trap jumps back through it. */
static sigjmp_buf *float_trap_buffer;
static bool float_trap_handler_set;

static void float_trap_signal_handler(int signal_number)
{
  sigjmp_buf *buffer = float_trap_buffer;
  if (!buffer)
    report_fatal_signal(signal_number);
  float_trap_buffer = nullptr;
  signal(SIGFPE, float_trap_signal_handler);
  siglongjmp(*buffer, 1);
}

static void install_float_trap_buffer(sigjmp_buf *buffer)
{
  float_trap_buffer = buffer;
  if (buffer && !float_trap_handler_set) {
    float_trap_handler_set = true;
    signal(SIGFPE, float_trap_signal_handler);
  }
}

int run_with_float_trap_handler(void (*function)(void *data), void *data)
{
  /* A guarded call made inside another gives the outer call its buffer
     back, so a later trap in the outer call is still caught.  The jump
     restores the signal mask, so the handler runs again next time. */
  sigjmp_buf buffer;
  sigjmp_buf *outer = float_trap_buffer;
  if (sigsetjmp(buffer, 1)) {
    install_float_trap_buffer(outer);
    return 0;
  }
  install_float_trap_buffer(&buffer);
  function(data);
  install_float_trap_buffer(outer);
  return 1;
}

void drop_file_suffix(char *name, size_t length)
{
  for (size_t i = 2; i <= 5 && i < length; i++)
    if (name[length - i] == '.') {
      name[length - i] = '\0';
      return;
    }
}

void write_quoted_asm_string(FILE *stream, const char *text)
{
  putc('"', stream);
  for (const unsigned char *p = (const unsigned char *) text; *p; p++) {
    unsigned c = *p;
    if (c >= ' ' && c <= '~') {
      if (c == '"' || c == '\\')
        putc('\\', stream);
      putc(int(c), stream);
    } else {
      fprintf(stream, "\\%03o", c);
    }
  }
  putc('"', stream);
}

void write_file_directive(FILE *stream, const char *file_name)
{
  fputs("\t.file\t", stream);
  write_quoted_asm_string(stream, path_last_component(file_name));
  putc('\n', stream);
}

/* The report when OUTPUT would overwrite the input INPUT; ends the
   compilation.  Nothing happens when they are different files. */
void refuse_output_over_input(const char *output, const char *input)
{
  if (!names_same_file(output, input) && !overwrites_protected_input(output))
    return;
  record_refused_output(output);
  error_at_file_and_line(nullptr, 0, "output file %s is the same file as an input", output);
}
