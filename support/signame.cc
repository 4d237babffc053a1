/* support/signame.cc: names and messages of signals by number, in the
   table's own numbering, with the host's number of each for translation. */
#include "support/support.h"

#include <csignal>

struct signal_entry {
  int number;            /* the table's numbering */
  const char *name;      /* null ends the table */
  const char *message;
  int host_number;       /* the same signal on the host */
};

/*       number  name       message                 host     */
#define SIGNAL_TABLE(X)                                       \
  X(4,      "SIGINT",  "Interrupt",            SIGINT)        \
  X(3,      "SIGILL",  "Illegal instruction",  SIGILL)        \
  X(1,      "SIGABRT", "Aborted",              SIGABRT)       \
  X(2,      "SIGFPE",  "Arithmetic exception", SIGFPE)        \
  X(5,      "SIGSEGV", "Segmentation fault",   SIGSEGV)       \
  X(6,      "SIGTERM", "Terminated",           SIGTERM)

#define SIGNAL_ENTRY(number, name, message, host) {number, name, message, host},
static const signal_entry signal_table[] = {
  SIGNAL_TABLE(SIGNAL_ENTRY)
  {0, nullptr, nullptr, 0},
};
#undef SIGNAL_ENTRY
static_assert(sizeof signal_table / sizeof signal_table[0] == 6 + 1,
              "six signals and the terminating record");

/* Derived on first use: arrays indexed by number. */
static int signal_name_count;
static int signal_message_count;
static const char **signal_names;
static const char **signal_messages;
/* "Signal %d" texts, valid until the next call that needs one. */
static char signal_name_buffer[32];
static char signal_message_buffer[32];

/* An array of COUNT entries, entry n the chosen field of signal n. */
static const char **build_signal_array(int count, bool messages)
{
  const char **array = (const char **) malloc(count * sizeof (const char *));
  if (!array)
    return nullptr;
  memset(array, 0, count * sizeof (const char *));
  for (const signal_entry *e = signal_table; e->name; e++)
    if (e->number >= 0 && e->number < count)
      array[e->number] = messages ? e->message : e->name;
  return array;
}

void build_signal_name_arrays(void)
{
  if (signal_name_count == 0)
    for (const signal_entry *e = signal_table; e->name; e++)
      if (e->number + 1 > signal_name_count)
        signal_name_count = e->number + 1;
  if (!signal_names)
    signal_names = build_signal_array(signal_name_count, false);
  if (!signal_messages) {
    signal_messages = build_signal_array(signal_name_count, true);
    if (signal_messages)
      signal_message_count = signal_name_count;
  }
}

static void ensure_signal_arrays(void)
{
  if (!signal_names)
    build_signal_name_arrays();
}

int highest_signal_number(void)
{
  ensure_signal_arrays();
  int count = signal_name_count > signal_message_count ? signal_name_count
                                                       : signal_message_count;
  return count - 1;
}

/* Entry NUMBER of ARRAY (COUNT entries), or "Signal NUMBER" written into
   BUFFER where it holds none; null outside the array. */
static const char *signal_text(const char *const *array, int count, int number,
                               char (&buffer)[32])
{
  if (number < 0 || number >= count)
    return nullptr;
  if (array && array[number])
    return array[number];
  snprintf(buffer, sizeof buffer, "Signal %d", number);
  return buffer;
}

const char *signal_message(int number)
{
  ensure_signal_arrays();
  return signal_text(signal_messages, signal_message_count, number, signal_message_buffer);
}

const char *signal_symbol_name(int number)
{
  ensure_signal_arrays();
  return signal_text(signal_names, signal_name_count, number, signal_name_buffer);
}

int signal_number_from_name(const char *name)
{
  ensure_signal_arrays();
  if (!name)
    return 0;
  int found = 0;
  for (const signal_entry *e = signal_table; e->name; e++)
    if (strcmp(e->name, name) == 0 && (found == 0 || e->number < found))
      found = e->number;
  return found;
}

void print_signal_message(int number, const char *prefix)
{
  ensure_signal_arrays();
  if (number > 0 && number < signal_message_count)
    fprintf(stderr, "%s: %s\n", prefix, signal_message(number));
  else
    fprintf(stderr, "%s: unknown signal\n", prefix);
}

int signal_number_from_host(int host_number)
{
  for (const signal_entry *e = signal_table; e->name; e++)
    if (e->host_number == host_number)
      return e->number;
  return -1;
}

int host_signal_number(int number)
{
  for (const signal_entry *e = signal_table; e->name; e++)
    if (e->number == number)
      return e->host_number;
  return -1;
}
