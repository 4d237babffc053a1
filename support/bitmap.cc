/* support/bitmap.cc: sparse bitmaps, chains of 128-bit blocks with a
   search hint, one process-wide free list and block obstack. */
#include "support/support.h"

// Keeps sets of 32-bit bit numbers as doubly linked chains of blocks in rising index order.
// Adding, removing and testing a bit share one lookup, which starts at the block the last one
// reached, so runs of nearby bits take few steps. Blocks come from the shared free list first and
// from the obstack otherwise; emptied ones go back to the list. The set operations merge two
// chains by index and rebuild the destination from its own old blocks. A chain with blocks keeps a
// non-null current, on which insertion and the search for the highest bit rely.
static bitmap_block *free_blocks;        /* linked through next */
static obstack block_obstack;
static bool block_obstack_ready;
static const bitmap_block zero_block = {};   /* stands in for a missing block */

static void push_free(bitmap_block *block)
{
  block->next = free_blocks;
  free_blocks = block;
}

static void set_current(bitmap *head, bitmap_block *block)
{
  // The copied index lets bitmap_find_block choose its direction without reading the block, so
  // both fields must change together.
  head->current = block;
  head->current_index = block ? block->index : 0;
}

bitmap *bitmap_init_head(bitmap *head)
{
  head->first = head->current = nullptr;
  head->current_index = 0;
  return head;
}

// The chain must hold at least one block, since its next is read at once. The whole chain is
// spliced onto the free list through its last block, and the head is left empty.
void bitmap_release_blocks(bitmap *head)
{
  bitmap_block *block = head->first;
  while (block->next)
    block = block->next;
  block->next = free_blocks;
  free_blocks = head->first;
  bitmap_init_head(head);
}

// A recycled block still carries its old index and links. Only the bits are cleared here, so the
// caller sets the index and links before the block is used in a chain.
bitmap_block *bitmap_block_new(void)
{
  bitmap_block *block = free_blocks;
  if (block) {
    free_blocks = block->next;
  } else {
    if (!block_obstack_ready) {
      obstack_init_default(&block_obstack);
      block_obstack_ready = true;
    }
    block = (bitmap_block *) obstack_alloc(&block_obstack, sizeof(bitmap_block));
  }
  block->bits[0] = block->bits[1] = 0;
  return block;
}

int bitmap_block_empty_p(const bitmap_block *block)
{
  return block->bits[0] == 0 && block->bits[1] == 0;
}

// The free list points into the obstack, so both go together. Blocks in use lie there too: no
// bitmap may still hold any when this runs.
void bitmap_release_cached_blocks(void)
{
  free_blocks = nullptr;
  if (block_obstack_ready) {
    obstack_release(&block_obstack, nullptr);
    block_obstack_ready = false;
  }
}

void bitmap_assign(bitmap *to, const bitmap *from)
{
  if (to == from)
    return;                     /* emptying TO would lose the source */
  bitmap_make_empty(to);
  bitmap_block *last = nullptr;
  // Appending through last keeps the source's order without the search in bitmap_block_insert.
  for (const bitmap_block *b = from->first; b; b = b->next) {
    bitmap_block *copy = bitmap_block_new();
    copy->index = b->index;
    copy->bits[0] = b->bits[0];
    copy->bits[1] = b->bits[1];
    copy->previous = last;
    copy->next = nullptr;
    if (last)
      last->next = copy;
    else
      to->first = copy;
    last = copy;
  }
  set_current(to, to->first);
}

// Walks from the hint towards the wanted index and stops at it or just past where it would be.
// With blocks 0, 5 and 9 and the hint at 9, bit 300 has index 300 >> 7 = 2: the walk goes 9, 5, 0
// and the result is null.
bitmap_block *bitmap_find_block(bitmap *head, uint32_t bit)
{
  uint32_t index = bit >> 7;
  bitmap_block *block = head->current;
  if (!block)
    return nullptr;
  if (head->current_index == index)
    return block;
  if (index < head->current_index) {
    while (block->previous && block->index > index)
      block = block->previous;
  } else {
    while (block->next && block->index < index)
      block = block->next;
  }
  // The hint moves on a miss too, so an insertion that follows starts next to the right place.
  set_current(head, block);
  return block->index == index ? block : nullptr;
}

// The block's index must be set and not yet be in the chain, as duplicates are not looked for.
// When blocks arrive in rising order, as in bitmap_operation, the hint is the last block and no
// walk is needed.
void bitmap_block_insert(bitmap *head, bitmap_block *block)
{
  uint32_t index = block->index;
  bitmap_block *at = head->current;
  if (!head->first) {
    head->first = block;
    block->next = block->previous = nullptr;
  } else if (index < head->current_index) {
    while (at->previous && at->previous->index > index)
      at = at->previous;
    block->next = at;
    block->previous = at->previous;
    if (at->previous)
      at->previous->next = block;
    else
      head->first = block;
    at->previous = block;
  } else {
    while (at->next && at->next->index < index)
      at = at->next;
    block->previous = at;
    block->next = at->next;
    if (at->next)
      at->next->previous = block;
    at->next = block;
  }
  set_current(head, block);
}

void bitmap_block_release(bitmap *head, bitmap_block *block)
{
  bitmap_block *next = block->next, *previous = block->previous;
  if (previous)
    previous->next = next;
  if (next)
    next->previous = previous;
  if (head->first == block)
    head->first = next;
  // The hint must leave the block before it is recycled. Falling back to previous means it becomes
  // null only when the chain is empty.
  if (head->current == block)
    set_current(head, next ? next : previous);
  push_free(block);
}

void bitmap_add_bit(bitmap *head, uint32_t bit)
{
  bitmap_block *block = bitmap_find_block(head, bit);
  if (!block) {
    block = bitmap_block_new();
    block->index = bit >> 7;
    bitmap_block_insert(head, block);
  }
  // Bit 200 lies in block 1 (200 >> 7), word 1 ((200 >> 6) & 1), at position 8 (200 & 63).
  block->bits[(bit >> 6) & 1] |= (uint64_t) 1 << (bit & 63);
}

void bitmap_remove_bit(bitmap *head, uint32_t bit)
{
  bitmap_block *block = bitmap_find_block(head, bit);
  if (!block)
    return;
  block->bits[(bit >> 6) & 1] &= ~((uint64_t) 1 << (bit & 63));
  // A block without bits is given up at once, since bitmap_lowest_bit and bitmap_highest_bit
  // expect a set bit in the block they read.
  if (bitmap_block_empty_p(block))
    bitmap_block_release(head, block);
}

// HEAD is not const because the lookup moves its hint.
int bitmap_member_p(bitmap *head, uint32_t bit)
{
  bitmap_block *block = bitmap_find_block(head, bit);
  return block ? (block->bits[(bit >> 6) & 1] >> (bit & 63)) & 1 : 0;
}

int64_t bitmap_lowest_bit(const bitmap *head)
{
  const bitmap_block *block = head->first;
  if (!block)
    return -1;
  int word = block->bits[0] ? 0 : 1;
  // The count of trailing zeros is undefined for 0, so the chosen word must be nonzero. For bit
  // 200 alone this gives 1 * 128 + 1 * 64 + 8.
  return (int64_t) block->index * 128 + word * 64
         + __builtin_ctzll(block->bits[word]);
}

int64_t bitmap_highest_bit(const bitmap *head)
{
  // Starting from the hint rather than the first block shortens the walk to the end of the chain.
  const bitmap_block *block = head->current;
  if (!block)
    return -1;
  while (block->next)
    block = block->next;
  int word = block->bits[1] ? 1 : 0;
  return (int64_t) block->index * 128 + word * 64 + 63
         - __builtin_clzll(block->bits[word]);
}

/* One word of the result of OPERATION. */
static uint64_t combine_words(int operation, uint64_t a, uint64_t b)
{
  switch (operation) {
  case BITMAP_AND: return a & b;
  case BITMAP_AND_NOT: return a & ~b;
  case BITMAP_OR: return a | b;
  case BITMAP_XOR: return a ^ b;
  // This is BITMAP_OR_NOT; bitmap_operation checks the range of the code beforehand.
  default: return a | ~b;
  }
}

/* The block for INDEX from the old destination chain *OLD: blocks below
   INDEX go to the free list (each a change), a block of INDEX is reused,
   else a new block is taken. */
static bitmap_block *take_destination_block(bitmap_block **old, uint32_t index,
                                            int *changed)
{
  while (*old && (*old)->index < index) {
    // The link is saved first because push_free overwrites it.
    bitmap_block *next = (*old)->next;
    push_free(*old);
    *old = next;
    *changed = 1;
  }
  if (*old && (*old)->index == index) {
    bitmap_block *block = *old;
    *old = block->next;
    return block;
  }
  // The new block is all zero, so comparing the result with it reports a change exactly when a bit
  // gets set.
  return bitmap_block_new();
}

/* The destination's old chain is reused block by block as the material
   of the result; TO may be A or B, so each step reads its source blocks
   and advances past them before it rewrites or relinks anything. */
int bitmap_operation(bitmap *to, bitmap *a, bitmap *b, int operation)
{
  if (operation < BITMAP_AND || operation > BITMAP_OR_NOT)
    support_internal_error("bitmap", 613, "bitmap_operation");
  // All three chains must be picked up before TO is reset, since TO may be one of the operands.
  const bitmap_block *pa = a->first, *pb = b->first;
  bitmap_block *old = to->first;
  bitmap_init_head(to);
  int changed = 0;
  while (pa || pb) {
    // Takes the smaller of the two front indexes. An index missing from both operands is never
    // visited, so BITMAP_OR_NOT complements B only within blocks that one of them has.
    uint32_t index = pa && (!pb || pa->index <= pb->index) ? pa->index : pb->index;
    const bitmap_block *ba = &zero_block, *bb = &zero_block;
    if (pa && pa->index == index) {
      ba = pa;
      pa = pa->next;
    }
    if (pb && pb->index == index) {
      bb = pb;
      pb = pb->next;
    }
    bitmap_block *block = take_destination_block(&old, index, &changed);
    uint64_t w0 = combine_words(operation, ba->bits[0], bb->bits[0]);
    uint64_t w1 = combine_words(operation, ba->bits[1], bb->bits[1]);
    // The old contents must be compared before they are overwritten; for a reused block they are
    // the destination's previous value.
    if (w0 != block->bits[0] || w1 != block->bits[1])
      changed = 1;
    block->bits[0] = w0;
    block->bits[1] = w1;
    if (w0 | w1) {
      block->index = index;
      bitmap_block_insert(to, block);
    } else {
      push_free(block);
    }
  }
  // What remains lies past the last index of both operands, so it is dropped whole, which counts
  // as a change.
  if (old) {
    bitmap_block *last = old;
    while (last->next)
      last = last->next;
    last->next = free_blocks;
    free_blocks = old;
    changed = 1;
  }
  return changed;
}

/* The two block lists side by side, without a set for their difference
   (an all-zero block, should one stay in a set, is passed over). */
int bitmap_same_p(bitmap *a, bitmap *b)
{
  const bitmap_block *x = a->first, *y = b->first;
  for (;;) {
    while (x && bitmap_block_empty_p(x))
      x = x->next;
    while (y && bitmap_block_empty_p(y))
      y = y->next;
    // At least one pointer is null here, so they are equal only if both lists ended together.
    if (!x || !y)
      return x == y;
    if (x->index != y->index || x->bits[0] != y->bits[0] || x->bits[1] != y->bits[1])
      return 0;
    x = x->next;
    y = y->next;
  }
}

void bitmap_or_in_difference(bitmap *to, bitmap *a, bitmap *b)
{
  // The difference is finished in a set of its own before TO is written, so TO may also be A or B.
  bitmap difference;
  bitmap_init_head(&difference);
  bitmap_operation(&difference, a, b, BITMAP_AND_NOT);
  bitmap_operation(to, to, &difference, BITMAP_OR);
  bitmap_make_empty(&difference);
}

int bitmap_set_or_difference(bitmap *to, bitmap *a, bitmap *b, bitmap *c)
{
  bitmap difference;
  bitmap_init_head(&difference);
  bitmap_operation(&difference, b, c, BITMAP_AND_NOT);
  int changed = bitmap_operation(to, a, &difference, BITMAP_OR);
  bitmap_make_empty(&difference);
  return changed;
}

/* Writes the set bits of BLOCK as " %u", wrapping past column 70. */
static void dump_block_bits(FILE *stream, const bitmap_block *block)
{
  // Each number counts as 4 columns whatever its digits, which gives 12 numbers to a line: 26 + 12
  // * 4 = 74 passes 70.
  int column = 26;
  for (int word = 0; word < 2; word++)
    for (int bit = 0; bit < 64; bit++) {
      if (!((block->bits[word] >> bit) & 1))
        continue;
      if (column > 70) {
        fputs("\n\t\t\t", stream);
        column = 24;
      }
      fprintf(stream, " %u", block->index * 128 + word * 64 + bit);
      column += 4;
    }
}

void bitmap_dump_to(FILE *stream, const bitmap *head)
{
  fprintf(stream, "\nfirst = %p current = %p indx = %u\n", (void *) head->first,
          (void *) head->current, head->current_index);
  for (const bitmap_block *block = head->first; block; block = block->next) {
    fprintf(stream, "\t%p next = %p prev = %p indx = %u\n\t\tbits = {",
            (const void *) block, (void *) block->next,
            (void *) block->previous, block->index);
    dump_block_bits(stream, block);
    fputs(" }\n", stream);
  }
}

void bitmap_dump(const bitmap *head)
{
  bitmap_dump_to(stdout, head);
}

void bitmap_print_list(FILE *stream, const bitmap *head, const char *prefix,
                       const char *suffix)
{
  fputs(prefix, stream);
  // The separator is empty for the first bit only, so an empty set prints just the prefix and
  // suffix.
  const char *separator = "";
  bitmap_iterator it;
  uint32_t bit;
  for (bitmap_iter_init(&it, head, 0); bitmap_iter_next(&it, &bit);) {
    fprintf(stream, "%s%u", separator, bit);
    separator = ", ";
  }
  fputs(suffix, stream);
}
