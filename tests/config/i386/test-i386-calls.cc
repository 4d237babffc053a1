/* Tests of the calling convention: argument placement, the eightbyte
   classification, return locations, register tests and the trace. */
#include "config/i386/i386.h"
#include "rtl/rtl.h"
#include "toplevel/toplevel.h"
#include "tests/rtl/rtl-test-env.h"
#include "tests/tree/tree-test-setup.h"

#include <string>
#include <vector>

namespace {

// Builds front-end type trees and checks where the i386 calling convention puts arguments and
// return values. The fixture resets the globals that steer the choice, since some tests change
// them. placement drives a whole argument list through one arg_passing_state, asking function_arg
// for a register and then moving the state with function_adv. The remaining tests call the
// classification, return-value and register predicates directly, so a failure in placement can be
// told apart from one in the rules under it.
class I386Calls : public RtlTest {
protected:
  void SetUp() override
  {
    tree_test_start();
    RtlTest::SetUp();
    // These are set after the base SetUp, so nothing it does can replace them.
    regparm_count = 6;
    debug_arg_option = nullptr;
    target_flag_word = 0x3554031;
  }
  void TearDown() override
  {
    // SevenIntegersAndRegparm ends with regparm_count at 0 and DebugArgTrace leaves the option
    // set. Both are globals that outlive the fixture, so they are put back here.
    regparm_count = 6;
    debug_arg_option = nullptr;
    RtlTest::TearDown();
  }
  static tree type_list(std::initializer_list<tree> types, bool variadic)
  {
    // A fixed argument list ends in a void node, and a variadic one simply stops. That terminator
    // is the sole difference between the two kinds of list built here.
    tree list = variadic ? nullptr : cons_list_node(nullptr, void_type(), nullptr);
    std::vector<tree> v(types);
    // Each new node takes the rest of the list as its tail, so the list is built from the back:
    // {i, double} becomes i, double, void.
    for (auto it = v.rbegin(); it != v.rend(); ++it)
      list = cons_list_node(nullptr, *it, list);
    return list;
  }
  /* Where each argument goes: "ax", "dx"... or "stack", advancing the
     state after each as the call expander does. */
  static std::vector<std::string> placement(tree fntype, std::initializer_list<tree> args)
  {
    arg_passing_state cum;
    init_cumulative_args(&cum, fntype, nullptr);
    std::vector<std::string> out;
    for (tree t : args) {
      machine_mode mode = (machine_mode) t->typ.mode;
      // The question comes before the advance. With the two calls swapped, the first integer would
      // be reported in dx instead of ax.
      rtx reg = function_arg(&cum, mode, t, 1);
      out.push_back(reg ? std::string(hard_register_names[reg_number(reg)]) : "stack");
      function_adv(&cum, mode, t, 1);
    }
    // Once the arguments are used up, a VOIDmode query must give constm1_rtx. This is checked for
    // each list placed, variadic ones included.
    EXPECT_EQ(function_arg(&cum, VOIDmode, nullptr, 1), constm1_rtx());
    return out;
  }
  static tree long_type() { return sit(SIT_LONG); }
  static tree dbl() { return sn(SN_DOUBLE); }
};

using Names = std::vector<std::string>;

TEST_F(I386Calls, SevenIntegersAndRegparm)
{
  tree c_ptr = sn(SN_PTR_TYPE), s = sit(SIT_SHORT), i = int_type(), l = long_type();
  std::initializer_list<tree> args = {i, l, c_ptr, s, i, i, i};
  tree fntype = function_type_of(i, type_list(args, false));
  // Seven arguments meet six registers, so the last goes on the stack. The short uses up a whole
  // register like the others.
  EXPECT_EQ(placement(fntype, args), (Names{"ax", "dx", "cx", "bx", "si", "di", "stack"}));
  // The limit is picked up when placement initialises a new state, so the same fntype now gets two
  // registers and five stack slots.
  regparm_count = 2;
  EXPECT_EQ(placement(fntype, args),
            (Names{"ax", "dx", "stack", "stack", "stack", "stack", "stack"}));
  regparm_count = 0;
  EXPECT_EQ(placement(fntype, args), Names(7, "stack"));
}

TEST_F(I386Calls, DoublesVariadicAndUnprototyped)
{
  tree i = int_type();
  // The double takes no integer register, so the int after it still gets ax.
  EXPECT_EQ(placement(function_type_of(i, type_list({dbl(), i}, false)), {dbl(), i}),
            (Names{"stack", "ax"}));
  // In a variadic function even the named argument goes on the stack: int_regs_left is already 0
  // after initialisation, before an argument is seen.
  tree variadic = function_type_of(i, type_list({i}, true));
  EXPECT_EQ(placement(variadic, {i, i, i}), (Names{"stack", "stack", "stack"}));
  arg_passing_state cum;
  init_cumulative_args(&cum, variadic, nullptr);
  EXPECT_EQ(cum.maybe_variadic, 1);
  EXPECT_EQ(cum.int_regs_left, 0);

  // With no argument list at all maybe_variadic is also 1, yet the six registers stay available.
  // That flag alone therefore does not decide the placement.
  tree unprototyped = function_type_of(i, nullptr);
  EXPECT_EQ(placement(unprototyped, {i, i}), (Names{"ax", "dx"}));
  init_cumulative_args(&cum, unprototyped, nullptr);
  EXPECT_EQ(cum.maybe_variadic, 1);
  EXPECT_EQ(cum.int_regs_left, 6);
}

/* Aggregates and TI values take consecutive integer registers, and the
   state moves by exactly those: the next argument never shares one. */
TEST_F(I386Calls, AggregatesAndTiAgreeWithTheAdvance)
{
  tree l = long_type(), c = sit(SIT_CHAR), i = int_type();
  tree s1 = make_record(RECORD_TYPE, {make_field("a", c)});
  tree s8 = make_record(RECORD_TYPE, {make_field("a", l)});
  tree s12 = make_record(RECORD_TYPE, {make_field("a", l), make_field("b", array_of(c, 4))});
  tree s16 = make_record(RECORD_TYPE, {make_field("a", l), make_field("b", dbl())});
  tree s24 = make_record(RECORD_TYPE, {make_field("a", array_of(l, 3))});
  // The TI type is assembled by hand: 16 bytes, so it needs two integer registers.
  tree ti = make_node(INTEGER_TYPE);
  ti->typ.mode = TImode;
  ti->typ.size_unit = size_int(16);
  ti->typ.align = 128;
  tree fntype = function_type_of(i, nullptr);
  EXPECT_EQ(placement(fntype, {s1, s8, l}), (Names{"ax", "dx", "cx"}));
  // placement names just the first register of a value. Twelve bytes round up to two eightbytes,
  // ax and dx, which shows only in the next argument landing in cx.
  EXPECT_EQ(placement(fntype, {s12, l}), (Names{"ax", "cx"}));
  EXPECT_EQ(placement(fntype, {s16, l}), (Names{"ax", "cx"}));
  EXPECT_EQ(placement(fntype, {s24, l}), (Names{"ax", "bx"}));
  // The first TI takes ax and dx, the long cx, the second TI bx and si. One register, di, is left,
  // too few for the third.
  EXPECT_EQ(placement(fntype, {ti, l, ti, ti}), (Names{"ax", "cx", "bx", "stack"}));
  /* Not enough registers left: the aggregate goes on the stack and the
     registers stay for the next argument. */
  EXPECT_EQ(placement(fntype, {l, l, l, l, s24, l}),
            (Names{"ax", "dx", "cx", "bx", "stack", "si"}));
  arg_passing_state cum;
  init_cumulative_args(&cum, fntype, nullptr);
  regparm_count = 6;
  // Advancing without asking first shows the counters themselves: 24 bytes use three registers,
  // the long double adds two stack words, and the double moves the SSE counter alone.
  function_adv(&cum, BLKmode, s24, 1);
  EXPECT_EQ(cum.next_int_reg, 3);
  EXPECT_EQ(cum.int_regs_left, 3);
  function_adv(&cum, (machine_mode) sn(SN_LONG_DOUBLE)->typ.mode, sn(SN_LONG_DOUBLE), 1);
  EXPECT_EQ(cum.stack_words, 2);
  function_adv(&cum, DFmode, dbl(), 1);
  EXPECT_EQ(cum.next_sse_reg, 1);
  EXPECT_EQ(cum.stack_words, 2);
}

TEST_F(I386Calls, ClassificationAndMerge)
{
  x86_64_arg_class c[4];
  tree l = long_type(), f = sn(SN_FLOAT), i = int_type();
  // The mode passed in decides here. int_type() itself has DImode, as the trace test shows, but
  // SImode is given and the result is INTEGERSI.
  EXPECT_EQ(classify_argument(SImode, i, c, 0), 1);
  EXPECT_EQ(c[0], X86_64_INTEGERSI_CLASS);
  // The int type is eight bytes wide, so it starts at byte 8 and leaves the float alone in the
  // first eightbyte: two classes, not one merged class.
  tree fi = make_record(RECORD_TYPE, {make_field("f", f), make_field("i", i)});
  EXPECT_EQ(classify_argument((machine_mode) fi->typ.mode, fi, c, 0), 2);
  EXPECT_EQ(c[0], X86_64_SSESF_CLASS);
  EXPECT_EQ(c[1], X86_64_INTEGER_CLASS);
  // The char at byte 0 and the float at byte 4 share one eightbyte, so their classes are merged.
  tree cf = make_record(RECORD_TYPE, {make_field("c", sit(SIT_CHAR)), make_field("f", f)});
  EXPECT_EQ(classify_argument((machine_mode) cf->typ.mode, cf, c, 0), 1);
  EXPECT_EQ(c[0], X86_64_INTEGER_CLASS);   /* integerSI with an SSE half */
  tree ld = make_record(RECORD_TYPE, {make_field("a", l), make_field("b", dbl())});
  EXPECT_EQ(classify_argument((machine_mode) ld->typ.mode, ld, c, 0), 2);
  EXPECT_EQ(c[0], X86_64_INTEGER_CLASS);
  EXPECT_EQ(c[1], X86_64_SSEDF_CLASS);
  /* A record inside a record: its fields land in the outer eightbytes
     counted from where the inner record starts. */
  tree inner_d = make_record(RECORD_TYPE, {make_field("d", dbl())});
  tree inner_l = make_record(RECORD_TYPE, {make_field("x", l)});
  // If inner fields were counted from 0, the double would merge into c[0] with the long. The
  // mirrored record catches the same slip with the classes exchanged.
  tree nested_d = make_record(RECORD_TYPE, {make_field("a", l), make_field("s", inner_d)});
  tree nested_l = make_record(RECORD_TYPE, {make_field("f", dbl()), make_field("s", inner_l)});
  EXPECT_EQ(classify_argument((machine_mode) nested_d->typ.mode, nested_d, c, 0), 2);
  EXPECT_EQ(c[0], X86_64_INTEGER_CLASS);
  EXPECT_EQ(c[1], X86_64_SSEDF_CLASS);
  EXPECT_EQ(classify_argument((machine_mode) nested_l->typ.mode, nested_l, c, 0), 2);
  EXPECT_EQ(c[0], X86_64_SSEDF_CLASS);
  EXPECT_EQ(c[1], X86_64_INTEGER_CLASS);
  /* A long double alone in a record keeps the x87 classes; a union of
     it has an integer mode and goes in memory. */
  tree ld_record = make_record(RECORD_TYPE, {make_field("x", sn(SN_LONG_DOUBLE))});
  tree ld_union = make_record(UNION_TYPE, {make_field("x", sn(SN_LONG_DOUBLE))});
  EXPECT_EQ(classify_argument((machine_mode) ld_record->typ.mode, ld_record, c, 0), 2);
  EXPECT_EQ(c[0], X86_64_X87_CLASS);
  EXPECT_EQ(classify_argument((machine_mode) ld_union->typ.mode, ld_union, c, 0), 0);
  // Three eightbytes give 0, meaning memory, although placement passes a record of this shape in
  // three integer registers.
  tree big = make_record(RECORD_TYPE, {make_field("a", array_of(l, 3))});
  EXPECT_EQ(classify_argument((machine_mode) big->typ.mode, big, c, 0), 0);
  // An empty record is not a memory case: it counts as one eightbyte of NO_CLASS, and
  // ReturnLocations finds it in register 0.
  tree empty = make_record(RECORD_TYPE, {});
  EXPECT_EQ(classify_argument((machine_mode) empty->typ.mode, empty, c, 0), 1);
  EXPECT_EQ(c[0], X86_64_NO_CLASS);
  EXPECT_EQ(classify_argument(DImode, nullptr, c, 32), 0);   /* misaligned */
  // An integer class wins over SSE, x87 mixed with SSE forces memory, and two differing SSE
  // classes fall back to the general one.
  EXPECT_EQ(merge_arg_classes(X86_64_INTEGERSI_CLASS, X86_64_SSESF_CLASS),
            X86_64_INTEGERSI_CLASS);
  EXPECT_EQ(merge_arg_classes(X86_64_X87_CLASS, X86_64_SSE_CLASS), X86_64_MEMORY_CLASS);
  EXPECT_EQ(merge_arg_classes(X86_64_SSEDF_CLASS, X86_64_SSESF_CLASS), X86_64_SSE_CLASS);
  int ints, sses;
  // The third argument tells a parameter (0) from a return value (1). A TFmode value is refused
  // registers as a parameter but may be returned in one.
  EXPECT_EQ(examine_argument(TFmode, nullptr, 0, &ints, &sses), 0);
  EXPECT_EQ(examine_argument(TFmode, nullptr, 1, &ints, &sses), 1);
}

TEST_F(I386Calls, ReturnLocations)
{
  tree l = long_type(), i = int_type();
  // The expected text fixes mode, register number and name together. In the parallel, each
  // expr_list pairs a register with the byte offset of its piece: rax at 0, xmm0 at 8.
  struct { tree type; const char *rtl; } cases[] = {
    {i, "(reg:DI 0 rax)"},
    {sit(SIT_CHAR), "(reg:QI 0 al)"},
    {dbl(), "(reg:DF 21 rxmm0)"},
    {sn(SN_FLOAT), "(reg:SF 21 exmm0)"},
    {sn(SN_LONG_DOUBLE), "(reg:TF 8 st(0))"},
    {make_record(RECORD_TYPE, {make_field("a", l), make_field("b", dbl())}),
     "(parallel:BLK[ \n        (expr_list (reg:DI 0 rax)\n            (const_int 0 [0x0]))\n"
     "        (expr_list (reg:DF 21 rxmm0)\n            (const_int 8 [0x8]))\n    ] )"},
    {make_record(RECORD_TYPE, {}), "(reg:BLK 0 eax)"},
  };
  for (auto &c : cases) {
    std::string text = printed(ix86_return_value_rtx(c.type));
    EXPECT_EQ(text, c.rtl);
    EXPECT_FALSE(ix86_returns_in_memory_p(c.type));
  }
  tree s24 = make_record(RECORD_TYPE, {make_field("a", array_of(l, 3))});
  EXPECT_TRUE(ix86_returns_in_memory_p(s24));
  rtx cd = ix86_return_value_rtx(sn(SN_COMPLEX_DOUBLE));
  ASSERT_EQ(rtx_code_of(cd), PARALLEL);
  // Element 1 of the parallel is the second eightbyte, and its operand 0 is the register. Two SSE
  // halves use consecutive SSE registers, two integer halves ax and then dx.
  EXPECT_EQ(reg_number(rtx_op(rtx_vec_elt(cd, 0, 1), 0)), FIRST_SSE_REG + 1);
  tree two = make_record(RECORD_TYPE, {make_field("a", l), make_field("b", l)});
  rtx pair = ix86_return_value_rtx(two);
  EXPECT_EQ(reg_number(rtx_op(rtx_vec_elt(pair, 0, 1), 0)), DX_REG);

  // A library call has no type to go by, so the mode alone selects the register.
  EXPECT_EQ(printed(ix86_libcall_value_rtx(DFmode)), "(reg:DF 21 rxmm0)");
  EXPECT_EQ(printed(ix86_libcall_value_rtx(TCmode)), "(reg:TC 8 st(0))");
  EXPECT_EQ(printed(ix86_libcall_value_rtx(DImode)), "(reg:DI 0 rax)");
}

TEST_F(I386Calls, RegisterTestsAlignmentAndPops)
{
  for (int r : std::initializer_list<int>{AX_REG, DX_REG, CX_REG, BX_REG, SI_REG, DI_REG, 37, 38, 21, 52})
    EXPECT_TRUE(ix86_arg_register_p(r)) << r;
  // Register 8 holds a returned long double but never carries an argument, so it fails here and
  // passes the value test below.
  for (int r : std::initializer_list<int>{BP_REG, SP_REG, 8, 39, FLAGS_REG})
    EXPECT_FALSE(ix86_arg_register_p(r)) << r;
  EXPECT_TRUE(ix86_value_register_p(0));
  EXPECT_TRUE(ix86_value_register_p(8));
  EXPECT_TRUE(ix86_value_register_p(21));
  EXPECT_FALSE(ix86_value_register_p(22));
  // Alignment is in bits and has a floor of 64: even a char gets 64, while a long double keeps its
  // 128, with or without a type.
  EXPECT_EQ(ix86_arg_alignment(QImode, sit(SIT_CHAR)), 64u);
  EXPECT_EQ(ix86_arg_alignment(SImode, int_type()), 64u);
  EXPECT_EQ(ix86_arg_alignment(TFmode, sn(SN_LONG_DOUBLE)), 128u);
  EXPECT_EQ(ix86_arg_alignment(TFmode, nullptr), 128u);
  EXPECT_EQ(ix86_callee_pop_bytes(nullptr, nullptr, 24), 0);
}

TEST_F(I386Calls, DebugArgTrace)
{
  const char *on = "";
  debug_arg_option = on;
  tree i = int_type();
  tree fntype = function_type_of(i, type_list({i, dbl()}, false));
  // Capture starts after the types are built, so the text holds nothing but what placement causes.
  testing::internal::CaptureStderr();
  placement(fntype, {i, dbl()});
  std::string trace = testing::internal::GetCapturedStderr();
  // nregs drops from 6 to 5 after the int and stays there for the double. The closing VOIDmode
  // query in placement adds no line.
  EXPECT_EQ(trace,
            "\ninit_cumulative_args (fntype code = function_type, ret code = integer_type"
            ", nregs=6 )\n"
            "function_arg (size=1, wds= 0, nregs=6, mode=  DI, named=1, reg=%eax )\n"
            "function_adv (sz=1, wds= 0, nregs=6, mode=DI, named=1)\n\n"
            "function_arg (size=1, wds= 0, nregs=5, mode=  DF, named=1, stack )\n"
            "function_adv (sz=1, wds= 0, nregs=5, mode=DF, named=1)\n\n");
}

}  // namespace
