/* runtime/lib/profile.c: the run-time side of arc profiling.  Each
   instrumented file's constructor passes its profile block to
   __bb_init_func; at exit the counts of every block go to its .da file:
   a leading number (the count of counters) and the counters, each as an
   8-byte sign-magnitude number, least significant byte first. */
#include <stdlib.h>
#include <string.h>
#include "runtime.h"

/* The head of the profile block the compiler lays down (11 words). */
struct __bb {
  long initialised;
  const char *file_name;
  long *counts;
  long count;
  struct __bb *next;
};

static struct __bb *first_block, *last_block;

static void store_number(long value, unsigned char *buffer)
{
  unsigned long magnitude = value < 0 ? -(unsigned long) value : (unsigned long) value;
  int i;
  for (i = 0; i < 8; i++) {
    buffer[i] = (unsigned char) (magnitude & 0xff);
    magnitude >>= 8;
  }
  buffer[7] &= 0x7f;
  if (value < 0)
    buffer[7] |= 0x80;
}

static int write_number(long fd, long value)
{
  unsigned char buffer[8];
  store_number(value, buffer);
  return __sys_write(fd, buffer, 8) == 8;
}

/* The compiler names the file "/" + the source's base name; the name is
   taken relative to the working directory the program runs in. */
static const char *count_file_name(const char *name)
{
  if (name[0] == '/' && !strchr(name + 1, '/'))
    return name + 1;
  return name;
}

/* Whether an earlier block has the same file (its counts follow on). */
static int file_already_written(struct __bb *block)
{
  struct __bb *b;
  for (b = first_block; b != block; b = b->next)
    if (strcmp(b->file_name, block->file_name) == 0)
      return 1;
  return 0;
}

static void write_block(struct __bb *block)
{
  int append = file_already_written(block);
  long flags = 1 | 0100 | (append ? 02000 : 01000);
  long fd = __sys_open(count_file_name(block->file_name), flags, 0666);
  long i;
  if (fd < 0)
    return;
  if (!append)
    write_number(fd, block->count);
  for (i = 0; i < block->count; i++)
    if (!write_number(fd, block->counts[i]))
      break;
  __sys_close(fd);
}

static void write_count_files(void)
{
  struct __bb *b;
  for (b = first_block; b; b = b->next)
    write_block(b);
}

void __bb_init_func(struct __bb *block)
{
  if (block->initialised)
    return;
  block->initialised = 1;
  block->next = 0;
  if (!first_block) {
    first_block = block;
    atexit(write_count_files);
  } else
    last_block->next = block;
  last_block = block;
}
