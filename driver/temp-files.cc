/* driver/temp-files.cc: the lists of files to delete at the end and on
   failure, the search-list settings, and path components. */
#include "driver/driver.h"
#include "driver/driver-internal.h"
#include "toplevel/toplevel.h"

#include <cerrno>
#include <sys/stat.h>

temp_file_entry *always_delete_list;
temp_file_entry *failure_delete_list;

static void push_unique(temp_file_entry **list, const char *name)
{
  for (temp_file_entry *e = *list; e; e = e->next)
    if (strcmp(e->name, name) == 0)
      return;
  temp_file_entry *e = (temp_file_entry *) malloc_or_exit(sizeof *e);
  e->name = strdup_or_exit(name);
  e->next = *list;
  *list = e;
}

void record_temp_file(const char *name, int delete_always, int delete_failure)
{
  if (delete_always) {
    push_unique(&always_delete_list, name);
    remove_on_signal(name);
  }
  if (delete_failure)
    push_unique(&failure_delete_list, name);
}

/* The host layer calls every name a regular file, so the real file is
   checked too: only an existing regular file is removed (never a device
   such as /dev/null, a directory or what a symbolic link points to), and
   a name that was never created is not a failure. */
void delete_if_regular_file(const char *name)
{
  host_file_status status;
  if (host_stat(name, &status) != 0
      || (status.mode & host_mode_type_mask) != host_mode_regular)
    return;
  struct stat real;
  if (lstat(name, &real) != 0 || !S_ISREG(real.st_mode))
    return;
  if (host_unlink(name) != 0 && verbose_count)
    error_with_system_error(name);
}

static void free_list(temp_file_entry **list)
{
  for (temp_file_entry *e = *list, *next; e; e = next) {
    next = e->next;
    free((void *) e->name);
    free(e);
  }
  *list = nullptr;
}

void delete_temp_files(void)
{
  for (temp_file_entry *e = always_delete_list; e; e = e->next)
    delete_if_regular_file(e->name);
  free_list(&always_delete_list);
  forget_removals_on_signal();
}

/* An output named like one of the inputs ("-o foo.c foo.c"), the same
   file under another name (standard input included), or one that a phase
   refused as one of its inputs, is the user's source: a failed
   compilation must not delete it.  Nor a file that this process did not
   put there: the phases rename an output into place only when it is
   whole, so what a failed input leaves under an output's name is the
   earlier file (or another compilation's), never a partial one. */
static bool names_an_input(const char *name)
{
  for (int i = 0; i < input_file_count; i++)
    if (strcmp(input_files[i].name, name) == 0)
      return true;
  return overwrites_protected_input(name) || is_refused_output(name);
}

void delete_failure_files(void)
{
  for (temp_file_entry *e = failure_delete_list; e; e = e->next)
    if (!names_an_input(e->name) && is_committed_output(e->name))
      delete_if_regular_file(e->name);
}

/* The preprocessor and the compiler proper run in this process and end
   it themselves on a fatal error; their input has then failed. */
static void delete_files_at_exit(void)
{
  if (phase_in_progress)
    delete_failure_files();
  delete_temp_files();
}

void clean_up_on_exit(void)
{
  static bool registered;
  if (!registered)
    atexit(delete_files_at_exit);
  registered = true;
}

void clear_failure_queue(void)
{
  free_list(&failure_delete_list);
}

static void grow_directory(bool *first, const char *prefix, const char *suffix)
{
  if (!*first)
    obstack_1grow(&collect_obstack, ':');
  *first = false;
  obstack_grow(&collect_obstack, prefix, strlen(prefix));
  obstack_grow(&collect_obstack, suffix, strlen(suffix));
}

char *build_search_path_setting(prefix_search_list *list, const char *name,
                                int check)
{
  obstack_grow(&collect_obstack, name, strlen(name));
  obstack_1grow(&collect_obstack, '=');
  bool first = true;
  for (prefix_search_entry *p = list->first; p; p = p->next) {
    if (machine_version_suffix
        && (!check || is_search_directory(p->prefix, machine_version_suffix, 0)))
      grow_directory(&first, p->prefix, machine_version_suffix);
    if (machine_only_suffix && p->machine_suffix == 2
        && (!check || is_search_directory(p->prefix, machine_only_suffix, 0)))
      grow_directory(&first, p->prefix, machine_only_suffix);
    if (p->machine_suffix == 0)
      grow_directory(&first, p->prefix, "");
  }
  obstack_1grow(&collect_obstack, '\0');
  return (char *) obstack_finish(&collect_obstack);
}

void export_search_path_setting(prefix_search_list *list, const char *name)
{
  host_putenv(build_search_path_setting(list, name, 1));
}

char **split_path_components(const char *path, int *count)
{
  int separators = 0;
  for (const char *p = path; *p; p++)
    if (*p == '/' && p[1] != '/')
      separators++;
  char **components = (char **) malloc_or_exit((separators + 2) * sizeof(char *));
  int n = 0;
  const char *start = path;
  for (const char *p = path; *p;) {
    if (*p++ != '/')
      continue;
    while (*p == '/')
      p++;
    components[n++] = copy_string_n(start, p - start);
    start = p;
  }
  if (*start)
    components[n++] = strdup_or_exit(start);
  components[n] = nullptr;
  if (count)
    *count = n;
  return components;
}

void free_path_components(char **components)
{
  for (char **c = components; *c; c++)
    free(*c);
  free(components);
}
