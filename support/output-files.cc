/* support/output-files.cc: outputs written to a temporary file beside
   their final name and renamed into place only when whole, the files this
   process has read (which no output may replace), the removal of
   temporary files on SIGINT, SIGTERM and SIGHUP, and numbers written
   without a format. */
#include "support/support.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

/* An output of this process not yet committed.  TEMP_NAME is null when
   the output is written in place (a device, a pipe: nothing to rename). */
struct pending_output {
  char *final_name;   /* the name the caller asked for */
  char *target_name;  /* what the rename replaces: FINAL_NAME, or what a
                         symbolic link there points to */
  char *temp_name;
  pending_output *next;
};

/* A file by the file system's identity. */
struct file_identity {
  dev_t device;
  ino_t inode;
};

/* An output renamed into place by this process, under its final name. */
struct committed_output {
  char *name;
  file_identity identity;
  committed_output *next;
};

static pending_output *pending_outputs;
/* Read by the signal handler, so changed only with the signals blocked. */
struct removal_entry {
  char *name;
  removal_entry *next;
};
static removal_entry *removals_on_signal;

static file_identity *files_read;
static size_t files_read_count, files_read_size;
static committed_output *committed_outputs;

static const int cleanup_signals[] = {SIGINT, SIGTERM, SIGHUP};

static void block_cleanup_signals(sigset_t *old)
{
  sigset_t set;
  sigemptyset(&set);
  for (int s : cleanup_signals)
    sigaddset(&set, s);
  sigprocmask(SIG_BLOCK, &set, old);
}

static void restore_signal_mask(const sigset_t *old)
{
  sigprocmask(SIG_SETMASK, old, nullptr);
}

/* ---- The files read ---- */

void note_file_read(int descriptor)
{
  struct stat status;
  if (descriptor < 0 || fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))
    return;
  if (files_read_count == files_read_size) {
    files_read_size = files_read_size ? 2 * files_read_size : 16;
    files_read = (file_identity *) realloc_or_exit(files_read,
                                                  files_read_size * sizeof *files_read);
  }
  files_read[files_read_count++] = {status.st_dev, status.st_ino};
}

static bool identity_was_read(const struct stat &status)
{
  for (size_t i = 0; i < files_read_count; i++)
    if (files_read[i].device == status.st_dev && files_read[i].inode == status.st_ino)
      return true;
  return false;
}

int output_replaces_file_read(const char *name)
{
  struct stat status;
  return stat(name, &status) == 0 && S_ISREG(status.st_mode) && identity_was_read(status);
}

/* ---- Pending outputs ---- */

static pending_output *find_pending(const char *name)
{
  for (pending_output *p = pending_outputs; p; p = p->next)
    if (strcmp(p->final_name, name) == 0)
      return p;
  return nullptr;
}

/* The mode a new file gets from fopen: 0666 less the umask. */
static mode_t creation_mode(void)
{
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

/* Copies what NAME holds to DESCRIPTOR (an output opened for appending
   starts with the earlier text).  A file that does not exist is empty. */
static bool copy_existing_text(const char *name, int descriptor)
{
  int in = open(name, O_RDONLY);
  if (in < 0)
    return errno == ENOENT;
  char buffer[1 << 14];
  ssize_t n;
  bool ok = true;
  while (ok && (n = read(in, buffer, sizeof buffer)) != 0) {
    if (n < 0) {
      ok = errno == EINTR;
      continue;
    }
    for (ssize_t done = 0; ok && done < n;) {
      ssize_t w = write(descriptor, buffer + done, n - done);
      if (w < 0)
        ok = errno == EINTR;
      else
        done += w;
    }
  }
  int saved = errno;
  close(in);
  errno = saved;
  return ok;
}

/* A temporary file created exclusively in the directory of TARGET, named
   after it when the name fits ("x.s.Ab12Cd") and "zorbAb12Cd" there
   otherwise.  Its name goes to *TEMP_NAME. */
static int create_temp_beside(const char *target, char **temp_name)
{
  char *name = join_strings(target, ".XXXXXX", (char *) nullptr);
  int descriptor = mkstemp(name);
  if (descriptor < 0 && errno == ENAMETOOLONG) {
    free(name);
    const char *slash = strrchr(target, '/');
    size_t dir_length = slash ? (size_t) (slash - target) + 1 : 0;
    name = (char *) malloc_or_exit(dir_length + sizeof "zorbXXXXXX");
    memcpy(name, target, dir_length);
    memcpy(name + dir_length, "zorbXXXXXX", sizeof "zorbXXXXXX");
    descriptor = mkstemp(name);
  }
  if (descriptor < 0) {
    int saved = errno;
    free(name);
    errno = saved;
    return -1;
  }
  *temp_name = name;
  return descriptor;
}

/* Where the rename goes: through a symbolic link to the file it names,
   so the link stays. */
static char *rename_target(const char *name)
{
  struct stat link_status;
  if (lstat(name, &link_status) == 0 && S_ISLNK(link_status.st_mode)) {
    char *resolved = realpath(name, nullptr);
    if (resolved) {
      char *copy = strdup_or_exit(resolved);
      free(resolved);
      return copy;
    }
  }
  return strdup_or_exit(name);
}

static pending_output *new_pending(const char *name)
{
  pending_output *p = (pending_output *) malloc_or_exit(sizeof *p);
  p->final_name = strdup_or_exit(name);
  p->target_name = rename_target(name);
  p->temp_name = nullptr;
  return p;
}

static void free_pending(pending_output *p)
{
  free(p->final_name);
  free(p->target_name);
  free(p->temp_name);
  free(p);
}

static void push_pending(pending_output *p)
{
  sigset_t old;
  block_cleanup_signals(&old);
  p->next = pending_outputs;
  pending_outputs = p;
  restore_signal_mask(&old);
}

/* Makes the temporary file of a new output; null with errno set when it
   cannot be made. */
static FILE *start_output(const char *name, bool append)
{
  pending_output *p = new_pending(name);
  struct stat status;
  bool exists = stat(p->target_name, &status) == 0;
  if ((exists && !S_ISREG(status.st_mode)) || strncmp(name, "/dev/", 5) == 0
      || strncmp(name, "/proc/", 6) == 0) {
    /* A device or a pipe is written where it is, and so is a name such as
       /dev/stdout, whatever it stands for. */
    FILE *stream = fopen(name, append ? "a" : "w");
    if (!stream) {
      int saved = errno;
      free_pending(p);
      errno = saved;
      return nullptr;
    }
    push_pending(p);
    return stream;
  }
  sigset_t old;
  block_cleanup_signals(&old);
  int descriptor = create_temp_beside(p->target_name, &p->temp_name);
  if (descriptor >= 0) {
    p->next = pending_outputs;
    pending_outputs = p;
  }
  restore_signal_mask(&old);
  if (descriptor < 0) {
    int saved = errno;
    free_pending(p);
    errno = saved;
    return nullptr;
  }
  /* The file gets the permissions it would have had written in place. */
  fchmod(descriptor, exists ? status.st_mode & 0777 : creation_mode());
  if (append && exists && !copy_existing_text(p->target_name, descriptor)) {
    int saved = errno;
    close(descriptor);
    errno = saved;
    return nullptr;
  }
  FILE *stream = fdopen(descriptor, append ? "a" : "w");
  if (!stream) {
    int saved = errno;
    close(descriptor);
    errno = saved;
  }
  return stream;
}

FILE *open_output_file(const char *name, int append)
{
  if (!*name) {
    errno = ENOENT;
    return nullptr;
  }
  pending_output *p = find_pending(name);
  if (!p)
    return start_output(name, append);
  if (!p->temp_name)
    return fopen(name, append ? "a" : "w");
  return fopen(p->temp_name, append ? "a" : "w");
}

static void remember_committed(const char *name, const struct stat &status)
{
  committed_output *c = (committed_output *) malloc_or_exit(sizeof *c);
  c->name = strdup_or_exit(name);
  c->identity = {status.st_dev, status.st_ino};
  c->next = committed_outputs;
  committed_outputs = c;
}

/* Takes the whole list off, with the signals blocked. */
static pending_output *take_pending(void)
{
  sigset_t old;
  block_cleanup_signals(&old);
  pending_output *list = pending_outputs;
  restore_signal_mask(&old);
  return list;
}

static void drop_pending(pending_output *p)
{
  sigset_t old;
  block_cleanup_signals(&old);
  pending_output **link = &pending_outputs;
  while (*link != p)
    link = &(*link)->next;
  *link = p->next;
  restore_signal_mask(&old);
  if (p->temp_name)
    unlink(p->temp_name);
  free_pending(p);
}

const char *commit_output_files(int *refused)
{
  static char *failed_name;
  free(failed_name);
  failed_name = nullptr;
  *refused = 0;
  for (pending_output *p = take_pending(); p; p = take_pending()) {
    if (!failed_name && p->temp_name) {
      struct stat status;
      if (output_replaces_file_read(p->target_name)) {
        *refused = 1;
        failed_name = strdup_or_exit(p->final_name);
      } else if (rename(p->temp_name, p->target_name) != 0) {
        int saved = errno;
        failed_name = strdup_or_exit(p->final_name);
        unlink(p->temp_name);
        errno = saved;
      } else {
        free(p->temp_name);
        p->temp_name = nullptr;
        if (stat(p->target_name, &status) == 0)
          remember_committed(p->final_name, status);
      }
    }
    int saved = errno;
    drop_pending(p);
    errno = saved;
  }
  return failed_name;
}

void discard_output_files(void)
{
  for (pending_output *p = take_pending(); p; p = take_pending())
    drop_pending(p);
}

int is_committed_output(const char *name)
{
  struct stat status;
  if (stat(name, &status) != 0)
    return 0;
  for (committed_output *c = committed_outputs; c; c = c->next)
    if (strcmp(c->name, name) == 0 && c->identity.device == status.st_dev
        && c->identity.inode == status.st_ino)
      return 1;
  return 0;
}

/* ---- Removal on a signal ---- */

void remove_on_signal(const char *name)
{
  removal_entry *e = (removal_entry *) malloc_or_exit(sizeof *e);
  e->name = strdup_or_exit(name);
  sigset_t old;
  block_cleanup_signals(&old);
  e->next = removals_on_signal;
  removals_on_signal = e;
  restore_signal_mask(&old);
}

void forget_removals_on_signal(void)
{
  sigset_t old;
  block_cleanup_signals(&old);
  removal_entry *list = removals_on_signal;
  removals_on_signal = nullptr;
  restore_signal_mask(&old);
  for (removal_entry *e = list, *next; e; e = next) {
    next = e->next;
    free(e->name);
    free(e);
  }
}

/* Only calls that are safe in a signal handler: the temporary outputs go,
   then the registered temporary files that are regular files, and the
   signal is raised again with its default action, so the process ends
   with the signal's status. */
static void remove_files_on_signal(int signal_number)
{
  for (pending_output *p = pending_outputs; p; p = p->next)
    if (p->temp_name)
      unlink(p->temp_name);
  for (removal_entry *e = removals_on_signal; e; e = e->next) {
    struct stat status;
    if (lstat(e->name, &status) == 0 && S_ISREG(status.st_mode))
      unlink(e->name);
  }
  signal(signal_number, SIG_DFL);
  raise(signal_number);
}

void install_removal_on_signals(void)
{
  for (int s : cleanup_signals) {
    struct sigaction current;
    /* A signal ignored stays ignored, and one that the host program handles
       (the fuzz harness running the driver in its process) stays its. */
    if (sigaction(s, nullptr, &current) != 0 || (current.sa_flags & SA_SIGINFO)
        || current.sa_handler != SIG_DFL)
      continue;
    struct sigaction action;
    memset(&action, 0, sizeof action);
    action.sa_handler = remove_files_on_signal;
    sigemptyset(&action.sa_mask);
    for (int t : cleanup_signals)
      sigaddset(&action.sa_mask, t);
    sigaction(s, &action, nullptr);
  }
}

char *decimal_text(char (&digits)[24], long value)
{
  char *p = digits + sizeof digits;
  unsigned long magnitude = value < 0 ? 0ul - (unsigned long) value : (unsigned long) value;
  do {
    *--p = (char) ('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude);
  if (value < 0)
    *--p = '-';
  return p;
}

void write_decimal_unlocked(FILE *stream, long value)
{
  /* The digits end a block with room for an 8-byte copy from any of
     them. */
  enum { COPY_BLOCK = 8 };
  struct padded_digits {
    char digits[24];
    char pad[COPY_BLOCK];
  } text;
  char *p = decimal_text(text.digits, value);
  char *end = text.digits + sizeof text.digits;
  /* Most numbers are short: one block copy into the stream's buffer. */
  if (end - p <= COPY_BLOCK && put_block_in_buffer(stream, p, size_t(end - p), COPY_BLOCK))
    return;
  /* A few characters: cheaper one by one into the buffer than through a
     block write. */
  for (; p < end; p++)
    put_char(*p, stream);
}
