/* c/c-lang.cc: the C front end's instance of the front-end hooks record,
   the start of the front end around option decoding and its end. */
#include "c/c.h"

#include "output/output.h"
#include "passes/passes.h"
#include "preprocessor/preprocessor.h"
#include "rtl/rtl.h"

int c_language_code;

/* The reader exists before the first option is decoded, so that every
   option is offered to the preprocessor first.  The driver may compile
   several inputs in one process: the previous reader goes first. */
void c_common_prepare_options(int language)
{
  c_language_code = language;
  if (c_preprocessor_reader)
    cpp_destroy_reader(c_preprocessor_reader);
  int cpp_language = language == 0 ? 0 : language == 1 ? 5 : 7;
  cpp_program_name = compiler_program_name;
  c_preprocessor_reader = cpp_new_reader(cpp_language);
  flag_bounds_check = -1;
}

void c_prepare_options(void) { c_common_prepare_options(0); }

/* Options whose effect needs -Wformat, in the order they are reported. */
static const struct {
  int *flag;
  const char *message;
} format_dependent_warnings[] = {
    {&warn_format_y2k, "-Wformat-y2k ignored without -Wformat"},
    {&warn_format_extra_args, "-Wformat-extra-args ignored without -Wformat"},
    {&warn_format_nonliteral, "-Wformat-nonliteral ignored without -Wformat"},
    {&warn_format_security, "-Wformat-security ignored without -Wformat"},
    {&warn_missing_format_attribute, "-Wmissing-format-attribute ignored without -Wformat"},
};

void c_common_after_options(void)
{
  cpp_check_options(c_preprocessor_reader);
  /* Inlining happens on trees; RTL-level inlining stays off unless the
     functions are instrumented. */
  tree_inlining_enabled = 1;
  if (!flag_instrument_function_entry_exit) {
    if (!no_inline_flag)
      no_inline_flag = 1;
    if (flag_inline_functions) {
      tree_inlining_enabled = 2;
      flag_inline_functions = 0;
    }
  }
  if (flag_bounds_check == -1)
    flag_bounds_check = flag_bounded_pointers;
  if (!warn_format)
    for (const auto &w : format_dependent_warnings)
      if (*w.flag)
        report_warning("%s", w.message);
  global_diagnostic_record.buffer.state.error_count += cpp_error_count(c_preprocessor_reader);
}

/* The lexer start with the pragmas and the default attribute lists. */
static const char *c_common_start_input(const char *input_name)
{
  const char *name = c_lexer_init(input_name);
  c_register_pragmas();
  init_default_attribute_lists();
  return name;
}

/* The driver compiles each input in the same process, and the front end
   shares the compiler's identifier pool with the preprocessor: a later
   compilation starts with every identifier's bindings, marks and
   preprocessor fields (macros of the earlier reader) cleared, and the
   size types made afresh with the standard types. */
static int clear_identifier(void *, identifier_entry *entry, void *)
{
  tree id = identifier_of_entry(entry);
  c_identifier_node *c = c_identifier(id);
  memset((char *) &c->cpp + sizeof(identifier_entry), 0,
         sizeof(preprocessor_identifier) - sizeof(identifier_entry));
  c->reserved_word = 0;
  c->global_binding = c->local_binding = c->label_binding = nullptr;
  c->implicit_decl = c->error_locus = c->limbo_value = nullptr;
  id->f.lang_flag_0 = 0;
  id->f.public_flag = id->f.volatile_flag = id->f.used_flag = 0;
  return 1;
}

static void free_scope_chain(c_binding_scope *s)
{
  while (s) {
    c_binding_scope *outer = s->outer;
    free(s);
    s = outer;
  }
}

static void reset_for_next_compilation(void)
{
  static bool started;
  if (!started) {
    started = true;
    return;
  }
  free_scope_chain(current_scope);
  free_scope_chain(free_scopes);
  current_scope = file_scope = free_scopes = nullptr;
  identifier_table_walk(identifier_pool, clear_identifier, nullptr);
  sizetype_is_set = 0;
  types_laid_out_early = nullptr;
}

const char *c_front_end_start(const char *input_name)
{
  reset_for_next_compilation();
  c_init_declarations();
  const char *name = c_common_start_input(input_name);
  add_c_tree_codes();
  language_expand_hook = c_expand_expr;
  global_diagnostic_record.buffer.format_decoder = c_format_tree_argument;
  noreturn_exemption_hook = main_is_noreturn_exempt;
  if (warn_implicit_function_declaration < 0)
    warn_implicit_function_declaration = !c_iso99 ? 0 : pedantic_errors_flag ? 2 : 1;
  free(deferred_functions);    /* an earlier input's, in the same run */
  deferred_functions = growable_array_create(32, sizeof(tree), "deferred_fns");
  static bool root_registered;
  if (!root_registered) {
    kol_register_tree_array_root(&deferred_functions, 1);
    root_registered = true;
  }
  return name;
}

const char *c_start_language(const char *input_name)
{
  return c_front_end_start(input_name);
}

/* The preprocessor finishes (dependency output) and its errors count. */
void c_common_end_language(void)
{
  if (!c_preprocessor_reader)
    return;
  cpp_finish_input(c_preprocessor_reader);
  global_diagnostic_record.buffer.state.error_count += cpp_error_count(c_preprocessor_reader);
}

void c_finish_file(void) { finish_translation_unit(); }

/* Hooks of language extensions that C does not have. */
void extension_check_declaration(tree) {}
int extension_compare_types(tree, tree, int) { return -1; }
tree extension_method_being_called(void) { return nullptr; }
tree extension_instance_variable(tree) { return nullptr; }

/* The binding scopes still open after the last definition are closed. */
static void c_unwind_scopes(void)
{
  while (!at_file_scope_p())
    pop_binding_scope(0, 0, 0);
}

static int c_truth_values_ready(void)
{
  return c_truth_type != nullptr;
}

const front_end_hooks c_front_end_hooks = {
    "VORN C", /* language_name */
    104,      /* identifier_node_bytes */
    c_prepare_options,
    c_handle_option,
    c_common_after_options,
    c_start_language,
    c_common_end_language,
    c_unwind_scopes,
    c_alias_set_of,
    hook_return_argument, /* lower_constant */
    c_safe_from_test,
    c_static_address_test,
    0,                /* readonly_means_unchanging */
    hook_do_nothing,  /* print_language_statistics */
    hook_ignore_four, /* print_extra_node */
    hook_ignore_four, /* print_decl_extras */
    hook_ignore_four, /* print_type_extras */
    c_print_identifier_extras,
    set_parser_trace,
    default_expression_size,
    hook_return_zero_walk,
    c_cannot_inline_function,
    c_ignore_inline_limits,
    hook_return_second_argument, /* add_pending_inline_decls */
    hook_return_zero_two,        /* chain_matters_test */
    default_local_auto_var_test,
    nullptr, /* copy_result_decl: C never copies one */
    c_anonymous_aggregate_test,
    hook_return_zero_one, /* language_variably_modified_test */
    hook_return_true,     /* begin_inline_expansion */
    hook_ignore_one,      /* end_inline_expansion */
    convert_argument_for_inlining,
    hook_return_zero_dump,
    default_type_qualifier_bits,
    c_type_for_machine_mode,
    c_type_for_precision,
    c_unsigned_variant,
    c_signed_variant,
    c_variant_with_signedness,
    c_truth_value_of,
    c_constant_value_of_decl,
    c_mark_tree_language_data,
    c_promoted_argument_type,
    c_copy_decl_extra,
    push_binding_scope,
    pop_binding_scope,
    at_file_scope_p,
    add_block_to_current_scope,
    current_scope_decls,
    convert_to_type,
    incomplete_type_error,
    insert_default_attributes,
    decl_cleanup_expr,
    make_statement,
    note_address_taken,
    set_current_scope_block,
    c_truth_values_ready,
    declare_builtin_function,
};
