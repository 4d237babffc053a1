/* c/c-parse-decl.cc: the grammar actions of external definitions,
   declarations, specifiers, attributes, initializers, declarators, type
   names, parameter lists and struct, union and enum specifiers, by the
   action names of c/c-grammar.txt. */
#include "c/c.h"

#include "c/c-parse-internal.h"
#include "expand/expand.h"
#include "output/output.h"

// Runs the semantic actions for declarations: each group function receives an action code, the
// values of the rule's symbols in v and the result slot r, and returns 1 if the action was its own
// or 0 so that the next group can be asked. The specifiers and attributes of the innermost open
// declaration live in three globals; push_specifiers saves the outer ones on a stack and
// pop_specifiers brings them back. Declarators, fields and parameters read these globals, so they
// must be built between the two. Lists that would be slow to extend at the end grow newest first
// and are reversed when their construct closes.
tree current_declaration_specifiers;
// push_specifiers gives both attribute lists the same value. This one keeps what was written with
// the specifiers, while declarator_attributes may also gain attributes written before a single
// declarator.
tree specifier_attributes;
tree declarator_attributes;
tree declaration_specifier_stack;

tree save_extension_flags(void)
{
  // Packs the three flags as bits 0, 1 and 2: pedantic 1, pointer_arith 0 and traditional 1 give
  // 5. Each must be 0 or 1, as a larger value would spill into its neighbour's bit.
  tree packed = size_constant_of_kind(
      pedantic_flag | (warn_pointer_arith << 1) | (warn_traditional << 2), SIZETYPE);
  // Cleared only after packing. A nested `__extension__' therefore saves 0 and restores 0, and the
  // outer one then brings back the real settings.
  pedantic_flag = warn_pointer_arith = warn_traditional = 0;
  return packed;
}

void restore_extension_flags(tree packed)
{
  // Reverses the packing: 5 sets pedantic_flag to 1, warn_pointer_arith to 0 and warn_traditional
  // to 1.
  int64_t bits = tree_low_cst(packed, 0);
  pedantic_flag = bits & 1;
  warn_pointer_arith = (bits >> 1) & 1;
  warn_traditional = (bits >> 2) & 1;
}

tree make_pointer_declarator(tree qualifiers, tree inner)
{
  // Qualifiers and attributes arrive mixed in one list. The qualifiers go on the pointer node
  // itself, while attributes wrap the inner declarator in a list node. For an abstract pointer
  // inner is null, and the wrapper then holds just the attributes.
  tree quals, attributes;
  separate_specifiers_and_attributes(qualifiers, &quals, &attributes);
  if (attributes)
    inner = make_list_node(attributes, inner);
  return build_unary_node(INDIRECT_REF, quals, inner);
}

/* The specifier stack: one entry per open declaration. */

static void push_specifiers(tree written)
{
  // The old values must be saved before the split below overwrites them. The entry's purpose is a
  // pair of the two attribute lists and its value is the specifier list, which is the layout
  // pop_specifiers takes apart.
  declaration_specifier_stack =
      cons_list_node(make_list_node(specifier_attributes, declarator_attributes),
                     current_declaration_specifiers, declaration_specifier_stack);
  separate_specifiers_and_attributes(written, &current_declaration_specifiers,
                                     &specifier_attributes);
  declarator_attributes = specifier_attributes;
}

static void pop_specifiers(void)
{
  // The stack must not be empty. Each act_setspecs needs exactly one pop, on error paths too, or
  // an enclosing declaration would go on with the wrong specifiers.
  tree top = declaration_specifier_stack;
  current_declaration_specifiers = top->list.value;
  specifier_attributes = top->list.purpose->list.purpose;
  declarator_attributes = top->list.purpose->list.value;
  declaration_specifier_stack = top->chain;
}

/* Specifier lists: newest first; the list node's static flag marks a list
   that holds a type specifier or qualifier. */
static tree specifier_node(tree purpose, tree value, tree list, int mark)
{
  // A type specifier or qualifier goes in the value slot with a null purpose, while attributes go
  // in the purpose slot with a null value.
  tree node = cons_list_node(purpose, value, list);
  node->f.static_flag = mark != 0;
  return node;
}

static tree append_storage_class(tree list, tree scspec)
{
  // For `const static int' the list already carries the mark when `static' arrives, so the warning
  // is given; for `static const int' it does not. The list must not be null here, since its flag
  // is read.
  if (extra_warnings_flag && list->f.static_flag)
    report_warning("`%s' is not at beginning of declaration", identifier_string(scspec));
  // A storage class passes the old mark on unchanged, so `static extern' stays unmarked and a
  // specifier seen earlier is not forgotten.
  return specifier_node(nullptr, scspec, list, list->f.static_flag);
}

/* CHAIN's nodes put in front of LIST, the last one first (linear in the
   length of CHAIN only). */
static tree prepend_reversed(tree chain, tree list)
{
  // With CHAIN a, b and LIST z the result is b, a, z.
  return append_chain(reverse_chain(chain), list);
}

/* A declarator applied to a parameter list: D ( parms ). */
static tree call_declarator(tree inner, tree parameters)
{
  // The inner declarator is null for an abstract one, as in the type name `int (int)'.
  return build_without_type(CALL_EXPR, inner, parameters, nullptr);
}

/* ( attributes D ) */
static tree parenthesized_declarator(tree attributes, tree inner)
{
  // Without attributes the parentheses leave no trace in the tree. With them the result is the
  // same wrapper that make_pointer_declarator puts around its inner declarator.
  return attributes ? make_list_node(attributes, inner) : inner;
}

static tree attributed_parameter(tree declarator, tree attributes)
{
  // The result is a pair of pairs: specifiers and declarator in the purpose, all attributes in the
  // value. It reads the current globals, so it has to run before the parameter's pop_specifiers.
  return make_list_node(make_list_node(current_declaration_specifiers, declarator),
                        append_chain(attributes, declarator_attributes));
}

static void check_array_storage_class(tree scspec)
{
  // Only `static' is accepted, as in `int a[static 10]'. After the error the caller still builds
  // the declarator, so parsing goes on.
  if (identifier_reserved_word(scspec) != RW_STATIC)
    report_error("storage class specifier in array declarator");
}

/* The string of an asm name: several literals are joined first. */
static tree asm_name_string(tree strings)
{
  // A missing asm name stays null and a single literal is returned as it is; only a chain of two
  // or more needs joining.
  return strings && strings->chain ? combine_string_constants(strings) : strings;
}

static const char *asm_name_text(tree string)
{
  return string ? string->str.pointer : nullptr;
}

/* extdef: ASM_KEYWORD '(' expr ')' ';' */
static void toplevel_asm(tree expr)
{
  tree stripped = strip_mode_preserving_nops(expr);
  // A string literal can arrive as the address of its STRING_CST, so the check looks through one
  // ADDR_EXPR.
  tree e = stripped->code == ADDR_EXPR ? tree_operand(stripped, 0) : stripped;
  if (e->code != STRING_CST)
    report_error("argument of `asm' is not a constant string");
  write_toplevel_asm(stripped);
}

static void finish_file_scope(void)
{
  // Scopes can still be open at the end of the input, for instance after a syntax error, and are
  // closed first so that the finishing calls run at file scope.
  while (!at_file_scope_p())
    pop_binding_scope(0, 0, 0);
  c_function_name_variables_finish();
  c_finish_file();
}

/* fndef: the declarator has been read. */
static void begin_function(tree specifiers, tree declarator)
{
  // The specifiers are passed in because an untyped definition has none and gives null, while the
  // attributes come from the global in both cases.
  if (!begin_function_definition(specifiers, declarator, declarator_attributes))
    report_syntax_error("syntax error");
}

static void end_function(const char *file, int line)
{
  // The position is stored before the definition is finished, while function_being_compiled still
  // names this function.
  function_being_compiled->decl.filename = file;
  function_being_compiled->decl.linenum = line;
  finish_function_definition(0, 1);
  pop_specifiers();
}

static void begin_nested_function(tree declarator)
{
  if (pedantic_flag)
    pedantic_warning("ISO C forbids nested functions");
  // The enclosing function's state is saved before the nested definition starts; a failed start
  // restores it at once, so that saves and restores stay paired.
  save_function_context();
  if (!begin_function_definition(current_declaration_specifiers, declarator,
                                 declarator_attributes)) {
    restore_function_context();
    report_syntax_error("syntax error");
  }
}

static void end_nested_function(const char *file, int line)
{
  // The declaration is kept in a local because restoring the context makes the enclosing function
  // current again. That must happen before add_decl_statement, which records the nested function
  // as a statement of the enclosing one. Unlike end_function, this pops no specifiers.
  tree decl = function_being_compiled;
  decl->decl.filename = file;
  decl->decl.linenum = line;
  finish_function_definition(1, 1);
  restore_function_context();
  add_decl_statement(decl);
}

/* initdcl / notype_initdcl */
static tree begin_initialized_declaration(tree declarator, tree asm_name, tree attributes)
{
  // The 1 announces an initializer; plain_declaration passes 0. The declarator's own attributes
  // come first, followed by those shared through declarator_attributes.
  tree decl = start_declaration(declarator, current_declaration_specifiers, 1,
                                append_chain(attributes, declarator_attributes));
  // The initializer is opened before its first element is parsed, and the declaration returned
  // here is finished later by act_initialized_declaration_end.
  begin_initializer(decl, asm_name_text(asm_name), at_file_scope_p());
  return decl;
}

static void plain_declaration(tree declarator, tree asm_name, tree attributes)
{
  tree decl = start_declaration(declarator, current_declaration_specifiers, 0,
                                append_chain(attributes, declarator_attributes));
  // With no initializer to wait for, the declaration is started and finished in one step.
  finish_declaration(decl, nullptr, asm_name);
}

static tree field(const char *file, int line, tree declarator, tree width, tree attributes)
{
  // The width is null for an ordinary member. The type comes from the current specifiers, so the
  // member's pop_specifiers has to come later.
  tree f = declare_field(file, line, declarator, current_declaration_specifiers, width);
  // The field is passed by address, and the value returned is whatever the variable holds after
  // the attributes are applied.
  apply_attribute_list(&f, append_chain(attributes, declarator_attributes), 0);
  return f;
}

/* The scope of a parameter list. */
static void begin_parameter_scope(void)
{
  // The new scope is pushed first so that the two calls after it act on this list's scope and not
  // on the enclosing one.
  push_binding_scope(0);
  clear_parameter_order();
  mark_parameter_scope();
}

static tree end_parameter_scope(tree info)
{
  // The tag check needs the parameter scope still open, so it comes before the pop. The collected
  // information passes through unchanged.
  warn_tags_in_parameters();
  pop_binding_scope(0, 0, 0);
  return info;
}

/* The parameters declared so far are forward declarations. */
static void mark_forward_parameters(void)
{
  if (pedantic_flag)
    pedantic_warning("ISO C forbids forward parameter declarations");
  // In `(int n; int a[n], int n)' this marks the first n when the `;' is reached. The recorded
  // order is then cleared, so that the list after the `;' is collected afresh.
  for (tree d = current_scope_decls(); d; d = d->chain)
    C_DECL_FORWARD_PARAMETER(d) = 1;
  clear_parameter_order();
}

static tree enum_reference(tree id)
{
  tree type = reference_tag(ENUMERAL_TYPE, id);
  // A type without a size has not been defined yet, as with `enum e *p;' ahead of the definition
  // of e.
  if (pedantic_flag && !type->typ.size)
    pedantic_warning("ISO C forbids forward references to `enum' types");
  return type;
}

/* A pedantic warning given only under -pedantic. */
static void pedantic_only(const char *message)
{
  if (pedantic_flag)
    pedantic_warning(message);
}

/* Translation unit, external definitions and function definitions. */
__attribute__((always_inline)) static inline int unit_action(c_parse_action action,
                                                             c_parser_value *v, c_parser_value *r)
{
  // v[0] is the rule's first symbol, and negative indices reach values that were on the parser's
  // stack before the rule. The function is inlined so that a caller with a constant action can
  // reduce the switch to one case.
  switch (action) {
  case act_empty_file: /* program: (empty) */
    if (pedantic_flag)
      pedantic_warning("ISO C forbids an empty source file");
    c_finish_file();
    break;
  case act_finish_file: finish_file_scope(); break;                       /* program: extdefs */
  case act_extdefs_first: r->ttype = nullptr; break;
  case act_extdefs_next: r->ttype = nullptr; kol_collect_if_due(); break;
  case act_toplevel_asm: toplevel_asm(v[2].ttype); break;
  case act_extension_extdef: restore_extension_flags(v[0].ttype); break;      /* extension extdef */
  case act_datadef_no_specifiers: /* datadef: setspecs notype_initdecls ';' */
    if (pedantic_flag)
      report_error("ISO C forbids data definition with no type or storage class");
    if (!c_traditional)
      report_warning("data definition has no type or storage class");
    pop_specifiers();
    break;
  case act_datadef: pop_specifiers(); break;
  // No specifier entry was pushed for a bare `declspecs ;', so none is popped here.
  case act_datadef_tags_only: declare_tags_only(v[0].ttype); break;            /* declspecs ';' */
  case act_datadef_error: break;                                  /* error alternatives */
  case act_datadef_semicolon:
    if (pedantic_flag)
      pedantic_warning("ISO C does not allow extra `;' outside of a function");
    break;
  case act_function_start: begin_function(current_declaration_specifiers, v[2].ttype); break;
  // This form has no specifiers, so its declarator sits one place lower than in the typed form, at
  // v[1] instead of v[2]. The file and line read at the function's end shift in the same way, from
  // 6 and 7 to 5 and 6.
  case act_function_start_untyped: begin_function(nullptr, v[1].ttype); break;
  case act_function_parameters_done: store_parameter_declarations(); break;
  case act_function_end: end_function(v[6].filename, v[7].lineno); break;
  case act_function_end_untyped: end_function(v[5].filename, v[6].lineno); break;
  // end_function does not run for a definition that failed, so its specifier entry is popped here.
  case act_function_error: pop_specifiers(); break;
  case act_parameters_ellipsis: /* old_style_parm_decls: datadecls ELLIPSIS */
    mark_function_uses_varargs();
    if (pedantic_flag)
      pedantic_warning("ISO C does not permit use of `varargs.h'");
    break;
  // The packed flags become the value of the EXTENSION symbol. The external definition,
  // declaration or member that follows gives them back through v[0] when it is complete.
  case act_extension_start: r->ttype = save_extension_flags(); break;  /* extension: EXTENSION */
  // Zero means that the action belongs to another group, not that it failed.
  default: return 0;
  }
  return 1;
}

/* Declarations, specifiers and attributes. */
__attribute__((always_inline)) static inline int
declaration_action(c_parse_action action, c_parser_value *v, c_parser_value *r)
{
  switch (action) {
  case act_declaration_end: pop_specifiers(); break;
  case act_datadecl_tags_only_typed: /* datadecl: declspecs_ts_nosa ';' */
    declare_tags_only_warned(v[0].ttype, 1);
    // Called whatever pedantic_flag says, unlike most of the pedantic messages in these actions.
    pedantic_warning("empty declaration");
    break;
  case act_datadecl_tags_only: pedantic_warning("empty declaration"); break;
  case act_decl_tags_only: declare_tags_only(v[0].ttype); break;           /* decl: declspecs ';' */
  case act_extension_decl: restore_extension_flags(v[0].ttype); break;     /* extension decl */
  case act_setspecs: /* setspecs: the specifiers before it are $0 */
    report_pending_wrong_tag();
    // v[-1] is the value just before this empty rule, which is where the grammar leaves the
    // specifier list.
    push_specifiers(v[-1].ttype);
    break;
  case act_reset_attributes:
    // Starts again from the specifiers' attributes, so those written for an earlier declarator do
    // not carry over to the next one.
    declarator_attributes = append_chain(v[0].ttype, specifier_attributes);
    break;
  /* the first element of a specifier list */
  case act_specifier_first: r->ttype = specifier_node(nullptr, v[0].ttype, nullptr, 1); break;
  case act_storage_class_first: r->ttype = specifier_node(nullptr, v[0].ttype, nullptr, 0); break;
  case act_attribute_specifiers_first:
    r->ttype = specifier_node(v[0].ttype, nullptr, nullptr, 0);
    break;
  /* a qualifier or type specifier appended */
  case act_specifier_append:
    r->ttype = specifier_node(nullptr, v[1].ttype, v[0].ttype, 1);
    break;
  /* a storage class appended */
  case act_storage_class_append:
    r->ttype = append_storage_class(v[0].ttype, v[1].ttype);
    break;
  /* attributes appended */
  case act_attributes_append:
    // Attributes count neither as a specifier nor as a storage class, so the mark is copied from
    // the list.
    r->ttype = specifier_node(v[1].ttype, nullptr, v[0].ttype, v[0].ttype->f.static_flag);
    break;
  case act_no_type_qualifiers: r->ttype = nullptr; break;  /* maybe_type_quals_attrs */
  // The value is the binding found for the name, not the identifier, so later code need not look
  // it up again.
  case act_typedef_name_specifier: r->ttype = find_binding(v[0].ttype); break;     /* TYPENAME */
  // The operand of typeof ends here, so the depth goes down by one. Both typeof forms must do
  // this, or later expressions would still be treated as unevaluated.
  case act_typeof_expression: unevaluated_operand_depth--; r->ttype = v[2].ttype->type; break;
  case act_typeof_type:
    unevaluated_operand_depth--;
    r->ttype = type_name_to_type(v[2].ttype);
    break;
  case act_no_asm_name: r->ttype = nullptr; break;                      /* maybeasm */
  case act_asm_name: r->ttype = asm_name_string(v[2].ttype); break;
  case act_no_attributes: r->ttype = nullptr; break;                      /* maybe_attribute */
  case act_attributes_chain: r->ttype = append_chain(v[0].ttype, v[1].ttype); break;
  // In `__attribute__ ((list))' the keyword and the two opening parentheses fill v[0] to v[2].
  case act_attribute: r->ttype = v[3].ttype; break;
  case act_attribute_list_append: r->ttype = append_chain(v[0].ttype, v[2].ttype); break;
  // An empty entry between commas is null, so joining the lists adds nothing for it.
  case act_attrib_empty: r->ttype = nullptr; break;                      /* attrib: (empty) */
  case act_attrib_word: r->ttype = make_list_node(v[0].ttype, nullptr); break;
  case act_attrib_identifier_argument:
    r->ttype = make_list_node(v[0].ttype, make_list_node(nullptr, v[2].ttype));
    break;
  case act_attrib_identifier_and_arguments:
    // For `format (printf, 1, 2)' the purpose is `format' and the value is the chain printf, 1, 2,
    // with the leading identifier put in front of the expressions.
    r->ttype = make_list_node(v[0].ttype, cons_list_node(nullptr, v[2].ttype, v[4].ttype));
    break;
  case act_attrib_arguments: r->ttype = make_list_node(v[0].ttype, v[2].ttype); break;
  default: return 0;
  }
  return 1;
}

/* Declarators with initializers, and initializers. */
__attribute__((always_inline)) static inline int
initializer_action(c_parse_action action, c_parser_value *v, c_parser_value *r)
{
  switch (action) {
  case act_initializer_start:
    r->ttype = begin_initialized_declaration(v[0].ttype, v[1].ttype, v[2].ttype);
    break;
  case act_initialized_declaration_end:
    // The initializer state opened by begin_initialized_declaration is closed before the
    // declaration is completed with the value in v[5].
    finish_init();
    finish_declaration(v[4].ttype, v[5].ttype, v[1].ttype);
    break;
  case act_declaration_without_initializer:
    plain_declaration(v[0].ttype, v[1].ttype, v[2].ttype);
    break;
  case act_brace_initializer_start: begin_initializer_braces(nullptr); break;
  // The outermost braces yield the whole initializer as the rule's value; a nested pair hands its
  // result to the enclosing level as one element instead.
  case act_brace_initializer_end: r->ttype = pop_init_level(0); break;
  case act_initializer_error: r->ttype = error_mark_node(); break;  /* error */
  case act_initializer_list_empty: pedantic_only("ISO C forbids empty initializer braces"); break;
  case act_designated_element:
    // Two conditions apply: the message is wanted only under -pedantic and only when the dialect
    // is older than C99.
    if (pedantic_flag && !c_iso99)
      pedantic_warning("ISO C90 forbids specifying subobject to initialize");
    break;
  case act_designator_element:
    pedantic_only("obsolete use of designated initializer without `='");
    break;
  case act_field_label_start: /* identifier ':' */
    set_field_designator(v[0].ttype);
    pedantic_only("obsolete use of designated initializer with `:'");
    break;
  case act_nested_brace_start: push_initializer_level(0); break;
  case act_nested_brace_end: process_init_element(pop_init_level(0)); break;
  case act_initializer_value: process_init_element(v[0].ttype); break;
  case act_designator_field: set_field_designator(v[1].ttype); break;
  case act_designator_range:
    // For `[2 ... 5]' the low bound is v[1] and the high bound is v[3], past the ellipsis. A
    // single index passes null as its high bound.
    set_index_designator(v[1].ttype, v[3].ttype);
    pedantic_only("ISO C forbids specifying range of elements to initialize");
    break;
  case act_designator_index: set_index_designator(v[1].ttype, nullptr); break;
  case act_nested_function_start: begin_nested_function(v[0].ttype); break;
  case act_nested_function_parameters_done: store_parameter_declarations(); break;
  case act_nested_function_end: end_nested_function(v[4].filename, v[5].lineno); break;
  default: return 0;
  }
  return 1;
}

/* Declarators, abstract declarators and array declarators. */
__attribute__((always_inline)) static inline int
declarator_action(c_parse_action action, c_parser_value *v, c_parser_value *r)
{
  switch (action) {
  case act_parenthesized_declarator: /* '(' maybe_attribute D ')' */
    r->ttype = parenthesized_declarator(v[1].ttype, v[2].ttype);
    break;
  case act_function_declarator: /* D '(' parameters */
    r->ttype = call_declarator(v[0].ttype, v[2].ttype);
    break;
  case act_abstract_function_declarator: r->ttype = call_declarator(nullptr, v[1].ttype); break;
  case act_array_of_declarator: /* D array_declarator */
    // The array part was built before its declarator was known, so the inner declarator is filled
    // in now. The last argument is 1 for abstract declarators.
    r->ttype = set_array_declarator_inner(v[1].ttype, v[0].ttype, 0);
    break;
  case act_abstract_array_of:
    r->ttype = set_array_declarator_inner(v[1].ttype, v[0].ttype, 1);
    break;
  case act_abstract_array: r->ttype = set_array_declarator_inner(v[0].ttype, nullptr, 1); break;
  case act_pointer_declarator: /* '*' quals D */
    r->ttype = make_pointer_declarator(v[1].ttype, v[2].ttype);
    break;
  case act_abstract_pointer: r->ttype = make_pointer_declarator(v[1].ttype, nullptr); break;
  case act_typename_start: report_pending_wrong_tag(); r->ttype = v[0].ttype; break;
  // A type name is a pair of specifiers and abstract declarator; the declarator is null for a
  // plain `int'.
  case act_typename_end: r->ttype = make_list_node(v[0].ttype, v[2].ttype); break;  /* typename */
  case act_absdcl_empty: r->ttype = nullptr; break;                                 /* absdcl */
  case act_absdcl_maybe_attribute_empty: r->ttype = attributed_parameter(nullptr, nullptr); break;
  case act_absdcl_maybe_attribute_declarator:
    r->ttype = attributed_parameter(v[0].ttype, nullptr);
    break;
  case act_absdcl_maybe_attribute_attributes:
    r->ttype = attributed_parameter(v[0].ttype, v[1].ttype);
    break;
  // The arguments are the bound, the qualifiers, a flag for `static' and a flag for `[*]'. An
  // unbounded `[]' has a null bound and both flags 0, which keeps it distinct from `[*]'.
  case act_array_bound: r->ttype = build_array_declarator(v[1].ttype, nullptr, 0, 0); break;
  case act_array_bound_qualified:
    r->ttype = build_array_declarator(v[2].ttype, v[1].ttype, 0, 0);
    break;
  case act_array_unbounded: r->ttype = build_array_declarator(nullptr, nullptr, 0, 0); break;
  case act_array_unbounded_qualified:
    r->ttype = build_array_declarator(nullptr, v[1].ttype, 0, 0);
    break;
  case act_array_star: r->ttype = build_array_declarator(nullptr, nullptr, 0, 1); break;
  case act_array_star_qualified:
    r->ttype = build_array_declarator(nullptr, v[1].ttype, 0, 1);
    break;
  case act_array_static_bound: /* '[' SCSPEC expr ']' */
    check_array_storage_class(v[1].ttype);
    r->ttype = build_array_declarator(v[2].ttype, nullptr, 1, 0);
    break;
  case act_array_static_qualified_bound: /* '[' SCSPEC declspecs_nosc expr ']' */
    check_array_storage_class(v[1].ttype);
    r->ttype = build_array_declarator(v[3].ttype, v[2].ttype, 1, 0);
    break;
  case act_array_qualified_static_bound: /* '[' declspecs_nosc SCSPEC expr ']' */
    check_array_storage_class(v[2].ttype);
    // `[const static 10]' and `[static const 10]' give the same declarator; only the positions of
    // the qualifiers and the storage class differ.
    r->ttype = build_array_declarator(v[3].ttype, v[1].ttype, 1, 0);
    break;
  default: return 0;
  }
  return 1;
}

/* Struct, union and enum specifiers and their members. */
__attribute__((always_inline)) static inline int tagged_action(c_parse_action action,
                                                               c_parser_value *v, c_parser_value *r)
{
  switch (action) {
  // A null list lets the closing actions join head and trailing attributes without a special case.
  case act_tag_head: r->ttype = nullptr; break;  /* heads without attributes */
  case act_tag_head_attributes: r->ttype = v[1].ttype; break;
  case act_struct_definition_start:
    // A named type is started before its members are read, so that `struct s { struct s *next; }'
    // finds the type being defined.
    r->ttype = start_struct_definition(RECORD_TYPE, v[1].ttype);
    break;
  case act_union_definition_start:
    r->ttype = start_struct_definition(UNION_TYPE, v[1].ttype);
    break;
  case act_named_struct_end:
    r->ttype = finish_struct_definition(v[3].ttype, v[4].ttype,
                                        append_chain(v[0].ttype, v[6].ttype));
    break;
  // With no tag for the members to refer to, an anonymous struct or union can be started and
  // finished together after its member list is complete.
  case act_anonymous_struct_end: case act_anonymous_union_end:
    r->ttype = finish_struct_definition(
        start_struct_definition(action == act_anonymous_struct_end ? RECORD_TYPE : UNION_TYPE,
                                nullptr),
        v[2].ttype, append_chain(v[0].ttype, v[4].ttype));
    break;
  case act_enum_definition_start: r->ttype = start_enum_definition(v[1].ttype); break;
  case act_named_enum_end:
    // Enumerators were gathered newest first: A, B, C arrive as C, B, A and are put back in
    // written order here. The optional comma takes v[5], so the trailing attributes are at v[7].
    r->ttype = finish_enum_definition(v[3].ttype, reverse_chain(v[4].ttype),
                                      append_chain(v[0].ttype, v[7].ttype));
    break;
  // Unlike an anonymous struct, an anonymous enum is started before its list, since its
  // enumerators are built one by one as they are read.
  case act_anonymous_enum_start: r->ttype = start_enum_definition(nullptr); break;
  case act_anonymous_enum_end:
    r->ttype = finish_enum_definition(v[2].ttype, reverse_chain(v[3].ttype),
                                      append_chain(v[0].ttype, v[6].ttype));
    break;
  case act_struct_reference: r->ttype = reference_tag(RECORD_TYPE, v[1].ttype); break;
  case act_union_reference: r->ttype = reference_tag(UNION_TYPE, v[1].ttype); break;
  case act_enum_reference: r->ttype = enum_reference(v[1].ttype); break;
  case act_trailing_enum_comma:
    if (pedantic_flag && !c_iso99)
      pedantic_warning("comma at end of enumerator list");
    break;
  /* member lists are kept newest first while they grow, so that joining
     them stays linear; component_decl_list puts them in written order */
  case act_members_end: r->ttype = reverse_chain(v[0].ttype); break;
  /* component_decl_list2 component_decl: no ';' after the last member */
  case act_members_end_without_semicolon:
    // The last member is added first and the whole list reversed afterwards, so that it ends up
    // last in written order.
    r->ttype = reverse_chain(prepend_reversed(v[1].ttype, v[0].ttype));
    pedantic_warning("no semicolon at end of struct or union");
    break;
  case act_members_empty: r->ttype = nullptr; break;
  // For `int a, b; int c;' the lists are b, a after the first declaration and c, b, a after the
  // second; act_members_end turns that into a, b, c.
  case act_members_append: r->ttype = prepend_reversed(v[1].ttype, v[0].ttype); break;
  case act_members_extra_semicolon:
    pedantic_only("extra semicolon in struct or union specified");
    break;
  // The declarators of one declaration also grow newest first, so they are reversed before joining
  // the member list. Every field has been built by now, so the specifiers can be popped.
  case act_member_declarations: r->ttype = reverse_chain(v[2].ttype); pop_specifiers(); break;
  case act_member_without_declarator: /* an unnamed member */
    pedantic_only("ISO C doesn't support unnamed structs/unions");
    // The field is declared with a null declarator from the current specifiers, which is why the
    // pop waits until after it.
    r->ttype = declare_field(v[2].filename, v[3].lineno, nullptr,
                             current_declaration_specifiers, nullptr);
    pop_specifiers();
    break;
  case act_member_untyped_without_declarator: /* declspecs_nosc_nots alone */
    pedantic_only("ISO C forbids member declarations with no members");
    // No specifiers were pushed for this form, so there is nothing to pop; the tags are declared
    // and no member is added.
    declare_tags_only(v[0].ttype);
    r->ttype = nullptr;
    break;
  case act_member_error: r->ttype = nullptr; break;
  case act_extension_member: r->ttype = v[1].ttype; restore_extension_flags(v[0].ttype); break;
  case act_member_declarator_append: r->ttype = prepend_reversed(v[3].ttype, v[0].ttype); break;
  case act_member_declarator:
    r->ttype = field(v[0].filename, v[1].lineno, v[2].ttype, nullptr, v[3].ttype);
    break;
  case act_bit_field_declarator:
    r->ttype = field(v[0].filename, v[1].lineno, v[2].ttype, v[4].ttype, v[5].ttype);
    break;
  case act_unnamed_bit_field:
    // Without a name the colon moves up to v[2], so the width is v[3] and the attributes are v[4],
    // one place lower than in a named bit-field.
    r->ttype = field(v[0].filename, v[1].lineno, nullptr, v[3].ttype, v[4].ttype);
    break;
  // Puts the new enumerator in front, so that only the single new node has to be walked.
  case act_enumerators_append: r->ttype = append_chain(v[2].ttype, v[0].ttype); break;
  case act_enumerators_error: r->ttype = nullptr; break;
  case act_enumerator: r->ttype = build_enumerator(v[0].ttype, nullptr); break;
  case act_enumerator_with_value: r->ttype = build_enumerator(v[0].ttype, v[2].ttype); break;
  default: return 0;
  }
  return 1;
}

/* Parameter lists. */
__attribute__((always_inline)) static inline int
parameter_action(c_parse_action action, c_parser_value *v, c_parser_value *r)
{
  switch (action) {
  case act_parameter_scope_start: begin_parameter_scope(); break;
  case act_parameter_scope_end: r->ttype = end_parameter_scope(v[2].ttype); break;
  case act_forward_parameters_done: mark_forward_parameters(); break;
  case act_forward_parameters: r->ttype = v[5].ttype; break;
  case act_parameter_list_error: r->ttype = nullptr; break;
  case act_parameters_empty: r->ttype = collect_parameter_info(0); break;
  case act_parameters_ellipsis_only:
    r->ttype = collect_parameter_info(0);
    report_error("ISO C requires a named argument before `...'");
  case act_parameters_fixed: r->ttype = collect_parameter_info(1); break;
  // A list ending in `...' passes 0, as an empty `()' does.
  case act_parameters_variadic: r->ttype = collect_parameter_info(0); break;
  // Each parameter is bound as soon as it is read, so that a later one can use it, as in `(int n,
  // int a[n])'.
  case act_parameters_first: bind_parameter(v[0].ttype); break;
  case act_parameters_append: bind_parameter(v[2].ttype); break;
  case act_parameter_declarator:
    r->ttype = attributed_parameter(v[2].ttype, v[3].ttype);
    pop_specifiers();
    break;
  // The abstract declarator's own action has already paired the specifiers with it, so only the
  // pop remains.
  case act_parameter_abstract: r->ttype = v[2].ttype; pop_specifiers(); break;
  /* setspecs_fp: the attributes after the list's '(' are $-2 */
  case act_first_parameter_specifiers:
    // Adds the attributes written right after the `(' to the first parameter. Both lists are
    // updated because attributed_parameter reads only declarator_attributes.
    specifier_attributes = append_chain(specifier_attributes, v[-3].ttype);
    declarator_attributes = specifier_attributes;
    break;
  case act_identifier_list_end: /* identifiers ')' */
    // Attributes after the `(' may precede parameter declarations but not an old-style identifier
    // list.
    if (v[-2].ttype)
      report_syntax_error("syntax error");
    // The identifiers follow a head node with both slots null, so `f (a, b)' gives an empty node,
    // then a, then b.
    r->ttype = cons_list_node(nullptr, nullptr, v[0].ttype);
    break;
  case act_identifier_list_first: r->ttype = make_list_node(nullptr, v[0].ttype); break;
  case act_identifier_list_append:
    // New names go at the end, so this list is in written order at each step and needs no
    // reversal.
    r->ttype = append_chain(v[0].ttype, make_list_node(nullptr, v[2].ttype));
    break;
  default: return 0;
  }
  return 1;
}

/* The file's groups, in the order they are asked, for each action with
   the action known. */
constinit const c_action_runner_table c_declaration_action_runners =
    c_action_group_list<unit_action, declaration_action, initializer_action, declarator_action,
                        tagged_action, parameter_action>::table();
