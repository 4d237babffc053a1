/* c/c-function.cc: function definitions (begin, parameters, finish),
   the expansion of a finished body, the C per-function state and its
   save, restore and marking around nested functions, the checks of
   declarations in a for statement, and small services of the front end. */
#include "c/c.h"
#include "tree/tree.h"
#include "output/output.h"
#include "expand/expand.h"

/* The per-function state, reset by each definition. */
int c_returns_value_seen, c_returns_null_seen, c_noreturn_call_seen;
int c_function_uses_varargs;
tree c_current_function_parms, c_current_function_parm_tags;
c_source_position c_prototype_location;
tree c_static_constructors, c_static_destructors;

/* The state of a function suspended around a nested one is kept in its
   function record's language slot (malloc'd; the function layer marks
   it through the mark hook while the record waits). */
static void mark_saved_state(c_language_function_record *p);

static void register_function_roots(void)
{
  function_context_hooks.save = save_c_function_context;
  function_context_hooks.restore = restore_c_function_context;
  function_context_hooks.mark = mark_c_function_context;
  static bool registered;
  if (registered)
    return;
  registered = true;
  kol_register_tree_root(&c_current_function_parms, 1);
  kol_register_tree_root(&c_current_function_parm_tags, 1);
  kol_register_tree_root(&c_static_constructors, 1);
  kol_register_tree_root(&c_static_destructors, 1);
}

static bool main_name_p(tree name)
{
  return name && strcmp(identifier_string(name), "main") == 0;
}

static tree return_type_of(tree fn) { return fn->type->type; }

/* The earlier declaration of a definition's name, adopting its prototype
   for an old-style definition. */
static tree adopt_earlier_declaration(tree decl)
{
  tree old = find_binding_in_current_scope(decl->decl.name);
  if (!old)
    return identifier_implicit_decl(decl->decl.name);
  if (old->type && old->type->code == FUNCTION_TYPE
      && old->decl.built_in_class == NOT_BUILT_IN
      && return_type_of(old)->typ.main_variant == return_type_of(decl)->typ.main_variant
      && !decl->type->typ.values) {
    decl->type = old->type;
    c_prototype_location = {old->decl.filename, old->decl.linenum};
  }
  return old;
}

static bool has_prototype_p(tree old)
{
  if (!old)
    return false;
  if (old->type && old->type->code == FUNCTION_TYPE && old->type->typ.values)
    return true;
  return old->decl.built_in_class != NOT_BUILT_IN && !C_DECL_LIBRARY_BUILTIN(old);
}

static bool parameter_types_absent_p(tree decl)
{
  return !decl->type || decl->type->code != FUNCTION_TYPE || !decl->type->typ.values;
}

/* At most one of the prototype and declaration warnings. */
static void warn_about_prototypes(tree decl, tree old)
{
  bool is_main = main_name_p(decl->decl.name);
  if (warn_strict_prototypes && parameter_types_absent_p(decl) && !has_prototype_p(old))
    report_warning("function declaration isn't a prototype");
  else if (warn_missing_prototypes && decl->f.public_flag && !has_prototype_p(old)
           && !is_main)
    warning_about_decl(decl, "no previous prototype for `%s'");
  else if (warn_missing_prototypes && old && old->f.used_flag
           && parameter_types_absent_p(old))
    warning_about_decl(decl, "`%s' was used with no prototype before its definition");
  else if (warn_missing_declarations && decl->f.public_flag && !old && !is_main)
    warning_about_decl(decl, "no previous declaration for `%s'");
  else if (warn_missing_declarations && old && old->f.used_flag
           && old == identifier_implicit_decl(decl->decl.name))
    warning_about_decl(decl, "`%s' was used with no declaration before its definition");
}

static bool pointer_to_pointer_to_char_p(tree type)
{
  return type->code == POINTER_TYPE && type->type->code == POINTER_TYPE
         && type->type->type->typ.main_variant == standard_integer_types[SIT_CHAR];
}

/* -Wmain: the return type and parameters of main. */
static void check_main_declaration(tree decl)
{
  if (return_type_of(decl)->typ.main_variant != int_type())
    pedantic_warning_for_decl(decl, "return type of `%s' is not `int'");
  int count = 0;
  for (tree arg = decl->type->typ.values; arg; arg = arg->chain) {
    tree type = arg->list.value;
    if (type == void_type())
      break;
    count++;
    if (count == 1 && type->typ.main_variant != int_type())
      pedantic_warning_for_decl(decl, "first argument of `%s' should be `int'");
    else if (count == 2 && !pointer_to_pointer_to_char_p(type))
      pedantic_warning_for_decl(decl, "second argument of `%s' should be `char **'");
    else if (count == 3 && !pointer_to_pointer_to_char_p(type))
      pedantic_warning_for_decl(decl, "third argument of `%s' should probably be `char **'");
  }
  if (count == 1 || count > 3)
    pedantic_warning_for_decl(decl, "`%s' takes only zero or two arguments");
  if (!decl->f.public_flag)
    pedantic_warning_for_decl(decl, "`%s' is normally a non-static function");
}

/* The result declaration: narrow integer return types are promoted, to
   unsigned int when unsigned and not really getting wider. */
static tree make_result_declaration(tree fn)
{
  tree type = return_type_of(fn);
  if (c_promoting_integer_type_test(type)) {
    if (type->f.unsigned_flag
        && (c_traditional || type->typ.precision == int_type()->typ.precision))
      type = standard_integer_types[SIT_UNSIGNED];
    else
      type = int_type();
  }
  return make_decl_node(RESULT_DECL, nullptr, type);
}

static void reset_function_state(void)
{
  c_returns_value_seen = c_returns_null_seen = c_noreturn_call_seen = 0;
  c_warn_about_return_type = c_extern_inline_definition = 0;
  c_function_uses_varargs = 0;
  function_labels = nullptr;
  shadowed_labels = nullptr;
}

/* The bound declaration becomes the function being compiled, with its
   parameter scope, RTL, result declaration and assembler name. */
static void start_function_being_defined(tree decl)
{
  function_being_compiled = decl;
  push_binding_scope(0);
  mark_parameter_scope();
  current_scope->nested_tags_pass_through = 1;
  make_decl_rtl(decl, nullptr);
  decl->decl.result = make_result_declaration(decl);
  if (!decl->decl.assembler_name && assembler_name_setter_hook)
    assembler_name_setter_hook(decl);
  if (decl->decl.assembler_name && decl->decl.assembler_name->f.addressable_flag)
    decl->f.addressable_flag = 1;
}

int begin_function_definition(tree specifiers, tree declarator, tree attributes)
{
  register_function_roots();
  int saved_immediate = immediate_size_expansion;
  immediate_size_expansion = 0;
  reset_function_state();
  tree decl = grokdeclarator(declarator, specifiers, DECL_CONTEXT_FUNCTION_DEFINITION, 1);
  if (!decl) {
    immediate_size_expansion = saved_immediate;
    return 0;
  }
  apply_attribute_list(&decl, attributes, 0);
  if (at_file_scope_p())
    pragma_pending_decl_hook(decl);
  if (c_decl_declared_inline(decl) && decl->decl.uninlinable_flag
      && lookup_attribute("noinline", decl->decl.attributes))
    warning_about_decl(decl, "inline function `%s' given attribute noinline");
  print_function_progress(decl);
  tree return_type = return_type_of(decl);
  if (!return_type->typ.size && return_type->code != VOID_TYPE)
    report_error("return type is an incomplete type");
  if (c_warn_about_return_type)
    c99_pedantic_warning("return type defaults to `int'");
  c_current_function_parms = c_last_function_parms;
  c_current_function_parm_tags = c_last_function_parm_tags;
  decl->decl.initial = error_mark_node();
  warn_about_prototypes(decl, adopt_earlier_declaration(decl));
  decl->decl.external_flag = c_extern_inline_definition != 0;
  decl->f.static_flag = 1;
  if (function_being_compiled)
    decl->f.public_flag = 0;
  if (warn_main > 0 && main_name_p(decl->decl.name))
    check_main_declaration(decl);
  start_function_being_defined(bind_declaration(decl));
  note_function_definition_begun(function_being_compiled);
  immediate_size_expansion = saved_immediate;
  c_function_name_variables_begin();
  return 1;
}

/* Parameters declared in a prototype: bound in source order; tags and
   enumeration constants of the list are bound after them. */
static void store_prototype_parameters(tree fn)
{
  if (current_scope_decls())
    error_about_decl(fn, "parm types given both in parmlist and separately");
  tree others = nullptr;
  tree next;
  for (tree parm = reverse_chain(c_current_function_parms); parm; parm = next) {
    next = parm->chain;
    if (parm->code == PARM_DECL) {
      if (!parm->decl.name)
        error_about_decl(parm, "parameter name omitted");
      if (parm->type != error_mark_node() && parm->type->code == VOID_TYPE)
        error_about_decl(parm, "parameter `%s' declared void");
      bind_declaration(parm);
    } else {
      parm->chain = nullptr;
      others = append_chain(others, parm);
    }
  }
  fn->decl.arguments = current_scope_decls();
  for (tree other = others; other; other = next) {
    next = other->chain;
    if (other->decl.name && other->type->typ.main_variant != void_type()
        && other->code != PARM_DECL)
      bind_declaration(other);
  }
  set_current_scope_tags(append_chain(c_current_function_parm_tags, current_scope_tags()));
}

/* The parm_decl of the old-style declarations named ID, or null. */
static tree find_parameter_declaration(tree declarations, tree id)
{
  for (tree d = declarations; d; d = d->chain)
    if (d->decl.name == id && d->code == PARM_DECL)
      return d;
  return nullptr;
}

/* A name of the identifier list without a declaration is an int. */
static tree default_int_parameter(tree fn, tree id)
{
  tree parm = make_decl_node(PARM_DECL, id, int_type());
  parm->decl.initial = int_type();
  parm->decl.filename = fn->decl.filename;
  parm->decl.linenum = fn->decl.linenum;
  if (c_iso99)
    c99_pedantic_warning("type of `%s' defaults to `int'", identifier_string(id));
  else if (extra_warnings_flag)
    warning_about_decl(parm, "type of `%s' defaults to `int'");
  bind_declaration(parm);
  return parm;
}

/* Matches each name of the identifier list with its declaration; the
   declaration becomes the list node's purpose and is marked seen (the
   weak flag serves as the mark while the list is matched). */
static void match_identifier_list(tree fn)
{
  for (tree d = current_scope_decls(); d; d = d->chain)
    d->decl.weak_flag = 0;
  for (tree node = c_current_function_parms; node; node = node->chain) {
    if (!node->list.value)
      error_about_decl(fn, "parameter name missing from parameter list");
    tree found = find_parameter_declaration(current_scope_decls(), node->list.value);
    if (found && found->decl.weak_flag)
      error_about_decl(found, "multiple parameters named `%s'");
    if (found && found->type->code == VOID_TYPE)
      error_about_decl(found, "parameter `%s' declared void");
    if (found && c_traditional && found->type->typ.main_variant == standard_nodes[SN_FLOAT]) {
      found->type = standard_nodes[SN_DOUBLE];
      found->decl.initial = standard_nodes[SN_DOUBLE];
      layout_decl(found, 0);
    }
    if (!found)
      found = default_int_parameter(fn, node->list.value);
    node->list.purpose = found;
    found->decl.weak_flag = 1;
  }
}

/* The passed types of an old-style definition against the prototype it
   adopted. */
static void check_against_prototype(tree fn)
{
  tree parm = fn->decl.arguments;
  tree type = fn->type->typ.values;
  while (parm || (type && type->list.value->typ.main_variant != void_type())) {
    if (!parm || !type || type->list.value->typ.main_variant == void_type())
      report_error("number of arguments doesn't match prototype");
    tree expected = type->list.value->typ.main_variant;
    if (!c_types_compatible(parm->decl.initial->typ.main_variant, expected)) {
      if (parm->type->typ.main_variant == expected) {
        parm->decl.initial = parm->type;
        if (pedantic_flag) {
          pedantic_warning("promoted argument `%s' doesn't match prototype",
                           identifier_string(parm->decl.name));
          warning_at_file_and_line(c_prototype_location.file, c_prototype_location.line,
                                   "prototype declaration");
        }
      } else if (!(c_traditional && parm->type->typ.main_variant == int_type()
                   && expected == standard_integer_types[SIT_UNSIGNED])) {
        report_error("argument `%s' doesn't match prototype",
                     identifier_string(parm->decl.name));
      }
    }
    parm = parm->chain;
    type = type->chain;
  }
  c_type_actual_argument_types(fn->type) = nullptr;
}

/* Without a prototype, the function's own type records the passed types
   (a variant, so that other functions of that type are not affected). */
static void record_actual_argument_types(tree fn)
{
  tree actual = nullptr;
  for (tree parm = fn->decl.arguments; parm; parm = parm->chain)
    actual = cons_list_node(nullptr, parm->decl.initial, actual);
  actual = reverse_chain(cons_list_node(nullptr, void_type(), actual));
  fn->type = copy_type_as_variant(fn->type);
  c_type_actual_argument_types(fn->type) = actual;
}

static void store_identifier_list_parameters(tree fn)
{
  match_identifier_list(fn);
  tree declarations = current_scope_decls();
  tree others = nullptr;
  tree next;
  for (tree d = declarations; d; d = next) {
    next = d->chain;
    d->chain = nullptr;
    if (d->code != PARM_DECL) {
      others = append_chain(others, d);
      continue;
    }
    if (!d->type->typ.size)
      error_about_decl(d, "parameter `%s' has incomplete type");
    if (!d->decl.weak_flag)
      error_about_decl(d, "declaration for parameter `%s' but no such parameter");
  }
  tree arguments = nullptr;
  tree last = nullptr;
  for (tree node = c_current_function_parms; node; node = node->chain) {
    tree parm = node->list.purpose;
    parm->decl.weak_flag = 0;
    parm->chain = nullptr;
    if (last)
      last->chain = parm;
    else
      arguments = parm;
    last = parm;
  }
  fn->decl.arguments = arguments;
  if (fn->type->typ.values)
    check_against_prototype(fn);
  else
    record_actual_argument_types(fn);
  set_current_scope_decls(append_chain(others, fn->decl.arguments));
}

void store_parameter_declarations(void)
{
  tree fn = function_being_compiled;
  int saved_warn_shadow = warn_shadow;
  warn_shadow = 0;
  tree parms = c_current_function_parms;
  int prototyped = parms && parms->code != TREE_LIST;
  if (prototyped)
    store_prototype_parameters(fn);
  else
    store_identifier_list_parameters(fn);
  next_scope_keeps_block_if_nested = 1;
  if (aux_info_flag)
    write_aux_info_record(fn, 1, 0, prototyped);
  begin_function_compilation(fn, current_input_file, current_input_line);
  current_function_record->whole_function_mode = 1;
  current_function_record->no_pending_sizes = 1;
  begin_statement_tree(&fn->decl.saved_tree);
  tree context = fn->decl.context;
  if (context && context->code == FUNCTION_DECL && fn->decl.lang_specific) {
    tree sizes = reverse_chain(take_pending_sizes());
    c_function_data_of(fn)->parameter_sizes = sizes;
    for (tree s = sizes; s; s = s->chain)
      if (s->list.value && s->list.value->code == SAVE_EXPR)
        tree_operand(s->list.value, 1) = context;
  }
  immediate_size_expansion = 0;
  warn_shadow = saved_warn_shadow;
}

void finish_function_definition(int nested, int can_defer)
{
  tree fn = function_being_compiled;
  tree block = pop_binding_scope(1, 0, 1);
  if (block)
    block->block.supercontext = fn;
  fn->decl.result->decl.context = fn;
  /* Traditional code expects register variables to survive a longjmp
     back into a function that called setjmp: they live on the stack. */
  if (flag_traditional && current_function_record && current_function_record->setjmp_called) {
    protect_variables_from_setjmp(block);
    protect_arguments_from_setjmp();
  }
  if (main_name_p(fn->decl.name) && c_hosted) {
    if (return_type_of(fn)->typ.main_variant == int_type()) {
      if (c_iso99)
        build_return_statement(standard_nodes[SN_INTEGER_ZERO]);
    } else if (warn_main == 0) {
      pedantic_warning_for_decl(fn, "return type of `%s' is not `int'");
    }
  }
  c_function_name_variables_finish();
  finish_statement_tree(&fn->decl.saved_tree);
  if (warn_return_type && return_type_of(fn)->code != VOID_TYPE
      && !c_returns_value_seen && !c_returns_null_seen && !c_noreturn_call_seen
      && !main_name_p(fn->decl.name) && !C_DECL_IMPLICIT_INT(fn)
      && fn->decl.inline_flag)
    report_warning("no return statement in function returning non-void");
  free_function_parse_data(current_function_record);
  free_function_compile_data(current_function_record);
  current_function_record = nullptr;
  if (!nested) {
    c_expand_function_body(fn, 0, can_defer);
    function_being_compiled = nullptr;
  }
}

/* The warnings given once a function has been compiled. */
static void warn_after_compilation(tree fn)
{
  if (extra_warnings_flag && c_returns_value_seen && c_returns_null_seen)
    report_warning("this function may return with or without a value");
  tree size = return_type_of(fn)->typ.size_unit;
  if (warn_larger_than && !fn->decl.external_flag && size && size->code == INTEGER_CST
      && int_cst_compare_host(size, (uint64_t) larger_than_size) > 0) {
    if (int_cst_high(size) == 0 && int_cst_low(size) <= 0xffffffffu)
      warning_about_decl(fn, "size of return value of `%s' is %u bytes",
                         (unsigned) int_cst_low(size));
    else
      warning_about_decl(fn, "size of return value of `%s' is larger than %d bytes",
                         (int) larger_than_size);
  }
}

/* A function with the constructor or destructor attribute: its address
   goes into the target's constructor or destructor table, or, on a target
   without those sections, onto the list of the function synthesised at the
   end of the file. */
static void record_static_structor(tree fn)
{
  if (fn->decl.static_ctor_flag) {
    if (i386_target_hooks.ctor_dtor_sections_supported)
      i386_target_hooks.record_constructor(mem_address(fn->decl.rtl), 65535);
    else
      c_static_constructors = cons_list_node(nullptr, fn, c_static_constructors);
  }
  if (fn->decl.static_dtor_flag) {
    if (i386_target_hooks.ctor_dtor_sections_supported)
      i386_target_hooks.record_destructor(mem_address(fn->decl.rtl), 65535);
    else
      c_static_destructors = cons_list_node(nullptr, fn, c_static_destructors);
  }
}

/* Inlines calls in the body, or keeps the body for later when the
   function may be deferred; 1 when it was deferred. */
static int inline_or_defer(tree fn, int can_defer, int *inlinable)
{
  timevar_push(phase_integration);
  *inlinable = function_can_be_inlined_p(fn);
  if (*inlinable && can_defer && defer_function(fn)) {
    debug_deferred_inline(fn);
    timevar_pop(phase_integration);
    return 1;
  }
  inline_calls_in_function(fn);
  timevar_pop(phase_integration);
  return 0;
}

void (*compile_expanded_function)(tree fn);

/* A written function kept neither as insns nor as a statement tree: its
   declaration stops pointing at its block tree and parameters, as a
   nested function's does when the enclosing context comes back, and at
   its result and the list of functions inlined into it, which only its
   own compilation and inlining of its body read, so that these and
   their RTL are not marked again at every later collection.  Debugging
   output, the translation-unit dump and the prototype listing read them
   later; with any of those on they stay. */
static void forget_written_body(tree fn)
{
  if (fn->decl.u2.saved_insns || fn->decl.saved_tree || debug_format_kind || aux_info_flag
      || tree_dump_enabled_state(TREE_DUMP_TRANSLATION_UNIT) != 0)
    return;
  fn->decl.initial = error_mark_node();
  fn->decl.arguments = nullptr;
  fn->decl.result = nullptr;
  fn->decl.inlined_functions = nullptr;
}

void c_expand_function_body(tree fn, int nested, int can_defer)
{
  if (flag_syntax_only) {
    /* Nothing reads the statement tree again (nor, at file scope, the
       block tree): later collections need not mark it. */
    if (!aux_info_flag && tree_dump_enabled_state(TREE_DUMP_TRANSLATION_UNIT) == 0) {
      fn->decl.saved_tree = nullptr;
      if (!nested)
        forget_written_body(fn);
    }
    return;
  }
  int inlinable;
  if (inline_or_defer(fn, can_defer, &inlinable))
    return;
  timevar_push(phase_expand);
  tree saved_function = function_being_compiled;
  if (nested) {
    if (fn->decl.lang_specific)
      expand_pending_size_expressions(c_function_data_of(fn)->parameter_sizes);
    save_function_context();
  }
  function_being_compiled = fn;
  current_input_file = fn->decl.filename;
  begin_function_compilation(fn, fn->decl.filename, fn->decl.linenum);
  current_function_record->whole_function_mode = 1;
  current_function_record->no_pending_sizes = 1;
  immediate_size_expansion = 0;
  if (c_function_uses_varargs)
    mark_function_varargs();
  expand_function_start(fn, 0);
  if (main_name_p(fn->decl.name) && !fn->decl.context)
    start_main_function();
  expand_stmt(fn->decl.saved_tree);
  if (!inlinable)
    fn->decl.saved_tree = nullptr;
  immediate_size_expansion = 1;
  expand_function_end(current_input_file, current_input_line, 0);
  if (nested)
    kol_push_context();
  compile_expanded_function(fn);
  if (nested)
    kol_leave_context();
  warn_after_compilation(fn);
  record_static_structor(fn);
  if (nested) {
    restore_function_context();
    function_being_compiled = saved_function;
  } else {
    forget_written_body(fn);
  }
  timevar_pop(phase_expand);
}

void expand_deferred_function(tree fn)
{
  if (fn->decl.inline_flag && fn->decl.result) {
    c_expand_function_body(fn, 0, 0);
    function_being_compiled = nullptr;
  }
}

void c_expand_decl_statement(tree decl_stmt)
{
  tree decl = tree_operand(decl_stmt, 0);
  if (decl->code == FUNCTION_DECL && decl->decl.context == function_being_compiled
      && decl->decl.saved_tree)
    c_expand_function_body(decl, 1, 0);
}

void check_for_loop_declarations(void)
{
  if (!c_iso99)
    report_error("`for' loop initial declaration used outside C99 mode");
  for (tree tag = current_scope_tags(); tag; tag = tag->chain) {
    if (!tag->list.purpose)
      continue;
    const char *name = identifier_string(tag->list.purpose);
    tree_code code = tag->list.value->code;
    if (code == RECORD_TYPE)
      report_error("`struct %s' declared in `for' loop initial declaration", name);
    if (code == UNION_TYPE)
      report_error("`union %s' declared in `for' loop initial declaration", name);
    report_error("`enum %s' declared in `for' loop initial declaration", name);
  }
  for (tree d = current_scope_decls(); d; d = d->chain) {
    if (d->code != VAR_DECL && d->decl.name)
      error_about_decl(d, "declaration of non-variable `%s' in `for' loop initial declaration");
    if (d->f.static_flag)
      error_about_decl(d, "declaration of static variable `%s' in `for' loop initial declaration");
    if (d->decl.external_flag)
      error_about_decl(d, "declaration of `extern' variable `%s' in `for' loop initial declaration");
  }
}

void mark_function_uses_varargs(void)
{
  c_function_uses_varargs = 1;
}

void save_c_function_context(function_record *f)
{
  c_language_function_record *p =
      (c_language_function_record *) malloc_or_exit(sizeof *p);
  p->statement_tree = c_statement_tree_state;
  p->scope_statement_stack = c_scope_statement_stack;
  p->function_labels = function_labels;
  p->shadowed_labels = shadowed_labels;
  p->returns_value_seen = c_returns_value_seen;
  p->returns_null_seen = c_returns_null_seen;
  p->noreturn_call_seen = c_noreturn_call_seen;
  p->warn_about_return_type = c_warn_about_return_type;
  p->extern_inline_definition = c_extern_inline_definition;
  p->scope = current_scope;
  f->language_record = p;
}

void restore_c_function_context(function_record *f)
{
  c_language_function_record *p = (c_language_function_record *) f->language_record;
  if (!p)
    abort_with_location("c-decl.c", __LINE__, "pop_c_function_context");
  for (tree link = shadowed_labels; link; link = link->chain) {
    tree label = link->list.value;
    identifier_label_binding(label->decl.name) = label;
  }
  tree fn = function_being_compiled;
  if (fn && !fn->decl.u2.saved_insns && !fn->decl.saved_tree) {
    fn->decl.initial = error_mark_node();
    fn->decl.arguments = nullptr;
  }
  c_statement_tree_state = p->statement_tree;
  c_scope_statement_stack = p->scope_statement_stack;
  function_labels = p->function_labels;
  shadowed_labels = p->shadowed_labels;
  c_returns_value_seen = p->returns_value_seen;
  c_returns_null_seen = p->returns_null_seen;
  c_noreturn_call_seen = p->noreturn_call_seen;
  c_warn_about_return_type = p->warn_about_return_type;
  c_extern_inline_definition = p->extern_inline_definition;
  current_scope = p->scope;
  f->language_record = nullptr;
  free(p);
}

/* The saved chain of binding scopes is the outer part of the current
   one, which the scope code marks from current_scope. */
static void mark_saved_state(c_language_function_record *p)
{
  mark_statement_tree_state(p);
  if (p->shadowed_labels)
    kol_mark_tree(p->shadowed_labels);
  if (p->function_labels)
    kol_mark_tree(p->function_labels);
}

void mark_c_function_context(function_record *f)
{
  if (f->language_record)
    mark_saved_state((c_language_function_record *) f->language_record);
}

void c_copy_decl_extra(tree decl)
{
  if (!decl->decl.lang_specific)
    return;
  c_function_data *copy = (c_function_data *) kol_alloc_object(sizeof(c_function_data));
  *copy = *c_function_data_of(decl);
  decl->decl.lang_specific = copy;
}

void c_mark_tree_language_data(tree t)
{
  if (t->code == IDENTIFIER_NODE) {
    c_identifier_node *id = c_identifier(t);
    tree fields[] = {id->global_binding, id->local_binding, id->label_binding,
                     id->implicit_decl, id->error_locus, id->limbo_value};
    for (tree field : fields)
      if (field)
        kol_mark_tree(field);
  } else if (type_p(t)) {
    if (t->typ.lang_specific)
      kol_mark_once(t->typ.lang_specific);
  } else if (decl_p(t) && t->decl.lang_specific) {
    kol_mark_once(t->decl.lang_specific);
    /* Read once fetched: the record is seldom in the caches. */
    if (t->code == FUNCTION_DECL)
      kol_mark_tree_field_later((void *const *) &c_function_data_of(t)->parameter_sizes);
  }
}

int statements_are_full_expressions(void) { return 0; }

c_statement_tree_state_record *current_statement_tree_state(void)
{
  return &c_statement_tree_state;
}

tree *current_scope_statement_stack(void) { return &c_scope_statement_stack; }

int c_anonymous_aggregate_test(tree) { return 0; }

void c_note_file_change(void) {}

tree begin_compound_statement(void)
{
  return add_statement(make_statement(COMPOUND_STMT, (tree) nullptr));
}

tree file_scope_binding(tree id) { return identifier_global_binding(id); }

void record_builtin_type_name(int reserved_word, const char *name, tree type)
{
  tree id = name ? identifier_for_text(name) : reserved_word_identifiers[reserved_word];
  bind_declaration(make_decl_node(TYPE_DECL, id, type));
}

tree make_void_list_terminator(void)
{
  return cons_list_node(nullptr, void_type(), nullptr);
}
