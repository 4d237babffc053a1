/* Tests of the register-stack conversion pass over whole functions: the
   converted chain is run on a small model of the x87 stack along each
   path of the graph, so that layouts that disagree at a block boundary
   show up as wrong values stored. */
#include "tests/passes/reg-stack-fixture.h"
#include "tests/test-helpers.h"

#include <map>

namespace {

using strings = std::vector<std::string>;

/* Runs converted insns: values are the names of what was loaded. */
struct x87_machine {
  std::vector<std::string> stack;             /* back() is st(0) */
  std::map<std::string, std::string> memory;  /* stores by destination name */
  // Stays set once anything goes wrong: a read below the stack, a pop of an empty stack or an
  // expression value() does not know. A test therefore needs to look only after the whole path has
  // run.
  bool failed = false;

  std::string &at(rtx reg)
  {
    // st(0) is depth 0. 99 sends anything that is no register to the failure branch, and a
    // register numbered below FIRST_STACK_REG turns into a huge size_t and ends there too.
    size_t depth = reg->code == REG ? (size_t) (reg_number(reg) - FIRST_STACK_REG) : 99;
    if (depth >= stack.size()) {
      failed = true;
      static std::string none;
      return none;
    }
    // With three values and depth 1 this is index 3 - 1 - 1 = 1, the middle one.
    return stack[stack.size() - 1 - depth];
  }
  // Values are symbolic: a load is worth the name of its memory symbol and a sum spells out its
  // operands, as in "(a+b)", so a wrong layout shows up as the wrong name.
  std::string value(rtx x)
  {
    if (x->code == REG)
      return at(x);
    if (x->code == MEM)
      return symbol_name(mem_address(x));
    if (x->code == CONST_DOUBLE)
      return "fill";
    if (x->code == PLUS)
      return "(" + value(rtx_op(x, 0)) + "+" + value(rtx_op(x, 1)) + ")";
    failed = true;
    return "?";
  }
  void pop()
  {
    if (stack.empty())
      failed = true;
    else
      stack.pop_back();
  }
  void run(rtx insn)
  {
    rtx p = insn_pattern(insn);
    // Converted insns mark a pop by a death note on st(0); notes on other registers do not count
    // as one here.
    bool pops = lookup_regno_note(insn, REG_DEAD, FIRST_STACK_REG) != nullptr;
    if (p->code == PARALLEL) {           /* fxch */
      std::swap(at(set_dest(rtx_vec_elt(p, 0, 0))), at(set_src(rtx_vec_elt(p, 0, 0))));
      return;
    }
    if (p->code != SET || (set_dest(p)->code == REG && !stack_regno_p(reg_number(set_dest(p)))))
      return;
    rtx dest = set_dest(p), src = set_src(p);
    // For st1=(st1+st0) dead:st0 on the values a, b the sum goes into the slot of a, and the pop
    // below leaves only "(a+b)". With a pop and no PLUS, a register set is a store into a slot,
    // not a load.
    if (dest->code == MEM) {
      memory[symbol_name(mem_address(dest))] = value(src);
    } else if (dest->code == REG && src->code != PLUS && !pops) {
      stack.push_back(value(src));      /* a load pushes */
    } else if (dest->code == REG) {
      at(dest) = value(src);            /* result in place, or a store into st(k) */
    }
    // The pop has to come last, because the source and the slot numbers refer to the stack as it
    // was before the insn.
    if (pops)
      pop();
  }
  void run_block(basic_block bb)
  {
    // The loop header has no condition: last_insn belongs to the block, so it is run before the
    // walk stops.
    for (rtx insn = bb->first_insn;; insn = insn_next(insn)) {
      // Jumps are not run; the caller's list of blocks decides the path.
      if (insn->code == INSN)
        run(insn);
      if (insn == bb->last_insn)
        break;
    }
  }
};

class RegStackPass : public RegStackTest {
protected:
  unsigned char saved_live[FIRST_PSEUDO_REGISTER];
  tree saved_function = nullptr;
  std::vector<bitmap *> sets;
  void SetUp() override
  {
    RegStackTest::SetUp();
    memcpy(saved_live, hard_reg_ever_live, sizeof saved_live);
    saved_function = function_being_compiled;
    function_being_compiled = nullptr;
    // Starting without a cache lets FunctionWithoutStackRegistersIsLeftAlone see that the pass did
    // not build one.
    free(stack_regs_mentioned_cache);
    stack_regs_mentioned_cache = nullptr;
  }
  void TearDown() override
  {
    for (bitmap *b : sets) {
      bitmap_make_empty(b);
      delete b;
    }
    memcpy(hard_reg_ever_live, saved_live, sizeof saved_live);
    function_being_compiled = saved_function;
    RegStackTest::TearDown();
  }
  register_set regs(std::initializer_list<int> members)
  {
    bitmap *b = new bitmap;
    bitmap_init_head(b);
    for (int r : members)
      bitmap_add_bit(b, (uint32_t) r);
    sets.push_back(b);
    return b;
  }
  void live(int block, std::initializer_list<int> at_start, std::initializer_list<int> at_end)
  {
    // Liveness is given by hand, not computed, and blocks are found by index, so the blocks must
    // have been built before this is called.
    basic_block bb = basic_block_at(block);
    bb->live_at_start = regs(at_start);
    bb->live_at_end = regs(at_end);
  }
  static rtx cond_jump_to(rtx l)
  {
    rtx cond = make_rtx_ee(EQ, VOIDmode, reg(CCZmode, FLAGS_REG), const0_rtx());
    rtx j = emit_jump_insn_at_end(
        set(pc_rtx(), make_rtx_eee(IF_THEN_ELSE, VOIDmode, cond, label_ref(l), pc_rtx())));
    jump_label(j) = l;
    label_use_count(l)++;
    return j;
  }
  std::string convert()
  {
    // Marks a stack register as used. FunctionWithoutStackRegistersIsLeftAlone calls the pass
    // without this and gets no dump.
    hard_reg_ever_live[FIRST_STACK_REG] = 1;
    return stream_text([](FILE *f) { convert_register_stack(current_first_insn(), f); });
  }
  /* The stores along the path of blocks PATH, and the stack left. */
  static x87_machine run_path(std::initializer_list<int> path)
  {
    // The run begins with an empty stack, as at function entry, so a read of a value that no block
    // loaded shows up as a failure.
    x87_machine m;
    for (int b : path)
      m.run_block(basic_block_at(b));
    return m;
  }
  static strings block_texts(int index)
  {
    strings v;
    basic_block bb = basic_block_at(index);
    for (rtx insn = bb->first_insn;; insn = insn_next(insn)) {
      if (rtl_insn_code_p(insn))
        v.push_back(insn_text(insn));
      if (insn == bb->last_insn)
        break;
    }
    return v;
  }
  static rtx store(const char *name, int regno, bool dies_here)
  {
    rtx i = emit_insn_at_end(set(mem(name), st(regno)));
    if (dies_here)
      dies(i, regno);
    return i;
  }
};

TEST_F(RegStackPass, FunctionWithoutStackRegistersIsLeftAlone)
{
  rtx i = emit_insn_at_end(set(reg(DImode, 0), cint(1)));
  build_basic_blocks(current_first_insn());
  std::string dump =
      stream_text([](FILE *f) { convert_register_stack(current_first_insn(), f); });
  EXPECT_EQ(dump, "");
  EXPECT_EQ(stack_regs_mentioned_cache, nullptr);
  EXPECT_FALSE(stack_regs_mentioned(i));
}

/* B0 loads a and b and branches; B1 stores a, which needs an exchange;
   both paths then reach B2, which stores a and b. */
TEST_F(RegStackPass, LayoutAgreesAcrossTheBlockEdges)
{
  emit_insn_at_end(set(st(8), mem("a")));
  emit_insn_at_end(set(st(9), mem("b")));
  rtx l2 = new_code_label();
  cond_jump_to(l2);
  // B0 leaves [ 8 9 ], so 8 must be exchanged to the top here and the block ends with [ 9 8 ]. The
  // direct edge from B0 to B2 carries [ 8 9 ], hence the correction on edge 1->2.
  store("c", 8, false);
  emit_label_at_end(l2);
  store("d", 8, true);
  store("e", 9, true);
  build_basic_blocks(current_first_insn());
  ASSERT_EQ(n_basic_blocks, 3);
  live(0, {}, {8, 9});
  live(1, {8, 9}, {8, 9});
  live(2, {8, 9}, {});
  std::string dump = convert();
  EXPECT_NE(dump.find("Edge 1->2: correcting stack to [ 8 9 ]\n"), std::string::npos) << dump;
  // Both paths must store the same values and leave the stack empty; without the correction the
  // path through B1 would swap d and e.
  for (auto path : {std::initializer_list<int>{0, 1, 2}, std::initializer_list<int>{0, 2}}) {
    x87_machine m = run_path(path);
    EXPECT_FALSE(m.failed);
    EXPECT_TRUE(m.stack.empty());
    EXPECT_EQ(m.memory["d"], "a");
    EXPECT_EQ(m.memory["e"], "b");
  }
  EXPECT_EQ(run_path({0, 1, 2}).memory["c"], "a");
  /* B1: exchange, store, exchange back before falling into B2. */
  EXPECT_EQ(block_texts(1), (strings{"fxch st1", "c=st0", "fxch st1"}));
}

/* A loop whose body leaves the values exchanged: the back edge puts them
   back before the jump to the header. */
TEST_F(RegStackPass, LoopBackEdgeRestoresTheHeaderLayout)
{
  emit_insn_at_end(set(st(8), mem("a")));
  emit_insn_at_end(set(st(9), mem("b")));
  rtx header = emit_label_at_end(new_code_label());
  // This store brings 8 up in every round, so the header ends with [ 9 8 ] while it starts with [
  // 8 9 ].
  store("c", 8, false);
  rtx out = new_code_label();
  cond_jump_to(out);
  // An insn without stack registers, so that the place of the exchange within the block can be
  // seen.
  emit_insn_at_end(set(reg(DImode, 0), cint(1)));
  jump_to(header);
  label_use_count(header)++;
  emit_barrier_at_end();
  emit_label_at_end(out);
  store("d", 8, true);
  store("e", 9, true);
  build_basic_blocks(current_first_insn());
  ASSERT_EQ(n_basic_blocks, 4);
  live(0, {}, {8, 9});
  live(1, {8, 9}, {8, 9});
  live(2, {8, 9}, {8, 9});
  live(3, {8, 9}, {});
  std::string dump = convert();
  EXPECT_NE(dump.find("Edge 2->1: correcting stack to [ 8 9 ]\n"), std::string::npos) << dump;
  /* The exchange goes after the block's last stack insn, here its start. */
  EXPECT_EQ(block_texts(2), (strings{"fxch st1", "r0=1", "pc=label_ref"}));
  // The second path goes round once. If the back edge kept [ 9 8 ], the exchange in the header
  // would bring up b and c would receive it.
  for (auto path : {std::initializer_list<int>{0, 1, 3}, std::initializer_list<int>{0, 1, 2, 1, 3}}) {
    x87_machine m = run_path(path);
    EXPECT_FALSE(m.failed);
    EXPECT_TRUE(m.stack.empty());
    EXPECT_EQ(m.memory["c"], "a");
    EXPECT_EQ(m.memory["d"], "a");
    EXPECT_EQ(m.memory["e"], "b");
  }
}

TEST_F(RegStackPass, LongDoubleResultStaysInStackTop)
{
  tree fn = make_decl_node(FUNCTION_DECL, nullptr, void_type());
  fn->decl.result = make_decl_node(RESULT_DECL, nullptr, standard_nodes[SN_LONG_DOUBLE]);
  rtx value = ix86_return_value_rtx(standard_nodes[SN_LONG_DOUBLE]);
  fn->decl.result->decl.rtl = value;
  function_being_compiled = fn;
  machine_mode mode = rtx_mode_of(value);
  rtx i1 = emit_insn_at_end(set(st(8, mode), mem("a", mode)));
  rtx i2 = emit_insn_at_end(set(st(9, mode), mem("b", mode)));
  rtx i3 = emit_insn_at_end(set(st(8, mode), make_rtx_ee(PLUS, mode, st(8, mode), st(9, mode))));
  dies(i3, 9, mode);
  build_basic_blocks(current_first_insn());
  live(0, {}, {8});
  std::string dump = convert();
  // The whole dump is compared. Each insn line gives the layout before that insn, and -2 is the
  // index of the exit block.
  char expected[400];
  snprintf(expected, sizeof expected,
           "\nBasic block 0\nInput stack: empty\n"
           "  insn %d input stack: empty\n"
           "  insn %d input stack: [ 8 ]\n"
           "  insn %d input stack: [ 8 9 ]\n"
           "Expected live registers [ 8 ]\nOutput stack: [ 8 ]\n"
           "Edge 0->-2: no changes needed\n\n",
           insn_uid(i1), insn_uid(i2), insn_uid(i3));
  EXPECT_EQ(dump, expected);
  x87_machine m = run_path({0});
  EXPECT_FALSE(m.failed);
  EXPECT_EQ(m.stack, (strings{"(a+b)"}));
  /* A double returns in xmm0: no stack layout at the exit. */
  fn->decl.result = make_decl_node(RESULT_DECL, nullptr, standard_nodes[SN_DOUBLE]);
  // The rtl is still the stack register; only the declared type differs, so the null result comes
  // from the type.
  fn->decl.result->decl.rtl = value;
  EXPECT_EQ(stack_return_value_reg(fn), nullptr);
}

TEST_F(RegStackPass, RegistersLiveAtEntryGetTheFillValue)
{
  emit_insn_at_end(set(reg(DImode, 0), cint(1)));
  store("c", 8, true);
  store("d", 9, true);
  build_basic_blocks(current_first_insn());
  // Both registers are live at entry though nothing sets them, so the pass has to load them for
  // the record and the machine to agree.
  live(0, {8, 9}, {});
  std::string dump = convert();
  EXPECT_NE(dump.find("Basic block 0\nInput stack: [ 9 8 ]\n"), std::string::npos) << dump;
  EXPECT_EQ(count_of(block_texts(0)[0] + block_texts(0)[1], "st0=fill"), 2);
  x87_machine m = run_path({0});
  EXPECT_FALSE(m.failed);
  EXPECT_EQ(m.memory["c"], "fill");
  EXPECT_EQ(m.memory["d"], "fill");
  EXPECT_TRUE(m.stack.empty());
}

TEST_F(RegStackPass, LiveOutRegisterNeverSetIsLoadedAtTheBlockEnd)
{
  emit_insn_at_end(set(reg(DImode, 0), cint(1)));
  rtx l = new_code_label();
  cond_jump_to(l);
  emit_insn_at_end(set(reg(DImode, 1), cint(1)));
  emit_label_at_end(l);
  store("c", 8, true);
  build_basic_blocks(current_first_insn());
  ASSERT_EQ(n_basic_blocks, 3);
  // 8 is live out of B0 but nothing there sets it. Both successors need it: B1 carries it through
  // and B2 stores it.
  live(0, {}, {8});
  live(1, {8}, {8});
  live(2, {8}, {});
  std::string dump = convert();
  EXPECT_NE(dump.find("Emitting insn initializing reg 8\n"), std::string::npos) << dump;
  /* The load goes before B0's jump. */
  rtx last = basic_block_at(0)->last_insn;
  ASSERT_EQ(last->code, JUMP_INSN);
  EXPECT_EQ(insn_text(preceding_real_insn(last)), "st0=fill");
  for (auto path : {std::initializer_list<int>{0, 1, 2}, std::initializer_list<int>{0, 2}}) {
    x87_machine m = run_path(path);
    EXPECT_FALSE(m.failed);
    EXPECT_EQ(m.memory["c"], "fill");
  }
}

TEST_F(RegStackPass, LabelReferencesAreChainedOncePerInsn)
{
  rtx l = label();
  rtx ref1 = label_ref(l), ref2 = label_ref(l);
  rtx insn = emit_insn_at_end(parallel({make_rtx_e(USE, VOIDmode, ref1),
                                        make_rtx_e(USE, VOIDmode, ref2)}));
  // Cleared so that the links read below can only come from the call being tested. The label's
  // field 4 heads the chain, field 2 of a reference names its insn and field 1 the next reference.
  l->fld[4].x = nullptr;
  ref1->fld[1].x = ref1->fld[2].x = ref2->fld[1].x = ref2->fld[2].x = nullptr;
  record_label_references(insn, insn_pattern(insn));
  /* The first reference met is chained; the second names the same insn. */
  EXPECT_EQ(l->fld[4].x, ref1);
  EXPECT_EQ(ref1->fld[2].x, insn);
  EXPECT_EQ(ref1->fld[1].x, nullptr);
  EXPECT_EQ(ref2->fld[2].x, nullptr);
  rtx other = emit_insn_at_end(make_rtx_e(USE, VOIDmode, ref2));
  record_label_references(other, insn_pattern(other));
  // A new reference goes to the front, with the older one behind it.
  EXPECT_EQ(l->fld[4].x, ref2);
  EXPECT_EQ(ref2->fld[1].x, ref1);
  rtx bad = emit_insn_at_end(make_rtx_e(USE, VOIDmode, label_ref(insn)));
  EXPECT_EXIT(record_label_references(bad, insn_pattern(bad)), testing::ExitedWithCode(1),
              "record_label_references, at reg-stack:523");
}

/* Edges from a block with several successors: the code is queued on the
   edge as one sequence; exception edges take an empty layout. */
TEST_F(RegStackPass, CompensationOnTheEdgeItself)
{
  std::vector<basic_block> b = make_blocks(3);
  edge to1 = add_cfg_edge(b[0], b[1], 0);
  edge to2 = add_cfg_edge(b[0], b[2], edge_eh);
  // The layouts live in the blocks' aux fields, so these must exist before source is set, and they
  // are freed at the end.
  alloc_aux_for_blocks((int) sizeof(block_stack_info));
  block_stack_info *source = (block_stack_info *) b[0]->aux;
  // 8 on top here against 9 on top in block 1 takes a single exchange; the return value of 1 goes
  // with the insns queued on the edge.
  source->output_stack = stack({9, 8});
  ((block_stack_info *) b[1]->aux)->input_stack = stack({8, 9});
  ((block_stack_info *) b[2]->aux)->input_stack = stack({8});
  std::string dump = stream_text([&](FILE *f) { EXPECT_EQ(compensate_edge(to1, f), 1); });
  EXPECT_EQ(dump, "Edge 0->1: correcting stack to [ 8 9 ]\n");
  ASSERT_NE(to1->pending_insns, nullptr);
  strings queued;
  for (rtx insn = to1->pending_insns; insn; insn = insn_next(insn))
    if (rtl_insn_code_p(insn))
      queued.push_back(insn_text(insn));
  EXPECT_EQ(queued, (strings{"fxch st1"}));
  // emit_swap_insn places exchanges by this variable, so a value left behind would affect later
  // emissions.
  EXPECT_EQ(current_stack_block, nullptr);
  /* The source's own layout is untouched: the edge worked on a copy. */
  EXPECT_EQ(order_of(source->output_stack), (std::vector<int>{9, 8}));
  EXPECT_EQ(compensate_edge(to2, nullptr), 0);
  // The layout given above, with 8 on it, is replaced by an empty one.
  EXPECT_EQ(((block_stack_info *) b[2]->aux)->input_stack.top, -1);
  EXPECT_EQ(to2->pending_insns, nullptr);
  free_aux_for_blocks();
}

/* A block the walks from the entry never reach starts with its live
   registers, the highest-numbered deepest. */
TEST_F(RegStackPass, UnreachedBlockGetsAMadeUpLayout)
{
  emit_insn_at_end(set(reg(DImode, 0), cint(1)));
  rtx l2 = new_code_label();
  jump_to(l2);
  label_use_count(l2)++;
  emit_barrier_at_end();
  // Nothing jumps to this label and the barrier stops B0 from falling into it, so block 1 has no
  // predecessor.
  rtx l1 = emit_label_at_end(new_code_label());
  label_use_count(l1)++;
  store("c", 8, true);
  store("d", 9, true);
  emit_label_at_end(l2);
  emit_insn_at_end(set(reg(DImode, 1), cint(1)));
  build_basic_blocks(current_first_insn());
  ASSERT_EQ(n_basic_blocks, 3);
  live(0, {}, {});
  live(1, {8, 9}, {});
  live(2, {}, {});
  std::string dump = convert();
  size_t b1 = dump.find("\nBasic block 1\nInput stack: [ 9 8 ]\n");
  EXPECT_NE(b1, std::string::npos) << dump;
  /* Block 2 waits for both predecessors, the unreached one included. */
  EXPECT_GT(dump.find("\nBasic block 2\n"), b1) << dump;
  EXPECT_NE(dump.find("Edge 1->2: no changes needed\n"), std::string::npos) << dump;
  EXPECT_EQ(block_texts(1), (strings{"c=st0 dead:st0", "d=st0 dead:st0"}));
}

} // namespace
