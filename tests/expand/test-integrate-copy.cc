/* Tests of copying a saved insn chain through a remap record: registers
   and labels renumbered, known constants substituted and folded (jumps
   decided, equivalences dropped at labels and calls), the return value
   redirected, the callee's frame placed in the caller's. */
#include "tests/expand/move-test-env.h"

namespace {

class CopyTest : public MoveTest {
protected:
  inline_remap_record map;
  function_record callee;       /* the saved record the copy reads */
  void SetUp() override
  {
    MoveTest::SetUp();
    memset(&map, 0, sizeof map);
    memset(&callee, 0, sizeof callee);
    /* The caller's chain starts with a note, the copies' insertion point. */
    map.insertion_point = emit_note_at_end(nullptr, NOTE_INSN_DELETED);
  }
  void TearDown() override
  {
    inlining_source_record = nullptr;
    current_const_equivalences = nullptr;
    free(map.reg_map);
    free(map.label_map);
    free(map.insn_map);
    free(map.equivs);
    free(map.block_map);
    MoveTest::TearDown();
  }
  /* Sizes the maps for the callee chain built so far. */
  void open_map(int integrating)
  {
    map.integrating = integrating;
    map.reg_map_size = reg_number_limit() + 3;
    map.reg_map = (rtx *) calloc(map.reg_map_size, sizeof(rtx));
    map.label_map_size = label_number_limit() + 1;
    map.label_map = (rtx *) calloc(map.label_map_size, sizeof(rtx));
    map.max_insnno = insn_uid_limit();
    map.insn_map = (rtx *) calloc(map.max_insnno + 1, sizeof(rtx));
    map.equiv_size = reg_number_limit() + 10;
    map.equivs = (const_equivalence *) calloc(map.equiv_size, sizeof(const_equivalence));
    map.pointer_alignments = current_emission_state->regno_pointer_align;
    map.callee_reg_rtxes = current_emission_state->regno_reg;
    current_const_equivalences = map.equivs;
  }
  /* Builds the callee's chain with BUILD inside a sequence; its first insn. */
  template <typename F> static rtx callee_chain(F build)
  {
    begin_sequence();
    build();
    rtx first = current_first_insn();
    finish_sequence();
    return first;
  }
  /* The copies of the insns (labels, notes and barriers as their codes). */
  static std::vector<rtx> copies_after(rtx start)
  {
    std::vector<rtx> out;
    for (rtx insn = insn_next(start); insn; insn = insn_next(insn))
      out.push_back(insn);
    return out;
  }
  static rtx set_of(rtx dest, rtx src) { return make_rtx_ee(SET, VOIDmode, dest, src); }
  static rtx flags(machine_mode mode) { return reg_rtx_for_regno(mode, FLAGS_REG); }
  static rtx jump_if(rtx_code code, rtx label)
  {
    rtx cond = make_rtx_ee(code, VOIDmode, flags(CCZmode), cint(0));
    rtx arms = make_rtx_eee(IF_THEN_ELSE, VOIDmode, cond,
                            make_rtx_u00(LABEL_REF, VOIDmode, label), pc_rtx());
    return set_of(pc_rtx(), arms);
  }
};

/* A conditional jump on a compare of a known constant is decided by the
   copy: taken becomes a jump with a barrier after it, not taken vanishes. */
TEST_F(CopyTest, ConditionalJumpOnAKnownValueIsDecided)
{
  struct {
    int64_t value;
    rtx_code code;
    bool taken;
  } cases[] = {{0, EQ, true}, {3, EQ, false}, {3, NE, true}, {0, NE, false}};
  for (auto &c : cases) {
    rtx r = gen_reg_rtx(DImode);
    rtx label = new_code_label();
    rtx jump_insn = nullptr;
    rtx first = callee_chain([&] {
      emit_insn_at_end(set_of(r, cint(c.value)));
      emit_insn_at_end(set_of(flags(CCZmode), make_rtx_ee(COMPARE, CCZmode, r, cint(0))));
      jump_insn = emit_jump_insn_at_end(jump_if(c.code, label));
      emit_insn_at_end(set_of(r, cint(9)));
      emit_label_at_end(label);
    });
    rtx start = current_last_insn();
    open_map(1);
    copy_insn_list(first, &map, nullptr);
    rtx copy = map.insn_map[insn_uid(jump_insn)];
    if (!c.taken) {
      EXPECT_EQ(copy, nullptr) << c.value;
      for (rtx insn : copies_after(start))
        EXPECT_NE(insn->code, JUMP_INSN) << c.value;
    } else {
      ASSERT_NE(copy, nullptr) << c.value;
      rtx set = insn_pattern(copy);
      EXPECT_EQ(set_src(set)->code, LABEL_REF) << c.value;
      EXPECT_EQ(label_ref_label(set_src(set)), map.label_map[label_number(label)]);
      ASSERT_NE(insn_next(copy), nullptr);
      EXPECT_EQ(insn_next(copy)->code, BARRIER) << c.value;
    }
    free(map.reg_map);
    free(map.label_map);
    free(map.insn_map);
    free(map.equivs);
    map.reg_map = map.label_map = map.insn_map = nullptr;
    map.equivs = nullptr;
  }
}

/* A known value reaches the uses in its block, not those after a label;
   a call forgets the values of hard registers but keeps the pseudos'. */
TEST_F(CopyTest, EquivalencesEndAtLabelsAndHardOnesAtCalls)
{
  rtx a = gen_reg_rtx(DImode), b = gen_reg_rtx(DImode), c = gen_reg_rtx(DImode);
  rtx d = gen_reg_rtx(DImode), e = gen_reg_rtx(DImode), g = gen_reg_rtx(DImode);
  rtx hard = reg_rtx_for_regno(DImode, 2);
  rtx use_a = nullptr, use_hard = nullptr, use_pseudo = nullptr, after_label = nullptr;
  rtx first = callee_chain([&] {
    emit_insn_at_end(set_of(a, cint(5)));
    use_a = emit_insn_at_end(set_of(b, a));
    emit_insn_at_end(set_of(hard, cint(7)));
    emit_call_insn_at_end(
        make_rtx_ee(CALL, VOIDmode, make_mem_rtx(QImode, sym("g")), cint(0)));
    use_hard = emit_insn_at_end(set_of(c, hard));
    use_pseudo = emit_insn_at_end(set_of(d, a));
    emit_label_at_end(new_code_label());
    after_label = emit_insn_at_end(set_of(e, a));
    emit_insn_at_end(set_of(g, e));
  });
  open_map(1);
  copy_insn_list(first, &map, nullptr);
  EXPECT_EQ(set_src(insn_pattern(map.insn_map[insn_uid(use_a)])), cint(5));
  EXPECT_EQ(set_src(insn_pattern(map.insn_map[insn_uid(use_hard)])), hard);
  EXPECT_EQ(set_src(insn_pattern(map.insn_map[insn_uid(use_pseudo)])), cint(5));
  rtx late = set_src(insn_pattern(map.insn_map[insn_uid(after_label)]));
  EXPECT_EQ(late, map.reg_map[reg_number(a)]);
  EXPECT_NE(late, a);
}

/* Pseudos become new pseudos with the old flags; labels get new numbers;
   every copied insn is marked as integrated. */
TEST_F(CopyTest, RegistersAndLabelsAreRenumbered)
{
  rtx user = gen_reg_rtx(SImode);
  mark_user_reg(user);
  rtx other = gen_reg_rtx(SImode);
  rtx label = new_code_label();
  rtx first = callee_chain([&] {
    emit_label_at_end(label);
    emit_insn_at_end(set_of(user, other));
    emit_jump_insn_at_end(set_of(pc_rtx(), make_rtx_u00(LABEL_REF, VOIDmode, label)));
    emit_barrier_at_end();
  });
  rtx start = current_last_insn();
  open_map(0);
  copy_insn_list(first, &map, nullptr);
  rtx new_user = map.reg_map[reg_number(user)];
  rtx new_other = map.reg_map[reg_number(other)];
  ASSERT_NE(new_user, nullptr);
  ASSERT_NE(new_other, nullptr);
  EXPECT_GE(reg_number(new_user), reg_number(other) + 1);
  EXPECT_NE(reg_number(new_user), reg_number(new_other));
  EXPECT_EQ(rtx_mode_of(new_user), SImode);
  EXPECT_TRUE(new_user->volatil);
  EXPECT_FALSE(new_other->volatil);
  std::vector<rtx> copies = copies_after(start);
  ASSERT_EQ(copies.size(), 4u);
  EXPECT_EQ(copies[0]->code, CODE_LABEL);
  EXPECT_NE(copies[0], label);
  EXPECT_NE(label_number(copies[0]), label_number(label));
  EXPECT_EQ(label_ref_label(set_src(insn_pattern(copies[2]))), copies[0]);
  EXPECT_EQ(copies[3]->code, BARRIER);
  EXPECT_TRUE(copies[1]->integrated && copies[2]->integrated);
}

/* The callee's return register: a use never survives; with no inline
   target a set of it is dropped unless its source is volatile (then it
   sets a new pseudo); with a target the register becomes the target. */
TEST_F(CopyTest, ReturnRegisterIsRedirectedOrDropped)
{
  rtx value_reg = fresh_reg_rtx(DImode, 0);
  value_reg->integrated = 1;
  rtx r = gen_reg_rtx(DImode);
  rtx volatile_mem = make_mem_rtx(DImode, sym("v"));
  volatile_mem->volatil = 1;
  rtx plain_set = nullptr, volatile_set = nullptr, use = nullptr;
  rtx first = callee_chain([&] {
    plain_set = emit_insn_at_end(set_of(value_reg, r));
    volatile_set = emit_insn_at_end(set_of(value_reg, volatile_mem));
    use = emit_insn_at_end(make_rtx_e(USE, VOIDmode, value_reg));
  });
  open_map(1);
  copy_insn_list(first, &map, nullptr);
  EXPECT_EQ(map.insn_map[insn_uid(plain_set)], nullptr);
  EXPECT_EQ(map.insn_map[insn_uid(use)], nullptr);
  rtx kept = map.insn_map[insn_uid(volatile_set)];
  ASSERT_NE(kept, nullptr);
  rtx dest = set_dest(insn_pattern(kept));
  EXPECT_EQ(dest->code, REG);
  EXPECT_GE(reg_number(dest), FIRST_PSEUDO_REGNO);
  EXPECT_TRUE(set_src(insn_pattern(kept))->volatil);

  rtx target = gen_reg_rtx(DImode);
  inline_remap_record second;
  memset(&second, 0, sizeof second);
  std::swap(second, map);
  open_map(1);
  map.inline_target = target;
  copy_insn_list(first, &map, nullptr);
  rtx redirected = map.insn_map[insn_uid(plain_set)];
  ASSERT_NE(redirected, nullptr);
  EXPECT_EQ(set_dest(insn_pattern(redirected)), target);
  EXPECT_EQ(map.insn_map[insn_uid(use)], nullptr);
  free(second.reg_map);
  free(second.label_map);
  free(second.insn_map);
  free(second.equivs);
}

/* The callee's frame becomes a stack area of the caller: its register is
   a pseudo set up after the insertion point, and known offsets from it
   fold into addresses off the caller's own frame register. */
TEST_F(CopyTest, CalleeFrameBecomesAnAreaOfTheCallersFrame)
{
  callee.frame_end_offset = -24;
  callee.needed_stack_alignment = 128;
  inlining_source_record = &callee;
  rtx vars = shared_register_rtxes[SHARED_VIRTUAL_STACK_VARS];
  rtx r = gen_reg_rtx(DImode);
  rtx store = nullptr;
  rtx first = callee_chain([&] {
    rtx slot = make_mem_rtx(DImode, make_rtx_ee(PLUS, DImode, vars, cint(-8)));
    store = emit_insn_at_end(set_of(slot, r));
  });
  /* The caller has a frame of its own, so the area does not start at
     its frame register. */
  allocate_stack_temp(BLKmode, 16, 1);
  int64_t frame_before = function_frame_size(current_function_record);
  open_map(1);
  copy_insn_list(first, &map, nullptr);
  /* 24 bytes rounded up to 16-byte alignment. */
  EXPECT_GE(function_frame_size(current_function_record) - frame_before, 32);
  rtx frame = map.reg_map[VIRTUAL_STACK_VARS_REGNUM];
  ASSERT_NE(frame, nullptr);
  EXPECT_GE(reg_number(frame), FIRST_PSEUDO_REGNO);
  EXPECT_EQ(map.equivs[reg_number(frame)].age, ~0u);
  /* The set-up follows the insertion point, ahead of the copied body. */
  rtx setup = insn_next(map.insertion_point);
  ASSERT_NE(setup, nullptr);
  EXPECT_NE(setup, map.insn_map[insn_uid(store)]);
  rtx address = mem_address(set_dest(insn_pattern(map.insn_map[insn_uid(store)])));
  ASSERT_EQ(address->code, PLUS) << printed(address);
  EXPECT_EQ(rtx_op(address, 0), vars) << printed(address);
  EXPECT_EQ(rtx_op(address, 1)->code, CONST_INT) << printed(address);
}

/* Two outputs of one asm statement keep sharing one input vector. */
TEST_F(CopyTest, AsmOutputsShareTheirInputs)
{
  rtx in = gen_reg_rtx(DImode);
  rtx o1 = gen_reg_rtx(DImode), o2 = gen_reg_rtx(DImode);
  rtx_vector *inputs = rtx_vector_from_args(1, in);
  rtx_vector *constraints = rtx_vector_from_args(1, make_rtx_s(ASM_INPUT, DImode, "r"));
  rtx asm1 = make_rtx_ssiEEsi(ASM_OPERANDS, DImode, "op %0 %1 %2", "=r", 0, inputs,
                              constraints, "f.c", 1);
  rtx asm2 = make_rtx_ssiEEsi(ASM_OPERANDS, DImode, "op %0 %1 %2", "=r", 1, inputs,
                              constraints, "f.c", 1);
  rtx insn = nullptr;
  rtx first = callee_chain([&] {
    insn = emit_insn_at_end(
        make_rtx_E(PARALLEL, VOIDmode, rtx_vector_from_args(2, set_of(o1, asm1), set_of(o2, asm2))));
  });
  open_map(0);
  copy_insn_list(first, &map, nullptr);
  rtx copy = insn_pattern(map.insn_map[insn_uid(insn)]);
  rtx c1 = set_src(rtx_vec_elt(copy, 0, 0)), c2 = set_src(rtx_vec_elt(copy, 0, 1));
  EXPECT_EQ(rtx_vec_op(c1, 3), rtx_vec_op(c2, 3));
  EXPECT_EQ(rtx_vec_op(c1, 4), rtx_vec_op(c2, 4));
  EXPECT_NE(rtx_vec_op(c1, 3), inputs);
  EXPECT_EQ(rtx_vec_elt(c1, 3, 0), map.reg_map[reg_number(in)]);
}

/* Block notes name the copies of their blocks, found through the sorted
   block map. */
TEST_F(CopyTest, BlockNotesNameTheCopiedBlocks)
{
  tree inner1 = make_block_node(nullptr, nullptr, nullptr, nullptr, nullptr);
  tree inner2 = make_block_node(nullptr, nullptr, nullptr, nullptr, nullptr);
  inner1->chain = inner2;
  tree outer = make_block_node(nullptr, nullptr, inner1, nullptr, nullptr);
  rtx beg = nullptr, end = nullptr;
  rtx first = callee_chain([&] {
    beg = emit_note_at_end(nullptr, NOTE_INSN_BLOCK_BEG);
    note_block(beg) = inner2;
    end = emit_note_at_end(nullptr, NOTE_INSN_BLOCK_END);
    note_block(end) = inner1;
  });
  open_map(1);
  tree copy = copy_block_tree(outer, &map);
  sort_block_map(&map);
  copy_insn_list(first, &map, nullptr);
  ASSERT_EQ(map.block_map->in_use, 3u);
  tree copy1 = copy->block.subblocks;
  ASSERT_NE(copy1, nullptr);
  tree copy2 = copy1->chain;
  ASSERT_NE(copy2, nullptr);
  EXPECT_EQ(copy1->block.supercontext, copy);
  EXPECT_EQ(copy2->block.abstract_origin, inner2);
  EXPECT_EQ(note_block(map.insn_map[insn_uid(beg)]), copy2);
  EXPECT_EQ(note_block(map.insn_map[insn_uid(end)]), copy1);
}

/* A unary operation on a register whose value is known folds to the
   constant, in the operand's mode from before the substitution. */
TEST_F(CopyTest, UnaryOperationsOnKnownValuesFold)
{
  struct {
    rtx_code code;
    machine_mode operand_mode;
    int64_t value, folded;
  } cases[] = {
    {SIGN_EXTEND, SImode, -5, -5},
    {ZERO_EXTEND, SImode, -5, 0xfffffffb},
    {NEG, DImode, 5, -5},
    {NOT, DImode, 5, ~(int64_t) 5},
  };
  for (auto &c : cases) {
    rtx operand = gen_reg_rtx(c.operand_mode);
    rtx result = gen_reg_rtx(DImode);
    rtx use = nullptr;
    rtx first = callee_chain([&] {
      emit_insn_at_end(set_of(operand, make_const_int_in_mode(c.value, c.operand_mode)));
      use = emit_insn_at_end(set_of(result, make_rtx_e(c.code, DImode, operand)));
    });
    free(map.reg_map);
    free(map.label_map);
    free(map.insn_map);
    free(map.equivs);
    open_map(0);
    copy_insn_list(first, &map, nullptr);
    rtx src = set_src(insn_pattern(map.insn_map[insn_uid(use)]));
    ASSERT_EQ(src->code, CONST_INT) << rtx_name(c.code) << " " << printed(src);
    EXPECT_EQ(const_int_value(src), c.folded) << rtx_name(c.code);
  }
}

}  // namespace
