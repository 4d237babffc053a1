/* The runtime's POSIX calls and temporary files from compiled code:
   descriptors opened, written, positioned and read to the end; the
   status record (kinds, sizes, modes, times) of files, folders and links;
   streams on descriptors; commands run by system; the errors of each
   (errno values).
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O2 %s */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <errno.h>
#include <fcntl.h>
#include <unistd.h>
#include <sys/types.h>
#include <sys/stat.h>
#include <sys/times.h>
#include <sys/time.h>
#include <utime.h>
#include <time.h>

/* The arguments are evaluated before the body runs, so errno still holds the error of the call
   being reported. Its text is printed only for a negative result, and errno is then cleared for
   the next report. */
static void report(const char *what, long r)
{
  printf("%s: %ld %s\n", what, r, r < 0 ? strerror(errno) : "");
  errno = 0;
}

int main(void)
{
  char name[L_tmpnam], other[L_tmpnam], link[L_tmpnam + 8], command[128], buffer[64];
  struct stat s;
  struct utimbuf when;
  struct tms t;
  struct timeval tv;
  FILE *f;
  int fd;
  long n;

  if (!tmpnam(name) || !tmpnam(other) || !strcmp(name, other))
    return 1;
  printf("names %d %d\n", (int) strlen(name) < L_tmpnam, strncmp(name, "/tmp/", 5) == 0);
  report("stat missing", stat(name, &s));
  report("open missing", open(name, O_RDONLY));
  fd = open(name, O_WRONLY | O_CREAT | O_EXCL, 0640);
  printf("opened %d\n", fd > 2);
  /* O_EXCL refuses a name that already exists, so this second open fails. */
  report("open again", open(name, O_WRONLY | O_CREAT | O_EXCL, 0600));
  report("write", write(fd, "0123456789abcdef", 16));
  report("read write-only", read(fd, buffer, 4));
  report("lseek end", lseek(fd, 0, SEEK_END));
  report("lseek bad", lseek(fd, -1, SEEK_SET));
  report("isatty", isatty(fd));
  /* Unlike the mode given to open, this one is not cut by the umask, so the mode printed below is
     predictable: 100604 in octal. */
  report("fchmod", fchmod(fd, 0604));
  report("fchown same", fchown(fd, (uid_t) -1, (gid_t) -1));
  report("fstat", fstat(fd, &s));
  printf("mode %lo size %ld regular %d dir %d link %d\n", (unsigned long) s.st_mode,
         (long) s.st_size, S_ISREG(s.st_mode), S_ISDIR(s.st_mode), S_ISLNK(s.st_mode));
  report("close", close(fd));
  report("close again", close(fd));
  report("fchmod closed", fchmod(fd, 0600));

  fd = open(name, O_RDONLY);
  n = read(fd, buffer, 10);
  buffer[n] = 0;
  printf("read %ld %s\n", n, buffer);
  /* Offset 12 skips "ab" after the ten bytes already read, leaving the four bytes "cdef". */
  report("lseek", lseek(fd, 12, SEEK_SET));
  n = read(fd, buffer, sizeof buffer);
  buffer[n] = 0;
  printf("rest %ld %s\n", n, buffer);
  report("end", read(fd, buffer, sizeof buffer));
  close(fd);

  /* Fixed times, set after the last read, keep the printed values independent of the clock. */
  when.actime = 86400;
  when.modtime = 1000000000;
  report("utime", utime(name, &when));
  stat(name, &s);
  printf("times %ld %ld\n", (long) s.st_atime, (long) s.st_mtime);
  report("utime missing", utime(other, &when));
  report("stat below a file", stat(strcat(strcpy(buffer, name), "/x"), &s));
  report("stat folder", stat("/tmp", &s));
  printf("folder %d\n", S_ISDIR(s.st_mode));

  sprintf(link, "%s.l", name);
  sprintf(command, "ln -s %s %s", name, link);
  report("system", system(command));
  /* lstat describes the link itself, whose size is the length of the path it holds; stat follows
     it to the 16-byte file. */
  report("lstat", lstat(link, &s));
  printf("link %d size %d\n", S_ISLNK(s.st_mode), s.st_size == (long) strlen(name));
  report("stat through", stat(link, &s));
  printf("regular %d size %ld\n", S_ISREG(s.st_mode), (long) s.st_size);
  report("unlink link", unlink(link));
  /* The result is a wait status with the exit code in its second byte: 3 * 256 = 768. */
  printf("exit status %d\n", system("exit 3"));
  printf("shell %d\n", system(0) != 0);

  fd = open(name, O_RDWR | O_APPEND);
  f = fdopen(fd, "a+");
  printf("fdopen %d fileno %d\n", f != 0, fileno(f) == fd);
  fprintf(f, "|%d|", 42);
  /* stat sees only bytes that have left the stream's buffer. Appending "|42|" makes the size 16 +
     4 = 20. */
  fflush(f);
  report("size", (stat(name, &s), s.st_size));
  fclose(f);
  /* fclose also closed fd. The null pointer is turned into -1 so that report prints the error. */
  report("fdopen closed", fdopen(fd, "r") ? 0 : -1);
  report("unlink", unlink(name));
  report("unlink again", unlink(name));
  report("remove missing", remove(name));

  f = tmpfile();
  fputs("temporary", f);
  rewind(f);
  fgets(buffer, sizeof buffer, f);
  /* fgetc must come first, as feof reports only an end that a read has already met. */
  printf("tmpfile %s %d\n", buffer, fgetc(f) == EOF && feof(f));
  fclose(f);

  n = (long) times(&t);
  printf("times %d %d\n", n != -1, t.tms_utime >= 0 && t.tms_stime >= 0);
  report("gettimeofday", gettimeofday(&tv, 0));
  printf("now %d %d\n", tv.tv_sec >= time(0) - 2 && tv.tv_sec <= time(0),
         tv.tv_usec >= 0 && tv.tv_usec < 1000000);
  return 0;
}
