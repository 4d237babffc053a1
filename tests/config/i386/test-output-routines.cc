/* Tests of the output routines that take their choice from the insn's
   attributes (additions, stack adjustment, left shifts): recognised insns
   on hard registers after reload, under the tuning and alternative each
   case names, give their template through the final pass's lookup, and
   the operands they rewrite (a negated constant, a scaled lea index); the
   64-bit moves, the sign extensions, the high-byte moves and the masks
   (and) choose by class, mode and 0f prefix the same way. */
#include "config/i386/i386.h"
#include "output/output.h"
#include "rtl/rtl.h"
#include "tests/config/i386/md-test-reader.h"
#include "tests/rtl/rtl-test-env.h"
#include "toplevel/toplevel.h"

#include <climits>

namespace {

// template_of takes a case through the steps of the final pass: the text becomes an insn, the insn
// is recognised, its operands are extracted, an alternative is fixed, and the template is looked
// up. The tests read rewritten operands from insn_operand_record right after that call, while it
// still describes the same insn.
class OutputRoutines : public RtlTest {
protected:
  // Read when the fixture is constructed, before SetUp and the test body, so a test may assign
  // tune_processor as often as it likes and TearDown still brings back the first value.
  processor_kind saved_tune = tune_processor;
  void SetUp() override
  {
    RtlTest::SetUp();
    reload_finished = 1;
  }
  void TearDown() override
  {
    tune_processor = saved_tune;
    RtlTest::TearDown();
  }
  /* The template of the insn of PATTERN, which must be the pattern NAME,
     with ALTERNATIVE chosen (-1: the first its operands satisfy). */
  const char *template_of(const char *pattern, const char *name, int alternative)
  {
    rtx insn = md_test_insn(pattern);
    int code = cached_insn_code(insn);
    EXPECT_GE(code, 0) << pattern;
    // A negative code means that no pattern recognised the insn. The early return keeps it from
    // being used as an index into insn_code_table, and the empty string then fails the caller's
    // template comparison too.
    if (code < 0)
      return "";
    // Another pattern of the table could accept the same rtl and give the same template, so the
    // name is checked as well.
    EXPECT_STREQ(insn_code_table[code].name, name) << pattern;
    // Fills insn_operand_record, which both the constraint check and the template lookup work
    // from, so it comes before them.
    extract_insn_once(insn);
    // A forced alternative is not checked against the operands. That lets one insn stand for
    // several alternatives: setting register 0 to the constant 5 is run as alternatives 0, 2 and 4
    // of *movdi_1_rex64, giving a 32-bit move, movabs and the split form.
    if (alternative >= 0)
      chosen_alternative = alternative;
    else
      EXPECT_TRUE(check_constraints_once(1)) << pattern;
    // The lookup may run an output routine, which can change the extracted operands in place while
    // it picks the template, so the record has its final contents only after this call.
    return get_insn_template(code, insn);
  }
};

#define FLAGS "(clobber (reg:CC 17))"

struct routine_case {
  const char *what;
  processor_kind tune;
  const char *pattern;
  const char *name;
  // Number of the constraint alternative to force, or -1 to let the constraint check choose; the
  // high-byte moves are the rows that use -1.
  int alternative;
  // Holds both assembler dialects as {AT&T|Intel}, so the operands stand in opposite order in the
  // two halves.
  const char *templ;
  int operand;            /* the CONST_INT operand the routine may rewrite */
  // Also filled in where the constant must stay as it was: adding 5 keeps 5, while adding -5
  // becomes a subtraction of 5. It is not looked at when operand is negative.
  int64_t value_after;
};

// The additions show the rule for constants. A negative addend turns into a subtraction of its
// absolute value, -5 into sub 5, but 128 becomes sub -128 and -128 stays an add, because -128 fits
// a signed byte and 128 does not. INT32_MIN stays an add because its negation, 2147483648, does
// not fit a signed 32-bit immediate. The *addsi_4 and *addhi_4 rows compare, so their sign is
// reversed: comparing with 3 subtracts 3, with -3 adds 3, and with -1 increments.
const routine_case cases[] = {
  {"*addsi_1 128", PROCESSOR_PENTIUMPRO,
   "(parallel [(set (reg:SI 0) (plus:SI (reg:SI 0) (const_int 128))) " FLAGS "])", "*addsi_1", 0,
   "sub{l}\t{%2, %0|%0, %2}", 2, -128},
  {"*addsi_1 -128", PROCESSOR_PENTIUMPRO,
   "(parallel [(set (reg:SI 0) (plus:SI (reg:SI 0) (const_int -128))) " FLAGS "])", "*addsi_1",
   0, "add{l}\t{%2, %0|%0, %2}", 2, -128},
  {"*addsi_1 -5", PROCESSOR_PENTIUMPRO,
   "(parallel [(set (reg:SI 0) (plus:SI (reg:SI 0) (const_int -5))) " FLAGS "])", "*addsi_1", 0,
   "sub{l}\t{%2, %0|%0, %2}", 2, 5},
  {"*addsi_1 5", PROCESSOR_PENTIUMPRO,
   "(parallel [(set (reg:SI 0) (plus:SI (reg:SI 0) (const_int 5))) " FLAGS "])", "*addsi_1", 0,
   "add{l}\t{%2, %0|%0, %2}", 2, 5},
  {"*addsi_1 1", PROCESSOR_PENTIUMPRO,
   "(parallel [(set (reg:SI 0) (plus:SI (reg:SI 0) (const_int 1))) " FLAGS "])", "*addsi_1", 0,
   "inc{l}\t%0", 2, 1},
  {"*addsi_1 1 tuned for the pentium4 adds", PROCESSOR_PENTIUM4,
   "(parallel [(set (reg:SI 0) (plus:SI (reg:SI 0) (const_int 1))) " FLAGS "])", "*addsi_1", 0,
   "add{l}\t{%2, %0|%0, %2}", 2, 1},
  {"*addsi_1 lea alternative", PROCESSOR_PENTIUMPRO,
   "(parallel [(set (reg:SI 0) (plus:SI (reg:SI 1) (const_int 5))) " FLAGS "])", "*addsi_1", 2,
   "lea{l}\t{%a2, %0|%0, %a2}", -1, 0},
  {"*adddi_1_rex64 INT32_MIN", PROCESSOR_PENTIUMPRO,
   "(parallel [(set (reg:DI 0) (plus:DI (reg:DI 0) (const_int -2147483648))) " FLAGS "])",
   "*adddi_1_rex64", 0, "add{q}\t{%2, %0|%0, %2}", 2, INT32_MIN},
  {"*adddi_1_rex64 -7", PROCESSOR_PENTIUMPRO,
   "(parallel [(set (reg:DI 0) (plus:DI (reg:DI 0) (const_int -7))) " FLAGS "])",
   "*adddi_1_rex64", 0, "sub{q}\t{%2, %0|%0, %2}", 2, 7},
  {"*adddi_1_rex64 -1", PROCESSOR_PENTIUMPRO,
   "(parallel [(set (reg:DI 0) (plus:DI (reg:DI 0) (const_int -1))) " FLAGS "])",
   "*adddi_1_rex64", 0, "dec{q}\t%0", 2, -1},
  {"*addsi_4 3", PROCESSOR_PENTIUMPRO,
   "(parallel [(set (reg:CCGC 17) (compare:CCGC (reg:SI 0) (const_int 3))) "
   "(clobber (reg:SI 0))])",
   "*addsi_4", 0, "sub{l}\t{%2, %0|%0, %2}", 2, 3},
  {"*addsi_4 -3", PROCESSOR_PENTIUMPRO,
   "(parallel [(set (reg:CCGC 17) (compare:CCGC (reg:SI 0) (const_int -3))) "
   "(clobber (reg:SI 0))])",
   "*addsi_4", 0, "add{l}\t{%2, %0|%0, %2}", 2, 3},
  {"*addsi_4 128", PROCESSOR_PENTIUMPRO,
   "(parallel [(set (reg:CCGC 17) (compare:CCGC (reg:SI 0) (const_int 128))) "
   "(clobber (reg:SI 0))])",
   "*addsi_4", 0, "add{l}\t{%2, %0|%0, %2}", 2, -128},
  {"*addhi_4 -1", PROCESSOR_PENTIUMPRO,
   "(parallel [(set (reg:CCGC 17) (compare:CCGC (reg:HI 0) (const_int -1))) "
   "(clobber (reg:HI 0))])",
   "*addhi_4", 0, "inc{w}\t%0", 2, -1},
  {"*addqi_2 -1", PROCESSOR_PENTIUMPRO,
   "(parallel [(set (reg:CCGOC 17) (compare:CCGOC (plus:QI (reg:QI 0) (const_int -1)) "
   "(const_int 0))) (set (reg:QI 0) (plus:QI (reg:QI 0) (const_int -1)))])",
   "*addqi_2", 0, "dec{b}\t%0", 2, -1},
  {"*addqi_2 -3", PROCESSOR_PENTIUMPRO,
   "(parallel [(set (reg:CCGOC 17) (compare:CCGOC (plus:QI (reg:QI 0) (const_int -3)) "
   "(const_int 0))) (set (reg:QI 0) (plus:QI (reg:QI 0) (const_int -3)))])",
   "*addqi_2", 0, "sub{b}\t{%2, %0|%0, %2}", 2, 3},
  {"*addqi_1 alternative 2", PROCESSOR_PENTIUMPRO,
   "(parallel [(set (reg:QI 0) (plus:QI (reg:QI 0) (const_int 1))) " FLAGS "])", "*addqi_1", 2,
   "inc{l}\t%k0", 2, 1},
  {"*testqi_1 alternative 3", PROCESSOR_PENTIUMPRO,
   "(set (reg:CCNO 17) (compare:CCNO (and:QI (reg:QI 0) (const_int -1)) (const_int 0)))",
   "*testqi_1", 3, "test{l}\t{%1, %k0|%k0, %1}", 1, 0xff},
  {"*pro_epilogue_adjust_stack_rex64 -8", PROCESSOR_PENTIUMPRO,
   "(parallel [(set (reg:DI 7) (plus:DI (reg:DI 7) (const_int -8))) " FLAGS
   " (clobber (mem:BLK (scratch)))])",
   "pro_epilogue_adjust_stack_rex64", 0, "sub{q}\t{%2, %0|%0, %2}", 2, 8},
  {"*pro_epilogue_adjust_stack_rex64 by zero is a move", PROCESSOR_PENTIUMPRO,
   "(parallel [(set (reg:DI 7) (plus:DI (reg:DI 6) (const_int 0))) " FLAGS
   " (clobber (mem:BLK (scratch)))])",
   "pro_epilogue_adjust_stack_rex64", 1, "mov{q}\t{%1, %0|%0, %1}", -1, 0},
  {"*ashlsi3_1 by one on the pentium adds", PROCESSOR_PENTIUM,
   "(parallel [(set (reg:SI 0) (ashift:SI (reg:SI 0) (const_int 1))) " FLAGS "])", "*ashlsi3_1",
   0, "add{l}\t{%0, %0|%0, %0}", -1, 0},
  {"*ashlsi3_1 of memory by one on the pentium", PROCESSOR_PENTIUM,
   "(parallel [(set (mem:SI (reg:DI 6)) (ashift:SI (mem:SI (reg:DI 6)) (const_int 1))) " FLAGS
   "])",
   "*ashlsi3_1", 0, "sal{l}\t%0", -1, 0},
  {"*ashlsi3_1 of memory by one on the athlon", PROCESSOR_ATHLON,
   "(parallel [(set (mem:SI (reg:DI 6)) (ashift:SI (mem:SI (reg:DI 6)) (const_int 1))) " FLAGS
   "])",
   "*ashlsi3_1", 0, "sal{l}\t{%2, %0|%0, %2}", -1, 0},
  {"*ashlsi3_1 by one on the i386 shifts", PROCESSOR_I386,
   "(parallel [(set (reg:SI 0) (ashift:SI (reg:SI 0) (const_int 1))) " FLAGS "])", "*ashlsi3_1",
   0, "sal{l}\t{%2, %0|%0, %2}", -1, 0},
  {"*ashlsi3_1 lea alternative is split", PROCESSOR_PENTIUM,
   "(parallel [(set (reg:SI 0) (ashift:SI (reg:SI 1) (const_int 2))) " FLAGS "])", "*ashlsi3_1",
   1, "#", -1, 0},
  {"*movdi_1_rex64 of a small constant is a 32-bit move", PROCESSOR_ATHLON,
   "(set (reg:DI 0) (const_int 5))", "*movdi_1_rex64", 0, "mov{l}\t{%k1, %k0|%k0, %k1}", -1, 0},
  {"*movdi_1_rex64 64-bit immediate", PROCESSOR_ATHLON, "(set (reg:DI 0) (const_int 5))",
   "*movdi_1_rex64", 2, "movabs{q}\t{%1, %0|%0, %1}", -1, 0},
  {"*movdi_1_rex64 between general registers", PROCESSOR_ATHLON,
   "(set (reg:DI 0) (reg:DI 1))", "*movdi_1_rex64", 3, "mov{q}\t{%1, %0|%0, %1}", -1, 0},
  {"*movdi_1_rex64 between SSE registers", PROCESSOR_ATHLON, "(set (reg:DI 21) (reg:DI 22))",
   "*movdi_1_rex64", 8, "movdqa\t{%1, %0|%0, %1}", -1, 0},
  {"*movdi_1_rex64 split form", PROCESSOR_ATHLON, "(set (reg:DI 0) (const_int 5))",
   "*movdi_1_rex64", 4, "#", -1, 0},
  {"extendhisi2 in the accumulator", PROCESSOR_PENTIUMPRO,
   "(set (reg:SI 0) (sign_extend:SI (reg:HI 0)))", "extendhisi2", 0, "{cwtl|cwde}", -1, 0},
  {"extendhisi2 in the accumulator on the k6", PROCESSOR_K6,
   "(set (reg:SI 0) (sign_extend:SI (reg:HI 0)))", "extendhisi2", 0,
   "movs{wl|x}\t{%1,%0|%0, %1}", -1, 0},
  {"extendqihi2 elsewhere", PROCESSOR_PENTIUMPRO, "(set (reg:HI 1) (sign_extend:HI (reg:QI 2)))",
   "extendqihi2", 1, "movs{bw|x}\t{%1,%0|%0, %1}", -1, 0},
  {"*movqi_extv_1_rex64 on the pentium keeps the byte", PROCESSOR_PENTIUM,
   "(set (reg:QI 1) (sign_extract:QI (reg:SI 0) (const_int 8) (const_int 8)))",
   "*movqi_extv_1_rex64", -1, "mov{b}\t{%h1, %0|%0, %h1}", -1, 0},
  {"*movqi_extv_1_rex64 on the pentiumpro widens", PROCESSOR_PENTIUMPRO,
   "(set (reg:QI 1) (sign_extract:QI (reg:SI 0) (const_int 8) (const_int 8)))",
   "*movqi_extv_1_rex64", -1, "movs{bl|x}\t{%h1, %k0|%k0, %h1}", -1, 0},
  {"*movqi_extzv_2_rex64 on the athlon widens", PROCESSOR_ATHLON,
   "(set (reg:QI 1) (subreg:QI (zero_extract:SI (reg:SI 0) (const_int 8) (const_int 8)) 0))",
   "*movqi_extzv_2_rex64", -1, "movz{bl|x}\t{%h1, %k0|%k0, %h1}", -1, 0},
  {"*movqi_extzv_2_rex64 on the k6 keeps the byte", PROCESSOR_K6,
   "(set (reg:QI 1) (subreg:QI (zero_extract:SI (reg:SI 0) (const_int 8) (const_int 8)) 0))",
   "*movqi_extzv_2_rex64", -1, "mov{b}\t{%h1, %0|%0, %h1}", -1, 0},
  {"*anddi_1_rex64 by a 32-bit mask", PROCESSOR_PENTIUMPRO,
   "(parallel [(set (reg:DI 0) (and:DI (reg:DI 0) (const_int 1000))) " FLAGS "])",
   "*anddi_1_rex64", 0, "and{l}\t{%k2, %k0|%k0, %k2}", 2, 1000},
  {"*anddi_1_rex64 by a wide mask", PROCESSOR_PENTIUMPRO,
   "(parallel [(set (reg:DI 0) (and:DI (reg:DI 0) (const_int -16))) " FLAGS "])",
   "*anddi_1_rex64", 1, "and{q}\t{%2, %0|%0, %2}", 2, -16},
  {"*anddi_1_rex64 of the low byte into another register", PROCESSOR_PENTIUMPRO,
   "(parallel [(set (reg:DI 0) (and:DI (reg:DI 1) (const_int 255))) " FLAGS "])",
   "*anddi_1_rex64", 3, "movz{bq|x}\t{%1,%0|%0, %1}", 2, 255},
  {"*andsi_1 of the low halfword into another register", PROCESSOR_PENTIUMPRO,
   "(parallel [(set (reg:SI 0) (and:SI (reg:SI 1) (const_int 65535))) " FLAGS "])",
   "*andsi_1", 2, "movz{wl|x}\t{%1,%0|%0, %1}", 2, 65535},
  {"*andhi_1 in place", PROCESSOR_PENTIUMPRO,
   "(parallel [(set (reg:HI 0) (and:HI (reg:HI 0) (const_int 12))) " FLAGS "])", "*andhi_1", 0,
   "and{w}\t{%2, %0|%0, %2}", 2, 12},
};

TEST_F(OutputRoutines, TemplatesFollowTheTypeAttribute)
{
  for (const routine_case &c : cases) {
    // Set before the lookup because the tuning decides between forms: adding 1 gives inc for the
    // pentiumpro and an add of 1 for the pentium4.
    tune_processor = c.tune;
    EXPECT_STREQ(template_of(c.pattern, c.name, c.alternative), c.templ) << c.what;
    // The record still belongs to the insn template_of just handled. In the *testqi_1 row, for
    // instance, the mask was -1 and must now read 0xff, since the test is done on the long
    // register and its upper bits have to be left out.
    if (c.operand >= 0)
      EXPECT_EQ(const_int_value(insn_operand_record.operands[c.operand]), c.value_after)
          << c.what;
  }
}

/* The lea form of a DImode left shift scales the index by the count. */
TEST_F(OutputRoutines, ShiftAsLeaScalesTheIndex)
{
  tune_processor = PROCESSOR_ATHLON;
  // Alternative 1 is the lea form. %a1 prints operand 1 as an address, so the shift is expressed
  // by turning that operand into a scaled index.
  EXPECT_STREQ(template_of("(parallel [(set (reg:DI 0) (ashift:DI (reg:DI 1) (const_int 3))) "
                           FLAGS "])",
                           "*ashldi3_1_rex64", 1),
               "lea{q}\t{%a1, %0|%0, %a1}");
  // Operand 1 was plain register 1 in the insn; the output routine has put a MULT in its place.
  rtx index = insn_operand_record.operands[1];
  ASSERT_EQ(rtx_code_of(index), MULT);
  // 1 << 3 is 8, the largest scale an x86 address can hold, so 3 is the largest count this form
  // can take.
  EXPECT_EQ(const_int_value(rtx_op(index, 1)), 8);
}

}  // namespace
