/* passes/combine-notes.cc: where the notes and log links of merged
   insns go.  After a merge the death notes of the registers the new
   patterns read move from the insns between to the merged insn
   (gather_moved_deaths); every register note of the old insns goes to
   the insn where it now holds, or is dropped (distribute_notes); and the
   log links of the old insns go to the next insn that reads the linked
   register (redistribute_log_links). */
#include "passes/passes.h"
#include "passes/combine-internal.h"
#include "rtl/rtl-internal.h"
#include "base/base.h"
#include "config/i386/i386.h"

#include <stdlib.h>

int max_cuid_uid;
int current_block_index = -1;
bitvec *blocks_to_refresh;
bool refresh_needed;
rtx earliest_relinked_insn;

/* How many insns (deleted ones included) a link is carried over, or a
   death searched back for. */
constexpr int link_search_limit = 1000;

static void change_death_count(rtx reg, int delta)
{
  if (reg && reg->code == REG && (uint64_t) reg_number(reg) < register_info_count)
    reg_info((uint64_t) reg_number(reg))->death_count += delta;
}

static bool real_insn_p(rtx insn)
{
  return insn->code == INSN || insn->code == JUMP_INSN || insn->code == CALL_INSN;
}

static rtx pattern_of(rtx insn_or_pattern)
{
  return rtl_insn_code_p(insn_or_pattern) ? insn_pattern(insn_or_pattern) : insn_or_pattern;
}

static int covered_count(rtx reg)
{
  return register_extent(reg_number(reg), rtx_mode_of(reg));
}

/* The REG of hard register REGNO in its natural mode. */
static rtx natural_hard_reg(int regno)
{
  return fresh_reg_rtx(register_raw_mode[regno], regno);
}

static rtx block_head(void)
{
  if (current_block_index < 0 || current_block_index >= n_basic_blocks)
    return nullptr;
  return basic_block_at(current_block_index)->first_insn;
}

static void mark_block_for_refresh(void)
{
  if (blocks_to_refresh && current_block_index >= 0 && current_block_index < n_basic_blocks)
    bitvec_set_bit(blocks_to_refresh, (uint32_t) current_block_index);
  refresh_needed = true;
}

static bool live_at_block_start_p(rtx reg)
{
  if (current_block_index < 0 || current_block_index >= n_basic_blocks)
    return true;
  basic_block bb = basic_block_at(current_block_index);
  if (!bb->live_at_start)
    return true;
  int first = reg_number(reg), end = first + covered_count(reg);
  for (int r = first; r < end; r++)
    if (bitmap_member_p(bb->live_at_start, (uint32_t) r))
      return true;
  return false;
}

/* ---- Moving deaths ---- */

static void push_note(rtx note, rtx *list)
{
  list_next(note) = *list;
  *list = note;
}

void gather_moved_deaths(rtx x, rtx killer, int low_cuid, rtx target, rtx *list)
{
  rtx_code code = rtx_code_of(x);
  if (code == REG) {
    int regno = reg_number(x);
    combine_register_facts *f = facts_at(regno);
    rtx where_dead = f ? f->last_death_insn : nullptr;
    if (killer && reg_set_by_insn_p(x, killer) && !reg_read_in_pattern_p(x, pattern_of(killer)))
      return;
    if (!where_dead)
      return;
    rtx before = where_dead, after = where_dead;
    while (before && insn_uid(before) > max_cuid_uid)
      before = insn_prev(before);
    while (after && insn_uid(after) > max_cuid_uid)
      after = insn_next(after);
    if (!before || !after || insn_cuid(before) < low_cuid
        || !(insn_cuid(after) < insn_cuid(target)
             || (after != where_dead && insn_cuid(after) == insn_cuid(target))))
      return;
    rtx note = drop_death_note_for_reg(regno, where_dead);
    rtx note_reg = note ? list_value(note) : nullptr;
    bool hard = regno < FIRST_PSEUDO_REGISTER;
    if (note && hard && mode_bytes(rtx_mode_of(note_reg)) > mode_bytes(rtx_mode_of(x))) {
      /* The note covered more than X: the rest still dies there. */
      int nfirst = reg_number(note_reg), nend = nfirst + covered_count(note_reg);
      int xend = regno + covered_count(x);
      for (int r = nfirst; r < nend; r++)
        if (r < regno || r >= xend)
          insn_reg_notes(where_dead) =
              new_expr_list_node(REG_DEAD, natural_hard_reg(r), insn_reg_notes(where_dead));
    } else if ((!note || mode_bytes(rtx_mode_of(note_reg)) < mode_bytes(rtx_mode_of(x))) && hard
               && covered_count(x) > 1) {
      /* The note covered less: the deaths of the other registers of X
         are gathered too, and absorbed by the note made for X. */
      int end = regno + covered_count(x);
      rtx absorbed = nullptr;
      for (int r = regno + (note ? covered_count(note_reg) : 1); r < end; r++)
        gather_moved_deaths(natural_hard_reg(r), killer, low_cuid, target, &absorbed);
    }
    if (note && rtx_mode_of(note_reg) == rtx_mode_of(x))
      push_note(note, list);
    else
      *list = new_expr_list_node(REG_DEAD, x, *list);
    change_death_count(x, 1);
    return;
  }
  if (code == SET) {
    rtx dest = set_dest(x);
    gather_moved_deaths(set_src(x), killer, low_cuid, target, list);
    if (dest->code == ZERO_EXTRACT || dest->code == STRICT_LOW_PART
        || (dest->code == SUBREG
            && (mode_bytes(rtx_mode_of(dest)) + 7) / 8
                   == (mode_bytes(rtx_mode_of(subreg_inner(dest))) + 7) / 8)) {
      gather_moved_deaths(dest, killer, low_cuid, target, list);
      return;
    }
    if (dest->code == SUBREG)
      dest = subreg_inner(dest);
    if (dest->code == MEM)
      gather_moved_deaths(mem_address(dest), killer, low_cuid, target, list);
    return;
  }
  if (code == CLOBBER)
    return;
  const char *fmt = rtx_format(code);
  int n = rtx_length(code);
  for (int i = 0; i < n; i++)
    if (fmt[i] == 'e' && rtx_op(x, i))
      gather_moved_deaths(rtx_op(x, i), killer, low_cuid, target, list);
    else if (fmt[i] == 'E')
      for (int j = rtx_vec_length(x, i) - 1; j >= 0; j--)
        gather_moved_deaths(rtx_vec_elt(x, i, j), killer, low_cuid, target, list);
}

/* ---- Log links ---- */

static bool has_link_to_p(rtx insn, rtx target)
{
  for (rtx l = insn_log_links(insn); l; l = list_next(l))
    if (list_value(l) == target)
      return true;
  return false;
}

void redistribute_log_links(rtx links)
{
  rtx stop = current_block_index + 1 < n_basic_blocks && current_block_index >= 0
                 ? basic_block_at(current_block_index + 1)->first_insn
                 : nullptr;
  for (rtx link = links, next; link; link = next) {
    next = list_next(link);
    rtx from = list_value(link);
    rtx set = from->code == NOTE ? nullptr : single_set_of(from);
    if (!set)
      continue;
    rtx reg = set_dest(set);
    while (reg->code == SUBREG || reg->code == ZERO_EXTRACT || reg->code == SIGN_EXTRACT
           || reg->code == STRICT_LOW_PART)
      reg = rtx_op(reg, 0);
    rtx place = nullptr;
    int walked = 0;
    for (rtx p = insn_next(from); p && p != stop; p = insn_next(p)) {
      /* Merges leave runs of deleted insns behind: a reader this far
         away loses the link (a merge not tried) rather than every merge
         walking the whole block. */
      if (++walked > link_search_limit)
        break;
      if (real_insn_p(p)
          && (reg_overlap_mentioned_p(reg, insn_pattern(p))
              || find_store_to(reg, insn_pattern(p)))) {
        if (reg_read_in_pattern_p(reg, insn_pattern(p)))
          place = p;
        break;
      }
      if (p->code == CALL_INSN && find_reg_fusage(p, USE, reg)) {
        place = p;
        break;
      }
    }
    if (!place || has_link_to_p(place, from))
      continue;
    list_next(link) = insn_log_links(place);
    insn_log_links(place) = link;
    if (insn_uid(place) <= max_cuid_uid
        && (!earliest_relinked_insn || insn_cuid(earliest_relinked_insn) > insn_cuid(place)))
      earliest_relinked_insn = place;
  }
}

/* ---- Note distribution ---- */

/* INSN refers to the label LABEL in its pattern or through a REG_EQUAL
   note of a LABEL_REF of it. */
static bool mentions_label_p(rtx insn, rtx label)
{
  if (rtx_mentioned_in_p(label, insn_pattern(insn)))
    return true;
  rtx eq = lookup_insn_note(insn, REG_EQUAL, nullptr);
  return eq && list_value(eq)->code == LABEL_REF && label_ref_label(list_value(eq)) == label;
}

static bool call_uses_p(rtx insn, rtx reg)
{
  return insn->code == CALL_INSN && find_reg_fusage(insn, USE, reg);
}

static void distribute_one_note(rtx note, rtx from, rtx i3, rtx i2, rtx e2, rtx e1);

/* T, a pure setter of a register that dies before being read, goes: its
   notes and links are passed on and it becomes a deleted note. */
static void delete_dead_setter(rtx t)
{
  insn_pattern(t) = pc_rtx();
  insn_icode(t) = -1;
  rtx notes = insn_reg_notes(t), links = insn_log_links(t);
  insn_reg_notes(t) = nullptr;
  insn_log_links(t) = nullptr;
  distribute_notes(notes, t, t, nullptr, nullptr, nullptr);
  redistribute_log_links(links);
  t->code = NOTE;
  note_source_file(t) = nullptr;
  note_kind(t) = NOTE_INSN_DELETED;
}

/* The nearest INSN, JUMP_INSN or CALL_INSN before PLACE in the block
   that sets REG, lets it die or stores into a field of it; null at the
   block head. */
static rtx earlier_setter_or_death(rtx place, rtx reg)
{
  rtx head = block_head();
  int walked = 0;
  for (rtx p = place; p && p != head && ++walked <= link_search_limit;) {
    p = insn_prev(p);
    if (!p)
      break;
    if (real_insn_p(p)
        && (dead_or_set_p(p, reg) || register_is_field_target_p(reg, insn_pattern(p))))
      return p;
  }
  return nullptr;
}

/* The place of a REG_DEAD note of REG, searched before I3 in the block;
   *NOTE may turn into a REG_UNUSED note on the way. */
static rtx search_death_place(rtx note, rtx reg, rtx from, rtx i3, rtx i2)
{
  rtx head = block_head();
  int walked = 0;
  for (rtx t = insn_prev(i3); t; t = insn_prev(t)) {
    if (++walked > link_search_limit) {
      /* Too far back to follow: the block's life is recomputed. */
      mark_block_for_refresh();
      return nullptr;
    }
    if (real_insn_p(t)) {
      rtx pat = insn_pattern(t);
      bool sets =
          t->code == CALL_INSN ? find_store_to(reg, pat) != nullptr : reg_set_by_insn_p(reg, t);
      if (sets) {
        rtx set = single_set_of(t);
        rtx dest = set ? set_dest(set) : nullptr;
        while (dest
               && (dest->code == STRICT_LOW_PART || dest->code == SUBREG
                   || dest->code == ZERO_EXTRACT))
          dest = rtx_op(dest, 0);
        if (set && !has_side_effects_p(set_src(set)) && dest && rtx_equal_p(dest, reg)) {
          delete_dead_setter(t);
        } else if (!reg_read_in_pattern_p(reg, pat)) {
          set_rtx_mode(note, (machine_mode) REG_UNUSED);
          if (lookup_regno_note(t, REG_UNUSED, reg_number(reg)))
            return nullptr;
          return t;
        } else {
          if (!lookup_regno_note(t, REG_UNUSED, reg_number(reg)))
            insn_reg_notes(t) = new_expr_list_node(REG_UNUSED, reg, insn_reg_notes(t));
          return t;
        }
      } else if (reg_read_in_pattern_p(reg, pat) || call_uses_p(t, reg)) {
        if (i2 && insn_uid(t) <= max_cuid_uid && insn_cuid(t) > insn_cuid(i2) && from
            && insn_uid(from) <= max_cuid_uid && insn_cuid(from) > insn_cuid(i2)
            && reg_read_in_pattern_p(reg, insn_pattern(i2))) {
          rtx links = insn_log_links(t);
          insn_log_links(t) = nullptr;
          redistribute_log_links(links);
        }
        return t;
      }
    }
    if (t == head)
      break;
  }
  if (note_kind_of_list(note) == REG_DEAD && live_at_block_start_p(reg))
    mark_block_for_refresh();
  return nullptr;
}

/* PLACE keeps a REG_DEAD note of the multi-register REG only when it
   reads each of its registers; otherwise the note is taken apart. */
static rtx split_multi_register_death(rtx reg, rtx place)
{
  int first = reg_number(reg), end = first + covered_count(reg);
  bool all_used = true;
  for (int r = first; r < end && all_used; r++)
    if (!(regno_range_referenced_p(r, r + 1, insn_pattern(place), nullptr)
          || (place->code == CALL_INSN && call_usage_mentions_regno_p(place, USE, r)))
        || regno_dies_or_set_p(place, r))
      all_used = false;
  if (all_used)
    return place;
  for (int r = first; r < end;) {
    rtx piece = natural_hard_reg(r);
    int step = covered_count(piece);
    if (step < 1)
      step = 1;
    if (!dead_or_set_p(place, piece) && !register_is_field_target_p(piece, insn_pattern(place))) {
      bool mentioned =
          reg_overlap_mentioned_p(piece, insn_pattern(place)) || call_uses_p(place, piece);
      if (mentioned) {
        rtx piece_note = new_expr_list_node(REG_DEAD, piece, nullptr);
        change_death_count(piece, 1);
        distribute_notes(piece_note, place, place, nullptr, nullptr, nullptr);
      } else {
        rtx setter = earlier_setter_or_death(place, piece);
        if (setter) {
          if (!lookup_regno_note(setter, REG_UNUSED, r)) {
            insn_reg_notes(setter) = new_expr_list_node(REG_UNUSED, piece, insn_reg_notes(setter));
            change_death_count(piece, 1);
          }
        } else {
          mark_block_for_refresh();
        }
      }
    }
    r += step;
  }
  return nullptr;
}

static rtx death_note_place(rtx note, rtx reg, rtx from, rtx i3, rtx i2, rtx e2, rtx e1)
{
  rtx place = nullptr;
  if (from && call_uses_p(from, reg))
    place = from;
  else if (reg_read_in_pattern_p(reg, insn_pattern(i3)))
    place = i3;
  else if (i2 && insn_next(i2) && reg_read_in_pattern_p(reg, insn_pattern(i2))) {
    rtx n = insn_next(i2);
    while (n && n->code == NOTE)
      n = insn_next(n);
    if (n == i3)
      place = i2;
  }
  if ((e2 && rtx_equal_p(reg, e2)) || (e1 && rtx_equal_p(reg, e1)))
    return place;
  if (!place)
    place = search_death_place(note, reg, from, i3, i2);
  if (place && note_kind_of_list(note) == REG_DEAD) {
    if (insn_is_no_op_move_p(place))
      mark_block_for_refresh();
    combine_register_facts *f = facts_at(reg_number(reg));
    if (dead_or_set_p(place, reg) || register_is_field_target_p(reg, insn_pattern(place))) {
      if (f && f->last_death_insn != place)
        f->last_death_insn = nullptr;
      return nullptr;
    }
    if (f)
      f->last_death_insn = place;
    if (reg_number(reg) < FIRST_PSEUDO_REGISTER && covered_count(reg) > 1)
      place = split_multi_register_death(reg, place);
  }
  return place;
}

/* The place of a REG_RETVAL (FORWARD false) or REG_LIBCALL note that
   came from FROM, which may now be a deleted note. */
static rtx libcall_note_place(rtx note, rtx from, bool forward)
{
  if (from->code != NOTE)
    return from;
  rtx p = from;
  do
    p = forward ? insn_next(p) : insn_prev(p);
  while (p && !real_insn_p(p));
  rtx other = list_value(note);
  rtx back = other ? lookup_insn_note(other, forward ? REG_RETVAL : REG_LIBCALL, nullptr) : nullptr;
  if (back && p) {
    list_value(back) = p;
    return p;
  }
  return nullptr;
}

/* I3 when it is an insn of CODE, else I2 when it is one, else null. */
static rtx first_of_code(rtx i3, rtx i2, rtx_code code)
{
  if (i3->code == code)
    return i3;
  return i2 && i2->code == code ? i2 : nullptr;
}

/* An insn kept from before the merge, strictly between FROM and I3, sets
   REG: I2, when it holds a new pattern of the merge, is not one. */
static bool reg_set_by_kept_insn_p(rtx reg, rtx from, rtx i3, rtx i2)
{
  if (!from || from == i3)
    return false;
  if (i2 && i2 != from)
    return reg_set_in_range_p(reg, from, i2) || reg_set_in_range_p(reg, i2, i3);
  return reg_set_in_range_p(reg, from, i3);
}

static void distribute_one_note(rtx note, rtx from, rtx i3, rtx i2, rtx e2, rtx e1)
{
  rtx datum = list_value(note);
  if (datum && datum->code == REG && reg_number(datum) >= FIRST_PSEUDO_REGISTER
      && current_emission_state && reg_number(datum) < current_emission_state->regno_capacity
      && current_emission_state->regno_reg[reg_number(datum)])
    datum = list_value(note) = current_emission_state->regno_reg[reg_number(datum)];
  rtx place = nullptr, place2 = nullptr;
  reg_note_kind kind = note_kind_of_list(note);
  switch (kind) {
  case REG_BR_PROB:
  case REG_EXEC_COUNT:
  case REG_BR_PRED:
  case REG_VTABLE_REF: place = i3; break;
  case REG_NON_LOCAL_GOTO:
    place = first_of_code(i3, i2, JUMP_INSN);
    if (!place)
      abort_with_location("combine", __LINE__, "distribute_notes");
    break;
  case REG_EH_REGION:
    place = first_of_code(i3, i2, CALL_INSN);
    if (place)
      break;
    if (!flag_non_call_exceptions)
      abort_with_location("combine", __LINE__, "distribute_notes");
    else if (may_fault_p(insn_pattern(i3)))
      place = i3;
    else if (i2 && may_fault_p(insn_pattern(i2)))
      place = i2;
    break;
  case REG_NORETURN:
  case REG_SETJMP:
    place = first_of_code(i3, i2, CALL_INSN);
    if (!place)
      abort_with_location("combine", __LINE__, "distribute_notes");
    break;
  case REG_UNUSED:
    /* A note of anything but a register (a scratch) holds nowhere. */
    if (!datum || datum->code != REG)
      break;
    if (reg_set_by_insn_p(datum, insn_pattern(i3))) {
      if (from == i3 && !lookup_regno_note(i3, REG_UNUSED, reg_number(datum)))
        place = i3;
    } else if (reg_read_in_pattern_p(datum, insn_pattern(i3))
               && !lookup_regno_note(i3, REG_DEAD, reg_number(datum))
               && !reg_set_by_kept_insn_p(datum, from, i3, i2)) {
      /* I3 reads the value FROM left unused, which now dies there; a
         value an insn in between sets is another one, whose death is
         its own. */
      set_rtx_mode(note, (machine_mode) REG_DEAD);
      place = i3;
    }
    break;
  case REG_EQUAL:
  case REG_EQUIV:
  case REG_NOALIAS:
    if (from == i3 && (!datum || constant_rtx_p(datum)))
      place = i3;
    break;
  case REG_INC:
  case REG_NO_CONFLICT:
  case REG_LABEL: {
    bool label = kind == REG_LABEL;
    bool in3 =
        label ? mentions_label_p(i3, datum) : reg_overlap_mentioned_p(datum, insn_pattern(i3));
    bool in2 =
        i2
        && (label ? mentions_label_p(i2, datum) : reg_overlap_mentioned_p(datum, insn_pattern(i2)));
    if (in3) {
      place = i3;
      if (in2)
        place2 = i2;
    } else if (in2) {
      place = i2;
    }
    if (label) {
      /* A jump names its own label as its jump label and needs no note
         of it; one that names another label keeps the note, which then
         says what else it refers to.  The label's use count is the
         attempt's to keep: it counts references, not notes. */
      rtx *places[2] = {&place, &place2};
      for (rtx *p : places)
        if (*p && (*p)->code == JUMP_INSN && jump_label(*p) == datum)
          *p = nullptr;
      if (!place && place2) {
        place = place2;
        place2 = nullptr;
      }
    }
    break;
  }
  case REG_NONNEG:
  case REG_WAS_0: break;
  case REG_RETVAL: place = libcall_note_place(note, from, false); break;
  case REG_LIBCALL: place = libcall_note_place(note, from, true); break;
  case REG_DEAD:
    if (datum && datum->code == REG)
      place = death_note_place(note, datum, from, i3, i2, e2, e1);
    break;
  default: abort_with_location("combine", __LINE__, "distribute_notes");
  }
  kind = note_kind_of_list(note);
  if (place) {
    list_next(note) = insn_reg_notes(place);
    insn_reg_notes(place) = note;
  } else if ((kind == REG_DEAD || kind == REG_UNUSED) && datum && datum->code == REG) {
    change_death_count(datum, -1);
  }
  if (place2) {
    rtx copy;
    if (note->code == INSN_LIST) {
      copy = new_insn_list_node(datum, insn_reg_notes(place2));
      set_rtx_mode(copy, (machine_mode) kind);
    } else {
      copy = new_expr_list_node(kind, datum, insn_reg_notes(place2));
    }
    insn_reg_notes(place2) = copy;
    if ((kind == REG_DEAD || kind == REG_UNUSED) && datum && datum->code == REG)
      change_death_count(datum, 1);
  }
}

void distribute_notes(rtx notes, rtx from, rtx i3, rtx i2, rtx e2, rtx e1)
{
  for (rtx note = notes, next; note; note = next) {
    next = list_next(note);
    list_next(note) = nullptr;
    distribute_one_note(note, from, i3, i2, e2, e1);
  }
}

/* ---- The check against a fresh life analysis ---- */

struct death_fact {
  int32_t uid, kind, regno;
};

static int compare_death_facts(const void *a, const void *b)
{
  const death_fact *x = (const death_fact *) a, *y = (const death_fact *) b;
  if (x->uid != y->uid)
    return x->uid < y->uid ? -1 : 1;
  if (x->kind != y->kind)
    return x->kind < y->kind ? -1 : 1;
  return x->regno < y->regno ? -1 : x->regno > y->regno;
}

/* The REG_DEAD and REG_UNUSED notes of the chain from FIRST, sorted and
   each once; their count in *COUNT. */
static death_fact *collect_death_facts(rtx first, int *count)
{
  int n = 0, capacity = 64;
  death_fact *facts = (death_fact *) malloc_or_exit((size_t) capacity * sizeof *facts);
  for (rtx insn = first; insn; insn = insn_next(insn)) {
    if (!real_insn_p(insn))
      continue;
    for (rtx note = insn_reg_notes(insn); note; note = list_next(note)) {
      reg_note_kind kind = note_kind_of_list(note);
      if ((kind != REG_DEAD && kind != REG_UNUSED) || list_value(note)->code != REG)
        continue;
      if (n == capacity) {
        capacity *= 2;
        facts = (death_fact *) realloc_or_exit(facts, (size_t) capacity * sizeof *facts);
      }
      facts[n++] = {insn_uid(insn), (int32_t) kind, reg_number(list_value(note))};
    }
  }
  qsort(facts, (size_t) n, sizeof *facts, compare_death_facts);
  /* A note given twice counts once. */
  int kept = 0;
  for (int i = 0; i < n; i++)
    if (kept == 0 || compare_death_facts(&facts[kept - 1], &facts[i]) != 0)
      facts[kept++] = facts[i];
  *count = kept;
  return facts;
}

/* What the check's life analysis rewrites, kept to be put back: every
   insn's note list in order (a death note by value, since its node is
   given back and reused; any other note by its node, which stays) and
   each block's live and local sets and aux field. */
struct kept_note {
  rtx insn, node; /* node: null for a death note */
  reg_note_kind kind;
  rtx value;
};

struct kept_block {
  bitmap live_at_start, live_at_end, locally_set, conditionally_set;
  bool had_local_sets;
  void *aux;
};

struct kept_life_state {
  kept_note *notes;
  int note_count;
  kept_block *blocks; /* n_basic_blocks of them */
  bitmap entry_live_at_end, exit_live_at_start;
  void *entry_aux, *exit_aux;
};

static bool death_note_p(rtx note)
{
  reg_note_kind kind = note_kind_of_list(note);
  return kind == REG_DEAD || kind == REG_UNUSED;
}

static void keep_set(bitmap *to, register_set from)
{
  bitmap_init_head(to);
  if (from)
    bitmap_assign(to, from);
}

static void put_back_set(register_set to, bitmap *from)
{
  if (to)
    bitmap_assign(to, from);
  bitmap_make_empty(from);
}

static void keep_life_state(rtx first, kept_life_state *k)
{
  int capacity = 64;
  k->notes = (kept_note *) malloc_or_exit((size_t) capacity * sizeof *k->notes);
  k->note_count = 0;
  for (rtx insn = first; insn; insn = insn_next(insn)) {
    if (!rtl_insn_code_p(insn))
      continue;
    for (rtx note = insn_reg_notes(insn); note; note = list_next(note)) {
      if (k->note_count == capacity) {
        capacity *= 2;
        k->notes = (kept_note *) realloc_or_exit(k->notes, (size_t) capacity * sizeof *k->notes);
      }
      bool death = death_note_p(note);
      k->notes[k->note_count++] = {insn, death ? nullptr : note, note_kind_of_list(note),
                                   list_value(note)};
    }
  }
  k->blocks = (kept_block *) malloc_or_exit((size_t) n_basic_blocks * sizeof *k->blocks);
  for (int i = 0; i < n_basic_blocks; i++) {
    basic_block bb = basic_block_at(i);
    kept_block &b = k->blocks[i];
    keep_set(&b.live_at_start, bb->live_at_start);
    keep_set(&b.live_at_end, bb->live_at_end);
    keep_set(&b.locally_set, bb->locally_set_regs);
    keep_set(&b.conditionally_set, bb->conditionally_set_regs);
    b.had_local_sets = bb->locally_set_regs != nullptr;
    b.aux = bb->aux;
  }
  keep_set(&k->entry_live_at_end, entry_block->live_at_end);
  keep_set(&k->exit_live_at_start, exit_block->live_at_start);
  k->entry_aux = entry_block->aux;
  k->exit_aux = exit_block->aux;
}

/* The notes of INSN as kept in ENTRIES[0 .. COUNT): the death notes the
   analysis made are given back, the kept ones made anew in their places. */
static void put_back_notes(rtx insn, const kept_note *entries, int count)
{
  rtx *link = &insn_reg_notes(insn);
  while (rtx note = *link) {
    if (death_note_p(note)) {
      *link = list_next(note);
      release_expr_list_node(note);
    } else {
      link = &list_next(note);
    }
  }
  rtx head = nullptr;
  for (int i = count - 1; i >= 0; i--) {
    if (rtx node = entries[i].node) {
      list_next(node) = head;
      head = node;
    } else {
      head = new_expr_list_node(entries[i].kind, entries[i].value, head);
    }
  }
  insn_reg_notes(insn) = head;
}

static void put_back_life_state(rtx first, kept_life_state *k)
{
  int next = 0;
  for (rtx insn = first; insn; insn = insn_next(insn)) {
    if (!rtl_insn_code_p(insn))
      continue;
    int end = next;
    while (end < k->note_count && k->notes[end].insn == insn)
      end++;
    put_back_notes(insn, k->notes + next, end - next);
    next = end;
  }
  for (int i = 0; i < n_basic_blocks; i++) {
    basic_block bb = basic_block_at(i);
    kept_block &b = k->blocks[i];
    put_back_set(bb->live_at_start, &b.live_at_start);
    put_back_set(bb->live_at_end, &b.live_at_end);
    if (b.had_local_sets) {
      put_back_set(bb->locally_set_regs, &b.locally_set);
      put_back_set(bb->conditionally_set_regs, &b.conditionally_set);
    } else {
      bitmap_make_empty(&b.locally_set);
      bitmap_make_empty(&b.conditionally_set);
      if (bb->locally_set_regs) {
        bitmap_make_empty(bb->locally_set_regs);
        bitmap_make_empty(bb->conditionally_set_regs);
      }
      bb->locally_set_regs = bb->conditionally_set_regs = nullptr;
    }
    bb->aux = b.aux;
  }
  put_back_set(entry_block->live_at_end, &k->entry_live_at_end);
  put_back_set(exit_block->live_at_start, &k->exit_live_at_start);
  entry_block->aux = k->entry_aux;
  exit_block->aux = k->exit_aux;
  free(k->notes);
  free(k->blocks);
}

/* Checks combine's death notes against a fresh life analysis, then puts
   back everything the analysis rewrote: the check leaves no trace, so
   that the code is the same with the verifier on or off.  What it
   allocates in the collected heap does not count towards the next
   collection, whose moment the code depends on. */
void verify_combine_death_notes(void)
{
  rtx first = current_first_insn();
  if (!first || n_basic_blocks <= 0)
    return;
  uint64_t kept_allocated = kol_allocated_bytes;
  int old_count, new_count;
  death_fact *old_facts = collect_death_facts(first, &old_count);
  kept_life_state kept;
  keep_life_state(first, &kept);
  update_life_info(nullptr, life_update_global_drop_notes, life_death_notes);
  death_fact *new_facts = collect_death_facts(first, &new_count);
  put_back_life_state(first, &kept);
  int i = 0, j = 0;
  while (i < old_count || j < new_count) {
    int c = i == old_count   ? 1
            : j == new_count ? -1
                             : compare_death_facts(&old_facts[i], &new_facts[j]);
    if (c == 0) {
      i++, j++;
      continue;
    }
    const death_fact *f = c < 0 ? &old_facts[i] : &new_facts[j];
    report_internal_error("combine: insn %d %s a %s note of register %d that life analysis %s",
                          f->uid, c < 0 ? "has" : "lacks", reg_note_kind_names[f->kind], f->regno,
                          c < 0 ? "does not give" : "gives");
  }
  free(old_facts);
  free(new_facts);
  kol_allocated_bytes = kept_allocated;
}
