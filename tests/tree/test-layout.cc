/* Tests of layout: the data model of this target (size, alignment and
   mode of every standard type), records, unions, arrays and bit-fields,
   the pack limit, packed fields, modes by size, and layout warnings. */
#include "tests/tree/tree-test-setup.h"
#include "c/c.h"

namespace {

// Builds types and declarations, has them laid out, and checks the sizes, alignments, modes and
// field offsets that result. In this data model short, int and long all take 64 bits, which
// explains many of the numbers; narrower members come from sized types such as SN_INTHI. Layout
// writes its results into the nodes, so flags, widths and alignments have to be set before the
// layout call and offsets read after it. Warning tests capture stderr around the calls, and fatal
// errors run under EXPECT_EXIT in a child process, which leaves the state of the test itself
// unchanged.
struct Layout : TreeTest {};

/* A type MAKE builds and the size, alignment and mode layout gives it. */
struct layout_case {
  const char *what;
  tree (*make)();
  // Counts bytes including tail padding, whereas align below is in bits: an int has 8 here and 64
  // there.
  int64_t bytes;
  unsigned align;
  machine_mode mode;
};

// Taking the table by reference to an array lets N be deduced, so callers pass no count. The
// checks are EXPECTs, so one wrong case does not hide those after it.
template <size_t N> void expect_layouts(const layout_case (&cases)[N])
{
  for (const auto &c : cases) {
    tree t = c.make();
    EXPECT_EQ(bytes_of(t), c.bytes) << c.what;
    EXPECT_EQ(t->typ.align, c.align) << c.what;
    EXPECT_EQ(type_mode(t), c.mode) << c.what;
  }
}

TEST_F(Layout, StandardTypesOfTheDataModel)
{
  // Alignment does not simply follow size. Complex int is 16 bytes but aligns to 64 bits like its
  // parts, while the V4SF vector of the same size aligns to its full 128 bits. Pointers count as
  // unsigned.
  static const struct {
    const char *what;
    tree (*type)();
    int64_t bytes;
    unsigned align;
    machine_mode mode;
    bool is_unsigned;
  } cases[] = {
      {"char", [] { return sit(SIT_CHAR); }, 1, 8, QImode, false},
      {"signed char", [] { return sit(SIT_SIGNED_CHAR); }, 1, 8, QImode, false},
      {"unsigned char", [] { return sit(SIT_UNSIGNED_CHAR); }, 1, 8, QImode, true},
      {"short", [] { return sit(SIT_SHORT); }, 8, 64, DImode, false},
      {"unsigned short", [] { return sit(SIT_UNSIGNED_SHORT); }, 8, 64, DImode, true},
      {"int", [] { return sit(SIT_INT); }, 8, 64, DImode, false},
      {"unsigned int", [] { return sit(SIT_UNSIGNED); }, 8, 64, DImode, true},
      {"long", [] { return sit(SIT_LONG); }, 8, 64, DImode, false},
      {"unsigned long", [] { return sit(SIT_UNSIGNED_LONG); }, 8, 64, DImode, true},
      {"long long", [] { return sit(SIT_LONG_LONG); }, 8, 64, DImode, false},
      {"unsigned long long", [] { return sit(SIT_UNSIGNED_LONG_LONG); }, 8, 64, DImode, true},
      {"float", [] { return sn(SN_FLOAT); }, 4, 32, SFmode, false},
      {"double", [] { return sn(SN_DOUBLE); }, 8, 64, DFmode, false},
      {"long double", [] { return sn(SN_LONG_DOUBLE); }, 16, 128, TFmode, false},
      {"void *", [] { return sn(SN_PTR_TYPE); }, 8, 64, DImode, true},
      {"char *", [] { return pointer_type_to(sit(SIT_CHAR)); }, 8, 64, DImode, true},
      {"complex int", [] { return sn(SN_COMPLEX_INT); }, 16, 64, CDImode, false},
      {"complex float", [] { return sn(SN_COMPLEX_FLOAT); }, 8, 32, SCmode, false},
      {"complex double", [] { return sn(SN_COMPLEX_DOUBLE); }, 16, 64, DCmode, false},
      {"complex long double", [] { return sn(SN_COMPLEX_LONG_DOUBLE); }, 32, 128, TCmode, false},
      {"8-bit", [] { return sn(SN_INTQI); }, 1, 8, QImode, false},
      {"16-bit", [] { return sn(SN_INTHI); }, 2, 16, HImode, false},
      {"32-bit unsigned", [] { return sn(SN_UINTSI); }, 4, 32, SImode, true},
      {"128-bit", [] { return sn(SN_INTTI); }, 16, 128, TImode, false},
      {"V4SF", [] { return sn(SN_V4SF); }, 16, 128, V4SFmode, false},   /* aligns whole */
      {"V8QI unsigned", [] { return sn(SN_V8QI_UNSIGNED); }, 8, 64, V8QImode, true},
  };
  for (const auto &c : cases) {
    tree t = c.type();
    EXPECT_EQ(bytes_of(t), c.bytes) << c.what;
    // The size in bits is a node of its own beside the size in bytes, so the two are checked
    // separately and must differ by the factor 8.
    EXPECT_EQ(bits_of(t), c.bytes * 8) << c.what;
    EXPECT_EQ(t->typ.align, c.align) << c.what;
    EXPECT_EQ(type_mode(t), c.mode) << c.what;
    EXPECT_EQ((bool) t->f.unsigned_flag, c.is_unsigned) << c.what;
  }
}

TEST_F(Layout, SizeConstantsHaveTheSizeTypes)
{
  tree st = size_type_table[SIZETYPE], bst = size_type_table[BITSIZETYPE];
  for (tree t : {sit(SIT_CHAR), sit(SIT_INT), sn(SN_DOUBLE), sn(SN_PTR_TYPE),
                 array_of(sit(SIT_INT), 3)}) {
    EXPECT_EQ(t->typ.size->type, bst);
    EXPECT_EQ(t->typ.size_unit->type, st);
  }
  // Turning a 64-bit byte count into bits multiplies it by 8 and can need 67 bits, which the
  // 68-bit type holds.
  EXPECT_EQ(bst->typ.precision, 68u);
  EXPECT_EQ(st->typ.precision, 64u);
  EXPECT_TRUE(st->f.unsigned_flag);
}

TEST_F(Layout, VoidHasNoSize)
{
  // The size stays null even though alignment and mode are set, so code that reads the size of a
  // type has to allow for null.
  EXPECT_EQ(void_type()->typ.size, nullptr);
  EXPECT_EQ(void_type()->typ.align, 8u);
  EXPECT_EQ(type_mode(void_type()), VOIDmode);
}

// A record whose single field fills it takes that field's mode, so {float f;} is SFmode, while the
// union with the same float gets the integer mode of its size, SImode. Two floats fill 64 bits and
// give DImode.
TEST_F(Layout, Records)
{
  // In {char c; int i;} the int moves from byte 1 to byte 8 and ends at 16. {long double x; char
  // c;} holds 17 bytes and rounds up to 24, not 32, because the record aligns to 64 bits only. The
  // union of char[3] and a 2-byte short rounds 3 up to 4; that size would suit SImode, but the
  // BLKmode array inside rules it out.
  static const layout_case cases[] = {
      {"{char c; int i;}",
       [] { return make_record(RECORD_TYPE, {make_field("c", sit(SIT_CHAR)),
                                             make_field("i", sit(SIT_INT))}); },
       16, 64, BLKmode},
      {"{char a; char b;}",
       [] { return make_record(RECORD_TYPE, {make_field("a", sit(SIT_CHAR)),
                                             make_field("b", sit(SIT_CHAR))}); },
       2, 8, HImode},
      {"{char a;}",
       [] { return make_record(RECORD_TYPE, {make_field("a", sit(SIT_CHAR))}); },
       1, 8, QImode},
      {"{float f;} takes the field's mode",
       [] { return make_record(RECORD_TYPE, {make_field("f", sn(SN_FLOAT))}); },
       4, 32, SFmode},
      {"{double d;}",
       [] { return make_record(RECORD_TYPE, {make_field("d", sn(SN_DOUBLE))}); },
       8, 64, DFmode},
      {"{float a; float b;}",
       [] { return make_record(RECORD_TYPE, {make_field("a", sn(SN_FLOAT)),
                                             make_field("b", sn(SN_FLOAT))}); },
       8, 32, DImode},
      {"{long double x; char c;}",
       [] { return make_record(RECORD_TYPE, {make_field("x", sn(SN_LONG_DOUBLE)),
                                             make_field("c", sit(SIT_CHAR))}); },
       24, 64, BLKmode},
      {"{}", [] { return make_record(RECORD_TYPE, {}); }, 0, 8, BLKmode},
      {"union {char c; int i;}",
       [] { return make_record(UNION_TYPE, {make_field("c", sit(SIT_CHAR)),
                                            make_field("i", sit(SIT_INT))}); },
       8, 64, DImode},
      {"union {char c[3]; short s;}: an array member forces BLK",
       [] { return make_record(UNION_TYPE, {make_field("c", array_of(sit(SIT_CHAR), 3)),
                                            make_field("s", sn(SN_INTHI))}); },
       4, 16, BLKmode},
      {"union {float f;} is not given the field's mode",
       [] { return make_record(UNION_TYPE, {make_field("f", sn(SN_FLOAT))}); },
       4, 32, SImode},
  };
  expect_layouts(cases);
}

TEST_F(Layout, FieldPositions)
{
  tree c = make_field("c", sit(SIT_CHAR)), i = make_field("i", sit(SIT_INT));
  tree s = make_field("s", sn(SN_INTHI)), d = make_field("d", sit(SIT_CHAR));
  // Fields are placed in list order: c at 0, i rounded up from 1 to 8, s directly after it at 16,
  // and d at 18, where a char needs no gap.
  make_record(RECORD_TYPE, {c, i, s, d});
  EXPECT_EQ(field_byte_offset_int(c), 0);
  EXPECT_EQ(field_byte_offset_int(i), 8);
  EXPECT_EQ(field_byte_offset_int(s), 16);
  EXPECT_EQ(field_byte_offset_int(d), 18);
  // The same position counted in bits: 18 * 8 = 144.
  EXPECT_EQ(field_bit_offset_int(d), 144);
  EXPECT_EQ(decl_mode(i), DImode);
}

TEST_F(Layout, Arrays)
{
  // An array gets a register mode when one fits its total size: int32[2] is 64 bits and takes
  // DImode, while char[3] is 24 bits and finds none. int[2] is 128 bits and stays BLKmode although
  // TImode has that size, just as the limited lookup in ModesBySize answers for 128.
  static const layout_case cases[] = {
      {"int32[10]", [] { return array_of(sn(SN_INTSI), 10); }, 40, 32, BLKmode},
      {"int32[2]", [] { return array_of(sn(SN_INTSI), 2); }, 8, 32, DImode},
      {"int32[1]", [] { return array_of(sn(SN_INTSI), 1); }, 4, 32, SImode},
      {"char[3]", [] { return array_of(sit(SIT_CHAR), 3); }, 3, 8, BLKmode},
      {"int[2]", [] { return array_of(sit(SIT_INT), 2); }, 16, 64, BLKmode},
      {"double[1]", [] { return array_of(sn(SN_DOUBLE), 1); }, 8, 64, DFmode},
      {"char[2][2]", [] { return array_of(array_of(sit(SIT_CHAR), 2), 2); }, 4, 8, SImode},
  };
  expect_layouts(cases);
}

TEST_F(Layout, PackedArrayOfTwoValuedElementsTakesOneBitEach)
{
  tree bit = new_unsigned_int_type(1);
  tree a = make_node(ARRAY_TYPE);
  a->type = bit;
  // The upper bound is inclusive, so 15 gives 16 elements; at one bit each that is 16 bits, or 2
  // bytes, and HImode.
  a->typ.values = index_type_upto(int_cst(15));
  // Has to be set before layout_type runs, since the one-bit elements depend on it.
  a->typ.packed_flag = 1;
  layout_type(a);
  EXPECT_EQ(bits_of(a), 16);
  EXPECT_EQ(a->typ.size->type, size_type_table[BITSIZETYPE]);
  EXPECT_EQ(bytes_of(a), 2);
  EXPECT_EQ(type_mode(a), HImode);
}

TEST_F(Layout, ArrayWithoutBoundsHasNoSize)
{
  tree a = array_type_of(sit(SIT_INT), nullptr);
  EXPECT_EQ(a->typ.size, nullptr);
  // Laying the type out once more must not invent a size. Alignment comes from the element type
  // and is known even without bounds.
  layout_type(a);
  EXPECT_EQ(a->typ.size, nullptr);
  EXPECT_EQ(a->typ.align, 64u);
  EXPECT_EQ(type_mode(a), BLKmode);
}

/* Bit-fields of int, 64 bits here. */
TEST_F(Layout, BitFieldsDoNotStraddleTheirTypeUnit)
{
  // first and second are widths in bits, and second_bit is where y must start. In the last case x
  // fills its unit, y starts at bit 64, and the 65 bits used round up to 16 bytes.
  static const struct {
    int first, second;
    int64_t second_bit, bytes;
  } cases[] = {
      {3, 62, 64, 16},  /* 3 + 62 crosses a 64-bit unit: next unit */
      {3, 61, 3, 8},    /* fits in the first unit */
      {32, 32, 32, 8},
      {1, 63, 1, 8},
      {64, 1, 64, 16},
  };
  for (const auto &c : cases) {
    // New fields are made for each case because layout stores positions in them.
    tree x = make_field("x", sit(SIT_INT), c.first);
    tree y = make_field("y", sit(SIT_INT), c.second);
    tree r = make_record(RECORD_TYPE, {x, y});
    EXPECT_EQ(field_bit_offset_int(y), c.second_bit) << c.first << "+" << c.second;
    EXPECT_EQ(bytes_of(r), c.bytes) << c.first << "+" << c.second;
    // A named int bit-field brings the full alignment of int to the record, even when it is 1 or 3
    // bits wide.
    EXPECT_EQ(r->typ.align, 64u);
  }
}

TEST_F(Layout, ByteSizedBitFieldsBecomeOrdinaryFields)
{
  tree a = make_field("a", sit(SIT_INT), 8), b = make_field("b", sit(SIT_INT), 3);
  tree r = make_record(RECORD_TYPE, {a, b});
  // Eight bits on a byte boundary match QImode exactly, so a loses its bit-field flag, and only
  // decl_bit_field_type still tells that it was declared int. Three bits match no mode, so b stays
  // a bit-field and starts at bit 8. The 11 bits used round up to the 64-bit alignment, giving 8
  // bytes.
  EXPECT_FALSE(a->decl.bit_field_flag);
  EXPECT_EQ(decl_mode(a), QImode);
  EXPECT_EQ(decl_bit_field_type(a), sit(SIT_INT));
  EXPECT_TRUE(b->decl.bit_field_flag);
  EXPECT_EQ(field_bit_offset_int(b), 8);
  EXPECT_EQ(bytes_of(r), 8);
}

TEST_F(Layout, ZeroWidthBitFieldAlignsTheNextFieldOnly)
{
  tree a = make_field("a", sit(SIT_CHAR));
  // Width 0 without a name moves b to the next int boundary, byte 8. The record itself still
  // aligns to 8 bits, so its size stays 9 and is not rounded up to 16.
  tree z = make_field(nullptr, sit(SIT_INT), 0);
  tree b = make_field("b", sit(SIT_CHAR));
  tree r = make_record(RECORD_TYPE, {a, z, b});
  EXPECT_EQ(field_byte_offset_int(b), 8);
  EXPECT_EQ(r->typ.align, 8u);
  EXPECT_EQ(bytes_of(r), 9);
}

TEST_F(Layout, UnnamedBitFieldDoesNotRaiseRecordAlignment)
{
  tree a = make_field("a", sit(SIT_CHAR));
  // The field takes bits 8 to 10, and the 11 bits used round up to 2 bytes. With a name it would
  // raise the alignment to 64 and the size to 8.
  tree u = make_field(nullptr, sit(SIT_INT), 3);
  tree r = make_record(RECORD_TYPE, {a, u});
  EXPECT_EQ(r->typ.align, 8u);
  EXPECT_EQ(bytes_of(r), 2);
}

TEST_F(Layout, PackPragmaLimitsFieldAlignment)
{
  // The limit is in bits: 16 lets i start at byte 2 instead of 8. The record ends at 2 + 8 = 10,
  // already a multiple of its 2-byte alignment.
  field_alignment_limit = 16;
  tree c = make_field("c", sit(SIT_CHAR)), i = make_field("i", sit(SIT_INT));
  tree r = make_record(RECORD_TYPE, {c, i});
  // The limit is global and would shape every later layout, so it is reset as soon as the record
  // is done; the record keeps the offsets it was given.
  field_alignment_limit = 0;
  EXPECT_EQ(field_byte_offset_int(i), 2);
  EXPECT_EQ(r->typ.align, 16u);
  EXPECT_EQ(bytes_of(r), 10);
}

TEST_F(Layout, PackedFieldKeepsItsOneBitAlignment)
{
  tree c = make_field("c", sit(SIT_CHAR));
  tree i = make_node(FIELD_DECL);
  i->decl.name = id("i");
  i->type = sit(SIT_INT);
  i->decl.regdecl_flag = 1; /* packed */
  tree r = make_record(RECORD_TYPE, {c, i});
  // Without padding i follows c at byte 1 and the record ends at 9. The field keeps an alignment
  // of 1 bit, but the record does not go below 8.
  EXPECT_EQ(field_byte_offset_int(i), 1);
  EXPECT_EQ(i->decl.a.align, 1u);
  EXPECT_EQ(bytes_of(r), 9);
  EXPECT_EQ(r->typ.align, 8u);
}

TEST_F(Layout, FieldAlignmentIsCappedAtSixtyFourBitsUnlessAsked)
{
  tree c1 = make_field("c", sit(SIT_CHAR)), x1 = make_field("x", sn(SN_LONG_DOUBLE));
  tree r1 = make_record(RECORD_TYPE, {c1, x1});
  // A long double on its own aligns to 128 bits, yet as a field it gets 64, so x sits at 8 rather
  // than 16 and the record ends at 24.
  EXPECT_EQ(field_byte_offset_int(x1), 8);
  EXPECT_EQ(r1->typ.align, 64u);
  EXPECT_EQ(bytes_of(r1), 24);

  tree c2 = make_field("c", sit(SIT_CHAR)), x2 = make_field("x", sit(SIT_INT));
  // An alignment marked as the user's own is not capped. x moves to 16, and 16 + 8 = 24 rounds up
  // to 32 to suit the record's 128 bits.
  x2->decl.a.align = 128;
  x2->decl.user_align_flag = 1;
  tree r2 = make_record(RECORD_TYPE, {c2, x2});
  EXPECT_EQ(field_byte_offset_int(x2), 16);
  EXPECT_EQ(r2->typ.align, 128u);
  EXPECT_EQ(bytes_of(r2), 32);
}

TEST_F(Layout, StaticMembersAreLaidOutAtTheEnd)
{
  tree a = make_field("a", sit(SIT_CHAR));
  // A VAR_DECL in the field list takes no room, so the record stays 1 byte long, but it is laid
  // out all the same and gets the 8 bytes of an int as its own size.
  tree v = make_node(VAR_DECL);
  v->type = sit(SIT_INT);
  tree r = make_record(RECORD_TYPE, {a, v});
  EXPECT_EQ(bytes_of(r), 1);
  EXPECT_EQ(cst_value(v->decl.size_unit), 8);
}

TEST_F(Layout, VariantsShareTheLayout)
{
  tree r = make_node(RECORD_TYPE);
  // The const variant is made while r still has no size, so it can have one afterwards only if
  // layout_type passes its results on to variants that already exist. The first check compares
  // nodes: both types share one size constant.
  tree cv = type_variant_with_quals(r, TYPE_QUAL_CONST);
  tree f = make_field("i", sit(SIT_INT));
  f->decl.context = r;
  r->typ.values = f;
  layout_type(r);
  EXPECT_EQ(cv->typ.size, r->typ.size);
  EXPECT_EQ(cv->typ.align, 64u);
  EXPECT_EQ(type_mode(cv), DImode);
}

TEST_F(Layout, ModesBySize)
{
  // A last argument of 1 applies a size limit. It turns the 96-bit float and the 128-bit integer
  // into BLKmode but lets the 64-bit integer through.
  EXPECT_EQ(mode_of_exact_size(96, MODE_CLASS_FLOAT, 0), XFmode);
  EXPECT_EQ(mode_of_exact_size(96, MODE_CLASS_FLOAT, 1), BLKmode);
  EXPECT_EQ(mode_of_exact_size(64, MODE_CLASS_INT, 1), DImode);
  EXPECT_EQ(mode_of_exact_size(128, MODE_CLASS_INT, 1), BLKmode);
  EXPECT_EQ(mode_of_exact_size(128, MODE_CLASS_INT, 0), TImode);
  // An exact size is never rounded up, so 24 bits give BLKmode, whereas smallest_mode_for_size
  // below raises 9 bits to HImode and 68 to TImode.
  EXPECT_EQ(mode_of_exact_size(24, MODE_CLASS_INT, 0), BLKmode);
  EXPECT_EQ(mode_of_exact_size(1, MODE_CLASS_INT, 0), BLKmode); /* BI is off the chain */
  EXPECT_EQ(mode_of_exact_size_tree(bitsize_int(2000), MODE_CLASS_INT, 0), BLKmode);
  EXPECT_EQ(smallest_mode_for_size(9, MODE_CLASS_INT), HImode);
  EXPECT_EQ(smallest_mode_for_size(68, MODE_CLASS_INT), TImode);
  // The answer is the integer mode of equal size: 64-bit DFmode gives DImode and 128-bit V4SFmode
  // gives TImode. No integer mode is 96 bits wide, so XFmode gives BLKmode.
  EXPECT_EQ(int_mode_for_mode(DFmode), DImode);
  EXPECT_EQ(int_mode_for_mode(XFmode), BLKmode);
  EXPECT_EQ(int_mode_for_mode(V4SFmode), TImode);
  EXPECT_EQ(int_mode_for_mode(BLKmode), BLKmode);
  EXPECT_EQ(int_mode_for_mode(PSImode), PSImode);
  // The first three arguments are width, bit position and alignment. Five bits from bit 6 end at
  // bit 11 and cross a byte, so HImode is the smallest unit that holds them; with an alignment of
  // only 8 that is refused, and VOIDmode means no mode was found. From bit 0 the same five bits
  // fit QImode.
  EXPECT_EQ(best_mode_for_bitfield(5, 6, 64, VOIDmode), HImode);
  EXPECT_EQ(best_mode_for_bitfield(5, 6, 8, VOIDmode), VOIDmode);
  EXPECT_EQ(best_mode_for_bitfield(5, 0, 8, VOIDmode), QImode);
  // Thirty bits from bit 40 end at bit 70, past the 32-bit unit that starts at bit 32, so no
  // SImode access covers them.
  EXPECT_EQ(best_mode_for_bitfield(30, 40, 128, SImode), VOIDmode);
}

TEST_F(Layout, ModeOfVoidIsAnInternalError)
{
  // The statement has to end its process with status 1, and the text is matched against what it
  // wrote to stderr.
  EXPECT_EXIT(int_mode_for_mode(VOIDmode), testing::ExitedWithCode(1),
              "Internal compiler error in int_mode_for_mode");
  EXPECT_EXIT(int_mode_for_mode(CCmode), testing::ExitedWithCode(1), "Internal");
  // No integer mode holds 300 bits. This lookup treats that as fatal, while mode_of_exact_size
  // answers BLKmode for a size it cannot match.
  EXPECT_EXIT(smallest_mode_for_size(300, MODE_CLASS_INT), testing::ExitedWithCode(1),
              "Internal");
}

TEST_F(Layout, Positions)
{
  tree off, bit;
  // Splits a bit position into an offset in whole 64-bit units, given in bytes, and the bits left
  // over: 200 = 3 * 64 + 8, so 24 bytes and 8 bits.
  parts_from_bit_position(&off, &bit, 64, bitsize_int(200));
  EXPECT_EQ(cst_value(off), 24);
  EXPECT_EQ(cst_value(bit), 8);
  // With 32-bit units 7 bytes split into 4 bytes and 3 more, which come back as 24 bits.
  parts_from_byte_position(&off, &bit, 32, size_int(7));
  EXPECT_EQ(cst_value(off), 4);
  EXPECT_EQ(cst_value(bit), 24);
  // 3 * 8 + 5 = 29 bits. In the byte form the 17 bits count as 2 whole bytes and the odd bit is
  // dropped, giving 3 + 2 = 5.
  EXPECT_EQ(cst_value(bit_position_from_parts(size_int(3), bitsize_int(5))), 29);
  EXPECT_EQ(cst_value(byte_position_from_parts(size_int(3), bitsize_int(17))), 5);
  // Both parts are updated through their addresses. Of the 70 bits one full unit of 64 moves to
  // the offset as 8 bytes, leaving 1 + 8 = 9 and 6.
  tree o = size_int(1), b = bitsize_int(70);
  normalize_offset_parts(&o, &b, 64);
  EXPECT_EQ(cst_value(o), 9);
  EXPECT_EQ(cst_value(b), 6);
  EXPECT_EQ(cst_value(round_size_up_to(size_int(9), 8)), 16);
  EXPECT_EQ(cst_value(round_size_down_to(size_int(9), 8)), 8);
}

TEST_F(Layout, TypeSizeInBytes)
{
  EXPECT_EQ(type_size_bytes_int(sit(SIT_INT)), 8);
  // The two results without a size differ: an error node counts as 0 bytes, while void, whose size
  // is null, gives -1.
  EXPECT_EQ(type_size_bytes_int(error_mark_node()), 0);
  EXPECT_EQ(type_size_bytes_int(void_type()), -1);
  EXPECT_EQ(cst_value(type_size_bytes(sn(SN_DOUBLE))), 8);
  EXPECT_EQ(type_size_bytes(error_mark_node()), sn(SN_INTEGER_ZERO));
  EXPECT_EQ(type_size_bytes_int(type_variant_with_quals(sit(SIT_SHORT), TYPE_QUAL_CONST)), 8);
}

TEST_F(Layout, ExpressionAlignment)
{
  tree v = make_decl_node(VAR_DECL, id("v"), sit(SIT_CHAR));
  // Raised above the 8 bits of char so that the checks can tell the declaration's own alignment
  // from that of its type.
  v->decl.a.align = 32;
  EXPECT_EQ(expression_alignment(v), 32u);
  tree f = make_decl_node(FUNCTION_DECL, id("f"), function_type_of(sit(SIT_INT), nullptr));
  EXPECT_EQ(expression_alignment(f), 8u);
  // The result is 64, the alignment of int, and not the 32 of the operand v.
  tree nop = build_unary_node(NOP_EXPR, sit(SIT_INT), v);
  EXPECT_EQ(expression_alignment(nop), 64u);
  tree d = make_decl_node(VAR_DECL, id("d"), sn(SN_DOUBLE));
  // Either arm may be the result, so only the smaller alignment can be relied on: 32 from v, not
  // 64 from d.
  tree cond = build(COND_EXPR, sit(SIT_INT), int_cst(1), v, d);
  EXPECT_EQ(expression_alignment(cond), 32u);
  EXPECT_EQ(expression_alignment(int_cst(3)), 64u);
}

TEST_F(Layout, DeclarationsTakeTheirTypesLayout)
{
  tree v = make_decl_node(VAR_DECL, id("v"), sit(SIT_UNSIGNED_CHAR));
  EXPECT_EQ(decl_mode(v), QImode);
  EXPECT_EQ(v->decl.a.align, 8u);
  EXPECT_TRUE(v->f.unsigned_flag);
  EXPECT_EQ(cst_value(v->decl.size), 8);
  tree w = make_node(VAR_DECL);
  w->type = sit(SIT_INT);
  // A size that is already set is used as given: the byte size comes from these 12 bits, rounded
  // up to 2 bytes, not from the 64 bits of int.
  w->decl.size = bitsize_int(12);
  layout_decl(w, 0);
  EXPECT_EQ(cst_value(w->decl.size_unit), 2);
  tree e = make_node(VAR_DECL);
  // A declaration with an erroneous type must pass through layout without a fatal error, and it
  // ends up with VOIDmode.
  e->type = error_mark_node();
  layout_decl(e, 0);
  EXPECT_EQ(decl_mode(e), VOIDmode);
}

TEST_F(Layout, LayoutOfNonDeclarationIsAnInternalError)
{
  // A FUNCTION_DECL is a declaration node too, yet layout_decl refuses it. layout_type likewise
  // has no layout for a LANG_TYPE and does not accept null.
  EXPECT_EXIT(layout_decl(make_node(FUNCTION_DECL), 0), testing::ExitedWithCode(1),
              "Internal compiler error in layout_decl");
  EXPECT_EXIT(layout_type(make_node(LANG_TYPE)), testing::ExitedWithCode(1),
              "Internal compiler error in layout_type");
  EXPECT_EXIT(layout_type(nullptr), testing::ExitedWithCode(1), "Internal");
}

TEST_F(Layout, LayoutWarnings)
{
  warn_padded = 1;
  testing::internal::CaptureStderr();
  // Each order triggers its own message. With the char first, 7 bytes go in before i; with the int
  // first, the record grows at its end from 9 to 16 bytes.
  make_record(RECORD_TYPE, {make_field("c", sit(SIT_CHAR)), make_field("i", sit(SIT_INT))});
  make_record(RECORD_TYPE, {make_field("i", sit(SIT_INT)), make_field("c", sit(SIT_CHAR))});
  std::string out = testing::internal::GetCapturedStderr();
  warn_padded = 0;
  EXPECT_NE(out.find("warning: padding struct to align `i'"), std::string::npos) << out;
  EXPECT_NE(out.find("warning: padding struct size to alignment boundary"),
            std::string::npos) << out;

  warn_packed = 1;
  testing::internal::CaptureStderr();
  tree p = make_field("p", sit(SIT_INT));
  // p is marked packed and aligned to 1 bit, but as the first field it would start at 0 anyway, so
  // packing gains nothing and is reported.
  p->decl.a.align = 1;
  p->decl.regdecl_flag = 1;
  make_record(RECORD_TYPE, {p}, true);
  tree q = make_field("q", sit(SIT_INT));
  q->decl.a.align = 1;
  q->decl.regdecl_flag = 1;
  // Built by hand because the last message depends on the name: it ends with `s', while the
  // unnamed record before it gets the same message without a name.
  tree named = make_node(RECORD_TYPE);
  named->typ.name = id("s");
  named->typ.packed_flag = 1;
  named->typ.values = q;
  layout_type(named);
  out = testing::internal::GetCapturedStderr();
  warn_packed = 0;
  EXPECT_EQ(out,
            "t.c:1: warning: packed attribute is unnecessary for `p'\n"
            "t.c:1: warning: packed attribute is unnecessary\n"
            "t.c:1: warning: packed attribute is unnecessary for `q'\n"
            "t.c:1: warning: packed attribute is unnecessary for `s'\n");
  // Besides the warning, the flag itself is cleared when packing made no difference.
  EXPECT_FALSE(named->typ.packed_flag);
}

TEST_F(Layout, LargerThanWarning)
{
  warn_larger_than = 1;
  // The limit is in bytes, so big with 16 is reported and small with 8 is not. huge takes 2^30 * 8
  // = 2^33 bytes, more than 32 bits can count, and its message names the limit instead of the
  // size.
  larger_than_size = 10;
  testing::internal::CaptureStderr();
  make_decl_node(VAR_DECL, id("big"), array_of(sit(SIT_INT), 2));
  make_decl_node(VAR_DECL, id("small"), sit(SIT_INT));
  make_decl_node(VAR_DECL, id("huge"), array_of(sit(SIT_INT), 1ll << 30));
  tree ext = make_node(VAR_DECL);
  // ext is as large as big but external, and the expected output has no line for it.
  ext->decl.external_flag = 1;
  ext->type = array_of(sit(SIT_INT), 2);
  layout_decl(ext, 0);
  std::string out = testing::internal::GetCapturedStderr();
  warn_larger_than = 0;
  EXPECT_EQ(out, "t.c:1: warning: size of `big' is 16 bytes\n"
                 "t.c:1: warning: size of `huge' is larger than 10 bytes\n");
}

TEST_F(Layout, VariableSizeAtFileScopeIsAnError)
{
  tree n = make_decl_node(VAR_DECL, id("n"), sit(SIT_INT));
  // Builds the index range 0 to n - 1 by hand, since its upper bound is an expression and not a
  // constant.
  tree index = make_node(INTEGER_TYPE);
  index->typ.precision = 64;
  index->typ.minval = size_int(0);
  index->typ.maxval = build(MINUS_EXPR, size_type_table[SIZETYPE],
                            convert_to_type(size_type_table[SIZETYPE], n),
                            size_int(1));
  // The index type is laid out ahead of the check because its variable bound is no error by
  // itself; only the array, whose size depends on n, has to fail.
  layout_type(index);
  tree a = make_node(ARRAY_TYPE);
  a->type = sit(SIT_INT);
  a->typ.values = index;
  EXPECT_EXIT(layout_type(a), testing::ExitedWithCode(1),
              "t.c:1: variable-size type declared outside of any function");
}

TEST_F(Layout, SizeThatFoldsToAConstantAtFileScopeIsAnError)
{
  tree n = make_decl_node(VAR_DECL, id("n"), size_type_table[SIZETYPE]);
  tree size = build(COMPOUND_EXPR, size_type_table[SIZETYPE], n, size_int(4));
  // The value is always 4, but reading n keeps the compound from being constant. The check guards
  // the premise of the test, because save_variable_size returns a plain constant unchanged.
  ASSERT_FALSE(size->f.constant_flag);
  EXPECT_EXIT(save_variable_size(size), testing::ExitedWithCode(1),
              "t.c:1: type size can't be explicitly evaluated");
}

TEST_F(Layout, VariableSizesInsideAFunctionArePending)
{
  /* Inside a function: a scope other than the file's. */
  static c_binding_scope function_scope;
  // With a scope other than the file's, a variable size is saved for later instead of being an
  // error as in the two tests above.
  current_scope = &function_scope;
  function_being_compiled = make_decl_node(FUNCTION_DECL, id("f"),
                                           function_type_of(sit(SIT_INT), nullptr));
  tree n = make_decl_node(VAR_DECL, id("n"), size_type_table[SIZETYPE]);
  tree size = save_variable_size(build(MULT_EXPR, size_type_table[SIZETYPE], n, size_int(8)));
  EXPECT_EQ(size->code, SAVE_EXPR);
  EXPECT_TRUE(size->f.asm_written_flag); /* persistent */
  EXPECT_TRUE(is_pending_size(size));
  // Taking the list hands it to the caller and leaves the global null. Operand 1 of the saved size
  // records the function it belongs to.
  tree list = take_pending_sizes();
  EXPECT_EQ(list->list.value, size);
  EXPECT_EQ(tree_operand(size, 1), function_being_compiled);
  EXPECT_EQ(pending_size_list, nullptr);
  // A list may be put back only while none is pending, so this call works and the next one, in the
  // child process, is fatal.
  put_pending_sizes(list);
  EXPECT_EXIT(put_pending_sizes(list), testing::ExitedWithCode(1), "Internal");
  // Empties the list put back above, so that no pending size is left behind.
  take_pending_sizes();
  EXPECT_EQ(save_variable_size(size_int(4)), size_int(4));
  // The scope is a global too, and going back to file scope ends the effect of the function set up
  // here.
  function_being_compiled = nullptr;
  current_scope = file_scope;
}

TEST_F(Layout, QueuedSizesSkipUnaryAndConstantOperations)
{
  tree n = make_decl_node(VAR_DECL, id("n"), size_type_table[SIZETYPE]);
  tree s = build(SAVE_EXPR, size_type_table[SIZETYPE], n, nullptr, nullptr);
  // The save_expr is reached through the multiplication by a constant and then the conversion, so
  // s itself is queued and not the product.
  queue_pending_size(build(MULT_EXPR, size_type_table[SIZETYPE],
                           build_unary_node(NOP_EXPR, size_type_table[SIZETYPE], s),
                           size_int(8)));
  EXPECT_TRUE(is_pending_size(s));
  // Neither operand of s + n is a constant, so there is no single one to follow; nothing is added
  // and the list keeps its one entry.
  queue_pending_size(build(PLUS_EXPR, size_type_table[SIZETYPE], s, n));
  EXPECT_EQ(chain_length(pending_size_list), 1);
  take_pending_sizes();
}

} // namespace
