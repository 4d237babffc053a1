/* driver/spec-interp.cc: the spec interpreter, which turns a spec string
   into argument words and runs each finished command line. */
#include "driver/driver.h"
#include "driver/driver-internal.h"

#include <climits>

/* The word being built lives in driver_obstack as its current object. */
static bool word_started;
// Any nonzero value makes end_word record the finished word for removal in every case. "%d" sets
// 2, and a name made by "%g", "%u", "%U" or "%j" sets 1.
static int delete_flag;          /* 1 temporary name, 2 "%d" */
// It does two things when the word ends: the word is recorded for removal on failure, and it is
// stored in output_names under the index of the current input.
static bool output_flag;         /* "%w": the input's output name */
static bool library_flag;        /* "%s": look the word up as a start file */
// Set when a command line ended in "|" and the "pipe" switch was given. "%|" then expands to "-"
// in the command that follows.
static bool input_from_pipe;
const char *substitution_suffix;

static const char *input_name;
static size_t input_name_length;
static const char *input_base;
static size_t input_base_length;         /* without the suffix */
static size_t input_suffixed_length;     /* with the suffix */
static const char *input_suffix;
// The input's host_stat result is cached: may_be_input_file fills it on first use, and
// set_current_input drops it.
static bool input_status_queried;
static int input_status_result;
static host_file_status input_status;

// Entries are found by suffix and by kind (unique or shared), and they outlive a single expansion
// so that later specs can name the same file again.
static temp_name_association *temp_names;

/* The escape "%x" met a known option: the current level ends. */
enum { end_this_level = INT_MIN };

// Sets what "%i", "%b" and "%B" write. The string is kept by pointer, not copied, so it must stay
// valid as long as specs are expanded for this input. With the base name "foo.c" the two base
// lengths are 3 and 5, and the suffix is "c".
void set_current_input(const char *name)
{
  input_name = name;
  input_name_length = strlen(name);
  input_base = path_last_component(name);
  input_suffixed_length = strlen(input_base);
  input_base_length = input_suffixed_length;
  const char *dot = strrchr(input_base, '.');
  // A dot at the very start is part of the name, not the start of a suffix: ".profile" keeps its
  // full length of 8 and has an empty suffix.
  if (dot && dot != input_base) {
    input_base_length = dot - input_base;
    input_suffix = dot + 1;
  } else {
    input_suffix = "";
  }
  input_status_queried = false;
}

const char *current_input_suffix(void)
{
  return input_suffix;
}

void clear_arguments(void)
{
  argument_buffer.count = 0;
  if (argument_buffer.words)
    argument_buffer.words[0] = nullptr;
}

// Keeps the pointer itself, so the word must outlive its use in the buffer. The list stays
// null-terminated after each store, with the terminator not counted.
void store_argument(const char *word, int delete_always, int delete_failure)
{
  // One slot beyond the new word is reserved for the terminator: with capacity 4 and 3 words
  // stored, the buffer grows to 8 before the fourth word goes in.
  if (argument_buffer.count + 1 >= argument_buffer.capacity) {
    argument_buffer.capacity *= 2;
    argument_buffer.words = (const char **) realloc_or_exit(
        argument_buffer.words, argument_buffer.capacity * sizeof(const char *));
  }
  argument_buffer.words[argument_buffer.count++] = word;
  argument_buffer.words[argument_buffer.count] = nullptr;
  if (delete_always || delete_failure)
    record_temp_file(word, delete_always, delete_failure);
}

static void grow_word(const char *text, size_t length)
{
  obstack_grow(&driver_obstack, text, length);
  word_started = true;
}

// Closes the current word and stores it. The flags are left as they are, so callers reset them
// once the word is done. "%s", "%d" and "%w" are looked at only here, which is why they may follow
// the text they apply to.
static void end_word(void)
{
  // The mark decides, not the length: an empty word that was started is stored as an empty
  // argument, while one that was not started adds nothing.
  if (!word_started)
    return;
  obstack_1grow(&driver_obstack, '\0');
  // Finishing the object fixes the word's address and begins a new empty object, so the pointers
  // in argument_buffer and output_names are not disturbed by later words.
  const char *word = (const char *) obstack_finish(&driver_obstack);
  if (library_flag)
    word = find_startfile(word);
  store_argument(word, delete_flag, output_flag);
  if (output_flag)
    output_names[input_file_index] = word;
}

static void reset_word_flags(void)
{
  word_started = false;
  delete_flag = 0;
  output_flag = false;
  library_flag = false;
}

/* Text left in the word object by escapes that do not start a word. */
static void discard_partial_word(void)
{
  driver_obstack.next_free = driver_obstack.object_base;
}

// Tries the multilib form of the search first, when there is an OS directory for it, then the
// plain one. If both miss, NAME itself comes back, so the result may be the caller's own pointer
// and must not be freed as if it were new.
char *find_startfile(const char *name)
{
  char *found = nullptr;
  if (multilib_os_directory)
    found = find_on_prefixes(&startfile_prefix_list, name, access_read, 1);
  if (!found)
    found = find_on_prefixes(&startfile_prefix_list, name, access_read, 0);
  return found ? found : (char *) name;
}

int is_search_directory(const char *prefix, const char *subdirectory,
                        int linker)
{
  // Without LINKER the answer is yes and the disk is not looked at.
  if (!linker)
    return 1;
  size_t length = strlen(prefix) + strlen(subdirectory);
  // The three extra bytes hold a possible "/", the "." and the terminator.
  char *path = (char *) malloc_or_exit(length + 3);
  strcpy(path, prefix);
  strcat(path, subdirectory);
  if (length == 0 || path[length - 1] != '/')
    strcat(path, "/");
  strcat(path, ".");
  host_file_status status;
  // The two directories named here are refused even when they exist, so library_directories writes
  // no -L for them. The prefix "/usr/lib/" with an empty subdirectory becomes "/usr/lib/." and
  // gives 0.
  int answer = strcmp(path, "/lib/.") != 0 && strcmp(path, "/usr/lib/.") != 0
               && host_stat(path, &status) == 0
               && (status.mode & host_mode_type_mask) == host_mode_directory;
  free(path);
  return answer;
}

/* A switch argument joins the current word and starts it even when it is
   empty: an empty argument stays a word of its own instead of vanishing,
   which would let its option take the next word of the command. */
void write_switch_argument(const char *text)
{
  // Literal mode: blanks, '%' and '|' in a user's argument go into the word as they are and are
  // not read as spec syntax.
  expand_spec_text(text, 1, nullptr);
  word_started = true;
}

// Adds TEXT literally to the word in progress, then closes that word with an interpreted blank.
// The bytes are copied into the obstack, so the caller may free or change TEXT afterwards.
int write_spec_text(const char *text)
{
  expand_spec_text(text, 1, nullptr);
  return expand_spec_text(" ", 0, nullptr);
}

/* The command line ends at a newline of the spec. */
static int end_command_line(void)
{
  end_word();
  // The pipe case below returns before reset_word_flags. If the mark stayed set, the next end_word
  // would store an extra empty word.
  word_started = false;
  int n = argument_buffer.count;
  // A final "|" asks for a pipe to the next command line. With the "pipe" switch the words stay in
  // the buffer and the next line is added behind them, so that both run together. Without it the
  // "|" is dropped and this line runs alone.
  if (n > 0 && strcmp(argument_buffer.words[n - 1], "|") == 0) {
    for (int i = 0; i < switch_count; i++) {
      if (strcmp(command_switches[i].text, "pipe") == 0) {
        input_from_pipe = true;
        command_switches[i].validated = 1;
        return 0;
      }
    }
    argument_buffer.words[--argument_buffer.count] = nullptr;
  }
  set_collect_options_setting();
  if (argument_buffer.count > 0) {
    // On failure the words are left in the buffer and the value goes up to the caller; expand_spec
    // clears the buffer when it next starts.
    int value = run_phase_commands();
    if (value)
      return value;
  }
  clear_arguments();
  reset_word_flags();
  input_from_pipe = false;
  return 0;
}

/* "%v1" to "%v3": a number of the version text, or "0". */
static void version_number(char which)
{
  // With the text "2.95.3", '1' gives "2", '2' gives "95" and '3' gives "3". With "2.95", '3'
  // finds no digits left and gives "0".
  const char *version = compiler_version_text;
  const char *v = version;
  while (*v && !(*v >= '0' && *v <= '9'))
    v++;
  // The first digit must open the text or follow a '-', so a digit inside a name is not taken for
  // the version.
  if (*v == '\0' || (v > version && v[-1] != '-'))
    driver_malformed_spec("bad version number");
  if (which >= '2') {
    while (*v >= '0' && *v <= '9')
      v++;
    if (*v != '.')
      driver_malformed_spec("bad version number");
    v++;
  }
  if (which == '3') {
    while (*v >= '0' && *v <= '9')
      v++;
    if (*v != '\0' && *v != ' ' && *v != '.' && *v != '-')
      driver_malformed_spec("bad version number");
    if (*v)
      v++;
  }
  const char *q = v;
  while (*q >= '0' && *q <= '9')
    q++;
  if (*q != '\0' && q > v && *q != ' ' && *q != '.' && *q != '-')
    driver_malformed_spec("bad version number");
  if (q > v)
    grow_word(v, q - v);
  else
    grow_word("0", 1);
}

static bool is_alpha(char c)
{
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

/* Whether NAME may be the input itself (the host layer cannot tell
   two names apart, so they always count as the same file). */
static bool may_be_input_file(const char *name)
{
  if (!input_status_queried) {
    input_status_result = host_stat(input_name, &input_status);
    input_status_queried = true;
  }
  host_file_status status;
  // If either file cannot be examined they count as different, as when the output does not exist
  // yet.
  if (input_status_result != 0 || host_stat(name, &status) != 0)
    return false;
  return input_status.words[0] == status.words[0]
         && input_status.words[1] == status.words[1];
}

static const char *make_temp_name(void)
{
  char buffer[host_temp_name_size];
  if (!host_temp_name(buffer))
    driver_fatal("cannot create temporary file");
  return strdup_or_exit(buffer);
}

/* "%j" without -save-temps: the bit bucket, when it may be written
   (the host layer refuses every access test, so it never is). */
static bool bit_bucket_escape(void)
{
  host_file_status status;
  if (save_temps_requested || host_stat("/dev/null", &status) != 0
      || (status.mode & host_mode_type_mask) == host_mode_directory
      || host_access("/dev/null", 2) != 0)
    return false;
  grow_word("/dev/null", 9);
  // The word is now a device, not a temporary file, so it must not be recorded for removal.
  delete_flag = 0;
  return true;
}

/* The suffix of a temporary-name escape at *PP: '.' and letters, and
   ".o" for a following "%O". */
static char *temp_name_suffix(const char **pp)
{
  // ".s" gives ".s", "%O" gives ".o", and ".x%O" gives ".x.o". *PP ends up past all that was used,
  // and the caller owns the copy returned.
  const char *p = *pp;
  const char *suffix = p;
  while (*p == '.' || is_alpha(*p))
    p++;
  size_t length = p - suffix;
  bool object = p[0] == '%' && p[1] == 'O';
  if (object) {
    p += 2;
    if (*p == '.' || is_alpha(*p))
      driver_malformed_spec("a letter or '.' after %O");
  }
  *pp = p;
  char *copy = (char *) malloc_or_exit(length + 3);
  memcpy(copy, suffix, length);
  strcpy(copy + length, object ? ".o" : "");
  return copy;
}

/* -save-temps: the input's base name with SUFFIX, unless that could be
   the input itself. */
static bool save_temps_name(const char *suffix)
{
  // For the input "foo.c" and the suffix ".s" this is 3 + 2 bytes, "foo.s". If the input is itself
  // "foo.s" the name is refused, and temp_name_escape goes on to a temporary name, so the input is
  // not overwritten.
  size_t length = input_base_length + strlen(suffix);
  char *name = (char *) malloc_or_exit(length + 1);
  memcpy(name, input_base, input_base_length);
  strcpy(name + input_base_length, suffix);
  bool usable = strcmp(name, input_name) != 0 && !may_be_input_file(name);
  if (usable)
    grow_word(name, length);
  free(name);
  return usable;
}

/* "%g", "%u", "%U", "%j" with the suffix at *PP. */
static void temp_name_escape(char c, const char **pp)
{
  if (c == 'j' && bit_bucket_escape())
    return;
  char *suffix = temp_name_suffix(pp);
  size_t suffix_length = strlen(suffix);
  // A saved name leaves delete_flag alone, so this escape does not mark the file for removal.
  if (save_temps_requested && save_temps_name(suffix)) {
    free(suffix);
    return;
  }
  // "%u", "%U" and "%j" share one set of entries and "%g" has its own, so "%g.s" and "%U.s" do not
  // give the same entry.
  int unique = c == 'u' || c == 'U' || c == 'j';
  temp_name_association *t = temp_names;
  while (t && !((size_t) t->suffix_length == suffix_length
                && strcmp(t->suffix, suffix) == 0 && t->unique == unique))
    t = t->next;
  // "%u" and "%j" make a new name each time, while "%g" and "%U" make one only if no entry fits.
  // So "%u.s" followed by "%U.s" gives the same file twice, which lets one command write it and
  // the next read it.
  if (!t || c == 'u' || c == 'j') {
    if (!t) {
      t = (temp_name_association *) calloc_or_exit(1, sizeof *t);
      t->next = temp_names;
      temp_names = t;
    }
    // A fresh entry holds null pointers here, which free accepts. For a reused entry the old name
    // can go, because words built from it have their own copy in the obstack.
    free((void *) t->suffix);
    free((void *) t->name);
    t->suffix = suffix;
    t->suffix_length = (int32_t) suffix_length;
    t->unique = unique;
    t->name = make_temp_name();
    t->name_length = (int32_t) strlen(t->name);
  } else {
    free(suffix);
  }
  grow_word(t->name, t->name_length);
  delete_flag = 1;
}

/* "%p": the -D words of the predefines. */
static int expand_predefine_defines(void)
{
  // Words that start with -D are kept, other words are dropped and blanks are copied: "-Dunix
  // -Asystem" becomes "-Dunix ". The result is never longer than the source.
  const char *y = predefines_spec;
  char *buffer = (char *) malloc_or_exit(strlen(y) + 1);
  char *x = buffer;
  while (*y) {
    if (y[0] == '-' && y[1] == 'D') {
      while (*y && *y != ' ' && *y != '\t')
        *x++ = *y++;
    } else if (*y == ' ' || *y == '\t') {
      *x++ = *y++;
    } else {
      while (*y && *y != ' ' && *y != '\t')
        y++;
    }
  }
  *x = '\0';
  int value = expand_spec_text(buffer, 0, nullptr);
  free(buffer);
  return value;
}

// Names starting with "__" or with '_' and a capital are already reserved. "_unix" is not.
static bool reserved_name(const char *y)
{
  return y[0] == '_' && (y[1] == '_' || (y[1] >= 'A' && y[1] <= 'Z'));
}

/* First pass of "%P": each -D name forced into the reserved space. */
static char *reserved_pass_one(const char *y, char *x)
{
  // "-Dunix=1" becomes "-D__unix__=1": only the name is wrapped and the value is copied unchanged.
  // Reserved names are copied as they stand, and words without -D are dropped.
  while (*y) {
    if (y[0] == '-' && y[1] == 'D') {
      *x++ = *y++;
      *x++ = *y++;
      bool wrap = !reserved_name(y);
      if (wrap) {
        if (*y != '_')
          *x++ = '_';
        *x++ = '_';
      }
      char *name = x;
      while (*y && *y != '=' && *y != ' ' && *y != '\t')
        *x++ = *y++;
      if (wrap && x > name && x[-1] != '_') {
        if (x - name < 2 || x[-2] != '_')
          *x++ = '_';
        *x++ = '_';
      }
      while (*y && *y != ' ' && *y != '\t')
        *x++ = *y++;
    } else if (*y == ' ' || *y == '\t') {
      *x++ = *y++;
    } else {
      while (*y && *y != ' ' && *y != '\t')
        y++;
    }
  }
  return x;
}

/* Second pass: the unreserved names again with "__" in front only. */
static char *reserved_pass_two(const char *y, char *x)
{
  while (*y) {
    if (y[0] == '-' && y[1] == 'D') {
      // "-Dunix=1" gives "-D__unix=1" here. Reserved names are skipped, since the first pass has
      // already written them.
      y += 2;
      bool copy = !reserved_name(y);
      if (copy) {
        *x++ = '-';
        *x++ = 'D';
        if (*y != '_')
          *x++ = '_';
        *x++ = '_';
      }
      while (*y && *y != ' ' && *y != '\t') {
        if (copy)
          *x++ = *y;
        y++;
      }
    } else if (*y == ' ' || *y == '\t') {
      *x++ = *y++;
    } else {
      while (*y && *y != ' ' && *y != '\t')
        y++;
    }
  }
  return x;
}

// Keeps the words that start with -A and drops the rest. Blanks are copied in either case, so kept
// words do not run together.
static char *assertion_pass(const char *y, char *x)
{
  while (*y) {
    bool keep = y[0] == '-' && y[1] == 'A';
    if (*y == ' ' || *y == '\t') {
      *x++ = *y++;
      continue;
    }
    while (*y && *y != ' ' && *y != '\t') {
      if (keep)
        *x++ = *y;
      y++;
    }
  }
  return x;
}

/* "%P": the predefines rewritten into the reserved name space. */
static int expand_predefines_reserved(void)
{
  const char *y = predefines_spec;
  // A -D word of L bytes takes at most L + 4 in the first pass and L + 2 in the second, and none
  // in the third. That sum, 2L + 6, is within 6L because L is at least 2. The last 3 bytes are the
  // two joining blanks and the terminator. Any change to a pass must keep to this bound.
  char *buffer = (char *) malloc_or_exit(6 * strlen(y) + 3);
  char *x = reserved_pass_one(y, buffer);
  *x++ = ' ';
  x = reserved_pass_two(y, x);
  *x++ = ' ';
  x = assertion_pass(y, x);
  *x = '\0';
  int value = expand_spec_text(buffer, 0, nullptr);
  free(buffer);
  return value;
}

/* "%[name]": every -D of the spec gets "__" after it and at its end. */
static int expand_obsolete_bracket(const char *text)
{
  // "-D" costs 4 bytes plus 2 at the name's end, which is three times its own 2 bytes. "-Dunix=1
  // -Dm" becomes "-D__unix__=1 -D__m__".
  char *buffer = (char *) malloc_or_exit(3 * strlen(text) + 3);
  char *x = buffer;
  bool flag = false;
  for (const char *y = text;;) {
    if (y[0] == '-' && y[1] == 'D') {
      memcpy(x, "-D__", 4);
      x += 4;
      y += 2;
      flag = true;
      continue;
    }
    if (flag && (*y == ' ' || *y == '\t' || *y == '=' || *y == '}' || !*y)) {
      *x++ = '_';
      *x++ = '_';
      flag = false;
    }
    // Tested only after the closing "__" is added, so a name that ends the text gets its ending
    // too.
    if (!*y)
      break;
    *x++ = *y++;
  }
  *x = '\0';
  int value = expand_spec_text(buffer, 0, nullptr);
  free(buffer);
  return value;
}

/* "%(name)" and "%[name]" at *PP (after the bracket). */
static int named_spec_escape(char bracket, const char **pp)
{
  const char *name = *pp;
  const char *p = name;
  // Either closing bracket ends the name, whichever one opened it. An unknown name expands to
  // nothing and is not an error.
  while (*p && *p != ')' && *p != ']')
    p++;
  *pp = *p ? p + 1 : p;
  if (bracket == '[')
    driver_error("warning: use of obsolete %%[ operator in specs");
  named_spec *s = find_named_spec(name, p - name);
  if (!s)
    return 0;
  // The text is read through a pointer at the time of use, so a spec that was replaced earlier is
  // seen with its new value.
  if (bracket == '(')
    return expand_spec_text(*s->text, 0, nullptr);
  return expand_obsolete_bracket(*s->text);
}

/* "%D": -L options for the start-file directories the linker lacks. */
static void library_directories(void)
{
  for (prefix_search_entry *p = startfile_prefix_list.first; p; p = p->next) {
    const char *m = p->os_multilib ? multilib_os_directory : multilib_directory;
    if (multilib_directory || (p->os_multilib && multilib_os_directory)) {
      if (machine_version_suffix && multilib_directory) {
        char *sub = join_strings(machine_version_suffix, multilib_directory,
                                 nullptr);
        if (is_search_directory(p->prefix, sub, 1)) {
          // "-L" is added without a blank, so the word stays open and the directory joins it to
          // make a single argument.
          expand_spec_text("-L", 1, nullptr);
          write_spec_text(join_strings(p->prefix, sub, nullptr));
        }
        free(sub);
      }
      if (p->machine_suffix == 0 && m && is_search_directory(p->prefix, m, 1)) {
        expand_spec_text("-L", 1, nullptr);
        write_spec_text(join_strings(p->prefix, m, nullptr));
      }
    }
    if (machine_version_suffix
        && is_search_directory(p->prefix, machine_version_suffix, 1)) {
      char *dir = join_strings(p->prefix, machine_version_suffix, nullptr);
      // Cuts the last character, which relies on the suffix ending in '/': "/opt/lib/" is passed
      // as "/opt/lib".
      dir[strlen(dir) - 1] = '\0';
      expand_spec_text("-L", 1, nullptr);
      write_spec_text(dir);
    }
    if (p->machine_suffix == 0 && is_search_directory(p->prefix, "", 1)) {
      char *dir = strdup_or_exit(p->prefix);
      if (*dir)
        dir[strlen(dir) - 1] = '\0';
      expand_spec_text("-L", 1, nullptr);
      write_spec_text(dir);
    }
  }
}

static void include_directories(void)
{
  if (exec_prefix_override) {
    write_spec_text("-iprefix");
    write_spec_text(exec_prefix_override);
  }
  for (prefix_search_entry *p = include_prefix_list.first; p; p = p->next) {
    // Each call closes its word, so the option and its directory are two arguments, unlike the
    // joined -L above.
    write_spec_text("-isystem");
    write_spec_text(p->prefix);
  }
}

static void multilib_word(void)
{
  if (!multilib_directory || strcmp(multilib_directory, ".") == 0)
    return;
  // "m64/sf" gives "_m64_sf". With no multilib directory, or with ".", nothing is added.
  obstack_1grow(&driver_obstack, '_');
  for (const char *q = multilib_directory; *q; q++)
    obstack_1grow(&driver_obstack, *q == '/' ? '_' : *q);
}

static void write_pass_options(const pass_option_list *list)
{
  for (int i = 0; i < list->count; i++)
    write_spec_text(list->texts[i]);
}

/* "%x{option}": a linker option added once; a known one ends the level. */
static int linker_option_escape(const char **pp)
{
  const char *p = *pp;
  if (*p != '{')
    driver_malformed_spec("%x not followed by '{'");
  const char *close = strchr(p, '}');
  if (!close)
    driver_malformed_spec("%x{ not closed");
  *pp = close + 1;
  size_t length = close - (p + 1);
  // On a match, expand_spec_text stops reading the text that holds this escape but returns 0, so
  // the rest of that text is skipped while the spec that named it goes on. A group of options can
  // guard itself this way against being added twice.
  for (int i = 0; i < linker_pass_options.count; i++)
    if (strlen(linker_pass_options.texts[i]) == length
        && strncmp(linker_pass_options.texts[i], p + 1, length) == 0)
      return end_this_level;
  add_linker_pass_option(p + 1, length);
  return 0;
}

/* "%e" and "%n": the text up to the newline. */
static char *line_text(const char **pp)
{
  const char *start = *pp;
  const char *p = start;
  while (*p && *p != '\n')
    p++;
  *pp = p;
  return copy_string_n(start, p - start);
}

static int condition_escape(const char **pp, bool w_form)
{
  const char *p = *pp;
  if (w_form) {
    if (*p != '{')
      driver_malformed_spec("%W not followed by '{'");
    p++;
  }
  // The count shows whether the body completed a word. If it did, the last one is recorded for
  // removal on failure; a word still being built does not count.
  int before = argument_buffer.count;
  p = expand_spec_braces(p);
  if (!p)
    return spec_braces_failure;
  *pp = p;
  if (w_form && argument_buffer.count != before)
    record_temp_file(argument_buffer.words[argument_buffer.count - 1], 0, 1);
  return 0;
}

/* The escapes that stand for a whole named spec. */
static const char **whole_spec_variable(char c)
{
  // Returns the variable's address, not its text, so that null can mean "not one of these
  // letters".
  switch (c) {
  case '1': return &yul1_spec;
  case '2': return &yul1plus_spec;
  case 'a': return &asm_spec;
  case 'A': return &asm_final_spec;
  case 'E': return &endfile_spec;
  case 'G': return &libzorb_spec;
  case 'L': return &lib_spec;
  case 'l': return &link_spec;
  case 'S': return &startfile_spec;
  default: return nullptr;
  }
}

/* Escapes that only add to the word or set a flag. */
static bool simple_escape(char c)
{
  switch (c) {
  case '%': obstack_1grow(&driver_obstack, '%'); return true;
  case 'b': grow_word(input_base, input_base_length); return true;
  case 'B': grow_word(input_base, input_suffixed_length); return true;
  case 'i': grow_word(input_name, input_name_length); return true;
  case 'O': grow_word(".o", 2); return true;
  case 'd': delete_flag = 2; return true;
  case 'w': output_flag = true; return true;
  case 's': library_flag = true; return true;
  case 'M': multilib_word(); return true;
  case 'I': include_directories(); return true;
  case 'D': library_directories(); return true;
  case 'X': write_pass_options(&linker_pass_options); return true;
  case 'Y': write_pass_options(&assembler_pass_options); return true;
  case 'Z': write_pass_options(&preprocessor_pass_options); return true;
  default: return false;
  }
}

// The names go straight into the buffer as separate arguments, without passing through the word
// being built. Inputs without an output name are skipped.
static void output_names_escape(void)
{
  for (int i = 0; i < input_file_count; i++)
    if (output_names[i])
      store_argument(output_names[i], 0, 0);
}

// Takes ownership of SUFFIX, which must come from the heap or be null, and frees the one it
// replaces. While it is set, pass_switch writes it in place of each argument's own suffix.
void set_substitution_suffix(char *suffix)
{
  free((void *) substitution_suffix);
  substitution_suffix = suffix;
}

static void substitution_suffix_escape(const char **pp)
{
  const char *p = *pp;
  size_t length = 0;
  while (p[length] && p[length] != ' ' && p[length] != '%')
    length++;
  // Copying starts one byte back to include the '.', so "%.o" stores ".o". The blank or '%' that
  // ends it is left for the caller to read.
  set_substitution_suffix(copy_string_n(p - 1, length + 1));
  *pp = p + length;
}

/* One escape; *PP is just past the '%'.  Returns 0 to go on. */
static int expand_escape(const char **pp, const char *matched)
{
  char c = *(*pp)++;
  if (c == '\0')
    driver_fatal("invalid specification!  Bug in cc");
  if (simple_escape(c))
    return 0;
  if (const char **variable = whole_spec_variable(c))
    return expand_spec_text(*variable, 0, nullptr);
  switch (c) {
  case 'g': case 'u': case 'U': case 'j':
    temp_name_escape(c, pp);
    word_started = true;
    return 0;
  case '|':
    return input_from_pipe ? expand_spec_text("-", 0, nullptr) : 0;
  case '.': substitution_suffix_escape(pp); return 0;
  case '*':
    // The matched text is handed only to the body of its conditional. Nested named specs are
    // expanded with null, so "%*" inside them ends up here.
    if (!matched) {
      driver_error("spec failure: '%%*' has not been initialized by pattern match");
      return 0;
    }
    write_spec_text(matched);
    return 0;
  case 'e': {
    char *text = line_text(pp);
    driver_error("%s", text);
    free(text);
    // A negative value ends the enclosing expansions too, except that substitute_each goes on to
    // the next switch after a body that reported an error.
    return -1;
  }
  case 'n': {
    char *text = line_text(pp);
    driver_notice("%s\n", text);
    free(text);
    // Steps over the newline that ended the message. Left in place, it would be read as the end of
    // a command line and run the words gathered so far.
    if (**pp)
      ++*pp;
    return 0;
  }
  case 'C':
    return expand_spec_text(current_compiler && current_compiler->preprocessor_spec
                                ? current_compiler->preprocessor_spec
                                : cpp_spec,
                            0, nullptr);
  case 'p': return expand_predefine_defines();
  case 'P': return expand_predefines_reserved();
  case '(': case '[': return named_spec_escape(c, pp);
  case 'o': output_names_escape(); return 0;
  case 'v':
    if (**pp == '\0')
      driver_malformed_spec("%v at the end");
    version_number(*(*pp)++);
    return 0;
  case 'x': return linker_option_escape(pp);
  case 'W': return condition_escape(pp, true);
  case '{': return condition_escape(pp, false);
  default:
    driver_error("spec failure: unrecognized spec option '%c'", c);
    return 0;
  }
}

/* Nested expansions in progress; a spec that names itself, directly or
   through others, would otherwise recurse until the stack runs out. */
static int expansion_depth;
enum { max_expansion_depth = 500 };

namespace {
// Counts one nested expansion for as long as the object lives. The destructor undoes the count on
// each return path of expand_spec_text, so early returns cannot leave the depth too high.
struct expansion_level {
  expansion_level()
  {
    if (++expansion_depth > max_expansion_depth)
      driver_malformed_spec("specs nested too deeply");
  }
  ~expansion_level() { expansion_depth--; }
};
}

// The core loop, which the escapes call again for nested text. The word, its flags and the
// argument buffer are shared by all levels, so a nested spec continues the word its caller began.
// It returns 0 to go on, a negative value for a reported error, or the value of a failed phase.
int expand_spec_text(const char *text, int switch_text, const char *matched)
{
  expansion_level level;
  const char *p = text;
  while (char c = *p++) {
    // In literal mode each byte joins the word, even blanks and newlines, so no command can be run
    // from here.
    if (switch_text) {
      obstack_1grow(&driver_obstack, c);
      word_started = true;
      continue;
    }
    int value = 0;
    switch (c) {
    case '\n':
      value = end_command_line();
      break;
    case '|':
      // '|' ends the word before it but not its own: "a|b" gives "a" and "|b". It must be followed
      // by a blank or newline to stand as a separate pipe word.
      end_word();
      obstack_1grow(&driver_obstack, '|');
      word_started = true;
      break;
    case ' ':
    case '\t':
      end_word();
      reset_word_flags();
      break;
    case '%':
      value = expand_escape(&p, matched);
      break;
    case '\\':
      // A backslash takes the next character literally, so "\%" adds a plain '%'. At the end of
      // the text it adds nothing.
      if (*p == '\0')
        break;
      c = *p++;
      [[fallthrough]];
    default:
      obstack_1grow(&driver_obstack, c);
      word_started = true;
      break;
    }
    // This must come before the general test: the marker is nonzero, and passing it up would end
    // the callers' levels as well.
    if (value == end_this_level)
      return 0;
    if (value)
      return value;
  }
  return 0;
}

// Entry point for a complete spec. It clears all state first, because a failed expansion returns
// early and leaves words, flags or a half-built word behind. Lines ended by a newline run during
// the expansion, and whatever remains after the last newline runs at the end.
int expand_spec(const char *spec)
{
  clear_arguments();
  reset_word_flags();
  discard_partial_word();
  input_from_pipe = false;
  set_substitution_suffix(nullptr);
  int value = expand_spec_text(spec, 0, nullptr);
  if (value != 0)
    return value;
  /* A word still pending at the end of the spec belongs to the command. */
  end_word();
  reset_word_flags();
  int n = argument_buffer.count;
  // No further command can read from a pipe at the end of the spec, so a final "|" is dropped even
  // when the "pipe" switch was given.
  if (n > 0 && strcmp(argument_buffer.words[n - 1], "|") == 0)
    argument_buffer.words[--argument_buffer.count] = nullptr;
  set_collect_options_setting();
  if (argument_buffer.count > 0)
    return run_phase_commands();
  return 0;
}
