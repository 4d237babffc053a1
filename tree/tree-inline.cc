/* tree/tree-inline.cc: the generic tree walker and inlining at tree
   level: calls of small inline functions are replaced by a statement
   expression holding a remapped copy of the callee's body. */
#include "tree/tree.h"
#include "base/base.h"

int tree_inlining_enabled;
const front_end_hooks *inline_language_hooks;

/* ---- The language's inlining hooks, with the default bodies for the
   slots a language leaves empty ---- */

static int cannot_inline(tree *function_slot)
{
  auto f = inline_language_hooks->cannot_inline_test;
  return f ? f(function_slot) : 0;
}

static int ignore_inline_limits(tree function)
{
  auto f = inline_language_hooks->ignore_inline_limits_test;
  return f ? f(function) : 0;
}

static int local_auto_var(tree node, tree function)
{
  auto f = inline_language_hooks->local_auto_var_test;
  return (f ? f : default_local_auto_var_test)(node, function);
}

static int chain_matters(tree node)
{
  auto f = inline_language_hooks->chain_matters_test;
  return f ? f(node, nullptr) : 0;
}

/* ---- The walker ---- */

static bool chain_follows(tree t)
{
  return is_c_statement_code(t->code) || t->code == TREE_LIST || chain_matters(t);
}

#define WALK(slot)                                                          \
  do {                                                                      \
    if (tree found_ = walk_tree((slot), callback, data, visited))          \
      return found_;                                                        \
  } while (0)

/* Operands of an expression-like node; the continuation slot for a
   statement (its chain), else null. */
static tree walk_expression(tree t, language_walk_callback callback, void *data,
                            open_hash_table *visited, tree **next)
{
  *next = nullptr;
  bool statement = is_c_statement_code(t->code);
  if (statement && !t->f.lang_flag_2)
    current_input_line = t->exp.complexity;
  int n = non_rtl_operand_count(t->code);
  if (t->code == TARGET_EXPR && tree_operand(t, 1) == tree_operand(t, 3))
    n--;
  for (int i = 0; i < n; i++)
    WALK(&tree_operand(t, i));
  if (!statement)
    return nullptr;
  if (t->code == DECL_STMT && tree_operand(t, 0) && decl_p(tree_operand(t, 0))) {
    tree d = tree_operand(t, 0);
    WALK(&d->decl.initial);
    WALK(&d->decl.size);
    WALK(&d->decl.size_unit);
  }
  *next = &t->chain;
  return nullptr;
}

/* The code-specific subtrees; the continuation slot, or null. */
static tree walk_by_code(tree t, language_walk_callback callback, void *data,
                         open_hash_table *visited, tree **next)
{
  *next = nullptr;
  switch (t->code) {
  case ERROR_MARK: case IDENTIFIER_NODE: case BLOCK: case VOID_TYPE: case REAL_TYPE:
  case COMPLEX_TYPE: case VECTOR_TYPE: case ENUMERAL_TYPE: case BOOLEAN_TYPE:
  case RECORD_TYPE: case UNION_TYPE: case INTEGER_CST: case REAL_CST: case VECTOR_CST:
  case STRING_CST:
    return nullptr;
  case POINTER_TYPE: case REFERENCE_TYPE:
    *next = &t->type;
    return nullptr;
  case TREE_LIST:
    WALK(&t->list.value);
    *next = &t->chain;
    return nullptr;
  case TREE_VEC:
    if (t->vec.length == 0)
      return nullptr;
    for (int i = t->vec.length - 1; i > 0; i--)
      WALK(&t->vec.elements[i]);
    *next = &t->vec.elements[0];
    return nullptr;
  case COMPLEX_CST:
    WALK(&t->complex.real_part);
    *next = &t->complex.imag_part;
    return nullptr;
  case CONSTRUCTOR:
    *next = &tree_operand(t, 1);
    return nullptr;
  case METHOD_TYPE:
  case FUNCTION_TYPE:
    if (t->code == METHOD_TYPE)
      WALK(&t->typ.maxval);
    WALK(&t->type);
    for (tree a = t->typ.values; a; a = a->chain)
      WALK(&a->list.value);
    return nullptr;
  case ARRAY_TYPE:
    WALK(&t->type);
    *next = &t->typ.values;
    return nullptr;
  case INTEGER_TYPE:
    WALK(&t->typ.minval);
    *next = &t->typ.maxval;
    return nullptr;
  case OFFSET_TYPE:
    WALK(&t->type);
    *next = &t->typ.maxval;
    return nullptr;
  default:
    abort_with_location("tree-inline", __LINE__, "walk_tree");
  }
}

tree walk_tree(tree *slot, language_walk_callback callback, void *data,
               open_hash_table *visited)
{
  check_stack_depth();
  for (;;) {
    if (!*slot)
      return nullptr;
    if (visited) {
#if ZORB_CHECKING
      if (visited->hash != pointer_hash || visited->equal != pointer_equal)
        abort_with_location("tree-inline", __LINE__, "walk_tree");
#endif
      /* A set of addresses: the same probes as open_hash_slot, with the
         equality in line. */
      void **entry = open_hash_slot_with(
          visited, *slot, pointer_hash(*slot), 1,
          [](const void *stored, const void *element) { return stored == element; });
      if (open_hash_live_p(*entry))
        return nullptr;
      *entry = *slot;
    }
    int walk_subtrees = 1;
    if (tree found = callback(slot, &walk_subtrees, data))
      return found;
    tree t = *slot;
    tree *next = nullptr;
    if (!walk_subtrees) {
      if (!chain_follows(t))
        return nullptr;
      next = &t->chain;
    } else if (expression_class_p(tree_code_class(t->code))) {
      if (tree found = walk_expression(t, callback, data, visited, &next))
        return found;
    } else if (decl_p(t))
      next = &t->type;
    else {
      if (type_p(t)) {
        WALK(&t->typ.size);
        WALK(&t->typ.size_unit);
      }
      tree found = inline_language_hooks->walk_language_subtrees(slot, &walk_subtrees,
                                                                 callback, data, visited);
      if (found || !walk_subtrees)
        return found;
      if ((found = walk_by_code(t, callback, data, visited, &next)))
        return found;
    }
    if (!next)
      return nullptr;
    slot = next;
  }
}

#undef WALK

tree walk_tree_once_each(tree *slot, language_walk_callback callback, void *data)
{
  open_hash_table *visited = open_hash_create(37, pointer_hash, pointer_equal, nullptr);
  tree found = walk_tree(slot, callback, data, visited);
  open_hash_destroy(visited);
  return found;
}

tree copy_tree_node_r(tree *slot, int *walk_subtrees, void *)
{
  tree t = *slot;
  tree_code code = t->code;
  char cls = tree_code_class(code);
  if (expression_class_p(cls) || cls == 'c' || code == TREE_LIST || code == TREE_VEC
      || chain_matters(t)) {
    tree chain = t->chain;
    *slot = duplicate_node(t);
    if (code == PARM_DECL || code == TREE_LIST || chain_matters(t)
        || is_c_statement_code(code))
      (*slot)->chain = chain;
    if (code == SCOPE_STMT)
      tree_operand(*slot, 0) = nullptr;
  } else if (type_p(t) && !type_depends_on_variable_p(t))
    *walk_subtrees = 0;
  return nullptr;
}

/* ---- The inliner ---- */

struct inline_state {
  growable_array *fns;          /* the function compiled, then each callee */
  uint32_t first_inlined_index;
  tree return_label;
  splay_map *decl_map;          /* declaration, block, save_expr -> copy */
  int32_t in_target_cleanup;
  growable_array *target_exprs;
  growable_array *inlined_fns;
  int32_t inlined_statements;   /* added into the current top-level call */
  uint8_t cloning;
  open_hash_table *visited;
};

static tree tree_at(growable_array *a, uint64_t i)
{
  return *(tree *) growable_array_at(a, i);
}

static void push_tree(growable_array **a, tree t)
{
  growable_array_push(a, &t);
}

static bool array_contains(growable_array *a, tree t)
{
  for (uint64_t i = 0; i < a->in_use; i++)
    if (tree_at(a, i) == t)
      return true;
  return false;
}

static tree top_function(inline_state *st)
{
  return tree_at(st->fns, st->fns->in_use - 1);
}

static tree bottom_function(inline_state *st)
{
  return tree_at(st->fns, 0);
}

static tree map_lookup(splay_map *map, tree key)
{
  splay_map_node *n = splay_map_lookup(map, (splay_map_key) key);
  return n ? (tree) n->value : nullptr;
}

static void map_insert(splay_map *map, tree key, tree value)
{
  splay_map_insert(map, (splay_map_key) key, (splay_map_value) value);
}

/* Strips conversions that keep the type (and do not wrap the error node). */
static tree strip_type_nops(tree t)
{
  while ((t->code == NOP_EXPR || t->code == CONVERT_EXPR || t->code == NON_LVALUE_EXPR)
         && tree_operand(t, 0) != error_mark_node() && t->type == tree_operand(t, 0)->type)
    t = tree_operand(t, 0);
  return t;
}

static bool readonly_decl_p(tree t)
{
  return decl_p(t) && t->f.readonly_flag;
}

static bool inlined_functions_contain(tree function, tree wanted)
{
  tree v = function->decl.inlined_functions;
  if (!v)
    return false;
  for (int i = 0; i < v->vec.length; i++)
    if (v->vec.elements[i] == wanted)
      return true;
  return false;
}

#if ZORB_CHECKING
/* Set when the walk meets a callee not yet marked uninlinable. */
static bool unmarked_callee_met;
#endif

static int inline_candidate_p(tree fn, inline_state *st)
{
  if (fn->decl.uninlinable_flag)
    return 0;
#if ZORB_CHECKING
  unmarked_callee_met = true;
#endif
  int64_t count = fn->decl.a.statement_count;
  int max = param_value(param_max_inline_insns);
  int ignore = ignore_inline_limits(fn);
  int answer = tree_inlining_enabled && fn->decl.inline_flag
               && (ignore || count * 10 <= max / 2);
  fn->decl.uninlinable_flag = !answer;
  if (!ignore && (count + (st ? st->inlined_statements : 0)) * 10 > max
      && count * 10 > max / 4)
    answer = 0;
  if (answer && (cannot_inline(&fn) || !fn->decl.saved_tree))
    answer = 0;
  if (!answer || fn->decl.uninlinable_flag)
    return 0;
  if (st && (array_contains(st->fns, fn)
             || inlined_functions_contain(fn, bottom_function(st))))
    return 0;
  return 1;
}

int function_can_be_inlined_p(tree fn)
{
  return inline_candidate_p(fn, nullptr);
}

static tree copy_body_r(tree *slot, int *walk_subtrees, void *data);

static tree remap_decl(tree decl, inline_state *st)
{
  tree fn = top_function(st);
  if (!local_auto_var(decl, fn))
    return nullptr;
  if (tree known = map_lookup(st->decl_map, decl))
    return known;
  tree t = tree_upper_services->clone_decl_into_caller(decl, fn, bottom_function(st));
  if (t->type && t->type->code == ARRAY_TYPE && t->type->typ.values) {
    t->type = duplicate_node(t->type);
    t->type->typ.values = duplicate_node(t->type->typ.values);
    walk_tree(&t->type->typ.values->typ.maxval, copy_body_r, st, nullptr);
  }
  if (!t->decl.name && t->type && inline_language_hooks->anonymous_aggregate_test
      && inline_language_hooks->anonymous_aggregate_test(t->type)) {
    tree members = nullptr;
    for (tree m = t->decl.arguments; m; m = m->chain) {
      if (m->list.purpose)
        abort_with_location("tree-inline", __LINE__, "remap_decl");
      members = cons_list_node(nullptr, remap_decl(m->list.value, st), members);
    }
    t->decl.arguments = reverse_chain(members);
  }
  map_insert(st->decl_map, decl, t);
  return t;
}

static void remap_block(tree scope, tree decls, inline_state *st)
{
  tree old_block = tree_operand(scope, 0);
  if (st->in_target_cleanup) {
    tree_operand(scope, 0) = nullptr;
    return;
  }
  if (!old_block)
    return;
  if (!scope->f.lang_flag_0) {
    tree mapped = map_lookup(st->decl_map, old_block);
    if (!mapped)
      abort_with_location("tree-inline", __LINE__, "remap_block");
    tree_operand(scope, 0) = mapped;
    return;
  }
  tree block = make_node(BLOCK);
  block->f.used_flag = old_block->f.used_flag;
  block->block.abstract_origin = old_block;
  tree_operand(scope, 0) = block;
  tree vars = nullptr;
  for (tree d = decls ? decls : old_block->block.vars; d; d = d->chain) {
    tree copy = remap_decl(d, st);
    if (copy && decl_p(copy)) {
      copy->chain = vars;
      vars = copy;
    }
  }
  block->block.vars = reverse_chain(vars);
  if (st->cloning)
    language_hooks->add_block_to_current_scope(block);
  else {
    tree fn = bottom_function(st);
    tree *first = fn->decl.initial ? &fn->decl.initial->chain : &fn->decl.initial;
    block->chain = *first;
    *first = block;
  }
  map_insert(st->decl_map, old_block, block);
}

static void copy_scope_statement(tree *slot, int *walk_subtrees, inline_state *st)
{
  tree block = tree_operand(*slot, 0);
  copy_tree_node_r(slot, walk_subtrees, st);
  tree_operand(*slot, 0) = block;
  remap_block(*slot, nullptr, st);
}

static void remap_save_expression(tree *slot, splay_map *map, tree fn, int *walk_subtrees)
{
  tree t = map_lookup(map, *slot);
  if (!t) {
    t = duplicate_node(*slot);
    tree_operand(t, 1) = fn;
    tree_operand(t, 2) = nullptr;
    map_insert(map, *slot, t);
    map_insert(map, t, error_mark_node());
  } else
    *walk_subtrees = 0;
  *slot = t;
}

/* A return in the copied body jumps to the return label, after storing
   its value as a full expression. */
static void return_to_label(tree *slot, inline_state *st)
{
  tree ret = *slot;
  tree jump = language_hooks->make_statement(GOTO_STMT, st->return_label);
  jump->chain = ret->chain;
  jump->f.lang_flag_0 = 1;
  if (tree value = tree_operand(ret, 0)) {
    tree store = language_hooks->make_statement(EXPR_STMT, value);
    store->f.lang_flag_1 = 1;
    store->chain = jump;
    *slot = store;
  } else
    *slot = jump;
}

static tree copy_body_r(tree *slot, int *walk_subtrees, void *data)
{
  auto *st = (inline_state *) data;
  tree fn = top_function(st);
  tree t = *slot;
  if (t->code == RETURN_STMT && st->return_label)
    return_to_label(slot, st);
  else if (local_auto_var(t, fn)) {
    tree copy = remap_decl(t, st);
    if (!copy)
      abort_with_location("tree-inline", __LINE__, "copy_body_r");
    *slot = strip_type_nops(copy);
  } else if (t->code == SAVE_EXPR)
    remap_save_expression(slot, st->decl_map, bottom_function(st), walk_subtrees);
  else if (t->code == UNSAVE_EXPR)
    abort_with_location("tree-inline", __LINE__, "copy_body_r");
  else if (t->code == SCOPE_STMT && !st->in_target_cleanup)
    copy_scope_statement(slot, walk_subtrees, st);
  else {
    copy_tree_node_r(slot, walk_subtrees, nullptr);
    t = *slot;
    if (t->code == TARGET_EXPR && tree_operand(t, 3)) {
      tree_operand(t, 1) = tree_operand(t, 3);
      tree_operand(t, 3) = nullptr;
    } else if (t->code == MODIFY_EXPR && tree_operand(t, 0) == tree_operand(t, 1)
               && local_auto_var(tree_operand(t, 0), fn)) {
      if (tree value = map_lookup(st->decl_map, tree_operand(t, 0))) {
        value = strip_type_nops(value);
        if (value->f.constant_flag || readonly_decl_p(value)) {
          *slot = value;
          return copy_body_r(slot, walk_subtrees, data);
        }
      }
    }
  }
  return nullptr;
}

static tree copy_function_body(inline_state *st)
{
  tree body = top_function(st)->decl.saved_tree;
  walk_tree(&body, copy_body_r, st, nullptr);
  return body;
}

static tree convert_argument(tree parameter, tree value, tree fn)
{
  auto f = inline_language_hooks->convert_inline_argument;
  return f ? f(parameter, value, fn) : value;
}

/* A parameter that is never written and receives a constant (or a
   read-only declaration) is replaced by it; true when done. */
static bool bind_to_constant(inline_state *st, tree parameter, tree value)
{
  if (!parameter->f.readonly_flag || parameter->f.addressable_flag || !value
      || value->f.side_effects_flag)
    return false;
  if (decl_p(value))
    value = language_hooks->constant_value_of_decl(value);
  value = fold(value);
  if (!value->f.constant_flag && !readonly_decl_p(value))
    return false;
  if (decl_p(value))
    value = build_unary_node(NOP_EXPR, value->type, value);
  else if (value->type != parameter->type)
    value = fold(build_unary_node(NOP_EXPR, parameter->type, value));
  map_insert(st->decl_map, parameter, value);
  return true;
}

static tree bind_inline_arguments(inline_state *st, tree arguments, tree fn)
{
  tree statements = nullptr;
  tree a = arguments;
  for (tree p = fn->decl.arguments; p; p = p->chain, a = a ? a->chain : nullptr) {
    tree value = convert_argument(p, a ? a->list.value : nullptr, fn);
    if (bind_to_constant(st, p, value))
      continue;
    tree var = tree_upper_services->clone_decl_into_caller(p, fn, bottom_function(st));
    map_insert(st->decl_map, p, var);
    tree declaration = language_hooks->make_statement(DECL_STMT, var);
    declaration->chain = statements;
    statements = declaration;
    if (!p->type->typ.needs_constructing_flag)
      var->decl.initial = value;
    else {
      var->f.readonly_flag = 0;
      tree init = language_hooks->make_statement(EXPR_STMT, build(INIT_EXPR, var->type, var, value));
      init->chain = statements;
      statements = init;
    }
    if (tree cleanup = language_hooks->decl_cleanup_expr(var)) {
      tree s = language_hooks->make_statement(CLEANUP_STMT, var, cleanup);
      s->chain = statements;
      statements = s;
    }
  }
  for (; a; a = a->chain)
    if (a->list.value && a->list.value->f.side_effects_flag) {
      tree s = language_hooks->make_statement(EXPR_STMT, a->list.value);
      s->chain = statements;
      statements = s;
    }
  return reverse_chain(statements);
}

static tree declare_inline_result(inline_state *st, tree *use)
{
  tree fn = top_function(st);
  tree result = fn->decl.result;
  *use = nullptr;
  if (!result || !result->type || result->type->code == VOID_TYPE)
    return nullptr;
  int needs_declaration = 1;
  auto copy_result = inline_language_hooks->copy_result_decl;
  tree var = copy_result
                 ? copy_result(result, fn, bottom_function(st), st->decl_map, &needs_declaration,
                               &st->target_exprs)
                 : tree_upper_services->clone_decl_into_caller(result, fn, bottom_function(st));
  map_insert(st->decl_map, result, var);
  tree return_type = fn->type->type;
  tree value = var->type != return_type ? build_unary_node(NOP_EXPR, return_type, var) : var;
  *use = language_hooks->make_statement(EXPR_STMT, value);
  (*use)->f.addressable_flag = 1;
  return needs_declaration ? language_hooks->make_statement(DECL_STMT, var) : nullptr;
}

static tree expand_call_inline(tree *slot, int *walk_subtrees, void *data);

static void expand_calls_in_tree(tree *slot, inline_state *st)
{
  walk_tree(slot, expand_call_inline, st, st->visited);
}

/* Appends CHAIN at *TAIL and returns the new tail slot. */
static tree *append_statements(tree *tail, tree chain)
{
  *tail = chain;
  while (*tail)
    tail = &(*tail)->chain;
  return tail;
}

static void walk_target_expr(tree t, inline_state *st)
{
  push_tree(&st->target_exprs, t);
  int n = non_rtl_operand_count(TARGET_EXPR);
  for (int i = 0; i < n; i++) {
    if (i == 2)
      st->in_target_cleanup++;
    expand_calls_in_tree(&tree_operand(t, i), st);
    if (i == 2)
      st->in_target_cleanup--;
  }
  growable_array_pop(st->target_exprs);
}

/* The function whose inlining a call of CALL's callee would consider
   (its abstract origin for a declaration without a body), or null. */
static tree callee_considered(tree call)
{
  tree fn = get_callee_fndecl(call);
  if (!fn)
    return nullptr;
  tree origin = fn->decl.abstract_origin;
  if (!fn->decl.initial && origin && origin->decl.saved_tree)
    fn = origin;
  return fn;
}

/* The callee of CALL to inline, or null. */
static tree inlinable_callee(tree call, inline_state *st)
{
  tree fn = callee_considered(call);
  if (!fn)
    return nullptr;
  if (!inline_candidate_p(fn, st))
    return nullptr;
  auto begin = inline_language_hooks->begin_inline_expansion;
  return !begin || begin(fn) ? fn : nullptr;
}

/* The compound statement's body for inlining FN: scope, bindings,
   result, copied body, return label, use, scope.  *COPY_SLOT is where
   the copied body starts. */
static tree build_inlined_body(tree call, tree fn, inline_state *st, tree **copy_slot,
                               tree compound)
{
  tree bindings = bind_inline_arguments(st, tree_operand(call, 1), fn);
  expand_calls_in_tree(&bindings, st);
  push_tree(&st->fns, fn);
  if (!fn->decl.inlined_functions && !array_contains(st->inlined_fns, fn))
    push_tree(&st->inlined_fns, fn);
  st->return_label = make_decl_node(LABEL_DECL, nullptr, nullptr);
  st->return_label->decl.context = bottom_function(st);
  tree block = fn->decl.initial;
  if (!block || block->code != BLOCK)
    abort_with_location("tree-inline", __LINE__, "expand_call_inline");
  tree open = language_hooks->make_statement(SCOPE_STMT, block);
  open->f.lang_flag_0 = 1;
  open->f.lang_flag_3 = 1;
  remap_block(open, fn->decl.arguments, st);
  if (tree copy = tree_operand(open, 0))
    copy->block.abstract_origin = fn->decl.abstract_origin ? fn->decl.abstract_origin : fn;
  tree *tail = append_statements(&tree_operand(compound, 0), open);
  tail = append_statements(tail, bindings);
  tree use;
  tail = append_statements(tail, declare_inline_result(st, &use));
  *copy_slot = tail;
  tail = append_statements(tail, copy_function_body(st));
  tail = append_statements(tail, language_hooks->make_statement(LABEL_STMT, st->return_label));
  tail = append_statements(tail, use);
  tree close = language_hooks->make_statement(SCOPE_STMT, block);
  close->f.lang_flag_3 = 1;
  remap_block(close, nullptr, st);
  append_statements(tail, close);
  return compound;
}

static tree expand_call_inline(tree *slot, int *walk_subtrees, void *data)
{
  auto *st = (inline_state *) data;
  tree t = *slot;
  if (t->code == TARGET_EXPR) {
    *walk_subtrees = 0;
    walk_target_expr(t, st);
    return nullptr;
  }
  if (type_p(t))
    *walk_subtrees = 0;
  if (t->code != CALL_EXPR)
    return nullptr;
  tree fn = inlinable_callee(t, st);
  if (!fn)
    return nullptr;
  push_source_location(fn->decl.filename, fn->decl.linenum);
  tree compound = language_hooks->make_statement(COMPOUND_STMT);
  tree expr = build_unary_node(STMT_EXPR, fn->type->type, compound);
  expr->f.lang_flag_0 = 1;
  splay_map *saved_map = st->decl_map;
  st->decl_map = splay_map_create(splay_map_compare_pointers, nullptr, nullptr);
  tree *copy_slot;
  build_inlined_body(t, fn, st, &copy_slot, compound);
  splay_map_destroy(st->decl_map);
  st->decl_map = saved_map;
  expr->f.side_effects_flag = t->f.side_effects_flag;
  tree wrapper = make_file_location_wrapper(expr, fn->decl.filename, fn->decl.linenum, 0);
  wrapper->chain = t->chain;
  wrapper->f.public_flag = 1;   /* emit a line note */
  wrapper->f.used_flag = 1;
  *slot = wrapper;
  pop_srcloc();
  bottom_function(st)->decl.a.statement_count += fn->decl.a.statement_count;
  st->inlined_statements += (int32_t) fn->decl.a.statement_count;
  expand_calls_in_tree(copy_slot, st);
  growable_array_pop(st->fns);
  if (st->fns->in_use == st->first_inlined_index)
    st->inlined_statements = 0;
  *walk_subtrees = 0;
  if (inline_language_hooks->end_inline_expansion)
    inline_language_hooks->end_inline_expansion(fn);
  return nullptr;
}

/* ---- The calls made, noted so that a walk can be left out ----

   The walk of a body for calls to inline changes something only at a
   call whose callee is not yet marked uninlinable (it inlines the callee
   or marks it).  Every CALL_EXPR made is noted in a list of fixed size
   (past it the walk runs), emptied by each walk and by each collection
   (which may free a noted call that no body holds).  A function definition at file scope is parsed from its first
   token to its walk with no collection and no other walk in between, so
   when its walk finds the function noted as begun and no collection since,
   the list holds every call its body can contain (and more: calls folded
   away, calls in sizeof).  If all their callees are marked, the walk would
   change nothing but the line it leaves set, which is found without it. */
enum { calls_made_limit = 4096 };
static tree calls_made[calls_made_limit];
/* Calls noted since the list was emptied, calls_made_limit + 1 once more
   were made than it holds; and kol_collection_count when the first of
   them was noted. */
static uint32_t calls_made_count;
static uint64_t calls_made_collection;
/* The function whose definition began last, while no walk ran since, and
   kol_collection_count then. */
static tree function_begun;
static uint64_t function_begun_collection;

void note_call_made(tree call)
{
  if (calls_made_collection != kol_collection_count) {
    calls_made_count = 0;
    calls_made_collection = kol_collection_count;
  }
  if (calls_made_count < calls_made_limit)
    calls_made[calls_made_count++] = call;
  else
    calls_made_count = calls_made_limit + 1;
}

void note_function_definition_begun(tree fn)
{
  function_begun = fn;
  function_begun_collection = kol_collection_count;
}

/* Whether each call made since FN's definition began is known, and none
   calls a function the walk could inline or mark. */
static bool calls_made_all_marked(tree fn)
{
  if (function_begun != fn || function_begun_collection != kol_collection_count)
    return false;
  if (calls_made_collection != kol_collection_count)
    return true; /* none made since the last collection */
  if (calls_made_count > calls_made_limit)
    return false;
  for (uint32_t i = 0; i < calls_made_count; i++) {
    tree call = calls_made[i];
    if (call->code != CALL_EXPR)
      return false;
    /* An abstract function declarator is a call node with no function;
       no body holds one. */
    if (!tree_operand(call, 0))
      continue;
    tree callee = callee_considered(call);
    if (callee && !callee->decl.uninlinable_flag)
      return false;
  }
  return true;
}

/* Whether the walk can enter no statement from operand T of a statement:
   a constant, a declaration (the walk stops at its type), a type, a name
   or a block. */
static bool holds_no_statement(tree t)
{
  if (!t)
    return true;
  switch (tree_code_class(t->code)) {
  case 'c':
  case 'd':
  case 't': return true;
  default: return t->code == IDENTIFIER_NODE || t->code == BLOCK || t->code == ERROR_MARK;
  }
}

/* The line the walk of the statement chain FIRST leaves set (LINE when it
   sets none), found from its last statement when that is a compound
   statement or holds no statement in its operands; -1 when it cannot
   tell. */
static int line_after_walking_chain(tree first, int line)
{
  tree last = first;
  while (last->chain)
    last = last->chain;
  if (!is_c_statement_code(last->code) || (last->f.lang_flag_2 && last != first))
    return -1;
  if (!last->f.lang_flag_2)
    line = last->exp.complexity;
  if (last->code == COMPOUND_STMT)
    return tree_operand(last, 0) ? line_after_walking_chain(tree_operand(last, 0), line) : line;
  int n = non_rtl_operand_count(last->code);
  for (int i = 0; i < n; i++)
    if (!holds_no_statement(tree_operand(last, i)))
      return -1;
  if (last->code == DECL_STMT && tree_operand(last, 0) && decl_p(tree_operand(last, 0))) {
    tree d = tree_operand(last, 0);
    if (!holds_no_statement(d->decl.initial) || !holds_no_statement(d->decl.size)
        || !holds_no_statement(d->decl.size_unit))
      return -1;
  }
  return line;
}

/* The walk of FN's body would inline nothing and mark nothing: the
   line it would leave set, or -1 when the walk is needed. */
static int line_if_walk_changes_nothing(tree fn)
{
  tree body = fn->decl.saved_tree;
  if (!body || !calls_made_all_marked(fn))
    return -1;
  return line_after_walking_chain(body, current_input_line);
}

/* The list of functions inlined into FN (INLINED, null for none), when
   FN keeps one. */
static void record_inlined_functions(tree fn, growable_array *inlined)
{
  if (!fn->decl.lang_specific)
    return;
  int n = inlined ? (int) inlined->in_use : 0;
  tree v = make_tree_vector(n);
  for (int i = 0; i < n; i++)
    v->vec.elements[i] = tree_at(inlined, i);
  fn->decl.inlined_functions = v;
}

/* The visited set of the inliner's walks starts at twice the node count
   of the last walk (at most VISITED_SET_MAX_HINT slots), so that a walk
   of a function like the last one does not grow it from small again;
   nothing is held between walks.  The walk asks only whether a node is
   in the set, so its order and result do not depend on the table's
   size. */
static uint64_t visited_set_hint = 37;
enum { VISITED_SET_MAX_HINT = 4093 };

static open_hash_table *new_visited_set(void)
{
  return open_hash_create(visited_set_hint, pointer_hash, pointer_equal, nullptr);
}

static void drop_visited_set(open_hash_table *set)
{
  uint64_t hint = 2 * open_hash_count(set);
  visited_set_hint = hint < 37 ? 37 : hint > VISITED_SET_MAX_HINT ? VISITED_SET_MAX_HINT : hint;
  open_hash_destroy(set);
}

void inline_calls_in_function(tree fn)
{
  int line = line_if_walk_changes_nothing(fn);
  function_begun = nullptr;
  calls_made_count = 0;
#if !ZORB_CHECKING
  if (line >= 0) {
    current_input_line = line;
    record_inlined_functions(fn, nullptr);
    return;
  }
#endif
  inline_state st = {};
  st.fns = growable_array_create(32, sizeof(tree), "fns");
  push_tree(&st.fns, fn);
  tree last = nullptr;
  if (function_being_compiled) {
    push_tree(&st.fns, function_being_compiled);
    last = function_being_compiled;
  }
  if (inline_language_hooks->add_pending_inline_decls)
    inline_language_hooks->add_pending_inline_decls(&st.fns, last);
  st.target_exprs = growable_array_create(32, sizeof(tree), "target_exprs");
  st.inlined_fns = growable_array_create(32, sizeof(tree), "inlined_fns");
  st.first_inlined_index = (uint32_t) st.fns->in_use;
  st.visited = new_visited_set();
#if ZORB_CHECKING
  unmarked_callee_met = false;
#endif
  expand_calls_in_tree(&fn->decl.saved_tree, &st);
#if ZORB_CHECKING
  /* The walk left out must change nothing and leave the same line. */
  if (line >= 0 && (unmarked_callee_met || line != current_input_line))
    abort_with_location("tree-inline", __LINE__, "inline_calls_in_function");
#endif
  drop_visited_set(st.visited);
  free(st.fns);
  free(st.target_exprs);
  record_inlined_functions(fn, st.inlined_fns);
  free(st.inlined_fns);
}

void clone_function_body(tree clone, tree fn, splay_map *decl_map)
{
  inline_state st = {};
  st.fns = growable_array_create(2, sizeof(tree), "fns");
  push_tree(&st.fns, clone);
  push_tree(&st.fns, fn);
  st.decl_map = decl_map;
  st.cloning = 1;
  st.target_exprs = growable_array_create(2, sizeof(tree), "target_exprs");
  clone->decl.saved_tree->chain = copy_function_body(&st);
  free(st.fns);
  free(st.target_exprs);
}
