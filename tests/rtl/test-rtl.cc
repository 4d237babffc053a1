/* Tests of the rtx data model: the code tables, node and vector making,
   gen_rtx, copying and structural equality. */
#include "tests/rtl/rtl-test-env.h"

namespace {

// Each row pins a code's number, printed name, operand format and class. Adding or moving a code
// ahead of a listed one shifts its number and fails here, as does changing one letter of a listed
// format.
TEST(RtxTables, RepresentativeCodes)
{
  static const struct {
    rtx_code code;
    int number;
    const char *name, *format;
    char cls;
  } cases[] = {
    {UNKNOWN, 0, "UnKnown", "*", 'x'},
    {EXPR_LIST, 3, "expr_list", "ee", 'x'},
    {INSN_LIST, 4, "insn_list", "ue", 'x'},
    {MATCH_OPERAND, 5, "match_operand", "iss", 'm'},
    {DEFINE_INSN_AND_SPLIT, 16, "define_insn_and_split", "sEsTsESV", 'x'},
    {ADDRESS, 25, "address", "e", 'm'},
    {INSN, 32, "insn", "iuueiee", 'i'},
    {JUMP_INSN, 33, "jump_insn", "iuueiee0", 'i'},
    {CALL_INSN, 34, "call_insn", "iuueieee", 'i'},
    {CODE_LABEL, 36, "code_label", "iuu00iss", 'x'},
    {NOTE, 37, "note", "iuu0ni", 'x'},
    {ASM_OPERANDS, 41, "asm_operands", "ssiEEsi", 'x'},
    {RETURN, 51, "return", "", 'x'},
    {CONST_INT, 54, "const_int", "w", 'o'},
    {CONST_DOUBLE, 55, "const_double", "0www", 'o'},
    {CONST_VECTOR, 56, "const_vector", "E", 'x'},
    {VALUE, 60, "value", "0", 'o'},
    {REG, 61, "reg", "i0", 'o'},
    {SUBREG, 63, "subreg", "ei", 'x'},
    {MEM, 66, "mem", "e0", 'o'},
    {LABEL_REF, 67, "label_ref", "u00", 'o'},
    {IF_THEN_ELSE, 72, "if_then_else", "eee", '3'},
    {COMPARE, 74, "compare", "ee", '2'},
    {PLUS, 75, "plus", "ee", 'c'},
    {MINUS, 76, "minus", "ee", '2'},
    {PRE_DEC, 96, "pre_dec", "e", 'a'},
    {NE, 102, "ne", "ee", '<'},
    {LTGT, 119, "ltgt", "ee", '<'},
    {SIGN_EXTEND, 120, "sign_extend", "e", '1'},
    {ZERO_EXTRACT, 133, "zero_extract", "eee", 'b'},
    {LO_SUM, 135, "lo_sum", "ee", 'o'},
    {RANGE_INFO, 136, "range_info", "uuEiiiiiibbii", 'x'},
    {SS_PLUS, 146, "ss_plus", "ee", 'c'},
    {PHI, 152, "phi", "E", 'x'},
  };
  for (const auto &c : cases) {
    // Puts the code's name into the message of a failing check, since the checks below would
    // otherwise not say which row they were on.
    SCOPED_TRACE(c.name);
    EXPECT_EQ((int) c.code, c.number);
    EXPECT_STREQ(rtx_name(c.code), c.name);
    EXPECT_STREQ(rtx_format(c.code), c.format);
    // A node has one operand slot per format letter, so "ssiEEsi" gives 7 and the empty format of
    // RETURN gives 0.
    EXPECT_EQ(rtx_length(c.code), (int) strlen(c.format));
    EXPECT_EQ(rtx_class(c.code), c.cls);
  }
}

TEST(RtxTables, OnlyTheThreeInsnCodesHaveClassI)
{
  // Comparing two truth values checks both directions: the three codes must have class 'i', and no
  // other code may. CODE_LABEL and NOTE also stand in the insn chain, yet their class is 'x'.
  for (int code = 0; code < NUM_RTX_CODE; code++)
    EXPECT_EQ(rtx_class(code) == 'i',
              code == INSN || code == JUMP_INSN || code == CALL_INSN)
        << rtx_name(code);
}

TEST(RtxTables, NoteAndRegNoteNames)
{
  EXPECT_STREQ(note_kind_names[0], "");
  // Note kinds are negative, so the name table is indexed by kind plus 100.
  // NOTE_INSN_EH_REGION_BEG, at -86, therefore belongs to index 14, and the literal 21 below
  // stands for kind -79.
  EXPECT_STREQ(note_kind_names[NOTE_INSN_DELETED + 100], "NOTE_INSN_DELETED");
  EXPECT_STREQ(note_kind_names[NOTE_INSN_DELETED_LABEL + 100],
               "NOTE_INSN_DELETED_LABEL");
  EXPECT_STREQ(note_kind_names[21], "NOTE_INSN_EXPECTED_VALUE");
  EXPECT_EQ(NOTE_INSN_EH_REGION_BEG, -86);
  EXPECT_STREQ(reg_note_kind_names[0], "");
  EXPECT_STREQ(reg_note_kind_names[REG_DEAD], "REG_DEAD");
  EXPECT_EQ(REG_BR_PROB, 16);
  EXPECT_EQ(REG_EH_REGION, 23);
  EXPECT_STREQ(reg_note_kind_names[30], "REG_VTABLE_REF");
}

TEST(ModeTables, MaskComponentAndAlignment)
{
  EXPECT_EQ(mode_mask(QImode), 0xffu);
  EXPECT_EQ(mode_mask(SImode), 0xffffffffu);
  EXPECT_EQ(mode_mask(DImode), ~(uint64_t) 0);
  // The mask is a 64-bit value, so a mode wider than that gets all 64 bits set, the same mask as
  // DImode.
  EXPECT_EQ(mode_mask(TImode), ~(uint64_t) 0);
  EXPECT_EQ(mode_mask(BImode), 1u);
  EXPECT_EQ(mode_component(DCmode), DFmode);
  // VOIDmode is the answer for a mode that has no component, such as a plain integer mode.
  EXPECT_EQ(mode_component(SImode), VOIDmode);
  // Alignments are in bits and don't simply follow the mode's size: XFmode needs just 32, OImode
  // gets the same 128 as TFmode, and DCmode aligns like its DFmode component. Modes without a size
  // of their own give 1, not 0.
  static const struct { machine_mode mode; unsigned align; } aligns[] = {
    {QImode, 8}, {SImode, 32}, {DImode, 64}, {XFmode, 32}, {TFmode, 128},
    {OImode, 128}, {DCmode, 64}, {VOIDmode, 1}, {BLKmode, 1}};
  for (const auto &c : aligns)
    EXPECT_EQ(mode_natural_alignment(c.mode), c.align) << mode_name(c.mode);
  EXPECT_EQ(mode_of_size_in_class(64, MODE_CLASS_FLOAT), DFmode);
  // A size with no mode in the class yields VOIDmode. BImode has a one-bit mask, but the search of
  // the integer class does not return it.
  EXPECT_EQ(mode_of_size_in_class(1, MODE_CLASS_INT), VOIDmode);
}

class RtxModel : public RtlTest {};

TEST_F(RtxModel, ConstructorsFillEverySlotAndClearTheHeader)
{
  rtx r = reg(SImode, 3);
  rtx x = make_rtx_ee(PLUS, SImode, r, cint(4));
  EXPECT_EQ(x->code, PLUS);
  EXPECT_EQ(x->mode, SImode);
  EXPECT_EQ(rtx_op(x, 0), r);
  EXPECT_EQ(rtx_op(x, 1), cint(4));
  EXPECT_FALSE(x->volatil || x->used || x->jump_flag || x->frame_related);
  rtx label_ref = make_rtx_u00(LABEL_REF, VOIDmode, r);
  // Slots with format letter '0' are not passed to the constructor, which must clear them itself;
  // otherwise a new node would carry whatever its memory held before.
  EXPECT_EQ(rtx_wide_op(label_ref, 1), 0);
  EXPECT_EQ(rtx_wide_op(label_ref, 2), 0);
  rtx scratch = make_rtx_0(SCRATCH, DImode);
  EXPECT_EQ(rtx_wide_op(scratch, 0), 0);
  rtx unspec = make_rtx_Ei(UNSPEC, SImode, rtx_vector_from_args(1, r), 7);
  EXPECT_EQ(rtx_int_op(unspec, 1), 7);
  EXPECT_EQ(rtx_vec_length(unspec, 0), 1);
}

TEST_F(RtxModel, VectorsOfLengthZero)
{
  rtx r = reg(SImode, 1);
  // The two filling builders turn a count of zero into a null vector, while alloc_rtx_vector
  // returns a real vector whose count is 0. Code that reads vectors can meet both forms.
  EXPECT_EQ(rtx_vector_from_args(0), nullptr);
  EXPECT_EQ(rtx_vector_from_array(0, &r), nullptr);
  rtx_vector *empty = alloc_rtx_vector(0);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->count, 0);
  rtx_vector *three = alloc_rtx_vector(3);
  EXPECT_EQ(three->elem[2], nullptr);
}

TEST_F(RtxModel, GenRtxForwardsSharedKindsAndWalksTheFormat)
{
  // A CONST_INT comes from the shared constants, so the requested DImode is dropped and the node
  // is the very one cint returns, with VOIDmode.
  EXPECT_EQ(gen_rtx(CONST_INT, DImode, (int64_t) 5), cint(5));
  EXPECT_EQ(cint(5)->mode, VOIDmode);
  EXPECT_EQ(gen_rtx(REG, DImode, STACK_POINTER_REGNUM), stack_pointer_rtx());
  rtx address = reg(DImode, 60);
  rtx mem = gen_rtx(MEM, SImode, address);
  EXPECT_EQ(mem->code, MEM);
  EXPECT_EQ(mem_address(mem), address);
  EXPECT_EQ(mem_attrs(mem), nullptr);
  rtx subreg = gen_rtx(SUBREG, QImode, address, 0);
  EXPECT_EQ(subreg_inner(subreg), address);
  EXPECT_EQ(subreg_byte(subreg), 0);
  rtx asm_op = gen_rtx(ASM_OPERANDS, VOIDmode, "mov", "=r", 0,
                       (rtx_vector *) nullptr, (rtx_vector *) nullptr, "f.c",
                       12);
  EXPECT_STREQ(rtx_str_op(asm_op, 0), "mov");
  EXPECT_EQ(rtx_int_op(asm_op, 6), 12);
  // The format "0www" has three wide words but two values are given here; the third word must read
  // as 0.
  rtx dbl = gen_rtx(CONST_DOUBLE, VOIDmode, (int64_t) 1, (int64_t) 2);
  EXPECT_EQ(const_double_word(dbl, 0), 1);
  EXPECT_EQ(const_double_word(dbl, 1), 2);
  EXPECT_EQ(const_double_word(dbl, 2), 0);
}

TEST_F(RtxModel, CopyRtxKeepsSharedNodesShared)
{
  rtx r = reg(DImode, 60);
  rtx sym = make_rtx_s(SYMBOL_REF, DImode, "x");
  EXPECT_EQ(copy_rtx(r), r);
  EXPECT_EQ(copy_rtx(cint(1000)), cint(1000));
  EXPECT_EQ(copy_rtx(sym), sym);
  // A CONST of a symbol plus an integer counts as shared and comes back as the same node. The
  // difference of two symbols below does not: its CONST and MINUS are copied, while the symbols
  // inside stay shared.
  rtx sum = make_rtx_e(CONST, DImode, make_rtx_ee(PLUS, DImode, sym, cint(4)));
  EXPECT_EQ(copy_rtx(sum), sum);
  rtx sym2 = make_rtx_s(SYMBOL_REF, DImode, "y");
  rtx diff = make_rtx_e(CONST, DImode, make_rtx_ee(MINUS, DImode, sym, sym2));
  rtx diff_copy = copy_rtx(diff);
  EXPECT_NE(diff_copy, diff);
  EXPECT_NE(rtx_op(diff_copy, 0), rtx_op(diff, 0));
  EXPECT_EQ(rtx_op(rtx_op(diff_copy, 0), 0), sym);
  EXPECT_EQ(rtx_op(rtx_op(diff_copy, 0), 1), sym2);
}

TEST_F(RtxModel, CopyOfMemSharesAttributesButNotAddress)
{
  rtx mem = make_mem_rtx(SImode, make_rtx_ee(PLUS, DImode, reg(DImode, 60),
                                             cint(8)));
  assign_mem_align(mem, 32);
  // Set so that the last check shows the copy clearing the flag rather than finding it clear
  // already.
  mem->used = 1;
  rtx copy = copy_rtx(mem);
  EXPECT_NE(copy, mem);
  EXPECT_NE(mem_address(copy), mem_address(mem));
  EXPECT_TRUE(rtx_equal_p(mem_address(copy), mem_address(mem)));
  EXPECT_EQ(mem_attrs(copy), mem_attrs(mem));
  EXPECT_FALSE(copy->used);
}

TEST_F(RtxModel, CopiedInsnLosesFrameRelatedFlag)
{
  rtx insn = new_insn_node(set(reg(SImode, 60), cint(1)));
  insn->frame_related = 1;
  insn->volatil = 1;
  rtx copy = copy_rtx(insn);
  EXPECT_FALSE(copy->frame_related);
  // Shows that the other header flags are carried over, so frame_related is dropped on purpose and
  // not lost with the whole header.
  EXPECT_TRUE(copy->volatil);
  EXPECT_NE(insn_pattern(copy), insn_pattern(insn));
}

TEST_F(RtxModel, CopyTopLevelSharesOperandsAndDropsSomeFlags)
{
  rtx s = set(reg(SImode, 60), make_rtx_ee(PLUS, SImode, reg(SImode, 61),
                                           cint(1)));
  s->jump_flag = s->call_flag = s->used = 1;
  s->unchanging = s->in_struct = 1;
  rtx copy = copy_rtx_top_level(s);
  EXPECT_NE(copy, s);
  // Pointer equality is meant here: just the SET node is new, so changing an operand in place
  // through the copy also changes the original.
  EXPECT_EQ(set_dest(copy), set_dest(s));
  EXPECT_EQ(set_src(copy), set_src(s));
  EXPECT_FALSE(copy->jump_flag || copy->call_flag || copy->used);
  EXPECT_TRUE(copy->unchanging && copy->in_struct);
}

TEST_F(RtxModel, EqualityRules)
{
  // Two separate arrays guarantee different addresses for the same text, which equal string
  // literals would not. Symbol names are compared by address, so a and b differ although both read
  // "name".
  static char name1[] = "name", name2[] = "name";
  rtx a = make_rtx_s(SYMBOL_REF, DImode, name1);
  rtx b = make_rtx_s(SYMBOL_REF, DImode, name2);
  EXPECT_FALSE(rtx_equal_p(a, b));
  EXPECT_TRUE(rtx_equal_p(a, make_rtx_s(SYMBOL_REF, DImode, symbol_name(a))));

  rtx m1 = make_mem_rtx(SImode, reg(DImode, 60));
  rtx m2 = make_mem_rtx(SImode, reg(DImode, 60));
  // Memory attributes such as alignment take no part in equality, but the mode does.
  assign_mem_align(m2, 32);
  EXPECT_TRUE(rtx_equal_p(m1, m2));
  EXPECT_FALSE(rtx_equal_p(m1, make_mem_rtx(DImode, reg(DImode, 60))));

  // Two separate nodes for the same hard register, so that the flag can be set on one of them.
  rtx r0 = reg(DImode, 0), r0v = reg(DImode, 0);
  r0v->integrated = 1;
  function_value_flag_matters = 1;
  EXPECT_FALSE(rtx_equal_p(r0, r0v));
  // Puts the global switch back to 0 as well as testing that the integrated flag is then ignored;
  // left at 1 it would affect later comparisons.
  function_value_flag_matters = 0;
  EXPECT_TRUE(rtx_equal_p(r0, r0v));

  // Separate SCRATCH or CONST_DOUBLE nodes compare unequal even when their contents agree.
  EXPECT_FALSE(rtx_equal_p(make_rtx_0(SCRATCH, DImode),
                           make_rtx_0(SCRATCH, DImode)));
  EXPECT_FALSE(rtx_equal_p(new_const_double(VOIDmode, 1, 2),
                           new_const_double(VOIDmode, 1, 2)));
  EXPECT_FALSE(rtx_equal_p(nullptr, r0));

  rtx p1 = make_rtx_E(PARALLEL, VOIDmode,
                      rtx_vector_from_args(2, set(r0, cint(1)),
                                           make_rtx_e(CLOBBER, VOIDmode, r0)));
  // A deep copy is needed, because replacing an element of p2 below must leave p1's vector
  // unchanged.
  rtx p2 = copy_rtx(p1);
  EXPECT_TRUE(rtx_equal_p(p1, p2));
  rtx_vec_elt(p2, 0, 1) = make_rtx_e(USE, VOIDmode, r0);
  EXPECT_FALSE(rtx_equal_p(p1, p2));
  // A null vector and an allocated one of count 0 are equal, so both ways of writing an empty
  // vector are interchangeable here.
  EXPECT_TRUE(rtx_equal_p(make_rtx_E(PARALLEL, VOIDmode, nullptr),
                          make_rtx_E(PARALLEL, VOIDmode, alloc_rtx_vector(0))));
}

TEST_F(RtxModel, UnhandledFormatLettersAreInternalErrors)
{
  // A NOTE's format is "iuu0ni", and copy_rtx has no handling for its 'n' slot. EXPECT_EXIT runs
  // the failing call in a child process, so the test goes on to the second case.
  rtx note = emit_note_at_end(nullptr, NOTE_INSN_DELETED);
  EXPECT_EXIT(copy_rtx(note), ::testing::ExitedWithCode(1),
              "Internal compiler error in copy_rtx");
  /* DEFINE_INSN's format holds 'T' and 'V', which gen_rtx cannot take. */
  EXPECT_EXIT(gen_rtx(DEFINE_INSN, VOIDmode, "", nullptr, "", "", nullptr),
              ::testing::ExitedWithCode(1),
              "Internal compiler error in gen_rtx, at emit-rtl.c:589");
}

}
