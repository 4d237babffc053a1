/* support/fibheap.cc: Fibonacci heaps, min-priority queues of data keyed
   by signed 64-bit integers. */
#include "support/support.h"

/* Degrees stay below 65 for any heap that fits in memory. */
static const int max_degree_slots = 65;

fibonacci_heap *fibonacci_heap_create(void)
{
  // Zeroed memory is already a valid empty heap: no root, no minimum, count 0.
  return (fibonacci_heap *) calloc_or_exit(1, sizeof(fibonacci_heap));
}

fibonacci_node *fibonacci_node_create(void)
{
  auto *node = (fibonacci_node *) calloc_or_exit(1, sizeof(fibonacci_node));
  // A lone node is a circular list of one, which the list functions recognise by its link to
  // itself.
  node->left = node->right = node;
  return node;
}

/* Circular lists: B goes right after A. */
static void fibonacci_node_insert_after(fibonacci_node *a, fibonacci_node *b)
{
  if (a == a->right) {
    a->right = a->left = b;
    b->right = b->left = a;
  } else {
    b->right = a->right;
    a->right->left = b;
    a->right = b;
    b->left = a;
  }
}

/* Takes NODE out of its list (and off its parent's child pointer); it
   becomes a one-node list without parent. */
static void fibonacci_node_unlink(fibonacci_node *node)
{
  // The left sibling is taken before the links are reset, so the parent keeps a way to its
  // remaining children, or null if there are none.
  fibonacci_node *left = node == node->left ? nullptr : node->left;
  if (node->parent && node->parent->child == node)
    node->parent->child = left;
  node->right->left = node->left;
  node->left->right = node->right;
  node->parent = nullptr;
  node->left = node->right = node;
}

static void fibonacci_heap_add_root(fibonacci_heap *heap, fibonacci_node *node)
{
  if (!heap->root) {
    heap->root = node;
    node->left = node->right = node;
  } else {
    fibonacci_node_insert_after(heap->root, node);
  }
}

static void fibonacci_heap_remove_root(fibonacci_heap *heap, fibonacci_node *node)
{
  // The root pointer moves to a neighbour first, as unlinking makes NODE point to itself.
  heap->root = node->left == node ? nullptr : node->left;
  fibonacci_node_unlink(node);
}

/* Y becomes a child of X, before X's child pointer. */
static void fibonacci_heap_link(fibonacci_node *y, fibonacci_node *x)
{
  // Y must already be out of the root list and linked only to itself, as its old neighbours are
  // not updated here.
  if (!x->child)
    x->child = y;
  else if (x->child->left == x->child)
    fibonacci_node_insert_after(x->child, y);
  else
    fibonacci_node_insert_after(x->child->left, y);
  y->parent = x;
  x->degree++;
  y->mark = 0;
}

// Empties the root list while joining trees of equal degree, so that each degree is left at most
// once. If single nodes 5, 3 and 8 come out in that order, 5 waits in slot 0, 3 takes it as a
// child and moves to slot 1, and 8 stays in slot 0.
static void fibonacci_heap_consolidate(fibonacci_heap *heap)
{
  fibonacci_node *slots[max_degree_slots] = {};
  while (fibonacci_node *x = heap->root) {
    fibonacci_heap_remove_root(heap, x);
    unsigned d = x->degree;
    while (fibonacci_node *y = slots[d]) {
      if (x->key > y->key) {
        fibonacci_node *t = x;
        x = y;
        y = t;
      }
      fibonacci_heap_link(y, x);
      // The link raised the degree of X by one, so the search goes on in the next slot.
      slots[d++] = nullptr;
    }
    slots[d] = x;
  }
  /* The provisional minimum may be the node just removed, so the search
     starts afresh. */
  heap->min = nullptr;
  for (int d = 0; d < max_degree_slots; d++)
    if (slots[d]) {
      fibonacci_heap_add_root(heap, slots[d]);
      if (!heap->min || slots[d]->key < heap->min->key)
        heap->min = slots[d];
    }
}

static fibonacci_node *fibonacci_heap_extract_min_node(fibonacci_heap *heap)
{
  fibonacci_node *z = heap->min;
  fibonacci_node *first = z->child;
  // The right link is read before fibonacci_heap_add_root rewrites it; the last child still points
  // to the first, which ends the loop.
  for (fibonacci_node *x = first, *next; x; x = next == first ? nullptr : next) {
    next = x->right;
    x->parent = nullptr;
    fibonacci_heap_add_root(heap, x);
  }
  z->child = nullptr;
  fibonacci_heap_remove_root(heap, z);
  heap->count--;
  if (heap->count == 0)
    heap->min = nullptr;
  else
    fibonacci_heap_consolidate(heap);
  // The node is handed back still allocated, and the caller frees it.
  return z;
}

fibonacci_node *fibonacci_heap_insert(fibonacci_heap *heap, int64_t key, void *data)
{
  fibonacci_node *node = fibonacci_node_create();
  node->key = key;
  node->data = data;
  fibonacci_heap_add_root(heap, node);
  // On equal keys the earlier minimum stays.
  if (!heap->min || key < heap->min->key)
    heap->min = node;
  heap->count++;
  return node;
}

void *fibonacci_heap_min_data(fibonacci_heap *heap)
{
  return heap->min ? heap->min->data : nullptr;
}

int64_t fibonacci_heap_min_key(fibonacci_heap *heap)
{
  // An empty heap gives 0, which is also a possible key, so callers that care must test for
  // emptiness first.
  return heap->min ? heap->min->key : 0;
}

void *fibonacci_heap_extract_min(fibonacci_heap *heap)
{
  if (!heap->min)
    return nullptr;
  fibonacci_node *node = fibonacci_heap_extract_min_node(heap);
  void *data = node->data;
  free(node);
  return data;
}

// Uses up both arguments: one heap is returned and the other's header is freed, so only the result
// may be used afterwards.
fibonacci_heap *fibonacci_heap_merge(fibonacci_heap *a, fibonacci_heap *b)
{
  if (!a->root) {
    free(a);
    return b;
  }
  if (!b->root) {
    free(b);
    return a;
  }
  // Both list ends are saved before splicing, because the assignments below overwrite the left
  // links they come from.
  fibonacci_node *a_last = a->root->left, *b_last = b->root->left;
  a_last->right = b->root;
  b->root->left = a_last;
  b_last->right = a->root;
  a->root->left = b_last;
  a->count += b->count;
  if (b->min->key < a->min->key)
    a->min = b->min;
  free(b);
  return a;
}

/* NODE leaves its parent's children for the root list. */
static void fibonacci_heap_cut(fibonacci_heap *heap, fibonacci_node *node,
                               fibonacci_node *parent)
{
  // Unlinking clears the node's parent, which is why PARENT is passed in separately.
  fibonacci_node_unlink(node);
  parent->degree--;
  fibonacci_heap_add_root(heap, node);
  node->mark = 0;
}

// The first loss of a child only marks a node; the second cuts it too, and the check moves up to
// its parent. A root ends the loop unmarked.
static void fibonacci_heap_cascading_cut(fibonacci_heap *heap, fibonacci_node *node)
{
  while (fibonacci_node *parent = node->parent) {
    if (!node->mark) {
      node->mark = 1;
      return;
    }
    fibonacci_heap_cut(heap, node, parent);
    node = parent;
  }
}

void *fibonacci_heap_change_key_data(fibonacci_heap *heap, fibonacci_node *node,
                                     int64_t key, void *data)
{
  // A key can only be lowered or kept. A larger one changes nothing and returns null, which looks
  // the same as null old data.
  if (key > node->key)
    return nullptr;
  void *old_data = node->data;
  int64_t old_key = node->key;
  node->key = key;
  node->data = data;
  if (key == old_key)
    return old_data;
  fibonacci_node *parent = node->parent;
  // Equality cuts too. Otherwise a node lowered to its parent's key could become heap->min below
  // while still a child, and extraction expects the minimum among the roots.
  if (parent && node->key <= parent->key) {
    fibonacci_heap_cut(heap, node, parent);
    fibonacci_heap_cascading_cut(heap, parent);
  }
  if (node->key <= heap->min->key)
    heap->min = node;
  return old_data;
}

void *fibonacci_heap_change_data(fibonacci_heap *heap, fibonacci_node *node,
                                 void *data)
{
  return fibonacci_heap_change_key_data(heap, node, node->key, data);
}

int64_t fibonacci_heap_change_key(fibonacci_heap *heap, fibonacci_node *node,
                                  int64_t key)
{
  int64_t old_key = node->key;
  // The old key is returned even when a larger key was refused.
  fibonacci_heap_change_key_data(heap, node, key, node->data);
  return old_key;
}

/* The node is cut to the root list and made the minimum outright, so that
   exactly it is extracted even when another key is already the smallest
   value. */
void *fibonacci_heap_remove_node(fibonacci_heap *heap, fibonacci_node *node)
{
  // The data is fetched first, because the extraction below frees the node.
  void *data = node->data;
  if (fibonacci_node *parent = node->parent) {
    fibonacci_heap_cut(heap, node, parent);
    fibonacci_heap_cascading_cut(heap, parent);
  }
  node->key = INT64_MIN;
  heap->min = node;
  fibonacci_heap_extract_min(heap);
  return data;
}

void fibonacci_heap_destroy(fibonacci_heap *heap)
{
  // Frees the nodes and the heap but not the data they point to.
  while (heap->min)
    free(fibonacci_heap_extract_min_node(heap));
  free(heap);
}

bool fibonacci_heap_empty_p(fibonacci_heap *heap)
{
  return heap->count == 0;
}

int fibonacci_heap_compare_nodes(fibonacci_heap *, fibonacci_node *a,
                                 fibonacci_node *b)
{
  return a->key < b->key ? -1 : a->key > b->key;
}

int fibonacci_heap_compare_key(fibonacci_heap *, int64_t key, void *,
                               fibonacci_node *node)
{
  return key < node->key ? -1 : key > node->key;
}
