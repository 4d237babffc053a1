/* Tests of move insns and mode conversion: moves of each mode between
   registers, memory and constants, words of wide values, conversions that
   reuse the value and conversions by insn. */
#include "tests/expand/move-test-env.h"

namespace {

class Moves : public MoveTest {};

/* The one SET of the last insn. */
rtx last_set()
{
  // The result is null when the last insn is not a single set, which is why callers assert it
  // before they look at its source or destination.
  return single_set_of(current_last_insn());
}

TEST_F(Moves, EachModeBetweenRegsMemoryAndConstants)
{
  for (machine_mode m : {QImode, HImode, SImode, DImode, SFmode, DFmode}) {
    // Each mode starts with an emission state of its own, so insns of the previous mode cannot
    // satisfy the checks.
    free_emission_state();
    init_function_emission_state();
    rtx r = gen_reg_rtx(m), mem = make_mem_rtx(m, gen_reg_rtx(DImode));
    emit_move_insn(r, mem);
    rtx set = last_set();
    ASSERT_TRUE(set) << mode_name(m);
    EXPECT_EQ(set_dest(set), r) << mode_name(m);
    emit_move_insn(mem, r);
    set = last_set();
    ASSERT_TRUE(set) << mode_name(m);
    EXPECT_EQ(set_src(set), r) << mode_name(m);
    // Only the integer modes take this step, since an integer constant is not a value of SFmode or
    // DFmode.
    if (mode_class(m) == MODE_CLASS_INT) {
      emit_move_insn(r, cint(5));
      set = last_set();
      ASSERT_TRUE(set) << mode_name(m);
      EXPECT_EQ(set_src(set), cint(5)) << mode_name(m);
    }
  }
}

TEST_F(Moves, DiConstantIntoPseudo)
{
  rtx r = gen_reg_rtx(DImode);
  // The returned insn is the last one emitted, and for a constant that the move pattern accepts it
  // is also the only one.
  rtx insn = emit_move_insn(r, const0_rtx());
  EXPECT_EQ(insn, current_last_insn());
  EXPECT_EQ(insn_count(), 1);
  EXPECT_EQ(printed(insn_pattern(insn)),
            printed(make_rtx_ee(SET, VOIDmode, r, const0_rtx())));
}

TEST_F(Moves, InvalidAddressIsMadeValid)
{
  rtx p = gen_reg_rtx(DImode), q = gen_reg_rtx(DImode);
  // A product of two registers is no machine address: an index can be scaled only by a constant.
  // The move has to compute the product into a register first, hence more than one insn below.
  rtx mem = make_mem_rtx(DImode, make_rtx_ee(MULT, DImode, p, q));
  emit_move_insn(gen_reg_rtx(DImode), mem);
  rtx set = last_set();
  ASSERT_TRUE(set);
  ASSERT_EQ(set_src(set)->code, MEM);
  EXPECT_TRUE(address_ok_for_mode_p(DImode, mem_address(set_src(set))));
  EXPECT_GT(insn_count(), 1);
}

TEST_F(Moves, ForceAddrLoadsSymbolAddresses)
{
  // With this flag set, even a symbol that could serve directly as the address is first loaded
  // into a register. That gives two insns: the load of the address and the load from memory.
  flag_force_addr = 1;
  no_cse_expected = 0;
  rtx mem = make_mem_rtx(DImode, sym("g"));
  emit_move_insn(gen_reg_rtx(DImode), mem);
  rtx set = last_set();
  ASSERT_TRUE(set);
  ASSERT_EQ(set_src(set)->code, MEM);
  EXPECT_EQ(mem_address(set_src(set))->code, REG);
  EXPECT_EQ(insn_count(), 2);
}

TEST_F(Moves, MultiWordWithoutPatternMovesWords)
{
  /* CDI has no move pattern and its DI parts do: two part moves. */
  rtx a = gen_reg_rtx(CDImode), b = gen_reg_rtx(CDImode);
  // Only insns with a single set are counted below, so a clobber of the destination ahead of the
  // part moves would not disturb the result.
  emit_move_insn(a, b);
  int sets = 0;
  for (rtx insn = current_first_insn(); insn; insn = insn_next(insn))
    if (single_set_of(insn))
      sets++;
  EXPECT_EQ(sets, 2);
}

TEST_F(Moves, ComplexFloatPushStoresBothHalvesInOneWord)
{
  // Starts the counter at a known value, so that the last check can show that the explicit stack
  // adjustment made for this push is not left in it.
  current_expansion_state()->stack_delta_bytes = 0;
  rtx push = make_mem_rtx(SCmode, make_rtx_e(PRE_DEC, DImode, stack_pointer_rtx()));
  emit_move_insn(push, gen_reg_rtx(SCmode));
  std::string text = chain_text();
  // The value is two 4-byte halves, 8 bytes in all. The stack pointer drops once by 8, and the
  // halves are then stored at offsets 0 and 4 instead of being pushed one by one.
  EXPECT_NE(text.find("(const_int -8 "), std::string::npos) << text;
  EXPECT_NE(text.find("(const_int 0 [0x0])) [0 S4"),
            std::string::npos) << text;
  EXPECT_NE(text.find("(const_int 4 [0x4])) [0 S4"),
            std::string::npos) << text;
  EXPECT_EQ(current_expansion_state()->stack_delta_bytes, 0);
}

TEST_F(Moves, ComplexDoublePushIsTwoPushesImaginaryFirst)
{
  // Each half is a DFmode value of 8 bytes, a full stack word, so unlike the SCmode case each can
  // be a push of its own. The stack grows downwards, so pushing the imaginary half first leaves
  // the real half at the lower address, the memory order of a complex value.
  rtx push = make_mem_rtx(DCmode, make_rtx_e(PRE_DEC, DImode, stack_pointer_rtx()));
  rtx value = gen_reg_rtx(DCmode);
  emit_move_insn(push, value);
  int pushes = 0;
  for (rtx insn = current_first_insn(); insn; insn = insn_next(insn)) {
    rtx set = single_set_of(insn);
    // Insns that do not store to memory are passed over; only the stores count as pushes.
    if (!set || set_dest(set)->code != MEM)
      continue;
    EXPECT_EQ(mem_address(set_dest(set))->code, PRE_DEC);
    /* The imaginary part goes first. */
    rtx part = pushes == 0 ? imag_part_rtx(DFmode, value) : real_part_rtx(DFmode, value);
    EXPECT_TRUE(rtx_equal_p(set_src(set), part)) << chain_text();
    pushes++;
  }
  EXPECT_EQ(pushes, 2) << chain_text();
}

TEST_F(Moves, ShortComplexFromHardRegisterGoesThroughTheStack)
{
  rtx hard = reg_rtx_for_regno(SCmode, 21);
  rtx pseudo = gen_reg_rtx(SCmode);
  emit_move_insn(pseudo, hard);
  // The move has a side effect on the function record: it leaves a reason there which
  // inline_refusal_reason later reports.
  ASSERT_TRUE(record.inline_refusal);
  EXPECT_STREQ(record.inline_refusal, "function using short complex types cannot be inline");
  /* The register's DF view is stored, then the SC view of the slot is
     moved by its parts (a clobber of the pseudo and two SF moves). */
  std::string text = chain_text();
  EXPECT_NE(text.find("(subreg:DF (reg:SC 21 "), std::string::npos) << text;
  EXPECT_NE(text.find("(clobber (reg:SC 58))"), std::string::npos) << text;
  // One store to the slot, one clobber and two part moves make the four insns.
  EXPECT_EQ(insn_count(), 4) << text;
}

TEST_F(Moves, BlkOrMismatchedModeIsInternalError)
{
  rtx blk = make_mem_rtx(BLKmode, gen_reg_rtx(DImode));
  // Death tests run their statement in a child process, so the internal error does not end this
  // program.
  EXPECT_DEATH(emit_move_insn(blk, blk), "");
  EXPECT_DEATH(emit_move_insn(gen_reg_rtx(SImode), gen_reg_rtx(DImode)), "");
}

class Conversions : public MoveTest {};

TEST_F(Conversions, ConstantsWithoutInsns)
{
  EXPECT_EQ(convert_rtx_to_mode(SImode, cint(300), 0), cint(300));
  // Truncation keeps the low 8 bits: 300 = 256 + 44 gives 44. The call above keeps 300, which fits
  // in SImode.
  EXPECT_EQ(convert_rtx_between_modes(QImode, SImode, cint(300), 0), cint(44));
  /* A QI constant widened: sign- or zero-extended from 8 bits. */
  EXPECT_EQ(convert_rtx_between_modes(SImode, QImode, cint(0xff), 0), cint(-1));
  // The low 8 bits of -1 are all ones, which read as unsigned give 255.
  EXPECT_EQ(convert_rtx_between_modes(SImode, QImode, cint(-1), 1), cint(255));
  /* Unsigned negative constants into the 128-bit mode: high word zero. */
  rtx wide = convert_rtx_between_modes(TImode, VOIDmode, cint(-2), 1);
  // A CONST_INT stands for its sign-extended value, so -2 as a CONST_INT would have a high word of
  // all ones. A high word of zero above a negative low word therefore needs a CONST_DOUBLE.
  ASSERT_EQ(wide->code, CONST_DOUBLE);
  EXPECT_EQ(const_double_word(wide, 0), -2);
  EXPECT_EQ(const_double_word(wide, 1), 0);
  /* From a 32-bit mode the low word is zero-extended from 32 bits. */
  EXPECT_EQ(convert_rtx_between_modes(TImode, SImode, cint(-2), 1), cint(0xfffffffeLL));
  // Every conversion above was folded on the constant itself, so nothing may have been emitted.
  EXPECT_EQ(insn_count(), 0);
}

TEST_F(Conversions, SameModeReturnsTheValue)
{
  rtx r = gen_reg_rtx(SImode);
  // Compares pointers: the very same rtx comes back, not a copy of it.
  EXPECT_EQ(convert_rtx_to_mode(SImode, r, 0), r);
  EXPECT_EQ(insn_count(), 0);
}

TEST_F(Conversions, NarrowingARegisterIsItsLowPart)
{
  rtx r = gen_reg_rtx(DImode);
  // No insn is needed to drop the upper half, because the low part of a register can be named
  // directly. The convert_move that follows does emit one, since it has to fill a given
  // destination, and its source is again the low part as a SUBREG.
  rtx low = convert_rtx_to_mode(SImode, r, 0);
  EXPECT_EQ(rtx_mode_of(low), SImode);
  EXPECT_EQ(insn_count(), 0);
  rtx to = gen_reg_rtx(QImode);
  convert_move(to, r, 1);
  rtx set = single_set_of(current_last_insn());
  ASSERT_TRUE(set);
  EXPECT_EQ(set_dest(set), to);
  EXPECT_EQ(set_src(set)->code, SUBREG);
}

TEST_F(Conversions, VoidConstantIsAPlainMove)
{
  rtx to = gen_reg_rtx(HImode);
  // An integer constant carries VOIDmode and so has no source mode to extend from; it is simply
  // moved into the HImode register.
  convert_move(to, cint(7), 0);
  EXPECT_EQ(insn_count(), 1);
  EXPECT_EQ(set_src(single_set_of(current_last_insn())), cint(7));
}

TEST_F(Conversions, ExtensionsUseTheirPatterns)
{
  struct { machine_mode from, to; int is_unsigned; rtx_code code; } cases[] = {
    {QImode, SImode, 0, SIGN_EXTEND}, {QImode, DImode, 1, ZERO_EXTEND},
    {HImode, SImode, 1, ZERO_EXTEND}, {SImode, DImode, 0, SIGN_EXTEND},
  };
  for (auto &c : cases) {
    free_emission_state();
    init_function_emission_state();
    rtx to = gen_reg_rtx(c.to);
    convert_move(to, gen_reg_rtx(c.from), c.is_unsigned);
    // The whole chain is searched, so the extension need not be the last insn nor the only one.
    bool found = false;
    for (rtx insn = current_first_insn(); insn; insn = insn_next(insn)) {
      rtx set = single_set_of(insn);
      if (set && set_src(set)->code == c.code)
        found = true;
    }
    EXPECT_TRUE(found) << mode_name(c.from) << " to " << mode_name(c.to);
  }
}

TEST_F(Conversions, SignExtensionToTheWideModeFillsTheHighWord)
{
  // The expected text names the source as register 59, which depends on the destination being
  // created first.
  rtx to = gen_reg_rtx(TImode), from = gen_reg_rtx(SImode);
  convert_move(to, from, 0);
  std::string text = chain_text();
  // The low word is the source extended to DImode. The high word is that word shifted right
  // arithmetically by 63, which copies the sign bit into every position: 0 for a value such as 5,
  // -1 for a value such as -5.
  EXPECT_NE(text.find("(sign_extend:DI (reg:SI 59))"), std::string::npos) << text;
  EXPECT_NE(text.find("(ashiftrt:DI"), std::string::npos) << text;
  EXPECT_NE(text.find("(const_int 63 "), std::string::npos) << text;
  /* The block's last insn says what the whole computes. */
  rtx note = lookup_insn_note(current_last_insn(), REG_EQUAL, nullptr);
  ASSERT_TRUE(note) << text;
  EXPECT_EQ(list_value(note)->code, SIGN_EXTEND) << text;
}

TEST_F(Conversions, ZeroExtensionToTheWideModeStoresZero)
{
  rtx to = gen_reg_rtx(TImode), from = gen_reg_rtx(DImode);
  convert_move(to, from, 1);
  std::string text = chain_text();
  // A DImode source already is the low word, and an unsigned value needs no copies of its sign, so
  // the high word is a plain zero and no shift may appear.
  EXPECT_EQ(text.find("ashiftrt"), std::string::npos) << text;
  EXPECT_NE(text.find("(const_int 0 [0x0])"), std::string::npos) << text;
}

TEST_F(Conversions, ExtensionByShiftsWithoutAnyPattern)
{
  static int32_t saved[MAX_MACHINE_MODE][MAX_MACHINE_MODE][2];
  memcpy(saved, extend_insn_table, sizeof saved);
  // Removes the signed extensions from QImode to all modes, not just to SImode, so that a step
  // through another mode such as HImode cannot begin with a pattern either.
  for (int to = 0; to < MAX_MACHINE_MODE; to++)
    extend_insn_table[to][QImode][0] = NO_INSN_CODE;
  rtx to = gen_reg_rtx(SImode);
  convert_move(to, gen_reg_rtx(QImode), 0);
  // The table is shared by the whole program, so it is put back before the checks, and the later
  // tests find their patterns again.
  memcpy(extend_insn_table, saved, sizeof saved);
  std::string text = chain_text();
  EXPECT_NE(text.find("(ashift:SI"), std::string::npos) << text;
  EXPECT_NE(text.find("(ashiftrt:SI"), std::string::npos) << text;
  // The shift count is the difference in width, 32 - 8 = 24. The left shift brings the sign bit of
  // the byte to bit 31, and the arithmetic right shift spreads it back down. For 0x80 this gives
  // 0x80000000 and then 0xffffff80.
  EXPECT_NE(text.find("(const_int 24 "), std::string::npos) << text;
}

TEST_F(Conversions, FloatAgainstIntegerIsInternalError)
{
  EXPECT_DEATH(convert_move(gen_reg_rtx(SFmode), gen_reg_rtx(SImode), 0), "");
  // Here both modes are floating ones, and the conversion ends in an internal error as well.
  EXPECT_DEATH(convert_move(gen_reg_rtx(XFmode), gen_reg_rtx(TFmode), 0), "");
}

} // namespace
