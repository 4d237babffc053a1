/* Tests of the reload-register lifetimes: which kinds of reload may not
   share a register, the free and survives tests over the busy sets,
   releasing registers that other reloads share, and the time-slot rule
   for carrying one more value in a register. */
#include "passes/passes.h"
#include "tests/rtl/rtl-test-env.h"

#include <cstring>

namespace {

// These short names let each row of the case tables fit on part of a line. The enum is unscoped,
// so its values convert to the int fields of the tables and index reload_type_names. Loops that
// run from 0 to OTA rely on OTA having the highest value of all kinds.
enum : int {
  I = RELOAD_FOR_INPUT, O = RELOAD_FOR_OUTPUT, N = RELOAD_FOR_INSN,
  IA = RELOAD_FOR_INPUT_ADDRESS, IAA = RELOAD_FOR_INPADDR_ADDRESS,
  OA = RELOAD_FOR_OUTPUT_ADDRESS, OAA = RELOAD_FOR_OUTADDR_ADDRESS,
  OPA = RELOAD_FOR_OPERAND_ADDRESS, OPAA = RELOAD_FOR_OPADDR_ADDR,
  OT = RELOAD_OTHER, OTA = RELOAD_FOR_OTHER_ADDRESS
};

// The functions under test work on global busy sets and on the global reload_records table, so the
// fixture empties both before and after each test. A test builds its situation by hand, with
// add_reload for records and mark_reload_reg_busy for the sets; the two are independent, and
// adding a record marks nothing busy.
struct ReloadLife : RtlTest {
  void SetUp() override
  {
    RtlTest::SetUp();
    clear_busy_sets();
    reload_count = 0;
    // The tests use operands 0 to 2, so code that walks the operands of the insn must see three.
    reload_operand_count = 3;
  }
  void TearDown() override
  {
    clear_busy_sets();
    reload_count = 0;
    reload_operand_count = 0;
    RtlTest::TearDown();
  }
  static void clear_busy_sets()
  {
    // These six hold one set per operand. Their names decay to pointers in this list, so the size
    // has to be spelled out; sizeof on the loop variable would give the size of a pointer.
    for (hard_reg_set *a : {busy_input, busy_output, busy_input_addr, busy_inpaddr_addr,
                            busy_output_addr, busy_outaddr_addr})
      memset(a, 0, MAX_RECOG_OPERANDS * sizeof(hard_reg_set));
    busy_insn = busy_operand_addr = busy_opaddr_addr = busy_other = busy_other_addr = 0;
    busy_any = barred_reload_regs = 0;
  }
  /* A reload record of TYPE for operand OPNUM; HARD: its register (-1
     none). */
  static int add_reload(int type, int opnum, int hard = -1, rtx in = nullptr, rtx out = nullptr,
                        machine_mode mode = DImode)
  {
    reload_record &r = reload_records[reload_count];
    // Tests set reload_count back to 0 and reuse the slots, so the whole record is reset first;
    // otherwise a register or value from an earlier case would leak into this one.
    r = reload_record{};
    r.type = type;
    r.opnum = opnum;
    r.reload_in = in;
    r.reload_out = out;
    r.reload_mode = mode;
    r.reload_class = GENERAL_REGS;
    // Register 0 is a real register, hence -1 for none.
    r.spill_regno = -1;
    r.reload_reg_rtx = hard >= 0 ? reg(mode, hard) : nullptr;
    return reload_count++;
  }
};

// One call of reloads_conflict: a reload of kind t1 for operand a against one of kind t2 for
// operand b, in that argument order.
struct ConflictCase {
  int t1, a, t2, b, expected;
};

TEST_F(ReloadLife, ConflictsByKindAndOperand)
{
  // Two rules explain the rows that pair a value with an address. Inputs are loaded in operand
  // order, so input i clashes with an input address of operand j when j > i: I 1 with IA 2
  // conflicts, I 2 with IA 1 does not. Outputs are stored from the last operand down, so output i
  // clashes with an output address of operand j when j >= i: O 1 conflicts with OA 1 and OA 2 but
  // not with OA 0. Several pairs appear in both orders to check that the answer does not depend on
  // the order.
  const ConflictCase cases[] = {
      {I, 1, IA, 2, 1},    {I, 2, IA, 1, 0},     {IA, 1, I, 2, 0},     {IA, 2, I, 1, 1},
      {I, 0, I, 1, 1},     {I, 0, N, 0, 1},      {I, 0, OPA, 0, 1},    {I, 0, OPAA, 0, 1},
      {I, 0, O, 0, 0},     {I, 1, IAA, 2, 1},    {I, 1, IAA, 1, 0},    {I, 0, OTA, 0, 0},
      {O, 1, OA, 1, 1},    {O, 1, OA, 2, 1},     {O, 1, OA, 0, 0},     {O, 1, OAA, 1, 1},
      {O, 2, OAA, 1, 0},   {O, 0, O, 1, 1},      {O, 0, N, 0, 1},      {O, 0, I, 0, 0},
      {N, 0, I, 1, 1},     {N, 0, O, 1, 1},      {N, 0, N, 0, 1},      {N, 0, OPA, 0, 1},
      {N, 0, OPAA, 0, 0},  {N, 0, OA, 0, 0},     {IA, 1, IA, 1, 1},    {IA, 1, IA, 2, 0},
      {IA, 1, IAA, 1, 0},  {IAA, 1, IAA, 1, 1},  {IAA, 1, IAA, 0, 0},  {IAA, 1, I, 0, 1},
      {IAA, 1, I, 1, 0},   {OA, 1, OA, 1, 1},    {OA, 1, OA, 0, 0},    {OA, 1, O, 1, 1},
      {OA, 1, O, 0, 1},    {OA, 1, O, 2, 0},     {OA, 1, OAA, 1, 0},   {OAA, 2, O, 2, 1},
      {OAA, 2, OAA, 2, 1}, {OAA, 2, OA, 2, 0},   {OAA, 1, O, 2, 0},    {OPA, 0, I, 2, 1},
      {OPA, 0, N, 0, 1},   {OPA, 0, OPA, 0, 1},  {OPA, 0, OPAA, 0, 0}, {OPA, 0, O, 0, 0},
      {OPAA, 0, I, 0, 1},  {OPAA, 0, OPAA, 0, 1}, {OPAA, 0, OPA, 0, 0}, {OPAA, 0, N, 0, 0},
      {OT, 0, OTA, 0, 1},  {OT, 0, O, 2, 1},     {OTA, 0, OTA, 1, 1},  {OTA, 0, I, 0, 0},
  };
  for (const ConflictCase &c : cases) {
    reload_count = 0;
    int r1 = add_reload(c.t1, c.a), r2 = add_reload(c.t2, c.b);
    EXPECT_EQ(reloads_conflict(r1, r2), c.expected)
        << reload_type_names[c.t1] << " " << c.a << " / " << reload_type_names[c.t2] << " " << c.b;
  }
  /* A RELOAD_OTHER being placed conflicts with everything placed. */
  for (int t = 0; t <= OTA; t++) {
    reload_count = 0;
    // The table has RELOAD_OTHER as the first argument; here it is the second, against each kind
    // in turn, itself included.
    int r1 = add_reload(t, 1), r2 = add_reload(OT, 0);
    EXPECT_EQ(reloads_conflict(r1, r2), 1) << reload_type_names[t];
  }
}

/* Register 1 is marked for a reload of kind MARK (operand MARK_OP); the
   test asks about kind QUERY of operand QUERY_OP. */
struct BusyCase {
  // Here expected is 1 when the register is free. The survives test further down reuses the
  // struct, and there 1 means that the value reaches the end of the insn.
  int mark, mark_op, query, query_op, expected;
};

TEST_F(ReloadLife, FreeForANewReload)
{
  // The operand comparisons follow the conflict rules above. With IA 2 marked, input 1 may not
  // have the register, since the later address load would overwrite it; with IA 1 marked it may,
  // since that address is used up when input 1 is loaded.
  const BusyCase cases[] = {
      {I, 2, I, 0, 0},    {IA, 2, I, 1, 0},   {IA, 1, I, 1, 1},   {IAA, 2, I, 0, 0},
      {N, 0, I, 0, 0},    {OPA, 0, I, 0, 0},  {OPAA, 0, I, 0, 0}, {O, 0, I, 0, 1},
      {OA, 0, I, 0, 1},   {O, 2, O, 0, 0},    {OA, 1, O, 1, 0},   {OA, 0, O, 1, 1},
      {OAA, 2, O, 1, 0},  {I, 0, O, 0, 1},    {N, 0, O, 0, 0},    {I, 2, N, 0, 0},
      {O, 1, N, 0, 0},    {OPA, 0, N, 0, 0},  {OPAA, 0, N, 0, 1}, {IA, 0, N, 0, 1},
      {IA, 1, IA, 1, 0},  {IA, 1, IA, 2, 1},  {IAA, 1, IA, 1, 0}, {I, 0, IA, 1, 0},
      {I, 1, IA, 1, 1},   {IA, 1, IAA, 1, 1}, {IAA, 1, IAA, 1, 0}, {I, 0, IAA, 2, 0},
      {O, 2, OA, 1, 1},   {O, 1, OA, 1, 0},   {O, 0, OA, 1, 0},   {OA, 2, OA, 1, 1},
      {OAA, 1, OAA, 1, 0}, {O, 1, OAA, 1, 0}, {OA, 1, OAA, 1, 1}, {I, 2, OPA, 0, 0},
      {OPAA, 0, OPA, 0, 1}, {O, 0, OPA, 0, 1}, {N, 0, OPAA, 0, 1}, {OPAA, 0, OPAA, 0, 0},
      {I, 1, OPAA, 0, 0}, {OTA, 0, OT, 0, 0}, {OA, 2, OT, 0, 0},  {IAA, 1, OT, 0, 0},
      {OPAA, 0, OT, 0, 1}, {OTA, 0, OTA, 0, 0}, {N, 0, OTA, 0, 1}, {I, 0, OTA, 0, 1},
  };
  for (const BusyCase &c : cases) {
    clear_busy_sets();
    // The calls take the operand before the kind, the reverse of the table's columns. Both are
    // integers here, so swapping them would still compile.
    mark_reload_reg_busy(1, c.mark_op, c.mark, DImode);
    EXPECT_EQ(reload_reg_free_p(1, c.query_op, c.query), c.expected)
        << "marked " << reload_type_names[c.mark] << " " << c.mark_op << ", asked "
        << reload_type_names[c.query] << " " << c.query_op;
    // Register 2 was not marked, so a function that looked at whether a set is empty, and not at
    // the register's own bit, would fail here.
    EXPECT_EQ(reload_reg_free_p(2, c.query_op, c.query), 1) << "another register";
  }
}

TEST_F(ReloadLife, OtherReloadsAndBarredRegistersAreNeverFree)
{
  mark_reload_reg_busy(3, 0, OT, DImode);
  barred_reload_regs = (hard_reg_set) 1 << 4;
  for (int t = 0; t <= OTA; t++)
    for (int k = 0; k < 3; k++) {
      // Two separate reasons block a register for each kind and operand: 3 is held by a
      // RELOAD_OTHER, while 4 is in no busy set and is refused because it is barred. Register 5
      // has neither and shows that the refusal is not general.
      EXPECT_EQ(reload_reg_free_p(3, k, t), 0) << reload_type_names[t] << " " << k;
      EXPECT_EQ(reload_reg_free_p(4, k, t), 0) << reload_type_names[t] << " " << k;
      EXPECT_EQ(reload_reg_free_p(5, k, t), 1) << reload_type_names[t] << " " << k;
    }
}

TEST_F(ReloadLife, MarkingCoversTheModesRegisters)
{
  // A TImode value takes two general registers, so marking register 0 sets bits 0 and 1, the mask
  // 3, in the set of operand 1 and in busy_any.
  mark_reload_reg_busy(0, 1, I, TImode);
  EXPECT_EQ(busy_input[1], (hard_reg_set) 3);
  EXPECT_EQ(busy_any, (hard_reg_set) 3);
  EXPECT_EQ(busy_input[0] | busy_input[2] | busy_insn | busy_other, (hard_reg_set) 0);
  clear_reload_reg_in_use(0, 1, I, TImode);
  EXPECT_EQ(busy_input[1], (hard_reg_set) 0);
  EXPECT_EQ(busy_any, (hard_reg_set) 3) << "releasing leaves busy_any alone";
}

TEST_F(ReloadLife, ValueSurvivesTheInsn)
{
  // The question is whether something marked for the register comes later and overwrites the
  // value. I 0 is loaded before IA 1, so the address value survives; I 1 is loaded after its own
  // address IA 1, so there it does not. On the output side OA 1 comes after O 2 and destroys its
  // value, while OA 2 comes before O 2 and does no harm.
  const BusyCase cases[] = {
      {O, 0, OT, 0, 1},   {OT, 0, OT, 1, 1},  {O, 1, OTA, 0, 0},  {IA, 2, OTA, 0, 0},
      {I, 0, OTA, 0, 0},  {OPA, 0, OTA, 0, 0}, {N, 0, OTA, 0, 0},  {OT, 0, OTA, 0, 0},
      {OPAA, 0, OTA, 0, 1}, {OTA, 0, OTA, 0, 1}, {I, 1, IA, 1, 0},  {I, 0, IA, 1, 1},
      {IA, 2, IA, 1, 0},  {IA, 1, IA, 1, 1},  {O, 0, IA, 1, 0},   {OPAA, 0, IA, 1, 0},
      {OT, 0, IAA, 1, 0}, {IAA, 2, IAA, 1, 0}, {IA, 2, I, 1, 0},   {I, 2, I, 1, 0},
      {I, 1, I, 1, 1},    {IA, 1, I, 1, 1},   {OAA, 0, I, 1, 0},  {N, 0, I, 1, 1},
      {OT, 0, I, 1, 0},   {O, 0, OPA, 0, 0},  {N, 0, OPA, 0, 1},  {OT, 0, OPA, 0, 0},
      {OPA, 0, OPAA, 0, 0}, {N, 0, OPAA, 0, 0}, {I, 0, OPAA, 0, 1}, {OA, 2, N, 0, 0},
      {OAA, 0, N, 0, 0},  {O, 0, N, 0, 1},    {OA, 0, O, 0, 1},   {OAA, 2, O, 0, 1},
      {OA, 1, O, 2, 0},   {OA, 2, O, 2, 1},   {OAA, 0, OA, 1, 0}, {OAA, 1, OA, 1, 1},
      {OA, 0, OAA, 1, 0}, {O, 0, OAA, 1, 1},
  };
  for (const BusyCase &c : cases) {
    clear_busy_sets();
    mark_reload_reg_busy(1, c.mark_op, c.mark, DImode);
    EXPECT_EQ(reload_reg_reaches_end_p(1, c.query_op, c.query), c.expected)
        << "marked " << reload_type_names[c.mark] << " " << c.mark_op << ", value of "
        << reload_type_names[c.query] << " " << c.query_op;
  }
}

TEST_F(ReloadLife, ReleasingKeepsRegistersOthersShare)
{
  /* Two operand-address-of-address reloads share register 1. */
  int a = add_reload(OPAA, 0, 1), b = add_reload(OPAA, 2, 1);
  // Both marks set the same bit, and a set cannot count its holders. Releasing therefore has to
  // look through the reload records for another reload of the kind that still names the register.
  mark_reload_reg_busy(1, 0, OPAA, DImode);
  mark_reload_reg_busy(1, 2, OPAA, DImode);
  clear_reload_reg_in_use(1, 0, OPAA, DImode);
  EXPECT_EQ(busy_opaddr_addr, (hard_reg_set) 1 << 1);
  // With both records detached from register 1, the second release finds no holder and may clear
  // the bit.
  reload_records[a].reload_reg_rtx = reload_records[b].reload_reg_rtx = nullptr;
  clear_reload_reg_in_use(1, 0, OPAA, DImode);
  EXPECT_EQ(busy_opaddr_addr, (hard_reg_set) 0);

  /* Per operand: a reload of another operand does not keep the register. */
  reload_count = 0;
  add_reload(IAA, 0, 1);
  mark_reload_reg_busy(1, 1, IAA, DImode);
  clear_reload_reg_in_use(1, 1, IAA, DImode);
  EXPECT_EQ(busy_inpaddr_addr[1], (hard_reg_set) 0);
  // Now a record of operand 1 itself names register 1, so the same mark and release as before
  // leave the bit set.
  add_reload(IAA, 1, 1);
  mark_reload_reg_busy(1, 1, IAA, DImode);
  clear_reload_reg_in_use(1, 1, IAA, DImode);
  EXPECT_EQ(busy_inpaddr_addr[1], (hard_reg_set) 1 << 1);

  /* Kinds that never share drop the whole range. */
  mark_reload_reg_busy(1, 0, IA, DImode);
  // This record has the same kind, operand and register as the release that follows, and still
  // does not keep the bit.
  add_reload(IA, 0, 1);
  clear_reload_reg_in_use(1, 0, IA, DImode);
  EXPECT_EQ(busy_input_addr[0], (hard_reg_set) 0);
}

TEST_F(ReloadLife, ReleasingAPairNarrowsToOneInterval)
{
  mark_reload_reg_busy(0, 0, OTA, TImode);
  add_reload(OTA, 0, 1);           /* holds register 1 */
  // The release asks for registers 0 and 1, but the part another holder needs is cut off the
  // interval. With the holder in 1 just register 0 is cleared; in the second half the holder is in
  // 0 and just register 1 is cleared.
  clear_reload_reg_in_use(0, 0, OTA, TImode);
  EXPECT_EQ(busy_other_addr, (hard_reg_set) 1 << 1);
  reload_count = 0;
  mark_reload_reg_busy(0, 0, OTA, TImode);
  add_reload(OTA, 0, 0);           /* holds register 0 */
  clear_reload_reg_in_use(0, 0, OTA, TImode);
  EXPECT_EQ(busy_other_addr, (hard_reg_set) 1 << 0);
}

TEST_F(ReloadLife, TimeSlotRuleForSharingAValue)
{
  // Two different pseudos stand for two different values; the rule compares the value a register
  // already carries with the one to be added.
  rtx x = reg(DImode, 70), y = reg(DImode, 71);
  /* An input of operand 1 (moment 8) loading another value into reg 1. */
  add_reload(I, 1, 1, x);
  int r = add_reload(I, 0, -1, y);
  // A non-null sixth argument says that the register is merely copied from. Input 0 is loaded at
  // moment 4, before x arrives at moment 8, so the old content is still there for the copy.
  // Without a copy the value must last until the insn, and the load at 8 destroys it.
  EXPECT_EQ(reg_free_to_share_value_p(1, 1, 0, I, y, const0_rtx(), r, 0), 1)
      << "a copy source is needed only until moment 4";
  EXPECT_EQ(reg_free_to_share_value_p(1, 1, 0, I, y, nullptr, r, 0), 0)
      << "without copy it is needed until the insn";
  EXPECT_EQ(reg_free_to_share_value_p(1, 1, 0, I, x, nullptr, r, 0), 1)
      << "the same value may be shared";
  EXPECT_EQ(reg_free_to_share_value_p(2, 2, 0, I, y, nullptr, r, 0), 1) << "another register";
  barred_reload_regs = (hard_reg_set) 1 << 2;
  EXPECT_EQ(reg_free_to_share_value_p(2, 2, 0, I, y, nullptr, r, 0), 0) << "barred";

  /* An address-of-address reload of operand 0 (moment 2). */
  reload_count = 0;
  barred_reload_regs = 0;
  add_reload(IAA, 0, 1, x);
  r = add_reload(I, 0, -1, y);
  // Moment 2 lies before moment 4, so x overwrites the register before the new input can use it,
  // with or without a copy.
  EXPECT_EQ(reg_free_to_share_value_p(1, 1, 0, I, y, const0_rtx(), r, 0), 0);
  EXPECT_EQ(reg_free_to_share_value_p(1, 1, 0, I, y, nullptr, r, 0), 0);
  EXPECT_EQ(reg_free_to_share_value_p(1, 1, 0, I, y, nullptr, r, 1), 1)
      << "its own operand's address reloads may be ignored";
  reload_records[r].reload_out = y;
  EXPECT_EQ(reg_free_to_share_value_p(1, 1, 0, I, y, nullptr, r, 1), 0)
      << "not when the new reload also stores";
}

TEST_F(ReloadLife, SharingChecksEveryRegisterOfTheMode)
{
  rtx x = reg(DImode, 70), y = reg(TImode, 71);
  add_reload(I, 1, 1, x);          /* register 1, moment 8 */
  int r = add_reload(I, 0, -1, y, nullptr, TImode);
  // Starting at 0, a TImode value needs registers 0 and 1. Register 0 is free, but 1 receives x at
  // moment 8, so the whole range is refused. Registers 2 and 3 carry nothing.
  EXPECT_EQ(regs_free_to_share_value_p(0, TImode, 0, I, y, nullptr, r, 0), 0);
  EXPECT_EQ(regs_free_to_share_value_p(2, TImode, 0, I, y, nullptr, r, 0), 1);
  /* An output reload that stores after the insn (moment 124) blocks a
     new reload needing the register to the end. */
  reload_count = 0;
  add_reload(O, 0, 4, nullptr, x);
  r = add_reload(OT, 1, -1, y, nullptr, DImode);
  EXPECT_EQ(regs_free_to_share_value_p(4, DImode, 1, OT, y, nullptr, r, 0), 0);
  EXPECT_EQ(regs_free_to_share_value_p(4, DImode, 1, OT, y, const0_rtx(), r, 0), 1);
}

TEST_F(ReloadLife, UnknownKindIsAnInternalError)
{
  int r1 = add_reload(I, 0), r2 = add_reload(I, 0);
  reload_records[r1].type = 11;
  // The death test runs the call in a child process, so the bad kind stays in place for this test
  // alone. The pattern is the name of the function that must report the error.
  EXPECT_DEATH(reloads_conflict(r1, r2), "reloads_conflict");
  EXPECT_DEATH(reload_reg_free_p(1, 0, 11), "reload_reg_free_p");
  EXPECT_DEATH(reload_reg_reaches_end_p(1, 0, 11), "reload_reg_reaches_end_p");
  EXPECT_DEATH(clear_reload_reg_in_use(1, 0, 11, DImode), "clear_reload_reg_in_use");
}

}  // namespace
