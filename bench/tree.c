/* Pointer chasing through a binary search tree: 40,000 insertions of
   pseudo-random keys, then lookups of present and absent keys and an
   in-order walk with an explicit stack. */
#include <stdio.h>
#include <stdlib.h>

struct node {
  long key;
  struct node *left, *right;
};

/* Follows the address of a link rather than a node, so an empty tree needs no special case. Equal
   keys go right; fresh must arrive with null children. */
static struct node *insert(struct node *root, struct node *fresh)
{
  struct node **link = &root;
  while (*link)
    link = fresh->key < (*link)->key ? &(*link)->left : &(*link)->right;
  *link = fresh;
  return root;
}

/* Counts the edges down to the first match: 0 for the root, -1 for an absent key. */
static long depth_of(const struct node *root, long key)
{
  long depth = 0;
  while (root && root->key != key) {
    root = key < root->key ? root->left : root->right;
    depth++;
  }
  return root ? depth : -1;
}

int main(void)
{
  static struct node *stack[64];
  struct node *root = 0, *pool, *n;
  long i, count = 40000, seed = 7, found = 0, depths = 0, walked = 0, sum = 0, top = 0;
  pool = (struct node *) malloc(count * sizeof(struct node));
  if (!pool)
    return 1;
  for (i = 0; i < count; i++) {
    seed = (seed * 1103515245 + 12345) & 0x7fffffffL;
    pool[i].key = (seed >> 4) * 2;          /* even keys */
    pool[i].left = pool[i].right = 0;
    root = insert(root, &pool[i]);
  }
  for (i = 0; i < count; i++) {
    /* 7919 shares no factor with 40000, so the index reaches each node once, in scattered order. */
    long d = depth_of(root, pool[(i * 7919) % count].key);
    long miss = depth_of(root, pool[i].key + 1);
    found += d >= 0;
    depths += d + (miss < 0);
  }
  n = root;
  while (n || top > 0) {
    while (n) {
      /* Tested before the push, so a left path too deep for the stack ends the program with status
         2. */
      if (top == 64)
        return 2;
      stack[top++] = n;
      n = n->left;
    }
    n = stack[--top];
    walked++;
    /* Multiplying by the position makes the sum depend on the visiting order. */
    sum = (sum + n->key * walked) & 0xffffffffL;
    n = n->right;
  }
  printf("%ld %ld %ld %ld\n", found, depths, walked, sum);
  free(pool);
  return 0;
}
