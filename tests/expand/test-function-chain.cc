/* Tests of static chains: the display of enclosing frames, addresses of
   enclosing functions' variables seen from nested functions, trampoline
   slots and the saved argument pointer. */
#include "tests/expand/stack-test-env.h"

namespace {

/* A parent function P with a frame variable and a stack parameter, and a
   nested function N being compiled while P's record is suspended. */
class ChainTest : public StackTest {
protected:
  static void SetUpTestSuite()
  {
    StackTest::SetUpTestSuite();
    static bool done;
    if (!done) {
      init_operation_tables();          /* the trampoline address arithmetic */
      done = true;
    }
  }
  void SetUp() override
  {
    StackTest::SetUp();
    parent = function_being_compiled;
    parent_record = current_function_record;
    parent_record->internal_argument_pointer = incoming();
    emit_note_at_end(nullptr, NOTE_INSN_DELETED);
    local = variable(VAR_DECL, "v", parent, allocate_stack_slot(DImode, 8, 0));
    stack_parameter = variable(PARM_DECL, "w", parent,
                               make_mem_rtx(DImode, add_constant_to_rtx(incoming(), 24)));
    nested = function_decl("n", parent);
    save_function_context();
    begin_record(nested);
    nested_record = current_function_record;
    chain_slot = allocate_stack_slot(DImode, 8, 0);
    build_context_display(nested_record, chain_slot);
  }
  void TearDown() override
  {
    while (current_function_record != parent_record) {
      end_record();
      restore_function_context();
    }
    StackTest::TearDown();
  }
  static rtx incoming() { return shared_register_rtxes[SHARED_VIRTUAL_INCOMING_ARGS]; }
  static tree function_decl(const char *name, tree context)
  {
    tree d = make_decl_node(FUNCTION_DECL, id(name), function_type_of(sit(SIT_LONG), nullptr));
    d->decl.context = context;
    d->decl.rtl = make_mem_rtx(QImode, make_rtx_s(SYMBOL_REF, DImode, name));
    return d;
  }
  static tree variable(tree_code code, const char *name, tree context, rtx rtl)
  {
    tree v = make_decl_node(code, id(name), sit(SIT_LONG));
    v->decl.mode = DImode;
    v->decl.context = context;
    v->decl.rtl = rtl;
    return v;
  }
  static void begin_record(tree declaration)
  {
    create_function_record();
    function_being_compiled = declaration;
    current_function_record->declaration = declaration;
    current_function_record->needs_static_chain = declaration->decl.context != nullptr;
    emit_note_at_end(nullptr, NOTE_INSN_DELETED);
  }
  static void end_record()
  {
    free_function_parse_data(current_function_record);
    free_function_compile_data(current_function_record);
    current_function_record = nullptr;
  }
  /* The display's frame pointer of FUNCTION in the current record. */
  static rtx display_of(tree function)
  {
    for (tree d = current_function_record->context_display; d; d = d->chain)
      if (d->list.purpose == function)
        return reinterpret_cast<rtx>(tree_operand(d->list.value, 1));
    return nullptr;
  }
  static int list_length(tree t)
  {
    int n = 0;
    for (; t; t = t->chain)
      n++;
    return n;
  }
  /* The source of the single SET that INSN is. */
  static rtx set_source(rtx insn)
  {
    rtx pattern = insn_pattern(insn);
    EXPECT_EQ(pattern->code, SET);
    return rtx_op(pattern, 1);
  }
  tree parent, nested, local, stack_parameter;
  function_record *parent_record, *nested_record;
  rtx chain_slot;
};

TEST_F(ChainTest, DisplayHoldsACopyOfTheIncomingChain)
{
  EXPECT_EQ(list_length(nested_record->context_display), 1);
  rtx frame = display_of(parent);
  ASSERT_NE(frame, nullptr);
  ASSERT_EQ(frame->code, REG);
  EXPECT_GE(reg_number(frame), (unsigned) FIRST_PSEUDO_REGNO);
  /* The chain register is reloaded from its slot, then copied. */
  rtx copy = current_last_insn();
  EXPECT_EQ(rtx_op(insn_pattern(copy), 0), frame);
  EXPECT_EQ(set_source(copy), static_chain_rtxes[1]);
  EXPECT_EQ(set_source(insn_prev(copy)), chain_slot);
}

TEST_F(ChainTest, LookupStaticChain)
{
  tree own = variable(VAR_DECL, "mine", nested, nullptr);
  tree file_scope = variable(VAR_DECL, "global", nullptr, nullptr);
  tree sibling = function_decl("sibling", parent);
  tree child = function_decl("child", nested);
  tree chainless = function_decl("chainless", parent);
  chainless->decl.regdecl_flag = 1;
  struct row { tree decl; rtx expected; } rows[] = {
      {local, display_of(parent)},     /* a variable of the parent: its frame */
      {stack_parameter, display_of(parent)},
      {sibling, display_of(parent)},   /* a sibling's chain is the parent's frame */
      {nested, display_of(parent)},    /* a call of itself passes on its chain */
      {own, vars()},                   /* this function's own frame */
      {child, vars()},                 /* a function nested in the current one */
      {file_scope, nullptr},
      {chainless, nullptr},
  };
  for (const row &r : rows)
    EXPECT_EQ(lookup_static_chain(r.decl), r.expected) << identifier_string(r.decl->decl.name);
}

TEST_F(ChainTest, FrameAddressesAreRebasedOnTheDisplay)
{
  rtx frame = display_of(parent);
  rtx second = allocate_stack_slot_in(DImode, 8, 0, parent_record);
  struct row { rtx address; int64_t displacement; } rows[] = {
      {vars(), 0},
      {mem_address(local->decl.rtl), -8},
      {make_rtx_eit(ADDRESSOF, DImode, second, 0, local), -16},
  };
  for (const row &r : rows) {
    rtx fixed = fix_lexical_addr(r.address, local);
    if (r.displacement == 0) {
      EXPECT_EQ(fixed, frame);
      continue;
    }
    ASSERT_EQ(fixed->code, PLUS);
    EXPECT_EQ(rtx_op(fixed, 0), frame);
    EXPECT_EQ(const_int_value(rtx_op(fixed, 1)), r.displacement);
  }
  /* A variable of the current function keeps its address. */
  tree own = variable(VAR_DECL, "mine", nested, allocate_stack_slot(DImode, 8, 0));
  EXPECT_EQ(fix_lexical_addr(mem_address(own->decl.rtl), own), mem_address(own->decl.rtl));
}

TEST_F(ChainTest, StackParameterGoesThroughTheSavedArgumentPointer)
{
  rtx fixed = fix_lexical_addr(mem_address(stack_parameter->decl.rtl), stack_parameter);
  rtx slot = parent_record->argument_pointer_save_slot;
  ASSERT_NE(slot, nullptr);
  /* The parent stores its argument pointer only when it resumes. */
  EXPECT_FALSE(parent_record->argument_pointer_save_initialised);
  ASSERT_EQ(fixed->code, PLUS);
  EXPECT_EQ(const_int_value(rtx_op(fixed, 1)), 24);
  /* The base is loaded from the parent's slot through the display. */
  rtx load = current_last_insn();
  EXPECT_EQ(rtx_op(insn_pattern(load), 0), rtx_op(fixed, 0));
  rtx source = set_source(load);
  ASSERT_EQ(source->code, MEM);
  EXPECT_EQ(mem_alias_set(source), alias_set_for_frame());
  rtx address = mem_address(source);
  ASSERT_EQ(address->code, PLUS);
  EXPECT_EQ(rtx_op(address, 0), display_of(parent));
  EXPECT_EQ(const_int_value(rtx_op(address, 1)),
            const_int_value(rtx_op(mem_address(slot), 1)));
  /* A second use reuses the slot. */
  fix_lexical_addr(mem_address(stack_parameter->decl.rtl), stack_parameter);
  EXPECT_EQ(parent_record->argument_pointer_save_slot, slot);
}

TEST_F(ChainTest, ArgumentPointerSlotOfTheCurrentRecordIsStoredOnce)
{
  rtx first = current_first_insn();
  rtx slot = argument_pointer_save_slot(nested_record);
  EXPECT_TRUE(nested_record->argument_pointer_save_initialised);
  rtx store = insn_next(first);
  EXPECT_EQ(rtx_op(insn_pattern(store), 0), slot);
  EXPECT_EQ(set_source(store), incoming());
  rtx after = insn_next(store);
  EXPECT_EQ(argument_pointer_save_slot(nested_record), slot);
  EXPECT_EQ(insn_next(store), after);
}

TEST_F(ChainTest, OneTrampolineSlotPerNestedFunction)
{
  tree sibling = function_decl("sibling", parent);
  nested_function_trampoline_address(sibling);
  nested_function_trampoline_address(sibling);
  /* The slot lives in the frame of the function that contains it. */
  EXPECT_EQ(nested_record->trampoline_chain, nullptr);
  ASSERT_EQ(list_length(parent_record->trampoline_chain), 1);
  EXPECT_EQ(parent_record->trampoline_chain->list.purpose, sibling);
  /* Back in the parent, the same slot is found. */
  end_record();
  restore_function_context();
  nested_function_trampoline_address(sibling);
  EXPECT_EQ(list_length(parent_record->trampoline_chain), 1);
  /* Its code is stored once, before the re-entry note. */
  parent_record->tail_call_reentry = emit_note_at_end(nullptr, NOTE_INSN_DELETED);
  initialise_trampolines(parent_record);
  int chain_stores = 0;
  for (rtx insn = current_first_insn(); insn; insn = insn_next(insn))
    if (insn->code == INSN && insn_pattern(insn)->code == SET && set_source(insn) == vars())
      chain_stores++;
  EXPECT_EQ(chain_stores, 1);
  EXPECT_EQ(current_last_insn(), parent_record->tail_call_reentry);
}

TEST_F(ChainTest, SecondLevelFrameComesFromTheFirstSlot)
{
  tree inner = function_decl("inner", nested);
  save_function_context();
  begin_record(inner);
  build_context_display(current_function_record, allocate_stack_slot(DImode, 8, 0));
  EXPECT_EQ(list_length(current_function_record->context_display), 2);
  rtx near = display_of(nested), far = display_of(parent);
  ASSERT_NE(near, nullptr);
  ASSERT_NE(far, nullptr);
  /* The parent's frame is what N stored 8 bytes below its own frame. */
  rtx load = current_last_insn();
  EXPECT_EQ(rtx_op(insn_pattern(load), 0), far);
  rtx source = set_source(load);
  ASSERT_EQ(source->code, MEM);
  ASSERT_EQ(mem_address(source)->code, PLUS);
  EXPECT_EQ(rtx_op(mem_address(source), 0), near);
  EXPECT_EQ(const_int_value(rtx_op(mem_address(source), 1)), -8);
  /* At -O0 the loaded frame pointer is kept in save_expr_registers. */
  ASSERT_NE(current_function_record->save_expr_registers, nullptr);
  EXPECT_EQ(list_value(current_function_record->save_expr_registers), far);
  /* A variable two levels out is rebased on the far frame. */
  rtx fixed = fix_lexical_addr(mem_address(local->decl.rtl), local);
  EXPECT_EQ(rtx_op(fixed, 0), far);
}

TEST_F(ChainTest, InconsistenciesAreInternalErrors)
{
  rtx symbol = make_rtx_s(SYMBOL_REF, DImode, "elsewhere");
  EXPECT_DEATH(fix_lexical_addr(symbol, local), "fix_lexical_addr");
  /* A register that is neither the frame nor the argument pointer. */
  EXPECT_DEATH(fix_lexical_addr(gen_reg_rtx(DImode), local), "fix_lexical_addr");
  /* A function suspended but missing from the display. */
  tree stranger = function_decl("stranger", nullptr);
  EXPECT_DEATH(lookup_static_chain(variable(VAR_DECL, "x", stranger, nullptr)),
               "lookup_static_chain");
}

} // namespace
