/* Tests of the per-function constant pool: sharing by key, labels and
   offsets, the VOID-mode case, the written entries and the difference of
   two constants of one base. */
#include "config/i386/i386.h"
#include "expand/expand.h"
#include "output/output.h"
#include "rtl/rtl.h"
#include "toplevel/toplevel.h"
#include "tests/test-helpers.h"
#include "tests/tree/tree-test-setup.h"

#include <string.h>
#include <string>

namespace {

// Places constants in the pool of a function record and checks the MEMs that come back, the
// entries behind them and the assembler text. A constant goes through place_in_constant_pool, an
// insn may then refer to its MEM, and output_constant_pool writes the entries that insns use. The
// cases share global state set up before each one: the current function record, the insn chain,
// the assembler stream and the chain of real constants. References must be emitted before the pool
// is written, because writing empties its entry list.
rtx cint(int64_t v) { return make_shared_const_int(v); }

// The pool hangs off the function record, which is a member here, so each case starts with an
// empty pool.
struct Pool : TreeTest {
  memory_stream out;
  function_record record = {};
  function_record *saved_record = nullptr;
  void SetUp() override
  {
    TreeTest::SetUp();
    // These tables outlive a single case, so they are built just when no earlier case has done it.
    if (!mem_attributes_table)
      init_shared_rtl_constants(1);
    init_function_emission_state();
    assembler_stream = memory_stream_open(out);
    reset_current_section();
    target_flag_word = 0x3554031;
    saved_record = current_function_record;
    // From here on constants go into this record's pool; the previous record is kept so that
    // TearDown can put it back.
    current_function_record = &record;
    start_function("f");
  }
  void TearDown() override
  {
    free_function_constant_pool(&record);
    // The global must stop pointing at the member record before the object that holds it is
    // destroyed.
    current_function_record = saved_record;
    memory_stream_close(out);
    assembler_stream = nullptr;
    function_being_compiled = nullptr;
    clear_real_constant_chain();
    free_emission_state();
  }
  void start_function(const char *name)
  {
    function_being_compiled = make_decl_node(FUNCTION_DECL, id(name), nullptr);
  }
  std::string output() { return memory_stream_text(out); }
  static rtx df(double v)
  {
    // The double is copied bit for bit, not converted: 1.0 gives the word 0x3ff0000000000000.
    uint64_t bits;
    memcpy(&bits, &v, sizeof bits);
    return make_real_constant_rtx(DFmode, real_from_df_word(bits));
  }
  static rtx use(rtx mem)
  {
    // Loads the MEM into a new register of its own mode. This is enough to make the entry count as
    // used when the pool is written.
    return emit_insn_at_end(make_rtx_ee(SET, VOIDmode, gen_reg_rtx(rtx_mode_of(mem)), mem));
  }
  static int label_of(rtx mem)
  {
    // Skips the three characters "*LC" and reads the rest, so "*LC12" gives 12.
    return atoi(symbol_name(mem_address(mem)) + 3);        /* "*LC<n>" */
  }
};

TEST_F(Pool, EqualConstantsShareOneEntry)
{
  rtx a = place_in_constant_pool(DFmode, df(2.5));
  rtx b = place_in_constant_pool(DFmode, df(2.5));
  EXPECT_EQ(a, b);
  EXPECT_EQ(rtx_mode_of(a), DFmode);
  rtx symbol = mem_address(a);
  EXPECT_EQ(rtx_code_of(symbol), SYMBOL_REF);
  EXPECT_TRUE(symbol->unchanging);              /* the constant-pool mark */
  EXPECT_TRUE(a->unchanging);
  EXPECT_EQ(pool_constant_mode(symbol), DFmode);
  // This compares pointers, so it also needs df(2.5) to give the same rtx again within one
  // function.
  EXPECT_EQ(pool_constant_value(symbol), df(2.5));
  EXPECT_EQ(record.constant_pool_state->first, record.constant_pool_state->last);
  EXPECT_TRUE(record.uses_constant_pool);
  /* The same value in another mode is another entry. */
  EXPECT_NE(place_in_constant_pool(DImode, cint(7)), place_in_constant_pool(SImode, cint(7)));
}

/* The function's real constants are shared through a chain that a
   collection must keep whole, even for a constant no insn uses. */
TEST_F(Pool, RealConstantsStayShareableAcrossACollection)
{
  rtx a = df(7.25);
  // Nothing keeps this result; the chain alone refers to it when the collection runs.
  df(8.5);
  quiet_flag = 1;
  uint64_t threshold = kol_collection_threshold;
  // A threshold of zero with one byte counted as allocated makes a collection due at once.
  kol_collection_threshold = 0;
  kol_allocated_bytes = 1;
  kol_collect_if_due();
  kol_collection_threshold = threshold;
  // These allocations reuse memory the collection freed. Had 7.25 been freed, its rtx would
  // probably now be one of these DImode constants, which the code and mode checks below would
  // show.
  for (int i = 0; i < 20000; i++)
    make_rtx_0www(CONST_DOUBLE, DImode, i, 0, 0);
  rtx b = df(7.25);
  EXPECT_EQ(b, a);
  ASSERT_EQ(b->code, CONST_DOUBLE);
  EXPECT_EQ(b->mode, DFmode);
}

TEST_F(Pool, AnotherFunctionGetsItsOwnEntry)
{
  rtx a = place_in_constant_pool(DFmode, df(1.25));
  // This record lives on the stack, so its pool is freed and the global is pointed back at the
  // member record before the case ends.
  function_record other = {};
  current_function_record = &other;
  start_function("g");
  rtx b = place_in_constant_pool(DFmode, df(1.25));
  free_function_constant_pool(&other);
  current_function_record = &record;
  EXPECT_NE(a, b);
  // Labels must differ between functions too, since both pools go into one assembler file.
  EXPECT_NE(label_of(a), label_of(b));
}

TEST_F(Pool, OffsetsFollowAlignment)
{
  // The SImode entry takes bytes 0 to 3. The DFmode entry needs 8-byte alignment, so offset 4 is
  // rounded up to 8, and the pool ends at 8 + 8 = 16. Offsets are in bytes, while align is in
  // bits.
  place_in_constant_pool(SImode, cint(123456));
  place_in_constant_pool(DFmode, df(3.0));
  pool_entry *si = record.constant_pool_state->first, *d = si->next;
  EXPECT_EQ(si->offset, 0);
  EXPECT_EQ(d->offset, 8);
  EXPECT_EQ(d->align, 64);
  EXPECT_EQ(record.constant_pool_state->offset, 16);
}

TEST_F(Pool, VoidModeIsPlacedAsAWord)
{
  rtx mem = place_in_constant_pool(VOIDmode, cint(0x123456789));
  EXPECT_EQ(rtx_mode_of(mem), DImode);
  EXPECT_EQ(pool_constant_mode(mem_address(mem)), DImode);
  EXPECT_EQ(record.constant_pool_state->offset, 8);
  // The entry is filed under DImode, the mode chosen for it, so a later DImode request finds it.
  EXPECT_EQ(mem, place_in_constant_pool(DImode, cint(0x123456789)));
  use(mem);
  output_constant_pool("f", function_being_compiled);
  std::string text = output();
  std::string label = "LC" + std::to_string(label_of(mem)) + ":\n";
  EXPECT_NE(text.find("\t.align 8\n" + label + "\t.quad\t4886718345\n"), std::string::npos) << text;
}

TEST_F(Pool, OnlyUsedEntriesAreWritten)
{
  rtx unused = place_in_constant_pool(DFmode, df(4.0));
  rtx used = place_in_constant_pool(DImode, cint((int64_t) 1 << 40));
  use(used);
  output_constant_pool("f", function_being_compiled);
  std::string text = output();
  EXPECT_EQ(text.find("LC" + std::to_string(label_of(unused)) + ":"), std::string::npos) << text;
  EXPECT_NE(text.find("LC" + std::to_string(label_of(used)) + ":\n\t.quad\t1099511627776\n"),
            std::string::npos) << text;
  // Writing empties the entry list, for the unused entry as well as the used one.
  EXPECT_EQ(record.constant_pool_state->first, nullptr);
  /* The symbol still answers after the pool is written. */
  EXPECT_EQ(pool_constant_value(mem_address(used)), cint((int64_t) 1 << 40));
}

/* An entry used deep in a PARALLEL is written, among insns without a
   symbol; one named only in an insn's notes is not (the patterns are
   what the marking walks). */
TEST_F(Pool, EntriesUsedDeepInAPatternAreWrittenAndNotesAreNotLookedAt)
{
  rtx deep = place_in_constant_pool(DFmode, df(3.0));
  rtx noted = place_in_constant_pool(DFmode, df(5.0));
  emit_insn_at_end(make_rtx_ee(SET, VOIDmode, gen_reg_rtx(SImode), cint(1)));
  rtx sum = make_rtx_ee(PLUS, DFmode, gen_reg_rtx(DFmode), deep);
  // The MEM sits in the second element, inside the PLUS that is the source of the SET, so the walk
  // must go through vectors as well as operands.
  rtx_vector *v = rtx_vector_from_args(2, make_rtx_e(CLOBBER, VOIDmode, gen_reg_rtx(CCmode)),
                                       make_rtx_ee(SET, VOIDmode, gen_reg_rtx(DFmode), sum));
  emit_insn_at_end(make_rtx_E(PARALLEL, VOIDmode, v));
  rtx plain =
      emit_insn_at_end(make_rtx_ee(SET, VOIDmode, gen_reg_rtx(DFmode), gen_reg_rtx(DFmode)));
  // The insn's own pattern names no pool symbol; the note is the one place where this entry
  // appears.
  set_unique_reg_note(plain, REG_EQUAL, noted);
  output_constant_pool("f", function_being_compiled);
  std::string text = output();
  EXPECT_NE(text.find("LC" + std::to_string(label_of(deep)) + ":"), std::string::npos) << text;
  EXPECT_EQ(text.find("LC" + std::to_string(label_of(noted)) + ":"), std::string::npos) << text;
}

TEST_F(Pool, RealEntriesAreWrittenAsWords)
{
  use(place_in_constant_pool(DFmode, df(1.0)));
  output_constant_pool("f", function_being_compiled);
  std::string text = output();
  // The low word comes first: 1.0 is 0x3ff00000 above 0, and 0x3ff00000 is 1072693248.
  EXPECT_NE(text.find("\t.long\t0\n\t.long\t1072693248\n"), std::string::npos) << text;
}

TEST_F(Pool, VectorsDifferingInOneElementAreTwoEntries)
{
  // Each call makes a new vector, so the matches below have to come from the elements.
  auto vec = [](int64_t a, int64_t b) {
    rtx v = gen_rtx(CONST_VECTOR, V2SImode, rtx_vector_from_args(2, cint(a), cint(b)));
    return v;
  };
  rtx a = place_in_constant_pool(V2SImode, vec(1, 2));
  rtx b = place_in_constant_pool(V2SImode, vec(1, 3));
  rtx c = place_in_constant_pool(V2SImode, vec(1, 2));
  EXPECT_NE(a, b);
  EXPECT_EQ(a, c);
  // Two different vectors may share a hash value, but then the key comparison must tell them
  // apart. What is ruled out is both holding together.
  EXPECT_NE(rtx_constant_hash(V2SImode, vec(1, 2)) == rtx_constant_hash(V2SImode, vec(1, 3))
                && rtx_constant_matches_key_p(V2SImode, vec(1, 3), build_rtx_constant_key(V2SImode, vec(1, 2))),
            true);
}

TEST_F(Pool, LabelAddressesAreKeptAndCompareByLabel)
{
  rtx label = new_code_label();
  rtx ref = make_rtx_u00(LABEL_REF, VOIDmode, label);
  rtx mem = place_in_constant_pool(DImode, ref);
  EXPECT_TRUE(label->in_struct);                /* preserved */
  // This second LABEL_REF is a different rtx for the same label, yet it finds the first entry.
  EXPECT_EQ(mem, place_in_constant_pool(DImode, make_rtx_u00(LABEL_REF, VOIDmode, label)));
}

TEST_F(Pool, DifferenceOfOneBase)
{
  const char *name = pool_string_copy("x", 1);
  // Builds the address x + n anew on each call, with a separate SYMBOL_REF that has the same name.
  auto at = [&](int64_t n) {
    rtx s = make_rtx_s(SYMBOL_REF, DImode, name);
    return make_rtx_e(CONST, DImode, make_rtx_ee(PLUS, DImode, s, cint(n)));
  };
  // (x + 8) - (x + 3) loses its base and leaves the constant 5.
  rtx folded = fold_same_base_difference(make_rtx_ee(MINUS, DImode, at(8), at(3)));
  EXPECT_EQ(folded, cint(5));
  rtx other = make_rtx_s(SYMBOL_REF, DImode, pool_string_copy("y", 1));
  rtx minus = make_rtx_ee(MINUS, DImode, at(8), other);
  // With different bases the very same rtx comes back, not a rebuilt one.
  EXPECT_EQ(fold_same_base_difference(minus), minus);
}

}  // namespace
