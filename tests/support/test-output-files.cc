/* Tests of the outputs renamed into place: nothing under the final name
   until the commit, the earlier file kept on a discard, appending, the
   refusal of a file read, devices written in place, permissions. */
#include "support/support.h"

#include <gtest/gtest.h>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class OutputFilesTest : public testing::Test {
protected:
  std::string dir;

  void SetUp() override
  {
    char templ[] = "/tmp/zorb-outputs-XXXXXX";
    ASSERT_NE(mkdtemp(templ), nullptr);
    dir = templ;
  }
  void TearDown() override
  {
    discard_output_files();
    std::string command = "rm -rf " + dir;
    (void) !system(command.c_str());
  }
  std::string path(const char *name) { return dir + "/" + name; }
  void write(const char *name, const char *text)
  {
    FILE *f = fopen(path(name).c_str(), "w");
    fputs(text, f);
    fclose(f);
  }
  std::string read(const char *name)
  {
    std::string text;
    FILE *f = fopen(path(name).c_str(), "r");
    if (!f)
      return "<none>";
    for (int c; (c = getc(f)) != EOF;)
      text += (char) c;
    fclose(f);
    return text;
  }
  int entries(void)
  {
    int n = 0;
    DIR *d = opendir(dir.c_str());
    while (dirent *e = readdir(d))
      n += e->d_name[0] != '.';
    closedir(d);
    return n;
  }
  /* Writes TEXT to NAME through an output, the stream closed. */
  void put(const char *name, const char *text, int append = 0)
  {
    FILE *f = open_output_file(path(name).c_str(), append);
    ASSERT_NE(f, nullptr);
    fputs(text, f);
    fclose(f);
  }
};

TEST_F(OutputFilesTest, NothingUnderTheNameBeforeTheCommit)
{
  write("x.s", "earlier\n");
  put("x.s", "new\n");
  EXPECT_EQ(read("x.s"), "earlier\n");
  EXPECT_EQ(entries(), 2);   /* x.s and the temporary file beside it */
  int refused = -1;
  EXPECT_EQ(commit_output_files(&refused), nullptr);
  EXPECT_EQ(read("x.s"), "new\n");
  EXPECT_EQ(entries(), 1);
}

TEST_F(OutputFilesTest, DiscardKeepsTheEarlierFileAndLeavesNoTemporary)
{
  write("x.s", "earlier\n");
  put("x.s", "partial");
  put("y.s", "partial");
  discard_output_files();
  EXPECT_EQ(read("x.s"), "earlier\n");
  EXPECT_EQ(read("y.s"), "<none>");
  EXPECT_EQ(entries(), 1);
}

/* A dump opened again appends to its temporary file; one opened for
   appending first starts from the earlier text. */
TEST_F(OutputFilesTest, AppendingReopensOrStartsFromTheEarlierText)
{
  put("d.jump", "one\n");
  put("d.jump", "two\n", 1);
  write("deps.d", "old: rule\n");
  put("deps.d", "new: rule\n", 1);
  int refused;
  EXPECT_EQ(commit_output_files(&refused), nullptr);
  EXPECT_EQ(read("d.jump"), "one\ntwo\n");
  EXPECT_EQ(read("deps.d"), "old: rule\nnew: rule\n");
}

TEST_F(OutputFilesTest, AFileReadIsRefusedByIdentityNotName)
{
  write("h.h", "int h;\n");
  ASSERT_EQ(link(path("h.h").c_str(), path("other.h").c_str()), 0);
  /* The descriptor stays open: the identity stays recorded for the whole
     process, and its inode must not come back as a later test's file. */
  int fd = open(path("h.h").c_str(), O_RDONLY);
  note_file_read(fd);
  put("other.h", "output\n");
  int refused = 0;
  const char *name = commit_output_files(&refused);
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(std::string(name), path("other.h"));
  EXPECT_EQ(refused, 1);
  EXPECT_EQ(read("h.h"), "int h;\n");
  EXPECT_EQ(entries(), 2);
  EXPECT_TRUE(output_replaces_file_read(path("other.h").c_str()));
}

TEST_F(OutputFilesTest, DevicesAndSymbolicLinkTargetsInPlace)
{
  FILE *f = open_output_file("/dev/null", 0);
  ASSERT_NE(f, nullptr);
  fputs("gone\n", f);
  fclose(f);
  write("target.s", "earlier\n");
  ASSERT_EQ(symlink(path("target.s").c_str(), path("link.s").c_str()), 0);
  put("link.s", "through the link\n");
  int refused;
  EXPECT_EQ(commit_output_files(&refused), nullptr);
  struct stat status;
  ASSERT_EQ(stat("/dev/null", &status), 0);
  EXPECT_TRUE(S_ISCHR(status.st_mode));
  ASSERT_EQ(lstat(path("link.s").c_str(), &status), 0);
  EXPECT_TRUE(S_ISLNK(status.st_mode));
  EXPECT_EQ(read("target.s"), "through the link\n");
  EXPECT_EQ(open_output_file("", 0), nullptr);
}

TEST_F(OutputFilesTest, PermissionsOfTheFileReplacedOrOfANewOne)
{
  write("kept-mode.s", "earlier\n");
  chmod(path("kept-mode.s").c_str(), 0640);
  put("kept-mode.s", "new\n");
  mode_t mask = umask(022);
  put("new.s", "new\n");
  int refused;
  EXPECT_EQ(commit_output_files(&refused), nullptr);
  umask(mask);
  struct stat status;
  ASSERT_EQ(stat(path("kept-mode.s").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0640u);
  ASSERT_EQ(stat(path("new.s").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0644u);
}

TEST_F(OutputFilesTest, CommittedOutputsAreKnownByIdentity)
{
  put("x.s", "mine\n");
  int refused;
  EXPECT_EQ(commit_output_files(&refused), nullptr);
  EXPECT_TRUE(is_committed_output(path("x.s").c_str()));
  /* Another compilation's file renamed over it is not this process's. */
  write("theirs.s", "theirs\n");
  ASSERT_EQ(rename(path("theirs.s").c_str(), path("x.s").c_str()), 0);
  EXPECT_FALSE(is_committed_output(path("x.s").c_str()));
}

/* The decimal writer as "%ld" writes, through a stream whose buffer fills
   within a number. */
TEST(DecimalWriter, WritesWhatPrintfWrites)
{
  const long values[] = {0, 7, -8, 10, -10, 1234567890, LONG_MAX, LONG_MIN};
  FILE *stream = tmpfile();
  ASSERT_NE(stream, nullptr);
  char buffer[5];
  setvbuf(stream, buffer, _IOFBF, sizeof buffer);
  std::string expected;
  for (long v : values) {
    write_decimal_unlocked(stream, v);
    put_char(' ', stream);
    expected += std::to_string(v) + " ";
  }
  rewind(stream);
  std::string written;
  for (int c; (c = getc(stream)) != EOF;)
    written += (char) c;
  fclose(stream);
  EXPECT_EQ(written, expected);
}

} // namespace
