/* tests/c/test-parse.cc: the parser's reserved words: the table's order,
   the spelling each dialect keeps for an id, and the mapping of a
   reserved word to its grammar token and value. */
#include "c/c.h"
#include "tests/tree/tree-test-setup.h"

#include <cstring>

namespace {

// Saves the three dialect flags when the fixture is built and puts them back in TearDown, because
// kept overwrites these globals.
struct ReservedWords : TreeTest {
  int traditional = c_traditional, iso99 = c_iso99, no_asm = c_no_asm_keywords;
  void TearDown() override
  {
    c_traditional = traditional;
    c_iso99 = iso99;
    c_no_asm_keywords = no_asm;
  }
  /* The spelling kept for ID under the given dialect. */
  const char *kept(int id, int trad, int c99, int noasm)
  {
    // The flags must be set before init_reserved_words, which chooses the spellings by them. An id
    // without a spelling gives "(none)", so the string comparison gets a real string.
    c_traditional = trad;
    c_iso99 = c99;
    c_no_asm_keywords = noasm;
    init_reserved_words();
    tree t = reserved_word_identifiers[id];
    return t ? identifier_string(t) : "(none)";
  }
};

TEST_F(ReservedWords, TableIsSortedByBytes)
{
  // Each row must be strictly greater than the one before, which rules out duplicate spellings
  // too. In byte order the underscore sorts before the lower-case letters.
  for (int i = 1; i < RESERVED_WORD_ROWS; i++)
    EXPECT_LT(strcmp(c_reserved_words[i - 1].spelling, c_reserved_words[i].spelling), 0)
        << c_reserved_words[i].spelling;
  // kept uses an id as an index into reserved_word_identifiers, so ids have to stay below
  // RW_COUNT.
  for (const reserved_word_entry &row : c_reserved_words)
    EXPECT_LT(row.id, RW_COUNT) << row.spelling;
}

TEST_F(ReservedWords, LastEnabledSpellingOfAnIdIsKept)
{
  // `const' sorts after `__const__' and wins when enabled; the traditional dialect disables it,
  // which leaves `__const__'. For `inline', no_asm removes the plain word, but C99 brings it back
  // unless the dialect is traditional.
  struct {
    int id, traditional, iso99, no_asm;
    const char *spelling;
  } const cases[] = {
      {RW_CONST, 0, 0, 0, "const"},       {RW_CONST, 1, 0, 0, "__const__"},
      {RW_ASM, 0, 0, 0, "asm"},           {RW_ASM, 0, 0, 1, "__asm__"},
      {RW_TYPEOF, 0, 0, 1, "__typeof__"}, {RW_TYPEOF, 0, 1, 0, "typeof"},
      {RW_RESTRICT, 0, 0, 0, "__restrict__"}, {RW_RESTRICT, 0, 1, 0, "restrict"},
      {RW_RESTRICT, 1, 1, 0, "__restrict__"},
      {RW_INLINE, 0, 0, 0, "inline"},     {RW_INLINE, 0, 0, 1, "__inline__"},
      {RW_INLINE, 0, 1, 1, "inline"},     {RW_INLINE, 1, 1, 0, "__inline__"},
      {RW_SIGNED, 1, 0, 0, "__signed__"}, {RW_VOLATILE, 0, 0, 0, "volatile"},
      {RW_STATIC, 1, 1, 1, "static"},     {RW_BOOL, 0, 0, 0, "_Bool"},
      {16, 0, 0, 0, "(none)"},
  };
  for (const auto &c : cases)
    EXPECT_STREQ(kept(c.id, c.traditional, c.iso99, c.no_asm), c.spelling)
        << "id " << c.id << " traditional " << c.traditional << " c99 " << c.iso99
        << " no-asm " << c.no_asm;
}

/* Every spelling maps to the token of its id, with the kept identifier as
   its value. */
TEST_F(ReservedWords, SpellingsMapToTheTokenAndKeptIdentifier)
{
  // Called only to build the words for C99; the returned spelling is not needed.
  kept(RW_CONST, 0, 1, 0);
  struct {
    const char *spelling;
    int token;
    const char *value;
  } const cases[] = {
      {"__const", TOK_TYPE_QUAL, "const"},   {"__inline", TOK_SCSPEC, "inline"},
      {"__signed__", TOK_TYPESPEC, "signed"}, {"__alignof", TOK_ALIGNOF, "__alignof__"},
      {"__extension__", TOK_EXTENSION, "__extension__"}, {"while", TOK_WHILE, "while"},
      {"__builtin_va_arg", TOK_VA_ARG, "__builtin_va_arg"},
      {"__func__", TOK_VAR_FUNC_NAME, "__func__"},
  };
  for (const auto &c : cases) {
    // parser_value.ttype is input and output: the classifier reads the identifier from it and
    // replaces it with the kept one, so `__const' goes in and `const' comes out.
    parser_value.ttype = identifier_for_text(c.spelling);
    EXPECT_EQ(classify_identifier_token(), c.token) << c.spelling;
    EXPECT_STREQ(identifier_string(parser_value.ttype), c.value) << c.spelling;
  }
}

} // namespace
