/* Tests of the host-call layer: descriptor slots, stream reads and writes,
   the fixed answers, and exclusive temporary files. */
#include "support/support.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

/* A scratch directory per test, and every slot empty at the start. */
class HostTest : public testing::Test {
protected:
  std::string dir;
  std::string saved_tmpdir;
  // Tells an unset TMPDIR from one set to an empty string, so that TearDown can restore either
  // state.
  bool had_tmpdir = false;

  void SetUp() override
  {
    // The slots outlive the fixture object. A stream left in one would shift the numbers that
    // tests expect, such as 3 for the first open.
    for (int fd = host_first_slot; fd < host_stream_slots; fd++)
      host_close(fd);
    const char *base = getenv("TMPDIR");
    had_tmpdir = base != nullptr;
    // A copy is needed because tests call setenv, after which the pointer from getenv may no
    // longer be valid.
    if (base)
      saved_tmpdir = base;
    // An empty TMPDIR is treated like an unset one. mkdtemp overwrites the six X's in place, so
    // the string must be writable.
    std::string templ = std::string(base && *base ? base : "/tmp") + "/hostXXXXXX";
    ASSERT_NE(mkdtemp(templ.data()), nullptr);
    dir = templ;
  }

  void TearDown() override
  {
    // Some tests leave streams open, among them the one that fills the table. They are closed here
    // before their files are removed.
    for (int fd = host_first_slot; fd < host_stream_slots; fd++)
      host_close(fd);
    if (had_tmpdir)
      setenv("TMPDIR", saved_tmpdir.c_str(), 1);
    else
      unsetenv("TMPDIR");
    // The quotes keep a directory name with spaces in it one shell word.
    std::string cmd = "rm -rf '" + dir + "'";
    ASSERT_EQ(system(cmd.c_str()), 0);
  }

  // Returns a temporary string: path(...).c_str() is good until the end of the full expression
  // that uses it, so the pointer must not be stored.
  std::string path(const char *name) { return dir + "/" + name; }

  void write_file(const char *name, const char *text)
  {
    // Plain stdio is used, so preparing a file takes no host slot and does not change the numbers
    // a test checks.
    FILE *f = fopen(path(name).c_str(), "w");
    ASSERT_NE(f, nullptr);
    fputs(text, f);
    fclose(f);
  }

  // Gives "<missing>" when the file cannot be opened, which keeps an absent file distinct from an
  // empty one.
  std::string read_file(const char *name)
  {
    std::string text;
    FILE *f = fopen(path(name).c_str(), "r");
    if (!f)
      return "<missing>";
    // An int, so that EOF stays different from a byte of value 255.
    int c;
    while ((c = getc(f)) != EOF)
      text += (char) c;
    fclose(f);
    return text;
  }
};

TEST_F(HostTest, FirstOpenIsThreeAndSlotsAreReusedLowestFirst)
{
  write_file("a", "x");
  // The permission argument may be given, as here, or left out, as in the next call.
  int a = host_open(path("a").c_str(), host_open_read, 0666);
  int b = host_open(path("a").c_str(), host_open_read);
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 4);
  EXPECT_EQ(host_close(a), 0);
  EXPECT_EQ(host_fd_stream(a), nullptr);
  // Slot 4 is still in use; the freed slot 3 is lower and is handed out first.
  EXPECT_EQ(host_open(path("a").c_str(), host_open_read), 3);
}

TEST_F(HostTest, OpenFailureLeavesSlotEmpty)
{
  EXPECT_EQ(host_open(path("missing").c_str(), host_open_read), -1);
  EXPECT_EQ(host_fd_stream(3), nullptr);
  /* Read-and-write needs an existing file. */
  EXPECT_EQ(host_open(path("missing").c_str(), host_open_read_write), -1);
  /* An access value other than 1, 2 or 4 gives the C library an empty mode. */
  write_file("a", "x");
  EXPECT_EQ(host_open(path("a").c_str(), 3), -1);
}

TEST_F(HostTest, FullTableRefusesWithoutOpening)
{
  write_file("a", "x");
  int opened = 0;
  // Ends at the first refusal. The streams stay open so that the last open below meets the same
  // refusal; TearDown closes them.
  while (host_open(path("a").c_str(), host_open_read) >= 0)
    opened++;
  /* The C library may refuse streams before the table is full. */
  EXPECT_LE(opened, host_stream_slots - host_first_slot);
  // Slot 255 can be checked just when the table itself filled up, since the C library may have
  // stopped the loop earlier.
  if (opened == host_stream_slots - host_first_slot)
    EXPECT_NE(host_fd_stream(255), nullptr);
  EXPECT_EQ(host_open(path("a").c_str(), host_open_read), -1);
}

TEST_F(HostTest, WriteFlagTruncatesOrCreates)
{
  write_file("a", "old contents");
  // Opening for writing drops the twelve old bytes, so three written bytes are the whole file
  // afterwards.
  int fd = host_open(path("a").c_str(), host_open_write);
  ASSERT_GE(fd, 3);
  EXPECT_EQ(host_write(fd, "new", 3), 3);
  // The close flushes the stream's buffer; read_file opens the file separately and would otherwise
  // miss the bytes.
  host_close(fd);
  EXPECT_EQ(read_file("a"), "new");

  fd = host_open(path("b").c_str(), host_open_write);
  ASSERT_GE(fd, 3);
  host_close(fd);
  EXPECT_EQ(read_file("b"), "");
}

TEST_F(HostTest, ReadWriteFlagKeepsContents)
{
  write_file("a", "abcdef");
  int fd = host_open(path("a").c_str(), host_open_read_write);
  ASSERT_GE(fd, 3);
  // Zero-filled, so the three bytes read are followed by a terminator.
  char buf[4] = {};
  EXPECT_EQ(host_read(fd, buf, 3), 3);
  EXPECT_STREQ(buf, "abc");
  /* The seek answers 0, not the position. */
  EXPECT_EQ(host_lseek(fd, 1, SEEK_SET), 0);
  // C requires a positioning call between reading and writing one update stream, which the seek
  // above supplies. The two bytes replace those at offsets 1 and 2: "abcdef" becomes "aXYdef".
  EXPECT_EQ(host_write(fd, "XY", 2), 2);
  host_close(fd);
  EXPECT_EQ(read_file("a"), "aXYdef");
}

TEST_F(HostTest, ReadReturnsCountThenZeroAtEnd)
{
  write_file("a", "hello");
  int fd = host_open(path("a").c_str(), host_open_read);
  char buf[16];
  // A request for 16 bytes from a file of 5 gives a short count; 0 is kept for the end and -1 for
  // errors.
  EXPECT_EQ(host_read(fd, buf, sizeof buf), 5);
  EXPECT_EQ(host_read(fd, buf, sizeof buf), 0);
}

TEST_F(HostTest, ReadErrorIsNotEndOfFile)
{
  /* Reading a stream opened for writing sets its error flag. */
  int fd = host_open(path("a").c_str(), host_open_write);
  ASSERT_GE(fd, 3);
  char buf[16];
  EXPECT_EQ(host_read(fd, buf, sizeof buf), -1);
  /* A descriptor with no stream cannot be read either. */
  EXPECT_EQ(host_read(200, buf, sizeof buf), -1);
}

TEST_F(HostTest, LowDescriptorsReadStandardInput)
{
  write_file("in", "abcdef");
  // freopen changes stdin for the whole process, so later tests must not count on the original
  // input.
  ASSERT_NE(freopen(path("in").c_str(), "r", stdin), nullptr);
  char buf[5] = {};
  // Descriptors 1 and 2 both read stdin and share its position: the first call takes "ab", the
  // second "cd".
  EXPECT_EQ(host_read(1, buf, 2), 2);
  EXPECT_EQ(host_read(2, buf + 2, 2), 2);
  EXPECT_STREQ(buf, "abcd");
}

TEST_F(HostTest, WriteTargets)
{
  // Writing to a descriptor with no stream answers 0, whereas reading from one answers -1.
  EXPECT_EQ(host_write(0, "x", 1), 0);
  EXPECT_EQ(host_write(-5, "x", 1), 0);
  EXPECT_EQ(host_write(9, "x", 1), 0);   /* not open */
  testing::internal::CaptureStdout();
  EXPECT_EQ(host_write(1, "out", 3), 3);
  // The capture redirects the descriptor, so bytes still in stdout's buffer must be pushed out
  // before they are fetched.
  fflush(stdout);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "out");
  testing::internal::CaptureStderr();
  EXPECT_EQ(host_write(2, "err", 3), 3);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "err");
}

TEST_F(HostTest, StandardStreamsAreNeverClosed)
{
  // Takes in the standard descriptors and numbers beyond both ends of the table; each gets the
  // answer 0.
  for (int fd : {0, 1, 2, 300, -1})
    EXPECT_EQ(host_close(fd), 0);
  // F_GETFD gives -1 for a closed descriptor, so this asks the system itself rather than the slot
  // table.
  for (int fd : {0, 1, 2})
    EXPECT_NE(fcntl(fd, F_GETFD), -1) << fd;
}

TEST_F(HostTest, SeekOnUnopenedDescriptorFails)
{
  EXPECT_EQ(host_lseek(7, 0, SEEK_SET), -1);
  // Descriptor 1 can be read and written through this layer but has no seek.
  EXPECT_EQ(host_lseek(1, 0, SEEK_SET), -1);
  EXPECT_EQ(host_fd_stream(-1), nullptr);
  EXPECT_EQ(host_fd_stream(256), nullptr);
}

TEST_F(HostTest, FixedAnswers)
{
  host_file_status st;
  // The fill pattern exposes any checked field that the call leaves unwritten.
  memset(&st, 0x55, sizeof st);
  // The answer does not depend on the path: a missing file is a regular file of 999999 bytes, and
  // so, below, is the root directory.
  EXPECT_EQ(host_stat(path("does-not-exist").c_str(), &st), 0);
  EXPECT_EQ(st.size, 999999);
  EXPECT_EQ(st.mode & host_mode_type_mask, host_mode_regular);
  for (int64_t w : st.words)
    EXPECT_EQ(w, 0);
  EXPECT_EQ(host_stat("/", &st), 0);
  EXPECT_EQ(st.mode, host_mode_regular);

  memset(&st, 0x55, sizeof st);
  // Unlike host_stat, this answers with size and mode both zero.
  EXPECT_EQ(host_fstat(0, &st), 0);
  EXPECT_EQ(st.size, 0);
  EXPECT_EQ(st.mode, 0);

  // Success is 1 here, the reverse of the POSIX access call, which returns 0.
  for (int mode : {host_access_exists, host_access_execute, host_access_write,
                   host_access_read})
    EXPECT_EQ(host_access("/", mode), 1);

  // Reports success yet leaves the environment alone, as the getenv below shows.
  EXPECT_EQ(host_putenv("ZORB_HOST_TEST_SETTING=1"), 0);
  EXPECT_EQ(getenv("ZORB_HOST_TEST_SETTING"), nullptr);
}

/* The real size of a regular file, and its mapping: the bytes, then a
   zero byte even when the size is a whole number of pages; the mapping
   outlives the descriptor.  Nothing else is mapped or sized. */
TEST_F(HostTest, RegularFileSizeAndMapping)
{
  long page = sysconf(_SC_PAGESIZE);
  // Whole-page sizes are the hard case: the zero byte at map[size] then lies past the last page
  // that holds file data.
  for (long size : {1L, page - 1, page, 3 * page, 3 * page + 7}) {
    std::string text((size_t) size, 'x');
    // Marks 97 bytes apart fall at different offsets in each page, so misplaced pages would show.
    // With 4096-byte pages the first page has a mark at 0, the second at 4171 - 4096 = 75.
    for (long i = 0; i < size; i += 97)
      text[(size_t) i] = (char) ('a' + i % 26);
    write_file("m", text.c_str());
    int fd = host_open(path("m").c_str(), host_open_read);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(host_regular_file_size(fd), size);
    const unsigned char *map = host_map_file(fd, (size_t) size);
    ASSERT_NE(map, nullptr);
    host_close(fd);
    EXPECT_EQ(std::string((const char *) map, (size_t) size), text) << size;
    EXPECT_EQ(map[size], 0) << size;
    host_unmap_file(map, (size_t) size);
  }
  write_file("empty", "");
  int fd = host_open(path("empty").c_str(), host_open_read);
  EXPECT_EQ(host_regular_file_size(fd), 0);
  EXPECT_EQ(host_map_file(fd, 0), nullptr);
  host_close(fd);
  ASSERT_EQ(mkdir(path("d").c_str(), 0700), 0);
  fd = host_open(path("d").c_str(), host_open_read);
  // Whether a directory can be opened for reading depends on the C library. If it cannot, fd is
  // -1, and closing that is harmless.
  if (fd >= 0)
    EXPECT_EQ(host_regular_file_size(fd), -1);
  host_close(fd);
  EXPECT_EQ(host_regular_file_size(0), -1);
  EXPECT_EQ(host_regular_file_size(77), -1);
  EXPECT_EQ(host_map_file(77, 10), nullptr);
}

TEST_F(HostTest, BufferReset)
{
  char buf[4] = "abc";
  // A length of 0 returns the buffer with its contents untouched.
  EXPECT_EQ(host_buffer_reset(buf, 0), buf);
  EXPECT_STREQ(buf, "abc");
  EXPECT_EQ(host_buffer_reset(buf, 4), buf);
  EXPECT_STREQ(buf, "");
}

TEST_F(HostTest, UnlinkRemovesFile)
{
  write_file("a", "x");
  EXPECT_EQ(host_unlink(path("a").c_str()), 0);
  EXPECT_EQ(read_file("a"), "<missing>");
  EXPECT_NE(host_unlink(path("a").c_str()), 0);
}

TEST_F(HostTest, TempNameCreatesPrivateFileInTempDirectory)
{
  // TMPDIR changes while the process runs, so host_temp_name has to follow the current value.
  setenv("TMPDIR", dir.c_str(), 1);
  char a[host_temp_name_size], b[host_temp_name_size];
  ASSERT_EQ(host_temp_name(a), a);
  ASSERT_EQ(host_temp_name(b), b);
  EXPECT_STRNE(a, b);
  // With a start position of 0, rfind can match at the beginning alone, which makes this a prefix
  // test.
  EXPECT_EQ(std::string(a).rfind(dir + "/", 0), 0u) << a;
  EXPECT_EQ(strchr(strrchr(a, '/') + 1, '.'), nullptr) << a;  /* no suffix */
  struct stat st;
  // The file exists as soon as the name is returned, which reserves the name; it is empty and open
  // to its owner alone.
  ASSERT_EQ(stat(a, &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(st.st_size, 0);
}

TEST_F(HostTest, TempNameFailsCleanly)
{
  std::string missing = path("no-such-dir");
  setenv("TMPDIR", missing.c_str(), 1);
  char buf[host_temp_name_size];
  // Failure gives a null result and an empty string in the buffer; host_temp_open turns the same
  // failure into -1.
  EXPECT_EQ(host_temp_name(buf), nullptr);
  EXPECT_STREQ(buf, "");
  EXPECT_EQ(host_temp_open(buf), -1);
  /* A directory name too long for the buffer is refused, not truncated. */
  std::string longdir(host_temp_name_size, 'd');
  // The directory alone has as many characters as the buffer has bytes, leaving no room for a
  // slash, a file name or the terminator.
  setenv("TMPDIR", longdir.c_str(), 1);
  EXPECT_EQ(host_temp_name(buf), nullptr);
}

TEST_F(HostTest, TempOpenWritesTheNamedFile)
{
  setenv("TMPDIR", dir.c_str(), 1);
  char name[host_temp_name_size];
  int fd = host_temp_open(name);
  // The stream takes the lowest free slot like an ordinary open, and the caller's buffer receives
  // the name used to reopen the file below.
  ASSERT_EQ(fd, 3);
  EXPECT_EQ(host_write(fd, "data", 4), 4);
  host_close(fd);
  FILE *f = fopen(name, "r");
  ASSERT_NE(f, nullptr);
  char buf[8] = {};
  EXPECT_EQ(fread(buf, 1, sizeof buf, f), 4u);
  fclose(f);
  EXPECT_STREQ(buf, "data");
}

}  // namespace
