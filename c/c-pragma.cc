/* c/c-pragma.cc: #pragma pack with its stack of alignment limits, and the
   two file-scope declaration hooks: the pending-declaration hook and the
   resolution of asm names fixed by an earlier asm label. */
#include "c/c.h"

/* One pushed limit. */
struct pack_stack_entry {
  int alignment;                /* bits */
  int count;                    /* pushes of this alignment without id */
  tree id;                      /* the push's identifier, or null */
  pack_stack_entry *previous;
};

static pack_stack_entry *pack_stack;
/* The limit restored when the stack becomes empty (bits). */
static int default_pack_alignment;

static void mark_pack_stack(void *element)
{
  for (pack_stack_entry *e = *(pack_stack_entry **) element; e; e = e->previous)
    if (e->id)
      kol_mark_tree(e->id);
}

/* At the front end's start: the pack pragma and its collector root, and
   the removal of a failed compilation's prototype listing (an error can
   end the process before the listing's first line). */
void c_register_pragmas(void)
{
  cpp_add_pragma_handler(c_preprocessor_reader, nullptr, "pack", handle_pragma_pack);
  kol_register_root(&pack_stack, 1, sizeof pack_stack, mark_pack_stack);
  start_aux_info_listing();
}

void push_pack_alignment(int alignment, tree id)
{
  if (pack_stack && pack_stack->alignment == alignment && !id) {
    pack_stack->count++;
  } else {
    if (!pack_stack)
      default_pack_alignment = (int) field_alignment_limit;
    pack_stack_entry *e = (pack_stack_entry *) malloc_or_exit(sizeof *e);
    e->alignment = alignment;
    e->count = 1;
    e->id = id;
    e->previous = pack_stack;
    pack_stack = e;
  }
  field_alignment_limit = (unsigned) alignment;
}

/* The pack warnings name the line of the pragma, whatever token the
   lexer last delivered (0 outside a pragma: the current line). */
static int pragma_line;

static int pack_warning_line(void)
{
  return pragma_line ? pragma_line : current_input_line;
}

void pop_pack_alignment(tree id)
{
  if (!pack_stack) {
    warning_at_file_and_line(current_input_file, pack_warning_line(),
                             "#pragma pack (pop) encountered without matching "
                             "#pragma pack (push, <n>)");
    return;
  }
  if (id) {
    pack_stack_entry *e = pack_stack;
    while (e && e->id != id)
      e = e->previous;
    if (e) {
      /* The entries above are dropped. */
      while (pack_stack != e) {
        pack_stack_entry *above = pack_stack;
        pack_stack = above->previous;
        free(above);
      }
      e->count = 1;
    } else {
      warning_at_file_and_line(current_input_file, pack_warning_line(),
                               "#pragma pack(pop, %s) encountered without matching "
                               "#pragma pack(push, %s, <n>)",
                               identifier_string(id), identifier_string(id));
    }
  }
  if (--pack_stack->count > 0)
    return;
  pack_stack_entry *top = pack_stack;
  pack_stack = top->previous;
  free(top);
  field_alignment_limit =
      (unsigned) (pack_stack ? pack_stack->alignment : default_pack_alignment);
}

/* ---- #pragma pack ---- */

enum pack_action { PACK_SET, PACK_PUSH, PACK_POP };

static void pack_warning(const char *message)
{
  warning_at_file_and_line(current_input_file, pack_warning_line(), "%s", message);
}

static const char pack_push_malformed[] =
    "malformed '#pragma pack(push[, id], <n>)' - ignored";
static const char pack_pop_malformed[] = "malformed '#pragma pack(pop[, id])' - ignored";

/* A number token's value: the whole two-word integer constant (a value
   that does not fit one word is refused by the alignment check, never
   cut to its low word); false for anything else, which is malformed. */
static bool pack_number(tree value, unsigned __int128 *out)
{
  if (!value || value->code != INTEGER_CST)
    return false;
  *out = ((unsigned __int128) (uint64_t) int_cst_high(value) << 64) | int_cst_low(value);
  return true;
}

/* The decimal text of a pragma's value. */
static const char *pack_value_text(unsigned __int128 v, char (&buffer)[48])
{
  char *p = buffer + sizeof buffer - 1;
  *p = 0;
  do {
    *--p = (char) ('0' + (int) (v % 10));
    v /= 10;
  } while (v);
  return p;
}

/* After "push" or "pop": [, id] and, for push, ", n"; the closing ")".
   Answers 0 after a diagnostic. */
static int read_pack_stack_operands(pack_action action, tree *id,
                                    unsigned __int128 *align)
{
  tree value;
  const char *malformed = action == PACK_PUSH ? pack_push_malformed : pack_pop_malformed;
  int token = c_lex(&value);
  if (token != CPP_COMMA && action == PACK_PUSH) {
    pack_warning(pack_push_malformed);
    return 0;
  }
  if (token == CPP_COMMA) {
    token = c_lex(&value);
    if (token == CPP_NAME) {
      *id = value;
      if (action == PACK_PUSH && c_lex(&value) != CPP_COMMA) {
        pack_warning(pack_push_malformed);
        return 0;
      }
      token = c_lex(&value);
    }
    if (action == PACK_PUSH) {
      if (token != CPP_NUMBER || !pack_number(value, align)) {
        pack_warning(pack_push_malformed);
        return 0;
      }
      token = c_lex(&value);
    }
  }
  if (token != CPP_CLOSE_PAREN) {
    pack_warning(malformed);
    return 0;
  }
  return 1;
}

/* The tokens between the parentheses; 0 after a diagnostic. */
static int read_pack_operands(pack_action *action, tree *id, unsigned __int128 *align)
{
  tree value;
  int token = c_lex(&value);
  if (token == CPP_CLOSE_PAREN)
    return 1;
  if (token == CPP_NUMBER) {
    if (!pack_number(value, align) || c_lex(&value) != CPP_CLOSE_PAREN) {
      pack_warning("malformed '#pragma pack' - ignored");
      return 0;
    }
    return 1;
  }
  if (token != CPP_NAME) {
    pack_warning("malformed '#pragma pack' - ignored");
    return 0;
  }
  const char *op = identifier_string(value);
  if (strcmp(op, "push") == 0) {
    *action = PACK_PUSH;
  } else if (strcmp(op, "pop") == 0) {
    *action = PACK_POP;
  } else {
    warning_at_file_and_line(current_input_file, pack_warning_line(),
                             "unknown action '%s' for '#pragma pack' - ignored", op);
    return 0;
  }
  return read_pack_stack_operands(*action, id, align);
}

/* The rest of the line after "#pragma pack". */
static void read_pragma_pack(void)
{
  tree value;
  if (c_lex(&value) != CPP_OPEN_PAREN) {
    pack_warning("missing '(' after '#pragma pack' - ignored");
    return;
  }
  pack_action action = PACK_SET;
  tree id = nullptr;
  unsigned __int128 value_read = 0;
  if (!read_pack_operands(&action, &id, &value_read))
    return;
  if (c_lex(&value) != CPP_EOF)
    pack_warning("junk at end of '#pragma pack'");
  int align = 0;
  if (action != PACK_POP) {
    if (value_read > 16 || (value_read & (value_read - 1)) != 0) {
      char buffer[48];
      warning_at_file_and_line(current_input_file, pack_warning_line(),
                               "alignment must be a small power of two, not %s",
                               pack_value_text(value_read, buffer));
      return;
    }
    align = (int) value_read * 8;
  }
  switch (action) {
  case PACK_SET:
    field_alignment_limit = (unsigned) align;
    default_pack_alignment = align;
    break;
  case PACK_PUSH:
    push_pack_alignment(align, id);
    break;
  case PACK_POP:
    pop_pack_alignment(id);
    break;
  }
}

void handle_pragma_pack(preprocessor_reader *)
{
  pragma_line = c_lexer_line;
  read_pragma_pack();
  pragma_line = 0;
}

/* ---- Declaration hooks ---- */

void pragma_pending_decl_hook(tree) {}

tree resolve_asm_rename(tree decl, tree asm_name)
{
  bool applies = decl->code == FUNCTION_DECL
                 || (decl->code == VAR_DECL
                     && (decl->f.static_flag || decl->decl.external_flag
                         || decl->f.public_flag));
  if (!applies)
    return asm_name;
  if (!decl->decl.assembler_name)
    assembler_name_setter_hook(decl);
  tree name = decl->decl.assembler_name;
  if (!name || identifier_string(name)[0] != '*')
    return asm_name;
  const char *fixed = identifier_string(name) + 1;
  if (asm_name && strcmp(asm_name->str.pointer, fixed) != 0)
    report_warning("asm declaration conficts with previous rename");
  return make_string_constant((int32_t) strlen(fixed), fixed);
}
