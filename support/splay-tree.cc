/* support/splay-tree.cc: splay trees, ordered maps of machine words that
   splay each searched key to the root. */
#include "support/support.h"

/* The search paths and walks keep their pending pointers on an explicit
   stack instead of recursing, so that a degenerate tree of any depth
   cannot overflow the process stack.  Shallow paths stay on the local
   array. */
struct pointer_stack {
  // Points at local until the first growth, then at a heap block. A copy of the struct would still
  // point into the original's array, so the stack is handed on by address.
  void **items;
  size_t count;
  size_t capacity;
  void *local[64];
};

static void stack_init(pointer_stack *stack)
{
  // Only the first 64 slots' address and the two counters are set; local stays uninitialised
  // because entries at or above count are not read.
  stack->items = stack->local;
  stack->count = 0;
  stack->capacity = sizeof stack->local / sizeof stack->local[0];
}

static void stack_push(pointer_stack *stack, void *item)
{
  if (stack->count == stack->capacity) {
    // The 65th push finds count and capacity both 64 and asks for 128 pointers, 1024 bytes where a
    // pointer takes 8. The local array cannot be passed to realloc, so the first growth copies it,
    // and later ones resize the heap block.
    size_t bytes = 2 * stack->capacity * sizeof(void *);
    if (stack->items == stack->local)
      stack->items = (void **) memcpy(malloc_or_exit(bytes), stack->local,
                                      sizeof stack->local);
    else
      stack->items = (void **) realloc_or_exit(stack->items, bytes);
    stack->capacity *= 2;
  }
  stack->items[stack->count++] = item;
}

static void stack_finish(pointer_stack *stack)
{
  if (stack->items != stack->local)
    free(stack->items);
}

// Rotations write through the address of the field, so the map's root and a node's child are
// replaced by the same code.
typedef splay_map_node *node_link;   /* a root or child field */

/* N at *NODE is the root's child: one rotation makes it the root. */
static void rotate_to_root(node_link *node, node_link *parent)
{
  splay_map_node *n = *node;
  if (n == (*parent)->left) {
    *node = n->right;
    n->right = *parent;
  } else {
    *node = n->left;
    n->left = *parent;
  }
  *parent = n;
}

/* One double step: N at *NODE takes its grandparent's place. */
static void rotate_two_levels(node_link *node, node_link *parent,
                              node_link *grandparent)
{
  // All three nodes are read first because NODE and PARENT are fields inside p and g, which the
  // cases below overwrite. GRANDPARENT lies outside the three, so it still is the right place to
  // store n at the end.
  splay_map_node *n = *node, *p = *parent, *g = *grandparent;
  if (n == p->left && p == g->left) {
    // Straight line: with g 3, p 2 and n 1, the result is 1 at the top, 2 to its right and 3 to
    // the right of that. The subtrees between them change parents but keep their key order.
    g->left = p->right;
    p->right = g;
    p->left = n->right;
    n->right = p;
  } else if (n == p->right && p == g->right) {
    g->right = p->left;
    p->left = g;
    p->right = n->left;
    n->left = p;
  } else if (n == p->left) {
    // Bent path: with g 1, p 3 and n 2, n ends on top with 1 and 3 as its children, and its own
    // two subtrees fill the links they lost.
    p->left = n->right;
    n->right = p;
    g->right = n->left;
    n->left = g;
  } else {
    p->right = n->left;
    n->left = p;
    g->left = n->right;
    n->right = g;
  }
  *grandparent = n;
}

/* Bottom-up splay, two levels at a time from the bottom of the search
   path and a single rotation at the top when the path length is odd. */
void splay_map_splay_root(splay_map *map, splay_map_key key)
{
  if (!map->root)
    return;
  pointer_stack path;
  stack_init(&path);
  node_link *link = &map->root;
  for (;;) {
    stack_push(&path, link);
    splay_map_node *n = *link;
    int c = map->compare(key, n->key);
    if (c == 0)
      break;
    node_link *next = c < 0 ? &n->left : &n->right;
    // A missing key stops at the last real node, so what gets splayed is the key's neighbour in
    // order, just below or just above it. Insert, predecessor and successor rely on this.
    if (!*next)
      break;
    link = next;
  }
  auto links = [&path](size_t depth) { return (node_link *) path.items[depth]; };
  // Four links start at depth 3: a double step over links 3, 2 and 1, then a single rotation at
  // depth 1. Five links take two double steps. Each step stores the node in the upper link it
  // used, where the next step picks it up.
  for (size_t depth = path.count - 1; depth > 0;) {
    if (depth == 1) {
      rotate_to_root(links(1), links(0));
      depth = 0;
    } else {
      rotate_two_levels(links(depth), links(depth - 1), links(depth - 2));
      depth -= 2;
    }
  }
  stack_finish(&path);
}

void *splay_map_default_alloc(size_t size, void *)
{
  return malloc_or_exit(size);
}

void splay_map_default_free(void *block, void *)
{
  free(block);
}

splay_map *splay_map_create(splay_map_compare_fn compare,
                            splay_map_delete_key_fn delete_key,
                            splay_map_delete_value_fn delete_value)
{
  return splay_map_create_with_allocator(compare, delete_key, delete_value,
                                         splay_map_default_alloc,
                                         splay_map_default_free, nullptr);
}

splay_map *splay_map_create_with_allocator(splay_map_compare_fn compare,
                                           splay_map_delete_key_fn delete_key,
                                           splay_map_delete_value_fn delete_value,
                                           splay_map_alloc_fn allocate,
                                           splay_map_free_fn deallocate,
                                           void *allocator_arg)
{
  auto *map = (splay_map *) allocate(sizeof(splay_map), allocator_arg);
  map->root = nullptr;
  map->compare = compare;
  map->delete_key = delete_key;
  map->delete_value = delete_value;
  map->allocate = allocate;
  map->deallocate = deallocate;
  map->allocator_arg = allocator_arg;
  return map;
}

static void delete_node(splay_map *map, splay_map_node *node)
{
  // The callbacks run before the node is released, since its key and value are read from it.
  if (map->delete_key)
    map->delete_key(node->key);
  if (map->delete_value)
    map->delete_value(node->value);
  map->deallocate(node, map->allocator_arg);
}

/* Post-order: left subtree, right subtree, then the node. */
void splay_map_destroy(splay_map *map)
{
  pointer_stack stack;
  stack_init(&stack);
  splay_map_node *node = map->root, *last = nullptr;
  while (node || stack.count) {
    if (node) {
      stack_push(&stack, node);
      node = node->left;
      continue;
    }
    auto *top = (splay_map_node *) stack.items[stack.count - 1];
    // A right child equal to last has just been deleted, so both subtrees are finished and the
    // node itself can go. Otherwise its right subtree comes first.
    if (top->right && top->right != last) {
      node = top->right;
    } else {
      stack.count--;
      delete_node(map, top);
      last = top;
    }
  }
  stack_finish(&stack);
  // The record goes last because delete_node reads the callbacks and allocator from it.
  map->deallocate(map, map->allocator_arg);
}

splay_map_node *splay_map_insert(splay_map *map, splay_map_key key,
                                 splay_map_value value)
{
  splay_map_splay_root(map, key);
  splay_map_node *root = map->root;
  int c = root ? map->compare(root->key, key) : 0;
  if (root && c == 0) {
    // The node keeps its old key; the KEY passed in is not stored and delete_key is not called.
    if (map->delete_value)
      map->delete_value(root->value);
    root->value = value;
    return root;
  }
  auto *node = (splay_map_node *) map->allocate(sizeof(splay_map_node),
                                                map->allocator_arg);
  node->key = key;
  node->value = value;
  node->left = node->right = nullptr;
  // The old root is the new key's neighbour, so no key lies between them. If it is smaller, its
  // whole right subtree is greater than the new key and can move across without a search.
  if (root && c < 0) {
    node->left = root;
    node->right = root->right;
    root->right = nullptr;
  } else if (root) {
    node->right = root;
    node->left = root->left;
    root->left = nullptr;
  }
  map->root = node;
  return node;
}

void splay_map_remove(splay_map *map, splay_map_key key)
{
  splay_map_splay_root(map, key);
  splay_map_node *root = map->root;
  if (!root || map->compare(root->key, key) != 0)
    return;
  // Both children are saved before the root is released. Only delete_value is called here, not
  // delete_key.
  splay_map_node *left = root->left, *right = root->right;
  if (map->delete_value)
    map->delete_value(root->value);
  map->deallocate(root, map->allocator_arg);
  if (left) {
    map->root = left;
    if (right) {
      // Every key on the left is below every key on the right, so the left side's greatest node,
      // whose right link is empty, can take the right subtree whole.
      while (left->right)
        left = left->right;
      left->right = right;
    }
  } else {
    map->root = right;
  }
}

splay_map_node *splay_map_lookup(splay_map *map, splay_map_key key)
{
  // Even a lookup reshapes the tree, so it counts as a modification for code that is walking the
  // map.
  splay_map_splay_root(map, key);
  if (map->root && map->compare(map->root->key, key) == 0)
    return map->root;
  return nullptr;
}

/* The greatest and least nodes of the subtree at NODE (null for none). */
static splay_map_node *rightmost(splay_map_node *node)
{
  // Follows links without splaying, so the tree keeps its shape and the cost is the length of that
  // edge.
  if (node)
    while (node->right)
      node = node->right;
  return node;
}

static splay_map_node *leftmost(splay_map_node *node)
{
  if (node)
    while (node->left)
      node = node->left;
  return node;
}

splay_map_node *splay_map_max(splay_map *map)
{
  return rightmost(map->root);
}

splay_map_node *splay_map_min(splay_map *map)
{
  return leftmost(map->root);
}

splay_map_node *splay_map_predecessor(splay_map *map, splay_map_key key)
{
  if (!map->root)
    return nullptr;
  splay_map_splay_root(map, key);
  // Strictly less, so a key is not its own predecessor. With keys 10, 20 and 30, asking for 25
  // leaves 20 or 30 at the root: 20 is the answer itself, and under 30 the greatest node on the
  // left is 20.
  if (map->compare(map->root->key, key) < 0)
    return map->root;
  return rightmost(map->root->left);
}

splay_map_node *splay_map_successor(splay_map *map, splay_map_key key)
{
  if (!map->root)
    return nullptr;
  splay_map_splay_root(map, key);
  if (map->compare(map->root->key, key) > 0)
    return map->root;
  return leftmost(map->root->right);
}

int splay_map_walk(splay_map *map, int (*callback)(splay_map_node *, void *),
                   void *arg)
{
  pointer_stack stack;
  stack_init(&stack);
  int result = 0;
  splay_map_node *node = map->root;
  while (node || stack.count) {
    if (node) {
      stack_push(&stack, node);
      node = node->left;
      continue;
    }
    node = (splay_map_node *) stack.items[--stack.count];
    // The callback must leave the tree's shape alone, lookups included: the stack holds ancestors
    // still to visit, and this node's right link is read afterwards.
    result = callback(node, arg);
    if (result)
      break;
    node = node->right;
  }
  stack_finish(&stack);
  return result;
}

int splay_map_compare_ints(splay_map_key a, splay_map_key b)
{
  // Only the low 32 bits count, taken as signed: 0xFFFFFFFF becomes -1 and sorts before 0.
  // Comparing instead of subtracting avoids overflow for operands far apart.
  int32_t x = (int32_t) (uint32_t) a, y = (int32_t) (uint32_t) b;
  return x < y ? -1 : x > y;
}

int splay_map_compare_pointers(splay_map_key a, splay_map_key b)
{
  // Unsigned order over the full word; a difference cut down to int could lose the high bits and
  // give the wrong sign.
  return a < b ? -1 : a > b;
}
