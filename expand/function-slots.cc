/* expand/function-slots.cc: frame slots and stack temporaries: their
   allocation, reuse, splitting and merging, and the levels and marks that
   decide how long a temporary lives. */
#include "expand/expand-internal.h"

#include "config/i386/i386.h"
#include "base/base.h"

/* One temporary area of the frame (collected heap). */
struct temp_slot_record {
  temp_slot_record *next;
  rtx slot;                     /* the MEM as first allocated */
  rtx other_addresses;          /* null, one address, or an EXPR_LIST of them */
  uint32_t alignment;           /* bits */
  int64_t size;                 /* usable bytes */
  tree type;                    /* of the value last stored; null untyped */
  tree owning_rtl_expr;
  uint8_t in_use;
  uint8_t address_taken;
  int32_t level;
  int32_t keep;
  int64_t area_offset;          /* frame offset of the area's start */
  int64_t area_size;            /* bytes of frame covered, padding included */
};

/* The slots in use at each level of one function's chain, so that the
   walks of the chain for the slots of the current level can be left out
   when there are none (most levels opened around a call argument or an
   assignment hold no temporary).  OWNER and HEAD are the record and the
   chain's first slot when last seen: a chain met with another owner or
   head (another function's, a record made where a finished one was, a
   chain cleared elsewhere) is counted again.  Every write of a slot's use,
   level or keep, all in this file, goes through the counting helpers.

   The slots in use that an address other than a sum may name are counted
   too: those with other addresses, or whose own address is no sum.  When
   there are none, the lookup of such an address finds nothing and walks
   no chain.  A slot's own address never changes and its other addresses
   are only added to (add_other_address), so a slot once counted stays so
   while in use. */
enum { counted_slot_levels = 64 };
static struct {
  function_record *owner;
  temp_slot_record *head;
  int32_t at_level[counted_slot_levels];
  /* Of those, the ones not kept. */
  int32_t unkept_at_level[counted_slot_levels];
  int32_t elsewhere;         /* in use at a level outside the array */
  int32_t named_by_non_sums; /* in use, see above */
  /* The last merge of free blocks joined none, and no block has been
     freed or split since: a merge would join none again. */
  bool merge_settled;
} slots_in_use;

/* Whether an address other than a sum may name P. */
static bool named_by_non_sum(temp_slot_record *p)
{
  return p->other_addresses || mem_address(p->slot)->code != PLUS;
}

/* P counted in or out of the slots in use at LEVEL. */
static void count_slot_in_use(temp_slot_record *p, int32_t level, int delta)
{
  if (level >= 0 && level < counted_slot_levels) {
    slots_in_use.at_level[level] += delta;
    if (!p->keep)
      slots_in_use.unkept_at_level[level] += delta;
  } else
    slots_in_use.elsewhere += delta;
}

/* The counts made anew for F's chain (kept out of line: the callers
   are many and mostly find the counts current). */
__attribute__((noinline)) static void recount_slots_of(function_record *f)
{
  memset(&slots_in_use, 0, sizeof slots_in_use);
  slots_in_use.owner = f;
  slots_in_use.head = f->temp_slot_chain;
  for (temp_slot_record *p = f->temp_slot_chain; p; p = p->next)
    if (p->in_use) {
      count_slot_in_use(p, p->level, 1);
      slots_in_use.named_by_non_sums += named_by_non_sum(p);
    }
}

/* The counts for F's chain, made again when they are another's. */
static void count_slots_of(function_record *f)
{
  if (slots_in_use.owner != f || slots_in_use.head != f->temp_slot_chain)
    recount_slots_of(f);
}

/* F's chain got a new first slot. */
static void note_chain_head(function_record *f)
{
  if (slots_in_use.owner == f)
    slots_in_use.head = f->temp_slot_chain;
}

static void set_slot_in_use(temp_slot_record *p, uint8_t in_use)
{
  if (p->in_use != in_use) {
    count_slot_in_use(p, p->level, in_use ? 1 : -1);
    if (named_by_non_sum(p))
      slots_in_use.named_by_non_sums += in_use ? 1 : -1;
    if (!in_use && rtx_mode_of(p->slot) == BLKmode)
      slots_in_use.merge_settled = false;
  }
  p->in_use = in_use;
}

static void set_slot_level(temp_slot_record *p, int32_t level)
{
  if (p->in_use && p->level != level) {
    count_slot_in_use(p, p->level, -1);
    count_slot_in_use(p, level, 1);
  }
  p->level = level;
}

static void set_slot_keep(temp_slot_record *p, int32_t keep)
{
  if (p->in_use && p->keep != keep) {
    count_slot_in_use(p, p->level, -1);
    p->keep = keep;
    count_slot_in_use(p, p->level, 1);
  }
  p->keep = keep;
}

/* Whether no slot of F's chain in use is at LEVEL.  The checking build
   counts them again and compares. */
static bool no_slot_in_use_at(function_record *f, int32_t level)
{
  count_slots_of(f);
#if ZORB_CHECKING
  int32_t at[counted_slot_levels] = {}, unkept[counted_slot_levels] = {};
  int32_t elsewhere = 0, named = 0;
  for (temp_slot_record *p = f->temp_slot_chain; p; p = p->next)
    if (p->in_use) {
      if (p->level >= 0 && p->level < counted_slot_levels) {
        at[p->level]++;
        unkept[p->level] += !p->keep;
      } else
        elsewhere++;
      named += named_by_non_sum(p);
    }
  if (memcmp(at, slots_in_use.at_level, sizeof at) != 0
      || memcmp(unkept, slots_in_use.unkept_at_level, sizeof unkept) != 0
      || elsewhere != slots_in_use.elsewhere || named != slots_in_use.named_by_non_sums)
    abort_with_location("function", __LINE__, "no_slot_in_use_at");
#endif
  return level >= 0 && level < counted_slot_levels && slots_in_use.at_level[level] == 0;
}

/* Whether no slot of F's chain in use at LEVEL is unkept. */
static bool no_unkept_slot_in_use_at(function_record *f, int32_t level)
{
  return no_slot_in_use_at(f, level)
         || (level >= 0 && level < counted_slot_levels && slots_in_use.unkept_at_level[level] == 0);
}

/* ---- Fixed slots ---- */

/* The front end's C type of MODE, or null (also before the front end
   has made its types). */
static tree c_type_of_mode(machine_mode mode)
{
  return int_type() ? language_hooks->type_for_machine_mode(mode, 0) : nullptr;
}

/* The alignment of a slot of MODE in bits, raised for the C type of the
   mode as the target aligns locals. */
static unsigned mode_slot_alignment(machine_mode mode)
{
  unsigned align = mode == BLKmode ? 128 : mode_natural_alignment(mode);
  tree type = c_type_of_mode(mode);
  if (type)
    align = ix86_stack_variable_alignment(type, align);
  return align;
}

static rtx slot_address(function_record *record, int64_t offset)
{
  if (record == current_function_record && variables_instantiated)
    return add_constant_to_rtx(frame_pointer_rtx(), offset);
  rtx base = shared_register_rtxes[SHARED_VIRTUAL_STACK_VARS];
  return add_constant_to_rtx(base, offset);
}

static rtx record_slot(function_record *record, rtx mem)
{
  record->stack_slot_chain = new_expr_list_node(REG_NOTE_NONE, mem, record->stack_slot_chain);
  return mem;
}

rtx allocate_stack_slot_in(machine_mode mode, int64_t size, int align, function_record *record)
{
  int64_t bytes;
  if (align == 0)
    bytes = mode_slot_alignment(mode) / 8;
  else if (align == -1) {
    bytes = 16;
    size = (size + 15) & ~(int64_t) 15;
  } else
    bytes = align / 8;
  record->frame_end_offset -= size;
  if (bytes * 8 > stack_boundary_bits)
    bytes = stack_boundary_bits / 8;
  if (bytes < 1)
    bytes = 1;
  if (record->needed_stack_alignment < bytes * 8)
    record->needed_stack_alignment = (int32_t) (bytes * 8);
  record->frame_end_offset &= -bytes;
  rtx mem = make_mem_rtx(mode, slot_address(record, record->frame_end_offset));
  return record_slot(record, mem);
}

rtx allocate_stack_slot(machine_mode mode, int64_t size, int align)
{
  return allocate_stack_slot_in(mode, size, align, current_function_record);
}

/* ---- Temporaries ---- */

/* A free slot of at least SIZE bytes and ALIGN bits in MODE that an
   object of TYPE may reuse: the smallest, then the least aligned; an
   exact fit is taken at once. */
static temp_slot_record *best_free_slot(machine_mode mode, int64_t size, unsigned align,
                                        tree type)
{
  temp_slot_record *best = nullptr;
  for (temp_slot_record *p = current_function_record->temp_slot_chain; p; p = p->next) {
    if (p->in_use || p->alignment < align || p->size < size
        || rtx_mode_of(p->slot) != mode || !types_must_conflict_p(p->type, type))
      continue;
    if (p->alignment == align && p->size == size)
      return p;
    if (!best || p->size < best->size
        || (p->size == best->size && p->alignment < best->alignment))
      best = p;
  }
  return best;
}

/* A BLK slot taken for less than its size gives its remainder, rounded
   to the slot's alignment, to a new free slot. */
static void split_blk_slot(temp_slot_record *p, int64_t size)
{
  int64_t unit = p->alignment / 8;
  int64_t rounded = (size + unit - 1) / unit * unit;
  if (p->size - rounded < unit)
    return;
  temp_slot_record *q = (temp_slot_record *) kol_alloc_zeroed(sizeof(temp_slot_record));
  q->alignment = p->alignment;
  q->type = p->type;
  q->size = p->size - rounded;
  q->area_offset = p->area_offset + rounded;
  q->area_size = p->area_size - rounded;
  q->slot = record_slot(current_function_record,
                        make_mem_rtx(BLKmode, add_constant_to_rtx(mem_address(p->slot),
                                                                  rounded)));
  q->next = current_function_record->temp_slot_chain;
  current_function_record->temp_slot_chain = q;
  note_chain_head(current_function_record);
  current_function_record->temp_slot_count++;
  p->size = rounded;
  p->area_size = rounded;
  slots_in_use.merge_settled = false;
}

static temp_slot_record *new_temp_slot(machine_mode mode, int64_t size, unsigned align)
{
  function_record *f = current_function_record;
  if (mode == BLKmode && align < 128)
    abort_with_location("function", __LINE__, "assign_stack_temp_for_type");
  temp_slot_record *p = (temp_slot_record *) kol_alloc_zeroed(sizeof(temp_slot_record));
  int64_t unit = align / 8;
  int64_t bytes = mode == BLKmode ? (size + unit - 1) / unit * unit : size;
  int64_t before = f->frame_end_offset;
  p->slot = allocate_stack_slot(mode, bytes, (int) align);
  p->alignment = align;
  /* The frame grows downward: the padding the alignment added lies above
     the slot and is usable too. */
  p->size = before - f->frame_end_offset;
  p->area_offset = f->frame_end_offset;
  p->area_size = p->size;
  p->next = f->temp_slot_chain;
  f->temp_slot_chain = p;
  note_chain_head(f);
  f->temp_slot_count++;
  return p;
}

/* The new MEM's attributes from the type of the value stored. */
static void set_temp_mem_attributes(rtx mem, tree type, unsigned align)
{
  assign_mem_alias_set(mem, type ? alias_set_of_tree(type) : 0);
  assign_mem_align(mem, align);
  if (!type)
    return;
  if (type->f.readonly_flag)
    mem->unchanging = 1;
  if (type->f.volatile_flag)
    mem->volatil = 1;
  if (aggregate_type_code_p(type))
    mem->in_struct = 1;
  else
    mem->frame_related = 1;     /* the scalar mark is the /f bit on a MEM */
}

rtx assign_stack_temp_for_type(machine_mode mode, int64_t size, int keep, tree type)
{
  function_record *f = current_function_record;
  if (size == -1)
    abort_with_location("function", __LINE__, "assign_stack_temp_for_type");
  unsigned align = mode == BLKmode ? 128 : mode_natural_alignment(mode);
  if (!type) {
    tree c_type = c_type_of_mode(mode);
    if (c_type)
      align = ix86_stack_variable_alignment(c_type, align);
  } else
    align = ix86_stack_variable_alignment(type, align);
  count_slots_of(f);
  temp_slot_record *p = best_free_slot(mode, size, align, type);
  if (p && mode == BLKmode && !(p->alignment == align && p->size == size))
    split_blk_slot(p, size);
  if (!p)
    p = new_temp_slot(mode, size, align);
  set_slot_in_use(p, 1);
  p->address_taken = 0;
  p->owning_rtl_expr = current_emission_state->sequence_tree;
  p->type = type;
  set_slot_keep(p, keep == 1 ? 1 : 0);
  set_slot_level(p, keep == 2   ? f->target_temp_slot_depth
                    : keep == 3 ? f->variable_temp_slot_depth
                                : f->temp_slot_depth);
  rtx mem = record_slot(f, make_mem_rtx(mode, mem_address(p->slot)));
  set_temp_mem_attributes(mem, type, align);
  return mem;
}

rtx allocate_stack_temp(machine_mode mode, int64_t size, int keep)
{
  return assign_stack_temp_for_type(mode, size, keep, nullptr);
}

/* Frame slots are reached at 32-bit signed displacements from the frame
   or stack pointer: a variable must end within them, less a margin for
   the register saves, spill slots and outgoing arguments laid out later. */
static const int64_t frame_variables_limit = ((int64_t) 1 << 31) - ((int64_t) 1 << 24);

bool frame_has_room_for(tree decl, int64_t size)
{
  if (size <= frame_variables_limit + current_function_record->frame_end_offset)
    return true;
  error_about_decl(decl, "size of variable `%s' is too large");
  return false;
}

/* The byte size of a temporary of TYPE (DECL, when given, names it in
   the error for an unrepresentable size). */
static int64_t temp_size_for_type(tree type, tree decl)
{
  int64_t size = type_size_bytes_int(type);
  if (size == 0)
    size = 1;
  /* C array types carry no separate maximum size. */
  if (decl && size == -1 && type->typ.size_unit
      && type->typ.size_unit->code == INTEGER_CST) {
    error_about_decl(decl, "size of variable `%s' is too large");
    size = 1;
  }
  if (decl && !frame_has_room_for(decl, size))
    size = 1;
  return size;
}

rtx allocate_temp_for_type(tree type_or_decl, int keep, int memory_required, int dont_promote)
{
  tree decl = decl_p(type_or_decl) ? type_or_decl : nullptr;
  tree type = decl ? type_or_decl->type : type_or_decl;
  machine_mode mode = type_mode(type);
  if (mode == BLKmode || memory_required)
    return assign_stack_temp_for_type(mode, temp_size_for_type(type, decl), keep, type);
  if (!dont_promote) {
    int unsignedp = type->f.unsigned_flag;
    mode = widened_mode_for_type(type, mode, &unsignedp, 0);
  }
  return gen_reg_rtx(mode);
}

/* ---- Merging and lookup ---- */

#if ZORB_CHECKING
static bool free_blk_slot_p(temp_slot_record *p)
{
  return !p->in_use && rtx_mode_of(p->slot) == BLKmode;
}

/* Whether two free blocks of F's chain lie next to each other. */
static bool free_blocks_adjacent(function_record *f)
{
  for (temp_slot_record *p = f->temp_slot_chain; p; p = p->next)
    if (free_blk_slot_p(p))
      for (temp_slot_record *q = f->temp_slot_chain; q; q = q->next)
        if (q != p && free_blk_slot_p(q) && q->area_offset == p->area_offset + p->area_size)
          return true;
  return false;
}
#endif

/* Joins the free blocks of F's chain that lie next to each other. */
__attribute__((noinline)) static void join_free_blocks(function_record *f)
{
  bool joined = false;
  for (temp_slot_record *p = f->temp_slot_chain, *next_p; p; p = next_p) {
    next_p = p->next;
    if (p->in_use || rtx_mode_of(p->slot) != BLKmode)
      continue;
    temp_slot_record **link = &p->next;
    while (*link) {
      temp_slot_record *q = *link;
      bool free_blk = !q->in_use && rtx_mode_of(q->slot) == BLKmode;
      if (free_blk && q->area_offset == p->area_offset + p->area_size) {
        p->size += q->size;
        p->area_size += q->area_size;
        *link = q->next;
        f->temp_slot_count--;
        joined = true;
        if (q == next_p)
          next_p = q->next;
        continue;
      }
      if (free_blk && p->area_offset == q->area_offset + q->area_size) {
        q->size += p->size;
        q->area_size += p->area_size;
        temp_slot_record **plink = &f->temp_slot_chain;
        while (*plink != p)
          plink = &(*plink)->next;
        *plink = p->next;
        note_chain_head(f);
        f->temp_slot_count--;
        joined = true;
        break;
      }
      link = &q->next;
    }
  }
  slots_in_use.merge_settled = !joined;
}

static void merge_free_temp_slots(void)
{
  if (flag_strict_aliasing)
    return;
  function_record *f = current_function_record;
  if (!flag_expensive_optimizations) {
    int count = f->temp_slot_count;
    if (count > 101 || (count > 11 && optimization_level == 0))
      return;
  }
  count_slots_of(f);
  if (!slots_in_use.merge_settled)
    join_free_blocks(f);
#if ZORB_CHECKING
  else if (free_blocks_adjacent(f))
    abort_with_location("function", __LINE__, "merge_free_temp_slots");
#endif
}

static bool address_listed(rtx list, rtx x)
{
  if (!list)
    return false;
  if (list->code != EXPR_LIST)
    return list == x || rtx_equal_p(list, x);
  for (; list; list = rtx_op(list, 1))
    if (rtx_equal_p(rtx_op(list, 0), x))
      return true;
  return false;
}

/* rtx_equal_p (ADDRESS, X) without a call for each slot: its own first
   tests, and when X is VARS plus a constant (VARS null otherwise), a slot
   at VARS plus a constant is equal exactly when the constants are the
   same shared rtx. */
static bool same_address(rtx address, rtx x, rtx vars)
{
  if (address == x)
    return true;
  if (address->code != x->code || address->mode != x->mode)
    return false;
  if (vars && rtx_op(address, 0) == vars)
    return rtx_op(address, 1) == rtx_op(x, 1);
  return rtx_equal_p(address, x);
}

/* The first slot in use that X names, by the slot's addresses or, when X
   is VARS plus a constant, by lying within the slot's area. */
static temp_slot_record *slot_named_by(rtx x)
{
  rtx vars = shared_register_rtxes[SHARED_VIRTUAL_STACK_VARS];
  bool frame_offset = x->code == PLUS && rtx_op(x, 0) == vars && rtx_op(x, 1)->code == CONST_INT;
  int64_t c = frame_offset ? const_int_value(rtx_op(x, 1)) : 0;
  for (temp_slot_record *p = current_function_record->temp_slot_chain; p; p = p->next) {
    if (!p->in_use)
      continue;
    if (same_address(mem_address(p->slot), x, frame_offset ? vars : nullptr)
        || address_listed(p->other_addresses, x))
      return p;
    if (frame_offset && c >= p->area_offset && c < p->area_offset + p->area_size)
      return p;
  }
  return nullptr;
}

static temp_slot_record *find_temp_slot_of_address(rtx x)
{
  /* A static initializer's address, expanded outside any function. */
  if (!current_function_record)
    return nullptr;
  if (x->code != PLUS) {
    /* Only a slot with other addresses, or whose address is no sum, can
       be named by X: with none in use, the walk is left out. */
    count_slots_of(current_function_record);
    if (slots_in_use.named_by_non_sums == 0) {
#if ZORB_CHECKING
      if (slot_named_by(x))
        abort_with_location("function", __LINE__, "find_temp_slot_of_address");
#endif
      return nullptr;
    }
    return slot_named_by(x);
  }
  if (temp_slot_record *p = slot_named_by(x))
    return p;
  if (rtx_op(x, 0)->code == REG) {
    temp_slot_record *p = find_temp_slot_of_address(rtx_op(x, 0));
    if (p)
      return p;
  }
  if (rtx_op(x, 1)->code == REG)
    return find_temp_slot_of_address(rtx_op(x, 1));
  return nullptr;
}

/* ---- Address changes and marks ---- */

static void add_other_address(temp_slot_record *p, rtx address)
{
  count_slots_of(current_function_record);
  if (p->in_use && !named_by_non_sum(p))
    slots_in_use.named_by_non_sums++;
  if (!p->other_addresses) {
    p->other_addresses = address;
    return;
  }
  if (p->other_addresses->code != EXPR_LIST)
    p->other_addresses = new_expr_list_node(REG_NOTE_NONE, p->other_addresses, nullptr);
  p->other_addresses = new_expr_list_node(REG_NOTE_NONE, address, p->other_addresses);
}

void note_temp_slot_address_change(rtx old_address, rtx new_address)
{
  if (!current_function_record || rtx_equal_p(old_address, new_address))
    return;
  temp_slot_record *p = find_temp_slot_of_address(old_address);
  if (p) {
    add_other_address(p, new_address);
    return;
  }
  if (old_address->code != PLUS)
    return;
  rtx o0 = rtx_op(old_address, 0), o1 = rtx_op(old_address, 1);
  if (new_address->code == REG) {
    note_temp_slot_address_change(o0, new_address);
    note_temp_slot_address_change(o1, new_address);
    return;
  }
  if (new_address->code != PLUS)
    return;
  rtx n0 = rtx_op(new_address, 0), n1 = rtx_op(new_address, 1);
  if (rtx_equal_p(o0, n0))
    note_temp_slot_address_change(o1, n1);
  else if (rtx_equal_p(o1, n0))
    note_temp_slot_address_change(o0, n1);
  else if (rtx_equal_p(o0, n1))
    note_temp_slot_address_change(o1, n0);
  else if (rtx_equal_p(o1, n1))
    note_temp_slot_address_change(o0, n0);
}

void flag_temp_slot_address_taken(rtx x)
{
  if (!x || x->code != MEM || constant_address_p(mem_address(x)))
    return;
  temp_slot_record *p = find_temp_slot_of_address(mem_address(x));
  if (p)
    p->address_taken = 1;
}

/* Every slot of the current level (but EXCEPT) that passes TEST, and
   is in use unless ANY_USE, moves out one level. */
static void move_level_out(bool (*test)(temp_slot_record *p), temp_slot_record *except,
                           bool any_use = false)
{
  function_record *f = current_function_record;
  int level = f->temp_slot_depth;
  if (any_use)
    count_slots_of(f);
  else if (no_slot_in_use_at(f, level)) /* counts F's slots first */
    return;
  for (temp_slot_record *p = f->temp_slot_chain; p; p = p->next)
    if (p != except && (p->in_use || any_use) && p->level == level && test(p))
      set_slot_level(p, level - 1);
}

static bool address_taken_test(temp_slot_record *p) { return p->address_taken; }
static bool not_kept_test(temp_slot_record *p) { return !p->keep; }

void retain_temp_slots(rtx x)
{
  /* Only slots in use at the current level move out: with none there,
     a slot X names is at another level and nothing changes. */
  function_record *f = current_function_record;
  if (no_slot_in_use_at(f, f->temp_slot_depth))
    return;
  if (!x) {
    move_level_out(address_taken_test, nullptr);
    return;
  }
  temp_slot_record *p = nullptr;
  if (x->code == REG && x->frame_related)
    p = find_temp_slot_of_address(x);
  if (!p && !(x->code == MEM && !constant_address_p(mem_address(x)))) {
    move_level_out(address_taken_test, nullptr);
    return;
  }
  if (!p)
    p = find_temp_slot_of_address(mem_address(x));
  if (p) {
    if (p->level == current_function_record->temp_slot_depth) {
      move_level_out(address_taken_test, p, true);
      set_slot_level(p, p->level - 1);
      p->address_taken = 0;
    }
    return;
  }
  move_level_out(not_kept_test, nullptr);
}

void keep_rtl_expr_result_slot(rtx x)
{
  if (!x || x->code != MEM || constant_address_p(mem_address(x)))
    return;
  temp_slot_record *p = find_temp_slot_of_address(mem_address(x));
  if (!p)
    return;
  count_slots_of(current_function_record);
  if (p->level > current_function_record->temp_slot_depth)
    set_slot_level(p, current_function_record->temp_slot_depth);
  p->owning_rtl_expr = nullptr;
}

/* ---- Levels ---- */

void release_level_temp_slots(void)
{
  function_record *f = current_function_record;
  if (!no_unkept_slot_in_use_at(f, f->temp_slot_depth))
    for (temp_slot_record *p = f->temp_slot_chain; p; p = p->next)
      if (p->in_use && p->level == f->temp_slot_depth && !p->keep && !p->owning_rtl_expr)
        set_slot_in_use(p, 0);
  merge_free_temp_slots();
}

void leave_temp_slot_level(void)
{
  function_record *f = current_function_record;
  if (!no_slot_in_use_at(f, f->temp_slot_depth))
    for (temp_slot_record *p = f->temp_slot_chain; p; p = p->next)
      if (p->in_use && p->level == f->temp_slot_depth && !p->owning_rtl_expr)
        set_slot_in_use(p, 0);
  merge_free_temp_slots();
  f->temp_slot_depth--;
}

void enter_temp_slot_level(void)
{
  current_function_record->temp_slot_depth++;
}

void release_rtl_expr_temp_slots(tree rtl_expr)
{
  function_record *f = current_function_record;
  count_slots_of(f);
  for (temp_slot_record *p = f->temp_slot_chain; p; p = p->next) {
    if (p->owning_rtl_expr != rtl_expr)
      continue;
    if (p->level >= f->temp_slot_depth)
      set_slot_in_use(p, 0);
    else
      p->owning_rtl_expr = nullptr;
  }
  merge_free_temp_slots();
}

void mark_all_temp_slots_kept(void)
{
  function_record *f = current_function_record;
  count_slots_of(f);
  for (temp_slot_record *p = f->temp_slot_chain; p; p = p->next) {
    set_slot_in_use(p, 1);
    set_slot_keep(p, 1);
    if (p->level > f->temp_slot_depth)
      set_slot_level(p, f->temp_slot_depth);
  }
}

void reset_temp_slots(void)
{
  function_record *f = current_function_record;
  if (!f)
    return;
  f->temp_slot_chain = nullptr;
  f->temp_slot_count = 0;
  f->temp_slot_depth = f->variable_temp_slot_depth = f->target_temp_slot_depth = 0;
}

void mark_temp_slots(function_record *record)
{
  for (temp_slot_record *p = record->temp_slot_chain; p; p = p->next) {
    if (kol_mark_once(p))
      continue;
    rtx fields[] = {p->slot, p->other_addresses};
    for (rtx x : fields)
      if (x)
        kol_mark_rtx(x);
    tree trees[] = {p->type, p->owning_rtl_expr};
    for (tree t : trees)
      if (t)
        kol_mark_tree(t);
  }
}
