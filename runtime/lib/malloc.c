/* runtime/lib/malloc.c: memory allocation in power-of-two size classes,
   carved from anonymous mappings; blocks keep their class in a 16-byte
   header, freed blocks go on their class's list. */
#include <stdlib.h>
#include <string.h>
#include <errno.h>
#include "runtime.h"

#define HEADER 16
#define CLASSES 48
#define ARENA (1UL << 22)

struct free_block {
  struct free_block *next;
};

static struct free_block *free_lists[CLASSES];
static char *arena_next, *arena_end;

/* The class whose blocks hold SIZE bytes and the header. */
static int class_of(size_t size)
{
  int c = 5;                       /* 32 bytes at least */
  while (((size_t) 1 << c) < size + HEADER)
    c++;
  return c;
}

static void *carve(size_t bytes)
{
  char *p;
  if (bytes >= ARENA / 4)
    return __sys_mmap(bytes);
  if ((size_t) (arena_end - arena_next) < bytes) {
    arena_next = __sys_mmap(ARENA);
    if (!arena_next)
      return 0;
    arena_end = arena_next + ARENA;
  }
  p = arena_next;
  arena_next += bytes;
  return p;
}

void *malloc(size_t size)
{
  int c;
  char *block;
  if (size > ((size_t) 1 << (CLASSES - 2)))
    goto fail;
  c = class_of(size);
  if (free_lists[c]) {
    block = (char *) free_lists[c];
    free_lists[c] = free_lists[c]->next;
  } else {
    block = carve((size_t) 1 << c);
    if (!block)
      goto fail;
  }
  *(long *) block = c;
  return block + HEADER;
fail:
  errno = ENOMEM;
  return 0;
}

void free(void *p)
{
  struct free_block *b;
  int c;
  if (!p)
    return;
  b = (struct free_block *) ((char *) p - HEADER);
  c = (int) *(long *) b;
  b->next = free_lists[c];
  free_lists[c] = b;
}

void *calloc(size_t n, size_t size)
{
  void *p;
  if (size && n > (size_t) -1 / size) {
    errno = ENOMEM;
    return 0;
  }
  p = malloc(n * size);
  if (p)
    memset(p, 0, n * size);
  return p;
}

void *realloc(void *p, size_t size)
{
  size_t old;
  void *q;
  if (!p)
    return malloc(size);
  old = ((size_t) 1 << *(long *) ((char *) p - HEADER)) - HEADER;
  if (size <= old)
    return p;
  q = malloc(size);
  if (q) {
    memcpy(q, p, old);
    free(p);
  }
  return q;
}
