/* signal.h: signal handlers and raise, on the system's signals. */
#ifndef _SIGNAL_H
#define _SIGNAL_H
/* Declares how a program installs a handler for a signal and raises one itself, with the signal
   numbers and the special handler values. */
typedef int sig_atomic_t;
#define SIG_DFL ((void (*)(int)) 0)
#define SIG_IGN ((void (*)(int)) 1)
/* Marks failure in signal's result; it must be compared, never called. */
#define SIG_ERR ((void (*)(int)) -1)
#define SIGHUP 1
#define SIGINT 2
#define SIGQUIT 3
#define SIGILL 4
#define SIGTRAP 5
#define SIGABRT 6
#define SIGBUS 7
#define SIGFPE 8
#define SIGKILL 9
#define SIGUSR1 10
#define SIGSEGV 11
#define SIGUSR2 12
#define SIGPIPE 13
#define SIGALRM 14
#define SIGTERM 15
#define SIGCHLD 17
/* Takes a handler and returns the previous one, so a caller can put it back later. */
void (*signal(int sig, void (*handler)(int)))(int);
int raise(int sig);
#endif
