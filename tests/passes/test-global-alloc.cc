/* tests/passes/test-global-alloc.cc: global allocation over one-block
   chains with hand-made life data: conflicts, sharing, calls, caller
   saves, preferences, the frame pointer, taking registers from local
   allocation, reload's retry, and the dump lines. */
#include "tests/passes/global-alloc-fixture.h"

#include <functional>
#include <map>

namespace {

constexpr int R9 = FIRST_REX_INT_REG + 1;

struct GlobalAlloc : AllocationTest {
  /* The calls of the reload global_alloc ends with: its argument, and a
     hook run inside it (reload itself is not run). */
  static std::vector<int64_t> reload_calls;
  static std::function<void()> inside_reload;
  static int64_t reload_answer;
  static int fake_reload(rtx, int global)
  {
    reload_calls.push_back(global);
    if (inside_reload)
      inside_reload();
    return (int) reload_answer;
  }
  void SetUp() override
  {
    AllocationTest::SetUp();
    reload_calls.clear();
    inside_reload = nullptr;
    reload_answer = 0;
    global_alloc_reload = fake_reload;
  }
  void TearDown() override
  {
    global_alloc_reload = reload;
    inside_reload = nullptr;
    AllocationTest::TearDown();
  }
  static rtx pseudo(machine_mode mode = DImode) { return gen_reg_rtx(mode); }
  /* The dump of global_alloc. */
  static std::string allocation_dump()
  {
    return captured([](FILE *f) { EXPECT_EQ(global_alloc(f), 0); });
  }
};

std::vector<int64_t> GlobalAlloc::reload_calls;
std::function<void()> GlobalAlloc::inside_reload;
int64_t GlobalAlloc::reload_answer;

/* a and b are live together; c and d one after the other, when nothing
   else is live. */
TEST_F(GlobalAlloc, ConflictingPseudosDifferNonConflictingOnesShare)
{
  rtx a = pseudo(), b = pseudo(), c = pseudo(), d = pseudo();
  emit(set(a, cint(1)));
  emit(set(b, cint(2)));
  emit(set(memory_at_sp(), plus(a, b)), {a, b});
  emit(set(c, cint(3)));
  emit(set(memory_at_sp(), c), {c});
  emit(set(d, cint(4)));
  emit(set(memory_at_sp(), d), {d});
  one_block();
  start_registers();
  for (rtx r : {a, b, c, d})
    counters(r, 2, 2, 1000);
  EXPECT_EQ(global_alloc(nullptr), 0);
  EXPECT_EQ(hard_of(a), register_allocation_order[0]);
  EXPECT_EQ(hard_of(b), register_allocation_order[1]);
  EXPECT_EQ(hard_of(c), hard_of(a));
  EXPECT_EQ(hard_of(d), hard_of(a));
  EXPECT_EQ(reload_calls, std::vector<int64_t>{1});
  ASSERT_NE(insn_chain_head, nullptr);
  EXPECT_EQ(insn_chain_head->insn, current_first_insn());
}

/* Without units the chain is still built and reload still runs; its
   result is global_alloc's. */
TEST_F(GlobalAlloc, WithoutUnitsReloadStillRuns)
{
  emit(set(reg(DImode, AX_REG), cint(1)));
  one_block();
  start_registers();
  reload_answer = 1;
  EXPECT_EQ(global_alloc(nullptr), 1);
  EXPECT_EQ(reload_calls, std::vector<int64_t>{1});
  EXPECT_NE(insn_chain_head, nullptr);
}

/* A pseudo living across a call takes a call-saved register; pass 0
   prefers one the function already uses. */
TEST_F(GlobalAlloc, APseudoAcrossACallTakesACallSavedRegister)
{
  std::vector<int> saved = call_saved_general_registers();
  ASSERT_GE(saved.size(), 2u);
  int first_in_order = -1;
  for (int i = 0; i < FIRST_PSEUDO_REGISTER && first_in_order < 0; i++)
    for (int r : saved)
      if (register_allocation_order[i] == r && r != BP_REG)
        first_in_order = r;
  for (int ever_live : {-1, saved.back()}) {
    SCOPED_TRACE(ever_live);
    restart();
    memset(hard_reg_ever_live, 0, sizeof hard_reg_ever_live);
    if (ever_live >= 0)
      hard_reg_ever_live[ever_live] = 1;
    rtx p = pseudo();
    emit(set(p, cint(1)));
    emit_call();
    emit(set(memory_at_sp(), p), {p});
    one_block();
    start_registers();
    counters(p, 2, 3, 1000, 1);
    EXPECT_EQ(global_alloc(nullptr), 0);
    EXPECT_EQ(hard_of(p), ever_live >= 0 ? ever_live : first_in_order);
    EXPECT_EQ(call_saves_required, 0);
  }
}

/* Every call-saved register busy: under -fcaller-saves a pseudo used more
   than four times per call crossed takes a call-clobbered register and
   caller saves become required; otherwise it stays for reload. */
TEST_F(GlobalAlloc, CallerSavesWhenTheyPayOff)
{
  struct Case {
    int caller_saves, refs;
    bool gets_register;
  } cases[] = {{1, 10, true}, {1, 4, false}, {0, 10, false}};
  for (const Case &k : cases) {
    SCOPED_TRACE(k.refs + 100 * k.caller_saves);
    restart();
    call_saves_required = 0;
    flag_caller_saves = k.caller_saves;
    flag_omit_frame_pointer = 0;     /* bp is not to be had either */
    rtx p = pseudo();
    emit(set(p, cint(1)));
    emit_call();
    emit(set(memory_at_sp(), p), {p});
    one_block(call_saved_general_registers());
    start_registers();
    classes(p, GENERAL_REGS, NO_REGS);
    counters(p, k.refs, 3, 1000, 1);
    EXPECT_EQ(global_alloc(nullptr), 0);
    int r = hard_of(p);
    EXPECT_EQ(r >= 0, k.gets_register) << r;
    EXPECT_EQ(call_saves_required, k.gets_register ? 1 : 0);
    if (r >= 0) {
      EXPECT_TRUE(call_used_register_flags[r]) << r;
      EXPECT_FALSE((likely_spilled_set >> r) & 1) << r;
    }
  }
}

/* A copy from a hard register wins over the allocation order when the
   two registers' classes are compatible. */
TEST_F(GlobalAlloc, CopyPreferenceOfACompatibleClass)
{
  struct Case {
    reg_class cls;
    int source;          /* -1: no copy */
    int expected;
  } cases[] = {
    {NON_Q_REGS, R9, R9},
    {NON_Q_REGS, -1, SI_REG},
    {GENERAL_REGS, DX_REG, AX_REG},   /* AREG and DREG are unrelated */
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(k.expected);
    restart();
    rtx p = pseudo();
    std::vector<int> live;
    if (k.source >= 0) {
      rtx src = reg(DImode, k.source);
      emit(set(p, src), {src});
      live.push_back(k.source);
    } else {
      emit(set(p, cint(7)));
    }
    emit(set(memory_at_sp(), p), {p});
    one_block(live);
    start_registers();
    classes(p, k.cls, NO_REGS);
    counters(p, 2, 2, 1000);
    EXPECT_EQ(global_alloc(nullptr), 0);
    EXPECT_EQ(hard_of(p), k.expected);
  }
}

/* Fifteen pseudos live together: bp is given only when the function
   needs no frame pointer. */
TEST_F(GlobalAlloc, BpIsGivenOnlyWithoutAFramePointer)
{
  for (int omit : {0, 1}) {
    SCOPED_TRACE(omit);
    restart();
    flag_omit_frame_pointer = omit;
    std::vector<rtx> regs;
    for (int i = 0; i < 15; i++) {
      rtx p = pseudo();
      emit(set(p, cint(i)));
      regs.push_back(p);
    }
    std::vector<rtx> uses;
    for (rtx p : regs)
      uses.push_back(use(p));
    rtx last = emit_insn_at_end(make_rtx_E(PARALLEL, VOIDmode,
                                           rtx_vector_from_array((int) uses.size(), uses.data())));
    for (rtx p : regs)
      add_notes(last, {p});
    one_block();
    start_registers();
    for (rtx p : regs) {
      classes(p, GENERAL_REGS, NO_REGS);
      counters(p, 2, 16, 1000);
    }
    EXPECT_EQ(global_alloc(nullptr), 0);
    int given = 0;
    bool bp = false;
    for (rtx p : regs) {
      given += hard_of(p) >= 0;
      bp |= hard_of(p) == BP_REG;
    }
    EXPECT_EQ(bp, omit == 1);
    EXPECT_EQ(given, omit ? 15 : 14);
  }
}

/* In a function with a nonlocal label, pseudos crossing calls get no
   unit; the others are allocated. */
TEST_F(GlobalAlloc, NonlocalLabelKeepsCallCrossingPseudosForReload)
{
  current_function_record->nonlocal_label_present = 1;
  rtx crossing = pseudo(), local = pseudo();
  emit(set(crossing, cint(1)));
  emit_call();
  emit(set(memory_at_sp(), crossing), {crossing});
  emit(set(local, cint(2)));
  emit(set(memory_at_sp(), local), {local});
  one_block();
  start_registers();
  counters(crossing, 2, 3, 1000, 1);
  counters(local, 2, 2, 1000);
  std::string dump = allocation_dump();
  EXPECT_EQ(hard_of(crossing), -1);
  EXPECT_GE(hard_of(local), 0);
  EXPECT_EQ(dump.substr(0, dump.find('\n')), ";; 1 regs to allocate: 59");
}

/* Pseudos without references or without a live length get no unit. */
TEST_F(GlobalAlloc, UnreferencedAndLifelessPseudosGetNoUnit)
{
  rtx unreferenced = pseudo(), lifeless = pseudo(), normal = pseudo();
  for (rtx p : {unreferenced, lifeless, normal}) {
    emit(set(p, cint(1)));
    emit(set(memory_at_sp(), p), {p});
  }
  one_block();
  start_registers();
  counters(unreferenced, 0, 2, 1000);
  counters(lifeless, 2, -1, 1000);
  counters(normal, 2, 2, 1000);
  std::string dump = allocation_dump();
  EXPECT_EQ(dump.substr(0, dump.find('\n')), ";; 1 regs to allocate: 60");
  EXPECT_EQ(hard_of(unreferenced), -1);
  EXPECT_EQ(hard_of(lifeless), -1);
  EXPECT_GE(hard_of(normal), 0);
}

/* A single-word unit that finds no register takes one from local
   allocation when it is used more densely; the local pseudo, whose turn
   came first (it had its register then), loses it. */
TEST_F(GlobalAlloc, TakesARegisterFromLocalAllocation)
{
  for (int global_frequency : {1000, 10}) {
    SCOPED_TRACE(global_frequency);
    restart();
    rtx local = pseudo(), global = pseudo();
    emit(set(local, cint(1)));
    emit(set(global, cint(2)));
    emit(set(memory_at_sp(), plus(local, global)), {local, global});
    one_block();
    start_registers();
    classes(global, AREG, NO_REGS);
    counters(local, 1 << 20, 2, 100);
    counters(global, 2, 2, global_frequency);
    assigned_hard_reg[reg_number(local)] = AX_REG;
    EXPECT_EQ(global_alloc(nullptr), 0);
    bool taken = global_frequency > 100;
    EXPECT_EQ(hard_of(global), taken ? AX_REG : -1);
    EXPECT_EQ(hard_of(local), taken ? -1 : AX_REG);
  }
}

/* Pseudos the loop optimiser lets share form one unit and one register. */
TEST_F(GlobalAlloc, SharingPseudosFormOneUnit)
{
  rtx a = pseudo(), b = pseudo(), other = pseudo();
  may_share_pairs = make_rtx_ee(EXPR_LIST, VOIDmode, b,
                                make_rtx_ee(EXPR_LIST, VOIDmode, a, nullptr));
  emit(set(a, cint(1)));
  emit(set(memory_at_sp(), a), {a});
  emit(set(other, cint(2)));
  emit(set(b, cint(3)));
  emit(set(memory_at_sp(), plus(b, other)), {b, other});
  one_block();
  start_registers();
  for (rtx r : {a, b, other})
    counters(r, 2, 2, 1000);
  std::string dump = allocation_dump();
  EXPECT_EQ(dump.substr(0, dump.find('\n')), ";; 2 regs to allocate: 59+58 60");
  EXPECT_GE(hard_of(a), 0);
  EXPECT_EQ(hard_of(a), hard_of(b));
  EXPECT_NE(hard_of(other), hard_of(a));
}

/* The conflict dump: units in priority order with their members and
   sizes, then each unit's conflicts and preferences. */
TEST_F(GlobalAlloc, ConflictDumpLines)
{
  rtx a = pseudo(), b = pseudo(), t = pseudo(TImode), s = pseudo();
  may_share_pairs = make_rtx_ee(EXPR_LIST, VOIDmode, a,
                                make_rtx_ee(EXPR_LIST, VOIDmode, s, nullptr));
  rtx dx = reg(DImode, DX_REG);
  emit(set(a, dx), {dx});
  emit(set(b, cint(2)));
  emit(set(t, cint(0)));
  emit(set(memory_at_sp(), plus(a, b)), {a, b});
  emit(set(s, cint(3)));
  emit(set(memory_at_sp(), s), {s});
  emit(use(t), {t});
  one_block({DX_REG});
  start_registers();
  counters(a, 2, 3, 1000);
  counters(b, 2, 2, 1000);
  counters(t, 2, 4, 1000);
  counters(s, 2, 1, 1000);
  EXPECT_EQ(allocation_dump(),
            ";; 3 regs to allocate: 61+58 59 60 (2)\n"
            ";; 61 conflicts: 61 59 60\n"
            ";; 61 preferences: 1\n"
            ";; 59 conflicts: 61 59 60\n"
            ";; 60 conflicts: 61 59 60\n"
            "\n");
  EXPECT_EQ(hard_of(a), hard_of(s));
  EXPECT_NE(hard_of(b), hard_of(a));
  EXPECT_GE(hard_of(t), 0);
}

/* A unit stored many times while the same units are live lists each
   conflict once, both ways, in increasing order. */
TEST_F(GlobalAlloc, RepeatedStoresListEachConflictOnce)
{
  rtx a = pseudo(), b = pseudo(), c = pseudo();
  emit(set(b, cint(1)));
  emit(set(c, cint(2)));
  for (int i = 0; i < 40; i++)
    emit(set(a, cint(i)));
  emit(set(memory_at_sp(), plus(a, b)), {a, b});
  emit(set(memory_at_sp(), c), {c});
  one_block();
  start_registers();
  for (rtx r : {a, b, c})
    counters(r, 2, 1, 1000);
  std::string dump = allocation_dump();
  for (const char *line : {";; 58 conflicts: 58 59 60\n", ";; 59 conflicts: 58 59 60\n",
                           ";; 60 conflicts: 58 59 60\n"})
    EXPECT_NE(dump.find(line), std::string::npos) << line << dump;
  EXPECT_NE(hard_of(a), hard_of(b));
  EXPECT_NE(hard_of(a), hard_of(c));
  EXPECT_NE(hard_of(b), hard_of(c));
}

/* A copy between two units that do not conflict gives each the other's
   preferences; the dying register of the note need not be the source's
   own rtx. */
TEST_F(GlobalAlloc, CopiesMergePreferences)
{
  rtx b = pseudo(), a = pseudo();
  rtx r9 = reg(DImode, R9);
  emit(set(b, r9), {r9});
  emit(set(a, b), {reg(DImode, reg_number(b))});
  emit(set(memory_at_sp(), a), {a});
  one_block({R9});
  start_registers();
  for (rtx r : {a, b}) {
    classes(r, NON_Q_REGS, NO_REGS);
    counters(r, 2, 1, 1000);
  }
  EXPECT_EQ(allocation_dump(),
            ";; 2 regs to allocate: 58 59\n"
            ";; 58 conflicts: 58\n"
            ";; 58 preferences: 38\n"
            ";; 59 conflicts: 59\n"
            ";; 59 preferences: 38\n"
            "\n");
  EXPECT_EQ(hard_of(a), R9);
  EXPECT_EQ(hard_of(b), R9);
}

/* Priorities beyond the range of an int still order correctly. */
TEST_F(GlobalAlloc, HugePrioritiesComeFirst)
{
  rtx small = pseudo(), huge = pseudo();
  emit(set(small, cint(1)));
  emit(set(huge, cint(2)));
  emit(set(memory_at_sp(), plus(small, huge)), {small, huge});
  one_block();
  start_registers();
  counters(small, 2, 2, 1000);
  counters(huge, 1 << 30, 1, 1 << 30);
  std::string dump = allocation_dump();
  EXPECT_EQ(dump.substr(0, dump.find('\n')), ";; 2 regs to allocate: 59 58");
  EXPECT_EQ(hard_of(huge), register_allocation_order[0]);
}

/* A unit live into a block entered by an abnormal edge conflicts with
   every x87 register; a hard register live with it conflicts too. */
TEST_F(GlobalAlloc, AbnormalEntryKeepsUnitsOutOfX87Registers)
{
  rtx x = pseudo(DFmode);
  emit(set(memory_at_sp(), x), {x});
  basic_block bb = one_block({BX_REG, reg_number(x)});
  add_cfg_edge(entry_block, bb, edge_abnormal);
  start_registers();
  counters(x, 1, 1, 1000);
  EXPECT_EQ(allocation_dump(),
            ";; 1 regs to allocate: 58\n"
            ";; 58 conflicts: 3 8 9 10 11 12 13 14 15\n"
            "\n");
  int r = hard_of(x);
  EXPECT_FALSE(r >= FIRST_STACK_REG && r <= LAST_STACK_REG) << r;
  EXPECT_NE(r, BX_REG);
}

/* Reload's retry during global_alloc's reload call: the pseudo gets a
   register outside the forbidden set, its REG takes the number and the
   register becomes ever-live.  Outside that call nothing happens. */
TEST_F(GlobalAlloc, ReallocationDuringReload)
{
  rtx p = pseudo();
  emit(set(p, cint(1)));
  emit(set(memory_at_sp(), p), {p});
  one_block();
  start_registers();
  counters(p, 2, 2, 1000);
  int regno = reg_number(p);
  hard_reg_set forbidden = ((hard_reg_set) 1 << AX_REG) | ((hard_reg_set) 1 << DX_REG);
  int first = -1, second = -1;
  inside_reload = [&] {
    first = assigned_hard_reg[regno];
    assigned_hard_reg[regno] = -1;
    global_realloc_pseudo(regno, forbidden);
    second = assigned_hard_reg[regno];
  };
  EXPECT_EQ(global_alloc(nullptr), 0);
  EXPECT_EQ(first, AX_REG);
  ASSERT_GE(second, 0);
  EXPECT_FALSE((forbidden >> second) & 1) << second;
  EXPECT_EQ(reg_number(current_emission_state->regno_reg[regno]), second);
  EXPECT_TRUE(hard_reg_ever_live[second]);
  assigned_hard_reg[regno] = -1;
  global_realloc_pseudo(regno, 0);
  EXPECT_EQ(assigned_hard_reg[regno], -1);
}

TEST_F(GlobalAlloc, RegisterDispositions)
{
  for (int i = 0; i < 8; i++)
    pseudo();
  start_registers();
  for (int i = 0; i < 7; i++)
    assigned_hard_reg[FIRST_PSEUDO_REGISTER + 5 + i] = (int16_t) i;
  hard_reg_ever_live[AX_REG] = hard_reg_ever_live[BX_REG] = 1;
  EXPECT_EQ(captured(print_register_dispositions),
            ";; Register dispositions:\n"
            "58 in 0  59 in 1  60 in 2  61 in 3  62 in 4  63 in 5  \n"
            "64 in 6  \n\n"
            ";; Hard regs used:  0 3\n\n");
}

TEST_F(GlobalAlloc, PseudoWithAUnitAndNoLiveLengthIsAnInternalError)
{
  rtx p = pseudo();
  emit(set(p, cint(1)));
  one_block();
  start_registers();
  counters(p, 1, 0, 1000);
  EXPECT_EXIT(global_alloc(nullptr), testing::ExitedWithCode(1), "global_alloc, at global:446");
}

} // namespace
