/* Tests of install-prefix translation: relocation against the standard
   install prefix, "@KEY" and "$NAME" expansion, and the bound on it. */
#include "support/support.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Checks how paths are rewritten from the install prefix and from environment variables named
// after a key, such as ZORB_ROOT for ZORB. Both are process-wide state, so the fixture clears them
// before and after each test. The relocate and expand helpers copy the returned heap string into a
// std::string and free it, which lets tests compare plain values.
class PrefixTest : public testing::Test {
protected:
  void SetUp() override
  {
    set_install_prefix("", 0);
    for (const char *name : {"ZORB_ROOT", "QUENTALS_ROOT", "K_ROOT", "X", "LOOP_ROOT"})
      unsetenv(name);
  }
  void TearDown() override { SetUp(); }

  void prefix(const char *text) { set_install_prefix(text, strlen(text)); }

  std::string relocate(const char *path, const char *key)
  {
    char *result = relocate_install_path(path, key);
    std::string text = result;
    free(result);
    return text;
  }

  std::string expand(const char *path)
  {
    // The argument is a heap copy because expand_prefix_keys takes it over; only the result is
    // freed here.
    char *result = expand_prefix_keys(strdup_or_exit(path));
    std::string text = result;
    free(result);
    return text;
  }
};

TEST_F(PrefixTest, EmptyPrefixGivesTheSamePath)
{
  EXPECT_EQ(relocate("/usr/local/lib/zorb-lib/", "ZORB"), "/usr/local/lib/zorb-lib/");
}

TEST_F(PrefixTest, RelocationUnderAPrefix)
{
  prefix("..");
  EXPECT_EQ(relocate("../lib/zorb-lib/", "ZORB"), "../lib/zorb-lib/");
  // This path does not begin with "..", so it comes back as it was.
  EXPECT_EQ(relocate("/usr/lib/zorb/", "QUENTALS"), "/usr/lib/zorb/");
}

TEST_F(PrefixTest, NullKeyCopies)
{
  prefix("/opt");
  for (const char *path : {"/opt/lib/", "@ZORB/x", "$X/y", ""})
    EXPECT_EQ(relocate(path, nullptr), path);
}

TEST_F(PrefixTest, DollarKeyReplacesThePrefixByTheVariable)
{
  prefix("/opt");
  // X was unset in SetUp and counts as empty text, so only "/lib/" is left of "/opt/lib/".
  EXPECT_EQ(relocate("/opt/lib/", "$X"), "/lib/");
  setenv("X", "/env", 1);
  EXPECT_EQ(relocate("/opt/lib/", "$X"), "/env/lib/");
}

TEST_F(PrefixTest, ExactPrefixComesBack)
{
  prefix("/opt");
  EXPECT_EQ(relocate("/opt", "K"), "/opt");
}

TEST_F(PrefixTest, KeyRootVariableMovesThePath)
{
  prefix("/opt");
  setenv("ZORB_ROOT", "/moved", 1);
  EXPECT_EQ(relocate("/opt/lib/zorb-lib/", "ZORB"), "/moved/lib/zorb-lib/");
  EXPECT_STREQ(install_key_lookup("ZORB"), "/moved");
  // QUENTALS_ROOT is not set, so the lookup falls back on the install prefix.
  EXPECT_STREQ(install_key_lookup("QUENTALS"), "/opt");
}

TEST_F(PrefixTest, ExpandLeadingKeys)
{
  prefix("/p");
  struct { const char *path, *expanded; } cases[] = {
    {"@A/b/c", "/p/b/c"},
    {"@A", "/p"},
    {"$NOPE_NOT_SET/x", "/x"},
    {"plain/@A", "plain/@A"},
    {"@A$B", "/p"},          /* the key runs to the next '/' */
  };
  for (auto &c : cases)
    EXPECT_EQ(expand(c.path), c.expanded) << c.path;
}

TEST_F(PrefixTest, SelfReferringPrefixStops)
{
  // With LOOP_ROOT unset, the key LOOP stands for the prefix, which is "@LOOP" again. Expansion
  // must give up after a bounded number of rounds and not run forever.
  prefix("@LOOP");
  EXPECT_EQ(relocate("@LOOP/x", "LOOP"), "@LOOP/x");
}

TEST_F(PrefixTest, CopiesAndReplacement)
{
  char *copy = copy_prefix_string("abcdef", 3);
  EXPECT_STREQ(copy, "abc");
  replace_char(copy, 'b', '/');
  EXPECT_STREQ(copy, "a/c");
  free(copy);
  // The length decides where the prefix ends: the first 6 characters of the longer text are
  // "/usr/x".
  set_install_prefix("/usr/x/lib/zorb-lib/", 6);
  EXPECT_STREQ(standard_install_prefix, "/usr/x");
}

}  // namespace
