/* passes/loop-unroll.cc: unrolling of loops (-funroll-loops,
   -funroll-all-loops): complete unrolling of a loop with a small known
   count, modulo unrolling by factors that divide the count, naive
   unrolling with every copy keeping its (inverted) exit test, and the
   preconditioning prologue that runs the left-over iterations of a loop
   whose count is found at run time, so that the rest unrolls modulo-wise.
   Registers set and used only within one iteration get new registers in
   every copy, and the constants a copy sets registers to are substituted
   into the insns of the copy after them. */
#include "passes/loop-internal.h"
#include "expand/expand.h"
#include "generated/insn-emit.h"
#include "base/base.h"
#include "base/flag-options.h"

#include <algorithm>
#include <vector>
#include <cstdlib>
#include <cstring>

/* The maps of one copy: registers by number, labels by label number,
   copies by the uid of the insn copied. */
struct copy_remap_record {
  rtx *reg_map;
  int reg_map_size;
  rtx *label_map;
  int label_map_size;
  rtx *insn_map;
  int insn_map_size;
  inline_remap_record *constants;
};

namespace {

/* Loop size limits: insns of the loop, insns of the unrolled body, copies
   of a preconditioned loop. */
enum { MAX_LOOP_INSNS = 50, MAX_UNROLLED_INSNS = 99, MAX_PRECONDITION_COPIES = 4 };
enum { FLAGS_REGNUM = 17 };

struct unroll_factor {
  int factor;
  int count;
};
unroll_factor unroll_factor_table[4] = {{2, 0}, {3, 0}, {5, 0}, {7, 0}};

/* The per-call state of unroll_loop. */
struct unroll_state {
  uint8_t *local_label;
  int local_label_size;
  uint8_t *local_reg;
  int local_reg_size;
  copy_remap_record map;
};

void dump_text(const char *text)
{
  if (loop_dump_stream)
    fputs(text, loop_dump_stream);
}

rtx mapped_label(const copy_remap_record *map, rtx label)
{
  int number = label_number(label);
  if (number >= 0 && number < map->label_map_size && map->label_map[number])
    return map->label_map[number];
  return label;
}

/* Rewrites the LABEL_REFs under *LOCATION through the label map. */
void remap_labels(rtx *location, const copy_remap_record *map)
{
  rtx x = *location;
  if (!x)
    return;
  if (x->code == LABEL_REF) {
    rtx label = label_ref_label(x);
    rtx target = label && label->code == CODE_LABEL ? mapped_label(map, label) : label;
    if (target != label) {
      rtx copy = copy_rtx_top_level(x);
      label_ref_label(copy) = target;
      *location = copy;
    }
    return;
  }
  const char *format = rtx_format(x->code);
  for (int i = 0; format[i]; i++) {
    if (format[i] == 'e') {
      remap_labels(&rtx_op(x, i), map);
    } else if (format[i] == 'E' || format[i] == 'V') {
      rtx_vector *v = rtx_vec_op(x, i);
      for (int j = 0; v && j < v->count; j++)
        remap_labels(&v->elem[j], map);
    }
  }
}

/* A copy of X with the registers and labels of the copy. */
rtx copy_through_map(rtx x, const copy_remap_record *map)
{
  if (!x)
    return nullptr;
  if (x->code == CODE_LABEL)
    return mapped_label(map, x);
  rtx copy = copy_insn_pattern(x);
  copy = substitute_regs_by_map(copy, map->reg_map, map->reg_map_size, 1);
  remap_labels(&copy, map);
  return copy;
}

}  // namespace

rtx initial_reg_note_copy(rtx notes, copy_remap_record *map)
{
  rtx head = nullptr, *tail = &head;
  for (rtx note = notes; note; note = list_next(note)) {
    rtx copy;
    if (note->code == EXPR_LIST) {
      copy = new_expr_list_node(note_kind_of_list(note), copy_through_map(list_value(note), map),
                                nullptr);
    } else if (note->code == INSN_LIST) {
      copy = new_insn_list_node(list_value(note), nullptr);
      set_rtx_mode(copy, (machine_mode) note_kind_of_list(note));
    } else {
      abort_with_location("unroll.c", __LINE__, "initial_reg_note_copy");
    }
    *tail = copy;
    tail = &list_next(copy);
  }
  return head;
}

void final_reg_note_copy(rtx *notes, copy_remap_record *map)
{
  while (rtx note = *notes) {
    if (note->code == INSN_LIST) {
      if (note_kind_of_list(note) == REG_WAS_0) {
        *notes = list_next(note);
        continue;
      }
      rtx insn = list_value(note);
      int uid = insn ? insn_uid(insn) : -1;
      rtx copy = uid >= 0 && uid < map->insn_map_size ? map->insn_map[uid] : nullptr;
      if (copy)
        list_value(note) = copy;
      else if (note_kind_of_list(note) != REG_LABEL)
        abort_with_location("unroll.c", __LINE__, "final_reg_note_copy");
    }
    notes = &list_next(note);
  }
}

void emit_unrolled_add(rtx dest, rtx src, rtx increment)
{
  rtx result = expand_simple_binop(rtx_mode_of(dest), PLUS, src, increment, dest, 0, method_widen);
  if (result != dest)
    emit_move_insn(dest, result);
}

void reset_unroll_reg_map(copy_remap_record *map, int limit)
{
  for (int i = 0; i < limit && i < map->reg_map_size; i++)
    map->reg_map[i] = nullptr;
}

rtx remap_split_biv_refs(const loop *l, rtx x)
{
  switch (x->code) {
  case CONST_INT:
  case CONST_DOUBLE:
  case CONST:
  case PC:
  case SCRATCH:
  case LABEL_REF:
  case SYMBOL_REF:
  case CC0: return x;
  case REG:
    if (reg_iv_kind(l, reg_number(x)) == IV_KIND_BASIC)
      if (iv_class *c = reg_iv_class(l, reg_number(x)); c && c->steps)
        return c->steps->src_reg;
    return x;
  default: break;
  }
  const char *format = rtx_format(x->code);
  for (int i = 0; format[i]; i++) {
    if (format[i] == 'e' && rtx_op(x, i)) {
      rtx_op(x, i) = remap_split_biv_refs(l, rtx_op(x, i));
    } else if (format[i] == 'E' && rtx_vec_op(x, i)) {
      rtx_vector *v = rtx_vec_op(x, i);
      for (int j = 0; j < v->count; j++)
        v->elem[j] = remap_split_biv_refs(l, v->elem[j]);
    }
  }
  return x;
}

int reg_set_dominates_use_p(int regno, int first_uid, int last_uid, rtx copy_start, rtx copy_end)
{
  bool jump_seen = false;
  rtx p = insn_next(copy_start);
  for (; p && insn_uid(p) != first_uid; p = insn_next(p)) {
    if (p == copy_end)
      return 0;
    if (p->code == JUMP_INSN)
      jump_seen = true;
  }
  if (!p || !rtl_insn_code_p(p) || !regno_dies_or_set_p(p, regno))
    return 0;
  /* A first reference that reads the register (its death) would read the
     value the iteration before left: only a whole set starts its life. */
  rtx set = single_set_of(p);
  if (!set || set_dest(set)->code != REG || reg_number(set_dest(set)) != regno
      || rtx_mentioned_in_p(set_dest(set), set_src(set)))
    return 0;
  if (!jump_seen)
    return 1;
  for (; p && insn_uid(p) != last_uid; p = insn_next(p)) {
    if (p == copy_end)
      return 1;
    if (p->code == CODE_LABEL)
      return 0;
  }
  return 1;
}

rtx loop_entry_jump_to_cont(rtx start_note, rtx cont_note)
{
  if (!cont_note)
    return nullptr;
  rtx jump = following_nonnote_insn(start_note);
  rtx target = following_nonnote_insn(cont_note);
  if (!jump || jump->code != JUMP_INSN || !target || target->code != CODE_LABEL)
    return nullptr;
  rtx set = insn_pattern(jump);
  if (set->code != SET || set_dest(set) != pc_rtx() || set_src(set)->code != LABEL_REF
      || label_ref_label(set_src(set)) != target)
    return nullptr;
  return jump;
}

int unroll_number(uint64_t count, int insn_count, int *kind)
{
  if (count && count <= MAX_UNROLLED_INSNS && count * (uint64_t) insn_count <= MAX_UNROLLED_INSNS) {
    *kind = UNROLL_COMPLETE;
    return (int) count;
  }
  *kind = UNROLL_NAIVE;
  if (count) {
    for (unroll_factor &f : unroll_factor_table) {
      f.count = 0;
      for (uint64_t rest = count; rest % (uint64_t) f.factor == 0; rest /= (uint64_t) f.factor)
        f.count++;
    }
    int unroll = 1, size = insn_count;
    for (int i = 3; i >= 0; i--)
      for (int k = 0; k < unroll_factor_table[i].count; k++) {
        if (unroll_factor_table[i].factor * size > MAX_UNROLLED_INSNS)
          break;
        unroll *= unroll_factor_table[i].factor;
        size *= unroll_factor_table[i].factor;
      }
    if (unroll > 1) {
      *kind = UNROLL_MODULO;
      return unroll;
    }
    dump_text("Loop unrolling: No factors found.\n");
  }
  return insn_count * 8 <= MAX_UNROLLED_INSNS ? 8 : insn_count * 4 <= MAX_UNROLLED_INSNS ? 4 : 2;
}

namespace {

/* The loop being unrolled, for the notes its copies keep. */
const loop *unrolled_loop;

/* A jump to LABEL, its label use counted, and a barrier after it, at
   the end of the sequence being built. */
void emit_marked_jump(rtx label)
{
  emit_jump_insn_at_end(gen_jump(label));
  mark_jump_label(insn_pattern(nearest_last_insn()), nearest_last_insn(), 0);
  emit_barrier_at_end();
}

/* An exit of a copy in modulo unrolling of a loop whose exits read a
   split biv: the jump goes to LABEL, where each such biv gets the value
   its copies' register has there, and on to TARGET.  The moves are
   (biv, value) pairs from FIRST in exit_stub_moves. */
struct exit_stub {
  rtx label;
  rtx target;
  size_t first;
  size_t count;
};
std::vector<exit_stub> exit_stubs;
std::vector<rtx> exit_stub_moves;
/* The split bivs stored at the copies' exits. */
std::vector<int> exit_store_regs;

/* The exit jump COPY of INSN in a copy goes through a new stub storing
   the split bivs' current values (in MAP) when a split biv is read at
   the loop's exits; not a jump within the loop nor one to its top. */
void route_exit_through_stub(rtx insn, rtx copy, const copy_remap_record *map, rtx start_label)
{
  rtx label = jump_label(insn);
  if (exit_store_regs.empty() || !label || label == start_label || mapped_label(map, label) != label
      || !copy || copy->code != JUMP_INSN || jump_label(copy) != label)
    return;
  exit_stub stub = {new_code_label(), label, exit_stub_moves.size(), 0};
  for (int r : exit_store_regs) {
    /* The copies step the biv's value in a register of their own, T,
       which holds the value at the start of the group until the last
       update; between, the value is T plus the split offset so far (a
       new register holds it, which the stub does not read, so that
       it may fold into the addresses using it).  The biv itself holds
       its value at the loop's end. */
    iv_class *c = reg_iv_class(unrolled_loop, r);
    rtx current = map->reg_map[r];
    if (!c || !c->steps || !current)
      abort_with_location("unroll.c", __LINE__, "copy_loop_body");
    rtx t = c->steps->src_reg;
    rtx offset = current == t ? const0_rtx() : split_reg_values[r];
    if (!offset || offset->code != CONST_INT)
      abort_with_location("unroll.c", __LINE__, "copy_loop_body");
    exit_stub_moves.push_back(c->steps->dest_reg);
    exit_stub_moves.push_back(
        offset == const0_rtx() ? t : make_rtx_ee(PLUS, rtx_mode_of(t), t, offset));
    stub.count++;
  }
  if (!retarget_jump(copy, stub.label, 0))
    abort_with_location("unroll.c", __LINE__, "copy_loop_body");
  exit_stubs.push_back(stub);
}

/* The stubs of the copies' exits, after the loop's end note behind a
   jump around them. */
void emit_exit_stubs(const loop_notes *notes)
{
  if (exit_stubs.empty())
    return;
  rtx after = new_code_label();
  begin_sequence();
  emit_marked_jump(after);
  for (const exit_stub &stub : exit_stubs) {
    emit_label_at_end(stub.label);
    for (size_t i = 0; i < stub.count; i++) {
      rtx biv = exit_stub_moves[stub.first + 2 * i],
          value = exit_stub_moves[stub.first + 2 * i + 1];
      if (value->code == PLUS)
        emit_unrolled_add(biv, rtx_op(value, 0), rtx_op(value, 1));
      else
        emit_move_insn(biv, value);
    }
    emit_marked_jump(stub.target);
  }
  emit_label_at_end(after);
  rtx seq = collect_sequence();
  finish_sequence();
  emit_insn_preceding(seq, insn_next(notes->end_note));
  exit_stubs.clear();
  exit_stub_moves.clear();
  exit_store_regs.clear();
}

bool own_loop_note_p(rtx note)
{
  const loop_notes *notes = unrolled_loop ? notes_of(unrolled_loop) : nullptr;
  return !notes || note == notes->vtop_note || note == notes->cont_note;
}

/* Copy flags of the note kinds the copies leave out.  The loop notes
   of a loop inside the one unrolled are left out too: its copies are
   not loops the optimiser knows (it has dealt with the inner loops). */
bool copied_note_p(rtx note, int last, int kind)
{
  switch (note_kind(note)) {
  case NOTE_INSN_DELETED:
  case NOTE_INSN_DELETED_LABEL:
  case NOTE_INSN_BASIC_BLOCK:
  case NOTE_INSN_LOOP_BEG:
  case NOTE_INSN_LOOP_END: return false;
  case NOTE_INSN_LOOP_VTOP:
  case NOTE_INSN_LOOP_CONT: return last && kind != UNROLL_COMPLETE && own_loop_note_p(note);
  default: return true;
  }
}

void copy_note_at_end(rtx note)
{
  rtx copy = emit_note_at_end(nullptr, NOTE_INSN_DELETED);
  note_kind(copy) = note_kind(note);
  note_source_file(copy) = note_source_file(note);
}

/* Makes the copied jump go to LABEL instead. */
void retarget_copy(rtx copy, rtx label)
{
  if (!retarget_jump(copy, label, 0))
    abort_with_location("unroll.c", __LINE__, "copy_loop_body");
}

/* ENTRY advanced by INCREMENT in MODE. */
rtx advance_split_value(rtx entry, rtx increment, machine_mode mode)
{
  uint64_t amount = (uint64_t) const_int_value(increment);
  if (entry->code == CONST_INT)
    return make_const_int_in_mode((int64_t) ((uint64_t) const_int_value(entry) + amount), mode);
  if (entry->code == PLUS && rtx_op(entry, 0)->code == REG && rtx_op(entry, 1)->code == CONST_INT) {
    rtx sum = make_const_int_in_mode(
        (int64_t) ((uint64_t) const_int_value(rtx_op(entry, 1)) + amount), mode);
    return sum == const0_rtx() ? rtx_op(entry, 0) : make_rtx_ee(PLUS, mode, rtx_op(entry, 0), sum);
  }
  if (entry->code == REG) {
    rtx sum = make_const_int_in_mode((int64_t) amount, mode);
    return sum == const0_rtx() ? entry : make_rtx_ee(PLUS, mode, entry, sum);
  }
  return add_constant_to_rtx(entry, (int64_t) amount);
}

/* The split address givs that G's register moves go on by INCREMENT of
   that register; in the last copy of a non-complete unrolling their own
   registers take the group's steps (REBASE). */
void advance_address_givs(loop *l, iv_record *g, rtx increment, bool rebase)
{
  iv_class *c = reg_iv_class(l, reg_number(g->src_reg));
  if (!c)
    return;
  for (iv_record *v = c->givs; v; v = v->next) {
    if (v->giv_kind != GIV_IN_ADDRESS || !(v->flags2 & IV_SPLIT_DONE) || v->combined_into != g
        || *v->address_slot != v->dest_reg)
      continue;
    int64_t amount = const_int_value(increment);
    if (!rtx_equal_p(g->multiplier, v->multiplier))
      amount = amount / const_int_value(g->multiplier) * const_int_value(v->multiplier);
    v->dest_reg = add_constant_to_rtx(v->dest_reg, amount);
    if (rebase) {
      rtx reg = v->dest_reg->code == REG ? v->dest_reg : rtx_op(v->dest_reg, 0);
      if (!v->same_insn_giv && !(v->flags2 & IV_SHARES_COMBINED_REG)) {
        rtx sum = add_constant_to_rtx(v->dest_reg, v->split_offset);
        if (sum->code == PLUS)
          emit_unrolled_add(reg, rtx_op(sum, 0), rtx_op(sum, 1));
      }
      v->dest_reg = add_constant_to_rtx(reg, -v->split_offset);
    }
    *v->address_slot = v->dest_reg;
  }
}

/* The copy of an update of a split register.  Complete unrolling sets
   the register to its initial value plus the updates so far; otherwise
   the copy computes the register's value at the start of the group plus
   the updates so far into a new register (the register itself at the
   last update of the last copy), which the rest of the copies read.  An
   update of a register that split address givs were combined into moves
   their addresses first.  Null when INSN is no such update. */
rtx split_step(loop *l, rtx insn, copy_remap_record *map, int last, int kind)
{
  rtx set = single_set_of(insn);
  if (!set || set_dest(set)->code != REG)
    return nullptr;
  rtx reg = set_dest(set);
  int regno = reg_number(reg);
  if (regno >= split_reg_count || (!split_reg_values[regno] && !combined_address_givs[regno]))
    return nullptr;
  rtx increment = calculate_giv_inc(set, insn, regno);
  if (!increment)
    abort_with_location("unroll.c", __LINE__, "calculate_giv_inc");
  if (iv_record *g = combined_address_givs[regno])
    advance_address_givs(l, g, increment, last && kind != UNROLL_COMPLETE);
  if (!split_reg_values[regno])
    return nullptr;
  machine_mode mode = rtx_mode_of(reg);
  rtx entry = advance_split_value(split_reg_values[regno], increment, mode);
  split_reg_values[regno] = entry;
  if (kind == UNROLL_COMPLETE) {
    if (entry->code == PLUS && rtx_op(entry, 1)->code == CONST_INT)
      emit_unrolled_add(reg, rtx_op(entry, 0), rtx_op(entry, 1));
    else
      emit_move_insn(reg, copy_rtx(entry));
    return nearest_last_insn();
  }
  /* A biv that splitting moved onto a register of its own is stepped
     there (the biv itself then holds its final value). */
  rtx src = reg;
  if (reg_iv_kind(l, regno) == IV_KIND_BASIC)
    if (iv_class *c = reg_iv_class(l, regno))
      src = c->steps->src_reg;
  rtx dest;
  if (last && --split_reg_update_counts[regno] == 0) {
    dest = src;
    map->reg_map[regno] = src == reg ? nullptr : src;
  } else {
    dest = gen_reg_rtx(mode);
    note_register_base_value(reg_number(dest), src, 0);
    map->reg_map[regno] = dest;
  }
  emit_unrolled_add(dest, src, entry);
  return nearest_last_insn();
}

/* Substitutes the known constants into the insns of the copy after
   FROM (the insns emitted for one insn of the body). */
void substitute_in_emitted(rtx from, copy_remap_record *map)
{
  for (rtx p = from ? insn_next(from) : current_first_insn(); p; p = insn_next(p))
    if (rtl_insn_code_p(p))
      substitute_copy_constants(p, map->constants);
}

/* Constants in the copied jump COPY of INSN: a conditional jump they
   decide is removed when never taken (null is returned) and followed by
   a barrier when always taken. */
rtx substitute_in_jump(rtx insn, rtx copy, copy_remap_record *map)
{
  rtx pc_value = substitute_copy_constants(copy, map->constants);
  if (!pc_value || !bare_jump_p(insn) || !conditional_jump_p(insn))
    return copy;
  if (pc_value == pc_rtx()) {
    remove_insn(copy);
    return nullptr;
  }
  rtx set = jump_pc_set(copy);
  if (set && set_src(set)->code != IF_THEN_ELSE)
    emit_barrier_at_end();
  return copy;
}

/* T lives only in the loop L: its first and last references (notes
   included) lie between the loop's notes. */
bool lives_only_in_loop_p(const loop *l, int t)
{
  if (t < FIRST_PSEUDO_REGNO || t >= max_reg_before_loop || (uint64_t) t >= register_info_count)
    return false;
  const reg_info_record *info = reg_info((uint64_t) t);
  const loop_notes *notes = notes_of(l);
  int first = info->first_uid, last = info->last_note_uid;
  return first > 0 && first < loop_uid_limit && last > 0 && last < loop_uid_limit
         && uid_luid_map[first] > luid_of(notes->start_note)
         && uid_luid_map[last] < luid_of(notes->end_note);
}

/* No insn of the loop L other than SETTER and the COUNT insns of GONE
   mentions REG (pattern, call usage or value notes), and no note points
   at SETTER. */
bool read_only_by_p(const loop *l, rtx reg, rtx setter, rtx *gone, int count)
{
  const loop_notes *notes = notes_of(l);
  for (rtx q = insn_next(notes->start_note); q && q != notes->end_note; q = insn_next(q)) {
    if (!rtl_insn_code_p(q))
      continue;
    bool taken = q == setter || std::find(gone, gone + count, q) != gone + count;
    for (rtx note = insn_reg_notes(q); note; note = list_next(note))
      if (note->code == INSN_LIST
              ? list_value(note) == setter
              : !taken && list_value(note) && reg_overlap_mentioned_p(reg, list_value(note)))
        return false;
    if (taken)
      continue;
    if (reg_overlap_mentioned_p(reg, insn_pattern(q))
        || (q->code == CALL_INSN && call_usage(q) && reg_overlap_mentioned_p(reg, call_usage(q))))
      return false;
  }
  return true;
}

/* The copies of the insns that only computed the increment of the split
   update UPDATE (whose copy no longer reads them) are deleted: a
   temporary set from the register plus the increment, a register loaded
   with the increment or built from constants.  Such an insn sets a
   pseudo that UPDATE or an insn already taken reads, lies before UPDATE
   in its block and was copied into this copy, and its register is read
   by nothing else in the loop nor lives outside it. */
void delete_increment_copies(loop *l, rtx update, copy_remap_record *map)
{
  rtx gone[4] = {update};
  int count = 1, looked = 0;
  for (rtx p = insn_prev(update); p && p->code != CODE_LABEL && looked < 3; p = insn_prev(p)) {
    if (p->code == NOTE)
      continue;
    looked++;
    if (p->code != INSN)
      break;
    rtx set = single_set_of(p);
    if (!set || insn_has_several_sets_p(p) || set_dest(set)->code != REG
        || has_side_effects_p(set_src(set)))
      continue;
    rtx t = set_dest(set);
    int regno = reg_number(t);
    bool feeds = false;
    for (int i = 0; i < count && !feeds; i++)
      if (rtx used = single_set_of(gone[i]))
        feeds = reg_overlap_mentioned_p(t, set_src(used));
    if (!feeds
        || (regno < split_reg_count && (split_reg_values[regno] || combined_address_givs[regno]))
        || !lives_only_in_loop_p(l, regno) || !read_only_by_p(l, t, p, gone, count))
      continue;
    int uid = insn_uid(p);
    rtx copy = uid < map->insn_map_size ? map->insn_map[uid] : nullptr;
    if (!copy || copy->code != INSN)
      continue;
    insn_pattern(copy) = pc_rtx();
    insn_icode(copy) = -1;
    insn_reg_notes(copy) = nullptr;
    copy->code = NOTE;
    note_source_file(copy) = nullptr;
    note_kind(copy) = NOTE_INSN_DELETED;
    map->insn_map[uid] = nullptr;
    gone[count++] = p;
  }
}

}  // namespace

void copy_loop_body(loop *l, rtx copy_start, rtx copy_end, copy_remap_record *map, rtx exit_label,
                    int last, int kind, rtx start_label, rtx loop_end, rtx insert_before,
                    rtx notes_from)
{
  unrolled_loop = l;
  rtx final_label = last ? start_label : new_code_label();
  map->label_map[label_number(start_label)] = final_label;
  begin_sequence();
  emit_note_at_end(nullptr, NOTE_INSN_DELETED);
  clear_copy_constants(map->constants);
  rtx first_copy = nullptr;
  for (rtx insn = copy_start; insn != copy_end;) {
    insn = insn_next(insn);
    rtx copy = nullptr;
    switch (insn->code) {
    case INSN: {
      rtx before = nearest_last_insn();
      if (rtx step = split_step(l, insn, map, last, kind)) {
        copy = step;
        delete_increment_copies(l, insn, map);
        substitute_in_emitted(before, map);
        /* The split register's value is not propagated as a constant. */
        forget_register_constant(map->constants, reg_number(set_dest(single_set_of(insn))));
        if (rtx set = single_set_of(step); set && set_dest(set)->code == REG)
          forget_register_constant(map->constants, reg_number(set_dest(set)));
        break;
      }
      copy = emit_insn_at_end(copy_through_map(insn_pattern(insn), map));
      mark_jump_label(insn_pattern(copy), copy, 0);
      insn_reg_notes(copy) = initial_reg_note_copy(insn_reg_notes(insn), map);
      /* With the adds a split address giv's update may have placed first. */
      substitute_in_emitted(before, map);
      break;
    }
    case JUMP_INSN:
      copy = emit_jump_insn_at_end(copy_through_map(insn_pattern(insn), map));
      mark_jump_label(insn_pattern(copy), copy, 0);
      insn_reg_notes(copy) = initial_reg_note_copy(insn_reg_notes(insn), map);
      if (insn == copy_end && jump_label(insn) == start_label && !last) {
        if (!invert_jump(copy, exit_label, 0)) {
          rtx skip = new_code_label();
          emit_marked_jump(exit_label);
          emit_label_at_end(skip);
          retarget_copy(copy, skip);
          age_copy_constants(map->constants);
        }
      }
      /* A jump followed by the exit jump of a failed inversion is left
         as it is: a barrier could not follow it. */
      if (copy == nearest_last_insn())
        copy = substitute_in_jump(insn, copy, map);
      if (kind == UNROLL_MODULO)
        route_exit_through_stub(insn, copy, map, start_label);
      break;
    case CALL_INSN:
      copy = emit_call_insn_at_end(copy_through_map(insn_pattern(insn), map));
      insn_reg_notes(copy) = initial_reg_note_copy(insn_reg_notes(insn), map);
      call_usage(copy) = copy_through_map(call_usage(insn), map);
      copy->jump_flag = insn->jump_flag;
      copy->unchanging = insn->unchanging;
      copy->call_flag = insn->call_flag;
      substitute_copy_constants(copy, map->constants);
      forget_hard_register_constants(map->constants);
      break;
    case BARRIER: emit_barrier_at_end(); break;
    case CODE_LABEL:
      if (insn != start_label) {
        emit_label_at_end(mapped_label(map, insn));
        age_copy_constants(map->constants);
      }
      break;
    case NOTE:
      if (copied_note_p(insn, last, kind))
        copy_note_at_end(insn);
      break;
    default: abort_with_location("unroll.c", __LINE__, "copy_loop_body");
    }
    if (insn_uid(insn) < map->insn_map_size)
      map->insn_map[insn_uid(insn)] = copy;
    if (copy && !first_copy)
      first_copy = copy;
  }
  for (rtx p = first_copy; p; p = insn_next(p))
    if (rtl_insn_code_p(p))
      final_reg_note_copy(&insn_reg_notes(p), map);
  if (!last)
    for (rtx p = notes_from; p && p != loop_end; p = insn_next(p))
      if (p->code == NOTE && note_kind(p) != NOTE_INSN_LOOP_VTOP && copied_note_p(p, 0, kind))
        copy_note_at_end(p);
  if (final_label != start_label && label_use_count(final_label) > 0)
    emit_label_at_end(final_label);
  rtx seq = collect_sequence();
  finish_sequence();
  emit_insn_preceding(seq, insert_before);
}

int precondition_loop_p(loop *l, rtx *initial_value, rtx *final_value, rtx *increment,
                        machine_mode *mode)
{
  loop_scan_record *record = loop_record(l);
  if (record->iteration_count) {
    int64_t count = (int64_t) record->iteration_count;
    if (count < 0)
      return 0;
    if (record->step && record->step->code == CONST_INT && const_int_value(record->step) > 0) {
      *initial_value = const0_rtx();
      *increment = const1_rtx();
      *final_value = make_const_int_in_mode(count, machine_word_mode);
    } else {
      *initial_value = make_const_int_in_mode(count, machine_word_mode);
      *increment = make_const_int_in_mode(-1, machine_word_mode);
      *final_value = const0_rtx();
    }
    *mode = machine_word_mode;
    if (loop_dump_stream)
      fprintf(loop_dump_stream, "Preconditioning: Success, number of iterations known, %ld.\n",
              (long) count);
    return 1;
  }
  if (!record->iteration_register) {
    dump_text("Preconditioning: Could not find iteration variable.\n");
    return 0;
  }
  if (!record->initial_value) {
    dump_text("Preconditioning: Could not find initial value.\n");
    return 0;
  }
  if (!record->step) {
    dump_text("Preconditioning: Could not find increment value.\n");
    return 0;
  }
  if (record->step->code != CONST_INT) {
    dump_text("Preconditioning: Increment not a constant.\n");
    return 0;
  }
  int64_t step = const_int_value(record->step);
  uint64_t magnitude = step < 0 ? -(uint64_t) step : (uint64_t) step;
  if (!magnitude || (magnitude & (magnitude - 1))) {
    dump_text("Preconditioning: Increment not a constant power of 2.\n");
    return 0;
  }
  rtx final = record->final_value;
  if (!final) {
    dump_text("Preconditioning: EQ comparison loop.\n");
    return 0;
  }
  rtx final_reg = final->code == PLUS ? rtx_op(final, 0) : final;
  if ((final_reg->code == REG && reg_number(final_reg) >= max_reg_before_loop)
      || !invariant_in_loop_p(l, final)) {
    dump_text("Preconditioning: Final value not invariant.\n");
    return 0;
  }
  rtx initial = record->initial_value;
  machine_mode final_mode = rtx_mode_of(final), initial_mode = rtx_mode_of(initial);
  if (mode_class(final_mode) == MODE_CLASS_FLOAT || mode_class(initial_mode) == MODE_CLASS_FLOAT) {
    dump_text("Preconditioning: Floating point final or initial value.\n");
    return 0;
  }
  rtx reg = record->iteration_register;
  int regno = reg_number(reg);
  if ((uint64_t) regno >= register_info_count) {
    dump_text("Preconditioning: Iteration var not live before loop start.\n");
    return 0;
  }
  int first_uid = reg_info((uint64_t) regno)->first_uid;
  if (first_uid <= 0 || first_uid >= loop_uid_limit
      || uid_luid_map[first_uid] > luid_of(notes_of(l)->start_note)) {
    dump_text("Preconditioning: Iteration var not live before loop start.\n");
    return 0;
  }
  *initial_value = initial;
  *increment = record->step;
  *final_value = final;
  machine_mode m = final_mode != VOIDmode ? final_mode : initial_mode;
  if (m == VOIDmode)
    m = machine_word_mode;
  if (final_mode != VOIDmode && initial_mode != VOIDmode
      && mode_bytes(final_mode) < mode_bytes(initial_mode))
    m = initial_mode;
  *mode = m;
  dump_text("Preconditioning: Successful.\n");
  return 1;
}

namespace {

/* A value of MODE in a register or as an operand, for the prologue. */
rtx prologue_operand(rtx x, machine_mode mode)
{
  if (x->code == CONST_INT)
    return x;
  if (x->code == PLUS)
    x = expand_simple_binop(mode, PLUS, copy_rtx(rtx_op(x, 0)), copy_rtx(rtx_op(x, 1)), nullptr, 0,
                            method_widen);
  if (x->code != REG && x->code != CONST_INT) {
    rtx reg = gen_reg_rtx(mode);
    emit_move_insn(reg, x);
    x = reg;
  }
  return x;
}

void predicted_compare_jump(rtx x, rtx y, rtx_code code, machine_mode mode, int is_unsigned,
                            rtx label, int predictor, int probability)
{
  /* Two constants (a known count) compare from a register. */
  if (x->code == CONST_INT) {
    rtx reg = gen_reg_rtx(mode);
    emit_move_insn(reg, x);
    x = reg;
  }
  emit_cmp_and_jump_insns(x, y, code, nullptr, mode, is_unsigned, label);
  rtx jump = nearest_last_insn();
  if (jump && jump->code == JUMP_INSN) {
    mark_jump_label(insn_pattern(jump), jump, 0);
    if (predictor == predictor_loop_condition)
      predict_insn_by_predictor(jump, predictor, 1);
    else
      predict_insn(jump, predictor, probability);
  }
}

void free_state(unroll_state *s)
{
  free(split_reg_values);
  free(split_reg_update_counts);
  free(combined_address_givs);
  free(split_exit_stores);
  split_reg_values = nullptr;
  split_reg_update_counts = nullptr;
  combined_address_givs = nullptr;
  split_exit_stores = nullptr;
  exit_stubs.clear();
  exit_stub_moves.clear();
  exit_store_regs.clear();
  split_reg_count = 0;
  free(s->local_label);
  free(s->local_reg);
  free(s->map.reg_map);
  free(s->map.label_map);
  free(s->map.insn_map);
  free_copy_constant_table(s->map.constants);
}

/* New labels for the local labels and new registers for the local
   registers of the next copy; the insn map starts empty. */
void renew_locals(unroll_state *s)
{
  memset(s->map.insn_map, 0, (size_t) s->map.insn_map_size * sizeof(rtx));
  for (int i = 0; i < s->local_label_size; i++)
    if (s->local_label[i])
      s->map.label_map[i] = new_code_label();
  for (int r = 0; r < s->local_reg_size && r < s->map.reg_map_size; r++)
    if (s->local_reg[r]) {
      rtx old = current_emission_state->regno_reg[r];
      rtx reg = gen_reg_rtx(rtx_mode_of(old));
      reg->frame_related = old->frame_related;
      note_register_base_value(reg_number(reg), old, 0);
      s->map.reg_map[r] = reg;
    }
}

/* The prologue of a preconditioned loop: the left-over iterations run as
   copies before it, so that its count is a multiple of UNROLL. */
void emit_precondition_prologue(loop *l, unroll_state *s, int unroll, rtx initial, rtx final,
                                rtx increment, machine_mode mode, rtx copy_start,
                                rtx last_loop_insn, rtx exit_label, rtx start_label)
{
  const loop_notes *notes = notes_of(l);
  loop_scan_record *record = loop_record(l);
  int64_t step = const_int_value(increment);
  int neg = step < 0;
  int64_t abs_step = neg ? -step : step;
  rtx_code code = (rtx_code) record->compare_code;
  int less = code == LT || code == LTU || code == LE || code == LEU;
  int is_unsigned = code == LTU || code == LEU || code == GTU || code == GEU;
  reset_unroll_reg_map(&s->map, s->map.reg_map_size);

  begin_sequence();
  rtx final_op = prologue_operand(final, mode);
  rtx initial_op = prologue_operand(initial, mode);
  rtx diff;
  if (code == NE || less != neg)
    diff = expand_simple_binop(mode, MINUS, final_op, initial_op, nullptr, 0, method_widen);
  else if (neg)
    diff = expand_simple_binop(mode, XOR, initial_op, constm1_rtx(), nullptr, 0, method_widen);
  else
    diff = expand_simple_binop(mode, MINUS, const0_rtx(), initial_op, nullptr, 0, method_widen);
  diff = expand_simple_binop(mode, AND, diff, make_const_int_in_mode(unroll * abs_step - 1, mode),
                             nullptr, 0, method_widen);
  if (diff->code != REG) {
    rtx reg = gen_reg_rtx(mode);
    emit_move_insn(reg, diff);
    diff = reg;
  }
  rtx labels[MAX_PRECONDITION_COPIES];
  for (int i = 0; i < unroll; i++)
    labels[i] = new_code_label();
  if (code != NE) {
    rtx next = expand_simple_binop(mode, PLUS, initial_op, increment, nullptr, 0, method_widen);
    predicted_compare_jump(next, final_op,
                           less ? (is_unsigned ? GEU : GE) : (is_unsigned ? LEU : LE), mode,
                           is_unsigned, labels[1], predictor_loop_condition, 0);
  }
  for (int i = 0; i < unroll - 1; i++) {
    rtx_code cmp = EQ;
    rtx bound = const0_rtx();
    if (i) {
      cmp = neg ? GE : LE;
      bound = make_const_int_in_mode(neg ? abs_step * (unroll - i) : abs_step * i, mode);
    }
    predicted_compare_jump(diff, bound, cmp, mode, 0, labels[i], predictor_loop_preconditioning,
                           10000 / (unroll - i));
  }
  if (abs_step != 1) {
    if (neg)
      predicted_compare_jump(diff, make_const_int_in_mode(abs_step - 1, mode), LE, mode, 0,
                             labels[0], predictor_loop_preconditioning, 10000 / unroll);
    else
      predicted_compare_jump(diff, make_const_int_in_mode(abs_step * (unroll - 1) + 1, mode), GE,
                             mode, 0, labels[0], predictor_loop_preconditioning, 10000 / unroll);
  }
  rtx seq = collect_sequence();
  finish_sequence();
  loop_insn_hoist(l, seq);

  rtx final_jump = last_loop_insn->code == BARRIER ? insn_prev(last_loop_insn) : last_loop_insn;
  rtx copy_end = insn_prev(final_jump);
  for (int i = 1; i < unroll; i++) {
    emit_label_preceding(labels[unroll - i], notes->start_note);
    renew_locals(s);
    if (i == unroll - 1 && last_loop_insn->code != BARRIER)
      copy_end = final_jump;
    copy_loop_body(l, copy_start, copy_end, &s->map, exit_label, 0, UNROLL_NAIVE, start_label,
                   notes->end_note, notes->start_note, copy_end);
  }
  emit_label_preceding(labels[0], notes->start_note);
  record->preconditioned = 1;
}

/* The prologue's remainder, below copies x increment, and the bounds it
   is compared with stay positive in MODE (else the loop is not
   preconditioned). */
bool prologue_fits_mode_p(rtx increment, machine_mode mode)
{
  int64_t step = const_int_value(increment);
  uint64_t magnitude = step < 0 ? -(uint64_t) step : (uint64_t) step;
  unsigned bits = mode_bits(mode);
  if (bits < 2 || bits > 64)
    return false;
  uint64_t limit = (uint64_t) 1 << (bits - 2);
  return magnitude <= limit / MAX_PRECONDITION_COPIES;
}

/* The count-one loop entered by a jump to its test: only flags are set
   between the test's label and its jump. */
bool plain_test_p(rtx label, rtx jump)
{
  for (rtx p = insn_next(label); p && p != jump; p = insn_next(p)) {
    if (p->code == NOTE)
      continue;
    rtx set = p->code == INSN ? single_set_of(p) : nullptr;
    if (!set || insn_pattern(p) != set || set_dest(set)->code != REG
        || reg_number(set_dest(set)) != FLAGS_REGNUM)
      return false;
  }
  return true;
}

void delete_loop_notes(loop_notes *notes)
{
  rtx list[4] = {notes->vtop_note, notes->cont_note, notes->start_note, notes->end_note};
  for (rtx note : list)
    if (note && !insn_deleted_p(note))
      delete_insn(note);
}

/* After the loop's notes went, the rescan of the loop's registers covers
   the insns between the neighbours of its old start and end. */
void keep_rescan_range(loop_notes *notes, rtx before_start, rtx after_end)
{
  delete_loop_notes(notes);
  notes->vtop_note = notes->cont_note = nullptr;
  notes->start_note = before_start;
  notes->end_note = after_end ? insn_prev(after_end) : nearest_last_insn();
}

bool run_once_p(loop *l, rtx last_loop_insn)
{
  loop_notes *notes = notes_of(l);
  rtx entry = loop_entry_jump_to_cont(notes->start_note, notes->cont_note);
  rtx final_jump = last_loop_insn->code == BARRIER ? insn_prev(last_loop_insn) : last_loop_insn;
  if (!entry || !final_jump || final_jump->code != JUMP_INSN)
    return false;
  if (!plain_test_p(jump_label(entry), final_jump))
    return false;
  rtx before = insn_prev(notes->start_note), after = insn_next(notes->end_note);
  if (!before)
    return false;
  delete_insn_and_dependents(final_jump);
  delete_insn_and_dependents(entry);
  keep_rescan_range(notes, before, after);
  return true;
}

/* Refuses loops with exception regions or unbalanced block notes. */
bool unrollable_notes_p(const loop_notes *notes)
{
  int begins = 0, ends = 0;
  for (rtx p = notes->start_note; p && p != notes->end_note; p = insn_next(p)) {
    if (p->code != NOTE)
      continue;
    int kind = note_kind(p);
    if (kind == NOTE_INSN_EH_REGION_BEG || kind == NOTE_INSN_EH_REGION_END) {
      dump_text("Unrolling failure: cannot unroll EH regions.\n");
      return false;
    }
    begins += kind == NOTE_INSN_BLOCK_BEG;
    ends += kind == NOTE_INSN_BLOCK_END;
  }
  if (begins != ends) {
    dump_text("Unrolling failure: Unbalanced block notes.\n");
    return false;
  }
  return true;
}

/* The first CODE_LABEL or JUMP_INSN after the start note is a jump: the
   loop is entered below its top. */
rtx entry_jump_before_top(const loop_notes *notes)
{
  for (rtx p = insn_next(notes->start_note); p && p != notes->end_note; p = insn_next(p)) {
    if (p->code == CODE_LABEL)
      return nullptr;
    if (p->code == JUMP_INSN)
      return p;
  }
  return nullptr;
}

bool other_jump_to_p(const loop_notes *notes, rtx label, rtx jump)
{
  for (rtx p = notes->start_note; p && p != notes->end_note; p = insn_next(p))
    if (p->code == JUMP_INSN && p != jump && jump_label(p) == label)
      return true;
  return false;
}

void find_local_labels(unroll_state *s, rtx copy_start, rtx end_note)
{
  for (rtx p = copy_start; p && p != end_note; p = insn_next(p)) {
    if (p->code == CODE_LABEL && label_number(p) < s->local_label_size)
      s->local_label[label_number(p)] = 1;
    if (p->code == JUMP_INSN && jump_label(p) && label_number(jump_label(p)) < s->local_label_size)
      s->map.label_map[label_number(jump_label(p))] = jump_label(p);
    if (rtl_insn_code_p(p))
      for (rtx note = insn_reg_notes(p); note; note = list_next(note))
        if (note_kind_of_list(note) == REG_LABEL && list_value(note)->code == CODE_LABEL
            && label_number(list_value(note)) < s->local_label_size)
          s->map.label_map[label_number(list_value(note))] = list_value(note);
  }
}

void find_local_registers(unroll_state *s, rtx copy_start, rtx copy_end, rtx start_note)
{
  if (insn_uid(copy_end) >= loop_uid_limit || !has_luid(copy_start))
    return;
  int start_luid = luid_of(copy_start) + (copy_start == start_note ? 1 : 0);
  int end_luid = luid_of(copy_end) - (copy_end->code == JUMP_INSN ? 1 : 0);
  for (int r = FIRST_PSEUDO_REGISTER; r < max_reg_before_loop && r < s->local_reg_size; r++) {
    if ((uint64_t) r >= register_info_count)
      break;
    const reg_info_record *info = reg_info((uint64_t) r);
    if (info->first_uid <= 0 || info->first_uid >= loop_uid_limit || info->last_uid <= 0
        || info->last_uid >= loop_uid_limit)
      continue;
    if (uid_luid_map[info->first_uid] < start_luid || uid_luid_map[info->last_uid] > end_luid)
      continue;
    rtx reg =
        r < current_emission_state->regno_capacity ? current_emission_state->regno_reg[r] : nullptr;
    if (!reg || reg->code != REG)
      continue;
    if (reg_set_dominates_use_p(r, info->first_uid, info->last_uid, copy_start, copy_end)) {
      s->local_reg[r] = 1;
      if (loop_dump_stream)
        fprintf(loop_dump_stream, "Marked reg %d as local\n", r);
    } else if (loop_dump_stream) {
      fprintf(loop_dump_stream, "Did not mark reg %d as local\n", r);
    }
  }
}

/* Deletes the original body from after COPY_START up to MARKER, keeping
   the start label and labels the user named. */
void delete_original_body(rtx copy_start, rtx marker, rtx start_label)
{
  for (rtx p = insn_next(copy_start); p && p != marker;) {
    rtx next = insn_next(p);
    bool keep = p == start_label || (p->code == CODE_LABEL && label_name(p))
                || (p->code == NOTE && note_kind(p) == NOTE_INSN_DELETED_LABEL);
    if (!keep && !insn_deleted_p(p)) {
      if (p->code == CODE_LABEL)
        label_use_count(p) = 0;
      next = delete_insn(p);
    }
    p = next;
  }
  if (!marker || insn_deleted_p(marker))
    abort_with_location("unroll.c", __LINE__, "unroll_loop");
  delete_insn(marker);
}

}  // namespace

void unroll_loop(loop *l, int insn_count, int trust)
{
  loop_notes *notes = notes_of(l);
  loop_scan_record *record = loop_record(l);
  record->unroll_factor = 1;
  record->preconditioned = 0;
  if (insn_count > MAX_LOOP_INSNS) {
    dump_text("Unrolling failure: Loop too big.\n");
    return;
  }
  if (!unrollable_notes_p(notes))
    return;
  if (!trust)
    record->iteration_count = 0;
  uint64_t count = record->iteration_count;
  if (count && loop_dump_stream)
    fprintf(loop_dump_stream, "Loop unrolling: %ld iterations.\n", (long) count);
  rtx last_loop_insn = preceding_nonnote_insn(notes->end_note);
  if (!last_loop_insn)
    return;
  if (count == 1 && run_once_p(l, last_loop_insn))
    return;

  int kind;
  int unroll = unroll_number(count, insn_count, &kind);
  if (loop_dump_stream)
    fprintf(loop_dump_stream, "Unrolling loop %d times.\n", unroll);
  if (kind != UNROLL_NAIVE && entry_jump_before_top(notes))
    return;

  bool ends_with_barrier = last_loop_insn->code == BARRIER;
  rtx final_jump = ends_with_barrier ? insn_prev(last_loop_insn) : last_loop_insn;
  if (!final_jump || final_jump->code != JUMP_INSN) {
    dump_text("Unrolling failure: loop does not end with a JUMP_INSN.\n");
    return;
  }
  rtx copy_start = notes->start_note, copy_end, insert_before, exit_label = nullptr;
  bool split_safe = true;
  if (kind == UNROLL_COMPLETE) {
    insert_before = insn_next(last_loop_insn);
    copy_end = insn_prev(final_jump);
  } else if (kind == UNROLL_MODULO) {
    insert_before = final_jump;
    copy_end = insn_prev(final_jump);
  } else {
    exit_label = new_code_label();
    if (ends_with_barrier) {
      insert_before = final_jump;
      copy_end = insn_prev(final_jump);
    } else {
      insert_before = insn_next(last_loop_insn);
      copy_end = last_loop_insn;
    }
    if (rtx entry = entry_jump_before_top(notes)) {
      copy_start = entry;
      split_safe = false;
      dump_text("Splitting not safe, because loop not entered at top.\n");
    }
  }
  rtx start_label = following_nonnote_insn(copy_start);
  if (!start_label || start_label->code != CODE_LABEL) {
    dump_text("Unrolling failure: unknown insns between BEG note and loop label.\n");
    return;
  }
  if (label_name(start_label)) {
    dump_text("Unrolling failure: loop start label is gone\n");
    return;
  }
  /* A known count is only trusted when the loop's last jump is its test
     and the only jump back to the top. */
  if (kind != UNROLL_NAIVE
      && (ends_with_barrier || jump_label(final_jump) != start_label
          || other_jump_to_p(notes, start_label, final_jump)))
    return;
  if (kind == UNROLL_NAIVE) {
    if (ends_with_barrier && jump_label(final_jump) != start_label) {
      copy_end = last_loop_insn;
      insert_before = insn_next(last_loop_insn);
    } else if (!ends_with_barrier && jump_label(final_jump) != start_label) {
      dump_text("Unrolling failure: final conditional branch not to loop start\n");
      return;
    }
  }

  unroll_state s{};
  s.local_label_size = s.map.label_map_size = label_number_limit();
  s.local_label = (uint8_t *) calloc_or_exit((size_t) s.local_label_size + 1, 1);
  s.map.label_map = (rtx *) calloc_or_exit((size_t) s.map.label_map_size + 1, sizeof(rtx));
  s.map.insn_map_size = insn_uid_limit();
  s.map.insn_map = (rtx *) calloc_or_exit((size_t) s.map.insn_map_size + 1, sizeof(rtx));
  find_local_labels(&s, copy_start, notes->end_note);
  s.local_reg_size = s.map.reg_map_size = reg_number_limit();
  s.local_reg = (uint8_t *) calloc_or_exit((size_t) s.local_reg_size + 1, 1);
  s.map.reg_map = (rtx *) calloc_or_exit((size_t) s.map.reg_map_size + 1, sizeof(rtx));
  s.map.constants = new_copy_constant_table(s.map.reg_map_size);
  find_local_registers(&s, copy_start, copy_end, notes->start_note);
  split_reg_count = s.map.reg_map_size;
  split_reg_values = (rtx *) calloc_or_exit((size_t) split_reg_count + 1, sizeof(rtx));
  split_reg_update_counts =
      (int32_t *) calloc_or_exit((size_t) split_reg_count + 1, sizeof(int32_t));
  combined_address_givs =
      (iv_record **) calloc_or_exit((size_t) split_reg_count + 1, sizeof(iv_record *));
  split_exit_stores = (uint8_t *) calloc_or_exit((size_t) split_reg_count + 1, 1);

  bool preconditioned = false;
  if (kind == UNROLL_NAIVE && split_safe && trust
      && !other_jump_to_p(notes, start_label, final_jump)) {
    rtx initial, final, increment;
    machine_mode mode;
    if (precondition_loop_p(l, &initial, &final, &increment, &mode)
        && prologue_fits_mode_p(increment, mode)) {
      if (unroll > MAX_PRECONDITION_COPIES)
        unroll = MAX_PRECONDITION_COPIES;
      emit_precondition_prologue(l, &s, unroll, initial, final, increment, mode, copy_start,
                                 last_loop_insn, exit_label, start_label);
      preconditioned = true;
      kind = UNROLL_MODULO;
      insert_before = final_jump;
      copy_end = insn_prev(final_jump);
    }
  }
  if (kind == UNROLL_NAIVE && !flag_unroll_all_loops) {
    dump_text("Unrolling failure: Naive unrolling not being done.\n");
    free_state(&s);
    return;
  }
  record->unroll_factor = unroll;
  record->preconditioned = preconditioned;
  reset_unroll_reg_map(&s.map, s.map.reg_map_size);
  if (split_safe)
    find_splittable_regs(l, kind, unroll);
  for (int r = 0; r < split_reg_count && r < s.map.reg_map_size; r++)
    if (split_exit_stores[r])
      exit_store_regs.push_back(r);
  /* A biv that splitting moved onto a new register is read from it. */
  bool moved_biv = false;
  for (iv_class *c = record->iv_classes; c; c = c->next)
    if (c->steps && c->steps->src_reg->code == REG
        && reg_number(c->steps->src_reg) != (int) c->regno && (int) c->regno < s.map.reg_map_size) {
      s.map.reg_map[c->regno] = c->steps->src_reg;
      moved_biv = true;
    }
  if (moved_biv && kind == UNROLL_MODULO)
    insn_pattern(insn_next(copy_end)) = remap_split_biv_refs(l, insn_pattern(insn_next(copy_end)));

  rtx before_start = insn_prev(notes->start_note), after_end = insn_next(notes->end_note);
  for (int i = 0; i < unroll; i++) {
    renew_locals(&s);
    if (i == 0 && copy_start != notes->start_note && jump_label(copy_start)) {
      rtx target = mapped_label(&s.map, jump_label(copy_start));
      if (target != jump_label(copy_start))
        retarget_jump(copy_start, target, 0);
    }
    copy_loop_body(l, copy_start, copy_end, &s.map, exit_label, i == unroll - 1, kind, start_label,
                   notes->end_note, insert_before, insert_before);
  }
  rtx marker = new_code_label();
  emit_label_following(marker, kind == UNROLL_COMPLETE ? last_loop_insn : copy_end);
  delete_original_body(copy_start, marker, start_label);
  emit_exit_stubs(notes);
  if (exit_label)
    emit_label_following(exit_label, notes->end_note);
  if (kind == UNROLL_COMPLETE)
    keep_rescan_range(notes, before_start, after_end);
  else
    notes->vtop_note = notes->cont_note = nullptr;
  free_state(&s);
}
