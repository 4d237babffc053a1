/* Tests of spilling on hand-built insn chain entries: the order in which
   reloads get spill registers, the cost of the pseudos that must move,
   failures, carrying the spills out, and the stack slots pseudos spilled
   from one hard register share. */
#include "passes/passes.h"
#include "expand/expand.h"
#include "tests/rtl/rtl-test-env.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

namespace {

// The spill code reads its per-pseudo data through global pointers. The fixture owns that data in
// vectors, points the globals at them in SetUp and takes the pointers away again in TearDown. A
// test makes pseudos with pseudo(), builds chain entries with entry(), runs select_all_spill_regs
// or finish_spills, and reads the result from the entry and its saved reloads. Register numbers
// must stay below REGS, which is the size of all the tables.
struct ReloadSpill : RtlTest {
  enum { REGS = 120 };
  function_record record{};
  // The chains and the entries point straight at elements of these containers. A deque keeps its
  // elements in place when one is appended, whereas a vector could move them and leave the links
  // dangling.
  std::deque<bitmap> sets;
  std::deque<insn_chain> entries;
  std::deque<std::vector<reload_record>> saved;
  std::vector<int16_t> previous;
  std::vector<hard_reg_set> spilled_from, excluded;
  std::vector<rtx> constants, memory;
  std::vector<unsigned> widest;
  // Spilling changes these target-wide tables, or a test does, so their contents are kept here and
  // restored at the end.
  unsigned char saved_ever_live[FIRST_PSEUDO_REGISTER];
  int saved_order[FIRST_PSEUDO_REGISTER];
  int saved_register_count = 0;
  int saved_strict_aliasing = 0;
  char *dump_text = nullptr;
  size_t dump_size = 0;

  void SetUp() override
  {
    RtlTest::SetUp();
    current_function_record = &record;
    // The register tables must have room for REGS entries before the loop below writes to
    // assigned_hard_reg. It fills in -1, because 0 would put each pseudo in ax.
    grow_register_info(REGS, 1, 1);
    for (int r = 0; r < REGS; r++)
      assigned_hard_reg[r] = -1;
    saved_register_count = register_count;
    saved_strict_aliasing = flag_strict_aliasing;
    flag_strict_aliasing = 1;   /* fresh alias sets are distinct */
    register_count = REGS;
    memcpy(saved_ever_live, hard_reg_ever_live, sizeof saved_ever_live);
    // Starting from no register in use lets the tests see exactly which ones spilling marks as
    // ever live.
    memset(hard_reg_ever_live, 0, sizeof hard_reg_ever_live);
    memcpy(saved_order, inverse_alloc_order, sizeof saved_order);
    previous.assign(REGS, -1);
    spilled_from.assign(REGS, 0);
    excluded.assign(REGS, 0);
    constants.assign(REGS, nullptr);
    memory.assign(REGS, nullptr);
    widest.assign(REGS, 0);
    // The pointers hold as long as the vectors are not resized, so tests change single elements
    // and leave the sizes alone.
    previous_assigned_hard_reg = previous.data();
    pseudo_spilled_from_regs = spilled_from.data();
    pseudo_excluded_regs = excluded.data();
    pseudo_equiv_constant = constants.data();
    pseudo_equiv_memory = memory.data();
    pseudo_widest_reference = widest.data();
    bitmap_init_head(&spilled_pseudo_set);
    bitmap_init_head(&counted_pseudo_set);
    never_spill_regs = spill_regs_in_use = 0;
    reload_failed = 0;
    eliminable_pair_count = 0;
    insn_chain_head = reload_needing_chain = nullptr;
    clear_spill_slots();
  }
  void TearDown() override
  {
    // The stream must be closed before its buffer is freed, since closing may still write to it.
    // Without a dump the buffer is null, and freeing null does nothing.
    if (dump_stream)
      fclose(dump_stream);
    dump_stream = nullptr;
    free(dump_text);
    for (bitmap &b : sets)
      bitmap_make_empty(&b);
    bitmap_make_empty(&spilled_pseudo_set);
    bitmap_make_empty(&counted_pseudo_set);
    insn_chain_head = reload_needing_chain = nullptr;
    // The vectors go away with the fixture, so no global may keep pointing at them.
    previous_assigned_hard_reg = nullptr;
    pseudo_spilled_from_regs = pseudo_excluded_regs = nullptr;
    pseudo_equiv_constant = pseudo_equiv_memory = nullptr;
    pseudo_widest_reference = nullptr;
    reload_count = 0;
    reload_failed = 0;
    never_spill_regs = spill_regs_in_use = 0;
    clear_spill_slots();
    memcpy(hard_reg_ever_live, saved_ever_live, sizeof saved_ever_live);
    memcpy(inverse_alloc_order, saved_order, sizeof saved_order);
    register_count = saved_register_count;
    flag_strict_aliasing = saved_strict_aliasing;
    release_register_info();
    // The asm test reports a user error on purpose; the count is cleared so that later tests do
    // not start with an error on record.
    global_diagnostic_record.buffer.state.error_count = 0;
    current_function_record = nullptr;
    RtlTest::TearDown();
  }

  /* Pseudo P of MODE in hard register HARD (-1: none), FREQ and one use. */
  rtx pseudo(int p, machine_mode mode, int hard, int freq = 1)
  {
    rtx r = reg(mode, p);
    // The table gets the same REG object that the caller receives, so a change the pass makes to
    // the REG is visible through the returned rtx.
    current_emission_state->regno_reg[p] = r;
    assigned_hard_reg[p] = (int16_t) hard;
    previous[p] = (int16_t) hard;
    // The frequency acts as the price of spilling the pseudo. The reference count of 1 matters
    // too, since a pseudo without references gets no stack slot.
    reg_info((uint64_t) p)->frequency = freq;
    reg_info((uint64_t) p)->ref_count = 1;
    return r;
  }
  register_set new_set(std::vector<int> members)
  {
    sets.emplace_back();
    bitmap *b = &sets.back();
    bitmap_init_head(b);
    for (int r : members)
      bitmap_add_bit(b, (uint32_t) r);
    // The bitmap stays in the fixture's deque and TearDown releases its elements, so the caller
    // does not free it.
    return b;
  }
  /* A chain entry needing RELOADS, appended to both chains; with NEEDING
     false, an entry of the insn chain alone, as the needs pass leaves one
     it found no reloads for. */
  insn_chain *entry(std::vector<int> live, std::vector<int> died,
                    std::vector<reload_record> reloads, rtx pattern = nullptr, bool needing = true)
  {
    entries.emplace_back();
    insn_chain *e = &entries.back();
    *e = insn_chain{};
    e->insn = emit_insn_at_end(pattern ? pattern : make_rtx_e(USE, VOIDmode, cint(0)));
    e->live_across = new_set(live);
    e->died_or_set = new_set(died);
    // The reloads are first copied into the fixture, and the entry then points at that copy.
    // Results written by the pass are therefore found in the entry, through saved_of, and not in
    // the test's own reload_record variables.
    saved.push_back(reloads);
    e->saved_reloads = saved.back().data();
    e->saved_reload_count = (int16_t) reloads.size();
    e->flags = needing ? insn_chain_needs_reload : 0;
    // Walking to the end of the list keeps the entries in the order of the calls, which is also
    // the order of their insns.
    insn_chain **link = &insn_chain_head;
    while (*link)
      link = &(*link)->next;
    *link = e;
    if (!needing)
      return e;
    link = &reload_needing_chain;
    while (*link)
      link = &(*link)->next_needing_reload;
    *link = e;
    return e;
  }
  /* A reload of IN (its mode) in class CLS for operand OPNUM. */
  static reload_record input_reload(int cls, int opnum, rtx in, int type = RELOAD_FOR_INPUT)
  {
    // With no input the record still needs a mode to count registers with, so DImode is used and
    // reload_in stays null: a reload with nothing to move.
    machine_mode mode = in ? rtx_mode_of(in) : DImode;
    reload_record r{};
    r.reload_in = in;
    r.reload_class = cls;
    r.reload_mode = r.in_mode = mode;
    r.reg_count = class_max_registers((reg_class) cls, mode);
    r.opnum = opnum;
    r.type = type;
    r.spill_regno = -1;
    return r;
  }
  static reload_record *saved_of(insn_chain *e)
  {
    return (reload_record *) e->saved_reloads;
  }
  void open_dump() { dump_stream = open_memstream(&dump_text, &dump_size); }
  std::string dump()
  {
    // The text pointer and size of a memory stream are brought up to date on a flush; before it
    // they may be stale or unset.
    fflush(dump_stream);
    return std::string(dump_text, dump_size);
  }
  static hard_reg_set regs(std::vector<int> list)
  {
    hard_reg_set s = 0;
    for (int r : list)
      s |= (hard_reg_set) 1 << r;
    return s;
  }
  /* Every general register but KEEP as hard registers live across. */
  static std::vector<int> general_regs_except(std::vector<int> keep)
  {
    // Putting these registers in a live set takes them out of the running, so that a test leaves
    // the spill code a choice among the KEEP registers alone.
    std::vector<int> out;
    for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++)
      if ((class_contents[GENERAL_REGS] >> r & 1) && std::find(keep.begin(), keep.end(), r) == keep.end())
        out.push_back(r);
    return out;
  }
};

TEST_F(ReloadSpill, SingleRegisterClassAndGroupsComeFirst)
{
  rtx x = pseudo(70, DImode, -1), y = pseudo(71, TImode, -1);
  // All three are inputs and conflict with each other. The AREG reload goes first because ax is
  // its sole choice, then the one that needs two registers in a row, then the undemanding one.
  // Served in operand order, reload 0 could take ax and leave reload 1 with nothing.
  insn_chain *e = entry({}, {},
                        {input_reload(GENERAL_REGS, 0, x), input_reload(AREG, 1, x),
                         input_reload(GENERAL_REGS, 2, y)});
  ASSERT_EQ(saved_of(e)[2].reg_count, 2);
  open_dump();
  select_all_spill_regs();
  EXPECT_EQ(reload_failed, 0);
  EXPECT_EQ(reload_sequence[0], 1);
  EXPECT_EQ(reload_sequence[1], 2);
  EXPECT_EQ(reload_sequence[2], 0);
  reload_record *r = saved_of(e);
  EXPECT_EQ(r[1].spill_regno, AX_REG);
  // With ax gone, dx and cx (1 and 2) are the first free pair, which leaves bx (3) for reload 0.
  // The dump names just the first register of the pair.
  EXPECT_EQ(r[2].spill_regno, DX_REG);
  EXPECT_EQ(r[2].reg_count, 2);
  EXPECT_EQ(r[0].spill_regno, BX_REG);
  EXPECT_EQ(e->spill_regs_used, regs({0, 1, 2, 3}));
  EXPECT_EQ(spill_regs_in_use, regs({0, 1, 2, 3}));
  EXPECT_EQ(dump(), "Spilling for insn " + std::to_string(insn_uid(e->insn))
                        + ".\nUsing reg 0 for reload 1\nUsing reg 1 for reload 2\n"
                          "Using reg 3 for reload 0\n");
}

TEST_F(ReloadSpill, ReloadsThatDoNotConflictShareARegister)
{
  rtx x = pseudo(70, DImode, -1);
  // An input of operand 1 clashes with input addresses of later operands, and the address here
  // belongs to operand 0. It has been used up when operand 1 is loaded, so ax can serve both.
  insn_chain *e = entry({}, {},
                        {input_reload(GENERAL_REGS, 1, x, RELOAD_FOR_INPUT),
                         input_reload(GENERAL_REGS, 0, x, RELOAD_FOR_INPUT_ADDRESS)});
  select_all_spill_regs();
  EXPECT_EQ(saved_of(e)[0].spill_regno, AX_REG);
  EXPECT_EQ(saved_of(e)[1].spill_regno, AX_REG) << "the address of operand 0 is loaded first";
}

TEST_F(ReloadSpill, PreferencesAmongFreeRegisters)
{
  rtx x = pseudo(70, DImode, -1);
  /* The value is in register 3 already. */
  insn_chain *e = entry({}, {}, {input_reload(GENERAL_REGS, 0, reg(DImode, BX_REG))});
  /* Equal costs: the allocation order decides. */
  inverse_alloc_order[CX_REG] = -1;
  insn_chain *f = entry({}, {}, {input_reload(GENERAL_REGS, 0, x)});
  /* Preset registers, optional reloads and reloads with nothing to move
     get none. */
  reload_record preset = input_reload(GENERAL_REGS, 0, x);
  // The preset register is TImode while the input is DImode. The register count must come from the
  // register, so it changes from 1 to 2.
  preset.reload_reg_rtx = reg(TImode, SI_REG);
  reload_record optional = input_reload(GENERAL_REGS, 1, x);
  optional.optional = 1;
  reload_record empty = input_reload(GENERAL_REGS, 2, nullptr);
  insn_chain *g = entry({}, {}, {preset, optional, empty});
  select_all_spill_regs();
  EXPECT_EQ(saved_of(e)[0].spill_regno, BX_REG);
  EXPECT_EQ(saved_of(f)[0].spill_regno, CX_REG);
  EXPECT_EQ(saved_of(g)[0].spill_regno, SI_REG);
  EXPECT_EQ(saved_of(g)[0].reg_count, 2);
  EXPECT_EQ(saved_of(g)[1].spill_regno, -1);
  EXPECT_EQ(saved_of(g)[2].spill_regno, -1);
  // The preset register was not chosen by the spill code, so it does not count as a spill register
  // of this entry.
  EXPECT_EQ(g->spill_regs_used, (hard_reg_set) 0);
}

TEST_F(ReloadSpill, CheapPseudosAreSpilledAndFreeTheirOtherRegisters)
{
  rtx x = pseudo(70, DImode, -1);
  pseudo(60, DImode, AX_REG, 1000);
  pseudo(61, TImode, CX_REG, 10);   /* cx and bx */
  // All other general registers are live across the insn as hard registers, so a reload can get a
  // register in no way but by evicting 60 or 61.
  std::vector<int> live = general_regs_except({AX_REG, CX_REG, BX_REG});
  live.push_back(60);
  live.push_back(61);
  insn_chain *e = entry(live, {}, {input_reload(GENERAL_REGS, 0, x),
                                   input_reload(GENERAL_REGS, 1, x)});
  open_dump();
  select_all_spill_regs();
  // Evicting 61 costs 10 and evicting 60 costs 1000, so reload 0 takes cx. That sends 61 to the
  // stack and frees bx as well, so reload 1 gets bx at no cost and 60 keeps ax.
  EXPECT_EQ(saved_of(e)[0].spill_regno, CX_REG);
  EXPECT_EQ(saved_of(e)[1].spill_regno, BX_REG) << "61's second register costs nothing now";
  EXPECT_TRUE(bitmap_member_p(&spilled_pseudo_set, 61));
  EXPECT_FALSE(bitmap_member_p(&spilled_pseudo_set, 60));
  EXPECT_NE(dump().find("Using reg 2 for reload 0\nUsing reg 3 for reload 1\n"), std::string::npos)
      << dump();
}

TEST_F(ReloadSpill, NeverSpillRegistersAndHardRegistersInUseAreAvoided)
{
  rtx x = pseudo(70, DImode, -1);
  pseudo(60, DImode, BX_REG, 5);
  // The second argument of 1 bars ax from serving as a spill register and marks it as ever live.
  spill_pseudos_of_hard_reg(AX_REG, 1);
  EXPECT_TRUE(hard_reg_ever_live[AX_REG]);
  // Each register before si drops out for its own reason: ax is barred, dx is live across the
  // insn, cx dies or is set in it, and bx would cost the spilling of 60. si is free, so no pseudo
  // has to move.
  insn_chain *e = entry({DX_REG}, {CX_REG, 60}, {input_reload(GENERAL_REGS, 0, x)});
  select_all_spill_regs();
  EXPECT_EQ(saved_of(e)[0].spill_regno, SI_REG);
  EXPECT_TRUE(bitmap_lowest_bit(&spilled_pseudo_set) < 0) << "a free register costs nothing";
}

TEST_F(ReloadSpill, SpillingAHardRegisterTakesEveryPseudoInIt)
{
  pseudo(60, DImode, CX_REG);
  pseudo(61, TImode, DX_REG);   /* dx and cx */
  pseudo(62, DImode, BX_REG);
  pseudo(63, DImode, -1);
  // Pseudo 61 starts in dx, but its two registers include cx, so comparing first registers alone
  // would miss it. The argument 0 leaves cx available for spilling and does not mark it as ever
  // live.
  spill_pseudos_of_hard_reg(CX_REG, 0);
  EXPECT_EQ(never_spill_regs, (hard_reg_set) 0);
  EXPECT_FALSE(hard_reg_ever_live[CX_REG]);
  EXPECT_TRUE(bitmap_member_p(&spilled_pseudo_set, 60));
  EXPECT_TRUE(bitmap_member_p(&spilled_pseudo_set, 61));
  EXPECT_FALSE(bitmap_member_p(&spilled_pseudo_set, 62));
  EXPECT_FALSE(bitmap_member_p(&spilled_pseudo_set, 63));
}

TEST_F(ReloadSpill, SpillingASetOfHardRegistersTakesThePseudosOfEachInOneWalk)
{
  pseudo(60, DImode, AX_REG); /* below the lowest register of the set */
  pseudo(61, TImode, DX_REG); /* dx and cx: only its second is in the set */
  pseudo(62, DImode, BX_REG); /* between the two */
  pseudo(63, DImode, SI_REG);
  pseudo(64, DImode, DI_REG); /* above the highest */
  pseudo(65, DImode, -1);
  spill_pseudos_of_hard_regs(regs({CX_REG, SI_REG}), 1);
  EXPECT_EQ(never_spill_regs, regs({CX_REG, SI_REG}));
  EXPECT_TRUE(hard_reg_ever_live[CX_REG]);
  EXPECT_TRUE(hard_reg_ever_live[SI_REG]);
  EXPECT_FALSE(hard_reg_ever_live[BX_REG]);
  // Pseudo 62 sits in bx, between cx and si, so treating the set as a range from its lowest to its
  // highest register would wrongly take it. Pseudo 65 has no register and must be passed over.
  for (int p : {60, 62, 64, 65})
    EXPECT_FALSE(bitmap_member_p(&spilled_pseudo_set, (uint32_t) p)) << p;
  EXPECT_TRUE(bitmap_member_p(&spilled_pseudo_set, 61));
  EXPECT_TRUE(bitmap_member_p(&spilled_pseudo_set, 63));
}

TEST_F(ReloadSpill, NoRegisterInAnAsmFailsThePassButServesTheRest)
{
  rtx x = pseudo(70, DImode, -1);
  rtx asm_pattern = make_rtx_ssiEEsi(ASM_OPERANDS, VOIDmode, "insn %0", "", 0,
                                     rtx_vector_from_args(1, x),
                                     rtx_vector_from_args(1, make_rtx_s(ASM_INPUT, DImode, "a")),
                                     "t.c", 3);
  // ax is the sole register of the class and is live across the insn, so the reload cannot be met.
  insn_chain *e = entry({AX_REG}, {}, {input_reload(AREG, 0, x)}, asm_pattern);
  // Register 9 is a marker: if it is still the whole set afterwards, the failed entry was not
  // written to.
  e->spill_regs_used = regs({9});
  // The second entry has the same need with ax free, and shows that the pass goes on after the
  // error.
  insn_chain *f = entry({}, {}, {input_reload(AREG, 0, x)});
  ::testing::internal::CaptureStderr();
  select_all_spill_regs();
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("can't find a register in class `AREG' while reloading `asm'"),
            std::string::npos)
      << err;
  EXPECT_EQ(reload_failed, 1);
  EXPECT_EQ(e->spill_regs_used, regs({9})) << "the failed entry is left alone";
  EXPECT_EQ(f->spill_regs_used, regs({AX_REG}));
  EXPECT_EQ(saved_of(f)[0].spill_regno, AX_REG);
}

TEST_F(ReloadSpill, NoRegisterOutsideAnAsmEndsTheCompilation)
{
  rtx x = pseudo(70, DImode, -1);
  entry({AX_REG}, {}, {input_reload(AREG, 0, x)});
  // The same shortage in an ordinary insn is not the user's mistake, so here the compiler stops at
  // once.
  EXPECT_DEATH(select_all_spill_regs(), "unable to find a register to spill in class `AREG'");
}

TEST_F(ReloadSpill, FinishingMovesSpilledPseudosToASharedSlot)
{
  pseudo(60, DImode, BX_REG);
  pseudo(61, SImode, BX_REG);
  pseudo(62, DImode, SI_REG);
  // 60 and 62 live across the insn while 61 dies in it, so both live sets of an entry are covered.
  // The second entry is on the insn chain alone and must lose its spilled pseudo all the same.
  insn_chain *e = entry({60, 62}, {61}, {});
  insn_chain *other = entry({60}, {}, {}, nullptr, false);
  // Setting the spill registers by hand stands in for select_all_spill_regs, and the next call
  // puts 60 and 61 in the spilled set.
  spill_regs_in_use = regs({BX_REG, DI_REG});
  spill_pseudos_of_hard_reg(BX_REG, 0);
  open_dump();
  EXPECT_EQ(finish_spills(0), 1);
  EXPECT_EQ(spill_reg_count, 2);
  // The list is in ascending register order and spill_reg_index is its inverse: bx gives 0, di
  // gives 1, and a register not in the list gives -1.
  EXPECT_EQ(spill_reg_list[0], BX_REG);
  EXPECT_EQ(spill_reg_list[1], DI_REG);
  EXPECT_EQ(spill_reg_index[BX_REG], 0);
  EXPECT_EQ(spill_reg_index[DI_REG], 1);
  EXPECT_EQ(spill_reg_index[AX_REG], -1);
  EXPECT_TRUE(hard_reg_ever_live[BX_REG] && hard_reg_ever_live[DI_REG]);
  EXPECT_EQ(assigned_hard_reg[60], -1);
  EXPECT_EQ(assigned_hard_reg[61], -1);
  EXPECT_EQ(assigned_hard_reg[62], SI_REG);
  EXPECT_EQ(previous[60], -1);
  // The register a pseudo was evicted from is remembered as a mask, even though the pseudo no
  // longer has a register.
  EXPECT_EQ(spilled_from[60], regs({BX_REG}));
  /* The live sets lose the spilled pseudos; the entry may use every spill
     register that nothing live occupies. */
  EXPECT_FALSE(bitmap_member_p(e->live_across, 60));
  EXPECT_TRUE(bitmap_member_p(e->live_across, 62));
  EXPECT_TRUE(bitmap_lowest_bit(e->died_or_set) < 0);
  EXPECT_FALSE(bitmap_member_p(other->live_across, 60));
  // bx counts as free because 60 and 61 have just left it, so the live sets must be updated before
  // the usable registers are worked out.
  EXPECT_EQ(e->spill_regs_used, regs({BX_REG, DI_REG}));
  EXPECT_EQ(other->spill_regs_used, (hard_reg_set) 0) << "needs no reloads";
  /* One slot for both; the narrower pseudo reuses it. */
  ASSERT_TRUE(memory[60] && memory[61]);
  EXPECT_TRUE(rtx_equal_p(mem_address(memory[60]), mem_address(memory[61])));
  EXPECT_EQ(rtx_mode_of(memory[61]), SImode);
  // Both pseudos use the same bytes, so their references must share an alias set; otherwise the
  // store of one could be moved across a load of the other.
  EXPECT_EQ(mem_alias_set(memory[60]), mem_alias_set(memory[61]));
  EXPECT_EQ(current_frame_size(), 8);
  EXPECT_EQ(dump(), " Register 60 now on stack.\n\n Register 61 now on stack.\n\n");
  /* The next iteration starts with an empty spill set: nothing to do. */
  bitmap_make_empty(&spilled_pseudo_set);
  EXPECT_EQ(finish_spills(0), 0);
}

TEST_F(ReloadSpill, WithoutSpillsOnlyTheEntriesNeedingReloadsGetTheirSpillRegisters)
{
  pseudo(62, DImode, SI_REG);
  insn_chain *before = entry({62}, {}, {}, nullptr, false);
  insn_chain *e = entry({62}, {}, {});
  insn_chain *between = entry({}, {62}, {}, nullptr, false);
  insn_chain *last = entry({}, {62}, {});
  // The di marker shows whether finish_spills writes to entries that need no reloads.
  before->spill_regs_used = between->spill_regs_used = regs({DI_REG});
  spill_regs_in_use = regs({BX_REG, SI_REG});
  EXPECT_EQ(finish_spills(0), 0);
  // Of bx and si, the spill registers in use, si is taken away because 62 occupies it at this
  // insn.
  EXPECT_EQ(e->spill_regs_used, regs({BX_REG})) << "si holds a pseudo live across";
  EXPECT_EQ(last->spill_regs_used, regs({BX_REG})) << "si holds a pseudo that dies";
  EXPECT_EQ(before->spill_regs_used, regs({DI_REG})) << "needs no reloads";
  EXPECT_EQ(between->spill_regs_used, regs({DI_REG})) << "needs no reloads";
  EXPECT_TRUE(bitmap_member_p(e->live_across, 62));
  EXPECT_TRUE(bitmap_member_p(between->died_or_set, 62));
  EXPECT_EQ(assigned_hard_reg[62], SI_REG);
}

TEST_F(ReloadSpill, FirstUseOfASpillRegisterWithEliminationsLeftRepeats)
{
  spill_regs_in_use = regs({BX_REG});
  EXPECT_EQ(finish_spills(0), 0) << "no elimination pairs left";
  // The call above has marked bx as ever live. Clearing the mark makes the next call see a first
  // use again, this time with an elimination pair left.
  hard_reg_ever_live[BX_REG] = 0;
  eliminable_pair_count = 1;
  // One more register to save can change the frame layout, and with it the offsets used for
  // eliminated registers, so the caller has to go round again.
  EXPECT_EQ(finish_spills(0), 1) << "the prologue must save bx";
  EXPECT_EQ(finish_spills(0), 0) << "ever-live now";
  eliminable_pair_count = 0;
}

TEST_F(ReloadSpill, RetriedPseudosAvoidTheSpillRegistersTheyLiveAcross)
{
  pseudo(60, DImode, BX_REG);
  insn_chain *e = entry({60}, {}, {});
  e->spill_regs_used = spill_regs_in_use = regs({SI_REG});
  spill_pseudos_of_hard_reg(BX_REG, 0);
  // The argument 1 asks for another allocation attempt. Pseudo 60 lives across an insn that uses
  // si for spilling, so si is excluded for it; as it still gets no register, it ends up in a stack
  // slot.
  EXPECT_EQ(finish_spills(1), 1);
  EXPECT_EQ(excluded[60], regs({SI_REG}));
  EXPECT_EQ(assigned_hard_reg[60], -1) << "no allocation to retry with";
  EXPECT_TRUE(memory[60]);
}

TEST_F(ReloadSpill, AnEntrysSpillRegistersMayOnlyGrow)
{
  pseudo(62, DImode, SI_REG);
  insn_chain *e = entry({62}, {}, {});
  // The entry claims si, but 62 now lives there. The recomputed set is si without si, which is
  // empty, so the entry would lose a register it had before.
  e->spill_regs_used = spill_regs_in_use = regs({SI_REG});
  EXPECT_DEATH(finish_spills(0), "finish_spills");
}

TEST_F(ReloadSpill, SlotsSharedBySpillsOfOneRegisterWidenAndKeepTheirAliasSet)
{
  pseudo(60, DImode, -1);
  pseudo(61, TImode, -1);
  pseudo(62, DImode, -1);
  assign_pseudo_home(60, CX_REG);
  rtx first = spill_slot_of_reg[CX_REG];
  ASSERT_TRUE(first);
  EXPECT_EQ(spill_slot_width[CX_REG], 8u);
  // The existing slot has 8 bytes and a TImode value needs 16, so a new slot replaces it as the
  // slot for cx. The new one takes over the alias set, since 60 stays in the old slot and both
  // belong to the same register.
  assign_pseudo_home(61, CX_REG);
  rtx wider = spill_slot_of_reg[CX_REG];
  EXPECT_NE(wider, first);
  EXPECT_EQ(spill_slot_width[CX_REG], 16u);
  EXPECT_EQ(rtx_mode_of(wider), TImode);
  EXPECT_EQ(mem_alias_set(wider), mem_alias_set(first));
  assign_pseudo_home(62, CX_REG);
  EXPECT_EQ(spill_slot_of_reg[CX_REG], wider) << "the wide slot fits";
  EXPECT_TRUE(rtx_equal_p(mem_address(memory[62]), mem_address(wider)));
  EXPECT_EQ(rtx_mode_of(memory[62]), DImode);
  // The frame holds the first 8 bytes and the 16 of the wider slot, 24 in all, rounded to 32 by
  // the 16-byte alignment. Pseudo 62 adds nothing.
  EXPECT_EQ(current_frame_size(), 32);
}

TEST_F(ReloadSpill, PseudosThatNeedNoSlot)
{
  pseudo(60, DImode, -1);
  // Each of the three pseudos has its own reason to need no memory: 60 is not referenced, 61 can
  // be replaced by the constant 5, and 62 still has a hard register.
  reg_info(60)->ref_count = 0;
  pseudo(61, DImode, -1);
  constants[61] = cint(5);
  rtx hard = pseudo(62, DImode, DI_REG);
  assign_pseudo_home(60, -1);
  assign_pseudo_home(61, -1);
  assign_pseudo_home(62, -1);
  EXPECT_FALSE(memory[60] || memory[61] || memory[62]);
  EXPECT_EQ(reg_number(hard), DI_REG) << "the REG takes its hard register";
  EXPECT_EQ(current_frame_size(), 0);
}

TEST_F(ReloadSpill, OwnSlotsAndParadoxicalReferences)
{
  rtx a = pseudo(60, DImode, -1);
  a->unchanging = 1;
  pseudo(61, SImode, -1);
  // A reference to 61 in a wider mode reads 8 bytes although the pseudo has 4. The slot must cover
  // the widest reference, while the memory for the pseudo itself stays SImode.
  widest[61] = 8;
  // With -1 no hard register is named, so each pseudo gets a slot of its own. Nothing else shares
  // those bytes, which is why the alias sets may differ.
  assign_pseudo_home(60, -1);
  assign_pseudo_home(61, -1);
  ASSERT_TRUE(memory[60] && memory[61]);
  EXPECT_EQ(current_frame_size(), 32) << "8 bytes, then 8 rounded to 16 at 16-byte alignment";
  EXPECT_NE(mem_alias_set(memory[60]), mem_alias_set(memory[61]));
  EXPECT_EQ(rtx_mode_of(memory[61]), SImode);
  EXPECT_TRUE(memory[60]->unchanging);
}

TEST_F(ReloadSpill, TheVariablesOwnPseudoNamesItsSlotCopy)
{
  rtx r = pseudo(60, DImode, -1);
  tree decl = make_node(VAR_DECL);
  // The declaration points back at this very REG, which makes 60 the variable's own pseudo and not
  // just a part or a copy of it.
  decl->decl.rtl = r;
  current_emission_state->regno_decl[60] = decl;
  assign_pseudo_home(60, CX_REG);
  EXPECT_EQ(mem_expr(memory[60]), decl);
  // Other pseudos may be put in the slot for cx later, so the name of the variable must go on a
  // separate MEM. Naming the shared one would attach their references to this variable.
  EXPECT_NE(memory[60], spill_slot_of_reg[CX_REG]);
  EXPECT_EQ(mem_expr(spill_slot_of_reg[CX_REG]), nullptr) << "the shared slot stays unnamed";
}

TEST_F(ReloadSpill, ZeroSizeAlignedSlotLeavesAnAlignedFrameAlone)
{
  // The frame grows downwards, so an end offset of -16 is a frame of 16 bytes. The alignment of
  // 128 is in bits, 16 bytes, and -16 already meets it, so a slot of size 0 changes nothing.
  record.frame_end_offset = -16;
  allocate_stack_slot(BLKmode, 0, 128);
  EXPECT_EQ(current_frame_size(), 16);
  // From -8 the alignment moves the end down to -16 even though the slot is empty, and repeating
  // the request there moves it no further.
  record.frame_end_offset = -8;
  allocate_stack_slot(BLKmode, 0, 128);
  EXPECT_EQ(current_frame_size(), 16);
  allocate_stack_slot(BLKmode, 0, 128);
  EXPECT_EQ(current_frame_size(), 16);
}

} // namespace
