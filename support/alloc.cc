/* support/alloc.cc: allocation that exits on failure, the C library
   heap's settings for a big compile, the out-of-memory report, error
   texts, string joining and formatting into new strings. */
#include "support/support.h"
#include "support/support-internal.h"

#include <cerrno>
#include <cstdarg>
#include <cstring>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

static const char *alloc_failure_program_name = "";
void (*exit_cleanup_hook)(int status) = nullptr;
char *join_strings_shared_buffer = nullptr;

/* Big enough for "undocumented error #" and any int. */
static char error_text_buffer[40];

void set_alloc_failure_program_name(const char *name)
{
  alloc_failure_program_name = name;
}

void report_alloc_failure(uint64_t size)
{
  const char *name = alloc_failure_program_name;
  fprintf(stderr, "\n%s%sCannot allocate %lu bytes\n", name,
          *name ? ": " : "", (unsigned long) size);
  exit_with_cleanup(1);
}

void (*support_internal_error_reporter)(const char *, int, const char *) = nullptr;
void (*collection_progress_hook)(int, uint64_t) = nullptr;

void support_internal_error(const char *module, int line, const char *function)
{
  if (support_internal_error_reporter)
    support_internal_error_reporter(module, line, function);
  fprintf(stderr, "Internal compiler error in %s, at %s:%d\n", function, module, line);
  exit_with_cleanup(1);
}

/* An output not committed when the process ends is not whole: the earlier
   file under its name stays. */
void exit_with_cleanup(int status)
{
  discard_output_files();
  if (exit_cleanup_hook)
    exit_cleanup_hook(status);
  exit(status);
}

/* The C library heap.  A very large function makes the compiler malloc
   hundreds of MiB, much of it arrays of one pass freed when it ends.  With
   the library's defaults each big array is a fresh mapping, given back when
   freed, whose every page faults again on the next pass's first use; those
   faults cost more than the pass's own work on the pages.  So from the
   first request of 2 MiB (a big compile) every block comes from the
   program-break heap, freed memory is kept there for reuse, and the heap
   grows in steps of 32 MiB.  The compiler's thread shares that heap with
   the main thread (one arena), which can grow it without bound.  A small
   compile keeps the library's defaults, which give back more memory.  The
   sanitizers bring their own allocator, so none of this applies there. */
#if defined(__GLIBC__) && !defined(SUPPORT_SANITIZER_ALLOCATOR)
#define HEAP_TUNED 1
#endif

#ifdef HEAP_TUNED
static constexpr size_t heap_big_request_bytes = size_t(2) << 20;
static constexpr int heap_step_bytes = 32 << 20;
static bool heap_is_big;

static void turn_to_big_heap()
{
  heap_is_big = true;
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, INT32_MAX);
  mallopt(M_TOP_PAD, heap_step_bytes);
}
#endif

void prepare_host_heap()
{
#ifdef HEAP_TUNED
  mallopt(M_ARENA_MAX, 1);
#endif
}

/* SIZE bytes have just been allocated. */
static inline void after_heap_allocation(size_t size)
{
#ifdef HEAP_TUNED
  if (size >= heap_big_request_bytes && !heap_is_big)
    turn_to_big_heap();
#else
  (void) size;
#endif
}

void *malloc_or_exit(size_t size)
{
  if (size == 0)
    size = 1;
  void *block = malloc(size);
  if (!block)
    report_alloc_failure(size);
  after_heap_allocation(size);
  return block;
}

void *calloc_or_exit(size_t count, size_t size)
{
  if (count == 0 || size == 0)
    count = size = 1;
  void *block = calloc(count, size);
  if (!block)
    report_alloc_failure((uint64_t) count * size);
  after_heap_allocation(count * size);
  return block;
}

void *realloc_or_exit(void *block, size_t size)
{
  if (size == 0)
    size = 1;
  void *result = block ? realloc(block, size) : malloc(size);
  if (!result)
    report_alloc_failure(size);
  after_heap_allocation(size);
  return result;
}

char *strdup_or_exit(const char *string)
{
  size_t length = strlen(string) + 1;
  return (char *) memcpy(malloc_or_exit(length), string, length);
}

const char *error_text(int error_number)
{
  const char *text = strerrordesc_np(error_number);
  if (text)
    return text;
  snprintf(error_text_buffer, sizeof error_text_buffer,
           "undocumented error #%d", error_number);
  return error_text_buffer;
}

/* The joins: FIRST is the first string of a null-terminated list whose
   rest is in ARGS. */

size_t join_strings_length_va(const char *first, va_list args)
{
  size_t length = 0;
  for (const char *s = first; s; s = va_arg(args, const char *))
    length += strlen(s);
  return length;
}

char *join_strings_into_va(char *buffer, const char *first, va_list args)
{
  char *end = buffer;
  for (const char *s = first; s; s = va_arg(args, const char *))
    while (*s)
      *end++ = *s++;
  *end = '\0';
  return buffer;
}

size_t join_strings_length(const char *first, ...)
{
  va_list args;
  va_start(args, first);
  size_t length = join_strings_length_va(first, args);
  va_end(args);
  return length;
}

char *join_strings_into(char *buffer, const char *first, ...)
{
  va_list args;
  va_start(args, first);
  join_strings_into_va(buffer, first, args);
  va_end(args);
  return buffer;
}

char *join_strings_into_shared(const char *first, ...)
{
  va_list args;
  va_start(args, first);
  join_strings_into_va(join_strings_shared_buffer, first, args);
  va_end(args);
  return join_strings_shared_buffer;
}

/* Measures and copies the list FIRST, ARGS into a new block. */
static char *join_strings_new(const char *first, va_list args)
{
  va_list again;
  va_copy(again, args);
  size_t length = join_strings_length_va(first, args);
  char *result = (char *) malloc_or_exit(length + 1);
  join_strings_into_va(result, first, again);
  va_end(again);
  return result;
}

char *join_strings(const char *first, ...)
{
  va_list args;
  va_start(args, first);
  char *result = join_strings_new(first, args);
  va_end(args);
  return result;
}

char *join_strings_free_first(char *old, ...)
{
  va_list args;
  va_start(args, old);
  const char *first = va_arg(args, const char *);
  char *result = join_strings_new(first, args);
  va_end(args);
  free(old);
  return result;
}

/* Reads a width or precision at *FORMAT: '*' takes an int argument and
   gives its absolute value, otherwise the decimal number written there. */
static uint64_t estimate_field(const char **format, va_list *args)
{
  const char *p = *format;
  uint64_t value = 0;
  if (*p == '*') {
    int64_t n = va_arg(*args, int);
    value = n < 0 ? -n : n;
    p++;
  } else {
    while (*p >= '0' && *p <= '9')
      value = value * 10 + (*p++ - '0');
  }
  *format = p;
  return value;
}

/* Takes the argument of conversion LETTER with length modifier LENGTH
   ('l' twice is 'q') and returns the extra room it needs.  The argument is
   read with its real type, so that the arguments after it stay in step. */
static uint64_t estimate_argument(char letter, char length, va_list *args)
{
  switch (letter) {
  case 'd': case 'i': case 'o': case 'u': case 'x': case 'X': case 'c':
    if (length == 'l' || length == 'q' || length == 'j' || length == 'z'
        || length == 't')
      (void) va_arg(*args, long long);
    else
      (void) va_arg(*args, int);
    return 0;
  case 'f': case 'e': case 'E': case 'g': case 'G':
    if (length == 'L')
      (void) va_arg(*args, long double);
    else
      (void) va_arg(*args, double);
    return 307;
  case 's': {
    const char *s = va_arg(*args, const char *);
    return s ? strlen(s) : 6;   /* the C library writes "(null)" */
  }
  case 'p': case 'n':
    (void) va_arg(*args, void *);
    return 0;
  default:
    return 0;
  }
}

uint64_t print_length_estimate(const char *format, va_list args)
{
  va_list walk;
  va_copy(walk, args);
  uint64_t total = strlen(format) + 1;
  for (const char *p = strchr(format, '%'); p; p = strchr(p, '%')) {
    p++;
    while (*p && strchr("-+ #0", *p))
      p++;
    total += estimate_field(&p, &walk);
    if (*p == '.') {
      p++;
      total += estimate_field(&p, &walk);
    }
    char length = 0;
    for (; *p && strchr("hlLqjzt", *p); p++)
      length = (length == 'l' && *p == 'l') ? 'q' : *p;
    total += 30;
    if (!*p)
      break;
    total += estimate_argument(*p++, length, &walk);
  }
  va_end(walk);
  return total;
}

int print_to_new_string_estimate(char **result, const char *format,
                                 va_list args)
{
  /* The estimate is formatted into with a bound: a format the estimate
     does not cover (a long wide string, say) gets its exact size in a
     second round instead of overrunning the block. */
  uint64_t size = print_length_estimate(format, args);
  for (;;) {
    char *buffer = (char *) malloc(size);
    if (!buffer) {
      *result = nullptr;
      return 0;
    }
    va_list copy;
    va_copy(copy, args);
    int written = vsnprintf(buffer, size, format, copy);
    va_end(copy);
    if (written < 0 || (uint64_t) written < size) {
      *result = buffer;
      return written;
    }
    free(buffer);
    size = (uint64_t) written + 1;
  }
}

int vprint_to_new_string(char **result, const char *format, va_list args)
{
  return print_to_new_string_estimate(result, format, args);
}

int print_to_new_string(char **result, const char *format, ...)
{
  va_list args;
  va_start(args, format);
  int written = print_to_new_string_estimate(result, format, args);
  va_end(args);
  return written;
}

int system_page_size(void)
{
  return 4096;
}

const char *path_last_component(const char *path)
{
  const char *slash = strrchr(path, '/');
  return slash ? slash + 1 : path;
}

void hex_tables_setup(void)
{
  /* The hexadecimal-digit tables are constant data; nothing to set up. */
}
