/* expand/stmt-asm.cc: asm statements: the plain template insn, and asm
   with operands: constraint checks, named operands, the operand insn. */
#include <alloca.h>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "config/i386/i386.h"
#include "expand/expand-internal.h"
#include "base/base.h"
#include "tree/tree.h"

// Turns asm statements into RTL, either a bare template insn or a PARALLEL of output sets and
// clobbers. For a statement with operands, expand_asm_operands first checks counts and names, then
// replaces names by numbers, which also fills the constraint array that the later steps read. A
// first pass over the operands validates constraints and marks those that must be addressable; a
// second pass expands them, emits the insn and copies results to their real places. The in-out
// outputs found in the first pass become extra inputs at the end of the input vector. Constraint
// text kept in the insn is pooled, so it outlives the working buffers.
enum { asm_operand_limit = 30, asm_alternative_limit = 30 };

// An operand node holds its expression in value, while its purpose is a nested node with the
// operand name as purpose and the constraint string as value.
static const char *list_constraint(tree node)
{
  return node->list.purpose->list.value->str.pointer;
}

// Null when the operand was written without a bracketed name.
static tree list_name(tree node) { return node->list.purpose->list.purpose; }

void expand_simple_asm(tree string, int is_volatile)
{
  // The template may arrive as the address of a string constant, and the string itself is what is
  // needed.
  if (string->code == ADDR_EXPR)
    string = tree_operand(string, 0);
  rtx body = make_rtx_s(ASM_INPUT, VOIDmode, string->str.pointer);
  body->volatil = is_volatile != 0;
  emit_insn_at_end(body);
  forget_last_expression();
}

int count_char_occurrences(int c, const char *text)
{
  int n = 0;
  for (; *text; text++)
    n += *text == c;
  return n;
}

bool check_asm_alternative_counts(tree outputs, tree inputs)
{
  if (!outputs && !inputs)
    return true;
  // One operand serves as the reference, the first output or else the first input, and the others
  // must have as many commas: beside "r,m" an operand with plain "r" is reported.
  int n = count_char_occurrences(',', list_constraint(outputs ? outputs : inputs));
  // N counts commas, one fewer than the alternatives, so the limit of 30 alternatives is 29
  // commas.
  if (n > asm_alternative_limit - 1)
    report_error("too many alternatives in `asm'");
  for (tree lists[2] = {outputs, inputs}, *l = lists; l < lists + 2; l++)
    for (tree t = *l; t; t = t->chain)
      if (count_char_occurrences(',', list_constraint(t)) != n)
        report_error("operand constraints for `asm' differ in number of alternatives");
  return true;
}

static void check_names_against(tree node, tree rest)
{
  // Names are compared as identifier nodes, by pointer and not by spelling. Unnamed operands are
  // never duplicates.
  tree name = list_name(node);
  if (!name)
    return;
  for (; rest; rest = rest->chain)
    if (list_name(rest) == name)
      report_error("duplicate asm operand name '%s'", identifier_string(name));
}

bool check_asm_operand_names(tree outputs, tree inputs)
{
  // Each node is compared only with those after it in its own list, and inputs also with all
  // outputs, so every pair is looked at once and a name is unique across both lists.
  for (tree t = outputs; t; t = t->chain)
    check_names_against(t, t->chain);
  for (tree t = inputs; t; t = t->chain) {
    check_names_against(t, t->chain);
    check_names_against(t, outputs);
  }
  return true;
}

/* The number of the operand named by the bracketed text at P (which holds
   "["), written in place of the brackets; answers the position after it. */
char *resolve_operand_name_1(char *p, tree outputs, tree inputs)
{
  char *close = strchr(p, ']');
  if (!close)
    report_error("missing close brace for named operand");
  // The length of the name without its brackets: 2 for "[ab]".
  size_t length = close - p - 1;
  int number = 0;
  tree found = nullptr;
  // Numbers run on from the outputs into the inputs, and counting stops at the match. With outputs
  // [a] and [b] and input [c], the name c becomes 2.
  for (tree lists[2] = {outputs, inputs}, *l = lists; l < lists + 2 && !found; l++)
    for (tree t = *l; t && !found; t = t->chain, number += !found) {
      tree name = list_name(t);
      if (name && identifier_length(name) == length
          && memcmp(identifier_string(name), p + 1, length) == 0)
        found = t;
    }
  if (!found) {
    *close = 0;
    report_error("undefined named operand '%s'", p + 1);
  }
  char digits[16];
  int written = snprintf(digits, sizeof digits, "%d", number);
  // The digits are written over the bracketed text, so they may not reach beyond the closing
  // bracket. This also keeps them from overwriting the tail before it is moved.
  if (p + written > close)
    abort_with_location("stmt", __LINE__, "resolve_operand_name_1");
  memcpy(p, digits, written);
  // Closes the gap, with the extra byte carrying the terminator along: "[b]x" becomes "1x". The
  // text never grows, so it can be edited in place.
  memmove(p + written, close + 1, strlen(close + 1) + 1);
  return p + written;
}

static const char *resolve_input_constraint(const char *constraint, tree outputs, tree inputs)
{
  // A constraint without names is returned as it is, with no copy made.
  if (!strchr(constraint, '['))
    return constraint;
  char *copy = strdup(constraint);
  for (char *p = copy; (p = strchr(p, '[')); )
    p = resolve_operand_name_1(p, outputs, inputs);
  // The working copy is freed below, while the constraint ends up in the insn and needs the pooled
  // text.
  const char *pooled = pool_string_copy(copy, strlen(copy));
  free(copy);
  return pooled;
}

tree substitute_asm_operand_names(tree string, tree outputs, tree inputs,
                                  const char **constraints)
{
  char *copy = strdup(string->str.pointer);
  // Handles both "%[name]" and a name after a one-letter modifier, such as "%k[name]", which
  // becomes "%k0" for operand 0. The modifier stays, because only the text from the bracket on is
  // replaced.
  for (char *p = copy; (p = strchr(p, '%')); ) {
    if (p[1] == '[')
      p = resolve_operand_name_1(p + 1, outputs, inputs);
    else if (isalpha((unsigned char) p[1]) && p[2] == '[')
      p = resolve_operand_name_1(p + 2, outputs, inputs);
    else
      p++;
  }
  tree result = make_string_constant((int32_t) strlen(copy), copy);
  result->type = string->type;
  free(copy);
  int i = 0;
  // CONSTRAINTS must have room for all outputs and inputs; outputs come first, so index and
  // operand number agree. Only input constraints may refer to operands by name. Output constraints
  // are stored as written, and a bracket in one is reported by the output check.
  for (tree t = outputs; t; t = t->chain)
    constraints[i++] = list_constraint(t);
  for (tree t = inputs; t; t = t->chain)
    constraints[i++] = resolve_input_constraint(list_constraint(t), outputs, inputs);
  return result;
}

/* The target's register-class letters as constraint checking sees them. */
static bool register_class_letter_p(int c)
{
  // strchr also matches the terminator, so C must not be 0; note_letter is reached only with
  // letters.
  if (strchr("rRqQabcdADS", c))
    return true;
  uint32_t f = target_flag_word;
  // These letters count as registers when either of the two x87 flags is on.
  if (strchr("ftu", c))
    return (f & (MASK_80387 | MASK_FP_RET_IN_387)) != 0;
  if (c == 'x')
    return (f & (MASK_SSE | MASK_SSE2)) != 0;
  if (c == 'Y')
    return (f & MASK_SSE2) != 0;
  if (c == 'y')
    return (f & MASK_MMX) != 0;
  return false;
}

static void note_letter(int c, bool *allows_mem, bool *allows_reg)
{
  // A letter that is no register class under the current flags says nothing definite about the
  // operand, so it is treated like "g": with both SSE flags off, "x" allows memory as well as a
  // register.
  if (register_class_letter_p(c)) {
    *allows_reg = true;
  } else {
    *allows_reg = true;
    *allows_mem = true;
  }
}

/* WARN: give the position warning (the second check of a constraint
   does not repeat it). */
static bool check_output_constraint_1(const char **constraint_p, int number, int ninputs,
                                      int noutputs, bool *allows_mem, bool *allows_reg,
                                      bool *is_inout, bool warn)
{
  const char *constraint = *constraint_p;
  *allows_mem = *allows_reg = false;
  const char *p = strchr(constraint, '=');
  if (!p)
    p = strchr(constraint, '+');
  // The code below reads through P, so it depends on report_error not coming back from here.
  if (!p)
    report_error("output operand constraint lacks `='");
  *is_inout = *p == '+';
  size_t length = strlen(constraint);
  // The text is rewritten so that it always starts with "=". An in-out constraint is rewritten
  // even when its "+" is in place, as the insn describes the read half by a separate matching
  // input.
  if (p != constraint || *is_inout) {
    if (p != constraint && warn)
      report_warning("output constraint `%c' for operand %d is not at the beginning", *p,
                     number);
    char *copy = (char *) alloca(length + 1);
    memcpy(copy, constraint, length + 1);
    // Swaps the marker with the first character: "&=r" becomes "=&r". The order of the two stores
    // matters for "+r", where both hit position 0 and the "=" has to win, giving "=r".
    copy[p - constraint] = constraint[0];
    copy[0] = '=';
    *constraint_p = constraint = pool_string_copy(copy, length);
  }
  // Starts after the leading "=". Commas are skipped without resetting the flags, so the answer
  // covers all alternatives together: "=r,m" allows both a register and memory.
  for (const char *q = constraint + 1; *q; q++) {
    int c = (unsigned char) *q;
    if (c == '+' || c == '=')
      report_error("operand constraint contains incorrectly positioned '+' or '='");
    else if (c == '%') {
      // "%" lets an operand be exchanged with the next one, so the last operand cannot carry it.
      if (number + 1 == ninputs + noutputs)
        report_error("`%%' constraint used with last operand");
    } else if (strchr("Vmo<>", c))
      *allows_mem = true;
    else if (strchr("?!*&#,sin", c) || (c >= 'E' && c <= 'P'))
      ;
    else if (isdigit(c) || c == '[')
      report_error("matching constraint not valid in output operand");
    else if (c == 'g' || c == 'X')
      *allows_reg = *allows_mem = true;
    else if (c == 'p' || c == 'r')
      *allows_reg = true;
    else if (isalpha(c))
      note_letter(c, allows_mem, allows_reg);
  }
  return true;
}

bool check_output_constraint(const char **constraint_p, int number, int ninputs,
                             int noutputs, bool *allows_mem, bool *allows_reg,
                             bool *is_inout)
{
  // The checking entry point, which gives the position warning; expand_asm_output later repeats
  // the check with the warning off.
  return check_output_constraint_1(constraint_p, number, ninputs, noutputs, allows_mem,
                                   allows_reg, is_inout, true);
}

bool check_input_constraint(const char **constraint_p, int number, int ninputs,
                            int noutputs, int ninout, const char *const *constraints,
                            bool *allows_mem, bool *allows_reg)
{
  // Q is the text being scanned and OWN the operand's own constraint. They differ once a matching
  // number has sent the scan into an output's constraint, where "=", "+" and "&" are legitimate;
  // hence the tests of q against own.
  const char *own = *constraint_p, *q = own;
  *allows_mem = *allows_reg = false;
  for (size_t j = 0; q[j]; j++) {
    int c = (unsigned char) q[j];
    if (c == '+' || c == '=' || c == '&') {
      if (q == own)
        report_error("input operand constraint contains `%c'", c);
    } else if (c == '%') {
      // NINPUTS already includes the inputs added for in-out outputs, so the difference is the
      // number of inputs as written.
      if (q == own && number + 1 == ninputs - ninout)
        report_error("`%%' constraint used with last operand");
    } else if (strchr("Vmo", c)) {
      *allows_mem = true;
    } else if (strchr("<>?!*#,sin", c) || (c >= 'E' && c <= 'P')) {
    } else if (isdigit(c)) {
      /* Saturating read: any number not below the output count is invalid. */
      size_t end = j;
      // Stopping once K reaches the output count keeps long digit strings from overflowing and
      // still leaves an invalid value. With 2 outputs, "123" gives 1, then 12, and stays there.
      long k = 0;
      while (isdigit((unsigned char) q[end])) {
        if (k < noutputs)
          k = k * 10 + (q[end] - '0');
        end++;
      }
      if (k >= noutputs)
        report_error("matching constraint references invalid operand number");
      // When the number is the whole constraint, optionally after "%", the output's constraint
      // takes its place, also for the caller through *constraint_p. For "0" with output "=r", the
      // scan goes on in "=r" and finds a register allowed. The scan ends because output
      // constraints, already checked, contain no digits.
      if (!q[end] && (j == 0 || (j == 1 && q[0] == '%'))) {
        q = *constraint_p = constraints[k];
        // The loop's increment follows the continue, so scanning resumes at index 1, past the
        // output's leading marker.
        j = 0;
        continue;
      }
      // Leaves J on the last digit, since the loop's increment then moves to the character after
      // the number. This is the path for "0,0" or "0m".
      j = end - 1;
      *allows_reg = true;
    } else if (c == 'p' || c == 'r') {
      *allows_reg = true;
    } else if (c == 'g' || c == 'X') {
      *allows_reg = *allows_mem = true;
    } else if (!isalpha(c)) {
      report_error("invalid punctuation `%c' in constraint", c);
    } else {
      note_letter(c, allows_mem, allows_reg);
    }
  }
  return true;
}

/* ---- expand_asm_operands ---- */

/* Per-statement working arrays, sized by the operand counts. */
struct asm_statement_arrays {
  const char **constraints;     /* outputs first */
  // What the insn itself writes: the operand's own location, a pseudo or a temporary.
  rtx *output_rtx;
  // Null, or the place the pseudo's value is copied to after the insn.
  rtx *real_output;
  // For each in-out output in order, its operand number. Only the first entries, as many as there
  // are in-out outputs, are set.
  int *inout_number;
  // Runs parallel to inout_number; the mode comes from the operand's type, not from its rtx.
  machine_mode *inout_mode;
};

/* Counts the clobbers (at least the three added ones), rejecting unknown
   register names. */
static int count_asm_clobbers(tree clobbers)
{
  int n = 0;
  for (tree t = clobbers; t; t = t->chain) {
    const char *name = t->list.value->str.pointer;
    int r = register_number_for_name(name);
    // asm_operands_pattern applies the same two tests when it fills the vector sized by this
    // count, so both must change together. The value -4 stands for memory, which has no register
    // number. Other negative values add nothing to the insn.
    if (r >= 0 || r == -4)
      n++;
    else if (r == -2)
      report_error("unknown register name `%s' in `asm'", name);
  }
  return n;
}

static bool decl_reg_of_other_mode_p(tree val)
{
  // True when a variable lives in a register whose mode is not that of its type, so the register
  // cannot serve directly as an operand of the type's mode.
  rtx r = decl_p(val) ? val->decl.rtl : nullptr;
  return r && rtx_code_of(r) == REG && rtx_mode_of(r) != type_mode(val->type);
}

/* First pass over the outputs; false when an operand has the error type.
   Answers the in-out count in *NINOUT. */
static bool scan_asm_outputs(tree outputs, int noutputs, int ninputs,
                             asm_statement_arrays *a, int *ninout)
{
  int i = 0;
  for (tree t = outputs; t; t = t->chain, i++) {
    tree val = t->list.value;
    // A local copy of the pointer is checked, so the array keeps the original text. The second
    // pass must still see the "+" there to recognize an in-out operand.
    const char *constraint = a->constraints[i];
    bool mem, reg, inout;
    if (val->type == error_mark_node())
      return false;
    if (!check_output_constraint(&constraint, i, ninputs, noutputs, &mem, &reg, &inout))
      return false;
    // An operand that cannot be in a register needs an address, and this has to be known before
    // its expansion picks a location for it.
    if (!reg && (mem || inout || decl_reg_of_other_mode_p(val)))
      language_hooks->note_address_taken(val);
    *ninout += inout;
  }
  return true;
}

static bool scan_asm_inputs(tree inputs, int noutputs, int ninputs, int ninout,
                            asm_statement_arrays *a)
{
  int i = 0;
  for (tree t = inputs; t; t = t->chain, i++) {
    tree val = t->list.value;
    const char *constraint = a->constraints[i + noutputs];
    bool mem, reg;
    if (val->type == error_mark_node())
      return false;
    check_input_constraint(&constraint, i, ninputs, noutputs, ninout, a->constraints, &mem,
                           &reg);
    // Memory only, as with "m". With "g" a register is acceptable too, so the variable is not
    // forced into memory.
    if (mem && !reg)
      language_hooks->note_address_taken(val);
  }
  return true;
}

static bool output_in_place_p(tree val, bool mem, bool reg, bool inout)
{
  // Decides whether the operand's own location is used. For "=r" on a pointer dereference all
  // tests fail and a temporary is needed.
  if (val->code == INDIRECT_REF && mem)
    return true;
  if (decl_p(val) && (mem || (val->decl.rtl && rtx_code_of(val->decl.rtl) == REG))
      && !decl_reg_of_other_mode_p(val))
    return true;
  // An in-out operand is expanded in place even when only a register is allowed, since its old
  // value has to be read; expand_asm_output then puts a pseudo in front of it.
  return !reg || inout;
}

/* Second pass over one output: its rtx, and the real location when a
   pseudo stands in for it. */
static void expand_asm_output(tree t, int i, int noutputs, int ninputs,
                              asm_statement_arrays *a, int *ninout)
{
  tree val = t->list.value;
  bool mem, reg, inout;
  // This time the array element itself is rewritten, so that the insn and inout_matching_text see
  // the form that starts with "=".
  if (!check_output_constraint_1(&a->constraints[i], i, ninputs, noutputs, &mem, &reg,
                                 &inout, false))
    abort_with_location("stmt", __LINE__, "expand_asm_operands");
  int saved = complex_pseudos_as_pairs;
  complex_pseudos_as_pairs = 0;
  a->real_output[i] = nullptr;
  if (output_in_place_p(val, mem, reg, inout)) {
    rtx op = expand_expr(val, nullptr, VOIDmode, MODIFIER_WRITE);
    a->output_rtx[i] = op;
    if (!reg && rtx_code_of(op) != MEM)
      report_error("output number %d not directly addressable", i);
    // Memory where only a register is allowed, or a value in two parts, cannot be the operand
    // itself. A new pseudo takes its place, and real_output remembers where the result belongs.
    if ((!mem && rtx_code_of(op) == MEM) || rtx_code_of(op) == CONCAT) {
      a->real_output[i] = shield_from_increment_queue(op, 1);
      a->output_rtx[i] = gen_reg_rtx(rtx_mode_of(op));
      // The asm reads an in-out operand, so the pseudo must hold the old value before the insn.
      if (inout)
        emit_move_insn(a->output_rtx[i], a->real_output[i]);
    }
  } else {
    a->output_rtx[i] = allocate_temp_for_type(val->type, 0, 0, 1);
    // The node in the caller's list now names the temporary. Nothing here copies it to the
    // original operand, so that store is left to the holder of the list.
    t->list.value = build_tree_from_rtx(val->type, a->output_rtx[i]);
  }
  complex_pseudos_as_pairs = saved;
  if (inout) {
    // Recorded in output order. The running count must end equal to the one from scan_asm_outputs,
    // which sized the input vectors.
    a->inout_number[*ninout] = i;
    a->inout_mode[*ninout] = type_mode(val->type);
    (*ninout)++;
  }
}

/* OP made to satisfy CONSTRAINT where it can be; warns where it cannot. */
static rtx fit_asm_input(rtx op, tree type, const char *constraint, bool mem, bool reg,
                         int number)
{
  // CONSTRAINT is the output's text when the operand had a lone matching number, so the operand is
  // tested against what it must really satisfy.
  if (asm_operand_ok(op, constraint) > 0)
    return op;
  rtx_code code = rtx_code_of(op);
  // A register is tried first, even when memory is allowed too; the steps below serve operands
  // that accept memory only, or neither.
  if (reg)
    return force_into_reg(type_mode(type), op);
  if (!mem)
    report_warning("asm operand %d probably doesn't match constraints", number);
  else if (constant_rtx_p(op))
    return place_in_constant_pool(type_mode(type), op);
  else if (code == REG || code == SUBREG || code == ADDRESSOF || code == CONCAT) {
    // The value is copied to a stack temporary of the const-qualified type, as the asm only reads
    // it.
    tree const_type = type_variant_with_quals(type, type_qualifiers(type) | TYPE_QUAL_CONST);
    rtx memory = allocate_temp_for_type(const_type, 1, 1, 1);
    emit_move_insn(memory, op);
    return memory;
  } else if (!(code == MEM && op->volatil) && !queued_subexpression_p(op))
    report_warning("asm operand %d probably doesn't match constraints", number);
  return op;
}

static void expand_asm_inputs(tree inputs, int noutputs, int ninputs, int ninout,
                              asm_statement_arrays *a, rtx body)
{
  int i = 0;
  for (tree t = inputs; t; t = t->chain, i++) {
    tree val = t->list.value, type = val->type;
    // Two pointers, because the check may replace CONSTRAINT by the matched output's text. The
    // insn has to keep the original "0", which is what ties the operands, while the fitting uses
    // the replacement.
    const char *stored = a->constraints[i + noutputs], *constraint = stored;
    bool mem, reg;
    if (!check_input_constraint(&constraint, i, ninputs, noutputs, ninout, a->constraints,
                                &mem, &reg))
      abort_with_location("stmt", __LINE__, "expand_asm_operands");
    int saved = complex_pseudos_as_pairs;
    complex_pseudos_as_pairs = 0;
    rtx op = expand_expr(val, nullptr, VOIDmode, MODIFIER_NORMAL);
    // A value in two parts is moved into a single register, as it must fill one operand slot.
    if (rtx_code_of(op) == CONCAT)
      op = force_into_reg(rtx_mode_of(op), op);
    op = fit_asm_input(op, type, constraint, mem, reg, i + noutputs);
    complex_pseudos_as_pairs = saved;
    // The operand and constraint vectors run in parallel by index. Their last elements, for the
    // in-out outputs, are filled in by expand_asm_operands_1.
    rtx_vec_elt(body, 3, i) = op;
    rtx_vec_elt(body, 4, i) = make_rtx_s(ASM_INPUT, type_mode(type), stored);
  }
}

/* The insn's parallel: the output sets (or BODY), then the clobbers. */
static rtx asm_operands_pattern(rtx body, int noutputs, int nclobbers, tree clobbers,
                                asm_statement_arrays *a)
{
  // Without outputs the body takes one element of its own; with outputs it appears only through
  // the copies made for each set.
  rtx_vector *v = alloc_rtx_vector((noutputs ? noutputs : 1) + nclobbers);
  int n = 0;
  if (!noutputs)
    v->elem[n++] = body;
  for (int i = 0; i < noutputs; i++) {
    // Each output has its own ASM_OPERANDS with its constraint and number, but all of them share
    // the same two input vectors. A change to those vectors therefore shows up in every set.
    rtx src = make_rtx_ssiEEsi(ASM_OPERANDS, rtx_mode_of(a->output_rtx[i]),
                               rtx_str_op(body, 0), a->constraints[i], i,
                               rtx_vec_op(body, 3), rtx_vec_op(body, 4),
                               rtx_str_op(body, 5), rtx_int_op(body, 6));
    src->volatil = body->volatil;
    v->elem[n++] = make_rtx_ee(SET, VOIDmode, a->output_rtx[i], src);
  }
  for (tree t = clobbers; t; t = t->chain) {
    int r = register_number_for_name(t->list.value->str.pointer);
    if (r >= 0)
      v->elem[n++] = make_rtx_e(CLOBBER, VOIDmode, reg_rtx_for_regno(QImode, r));
    else if (r == -4)
      v->elem[n++] = make_rtx_e(CLOBBER, VOIDmode,
                                make_mem_rtx(BLKmode, make_rtx_0(SCRATCH, VOIDmode)));
  }
  return make_rtx_E(PARALLEL, VOIDmode, v);
}

/* The matching constraint of the input that an in-out output J adds: its
   number once per alternative of the output's constraint ("0,0"), so that
   the operands are tied in every alternative. */
static const char *inout_matching_text(int j, const char *output_constraint)
{
  int alternatives = count_char_occurrences(',', output_constraint) + 1;
  char digits[16];
  int length = snprintf(digits, sizeof digits, "%d", j);
  // Each alternative needs its digits and at most one comma: number 10 with 3 alternatives
  // reserves 3 * 3 = 9 bytes and uses 8 for "10,10,10". No terminator is written, as the pool copy
  // is given the length.
  char *text = (char *) alloca(alternatives * (length + 1));
  char *p = text;
  for (int n = 0; n < alternatives; n++) {
    if (n)
      *p++ = ',';
    memcpy(p, digits, length);
    p += length;
  }
  return pool_string_copy(text, p - text);
}

/* Steps after the checks: outputs, inputs, the in-out inputs, the insn
   and the copies into real outputs. */
static void expand_asm_operands_1(tree string, tree outputs, tree inputs, tree clobbers,
                                  int nclobbers, int is_volatile, const char *file,
                                  int line, asm_statement_arrays *a, int noutputs,
                                  int ninputs, int ninout)
{
  // The extra element keeps the sizes above zero when there are no outputs. These arrays live in
  // this function's frame, so the caller must not use them after the return.
  a->output_rtx = (rtx *) alloca((noutputs + 1) * sizeof(rtx));
  a->real_output = (rtx *) alloca((noutputs + 1) * sizeof(rtx));
  a->inout_number = (int *) alloca((noutputs + 1) * sizeof(int));
  a->inout_mode = (machine_mode *) alloca((noutputs + 1) * sizeof(machine_mode));
  int recorded = 0, i = 0;
  for (tree t = outputs; t; t = t->chain, i++)
    expand_asm_output(t, i, noutputs, ninputs, a, &recorded);
  // NINPUTS counts the written inputs plus one for each in-out output.
  rtx_vector *operands = alloc_rtx_vector(ninputs), *texts = alloc_rtx_vector(ninputs);
  rtx body = make_rtx_ssiEEsi(ASM_OPERANDS, noutputs ? rtx_mode_of(a->output_rtx[0]) : VOIDmode,
                              string->str.pointer, "", 0, operands, texts, file, line);
  body->volatil = is_volatile != 0;
  expand_asm_inputs(inputs, noutputs, ninputs, ninout, a, body);
  int saved = complex_pseudos_as_pairs;
  complex_pseudos_as_pairs = 0;
  // Done only after every operand has been expanded. The in-out slots are left out here, as they
  // are still empty.
  for (int k = 0; k < ninputs - ninout; k++)
    operands->elem[k] = shield_from_increment_queue(operands->elem[k], 0);
  for (int k = 0; k < noutputs; k++)
    a->output_rtx[k] = shield_from_increment_queue(a->output_rtx[k], 1);
  for (int k = 0; k < ninout; k++) {
    int j = a->inout_number[k];
    // The same rtx serves as output and input, and it is taken after the outputs were shielded so
    // that the two agree. With 1 written input and 1 in-out output, the added input goes to slot 2
    // - 1 + 0 = 1.
    operands->elem[ninputs - ninout + k] = a->output_rtx[j];
    texts->elem[ninputs - ninout + k]
        = make_rtx_s(ASM_INPUT, a->inout_mode[k], inout_matching_text(j, a->constraints[j]));
  }
  complex_pseudos_as_pairs = saved;
  emit_insn_at_end(asm_operands_pattern(body, noutputs, nclobbers, clobbers, a));
  for (int k = 0; k < noutputs; k++)
    if (a->real_output[k])
      emit_move_insn(a->real_output[k], a->output_rtx[k]);
  release_level_temp_slots();
}

static tree add_asm_clobber(const char *name, tree clobbers)
{
  // The length includes the terminator, unlike the template string built by
  // substitute_asm_operand_names.
  tree s = make_string_constant((int32_t) strlen(name) + 1, name);
  return cons_list_node(nullptr, s, clobbers);
}

void expand_asm_operands(tree string, tree outputs, tree inputs, tree clobbers,
                         int is_volatile, const char *file, int line)
{
  int ninputs = chain_length(inputs), noutputs = chain_length(outputs);
  int total = noutputs + ninputs;
  // An asm without outputs matters only for its effects and could otherwise be deleted as having
  // no result.
  if (!noutputs)
    is_volatile = 1;
  // Both checks use the names and constraints as written, so they come before the substitution
  // below.
  check_asm_alternative_counts(outputs, inputs);
  check_asm_operand_names(outputs, inputs);
  asm_statement_arrays a;
  a.constraints = (const char **) alloca((total + 1) * sizeof(const char *));
  /* Counted before names are replaced by numbers, so that a number can
     never be longer than the name it replaces. */
  if (total > asm_operand_limit)
    report_error("more than %d operands in `asm'", asm_operand_limit);
  // This call also fills a.constraints, which the scans depend on. The limit tested above keeps
  // operand numbers to at most two digits, which fit over even "[x]".
  string = substitute_asm_operand_names(string, outputs, inputs, a.constraints);
  clobbers = add_asm_clobber("flags", clobbers);
  clobbers = add_asm_clobber("fpsr", clobbers);
  clobbers = add_asm_clobber("dirflag", clobbers);
  // Counted after the three additions, since the insn's vector is sized from this number.
  int nclobbers = count_asm_clobbers(clobbers);
  forget_last_expression();
  int ninout = 0;
  // Returning here, on an operand of error type, drops the statement before any insn has been
  // emitted.
  if (!scan_asm_outputs(outputs, noutputs, ninputs, &a, &ninout))
    return;
  // Each in-out output takes up a second operand, so the limit is tested again: 20 operands
  // written as "+r" pass the first test but make 40 here.
  ninputs += ninout;
  if (ninputs + noutputs > asm_operand_limit)
    report_error("more than %d operands in `asm'", asm_operand_limit);
  if (!scan_asm_inputs(inputs, noutputs, ninputs, ninout, &a))
    return;
  expand_asm_operands_1(string, outputs, inputs, clobbers, nclobbers, is_volatile, file,
                        line, &a, noutputs, ninputs, ninout);
}
