/* Tests of the description's expanders: the result each generator returns
   (a pattern, a sequence or null) for a few operand shapes, and the
   operation-table entries init_optab_insn_codes stores. */
#include "config/i386/i386.h"
#include "expand/expand.h"
#include "generated/insn-emit.h"
#include "rtl/rtl.h"
#include "toplevel/toplevel.h"
#include "tests/rtl/rtl-test-env.h"
#include "tests/config/i386/optab-test-env.h"
#include "output/output.h"

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Builds the compiler state an expander needs, calls one generator at a time and compares what it
// returns with the expected RTL as text. The fixture fills a function record, fixes the option
// globals and loads the operation tables before each test; the tests then change single globals to
// reach another branch. Compares and their consumers talk through pending_compare_operands, so a
// compare generator has to run before the set, branch or conditional move that uses it. Pseudo
// registers are numbered from 58 in order of creation, so adding or reordering a gen_reg_rtx call
// shifts the numbers in the expected strings.
class I386Expanders : public RtlTest {
protected:
  // Test objects are built anew for each test, so both structures start out zeroed every time.
  function_record record{};
  expansion_state expansion{};  /* the compare-and-jump flushes its queue */
  // The order matters: the record gets its expansion state before it becomes current, and the
  // options are final before fill_operation_tables_for_test, because the table entries depend on
  // them.
  void SetUp() override
  {
    RtlTest::SetUp();
    record.expansion_state = &expansion;
    // Assigned as a whole word, so mask bits that an earlier test cleared with &= are set again
    // here.
    target_flag_word = 0x3554031;
    fp_math_unit = FPMATH_SSE;
    tune_processor = arch_processor = PROCESSOR_I386;
    optimization_level = 0;
    optimizing_for_size = 0;
    current_function_record = &record;
    ix86_init_machine_record(current_function_record);
    fill_operation_tables_for_test();
  }
  // The machine record and the constant pool are released while the record is still current. The
  // pointer is then cleared, since the record is a member and dies with the test object.
  void TearDown() override
  {
    ix86_free_machine_record(current_function_record);
    free_function_constant_pool(&record);
    current_function_record = nullptr;
    tune_processor = arch_processor = PROCESSOR_I386;
    RtlTest::TearDown();
  }
  // Puts printed RTL on one line: each newline, together with the indentation after it, becomes a
  // single space, so "a", newline, four spaces, "b" gives "a b". Other spaces are copied as they
  // are, which is why the expected strings keep the double space after "parallel[".
  static std::string flat(rtx x)
  {
    std::string text = printed(x), out;
    for (size_t i = 0; i < text.size(); i++) {
      if (text[i] != '\n') {
        out += text[i];
        continue;
      }
      // Only spaces directly after a newline are skipped; the index stops on the last of them and
      // the loop increment moves past it.
      while (i + 1 < text.size() && text[i + 1] == ' ')
        i++;
      out += ' ';
    }
    return out;
  }
  /* A generator's result: "null", the pattern alone, or one line per insn
     of the SEQUENCE with its kind. */
  static Lines result(rtx r)
  {
    // Tested first because the next check reads the code through the pointer.
    if (!r)
      return {"null"};
    if (r->code != SEQUENCE)
      return {"pattern " + flat(r)};
    // An empty SEQUENCE yields an empty vector, which is a different answer from {"null"}: the
    // generator succeeded but emitted nothing.
    Lines out;
    for (int i = 0; i < rtx_vec_length(r, 0); i++) {
      rtx insn = rtx_vec_elt(r, 0, i);
      // The names of insns, jumps and calls end in a space and the pattern adds another, hence the
      // two spaces in expected lines such as "insn  (set". Labels and barriers have neither, so a
      // label is exactly "label".
      const char *kind = insn->code == JUMP_INSN ? "jump " : insn->code == CALL_INSN ? "call "
                         : insn->code == CODE_LABEL ? "label" : insn->code == BARRIER ? "barrier"
                         : "insn ";
      // A label or barrier has no pattern to print, so insn_pattern is reached only for real
      // insns.
      out.push_back(std::string(kind) + (rtl_insn_code_p(insn) ? " " + flat(insn_pattern(insn)) : ""));
    }
    return out;
  }
  // Takes the register number first, the reverse of reg_rtx_for_regno. The numbers are the
  // compiler's own, not the hardware encoding: 0 is ax, 1 is dx, 2 is cx, 3 is bx, 5 is di and 17
  // the flags.
  static rtx reg(int regno, machine_mode m) { return reg_rtx_for_regno(m, regno); }
  static rtx cint(int64_t v) { return make_shared_const_int(v); }
  // The address register is DImode whatever the mode of the access.
  static rtx mem_at(int regno, machine_mode m) { return make_mem_rtx(m, reg(regno, DImode)); }
};

TEST_F(I386Expanders, IntegerCompareOnlyRecordsTheOperands)
{
  rtx a = reg(0, SImode), b = reg(1, SImode);
  EXPECT_EQ(result(gen_cmpsi(a, b)), Lines{});
  // These compare pointers: the very same rtx must be pending, not merely an equal one.
  EXPECT_EQ(pending_compare_operands[0], a);
  EXPECT_EQ(pending_compare_operands[1], b);
  /* Two MEMs: the first goes into a new pseudo, which becomes pending. */
  rtx m0 = mem_at(3, SImode), m1 = mem_at(4, SImode);
  Lines got = result(gen_cmpsi(m0, m1));
  ASSERT_EQ(got.size(), 1u);
  // A single emitted insn comes back as its bare pattern, so the prefix is "pattern" and not
  // "insn".
  EXPECT_EQ(got[0], "pattern (set (reg:SI 58) (mem:SI (reg:DI 3 rbx) [0 S4 A8]))");
  EXPECT_EQ(pending_compare_operands[0]->code, REG);
  EXPECT_EQ(pending_compare_operands[1], m1);
  /* Floating compares store both unchanged. */
  rtx fm = mem_at(3, DFmode), fc = reg(22, DFmode);
  EXPECT_EQ(result(gen_cmpdf(fm, fc)), Lines{});
  EXPECT_EQ(pending_compare_operands[0], fm);
  EXPECT_EQ(pending_compare_operands[1], fc);
}

TEST_F(I386Expanders, SinglePatternsAndArithmetic)
{
  rtx a = reg(0, DImode), b = reg(1, DImode);
  // The clobber is part of the expected pattern because the instruction overwrites the flags;
  // without it a flags value could be kept live across the multiply.
  EXPECT_EQ(result(gen_muldi3(a, a, b)),
            (Lines{"pattern (parallel[  (set (reg:DI 0 rax) (mult:DI (reg:DI 0 rax) (reg:DI 1 rdx))) "
                   "(clobber (reg:CC 17 flags)) ] )"}));
  EXPECT_EQ(result(gen_adddi3(a, a, b)),
            (Lines{"pattern (parallel[  (set (reg:DI 0 rax) (plus:DI (reg:DI 0 rax) (reg:DI 1 rdx))) "
                   "(clobber (reg:CC 17 flags)) ] )"}));
  rtx s0 = reg(0, SImode), s1 = reg(1, SImode);
  // The high half is the 64-bit product of the sign-extended operands, shifted right by 32 and
  // truncated. For example 0x40000000 times 8 is 0x200000000, whose high half is 2.
  EXPECT_EQ(result(gen_smulsi3_highpart(s0, s0, s1)),
            (Lines{"pattern (parallel[  (set (reg:SI 0 eax) (truncate:SI (lshiftrt:DI (mult:DI "
                   "(sign_extend:DI (reg:SI 0 eax)) (sign_extend:DI (reg:SI 1 edx))) "
                   "(const_int 32 [0x20])))) (clobber (scratch:SI)) (clobber (reg:CC 17 flags)) ] )"}));
  // The four pseudos become 58 to 61 in this order: quotient, dividend, divisor, remainder. The
  // next one, 62, is made by the generator.
  rtx h0 = gen_reg_rtx(HImode), h1 = gen_reg_rtx(HImode), h2 = gen_reg_rtx(HImode),
      h3 = gen_reg_rtx(HImode);
  Lines div = result(gen_udivmodhi4(h0, h1, h2, h3));
  ASSERT_EQ(div.size(), 2u);
  // The 16-bit divide takes a 32-bit dividend, so its upper half must be zero for an unsigned
  // operation. The use of register 62 in the second insn keeps this set from looking dead.
  EXPECT_EQ(div[0], "insn  (set (reg:HI 62) (const_int 0 [0x0]))");
  EXPECT_EQ(div[1], "insn  (parallel[  (set (reg:HI 58) (udiv:HI (reg:HI 59) (reg:HI 60))) "
                    "(set (reg:HI 61) (umod:HI (reg:HI 59) (reg:HI 60))) (use (reg:HI 62)) "
                    "(clobber (reg:CC 17 flags)) ] )");
}

TEST_F(I386Expanders, ZeroExtendByTuning)
{
  rtx d = reg(0, SImode), s = gen_reg_rtx(HImode);
  // With Pentium tuning and no size optimization the extension is the form that clobbers the
  // flags.
  tune_processor = PROCESSOR_PENTIUM;
  EXPECT_EQ(result(gen_zero_extendhisi2(d, s)),
            (Lines{"pattern (parallel[  (set (reg:SI 0 eax) (zero_extend:SI (reg:HI 58))) "
                   "(clobber (reg:CC 17 flags)) ] )"}));
  // Only the size switch changes here, which shows that it overrides the Pentium tuning.
  optimizing_for_size = 1;
  EXPECT_EQ(result(gen_zero_extendhisi2(d, s)),
            (Lines{"pattern (set (reg:SI 0 eax) (zero_extend:SI (reg:HI 58)))"}));
  // Cleared again so that the plain form below is due to the tuning alone.
  optimizing_for_size = 0;
  tune_processor = PROCESSOR_PENTIUMPRO;
  EXPECT_EQ(result(gen_zero_extendhisi2(d, s)),
            (Lines{"pattern (set (reg:SI 0 eax) (zero_extend:SI (reg:HI 58)))"}));
}

TEST_F(I386Expanders, BitFieldsOnlyTheHighByte)
{
  rtx d = reg(0, SImode), s = reg(1, SImode);
  // The arguments are destination, source, width and start bit. Width 8 at bit 8 selects bits 8 to
  // 15, so a source of 0x1234 gives 0x12.
  EXPECT_EQ(result(gen_extzv(d, s, cint(8), cint(8))),
            (Lines{"pattern (set (reg:SI 0 eax) (zero_extract:SI (reg:SI 1 edx) "
                   "(const_int 8 [0x8]) (const_int 8 [0x8])))"}));
  // Each refusal changes one thing from the accepted shape: the start bit is 0, then the width is
  // 16, then the source is in memory.
  EXPECT_EQ(result(gen_extzv(d, s, cint(8), cint(0))), Lines{"null"});
  EXPECT_EQ(result(gen_extv(d, s, cint(16), cint(8))), Lines{"null"});
  EXPECT_EQ(result(gen_extzv(d, mem_at(3, SImode), cint(8), cint(8))), Lines{"null"});
  // The insert takes width and position before the value, unlike the extracts, where the source
  // comes second.
  EXPECT_EQ(result(gen_insv(d, cint(8), cint(8), s)),
            (Lines{"pattern (set (zero_extract:SI (reg:SI 0 eax) (const_int 8 [0x8]) "
                   "(const_int 8 [0x8])) (reg:SI 1 edx))"}));
  /* Nothing a failing expander emitted survives: the outer chain is empty. */
  EXPECT_EQ(current_first_insn(), nullptr);
}

TEST_F(I386Expanders, ShiftAdjustments)
{
  rtx lo = reg(0, SImode), hi = reg(1, SImode), count = reg(2, QImode);
  // Corrects a double-word shift whose count may be 32 or more, as the hardware uses only the
  // count modulo 32. For a logical right shift by 40 the words have moved by 8; 40 & 32 is
  // nonzero, so the low word takes the high one and the high word becomes 0. For a count of 8 the
  // test gives zero and the jump skips both moves.
  Lines adj2 = result(gen_x86_shift_adj_2(lo, hi, count));
  ASSERT_EQ(adj2.size(), 5u);
  EXPECT_EQ(adj2[0], "insn  (set (reg:CCZ 17 flags) (compare:CCZ (and:QI (reg:QI 2 cl) "
                     "(const_int 32 [0x20])) (const_int 0 [0x0])))");
  EXPECT_EQ(adj2[1].substr(0, 5), "jump ");
  EXPECT_EQ(adj2[2], "insn  (set (reg:SI 0 eax) (reg:SI 1 edx))");
  EXPECT_EQ(adj2[3], "insn  (set (reg:SI 1 edx) (const_int 0 [0x0]))");
  EXPECT_EQ(adj2[4], "label");
  // The sequence is kept as rtx because the printed lines show neither the label's use count nor
  // the jump's target.
  rtx seq = gen_x86_shift_adj_3(lo, hi, count);
  rtx label = rtx_vec_elt(seq, 0, 4);
  EXPECT_EQ(label_use_count(label), 1);
  EXPECT_EQ(jump_label(rtx_vec_elt(seq, 0, 1)), label);
  // The arithmetic variant fills the high word with copies of the sign: shifting right by 31 gives
  // -1 for a negative word and 0 otherwise.
  EXPECT_NE(result(seq)[3].find("ashiftrt:SI (reg:SI 1 edx) (const_int 31"), std::string::npos);
  // This variant uses conditional moves, so it has no jump and no label. The fourth operand
  // supplies the value the second one receives when bit 5 of the count is set.
  Lines adj1 = result(gen_x86_shift_adj_1(lo, hi, count, reg(3, SImode)));
  ASSERT_EQ(adj1.size(), 3u);
  EXPECT_EQ(adj1[2], "insn  (set (reg:SI 1 edx) (if_then_else:SI (ne (reg:CCZ 17 flags) "
                     "(const_int 0 [0x0])) (reg:SI 3 ebx) (reg:SI 1 edx)))");
}

TEST_F(I386Expanders, ConsumersOfThePendingCompare)
{
  rtx a = reg(0, DImode), b = reg(1, DImode);
  // The compare emits nothing by itself; gen_sltu below emits it together with the set, choosing a
  // flags mode that suits the condition.
  EXPECT_EQ(result(gen_cmpdi(a, b)), Lines{});
  Lines set = result(gen_sltu(reg(2, QImode)));
  ASSERT_EQ(set.size(), 2u);
  EXPECT_EQ(set[0], "insn  (set (reg:CC 17 flags) (compare:CC (reg:DI 0 rax) (reg:DI 1 rdx)))");
  EXPECT_EQ(set[1], "insn  (set (reg:QI 2 cl) (ltu:QI (reg:CC 17 flags) (const_int 0 [0x0])))");
  rtx label = new_code_label();
  // The result is dropped on purpose: the call matters for the operands it leaves pending, which
  // replace the DImode pair.
  gen_cmpsi(reg(0, SImode), cint(5));
  Lines branch = result(gen_beq(label));
  ASSERT_EQ(branch.size(), 2u);
  // Equality needs only the zero flag, so the compare is in CCZ mode, where the unsigned less-than
  // above used CC.
  EXPECT_EQ(branch[0], "insn  (set (reg:CCZ 17 flags) (compare:CCZ (reg:SI 0 eax) "
                       "(const_int 5 [0x5])))");
  EXPECT_EQ(branch[1].substr(0, 5), "jump ");
  EXPECT_EQ(result(gen_tablejump(a, label)),
            (Lines{"jump  (parallel[  (set (pc) (reg:DI 0 rax)) (use (label_ref 0)) ] )"}));
}

TEST_F(I386Expanders, CallsAndReturn)
{
  rtx callee = make_mem_rtx(QImode, make_rtx_s(SYMBOL_REF, DImode, "f"));
  // A third argument of -1 asks for no extra setup, so the call stands alone.
  EXPECT_EQ(result(gen_call(callee, cint(0), constm1_rtx())),
            (Lines{"call  (call (mem:QI (symbol_ref:DI (\"f\")) [0 S1 A8]) (const_int 0 [0x0]))"}));
  // With 2 as the third argument, al is loaded before the call. In the x86-64 calling convention
  // al tells a variadic callee an upper bound on the vector registers used.
  rtx seq = gen_call(callee, cint(0), cint(2));
  Lines two = result(seq);
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[0], "insn  (set (reg:QI 0 al) (const_int 2 [0x2]))");
  rtx call = rtx_vec_elt(seq, 0, 1);
  ASSERT_EQ(call->code, CALL_INSN);
  ASSERT_NE(call_usage(call), nullptr);
  // The use is attached to the call itself; without it the load of al would have no visible reader
  // and could be deleted.
  EXPECT_EQ(flat(list_value(call_usage(call))), "(use (reg:QI 0 al))");
  /* An address call_target_operand refuses goes through a register; a
     call through memory stays. */
  EXPECT_EQ(result(gen_call(make_mem_rtx(QImode, mem_at(3, DImode)), cint(0), constm1_rtx())).size(),
            1u);
  // The address here is a virtual register, which is refused as a call target, so one insn copies
  // it to a register ahead of the call.
  rtx through_mem = make_mem_rtx(QImode, shared_register_rtxes[SHARED_VIRTUAL_STACK_VARS]);
  Lines indirect = result(gen_call(through_mem, cint(0), constm1_rtx()));
  ASSERT_EQ(indirect.size(), 2u);
  EXPECT_EQ(mem_address(through_mem)->code, REG);
  record.popped_argument_bytes = 0;
  EXPECT_EQ(result(gen_return()), Lines{"jump  (return)"});
}

TEST_F(I386Expanders, StringStepsByTuning)
{
  rtx to = reg(5, DImode), from = reg(4, DImode);
  EXPECT_EQ(result(gen_strmovsi(to, from)).size(), 1u);
  // This tuning replaces the single string instruction by separate steps. The one checked advances
  // the destination by 4, the size of an SImode word.
  tune_processor = PROCESSOR_ATHLON;
  Lines steps = result(gen_strmovsi(to, from));
  ASSERT_EQ(steps.size(), 4u);
  EXPECT_EQ(steps[2], "insn  (parallel[  (set (reg:DI 5 rdi) (plus:DI (reg:DI 5 rdi) "
                      "(const_int 4 [0x4]))) (clobber (reg:CC 17 flags)) ] )");
  tune_processor = PROCESSOR_PENTIUMPRO;
  Lines store = result(gen_strsetqi(to, reg(0, QImode)));
  ASSERT_EQ(store.size(), 2u);
  // A byte store moves the pointer by 1, the size of QImode.
  EXPECT_NE(store[1].find("(const_int 1 [0x1])"), std::string::npos);
}

TEST_F(I386Expanders, CompareStringsWithAConstantCount)
{
  rtx out = gen_reg_rtx(SImode);
  rtx b1 = make_mem_rtx(BLKmode, reg(4, DImode)), b2 = make_mem_rtx(BLKmode, reg(5, DImode));
  // Two blocks of zero bytes are equal, so the answer is a constant 0 and no line may contain a
  // compare.
  Lines zero = result(gen_cmpstrsi(out, b1, b2, cint(0), cint(1)));
  // Calling back() on an empty vector is undefined, so the test has to stop here if nothing was
  // emitted.
  ASSERT_FALSE(zero.empty());
  EXPECT_EQ(zero.back(), "insn  (set (reg:SI 58) (const_int 0 [0x0]))");
  for (const std::string &line : zero)
    EXPECT_EQ(line.find("compare"), std::string::npos) << line;
}

TEST_F(I386Expanders, FenceAndPrefetch)
{
  Lines fence = result(gen_sfence());
  ASSERT_EQ(fence.size(), 1u);
  // Only the first 21 characters are compared, up to the start of the mode name. The /v marks the
  // memory as volatile, which keeps the fence from being removed as a useless store.
  EXPECT_EQ(fence[0].substr(0, 21), "pattern (set (mem/v:B");
  rtx address = reg(0, DImode);
  // The second argument is 0 for a read and 1 for a write, the third is the locality. A read keeps
  // its locality of 2.
  EXPECT_EQ(result(gen_prefetch(address, cint(0), cint(2))),
            (Lines{"pattern (prefetch (reg:DI 0 rax) (const_int 0 [0x0]) (const_int 2 [0x2]))"}));
  // With 3DNow! enabled a write prefetch is kept as a write, and its locality is raised from 2 to
  // 3.
  EXPECT_EQ(result(gen_prefetch(address, cint(1), cint(2))),
            (Lines{"pattern (prefetch (reg:DI 0 rax) (const_int 1 [0x1]) (const_int 3 [0x3]))"}));
  // Without 3DNow! the write request degrades to a read prefetch and the locality stays as asked.
  target_flag_word &= ~MASK_3DNOW;
  EXPECT_EQ(result(gen_prefetch(address, cint(1), cint(2))),
            (Lines{"pattern (prefetch (reg:DI 0 rax) (const_int 0 [0x0]) (const_int 2 [0x2]))"}));
  // A value other than 0 or 1 for the read/write argument is fatal. The macro runs the call in a
  // child process, so the test itself goes on.
  EXPECT_EXIT(gen_prefetch(address, cint(2), cint(0)), ::testing::ExitedWithCode(1),
              "gen_prefetch");
}

TEST_F(I386Expanders, FloatingConsumers)
{
  rtx a = gen_reg_rtx(DFmode), b = gen_reg_rtx(DFmode);
  rtx label = new_code_label();
  /* gt needs no extra test: fcomi and one jump at once. */
  gen_cmpdf(a, b);
  Lines gt = result(gen_bgt(label));
  ASSERT_EQ(gt.size(), 2u);
  // After fcomi an unordered result sets the carry and zero flags, and gt requires both to be
  // clear, so a NaN already fails the single test.
  EXPECT_EQ(gt[0], "insn  (set (reg:CCFPU 17 flags) (compare:CCFPU (reg:DF 58) (reg:DF 59)))");
  EXPECT_EQ(gt[1].substr(0, 5), "jump ");
  EXPECT_NE(gt[1].find("(gt (reg:CCFPU 17 flags)"), std::string::npos) << gt[1];
  /* ne under IEEE needs a second test: one compound jump before reload. */
  gen_cmpdf(a, b);
  Lines ne = result(gen_bne(label));
  ASSERT_EQ(ne.size(), 1u);
  // An unordered result sets the zero flag and would look equal, so ne also has to check for a
  // NaN. Until the split after reload this stays one insn, which clobbers both places a compare
  // result could go.
  EXPECT_EQ(ne[0], "jump  (parallel[  (set (pc) (if_then_else (ne (reg:DF 58) (reg:DF 59)) "
                   "(label_ref 0) (pc))) (clobber (reg:CCFP 18 fpsr)) "
                   "(clobber (reg:CCFP 17 flags)) ] )");
  /* eq stored under IEEE: the main test, the reversed bypass, and. */
  gen_cmpdf(a, b);
  // uneq is true for equal or unordered, and ordered is false for a NaN. With a NaN the two bytes
  // are 1 and 0 and the and gives 0; with equal values they are 1 and 1.
  Lines eq = result(gen_seq(reg(0, QImode)));
  ASSERT_EQ(eq.size(), 4u);
  EXPECT_NE(eq[1].find("(set (reg:QI 0 al) (uneq:QI"), std::string::npos) << eq[1];
  EXPECT_NE(eq[2].find("(ordered:QI (reg:CCFPU 17 flags)"), std::string::npos) << eq[2];
  EXPECT_NE(eq[3].find("(and:QI (reg:QI 0 al)"), std::string::npos) << eq[3];
  /* Without cmov the status-word bit tests: eq under IEEE ands 0x45 and
     compares with 0x40. */
  target_flag_word &= ~(MASK_SSE | MASK_SSE2);
  gen_cmpdf(a, b);
  Lines bits = result(gen_seq(reg(0, QImode)));
  ASSERT_EQ(bits.size(), 4u) << bits[0];
  EXPECT_NE(bits[0].find("(unspec:HI[  (compare:CCFPU"), std::string::npos) << bits[0];
  // The mask keeps the three x87 condition bits. Equal operands leave 0x40 and pass the
  // comparison; a NaN sets all three, giving 0x45, and fails it.
  EXPECT_NE(bits[1].find("(const_int 69 [0x45])"), std::string::npos) << bits[1];
  EXPECT_NE(bits[2].find("(const_int 64 [0x40])"), std::string::npos) << bits[2];
  EXPECT_EQ(bits[3], "insn  (set (reg:QI 0 al) (eq:QI (reg:CC 17 flags) (const_int 0 [0x0])))");
}

TEST_F(I386Expanders, FloatingConditionalMove)
{
  rtx a = gen_reg_rtx(DFmode), b = gen_reg_rtx(DFmode), x = gen_reg_rtx(DFmode);
  /* x := a < b ? a : b is the SSE minimum. */
  gen_cmpdf(a, b);
  // The arms are the compared operands in the same order, which the minimum instruction requires:
  // it returns its second operand when the compare is false, also for a NaN. The condition stays
  // inside the one insn, so no flags are set first.
  Lines min = result(gen_movdfcc(x, make_rtx_ee(LT, VOIDmode, a, b), a, b));
  ASSERT_EQ(min.size(), 1u);
  EXPECT_NE(min[0].find("(if_then_else:DF (lt (reg:DF 58) (reg:DF 59))"), std::string::npos)
      << min[0];
  /* The x87 form with -mfpmath=387: fcomi, then an fcmov. */
  fp_math_unit = FPMATH_387;
  rtx y = gen_reg_rtx(DFmode);
  gen_cmpdf(a, b);
  // gt is a condition that fcmov can test directly, so no operand swap is needed. Register 60 is
  // x, the third pseudo made in this test.
  Lines x87 = result(gen_movdfcc(x, make_rtx_ee(GT, VOIDmode, a, b), y, b));
  ASSERT_EQ(x87.size(), 2u);
  EXPECT_NE(x87[1].find("(set (reg:DF 60) (if_then_else:DF (gt (reg:CCFPU 17 flags)"),
            std::string::npos) << x87[1];
}

TEST_F(I386Expanders, DoubleWordShifts)
{
  // Runs one splitter on a fresh insn chain and returns its patterns. Restarting the emission
  // state makes x pseudo 58 in every run, so the expected strings do not depend on earlier runs.
  auto run = [&](void (*split)(rtx *, rtx), rtx count, int after_reload = 0) {
    free_emission_state();
    init_function_emission_state();
    rtx x = gen_reg_rtx(DImode);
    rtx ops[3] = {x, x, count};
    // Set only after x exists, because it forbids new pseudos as after reload, and cleared right
    // after the split so the next run can create its own.
    pseudo_creation_closed = after_reload;
    split(ops, nullptr);
    pseudo_creation_closed = 0;
    Lines out;
    for (rtx insn = current_first_insn(); insn; insn = insn_next(insn))
      out.push_back(rtl_insn_code_p(insn) ? flat(insn_pattern(insn)) : "label");
    return out;
  };
  /* By 40: hi := lo, lo := 0, hi <<= 8. */
  Lines left40 = run(ix86_split_dword_shift_left, cint(40));
  ASSERT_EQ(left40.size(), 3u);
  // Byte offset 4 is the high word and 0 the low one. The low word must be copied up before the
  // next insn clears it.
  EXPECT_EQ(left40[0], "(set (subreg:SI (reg:DI 58) 4) (subreg:SI (reg:DI 58) 0))");
  EXPECT_EQ(left40[1], "(set (subreg:SI (reg:DI 58) 0) (const_int 0 [0x0]))");
  EXPECT_NE(left40[2].find("(ashift:SI"), std::string::npos) << left40[2];
  EXPECT_NE(left40[2].find("(const_int 8 [0x8])"), std::string::npos) << left40[2];
  /* By 32 exactly: words only; by 72 as by 8: shld and shl. */
  EXPECT_EQ(run(ix86_split_dword_shift_left, cint(32)).size(), 2u);
  Lines left72 = run(ix86_split_dword_shift_left, cint(72));
  ASSERT_EQ(left72.size(), 2u);
  // An ior of two shifts is how shld is described: the high word moves left and takes the vacated
  // bits from the low word.
  EXPECT_NE(left72[0].find("(ior:SI (ashift:SI"), std::string::npos) << left72[0];
  /* Arithmetic right by 63: lo := hi, hi := lo >> 31, lo >>= 31. */
  Lines sar63 = run(ix86_split_dword_shift_right_arith, cint(63));
  ASSERT_EQ(sar63.size(), 3u);
  // The sign is read from the low word because the first insn has already copied the old high word
  // there. The leftover count is 63 - 32 = 31.
  EXPECT_NE(sar63[1].find("(ashiftrt:SI (subreg:SI (reg:DI 58) 0) (const_int 31"), std::string::npos)
      << sar63[1];
  /* A variable count with cmov: shld, shl, a zero pseudo, the cmov fix-up. */
  Lines var = run(ix86_split_dword_shift_left, reg(2, QImode));
  // Two shifts, the zero and the three insns of the conditional-move fix-up make six. The zero
  // needs a new pseudo, so this form suits only the time before reload.
  ASSERT_EQ(var.size(), 6u);
  EXPECT_NE(var[2].find("(const_int 0 [0x0])"), std::string::npos) << var[2];
  EXPECT_NE(var[5].find("if_then_else:SI"), std::string::npos) << var[5];
  /* After reload without a scratch: the jumping fix-up. */
  Lines jumping = run(ix86_split_dword_shift_right_logical, reg(2, QImode), 1);
  // Two shifts and the five insns of the jumping fix-up make seven, ending in the label that the
  // jump targets.
  ASSERT_EQ(jumping.size(), 7u);
  EXPECT_EQ(jumping.back(), "label");
}

TEST_F(I386Expanders, SplitFloatingJumpWithProbabilities)
{
  /* ne under IEEE: the ltgt jump and the unordered jump, 9000 and 1. */
  rtx a = gen_reg_rtx(DFmode), b = gen_reg_rtx(DFmode);
  rtx target = make_rtx_u00(LABEL_REF, VOIDmode, new_code_label());
  int saved = split_branch_probability;
  split_branch_probability = 9000;
  // The pc as the other arm means falling through when the condition is false. The probability is
  // passed in a global, which is why it is saved and restored around the call.
  ix86_split_fp_cond_jump(NE, a, b, target, pc_rtx(), nullptr);
  split_branch_probability = saved;
  Lines jumps;
  for (rtx insn = current_first_insn(); insn; insn = insn_next(insn))
    if (insn->code == JUMP_INSN)
      jumps.push_back(flat(insn_pattern(insn)) + " " + flat(insn_reg_notes(insn)));
  ASSERT_EQ(jumps.size(), 2u);
  // ltgt is true for less or greater but not for a NaN, which the second jump catches; together
  // they make ne. The given probability goes to the first jump, the rare NaN case gets 1.
  EXPECT_NE(jumps[0].find("(ltgt (reg:CCFP"), std::string::npos) << jumps[0];
  EXPECT_NE(jumps[0].find("REG_BR_PROB (const_int 9000"), std::string::npos) << jumps[0];
  EXPECT_NE(jumps[1].find("(unordered (reg:CCFP"), std::string::npos) << jumps[1];
  // The space after the 1 keeps this from matching a longer number such as 1000.
  EXPECT_NE(jumps[1].find("REG_BR_PROB (const_int 1 "), std::string::npos) << jumps[1];
}

TEST_F(I386Expanders, ReloadOutQI)
{
  rtx m = mem_at(3, QImode);
  // The arguments are the memory destination, the value and a scratch register. A value already in
  // dl is stored directly and the scratch stays unused.
  Lines direct = result(gen_reload_outqi(m, reg(1, QImode), reg(2, QImode)));
  EXPECT_EQ(direct, (Lines{"pattern (set (mem:QI (reg:DI 3 rbx) [0 S1 A8]) (reg:QI 1 dl))"}));
  Lines via = result(gen_reload_outqi(m, gen_reg_rtx(QImode), reg(2, QImode)));
  ASSERT_EQ(via.size(), 2u);
  // A pseudo is first copied to the scratch, here cl, and stored from there.
  EXPECT_EQ(via[0], "insn  (set (reg:QI 2 cl) (reg:QI 58))");
  // Register 3 is also the address register of m. Copying the value into it would destroy the
  // address before the store, so this overlap is fatal.
  EXPECT_EXIT(gen_reload_outqi(m, reg(1, QImode), reg(3, QImode)), ::testing::ExitedWithCode(1),
              "gen_reload_outqi");
}

TEST_F(I386Expanders, BlockMovesByCountAndAlignment)
{
  rtx dest = make_mem_rtx(BLKmode, gen_reg_rtx(DImode));
  rtx src = make_mem_rtx(BLKmode, gen_reg_rtx(DImode));
  /* 13 bytes at -O2, alignment 1: cld, rep movsq of 1, movsl, movsb. */
  optimization_level = 2;
  // 13 splits into 13 >> 3 = 1 quadword, with 5 bytes left, moved as one 4-byte and one 1-byte
  // step.
  Lines thirteen = result(gen_movstrdi(dest, src, cint(13), cint(1)));
  int reps = 0, steps = 0;
  for (const std::string &l : thirteen) {
    // A found substring counts once for each line, however often it occurs in it. The repeated
    // move is recognized by its block-mode destination.
    reps += l.find("(set (mem:BLK") != std::string::npos;
    steps += l.find("(const_int 4 [0x4])") != std::string::npos
             || l.find("(const_int 1 [0x1])))") != std::string::npos;
  }
  EXPECT_EQ(reps, 1);
  EXPECT_GE(steps, 2);
  /* 100 bytes, alignment 1, -O2: the library. */
  EXPECT_EQ(result(gen_movstrdi(dest, src, cint(100), cint(1))), Lines{"null"});
  /* A non-constant count at alignment 8 is expanded inline. */
  EXPECT_NE(result(gen_movstrdi(dest, src, gen_reg_rtx(DImode), cint(8))), Lines{"null"});
  // An unknown count does not always lead to inline code: clearing with a known alignment of only
  // 4 is refused.
  EXPECT_EQ(result(gen_clrstrdi(dest, gen_reg_rtx(DImode), cint(4))), Lines{"null"});
}

TEST_F(I386Expanders, StringLengthByTuning)
{
  rtx s = make_mem_rtx(BLKmode, gen_reg_rtx(DImode));
  optimization_level = 2;
  tune_processor = PROCESSOR_ATHLON;
  // Under this tuning an alignment of 1 is refused, while the same scan with alignment 4 is
  // expanded inline.
  EXPECT_EQ(result(gen_strlendi(gen_reg_rtx(DImode), s, const0_rtx(), cint(1))), Lines{"null"});
  Lines scan = result(gen_strlendi(gen_reg_rtx(DImode), s, const0_rtx(), cint(4)));
  ASSERT_FALSE(scan.empty());
  // The scan ends with a pointer, so the last step subtracts the start address to get the length.
  EXPECT_NE(scan.back().find("minus:DI"), std::string::npos) << scan.back();
  /* An SI result takes the low part of the DI length. */
  Lines si = result(gen_strlensi(gen_reg_rtx(SImode), s, const0_rtx(), cint(4)));
  ASSERT_FALSE(si.empty());
  EXPECT_NE(si.back().find("(subreg:SI (reg:DI"), std::string::npos) << si.back();
  tune_processor = PROCESSOR_I386;
  // With this tuning the repeated byte scan is used, and it is accepted even at alignment 1.
  Lines rep = result(gen_strlendi(gen_reg_rtx(DImode), s, const0_rtx(), cint(1)));
  ASSERT_FALSE(rep.empty());
  // The scan sits somewhere in the middle of the sequence, so every line is searched instead of
  // relying on an index.
  bool scanned = false;
  for (const std::string &l : rep)
    scanned |= l.find("(unspec:DI[") != std::string::npos;
  EXPECT_TRUE(scanned);
  // The scan also counts the terminating zero, and adding -1 takes it off: a string of length 3
  // scans 4 bytes, and 4 - 1 is 3.
  EXPECT_NE(rep.back().find("(const_int -1 [0xffffffffffffffff])"), std::string::npos)
      << rep.back();
}

/* The entries follow the final option state. */
TEST_F(I386Expanders, OperationTableEntries)
{
  auto entry = [](operation_table_id id, machine_mode m) {
    return operation_tables[id]->per_mode_entries[m].mode_insn_code;
  };
  EXPECT_EQ(entry(optab_add, DImode), CODE_FOR_adddi3);
  EXPECT_EQ(entry(optab_add, HImode), CODE_FOR_addhi3);
  EXPECT_EQ(entry(optab_add, DFmode), CODE_FOR_adddf3);
  // For a floating mode the overflow-checking addition shares the ordinary insn, while DImode has
  // no entry for it.
  EXPECT_EQ(entry(optab_addv, DFmode), CODE_FOR_adddf3);
  EXPECT_EQ(entry(optab_addv, DImode), NO_INSN_CODE);
  EXPECT_EQ(entry(optab_mov, TImode), CODE_FOR_movti);
  EXPECT_EQ(entry(optab_cmp, SFmode), CODE_FOR_cmpsf);
  EXPECT_EQ(entry(optab_sin, SFmode), NO_INSN_CODE);
  // The last index selects the signedness: 0 gives the sign extension and 1 the zero extension.
  EXPECT_EQ(extend_insn_table[DImode][SImode][0], CODE_FOR_extendsidi2);
  EXPECT_EQ(extend_insn_table[DImode][SImode][1], CODE_FOR_zero_extendsidi2);
  EXPECT_EQ(truncating_fix_insn_table[DFmode][DImode][0], CODE_FOR_fix_truncdfdi2);
  EXPECT_EQ(float_insn_table[SFmode][HImode][0], NO_INSN_CODE);   /* guarded by not SSE */
  EXPECT_EQ(store_flag_insn_table[LTU], CODE_FOR_sltu);
  // The branch table holds the generator function itself, where the neighbouring tables hold insn
  // codes.
  EXPECT_EQ(branch_emitter_table[EQ], (branch_emitter_fn) gen_beq);
  EXPECT_EQ(conditional_move_insn_table[DFmode], CODE_FOR_movdfcc);
  EXPECT_EQ(reload_out_insn_codes[QImode], CODE_FOR_reload_outqi);
  EXPECT_EQ(block_move_insn_codes[SImode], CODE_FOR_movstrsi);
  /* A pattern without a generator gets no entry (the vector additions'
     generators are not described). */
  EXPECT_EQ(insn_code_table[CODE_FOR_addv4sf3].generator == nullptr,
            entry(optab_add, V4SFmode) == NO_INSN_CODE);
  /* Without the x87 and with x87 arithmetic only, no floating addition. */
  target_flag_word &= ~MASK_80387;
  fp_math_unit = FPMATH_387;
  // Changing the options does not touch the tables. The refill must also remove entries from the
  // earlier state, such as the DFmode addition checked above.
  fill_operation_tables_for_test();
  EXPECT_EQ(entry(optab_add, SFmode), NO_INSN_CODE);
  EXPECT_EQ(entry(optab_add, DFmode), NO_INSN_CODE);
  EXPECT_EQ(store_flag_insn_table[ORDERED], NO_INSN_CODE);
  // The branch emitter for ORDERED stays although the matching store-flag entry is gone.
  EXPECT_NE(branch_emitter_table[ORDERED], nullptr);
  /* Tuned for the Pentium Pro: no HI arithmetic, but the HI move; the
     strict-low-part moves only under -Os. */
  target_flag_word |= MASK_80387;
  tune_processor = PROCESSOR_PENTIUMPRO;
  fill_operation_tables_for_test();
  EXPECT_EQ(entry(optab_add, HImode), NO_INSN_CODE);
  EXPECT_EQ(entry(optab_mov, HImode), CODE_FOR_movhi);
  EXPECT_EQ(conditional_move_insn_table[HImode], NO_INSN_CODE);
  EXPECT_EQ(entry(optab_movstrict, QImode), NO_INSN_CODE);
  optimizing_for_size = 1;
  fill_operation_tables_for_test();
  EXPECT_EQ(entry(optab_movstrict, QImode), CODE_FOR_movstrictqi);
  optimizing_for_size = 0;
}

}  // namespace
