/* preprocessor/files.cc: include files: the file cache keyed by normalized
   name, the include search, reading files into memory, include guards,
   missing headers, header-name remapping and path normalization. */
#include "preprocessor/preprocessor.h"
#include "preprocessor/internal.h"

#include <cerrno>

// Finds header files, loads their text and stacks it as input buffers. The cache in
// r->include_cache is keyed by normalized path and owns the include_file_entry objects, so a
// header reached twice shares its text, guard and recorded failure. run_include searches the
// directory chain, push_include_file loads and stacks the file, and pop_file_hook later records
// the guard macro and returns to the includer's map. open_include_file leaves the reason for a
// failure in errno for the reporting code. The same entries serve the missing-guard report and the
// test that keeps an output from overwriting an input.
static splay_map *cache_of(preprocessor_reader *r) { return (splay_map *) r->include_cache; }

static int compare_names(splay_map_key a, splay_map_key b)
{
  return strcmp((const char *) a, (const char *) b);
}

static void release_text(include_file_entry *e)
{
  // A nonzero mapped_size says that the text was mapped; otherwise it came from malloc. Clearing
  // both fields makes a later load start afresh.
  if (e->mapped_size)
    host_unmap_file(e->text, e->mapped_size);
  else
    free((void *) e->text);
  e->text = nullptr;
  e->mapped_size = 0;
}

static void delete_entry(splay_map_value value)
{
  include_file_entry *e = (include_file_entry *) value;
  release_text(e);
  // The name is also the map's key. The map is created without a key destructor, so this is the
  // one place that frees it.
  free(e->name);
  free(e);
}

void include_cache_create(preprocessor_reader *r)
{
  r->include_cache = splay_map_create(compare_names, nullptr, delete_entry);
}

void include_cache_destroy(preprocessor_reader *r)
{
  if (r->include_cache)
    splay_map_destroy(cache_of(r));
  r->include_cache = nullptr;
}

static bool never_reread_p(const include_file_entry *e)
{
  // The sentinel is compared before guard is followed as a pointer. A guard macro counts just
  // while it is defined, so a file can be read again after an #undef of it.
  return e->guard == NEVER_REREAD || (e->guard && e->guard->kind == NODE_MACRO);
}

void mark_never_reread(include_file_entry *entry)
{
  if (entry)
    entry->guard = NEVER_REREAD;
}

static include_file_entry *find_or_make_entry(preprocessor_reader *r, const char *path)
{
  char *name = strdup_or_exit(path);
  // Normalizing first lets ./a.h and a.h share one entry.
  normalize_path(name);
  splay_map_node *node = splay_map_lookup(cache_of(r), (splay_map_key) name);
  if (node) {
    free(name);
    return (include_file_entry *) node->value;
  }
  include_file_entry *e = (include_file_entry *) calloc_or_exit(1, sizeof(include_file_entry));
  e->name = name;
  e->descriptor = -1;
  // normalize_path clears errno at its start, so this is zero unless something since then has set
  // it. A nonzero value makes open_include_file fail without an attempt to open.
  e->error_number = errno;
  // The key points at e->name, which must therefore not be changed or freed while the entry is in
  // the map.
  splay_map_insert(cache_of(r), (splay_map_key) name, (splay_map_value) e);
  return e;
}

const char *include_entry_enter_name(preprocessor_reader *r, const char *name)
{
  // Creates an entry without opening the file. The name it returns lives as long as the cache.
  return find_or_make_entry(r, name)->name;
}

static include_file_entry *open_include_file(preprocessor_reader *r, const char *path)
{
  include_file_entry *e = find_or_make_entry(r, path);
  // Failures are remembered: the first error comes back through errno, and a missing path is not
  // tried again in later searches.
  if (e->error_number) {
    errno = e->error_number;
    return nullptr;
  }
  // Nothing needs opening if the text is in memory or the file will not be read again.
  if (never_reread_p(e) || e->text)
    return e;
  // An empty name stands for standard input, descriptor 0.
  e->descriptor = *e->name ? host_open(e->name, host_open_read, 0666) : 0;
  if (e->descriptor == 0)
    note_file_read(0);
  if (e->descriptor >= 0 && host_fstat(e->descriptor, &e->status) == 0) {
    if ((e->status.mode & host_mode_type_mask) != host_mode_directory)
      return e;
    // A directory counts as not found, so the search goes on to the next place.
    errno = ENOENT;
    host_close(e->descriptor);
    e->descriptor = -1;
  }
  // A zero here would read as "no failure", hence the fallback.
  e->error_number = errno ? errno : ENOENT;
  return nullptr;
}

static FILE *stream_of(int descriptor)
{
  return descriptor <= 2 ? stdin : host_fd_stream(descriptor);
}

/* A regular file of this size or more is mapped instead of read: the
   mapping saves the copy and the fresh pages, which cost more than the
   calls that make it once the file fills a few pages. */
enum { MAP_FILES_FROM = 32 * 1024 };

static bool map_include_text(include_file_entry *e, long size)
{
  // Unknown sizes fail this test as well. False is not an error; the caller then reads the file in
  // the ordinary way.
  if (size < MAP_FILES_FROM)
    return false;
  const unsigned char *text = host_map_file(e->descriptor, (size_t) size);
  if (!text)
    return false;
  e->text = text;
  e->mapped_size = (size_t) size;
  // push_include_file takes the length of the text from status.size, so it must match what was
  // loaded.
  e->status.size = (int64_t) size;
  return true;
}

/* Reads the whole file into a buffer sized from the file's size when it
   has one (it may still grow meanwhile); a read error (a directory, for
   instance) is reported like an open failure, never taken as an empty
   file. */
static bool load_include_text(preprocessor_reader *r, include_file_entry *e)
{
  long known = host_regular_file_size(e->descriptor);
  if (map_include_text(e, known))
    return true;
  // The spare byte lets a read meet the end of the file without growing the buffer. For 100 bytes
  // cap is 101: the first read gives 100, the next gives 0, and size never reaches cap. The
  // allocation holds one byte more for the NUL.
  size_t cap = known > 0 ? (size_t) known + 1 : 8192, size = 0;
  unsigned char *text = (unsigned char *) malloc_or_exit(cap + 1);
  FILE *stream = stream_of(e->descriptor);
  if (stream)
    clearerr(stream);
  errno = 0;
  for (;;) {
    long n = host_read(e->descriptor, text + size, cap - size);
    // Zero and negative results both end the loop; ferror below tells an error from the end of the
    // file.
    if (n <= 0)
      break;
    size += (size_t) n;
    if (size == cap) {
      cap *= 2;
      text = (unsigned char *) realloc_or_exit(text, cap + 1);
    }
  }
  if (stream && ferror(stream)) {
    /* The caller marks the entry never reread, so a later include of it
       stops there silently instead of searching on. */
    int error = errno ? errno : EIO;
    free(text);
    errno = error;
    cpp_report_errno_error(r, *e->name ? e->name : "<stdin>");
    return false;
  }
  if (size + 1 < cap + 1)
    text = (unsigned char *) realloc_or_exit(text, size + 1);
  text[size] = 0;
  e->text = text;
  e->status.size = (int64_t) size;
  return true;
}

// Returns true if a buffer was stacked, and false both for a file that need not be read again and
// for one that could not be read.
static bool push_include_file(preprocessor_reader *r, include_file_entry *e)
{
  if (never_reread_p(e))
    return false;
  uint32_t found_kind = e->found_in ? e->found_in->system_kind : 0;
  uint32_t map_kind = r->map ? r->map->system_header_kind : 0;
  // The greater kind wins, so a header included from a system header is treated as one wherever it
  // was found.
  int kind = (int) (found_kind > map_kind ? found_kind : map_kind);
  int mode = r->opts.deps_mode;
  // Mode 1 records ordinary headers and mode 2 system headers too. A count of zero limits each
  // file to one entry, and the main file, read with no buffer below it, can be left out.
  if (mode > (kind ? 1 : 0) && e->include_count == 0 && (r->buffer || !r->opts.deps_skip_main))
    dependency_add_file(r->deps, e->name);
  if (!e->text) {
    bool ok = load_include_text(r, e);
    // The text is in memory now, so the descriptor is closed at once; the standard ones stay open.
    if (e->descriptor > 2)
      host_close(e->descriptor);
    e->descriptor = -1;
    if (!ok) {
      mark_never_reread(e);
      return false;
    }
    // An empty regular file has nothing to offer a second time. Other kinds, such as a pipe, may
    // still deliver text later.
    if ((e->status.mode & host_mode_type_mask) == host_mode_regular && e->status.size == 0)
      mark_never_reread(e);
  }
  // The count stops at its maximum, since wrapping to zero would list the file as a dependency
  // again. The main file is not counted.
  if (r->buffer && e->include_count < UINT16_MAX)
    e->include_count++;
  input_buffer *b = push_input_buffer(r, e->text, (size_t) e->status.size,
                                      r->opts.preprocessed_input, 0);
  b->file_entry = e;
  // One reference for each stacked buffer, given back in pop_file_hook.
  e->reference_count++;
  // Guard detection starts anew for this file, valid until a directive or other text spoils it.
  r->guard_valid = 1;
  r->guard_macro = nullptr;
  cpp_change_file(r, map_enter, *e->name ? e->name : "<stdin>", 1, kind);
  return true;
}

/* The directory of the current buffer's file, then the quote chain. */
static include_directory *search_start(preprocessor_reader *r, int type)
{
  input_buffer *b = r->buffer;
  // Files named on the command line are exempt from this option: they are looked for in "." first.
  if (type != IT_COMMAND_LINE && r->opts.no_current_dir)
    return r->opts.quote_chain_start;
  /* Kept for the reader's life: entries found here point to it. */
  if (!b->own_dir_storage) {
    b->own_dir_storage = (include_directory *) record_pool_alloc(r, sizeof(include_directory));
    memset(b->own_dir_storage, 0, sizeof(include_directory));
  }
  include_directory *dir = b->own_dir_storage;
  if (type == IT_COMMAND_LINE) {
    dir->name = (char *) ".";
    dir->name_length = 1;
    if (r->longest_dir_name < 1)
      r->longest_dir_name = 1;
    // The directory has just been overwritten with ".", so the next ordinary include must work out
    // the file's own again.
    b->dir_known = 0;
  } else if (!b->dir_known) {
    const char *name = b->file_entry ? b->file_entry->name : "";
    const char *slash = strrchr(name, '/');
    // For src/a.c the length is 3, giving "src". A name without a slash gives ".", and /a.c has
    // length 0, raised to 1 to keep the "/".
    size_t len = slash ? (size_t) (slash - name) : 1;
    if (slash && len == 0)
      len = 1;
    dir->name = (char *) text_pool_alloc(r, len + 1);
    memcpy(dir->name, slash ? name : ".", len);
    dir->name[len] = 0;
    dir->name_length = (uint32_t) len;
    // search_include_file sizes its path buffer from this maximum, so a new directory name has to
    // be entered here.
    if (len > r->longest_dir_name)
      r->longest_dir_name = (uint32_t) len;
    b->dir_known = 1;
  }
  dir->next = r->opts.quote_chain_start;
  dir->system_kind = r->map ? r->map->system_header_kind : 0;
  b->own_dir = dir;
  return dir;
}

static const char *remap_header_name(preprocessor_reader *r, const char *path,
                                     include_directory *dir);

/* The entry of the header, null when not found; *NO_PATH when there was
   no directory to search at all. */
static include_file_entry *search_include_file(preprocessor_reader *r,
                                               const preprocessor_token *header, int type,
                                               bool *no_path)
{
  const char *name = (const char *) header->val.str.text;
  *no_path = false;
  // Such names are opened as they stand. With no directory involved, found_in is cleared, so no
  // directory's system kind applies.
  if (name[0] == '/' || name[0] == '$') {
    include_file_entry *e = open_include_file(r, name);
    if (e)
      e->found_in = nullptr;
    return e;
  }
  include_directory *dir;
  include_file_entry *current = r->buffer->file_entry;
  // #include_next resumes after the directory that held the current file. If that file was not
  // found through a directory, the normal search is used.
  if (type == IT_INCLUDE_NEXT && current && current->found_in)
    dir = current->found_in->next;
  else if (header->kind == CPP_HEADER_NAME)
    dir = r->opts.angle_chain_start;
  else
    dir = search_start(r, type);
  if (!dir) {
    cpp_report_error(r, "no include path in which to find %s", name);
    *no_path = true;
    return nullptr;
  }
  size_t name_len = header->val.str.length;
  // The two extra bytes are for the slash and the NUL.
  char *path = (char *) malloc_or_exit(r->longest_dir_name + name_len + 2);
  for (; dir; dir = dir->next) {
    size_t len = dir->name_length;
    memcpy(path, dir->name, len);
    // A trailing slash is not doubled: "inc/" and a.h give inc/a.h, and the root "/" gives /a.h.
    if (len && path[len - 1] == '/')
      len--;
    path[len] = '/';
    memcpy(path + len + 1, name, name_len + 1);
    const char *use = r->opts.remap_names ? remap_header_name(r, path, dir) : path;
    include_file_entry *e = open_include_file(r, use);
    if (e) {
      // Remembered for the system kind in push_include_file and as the starting point of a later
      // #include_next.
      e->found_in = dir;
      free(path);
      return e;
    }
  }
  free(path);
  return nullptr;
}

static void report_missing_header(preprocessor_reader *r, const char *name, bool angle)
{
  bool system = r->map && r->map->system_header_kind;
  int mode = r->opts.deps_mode;
  // Whether a missing header would have been listed as a dependency: system and angled ones need
  // mode 2, others mode 1.
  bool counts = (angle || system) ? mode > 1 : mode > 0;
  if (r->opts.deps_missing_ok && counts) {
    include_directory *first = r->opts.angle_chain_start;
    // With missing headers allowed, a quoted name is recorded as written, while an angled one is
    // placed in the first directory of the angle chain, such as inc/x.h for <x.h>.
    if (!angle || name[0] == '/' || !first)
      dependency_add_file(r->deps, name);
    else {
      char *full = join_strings(first->name, "/", name, (char *) nullptr);
      dependency_add_file(r->deps, full);
      free(full);
    }
  } else if (mode && !counts)
    cpp_report_warning(r, "%s: %s", name, error_text(errno));
  else
    cpp_report_errno_error(r, name);
}

int run_include(preprocessor_reader *r, const preprocessor_token *header, int type)
{
  bool no_path;
  include_file_entry *e = search_include_file(r, header, type, &no_path);
  if (!e) {
    if (!no_path)
      report_missing_header(r, (const char *) header->val.str.text,
                            header->kind == CPP_HEADER_NAME);
    return 0;
  }
  bool pushed = push_include_file(r, e);
  // Marked after the push, because push_include_file refuses a marked entry and the first #import
  // would read nothing.
  if (type == IT_IMPORT)
    mark_never_reread(e);
  return pushed;
}

int stack_main_file(preprocessor_reader *r, const char *name)
{
  include_file_entry *e = open_include_file(r, name);
  if (!e) {
    cpp_report_errno_error(r, *name ? name : "<stdin>");
    return 0;
  }
  return push_include_file(r, e);
}

int pop_file_hook(preprocessor_reader *r, include_file_entry *e)
{
  // The first guard found is kept. Without one guard_macro is null, and the file will be read
  // again on its next include.
  if (r->guard_valid && !e->guard)
    e->guard = r->guard_macro;
  r->guard_valid = 0;
  // The text goes when the last buffer using it is gone, the file will not be read again and
  // nobody has borrowed the text. In the other cases it stays for a later include.
  if (--e->reference_count == 0 && e->guard == NEVER_REREAD && !e->text_lent)
    release_text(e);
  if (!r->buffer)
    return 0;
  cpp_change_file(r, map_leave, nullptr, 0, 0);
  // Back in the outermost buffer, the next queued file is stacked. The result tells
  // pop_input_buffer whether that happened.
  if (!r->buffer->below)
    return push_queued_include(r);
  return 0;
}

void make_current_system_header(preprocessor_reader *r, int system_flag, int extern_c_flag)
{
  int kind = system_flag ? (extern_c_flag ? 2 : 1) : 0;
  // The name and the current source line stay the same, so just the system kind changes from here
  // on.
  cpp_change_file(r, map_rename, r->map->file_name, map_source_line(r->map, r->line), kind);
}

int compare_file_dates(preprocessor_reader *r, const preprocessor_token *header)
{
  bool no_path;
  include_file_entry *e = search_include_file(r, header, IT_INCLUDE, &no_path);
  if (!e)
    return -1;
  // The file was opened for its status alone. With the descriptor reset, a later include opens it
  // again.
  if (e->descriptor > 0) {
    host_close(e->descriptor);
    e->descriptor = -1;
  }
  include_file_entry *current = r->buffer->file_entry;
  // The result is 1 if the header's value is greater than that of the current file, 0 if not, and
  // -1 if the header was not found. Outside a file the current value counts as 0.
  int64_t mine = current ? current->status.words[2] : 0;
  return mine < e->status.words[2];
}

struct guard_walk {
  bool printed;
};

static int report_one_guard(splay_map_node *node, void *arg)
{
  include_file_entry *e = (include_file_entry *) node->value;
  guard_walk *w = (guard_walk *) arg;
  // Lists files included exactly once for which no guard was recorded. The main file has a count
  // of 0 and is not shown.
  if (!e->guard && e->include_count == 1) {
    if (!w->printed)
      fputs("Multiple include guards may be useful for:\n", stderr);
    w->printed = true;
    fprintf(stderr, "%s\n", e->name);
  }
  return 0;
}

void report_missing_guards(preprocessor_reader *r)
{
  guard_walk w = {false};
  splay_map_walk(cache_of(r), report_one_guard, &w);
}

/* ------------------------------------------------- header-name maps */

/* Reads one white-space delimited word; null at the end of the file. */
static char *read_map_word(FILE *f)
{
  size_t cap = 20, len = 0;
  char *word = (char *) malloc_or_exit(cap);
  int c;
  while ((c = getc(f)) != EOF && c != ' ' && c != '\t' && c != '\n' && c != '\r') {
    // One byte is kept for the NUL: 19 characters fit in the first 20 bytes, and the next one
    // doubles them.
    if (len + 1 >= cap)
      word = (char *) realloc_or_exit(word, cap *= 2);
    word[len++] = (char) c;
  }
  // The delimiter is given back so the caller still sees a newline; otherwise its skip to the end
  // of the line would swallow the following line.
  if (c != EOF)
    ungetc(c, f);
  word[len] = 0;
  return word;
}

static header_map_entry *load_header_map(preprocessor_reader *r, const char *dir, size_t len)
{
  // A directory without a map file gets a record too, with no entries, so the file is not looked
  // for again.
  for (header_map *m = r->opts.header_maps; m; m = m->next)
    if (strlen(m->directory) == len && !memcmp(m->directory, dir, len))
      return m->entries;
  header_map *m = (header_map *) calloc_or_exit(1, sizeof(header_map));
  m->directory = (char *) malloc_or_exit(len + 1);
  memcpy(m->directory, dir, len);
  m->directory[len] = 0;
  char *file = len ? join_strings(m->directory, "/", "header.zorb", (char *) nullptr)
                   : strdup_or_exit("header.zorb");
  FILE *f = fopen(file, "r");
  free(file);
  if (f) {
    note_file_read(fileno(f));
    for (;;) {
      int c;
      while ((c = getc(f)) == ' ' || c == '\t' || c == '\n' || c == '\r')
        ;
      if (c == EOF)
        break;
      ungetc(c, f);
      header_map_entry *e = (header_map_entry *) calloc_or_exit(1, sizeof(header_map_entry));
      e->from = read_map_word(f);
      while ((c = getc(f)) == ' ' || c == '\t')
        ;
      if (c != EOF)
        ungetc(c, f);
      char *to = read_map_word(f);
      // A relative replacement is taken from the map's directory: in inc, the line "longname.h
      // ln.h" stores inc/ln.h. Either way e->to owns its string.
      if (to[0] == '/' || to[0] == '$' || !len)
        e->to = to;
      else {
        e->to = join_strings(m->directory, "/", to, (char *) nullptr);
        free(to);
      }
      // Entries are put in front, so when a name occurs twice the later line wins.
      e->next = m->entries;
      m->entries = e;
      while ((c = getc(f)) != EOF && c != '\n')
        ;
    }
    fclose(f);
  }
  m->next = r->opts.header_maps;
  r->opts.header_maps = m;
  return m->entries;
}

static const char *find_in_map(header_map_entry *e, const char *name)
{
  for (; e; e = e->next)
    if (!strcmp(e->from, name))
      return e->to;
  return nullptr;
}

static const char *remap_header_name(preprocessor_reader *r, const char *path,
                                     include_directory *dir)
{
  if (!dir->map_loaded) {
    dir->map = load_header_map(r, dir->name, dir->name_length);
    dir->map_loaded = 1;
  }
  // Without entries for the search directory itself, the path is used unchanged and the second
  // lookup below is not made.
  if (!dir->map)
    return path;
  const char *to = find_in_map(dir->map, path + dir->name_length + 1);
  if (to)
    return to;
  const char *slash = strrchr(path, '/');
  if (!slash)
    return path;
  if (slash == path)
    cpp_report_internal(r, "absolute file name in remap_filename");
  // The second lookup uses the map of the directory that holds the file: for inc/sys/long.h it
  // looks for long.h in the map of inc/sys.
  to = find_in_map(load_header_map(r, path, (size_t) (slash - path)), slash + 1);
  return to ? to : path;
}

void free_header_maps(preprocessor_reader *r)
{
  // Search directories point into these lists through their map field, so no remapped search may
  // follow this call.
  header_map *m = r->opts.header_maps;
  while (m) {
    header_map *next = m->next;
    for (header_map_entry *e = m->entries; e;) {
      header_map_entry *n = e->next;
      free(e->from);
      free(e->to);
      free(e);
      e = n;
    }
    free(m->directory);
    free(m);
    m = next;
  }
  r->opts.header_maps = nullptr;
}

/* -------------------------------------------------------- normalization */

static bool prefix_is_directory(const char *path)
{
  host_file_status st;
  if (host_stat(path, &st) != 0)
    return false;
  // Just a failed stat may leave errno set, since normalize_path reads it to decide whether later
  // ".." components can still be removed.
  errno = 0;
  return (st.mode & host_mode_type_mask) == host_mode_directory;
}

/* Copies the component IN[0..N) to OUT after a slash when needed. */
static char *append_component(char *out, const char *start, const char *in, size_t n)
{
  if (out != start)
    *out++ = '/';
  // Source and destination lie in the same string and may overlap.
  memmove(out, in, n);
  return out + n;
}

/* A ".." removes the component before it only when the path up to that
   component is known to be a directory (never, with the host layer). */
static bool remove_last_component(char *path, char *start, char **out)
{
  // The path is cut at *out for the check, then the byte is put back, as it may belong to input
  // not yet copied.
  char saved = **out;
  **out = 0;
  bool dir = prefix_is_directory(path);
  **out = saved;
  if (!dir)
    return false;
  char *p = *out;
  // Backs up over the last component and its slash: a/b becomes a, and a sole component leaves the
  // output at start.
  while (p > start && p[-1] != '/')
    p--;
  *out = p > start ? p - 1 : start;
  return true;
}

// Rewrites the path in place; ./a//b/./c.h becomes a/b/c.h.
void normalize_path(char *path)
{
  errno = 0;
  // An empty name stays empty, because it stands for standard input.
  if (!*path)
    return;
  char *in = path, *out = path;
  if (in[0] == '/') {
    size_t slashes = strspn(in, "/");
    *out++ = '/';
    // Exactly two leading slashes are kept, since POSIX lets systems give them a special meaning;
    // ///a becomes /a.
    if (slashes == 2)
      *out++ = '/';
    in += slashes;
  }
  char *start = out;   /* the first component goes here */
  char *keep = start;  /* components before this stay */
  bool status_failed = false;
  while (*in) {
    size_t n = strcspn(in, "/");
    bool dot = n == 1 && in[0] == '.', dotdot = n == 2 && in[0] == '.' && in[1] == '.';
    if (dotdot && out == start && start != path)
      ; /* ".." at the root is the root */
    else if (dotdot && out > keep && !status_failed
             && remove_last_component(path, start, &out))
      ;
    else if (!dot && n) {
      if (dotdot) {
        // A ".." that stays moves keep past itself, so a later ".." cannot cancel it: ../../a is
        // left as it is. After one failed status check the remaining ".." components stay too.
        status_failed |= errno != 0;
        out = append_component(out, start, in, n);
        keep = out;
      } else
        out = append_component(out, start, in, n);
    }
    in += n;
    in += strspn(in, "/");
  }
  *out = 0;
  // Everything cancelled out, as with "./". The path had at least one character, so "." fits.
  if (!*path)
    strcpy(path, ".");
}

/* ------------------------------------------------ outputs over inputs */

static int entry_is_file(splay_map_node *node, void *name)
{
  const include_file_entry *e = (const include_file_entry *) node->value;
  // Names that failed to open and standard input cannot match. A nonzero result ends the walk.
  return !e->error_number && *e->name && names_same_file((const char *) name, e->name);
}

static bool queued_names_file(const queued_list *list, const char *name)
{
  for (const queued_option *q = list->head; q; q = q->next)
    if (names_same_file(name, q->argument))
      return true;
  return false;
}

bool output_overwrites_input(preprocessor_reader *r, const char *name)
{
  const queued_options *q = r->opts.queued;
  // The queued files are compared separately, since they may not have reached the cache yet.
  if (!names_same_file(name, r->opts.input_name) && !overwrites_protected_input(name)
      && !(q && (queued_names_file(&q->includes, name) || queued_names_file(&q->imacros, name)))
      && !splay_map_walk(cache_of(r), entry_is_file, (void *) name))
    return false;
  // The clash is recorded and reported here, so a caller that gets true just has to give up
  // writing.
  record_refused_output(name);
  cpp_report_error(r, "output file %s is the same file as an input", name);
  return true;
}
