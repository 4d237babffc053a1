/* passes/loop-prefetch.cc: prefetch insertion in loops
   (-fprefetch-loop-arrays): the address givs of a loop that walk memory
   with a small constant stride are grouped by base address and stride,
   and each dense enough group gets prefetch instructions a few cache
   blocks ahead of its access inside the loop and, for a known count,
   before the loop for the first blocks it touches. */
#include "passes/loop-internal.h"
#include "expand/expand.h"
#include "base/base.h"
#include "config/i386/i386.h"
#include "generated/insn-emit.h"

#include <cstring>

namespace {

// Density is counted in 256ths of the stride, so the threshold 221 asks for about 86% of the bytes
// walked to be really accessed. Distances and strides are in bytes, and the two block minimums are
// compared with a group's whole length divided by the prefetch block size.
enum {
  few_iterations = 32,
  largest_stride = 4096,
  group_distance = 4096,
  group_slots = 100,
  density_threshold = 221,
  least_blocks = 2,
  least_blocks_in_loop = 6,
  prefetch_locality = 3,
};

// One group stands for accesses whose addresses differ only by a constant and which advance by the
// same stride. A single prefetch stream then serves the whole group, placed at the insn of its
// representative giv.
struct prefetch_group {
  iv_class *cls;
  // The member with the highest index so far. As strides are positive, it reaches new memory
  // first, so a prefetch ahead of it is ahead of the others too.
  iv_record *giv;
  rtx base_address;
  // The constant part of the representative's address plus its access size, that is, the offset
  // just past the bytes it touches.
  int64_t index;
  int64_t stride;
  // Sum of the members' access sizes for one iteration. Members that overlap are counted each
  // time, so the density may exceed 100%.
  uint32_t bytes_accessed;
  // Stride times iteration count, or UINT32_MAX when the count is unknown or the product would not
  // fit.
  uint32_t total_bytes;
  unsigned write : 1, in_loop : 1, before_loop : 1;
};

struct access_record {
  rtx address;
  int write;
};

bool commutative_code_p(int code)
{
  switch (code) {
  case PLUS: case MULT: case AND: case IOR: case XOR: case SMIN: case SMAX: case UMIN:
  case UMAX: case SS_PLUS: case US_PLUS:
    return true;
  default:
    return false;
  }
}

// Takes the constant part out of the address in *SLOT and returns it, leaving the rest in *SLOT.
// For (reg + 4) + 8 the inner PLUS yields 4 and reg, the outer one adds 8, and the result is 12
// with *SLOT set to reg. The rtx passed in is not modified: *SLOT is redirected to a subexpression
// or to a new PLUS.
int64_t strip_constant_terms(rtx *slot)
{
  rtx x = *slot;
  switch (x->code) {
  case CONST: {
    rtx inner = rtx_op(x, 0);
    if (inner->code == PLUS && rtx_op(inner, 0)->code == SYMBOL_REF
        && rtx_op(inner, 1)->code == CONST_INT) {
      *slot = rtx_op(inner, 0);
      return const_int_value(rtx_op(inner, 1));
    }
    // Any other CONST form stays whole and counts as part of the base address.
    return 0;
  }
  case CONST_INT: {
    int64_t c = const_int_value(x);
    *slot = const0_rtx();
    return c;
  }
  case PLUS: {
    rtx a = rtx_op(x, 0), b = rtx_op(x, 1);
    // The addition is done unsigned so that extreme constants wrap instead of overflowing a signed
    // type.
    int64_t sum = (int64_t) ((uint64_t) strip_constant_terms(&a) + (uint64_t) strip_constant_terms(&b));
    // An operand that was all constant has become const0_rtx and is dropped. When both were
    // constant, *SLOT ends up as const0_rtx.
    if (a == const0_rtx())
      *slot = b;
    else if (b == const0_rtx())
      *slot = a;
    else if (a != rtx_op(x, 0) || b != rtx_op(x, 1))
      *slot = make_rtx_ee(PLUS, (machine_mode) x->mode, a, b);
    return sum;
  }
  default:
    return 0;
  }
}

// Callback for for_each_store: sets the write flag when the insn stores to a MEM at the recorded
// address, and never clears it.
void prefetch_note_store(rtx dest, rtx, void *data)
{
  access_record *record = (access_record *) data;
  if (dest && dest->code == MEM && rtx_equal_p(rtx_op(dest, 0), record->address))
    record->write = 1;
}

void dump_rtx(rtx x)
{
  write_insn_chain_dump(loop_dump_stream, x);
}

/* REG := MULT1 * MULT2 + ADD in the pointer mode, before INSN. */
void emit_mult_add_before(rtx mult1, rtx mult2, rtx add, rtx reg, rtx insn)
{
  machine_mode mode = pointer_machine_mode;
  begin_sequence();
  rtx value = fold_rtx_mult_add(mult1, mult2, add, mode);
  if (value->code == PLUS || value->code == MULT) {
    rtx op0 = rtx_op(value, 0), op1 = rtx_op(value, 1);
    if (op0->code == MULT)
      op0 = expand_simple_binop(mode, MULT, rtx_op(op0, 0), rtx_op(op0, 1), nullptr, 0,
                                method_library);
    if (op1->code == MULT)
      op1 = expand_simple_binop(mode, MULT, rtx_op(op1, 0), rtx_op(op1, 1), nullptr, 0,
                                method_library);
    value = expand_simple_binop(mode, (rtx_code) value->code, op0, op1, reg, 0, method_library);
  }
  // The expander may have left the result elsewhere, or folding may have given a plain register or
  // constant; REG must hold it either way.
  if (value != reg)
    emit_move_insn(reg, value);
  rtx seq = collect_sequence();
  finish_sequence();
  emit_insn_preceding(seq, insn);
}

// Returns the insns for one prefetch without placing them, or null when gen_prefetch yields no
// pattern. An address that is not directly usable is first loaded into a register, within the same
// sequence.
rtx prefetch_insn_pattern(rtx address, int write)
{
  begin_sequence();
  if (!operand_is_address(address, VOIDmode))
    address = force_into_reg(pointer_machine_mode, address);
  rtx pattern = gen_prefetch(address, write ? const1_rtx() : const0_rtx(),
                             make_shared_const_int(prefetch_locality));
  if (pattern)
    emit_insn_at_end(pattern);
  // The sequence is closed even when no pattern was made, since each begin_sequence needs its
  // finish_sequence.
  rtx seq = collect_sequence();
  finish_sequence();
  return pattern ? seq : nullptr;
}

bool prefetch_supported_p(void)
{
  return prefetch_sse_enabled || (target_flag_word & MASK_3DNOW);
}

}  // namespace

// Structural comparison used to match base addresses. Operands of commutative codes match in
// either order, so a + b equals b + a at every level. Machine modes are not compared.
int rtx_equal_for_prefetch_p(rtx x, rtx y)
{
  if (x == y)
    return 1;
  if (!x || !y || x->code != y->code)
    return 0;
  int code = x->code;
  if (commutative_code_p(code))
    return (rtx_equal_for_prefetch_p(rtx_op(x, 0), rtx_op(y, 0))
            && rtx_equal_for_prefetch_p(rtx_op(x, 1), rtx_op(y, 1)))
           || (rtx_equal_for_prefetch_p(rtx_op(x, 0), rtx_op(y, 1))
               && rtx_equal_for_prefetch_p(rtx_op(x, 1), rtx_op(y, 0)));
  const char *format = rtx_format_table[code];
  for (int i = rtx_length_table[code] - 1; i >= 0; i--) {
    switch (format[i]) {
    case 'e':
      if (!rtx_equal_for_prefetch_p(rtx_op(x, i), rtx_op(y, i)))
        return 0;
      break;
    case 'E': case 'V':
      if (rtx_vec_length(x, i) != rtx_vec_length(y, i))
        return 0;
      for (int j = 0; j < rtx_vec_length(x, i); j++)
        if (!rtx_equal_for_prefetch_p(rtx_vec_elt(x, i, j), rtx_vec_elt(y, i, j)))
          return 0;
      break;
    case 'i':
      if (x->fld[i].i != y->fld[i].i)
        return 0;
      break;
    case 'w':
      if (x->fld[i].w != y->fld[i].w)
        return 0;
      break;
    case 's': case 'S': case 'T':
      if ((x->fld[i].s == nullptr) != (y->fld[i].s == nullptr)
          || (x->fld[i].s && strcmp(x->fld[i].s, y->fld[i].s) != 0))
        return 0;
      break;
    // These operand kinds are passed over and do not make two expressions differ.
    case '0': case 'u': case 't':
      break;
    default:
      abort_with_location("loop", __LINE__, "rtx_equal_for_prefetch_p");
    }
  }
  return 1;
}

void insert_loop_prefetches(loop *l)
{
  loop_scan_record *record = loop_record(l);
  FILE *dump = loop_dump_stream;
  if (!prefetch_supported_p())
    return;
  if (record->contains_call) {
    if (dump)
      fputs("Prefetch: ignoring loop - has call.\n", dump);
    return;
  }
  uint64_t count = record->iteration_count;
  // A count of zero means unknown and does not stop the pass; a known count must be at least 33.
  if (count && count <= few_iterations) {
    if (dump)
      fputs("Prefetch: ignoring loop - not enought iterations.\n", dump);
    return;
  }
  int block = active_costs ? active_costs->prefetch_block : 0;
  int in_flight = active_costs ? active_costs->simultaneous_prefetches : 0;

  prefetch_group groups[group_slots];
  int group_count = 0;
  for (iv_class *c = record->iv_classes; c; c = c->next) {
    int32_t class_stride = 0;
    bool ignored = false;
    // The biv's advance per iteration is the sum of its steps: two additions of 4 give 8. This
    // holds only if each step is constant and runs at most once per iteration, hence the two
    // reasons for ignoring a biv.
    for (iv_record *step = c->steps; step; step = step->next) {
      if (step->addend->code != CONST_INT) {
        if (dump) {
          fprintf(dump, "Prefetch: biv %i ignored: non-constant addition at insn %i:",
                  (int) c->regno, insn_uid(step->insn));
          dump_rtx(step->addend);
          fputc('\n', dump);
        }
        ignored = true;
        break;
      }
      if (step->flags & IV_MAYBE_MULTIPLE) {
        if (dump) {
          fprintf(dump, "Prefetch: biv %i ignored: maybe_multiple at insn %i:", (int) c->regno,
                  insn_uid(step->insn));
          dump_rtx(step->addend);
          fputc('\n', dump);
        }
        ignored = true;
        break;
      }
      class_stride = (int32_t) ((uint32_t) class_stride + (uint32_t) const_int_value(step->addend));
    }
    if (ignored || class_stride == 0 || !c->initial_value)
      continue;
    for (iv_record *v = c->givs; v; v = v->next) {
      int64_t size = (int64_t) mode_bits(v->mode) / 8;
      int64_t stride = 0;
      // The order matters: the multiplier is read as an integer only after its code has been
      // checked, and the stride is tested only once the product is known not to overflow. Strides
      // from 1 to 4096 bytes pass, so downward walks are left out.
      bool ok = v->giv_kind == GIV_IN_ADDRESS && v->multiplier->code == CONST_INT
                && v->mem_ref && v->address_slot && v->addend
                && !(v->flags & IV_MAYBE_MULTIPLE)
                && !__builtin_mul_overflow((int64_t) class_stride, const_int_value(v->multiplier),
                                           &stride)
                && stride > 0 && stride <= largest_stride && invariant_in_loop_p(l, v->addend) != 0;
      if (!ok) {
        if (dump)
          fprintf(dump, "Prefetch: Ignoring giv at %i\n", insn_uid(v->insn));
        continue;
      }
      rtx address = build_simplified_binary(PLUS, pointer_machine_mode, copy_rtx(c->initial_value),
                                            copy_rtx(v->addend));
      int64_t index = strip_constant_terms(&address) + size;
      access_record access = {rtx_op(v->mem_ref, 0), 0};
      // A store that may be skipped in some iterations does not make the access a write; it is
      // then prefetched as a read.
      if (v->flags & IV_EVERY_ITERATION)
        for_each_store(insn_pattern(v->insn), prefetch_note_store, &access);
      bool joined = false;
      for (int g = 0; g < group_count && !joined; ++g) {
        prefetch_group &group = groups[g];
        if (!rtx_equal_for_prefetch_p(address, group.base_address) || group.stride != stride)
          continue;
        // With 4-byte elements, a[i] has index 4 and a[i+1] index 8. The second joins the first's
        // group and becomes its representative, and bytes_accessed becomes 8.
        if (index >= group.index && index - group.index < group_distance) {
          group.write |= access.write;
          group.bytes_accessed += (uint32_t) size;
          group.index = index;
          group.giv = v;
          group.cls = c;
          group.base_address = address;
          joined = true;
        } else if (index < group.index && group.index - index < group_distance) {
          group.write |= access.write;
          group.bytes_accessed += (uint32_t) size;
          joined = true;
        }
      }
      if (joined)
        continue;
      prefetch_group &group = groups[group_count++];
      memset(&group, 0, sizeof group);
      group.cls = c;
      group.giv = v;
      group.index = index;
      group.stride = stride;
      group.base_address = address;
      group.write = access.write;
      group.bytes_accessed = (uint32_t) size;
      // Filling the last slot abandons prefetching for the whole loop, before anything has been
      // emitted. This also keeps the next group from being written past the array.
      if (group_count == group_slots) {
        if (dump)
          fputs("Maximal number of prefetches exceeded.\n", dump);
        return;
      }
    }
  }

  /* A tuning without a prefetch block gives no useful distance. */
  if (block <= 0)
    return;
  int real_prefetches = 0, write_prefetches = 0;
  for (int g = 0; g < group_count; ++g) {
    prefetch_group &group = groups[g];
    uint32_t stride = (uint32_t) group.stride;
    // The division tests beforehand whether stride * count fits in 32 bits. The stride cannot be
    // zero here, because only positive ones form groups.
    if (!count || UINT32_MAX / stride < count)
      group.total_bytes = UINT32_MAX;
    else
      group.total_bytes = (uint32_t) (stride * count);
    // A 4-byte access with stride 4 gives 256 and passes; with stride 8 it gives 128 and the group
    // is dropped.
    uint32_t density = (uint32_t) (group.bytes_accessed * 256u) / stride;
    if (density < density_threshold || group.total_bytes / (uint32_t) block < least_blocks)
      continue;
    group.before_loop = 1;
    // With a 32-byte block, 160 bytes make 5 blocks, enough only for prefetching before the loop;
    // from 7 blocks on the group is also prefetched inside it.
    if (group.total_bytes / (uint32_t) block > least_blocks_in_loop) {
      group.in_loop = 1;
      // Rounded up: a stride of 40 with 32-byte blocks needs 2 prefetches per iteration.
      int per_iteration = (int) ((stride + (uint32_t) block - 1) / (uint32_t) block);
      real_prefetches += per_iteration;
      if (group.write)
        write_prefetches += per_iteration;
    }
  }
  if (dump) {
    for (int g = 0; g < group_count; ++g) {
      prefetch_group &group = groups[g];
      fprintf(dump, "Prefetch insn %i address: ", insn_uid(group.giv->insn));
      dump_rtx(group.base_address);
      fprintf(dump, " Index: %ld stride: %ld", (long) group.index, (long) group.stride);
      fprintf(dump, " density: %i%% total_bytes: %u%sin loop: %s before: %s\n",
              (int) (group.bytes_accessed * 100 / (uint32_t) group.stride), group.total_bytes,
              group.write ? " read/write " : " read only ", group.in_loop ? "yes" : "no",
              group.before_loop ? "yes" : "no");
    }
    fprintf(dump, "Real prefetches needed: %i (write: %i)\n", real_prefetches, write_prefetches);
  }
  // Only groups prefetched inside the loop are counted, so without one nothing is emitted, before
  // the loop either. The return also protects the division that follows.
  if (!real_prefetches)
    return;
  // The distance in blocks shares the simultaneous prefetches among those needed per iteration: 6
  // over 2 gives 3 blocks. If more are needed than can be in flight, the result is 0 and the loop
  // is left alone.
  int ahead = in_flight / real_prefetches;
  if (!ahead)
    return;

  rtx start = notes_of(l)->start_note;
  for (int g = 0; g < group_count; ++g) {
    prefetch_group &group = groups[g];
    iv_record *v = group.giv;
    int blocks = (int) ((group.stride + block - 1) / block);
    if (group.in_loop)
      for (int y = 0; y < blocks; y++) {
        rtx address = copy_rtx(rtx_op(v->mem_ref, 0));
        // With 32-byte blocks, a distance of 3 and two blocks per iteration, the offsets are 96
        // and 128.
        int64_t offset = (int64_t) block * (ahead + y);
        // The offset goes straight into the address where that form allows it; otherwise the sum
        // is computed into a new register before the access.
        if (address_allows_offset_p(0, VOIDmode, address)) {
          address = add_constant_to_rtx(address, offset);
        } else {
          rtx reg = gen_reg_rtx(pointer_machine_mode);
          emit_mult_add_before(address, const1_rtx(), make_shared_const_int(offset), reg, v->insn);
          address = reg;
        }
        if (rtx seq = prefetch_insn_pattern(address, group.write))
          emit_insn_preceding(seq, v->insn);
      }
    // For a group also prefetched in the loop, only the first AHEAD blocks are fetched here, as
    // the loop's own prefetches start beyond them. Other groups are covered up to total_bytes. In
    // the signed comparison UINT32_MAX becomes -1, so an unknown count gets no prefetch before the
    // loop.
    if (group.before_loop)
      for (int y = 0; (!group.in_loop || y < ahead)
                      && (int32_t) (block * y) < (int32_t) group.total_bytes;
           y++) {
        rtx reg = gen_reg_rtx(pointer_machine_mode);
        rtx initial = group.cls->initial_value;
        /* A value of another mode would need converting first. */
        if (!constant_rtx_p(initial) && (machine_mode) initial->mode != pointer_machine_mode)
          break;
        // The biv's initial value times the multiplier plus this addend is the giv's first address
        // moved on by Y blocks.
        rtx addend = build_simplified_binary(PLUS, pointer_machine_mode, copy_rtx(v->addend),
                                             make_shared_const_int((int64_t) block * y));
        emit_mult_add_before(copy_rtx(initial), v->multiplier, addend, reg, start);
        if (rtx seq = prefetch_insn_pattern(reg, group.write))
          emit_insn_preceding(seq, start);
      }
  }
}
