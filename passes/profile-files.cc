/* passes/profile-files.cc: the profile data files: the sign-magnitude
   number codec, string records, opening and closing the .bb, .bbg and .da
   files of a source file, and the profiling statistics of the dump. */
#include "passes/passes-internal.h"
#include "base/base.h"

#include <string.h>

profile_file_state profile_state;

// Stores VALUE as WIDTH bytes, lowest first, with the sign in the top bit of the last byte. -300
// in 4 bytes is 2c 01 00 80. Returns 0 on success, and 1 without touching BUFFER when the width is
// below 1 or the number does not fit.
int store_profile_number(int64_t value, unsigned char *buffer, int width)
{
  if (width < 1)
    return 1;
  // Negated as unsigned, because the magnitude of the smallest int64_t does not fit the signed
  // type.
  uint64_t magnitude = value < 0 ? -(uint64_t) value : (uint64_t) value;
  // One bit goes to the sign: 4 bytes leave 31 bits. From 9 bytes on the whole magnitude fits, and
  // the test below must be skipped because a shift by 64 is undefined.
  int bits = width >= 9 ? 64 : 8 * width - 1;
  if (bits < 64 && (magnitude >> bits) != 0)
    return 1;
  for (int i = 0; i < width; i++) {
    buffer[i] = i < 8 ? (unsigned char) (magnitude & 0xff) : 0;
    magnitude = i < 8 ? magnitude >> 8 : 0;
  }
  if (value < 0)
    buffer[width - 1] |= 0x80;
  return 0;
}

// The inverse of store_profile_number. On failure *VALUE is left as it was.
int fetch_profile_number(const unsigned char *buffer, int width, int64_t *value)
{
  if (width < 1)
    return 1;
  // Bytes past the eighth can hold nothing but the sign; other bits there would not fit the
  // result.
  for (int i = 8; i < width; i++)
    if ((i == width - 1 ? buffer[i] & 0x7f : buffer[i]) != 0)
      return 1;
  int low = width < 8 ? width : 8;
  uint64_t magnitude = 0;
  for (int i = low - 1; i >= 0; i--) {
    unsigned byte = buffer[i];
    // The sign bit is masked out when the last byte is among those that carry the magnitude.
    if (i == width - 1)
      byte &= 0x7f;
    magnitude = (magnitude << 8) | byte;
  }
  // A set sign on a zero magnitude reads as plain 0.
  bool negative = (buffer[width - 1] & 0x80) != 0;
  *value = negative && magnitude ? (int64_t) -magnitude : (int64_t) magnitude;
  return 0;
}

// Returns 0 on success, like the codec. A number that does not fit its width is refused before a
// byte is written.
int write_profile_number(int64_t value, FILE *stream, int width)
{
  unsigned char buffer[10];
  if (width < 1 || width > 10 || store_profile_number(value, buffer, width))
    return 1;
  return fwrite(buffer, 1, (size_t) width, stream) != (size_t) width;
}

int read_profile_number(int64_t *value, FILE *stream, int width)
{
  unsigned char buffer[10];
  if (width < 1 || width > 10)
    return 1;
  // A short read fails and leaves *VALUE alone, so a caller that set it to 0 beforehand goes on
  // with 0.
  if (fread(buffer, 1, (size_t) width, stream) != (size_t) width)
    return 1;
  return fetch_profile_number(buffer, width, value);
}

// The record is the marker, the string with its terminating zero, padding to a multiple of 4, and
// the marker again. "main" takes 5 bytes and 3 of padding; "abc" takes 4 and needs none.
void write_profile_string_record(FILE *stream, const char *string, int64_t marker)
{
  static const char zeros[4] = {0, 0, 0, 0};
  size_t length = strlen(string) + 1;
  write_profile_number(marker, stream, 4);
  fwrite(string, 1, length, stream);
  if (length % 4)
    fwrite(zeros, 1, 4 - length % 4, stream);
  write_profile_number(marker, stream, 4);
}

int64_t instrumented_arc_count(void)
{
  return profile_state.stats.instrumented_arcs;
}

/* The dump base name without its suffix, followed by EXTENSION. */
static char *profile_file_name(const char *extension)
{
  const char *base = dump_name_base ? dump_name_base : "";
  size_t n = strlen(base);
  // Dropping a suffix only shortens the name, so room for the full base and the extension is
  // enough. The caller frees the result.
  char *name = (char *) malloc_or_exit(n + strlen(extension) + 1);
  memcpy(name, base, n + 1);
  drop_file_suffix(name, n);
  strcat(name, extension);
  return name;
}

static FILE *create_profile_file(const char *extension)
{
  char *name = profile_file_name(extension);
  FILE *stream = open_output_file(name, 0);
  if (!stream)
    fatal_system_error("can't open %s", name);
  free(name);
  return stream;
}

// A missing .da file is no error: da_stream stays null, and read_arc_counts then takes the counts
// as zero.
static void open_count_file(void)
{
  char *name = profile_file_name(".da");
  profile_state.da_stream = fopen(name, "rb");
  if (!profile_state.da_stream)
    report_warning("file %s not found, execution counts assumed to be zero", name);
  else {
    note_file_read(fileno(profile_state.da_stream));
    int64_t ignored;
    // The file starts with an 8-byte number that is not an arc count. It has to be consumed here
    // so that the next read yields the first count.
    read_profile_number(&ignored, profile_state.da_stream, 8);
  }
  free(name);
}

void profile_files_open(void)
{
  if (flag_test_coverage) {
    profile_state.bb_stream = create_profile_file(".bb");
    profile_state.bbg_stream = create_profile_file(".bbg");
    free(profile_state.last_bb_file_name);
    // With no name remembered, the first line note will write a file name record.
    profile_state.last_bb_file_name = nullptr;
  }
  if (flag_branch_probabilities)
    open_count_file();
  if (flag_profile_arcs)
    make_counter_label();
  // Counter numbers start from stats.instrumented_arcs, so clearing the statistics also restarts
  // the numbering at 0.
  memset(&profile_state.stats, 0, sizeof profile_state.stats);
}

// Clearing the pointer makes a second close harmless, and lets profile_files_abandon run whatever
// files were opened.
static void close_stream(FILE **stream)
{
  if (*stream)
    fclose(*stream);
  *stream = nullptr;
}

/* The .da file must hold exactly the numbers that were read. */
static void check_count_file_end(void)
{
  FILE *da = profile_state.da_stream;
  int64_t extra;
  // The end-of-file flag is set by a read that ran short, not by one that took the last byte.
  // After an exact read it is still clear, and the extra read below is the one that must fail.
  if (feof(da))
    report_error(".da file contents exhausted too early");
  if (read_profile_number(&extra, da, 8) == 0)
    report_error(".da file contents not exhausted");
}

void write_branch_range_lines(FILE *stream, int64_t total, const int64_t *buckets)
{
  for (int i = 0; i < 10; i++)
    fprintf(stream, "%d%% branches in range %d-%d%%\n",
            (int) ((buckets[i] + buckets[19 - i]) * 100 / total), 5 * i, 5 * i + 5);
}

static void write_profile_statistics(FILE *stream)
{
  const profile_statistics &s = profile_state.stats;
  fputs("\n", stream);
  fprintf(stream, "Total number of blocks: %d\n", (int) s.blocks);
  fprintf(stream, "Total number of edges: %d\n", (int) s.edges);
  fprintf(stream, "Total number of ignored edges: %d\n", (int) s.ignored_edges);
  fprintf(stream, "Total number of instrumented edges: %d\n", (int) s.instrumented_arcs);
  fprintf(stream, "Total number of blocks created: %d\n", (int) s.blocks_created);
  fprintf(stream, "Total number of graph solution passes: %d\n", (int) s.solution_passes);
  // Rounded to the nearest: 7 passes over 2 functions print as (7 + 1) / 2 = 4.
  if (s.functions)
    fprintf(stream, "Average number of graph solution passes: %d\n",
            (int) ((s.solution_passes + s.functions / 2) / s.functions));
  fprintf(stream, "Total number of branches: %d\n", (int) s.branches);
  fprintf(stream, "Total number of branches never executed: %d\n", (int) s.never_executed);
  if (s.branches)
    write_branch_range_lines(stream, s.branches, s.buckets);
}

/* A compilation that stops after parsing (-fsyntax-only) wrote and read
   nothing: its files are closed without the check of the count file's
   end and without the statistics. */
void profile_files_abandon(void)
{
  close_stream(&profile_state.bb_stream);
  close_stream(&profile_state.bbg_stream);
  close_stream(&profile_state.da_stream);
  free(profile_state.last_bb_file_name);
  profile_state.last_bb_file_name = nullptr;
}

void profile_files_close(void)
{
  if (flag_test_coverage) {
    close_stream(&profile_state.bb_stream);
    close_stream(&profile_state.bbg_stream);
    free(profile_state.last_bb_file_name);
    profile_state.last_bb_file_name = nullptr;
  }
  // The stream is null when the file was not found, and then there is no end to check.
  if (flag_branch_probabilities && profile_state.da_stream) {
    check_count_file_end();
    close_stream(&profile_state.da_stream);
  }
  if (dump_stream)
    write_profile_statistics(dump_stream);
}
