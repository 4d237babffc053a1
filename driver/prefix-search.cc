/* driver/prefix-search.cc: the driver's search lists of directory
   prefixes, file lookup on them, and the executable prefix relative to
   the driver's own location. */
#include "driver/driver.h"
#include "driver/driver-internal.h"

// Keeps three directory prefix lists, ordered by priority, and finds files by joining a prefix
// with a suffix and a name and testing the result. Adding a prefix also records the longest
// length, from which the lookup sizes the one buffer it reuses for its candidates. The suffixes
// and the multilib directories are read at lookup time, so they must be set before a lookup that
// is to see them. Finding the prefix that belongs to the driver's own location is separate work
// that uses none of the lists.
prefix_search_list exec_prefix_list = {nullptr, 0, "exec"};
prefix_search_list startfile_prefix_list = {nullptr, 0, "startfile"};
prefix_search_list include_prefix_list = {nullptr, 0, "include"};
const char *machine_version_suffix;
const char *machine_only_suffix;

void add_search_prefix(prefix_search_list *list, const char *prefix,
                       const char *key, int priority, int machine_suffix,
                       int os_multilib)
{
  prefix_search_entry **place = &list->first;
  // Stepping over equal priorities keeps them in the order of adding: 1, then 0, then 1 gives 0,
  // first 1, second 1.
  while (*place && (*place)->priority <= priority)
    place = &(*place)->next;
  char *relocated = relocate_install_path(prefix, key);
  // Measured after relocation, since this is the string the candidates are built from.
  int length = (int) strlen(relocated);
  if (length > list->longest)
    list->longest = length;
  prefix_search_entry *entry =
      (prefix_search_entry *) malloc_or_exit(sizeof *entry);
  entry->prefix = relocated;
  entry->machine_suffix = machine_suffix;
  entry->priority = priority;
  entry->os_multilib = os_multilib;
  entry->next = *place;
  *place = entry;
}

int check_program_access(const char *path, int mode)
{
  // Execute permission on a directory means it can be searched, so an access check alone could
  // accept one as a program.
  if (mode == access_execute) {
    host_file_status status;
    if (host_stat(path, &status) != 0
        || (status.mode & host_mode_type_mask) == host_mode_directory)
      return -1;
  }
  return host_access(path, mode);
}

/* Tries PREFIX + MIDDLE + NAME in BUFFER; 1 when accessible. */
static bool try_candidate(char *buffer, const char *prefix, const char *middle,
                          const char *name, int mode)
{
  strcpy(buffer, prefix);
  strcat(buffer, middle);
  strcat(buffer, name);
  return check_program_access(buffer, mode) == 0;
}

char *find_on_prefixes(prefix_search_list *list, const char *name, int mode,
                       int use_multilib)
{
  const char *multilib_name = name, *os_name = name;
  char *multilib_copy = nullptr, *os_copy = nullptr;
  size_t multilib_part = 0;
  if (use_multilib && multilib_os_directory) {
    if (multilib_directory)
      multilib_name = multilib_copy =
          join_strings(multilib_directory, "/", name, nullptr);
    if (strcmp(multilib_os_directory, ".") != 0)
      os_name = os_copy = join_strings(multilib_os_directory, "/", name, nullptr);
    // Room for the longer directory and its '/': "lib64" and "../lib64" give 8 + 1 = 9.
    size_t a = multilib_directory ? strlen(multilib_directory) : 0;
    size_t b = strlen(multilib_os_directory);
    multilib_part = (a > b ? a : b) + 1;
  }
  size_t size = list->longest + strlen(name)
                + (machine_version_suffix ? strlen(machine_version_suffix) : 0)
                + multilib_part + 1;
  char *buffer = (char *) malloc_or_exit(size);
  char *found = nullptr;
  if (name[0] == '/' || name[0] == '$') {
    if (host_access(name, mode) == 0)
      found = strdup_or_exit(name);
  } else {
    for (prefix_search_entry *p = list->first; p && !found; p = p->next) {
      // For one prefix the version suffix comes first, then the machine suffix, then the bare
      // prefix; a null suffix skips its candidate. An entry whose machine_suffix is 1 is tried
      // with the version suffix only; 2 adds the machine suffix, and 0 adds the bare prefix
      // instead.
      if ((machine_version_suffix
           && try_candidate(buffer, p->prefix, machine_version_suffix,
                            multilib_name, mode))
          || (machine_only_suffix && p->machine_suffix == 2
              && try_candidate(buffer, p->prefix, machine_only_suffix,
                               multilib_name, mode))
          || (p->machine_suffix == 0
              && try_candidate(buffer, p->prefix, "",
                               p->os_multilib ? os_name : multilib_name, mode)))
        found = buffer;
    }
  }
  // The caller owns the result in both cases: it is either the buffer itself or a separate copy.
  if (found != buffer)
    free(buffer);
  free(multilib_copy);
  free(os_copy);
  return found;
}

/* Looks for PROGRAM along PATH; the found path, or null. */
static char *search_path_for_program(const char *program)
{
  const char *path = getenv("PATH");
  if (!path)
    return nullptr;
  const char *start = path;
  for (const char *p = path;; p++) {
    if (*p != ':' && *p != '\0')
      continue;
    // An empty element means the current directory, so "/bin::/sbin" is searched as "/bin", "./",
    // "/sbin". DIR is thus never empty, which the look at its last character needs.
    char *dir = p == start ? strdup_or_exit("./") : copy_string_n(start, p - start);
    const char *slash = dir[strlen(dir) - 1] == '/' ? "" : "/";
    char *candidate = join_strings(dir, slash, program, nullptr);
    free(dir);
    if (host_access(candidate, access_execute) == 0)
      return candidate;
    free(candidate);
    if (*p == '\0')
      return nullptr;
    start = p + 1;
  }
}

/* Components name the same directory when they differ at most in the
   separators that end them: the last component of "/usr/local/bin" is
   "bin", that of the driver's own directory "bin/". */
static bool same_directory_component(const char *a, const char *b)
{
  size_t la = strlen(a), lb = strlen(b);
  while (la > 0 && a[la - 1] == '/')
    la--;
  while (lb > 0 && b[lb - 1] == '/')
    lb--;
  if (la == 0 && lb == 0)
    return a[0] == b[0];
  return la == lb && strncmp(a, b, la) == 0;
}

char *compute_relative_prefix(const char *program, const char *bindir,
                              const char *exec_prefix)
{
  int program_count, bin_count, prefix_count;
  char **program_dirs = split_path_components(program, &program_count);
  char **bin_dirs = split_path_components(bindir, &bin_count);
  // A bare name has no directory part, so its location is looked up along PATH.
  if (program_count == 1) {
    char *found = search_path_for_program(program);
    if (found) {
      free_path_components(program_dirs);
      program_dirs = split_path_components(found, &program_count);
      free(found);
    }
  }
  char *result = nullptr;
  int p = program_count - 1;
  bool same = p == bin_count;
  for (int i = 0; same && i < p; i++)
    same = same_directory_component(program_dirs[i], bin_dirs[i]);
  char **prefix_dirs = split_path_components(exec_prefix, &prefix_count);
  int n = bin_count < prefix_count ? bin_count : prefix_count;
  int c = 0;
  while (c < n && same_directory_component(bin_dirs[c], prefix_dirs[c]))
    c++;
  // A driver in its configured directory needs no relocation, and without a common start there is
  // no relative way; both give null. For a driver in "/opt/z/bin/" with "/usr/local/bin" and
  // "/usr/local/lib/zorb/", the common part is "/usr/local/", one "../" is added, and the result
  // is "/opt/z/bin/../lib/zorb/".
  if (!same && c > 0) {
    for (int i = 0; i < p; i++)
      obstack_grow(&driver_obstack, program_dirs[i], strlen(program_dirs[i]));
    for (int i = c; i < n; i++)
      obstack_grow(&driver_obstack, "../", 3);
    for (int i = c; i < prefix_count; i++)
      obstack_grow(&driver_obstack, prefix_dirs[i], strlen(prefix_dirs[i]));
    obstack_1grow(&driver_obstack, '\0');
    // Lives on driver_obstack, so it must not be passed to free.
    result = (char *) obstack_finish(&driver_obstack);
  }
  free_path_components(program_dirs);
  free_path_components(bin_dirs);
  free_path_components(prefix_dirs);
  return result;
}
