/* c/c-aux-info.cc: prototype listings (-aux-info): one line per function
   declared or defined, its declaration converted back into C text in
   prototype form, with its position and how it was declared. */
#include "c/c.h"

#include <stdarg.h>
#include <stdlib.h>

/* The conversion styles. */
enum { STYLE_PROTOTYPE = 0, STYLE_OLD_NAMES = 1, STYLE_OLD_DECLS = 2 };

/* Lines written so far; the header line comes before the first. */
static int aux_info_records;
/* The text of the base type found by the innermost gen_type. */
static const char *data_type;

/* Joined texts live as long as the compilation, in this obstack (so
   they stay reachable; nothing is freed). */
static obstack listing_texts;

static obstack *listing_obstack(void)
{
  static bool ready;
  if (!ready) {
    obstack_init_default(&listing_texts);
    ready = true;
  }
  return &listing_texts;
}

static const char *join_listing_texts(const char *first, ...)
{
  obstack *ob = listing_obstack();
  va_list args;
  va_start(args, first);
  size_t length = join_strings_length_va(first, args);
  va_end(args);
  obstack_blank(ob, length + 1);
  char *text = (char *) obstack_finish(ob);
  va_start(args, first);
  join_strings_into_va(text, first, args);
  va_end(args);
  return text;
}

#define JOIN(...) join_listing_texts(__VA_ARGS__, (const char *) nullptr)

/* An error ends the process at once, past the toplevel's closing of the
   listing; this closes it then.  The listing is an output of the
   compilation: its temporary file goes with the others, and an earlier
   file under its name stays. */
static void remove_listing_after_error(void)
{
  if (!aux_info_stream || !global_diagnostic_record.buffer.state.error_count)
    return;
  fclose(aux_info_stream);
  aux_info_stream = nullptr;
}

void start_aux_info_listing(void)
{
  static bool registered;
  if (aux_info_flag && !registered) {
    registered = true;
    atexit(remove_listing_after_error);
  }
}

int function_takes_ellipsis(tree function_type)
{
  tree types = function_type->typ.values;
  if (!types)
    return 0;
  return last_in_chain(types)->list.value != void_type();
}

/* The name of an integer or real type's type declaration; a nameless one
   borrows the name of the standard type of its precision. */
static const char *arithmetic_type_name(tree t)
{
  tree name = t->typ.name;
  if (name && name->code == TYPE_DECL && name->decl.name)
    return identifier_string(name->decl.name);
  if (t->code == INTEGER_TYPE) {
    tree standard = c_type_for_precision(t->typ.precision, t->f.unsigned_flag);
    if (standard && standard != t && standard->typ.name)
      return arithmetic_type_name(standard);
    return t->f.unsigned_flag ? "unsigned int" : "int";
  }
  return "double";
}

/* A struct or union written out by its members. */
static const char *member_list_text(tree t)
{
  const char *text = "";
  for (tree f = t->typ.values; f; f = f->chain)
    text = JOIN(text, gen_decl(f, 0, STYLE_PROTOTYPE), "; ");
  return JOIN("{ ", text, "}");
}

static const char *enumerator_list_text(tree t)
{
  const char *text = "";
  for (tree e = t->typ.values; e; e = e->chain)
    text = JOIN(text, identifier_string(e->list.purpose), e->chain ? ", " : "");
  return JOIN("{ ", text, " }");
}

/* The base types of gen_type: data_type is set, the text is unchanged. */
static void base_type_text(tree t)
{
  switch (t->code) {
  case IDENTIFIER_NODE: data_type = identifier_string(t); break;
  case RECORD_TYPE:
  case UNION_TYPE: {
    const char *body = t->typ.name ? identifier_string(t->typ.name) : member_list_text(t);
    data_type = JOIN(t->code == RECORD_TYPE ? "struct " : "union ", body);
    break;
  }
  case ENUMERAL_TYPE:
    data_type = JOIN("enum ", t->typ.name ? identifier_string(t->typ.name)
                                          : enumerator_list_text(t));
    break;
  case TYPE_DECL: data_type = identifier_string(t->decl.name); break;
  case INTEGER_TYPE:
    data_type = arithmetic_type_name(t);
    if (t->f.unsigned_flag && type_qualifiers(t))
      data_type = JOIN("unsigned ", data_type);
    break;
  case REAL_TYPE: data_type = arithmetic_type_name(t); break;
  case VOID_TYPE: data_type = "void"; break;
  case ERROR_MARK: data_type = "[ERROR]"; break;
  default: abort_with_location("c-aux-info.c", __LINE__, "gen_type");
  }
}

static const char *array_declarator_text(const char *text, tree t)
{
  if (!t->typ.size || t->typ.size->code != INTEGER_CST)
    return JOIN(text, "[]");
  int64_t bytes = type_size_bytes_int(t);
  int64_t element = type_size_bytes_int(t->type);
  if (bytes == 0)
    return JOIN(text, "[0]");
  if (element <= 0)
    return JOIN(text, "[]");
  char buffer[32];
  snprintf(buffer, sizeof buffer, "[%ld]", (long) (bytes / element));
  return JOIN(text, buffer);
}

const char *gen_type(const char *text, tree t, int style)
{
  bool is_type = type_p(t);
  if (is_type && t->typ.name && t->typ.name->code == TYPE_DECL) {
    data_type = identifier_string(t->typ.name->decl.name);
  } else {
    switch (t->code) {
    case POINTER_TYPE:
      if (t->f.readonly_flag)
        text = JOIN("const ", text);
      if (t->f.volatile_flag)
        text = JOIN("volatile ", text);
      text = JOIN("*", text);
      if (t->type->code == ARRAY_TYPE || t->type->code == FUNCTION_TYPE)
        text = JOIN("(", text, ")");
      return gen_type(text, t->type, style);
    case ARRAY_TYPE:
      text = gen_type(array_declarator_text(text, t), t->type, style);
      break;
    case FUNCTION_TYPE:
      text = gen_type(JOIN(text, gen_formal_list_for_type(t, style)), t->type, style);
      break;
    default:
      base_type_text(t);
      break;
    }
  }
  if (!is_type)
    return text;
  if (t->f.readonly_flag)
    text = JOIN("const ", text);
  if (t->f.volatile_flag)
    text = JOIN("volatile ", text);
  if (t->typ.restrict_flag)
    text = JOIN("restrict ", text);
  return text;
}

const char *affix_data_type(const char *text)
{
  const char *p = text;
  for (;;) {
    if (strncmp(p, "volatile ", 9) == 0)
      p += 9;
    else if (strncmp(p, "const ", 6) == 0)
      p += 6;
    else
      break;
  }
  if (p == text)
    return JOIN(data_type, " ", text);
  obstack *ob = listing_obstack();
  obstack_grow0(ob, text, (size_t) (p - text));
  const char *qualifiers = (const char *) obstack_finish(ob);
  return JOIN(qualifiers, data_type, " ", p);
}

const char *gen_formal_list_for_type(tree function_type, int style)
{
  if (style != STYLE_PROTOTYPE)
    return "()";
  const char *list = "";
  tree t = function_type->typ.values;
  for (; t && t->list.value != void_type(); t = t->chain) {
    if (*list)
      list = JOIN(list, ", ");
    const char *this_type = gen_type("", t->list.value, STYLE_PROTOTYPE);
    list = JOIN(list, *this_type ? affix_data_type(this_type) : data_type);
  }
  if (!*list)
    list = function_type->typ.values ? "void" : "/* ??? */";
  else if (!t)
    list = JOIN(list, ", ...");
  return JOIN(" (", list, ")");
}

const char *gen_formal_list_for_func_def(tree fndecl, int style)
{
  const char *list = "";
  for (tree p = fndecl->decl.arguments; p; p = p->chain) {
    if (*list && style != STYLE_OLD_DECLS)
      list = JOIN(list, ", ");
    const char *this_formal = gen_decl(p, 0, style);
    list = style == STYLE_OLD_DECLS ? JOIN(list, this_formal, "; ") : JOIN(list, this_formal);
  }
  if (style == STYLE_PROTOTYPE) {
    if (!fndecl->decl.arguments)
      list = JOIN(list, "void");
    if (function_takes_ellipsis(fndecl->type))
      list = JOIN(list, ", ...");
  }
  return style == STYLE_OLD_DECLS ? list : JOIN(" (", list, ")");
}

const char *gen_decl(tree decl, int is_function_definition, int style)
{
  const char *text = decl->decl.name ? identifier_string(decl->decl.name) : "";
  if (style == STYLE_OLD_NAMES)
    return text;
  /* A qualifier the declaration's type carries is written by gen_type;
     only one the type lacks is written here, so it never comes twice. */
  tree type = decl->type;
  if (decl->f.volatile_flag && !(type && type->f.volatile_flag))
    text = JOIN("volatile ", text);
  if (decl->f.readonly_flag && !(type && type->f.readonly_flag))
    text = JOIN("const ", text);
  data_type = "";
  if (decl->code == FUNCTION_DECL && is_function_definition) {
    text = JOIN(text, gen_formal_list_for_func_def(decl, STYLE_PROTOTYPE));
    text = gen_type(text, decl->type->type, style);
  } else {
    text = gen_type(text, decl->type, style);
  }
  text = affix_data_type(text);
  if (decl->code != FUNCTION_DECL && decl->decl.regdecl_flag)
    text = JOIN("register ", text);
  if (decl->f.public_flag)
    text = JOIN("extern ", text);
  if (decl->code == FUNCTION_DECL && !decl->f.public_flag)
    text = JOIN("static ", text);
  return text;
}

void write_aux_info_record(tree fndecl, int is_definition, int is_implicit,
                           int is_prototyped)
{
  if (!aux_info_flag || !aux_info_stream)
    return;
  if (aux_info_records++ == 0) {
    start_aux_info_listing();
    fputs("/* compiled from: . */\n", aux_info_stream);
  }
  fprintf(aux_info_stream, "/* %s:%d:%c%c */ %s;", fndecl->decl.filename,
          (int) fndecl->decl.linenum, is_implicit ? 'I' : is_prototyped ? 'N' : 'O',
          is_definition ? 'F' : 'C', gen_decl(fndecl, is_definition, STYLE_PROTOTYPE));
  if (is_definition)
    fprintf(aux_info_stream, " /*%s %s*/", gen_formal_list_for_func_def(fndecl, STYLE_OLD_NAMES),
            gen_formal_list_for_func_def(fndecl, STYLE_OLD_DECLS));
  fputc('\n', aux_info_stream);
}
