/* support/host.cc: the host-call layer: POSIX-style file calls answered
   over the C library's streams, with the fixed answers the driver and the
   preprocessor are written against, and read-only mappings of input files. */
#include "support/support.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

FILE *host_stream_table[host_stream_slots];

/* Mode text for the low three bits of the access flags. */
static const char *host_open_mode(int flags)
{
  switch (flags & 7) {
  case host_open_read:       return "r";
  case host_open_write:      return "w";
  case host_open_read_write: return "r+";
  default:                   return "";
  }
}

static bool host_slot_valid(int fd)
{
  return fd >= host_first_slot && fd < host_stream_slots;
}

int host_open(const char *path, int flags, int creation_mode)
{
  (void) creation_mode;
  for (int fd = host_first_slot; fd < host_stream_slots; fd++) {
    if (host_stream_table[fd])
      continue;
    FILE *stream = fopen(path, host_open_mode(flags));
    if (!stream)
      return -1;
    host_stream_table[fd] = stream;
    /* No output of this process may replace a file it reads. */
    if ((flags & 7) == host_open_read)
      note_file_read(fileno(stream));
    return fd;
  }
  return -1;
}

/* Standard input for descriptors 2 and below; a descriptor with no
   stream reads nothing and says so with -1.  A stream whose error flag is
   set answers -1, so a read error never looks like the end of the file. */
long host_read(int fd, void *buffer, size_t count)
{
  FILE *stream = fd <= 2 ? stdin : host_fd_stream(fd);
  if (!stream)
    return -1;
  size_t got = fread(buffer, 1, count, stream);
  if (ferror(stream))
    return -1;
  return (long) got;
}

long host_write(int fd, const void *buffer, size_t count)
{
  FILE *stream = nullptr;
  if (fd == 1)
    stream = stdout;
  else if (fd == 2)
    stream = stderr;
  else if (fd > 2)
    stream = host_fd_stream(fd);
  if (!stream)
    return 0;
  return (long) fwrite(buffer, 1, count, stream);
}

int host_close(int fd)
{
  if (host_slot_valid(fd) && host_stream_table[fd]) {
    fclose(host_stream_table[fd]);
    host_stream_table[fd] = nullptr;
  }
  return 0;
}

int host_lseek(int fd, long offset, int origin)
{
  FILE *stream = host_fd_stream(fd);
  if (!stream)
    return -1;
  return fseek(stream, offset, origin);
}

FILE *host_fd_stream(int fd)
{
  return host_slot_valid(fd) ? host_stream_table[fd] : nullptr;
}

/* A real answer, unlike host_fstat's: the reader sizes its buffer from it. */
long host_regular_file_size(int fd)
{
  FILE *stream = host_fd_stream(fd);
  struct stat st;
  if (!stream || fstat(fileno(stream), &st) != 0 || !S_ISREG(st.st_mode))
    return -1;
  return (long) st.st_size;
}

/* The bytes mapped, then at least one zero byte: a file mapping's last
   page is zero past the end, and a file whose size is a whole number of
   pages gets an anonymous zero page after it. */
static size_t host_map_span(size_t size)
{
  size_t page = (size_t) sysconf(_SC_PAGESIZE);
  return (size / page + 1) * page;
}

const unsigned char *host_map_file(int fd, size_t size)
{
  FILE *stream = host_fd_stream(fd);
  if (!stream || size == 0)
    return nullptr;
  size_t span = host_map_span(size);
  void *area = mmap(nullptr, span, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (area == MAP_FAILED)
    return nullptr;
  void *text = mmap(area, size, PROT_READ, MAP_PRIVATE | MAP_FIXED | MAP_POPULATE,
                    fileno(stream), 0);
  if (text == MAP_FAILED) {
    munmap(area, span);
    return nullptr;
  }
  return (const unsigned char *) text;
}

void host_unmap_file(const unsigned char *text, size_t size)
{
  if (text)
    munmap((void *) text, host_map_span(size));
}

char *host_buffer_reset(char *buffer, size_t size)
{
  if (size != 0)
    buffer[0] = '\0';
  return buffer;
}

int host_unlink(const char *path)
{
  return remove(path);
}

/* Every name is a regular file of 999,999 bytes, whether it exists or not. */
int host_stat(const char *path, host_file_status *status)
{
  (void) path;
  memset(status, 0, sizeof *status);
  status->size = host_stat_size;
  status->mode = host_mode_regular;
  return 0;
}

int host_fstat(int fd, host_file_status *status)
{
  (void) fd;
  memset(status, 0, sizeof *status);
  return 0;
}

/* No access test ever succeeds. */
int host_access(const char *path, int mode)
{
  (void) path;
  (void) mode;
  return 1;
}

/* Settings are never exported. */
int host_putenv(const char *setting)
{
  (void) setting;
  return 0;
}

/* The directory for temporary files: TMPDIR when set, else the C
   library's default. */
static const char *host_temp_directory(void)
{
  const char *dir = getenv("TMPDIR");
  if (dir && *dir)
    return dir;
  return P_tmpdir;
}

/* The name is made and the file created in one step (mkstemp, mode
   0600), so no other process can take the name between the two.  Null
   (and an empty buffer) when the name does not fit or cannot be made. */
char *host_temp_name(char *buffer)
{
  const char *dir = host_temp_directory();
  const char *sep = dir[strlen(dir) - 1] == '/' ? "" : "/";
  int len = snprintf(buffer, host_temp_name_size, "%s%sccXXXXXX", dir, sep);
  if (len < 0 || len >= host_temp_name_size) {
    buffer[0] = '\0';
    return nullptr;
  }
  int fd = mkstemp(buffer);
  if (fd < 0) {
    buffer[0] = '\0';
    return nullptr;
  }
  close(fd);
  return buffer;
}

int host_temp_open(char *buffer)
{
  if (!host_temp_name(buffer))
    return -1;
  return host_open(buffer, host_open_write);
}
