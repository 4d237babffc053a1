/* tests/passes/test-regclass.cc: register-class preferences from the
   constraint alternatives of recognised insns, and the cost dump. */
#include "passes/passes.h"
#include "tests/rtl/rtl-test-env.h"

namespace {

class Regclass : public RtlTargetFlagsTest {
protected:
  void SetUp() override
  {
    RtlTargetFlagsTest::SetUp();
    saved_level = optimization_level;
    optimization_level = 0;
    reset_class_costs();
  }
  void TearDown() override
  {
    optimization_level = saved_level;
    class_preferences = nullptr;
    RtlTargetFlagsTest::TearDown();
    load_target_register_tables();   /* the classes of the start-up flags */
    register_info_init();
  }
  /* Emits PATTERN, recognised; with a REG_DEAD note for DEAD when given. */
  static rtx emit(rtx pattern, rtx dead = nullptr)
  {
    rtx insn = emit_insn_at_end(pattern);
    EXPECT_GE(cached_insn_code(insn), 0) << printed(pattern);
    if (dead)
      insn_reg_notes(insn) = new_expr_list_node(REG_DEAD, dead, insn_reg_notes(insn));
    return insn;
  }
  /* Runs the pass over the chain; returns the dump. */
  static std::string run_pass()
  {
    uint64_t count = (uint64_t) reg_number_limit();
    grow_register_info(count, 1, 0);
    scan_register_uses(current_first_insn(), count, 0);
    char *buffer = nullptr;
    size_t size = 0;
    FILE *dump = open_memstream(&buffer, &size);
    compute_register_class_preferences(current_first_insn(), count, dump);
    fclose(dump);
    std::string text(buffer, size);
    free(buffer);
    return text;
  }
  int saved_level = 0;
  static rtx emit_sse_ior_uses(bool high_word_written);
};

TEST_F(Regclass, BeforeThePassEveryPseudoPrefersGeneralRegisters)
{
  EXPECT_EQ(pseudo_first_choice_class(60), GENERAL_REGS);
  EXPECT_EQ(pseudo_fallback_class(60), ALL_REGS);
}

TEST_F(Regclass, ACopyFromADyingAxPrefersAreg)
{
  rtx p = gen_reg_rtx(DImode);
  rtx ax = reg(DImode, 0);
  emit(set(p, ax), ax);
  std::string dump = run_pass();
  EXPECT_EQ(pseudo_first_choice_class(reg_number(p)), AREG) << dump;
  EXPECT_NE(dump.find("\n\nPass 0\n\n  Register 58 costs:"), std::string::npos) << dump;
  EXPECT_NE(dump.find(" AREG:-1000"), std::string::npos) << dump;
  EXPECT_NE(dump.find("  Register 58 pref AREG"), std::string::npos) << dump;
}

TEST_F(Regclass, AnAdditionKeepsItsPseudosInGeneralRegisters)
{
  rtx a = gen_reg_rtx(DImode), b = gen_reg_rtx(DImode);
  emit(set(a, cint(5)));
  emit(set(b, cint(7)));
  emit(make_rtx_E(PARALLEL, VOIDmode, rtx_vector_from_array(2, (rtx[]) {
         set(a, make_rtx_ee(PLUS, DImode, a, b)),
         make_rtx_e(CLOBBER, VOIDmode, reg(CCmode, 17))})));
  std::string dump = run_pass();
  for (rtx r : { a, b }) {
    reg_class c = pseudo_first_choice_class(reg_number(r));
    EXPECT_TRUE(reg_class_contained_p(c, GENERAL_REGS) && c != NO_REGS)
        << reg_class_names[c] << "\n" << dump;
    /* Memory is dearer than any general register here: the fallback is
       a union of classes, or none beyond the preferred one. */
    EXPECT_NE(pseudo_fallback_class(reg_number(r)), ALL_REGS) << dump;
  }
}

TEST_F(Regclass, ABlockModePseudoIsPreferredInAllRegisters)
{
  rtx p = gen_reg_rtx(BLKmode);
  (void) p;
  std::string dump = run_pass();
  EXPECT_EQ(pseudo_first_choice_class(58), ALL_REGS);
  EXPECT_NE(dump.find("  Register 58 pref ALL_REGS\n"), std::string::npos) << dump;
}

/* A 128-bit pseudo that an SSE logical operation wants in an xmm register
   goes there, unless a word of it is written alone: an xmm register has
   no register for the high word, so that word would land in the low half.
   Such a pseudo is kept out of every class with an SSE register. */
rtx Regclass::emit_sse_ior_uses(bool high_word_written)
{
  target_flag_word |= MASK_SSE | MASK_SSE2;
  load_target_register_tables();     /* the classes with the SSE registers */
  register_info_init();
  rtx t = gen_reg_rtx(TImode), u = gen_reg_rtx(TImode), w = gen_reg_rtx(DImode);
  emit(set(w, cint(1)));
  if (high_word_written)
    emit(set(gen_rtx_SUBREG(DImode, t, 8), w));
  emit(set(t, make_rtx_ee(IOR, TImode, t, u)));
  emit(set(t, make_rtx_ee(IOR, TImode, t, u)));
  return t;
}

TEST_F(Regclass, A128BitOperandOfAnSseOperationPrefersSseRegisters)
{
  rtx t = emit_sse_ior_uses(false);
  std::string dump = run_pass();
  EXPECT_EQ(pseudo_first_choice_class(reg_number(t)), SSE_REGS) << dump;
}

TEST_F(Regclass, A128BitPseudoWrittenByWordsStaysOutOfSseRegisters)
{
  rtx t = emit_sse_ior_uses(true);
  std::string dump = run_pass();
  reg_class c = pseudo_first_choice_class(reg_number(t)), alt = pseudo_fallback_class(reg_number(t));
  EXPECT_FALSE(class_contents[c] & class_contents[SSE_REGS]) << reg_class_names[c] << "\n" << dump;
  EXPECT_FALSE(class_contents[alt] & class_contents[SSE_REGS]) << reg_class_names[alt] << "\n" << dump;
}

/* Insns of one code whose operands differ in one way the costing reads
   (a constant's value, a hard register, an operand matched alone by
   another being the same register, or dying): each is costed as its own,
   whichever of them was costed before. */
TEST_F(Regclass, InsnsOfOneCodeDifferingInAnOperandAreCostedApart)
{
  struct shape_case {
    const char *name;
    rtx (*emit_one)(bool second);
  };
  static const shape_case cases[] = {
      {"constant",
       [](bool second) {
         rtx a = gen_reg_rtx(DImode), b = gen_reg_rtx(DImode);
         rtx pattern =
             make_rtx_E(PARALLEL, VOIDmode,
                        rtx_vector_from_array(
                            2, (rtx[]){set(a, make_rtx_ee(AND, DImode, b, cint(second ? 255 : 7))),
                                       make_rtx_e(CLOBBER, VOIDmode, reg(CCmode, 17))}));
         return emit(pattern);
       }},
      {"hard register",
       [](bool second) {
         rtx p = gen_reg_rtx(DImode);
         return emit(set(p, reg(DImode, second ? 21 : 0)));
       }},
      {"same register",
       [](bool second) {
         rtx a = gen_reg_rtx(DImode), b = gen_reg_rtx(DImode), c = gen_reg_rtx(DImode);
         rtx pattern = make_rtx_E(
             PARALLEL, VOIDmode,
             rtx_vector_from_array(2, (rtx[]){set(a, make_rtx_ee(PLUS, DImode, second ? a : b, c)),
                                              make_rtx_e(CLOBBER, VOIDmode, reg(CCmode, 17))}));
         return emit(pattern);
       }},
      {"dying",
       [](bool second) {
         rtx a = gen_reg_rtx(DImode), b = gen_reg_rtx(DImode), c = gen_reg_rtx(DImode);
         rtx pattern = make_rtx_E(
             PARALLEL, VOIDmode,
             rtx_vector_from_array(2, (rtx[]){set(a, make_rtx_ee(MINUS, DImode, b, c)),
                                              make_rtx_e(CLOBBER, VOIDmode, reg(CCmode, 17))}));
         return emit(pattern, second ? b : nullptr);
       }},
  };
  for (const shape_case &c : cases) {
    std::string dumps[4];
    for (int k = 0; k < 4; k++) {
      free_emission_state();
      init_function_emission_state();
      reset_class_costs();
      c.emit_one(k & 1);
      std::string dump = run_pass();
      dumps[k] = dump.substr(0, dump.find("\n\n", 12));
    }
    EXPECT_NE(dumps[0], dumps[1]) << c.name << "\n" << dumps[0] << dumps[1];
    EXPECT_EQ(dumps[0], dumps[2]) << c.name;
    EXPECT_EQ(dumps[1], dumps[3]) << c.name;
  }
}

/* A register in an address is charged for the classes that can hold an
   address: a pseudo there has its costs changed, a hard register (the
   frame pointer) changes nobody's, the loaded pseudo's least of all. */
TEST_F(Regclass, AnAddressChargesItsPseudoRegister)
{
  std::string lines[2][2];
  for (int pseudo_base = 0; pseudo_base < 2; pseudo_base++) {
    free_emission_state();
    init_function_emission_state();
    reset_class_costs();
    rtx p = gen_reg_rtx(DImode), q = gen_reg_rtx(DImode);
    emit(set(p, cint(64)));
    rtx mem = alloc_rtx_node(MEM);
    mem->mode = DImode;
    mem_address(mem) = make_rtx_ee(PLUS, DImode, pseudo_base ? p : frame_pointer_rtx(), cint(8));
    mem_attrs(mem) = nullptr;
    emit(set(q, mem), pseudo_base ? p : nullptr);
    std::string dump = run_pass();
    for (int k = 0; k < 2; k++) {
      std::string head = "  Register " + std::to_string(reg_number(k ? q : p)) + " costs:";
      size_t at = dump.find(head);
      ASSERT_NE(at, std::string::npos) << dump;
      lines[pseudo_base][k] = dump.substr(at, dump.find('\n', at) - at);
    }
  }
  EXPECT_NE(lines[0][0], lines[1][0]) << lines[0][0] << "\n" << lines[1][0];
  EXPECT_EQ(lines[0][1], lines[1][1]);
}

/* The letters of an asm input as the preferences read them: '*' hides the
   letter after it, '?' makes its alternative dearer, a lone digit takes
   the class of the operand it names. */
TEST_F(Regclass, ConstraintLettersOfAnAsmInput)
{
  struct letter_case {
    const char *first, *second; /* the two inputs' constraints */
    reg_class first_class, second_class;
  };
  const letter_case cases[] = {
      {"a", "d", AREG, DREG},      {"*ad", "d*a", DREG, DREG}, {"?a,d", "c,c", DREG, CREG},
      {"a,?d", "c,c", AREG, CREG}, {"S", "0", SIREG, SIREG},   {"D,c", "0,0", DIREG, DIREG},
  };
  for (const letter_case &c : cases) {
    free_emission_state();
    init_function_emission_state();
    reset_class_costs();
    rtx x = gen_reg_rtx(DImode), y = gen_reg_rtx(DImode);
    rtx_vector *inputs = rtx_vector_from_args(2, x, y);
    rtx_vector *texts = rtx_vector_from_args(2, make_rtx_s(ASM_INPUT, DImode, c.first),
                                             make_rtx_s(ASM_INPUT, DImode, c.second));
    emit_insn_at_end(
        make_rtx_ssiEEsi(ASM_OPERANDS, VOIDmode, "insn", "", 0, inputs, texts, "t.c", 1));
    std::string dump = run_pass();
    EXPECT_EQ(pseudo_first_choice_class(reg_number(x)), c.first_class)
        << c.first << " " << c.second << "\n"
        << dump;
    EXPECT_EQ(pseudo_first_choice_class(reg_number(y)), c.second_class)
        << c.first << " " << c.second << "\n"
        << dump;
  }
}

/* A pseudo's costs stop at the largest value and stay there, each later
   amount added to the stopped sum: 300 asm inputs that no alternative
   lets it take (each adds 10,000 times the weight to every cost) pass the
   limit, and a copy from a dying ax after them takes 1,000 from it.  A
   pseudo with few uses is summed exactly. */
TEST_F(Regclass, CostsStopAtTheLargestValueAndGoOnFromThere)
{
  for (int uses : {2, 300}) {
    free_emission_state();
    init_function_emission_state();
    reset_class_costs();
    rtx x = gen_reg_rtx(DImode);
    for (int i = 0; i < uses; i++) {
      rtx_vector *inputs = rtx_vector_from_args(1, x);
      rtx_vector *texts = rtx_vector_from_args(1, make_rtx_s(ASM_INPUT, DImode, "i"));
      emit_insn_at_end(
          make_rtx_ssiEEsi(ASM_OPERANDS, VOIDmode, "insn", "", 0, inputs, texts, "t.c", 1));
    }
    rtx ax = reg(DImode, 0);
    emit(set(x, ax), ax);
    std::string dump = run_pass();
    std::string expected = uses == 2 ? " AREG:19999000 " : " AREG:2147482647 ";
    EXPECT_NE(dump.find(expected), std::string::npos) << uses << "\n" << dump;
  }
}

} // namespace
