/* c/c-end.cc: the inlining hooks, the functions whose compilation was
   deferred, the static constructor and destructor functions and the end
   of the translation unit, the %D/%F/%T decoder, and the C99 pedantic
   warning. */
#include "c/c.h"

#include "config/i386/i386.h"
#include "expand/expand.h"

growable_array *deferred_functions;

int c_ignore_inline_limits(tree fn)
{
  if (lookup_attribute("always_inline", fn->decl.attributes))
    return 1;
  return c_decl_declared_inline(fn) && fn->decl.external_flag;
}

/* Functions whose name makes them return twice (setjmp and its kin),
   with or without leading underscores. */
static bool function_returns_twice(tree fndecl)
{
  if (!fndecl->decl.name)
    return false;
  const char *name = identifier_string(fndecl->decl.name);
  while (*name == '_')
    name++;
  static const char *const names[] = {"setjmp", "sigsetjmp", "savectx", "vfork"};
  for (const char *n : names)
    if (strcmp(name, n) == 0)
      return true;
  return false;
}

/* The built-ins that work on the calling function's own arguments,
   return or frame: va_start, the untyped-call block and return, and
   __builtin_longjmp (which may not land in the function that set the
   buffer, as it would once inlined there). */
static bool frame_bound_builtin_p(tree fndecl)
{
  if (fndecl->decl.built_in_class != BUILT_IN_NORMAL)
    return false;
  switch (fndecl->decl.a.function_code) {
  case BUILT_IN_VARARGS_START: case BUILT_IN_STDARG_START: case BUILT_IN_APPLY_ARGS:
  case BUILT_IN_RETURN: case BUILT_IN_LONGJMP:
    return true;
  default:
    return false;
  }
}

static bool record_has_variable_field(tree type)
{
  for (tree f = type->typ.values; f; f = f->chain)
    if (f->code == FIELD_DECL && type_depends_on_variable_p(f->type))
      return true;
  return false;
}

/* A node of a function body that forbids inlining the function FN. */
static tree find_inlining_obstacle(tree *slot, int *, void *data)
{
  tree t = *slot, fn = (tree) data;
  switch (t->code) {
  case RECORD_TYPE:
  case UNION_TYPE:
    return record_has_variable_field(t) ? t : nullptr;
  case CALL_EXPR: {
    tree callee = get_callee_fndecl(t);
    return callee && (function_returns_twice(callee) || frame_bound_builtin_p(callee)) ? t
                                                                                    : nullptr;
  }
  case GOTO_EXPR:
  case GOTO_STMT: {
    tree target = tree_operand(t, 0);
    if (target->code != LABEL_DECL)
      return t;
    return target->decl.context && target->decl.context != fn ? t : nullptr;
  }
  case DECL_STMT: {
    /* A copied declaration keeps its type, whose variable sizes are the
       original body's: the copy would compute them only where used. */
    tree d = tree_operand(t, 0);
    if (d && (d->code == VAR_DECL || d->code == TYPE_DECL) && type_depends_on_variable_p(d->type))
      return t;
    return d && d->code == FUNCTION_DECL && d->decl.saved_tree ? t : nullptr;
  }
  default:
    return nullptr;
  }
}

static int refuse_inlining(tree fn)
{
  fn->decl.uninlinable_flag = 1;
  return 1;
}

/* FN is the function being compiled or encloses it. */
static bool encloses_function_being_compiled(tree fn)
{
  for (tree f = function_being_compiled; f; f = f->decl.context)
    if (f == fn)
      return true;
  return false;
}

int c_cannot_inline_function(tree *fnp)
{
  tree fn = *fnp;
  bool always = lookup_attribute("always_inline", fn->decl.attributes) != nullptr;
  if (really_no_inline_flag && !always)
    return 1;
  if (!c_decl_declared_inline(fn) && flag_pic && fn->f.public_flag)
    return refuse_inlining(fn);
  if (!attributes_allow_inlining(fn))
    return refuse_inlining(fn);
  if (fn == function_being_compiled) {
    tree sizes = take_pending_sizes();
    put_pending_sizes(sizes);
    if (sizes)
      return refuse_inlining(fn);
  }
  if (fn->decl.context) {
    if (fn->decl.lang_specific && c_function_data_of(fn)->parameter_sizes)
      return refuse_inlining(fn);
  } else if (!encloses_function_being_compiled(fn))
    return 0;
  if (walk_tree(&fn->decl.saved_tree, find_inlining_obstacle, fn, nullptr))
    return refuse_inlining(fn);
  return 0;
}

int defer_function(tree fn)
{
  growable_array_push(&deferred_functions, &fn);
  return 1;
}

void expand_all_deferred_functions(void)
{
  for (uint64_t i = 0; deferred_functions && i < deferred_functions->in_use; i++) {
    tree fn = *(tree *) growable_array_at(deferred_functions, i);
    if (fn->f.asm_written_flag)
      continue;
    if (!fn->f.public_flag)
      fn->decl.defer_output_flag = 1;
    expand_deferred_function(fn);
  }
  free(deferred_functions);
  deferred_functions = nullptr;
}

tree start_static_cdtor_function(int letter)
{
  tree name = file_function_name_for_kind(letter);
  tree specifiers = make_list_node(nullptr, void_type());
  tree parameters = cons_list_node(nullptr, nullptr, specifiers);
  begin_function_definition(specifiers, build_without_type(CALL_EXPR, name, parameters),
                            nullptr);
  store_parameter_declarations();
  tree body = begin_compound_statement();
  push_binding_scope(0);
  forget_last_expression();
  add_scope_statement(1, 0);
  return body;
}

void finish_static_cdtor_function(tree body)
{
  tree scope = add_scope_statement(0, 0);
  tree block = pop_binding_scope(0, 0, 0);
  tree_operand(scope->list.purpose, 0) = block;
  tree_operand(scope->list.value, 0) = block;
  tree_operand(body, 0) = body->chain;
  body->chain = nullptr;
  c_statement_tree_state.last_statement = body;
  finish_function_definition(0, 0);
}

/* One synthesised function calling every function of *LIST, emptying it. */
static void synthesize_cdtor_function(int letter, tree *list)
{
  if (!*list)
    return;
  tree body = start_static_cdtor_function(letter);
  while (*list) {
    tree fn = (*list)->list.value;
    *list = (*list)->chain;
    c_build_expression_statement(build_call_expression(fn, nullptr));
  }
  finish_static_cdtor_function(body);
}

void finish_translation_unit(void)
{
  expand_all_deferred_functions();
  synthesize_cdtor_function('I', &c_static_constructors);
  synthesize_cdtor_function('D', &c_static_destructors);
  uint32_t flags;
  FILE *stream = tree_dump_open(TREE_DUMP_TRANSLATION_UNIT, &flags);
  if (stream) {
    dump_tree_to_stream(current_scope_decls(), flags & ~TREE_DUMP_SLIM, stream);
    tree_dump_close(TREE_DUMP_TRANSLATION_UNIT, stream);
  }
}

/* The name printed for %D, %F and %T. */
static const char *printable_tree_name(tree t)
{
  if (decl_p(t))
    return t->decl.name ? decl_name_printer_hook(t, 2) : nullptr;
  if (type_p(t) && t->typ.name) {
    tree name = t->typ.name;
    if (name->code == IDENTIFIER_NODE)
      return identifier_string(name);
    return name->decl.name ? decl_name_printer_hook(name, 2) : nullptr;
  }
  return nullptr;
}

int c_format_tree_argument(message_buffer *buffer)
{
  tree t = va_arg(*buffer->state.args, tree);
  char c = *buffer->state.format_cursor;
  if (c != 'D' && c != 'F' && c != 'T')
    return 0;
  const char *name = printable_tree_name(t);
  buffer_append_string(buffer, name ? name : "({anonymous})");
  return 1;
}

int main_is_noreturn_exempt(tree fn)
{
  if (!c_hosted)
    return 0;
  if (!fn->decl.assembler_name)
    assembler_name_setter_hook(fn);
  return fn->decl.assembler_name == standard_nodes[SN_MAIN_IDENTIFIER];
}

void c99_pedantic_warning(const char *format, ...)
{
  va_list args;
  va_start(args, format);
  diagnostic_record record;
  init_diagnostic_record(&record, format, &args, current_input_file, current_input_line,
                         !(c_iso99 && pedantic_errors_flag));
  emit_diagnostic_record(&record);
  va_end(args);
}
