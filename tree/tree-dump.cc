/* tree/tree-dump.cc: the tree dumps of the -fdump- options: the dump kinds
   with their suffixes and flags, the option decoder that enables them, and
   the writer of numbered node records. */
#include "tree/tree.h"
#include "base/base.h"

// Decodes dump options into a table of dump kinds, opens the file of an enabled kind, and writes a
// tree as numbered records that refer to each other as @index. The writer works breadth first:
// dump_tree_to_stream queues the root, and dequeue_and_dump takes one node at a time and writes
// its fields. A field that points to a node not seen before gives it the next index and queues it,
// so the graph is followed without recursion. A tree_dump_info carries the queue, the map of seen
// nodes and the current column through all the writers. An option has to be decoded before
// tree_dump_open returns a stream for its kind.
tree_dump_record tree_dump_table[TREE_DUMP_KIND_COUNT] = {
  {".tu", "dump-translation-unit", 0, 0},
  {".class", "dump-class-hierarchy", 0, 0},
  {".original", "dump-tree-original", 0, 0},
  {".optimized", "dump-tree-optimized", 0, 0},
  {".inlined", "dump-tree-inlined", 0, 0},
};

// "all" sets every bit, so it turns on the flags that shorten a dump as well as those that add to
// it. The null word ends the search loop.
static const struct { const char *word; uint32_t value; } tree_dump_flag_words[] = {
  {"address", 1}, {"slim", 2}, {"all", 0xffffffffu}, {nullptr, 0},
};

// Matches text, given without its leading "-f", against the option names by prefix and reads the
// rest as flag words separated by dashes. "dump-tree-original-address-slim" matches 18 characters,
// then "address" and "slim" give flags 1 | 2 = 3. Returns 0 with the table untouched when no name
// matches, otherwise 1.
int tree_dump_option_p(const char *text)
{
  tree_dump_record *record = nullptr;
  size_t n = 0;
  for (tree_dump_record &r : tree_dump_table) {
    n = strlen(r.option_name);
    if (strncmp(text, r.option_name, n) == 0) {
      record = &r;
      break;
    }
  }
  if (!record)
    return 0;
  uint32_t flags = 0;
  const char *p = text + n;
  while (*p) {
    // Runs of dashes count as one separator; after a trailing dash the length is 0 and the loop
    // ends.
    while (*p == '-')
      p++;
    const char *end = strchr(p, '-');
    size_t length = end ? (size_t) (end - p) : strlen(p);
    if (!length)
      break;
    bool known = false;
    for (int i = 0; tree_dump_flag_words[i].word; i++)
      if (strlen(tree_dump_flag_words[i].word) == length
          && memcmp(tree_dump_flag_words[i].word, p, length) == 0) {
        flags |= tree_dump_flag_words[i].value;
        known = true;
        break;
      }
    // An unknown word only draws a warning; the dump is still enabled with the words that were
    // known.
    if (!known)
      report_warning("ignoring unknown option `%.*s' in `-f%s'", (int) length, p,
                     record->option_name);
    p += length;
  }
  // State is 0 for off, -1 for enabled but not yet opened, and 1 once tree_dump_open has run.
  // Flags are replaced, so a repeated option keeps only its last set of words.
  record->state = -1;
  record->flags = flags;
  return 1;
}

// The kind indexes the table unchecked, here and in the next two functions, so it must be below
// TREE_DUMP_KIND_COUNT.
int32_t tree_dump_enabled_state(int kind)
{
  return tree_dump_table[kind].state;
}

const char *tree_dump_option_name(int kind)
{
  return tree_dump_table[kind].option_name;
}

// Returns null when the kind is off, leaving *flags unwritten, and also when the file can't be
// opened, after reporting an error. The caller passes the stream to tree_dump_close.
FILE *tree_dump_open(int kind, uint32_t *flags)
{
  tree_dump_record &r = tree_dump_table[kind];
  if (r.state == 0)
    return nullptr;
  char *name = join_strings(dump_name_base, r.suffix, nullptr);
  // The second argument is false on the first opening, when state is -1, and true on later ones,
  // so state must not change before this call.
  FILE *stream = open_output_file(name, r.state >= 0);
  if (!stream)
    report_error("could not open dump file `%s'", name);
  free(name);
  r.state = 1;
  if (flags)
    *flags = r.flags;
  return stream;
}

// The state stays 1, which is how a later tree_dump_open knows that the file was opened before.
void tree_dump_close(int, FILE *stream)
{
  fclose(stream);
}

/* ---- The node queue and the field writers ---- */

enum { START_COLUMN = 25, LAST_COLUMN = 55, COLUMN_STEP = 15 };

// One per node seen, allocated by dump_queue_node and freed by the map's value callback. The binfo
// bit is set by the first reference to the node; later references don't change it.
struct dump_node_info {
  uint32_t index;
  unsigned binfo : 1;
};

// A queue cell. It points into the map, whose entries outlive the queue, and is recycled through
// free_links once its node is taken off.
struct dump_queue_link {
  splay_map_node *entry;
  dump_queue_link *next;
};

struct tree_dump_info {
  FILE *stream;
  tree root;
  uint32_t flags;
  // The last index given out; it starts at 0, so the root is @1.
  uint32_t last_index;
  // The output column as the writers count it from their field widths; it decides padding and line
  // breaks.
  int32_t column;
  // New nodes join at tail and leave at head. Both are null when the queue is empty.
  dump_queue_link *head, *tail, *free_links;
  splay_map *nodes;             /* node address -> dump_node_info */
};

static dump_node_info *info_of(splay_map_node *entry)
{
  return (dump_node_info *) entry->value;
}

// Numbers a node and appends it to the queue. The node must not be in the map yet; dump_field_node
// looks it up first. Since the index is given at queueing time, a reference can be printed before
// its record exists, and first-in first-out order makes the records come out in index order.
uint32_t dump_queue_node(tree_dump_info *di, tree node, int binfo)
{
  uint32_t index = ++di->last_index;
  dump_queue_link *link = di->free_links;
  if (link)
    di->free_links = link->next;
  else
    link = (dump_queue_link *) malloc_or_exit(sizeof(dump_queue_link));
  auto *info = (dump_node_info *) malloc_or_exit(sizeof(dump_node_info));
  info->index = index;
  info->binfo = binfo != 0;
  link->entry = splay_map_insert(di->nodes, (splay_map_key) node, (splay_map_value) info);
  link->next = nullptr;
  if (di->tail)
    di->tail->next = link;
  else
    di->head = link;
  di->tail = link;
  return index;
}

// '@', six digits and a space make the 8 columns counted.
void dump_write_index(tree_dump_info *di, uint32_t index)
{
  fprintf(di->stream, "@%-6u ", index);
  di->column += 8;
}

void dump_new_line(tree_dump_info *di)
{
  fprintf(di->stream, "\n%*s", START_COLUMN, "");
  di->column = START_COLUMN;
}

// Moves to the next field stop: 25, 40 or 55. From column 39, extra is 14 and one space is
// written; from 56 a new line starts. Normal fields are 14 wide, so three fit on a line.
void dump_align_column(tree_dump_info *di)
{
  if (di->column > LAST_COLUMN) {
    dump_new_line(di);
    return;
  }
  int extra = (di->column - START_COLUMN) % COLUMN_STEP;
  if (extra) {
    fprintf(di->stream, "%*s", COLUMN_STEP - extra, "");
    di->column += COLUMN_STEP - extra;
  }
}

// Writes a labelled reference to a node, queueing the node on first sight. A null node writes
// nothing, not even the label. The lookup is what gives shared nodes a single record and lets
// cyclic trees terminate.
void dump_field_node(tree_dump_info *di, const char *name, tree node, int binfo)
{
  if (!node)
    return;
  splay_map_node *entry = splay_map_lookup(di->nodes, (splay_map_key) node);
  uint32_t index = entry ? info_of(entry)->index : dump_queue_node(di, node, binfo);
  dump_align_column(di);
  fprintf(di->stream, "%-4s: ", name);
  di->column += 6;
  dump_write_index(di, index);
}

void dump_field_type(tree_dump_info *di, tree node)
{
  dump_field_node(di, "type", node->type, 0);
}

void dump_field_pointer(tree_dump_info *di, const char *name, const void *address)
{
  dump_align_column(di);
  fprintf(di->stream, "%-4s: %-8lx ", name, (unsigned long) (uintptr_t) address);
  // Label 4, separator 2, address 8 and a space: 15, one whole column step.
  di->column += 15;
}

void dump_field_int(tree_dump_info *di, const char *name, int32_t value)
{
  dump_align_column(di);
  fprintf(di->stream, "%-4s: %-7d ", name, value);
  di->column += 14;
}

void dump_word(tree_dump_info *di, const char *word)
{
  dump_align_column(di);
  fprintf(di->stream, "%-13s ", word);
  size_t length = strlen(word);
  // A word of up to 13 characters fills 14 columns; a longer one takes its length plus the space.
  di->column += length >= 14 ? (int32_t) length + 1 : 14;
}

void dump_field_string(tree_dump_info *di, const char *name, const char *text)
{
  dump_align_column(di);
  fprintf(di->stream, "%-4s: %-7s ", name, text);
  size_t length = strlen(text);
  // The 7 covers the label, the separator and the final space. A 10-character text at column 25
  // ends at 42, so the next field is padded to 55.
  di->column += length >= 8 ? (int32_t) length + 7 : 14;
}

void dump_statement_line(tree_dump_info *di, tree statement)
{
  // Statement nodes keep their line number in the complexity field.
  dump_field_int(di, "line", statement->exp.complexity);
}

void dump_statement_next(tree_dump_info *di, tree statement)
{
  dump_field_node(di, "next", statement->chain, 0);
}

// True when the flag is set and the node isn't the root, so that the node the dump was asked for
// is exempt from the flag.
int dump_flag_set_p(tree_dump_info *di, uint32_t flag, tree node)
{
  return (di->flags & flag) && node != di->root;
}

/* ---- The node writer ---- */

static void dump_declaration(tree_dump_info *di, tree t)
{
  const tree_decl_body &d = t->decl;
  dump_field_node(di, "name", d.name, 0);
  // The assembler name is shown only where it differs from the source name.
  if (d.assembler_name && d.assembler_name != d.name)
    dump_field_node(di, "mngl", d.assembler_name, 0);
  dump_field_type(di, t);
  dump_field_node(di, "scpe", d.context, 0);
  if (d.filename) {
    const char *slash = strrchr(d.filename, '/');
    const char *file = slash ? slash + 1 : d.filename;
    dump_align_column(di);
    fprintf(di->stream, "srcp: %s:%-6d ", file, d.linenum);
    // The 14 is the 6 of "srcp: ", the colon, 6 for the line number and a space; "foo.c" advances
    // the column by 19.
    di->column += (int32_t) strlen(file) + 14;
  }
  if (d.compiler_generated_flag)
    dump_word(di, "artificial");
  // The chain leads to the next declaration; leaving it out of a slim dump stops one declaration
  // from pulling in all that follow it.
  if (!(di->flags & TREE_DUMP_SLIM))
    dump_field_node(di, "chan", t->chain, 0);
}

static void dump_type_header(tree_dump_info *di, tree t)
{
  int quals = language_hooks->type_qualifier_bits(t);
  if (quals) {
    // No alignment is needed, since this is the first field of the record and the column is
    // already at START_COLUMN.
    fprintf(di->stream, "qual: %c%c%c     ", quals & TYPE_QUAL_CONST ? 'c' : ' ',
            quals & TYPE_QUAL_VOLATILE ? 'v' : ' ', quals & TYPE_QUAL_RESTRICT ? 'r' : ' ');
    di->column += 14;
  }
  dump_field_node(di, "name", t->typ.name, 0);
  // Written only for a variant type; a main variant points to itself.
  if (t->typ.main_variant != t)
    dump_field_node(di, "unql", t->typ.main_variant, 0);
  dump_field_node(di, "size", t->typ.size, 0);
  dump_field_int(di, "algn", (int32_t) t->typ.align);
}

/* The fields every node of its class has; true when the language's
   hook wrote the node itself. */
static bool dump_class_fields(tree_dump_info *di, tree t)
{
  char cls = tree_code_class(t->code);
  // These four class letters mark expressions. Unary, binary and comparison codes get their
  // operands here, while 'e' codes have differing layouts and wait for dump_expression.
  if (cls == 'e' || cls == '<' || cls == '1' || cls == '2') {
    dump_field_type(di, t);
    switch (cls) {
    case '1':
      dump_field_node(di, "op 0", tree_operand(t, 0), 0);
      break;
    case '2':
    case '<':
      dump_field_node(di, "op 0", tree_operand(t, 0), 0);
      dump_field_node(di, "op 1", tree_operand(t, 1), 0);
      break;
    case 'e':
      break;                    /* by code below */
    // Reached only if a letter is added to the test above without a case in this switch.
    default:
      abort_with_location("tree-dump", __LINE__, "dequeue_and_dump");
    }
  } else if (cls == 'd')
    dump_declaration(di, t);
  else if (cls == 't')
    dump_type_header(di, t);
  else if (cls == 'c')
    dump_field_type(di, t);
  // The hook runs after the common fields are written; a nonzero result makes dequeue_and_dump
  // skip dump_by_code.
  return language_hooks->dump_language_tree(di, t) != 0;
}

// Labels operands 0 to n - 1 in order. The names array must have at least n entries, and null
// operands leave no trace.
static void dump_operands(tree_dump_info *di, tree t, const char *const *names, int n)
{
  for (int i = 0; i < n; i++)
    dump_field_node(di, names[i], tree_operand(t, i), 0);
}

static void dump_variable_fields(tree_dump_info *di, tree t)
{
  // A parameter's initial field is labelled as an argument type, not as an initializer.
  if (t->code == PARM_DECL)
    dump_field_node(di, "argt", t->decl.initial, 0);
  else
    dump_field_node(di, "init", t->decl.initial, 0);
  dump_field_node(di, "size", t->decl.size, 0);
  dump_field_int(di, "algn", (int32_t) t->decl.a.align);
  if (t->code == FIELD_DECL) {
    if (t->decl.bit_field_flag)
      dump_word(di, "bitfield");
    // The bit position is asked for only once the field has an offset.
    if (decl_field_offset(t))
      dump_field_node(di, "bpos", field_bit_offset(t), 0);
  } else if (t->code == VAR_DECL || t->code == PARM_DECL) {
    dump_field_int(di, "used", t->f.used_flag);
    if (t->decl.regdecl_flag)
      dump_word(di, "register");
  }
}

// The same storage means different things by type code: values holds enumerators, parameters, an
// array's domain or a record's fields, and maxval holds an upper bound, a method's class or a
// record's functions. The label tells which reading applies.
static void dump_type_fields(tree_dump_info *di, tree t)
{
  switch (t->code) {
  case INTEGER_TYPE:
  case ENUMERAL_TYPE:
    dump_field_int(di, "prec", (int32_t) t->typ.precision);
    if (t->f.unsigned_flag)
      dump_word(di, "unsigned");
    dump_field_node(di, "min", t->typ.minval, 0);
    dump_field_node(di, "max", t->typ.maxval, 0);
    if (t->code == ENUMERAL_TYPE)
      dump_field_node(di, "csts", t->typ.values, 0);
    break;
  case REAL_TYPE:
    dump_field_int(di, "prec", (int32_t) t->typ.precision);
    break;
  case POINTER_TYPE:
    dump_field_node(di, "ptd", t->type, 0);
    break;
  case REFERENCE_TYPE:
    dump_field_node(di, "refd", t->type, 0);
    break;
  case METHOD_TYPE:
  case FUNCTION_TYPE:
    if (t->code == METHOD_TYPE)
      dump_field_node(di, "clas", t->typ.maxval, 0);
    dump_field_node(di, "retn", t->type, 0);
    dump_field_node(di, "prms", t->typ.values, 0);
    break;
  case ARRAY_TYPE:
    dump_field_node(di, "elts", t->type, 0);
    dump_field_node(di, "domn", t->typ.values, 0);
    break;
  case RECORD_TYPE:
  case UNION_TYPE:
    dump_word(di, t->code == RECORD_TYPE ? "struct" : "union");
    dump_field_node(di, "flds", t->typ.values, 0);
    dump_field_node(di, "fncs", t->typ.maxval, 0);
    // The 1 makes the node's record come out in the binfo layout, if this is the first reference
    // to it.
    dump_field_node(di, "binf", t->typ.binfo, 1);
    break;
  default:
    break;
  }
}

// Writes the line, the operands by statement code, and the link to the next statement. Codes
// without a branch still get the line and the link.
static void dump_statement(tree_dump_info *di, tree t)
{
  static const char *const if_names[] = {"cond", "then", "else"};
  static const char *const for_names[] = {"init", "cond", "expr", "body"};
  // Serves both while and switch, which share the operand order.
  static const char *const loop_names[] = {"cond", "body"};
  tree_code code = t->code;
  if (code != CASE_LABEL)
    dump_statement_line(di, t);
  if (code == EXPR_STMT || code == RETURN_STMT)
    dump_field_node(di, "expr", tree_operand(t, 0), 0);
  else if (code == COMPOUND_STMT)
    dump_field_node(di, "body", tree_operand(t, 0), 0);
  else if (code == DECL_STMT)
    dump_field_node(di, "decl", tree_operand(t, 0), 0);
  else if (code == IF_STMT)
    dump_operands(di, t, if_names, 3);
  else if (code == FOR_STMT)
    dump_operands(di, t, for_names, 4);
  else if (code == WHILE_STMT || code == SWITCH_STMT)
    dump_operands(di, t, loop_names, 2);
  else if (code == DO_STMT) {
    // Operands are stored condition first, as for while, but written in source order with the body
    // first.
    dump_field_node(di, "body", tree_operand(t, 1), 0);
    dump_field_node(di, "cond", tree_operand(t, 0), 0);
  } else if (code == GOTO_STMT)
    dump_field_node(di, "dest", tree_operand(t, 0), 0);
  else if (code == LABEL_STMT)
    dump_field_node(di, "labl", tree_operand(t, 0), 0);
  else if (code == ASM_STMT) {
    // Operand 0 serves as a flag here: non-null means volatile.
    if (tree_operand(t, 0))
      dump_word(di, "volatile");
    dump_field_node(di, "strg", tree_operand(t, 1), 0);
    dump_field_node(di, "outs", tree_operand(t, 2), 0);
    dump_field_node(di, "ins", tree_operand(t, 3), 0);
    dump_field_node(di, "clbr", tree_operand(t, 4), 0);
  } else if (code == SCOPE_STMT) {
    // lang_flag_0 tells the opening of a scope from its end. Below, "clnp" is written when
    // lang_flag_3 is clear.
    dump_word(di, t->f.lang_flag_0 ? "begn" : "end");
    if (!tree_operand(t, 0))
      dump_word(di, "null");
    if (!t->f.lang_flag_3)
      dump_word(di, "clnp");
  } else if (code == CASE_LABEL) {
    dump_field_node(di, "low", tree_operand(t, 0), 0);
    dump_field_node(di, "high", tree_operand(t, 1), 0);
  } else if (code == CLEANUP_STMT) {
    dump_field_node(di, "decl", tree_operand(t, 0), 0);
    dump_field_node(di, "expr", tree_operand(t, 1), 0);
  }
  dump_statement_next(di, t);
}

// Writes operands for codes whose meaning depends on the code. A code of class '1', '2' or '<'
// already had them written by dump_class_fields, so listing it here would print them twice.
static void dump_expression(tree_dump_info *di, tree t)
{
  static const char *const op_names[] = {"op 0", "op 1", "op 2"};
  switch (t->code) {
  case INDIRECT_REF: case CLEANUP_POINT_EXPR: case TRUTH_NOT_EXPR:
  case SAVE_EXPR: case ADDR_EXPR:
    dump_operands(di, t, op_names, 1);
    break;
  case COMPONENT_REF: case ARRAY_REF: case COMPOUND_EXPR: case MODIFY_EXPR:
  case INIT_EXPR: case TRUTH_ANDIF_EXPR: case TRUTH_ORIF_EXPR:
  case PREDECREMENT_EXPR: case PREINCREMENT_EXPR: case POSTDECREMENT_EXPR:
  case POSTINCREMENT_EXPR:
    dump_operands(di, t, op_names, 2);
    break;
  case COND_EXPR:
    dump_operands(di, t, op_names, 3);
    break;
  case CALL_EXPR:
    dump_field_node(di, "fn", tree_operand(t, 0), 0);
    dump_field_node(di, "args", tree_operand(t, 1), 0);
    break;
  case CONSTRUCTOR:
    dump_field_node(di, "elts", tree_operand(t, 1), 0);
    break;
  case BIND_EXPR:
    dump_field_node(di, "vars", tree_operand(t, 0), 0);
    dump_field_node(di, "body", tree_operand(t, 1), 0);
    break;
  case LOOP_EXPR:
    dump_field_node(di, "body", tree_operand(t, 0), 0);
    break;
  case EXIT_EXPR:
    dump_field_node(di, "cond", tree_operand(t, 0), 0);
    break;
  case TARGET_EXPR:
    dump_field_node(di, "decl", tree_operand(t, 0), 0);
    dump_field_node(di, "init", tree_operand(t, 1), 0);
    dump_field_node(di, "clnp", tree_operand(t, 2), 0);
    // Two fields of this record carry the label "init": operand 1 and, after the cleanup, operand
    // 3.
    dump_field_node(di, "init", tree_operand(t, 3), 0);
    break;
  case EXPR_WITH_FILE_LOCATION:
    dump_field_node(di, "expr", tree_operand(t, 0), 0);
    break;
  default:
    // Statement codes are tested outside the switch; any other unlisted code adds nothing here.
    if (t->code == STMT_EXPR)
      dump_field_node(di, "stmt", tree_operand(t, 0), 0);
    else if (is_c_statement_code(t->code))
      dump_statement(di, t);
    break;
  }
}

static void dump_by_code(tree_dump_info *di, tree t)
{
  switch (t->code) {
  case IDENTIFIER_NODE:
    dump_field_string(di, "strg", identifier_string(t));
    dump_field_int(di, "lngt", (int32_t) identifier_length(t));
    break;
  case TREE_LIST:
    dump_field_node(di, "purp", t->list.purpose, 0);
    dump_field_node(di, "valu", t->list.value, 0);
    dump_field_node(di, "chan", t->chain, 0);
    break;
  case TREE_VEC:
    dump_field_int(di, "lngt", t->vec.length);
    // Elements are labelled by position and null ones are skipped, so a gap in the labels marks an
    // empty slot.
    for (int i = 0; i < t->vec.length; i++) {
      char name[16];
      snprintf(name, sizeof name, "%u", (unsigned) i);
      dump_field_node(di, name, t->vec.elements[i], 0);
    }
    break;
  case CONST_DECL:
    dump_field_node(di, "cnst", t->decl.initial, 0);
    break;
  case VAR_DECL: case PARM_DECL: case RESULT_DECL: case FIELD_DECL:
    dump_variable_fields(di, t);
    break;
  case FUNCTION_DECL:
    dump_field_node(di, "args", t->decl.arguments, 0);
    if (t->decl.external_flag)
      dump_word(di, "undefined");
    dump_word(di, t->f.public_flag ? "extern" : "static");
    // A slim dump leaves out function bodies except that of the root, which dump_flag_set_p
    // exempts.
    if (t->decl.lang_specific && !dump_flag_set_p(di, TREE_DUMP_SLIM, t))
      dump_field_node(di, "body", t->decl.saved_tree, 0);
    break;
  case INTEGER_CST:
    // The high half appears only when nonzero. Both halves print as signed 32-bit values, so a low
    // half with all 32 bits set shows as -1.
    if (int_cst_high(t))
      dump_field_int(di, "high", (int32_t) int_cst_high(t));
    dump_field_int(di, "low", (int32_t) int_cst_low(t));
    break;
  case STRING_CST:
    fprintf(di->stream, "strg: %-7s ", t->str.pointer);
    // Gives the stored length, which can exceed the printed text because %s stops at the first
    // zero byte.
    dump_field_int(di, "lngt", t->str.length);
    break;
  default:
    if (type_p(t))
      dump_type_fields(di, t);
    else
      dump_expression(di, t);
    break;
  }
}

// Takes the first node off the queue and writes its whole record. The queue must not be empty.
void dequeue_and_dump(tree_dump_info *di)
{
  dump_queue_link *link = di->head;
  di->head = link->next;
  if (!di->head)
    di->tail = nullptr;
  // The link is free for reuse from here, and the first new node a field writer queues will
  // overwrite its entry. The key and info must therefore be read out of it before any field is
  // written.
  link->next = di->free_links;
  di->free_links = link;
  tree t = (tree) link->entry->key;
  dump_node_info *info = info_of(link->entry);
  di->column = 0;
  dump_write_index(di, info->index);
  fprintf(di->stream, "%-16s ", info->binfo ? "binfo" : node_code_names[t->code]);
  // The index took 8 columns and the padded name 17, which makes 25.
  di->column = START_COLUMN;
  // A binfo is a vector node with a layout of its own, so it bypasses the class fields, the
  // language hook and dump_by_code.
  if (info->binfo) {
    if (t->f.public_flag)
      dump_word(di, "pub");
    else if (t->f.protected_flag)
      dump_word(di, "prot");
    else if (t->f.private_flag)
      dump_word(di, "priv");
    if (t->f.static_flag)
      dump_word(di, "virt");
    dump_field_type(di, t);
    // Element 4 holds the bases; a shorter vector passes null, which writes no field.
    dump_field_node(di, "base", t->vec.length > 4 ? t->vec.elements[4] : nullptr, 0);
  } else if (!dump_class_fields(di, t))
    dump_by_code(di, t);
  if (di->flags & TREE_DUMP_ADDRESS)
    dump_field_pointer(di, "addr", t);
  fputs("\n", di->stream);
}

// Writes the record of root and of every node reached from it. Numbering starts afresh on each
// call, and the stream is left open for the caller.
void dump_tree_to_stream(tree root, uint32_t flags, FILE *stream)
{
  if (!root)
    return;                     /* an empty declaration list: no records */
  tree_dump_info di = {};
  di.stream = stream;
  di.root = root;
  di.flags = flags;
  // Keys compare by address, so two equal but separate nodes get separate records. The callback
  // frees each dump_node_info with the map.
  di.nodes = splay_map_create(splay_map_compare_pointers, nullptr,
                              [](splay_map_value v) { free((void *) v); });
  dump_queue_node(&di, root, 0);
  // Ends because a node is queued only on first sight.
  while (di.head)
    dequeue_and_dump(&di);
  // The queue is empty now, so every link allocated is on the free list.
  for (dump_queue_link *l = di.free_links, *next; l; l = next) {
    next = l->next;
    free(l);
  }
  splay_map_destroy(di.nodes);
}
