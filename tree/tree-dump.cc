/* tree/tree-dump.cc: the tree dumps of the -fdump- options: the dump kinds
   with their suffixes and flags, and the option decoder that enables them.
   The node writer joins when the dumps are written. */
#include "tree/tree.h"
#include "toplevel/toplevel.h"

tree_dump_record tree_dump_table[TREE_DUMP_KIND_COUNT] = {
  {".tu", "dump-translation-unit", 0, 0},
  {".class", "dump-class-hierarchy", 0, 0},
  {".original", "dump-tree-original", 0, 0},
  {".optimized", "dump-tree-optimized", 0, 0},
  {".inlined", "dump-tree-inlined", 0, 0},
};

static const struct { const char *word; uint32_t value; } tree_dump_flag_words[] = {
  {"address", 1}, {"slim", 2}, {"all", 0xffffffffu}, {nullptr, 0},
};

int tree_dump_option_p(const char *text)
{
  tree_dump_record *record = nullptr;
  size_t n = 0;
  for (tree_dump_record &r : tree_dump_table) {
    n = strlen(r.option_name);
    if (strncmp(text, r.option_name, n) == 0) {
      record = &r;
      break;
    }
  }
  if (!record)
    return 0;
  uint32_t flags = 0;
  const char *p = text + n;
  while (*p) {
    while (*p == '-')
      p++;
    const char *end = strchr(p, '-');
    size_t length = end ? (size_t) (end - p) : strlen(p);
    if (!length)
      break;
    bool known = false;
    for (int i = 0; tree_dump_flag_words[i].word; i++)
      if (strlen(tree_dump_flag_words[i].word) == length
          && memcmp(tree_dump_flag_words[i].word, p, length) == 0) {
        flags |= tree_dump_flag_words[i].value;
        known = true;
        break;
      }
    if (!known)
      report_warning("ignoring unknown option `%.*s' in `-f%s'", (int) length, p,
                     record->option_name);
    p += length;
  }
  record->state = -1;
  record->flags = flags;
  return 1;
}
