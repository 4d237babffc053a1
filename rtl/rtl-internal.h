/* rtl/rtl-internal.h: helpers shared by the files of the RTL layer and
   by nobody else. */
#ifndef ZORB_RTL_INTERNAL_H
#define ZORB_RTL_INTERNAL_H

#include "rtl/rtl.h"
#include "base/base.h"

#include <utility>

/* Internal error naming the module, this line and the enclosing function. */
#define rtl_abort(module) abort_with_location(module, __LINE__, __func__)

/* The codes whose nodes the allocator counts: one test of the table for
   the many nodes of other codes. */
inline constexpr auto counted_node_codes =
    rtx_code_set({ADDRESSOF, FIX, SUBREG, ASM_INPUT, ASM_OPERANDS, UNSPEC_VOLATILE});

/* A node of CODE with SLOTS operand slots and a cleared header. */
inline rtx rtx_node_sized(rtx_code code, machine_mode mode, int slots)
{
  rtx x = (rtx) rtl_heap_alloc(sizeof(rtx_def) + slots * sizeof(rtx_slot));
  memset(x, 0, sizeof(rtx_def));
  x->code = code;
  x->mode = mode;
  if (counted_node_codes[code]) {
    if (code == ADDRESSOF)
      addressof_nodes_made++;
    else if (code == FIX)
      fix_nodes_made++;
    else if (code == SUBREG)
      subreg_nodes_made++;
    else
      volatile_asm_nodes_made++;
  }
  return x;
}

inline bool sequence_insn_p(rtx insn)
{
  return insn && insn->code == INSN && insn_pattern(insn)
         && insn_pattern(insn)->code == SEQUENCE;
}

/* The collector's view of the RTL layer (rtl/rtl-gc.cc). */
void register_rtl_roots(void);

/* The shared integers of the medium range around the small ones, each
   made on its first use and then kept, a root of the collector as the
   small ones are, until the next set-up clears them (rtl/emit-rtl.cc). */
enum { MEDIUM_CONST_INT_LIMIT = 1024 };
extern rtx medium_const_ints[2 * MEDIUM_CONST_INT_LIMIT + 1];

/* The memory-attributes table's hash and equality (rtl/emit-rtl-mem.cc). */
uint32_t mem_attributes_hash(const void *entry);
int mem_attributes_equal(const void *stored, const void *element);

/* The peephole2 window (rtl/peephole2.cc): loading sets window position N
   (0-4) to INSN (null: not filled; the PC rtx: the block's end) with the
   registers LIVE before it, position 0 being slot 0. */
void peep2_load_window_position(int n, rtx insn, register_set live);

#endif
