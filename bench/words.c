/* Word counting over text: generates 400 KB of words from a small
   vocabulary, then counts lines, words and characters and the distinct
   words in a hash table with chaining. */
#include <stdio.h>
#include <string.h>
#include <ctype.h>

#define TEXT 400000
#define BUCKETS 1024
static char text[TEXT + 1];
static const char *vocabulary[] = {
  "the", "quick", "brown", "fox", "jumps", "over", "lazy", "dog", "and",
  "runs", "away", "from", "a", "compiler", "that", "writes", "assembler",
  "text", "for", "every", "function", "it", "reads", "Register", "Stack"
};

struct entry {
  char word[16];
  long count;
  struct entry *next;
};
/* Entries are handed out in order from this pool, n_entries being the next free index; the chains
   in table only link them. */
static struct entry entries[4096];
static struct entry *table[BUCKETS];
static long n_entries;

/* Folds case just as count_word does, so "Stack" and "stack" share a bucket. The mask keeps the
   value to 32 bits even where long is wider. */
static unsigned long hash(const char *s, long n)
{
  unsigned long h = 5381;
  long i;
  for (i = 0; i < n; i++)
    h = (h * 33 + (unsigned char) tolower((unsigned char) s[i])) & 0xffffffffUL;
  return h;
}

static void count_word(const char *s, long n)
{
  unsigned long h = hash(s, n) % BUCKETS;
  struct entry *e;
  char w[16];
  long i;
  /* Stopping at 15 characters leaves room for the terminator, so the later strcpy fits the 16-byte
     field. */
  for (i = 0; i < n && i < 15; i++)
    w[i] = (char) tolower((unsigned char) s[i]);
  w[i] = 0;
  for (e = table[h]; e; e = e->next)
    if (strcmp(e->word, w) == 0) {
      e->count++;
      return;
    }
  e = &entries[n_entries++];
  strcpy(e->word, w);
  e->count = 1;
  e->next = table[h];
  table[h] = e;
}

int main(void)
{
  long length = 0, seed = 99, lines = 0, words = 0, i, start = -1, best = 0;
  const long n_vocabulary = sizeof vocabulary / sizeof vocabulary[0];
  /* The longest vocabulary word has 9 letters, so a word and its separator add at most 10 bytes
     and stay within TEXT. */
  while (length < TEXT - 20) {
    const char *w;
    seed = (seed * 1103515245 + 12345) & 0x7fffffffL;
    w = vocabulary[(seed >> 8) % n_vocabulary];
    memcpy(text + length, w, strlen(w));
    length += (long) strlen(w);
    /* Divisibility by 11 is tested first: 55 gives a newline, 10 a comma, 7 a space. */
    text[length++] = (seed >> 20) % 11 == 0 ? '\n' : (seed >> 20) % 5 == 0 ? ',' : ' ';
  }
  text[length] = 0;
  /* Includes the terminating zero, a non-letter that would close a word reaching the end of the
     text. */
  for (i = 0; i <= length; i++) {
    int c = (unsigned char) text[i];
    if (c == '\n')
      lines++;
    if (isalpha(c)) {
      if (start < 0)
        start = i;
    } else if (start >= 0) {
      words++;
      count_word(text + start, i - start);
      start = -1;
    }
  }
  for (i = 0; i < n_entries; i++)
    if (entries[i].count > best)
      best = entries[i].count;
  printf("%ld %ld %ld %ld %ld\n", lines, words, length, n_entries, best);
  return 0;
}
