/* Tests of address decomposition, legitimacy, cost and encoding length. */
#include "config/i386/i386.h"
#include "tests/config/i386/optab-test-env.h"
#include "passes/passes.h"
#include "rtl/rtl.h"
#include "toplevel/toplevel.h"
#include "tests/rtl/rtl-test-env.h"

namespace {

// Fixture for the address tests. It resets the global options and tables before each test, and its
// helpers build address expressions in DImode exactly as written, without reordering or folding
// operands, because operand order is part of what is tested.
class I386Address : public RtlTest {
protected:
  void SetUp() override
  {
    RtlTest::SetUp();
    active_code_model = CM_SMALL;
    tune_processor = PROCESSOR_I386;
    // LegitimacyAndItsTrace leaves this option set, so it has to be cleared here or a following
    // test would print a trace and skip the short path.
    debug_addr_option = nullptr;
    // Without this table no pseudo has a hard register, which is why the strict checks below
    // refuse pseudos.
    assigned_hard_reg = nullptr;
    fill_operation_tables_for_test();   /* legitimising computes through the tables */
  }
  static rtx hard(int regno, machine_mode mode = DImode) { return reg_rtx_for_regno(mode, regno); }
  static rtx num(int64_t v) { return make_shared_const_int(v); }
  static rtx plus(rtx a, rtx b) { return make_rtx_ee(PLUS, DImode, a, b); }
  static rtx mult(rtx a, int64_t n) { return make_rtx_ee(MULT, DImode, a, num(n)); }
};

TEST_F(I386Address, Decomposition)
{
  address_parts p;
  // A frame pointer alone gets an explicit zero displacement, because x86 has no encoding for rbp
  // as a base without one.
  EXPECT_EQ(ix86_split_address(hard_frame_pointer_rtx(), &p), 1);
  EXPECT_EQ(p.base, hard_frame_pointer_rtx());
  EXPECT_EQ(p.disp, const0_rtx());

  rtx ax = hard(AX_REG);
  // A register times 2 becomes base plus index with scale 1. An index without a base would need a
  // 32-bit displacement, so ax + ax is the shorter encoding.
  EXPECT_EQ(ix86_split_address(mult(ax, 2), &p), 1);
  EXPECT_EQ(p.base, ax);
  EXPECT_EQ(p.index, ax);
  EXPECT_EQ(p.scale, 1);

  // Times 4 cannot be split into base plus index in that way. The base stays null, and the
  // displacement is set to zero because the encoding without a base requires one.
  EXPECT_EQ(ix86_split_address(mult(ax, 4), &p), 1);
  EXPECT_EQ(p.base, nullptr);
  EXPECT_EQ(p.disp, const0_rtx());

  // The stack pointer cannot be encoded as an index, so it becomes the base whichever side of the
  // sum it stands on.
  EXPECT_EQ(ix86_split_address(plus(ax, stack_pointer_rtx()), &p), 1);
  EXPECT_EQ(p.base, stack_pointer_rtx());
  EXPECT_EQ(p.index, ax);

  rtx shift = make_rtx_ee(ASHIFT, DImode, ax, num(2));
  // A shift by 2 is scale 4 and decomposes, but the result -1 marks it as no legitimate address,
  // as the shift row further down confirms. A shift by 4 would be scale 16, which does not exist,
  // and gives 0.
  EXPECT_EQ(ix86_split_address(shift, &p), -1);
  EXPECT_EQ(ix86_split_address(make_rtx_ee(ASHIFT, DImode, ax, num(4)), &p), 0);
}

TEST_F(I386Address, Lengths)
{
  rtx ax = hard(AX_REG);
  // Counts the bytes an address adds after the ModRM byte. rbp needs a one-byte zero displacement
  // and rsp a SIB byte; ax * 4 needs a SIB byte and a 32-bit displacement, 1 + 4 = 5.
  EXPECT_EQ(memory_address_length(hard_frame_pointer_rtx()), 1);
  EXPECT_EQ(memory_address_length(stack_pointer_rtx()), 1);
  EXPECT_EQ(memory_address_length(ax), 0);
  EXPECT_EQ(memory_address_length(mult(ax, 4)), 5);
  // 100 fits a signed byte, whose range is -128 to 127, and takes one byte; 1000 does not and
  // takes four.
  EXPECT_EQ(memory_address_length(plus(ax, num(100))), 1);
  EXPECT_EQ(memory_address_length(plus(ax, num(1000))), 4);
  EXPECT_EQ(memory_address_length(make_rtx_s(SYMBOL_REF, DImode, "x")), 4);
}

// One address with the expected answer. reason is the error expected in the trace, null when the
// address is accepted; the second table of cases leaves it null throughout, since it does not
// examine the trace.
struct legitimacy_case {
  const char *what;
  rtx addr;
  int strict;
  int ok;
  const char *reason;
};

TEST_F(I386Address, LegitimacyAndItsTrace)
{
  rtx ax = hard(AX_REG);
  rtx pseudo = reg_rtx_for_regno(DImode, 70);
  // The first row is just past the limit: 0x80000000 is 2147483648, one more than the largest
  // signed 32-bit displacement. The two pseudo rows share an address and differ in strict alone.
  const legitimacy_case cases[] = {
    {"far displacement", plus(ax, num(0x80000000LL)), 1, 0, "displacement is out of range"},
    {"scale 3", mult(ax, 3), 1, 0, "scale is not a valid multiplier"},
    {"SI base", hard(AX_REG, SImode), 1, 0, "base is not in Pmode"},
    {"shift", make_rtx_ee(ASHIFT, DImode, ax, num(2)), 1, 0, "decomposition failed"},
    {"pseudo, loose", plus(pseudo, num(8)), 0, 1, nullptr},
    {"pseudo, strict", plus(pseudo, num(8)), 1, 0, "base is not valid"},
    {"sp as index", plus(plus(mult(stack_pointer_rtx(), 4), ax), num(0)), 1, 0,
     "index is not valid"},
    {"register plus symbol", plus(ax, make_rtx_s(SYMBOL_REF, DImode, "x")), 1, 1, nullptr},
  };
  debug_addr_option = "";
  for (const legitimacy_case &c : cases) {
    // The capture is taken per case, so the text searched belongs to this address, and it ends
    // before the expectations so that their messages are not swallowed.
    testing::internal::CaptureStderr();
    int ok = ix86_address_is_legitimate(SImode, c.addr, c.strict);
    std::string trace = testing::internal::GetCapturedStderr();
    EXPECT_EQ(ok, c.ok) << c.what;
    EXPECT_NE(trace.find("GO_IF_LEGITIMATE_ADDRESS, mode = SI, strict = "), std::string::npos);
    if (c.reason)
      EXPECT_NE(trace.find(std::string("Error: ") + c.reason + "\n"), std::string::npos)
          << c.what << ": " << trace;
    else
      EXPECT_NE(trace.find("Success.\n"), std::string::npos) << c.what;
  }
  // The tables must be allocated before the store below, since SetUp left assigned_hard_reg null;
  // 80 entries cover index 70.
  grow_register_info(80, 1, 1);
  assigned_hard_reg[70] = BX_REG;
  // The address refused in the strict row above is now accepted, because the pseudo is judged by
  // the hard register assigned to it.
  EXPECT_EQ(ix86_address_is_legitimate(DImode, plus(pseudo, num(8)), 1), 1);
  release_register_info();
}

/* A register and a register plus a CONST_INT are answered without the
   decomposition: the same answers as with the trace, which decomposes. */
TEST_F(I386Address, SimpleFormsAnswerAsTheDecomposition)
{
  rtx ax = hard(AX_REG);
  rtx pseudo = reg_rtx_for_regno(DImode, 70);
  // The rows refused with strict 0 fail even the looser check, so their registers are wrong by
  // mode or class. Displacements run from -2^31, accepted, to 2^31, refused, and a constant on the
  // left of the sum is refused because the operand order counts.
  const legitimacy_case cases[] = {
      {"register", ax, 1, 1, nullptr},
      {"SI register", hard(AX_REG, SImode), 0, 0, nullptr},
      {"frame pointer", hard_frame_pointer_rtx(), 1, 1, nullptr},
      {"argument pointer", arg_pointer_rtx(), 1, 1, nullptr},
      {"SSE register", hard(FIRST_SSE_REG), 0, 0, nullptr},
      {"flags", hard(FLAGS_REG), 0, 0, nullptr},
      {"pseudo, loose", pseudo, 0, 1, nullptr},
      {"pseudo, strict", pseudo, 1, 0, nullptr},
      {"register - 8", plus(ax, num(-8)), 1, 1, nullptr},
      {"frame pointer - 2^31", plus(hard_frame_pointer_rtx(), num(-0x80000000LL)), 1, 1, nullptr},
      {"register + 2^31", plus(ax, num(0x80000000LL)), 1, 0, nullptr},
      {"SI register + 4", plus(hard(AX_REG, SImode), num(4)), 1, 0, nullptr},
      {"pseudo + 8, strict", plus(pseudo, num(8)), 1, 0, nullptr},
      {"constant + register", plus(num(8), ax), 1, 0, nullptr},
      {"subreg + 4", plus(gen_rtx_SUBREG(DImode, reg_rtx_for_regno(TImode, 71), 0), num(4)), 0, 0,
       nullptr},
  };
  for (const legitimacy_case &c : cases) {
    // With the option null the simple forms take the short path; with it set the same address goes
    // through the decomposition. Both answers are held against the same expected value.
    debug_addr_option = nullptr;
    int plain = ix86_address_is_legitimate(DImode, c.addr, c.strict);
    debug_addr_option = "";
    testing::internal::CaptureStderr();
    int traced = ix86_address_is_legitimate(DImode, c.addr, c.strict);
    // The text is dropped, but the call is still needed to end the capture before the next case
    // starts another.
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(plain, c.ok) << c.what;
    EXPECT_EQ(traced, c.ok) << c.what;
  }
  debug_addr_option = nullptr;
}

TEST_F(I386Address, Costs)
{
  rtx a = reg_rtx_for_regno(DImode, 70), b = reg_rtx_for_regno(DImode, 71);
  // The cost rises with the pseudos in the address: none costs 0, one costs 1 and two different
  // ones cost 3. A constant displacement adds nothing in these cases.
  EXPECT_EQ(ix86_address_cost(plus(hard(BX_REG), num(8))), 0);
  EXPECT_EQ(ix86_address_cost(plus(a, num(8))), 1);
  EXPECT_EQ(ix86_address_cost(plus(a, b)), 3);
}

}  // namespace

namespace {

TEST_F(I386Address, LegitimizeRewritesScaledForms)
{
  rtx a = reg_rtx_for_regno(DImode, 70), b = reg_rtx_for_regno(DImode, 71);
  /* (plus (ashift a 2) b) becomes (plus (mult a' 4) b), legitimate. */
  rtx x = plus(make_rtx_ee(ASHIFT, DImode, a, num(2)), b);
  rtx y = ix86_legitimize_any_address(x, x, SImode);
  EXPECT_EQ(rtx_code_of(rtx_op(y, 0)), MULT);
  // The shift by 2 turns into a factor of 1 << 2 = 4.
  EXPECT_EQ(const_int_value(rtx_op(rtx_op(y, 0), 1)), 4);
  EXPECT_EQ(ix86_address_is_legitimate(SImode, y, 0), 1);

  /* (plus b (mult a 8)) swaps the scaled index first. */
  rtx z = ix86_legitimize_any_address(plus(b, mult(a, 8)), nullptr, DImode);
  EXPECT_EQ(rtx_code_of(rtx_op(z, 0)), MULT);

  /* (plus (mult a 4) (plus b 12)) re-associates to (plus (plus (mult a 4) b) 12). */
  rtx w = ix86_legitimize_any_address(plus(mult(a, 4), plus(b, num(12))), nullptr, DImode);
  // The constant ends up as the right operand of the outer sum, with the scaled index and the base
  // inside the left one.
  EXPECT_EQ(rtx_code_of(rtx_op(w, 0)), PLUS);
  EXPECT_EQ(const_int_value(rtx_op(w, 1)), 12);
  EXPECT_EQ(ix86_address_is_legitimate(DImode, w, 0), 1);
}

TEST_F(I386Address, LegitimizeComputesOddScalesIntoRegisters)
{
  rtx a = reg_rtx_for_regno(DImode, 70), b = reg_rtx_for_regno(DImode, 71);
  // Scale 3 cannot be encoded, so the product is computed by emitted insns and the address is
  // reduced to register plus register. The check is loose because those registers are pseudos.
  rtx x = ix86_legitimize_any_address(plus(mult(a, 3), b), nullptr, DImode);
  EXPECT_EQ(rtx_code_of(rtx_op(x, 0)), REG);   /* the mult went to a pseudo */
  EXPECT_EQ(rtx_code_of(rtx_op(x, 1)), REG);
  EXPECT_EQ(ix86_address_is_legitimate(DImode, x, 0), 1);
  rtx plain = reg_rtx_for_regno(DImode, 72);
  // An address that is already legitimate comes back as the same node.
  EXPECT_EQ(ix86_legitimize_any_address(plain, nullptr, DImode), plain);
}

}  // namespace
