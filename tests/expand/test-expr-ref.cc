/* Tests of reference expansion: indirection, string folds, field
   decomposition, the power-of-two factor of offsets, the aligning-offset
   test and placeholders. */
#include "tests/expand/move-test-env.h"
#include "c/c.h"

#include <cstring>

namespace {

// Adds a private function record and a discarded assembler stream to the move fixture, with
// helpers that build types, declarations and references by hand. No layout pass runs on them, so a
// test must fill in the sizes, offsets and modes that the code under test will read.
class RefTest : public MoveTest {
protected:
  function_record record;
  function_record *saved_record = nullptr;
  void SetUp() override
  {
    MoveTest::SetUp();
    memset(&record, 0, sizeof record);
    saved_record = current_function_record;
    current_function_record = &record;
    init_expansion_state();
    saved_stream = assembler_stream;
    // Assembler text written during expansion is thrown away. The stream is this fixture's own,
    // and TearDown closes it before putting the saved one back.
    assembler_stream = fopen("/dev/null", "w");
  }
  FILE *saved_stream = nullptr;
  void TearDown() override
  {
    fclose(assembler_stream);
    assembler_stream = saved_stream;
    // The expansion state and the constant pool both hang off the local record, so both are
    // released before the previous record becomes current again.
    free_expansion_state(&record);
    free_function_constant_pool(&record);
    current_function_record = saved_record;
    MoveTest::TearDown();
  }
  static tree long_type() { return sit(SIT_LONG); }
  static tree char_type() { return sit(SIT_CHAR); }
  /* A variable living in a fresh pseudo of its type's mode. */
  static tree reg_var(const char *name, tree type)
  {
    tree v = make_decl_node(VAR_DECL, id(name), type);
    // Each call takes the next pseudo register, so the order in which a test creates its variables
    // decides their register numbers.
    v->decl.rtl = gen_reg_rtx(type_mode(type));
    return v;
  }
  static tree string(const char *text)
  {
    // The length counts the terminating null: "abc" gives 4 bytes and an array type whose indexes
    // run from 0 to 3.
    int n = (int) strlen(text) + 1;
    tree s = make_string_constant(n, text);
    s->type = array_type_of(char_type(), index_type_upto(size_int(n - 1)));
    return s;
  }
  struct decomposition {
    tree inner;
    int64_t bitsize, bitpos;
    tree offset;
    machine_mode mode;
    int volatilep;
  };
  static decomposition decompose(tree ref)
  {
    // The offset starts as error_mark_node so that a null result can be told from one the callee
    // never wrote.
    decomposition d = {nullptr, 0, 0, error_mark_node(), VOIDmode, 0};
    int unsignedp = 0;
    d.inner = decompose_component_reference(ref, &d.bitsize, &d.bitpos, &d.offset, &d.mode,
                                            &unsignedp, &d.volatilep);
    return d;
  }
  /* struct { long a, b; }, its second field in *B. */
  static tree two_long_fields(tree *b_out)
  {
    // The layout is written out by hand: a at byte 0 and b at byte 8, each with a bit offset of 0
    // and a size of 64 bits. The record's own size and alignment stay unset, so a test that makes
    // an array of it must supply them.
    tree rec = make_node(RECORD_TYPE);
    tree a = make_decl_node(FIELD_DECL, id("a"), long_type());
    tree b = make_decl_node(FIELD_DECL, id("b"), long_type());
    a->chain = b;
    rec->typ.values = a;
    a->decl.context = b->decl.context = rec;
    decl_field_offset(a) = size_int(0);
    decl_field_offset(b) = size_int(8);
    decl_field_bit_offset(a) = decl_field_bit_offset(b) = bitsize_int(0);
    a->decl.size = b->decl.size = bitsize_int(64);
    a->decl.mode = b->decl.mode = DImode;
    *b_out = b;
    return rec;
  }
  static tree node(tree_code code, tree type, tree a, tree b = nullptr)
  {
    tree t = make_node(code);
    t->type = type;
    tree_operand(t, 0) = a;
    // A unary node has one operand, so operand 1 is written just when a second argument was given.
    if (b)
      tree_operand(t, 1) = b;
    return t;
  }
};

TEST_F(RefTest, IndirectionMakesAMemOfThePointer)
{
  tree p = reg_var("p", pointer_type_to(long_type()));
  rtx mem = expand_expr(node(INDIRECT_REF, long_type(), p), nullptr, VOIDmode, MODIFIER_NORMAL);
  ASSERT_EQ(rtx_code_of(mem), MEM);
  EXPECT_EQ(rtx_mode_of(mem), DImode);
  // The pointer already lives in a register, and that same register becomes the address without a
  // copy.
  EXPECT_EQ(mem_address(mem), p->decl.rtl);
}

TEST_F(RefTest, CharacterOfAStringLiteralIsFolded)
{
  tree s = string("abc");
  tree pchar = pointer_type_to(char_type());
  tree address = node(ADDR_EXPR, pchar, s);
  // Character 2 of "abc" is 'c'. The address is a literal plus a constant, so the load can be
  // answered at compile time with a const_int in place of a MEM.
  tree sum = node(PLUS_EXPR, pchar, address, int_cst(2, long_type()));
  tree deref = node(INDIRECT_REF, char_type(), sum);
  rtx c = expand_expr(deref, nullptr, VOIDmode, MODIFIER_NORMAL);
  EXPECT_EQ(c, cint('c'));
  /* Indexing the literal itself folds the same way. */
  tree element = node(ARRAY_REF, char_type(), s, int_cst(1, long_type()));
  EXPECT_EQ(expand_expr(element, nullptr, VOIDmode, MODIFIER_NORMAL), cint('b'));
  // The string comes back as the result and the distance into it through the reference, here 2
  // from the constant operand of the sum.
  tree offset = nullptr;
  EXPECT_EQ(string_constant_at_address(sum, &offset), s);
  EXPECT_EQ(int_cst_low(offset), 2u);
}

TEST_F(RefTest, HighCharactersAreSignExtended)
{
  tree s = string("\xff");
  tree element = node(ARRAY_REF, char_type(), s, int_cst(0, long_type()));
  // The byte 0xff in a signed char is -1, and a const_int holds the sign-extended value, so the
  // fold must not give 255.
  EXPECT_EQ(expand_expr(element, nullptr, VOIDmode, MODIFIER_NORMAL), cint(-1));
}

TEST_F(RefTest, DecomposeAFieldOfAPointedRecord)
{
  tree b = nullptr;
  tree rec = two_long_fields(&b);
  tree q = reg_var("q", pointer_type_to(rec));
  tree object = node(INDIRECT_REF, rec, q);
  tree ref = node(COMPONENT_REF, long_type(), object, b);
  decomposition d = decompose(ref);
  // The walk goes through the COMPONENT_REF and stops at the INDIRECT_REF, which is not a
  // component access and is returned as the containing object.
  EXPECT_EQ(d.inner, object);
  EXPECT_EQ(d.bitsize, 64);
  // Field b starts at byte 8 with bit offset 0, so its position is 8 * 8 + 0 = 64 bits.
  EXPECT_EQ(d.bitpos, 64);
  EXPECT_EQ(d.offset, nullptr);
  EXPECT_EQ(d.mode, DImode);
  EXPECT_EQ(d.volatilep, 0);
  EXPECT_TRUE(is_component_access_p(ref));
  EXPECT_FALSE(is_component_access_p(object));
}

/* Positions through an array element and a field: small constant
   indexes, an index too large for the host shortcut (the size arithmetic
   on trees gives the position), a variable index (left as an offset), and
   a volatile reference on the way. */
TEST_F(RefTest, DecomposeAnElementOfAnArrayOfRecords)
{
  tree b = nullptr;
  tree rec = two_long_fields(&b);
  // Scaling an index needs the element size, in bits and in bytes, and the alignment, none of
  // which two_long_fields sets.
  rec->typ.size = bitsize_int(128);
  rec->typ.size_unit = size_int(16);
  rec->typ.align = 64;
  // The upper bound of 2^40 - 1 keeps the largest index of the table, 2^33, within the array.
  tree arrays = array_type_of(rec, index_type_upto(size_int(((int64_t) 1 << 40) - 1)));
  tree base = make_decl_node(VAR_DECL, id("v"), arrays);
  tree i = make_decl_node(VAR_DECL, id("i"), long_type());
  // Index 3 gives (3 * 16 + 8) * 8 = 448 bits, and index 2^33 gives 2^40 + 64. With a variable
  // index the bit position is 0, so the 8 bytes of field b are not reported there either and
  // belong to the offset tree.
  struct {
    tree index;
    bool volatile_element;
    int64_t bitpos;
    bool variable;
  } cases[] = {
      {int_cst(0, long_type()), false, 64, false},
      {int_cst(3, long_type()), false, (3 * 16 + 8) * 8, false},
      {int_cst(3, long_type()), true, (3 * 16 + 8) * 8, false},
      {int_cst((int64_t) 1 << 33, long_type()), false, (((int64_t) 1 << 33) * 16 + 8) * 8, false},
      {i, false, 0, true},
  };
  for (auto &c : cases) {
    tree element = node(ARRAY_REF, rec, base, c.index);
    // The flag is put on the inner element and not on the outer field reference, so volatilep has
    // to be gathered while walking down.
    element->f.volatile_flag = c.volatile_element;
    tree ref = node(COMPONENT_REF, long_type(), element, b);
    decomposition d = decompose(ref);
    EXPECT_EQ(d.inner, base);
    EXPECT_EQ(d.bitsize, 64);
    EXPECT_EQ(d.bitpos, c.bitpos) << int_cst_low(c.index);
    EXPECT_EQ(d.offset != nullptr, c.variable);
    EXPECT_EQ(d.mode, DImode);
    EXPECT_EQ(d.volatilep, c.volatile_element ? 1 : 0);
  }
}

TEST_F(RefTest, LargestPowerOfTwoDivisor)
{
  tree i = make_decl_node(VAR_DECL, id("i"), long_type());
  tree scaled = node(MULT_EXPR, long_type(), i, int_cst(4, long_type()));
  tree sum = node(PLUS_EXPR, long_type(), scaled, int_cst(8, long_type()));
  // The unknown i contributes 1, the product 1 * 4 = 4, and a sum takes the smaller factor of its
  // terms: min(4, 8) = 4.
  EXPECT_EQ(largest_pow2_divisor(sum), 4);
  // Zero is divisible by every power of two, so there is no largest one and the function answers
  // 128.
  EXPECT_EQ(largest_pow2_divisor(int_cst(0, long_type())), 128);
  EXPECT_EQ(largest_pow2_divisor(int_cst(24, long_type())), 8);
  EXPECT_EQ(largest_pow2_divisor(node(TRUNC_DIV_EXPR, long_type(), int_cst(64, long_type()),
                                      int_cst(4, long_type()))),
            16);
  EXPECT_EQ(largest_pow2_divisor(i), 1);
  // Nothing is known about i itself, which gives 1, but an object of type long is aligned to 8
  // bytes and the larger of the two factors is used.
  EXPECT_EQ(pow2_factor_for_type(long_type(), i), 8);
}

TEST_F(RefTest, AligningOffset)
{
  tree object = make_decl_node(VAR_DECL, id("o"), long_type());
  tree pl = pointer_type_to(long_type());
  // Builds (-&object) & mask, the number of bytes from the object's address up to the next
  // multiple of mask + 1.
  auto offset = [&](uint64_t mask) {
    tree address = node(ADDR_EXPR, pl, object);
    tree negated = node(NEGATE_EXPR, pl, address);
    return node(BIT_AND_EXPR, pl, negated, int_cst((int64_t) mask, pl));
  };
  // 255 passes because it is above 128 and 255 + 1 = 256 is a power of two.
  EXPECT_EQ(aligning_offset_p(offset(255), object), 1);
  EXPECT_EQ(aligning_offset_p(offset(128), object), 0);      /* not above 128 */
  EXPECT_EQ(aligning_offset_p(offset(254), object), 0);      /* 255 is no power of two */
  // The mask is good here, but the address inside the expression is that of another object, so the
  // offset does not align the one asked about.
  EXPECT_EQ(aligning_offset_p(offset(255), make_decl_node(VAR_DECL, id("x"), long_type())), 0);
}

TEST_F(RefTest, PlaceholderFindsItsObject)
{
  tree rec = make_node(RECORD_TYPE);
  tree object = make_decl_node(VAR_DECL, id("r"), rec);
  tree pointer = make_decl_node(VAR_DECL, id("pr"), pointer_type_to(rec));
  tree placeholder = make_node(PLACEHOLDER_EXPR);
  placeholder->type = rec;
  tree saved = placeholder_list;
  placeholder_list = cons_list_node(object, nullptr, nullptr);
  // A null cursor starts the search at the head of the list. A match leaves the cursor on its list
  // node, and the next call goes on after that node, so with one element it finds nothing.
  tree cursor = nullptr;
  EXPECT_EQ(find_placeholder_object(placeholder, &cursor), object);
  EXPECT_EQ(cursor, placeholder_list);
  EXPECT_EQ(find_placeholder_object(placeholder, &cursor), nullptr);   /* searched on */
  // A pointer to the wanted record type matches as well, and the result is then a new INDIRECT_REF
  // around it. The null second argument says the caller does not need the position.
  placeholder_list = cons_list_node(pointer, nullptr, nullptr);
  tree found = find_placeholder_object(placeholder, nullptr);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->code, INDIRECT_REF);
  EXPECT_EQ(tree_operand(found, 0), pointer);
  placeholder_list = saved;
}

TEST_F(RefTest, VariableOfAReadOnlyConstantIsDecoded)
{
  tree v = reg_var("v", long_type());
  // The conversion around the variable is looked through, and the rtx is the variable's own
  // register and not a copy.
  EXPECT_EQ(decl_rtx_if_variable(node(NOP_EXPR, long_type(), v)), v->decl.rtl);
  EXPECT_EQ(decl_rtx_if_variable(int_cst(3, long_type())), nullptr);
}

}  // namespace

namespace {

class StoreFieldTest : public RefTest {};

TEST_F(StoreFieldTest, MemoryStoreAtTheFieldsOffset)
{
  tree rec = make_node(RECORD_TYPE);
  rec->typ.size_unit = size_int(16);
  rtx base = gen_reg_rtx(DImode);
  rtx target = make_mem_rtx(BLKmode, base);
  // The two 64s are the size and the position in bits, so the store goes 8 bytes past the base.
  // VOIDmode says the caller wants no value back, and the result is then zero.
  rtx value = store_field(target, 64, 64, DImode, int_cst(5, sit(SIT_LONG)), VOIDmode, 0, rec,
                          0);
  EXPECT_EQ(value, cint(0));
  std::string text = chain_text();
  // Register 58 is the first pseudo handed out in this test, which is the base.
  EXPECT_NE(text.find("(set (mem/s:DI (plus:DI (reg:DI 58)\n"), std::string::npos) << text;
  EXPECT_NE(text.find("(const_int 5 [0x5])"), std::string::npos) << text;
}

TEST_F(StoreFieldTest, ZeroSizeOnlyEvaluates)
{
  rtx target = make_mem_rtx(BLKmode, gen_reg_rtx(DImode));
  // A field of size zero has no bits to store, so the value is expanded for its side effects
  // alone. A constant has none, hence the empty chain.
  EXPECT_EQ(store_field(target, 0, 0, DImode, int_cst(5, sit(SIT_LONG)), VOIDmode, 0,
                        make_node(RECORD_TYPE), 0),
            cint(0));                   /* what expansion for effects returns */
  EXPECT_EQ(insn_count(), 0);
  EXPECT_EQ(store_field(target, 8, 0, QImode, error_mark_node(), VOIDmode, 0,
                        make_node(RECORD_TYPE), 0),
            cint(0));
}

TEST_F(StoreFieldTest, AddressOfAVariableInMemory)
{
  tree v = make_decl_node(VAR_DECL, id("m"), sit(SIT_LONG));
  v->decl.rtl = make_mem_rtx(DImode, make_rtx_ee(PLUS, DImode, frame_pointer_rtx(), cint(-8)));
  tree address = node(ADDR_EXPR, pointer_type_to(sit(SIT_LONG)), v);
  // MODIFIER_SUM tells expand_expr that the caller accepts an unreduced PLUS, so the address
  // inside the MEM is handed back as it stands.
  rtx sum = expand_expr(address, nullptr, VOIDmode, MODIFIER_SUM);
  EXPECT_EQ(sum, mem_address(v->decl.rtl));          /* the address itself */
  rtx operand = expand_expr(address, nullptr, VOIDmode, MODIFIER_NORMAL);
  EXPECT_EQ(rtx_code_of(operand), REG);              /* computed into a register */
}

}  // namespace
