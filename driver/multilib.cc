/* driver/multilib.cc: choice of the multilib library directories from
   the recorded switches and the multilib specs, and the -print-multi-lib
   table. */
#include "driver/driver.h"
#include "driver/driver-internal.h"

// Works out which multilib directories fit the recorded switches by walking text tables of
// entries, each a directory, a blank, options and a closing ';'. The strings must be built before
// they are walked. select_multilib_directory splits the defaults and makes the choice, and its
// option tests go through a table made once from the switches and the applicable defaults. The
// table printer reads the same entries but tests them against the exclusions and the defaults, so
// it needs the defaults split as well.
const char *multilib_directory;
const char *multilib_os_directory;

/* An option of the multilib strings: text and length. */
struct multilib_option {
  // May run on past the option: a replacement kept from the matches spec can end at a ';' and not
  // at a NUL, so compare it with the length.
  const char *text;
  int length;
};

static multilib_option *default_options;
static int default_option_count;
static multilib_option *given_options;     /* built on first use */
static int given_option_count;

/* A malformed multilib string is an internal inconsistency. */
[[noreturn]] static void multilib_malformed(void)
{
  exit_with_cleanup(1);
}

/* The length of the word at P up to its blank (a directory, or an
   option of the matches spec); a spec that ends first is malformed. */
static size_t length_to_blank(const char *p)
{
  const char *start = p;
  while (*p != ' ') {
    if (*p == '\0')
      multilib_malformed();
    p++;
  }
  return p - start;
}

/* Steps *PP over the option word there, up to a blank or the entry's
   ';' (a spec that ends first is malformed), and over one blank after
   it.  Returns the word's length. */
static int step_over_option(const char **pp)
{
  const char *p = *pp, *start = p;
  while (*p != ' ' && *p != ';') {
    if (*p == '\0')
      multilib_malformed();
    p++;
  }
  int length = (int) (p - start);
  // Only a blank is stepped over, because callers end their loops on the ';'. From "a b;" the
  // first call returns 1 and stops at 'b', the second returns 1 and stops at ';'.
  if (*p == ' ')
    p++;
  *pp = p;
  return length;
}

/* Start-up: the built-in multilib strings on the multilib obstack. */
void build_multilib_strings(void)
{
  // An entry with the directory "." and no options: it holds for any switches and leaves
  // multilib_directory null.
  static const char *const select_lines[] = {". ;"};
  for (const char *line : select_lines)
    obstack_grow(&multilib_obstack, line, strlen(line));
  obstack_1grow(&multilib_obstack, '\0');
  multilib_spec = (const char *) obstack_finish(&multilib_obstack);

  obstack_1grow(&multilib_obstack, '\0');
  multilib_matches_spec = (const char *) obstack_finish(&multilib_obstack);
  obstack_1grow(&multilib_obstack, '\0');
  multilib_exclusions_spec = (const char *) obstack_finish(&multilib_obstack);

  static const char *const defaults[] = {""};
  bool first = true;
  for (const char *option : defaults) {
    if (!first)
      obstack_1grow(&multilib_obstack, ' ');
    obstack_grow(&multilib_obstack, option, strlen(option));
    first = false;
  }
  obstack_1grow(&multilib_obstack, '\0');
  multilib_defaults_spec = (const char *) obstack_finish(&multilib_obstack);
}

static bool option_in(const multilib_option *table, int count,
                      const char *text, int length)
{
  for (int i = 0; i < count; i++)
    if (table[i].length == length && strncmp(table[i].text, text, length) == 0)
      return true;
  return false;
}

int multilib_switch_default(const char *text, int length)
{
  return option_in(default_options, default_option_count, text, length);
}

/* Whether the default option D is added: its group of multilib_options
   must hold no used option. */
static bool default_option_applies(const multilib_option *d)
{
  // Groups are parted by blanks and their alternatives by '/'. With "m32/m64 fpic" and the default
  // "m32", a used "m64" keeps the default out. The first group holding D decides alone; a default
  // found in no group is not added.
  const char *q = multilib_options_spec;
  while (*q) {
    while (*q == ' ')
      q++;
    const char *group = q;
    bool found = false;
    while (*q && *q != ' ') {
      const char *option = q;
      while (*q && *q != ' ' && *q != '/')
        q++;
      if (q - option == d->length && strncmp(option, d->text, d->length) == 0)
        found = true;
      if (*q == '/')
        q++;
    }
    if (!found)
      continue;
    for (const char *r = group; *r && *r != ' ';) {
      const char *option = r;
      while (*r && *r != ' ' && *r != '/')
        r++;
      // This asks the table still being filled: it already holds the replacements for the switches
      // and any defaults accepted before D.
      if (multilib_switch_used(option, (int) (r - option)))
        return false;
      if (*r == '/')
        r++;
    }
    return true;
  }
  return false;
}

static void build_given_options(void)
{
  // The pointer must be set before the filling starts: default_option_applies calls
  // multilib_switch_used, which would begin a second build on a null table. Each switch and each
  // default adds at most one entry, and the extra one keeps the request above zero bytes.
  given_options = (multilib_option *) malloc_or_exit(
      sizeof(multilib_option) * (default_option_count + switch_count + 1));
  for (int i = 0; i < switch_count; i++) {
    const char *text = command_switches[i].text;
    size_t length = strlen(text);
    for (const char *q = multilib_matches_spec; *q;) {
      const char *option = q;
      size_t option_length = length_to_blank(q);
      q += option_length;
      const char *replacement = ++q;
      while (*q != ';' && *q != '\0') {
        if (*q == ' ')
          multilib_malformed();
        q++;
      }
      // The first entry for a switch wins, and a switch with no entry adds nothing. With "m64
      // m64;mwide m64;" both -m64 and -mwide are recorded as "m64".
      if (option_length == length && strncmp(option, text, length) == 0) {
        given_options[given_option_count++] = {replacement,
                                               (int) (q - replacement)};
        break;
      }
      if (*q == ';')
        q++;
    }
  }
  // Defaults go in after all the switches, so that a switch from the same group can hold a default
  // back.
  for (int i = 0; i < default_option_count; i++)
    if (default_option_applies(&default_options[i]))
      given_options[given_option_count++] = default_options[i];
}

int multilib_switch_used(const char *text, int length)
{
  // The table is not rebuilt, so the switches and the split defaults must be complete before the
  // first call.
  if (!given_options)
    build_given_options();
  return option_in(given_options, given_option_count, text, length);
}

static void split_default_options(void)
{
  const char *p = multilib_defaults_spec;
  size_t words = 1;
  for (const char *q = p; *q; q++)
    words += *q == ' ' || *q == '\t';
  default_options = (multilib_option *) malloc_or_exit(
      sizeof(multilib_option) * words);
  while (*p) {
    while (*p == ' ' || *p == '\t')
      p++;
    const char *start = p;
    while (*p && *p != ' ' && *p != '\t')
      p++;
    if (p > start) {
      char *copy = (char *) obstack_copy0(&multilib_obstack, start, p - start);
      default_options[default_option_count++] = {copy, (int) (p - start)};
    }
  }
}

/* Evaluates the options of one entry from P up to its ';'.  Sets *BY_USE
   to false once an option fails on its own (defaults aside).  Returns
   whether all held, P moved to the ';'. */
static bool entry_options_hold(const char **pp, bool defaults_count,
                               bool *by_use)
{
  const char *p = *pp;
  bool ok = true;
  while (*p != ';') {
    if (*p == '\0')
      multilib_malformed();
    if (!ok) {
      p++;
      continue;
    }
    const char *arg = p;
    int length = step_over_option(&p);
    bool negated = *arg == '!';
    if (negated) {
      arg++;
      length--;
    }
    // Holds for a used option without '!' and for an unused one with it.
    ok = multilib_switch_used(arg, length) != negated;
    if (!ok && by_use)
      *by_use = false;
    // A default rescues the option whether or not it carries '!', but BY_USE keeps the earlier
    // failure.
    if (defaults_count && multilib_switch_default(arg, length))
      ok = true;
  }
  *pp = p;
  return ok;
}

// Defaults are not counted as such here, yet one that build_given_options has added is a used
// option and can complete an exclusion.
static bool excluded(void)
{
  for (const char *p = multilib_exclusions_spec; *p;) {
    if (*p == '\n') {
      p++;
      continue;
    }
    if (entry_options_hold(&p, false, nullptr))
      return true;
    p++;
  }
  return false;
}

void select_multilib_directory(void)
{
  split_default_options();
  // An excluded combination leaves both directories null.
  if (excluded())
    return;
  bool first = true;
  for (const char *p = multilib_spec; *p;) {
    if (*p == '\n') {
      p++;
      continue;
    }
    const char *dir = p;
    size_t dir_length = length_to_blank(dir);
    p += dir_length + 1;
    bool by_use = true;
    bool ok = entry_options_hold(&p, true, &by_use);
    // The first entry that holds, defaults included, fixes multilib_directory. FIRST is cleared
    // for "." too, so a later entry cannot replace the choice of no directory.
    if (ok && first) {
      if (dir_length != 1 || dir[0] != '.') {
        const char *colon = (const char *) memchr(dir, ':', dir_length);
        multilib_directory = copy_string_n(dir, colon ? colon - dir : dir_length);
      }
      first = false;
    }
    // multilib_os_directory needs an entry that holds by use alone and has a ':' part. From
    // "lib64:../lib64 m64;" with "m64" used, the two results are "lib64" and "../lib64".
    if (ok && by_use) {
      const char *colon = (const char *) memchr(dir, ':', dir_length);
      if (colon) {
        multilib_os_directory = copy_string_n(colon + 1,
                                              dir + dir_length - colon - 1);
        break;
      }
    }
    p++;
  }
  // Without a multilib directory a plain "." changes no path, and null lets find_on_prefixes skip
  // the multilib names. In the other case both pointers share one string, so neither may be freed
  // alone.
  if (!multilib_directory && multilib_os_directory
      && strcmp(multilib_os_directory, ".") == 0)
    multilib_os_directory = nullptr;
  else if (multilib_directory && !multilib_os_directory)
    multilib_os_directory = multilib_directory;
}

/* The options of an entry, from P (after the DIR's blank) to its ';'. */
static bool entry_has_option(const char *p, const char *text, int length)
{
  while (*p != ';') {
    const char *arg = p;
    // The '!' is part of the word here: "!m32" is matched only by "!m32".
    if (step_over_option(&p) == length && strncmp(arg, text, length) == 0)
      return true;
  }
  return false;
}

/* Whether some exclusion entry is wholly matched by the entry at P. */
static bool entry_excluded(const char *p)
{
  for (const char *e = multilib_exclusions_spec; *e;) {
    if (*e == '\n') {
      e++;
      continue;
    }
    bool all = true;
    while (*e != ';') {
      if (*e == '\0')
        multilib_malformed();
      const char *arg = e;
      int length = step_over_option(&e);
      if (all && !entry_has_option(p, arg, length)
          && !multilib_switch_default(arg, length))
        all = false;
    }
    if (all)
      return true;
    e++;
  }
  return false;
}

static bool entry_needs_default(const char *p)
{
  while (*p != ';') {
    const char *arg = p;
    int length = step_over_option(&p);
    if (*arg != '!' && multilib_switch_default(arg, length))
      return true;
  }
  return false;
}

static void print_multilib_line(const char *dir, const char *p)
{
  // The part from ':' on is not printed: "lib64:../lib64 m64 !m32;" comes out as "lib64;@m64",
  // before any extra options.
  for (const char *d = dir; *d != ' ' && *d != ':'; d++)
    putchar(*d);
  putchar(';');
  while (*p != ';') {
    bool used = *p != '!';
    if (used)
      putchar('@');
    for (; *p != ' ' && *p != ';'; p++)
      if (used)
        putchar(*p);
    if (*p == ' ')
      p++;
  }
  bool at = true;
  for (const char *q = multilib_extra_spec; *q; q++) {
    if (*q == ' ') {
      at = true;
    } else {
      if (at)
        putchar('@');
      putchar(*q);
      at = false;
    }
  }
  putchar('\n');
}

void print_multilib_table(void)
{
  const char *last_dir = nullptr;
  size_t last_length = 0;
  for (const char *p = multilib_spec; *p;) {
    if (*p == '\n') {
      p++;
      continue;
    }
    const char *dir = p;
    size_t dir_length = length_to_blank(dir);
    const char *options = dir + dir_length + 1;
    bool skip = (dir[0] == '.' && dir[1] == ':') || entry_excluded(options);
    if (!skip) {
      // Compares with the last entry that was not excluded, even if that one was dropped for a
      // default, so only neighbouring repeats are caught.
      skip = last_dir && dir_length == last_length
             && strncmp(last_dir, dir, dir_length) == 0;
      last_dir = dir;
      last_length = dir_length;
    }
    if (!skip)
      skip = entry_needs_default(options);
    if (!skip)
      print_multilib_line(dir, options);
    p = options;
    while (*p != ';') {
      if (*p == '\0')
        multilib_malformed();
      p++;
    }
    p++;
  }
}
