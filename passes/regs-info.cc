/* passes/regs-info.cc: the per-register information of a function (use
   counts, life data), the pseudo-to-hard-register map and the class
   preference buffer, their growth, and the scan of the insns that fills
   the use and set counts. */
#include "passes/passes-internal.h"
#include "rtl/rtl-internal.h"
#include "base/base.h"

#include <algorithm>
#if ZORB_CHECKING
#include <vector>
#endif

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

void reg_info_out_of_range(void)
{
  abort_here("regs-info");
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
static void empty_kept_scan(void);

void grow_register_info(uint64_t count, int fresh, int publish_renumber)
{
  /* Cleared records are not the kept scan's (scan_register_uses keeps
     them again after its growth). */
  if (fresh)
    empty_kept_scan();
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
  empty_kept_scan();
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

/* The kept scan (see keep_next_scan): while it is made, the insns whose
   scan changed or read anything, the first sets of pseudos (where a
   pointer mark may go) and the copies between registers (which share a
   declaration), in scan order. */
struct kept_insn {
  rtx insn, pattern, notes;
  int uid;
  bool quiet; /* its scan met no SET and it is no PARALLEL: it only names registers */
};
struct kept_first_set {
  rtx set, insn;
};
struct kept_copy {
  int dest, src;
};
static struct {
  bool keeping; /* the scan in progress is kept */
  bool kept;    /* the last scan made was kept */
  uint64_t count;
  tree function;
  uint64_t collection; /* kol_collection_count then */
  growable_array *insns, *first_sets, *copies;
} kept_scan;
/* Set when the scan of the current insn reached a register, and a SET. */
static bool scan_reached_register, scan_reached_set;

/* growable_array_push of a T, stored without a call. */
template <class T>
static void keep_element(growable_array **array, const T &element, const char *name)
{
  growable_array *a = *array;
  if (!a)
    *array = a = growable_array_create(256, sizeof(T), name);
  else if (a->in_use == a->allocated)
    *array = a = growable_array_resize(a, 2 * a->allocated);
  ((T *) (a + 1))[a->in_use++] = element;
}

static void share_register_decl_numbers(int d, int s)
{
  tree *decls = current_emission_state->regno_decl;
  if (s >= current_emission_state->regno_capacity
      || d >= current_emission_state->regno_capacity)
    return;
  if (!decls[s])
    decls[s] = decls[d];
  else if (!decls[d])
    decls[d] = decls[s];
}

/* A copy between registers shares the declaration of the one that has
   it.  KEEP: the scan is kept (here and below). */
template <bool keep>
static void share_register_decl(rtx dest, rtx src)
{
  src = strip_extensions(src);
  if (src->code != REG || !current_emission_state)
    return;
  if (keep)
    keep_element(&kept_scan.copies, kept_copy{reg_number(dest), reg_number(src)}, "kept_copies");
  share_register_decl_numbers(reg_number(dest), reg_number(src));
}

template <bool keep>
static void mark_references(rtx x, rtx insn, int notes, int min_regno);
template <bool keep>
static inline void mark_operand_references(rtx x, rtx insn, int notes, int min_regno);

template <bool keep>
static void mark_set_references(rtx x, rtx insn, int min_regno)
{
  if (keep)
    scan_reached_set = true;
  rtx whole = set_dest(x);
  rtx dest = whole;
  while (dest->code == SUBREG || dest->code == STRICT_LOW_PART || dest->code == ZERO_EXTEND)
    dest = rtx_op(dest, 0);
  if (dest->code == PARALLEL) {
    extra_destinations = std::max(extra_destinations, rtx_vec_length(dest, 0) - 1);
    scan_reached_register = true;
  }
  if (dest->code == REG && reg_number(dest) >= min_regno) {
    reg_info(reg_number(dest))->set_count++;
    reg_info(reg_number(dest))->ref_count++;
  }
  if (whole->code == REG && reg_number(whole) >= FIRST_PSEUDO_REGISTER
      && reg_number(whole) >= min_regno && reg_info(reg_number(whole))->set_count == 1) {
    if (keep)
      keep_element(&kept_scan.first_sets, kept_first_set{x, insn}, "kept_first_sets");
    if (!whole->volatil && !whole->frame_related && pointer_value_p(insn, set_src(x)))
      whole->frame_related = 1;
  }
  if (dest->code == REG)
    share_register_decl<keep>(dest, set_src(x));
  mark_operand_references<keep>(set_dest(x), insn, 0, min_regno);
  mark_operand_references<keep>(set_src(x), insn, 0, min_regno);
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

template <bool keep>
static void mark_register_reference(rtx x, rtx insn, int notes, int min_regno)
{
  int regno = reg_number(x);
  if (regno < min_regno)
    return;
  if (keep)
    scan_reached_register = true;
  reg_info_record *r = reg_info(regno);
  r->last_note_uid = insn_uid(insn);
  if (!notes)
    r->last_uid = insn_uid(insn);
  if (r->first_uid == 0)
    r->first_uid = insn_uid(insn);
}

/* mark_references of an operand: what it passes over is passed over, and
   a register is marked, without a call to it. */
template <bool keep>
static inline void mark_operand_references(rtx x, rtx insn, int notes, int min_regno)
{
  if (!x)
    return;
  if (reference_walk_stops[x->code]) {
    note_reference_stop(x);
    return;
  }
  if (x->code == REG)
    mark_register_reference<keep>(x, insn, notes, min_regno);
  else
    mark_references<keep>(x, insn, notes, min_regno);
}

template <bool keep>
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
  case REG: mark_register_reference<keep>(x, insn, notes, min_regno); return;
  case EXPR_LIST:
    mark_operand_references<keep>(rtx_op(x, 0), insn, notes, min_regno);
    mark_operand_references<keep>(rtx_op(x, 1), insn, notes, min_regno);
    return;
  case INSN_LIST: mark_operand_references<keep>(rtx_op(x, 1), insn, notes, min_regno); return;
  case SET: mark_set_references<keep>(x, insn, min_regno); return;
  default:
    break;
  }
  /* The operand slots from the last down, as the format letters go. */
  const rtx_slot_masks slots = rtx_slot_mask_table[x->code];
  for (unsigned m = slots.operands; m;) {
    int i = 31 - __builtin_clz(m);
    m &= ~(1u << i);
    if (!(slots.vectors >> i & 1)) {
      mark_operand_references<keep>(rtx_op(x, i), insn, notes, min_regno);
    } else if (rtx_vector *v = rtx_vec_op(x, i)) {
      for (int j = v->count - 1; j >= 0; j--)
        mark_operand_references<keep>(v->elem[j], insn, notes, min_regno);
    }
  }
}

/* RESET_LABELS: each label met has its use count reset (reset_label_use),
   which saves the recount that follows a walk of its own. */
template <bool keep, bool reset_labels = false>
static void scan_range(rtx first, rtx end, int min_regno)
{
  for (rtx insn = first; insn && insn != end; insn = insn_next(insn)) {
    if (!rtl_insn_code_p(insn)) {
      if (reset_labels && insn->code == CODE_LABEL)
        reset_label_use(insn);
      continue;
    }
    rtx pattern = insn_pattern(insn);
    if (pattern->code == PARALLEL && rtx_vec_length(pattern, 0) > widest_parallel)
      widest_parallel = rtx_vec_length(pattern, 0);
    scan_named_label = false;
    if (keep)
      scan_reached_register = scan_reached_set = false;
    mark_references<keep>(pattern, insn, 0, min_regno);
    note_label_free_insn(insn, !scan_named_label);
    if (insn_reg_notes(insn))
      mark_references<keep>(insn_reg_notes(insn), insn, 1, min_regno);
    if (keep && (scan_reached_register || pattern->code == PARALLEL))
      keep_element(&kept_scan.insns,
                   kept_insn{insn, pattern, insn_reg_notes(insn), insn_uid(insn),
                             !scan_reached_set && pattern->code != PARALLEL},
                   "kept_insns");
  }
}

static void empty_kept_scan(void)
{
  kept_scan.kept = false;
  for (growable_array *a : {kept_scan.insns, kept_scan.first_sets, kept_scan.copies})
    if (a)
      a->in_use = 0;
}

void keep_next_scan(void)
{
  empty_kept_scan();
  kept_scan.keeping = true;
}

template <bool reset_labels>
static void scan_whole_chain(rtx first, uint64_t count)
{
  bool keeping = kept_scan.keeping;
  if (!keeping)
    empty_kept_scan();
  grow_register_info(count, 1, 0);
  widest_parallel = 3;
  extra_destinations = 0;
  if (keeping)
    scan_range<true, reset_labels>(first, nullptr, 0);
  else
    scan_range<false, reset_labels>(first, nullptr, 0);
  widest_parallel += extra_destinations;
  kept_scan.keeping = false;
  kept_scan.kept = keeping;
  kept_scan.count = count;
  kept_scan.function = function_being_compiled;
  kept_scan.collection = kol_collection_count;
}

void scan_register_uses(rtx first, uint64_t count, int)
{
  scan_whole_chain<false>(first, count);
}

void scan_register_uses_and_reset_labels(rtx first, uint64_t count)
{
  scan_whole_chain<true>(first, count);
}

void rescan_register_uses(rtx first, rtx end, int first_new_regno)
{
  empty_kept_scan();
  grow_register_info((uint64_t) reg_number_limit(), 0, 0);
  scan_range<false>(first, end, first_new_regno);
}

/* Whether INSN, met where the kept scan kept no insn, is one its scan
   would pass over without a change: it names no register and is no
   PARALLEL. */
static bool idle_for_scan_p(rtx insn)
{
  rtx pattern = insn_pattern(insn);
  return pattern->code != PARALLEL && !rtx_code_in_operands_p(pattern, REG)
         && !(insn_reg_notes(insn) && rtx_code_in_operands_p(insn_reg_notes(insn), REG));
}

/* The uids of the kept insns gone since the kept scan, while few. */
enum { gone_limit = 16 };
static int gone_uids[gone_limit];
static int gone_count;

/* The kept insn K is gone: false when too many are. */
static bool note_gone(const kept_insn *k)
{
  if (!k->quiet || gone_count == gone_limit)
    return false;
  gone_uids[gone_count++] = k->uid;
  return true;
}

static bool gone_uid_p(int uid)
{
  for (int i = 0; i < gone_count; i++)
    if (gone_uids[i] == uid)
      return true;
  return false;
}

/* While kept_scan_matches runs, once a kept insn is met with a uid
   other than its kept one (the uids were renumbered since the scan): at
   the old uid of each kept insn met with another, its new one (0 where
   the uid did not change).  The uids of the insns in a chain differ, so
   no two kept insns have one old uid. */
static int32_t *new_kept_uids;

/* Notes that the kept insn K stands with uid UID, not its kept one;
   false when another kept insn of the same old uid was given another. */
static bool note_kept_uid(const kept_insn *k, int uid)
{
  if (!new_kept_uids) {
    growable_array *kept = kept_scan.insns;
    int limit = 0;
    for (uint64_t i = 0; i < kept->in_use; i++)
      limit = std::max(limit, ((kept_insn *) growable_array_at(kept, i))->uid + 1);
    new_kept_uids = (int32_t *) calloc_or_exit((size_t) limit, sizeof(int32_t));
  }
  int32_t &entry = new_kept_uids[k->uid];
  if (entry && entry != uid)
    return false;
  entry = uid;
  return true;
}

static int32_t new_uid_of(int32_t uid)
{
  return uid && new_kept_uids[uid] ? new_kept_uids[uid] : uid;
}

/* Gives the first COUNT records the uids their kept insns have now.  A
   uid a record holds is a kept insn's (only an insn whose scan reached a
   register sets it), and none of a kept insn gone (kept_scan_matches
   sees to that), so each is mapped by new_kept_uids. */
static void renumber_kept_uids(uint64_t count)
{
  for (uint64_t r = 0; r < count; r++) {
    reg_info_record *rec = reg_info(r);
    rec->first_uid = new_uid_of(rec->first_uid);
    rec->last_uid = new_uid_of(rec->last_uid);
    rec->last_note_uid = new_uid_of(rec->last_note_uid);
  }
}

/* Whether a scan of FIRST for COUNT registers would find what the kept
   scan found.  It meets the kept insns that are still there in order,
   with their patterns and notes, and between them only insns that name
   no register (an insn that names one and is not the next kept one is
   new or moved).  A kept insn gone that only named registers (no SET,
   no PARALLEL) changed only the first and last uids of those it named,
   and only where it was their first or last mention: no record may hold
   its uid.  The uids of the kept insns that stand may have changed (the
   jump pass renumbers those of a big function): the scan would find the
   same records with the new uids in place of the old, which are made so
   here. */
static bool kept_scan_matches_now(rtx first, uint64_t count)
{
  if (!kept_scan.kept || kept_scan.count != count || count != register_info_count
      || kept_scan.function != function_being_compiled)
    return false;
  /* A collection may have freed a kept insn that is gone, and made
     another at its address. */
  if (kept_scan.collection != kol_collection_count)
    return false;
  growable_array *kept = kept_scan.insns;
  uint64_t n = kept ? kept->in_use : 0, i = 0;
  gone_count = 0;
  for (rtx insn = first; insn; insn = insn_next(insn)) {
    if (!rtl_insn_code_p(insn))
      continue;
    auto *k = i < n ? (kept_insn *) growable_array_at(kept, i) : nullptr;
    if (!k || k->insn != insn) {
      /* A kept insn names a register or is a PARALLEL. */
      if (idle_for_scan_p(insn))
        continue;
      for (; k && k->insn != insn; k = ++i < n ? (kept_insn *) growable_array_at(kept, i) : nullptr)
        if (!note_gone(k))
          return false;
      if (!k)
        return false;
    }
    if (k->pattern != insn_pattern(insn) || k->notes != insn_reg_notes(insn))
      return false;
    if (k->uid != insn_uid(insn) && !note_kept_uid(k, insn_uid(insn)))
      return false;
    i++;
  }
  for (; i < n; i++)
    if (!note_gone((kept_insn *) growable_array_at(kept, i)))
      return false;
  if (gone_count)
    for (uint64_t r = 0; r < count; r++) {
      const reg_info_record *rec = reg_info(r);
      if (gone_uid_p(rec->first_uid) || gone_uid_p(rec->last_uid) || gone_uid_p(rec->last_note_uid))
        return false;
    }
  if (new_kept_uids)
    renumber_kept_uids(count);
  return true;
}

static bool kept_scan_matches(rtx first, uint64_t count)
{
  bool matches = kept_scan_matches_now(first, count);
  free(new_kept_uids);
  new_kept_uids = nullptr;
  return matches;
}

/* What a scan again would add to the kept scan's results: the pointer
   marks and shared declarations that the marks and declarations it made
   lead to, met in the same order. */
static void repeat_kept_scan_marks(void)
{
  if (growable_array *sets = kept_scan.first_sets)
    for (uint64_t i = 0; i < sets->in_use; i++) {
      auto *f = (kept_first_set *) growable_array_at(sets, i);
      rtx whole = set_dest(f->set);
      if (!whole->volatil && !whole->frame_related && pointer_value_p(f->insn, set_src(f->set)))
        whole->frame_related = 1;
    }
  if (growable_array *copies = kept_scan.copies)
    for (uint64_t i = 0; i < copies->in_use; i++) {
      auto *c = (kept_copy *) growable_array_at(copies, i);
      share_register_decl_numbers(c->dest, c->src);
    }
}

#if ZORB_CHECKING
/* The state a scan makes, for the comparison of a scan left out with
   one made: every record, the pointer marks of the registers the insns
   name, the registers' declarations and the widest PARALLEL. */
struct scan_state {
  std::vector<reg_info_record> records;
  std::vector<std::pair<rtx, bool>> marks;
  std::vector<tree> decls;
  std::vector<int16_t> renumbers;
  std::vector<unsigned char> preferences;
  int widest;
};

static void collect_register_marks(rtx x, std::vector<std::pair<rtx, bool>> &marks)
{
  if (!x)
    return;
  if (x->code == REG) {
    marks.push_back({x, (bool) x->frame_related});
    return;
  }
  const rtx_slot_masks slots = rtx_slot_mask_table[x->code];
  for (unsigned bits = slots.operands; bits; bits &= bits - 1) {
    int i = __builtin_ctz(bits);
    if (slots.vectors >> i & 1) {
      if (rtx_vec_op(x, i))
        for (int j = 0; j < rtx_vec_length(x, i); j++)
          collect_register_marks(rtx_vec_elt(x, i, j), marks);
    } else {
      collect_register_marks(rtx_op(x, i), marks);
    }
  }
}

static scan_state current_scan_state(rtx first, uint64_t count)
{
  scan_state s;
  for (uint64_t r = 0; r < count; r++)
    s.records.push_back(*reg_info(r));
  for (rtx insn = first; insn; insn = insn_next(insn))
    if (rtl_insn_code_p(insn)) {
      collect_register_marks(insn_pattern(insn), s.marks);
      collect_register_marks(insn_reg_notes(insn), s.marks);
    }
  if (current_emission_state)
    s.decls.assign(current_emission_state->regno_decl,
                   current_emission_state->regno_decl + current_emission_state->regno_capacity);
  s.renumbers.assign(renumber_buffer, renumber_buffer + count);
  s.preferences.assign(preference_buffer, preference_buffer + 2 * count);
  s.widest = widest_parallel;
  return s;
}

static bool same_scan_state(const scan_state &a, const scan_state &b)
{
  if (a.records.size() != b.records.size() || a.marks != b.marks || a.decls != b.decls
      || a.renumbers != b.renumbers || a.preferences != b.preferences || a.widest != b.widest)
    return false;
  return memcmp(a.records.data(), b.records.data(), a.records.size() * sizeof(reg_info_record))
         == 0;
}

static void restore_scan_marks(const scan_state &s)
{
  for (auto [reg, mark] : s.marks)
    reg->frame_related = mark;
  if (current_emission_state)
    std::copy(s.decls.begin(), s.decls.end(), current_emission_state->regno_decl);
}
#endif

/* The kept lists of a big function go once read, so that they do not
   add to the memory of the passes after. */
static void release_big_kept_lists(void)
{
  for (growable_array **a : {&kept_scan.insns, &kept_scan.first_sets, &kept_scan.copies})
    if (*a && (*a)->allocated * (*a)->element_size > 65536) {
      free(*a);
      *a = nullptr;
    }
}

void scan_register_uses_again(rtx first, uint64_t count)
{
  if (!kept_scan_matches(first, count)) {
    scan_register_uses(first, count, 1);
    release_big_kept_lists();
    return;
  }
#if ZORB_CHECKING
  scan_state before = current_scan_state(first, count);
#endif
  repeat_kept_scan_marks();
  empty_kept_scan();
  release_big_kept_lists();
#if ZORB_CHECKING
  /* The scan made again from the state before must leave what the scan
     left out left. */
  scan_state left_out = current_scan_state(first, count);
  restore_scan_marks(before);
  scan_register_uses(first, count, 1);
  if (!same_scan_state(left_out, current_scan_state(first, count)))
    abort_here("regs-info");
#endif
}
