/* c/c-decl-finish.cc: the start and finish of a declaration around its
   initializer, array sizes from initializers, compound literals. */
#include "c/c.h"
#include "expand/expand.h"
#include "output/output.h"

/* The checks of a declaration that has an initializer coming; answers
   whether it still counts as initialized. */
static int check_initialized_declaration(tree decl)
{
  switch (decl->code) {
  case TYPE_DECL:
    error_about_decl(decl, "typedef `%s' is initialized (use __typeof__ instead)");
  case FUNCTION_DECL:
    error_about_decl(decl, "function `%s' is initialized like a variable");
  case PARM_DECL:
    error_about_decl(decl, "parameter `%s' is initialized");
  default:
    break;
  }
  tree type = decl->type;
  // An erroneous type makes the answer 0, so start_declaration goes on as if there were no
  // initializer.
  if (type == error_mark_node())
    return 0;
  if ((type->typ.size && type->typ.size->code != INTEGER_CST) || C_DECL_VARIABLE_SIZE(decl))
    report_error("variable-sized object may not be initialized");
  // An array without a size passes here because its initializer can still supply one, as in `int
  // a[] = {1, 2}'; the next check asks only for a known element size.
  if (!type->typ.size && type->code != ARRAY_TYPE)
    error_about_decl(decl, "variable `%s' has initializer but incomplete type");
  if (type->code == ARRAY_TYPE && !type->type->typ.size)
    error_about_decl(decl, "elements of array `%s' have incomplete type");
  return 1;
}

static bool named_p(tree decl, const char *text)
{
  return decl->decl.name && !strcmp(identifier_string(decl->decl.name), text);
}

tree start_declaration(tree declarator, tree specifiers, int initialized, tree attributes)
{
  if (lookup_attribute("deprecated", attributes))
    deprecated_suppressed = 1;
  tree decl = grokdeclarator(declarator, specifiers, DECL_CONTEXT_NORMAL, initialized);
  deprecated_suppressed = 0;
  if (warn_main > 0 && decl->code != FUNCTION_DECL && named_p(decl, "main"))
    warning_about_decl(decl, "`%s' is usually a function");
  if (initialized)
    initialized = check_initialized_declaration(decl);
  if (initialized) {
    // An initializer makes even an `extern' declaration a definition. The error mark stands for
    // the value still to come: bind_declaration needs a non-null initial value to recognize a
    // redefinition, and finish_declaration stores the real value only if it finds one here.
    decl->decl.external_flag = 0;
    if (at_file_scope_p())
      decl->f.static_flag = 1;
    decl->decl.initial = error_mark_node();
  }
  if (decl->code == FUNCTION_DECL)
    write_aux_info_record(decl, 0, 0, decl->type->typ.values != nullptr);
  if (!flag_no_common || !decl->f.public_flag)
    decl->decl.common_flag = 1;
  apply_attribute_list(&decl, attributes, 0);
  if (decl->code == FUNCTION_DECL && c_decl_declared_inline(decl)
      && decl->decl.uninlinable_flag && lookup_attribute("noinline", decl->decl.attributes))
    warning_about_decl(decl, "inline function `%s' given attribute noinline");
  // The answer may be an older node that decl was merged into, so everything from here on, the
  // caller included, has to work with tem.
  tree tem = bind_declaration(decl);
  if (!at_file_scope_p() && !tem->decl.rtl && !tem->decl.context) {
    tree type = tem->type;
    if (type != error_mark_node() && type->typ.size)
      expand_decl(tem);
    else if (type->code == ARRAY_TYPE && tem->decl.initial)
      expand_decl(tem);
  }
  return tem;
}

/* An array declared without size takes it from the initializer. */
static void complete_declared_array(tree decl)
{
  // A static array gets the one-element default only under pedantic_flag and may otherwise stay
  // without a size for now; a non-static one gets it unless it is external.
  int use_default = decl->f.static_flag ? pedantic_flag && !decl->decl.external_flag
                                        : !decl->decl.external_flag;
  int failure = complete_array_size(decl->type, decl->decl.initial, use_default);
  tree type = decl->type;
  if (failure == 1)
    error_about_decl(decl, "initializer fails to determine size of `%s'");
  if (failure == 2) {
    if (use_default)
      error_about_decl(decl, "array size missing in `%s'");
    // With external_flag set, warn_incomplete_array_decl passes over this array.
    if (!pedantic_flag && decl->f.static_flag && !decl->f.public_flag)
      decl->decl.external_flag = 1;
  } else if (pedantic_flag && type->typ.values && type->typ.values->typ.maxval
             && type->typ.values->typ.maxval->code == INTEGER_CST
             && int_cst_high(type->typ.values->typ.maxval) < 0) {
    /* The size type sign-extends, so a maximum index of -1 keeps its
       negative high word although the type is unsigned. */
    error_about_decl(decl, "zero or negative size array `%s'");
  }
  layout_decl(decl, 0);
}

/* The storage of a variable must be known and constant. */
static void check_variable_storage(tree decl)
{
  if (!decl->decl.size && decl->type != error_mark_node() && decl->type->typ.size)
    layout_decl(decl, 0);
  // A static variable with neither an initializer nor an enclosing function is let through, since
  // a later declaration may still complete its type.
  if (!decl->decl.size && decl->type != error_mark_node()
      && (decl->f.static_flag ? decl->decl.initial || decl->decl.context
                              : !decl->decl.external_flag))
    error_about_decl(decl, "storage size of `%s' isn't known");
  if ((decl->decl.external_flag || decl->f.static_flag) && decl->decl.size) {
    if (decl->decl.size->code == INTEGER_CST)
      warn_constant_overflow(decl->decl.size);
    else
      error_about_decl(decl, "storage size of `%s' isn't constant");
  }
  if (decl->type->f.used_flag)
    decl->f.used_flag = 1;
}

/* A local declaration: an assembler name, then the declaration
   statement. */
static void finish_local_declaration(tree decl, const char *asmspec)
{
  if (asmspec) {
    if (decl->decl.regdecl_flag)
      C_DECL_HARD_REGISTER(decl) = 1;
    // An automatic variable outside a register has no symbol to carry the name, hence the warning;
    // register variables, static ones and functions take it.
    if (decl->code == VAR_DECL && !decl->decl.regdecl_flag && !decl->f.static_flag)
      warning_about_decl(decl, "ignoring asm-specifier for non-static local variable `%s'");
    else
      decl->decl.assembler_name = identifier_for_text(asmspec);
  }
  if (decl->code != FUNCTION_DECL)
    add_decl_statement(decl);
}

void finish_declaration(tree decl, tree init, tree asm_spec)
{
  // Recorded before an initializer or a default length can complete the size, because the branch
  // for locals below asks how the declaration began.
  bool was_incomplete = decl->decl.size == nullptr;
  if (at_file_scope_p())
    asm_spec = resolve_asm_rename(decl, asm_spec);
  const char *asmspec = asm_spec ? asm_spec->str.pointer : nullptr;
  // start_declaration leaves a non-null initial value only where it accepted the initialization;
  // otherwise init is ignored.
  if (init && decl->decl.initial && decl->code != PARM_DECL)
    store_initializer_value(decl, init);
  // This must come before check_variable_storage, which would otherwise report the size of `int
  // a[] = {1, 2}' as unknown.
  if (decl->type->code == ARRAY_TYPE && !decl->type->typ.values && decl->code != TYPE_DECL)
    complete_declared_array(decl);
  if (decl->code == VAR_DECL)
    check_variable_storage(decl);
  // RTL made earlier, as declare_builtin_function does, refers to the old symbol. It is dropped so
  // that the new assembler name takes effect, and the function stops counting as a builtin.
  if (decl->code == FUNCTION_DECL && asmspec) {
    decl->decl.built_in_class = NOT_BUILT_IN;
    decl->decl.rtl = nullptr;
    decl->decl.assembler_name = identifier_for_text(asmspec);
  }
  if (decl->code == VAR_DECL || decl->code == FUNCTION_DECL) {
    if (!decl->decl.context) {
      if (!decl->decl.initial || decl->decl.initial == error_mark_node())
        decl->decl.defer_output_flag = 1;
      finish_decl_for_output(decl, asmspec, 1, 0);
    } else {
      finish_local_declaration(decl, asmspec);
      if (was_incomplete && !decl->f.static_flag && !decl->decl.external_flag) {
        decl->f.addressable_flag = decl->f.used_flag;
        if (!decl->decl.size)
          decl->decl.initial = nullptr;
      }
    }
  }
  if (decl->code == TYPE_DECL)
    finish_decl_for_output(decl, nullptr, decl->decl.context == nullptr, 0);
  /* A local typedef of a variable size computes the size where it stands. */
  if (decl->code == TYPE_DECL && decl->decl.context && type_depends_on_variable_p(decl->type))
    add_decl_statement(decl);
  if (at_file_scope_p())
    take_pending_sizes();
}

/* The maximum index an initializer gives an array: the answer is 0 when
   found, 1 when the initializer gives none. */
static int initializer_maximum_index(tree type, tree init, tree *maxindex)
{
  if (init->code == STRING_CST) {
    int64_t element = type_size_bytes_int(init->type->type);
    if (element <= 0)
      element = 1;
    // The length is in bytes and includes the terminating null: "abc" in char gives 4 / 1 - 1 = 3,
    // and 12 bytes of 4-byte elements give 2. A length of 0 gives -1, with a negative high word.
    int64_t n = init->str.length / element - 1;
    *maxindex = make_int_constant((uint64_t) n, n < 0 ? -1 : 0);
    return 0;
  }
  if (init->code == CONSTRUCTOR) {
    // The count starts at -1; an element without an index adds one, and one with an index moves
    // the count there. Three plain elements give 0, 1, 2, while `{[5] = 1, 2}' gives 5, then 6. An
    // empty list leaves -1.
    tree max = make_int_constant((uint64_t) -1, -1);
    for (tree e = tree_operand(init, 1); e; e = e->chain)
      max = e->list.purpose ? e->list.purpose
                            : fold(build(PLUS_EXPR, int_type(), max, make_int_constant(1, 0)));
    *maxindex = duplicate_node(max);
    return 0;
  }
  (void) type;
  *maxindex = make_int_constant(0, 0);
  return init != error_mark_node();
}

int complete_array_size(tree type, tree init, int use_default)
{
  tree maxindex = nullptr;
  int result = 0;
  if (init)
    result = initializer_maximum_index(type, init, &maxindex);
  if (!maxindex) {
    if (use_default)
      maxindex = make_int_constant(0, 0);
    // The answer is 2 even when the default of one element was used, so a caller can tell a
    // default from a size that was found.
    result = 2;
  }
  // The index may have no type yet and then receives one here. A constructor's index was
  // duplicated first, so the node inside the initializer is left alone.
  if (maxindex) {
    type->typ.values = index_type_upto(maxindex);
    if (!maxindex->type)
      maxindex->type = type->typ.values;
  }
  layout_type(type);
  return result;
}

void warn_incomplete_array_decl(tree decl)
{
  if (decl->code != VAR_DECL)
    return;
  tree type = decl->type;
  if (type != error_mark_node() && type->code == ARRAY_TYPE && !decl->decl.external_flag
      && !type->typ.values) {
    warning_about_decl(decl, "array `%s' assumed to have one element");
    complete_array_size(type, nullptr, 1);
    layout_decl(decl, 0);
  }
}

tree build_compound_literal(tree type, tree init)
{
  tree decl = make_decl_node(VAR_DECL, nullptr, type);
  decl->decl.external_flag = 0;
  decl->f.public_flag = 0;
  decl->f.static_flag = at_file_scope_p();
  decl->decl.context = function_being_compiled;
  decl->f.used_flag = 1;
  decl->f.readonly_flag = type->f.readonly_flag;
  // The value has to be stored before the size is worked out from it: `(int[]) {1, 2, 3}' gets a
  // maximum index of 2.
  store_initializer_value(decl, init);
  if (type->code == ARRAY_TYPE && !type->typ.size
      && complete_array_size(type, decl->decl.initial, 1) != 0)
    abort_with_location("c-decl", __LINE__, "build_compound_literal");
  type = decl->type;
  if (type == error_mark_node() || !type->typ.size)
    return error_mark_node();
  tree stmt = make_statement(DECL_STMT, decl);
  tree literal = build_unary_node(COMPOUND_LITERAL_EXPR, decl->type, stmt);
  literal->f.side_effects_flag = 1;
  layout_decl(decl, 0);
  // Outside a function the literal becomes a static variable with a made-up name. The counter goes
  // up each time, so two literals never share a symbol; the prefix, the dot and any int fit easily
  // into 64 characters.
  if (decl->f.static_flag) {
    char name[64];
    snprintf(name, sizeof name, "%s.%d", "__compound_literal", private_label_counter);
    private_label_counter++;
    decl->decl.name = identifier_for_text(name);
    decl->decl.defer_output_flag = 1;
    decl->decl.compiler_generated_flag = 1;
    bind_declaration(decl);
    finish_decl_for_output(decl, nullptr, 1, 0);
  }
  return literal;
}

tree decl_cleanup_expr(tree decl)
{
  (void) decl;
  return nullptr;
}
