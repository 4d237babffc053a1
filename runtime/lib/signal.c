/* runtime/lib/signal.c: signal and raise.  The kernel calls a handler
   with the signal number where the C calling convention of the system
   puts it; the entry stub (runtime/stubs/signal.s) hands it on to
   __signal_dispatch, which calls the program's handler from the table. */
#include <signal.h>
#include <errno.h>
#include "runtime.h"

#define SIGNALS 65
#define SA_RESTORER 0x04000000L
#define SA_RESTART 0x10000000L

/* runtime/stubs/signal.s */
void __signal_entry(void);
void __signal_return(void);

static void (*handlers[SIGNALS])(int);

void __signal_dispatch(long sig)
{
  if (sig > 0 && sig < SIGNALS && handlers[sig])
    handlers[sig]((int) sig);
}

/* Handlers stay installed and the signal is held while its handler runs;
   interrupted system calls restart. */
void (*signal(int sig, void (*handler)(int)))(int)
{
  long action[4], old[4];
  void (*previous)(int);
  if (sig <= 0 || sig >= SIGNALS || handler == SIG_ERR) {
    errno = EINVAL;
    return SIG_ERR;
  }
  action[0] = handler == SIG_DFL || handler == SIG_IGN ? (long) handler : (long) __signal_entry;
  action[1] = SA_RESTORER | SA_RESTART;
  action[2] = (long) __signal_return;
  action[3] = 0;
  previous = handlers[sig];
  handlers[sig] = handler;
  if (__sys_result(__syscall6(13, sig, (long) action, (long) old, 8, 0, 0)) < 0) {
    handlers[sig] = previous;
    return SIG_ERR;
  }
  if (old[0] != (long) __signal_entry)
    return (void (*)(int)) old[0];
  return previous;
}

int raise(int sig)
{
  long pid = __syscall6(39, 0, 0, 0, 0, 0, 0);
  return __sys_result(__syscall6(62, pid, sig, 0, 0, 0, 0)) < 0 ? -1 : 0;
}
