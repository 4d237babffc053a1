/* tests/fuzz/fuzz-driver.cc: fuzz target of the driver: the input split at
   NUL bytes is the command line, run in the scratch directory beside one
   small C file; afterwards no file the command line does not name as an
   output may have been created, changed or removed. */
#include "tests/fuzz/harness.h"
#include "driver/driver.h"

#include <dirent.h>
#include <sys/stat.h>

#include <string>
#include <vector>

static const char source_name[] = "a.c";
static const char source_text[] = "int f(int x)\n{\n  return x + 1;\n}\n";
enum { max_words = 256 };

struct file_state {
  std::string name;
  struct stat status;
};

static std::vector<file_state> list_directory(const char *dir)
{
  std::vector<file_state> files;
  DIR *d = opendir(dir);
  if (!d)
    fuzz_fail("cannot list the scratch directory", dir);
  while (dirent *e = readdir(d)) {
    if (strcmp(e->d_name, ".") == 0 || strcmp(e->d_name, "..") == 0)
      continue;
    file_state f{std::string(dir) + "/" + e->d_name, {}};
    lstat(f.name.c_str(), &f.status);
    files.push_back(f);
  }
  closedir(d);
  return files;
}

static struct stat source_status;

static std::string source_path(void)
{
  return std::string(fuzz_scratch_dir()) + "/" + source_name;
}

static void make_source_file(void)
{
  fuzz_write_file(source_name, (const uint8_t *) source_text, sizeof source_text - 1);
  lstat(source_path().c_str(), &source_status);
}

/* Words that name an output file in the next word. */
static bool names_output_next(const std::string &word)
{
  static const char *const options[] = {"-o", "-MF", "-aux-info", "-Xpreprocessor",
                                        "-Xassembler", "-Xlinker"};
  for (const char *option : options)
    if (word == option)
      return true;
  return false;
}

/* The source may change or go only when a word names it as an output:
   after an option taking a file, or inside a longer word (-oa.c, -Wp,-MF,a.c). */
static bool source_named_as_output(const std::vector<std::string> &words)
{
  for (size_t i = 0; i < words.size(); i++) {
    if (words[i] == source_name)
      continue;
    if (words[i].find(source_name) != std::string::npos)
      return true;
  }
  for (size_t i = 1; i < words.size(); i++)
    if (words[i] == source_name && names_output_next(words[i - 1]))
      return true;
  return false;
}

/* An empty dump base names the dumps ".NN.pass". */
static bool empty_dump_base(const std::vector<std::string> &words)
{
  for (size_t i = 0; i < words.size(); i++) {
    if (words[i] == "--dumpbase=")
      return true;
    if ((words[i] == "-dumpbase" || words[i] == "--dumpbase") && i + 1 < words.size()
        && words[i + 1].empty())
      return true;
  }
  return false;
}

/* The name without its last suffix ("x.c.00.rtl" -> "x.c.00", ".d" -> ""). */
static std::string without_suffix(const std::string &name)
{
  size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

/* A new file is an output of the command when the command line names it
   (as a word or inside one), when it is named after the source (a.s, a.i,
   a.c.00.rtl), or when it is a named output with another suffix (the
   dependency file of -o x.i is x.d) or after a word (dump bases). */
static bool new_file_named(const std::string &name, const std::vector<std::string> &words)
{
  if (name.rfind("a.", 0) == 0)
    return true;
  if (name[0] == '.' && empty_dump_base(words))
    return true;
  std::string stem = name.substr(0, name.find('.'));
  std::string base = without_suffix(name);
  for (const std::string &word : words) {
    if (word.find(name) != std::string::npos || without_suffix(word) == base)
      return true;
    if (!stem.empty() && word.find(stem) != std::string::npos)
      return true;
  }
  return false;
}

static std::string describe(const std::vector<std::string> &words)
{
  std::string text;
  for (const std::string &w : words)
    text += " '" + w + "'";
  return text;
}

static bool source_unchanged(void)
{
  struct stat now;
  if (lstat(source_path().c_str(), &now) != 0)
    return false;
  if (now.st_ino != source_status.st_ino || now.st_size != source_status.st_size
      || now.st_mtim.tv_sec != source_status.st_mtim.tv_sec
      || now.st_mtim.tv_nsec != source_status.st_mtim.tv_nsec)
    return false;
  FILE *f = fopen(source_path().c_str(), "rb");
  char text[sizeof source_text];
  size_t got = f ? fread(text, 1, sizeof text, f) : 0;
  if (f)
    fclose(f);
  return got == sizeof source_text - 1 && memcmp(text, source_text, got) == 0;
}

/* Checks the scratch directory after a run and puts it back. */
static void check_files(const std::vector<std::string> &words, bool returned)
{
  std::string scratch = fuzz_scratch_dir();
  bool source_ok = source_unchanged();
  if (!source_ok && !source_named_as_output(words))
    fuzz_fail("the source file was changed or removed by", describe(words).c_str());
  for (const file_state &f : list_directory(scratch.c_str())) {
    std::string name = f.name.substr(scratch.size() + 1);
    if (name == source_name || name == "tmp")
      continue;
    if (!new_file_named(name, words))
      fuzz_fail(("file '" + name + "' created by").c_str(), describe(words).c_str());
    remove(f.name.c_str());
  }
  for (const file_state &f : list_directory((scratch + "/tmp").c_str())) {
    if (returned)
      fuzz_fail(("temporary file '" + f.name + "' left by").c_str(), describe(words).c_str());
    remove(f.name.c_str());
  }
  if (!source_ok)
    make_source_file();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
  if (source_status.st_ino == 0)
    make_source_file();
  std::vector<std::string> words;
  const char *p = (const char *) data, *end = p + size;
  while (p < end && words.size() < max_words) {
    const char *nul = (const char *) memchr(p, 0, end - p);
    const char *stop = nul ? nul : end;
    words.emplace_back(p, stop);
    p = stop + 1;
  }
  /* Paths reach outside the scratch directory: such inputs are skipped. */
  for (const std::string &word : words)
    if (word.find('/') != std::string::npos)
      return 0;
  std::vector<char *> argv = {(char *) "zorb"};
  for (std::string &word : words)
    argv.push_back(word.data());
  argv.push_back(nullptr);
  fuzz_run_compilation(driver_main, argv.data());
  check_files(words, !fuzz_last_run_exited());
  return 0;
}
