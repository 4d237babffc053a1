/* tree/contexts.cc: narrowing of widened operands, declaration contexts,
   the callee of a call, the unique names of file-level functions, and
   set constructors turned into bits and bytes. */
#include "tree/tree.h"

#include "support/support.h"
#include "base/base.h"
#include "tree/tree-internal.h"

// Peels conversions off operands so that arithmetic can run in a narrower type, follows context
// links outward from a node, and builds names and bit images. Both stripping functions may finish
// with a narrower reference to the same field. The name functions read two shared globals when
// called, so a name depends on what they hold by then. Sets are first spread to one byte per
// element and then packed.
static unsigned precision_of(tree t) { return t->type->typ.precision; }

/* A narrower component_ref of the same object and field. */
static tree narrower_component_ref(tree ref, tree type)
{
  tree t = build(COMPONENT_REF, type, tree_operand(ref, 0), tree_operand(ref, 1));
  // Volatility must survive the narrowing, or a volatile access could later be treated as an
  // ordinary one.
  t->f.side_effects_flag = ref->f.side_effects_flag;
  t->f.volatile_flag = ref->f.volatile_flag;
  return t;
}

// op walks inward while win keeps the last operand that may stand for the whole. Take an int made
// from an unsigned short made from a signed char: if 32 bits are wanted the short is returned,
// since the copies of the sign must stop at bit 15; with an 8-bit for_type the char is.
tree strip_widening_conversions(tree op, tree for_type)
{
  tree type = op->type;
  unsigned final_prec = (for_type ? for_type : type)->typ.precision;
  bool uns = for_type && for_type != type && final_prec > type->typ.precision
             && type->f.unsigned_flag;
  tree win = op;
  while (op->code == NOP_EXPR) {
    int change = (int) precision_of(op) - (int) precision_of(tree_operand(op, 0));
    // Bits lost in a truncation matter only if more bits are wanted than it leaves; otherwise the
    // walk goes on through it.
    if (change < 0 && final_prec > precision_of(op))
      break;
    op = tree_operand(op, 0);
    if (change > 0) {
      if (!uns || final_prec <= precision_of(op))
        win = op;
      if ((uns || op->code == NOP_EXPR) && op->type->f.unsigned_flag) {
        uns = true;
        win = op;
      }
    }
  }
  if (op->code != COMPONENT_REF || type->code == REAL_TYPE)
    return win;
  tree field = tree_operand(op, 1);
  if (!field->decl.size || !int_cst_fits_host_p(field->decl.size, 1))
    return win;
  unsigned inner = (unsigned) field->decl.size->int_cst.low;
  bool field_uns = field->f.unsigned_flag;
  tree narrow = language_hooks->type_for_precision(inner, field_uns);
  if (narrow && inner < precision_of(op) && (for_type || !field->decl.bit_field_flag)
      && (!uns || final_prec <= inner || field_uns))
    win = narrower_component_ref(op, narrow);
  return win;
}

// *unsignedp tells how to extend the result back to the operand's width, so one kind of extension
// must cover all the steps. For an int from a signed short from an unsigned char, the walk breaks
// before win moves, and the short is kept.
tree strip_to_narrower_operand(tree op, int *unsignedp)
{
  bool uns = false, first = true;
  tree win = op;
  while (op->code == NOP_EXPR) {
    int change = (int) precision_of(op) - (int) precision_of(tree_operand(op, 0));
    if (change < 0)
      break;
    if (change > 0) {
      op = tree_operand(op, 0);
      bool op_uns = op->type->f.unsigned_flag;
      if (first)
        uns = op_uns;
      else if (uns != op_uns)
        break;
      first = false;
    } else {
      if (first)
        uns = op->type->f.unsigned_flag;
      first = false;
      op = tree_operand(op, 0);
    }
    win = op;
  }
  if (op->code == COMPONENT_REF && op->type->code != REAL_TYPE) {
    tree field = tree_operand(op, 1);
    if (field->decl.size && int_cst_fits_host_p(field->decl.size, 1)) {
      unsigned inner = (unsigned) field->decl.size->int_cst.low;
      tree narrow = language_hooks->type_for_precision(inner, op->f.unsigned_flag);
      if (inner < precision_of(op) && !field->decl.bit_field_flag
          && (first || uns == (bool) field->f.unsigned_flag) && narrow) {
        if (first)
          uns = field->f.unsigned_flag;
        win = narrower_component_ref(op, narrow);
      }
    }
  }
  *unsignedp = uns;
  return win;
}

tree containing_scope_of(tree node)
{
  return type_p(node) ? node->typ.context : node->decl.context;
}

tree enclosing_function_decl(tree node)
{
  if (node->code == ERROR_MARK)
    return nullptr;
  tree context;
  // A function with a vindex takes its context from the type its first parameter points to, so its
  // argument list must not be empty.
  if (node->code == SAVE_EXPR)
    context = tree_operand(node, 1);
  else if (node->code == FUNCTION_DECL && node->decl.vindex)
    context = node->type->typ.values->list.value->type->typ.main_variant;
  else
    context = node->decl.context;
  while (context && context->code != FUNCTION_DECL) {
    if (context->code == BLOCK)
      context = context->block.supercontext;
    else
      context = containing_scope_of(context);
  }
  return context;
}

// Looks outward through functions and blocks, so a local variable of a member function gives the
// class. A context of another kind aborts.
tree decl_type_context(tree decl)
{
  tree context = decl->decl.context;
  while (context) {
    switch (context->code) {
    case RECORD_TYPE: case UNION_TYPE: case QUAL_UNION_TYPE:
      return context;
    case TYPE_DECL: case FUNCTION_DECL:
      context = context->decl.context;
      break;
    case BLOCK:
      context = context->block.supercontext;
      break;
    default:
      tree_abort();
    }
  }
  return nullptr;
}

tree get_callee_fndecl(tree call)
{
  if (call->code != CALL_EXPR)
    tree_abort();
  tree addr = strip_mode_preserving_nops(tree_operand(call, 0));
  // A call through a readonly, non-volatile variable is resolved by its initializer: a const
  // pointer set to &f yields f. One such step is taken.
  if (decl_p(addr) && addr->code != FUNCTION_DECL && addr->f.readonly_flag
      && !addr->f.volatile_flag && addr->decl.initial)
    addr = addr->decl.initial;
  if (addr->code == ADDR_EXPR && tree_operand(addr, 0)->code == FUNCTION_DECL)
    return tree_operand(addr, 0);
  return nullptr;
}

const char *first_global_object_name;
const char *weak_global_object_name;

tree file_function_name_for_kind(int letter)
{
  char kind[2] = {(char) letter, 0};
  return file_function_name_from_text(kind);
}

tree file_function_name_from_text(const char *kind)
{
  const char *unit = first_global_object_name;
  char *made = nullptr;
  if (!unit) {
    const char *weak = weak_global_object_name ? weak_global_object_name : "";
    const char *file = main_source_name ? main_source_name
                                                : current_input_file;
    if (!file)
      file = "";
    made = (char *) malloc_or_exit(strlen(weak) + strlen(file) + 7);
    strcpy(made, weak);
    strcat(made, file);
    append_random_suffix(made + strlen(made));
    unit = made;
  }
  size_t size = strlen(kind) + strlen(unit) + 12;
  char *name = (char *) malloc_or_exit(size);
  snprintf(name, size, "_GLOBAL__%s_%s", kind, unit);
  // A made-up unit contains a file name, so src/a-b.c must become src_a_b.c. With a one-letter
  // kind the prefix is 11 characters long and is skipped.
  if (unit != first_global_object_name)
    sanitize_symbol_name(name + 11);
  tree id = identifier_for_text(name);
  free(name);
  free(made);
  return id;
}

// buffer needs room for seven bytes. The suffix is derived from the status of the main file, and a
// nonzero value is kept, so that later calls give the same text. If the status can't be had, the
// value 1 gives baaaaa.
void append_random_suffix(char *buffer)
{
  static const char alphabet[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  static uint64_t value;
  if (!value) {
    const char *file = main_source_name ? main_source_name
                                                : current_input_file;
    host_file_status st = {};
    if (!file || host_stat(file, &st) != 0)
      value = 1;
    else
      value = (uint64_t) (st.words[0] ^ st.words[1] ^ st.words[2]);
  }
  uint64_t v = value;
  for (int k = 0; k < 6; k++) {
    buffer[k] = alphabet[v % 62];
    v /= 62;
  }
  buffer[6] = 0;
}

void sanitize_symbol_name(char *text)
{
  for (char *p = text; *p; p++) {
    char c = *p;
    bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')
                || (c >= '0' && c <= '9') || c == '$' || c == '.';
    if (!keep)
      *p = '_';
  }
}

// bits has one byte per element, counted from the domain's minimum: with a minimum of 10, the
// range 11..13 sets bits[1] to bits[3]. Non-constant elements are skipped and returned as a list,
// last one first.
tree get_set_constructor_bits(tree constructor, char *bits, int n)
{
  tree domain = constructor->type->typ.values;
  int64_t base = tree_low_cst(domain->typ.minval, 0);
  tree non_constant = nullptr;
  memset(bits, 0, n);
  for (tree e = tree_operand(constructor, 1); e; e = e->chain) {
    tree start = e->list.purpose, value = e->list.value;
    if (!int_cst_fits_host_p(value, 0) || (start && !int_cst_fits_host_p(start, 0))) {
      non_constant = cons_list_node(start, value, non_constant);
      continue;
    }
    if (start) {
      int64_t lo = tree_low_cst(start, 0) - base, hi = tree_low_cst(value, 0) - base;
      if (lo < 0 || lo >= n || hi < 0 || hi >= n)
        tree_abort();
      for (int64_t i = lo; i <= hi; i++)
        bits[i] = 1;
    } else {
      int64_t i = tree_low_cst(value, 0) - base;
      if (i < 0 || i >= n)
        report_error("invalid initializer for bit string");
      else
        bits[i] = 1;
    }
  }
  return non_constant;
}

// Element i becomes bit i % 8 of byte i / 8, lowest bit first: element 10 sets the value 4 in byte
// 1.
tree set_constructor_to_bytes(tree constructor, unsigned char *bytes, int count)
{
  int n = 8 * count;
  char *bits = (char *) malloc_or_exit(n ? n : 1);
  tree non_constant = get_set_constructor_bits(constructor, bits, n);
  memset(bytes, 0, count);
  for (int i = 0; i < n; i++)
    if (bits[i])
      bytes[i / 8] |= (unsigned char) (1u << (i % 8));
  free(bits);
  return non_constant;
}
