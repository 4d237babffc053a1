/* support/prefix.cc: install-prefix translation: directories written
   against the standard install prefix move with the installation through
   "@KEY" (KEY_ROOT or the install prefix) and "$NAME" (the variable). */
#include "support/support.h"

/* Set by the driver's command-line scan; empty when it runs from its
   standard place. */
static char empty_prefix[] = "";
const char *standard_install_prefix = empty_prefix;

char *copy_prefix_string(const char *text, size_t length)
{
  char *copy = (char *) malloc_or_exit(length + 1);
  memcpy(copy, text, length);
  copy[length] = '\0';
  return copy;
}

void set_install_prefix(const char *text, size_t length)
{
  if (standard_install_prefix != empty_prefix)
    free((void *) standard_install_prefix);
  standard_install_prefix = copy_prefix_string(text, length);
}

const char *install_key_lookup(const char *key)
{
  char *name = join_strings(key, "_ROOT", nullptr);
  const char *value = getenv(name);
  free(name);
  return value ? value : standard_install_prefix;
}

/* Expands the leading key once.  The substituted value is never expanded
   again: a prefix that itself starts with '@' or '$' (a driver started as
   "@x/bin/zorb") would otherwise expand without end. */
char *expand_prefix_keys(char *path)
{
  if (path[0] != '@' && path[0] != '$')
    return path;
  const char *key_start = path + 1;
  const char *rest = strchrnul(key_start, '/');
  char *key = copy_prefix_string(key_start, rest - key_start);
  const char *value = path[0] == '@' ? install_key_lookup(key) : getenv(key);
  char *expanded = join_strings(value ? value : "", rest, nullptr);
  free(key);
  free(path);
  return expanded;
}

char *relocate_install_path(const char *path, const char *key)
{
  size_t prefix_length = strlen(standard_install_prefix);
  if (!key || strncmp(path, standard_install_prefix, prefix_length) != 0)
    return strdup_or_exit(path);
  char *made_head = key[0] == '$' ? nullptr : join_strings("@", key, nullptr);
  char *joined = join_strings(made_head ? made_head : key,
                              path + prefix_length, nullptr);
  free(made_head);
  return expand_prefix_keys(joined);
}

void replace_char(char *text, int from, int to)
{
  for (; *text; text++)
    if (*text == from)
      *text = (char) to;
}
