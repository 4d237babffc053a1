/* c/c-parse-decl.cc: the grammar actions of external definitions,
   declarations, specifiers, attributes, initializers, declarators, type
   names, parameter lists and struct, union and enum specifiers.  Rule
   numbers are those of c/c-grammar.txt. */
#include "c/c.h"

#include "c/c-parse-internal.h"
#include "expand/expand.h"
#include "output/output.h"

tree current_declaration_specifiers;
tree specifier_attributes;
tree declarator_attributes;
tree declaration_specifier_stack;

tree save_extension_flags(void)
{
  tree packed = size_constant_of_kind(
      pedantic_flag | (warn_pointer_arith << 1) | (warn_traditional << 2), SIZETYPE);
  pedantic_flag = warn_pointer_arith = warn_traditional = 0;
  return packed;
}

void restore_extension_flags(tree packed)
{
  int64_t bits = tree_low_cst(packed, 0);
  pedantic_flag = bits & 1;
  warn_pointer_arith = (bits >> 1) & 1;
  warn_traditional = (bits >> 2) & 1;
}

tree make_pointer_declarator(tree qualifiers, tree inner)
{
  tree quals, attributes;
  separate_specifiers_and_attributes(qualifiers, &quals, &attributes);
  if (attributes)
    inner = make_list_node(attributes, inner);
  return build_unary_node(INDIRECT_REF, quals, inner);
}

/* The specifier stack: one entry per open declaration. */

static void push_specifiers(tree written)
{
  declaration_specifier_stack =
      cons_list_node(make_list_node(specifier_attributes, declarator_attributes),
                     current_declaration_specifiers, declaration_specifier_stack);
  separate_specifiers_and_attributes(written, &current_declaration_specifiers,
                                     &specifier_attributes);
  declarator_attributes = specifier_attributes;
}

static void pop_specifiers(void)
{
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
  tree node = cons_list_node(purpose, value, list);
  node->f.static_flag = mark != 0;
  return node;
}

static tree append_storage_class(tree list, tree scspec)
{
  if (extra_warnings_flag && list->f.static_flag)
    report_warning("`%s' is not at beginning of declaration", identifier_string(scspec));
  return specifier_node(nullptr, scspec, list, list->f.static_flag);
}

/* CHAIN's nodes put in front of LIST, the last one first (linear in the
   length of CHAIN only). */
static tree prepend_reversed(tree chain, tree list)
{
  return append_chain(reverse_chain(chain), list);
}

/* A declarator applied to a parameter list: D ( parms ). */
static tree call_declarator(tree inner, tree parameters)
{
  return build_without_type(CALL_EXPR, inner, parameters, nullptr);
}

/* ( attributes D ) */
static tree parenthesized_declarator(tree attributes, tree inner)
{
  return attributes ? make_list_node(attributes, inner) : inner;
}

static tree attributed_parameter(tree declarator, tree attributes)
{
  return make_list_node(make_list_node(current_declaration_specifiers, declarator),
                        append_chain(attributes, declarator_attributes));
}

static void check_array_storage_class(tree scspec)
{
  if (identifier_reserved_word(scspec) != RW_STATIC)
    report_error("storage class specifier in array declarator");
}

/* The string of an asm name: several literals are joined first. */
static tree asm_name_string(tree strings)
{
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
  tree e = stripped->code == ADDR_EXPR ? tree_operand(stripped, 0) : stripped;
  if (e->code != STRING_CST)
    report_error("argument of `asm' is not a constant string");
  write_toplevel_asm(stripped);
}

static void finish_file_scope(void)
{
  while (!at_file_scope_p())
    pop_binding_scope(0, 0, 0);
  c_function_name_variables_finish();
  c_finish_file();
}

/* fndef: the declarator has been read. */
static void begin_function(tree specifiers, tree declarator)
{
  if (!begin_function_definition(specifiers, declarator, declarator_attributes))
    report_syntax_error("syntax error");
}

static void end_function(const char *file, int line)
{
  function_being_compiled->decl.filename = file;
  function_being_compiled->decl.linenum = line;
  finish_function_definition(0, 1);
  pop_specifiers();
}

static void begin_nested_function(tree declarator)
{
  if (pedantic_flag)
    pedantic_warning("ISO C forbids nested functions");
  save_function_context();
  if (!begin_function_definition(current_declaration_specifiers, declarator,
                                 declarator_attributes)) {
    restore_function_context();
    report_syntax_error("syntax error");
  }
}

static void end_nested_function(const char *file, int line)
{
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
  tree decl = start_declaration(declarator, current_declaration_specifiers, 1,
                                append_chain(attributes, declarator_attributes));
  begin_initializer(decl, asm_name_text(asm_name), at_file_scope_p());
  return decl;
}

static void plain_declaration(tree declarator, tree asm_name, tree attributes)
{
  tree decl = start_declaration(declarator, current_declaration_specifiers, 0,
                                append_chain(attributes, declarator_attributes));
  finish_declaration(decl, nullptr, asm_name);
}

static tree field(const char *file, int line, tree declarator, tree width, tree attributes)
{
  tree f = declare_field(file, line, declarator, current_declaration_specifiers, width);
  apply_attribute_list(&f, append_chain(attributes, declarator_attributes), 0);
  return f;
}

/* @39 / @42: the scope of a parameter list. */
static void begin_parameter_scope(void)
{
  push_binding_scope(0);
  clear_parameter_order();
  mark_parameter_scope();
}

static tree end_parameter_scope(tree info)
{
  warn_tags_in_parameters();
  pop_binding_scope(0, 0, 0);
  return info;
}

/* @40: the parameters declared so far are forward declarations. */
static void mark_forward_parameters(void)
{
  if (pedantic_flag)
    pedantic_warning("ISO C forbids forward parameter declarations");
  for (tree d = current_scope_decls(); d; d = d->chain)
    C_DECL_FORWARD_PARAMETER(d) = 1;
  clear_parameter_order();
}

static tree enum_reference(tree id)
{
  tree type = reference_tag(ENUMERAL_TYPE, id);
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
static int unit_action(int rule, c_parser_value *v, c_parser_value *r)
{
  switch (rule) {
  case 1: /* program: (empty) */
    if (pedantic_flag)
      pedantic_warning("ISO C forbids an empty source file");
    c_finish_file();
    break;
  case 2: finish_file_scope(); break;                       /* program: extdefs */
  case 3: r->ttype = nullptr; break;                        /* @1 */
  case 5: r->ttype = nullptr; kol_collect_if_due(); break;  /* @2 */
  case 9: toplevel_asm(v[2].ttype); break;
  case 10: restore_extension_flags(v[0].ttype); break;      /* extension extdef */
  case 11: /* datadef: setspecs notype_initdecls ';' */
    if (pedantic_flag)
      report_error("ISO C forbids data definition with no type or storage class");
    if (!c_traditional)
      report_warning("data definition has no type or storage class");
    pop_specifiers();
    break;
  case 12: case 13: pop_specifiers(); break;
  case 14: declare_tags_only(v[0].ttype); break;            /* declspecs ';' */
  case 15: case 16: break;                                  /* error alternatives */
  case 17:
    if (pedantic_flag)
      pedantic_warning("ISO C does not allow extra `;' outside of a function");
    break;
  case 18: case 22: begin_function(current_declaration_specifiers, v[2].ttype); break;
  case 26: begin_function(nullptr, v[1].ttype); break;
  case 19: case 23: case 27: store_parameter_declarations(); break;
  case 20: case 24: end_function(v[6].filename, v[7].lineno); break;
  case 28: end_function(v[5].filename, v[6].lineno); break;
  case 21: case 25: case 29: pop_specifiers(); break;
  case 107: /* old_style_parm_decls: datadecls ELLIPSIS */
    mark_function_uses_varargs();
    if (pedantic_flag)
      pedantic_warning("ISO C does not permit use of `varargs.h'");
    break;
  case 560: r->ttype = save_extension_flags(); break;       /* extension: EXTENSION */
  default: return 0;
  }
  return 1;
}

/* Declarations, specifiers and attributes. */
static int declaration_action(int rule, c_parser_value *v, c_parser_value *r)
{
  switch (rule) {
  case 113: case 114: case 120: case 121: case 122: case 123: pop_specifiers(); break;
  case 115: /* datadecl: declspecs_ts_nosa ';' */
    declare_tags_only_warned(v[0].ttype, 1);
    pedantic_warning("empty declaration");
    break;
  case 116: pedantic_warning("empty declaration"); break;
  case 124: declare_tags_only(v[0].ttype); break;           /* decl: declspecs ';' */
  case 125: restore_extension_flags(v[0].ttype); break;     /* extension decl */
  case 118: /* setspecs: the specifiers before it are $0 */
    report_pending_wrong_tag();
    push_specifiers(v[-1].ttype);
    break;
  case 119: declarator_attributes = append_chain(v[0].ttype, specifier_attributes); break;
  /* the first element of a specifier list */
  case 126: case 134: case 141: r->ttype = specifier_node(nullptr, v[0].ttype, nullptr, 1); break;
  case 158: r->ttype = specifier_node(nullptr, v[0].ttype, nullptr, 0); break;
  case 132: r->ttype = specifier_node(v[0].ttype, nullptr, nullptr, 0); break;
  /* a qualifier or type specifier appended */
  case 127: case 128: case 130: case 131: case 135: case 136: case 137: case 138:
  case 139: case 140: case 143: case 144: case 145: case 146: case 147: case 148:
  case 149: case 150: case 151: case 152: case 154: case 155: case 156: case 157:
  case 159: case 160: case 166: case 167: case 173: case 174: case 175: case 176:
  case 177: case 178: case 184: case 185: case 186: case 187: case 188: case 189:
  case 190: case 191: case 192: case 193: case 199: case 200: case 201: case 202:
    r->ttype = specifier_node(nullptr, v[1].ttype, v[0].ttype, 1);
    break;
  /* a storage class appended */
  case 161: case 162: case 163: case 164: case 168: case 169: case 170: case 171:
  case 179: case 180: case 181: case 182: case 194: case 195: case 196: case 197:
    r->ttype = append_storage_class(v[0].ttype, v[1].ttype);
    break;
  /* attributes appended */
  case 129: case 133: case 142: case 153: case 165: case 172: case 183: case 198:
    r->ttype = specifier_node(v[1].ttype, nullptr, v[0].ttype, v[0].ttype->f.static_flag);
    break;
  case 259: r->ttype = nullptr; break;                      /* maybe_type_quals_attrs */
  case 267: r->ttype = find_binding(v[0].ttype); break;     /* TYPENAME */
  case 268: unevaluated_operand_depth--; r->ttype = v[2].ttype->type; break;
  case 269: unevaluated_operand_depth--; r->ttype = type_name_to_type(v[2].ttype); break;
  case 274: r->ttype = nullptr; break;                      /* maybeasm */
  case 275: r->ttype = asm_name_string(v[2].ttype); break;
  case 282: r->ttype = nullptr; break;                      /* maybe_attribute */
  case 285: r->ttype = append_chain(v[0].ttype, v[1].ttype); break;
  case 286: r->ttype = v[3].ttype; break;
  case 288: r->ttype = append_chain(v[0].ttype, v[2].ttype); break;
  case 289: r->ttype = nullptr; break;                      /* attrib: (empty) */
  case 290: r->ttype = make_list_node(v[0].ttype, nullptr); break;
  case 291: r->ttype = make_list_node(v[0].ttype, make_list_node(nullptr, v[2].ttype)); break;
  case 292:
    r->ttype = make_list_node(v[0].ttype, cons_list_node(nullptr, v[2].ttype, v[4].ttype));
    break;
  case 293: r->ttype = make_list_node(v[0].ttype, v[2].ttype); break;
  default: return 0;
  }
  return 1;
}

/* Declarators with initializers, and initializers. */
static int initializer_action(int rule, c_parser_value *v, c_parser_value *r)
{
  switch (rule) {
  case 276: case 279: /* @15, @16 */
    r->ttype = begin_initialized_declaration(v[0].ttype, v[1].ttype, v[2].ttype);
    break;
  case 277: case 280:
    finish_init();
    finish_declaration(v[4].ttype, v[5].ttype, v[1].ttype);
    break;
  case 278: case 281: plain_declaration(v[0].ttype, v[1].ttype, v[2].ttype); break;
  case 299: begin_initializer_braces(nullptr); break;       /* @17 */
  case 300: r->ttype = pop_init_level(0); break;
  case 301: case 314: r->ttype = error_mark_node(); break;  /* error */
  case 302: pedantic_only("ISO C forbids empty initializer braces"); break;
  case 306:
    if (pedantic_flag && !c_iso99)
      pedantic_warning("ISO C90 forbids specifying subobject to initialize");
    break;
  case 307: pedantic_only("obsolete use of designated initializer without `='"); break;
  case 308: /* @18: identifier ':' */
    set_field_designator(v[0].ttype);
    pedantic_only("obsolete use of designated initializer with `:'");
    break;
  case 311: push_initializer_level(0); break;               /* @19 */
  case 312: process_init_element(pop_init_level(0)); break;
  case 313: process_init_element(v[0].ttype); break;
  case 317: set_field_designator(v[1].ttype); break;
  case 318:
    set_index_designator(v[1].ttype, v[3].ttype);
    pedantic_only("ISO C forbids specifying range of elements to initialize");
    break;
  case 319: set_index_designator(v[1].ttype, nullptr); break;
  case 320: case 323: begin_nested_function(v[0].ttype); break;  /* @20, @22 */
  case 321: case 324: store_parameter_declarations(); break;     /* @21, @23 */
  case 322: case 325: end_nested_function(v[4].filename, v[5].lineno); break;
  default: return 0;
  }
  return 1;
}

/* Declarators, abstract declarators and array declarators. */
static int declarator_action(int rule, c_parser_value *v, c_parser_value *r)
{
  switch (rule) {
  case 328: case 342: case 344: case 410: /* '(' maybe_attribute D ')' */
    r->ttype = parenthesized_declarator(v[1].ttype, v[2].ttype);
    break;
  case 329: case 335: case 338: case 343: case 411: /* D '(' parameters */
    r->ttype = call_declarator(v[0].ttype, v[2].ttype);
    break;
  case 413: r->ttype = call_declarator(nullptr, v[1].ttype); break;
  case 330: case 336: case 339: case 346: /* D array_declarator */
    r->ttype = set_array_declarator_inner(v[1].ttype, v[0].ttype, 0);
    break;
  case 412: r->ttype = set_array_declarator_inner(v[1].ttype, v[0].ttype, 1); break;
  case 414: r->ttype = set_array_declarator_inner(v[0].ttype, nullptr, 1); break;
  case 331: case 340: case 341: case 345: case 407: case 409: /* '*' quals D */
    r->ttype = make_pointer_declarator(v[1].ttype, v[2].ttype);
    break;
  case 408: r->ttype = make_pointer_declarator(v[1].ttype, nullptr); break;
  case 397: report_pending_wrong_tag(); r->ttype = v[0].ttype; break;  /* @28 */
  case 398: r->ttype = make_list_node(v[0].ttype, v[2].ttype); break;  /* typename */
  case 399: r->ttype = nullptr; break;                                 /* absdcl */
  case 401: r->ttype = attributed_parameter(nullptr, nullptr); break;
  case 402: r->ttype = attributed_parameter(v[0].ttype, nullptr); break;
  case 403: r->ttype = attributed_parameter(v[0].ttype, v[1].ttype); break;
  case 415: r->ttype = build_array_declarator(v[1].ttype, nullptr, 0, 0); break;
  case 416: r->ttype = build_array_declarator(v[2].ttype, v[1].ttype, 0, 0); break;
  case 417: r->ttype = build_array_declarator(nullptr, nullptr, 0, 0); break;
  case 418: r->ttype = build_array_declarator(nullptr, v[1].ttype, 0, 0); break;
  case 419: r->ttype = build_array_declarator(nullptr, nullptr, 0, 1); break;
  case 420: r->ttype = build_array_declarator(nullptr, v[1].ttype, 0, 1); break;
  case 421: /* '[' SCSPEC expr ']' */
    check_array_storage_class(v[1].ttype);
    r->ttype = build_array_declarator(v[2].ttype, nullptr, 1, 0);
    break;
  case 422: /* '[' SCSPEC declspecs_nosc expr ']' */
    check_array_storage_class(v[1].ttype);
    r->ttype = build_array_declarator(v[3].ttype, v[2].ttype, 1, 0);
    break;
  case 423: /* '[' declspecs_nosc SCSPEC expr ']' */
    check_array_storage_class(v[2].ttype);
    r->ttype = build_array_declarator(v[3].ttype, v[1].ttype, 1, 0);
    break;
  default: return 0;
  }
  return 1;
}

/* Struct, union and enum specifiers and their members. */
static int tagged_action(int rule, c_parser_value *v, c_parser_value *r)
{
  switch (rule) {
  case 348: case 350: case 352: r->ttype = nullptr; break;  /* heads without attributes */
  case 349: case 351: case 353: r->ttype = v[1].ttype; break;
  case 354: r->ttype = start_struct_definition(RECORD_TYPE, v[1].ttype); break;
  case 357: r->ttype = start_struct_definition(UNION_TYPE, v[1].ttype); break;
  case 355: case 358:
    r->ttype = finish_struct_definition(v[3].ttype, v[4].ttype,
                                        append_chain(v[0].ttype, v[6].ttype));
    break;
  case 356: case 359:
    r->ttype = finish_struct_definition(
        start_struct_definition(rule == 356 ? RECORD_TYPE : UNION_TYPE, nullptr),
        v[2].ttype, append_chain(v[0].ttype, v[4].ttype));
    break;
  case 360: r->ttype = start_enum_definition(v[1].ttype); break;  /* @26 */
  case 361:
    r->ttype = finish_enum_definition(v[3].ttype, reverse_chain(v[4].ttype),
                                      append_chain(v[0].ttype, v[7].ttype));
    break;
  case 362: r->ttype = start_enum_definition(nullptr); break;     /* @27 */
  case 363:
    r->ttype = finish_enum_definition(v[2].ttype, reverse_chain(v[3].ttype),
                                      append_chain(v[0].ttype, v[6].ttype));
    break;
  case 364: r->ttype = reference_tag(RECORD_TYPE, v[1].ttype); break;
  case 365: r->ttype = reference_tag(UNION_TYPE, v[1].ttype); break;
  case 366: r->ttype = enum_reference(v[1].ttype); break;
  case 370:
    if (pedantic_flag && !c_iso99)
      pedantic_warning("comma at end of enumerator list");
    break;
  /* member lists are kept newest first while they grow, so that joining
     them stays linear; component_decl_list puts them in written order */
  case 371: r->ttype = reverse_chain(v[0].ttype); break;
  case 372: /* component_decl_list2 component_decl: no ';' after the last member */
    r->ttype = reverse_chain(prepend_reversed(v[1].ttype, v[0].ttype));
    pedantic_warning("no semicolon at end of struct or union");
    break;
  case 373: r->ttype = nullptr; break;
  case 374: r->ttype = prepend_reversed(v[1].ttype, v[0].ttype); break;
  case 375: pedantic_only("extra semicolon in struct or union specified"); break;
  case 376: case 378: r->ttype = reverse_chain(v[2].ttype); pop_specifiers(); break;
  case 377: /* an unnamed member */
    pedantic_only("ISO C doesn't support unnamed structs/unions");
    r->ttype = declare_field(v[2].filename, v[3].lineno, nullptr,
                             current_declaration_specifiers, nullptr);
    pop_specifiers();
    break;
  case 379: /* declspecs_nosc_nots alone */
    pedantic_only("ISO C forbids member declarations with no members");
    declare_tags_only(v[0].ttype);
    r->ttype = nullptr;
    break;
  case 380: r->ttype = nullptr; break;
  case 381: r->ttype = v[1].ttype; restore_extension_flags(v[0].ttype); break;
  case 383: case 385: r->ttype = prepend_reversed(v[3].ttype, v[0].ttype); break;
  case 386: case 389:
    r->ttype = field(v[0].filename, v[1].lineno, v[2].ttype, nullptr, v[3].ttype);
    break;
  case 387: case 390:
    r->ttype = field(v[0].filename, v[1].lineno, v[2].ttype, v[4].ttype, v[5].ttype);
    break;
  case 388: case 391:
    r->ttype = field(v[0].filename, v[1].lineno, nullptr, v[3].ttype, v[4].ttype);
    break;
  case 393: r->ttype = append_chain(v[2].ttype, v[0].ttype); break;
  case 394: r->ttype = nullptr; break;
  case 395: r->ttype = build_enumerator(v[0].ttype, nullptr); break;
  case 396: r->ttype = build_enumerator(v[0].ttype, v[2].ttype); break;
  default: return 0;
  }
  return 1;
}

/* Parameter lists. */
static int parameter_action(int rule, c_parser_value *v, c_parser_value *r)
{
  switch (rule) {
  case 528: case 552: begin_parameter_scope(); break;     /* @39, @42 */
  case 529: case 553: r->ttype = end_parameter_scope(v[2].ttype); break;
  case 531: mark_forward_parameters(); break;              /* @40 */
  case 533: r->ttype = v[5].ttype; break;
  case 534: r->ttype = nullptr; break;
  case 535: r->ttype = collect_parameter_info(0); break;
  case 536:
    r->ttype = collect_parameter_info(0);
    report_error("ISO C requires a named argument before `...'");
  case 537: r->ttype = collect_parameter_info(1); break;
  case 538: r->ttype = collect_parameter_info(0); break;
  case 539: bind_parameter(v[0].ttype); break;
  case 540: bind_parameter(v[2].ttype); break;
  case 541: case 542: case 544: case 546: case 547: case 549:
    r->ttype = attributed_parameter(v[2].ttype, v[3].ttype);
    pop_specifiers();
    break;
  case 543: case 545: case 548: case 550: r->ttype = v[2].ttype; pop_specifiers(); break;
  case 551: /* setspecs_fp: the attributes after the list's '(' are $-2 */
    specifier_attributes = append_chain(specifier_attributes, v[-3].ttype);
    declarator_attributes = specifier_attributes;
    break;
  case 555: /* identifiers ')' */
    if (v[-2].ttype)
      report_syntax_error("syntax error");
    r->ttype = cons_list_node(nullptr, nullptr, v[0].ttype);
    break;
  case 556: case 558: r->ttype = make_list_node(nullptr, v[0].ttype); break;
  case 557: case 559:
    r->ttype = append_chain(v[0].ttype, make_list_node(nullptr, v[2].ttype));
    break;
  default: return 0;
  }
  return 1;
}

int c_declaration_action(int rule, c_parser_value *v, c_parser_value *result)
{
  return unit_action(rule, v, result) || declaration_action(rule, v, result)
         || initializer_action(rule, v, result) || declarator_action(rule, v, result)
         || tagged_action(rule, v, result) || parameter_action(rule, v, result);
}
