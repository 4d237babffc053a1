/* c/c-sequence.cc: the -Wsequence-point check: a variable modified and
   also read or modified elsewhere in one expression statement without an
   intervening sequence point (C90 6.3). */
#include "c/c.h"

#include "support/support.h"
#include "base/base.h"
#include "tree/tree.h"

/* The walk's result for one save_expr, reused wherever the shared node
   appears again. */
struct save_expr_access_cache {
  save_expr_access_cache *next;
  access_record *before;        /* separated by a sequence point inside */
  access_record *after;         /* since the last sequence point */
  tree expr;
};

/* Everything of one check lives on this obstack above its base. */
static obstack sequence_obstack;
static char *sequence_obstack_base;
static access_record *warned_accesses;
static save_expr_access_cache *save_expr_caches;

int is_tracked_variable(tree x)
{
  return x->code == VAR_DECL || x->code == PARM_DECL;
}

access_record *new_access_record(access_record *next, tree expr, tree writer)
{
  auto *r = (access_record *) obstack_alloc(&sequence_obstack, sizeof(access_record));
  r->next = next;
  r->expr = expr;
  r->writer = writer;
  return r;
}

/* Prepends the records of FROM (all but those of EXCLUDE) to *TO; with
   COPY fresh records, else FROM's own records, FROM being consumed. */
void add_access_records(access_record **to, access_record *from,
                        tree exclude, int copy)
{
  while (from) {
    access_record *next = from->next;
    if (!exclude || from->writer != exclude) {
      if (copy)
        from = new_access_record(*to, from->expr, from->writer);
      else
        from->next = *to;
      *to = from;
    }
    from = next;
  }
}

/* Merges FROM into *TO: a variable already present only passes its
   writer to the present records without one; a new one is appended (the
   record itself with REUSE, else a copy). */
void merge_access_records(access_record **to, access_record *from, int reuse)
{
  while (from) {
    access_record *next = from->next;
    int found = 0;
    access_record **end = to;
    for (access_record *t = *to; t; t = t->next) {
      if (t->expr == from->expr) {
        found = 1;
        if (!t->writer)
          t->writer = from->writer;
      }
      end = &t->next;
    }
    if (!found) {
      if (reuse)
        from->next = nullptr;
      else
        from = new_access_record(nullptr, from->expr, from->writer);
      *end = from;
    }
    from = next;
  }
}

/* Warns when LIST holds another access of VARIABLE than WRITER's (with
   ONLY_WRITES, another write); each variable once per check, but one
   call may report several conflicting records. */
void warn_conflicting_access(tree variable, tree writer, access_record *list,
                             int only_writes)
{
  for (access_record *w = warned_accesses; w; w = w->next)
    if (w->expr == variable)
      return;
  for (; list; list = list->next)
    if (list->expr == variable && list->writer != writer
        && (!only_writes || list->writer)) {
      warned_accesses = new_access_record(warned_accesses, variable, nullptr);
      report_warning("operation on `%s' may be undefined",
                     identifier_string(variable->decl.name));
    }
}

void warn_collisions(access_record *list)
{
  for (access_record *r = list; r; r = r->next)
    if (r->writer)
      warn_conflicting_access(r->expr, r->writer, list, 0);
}

/* Walks X into new lists and adds their union to *PENDING; the operands
   of an operator without a sequence point are handled this way. */
static void verify_operand_into_pending(tree x, access_record **pending)
{
  access_record *a = nullptr, *b = nullptr;
  verify_sequence_tree(x, &a, &b, nullptr);
  merge_access_records(&b, a, 0);
  add_access_records(pending, b, nullptr, 0);
}

/* compound_expr, truth_andif_expr, truth_orif_expr: a sequence point
   follows the first operand. */
static void verify_sequenced_pair(tree x, access_record **before,
                                  access_record **pending)
{
  access_record *a = nullptr, *b = nullptr, *d = nullptr;
  verify_sequence_tree(tree_operand(x, 0), &a, &b, nullptr);
  warn_collisions(b);
  merge_access_records(before, a, 0);
  merge_access_records(before, b, 0);
  verify_sequence_tree(tree_operand(x, 1), &d, pending, nullptr);
  merge_access_records(before, d, 0);
}

/* cond_expr: a sequence point follows the condition. */
static void verify_conditional(tree x, access_record **before,
                               access_record **pending)
{
  access_record *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;
  verify_sequence_tree(tree_operand(x, 0), &a, &c, nullptr);
  warn_collisions(c);
  merge_access_records(before, a, 0);
  merge_access_records(before, c, 1);
  verify_sequence_tree(tree_operand(x, 1), &d, &b, nullptr);
  warn_collisions(b);
  merge_access_records(before, d, 0);
  access_record *d2 = nullptr, *c2 = nullptr;
  verify_sequence_tree(tree_operand(x, 2), &d2, &c2, nullptr);
  warn_collisions(c2);
  merge_access_records(before, d2, 0);
  merge_access_records(&b, c2, 0);
  add_access_records(pending, b, nullptr, 0);
}

static void verify_assignment(tree x, access_record **before,
                              access_record **pending)
{
  access_record *a = nullptr, *b = nullptr, *d = nullptr;
  tree lhs = tree_operand(x, 0);
  verify_sequence_tree(tree_operand(x, 1), &a, &b, nullptr);
  verify_sequence_tree(lhs, &d, &d, x);
  add_access_records(&a, d, x, 1);
  warn_collisions(a);
  add_access_records(pending, d, x, 0);
  warn_conflicting_access(lhs, x, b, 1);
  merge_access_records(before, a, 0);
  if (is_tracked_variable(lhs))
    merge_access_records(&b, new_access_record(nullptr, lhs, x), 0);
  add_access_records(pending, b, nullptr, 1);
}

/* call_expr: a sequence point precedes the call, after the function and
   the arguments are evaluated. */
static void verify_call(tree x, access_record **before)
{
  access_record *a = nullptr, *b = nullptr;
  verify_sequence_tree(tree_operand(x, 0), &a, &b, nullptr);
  if (tree_operand(x, 1)) {
    access_record *c = nullptr, *d = nullptr;
    verify_sequence_tree(tree_operand(x, 1), &c, &d, nullptr);
    merge_access_records(&d, c, 0);
    add_access_records(&a, d, nullptr, 0);
  }
  add_access_records(&a, b, nullptr, 0);
  warn_collisions(a);
  add_access_records(before, a, nullptr, 0);
}

/* save_expr: walked once per check; later appearances reuse the lists. */
static void verify_saved(tree x, access_record **before,
                         access_record **pending)
{
  save_expr_access_cache *t = save_expr_caches;
  while (t && t->expr != x)
    t = t->next;
  if (!t) {
    t = (save_expr_access_cache *) obstack_alloc(&sequence_obstack,
                                                 sizeof(save_expr_access_cache));
    t->next = save_expr_caches;
    t->expr = x;
    t->before = t->after = nullptr;
    save_expr_caches = t;
    access_record *a = nullptr, *b = nullptr;
    verify_sequence_tree(tree_operand(x, 0), &a, &b, nullptr);
    warn_collisions(b);
    /* One record per variable: merge them one at a time. */
    while (b) {
      access_record *next = b->next;
      b->next = nullptr;
      merge_access_records(&t->after, b, 0);
      b = next;
    }
    t->before = a;
  }
  merge_access_records(before, t->before, 1);
  add_access_records(pending, t->after, nullptr, 1);
}

/* The operands of X walked independently of each other, by class. */
static void verify_by_class(tree x, access_record **before,
                            access_record **pending)
{
  char cls = tree_code_class(x->code);
  if (cls == '1') {
    if (non_rtl_operand_count(x->code) > 0)
      verify_sequence_tree(tree_operand(x, 0), before, pending, nullptr);
    return;
  }
  /* Of the 'x' codes only those with expression operands are walked;
     identifiers, vectors and lists have other bodies. */
  if (cls == 'x' && (x->code == IDENTIFIER_NODE || x->code == TREE_VEC))
    return;
  if (cls == '2' || cls == '<' || cls == 'b' || cls == 'e' || cls == 'r'
      || cls == 's' || cls == 'x') {
    int n = non_rtl_operand_count(x->code);
    for (int i = 0; i < n; i++)
      verify_operand_into_pending(tree_operand(x, i), pending);
  }
}

/* Walks X: accesses separated from the rest of the expression by a
   sequence point go to *BEFORE, the others to *PENDING; WRITER is the
   node that modifies X when X is a variable being stored into. */
void verify_sequence_tree(tree x, access_record **before,
                          access_record **pending, tree writer)
{
  if (!x)
    return;
  if (is_tracked_variable(x)) {
    *pending = new_access_record(*pending, x, writer);
    return;
  }
  switch (x->code) {
  case COMPOUND_EXPR:
  case TRUTH_ANDIF_EXPR:
  case TRUTH_ORIF_EXPR:
    verify_sequenced_pair(x, before, pending);
    return;
  case COND_EXPR:
    verify_conditional(x, before, pending);
    return;
  case PREDECREMENT_EXPR:
  case PREINCREMENT_EXPR:
  case POSTDECREMENT_EXPR:
  case POSTINCREMENT_EXPR:
    verify_sequence_tree(tree_operand(x, 0), pending, pending, x);
    return;
  case MODIFY_EXPR:
    verify_assignment(x, before, pending);
    return;
  case CALL_EXPR:
    verify_call(x, before);
    return;
  case TREE_LIST:
    for (; x; x = x->chain)
      verify_operand_into_pending(x->list.value, pending);
    return;
  case SAVE_EXPR:
    verify_saved(x, before, pending);
    return;
  case CONSTRUCTOR:
    return;
  default:
    verify_by_class(x, before, pending);
    return;
  }
}

void check_sequence_points(tree expr)
{
  warned_accesses = nullptr;
  save_expr_caches = nullptr;
  if (!sequence_obstack_base) {
    obstack_init_default(&sequence_obstack);
    sequence_obstack_base = (char *) obstack_alloc(&sequence_obstack, 0);
  }
  access_record *before = nullptr, *pending = nullptr;
  verify_sequence_tree(expr, &before, &pending, nullptr);
  warn_collisions(pending);
  obstack_free(&sequence_obstack, sequence_obstack_base);
}
