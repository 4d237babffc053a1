/* support/stack.cc: the stack that deep input needs: running an entry on a
   large stack of its own, and the test, made by recursive walks, that the
   stack of the running thread is nearly used up. */
#include "support/support.h"

#include <pthread.h>
#include <sys/mman.h>

enum : size_t {
  large_stack_size = (size_t) 1 << 30,   /* reserved, given pages as used */
  large_stack_guard = (size_t) 1 << 16,  /* inaccessible, below the stack */
  least_stack_reserve = (size_t) 256 << 10,
};

/* Below this address the running thread's stack is nearly used up; 0
   until it is known. */
static uintptr_t stack_floor;

/* What is left for the code between two tests and for the fatal report
   is an eighth of the stack, at least 256 KiB. */
static uintptr_t floor_of_stack(uintptr_t low, size_t size)
{
  size_t reserve = size / 8 > least_stack_reserve ? size / 8 : least_stack_reserve;
  return reserve < size ? low + reserve : low + size / 2;
}

static void find_stack_floor(void)
{
  pthread_attr_t attributes;
  void *low;
  size_t size;
  stack_floor = 1;       /* unknown bounds: the test never fails */
  if (pthread_getattr_np(pthread_self(), &attributes) != 0)
    return;
  if (pthread_attr_getstack(&attributes, &low, &size) == 0 && size)
    stack_floor = floor_of_stack((uintptr_t) low, size);
  pthread_attr_destroy(&attributes);
}

bool stack_nearly_exhausted(void)
{
  if (!stack_floor)
    find_stack_floor();
  return (uintptr_t) __builtin_frame_address(0) < stack_floor;
}

struct large_stack_call {
  int (*entry)(int, char **);
  int argc;
  char **argv;
  int status;
  uintptr_t low;         /* the stack's lowest usable address */
};

static void *run_large_stack_call(void *data)
{
  large_stack_call *call = (large_stack_call *) data;
  stack_floor = floor_of_stack(call->low, large_stack_size);
  call->status = call->entry(call->argc, call->argv);
  return nullptr;
}

int run_on_large_stack(int (*entry)(int, char **), int argc, char **argv)
{
  size_t total = large_stack_size + large_stack_guard;
  void *block = mmap(nullptr, total, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
  if (block == MAP_FAILED)
    return entry(argc, argv);
  large_stack_call call = {entry, argc, argv, 0, (uintptr_t) block + large_stack_guard};
  pthread_attr_t attributes;
  pthread_t thread;
  bool started = mprotect(block, large_stack_guard, PROT_NONE) == 0
                 && pthread_attr_init(&attributes) == 0;
  if (started) {
    started = pthread_attr_setstack(&attributes, (void *) call.low, large_stack_size) == 0
              && pthread_create(&thread, &attributes, run_large_stack_call, &call) == 0;
    pthread_attr_destroy(&attributes);
  }
  if (!started) {
    munmap(block, total);
    return entry(argc, argv);
  }
  pthread_join(thread, nullptr);
  munmap(block, total);
  stack_floor = 0;
  return call.status;
}
