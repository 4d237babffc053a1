/* support/ggc-roots.cc: the collector's roots and cache tables, the
   marking of trees and rtxes from them, and the per-code statistics of
   the memory report. */
#include "support/support.h"
#include "support/support-internal.h"

struct kol_registered_root {
  kol_registered_root *next;
  void *base;
  uint32_t count;               /* elements */
  uint32_t stride;              /* bytes from one element to the next */
  kol_root_marker mark;         /* called with each element's address */
};

struct kol_cache_table_entry {
  kol_cache_table_entry *next;
  open_hash_table *table;
  kol_marked_test is_marked;    /* entries it rejects are dropped */
  kol_entry_marker mark;        /* for kept entries, or null */
};

const kol_node_kind *kol_tree_kind;
const kol_node_kind *kol_rtx_kind;

static kol_registered_root *kol_roots;           /* newest first */
static kol_cache_table_entry *kol_cache_tables;  /* newest first */
/* The stack of objects marked but not yet scanned, in use only while
   marking; its block is kept from one collection to the next. */
static uintptr_t *kol_pending_entries;
static size_t kol_pending_capacity;
uintptr_t *kol_pending_next, *kol_pending_end;
bool kol_defer_rtx_scans;
static bool kol_marking;
static kol_statistics_record *kol_statistics;    /* during the memory report */

/* Registration. */

void kol_register_root(void *base, uint32_t count, uint32_t stride,
                       kol_root_marker mark)
{
  auto *root = (kol_registered_root *) malloc_or_exit(sizeof(kol_registered_root));
  root->base = base;
  root->count = count;
  root->stride = stride;
  root->mark = mark;
  root->next = kol_roots;
  kol_roots = root;
}

static void mark_rtx_element(void *element)
{
  kol_mark_rtx(*(void **) element);
}

static void mark_tree_element(void *element)
{
  kol_mark_tree(*(void **) element);
}

static void mark_rtx_array_element(void *element)
{
  if (growable_array *a = *(growable_array **) element)
    for (uint64_t i = 0; i < a->allocated; i++)
      kol_mark_rtx(*(void **) growable_array_at(a, i));
}

static void mark_tree_array_element(void *element)
{
  if (growable_array *a = *(growable_array **) element)
    for (uint64_t i = 0; i < a->allocated; i++)
      kol_mark_tree(*(void **) growable_array_at(a, i));
}

static bool mark_table_key(chain_hash_entry *entry, void *)
{
  kol_mark_tree((void *) entry->key);
  return true;
}

static void mark_tree_table_element(void *element)
{
  if (chain_hash_table *table = *(chain_hash_table **) element)
    chain_hash_walk(table, mark_table_key, nullptr);
}

void kol_register_rtx_root(void *base, uint32_t count)
{
  kol_register_root(base, count, 8, mark_rtx_element);
}

void kol_register_tree_root(void *base, uint32_t count)
{
  kol_register_root(base, count, 8, mark_tree_element);
}

void kol_register_rtx_array_root(void *base, uint32_t count)
{
  kol_register_root(base, count, 8, mark_rtx_array_element);
}

void kol_register_tree_array_root(void *base, uint32_t count)
{
  kol_register_root(base, count, 8, mark_tree_array_element);
}

void kol_register_tree_table_root(void *base, uint32_t count)
{
  kol_register_root(base, count, 8, mark_tree_table_element);
}

void kol_del_root(void *base)
{
  for (kol_registered_root **link = &kol_roots; *link; link = &(*link)->next)
    if ((*link)->base == base) {
      kol_registered_root *root = *link;
      *link = root->next;
      free(root);
      return;
    }
  support_internal_error("kol-common", 169, "kol_del_root");
}

void kol_register_cache_table(open_hash_table *table, kol_marked_test is_marked,
                              kol_entry_marker mark)
{
  auto *entry = (kol_cache_table_entry *) malloc_or_exit(sizeof(kol_cache_table_entry));
  entry->table = table;
  entry->is_marked = is_marked ? is_marked : kol_is_marked;
  entry->mark = mark;
  entry->next = kol_cache_tables;
  kol_cache_tables = entry;
}

void *kol_alloc_zeroed(size_t bytes)
{
  void *object = kol_alloc_object(bytes);
  memset(object, 0, bytes);
  return object;
}

/* Marking. */

void kol_queue_entry(uintptr_t entry)
{
  if (!kol_marking)
    support_internal_error("kol-common", __LINE__, "kol_mark_tree");
  size_t count = size_t(kol_pending_next - kol_pending_entries);
  if (count == kol_pending_capacity) {
    kol_pending_capacity = kol_pending_capacity ? 2 * kol_pending_capacity : 4096;
    kol_pending_entries = (uintptr_t *) realloc_or_exit(kol_pending_entries,
                                                        kol_pending_capacity * sizeof(uintptr_t));
  }
  kol_pending_entries[count] = entry;
  kol_pending_next = kol_pending_entries + count + 1;
  kol_pending_end = kol_pending_entries + kol_pending_capacity;
}

void kol_mark_tree_field_later(void *const *field)
{
  if (uintptr_t(field) & kol_entry_kind_mask)
    support_internal_error("kol-common", __LINE__, "kol_mark_tree_field_later");
  kol_push_entry(uintptr_t(field) | kol_entry_field);
}

void kol_count_rtx(const void *rtx)
{
  if (!kol_statistics || !kol_rtx_kind || !kol_rtx_kind->code_of)
    return;
  unsigned code = unsigned(kol_rtx_kind->code_of(rtx)) & 0xff;
  kol_statistics->rtx_count[code]++;
  kol_statistics->rtx_bytes[code] += kol_object_size(rtx);
}

void kol_scan_rtx(void *rtx)
{
  kol_count_rtx(rtx);
  if (kol_rtx_kind && kol_rtx_kind->scan)
    kol_rtx_kind->scan(rtx);
}

static void count_tree(const void *tree)
{
  if (!kol_statistics || !kol_tree_kind || !kol_tree_kind->code_of)
    return;
  unsigned code = unsigned(kol_tree_kind->code_of(tree)) & 0xff;
  kol_statistics->tree_count[code]++;
  kol_statistics->tree_bytes[code] += kol_object_size(tree);
}

/* Scans queued objects until none is left; scanning may queue more.  An
   entry taken from the stack waits in a small ring while the scans of the
   ones taken before it run, so that the fetch of its object, started as
   it entered the ring, has finished by the time it is scanned: nearly
   every object marked is out of the caches.  The order of the scans does
   not change what is marked. */
static constexpr unsigned kol_scan_delay = 8;

/* By kind, the offsets of the second to fourth lines to fetch; a kind
   that has fewer lines fetches its first line again, which costs less
   than a branch on the kind (the kinds come mixed and mispredict). */
struct kol_prefetch_offsets {
  uint8_t line[8][3];
};

static constexpr kol_prefetch_offsets make_prefetch_offsets()
{
  kol_prefetch_offsets t{};
  t.line[kol_entry_tree_2][0] = 64;
  t.line[kol_entry_rtx_2][0] = 64;
  t.line[kol_entry_tree_4][0] = 64;
  t.line[kol_entry_tree_4][1] = 128;
  t.line[kol_entry_tree_4][2] = 192;
  return t;
}

static constexpr kol_prefetch_offsets kol_prefetch_lines = make_prefetch_offsets();

static inline void prefetch_entry(uintptr_t entry)
{
  const char *object = (const char *) (entry & ~kol_entry_kind_mask);
  const uint8_t *lines = kol_prefetch_lines.line[entry & kol_entry_kind_mask];
  __builtin_prefetch(object);
  __builtin_prefetch(object + lines[0]);
  __builtin_prefetch(object + lines[1]);
  __builtin_prefetch(object + lines[2]);
}

/* Counts OBJECT for the memory report when COUNTING, and scans it. */
static inline void count_and_scan(void *object, bool counting, void (*count)(const void *),
                                  void (*scan)(void *))
{
  if (__builtin_expect(counting, 0))
    count(object);
  scan(object);
}

/* The scan of a kind that has none: its nodes are leaves. */
static void scan_nothing(void *) {}

/* SCAN_TREE and SCAN_RTX are the kinds' scans, and COUNTING whether a
   memory report is being made, read once per drain (neither changes
   while marking); an rtx is scanned as kol_scan_rtx would, without its
   call. */
static inline void scan_entry(uintptr_t entry, bool counting, void (*scan_tree)(void *),
                              void (*scan_rtx)(void *))
{
  void *object = (void *) (entry & ~kol_entry_kind_mask);
  switch (entry & kol_entry_kind_mask) {
  case kol_entry_tree_1:
  case kol_entry_tree_2:
  case kol_entry_tree_4: count_and_scan(object, counting, count_tree, scan_tree); return;
  case kol_entry_rtx_1:
  case kol_entry_rtx_2: count_and_scan(object, counting, kol_count_rtx, scan_rtx); return;
  case kol_entry_field: kol_mark_tree(*(void **) object); return;
  default: support_internal_error("kol-common", __LINE__, "scan_entry");
  }
}

static void drain_pending_trees()
{
  void (*scan_tree)(void *) =
      kol_tree_kind && kol_tree_kind->scan ? kol_tree_kind->scan : scan_nothing;
  void (*scan_rtx)(void *) = kol_rtx_kind && kol_rtx_kind->scan ? kol_rtx_kind->scan : scan_nothing;
  bool counting = kol_statistics != nullptr;
  /* A slot holding 0 is empty: no entry is 0, since no object or field is
     at address 0.  Each turn moves one entry from the stack into the ring
     and scans the one it displaces, the oldest; when the stack is empty,
     the oldest entry left in the ring is scanned, which may push more. */
  uintptr_t ring[kol_scan_delay] = {};
  unsigned slot = 0;
  for (;;) {
    while (kol_pending_next != kol_pending_entries) {
      uintptr_t entry = *--kol_pending_next;
      prefetch_entry(entry);
      uintptr_t due = ring[slot];
      ring[slot] = entry;
      slot = (slot + 1) % kol_scan_delay;
      if (due)
        scan_entry(due, counting, scan_tree, scan_rtx);
    }
    unsigned empty = 0;
    for (; empty < kol_scan_delay && !ring[slot]; empty++)
      slot = (slot + 1) % kol_scan_delay;
    if (empty == kol_scan_delay)
      return;
    uintptr_t due = ring[slot];
    ring[slot] = 0;
    slot = (slot + 1) % kol_scan_delay;
    scan_entry(due, counting, scan_tree, scan_rtx);
  }
}

static int sweep_cache_slot(void **slot, void *data)
{
  auto *cache = (kol_cache_table_entry *) data;
  if (!cache->is_marked(*slot))
    open_hash_clear_slot(cache->table, slot);
  else if (cache->mark)
    cache->mark(*slot);
  return 1;
}

void kol_mark_all_roots()
{
  kol_marking = true;
  kol_pending_next = kol_pending_entries;
  kol_pending_end = kol_pending_entries + kol_pending_capacity;
  kol_defer_rtx_scans = true;
  for (kol_registered_root *root = kol_roots; root; root = root->next) {
    char *element = (char *) root->base;
    for (uint32_t i = 0; i < root->count; i++, element += root->stride)
      root->mark(element);
  }
  drain_pending_trees();

  kol_defer_rtx_scans = false;
  for (kol_cache_table_entry *cache = kol_cache_tables; cache; cache = cache->next)
    open_hash_walk(cache->table, sweep_cache_slot, cache);
  drain_pending_trees();
  kol_marking = false;
  kol_pending_end = kol_pending_next;
}

/* Statistics of the memory report. */

static unsigned long scaled(uint64_t x)
{
  return (unsigned long) (x < 10240 ? x : x < 10485760 ? x / 1024 : x / 1048576);
}

static char scale_label(uint64_t x)
{
  return x < 10240 ? ' ' : x < 10485760 ? 'k' : 'M';
}

static void print_code_table(FILE *stream, const char *title, const kol_node_kind *kind,
                             const uint32_t *counts, const uint64_t *bytes,
                             uint32_t total_count, uint64_t total_bytes)
{
  fprintf(stream, "\n%-17s%10s %16s %10s\n", title, "Number", "Bytes", "% Total");
  int codes = kind ? kind->code_count : 0;
  for (int code = 0; code < codes && code < 256; code++)
    if (counts[code])
      fprintf(stream, "%-17s%10u%16lu%c %10.3f\n",
              kind->code_name ? kind->code_name(code) : "?", counts[code],
              scaled(bytes[code]), scale_label(bytes[code]),
              100.0 * double(bytes[code]) / double(total_bytes));
  fprintf(stream, "%-17s%10u%16lu%c\n", "Total", total_count, scaled(total_bytes),
          scale_label(total_bytes));
}

void kol_print_node_statistics(FILE *stream, kol_statistics_record *stats)
{
  kol_statistics = stats;
  kol_collect_if_due();
  for (int code = 0; code < 256; code++) {
    stats->total_tree_count += stats->tree_count[code];
    stats->total_tree_bytes += stats->tree_bytes[code];
    stats->total_rtx_count += stats->rtx_count[code];
    stats->total_rtx_bytes += stats->rtx_bytes[code];
  }
  print_code_table(stream, "Tree", kol_tree_kind, stats->tree_count, stats->tree_bytes,
                   stats->total_tree_count, stats->total_tree_bytes);
  print_code_table(stream, "RTX", kol_rtx_kind, stats->rtx_count, stats->rtx_bytes,
                   stats->total_rtx_count, stats->total_rtx_bytes);
  kol_statistics = nullptr;
}
