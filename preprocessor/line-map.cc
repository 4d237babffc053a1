/* preprocessor/line-map.cc: line maps from the one logical line count to
   files and their source lines, with the include chain of each map. */
#include "preprocessor/preprocessor.h"
#include "preprocessor/internal.h"

// Maps sit in one growing array ordered by first logical line, so a line belongs to the last map
// starting at or before it. Adding a map links it by index to the map that included it; lookup
// bisects the array, while printing and freeing walk the links. This must run first, as the first
// add grows the array from null.
void line_maps_init(source_line_maps *set)
{
  set->maps = nullptr;
  set->allocated = set->used = 0;
  set->last_listed = -1;
  set->depth = 0;
  set->trace = 0;
}

/* A leave returns to the includer of the last map; a leave from the main
   file, or one naming another file, is reported and becomes a rename. */
static void resolve_leave(source_line_maps *set, uint32_t logical_line, int *reason,
                          int *kind, const char **name, uint32_t *source_line)
{
  source_line_map *last = &set->maps[set->used - 1];
  source_line_map *back = last;
  bool error = false;
  if (last->including_map < 0) {
    *reason = map_rename;
    error = true;
  } else {
    back = &set->maps[last->including_map];
    // A leave without a name accepts whichever file the includer is; a given name must match it.
    error = *name && strcmp(*name, back->file_name) != 0;
  }
  if (error)
    fprintf(stderr, "line-map: file \"%s\" left but not entered\n", *name ? *name : "");
  // The end used below is where the map after the includer starts, which is the logical line at
  // which the included file began.
  if (error || !*name) {
    *name = back->file_name;
    *kind = back->system_header_kind;
    /* One past the last source line of the map returned to. */
    uint32_t end = back == last ? logical_line : back[1].first_logical_line;
    *source_line = map_source_line(back, end);
  }
}

const source_line_map *line_maps_add(source_line_maps *set, int reason, int kind,
                                     uint32_t logical_line, const char *name,
                                     uint32_t source_line)
{
  // Equal starts are allowed, but a start that goes back would break the order that the lookup
  // bisects.
  if (set->used && logical_line < set->maps[set->used - 1].first_logical_line)
    support_check_failed("line-map");
  if (set->used == set->allocated) {
    // Room goes 0, 256, 768. Growing may move the array, so maps refer to each other by index and
    // not by pointer.
    set->allocated = 2 * set->allocated + 256;
    set->maps = (source_line_map *) realloc_or_exit(set->maps,
                                                    set->allocated * sizeof(source_line_map));
  }
  // The first map enters whatever the caller says, so resolve_leave can count on a last map.
  if (set->used == 0)
    reason = map_enter;
  if (reason == map_leave)
    resolve_leave(set, logical_line, &reason, &kind, &name, &source_line);
  source_line_map *m = &set->maps[set->used++];
  m->reason = (uint8_t) reason;
  m->system_header_kind = (uint8_t) kind;
  m->first_logical_line = logical_line;
  m->file_name = name;
  m->first_source_line = source_line;
  if (reason == map_enter) {
    set->depth++;
    // The count already includes this map, so the includer is at used - 2; for the first map that
    // gives -1, meaning no includer.
    m->including_map = (int32_t) set->used - 2;
    if (set->trace) {
      for (uint32_t i = 1; i < set->depth; i++)
        putc('.', stderr);
      fprintf(stderr, " %s\n", name);
    }
  } else if (reason == map_rename)
    m->including_map = m[-1].including_map;
  else {
    // The last map has an includer here, since resolve_leave turns a leave without one into a
    // rename.
    set->depth--;
    m->including_map = set->maps[m[-1].including_map].including_map;
  }
  return m;
}

const source_line_map *line_maps_lookup(const source_line_maps *set, uint32_t line)
{
  if (set->used == 0)
    support_check_failed("line-map");
  uint32_t low = 0, high = set->used;
  while (high - low > 1) {
    uint32_t middle = (low + high) / 2;
    if (set->maps[middle].first_logical_line > line)
      high = middle;
    else
      low = middle;
  }
  return &set->maps[low];
}

void line_maps_print_includers(source_line_maps *set, const source_line_map *map,
                               FILE *stream)
{
  if (map->including_map < 0 || map->including_map == set->last_listed)
    return;
  set->last_listed = map->including_map;
  const source_line_map *m = &set->maps[map->including_map];
  fprintf(stream, "In file included from %s:%u", m->file_name, map_last_source_line(set, m));
  while (m->including_map >= 0) {
    m = &set->maps[m->including_map];
    fprintf(stream, ",\n                 from %s:%u", m->file_name,
            map_last_source_line(set, m));
  }
  fputs(":\n", stream);
}

void line_maps_free(source_line_maps *set)
{
  // When every file was left, the last map has no includer and nothing is reported.
  if (set->used) {
    const source_line_map *m = &set->maps[set->used - 1];
    while (m->including_map >= 0) {
      fprintf(stderr, "line-map: file \"%s\" entered but not left\n", m->file_name);
      m = &set->maps[m->including_map];
    }
  }
  free(set->maps);
  set->maps = nullptr;
  set->used = set->allocated = 0;
}
