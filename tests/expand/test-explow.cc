/* Tests of the address and register services: constants folded into
   rtxes, valid addresses, register copies and value modes. */
#include "tests/expand/move-test-env.h"

namespace {

// Runs the helpers that fold constants into expressions, make addresses valid, copy values into
// registers and choose modes, each on small hand-built expressions. A test then looks at two
// results: the expression returned and the insns left in the current chain. Where a helper should
// hand back its argument, the test compares pointers; where it should build something new, the
// test compares fields or printed text. The insn count runs on through a test, so the order of the
// calls matters to the numbers expected.
class Explow : public MoveTest {};

TEST_F(Explow, SignExtendToModeWidth)
{
  // Bits above the mode's width are dropped and its top bit is copied upward: 0xff in QImode gives
  // -1, while 0x80 in HImode stays 128 because bit 15 is clear. BImode yields 0 or 1, not -1, so 3
  // gives 1 and 2 gives 0. TImode is wider than the 64-bit value, which passes unchanged.
  struct { int64_t value; machine_mode mode; int64_t expected; } cases[] = {
    {0xff, QImode, -1}, {0x7f, QImode, 127}, {0x80, HImode, 128}, {0x8000, HImode, -32768},
    {0x1ffffffffLL, SImode, -1}, {INT64_MIN, DImode, INT64_MIN}, {3, BImode, 1}, {2, BImode, 0},
    {-1, TImode, -1},
  };
  for (auto &c : cases)
    EXPECT_EQ(sign_extend_to_mode_width(c.value, c.mode), c.expected)
        << c.value << " in " << mode_name(c.mode);
}

TEST_F(Explow, AddConstantToConstants)
{
  // This compares pointers, so it also relies on equal integer constants being one shared object.
  EXPECT_EQ(add_constant_to_rtx(cint(5), 3), cint(8));
  /* No reduction to any mode. */
  EXPECT_EQ(const_int_value(add_constant_to_rtx(cint(INT32_MAX), 1)), (int64_t) INT32_MAX + 1);
  rtx s = sym("s");
  rtx c4 = make_rtx_e(CONST, DImode, make_rtx_ee(PLUS, DImode, s, cint(4)));
  EXPECT_EQ(add_constant_to_rtx(c4, 0), c4);
  EXPECT_EQ(printed(add_constant_to_rtx(c4, 4)),
            "(const:DI (plus:DI (symbol_ref:DI (\"s\"))\n        (const_int 8 [0x8])))");
  // 4 + -4 leaves nothing to add, so both the PLUS and the CONST around it go and the bare symbol
  // comes back.
  EXPECT_EQ(add_constant_to_rtx(c4, -4), s);
  rtx s4 = add_constant_to_rtx(s, 4);
  EXPECT_EQ(s4->code, CONST);
  EXPECT_EQ(rtx_op(s4, 0)->code, PLUS);
  EXPECT_EQ(rtx_op(rtx_op(s4, 0), 0), s);
  EXPECT_EQ(rtx_op(rtx_op(s4, 0), 1), cint(4));
  /* A two-word integer adds with the carry into the high word. */
  rtx wide = immed_double_const(-1, 0, VOIDmode);
  // The operand is 2^64 - 1 (low word all ones, high word 0), so adding 1 gives 2^64: low word 0,
  // high word 1.
  rtx sum = add_constant_to_rtx(wide, 1);
  ASSERT_EQ(sum->code, CONST_DOUBLE);
  EXPECT_EQ(const_double_word(sum, 0), 0);
  EXPECT_EQ(const_double_word(sum, 1), 1);
}

TEST_F(Explow, AddConstantToSums)
{
  rtx r = gen_reg_rtx(HImode);
  // Inside a sum the constant is reduced to the sum's mode: 32767 + 1 = 32768 wraps to -32768 in
  // HImode. A bare constant has no mode and is not wrapped.
  rtx sum = add_constant_to_rtx(make_rtx_ee(PLUS, HImode, r, cint(32767)), 1);
  ASSERT_EQ(sum->code, PLUS);
  EXPECT_EQ(rtx_op(sum, 0), r);
  EXPECT_EQ(rtx_op(sum, 1), cint(-32768));
  /* The constant term folds away entirely. */
  rtx p = gen_reg_rtx(DImode);
  EXPECT_EQ(add_constant_to_rtx(make_rtx_ee(PLUS, DImode, p, cint(8)), -8), p);
  /* A constant term deeper in the sum is replaced in a copy. */
  rtx q = gen_reg_rtx(DImode);
  rtx inner = make_rtx_ee(PLUS, DImode, make_rtx_ee(PLUS, DImode, p, cint(16)), q);
  rtx moved = add_constant_to_rtx(inner, 4);
  EXPECT_NE(moved, inner);
  EXPECT_EQ(const_int_value(rtx_op(inner, 0)->fld[1].x), 16);   /* the original is intact */
  EXPECT_EQ(printed(moved), printed(make_rtx_ee(PLUS, DImode,
                                                 make_rtx_ee(PLUS, DImode, p, cint(20)), q)));
  /* A register gets a plus. */
  rtx plus = add_constant_to_rtx(p, 3);
  EXPECT_EQ(plus->code, PLUS);
  EXPECT_EQ(rtx_mode_of(plus), DImode);
  EXPECT_EQ(insn_count(), 0);
}

TEST_F(Explow, StripConstantTerm)
{
  rtx p = gen_reg_rtx(DImode), q = gen_reg_rtx(DImode);
  rtx constant = const0_rtx();
  rtx x = make_rtx_ee(PLUS, DImode, make_rtx_ee(PLUS, DImode, p, cint(8)), q);
  // The 8 sits in the inner PLUS. It moves into the constant, which the caller starts at zero, and
  // p + q is left.
  rtx rest = strip_constant_term(x, &constant);
  EXPECT_EQ(constant, cint(8));
  EXPECT_EQ(printed(rest), printed(make_rtx_ee(PLUS, DImode, p, q)));
  constant = const0_rtx();
  EXPECT_EQ(strip_constant_term(p, &constant), p);
  EXPECT_EQ(constant, const0_rtx());
}

TEST_F(Explow, ValidAddressesWithoutCse)
{
  rtx s = sym("v");
  EXPECT_EQ(make_valid_memory_address(DImode, s), s);
  rtx frame = make_rtx_ee(PLUS, DImode, shared_register_rtxes[SHARED_VIRTUAL_STACK_VARS], cint(-8));
  EXPECT_EQ(make_valid_memory_address(DImode, frame), frame);
  EXPECT_EQ(insn_count(), 0);
}

TEST_F(Explow, ConstantAddressIntoPointerWithCse)
{
  // Zero means a later CSE pass is expected, so even a valid constant address is loaded into a
  // pseudo register.
  no_cse_expected = 0;
  rtx s = sym("v");
  rtx a = make_valid_memory_address(DImode, s);
  ASSERT_EQ(a->code, REG);
  EXPECT_GE(reg_number(a), FIRST_PSEUDO_REGNO);
  EXPECT_TRUE(a->frame_related);        /* marked as a pointer */
  EXPECT_EQ(insn_count(), 1);
  rtx set = single_set_of(current_first_insn());
  ASSERT_TRUE(set);
  EXPECT_EQ(set_src(set), s);
  EXPECT_TRUE(lookup_insn_note(current_first_insn(), REG_EQUAL, nullptr));
}

TEST_F(Explow, RejectedSumKeepsItsConstant)
{
  /* reg + reg*3 is no address; its constant term stays in the address. */
  rtx p = gen_reg_rtx(DImode), q = gen_reg_rtx(DImode);
  rtx bad = make_rtx_ee(PLUS, DImode, make_rtx_ee(PLUS, DImode, p,
                                                   make_rtx_ee(MULT, DImode, q, cint(3))),
                        cint(40));
  // The result is tested for validity, not for an exact shape, so the choice of which part goes
  // into a register can change without breaking this test.
  rtx a = make_valid_memory_address(DImode, bad);
  EXPECT_TRUE(address_ok_for_mode_p(DImode, a)) << printed(a);
  EXPECT_GT(insn_count(), 0);
}

TEST_F(Explow, ForceAddrKeepsFrameSlots)
{
  flag_force_addr = 1;
  no_cse_expected = 0;
  rtx frame = make_rtx_ee(PLUS, DImode, shared_register_rtxes[SHARED_VIRTUAL_STACK_VARS], cint(16));
  EXPECT_EQ(make_valid_memory_address(DImode, frame), frame);
  EXPECT_EQ(insn_count(), 0);
  rtx r = gen_reg_rtx(DImode);
  // The same reg + 16 form on an ordinary pseudo is computed into a register by one insn, so it is
  // the frame base that exempts the address above.
  rtx a = make_valid_memory_address(DImode, make_rtx_ee(PLUS, DImode, r, cint(16)));
  EXPECT_EQ(a->code, REG);
  EXPECT_EQ(insn_count(), 1);
}

TEST_F(Explow, EnsureValidMemLeavesTheGivenMemAlone)
{
  rtx p = gen_reg_rtx(DImode), q = gen_reg_rtx(DImode);
  rtx good = make_mem_rtx(SImode, p);
  EXPECT_EQ(ensure_valid_mem(good), good);
  rtx bad_address = make_rtx_ee(MULT, DImode, p, q);
  rtx bad = make_mem_rtx(SImode, bad_address);
  rtx fixed = ensure_valid_mem(bad);
  EXPECT_NE(fixed, bad);
  // The repair goes into a new MEM; the one passed in must keep its old address, since other
  // expressions may point to it.
  EXPECT_EQ(mem_address(bad), bad_address);
  EXPECT_TRUE(address_ok_for_mode_p(SImode, mem_address(fixed)));
  EXPECT_EQ(ensure_valid_mem(p), p);
}

TEST_F(Explow, ForceIntoReg)
{
  rtx r = force_into_reg(SImode, cint(42));
  ASSERT_EQ(r->code, REG);
  EXPECT_EQ(rtx_mode_of(r), SImode);
  ASSERT_EQ(insn_count(), 1);
  rtx note = lookup_insn_note(current_first_insn(), REG_EQUAL, nullptr);
  ASSERT_TRUE(note);
  EXPECT_EQ(list_value(note), cint(42));
  // A value already in a register is returned as it is, so the count stays at 1.
  EXPECT_EQ(force_into_reg(SImode, r), r);
  EXPECT_EQ(insn_count(), 1);
}

TEST_F(Explow, RegisterCopies)
{
  rtx r = gen_reg_rtx(DImode);
  rtx copy = copy_to_new_reg(r);
  EXPECT_NE(copy, r);
  EXPECT_EQ(rtx_mode_of(copy), DImode);
  rtx m = make_mem_rtx(SImode, r);
  rtx loaded = load_mem_into_reg(m);
  EXPECT_EQ(loaded->code, REG);
  EXPECT_EQ(rtx_mode_of(loaded), SImode);
  rtx blk = make_mem_rtx(BLKmode, r);
  // A BLKmode value has no register-sized mode to load into, so the MEM itself is returned and no
  // insn is emitted.
  EXPECT_EQ(load_mem_into_reg(blk), blk);
  rtx target = gen_reg_rtx(DImode);
  EXPECT_EQ(copy_to_given_or_new_reg(cint(1), target, DImode), target);
  rtx c = copy_to_mode_reg(HImode, cint(7));
  EXPECT_EQ(rtx_mode_of(c), HImode);
  // One insn each for the copy of r, the load from m, the 1 into target and the 7 into c.
  EXPECT_EQ(insn_count(), 4);
}

TEST_F(Explow, CopyToModeRegRejectsAnotherMode)
{
  // The constant 7 carries no mode and was accepted for HImode, but a DImode register asked for in
  // SImode aborts. The empty pattern accepts whatever message is printed.
  EXPECT_DEATH(copy_to_mode_reg(SImode, gen_reg_rtx(DImode)), "");
}

TEST_F(Explow, CopyAddressRegistersKeepsFramePointers)
{
  rtx fp = frame_pointer_rtx();
  rtx sum = make_rtx_ee(PLUS, DImode, fp, cint(8));
  EXPECT_EQ(copy_address_registers(sum), sum);
  rtx r = gen_reg_rtx(DImode);
  // An ordinary register is replaced by a fresh copy while the constant term is kept; the frame
  // pointer sum above comes back as the same object.
  rtx copied = copy_address_registers(make_rtx_ee(PLUS, DImode, r, cint(8)));
  EXPECT_NE(rtx_op(copied, 0), r);
  EXPECT_EQ(rtx_op(copied, 1), cint(8));
}

TEST_F(Explow, PointerMarkStaysInsideTheRegisterTable)
{
  rtx probe = fresh_reg_rtx(DImode, 10000);
  mark_pointer_register(probe, 8);      /* no write past the table */
  // For a register number beyond the table the pointer flag stays clear too, not just the
  // alignment entry.
  EXPECT_FALSE(probe->frame_related);
  rtx p = gen_reg_rtx(DImode);
  mark_pointer_register(p, 64);
  EXPECT_TRUE(p->frame_related);
  EXPECT_EQ(current_emission_state->regno_pointer_align[reg_number(p)], 64);
}

TEST_F(Explow, TreeCodes)
{
  EXPECT_EQ(tree_code_for_rtx_code(PLUS), PLUS_EXPR);
  EXPECT_EQ(tree_code_for_rtx_code(DIV), RDIV_EXPR);
  EXPECT_EQ(tree_code_for_rtx_code(SMAX), MAX_EXPR);
  EXPECT_EQ(tree_code_for_rtx_code(UDIV), 147);
}

TEST_F(Explow, FindNextRef)
{
  rtx r = gen_reg_rtx(DImode), other = gen_reg_rtx(DImode);
  rtx first = emit_insn_at_end(make_rtx_ee(SET, VOIDmode, other, cint(1)));
  // A note between two insns must not end the search.
  emit_note_at_end(nullptr, NOTE_INSN_DELETED);
  rtx use = emit_insn_at_end(make_rtx_ee(SET, VOIDmode, other, r));
  EXPECT_EQ(find_next_ref(r, first), use);
  emit_insn_at_end(make_rtx_ee(SET, VOIDmode, r, cint(2)));
  // The only later mention of r is as the destination of a set, which does not count as a use.
  EXPECT_EQ(find_next_ref(r, use), nullptr);
  rtx label = new_code_label();
  emit_label_at_end(label);
  emit_insn_at_end(make_rtx_ee(SET, VOIDmode, other, r));
  // The search starts just before the label and stops there, although the insn after the label
  // reads r.
  EXPECT_EQ(find_next_ref(r, insn_prev(label)), nullptr);
}

TEST_F(Explow, WidenedModes)
{
  int unsignedp = 1;
  tree_node type{};
  type.code = INTEGER_TYPE;
  EXPECT_EQ(widened_mode_for_type(&type, QImode, &unsignedp, 0), QImode);
  // HImode widens to SImode only under the matching tuning flag, so the expected mode is worked
  // out from the same flag. QImode above stays put either way.
  EXPECT_EQ(widened_mode_for_type(&type, HImode, &unsignedp, 0),
            tune_holds(tune_widen_word_registers) ? SImode : HImode);
  // Widening leaves the caller's signedness as it was.
  EXPECT_EQ(unsignedp, 1);
}

} // namespace
