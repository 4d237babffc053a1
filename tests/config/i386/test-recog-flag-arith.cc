/* Tests of the recogniser on the two-element PARALLELs that set the flags
   register from arithmetic: one table per operand width -> insn code,
   operand slots and clobber count. */
#include "tests/config/i386/recog-case-table.h"

namespace {

// Drives three tables of flag-setting patterns through RUN_CASES, one table per group of operand
// widths. A row holds a description, option bits, the pattern text, the expected insn code with -1
// for no match, the clobber count, and the operands by slot. COUNT goes with the rows that expect
// a shortened form, and the TUNE_ bits select the processor where the code depends on it. In a
// shortened match slot 0 is expected to be null, because the scratch it would hold is in the
// clobber left out. The rows mostly come in pairs around a limit, so a changed predicate or
// condition moves one of them.
class RecogFlagArith : public RecogCaseTable {};

/* 64-bit operands. */
const recog_case di_cases[] = {
  {"addition compared with zero, result stored", 0,
   "(parallel [(set (reg:CCGOC 17) (compare:CCGOC (plus:DI (reg:DI 60) (reg:DI 61)) (const_int 0)))"
   " (set (reg:DI 60) (plus:DI (reg:DI 60) (reg:DI 61)))])",
   203, 0, {"(reg:DI 60)", "(reg:DI 60)", "(reg:DI 61)"}},
  {"addition of a GOT reference", 0,
   "(parallel [(set (reg:CCGOC 17) (compare:CCGOC (plus:DI (reg:DI 60)"
   " (const:DI (plus:DI (unspec:DI [(reg:DI 62)] 0) (const_int 8)))) (const_int 0)))"
   " (set (reg:DI 60) (plus:DI (reg:DI 60)"
   " (const:DI (plus:DI (unspec:DI [(reg:DI 62)] 0) (const_int 8)))))])",
   -1, 0, {}},
  {"addition of a GOT reference, result discarded", COUNT,
   "(parallel [(set (reg:CCGOC 17) (compare:CCGOC (plus:DI (reg:DI 60)"
   " (const:DI (plus:DI (unspec:DI [(reg:DI 62)] 0) (const_int 8)))) (const_int 0)))"
   " (clobber (scratch:DI))])",
   -1, 0, {}},
  {"AND with a zero-extended 32-bit immediate", 0,
   "(parallel [(set (reg:CCNO 17) (compare:CCNO (and:DI (reg:DI 60) (const_int 4294967295)) (const_int 0)))"
   " (set (reg:DI 60) (and:DI (reg:DI 60) (const_int 4294967295)))])",
   291, 0, {"(reg:DI 60)", "(reg:DI 60)", "(const_int 4294967295)"}},
  {"IOR with a zero-extended 32-bit immediate", 0,
   "(parallel [(set (reg:CCNO 17) (compare:CCNO (ior:DI (reg:DI 60) (const_int 4294967295)) (const_int 0)))"
   " (set (reg:DI 60) (ior:DI (reg:DI 60) (const_int 4294967295)))])",
   -1, 0, {}},
  {"XOR with a zero-extended 32-bit immediate", 0,
   "(parallel [(set (reg:CCNO 17) (compare:CCNO (xor:DI (reg:DI 60) (const_int 4294967295)) (const_int 0)))"
   " (set (reg:DI 60) (xor:DI (reg:DI 60) (const_int 4294967295)))])",
   -1, 0, {}},
  {"XOR with a sign-extended immediate", 0,
   "(parallel [(set (reg:CCNO 17) (compare:CCNO (xor:DI (reg:DI 60) (const_int -1)) (const_int 0)))"
   " (set (reg:DI 60) (xor:DI (reg:DI 60) (const_int -1)))])",
   326, 0, {"(reg:DI 60)", "(reg:DI 60)", "(const_int -1)"}},
  {"addition of two MEMs, result discarded", 0,
   "(parallel [(set (reg:CCGOC 17) (compare:CCGOC (plus:DI (mem:DI (reg:DI 70)) (mem:DI (reg:DI 71)))"
   " (const_int 0))) (clobber (scratch:DI))])",
   -1, 0, {}},
  {"addition of a negation of a MEM to a MEM", 0,
   "(parallel [(set (reg:CCZ 17) (compare:CCZ (neg:DI (mem:DI (reg:DI 70))) (mem:DI (reg:DI 71))))"
   " (clobber (scratch:DI))])",
   -1, 0, {}},
  {"IOR of two MEMs, result discarded", 0,
   "(parallel [(set (reg:CCNO 17) (compare:CCNO (ior:DI (mem:DI (reg:DI 70)) (mem:DI (reg:DI 71)))"
   " (const_int 0))) (clobber (scratch:DI))])",
   -1, 0, {}},
  {"XOR of a MEM and a register, result discarded", 0,
   "(parallel [(set (reg:CCNO 17) (compare:CCNO (xor:DI (mem:DI (reg:DI 70)) (reg:DI 61))"
   " (const_int 0))) (clobber (scratch:DI))])",
   327, 0, {"(scratch:DI)", "(mem:DI (reg:DI 70))", "(reg:DI 61)"}},
  {"IOR without its clobber, slot 0 stale", COUNT | STALE_MEM0,
   "(set (reg:CCNO 17) (compare:CCNO (ior:DI (mem:DI (reg:DI 70)) (reg:DI 61)) (const_int 0)))",
   309, 1, {nullptr, "(mem:DI (reg:DI 70))", "(reg:DI 61)"}},
  {"IOR without its clobber and no count output", 0,
   "(set (reg:CCNO 17) (compare:CCNO (ior:DI (mem:DI (reg:DI 70)) (reg:DI 61)) (const_int 0)))",
   -1, 0, {}},
  {"arithmetic shift right by 1, tuned for pentium", TUNE_PENT,
   "(parallel [(set (reg:CCGOC 17) (compare:CCGOC (ashiftrt:DI (reg:DI 60) (const_int 1)) (const_int 0)))"
   " (set (reg:DI 60) (ashiftrt:DI (reg:DI 60) (const_int 1)))])",
   421, 0, {"(reg:DI 60)", "(reg:DI 60)", "(const_int 1)"}},
  {"arithmetic shift right by 1, tuned for athlon", TUNE_ATHLON,
   "(parallel [(set (reg:CCGOC 17) (compare:CCGOC (ashiftrt:DI (reg:DI 60) (const_int 1)) (const_int 0)))"
   " (set (reg:DI 60) (ashiftrt:DI (reg:DI 60) (const_int 1)))])",
   422, 0, {}},
  {"arithmetic shift right by 0", TUNE_PPRO,
   "(parallel [(set (reg:CCGOC 17) (compare:CCGOC (ashiftrt:DI (reg:DI 60) (const_int 0)) (const_int 0)))"
   " (set (reg:DI 60) (ashiftrt:DI (reg:DI 60) (const_int 0)))])",
   422, 0, {}},
  {"arithmetic shift right by 100", 0,
   "(parallel [(set (reg:CCGOC 17) (compare:CCGOC (ashiftrt:DI (reg:DI 60) (const_int 100)) (const_int 0)))"
   " (set (reg:DI 60) (ashiftrt:DI (reg:DI 60) (const_int 100)))])",
   422, 0, {}},
  {"arithmetic shift right by 200, no QI constant", 0,
   "(parallel [(set (reg:CCGOC 17) (compare:CCGOC (ashiftrt:DI (reg:DI 60) (const_int 200)) (const_int 0)))"
   " (set (reg:DI 60) (ashiftrt:DI (reg:DI 60) (const_int 200)))])",
   -1, 0, {}},
  {"logical shift right by 1, tuned for pentiumpro", TUNE_PPRO,
   "(parallel [(set (reg:CCGOC 17) (compare:CCGOC (lshiftrt:DI (reg:DI 60) (const_int 1)) (const_int 0)))"
   " (set (reg:DI 60) (lshiftrt:DI (reg:DI 60) (const_int 1)))])",
   446, 0, {}},
  {"logical shift right by 1, tuned for i386", 0,
   "(parallel [(set (reg:CCGOC 17) (compare:CCGOC (lshiftrt:DI (reg:DI 60) (const_int 1)) (const_int 0)))"
   " (set (reg:DI 60) (lshiftrt:DI (reg:DI 60) (const_int 1)))])",
   447, 0, {}},
  {"logical shift right by 100", 0,
   "(parallel [(set (reg:CCGOC 17) (compare:CCGOC (lshiftrt:DI (reg:DI 60) (const_int 100)) (const_int 0)))"
   " (set (reg:DI 60) (lshiftrt:DI (reg:DI 60) (const_int 100)))])",
   447, 0, {}},
  {"addition compared with 1", 0,
   "(parallel [(set (reg:CCGOC 17) (compare:CCGOC (plus:DI (reg:DI 60) (reg:DI 61)) (const_int 1)))"
   " (set (reg:DI 60) (plus:DI (reg:DI 60) (reg:DI 61)))])",
   -1, 0, {}},
  {"element 1 a USE", 0,
   "(parallel [(set (reg:CCGOC 17) (compare:CCGOC (plus:DI (reg:DI 60) (reg:DI 61)) (const_int 0)))"
   " (use (reg:DI 60))])",
   -1, 0, {}},
  {"result element of another operation", 0,
   "(parallel [(set (reg:CCGOC 17) (compare:CCGOC (plus:DI (reg:DI 60) (reg:DI 61)) (const_int 0)))"
   " (set (reg:DI 60) (minus:DI (reg:DI 60) (reg:DI 61)))])",
   -1, 0, {}},
  {"compare with the lowest 32-bit immediate", 0,
   "(parallel [(set (reg:CCGC 17) (compare:CCGC (reg:DI 60) (const_int -2147483648)))"
   " (clobber (scratch:DI))])",
   205, 0, {"(scratch:DI)", "(reg:DI 60)", "(const_int -2147483648)"}},
  {"compare with 2147483648", 0,
   "(parallel [(set (reg:CCGC 17) (compare:CCGC (reg:DI 60) (const_int 2147483648)))"
   " (clobber (scratch:DI))])",
   -1, 0, {}},
  {"compare of a constant with a register", 0,
   "(parallel [(set (reg:CCGC 17) (compare:CCGC (const_int 5) (reg:DI 60)))"
   " (clobber (scratch:DI))])",
   -1, 0, {}},
  {"compare with a constant, the clobber left out: the compare wins", COUNT,
   "(set (reg:CCGC 17) (compare:CCGC (reg:DI 60) (const_int 5)))",
   2, 0, {"(reg:DI 60)", "(const_int 5)"}},
  {"subtraction compared with its operands", 0,
   "(parallel [(set (reg:CC 17) (compare:CC (reg:DI 60) (mem:DI (reg:DI 70))))"
   " (set (reg:DI 60) (minus:DI (reg:DI 60) (mem:DI (reg:DI 70))))])",
   234, 0, {"(reg:DI 60)", "(reg:DI 60)", "(mem:DI (reg:DI 70))"}},
  {"subtraction compared in CCNO", 0,
   "(parallel [(set (reg:CCNO 17) (compare:CCNO (reg:DI 60) (reg:DI 61)))"
   " (set (reg:DI 60) (minus:DI (reg:DI 60) (reg:DI 61)))])",
   -1, 0, {}},
  {"negation compared, in CCGOC", 0,
   "(parallel [(set (reg:CCGOC 17) (compare:CCGOC (neg:DI (reg:DI 61)) (reg:DI 60)))"
   " (clobber (scratch:DI))])",
   -1, 0, {}},
  {"addition with the result discarded, in CCGOC", 0,
   "(parallel [(set (reg:CCGOC 17) (compare:CCGOC (plus:DI (reg:DI 60) (reg:DI 61)) (const_int 0)))"
   " (clobber (scratch:DI))])",
   206, 0, {"(scratch:DI)", "(reg:DI 60)", "(reg:DI 61)"}},
  {"negation compared, in CCZ", 0,
   "(parallel [(set (reg:CCZ 17) (compare:CCZ (neg:DI (reg:DI 61)) (reg:DI 60)))"
   " (clobber (scratch:DI))])",
   204, 0, {"(scratch:DI)", "(reg:DI 60)", "(reg:DI 61)"}},
  {"addition with the result discarded, in CCZ", 0,
   "(parallel [(set (reg:CCZ 17) (compare:CCZ (plus:DI (reg:DI 60) (reg:DI 61)) (const_int 0)))"
   " (clobber (scratch:DI))])",
   206, 0, {}},
  {"left shift by a register count", 0,
   "(parallel [(set (reg:CCGOC 17) (compare:CCGOC (ashift:DI (reg:DI 60) (reg:QI 61)) (const_int 0)))"
   " (set (reg:DI 60) (ashift:DI (reg:DI 60) (reg:QI 61)))])",
   -1, 0, {}},
  {"left shift by a constant", 0,
   "(parallel [(set (reg:CCGOC 17) (compare:CCGOC (ashift:DI (reg:DI 60) (const_int 3)) (const_int 0)))"
   " (set (reg:DI 60) (ashift:DI (reg:DI 60) (const_int 3)))])",
   404, 0, {}},
};

// Immediates must fit a sign-extended 32-bit field: -2147483648 gives 205 and 2147483648 gives -1.
// AND alone also takes 4294967295 (291), which IOR and XOR refuse. Right shifts by 1 depend on
// tuning, 421 for pentium and 422 for athlon, while a count of 0 or 100 gives 422 and 200 fails as
// no QI constant. Two MEMs are refused, one is accepted. STALE_MEM0 goes with the row whose slot 0
// must end up null. The compare without its clobber gives 2, not 205, because the lower code
// matches in full, so its count stays 0.
TEST_F(RecogFlagArith, SixtyFourBit) { RUN_CASES(di_cases); }

/* 32-bit operands, the zero-extended results and the high-byte forms. */
const recog_case si_cases[] = {
  {"compare with the lowest SI constant", 0,
   "(parallel [(set (reg:CCGC 17) (compare:CCGC (reg:SI 60) (const_int -2147483648)))"
   " (clobber (scratch:SI))])",
   -1, 0, {}},
  {"compare with the highest SI constant", 0,
   "(parallel [(set (reg:CCGC 17) (compare:CCGC (reg:SI 60) (const_int 2147483647)))"
   " (clobber (scratch:SI))])",
   213, 0, {"(scratch:SI)", "(reg:SI 60)", "(const_int 2147483647)"}},
  {"compare with 2147483648, no SI constant", 0,
   "(parallel [(set (reg:CCGC 17) (compare:CCGC (reg:SI 60) (const_int 2147483648)))"
   " (clobber (scratch:SI))])",
   -1, 0, {}},
  {"shift left by 0", 0,
   "(parallel [(set (reg:CCGOC 17) (compare:CCGOC (ashift:SI (reg:SI 60) (const_int 0)) (const_int 0)))"
   " (set (reg:SI 60) (ashift:SI (reg:SI 60) (const_int 0)))])",
   -1, 0, {}},
  {"shift left by 32", 0,
   "(parallel [(set (reg:CCGOC 17) (compare:CCGOC (ashift:SI (reg:SI 60) (const_int 32)) (const_int 0)))"
   " (set (reg:SI 60) (ashift:SI (reg:SI 60) (const_int 32)))])",
   -1, 0, {}},
  {"shift left by 31", 0,
   "(parallel [(set (reg:CCGOC 17) (compare:CCGOC (ashift:SI (reg:SI 60) (const_int 31)) (const_int 0)))"
   " (set (reg:SI 60) (ashift:SI (reg:SI 60) (const_int 31)))])",
   410, 0, {"(reg:SI 60)", "(reg:SI 60)", "(const_int 31)"}},
  {"arithmetic shift right by 1, tuned for pentium", TUNE_PENT,
   "(parallel [(set (reg:CCGOC 17) (compare:CCGOC (ashiftrt:SI (reg:SI 60) (const_int 1)) (const_int 0)))"
   " (set (reg:SI 60) (ashiftrt:SI (reg:SI 60) (const_int 1)))])",
   432, 0, {}},
  {"arithmetic shift right by 1, tuned for k6", TUNE_K6,
   "(parallel [(set (reg:CCGOC 17) (compare:CCGOC (ashiftrt:SI (reg:SI 60) (const_int 1)) (const_int 0)))"
   " (set (reg:SI 60) (ashiftrt:SI (reg:SI 60) (const_int 1)))])",
   434, 0, {}},
  {"zero-extended logical shift right by 1, tuned for pentiumpro", TUNE_PPRO,
   "(parallel [(set (reg:CCGOC 17) (compare:CCGOC (lshiftrt:SI (reg:SI 60) (const_int 1)) (const_int 0)))"
   " (set (reg:DI 61) (lshiftrt:DI (zero_extend:DI (reg:SI 60)) (const_int 1)))])",
   455, 0, {"(reg:DI 61)", "(reg:SI 60)", "(const_int 1)"}},
  {"zero-extended logical shift right by 1, tuned for i486", TUNE_486,
   "(parallel [(set (reg:CCGOC 17) (compare:CCGOC (lshiftrt:SI (reg:SI 60) (const_int 1)) (const_int 0)))"
   " (set (reg:DI 61) (lshiftrt:DI (zero_extend:DI (reg:SI 60)) (const_int 1)))])",
   457, 0, {}},
  {"zero-extended arithmetic shift right by 1 in CCGC, pentium", TUNE_PENT,
   "(parallel [(set (reg:CCGC 17) (compare:CCGC (ashiftrt:SI (reg:SI 60) (const_int 1)) (const_int 0)))"
   " (set (reg:DI 61) (zero_extend:DI (ashiftrt:SI (reg:SI 60) (const_int 1))))])",
   433, 0, {"(reg:DI 61)", "(reg:SI 60)", "(const_int 1)"}},
  {"zero-extended arithmetic shift right by 1 in CCGC, athlon", TUNE_ATHLON,
   "(parallel [(set (reg:CCGC 17) (compare:CCGC (ashiftrt:SI (reg:SI 60) (const_int 1)) (const_int 0)))"
   " (set (reg:DI 61) (zero_extend:DI (ashiftrt:SI (reg:SI 60) (const_int 1))))])",
   -1, 0, {}},
  {"zero-extended addition of a MEM", 0,
   "(parallel [(set (reg:CCGOC 17) (compare:CCGOC (plus:SI (mem:SI (reg:DI 70)) (reg:SI 61)) (const_int 0)))"
   " (set (reg:DI 62) (zero_extend:DI (plus:SI (mem:SI (reg:DI 70)) (reg:SI 61))))])",
   210, 0, {"(reg:DI 62)", "(mem:SI (reg:DI 70))", "(reg:SI 61)"}},
  {"zero-extended XOR of a MEM", 0,
   "(parallel [(set (reg:CCNO 17) (compare:CCNO (xor:SI (mem:SI (reg:DI 70)) (reg:SI 61)) (const_int 0)))"
   " (set (reg:DI 62) (zero_extend:DI (xor:SI (mem:SI (reg:DI 70)) (reg:SI 61))))])",
   332, 0, {}},
  {"zero-extended subtraction of a MEM", 0,
   "(parallel [(set (reg:CCGOC 17) (compare:CCGOC (minus:SI (mem:SI (reg:DI 70)) (reg:SI 61)) (const_int 0)))"
   " (set (reg:DI 62) (zero_extend:DI (minus:SI (mem:SI (reg:DI 70)) (reg:SI 61))))])",
   -1, 0, {}},
  {"zero-extended subtraction of registers", 0,
   "(parallel [(set (reg:CCGOC 17) (compare:CCGOC (minus:SI (reg:SI 60) (reg:SI 61)) (const_int 0)))"
   " (set (reg:DI 62) (zero_extend:DI (minus:SI (reg:SI 60) (reg:SI 61))))])",
   240, 0, {}},
  {"high-byte AND with 255", 0,
   "(parallel [(set (reg:CCNO 17) (compare:CCNO (and:SI (zero_extract:SI (reg:SI 0) (const_int 8) (const_int 8))"
   " (const_int 255)) (const_int 0))) (set (zero_extract:SI (reg:SI 0) (const_int 8) (const_int 8))"
   " (and:SI (zero_extract:SI (reg:SI 0) (const_int 8) (const_int 8)) (const_int 255)))])",
   303, 0, {"(reg:SI 0)", "(reg:SI 0)", "(const_int 255)"}},
  {"high-byte AND with 256", 0,
   "(parallel [(set (reg:CCNO 17) (compare:CCNO (and:SI (zero_extract:SI (reg:SI 0) (const_int 8) (const_int 8))"
   " (const_int 256)) (const_int 0))) (set (zero_extract:SI (reg:SI 0) (const_int 8) (const_int 8))"
   " (and:SI (zero_extract:SI (reg:SI 0) (const_int 8) (const_int 8)) (const_int 256)))])",
   -1, 0, {}},
  {"high-byte AND with -1", 0,
   "(parallel [(set (reg:CCNO 17) (compare:CCNO (and:SI (zero_extract:SI (reg:SI 0) (const_int 8) (const_int 8))"
   " (const_int -1)) (const_int 0))) (set (zero_extract:SI (reg:SI 0) (const_int 8) (const_int 8))"
   " (and:SI (zero_extract:SI (reg:SI 0) (const_int 8) (const_int 8)) (const_int -1)))])",
   -1, 0, {}},
  {"high-byte XOR with a QI MEM", 0,
   "(parallel [(set (reg:CCNO 17) (compare:CCNO (xor:SI (zero_extract:SI (reg:SI 0) (const_int 8) (const_int 8))"
   " (mem:QI (reg:DI 70))) (const_int 0))) (set (zero_extract:SI (reg:SI 0) (const_int 8) (const_int 8))"
   " (xor:SI (zero_extract:SI (reg:SI 0) (const_int 8) (const_int 8)) (mem:QI (reg:DI 70))))])",
   -1, 0, {}},
  {"high-byte XOR with a QI register", 0,
   "(parallel [(set (reg:CCNO 17) (compare:CCNO (xor:SI (zero_extract:SI (reg:SI 0) (const_int 8) (const_int 8))"
   " (reg:QI 61)) (const_int 0))) (set (zero_extract:SI (reg:SI 0) (const_int 8) (const_int 8))"
   " (xor:SI (zero_extract:SI (reg:SI 0) (const_int 8) (const_int 8)) (reg:QI 61)))])",
   343, 0, {"(reg:SI 0)", "(reg:SI 0)", "(reg:QI 61)"}},
  {"high-byte XOR with -128", 0,
   "(parallel [(set (reg:CCNO 17) (compare:CCNO (xor:SI (zero_extract:SI (reg:SI 0) (const_int 8) (const_int 8))"
   " (const_int -128)) (const_int 0))) (set (zero_extract:SI (reg:SI 0) (const_int 8) (const_int 8))"
   " (xor:SI (zero_extract:SI (reg:SI 0) (const_int 8) (const_int 8)) (const_int -128)))])",
   343, 0, {}},
  {"high-byte XOR with 128", 0,
   "(parallel [(set (reg:CCNO 17) (compare:CCNO (xor:SI (zero_extract:SI (reg:SI 0) (const_int 8) (const_int 8))"
   " (const_int 128)) (const_int 0))) (set (zero_extract:SI (reg:SI 0) (const_int 8) (const_int 8))"
   " (xor:SI (zero_extract:SI (reg:SI 0) (const_int 8) (const_int 8)) (const_int 128)))])",
   -1, 0, {}},
  {"IOR of operand 1 zero-extended with 4294967295", 0,
   "(parallel [(set (reg:CCNO 17) (compare:CCNO (ior:SI (reg:SI 60) (const_int 4294967295)) (const_int 0)))"
   " (set (reg:DI 61) (ior:DI (zero_extend:DI (reg:SI 60)) (const_int 4294967295)))])",
   315, 0, {"(reg:DI 61)", "(reg:SI 60)", "(const_int 4294967295)"}},
  {"IOR of operand 1 zero-extended with -1", 0,
   "(parallel [(set (reg:CCNO 17) (compare:CCNO (ior:SI (reg:SI 60) (const_int -1)) (const_int 0)))"
   " (set (reg:DI 61) (ior:DI (zero_extend:DI (reg:SI 60)) (const_int -1)))])",
   -1, 0, {}},
  {"SI destination set from a ZERO_EXTEND", 0,
   "(parallel [(set (reg:CCNO 17) (compare:CCNO (and:SI (reg:SI 60) (reg:SI 61)) (const_int 0)))"
   " (set (reg:SI 62) (zero_extend:SI (and:SI (reg:SI 60) (reg:SI 61))))])",
   -1, 0, {}},
  {"DI destination set from an SI operation", 0,
   "(parallel [(set (reg:CCNO 17) (compare:CCNO (and:SI (reg:SI 60) (reg:SI 61)) (const_int 0)))"
   " (set (reg:DI 62) (and:SI (reg:SI 60) (reg:SI 61)))])",
   -1, 0, {}},
  {"addition of a negation, result zero-extended", 0,
   "(parallel [(set (reg:CCZ 17) (compare:CCZ (neg:SI (reg:SI 61)) (reg:SI 60)))"
   " (set (reg:DI 62) (zero_extend:DI (plus:SI (reg:SI 60) (reg:SI 61))))])",
   212, 0, {"(reg:DI 62)", "(reg:SI 60)", "(reg:SI 61)"}},
  {"complement compared, result zero-extended", 0,
   "(parallel [(set (reg:CCNO 17) (compare:CCNO (not:SI (reg:SI 60)) (const_int 0)))"
   " (set (reg:DI 62) (zero_extend:DI (not:SI (reg:SI 60))))])",
   398, 0, {"(reg:DI 62)", "(reg:SI 60)"}},
  {"subtraction compared with its operands, zero-extended", 0,
   "(parallel [(set (reg:CC 17) (compare:CC (reg:SI 60) (reg:SI 61)))"
   " (set (reg:DI 62) (zero_extend:DI (minus:SI (reg:SI 60) (reg:SI 61))))])",
   242, 0, {}},
};

// Unlike the 64-bit table, the lowest constant -2147483648 is refused here, while 2147483647 gives
// 213. Left shifts accept 31 but neither 0 nor 32. A zero-extended result needs a DI destination
// and an explicit ZERO_EXTEND; leaving out either gives -1. IOR is written with the extension on
// its operand instead, and then takes 4294967295 (315) but not -1. High-byte AND reads its
// constant as unsigned, so 255 passes and 256 and -1 fail, whereas XOR reads it as signed, so -128
// passes and 128 fails. A MEM first operand suits addition and XOR, but not subtraction.
TEST_F(RecogFlagArith, ThirtyTwoBit) { RUN_CASES(si_cases); }

/* 16-bit and 8-bit operands. */
const recog_case hi_qi_cases[] = {
  {"HI compare with -32768", 0,
   "(parallel [(set (reg:CCGC 17) (compare:CCGC (reg:HI 60) (const_int -32768)))"
   " (clobber (scratch:HI))])",
   -1, 0, {}},
  {"HI compare with 32767", 0,
   "(parallel [(set (reg:CCGC 17) (compare:CCGC (reg:HI 60) (const_int 32767)))"
   " (clobber (scratch:HI))])",
   219, 0, {"(scratch:HI)", "(reg:HI 60)", "(const_int 32767)"}},
  {"QI compare with -128", 0,
   "(parallel [(set (reg:CCGC 17) (compare:CCGC (reg:QI 60) (const_int -128)))"
   " (clobber (scratch:QI))])",
   -1, 0, {}},
  {"QI compare with 127", 0,
   "(parallel [(set (reg:CCGC 17) (compare:CCGC (reg:QI 60) (const_int 127)))"
   " (clobber (scratch:QI))])",
   225, 0, {}},
  {"byte subtraction with a QI result element", 0,
   "(parallel [(set (reg:CCGOC 17) (compare:CCGOC (minus:QI (reg:QI 60) (reg:QI 61)) (const_int 0)))"
   " (set (reg:QI 60) (minus:QI (reg:QI 60) (reg:QI 61)))])",
   -1, 0, {}},
  {"byte subtraction with an HI result element", 0,
   "(parallel [(set (reg:CCGOC 17) (compare:CCGOC (minus:QI (reg:QI 60) (reg:QI 61)) (const_int 0)))"
   " (set (reg:HI 62) (minus:HI (reg:QI 60) (reg:QI 61)))])",
   247, 0, {"(reg:HI 62)", "(reg:QI 60)", "(reg:QI 61)"}},
  {"byte compare-and-subtract with a QI result element", 0,
   "(parallel [(set (reg:CC 17) (compare:CC (reg:QI 60) (reg:QI 61)))"
   " (set (reg:QI 60) (minus:QI (reg:QI 60) (reg:QI 61)))])",
   -1, 0, {}},
  {"HI shift left by 0", 0,
   "(parallel [(set (reg:CCGOC 17) (compare:CCGOC (ashift:HI (reg:HI 60) (const_int 0)) (const_int 0)))"
   " (set (reg:HI 60) (ashift:HI (reg:HI 60) (const_int 0)))])",
   -1, 0, {}},
  {"HI shift left by 16", 0,
   "(parallel [(set (reg:CCGOC 17) (compare:CCGOC (ashift:HI (reg:HI 60) (const_int 16)) (const_int 0)))"
   " (set (reg:HI 60) (ashift:HI (reg:HI 60) (const_int 16)))])",
   414, 0, {}},
  {"QI shift left by 8", 0,
   "(parallel [(set (reg:CCGOC 17) (compare:CCGOC (ashift:QI (reg:QI 60) (const_int 8)) (const_int 0)))"
   " (set (reg:QI 60) (ashift:QI (reg:QI 60) (const_int 8)))])",
   417, 0, {}},
  {"QI shift left by 32", 0,
   "(parallel [(set (reg:CCGOC 17) (compare:CCGOC (ashift:QI (reg:QI 60) (const_int 32)) (const_int 0)))"
   " (set (reg:QI 60) (ashift:QI (reg:QI 60) (const_int 32)))])",
   -1, 0, {}},
  {"HI arithmetic shift right by 1, pentiumpro", TUNE_PPRO,
   "(parallel [(set (reg:CCGOC 17) (compare:CCGOC (ashiftrt:HI (reg:HI 60) (const_int 1)) (const_int 0)))"
   " (set (reg:HI 60) (ashiftrt:HI (reg:HI 60) (const_int 1)))])",
   438, 0, {}},
  {"HI arithmetic shift right by 1, athlon", TUNE_ATHLON,
   "(parallel [(set (reg:CCGOC 17) (compare:CCGOC (ashiftrt:HI (reg:HI 60) (const_int 1)) (const_int 0)))"
   " (set (reg:HI 60) (ashiftrt:HI (reg:HI 60) (const_int 1)))])",
   439, 0, {}},
  {"QI logical shift right by 1, pentium", TUNE_PENT,
   "(parallel [(set (reg:CCGOC 17) (compare:CCGOC (lshiftrt:QI (reg:QI 60) (const_int 1)) (const_int 0)))"
   " (set (reg:QI 60) (lshiftrt:QI (reg:QI 60) (const_int 1)))])",
   464, 0, {}},
  {"QI logical shift right by 1, i386", 0,
   "(parallel [(set (reg:CCGOC 17) (compare:CCGOC (lshiftrt:QI (reg:QI 60) (const_int 1)) (const_int 0)))"
   " (set (reg:QI 60) (lshiftrt:QI (reg:QI 60) (const_int 1)))])",
   465, 0, {}},
  {"low-byte AND with a constant", 0,
   "(parallel [(set (reg:CCNO 17) (compare:CCNO (and:QI (reg:QI 60) (const_int 7)) (const_int 0)))"
   " (set (strict_low_part (reg:QI 60)) (and:QI (reg:QI 60) (const_int 7)))])",
   -1, 0, {}},
  {"low-byte AND with a register", 0,
   "(parallel [(set (reg:CCNO 17) (compare:CCNO (and:QI (reg:QI 60) (reg:QI 61)) (const_int 0)))"
   " (set (strict_low_part (reg:QI 60)) (and:QI (reg:QI 60) (reg:QI 61)))])",
   301, 0, {"(reg:QI 60)", "(reg:QI 61)"}},
  {"low-byte IOR with a constant", 0,
   "(parallel [(set (reg:CCNO 17) (compare:CCNO (ior:QI (reg:QI 60) (const_int 7)) (const_int 0)))"
   " (set (strict_low_part (reg:QI 60)) (ior:QI (reg:QI 60) (const_int 7)))])",
   323, 0, {"(reg:QI 60)", "(const_int 7)"}},
  {"HI addition of two MEMs, result discarded", 0,
   "(parallel [(set (reg:CCGOC 17) (compare:CCGOC (plus:HI (mem:HI (reg:DI 70)) (mem:HI (reg:DI 71)))"
   " (const_int 0))) (clobber (scratch:HI))])",
   -1, 0, {}},
  {"HI addition of a MEM and a register, result discarded", 0,
   "(parallel [(set (reg:CCGOC 17) (compare:CCGOC (plus:HI (mem:HI (reg:DI 70)) (reg:HI 61))"
   " (const_int 0))) (clobber (scratch:HI))])",
   220, 0, {"(scratch:HI)", "(mem:HI (reg:DI 70))", "(reg:HI 61)"}},
  {"QI addition of a negated MEM to a MEM", 0,
   "(parallel [(set (reg:CCZ 17) (compare:CCZ (neg:QI (mem:QI (reg:DI 70))) (mem:QI (reg:DI 71))))"
   " (clobber (scratch:QI))])",
   -1, 0, {}},
  {"QI addition of a negated register to a MEM", 0,
   "(parallel [(set (reg:CCZ 17) (compare:CCZ (neg:QI (reg:QI 61)) (mem:QI (reg:DI 71))))"
   " (clobber (scratch:QI))])",
   224, 0, {"(scratch:QI)", "(mem:QI (reg:DI 71))", "(reg:QI 61)"}},
  {"QI XOR, the clobber left out", COUNT,
   "(set (reg:CCNO 17) (compare:CCNO (xor:QI (reg:QI 60) (reg:QI 61)) (const_int 0)))",
   341, 1, {nullptr, "(reg:QI 60)", "(reg:QI 61)"}},
  {"HI element 1 a USE", 0,
   "(parallel [(set (reg:CCNO 17) (compare:CCNO (ior:HI (reg:HI 60) (reg:HI 61)) (const_int 0)))"
   " (use (reg:HI 60))])",
   -1, 0, {}},
  {"HI complement compared", 0,
   "(parallel [(set (reg:CCNO 17) (compare:CCNO (not:HI (reg:HI 60)) (const_int 0)))"
   " (set (reg:HI 60) (not:HI (reg:HI 60)))])",
   400, 0, {"(reg:HI 60)", "(reg:HI 60)"}},
};

// The lowest constant of each width is refused and the highest accepted: -32768 against 32767
// (219), -128 against 127 (225). Left shift counts are not limited by the operand width: HI by 16
// gives 414 and QI by 8 gives 417, but 0 and 32 fail. Byte subtraction matches only with an HI
// result element (247). The low-byte forms record two operands, as the destination is also the
// first source; AND there refuses the constant 7 that IOR accepts (323). For the negated byte
// compare (224), slot 1 holds the second side of the COMPARE and slot 2 the negated register.
TEST_F(RecogFlagArith, SixteenAndEightBit) { RUN_CASES(hi_qi_cases); }

}  // namespace
