/* c/c-lang.cc: the C front end's instance of the front-end hooks record,
   with the start and end of the language. */
#include "c/c.h"
#include "preprocessor/preprocessor.h"

/* The C front end does not parse yet.  Until it does, the start reads
   the input through the preprocessor and accepts it only when no token
   comes out (an empty translation unit); anything else is refused. */
static void c_after_options() {}

/* -dy: the parser's trace switch, read by the parser. */
int c_parser_trace;
static void c_set_parser_trace(int on) { c_parser_trace = on; }

/* The reader keeps its own identifier table until the tree identifier
   nodes carry the preprocessor's fields; standard input is the empty
   name. */
const char *c_start_language(const char *input_name)
{
  const char *name = input_name && strcmp(input_name, "-") != 0 ? input_name : "";
  const char *main_name = cpp_open_main_file(c_preprocessor_reader, name, nullptr);
  if (!main_name)
    return nullptr;
  cpp_apply_command_line_macros(c_preprocessor_reader);
  for (;;) {
    const preprocessor_token *token = cpp_next_token(c_preprocessor_reader);
    if (token->kind == CPP_EOF)
      return main_name;
    if (token->kind != CPP_PADDING)
      break;
  }
  report_not_implemented("the C front end is not built yet; %s is not compiled",
                         input_name ? input_name : "standard input");
  return nullptr;
}

/* STAND-IN: until the parser exists the start refuses any token, so
   there is nothing to parse and no declaration. */
void c_parse_translation_unit(void)
{
}

/* STAND-IN: no declarations until the parser exists. */
tree current_scope_decls(void)
{
  return nullptr;
}

/* The preprocessor finishes (dependency output) and its errors count. */
void c_end_language(void)
{
  if (!c_preprocessor_reader)
    return;
  cpp_finish_input(c_preprocessor_reader);
  global_diagnostic_record.buffer.state.error_count += cpp_error_count(c_preprocessor_reader);
}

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
  c_set_parser_trace,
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
