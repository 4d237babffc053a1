/* tests/passes/test-reload-driver.cc: the pieces of the reload pass entry
   and its final walk: the register dispositions dump, the check of the
   reloaded insns, the forgetting of stored reload-register contents and
   the call usage lists. */
#include "tests/passes/reload-fixture.h"
#include "passes/reload-internal.h"
#include "config/i386/i386.h"
#include "expand/expand.h"

#include <cstring>

namespace {

struct ReloadDriver : ReloadTest {
  unsigned char saved_ever_live[FIRST_PSEUDO_REGISTER];
  int saved_register_count = 0;
  void SetUp() override
  {
    ReloadTest::SetUp();
    saved_register_count = register_count;
    register_count = REGS;
    memcpy(saved_ever_live, hard_reg_ever_live, sizeof saved_ever_live);
    memset(hard_reg_ever_live, 0, sizeof hard_reg_ever_live);
    reload_register_count = REGS;
  }
  void TearDown() override
  {
    memcpy(hard_reg_ever_live, saved_ever_live, sizeof saved_ever_live);
    reload_register_count = 0;
    register_count = saved_register_count;
    reload_count = 0;
    ReloadTest::TearDown();
  }
  static std::string dispositions()
  {
    char *buffer = nullptr;
    size_t size = 0;
    FILE *stream = open_memstream(&buffer, &size);
    print_register_dispositions(stream);
    fclose(stream);
    std::string text(buffer, size);
    free(buffer);
    return text;
  }
};

TEST_F(ReloadDriver, DispositionsSixToALineThenTheHardRegistersUsed)
{
  int hard[] = {0, 3, 1, 4, 5, 2, 37};
  for (int i = 0; i < 7; i++)
    allocate(60 + i, hard[i]);
  hard_reg_ever_live[0] = hard_reg_ever_live[6] = hard_reg_ever_live[37] = 1;
  EXPECT_EQ(dispositions(), ";; Register dispositions:\n"
                            "60 in 0  61 in 3  62 in 1  63 in 4  64 in 5  65 in 2  \n"
                            "66 in 37  \n\n;; Hard regs used:  0 6 37\n\n");
}

TEST_F(ReloadDriver, DispositionsOfAFunctionWithoutAllocatedPseudos)
{
  EXPECT_EQ(dispositions(), ";; Register dispositions:\n\n\n;; Hard regs used: \n\n");
}

/* Recognised insns over hard registers pass; a pseudo, the frame pointer
   or an insn outside every pattern is found. */
TEST_F(ReloadDriver, CheckOfReloadedInsns)
{
  rtx first = emit(set(reg(DImode, 0), reg(DImode, 1)));
  raw_insn(make_rtx_e(USE, VOIDmode, reg(DImode, 3)));
  rtx uncached = raw_insn(set(reg(DImode, 4), reg(DImode, 5)));
  EXPECT_EQ(first_unreloaded_insn(first), nullptr);
  /* The check caches no insn code. */
  EXPECT_EQ(insn_icode(uncached), -1);
  rtx pseudo = raw_insn(set(reg(DImode, 0), reg(DImode, 60)));
  EXPECT_EQ(first_unreloaded_insn(first), pseudo);
  remove_insn(pseudo);
  rtx frame = raw_insn(set(reg(DImode, 0), mem_at(DImode, plus(frame_pointer_rtx(), cint(8)))));
  EXPECT_EQ(first_unreloaded_insn(first), frame);
  remove_insn(frame);
  rtx odd = raw_insn(set(reg(DImode, 0), make_rtx_ee(DIV, DImode, reg(DImode, 1),
                                                     reg(DImode, 2))));
  EXPECT_EQ(first_unreloaded_insn(first), odd);
}

/* A store into an output reload register of the current insn keeps what
   that register is known to hold; other stores forget it. */
TEST_F(ReloadDriver, StoresForgetRememberedContents)
{
  std::vector<rtx> remembered(REGS, nullptr);
  std::vector<char> output(REGS, 0);
  remembered_reload_reg = remembered.data();
  has_output_reload = output.data();
  valid_reload_regs = ((hard_reg_set) 1 << BX_REG) | ((hard_reg_set) 1 << CX_REG);
  output_reload_regs = (hard_reg_set) 1 << BX_REG;
  reload_count = 1;
  rtx store = emit(set(reg(DImode, 0), reg(DImode, 1)));
  reload_store_insn[BX_REG] = reload_store_insn[CX_REG] = store;
  rtx a = reg(DImode, 60), b = reg(DImode, 61);
  remembered[60] = remembered[61] = reg(DImode, CX_REG);
  output[61] = 1;
  forget_stored_reload_values(reg(DImode, BX_REG), nullptr, nullptr);
  forget_stored_reload_values(reg(DImode, CX_REG), nullptr, nullptr);
  forget_stored_reload_values(a, nullptr, nullptr);
  forget_stored_reload_values(gen_rtx_SUBREG(SImode, b, 0), nullptr, nullptr);
  EXPECT_EQ(valid_reload_regs, (hard_reg_set) 1 << BX_REG);
  EXPECT_NE(reload_store_insn[BX_REG], nullptr);
  EXPECT_EQ(reload_store_insn[CX_REG], nullptr);
  EXPECT_EQ(remembered[60], nullptr);
  EXPECT_NE(remembered[61], nullptr) << "the output of a reload of this insn";
  /* Without reloads in the insn nothing is kept. */
  reload_count = 0;
  forget_stored_reload_values(reg(DImode, BX_REG), nullptr, nullptr);
  forget_stored_reload_values(b, nullptr, nullptr);
  EXPECT_EQ(valid_reload_regs, 0u);
  EXPECT_EQ(remembered[61], nullptr);
  reload_store_insn[BX_REG] = reload_store_insn[CX_REG] = nullptr;
  remembered_reload_reg = nullptr;
  has_output_reload = nullptr;
}

/* A call's usage list names pseudos by their homes after reload. */
TEST_F(ReloadDriver, CallUsageNamesThePseudosHomes)
{
  rtx home = stack_pseudo(DImode, 60, 16);
  (void) home;
  constants[61] = cint(7);
  rtx usage = make_rtx_ee(EXPR_LIST, VOIDmode, make_rtx_e(USE, VOIDmode, reg(DImode, 60)),
                          make_rtx_ee(EXPR_LIST, VOIDmode,
                                      make_rtx_e(USE, VOIDmode, reg(DImode, 61)), nullptr));
  replace_pseudos_in_call_usage(&usage, VOIDmode, usage);
  EXPECT_EQ(rtx_op(list_value(usage), 0), mems[60]);
  EXPECT_EQ(rtx_op(list_value(list_next(usage)), 0), constants[61]);
}

/* An asm that clobbers st(1) and st(2) and may take "f" operands: both
   leave its live sets; an asm whose operands are all general keeps them,
   and st(3), which it does not clobber, stays either way. */
TEST_F(ReloadDriver, StackRegistersClobberedByAnAsmLeaveItsLiveSets)
{
  auto asm_insn = [](const char *constraint) {
    rtx in = reg(XFmode, FIRST_STACK_REG);
    rtx ops = make_rtx_ssiEEsi(ASM_OPERANDS, VOIDmode, "fxch", "", 0,
                               rtx_vector_from_args(1, in),
                               rtx_vector_from_args(1, make_rtx_s(ASM_INPUT, XFmode, constraint)),
                               "t.c", 1);
    rtx clobber1 = make_rtx_e(CLOBBER, VOIDmode, reg(XFmode, FIRST_STACK_REG + 1));
    rtx clobber2 = make_rtx_e(CLOBBER, VOIDmode, reg(XFmode, FIRST_STACK_REG + 2));
    return emit_insn_at_end(
        make_rtx_E(PARALLEL, VOIDmode, rtx_vector_from_args(3, ops, clobber1, clobber2)));
  };
  uint32_t saved_flags = target_flag_word;
  target_flag_word |= MASK_80387;
  rtx with_f = asm_insn("f"), with_r = asm_insn("r");
  insn_chain entries[2] = {};
  bitmap sets[4];
  for (int i = 0; i < 2; i++) {
    entries[i].insn = i ? with_r : with_f;
    entries[i].live_across = bitmap_init_head(&sets[2 * i]);
    entries[i].died_or_set = bitmap_init_head(&sets[2 * i + 1]);
    for (int r = FIRST_STACK_REG + 1; r <= FIRST_STACK_REG + 3; r++) {
      bitmap_add_bit(entries[i].live_across, (uint32_t) r);
      bitmap_add_bit(entries[i].died_or_set, (uint32_t) r);
    }
  }
  entries[0].next = &entries[1];
  entries[1].prev = &entries[0];
  insn_chain_head = &entries[0];
  fix_stack_asm_clobbers();
  insn_chain_head = nullptr;
  target_flag_word = saved_flags;
  for (int k = 0; k < 2; k++) {
    register_set set = k ? entries[0].died_or_set : entries[0].live_across;
    EXPECT_FALSE(bitmap_member_p(set, FIRST_STACK_REG + 1));
    EXPECT_FALSE(bitmap_member_p(set, FIRST_STACK_REG + 2));
    EXPECT_TRUE(bitmap_member_p(set, FIRST_STACK_REG + 3));
  }
  for (int r = FIRST_STACK_REG + 1; r <= FIRST_STACK_REG + 3; r++)
    EXPECT_TRUE(bitmap_member_p(entries[1].live_across, (uint32_t) r));
  for (bitmap &b : sets)
    bitmap_make_empty(&b);
}

/* The needs pass passes over an insn that only sets a pseudo to its
   constant equivalent, keeps a copy of the reloads of an insn that needs
   them in its entry, links that entry alone, and leaves the insn as it
   was. */
TEST_F(ReloadDriver, NeedsPassKeepsTheReloadsOfInsnsThatNeedThem)
{
  if (!reload_obstack_base) {
    obstack_init_default(&reload_obstack);
    reload_obstack_base = obstack_next_free(&reload_obstack);
  }
  int saved_pairs = eliminable_pair_count, saved_invariants = eliminable_invariant_count;
  eliminable_pair_count = eliminable_invariant_count = 0;
  for (int16_t &k : spill_reg_index)
    k = -1;
  constants[60] = cint(5);
  rtx a = stack_pseudo(DImode, 61, 8), b = stack_pseudo(DImode, 62, 16);
  rtx sets_constant = raw_insn(set(reg(DImode, 60), cint(5)));
  rtx needs = raw_insn(set(a, b));
  std::string before = printed(insn_pattern(needs));
  insn_chain entries[2] = {};
  entries[0].insn = sets_constant;
  entries[1].insn = needs;
  entries[0].next = &entries[1];
  entries[1].prev = &entries[0];
  entries[0].flags = entries[1].flags = insn_chain_needs_elimination;
  insn_chain_head = &entries[0];
  find_all_reload_needs(0);
  insn_chain_head = nullptr;
  EXPECT_EQ(reload_needing_chain, &entries[1]);
  EXPECT_EQ(entries[1].next_needing_reload, nullptr);
  EXPECT_EQ(entries[0].flags, 0);
  EXPECT_EQ(entries[1].flags, insn_chain_needs_reload);
  ASSERT_GT(entries[1].saved_reload_count, 0);
  EXPECT_EQ(entries[1].saved_reload_count, reload_count);
  const reload_record *saved = (const reload_record *) entries[1].saved_reloads;
  EXPECT_EQ(saved[0].reload_class, reload_records[0].reload_class);
  EXPECT_EQ(printed(insn_pattern(needs)), before);
  EXPECT_EQ(elimination_needed, 0);
  release_reload_obstack_to(reload_obstack_base);
  reload_needing_chain = nullptr;
  eliminable_pair_count = saved_pairs;
  eliminable_invariant_count = saved_invariants;
}

/* The final walk empties the sets of every entry it passes, those of an
   insn it gives no reloads and of a call among them: the release of the
   chain at the end of reload leaves them to it. */
TEST_F(ReloadDriver, FinalWalkEmptiesTheSetsOfEveryEntry)
{
  function_record *saved_record = current_function_record;
  function_record record{};
  current_function_record = &record;
  record.needed_stack_alignment = 64;
  record.preferred_stack_alignment = 128;
  ix86_init_machine_record(&record);
  int saved_pairs = eliminable_pair_count, saved_invariants = eliminable_invariant_count;
  int saved_required = frame_pointer_required;
  init_elimination_table();
  eliminable_pair_count = eliminable_invariant_count = 0;
  for (int16_t &k : spill_reg_index)
    k = -1;
  rtx copy = raw_insn(set(reg(DImode, 0), reg(DImode, 1)));
  rtx call =
      emit_call_insn_at_end(make_rtx_ee(CALL, VOIDmode, mem_at(QImode, reg(DImode, 2)), cint(0)));
  rtx last = raw_insn(set(reg(DImode, 3), reg(DImode, 0)));
  insn_chain entries[3] = {};
  bitmap sets[6];
  rtx insns[3] = {copy, call, last};
  for (int i = 0; i < 3; i++) {
    entries[i].insn = insns[i];
    entries[i].live_across = bitmap_init_head(&sets[2 * i]);
    entries[i].died_or_set = bitmap_init_head(&sets[2 * i + 1]);
    bitmap_add_bit(entries[i].live_across, 6);
    bitmap_add_bit(entries[i].live_across, 300);
    bitmap_add_bit(entries[i].died_or_set, (uint32_t) i);
    if (i)
      entries[i].prev = &entries[i - 1];
    if (i < 2)
      entries[i].next = &entries[i + 1];
  }
  reload_needing_chain = nullptr;
  insn_chain_head = &entries[0];
  reload_insns_as_needed(0);
  insn_chain_head = nullptr;
  for (bitmap &b : sets)
    EXPECT_EQ(b.first, nullptr);
  EXPECT_EQ(insn_next(copy), call);
  EXPECT_EQ(insn_next(call), last);
  eliminable_pair_count = saved_pairs;
  eliminable_invariant_count = saved_invariants;
  frame_pointer_required = saved_required;
  ix86_free_machine_record(&record);
  current_function_record = saved_record;
}

/* The final steps seek SUBREGs to resolve only when one was made since
   the function's record was: a copy of a SUBREG made before the record
   (in another function) counts, and so does one made for a lowpart. */
TEST_F(ReloadDriver, SubregsSoughtOnceOneWasMadeSinceTheRecord)
{
  function_record *saved = current_function_record;
  function_record record{};
  current_function_record = &record;
  rtx earlier = make_rtx_ei(SUBREG, SImode, reg(DImode, 100), 0);
  record.subreg_nodes_at_start = subreg_nodes_made;
  /* Nodes of other codes, made or copied, do not count. */
  rtx sum = copy_rtx(make_rtx_ee(PLUS, SImode, reg(SImode, 101), cint(4)));
  EXPECT_EQ(rtx_code_of(sum), PLUS);
  EXPECT_FALSE(reload_subregs_possible_p());
  rtx copy = copy_rtx(make_rtx_ee(PLUS, SImode, earlier, cint(4)));
  EXPECT_EQ(rtx_code_of(rtx_op(copy, 0)), SUBREG);
  EXPECT_NE(rtx_op(copy, 0), earlier);
  EXPECT_TRUE(reload_subregs_possible_p());
  record.subreg_nodes_at_start = subreg_nodes_made;
  EXPECT_FALSE(reload_subregs_possible_p());
  rtx low = simplify_gen_subreg(QImode, reg(SImode, 102), SImode, 0);
  EXPECT_EQ(rtx_code_of(low), SUBREG);
  EXPECT_TRUE(reload_subregs_possible_p());
  current_function_record = nullptr;
  EXPECT_TRUE(reload_subregs_possible_p());
  current_function_record = saved;
}

/* A main loop that does not settle ends in an internal error instead of
   running for ever (here: a limit of no rounds at all). */
TEST_F(ReloadDriver, MainLoopThatDoesNotSettleIsAnInternalError)
{
  EXPECT_DEATH(
      {
        function_record record{};
        current_function_record = &record;
        if (!reload_obstack_base) {
          obstack_init_default(&reload_obstack);
          reload_obstack_base = obstack_next_free(&reload_obstack);
        }
        pseudo_equiv_memory = nullptr;   /* reload makes its own arrays */
        reload_iteration_limit = 0;
        reload(nullptr, 0);
      },
      "Internal compiler error in reload, at reload1");
}

} // namespace
