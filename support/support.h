/* support/support.h: interface of the support library: guarded allocation,
   strings, containers, the identifier table, the host-call layer and
   install-prefix translation.  Sections follow the source files; each
   section is owned by its file. */
#ifndef ZORB_SUPPORT_H
#define ZORB_SUPPORT_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cstdlib>

/* support/alloc.cc: guarded allocation and string utilities */
#include <cstdarg>

/* The allocators never return null: on failure they report
   "Cannot allocate N bytes" and exit with status 1.  A size of 0 is
   taken as 1. */
void *malloc_or_exit(size_t size);
void *calloc_or_exit(size_t count, size_t size);
void *realloc_or_exit(void *block, size_t size);   /* block may be null */
/* Sets up the C library heap for the compiler's large allocations (see
   alloc.cc); called once at process start, before any thread is made. */
void prepare_host_heap();
char *strdup_or_exit(const char *string);

/* NAME is kept, not copied, for the out-of-memory message. */
void set_alloc_failure_program_name(const char *name);
[[noreturn]] void report_alloc_failure(uint64_t size);
/* Internal errors of the support library's consistency checks.  The
   compiler proper installs its reporter (the one internal-error report of
   the whole compiler); without one the report is its first line alone,
   "Internal compiler error in FUNCTION, at MODULE:LINE", and exit 1.
   MODULE is a fixed module name, never a path. */
extern void (*support_internal_error_reporter)(const char *module, int line,
                                               const char *function);
[[noreturn]] void support_internal_error(const char *module, int line,
                                         const char *function);
#define support_check_failed(module) support_internal_error(module, __LINE__, __func__)
/* The start (STARTING 1) and the end of a collection of the collected
   heap, with the bytes in use; the compiler proper charges the phase
   timer and writes the progress text.  Null: nothing is reported. */
extern void (*collection_progress_hook)(int starting, uint64_t bytes_in_use);

/* The one way the compiler ends the process: exit_with_cleanup calls the
   hook with the status when set (the fuzz harness sets it and does not
   return from it), then exits.  Nothing else in the compiler calls exit. */
extern void (*exit_cleanup_hook)(int status);
[[noreturn]] void exit_with_cleanup(int status);

/* The C library's text for ERROR_NUMBER, or "undocumented error #N" in a
   static buffer valid until the next such call. */
const char *error_text(int error_number);

/* String joins over a null-terminated list of strings (the list may be
   the terminator alone). */
size_t join_strings_length(const char *first, ...);
char *join_strings_into(char *buffer, const char *first, ...);
/* The buffer join_strings_into_shared writes into; the caller points it at
   a buffer of join_strings_length + 1 bytes first. */
extern char *join_strings_shared_buffer;
char *join_strings_into_shared(const char *first, ...);
/* A new block from malloc_or_exit; the caller frees it. */
char *join_strings(const char *first, ...);
/* Joins the strings after OLD into a new block, then frees OLD (may be
   null); pass OLD again as the first string to extend it. */
char *join_strings_free_first(char *old, ...) __attribute__((sentinel));
size_t join_strings_length_va(const char *first, va_list args);
char *join_strings_into_va(char *buffer, const char *first, va_list args);

/* Formats into a new block (plain malloc) stored in *RESULT and returns
   the characters written; on allocation failure *RESULT is null and the
   result 0. */
int print_to_new_string(char **result, const char *format, ...)
    __attribute__((format(printf, 2, 3)));
int vprint_to_new_string(char **result, const char *format, va_list args);
int print_to_new_string_estimate(char **result, const char *format,
                                 va_list args);

int system_page_size(void);
/* Just past the last '/' of PATH, or PATH itself. */
const char *path_last_component(const char *path);
void hex_tables_setup(void);

/* support/obstack.cc: obstacks */
/* A stack of growing objects carved from chunks.  The per-object
   operations below are inline over the record's fields; only a chunk
   overflow calls obstack_add_chunk. */
struct obstack_chunk {
  char *limit;                  /* one past the chunk's last byte */
  obstack_chunk *previous;      /* older chunk, or null */
  /* the contents follow the header, 16 bytes into the chunk */
};

struct obstack {
  int64_t chunk_size;           /* preferred size of a new chunk, bytes */
  obstack_chunk *chunk;         /* current chunk, top of the chain */
  char *object_base;            /* start of the object being built */
  char *next_free;              /* where its next byte goes */
  char *chunk_limit;            /* one past the current chunk's last byte */
  int64_t temp;                 /* scratch word of the inline operations */
  int alignment_mask;           /* finished objects' alignment minus 1 */
  union {
    void *(*plain)(size_t size);
    void *(*with_arg)(void *arg, size_t size);
  } chunk_alloc;
  union {
    void (*plain)(void *chunk);
    void (*with_arg)(void *arg, void *chunk);
  } chunk_free;
  void *extra_arg;              /* first argument of the two above */
  unsigned use_extra_arg : 1;
  unsigned maybe_empty_object : 1;   /* keep the chunk on a chunk change */
  unsigned alloc_failed : 1;         /* kept clear */
};

/* Called when a chunk allocation returns null; exits by default. */
extern void (*obstack_failure_hook)(void);
extern int obstack_exit_status;

/* SIZE 0 means 4072, ALIGNMENT 0 means 8.  Returns 1. */
int obstack_setup(obstack *ob, int size, int alignment,
                  void *(*chunk_alloc)(size_t), void (*chunk_free)(void *));
int obstack_setup_with_arg(obstack *ob, int size, int alignment,
                           void *(*chunk_alloc)(void *, size_t),
                           void (*chunk_free)(void *, void *), void *arg);
/* Chunk size 0, alignment 0, malloc_or_exit and free. */
void obstack_init_default(obstack *ob);
/* Moves the current object to a new chunk with room for LENGTH more. */
void obstack_add_chunk(obstack *ob, size_t length);
int obstack_owns_p(obstack *ob, void *address);
/* Frees the chunks above OBJECT, which becomes the top; null frees all. */
void obstack_release(obstack *ob, void *object);
void obstack_release_compat(obstack *ob, void *object);
int obstack_bytes_in_use(obstack *ob);
[[noreturn]] void obstack_out_of_memory(void);

inline char *obstack_base(obstack *ob) { return ob->object_base; }
inline char *obstack_next_free(obstack *ob) { return ob->next_free; }
inline size_t obstack_object_size(obstack *ob)
{
  return ob->next_free - ob->object_base;
}
inline size_t obstack_room(obstack *ob)
{
  return ob->chunk_limit - ob->next_free;
}

/* Grows the current object by N bytes, uninitialised. */
inline void obstack_blank(obstack *ob, size_t n)
{
  if ((size_t) (ob->chunk_limit - ob->next_free) < n)
    obstack_add_chunk(ob, n);
  ob->next_free += n;
}

inline void obstack_grow(obstack *ob, const void *source, size_t n)
{
  if ((size_t) (ob->chunk_limit - ob->next_free) < n)
    obstack_add_chunk(ob, n);
  if (n)
    memcpy(ob->next_free, source, n);
  ob->next_free += n;
}

/* Grows by N bytes of SOURCE and a NUL. */
inline void obstack_grow0(obstack *ob, const void *source, size_t n)
{
  if ((size_t) (ob->chunk_limit - ob->next_free) < n + 1)
    obstack_add_chunk(ob, n + 1);
  if (n)
    memcpy(ob->next_free, source, n);
  ob->next_free[n] = '\0';
  ob->next_free += n + 1;
}

inline void obstack_1grow(obstack *ob, char c)
{
  if (ob->next_free + 1 > ob->chunk_limit)
    obstack_add_chunk(ob, 1);
  *ob->next_free++ = c;
}

/* Ends the current object and returns its address; the next object
   starts at the next aligned address. */
inline void *obstack_finish(obstack *ob)
{
  char *object = ob->object_base;
  if (ob->next_free == object)
    ob->maybe_empty_object = 1;
  uintptr_t mask = (uintptr_t) ob->alignment_mask;
  uintptr_t next = ((uintptr_t) ob->next_free + mask) & ~mask;
  if (next > (uintptr_t) ob->chunk_limit)
    next = (uintptr_t) ob->chunk_limit;
  ob->next_free = ob->object_base = (char *) next;
  return object;
}

inline void *obstack_alloc(obstack *ob, size_t n)
{
  obstack_blank(ob, n);
  return obstack_finish(ob);
}

inline void *obstack_copy(obstack *ob, const void *source, size_t n)
{
  obstack_grow(ob, source, n);
  return obstack_finish(ob);
}

inline void *obstack_copy0(obstack *ob, const void *source, size_t n)
{
  obstack_grow0(ob, source, n);
  return obstack_finish(ob);
}

/* Frees OBJECT and everything allocated after it. */
inline void obstack_free(obstack *ob, void *object)
{
  char *p = (char *) object;
  if (p > (char *) ob->chunk && p < ob->chunk_limit)
    ob->next_free = ob->object_base = p;
  else
    obstack_release(ob, object);
}

/* support/hashtab.cc: open-addressing hash tables */
/* A table of the caller's entry pointers with double hashing, sized by
   primes and grown at three-quarters load.  A slot holds null (empty),
   the value 1 (deleted) or a live entry. */
typedef uint32_t (*open_hash_fn)(const void *entry);
typedef int (*open_hash_equal_fn)(const void *stored, const void *element);
typedef void (*open_hash_delete_fn)(void *entry);

struct open_hash_table {
  open_hash_fn hash;
  open_hash_equal_fn equal;
  open_hash_delete_fn entry_delete;   /* or null */
  void **slots;
  uint64_t size;                /* slot count, a prime of the table */
  uint64_t element_count;       /* insertions since the last rehash */
  uint64_t deleted_count;       /* slots deleted since the last rehash */
  uint32_t searches;
  uint32_t collisions;          /* probe steps after the first slot */
  int may_fail;                 /* growing reports failure, not exit */
};

inline bool open_hash_live_p(const void *slot_content)
{
  return (uintptr_t) slot_content > 1;
}

/* The smallest prime of the table >= N; aborts above 2^32 - 5. */
uint64_t prime_at_least(uint64_t n);
open_hash_table *open_hash_create(uint64_t min_size, open_hash_fn hash,
                                  open_hash_equal_fn equal,
                                  open_hash_delete_fn entry_delete);
/* As open_hash_create, but null when memory runs out. */
open_hash_table *open_hash_create_nofail(uint64_t min_size, open_hash_fn hash,
                                         open_hash_equal_fn equal,
                                         open_hash_delete_fn entry_delete);
void open_hash_destroy(open_hash_table *table);
void open_hash_empty(open_hash_table *table);
void *open_hash_find(open_hash_table *table, const void *element);
void *open_hash_find_hashed(open_hash_table *table, const void *element,
                            uint32_t hash);
/* With INSERT 1: the slot of an equal entry, or an empty slot already
   counted as a new element for the caller to fill (null only when a
   may-fail table cannot grow).  With INSERT 0: an equal entry's slot or
   null. */
void **open_hash_slot(open_hash_table *table, const void *element, int insert);
void **open_hash_slot_hashed(open_hash_table *table, const void *element,
                             uint32_t hash, int insert);
/* Rehashes into a table of about twice the size; 0 when a may-fail table
   cannot get the memory (the table is then unchanged). */
int open_hash_grow(open_hash_table *table);
/* Whether a table of SIZE slots holding COUNT entries (deleted ones
   included) grows before its next insertion. */
inline bool open_hash_full_p(uint64_t count, uint64_t size)
{
  return 4 * count >= 3 * size;
}
/* The size TABLE would have after COUNT more insertions, none of which
   finds an equal entry (its growth without the rehashing). */
uint64_t open_hash_size_after_insertions(const open_hash_table *table, uint64_t count);
/* The value of a deleted slot. */
static void *const open_hash_deleted_entry = (void *) 1;
/* Probe sequence: index h mod s, step 1 + h mod (s - 2); every slot is
   visited because s is prime. */
inline uint64_t open_hash_probe_step(uint64_t hash, uint64_t size)
{
  return 1 + hash % (size - 2);
}
inline uint64_t open_hash_probe_next(uint64_t index, uint64_t step, uint64_t size)
{
  index += step;
  return index >= size ? index - size : index;
}
/* open_hash_slot_hashed with the equality EQUAL called directly instead
   of through the table, for a caller on a hot path: the same probes,
   counts and growth. */
template <class Equal>
inline void **open_hash_slot_with(open_hash_table *table, const void *element, uint32_t hash,
                                  int insert, Equal equal)
{
  if (insert && open_hash_full_p(table->element_count, table->size) && !open_hash_grow(table))
    return nullptr;
  uint64_t size = table->size;
  uint64_t index = hash % size, step = open_hash_probe_step(hash, size);
  void **first_deleted = nullptr;
  table->searches++;
  for (;;) {
    void **slot = &table->slots[index];
    if (*slot == nullptr)
      break;
    if (*slot == open_hash_deleted_entry) {
      if (!first_deleted)
        first_deleted = slot;
    } else if (equal(*slot, element)) {
      return slot;
    }
    table->collisions++;
    index = open_hash_probe_next(index, step, size);
  }
  if (!insert)
    return nullptr;
  table->element_count++;
  if (first_deleted) {
    *first_deleted = nullptr;
    return first_deleted;
  }
  return &table->slots[index];
}
void open_hash_remove(open_hash_table *table, const void *element);
void open_hash_clear_slot(open_hash_table *table, void **slot);
/* Calls CALLBACK on each live slot in slot order until it returns 0. */
void open_hash_walk(open_hash_table *table,
                    int (*callback)(void **slot, void *arg), void *arg);
uint64_t open_hash_size(open_hash_table *table);
uint64_t open_hash_count(open_hash_table *table);
double open_hash_collision_ratio(open_hash_table *table);

uint32_t pointer_hash(const void *address);
int pointer_equal(const void *a, const void *b);
/* Hold pointer_hash and pointer_equal, for tables keyed by address. */
extern open_hash_fn pointer_hash_function;
extern open_hash_equal_fn pointer_equal_function;
uint32_t open_hash_string(const char *string);

/* support/splay-tree.cc: splay trees */
/* An ordered map of machine words kept as a self-adjusting search tree:
   lookups, insertions and removals splay the key to the root. */
typedef uintptr_t splay_map_key;
typedef uintptr_t splay_map_value;
typedef int (*splay_map_compare_fn)(splay_map_key a, splay_map_key b);
typedef void (*splay_map_delete_key_fn)(splay_map_key key);
typedef void (*splay_map_delete_value_fn)(splay_map_value value);
typedef void *(*splay_map_alloc_fn)(size_t size, void *arg);
typedef void (*splay_map_free_fn)(void *block, void *arg);

struct splay_map_node {
  splay_map_key key;
  splay_map_value value;
  splay_map_node *left;
  splay_map_node *right;
};

struct splay_map {
  splay_map_node *root;                   /* null when empty */
  splay_map_compare_fn compare;           /* sign of a - b */
  splay_map_delete_key_fn delete_key;     /* when the map is freed; or null */
  splay_map_delete_value_fn delete_value; /* on replace, remove, free; or null */
  splay_map_alloc_fn allocate;            /* the record and every node */
  splay_map_free_fn deallocate;
  void *allocator_arg;
};

splay_map *splay_map_create(splay_map_compare_fn compare,
                            splay_map_delete_key_fn delete_key,
                            splay_map_delete_value_fn delete_value);
splay_map *splay_map_create_with_allocator(splay_map_compare_fn compare,
                                           splay_map_delete_key_fn delete_key,
                                           splay_map_delete_value_fn delete_value,
                                           splay_map_alloc_fn allocate,
                                           splay_map_free_fn deallocate,
                                           void *allocator_arg);
void splay_map_destroy(splay_map *map);
/* An existing key keeps its node and gets the new value. */
splay_map_node *splay_map_insert(splay_map *map, splay_map_key key,
                                 splay_map_value value);
void splay_map_remove(splay_map *map, splay_map_key key);
splay_map_node *splay_map_lookup(splay_map *map, splay_map_key key);
splay_map_node *splay_map_max(splay_map *map);
splay_map_node *splay_map_min(splay_map *map);
splay_map_node *splay_map_predecessor(splay_map *map, splay_map_key key);
splay_map_node *splay_map_successor(splay_map *map, splay_map_key key);
/* In increasing key order until CALLBACK returns non-zero; returns that
   value, or 0. */
int splay_map_walk(splay_map *map, int (*callback)(splay_map_node *, void *),
                   void *arg);
/* Splays KEY, or the last node on its search path, to the root. */
void splay_map_splay_root(splay_map *map, splay_map_key key);
int splay_map_compare_ints(splay_map_key a, splay_map_key b);
int splay_map_compare_pointers(splay_map_key a, splay_map_key b);
void *splay_map_default_alloc(size_t size, void *arg);
void splay_map_default_free(void *block, void *arg);

/* support/bitmap.cc: sparse bitmaps */
/* A set of unsigned numbers as a doubly linked chain of 128-bit blocks in
   increasing index order; no block of a set is all zero.  Bit n lives in
   the block of index n >> 7, word (n >> 6) & 1, bit n & 63.  Blocks come
   from one process-wide free list and obstack. */
struct bitmap_block {
  bitmap_block *next;           /* higher index, or null */
  bitmap_block *previous;       /* lower index, or null */
  uint32_t index;               /* bit number / 128 */
  uint64_t bits[2];
};

struct bitmap {
  bitmap_block *first;          /* null for the empty set */
  bitmap_block *current;        /* search hint; null exactly when first is */
  uint32_t current_index;       /* copy of current's index */
};

/* The operation codes of bitmap_operation. */
enum bitmap_operation_code {
  BITMAP_AND = 0,               /* a and b */
  BITMAP_AND_NOT = 1,           /* a and not b */
  BITMAP_OR = 2,                /* a or b */
  BITMAP_XOR = 3,               /* a xor b */
  BITMAP_OR_NOT = 4,            /* a or not b, within the blocks of a or b */
};

bitmap *bitmap_init_head(bitmap *head);
/* Gives every block back to the free list; required before a head is
   discarded.  An empty head is left as it is, without a call: its hint
   is already null and its index 0. */
void bitmap_release_blocks(bitmap *head);
inline void bitmap_make_empty(bitmap *head)
{
  if (head->first)
    bitmap_release_blocks(head);
}
void bitmap_assign(bitmap *to, const bitmap *from);
void bitmap_add_bit(bitmap *head, uint32_t bit);
void bitmap_remove_bit(bitmap *head, uint32_t bit);
int bitmap_member_p(bitmap *head, uint32_t bit);
int64_t bitmap_lowest_bit(const bitmap *head);    /* -1 when empty */
int64_t bitmap_highest_bit(const bitmap *head);   /* -1 when empty */
/* TO = A op B, where TO may be A or B; 1 when TO changed. */
int bitmap_operation(bitmap *to, bitmap *a, bitmap *b, int operation);
int bitmap_same_p(bitmap *a, bitmap *b);
/* TO = TO or (A and not B). */
void bitmap_or_in_difference(bitmap *to, bitmap *a, bitmap *b);
/* TO = A or (B and not C); 1 when TO changed. */
int bitmap_set_or_difference(bitmap *to, bitmap *a, bitmap *b, bitmap *c);
/* The block of BIT's index or null; the hint moves to the nearest block. */
bitmap_block *bitmap_find_block(bitmap *head, uint32_t bit);
bitmap_block *bitmap_block_new(void);
void bitmap_block_insert(bitmap *head, bitmap_block *block);
void bitmap_block_release(bitmap *head, bitmap_block *block);
int bitmap_block_empty_p(const bitmap_block *block);
/* Drops the free list and the block obstack: every block of every set is
   gone.  Only when no set is in use. */
void bitmap_release_cached_blocks(void);
void bitmap_dump_to(FILE *stream, const bitmap *head);
void bitmap_dump(const bitmap *head);
void bitmap_print_list(FILE *stream, const bitmap *head, const char *prefix,
                       const char *suffix);

/* Walks the set bits from MIN upwards in the fixed order: a copy of each
   word is taken on arrival, so changes to the word being visited are not
   seen and changes to later words and blocks are.  The block being
   visited must not be released during its visit.
     bitmap_iterator it;
     uint32_t bit;
     for (bitmap_iter_init(&it, set, 0); bitmap_iter_next(&it, &bit);) ... */
struct bitmap_iterator {
  const bitmap_block *block;    /* null when done */
  unsigned word;                /* 0 or 1 within the block */
  uint64_t bits;                /* bits of the word not yet yielded */
};

inline void bitmap_iter_init(bitmap_iterator *it, const bitmap *head,
                             uint32_t min)
{
  const bitmap_block *block = head->first;
  uint32_t index = min >> 7;
  while (block && block->index < index)
    block = block->next;
  it->block = block;
  it->word = 0;
  it->bits = 0;
  if (!block)
    return;
  if (block->index == index) {
    it->word = (min >> 6) & 1;
    it->bits = block->bits[it->word] & (~(uint64_t) 0 << (min & 63));
  } else {
    it->bits = block->bits[0];
  }
}

inline bool bitmap_iter_next(bitmap_iterator *it, uint32_t *bit)
{
  while (!it->bits) {
    if (!it->block)
      return false;
    if (++it->word == 2) {
      it->block = it->block->next;
      it->word = 0;
      if (!it->block)
        return false;
    }
    it->bits = it->block->bits[it->word];
  }
  *bit = it->block->index * 128 + it->word * 64 + __builtin_ctzll(it->bits);
  it->bits &= it->bits - 1;
  return true;
}

/* support/bitvec.cc: fixed bit vectors */
/* A dense set of a size fixed at creation.  Operations on several
   vectors work over the destination's word count (the operands have one
   size); only bitvec_fill_ones clears the bits past the bit count. */
struct bitvec {
  uint32_t n_bits;
  uint32_t n_words;             /* (n_bits + 63) / 64 */
  uint32_t n_bytes;             /* n_words x 8 */
  uint64_t words[];             /* bit i is bit i % 64 of word i / 64 */
};

/* Words not cleared. */
bitvec *bitvec_create(uint32_t n_bits);
/* COUNT vectors and the array of their addresses in one block from
   malloc_or_exit, freed as one; words not cleared. */
bitvec **bitvec_create_vector(uint32_t count, uint32_t n_bits);
void bitvec_copy(bitvec *to, const bitvec *from);
int bitvec_equal_p(const bitvec *a, const bitvec *b);
void bitvec_fill_zero(bitvec *v);
void bitvec_fill_ones(bitvec *v);
void bitvec_vector_fill_zero(bitvec **array, uint32_t count);
void bitvec_vector_fill_ones(bitvec **array, uint32_t count);
void bitvec_complement(bitvec *to, const bitvec *a);
void bitvec_and_not(bitvec *to, const bitvec *a, const bitvec *b);
/* These return 1 when TO changed. */
int bitvec_and(bitvec *to, const bitvec *a, const bitvec *b);
int bitvec_or(bitvec *to, const bitvec *a, const bitvec *b);
int bitvec_xor(bitvec *to, const bitvec *a, const bitvec *b);
int bitvec_or_and(bitvec *to, const bitvec *a, const bitvec *b, const bitvec *c);
int bitvec_and_or(bitvec *to, const bitvec *a, const bitvec *b, const bitvec *c);
/* TO = A or (B and not C). */
int bitvec_set_or_difference(bitvec *to, const bitvec *a, const bitvec *b,
                             const bitvec *c);
int bitvec_subset_p(const bitvec *a, const bitvec *b);
int64_t bitvec_lowest_bit(const bitvec *v);    /* -1 when empty */
int64_t bitvec_highest_bit(const bitvec *v);   /* -1 when empty */
void bitvec_print_row(FILE *stream, const bitvec *v);
void bitvec_dump(const bitvec *v);
void bitvec_vector_print(FILE *stream, const char *title, const char *label,
                         bitvec **array, uint32_t count);

inline bool bitvec_bit_p(const bitvec *v, uint32_t bit)
{
  return (v->words[bit / 64] >> (bit % 64)) & 1;
}
inline void bitvec_set_bit(bitvec *v, uint32_t bit)
{
  v->words[bit / 64] |= (uint64_t) 1 << (bit % 64);
}
inline void bitvec_clear_bit(bitvec *v, uint32_t bit)
{
  v->words[bit / 64] &= ~((uint64_t) 1 << (bit % 64));
}

/* support/chain-hash.cc: chained hash table */
/* Separate chaining with the buckets, entries and copied keys in one
   obstack owned by the table, released at once.  Entries are records
   that begin with the common header; new entries go to the head of their
   chain. */
struct chain_hash_entry {
  chain_hash_entry *next;       /* next entry of the chain */
  const void *key;              /* a machine word, often a string */
  uint64_t hash;
};

struct chain_hash_table;
/* Makes (or completes, when ENTRY is given) the entry of a new KEY; may
   return null. */
typedef chain_hash_entry *(*chain_hash_new_fn)(chain_hash_entry *entry,
                                               chain_hash_table *table,
                                               const void *key);
typedef uint64_t (*chain_hash_fn)(const void *key);
typedef bool (*chain_hash_equal_fn)(const void *stored, const void *key);
typedef const void *(*chain_hash_copy_fn)(obstack *memory, const void *key);

struct chain_hash_table {
  chain_hash_entry **buckets;   /* heads of the chains */
  uint32_t bucket_count;
  chain_hash_new_fn new_entry;
  chain_hash_fn hash;
  chain_hash_equal_fn equal;
  obstack memory;               /* buckets, entries and copied keys */
};

void chain_hash_init_sized(chain_hash_table *table, chain_hash_new_fn new_entry,
                           chain_hash_fn hash, chain_hash_equal_fn equal,
                           uint32_t bucket_count);
/* With 1009 buckets. */
void chain_hash_init(chain_hash_table *table, chain_hash_new_fn new_entry,
                     chain_hash_fn hash, chain_hash_equal_fn equal);
/* Releases everything; the table must be set up again before use. */
void chain_hash_free(chain_hash_table *table);
/* The entry for KEY; with CREATE a missing one is made, its key copied
   by COPY (when given) into the table's obstack. */
chain_hash_entry *chain_hash_lookup(chain_hash_table *table, const void *key,
                                    bool create, chain_hash_copy_fn copy);
chain_hash_entry *chain_hash_default_entry(chain_hash_entry *entry,
                                           chain_hash_table *table,
                                           const void *key);
void *chain_hash_alloc(chain_hash_table *table, size_t size);
/* Bucket by bucket, each chain from its head, until FN answers false. */
void chain_hash_walk(chain_hash_table *table,
                     bool (*fn)(chain_hash_entry *entry, void *arg), void *arg);
uint64_t chain_hash_string(const void *key);
bool chain_hash_string_equal(const void *a, const void *b);
const void *chain_hash_string_copy(obstack *memory, const void *key);

/* support/growable-array.cc: growable arrays */
/* A header followed by equal-sized elements in one allocation; a resize
   may move it, so users keep the address each resize returns.  Freed with
   free. */
struct growable_array {
  uint64_t allocated;           /* elements the block holds */
  uint64_t in_use;              /* elements pushed; for push and pop users */
  uint64_t element_size;        /* bytes */
  const char *name;             /* for debugging, e.g. "basic_block_info" */
  /* the elements follow the header */
};

/* A zeroed array of COUNT elements, none in use. */
growable_array *growable_array_create(uint64_t count, uint64_t element_size,
                                      const char *name);
/* Keeps the first elements and clears the added ones. */
growable_array *growable_array_resize(growable_array *array, uint64_t count);

/* Element I, at I x element size bytes after the header. */
inline void *growable_array_at(growable_array *array, uint64_t i)
{
  return (char *) (array + 1) + i * array->element_size;
}

/* The push rule: when full, first resize to twice the allocated count
   (to one element when none is allocated: doubling 0 would leave no room);
   then store at the count in use. */
inline void growable_array_push(growable_array **array, const void *element)
{
  growable_array *a = *array;
  if (a->in_use >= a->allocated)
    *array = a = growable_array_resize(a, a->allocated ? 2 * a->allocated : 1);
  memcpy(growable_array_at(a, a->in_use++), element, a->element_size);
}

inline void *growable_array_pop(growable_array *array)
{
  return growable_array_at(array, --array->in_use);
}

/* support/fibheap.cc: Fibonacci heap */
/* A min-priority queue of data pointers keyed by signed 64-bit integers:
   lazy insertion into a circular root list, consolidation by degree on
   extraction, cuts and cascading cuts on key decrease. */
struct fibonacci_node {
  fibonacci_node *parent;
  fibonacci_node *child;        /* any node of the circular child list */
  fibonacci_node *left;         /* circular doubly linked sibling list */
  fibonacci_node *right;
  int64_t key;
  void *data;
  unsigned degree : 31;         /* number of children */
  unsigned mark : 1;
};

struct fibonacci_heap {
  int64_t count;
  fibonacci_node *min;
  fibonacci_node *root;         /* any node of the circular root list */
};

fibonacci_heap *fibonacci_heap_create(void);
fibonacci_node *fibonacci_node_create(void);
fibonacci_node *fibonacci_heap_insert(fibonacci_heap *heap, int64_t key, void *data);
void *fibonacci_heap_min_data(fibonacci_heap *heap);   /* null when empty */
int64_t fibonacci_heap_min_key(fibonacci_heap *heap);  /* 0 when empty */
/* Removes and frees the minimum node; its data, or null when empty. */
void *fibonacci_heap_extract_min(fibonacci_heap *heap);
/* Frees one of the two records and returns the other, holding both. */
fibonacci_heap *fibonacci_heap_merge(fibonacci_heap *a, fibonacci_heap *b);
/* The old data, or null and no change when KEY is above NODE's key. */
void *fibonacci_heap_change_key_data(fibonacci_heap *heap, fibonacci_node *node,
                                     int64_t key, void *data);
void *fibonacci_heap_change_data(fibonacci_heap *heap, fibonacci_node *node,
                                 void *data);
/* Returns the old key. */
int64_t fibonacci_heap_change_key(fibonacci_heap *heap, fibonacci_node *node,
                                  int64_t key);
void *fibonacci_heap_remove_node(fibonacci_heap *heap, fibonacci_node *node);
/* Frees every node and the heap; the data are not touched. */
void fibonacci_heap_destroy(fibonacci_heap *heap);
bool fibonacci_heap_empty_p(fibonacci_heap *heap);
int fibonacci_heap_compare_nodes(fibonacci_heap *heap, fibonacci_node *a,
                                 fibonacci_node *b);
int fibonacci_heap_compare_key(fibonacci_heap *heap, int64_t key, void *data,
                               fibonacci_node *node);

/* support/partition.cc: partitions */
/* The integers 0..n-1 in disjoint classes that can be merged.  Each
   element records its class's representative; the members of a class form
   a circular list. */
struct union_find_element {
  int representative;           /* element number */
  union_find_element *next;     /* next member of the same class */
  unsigned class_size;          /* up to date only on the representative */
};

struct union_find {
  int count;
  union_find_element elements[];
};

union_find *union_find_create(int count);
void union_find_destroy(union_find *partition);
/* Merges the classes of A and B; returns the merged class's
   representative. */
int union_find_merge(union_find *partition, int a, int b);
/* "[", each class as "(m1 m2 ...)" in increasing order, "]". */
void union_find_print(union_find *partition, FILE *stream);
int union_find_compare_ints(const void *a, const void *b);

/* support/signame.cc: signal names.  Numbers are the table's own (SIGABRT
   1, SIGFPE 2, SIGILL 3, SIGINT 4, SIGSEGV 5, SIGTERM 6), not the host's;
   translate a handler's host number with signal_number_from_host.
   "Signal %d" results live in a static buffer until the next call. */
void build_signal_name_arrays(void);
int highest_signal_number(void);
const char *signal_message(int number);        /* null out of range */
const char *signal_symbol_name(int number);    /* null out of range */
int signal_number_from_name(const char *name); /* 0 when unknown */
void print_signal_message(int number, const char *prefix);
int signal_number_from_host(int host_number);  /* -1 when not in the table */
int host_signal_number(int number);            /* -1 when not in the table */

/* support/ident-table.cc: identifier hash table.  One node per spelling,
   so identifiers compare by address.  The client allocates the nodes
   (each begins with an identifier_entry); the table fills in the head. */
struct identifier_entry {
  uint32_t length;              /* bytes of text, without a terminator */
  const unsigned char *text;    /* NUL-terminated when the table copied it */
};

enum identifier_lookup_mode { find_only = 0, insert_copy = 1, insert_built = 2 };

struct identifier_table;
typedef identifier_entry *(*identifier_alloc_fn)(identifier_table *table);
/* Walk callback: (owner, node, user argument); 0 stops the walk. */
typedef int (*identifier_walk_fn)(void *owner, identifier_entry *node,
                                  void *user);

/* A slot holds its node's hash beside the node, so that a probe reads
   one place; packed to 12 bytes, the size of the two when apart. */
struct __attribute__((packed)) identifier_slot {
  identifier_entry *node; /* null is empty */
  uint32_t hash;          /* the node's hash value */
};
static_assert(sizeof(identifier_slot) == 12, "identifier slots are 12 bytes");

struct identifier_table {
  obstack text_obstack;         /* the copied texts, packed (alignment 1) */
  identifier_slot *slots;       /* slot_count slots */
  identifier_alloc_fn alloc_node;
  uint32_t slot_count;          /* a power of two */
  uint32_t entry_count;
  void *owner;                  /* set by the client, handed to walks */
  uint32_t searches;
  uint32_t collisions;          /* probes that met another identifier */
  uint32_t label_like_count;    /* names made that are 'L' and a digit first */
};

uint32_t identifier_hash_value(const unsigned char *text, size_t length);
/* The hash value in two steps, for a scanner that hashes the name as it
   reads it: start from 0, step over each byte, finish with the length. */
static inline uint32_t identifier_hash_step(uint32_t h, unsigned char c)
{
  return h * 67 + ((uint32_t) c - 113);
}
static inline uint32_t identifier_hash_finish(uint32_t h, size_t length)
{
  return h + (uint32_t) length;
}
/* 2^ORDER empty slots; the caller then sets alloc_node (and owner). */
identifier_table *identifier_table_create(unsigned order);
/* Frees the texts, the slots and the record; the nodes are the client's. */
void identifier_table_destroy(identifier_table *table);
/* In insert_built mode TEXT is an object the caller has just finished on
   the table's text obstack; it is given back when the name exists. */
identifier_entry *identifier_table_lookup(identifier_table *table,
                                          const unsigned char *text,
                                          size_t length,
                                          identifier_lookup_mode mode);
/* The same with HASH, which must be identifier_hash_value (TEXT, LENGTH). */
identifier_entry *identifier_table_lookup_hashed(identifier_table *table,
                                                 const unsigned char *text,
                                                 size_t length, uint32_t hash,
                                                 identifier_lookup_mode mode);
void identifier_table_walk(identifier_table *table,
                           identifier_walk_fn callback, void *user);
void identifier_table_print_statistics(identifier_table *table);
double newton_sqrt(double x);

/* support/host.cc: host-call layer.  POSIX-style calls over C library
   streams; several answer with fixed results that the driver relies on
   (no access test succeeds, every name is a regular 999,999-byte file,
   settings are never exported).  Large input files may be mapped. */
enum {
  host_stream_slots = 256,     /* descriptors 0..255; 0-2 are never stored */
  host_first_slot = 3,
  host_temp_name_size = 4096,  /* bytes a host_temp_name buffer must hold */
};
/* Access flags of host_open (low three bits). */
enum { host_open_read = 1, host_open_write = 2, host_open_read_write = 4 };
/* Access modes of host_access. */
enum { host_access_exists = 0, host_access_execute = 1, host_access_write = 2,
       host_access_read = 4 };
/* File-type bits of host_file_status.mode. */
enum { host_mode_type_mask = 0xF000, host_mode_regular = 0x8000,
       host_mode_directory = 0x4000 };
enum { host_stat_size = 999999 };

struct host_file_status {
  int64_t size;
  int64_t mode;
  int64_t words[5];  /* always 0; words[0..1] tell files apart, [0..2] seed names */
};

extern FILE *host_stream_table[host_stream_slots];

int host_open(const char *path, int flags, int creation_mode = 0);
long host_read(int fd, void *buffer, size_t count);
long host_write(int fd, const void *buffer, size_t count);
int host_close(int fd);
int host_lseek(int fd, long offset, int origin);
FILE *host_fd_stream(int fd);
char *host_buffer_reset(char *buffer, size_t size);
int host_unlink(const char *path);
int host_stat(const char *path, host_file_status *status);
int host_fstat(int fd, host_file_status *status);
/* The size of the regular file open on FD (its real size), else -1. */
long host_regular_file_size(int fd);
/* The first SIZE bytes of the file open on FD mapped read-only, followed
   by zero bytes; null when it cannot be mapped (the caller reads it).  The
   mapping outlives the descriptor; host_unmap_file takes the same SIZE. */
const unsigned char *host_map_file(int fd, size_t size);
void host_unmap_file(const unsigned char *text, size_t size);
int host_access(const char *path, int mode);
int host_putenv(const char *setting);
char *host_temp_name(char *buffer);
int host_temp_open(char *buffer);

/* support/prefix.cc: install-prefix translation.  A path under the
   standard install prefix becomes "@KEY" and the rest; a leading "@KEY"
   is then KEY_ROOT's value (else the install prefix) and "$NAME" the
   variable's (else empty).  Results are new malloc_or_exit texts. */
extern const char *standard_install_prefix;     /* initially "" */

void set_install_prefix(const char *text, size_t length);
char *copy_prefix_string(const char *text, size_t length);
const char *install_key_lookup(const char *key);
char *expand_prefix_keys(char *path);           /* consumes PATH */
char *relocate_install_path(const char *path, const char *key);
void replace_char(char *text, int from, int to);

/* support/ggc.cc, support/ggc-roots.cc: garbage-collected heap and roots */
/* Trees, rtxes and per-function records live in the collected heap.
   Objects are never freed one by one: a collection (only inside
   kol_collect_if_due) frees what the registered roots do not reach.
   Every object operation takes an address that kol_alloc_object gave. */
enum { kol_order_count = 67 }; /* 2^0 .. 2^63 bytes, then 208, 48 and 24 */

extern uint64_t kol_allocated_bytes;      /* since the last collection, plus
                                             the live bytes it found */
extern uint64_t kol_collection_threshold; /* a collection is due at 1.3x,
                                             8 MiB and 2x live - 8 MiB
                                             after the last; 0: now */
extern unsigned kol_context_depth;
extern uint64_t kol_collection_count; /* collections made so far */
/* While set, a collection leaves the gaps of pages less than half free
   unused (until a later collection frees more of them), so that what is
   allocated next lies in the order it was made: set while a function
   whose RTL is larger than a last-level cache is compiled, whose later
   walks over its new RTL are slower when it fills thousands of old
   pages' gaps, at the cost of a few per cent of memory. */
extern bool kol_fill_only_roomy_pages;

/* Safe to call again: the heap carries on from one compilation to the
   next. */
void kol_setup();
/* For a host that resets the heap's state between compilations in one
   process (the fuzzing harness restores its globals), which would lose
   the heap's mapped batches of pages: their starts, at most ROOM of them
   into BLOCKS, and their count; kol_unmap_batch gives one back. */
size_t kol_mapped_batches(void **blocks, size_t room);
void kol_unmap_batch(void *block);
/* Calls FN on each page of the mapped batches that holds objects. */
void kol_for_each_page_in_use(void (*fn)(const char *start, size_t bytes));
inline void *kol_alloc_object(size_t bytes); /* not cleared */
void *kol_alloc_zeroed(size_t bytes);
/* 1 when OBJECT was already marked; else marks it and answers 0. */
int kol_mark_once(const void *object);
int kol_is_marked(const void *object);
size_t kol_object_size(const void *object);
void kol_collect_if_due();

/* Allocation bumps through a run of free objects of each order (see
   ggc.cc); the common case is inline, so that a request of a constant
   size finds its order at compile time and makes no call. */
struct kol_bump_run {
  char *next;  /* the next object to hand out */
  char *limit; /* the end of the run */
  void *page;  /* ggc.cc's record of the run's page; null: no run */
  uint64_t object_size;
  uint32_t first_index; /* of the objects handed out, not yet flushed */
  uint32_t end_index;   /* of the run's end */
};
extern kol_bump_run kol_runs[kol_order_count];
struct kol_small_orders {
  uint8_t order[257]; /* of requests of 0..256 bytes */
};
extern const kol_small_orders kol_order_of_small_size;
unsigned kol_order_of_large_size(size_t bytes);
void *kol_alloc_from_new_run(unsigned order);

/* The order of a request of 0..256 bytes, as the table has it, for a
   size known when compiling: the powers of two from 8 up, and 24, 48 and
   208 for the requests from 17, from 33 and from 129 that they hold. */
constexpr unsigned kol_order_of_constant_size(size_t bytes)
{
  return bytes <= 8     ? 3
         : bytes <= 16  ? 4
         : bytes <= 24  ? 66
         : bytes <= 32  ? 5
         : bytes <= 48  ? 65
         : bytes <= 64  ? 6
         : bytes <= 128 ? 7
         : bytes <= 208 ? 64
                        : 8;
}

inline void *kol_alloc_object(size_t bytes)
{
  unsigned order = bytes > 256                   ? kol_order_of_large_size(bytes)
                   : __builtin_constant_p(bytes) ? kol_order_of_constant_size(bytes)
                                                 : kol_order_of_small_size.order[bytes];
  kol_bump_run &run = kol_runs[order];
  char *object = run.next;
  if (__builtin_expect(object == run.limit, 0))
    return kol_alloc_from_new_run(order);
  run.next = object + run.object_size;
  kol_allocated_bytes += run.object_size;
  return object;
}

/* Objects made in an outer context are never freed inside an inner one. */
void kol_push_context();
void kol_leave_context();
void kol_report_memory();                 /* -fmem-report, on stderr */
void kol_debug_page_list(int order);

/* How the collector looks inside trees and rtxes.  The tree and RTL
   layers point kol_tree_kind and kol_rtx_kind at their records at
   start-up; until then a tree or rtx is marked as a leaf.  A scan marks
   what the node refers to with kol_mark_tree and kol_mark_rtx; an rtx
   scan that scans further rtxes itself (an insn chain, a tail operand)
   calls kol_count_rtx on each first. */
struct kol_node_kind {
  void (*scan)(void *node);
  int (*code_of)(const void *node);       /* for the memory report */
  const char *(*code_name)(int code);
  int code_count;                         /* codes the report lists */
};
extern const kol_node_kind *kol_tree_kind;
extern const kol_node_kind *kol_rtx_kind;

/* Marks a tree and queues it to be scanned; the null test is inline, so
   that a null field costs its marker no call. */
void kol_mark_present_tree(void *tree); /* TREE is not null */
inline void kol_mark_tree(void *tree)
{
  if (tree)
    kol_mark_present_tree(tree);
}
/* Marks, later in the same marking, the tree that *FIELD holds (which may
   be null), so that the object holding FIELD is read only once fetched;
   FIELD must stay unchanged until marking ends. */
void kol_mark_tree_field_later(void *const *field);
/* Marks an rtx and scans its contents: after the objects queued before
   it while the roots are marked, at once while cache tables are swept. */
void kol_mark_present_rtx(void *rtx); /* RTX is not null */
inline void kol_mark_rtx(void *rtx)
{
  if (rtx)
    kol_mark_present_rtx(rtx);
}
void kol_scan_rtx(void *rtx);             /* an rtx already marked */
void kol_count_rtx(const void *rtx);

typedef void (*kol_root_marker)(void *element);   /* element's address */
typedef int (*kol_marked_test)(const void *entry);
typedef void (*kol_entry_marker)(void *entry);

/* COUNT elements, STRIDE bytes apart, from BASE; the newest root is
   marked first.  The typed forms take variables of 8 bytes each. */
void kol_register_root(void *base, uint32_t count, uint32_t stride,
                       kol_root_marker mark);
void kol_register_rtx_root(void *base, uint32_t count);
void kol_register_tree_root(void *base, uint32_t count);
void kol_register_rtx_array_root(void *base, uint32_t count);   /* growable_array * */
void kol_register_tree_array_root(void *base, uint32_t count);  /* growable_array * */
void kol_register_tree_table_root(void *base, uint32_t count);  /* chain_hash_table * */
/* Removes the newest root at BASE; none is an internal error. */
void kol_del_root(void *base);
/* A cache does not keep its entries alive: at each collection the
   entries IS_MARKED rejects (default kol_is_marked) are cleared from the
   table, and MARK (may be null) is called on the others. */
void kol_register_cache_table(open_hash_table *table, kol_marked_test is_marked,
                              kol_entry_marker mark);
void kol_mark_all_roots();

/* Live objects per code, gathered during the memory report's collection. */
struct kol_statistics_record {
  uint32_t tree_count[256];
  uint64_t tree_bytes[256];
  uint32_t rtx_count[256];
  uint64_t rtx_bytes[256];
  uint64_t total_tree_bytes;
  uint64_t total_rtx_bytes;
  uint32_t total_tree_count;
  uint32_t total_rtx_count;
};
/* Installs STATS, collects (the caller set the threshold to 0), prints
   the tree and rtx tables to STREAM and removes STATS. */
void kol_print_node_statistics(FILE *stream, kol_statistics_record *stats);

/* support/stack.cc: the stack for deep input */
/* Runs ENTRY (ARGC, ARGV) on a thread with a stack of 1 GiB, reserved and
   given pages as used, and returns its status; where no such stack can be
   had, runs it directly.  An exit inside ends the process as usual. */
int run_on_large_stack(int (*entry)(int, char **), int argc, char **argv);
/* Whether the running thread has used its stack down to the reserve kept
   for the code between two tests and for a fatal report; recursive walks
   test it and end with a clear error instead of overflowing. */
bool stack_nearly_exhausted(void);

/* support/files-same.cc: outputs that would overwrite inputs */
/* 1 when OUTPUT, a name about to be opened for writing, is the same file
   (device and inode) as INPUT; an empty, null or "-" INPUT is standard
   input.  Only an existing regular file can be such an output. */
int names_same_file(const char *output, const char *input);
/* Names of outputs that a phase refused to open because they are inputs;
   a failed run must not delete them. */
void record_refused_output(const char *name);
int is_refused_output(const char *name);
/* The files the driver was given to read: no phase may write over one,
   even when an option passed on to a phase makes it that phase's output
   ("-Wp,-" turns the source into the preprocessor's second file name).
   forget_protected_inputs clears the list for a new command line. */
void protect_input_file(const char *name);
void forget_protected_inputs(void);
/* 1 when OUTPUT is the same file as one of the protected inputs. */
int overwrites_protected_input(const char *output);

/* support/output-files.cc: outputs renamed into place when whole, the
   files read, removal of temporary files on a signal */
/* Opens NAME for writing (or appending, when APPEND) through a temporary
   file created exclusively beside it; the file under NAME is replaced only
   by commit_output_files.  A later open of the same name reopens that
   temporary file.  An existing device or pipe, and a name under /dev/ or
   /proc/, is opened where it is.  Null
   with errno set on failure.  The caller closes the stream as usual. */
FILE *open_output_file(const char *name, int append);
/* Renames every pending output (its stream closed) into place.  Null when
   all went; else the name that failed: *REFUSED is 1 when that name is a
   file this process has read, 0 when the rename failed (errno says why);
   the outputs not yet renamed are then discarded. */
const char *commit_output_files(int *refused);
/* Removes every pending output's temporary file: the earlier files under
   their names stay as they were. */
void discard_output_files(void);
/* Whether the file under NAME is one this process renamed into place. */
int is_committed_output(const char *name);
/* Records the file open on DESCRIPTOR (a regular file) as read. */
void note_file_read(int descriptor);
/* Whether NAME is a file recorded as read (device and inode). */
int output_replaces_file_read(const char *name);
/* VALUE in decimal as "%ld" writes it, at the end of DIGITS (not
   terminated); returns where the text begins. */
char *decimal_text(char (&digits)[24], long value);
/* VALUE in decimal as "%ld" writes it, without taking STREAM's lock (for
   the one thread that writes the assembler output). */
void write_decimal_unlocked(FILE *stream, long value);
/* C without taking STREAM's lock, for the same thread. */
static inline void put_char(int c, FILE *stream)
{
  fputc_unlocked(c, stream);
}
/* The LENGTH characters at TEXT put into STREAM's buffer as one copy of
   BLOCK bytes (TEXT readable for BLOCK bytes, LENGTH at most BLOCK), when
   the buffer has room for the whole block; false where it has not, or
   where the C library's stream is not known, and the caller puts them
   itself.  Where characters one by one would only be stored, the block
   copy stores them at once. */
static inline bool put_block_in_buffer(FILE *stream, const char *text, size_t length, size_t block)
{
#ifdef __GLIBC__
  /* The C library's stream keeps its buffer's position and end in these
     fields. */
  if (stream->_IO_write_end - stream->_IO_write_ptr >= (ptrdiff_t) block) {
    memcpy(stream->_IO_write_ptr, text, block);
    stream->_IO_write_ptr += length;
    return true;
  }
#else
  (void) stream, (void) text, (void) length, (void) block;
#endif
  return false;
}
/* NAME is removed (when a regular file) on SIGINT, SIGTERM or SIGHUP. */
void remove_on_signal(const char *name);
void forget_removals_on_signal(void);
/* Installs the handler of those signals (where their action is the
   default one, not where they are ignored or handled already): it
   removes the pending outputs' temporary files and the names given to
   remove_on_signal, then ends the process with the signal. */
void install_removal_on_signals(void);

#endif
