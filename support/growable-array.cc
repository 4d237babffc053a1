/* support/growable-array.cc: growable arrays, a header and its elements
   in one block that resizing keeps in place and extends with zeros. */
#include "support/support.h"

/* Bytes of the header and COUNT elements; a size past the address space
   goes to the out-of-memory report instead of wrapping round. */
static size_t array_bytes(uint64_t count, uint64_t element_size)
{
  uint64_t bytes;
  if (__builtin_mul_overflow(count, element_size, &bytes)
      || __builtin_add_overflow(bytes, sizeof(growable_array), &bytes))
    report_alloc_failure(UINT64_MAX);
  return bytes;
}

growable_array *growable_array_create(uint64_t count, uint64_t element_size,
                                      const char *name)
{
  auto *array = (growable_array *) calloc_or_exit(1, array_bytes(count, element_size));
  array->allocated = count;
  array->in_use = 0;
  array->element_size = element_size;
  array->name = name;
  return array;
}

growable_array *growable_array_resize(growable_array *array, uint64_t count)
{
  uint64_t old_count = array->allocated;
  if (count == old_count)
    return array;
  array = (growable_array *) realloc_or_exit(array,
                                             array_bytes(count, array->element_size));
  array->allocated = count;
  /* Elements cut off by shrinking are no longer in use, so a later push
     cannot store past the block. */
  if (array->in_use > count)
    array->in_use = count;
  if (count > old_count)
    memset(growable_array_at(array, old_count), 0,
           (count - old_count) * array->element_size);
  return array;
}
