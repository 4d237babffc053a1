/* passes/reload-named.cc: while the final walk emits reloads, where each
   pseudo is first named: the position, in chain order, of the first insn
   whose reloads name it.  The search for a register holding a pseudo's
   value asks it, so that a pseudo no earlier insn names (one whose
   setting insn became an equivalence, say) is not sought back to the
   start of a long block, and the search back for the stores into a
   pseudo ends where nothing before names it.

   The walk only ever adds insns around the insn it is reloading and only
   takes pseudos out of earlier insns (a reload register or a memory home
   takes their place), so an insn before the current one that names a
   pseudo is an insn that named it when the walk began, or one made while
   the reloads of an earlier insn were emitted; both are counted below.
   Whatever the walk cannot account for switches the record off, and so
   does passing the last insn the needs pass gave reloads: the searches
   come from insns with reloads, and the record is made only that far.

   Few functions ask at all (23 of SQLite's 1,256 with reloads at -O0),
   so the record is made when first asked, from the insns as they stand
   then: the searches read only what the insns name then, and a name
   the walk has taken out of an earlier insn (a constant or a home in
   the pseudo's place) leaves nothing for them to find.  An insn the
   walk made is noted at the position of the original insn before it,
   no later than that of the insn it was made for. */
#include "passes/reload-internal.h"
#include "base/base.h"

static bool record_valid;
/* The record is to be made when first asked for: the walk has not
   passed the last insn needing reloads nor met what switches it off. */
static bool record_pending;
static bool last_passed; /* the walk has begun the last insn needing reloads */
static rtx record_first, record_last;
static int original_uid_limit;   /* insns at or above were made by the walk */
static int32_t *position_of_uid; /* chain position of each original insn */
static int32_t *first_named;     /* per pseudo: INT32_MAX when never named */
static int first_named_limit;
static rtx current_insn; /* the insn whose reloads are under way */
static int names_lowered; /* first_named entries lowered so far */
/* The names are recorded up to this position, that of the last insn
   needing reloads; once the walk is past it the record is off, and a
   search then goes all the way. */
static int32_t recorded_limit;

static void note_register(rtx x, int32_t position)
{
  int r = reg_number(x);
  if (r >= first_named_limit) {
    record_valid = false;
    return;
  }
  if (r >= FIRST_PSEUDO_REGISTER && first_named[r] > position) {
    first_named[r] = position;
    names_lowered++;
  }
}

static void note_pseudos_in(rtx x, int32_t position);

/* An operand X (possibly null): a REG and a code without operands take
   no call. */
static inline void note_operand(rtx x, int32_t position)
{
  if (!x)
    return;
  if (x->code == REG)
    note_register(x, position);
  else if (rtx_slot_mask_table[x->code].operands)
    note_pseudos_in(x, position);
}

/* X is no REG; its operands are gone over by their slot masks. */
static void note_pseudos_in(rtx x, int32_t position)
{
  const rtx_slot_masks slots = rtx_slot_mask_table[x->code];
  for (unsigned m = slots.operands; m; m &= m - 1) {
    int i = __builtin_ctz(m);
    if (!(slots.vectors >> i & 1))
      note_operand(rtx_op(x, i), position);
    else if (rtx_vector *v = rtx_vec_op(x, i))
      for (int j = 0; j < v->count; j++)
        note_operand(v->elem[j], position);
  }
}

static void note_insn(rtx insn, int32_t position)
{
  if (rtl_insn_code_p(insn))
    note_operand(insn_pattern(insn), position);
}

bool original_reload_insn_p(rtx insn)
{
  return insn_uid(insn) < original_uid_limit && insn->code != NOTE;
}

/* Makes the record from the insns as they stand. */
static void make_naming_record(void)
{
  record_pending = false;
  position_of_uid = (int32_t *) malloc_or_exit(sizeof(int32_t) * ((size_t) original_uid_limit + 1));
  first_named = (int32_t *) malloc_or_exit(sizeof(int32_t) * ((size_t) first_named_limit + 1));
  for (int r = 0; r < first_named_limit; r++)
    first_named[r] = INT32_MAX;
  record_valid = true;
  recorded_limit = INT32_MAX;
  int32_t position = 0, last_original = 0;
  /* The walk may have put insns before the first. */
  rtx head = record_first;
  while (insn_prev(head))
    head = insn_prev(head);
  for (rtx insn = head; insn; insn = insn_next(insn)) {
    int uid = insn_uid(insn);
    if (uid < 0) {
      record_valid = false;
      break;
    }
    if (uid >= original_uid_limit) {
      if (last_original <= recorded_limit)
        note_insn(insn, last_original);
      continue;
    }
    position_of_uid[uid] = last_original = position;
    if (position <= recorded_limit)
      note_insn(insn, position);
    if (insn == record_last)
      recorded_limit = position;
    position++;
  }
}

void start_pseudo_naming_record(rtx first, rtx last)
{
  record_valid = record_pending = last_passed = false;
  current_insn = nullptr;
  original_uid_limit = insn_uid_limit();
  /* Without an insn needing reloads no search is expected: should one
     come, the record is off and the search goes all the way. */
  if (!last)
    return;
  first_named_limit =
      register_count > FIRST_PSEUDO_REGISTER ? register_count : FIRST_PSEUDO_REGISTER;
  record_first = first;
  record_last = last;
  record_pending = true;
}

/* The record, made now if it is still to be made; false when off. */
static bool record_ready(void)
{
  if (record_pending)
    make_naming_record();
  return record_valid;
}

void begin_insn_naming(rtx insn)
{
  if (record_pending && original_reload_insn_p(insn)) {
    if (last_passed)
      record_pending = false;
    else if (insn == record_last)
      last_passed = true;
  }
  if (record_valid && original_reload_insn_p(insn)
      && position_of_uid[insn_uid(insn)] > recorded_limit)
    record_valid = false;
  current_insn =
      (record_valid || record_pending) && rtl_insn_code_p(insn) && original_reload_insn_p(insn)
          ? insn
          : nullptr;
}

/* The reloads of the current insn are in place: the insns made around
   it, and the insn itself, name their pseudos at its position.  An insn
   the walk gave no reloads, with nothing made around it, names at most
   what it named when the record began, at the same position: nothing to
   note (the checking build looks). */
void end_insn_naming(rtx insn, bool changed)
{
  if (!(record_valid || record_pending) || insn != current_insn)
    return;
  current_insn = nullptr;
  /* Still to be made: it will read the insn as it stands. */
  if (record_pending) {
    if (changed && (insn_deleted_p(insn) || !rtl_insn_code_p(insn)))
      record_pending = false;
    return;
  }
  if (!changed) {
#if ZORB_CHECKING
    int lowered = names_lowered;
    note_insn(insn, position_of_uid[insn_uid(insn)]);
    if (names_lowered != lowered || !record_valid)
      abort_with_location("reload1", __LINE__, "end_insn_naming");
#endif
    return;
  }
  if (insn_deleted_p(insn) || !rtl_insn_code_p(insn)) {
    record_valid = false;
    return;
  }
  int32_t position = position_of_uid[insn_uid(insn)];
  note_insn(insn, position);
  for (rtx p = insn_prev(insn); p && !original_reload_insn_p(p); p = insn_prev(p))
    note_insn(p, position);
  for (rtx p = insn_next(insn); p && !original_reload_insn_p(p); p = insn_next(p))
    note_insn(p, position);
}

void end_pseudo_naming_record(void)
{
  free(position_of_uid);
  free(first_named);
  position_of_uid = first_named = nullptr;
  record_valid = record_pending = last_passed = false;
  record_first = record_last = nullptr;
  current_insn = nullptr;
  original_uid_limit = first_named_limit = 0;
}

#if ZORB_CHECKING
static bool names_register(rtx x, int regno)
{
  if (!x)
    return false;
  if (x->code == REG)
    return reg_number(x) == regno;
  const rtx_slot_masks slots = rtx_slot_mask_table[x->code];
  for (unsigned m = slots.operands; m; m &= m - 1) {
    int i = __builtin_ctz(m);
    if (!(slots.vectors >> i & 1)) {
      if (names_register(rtx_op(x, i), regno))
        return true;
    } else if (rtx_vector *v = rtx_vec_op(x, i)) {
      for (int j = 0; j < v->count; j++)
        if (names_register(v->elem[j], regno))
          return true;
    }
  }
  return false;
}
#endif

/* The checking build verifies an answer that REGNO is named nowhere from
   FROM back (past the insns the walk made, with PAST_MADE): what the
   searches rely on. */
static bool checked_unnamed(bool unnamed, rtx from, int regno, bool past_made)
{
#if ZORB_CHECKING
  while (unnamed && past_made && from && !original_reload_insn_p(from))
    from = insn_prev(from);
  for (rtx p = from; unnamed && p; p = insn_prev(p))
    if (rtl_insn_code_p(p) && names_register(insn_pattern(p), regno))
      abort_with_location("reload1", __LINE__, "pseudo_unnamed");
#else
  (void) from;
  (void) regno;
  (void) past_made;
#endif
  return unnamed;
}

bool pseudo_unnamed_before_p(int regno, rtx insn)
{
  if (!insn || insn != current_insn || regno < FIRST_PSEUDO_REGISTER || !record_ready())
    return false;
  bool unnamed = regno < first_named_limit && first_named[regno] >= position_of_uid[insn_uid(insn)];
  /* The search stops at the first original insn before INSN. */
  return checked_unnamed(unnamed, insn_prev(insn), regno, true);
}

bool pseudo_unnamed_up_to_p(int regno, rtx insn)
{
  if (regno < FIRST_PSEUDO_REGISTER || insn_uid(insn) < 0 || !original_reload_insn_p(insn)
      || !record_ready())
    return false;
  bool unnamed = regno < first_named_limit && first_named[regno] > position_of_uid[insn_uid(insn)];
  return checked_unnamed(unnamed, insn, regno, false);
}
