/* sys/stat.h: file status and permissions.  The record is the runtime's
   own (every field 64 bits), filled from the kernel's. */
#ifndef _SYS_STAT_H
#define _SYS_STAT_H
#include <sys/types.h>
/* Describes a file's status record and its mode bits, with the calls that fill the record by path
   or descriptor and those that change mode and ownership. The file type and the permissions share
   st_mode, so the macros below pick it apart. */
struct stat {
  dev_t st_dev;
  ino_t st_ino;
  mode_t st_mode;
  nlink_t st_nlink;
  uid_t st_uid;
  gid_t st_gid;
  dev_t st_rdev;
  off_t st_size;
  blksize_t st_blksize;
  blkcnt_t st_blocks;
  time_t st_atime;
  time_t st_mtime;
  time_t st_ctime;
};
/* The file type is a number in these four bits, not a set of flags: S_IFSOCK contains the bits of
   S_IFREG and S_IFDIR. Mask with S_IFMT and compare, as the S_IS macros do. */
#define S_IFMT 0170000
#define S_IFSOCK 0140000
#define S_IFLNK 0120000
#define S_IFREG 0100000
#define S_IFBLK 0060000
#define S_IFDIR 0040000
#define S_IFCHR 0020000
#define S_IFIFO 0010000
#define S_ISUID 04000
#define S_ISGID 02000
#define S_ISVTX 01000
#define S_IRWXU 0700
#define S_IRUSR 0400
#define S_IWUSR 0200
#define S_IXUSR 0100
#define S_IRWXG 070
#define S_IRGRP 040
#define S_IWGRP 020
#define S_IXGRP 010
#define S_IRWXO 07
#define S_IROTH 04
#define S_IWOTH 02
#define S_IXOTH 01
#define S_ISREG(m) (((m) & S_IFMT) == S_IFREG)
#define S_ISDIR(m) (((m) & S_IFMT) == S_IFDIR)
#define S_ISCHR(m) (((m) & S_IFMT) == S_IFCHR)
#define S_ISBLK(m) (((m) & S_IFMT) == S_IFBLK)
#define S_ISFIFO(m) (((m) & S_IFMT) == S_IFIFO)
#define S_ISLNK(m) (((m) & S_IFMT) == S_IFLNK)
#define S_ISSOCK(m) (((m) & S_IFMT) == S_IFSOCK)
int stat(const char *name, struct stat *s);
int lstat(const char *name, struct stat *s);
int fstat(int fd, struct stat *s);
int fchmod(int fd, mode_t mode);
int fchown(int fd, uid_t owner, gid_t group);
#endif
