/* Tests of the recogniser on integer arithmetic PARALLELs that clobber the
   flags, the exchanges, clearing moves, flag results and three-element
   SI and DI patterns: one table per group -> insn code, operand slots and
   clobber count. */
#include "tests/config/i386/recog-case-table.h"

namespace {

// Feeds instruction patterns to the recogniser and compares the answer with a fixed table row,
// where a code of -1 stands for no match. The fixture adds nothing to its base, so seven constant
// tables hold the knowledge and one test runs each of them. A row joins tuning and mode flags with
// a pattern given as text or, for the table jumps, made by a builder. Neighbouring rows often
// differ in one flag, constant or register, so a changed result points at the condition behind it.
// The rows share no mutable state here.
class RecogClobberArith : public RecogCaseTable {};

/* Byte arithmetic, the byte exchange, multiply and divides. */
const recog_case qi_cases[] = {
  {"QI add", 0,
   "(parallel [(set (reg:QI 60) (plus:QI (reg:QI 60) (const_int 1))) (clobber (reg:CC 17))])",
   221, 0, {"(reg:QI 60)", "(reg:QI 60)", "(const_int 1)"}},
  {"QI add under pentium", TUNE_PENT,
   "(parallel [(set (reg:QI 60) (plus:QI (reg:QI 60) (const_int 1))) (clobber (reg:CC 17))])",
   221, 0, {}},
  {"QI add under pentiumpro", TUNE_PPRO,
   "(parallel [(set (reg:QI 60) (plus:QI (reg:QI 60) (const_int 1))) (clobber (reg:CC 17))])",
   222, 0, {"(reg:QI 60)", "(reg:QI 60)", "(const_int 1)"}},
  {"QI add clobbering CCZ", COUNT,
   "(parallel [(set (reg:QI 60) (plus:QI (reg:QI 60) (const_int 1))) (clobber (reg:CCZ 17))])",
   -1, 0, {}},
  {"QI add clobbering register 16", 0,
   "(parallel [(set (reg:QI 60) (plus:QI (reg:QI 60) (const_int 1))) (clobber (reg:CC 16))])",
   -1, 0, {}},
  {"QI add as a lone SET", COUNT, "(set (reg:QI 60) (plus:QI (reg:QI 60) (const_int 1)))",
   221, 1, {"(reg:QI 60)", "(reg:QI 60)", "(const_int 1)"}},
  {"QI add as a lone SET, no count output", 0,
   "(set (reg:QI 60) (plus:QI (reg:QI 60) (const_int 1)))", -1, 0, {}},
  {"QI add, full form with a count output", COUNT | TUNE_PPRO,
   "(parallel [(set (reg:QI 60) (plus:QI (reg:QI 60) (const_int 1))) (clobber (reg:CC 17))])",
   222, 0, {}},
  {"QI and of one memory byte", 0,
   "(parallel [(set (mem:QI (reg:DI 70)) (and:QI (mem:QI (reg:DI 70)) (reg:QI 61)))"
   " (clobber (reg:CC 17))])",
   298, 0, {"(mem:QI (reg:DI 70))", "(mem:QI (reg:DI 70))", "(reg:QI 61)"}},
  {"QI and of two memory bytes", 0,
   "(parallel [(set (mem:QI (reg:DI 70)) (and:QI (mem:QI (reg:DI 71)) (reg:QI 61)))"
   " (clobber (reg:CC 17))])",
   -1, 0, {}},
  {"QI multiply of two memory bytes", 0,
   "(parallel [(set (reg:QI 60) (mult:QI (mem:QI (reg:DI 70)) (mem:QI (reg:DI 71))))"
   " (clobber (reg:CC 17))])",
   -1, 0, {}},
  {"QI multiply of a register and memory", 0,
   "(parallel [(set (reg:QI 60) (mult:QI (reg:QI 60) (mem:QI (reg:DI 71))))"
   " (clobber (reg:CC 17))])",
   253, 0, {"(reg:QI 60)", "(reg:QI 60)", "(mem:QI (reg:DI 71))"}},
  {"QI multiply into memory", 0,
   "(parallel [(set (mem:QI (reg:DI 70)) (mult:QI (reg:QI 60) (reg:QI 61)))"
   " (clobber (reg:CC 17))])",
   -1, 0, {}},
  {"QI divide of a HI dividend", TUNE_PENT,
   "(parallel [(set (reg:QI 60) (div:QI (reg:HI 62) (mem:QI (reg:DI 71))))"
   " (clobber (reg:CC 17))])",
   266, 0, {"(reg:QI 60)", "(reg:HI 62)", "(mem:QI (reg:DI 71))"}},
  {"QI divide of a HI dividend under athlon", TUNE_ATHLON,
   "(parallel [(set (reg:QI 60) (div:QI (reg:HI 62) (mem:QI (reg:DI 71))))"
   " (clobber (reg:CC 17))])",
   266, 0, {}},
  {"QI unsigned divide", 0,
   "(parallel [(set (reg:QI 60) (udiv:QI (reg:HI 62) (reg:QI 61))) (clobber (reg:CC 17))])",
   267, 0, {"(reg:QI 60)", "(reg:HI 62)", "(reg:QI 61)"}},
  {"QI divide of a QI dividend", 0,
   "(parallel [(set (reg:QI 60) (div:QI (reg:QI 62) (mem:QI (reg:DI 71))))"
   " (clobber (reg:CC 17))])",
   -1, 0, {}},
  {"QI shift right by 1 under pentium", TUNE_PENT,
   "(parallel [(set (reg:QI 60) (ashiftrt:QI (reg:QI 60) (const_int 1))) (clobber (reg:CC 17))])",
   440, 0, {"(reg:QI 60)", "(reg:QI 60)", "(const_int 1)"}},
  {"QI shift right by 1 under pentiumpro", TUNE_PPRO,
   "(parallel [(set (reg:QI 60) (ashiftrt:QI (reg:QI 60) (const_int 1))) (clobber (reg:CC 17))])",
   440, 0, {}},
  {"QI shift right by 1 under athlon", TUNE_ATHLON,
   "(parallel [(set (reg:QI 60) (ashiftrt:QI (reg:QI 60) (const_int 1))) (clobber (reg:CC 17))])",
   441, 0, {"(reg:QI 60)", "(reg:QI 60)", "(const_int 1)"}},
  {"QI shift right by 2 under pentium", TUNE_PENT,
   "(parallel [(set (reg:QI 60) (ashiftrt:QI (reg:QI 60) (const_int 2))) (clobber (reg:CC 17))])",
   441, 0, {}},
  {"QI logical shift right by 1 under pentium", TUNE_PENT,
   "(parallel [(set (reg:QI 60) (lshiftrt:QI (reg:QI 60) (const_int 1))) (clobber (reg:CC 17))])",
   462, 0, {}},
  {"QI rotate by 1 under pentium", TUNE_PENT,
   "(parallel [(set (reg:QI 60) (rotate:QI (reg:QI 60) (const_int 1))) (clobber (reg:CC 17))])",
   474, 0, {}},
  {"QI rotate right by a register", TUNE_PENT,
   "(parallel [(set (reg:QI 60) (rotatert:QI (reg:QI 60) (reg:QI 2))) (clobber (reg:CC 17))])",
   485, 0, {"(reg:QI 60)", "(reg:QI 60)", "(reg:QI 2)"}},
  {"QI shift left under pentiumpro", TUNE_PPRO,
   "(parallel [(set (reg:QI 60) (ashift:QI (reg:QI 60) (const_int 3))) (clobber (reg:CC 17))])",
   416, 0, {}},
  {"QI shift left under i386", 0,
   "(parallel [(set (reg:QI 60) (ashift:QI (reg:QI 60) (const_int 3))) (clobber (reg:CC 17))])",
   415, 0, {}},
  {"QI negation of memory in place", 0,
   "(parallel [(set (mem:QI (reg:DI 70)) (neg:QI (mem:QI (reg:DI 70)))) (clobber (reg:CC 17))])",
   353, 0, {"(mem:QI (reg:DI 70))", "(mem:QI (reg:DI 70))"}},
  {"QI exchange", 0, "(parallel [(set (reg:QI 0) (reg:QI 1)) (set (reg:QI 1) (reg:QI 0))])",
   61, 0, {"(reg:QI 0)", "(reg:QI 1)"}},
  {"QI exchange with a third register", 0,
   "(parallel [(set (reg:QI 0) (reg:QI 1)) (set (reg:QI 1) (reg:QI 2))])", -1, 0, {}},
  {"QI or into the low byte", 0,
   "(parallel [(set (strict_low_part (reg:QI 60)) (ior:QI (reg:QI 60) (const_int 16)))"
   " (clobber (reg:CC 17))])",
   321, 0, {"(reg:QI 60)", "(const_int 16)"}},
  {"QI or into the low byte of another register", 0,
   "(parallel [(set (strict_low_part (reg:QI 60)) (ior:QI (reg:QI 61) (const_int 16)))"
   " (clobber (reg:CC 17))])",
   -1, 0, {}},
  {"QI and into the low byte", 0,
   "(parallel [(set (strict_low_part (reg:QI 60)) (and:QI (reg:QI 60) (reg:QI 61)))"
   " (clobber (reg:CC 17))])",
   299, 0, {"(reg:QI 60)", "(reg:QI 61)"}},
  {"QI register from a call", COUNT,
   "(parallel [(set (reg:QI 0) (call (mem:QI (symbol_ref:DI \"f\")) (const_int 0)))"
   " (clobber (reg:CC 17))])",
   -1, 0, {}},
};

/* Clearing moves, prologue push, wide multiplies, flag results, table jump. */
rtx table_jump(machine_mode mode, rtx *slots)
{
  // The same register object goes into slot 0 and, below, into the jump as its source, so the
  // expected operand and the pattern cannot drift apart. The mode passed in shapes this register
  // alone; the rest of the pattern is built in VOIDmode. That makes the two table jump rows a test
  // of address width: DImode expects 506 and SImode expects -1.
  slots[0] = reg_rtx_for_regno(mode, 60);
  // The label comes into being when the builder runs, so a row cannot spell it in its text or
  // operand list. That is why the table jump rows have a null pattern text and an empty operand
  // list, and why the expected operands are written into slots here instead. The array passed in
  // needs room for at least two entries.
  slots[1] = new_code_label();
  // Slot 1 keeps the bare label, while the pattern holds it inside this LABEL_REF. The expected
  // second operand is therefore the label within the reference and not the reference itself;
  // storing ref in the slot would change what the row expects. Reading slots[1] back here ties the
  // pattern to the label just made, so this line must follow the one that fills the slot.
  rtx ref = make_rtx_u00(LABEL_REF, VOIDmode, slots[1]);
  // An indirect jump is written as a SET of the program counter from a register. On its own this
  // says nothing about the jump table, which is why the label has to travel beside it in a USE.
  // The source is slots[0] itself, so that slot must be filled before this line.
  rtx jump = make_rtx_ee(SET, VOIDmode, pc_rtx(), slots[0]);
  // The order of the elements is part of the pattern: the jump comes first and the USE of the
  // label second. The leading 2 is the number of elements that follow it, so it has to change
  // together with the argument list. No flags clobber is added, and the DI row accordingly expects
  // a clobber count of 0.
  return make_rtx_E(PARALLEL, VOIDmode,
                    rtx_vector_from_args(2, jump, make_rtx_e(USE, VOIDmode, ref)));
}

// Clears need RELOADED: the DI clear gives 81 with it and -1 without. TUNE_K6 turns the clear off
// and FOR_SIZE turns it on again, while all ones gives 82 under TUNE_PENT or FOR_SIZE but -1 under
// TUNE_ATHLON. The carry adds must name the same operands in the same order in the unspec and the
// plus, with unspec number 12; swapping them or using 13 gives -1. For DI, 5 is accepted and
// 2147483648 is not, since a 64-bit add takes a sign-extended 32-bit immediate, whose largest
// value is 2147483647.
const recog_case flag_result_cases[] = {
  {"DI clear after reload", RELOADED,
   "(parallel [(set (reg:DI 0) (const_int 0)) (clobber (reg:CC 17))])",
   81, 0, {"(reg:DI 0)", "(const_int 0)"}},
  {"DI clear under k6", RELOADED | TUNE_K6,
   "(parallel [(set (reg:DI 0) (const_int 0)) (clobber (reg:CC 17))])", -1, 0, {}},
  {"DI clear under k6 for size", RELOADED | TUNE_K6 | FOR_SIZE,
   "(parallel [(set (reg:DI 0) (const_int 0)) (clobber (reg:CC 17))])", 81, 0, {}},
  {"DI clear before reload", 0,
   "(parallel [(set (reg:DI 0) (const_int 0)) (clobber (reg:CC 17))])", -1, 0, {}},
  {"DI all ones under pentium", RELOADED | TUNE_PENT,
   "(parallel [(set (reg:DI 0) (const_int -1)) (clobber (reg:CC 17))])",
   82, 0, {"(reg:DI 0)", "(const_int -1)"}},
  {"DI all ones for size", RELOADED | FOR_SIZE,
   "(parallel [(set (reg:DI 0) (const_int -1)) (clobber (reg:CC 17))])", 82, 0, {}},
  {"DI all ones under athlon", RELOADED | TUNE_ATHLON,
   "(parallel [(set (reg:DI 0) (const_int -1)) (clobber (reg:CC 17))])", -1, 0, {}},
  {"DI set to 1 under pentium", RELOADED | TUNE_PENT,
   "(parallel [(set (reg:DI 0) (const_int 1)) (clobber (reg:CC 17))])", -1, 0, {}},
  {"DI clear as a lone SET", RELOADED | COUNT, "(set (reg:DI 0) (const_int 0))", 81, 1, {}},
  {"QI low-byte clear", RELOADED,
   "(parallel [(set (strict_low_part (reg:QI 0)) (const_int 0)) (clobber (reg:CC 17))])",
   63, 0, {"(reg:QI 0)", "(const_int 0)"}},
  {"QI low-byte clear under k6", RELOADED | TUNE_K6,
   "(parallel [(set (strict_low_part (reg:QI 0)) (const_int 0)) (clobber (reg:CC 17))])",
   -1, 0, {}},
  {"QI low-byte clear of a pseudo", RELOADED,
   "(parallel [(set (strict_low_part (reg:QI 60)) (const_int 0)) (clobber (reg:CC 17))])",
   -1, 0, {}},
  {"HI low-part clear", RELOADED | TUNE_ATHLON,
   "(parallel [(set (strict_low_part (reg:HI 0)) (const_int 0)) (clobber (reg:CC 17))])",
   57, 0, {"(reg:HI 0)", "(const_int 0)"}},
  {"HI low-part clear under pentiumpro", RELOADED | TUNE_PPRO,
   "(parallel [(set (strict_low_part (reg:HI 0)) (const_int 0)) (clobber (reg:CC 17))])",
   -1, 0, {}},
  {"HI low-part clear under k6 for size", RELOADED | TUNE_K6 | FOR_SIZE,
   "(parallel [(set (strict_low_part (reg:HI 0)) (const_int 0)) (clobber (reg:CC 17))])",
   57, 0, {}},
  {"DI prologue push", RELOADED | FOR_SIZE | TUNE_PENT,
   "(parallel [(set (mem:DI (pre_dec:DI (reg:DI 7))) (reg:DI 3)) (clobber (mem:BLK (scratch)))])",
   78, 0, {"(mem:DI (pre_dec:DI (reg:DI 7)))", "(reg:DI 3)"}},
  {"TI multiply of zero extensions", 0,
   "(parallel [(set (reg:TI 60) (mult:TI (zero_extend:TI (reg:DI 61))"
   " (zero_extend:TI (mem:DI (reg:DI 70))))) (clobber (reg:CC 17))])",
   256, 0, {"(reg:TI 60)", "(reg:DI 61)", "(mem:DI (reg:DI 70))"}},
  {"TI multiply of sign extensions", 0,
   "(parallel [(set (reg:TI 60) (mult:TI (sign_extend:TI (reg:DI 61))"
   " (sign_extend:TI (mem:DI (reg:DI 70))))) (clobber (reg:CC 17))])",
   258, 0, {}},
  {"TI multiply of two memory factors", 0,
   "(parallel [(set (reg:TI 60) (mult:TI (zero_extend:TI (mem:DI (reg:DI 71)))"
   " (zero_extend:TI (mem:DI (reg:DI 70))))) (clobber (reg:CC 17))])",
   -1, 0, {}},
  {"TI multiply of mixed extensions", 0,
   "(parallel [(set (reg:TI 60) (mult:TI (zero_extend:TI (reg:DI 61))"
   " (sign_extend:TI (mem:DI (reg:DI 70))))) (clobber (reg:CC 17))])",
   -1, 0, {}},
  {"SI add returning the carry", 0,
   "(parallel [(set (reg:CC 17) (unspec:CC [(reg:SI 60) (const_int 5)] 12))"
   " (set (reg:SI 60) (plus:SI (reg:SI 60) (const_int 5)))])",
   190, 0, {"(reg:SI 60)", "(reg:SI 60)", "(const_int 5)"}},
  {"SI carry add, operands swapped", 0,
   "(parallel [(set (reg:CC 17) (unspec:CC [(reg:SI 60) (const_int 5)] 12))"
   " (set (reg:SI 60) (plus:SI (const_int 5) (reg:SI 60)))])",
   -1, 0, {}},
  {"SI carry add, unspec 13", 0,
   "(parallel [(set (reg:CC 17) (unspec:CC [(reg:SI 60) (const_int 5)] 13))"
   " (set (reg:SI 60) (plus:SI (reg:SI 60) (const_int 5)))])",
   -1, 0, {}},
  {"DI carry add of a small constant", 0,
   "(parallel [(set (reg:CC 17) (unspec:CC [(reg:DI 60) (const_int 5)] 12))"
   " (set (reg:DI 60) (plus:DI (reg:DI 60) (const_int 5)))])",
   187, 0, {}},
  {"DI carry add of 2^31", 0,
   "(parallel [(set (reg:CC 17) (unspec:CC [(reg:DI 60) (const_int 2147483648)] 12))"
   " (set (reg:DI 60) (plus:DI (reg:DI 60) (const_int 2147483648)))])",
   -1, 0, {}},
  {"QI carry add", 0,
   "(parallel [(set (reg:CC 17) (unspec:CC [(reg:QI 60) (reg:QI 61)] 12))"
   " (set (reg:QI 60) (plus:QI (reg:QI 60) (reg:QI 61)))])",
   191, 0, {}},
  {"SI negation compared with zero", 0,
   "(parallel [(set (reg:CCZ 17) (compare:CCZ (neg:SI (mem:SI (reg:DI 70))) (const_int 0)))"
   " (set (mem:SI (reg:DI 70)) (neg:SI (mem:SI (reg:DI 70))))])",
   349, 0, {"(mem:SI (reg:DI 70))", "(mem:SI (reg:DI 70))"}},
  {"SI negation compared, other memory", 0,
   "(parallel [(set (reg:CCZ 17) (compare:CCZ (neg:SI (mem:SI (reg:DI 70))) (const_int 0)))"
   " (set (mem:SI (reg:DI 71)) (neg:SI (mem:SI (reg:DI 70))))])",
   -1, 0, {}},
  {"DI negation compared with zero", 0,
   "(parallel [(set (reg:CCZ 17) (compare:CCZ (neg:DI (reg:DI 61)) (const_int 0)))"
   " (set (reg:DI 60) (neg:DI (reg:DI 61)))])",
   346, 0, {"(reg:DI 60)", "(reg:DI 61)"}},
  {"HI negation compared with zero", 0,
   "(parallel [(set (reg:CCZ 17) (compare:CCZ (neg:HI (reg:HI 61)) (const_int 0)))"
   " (set (reg:HI 60) (neg:HI (reg:HI 61)))])",
   352, 0, {}},
  {"QI negation compared with zero", 0,
   "(parallel [(set (reg:CCZ 17) (compare:CCZ (neg:QI (reg:QI 61)) (const_int 0)))"
   " (set (reg:QI 60) (neg:QI (reg:QI 61)))])",
   354, 0, {}},
  {"SI negation compared in CCNO", 0,
   "(parallel [(set (reg:CCNO 17) (compare:CCNO (neg:SI (reg:SI 61)) (const_int 0)))"
   " (set (reg:SI 60) (neg:SI (reg:SI 61)))])",
   -1, 0, {}},
  {"zero-extended negation compared with zero", 0,
   "(parallel [(set (reg:CCZ 17) (compare:CCZ (lshiftrt:DI (neg:DI (ashift:DI (reg:DI 61)"
   " (const_int 32))) (const_int 32)) (const_int 0))) (set (reg:DI 60) (lshiftrt:DI"
   " (neg:DI (ashift:DI (reg:DI 61) (const_int 32))) (const_int 32)))])",
   350, 0, {"(reg:DI 60)", "(reg:DI 61)"}},
  {"find first set", 0,
   "(parallel [(set (reg:CCZ 17) (compare:CCZ (reg:SI 61) (const_int 0)))"
   " (set (reg:SI 60) (unspec:SI [(reg:SI 61)] 5))])",
   524, 0, {"(reg:SI 60)", "(reg:SI 61)"}},
  {"find first set into memory", 0,
   "(parallel [(set (reg:CCZ 17) (compare:CCZ (reg:SI 61) (const_int 0)))"
   " (set (mem:SI (reg:DI 70)) (unspec:SI [(reg:SI 61)] 5))])",
   -1, 0, {}},
  {"DI table jump", 0, nullptr, 506, 0, {},
   [](rtx *slots) { return table_jump(DImode, slots); }},
  {"SI table jump", 0, nullptr, -1, 0, {},
   [](rtx *slots) { return table_jump(SImode, slots); }},
};

/* 32-bit arithmetic. */
const recog_case si_cases[] = {
  {"SI add", 0,
   "(parallel [(set (reg:SI 60) (plus:SI (reg:SI 60) (reg:SI 61))) (clobber (reg:CC 17))])",
   207, 0, {"(reg:SI 60)", "(reg:SI 60)", "(reg:SI 61)"}},
  {"SI add clobbering CCZ", COUNT,
   "(parallel [(set (reg:SI 60) (plus:SI (reg:SI 60) (reg:SI 61))) (clobber (reg:CCZ 17))])",
   -1, 0, {}},
  {"SI subtract in memory", 0,
   "(parallel [(set (mem:SI (reg:DI 70)) (minus:SI (mem:SI (reg:DI 70)) (reg:SI 61)))"
   " (clobber (reg:CC 17))])",
   237, 0, {"(mem:SI (reg:DI 70))", "(mem:SI (reg:DI 70))", "(reg:SI 61)"}},
  {"SI subtract from other memory", 0,
   "(parallel [(set (mem:SI (reg:DI 70)) (minus:SI (mem:SI (reg:DI 71)) (reg:SI 61)))"
   " (clobber (reg:CC 17))])",
   -1, 0, {}},
  {"SI add with carry", 0,
   "(parallel [(set (reg:SI 60) (plus:SI (plus:SI (ltu:SI (reg:CC 17) (const_int 0))"
   " (reg:SI 60)) (reg:SI 61))) (clobber (reg:CC 17))])",
   188, 0, {"(reg:SI 60)", "(reg:SI 60)", "(reg:SI 61)"}},
  {"SI add with the carry second", 0,
   "(parallel [(set (reg:SI 60) (plus:SI (plus:SI (reg:SI 60) (ltu:SI (reg:CC 17)"
   " (const_int 0))) (reg:SI 61))) (clobber (reg:CC 17))])",
   -1, 0, {}},
  {"SI add with the carry compared with 1", 0,
   "(parallel [(set (reg:SI 60) (plus:SI (plus:SI (ltu:SI (reg:CC 17) (const_int 1))"
   " (reg:SI 60)) (reg:SI 61))) (clobber (reg:CC 17))])",
   -1, 0, {}},
  {"SI subtract with borrow", 0,
   "(parallel [(set (reg:SI 60) (minus:SI (reg:SI 60) (plus:SI (ltu:SI (reg:CC 17)"
   " (const_int 0)) (reg:SI 61)))) (clobber (reg:CC 17))])",
   235, 0, {"(reg:SI 60)", "(reg:SI 60)", "(reg:SI 61)"}},
  {"SI shift right by 31", 0,
   "(parallel [(set (reg:SI 60) (ashiftrt:SI (reg:SI 60) (const_int 31))) (clobber (reg:CC 17))])",
   426, 0, {"(reg:SI 60)", "(reg:SI 60)", "(const_int 31)"}},
  {"SI shift right by 31 under pentium", TUNE_PENT,
   "(parallel [(set (reg:SI 60) (ashiftrt:SI (reg:SI 60) (const_int 31))) (clobber (reg:CC 17))])",
   430, 0, {"(reg:SI 60)", "(reg:SI 60)", "(const_int 31)"}},
  {"SI shift right by 31 under pentium for size", TUNE_PENT | FOR_SIZE,
   "(parallel [(set (reg:SI 60) (ashiftrt:SI (reg:SI 60) (const_int 31))) (clobber (reg:CC 17))])",
   426, 0, {}},
  {"SI shift right by 1 under pentium", TUNE_PENT,
   "(parallel [(set (reg:SI 60) (ashiftrt:SI (reg:SI 60) (const_int 1))) (clobber (reg:CC 17))])",
   428, 0, {}},
  {"SI logical shift right by 1 under pentium", TUNE_PENT,
   "(parallel [(set (reg:SI 60) (lshiftrt:SI (reg:SI 60) (const_int 1))) (clobber (reg:CC 17))])",
   450, 0, {}},
  {"SI logical shift right by 1 under athlon", TUNE_ATHLON,
   "(parallel [(set (reg:SI 60) (lshiftrt:SI (reg:SI 60) (const_int 1))) (clobber (reg:CC 17))])",
   452, 0, {}},
  {"SI logical shift right by 3 under pentium", TUNE_PENT,
   "(parallel [(set (reg:SI 60) (lshiftrt:SI (reg:SI 60) (const_int 3))) (clobber (reg:CC 17))])",
   452, 0, {}},
  {"SI rotate right by 1 under pentiumpro", TUNE_PPRO,
   "(parallel [(set (reg:SI 60) (rotatert:SI (reg:SI 60) (const_int 1))) (clobber (reg:CC 17))])",
   478, 0, {}},
  {"SI shift left by a register", 0,
   "(parallel [(set (reg:SI 60) (ashift:SI (reg:SI 60) (reg:QI 2))) (clobber (reg:CC 17))])",
   408, 0, {"(reg:SI 60)", "(reg:SI 60)", "(reg:QI 2)"}},
  {"SI double shift left", 0,
   "(parallel [(set (reg:SI 60) (ior:SI (ashift:SI (reg:SI 60) (reg:QI 2)) (lshiftrt:SI"
   " (reg:SI 61) (minus:QI (const_int 32) (reg:QI 2))))) (clobber (reg:CC 17))])",
   407, 0, {"(reg:SI 60)", "(reg:SI 61)", "(reg:QI 2)"}},
  {"SI double shift into another register", 0,
   "(parallel [(set (reg:SI 62) (ior:SI (ashift:SI (reg:SI 60) (reg:QI 2)) (lshiftrt:SI"
   " (reg:SI 61) (minus:QI (const_int 32) (reg:QI 2))))) (clobber (reg:CC 17))])",
   -1, 0, {}},
  {"SI double shift by 31 minus the count", 0,
   "(parallel [(set (reg:SI 60) (ior:SI (ashift:SI (reg:SI 60) (reg:QI 2)) (lshiftrt:SI"
   " (reg:SI 61) (minus:QI (const_int 31) (reg:QI 2))))) (clobber (reg:CC 17))])",
   -1, 0, {}},
  {"SI double shift right", 0,
   "(parallel [(set (reg:SI 60) (ior:SI (ashiftrt:SI (reg:SI 60) (reg:QI 2)) (ashift:SI"
   " (reg:SI 61) (minus:QI (const_int 32) (reg:QI 2))))) (clobber (reg:CC 17))])",
   425, 0, {"(reg:SI 60)", "(reg:SI 61)", "(reg:QI 2)"}},
  {"SI all ones under pentium", RELOADED | TUNE_PENT,
   "(parallel [(set (reg:SI 0) (const_int -1)) (clobber (reg:CC 17))])",
   44, 0, {"(reg:SI 0)", "(const_int -1)"}},
  {"SI all ones for size", RELOADED | FOR_SIZE,
   "(parallel [(set (reg:SI 0) (const_int -1)) (clobber (reg:CC 17))])", 44, 0, {}},
  {"SI from a symbol", RELOADED | TUNE_PENT,
   "(parallel [(set (reg:SI 0) (symbol_ref:SI \"x\")) (clobber (reg:CC 17))])", -1, 0, {}},
  {"SI clear", RELOADED,
   "(parallel [(set (reg:SI 0) (const_int 0)) (clobber (reg:CC 17))])",
   43, 0, {"(reg:SI 0)", "(const_int 0)"}},
  {"SI exchange", 0, "(parallel [(set (reg:SI 0) (reg:SI 1)) (set (reg:SI 1) (reg:SI 0))])",
   48, 0, {"(reg:SI 0)", "(reg:SI 1)"}},
  {"SI multiply", 0,
   "(parallel [(set (reg:SI 60) (mult:SI (mem:SI (reg:DI 70)) (const_int 10)))"
   " (clobber (reg:CC 17))])",
   250, 0, {"(reg:SI 60)", "(mem:SI (reg:DI 70))", "(const_int 10)"}},
  {"QI zero-extended to SI under i486", TUNE_486,
   "(parallel [(set (reg:SI 60) (zero_extend:SI (mem:QI (reg:DI 70)))) (clobber (reg:CC 17))])",
   112, 0, {"(reg:SI 60)", "(mem:QI (reg:DI 70))"}},
  {"QI zero-extended to SI under athlon", TUNE_ATHLON,
   "(parallel [(set (reg:SI 60) (zero_extend:SI (mem:QI (reg:DI 70)))) (clobber (reg:CC 17))])",
   113, 0, {}},
  {"QI zero-extended to SI under pentium for size", TUNE_PENT | FOR_SIZE,
   "(parallel [(set (reg:SI 60) (zero_extend:SI (mem:QI (reg:DI 70)))) (clobber (reg:CC 17))])",
   113, 0, {}},
  {"QI zero-extended to SI as a lone SET", TUNE_ATHLON | RELOADED | COUNT,
   "(set (reg:SI 60) (zero_extend:SI (mem:QI (reg:DI 70))))", 113, 1, {}},
  {"HI zero-extended to SI under i486", TUNE_486,
   "(parallel [(set (reg:SI 60) (zero_extend:SI (reg:HI 61))) (clobber (reg:CC 17))])",
   107, 0, {"(reg:SI 60)", "(reg:HI 61)"}},
  {"HI zero-extended to SI under athlon", TUNE_ATHLON,
   "(parallel [(set (reg:SI 60) (zero_extend:SI (reg:HI 61))) (clobber (reg:CC 17))])",
   -1, 0, {}},
  {"SI all ones on carry", 0,
   "(parallel [(set (reg:SI 60) (if_then_else:SI (ltu (reg:CC 17) (const_int 0))"
   " (const_int -1) (const_int 0))) (clobber (reg:CC 17))])",
   615, 0, {"(reg:SI 60)"}},
  {"SI carry mask with 1", 0,
   "(parallel [(set (reg:SI 60) (if_then_else:SI (ltu (reg:CC 17) (const_int 0))"
   " (const_int 1) (const_int 0))) (clobber (reg:CC 17))])",
   -1, 0, {}},
  {"high byte and 15", 0,
   "(parallel [(set (zero_extract:SI (reg:SI 0) (const_int 8) (const_int 8)) (and:SI"
   " (zero_extract:SI (reg:SI 0) (const_int 8) (const_int 8)) (const_int 15)))"
   " (clobber (reg:CC 17))])",
   302, 0, {"(reg:SI 0)", "(reg:SI 0)", "(const_int 15)"}},
  {"high byte and 256", 0,
   "(parallel [(set (zero_extract:SI (reg:SI 0) (const_int 8) (const_int 8)) (and:SI"
   " (zero_extract:SI (reg:SI 0) (const_int 8) (const_int 8)) (const_int 256)))"
   " (clobber (reg:CC 17))])",
   -1, 0, {}},
  {"high byte and -1", 0,
   "(parallel [(set (zero_extract:SI (reg:SI 0) (const_int 8) (const_int 8)) (and:SI"
   " (zero_extract:SI (reg:SI 0) (const_int 8) (const_int 8)) (const_int -1)))"
   " (clobber (reg:CC 17))])",
   -1, 0, {}},
  {"bits 16 to 23 and 15", 0,
   "(parallel [(set (zero_extract:SI (reg:SI 0) (const_int 8) (const_int 16)) (and:SI"
   " (zero_extract:SI (reg:SI 0) (const_int 8) (const_int 16)) (const_int 15)))"
   " (clobber (reg:CC 17))])",
   -1, 0, {}},
  {"high byte of a register without one", 0,
   "(parallel [(set (zero_extract:SI (reg:SI 4) (const_int 8) (const_int 8)) (and:SI"
   " (zero_extract:SI (reg:SI 4) (const_int 8) (const_int 8)) (const_int 15)))"
   " (clobber (reg:CC 17))])",
   -1, 0, {}},
  {"high byte and a zero-extended register", 0,
   "(parallel [(set (zero_extract:SI (reg:SI 0) (const_int 8) (const_int 8)) (and:SI"
   " (zero_extract:SI (reg:SI 0) (const_int 8) (const_int 8)) (zero_extend:SI (reg:HI 3))))"
   " (clobber (reg:CC 17))])",
   305, 0, {"(reg:SI 0)", "(reg:SI 0)", "(reg:HI 3)"}},
  {"high byte and high byte", 0,
   "(parallel [(set (zero_extract:SI (reg:SI 0) (const_int 8) (const_int 8)) (and:SI"
   " (zero_extract:SI (reg:SI 0) (const_int 8) (const_int 8))"
   " (zero_extract:SI (reg:SI 3) (const_int 8) (const_int 8)))) (clobber (reg:CC 17))])",
   306, 0, {"(reg:SI 0)", "(reg:SI 0)", "(reg:SI 3)"}},
  {"high byte plus a byte register", 0,
   "(parallel [(set (zero_extract:SI (reg:SI 0) (const_int 8) (const_int 8)) (plus:SI"
   " (zero_extract:SI (reg:SI 0) (const_int 8) (const_int 8)) (reg:QI 2)))"
   " (clobber (reg:CC 17))])",
   228, 0, {"(reg:SI 0)", "(reg:SI 0)", "(reg:QI 2)"}},
  {"high byte plus high byte", 0,
   "(parallel [(set (zero_extract:SI (reg:SI 0) (const_int 8) (const_int 8)) (plus:SI"
   " (zero_extract:SI (reg:SI 0) (const_int 8) (const_int 8))"
   " (zero_extract:SI (reg:SI 3) (const_int 8) (const_int 8)))) (clobber (reg:CC 17))])",
   229, 0, {}},
  {"high byte xor high byte", 0,
   "(parallel [(set (zero_extract:SI (reg:SI 0) (const_int 8) (const_int 8)) (xor:SI"
   " (zero_extract:SI (reg:SI 0) (const_int 8) (const_int 8))"
   " (zero_extract:SI (reg:SI 3) (const_int 8) (const_int 8)))) (clobber (reg:CC 17))])",
   339, 0, {"(reg:SI 0)", "(reg:SI 0)", "(reg:SI 3)"}},
  {"SI divide pair under pentium", TUNE_PENT | COUNT,
   "(parallel [(set (reg:SI 0) (div:SI (reg:SI 0) (reg:SI 3)))"
   " (set (reg:SI 1) (mod:SI (reg:SI 0) (reg:SI 3)))])",
   271, 1, {"(reg:SI 0)", "(reg:SI 1)", "(reg:SI 0)", "(reg:SI 3)"}},
  {"SI divide pair under athlon", TUNE_ATHLON | COUNT,
   "(parallel [(set (reg:SI 0) (div:SI (reg:SI 0) (reg:SI 3)))"
   " (set (reg:SI 1) (mod:SI (reg:SI 0) (reg:SI 3)))])",
   272, 1, {}},
  {"SI divide pair, no count output", TUNE_PENT,
   "(parallel [(set (reg:SI 0) (div:SI (reg:SI 0) (reg:SI 3)))"
   " (set (reg:SI 1) (mod:SI (reg:SI 0) (reg:SI 3)))])",
   -1, 0, {}},
};

/* Three-element SI and DI patterns. */
const recog_case three_element_cases[] = {
  {"SI divide under pentium", TUNE_PENT,
   "(parallel [(set (reg:SI 0) (div:SI (reg:SI 0) (reg:SI 3)))"
   " (set (reg:SI 1) (mod:SI (reg:SI 0) (reg:SI 3))) (clobber (reg:CC 17))])",
   271, 0, {"(reg:SI 0)", "(reg:SI 1)", "(reg:SI 0)", "(reg:SI 3)"}},
  {"SI divide under k6", TUNE_K6,
   "(parallel [(set (reg:SI 0) (div:SI (reg:SI 0) (reg:SI 3)))"
   " (set (reg:SI 1) (mod:SI (reg:SI 0) (reg:SI 3))) (clobber (reg:CC 17))])",
   271, 0, {}},
  {"SI divide under pentium for size", TUNE_PENT | FOR_SIZE,
   "(parallel [(set (reg:SI 0) (div:SI (reg:SI 0) (reg:SI 3)))"
   " (set (reg:SI 1) (mod:SI (reg:SI 0) (reg:SI 3))) (clobber (reg:CC 17))])",
   272, 0, {"(reg:SI 0)", "(reg:SI 1)", "(reg:SI 0)", "(reg:SI 3)"}},
  {"SI divide under athlon", TUNE_ATHLON,
   "(parallel [(set (reg:SI 0) (div:SI (reg:SI 0) (reg:SI 3)))"
   " (set (reg:SI 1) (mod:SI (reg:SI 0) (reg:SI 3))) (clobber (reg:CC 17))])",
   272, 0, {}},
  {"SI unsigned divide", 0,
   "(parallel [(set (reg:SI 0) (udiv:SI (reg:SI 0) (reg:SI 3)))"
   " (set (reg:SI 1) (umod:SI (reg:SI 0) (reg:SI 3))) (clobber (reg:CC 17))])",
   277, 0, {"(reg:SI 0)", "(reg:SI 0)", "(reg:SI 3)", "(reg:SI 1)"}},
  {"SI unsigned divide, remainder operands swapped", 0,
   "(parallel [(set (reg:SI 0) (udiv:SI (reg:SI 0) (reg:SI 3)))"
   " (set (reg:SI 1) (umod:SI (reg:SI 3) (reg:SI 0))) (clobber (reg:CC 17))])",
   -1, 0, {}},
  {"DI unsigned divide", 0,
   "(parallel [(set (reg:DI 0) (udiv:DI (reg:DI 0) (reg:DI 3)))"
   " (set (reg:DI 1) (umod:DI (reg:DI 0) (reg:DI 3))) (clobber (reg:CC 17))])",
   275, 0, {"(reg:DI 0)", "(reg:DI 0)", "(reg:DI 3)", "(reg:DI 1)"}},
  {"DI divide under pentium", TUNE_PENT,
   "(parallel [(set (reg:DI 0) (div:DI (reg:DI 0) (reg:DI 3)))"
   " (set (reg:DI 1) (mod:DI (reg:DI 0) (reg:DI 3))) (clobber (reg:CC 17))])",
   268, 0, {"(reg:DI 0)", "(reg:DI 1)", "(reg:DI 0)", "(reg:DI 3)"}},
  {"DI divide under athlon", TUNE_ATHLON,
   "(parallel [(set (reg:DI 0) (div:DI (reg:DI 0) (reg:DI 3)))"
   " (set (reg:DI 1) (mod:DI (reg:DI 0) (reg:DI 3))) (clobber (reg:CC 17))])",
   269, 0, {}},
  {"DI divide pair", TUNE_ATHLON | COUNT,
   "(parallel [(set (reg:DI 0) (div:DI (reg:DI 0) (reg:DI 3)))"
   " (set (reg:DI 1) (mod:DI (reg:DI 0) (reg:DI 3)))])",
   269, 1, {"(reg:DI 0)", "(reg:DI 1)", "(reg:DI 0)", "(reg:DI 3)"}},
  {"DI unsigned divide pair", COUNT,
   "(parallel [(set (reg:DI 0) (udiv:DI (reg:DI 0) (reg:DI 3)))"
   " (set (reg:DI 1) (umod:DI (reg:DI 0) (reg:DI 3)))])",
   275, 1, {}},
  {"SI unsigned high part", 0,
   "(parallel [(set (reg:SI 1) (truncate:SI (lshiftrt:DI (mult:DI (zero_extend:DI (reg:SI 0))"
   " (zero_extend:DI (mem:SI (reg:DI 70)))) (const_int 32)))) (clobber (scratch:SI))"
   " (clobber (reg:CC 17))])",
   261, 0, {"(reg:SI 1)", "(reg:SI 0)", "(mem:SI (reg:DI 70))", "(scratch:SI)"}},
  {"SI signed high part", 0,
   "(parallel [(set (reg:SI 1) (truncate:SI (lshiftrt:DI (mult:DI (sign_extend:DI (reg:SI 0))"
   " (sign_extend:DI (mem:SI (reg:DI 70)))) (const_int 32)))) (clobber (scratch:SI))"
   " (clobber (reg:CC 17))])",
   264, 0, {}},
  {"SI high part of two memory factors", 0,
   "(parallel [(set (reg:SI 1) (truncate:SI (lshiftrt:DI (mult:DI (zero_extend:DI"
   " (mem:SI (reg:DI 71))) (zero_extend:DI (mem:SI (reg:DI 70)))) (const_int 32))))"
   " (clobber (scratch:SI)) (clobber (reg:CC 17))])",
   -1, 0, {}},
  {"SI high part shifted by 31", 0,
   "(parallel [(set (reg:SI 1) (truncate:SI (lshiftrt:DI (mult:DI (zero_extend:DI (reg:SI 0))"
   " (zero_extend:DI (mem:SI (reg:DI 70)))) (const_int 31)))) (clobber (scratch:SI))"
   " (clobber (reg:CC 17))])",
   -1, 0, {}},
  {"SI high part of mixed extensions", 0,
   "(parallel [(set (reg:SI 1) (truncate:SI (lshiftrt:DI (mult:DI (sign_extend:DI (reg:SI 0))"
   " (zero_extend:DI (mem:SI (reg:DI 70)))) (const_int 32)))) (clobber (scratch:SI))"
   " (clobber (reg:CC 17))])",
   -1, 0, {}},
  {"SI high part as a lone SET", COUNT,
   "(set (reg:SI 1) (truncate:SI (lshiftrt:DI (mult:DI (zero_extend:DI (reg:SI 0))"
   " (zero_extend:DI (mem:SI (reg:DI 70)))) (const_int 32))))",
   261, 2, {"(reg:SI 1)", "(reg:SI 0)", "(mem:SI (reg:DI 70))"}},
  {"SI high part as a lone SET, no count output", 0,
   "(set (reg:SI 1) (truncate:SI (lshiftrt:DI (mult:DI (zero_extend:DI (reg:SI 0))"
   " (zero_extend:DI (mem:SI (reg:DI 70)))) (const_int 32))))",
   -1, 0, {}},
  {"DI unsigned high part", 0,
   "(parallel [(set (reg:DI 1) (truncate:DI (lshiftrt:TI (mult:TI (zero_extend:TI (reg:DI 0))"
   " (zero_extend:TI (mem:DI (reg:DI 70)))) (const_int 64)))) (clobber (scratch:DI))"
   " (clobber (reg:CC 17))])",
   260, 0, {"(reg:DI 1)", "(reg:DI 0)", "(mem:DI (reg:DI 70))", "(scratch:DI)"}},
  {"DI signed high part", 0,
   "(parallel [(set (reg:DI 1) (truncate:DI (lshiftrt:TI (mult:TI (sign_extend:TI (reg:DI 0))"
   " (sign_extend:TI (mem:DI (reg:DI 70)))) (const_int 64)))) (clobber (scratch:DI))"
   " (clobber (reg:CC 17))])",
   263, 0, {}},
  {"SI unsigned high part zero-extended", 0,
   "(parallel [(set (reg:DI 1) (zero_extend:DI (truncate:SI (lshiftrt:DI (mult:DI"
   " (zero_extend:DI (reg:SI 0)) (zero_extend:DI (mem:SI (reg:DI 70)))) (const_int 32)))))"
   " (clobber (scratch:SI)) (clobber (reg:CC 17))])",
   262, 0, {"(reg:DI 1)", "(reg:SI 0)", "(mem:SI (reg:DI 70))", "(scratch:SI)"}},
  {"SI signed high part zero-extended", 0,
   "(parallel [(set (reg:DI 1) (zero_extend:DI (truncate:SI (lshiftrt:DI (mult:DI"
   " (sign_extend:DI (reg:SI 0)) (sign_extend:DI (mem:SI (reg:DI 70)))) (const_int 32)))))"
   " (clobber (scratch:SI)) (clobber (reg:CC 17))])",
   265, 0, {}},
  {"string store by 4 under i386", 0,
   "(parallel [(set (mem:SI (reg:DI 5)) (reg:SI 0))"
   " (set (reg:DI 5) (plus:DI (reg:DI 5) (const_int 4))) (use (reg:SI 19))])",
   597, 0, {"(reg:DI 5)", "(reg:DI 5)", "(reg:SI 0)"}},
  {"string store by 4 for size", TUNE_ATHLON | FOR_SIZE,
   "(parallel [(set (mem:SI (reg:DI 5)) (reg:SI 0))"
   " (set (reg:DI 5) (plus:DI (reg:DI 5) (const_int 4))) (use (reg:SI 19))])",
   597, 0, {}},
  {"string store by 4 under athlon", TUNE_ATHLON,
   "(parallel [(set (mem:SI (reg:DI 5)) (reg:SI 0))"
   " (set (reg:DI 5) (plus:DI (reg:DI 5) (const_int 4))) (use (reg:SI 19))])",
   -1, 0, {}},
  {"string store by 8 under i386", 0,
   "(parallel [(set (mem:SI (reg:DI 5)) (reg:SI 0))"
   " (set (reg:DI 5) (plus:DI (reg:DI 5) (const_int 8))) (use (reg:SI 19))])",
   595, 0, {"(reg:DI 5)", "(reg:DI 5)", "(reg:SI 0)"}},
  {"string store by 2", 0,
   "(parallel [(set (mem:SI (reg:DI 5)) (reg:SI 0))"
   " (set (reg:DI 5) (plus:DI (reg:DI 5) (const_int 2))) (use (reg:SI 19))])",
   -1, 0, {}},
  {"string store using the status word", 0,
   "(parallel [(set (mem:SI (reg:DI 5)) (reg:SI 0))"
   " (set (reg:DI 5) (plus:DI (reg:DI 5) (const_int 4))) (use (reg:SI 18))])",
   -1, 0, {}},
  {"SI store of a truncated DF with the 387 only", 0,
   "(parallel [(set (mem:SI (reg:DI 70)) (fix:SI (reg:DF 8))) (use (mem:HI (reg:DI 71)))"
   " (use (mem:HI (reg:DI 72)))])",
   159, 0,
   {"(mem:SI (reg:DI 70))", "(reg:DF 8)", "(mem:HI (reg:DI 71))", "(mem:HI (reg:DI 72))"}},
  {"SI store of a truncated DF with SSE2", SSE2,
   "(parallel [(set (mem:SI (reg:DI 70)) (fix:SI (reg:DF 8))) (use (mem:HI (reg:DI 71)))"
   " (use (mem:HI (reg:DI 72)))])",
   -1, 0, {}},
  {"SI store of a truncated SF with SSE", SSE,
   "(parallel [(set (mem:SI (reg:DI 70)) (fix:SI (reg:SF 8))) (use (mem:HI (reg:DI 71)))"
   " (use (mem:HI (reg:DI 72)))])",
   -1, 0, {}},
  {"SI store of a truncated XF with SSE2", SSE2,
   "(parallel [(set (mem:SI (reg:DI 70)) (fix:SI (reg:XF 8))) (use (mem:HI (reg:DI 71)))"
   " (use (mem:HI (reg:DI 72)))])",
   159, 0, {}},
  {"SI store of a truncated XF without the 387", NO_X87,
   "(parallel [(set (mem:SI (reg:DI 70)) (fix:SI (reg:XF 8))) (use (mem:HI (reg:DI 71)))"
   " (use (mem:HI (reg:DI 72)))])",
   -1, 0, {}},
  {"SI store of a truncated integer register", 0,
   "(parallel [(set (mem:SI (reg:DI 70)) (fix:SI (reg:DI 0))) (use (mem:HI (reg:DI 71)))"
   " (use (mem:HI (reg:DI 72)))])",
   -1, 0, {}},
  {"stack adjustment by -16", COUNT,
   "(parallel [(set (reg:DI 7) (plus:DI (reg:DI 7) (const_int -16))) (clobber (reg:CC 17))"
   " (clobber (mem:BLK (scratch)))])",
   636, 0, {"(reg:DI 7)", "(reg:DI 7)", "(const_int -16)"}},
  {"stack adjustment by 2^31", 0,
   "(parallel [(set (reg:DI 7) (plus:DI (reg:DI 7) (const_int 2147483648)))"
   " (clobber (reg:CC 17)) (clobber (mem:BLK (scratch)))])",
   -1, 0, {}},
};

/* 16-bit arithmetic. */
const recog_case hi_cases[] = {
  {"HI add", 0,
   "(parallel [(set (reg:HI 60) (plus:HI (reg:HI 60) (const_int 1))) (clobber (reg:CC 17))])",
   215, 0, {"(reg:HI 60)", "(reg:HI 60)", "(const_int 1)"}},
  {"HI add under pentiumpro", TUNE_PPRO,
   "(parallel [(set (reg:HI 60) (plus:HI (reg:HI 60) (const_int 1))) (clobber (reg:CC 17))])",
   216, 0, {}},
  {"HI add clobbering CCZ", COUNT,
   "(parallel [(set (reg:HI 60) (plus:HI (reg:HI 60) (const_int 1))) (clobber (reg:CCZ 17))])",
   -1, 0, {}},
  {"HI add as a lone SET", TUNE_PPRO | COUNT,
   "(set (reg:HI 60) (plus:HI (reg:HI 60) (const_int 1)))",
   216, 1, {"(reg:HI 60)", "(reg:HI 60)", "(const_int 1)"}},
  {"HI add as a lone SET, no count output", TUNE_PPRO,
   "(set (reg:HI 60) (plus:HI (reg:HI 60) (const_int 1)))", -1, 0, {}},
  {"HI subtract in memory", 0,
   "(parallel [(set (mem:HI (reg:DI 70)) (minus:HI (mem:HI (reg:DI 70)) (reg:HI 61)))"
   " (clobber (reg:CC 17))])",
   243, 0, {"(mem:HI (reg:DI 70))", "(mem:HI (reg:DI 70))", "(reg:HI 61)"}},
  {"HI subtract from other memory", 0,
   "(parallel [(set (mem:HI (reg:DI 70)) (minus:HI (mem:HI (reg:DI 71)) (reg:HI 61)))"
   " (clobber (reg:CC 17))])",
   -1, 0, {}},
  {"HI shift memory by 1 under pentium", TUNE_PENT,
   "(parallel [(set (mem:HI (reg:DI 70)) (ashiftrt:HI (mem:HI (reg:DI 70)) (const_int 1)))"
   " (clobber (reg:CC 17))])",
   436, 0, {"(mem:HI (reg:DI 70))", "(mem:HI (reg:DI 70))", "(const_int 1)"}},
  {"HI shift memory by 1 under athlon", TUNE_ATHLON,
   "(parallel [(set (mem:HI (reg:DI 70)) (ashiftrt:HI (mem:HI (reg:DI 70)) (const_int 1)))"
   " (clobber (reg:CC 17))])",
   437, 0, {}},
  {"HI shift memory by 3 under pentium", TUNE_PENT,
   "(parallel [(set (mem:HI (reg:DI 70)) (ashiftrt:HI (mem:HI (reg:DI 70)) (const_int 3)))"
   " (clobber (reg:CC 17))])",
   437, 0, {}},
  {"HI rotate by 1 under pentiumpro", TUNE_PPRO,
   "(parallel [(set (reg:HI 60) (rotate:HI (reg:HI 60) (const_int 1))) (clobber (reg:CC 17))])",
   472, 0, {}},
  {"HI shift left under pentiumpro", TUNE_PPRO,
   "(parallel [(set (reg:HI 60) (ashift:HI (reg:HI 60) (const_int 2))) (clobber (reg:CC 17))])",
   413, 0, {}},
  {"HI multiply into memory", 0,
   "(parallel [(set (mem:HI (reg:DI 70)) (mult:HI (reg:HI 60) (reg:HI 61)))"
   " (clobber (reg:CC 17))])",
   -1, 0, {}},
  {"HI multiply of two memory factors", 0,
   "(parallel [(set (reg:HI 60) (mult:HI (mem:HI (reg:DI 70)) (mem:HI (reg:DI 71))))"
   " (clobber (reg:CC 17))])",
   -1, 0, {}},
  {"HI multiply of memory and a register", 0,
   "(parallel [(set (reg:HI 60) (mult:HI (mem:HI (reg:DI 70)) (reg:HI 61)))"
   " (clobber (reg:CC 17))])",
   252, 0, {"(reg:HI 60)", "(mem:HI (reg:DI 70))", "(reg:HI 61)"}},
  {"HI multiply of zero-extended bytes", 0,
   "(parallel [(set (reg:HI 0) (mult:HI (zero_extend:HI (mem:QI (reg:DI 70)))"
   " (zero_extend:HI (reg:QI 1)))) (clobber (reg:CC 17))])",
   254, 0, {"(reg:HI 0)", "(mem:QI (reg:DI 70))", "(reg:QI 1)"}},
  {"HI multiply of zero-extended memory bytes", 0,
   "(parallel [(set (reg:HI 0) (mult:HI (zero_extend:HI (mem:QI (reg:DI 70)))"
   " (zero_extend:HI (mem:QI (reg:DI 71))))) (clobber (reg:CC 17))])",
   -1, 0, {}},
  {"HI multiply of sign-extended bytes", 0,
   "(parallel [(set (reg:HI 0) (mult:HI (sign_extend:HI (mem:QI (reg:DI 70)))"
   " (sign_extend:HI (reg:QI 1)))) (clobber (reg:CC 17))])",
   255, 0, {}},
  {"HI zero extension under i486", TUNE_486,
   "(parallel [(set (reg:HI 60) (zero_extend:HI (mem:QI (reg:DI 70)))) (clobber (reg:CC 17))])",
   109, 0, {"(reg:HI 60)", "(mem:QI (reg:DI 70))"}},
  {"HI zero extension under pentium for size", TUNE_PENT | FOR_SIZE,
   "(parallel [(set (reg:HI 60) (zero_extend:HI (mem:QI (reg:DI 70)))) (clobber (reg:CC 17))])",
   110, 0, {}},
  {"HI zero extension under athlon", TUNE_ATHLON,
   "(parallel [(set (reg:HI 60) (zero_extend:HI (mem:QI (reg:DI 70)))) (clobber (reg:CC 17))])",
   110, 0, {}},
  {"HI zero extension as a lone SET after reload", TUNE_ATHLON | RELOADED | COUNT,
   "(set (reg:HI 60) (zero_extend:HI (mem:QI (reg:DI 70))))",
   110, 1, {"(reg:HI 60)", "(mem:QI (reg:DI 70))"}},
  {"HI zero extension as a lone SET, no count output", TUNE_ATHLON | RELOADED,
   "(set (reg:HI 60) (zero_extend:HI (mem:QI (reg:DI 70))))", 111, 0, {}},
  {"HI exchange under pentiumpro", TUNE_PPRO,
   "(parallel [(set (reg:HI 0) (reg:HI 1)) (set (reg:HI 1) (reg:HI 0))])",
   54, 0, {"(reg:HI 0)", "(reg:HI 1)"}},
  {"HI exchange under athlon", TUNE_ATHLON,
   "(parallel [(set (reg:HI 0) (reg:HI 1)) (set (reg:HI 1) (reg:HI 0))])", 55, 0, {}},
  {"HI exchange with a third register", TUNE_ATHLON,
   "(parallel [(set (reg:HI 0) (reg:HI 1)) (set (reg:HI 1) (reg:HI 2))])", -1, 0, {}},
};

/* 64-bit arithmetic, memory or register destinations. */
const recog_case di_cases[] = {
  {"DI shift right by 63 under athlon", TUNE_ATHLON,
   "(parallel [(set (reg:DI 60) (ashiftrt:DI (reg:DI 60) (const_int 63))) (clobber (reg:CC 17))])",
   418, 0, {"(reg:DI 60)", "(reg:DI 60)", "(const_int 63)"}},
  {"DI shift right by 63 under i386", 0,
   "(parallel [(set (reg:DI 60) (ashiftrt:DI (reg:DI 60) (const_int 63))) (clobber (reg:CC 17))])",
   418, 0, {}},
  {"DI shift right by 63 under pentium", TUNE_PENT,
   "(parallel [(set (reg:DI 60) (ashiftrt:DI (reg:DI 60) (const_int 63))) (clobber (reg:CC 17))])",
   420, 0, {"(reg:DI 60)", "(reg:DI 60)", "(const_int 63)"}},
  {"DI shift right by 63 under k6", TUNE_K6,
   "(parallel [(set (reg:DI 60) (ashiftrt:DI (reg:DI 60) (const_int 63))) (clobber (reg:CC 17))])",
   420, 0, {}},
  {"DI shift right by 63 under k6 for size", TUNE_K6 | FOR_SIZE,
   "(parallel [(set (reg:DI 60) (ashiftrt:DI (reg:DI 60) (const_int 63))) (clobber (reg:CC 17))])",
   418, 0, {}},
  {"DI shift right by 1 under pentium", TUNE_PENT,
   "(parallel [(set (reg:DI 60) (ashiftrt:DI (reg:DI 60) (const_int 1))) (clobber (reg:CC 17))])",
   419, 0, {"(reg:DI 60)", "(reg:DI 60)", "(const_int 1)"}},
  {"DI shift right by 1 under pentiumpro", TUNE_PPRO,
   "(parallel [(set (reg:DI 60) (ashiftrt:DI (reg:DI 60) (const_int 1))) (clobber (reg:CC 17))])",
   419, 0, {}},
  {"DI shift right by 1 under athlon", TUNE_ATHLON,
   "(parallel [(set (reg:DI 60) (ashiftrt:DI (reg:DI 60) (const_int 1))) (clobber (reg:CC 17))])",
   420, 0, {}},
  {"DI shift right by a register", TUNE_PENT,
   "(parallel [(set (reg:DI 60) (ashiftrt:DI (reg:DI 60) (reg:QI 2))) (clobber (reg:CC 17))])",
   420, 0, {"(reg:DI 60)", "(reg:DI 60)", "(reg:QI 2)"}},
  {"DI logical shift right by 1 under pentium", TUNE_PENT,
   "(parallel [(set (reg:DI 60) (lshiftrt:DI (reg:DI 60) (const_int 1))) (clobber (reg:CC 17))])",
   444, 0, {}},
  {"DI rotate by 1 under pentium", TUNE_PENT,
   "(parallel [(set (reg:DI 60) (rotate:DI (reg:DI 60) (const_int 1))) (clobber (reg:CC 17))])",
   466, 0, {}},
  {"DI rotate by 1 under athlon", TUNE_ATHLON,
   "(parallel [(set (reg:DI 60) (rotate:DI (reg:DI 60) (const_int 1))) (clobber (reg:CC 17))])",
   467, 0, {}},
  {"DI rotate right by 1 under pentium", TUNE_PENT,
   "(parallel [(set (reg:DI 60) (rotatert:DI (reg:DI 60) (const_int 1))) (clobber (reg:CC 17))])",
   476, 0, {}},
  {"DI shift left by 1 under pentium", TUNE_PENT,
   "(parallel [(set (reg:DI 60) (ashift:DI (reg:DI 60) (const_int 1))) (clobber (reg:CC 17))])",
   403, 0, {}},
  {"DI and with 2^32-1", 0,
   "(parallel [(set (reg:DI 60) (and:DI (reg:DI 60) (const_int 4294967295)))"
   " (clobber (reg:CC 17))])",
   290, 0, {"(reg:DI 60)", "(reg:DI 60)", "(const_int 4294967295)"}},
  {"DI or with 2^32-1", 0,
   "(parallel [(set (reg:DI 60) (ior:DI (reg:DI 60) (const_int 4294967295)))"
   " (clobber (reg:CC 17))])",
   -1, 0, {}},
  {"DI xor with -1", 0,
   "(parallel [(set (reg:DI 60) (xor:DI (reg:DI 60) (const_int -1))) (clobber (reg:CC 17))])",
   325, 0, {}},
  {"DI add of 2^31", 0,
   "(parallel [(set (reg:DI 60) (plus:DI (reg:DI 60) (const_int 2147483648)))"
   " (clobber (reg:CC 17))])",
   -1, 0, {}},
  {"DI subtract of a constant", 0,
   "(parallel [(set (reg:DI 60) (minus:DI (reg:DI 60) (const_int 8))) (clobber (reg:CC 17))])",
   232, 0, {"(reg:DI 60)", "(reg:DI 60)", "(const_int 8)"}},
  {"DI add with carry", 0,
   "(parallel [(set (reg:DI 60) (plus:DI (plus:DI (ltu:DI (reg:CC 17) (const_int 0))"
   " (reg:DI 60)) (reg:DI 61))) (clobber (reg:CC 17))])",
   186, 0, {"(reg:DI 60)", "(reg:DI 60)", "(reg:DI 61)"}},
  {"DI add with the carry compared with 1", 0,
   "(parallel [(set (reg:DI 60) (plus:DI (plus:DI (ltu:DI (reg:CC 17) (const_int 1))"
   " (reg:DI 60)) (reg:DI 61))) (clobber (reg:CC 17))])",
   -1, 0, {}},
  {"DI add with the carry in CCZ", 0,
   "(parallel [(set (reg:DI 60) (plus:DI (plus:DI (ltu:DI (reg:CCZ 17) (const_int 0))"
   " (reg:DI 60)) (reg:DI 61))) (clobber (reg:CC 17))])",
   -1, 0, {}},
  {"DI subtract with borrow", 0,
   "(parallel [(set (reg:DI 60) (minus:DI (reg:DI 60) (plus:DI (ltu:DI (reg:CC 17)"
   " (const_int 0)) (reg:DI 61)))) (clobber (reg:CC 17))])",
   231, 0, {"(reg:DI 60)", "(reg:DI 60)", "(reg:DI 61)"}},
  {"DI negation of memory in place", 0,
   "(parallel [(set (mem:DI (reg:DI 70)) (neg:DI (mem:DI (reg:DI 70)))) (clobber (reg:CC 17))])",
   345, 0, {"(mem:DI (reg:DI 70))", "(mem:DI (reg:DI 70))"}},
  {"DI negation of other memory", 0,
   "(parallel [(set (mem:DI (reg:DI 70)) (neg:DI (mem:DI (reg:DI 71)))) (clobber (reg:CC 17))])",
   -1, 0, {}},
  {"DI pop", TUNE_PENT | FOR_SIZE | RELOADED,
   "(parallel [(set (reg:DI 60) (mem:DI (reg:DI 7)))"
   " (set (reg:DI 7) (plus:DI (reg:DI 7) (const_int 8)))])",
   80, 0, {"(reg:DI 60)"}},
  {"DI pop by 4", 0,
   "(parallel [(set (reg:DI 60) (mem:DI (reg:DI 7)))"
   " (set (reg:DI 7) (plus:DI (reg:DI 7) (const_int 4)))])",
   -1, 0, {}},
  {"DI pop through another address", 0,
   "(parallel [(set (reg:DI 60) (mem:DI (reg:DI 3)))"
   " (set (reg:DI 7) (plus:DI (reg:DI 7) (const_int 8)))])",
   -1, 0, {}},
  {"DI pop advancing another register", 0,
   "(parallel [(set (reg:DI 60) (mem:DI (reg:DI 7)))"
   " (set (reg:DI 3) (plus:DI (reg:DI 7) (const_int 8)))])",
   -1, 0, {}},
  {"DI pop from another base", 0,
   "(parallel [(set (reg:DI 60) (mem:DI (reg:DI 7)))"
   " (set (reg:DI 7) (plus:DI (reg:DI 3) (const_int 8)))])",
   -1, 0, {}},
  {"DI add in memory as a lone SET", COUNT,
   "(set (mem:DI (reg:DI 70)) (plus:DI (mem:DI (reg:DI 70)) (reg:DI 61)))",
   202, 1, {"(mem:DI (reg:DI 70))", "(mem:DI (reg:DI 70))", "(reg:DI 61)"}},
  {"DI add in memory as a lone SET, no count output", 0,
   "(set (mem:DI (reg:DI 70)) (plus:DI (mem:DI (reg:DI 70)) (reg:DI 61)))", -1, 0, {}},
  {"DI zero extension with the flags clobber", COUNT,
   "(parallel [(set (reg:DI 60) (zero_extend:DI (reg:SI 61))) (clobber (reg:CC 17))])",
   -1, 0, {}},
};

/* Zero-extended 32-bit results and 64-bit register forms. */
const recog_case zext_cases[] = {
  {"SI add zero-extended", 0,
   "(parallel [(set (reg:DI 60) (zero_extend:DI (plus:SI (reg:SI 61) (reg:SI 62))))"
   " (clobber (reg:CC 17))])",
   208, 0, {"(reg:DI 60)", "(reg:SI 61)", "(reg:SI 62)"}},
  {"SI add zero-extended into memory", 0,
   "(parallel [(set (mem:DI (reg:DI 70)) (zero_extend:DI (plus:SI (reg:SI 61) (reg:SI 62))))"
   " (clobber (reg:CC 17))])",
   -1, 0, {}},
  {"SI subtract from memory zero-extended", 0,
   "(parallel [(set (reg:DI 60) (zero_extend:DI (minus:SI (mem:SI (reg:DI 70)) (reg:SI 62))))"
   " (clobber (reg:CC 17))])",
   -1, 0, {}},
  {"SI subtract zero-extended", 0,
   "(parallel [(set (reg:DI 60) (zero_extend:DI (minus:SI (reg:SI 61) (mem:SI (reg:DI 70)))))"
   " (clobber (reg:CC 17))])",
   238, 0, {"(reg:DI 60)", "(reg:SI 61)", "(mem:SI (reg:DI 70))"}},
  {"SI logical shift of memory zero-extended", 0,
   "(parallel [(set (reg:DI 60) (zero_extend:DI (lshiftrt:SI (mem:SI (reg:DI 70))"
   " (const_int 3)))) (clobber (reg:CC 17))])",
   -1, 0, {}},
  {"SI logical shift right by 3 zero-extended", 0,
   "(parallel [(set (reg:DI 60) (zero_extend:DI (lshiftrt:SI (reg:SI 61) (const_int 3))))"
   " (clobber (reg:CC 17))])",
   453, 0, {"(reg:DI 60)", "(reg:SI 61)", "(const_int 3)"}},
  {"SI logical shift right by 1 zero-extended under pentium", TUNE_PENT,
   "(parallel [(set (reg:DI 60) (zero_extend:DI (lshiftrt:SI (reg:SI 61) (const_int 1))))"
   " (clobber (reg:CC 17))])",
   453, 0, {}},
  {"zero-extended register shifted right by 1 under pentium", TUNE_PENT,
   "(parallel [(set (reg:DI 60) (lshiftrt:DI (zero_extend:DI (reg:SI 61)) (const_int 1)))"
   " (clobber (reg:CC 17))])",
   451, 0, {"(reg:DI 60)", "(reg:SI 61)", "(const_int 1)"}},
  {"zero-extended register shifted right by 1 under athlon", TUNE_ATHLON,
   "(parallel [(set (reg:DI 60) (lshiftrt:DI (zero_extend:DI (reg:SI 61)) (const_int 1)))"
   " (clobber (reg:CC 17))])",
   -1, 0, {}},
  {"SI shift right by 31 zero-extended under i386", 0,
   "(parallel [(set (reg:DI 60) (zero_extend:DI (ashiftrt:SI (reg:SI 61) (const_int 31))))"
   " (clobber (reg:CC 17))])",
   427, 0, {"(reg:DI 60)", "(reg:SI 61)", "(const_int 31)"}},
  {"SI shift right by 31 zero-extended under pentium", TUNE_PENT,
   "(parallel [(set (reg:DI 60) (zero_extend:DI (ashiftrt:SI (reg:SI 61) (const_int 31))))"
   " (clobber (reg:CC 17))])",
   431, 0, {}},
  {"SI shift right by 31 zero-extended under pentium for size", TUNE_PENT | FOR_SIZE,
   "(parallel [(set (reg:DI 60) (zero_extend:DI (ashiftrt:SI (reg:SI 61) (const_int 31))))"
   " (clobber (reg:CC 17))])",
   427, 0, {}},
  {"SI shift right by 1 zero-extended under pentium", TUNE_PENT,
   "(parallel [(set (reg:DI 60) (zero_extend:DI (ashiftrt:SI (reg:SI 61) (const_int 1))))"
   " (clobber (reg:CC 17))])",
   429, 0, {}},
  {"SI shift right by 1 zero-extended under athlon", TUNE_ATHLON,
   "(parallel [(set (reg:DI 60) (zero_extend:DI (ashiftrt:SI (reg:SI 61) (const_int 1))))"
   " (clobber (reg:CC 17))])",
   431, 0, {}},
  {"SI rotate by 1 zero-extended under pentiumpro", TUNE_PPRO,
   "(parallel [(set (reg:DI 60) (zero_extend:DI (rotate:SI (reg:SI 61) (const_int 1))))"
   " (clobber (reg:CC 17))])",
   469, 0, {}},
  {"SI rotate right by 2 zero-extended under pentium", TUNE_PENT,
   "(parallel [(set (reg:DI 60) (zero_extend:DI (rotatert:SI (reg:SI 61) (const_int 2))))"
   " (clobber (reg:CC 17))])",
   481, 0, {}},
  {"SI multiply zero-extended", 0,
   "(parallel [(set (reg:DI 60) (zero_extend:DI (mult:SI (mem:SI (reg:DI 70)) (const_int 10))))"
   " (clobber (reg:CC 17))])",
   251, 0, {"(reg:DI 60)", "(mem:SI (reg:DI 70))", "(const_int 10)"}},
  {"zero-extended register or 255", 0,
   "(parallel [(set (reg:DI 60) (ior:DI (zero_extend:DI (reg:SI 61)) (const_int 255)))"
   " (clobber (reg:CC 17))])",
   312, 0, {"(reg:DI 60)", "(reg:SI 61)", "(const_int 255)"}},
  {"zero-extended register or -1", 0,
   "(parallel [(set (reg:DI 60) (ior:DI (zero_extend:DI (reg:SI 61)) (const_int -1)))"
   " (clobber (reg:CC 17))])",
   -1, 0, {}},
  {"zero-extended register xor 2^31", 0,
   "(parallel [(set (reg:DI 60) (xor:DI (zero_extend:DI (reg:SI 61)) (const_int 2147483648)))"
   " (clobber (reg:CC 17))])",
   330, 0, {}},
  {"SI negation zero-extended in DI", 0,
   "(parallel [(set (reg:DI 60) (lshiftrt:DI (neg:DI (ashift:DI (reg:DI 61) (const_int 32)))"
   " (const_int 32))) (clobber (reg:CC 17))])",
   348, 0, {"(reg:DI 60)", "(reg:DI 61)"}},
  {"SI negation zero-extended, inner shift 31", 0,
   "(parallel [(set (reg:DI 60) (lshiftrt:DI (neg:DI (ashift:DI (reg:DI 61) (const_int 31)))"
   " (const_int 32))) (clobber (reg:CC 17))])",
   -1, 0, {}},
  {"SI negation zero-extended, outer shift 31", 0,
   "(parallel [(set (reg:DI 60) (lshiftrt:DI (neg:DI (ashift:DI (reg:DI 61) (const_int 32)))"
   " (const_int 31))) (clobber (reg:CC 17))])",
   -1, 0, {}},
  {"DI all ones on carry", 0,
   "(parallel [(set (reg:DI 60) (if_then_else:DI (ltu (reg:CC 17) (const_int 0))"
   " (const_int -1) (const_int 0))) (clobber (reg:CC 17))])",
   613, 0, {"(reg:DI 60)"}},
  {"DI carry mask with 1", 0,
   "(parallel [(set (reg:DI 60) (if_then_else:DI (ltu (reg:CC 17) (const_int 0))"
   " (const_int 1) (const_int 0))) (clobber (reg:CC 17))])",
   -1, 0, {}},
  {"DI all ones on carry as a lone SET", COUNT,
   "(set (reg:DI 60) (if_then_else:DI (ltu (reg:CC 17) (const_int 0)) (const_int -1)"
   " (const_int 0)))",
   613, 1, {"(reg:DI 60)"}},
  {"DI multiply of two memory factors", 0,
   "(parallel [(set (reg:DI 60) (mult:DI (mem:DI (reg:DI 70)) (mem:DI (reg:DI 71))))"
   " (clobber (reg:CC 17))])",
   -1, 0, {}},
  {"DI multiply by 10", 0,
   "(parallel [(set (reg:DI 60) (mult:DI (reg:DI 61) (const_int 10))) (clobber (reg:CC 17))])",
   249, 0, {"(reg:DI 60)", "(reg:DI 61)", "(const_int 10)"}},
  {"DI exchange", TUNE_PPRO,
   "(parallel [(set (reg:DI 0) (reg:DI 1)) (set (reg:DI 1) (reg:DI 0))])",
   87, 0, {"(reg:DI 0)", "(reg:DI 1)"}},
  {"DI exchange under k6 for size", TUNE_K6 | FOR_SIZE,
   "(parallel [(set (reg:DI 0) (reg:DI 1)) (set (reg:DI 1) (reg:DI 0))])", 87, 0, {}},
  {"SI add with carry zero-extended", 0,
   "(parallel [(set (reg:DI 60) (zero_extend:DI (plus:SI (plus:SI (ltu:SI (reg:CC 17)"
   " (const_int 0)) (reg:SI 61)) (reg:SI 62)))) (clobber (reg:CC 17))])",
   189, 0, {"(reg:DI 60)", "(reg:SI 61)", "(reg:SI 62)"}},
  {"SI subtract with borrow zero-extended", 0,
   "(parallel [(set (reg:DI 60) (zero_extend:DI (minus:SI (reg:SI 61) (plus:SI (ltu:SI"
   " (reg:CC 17) (const_int 0)) (reg:SI 62))))) (clobber (reg:CC 17))])",
   236, 0, {"(reg:DI 60)", "(reg:SI 61)", "(reg:SI 62)"}},
  {"SI negation zero-extended with the flags clobber", 0,
   "(parallel [(set (reg:DI 60) (zero_extend:DI (neg:SI (reg:SI 61)))) (clobber (reg:CC 17))])",
   -1, 0, {}},
};

// A lone SET shows how COUNT works: with it the add gives 221 and a count of 1 for the absent
// flags clobber, without it -1, and the full form gives 0. An empty operand list on a matching row
// does not mean no operands, as the first two rows both expect 221 and only one lists its three.
// Shift right by 1 gives 440 under TUNE_PENT and TUNE_PPRO but 441 under TUNE_ATHLON, the code a
// shift by 2 also gets. Low-byte rows list the tied register once, and reading register 61 in
// place of 60 fails.
TEST_F(RecogClobberArith, ByteArithmetic) { RUN_CASES(qi_cases); }
// The wide multiplies want one kind of extension on both factors: zero gives 256, sign gives 258,
// and a mixture or two memory factors gives -1. A negation that also sets the flags must compare
// in CCZ, since the same shape in CCNO is refused, and must negate the same value in both halves.
// For SI in memory the destination has to be that same location, so storing to register 70 what
// was read through 70 gives 349 while storing through 71 gives -1. The last two rows take pattern
// and operands from table_jump.
TEST_F(RecogClobberArith, ClearingMovesFlagResultsAndTableJump) { RUN_CASES(flag_result_cases); }
// In a double shift the two counts must add up to 32. With a count of 8 the other register is
// shifted by 32 - 8 = 24, which brings its top 8 bits into the 8 vacated places; 31 - 8 = 23 would
// bring 9 bits and overlap, and that form gives -1. The destination must also be the register
// being shifted, so it is listed once. Shift right by 31 gives 426, or 430 under TUNE_PENT, and
// FOR_SIZE brings back 426. High-byte rows accept bits 8 to 15 of registers 0 and 3, but not bits
// 16 to 23 or register 4.
TEST_F(RecogClobberArith, SingleArithmetic) { RUN_CASES(si_cases); }
// Operand order differs between the divides: signed rows list quotient, remainder, dividend,
// divisor, while unsigned rows list quotient, dividend, divisor, remainder. A high part given as a
// lone SET expects a count of 2, for the scratch and the flags, and lists three operands instead
// of four. The shift must equal the factor width: 2147483648 times 4 is 2^33, and shifting by 32
// leaves the true high half, 2, where 31 would leave 4. Truncating stores give way to SSE for SF
// and SSE2 for DF, but XF still gives 159 because SSE registers have no XF arithmetic.
TEST_F(RecogClobberArith, ThreeElementSingleAndDouble) { RUN_CASES(three_element_cases); }
// The zero extension as a lone SET is the case where COUNT changes the code and not just the
// acceptance. With COUNT the row expects 110 and one clobber to add; without it the same SET after
// reload expects 111 and none, so a form free of the clobber exists as well. The lone add has no
// such fallback and gives -1. Multiply takes memory as its first factor because the destination is
// not tied to it, yet two memory factors or a memory destination fail. Exchanges must read back
// the register first written, and the code depends on tuning: 54 or 55.
TEST_F(RecogClobberArith, HalfArithmetic) { RUN_CASES(hi_cases); }
// AND accepts 4294967295 although it does not fit a sign-extended 32-bit immediate: keeping only
// the low half equals a 32-bit operation, which clears the upper half. OR with the same constant
// would have to keep the upper half, so it gives -1, while XOR with -1 fits and gives 325. A pop
// must load through register 7, add to register 7 and store back to register 7, and the step must
// be 8, the width of DI; the four rows after it break one of these at a time. The carry must be
// read from CC and compared with 0.
TEST_F(RecogClobberArith, DoubleArithmetic) { RUN_CASES(di_cases); }
// The negation rows work in the upper half. For a low half of 5, shifting left by 32, negating and
// shifting right by 32 leaves 4294967291, which is -5 in 32 bits with the upper half clear; a 31
// in either shift gives -1. Where the extension sits also matters: shifting first gives 453, while
// extending first and shifting by 1 gives 451 under TUNE_PENT and -1 under TUNE_ATHLON. OR with -1
// is refused because it would set upper bits that a 32-bit result clears, whereas XOR with
// 2147483648 touches bit 31 only and gives 330.
TEST_F(RecogClobberArith, ZeroExtendedAndDoubleRegister) { RUN_CASES(zext_cases); }

}  // namespace
