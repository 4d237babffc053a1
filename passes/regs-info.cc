/* passes/regs-info.cc: the per-register information of a function (use
   counts, life data), the pseudo-to-hard-register map and the class
   preference buffer, their growth, and the scan of the insns that fills
   the use and set counts. */
#include "passes/passes-internal.h"
#include "rtl/rtl-internal.h"
#include "base/base.h"

#include <algorithm>

growable_array *reg_n_info;
unsigned char *preference_buffer;
unsigned char *class_preferences;
uint64_t register_info_capacity;
int widest_parallel;
int register_count;

/* The records of the numbers FIRST .. LAST; they never move. */
struct reg_info_chunk {
  reg_info_chunk *next;         /* older chunk */
  uint64_t first;
  uint64_t last;
  unsigned char used;           /* 0 while still zero-filled */
  reg_info_record records[];
};

static reg_info_chunk *chunk_list;
static int16_t *renumber_buffer;
static int extra_destinations;

reg_info_record *reg_info(uint64_t regno)
{
  if (regno >= register_info_count)
    abort_here("regs-info");
  return *(reg_info_record **) growable_array_at(reg_n_info, regno);
}

/* New capacity for COUNT: 5% slack. */
static void enlarge(uint64_t count, int fresh)
{
  uint64_t old = register_info_capacity;
  uint64_t capacity = count + count / 20;
  if (!reg_n_info) {
    reg_n_info = growable_array_create(capacity, sizeof(reg_info_record *), "reg_n_info");
    renumber_buffer = (int16_t *) malloc_or_exit(capacity * sizeof(int16_t));
    preference_buffer = (unsigned char *) malloc_or_exit(capacity * 2);
  } else {
    reg_n_info = growable_array_resize(reg_n_info, capacity);
    if (fresh) {
      free(renumber_buffer);
      free(preference_buffer);
      renumber_buffer = (int16_t *) malloc_or_exit(capacity * sizeof(int16_t));
      preference_buffer = (unsigned char *) malloc_or_exit(capacity * 2);
    } else {
      renumber_buffer = (int16_t *) realloc_or_exit(renumber_buffer,
                                                    capacity * sizeof(int16_t));
      preference_buffer = (unsigned char *) realloc_or_exit(preference_buffer, capacity * 2);
    }
  }
  size_t bytes = sizeof(reg_info_chunk) + (capacity - old) * sizeof(reg_info_record);
  reg_info_chunk *chunk = (reg_info_chunk *) calloc_or_exit(1, bytes);
  chunk->first = old;
  chunk->last = capacity - 1;
  chunk->next = chunk_list;
  chunk_list = chunk;
  register_info_capacity = capacity;
}

/* Clears the numbers START .. COUNT of CHUNK and points the array at them. */
static void clear_chunk_range(reg_info_chunk *chunk, uint64_t start, uint64_t count)
{
  uint64_t from = start < chunk->first ? 0 : start - chunk->first;
  uint64_t to = std::min(chunk->last, count - 1) - chunk->first;
  if (!chunk->used)
    chunk->used = 1;
  else
    memset(&chunk->records[from], 0, (to - from + 1) * sizeof(reg_info_record));
  for (uint64_t i = from; i <= to; i++) {
    uint64_t n = chunk->first + i;
    reg_info_record *r = &chunk->records[i];
    *(reg_info_record **) growable_array_at(reg_n_info, n) = r;
    r->block = -1;
    renumber_buffer[n] = -1;
    preference_buffer[2 * n] = preference_buffer[2 * n + 1] = NO_REGS;
  }
}

/* Numbers 0 .. COUNT - 1 are covered (the array holds one record per
   register number below the count). */
void grow_register_info(uint64_t count, int fresh, int publish_renumber)
{
  uint64_t start = fresh ? 0 : register_info_count;
  if (count > register_info_capacity)
    enlarge(count, fresh);
  register_info_count = count;
  if (start < count)
    for (reg_info_chunk *c = chunk_list; c && c->last >= start; c = c->next)
      if (c->first < count)
        clear_chunk_range(c, start, count);
  if (class_preferences)
    class_preferences = preference_buffer;
  if (publish_renumber)
    assigned_hard_reg = renumber_buffer;
}

void release_register_info(void)
{
  free(reg_n_info);
  reg_n_info = nullptr;
  while (chunk_list) {
    reg_info_chunk *next = chunk_list->next;
    free(chunk_list);
    chunk_list = next;
  }
  free(preference_buffer);
  free(renumber_buffer);
  preference_buffer = class_preferences = nullptr;
  renumber_buffer = assigned_hard_reg = nullptr;
  register_info_capacity = register_info_count = 0;
}

void drop_register_set_cache(void)
{
  bitmap_release_cached_blocks();
}

static bool symbolic_p(rtx x)
{
  return x->code == CONST || x->code == SYMBOL_REF || x->code == LABEL_REF;
}

/* Whether SRC, the only value set into a pseudo by INSN, is a pointer. */
static bool pointer_value_p(rtx insn, rtx src)
{
  rtx_code code = rtx_code_of(src);
  if (code == REG && src->frame_related)
    return true;
  if ((code == PLUS || code == LO_SUM) && rtx_op(src, 0)->code == REG
      && rtx_op(src, 0)->frame_related && rtx_op(src, 1)->code == CONST_INT)
    return true;
  if (symbolic_p(src) || (code == HIGH && symbolic_p(rtx_op(src, 0))))
    return true;
  if ((code == PLUS || code == LO_SUM) && symbolic_p(rtx_op(src, 1)))
    return true;
  rtx note = lookup_insn_note(insn, REG_EQUAL, nullptr);
  return note && symbolic_p(list_value(note));
}

static rtx strip_extensions(rtx src)
{
  for (;;)
    if (src->code == SIGN_EXTEND || src->code == ZERO_EXTEND || src->code == TRUNCATE)
      src = rtx_op(src, 0);
    else if (src->code == SUBREG && subreg_is_lowpart(src))
      src = subreg_inner(src);
    else
      return src;
}

/* A copy between registers shares the declaration of the one that has it. */
static void share_register_decl(rtx dest, rtx src)
{
  src = strip_extensions(src);
  if (src->code != REG || !current_emission_state)
    return;
  tree *decls = current_emission_state->regno_decl;
  int s = reg_number(src), d = reg_number(dest);
  if (s >= current_emission_state->regno_capacity
      || d >= current_emission_state->regno_capacity)
    return;
  if (!decls[s])
    decls[s] = decls[d];
  else if (!decls[d])
    decls[d] = decls[s];
}

static void mark_references(rtx x, rtx insn, int notes, int min_regno);
static inline void mark_operand_references(rtx x, rtx insn, int notes, int min_regno);

static void mark_set_references(rtx x, rtx insn, int min_regno)
{
  rtx whole = set_dest(x);
  rtx dest = whole;
  while (dest->code == SUBREG || dest->code == STRICT_LOW_PART || dest->code == ZERO_EXTEND)
    dest = rtx_op(dest, 0);
  if (dest->code == PARALLEL)
    extra_destinations = std::max(extra_destinations, rtx_vec_length(dest, 0) - 1);
  if (dest->code == REG && reg_number(dest) >= min_regno) {
    reg_info(reg_number(dest))->set_count++;
    reg_info(reg_number(dest))->ref_count++;
  }
  if (whole->code == REG && reg_number(whole) >= FIRST_PSEUDO_REGISTER
      && reg_number(whole) >= min_regno && reg_info(reg_number(whole))->set_count == 1
      && !whole->volatil && !whole->frame_related
      && pointer_value_p(insn, set_src(x)))
    whole->frame_related = 1;
  if (dest->code == REG)
    share_register_decl(dest, set_src(x));
  mark_operand_references(set_dest(x), insn, 0, min_regno);
  mark_operand_references(set_src(x), insn, 0, min_regno);
}

/* The codes whose references mark_references passes over. */
static constexpr auto reference_walk_stops =
    rtx_code_set({CONST_INT, CONST_DOUBLE, CONST_VECTOR, CONST, CC0, PC, SYMBOL_REF, LABEL_REF,
                  ADDR_VEC, ADDR_DIFF_VEC});
/* Set when the scan passed over such a code (see label_free_insn_marks). */
static bool scan_named_label;

static inline void note_reference_stop(rtx x)
{
  if (may_hold_label_p(x))
    scan_named_label = true;
}

static void mark_register_reference(rtx x, rtx insn, int notes, int min_regno)
{
  int regno = reg_number(x);
  if (regno < min_regno)
    return;
  reg_info_record *r = reg_info(regno);
  r->last_note_uid = insn_uid(insn);
  if (!notes)
    r->last_uid = insn_uid(insn);
  if (r->first_uid == 0)
    r->first_uid = insn_uid(insn);
}

/* mark_references of an operand: what it passes over is passed over, and
   a register is marked, without a call to it. */
static inline void mark_operand_references(rtx x, rtx insn, int notes, int min_regno)
{
  if (!x)
    return;
  if (reference_walk_stops[x->code]) {
    note_reference_stop(x);
    return;
  }
  if (x->code == REG)
    mark_register_reference(x, insn, notes, min_regno);
  else
    mark_references(x, insn, notes, min_regno);
}

static void mark_references(rtx x, rtx insn, int notes, int min_regno)
{
  if (!x)
    return;
  switch (rtx_code_of(x)) {
  case CONST_INT:
  case CONST_DOUBLE:
  case CONST_VECTOR:
  case CONST:
  case CC0:
  case PC:
  case SYMBOL_REF:
  case LABEL_REF:
  case ADDR_VEC:
  case ADDR_DIFF_VEC: return note_reference_stop(x);
  case REG: mark_register_reference(x, insn, notes, min_regno); return;
  case EXPR_LIST:
    mark_operand_references(rtx_op(x, 0), insn, notes, min_regno);
    mark_operand_references(rtx_op(x, 1), insn, notes, min_regno);
    return;
  case INSN_LIST: mark_operand_references(rtx_op(x, 1), insn, notes, min_regno); return;
  case SET:
    mark_set_references(x, insn, min_regno);
    return;
  default:
    break;
  }
  const char *format = rtx_format_table[x->code];
  for (int i = rtx_length_table[x->code] - 1; i >= 0; i--)
    if (format[i] == 'e') {
      mark_operand_references(rtx_op(x, i), insn, notes, min_regno);
    } else if (format[i] == 'E' && rtx_vec_op(x, i)) {
      rtx_vector *v = rtx_vec_op(x, i);
      for (int j = v->count - 1; j >= 0; j--)
        mark_operand_references(v->elem[j], insn, notes, min_regno);
    }
}

static void scan_range(rtx first, rtx end, int min_regno)
{
  for (rtx insn = first; insn && insn != end; insn = insn_next(insn)) {
    if (!rtl_insn_code_p(insn))
      continue;
    rtx pattern = insn_pattern(insn);
    if (pattern->code == PARALLEL && rtx_vec_length(pattern, 0) > widest_parallel)
      widest_parallel = rtx_vec_length(pattern, 0);
    scan_named_label = false;
    mark_references(pattern, insn, 0, min_regno);
    note_label_free_insn(insn, !scan_named_label);
    if (insn_reg_notes(insn))
      mark_references(insn_reg_notes(insn), insn, 1, min_regno);
  }
}

void scan_register_uses(rtx first, uint64_t count, int)
{
  grow_register_info(count, 1, 0);
  widest_parallel = 3;
  extra_destinations = 0;
  scan_range(first, nullptr, 0);
  widest_parallel += extra_destinations;
}

void rescan_register_uses(rtx first, rtx end, int first_new_regno)
{
  grow_register_info((uint64_t) reg_number_limit(), 0, 0);
  scan_range(first, end, first_new_regno);
}
