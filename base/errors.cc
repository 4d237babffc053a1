/* base/errors.cc: internal errors: the one abort routine of the
   consistency checks, the re-entry report and fatal signals. */
#include "base/base.h"

void (*internal_error_hook)(const char *, va_list *);
const char *bug_report_address = "<URL:https://zorb.example.org/bugs.html>";

static const char bug_report_request[] =
    "Please submit a full bug report,\n"
    "with preprocessed source if appropriate.\n"
    "See %s for instructions.\n";

void set_internal_error_hook(void (*hook)(const char *, va_list *))
{
  internal_error_hook = hook;
}

[[noreturn]] static void request_bug_report_and_exit(void)
{
  fprintf(stderr, bug_report_request, bug_report_address);
  fflush(stderr);
  exit_with_cleanup(1);
}

/* A report started while another was being formatted. */
void report_reentered_diagnostics(void)
{
  if (diagnostic_reentry_count <= 2)
    flush_diagnostic(&global_diagnostic_record.buffer);
  fputs("Internal compiler error: Error reporting routines re-entered.\n",
        stderr);
  request_bug_report_and_exit();
}

/* After an error the failure is most likely a consequence of it, so only
   the position is named. */
[[noreturn]] static void bail_out_after_errors(void)
{
  if (current_input_file)
    fprintf(stderr, "%s:%d: confused by earlier errors, bailing out\n",
            current_input_file, current_input_line);
  else
    fprintf(stderr, "%s: confused by earlier errors, bailing out\n",
            compiler_program_name);
  fflush(stderr);
  exit_with_cleanup(1);
}

void report_internal_error(const char *format, ...)
{
  if (diagnostic_reentry_count != 0)
    report_reentered_diagnostics();
  const message_buffer_state *s = &global_diagnostic_record.buffer.state;
  if (s->error_count > 0 || s->sorry_count > 0)
    bail_out_after_errors();

  va_list args;
  va_start(args, format);
  if (internal_error_hook) {
    va_list hook_args;
    va_copy(hook_args, args);
    internal_error_hook(format, &hook_args);
    va_end(hook_args);
  }
  diagnostic_record record;
  init_diagnostic_record(&record, format, &args, current_input_file,
                         current_input_line, 0);
  emit_diagnostic_record(&record);
  va_end(args);
  request_bug_report_and_exit();
}

/* Leading "../" components go; then the directory part the name shares
   with this module's own name as the checks give it. */
const char *trim_source_path(const char *name)
{
  static const char own_name[] = "diagnostic";
  while (strncmp(name, "../", 3) == 0)
    name += 3;
  const char *p = name;
  const char *q = own_name;
  while (*p && *p == *q)
    p++, q++;
  while (p > name && p[-1] != '/')
    p--;
  return p;
}

void abort_with_location(const char *source_file, int line,
                         const char *function)
{
  report_internal_error("Internal compiler error in %s, at %s:%d", function,
                        trim_source_path(source_file), line);
}

void do_abort(void)
{
  abort_with_location("toplev", 1611, "do_abort");
}

void botch(void)
{
  abort_with_location("toplev", 1621, "botch");
}

/* A signal the table lacks is named by its host number. */
void report_fatal_signal(int host_signal)
{
  const char *message = signal_message(signal_number_from_host(host_signal));
  char fallback[32];
  if (!message) {
    snprintf(fallback, sizeof fallback, "Signal %d", host_signal);
    message = fallback;
  }
  report_internal_error("internal error: %s", message);
}
