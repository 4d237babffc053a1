/* passes/sched-deps.cc: dependence analysis for the scheduler: backward
   dependences (true, anti, output) between the insns of a block through
   registers and memory, scheduling groups, saved notes, and the forward
   lists the list scheduler consumes. */
#include "passes/sched-internal.h"
#include "expand/expand.h"
#include "base/base.h"

namespace {

/* A set of register numbers with its members listed, so emptying it costs
   only its size. */
struct reg_number_set {
  // A register is in the list exactly when its bit is set here, so the list holds no duplicates
  // and cannot outgrow the register count.
  bitvec *bits;
  int32_t *list;
  int32_t count;
};

// What the insn under analysis sets, clobbers and reads. The pattern walkers only fill these;
// analyze_insn_dependences turns them into links after the whole insn has been walked, then
// empties them for the next insn.
reg_number_set pending_set_regs, pending_clobber_regs, pending_use_regs;
int pending_regs_capacity;
// Raised when the insn must keep its place against the register and memory references before and
// after it. analyze_barrier does the linking and lowers it again.
uint8_t pending_barrier;

/* The kind of each link a consumer has, by logical uids: one sparse set
   per consumer holding two bits per producer p, bits 2p and 2p + 1 the
   code of the link's kind (0 none, 1 true, 2 anti, 3 output).  Null for
   functions of moderate block size.  One set rather than one per kind
   costs memory in proportion to the dependences, and a third of the
   heads and about half the blocks. */
bitmap *dependence_cache;
int dependence_cache_size;

// A count of 0 is rounded up to 1, so neither allocation is made with size zero.
void reg_set_create(reg_number_set *s, int n)
{
  s->bits = bitvec_create((uint32_t) (n ? n : 1));
  bitvec_fill_zero(s->bits);
  s->list = (int32_t *) malloc_or_exit(sizeof(int32_t) * (size_t) (n ? n : 1));
  s->count = 0;
}

void reg_set_free(reg_number_set *s)
{
  free(s->bits);
  free(s->list);
  s->bits = nullptr;
  s->list = nullptr;
  s->count = 0;
}

// A register already present is left alone, so one that an insn mentions several times is linked
// once per set. A number at or past the capacity would index beyond both arrays and aborts.
void reg_set_add(reg_number_set *s, int r)
{
  if (r >= pending_regs_capacity)
    abort_here("sched-deps");
  if (bitvec_bit_p(s->bits, (uint32_t) r))
    return;
  bitvec_set_bit(s->bits, (uint32_t) r);
  s->list[s->count++] = r;
}

void reg_set_clear(reg_number_set *s)
{
  // Clears just the bits of listed members, which is why every addition has to go through
  // reg_set_add: a bit set without a list entry would survive into the next insn.
  for (int i = 0; i < s->count; i++)
    bitvec_clear_bit(s->bits, (uint32_t) s->list[i]);
  s->count = 0;
}

// Notes that register R has reference lists. analyze_barrier and deps_context_free visit only the
// registers noted here, so one left out would miss its barrier links and leak its lists.
void mark_in_use(deps_context *deps, int r)
{
  if (bitvec_bit_p(deps->regs_in_use, (uint32_t) r))
    return;
  bitvec_set_bit(deps->regs_in_use, (uint32_t) r);
  deps->in_use_list[deps->in_use_count++] = r;
}

uint32_t luid(rtx insn)
{
  return (uint32_t) sched_info(insn).logical_uid;
}

/* The kind of the link from consumer C to producer P the cache records,
   or -1 for none. */
int cached_dependence_kind(uint32_t c, uint32_t p)
{
  bitmap *set = &dependence_cache[c];
  // For producer 3 the bits are 6 and 7. An anti link has code 2, so bit 6 is clear and bit 7 is
  // set, and the expression gives 0 | 1 << 1 = 2.
  int code = bitmap_member_p(set, 2 * p) | bitmap_member_p(set, 2 * p + 1) << 1;
  return code == 0 ? -1 : code == 1 ? dep_true : code == 2 ? dep_anti : dep_output;
}

int dependence_kind_code(int kind)
{
  return kind < 0 ? 0 : kind == dep_true ? 1 : kind == dep_anti ? 2 : 3;
}

/* Records KIND (-1: none) as the kind of the link from C to P. */
void cache_dependence_kind(uint32_t c, uint32_t p, int kind)
{
  int code = dependence_kind_code(kind);
  bitmap *set = &dependence_cache[c];
  // Both bits are written whatever the code, because an earlier kind may have left either of them
  // set. Going from output (3) to anti (2) must clear bit 2p.
  if (code & 1)
    bitmap_add_bit(set, 2 * p);
  else
    bitmap_remove_bit(set, 2 * p);
  if (code & 2)
    bitmap_add_bit(set, 2 * p + 1);
  else
    bitmap_remove_bit(set, 2 * p + 1);
}

/* The same for a pair the cache holds no kind for: both bits are clear. */
void cache_new_dependence_kind(uint32_t c, uint32_t p, int kind)
{
  int code = dependence_kind_code(kind);
  bitmap *set = &dependence_cache[c];
  if (code & 1)
    bitmap_add_bit(set, 2 * p);
  if (code & 2)
    bitmap_add_bit(set, 2 * p + 1);
}

// The condition under which INSN takes effect: the test of a COND_EXEC, or for a conditional jump
// the test under which it goes to its label. Null means no such condition could be worked out, and
// add_dependence then keeps the link.
rtx insn_exec_condition(rtx insn)
{
  rtx pat = insn_pattern(insn);
  if (pat->code == COND_EXEC)
    return rtx_op(pat, 0);
  if (insn->code != JUMP_INSN || pat->code != SET || set_dest(pat)->code != PC
      || set_src(pat)->code != IF_THEN_ELSE)
    return nullptr;
  rtx ite = set_src(pat), cond = rtx_op(ite, 0);
  if (rtx_op(ite, 1)->code == LABEL_REF && rtx_op(ite, 2)->code == PC)
    return cond;
  // The jump is taken when the test fails, so the test is reversed. Only comparisons can be
  // reversed this way. The new rtx shares the operands of the old one, which the pointer tests in
  // conditions_mutually_exclusive_p rely on.
  if (rtx_op(ite, 1)->code == PC && rtx_op(ite, 2)->code == LABEL_REF
      && rtx_class(cond->code) == '<')
    return make_rtx_ee(reverse_condition((rtx_code) cond->code), rtx_mode_of(cond), rtx_op(cond, 0),
                       rtx_op(cond, 1));
  return nullptr;
}

// True when one comparison is the reverse of the other on the same operands, as with (eq a b) and
// (ne a b). Operands are compared by pointer, so equal but separately built operands count as
// different and the answer errs towards false.
bool conditions_mutually_exclusive_p(rtx a, rtx b)
{
  return rtx_class(a->code) == '<' && rtx_class(b->code) == '<'
         && a->code == reverse_condition((rtx_code) b->code) && rtx_op(a, 0) == rtx_op(b, 0)
         && rtx_op(a, 1) == rtx_op(b, 1);
}

void add_dependences_on_list(rtx insn, rtx list, int kind)
{
  for (; list; list = list_next(list))
    add_dependence(insn, list_value(list), kind);
}

void add_dependences_on_list_and_free(rtx insn, rtx *list, int kind)
{
  add_dependences_on_list(insn, *list, kind);
  release_insn_list(list);
}

// The insn list and the mem list run in parallel: the nth insn made the nth reference. They must
// be pushed and released together, or the paired walks over them would match insns with the wrong
// addresses.
void record_pending_mem(deps_context *deps, rtx *insn_list, rtx *mem_list, rtx insn, rtx mem)
{
  *insn_list = new_insn_list_node(insn, *insn_list);
  *mem_list = new_expr_list_node(REG_NOTE_NONE, mem, *mem_list);
  deps->pending_lists_length++;
}

// Makes INSN stand for the pending references. It is linked to those it takes off the lists and to
// the previous flush, then becomes the sole entry of last_pending_memory_flush, so a later
// reference linked to INSN is ordered after them all transitively. Writes are always drained,
// reads only if FLUSH_READS.
void flush_pending_mem_lists(deps_context *deps, rtx insn, int anti, int flush_reads)
{
  if (flush_reads) {
    add_dependences_on_list_and_free(insn, &deps->pending_read_insns, dep_anti);
    release_expr_list(&deps->pending_read_mems);
  }
  int kind = anti ? dep_anti : dep_output;
  add_dependences_on_list_and_free(insn, &deps->pending_write_insns, kind);
  release_expr_list(&deps->pending_write_mems);
  deps->pending_lists_length = 0;
  add_dependences_on_list_and_free(insn, &deps->last_pending_memory_flush, kind);
  deps->last_pending_memory_flush = new_insn_list_node(insn, nullptr);
  deps->pending_flush_length = 1;
}

bool use_or_clobber_insn_p(rtx insn)
{
  int code = insn_pattern(insn)->code;
  return code == USE || code == CLOBBER;
}

// Numbers past the register table answer 1, which tells the callers that the pseudo lives across a
// call and needs no links to keep it on its side of one.
int pseudo_calls_crossed(int r)
{
  if ((uint64_t) r >= register_info_count)
    return 1;
  return reg_info((uint64_t) r)->calls_crossed;
}

// The memory a pseudo is recorded as equivalent to, or null. Callers count the registers in its
// address as read by any insn that mentions the pseudo, so that the insns computing the address
// stay in order with it. After reload the answer is null.
rtx known_equivalent_mem(int r)
{
  if (reload_finished || !register_known_value || r >= register_known_value_size
      || !register_known_equiv[r])
    return nullptr;
  rtx v = register_known_value[r];
  return v && v->code == MEM ? v : nullptr;
}

void sched_analyze_2(deps_context *deps, rtx x, rtx insn);

enum mem_order { read_after_write, write_after_read, write_after_write };

/* Whether the later reference X may conflict with the earlier MEM.  The
   alias tests take a reference marked unchanging to memory no store
   changes, but the stores that set up such an object (the bit-field
   inserts of a const local's initialiser) carry no mark; so the marks
   are not trusted here. */
int mem_conflict_p(mem_order order, rtx mem, rtx x)
{
  // Both marks are read before either is cleared, so the restore is right even when MEM and X are
  // the same rtx.
  uint8_t mem_mark = mem->unchanging, x_mark = x->unchanging;
  mem->unchanging = x->unchanging = 0;
  int answer = order == read_after_write
                   ? read_after_write_conflict_p(mem, VOIDmode, x, rtx_not_invariant_p)
               : order == write_after_read ? write_after_read_conflict_p(mem, x)
                                           : write_after_write_conflict_p(mem, x);
  mem->unchanging = mem_mark;
  x->unchanging = x_mark;
  return answer;
}

/* A pseudo register beyond the context's count: tolerated in USE and
   CLOBBER insns only. */
bool pseudo_out_of_range(deps_context *deps, int r, rtx insn)
{
  if (r < deps->register_count)
    return false;
  if (!use_or_clobber_insn_p(insn))
    abort_here("sched-deps");
  return true;
}

// Records what the SET, CLOBBER or autoincrement X writes, and what it reads on the way. Registers
// only go into the pending sets, while memory is linked at once. X is not a SET for an
// autoincrement, so its register is recorded as clobbered.
void sched_analyze_1(deps_context *deps, rtx x, rtx insn)
{
  rtx dest = rtx_op(x, 0);
  if (!dest)
    return;
  bool is_set = x->code == SET;
  if (dest->code == PARALLEL) {
    // Each register of a multi-register destination is handled as a clobber of its own, with null
    // entries skipped. The wrapper has no source, so the real source is walked just once, below.
    for (int i = rtx_vec_length(dest, 0) - 1; i >= 0; i--) {
      rtx r = rtx_op(rtx_vec_elt(dest, 0, i), 0);
      if (r)
        sched_analyze_1(deps, make_rtx_e(CLOBBER, VOIDmode, r), insn);
    }
    if (is_set)
      sched_analyze_2(deps, set_src(x), insn);
    return;
  }
  // Strips the wrappers of a partial store down to the register or memory under them. The width
  // and position operands of a bit-field are values the insn reads, so they are analysed as uses.
  while (dest->code == STRICT_LOW_PART || dest->code == SUBREG || dest->code == ZERO_EXTRACT
         || dest->code == SIGN_EXTRACT) {
    if (dest->code == ZERO_EXTRACT || dest->code == SIGN_EXTRACT) {
      sched_analyze_2(deps, rtx_op(dest, 1), insn);
      sched_analyze_2(deps, rtx_op(dest, 2), insn);
    }
    dest = rtx_op(dest, 0);
  }
  if (dest->code == REG) {
    int r = reg_number(dest);
    if (r < FIRST_PSEUDO_REGISTER) {
      // A value wider than one hard register covers consecutive ones, and each is recorded. If the
      // mode needs two registers starting at r, both r and r + 1 go in.
      int n = ix86_hard_regno_nregs(r, rtx_mode_of(dest));
      for (int i = 0; i < n; i++)
        reg_set_add(is_set ? &pending_set_regs : &pending_clobber_regs, r + i);
    } else if (!pseudo_out_of_range(deps, r, insn)) {
      reg_set_add(is_set ? &pending_set_regs : &pending_clobber_regs, r);
      if (rtx mem = known_equivalent_mem(r))
        sched_analyze_2(deps, mem_address(mem), insn);
      // A pseudo that lives across no call must not start to because of scheduling, so its setter
      // is held after the last call. The matching link for readers is made through
      // sched_before_next_call.
      if (pseudo_calls_crossed(r) == 0)
        add_dependences_on_list(insn, deps->last_function_call, dep_anti);
    }
  } else if (dest->code == MEM) {
    // A store is compared with each pending reference, so long lists would make the work
    // quadratic. Past the limit the store becomes a flush point instead. It need not be recorded
    // as pending, since later references link to the flush list.
    if (deps->pending_lists_length > param_value(param_max_pending_list_length)) {
      flush_pending_mem_lists(deps, insn, 0, 1);
    } else {
      for (rtx i = deps->pending_read_insns, m = deps->pending_read_mems; i;
           i = list_next(i), m = list_next(m))
        if (mem_conflict_p(write_after_read, list_value(m), dest))
          add_dependence(insn, list_value(i), dep_anti);
      for (rtx i = deps->pending_write_insns, m = deps->pending_write_mems; i;
           i = list_next(i), m = list_next(m))
        if (mem_conflict_p(write_after_write, list_value(m), dest))
          add_dependence(insn, list_value(i), dep_output);
      add_dependences_on_list(insn, deps->last_pending_memory_flush, dep_anti);
      // The store is on the list before its address and source are walked. A load in the same insn
      // may therefore find the insn itself there, and add_dependence drops a link from an insn to
      // itself.
      record_pending_mem(deps, &deps->pending_write_insns, &deps->pending_write_mems, insn, dest);
    }
    sched_analyze_2(deps, mem_address(dest), insn);
  }
  if (is_set)
    sched_analyze_2(deps, set_src(x), insn);
}

// A pseudo used as the address is replaced by its known value when there is one, which can show
// that the access cannot fault where the bare register would not.
bool mem_address_may_trap_p(rtx mem)
{
  rtx addr = mem_address(mem);
  if (addr->code == REG && reg_number(addr) >= FIRST_PSEUDO_REGISTER && register_known_value
      && reg_number(addr) < register_known_value_size && register_known_value[reg_number(addr)])
    addr = register_known_value[reg_number(addr)];
  return address_may_fault_p(addr);
}

void analyze_read_mem(deps_context *deps, rtx x, rtx insn)
{
  // Two reads may change places freely unless both are volatile.
  for (rtx i = deps->pending_read_insns, m = deps->pending_read_mems; i;
       i = list_next(i), m = list_next(m))
    if (list_value(m)->volatil && x->volatil)
      add_dependence(insn, list_value(i), dep_anti);
  for (rtx i = deps->pending_write_insns, m = deps->pending_write_mems; i;
       i = list_next(i), m = list_next(m))
    if (mem_conflict_p(read_after_write, list_value(m), x))
      add_dependence(insn, list_value(i), dep_true);
  bool may_trap = false, trap_known = false;
  // A jump on the flush list holds back only a load that may fault; other loads may move above the
  // branch. The fault test does not depend on the jump, so it is made at most once, and only when
  // a jump is met.
  for (rtx f = deps->last_pending_memory_flush; f; f = list_next(f)) {
    if (list_value(f)->code == JUMP_INSN) {
      if (!trap_known) {
        may_trap = mem_address_may_trap_p(x);
        trap_known = true;
      }
      if (!may_trap)
        continue;
    }
    add_dependence(insn, list_value(f), dep_anti);
  }
  record_pending_mem(deps, &deps->pending_read_insns, &deps->pending_read_mems, insn, x);
  sched_analyze_2(deps, mem_address(x), insn);
}

// Records what expression X reads. Registers go into pending_use_regs, loads are linked at once,
// and forms that must not move raise pending_barrier. Other codes are walked operand by operand
// through their format string.
void sched_analyze_2(deps_context *deps, rtx x, rtx insn)
{
  if (!x)
    return;
  switch (x->code) {
  case CONST_INT:
  case CONST_DOUBLE:
  case CONST_VECTOR:
  case CONST:
  case LABEL_REF:
  case SYMBOL_REF: return;
  case REG: {
    int r = reg_number(x);
    if (r < FIRST_PSEUDO_REGISTER) {
      int n = ix86_hard_regno_nregs(r, rtx_mode_of(x));
      for (int i = 0; i < n; i++)
        reg_set_add(&pending_use_regs, r + i);
    } else if (!pseudo_out_of_range(deps, r, insn)) {
      reg_set_add(&pending_use_regs, r);
      if (rtx mem = known_equivalent_mem(r))
        sched_analyze_2(deps, mem_address(mem), insn);
      // Queues this reader until the next call, which will depend on it. Otherwise the call could
      // be scheduled first and the pseudo would have to survive it.
      if (pseudo_calls_crossed(r) == 0)
        deps->sched_before_next_call = new_insn_list_node(insn, deps->sched_before_next_call);
    }
    return;
  }
  case MEM: analyze_read_mem(deps, x, insn); return;
  // A trap must stay after earlier stores, so those are drained, but pending reads stay on their
  // list. The break lets the walk below record the operands of the condition.
  case TRAP_IF: flush_pending_mem_lists(deps, insn, 1, 0); break;
  case ASM_OPERANDS:
    if (x->volatil)
      pending_barrier = 1;
    // Operand 3 holds the inputs. The return matters: the operand constraints are ASM_INPUT
    // expressions, and the general walk would reach them and raise the barrier for every asm with
    // inputs.
    for (int i = 0; i < rtx_vec_length(x, 3); i++)
      sched_analyze_2(deps, rtx_vec_elt(x, 3, i), insn);
    return;
  case ASM_INPUT:
  case UNSPEC_VOLATILE: pending_barrier = 1; break;
  // An autoincrement both reads and writes its register, so it is walked once as a use and once as
  // a destination.
  case PRE_DEC:
  case PRE_INC:
  case POST_DEC:
  case POST_INC:
    sched_analyze_2(deps, rtx_op(x, 0), insn);
    sched_analyze_1(deps, x, insn);
    return;
  case PRE_MODIFY:
  case POST_MODIFY:
    sched_analyze_2(deps, rtx_op(x, 0), insn);
    sched_analyze_2(deps, rtx_op(x, 1), insn);
    sched_analyze_1(deps, x, insn);
    return;
  default: break;
  }
  const char *fmt = rtx_format(x->code);
  for (int i = rtx_length(x->code) - 1; i >= 0; i--) {
    if (fmt[i] == 'e')
      sched_analyze_2(deps, rtx_op(x, i), insn);
    else if (fmt[i] == 'E')
      for (int j = 0; j < rtx_vec_length(x, i); j++)
        sched_analyze_2(deps, rtx_vec_elt(x, i, j), insn);
  }
}

void analyze_pattern_element(deps_context *deps, rtx x, rtx insn)
{
  if (x->code == COND_EXEC) {
    sched_analyze_2(deps, rtx_op(x, 0), insn);
    x = rtx_op(x, 1);
  }
  if (x->code == SET || x->code == CLOBBER)
    sched_analyze_1(deps, x, insn);
  else
    sched_analyze_2(deps, x, insn);
}

/* Registers of pending_clobber_regs against one register's references. */
void clobber_against(deps_context *deps, rtx insn, int r, bool cond_exec)
{
  register_last_refs *rl = &deps->reg_last[r];
  int limit = param_value(param_max_pending_list_length);
  // With long lists INSN takes over for all earlier references and is entered as a set, so later
  // insns link to it alone. A conditional clobber may not execute and so cannot hide the earlier
  // references.
  if (!cond_exec && (rl->uses_length > limit || rl->clobbers_length > limit)) {
    add_dependences_on_list_and_free(insn, &rl->sets, dep_output);
    add_dependences_on_list_and_free(insn, &rl->uses, dep_anti);
    add_dependences_on_list_and_free(insn, &rl->clobbers, dep_output);
    rl->sets = new_insn_list_node(insn, nullptr);
    rl->uses_length = rl->clobbers_length = 0;
  } else {
    // No link is made to earlier clobbers, because two clobbers may change places. For that reason
    // all of them stay on the list, and a later use or set links to each one.
    add_dependences_on_list(insn, rl->sets, dep_output);
    add_dependences_on_list(insn, rl->uses, dep_anti);
  }
  rl->clobbers = new_insn_list_node(insn, rl->clobbers);
  rl->clobbers_length++;
}

// Links INSN after every recorded register reference, then enters it as a set of every register,
// so that whatever mentions a register later depends on it. A conditional insn keeps the older
// entries as well, since it may not execute.
void analyze_barrier(deps_context *deps, rtx insn, bool cond_exec)
{
  for (int k = 0; k < deps->in_use_count; k++) {
    register_last_refs *rl = &deps->reg_last[deps->in_use_list[k]];
    add_dependences_on_list(insn, rl->uses, dep_anti);
    add_dependences_on_list(insn, rl->sets, dep_true);
    add_dependences_on_list(insn, rl->clobbers, dep_true);
    if (!cond_exec) {
      release_insn_list(&rl->uses);
      release_insn_list(&rl->sets);
      release_insn_list(&rl->clobbers);
      rl->uses_length = rl->clobbers_length = 0;
    }
  }
  for (int r = 0; r < deps->register_count; r++) {
    register_last_refs *rl = &deps->reg_last[r];
    rl->sets = new_insn_list_node(insn, rl->sets);
    // From here on each register has a list to release, including those no insn has mentioned.
    mark_in_use(deps, r);
  }
  flush_pending_mem_lists(deps, insn, 1, 1);
  pending_barrier = 0;
}

// Uses come first, then clobbers, then sets. For r1 = r1 + 1 the use gives a true link to the
// previous setter; the set then asks for an output link, which does not weaken it. INSN is by then
// on its own use list, but a self link is dropped, and the lists end with INSN as the only set.
void analyze_pending_regs(deps_context *deps, rtx insn, bool cond_exec)
{
  for (int k = 0; k < pending_use_regs.count; k++) {
    int r = pending_use_regs.list[k];
    register_last_refs *rl = &deps->reg_last[r];
    add_dependences_on_list(insn, rl->sets, dep_true);
    add_dependences_on_list(insn, rl->clobbers, dep_true);
    rl->uses = new_insn_list_node(insn, rl->uses);
    rl->uses_length++;
  }
  for (int k = 0; k < pending_clobber_regs.count; k++)
    clobber_against(deps, insn, pending_clobber_regs.list[k], cond_exec);
  for (int k = 0; k < pending_set_regs.count; k++) {
    int r = pending_set_regs.list[k];
    register_last_refs *rl = &deps->reg_last[r];
    add_dependences_on_list(insn, rl->sets, dep_output);
    add_dependences_on_list(insn, rl->clobbers, dep_output);
    add_dependences_on_list(insn, rl->uses, dep_anti);
    // A conditional set leaves the old value in place when its test fails, so later readers must
    // still see the earlier setters and it is added beside them.
    if (cond_exec) {
      rl->sets = new_insn_list_node(insn, rl->sets);
    } else {
      release_insn_list(&rl->sets);
      release_insn_list(&rl->uses);
      release_insn_list(&rl->clobbers);
      rl->sets = new_insn_list_node(insn, nullptr);
      rl->uses_length = rl->clobbers_length = 0;
    }
  }
  reg_number_set *sets[3] = {&pending_use_regs, &pending_clobber_regs, &pending_set_regs};
  for (reg_number_set *s : sets)
    for (int k = 0; k < s->count; k++)
      mark_in_use(deps, s->list[k]);
}

// Ties INSN to the insn before it. The group already fixes their order, so the direct link goes,
// and INSN inherits the links of its predecessor. Repeated down the group, this gathers the
// outside dependences on the last member, the one build_forward_dependences reads.
void join_sched_group(rtx insn)
{
  set_sched_group(insn, true);
  rtx prev = preceding_nonnote_insn(insn);
  if (!prev || !insn_class_p(prev))
    return;
  // remove_dependence aborts when there is no link to remove, hence the test.
  if (insn_list_find(prev, insn_log_links(insn)))
    remove_dependence(insn, prev);
  for (rtx l = insn_log_links(prev); l; l = list_next(l))
    add_dependence(insn, list_value(l), note_kind_of_list(l));
}

bool reg_or_subreg_p(rtx x)
{
  return x->code == REG || (x->code == SUBREG && subreg_inner(x)->code == REG);
}

int reg_of(rtx x)
{
  return reg_number(x->code == SUBREG ? subreg_inner(x) : x);
}

// Whether INSN only copies between registers with a hard register on at least one side, as the
// moves of a returned value after a call do. Subregs of registers count as registers.
bool post_call_copy_p(rtx insn)
{
  if (insn->code != INSN)
    return false;
  rtx pat = insn_pattern(insn);
  rtx set = pat->code == PARALLEL ? parallel_single_set(insn, pat) : pat;
  if (!set || set->code != SET)
    return false;
  rtx d = set_dest(set), s = set_src(set);
  if (!reg_or_subreg_p(d) || !reg_or_subreg_p(s))
    return false;
  return reg_of(d) < FIRST_PSEUDO_REGISTER || reg_of(s) < FIRST_PSEUDO_REGISTER;
}

// Walks the pattern of one insn, collecting its register references and linking its memory ones,
// then links the registers, either as a barrier or through the pending sets. analyze_call enters
// with the pending sets already filled, so they must not be cleared at the start.
void analyze_insn_dependences(deps_context *deps, rtx x, rtx insn, rtx saved_notes)
{
  bool cond_exec = x->code == COND_EXEC;
  if (cond_exec) {
    sched_analyze_2(deps, rtx_op(x, 0), insn);
    x = rtx_op(x, 1);
  }
  if (x->code == SET || x->code == CLOBBER) {
    sched_analyze_1(deps, x, insn);
    // A bare clobber is held after the last call. Inside a PARALLEL or a COND_EXEC it gets no such
    // link.
    if (x->code == CLOBBER && !cond_exec)
      add_dependences_on_list(insn, deps->last_function_call, dep_output);
  } else if (x->code == PARALLEL) {
    for (int i = rtx_vec_length(x, 0) - 1; i >= 0; i--)
      analyze_pattern_element(deps, rtx_vec_elt(x, 0, i), insn);
  } else {
    sched_analyze_2(deps, x, insn);
  }
  if (insn->code == CALL_INSN) {
    for (rtx u = call_usage(insn); u; u = list_next(u)) {
      rtx e = list_value(u);
      if (e->code == CLOBBER)
        sched_analyze_1(deps, e, insn);
      else
        sched_analyze_2(deps, e, insn);
    }
    if (lookup_insn_note(insn, REG_SETJMP, nullptr))
      pending_barrier = 1;
  }
  if (insn->code == JUMP_INSN) {
    rtx next = following_nonnote_insn(insn);
    // Control never falls through such a jump, so it acts as a full barrier.
    if (next && next->code == BARRIER) {
      pending_barrier = 1;
    } else {
      if (current_sched_hooks && current_sched_hooks->note_jump_register_uses)
        current_sched_hooks->note_jump_register_uses(insn, nullptr);
      // Stores must not sink below the branch, and neither must volatile reads. Ordinary pending
      // reads get no link from the jump here.
      for (rtx i = deps->pending_write_insns; i; i = list_next(i))
        add_dependence(insn, list_value(i), dep_output);
      for (rtx i = deps->pending_read_insns, m = deps->pending_read_mems; i;
           i = list_next(i), m = list_next(m))
        if (list_value(m)->volatil)
          add_dependence(insn, list_value(i), dep_output);
      add_dependences_on_list(insn, deps->last_pending_memory_flush, dep_anti);
    }
  }
  if (saved_notes) {
    rtx link = saved_notes;
    // The list holds pairs, a kind followed by its datum, so the last node is a datum and need not
    // be tested. The loop stops on it because the old register notes are spliced on behind it.
    while (list_next(link)) {
      rtx v = list_value(link);
      if (v->code == CONST_INT) {
        int64_t kind = const_int_value(v);
        if (kind == NOTE_INSN_LOOP_BEG || kind == NOTE_INSN_LOOP_END
            || kind == NOTE_INSN_EH_REGION_BEG || kind == NOTE_INSN_EH_REGION_END)
          pending_barrier = 1;
      }
      link = list_next(link);
    }
    list_next(link) = insn_reg_notes(insn);
    insn_reg_notes(insn) = saved_notes;
  }
  if (insn_can_throw_locally(insn))
    pending_barrier = 1;
  bool own_cond_exec = insn_pattern(insn)->code == COND_EXEC;
  if (pending_barrier)
    analyze_barrier(deps, insn, own_cond_exec);
  else
    analyze_pending_regs(deps, insn, own_cond_exec);
  // The sets must be empty before the next insn, including after a barrier, which never looks at
  // them.
  reg_set_clear(&pending_use_regs);
  reg_set_clear(&pending_clobber_regs);
  reg_set_clear(&pending_set_regs);
  // Joining comes after the links are made, because it removes the one to the previous insn and
  // adds to the rest.
  if (deps->libcall_block_tail) {
    join_sched_group(insn);
    sched_info(insn).flags |= sched_cannot_move;
  }
  if (deps->in_post_call_group) {
    if (post_call_copy_p(insn)) {
      join_sched_group(insn);
      sched_info(insn).flags |= sched_cannot_move;
    } else {
      deps->in_post_call_group = 0;
    }
  }
}

// The datum is pushed before the kind, so a reader of the list meets the kind first. Saving loop
// note A and then B gives: kind B, datum B, kind A, datum A.
rtx save_note(rtx notes, rtx datum, int kind, bool unchanging)
{
  notes = new_expr_list_node(REG_SAVE_NOTE, datum, notes);
  notes = new_expr_list_node(REG_SAVE_NOTE, make_rtx_w(CONST_INT, VOIDmode, kind), notes);
  notes->unchanging = unchanging;
  return notes;
}

void analyze_call(deps_context *deps, rtx insn, rtx *saved_notes)
{
  sched_info(insn).flags |= sched_cannot_move;
  release_insn_list(&insn_log_links(insn));
  if (lookup_insn_note(insn, REG_SETJMP, nullptr)) {
    pending_barrier = 1;
  } else {
    // The registers a call touches without naming them. They go into the pending sets before the
    // pattern is analysed, because that step consumes the sets. Global registers count as both
    // read and written, since the callee may do either.
    for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++) {
      if (global_register_flags[r]) {
        reg_set_add(&pending_set_regs, r);
        reg_set_add(&pending_use_regs, r);
      } else if (call_used_register_flags[r]) {
        reg_set_add(&pending_clobber_regs, r);
      } else if (fixed_register_flags[r] || r == FRAME_POINTER_REG
                 || (r == HARD_FRAME_POINTER_REG && (!reload_finished || frame_pointer_required))) {
        reg_set_add(&pending_use_regs, r);
      }
    }
  }
  // These are the readers of pseudos that live across no call. The list is emptied, so a reader is
  // tied to the next call only.
  add_dependences_on_list_and_free(insn, &deps->sched_before_next_call, dep_anti);
  analyze_insn_dependences(deps, insn_pattern(insn), insn, *saved_notes);
  *saved_notes = nullptr;
  // A call marked unchanging leaves the pending reads on their list, so they get no link from this
  // flush. Any other call is ordered after them too.
  flush_pending_mem_lists(deps, insn, 1, !insn->unchanging);
  release_insn_list(&deps->last_function_call);
  deps->last_function_call = new_insn_list_node(insn, nullptr);
  if (!reload_finished)
    deps->in_post_call_group = 1;
}

/* A CLOBBER of R with a REG_LIBCALL note whose insn is (set R R) with
   REG_EQUAL and REG_RETVAL notes opens a library-call block ending there. */
rtx libcall_block_tail_of(rtx insn)
{
  rtx pat = insn_pattern(insn);
  if (pat->code != CLOBBER || rtx_op(pat, 0)->code != REG)
    return nullptr;
  rtx note = lookup_insn_note(insn, REG_LIBCALL, nullptr);
  if (!note)
    return nullptr;
  rtx tail = list_value(note);
  if (!tail || tail->code != INSN)
    return nullptr;
  rtx set = single_set_of(tail);
  // Registers are compared by pointer here: the tail must copy the very REG that the CLOBBER
  // names.
  if (!set || set_dest(set) != rtx_op(pat, 0) || set_src(set) != rtx_op(pat, 0))
    return nullptr;
  if (!lookup_insn_note(tail, REG_EQUAL, nullptr) || !lookup_insn_note(tail, REG_RETVAL, nullptr))
    return nullptr;
  return tail;
}

} // namespace

// Searches X and all its operands for a hard register that likely_spilled_hard_reg_p accepts. A
// null X, such as the empty usage list of a call, mentions none.
bool mentions_likely_spilled_reg(rtx x)
{
  if (!x)
    return false;
  if (x->code == REG)
    return likely_spilled_hard_reg_p(reg_number(x));
  const char *fmt = rtx_format(x->code);
  for (int i = rtx_length(x->code) - 1; i >= 0; i--) {
    if (fmt[i] == 'e' && mentions_likely_spilled_reg(rtx_op(x, i)))
      return true;
    if (fmt[i] == 'E')
      for (int j = 0; j < rtx_vec_length(x, i); j++)
        if (mentions_likely_spilled_reg(rtx_vec_elt(x, i, j)))
          return true;
  }
  return false;
}

namespace {

/* Before reload, an insn naming a hard register of a likely-spilled class
   (argument and value registers, fixed operands) keeps its place among
   the other insns, so that no hard register's lifetime grows over insns
   that need a register of its class; otherwise reload may find none. */
void pin_hard_register_insn(deps_context *deps, rtx insn)
{
  bool pin = mentions_likely_spilled_reg(insn_pattern(insn))
             || (insn->code == CALL_INSN && mentions_likely_spilled_reg(call_usage(insn)));
  // For the sequence a, P, b, c, Q with P and Q pinned: P depends on a, both b and c depend on P,
  // and Q depends on P, b and c. No insn can cross a pinned one, yet b and c stay free to change
  // places.
  if (!pin) {
    if (deps->last_hard_reg_pin)
      add_dependence(insn, deps->last_hard_reg_pin, dep_anti);
    deps->since_hard_reg_pin = new_insn_list_node(insn, deps->since_hard_reg_pin);
    return;
  }
  if (deps->last_hard_reg_pin)
    add_dependence(insn, deps->last_hard_reg_pin, dep_anti);
  add_dependences_on_list_and_free(insn, &deps->since_hard_reg_pin, dep_anti);
  deps->last_hard_reg_pin = insn;
}

} // namespace

void dependence_caches_create(int luid_count)
{
  // The caches pay off only for large blocks. The division truncates, so with 10 blocks 5009 uids
  // give 500 and no cache, while 5010 give 501 and create one. Without a cache add_dependence
  // searches the link list.
  if (n_basic_blocks <= 0 || luid_count / n_basic_blocks <= 500)
    return;
  dependence_cache_size = luid_count;
  dependence_cache = (bitmap *) malloc_or_exit(sizeof(bitmap) * (size_t) luid_count);
  for (int i = 0; i < luid_count; i++)
    bitmap_init_head(&dependence_cache[i]);
}

void dependence_caches_free(void)
{
  if (dependence_cache) {
    for (int i = 0; i < dependence_cache_size; i++)
      bitmap_make_empty(&dependence_cache[i]);
    free(dependence_cache);
  }
  dependence_cache = nullptr;
  dependence_cache_size = 0;
}

void pending_reg_sets_create(void)
{
  // The same choice as in deps_context_init. The two must agree, because numbers collected in the
  // pending sets index reg_last of the context.
  pending_regs_capacity = reload_finished ? FIRST_PSEUDO_REGISTER : reg_number_limit();
  reg_set_create(&pending_set_regs, pending_regs_capacity);
  reg_set_create(&pending_clobber_regs, pending_regs_capacity);
  reg_set_create(&pending_use_regs, pending_regs_capacity);
  pending_barrier = 0;
}

void pending_reg_sets_free(void)
{
  reg_set_free(&pending_set_regs);
  reg_set_free(&pending_clobber_regs);
  reg_set_free(&pending_use_regs);
  pending_regs_capacity = 0;
}

void deps_context_init(deps_context *deps)
{
  *deps = deps_context();
  deps->register_count = reload_finished ? FIRST_PSEUDO_REGISTER : reg_number_limit();
  int n = deps->register_count ? deps->register_count : 1;
  // Zeroed memory gives each register empty lists and zero lengths, so registers need no setup of
  // their own before first use.
  deps->reg_last = (register_last_refs *) calloc_or_exit((size_t) n, sizeof(register_last_refs));
  deps->regs_in_use = bitvec_create((uint32_t) n);
  bitvec_fill_zero(deps->regs_in_use);
  deps->in_use_list = (int32_t *) malloc_or_exit(sizeof(int32_t) * (size_t) n);
  deps->in_use_count = 0;
}

void deps_context_free(deps_context *deps)
{
  release_insn_list(&deps->pending_read_insns);
  release_expr_list(&deps->pending_read_mems);
  release_insn_list(&deps->pending_write_insns);
  release_expr_list(&deps->pending_write_mems);
  release_insn_list(&deps->last_pending_memory_flush);
  release_insn_list(&deps->since_hard_reg_pin);
  release_insn_list(&deps->last_function_call);
  release_insn_list(&deps->sched_before_next_call);
  deps->last_hard_reg_pin = nullptr;
  // Registers not on the in-use list never had an entry pushed, so visiting the listed ones
  // releases everything.
  for (int k = 0; k < deps->in_use_count; k++) {
    register_last_refs *rl = &deps->reg_last[deps->in_use_list[k]];
    release_insn_list(&rl->uses);
    release_insn_list(&rl->sets);
    release_insn_list(&rl->clobbers);
  }
  free(deps->reg_last);
  free(deps->regs_in_use);
  free(deps->in_use_list);
  deps->reg_last = nullptr;
  deps->regs_in_use = nullptr;
  deps->in_use_list = nullptr;
  deps->in_use_count = 0;
}

rtx insn_list_find(rtx insn, rtx list)
{
  for (; list; list = list_next(list))
    if (list_value(list) == insn)
      return list;
  return nullptr;
}

// Adds a link from CONSUMER to PRODUCER, or strengthens the one already there, so a pair has at
// most one link. A smaller kind value is the stronger one and wins. Self links and notes are
// ignored, which lets callers pass whole lists unfiltered.
void add_dependence(rtx consumer, rtx producer, int kind)
{
  if (consumer == producer || producer->code == NOTE)
    return;
  /* The producer's pattern is looked at only for a conditional consumer:
     the producer may lie far back (the block-end pinning names every insn
     of the block) and its pattern is not otherwise touched. */
  if (consumer->code != CALL_INSN && producer->code != CALL_INSN)
    if (rtx cc = insn_exec_condition(consumer)) {
      // Insns with opposite conditions never both take effect, so their order is free. That holds
      // only if neither changes the registers of the other's condition, as the two tests could
      // then see different values.
      rtx cp = insn_exec_condition(producer);
      if (cp && conditions_mutually_exclusive_p(cc, cp) && !rtx_modified_by_insn_p(cc, producer)
          && !rtx_modified_by_insn_p(cp, consumer))
        return;
    }
  rtx next = following_nonnote_insn(producer);
  // A scheduling group moves as a unit, so the link goes to its last member. If A is followed by
  // group members B and C, a dependence of D on A is recorded as one on C. If C itself is the
  // consumer, the group already keeps the order.
  if (next && next->code != CODE_LABEL && insn_class_p(next) && sched_group_p(next)) {
    while (true) {
      rtx after = following_nonnote_insn(next);
      if (!after || after->code == CODE_LABEL || !insn_class_p(after) || !sched_group_p(after))
        break;
      next = after;
    }
    if (next == consumer)
      return;
    producer = next;
  }
  bool caches = dependence_cache != nullptr;
  if (caches) {
    uint32_t c = luid(consumer), p = luid(producer);
    int recorded = cached_dependence_kind(c, p);
#if ZORB_CHECKING
    /* The cache answers for the consumer's list: the kind of its link to
       the producer, or none. */
    rtx listed = insn_list_find(producer, insn_log_links(consumer));
    if (recorded != (listed ? (int) note_kind_of_list(listed) : -1))
      abort_here("sched-deps");
#endif
    // A recorded kind that is as strong or stronger settles the matter. With anti recorded, a new
    // output request ends here, while a true one goes on to upgrade the link.
    if (recorded >= 0 && kind >= recorded)
      return;
    // The cache shows there is no link yet, so the node is added without searching the list. That
    // search is the cost the cache exists to avoid.
    if (recorded < 0) {
      rtx link = new_insn_list_node(producer, insn_log_links(consumer));
      link->mode = (uint8_t) kind;
      link->jump_flag = link->call_flag = 0;
      insn_log_links(consumer) = link;
      cache_new_dependence_kind(c, p, kind);
      return;
    }
  }
  if (rtx link = insn_list_find(producer, insn_log_links(consumer))) {
    int old = note_kind_of_list(link);
    // With caches, this point is reached only when the new kind is stronger than the recorded one.
    // A link that is already true could not be strengthened, so finding one means cache and list
    // disagree.
    if (caches && old != dep_anti && old != dep_output)
      abort_here("sched-deps");
    if (kind < old)
      link->mode = (uint8_t) kind;
    if (caches)
      cache_dependence_kind(luid(consumer), luid(producer), note_kind_of_list(link));
    return;
  }
  rtx link = new_insn_list_node(producer, insn_log_links(consumer));
  link->mode = (uint8_t) kind;
  link->jump_flag = link->call_flag = 0;
  insn_log_links(consumer) = link;
  if (caches)
    cache_dependence_kind(luid(consumer), luid(producer), kind);
}

// Unlinks PRODUCER and clears its cached kind in step, since a later add_dependence trusts the
// cache over the list. Asking for a link that does not exist aborts.
void remove_dependence(rtx consumer, rtx producer)
{
  bool found = false;
  for (rtx *loc = &insn_log_links(consumer); *loc;) {
    rtx link = *loc;
    if (list_value(link) == producer) {
      found = true;
      if (dependence_cache)
        cache_dependence_kind(luid(consumer), luid(producer), -1);
      *loc = list_next(link);
      release_insn_list_node(link);
    } else {
      loc = &list_next(link);
    }
  }
  if (!found)
    abort_here("sched-deps");
}

// Goes through the block in order, linking each insn back to those before it. Notes met on the way
// are saved and attached to the next real insn, so that they travel with it.
void analyze_block_dependences(deps_context *deps, rtx head, rtx tail)
{
  rtx saved_notes = nullptr;
  rtx end = insn_next(tail);
  for (rtx insn = head; insn != end; insn = insn_next(insn)) {
    if (insn->code == INSN || insn->code == JUMP_INSN) {
      // Drops old links without touching the cache, so the cache must hold no kinds for this
      // consumer yet.
      release_insn_list(&insn_log_links(insn));
      set_sched_group(insn, false);
      if (insn->code == JUMP_INSN) {
        // Jumps collect on the flush list until there are too many. Starting from 0 with a limit
        // of 2, the first three jumps see 0, 1 and 2 and are added; the fourth sees 3 and flushes,
        // which resets the count to 1.
        int old = deps->pending_flush_length++;
        if (old > param_value(param_max_pending_list_length))
          flush_pending_mem_lists(deps, insn, 1, 1);
        else
          deps->last_pending_memory_flush =
              new_insn_list_node(insn, deps->last_pending_memory_flush);
      }
      analyze_insn_dependences(deps, insn_pattern(insn), insn, saved_notes);
      // The list now belongs to the register notes of the insn; keeping it would attach the same
      // nodes twice.
      saved_notes = nullptr;
      if (!reload_finished)
        pin_hard_register_insn(deps, insn);
    } else if (insn->code == CALL_INSN) {
      analyze_call(deps, insn, &saved_notes);
      if (!reload_finished)
        pin_hard_register_insn(deps, insn);
    } else if (insn->code == NOTE) {
      int kind = note_kind(insn);
      // Range notes are carried along without acting as barriers. The loop and exception-region
      // notes below make the insn that receives them a barrier.
      if (kind == NOTE_INSN_RANGE_BEG || kind == NOTE_INSN_RANGE_END) {
        saved_notes = save_note(saved_notes, note_rtx_datum(insn), kind, false);
      } else if (kind == NOTE_INSN_LOOP_BEG || kind == NOTE_INSN_LOOP_END
                 || kind == NOTE_INSN_EH_REGION_BEG || kind == NOTE_INSN_EH_REGION_END) {
        int datum = kind == NOTE_INSN_EH_REGION_BEG || kind == NOTE_INSN_EH_REGION_END
                        ? note_region(insn)
                        : 0;
        saved_notes =
            save_note(saved_notes, make_rtx_w(CONST_INT, VOIDmode, datum), kind, insn->unchanging);
      }
    }
    // The tail is set only after the opening CLOBBER has been analysed, so the group starts with
    // the insn after it. It is cleared below only once the tail has been analysed, so the tail
    // still joins.
    if (!reload_finished && !deps->libcall_block_tail && insn->code == INSN)
      if (rtx t = libcall_block_tail_of(insn))
        deps->libcall_block_tail = t;
    if (insn == deps->libcall_block_tail)
      deps->libcall_block_tail = nullptr;
  }
}

namespace {

bool group_member_follows_p(rtx insn)
{
  rtx n = following_nonnote_insn(insn);
  return n && n->code != CODE_LABEL && insn_class_p(n) && sched_group_p(n);
}

/* Whether a member of producer P's scheduling group follows it, for a
   consumer with logical uid BEFORE in the block whose first insn has
   logical uid FIRST.  The walk of build_forward_dependences recorded it
   for the insns of the block it has passed, which are those with logical
   uids from FIRST to below BEFORE: the block's insns have not moved since
   their uids were given, in chain order, no other block's insn has a uid
   in that range (insns move only within their own region, scheduled
   after its dependences are built), and the chain does not change during
   the walk.  A block's head insn, that is, the last insn of a big
   block naming every insn before it, need not look at each again. */
bool producer_group_follows_p(rtx p, int32_t first, int32_t before)
{
  const sched_insn_record &r = sched_info(p);
  // Outside that range, or with no record made, the answer comes from looking at the chain itself.
  if (r.logical_uid < first || r.logical_uid >= before || !(r.flags & sched_group_end_known))
    return group_member_follows_p(p);
  bool follows = (r.flags & sched_group_follows) != 0;
#if ZORB_CHECKING
  if (follows != group_member_follows_p(p))
    abort_here("sched-deps");
#endif
  return follows;
}

/* Records for INSN whether a group member follows it, if it is one of
   the block's insns, whose logical uids run from FIRST to LIMIT: a group
   may reach past the block's end, and no other walk may see the record. */
void note_group_end(rtx insn, int32_t first, int32_t limit, int follows)
{
  sched_insn_record &r = sched_info(insn);
  if (r.logical_uid >= first && r.logical_uid <= limit)
    r.flags |= (uint8_t) (sched_group_end_known | follows);
}

} // namespace

// Turns the backward links into forward lists: each producer gets the consumers waiting for it,
// and each consumer the number of links it waits for. Only the last member of a group takes part,
// having gathered the links of the others.
void build_forward_dependences(rtx head, rtx tail)
{
  int32_t first = sched_info(head).logical_uid, limit = sched_info(tail).logical_uid;
  rtx end = insn_next(tail);
  for (rtx insn = head; insn != end; insn = insn_next(insn)) {
    if (!insn_class_p(insn))
      continue;
    /* The group's last member stands for the group. */
    rtx last = insn;
    while (group_member_follows_p(last)) {
      note_group_end(last, first, limit, sched_group_follows);
      last = following_nonnote_insn(last);
    }
    note_group_end(last, first, limit, 0);
    // Continuing from the last member keeps the outer loop from treating the other members as
    // insns of their own.
    insn = last;
    int32_t before = sched_info(insn).logical_uid;
    for (rtx link = insn_log_links(insn); link; link = list_next(link)) {
      rtx p = list_value(link);
      // Such a producer is not the last of its group, and the last member is the one that stands
      // for it.
      if (producer_group_follows_p(p, first, before))
        continue;
      rtx f = new_insn_list_node(insn, sched_info(p).forward_deps);
      f->mode = link->mode;
      f->jump_flag = f->call_flag = 0;
      sched_info(p).forward_deps = f;
      // Counts exactly the entries made on forward lists for this insn, so that the count can be
      // worked off as its producers are scheduled.
      sched_info(insn).dep_count++;
    }
    if (insn == tail)
      break;
  }
}
