/* unistd.h: the file-descriptor calls of the system. */
#ifndef _UNISTD_H
#define _UNISTD_H
#include <sys/types.h>
/* Declares the descriptor calls, which lib/fd.c passes to the kernel. */
#define STDIN_FILENO 0
#define STDOUT_FILENO 1
#define STDERR_FILENO 2
#ifndef SEEK_SET
/* SEEK_SET guards all three, so a header defining it must define the others. */
#define SEEK_SET 0
#define SEEK_CUR 1
#define SEEK_END 2
#endif
ssize_t read(int fd, void *buffer, size_t n);
ssize_t write(int fd, const void *buffer, size_t n);
off_t lseek(int fd, off_t offset, int whence);
int close(int fd);
int unlink(const char *name);
int isatty(int fd);
#endif
