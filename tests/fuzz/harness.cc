/* tests/fuzz/harness.cc: the in-process fuzz harness: state sections saved
   and restored, exits caught through the compiler's exit hook, an
   allocation tracker that finds lost memory and frees what a compilation
   still holds, left-open streams, the environment and the scratch directory. */
#include "tests/fuzz/harness.h"
#include "preprocessor/preprocessor.h"
#include "support/support.h"
#include "toplevel/toplevel.h"

#include <cerrno>
#include <elf.h>
#include <fcntl.h>
#include <ftw.h>
#include <link.h>
#include <pthread.h>
#include <sanitizer/allocator_interface.h>
#include <sanitizer/lsan_interface.h>
#include <setjmp.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

/* glibc's list of open streams, linked through _chain. */
extern "C" FILE *_IO_list_all;
extern char **environ;

/* ---- the state sections ---- */

struct state_section {
  const char *name;
  char *start;
  size_t size;
  char *saved;
};

static state_section state_sections[] = {
    {"zorb.state.data", nullptr, 0, nullptr},
    {"zorb.state.bss", nullptr, 0, nullptr},
};

static int main_program_base(dl_phdr_info *info, size_t, void *data)
{
  *(uintptr_t *) data = info->dlpi_addr;
  return 1;   /* the first entry is the program itself */
}

/* Reads the section headers of the running executable. */
static void find_state_sections(void)
{
  uintptr_t base = 0;
  dl_iterate_phdr(main_program_base, &base);
  FILE *f = fopen("/proc/self/exe", "rb");
  if (!f)
    fuzz_fail("cannot open /proc/self/exe", nullptr);
  Elf64_Ehdr header;
  if (fread(&header, sizeof header, 1, f) != 1)
    fuzz_fail("cannot read the ELF header", nullptr);
  std::vector<Elf64_Shdr> sections(header.e_shnum);
  fseek(f, (long) header.e_shoff, SEEK_SET);
  if (fread(sections.data(), sizeof(Elf64_Shdr), sections.size(), f) != sections.size())
    fuzz_fail("cannot read the section headers", nullptr);
  const Elf64_Shdr &names = sections[header.e_shstrndx];
  std::vector<char> text(names.sh_size + 1, 0);
  fseek(f, (long) names.sh_offset, SEEK_SET);
  if (fread(text.data(), 1, names.sh_size, f) != names.sh_size)
    fuzz_fail("cannot read the section names", nullptr);
  fclose(f);
  for (const Elf64_Shdr &s : sections)
    for (state_section &state : state_sections)
      if (s.sh_name < names.sh_size && strcmp(&text[s.sh_name], state.name) == 0) {
        state.start = (char *) (base + s.sh_addr);
        state.size = s.sh_size;
      }
  if (!state_sections[0].start || !state_sections[1].start)
    fuzz_fail("the executable has no compiler state sections", nullptr);
}

/* Copies under the sanitizer's radar: the sections hold the redzones
   between instrumented globals. */
__attribute__((no_sanitize("address"))) static void copy_words(char *to, const char *from,
                                                              size_t size)
{
  size_t words = size / sizeof(uint64_t);
  volatile uint64_t *t = (volatile uint64_t *) to;
  const volatile uint64_t *f = (const volatile uint64_t *) from;
  for (size_t i = 0; i < words; i++)
    t[i] = f[i];
  for (size_t i = words * sizeof(uint64_t); i < size; i++)
    ((volatile char *) to)[i] = from[i];
}

static void save_state_sections(void)
{
  for (state_section &s : state_sections) {
    s.saved = (char *) malloc(s.size ? s.size : 1);
    copy_words(s.saved, s.start, s.size);
  }
}

static void restore_state_sections(void)
{
  for (state_section &s : state_sections)
    copy_words(s.start, s.saved, s.size);
}

/* ---- the allocation tracker ---- */

/* Blocks allocated during a compilation, in an open-addressed table kept
   outside the heap (the hooks run inside the allocator). */
struct tracked_block {
  uintptr_t address;   /* 0 empty, 1 removed */
  size_t size;
};

static tracked_block *tracked;
static size_t tracked_capacity;
static size_t tracked_used;            /* live and removed slots */
static bool tracking;
static pthread_t harness_thread;

static size_t slot_of(uintptr_t address)
{
  return (size_t) ((address >> 4) * 0x9E3779B97F4A7C15ull) & (tracked_capacity - 1);
}

static tracked_block *new_table(size_t capacity)
{
  void *p = mmap(nullptr, capacity * sizeof(tracked_block), PROT_READ | PROT_WRITE,
                 MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) {
    fputs("fuzz harness: cannot map the allocation table\n", stderr);
    abort();
  }
  return (tracked_block *) p;
}

static void insert_block(uintptr_t address, size_t size);

static void grow_table(void)
{
  tracked_block *old = tracked;
  size_t old_capacity = tracked_capacity;
  tracked_capacity *= 2;
  tracked = new_table(tracked_capacity);
  tracked_used = 0;
  for (size_t i = 0; i < old_capacity; i++)
    if (old[i].address > 1)
      insert_block(old[i].address, old[i].size);
  munmap(old, old_capacity * sizeof(tracked_block));
}

static void insert_block(uintptr_t address, size_t size)
{
  if (2 * (tracked_used + 1) > tracked_capacity)
    grow_table();
  size_t i = slot_of(address);
  while (tracked[i].address > 1)
    i = (i + 1) & (tracked_capacity - 1);
  if (tracked[i].address == 0)
    tracked_used++;
  tracked[i] = {address, size};
}

static void remove_block(uintptr_t address)
{
  for (size_t i = slot_of(address); tracked[i].address != 0;
       i = (i + 1) & (tracked_capacity - 1))
    if (tracked[i].address == address) {
      tracked[i].address = 1;
      return;
    }
}

/* Empties the table; one grown by a big compilation goes back to a size
   that small ones scan quickly. */
static void clear_table(size_t live)
{
  const size_t smallest = 1 << 14;
  if (tracked_capacity > smallest && live * 16 < tracked_capacity) {
    munmap(tracked, tracked_capacity * sizeof(tracked_block));
    tracked_capacity = smallest;
    while (tracked_capacity < live * 4)
      tracked_capacity *= 2;
    tracked = new_table(tracked_capacity);
  } else {
    memset(tracked, 0, tracked_capacity * sizeof(tracked_block));
  }
  tracked_used = 0;
}

static bool on_harness_thread(void)
{
  return pthread_equal(pthread_self(), harness_thread);
}

static void malloc_hook(const volatile void *p, size_t size)
{
  if (tracking && p && on_harness_thread())
    insert_block((uintptr_t) p, size);
}

static void free_hook(const volatile void *p)
{
  if (tracked_used && p && on_harness_thread())
    remove_block((uintptr_t) p);
}

/* ---- releasing what a compilation holds ---- */

static std::vector<tracked_block> live_blocks;
/* The stack of a compilation that exited, copied in the exit hook: what
   it points at was in use when the process would have ended. */
static std::vector<char> exited_stack;
static std::vector<char> block_marked;
static std::vector<size_t> mark_stack;

/* The live block holding ADDRESS (interior pointers count), or -1. */
static long block_containing(uintptr_t address)
{
  auto after = std::upper_bound(live_blocks.begin(), live_blocks.end(), address,
                                [](uintptr_t a, const tracked_block &b) {
                                  return a < b.address;
                                });
  if (after == live_blocks.begin())
    return -1;
  const tracked_block &b = after[-1];
  return address < b.address + (b.size ? b.size : 1) ? after - 1 - live_blocks.begin() : -1;
}

/* Marks with MARK the unmarked live blocks that words of [START, START +
   SIZE) point into, and queues them. */
__attribute__((no_sanitize("address"))) static void scan_words(const char *start, size_t size,
                                                              char mark)
{
  if (live_blocks.empty() || size < sizeof(uintptr_t))
    return;
  uintptr_t low = live_blocks.front().address;
  uintptr_t high = live_blocks.back().address + live_blocks.back().size;
  const uintptr_t *word = (const uintptr_t *) (((uintptr_t) start + 7) & ~(uintptr_t) 7);
  const uintptr_t *end = (const uintptr_t *) (start + size);
  for (; word + 1 <= end; word++) {
    uintptr_t value = *(volatile const uintptr_t *) word;
    if (value < low || value >= high)
      continue;
    long k = block_containing(value);
    if (k >= 0 && !block_marked[k]) {
      block_marked[k] = mark;
      mark_stack.push_back((size_t) k);
    }
  }
}

static void scan_queued(char mark)
{
  while (!mark_stack.empty()) {
    size_t k = mark_stack.back();
    mark_stack.pop_back();
    scan_words((const char *) live_blocks[k].address, live_blocks[k].size, mark);
  }
}

enum { unreached = 0, compiler_owned = 1, library_held = 2 };

/* The writable segments of the shared libraries (the C library's atexit
   list, stream buffers, time zone). */
static int scan_library_segments(dl_phdr_info *info, size_t, void *)
{
  if (!info->dlpi_name || !info->dlpi_name[0])
    return 0;   /* the program itself: its compiler globals are scanned already */
  for (int i = 0; i < info->dlpi_phnum; i++) {
    const ElfW(Phdr) &segment = info->dlpi_phdr[i];
    if (segment.p_type == PT_LOAD && (segment.p_flags & PF_W))
      scan_words((const char *) (info->dlpi_addr + segment.p_vaddr), segment.p_memsz,
                 library_held);
  }
  return 0;
}

static void scan_heap_page(const char *start, size_t bytes)
{
  scan_words(start, bytes, compiler_owned);
}

/* Marks the live blocks the compiler's globals (and an exited
   compilation's stack) reach as the compiler's, then those the shared
   libraries' globals reach as theirs, then those the collector's objects
   reach as the compiler's; returns the number of none. */
static size_t mark_from_state(void)
{
  live_blocks.clear();
  for (size_t i = 0; i < tracked_capacity; i++)
    if (tracked[i].address > 1)
      live_blocks.push_back(tracked[i]);
  std::sort(live_blocks.begin(), live_blocks.end(),
            [](const tracked_block &a, const tracked_block &b) { return a.address < b.address; });
  block_marked.assign(live_blocks.size(), unreached);
  mark_stack.clear();
  for (const state_section &s : state_sections)
    scan_words(s.start, s.size, compiler_owned);
  scan_words(exited_stack.data(), exited_stack.size(), compiler_owned);
  scan_queued(compiler_owned);
  size_t unmarked = (size_t) std::count(block_marked.begin(), block_marked.end(), unreached);
  if (unmarked == 0)
    return 0;
  dl_iterate_phdr(scan_library_segments, nullptr);
  scan_queued(library_held);
  /* The collector's objects (in its mapped batches, which go after the
     compilation) hold blocks too: after the libraries' reach, so that a
     stale word in a freed object cannot take a block a library holds. */
  kol_for_each_page_in_use(scan_heap_page);
  scan_queued(compiler_owned);
  return (size_t) std::count(block_marked.begin(), block_marked.end(), unreached);
}

/* What the compiler's globals (and an exited compilation's stack) reach
   is freed, and what only the collector's objects reach; what the shared
   libraries hold is left alone.  Lost memory is a finding: for a block reached by neither, the leak checker, which
   sees every root, decides (and a block it finds held is left alone). */
static void check_and_free_blocks(void)
{
  size_t unmarked = mark_from_state();
  for (size_t k = 0; k < live_blocks.size(); k++)
    if (block_marked[k] == compiler_owned)
      free((void *) live_blocks[k].address);
  clear_table(live_blocks.size());
  /* The leak checker must not take the harness's own copies of the
     addresses for references. */
  std::fill(live_blocks.begin(), live_blocks.end(), tracked_block{0, 0});
  std::fill(exited_stack.begin(), exited_stack.end(), 0);
  exited_stack.clear();
  if (unmarked != 0 && __lsan_do_recoverable_leak_check() != 0)
    fuzz_fail("memory leak", "the compilation lost memory (report above)");
}

static FILE *baseline_streams[64];
static int baseline_stream_count;

static bool baseline_stream(FILE *f)
{
  for (int i = 0; i < baseline_stream_count; i++)
    if (baseline_streams[i] == f)
      return true;
  return false;
}

/* Closes the streams the compilation opened and left open; a compilation
   that returned (rather than exited) with one open is a finding. */
static void close_left_streams(bool exited)
{
  FILE *left[256];
  int n = 0;
  for (FILE *f = _IO_list_all; f && n < 256; f = f->_chain)
    if (!baseline_stream(f))
      left[n++] = f;
  if (n && !exited)
    fuzz_fail("stream left open", "the compilation returned with a file still open");
  for (int i = 0; i < n; i++)
    fclose(left[i]);
  clearerr(stdin);
  clearerr(stdout);
  clearerr(stderr);
}

static std::vector<char *> baseline_environment;

/* The compilation's putenv strings live in its storage: the environment
   goes back to the start-up one before that storage is freed. */
static void restore_environment(void)
{
  size_t n = 0;
  while (environ && environ[n])
    n++;
  if (n == baseline_environment.size() - 1
      && std::equal(environ, environ + n, baseline_environment.begin()))
    return;
  clearenv();
  for (char *setting : baseline_environment)
    if (setting)
      putenv(setting);
}

/* ---- the run ---- */

static char scratch_dir[] = "/tmp/zorb-fuzz-XXXXXX";
static int report_fd = -1;

static sigjmp_buf exit_jump;
static bool exited;
static bool in_compilation;
static int exit_status;

static char *compilation_stack_top;

static void harness_exit_hook(int status)
{
  if (!in_compilation)
    return;
  tracking = false;
  __builtin_unwind_init();   /* callee-saved registers to the stack */
  char here;
  /* Not on the compilation's stack (a handler on an alternate stack):
     nothing to copy. */
  size_t depth = (size_t) (compilation_stack_top - &here);
  if (&here < compilation_stack_top && depth < ((size_t) 1 << 28)) {
    exited_stack.resize(depth);
    copy_words(exited_stack.data(), &here, depth);
  }
  exit_status = status;
  siglongjmp(exit_jump, 1);
}

/* What waits for libFuzzer's own set-up, which comes after
   LLVMFuzzerInitialize: the streams it opens (its output) and its
   -close_fd_mask.  Returns a descriptor of the starting directory. */
static int first_run_set_up(void)
{
  for (FILE *f = _IO_list_all; f && baseline_stream_count < 64; f = f->_chain)
    baseline_streams[baseline_stream_count++] = f;
  /* Diagnostics thrown away need not cost a write each. */
  struct stat error_status, null_status;
  static char error_buffer[1 << 16];
  if (fstat(2, &error_status) == 0 && stat("/dev/null", &null_status) == 0
      && error_status.st_rdev == null_status.st_rdev && S_ISCHR(error_status.st_mode))
    setvbuf(stderr, error_buffer, _IOFBF, sizeof error_buffer);
  return open(".", O_RDONLY | O_DIRECTORY);
}

int fuzz_run_compilation(int (*entry)(int, char **), char **argv)
{
  int argc = 0;
  while (argv[argc])
    argc++;
  static int status;
  exited = false;
  /* The compilation runs in the scratch directory; libFuzzer's own files
     stay relative to the directory it was started in. */
  static int home = -1;
  if (home < 0)
    home = first_run_set_up();
  if (home < 0 || chdir(scratch_dir) != 0)
    fuzz_fail("cannot enter the scratch directory", strerror(errno));
  char top;
  compilation_stack_top = &top;
  in_compilation = true;
  tracking = true;
  if (sigsetjmp(exit_jump, 1) == 0)
    status = entry(argc, argv);
  else {
    status = exit_status;
    exited = true;
  }
  tracking = false;
  in_compilation = false;
  if (fchdir(home) != 0)
    fuzz_fail("cannot leave the scratch directory", strerror(errno));
  /* The preprocessor's held diagnostics are in a memory stream, which is
     on no list of streams: closed here, before its storage is freed. */
  if (exited)
    cpp_release_held_diagnostics_at_exit();
  fflush(stdout);
  fflush(stderr);
  close_left_streams(exited);
  restore_environment();
  /* The heap's batches of pages are mapped, not allocated: the restore of
     its state forgets them, so they are given back here, after the blocks
     that only they hold are freed. */
  static std::vector<void *> batches;
  size_t count = kol_mapped_batches(batches.data(), batches.size());
  if (count > batches.size()) {
    batches.resize(count);
    kol_mapped_batches(batches.data(), count);
  }
  check_and_free_blocks();
  for (size_t i = 0; i < count; i++)
    kol_unmap_batch(batches[i]);
  restore_state_sections();
  return status;
}

int fuzz_compile_input(int (*entry)(int, char **), std::vector<const char *> words)
{
  for (const char *word : {"-o", "/dev/null", "input.c"})
    words.push_back(word);
  words.push_back(nullptr);
  return fuzz_run_compilation(entry, (char **) words.data());
}

bool fuzz_last_run_exited(void)
{
  return exited;
}

/* ---- set-up, scratch directory ---- */

const uint64_t fuzz_token_limit = 1 << 18;

const char *fuzz_scratch_dir(void)
{
  return scratch_dir;
}

static int remove_entry(const char *path, const struct stat *, int, FTW *)
{
  return remove(path);
}

static void remove_scratch_dir(void)
{
  nftw(scratch_dir, remove_entry, 16, FTW_DEPTH | FTW_PHYS);
}

static void make_scratch_dir(void)
{
  if (!mkdtemp(scratch_dir))
    fuzz_fail("cannot make the scratch directory", strerror(errno));
  atexit(remove_scratch_dir);
  std::string tmp = std::string(scratch_dir) + "/tmp";
  if (mkdir(tmp.c_str(), 0700) != 0)
    fuzz_fail("cannot set up the scratch directory", strerror(errno));
  setenv("TMPDIR", tmp.c_str(), 1);
  /* A fixed zone: without TZ the C library reads the zone file again on
     each local-time call and keeps new storage each time. */
  setenv("TZ", "UTC0", 1);
}

/* An internal error is a finding whichever routine reports it (a failed
   consistency check, an operand the output cannot print, a fatal
   signal): the compilation would exit with the bug-report request, which
   the harness would take for an ordinary exit. */
static void harness_internal_error(const char *format, va_list *args)
{
  char text[512];
  va_list copy;
  va_copy(copy, *args);
  vsnprintf(text, sizeof text, format, copy);
  va_end(copy);
  fuzz_fail("internal compiler error", text);
}

void fuzz_harness_init(void)
{
  static bool done;
  if (done)
    return;
  done = true;
  harness_thread = pthread_self();
  /* Standard error as it is now: libFuzzer's -close_fd_mask closes it later. */
  report_fd = dup(2);
  make_scratch_dir();
  int null_fd = open("/dev/null", O_RDWR);
  if (null_fd < 0 || dup2(null_fd, 0) < 0 || dup2(null_fd, 1) < 0)
    fuzz_fail("cannot point standard input and output at /dev/null", nullptr);
  close(null_fd);
  for (char **e = environ; e && *e; e++)
    baseline_environment.push_back(*e);
  baseline_environment.push_back(nullptr);
  tracked_capacity = 1 << 14;
  tracked = new_table(tracked_capacity);
  __sanitizer_install_malloc_and_free_hooks(malloc_hook, free_hook);
  exit_cleanup_hook = harness_exit_hook;
  /* Input can preprocess to text exponential in its size (a macro using
     its argument twice, nested deep): the time and memory that takes are
     the input's, not a fault, and would show as timeouts and running out
     of memory.  The bound stops such input within a few seconds; input
     that does not multiply its text stays far below it (the biggest seed,
     14 KB, makes fewer than 20,000). */
  cpp_token_limit = fuzz_token_limit;
  set_internal_error_hook(harness_internal_error);
  find_state_sections();
  /* Each compilation's batches are unmapped after it: none may come from
     before the state is saved. */
  if (kol_mapped_batches(nullptr, 0) != 0)
    fuzz_fail("the heap has pages before the first compilation", nullptr);
  save_state_sections();
}

/* Every target's set-up. */
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
  fuzz_harness_init();
  return 0;
}

void fuzz_write_file(const char *name, const uint8_t *data, size_t size)
{
  std::string path = std::string(scratch_dir) + "/" + name;
  FILE *f = fopen(path.c_str(), "wb");
  if (!f || fwrite(data, 1, size, f) != size || fclose(f) != 0)
    fuzz_fail("cannot write a scratch file", name);
}

void fuzz_fail(const char *what, const char *detail)
{
  std::string text = std::string("==fuzz harness== ") + what;
  if (detail)
    text += std::string(": ") + detail;
  text += "\n";
  if (write(report_fd >= 0 ? report_fd : 2, text.data(), text.size()) < 0)
    text.clear();
  abort();
}
