/* Tests of the stabs output's end: once the debugging output of the file
   is closed (and with it soon the assembler file), the files a fatal
   error left open are left without writing anything. */
#include "tests/tree/tree-test-setup.h"

#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>

namespace {

TEST(StabsOutput, LeavingAFileAfterTheCloseWritesNothing)
{
  tree_test_start();
  push_binding_scope(0);
  char *text = nullptr;
  size_t size = 0;
  FILE *stream = open_memstream(&text, &size);
  FILE *saved = assembler_stream;
  assembler_stream = stream;
  stabs_debug_hooks.open_debug_output("a.c");
  stabs_debug_hooks.enter_source_file(1, "b.h");
  stabs_debug_hooks.close_debug_output("a.c");
  fflush(stream);
  size_t closed = size;
  ASSERT_GT(closed, 0u);
  stabs_debug_hooks.leave_source_file(2);
  fflush(stream);
  EXPECT_EQ(size, closed);
  assembler_stream = saved;
  fclose(stream);
  free(text);
  pop_binding_scope(0, 0, 0);
}

}  // namespace
