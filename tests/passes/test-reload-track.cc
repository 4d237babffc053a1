/* Tests of what the reload registers are known to hold after an insn and
   of the deletion of output stores that inheritance made useless. */
#include "tests/passes/test-reload-choose-fixture.h"
#include "passes/reload-internal.h"

#include <string.h>

namespace {

// Fills reload records and the register-tracking tables by hand, then checks what
// record_reload_reg_contents leaves in them and which insns delete_dead_output_reload and
// delete_feeding_reloads remove. The state is global: tables indexed by hard register
// (reload_reg_contents, reload_store_insn), one indexed by register number (remembered), and masks
// with one bit per hard register (valid_reload_regs). A tracking test adds records with
// track_reload, plants any earlier state, then calls record on the insn. The deletion tests skip
// record, plant the tracked store themselves and append the insns in chain order. SetUp must run
// first, so that nothing from an earlier test counts.
class ReloadTrack : public ReloadChoiceTest {
protected:
  void SetUp() override
  {
    ReloadChoiceTest::SetUp();
    use_spill_regs({});
    clear_busy_sets();
    // One operand is enough, since track_reload files its reloads under operand 0.
    reload_operand_count = 1;
    // With the limit at 0, insns a test emits count as made by reload, which
    // delete_feeding_reloads requires before it deletes a feeding insn.
    first_reload_insn_uid = 0;
  }
  static void clear_busy_sets()
  {
    // A bit left here by an earlier test would make a reload register look overwritten within the
    // insn, and its value would not be recorded.
    for (int op = 0; op < MAX_RECOG_OPERANDS; op++)
      busy_input[op] = busy_output[op] = busy_input_addr[op] = busy_inpaddr_addr[op]
          = busy_output_addr[op] = busy_outaddr_addr[op] = 0;
    busy_insn = busy_operand_addr = busy_opaddr_addr = busy_other = busy_other_addr = 0;
  }
  /* A reload of operand 0 of TYPE into hard register HARD (REG: its rtx,
     null for none). */
  static int track_reload(rtx in, rtx in_reg, rtx out, rtx out_reg, rtx reg_rtx, int hard,
                        int type = RELOAD_FOR_INPUT)
  {
    // Records pile up until reload_count is reset, so a test that handles several insns in turn
    // must zero it before each new one.
    int r = reload_count++;
    reload_record &rl = reload_records[r];
    memset(&rl, 0, sizeof rl);
    rl.reload_in = in;
    rl.reload_in_reg = in_reg;
    rl.reload_out = out;
    rl.reload_out_reg = out_reg;
    rl.reload_reg_rtx = reg_rtx;
    // The mode follows the reload register, so a TImode register makes a two-register reload;
    // without a register it falls back to DImode.
    rl.reload_mode = reg_rtx ? rtx_mode_of(reg_rtx) : DImode;
    rl.in_mode = rl.out_mode = rl.reload_mode;
    rl.type = type;
    rl.opnum = 0;
    // After the memset these would be 0, which is the index of a real reload; -1 means there is no
    // secondary reload.
    rl.secondary_in_reload = rl.secondary_out_reload = -1;
    reload_hard_regno[r] = hard;
    reload_sequence[r] = (int16_t) r;
    // The index lets the caller set flags kept per reload outside the record, such as
    // inherit_flag.
    return r;
  }
  void record(rtx insn)
  {
    chain.insn = insn;
    record_reload_reg_contents(&chain);
  }
  // The cast comes before the shift so that the shift is done in the width of the set, not of int.
  static hard_reg_set bit(int r) { return (hard_reg_set) 1 << r; }
};

TEST_F(ReloadTrack, InputReloadOfSpilledPseudo)
{
  rtx p = stack_pseudo(DImode, 100, 16);
  rtx r0 = reg(DImode, 0);
  rtx insn = raw_insn(set(reg(DImode, 2), memory[100]));
  // The value comes from the stack slot, while the second argument names the pseudo. The pseudo is
  // what gets tracked: remembered[100] leads to r0, and reload_reg_contents[0] leads back to 100.
  track_reload(memory[100], p, nullptr, nullptr, r0, 0);
  reload_store_insn[0] = insn;   /* not inherited: the old store is forgotten */
  record(insn);
  EXPECT_EQ(remembered[100], r0);
  EXPECT_EQ(reload_reg_contents[0], 100);
  EXPECT_EQ(reload_reg_load_insn[0], insn);
  // Compares the whole mask, so a valid bit for any other register fails too.
  EXPECT_EQ(valid_reload_regs, bit(0));
  EXPECT_EQ(reload_store_insn[0], nullptr);
}

TEST_F(ReloadTrack, OutputReloadRemembersItsStore)
{
  rtx p = stack_pseudo(DImode, 100, 16);
  rtx r1 = reg(DImode, 1);
  rtx insn = raw_insn(set(memory[100], reg(DImode, 2)));
  rtx store = raw_insn(set(memory[100], r1));
  // Indexed by hard register, not by reload number: the output goes through register 1, so its
  // store is planted at 1, and record carries it over to reload_store_insn[1].
  new_reload_store_insn[1] = store;
  track_reload(nullptr, nullptr, memory[100], p, r1, 1, RELOAD_FOR_OUTPUT);
  record(insn);
  EXPECT_EQ(reload_store_insn[1], store);
  EXPECT_EQ(reload_store_target[1], p);
  EXPECT_EQ(remembered[100], r1);
  EXPECT_EQ(reload_reg_contents[1], 100);
  EXPECT_TRUE(valid_reload_regs & bit(1));
}

TEST_F(ReloadTrack, TwoRegisterValueOfAHardRegister)
{
  rtx h = reg(TImode, 3);    /* bx and si */
  rtx r = reg(TImode, 0);    /* ax and dx */
  rtx insn = raw_insn(set(reg(TImode, 37), h));
  // The value fills registers 3 and 4 and is loaded into 0 and 1, so each half gets its own entry:
  // 0 holds 3, and 1 holds 4.
  track_reload(h, h, nullptr, nullptr, r, 0);
  record(insn);
  EXPECT_EQ(reload_reg_contents[0], 3);
  EXPECT_EQ(reload_reg_contents[1], 4);
  // The first half remembers the whole TImode rtx; the second gets an rtx of its own, for register
  // 1 in that register's raw mode.
  EXPECT_EQ(remembered[3], r);
  // An assertion, because the next lines read through the pointer.
  ASSERT_TRUE(remembered[4]);
  EXPECT_EQ(reg_number(remembered[4]), 1);
  EXPECT_EQ(rtx_mode_of(remembered[4]), register_raw_mode[1]);
  EXPECT_EQ(valid_reload_regs, bit(0) | bit(1));
}

TEST_F(ReloadTrack, PartlySurvivingReloadOnlyInvalidatesItsSurvivors)
{
  rtx h = reg(TImode, 3);
  rtx r = reg(TImode, 0);
  rtx insn = raw_insn(set(reg(TImode, 37), h));
  // Both registers start out valid with an old value, so the test can tell an entry that was
  // cleared from one that was left alone.
  valid_reload_regs = bit(0) | bit(1);
  reload_reg_contents[0] = reload_reg_contents[1] = 90;
  busy_output[0] = bit(1);   /* dx is overwritten by an output reload */
  track_reload(h, h, nullptr, nullptr, r, 0);
  record(insn);
  // Register 0 reaches the end of the insn but holds half a value, so it loses its valid bit.
  // Register 1 does not reach the end as this reload's register, so its bit is not touched here.
  EXPECT_EQ(valid_reload_regs, bit(1));
  EXPECT_EQ(remembered[3], nullptr);
  // Invalidating clears the mask bit and leaves the old number in place, so a contents entry means
  // nothing until its valid bit has been checked.
  EXPECT_EQ(reload_reg_contents[0], 90);
}

TEST_F(ReloadTrack, OutputIntoAHardRegisterForgetsItsCopies)
{
  rtx insn = raw_insn(set(reg(DImode, 3), reg(DImode, 2)));
  // Claims that register 5 holds a copy of register 3. The insn overwrites register 3, so the copy
  // is stale afterwards, even though the reload has no register of its own.
  remembered[3] = reg(DImode, 5);
  track_reload(nullptr, nullptr, reg(DImode, 3), reg(DImode, 3), nullptr, -1, RELOAD_FOR_OUTPUT);
  record(insn);
  EXPECT_EQ(remembered[3], nullptr);
}

TEST_F(ReloadTrack, OptionalOutputWithoutRegisterRecordsTheSource)
{
  rtx p = stack_pseudo(DImode, 100, 16);
  rtx insn = raw_insn(set(memory[100], reg(DImode, 2)));
  // The death note on register 2 is what should put its bit into dead_reload_values.
  insn_reg_notes(insn) = new_expr_list_node(REG_DEAD, reg(DImode, 2), nullptr);
  track_reload(nullptr, nullptr, memory[100], p, nullptr, -1, RELOAD_FOR_OUTPUT);
  record(insn);
  // With no reload register, the insn itself stores register 2 into the slot. Register 2 therefore
  // holds the pseudo's value, and the insn is its own output store.
  EXPECT_EQ(remembered[100], set_src(insn_pattern(insn)));
  EXPECT_EQ(reload_store_insn[2], insn);
  EXPECT_EQ(reload_store_target[2], p);
  EXPECT_EQ(reload_reg_contents[2], 100);
  EXPECT_TRUE(output_reload_regs & bit(2));
  EXPECT_TRUE(dead_reload_values & bit(2));
}

/* The count of entries set, by which the final walk passes over stores
   when nothing is tracked: it covers every copy and store recorded, and
   the stores into those registers bring it and the valid set back to
   zero. */
TEST_F(ReloadTrack, TrackedValuesAreCountedAndForgotten)
{
  auto entries_set = [&] {
    int n = 0;
    for (rtx x : remembered)
      n += x != nullptr;
    for (rtx x : reload_store_insn)
      n += x != nullptr;
    return n;
  };
  int saved_count = reload_register_count;
  // A global limit, set for this test and put back at the end.
  reload_register_count = REGS;
  tracked_reload_values = 0;
  rtx p = stack_pseudo(DImode, 100, 16), q = stack_pseudo(DImode, 101, 24);
  rtx r1 = reg(DImode, 1);
  rtx insn = raw_insn(set(memory[100], reg(DImode, 2)));
  new_reload_store_insn[1] = raw_insn(set(memory[100], r1));
  track_reload(nullptr, nullptr, memory[100], p, r1, 1, RELOAD_FOR_OUTPUT);
  record(insn);
  rtx h = reg(TImode, 3);
  rtx insn2 = raw_insn(set(reg(TImode, 37), h));
  // Drops the first insn's record, so that the next one takes index 0 and record sees a single
  // reload.
  reload_count = 0;
  track_reload(h, h, nullptr, nullptr, reg(TImode, 4), 4);
  record(insn2);
  rtx insn3 = raw_insn(set(memory[101], reg(DImode, 2)));
  reload_count = 0;
  track_reload(nullptr, nullptr, memory[101], q, nullptr, -1, RELOAD_FOR_OUTPUT);
  record(insn3);
  // Two entries come from each insn: pseudo 100 and the store of 1, then hard 3 and 4, then pseudo
  // 101 and the store of 2.
  EXPECT_EQ(entries_set(), 6) << "pseudos 100, 101, hard 3, 4; stores of 1 and 2";
  EXPECT_EQ(tracked_reload_values, entries_set());
  reload_count = 0;
  // Covers both ends of each copy: 1, 2, 4 and 5 hold the values, while p, q and hard 3 and 4 are
  // what they are copies of. The TImode register clears 3 and 4 in one call.
  for (rtx x :
       {reg(DImode, 1), reg(DImode, 2), reg(DImode, 4), reg(DImode, 5), p, q, reg(TImode, 3)})
    forget_stored_reload_values(x, nullptr, nullptr);
  EXPECT_EQ(entries_set(), 0);
  EXPECT_EQ(tracked_reload_values, 0);
  EXPECT_EQ(valid_reload_regs, 0u);
  reload_register_count = saved_count;
}

TEST_F(ReloadTrack, FreshLoadKeepsTheEarlierStore)
{
  rtx p = stack_pseudo(DImode, 100, 16);
  rtx insn = raw_insn(set(reg(DImode, 2), memory[100]));
  rtx old_store = raw_insn(set(memory[100], reg(DImode, 4)));
  remembered[100] = reg(DImode, 4);
  reload_reg_contents[4] = 100;
  reload_store_insn[4] = old_store;
  /* Loaded into ax from memory although si holds it: si's store is
     needed after all. */
  track_reload(memory[100], p, nullptr, nullptr, reg(DImode, 0), 0);
  record(insn);
  // Clearing the entry stops the store from being deleted later as useless; the slot just read
  // depends on it.
  EXPECT_EQ(reload_store_insn[4], nullptr);
}

/* Output-store deletion. */

class ReloadTrackDelete : public ReloadTrack {
protected:
  rtx p = nullptr, r0 = nullptr, store = nullptr, use = nullptr;
  void SetUp() override
  {
    ReloadTrack::SetUp();
    p = stack_pseudo(DImode, 100, 16);
    r0 = reg(DImode, 0);
    // The chain starts with ax set from register 3 and then stored to P, and the tables below
    // record that store as the one behind ax's value.
    raw_insn(set(r0, reg(DImode, 3)));
    store = raw_insn(set(p, r0));
    reload_store_insn[0] = store;
    reload_store_target[0] = p;
  }
  /* The insn that uses P once more, inheriting it from ax. */
  void inheriting_use(bool dies)
  {
    use = raw_insn(set(reg(DImode, 2), p));
    if (dies)
      insn_reg_notes(use) = new_expr_list_node(REG_DEAD, p, nullptr);
    int j = track_reload(p, p, nullptr, nullptr, r0, 0);
    // Marks the reload as taking P from ax. Without the flag it would count as a read of the slot.
    inherit_flag[j] = 1;
  }
};

TEST_F(ReloadTrackDelete, InheritedUseMakesTheStoreUseless)
{
  inheriting_use(true);
  // With two sets P cannot be given ax as its home: the store goes, but P stays without a hard
  // register.
  reg_info(100)->set_count = 2;
  delete_dead_output_reload(use, 0, 0);
  EXPECT_TRUE(insn_deleted_p(store));
  EXPECT_EQ(reload_store_insn[0], nullptr);
  EXPECT_EQ(assigned_hard_reg[100], -1);
}

TEST_F(ReloadTrackDelete, SetOnceAndDyingHereLivesInTheReloadRegister)
{
  inheriting_use(true);
  // One set and one death, both in block 0, mean that P's whole life fits in ax.
  reg_info(100)->set_count = 1;
  reg_info(100)->death_count = 1;
  reg_info(100)->block = 0;
  delete_dead_output_reload(use, 0, 0);
  EXPECT_TRUE(insn_deleted_p(store));
  // Here 0 is hard register 0; a pseudo without a register has -1.
  EXPECT_EQ(assigned_hard_reg[100], 0);
}

TEST_F(ReloadTrackDelete, StoreStaysWhenSomethingElseNeedsIt)
{
  struct {
    const char *what;
    int label_between;
    int memory_load;
  } cases[] = {
    {"label between", 1, 0},
    {"another reload loads it from memory", 0, 1},
  };
  for (auto &c : cases) {
    // Each case changes the chain and the tables, so the fixture is rebuilt; the framework runs
    // SetUp once per test.
    TearDown();
    SetUp();
    // Insns are appended, so the label has to be emitted before the use to lie between it and the
    // store.
    if (c.label_between)
      emit_label_at_end(new_code_label());
    inheriting_use(true);
    if (c.memory_load)
      track_reload(p, p, nullptr, nullptr, reg(DImode, 1), 1);
    delete_dead_output_reload(use, 0, 0);
    EXPECT_FALSE(insn_deleted_p(store)) << c.what;
  }
  /* Two uses in the insn and one inherited: the store is needed. */
  TearDown();
  SetUp();
  use = raw_insn(set(reg(DImode, 2), plus(p, p)));
  inherit_flag[track_reload(p, p, nullptr, nullptr, r0, 0)] = 1;
  delete_dead_output_reload(use, 0, 0);
  EXPECT_FALSE(insn_deleted_p(store));
}

TEST_F(ReloadTrack, FeedingAddressReloadGoesWithTheStore)
{
  // SetUp leaves no spill registers, so the test enters register 0 as one itself.
  spill_reg_index[0] = 0;
  rtx feed = raw_insn(set(reg(DImode, 0), mem_at(DImode, plus(stack_pointer_rtx(), cint(8)))));
  rtx dead = raw_insn(set(mem_at(DImode, reg(DImode, 0)), reg(DImode, 1)));
  rtx current = raw_insn(set(reg(DImode, 2), reg(DImode, 3)));
  reload_reg_contents[0] = 77;
  delete_feeding_reloads(dead, current);
  // The feed loaded the address of the dead store and nothing else reads it, so it goes too, and
  // register 0's contents become -1.
  EXPECT_TRUE(insn_deleted_p(feed));
  EXPECT_EQ(reload_reg_contents[0], -1);
  /* Kept when the current insn still reads it. */
  rtx feed2 = raw_insn(set(reg(DImode, 0), mem_at(DImode, plus(stack_pointer_rtx(), cint(8)))));
  rtx dead2 = raw_insn(set(mem_at(DImode, reg(DImode, 0)), reg(DImode, 1)));
  rtx current2 = raw_insn(set(reg(DImode, 2), reg(DImode, 0)));
  delete_feeding_reloads(dead2, current2);
  EXPECT_FALSE(insn_deleted_p(feed2));
  /* Kept when not made by reload. */
  first_reload_insn_uid = insn_uid(current2) + 1;
  raw_insn(set(reg(DImode, 0), mem_at(DImode, plus(stack_pointer_rtx(), cint(8)))));
  rtx feed3 = current_last_insn();
  rtx dead3 = raw_insn(set(mem_at(DImode, reg(DImode, 0)), reg(DImode, 1)));
  rtx current3 = raw_insn(set(reg(DImode, 2), reg(DImode, 3)));
  // The limit now lies above the uids of the third group, so its feed no longer counts as made by
  // reload.
  first_reload_insn_uid = insn_uid(current3) + 1;
  delete_feeding_reloads(dead3, current3);
  EXPECT_FALSE(insn_deleted_p(feed3));
}

TEST_F(ReloadTrack, IncrementPairAroundTheStoreGoes)
{
  rtx inc = raw_insn(set(reg(DImode, 3), plus(reg(DImode, 3), cint(8))));
  rtx dead = raw_insn(set(mem_at(DImode, reg(DImode, 3)), reg(DImode, 1)));
  rtx dec = raw_insn(set(reg(DImode, 3), plus(reg(DImode, 3), cint(-8))));
  rtx current = raw_insn(set(reg(DImode, 2), reg(DImode, 4)));
  // The +8 before and the -8 after cancel out: a register holding 100 goes to 108 and back to 100,
  // and the one insn that used 108 is dead.
  delete_feeding_reloads(dead, current);
  EXPECT_TRUE(insn_deleted_p(inc));
  EXPECT_TRUE(insn_deleted_p(dec));
  EXPECT_FALSE(insn_deleted_p(current));
}

}  // namespace
