/* support/support-internal.h: helpers shared inside the support library
   and its unit tests, not part of the library's interface. */
#ifndef ZORB_SUPPORT_INTERNAL_H
#define ZORB_SUPPORT_INTERNAL_H

#include <cstdarg>
#include <cstdint>

/* Defined when the sanitizers' allocator stands in for the C library's:
   its leak checker must be told of roots outside its heap, and the C
   library heap's settings do not apply. */
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define SUPPORT_SANITIZER_ALLOCATOR 1
#endif
#endif

/* support/alloc.cc */
/* The room print_to_new_string reserves for FORMAT with ARGS, including
   the terminating NUL; ARGS itself is left unread. */
uint64_t print_length_estimate(const char *format, va_list args);

/* support/ggc-roots.cc */
/* The stack of objects marked and waiting for their scan.  An entry is
   the address of a tree, of an rtx or of a pointer field whose tree is to
   be marked, with its kind in the low three bits (objects and pointer
   fields are 8-byte aligned): for trees and rtxes the kind also says how
   many cache lines of the object to fetch ahead of its scan. */
enum : uintptr_t {
  kol_entry_tree_1 = 0, /* a tree of one cache line */
  kol_entry_tree_2 = 1,
  kol_entry_tree_4 = 2,
  kol_entry_rtx_1 = 3,
  kol_entry_rtx_2 = 4,
  kol_entry_field = 5, /* kol_mark_tree_field_later */
  kol_entry_kind_mask = 7
};
/* Pushes ENTRY when the stack is full, or fails when marking is not under
   way; kol_pending_end is kol_pending_next outside marking, so that every
   push comes here then. */
void kol_queue_entry(uintptr_t entry);
extern uintptr_t *kol_pending_next, *kol_pending_end;
/* While the roots are marked, the scan of a newly marked rtx waits on the
   stack like a tree's; while the cache tables are swept it runs at once,
   so that what a kept entry reaches is marked before the next table's
   entries are tested. */
extern bool kol_defer_rtx_scans;

inline void kol_push_entry(uintptr_t entry)
{
  if (kol_pending_next == kol_pending_end)
    kol_queue_entry(entry);
  else
    *kol_pending_next++ = entry;
}

#endif
