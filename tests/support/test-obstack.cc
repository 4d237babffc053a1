/* Tests of obstacks: set-up defaults, alignment, chunk growth and the
   freeing of a superseded chunk, release, and exhaustion. */
#include "support/support.h"

#include <gtest/gtest.h>
#include <csignal>
#include <vector>

namespace {

/* An allocator that records the chunks it hands out and gets back. */
struct chunk_log {
  // Every size requested, in order; entries stay after their chunk is freed, unlike those in the
  // list of live blocks.
  std::vector<size_t> sizes;
  std::vector<void *> live;
  int frees = 0;
};
// The plain allocator functions get no user argument, so they reach the current test's log through
// this pointer. SetUp sets it before a test can call setup.
chunk_log *log_in_use;

void *logging_alloc(size_t size)
{
  void *block = malloc_or_exit(size);
  log_in_use->sizes.push_back(size);
  log_in_use->live.push_back(block);
  return block;
}

// Accepts just blocks still on the live list, so a double or foreign free becomes a test failure
// and is not passed on to free.
void logging_free(void *block)
{
  auto &live = log_in_use->live;
  for (size_t i = 0; i < live.size(); i++)
    if (live[i] == block) {
      live.erase(live.begin() + i);
      log_in_use->frees++;
      free(block);
      return;
    }
  ADD_FAILURE() << "freed a block that is not a live chunk";
}

class ObstackTest : public testing::Test {
protected:
  chunk_log log;
  obstack ob;

  void SetUp() override { log_in_use = &log; }
  void TearDown() override
  {
    // A test may already have released everything, which leaves no chunk. The check reads ob, so
    // each test of this fixture must call setup.
    if (ob.chunk)
      obstack_release(&ob, nullptr);
    EXPECT_TRUE(log.live.empty());
  }
  void setup(int size, int alignment)
  {
    obstack_setup(&ob, size, alignment, logging_alloc, logging_free);
  }
};

TEST_F(ObstackTest, Defaults)
{
  setup(0, 0);
  ASSERT_EQ(log.sizes.size(), 1u);
  // Zero for size and alignment selects the defaults: 4072-byte chunks and 8-byte alignment, whose
  // mask is 7.
  EXPECT_EQ(log.sizes[0], 4072u);
  EXPECT_EQ(obstack_bytes_in_use(&ob), 4072);
  EXPECT_EQ(ob.alignment_mask, 7);
  // The first object follows a 16-byte chunk header.
  EXPECT_EQ(ob.object_base, (char *) ob.chunk + 16);
  EXPECT_EQ(ob.chunk->previous, nullptr);
  /* Finished objects start on 8-byte addresses. */
  for (size_t n : {1, 3, 8, 13}) {
    char *p = (char *) obstack_alloc(&ob, n);
    EXPECT_EQ((uintptr_t) p % 8, 0u);
    char *q = (char *) obstack_alloc(&ob, 1);
    // The next object starts at the size rounded up to a multiple of 8: 3 goes to 8, and 13 to (13
    // + 7) & ~7 = 16.
    EXPECT_EQ(q, p + ((n + 7) & ~(size_t) 7));
  }
}

TEST_F(ObstackTest, InitDefaultUsesGuardedAllocator)
{
  obstack def;
  obstack_init_default(&def);
  EXPECT_EQ(obstack_bytes_in_use(&def), 4072);
  char *s = (char *) obstack_copy0(&def, "abc", 3);
  EXPECT_STREQ(s, "abc");
  obstack_release(&def, nullptr);
  // The test used its own obstack; this gives TearDown a set-up one to inspect and release.
  setup(0, 0);
}

/* The new chunk's size: S + L + S/8 + 100, at least the chunk size; the
   partial object moves whole. */
TEST_F(ObstackTest, GrowthSizeAndCopy)
{
  setup(200, 0);
  // A 200-byte chunk has 184 bytes after its header, so 150 fit and the 60 added later do not.
  for (int i = 0; i < 150; i++)
    obstack_1grow(&ob, (char) i);
  EXPECT_EQ(log.sizes.size(), 1u);
  std::vector<char> more(60, 'm');
  obstack_grow(&ob, more.data(), more.size());
  ASSERT_EQ(log.sizes.size(), 2u);
  // 150 + 60 + 18 + 100 = 328, the division rounding down.
  EXPECT_EQ(log.sizes[1], 150u + 60 + 150 / 8 + 100);
  EXPECT_EQ(obstack_object_size(&ob), 210u);
  char *object = (char *) obstack_finish(&ob);
  for (int i = 0; i < 150; i++)
    ASSERT_EQ(object[i], (char) i);
  EXPECT_EQ(object[209], 'm');
  /* The object filled the old chunk from its start: that chunk is gone. */
  EXPECT_EQ(log.frees, 1);
  EXPECT_EQ(ob.chunk->previous, nullptr);
  EXPECT_EQ(obstack_bytes_in_use(&ob), (int) log.sizes[1]);

  /* A small overflow still gets a whole chunk. */
  obstack_blank(&ob, obstack_room(&ob));
  obstack_finish(&ob);
  obstack_1grow(&ob, 'z');
  EXPECT_EQ(log.sizes.back(), 200u);
}

TEST_F(ObstackTest, ChunkWithFinishedObjectsSurvives)
{
  setup(0, 0);
  char *first = (char *) obstack_copy0(&ob, "keep", 4);
  std::vector<char> big(5000, 'b');
  obstack_grow(&ob, big.data(), big.size());
  obstack_finish(&ob);
  // The finished "keep" lies in the first chunk, so moving the growing object out must not free
  // it.
  EXPECT_EQ(log.frees, 0);
  EXPECT_STREQ(first, "keep");
  EXPECT_EQ(log.live.size(), 2u);
}

TEST_F(ObstackTest, EmptyObjectKeepsItsChunk)
{
  setup(0, 0);
  void *empty = obstack_finish(&ob);
  // An empty object has the address where the next one starts, so the chunk looks unused. The flag
  // stops growth from freeing it while a caller holds that address, and is cleared for the new
  // chunk.
  EXPECT_EQ(ob.maybe_empty_object, 1u);
  std::vector<char> big(5000, 'b');
  obstack_grow(&ob, big.data(), big.size());
  EXPECT_EQ(log.frees, 0);
  EXPECT_EQ(ob.maybe_empty_object, 0u);
  EXPECT_TRUE(obstack_owns_p(&ob, empty));
}

TEST_F(ObstackTest, ReleaseToOlderChunk)
{
  setup(0, 0);
  char *a = (char *) obstack_copy0(&ob, "a", 1);
  obstack_chunk *first_chunk = ob.chunk;
  // This still fits beside "a" in the first chunk; the three after it need a chunk each, four in
  // all.
  char *b = (char *) obstack_alloc(&ob, 3000);
  for (int i = 0; i < 3; i++)
    obstack_alloc(&ob, 3000);
  EXPECT_EQ(log.live.size(), 4u);
  // Frees the three newer chunks and makes b's address the next free position in the first.
  obstack_free(&ob, b);
  EXPECT_EQ(log.live.size(), 1u);
  EXPECT_EQ(ob.chunk, first_chunk);
  EXPECT_EQ(ob.next_free, b);
  EXPECT_EQ(ob.chunk_limit, first_chunk->limit);
  /* Allocation goes on in the older chunk. */
  EXPECT_EQ(obstack_alloc(&ob, 16), b);
  EXPECT_STREQ(a, "a");
  EXPECT_TRUE(obstack_owns_p(&ob, a));
  // Ownership excludes the chunk's own address but includes its limit, where an empty object at
  // the very end may lie.
  EXPECT_FALSE(obstack_owns_p(&ob, (char *) first_chunk));
  EXPECT_TRUE(obstack_owns_p(&ob, first_chunk->limit));
  int here;
  EXPECT_FALSE(obstack_owns_p(&ob, &here));
}

TEST_F(ObstackTest, ReleaseToNullFreesEverything)
{
  setup(0, 0);
  for (int i = 0; i < 5; i++)
    obstack_alloc(&ob, 3000);
  obstack_release(&ob, nullptr);
  EXPECT_TRUE(log.live.empty());
  EXPECT_EQ(log.frees, (int) log.sizes.size());
}

TEST_F(ObstackTest, SetupWithArgument)
{
  // Static so that the lambdas can use it without a capture; with one they would not convert to
  // function pointers.
  static int calls;
  calls = 0;
  auto alloc = [](void *arg, size_t size) -> void * {
    calls += *(int *) arg;
    return malloc_or_exit(size);
  };
  auto release = [](void *arg, void *chunk) {
    calls += *(int *) arg;
    free(chunk);
  };
  int step = 10;
  obstack with_arg;
  obstack_setup_with_arg(&with_arg, 100, 4, alloc, release, &step);
  EXPECT_EQ(with_arg.alignment_mask, 3);
  // 500 bytes do not fit a 100-byte chunk, so a second is allocated and the unused first is freed:
  // three calls of 10 each. The final release adds the fourth.
  obstack_alloc(&with_arg, 500);
  EXPECT_EQ(calls, 30);   /* two allocations, the superseded chunk freed */
  obstack_release(&with_arg, nullptr);
  EXPECT_EQ(calls, 40);
  setup(0, 0);
}

void *failing_alloc(size_t)
{
  return nullptr;
}

TEST(ObstackDeathTest, ExhaustionAndForeignRelease)
{
  obstack ob;
  EXPECT_EXIT(obstack_setup(&ob, 0, 0, failing_alloc, free),
              testing::ExitedWithCode(1), "^memory exhausted\n$");
  // The first chunk comes from malloc and the allocator is swapped afterwards, so the failure
  // occurs during growth and not during set-up.
  EXPECT_EXIT(
      {
        obstack_setup(&ob, 0, 0, malloc, free);
        ob.chunk_alloc.plain = failing_alloc;
        obstack_blank(&ob, 10000);
      },
      testing::ExitedWithCode(1), "^memory exhausted\n$");
  int here;
  // A stack address lies in no chunk; the release runs out of chunks to search and aborts.
  EXPECT_DEATH(
      {
        obstack_init_default(&ob);
        obstack_free(&ob, &here);
      },
      "");
}

/* A failure hook that returns does not leave a null chunk in use. */
TEST(ObstackDeathTest, ReturningFailureHookAborts)
{
  obstack ob;
  // The hook is set inside the child process, so other tests keep theirs. Once it returns, the
  // obstack code itself must end the program with status 1.
  EXPECT_EXIT(
      {
        obstack_failure_hook = [] { fputs("hook\n", stderr); };
        obstack_setup(&ob, 0, 0, failing_alloc, free);
      },
      testing::ExitedWithCode(1), "^hook\nInternal compiler error in [a-z_]+, at obstack:[0-9]+\n");
}

} // namespace
