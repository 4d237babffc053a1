/* c/c-lang.cc: the C front end's instance of the front-end hooks record,
   with the start and end of the language. */
#include "c/c.h"

/* The C front end does not parse yet: its start refuses to compile (see
   c_start_language). */
static void c_after_options() {}

const char *c_start_language(const char *input_name)
{
  report_not_implemented("the C front end is not built yet; %s is not compiled",
                         input_name ? input_name : "standard input");
  return nullptr;
}

void c_end_language(void) {}

const front_end_hooks c_front_end_hooks = {
  "VORN C",                     /* language_name */
  104,                          /* identifier_node_bytes */
  c_prepare_options,
  c_handle_option,
  c_after_options,
  c_start_language,
  c_end_language,
  hook_do_nothing,              /* unwind_scopes */
  nullptr,                      /* alias_set_of */
  hook_return_argument,         /* lower_constant */
  nullptr,                      /* safe_from_test */
  nullptr,                      /* static_address_test */
  0,                            /* readonly_means_unchanging */
  hook_do_nothing,              /* print_language_statistics */
  hook_ignore_four,
  hook_ignore_four,
  hook_ignore_four,
  hook_ignore_four,
  default_set_parser_trace,
  nullptr,                      /* expression_size */
  hook_return_zero_walk,
  nullptr,                      /* cannot_inline_test */
  nullptr,                      /* ignore_inline_limits_test */
  nullptr,                      /* add_pending_inline_decls */
  hook_return_zero_two,         /* chain_matters_test */
  default_local_auto_var_test,
  nullptr,                      /* copy_result_decl */
  hook_return_zero_one,         /* anonymous_aggregate_test */
  hook_return_zero_one,         /* language_variably_modified_test */
  nullptr,                      /* begin_inline_expansion */
  nullptr,                      /* end_inline_expansion */
  nullptr,                      /* convert_inline_argument */
  hook_return_zero_dump,
  default_type_qualifier_bits,
};
