/* tests/passes/test-reload-find.cc: constraint matching for one insn
   (find_reloads) on hand-built insns, the operand tests it uses, and the
   record of where the final walk's pseudos are first named. */
#include "tests/passes/reload-fixture.h"
#include "passes/reload-internal.h"
#include "passes/reload-find.h"
#include "expand/expand.h"

namespace {

using FindReloads = ReloadTest;

TEST_F(FindReloads, OperandsMatchResults)
{
  rtx dx = reg(DImode, 1);
  // 1 is a plain match, 2 a match in which the second operand steps its register before use. Two
  // POST_INC operands do not match, since the single operand they would become steps the register
  // once. A SUBREG matches the hard register it comes down to, but MEMs of different modes differ
  // even at one address.
  struct {
    rtx x, y;
    int expected;
  } cases[] = {
      {dx, make_rtx_e(PRE_INC, DImode, reg(DImode, 1)), 2},
      {make_rtx_e(POST_INC, DImode, reg(DImode, 1)), dx, 1},
      {make_rtx_e(POST_INC, DImode, reg(DImode, 1)), make_rtx_e(POST_INC, DImode, reg(DImode, 1)), 0},
      {dx, reg(DImode, 1), 1},
      {dx, reg(DImode, 2), 0},
      {make_rtx_ei(SUBREG, SImode, reg(DImode, 1), 0), reg(SImode, 1), 1},
      {mem_at(DImode, plus(reg(DImode, 3), cint(8))), mem_at(DImode, plus(reg(DImode, 3), cint(8))), 1},
      {mem_at(DImode, plus(reg(DImode, 3), cint(8))), mem_at(SImode, plus(reg(DImode, 3), cint(8))), 0},
      {mem_at(DImode, reg(DImode, 3)), mem_at(DImode, make_rtx_e(PRE_DEC, DImode, reg(DImode, 3))), 2},
  };
  for (auto &c : cases)
    EXPECT_EQ(operands_match_p(c.x, c.y), c.expected) << printed(c.x) << " " << printed(c.y);
}

TEST_F(FindReloads, StoringIntoAPlainRegisterIsNoReference)
{
  rtx pattern = set(reg(DImode, 0), reg(DImode, 3));
  EXPECT_EQ(refers_to_regno_for_reload_p(0, 1, pattern, nullptr), 0);
  EXPECT_EQ(refers_to_regno_for_reload_p(3, 4, pattern, nullptr), 1);
  // Once its set is listed as an earlyclobber, register 0 counts as referred to: it may be written
  // before the inputs are read. The range is half open, so 0, 1 means register 0 alone.
  earlyclobber_operands[0] = set_dest(pattern);
  earlyclobber_count = 1;
  EXPECT_EQ(refers_to_regno_for_reload_p(0, 1, pattern, nullptr), 1);
}

TEST_F(FindReloads, UnallocatedPseudoOverlapsAnyMemory)
{
  rtx p = stack_pseudo(DImode, 60, 8);
  // A pseudo without a hard register lives in memory, so it is taken to overlap a MEM whose
  // address has nothing to do with its home. A sum of registers holds no MEM and gives 0.
  EXPECT_EQ(reg_overlap_mentioned_for_reload_p(p, mem_at(DImode, reg(DImode, 5))), 1);
  EXPECT_EQ(reg_overlap_mentioned_for_reload_p(p, plus(reg(DImode, 0), reg(DImode, 1))), 0);
  EXPECT_EQ(reg_overlap_mentioned_for_reload_p(reg(DImode, 0), cint(3)), 0);
}

TEST_F(FindReloads, ImmunityOfMemoryRanges)
{
  rtx sp = stack_pointer_rtx();
  // Eight bytes each: a covers 8 to 15 above the stack pointer, b 16 to 23 and c 12 to 19. a ends
  // just before b starts, so it is immune; c shares 16 to 19 with b.
  rtx a = mem_at(DImode, plus(sp, cint(8)));
  rtx b = mem_at(DImode, plus(sp, cint(16)));
  rtx c = mem_at(DImode, plus(sp, cint(12)));
  EXPECT_EQ(immune_p(a, b, decompose(b)), 1);
  EXPECT_EQ(immune_p(c, b, decompose(b)), 0);
  rtx push = mem_at(DImode, make_rtx_e(PRE_DEC, DImode, sp));
  EXPECT_TRUE(decompose(push).is_safe);
  EXPECT_EQ(clear_of_earlyclobber_p(reg(DImode, 1), reg(DImode, 1)), 0);
  EXPECT_EQ(clear_of_earlyclobber_p(reg(DImode, 2), reg(DImode, 1)), 1);
}

TEST_F(FindReloads, SubregReplacementKeepsTheSubreg)
{
  rtx p = stack_pseudo(DImode, 60, 8);
  rtx sub = make_rtx_ei(SUBREG, SImode, p, 4);
  rtx insn = raw_insn(set(reg(SImode, 0), sub));
  rtx *sub_loc = &set_src(insn_pattern(insn));
  reload_count = 1;
  reload_records[0] = reload_record{};
  reload_records[0].reload_in = p;
  reload_records[0].reload_reg_rtx = reg(DImode, 1);
  // The entry points to the inner register and also to the place of the SUBREG around it. By the
  // second pointer a lookup for the SUBREG's place finds a replacement that happens one level
  // down.
  replacement_table[0] = {&subreg_inner(sub), sub_loc, 0, (int) DImode};
  replacement_count = 1;
  rtx answer = replacement_for_location(sub_loc);
  EXPECT_EQ(printed(answer), "(reg:SI 1 edx)");
  subst_reloads(insn);
  EXPECT_EQ(printed(set_src(insn_pattern(insn))), "(subreg:SI (reg:DI 1 rdx) 4)");
}

TEST_F(FindReloads, MemoryToMemoryMoveReloadsTheSource)
{
  rtx p = stack_pseudo(DImode, 60, 16);
  rtx dest = mem_at(DImode, reg(DImode, 3));
  rtx insn = emit(set(dest, p));
  // The move has no form with memory on both sides, and p lives in its stack slot, so the source
  // is loaded into a general register.
  EXPECT_EQ(find_reloads(insn, 1, 0, 1, nullptr), 0);
  EXPECT_EQ(reloads_dump(),
            "Reload 0: reload_in (DI) = (reg:DI 60)\n\tGENERAL_REGS, RELOAD_FOR_INPUT (opnum = 1)"
            "\n\treload_in_reg: (reg:DI 60)\n");
  ASSERT_EQ(replacement_count, 1);
  EXPECT_EQ(replacement_table[0].replaced_loc, &set_src(insn_pattern(insn)));
}

TEST_F(FindReloads, FittingInsnNeedsNoReload)
{
  rtx insn = emit(set(reg(DImode, 0), mem_at(DImode, plus(reg(DImode, 3), cint(8)))));
  EXPECT_EQ(find_reloads(insn, 1, 0, 1, nullptr), 0);
  EXPECT_EQ(reload_count, 0);
  rtx copy = emit(set(reg(DImode, 0), reg(DImode, 3)));
  EXPECT_EQ(find_reloads(copy, 1, 0, 1, nullptr), 0);
  EXPECT_EQ(reload_count, 0);
}

/* The final walk passes over an insn the needs pass found idle: one
   whose constant operands are plain values is; a call, whose symbol is
   the address of a MEM the replacing pass copies, is not. */
TEST_F(FindReloads, FinalWalkIdleOnlyWhereReplacingChangesNothing)
{
  struct idle_case {
    const char *what;
    rtx insn;
    bool idle;
  };
  rtx call =
      make_rtx_ee(CALL, VOIDmode, mem_at(QImode, make_rtx_s(SYMBOL_REF, DImode, "f")), cint(0));
  const idle_case cases[] = {
      {"constant into a register", emit(set(reg(DImode, 0), cint(5))), true},
      {"constant into memory", emit(set(mem_at(SImode, reg(DImode, 3)), cint(7))), true},
      {"register into memory", emit(set(mem_at(DImode, reg(DImode, 3)), reg(DImode, 0))), true},
      {"call of a symbol", emit_call_insn_at_end(call), false},
  };
  for (const idle_case &c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_GE(cached_insn_code(c.insn), 0);
    EXPECT_EQ(find_reloads(c.insn, 0, 0, 1, nullptr), 0);
    EXPECT_EQ(reload_count, 0);
    // Asked between the two calls: the answer comes from what the pass without replacing has just
    // left.
    EXPECT_EQ(find_reloads_final_walk_idle(), c.idle);
    // Pointer and copy check two things: that the pattern is still the same object and that its
    // contents are the same. The contents hold for the call as well, whose new MEM equals the one
    // it takes the place of.
    rtx pattern = insn_pattern(c.insn), copy = copy_rtx(pattern);
    rtx target = rtx_op(call, 0);
    find_reloads(c.insn, 1, 0, 1, nullptr);
    EXPECT_EQ(reload_count, 0);
    EXPECT_EQ(insn_pattern(c.insn), pattern);
    EXPECT_TRUE(rtx_equal_p(pattern, copy));
    /* What the replacing pass did to the call: a MEM of its own. */
    if (!c.idle)
      EXPECT_NE(rtx_op(call, 0), target);
  }
}

/* Which operand slots of a code are a MEM's address is found from the
   first insn of the code met and kept: a second insn of each code is
   told by them as the first was (a call through a register is idle, a
   call of a constant is not and gets a MEM of its own). */
TEST_F(FindReloads, CallsOfOneCodeToldByTheAddressSlotsKept)
{
  struct call_case {
    const char *what;
    rtx address;
    bool idle;
  };
  // Register and symbol rows alternate, so a verdict carried over from the row before, instead of
  // the slots alone, would give a mismatch. The last row shows that a constant sum counts like a
  // bare symbol.
  const call_case cases[] = {
      {"call through a register", reg(DImode, 0), true},
      {"call of a symbol", make_rtx_s(SYMBOL_REF, DImode, "f"), false},
      {"call through another register", reg(DImode, 1), true},
      {"call of another symbol", make_rtx_s(SYMBOL_REF, DImode, "g"), false},
      {"call of a symbol and offset",
       make_rtx_e(CONST, DImode,
                  make_rtx_ee(PLUS, DImode, make_rtx_s(SYMBOL_REF, DImode, "g"), cint(8))),
       false},
  };
  for (const call_case &c : cases) {
    SCOPED_TRACE(c.what);
    rtx call = make_rtx_ee(CALL, VOIDmode, mem_at(QImode, c.address), cint(0));
    rtx insn = emit_call_insn_at_end(call);
    ASSERT_GE(cached_insn_code(insn), 0);
    EXPECT_EQ(find_reloads(insn, 0, 0, 1, nullptr), 0);
    EXPECT_EQ(reload_count, 0);
    EXPECT_EQ(find_reloads_final_walk_idle(), c.idle);
    rtx target = rtx_op(call, 0);
    find_reloads(insn, 1, 0, 1, nullptr);
    EXPECT_EQ(rtx_op(call, 0) != target, !c.idle);
  }
}

/* The choice is kept per shape of the insn: two insns of one code that
   differ only in what the alternative loop reads (a constant's value
   where a letter bounds it, a pseudo's home or hard register, a hard
   register's number, a matched pair) are each chosen as if alone,
   whichever comes first.  A wide constant goes to memory by the
   alternative that rejects it most, a small one by the plain one. */
TEST_F(FindReloads, ChoiceKeptByShapeTellsApartWhatTheLoopReads)
{
  rtx p = stack_pseudo(DImode, 60, 16);
  rtx q = stack_pseudo(DImode, 61, 24);
  rtx r = stack_pseudo(DImode, 62, 32);
  allocate(63, 1);
  rtx d = reg(DImode, 63);
  rtx dest = mem_at(DImode, reg(DImode, 3));
  struct {
    const char *name;
    rtx (*first)(rtx, rtx, rtx, rtx, rtx);
    rtx (*second)(rtx, rtx, rtx, rtx, rtx);
  } cases[] = {
      {"small or wide constant into memory",
       [](rtx, rtx, rtx, rtx, rtx m) { return set(m, cint(5)); },
       [](rtx, rtx, rtx, rtx, rtx m) { return set(m, cint((int64_t) 0x123456789)); }},
      {"pseudo at home or in a register into memory",
       [](rtx a, rtx, rtx, rtx, rtx m) { return set(m, a); },
       [](rtx, rtx, rtx, rtx h, rtx m) { return set(m, h); }},
      {"sum into its own operand or another",
       [](rtx a, rtx b, rtx, rtx, rtx) { return parallel2(set(a, plus(a, b)), flags_clobber()); },
       [](rtx a, rtx b, rtx c, rtx, rtx) {
         // Neither summand is the destination, so the tie between result and first summand has to
         // be made by a reload; in the maker above, a is both.
         return parallel2(set(a, plus(b, c)), flags_clobber());
       }},
  };
  auto run = [&](rtx (*make)(rtx, rtx, rtx, rtx, rtx)) {
    find_reloads(emit(make(p, q, r, d, dest)), 0, 0, 1, nullptr);
    // The alternative is added to the text because two alternatives could lead to the same list of
    // reloads.
    return reloads_dump() + "alternative " + std::to_string(frs.goal_alternative);
  };
  for (auto &c : cases) {
    forget_kept_choices();
    std::string first_alone = run(c.first);
    forget_kept_choices();
    std::string second_alone = run(c.second);
    // If the two did not differ, taking one kept choice for the other would go unnoticed below.
    EXPECT_NE(first_alone, second_alone) << c.name;
    // Now the second insn meets a choice kept for the first and must still come out as it did
    // alone; then the same with the order turned round.
    forget_kept_choices();
    run(c.first);
    EXPECT_EQ(run(c.second), second_alone) << c.name;
    forget_kept_choices();
    run(c.second);
    EXPECT_EQ(run(c.first), first_alone) << c.name;
  }
}

/* A constant put for a pseudo at the first operand of a commutative pair
   fits no alternative as it stands; the exchanged pass then tests it
   against the other operand's letters (Z, e, L of an AND), which its
   key must answer too. */
TEST_F(FindReloads, ChoiceKeptByShapeAnswersTheExchangedPairsLetters)
{
  rtx d = stack_pseudo(DImode, 62, 32);
  rtx h = reg(DImode, 0);
  // The values differ in the width they need: 0x80000000 fits 32 bits only as an unsigned number,
  // 0x100000001 does not fit them at all, 255 is all ones in the low byte, and 5 and -1 are small
  // signed numbers.
  int64_t values[] = {(int64_t) 0x80000000, (int64_t) 0x100000001, 255, 5, -1};
  auto run = [&](int64_t v, int regno) {
    // The constant reaches find_reloads as the equivalent of a pseudo, not as a written operand.
    // Pseudos 70 and 71 keep the two equivalents of a pair apart.
    constants[regno] = cint(v);
    rtx c = reg(DImode, regno);
    find_reloads(emit(parallel2(set(d, make_rtx_ee(AND, DImode, c, h)), flags_clobber())), 0, 0, 1,
                 nullptr);
    return reloads_dump() + "alternative " + std::to_string(frs.goal_alternative) + " swapped "
           + std::to_string(frs.goal_swapped);
  };
  for (int64_t a : values)
    for (int64_t b : values) {
      if (a == b)
        continue;
      forget_kept_choices();
      std::string b_alone = run(b, 71);
      forget_kept_choices();
      run(a, 70);
      EXPECT_EQ(run(b, 71), b_alone) << "first " << a << " then " << b;
    }
}

TEST_F(FindReloads, UnfitMatchedPairIsOneOtherReload)
{
  /* (set p (plus p q)) with both pseudos in memory: the sum needs a
     register for operand 0 tied to operand 1. */
  rtx p = stack_pseudo(DImode, 60, 16);
  rtx q = stack_pseudo(DImode, 61, 24);
  rtx r = stack_pseudo(DImode, 62, 32);
  // No operand has a hard register and the destination is neither summand. One register must
  // therefore take in a summand, hold the sum and be stored to p, and a reload used on both sides
  // of the insn is of type RELOAD_OTHER.
  rtx insn = emit(parallel2(set(p, plus(q, r)), flags_clobber()));
  EXPECT_EQ(find_reloads(insn, 1, 0, 1, nullptr), 0);
  std::string dump = reloads_dump();
  EXPECT_NE(dump.find("RELOAD_OTHER (opnum = 0)"), std::string::npos) << dump;
  int both = 0;
  for (int i = 0; i < reload_count; i++)
    if (reload_records[i].reload_in && reload_records[i].reload_out) {
      both++;
      EXPECT_EQ(reload_records[i].type, RELOAD_OTHER);
      EXPECT_EQ(reload_records[i].opnum, 0);
    }
  EXPECT_EQ(both, 1) << dump;
}

TEST_F(FindReloads, ConstantEquivalentIsSubstitutedOnlyWhenReplacing)
{
  rtx p = reg(DImode, 60);
  constants[60] = cint(5);
  rtx insn = emit(set(mem_at(DImode, reg(DImode, 3)), p));
  // Without replacing, the constant is noticed but not put in: the nonzero result reports the
  // change still to come and the pattern keeps the pseudo.
  EXPECT_NE(find_reloads(insn, 0, 0, 1, nullptr), 0);
  EXPECT_EQ(set_src(insn_pattern(insn)), p);
  EXPECT_EQ(find_reloads(insn, 1, 0, 1, nullptr), 0);
  EXPECT_EQ(printed(set_src(insn_pattern(insn))), "(const_int 5 [0x5])");
  EXPECT_EQ(reload_count, 0);
}

TEST_F(FindReloads, AddressOfUnallocatedPseudoIsLoaded)
{
  rtx p = stack_pseudo(DImode, 60, 16);
  rtx insn = emit(set(reg(DImode, 0), mem_at(DImode, p)));
  // An address must be in a register when the insn runs, but p is in its stack slot, so the pseudo
  // is loaded, not the MEM.
  EXPECT_EQ(find_reloads(insn, 1, 0, 1, nullptr), 0);
  ASSERT_EQ(reload_count, 1) << reloads_dump();
  EXPECT_EQ(reload_records[0].reload_in, p);
  EXPECT_EQ(reload_records[0].reload_class, GENERAL_REGS);
  // The MEM itself needs no reload, so its address is read by the insn and not by a separate load
  // before it. That makes it an operand address and not an input address.
  EXPECT_EQ(reload_records[0].type, RELOAD_FOR_OPERAND_ADDRESS) << reloads_dump();
}

TEST_F(FindReloads, StackPointerIsNeverAnIndex)
{
  rtx sp = reg(DImode, 7);
  // Both parts are register 7. One can be the base, but the address form has no place for the
  // stack pointer as index, so the other part goes into an index register.
  rtx address = plus(sp, reg(DImode, 7));
  raw_insn(set(reg(DImode, 0), mem_at(DImode, address)));
  EXPECT_EQ(find_reloads_address_1(DImode, address, 0, &address, 0, RELOAD_FOR_INPUT_ADDRESS, 0,
                                   reload_insn),
            0);
  ASSERT_EQ(reload_count, 1);
  EXPECT_EQ(reload_records[0].reload_class, INDEX_REGS);
  // Replacements refer to reloads by number, so both counts go back to zero together.
  reload_count = replacement_count = 0;
  rtx good = plus(reg(DImode, 4), reg(DImode, 5));
  find_reloads_address_1(DImode, good, 0, &good, 0, RELOAD_FOR_INPUT_ADDRESS, 0, reload_insn);
  EXPECT_EQ(reload_count, 0);
}

TEST_F(FindReloads, RegisterPartTestUsesNoTableEntryPastTheEnd)
{
  rtx address = plus(plus(stack_pointer_rtx(), reg(DImode, 0)), cint(8));
  // The part in question is given by its place, the rax inside the inner sum, and not by its
  // value. The text printed afterwards shows that the address is left as it was.
  EXPECT_EQ(address_valid_with_register_part_p(DImode, address, &rtx_op(rtx_op(address, 0), 1)), 1);
  EXPECT_EQ(printed(address), "(plus:DI (plus:DI (reg/f:DI 7 rsp)\n        (reg:DI 0 rax))\n    (const_int 8 [0x8]))");
}

} // namespace

namespace {

using GoalReloads = ReloadTest;

TEST_F(GoalReloads, OutputAddressOfAFittingOperandBecomesOperandAddress)
{
  rtx p = stack_pseudo(DImode, 60, 16);
  rtx insn = emit(set(mem_at(DImode, p), reg(DImode, 0)));
  EXPECT_EQ(find_reloads(insn, 1, 0, 1, nullptr), 0);
  ASSERT_EQ(reload_count, 1) << reloads_dump();
  // The store to memory is made by the insn itself, so its address must be loaded before the insn.
  // An output address type would belong to a separate store after it, and there is none.
  EXPECT_EQ(reload_records[0].type, RELOAD_FOR_OPERAND_ADDRESS);
  EXPECT_EQ(reload_records[0].opnum, 0);
  EXPECT_EQ(reload_records[0].reload_mode, DImode);
  EXPECT_EQ(reload_records[0].reg_count, 1);
}

TEST_F(GoalReloads, OptionalReloadsOnlyWhenOptimising)
{
  // A load from the stack slot fits the insn, so no reload is needed at level 0. From level 1 on
  // one is still recorded, marked optional, which leaves room for a register already holding the
  // value.
  struct {
    int level;
    int reloads;
  } cases[] = {{0, 0}, {1, 1}, {2, 1}};
  for (auto &c : cases) {
    optimization_level = c.level;
    rtx p = stack_pseudo(DImode, 60, 16);
    rtx insn = emit(set(reg(DImode, 0), p));
    EXPECT_EQ(find_reloads(insn, 1, 0, 1, nullptr), 0);
    EXPECT_EQ(reload_count, c.reloads) << c.level << reloads_dump();
    if (reload_count)
      EXPECT_TRUE(reload_records[0].optional);
  }
}

TEST_F(GoalReloads, ReplacingPassWithoutReplacementsChangesNothing)
{
  rtx p = stack_pseudo(DImode, 60, 16);
  rtx insn = emit(set(mem_at(DImode, reg(DImode, 3)), p));
  // The second argument 0 only asks for the needs: the reload is counted, but no place to fill is
  // recorded and the pattern is untouched.
  EXPECT_EQ(find_reloads(insn, 0, 0, 1, nullptr), 0);
  EXPECT_EQ(reload_count, 1);
  EXPECT_EQ(replacement_count, 0);
  EXPECT_EQ(set_src(insn_pattern(insn)), p);
}

} // namespace

namespace {

using OperandReloads = ReloadTest;

TEST_F(OperandReloads, SubregOfAConstantPseudoIsTheConstantWord)
{
  rtx p = reg(TImode, 60);
  constants[60] = cint(5);
  raw_insn(set(reg(DImode, 0), make_rtx_ei(SUBREG, DImode, p, 0)));
  rtx sub = set_src(insn_pattern(reload_insn));
  rtx t = find_reloads_toplev(sub, 1, RELOAD_FOR_INPUT_ADDRESS, 0, 0, reload_insn, nullptr);
  EXPECT_EQ(printed(t), "(const_int 5 [0x5])");
  EXPECT_EQ(reload_count, 0);
}

TEST_F(OperandReloads, SumIsCopiedForAMemoryHomeButChangedForAConstant)
{
  rtx p = stack_pseudo(DImode, 60, 16);
  addresses[60] = plus(stack_pointer_rtx(), cint(16));
  rtx sum = plus(p, cint(4));
  raw_insn(set(reg(DImode, 0), sum));
  rtx t = find_reloads_toplev(sum, 1, RELOAD_FOR_INPUT_ADDRESS, 0, 0, reload_insn, nullptr);
  // For a memory home the sum is copied before the MEM goes in, so the insn's own sum still holds
  // p. A caller has to use the returned rtx.
  EXPECT_NE(t, sum);
  EXPECT_EQ(rtx_op(sum, 0), p);
  EXPECT_EQ(rtx_op(t, 0)->code, MEM);

  rtx q = reg(DImode, 61);
  constants[61] = cint(7);
  rtx sum2 = plus(q, cint(4));
  rtx t2 = find_reloads_toplev(sum2, 1, RELOAD_FOR_INPUT_ADDRESS, 0, 0, reload_insn, nullptr);
  // A constant is written straight into the sum that was passed in, so the same pointer comes
  // back.
  EXPECT_EQ(t2, sum2);
  EXPECT_EQ(printed(rtx_op(sum2, 0)), "(const_int 7 [0x7])");
}

TEST_F(OperandReloads, ClobberedAddressRegisterIsReloaded)
{
  rtx bx = reg(DImode, 3);
  rtx pattern = parallel2(set(reg(DImode, 0), mem_at(DImode, bx)),
                          make_rtx_e(CLOBBER, VOIDmode, reg(DImode, 3)));
  raw_insn(pattern);
  rtx *loc = &mem_address(set_src(rtx_vec_elt(pattern, 0, 0)));
  // bx is fit to be a base, but the insn clobbers it, so the address is copied to another register
  // first. The result 1 says that the whole address was reloaded.
  EXPECT_EQ(reload_memory_address(DImode, nullptr, bx, loc, 1, RELOAD_FOR_INPUT_ADDRESS, 0,
                                  reload_insn),
            1);
  ASSERT_EQ(reload_count, 1);
  EXPECT_EQ(reload_records[0].reload_in, bx);
}

} // namespace

namespace {

using HoldingValue = ReloadTest;

TEST_F(HoldingValue, ConstantLoadedThreeInsnsBack)
{
  emit_insn_at_end(set(reg(DImode, 3), cint(5)));
  emit_insn_at_end(set(reg(DImode, 0), reg(DImode, 1)));
  emit_insn_at_end(set(reg(DImode, 2), reg(DImode, 1)));
  rtx insn = emit_insn_at_end(set(reg(DImode, 4), cint(5)));
  rtx found = find_register_holding_value(cint(5), insn, GENERAL_REGS, -1, nullptr, -1, DImode);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(printed(found), "(reg:DI 3 rbx)");
  EXPECT_EQ(find_register_holding_value(cint(5), insn, SSE_REGS, -1, nullptr, -1, DImode), nullptr);
}

TEST_F(HoldingValue, StoreBetweenKillsTheValue)
{
  emit_insn_at_end(set(reg(DImode, 3), cint(5)));
  emit_insn_at_end(set(reg(DImode, 3), reg(DImode, 1)));
  rtx insn = emit_insn_at_end(set(reg(DImode, 4), cint(5)));
  EXPECT_EQ(find_register_holding_value(cint(5), insn, GENERAL_REGS, -1, nullptr, -1, DImode),
            nullptr);
}

TEST_F(HoldingValue, StackAdjustmentNeverServesForAStackAddress)
{
  rtx sp = stack_pointer_rtx();
  emit_insn_at_end(set(sp, plus(sp, cint(16))));
  // Same text, other value: with 1000 in the stack pointer the first insn makes it 1016, and the
  // address then wanted is 1032. The set therefore proves nothing about the later sum.
  rtx insn = emit_insn_at_end(set(reg(DImode, 4), plus(sp, cint(16))));
  EXPECT_EQ(find_register_holding_value(plus(sp, cint(16)), insn, GENERAL_REGS, -1, nullptr, -1,
                                        DImode),
            nullptr);
}

TEST_F(HoldingValue, ValueLoadedThroughItsOwnRegisterIsRejected)
{
  rtx m = mem_at(DImode, reg(DImode, 3));
  // The load overwrites its own address register, so afterwards the same MEM text means another
  // place. Below, rcx is loaded through rdi, which does not change, so rcx still holds the value.
  emit_insn_at_end(set(reg(DImode, 3), m));
  rtx insn = emit_insn_at_end(set(reg(DImode, 4), mem_at(DImode, reg(DImode, 3))));
  EXPECT_EQ(find_register_holding_value(mem_at(DImode, reg(DImode, 3)), insn, GENERAL_REGS, -1,
                                        nullptr, -1, DImode),
            nullptr);
  rtx m2 = mem_at(DImode, reg(DImode, 5));
  emit_insn_at_end(set(reg(DImode, 2), m2));
  rtx insn2 = emit_insn_at_end(set(reg(DImode, 4), mem_at(DImode, reg(DImode, 5))));
  rtx found = find_register_holding_value(mem_at(DImode, reg(DImode, 5)), insn2, GENERAL_REGS, -1,
                                          nullptr, -1, DImode);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(reg_number(found), 2);
}

/* A volatile asm between ends the search; the insns passed are looked
   at for one only while such a node was made since the function's record
   was, and a copy of one made before the record counts. */
TEST_F(HoldingValue, VolatileAsmBetweenEndsTheSearchOnceOneWasMade)
{
  function_record *saved = current_function_record;
  function_record record{};
  current_function_record = &record;
  rtx earlier = make_rtx_s(ASM_INPUT, VOIDmode, "nop");
  earlier->volatil = 1;
  // Taken after the node above was made, so that one does not count as new.
  record.volatile_asm_nodes_at_start = volatile_asm_nodes_made;
  EXPECT_FALSE(volatile_asm_possible_p());
  emit_insn_at_end(set(reg(DImode, 3), cint(5)));
  rtx plain = emit_insn_at_end(set(reg(DImode, 0), reg(DImode, 1)));
  rtx insn = emit_insn_at_end(set(reg(DImode, 4), cint(5)));
  rtx found = find_register_holding_value(cint(5), insn, GENERAL_REGS, -1, nullptr, -1, DImode);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(reg_number(found), 3);
  // The copy is a new node, made after the count was taken, so the insns between are now looked at
  // and this one stops the search.
  insn_pattern(plain) = copy_rtx(earlier);
  EXPECT_NE(insn_pattern(plain), earlier);
  EXPECT_TRUE(volatile_asm_possible_p());
  EXPECT_EQ(find_register_holding_value(cint(5), insn, GENERAL_REGS, -1, nullptr, -1, DImode),
            nullptr);
  // The count is taken again before the UNSPEC_VOLATILE is made; otherwise the copy above would
  // already make the answer true.
  record.volatile_asm_nodes_at_start = volatile_asm_nodes_made;
  insn_pattern(plain) = make_rtx_Ei(UNSPEC_VOLATILE, VOIDmode, rtx_vector_from_args(1, cint(0)), 0);
  EXPECT_TRUE(volatile_asm_possible_p());
  EXPECT_EQ(find_register_holding_value(cint(5), insn, GENERAL_REGS, -1, nullptr, -1, DImode),
            nullptr);
  // Without a record there is no count to compare with, so the answer has to be that such a node
  // is possible.
  current_function_record = nullptr;
  EXPECT_TRUE(volatile_asm_possible_p());
  current_function_record = saved;
}

} // namespace

namespace {

using FrameAddress = ReloadTest;

TEST_F(FrameAddress, LargeDisplacementIsReloadedAlone)
{
  // A displacement of 1 << 40 is beyond the signed 32 bits an address can hold.
  rtx address = plus(hard_frame_pointer_rtx(), cint((int64_t) 1 << 40));
  rtx m = mem_at(DImode, address);
  raw_insn(set(reg(DImode, 0), m));
  rtx *memref = &set_src(insn_pattern(reload_insn));
  // With frame_plus_reg_address_ok set, the constant alone goes into an index register and the
  // frame pointer stays the base, so the result is 0. Without it the whole sum is loaded and the
  // result is 1.
  struct {
    int plus_reg_ok;
    int result;
    int cls;
  } cases[] = {{1, 0, INDEX_REGS}, {0, 1, GENERAL_REGS}};
  for (auto &c : cases) {
    // The round before left a copy of m in the insn, so m is put back along with the counts.
    reload_count = replacement_count = 0;
    *memref = m;
    frame_plus_reg_address_ok = c.plus_reg_ok;
    EXPECT_EQ(reload_memory_address(DImode, memref, address, &mem_address(m), 1,
                                    RELOAD_FOR_INPUT_ADDRESS, 0, reload_insn),
              c.result);
    EXPECT_NE(*memref, m);       /* unshared before its address changes */
    EXPECT_EQ(mem_address(m), address);
    ASSERT_EQ(reload_count, 1);
    EXPECT_EQ(reload_records[0].reload_class, c.cls);
  }
}

} // namespace

namespace {

/* The record of where each pseudo is first named, made by the final walk
   up to the last insn the needs pass gave reloads. */
class PseudoNaming : public ReloadTest {
protected:
  void SetUp() override
  {
    ReloadTest::SetUp();
    saved_register_count = register_count;
    register_count = REGS;
    for (int i = 0; i < 5; i++)
      insns[i] = emit_insn_at_end(set(reg(DImode, i), reg(DImode, named[i])));
  }
  void TearDown() override
  {
    end_pseudo_naming_record();
    register_count = saved_register_count;
    ReloadTest::TearDown();
  }
  /* Insn I copies pseudo named[I] into hard register I. */
  static constexpr int named[5] = {100, 101, 100, 102, 100};
  // Pseudo 100 is named by insns 0, 2 and 4, 101 by insn 1, 102 by insn 3 and 103 by none; the
  // answers expected below rest on this.
  rtx insns[5];
  int saved_register_count;
};

TEST_F(PseudoNaming, AnswersUpToTheLastInsnNeedingReloadsAndNotBeyond)
{
  start_pseudo_naming_record(insns[0], insns[2]);
  begin_insn_naming(insns[2]);
  EXPECT_FALSE(pseudo_unnamed_before_p(100, insns[2]));
  EXPECT_FALSE(pseudo_unnamed_before_p(101, insns[2]));
  EXPECT_TRUE(pseudo_unnamed_before_p(102, insns[2]));
  // "Up to" takes in the insn itself: 101 is first named in insn 1, so the answer turns from true
  // at insn 0 to false at insn 1.
  EXPECT_TRUE(pseudo_unnamed_up_to_p(101, insns[0]));
  EXPECT_FALSE(pseudo_unnamed_up_to_p(101, insns[1]));
  end_insn_naming(insns[2], false);
  /* Past the record nothing is known: insn 3 names pseudo 102, which the
     record never saw. */
  begin_insn_naming(insns[4]);
  // False means no more than not known to be unnamed. 103 is named nowhere, yet it gets false past
  // the record's end, even when asked about insn 1, which the record covered.
  EXPECT_FALSE(pseudo_unnamed_before_p(102, insns[4]));
  EXPECT_FALSE(pseudo_unnamed_before_p(103, insns[4]));
  EXPECT_FALSE(pseudo_unnamed_up_to_p(103, insns[1]));
}

TEST_F(PseudoNaming, LastInsnTurnedIntoANoteStillEndsTheRecord)
{
  make_deleted_note(insns[2]);
  start_pseudo_naming_record(insns[0], insns[2]);
  begin_insn_naming(insns[1]);
  EXPECT_TRUE(pseudo_unnamed_before_p(102, insns[1]));
  end_insn_naming(insns[1], false);
  begin_insn_naming(insns[4]);
  EXPECT_FALSE(pseudo_unnamed_before_p(102, insns[4]));
}

/* The record is made when first asked for, from the insns as they stand
   then: a pseudo the walk took out of an earlier insn is named nowhere
   before, and an insn the walk made counts at the position of the
   original insn before it. */
TEST_F(PseudoNaming, RecordMadeWhenFirstAskedReadsTheInsnsAsTheyStand)
{
  start_pseudo_naming_record(insns[0], insns[4]);
  begin_insn_naming(insns[0]);
  // Nothing has been asked yet, so these two changes are seen when the record is made: 100 is now
  // first named by insn 2, and 103 by a new insn behind insn 0.
  set_src(insn_pattern(insns[0])) = reg(DImode, 5);
  emit_insn_following(set(reg(DImode, 6), reg(DImode, 103)), insns[0]);
  end_insn_naming(insns[0], true);
  begin_insn_naming(insns[1]);
  EXPECT_TRUE(pseudo_unnamed_before_p(100, insns[1]));
  EXPECT_FALSE(pseudo_unnamed_before_p(103, insns[1]));
  // The new insn shares the position of insn 0, so 103 counts as named already up to insn 0.
  EXPECT_FALSE(pseudo_unnamed_up_to_p(103, insns[0]));
  EXPECT_TRUE(pseudo_unnamed_up_to_p(101, insns[0]));
  end_insn_naming(insns[1], false);
  begin_insn_naming(insns[2]);
  EXPECT_FALSE(pseudo_unnamed_before_p(101, insns[2]));
  EXPECT_TRUE(pseudo_unnamed_before_p(102, insns[2]));
  EXPECT_FALSE(pseudo_unnamed_up_to_p(101, insns[1]));
}

TEST_F(PseudoNaming, NoRecordWithoutAnInsnNeedingReloads)
{
  // With no insn in need of reloads nothing is recorded, so 103 gets false although no insn names
  // it.
  start_pseudo_naming_record(insns[0], nullptr);
  begin_insn_naming(insns[1]);
  EXPECT_FALSE(pseudo_unnamed_before_p(103, insns[1]));
  EXPECT_TRUE(original_reload_insn_p(insns[1]));
}

TEST_F(PseudoNaming, LastInsnOfTheChainRecordsEveryName)
{
  start_pseudo_naming_record(insns[0], insns[4]);
  begin_insn_naming(insns[4]);
  // The record now reaches the end of the chain, so 103 can be told to be unnamed, which a record
  // ending at insn 2 could not do here.
  EXPECT_FALSE(pseudo_unnamed_before_p(102, insns[4]));
  EXPECT_TRUE(pseudo_unnamed_before_p(103, insns[4]));
}

} // namespace
