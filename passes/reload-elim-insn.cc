/* passes/reload-elim-insn.cc: register elimination of a whole insn: sets
   of the eliminated registers, additions to them, and the substitution in
   the insn's operands with re-recognition. */
#include "passes/reload-internal.h"
#include "config/i386/i386.h"
#include "expand/expand.h"
#include "base/base.h"

/* A copy of the note list NOTES: each node and the expression it holds
   are copied, but a label, or the note a deleted label became, stays
   the object of the chain that it is. */
static rtx copy_note_list(rtx notes)
{
  rtx head = nullptr, *tail = &head;
  for (rtx n = notes; n; n = list_next(n)) {
    rtx copy = copy_rtx_top_level(n);
    rtx datum = list_value(n);
    if (n->code == EXPR_LIST && datum && datum->code != CODE_LABEL && datum->code != NOTE)
      list_value(copy) = copy_rtx(datum);
    *tail = copy;
    tail = &list_next(copy);
  }
  *tail = nullptr;
  return head;
}

/* The copy of the notes the last copy_insn_body made, before they are
   eliminated (null for none): no insn holds it. */
static rtx notes_copied_for_elimination;

/* The pattern and notes of INSN replaced by copies, so that the needs
   pass can put the originals back. */
static void copy_insn_notes(rtx insn)
{
  if (insn_reg_notes(insn))
    insn_reg_notes(insn) = copy_note_list(insn_reg_notes(insn));
  notes_copied_for_elimination = insn_reg_notes(insn);
}

static void copy_insn_body(rtx insn)
{
  insn_pattern(insn) = copy_insn_pattern(insn_pattern(insn));
  copy_insn_notes(insn);
}

/* The constant by which bp differs from BASE's value in the sets that
   lead back from SRC in INSN; *REACHED tells whether they reach bp. */
static int offset_from_target(rtx insn, rtx src, rtx target, bool *reached)
{
  rtx base = src, at = insn;
  int total = 0;
  while (base != target) {
    if (base->code == PLUS && rtx_op(base, 1)->code == CONST_INT) {
      total += (int) const_int_value(rtx_op(base, 1));
      base = rtx_op(base, 0);
      continue;
    }
    rtx prev = preceding_nonnote_insn(at);
    rtx prev_set = prev && rtl_insn_code_p(prev) ? single_set_of(prev) : nullptr;
    if (!prev_set || !rtx_equal_p(set_dest(prev_set), base))
      break;
    base = set_src(prev_set);
    at = prev;
  }
  *reached = base == target;
  return total;
}

/* A set of the frame pointer from bp (after a nonlocal goto) becomes a
   set of bp; 0 when the sets do not lead back to bp. */
static int restore_frame_pointer_set(rtx insn, elimination_pair *p, int replace)
{
  bool reached;
  rtx set = single_set_of(insn);
  int total = offset_from_target(insn, set_src(set), p->target_reg, &reached);
  if (!reached)
    return 0;
  rtx src = add_constant_to_rtx(p->target_reg, total - p->current_offset);
  if (!replace) {
    copy_insn_body(insn);
    set = single_set_of(insn);
  }
  validate_change(insn, &set_src(set), src, 1);
  validate_change(insn, &set_dest(set), p->target_reg, 1);
  if (!apply_pending_changes()) {
    set_src(set) = src;
    set_dest(set) = p->target_reg;
  }
  return 1;
}

/* (set DEST (plus R k)) with R eliminable. */
static void eliminate_in_addition(rtx insn, rtx set, elimination_pair *p, int replace)
{
  int offset = (int) const_int_value(rtx_op(set_src(set), 1)) + p->current_offset;
  if (offset == 0) {
    rtx body = make_rtx_ee(SET, VOIDmode, set_dest(set), p->target_reg);
    int clobbers = 0;
    int code = recognize_pattern(body, insn, &clobbers);
    if (code >= 0 && clobbers > 0) {
      rtx_vector *v = alloc_rtx_vector(clobbers + 1);
      v->elem[0] = body;
      body = make_rtx_E(PARALLEL, VOIDmode, v);
      add_clobbers(body, code);
    }
    if (code < 0)
      abort_with_location("reload1", 3069, "eliminate_regs_in_insn");
    insn_pattern(insn) = body;
    insn_icode(insn) = code;
    return;
  }
  if (!replace) {
    copy_insn_body(insn);
    set = single_set_of(insn);
  }
  rtx_op(set_src(set), 0) = p->target_reg;
  rtx_op(set_src(set), 1) = make_shared_const_int(offset);
}

/* Steps for a set of, or an addition to, an eliminable register: 1 when
   they decided the insn (*DONE then set), else 0. */
static int eliminate_special_sets(rtx insn, rtx set, int replace, bool *done)
{
  *done = false;
  if (!set || set_dest(set)->code != REG)
    return 0;
  rtx dest = set_dest(set);
  elimination_pair *p = reg_number(dest) < FIRST_PSEUDO_REGISTER ? enabled_pair_for_source(dest)
                                                                 : nullptr;
  if (p) {
    *done = true;
    if (p->source_regno == FRAME_POINTER_REGNUM && p->target_regno == HARD_FRAME_POINTER_REGNUM
        && restore_frame_pointer_set(insn, p, replace))
      return 1;
    if (replace)
      delete_insn_and_dead_feeder(insn);
    return 1;
  }
  rtx src = set_src(set);
  if (src->code == PLUS && rtx_op(src, 0)->code == REG
      && reg_number(rtx_op(src, 0)) < FIRST_PSEUDO_REGISTER
      && rtx_op(src, 1)->code == CONST_INT)
    if (elimination_pair *q = enabled_pair_for_source(rtx_op(src, 0))) {
      eliminate_in_addition(insn, set, q, replace);
      *done = true;
      return 1;
    }
  return 0;
}

/* Whether the changed insn must be recognised again: judged on its old
   set, whose operand slots hold the substituted operands. */
static bool needs_rerecognition(rtx insn, rtx old_set, const rtx *orig)
{
  rtx src = set_src(old_set), dest = set_dest(old_set);
  rtx body = insn_pattern(insn);
  int n = insn_operand_record.operand_count;
  if (src->code == REG && (body->code != SET || set_src(body)->code != REG))
    return true;
  if (src->code == MEM && (n < 2 || src != orig[1]))
    return true;
  if (dest->code == MEM && (n < 1 || dest != orig[0]))
    return true;
  return src->code == PLUS;
}

/* Operands may mention eliminable registers: substitutes them, leaving
   their slots null for the scan of what remains. */
static int substitute_operands(rtx insn, int icode, int is_asm, int replace, rtx *orig,
                               rtx *substed)
{
  insn_operand_record_type &r = insn_operand_record;
  int changed = 0;
  for (int i = 0; i < r.operand_count; i++) {
    orig[i] = substed[i] = r.operands[i];
    if (!is_asm && !insn_code_table[icode].operands[i].eliminable)
      continue;
    if (r.operand_directions[i] != OPERAND_INPUT && orig[i]->code == REG)
      while (elimination_pair *p = enabled_pair_for_source(orig[i]))
        p->enabled = 0;
    substed[i] = eliminate_regs(orig[i], VOIDmode, replace ? insn : nullptr);
    if (substed[i] != orig[i])
      changed = 1;
    *r.operand_locations[i] = nullptr;
  }
  return changed;
}

static void store_operands(const rtx *values)
{
  insn_operand_record_type &r = insn_operand_record;
  for (int i = 0; i < r.operand_count; i++)
    *r.operand_locations[i] = values[i];
  for (int i = 0; i < r.dup_count; i++)
    *r.dup_locations[i] = values[(int) r.dup_operand_numbers[i]];
}

/* Pairs whose offset moved across the insn while their register was
   used outside an address are given up; 1 when an offset moved. */
static int check_offset_changes(void)
{
  int moved = 0;
  for (int i = 0; i < ELIMINATION_PAIR_COUNT; i++) {
    elimination_pair *p = &elimination_table[i];
    if (p->offset_before_insn != p->current_offset) {
      moved = 1;
      if (p->used_outside_mem)
        p->enabled = 0;
    }
    p->used_outside_mem = 0;
  }
  return moved;
}

/* The needs pass recognises the eliminated pattern of an insn, and the
   final walk eliminates the same insn for good with the same offsets and
   homes, which mostly gives the same pattern again: per insn (by uid) the
   needs pass's eliminated pattern and its code, so that the final walk
   recognises afresh only a pattern that came out otherwise. */
struct eliminated_recognition {
  rtx pattern;
  int whole; /* 1 + index in eliminated_insns, 0 when none */
  int16_t code;
  /* The needs pass's find_reloads on the pattern of the insn's record was
     idle. */
  uint8_t idle;
};
/* Recognition gives -1 or a code below NUM_INSN_CODES (the checking
   build looks): the codes of the memo and the records take 16 bits. */
static_assert(NUM_INSN_CODES <= INT16_MAX, "an insn code fits 16 bits");
static eliminated_recognition *recognition_memo;
/* The memo holds SIZE entries until the end of the function's reload
   frees it; each needs pass uses the first ACTIVE, the insns that existed
   when it started (cleared then), and an insn made since has none. */
static int recognition_memo_size, recognition_memo_active;

/* The needs pass's whole elimination of an insn through its operands:
   the pattern, notes and code it started from and those it made, a copy
   of the notes as they were then, and the pair table before and after
   it.  When the final walk finds the insn as
   the needs pass left it and the table as it was then, elimination would
   make an equal pattern again: the needs pass's copy is taken instead
   (the checking build eliminates anyway and compares).  The tables are
   interned: a function has few distinct ones.  A large function keeps a
   record for most of its insns, so the codes and table indices take 16
   bits each: while there are more tables than 16 bits number, an insn
   gets no record (the final walk eliminates it anew). */
struct eliminated_insn {
  rtx original_pattern, original_notes, pattern, notes, notes_then;
  int16_t original_code, code;
  uint16_t before, after;
};
static_assert(sizeof(eliminated_insn) == 48, "a record takes six words");
static const int eliminated_table_limit = UINT16_MAX;

#if ZORB_CHECKING
static void check_code_fits(int code)
{
  if (code < -1 || code >= NUM_INSN_CODES)
    abort_with_location("reload1", __LINE__, "eliminate_regs_in_insn");
}
#endif
struct pair_table {
  elimination_pair pair[ELIMINATION_PAIR_COUNT];
};
static eliminated_insn *eliminated_insns;
static int eliminated_insn_count, eliminated_insn_room;
static pair_table *pair_tables;
static int pair_table_count, pair_table_room;

static bool same_pair_table(const pair_table &t)
{
  return memcmp(t.pair, elimination_table, sizeof t.pair) == 0;
}

/* The index of the pair table as it is among the interned ones: the
   table is compared where it stands and copied only when it is new. */
static int intern_pair_table(void)
{
  for (int i = pair_table_count - 1; i >= 0 && i >= pair_table_count - 4; i--)
    if (same_pair_table(pair_tables[i]))
      return i;
  if (pair_table_count == pair_table_room) {
    pair_table_room = pair_table_room ? 2 * pair_table_room : 16;
    pair_tables =
        (pair_table *) realloc_or_exit(pair_tables, sizeof *pair_tables * (size_t) pair_table_room);
  }
  memcpy(pair_tables[pair_table_count].pair, elimination_table, sizeof pair_tables[0].pair);
  return pair_table_count++;
}

void start_recognition_memo(void)
{
  int n = insn_uid_limit();
  if (n > recognition_memo_size) {
    free(recognition_memo);
    recognition_memo_size = n;
    recognition_memo =
        (eliminated_recognition *) calloc_or_exit((size_t) n, sizeof *recognition_memo);
  } else if (recognition_memo) {
    memset(recognition_memo, 0, sizeof *recognition_memo * (size_t) n);
  }
  recognition_memo_active = n;
  eliminated_insn_count = pair_table_count = 0;
}

void free_recognition_memo(void)
{
  free(recognition_memo);
  recognition_memo = nullptr;
  recognition_memo_size = recognition_memo_active = 0;
  free(eliminated_insns);
  free(pair_tables);
  eliminated_insns = nullptr;
  pair_tables = nullptr;
  eliminated_insn_count = eliminated_insn_room = pair_table_count = pair_table_room = 0;
}

static eliminated_recognition *memo_of_insn(rtx insn)
{
  int uid = insn_uid(insn);
  return recognition_memo && uid >= 0 && uid < recognition_memo_active ? &recognition_memo[uid]
                                                                       : nullptr;
}

/* The code of INSN's eliminated pattern: recorded by the needs pass,
   taken from the record by the final walk when the pattern is the same.
   Recognition forgets the extracted operands, and so does the record. */
static int recognize_eliminated_pattern(rtx insn, int replace)
{
  rtx pattern = insn_pattern(insn);
  eliminated_recognition *m = memo_of_insn(insn);
  if (replace && m && m->pattern && rtx_equal_p(m->pattern, pattern)) {
    insn_operand_record.extracted_insn = nullptr;
#if ZORB_CHECKING
    if (recognize_pattern(pattern, insn, nullptr) != m->code)
      abort_with_location("reload1", __LINE__, "eliminate_regs_in_insn");
#endif
    return m->code;
  }
  int code = recognize_pattern(pattern, insn, nullptr);
#if ZORB_CHECKING
  check_code_fits(code);
#endif
  if (m) {
    m->pattern = replace ? nullptr : pattern;
    m->code = (int16_t) code;
  }
  return code;
}

/* Whether the substitution changed only the addresses inside memory
   operands (each changed operand a MEM, still one) of an insn with one
   memory operand.  The recogniser's tests of such an operand during
   reload see its code, mode and flags, which stay, and whether its
   address is valid, which it was: a new address that is valid matches
   the same patterns, and one that is not leaves the insn unrecognised,
   which keeps the old code too.  With one memory operand no condition
   compares two.  The insn keeps its code then (the checking build
   recognises it again and compares). */
static bool only_memory_addresses_changed(const rtx *orig, const rtx *substed)
{
  int n = insn_operand_record.operand_count, memories = 0;
  for (int i = 0; i < n; i++) {
    memories += orig[i]->code == MEM;
    if (substed[i] != orig[i] && (orig[i]->code != MEM || substed[i]->code != MEM))
      return false;
  }
  return memories == 1;
}

/* The code of the changed insn INSN, first recognised as ICODE: the
   operand record is left as recognition leaves it, forgotten, holding
   the substituted operands. */
static int recognize_changed_insn(rtx insn, int icode, int replace, const rtx *orig,
                                  const rtx *substed)
{
  if (!only_memory_addresses_changed(orig, substed)) {
    int code = recognize_eliminated_pattern(insn, replace);
    return code >= 0 ? code : icode;
  }
#if ZORB_CHECKING
  int code = recognize_pattern(insn_pattern(insn), insn, nullptr);
  if (code >= 0 && code != icode)
    abort_with_location("reload1", __LINE__, "eliminate_regs_in_insn");
#endif
  insn_operand_record_type &r = insn_operand_record;
  for (int i = 0; i < r.operand_count; i++)
    r.operands[i] = substed[i];
  r.extracted_insn = nullptr;
  return icode;
}

/* Whether the substitution made operand I anew as a MEM whose address is
   a register or a register plus a CONST_INT, from a MEM whose address is a
   hard register or such a register plus a CONST_INT.  Elimination makes
   such a MEM with make_mem_rtx and a changed address of that form with
   make_rtx_ee (a REG or CONST_INT in it is shared by any copy), so no
   other rtx holds either node: a copy of the pattern may take them as they
   are. */
static bool fresh_simple_memory_operand(int i, const rtx *orig, const rtx *substed)
{
  rtx o = orig[i], s = substed[i];
  if (s == o || o->code != MEM || s->code != MEM)
    return false;
  rtx a = mem_address(o), b = mem_address(s);
  bool from_reg = hard_register_rtx_p(a);
  bool from_sum =
      a->code == PLUS && hard_register_rtx_p(rtx_op(a, 0)) && rtx_op(a, 1)->code == CONST_INT;
  if (!from_reg && !from_sum)
    return false;
  if (b->code == REG)
    return true;
  return b->code == PLUS && b != a && rtx_op(b, 0)->code == REG && rtx_op(b, 1)->code == CONST_INT;
}

static bool operand_has_dup(int i)
{
  const insn_operand_record_type &r = insn_operand_record;
  for (int d = 0; d < r.dup_count; d++)
    if (r.dup_operand_numbers[d] == i)
      return true;
  return false;
}

#if ZORB_CHECKING
/* NODE is X or one of its sub-rtxes. */
static bool node_within_p(rtx x, rtx node)
{
  if (!x)
    return false;
  if (x == node)
    return true;
  const char *format = rtx_format(x->code);
  for (int i = 0; format[i]; i++) {
    if (format[i] == 'e' && node_within_p(rtx_op(x, i), node))
      return true;
    if (format[i] == 'E')
      for (int j = 0; j < rtx_vec_length(x, i); j++)
        if (node_within_p(rtx_vec_elt(x, i, j), node))
          return true;
  }
  return false;
}
#endif

/* X is an rtx that copy_insn_pattern puts in a copy as it is. */
static bool kept_by_copies_p(rtx x)
{
  switch (x->code) {
  case CODE_LABEL:
  case CONST_INT:
  case CONST_DOUBLE:
  case CONST_VECTOR:
  case PC:
  case REG:
  case SYMBOL_REF:
  case CC0:
  case ADDRESSOF:
  case QUEUED: return true;
  default: return false;
  }
}

/* A place of the pattern whose copy takes a substituted operand as it is:
   the operand word SLOT of the pattern's SET, or of element ELT of its
   PARALLEL. */
struct shared_operand_place {
  int operand, elt, slot;
};

/* Whether LOC is the source or destination word of the SET X. */
static int set_slot_of(rtx x, rtx *loc)
{
  if (x->code != SET)
    return -1;
  return loc == &set_dest(x) ? 0 : loc == &set_src(x) ? 1 : -1;
}

/* copy_insn_body for the needs pass, whose substituted operands stand in
   the pattern: an operand that fresh_simple_memory_operand accepts, in a
   word of the pattern's SET or of a SET of its PARALLEL and without a dup,
   is put in the copy as it is instead of being copied (its nodes cleared
   of the mark a copy clears), which makes the same pattern. */
static void copy_substituted_insn_body(rtx insn, const rtx *orig, const rtx *substed)
{
  insn_operand_record_type &r = insn_operand_record;
  rtx body = insn_pattern(insn);
  shared_operand_place places[MAX_RECOG_OPERANDS];
  int count = 0;
  for (int i = 0; i < r.operand_count; i++) {
    if (!fresh_simple_memory_operand(i, orig, substed) || operand_has_dup(i))
      continue;
    rtx *loc = r.operand_locations[i];
    int elt = -1, slot = set_slot_of(body, loc);
    if (slot < 0 && body->code == PARALLEL)
      for (int j = 0; j < rtx_vec_length(body, 0) && slot < 0; j++)
        if ((slot = set_slot_of(rtx_vec_elt(body, 0, j), loc)) >= 0)
          elt = j;
    if (slot < 0)
      continue;
    /* A CONST_INT is never copied: the copy keeps the word to be filled. */
    *loc = const0_rtx();
    places[count++] = {i, elt, slot};
  }
  if (body->code == SET && kept_by_copies_p(set_dest(body)) && kept_by_copies_p(set_src(body))) {
    /* What copy_insn_pattern makes of it: the node alone, its mark
       cleared. */
    rtx set = copy_rtx_top_level(body);
    memcpy(set, body, sizeof(rtx_def));
    set->used = 0;
    insn_pattern(insn) = set;
    copy_insn_notes(insn);
  } else {
    copy_insn_body(insn);
  }
  rtx copy = insn_pattern(insn);
  for (int k = 0; k < count; k++) {
    const shared_operand_place &p = places[k];
    rtx mem = substed[p.operand];
#if ZORB_CHECKING
    /* Neither node stands elsewhere in the pattern, nor in the copy. */
    rtx address = mem_address(mem);
    bool shared_address = address->code != REG;
    if (node_within_p(body, mem) || node_within_p(copy, mem)
        || (shared_address && (node_within_p(body, address) || node_within_p(copy, address))))
      abort_with_location("reload1", __LINE__, "eliminate_regs_in_insn");
#endif
    rtx parent = p.elt < 0 ? copy : rtx_vec_elt(copy, 0, p.elt);
    if (rtx_op(parent, p.slot) != const0_rtx())
      abort_with_location("reload1", __LINE__, "eliminate_regs_in_insn");
    rtx_op(parent, p.slot) = mem;
    mem->used = 0;
    if (mem_address(mem)->code == PLUS)
      mem_address(mem)->used = 0;
  }
  for (int k = 0; k < count; k++)
    *r.operand_locations[places[k].operand] = substed[places[k].operand];
}

static int eliminate_operands(rtx insn, int icode, int is_asm, rtx old_set, int replace)
{
  rtx old_body = insn_pattern(insn);
  rtx orig[MAX_RECOG_OPERANDS], substed[MAX_RECOG_OPERANDS];
  effects_met_eliminable = effects_met_scratch = false;
  elimination_effects(old_body, VOIDmode);
  /* Nothing in the insn to eliminate: its operands stay, no pair is
     used outside them; only the offsets may have moved. */
  if (!effects_met_eliminable)
    return check_offset_changes();
  extract_insn(insn);
  insn_operand_record_type &r = insn_operand_record;
  int changed = substitute_operands(insn, icode, is_asm, replace, orig, substed);
  for (int i = 0; i < r.dup_count; i++)
    *r.dup_locations[i] = *r.operand_locations[(int) r.dup_operand_numbers[i]];
  mark_remaining_eliminable_uses(old_body);
  store_operands(substed);
  if (changed) {
    if (!replace && !is_asm)
      copy_substituted_insn_body(insn, orig, substed);
    else if (!replace)
      copy_insn_body(insn);
    if (!is_asm && old_set && needs_rerecognition(insn, old_set, orig))
      insn_icode(insn) = recognize_changed_insn(insn, icode, replace, orig, substed);
  }
  if (!replace)
    store_operands(orig);
  if (!changed)
    insn_extracted_by_elimination = insn;
  return check_offset_changes() | changed;
}

rtx insn_extracted_by_elimination;

/* Whether the last eliminate_regs_in_insn went through the operands. */
static bool eliminated_through_operands;

int eliminate_regs_in_insn(rtx insn, int replace)
{
  eliminated_through_operands = false;
  insn_extracted_by_elimination = nullptr;
  notes_copied_for_elimination = nullptr;
  rtx body = insn_pattern(insn);
  int icode = cached_insn_code(insn);
  /* A recognised insn is no asm statement: no template has an
     ASM_OPERANDS (the checking build looks anyway). */
#if ZORB_CHECKING
  if (icode >= 0 && asm_operand_count(body) >= 0)
    abort_with_location("reload1", __LINE__, "eliminate_regs_in_insn");
#endif
  int is_asm = icode < 0 && asm_operand_count(body) >= 0;
  rtx old_set = single_set_of(insn);
  if (!is_asm && icode < 0) {
    switch (body->code) {
    case USE: case CLOBBER: case ADDR_VEC: case ADDR_DIFF_VEC: case ASM_INPUT:
      return 0;
    default:
      abort_with_location("reload1", 2937, "eliminate_regs_in_insn");
    }
  }
  bool done;
  int val = eliminate_special_sets(insn, old_set, replace, &done);
  if (done && insn->code == NOTE)
    return 1;
  if (!done) {
    val = eliminate_operands(insn, icode, is_asm, old_set, replace);
    eliminated_through_operands = true;
  }
  if (val && insn_reg_notes(insn)) {
    rtx notes = insn_reg_notes(insn);
    insn_reg_notes(insn) = eliminate_regs(notes, VOIDmode, notes);
  }
  return val;
}

int eliminate_insn_for_needs(rtx insn)
{
  rtx pattern = insn_pattern(insn), notes = insn_reg_notes(insn);
  int code = insn_icode(insn);
  eliminated_recognition *m = memo_of_insn(insn);
  /* The table before the insn, interned at once rather than copied: an
     insn without a memo entry is not recorded. */
  int before = m ? intern_pair_table() : 0;
  int did = eliminate_regs_in_insn(insn, 0);
  /* A copied pattern has SCRATCHes of its own, which the notes of the
     insn do not name. */
  if (!m || !did || !eliminated_through_operands || effects_met_scratch || insn->code == NOTE)
    return did;
  int after = intern_pair_table();
  if (pair_table_count > eliminated_table_limit)
    return did;
#if ZORB_CHECKING
  check_code_fits(code);
  check_code_fits(insn_icode(insn));
#endif
  /* An insn gets a record through its memo entry, mostly once a pass:
     the first room is one record per entry, so that a long function's
     table is not copied as it grows (the pages past the last record are
     never touched); more only when some insn gets two. */
  if (eliminated_insn_count == eliminated_insn_room) {
    eliminated_insn_room = eliminated_insn_room            ? 2 * eliminated_insn_room
                           : recognition_memo_active > 256 ? recognition_memo_active
                                                           : 256;
    eliminated_insns = (eliminated_insn *) realloc_or_exit(
        eliminated_insns, sizeof *eliminated_insns * (size_t) eliminated_insn_room);
  }
  eliminated_insn &e = eliminated_insns[eliminated_insn_count];
  e.original_pattern = pattern;
  e.original_notes = notes;
  e.original_code = (int16_t) code;
  e.pattern = insn_pattern(insn);
  e.notes = insn_reg_notes(insn);
  e.notes_then = notes_copied_for_elimination;
  e.code = (int16_t) insn_icode(insn);
  e.before = (uint16_t) before;
  e.after = (uint16_t) after;
  m->idle = 0;
  m->whole = ++eliminated_insn_count;
  return did;
}

void forget_insn_elimination(rtx insn)
{
  if (eliminated_recognition *m = memo_of_insn(insn))
    m->whole = 0;
}

void note_idle_insn_elimination(rtx insn)
{
  if (eliminated_recognition *m = memo_of_insn(insn))
    if (m->whole)
      m->idle = 1;
}

bool reuse_insn_elimination(rtx insn, bool *idle)
{
  *idle = false;
  eliminated_recognition *m = memo_of_insn(insn);
  if (!m || !m->whole)
    return false;
  const eliminated_insn &e = eliminated_insns[m->whole - 1];
  m->whole = 0;
  if (insn_pattern(insn) != e.original_pattern || insn_reg_notes(insn) != e.original_notes
      || insn_icode(insn) != e.original_code || !same_pair_table(pair_tables[e.before]))
    return false;
  *idle = m->idle != 0;
  /* An expression in the notes can be shared with another insn's and be
     rewritten in place after the needs pass (a pseudo's equivalence put
     in): the needs pass's notes are taken only while the insn's equal the
     copy it eliminated, and are made again otherwise. */
  rtx notes_now = insn_reg_notes(insn);
  bool notes_kept = !notes_now || (e.notes_then && rtx_equal_p(notes_now, e.notes_then));
#if ZORB_CHECKING
  eliminate_regs_in_insn(insn, 1);
  bool notes_equal =
      insn_reg_notes(insn) == e.notes
      || (insn_reg_notes(insn) && e.notes && rtx_equal_p(insn_reg_notes(insn), e.notes));
  if (!rtx_equal_p(insn_pattern(insn), e.pattern) || (notes_kept && !notes_equal)
      || insn_icode(insn) != e.code || !same_pair_table(pair_tables[e.after]))
    abort_with_location("reload1", __LINE__, "eliminate_regs_in_insn");
  return true;
#else
  insn_pattern(insn) = e.pattern;
  insn_icode(insn) = e.code;
  /* The table equals the one before the insn: copied only when the
     needs pass left another. */
  if (e.after != e.before)
    memcpy(elimination_table, pair_tables[e.after].pair, sizeof pair_tables[0].pair);
  insn_reg_notes(insn) = notes_kept ? e.notes : eliminate_regs(notes_now, VOIDmode, notes_now);
  insn_extracted_by_elimination = nullptr;
  if (insn_operand_record.extracted_insn == insn)
    insn_operand_record.extracted_insn = nullptr;
  return true;
#endif
}
