/* tree/langhooks.cc: the default bodies of the front-end hooks and the
   target hooks, and the hook variables the toplevel initialises. */
#include "tree/tree.h"
#include "base/base.h"

rtx default_language_expand(tree, rtx, machine_mode, int)
{
  do_abort();
}

rtx (*language_expand_hook)(tree expression, rtx target, machine_mode mode,
                            int modifier) = default_language_expand;

void (*incomplete_decl_hook)(tree decl);

const front_end_hooks *language_hooks;

const rtl_services *tree_rtl_services;

const upper_layer_services *tree_upper_services;

/* What the reports of base/diagnostic.cc read of declarations and types. */
static const char *report_decl_name(tree decl)
{
  return decl->decl.name ? (const char *) decl->decl.name->ident.entry.text : nullptr;
}

static const char *report_type_name(tree type)
{
  tree name = type->typ.name;
  if (!name)
    return nullptr;
  if (name->code == IDENTIFIER_NODE)
    return (const char *) name->ident.entry.text;
  return report_decl_name(name);
}

static int report_method_p(tree fn)
{
  return fn->type && fn->type->code == METHOD_TYPE;
}

static const char *report_decl_file(tree decl)
{
  return decl->decl.filename;
}

static int report_decl_line(tree decl)
{
  return decl->decl.linenum;
}

static int report_decl_in_system_header_p(tree decl)
{
  return decl->decl.in_system_header_flag;
}

/* A type's stub declaration. */
static tree report_type_stub_decl(tree type)
{
  return type->chain;
}

static int report_type_p(tree node)
{
  return type_p(node);
}

const report_node_services tree_report_services = {
    report_decl_name,      report_type_name, report_method_p,
    report_decl_file,      report_decl_line, report_decl_in_system_header_p,
    report_type_stub_decl, report_type_p,
};

const char *decl_name_text(tree decl, int)
{
  return (const char *) decl->decl.name->ident.entry.text;
}

void hook_do_nothing() {}

tree hook_return_argument(tree argument)
{
  return argument;
}

void *hook_return_null()
{
  return nullptr;
}

void hook_ignore_four(FILE *, tree, int) {}

int hook_return_one()
{
  return 1;
}

int hook_return_zero()
{
  return 0;
}

tree hook_return_zero_walk(tree *, int *, language_walk_callback, void *,
                           open_hash_table *)
{
  return nullptr;
}

int hook_return_zero_dump(void *, tree)
{
  return 0;
}

int hook_return_zero_two(tree, void *)
{
  return 0;
}

int hook_return_zero_one(tree)
{
  return 0;
}

int hook_return_minus_one()
{
  return -1;
}

tree hook_return_second_argument(void *, tree second)
{
  return second;
}

int hook_return_true(tree)
{
  return 1;
}

void hook_ignore_one(tree) {}

void default_set_parser_trace(int on)
{
  if (on)
    fputs("warning: no yacc/bison-generated output to debug!\n", stderr);
}

/* A function may not be inlined at tree level under -fno-inline unless
   it is marked always_inline. */
int default_cannot_inline_test(tree *function_slot)
{
  tree function = *function_slot;
  return really_no_inline_flag
         && !lookup_attribute("always_inline", function->decl.attributes);
}

int default_ignore_inline_limits_test(tree function)
{
  return lookup_attribute("always_inline", function->decl.attributes) != nullptr;
}

tree default_expression_size(tree expression)
{
  if (decl_p(expression) && expression->decl.size_unit)
    return expression->decl.size_unit;
  return type_size_bytes(expression->type);
}

/* A local of FUNCTION that inlining must copy: an automatic variable or
   parameter, a label or the result. */
int default_local_auto_var_test(tree node, tree function)
{
  if (!decl_p(node) || node->decl.context != function)
    return 0;
  switch (node->code) {
  case VAR_DECL:
  case PARM_DECL:
    return !node->f.static_flag;
  case LABEL_DECL:
  case RESULT_DECL:
    return 1;
  default:
    return 0;
  }
}

/* 1 const, 2 volatile, 4 restrict, 8 bounded (a record type with its
   type field set). */
int default_type_qualifier_bits(tree type)
{
  return (type->f.readonly_flag ? 1 : 0) | (type->f.volatile_flag ? 2 : 0)
         | (type->typ.restrict_flag ? 4 : 0)
         | (type->code == RECORD_TYPE && type->type ? 8 : 0);
}

void target_hook_do_nothing() {}

int target_hook_return_zero()
{
  return 0;
}

void write_nothing_for_frame(FILE *, int64_t) {}
void write_nothing_for_stream(FILE *) {}
bool jumps_never_frozen(void) { return false; }
