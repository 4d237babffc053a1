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
   come from insns with reloads, and the record is made only that far. */
#include "passes/reload-internal.h"
#include "base/base.h"

static bool record_valid;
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

void start_pseudo_naming_record(rtx first, rtx last)
{
  record_valid = false;
  current_insn = nullptr;
  original_uid_limit = insn_uid_limit();
  /* Without an insn needing reloads no search is expected: should one
     come, the record is off and the search goes all the way. */
  if (!last)
    return;
  first_named_limit =
      register_count > FIRST_PSEUDO_REGISTER ? register_count : FIRST_PSEUDO_REGISTER;
  position_of_uid = (int32_t *) malloc_or_exit(sizeof(int32_t) * ((size_t) original_uid_limit + 1));
  first_named = (int32_t *) malloc_or_exit(sizeof(int32_t) * ((size_t) first_named_limit + 1));
  for (int r = 0; r < first_named_limit; r++)
    first_named[r] = INT32_MAX;
  record_valid = true;
  recorded_limit = INT32_MAX;
  int32_t position = 0;
  for (rtx insn = first; insn; insn = insn_next(insn)) {
    if (insn_uid(insn) < 0 || insn_uid(insn) >= original_uid_limit) {
      record_valid = false;
      break;
    }
    position_of_uid[insn_uid(insn)] = position;
    if (position <= recorded_limit)
      note_insn(insn, position);
    if (insn == last)
      recorded_limit = position;
    position++;
  }
}

void begin_insn_naming(rtx insn)
{
  if (record_valid && original_reload_insn_p(insn)
      && position_of_uid[insn_uid(insn)] > recorded_limit)
    record_valid = false;
  current_insn =
      record_valid && rtl_insn_code_p(insn) && original_reload_insn_p(insn) ? insn : nullptr;
}

/* The reloads of the current insn are in place: the insns made around
   it, and the insn itself, name their pseudos at its position.  An insn
   the walk gave no reloads, with nothing made around it, names at most
   what it named when the record began, at the same position: nothing to
   note (the checking build looks). */
void end_insn_naming(rtx insn, bool changed)
{
  if (!record_valid || insn != current_insn)
    return;
  current_insn = nullptr;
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
  record_valid = false;
  current_insn = nullptr;
  original_uid_limit = first_named_limit = 0;
}

bool pseudo_unnamed_before_p(int regno, rtx insn)
{
  return record_valid && insn && insn == current_insn && regno >= FIRST_PSEUDO_REGISTER
         && regno < first_named_limit && first_named[regno] >= position_of_uid[insn_uid(insn)];
}

bool pseudo_unnamed_up_to_p(int regno, rtx insn)
{
  return record_valid && regno >= FIRST_PSEUDO_REGISTER && regno < first_named_limit
         && insn_uid(insn) >= 0 && original_reload_insn_p(insn)
         && first_named[regno] > position_of_uid[insn_uid(insn)];
}
