/* Tests of block moves, piece stores and clears: the piece count, copies
   and clears by pieces, reverse copies into a push area, and the store
   walk of can_store_by_pieces. */
#include "tests/expand/move-test-env.h"

#include <vector>

namespace {

class Blocks : public MoveTest {
protected:
  /* The number of insns whose text mentions NEEDLE. */
  static int insns_mentioning(const char *needle)
  {
    // Counts insns, not occurrences. A piece copied from memory to memory goes through a register
    // and so adds two, one for the load and one for the store.
    int n = 0;
    for (rtx insn = current_first_insn(); insn; insn = insn_next(insn))
      if (rtl_insn_code_p(insn) && printed(insn_pattern(insn)).find(needle) != std::string::npos)
        n++;
    return n;
  }
};

// Pieces are taken greedily from 16 bytes downward: 15 is 8 + 4 + 2 + 1, so four; 31 adds a 16 and
// makes five; 40 is 16 + 16 + 8, so three.
TEST_F(Blocks, PieceCountUsesPiecesUpToSixteenBytes)
{
  struct { uint64_t length, count; } cases[] = {
    {0, 0}, {1, 1}, {8, 1}, {15, 4}, {16, 1}, {17, 2}, {40, 3}, {48, 3}, {31, 5},
  };
  for (auto &c : cases)
    EXPECT_EQ(move_by_pieces_ninsns(c.length, 8), c.count) << c.length;
}

// The copy is made of 8-byte moves, although the count above treats 16 bytes as one piece. Two
// loads and two stores give four insns with a DI memory, and the second pair uses offset 8.
TEST_F(Blocks, SixteenByteCopyIsTwoWordMoves)
{
  rtx to = make_mem_rtx(BLKmode, gen_reg_rtx(DImode));
  rtx from = make_mem_rtx(BLKmode, gen_reg_rtx(DImode));
  EXPECT_EQ(emit_block_move(to, from, cint(16)), nullptr);
  std::string text = chain_text();
  EXPECT_EQ(text.find("BLK"), std::string::npos) << text;
  EXPECT_EQ(insns_mentioning("(mem:DI"), 4) << text;
  EXPECT_EQ(insns_mentioning("(const_int 8 "), 2) << text;
}

// 11 is 8 + 2 + 1, at offsets 0, 8 and 10, with a load and a store for each piece.
TEST_F(Blocks, OddLengthCopyUsesNarrowerPiecesLast)
{
  rtx to = make_mem_rtx(BLKmode, gen_reg_rtx(DImode));
  rtx from = make_mem_rtx(BLKmode, gen_reg_rtx(DImode));
  move_by_pieces(to, from, 11, 8);
  std::string text = chain_text();
  EXPECT_EQ(insns_mentioning("(mem:DI"), 2) << text;
  EXPECT_EQ(insns_mentioning("(mem:HI"), 2) << text;
  EXPECT_EQ(insns_mentioning("(mem:QI"), 2) << text;
  EXPECT_NE(text.find("(const_int 10 "), std::string::npos) << text;
}

TEST_F(Blocks, CopyIntoDecrementingAddressGoesLastPieceFirst)
{
  rtx sp = gen_reg_rtx(DImode);
  // Each store through PRE_DEC goes to a lower address than the one before, so the source must be
  // read from its end, or the pieces would land in the wrong order.
  rtx to = make_mem_rtx(BLKmode, make_rtx_e(PRE_DEC, DImode, sp));
  rtx from = make_mem_rtx(BLKmode, gen_reg_rtx(DImode));
  move_by_pieces(to, from, 12, 8);
  rtx first = current_first_insn();
  ASSERT_TRUE(first);
  std::string text = chain_text();
  /* The DI piece at offset 4 first, then the SI piece at offset 0. */
  size_t di = text.find("(mem:DI"), si = text.find("(mem:SI");
  ASSERT_NE(di, std::string::npos) << text;
  ASSERT_NE(si, std::string::npos) << text;
  EXPECT_LT(di, si) << text;
  EXPECT_NE(text.find("(const_int 4 "), std::string::npos) << text;
}

struct store_walk {
  std::vector<std::pair<int64_t, machine_mode>> pieces;
};

// DATA must point to a store_walk. The value returned is offset + 1, so the pieces at offsets 0
// and 8 store 1 and 9, which can be told apart in the chain.
rtx record_piece(void *data, int64_t offset, machine_mode mode)
{
  static_cast<store_walk *>(data)->pieces.push_back({offset, mode});
  return make_shared_const_int(offset + 1);
}

// The function only asks: it calls back for each piece but emits no insn. Length 0 is accepted
// without a callback, which leaves the walk empty for the second call. 12 bytes are an 8 and a 4.
TEST_F(Blocks, CanStoreByPiecesWalksForward)
{
  store_walk walk;
  EXPECT_EQ(can_store_by_pieces(0, record_piece, &walk, 8), 1);
  EXPECT_TRUE(walk.pieces.empty());
  EXPECT_EQ(can_store_by_pieces(12, record_piece, &walk, 8), 1);   /* count 2 */
  ASSERT_EQ(walk.pieces.size(), 2u);
  EXPECT_EQ(walk.pieces[0], std::make_pair((int64_t) 0, DImode));
  EXPECT_EQ(walk.pieces[1], std::make_pair((int64_t) 8, SImode));
  EXPECT_EQ(insn_count(), 0);
}

// Reaching the ratio is already too much, not just passing it: with a ratio of 3, 48 bytes are
// three pieces and are refused. The refusal comes before the first callback.
TEST_F(Blocks, CanStoreByPiecesRefusesAtTheMoveRatio)
{
  store_walk walk;
  uint64_t ratio = optimizing_for_size ? 3 : (uint64_t) active_costs->move_ratio;
  uint64_t length = ratio * 16;         /* exactly RATIO pieces of 16 */
  EXPECT_EQ(can_store_by_pieces(length, record_piece, &walk, 8), 0);
  EXPECT_TRUE(walk.pieces.empty());
}

// 10 bytes are a DI piece at 0 and an HI piece at 8, and the callback runs exactly once for each.
TEST_F(Blocks, StoreByPiecesStoresTheCallbackValues)
{
  store_walk walk;
  rtx to = make_mem_rtx(BLKmode, gen_reg_rtx(DImode));
  store_by_pieces(to, 10, record_piece, &walk, 8);
  std::string text = chain_text();
  EXPECT_NE(text.find("(const_int 1 "), std::string::npos) << text;
  EXPECT_NE(text.find("(const_int 9 "), std::string::npos) << text;
  EXPECT_EQ(walk.pieces.size(), 2u);
}

// Eight bytes are the full width of a DImode register, so no partial clear is needed.
TEST_F(Blocks, ClearingAWholeRegisterIsOneMoveOfZero)
{
  rtx r = gen_reg_rtx(DImode);
  EXPECT_EQ(clear_block(r, cint(8)), nullptr);
  EXPECT_EQ(insn_count(), 1);
  EXPECT_EQ(printed(insn_pattern(current_last_insn())),
            printed(make_rtx_ee(SET, VOIDmode, r, const0_rtx())));
}

// Zero is stored directly, without a load, so each of the three 8-byte words takes one insn that
// holds both the memory and the constant.
TEST_F(Blocks, SmallBlockClearIsWordStoresOfZero)
{
  rtx to = make_mem_rtx(BLKmode, gen_reg_rtx(DImode));
  EXPECT_EQ(clear_block(to, cint(24)), nullptr);
  std::string text = chain_text();
  EXPECT_EQ(insns_mentioning("(mem:DI"), 3) << text;
  EXPECT_EQ(insns_mentioning("(const_int 0 "), 3) << text;
}

}  // namespace
