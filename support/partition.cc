/* support/partition.cc: partitions of 0..n-1 into classes that are
   merged by relabelling the members of one of the two. */
#include "support/support.h"

// Each class is a circular list through next whose members all carry the same representative, so
// finding a class takes one read and a merge rewrites the labels of one side. Every element starts
// as a ring of one.
union_find *union_find_create(int count)
{
  auto *partition = (union_find *) malloc_or_exit(
      sizeof(union_find) + (size_t) count * sizeof(union_find_element));
  partition->count = count;
  for (int i = 0; i < count; i++) {
    union_find_element *e = &partition->elements[i];
    e->representative = i;
    e->next = e;
    e->class_size = 1;
  }
  return partition;
}

void union_find_destroy(union_find *partition)
{
  free(partition);
}

/* The class that survives is chosen by the sizes recorded on A and B
   themselves, which are up to date only on representatives. */
int union_find_merge(union_find *partition, int a, int b)
{
  union_find_element *elements = partition->elements;
  // Members of one class must stop here: swapping two links within a single ring would split it.
  if (elements[a].representative == elements[b].representative)
    return elements[a].representative;
  if (elements[a].class_size < elements[b].class_size) {
    int t = a;
    a = b;
    b = t;
  }
  int r = elements[a].representative;
  // Done before the loop, which sets B's representative to r; afterwards this would add r's own
  // size.
  elements[r].class_size += elements[elements[b].representative].class_size;
  union_find_element *first = &elements[b], *e = first;
  do {
    e->representative = r;
    e = e->next;
  } while (e != first);
  // Swapping one link of each ring joins them: 0-1 and 2, with a = 1 and b = 2, become 0-1-2.
  union_find_element *a_next = elements[a].next;
  elements[a].next = elements[b].next;
  elements[b].next = a_next;
  return r;
}

int union_find_compare_ints(const void *a, const void *b)
{
  int x = *(const int *) a, y = *(const int *) b;
  // Compared, not subtracted, since a difference of ints can overflow.
  return x < y ? -1 : x > y;
}

// Classes appear in order of their smallest member: 0..3 with 1 and 3 merged gives [(0)(1 3)(2)].
void union_find_print(union_find *partition, FILE *stream)
{
  int count = partition->count;
  union_find_element *elements = partition->elements;
  auto *printed = (bool *) calloc_or_exit(count, sizeof(bool));
  auto *members = (int *) malloc_or_exit((size_t) count * sizeof(int));
  fputc('[', stream);
  for (int e = 0; e < count; e++) {
    if (printed[e])
      continue;
    unsigned size = elements[elements[e].representative].class_size;
    union_find_element *member = &elements[e];
    for (unsigned i = 0; i < size; i++) {
      int number = (int) (member - elements);
      members[i] = number;
      printed[number] = true;
      member = member->next;
    }
    // Ring order depends on the merges made, so the members are sorted.
    qsort(members, size, sizeof(int), union_find_compare_ints);
    fputc('(', stream);
    for (unsigned i = 0; i < size; i++)
      fprintf(stream, i ? " %d" : "%d", members[i]);
    fputc(')', stream);
  }
  fputc(']', stream);
  free(printed);
  free(members);
}
