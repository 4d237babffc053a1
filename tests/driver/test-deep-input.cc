/* Deeply nested input compiled on a small stack (1 MiB, as when the
   compiler runs in-process on an ordinary thread): each compilation ends
   with its clear error and status 1, never with a signal.  On the large
   stack of the zorb program the same input compiles (tests/driver/cases/
   deep-*.c). */
#include "driver/driver.h"

#include "tests/test-helpers.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <stdlib.h>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

std::string repeated(const std::string &piece, int count)
{
  std::string text;
  for (int i = 0; i < count; i++)
    text += piece;
  return text;
}

struct driver_call {
  std::vector<std::string> words;
  int status;
};

void *call_driver(void *data)
{
  driver_call *call = (driver_call *) data;
  std::vector<char *> argv;
  for (std::string &w : call->words)
    argv.push_back(w.data());
  argv.push_back(nullptr);
  call->status = driver_main((int) argv.size() - 1, argv.data());
  return nullptr;
}

/* In a child: writes SOURCE to deep.c in a scratch directory and runs the
   driver with WORDS on a thread with a 1 MiB stack.  The parent makes and
   removes the directory, since a compilation that ends in a fatal error
   leaves the child without returning here. */
child_result compile_on_small_stack(const std::string &source, std::vector<std::string> words)
{
  char dir[] = "/tmp/zorb-deep-XXXXXX";
  if (!mkdtemp(dir))
    return {-1, "mkdtemp failed"};
  child_result result = run_in_child([&] {
    if (chdir(dir) != 0)
      _exit(90);
    FILE *f = fopen("deep.c", "w");
    fputs(source.c_str(), f);
    fclose(f);
    size_t size = (size_t) 1 << 20;
    void *stack = mmap(nullptr, size, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    driver_call call = {words, -1};
    call.words.insert(call.words.begin(), "zorb");
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstack(&attributes, stack, size);
    pthread_t thread;
    if (pthread_create(&thread, &attributes, call_driver, &call) != 0)
      _exit(91);
    pthread_join(thread, nullptr);
    fflush(stderr);
    _exit(call.status);
  });
  for (const char *name : {"deep.c", "deep.s", "deep.i"})
    unlink((std::string(dir) + "/" + name).c_str());
  rmdir(dir);
  return result;
}

struct deep_case {
  const char *what;
  std::string source;
  std::vector<std::string> words;
  const char *message;
};

const char compiler_message[] = "program nested too deeply for the compiler's stack";

TEST(DeepInput, EndsWithAClearErrorOnASmallStack)
{
  std::string sum = "long f(long a) { return " + repeated("a + ", 48000) + "a; }\n";
  const deep_case cases[] = {
    {"sum -O0", sum, {"-S", "-O0", "deep.c"}, compiler_message},
    {"sum -O2", sum, {"-S", "-O2", "deep.c"}, compiler_message},
    {"macro calls -E",
     "#define f(x) x\n" + repeated("f(", 4000) + "1" + repeated(")", 4000) + "\n",
     {"-E", "deep.c", "-o", "deep.i"},
     "macro calls nested too deeply for the preprocessor's stack"},
  };
  for (const deep_case &c : cases) {
    child_result r = compile_on_small_stack(c.source, c.words);
    EXPECT_EQ(r.status, 1) << c.what << "\n" << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.what << "\n" << r.err;
  }
}

}  // namespace
