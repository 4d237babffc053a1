/* Tests of the operation tables and their library names, two-operand
   expansion through a pattern, a wider mode or a library call, and the
   block notes of library calls. */
#include "tests/expand/optab-test-env.h"

namespace {

class Optabs : public OptabTest {
protected:
  static const char *routine(operation_table_id id, machine_mode mode)
  {
    rtx symbol = optab_library_symbol(operation_tables[id], mode);
    return symbol ? symbol_name(symbol) : nullptr;
  }
  /* The insns' patterns after FIRST (exclusive; null: the whole chain). */
  static int insns_after(rtx first)
  {
    int n = 0;
    for (rtx insn = first ? insn_next(first) : current_first_insn(); insn;
         insn = insn_next(insn))
      n++;
    return n;
  }
};

TEST_F(Optabs, LibraryNamesPerMode)
{
  struct { operation_table_id id; machine_mode mode; const char *name; } cases[] = {
    {optab_add, DImode, "__adddi3"},      {optab_add, TFmode, "__addtf3"},
    {optab_add, SImode, "__addsi3"},      {optab_addv, SImode, "__addvsi3"},
    {optab_addv, SFmode, "__addsf3"},     {optab_ffs, SImode, "__ffssi2"},
    {optab_ffs, DImode, "ffs"},           {optab_ffs, TImode, "__ffsti2"},
    {optab_abs, DCmode, "cabs"},          {optab_divmod, DImode, "__divmoddi4"},
    {optab_one_cmpl, TImode, "__one_cmplti2"}, {optab_cmp, DFmode, "__cmpdf2"},
    {optab_ucmp, TImode, "__ucmpti2"},    {optab_ftrunc, SFmode, "__ftruncsf2"},
    {optab_ftrunc, TFmode, "__ftrunctf2"}, {optab_divv, TImode, "__divvti3"},
    {optab_smin, DFmode, "__mindf3"},     {optab_umax, SImode, "__umaxsi3"},
    {optab_ashl, TImode, "__ashlti3"},    {optab_negv, DFmode, "__negdf2"},
  };
  for (auto &c : cases) {
    const char *name = routine(c.id, c.mode);
    ASSERT_TRUE(name) << c.name;
    EXPECT_STREQ(name, c.name);
  }
  /* No routine outside the modes a rule names. */
  struct { operation_table_id id; machine_mode mode; } none[] = {
    {optab_add, QImode}, {optab_add, HImode}, {optab_add, OImode}, {optab_abs, DFmode},
    {optab_abs, SCmode}, {optab_divv, SFmode}, {optab_ftrunc, DImode}, {optab_rotl, DImode},
    {optab_mov, DImode}, {optab_udiv, SFmode}, {optab_cmp, QImode},
  };
  for (auto &c : none)
    EXPECT_EQ(routine(c.id, c.mode), nullptr) << c.id << " " << mode_name(c.mode);
}

TEST_F(Optabs, FixedRoutinesAndIndexing)
{
  struct { int slot; const char *name; } cases[] = {
    {LIBSYM_EXTENDSFDF2, "__extendsfdf2"}, {9, "__trunctfdf2"}, {LIBSYM_MEMCPY, "memcpy"},
    {LIBSYM_BCMP, "__zorb_bcmp"}, {LIBSYM_UNWIND_SJLJ_UNREGISTER, "_Unwind_SjLj_Unregister"},
    {LIBSYM_FLOAT_COMPARE, "__eqhf2"}, {LIBSYM_FLOAT_COMPARE + 7 * 2 + 3, "__gedf2"},
    {58, "__unordtf2"}, {LIBSYM_FLOAT, "__floatsisf"}, {LIBSYM_FLOAT + 3, "__floatsidf"},
    {70, "__floattitf"}, {LIBSYM_FIX, "__fixsfsi"}, {82, "__fixtfti"},
    {LIBSYM_FIXUNS, "__fixunssfsi"}, {94, "__fixunstfti"},
    {LIBSYM_PROFILE_EXIT, "__wem_profile_func_exit"},
  };
  for (auto &c : cases) {
    rtx symbol = library_call_symbols[c.slot];
    ASSERT_TRUE(symbol && symbol->code == SYMBOL_REF) << c.name;
    EXPECT_STREQ(symbol_name(symbol), c.name);
  }
  EXPECT_EQ(library_call_symbols[LIBSYM_PERSONALITY], nullptr);
  EXPECT_EQ(optab_by_rtx_code[PLUS], operation_tables[optab_add]);
  EXPECT_EQ(optab_by_rtx_code[NEG], operation_tables[optab_neg]);
  EXPECT_EQ(operation_tables[optab_addv]->code, PLUS);
  EXPECT_FALSE(insn_exists_for_rtx_code(REG, DImode));
  EXPECT_TRUE(insn_exists_for_rtx_code(PLUS, DImode));
  EXPECT_FALSE(insn_exists_for_rtx_code(PLUS, OImode));
  int must_truncate = 7;
  EXPECT_EQ(fix_insn_for(DImode, SFmode, 0, &must_truncate),
            truncating_fix_insn_table[SFmode][DImode][0]);
  EXPECT_EQ(must_truncate, 0);
  must_truncate = 7;
  EXPECT_EQ(fix_insn_for(QImode, SFmode, 1, &must_truncate), NO_INSN_CODE);
  EXPECT_EQ(must_truncate, 0);
  /* Its code is each trap's own (EQ when made); the operands stay null. */
  EXPECT_EQ(rtx_mode_of(trap_comparison_rtx), VOIDmode);
  EXPECT_EQ(rtx_op(trap_comparison_rtx, 0), nullptr);
  EXPECT_EQ(rtx_op(trap_comparison_rtx, 1), nullptr);
}

TEST_F(Optabs, SubtractionOfConstantIsAddition)
{
  rtx x = gen_reg_rtx(DImode);
  rtx result = expand_binop(DImode, operation_tables[optab_sub], x, cint(5), nullptr, 0,
                            method_library_widen);
  ASSERT_TRUE(result);
  EXPECT_NE(flat_chain().find("(plus:DI (reg:DI 58) (const_int -5 [0xfffffffffffffffb]))"),
            std::string::npos)
      << chain_text();
  EXPECT_EQ(chain_text().find("minus"), std::string::npos);
}

TEST_F(Optabs, CommutativeOperandOrder)
{
  rtx r = gen_reg_rtx(DImode);
  expand_binop(DImode, operation_tables[optab_add], cint(5), r, nullptr, 0, method_direct);
  EXPECT_NE(flat_chain().find("(plus:DI (reg:DI 58) (const_int 5 [0x5]))"), std::string::npos)
      << chain_text();
  /* A register target equal to op1: t = s + t as t = t + s. */
  rtx s = gen_reg_rtx(DImode), t = gen_reg_rtx(DImode);
  expand_binop(DImode, operation_tables[optab_add], s, t, t, 0, method_direct);
  EXPECT_NE(flat_chain().find("(set (reg:DI 61) (plus:DI (reg:DI 61) (reg:DI 60)))"),
            std::string::npos)
      << chain_text();
}

TEST_F(Optabs, DirectMethodNeverWidensNorCalls)
{
  /* An OI division has neither pattern nor routine: nothing is emitted. */
  rtx a = gen_reg_rtx(OImode), b = gen_reg_rtx(OImode);
  rtx before = current_last_insn();
  EXPECT_EQ(expand_binop(OImode, operation_tables[optab_div], a, b, nullptr, 0, method_direct),
            nullptr);
  EXPECT_EQ(current_last_insn(), before);
  /* TI division has a routine but no pattern and is not open-coded: the
     direct method gives up, and so does the widening one (no wider
     pattern). */
  rtx c = gen_reg_rtx(TImode), d = gen_reg_rtx(TImode);
  EXPECT_EQ(expand_binop(TImode, operation_tables[optab_div], c, d, nullptr, 0, method_direct),
            nullptr);
  EXPECT_EQ(expand_binop(TImode, operation_tables[optab_div], c, d, nullptr, 0, method_widen),
            nullptr);
  EXPECT_EQ(current_last_insn(), before);
}

/* A QI operation with the QI pattern taken away widens to the next mode
   with a pattern; the low part of the wide result is the value. */
TEST_F(Optabs, NarrowOperationWidens)
{
  optab_handler &qi = operation_tables[optab_add]->per_mode_entries[QImode];
  optab_handler &hi = operation_tables[optab_add]->per_mode_entries[HImode];
  optab_handler saved_qi = qi, saved_hi = hi;
  qi.mode_insn_code = hi.mode_insn_code = NO_INSN_CODE;
  rtx a = gen_reg_rtx(QImode), b = gen_reg_rtx(QImode);
  rtx direct = expand_binop(QImode, operation_tables[optab_add], a, b, nullptr, 0,
                            method_direct);
  rtx result = expand_binop(QImode, operation_tables[optab_add], a, cint(3), nullptr, 0,
                            method_widen);
  qi = saved_qi;
  hi = saved_hi;
  EXPECT_EQ(direct, nullptr);
  ASSERT_TRUE(result);
  EXPECT_EQ(rtx_mode_of(result), QImode);
  std::string text = flat_chain();
  /* The register operand is a paradoxical SUBREG, the constant unchanged. */
  EXPECT_NE(text.find("(plus:SI (subreg:SI (reg:QI 58) 0) (const_int 3 [0x3]))"),
            std::string::npos)
      << text;
}

TEST_F(Optabs, DivisionByLibraryCall)
{
  if (optab_insn_code(operation_tables[optab_div], DImode) != NO_INSN_CODE)
    GTEST_SKIP() << "the target has a DI division pattern";
  rtx a = gen_reg_rtx(DImode), b = gen_reg_rtx(DImode);
  rtx result = expand_binop(DImode, operation_tables[optab_div], a, b, nullptr, 0,
                            method_library_widen);
  ASSERT_TRUE(result);
  std::string text = chain_text();
  EXPECT_NE(text.find("(symbol_ref:DI (\"__divdi3\"))"), std::string::npos) << text;
  rtx last = current_last_insn();
  rtx equal = lookup_insn_note(last, REG_EQUAL, nullptr);
  ASSERT_TRUE(equal);
  EXPECT_EQ(printed(list_value(equal)), "(div:DI (reg:DI 58)\n    (reg:DI 59))");
  /* The block: REG_LIBCALL on its first insn points at the value copy. */
  rtx retval = lookup_insn_note(last, REG_RETVAL, nullptr);
  ASSERT_TRUE(retval);
  rtx first = list_value(retval);
  rtx libcall = lookup_insn_note(first, REG_LIBCALL, nullptr);
  ASSERT_TRUE(libcall);
  EXPECT_EQ(list_value(libcall), last);
  /* The call neither throws nor jumps away. */
  for (rtx insn = first; insn != last; insn = insn_next(insn))
    if (insn->code == CALL_INSN) {
      rtx region = lookup_insn_note(insn, REG_EH_REGION, nullptr);
      ASSERT_TRUE(region);
      EXPECT_EQ(list_value(region), constm1_rtx());
    }
}

TEST_F(Optabs, MemoryTargetEqualToSecondOperand)
{
  /* a = b + a is emitted as a = a + b. */
  rtx a = make_mem_rtx(DImode, gen_reg_rtx(DImode));
  rtx b = gen_reg_rtx(DImode);
  rtx result = expand_binop(DImode, operation_tables[optab_add], b, a, a, 0, method_direct);
  ASSERT_TRUE(result);
  std::string text = flat_chain();
  EXPECT_NE(text.find("(plus:DI (mem:DI (reg:DI 58)"), std::string::npos) << text;
}

/* A QI shift widened to SI: the count is extended for real, the shifted
   value not for a left shift, both for a right shift. */
TEST_F(Optabs, NarrowShiftWidens)
{
  struct { operation_table_id id; bool value_extended; } cases[] = {
    {optab_ashl, false}, {optab_lshr, true},
  };
  for (auto &c : cases) {
    discard_placeholder_function_record();
    create_placeholder_function_record();
    optab_handler &qi = operation_tables[c.id]->per_mode_entries[QImode];
    optab_handler &hi = operation_tables[c.id]->per_mode_entries[HImode];
    optab_handler saved_qi = qi, saved_hi = hi;
    qi.mode_insn_code = hi.mode_insn_code = NO_INSN_CODE;
    rtx x = gen_reg_rtx(QImode), n = gen_reg_rtx(QImode);
    rtx result = expand_binop(QImode, operation_tables[c.id], x, n, nullptr, 1, method_widen);
    qi = saved_qi;
    hi = saved_hi;
    ASSERT_TRUE(result);
    std::string text = flat_chain();
    /* The count (reg 59) is zero-extended. */
    EXPECT_NE(text.find("(zero_extend:SI (reg:QI 59))"), std::string::npos) << text;
    EXPECT_EQ(text.find("(zero_extend:SI (reg:QI 58))") != std::string::npos, c.value_extended)
        << text;
  }
}

TEST_F(Optabs, WideShiftByVariableCountCallsTheRoutine)
{
  rtx x = gen_reg_rtx(TImode), n = gen_reg_rtx(SImode);
  rtx result = expand_binop(TImode, operation_tables[optab_ashl], x, n, nullptr, 0,
                            method_library_widen);
  ASSERT_TRUE(result);
  std::string text = flat_chain();
  EXPECT_NE(text.find("\"__ashlti3\""), std::string::npos) << text;
  /* The count travels in the word mode, zero-extended. */
  EXPECT_NE(text.find("(zero_extend:DI (reg:SI 59))"), std::string::npos) << text;
  rtx equal = lookup_insn_note(current_last_insn(), REG_EQUAL, nullptr);
  ASSERT_TRUE(equal);
  EXPECT_EQ(rtx_code_of(list_value(equal)), ASHIFT);
  EXPECT_EQ(rtx_op(list_value(equal), 1), n);   /* the count unconverted */
}

TEST_F(Optabs, TrappingEquivalenceKeepsExceptionRegions)
{
  int saved = flag_non_call_exceptions;
  flag_non_call_exceptions = 1;
  rtx a = gen_reg_rtx(DImode), b = gen_reg_rtx(DImode);
  rtx result = expand_binop(DImode, operation_tables[optab_div], a, b, nullptr, 0,
                            method_library_widen);
  flag_non_call_exceptions = saved;
  ASSERT_TRUE(result);
  for (rtx insn = current_first_insn(); insn; insn = insn_next(insn)) {
    if (!rtl_insn_code_p(insn))
      continue;
    EXPECT_FALSE(lookup_insn_note(insn, REG_LIBCALL, nullptr));
    EXPECT_FALSE(lookup_insn_note(insn, REG_RETVAL, nullptr));
    if (insn->code == CALL_INSN)
      EXPECT_FALSE(lookup_insn_note(insn, REG_EH_REGION, nullptr));
  }
  EXPECT_TRUE(lookup_insn_note(current_last_insn(), REG_EQUAL, nullptr));
}

TEST_F(Optabs, EitherSignDivision)
{
  /* SI unsigned division: no SI pattern; the signed table without its
     SI entry has no wider pattern either, so the unsigned routine. */
  rtx a = gen_reg_rtx(SImode), b = gen_reg_rtx(SImode);
  rtx result = expand_binop_either_sign(SImode, operation_tables[optab_udiv],
                                        operation_tables[optab_div], a, b, nullptr, 1,
                                        method_library_widen);
  ASSERT_TRUE(result);
  std::string text = flat_chain();
  EXPECT_NE(text.find("\"__udivsi3\""), std::string::npos) << text;
  EXPECT_EQ(expand_binop_either_sign(SImode, operation_tables[optab_udiv],
                                     operation_tables[optab_div], a, b, nullptr, 1,
                                     method_direct),
            nullptr);
}

TEST_F(Optabs, LibraryBlockWithBranchIsUnmarked)
{
  /* A branch inside the set-up: the value copy keeps its REG_EQUAL note,
     no block notes are added. */
  rtx a = gen_reg_rtx(DImode), result = reg_rtx_for_regno(DImode, 0);
  rtx label = new_code_label();
  begin_sequence();
  emit_jump_insn_at_end(make_rtx_ee(SET, VOIDmode, pc_rtx(),
                                    make_rtx_e(LABEL_REF, VOIDmode, label)));
  emit_label_at_end(label);
  emit_call_insn_at_end(make_rtx_ee(SET, VOIDmode, result,
                                    make_rtx_ee(CALL, VOIDmode,
                                                make_mem_rtx(QImode, sym("__f")),
                                                const0_rtx())));
  rtx insns = current_first_insn();
  finish_sequence();
  rtx target = gen_reg_rtx(DImode);
  emit_library_call_block(insns, target, result, make_rtx_e(NEG, DImode, a));
  rtx last = current_last_insn();
  EXPECT_TRUE(lookup_insn_note(last, REG_EQUAL, nullptr));
  for (rtx insn = current_first_insn(); insn; insn = insn_next(insn))
    if (rtl_insn_code_p(insn)) {
      EXPECT_FALSE(lookup_insn_note(insn, REG_LIBCALL, nullptr));
      EXPECT_FALSE(lookup_insn_note(insn, REG_RETVAL, nullptr));
    }
}

TEST_F(Optabs, SimpleBinopByCode)
{
  rtx a = gen_reg_rtx(SImode), b = gen_reg_rtx(SImode);
  rtx result = expand_simple_binop(SImode, AND, a, b, nullptr, 1, method_direct);
  ASSERT_TRUE(result);
  EXPECT_NE(flat_chain().find("(and:SI (reg:SI 58) (reg:SI 59))"), std::string::npos)
      << chain_text();
}

TEST_F(Optabs, SingleOperandConversionInsn)
{
  int icode = extend_insn_for(DImode, SImode, 0);
  ASSERT_NE(icode, NO_INSN_CODE);
  rtx target = gen_reg_rtx(DImode), op0 = gen_reg_rtx(SImode);
  emit_single_operand_insn(icode, target, op0, SIGN_EXTEND);
  EXPECT_NE(flat_chain().find("(sign_extend:DI (reg:SI 59))"), std::string::npos) << chain_text();
  /* A memory target the pattern refuses goes through a new register. */
  discard_placeholder_function_record();
  create_placeholder_function_record();
  rtx mem = make_mem_rtx(SImode, gen_reg_rtx(DImode));
  rtx byte = gen_reg_rtx(QImode);
  emit_single_operand_insn(extend_insn_for(SImode, QImode, 1), mem, byte, ZERO_EXTEND);
  EXPECT_NE(flat_chain().find("(zero_extend:SI (reg:QI 59))"), std::string::npos)
      << chain_text();
}

TEST_F(Optabs, NoConflictBlockMarks)
{
  /* A TI value written word by word: the words after a CLOBBER of the
     target, each noting its inputs, then the self-copy with the note. */
  rtx target = gen_reg_rtx(TImode), a = gen_reg_rtx(TImode), b = gen_reg_rtx(TImode);
  begin_sequence();
  for (int w = 0; w < 2; w++)
    emit_move_insn(operand_subword(target, w, 1, TImode), operand_subword(a, w, 1, TImode));
  rtx insns = current_first_insn();
  finish_sequence();
  rtx equiv = make_rtx_ee(XOR, TImode, a, b);
  emit_no_conflict_block(insns, target, a, b, equiv);
  rtx first = current_first_insn();
  ASSERT_TRUE(first);
  EXPECT_EQ(insn_pattern(first)->code, CLOBBER);
  rtx last = current_last_insn();
  EXPECT_TRUE(lookup_insn_note(first, REG_LIBCALL, last));
  EXPECT_TRUE(lookup_insn_note(last, REG_RETVAL, first));
  rtx word = insn_next(first);
  rtx note = insn_reg_notes(word);
  ASSERT_TRUE(note);
  EXPECT_EQ(note_kind_of_list(note), REG_NO_CONFLICT);
  EXPECT_EQ(list_value(note), a);           /* op0's note comes first */
  EXPECT_EQ(note_kind_of_list(list_next(note)), REG_NO_CONFLICT);
  EXPECT_EQ(list_value(list_next(note)), b);
  rtx equal = lookup_insn_note(last, REG_EQUAL, nullptr);
  ASSERT_TRUE(equal);
  EXPECT_EQ(list_value(equal), equiv);
}

TEST_F(Optabs, NoConflictBlockWithoutMovePattern)
{
  /* OI has no move pattern: the notes bound the last word insn, which
     keeps no REG_EQUAL note. */
  rtx target = gen_reg_rtx(OImode), a = gen_reg_rtx(OImode);
  begin_sequence();
  for (int w = 0; w < 4; w++) {
    rtx insn = emit_move_insn(operand_subword(target, w, 1, OImode),
                              operand_subword(a, w, 1, OImode));
    set_unique_reg_note(insn, REG_EQUAL, cint(w));
  }
  rtx insns = current_first_insn();
  finish_sequence();
  emit_no_conflict_block(insns, target, target, nullptr, make_rtx_e(NOT, OImode, a));
  rtx first = current_first_insn(), last = current_last_insn();
  EXPECT_NE(insn_pattern(first)->code, CLOBBER);   /* the target is op0 */
  EXPECT_TRUE(lookup_insn_note(first, REG_LIBCALL, last));
  EXPECT_TRUE(lookup_insn_note(last, REG_RETVAL, first));
  EXPECT_FALSE(lookup_insn_note(last, REG_EQUAL, nullptr));
  EXPECT_EQ(insns_after(nullptr), 4);
}

TEST_F(Optabs, NoConflictBlockWithMemoryTargetIsPlain)
{
  rtx mem = make_mem_rtx(DImode, gen_reg_rtx(DImode));
  rtx a = gen_reg_rtx(DImode);
  begin_sequence();
  emit_move_insn(mem, a);
  rtx insns = current_first_insn();
  finish_sequence();
  emit_no_conflict_block(insns, mem, a, nullptr, nullptr);
  EXPECT_EQ(insns_after(nullptr), 1);
  EXPECT_EQ(insn_reg_notes(current_first_insn()), nullptr);
}

TEST_F(Optabs, NoteEquivalenceRefusedWhenTargetIsOverwritten)
{
  /* Two insns that both set the target, the target also the first
     operand: no truthful note. */
  rtx t = gen_reg_rtx(DImode), b = gen_reg_rtx(DImode);
  begin_sequence();
  emit_move_insn(t, b);
  emit_insn_at_end(make_rtx_ee(SET, VOIDmode, t, make_rtx_ee(PLUS, DImode, t, b)));
  rtx sequence = collect_sequence();
  finish_sequence();
  EXPECT_EQ(note_operation_equivalence(sequence, t, PLUS, t, b), 0);
  rtx fresh = gen_reg_rtx(DImode);
  begin_sequence();
  emit_move_insn(fresh, b);
  emit_insn_at_end(make_rtx_ee(SET, VOIDmode, fresh, make_rtx_ee(PLUS, DImode, fresh, t)));
  sequence = collect_sequence();
  finish_sequence();
  EXPECT_EQ(note_operation_equivalence(sequence, fresh, PLUS, t, b), 1);
  rtx last = rtx_vec_elt(sequence, 0, 1);
  rtx equal = lookup_insn_note(last, REG_EQUAL, nullptr);
  ASSERT_TRUE(equal);
  EXPECT_EQ(printed(list_value(equal)), "(plus:DI (reg:DI 58)\n    (reg:DI 59))");
}

}  // namespace
