/* Tests of the recogniser on floating-point patterns: SF and DF moves,
   conversions, arithmetic and compare-and-select, the XF and TF SETs and
   the two-element floating PARALLELs -> insn code, operand slots and clobber
   count. */
#include "tests/config/i386/recog-case-table.h"

namespace {

// Adds nothing to RecogCaseTable; it only gives these tests a suite name of their own. Every row
// in the tables below reads as case name, target and reload flags, pattern text, expected insn
// code, expected clobber count and expected operand slots. A code of -1 means that the pattern
// must not be recognised. Where the pattern text is nullptr, the row ends in a lambda that builds
// the pattern instead.
class RecogFloat : public RecogCaseTable {};

/* The value the builders below replace by a floating constant. */
constexpr int64_t K = 777777;

/* X with every (const_int K) replaced by CONSTANT. */
rtx put_constant(rtx x, rtx constant)
{
  // An expression operand can be null, so the recursion has to stop here before rtx_code_of reads
  // the node.
  if (!x)
    return x;
  // The marker is swapped by returning another pointer, never by writing into the CONST_INT,
  // because GCC shares integer constants between expressions. Any other integer comes back as it
  // was. If the marker is the root itself, only the return value carries the change, so callers
  // must use the result and not the tree they passed in.
  if (rtx_code_of(x) == CONST_INT)
    return const_int_value(x) == K ? constant : x;
  // The format string has one letter for each operand of this code, so the walk needs no knowledge
  // of particular codes. A SET, for example, has two expression operands: the destination is
  // walked first, and then the marker in the source is replaced.
  const char *format = rtx_format(rtx_code_of(x));
  // The index i serves both as the position in the format string and as the operand number in fld,
  // and the terminating null of the string ends the walk.
  for (int i = 0; format[i]; i++) {
    // A lower-case e marks a single expression and an upper-case E a vector of them, such as the
    // element list of an UNSPEC. A vector pointer may be null, hence the extra test before its
    // count is read. Operands with other letters, such as register numbers, are left alone. The
    // constant put in is not walked itself, and if the marker occurs twice both places point to
    // the same node.
    if (format[i] == 'e')
      x->fld[i].x = put_constant(x->fld[i].x, constant);
    else if (format[i] == 'E' && x->fld[i].v)
      for (int k = 0; k < x->fld[i].v->count; k++)
        x->fld[i].v->elem[k] = put_constant(x->fld[i].v->elem[k], constant);
  }
  // This is the node that was passed in, with its operands updated in place. The builders
  // therefore parse a pattern of their own for each call and do not keep a tree for reuse.
  return x;
}

// Returns the one shared SF zero from the table of mode constants, so repeated calls give the same
// pointer. The masked move patterns depend on that identity: a separately built zero of equal
// value is refused. The table is read when the function is called, not when the case tables are
// initialised.
rtx sf_zero() { return mode_constants[0][SFmode]; }
// Builds a separate node at each call, unlike sf_zero. A builder that needs the same constant both
// in the pattern and in an expected slot must therefore call this once and keep the pointer.
rtx sf_one() { return new_const_double(SFmode, 0x3f800000, 0); }
// The TF counterpart of sf_one, with the same rule that two calls do not give one shared node.
rtx tf_one() { return new_const_double(TFmode, 1, 0x3fff); }

/* Moves, pushes, widenings, truncations and conversions of SF and DF. */
const recog_case move_cases[] = {
  {"push of an SF register", 0,
   "(set (mem:SF (pre_modify:DI (reg:DI 7) (plus:DI (reg:DI 7) (const_int -8)))) (reg:SF 60))",
   89, 0, {nullptr, "(reg:SF 60)"}},
  {"push of a DF register", 0, "(set (mem:DF (pre_dec:DI (reg:DI 7))) (reg:DF 60))",
   93, 0, {nullptr, "(reg:DF 60)"}},
  {"push of a DF memory operand", 0,
   "(set (mem:DF (pre_dec:DI (reg:DI 7))) (mem:DF (reg:DI 70)))", 93, 0, {}},
  {"SF constant into st before reload", 0, nullptr, -1, 0, {},
   [](rtx *) { return put_constant(md_test_rtx("(set (reg:SF 8) (const_int 777777))"), sf_one()); }},
  {"SF constant into st after reload", RELOADED, nullptr, 90, 0, {},
   [](rtx *s) {
     // The assignment inside the argument list stores the new constant in slot 1 and passes the
     // same pointer to put_constant, so the expected operand and the SET source are one node. The
     // surrounding cases fix when a constant may be loaded straight into a register: it is refused
     // with no flags set, but accepted as 90 during reload, after reload or under the medium code
     // model.
     return put_constant(md_test_rtx("(set (reg:SF 8) (const_int 777777))"), s[1] = sf_one());
   }},
  {"SF constant into st during reload", RELOADING, nullptr, 90, 0, {},
   [](rtx *) { return put_constant(md_test_rtx("(set (reg:SF 8) (const_int 777777))"), sf_one()); }},
  {"SF constant into st, medium code model", MEDIUM_MODEL, nullptr, 90, 0, {},
   [](rtx *) { return put_constant(md_test_rtx("(set (reg:SF 8) (const_int 777777))"), sf_one()); }},
  {"SF constant into memory before reload", 0, nullptr, 90, 0, {},
   [](rtx *) {
     // With memory as the destination the same constant is accepted as 90 with no flags set, so
     // the restriction before reload concerns only register destinations. The address (reg:DI 70)
     // passes through put_constant unchanged, since it holds no marker.
     return put_constant(md_test_rtx("(set (mem:SF (reg:DI 70)) (const_int 777777))"), sf_one());
   }},
  {"SF memory to memory", RELOADED, "(set (mem:SF (reg:DI 70)) (mem:SF (reg:DI 71)))", -1, 0, {}},
  {"DF memory to memory", RELOADED | TUNE_PPRO,
   "(set (mem:DF (reg:DI 70)) (mem:DF (reg:DI 71)))", -1, 0, {}},
  {"DF load tuned for pentiumpro", TUNE_PPRO, "(set (reg:DF 8) (mem:DF (reg:DI 70)))",
   95, 0, {"(reg:DF 8)", "(mem:DF (reg:DI 70))"}},
  {"DF load tuned for athlon", TUNE_ATHLON, "(set (reg:DF 8) (mem:DF (reg:DI 70)))", 94, 0, {}},
  {"DF load for size", TUNE_PPRO | FOR_SIZE, "(set (reg:DF 8) (mem:DF (reg:DI 70)))", 94, 0, {}},
  {"DI to SF on the 80387", 0, "(set (reg:SF 8) (float:SF (reg:DI 0)))",
   170, 0, {"(reg:SF 8)", "(reg:DI 0)"}},
  {"DI to SF on the 80387 with both units", SSE | FP_BOTH,
   "(set (reg:SF 8) (float:SF (reg:DI 0)))", 170, 0, {}},
  {"DI to SF with SSE arithmetic", SSE | FP_SSE, "(set (reg:SF 21) (float:SF (reg:DI 0)))",
   172, 0, {}},
  {"HI to SF with SSE", SSE | FP_SSE, "(set (reg:SF 21) (float:SF (reg:HI 0)))", -1, 0, {}},
  {"DI to DF without SSE2", SSE, "(set (reg:DF 8) (float:DF (reg:DI 0)))", 176, 0, {}},
  {"DI to DF with both units", SSE2 | FP_BOTH, "(set (reg:DF 8) (float:DF (reg:DI 0)))",
   177, 0, {}},
  {"DI to DF with SSE2 arithmetic", SSE2 | FP_SSE, "(set (reg:DF 8) (float:DF (reg:DI 0)))",
   178, 0, {}},
  {"SF widened into xmm", 0, "(set (reg:DF 21) (float_extend:DF (reg:SF 22)))",
   133, 0, {"(reg:DF 21)", "(reg:SF 22)"}},
  {"SF widened into xmm, SSE2 only", NO_X87 | SSE2,
   "(set (reg:DF 21) (float_extend:DF (reg:SF 22)))", 133, 0, {}},
  {"SF widened without 80387 or SSE2", NO_X87 | SSE,
   "(set (reg:DF 21) (float_extend:DF (reg:SF 22)))", -1, 0, {}},
  {"SF widened memory to memory", SSE2,
   "(set (mem:DF (reg:DI 70)) (float_extend:DF (mem:SF (reg:DI 71))))", -1, 0, {}},
  {"DF narrowed with SSE2", SSE2, "(set (reg:SF 8) (float_truncate:SF (reg:DF 9)))",
   141, 0, {"(reg:SF 8)", "(reg:DF 9)"}},
  {"DF narrowed without SSE2", 0, "(set (reg:SF 8) (float_truncate:SF (reg:DF 9)))",
   -1, 0, {}},
  {"DF narrowed into xmm, SSE2 only", NO_X87 | SSE2,
   "(set (reg:SF 21) (float_truncate:SF (mem:DF (reg:DI 70))))", 143, 0, {}},
  {"DF register narrowed into memory", 0,
   "(set (mem:SF (reg:DI 70)) (float_truncate:SF (reg:DF 8)))", 142, 0, {}},
  {"DF register narrowed into memory with SSE2", SSE2,
   "(set (mem:SF (reg:DI 70)) (float_truncate:SF (reg:DF 8)))", 141, 0, {}},
  {"TF narrowed into DF memory", 0, "(set (mem:DF (reg:DI 70)) (float_truncate:DF (reg:TF 8)))",
   151, 0, {}},
  {"TF narrowed into memory", 0, "(set (mem:SF (reg:DI 70)) (float_truncate:SF (reg:TF 8)))",
   147, 0, {"(mem:SF (reg:DI 70))", "(reg:TF 8)"}},
  {"XF narrowed into memory", 0, "(set (mem:SF (reg:DI 70)) (float_truncate:SF (reg:XF 8)))",
   -1, 0, {}},
};

// The SF push spells out an adjustment of -8 because a 64-bit push moves the stack by 8 bytes
// while SF is only 4 wide; DF is 8 wide, so a plain pre_dec is enough. Optimising for size
// outranks tuning: a DF load gives 95 for pentiumpro, but 94 once FOR_SIZE is added. DI to DF has
// a code for each choice of unit, 176, 177 and 178, whereas DI to SF gives 170 both for the 80387
// alone and for both units.
TEST_F(RecogFloat, MovesAndConversions) { RUN_CASES(move_cases); }

/* SF and DF arithmetic into a register. */
const recog_case arith_cases[] = {
  {"SF plus of two MEMs", FP_BOTH | SSE,
   "(set (reg:SF 60) (plus:SF (mem:SF (reg:DI 70)) (mem:SF (reg:DI 71))))", -1, 0, {}},
  {"SF plus of two MEMs on the 80387", 0,
   "(set (reg:SF 60) (plus:SF (mem:SF (reg:DI 70)) (mem:SF (reg:DI 71))))", -1, 0, {}},
  {"SF plus with both units", SSE | FP_BOTH,
   "(set (reg:SF 60) (plus:SF (reg:SF 61) (reg:SF 62)))",
   526, 0, {"(reg:SF 60)", "(reg:SF 61)", "(reg:SF 62)", "(plus:SF (reg:SF 61) (reg:SF 62))"}},
  {"SF plus with SSE", SSE | FP_SSE, "(set (reg:SF 60) (plus:SF (reg:SF 61) (reg:SF 62)))",
   527, 0, {}},
  {"SF plus on the 80387", 0, "(set (reg:SF 60) (plus:SF (reg:SF 61) (reg:SF 62)))",
   525, 0, {}},
  {"DF plus, fpmath sse without SSE2", SSE | FP_SSE,
   "(set (reg:DF 60) (plus:DF (reg:DF 61) (reg:DF 62)))", 528, 0, {}},
  {"DF plus, fpmath sse with SSE2", SSE2 | FP_SSE,
   "(set (reg:DF 60) (mult:DF (reg:DF 61) (reg:DF 62)))", 530, 0, {}},
  {"SF minus of memory from a register's left", SSE | FP_SSE,
   "(set (reg:SF 60) (minus:SF (mem:SF (reg:DI 70)) (reg:SF 61)))", -1, 0, {}},
  {"SF minus of memory from a register", SSE | FP_SSE,
   "(set (reg:SF 60) (minus:SF (reg:SF 61) (mem:SF (reg:DI 70))))",
   535, 0, {"(reg:SF 60)", "(reg:SF 61)", "(mem:SF (reg:DI 70))"}},
  {"SF plus of an integer, tuned for i486", TUNE_486,
   "(set (reg:SF 60) (plus:SF (float:SF (reg:SI 61)) (reg:SF 62)))",
   536, 0, {"(reg:SF 60)", "(reg:SI 61)", "(reg:SF 62)"}},
  {"SF plus of an integer, tuned for pentiumpro", TUNE_PPRO,
   "(set (reg:SF 60) (plus:SF (float:SF (reg:SI 61)) (reg:SF 62)))", -1, 0, {}},
  {"DF divide by a widened SF", 0,
   "(set (reg:DF 60) (div:DF (reg:DF 61) (float_extend:DF (mem:SF (reg:DI 70)))))",
   544, 0, {}},
  {"SF negation after reload", RELOADED, "(set (reg:SF 60) (neg:SF (reg:SF 61)))",
   365, 0, {"(reg:SF 60)", "(reg:SF 61)"}},
  {"SF negation before reload", 0, "(set (reg:SF 60) (neg:SF (reg:SF 61)))", -1, 0, {}},
  {"SF negation, the flags clobber left out", COUNT, "(set (reg:SF 60) (neg:SF (reg:SF 61)))",
   357, 1, {"(reg:SF 60)", "(reg:SF 61)"}},
  {"SF negation after reload, the flags clobber left out", COUNT | RELOADED,
   "(set (reg:SF 60) (neg:SF (reg:SF 61)))", 357, 1, {}},
  {"negation of a widened SF", 0, "(set (reg:DF 60) (neg:DF (float_extend:DF (reg:SF 61))))",
   367, 0, {}},
  {"negation of a widened SF after reload", RELOADED,
   "(set (reg:DF 60) (neg:DF (float_extend:DF (reg:SF 61))))", 367, 0, {}},
  {"SF square root, no fancy math, both units", NO_FANCY | SSE | FP_BOTH,
   "(set (reg:SF 60) (sqrt:SF (reg:SF 61)))", -1, 0, {}},
  {"SF square root, no fancy math, SSE arithmetic", NO_FANCY | FP_SSE,
   "(set (reg:SF 60) (sqrt:SF (reg:SF 61)))", 560, 0, {}},
  {"SF square root of memory on the 80387", 0,
   "(set (reg:SF 60) (sqrt:SF (mem:SF (reg:DI 70))))", -1, 0, {}},
  {"SF square root of a register on the 80387", 0, "(set (reg:SF 60) (sqrt:SF (reg:SF 61)))",
   561, 0, {}},
  {"square root of a widened SF on the 80387", 0,
   "(set (reg:DF 60) (sqrt:DF (float_extend:DF (reg:SF 61))))", 565, 0, {}},
  {"square root of a widened SF with SSE2 arithmetic", SSE2 | FP_SSE,
   "(set (reg:DF 60) (sqrt:DF (float_extend:DF (reg:SF 61))))", -1, 0, {}},
  {"SF sine, unsafe math", UNSAFE, "(set (reg:SF 60) (unspec:SF [(reg:SF 61)] 1))",
   573, 0, {"(reg:SF 60)", "(reg:SF 61)"}},
  {"SF sine", 0, "(set (reg:SF 60) (unspec:SF [(reg:SF 61)] 1))", -1, 0, {}},
  {"SF unspec 3", UNSAFE, "(set (reg:SF 60) (unspec:SF [(reg:SF 61)] 3))", -1, 0, {}},
  {"SF sine of two elements", UNSAFE,
   "(set (reg:SF 60) (unspec:SF [(reg:SF 61) (reg:SF 62)] 1))", -1, 0, {}},
};

// SF addition gives 525, 526 or 527 for the 80387, both units or SSE, and slot 3 holds the whole
// operator. DF under fpmath sse still falls back to 528 until SSE2 is present. Minus accepts
// memory only on the right under SSE, since its inputs cannot be exchanged. A negation without its
// flags clobber matches 365 after reload, but with COUNT the earlier 357 wins and reports one
// clobber to add. The sine UNSPEC must have number 1, exactly one element and unsafe math enabled.
TEST_F(RecogFloat, Arithmetic) { RUN_CASES(arith_cases); }

/* SF and DF compare-and-select into a register. */
const recog_case select_cases[] = {
  {"SSE mask compare after reload", SSE | RELOADED,
   "(set (reg:SF 60) (lt:SF (reg:SF 61) (mem:SF (reg:DI 70))))",
   488, 0, {"(reg:SF 60)", "(lt:SF (reg:SF 61) (mem:SF (reg:DI 70)))", "(reg:SF 61)",
            "(mem:SF (reg:DI 70))"}},
  {"SSE mask compare before reload", SSE,
   "(set (reg:SF 60) (lt:SF (reg:SF 61) (mem:SF (reg:DI 70))))", -1, 0, {}},
  {"SSE mask compare by ge under IEEE", SSE | RELOADED | IEEE,
   "(set (reg:SF 60) (ge:SF (reg:SF 61) (reg:SF 62)))", -1, 0, {}},
  {"SSE minimum after reload", SSE | RELOADED,
   "(set (reg:SF 60) (if_then_else:SF (lt (reg:SF 61) (reg:SF 62)) (reg:SF 61) (reg:SF 62)))",
   625, 0, {"(reg:SF 60)", "(reg:SF 61)", "(reg:SF 62)"}},
  {"SSE minimum, count output, IEEE", SSE | RELOADED | IEEE | COUNT,
   "(set (reg:SF 60) (if_then_else:SF (lt (reg:SF 61) (reg:SF 62)) (reg:SF 61) (reg:SF 62)))",
   623, 1, {}},
  {"SSE minimum, count output", SSE | RELOADED | COUNT,
   "(set (reg:SF 60) (if_then_else:SF (lt (reg:SF 61) (reg:SF 62)) (reg:SF 61) (reg:SF 62)))",
   624, 1, {}},
  {"SSE minimum with the arms swapped", SSE | RELOADED,
   "(set (reg:SF 60) (if_then_else:SF (lt (reg:SF 61) (reg:SF 62)) (reg:SF 62) (reg:SF 61)))",
   -1, 0, {}},
  {"DF minimum without fpmath sse", SSE2 | RELOADED,
   "(set (reg:DF 60) (if_then_else:DF (lt (reg:DF 61) (reg:DF 62)) (reg:DF 61) (reg:DF 62)))",
   -1, 0, {}},
  {"DF maximum with fpmath sse", SSE2 | FP_SSE | RELOADED,
   "(set (reg:DF 60) (if_then_else:DF (gt (reg:DF 61) (reg:DF 62)) (reg:DF 61) (reg:DF 62)))",
   634, 0, {}},
  {"x87 conditional move on an i386", 0,
   "(set (reg:SF 60) (if_then_else:SF (eq (reg:CCZ 17) (const_int 0)) (reg:SF 61) (reg:SF 62)))",
   -1, 0, {}},
  {"x87 conditional move with SSE", SSE,
   "(set (reg:SF 60) (if_then_else:SF (eq (reg:CCZ 17) (const_int 0)) (reg:SF 61) (reg:SF 62)))",
   618, 0, {"(reg:SF 60)", "(eq (reg:CCZ 17) (const_int 0))", "(reg:SF 61)", "(reg:SF 62)"}},
  {"x87 conditional move on a pentiumpro", ARCH_PPRO,
   "(set (reg:DF 60) (if_then_else:DF (ne (reg:CCZ 17) (const_int 0)) (reg:DF 61) (reg:DF 62)))",
   620, 0, {}},
  {"x87 conditional move of two MEMs", SSE,
   "(set (reg:SF 60) (if_then_else:SF (eq (reg:CCZ 17) (const_int 0)) (mem:SF (reg:DI 70))"
   " (mem:SF (reg:DI 71))))",
   -1, 0, {}},
  {"masked move with the shared zero", SSE, nullptr, 641, 0,
   {"(reg:SF 60)", "(eq (reg:SF 61) (reg:SF 62))", "(reg:SF 63)", nullptr, "(reg:SF 61)",
    "(reg:SF 62)"},
   [](rtx *s) {
     // Slot 3 has no text in the expected list because the zero must be the shared node itself, so
     // the builder fills it in here. The other slots show the layout: 1 is the comparison, 2 the
     // arm that is kept, and 4 and 5 the two inputs of the comparison.
     return put_constant(md_test_rtx("(set (reg:SF 60) (if_then_else:SF (eq (reg:SF 61) (reg:SF 62))"
                                     " (reg:SF 63) (const_int 777777)))"),
                         s[3] = sf_zero());
   }},
  {"masked move with a zero that is not the shared one", SSE, nullptr, -1, 0, {},
   [](rtx *) {
     // Same pattern and flags as the previous case; only the identity of the zero differs. It has
     // the right mode and value but is a new node, so the result changes from 641 to -1. Code that
     // creates zeros for these patterns must take them from the shared table.
     return put_constant(md_test_rtx("(set (reg:SF 60) (if_then_else:SF (eq (reg:SF 61) (reg:SF 62))"
                                     " (reg:SF 63) (const_int 777777)))"),
                         new_const_double(SFmode, 0, 0));
   }},
  {"masked move comparing a MEM", SSE, nullptr, 643, 0,
   {nullptr, nullptr, "(reg:SF 63)", nullptr, "(mem:SF (reg:DI 70))", "(reg:SF 62)"},
   [](rtx *) {
     // An SSE compare needs its first input in a register, yet here the MEM comes first. Equality
     // gives the same answer with its inputs exchanged, so the pattern is still accepted, under
     // 643 instead of 641.
     return put_constant(md_test_rtx("(set (reg:SF 60) (if_then_else:SF (eq (mem:SF (reg:DI 70))"
                                     " (reg:SF 62)) (reg:SF 63) (const_int 777777)))"),
                         sf_zero());
   }},
  {"masked move comparing a MEM by lt", SSE, nullptr, -1, 0, {},
   [](rtx *) {
     // Differs from the previous case only in lt for eq. Exchanging the inputs of lt would turn it
     // into gt, so the memory operand cannot be moved to the second place and the pattern is
     // refused.
     return put_constant(md_test_rtx("(set (reg:SF 60) (if_then_else:SF (lt (mem:SF (reg:DI 70))"
                                     " (reg:SF 62)) (reg:SF 63) (const_int 777777)))"),
                         sf_zero());
   }},
};

// A minimum must repeat the inputs of the comparison as its arms in the same order, which is why
// three slots describe it. This order matters because the SSE minimum returns its second input
// when either one is a NaN. After reload it matches 625 bare; with COUNT it gives 623 under IEEE
// or 624 otherwise, each asking for one clobber. The DF forms also need fpmath sse. The x87
// conditional move needs a pentiumpro or SSE, and not both arms in memory.
TEST_F(RecogFloat, CompareAndSelect) { RUN_CASES(select_cases); }

/* XF and TF destinations. */
const recog_case xf_tf_cases[] = {
  {"XF cosine", UNSAFE, "(set (reg:XF 8) (unspec:XF [(reg:XF 9)] 2))",
   580, 0, {"(reg:XF 8)", "(reg:XF 9)"}},
  {"XF sine", UNSAFE, "(set (reg:XF 8) (unspec:XF [(reg:XF 9)] 1))", -1, 0, {}},
  {"XF move", RELOADED, "(set (reg:XF 8) (reg:XF 9))", -1, 0, {}},
  {"XF square root", IEEE | UNSAFE, "(set (reg:XF 8) (sqrt:XF (reg:XF 9)))", -1, 0, {}},
  {"TF memory to memory", RELOADED, "(set (mem:TF (reg:DI 70)) (mem:TF (reg:DI 71)))",
   -1, 0, {}},
  {"TF constant into st before reload", 0, nullptr, -1, 0, {},
   [](rtx *) { return put_constant(md_test_rtx("(set (reg:TF 8) (const_int 777777))"), tf_one()); }},
  {"TF constant into st during reload", RELOADING, nullptr, 104, 0, {},
   [](rtx *s) {
     // Slot 1 again receives the very node that goes into the pattern. TF follows the SF rule for
     // constants in registers: -1 with no flags, then 104 during reload or under the medium code
     // model.
     return put_constant(md_test_rtx("(set (reg:TF 8) (const_int 777777))"), s[1] = tf_one());
   }},
  {"TF constant into st, medium code model", MEDIUM_MODEL, nullptr, 104, 0, {},
   [](rtx *) { return put_constant(md_test_rtx("(set (reg:TF 8) (const_int 777777))"), tf_one()); }},
  {"TF constant into memory", 0, nullptr, 104, 0, {},
   [](rtx *) {
     // A store to memory is accepted with no flags set, under the same 104 as the register load
     // during reload. Optimising for size lowers the code by two in this family: the constant load
     // after reload gives 102, and a register push gives 98 instead of 100.
     return put_constant(md_test_rtx("(set (mem:TF (reg:DI 70)) (const_int 777777))"), tf_one());
   }},
  {"TF constant into st after reload, for size", RELOADED | FOR_SIZE, nullptr, 102, 0, {},
   [](rtx *) { return put_constant(md_test_rtx("(set (reg:TF 8) (const_int 777777))"), tf_one()); }},
  {"push of a TF register", 0, "(set (mem:TF (pre_dec:DI (reg:DI 7))) (reg:TF 8))",
   100, 0, {nullptr, "(reg:TF 8)"}},
  {"push of a TF register for size", FOR_SIZE, "(set (mem:TF (pre_dec:DI (reg:DI 7))) (reg:TF 8))",
   98, 0, {}},
  {"TF negation after reload", RELOADED, "(set (reg:TF 8) (neg:TF (reg:TF 9)))",
   371, 0, {"(reg:TF 8)", "(reg:TF 9)"}},
  {"TF negation before reload", 0, "(set (reg:TF 8) (neg:TF (reg:TF 9)))", -1, 0, {}},
  {"TF negation, the flags clobber left out", COUNT, "(set (reg:TF 8) (neg:TF (reg:TF 9)))",
   364, 1, {"(reg:TF 8)", "(reg:TF 9)"}},
  {"TF negation after reload, the flags clobber left out", COUNT | RELOADED,
   "(set (reg:TF 8) (neg:TF (reg:TF 9)))", 364, 1, {}},
  {"SF memory widened into TF memory", 0,
   "(set (mem:TF (reg:DI 70)) (float_extend:TF (mem:SF (reg:DI 71))))", -1, 0, {}},
  {"SF memory widened into a TF register", 0,
   "(set (reg:TF 8) (float_extend:TF (mem:SF (reg:DI 71))))",
   136, 0, {"(reg:TF 8)", "(mem:SF (reg:DI 71))"}},
  {"TF plus of a MEM", 0, "(set (reg:TF 8) (plus:TF (reg:TF 9) (mem:TF (reg:DI 70))))",
   -1, 0, {}},
  {"TF plus of registers", 0, "(set (reg:TF 8) (plus:TF (reg:TF 9) (reg:TF 10)))",
   532, 0, {"(reg:TF 8)", "(reg:TF 9)", "(reg:TF 10)", "(plus:TF (reg:TF 9) (reg:TF 10))"}},
  {"TF square root, neither IEEE nor unsafe math", 0, "(set (reg:TF 8) (sqrt:TF (reg:TF 9)))",
   -1, 0, {}},
  {"TF square root under IEEE", IEEE, "(set (reg:TF 8) (sqrt:TF (reg:TF 9)))", 567, 0, {}},
  {"square root of a widened DF", 0,
   "(set (reg:TF 8) (sqrt:TF (float_extend:TF (reg:DF 9))))", 569, 0, {}},
  {"TF minus of an SI, tuned for k6", TUNE_K6,
   "(set (reg:TF 8) (minus:TF (float:TF (mem:SI (reg:DI 70))) (reg:TF 9)))",
   548, 0, {"(reg:TF 8)", "(mem:SI (reg:DI 70))", "(reg:TF 9)"}},
  {"TF minus of an SI, tuned for athlon", TUNE_ATHLON,
   "(set (reg:TF 8) (minus:TF (float:TF (mem:SI (reg:DI 70))) (reg:TF 9)))", -1, 0, {}},
  {"TF conditional move of registers", ARCH_PPRO,
   "(set (reg:TF 8) (if_then_else:TF (eq (reg:CCZ 17) (const_int 0)) (reg:TF 9) (reg:TF 10)))",
   622, 0, {}},
  {"TF conditional move with an arm in memory", ARCH_PPRO,
   "(set (reg:TF 8) (if_then_else:TF (eq (reg:CCZ 17) (const_int 0)) (reg:TF 9)"
   " (mem:TF (reg:DI 70))))",
   -1, 0, {}},
};

// XF is recognised here only for the cosine; its move and square root are refused, while TF has a
// square root under IEEE. TF plus and the TF conditional move take registers only, as the x87 has
// no such operations on extended values in memory. An SI operand in memory is different: it can be
// converted as part of the subtraction, giving 548 when tuned for k6 but -1 for athlon.
TEST_F(RecogFloat, ExtendedModes) { RUN_CASES(xf_tf_cases); }

/* Two-element PARALLELs whose first SET has a floating destination. */
const recog_case parallel_cases[] = {
  {"SF minimum with the flags clobber under IEEE", SSE | IEEE,
   "(parallel [(set (reg:SF 60) (if_then_else:SF (lt (reg:SF 60) (mem:SF (reg:DI 70))) (reg:SF 60)"
   " (mem:SF (reg:DI 70)))) (clobber (reg:CC 17))])",
   623, 0, {"(reg:SF 60)", "(reg:SF 60)", "(mem:SF (reg:DI 70))"}},
  {"SF minimum with the flags clobber", SSE,
   "(parallel [(set (reg:SF 60) (if_then_else:SF (lt (reg:SF 60) (mem:SF (reg:DI 70))) (reg:SF 60)"
   " (mem:SF (reg:DI 70)))) (clobber (reg:CC 17))])",
   624, 0, {}},
  {"SF minimum with the flags clobber, no SSE", IEEE,
   "(parallel [(set (reg:SF 60) (if_then_else:SF (lt (reg:SF 60) (mem:SF (reg:DI 70))) (reg:SF 60)"
   " (mem:SF (reg:DI 70)))) (clobber (reg:CC 17))])",
   -1, 0, {}},
  {"SF minimum with the arms swapped", SSE,
   "(parallel [(set (reg:SF 60) (if_then_else:SF (lt (reg:SF 60) (mem:SF (reg:DI 70)))"
   " (mem:SF (reg:DI 70)) (reg:SF 60))) (clobber (reg:CC 17))])",
   -1, 0, {}},
  {"DF minimum, SSE2 arithmetic, IEEE", SSE2 | FP_SSE | IEEE,
   "(parallel [(set (reg:DF 60) (if_then_else:DF (lt (reg:DF 60) (mem:DF (reg:DI 70))) (reg:DF 60)"
   " (mem:DF (reg:DI 70)))) (clobber (reg:CC 17))])",
   626, 0, {}},
  {"DF minimum, SSE2 arithmetic", SSE2 | FP_SSE,
   "(parallel [(set (reg:DF 60) (if_then_else:DF (lt (reg:DF 60) (mem:DF (reg:DI 70))) (reg:DF 60)"
   " (mem:DF (reg:DI 70)))) (clobber (reg:CC 17))])",
   627, 0, {}},
  {"DF minimum, fpmath 387", SSE2 | IEEE,
   "(parallel [(set (reg:DF 60) (if_then_else:DF (lt (reg:DF 60) (mem:DF (reg:DI 70))) (reg:DF 60)"
   " (mem:DF (reg:DI 70)))) (clobber (reg:CC 17))])",
   -1, 0, {}},
  {"SF negation in place in memory", 0,
   "(parallel [(set (mem:SF (reg:DI 70)) (neg:SF (mem:SF (reg:DI 70)))) (clobber (reg:CC 17))])",
   355, 0, {"(mem:SF (reg:DI 70))", "(mem:SF (reg:DI 70))"}},
  {"SF negation in place in memory, SSE only", NO_X87 | SSE2,
   "(parallel [(set (mem:SF (reg:DI 70)) (neg:SF (mem:SF (reg:DI 70)))) (clobber (reg:CC 17))])",
   355, 0, {}},
  {"SF negation between memory references", 0,
   "(parallel [(set (mem:SF (reg:DI 70)) (neg:SF (mem:SF (reg:DI 71)))) (clobber (reg:CC 17))])",
   -1, 0, {}},
  {"SF negation of registers", 0,
   "(parallel [(set (reg:SF 60) (neg:SF (reg:SF 61))) (clobber (reg:CC 17))])",
   357, 0, {"(reg:SF 60)", "(reg:SF 61)"}},
  {"SF negation of registers with SSE", SSE,
   "(parallel [(set (reg:SF 60) (neg:SF (reg:SF 61))) (clobber (reg:CC 17))])", -1, 0, {}},
  {"DF negation of registers with SSE2", SSE2,
   "(parallel [(set (reg:DF 60) (neg:DF (reg:DF 61))) (clobber (reg:CC 17))])", 362, 0, {}},
  {"DF absolute value of registers", 0,
   "(parallel [(set (reg:DF 60) (abs:DF (reg:DF 61))) (clobber (reg:CC 17))])", 381, 0, {}},
  {"negation with a clobber of another flags mode", 0,
   "(parallel [(set (reg:SF 60) (neg:SF (reg:SF 61))) (clobber (reg:CCZ 17))])", -1, 0, {}},
  {"DF narrowed through memory without SSE2", 0,
   "(parallel [(set (reg:SF 60) (float_truncate:SF (reg:DF 61))) (clobber (mem:SF (reg:DI 70)))])",
   139, 0, {"(reg:SF 60)", "(reg:DF 61)", "(mem:SF (reg:DI 70))"}},
  {"DF narrowed through memory with SSE2", SSE2,
   "(parallel [(set (reg:SF 60) (float_truncate:SF (reg:DF 61))) (clobber (mem:SF (reg:DI 70)))])",
   140, 0, {}},
  {"DF memory narrowed with SSE2", SSE2,
   "(parallel [(set (reg:SF 60) (float_truncate:SF (mem:DF (reg:DI 71))))"
   " (clobber (mem:SF (reg:DI 70)))])",
   140, 0, {}},
  {"DF memory narrowed without SSE2", 0,
   "(parallel [(set (reg:SF 60) (float_truncate:SF (mem:DF (reg:DI 71))))"
   " (clobber (mem:SF (reg:DI 70)))])",
   -1, 0, {}},
  {"DF narrowed with a register clobbered", 0,
   "(parallel [(set (reg:SF 60) (float_truncate:SF (reg:DF 61))) (clobber (reg:SF 62))])",
   -1, 0, {}},
  {"DF narrowed through memory, the clobber left out", COUNT,
   "(set (reg:SF 60) (float_truncate:SF (reg:DF 61)))", -1, 0, {}},
  {"SF exchange after reload with SSE", SSE | RELOADED,
   "(parallel [(set (reg:SF 60) (reg:SF 61)) (set (reg:SF 61) (reg:SF 60))])",
   91, 0, {"(reg:SF 60)", "(reg:SF 61)"}},
  {"SF exchange before reload with SSE", SSE,
   "(parallel [(set (reg:SF 60) (reg:SF 61)) (set (reg:SF 61) (reg:SF 60))])", -1, 0, {}},
  {"SF exchange before reload without SSE", 0,
   "(parallel [(set (reg:SF 60) (reg:SF 61)) (set (reg:SF 61) (reg:SF 60))])", 91, 0, {}},
  {"SF exchange whose second SET moves another register", 0,
   "(parallel [(set (reg:SF 60) (reg:SF 61)) (set (reg:SF 62) (reg:SF 60))])", -1, 0, {}},
  {"XF exchange", 0, "(parallel [(set (reg:XF 8) (reg:XF 9)) (set (reg:XF 9) (reg:XF 8))])",
   105, 0, {}},
  {"XF negation with the flags clobber", RELOADED,
   "(parallel [(set (reg:XF 8) (neg:XF (reg:XF 9))) (clobber (reg:CC 17))])", -1, 0, {}},
  {"TF negation with the flags clobber", 0,
   "(parallel [(set (reg:TF 8) (neg:TF (reg:TF 9))) (clobber (reg:CC 17))])",
   364, 0, {"(reg:TF 8)", "(reg:TF 9)"}},
  {"TF absolute value with the flags clobber", 0,
   "(parallel [(set (reg:TF 8) (abs:TF (reg:TF 9))) (clobber (reg:CC 17))])", 383, 0, {}},
  {"TF absolute value without the 80387", NO_X87 | SSE2,
   "(parallel [(set (reg:TF 8) (abs:TF (reg:TF 9))) (clobber (reg:CC 17))])", -1, 0, {}},
};

// Clobbers written out in the pattern leave the count at 0, so SF negation gives 357 here with 0
// and in the arithmetic table with 1. The flags clobber must be in CC mode; CCZ is refused.
// Narrowing through memory uses the clobbered MEM as operand 2, so COUNT cannot supply it when it
// is left out: the recogniser has no address to offer. Negation in memory requires the same
// address on both sides. An exchange requires the second SET to mirror the first, and with SSE the
// SF form must also wait for reload.
TEST_F(RecogFloat, TwoElementParallels) { RUN_CASES(parallel_cases); }

}  // namespace
