/* tree/tree-print.cc: the debugging printer of tree nodes: the full form
   (flags and fields by class, nested nodes indented) and the one-line
   brief form, each node in full at most once per request. */
#include "tree/tree.h"
#include "base/base.h"

// Prints a tree node as nested text in angle brackets, following its references to other nodes.
// print_tree_node passes a non-null node to print_full_node, which writes either the one-line
// brief form or the header (code, address, name, type, flags) and then the fields for the node's
// class. The field printers come back through full(), which deepens the indent by 4, or end in
// brief(). The indent therefore serves as both the output column and the depth limit. seen_table
// is the state shared by a whole request: it must exist before print_full_node runs, and it ends
// the walk where nodes refer back to each other.
static const char *const built_in_class_names[] = {
  "NOT_BUILT_IN", "BUILT_IN_FRONTEND", "BUILT_IN_MD", "BUILT_IN_NORMAL",
};

/* By builtin_function_code, from 0. */
static const char *const builtin_function_names[] = {
  "BUILT_IN_ALLOCA", "BUILT_IN_ABS", "BUILT_IN_LABS", "BUILT_IN_FABS",
  "BUILT_IN_FABSF", "BUILT_IN_FABSL", "BUILT_IN_LLABS", "BUILT_IN_IMAXABS",
  "BUILT_IN_CONJ", "BUILT_IN_CONJF", "BUILT_IN_CONJL", "BUILT_IN_CREAL",
  "BUILT_IN_CREALF", "BUILT_IN_CREALL", "BUILT_IN_CIMAG", "BUILT_IN_CIMAGF",
  "BUILT_IN_CIMAGL", "BUILT_IN_DIV", "BUILT_IN_LDIV", "BUILT_IN_FFLOOR",
  "BUILT_IN_FCEIL", "BUILT_IN_FMOD", "BUILT_IN_FREM", "BUILT_IN_BZERO",
  "BUILT_IN_BCMP", "BUILT_IN_FFS", "BUILT_IN_INDEX", "BUILT_IN_RINDEX",
  "BUILT_IN_MEMCPY", "BUILT_IN_MEMCMP", "BUILT_IN_MEMSET", "BUILT_IN_STRCAT",
  "BUILT_IN_STRNCAT", "BUILT_IN_STRCPY", "BUILT_IN_STRNCPY", "BUILT_IN_STRCMP",
  "BUILT_IN_STRNCMP", "BUILT_IN_STRLEN", "BUILT_IN_STRSTR", "BUILT_IN_STRPBRK",
  "BUILT_IN_STRSPN", "BUILT_IN_STRCSPN", "BUILT_IN_STRCHR", "BUILT_IN_STRRCHR",
  "BUILT_IN_SQRT", "BUILT_IN_SIN", "BUILT_IN_COS", "BUILT_IN_SQRTF",
  "BUILT_IN_SINF", "BUILT_IN_COSF", "BUILT_IN_SQRTL", "BUILT_IN_SINL",
  "BUILT_IN_COSL", "BUILT_IN_GETEXP", "BUILT_IN_GETMAN", "BUILT_IN_SAVEREGS",
  "BUILT_IN_CLASSIFY_TYPE", "BUILT_IN_NEXT_ARG", "BUILT_IN_ARGS_INFO",
  "BUILT_IN_CONSTANT_P", "BUILT_IN_FRAME_ADDRESS", "BUILT_IN_RETURN_ADDRESS",
  "BUILT_IN_AGGREGATE_INCOMING_ADDRESS", "BUILT_IN_APPLY_ARGS", "BUILT_IN_APPLY",
  "BUILT_IN_RETURN", "BUILT_IN_SETJMP", "BUILT_IN_LONGJMP", "BUILT_IN_TRAP",
  "BUILT_IN_PREFETCH", "BUILT_IN_PUTCHAR", "BUILT_IN_PUTS", "BUILT_IN_PRINTF",
  "BUILT_IN_FPUTC", "BUILT_IN_FPUTS", "BUILT_IN_FWRITE", "BUILT_IN_FPRINTF",
  "BUILT_IN_PUTCHAR_UNLOCKED", "BUILT_IN_PUTS_UNLOCKED", "BUILT_IN_PRINTF_UNLOCKED",
  "BUILT_IN_FPUTC_UNLOCKED", "BUILT_IN_FPUTS_UNLOCKED", "BUILT_IN_FWRITE_UNLOCKED",
  "BUILT_IN_FPRINTF_UNLOCKED", "BUILT_IN_ISGREATER", "BUILT_IN_ISGREATEREQUAL",
  "BUILT_IN_ISLESS", "BUILT_IN_ISLESSEQUAL", "BUILT_IN_ISLESSGREATER",
  "BUILT_IN_ISUNORDERED", "BUILT_IN_UNWIND_INIT", "BUILT_IN_DWARF_CFA",
  "BUILT_IN_DWARF_FP_REGNUM", "BUILT_IN_INIT_DWARF_REG_SIZES",
  "BUILT_IN_FROB_RETURN_ADDR", "BUILT_IN_EXTRACT_RETURN_ADDR", "BUILT_IN_EH_RETURN",
  "BUILT_IN_EH_RETURN_DATA_REGNO", "BUILT_IN_VARARGS_START", "BUILT_IN_STDARG_START",
  "BUILT_IN_VA_END", "BUILT_IN_VA_COPY", "BUILT_IN_EXPECT", "BUILT_IN_NEW",
  "BUILT_IN_VEC_NEW", "BUILT_IN_DELETE", "BUILT_IN_VEC_DELETE",
};
// print_decl_alignment indexes this table directly by function code, so the order must match the
// enumeration. The count catches a missing or extra name, but not two names exchanged.
static_assert(sizeof builtin_function_names / sizeof *builtin_function_names == 107,
              "107 built-in function names");

/* The nodes printed in full during one request: 37 buckets of lists,
   on the permanent obstack. */
enum { SEEN_BUCKETS = 37 };
struct seen_node {
  tree node;
  seen_node *next;
};
// Null between requests; print_tree_node uses that to tell an outermost call from a nested one.
static seen_node **seen_table;

// Tests and records in one step: the first call for a node returns false and enters it, and later
// calls in the same request return true. Call it only when the node will be printed in full on a
// false result, or its fields will not appear anywhere in the request.
static bool seen_before(tree node)
{
  size_t bucket = (uintptr_t) node % SEEN_BUCKETS;
  for (seen_node *s = seen_table[bucket]; s; s = s->next)
    if (s->node == node)
      return true;
  auto *s = (seen_node *) permanent_alloc(sizeof(seen_node));
  s->node = node;
  s->next = seen_table[bucket];
  seen_table[bucket] = s;
  return false;
}

// The empty string padded to the column's width gives the spaces. Column 0 writes nothing, not
// even the newline, so the root node starts on the current line.
void print_indent_to_column(FILE *stream, int column)
{
  if (column > 0)
    fprintf(stream, "\n%*s", column, "");
}

// Writes a space and the name, or nothing for an unnamed node, so callers need no test of their
// own.
static void print_node_name(FILE *stream, tree node)
{
  char cls = tree_code_class(node->code);
  if (cls == 'd') {
    if (node->decl.name)
      fprintf(stream, " %s", identifier_string(node->decl.name));
  } else if (cls == 't') {
    // A type's name is either an identifier or a TYPE_DECL; in the second case the text comes from
    // the declaration's own name, which may be null.
    tree name = node->typ.name;
    if (name && name->code == IDENTIFIER_NODE)
      fprintf(stream, " %s", identifier_string(name));
    else if (name && name->code == TYPE_DECL && name->decl.name)
      fprintf(stream, " %s", identifier_string(name->decl.name));
  } else if (node->code == IDENTIFIER_NODE)
    fprintf(stream, " %s", identifier_string(node));
}

static void print_int_cst_value(FILE *stream, tree node)
{
  if (tree_constant_overflow(node))
    fputs(" overflow", stream);
  fputs(" ", stream);
  uint64_t low = int_cst_low(node);
  int64_t high = int_cst_high(node);
  // The value is a high and a low half of 64 bits. With high 0 the low half prints as unsigned
  // decimal. With high -1 and low 0xfffffffffffffffb, negating low gives 5 and the output is -5.
  // High -1 with low 0 is excluded because its magnitude, 2 to the 64th, does not fit in the low
  // half; it prints in hexadecimal like the remaining values, with low padded to 16 digits so that
  // the halves join correctly.
  if (high == 0)
    fprintf(stream, "%lu", (unsigned long) low);
  else if (high == -1 && low != 0)
    fprintf(stream, "-%lu", (unsigned long) -low);
  else
    fprintf(stream, "0x%lx%016lx", (unsigned long) high, (unsigned long) low);
}

static void print_real_cst_value(FILE *stream, tree node)
{
  if (tree_overflow(node))
    fputs(" overflow", stream);
  ereal_value v = node->real_cst.value;
  // Infinities and NaNs are written as words, without a sign; the other values go through the
  // decimal conversion.
  if (real_infinite_p(v))
    fputs(" Inf", stream);
  else if (real_nan_p(v))
    fputs(" Nan", stream);
  else {
    char text[real_decimal_text_size];
    real_decimal_text(text, v);
    fprintf(stream, " %s", text);
  }
}

// Neither follows references nor touches seen_table, so it can be used on the same node
// repeatedly. A null node prints nothing, which lets the field printers pass optional fields
// unchecked.
void print_tree_node_brief(FILE *stream, const char *prefix, tree node, int indent)
{
  if (!node)
    return;
  // The indent matters here only as zero or not: callers that have already moved to a column pass
  // 0 to avoid an extra space.
  if (indent > 0)
    fputs(" ", stream);
  fprintf(stream, "%s <%s ", prefix, node_code_names[node->code]);
  fprintf(stream, "%p", (void *) node);
  print_node_name(stream, node);
  if (node->code == INTEGER_CST)
    print_int_cst_value(stream, node);
  else if (node->code == REAL_CST)
    print_real_cst_value(stream, node);
  fputs(">", stream);
}

// Asks for the full form one level down; print_full_node may still choose the brief form because
// of depth or an earlier visit.
static void full(FILE *stream, const char *prefix, tree node, int indent)
{
  print_tree_node(stream, prefix, node, indent + 4);
}

static void brief(FILE *stream, const char *prefix, tree node, int indent)
{
  print_tree_node_brief(stream, prefix, node, indent + 4);
}

// Callers test for a null rtx first.
static void print_rtl_operand(FILE *stream, rtx x)
{
  tree_rtl_services->write_insn_chain_dump(stream, x);
}

static void print_header_flags(FILE *stream, tree node)
{
  const tree_header_flags &f = node->f;
  const struct { unsigned set; const char *word; } words[] = {
    {f.side_effects_flag, " side-effects"}, {f.readonly_flag, " readonly"},
    {f.constant_flag, " constant"}, {f.addressable_flag, " addressable"},
    {f.volatile_flag, " volatile"}, {f.unsigned_flag, " unsigned"},
    {f.asm_written_flag, " asm_written"}, {f.used_flag, " used"},
    {f.nothrow_flag, " nothrow"}, {f.public_flag, " public"},
    {f.private_flag, " private"}, {f.protected_flag, " protected"},
    {f.static_flag, " static"}, {f.deprecated_flag, " deprecated"},
    {f.lang_flag_0, " tree_0"}, {f.lang_flag_1, " tree_1"}, {f.lang_flag_2, " tree_2"},
    {f.lang_flag_3, " tree_3"}, {f.lang_flag_4, " tree_4"}, {f.lang_flag_5, " tree_5"},
    {f.lang_flag_6, " tree_6"},
  };
  for (const auto &w : words)
    if (w.set)
      fputs(w.word, stream);
}

// Several stored flags mean different things for different codes, so the table pairs the flag with
// a test of the code. For example, regdecl_flag prints as no-static-chain on a function, packed on
// a field, error-issued on a label and regdecl on other declarations. A new use of a shared flag
// needs its own guarded entry, and the general entry must exclude that code. A TYPE_DECL with
// external_flag set prints both external and suppress-debug.
static void print_decl_flags(FILE *stream, tree node)
{
  const tree_decl_body &d = node->decl;
  tree_code code = node->code;
  bool fn = code == FUNCTION_DECL, field = code == FIELD_DECL;
  bool label = code == LABEL_DECL, var = code == VAR_DECL;
  const struct { unsigned set; const char *word; } words[] = {
    {d.ignored_flag, " ignored"}, {d.abstract_flag, " abstract"},
    {d.in_system_header_flag, " in_system_header"}, {d.common_flag, " common"},
    {d.external_flag, " external"}, {d.weak_flag, " weak"},
    {d.regdecl_flag && !fn && !field && !label, " regdecl"},
    {d.nonlocal_flag, " nonlocal"},
    {code == TYPE_DECL && d.external_flag, " suppress-debug"},
    {fn && d.inline_flag, " inline"},
    {fn && d.built_in_class != NOT_BUILT_IN, " built-in"},
    {fn && node->f.unsigned_flag, " built-in-nonansi"},
    {fn && d.regdecl_flag, " no-static-chain"},
    {field && d.regdecl_flag, " packed"},
    {field && d.bit_field_flag, " bit-field"},
    {field && d.non_addressable_flag, " nonaddressable"},
    {label && d.bit_field_flag, " too-late"},
    {label && d.regdecl_flag, " error-issued"},
    {var && d.bit_field_flag, " in-text-section"},
    {code == PARM_DECL && d.transparent_union_flag, " transparent-union"},
    {d.virtual_flag, " virtual"}, {d.defer_output_flag, " defer-output"},
    {d.lang_flag_0, " decl_0"}, {d.lang_flag_1, " decl_1"}, {d.lang_flag_2, " decl_2"},
    {d.lang_flag_3, " decl_3"}, {d.lang_flag_4, " decl_4"}, {d.lang_flag_5, " decl_5"},
    {d.lang_flag_6, " decl_6"}, {d.lang_flag_7, " decl_7"},
  };
  for (const auto &w : words)
    if (w.set)
      fputs(w.word, stream);
}

// Functions show no alignment: for them a built-in's function code is read from d.a instead, and
// an ordinary function prints nothing from d.a.
static void print_decl_alignment(FILE *stream, tree node)
{
  const tree_decl_body &d = node->decl;
  if (node->code != FUNCTION_DECL) {
    if (d.user_align_flag)
      fputs(" user", stream);
    fprintf(stream, " align %d", (int) d.a.align);
    if (node->code == FIELD_DECL) {
      fputs(" offset_align ", stream);
      // offset_align is stored as a power of two: 7 prints as 128.
      fprintf(stream, "%lu", 1ul << d.a.offset_align);
    }
  } else if (d.built_in_class != NOT_BUILT_IN) {
    // A BUILT_IN_MD code is printed as a number and is not looked up in builtin_function_names.
    if (d.built_in_class == BUILT_IN_MD)
      fprintf(stream, " built-in BUILT_IN_MD %d", d.a.function_code);
    else
      fprintf(stream, " built-in %s:%s", built_in_class_names[d.built_in_class],
              builtin_function_names[d.a.function_code]);
  }
  // Only -1 suppresses the alias set; set 0 is printed.
  if (d.pointer_alias_set != -1) {
    fputs(" alias set ", stream);
    fprintf(stream, "%ld", (long) d.pointer_alias_set);
  }
}

static void print_decl_fields(FILE *stream, tree node, int indent)
{
  const tree_decl_body &d = node->decl;
  print_decl_flags(stream, node);
  fprintf(stream, " %s", mode_name(decl_mode(node)));
  fprintf(stream, " file %s line %d", d.filename, d.linenum);
  full(stream, "size", d.size, indent);
  full(stream, "unit size", d.size_unit, indent);
  bool fn = node->code == FUNCTION_DECL;
  // An ordinary function that is neither inline nor built-in has no alignment text to place, so it
  // gets no new line here.
  if (!fn || d.inline_flag || d.built_in_class != NOT_BUILT_IN)
    print_indent_to_column(stream, indent + 3);
  print_decl_alignment(stream, node);
  if (node->code == FIELD_DECL) {
    full(stream, "offset", decl_field_offset(node), indent);
    full(stream, "bit offset", decl_field_bit_offset(node), indent);
  }
  brief(stream, "context", d.context, indent);
  brief(stream, "attributes", d.attributes, indent);
  brief(stream, "abstract_origin", d.abstract_origin, indent);
  full(stream, "arguments", d.arguments, indent);
  full(stream, "result", d.result, indent);
  brief(stream, "initial", d.initial, indent);
  language_hooks->print_decl_extras(stream, node, indent);
  if (d.rtl) {
    print_indent_to_column(stream, indent + 4);
    print_rtl_operand(stream, d.rtl);
  }
  if (node->code == PARM_DECL) {
    /* The passed type is the initial slot, the type as written the result. */
    full(stream, "arg-type", d.initial, indent);
    // The same slot was already passed to full() as the result, so a non-null type here normally
    // comes out in brief form.
    full(stream, "arg-type-as-written", d.result, indent);
    if (d.u2.incoming_rtl) {
      print_indent_to_column(stream, indent + 4);
      fputs("incoming-rtl ", stream);
      print_rtl_operand(stream, d.u2.incoming_rtl);
    }
  } else if (fn && d.u2.saved_insns) {
    // u2 is read as saved_insns only for functions, and only the address is printed; the contents
    // are not followed.
    print_indent_to_column(stream, indent + 4);
    fputs("saved-insns ", stream);
    fprintf(stream, "%p", d.u2.saved_insns);
  }
  // Only a declaration one level below the root expands its chain. Its successor is then printed
  // at indent 8, where the chain is brief again, so a long chain of declarations does not flood
  // the dump.
  if (indent == 4)
    full(stream, "chain", node->chain, indent);
  else
    brief(stream, "chain", node->chain, indent);
}

static void print_type_flags(FILE *stream, tree node)
{
  const tree_type_body &t = node->typ;
  tree_code code = node->code;
  bool record = code == RECORD_TYPE || code == UNION_TYPE || code == QUAL_UNION_TYPE;
  /* One flag each, read under the names their codes give them. */
  if (record && t.no_force_blk_flag)
    fputs(" no-force-blk", stream);
  else if (code == INTEGER_TYPE && t.no_force_blk_flag)
    fputs(" sizetype", stream);
  else if (code == FUNCTION_TYPE && t.no_force_blk_flag)
    fputs(" returns-stack-depressed", stream);
  if (t.string_flag)
    fputs(" string-flag", stream);
  if (t.needs_constructing_flag)
    fputs(" needs-constructing", stream);
  // The flag has one meaning per code, and for codes other than these three it is not printed.
  if (code == UNION_TYPE && t.transparent_union_flag)
    fputs(" transparent-union", stream);
  else if (code == ARRAY_TYPE && t.transparent_union_flag)
    fputs(" nonaliased-component", stream);
  else if (code == FUNCTION_TYPE && t.transparent_union_flag)
    fputs(" ambient-boundedness", stream);
  if (t.packed_flag)
    fputs(" packed", stream);
  const unsigned lang[] = {t.lang_flag_0, t.lang_flag_1, t.lang_flag_2, t.lang_flag_3,
                       t.lang_flag_4, t.lang_flag_5, t.lang_flag_6};
  for (int i = 0; i < 7; i++)
    if (lang[i])
      fprintf(stream, " type_%d", i);
}

static void print_type_fields(FILE *stream, tree node, int indent)
{
  const tree_type_body &t = node->typ;
  tree_code code = node->code;
  print_type_flags(stream, node);
  fprintf(stream, " %s", mode_name(type_mode(node)));
  full(stream, "size", t.size, indent);
  full(stream, "unit size", t.size_unit, indent);
  print_indent_to_column(stream, indent + 3);
  if (t.user_align_flag)
    fputs(" user", stream);
  fprintf(stream, " align %d", (int) t.align);
  fprintf(stream, " symtab %d", t.symtab.number);
  fputs(" alias set ", stream);
  fprintf(stream, "%ld", (long) t.alias_set);
  full(stream, "attributes", t.attributes, indent);
  // minval and maxval are printed as bounds only for these codes; further down, maxval is read as
  // the base type of function, method and offset types.
  if (code == INTEGER_TYPE || code == ENUMERAL_TYPE || code == BOOLEAN_TYPE
      || code == CHAR_TYPE || code == REAL_TYPE) {
    fprintf(stream, " precision %d", (int) t.precision);
    brief(stream, "min", t.minval, indent);
    brief(stream, "max", t.maxval, indent);
  }
  // The values slot holds something different for each kind of type, so the code chooses the
  // label. Codes not listed print nothing from it.
  if (code == ENUMERAL_TYPE)
    full(stream, "values", t.values, indent);
  else if (code == ARRAY_TYPE || code == SET_TYPE)
    full(stream, "domain", t.values, indent);
  else if (code == RECORD_TYPE || code == UNION_TYPE || code == QUAL_UNION_TYPE)
    full(stream, "fields", t.values, indent);
  else if (code == FUNCTION_TYPE || code == METHOD_TYPE) {
    if (t.maxval)
      brief(stream, "method basetype", t.maxval, indent);
    full(stream, "arg-types", t.values, indent);
  } else if (code == OFFSET_TYPE)
    brief(stream, "basetype", t.maxval, indent);
  if (t.context)
    brief(stream, "context", t.context, indent);
  language_hooks->print_type_extras(stream, node, indent);
  // A reference type alone does not start a new line; it continues the current one.
  if (t.pointer_to || node->chain)
    print_indent_to_column(stream, indent + 3);
  brief(stream, "pointer_to_this", t.pointer_to, indent);
  brief(stream, "reference_to_this", t.reference_to, indent);
  brief(stream, "chain", node->chain, indent);
}

static void print_block_fields(FILE *stream, tree node, int indent)
{
  full(stream, "vars", node->block.vars, indent);
  // A subblock's supercontext usually leads back to the block being printed. That block was
  // entered in seen_table before its fields, so the link prints in brief form and the recursion
  // ends.
  full(stream, "supercontext", node->block.supercontext, indent);
  full(stream, "subblocks", node->block.subblocks, indent);
  full(stream, "chain", node->chain, indent);
  full(stream, "abstract_origin", node->block.abstract_origin, indent);
}

static void print_expression_fields(FILE *stream, tree node, int indent)
{
  // The three operands get names instead of numbers, and the early return means that the chain is
  // not printed for this code.
  if (node->code == BIND_EXPR) {
    full(stream, "vars", tree_operand(node, 0), indent);
    full(stream, "body", tree_operand(node, 1), indent);
    full(stream, "block", tree_operand(node, 2), indent);
    return;
  }
  // Operands from this index on are rtxes kept in tree slots. They must go to the rtl printer,
  // since reading one as a tree node would misinterpret its memory. With a count of 2 and three
  // operands, 0 and 1 print as arg 0 and arg 1, and the last as rtl 2.
  int trees = non_rtl_operand_count(node->code);
  for (int i = 0; i < node_operand_counts[node->code]; i++) {
    if (i < trees) {
      char prefix[16];
      snprintf(prefix, sizeof prefix, "arg %d", i);
      full(stream, prefix, tree_operand(node, i), indent);
    } else {
      print_indent_to_column(stream, indent + 4);
      fprintf(stream, "rtl %d ", i);
      rtx x = (rtx) tree_operand(node, i);
      if (x)
        print_rtl_operand(stream, x);
      else
        fputs("(nil)", stream);
      fputs("\n", stream);
    }
  }
  if (node->code == EXPR_WITH_FILE_LOCATION) {
    print_indent_to_column(stream, indent + 4);
    tree file = tree_operand(node, 1);
    int32_t where = node->exp.complexity;
    fprintf(stream, "%s:%d:%d", file ? identifier_string(file) : "(no file info)",
            where >> 12, where & 0xfff);
  }
  full(stream, "chain", node->chain, indent);
}

static void print_constant_or_other(FILE *stream, tree node, int indent)
{
  switch (node->code) {
  case INTEGER_CST:
    print_int_cst_value(stream, node);
    break;
  case REAL_CST:
    print_real_cst_value(stream, node);
    break;
  case VECTOR_CST: {
    int i = 0;
    // The elements form a linked list, so the index is counted here only for the label.
    for (tree e = node->vector.elements; e; e = e->chain, i++) {
      char prefix[24];
      snprintf(prefix, sizeof prefix, "elt%d: ", i);
      full(stream, prefix, e->list.value, indent);
    }
    break;
  }
  case COMPLEX_CST:
    full(stream, "real", node->complex.real_part, indent);
    full(stream, "imag", node->complex.imag_part, indent);
    break;
  case STRING_CST:
    // Printing stops at the stored length or at the first null byte, whichever comes first, so the
    // text need not be terminated. Length 6 with a null as the third byte prints two characters.
    fprintf(stream, " \"%.*s\"",
            (int) strnlen(node->str.pointer, (size_t) node->str.length), node->str.pointer);
    if (indent == 4)
      full(stream, "chain", node->chain, indent);
    else
      brief(stream, "chain", node->chain, indent);
    break;
  case IDENTIFIER_NODE:
    language_hooks->print_identifier_extras(stream, node, indent);
    break;
  case TREE_LIST:
    full(stream, "purpose", node->list.purpose, indent);
    full(stream, "value", node->list.value, indent);
    // Each further cell is 4 columns deeper, so the depth limit also bounds long lists. From a
    // root list at indent 0, seven cells can print in full, at 0 to 24, and the eighth, at 28, is
    // brief.
    full(stream, "chain", node->chain, indent);
    break;
  case TREE_VEC:
    // Null elements are skipped but still counted, so the labels keep the real positions in the
    // vector.
    for (int i = 0; i < node->vec.length; i++)
      if (tree e = node->vec.elements[i]) {
        char prefix[24];
        snprintf(prefix, sizeof prefix, "elt %d", i);
        print_indent_to_column(stream, indent + 4);
        print_tree_node_brief(stream, prefix, e, 0);
      }
    break;
  default:
    language_hooks->print_extra_node(stream, node, indent);
    break;
  }
}

static void print_full_node(FILE *stream, const char *prefix, tree node, int indent)
{
  char cls = tree_code_class(node->code);
  // Types and declarations print in full only down to indent 8, other nodes down to 24.
  // seen_before must stay last: the earlier tests then keep a node cut off by depth out of the
  // table, and it can still be printed in full if met again at a shallower level.
  if (indent > 24 || (indent > 8 && (cls == 't' || cls == 'd'))
      || node->code == ERROR_MARK || seen_before(node)) {
    print_tree_node_brief(stream, prefix, node, indent);
    return;
  }
  print_indent_to_column(stream, indent);
  fprintf(stream, "%s <%s ", prefix, node_code_names[node->code]);
  fprintf(stream, "%p", (void *) node);
  print_node_name(stream, node);
  // An integer constant shows its type in brief form, and only at the top two levels, so that
  // sizes and bounds do not each expand a type.
  if (node->code == INTEGER_CST) {
    if (indent <= 4)
      brief(stream, "type", node->type, indent);
  } else {
    full(stream, "type", node->type, indent);
    if (node->type)
      print_indent_to_column(stream, indent + 3);
  }
  print_header_flags(stream, node);
  if (cls == 'd')
    print_decl_fields(stream, node, indent);
  else if (cls == 't')
    print_type_fields(stream, node, indent);
  else if (cls == 'b')
    print_block_fields(stream, node, indent);
  else if (expression_class_p(cls))
    print_expression_fields(stream, node, indent);
  else
    print_constant_or_other(stream, node, indent);
  fputs(">", stream);
}

static seen_node **new_seen_table(void)
{
  return (seen_node **) permanent_alloc_zeroed(SEEN_BUCKETS, sizeof(seen_node *));
}

/* Normally called inside debug_print_tree's request; a call from
   elsewhere (the layout debugging routine) gets a request of its own
   rather than reading a table that does not exist. */
void print_tree_node(FILE *stream, const char *prefix, tree node, int indent)
{
  if (!node)
    return;
  // A nested call shares the table of the request in progress, which is how a node is recognized
  // wherever it turns up again.
  if (seen_table) {
    print_full_node(stream, prefix, node, indent);
    return;
  }
  seen_table = new_seen_table();
  print_full_node(stream, prefix, node, indent);
  // Clearing the pointer ends the request, so the next outermost call starts with an empty table
  // and prints its nodes in full again.
  seen_table = nullptr;
}

void debug_print_tree(tree node)
{
  // Setting the table first makes print_tree_node treat its call as nested. Do not call this while
  // another request is printing: it replaces that request's table and leaves the pointer null. A
  // null node produces just the final newline.
  seen_table = new_seen_table();
  print_tree_node(stderr, "", node, 0);
  seen_table = nullptr;
  fputs("\n", stderr);
}
