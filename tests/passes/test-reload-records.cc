/* tests/passes/test-reload-records.cc: reload records made by push_reload:
   sharing, auto-increment values, early-clobbered outputs, replacements,
   cancelled address reloads and the dump of the records. */
#include "tests/passes/reload-fixture.h"
#include "passes/reload-internal.h"

namespace {

using ReloadRecords = ReloadTest;

// The record is filled by hand to pin down the shortest dump: with no output, no flags and no
// register chosen, the lines for them must be left out altogether.
TEST_F(ReloadRecords, DumpOfAPlainInputReload)
{
  reload_record &r = reload_records[0];
  r = reload_record{};
  r.reload_in = reg(DImode, 60);
  r.in_mode = DImode;
  r.reload_class = GENERAL_REGS;
  r.type = RELOAD_FOR_INPUT;
  r.opnum = 1;
  // Zero would name reload 0 as the secondary reload, so none has to be written as -1 after the
  // record is cleared.
  r.secondary_in_reload = r.secondary_out_reload = -1;
  r.secondary_in_icode = r.secondary_out_icode = NO_INSN_CODE;
  reload_count = 1;
  EXPECT_EQ(reloads_dump(),
            "Reload 0: reload_in (DI) = (reg:DI 60)\n\tGENERAL_REGS, RELOAD_FOR_INPUT (opnum = 1)\n");
}

TEST_F(ReloadRecords, DumpOfAnInOutReloadWithFlagsAndRegisters)
{
  rtx p = stack_pseudo(DImode, 60, 8);
  rtx insn = raw_insn(set(p, p));
  (void) insn;
  rtx slot = p;
  // The ninth argument makes the reload optional and the tenth is the operand number; they show up
  // in the dump as "(opnum = 0), optional".
  int i = push_reload(p, p, &slot, &slot, GENERAL_REGS, DImode, DImode, 0, 1, 0, RELOAD_OTHER);
  // The increment and the chosen register are set by hand, so that the dump has to print "inc by
  // 8" and the reload_reg_rtx line as well.
  reload_records[i].increment = 8;
  reload_records[i].reload_reg_rtx = reg(DImode, 3);
  EXPECT_EQ(reloads_dump(),
            "Reload 0: reload_in (DI) = (reg:DI 60)\n\treload_out (DI) = (reg:DI 60)\n\t"
            "GENERAL_REGS, RELOAD_OTHER (opnum = 0), optional, inc by 8"
            "\n\treload_in_reg: (reg:DI 60)\n\treload_out_reg: (reg:DI 60)"
            "\n\treload_reg_rtx: (reg:DI 3 rbx)\n");
}

TEST_F(ReloadRecords, InputsOfOnePseudoForTwoOperandsShareARecord)
{
  rtx p = stack_pseudo(DImode, 60, 8);
  raw_insn(set(reg(DImode, 0), plus(p, p)));
  rtx a = p, b = p;
  int i = push_reload(p, nullptr, &a, nullptr, GENERAL_REGS, DImode, VOIDmode, 0, 0, 2,
                      RELOAD_FOR_INPUT);
  // The second push finds the record of the first, since value, class and kind agree, and returns
  // its index. The record's operand goes from 2 to 1.
  int j = push_reload(p, nullptr, &b, nullptr, GENERAL_REGS, DImode, VOIDmode, 0, 0, 1,
                      RELOAD_FOR_INPUT);
  EXPECT_EQ(i, j);
  EXPECT_EQ(reload_count, 1);
  EXPECT_EQ(reload_records[i].opnum, 1);
  EXPECT_EQ(reload_records[i].type, RELOAD_FOR_INPUT);
  // There is one reload but two places that mention the pseudo, and each needs its own
  // replacement; with one missing, that operand would keep the old pseudo.
  EXPECT_EQ(replacement_count, 2);
}

// Two pushes of the same pseudo, differing in kind and operand. The result is the kind of the
// first record after both pushes, which is checked for pairs that do not share as well.
struct sharing_case {
  reload_type first, second;
  int first_opnum, second_opnum;
  bool shared;
  reload_type result;
};

TEST_F(ReloadRecords, SharingFollowsTheKinds)
{
  // Input addresses for operands 1 and 2 are needed at different times and stay apart, while two
  // for operand 1 merge. Operand-address reloads merge even for operands 0 and 2. RELOAD_OTHER
  // takes in an input and keeps its kind.
  const sharing_case cases[] = {
      {RELOAD_FOR_INPUT_ADDRESS, RELOAD_FOR_INPUT_ADDRESS, 1, 2, false, RELOAD_FOR_INPUT_ADDRESS},
      {RELOAD_FOR_INPUT_ADDRESS, RELOAD_FOR_INPUT_ADDRESS, 1, 1, true, RELOAD_FOR_INPUT_ADDRESS},
      {RELOAD_OTHER, RELOAD_FOR_INPUT, 0, 1, true, RELOAD_OTHER},
      {RELOAD_FOR_INPUT, RELOAD_FOR_OUTPUT_ADDRESS, 1, 0, false, RELOAD_FOR_INPUT},
      {RELOAD_FOR_OPERAND_ADDRESS, RELOAD_FOR_OPERAND_ADDRESS, 0, 2, true,
       RELOAD_FOR_OPERAND_ADDRESS},
  };
  rtx p = stack_pseudo(DImode, 60, 8);
  raw_insn(set(reg(DImode, 0), p));
  for (const sharing_case &c : cases) {
    // Without the reset, a push could join a record left by an earlier row, and the index
    // comparison would say nothing about this row.
    reload_count = replacement_count = 0;
    rtx a = p, b = p;
    int i = push_reload(p, nullptr, &a, nullptr, GENERAL_REGS, DImode, VOIDmode, 0, 0,
                        c.first_opnum, c.first);
    int j = push_reload(p, nullptr, &b, nullptr, GENERAL_REGS, DImode, VOIDmode, 0, 0,
                        c.second_opnum, c.second);
    EXPECT_EQ(i == j, c.shared) << reload_type_names[c.first] << " " << reload_type_names[c.second];
    EXPECT_EQ(reload_records[i].type, c.result) << reload_type_names[c.first];
  }
}

TEST_F(ReloadRecords, InOutPostIncrementLoadsThePlainAddress)
{
  rtx r = reg(DImode, 60);
  allocate(60, 3);
  rtx m = mem_at(DImode, make_rtx_e(POST_INC, DImode, reg(DImode, 3)));
  raw_insn(set(m, m));
  rtx slot = m;
  int i = push_reload(m, m, &slot, &slot, GENERAL_REGS, DImode, DImode, 0, 0, 0, RELOAD_OTHER);
  (void) r;
  // The operand is read and written through a post-incremented address. If both the load and the
  // store kept the POST_INC, bx would step twice, so the load uses the plain address and the store
  // alone carries the increment.
  const reload_record &rec = reload_records[i];
  EXPECT_EQ(printed(rec.reload_in), "(mem:DI (reg:DI 3 rbx) [0 S8 A8])");
  EXPECT_EQ(rec.reload_out, m);
}

TEST_F(ReloadRecords, RegisterInputJoinsAnIncrementingInput)
{
  rtx bx = reg(DImode, 3);
  rtx inc = make_rtx_e(POST_INC, DImode, bx);
  raw_insn(set(reg(DImode, 0), bx));
  rtx a = inc, b = bx;
  int i = push_reload(inc, nullptr, &a, nullptr, GENERAL_REGS, DImode, VOIDmode, 0, 0, 1,
                      RELOAD_FOR_INPUT);
  int j = push_reload(bx, nullptr, &b, nullptr, GENERAL_REGS, DImode, VOIDmode, 0, 0, 1,
                      RELOAD_FOR_INPUT);
  EXPECT_EQ(i, j);
  // The joined record must keep the POST_INC as its input. Replacing it with the plain register
  // would give the same value but lose the increment.
  EXPECT_EQ(reload_records[i].reload_in, inc);
}

TEST_F(ReloadRecords, EarlyClobberedOutputNeverShares)
{
  rtx p = stack_pseudo(DImode, 60, 8);
  raw_insn(set(p, reg(DImode, 0)));
  // An early-clobbered operand may be written before the insn has read all its inputs, so its
  // register must not serve another value. The list has to be filled before the pushes, which are
  // where sharing is decided.
  earlyclobber_operands[0] = p;
  earlyclobber_count = 1;
  rtx a = p, b = p;
  int i = push_reload(nullptr, p, nullptr, &a, GENERAL_REGS, VOIDmode, DImode, 0, 0, 0,
                      RELOAD_FOR_OUTPUT);
  // This call differs from the first in nothing but the location, and it still gets a record of
  // its own, which becomes last_output_reload.
  int j = push_reload(nullptr, p, nullptr, &b, GENERAL_REGS, VOIDmode, DImode, 0, 0, 0,
                      RELOAD_FOR_OUTPUT);
  EXPECT_NE(i, j);
  EXPECT_EQ(last_output_reload, j);
}

TEST_F(ReloadRecords, NoReplacementsWhileReplacingIsOff)
{
  rtx p = stack_pseudo(DImode, 60, 8);
  raw_insn(set(reg(DImode, 0), p));
  // Switching this off stops the table of replacements and not the reload itself: the push still
  // makes its record, and a direct call of record_replacement adds nothing either.
  make_replacements = 0;
  rtx a = p;
  push_reload(p, nullptr, &a, nullptr, GENERAL_REGS, DImode, VOIDmode, 0, 0, 1, RELOAD_FOR_INPUT);
  record_replacement(&a, 0, DImode);
  EXPECT_EQ(reload_count, 1);
  EXPECT_EQ(replacement_count, 0);
}

TEST_F(ReloadRecords, CancellingAnAddressDropsTheRecordsInsideIt)
{
  rtx p = stack_pseudo(DImode, 60, 8);
  rtx q = stack_pseudo(DImode, 61, 16);
  rtx address = plus(p, q);
  raw_insn(set(reg(DImode, 0), mem_at(DImode, address)));
  rtx outside = q;
  // Replacements are tied to places, so these two pushes pass pointers to the operands inside the
  // address. The third push uses the same q from a place outside it and joins the second record,
  // which then has two replacements.
  int i = push_reload(p, nullptr, &rtx_op(address, 0), nullptr, GENERAL_REGS, DImode, VOIDmode,
                      0, 0, 1, RELOAD_FOR_INPUT_ADDRESS);
  int j = push_reload(q, nullptr, &rtx_op(address, 1), nullptr, GENERAL_REGS, DImode, VOIDmode,
                      0, 0, 1, RELOAD_FOR_INPUT_ADDRESS);
  push_reload(q, nullptr, &outside, nullptr, GENERAL_REGS, DImode, VOIDmode, 0, 0, 1,
              RELOAD_FOR_INPUT_ADDRESS);
  ASSERT_EQ(replacement_count, 3);
  // Both replacements inside the address go, leaving 3 - 2 = 1. The record for p has no use left
  // and loses its input; the one for q still serves the outside place.
  EXPECT_EQ(cancel_address_reloads(address), 1);
  EXPECT_EQ(reload_records[i].reload_in, nullptr);
  EXPECT_EQ(reload_records[j].reload_in, q);   /* one replacement lies outside */
  // The cancelled record is emptied in place and the count stays 2, so the indexes kept in the
  // remaining replacements still fit.
  EXPECT_EQ(reload_count, 2);
  EXPECT_EQ(replacement_count, 1);
  // Nothing inside the address has a replacement any more, so a second call reports no change.
  EXPECT_EQ(cancel_address_reloads(address), 0);
}

TEST_F(ReloadRecords, RunningOutOfRecordsIsAnInternalError)
{
  rtx insn = raw_insn(set(reg(DImode, 0), reg(DImode, 1)));
  (void) insn;
  // The table is made to look full, so the next push has no slot to write to and must stop with
  // exit status 1 and a message that contains "reload".
  reload_count = MAX_RELOADS;
  EXPECT_EXIT(push_reload(reg(DImode, 1), nullptr, nullptr, nullptr, GENERAL_REGS, DImode,
                          VOIDmode, 0, 0, 1, RELOAD_FOR_INPUT),
              ::testing::ExitedWithCode(1), "reload");
}

TEST_F(ReloadRecords, RunningOutOfReplacementsIsAnInternalError)
{
  rtx slot = nullptr;
  replacement_count = MAX_REPLACEMENTS;
  EXPECT_EXIT(record_replacement(&slot, 0, DImode), ::testing::ExitedWithCode(1), "reload");
  EXPECT_EQ(replacement_count, MAX_REPLACEMENTS);
}

TEST_F(ReloadRecords, ValidClassPrefersCheaperThenLarger)
{
  /* Any DI value in a general register: the class of every general
     register, the largest of the cheapest. */
  EXPECT_EQ(find_valid_class(DImode, 0, 0), GENERAL_REGS);
  // For DFmode the test does not fix which class is chosen. It checks the property that matters:
  // each register in the class must be able to hold the mode.
  reg_class c = find_valid_class(DFmode, 0, 21);
  for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++)
    if ((class_contents[c] >> r) & 1)
      EXPECT_TRUE(ix86_hard_reg_mode_ok_p(r, DFmode)) << reg_class_names[c] << " " << r;
}

} // namespace

namespace {

// The tests below give combine_output_reload records made by hand, which leaves out the decisions
// push_reload would take first.
class CombineOutput : public ReloadTest {
protected:
  void make(int i, rtx in, rtx out, reload_type type, int opnum)
  {
    reload_record &r = reload_records[i];
    r = reload_record{};
    r.reload_in = in;
    r.reload_out = out;
    r.in_mode = in ? DImode : VOIDmode;
    r.out_mode = out ? DImode : VOIDmode;
    r.reload_class = GENERAL_REGS;
    r.type = type;
    r.opnum = opnum;
    r.secondary_in_reload = r.secondary_out_reload = -1;
    r.secondary_in_icode = r.secondary_out_icode = NO_INSN_CODE;
    // The count follows the last record made, so records must be made in ascending order; making
    // record 0 after record 1 would hide record 1.
    reload_count = i + 1;
  }
};

TEST_F(CombineOutput, OutputJoinsASuitableInput)
{
  rtx out = stack_pseudo(DImode, 61, 16);
  rtx in = reg(DImode, 1);
  rtx insn = raw_insn(set(out, in));
  insn_icode(insn) = -1;
  make(0, in, nullptr, RELOAD_FOR_INPUT, 1);
  make(1, nullptr, out, RELOAD_FOR_OUTPUT, 0);
  rtx slot = out;
  // The entry sends slot to reload 1, the output's record. After the merge it must point to reload
  // 0, or the slot would be rewritten from an emptied record.
  replacement_table[0] = {&slot, nullptr, 1, (int) DImode};
  replacement_count = 1;
  // The output moves into record 0. That record now has work both before and after the insn, so
  // its kind changes from RELOAD_FOR_INPUT to RELOAD_OTHER.
  combine_output_reload();
  EXPECT_EQ(reload_records[0].reload_out, out);
  EXPECT_EQ(reload_records[0].type, RELOAD_OTHER);
  EXPECT_EQ(reload_records[1].reload_out, nullptr);
  EXPECT_EQ(replacement_table[0].reload_index, 0);
}

TEST_F(CombineOutput, EarlyClobberedOutputStaysAlone)
{
  rtx out = stack_pseudo(DImode, 61, 16);
  rtx in = reg(DImode, 1);
  rtx insn = raw_insn(set(out, in));
  insn_icode(insn) = -1;
  make(0, in, nullptr, RELOAD_FOR_INPUT, 1);
  make(1, nullptr, out, RELOAD_FOR_OUTPUT, 0);
  // The records are the same as in the test above, and the early clobber is what forbids the
  // merge: the insn could write the shared register while it still needs the input.
  earlyclobber_operands[0] = out;
  earlyclobber_count = 1;
  combine_output_reload();
  EXPECT_EQ(reload_records[1].reload_out, out);
  EXPECT_EQ(reload_records[0].reload_out, nullptr);
}

TEST_F(CombineOutput, CopiedMemoryGetsItsOwnReplacements)
{
  rtx a = reg(DImode, 60), b = reg(DImode, 61);
  rtx m = mem_at(DImode, plus(a, b));
  rtx address = mem_address(m);
  append_replacement(&rtx_op(address, 0), nullptr, 0, DImode);
  append_replacement(&rtx_op(address, 1), nullptr, 1, DImode);
  rtx copy = copy_rtx(m);
  ASSERT_NE(copy, m);
  // For each replacement that points into m, one is appended for the matching place in the copy
  // with the same reload index, which takes the table from 2 to 4 entries. The first two must stay
  // as they were.
  copy_replacements(m, copy);
  ASSERT_EQ(replacement_count, 4);
  EXPECT_EQ(replacement_table[0].replaced_loc, &rtx_op(address, 0));
  EXPECT_EQ(replacement_table[1].replaced_loc, &rtx_op(address, 1));
  rtx copied_address = mem_address(copy);
  // The order of the appended entries is left open. Each flag asks for place and reload index in
  // one entry, so the right places with swapped indexes would not pass.
  bool saw0 = false, saw1 = false;
  for (int i = 2; i < 4; i++) {
    saw0 |= replacement_table[i].replaced_loc == &rtx_op(copied_address, 0)
            && replacement_table[i].reload_index == 0;
    saw1 |= replacement_table[i].replaced_loc == &rtx_op(copied_address, 1)
            && replacement_table[i].reload_index == 1;
  }
  EXPECT_TRUE(saw0 && saw1);
}

} // namespace

namespace {

using ReloadState = ReloadTest;

TEST_F(ReloadState, OnceOnlyAddressFacts)
{
  // The static flag limits the set-up call to one per process, even when the test is repeated.
  static bool done;
  if (!done) {
    reload_init_once();
    done = true;
  }
  EXPECT_EQ(indirect_address_depth, 0);
  EXPECT_EQ(symbol_address_indirect_ok, 0);
  EXPECT_EQ(frame_plus_reg_address_ok, 1);
  EXPECT_EQ(bitmap_lowest_bit(&spilled_pseudo_set), -1);
  frame_plus_reg_address_ok = 0;
}

TEST_F(ReloadState, UseByPseudosAddsAllocatedRegisters)
{
  rtx p = gen_reg_rtx(TImode);
  rtx q = gen_reg_rtx(DImode);
  allocate(reg_number(p), 3);
  bitmap set;
  bitmap_init_head(&set);
  bitmap_add_bit(&set, (uint32_t) reg_number(p));
  hard_reg_set regs = 0;
  compute_use_by_pseudos(&regs, &set);
  // Register 3 for a TImode pseudo gives bits 3 and 4, the mask 3 << 3 = 24.
  EXPECT_EQ(regs, (hard_reg_set) 3 << 3);   /* TI in bx spans two registers */
  bitmap_add_bit(&set, (uint32_t) reg_number(q));
  // Here q has no hard register. Before reload has finished that is an internal error, since it
  // would leave the set incomplete; once reload_finished is set such a pseudo is skipped, and the
  // second call gives the same mask.
  EXPECT_EXIT(compute_use_by_pseudos(&regs, &set), ::testing::ExitedWithCode(1),
              "compute_use_by_pseudos");
  reload_finished = 1;
  regs = 0;
  compute_use_by_pseudos(&regs, &set);
  EXPECT_EQ(regs, (hard_reg_set) 3 << 3);
  // The flag is global, so it is put back before other tests run.
  reload_finished = 0;
  bitmap_make_empty(&set);
}

} // namespace

namespace {

using DeadFeeder = ReloadTest;

TEST_F(DeadFeeder, FeederOfADyingRegisterGoesToo)
{
  rtx cx = reg(DImode, 2);
  // This insn feeds a register that has nothing to do with the use, and shows that the deletion
  // does not run further back than the feeder.
  rtx keep = emit_insn_at_end(set(reg(DImode, 3), cint(1)));
  rtx feeder = emit_insn_at_end(set(cx, cint(7)));
  rtx use = emit_insn_at_end(set(reg(DImode, 0), cx));
  // The note says that cx dies in the use, so once that insn is gone nobody needs the value 7 and
  // the insn that loads it can go too.
  insn_reg_notes(use) = new_expr_list_node(REG_DEAD, reg(DImode, 2), nullptr);
  delete_insn_and_dead_feeder(use);
  EXPECT_EQ(use->code, NOTE);
  EXPECT_EQ(feeder->code, NOTE);
  EXPECT_EQ(note_kind(feeder), NOTE_INSN_DELETED);
  EXPECT_EQ(keep->code, INSN);
  // A deleted insn turns into a note in its old place, so pointers into the insn chain keep
  // working.
  EXPECT_EQ(insn_next(keep), feeder);   /* still linked */
}

TEST_F(DeadFeeder, LiveRegisterKeepsItsFeeder)
{
  rtx cx = reg(DImode, 2);
  rtx feeder = emit_insn_at_end(set(cx, cint(7)));
  rtx use = emit_insn_at_end(set(reg(DImode, 0), cx));
  // Without a REG_DEAD note a later insn may still read cx, so the insn that loads it must stay.
  delete_insn_and_dead_feeder(use);
  EXPECT_EQ(use->code, NOTE);
  EXPECT_EQ(feeder->code, INSN);
}

} // namespace
