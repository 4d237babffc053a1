/* support/bitvec.cc: fixed-size bit vectors of 64-bit words, their set
   operations with change detection, and the combinations over a block's
   predecessors and successors. */
#include "support/support.h"

// Stores each vector as a header followed by its words in one allocation, and works on whole words
// throughout. The sizes come from rounding the bit count up to 64, done in 64 bits so that counts
// near the 32-bit limit do not wrap. Creation leaves the words unset, so a vector must be filled,
// copied into or computed before it is read. The operations that report changes store through one
// helper and gather its answers. Operands must have at least as many words as the vector that sets
// the loop's length, as no sizes are compared.
static size_t bitvec_bytes(uint32_t n_bits)
{
  return sizeof(bitvec) + (size_t) ((n_bits + (uint64_t) 63) / 64) * 8;
}

static void bitvec_init(bitvec *v, uint32_t n_bits)
{
  v->n_bits = n_bits;
  v->n_words = (uint32_t) ((n_bits + (uint64_t) 63) / 64);
  v->n_bytes = v->n_words * 8;
}

bitvec *bitvec_create(uint32_t n_bits)
{
  auto *v = (bitvec *) malloc_or_exit(bitvec_bytes(n_bits));
  bitvec_init(v, n_bits);
  return v;
}

// One allocation holds the pointer table and then the vectors, so the array is freed as a whole
// and no vector can be freed alone. With 3 vectors and 8-byte pointers, the first vector starts at
// byte 24 and the others follow at steps of each.
bitvec **bitvec_create_vector(uint32_t count, uint32_t n_bits)
{
  size_t pointers = (size_t) count * sizeof(bitvec *);
  size_t each = bitvec_bytes(n_bits);
  auto *block = (char *) malloc_or_exit(pointers + (size_t) count * each);
  auto **array = (bitvec **) block;
  for (uint32_t i = 0; i < count; i++) {
    array[i] = (bitvec *) (block + pointers + i * each);
    bitvec_init(array[i], n_bits);
  }
  return array;
}

void bitvec_copy(bitvec *to, const bitvec *from)
{
  // The length is that of TO; the header is not copied.
  memcpy(to->words, from->words, to->n_bytes);
}

// Whole words are compared, including the bits of the last word beyond n_bits.
int bitvec_equal_p(const bitvec *a, const bitvec *b)
{
  return memcmp(a->words, b->words, a->n_bytes) == 0;
}

void bitvec_fill_zero(bitvec *v)
{
  memset(v->words, 0, v->n_bytes);
}

void bitvec_fill_ones(bitvec *v)
{
  memset(v->words, 0xff, v->n_bytes);
  // Clears the bits beyond n_bits in the last word, which bitvec_highest_bit would otherwise find.
  // For 70 bits, last_bits is 6 and the second word becomes 0x3f. A multiple of 64 needs no
  // trimming, and a shift by 64 would be undefined.
  uint32_t last_bits = v->n_bits % 64;
  if (last_bits)
    v->words[v->n_words - 1] = ~(uint64_t) 0 >> (64 - last_bits);
}

void bitvec_vector_fill_zero(bitvec **array, uint32_t count)
{
  for (uint32_t i = 0; i < count; i++)
    bitvec_fill_zero(array[i]);
}

void bitvec_vector_fill_ones(bitvec **array, uint32_t count)
{
  for (uint32_t i = 0; i < count; i++)
    bitvec_fill_ones(array[i]);
}

void bitvec_complement(bitvec *to, const bitvec *a)
{
  for (uint32_t i = 0; i < to->n_words; i++)
    to->words[i] = ~a->words[i];
}

void bitvec_and_not(bitvec *to, const bitvec *a, const bitvec *b)
{
  for (uint32_t i = 0; i < to->n_words; i++)
    to->words[i] = a->words[i] & ~b->words[i];
}

/* Stores VALUE in word I of TO when it differs; 1 when it did. */
static int store_word(bitvec *to, uint32_t i, uint64_t value)
{
  if (to->words[i] == value)
    return 0;
  to->words[i] = value;
  return 1;
}

// TO may be A or B, since word i is read before it is stored and no later step reads it again. The
// |= matters: a short-circuiting || would skip the stores after the first change.
int bitvec_and(bitvec *to, const bitvec *a, const bitvec *b)
{
  int changed = 0;
  for (uint32_t i = 0; i < to->n_words; i++)
    changed |= store_word(to, i, a->words[i] & b->words[i]);
  return changed;
}

int bitvec_or(bitvec *to, const bitvec *a, const bitvec *b)
{
  int changed = 0;
  for (uint32_t i = 0; i < to->n_words; i++)
    changed |= store_word(to, i, a->words[i] | b->words[i]);
  return changed;
}

int bitvec_xor(bitvec *to, const bitvec *a, const bitvec *b)
{
  int changed = 0;
  for (uint32_t i = 0; i < to->n_words; i++)
    changed |= store_word(to, i, a->words[i] ^ b->words[i]);
  return changed;
}

int bitvec_or_and(bitvec *to, const bitvec *a, const bitvec *b, const bitvec *c)
{
  int changed = 0;
  for (uint32_t i = 0; i < to->n_words; i++)
    changed |= store_word(to, i, a->words[i] | (b->words[i] & c->words[i]));
  return changed;
}

int bitvec_and_or(bitvec *to, const bitvec *a, const bitvec *b, const bitvec *c)
{
  int changed = 0;
  for (uint32_t i = 0; i < to->n_words; i++)
    changed |= store_word(to, i, a->words[i] & (b->words[i] | c->words[i]));
  return changed;
}

int bitvec_set_or_difference(bitvec *to, const bitvec *a, const bitvec *b,
                             const bitvec *c)
{
  int changed = 0;
  for (uint32_t i = 0; i < to->n_words; i++)
    changed |= store_word(to, i, a->words[i] | (b->words[i] & ~c->words[i]));
  return changed;
}

// Looks for a bit of A that B lacks; an empty A is therefore a subset of every B.
int bitvec_subset_p(const bitvec *a, const bitvec *b)
{
  for (uint32_t i = 0; i < a->n_words; i++)
    if (a->words[i] & ~b->words[i])
      return 0;
  return 1;
}

int64_t bitvec_lowest_bit(const bitvec *v)
{
  for (uint32_t i = 0; i < v->n_words; i++)
    if (v->words[i])
      return (int64_t) i * 64 + __builtin_ctzll(v->words[i]);
  return -1;
}

int64_t bitvec_highest_bit(const bitvec *v)
{
  // The test comes before the decrement, so the body sees n_words - 1 down to 0 and an unsigned i
  // causes no trouble, even with no words.
  for (uint32_t i = v->n_words; i-- > 0;)
    if (v->words[i])
      return (int64_t) i * 64 + 63 - __builtin_clzll(v->words[i]);
  return -1;
}

void bitvec_print_row(FILE *stream, const bitvec *v)
{
  fputs("  ", stream);
  for (uint32_t i = 0; i < v->n_bits; i++) {
    // Bits are printed in groups of ten, lowest first; the test for 0 avoids an extra space before
    // the first group.
    if (i % 10 == 0 && i != 0)
      fputc(' ', stream);
    fprintf(stream, "%d", (int) bitvec_bit_p(v, i));
  }
  fputc('\n', stream);
}

void bitvec_dump(const bitvec *v)
{
  fprintf(stderr, "n_bits = %d, set = {", (int) v->n_bits);
  int column = 30;
  for (uint32_t i = 0; i < v->n_bits; i++) {
    if (!bitvec_bit_p(v, i))
      continue;
    if (column > 70) {
      fputc('\n', stderr);
      column = 0;
    }
    fprintf(stderr, "%d ", (int) i);
    // Adds 1, 2 or 3 by the size of the number, so the width is an estimate that only decides
    // where lines break.
    column += 1 + (i >= 10) + (i >= 100);
  }
  fputs("}\n", stderr);
}

void bitvec_vector_print(FILE *stream, const char *title, const char *label,
                         bitvec **array, uint32_t count)
{
  fprintf(stream, "%s\n", title);
  for (uint32_t i = 0; i < count; i++) {
    fprintf(stream, "%s %d\n", label, (int) i);
    bitvec_print_row(stream, array[i]);
  }
  fputc('\n', stream);
}
