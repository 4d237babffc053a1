/* rtl/unshare.cc: keeping rewritable RTL reachable from one place only:
   the used-mark unsharing of insns and declarations, the clearing of the
   marks, and the controlled copies copy_most_rtx and copy_insn_pattern
   (a whole function's unsharing is expand/function-unshare.cc). */
#include "rtl/rtl.h"
#include "rtl/rtl-internal.h"

/* Unsharing by the used mark. */

/* The codes of the nodes never unshared whatever their operands. */
static constexpr auto never_unshared_codes =
    rtx_code_set({INSN, JUMP_INSN, CALL_INSN, BARRIER, CODE_LABEL, NOTE, CONST_INT, CONST_DOUBLE,
                  CONST_VECTOR, PC, CC0, REG, SCRATCH, SYMBOL_REF, QUEUED});

static inline bool never_unshared_p(rtx x)
{
  if (never_unshared_codes[x->code])
    return true;
  switch (x->code) {
  case CONST: {
    rtx op = rtx_op(x, 0);
    return op->code == PLUS && rtx_op(op, 0)->code == SYMBOL_REF
           && rtx_op(op, 1)->code == CONST_INT;
  }
  case MEM:
    switch (mem_address(x)->code) {
    case LABEL_REF: case SYMBOL_REF: case CONST_INT: case CONST:
    case CONST_DOUBLE:
      return true;
    default:
      return false;
    }
  default:
    return false;
  }
}

/* The codes of the nodes clear_rtx_used_marks leaves alone. */
static constexpr auto marks_never_set_codes =
    rtx_code_set({INSN, JUMP_INSN, CALL_INSN, NOTE, CODE_LABEL, BARRIER, CONST_INT, CONST_DOUBLE,
                  CONST_VECTOR, PC, REG, LABEL_REF, SYMBOL_REF, CC0, QUEUED});

static inline bool marks_never_set_p(rtx x)
{
  return marks_never_set_codes[x->code];
}

/* The codes of the nodes an unsharing-again walk leaves alone entirely:
   never unshared, and their marks never set. */
static constexpr auto left_alone_again_codes = [] {
  std::array<bool, NUM_RTX_CODE> t{};
  for (int c = 0; c < NUM_RTX_CODE; c++)
    t[c] = never_unshared_codes[c] && marks_never_set_codes[c];
  return t;
}();

/* The unsharing-again walk in progress (0: none), and the last one's. */
static uint32_t again_walk, last_again_walk;

/* clear_rtx_used_marks of a node whose mark it clears; the operands it
   leaves alone are passed over without a call.  In an unsharing-again
   walk, a node that walk visited is left too: the walk has set its mark
   and seen to the nodes below it. */
template <bool again>
static void clear_node_marks(rtx x)
{
  x->used = 0;
  const rtx_slot_masks slots = rtx_slot_mask_table[x->code];
  for (unsigned m = slots.operands; m; m &= m - 1) {
    int i = __builtin_ctz(m);
    if (!(slots.vectors >> i & 1)) {
      if (rtx op = rtx_op(x, i);
          op && !marks_never_set_p(op) && !(again && op->unshare_walk == again_walk))
        clear_node_marks<again>(op);
    } else if (rtx_vector *v = rtx_vec_op(x, i)) {
      for (int j = 0; j < v->count; j++)
        if (rtx op = v->elem[j];
            op && !marks_never_set_p(op) && !(again && op->unshare_walk == again_walk))
          clear_node_marks<again>(op);
    }
  }
}

/* An operand an unsharing-again walk passes over: the marks the clearing
   would have cleared from it down are cleared now. */
static inline void pass_over(rtx op)
{
  if (!marks_never_set_p(op) && op->unshare_walk != again_walk)
    clear_node_marks<true>(op);
}

/* Whether X was seen before: by its mark, or in a walk again by that
   walk's visit (a LABEL_REF, whose mark clearing leaves, by its mark). */
template <bool again>
static inline bool seen_p(rtx x)
{
  if (!again || x->code == LABEL_REF)
    return x->used;
#if ZORB_CHECKING
  /* The marks were cleared before the walk too: the two must agree. */
  if (x->used != (x->unshare_walk == again_walk))
    rtl_abort("unshare");
#endif
  return x->unshare_walk == again_walk;
}

/* Whether the noting walk of an insn reached the REG of a virtual
   register, or a USE or CLOBBER (see unshare_insn_chain). */
static bool reached_virtual_or_mark;

static constexpr auto use_or_clobber_codes = rtx_code_set({USE, CLOBBER});

/* The noting walk's look at an operand it passes over. */
static inline void note_passed_over(rtx op)
{
  if (op->code == REG
      && (uint32_t) (reg_number(op) - FIRST_VIRTUAL_REGNO)
             <= (uint32_t) (LAST_VIRTUAL_REGNO - FIRST_VIRTUAL_REGNO))
    reached_virtual_or_mark = true;
}

/* The copy of X if seen_p, else X; marked as visited by the walk. */
template <bool again>
static inline rtx visit_node(rtx x, bool *copied)
{
  if (seen_p<again>(x)) {
    size_t bytes = sizeof(rtx_def) + rtx_length_table[x->code] * sizeof(rtx_slot);
    rtx copy = (rtx) rtl_heap_alloc(bytes);
    memcpy(copy, x, bytes);
    x = copy;
    *copied = true;
  }
  x->used = 1;
  if (again)
    x->unshare_walk = again_walk;
  return x;
}

/* Whether every operand of X is null or one the walk passes over with
   nothing to do (in a walk again, one it leaves alone): its visit is only
   the visit of X itself.  NOTE: the noting walk, whose look at those
   operands is taken here (the mark it may set is only read once the
   insn is walked, so a look taken twice is the same). */
template <bool again, bool note>
static inline bool leaves_only_p(rtx x)
{
  const rtx_slot_masks slots = rtx_slot_mask_table[x->code];
  if (slots.vectors)
    return false;
  for (unsigned m = slots.operands; m; m &= m - 1)
    if (rtx op = rtx_op(x, __builtin_ctz(m))) {
      if (again ? !left_alone_again_codes[op->code] : !never_unshared_p(op))
        return false;
      if (note)
        note_passed_over(op);
    }
  return true;
}

/* copy_rtx_if_used of a node that may be unshared; the operands that
   never are are passed over without a call.  NOTE: the first unsharing
   of an insn, which notes what it reaches for the instantiation. */
template <bool again, bool note = false>
static rtx unshare_node(rtx x)
{
  bool copied = false;
  x = visit_node<again>(x, &copied);
  if (note && use_or_clobber_codes[x->code])
    reached_virtual_or_mark = true;
  const rtx_slot_masks slots = rtx_slot_mask_table[x->code];
  for (unsigned m = slots.operands; m; m &= m - 1) {
    int i = __builtin_ctz(m);
    if (!(slots.vectors >> i & 1)) {
      if (rtx op = rtx_op(x, i); again && op && left_alone_again_codes[op->code])
        continue;
      else if (op && !never_unshared_p(op)) {
        /* A node of leaves is visited here, without a call. */
        bool ignored;
        if ((again || note) && leaves_only_p<again, note>(op)) {
          op = rtx_op(x, i) = visit_node<again>(op, &ignored);
          if (note && use_or_clobber_codes[op->code])
            reached_virtual_or_mark = true;
        } else {
          rtx_op(x, i) = unshare_node<again, note>(op);
        }
      } else if (again && op)
        pass_over(op);
      else if (note && op)
        note_passed_over(op);
    } else if (rtx_vector *v = rtx_vec_op(x, i)) {
      if (copied && v->count)
        rtx_vec_op(x, i) = v = rtx_vector_from_array(v->count, v->elem);
      for (int j = 0; j < v->count; j++)
        if (rtx op = v->elem[j]; again && op && left_alone_again_codes[op->code])
          continue;
        else if (op && !never_unshared_p(op))
          v->elem[j] = unshare_node<again, note>(op);
        else if (again && op)
          pass_over(op);
        else if (note && op)
          note_passed_over(op);
    }
  }
  return x;
}

/* copy_rtx_if_used in the noting walk of an insn. */
static rtx unshare_noting(rtx x)
{
  if (!x)
    return x;
  if (never_unshared_p(x)) {
    note_passed_over(x);
    return x;
  }
  return unshare_node<false, true>(x);
}

/* copy_rtx_if_used in an unsharing-again walk. */
static inline rtx unshare_again(rtx x)
{
  if (!x || left_alone_again_codes[x->code])
    return x;
  if (never_unshared_p(x)) {
    pass_over(x);
    return x;
  }
  return unshare_node<true>(x);
}

rtx copy_rtx_if_used(rtx x)
{
  if (again_walk)
    return unshare_again(x);
  if (!x || never_unshared_p(x))
    return x;
  return unshare_node<false>(x);
}

void clear_rtx_used_marks(rtx x)
{
  if (x && !marks_never_set_p(x))
    clear_node_marks<false>(x);
}

void begin_unsharing_again(void)
{
  /* Each walk a number no node carries yet; after 2^32 - 1 walks the
     numbers would come round, so the compiler stops instead. */
  if (last_again_walk == UINT32_MAX)
    rtl_abort("unshare");
  again_walk = ++last_again_walk;
}

void end_unsharing_again(void)
{
  again_walk = 0;
}

/* The input and constraint vectors of the last ASM_OPERANDS the check
   walked, and the walk: the outputs of one asm share them, which no
   unsharing undoes (it copies their elements again at each output). */
static struct {
  uint32_t walk;
  rtx_vector *inputs, *constraints;
} checked_asm;

bool unshared_in_walk_p(rtx x)
{
  if (!x || never_unshared_p(x))
    return true;
  if (x->unshare_walk == again_walk)
    return false;
  x->unshare_walk = again_walk;
  if (x->code == ASM_OPERANDS) {
    if (checked_asm.walk == again_walk && checked_asm.inputs == rtx_vec_op(x, 3)
        && checked_asm.constraints == rtx_vec_op(x, 4))
      return true;
    checked_asm = {again_walk, rtx_vec_op(x, 3), rtx_vec_op(x, 4)};
  }
  const rtx_slot_masks slots = rtx_slot_mask_table[x->code];
  for (unsigned m = slots.operands; m; m &= m - 1) {
    int i = __builtin_ctz(m);
    if (!(slots.vectors >> i & 1)) {
      if (!unshared_in_walk_p(rtx_op(x, i)))
        return false;
    } else if (rtx_vector *v = rtx_vec_op(x, i)) {
      for (int j = 0; j < v->count; j++)
        if (!unshared_in_walk_p(v->elem[j]))
          return false;
    }
  }
  return true;
}

void unshare_insn_again(rtx insn)
{
  /* Most insns have no notes or links: a null root is left without a
     call (unshare_again returns it as it is). */
  insn_pattern(insn) = unshare_again(insn_pattern(insn));
  if (insn_reg_notes(insn))
    insn_reg_notes(insn) = unshare_again(insn_reg_notes(insn));
  if (insn_log_links(insn))
    insn_log_links(insn) = unshare_again(insn_log_links(insn));
}

void unshare_insn_chain(rtx first)
{
  if (again_walk) {
    for (rtx insn = first; insn; insn = insn_next(insn))
      if (insn_class_p(insn))
        unshare_insn_again(insn);
    return;
  }
  for (rtx insn = first; insn; insn = insn_next(insn))
    if (insn_class_p(insn)) {
      reached_virtual_or_mark = false;
      insn_pattern(insn) = unshare_noting(insn_pattern(insn));
      insn_reg_notes(insn) = unshare_noting(insn_reg_notes(insn));
      insn_log_links(insn) = unshare_noting(insn_log_links(insn));
      insn->used = reached_virtual_or_mark;
    }
}

void unshare_block_decls(tree block)
{
  for (; block; block = block->chain) {
    for (tree decl = block->block.vars; decl; decl = decl->chain)
      if (decl->decl.rtl)
        decl->decl.rtl = copy_rtx_if_used(decl->decl.rtl);
    unshare_block_decls(block->block.subblocks);
  }
}

void clear_block_decl_marks(tree block)
{
  for (; block; block = block->chain) {
    for (tree decl = block->block.vars; decl; decl = decl->chain)
      if (decl->decl.rtl)
        clear_rtx_used_marks(decl->decl.rtl);
    clear_block_decl_marks(block->block.subblocks);
  }
}

/* Controlled copies. */

rtx copy_most_rtx(rtx x, rtx may_share)
{
  if (x == may_share
      || (may_share && may_share->code == EXPR_LIST
          && expr_list_contains_p(may_share, x)))
    return x;
  switch (x->code) {
  case CODE_LABEL: case CONST_INT: case CONST_DOUBLE: case CONST_VECTOR:
  case PC: case REG: case SYMBOL_REF: case CC0: case QUEUED:
    return x;
  default:
    break;
  }
  rtx copy = alloc_rtx_node((rtx_code) x->code);
  copy->mode = x->mode;
  copy->in_struct = x->in_struct;
  copy->volatil = x->volatil;
  copy->unchanging = x->unchanging;
  copy->integrated = x->integrated;
  copy->frame_related = x->frame_related;
  const char *format = rtx_format_table[x->code];
  for (int i = 0; format[i]; i++)
    switch (format[i]) {
    case 'e': {
      rtx op = rtx_op(x, i);
      rtx_op(copy, i) = op && op != may_share ? copy_most_rtx(op, may_share) : op;
      break;
    }
    case 'E': case 'V': {
      rtx_vector *v = rtx_vec_op(x, i);
      rtx_vector *nv = v ? alloc_rtx_vector(v->count) : nullptr;
      for (int j = 0; v && j < v->count; j++)
        nv->elem[j] = copy_most_rtx(v->elem[j], may_share);
      rtx_vec_op(copy, i) = nv;
      break;
    }
    case '0': case 'S': case 's': case 't': case 'u': case 'w': case 'i':
    case 'n':
      copy->fld[i] = x->fld[i];
      break;
    default:
      rtl_abort("emit-rtl");
    }
  return copy;
}

/* The memo of one copy_insn_pattern: SCRATCHes copied so far, and the
   input and constraint vectors of the last ASM_OPERANDS with their
   copies. */
enum { MAX_COPIED_SCRATCHES = 30 };
static struct {
  rtx scratch[MAX_COPIED_SCRATCHES];
  rtx scratch_copy[MAX_COPIED_SCRATCHES];
  int scratch_count;
  rtx_vector *inputs, *inputs_copy;
  rtx_vector *constraints, *constraints_copy;
} copy_memo;

static rtx_vector *copy_insn_vector(rtx_vector *v)
{
  if (!v)
    return nullptr;
  if (v == copy_memo.inputs)
    return copy_memo.inputs_copy;
  if (v == copy_memo.constraints)
    return copy_memo.constraints_copy;
  rtx_vector *copy = alloc_rtx_vector(v->count);
  for (int j = 0; j < v->count; j++)
    copy->elem[j] = copy_insn_1(v->elem[j]);
  return copy;
}

static rtx memo_scratch(rtx x)
{
  for (int i = 0; i < copy_memo.scratch_count; i++)
    if (copy_memo.scratch[i] == x)
      return copy_memo.scratch_copy[i];
  return nullptr;
}

rtx copy_insn_1(rtx x)
{
  switch (x->code) {
  case CODE_LABEL: case CONST_INT: case CONST_DOUBLE: case CONST_VECTOR:
  case PC: case REG: case SYMBOL_REF: case CC0: case ADDRESSOF: case QUEUED:
    return x;
  case CONST:
    if (never_unshared_p(x))
      return x;
    break;
  case SCRATCH:
    if (rtx copy = memo_scratch(x))
      return copy;
    break;
  default:
    break;
  }
  int length = rtx_length_table[x->code];
  rtx copy = rtx_node_sized((rtx_code) x->code, VOIDmode, length);
  memcpy(copy, x, sizeof(rtx_def));
  copy->used = 0;
  if (insn_class_p(x))
    copy->jump_flag = copy->call_flag = copy->frame_related = 0;
  const char *format = rtx_format_table[x->code];
  for (int i = 0; i < length; i++)
    switch (format[i]) {
    case 'e':
      rtx_op(copy, i) = rtx_op(x, i) ? copy_insn_1(rtx_op(x, i)) : nullptr;
      break;
    case 'E': case 'V':
      rtx_vec_op(copy, i) = copy_insn_vector(rtx_vec_op(x, i));
      break;
    case '0': case 'S': case 'i': case 's': case 't': case 'u': case 'w':
      copy->fld[i] = x->fld[i];
      break;
    default:
      rtl_abort("emit-rtl");
    }
  if (x->code == SCRATCH) {
    if (copy_memo.scratch_count == MAX_COPIED_SCRATCHES)
      rtl_abort("emit-rtl");
    copy_memo.scratch[copy_memo.scratch_count] = x;
    copy_memo.scratch_copy[copy_memo.scratch_count++] = copy;
  } else if (x->code == ASM_OPERANDS) {
    copy_memo.inputs = rtx_vec_op(x, 3);
    copy_memo.inputs_copy = rtx_vec_op(copy, 3);
    copy_memo.constraints = rtx_vec_op(x, 4);
    copy_memo.constraints_copy = rtx_vec_op(copy, 4);
  }
  return copy;
}

rtx copy_insn_pattern(rtx x)
{
  memset(&copy_memo, 0, sizeof copy_memo);
  return copy_insn_1(x);
}
