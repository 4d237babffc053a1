/* Tests of the move and arithmetic expanders: the RTL they emit. */
#include "config/i386/i386.h"
#include "rtl/rtl.h"
#include "toplevel/toplevel.h"
#include "tests/rtl/rtl-test-env.h"
#include "tests/config/i386/optab-test-env.h"
#include "output/output.h"
#include "generated/insn-emit.h"

#include <string.h>
#include <string>
#include <vector>

namespace {

class I386Expand : public RtlTest {
protected:
  function_record record{};     /* floating constants go to its pool */
  void SetUp() override
  {
    RtlTest::SetUp();
    current_function_record = &record;
    target_flag_word = 0x3554031;
    tune_processor = arch_processor = PROCESSOR_I386;
    optimization_level = 0;
    optimizing_for_size = 0;
    fill_operation_tables_for_test();   /* moves go through the move table */
  }
  void TearDown() override
  {
    optimization_level = 0;
    tune_processor = arch_processor = PROCESSOR_I386;
    reload_finished = reload_running = 0;
    free_function_constant_pool(&record);
    current_function_record = nullptr;
    RtlTest::TearDown();
  }
  /* The patterns emitted, each printed on one line. */
  static std::vector<std::string> emitted()
  {
    std::vector<std::string> out;
    for (rtx insn = current_first_insn(); insn; insn = insn_next(insn)) {
      std::string text = printed(insn_pattern(insn)), flat;
      for (size_t i = 0; i < text.size(); i++) {
        if (text[i] != '\n') {
          flat += text[i];
          continue;
        }
        while (i + 1 < text.size() && text[i + 1] == ' ')
          i++;
        flat += ' ';
      }
      out.push_back(flat);
    }
    return out;
  }
  static rtx pseudo(machine_mode m = SImode) { return gen_reg_rtx(m); }
  static rtx mem(rtx address, machine_mode m = SImode) { return make_mem_rtx(m, address); }
  static rtx cint(int64_t v) { return make_shared_const_int(v); }
  static rtx plus_of(rtx base, int64_t c)
  {
    return make_rtx_ee(PLUS, DImode, base, make_shared_const_int(c));
  }
};

using Lines = std::vector<std::string>;

TEST_F(I386Expand, ClearAfterReload)
{
  reload_finished = 1;
  ix86_expand_clear(reg_rtx_for_regno(QImode, AX_REG));
  EXPECT_EQ(emitted(), (Lines{"(parallel[  (set (reg:SI 0 eax) (const_int 0 [0x0])) "
                              "(clobber (reg:CC 17 flags)) ] )"}));
  free_emission_state();
  init_function_emission_state();
  tune_processor = PROCESSOR_K6;
  ix86_expand_clear(reg_rtx_for_regno(QImode, AX_REG));
  EXPECT_EQ(emitted(), (Lines{"(set (reg:SI 0 eax) (const_int 0 [0x0]))"}));
  reload_finished = 0;
  EXPECT_EXIT(ix86_expand_clear(reg_rtx_for_regno(SImode, AX_REG)),
              ::testing::ExitedWithCode(1), "ix86_expand_clear");
}

TEST_F(I386Expand, ScalarMoves)
{
  rtx a = pseudo(DImode), b = pseudo(DImode);
  rtx ops[2] = {mem(a), mem(b)};
  ix86_expand_scalar_move(SImode, ops);
  Lines lines = emitted();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].rfind("(set (reg:SI 60)", 0), 0u) << lines[0];
  EXPECT_EQ(ops[1]->code, REG);

  /* A DI push may take its memory source; an SI push is rounded up. */
  rtx push_di[2] = {mem(make_rtx_e(PRE_DEC, DImode, stack_pointer_rtx()), DImode),
                    mem(b, DImode)};
  ix86_expand_scalar_move(DImode, push_di);
  EXPECT_EQ(push_di[1]->code, MEM);
  rtx push_si[2] = {mem(make_rtx_e(PRE_DEC, DImode, stack_pointer_rtx())), mem(b)};
  ix86_expand_scalar_move(SImode, push_si);
  EXPECT_EQ(push_si[1]->code, REG);

  /* A DI constant beyond 32 bits goes through a register at -O1 only. */
  rtx big[2] = {mem(a, DImode), cint((int64_t) 1 << 32)};
  ix86_expand_scalar_move(DImode, big);
  EXPECT_EQ(big[1]->code, CONST_INT);
  optimization_level = 1;
  ix86_expand_scalar_move(DImode, big);
  EXPECT_EQ(big[1]->code, REG);
  rtx small[2] = {mem(a, DImode), cint(0xffffffff)};
  ix86_expand_scalar_move(DImode, small);
  EXPECT_EQ(small[1]->code, CONST_INT);

  /* A floating constant into a register comes from the pool before reload. */
  rtx df[2] = {pseudo(DFmode), new_const_double(DFmode, 0, 0x3ff00000)};
  ix86_expand_scalar_move(DFmode, df);
  EXPECT_EQ(df[1]->code, MEM);
  reload_finished = 1;
  rtx df2[2] = {reg_rtx_for_regno(DFmode, FIRST_SSE_REG), new_const_double(DFmode, 0, 0x3ff00000)};
  ix86_expand_scalar_move(DFmode, df2);
  EXPECT_EQ(df2[1]->code, CONST_DOUBLE);
}

TEST_F(I386Expand, MoveExpanderHandsBackALoneSet)
{
  /* A move that needs no insn before it is its bare SET, the uid its
     insn would have had taken; one that does is a sequence of both. */
  rtx a = pseudo(DImode), b = pseudo(DImode);
  int before = insn_uid_limit();
  rtx lone = gen_movdi(a, b);
  ASSERT_EQ(lone->code, SET);
  EXPECT_EQ(set_dest(lone), a);
  EXPECT_EQ(set_src(lone), b);
  EXPECT_EQ(insn_uid_limit(), before + 1);
  EXPECT_EQ(current_first_insn(), nullptr);
  rtx both = gen_movdi(mem(a, DImode), mem(b, DImode));
  ASSERT_EQ(both->code, SEQUENCE);
  ASSERT_EQ(rtx_vec_length(both, 0), 2);
  EXPECT_EQ(insn_uid(rtx_vec_elt(both, 0, 1)), before + 3);
  EXPECT_EQ(insn_uid_limit(), before + 4);
}

TEST_F(I386Expand, BinaryOperator)
{
  rtx x = pseudo(), y = pseudo();
  rtx plus_ops[3] = {x, cint(4), y};
  ix86_expand_binary_operator(PLUS, SImode, plus_ops);
  EXPECT_EQ(emitted(), (Lines{"(parallel[  (set (reg:SI 58) (plus:SI (reg:SI 59) "
                              "(const_int 4 [0x4]))) (clobber (reg:CC 17 flags)) ] )"}));

  free_emission_state();
  init_function_emission_state();
  x = pseudo();
  y = pseudo();
  rtx minus_ops[3] = {x, cint(4), y};
  ix86_expand_binary_operator(MINUS, SImode, minus_ops);
  Lines lines = emitted();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "(set (reg:SI 60) (const_int 4 [0x4]))");
  EXPECT_NE(lines[1].find("(minus:SI (reg:SI 60) (reg:SI 59))"), std::string::npos) << lines[1];

  /* -O0: x = x + y with x in memory keeps the destination; x = y + x is
     turned round first; x = y - x goes through a pseudo. */
  free_emission_state();
  init_function_emission_state();
  rtx address = pseudo(DImode);
  rtx xm = mem(address);
  y = pseudo();
  rtx same[3] = {xm, y, xm};
  ix86_expand_binary_operator(PLUS, SImode, same);
  lines = emitted();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("(set (mem:SI (reg:DI 58)"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("(plus:SI (mem:SI (reg:DI 58)"), std::string::npos) << lines[0];
  rtx sub[3] = {xm, y, xm};
  ix86_expand_binary_operator(MINUS, SImode, sub);
  lines = emitted();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[1].find("(set (reg:SI 60) (minus:SI (reg:SI 59)"), std::string::npos) << lines[1];
  EXPECT_EQ(lines[2].rfind("(set (mem:SI (reg:DI 58)", 0), 0u) << lines[2];

  /* -O2: a memory destination always goes through a pseudo. */
  free_emission_state();
  init_function_emission_state();
  optimization_level = 2;
  address = pseudo(DImode);
  xm = mem(address);
  y = pseudo();
  rtx o2[3] = {xm, xm, y};
  ix86_expand_binary_operator(PLUS, SImode, o2);
  lines = emitted();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[2].rfind("(set (mem:SI (reg:DI 58)", 0), 0u) << lines[2];

  reload_running = 1;
  rtx during[3] = {x, x, y};
  EXPECT_EXIT(ix86_expand_binary_operator(MINUS, SImode, during),
              ::testing::ExitedWithCode(1), "ix86_expand_binary_operator");
}

TEST_F(I386Expand, UnaryOperator)
{
  rtx address = pseudo(DImode);
  rtx xm = mem(address);
  rtx ops[2] = {xm, xm};
  ix86_expand_unary_operator(NOT, SImode, ops);
  ix86_expand_unary_operator(NEG, SImode, ops);
  Lines lines = emitted();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "(set (mem:SI (reg:DI 58) [0 S4 A8]) (not:SI (mem:SI (reg:DI 58) [0 S4 A8])))");
  EXPECT_EQ(lines[1].rfind("(parallel[  (set (mem:SI (reg:DI 58) [0 S4 A8]) (neg:SI", 0), 0u)
      << lines[1];
  EXPECT_NE(lines[1].find("(clobber (reg:CC 17 flags))"), std::string::npos);
}

TEST_F(I386Expand, LongMoves)
{
  reload_finished = 1;
  rtx ax = reg_rtx_for_regno(DImode, AX_REG), dx = reg_rtx_for_regno(DImode, DX_REG);
  rtx bx = reg_rtx_for_regno(DImode, BX_REG);
  rtx ops[8] = {reg_rtx_for_regno(DFmode, DX_REG), mem(plus_of(bx, 16), DFmode)};
  ix86_split_long_move(ops);
  EXPECT_EQ(emitted(), (Lines{"(set (reg:DI 1 rdx) "
                              "(mem:DI (plus:DI (reg:DI 3 rbx) (const_int 16 [0x10])) [0 S8 A8]))"}));

  /* The low destination register is the address: the high word first. */
  free_emission_state();
  init_function_emission_state();
  rtx ti[8] = {reg_rtx_for_regno(TImode, AX_REG), mem(ax, TImode)};
  ix86_split_long_move(ti);
  EXPECT_EQ(emitted(), (Lines{
      "(set (reg:DI 1 rdx) (mem:DI (plus:DI (reg:DI 0 rax) (const_int 8 [0x8])) [0 S8 A8]))",
      "(set (reg:DI 0 rax) (mem:DI (reg:DI 0 rax) [0 S8 A8]))"}));

  /* Both destination registers in the address: it is computed into the
     high one first. */
  free_emission_state();
  init_function_emission_state();
  rtx both[8] = {reg_rtx_for_regno(TImode, AX_REG),
                 mem(make_rtx_ee(PLUS, DImode, ax, dx), TImode)};
  ix86_split_long_move(both);
  EXPECT_EQ(emitted(), (Lines{
      "(set (reg:DI 1 rdx) (plus:DI (reg:DI 0 rax) (reg:DI 1 rdx)))",
      "(set (reg:DI 0 rax) (mem:DI (reg:DI 1 rdx) [0 S8 A64]))",
      "(set (reg:DI 1 rdx) (mem:DI (plus:DI (reg:DI 1 rdx) (const_int 8 [0x8])) [0 S8 A64]))"}));

  /* The same for an XF value: the address goes into the whole DI
     register, and the high word is read in its SI width. */
  free_emission_state();
  init_function_emission_state();
  rtx xf[8] = {reg_rtx_for_regno(XFmode, AX_REG),
               mem(make_rtx_ee(PLUS, DImode, ax, dx), XFmode)};
  ix86_split_long_move(xf);
  EXPECT_EQ(emitted(), (Lines{
      "(set (reg:DI 1 rdx) (plus:DI (reg:DI 0 rax) (reg:DI 1 rdx)))",
      "(set (reg:DI 0 rax) (mem:DI (reg:DI 1 rdx) [0 S8 A64]))",
      "(set (reg:SI 1 edx) (mem:SI (plus:DI (reg:DI 1 rdx) (const_int 8 [0x8])) [0 S4 A64]))"}));

  /* An XF constant: a DI immediate of its first two words, an SI one of
     its third. */
  rtx parts[3];
  rtx one = new_const_double(XFmode, 0, 0);
  ereal_value value = real_constants[1];
  memcpy(&one->fld[1], &value, sizeof value);
  ASSERT_EQ(ix86_split_to_parts(one, parts, XFmode), 2);
  EXPECT_EQ(printed(parts[0]), "(const_int -9223372036854775808 [0x8000000000000000])");
  EXPECT_EQ(printed(parts[1]), "(const_int 16383 [0x3fff])");
}

/* Conditional moves: the compare operands are pending, the arms are
   operands 2 and 3. */
class I386Cmove : public I386Expand {
protected:
  /* The store-flag sequences flush the increment queue. */
  void SetUp() override
  {
    I386Expand::SetUp();
    init_expansion_state();
  }
  void TearDown() override
  {
    free_expansion_state(&record);
    I386Expand::TearDown();
  }
  Lines cmove(machine_mode mode, rtx_code code, rtx a, rtx b, rtx t, rtx f, int *result)
  {
    pending_compare_operands[0] = a;
    pending_compare_operands[1] = b;
    rtx ops[4] = {dest = pseudo(mode), make_rtx_ee(code, VOIDmode, a, b), t, f};
    *result = ix86_expand_integer_cmove(ops);
    return emitted();
  }
  rtx dest;
};

TEST_F(I386Cmove, CarryForm)
{
  arch_processor = PROCESSOR_PENTIUMPRO;
  rtx a = pseudo(), b = pseudo();
  int done;
  Lines lines = cmove(SImode, LTU, a, b, cint(7), cint(3), &done);
  EXPECT_EQ(done, 1);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "(set (reg:CC 17 flags) (compare:CC (reg:SI 58) (reg:SI 59)))");
  EXPECT_NE(lines[1].find("(if_then_else:SI (ltu"), std::string::npos) << lines[1];  /* sbb */
  EXPECT_EQ(lines[2], "(parallel[  (set (reg:SI 60) (and:SI (reg:SI 60) (const_int 4 [0x4]))) "
                      "(clobber (reg:CC 17 flags)) ] )");
  EXPECT_EQ(lines[3], "(parallel[  (set (reg:SI 60) (plus:SI (reg:SI 60) (const_int 3 [0x3]))) "
                      "(clobber (reg:CC 17 flags)) ] )");

  /* leu 5 becomes ltu 6; ct 0 after the exchange: no add. */
  free_emission_state();
  init_function_emission_state();
  a = pseudo();
  lines = cmove(SImode, LEU, a, cint(5), cint(1), cint(0), &done);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "(set (reg:CC 17 flags) (compare:CC (reg:SI 58) (const_int 6 [0x6])))");
  EXPECT_EQ(lines[2], "(parallel[  (set (reg:SI 59) (and:SI (reg:SI 59) (const_int 1 [0x1]))) "
                      "(clobber (reg:CC 17 flags)) ] )");

  /* DI arms 2^40 and 2^40 - 1 keep their 64-bit values. */
  free_emission_state();
  init_function_emission_state();
  a = pseudo(DImode);
  b = pseudo(DImode);
  int64_t big = (int64_t) 1 << 40;
  lines = cmove(DImode, LTU, a, b, cint(big), cint(big - 1), &done);
  /* The add's constant is no 32-bit immediate: it goes through a register. */
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[2], "(set (reg:DI 60) (not:DI (reg:DI 60)))");
  EXPECT_EQ(lines[3], "(set (reg:DI 61) (const_int 1099511627776 [0x10000000000]))");
  EXPECT_EQ(lines[4], "(parallel[  (set (reg:DI 60) (plus:DI (reg:DI 60) (reg:DI 61))) "
                      "(clobber (reg:CC 17 flags)) ] )");
}

TEST_F(I386Cmove, DifferencesWrapInSixtyFourBits)
{
  /* LONG_MAX : LONG_MIN under a signed test: the difference is taken
     modulo 2^64 (it is 1 after the exchange); no host overflow. */
  arch_processor = PROCESSOR_PENTIUMPRO;
  rtx a = pseudo(DImode), b = pseudo(DImode);
  int done;
  Lines lines = cmove(DImode, LT, a, b, cint(INT64_MAX), cint(INT64_MIN), &done);
  EXPECT_EQ(done, 1);
  ASSERT_FALSE(lines.empty());
  /* No lea for a constant beyond 32 bits: a cmov on the original test. */
  EXPECT_NE(lines.back().find("(if_then_else:DI (lt"), std::string::npos) << lines.back();

  /* Without cmov the branch-free general form: setcc, dec, and, add. */
  free_emission_state();
  init_function_emission_state();
  arch_processor = PROCESSOR_I386;
  target_flag_word &= ~(MASK_SSE | MASK_SSE2);   /* no cmov */
  a = pseudo(DImode);
  b = pseudo(DImode);
  lines = cmove(DImode, LT, a, b, cint(INT64_MAX), cint(INT64_MIN), &done);
  EXPECT_EQ(done, 1);
  /* compare, setcc into a byte pseudo, zero extension, dec, and, add. */
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[1], "(set (reg:QI 61) (ge:QI (reg:CCGC 17 flags) (const_int 0 [0x0])))");
  EXPECT_EQ(lines[2], "(set (reg:DI 60) (zero_extend:DI (reg:QI 61)))");
  EXPECT_EQ(lines[4], "(parallel[  (set (reg:DI 60) (and:DI (reg:DI 60) "
                      "(const_int -1 [0xffffffffffffffff]))) (clobber (reg:CC 17 flags)) ] )");
  EXPECT_EQ(lines[5], "(set (reg:DI 62) (const_int -9223372036854775808 [0x8000000000000000]))");
}

TEST_F(I386Cmove, LeaFormAndFailures)
{
  rtx a = pseudo(), b = pseudo();
  int done;
  Lines lines = cmove(SImode, LT, a, b, cint(5), cint(1), &done);
  EXPECT_EQ(done, 1);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[3], "(set (reg:SI 60) (plus:SI (mult:SI (reg:SI 60) (const_int 4 [0x4])) "
                      "(const_int 1 [0x1])))");

  /* HI without cmov fails instead of coming back round. */
  free_emission_state();
  init_function_emission_state();
  target_flag_word &= ~(MASK_SSE | MASK_SSE2);
  a = pseudo(HImode);
  b = pseudo(HImode);
  lines = cmove(HImode, LT, a, b, cint(0), pseudo(HImode), &done);
  EXPECT_EQ(done, 0);

  /* SI without cmov: (a < b) ? 0 : y is the constant cmove of 0 : -1,
     then an and with y. */
  free_emission_state();
  init_function_emission_state();
  a = pseudo();
  b = pseudo();
  rtx y = pseudo();
  lines = cmove(SImode, LT, a, b, cint(0), y, &done);
  EXPECT_EQ(done, 1);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "(parallel[  (set (reg:SI 61) (and:SI (reg:SI 60) (reg:SI 62))) "
                          "(clobber (reg:CC 17 flags)) ] )");
  optimizing_for_size = 1;
  rtx registers[4] = {pseudo(), make_rtx_ee(LT, VOIDmode, a, b), pseudo(), pseudo()};
  EXPECT_EQ(ix86_expand_integer_cmove(registers), 0);
}

TEST_F(I386Cmove, BranchAndSetcc)
{
  rtx a = pseudo(), label = new_code_label();
  pending_compare_operands[0] = a;
  pending_compare_operands[1] = cint(0);
  ix86_expand_branch(EQ, label);
  Lines lines = emitted();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "(set (reg:CCZ 17 flags) (compare:CCZ (reg:SI 58) (const_int 0 [0x0])))");
  EXPECT_EQ(lines[1].rfind("(set (pc) (if_then_else (eq (reg:CCZ 17 flags) (const_int 0 [0x0])) "
                           "(label_ref ", 0), 0u) << lines[1];
  EXPECT_EQ(rtx_code_of(current_last_insn()), JUMP_INSN);

  free_emission_state();
  init_function_emission_state();
  a = pseudo();
  rtx b = pseudo(), byte = pseudo(QImode);
  pending_compare_operands[0] = a;
  pending_compare_operands[1] = b;
  EXPECT_EQ(ix86_expand_setcc(GTU, byte), 1);
  lines = emitted();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], "(set (reg:QI 60) (gtu:QI (reg:CC 17 flags) (const_int 0 [0x0])))");
  EXPECT_EXIT(ix86_expand_setcc(GTU, pseudo(SImode)), ::testing::ExitedWithCode(1),
              "ix86_expand_setcc");
}

}  // namespace
