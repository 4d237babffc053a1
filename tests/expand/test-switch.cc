/* Tests of switch dispatch: the character weights, the balancing of the
   case list by count and by character costs, the bounds an ancestor's test
   has already excluded, and the table threshold. */
#include "expand/expand-internal.h"
#include "c/c.h"
#include "tests/tree/tree-test-setup.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <vector>

namespace {
// Builds small case lists by hand and checks how they are weighed, balanced and bounded. The
// fixture's helpers chain the nodes through right in the order given, which is ascending in each
// test here. balance_case_list then turns a chain into a tree and changes the caller's head
// pointer to the new root, while free_case_tree is used on both shapes. The tree front end is set
// up once for the suite, before any node is made.
class SwitchTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { tree_test_start(); }
  /* A list of single-value (or LOW..HIGH pair) nodes linked through right. */
  static case_node *list_of(std::vector<std::pair<int64_t, int64_t>> values, tree type)
  {
    case_node *head = nullptr, **tail = &head;
    for (auto v : values) {
      // Zeroed memory leaves left, right and parent null, so the newest node ends the list.
      case_node *n = (case_node *) calloc(1, sizeof(case_node));
      n->low = int_cst(v.first, type);
      n->high = v.first == v.second ? n->low : int_cst(v.second, type);
      n->label = make_decl_node(LABEL_DECL, nullptr, nullptr);
      *tail = n;
      tail = &n->right;
    }
    return head;
  }
  static case_node *singles(std::vector<int64_t> values, tree type)
  {
    std::vector<std::pair<int64_t, int64_t>> pairs;
    for (int64_t v : values)
      pairs.push_back({v, v});
    return list_of(pairs, type);
  }
  static int64_t value(case_node *n) { return (int64_t) int_cst_low(n->low); }
};

TEST_F(SwitchTest, CharacterWeights)
{
  case_node *text = singles({10, 32, 97, 109, 122}, sit(SIT_CHAR));
  EXPECT_EQ(case_values_look_like_text(text), 1);
  struct { int c, w; } table[] = {{-1, 0}, {0, 4}, {'\b', 1}, {'\t', 4}, {'\n', 2},
                                  {'\v', 1}, {'\f', 1}, {1, -1}, {127, -1}, {' ', 8},
                                  {'!', 8}, {'~', 8}, {'0', 16}, {'Z', 16}, {'a', 16}};
  // The index is shifted by one so that -1 lands in entry 0.
  for (auto t : table)
    EXPECT_EQ(character_cost_table[t.c + 1], t.w) << t.c;
  free_case_tree(text);
  // One value of weight -1 is enough to reject the list, although 65 is a letter.
  case_node *control = singles({1, 65}, sit(SIT_CHAR));
  EXPECT_EQ(case_values_look_like_text(control), 0);
  free_case_tree(control);
  case_node *wide = singles({65, 200}, sit(SIT_INT));
  EXPECT_EQ(case_values_look_like_text(wide), 0);
  free_case_tree(wide);
}

TEST_F(SwitchTest, TextLikeCasesBalanceByWeight)
{
  case_node *tree_root = singles({10, 32, 97, 109, 122}, sit(SIT_CHAR));
  use_character_costs = case_values_look_like_text(tree_root);
  ASSERT_EQ(use_character_costs, 1);
  balance_case_list(&tree_root, nullptr);
  // Cleared before the assertions on the tree, which may return early, so the flag does not carry
  // over into a later test.
  use_character_costs = 0;
  // With letters at 16 the weights are 2, 8, 16, 16 and 16, 58 in all. The running sum is 26 after
  // 97 and 42 after 109, so half, 29, is reached at 109; by count the middle would be 97.
  ASSERT_EQ(value(tree_root), 109);
  EXPECT_EQ(tree_root->parent, nullptr);
  ASSERT_NE(tree_root->left, nullptr);
  // The left part weighs 2 + 8 + 16 = 26, and half of that, 13, is passed only at 97, which leaves
  // nothing for its right side.
  EXPECT_EQ(value(tree_root->left), 97);
  EXPECT_EQ(tree_root->left->parent, tree_root);
  ASSERT_NE(tree_root->left->left, nullptr);
  EXPECT_EQ(value(tree_root->left->left), 10);
  ASSERT_NE(tree_root->left->left->right, nullptr);
  EXPECT_EQ(value(tree_root->left->left->right), 32);
  EXPECT_EQ(tree_root->left->right, nullptr);
  ASSERT_NE(tree_root->right, nullptr);
  EXPECT_EQ(value(tree_root->right), 122);
  free_case_tree(tree_root);
}

TEST_F(SwitchTest, BalancingByCount)
{
  case_node *three = singles({1, 2, 3}, sit(SIT_INT));
  balance_case_list(&three, nullptr);
  EXPECT_EQ(value(three), 2);
  ASSERT_TRUE(three->left && three->right);
  EXPECT_EQ(value(three->left), 1);
  EXPECT_EQ(value(three->right), 3);
  EXPECT_EQ(three->right->parent, three);
  free_case_tree(three);
  case_node *five = singles({0, 100, 200, 300, 400}, sit(SIT_INT));
  balance_case_list(&five, nullptr);
  EXPECT_EQ(value(five), 200);
  free_case_tree(five);
  /* Ranges count twice: with 1..9 the split moves from 30 to 20. */
  case_node *ranged = list_of({{1, 9}, {20, 20}, {30, 30}, {40, 40}, {50, 50}}, sit(SIT_INT));
  // The count is 2 + 1 + 1 + 1 + 1 = 6, and half of it, 3, is reached at 20.
  balance_case_list(&ranged, nullptr);
  EXPECT_EQ(value(ranged), 20);
  free_case_tree(ranged);
}

TEST_F(SwitchTest, BoundsExcludedByAncestors)
{
  tree type = sit(SIT_INT);
  case_node *three = singles({1, 2, 3}, type);
  balance_case_list(&three, nullptr);
  case_node *low = three->left, *high = three->right;
  /* 1 has no ancestor bounding it from below; 3 none from above. */
  EXPECT_EQ(case_node_low_bounded_p(low, type), 0);
  // The parent's value 2 is adjacent to both 1 and 3, so it bounds 1 from above and 3 from below.
  EXPECT_EQ(case_node_high_bounded_p(low, type), 1);
  EXPECT_EQ(case_node_low_bounded_p(high, type), 1);
  EXPECT_EQ(case_node_high_bounded_p(high, type), 0);
  EXPECT_EQ(case_node_bounded_p(three, type), 0);
  free_case_tree(three);
  /* The type's own extremes bound a node. */
  tree uchar = sit(SIT_UNSIGNED_CHAR);
  // This list is not balanced, so the parent pointers are still null and the bounds can come only
  // from the type's range, 0 to 255.
  case_node *edge = list_of({{0, 0}, {255, 255}}, uchar);
  EXPECT_EQ(case_node_low_bounded_p(edge, uchar), 1);
  EXPECT_EQ(case_node_high_bounded_p(edge->right, uchar), 1);
  free_case_tree(edge);
}

TEST_F(SwitchTest, TableThresholdIsFive)
{
  EXPECT_EQ(switch_table_threshold(), 5);
  EXPECT_EQ(try_case_index_insn(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
}
}  // namespace
