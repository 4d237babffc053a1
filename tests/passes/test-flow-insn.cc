/* Tests of backward life propagation through one hand-built block:
   deadness, REG_UNUSED and REG_DEAD notes, partly live hard registers,
   the stack pointer, statistics, dead stores to memory and the dead
   prologue insn after reload. */
#include "passes/passes.h"
#include "expand/expand.h"
#include "tests/rtl/rtl-test-env.h"
#include "tests/passes/cfg-fixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct FlowInsn : RtlTest {
  basic_block_record block = {};
  bitmap live;
  void SetUp() override
  {
    RtlTest::SetUp();
    reset_cfg_storage();
    bitmap_init_head(&live);
    block.frequency = 10000;
  }
  void TearDown() override
  {
    bitmap_make_empty(&live);
    RtlTest::TearDown();
  }
  static rtx set(rtx dest, rtx src) { return make_rtx_ee(SET, VOIDmode, dest, src); }
  static rtx use(rtx x) { return make_rtx_e(USE, VOIDmode, x); }
  /* Walks the whole chain as one block from LIVE at its end. */
  int propagate(int flags)
  {
    block.first_insn = current_first_insn();
    block.last_insn = current_last_insn();
    return propagate_block_liveness(&block, &live, nullptr, nullptr, flags);
  }
  bool is_live(int regno) { return bitmap_member_p(&live, (uint32_t) regno); }
  /* The notes of INSN as "KIND regno" words. */
  static std::string notes(rtx insn)
  {
    std::string s;
    for (rtx n = insn_reg_notes(insn); n; n = list_next(n)) {
      s += note_kind_of_list(n) == REG_DEAD ? "dead " : note_kind_of_list(n) == REG_UNUSED
                                                              ? "unused "
                                                              : "other ";
      rtx v = list_value(n);
      s += v->code == REG ? std::to_string(reg_number(v)) : std::string("scratch");
      s += " ";
    }
    return s;
  }
};

/* (flags, copy kept, source live above) for (set 100 101), 100 dead below. */
struct deadness_case { int flags; bool kept, source_live; };

TEST_F(FlowInsn, DeadCopy)
{
  const deadness_case cases[] = {
    {life_delete_dead_insns | life_scan_dead_code, false, false},
    {life_scan_dead_code, true, false},
    {0, true, true},
  };
  for (const deadness_case &c : cases) {
    rtx dst = gen_reg_rtx(DImode), src = gen_reg_rtx(DImode), other = gen_reg_rtx(DImode);
    rtx copy = emit_insn_at_end(set(dst, src));
    emit_insn_at_end(use(other));
    bitmap_make_empty(&live);
    int deleted = propagate(c.flags);
    EXPECT_EQ(deleted, !c.kept) << c.flags;
    EXPECT_EQ(copy->volatil == 0, c.kept) << c.flags;
    EXPECT_EQ(is_live(reg_number(src)), c.source_live) << c.flags;
    EXPECT_TRUE(is_live(reg_number(other)));
    free_emission_state();
    init_function_emission_state();
  }
}

/* A library-call block (ax := arg; ax := call; t := ax) after a leading
   use: (flags, ax live below, insns left of the block, arg live above,
   the REG_LIBCALL note left on the first insn when it stays). */
struct libcall_case {
  int flags;
  bool ax_live;
  int left;
  bool arg_live, libcall_note;
};

TEST_F(FlowInsn, DeadLibcallBlocks)
{
  const int kill = life_delete_dead_insns | life_scan_dead_code;
  const libcall_case cases[] = {
      {kill, false, 0, false, false},
      {life_scan_dead_code, false, 3, false, true},
      {kill, true, 2, true, false},
      {0, false, 3, true, true},
  };
  for (const libcall_case &c : cases) {
    rtx ax = reg_rtx_for_regno(DImode, AX_REG);
    rtx arg = gen_reg_rtx(DImode), t = gen_reg_rtx(DImode), other = gen_reg_rtx(DImode);
    emit_insn_at_end(use(other));
    rtx load = emit_insn_at_end(set(ax, arg));
    rtx call = emit_call_insn_at_end(set(
        ax, make_rtx_ee(CALL, VOIDmode, make_mem_rtx(QImode, make_rtx_s(SYMBOL_REF, DImode, "f")),
                        const0_rtx())));
    call_usage(call) = make_rtx_ee(EXPR_LIST, VOIDmode, use(ax), nullptr);
    rtx copy = emit_insn_at_end(set(t, ax));
    insn_reg_notes(load) = new_insn_list_node(copy, nullptr);
    set_rtx_mode(insn_reg_notes(load), (machine_mode) REG_LIBCALL);
    insn_reg_notes(copy) = new_insn_list_node(load, nullptr);
    set_rtx_mode(insn_reg_notes(copy), (machine_mode) REG_RETVAL);
    if (c.ax_live)
      emit_insn_at_end(use(ax));
    bitmap_make_empty(&live);
    propagate(c.flags);
    int left = !load->volatil + !call->volatil + !copy->volatil;
    EXPECT_EQ(left, c.left) << c.flags;
    EXPECT_EQ(is_live(reg_number(arg)), c.arg_live) << c.flags;
    if (!load->volatil)
      EXPECT_EQ(lookup_insn_note(load, REG_LIBCALL, nullptr) != nullptr, c.libcall_note) << c.flags;
    EXPECT_TRUE(is_live(reg_number(other)));
    free_emission_state();
    init_function_emission_state();
  }
}

TEST_F(FlowInsn, UnusedAndDeadNotes)
{
  rtx a = gen_reg_rtx(DImode), b = gen_reg_rtx(DImode), c = gen_reg_rtx(DImode);
  rtx store_live = emit_insn_at_end(set(a, b));
  rtx store_dead = emit_insn_at_end(set(c, a));
  rtx scratch = emit_insn_at_end(make_rtx_e(CLOBBER, VOIDmode, alloc_rtx_node(SCRATCH)));
  rtx self = emit_insn_at_end(set(b, make_rtx_ee(PLUS, DImode, b, const1_rtx())));
  bitmap_add_bit(&live, (uint32_t) reg_number(b));
  propagate(life_death_notes);
  EXPECT_EQ(notes(self), "");
  EXPECT_EQ(notes(scratch), "unused scratch ");
  EXPECT_EQ(notes(store_dead), "dead " + std::to_string(reg_number(a)) + " unused "
                                   + std::to_string(reg_number(c)) + " ");
  EXPECT_EQ(notes(store_live), "");
  EXPECT_TRUE(is_live(reg_number(b)));
  EXPECT_FALSE(is_live(reg_number(a)));
}

/* The registers of addresses and sources die in the order of the use
   walk (the notes are pushed, so the last to die comes first): a MEM's
   address, a (plus reg (const_int)) address, a subreg of a MEM and a
   clobber of memory.  A, B and C are all dead below the insn. */
struct address_use_case {
  const char *what;
  int shape;
  const char *expected; /* "a", "b", "c" for the registers, in note order */
};

TEST_F(FlowInsn, RegistersOfAddressesDieInWalkOrder)
{
  const address_use_case cases[] = {
      {"store to (plus a 8) of (plus b c)", 0, "b c a"},
      {"load of (plus a 8)", 1, "a"},
      {"store to (mem a) of (mem (plus b 8))", 2, "b a"},
      {"store to (mem (plus a c)) of b", 3, "b a c"},
      {"clobber of (mem (plus a 8))", 4, "a"},
      {"store to (mem a) of (subreg (mem (plus b 8)))", 5, "b a"},
      {"store to (mem (plus a (plus b 8))) of c", 6, "c a b"},
  };
  for (const address_use_case &c : cases) {
    rtx a = gen_reg_rtx(DImode), b = gen_reg_rtx(DImode), r = gen_reg_rtx(DImode);
    rtx cc = gen_reg_rtx(DImode);
    rtx eight = make_shared_const_int(8);
    auto plus = [](rtx x, rtx y) { return make_rtx_ee(PLUS, DImode, x, y); };
    rtx pattern = nullptr;
    switch (c.shape) {
    case 0: pattern = set(make_mem_rtx(DImode, plus(a, eight)), plus(b, cc)); break;
    case 1: pattern = set(r, make_mem_rtx(DImode, plus(a, eight))); break;
    case 2: pattern = set(make_mem_rtx(DImode, a), make_mem_rtx(DImode, plus(b, eight))); break;
    case 3: pattern = set(make_mem_rtx(DImode, plus(a, cc)), b); break;
    case 4: pattern = make_rtx_e(CLOBBER, VOIDmode, make_mem_rtx(DImode, plus(a, eight))); break;
    case 5:
      pattern = set(make_mem_rtx(SImode, a),
                    make_rtx_ei(SUBREG, SImode, make_mem_rtx(DImode, plus(b, eight)), 0));
      break;
    default: pattern = set(make_mem_rtx(DImode, plus(a, plus(b, eight))), cc); break;
    }
    rtx insn = emit_insn_at_end(pattern);
    emit_insn_at_end(use(r));
    bitmap_make_empty(&live);
    propagate(life_death_notes);
    std::string expected;
    for (const char *p = c.expected; *p; p++) {
      if (*p == ' ')
        continue;
      rtx reg = *p == 'a' ? a : *p == 'b' ? b : cc;
      expected += "dead " + std::to_string(reg_number(reg)) + " ";
    }
    EXPECT_EQ(notes(insn), expected) << c.what;
    free_emission_state();
    init_function_emission_state();
  }
}

/* ax:dx as one TImode value, only dx live below the insn. */
TEST_F(FlowInsn, PartlyLiveHardRegisters)
{
  rtx pair = reg_rtx_for_regno(TImode, AX_REG);
  rtx p = gen_reg_rtx(TImode);
  rtx store = emit_insn_at_end(set(pair, p));
  bitmap_add_bit(&live, DX_REG);
  propagate(life_death_notes);
  EXPECT_EQ(notes(store), "dead " + std::to_string(reg_number(p)) + " unused 0 ");
  EXPECT_FALSE(is_live(AX_REG) || is_live(DX_REG));

  free_emission_state();
  init_function_emission_state();
  rtx q = gen_reg_rtx(TImode);
  rtx read = emit_insn_at_end(set(q, pair));
  bitmap_make_empty(&live);
  bitmap_add_bit(&live, DX_REG);
  bitmap_add_bit(&live, (uint32_t) reg_number(q));
  reset_register_life_statistics();
  propagate(life_register_statistics);
  EXPECT_EQ(notes(read), "dead 0 ");
  EXPECT_TRUE(is_live(AX_REG) && is_live(DX_REG));
  EXPECT_EQ(reg_info(AX_REG)->death_count, 0);
}

/* A call kills each call-clobbered hard register live across it, the
   highest numbered too, alone or beside a low one, and leaves a pseudo
   live. */
TEST_F(FlowInsn, CallKillsEveryLiveClobberedRegister)
{
  rtx call = emit_call_insn_at_end(make_rtx_ee(
      CALL, VOIDmode, make_mem_rtx(QImode, make_rtx_s(SYMBOL_REF, DImode, "f")), const0_rtx()));
  rtx p = gen_reg_rtx(DImode);
  grow_register_info((uint64_t) reg_number_limit(), 1, 0);
  ASSERT_NE(call_clobbered_set >> (FRAME_POINTER_REG + 1), 0u) << "a clobbered register high up";
  for (int flags : {0, (int) life_death_notes, (int) life_log_links})
    for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++)
      for (bool with_ax : {false, true}) {
        if (!(call_clobbered_set >> r & 1))
          continue;
        bitmap_make_empty(&live);
        bitmap_add_bit(&live, (uint32_t) r);
        if (with_ax)
          bitmap_add_bit(&live, AX_REG);
        bitmap_add_bit(&live, (uint32_t) reg_number(p));
        insn_reg_notes(call) = nullptr;
        propagate(flags);
        EXPECT_FALSE(is_live(r)) << "register " << r << ", flags " << flags;
        EXPECT_FALSE(is_live(AX_REG)) << "register " << r << ", flags " << flags;
        EXPECT_TRUE(is_live(reg_number(p)) && is_live(STACK_POINTER_REG));
      }
}

TEST_F(FlowInsn, StackPointerStaysLive)
{
  rtx sp = reg_rtx_for_regno(DImode, STACK_POINTER_REG);
  emit_insn_at_end(set(sp, make_rtx_ee(PLUS, DImode, sp, make_const_int_in_mode(-16, DImode))));
  bitmap_make_empty(&live);
  propagate(life_death_notes);
  EXPECT_FALSE(is_live(STACK_POINTER_REG)) << "a constant adjustment makes nothing live";
  bitmap_add_bit(&live, STACK_POINTER_REG);
  propagate(life_death_notes);
  EXPECT_TRUE(is_live(STACK_POINTER_REG));
  free_emission_state();
  init_function_emission_state();
  rtx r = gen_reg_rtx(DImode);
  emit_insn_at_end(set(sp, r));
  propagate(life_death_notes);
  EXPECT_TRUE(is_live(STACK_POINTER_REG));
}

TEST_F(FlowInsn, Statistics)
{
  rtx a = gen_reg_rtx(DImode), b = gen_reg_rtx(DImode);
  emit_insn_at_end(set(a, const0_rtx()));
  emit_insn_at_end(set(b, a));
  emit_insn_at_end(use(b));
  bitmap_make_empty(&live);
  grow_register_info((uint64_t) reg_number_limit(), 1, 0);
  reset_register_life_statistics();
  block.index = 3;
  propagate(life_death_notes | life_register_statistics);
  reg_info_record *ra = reg_info((uint64_t) reg_number(a));
  EXPECT_EQ(ra->set_count, 1);
  EXPECT_EQ(ra->ref_count, 2);
  EXPECT_EQ(ra->death_count, 1);
  EXPECT_EQ(ra->block, 3);
  EXPECT_EQ(ra->frequency, 2000);
  EXPECT_EQ(ra->live_length, 2);
}

/* The live lengths a block walk gives when it counts them as registers
   enter and leave the live set are those of walking the insns one at a
   time, which adds one to each live register after every insn: a
   register live through the block, one set twice with a use between, a
   dead set kept (no deletion), a stack adjustment, a hard register set
   and read, and registers live at the end. */
TEST_F(FlowInsn, LiveLengthsCountedByEntryAndExit)
{
  rtx a = gen_reg_rtx(DImode), b = gen_reg_rtx(DImode), c = gen_reg_rtx(DImode);
  rtx t = gen_reg_rtx(DImode), dead = gen_reg_rtx(DImode);
  rtx ax = reg_rtx_for_regno(DImode, AX_REG), sp = reg_rtx_for_regno(DImode, STACK_POINTER_REG);
  rtx plus_ab = make_rtx_ee(PLUS, DImode, a, b);
  emit_insn_at_end(set(a, const0_rtx()));
  emit_insn_at_end(set(t, plus_ab));
  emit_insn_at_end(set(dead, t));
  emit_insn_at_end(set(ax, t));
  emit_insn_at_end(set(sp, make_rtx_ee(PLUS, DImode, sp, const1_rtx())));
  emit_insn_at_end(set(t, ax));
  emit_insn_at_end(set(c, make_rtx_ee(PLUS, DImode, t, c)));
  emit_insn_at_end(use(a));
  grow_register_info((uint64_t) reg_number_limit(), 1, 0);
  const int regs[] = {AX_REG,        STACK_POINTER_REG, reg_number(a),   reg_number(b),
                      reg_number(c), reg_number(t),     reg_number(dead)};
  int flags = life_death_notes | life_register_statistics | life_scan_dead_code;
  auto start = [&]() {
    bitmap_make_empty(&live);
    bitmap_add_bit(&live, STACK_POINTER_REG);
    bitmap_add_bit(&live, (uint32_t) reg_number(b));
    bitmap_add_bit(&live, (uint32_t) reg_number(c));
    reset_register_life_statistics();
    for (rtx insn = current_first_insn(); insn; insn = insn_next(insn))
      insn_reg_notes(insn) = nullptr;
  };
  start();
  block.first_insn = current_first_insn();
  block.last_insn = current_last_insn();
  block_propagation_state *s = start_block_propagation(&block, &live, nullptr, nullptr, flags);
  for (rtx insn = current_last_insn(); insn; insn = propagate_one_insn(s, insn)) {
  }
  end_block_propagation(s);
  std::vector<int> one_at_a_time;
  for (int r : regs)
    one_at_a_time.push_back(reg_info((uint64_t) r)->live_length);
  start();
  propagate(flags);
  for (size_t i = 0; i < std::size(regs); i++)
    EXPECT_EQ(reg_info((uint64_t) regs[i])->live_length, one_at_a_time[i])
        << "register " << regs[i];
  EXPECT_EQ(reg_info((uint64_t) reg_number(a))->live_length, 8); /* 7 live, 1 its set */
  EXPECT_EQ(reg_info((uint64_t) reg_number(b))->live_length, 8);
  EXPECT_EQ(reg_info((uint64_t) STACK_POINTER_REG)->live_length, 8);
}

std::string members(register_set set)
{
  std::string s;
  bitmap_iterator it;
  uint32_t r;
  for (bitmap_iter_init(&it, set, 0); bitmap_iter_next(&it, &r);)
    s += std::to_string(r) + " ";
  return s;
}

/* The live set across its 128-register blocks: pseudos alone in a block
   and two sharing one become live and die, with the statistics' live
   lengths, and the set keeps no block without bits (the walk changes the
   bits of the block at the set's search hint itself). */
TEST_F(FlowInsn, LiveSetAcrossBlocks)
{
  rtx p = gen_reg_rtx(DImode);
  while (reg_number(p) < 200)
    p = gen_reg_rtx(DImode);
  rtx q = gen_reg_rtx(DImode);
  while (reg_number(q) < 300)
    q = gen_reg_rtx(DImode);
  rtx r = gen_reg_rtx(DImode);
  rtx ax = reg_rtx_for_regno(DImode, AX_REG);
  emit_insn_at_end(set(q, const0_rtx()));
  emit_insn_at_end(set(r, q));
  emit_insn_at_end(set(p, make_rtx_ee(PLUS, DImode, q, r)));
  emit_insn_at_end(set(ax, p));
  emit_insn_at_end(use(ax));
  grow_register_info((uint64_t) reg_number_limit(), 1, 0);
  reset_register_life_statistics();
  bitmap_make_empty(&live);
  bitmap_add_bit(&live, STACK_POINTER_REG);
  bitmap_add_bit(&live, (uint32_t) reg_number(p));
  propagate(life_death_notes | life_register_statistics | life_scan_dead_code);
  EXPECT_EQ(members(&live), "7 ");
  for (bitmap_block *b = live.first; b; b = b->next)
    EXPECT_TRUE(b->bits[0] || b->bits[1]) << "block " << b->index;
  EXPECT_EQ(notes(current_last_insn()), "dead 0 ");
  EXPECT_EQ(notes(insn_prev(insn_prev(current_last_insn()))),
            "dead " + std::to_string(reg_number(q)) + " dead " + std::to_string(reg_number(r))
                + " ");
  /* Each counts its set and the insns it is live across. */
  EXPECT_EQ(reg_info((uint64_t) reg_number(p))->live_length, 3);
  EXPECT_EQ(reg_info((uint64_t) reg_number(q))->live_length, 3);
  EXPECT_EQ(reg_info((uint64_t) reg_number(r))->live_length, 2);
  EXPECT_EQ(reg_info((uint64_t) STACK_POINTER_REG)->live_length, 5);
}

/* entry -> 0 -> 1 -> exit: block 0 sets p, block 1 copies p to q and
   reads q and u, which nothing sets. */
TEST_F(FlowInsn, GlobalIteration)
{
  rtx p = gen_reg_rtx(DImode), q = gen_reg_rtx(DImode), u = gen_reg_rtx(DImode);
  rtx a = emit_insn_at_end(set(p, const0_rtx()));
  rtx b = emit_insn_at_end(set(q, p));
  rtx c = emit_insn_at_end(use(make_rtx_ee(PLUS, DImode, q, u)));
  test_cfg g(2, {{-1, 0}, {0, 1}, {1, -2}});
  g.blocks[0].first_insn = g.blocks[0].last_insn = a;
  g.blocks[1].first_insn = b;
  g.blocks[1].last_insn = c;
  allocate_block_live_sets();
  unsigned char argp_fixed = fixed_register_flags[ARG_POINTER_REG];
  fixed_register_flags[ARG_POINTER_REG] = 1;
  propagate_liveness_globally(nullptr, nullptr, 0);
  std::string forced = "7 16 20 ";
  std::string np = std::to_string(reg_number(p)), nu = std::to_string(reg_number(u));
  EXPECT_EQ(members(g.blocks[1].live_at_end), forced);
  EXPECT_EQ(members(g.blocks[1].live_at_start), forced + np + " " + nu + " ");
  EXPECT_EQ(members(g.blocks[0].live_at_end), forced + np + " " + nu + " ");
  EXPECT_EQ(members(g.blocks[0].live_at_start), forced + nu + " ");
  EXPECT_EQ(members(entry_block->live_at_end), forced + nu + " ");
  EXPECT_EQ(g.blocks[0].locally_set_regs, nullptr);

  /* Block 1 now also reads w: it and its predecessor are processed. */
  rtx w = gen_reg_rtx(DImode);
  emit_insn_at_end(use(w));
  g.blocks[1].last_insn = current_last_insn();
  bitvec *blocks = bitvec_create(2);
  bitvec_fill_zero(blocks);
  bitvec_set_bit(blocks, 1);
  propagate_liveness_globally(blocks, blocks, 0);
  EXPECT_TRUE(bitvec_bit_p(blocks, 0) && bitvec_bit_p(blocks, 1));
  EXPECT_TRUE(bitmap_member_p(entry_block->live_at_end, (uint32_t) reg_number(w)));
  free(blocks);
  fixed_register_flags[ARG_POINTER_REG] = argp_fixed;
}

/* A local update after an insn began to read a pseudo that was not live
   at the block's start: accepted for a 128-bit pseudo (partly live
   values), an internal error for a 64-bit one. */
TEST_F(FlowInsn, LocalUpdateAcceptsOnlyWideNewlyLiveRegisters)
{
  for (machine_mode mode : {TImode, DImode}) {
    rtx x = gen_reg_rtx(DImode);
    rtx a = emit_insn_at_end(set(x, const0_rtx()));
    rtx b = emit_insn_at_end(use(x));
    test_cfg g(1, {{-1, 0}, {0, -2}});
    g.blocks[0].first_insn = a;
    g.blocks[0].last_insn = b;
    allocate_block_live_sets();
    update_life_info(nullptr, life_update_global, 0);
    rtx late = gen_reg_rtx(mode);
    emit_insn_preceding(use(late), a);
    g.blocks[0].first_insn = insn_prev(a);
    if (mode == TImode) {
      update_life_info(nullptr, life_update_local, 0);
      SUCCEED();
    } else {
      EXPECT_EXIT(update_life_info(nullptr, life_update_local, 0), testing::ExitedWithCode(1),
                  "verify_wide_reg");
    }
    free_emission_state();
    init_function_emission_state();
  }
}

TEST_F(FlowInsn, CfgChangesOnlyWithAGlobalUpdateOfEveryBlock)
{
  test_cfg g(1, {{-1, 0}, {0, -2}});
  EXPECT_EXIT(update_life_info(nullptr, life_update_local, life_allow_cfg_changes),
              testing::ExitedWithCode(1), "update_life_info");
}

/* Two stores to one memory location in a block, something between them;
   whether the earlier store survives life analysis with dead-code
   deletion.  The block ends in a use and goes on to another block, so
   the frame is not dying, except where EXITING says it returns. */
enum between_kind {
  nothing_between,
  read_between,
  wide_read_between,
  call_between,
  const_call_between,
  base_set_between,
  trap_between,
  other_base_read_between
};
struct store_pair_case {
  const char *what;
  machine_mode earlier, later;
  between_kind between;
  bool earlier_volatile, later_extract, frame, exiting, kept;
};

TEST_F(FlowInsn, DeadStores)
{
  const store_pair_case cases[] = {
      {"covered", SImode, DImode, nothing_between, false, false, false, false, false},
      {"wider than the later store", DImode, SImode, nothing_between, false, false, false, false,
       true},
      {"read between", DImode, DImode, read_between, false, false, false, false, true},
      {"read of more bytes between", SImode, SImode, wide_read_between, false, false, false, false,
       true},
      {"read through another pointer", DImode, DImode, other_base_read_between, false, false, false,
       false, true},
      {"call between", DImode, DImode, call_between, false, false, false, false, true},
      {"const call between", DImode, DImode, const_call_between, false, false, false, false, true},
      {"address register set between", DImode, DImode, base_set_between, false, false, false, false,
       true},
      {"trap between", DImode, DImode, trap_between, false, false, false, false, true},
      {"volatile", DImode, DImode, nothing_between, true, false, false, false, true},
      {"later store to a bit-field", QImode, QImode, nothing_between, false, true, false, false,
       true},
      {"frame slot covered", SImode, DImode, nothing_between, false, false, true, false, false},
      {"frame slot wider", DImode, SImode, nothing_between, false, false, true, false, true},
  };
  int saved_level = optimization_level;
  optimization_level = 2;
  for (const store_pair_case &c : cases) {
    rtx base = gen_reg_rtx(DImode), other = gen_reg_rtx(DImode), v = gen_reg_rtx(DImode);
    rtx address = c.frame ? make_rtx_ee(PLUS, DImode, frame_pointer_rtx(),
                                        make_const_int_in_mode(-16, DImode))
                          : base;
    emit_insn_at_end(use(v));
    rtx early_mem = make_mem_rtx(c.earlier, address);
    early_mem->volatil = c.earlier_volatile;
    rtx earlier = emit_insn_at_end(
        set(early_mem, c.earlier == DImode ? v : reg_rtx_for_regno(c.earlier, AX_REG)));
    rtx t = gen_reg_rtx(DImode);
    switch (c.between) {
    case read_between:
      emit_insn_at_end(set(t, make_mem_rtx(DImode, address)));
      emit_insn_at_end(use(t));
      break;
    case wide_read_between:
      emit_insn_at_end(
          set(t, make_mem_rtx(DImode, make_rtx_ee(PLUS, DImode, address,
                                                  make_const_int_in_mode(-4, DImode)))));
      emit_insn_at_end(use(t));
      break;
    case other_base_read_between:
      emit_insn_at_end(set(t, make_mem_rtx(DImode, other)));
      emit_insn_at_end(use(t));
      break;
    case call_between:
    case const_call_between: {
      rtx call = emit_call_insn_at_end(make_rtx_ee(
          CALL, VOIDmode, make_mem_rtx(QImode, make_rtx_s(SYMBOL_REF, DImode, "f")), const0_rtx()));
      call->unchanging = c.between == const_call_between;
      break;
    }
    case base_set_between: emit_insn_at_end(set(base, other)); break;
    case trap_between:
      emit_insn_at_end(make_rtx_ee(TRAP_IF, VOIDmode, const1_rtx(), const0_rtx()));
      break;
    case nothing_between: break;
    }
    rtx late_mem = make_mem_rtx(c.later, address);
    rtx late_dest = c.later_extract
                        ? make_rtx_eee(ZERO_EXTRACT, DImode, late_mem, const1_rtx(), const0_rtx())
                        : late_mem;
    emit_insn_at_end(set(late_dest, c.later == DImode ? v : reg_rtx_for_regno(c.later, AX_REG)));
    emit_insn_at_end(use(v));
    basic_block_record next = {};
    edge_record out = {};
    out.source_block = &block;
    out.dest_block = &next;
    block.successors = c.exiting ? nullptr : &out;
    bitmap_make_empty(&live);
    propagate(life_delete_dead_insns | life_scan_dead_code);
    EXPECT_EQ(earlier->volatil == 0, c.kept) << c.what;
    block.successors = nullptr;
    free_emission_state();
    init_function_emission_state();
  }
  optimization_level = saved_level;
}

/* A block that returns: its last store to a frame slot is dead, one it
   reads after is not; in a block that goes on, neither is.  The same
   without a function record and with one whose frame holds the slots. */
TEST_F(FlowInsn, FrameStoresDieAtReturn)
{
  int saved_level = optimization_level;
  optimization_level = 2;
  function_record *saved_record = current_function_record;
  function_record record = {};
  record.frame_end_offset = -16;
  for (int run = 0; run < 4; run++) {
    int exiting = run & 1;
    current_function_record = run < 2 ? nullptr : &record;
    rtx v = gen_reg_rtx(DImode), t = gen_reg_rtx(DImode);
    rtx slot = make_rtx_ee(PLUS, DImode, frame_pointer_rtx(), make_const_int_in_mode(-8, DImode));
    rtx read_slot =
        make_rtx_ee(PLUS, DImode, frame_pointer_rtx(), make_const_int_in_mode(-16, DImode));
    emit_insn_at_end(use(v));
    rtx read_store = emit_insn_at_end(set(make_mem_rtx(DImode, read_slot), v));
    rtx store = emit_insn_at_end(set(make_mem_rtx(DImode, slot), v));
    emit_insn_at_end(set(t, make_mem_rtx(DImode, read_slot)));
    emit_insn_at_end(use(t));
    basic_block_record next = {};
    edge_record out = {};
    out.source_block = &block;
    out.dest_block = &next;
    block.successors = exiting ? nullptr : &out;
    bitmap_make_empty(&live);
    propagate(life_delete_dead_insns | life_scan_dead_code);
    EXPECT_EQ(store->volatil != 0, exiting == 1) << run;
    EXPECT_EQ(read_store->volatil, 0) << run;
    block.successors = nullptr;
    free_emission_state();
    init_function_emission_state();
  }
  current_function_record = saved_record;
  optimization_level = saved_level;
}

/* After reload a dead insn of the prologue is an internal error unless a
   REG_MAYBE_DEAD note allows its deletion. */
TEST_F(FlowInsn, DeadPrologueInsnAfterReload)
{
  for (int maybe_dead = 0; maybe_dead < 2; maybe_dead++) {
    rtx bx = reg_rtx_for_regno(DImode, BX_REG);
    emit_insn_at_end(use(bx));
    rtx dead = emit_insn_at_end(set(bx, const1_rtx()));
    emit_insn_at_end(use(reg_rtx_for_regno(DImode, CX_REG)));
    if (maybe_dead)
      insn_reg_notes(dead) = new_expr_list_node(REG_MAYBE_DEAD, const0_rtx(), nullptr);
    growable_array *saved = prologue_insn_uids;
    prologue_insn_uids = growable_array_create(4, sizeof(int), "prologue");
    int uid = insn_uid(dead);
    growable_array_push(&prologue_insn_uids, &uid);
    reload_finished = 1;
    bitmap_make_empty(&live);
    if (maybe_dead) {
      propagate(life_delete_dead_insns | life_scan_dead_code);
      EXPECT_NE(dead->volatil, 0);
    } else {
      EXPECT_EXIT(propagate(life_delete_dead_insns | life_scan_dead_code),
                  testing::ExitedWithCode(1), "Attempt to delete prologue/epilogue insn:");
    }
    reload_finished = 0;
    free(prologue_insn_uids);
    prologue_insn_uids = saved;
    free_emission_state();
    init_function_emission_state();
  }
}

/* Under flag 128 the registers of a REG_EQUAL note, or else of a
   REG_EQUIV note, are live above the insn, also above a dead one. */
TEST_F(FlowInsn, EquivalenceNotesAsUses)
{
  struct {
    int flags;
    reg_note_kind kind;
    bool dest_live, note_reg_live;
  } cases[] = {
      {0, REG_EQUAL, true, false},
      {life_note_equivalence_uses, REG_EQUAL, true, true},
      {life_note_equivalence_uses, REG_EQUIV, true, true},
      {life_note_equivalence_uses | life_scan_dead_code, REG_EQUAL, false, true},
  };
  for (const auto &c : cases) {
    rtx dst = gen_reg_rtx(DImode), src = gen_reg_rtx(DImode), n = gen_reg_rtx(DImode);
    rtx insn = emit_insn_at_end(set(dst, src));
    insn_reg_notes(insn) =
        new_expr_list_node(c.kind, make_rtx_ee(PLUS, DImode, n, const1_rtx()), nullptr);
    bitmap_make_empty(&live);
    if (c.dest_live)
      bitmap_add_bit(&live, (uint32_t) reg_number(dst));
    propagate(c.flags);
    EXPECT_EQ(is_live(reg_number(n)), c.note_reg_live) << c.flags;
    EXPECT_EQ(is_live(reg_number(src)), c.dest_live) << c.flags;
    free_emission_state();
    init_function_emission_state();
  }
}

}  // namespace
