/* support/support-internal.h: helpers shared inside the support library
   and its unit tests, not part of the library's interface. */
#ifndef ZORB_SUPPORT_INTERNAL_H
#define ZORB_SUPPORT_INTERNAL_H

#include <cstdarg>
#include <cstdint>

/* support/alloc.cc */
/* The room print_to_new_string reserves for FORMAT with ARGS, including
   the terminating NUL; ARGS itself is left unread. */
uint64_t print_length_estimate(const char *format, va_list args);

/* support/ggc-roots.cc */
/* Queues a tree that marking has just marked for its scan. */
void kol_queue_tree(void *tree);

#endif
