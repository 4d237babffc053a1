/* support/obstack.cc: the chunk-level operations of obstacks: set-up, new
   chunks, release back to an object, ownership and usage. */
#include "support/support.h"

void (*obstack_failure_hook)(void) = obstack_out_of_memory;
int obstack_exit_status = 1;

/* The contents of a chunk start right after its two-word header. */
static char *chunk_contents(obstack_chunk *chunk)
{
  return (char *) chunk + sizeof(obstack_chunk);
}

static obstack_chunk *call_chunk_alloc(obstack *ob, size_t size)
{
  void *block = ob->use_extra_arg
                    ? ob->chunk_alloc.with_arg(ob->extra_arg, size)
                    : ob->chunk_alloc.plain(size);
  if (!block) {
    obstack_failure_hook();
    support_check_failed("obstack");  /* a failure hook must not return */
  }
  return (obstack_chunk *) block;
}

static void call_chunk_free(obstack *ob, obstack_chunk *chunk)
{
  if (ob->use_extra_arg)
    ob->chunk_free.with_arg(ob->extra_arg, chunk);
  else
    ob->chunk_free.plain(chunk);
}

/* The common part of both set-ups, once the functions are stored. */
static int obstack_begin(obstack *ob, int size, int alignment)
{
  if (size == 0)
    size = 4072;
  if (alignment == 0)
    alignment = 8;
  ob->chunk_size = size;
  ob->alignment_mask = alignment - 1;
  obstack_chunk *chunk = call_chunk_alloc(ob, size);
  ob->chunk = chunk;
  ob->object_base = ob->next_free = chunk_contents(chunk);
  ob->chunk_limit = chunk->limit = (char *) chunk + size;
  chunk->previous = nullptr;
  ob->maybe_empty_object = 0;
  ob->alloc_failed = 0;
  return 1;
}

int obstack_setup(obstack *ob, int size, int alignment,
                  void *(*chunk_alloc)(size_t), void (*chunk_free)(void *))
{
  ob->chunk_alloc.plain = chunk_alloc;
  ob->chunk_free.plain = chunk_free;
  ob->extra_arg = nullptr;
  ob->use_extra_arg = 0;
  return obstack_begin(ob, size, alignment);
}

int obstack_setup_with_arg(obstack *ob, int size, int alignment,
                           void *(*chunk_alloc)(void *, size_t),
                           void (*chunk_free)(void *, void *), void *arg)
{
  ob->chunk_alloc.with_arg = chunk_alloc;
  ob->chunk_free.with_arg = chunk_free;
  ob->extra_arg = arg;
  ob->use_extra_arg = 1;
  return obstack_begin(ob, size, alignment);
}

static void *chunk_malloc(size_t size)
{
  return malloc_or_exit(size);
}

void obstack_init_default(obstack *ob)
{
  obstack_setup(ob, 0, 0, chunk_malloc, free);
}

void obstack_add_chunk(obstack *ob, size_t length)
{
  obstack_chunk *old_chunk = ob->chunk;
  size_t object_size = ob->next_free - ob->object_base;
  size_t new_size = object_size + length + (object_size >> 3) + 100;
  if (new_size < (size_t) ob->chunk_size)
    new_size = ob->chunk_size;

  obstack_chunk *chunk = call_chunk_alloc(ob, new_size);
  ob->chunk = chunk;
  chunk->previous = old_chunk;
  ob->chunk_limit = chunk->limit = (char *) chunk + new_size;

  char *contents = chunk_contents(chunk);
  memcpy(contents, ob->object_base, object_size);

  /* The partial object filled the old chunk from its start and no empty
     object was finished there: nothing else lives in it. */
  if (ob->object_base == chunk_contents(old_chunk) && !ob->maybe_empty_object) {
    chunk->previous = old_chunk->previous;
    call_chunk_free(ob, old_chunk);
  }
  ob->object_base = contents;
  ob->next_free = contents + object_size;
  ob->maybe_empty_object = 0;
}

/* An address belongs to a chunk when it lies after the chunk's first
   byte and at most at its limit. */
static bool chunk_holds(obstack_chunk *chunk, void *address)
{
  uintptr_t a = (uintptr_t) address;
  return a > (uintptr_t) chunk && a <= (uintptr_t) chunk->limit;
}

int obstack_owns_p(obstack *ob, void *address)
{
  for (obstack_chunk *chunk = ob->chunk; chunk; chunk = chunk->previous)
    if (chunk_holds(chunk, address))
      return 1;
  return 0;
}

void obstack_release(obstack *ob, void *object)
{
  obstack_chunk *chunk = ob->chunk;
  while (chunk && !chunk_holds(chunk, object)) {
    obstack_chunk *previous = chunk->previous;
    call_chunk_free(ob, chunk);
    chunk = previous;
    ob->maybe_empty_object = 1;
  }
  if (chunk) {
    ob->object_base = ob->next_free = (char *) object;
    ob->chunk_limit = chunk->limit;
    ob->chunk = chunk;
  } else if (object) {
    support_check_failed("obstack");
  } else {
    ob->chunk = nullptr;
    ob->object_base = ob->next_free = ob->chunk_limit = nullptr;
  }
}

void obstack_release_compat(obstack *ob, void *object)
{
  obstack_release(ob, object);
}

int obstack_bytes_in_use(obstack *ob)
{
  uint64_t total = 0;
  for (obstack_chunk *chunk = ob->chunk; chunk; chunk = chunk->previous)
    total += chunk->limit - (char *) chunk;
  return (int) total;
}

void obstack_out_of_memory(void)
{
  fputs("memory exhausted\n", stderr);
  exit_with_cleanup(obstack_exit_status);
}
