/* Tests of the same-file test that keeps outputs from overwriting inputs. */
#include "support/support.h"

#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {

/* Only an existing regular file that is the input, under any name, is
   one; a device such as /dev/null may be read and written at once. */
TEST(NamesSameFile, ByDeviceAndInode)
{
  char dir[] = "/tmp/names-same-file-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  std::string a = std::string(dir) + "/a.c", b = std::string(dir) + "/b.c";
  std::string hard = std::string(dir) + "/hard.c", soft = std::string(dir) + "/soft.c";
  for (const std::string &name : {a, b}) {
    FILE *f = fopen(name.c_str(), "w");
    ASSERT_NE(f, nullptr);
    fputs("int x;\n", f);
    fclose(f);
  }
  ASSERT_EQ(link(a.c_str(), hard.c_str()), 0);
  ASSERT_EQ(symlink(a.c_str(), soft.c_str()), 0);
  EXPECT_EQ(names_same_file(a.c_str(), a.c_str()), 1);
  EXPECT_EQ(names_same_file(hard.c_str(), a.c_str()), 1);
  EXPECT_EQ(names_same_file(a.c_str(), soft.c_str()), 1);
  EXPECT_EQ(names_same_file(b.c_str(), a.c_str()), 0);
  std::string missing = std::string(dir) + "/missing.c";
  EXPECT_EQ(names_same_file(missing.c_str(), a.c_str()), 0);
  EXPECT_EQ(names_same_file(a.c_str(), missing.c_str()), 0);
  EXPECT_EQ(names_same_file("-", a.c_str()), 0);
  EXPECT_EQ(names_same_file("/dev/null", "/dev/null"), 0);
  for (const std::string &name : {a, b, hard, soft})
    unlink(name.c_str());
  rmdir(dir);
}

}  // namespace
