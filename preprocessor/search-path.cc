/* preprocessor/search-path.cc: the include search list: directories from
   options, environment variables and the standard table, joined into the
   quote and angle-bracket chains. */
#include "preprocessor/preprocessor.h"
#include "preprocessor/internal.h"

#include <cerrno>

/* The standard include directories, ending with a null row. */
struct standard_include_row {
  const char *directory;
  const char *component;   /* install-prefix key, or null */
  int cxx_only;
  int cxx_aware;
};
static const standard_include_row standard_include_table[] = {
  {"/usr/vorn/include", nullptr, 0, 0},
  {nullptr, nullptr, 0, 0},
};

// Maps 0 to the bracket list, 1 to the system list and any other number to the after list. The
// quote list cannot be reached through this function.
static queued_dir_list *chain_list(preprocessor_reader *r, int chain)
{
  queued_options *q = r->opts.queued;
  return chain == 0 ? &q->bracket_chain : chain == 1 ? &q->system_chain : &q->after_chain;
}

// Takes over the heap string in name: it is freed if the directory is rejected and otherwise kept
// in the new entry until the reader is destroyed.
void add_search_directory(preprocessor_reader *r, char *name, int chain)
{
  // An empty name stands for the current directory.
  if (!*name) {
    free(name);
    name = strdup_or_exit(".");
  }
  normalize_path(name);
  host_file_status st;
  if (host_stat(name, &st) != 0) {
    // A missing directory is normal and is mentioned only in verbose mode; other failures are
    // reported.
    if (errno == ENOENT) {
      if (r->opts.verbose_mode)
        fprintf(stderr, "ignoring nonexistent directory \"%s\"\n", name);
    } else
      cpp_report_errno_notice(r, name);
    free(name);
    return;
  }
  uint32_t len = (uint32_t) strlen(name);
  if (len > r->longest_dir_name)
    r->longest_dir_name = len;
  include_directory *d = (include_directory *) calloc_or_exit(1, sizeof(include_directory));
  d->name = name;
  d->name_length = len;
  d->system_kind = chain == 0 ? 0 : 1;
  queued_dir_list *list = chain_list(r, chain);
  // Appending keeps the directories in the order given, which is the order in which the chains are
  // later walked.
  if (list->tail)
    list->tail->next = d;
  else
    list->head = d;
  list->tail = d;
}

// Empty elements count: "a::b" adds a, the current directory and b, and a trailing colon adds the
// current directory too.
void add_search_path_list(preprocessor_reader *r, const char *list, int chain)
{
  const char *p = list;
  for (;;) {
    const char *colon = strchr(p, ':');
    size_t n = colon ? (size_t) (colon - p) : strlen(p);
    char *name = (char *) malloc_or_exit(n + 1);
    memcpy(name, p, n);
    name[n] = 0;
    add_search_directory(r, name, chain);
    if (!colon)
      break;
    p = colon + 1;
  }
}

void add_standard_directories(preprocessor_reader *r)
{
  const char *cpath = getenv("CPATH");
  // A variable that is set but empty is skipped, as it would otherwise add the current directory.
  if (cpath && *cpath)
    add_search_path_list(r, cpath, 0);
  static const char *const vars[] = {"C_INCLUDE_PATH", "CPLUS_INCLUDE_PATH",
                                     "OBJC_INCLUDE_PATH", "OBJCPLUS_INCLUDE_PATH"};
  // The two modes form an index from 0 to 3, so Objective-C++ gives 2 + 1 and picks
  // OBJCPLUS_INCLUDE_PATH. Both must be exactly 0 or 1.
  const char *value = getenv(vars[2 * r->opts.objc_mode + r->opts.cxx_mode]);
  if (value && *value)
    add_search_path_list(r, value, 1);
  bool cxx = r->opts.cxx_mode && !r->opts.nostdinc_cxx;
  for (const standard_include_row *row = standard_include_table; row->directory; row++)
    if (!row->cxx_only || cxx)
      add_search_directory(r, relocate_install_path(row->directory, row->component), 1);
}

// Links the nonempty lists in the order quote, bracket, system, after. With q in the quote list
// and s in the system list, the chain is q then s, quoted includes start at q and angle includes
// at s.
void join_search_chains(preprocessor_reader *r)
{
  queued_options *q = r->opts.queued;
  queued_dir_list *lists[4] = {&q->quote_chain, &q->bracket_chain, &q->system_chain,
                           &q->after_chain};
  include_directory *last = nullptr;
  for (int i = 0; i < 4; i++) {
    include_directory *head = lists[i]->head;
    if (!head)
      continue;
    if (last)
      last->next = head;
    last = lists[i]->tail;
  }
  include_directory *angle = nullptr;
  for (int i = 1; i < 4 && !angle; i++)
    angle = lists[i]->head;
  r->opts.angle_chain_start = angle;
  include_directory *quote = q->quote_chain.head;
  r->opts.quote_chain_start = quote ? quote : angle;
  // The directories now belong to the joined chain, so the lists let go of them.
  for (int i = 0; i < 4; i++)
    lists[i]->head = lists[i]->tail = nullptr;
}
