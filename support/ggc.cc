/* support/ggc.cc: the collected heap: pages of equal-sized objects whose
   in-use bits double as mark bits, the page directory, contexts, and the
   mark-and-sweep collection. */
#include "support/support.h"
#include "support/support-internal.h"

#include <sys/mman.h>
/* The leak checker scans the C library's heap for pointers but not
   mappings of our own: the collected heap holds the only pointers to
   some malloc'd blocks, so its batches are named to it as roots. */
#ifdef SUPPORT_SANITIZER_ALLOCATOR
#include <sanitizer/lsan_interface.h>
#endif

static constexpr unsigned kol_page_shift = 12;
static constexpr size_t kol_page_bytes = size_t(1) << kol_page_shift;
/* Pages are taken from the system in batches of 2 MiB aligned to their
   size, which the kernel may back with one huge page each: the RTL of a
   large function fills hundreds of them, and a fault and a TLB entry per
   4 KiB page cost more than the rest of its first use. */
static constexpr unsigned kol_batch_pages = 512;
static constexpr size_t kol_batch_bytes = size_t(kol_batch_pages) << kol_page_shift;
static constexpr uint64_t kol_minimum_threshold = 4 * 1024 * 1024;
/* The least allocated between two collections: each one marks the whole
   live heap, and at 1.3 times a small live heap that would come every few
   MiB of a function's short-lived RTL. */
static constexpr uint64_t kol_minimum_allocation = 8 * 1024 * 1024;

/* Object sizes that are not powers of two, each a multiple of 8; they
   take the orders from 64 on.  24 holds the rtxes of two operands (SET,
   REG, MEM, PLUS, EXPR_LIST and most others), the commonest objects of a
   function's RTL, which would waste a quarter of a 32-byte object and
   spread the insn chain over a third more cache lines.  An object of 24
   bytes or fewer needs no more than 8-byte alignment: a type's size is a
   multiple of its alignment. */
static constexpr uint64_t kol_extra_sizes[] = {208, 48, 24};
static_assert(64 + sizeof kol_extra_sizes / sizeof kol_extra_sizes[0]
              == kol_order_count);

struct kol_order_tables {
  uint64_t object_size[kol_order_count];
  uint32_t objects_per_page[kol_order_count];
  uint8_t order_of_size[257];   /* order for requests of 0..256 bytes */
};

static constexpr kol_order_tables make_order_tables()
{
  kol_order_tables t{};
  for (unsigned order = 0; order < kol_order_count; order++) {
    uint64_t size = order < 64 ? uint64_t(1) << order : kol_extra_sizes[order - 64];
    t.object_size[order] = size;
    uint64_t per_page = kol_page_bytes / size;
    t.objects_per_page[order] = per_page ? uint32_t(per_page) : 1;
  }
  /* Powers of two first: 0-8 order 3, 9-16 order 4, ... 129-256 order 8. */
  unsigned order = 3;
  for (unsigned bytes = 0; bytes <= 256; bytes++) {
    while (bytes > (1u << order))
      order++;
    t.order_of_size[bytes] = uint8_t(order);
  }
  /* Each extra size takes the entries from its own size downwards that
     mapped to the same order as its own size. */
  for (unsigned extra = 64; extra < kol_order_count; extra++) {
    unsigned size = unsigned(t.object_size[extra]);
    uint8_t old = t.order_of_size[size];
    for (unsigned i = size; i > 0 && t.order_of_size[i] == old; i--)
      t.order_of_size[i] = uint8_t(extra);
  }
  return t;
}

static constexpr kol_order_tables kol_orders = make_order_tables();

static constexpr bool constant_orders_match()
{
  for (unsigned bytes = 0; bytes <= 256; bytes++)
    if (kol_order_of_constant_size(bytes) != kol_orders.order_of_size[bytes])
      return false;
  return true;
}
static_assert(constant_orders_match());

static constexpr kol_small_orders copy_small_orders()
{
  kol_small_orders t{};
  for (unsigned bytes = 0; bytes <= 256; bytes++)
    t.order[bytes] = kol_orders.order_of_size[bytes];
  return t;
}

const kol_small_orders kol_order_of_small_size = copy_small_orders();

/* A batch of pages, or the block of one large object (from the C
   library, with a page of slack to align it); the header is malloc'd. */
struct kol_page_batch {
  kol_page_batch *next;
  char *block; /* as mmap or the C library gave it */
  size_t block_bytes;
  bool mapped;                                 /* a batch of pages, from mmap */
  uint64_t pages_in_use[kol_batch_pages / 64]; /* bit i: page i holds objects */
};

struct kol_page {
  kol_page *next;               /* in its order's list or a free list */
  size_t bytes;                 /* of the page, or of the large block */
  char *page;                   /* page-aligned start of the objects */
  kol_page_batch *batch;
  uint64_t *saved_in_use;       /* bits of an outer context; on demand */
  uint16_t context_depth;       /* depth at which the page was made */
  uint16_t free_count;
  uint8_t order;
  uint64_t in_use[];            /* one bit per object, then a sentinel bit */
};
static_assert(sizeof(kol_page) == 48, "the memory report counts 48 bytes per entry");

struct kol_page_list {
  kol_page *head; /* pages that take new objects come first */
  kol_page *tail;
};

/* The directory: per distinct value of the high 32 address bits, 256
   second-level tables (bits 24-31) of 4096 entries (bits 12-23). */
static constexpr unsigned kol_directory_fanout = 256;
static constexpr unsigned kol_directory_table_size = 1u << (24 - kol_page_shift);

struct kol_directory_block {
  kol_directory_block *next;
  uint32_t high_bits;
  kol_page **tables[kol_directory_fanout];
};

uint64_t kol_allocated_bytes;
uint64_t kol_collection_threshold = kol_minimum_threshold;
unsigned kol_context_depth;
uint64_t kol_collection_count;

/* The pages made while a context is open, so that leaving one visits
   those instead of every page of the heap.  A context's part of the log
   is read only while no page has been returned since it was entered
   (returning pages may free their entries and save bits of outer
   contexts); otherwise leaving walks every page. */
struct kol_context_mark {
  size_t first_logged_page;
  uint64_t page_releases; /* kol_page_releases when entered */
};
static kol_page **kol_context_pages;
static size_t kol_context_page_count, kol_context_page_limit;
static kol_context_mark *kol_context_marks; /* by the depth entered from */
static unsigned kol_context_mark_limit;
static uint64_t kol_page_releases;

static bool kol_is_set_up;
static uint64_t kol_live_bytes; /* found by the last collection */
bool kol_fill_only_roomy_pages;
static bool kol_reuse_only_roomy; /* kol_fill_only_roomy_pages at the last sweep */
/* Allocated after the last collection before the next is due. */
static uint64_t kol_collection_interval = kol_minimum_allocation;
static FILE *kol_debug_stream;
static uint64_t kol_bytes_obtained;      /* from the C library, in batches */
static kol_page_list kol_pages[kol_order_count];
/* Pages whose memory is not in use: one-page entries apart from the
   larger ones, so a search for a size never walks the other kind. */
static kol_page *kol_free_single_pages;
static kol_page *kol_free_large_pages;
static kol_page_batch *kol_batches;
static kol_directory_block *kol_page_directory;

static size_t in_use_words(unsigned order)
{
  return kol_orders.objects_per_page[order] / 64 + 1;
}

static size_t page_entry_bytes(unsigned order)
{
  return sizeof(kol_page) + 8 * in_use_words(order);
}

/* The order of a request above 256 bytes (below, a table has it): the
   smallest power of two from 2^9 up that holds it.  A request above 2^63
   bytes has no order (the orders past 63 are small) and cannot be met. */
unsigned kol_order_of_large_size(size_t bytes)
{
  unsigned order = 64 - __builtin_clzll(uint64_t(bytes) - 1);
  if (order >= 64)
    report_alloc_failure(bytes);
  return order < 9 ? 9 : order;
}

void kol_setup()
{
  /* The entry calls this for every input; the heap and its pages carry
     on from one compilation to the next. */
  if (kol_is_set_up)
    return;
  kol_is_set_up = true;
  kol_debug_stream = stdout;
  kol_collection_threshold = kol_minimum_threshold;
}

/* Directory. */

/* Stands for a second-level table not made yet (every entry null), so
   that a lookup tests no table pointer. */
static kol_page *kol_absent_table[kol_directory_table_size];

static kol_directory_block *directory_block(uintptr_t address, bool create)
{
  uint32_t high = uint32_t(uint64_t(address) >> 32);
  for (kol_directory_block *b = kol_page_directory; b; b = b->next)
    if (b->high_bits == high)
      return b;
  if (!create)
    return nullptr;
  auto *b = (kol_directory_block *) malloc_or_exit(sizeof(kol_directory_block));
  b->high_bits = high;
  for (kol_page **&table : b->tables)
    table = kol_absent_table;
  b->next = kol_page_directory;
  kol_page_directory = b;
  return b;
}

static void set_directory_entry(const char *page, kol_page *entry)
{
  uintptr_t a = uintptr_t(page);
  kol_directory_block *b = directory_block(a, entry != nullptr);
  if (!b)
    return;
  kol_page **&table = b->tables[(a >> 24) & 0xff];
  if (table == kol_absent_table) {
    if (!entry)
      return;
    table = (kol_page **) calloc_or_exit(kol_directory_table_size, sizeof(kol_page *));
  }
  table[(a >> kol_page_shift) & (kol_directory_table_size - 1)] = entry;
}

/* The block of the last lookup: the objects marked one after another
   nearly always share their high address bits.  At first a block that
   matches no address (a user address has its high bits clear), so that
   the lookup tests no block pointer. */
static constexpr kol_directory_block make_no_block()
{
  kol_directory_block b{};
  b.high_bits = ~uint32_t(0);
  for (kol_page **&table : b.tables)
    table = kol_absent_table;
  return b;
}
constinit static kol_directory_block kol_no_block = make_no_block();
static kol_directory_block *kol_last_directory_block = &kol_no_block;

[[noreturn]] __attribute__((cold, noinline)) static void page_lookup_failed()
{
  support_internal_error("kol-page", __LINE__, "page_of");
}

/* A lookup in another block than the last one's, or of an address in no
   page (which fails). */
__attribute__((noinline)) static kol_page *page_of_other_block(const void *object)
{
  uintptr_t a = uintptr_t(object);
  kol_directory_block *b = directory_block(a, false);
  if (!b)
    page_lookup_failed();
  kol_last_directory_block = b;
  kol_page *p = b->tables[(a >> 24) & 0xff][(a >> kol_page_shift) & (kol_directory_table_size - 1)];
  if (!p)
    page_lookup_failed();
  return p;
}

/* The page of A when it is in the last lookup's directory block, else
   null (another block, or no page: page_of_other_block tells which). */
static inline kol_page *page_in_last_block(uintptr_t a)
{
  kol_directory_block *b = kol_last_directory_block;
  if (__builtin_expect(b->high_bits != uint32_t(uint64_t(a) >> 32), 0))
    return nullptr;
  return b->tables[(a >> 24) & 0xff][(a >> kol_page_shift) & (kol_directory_table_size - 1)];
}

static inline kol_page *page_of(const void *object)
{
  kol_page *p = page_in_last_block(uintptr_t(object));
  if (__builtin_expect(!p, 0))
    return page_of_other_block(object);
  return p;
}

/* Pages and batches. */

static bool batch_in_use(const kol_page_batch *b)
{
  uint64_t any = 0;
  for (uint64_t word : b->pages_in_use)
    any |= word;
  return any != 0;
}

static unsigned page_index_in_batch(const kol_page *p)
{
  uintptr_t first = (uintptr_t(p->batch->block) + kol_page_bytes - 1)
                    & ~uintptr_t(kol_page_bytes - 1);
  return unsigned((uintptr_t(p->page) - first) >> kol_page_shift);
}

static void set_page_in_use(kol_page *p, bool in_use)
{
  unsigned index = page_index_in_batch(p);
  uint64_t bit = uint64_t(1) << (index % 64);
  if (in_use)
    p->batch->pages_in_use[index / 64] |= bit;
  else
    p->batch->pages_in_use[index / 64] &= ~bit;
}

static kol_page *new_page_entry(unsigned order)
{
  return (kol_page *) calloc_or_exit(1, page_entry_bytes(order));
}

/* A block of kol_batch_bytes aligned to its size, from a mapping of
   twice that whose ends are given back. */
static char *map_batch_block()
{
  size_t span = 2 * kol_batch_bytes;
  void *area = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (area == MAP_FAILED)
    report_alloc_failure(kol_batch_bytes);
  uintptr_t start = uintptr_t(area);
  uintptr_t first = (start + kol_batch_bytes - 1) & ~uintptr_t(kol_batch_bytes - 1);
  uintptr_t end = start + span;
  if (first > start)
    munmap(area, first - start);
  if (end > first + kol_batch_bytes)
    munmap((void *) (first + kol_batch_bytes), end - first - kol_batch_bytes);
#ifdef MADV_HUGEPAGE
  /* Only a hint: without huge pages the batch is used as it is. */
  madvise((void *) first, kol_batch_bytes, MADV_HUGEPAGE);
#endif
#ifdef SUPPORT_SANITIZER_ALLOCATOR
  __lsan_register_root_region((void *) first, kol_batch_bytes);
#endif
  return (char *) first;
}

/* Takes a batch of pages from the system, or a block for one large
   object from the C library, and gives the pages after the first to the
   free-page list.  Returns the first page. */
static char *new_batch(unsigned order, size_t bytes, kol_page_batch **batch_out)
{
  bool small = bytes == kol_page_bytes;
  size_t block_bytes = small ? kol_batch_bytes : bytes + kol_page_bytes - 1;
  char *block = small ? map_batch_block() : (char *) malloc_or_exit(block_bytes);
  char *first = (char *) ((uintptr_t(block) + kol_page_bytes - 1)
                          & ~uintptr_t(kol_page_bytes - 1));
  unsigned pages = small ? kol_batch_pages : 1;

  auto *batch = (kol_page_batch *) calloc_or_exit(1, sizeof(kol_page_batch));
  batch->block = block;
  batch->block_bytes = block_bytes;
  batch->mapped = small;
  batch->next = kol_batches;
  kol_batches = batch;
  kol_bytes_obtained += block_bytes;

  for (unsigned i = 1; i < pages; i++) {
    kol_page *e = new_page_entry(order);
    e->bytes = kol_page_bytes;
    e->page = first + i * kol_page_bytes;
    e->batch = batch;
    e->order = uint8_t(order);
    e->next = kol_free_single_pages;
    kol_free_single_pages = e;
  }
  *batch_out = batch;
  return first;
}

/* Unlinks and returns the first free-page entry of BYTES, or null. */
static kol_page *take_free_page(size_t bytes)
{
  kol_page **link = bytes == kol_page_bytes ? &kol_free_single_pages
                                            : &kol_free_large_pages;
  /* Every entry of the one-page list has one page. */
  for (; *link; link = &(*link)->next)
    if (bytes == kol_page_bytes || (*link)->bytes == bytes) {
      kol_page *p = *link;
      *link = p->next;
      return p;
    }
  return nullptr;
}

/* A page entry's malloc'd bits, seldom there: most pages have none, and
   a call of free costs more than the test. */
static inline void free_side_bits(uint64_t *bits)
{
  if (bits)
    free(bits);
}

static kol_page *alloc_page(unsigned order)
{
  size_t objects = kol_orders.objects_per_page[order];
  size_t bytes = objects * kol_orders.object_size[order];
  if (bytes < kol_page_bytes)
    bytes = kol_page_bytes;

  kol_page *entry = nullptr;
  char *page;
  kol_page_batch *batch;
  if (kol_page *p = take_free_page(bytes)) {
    page = p->page;
    batch = p->batch;
    if (p->order == order) {
      entry = p;
      memset(entry, 0, page_entry_bytes(order));
    } else {
      free_side_bits(p->saved_in_use);
      free(p);
    }
  } else {
    page = new_batch(order, bytes, &batch);
  }
  if (!entry)
    entry = new_page_entry(order);

  entry->bytes = bytes;
  entry->page = page;
#ifdef ZORB_CHECKING
  /* object_index takes an object's offset from its address alone. */
  if (uintptr_t(page) & (kol_page_bytes - 1))
    support_internal_error("kol-page", __LINE__, "alloc_page");
#endif
  entry->batch = batch;
  entry->context_depth = uint16_t(kol_context_depth);
  if (kol_context_depth) {
    if (kol_context_page_count == kol_context_page_limit) {
      kol_context_page_limit = kol_context_page_limit ? 2 * kol_context_page_limit : 256;
      kol_context_pages = (kol_page **) realloc_or_exit(
          kol_context_pages, kol_context_page_limit * sizeof(kol_page *));
    }
    kol_context_pages[kol_context_page_count++] = entry;
  }
  entry->order = uint8_t(order);
  entry->free_count = uint16_t(objects);
  entry->in_use[objects / 64] = uint64_t(1) << (objects % 64);
  set_page_in_use(entry, true);
  set_directory_entry(page, entry);
  return entry;
}

static void kol_return_page(kol_page *p)
{
  set_directory_entry(p->page, nullptr);
  set_page_in_use(p, false);
  free_side_bits(p->saved_in_use);
  p->saved_in_use = nullptr;
  kol_page **list = p->bytes == kol_page_bytes ? &kol_free_single_pages
                                               : &kol_free_large_pages;
  p->next = *list;
  *list = p;
}

static void release_free_list(kol_page **link)
{
  while (kol_page *p = *link) {
    if (!batch_in_use(p->batch)) {
      *link = p->next;
      free_side_bits(p->saved_in_use);
      free(p);
    } else {
      link = &p->next;
    }
  }
}

size_t kol_mapped_batches(void **blocks, size_t room)
{
  size_t count = 0;
  for (kol_page_batch *b = kol_batches; b; b = b->next)
    if (b->mapped) {
      if (count < room)
        blocks[count] = b->block;
      count++;
    }
  return count;
}

void kol_for_each_page_in_use(void (*fn)(const char *start, size_t bytes))
{
  for (kol_page_batch *b = kol_batches; b; b = b->next)
    if (b->mapped)
      for (unsigned i = 0; i < kol_batch_pages; i++)
        if ((b->pages_in_use[i / 64] >> (i % 64)) & 1)
          fn(b->block + (size_t) i * kol_page_bytes, kol_page_bytes);
}

void kol_unmap_batch(void *block)
{
#ifdef SUPPORT_SANITIZER_ALLOCATOR
  __lsan_unregister_root_region(block, kol_batch_bytes);
#endif
  munmap(block, kol_batch_bytes);
}

/* Gives every batch with no page in use back to the C library. */
static void kol_release_free_pages()
{
  kol_page_releases++;
  release_free_list(&kol_free_single_pages);
  release_free_list(&kol_free_large_pages);
  kol_page_batch **link = &kol_batches;
  while (kol_page_batch *b = *link) {
    if (!batch_in_use(b)) {
      *link = b->next;
      kol_bytes_obtained -= b->block_bytes;
      if (b->mapped) {
#ifdef SUPPORT_SANITIZER_ALLOCATOR
        __lsan_unregister_root_region(b->block, b->block_bytes);
#endif
        munmap(b->block, b->block_bytes);
      } else
        free(b->block);
      free(b);
    } else {
      link = &b->next;
    }
  }
}

/* Page lists. */

static void unlink_page(kol_page_list &list, kol_page *prev, kol_page *p)
{
  if (prev)
    prev->next = p->next;
  else
    list.head = p->next;
  if (list.tail == p)
    list.tail = prev;
  p->next = nullptr;
}

static void push_page_head(kol_page_list &list, kol_page *p)
{
  p->next = list.head;
  list.head = p;
  if (!list.tail)
    list.tail = p;
}

static void push_page_tail(kol_page_list &list, kol_page *p)
{
  p->next = nullptr;
  if (list.tail)
    list.tail->next = p;
  else
    list.head = p;
  list.tail = p;
}

/* Whether the free objects of P, a page of OBJECTS, are to be handed out. */
static inline bool page_takes_objects(const kol_page *p, size_t objects)
{
  return p->free_count > 0 && (!kol_reuse_only_roomy || 2 * size_t(p->free_count) >= objects);
}

/* Allocation: each order bumps through a run of free objects of the
   page at the head of its list, and only sets the run's in-use bits and
   counts them off the page's free count when the run ends or when the
   bits are read (a collection, leaving a context, a report). */

kol_bump_run kol_runs[kol_order_count];

static kol_page *run_page(const kol_bump_run &run)
{
  return (kol_page *) run.page;
}

/* The objects of a run were free when it started, and none is marked
   before the run is flushed (a collection flushes the runs first; leaving
   a context ORs in an outer context's saved bits, which the in-use bits
   already hold): all FIRST..END are newly set.  The checking build checks
   it. */
static void set_in_use_range(kol_page *p, size_t first, size_t end)
{
  p->free_count = uint16_t(p->free_count - (end - first));
  [[maybe_unused]] uint64_t already_set = 0;
  while (first < end) {
    size_t word = first / 64, bit = first % 64;
    size_t count = end - first < 64 - bit ? end - first : 64 - bit;
    uint64_t mask = (count == 64 ? ~uint64_t(0) : (uint64_t(1) << count) - 1) << bit;
#ifdef ZORB_CHECKING
    already_set |= mask & p->in_use[word];
#endif
    p->in_use[word] |= mask;
    first += count;
  }
#ifdef ZORB_CHECKING
  if (already_set)
    support_internal_error("kol-page", __LINE__, "set_in_use_range");
#endif
}

/* Records the objects of ORDER's run handed out so far in its page. */
static void flush_run(unsigned order)
{
  kol_bump_run &run = kol_runs[order];
  if (!run.page)
    return;
  size_t end = run.next == run.limit ? run.end_index
                                     : size_t(run.next - run_page(run)->page) / run.object_size;
  set_in_use_range(run_page(run), run.first_index, end);
  run.first_index = uint32_t(end);
}

static void flush_all_runs()
{
  for (unsigned order = 0; order < kol_order_count; order++)
    flush_run(order);
}

/* Collections move, clear and return pages: the runs start again from
   the lists. */
static void drop_all_runs()
{
  flush_all_runs();
  memset(kol_runs, 0, sizeof kol_runs);
}

/* Starts ORDER's run at the first free object of P at or after FROM;
   false if there is none. */
static bool start_run(unsigned order, kol_page *p, size_t from)
{
  size_t objects = kol_orders.objects_per_page[order];
  size_t words = in_use_words(order);
  size_t first = objects;
  for (size_t w = from / 64; w < words; w++) {
    uint64_t free_bits = ~p->in_use[w];
    if (w == from / 64)
      free_bits &= ~uint64_t(0) << (from % 64);
    if (free_bits) {
      first = w * 64 + __builtin_ctzll(free_bits);
      break;
    }
  }
  if (first >= objects)
    return false;
  /* The run ends at the next object in use; the sentinel bit after the
     last object stops it. */
  size_t end = first + 1;
  for (size_t w = end / 64;; w++) {
    uint64_t used = p->in_use[w];
    if (w == end / 64)
      used &= ~uint64_t(0) << (end % 64);
    if (used) {
      end = w * 64 + __builtin_ctzll(used);
      break;
    }
  }
  kol_bump_run &run = kol_runs[order];
  uint64_t size = kol_orders.object_size[order];
  run.page = p;
  run.object_size = size;
  run.first_index = uint32_t(first);
  run.end_index = uint32_t(end);
  run.next = p->page + first * size;
  run.limit = p->page + end * size;
  return true;
}

/* ORDER's run is used up: the next run of its page, or of the page
   after it, or of a new page. */
__attribute__((noinline)) static void *alloc_from_any_run(unsigned order)
{
  kol_page_list &list = kol_pages[order];
  kol_bump_run &run = kol_runs[order];
  bool have_run = false;
  if (kol_page *p = run_page(run)) {
    flush_run(order);
    run.page = nullptr;
    have_run = p->free_count > 0 && start_run(order, p, run.end_index);
    /* A full page goes behind the pages that still have room. */
    if (!have_run && p == list.head && p->free_count == 0 && p->next
        && page_takes_objects(p->next, kol_orders.objects_per_page[order])) {
      unlink_page(list, nullptr, p);
      push_page_tail(list, p);
    }
  }
  if (!have_run) {
    kol_page *p = list.head;
    if (!p || !page_takes_objects(p, kol_orders.objects_per_page[order])
        || !start_run(order, p, 0)) {
      p = alloc_page(order);
      push_page_head(list, p);
      if (!start_run(order, p, 0))
        support_internal_error("kol-page", __LINE__, "alloc_from_new_run");
    }
  }
  char *object = run.next;
  run.next = object + run.object_size;
  kol_allocated_bytes += run.object_size;
  return object;
}

/* The common case of a used-up run, with no call and few registers: its
   objects lie in one word of the bits, and the next run of the same page
   begins and ends in the word where it ended (after a collection the
   free objects of a page come in short gaps).  It flushes the run and
   starts the next one as flush_run and start_run would; when the next
   run is not found there it leaves the run flushed (so that flushing it
   again sets nothing) and answers false. */
static inline bool next_run_in_word(kol_bump_run &run, kol_page *p)
{
  size_t first = run.first_index, end = run.end_index;
  if (first >= end || first / 64 != (end - 1) / 64)
    return false;
  uint64_t mask = (~uint64_t(0) >> (63 - (end - 1) % 64)) & (~uint64_t(0) << (first % 64));
#ifdef ZORB_CHECKING
  if (p->in_use[first / 64] & mask)
    support_internal_error("kol-page", __LINE__, "next_run_in_word");
#endif
  p->in_use[first / 64] |= mask;
  p->free_count = uint16_t(p->free_count - (end - first));
  run.first_index = uint32_t(end);
  /* The bit at END is set (an object in use or the sentinel), so a free
     one above it is the first free object after the run. */
  size_t word = end / 64;
  uint64_t bits = p->in_use[word];
  uint64_t free_bits = ~bits & (~uint64_t(0) << (end % 64));
  if (!free_bits)
    return false;
  size_t next_first = word * 64 + __builtin_ctzll(free_bits);
  if (next_first >= kol_orders.objects_per_page[p->order])
    return false;
  /* 0 when NEXT_FIRST is the word's last bit: the end is in the next. */
  uint64_t used = bits & ~((uint64_t(2) << (next_first % 64)) - 1);
  if (!used)
    return false;
  size_t next_end = word * 64 + __builtin_ctzll(used);
  char *page = p->page;
  run.first_index = uint32_t(next_first);
  run.end_index = uint32_t(next_end);
  run.next = page + next_first * run.object_size;
  run.limit = page + next_end * run.object_size;
  return true;
}

/* ORDER's run is used up.  A call of its own, so that the inline common
   case saves no registers; the common case here saves none either. */
void *kol_alloc_from_new_run(unsigned order)
{
  kol_bump_run &run = kol_runs[order];
  kol_page *p = run_page(run);
  if (!p || !next_run_in_word(run, p))
    return alloc_from_any_run(order);
  char *object = run.next;
  run.next = object + run.object_size;
  kol_allocated_bytes += run.object_size;
  return object;
}

/* Whether OBJECT was handed out by its order's run and not yet recorded
   in its page's bits. */
static bool in_unflushed_run(const kol_page *p, size_t index)
{
  const kol_bump_run &run = kol_runs[p->order];
  return run.page == p && index >= run.first_index
         && index < size_t(run.next - p->page) / run.object_size;
}

/* For the sizes that are not powers of two, (offset * multiplier) >>
   kol_reciprocal_shift is offset / size for every offset within a page:
   marking divides once per object, and a division costs more than the
   rest of the lookup. */
static constexpr unsigned kol_reciprocal_shift = 32;

struct kol_index_multiplier_table {
  uint64_t m[kol_order_count];
};

static constexpr uint64_t reciprocal_of(uint64_t size)
{
  return ((uint64_t(1) << kol_reciprocal_shift) + size - 1) / size;
}

static constexpr bool reciprocals_exact()
{
  for (uint64_t size : kol_extra_sizes) {
    if (size % 8)
      return false;
    for (uint64_t offset = 0; offset < kol_page_bytes; offset++)
      if ((offset * reciprocal_of(size)) >> kol_reciprocal_shift != offset / size)
        return false;
  }
  return true;
}
static_assert(reciprocals_exact());

/* (offset * kol_index_multipliers[order]) >> kol_reciprocal_shift is the
   index of the object at OFFSET of a page of ORDER, whatever the order:
   a shift for the powers of two, the reciprocal for the other sizes (a
   large object is alone on its pages, at offset 0). */
static constexpr kol_index_multiplier_table make_index_multipliers()
{
  kol_index_multiplier_table t{};
  for (unsigned order = 0; order < kol_order_count; order++) {
    if (order >= 64)
      t.m[order] = reciprocal_of(kol_orders.object_size[order]);
    else if (order <= kol_reciprocal_shift)
      t.m[order] = uint64_t(1) << (kol_reciprocal_shift - order);
  }
  return t;
}

static constexpr kol_index_multiplier_table kol_index_multipliers = make_index_multipliers();

static constexpr bool index_multipliers_exact()
{
  for (unsigned order = 0; order < kol_order_count; order++) {
    uint64_t size = kol_orders.object_size[order];
    for (uint64_t offset = 0; offset < kol_page_bytes; offset += 8)
      if ((offset * kol_index_multipliers.m[order]) >> kol_reciprocal_shift != offset / size)
        return false;
  }
  return true;
}
static_assert(index_multipliers_exact());

/* A page's objects start at its page-aligned address, and a large object
   at the start of its first page, so the offset needs no load of P. */
static size_t object_index(const kol_page *p, const void *object)
{
  size_t offset = size_t(uintptr_t(object) & (kol_page_bytes - 1));
  return size_t((offset * kol_index_multipliers.m[p->order]) >> kol_reciprocal_shift);
}

/* 1 when OBJECT of page P was already marked; else marks it. */
static inline int mark_in_page(kol_page *p, const void *object)
{
  size_t index = object_index(p, object);
  uint64_t bit = uint64_t(1) << (index % 64);
  if (p->in_use[index / 64] & bit)
    return 1;
  p->in_use[index / 64] |= bit;
  p->free_count--;
  return 0;
}

/* OBJECT is in another directory block than the last lookup's, or in no
   page (which fails there). */
__attribute__((noinline)) static int mark_once_of_other_block(const void *object)
{
  return mark_in_page(page_of_other_block(object), object);
}

/* The uncommon lookup is a tail call, so that the common case saves no
   register. */
int kol_mark_once(const void *object)
{
  kol_page *p = page_in_last_block(uintptr_t(object));
  if (__builtin_expect(!p, 0))
    return mark_once_of_other_block(object);
  return mark_in_page(p, object);
}

/* The kinds of the stack entries of a tree and of an rtx of each order:
   how many cache lines one object of the order can touch, up to four. */
struct kol_entry_kind_tables {
  uint8_t tree[kol_order_count];
  uint8_t rtx[kol_order_count];
};

static constexpr kol_entry_kind_tables make_entry_kinds()
{
  kol_entry_kind_tables t{};
  for (unsigned order = 0; order < kol_order_count; order++) {
    uint64_t size = kol_orders.object_size[order];
    uint64_t lines = 4;
    if (size < kol_page_bytes) {
      lines = 1;
      for (uint64_t k = 0; k < kol_orders.objects_per_page[order]; k++) {
        uint64_t spans = ((k * size) % 64 + size - 1) / 64 + 1;
        lines = spans > lines ? spans : lines;
      }
    }
    t.tree[order] = uint8_t(lines == 1   ? kol_entry_tree_1
                            : lines == 2 ? kol_entry_tree_2
                                         : kol_entry_tree_4);
    t.rtx[order] = uint8_t(lines == 1 ? kol_entry_rtx_1 : kol_entry_rtx_2);
  }
  return t;
}

static constexpr kol_entry_kind_tables kol_entry_kinds = make_entry_kinds();

static inline void mark_tree_in_page(kol_page *p, void *tree)
{
  if (!mark_in_page(p, tree))
    kol_push_entry(uintptr_t(tree) | kol_entry_kinds.tree[p->order]);
}

/* TREE is in another directory block than the last lookup's, or in no
   page (which fails there). */
__attribute__((noinline)) static void mark_tree_of_other_block(void *tree)
{
  mark_tree_in_page(page_of_other_block(tree), tree);
}

/* Here rather than with the roots, so that the test of the mark bit is
   not a call of its own.  The uncommon lookups are tail calls, so that
   the common case saves no register. */
void kol_mark_present_tree(void *tree)
{
  kol_page *p = page_in_last_block(uintptr_t(tree));
  if (__builtin_expect(!p, 0))
    return mark_tree_of_other_block(tree);
  mark_tree_in_page(p, tree);
}

static inline void mark_rtx_in_page(kol_page *p, void *rtx)
{
  if (mark_in_page(p, rtx))
    return;
  if (kol_defer_rtx_scans)
    kol_push_entry(uintptr_t(rtx) | kol_entry_kinds.rtx[p->order]);
  else
    kol_scan_rtx(rtx);
}

__attribute__((noinline)) static void mark_rtx_of_other_block(void *rtx)
{
  mark_rtx_in_page(page_of_other_block(rtx), rtx);
}

void kol_mark_present_rtx(void *rtx)
{
  kol_page *p = page_in_last_block(uintptr_t(rtx));
  if (__builtin_expect(!p, 0))
    return mark_rtx_of_other_block(rtx);
  mark_rtx_in_page(p, rtx);
}

int kol_is_marked(const void *object)
{
  kol_page *p = page_of(object);
  size_t index = object_index(p, object);
  return ((p->in_use[index / 64] >> (index % 64)) & 1) || in_unflushed_run(p, index);
}

size_t kol_object_size(const void *object)
{
  return kol_orders.object_size[page_of(object)->order];
}

/* Collection. */

static void clear_marks(kol_page *p, unsigned order)
{
  size_t words = in_use_words(order);
  size_t objects = kol_orders.objects_per_page[order];
  memset(p->in_use, 0, words * 8);
  p->in_use[objects / 64] = uint64_t(1) << (objects % 64);
  p->free_count = uint16_t(objects);
}

static void kol_clear_all_marks()
{
  for (unsigned order = 2; order < kol_order_count; order++) {
    size_t words = in_use_words(order);
    for (kol_page *p = kol_pages[order].head; p; p = p->next) {
      if (p->context_depth < kol_context_depth) {
        if (!p->saved_in_use)
          p->saved_in_use = (uint64_t *) malloc_or_exit(words * 8);
        memcpy(p->saved_in_use, p->in_use, words * 8);
      }
      clear_marks(p, order);
    }
  }
}

/* ORs the saved bits of an outer context back in and recounts. */
static void kol_recalculate_in_use_p(kol_page *p)
{
  size_t words = in_use_words(p->order);
  size_t free_count = kol_orders.objects_per_page[p->order] + 1;
  for (size_t w = 0; w < words; w++) {
    p->in_use[w] |= p->saved_in_use[w];
    free_count -= __builtin_popcountll(p->in_use[w]);
  }
  if (free_count > kol_orders.objects_per_page[p->order])
    support_internal_error("kol-page", 1178, "kol_recalculate_in_use_p");
  p->free_count = uint16_t(free_count);
}

/* Walks the list as it was when the sweep began: counts the live bytes,
   returns empty pages, and moves pages that take new objects to the
   front and the others to the back; pages of outer contexts stay where
   they are. */
static void sweep_order(unsigned order)
{
  kol_page_list &list = kol_pages[order];
  size_t objects = kol_orders.objects_per_page[order];
  uint64_t size = kol_orders.object_size[order];
  kol_page *last = list.tail;
  kol_page *prev = nullptr;
  for (kol_page *p = list.head, *next; p; p = next) {
    next = p->next;
    bool was_last = p == last;
    kol_allocated_bytes += (objects - p->free_count) * size;
    bool takes = page_takes_objects(p, objects);
    if (p->context_depth < kol_context_depth || (takes && p->free_count < objects && !prev)
        || (!takes && !next)) {
      prev = p;                        /* already where it belongs */
    } else {
      unlink_page(list, prev, p);
      if (p->free_count == objects)
        kol_return_page(p);
      else if (takes)
        push_page_head(list, p);
      else
        push_page_tail(list, p);
    }
    if (was_last)
      break;
  }
  for (kol_page *q = list.head; q; q = q->next)
    if (q->context_depth != kol_context_depth && q->saved_in_use)
      kol_recalculate_in_use_p(q);
}

static void kol_sweep()
{
  kol_reuse_only_roomy = kol_fill_only_roomy_pages;
  for (unsigned order = 2; order < kol_order_count; order++)
    sweep_order(order);
}

/* Each collection marks the whole live heap, so the allocation between
   two grows with it: 8 MiB, or twice the live bytes less 8 MiB when that
   is more.  Marking then costs about half a byte per byte allocated
   however large the heap is, which peaks at about three times the live
   bytes; below 8 MiB live (SQLite's whole compile) the 8 MiB alone
   counts. */
static uint64_t interval_after(uint64_t live)
{
  uint64_t proportional = 2 * live > kol_minimum_allocation ? 2 * live - kol_minimum_allocation : 0;
  return proportional > kol_minimum_allocation ? proportional : kol_minimum_allocation;
}

/* Due at 1.3 times the threshold once the interval has been allocated
   since the last collection; a threshold of 0 makes it due at once. */
void kol_collect_if_due()
{
  if (kol_collection_threshold != 0
      && (double(kol_allocated_bytes) < 1.3 * double(kol_collection_threshold)
          || kol_allocated_bytes < kol_live_bytes + kol_collection_interval))
    return;
  if (collection_progress_hook)
    collection_progress_hook(1, kol_allocated_bytes);
  kol_collection_count++;
  kol_allocated_bytes = 0;
  drop_all_runs();
  kol_release_free_pages();
  kol_clear_all_marks();
  kol_mark_all_roots();
  kol_sweep();
  kol_collection_threshold = kol_allocated_bytes < kol_minimum_threshold
                                 ? kol_minimum_threshold : kol_allocated_bytes;
  kol_live_bytes = kol_allocated_bytes;
  kol_collection_interval = interval_after(kol_live_bytes);
  if (collection_progress_hook)
    collection_progress_hook(0, kol_allocated_bytes);
}

/* Contexts. */

void kol_push_context()
{
  if (kol_context_depth == 0xffff)
    support_internal_error("kol-page", 1140, "kol_push_context");
  if (kol_context_depth == kol_context_mark_limit) {
    kol_context_mark_limit = kol_context_mark_limit ? 2 * kol_context_mark_limit : 8;
    kol_context_marks = (kol_context_mark *) realloc_or_exit(
        kol_context_marks, kol_context_mark_limit * sizeof(kol_context_mark));
  }
  kol_context_marks[kol_context_depth] = {kol_context_page_count, kol_page_releases};
  kol_context_depth++;
}

void kol_leave_context()
{
  if (kol_context_depth == 0)
    support_internal_error("kol-page", __LINE__, "kol_leave_context");
  unsigned depth = --kol_context_depth;
  flush_all_runs();
  const kol_context_mark &mark = kol_context_marks[depth];
  if (mark.page_releases == kol_page_releases) {
    /* No collection since the context was entered: only the pages made
       in it change, and no page of DEPTH has saved bits. */
    for (size_t i = mark.first_logged_page; i < kol_context_page_count; i++)
      if (kol_context_pages[i]->context_depth > depth)
        kol_context_pages[i]->context_depth = uint16_t(depth);
  } else {
    for (unsigned order = 2; order < kol_order_count; order++)
      for (kol_page *p = kol_pages[order].head; p; p = p->next) {
        if (p->context_depth > depth) {
          p->context_depth = uint16_t(depth);
        } else if (p->context_depth == depth && p->saved_in_use) {
          kol_recalculate_in_use_p(p);
          free(p->saved_in_use);
          p->saved_in_use = nullptr;
        }
      }
  }
  if (depth == 0)
    kol_context_page_count = 0;
}

/* Memory report. */

static unsigned long scaled(uint64_t x)
{
  return (unsigned long) (x < 10240 ? x : x < 10485760 ? x / 1024 : x / 1048576);
}

static char scale_label(uint64_t x)
{
  return x < 10240 ? ' ' : x < 10485760 ? 'k' : 'M';
}

void kol_report_memory()
{
  kol_statistics_record stats;
  memset(&stats, 0, sizeof stats);
  kol_collection_threshold = 0;
  kol_print_node_statistics(stderr, &stats);
  kol_release_free_pages();

  fprintf(stderr, "\n%-5s %10s  %10s  %10s\n", "Size", "Allocated", "Used", "Overhead");
  uint64_t total_overhead = 0;
  for (unsigned order = 0; order < kol_order_count; order++) {
    if (!kol_pages[order].head)
      continue;
    size_t objects = kol_orders.objects_per_page[order];
    uint64_t size = kol_orders.object_size[order];
    uint64_t allocated = 0, in_use = 0, overhead = 0;
    for (kol_page *p = kol_pages[order].head; p; p = p->next) {
      allocated += p->bytes;
      in_use += (objects - p->free_count) * size;
      overhead += 48 + 8 * ((objects + 64) / 64);
    }
    fprintf(stderr, "%-5lu %10lu%c %10lu%c %10lu%c\n", (unsigned long) size,
            scaled(allocated), scale_label(allocated), scaled(in_use),
            scale_label(in_use), scaled(overhead), scale_label(overhead));
    total_overhead += overhead;
  }
  fprintf(stderr, "%-5s %10lu%c %10lu%c %10lu%c\n", "Total",
          scaled(kol_bytes_obtained), scale_label(kol_bytes_obtained),
          scaled(kol_allocated_bytes), scale_label(kol_allocated_bytes),
          scaled(total_overhead), scale_label(total_overhead));
}

void kol_debug_page_list(int order)
{
  FILE *out = kol_debug_stream ? kol_debug_stream : stdout;
  flush_all_runs();
  fprintf(out, "Head=%p, Tail=%p:\n", (void *) kol_pages[order].head,
          (void *) kol_pages[order].tail);
  for (kol_page *p = kol_pages[order].head; p; p = p->next)
    fprintf(out, "%p(%1d|%3d) -> ", (void *) p, p->context_depth, p->free_count);
  fprintf(out, "NULL\n");
  fflush(out);
}
