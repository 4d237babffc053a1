/* tests/passes/test-reload-emit.cc: emitting reload insns: the order of
   the loads and stores around the insn, inherited and unused values,
   sums and copies through memory, feeding the previous insn and stores
   left out. */
#include "tests/passes/test-reload-choose-fixture.h"

#include <string>
#include <vector>

namespace {

// Short names for the reload kinds, equal to the RELOAD_ constants, to keep the tables of types
// and operand numbers below small.
enum : int {
  I = RELOAD_FOR_INPUT, O = RELOAD_FOR_OUTPUT, IA = RELOAD_FOR_INPUT_ADDRESS,
  IAA = RELOAD_FOR_INPADDR_ADDRESS, OA = RELOAD_FOR_OUTPUT_ADDRESS,
  OAA = RELOAD_FOR_OUTADDR_ADDRESS, OPA = RELOAD_FOR_OPERAND_ADDRESS, OT = RELOAD_OTHER,
  OTA = RELOAD_FOR_OTHER_ADDRESS
};

// Hand-made reloads are run through the emitting pass and the result is read back as text. The
// helpers rest on one mapping: reload J moves pseudo 60 + J through entry J of reload_reg_for.
// add_numbered_reload fills the records by it and trace inverts it, so the two must change
// together. No register choice runs here; the tests supply its results.
class EmitReloads : public ReloadChoiceTest {
protected:
  /* Distinct reload registers for the reloads of one insn. */
  static int reload_reg_for(int j)
  {
    // Fourteen entries, so J must stay below 14. They have to differ, or trace would report two
    // reloads for one insn.
    static const int regs[] = {0, 1, 2, 3, 4, 5, 37, 38, 39, 40, 41, 42, 43, 44};
    return regs[j];
  }
  /* Reload J of the insn: a load (or, for the output kinds, a store) of
     pseudo 60 + J through its own register. */
  static int add_numbered_reload(int type, int opnum)
  {
    int j = reload_count;
    rtx p = reg(DImode, 60 + j);
    // Only O is a store. The output address kinds are loads, since an address must be in its
    // register before the store that goes through it.
    bool store = type == O;
    add_reload(type, opnum, store ? nullptr : p, store ? p : nullptr);
    reload_records[j].reload_reg_rtx = reg(DImode, reload_reg_for(j));
    reload_hard_regno[j] = reload_reg_for(j);
    return j;
  }
  void emit_for(rtx insn)
  {
    for (int j = 0; j < reload_count; j++)
      reload_sequence[j] = (int16_t) j;
    chain.insn = insn;
    emit_insn_reloads(&chain);
  }
  /* The chain as reload numbers (by the reload register an insn sets or
     stores), "insn" for INSN itself. */
  static std::vector<std::string> trace(rtx insn)
  {
    std::vector<std::string> out;
    for (rtx x = current_first_insn(); x; x = insn_next(x)) {
      if (x == insn) {
        out.push_back("insn");
        continue;
      }
      rtx pat = insn_pattern(x);
      // A load sets a hard register and a store reads one, so the hard side of the move names the
      // reload. For (set (reg:DI 68) (reg:DI 39)) the destination is a pseudo, so the source is
      // taken: 39 is entry 8 and the trace gets "8".
      rtx r = set_dest(pat)->code == REG && reg_number(set_dest(pat)) < FIRST_PSEUDO_REGISTER
                  ? set_dest(pat)
                  : set_src(pat);
      for (int j = 0; j < reload_count; j++)
        if (reload_reg_for(j) == reg_number(r))
          out.push_back(std::to_string(j));
    }
    return out;
  }
  static std::vector<std::string> insn_texts(rtx from)
  {
    std::vector<std::string> out;
    for (rtx x = from; x; x = insn_next(x))
      out.push_back(printed(insn_pattern(x)));
    return out;
  }
  /* An empty insn chain for the next case of a table. */
  static void fresh_chain()
  {
    // Drops the insns of the previous case, so an insn made before this call must not be used
    // after it. The reload count is left alone; callers set it to zero themselves.
    free_emission_state();
    init_function_emission_state();
  }
  static rtx marker_insn() { return raw_insn(make_rtx_e(USE, VOIDmode, cint(0))); }
};

TEST_F(EmitReloads, LoadsAndStoresTakeTheirPlacesAroundTheInsn)
{
  rtx insn = marker_insn();
  struct {
    int type, opnum;
  } reloads[] = {{I, 1},   {IA, 0}, {I, 0},  {IA, 1}, {OTA, 0}, {OPA, 0}, {OT, 0},
                 {IAA, 1}, {O, 0},  {OA, 0}, {O, 1},  {OA, 1},  {OAA, 1}};
  for (auto &r : reloads)
    add_numbered_reload(r.type, r.opnum);
  emit_for(insn);
  // Before the insn come other addresses (4), RELOAD_OTHER (6), then operand by operand the
  // addresses and the value they lead to (1, 2 for operand 0; 7, 3, 0 for operand 1), then the
  // operand address (5). After it the outputs go from the last operand to the first, each store
  // behind its addresses: 12, 11, 10, then 9, 8.
  std::vector<std::string> expected = {"4", "6",    "1",  "2",  "7", "3", "0", "5",
                                       "insn", "12", "11", "10", "9", "8"};
  EXPECT_EQ(trace(insn), expected);
  /* A load is a move into the reload register, a store one out of it. */
  EXPECT_EQ(printed(insn_pattern(current_first_insn())),
            "(set (reg:DI 4 rsi)\n    (reg:DI 64))");
  EXPECT_EQ(printed(insn_pattern(current_last_insn())),
            "(set (reg:DI 68)\n    (reg:DI 39 r10))");
}

TEST_F(EmitReloads, InheritedOrUnusedValuesMakeNoInsns)
{
  // The two flags act apart: an inherited input takes away the load and an unused output the
  // store, so with both set the insn stands alone.
  struct {
    bool inherited, unused;
    int before, after;
  } cases[] = {{false, false, 1, 1}, {true, false, 0, 1}, {false, true, 1, 0}, {true, true, 0, 0}};
  for (auto &c : cases) {
    fresh_chain();
    reload_count = 0;
    rtx insn = marker_insn();
    int in = add_numbered_reload(I, 1);
    int out = add_numbered_reload(O, 0);
    inherit_flag[in] = c.inherited;
    rtx p = reload_records[out].reload_out_reg;
    insn_reg_notes(insn) = c.unused ? new_expr_list_node(REG_UNUSED, p, nullptr) : nullptr;
    emit_for(insn);
    int before = 0, after = 0;
    for (rtx x = insn_prev(insn); x; x = insn_prev(x))
      before++;
    for (rtx x = insn_next(insn); x; x = insn_next(x))
      after++;
    EXPECT_EQ(before, c.before) << c.inherited << c.unused;
    EXPECT_EQ(after, c.after) << c.inherited << c.unused;
    // Without the store the pseudo is no longer set; the insn writes the reload register, so the
    // note is made to name that instead.
    if (c.unused)
      EXPECT_EQ(list_value(insn_reg_notes(insn)), reload_records[out].reload_reg_rtx);
    inherit_flag[in] = 0;
  }
}

TEST_F(EmitReloads, SumOfReplacedRegisterAndConstantIsOneAdd)
{
  rtx a = reg(DImode, 60);
  rtx sum = plus(a, cint(8));
  add_reload(IA, 0, a);
  reload_records[0].reload_reg_rtx = reg(DImode, 1);
  // The replacement is still pending: sum holds pseudo 60, and this entry says that reload 0 will
  // fill its place. gen_reload_move has to look through it, which is why the expected insn shows
  // rdx.
  replacement_table[0] = {&rtx_op(sum, 0), nullptr, 0, (int) DImode};
  replacement_count = 1;
  rtx first = gen_reload_move(reg(DImode, 0), sum, 0, RELOAD_FOR_INPUT);
  std::vector<std::string> expected = {
      "(set (reg:DI 0 rax)\n    (plus:DI (reg:DI 1 rdx)\n        (const_int 8 [0x8])))"};
  EXPECT_EQ(insn_texts(first), expected);
  EXPECT_EQ(insn_reg_notes(first), nullptr);
}

TEST_F(EmitReloads, SumThatFitsNoSingleInsnIsALoadAndAnAdd)
{
  rtx a = reg(DImode, 60);
  rtx mem = mem_at(DImode, reg(DImode, 3));
  rtx sum = plus(a, mem);
  add_reload(IA, 0, a);
  reload_records[0].reload_reg_rtx = reg(DImode, 1);
  replacement_table[0] = {&rtx_op(sum, 0), nullptr, 0, (int) DImode};
  replacement_count = 1;
  // No single insn here adds memory to one register and leaves the result in another, so the
  // memory is loaded into rax and rdx is added there.
  rtx first = gen_reload_move(reg(DImode, 0), sum, 0, RELOAD_FOR_INPUT);
  std::vector<std::string> texts = insn_texts(first);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], "(set (reg:DI 0 rax)\n    (mem:DI (reg:DI 3 rbx) [0 S8 A8]))");
  EXPECT_EQ(texts[1], "(set (reg:DI 0 rax)\n    (plus:DI (reg:DI 0 rax)\n        (reg:DI 1 rdx)))");
  // The add alone says no more than rax plus rdx. The note on the last insn keeps the full value,
  // with the pending replacement filled in.
  rtx note = lookup_insn_note(current_last_insn(), REG_EQUIV, nullptr);
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(printed(list_value(note)),
            "(plus:DI (reg:DI 1 rdx)\n    (mem:DI (reg:DI 3 rbx) [0 S8 A8]))");
}

TEST_F(EmitReloads, CopyBetweenX87AndSseGoesThroughMemory)
{
  /* The operand's intermediate slot, as the reload records keep it. */
  rtx slot = mem_at(DFmode, plus(stack_pointer_rtx(), cint(8)));
  // Indexed by mode and operand number; the 0 matches the operand number passed to
  // gen_reload_move. The entry is global, so it is cleared right after the call.
  secondary_memory_for_operand[DFmode][0] = slot;
  rtx first = gen_reload_move(reg(DFmode, 8), reg(DFmode, 21), 0, RELOAD_FOR_INPUT);
  secondary_memory_for_operand[DFmode][0] = nullptr;
  std::vector<std::string> texts = insn_texts(first);
  ASSERT_EQ(texts.size(), 2u);
  rtx store = insn_pattern(first), load = insn_pattern(insn_next(first));
  EXPECT_EQ(set_dest(store), slot);
  EXPECT_EQ(reg_number(set_src(store)), 21);
  EXPECT_EQ(set_src(load), set_dest(store));
  EXPECT_EQ(reg_number(set_dest(load)), 8);
}

TEST_F(EmitReloads, PreviousInsnSetsTheReloadRegisterDirectly)
{
  optimization_level = 1;
  for (bool dies : {true, false}) {
    fresh_chain();
    reload_count = 0;
    rtx p = stack_pseudo(DImode, 60, 16);
    rtx prev = emit(set(p, reg(DImode, 3)));
    rtx insn = emit(set(mem_at(DImode, reg(DImode, 5)), p));
    if (dies)
      insn_reg_notes(insn) = new_expr_list_node(REG_DEAD, p, nullptr);
    // One set and one death are what allow the pseudo to be given the reload register for its
    // whole life.
    reg_info(60)->set_count = reg_info(60)->death_count = 1;
    assigned_hard_reg[60] = -1;
    int j = add_reload(I, 1, p);
    reload_records[j].reload_reg_rtx = reg(DImode, 0);
    emit_for(insn);
    if (dies) {
      /* No load: the previous insn now sets the reload register. */
      EXPECT_EQ(insn_next(prev), insn);
      EXPECT_EQ(printed(insn_pattern(prev)), "(set (reg:DI 0 rax)\n    (reg:DI 3 rbx))");
      /* Set once and dying once: the pseudo lives in the reload register. */
      EXPECT_EQ(assigned_hard_reg[60], 0);
    } else {
      /* The value is still in bx, which is as good as memory: the load
         copies it from there. */
      ASSERT_NE(insn_next(prev), insn);
      EXPECT_EQ(printed(insn_pattern(insn_next(prev))), "(set (reg:DI 0 rax)\n    (reg:DI 3 rbx))");
      // Without a death note the pseudo may be read later, so its own set has to stay.
      EXPECT_EQ(set_dest(insn_pattern(prev)), p);
      ASSERT_NE(override_input[j], nullptr);
      EXPECT_EQ(reg_number(override_input[j]), 3);
    }
    override_input[j] = nullptr;
  }
}

TEST_F(EmitReloads, StoreOfAClobberedOutputReadInTheSourceIsLeftOut)
{
  for (int expensive : {0, 1}) {
    fresh_chain();
    reload_count = 0;
    flag_expensive_optimizations = expensive;
    rtx out = reg(DImode, 1);
    // Register 1 is read by the source and clobbered, and the only set writes register 5. What the
    // insn leaves in register 1 is therefore of no use, and copying rax into it can be left out.
    rtx insn = raw_insn(parallel2(set(reg(DImode, 5), out),
                                  make_rtx_e(CLOBBER, VOIDmode, reg(DImode, 1))));
    int j = add_reload(OT, 0, nullptr, out);
    reload_records[j].reload_reg_rtx = reg(DImode, 0);
    emit_for(insn);
    if (expensive)
      EXPECT_EQ(insn_next(insn), nullptr);
    else {
      ASSERT_NE(insn_next(insn), nullptr);
      EXPECT_EQ(printed(insn_pattern(insn_next(insn))), "(set (reg:DI 1 rdx)\n    (reg:DI 0 rax))");
      EXPECT_EQ(new_reload_store_insn[0], insn_next(insn));
    }
  }
}

TEST_F(EmitReloads, InputReloadOfAnOutputKindIsAnInternalError)
{
  rtx insn = marker_insn();
  int j = add_reload(O, 0, reg(DImode, 60));
  reload_records[j].reload_reg_rtx = reg(DImode, 0);
  chain.insn = insn;
  EXPECT_EXIT(emit_input_reload_insns(&chain, &reload_records[j], reg(DImode, 60), j),
              ::testing::ExitedWithCode(1), "emit_input_reload_insns");
}

TEST_F(EmitReloads, OverridesAreFoundByOverlap)
{
  add_reload(I, 0, reg(DImode, 60));
  // A TImode value is 16 bytes and fills registers 2 and 3, so 3 overlaps it and 4 does not.
  override_input[0] = reg(TImode, 2);
  EXPECT_EQ(overlaps_override_input_p(reg(DImode, 3)), 1);
  EXPECT_EQ(overlaps_override_input_p(reg(DImode, 4)), 0);
  override_input[0] = nullptr;
  EXPECT_EQ(overlaps_override_input_p(reg(DImode, 2)), 0);
}

} // namespace

namespace {

using IncrementReload = ReloadChoiceTest;

TEST_F(IncrementReload, IncrementsAroundTheValueTheInsnSees)
{
  struct {
    rtx_code code;
    bool from_value;
    std::vector<std::string> insns;
  } cases[] = {
      {PRE_INC, true,
       {"(set (reg:DI 3 rbx)\n    (plus:DI (reg:DI 3 rbx)\n        (const_int 8 [0x8])))",
        "(set (reg:DI 0 rax)\n    (reg:DI 3 rbx))"}},
      {POST_INC, true,
       {"(set (reg:DI 0 rax)\n    (reg:DI 3 rbx))",
        "(set (reg:DI 3 rbx)\n    (plus:DI (reg:DI 3 rbx)\n        (const_int 8 [0x8])))"}},
  };
  for (auto &c : cases) {
    free_emission_state();
    init_function_emission_state();
    rtx bx = reg(DImode, 3);
    // An entry planted for bx: once bx is stepped, what was remembered about it no longer holds
    // and must be gone afterwards.
    remembered[3] = reg(DImode, 1);
    rtx value = make_rtx_e(c.code, DImode, bx);
    rtx store = emit_increment_reload(reg(DImode, 0), value, value, 8);
    std::vector<std::string> texts;
    for (rtx x = current_first_insn(); x; x = insn_next(x))
      texts.push_back(printed(insn_pattern(x)));
    EXPECT_EQ(texts, c.insns) << c.code;
    // The returned insn is the one that writes bx: the first of the two for PRE_INC, the second
    // for POST_INC.
    EXPECT_EQ(printed(set_dest(insn_pattern(store))), "(reg:DI 3 rbx)");
    EXPECT_EQ(remembered[3], nullptr);
  }
}

TEST_F(IncrementReload, PostDecrementFromACopyRestoresTheOldValue)
{
  rtx value = make_rtx_e(POST_DEC, DImode, reg(DImode, 3));
  // The start value comes from rsi, so rbx cannot just be stepped in place. With 100 in rsi: rax =
  // 100, rax = 92, rbx = 92, rax = 100. rbx ends up decremented while rax again holds the old
  // value, which is what a post-decrement shows to the insn.
  rtx store = emit_increment_reload(reg(DImode, 0), reg(DImode, 4), value, 8);
  int count = 0;
  for (rtx x = current_first_insn(); x; x = insn_next(x))
    count++;
  EXPECT_EQ(count, 4);
  EXPECT_EQ(printed(insn_pattern(current_first_insn())), "(set (reg:DI 0 rax)\n    (reg:DI 4 rsi))");
  EXPECT_EQ(printed(insn_pattern(store)), "(set (reg:DI 3 rbx)\n    (reg:DI 0 rax))");
  /* The decrement before the store, the increment after it. */
  EXPECT_NE(printed(insn_pattern(insn_prev(store))).find("(const_int -8"), std::string::npos);
  EXPECT_NE(printed(insn_pattern(insn_next(store))).find("(const_int 8"), std::string::npos);
}

} // namespace
