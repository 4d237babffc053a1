/* c/c-decl.cc: binding declarations into scopes, merging redeclarations
   into one node, implicit and builtin function declarations, the
   function-name variables and the declarations' start-up. */
#include "c/c.h"
#include "config/i386/i386.h"
#include "expand/expand.h"
#include "output/output.h"

// c_truth_type is int, while the second group belongs to `_Bool'. make_truth_and_bool_nodes fills
// both, and register_declaration_roots makes them known to the collector.
tree c_truth_type, c_truth_true, c_truth_false;
tree c_bool_type, c_bool_false, c_bool_true;

/* Internal consistency failure of this file. */
#define decl_abort(function) abort_with_location("c-decl", __LINE__, function)

static int types_compatible_p(tree a, tree b)
{
  return c_types_compatible(a, b) != 0;
}

static int function_returns_int_p(tree decl)
{
  return decl->code == FUNCTION_DECL
      && decl->type->type->typ.main_variant == int_type();
}

/* The FUNCTION_DECL's front-end record, made on first use. */
static c_function_data *function_data_of(tree decl)
{
  // Zeroed memory means declared_inline starts out clear. The pointer lies in the decl part of the
  // node, so after duplicate_decls copies that part both nodes share one record.
  if (!decl->decl.lang_specific)
    decl->decl.lang_specific = kol_alloc_zeroed(sizeof(c_function_data));
  return (c_function_data *) decl->decl.lang_specific;
}


/* Shadowing. */

void warn_about_shadowing(tree x, tree old)
{
  if (x->decl.external_flag)
    return;
  c_binding_scope *outer = current_scope->outer;
  // A function's outermost block lies directly inside the parameter scope, so `int f (int a) { int
  // a; }' is caught here and reported whatever warn_shadow says.
  if (old && !current_scope->is_parameter_scope && outer
      && outer->is_parameter_scope && chain_contains(old, outer->decls)) {
    if (old->code == PARM_DECL)
      pedantic_warning_for_decl(x, "declaration of `%s' shadows a parameter");
    else
      pedantic_warning_for_decl(x, "declaration of `%s' shadows a symbol from the parameter list");
    return;
  }
  if (!warn_shadow || x->decl.linenum == 0)
    return;
  if (x->decl.abstract_origin && x->decl.abstract_origin != x)
    return;
  // This passes over parameters of a nested prototype, as the second x in `void f (int x, void
  // (*g) (int x))'.
  if (x->code == PARM_DECL && outer && outer->is_parameter_scope)
    return;
  tree name = x->decl.name;
  if (old && old->code == PARM_DECL)
    warn_shadowing_declaration("a parameter", name, old);
  else if (old)
    warn_shadowing_declaration("a previous local", name, old);
  else if (identifier_global_binding(name)
           && identifier_global_binding(name) != error_mark_node())
    warn_shadowing_declaration("a global declaration", name, identifier_global_binding(name));
}

/* Redeclaration classification: 0 fine, 1 redefinition, 2 redeclaration,
   3 conflicting declarations. */
int classify_redeclaration(tree newdecl, tree olddecl)
{
  // A repeated typedef counts as a redefinition even when both name the same type; only
  // c_traditional with the same type, or a system header on either side, lets it through.
  if (newdecl->code == TYPE_DECL) {
    if (c_traditional && (newdecl->type == olddecl->type
                          || olddecl->type->typ.main_variant == newdecl->type))
      return 0;
    if (olddecl->decl.in_system_header_flag || newdecl->decl.in_system_header_flag)
      return 0;
    return 1;
  }
  if (newdecl->code == FUNCTION_DECL) {
    // Two bodies clash unless the old one is `extern inline' and the new one is not: the first
    // then served for inlining, and the second is the real definition. Two `extern inline' bodies
    // still answer 1.
    if (olddecl->decl.initial && newdecl->decl.initial
        && !(c_decl_declared_inline(olddecl) && olddecl->decl.external_flag
             && !(c_decl_declared_inline(newdecl) && newdecl->decl.external_flag)))
      return 1;
    return 0;
  }
  if (newdecl->decl.context) {
    if (newdecl->decl.context != olddecl->decl.context)
      return 0;
    if (newdecl->decl.external_flag && olddecl->decl.external_flag)
      return 0;
    // A parameter may be declared ahead of its real declaration, as n in `int f (int n; int a[n],
    // int n)'. The flag is then set on the old node and clear on the new one.
    if (current_scope->is_parameter_scope && olddecl->f.asm_written_flag
        && !newdecl->f.asm_written_flag)
      return 0;
    return 2;
  }
  if (newdecl->decl.external_flag || olddecl->decl.external_flag)
    return 0;
  if (newdecl->decl.initial && olddecl->decl.initial)
    return 1;
  // Without two initializers only the linkage has to agree: `int x; int x;' answers 0, `static int
  // x; int x;' answers 3.
  return newdecl->f.public_flag == olddecl->f.public_flag ? 0 : 3;
}

/* The inline/noinline consistency warnings and the target's merge of
   the two attribute lists. */
static void merge_inline_attributes(tree newdecl, tree olddecl)
{
  if (newdecl->code == FUNCTION_DECL && olddecl->code == FUNCTION_DECL
      && (newdecl->decl.uninlinable_flag || olddecl->decl.uninlinable_flag)) {
    // A declaration that is itself both inline and noinline already had its warning in
    // start_declaration. The empty branch below keeps it from causing a second one.
    bool new_explained = c_decl_declared_inline(newdecl) && newdecl->decl.uninlinable_flag
        && lookup_attribute("noinline", newdecl->decl.attributes);
    bool old_explained = c_decl_declared_inline(olddecl) && olddecl->decl.uninlinable_flag
        && lookup_attribute("noinline", olddecl->decl.attributes);
    if (new_explained || old_explained) {
    } else if (c_decl_declared_inline(newdecl) && !c_decl_declared_inline(olddecl)
               && olddecl->decl.uninlinable_flag
               && lookup_attribute("noinline", olddecl->decl.attributes)) {
      warning_about_decl(newdecl, "function `%s' redeclared as inline");
      warning_about_decl(olddecl, "previous declaration of function `%s' with attribute noinline");
    } else if (c_decl_declared_inline(olddecl) && newdecl->decl.uninlinable_flag
               && lookup_attribute("noinline", newdecl->decl.attributes)) {
      warning_about_decl(newdecl, "function `%s' redeclared with attribute noinline");
      warning_about_decl(olddecl, "previous declaration of function `%s' was inline");
    }
  }
  // This runs for every pair of declarations, functions or not. The merged list goes to newdecl
  // alone and reaches olddecl when duplicate_decls copies the decl part.
  newdecl->decl.attributes = i386_target_hooks.combine_decl_attribute_lists(olddecl, newdecl);
}

/* A redeclaration whose kind differs from the old declaration's. */
static int merge_different_kinds(tree newdecl, tree olddecl)
{
  // A program may reuse the name of a predeclared function for something else. The answer 0 makes
  // bind_declaration bind newdecl as a separate declaration; a non-public one is mentioned only
  // under warn_shadow.
  if (olddecl->code == FUNCTION_DECL
      && (olddecl->decl.built_in_class != NOT_BUILT_IN
          || C_DECL_LIBRARY_BUILTIN(olddecl))) {
    bool builtin = olddecl->decl.built_in_class != NOT_BUILT_IN;
    if (!newdecl->f.public_flag) {
      if (warn_shadow)
        warning_about_decl(newdecl, builtin ? "shadowing built-in function `%s'"
                                            : "shadowing library function `%s'");
    } else {
      warning_about_decl(newdecl, builtin ? "built-in function `%s' declared as non-function"
                                          : "library function `%s' declared as non-function");
    }
    return 0;
  }
  error_about_decl(newdecl, "`%s' redeclared as different kind of symbol");
}

/* A function type with RETURN_TYPE and ARGS carrying the attributes of
   the type FROM. */
static tree function_type_like(tree return_type, tree args, tree from)
{
  return type_variant_with_attributes(function_type_of(return_type, args),
                                      from->typ.attributes);
}

/* Redeclaration of a builtin: harmless differences in the return type
   or the first argument are accepted.  Answers -1 to go on merging, or
   the result of duplicate_decls. */
static int merge_with_builtin(tree newdecl, tree olddecl, tree *oldtype_p,
                              int *types_match, int different_binding_level)
{
  tree newtype = newdecl->type, oldtype = *oldtype_p;
  // A static function with a builtin's name is unrelated to the builtin, so nothing is merged and
  // newdecl gets its own binding.
  if (!newdecl->f.public_flag) {
    if (warn_shadow)
      warning_about_decl(newdecl, "shadowing built-in function `%s'");
    return 0;
  }
  if (!*types_match) {
    // The builtin's type is tried again with the new return type. Where int and long have the same
    // mode, a builtin returning unsigned long thus accepts a declaration returning unsigned int,
    // provided the arguments agree.
    if (type_mode(oldtype->type) == type_mode(newtype->type)) {
      tree trytype = function_type_like(newtype->type, oldtype->typ.values, oldtype);
      if (types_compatible_p(newtype, trytype)) {
        oldtype = trytype;
        *types_match = 1;
      }
    }
    tree new_args = newtype->typ.values, old_args = oldtype->typ.values;
    // The same trial for the first argument: its type comes from the new declaration, the
    // remaining ones and the return type from the builtin.
    if (!*types_match && new_args && old_args && new_args->list.value
        && old_args->list.value
        && type_mode(new_args->list.value) == type_mode(old_args->list.value)) {
      tree trytype = function_type_like(
          oldtype->type, cons_list_node(nullptr, new_args->list.value, old_args->chain),
          oldtype);
      if (types_compatible_p(newtype, trytype)) {
        oldtype = trytype;
        *types_match = 1;
      }
    }
  } else if (!oldtype->typ.values && newtype->typ.values) {
    oldtype = function_type_like(oldtype->type, newtype->typ.values, oldtype);
  }
  // The adjusted type is written to the builtin itself only in the same scope. A declaration in
  // another scope must not change it, so there it travels back through oldtype_p alone.
  if (!different_binding_level)
    olddecl->type = oldtype;
  *oldtype_p = oldtype;
  if (!*types_match) {
    warning_about_decl(newdecl, "conflicting types for built-in function `%s'");
    return 0;
  }
  return -1;
}

/* The library declarations of system headers: `void *f (proto)' against
   `char *f ()' in either order. */
static bool void_char_pointer_pair_p(tree a, tree b)
{
  // A is the prototyped `void *' side and B the unprototyped `char *' side. The parameters must be
  // self-promoting, because a call through B passes promoted arguments.
  tree ra = a->type->type, rb = b->type->type;
  return ra->code == POINTER_TYPE && ra->type->typ.main_variant == void_type()
      && a->type->typ.values && parameters_self_promoting_p(a->type->typ.values)
      && rb->code == POINTER_TYPE
      && rb->type->typ.main_variant == standard_integer_types[SIT_CHAR]
      && !b->type->typ.values;
}

static bool system_header_pointer_case_p(tree newdecl, tree olddecl)
{
  if (newdecl->code != FUNCTION_DECL || olddecl->code != FUNCTION_DECL)
    return false;
  if (newdecl->type->type->code != POINTER_TYPE
      || olddecl->type->type->code != POINTER_TYPE)
    return false;
  if (!newdecl->decl.in_system_header_flag && !olddecl->decl.in_system_header_flag)
    return false;
  return void_char_pointer_pair_p(newdecl, olddecl)
      || void_char_pointer_pair_p(olddecl, newdecl);
}

/* An old-style definition followed by a prototype: the prototype is
   checked against the argument types the definition recorded. */
static void check_prototype_after_definition(tree newdecl, tree olddecl)
{
  tree parm = c_type_actual_argument_types(olddecl->type);
  tree type = newdecl->type->typ.values;
  // Both lists are walked in step and end in a void entry when the argument count is fixed.
  // Meeting void in both at once means they agree; void or the end of a list on one side only
  // means the counts differ. n counts from 1 for the message.
  for (int n = 1;; n++, parm = parm->chain, type = type->chain) {
    tree pv = parm ? parm->list.value->typ.main_variant : nullptr;
    tree tv = type ? type->list.value->typ.main_variant : nullptr;
    if (pv == void_type() && tv == void_type()) {
      warning_about_decl(newdecl, "prototype for `%s' follows");
      warning_about_decl(olddecl, "non-prototype definition here");
      return;
    }
    if (pv == void_type() || tv == void_type() || !parm || !type)
      error_about_decl(newdecl, "prototype for `%s' follows and number of arguments doesn't match");
    if (!types_compatible_p(parm->list.value, type->list.value)
        && !(c_traditional && pv == int_type()
             && tv == standard_integer_types[SIT_UNSIGNED]))
      error_about_decl(newdecl, "prototype for `%s' follows and argument %d doesn't match",
                       n);
  }
}

/* The warnings of a compatible redeclaration in the same scope. */
static void warn_compatible_redeclaration(tree newdecl, tree olddecl)
{
  if (newdecl->code == TYPE_DECL && (olddecl->decl.in_system_header_flag
                                     || newdecl->decl.in_system_header_flag)) {
    warning_about_decl(newdecl, "redefinition of `%s'");
    if (olddecl->decl.initial && current_scope == file_scope)
      warning_about_decl(olddecl, "`%s' previously defined here");
    else
      warning_about_decl(olddecl, "`%s' previously declared here");
    return;
  }
  if (olddecl->code == FUNCTION_DECL && olddecl->decl.initial
      && !olddecl->type->typ.values && newdecl->type->typ.values
      && c_type_actual_argument_types(olddecl->type)) {
    check_prototype_after_definition(newdecl, olddecl);
    return;
  }
  if (olddecl->code == FUNCTION_DECL && !c_decl_declared_inline(olddecl)
      && c_decl_declared_inline(newdecl)) {
    if (olddecl->f.used_flag)
      warning_about_decl(newdecl, "`%s' declared inline after being called");
    if (olddecl->decl.initial)
      warning_about_decl(newdecl, "`%s' declared inline after its definition");
  }
  // For functions this warning is unconditional, for variables it needs pedantic_flag.
  if ((pedantic_flag || olddecl->code == FUNCTION_DECL) && olddecl->f.public_flag
      && !newdecl->f.public_flag)
    warning_about_decl(newdecl, "static declaration for `%s' follows non-static");
  if (warn_traditional && !in_system_header_flag && olddecl->code == FUNCTION_DECL
      && !olddecl->f.public_flag && newdecl->f.public_flag)
    warning_about_decl(newdecl, "non-static declaration for `%s' follows static");
  if (olddecl->code != FUNCTION_DECL && !olddecl->f.readonly_flag
      && newdecl->f.readonly_flag)
    warning_about_decl(newdecl, "const declaration for `%s' follows non-const");
  else if (pedantic_flag && olddecl->code != FUNCTION_DECL
           && (olddecl->f.readonly_flag != newdecl->f.readonly_flag
               || olddecl->f.volatile_flag != newdecl->f.volatile_flag))
    pedantic_warning_for_decl(newdecl, "type qualifiers for `%s' conflict with previous decl");
}

/* The checks of a merge that may reject the redeclaration (builtins,
   predeclared functions, conflicting types, redefinitions), then the
   redundancy warning.
   Answers -1 to go on, or duplicate_decls' result. */
static int check_redeclaration(tree newdecl, tree olddecl, tree *oldtype,
                               int *types_match, int different_binding_level)
{
  tree newtype = newdecl->type;
  int classification = 0;
  if (olddecl->code == FUNCTION_DECL && olddecl->decl.built_in_class != NOT_BUILT_IN) {
    int r = merge_with_builtin(newdecl, olddecl, oldtype, types_match,
                               different_binding_level);
    if (r >= 0)
      return r;
  } else if (olddecl->code == FUNCTION_DECL && olddecl->decl.linenum == 0) {
    if (!newdecl->f.public_flag)
      return 0;
    // On a function volatile_flag means that it does not return. A predeclared function keeps that
    // mark even if it is redeclared with another type.
    if (!*types_match)
      newdecl->f.volatile_flag |= olddecl->f.volatile_flag;
  } else if (!*types_match && system_header_pointer_case_p(newdecl, olddecl)) {
    if (pedantic_flag)
      pedantic_warning_for_decl(newdecl, "conflicting types for `%s'");
    // The `void *' version wins whichever came first. types_match stays 0, so duplicate_decls
    // afterwards copies newdecl's type to the old node.
    if (olddecl->type->type->type->typ.main_variant == void_type())
      newdecl->type = newtype = olddecl->type;
    newdecl->decl.in_system_header_flag = 1;
  } else if (!*types_match
             && !(olddecl->code == FUNCTION_DECL && !pedantic_flag
                  && types_compatible_p(olddecl->type->type, newtype->type)
                  && !newtype->typ.values)) {
    error_about_decl(newdecl, "conflicting types for `%s'");
  } else {
    // Some pairs with unmatched types get here too: without pedantic_flag, `int f (char); int f
    // ();' is accepted because the return types agree and the new declaration lists no parameters.
    classification = classify_redeclaration(newdecl, olddecl);
    switch (classification) {
    case 0: warn_compatible_redeclaration(newdecl, olddecl); break;
    case 1: error_about_decl(newdecl, "redefinition of `%s'");
    case 2: error_about_decl(newdecl, "redeclaration of `%s'");
    case 3: error_about_decl(newdecl, "conflicting declarations of `%s'");
    default: decl_abort("duplicate_decls");
    }
  }
  // Two repetitions are useful and get no warning: a function body after a mere declaration, and a
  // non-external declaration after an `extern' one.
  if (warn_redundant_decls && olddecl->decl.linenum != 0
      && !(newdecl->code == FUNCTION_DECL && newdecl->decl.initial
           && !olddecl->decl.initial)
      && !(olddecl->decl.external_flag && !newdecl->decl.external_flag)) {
    warning_about_decl(newdecl, "redundant redeclaration of `%s' in same scope");
    warning_about_decl(olddecl, "previous declaration of `%s'");
  }
  return -1;
}

/* The type of a compatible redeclaration: the composite type (in the
   same scope also old's), or in another scope new's type with both
   attribute lists. */
static void merge_declared_types(tree newdecl, tree olddecl, tree oldtype,
                                 int different_binding_level)
{
  tree newtype = newdecl->type;
  if (!different_binding_level) {
    newdecl->type = olddecl->type = composite_type_of(newtype, oldtype);
    return;
  }
  // The old prototype is still wanted when the inner declaration has none, so that calls in the
  // inner scope are checked. olddecl's own type is not touched here.
  if (oldtype->code == FUNCTION_TYPE && oldtype->typ.values && !newtype->typ.values)
    newdecl->type = composite_type_of(newtype, oldtype);
  else
    newdecl->type = type_variant_with_attributes(
        newtype, merge_attribute_lists(newtype->typ.attributes, oldtype->typ.attributes));
}

/* Merging of compatible declarations: type, size, RTL, qualifiers,
   position, initial value, section and assembler name. */
static void merge_matching_decls(tree newdecl, tree olddecl, tree oldtype,
                                 int different_binding_level)
{
  // duplicate_decls copies only the decl part to the old node, not the flags in f. In the same
  // scope those must therefore be set on olddecl directly; in another scope olddecl must stay as
  // it was.
  tree w = different_binding_level ? newdecl : olddecl;
  // The type of a builtin function has already been settled by merge_with_builtin.
  if (newdecl->code != FUNCTION_DECL || olddecl->decl.built_in_class == NOT_BUILT_IN)
    merge_declared_types(newdecl, olddecl, oldtype, different_binding_level);
  // A type that differs from the old one may have another size, so the layout is done anew. With
  // the same type node the old size and mode are simply taken over.
  if (newdecl->type != oldtype) {
    if (newdecl->type != error_mark_node())
      layout_type(newdecl->type);
    if (newdecl->code != FUNCTION_DECL && newdecl->code != TYPE_DECL
        && newdecl->code != CONST_DECL)
      layout_decl(newdecl, 0);
  } else {
    newdecl->decl.size = olddecl->decl.size;
    newdecl->decl.size_unit = olddecl->decl.size_unit;
    newdecl->decl.mode = olddecl->decl.mode;
    // The stricter alignment survives: 16 on the old declaration beats 4 on the new one, and the
    // mark for a user-given alignment comes along with it.
    if (olddecl->code != FUNCTION_DECL && olddecl->decl.a.align > newdecl->decl.a.align) {
      newdecl->decl.a.align = olddecl->decl.a.align;
      newdecl->decl.user_align_flag |= olddecl->decl.user_align_flag;
    }
  }
  newdecl->decl.rtl = olddecl->decl.rtl;
  // The mark for not returning was only presumed for a library function; a declaration without it
  // takes it back.
  if (olddecl->code == FUNCTION_DECL && C_DECL_LIBRARY_BUILTIN(olddecl)
      && olddecl->f.volatile_flag && !newdecl->f.volatile_flag)
    w->f.volatile_flag = 0;
  if (newdecl->f.readonly_flag)
    w->f.readonly_flag = 1;
  if (newdecl->f.volatile_flag) {
    w->f.volatile_flag = 1;
    if (newdecl->code == VAR_DECL)
      make_var_volatile(newdecl);
  }
  // The position should point at the definition. This test must come before the initial value is
  // copied below, since afterwards newdecl would look like a definition itself.
  if (!newdecl->decl.initial && olddecl->decl.initial && !different_binding_level) {
    newdecl->decl.filename = olddecl->decl.filename;
    newdecl->decl.linenum = olddecl->decl.linenum;
  }
  if (olddecl->decl.in_system_header_flag)
    newdecl->decl.in_system_header_flag = 1;
  else if (newdecl->decl.in_system_header_flag)
    w->decl.in_system_header_flag = 1;
  if (!newdecl->decl.initial && !different_binding_level)
    newdecl->decl.initial = olddecl->decl.initial;
  // For the section the new declaration has precedence and the old one fills a gap; for the
  // assembler name it is the reverse, so a symbol already in use does not change.
  if (!newdecl->decl.section_name)
    newdecl->decl.section_name = olddecl->decl.section_name;
  if (olddecl->decl.assembler_name)
    newdecl->decl.assembler_name = olddecl->decl.assembler_name;
  if (newdecl->code == FUNCTION_DECL) {
    newdecl->decl.static_ctor_flag |= olddecl->decl.static_ctor_flag;
    newdecl->decl.static_dtor_flag |= olddecl->decl.static_dtor_flag;
    newdecl->decl.no_stack_limit_flag |= olddecl->decl.no_stack_limit_flag;
    newdecl->decl.no_instrument_flag |= olddecl->decl.no_instrument_flag;
  }
}

/* Linkage and storage marks of a merge (both cases). */
static void merge_linkage(tree newdecl, tree olddecl, int different_binding_level)
{
  merge_weak_declarations(newdecl, olddecl);
  if (newdecl->code == FUNCTION_DECL) {
    // A function is public only if both declarations are: after `static int f (void);' a plain
    // `int f (void) {...}' stays static. Clearing the mark on the name as well keeps
    // bind_at_file_scope from complaining about `extern' followed by `static'.
    int pub = newdecl->f.public_flag && olddecl->f.public_flag;
    newdecl->f.public_flag = olddecl->f.public_flag = pub;
    if (!pub)
      newdecl->decl.name->f.public_flag = 0;
  }
  // An `extern' redeclaration adds no storage of its own, so after `int x = 1; extern int x;' x
  // remains the defined variable. The external flag is copied first because the context is taken
  // over only if newdecl is no longer external.
  if (newdecl->decl.external_flag) {
    if (!different_binding_level) {
      newdecl->f.static_flag = olddecl->f.static_flag;
      newdecl->decl.external_flag = olddecl->decl.external_flag;
    }
    newdecl->f.public_flag = olddecl->f.public_flag;
    if (!newdecl->decl.external_flag)
      newdecl->decl.context = olddecl->decl.context;
  } else {
    // The new declaration decides: after `extern int x; int x = 1;' the old node has to get the
    // storage flags here, as the later copy of the decl part does not include them.
    olddecl->f.static_flag = newdecl->f.static_flag;
    olddecl->f.public_flag = newdecl->f.public_flag;
  }
}

/* The function marks of a merge: inlining, built-in class, body. */
static void merge_function_decls(tree newdecl, tree olddecl, int types_match,
                                 int different_binding_level)
{
  int new_is_definition = newdecl->decl.initial != nullptr;
  if (new_is_definition && olddecl->decl.initial) {
    /* The debugging formats have nothing to say about an outlined
       inline function, so its redefinition tells them nothing. */
    newdecl->decl.inline_flag = 0;
    newdecl->decl.uninlinable_flag = 1;
  } else {
    // Once declared inline, a function remains so. The mark has to be in newdecl's record, which
    // replaces olddecl's in the final copy.
    if (c_decl_declared_inline(olddecl))
      function_data_of(newdecl)->declared_inline = 1;
    int cannot = newdecl->decl.uninlinable_flag || olddecl->decl.uninlinable_flag;
    newdecl->decl.uninlinable_flag = olddecl->decl.uninlinable_flag = cannot;
  }
  if (olddecl->decl.built_in_class != NOT_BUILT_IN) {
    // A matching declaration without a body leaves the function a builtin. A body or a different
    // type ends that, though only for a declaration in the same scope.
    if (types_match && !new_is_definition) {
      newdecl->decl.built_in_class = olddecl->decl.built_in_class;
      newdecl->decl.a.function_code = olddecl->decl.a.function_code;
    } else if (!different_binding_level) {
      olddecl->type = newdecl->type;
      olddecl->decl.built_in_class = NOT_BUILT_IN;
    }
  }
  // A mere declaration must not lose a body that came before it. In the same scope newdecl is
  // copied over olddecl, so whatever describes the body has to be in newdecl by then.
  if (!new_is_definition) {
    newdecl->decl.result = olddecl->decl.result;
    if (!different_binding_level)
      newdecl->decl.initial = olddecl->decl.initial;
    newdecl->decl.u2.saved_insns = olddecl->decl.u2.saved_insns;
    newdecl->decl.saved_tree = olddecl->decl.saved_tree;
    newdecl->decl.a = olddecl->decl.a;
    newdecl->decl.arguments = olddecl->decl.arguments;
    // A declaration in another scope points to the old node as its origin, which connects it with
    // the function whose body is to be inlined.
    if (olddecl->decl.inline_flag && !newdecl->decl.uninlinable_flag) {
      newdecl->decl.inline_flag = 1;
      tree origin = olddecl->decl.abstract_origin;
      if (different_binding_level && !origin)
        origin = olddecl;
      newdecl->decl.abstract_origin = origin;
    }
  } else if (c_decl_declared_inline(newdecl) && !newdecl->decl.uninlinable_flag) {
    newdecl->decl.inline_flag = 1;
  }
}

// Nonzero means that olddecl now stands for both declarations and newdecl is to be dropped. 0
// means that the caller must bind newdecl itself, either because it replaces or shadows olddecl or
// because olddecl belongs to another scope.
int duplicate_decls(tree newdecl, tree olddecl, int different_binding_level)
{
  tree oldtype = olddecl->type;
  int types_match = types_compatible_p(newdecl->type, oldtype);
  if (decl_p(olddecl))
    merge_inline_attributes(newdecl, olddecl);
  // Erroneous types never count as matching, so the merge below does not build a composite type
  // from them.
  if (newdecl->type == error_mark_node() || oldtype == error_mark_node())
    types_match = 0;
  if (olddecl->code != newdecl->code)
    return merge_different_kinds(newdecl, olddecl);
  if (types_match && newdecl->code == PARM_DECL && olddecl->f.asm_written_flag
      && !newdecl->f.asm_written_flag)
    return 1;
  // Under c_traditional a real declaration overrides an implicit one without complaint, as long as
  // the latter has no body.
  bool skip_checks = c_traditional && newdecl->code == FUNCTION_DECL
      && identifier_implicit_decl(newdecl->decl.name) == olddecl
      && !olddecl->decl.initial;
  if (!skip_checks) {
    int r = check_redeclaration(newdecl, olddecl, &oldtype, &types_match,
                                different_binding_level);
    if (r >= 0)
      return r;
  }
  if (types_match)
    merge_matching_decls(newdecl, olddecl, oldtype, different_binding_level);
  else if (!different_binding_level) {
    olddecl->type = newdecl->type;
    olddecl->f.readonly_flag = newdecl->f.readonly_flag;
    olddecl->f.volatile_flag = newdecl->f.volatile_flag;
    olddecl->f.side_effects_flag = newdecl->f.side_effects_flag;
  }
  merge_linkage(newdecl, olddecl, different_binding_level);
  if (newdecl->code == FUNCTION_DECL)
    merge_function_decls(newdecl, olddecl, types_match, different_binding_level);
  if (different_binding_level)
    return 0;
  // Existing references point to olddecl, so its node survives and takes on the merged contents.
  // The copy would also overwrite its uid, which is therefore saved and put back.
  uint32_t uid = olddecl->decl.uid;
  olddecl->decl = newdecl->decl;
  olddecl->decl.uid = uid;
  return 1;
}

/* Binding. */

/* -traditional: an external declaration whose type is local to a
   function stays in its block. */
static bool type_is_local_p(tree type)
{
  // The walk goes from the outside in: for `struct s *a[3]' it looks at the array, the pointer and
  // the struct, and one of them having a context is enough. A function type with a parameter list
  // ends it.
  for (tree t = type; t; t = t->type) {
    if (!type_p(t))
      break;
    if (t->typ.context)
      return true;
    if (t->code == FUNCTION_TYPE && t->typ.values)
      break;
    if (t->code != POINTER_TYPE && t->code != ARRAY_TYPE && t->code != FUNCTION_TYPE)
      break;
  }
  return false;
}

/* Every typedef name gets a type node of its own, a variant of the
   type it was declared with. */
static void give_typedef_its_type(tree x)
{
  tree type = x->type;
  // A predeclared typedef does not need a variant: it names the type node itself, unless that
  // already has a name.
  if (x->decl.linenum == 0) {
    if (!type->typ.name)
      type->typ.name = x;
    return;
  }
  // A recorded original type shows that the variant has been made; without this test a second call
  // would make a variant of the variant.
  if (type == error_mark_node() || decl_original_type(x))
    return;
  decl_original_type(x) = type;
  // Naming the type itself would make `typedef int T;' rename int everywhere. The variant keeps
  // the same main variant, so T and int remain compatible.
  tree variant = copy_type_as_variant(type);
  variant->typ.name = x;
  variant->f.used_flag = x->f.used_flag;
  x->type = variant;
}

/* The consistency checks of a public declaration against earlier
   external and implicit declarations of its name. */
static void check_public_declaration(tree x, tree name)
{
  // The limbo value is an external declaration first seen inside some block. It lets two functions
  // that each declare the same external name differently be noticed, although neither declaration
  // is visible to the other.
  tree global = identifier_global_binding(name);
  tree partner = identifier_limbo_value(name);
  if (c_traditional && global && (global->decl.external_flag || global->f.public_flag))
    partner = global;
  if (partner && partner != error_mark_node() && !types_compatible_p(x->type, partner->type)
      && !(partner->code == FUNCTION_DECL && partner->decl.built_in_class != NOT_BUILT_IN)) {
    pedantic_warning_for_decl(x, "type mismatch with previous external decl");
    pedantic_warning_for_decl(partner, "previous external decl of `%s'");
  }
  tree implicit = identifier_implicit_decl(name);
  if (implicit && !global && x->code == FUNCTION_DECL
      && !types_compatible_p(x->type, implicit->type)) {
    warning_about_decl(x, "type mismatch with previous implicit declaration");
    warning_about_decl(implicit, "previous implicit declaration of `%s'");
  }
}

static void bind_at_file_scope(tree x, tree name, tree previous)
{
  // This must be asked before the next line stores the binding, or the name would always seem to
  // have one.
  if (x->f.public_flag && !identifier_global_binding(name))
    name->f.public_flag = 1;
  identifier_global_binding(name) = x;
  // From now on the file-scope binding answers for the name, so the block-scope external
  // declaration is no longer needed.
  identifier_limbo_value(name) = nullptr;
  tree implicit = identifier_implicit_decl(name);
  if (implicit) {
    // Uses made through the implicit declaration count as uses of the real one.
    if (implicit->f.used_flag) {
      x->f.used_flag = 1;
      name->f.used_flag = 1;
    }
    if (implicit->f.addressable_flag)
      x->f.addressable_flag = 1;
    if (!function_returns_int_p(x))
      pedantic_warning_for_decl(x, "`%s' was previously implicitly declared to return `int'");
  }
  if (name->f.public_flag && !x->f.public_flag && !x->decl.external_flag
      && x->code != TYPE_DECL
      && !(previous && previous->code == FUNCTION_DECL
           && (previous->decl.built_in_class != NOT_BUILT_IN
               || C_DECL_LIBRARY_BUILTIN(previous)))) {
    // With an implicit declaration the message is left out if volatile_flag is set on the name:
    // bind_declaration sets it after giving the same warning.
    if (!implicit)
      pedantic_warning_for_decl(x, "`%s' was declared `extern' and later `static'");
    else if (!name->f.volatile_flag)
      pedantic_warning_for_decl(x, "`%s' was declared implicitly `extern' and later `static'");
  }
}

/* A block-scope external function declaration inherits what the
   file-scope declaration of the same function knows. */
static void inherit_from_global_function(tree x, tree global)
{
  if (!types_compatible_p(x->type, global->type)) {
    pedantic_warning_for_decl(x, "extern declaration of `%s' doesn't match global one");
    return;
  }
  if (c_decl_declared_inline(global)) {
    function_data_of(x)->declared_inline = 1;
    x->decl.inline_flag = global->decl.inline_flag;
    // While the global function is itself being compiled its body is not finished, so a
    // declaration of it inside that body gets no initial value.
    x->decl.initial = function_being_compiled == global ? nullptr : global->decl.initial;
    x->decl.u2.saved_insns = global->decl.u2.saved_insns;
    x->decl.a = global->decl.a;
    x->decl.arguments = global->decl.arguments;
    x->decl.result = global->decl.result;
    x->f.asm_written_flag = global->f.asm_written_flag;
    x->decl.abstract_origin = global->decl.abstract_origin;
  }
  if (global->decl.built_in_class != NOT_BUILT_IN) {
    x->decl.built_in_class = global->decl.built_in_class;
    x->decl.a.function_code = global->decl.a.function_code;
  }
  if (global->type->typ.values && global->decl.initial && !x->type->typ.values)
    x->type = global->type;
}

static void bind_in_block(tree x, tree name)
{
  // Both bindings are read before the local one is overwritten: the old local is needed for the
  // shadowing warning and the shadowed list.
  tree oldlocal = identifier_local_binding(name);
  tree global = identifier_global_binding(name);
  identifier_local_binding(name) = x;
  if (!oldlocal && global && global->code == FUNCTION_DECL && x->code == FUNCTION_DECL
      && x->decl.external_flag && !c_decl_declared_inline(x))
    inherit_from_global_function(x, global);
  // Marking the name public without a global binding is what declare_implicit_function later
  // recognizes as a declaration within a block. The limbo value keeps the first such declaration
  // and is not replaced by later ones.
  if (!oldlocal && x->decl.external_flag && x->f.public_flag) {
    if (!global)
      name->f.public_flag = 1;
    if (!identifier_limbo_value(name))
      identifier_limbo_value(name) = x;
  }
  warn_about_shadowing(x, oldlocal);
  // The overwritten binding survives only in this list.
  if (oldlocal)
    current_scope->shadowed = cons_list_node(name, oldlocal, current_scope->shadowed);
}

/* Finds the previous declaration that X redeclares; sets
   *DIFFERENT_LEVEL when it lives in another scope. */
static tree find_previous_declaration(tree x, tree name, int *different_level)
{
  tree t = find_binding_in_current_scope(name);
  *different_level = 0;
  // A public external declaration refers to the same object in every scope, so if the current
  // scope has none, the file scope is asked and then the limbo value. A typedef at file scope is
  // skipped, as it cannot be the same object.
  if (!t && x->decl.external_flag && x->f.public_flag && !c_traditional) {
    t = identifier_global_binding(name);
    if (!t || t->code == TYPE_DECL)
      t = identifier_limbo_value(name);
    *different_level = 1;
  }
  return t;
}

tree bind_declaration(tree x)
{
  tree name = x->decl.name;
  c_binding_scope *scope = current_scope;
  // The record is made before any merging, because the decl part, including this pointer, may be
  // copied to the old node.
  if (x->code == FUNCTION_DECL)
    function_data_of(x);
  x->decl.context = function_being_compiled;
  // An external declaration without a value belongs to no function even when it stands in one;
  // finish_declaration relies on the null context to treat it like a file-scope declaration.
  if ((x->code == FUNCTION_DECL || x->code == VAR_DECL) && x->decl.external_flag
      && !x->decl.initial)
    x->decl.context = nullptr;
  if (name) {
    if (warn_nested_externs && scope != file_scope && x->decl.external_flag
        && identifier_implicit_decl(name) != x && !in_system_header_flag)
      warning_about_decl(x, "nested extern declaration of `%s'");
    int different_level;
    tree t = find_previous_declaration(x, name, &different_level);
    if (t == error_mark_node())
      error_about_decl(x, "`%s' used prior to declaration");
    if (!c_traditional && name->f.public_flag && !x->f.public_flag
        && (x->code == FUNCTION_DECL || scope == file_scope)
        && identifier_implicit_decl(name)) {
      pedantic_warning_for_decl(x, "`%s' was declared implicitly `extern' and later `static'");
      pedantic_warning_for_decl(identifier_implicit_decl(name), "previous declaration of `%s'");
      name->f.volatile_flag = 1;
    }
    // On a merge the old node is already in a scope's list, so x is dropped without being chained
    // or bound. Callers have to use the returned node.
    if (t && duplicate_decls(x, t, different_level)) {
      if (t->code == PARM_DECL)
        t->f.asm_written_flag = x->f.asm_written_flag;
      return t;
    }
    if (x->code == TYPE_DECL)
      give_typedef_its_type(x);
    if (x->f.public_flag && !(x->code == FUNCTION_DECL && x->decl.inline_flag))
      check_public_declaration(x, name);
    // Under c_traditional an unbound `extern' name in a block becomes visible in the whole file,
    // unless its type exists only inside the function.
    if (c_traditional && x->decl.external_flag && !find_binding(name)) {
      if (type_is_local_p(x->type))
        warning_about_decl(x, "type of external `%s' is not global");
      else
        scope = file_scope;
    }
    if (scope == file_scope)
      bind_at_file_scope(x, name, t);
    else
      bind_in_block(x, name);
    // A declaration whose struct or union is still incomplete is counted in its scope, so that
    // completing the type can find it. A typedef of the struct itself needs no layout later, but a
    // typedef of an array of it does, hence the test on the array.
    if (x->type != error_mark_node() && !x->type->typ.size) {
      tree element = strip_array_types(x->type);
      if (element->code == RECORD_TYPE || element->code == UNION_TYPE) {
        scope->incomplete_count++;
        if (x->code != TYPE_DECL || x->type->code == ARRAY_TYPE)
          C_TYPE_HAS_INCOMPLETE_DECLS(element->typ.main_variant) = 1;
      }
    }
  }
  // Declarations without a name are chained too, the newest first. The scope can be the file scope
  // even when the declaration stands in a block.
  x->chain = scope->decls;
  scope->decls = x;
  return x;
}

tree bind_declaration_at_file_scope(tree x)
{
  c_binding_scope *saved = current_scope;
  // bind_declaration works on current_scope, so it is switched for the call and restored
  // afterwards.
  current_scope = file_scope;
  tree result = bind_declaration(x);
  current_scope = saved;
  return result;
}

/* Implicit and builtin declarations. */

void report_implicit_declaration(tree name)
{
  if (warn_implicit_function_declaration == 2)
    report_error("implicit declaration of function `%s'", identifier_string(name));
  else if (warn_implicit_function_declaration == 1)
    report_warning("implicit declaration of function `%s'", identifier_string(name));
}

tree declare_implicit_function(tree name)
{
  tree decl = make_decl_node(FUNCTION_DECL, name, default_function_type);
  // Both answers must be taken before the lines below change the name: the implicit declaration is
  // recorded there, and bind_declaration may mark the name public or bind it.
  int first = identifier_implicit_decl(name) == nullptr;
  int declared_in_block = name->f.public_flag && !identifier_global_binding(name);
  decl->decl.external_flag = 1;
  decl->f.public_flag = 1;
  // Recording the node before binding it spares it the nested extern warning, which
  // bind_declaration gives only if x is not the name's implicit declaration.
  identifier_implicit_decl(name) = decl;
  decl = bind_declaration(decl);
  finish_decl_for_output(decl, nullptr, 1, 0);
  if (first)
    report_implicit_declaration(name);
  else if (warn_traditional && declared_in_block)
    report_warning("function `%s' was previously declared within a block",
                   identifier_string(name));
  write_aux_info_record(decl, 0, 1, 0);
  apply_attribute_list(&decl, nullptr, 0);
  return decl;
}

tree declare_builtin_function(const char *name, tree type, int function_code,
                              int built_in_class, const char *library_name)
{
  tree decl = make_decl_node(FUNCTION_DECL, identifier_for_text(name), type);
  decl->decl.external_flag = 1;
  decl->f.public_flag = 1;
  // Under c_traditional a name without a leading underscore may belong to the program. The mark
  // lets merge_different_kinds accept a non-function of that name.
  if (c_traditional && name[0] != '_')
    C_DECL_LIBRARY_BUILTIN(decl) = 1;
  if (library_name)
    decl->decl.assembler_name = identifier_for_text(library_name);
  make_decl_rtl(decl, nullptr);
  bind_declaration(decl);
  decl->decl.built_in_class = built_in_class;
  decl->decl.a.function_code = function_code;
  if (function_code == BUILT_IN_RETURN || function_code == BUILT_IN_EH_RETURN)
    decl->f.volatile_flag = 1;
  // Names outside the `__' namespace can be declared by the program as well: "abs" gets the mark,
  // "__builtin_abs" does not.
  if (name[0] != '_' || name[1] != '_')
    C_DECL_ANTICIPATED(decl) = 1;
  apply_attribute_list(&decl, nullptr, 0);
  return decl;
}

void c_add_default_attributes(tree decl, int attribute_flags)
{
  (void) attribute_flags;
  if (decl->f.public_flag)
    add_library_function_attributes(decl);
}

tree make_function_name_variable(tree id, int kind)
{
  const char *text = function_name_text(kind);
  int64_t n = (int64_t) strlen(text);
  tree element = type_variant_with_quals(standard_integer_types[SIT_CHAR], TYPE_QUAL_CONST);
  // The bound is the highest index, not the length: for the text `main' n is 4, the indexes run
  // from 0 to 4, and the string has n + 1 = 5 characters with its terminating null.
  tree type = array_type_of(element, index_type_upto(size_int(n)));
  tree decl = make_decl_node(VAR_DECL, id, type);
  decl->decl.context = function_being_compiled;
  decl->f.static_flag = 1;
  decl->f.readonly_flag = 1;
  decl->decl.compiler_generated_flag = 1;
  tree init = make_string_constant((int32_t) (n + 1), text);
  init->type = type;
  // finish_declaration stores an initializer only if the initial value is already non-null.
  // start_declaration, which normally sees to that, is not called here.
  decl->decl.initial = init;
  decl->f.used_flag = 1;
  finish_declaration(decl, init, nullptr);
  return decl;
}

/* The boolean type and the truth values. */
static void make_truth_and_bool_nodes(void)
{
  c_truth_type = int_type();
  c_truth_true = make_int_constant(1, 0);
  c_truth_false = make_int_constant(0, 0);
  // `_Bool' takes 8 bits of storage but has a precision of 1 and a maximum of 1. It starts as an
  // unsigned type and is then changed to BOOLEAN_TYPE.
  c_bool_type = new_unsigned_int_type(8);
  c_bool_type->code = BOOLEAN_TYPE;
  c_bool_type->typ.precision = 1;
  tree one = make_int_constant(1, 0);
  one->type = c_bool_type;
  c_bool_type->typ.maxval = one;
  bind_declaration(make_decl_node(TYPE_DECL, identifier_for_text("_Bool"), c_bool_type));
  c_bool_false = make_int_constant(0, 0);
  c_bool_false->type = c_bool_type;
  c_bool_true = make_int_constant(1, 0);
  c_bool_true->type = c_bool_type;
}

static void mark_statement_tree_root(void *slot)
{
  mark_statement_tree((c_statement_tree_state_record *) slot);
}

/* The tree globals of the declarations that the collector must keep. */
static tree *const declaration_tree_roots[] = {
    &c_scope_statement_stack, &c_truth_type, &c_truth_true, &c_truth_false,
    &c_bool_type, &c_bool_false, &c_bool_true, &c_last_function_parms,
    &c_last_function_parm_tags, &next_enumerator_value, &function_labels,
    &shadowed_labels};

static void register_declaration_roots(void)
{
  kol_register_root(&c_statement_tree_state, 1, sizeof(c_statement_tree_state),
                    mark_statement_tree_root);
  // The address of each variable is registered, not its present value, so trees stored there later
  // are kept as well.
  for (tree *root : declaration_tree_roots)
    kol_register_tree_root(root, 1);
  kol_register_root(&current_scope, 1, sizeof(void *), mark_binding_scopes);
  kol_register_root(&label_scopes, 1, sizeof(void *), mark_binding_scopes);
}

void c_init_declarations(void)
{
  c_parser_init();
  function_being_compiled = nullptr;
  function_labels = nullptr;
  current_scope = nullptr;
  free_scopes = nullptr;
  // The first scope pushed becomes the file scope. It has to exist before the builtins and `_Bool'
  // are bound below.
  push_binding_scope(0);
  file_scope = current_scope;
  // The standard types come first because the builtin declarations and the truth nodes are built
  // from them.
  build_standard_type_nodes(plain_char_signed_flag);
  c_common_nodes_and_builtins();
  make_truth_and_bool_nodes();
  strict_lvalue_rules = pedantic_flag;
  function_name_variable_hook = make_function_name_variable;
  c_function_name_variables_begin();
  // Through this hook an array still without a size at the end is given one element.
  incomplete_decl_hook = warn_incomplete_array_decl;
  register_declaration_roots();
}
