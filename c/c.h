/* c/c.h: interface of the C front end: the language hooks, the lexer
   glue, the parser, scopes and declarations, type checking, statement
   trees, initializers, format checking and the C options.  Sections
   follow the source files; each section is owned by its file. */
#ifndef ZORB_C_H
#define ZORB_C_H

#include "base/base.h"
#include "tree/tree.h"
#include "preprocessor/preprocessor.h"

struct preprocessor_reader;
struct function_record;         /* the function layer's per-function record */

/* ---------------------------------------------------------------------
   Shared records, codes and flags of the whole front end.
   --------------------------------------------------------------------- */

/* The C tree codes 147-171 (tree/tree.h names the statement codes
   152-171, which the tree layer reads by number). */
constexpr tree_code C_DUMMY_TREE_CODE = (tree_code) 147;
constexpr tree_code SRCLOC = (tree_code) 148;
constexpr tree_code SIZEOF_EXPR = (tree_code) 149;
constexpr tree_code ARROW_EXPR = (tree_code) 150;
constexpr tree_code ALIGNOF_EXPR = (tree_code) 151;
constexpr int C_TREE_CODE_LIMIT = 172;

/* Reserved-word ids (0-113): the parser's keyword codes and, below 27,
   the bit numbers of the declaration-specifier set. */
enum reserved_word_id : uint16_t {
  RW_STATIC = 0, RW_UNSIGNED, RW_LONG, RW_CONST, RW_EXTERN, RW_REGISTER,
  RW_TYPEDEF, RW_SHORT, RW_INLINE, RW_VOLATILE, RW_SIGNED, RW_AUTO,
  RW_RESTRICT, RW_BOUNDED, RW_UNBOUNDED, RW_COMPLEX,
  RW_INT = 27, RW_CHAR, RW_FLOAT, RW_DOUBLE, RW_VOID, RW_ENUM, RW_STRUCT,
  RW_UNION, RW_IF, RW_ELSE, RW_WHILE, RW_DO, RW_FOR, RW_SWITCH, RW_CASE,
  RW_DEFAULT, RW_BREAK, RW_CONTINUE, RW_RETURN, RW_GOTO, RW_SIZEOF, RW_ASM,
  RW_TYPEOF, RW_ALIGNOF, RW_ATTRIBUTE, RW_VA_ARG, RW_EXTENSION, RW_IMAGPART,
  RW_REALPART, RW_LABEL, RW_PTRBASE, RW_PTREXTENT, RW_PTRVALUE,
  RW_CHOOSE_EXPR, RW_TYPES_COMPATIBLE_P, RW_FUNCTION_NAME /* __FUNCTION__ */,
  RW_PRETTY_FUNCTION_NAME /* __PRETTY_FUNCTION__ */, RW_C99_FUNCTION_NAME /* __func__ */,
  RW_BOOL = 65,
  RW_COUNT = 114
};

/* The C identifier node: the tree header, the preprocessor's identifier
   record (the two share one identifier table, so a token's record is the
   tree identifier), then the six bindings of the front end.  The
   reserved-word id sits in the header's spare byte after the code; the
   reserved-word mark is the header's language flag 0. */
struct c_identifier_node {
  tree chain;
  tree type;
  tree_code code;
  uint8_t reserved_word;        /* reserved_word_id when marked */
  uint8_t spare[2];
  tree_header_flags f;
  preprocessor_identifier cpp;
  tree global_binding;          /* "global" */
  tree local_binding;           /* "local" */
  tree label_binding;           /* "label" */
  tree implicit_decl;           /* "implicit" */
  tree error_locus;             /* "error locus" */
  tree limbo_value;             /* "limbo value" */
};
static_assert(sizeof(c_identifier_node) == 104, "C identifier nodes are 104 bytes");
static_assert(offsetof(c_identifier_node, f) == offsetof(tree_node, f),
              "header flags in place");
static_assert(offsetof(c_identifier_node, cpp) == offsetof(tree_node, ident),
              "the preprocessor's record follows the header");

inline c_identifier_node *c_identifier(tree id) { return (c_identifier_node *) id; }
inline tree &identifier_global_binding(tree id) { return c_identifier(id)->global_binding; }
inline tree &identifier_local_binding(tree id) { return c_identifier(id)->local_binding; }
inline tree &identifier_label_binding(tree id) { return c_identifier(id)->label_binding; }
inline tree &identifier_implicit_decl(tree id) { return c_identifier(id)->implicit_decl; }
inline tree &identifier_error_locus(tree id) { return c_identifier(id)->error_locus; }
inline tree &identifier_limbo_value(tree id) { return c_identifier(id)->limbo_value; }
inline int identifier_reserved_word_p(tree id) { return id->f.lang_flag_0; }
inline int identifier_reserved_word(tree id) { return c_identifier(id)->reserved_word; }
inline preprocessor_identifier *identifier_cpp_record(tree id) { return &c_identifier(id)->cpp; }
inline tree identifier_of_cpp_record(preprocessor_identifier *node)
{
  return identifier_of_entry(&node->entry);
}

/* Language flags of the front end, by meaning.  Macros, so that they can
   be assigned.
   Identifiers: language flag 0 the reserved-word mark; the public mark
   (public flag), the implicit-extern-then-static report (volatile flag)
   and the used mark (used flag) of the declaration binding. */
#define C_IDENTIFIER_RESERVED(id) ((id)->f.lang_flag_0)
/* Strings: made from __FUNCTION__ or __PRETTY_FUNCTION__. */
#define C_STRING_FROM_FUNCTION_NAME(s) ((s)->f.lang_flag_0)
/* Labels: declared with __label__. */
#define C_LABEL_DECLARED_LOCALLY(l) ((l)->f.lang_flag_1)
/* Statements: the full-expression flag and the body-end line flag. */
#define C_STMT_FULL_EXPRESSION(s) ((s)->f.lang_flag_1)
#define C_STMT_LINE_IS_BODY_END(s) ((s)->f.lang_flag_2)
/* compound_stmt holding the function-name variables; asm_stmt without
   operands; scope_stmt that begins a scope; stmt_expr temporaries. */
#define C_STMT_FLAG_0(s) ((s)->f.lang_flag_0)
#define C_SCOPE_STMT_BEGIN(s) ((s)->f.lang_flag_0)
#define C_SCOPE_STMT_INLINED(s) ((s)->f.lang_flag_3)
#define C_SCOPE_STMT_PARTIAL(s) ((s)->f.lang_flag_4)
/* Expressions: the value is not wanted warnings off (nop_expr,
   convert_expr, non_lvalue_expr, compound_expr). */
#define C_EXPR_NO_UNUSED_WARNING(e) ((e)->f.static_flag)
/* The source-operator mark of expression nodes: the tree code the user
   wrote (0 none), kept in the expression's spare word. */
inline int32_t &c_source_operator(tree e) { return e->exp.complexity; }
/* Statement line numbers (the same word of statement nodes). */
inline int32_t &c_statement_line(tree s) { return s->exp.complexity; }

/* Declarations. */
#define C_DECL_VARIABLE_SIZE(d) ((d)->decl.lang_flag_0)     /* size not constant */
#define C_DECL_BIT_FIELD(d) ((d)->decl.lang_flag_1)         /* field declared with a width */
#define C_DECL_ANTICIPATED(d) ((d)->decl.lang_flag_2)       /* predeclared only */
#define C_DECL_LIBRARY_BUILTIN(d) ((d)->decl.lang_flag_3)   /* library function mark */
#define C_DECL_IMPLICIT_INT(d) ((d)->decl.lang_flag_4)      /* return type defaulted to int */
#define C_DECL_HARD_REGISTER(d) ((d)->decl.lang_flag_5)     /* register variable in a named hard register */
#define C_TYPEDEF_EXPLICITLY_SIGNED(d) ((d)->decl.lang_flag_6) /* typedef written with `signed' */
/* Types. */
#define C_TYPE_FIELDS_READONLY(t) ((t)->typ.lang_flag_0)
#define C_TYPE_FIELDS_VOLATILE(t) ((t)->typ.lang_flag_1)
#define C_TYPE_VARIABLE_SIZE(t) ((t)->typ.lang_flag_2)
/* On a struct or union main variant: some declaration was counted as
   incomplete with it as its element type (a typedef of the type itself
   aside), so finishing it has declarations to look for. */
#define C_TYPE_HAS_INCOMPLETE_DECLS(t) ((t)->typ.lang_flag_3)

/* Front-end data of a FUNCTION_DECL (its lang_specific), zero-filled
   from the collected heap by bind_declaration. */
struct c_function_data {
  uint32_t declared_inline : 1; /* bit 0 of the flag word */
  uint32_t : 31;
  tree parameter_sizes;         /* pending size expressions of the parameters */
};
inline c_function_data *c_function_data_of(tree fn)
{
  return (c_function_data *) fn->decl.lang_specific;
}
inline int c_decl_declared_inline(tree fn)
{
  return fn->decl.lang_specific && c_function_data_of(fn)->declared_inline;
}
/* The parameter types recorded for a function type made for an old-style
   definition (kept in the type's minimum-value field, unused by function
   types). */
inline tree &c_type_actual_argument_types(tree fntype) { return fntype->typ.minval; }

/* One open binding scope; guarded heap, recycled through a free list. */
struct c_binding_scope {
  tree decls;                   /* newest first, through the chain field */
  tree tags;                    /* tree_list (tag identifier or null, type) */
  tree shadowed;                /* tree_list (identifier, previous "local") */
  tree nested_blocks;           /* BLOCKs of closed inner scopes */
  tree nested_blocks_tail;      /* a BLOCK of that chain, at or before its
                                   end (null: start from the head) */
  tree block;                   /* made before the scope closed, or null */
  c_binding_scope *outer;       /* free record: the next free one */
  uint8_t is_parameter_scope;
  uint8_t tags_pass_through;
  uint8_t nested_tags_pass_through;
  uint8_t keep_block;
  uint8_t keep_block_if_nested;
  int32_t incomplete_count;
  tree parameter_order;         /* parameter declarations, newest first */
  /* Lookup index of a long `tags' list (c-scope.cc's own): the list
     nodes by tag name, up to date as far as tag_index_head. */
  open_hash_table *tag_index;
  tree tag_index_head;
};

/* The statement-tree state, one global record. */
struct c_statement_tree_state_record {
  tree last_statement;
  tree last_expression_type;
  const char *last_file;
  int full_expression;
};

/* The per-function state saved around a nested function. */
struct c_language_function_record {
  c_statement_tree_state_record statement_tree;
  tree scope_statement_stack;
  tree function_labels;
  tree shadowed_labels;
  int returns_value_seen;
  int returns_null_seen;
  int noreturn_call_seen;
  int warn_about_return_type;
  int extern_inline_definition;
  c_binding_scope *scope;
};

/* The parser's semantic value. */
union c_parser_value {
  tree ttype;
  tree_code code;
  const char *filename;
  int lineno;
  int itype;
};

/* The grammar's token numbers (what the parser's token function returns). */
enum c_grammar_token {
  TOK_EOF = 0, TOK_ERROR = 256, TOK_UNDEFINED, TOK_IDENTIFIER, TOK_TYPENAME,
  TOK_SCSPEC, TOK_TYPESPEC, TOK_TYPE_QUAL, TOK_CONSTANT, TOK_STRING,
  TOK_ELLIPSIS, TOK_SIZEOF, TOK_ENUM, TOK_STRUCT, TOK_UNION, TOK_IF,
  TOK_ELSE, TOK_WHILE, TOK_DO, TOK_FOR, TOK_SWITCH, TOK_CASE, TOK_DEFAULT,
  TOK_BREAK, TOK_CONTINUE, TOK_RETURN, TOK_GOTO, TOK_ASM_KEYWORD,
  TOK_TYPEOF, TOK_ALIGNOF, TOK_ATTRIBUTE, TOK_EXTENSION, TOK_LABEL,
  TOK_REALPART, TOK_IMAGPART, TOK_VA_ARG, TOK_CHOOSE_EXPR,
  TOK_TYPES_COMPATIBLE_P, TOK_PTR_VALUE, TOK_PTR_BASE, TOK_PTR_EXTENT,
  TOK_STRING_FUNC_NAME, TOK_VAR_FUNC_NAME, TOK_ASSIGN, TOK_OROR,
  TOK_ANDAND, TOK_EQCOMPARE, TOK_ARITHCOMPARE, TOK_RSHIFT, TOK_LSHIFT,
  TOK_MINUSMINUS, TOK_PLUSPLUS, TOK_UNARY, TOK_HYPERUNARY, TOK_POINTSAT,
  TOK_INTERFACE, TOK_IMPLEMENTATION, TOK_END, TOK_SELECTOR, TOK_DEFS,
  TOK_ENCODE, TOK_CLASSNAME, TOK_PUBLIC, TOK_PRIVATE, TOK_PROTECTED,
  TOK_PROTOCOL, TOK_OBJECTNAME, TOK_CLASS, TOK_ALIAS
};
static_assert(TOK_ALIAS == 323, "token numbers 256-323");

/* Sequence-point access records. */
struct access_record {
  access_record *next;
  tree expr;                    /* the variable accessed */
  tree writer;                  /* the modifying expression, or null for a read */
};

/* The records of a switch statement being parsed. */
struct c_switch_record {
  tree switch_stmt;
  splay_map *cases;
  c_switch_record *next;
};

/* A decoded format attribute. */
struct format_attribute_info {
  int format_type;              /* 0 printf, 1 scanf, 2 strftime, 3 strfmon */
  uint64_t format_num;          /* argument number of the format */
  uint64_t first_arg_num;       /* first checked argument; 0 none */
};

/* ---------------------------------------------------------------------
   c/c-opts.cc: the C options
   --------------------------------------------------------------------- */
extern int c_traditional, c_iso94, c_iso99, c_no_asm_keywords, c_no_builtins;
extern int c_no_nonstandard_builtins, c_hosted, c_nonstandard_format_attributes;
extern int c_allow_single_precision, c_signed_bitfields, c_bitfield_signedness_explicit;
extern int c_short_wchar, c_short_double, c_cond_mismatch;
/* -1 unset: resolved when the front end starts (implicit declarations) or
   where they are used (sign comparison). */
extern int warn_implicit_function_declaration, warn_sign_compare;
extern int warn_long_long, warn_multichar, warn_div_by_zero;
extern int warn_main;             /* -1 -Wno-main, 1 -Wmain, 2 -Wall */
extern int warn_unknown_pragmas;  /* 1 outside system headers, 2 everywhere */
extern int warn_implicit_int, warn_write_strings, warn_cast_qual, warn_bad_function_cast;
extern int warn_missing_format_attribute, warn_pointer_arith, warn_strict_prototypes;
extern int warn_missing_prototypes, warn_missing_declarations, warn_redundant_decls;
extern int warn_nested_externs, warn_traditional, warn_format, warn_format_y2k;
extern int warn_format_extra_args, warn_format_nonliteral, warn_format_security;
extern int warn_char_subscripts, warn_conversion, warn_parentheses, warn_sequence_point;
extern int warn_missing_braces, warn_float_equal;

/* The front end's one preprocessor reader, made before options are decoded. */
extern preprocessor_reader *c_preprocessor_reader;

/* Names given with -fno-builtin-NAME, consulted when builtins are declared. */
struct disabled_builtin_name {
  const char *name;
  disabled_builtin_name *next;
};
extern disabled_builtin_name *disabled_builtin_names;

/* set_format_warning_level (format attributes) and
   disable_builtin_function (builtins) are defined here, with the options
   that use them. */
void set_format_warning_level(int level);
void disable_builtin_function(const char *name);
int c_handle_option(int remaining, char **arguments);

/* ---------------------------------------------------------------------
   c/c-lang.cc: the hook record, the start and end of the front end
   --------------------------------------------------------------------- */
extern int c_language_code;       /* always 0 (C) */
void c_prepare_options(void);
void c_common_prepare_options(int language);
void c_common_after_options(void);
const char *c_start_language(const char *input_name);
/* The start proper: declarations, lexer and main file, pragmas, C tree
   codes, hooks; returns the main file's name or null. */
const char *c_front_end_start(const char *input_name);
void c_common_end_language(void);
void c_finish_file(void);
/* Extension hooks; they carry no behaviour in C. */
void extension_check_declaration(tree decl);
int extension_compare_types(tree t1, tree t2, int reflexive);   /* -1 */
tree extension_method_being_called(void);                        /* null */
tree extension_instance_variable(tree id);                       /* null */

/* ---------------------------------------------------------------------
   c/c-lex.cc: the lexer glue
   --------------------------------------------------------------------- */
/* Installs the callbacks, opens the main file (null or "-" is standard
   input); the main file's name or null. */
const char *c_lexer_init(const char *input_name);
void c_parse_translation_unit(void);
/* One C token: its preprocessor kind (CPP_*), and in *VALUE its tree
   (identifier, constant, string) or null. */
int c_lex(tree *value);
tree c_lex_number(const char *spelling, int length);
tree c_lex_string(const char *bytes, int length, int wide);
tree c_lex_char_constant(const preprocessor_token *token);
/* The source line of the first token of the current line. */
extern int c_lexer_line;

/* ---------------------------------------------------------------------
   c/c-parse.cc: the parser automaton, token mapping and -dy trace
   --------------------------------------------------------------------- */
struct reserved_word_entry {
  const char *spelling;
  uint16_t id;                  /* reserved_word_id */
  uint16_t token;               /* the grammar token (TOK_*, c-parse.cc) */
  uint16_t mask;                /* dialect exclusion bits */
};
constexpr int RESERVED_WORD_ROWS = 80;
extern const reserved_word_entry c_reserved_words[RESERVED_WORD_ROWS];
extern tree *reserved_word_identifiers;   /* RW_COUNT entries */
extern int parser_lookahead;      /* -2 none read, 0 end of input */
extern c_parser_value parser_value;
extern int last_token_kind;       /* CPP_* kind of the last token read */
extern int parser_error_count;
extern int parser_trace;          /* -dy */
void c_parser_init(void);
void init_reserved_words(void);
int run_c_parser(void);
int parser_next_token(void);
int _yylex(void);
int classify_identifier_token(void);
[[noreturn]] void report_syntax_error(const char *message);
void set_parser_trace(int flag);

/* ---------------------------------------------------------------------
   c/c-parse-decl.cc: grammar actions for declarations
   --------------------------------------------------------------------- */
extern tree current_declaration_specifiers;
extern tree specifier_attributes;
extern tree declarator_attributes;
extern tree declaration_specifier_stack;
tree make_pointer_declarator(tree qualifiers, tree inner);

/* ---------------------------------------------------------------------
   c/c-parse-expr.cc: grammar actions for expressions and statements
   --------------------------------------------------------------------- */
extern int statement_count;
extern int compound_statement_count;

/* ---------------------------------------------------------------------
   c/c-pragma.cc: #pragma pack and asm renaming
   --------------------------------------------------------------------- */
void c_register_pragmas(void);
void handle_pragma_pack(preprocessor_reader *reader);
void push_pack_alignment(int alignment, tree id);
void pop_pack_alignment(tree id);
void pragma_pending_decl_hook(tree decl);
tree resolve_asm_rename(tree decl, tree asm_name);

/* ---------------------------------------------------------------------
   c/c-end.cc: inlining hooks, deferred functions and the end of the file
   --------------------------------------------------------------------- */
extern growable_array *deferred_functions;   /* of tree */
int c_ignore_inline_limits(tree fn);
int c_cannot_inline_function(tree *fn);
int defer_function(tree fn);
void expand_all_deferred_functions(void);
tree start_static_cdtor_function(int letter);
void finish_static_cdtor_function(tree body);
void finish_translation_unit(void);
int c_format_tree_argument(message_buffer *buffer);
int main_is_noreturn_exempt(tree fn);
void c99_pedantic_warning(const char *format, ...);

/* ---------------------------------------------------------------------
   c/c-scope.cc: binding scopes and name lookup
   --------------------------------------------------------------------- */
extern c_binding_scope *current_scope;
extern c_binding_scope *file_scope;
extern tree function_labels;
extern tree shadowed_labels;
int at_file_scope_p(void);
void push_binding_scope(int tags_pass_through);
tree pop_binding_scope(int keep, int reverse, int function_body);
void keep_next_scope_block(void);
/* Set when a function's parameters are stored, for the body's scope. */
extern int next_scope_keeps_block_if_nested;
int scope_needs_block_p(void);
void mark_parameter_scope(void);
int in_parameter_scope_p(void);
void add_block_to_current_scope(tree block);
void set_current_scope_block(tree block);
tree current_scope_decls(void);
tree current_scope_tags(void);
void set_current_scope_decls(tree chain);
void set_current_scope_tags(tree chain);
void push_label_scope(void);
void pop_label_scope(void);
tree find_or_make_label(tree id);
tree declare_local_label(tree id);
tree define_label_at(const char *file, int line, tree id);
void bind_tag(tree id, tree type);
tree find_tag(tree_code code, tree id, c_binding_scope *scope, int this_scope_only);
void report_pending_wrong_tag(void);
void clear_pending_wrong_tag(void);
tree find_tag_name_of_type(tree type);
tree find_binding(tree id);
tree find_binding_in_current_scope(tree id);
void c_print_identifier_extras(FILE *stream, tree node, int indent);
/* The stack of label scopes, and the collector's marker of a scope stack
   (the root is the variable holding the innermost record). */
extern c_binding_scope *label_scopes;
extern c_binding_scope *free_scopes;   /* recycled records, through outer */
void mark_binding_scopes(void *slot);

/* ---------------------------------------------------------------------
   c/c-decl.cc: declaration binding and redeclaration merge
   --------------------------------------------------------------------- */
extern tree c_truth_type, c_truth_true, c_truth_false;
extern tree c_bool_type, c_bool_true, c_bool_false;
tree bind_declaration(tree decl);
tree bind_declaration_at_file_scope(tree decl);
int duplicate_decls(tree new_decl, tree old_decl, int different_binding_level);
int classify_redeclaration(tree new_decl, tree old_decl);
void warn_about_shadowing(tree new_decl, tree previous_local);
tree declare_implicit_function(tree id);
void report_implicit_declaration(tree id);
tree declare_builtin_function(const char *name, tree type, int function_code,
                              int built_in_class, const char *library_name);
void c_add_default_attributes(tree decl, int attribute_flags);
void insert_default_attributes(tree decl, tree attributes);
tree make_function_name_variable(tree id, int kind);
void c_init_declarations(void);

/* ---------------------------------------------------------------------
   c/c-declarator.cc: declarators and parameter lists
   --------------------------------------------------------------------- */
/* grokdeclarator contexts. */
enum { DECL_CONTEXT_NORMAL = 0, DECL_CONTEXT_FUNCTION_DEFINITION = 1,
       DECL_CONTEXT_PARAMETER = 2, DECL_CONTEXT_FIELD = 3,
       DECL_CONTEXT_BIT_FIELD = 4, DECL_CONTEXT_TYPE_NAME = 5 };
/* A parameter declared ahead of its list (forward parameter declaration). */
#define C_DECL_FORWARD_PARAMETER(d) ((d)->f.asm_written_flag)
extern tree c_last_function_parms, c_last_function_parm_tags;
extern int c_warn_about_return_type;       /* reset per function definition */
extern int c_extern_inline_definition;     /* reset per function definition */
extern int deprecated_suppressed;
tree grokdeclarator(tree declarator, tree specifiers, int context, int initialized);
tree type_name_to_type(tree type_name);
tree type_name_to_parameter_type(tree type_name);
tree build_array_declarator(tree size, tree qualifiers, int is_static, int unspecified_star);
tree set_array_declarator_inner(tree array_declarator, tree inner, int abstract);
void bind_parameter(tree parameter);
void clear_parameter_order(void);
tree collect_parameter_info(int ends_with_void);
tree check_parameter_types(tree parameter_info, int function_definition);
void warn_tags_in_parameters(void);

/* ---------------------------------------------------------------------
   c/c-decl-finish.cc: declaration start and finish, compound literals
   --------------------------------------------------------------------- */
tree start_declaration(tree declarator, tree specifiers, int initialized, tree attributes);
void finish_declaration(tree decl, tree init, tree asm_spec);
tree build_compound_literal(tree type, tree init);
int complete_array_size(tree array_type, tree init, int use_default);
void warn_incomplete_array_decl(tree decl);
tree decl_cleanup_expr(tree decl);

/* ---------------------------------------------------------------------
   c/c-tagged.cc: struct, union and enum definitions
   --------------------------------------------------------------------- */
extern tree next_enumerator_value;
extern int enumerator_overflow;
tree reference_tag(tree_code code, tree id);
tree start_struct_definition(tree_code code, tree id);
tree declare_field(const char *file, int line, tree declarator, tree specifiers, tree width);
tree finish_struct_definition(tree type, tree fields, tree attributes);
void relayout_array_chain(tree array_type);
tree start_enum_definition(tree id);
tree build_enumerator(tree id, tree value);
tree finish_enum_definition(tree type, tree values, tree attributes);
void declare_tags_only(tree specifiers);
void declare_tags_only_warned(tree specifiers, int warned);

/* ---------------------------------------------------------------------
   c/c-typeck-compat.cc: type compatibility and conversions
   --------------------------------------------------------------------- */
tree require_complete_value(tree expr);
void incomplete_type_error(tree value, tree type);
tree merge_type_qualifiers(tree type, tree other);
int c_types_compatible(tree t1, tree t2);
int pointer_targets_compatible(tree p1, tree p2);
int function_types_compatible(tree f1, tree f2);
int parameter_lists_compatible(tree args1, tree args2);
tree composite_type_of(tree t1, tree t2);
tree c_sizeof_type(tree type);
tree c_sizeof_type_quietly(tree type);
tree object_size_in_bytes(tree type);
tree c_constant_value_of_decl(tree decl);
tree constant_value_when_optimizing(tree decl);
tree array_function_decay(tree expr);
tree perform_default_conversion(tree expr);

/* ---------------------------------------------------------------------
   c/c-typeck-ref.cc: references and calls
   --------------------------------------------------------------------- */
tree build_identifier_reference(tree id, int followed_by_parenthesis);
tree build_member_reference(tree object, tree member);
tree find_member_chain(tree object_or_member, tree member);
/* The member index a structure or union definition keeps in the type's
   language-specific slot (c/c-tagged.cc): open addressing over the
   member's name, MASK + 1 slots, null where empty. */
struct c_member_index {
  uint32_t mask;
  tree fields[];
};
constexpr int c_member_index_threshold = 8; /* named members at least */
inline size_t c_member_index_hash(tree name)
{
  return tree_address_bits(name) * 2654435761u;
}
tree build_dereference(tree pointer, const char *operator_text);
tree build_subscript(tree array, tree index);
tree build_call_expression(tree function, tree arguments);
tree convert_call_arguments(tree argument_types, tree arguments, tree name, tree fundecl);

/* ---------------------------------------------------------------------
   c/c-typeck-binary.cc: binary operators
   --------------------------------------------------------------------- */
tree parser_binary_operation(tree_code code, tree left, tree right);
tree build_binary_operation(tree_code code, tree left, tree right, int convert);
tree build_pointer_difference(tree left, tree right);

/* ---------------------------------------------------------------------
   c/c-typeck-assign.cc: assignment and conversion for storing
   --------------------------------------------------------------------- */
tree build_assignment_expression(tree left, tree_code code, tree right);
tree convert_for_store(tree type, tree value, const char *context, tree fundecl,
                       tree function_name, int argument_number);
void warn_about_store(const char *message, const char *context, tree function_name,
                      int argument_number);
tree convert_argument_for_inlining(tree parameter, tree value, tree fn);

/* ---------------------------------------------------------------------
   c/c-typeck-unary.cc: unary operators, address-of and lvalues
   --------------------------------------------------------------------- */
tree build_unary_operation(tree_code code, tree operand, int quiet);
int c_is_lvalue(tree expr);
int require_lvalue(tree expr, const char *message);
tree unary_on_compound_lvalue(tree_code code, tree operand, int quiet);
void warn_nonstandard_lvalue(tree_code code);
void warn_read_only_modification(tree reference, const char *verb);
int note_address_taken(tree expr);

/* ---------------------------------------------------------------------
   c/c-typeck-cond.cc: conditional, comma and cast expressions
   --------------------------------------------------------------------- */
tree build_conditional_expression(tree condition, tree then_value, tree else_value);
tree build_comma_expression(tree list);
tree build_comma_chain(tree list, int first);
tree build_cast_expression(tree type, tree expr);
tree build_cast_from_type_name(tree type_name, tree expr);

/* ---------------------------------------------------------------------
   c/c-common.cc: standard types and builtins
   --------------------------------------------------------------------- */
extern tree c_signed_size_type;
extern tree c_unsigned_ptrdiff_type;
extern tree c_wchar_type, c_signed_wchar_type, c_unsigned_wchar_type;
extern tree c_wint_type, c_intmax_type, c_uintmax_type;
extern tree c_widest_integer_literal_type, c_widest_unsigned_literal_type;
extern tree char_array_type, int_array_type, wchar_array_type;
extern tree c_string_type, c_const_string_type;   /* char *, const char * */
extern tree void_zero_constant;
extern tree default_function_type;
/* The __builtin_ declaration of each code, read by the builtin expander
   (defined with expansion; also declared in expand/expand.h). */
extern tree builtin_declaration_table[BUILT_IN_CODE_COUNT];
constexpr int DEFAULT_ATTRIBUTE_SLOTS = 64;
extern tree default_attribute_table[DEFAULT_ATTRIBUTE_SLOTS];
void c_common_nodes_and_builtins(void);
tree declare_builtin_pair(const char *builtin_name, const char *library_name,
                          tree builtin_type, tree library_type, int function_code,
                          int built_in_class, int fallback, int nonansi, int noreturn);
int builtin_function_disabled_p(const char *name);
tree fold_front_end_builtin_call(tree fndecl, tree arguments_as_written,
                                 tree arguments_converted);
void init_default_attribute_lists(void);
void add_library_function_attributes(tree decl);
/* Set while a declaration that writes its own format attribute gets its
   defaults: the C library's formatted functions (printf, scanf, ...) then
   take the written one only, so that a call is not checked twice. */
extern int library_format_defaults_suppressed;

/* ---------------------------------------------------------------------
   c/c-semantics.cc: statement-building utilities
   --------------------------------------------------------------------- */
extern int unevaluated_operand_depth;
/* Makes the variable behind a function-name identifier (KIND: pretty). */
extern tree (*function_name_variable_hook)(tree id, int kind);
tree make_empty_if_statement(void);
void push_if_statement(tree condition, int compound_count, tree if_stmt);
void finish_then_clause(void);
void begin_else_clause(void);
void finish_else_clause(void);
void pop_if_statement(void);
tree make_empty_while_statement(void);
void set_while_condition(tree condition, tree while_stmt);
tree c_build_expression_statement(tree expr);
void c_function_name_variables_begin(void);
void c_function_name_variables_finish(void);
tree function_name_variable(int reserved_word, tree id);
const char *function_name_text(int pretty);
const char *function_name_text_for_keyword(int reserved_word);
tree combine_string_constants(tree strings);
void mark_statement_tree(c_statement_tree_state_record *state);
void mark_statement_tree_state(c_language_function_record *record);
void c_mark_type_language_data(void *data);

/* ---------------------------------------------------------------------
   c/c-codes.cc: C tree codes and expansion hooks
   --------------------------------------------------------------------- */
void add_c_tree_codes(void);
int is_statement_code(int code);
tree walk_statement_tree(tree *slot, language_walk_callback callback, void *data);
rtx c_expand_expr(tree expr, rtx target, machine_mode mode, int modifier);
rtx c_expand_builtin_call(tree call, rtx target, machine_mode mode, int modifier);
rtx expand_printf_call(tree arguments, rtx target, machine_mode mode, int modifier,
                       int ignore, int unlocked);
rtx expand_fprintf_call(tree arguments, rtx target, machine_mode mode, int modifier,
                        int ignore, int unlocked);
int printf_arguments_valid_p(tree arguments);
int c_safe_from_test(rtx x, tree expr);
int c_static_address_test(tree expr);
int c_reevaluation_safety(tree expr);

/* ---------------------------------------------------------------------
   c/c-case.cc: case labels, alias sets, alignment and qualifiers
   --------------------------------------------------------------------- */
tree check_case_value(tree value);
int compare_case_values(splay_map_key a, splay_map_key b);
tree c_add_case_label(splay_map *cases, tree condition, tree low, tree high);
tree build_label_address(tree id);
int64_t c_alias_set_of(tree t);
tree c_alignof_type(tree type);
tree c_alignof_expression(tree expr);
tree c_qualified_type(tree type, int qualifiers);
void c_apply_qualifiers_to_decl(int qualifiers, tree decl);
tree boolean_increment(tree_code code, tree lvalue);
tree build_va_arg_expression(tree va_list_expr, tree type);

/* ---------------------------------------------------------------------
   c/c-convert.cc: conversion to a type
   --------------------------------------------------------------------- */
tree convert_to_type(tree type, tree expr);

/* ---------------------------------------------------------------------
   c/c-integer-types.cc: integer types and promotions
   --------------------------------------------------------------------- */
tree c_type_for_precision(unsigned precision, int unsignedp);
tree c_type_for_machine_mode(machine_mode mode, int unsignedp);
tree c_unsigned_variant(tree type);
tree c_signed_variant(tree type);
tree c_variant_with_signedness(int unsignedp, tree type);
int minimum_precision_of(tree value, int unsignedp);
int c_promoting_integer_type_test(tree type);
tree c_promoted_argument_type(tree type);
int parameters_self_promoting_p(tree types);
tree strip_array_types(tree type);

/* ---------------------------------------------------------------------
   c/c-checks.cc: constant, overflow and comparison checks
   --------------------------------------------------------------------- */
void warn_constant_overflow(tree expr);
void warn_expression_overflow(tree expr);
void warn_unsigned_conversion(tree result, tree operand);
int constant_fits_type_p(tree constant, tree type);
tree convert_and_warn(tree type, tree expr);
void report_binary_operand_error(tree_code code);
tree shorten_comparison(tree *op0, tree *op1, tree *result_type, tree_code *code);
tree build_pointer_integer_sum(tree_code code, tree pointer, tree integer);
tree c_truth_value_of(tree expr);
void warn_shadowing_declaration(const char *kind, tree id, tree hidden);

/* ---------------------------------------------------------------------
   c/c-sequence.cc: sequence-point checking
   --------------------------------------------------------------------- */
void check_sequence_points(tree expr);
void verify_sequence_tree(tree expr, access_record **before, access_record **pending,
                          tree writer);
access_record *new_access_record(access_record *next, tree expr, tree writer);
void add_access_records(access_record **to, access_record *from, tree exclude, int copy);
void merge_access_records(access_record **to, access_record *from, int reuse);
void warn_conflicting_access(tree variable, tree writer, access_record *list,
                             int only_writes);
void warn_collisions(access_record *list);
int is_tracked_variable(tree node);

/* ---------------------------------------------------------------------
   c/c-function.cc: function definitions
   --------------------------------------------------------------------- */
extern int c_returns_value_seen, c_returns_null_seen, c_noreturn_call_seen;
extern int c_function_uses_varargs;
extern tree c_current_function_parms, c_current_function_parm_tags;
struct c_source_position {
  const char *file;
  int line;
};
extern c_source_position c_prototype_location;
extern tree c_static_constructors, c_static_destructors;
int begin_function_definition(tree specifiers, tree declarator, tree attributes);
void store_parameter_declarations(void);
void finish_function_definition(int nested, int can_defer);
void c_expand_function_body(tree fn, int nested, int can_defer);
/* What c_expand_function_body hands the expanded function to: the pass
   sequence, which the toplevel installs (rest_of_compilation). */
extern void (*compile_expanded_function)(tree fn);
void expand_deferred_function(tree fn);
void c_expand_decl_statement(tree decl_stmt);
void check_for_loop_declarations(void);
void mark_function_uses_varargs(void);
void save_c_function_context(function_record *f);
void restore_c_function_context(function_record *f);
void mark_c_function_context(function_record *f);
void c_copy_decl_extra(tree decl);
void c_mark_tree_language_data(tree t);
int statements_are_full_expressions(void);
c_statement_tree_state_record *current_statement_tree_state(void);
tree *current_scope_statement_stack(void);
int c_anonymous_aggregate_test(tree type);
void c_note_file_change(void);
tree begin_compound_statement(void);
tree file_scope_binding(tree id);
void record_builtin_type_name(int reserved_word, const char *name, tree type);
tree make_void_list_terminator(void);

/* ---------------------------------------------------------------------
   c/c-stmt-expand.cc: statement trees and their expansion
   --------------------------------------------------------------------- */
extern c_statement_tree_state_record c_statement_tree_state;
extern tree c_scope_statement_stack;
tree make_statement(int code, ...);
void begin_statement_tree(tree *slot);
tree add_statement(tree statement);
tree add_decl_statement(tree decl);
tree add_scope_statement(int begin, int partial);
void finish_statement_tree(tree *slot);
tree make_return_statement(tree value);
tree make_break_statement(void);
tree make_continue_statement(void);
tree make_case_label(tree low, tree high, tree label);
void expand_stmt(tree first);
tree expand_condition(tree condition);
void expand_local_variable_decl(tree decl);

/* ---------------------------------------------------------------------
   c/c-stmt.cc: asm, return and switch statements
   --------------------------------------------------------------------- */
extern c_switch_record *c_switch_stack;
tree build_simple_asm_statement(tree template_string);
tree build_asm_statement(tree qualifier, tree template_string, tree outputs, tree inputs,
                         tree clobbers);
void expand_asm_statement_operands(tree template_string, tree outputs, tree inputs,
                                   tree clobbers, int is_volatile, const char *file,
                                   int line);
tree build_return_statement(tree value);
tree start_switch_statement(tree expr);
tree build_case_label_statement(tree low, tree high);
void finish_switch_statement(void);

/* ---------------------------------------------------------------------
   c/c-format-attr.cc: format attributes and format tables
   --------------------------------------------------------------------- */
/* "format" and "format_arg", installed as the format attribute table. */
extern const attribute_entry format_attribute_specs[];
int decode_format_attr(tree arguments, format_attribute_info *info, int validated);
int decode_format_type(const char *name);
tree handle_format_attribute(tree *node, tree name, tree arguments, int flags,
                             bool *no_add);
tree handle_format_arg_attribute(tree *node, tree name, tree arguments, int flags,
                                 bool *no_add);

/* ---------------------------------------------------------------------
   c/c-format.cc: format string checking
   --------------------------------------------------------------------- */
void check_function_format(int *status, tree attributes, tree arguments);

/* ---------------------------------------------------------------------
   c/c-aux-info.cc: prototype listings
   --------------------------------------------------------------------- */
/* Removes the listing should an error end the process (at start-up). */
void start_aux_info_listing(void);
void write_aux_info_record(tree fndecl, int is_definition, int is_implicit,
                           int is_prototyped);
const char *gen_decl(tree decl, int is_function_definition, int style);
const char *gen_type(const char *declarator, tree type, int style);
const char *affix_data_type(const char *declarator);
const char *gen_formal_list_for_type(tree function_type, int style);
const char *gen_formal_list_for_func_def(tree fndecl, int style);
int function_takes_ellipsis(tree function_type);

/* ---------------------------------------------------------------------
   c/c-init.cc: initializers
   --------------------------------------------------------------------- */
void begin_initializer(tree decl, const char *asm_spec, int top_level);
void finish_init(void);
void begin_initializer_braces(tree type);
void push_initializer_level(int implicit);
tree pop_init_level(int implicit);
void set_field_designator(tree id);
void set_index_designator(tree first, tree last);
void process_init_element(tree value);
void store_initializer_value(tree decl, tree init);
tree digest_initializer(tree type, tree init, int require_constant,
                        int require_constant_elements);

#endif
