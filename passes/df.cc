/* passes/df.cc: the dataflow framework: every register definition and use
   of the function as a numbered reference, linked into the lists of its
   insn and register and chained to the references it reaches; reaching
   definitions, reaching uses and live registers solved by one priority
   work-list solver; the client entry (create, analyse, mark changes,
   delete, destroy).  Re-analysis rebuilds everything from the counts of
   the moment, so sets are always sized to the function as it is. */
#include "passes/passes-internal.h"
#include "base/base.h"

// Collects the register references of each block's code insns, gives each an index that doubles as
// its bit in the solver's sets, and derives reaching references, chains, live registers and
// per-register counts. df_analyse drives the order: references are scanned into arrays, linked per
// insn, then per register, and only then are local sets computed, solved and turned into chains.
// References and links live in one file-wide obstack torn down as a whole, so pointers to them
// last only until the next rebuild or destroy. Marking an insn modified merely sets bits that the
// next df_analyse looks at.
static obstack df_obstack;
// True while df_obstack is initialised. df_setup_tables sets it and df_release_tables clears it,
// so the obstack is set up again after each teardown.
static bool df_obstack_ready;

/* Sets. */

static bitmap *df_new_set(void)
{
  bitmap *set = (bitmap *) malloc_or_exit(sizeof(bitmap));
  return bitmap_init_head(set);
}

// The pointer is cleared as well as freed, because a null set is how df_free_block_sets and
// df_alloc_block_sets tell that a problem holds no storage. A second call on the same slot does
// nothing.
static void df_free_set(bitmap **set)
{
  if (!*set)
    return;
  // The set's elements have to go before its head, since the head is the only way to reach them.
  bitmap_make_empty(*set);
  free(*set);
  *set = nullptr;
}

/* References and lists. */

df_chain_link *df_new_link(df_ref *ref, df_chain_link *next)
{
  // Links are never freed one by one; they go when df_release_tables drops the obstack.
  auto *link = (df_chain_link *) obstack_alloc(&df_obstack, sizeof(df_chain_link));
  link->next = next;
  link->ref = ref;
  return link;
}

// Looks through one SUBREG, so a reference to part of a register counts under the number of the
// whole register. This number indexes df->regs and reg_def_last.
int df_ref_regno(const df_ref *ref)
{
  rtx x = ref->reg;
  return reg_number(rtx_code_of(x) == SUBREG ? subreg_inner(x) : x);
}

/* A quarter more, and at least four more (a quarter of a tiny array is
   nothing). */
static uint32_t df_grown_size(uint32_t size)
{
  // A size of 0 grows to 4, 8 to 12 and 100 to 125, so repeated growth makes progress from an
  // empty array too.
  uint32_t more = size / 4;
  return size + (more < 4 ? 4 : more);
}

// Definitions and uses are numbered separately, each from 0. The id is both the index in df->defs
// or df->uses and the bit number in the reaching sets, so an entry must not be moved once it is
// recorded.
static df_ref *df_new_ref(dataflow_record *df, rtx x, rtx *loc, rtx insn, int kind,
                          int flags)
{
  auto *ref = (df_ref *) obstack_alloc(&df_obstack, sizeof(df_ref));
  ref->reg = x;
  ref->insn = insn;
  ref->loc = loc;
  ref->chain = nullptr;
  ref->kind = kind;
  ref->flags = flags;
  if (kind == df_ref_def) {
    if (df->def_count >= df->def_size) {
      df->def_size = df_grown_size(df->def_size);
      // Growing moves only the array of pointers. The references themselves stay put in the
      // obstack, so links to them remain valid.
      df->defs = (df_ref **) realloc_or_exit(df->defs, df->def_size * sizeof(df_ref *));
    }
    ref->id = df->def_count;
    df->defs[df->def_count++] = ref;
  } else {
    if (df->use_count >= df->use_size) {
      df->use_size = df_grown_size(df->use_size);
      df->uses = (df_ref **) realloc_or_exit(df->uses, df->use_size * sizeof(df_ref *));
    }
    ref->id = df->use_count;
    df->uses[df->use_count++] = ref;
  }
  return ref;
}

/* Hard registers a reference of mode M to REGNO covers. */
static int df_hard_reg_span(int regno, machine_mode m)
{
  bool complex = mode_class(m) == MODE_CLASS_COMPLEX_INT
                 || mode_class(m) == MODE_CLASS_COMPLEX_FLOAT;
  // In these register ranges one register holds a scalar of whatever size, and a complex value
  // takes two, one for each part. This test comes before the size-based rules, so TFmode gives 1
  // here but 2 elsewhere.
  if ((regno >= 8 && regno <= 15) || (regno >= 21 && regno <= 36)
      || (regno >= 45 && regno <= 52))
    return complex ? 2 : 1;
  if (m == TFmode)
    return 2;
  if (m == TCmode)
    return 4;
  // Rounds up to 8-byte registers: 12 bytes give (12 + 7) / 8 = 2. A mode of no size would give 0,
  // and is counted as one register so that the reference is still recorded.
  int n = (int) (mode_bytes(m) + 7) / 8;
  return n ? n : 1;
}

// A register without a raw mode of its own is treated as DImode, so that a REG can be built for
// it.
static machine_mode df_natural_mode(int regno)
{
  machine_mode m = register_raw_mode[regno];
  return m == VOIDmode ? DImode : m;
}

// Turns one REG or SUBREG into references. A pseudo register gives one; a hard register gives one
// for each register its mode covers, or none at all unless DF_WITH_HARD_REGS is set.
static void df_ref_record(dataflow_record *df, rtx x, rtx *loc, rtx insn, int kind,
                          int flags)
{
  if (rtx_code_of(x) != REG && rtx_code_of(x) != SUBREG)
    abort_here("df");
  if (rtx_code_of(x) == SUBREG) {
    rtx inner = subreg_inner(x);
    unsigned outer_bytes = mode_bytes(rtx_mode_of(x));
    // A SUBREG is kept only if it is at least 8 bytes wide and narrower than its register, such as
    // 8 bytes of a 16-byte one. Otherwise, as with 4 bytes of an 8-byte register, the whole
    // register is recorded, and loc moves inward with x so that it still points at the recorded
    // expression.
    if (!(outer_bytes >= 8 && outer_bytes < mode_bytes(rtx_mode_of(inner)))) {
      loc = &subreg_inner(x);
      x = inner;
    }
  }
  rtx reg = rtx_code_of(x) == SUBREG ? subreg_inner(x) : x;
  int regno = reg_number(reg);
  if (regno >= FIRST_PSEUDO_REGISTER) {
    df_new_ref(df, x, loc, insn, kind, flags);
    return;
  }
  if (!(df->flags & DF_WITH_HARD_REGS))
    return;
  int n = df_hard_reg_span(regno, rtx_mode_of(x));
  // The references of a multi-register value share loc and insn but each has a REG of its own, so
  // here ref->reg need not be the expression found at *loc. The second bound stops the span from
  // running into the pseudo registers.
  for (int r = regno; r < regno + n && r < FIRST_PSEUDO_REGISTER; r++)
    df_new_ref(df, reg_rtx_for_regno(df_natural_mode(r), r), loc, insn, kind, flags);
}

/* A SUBREG of at most a word of a register wider than a word. */
static bool df_partial_subreg_p(rtx x)
{
  return rtx_code_of(x) == SUBREG && mode_bytes(rtx_mode_of(x)) <= 8
         && mode_bytes(rtx_mode_of(subreg_inner(x))) > 8;
}

// Records the register written by a SET or CLOBBER, peeling off the wrappers that select a part of
// it. Destinations that end in something other than a register, such as memory, give no definition
// here; df_uses_record takes care of their addresses.
static void df_record_one_def(dataflow_record *df, rtx x, rtx insn)
{
  rtx *loc = &rtx_op(x, 0);
  rtx d = *loc;
  int flags = 0;
  // A block value spread over several registers: each list element that names a register is a full
  // definition. Elements with a null or memory first operand are passed over.
  if (rtx_code_of(d) == PARALLEL && rtx_mode_of(d) == BLKmode) {
    for (int i = rtx_vec_length(d, 0) - 1; i >= 0; i--) {
      rtx elt = rtx_vec_elt(d, 0, i);
      rtx *eloc = &rtx_op(elt, 0);
      if (*eloc && (rtx_code_of(*eloc) == REG || rtx_code_of(*eloc) == SUBREG))
        df_ref_record(df, *eloc, eloc, insn, df_ref_def, 0);
    }
    return;
  }
  // Each wrapper means that part of the old value survives, hence DF_REF_READ_WRITE. loc follows d
  // inward at each step so that it ends on the register itself.
  while (rtx_code_of(d) == STRICT_LOW_PART || rtx_code_of(d) == ZERO_EXTRACT
         || rtx_code_of(d) == SIGN_EXTRACT || df_partial_subreg_p(d)) {
    // STRICT_LOW_PART encloses a SUBREG, so two layers come off in one pass: first down to the
    // SUBREG, then to the register inside it.
    if (rtx_code_of(d) == STRICT_LOW_PART) {
      loc = &rtx_op(d, 0);
      d = *loc;
    }
    loc = &rtx_op(d, 0);
    d = *loc;
    flags |= DF_REF_READ_WRITE;
  }
  if (rtx_code_of(d) == REG
      || (rtx_code_of(d) == SUBREG && rtx_code_of(subreg_inner(d)) == REG))
    df_ref_record(df, d, loc, insn, df_ref_def, flags);
}

// Only a SET or CLOBBER, alone or directly inside a PARALLEL, defines registers here. Registers
// changed by address side effects are recorded by df_uses_record instead.
static void df_record_defs(dataflow_record *df, rtx pattern, rtx insn)
{
  rtx_code code = rtx_code_of(pattern);
  if (code == SET || code == CLOBBER)
    df_record_one_def(df, pattern, insn);
  else if (code == PARALLEL)
    for (int i = rtx_vec_length(pattern, 0) - 1; i >= 0; i--) {
      rtx elt = rtx_vec_elt(pattern, 0, i);
      if (rtx_code_of(elt) == SET || rtx_code_of(elt) == CLOBBER)
        df_record_one_def(df, elt, insn);
    }
}

// Walks an expression and records each register it reads. KIND tells a plain use from a register
// that forms the address of a load or a store, and changes to the memory kinds on entering a MEM.
// loc is the address of the operand slot, so that a reference can name the exact place it was
// found.
static void df_uses_record(dataflow_record *df, rtx *loc, int kind, rtx insn, int flags)
{
  rtx x = *loc;
  if (!x)
    return;
  switch (rtx_code_of(x)) {
  case LABEL_REF: case SYMBOL_REF: case CONST_INT: case CONST_DOUBLE: case CONST_VECTOR:
  case CONST: case PC: case ADDR_VEC: case ADDR_DIFF_VEC:
    return;
  case REG:
    df_ref_record(df, x, loc, insn, kind, flags);
    return;
  case SUBREG:
    if (rtx_code_of(subreg_inner(x)) == REG)
      df_ref_record(df, x, loc, insn, kind, flags);
    else
      df_uses_record(df, &subreg_inner(x), kind, insn, flags);
    return;
  case MEM:
    df_uses_record(df, &mem_address(x), df_ref_mem_read, insn, flags);
    return;
  case CLOBBER:
    // Clobbering memory still reads the registers of its address; clobbering a register reads
    // nothing.
    if (rtx_code_of(rtx_op(x, 0)) == MEM)
      df_uses_record(df, &mem_address(rtx_op(x, 0)), df_ref_mem_write, insn, flags);
    return;
  case SET: {
    df_uses_record(df, &set_src(x), df_ref_use, insn, 0);
    rtx dst = set_dest(x);
    switch (rtx_code_of(dst)) {
    case REG: case PC: case CC0:
      break;
    case SUBREG:
      // A partial write keeps the other bits, so the old value is an input. The matching
      // definition carries the same flag, and the use links the definition before this insn to it.
      // Other SUBREG destinations are overwritten as a whole and read nothing.
      if (df_partial_subreg_p(dst))
        df_uses_record(df, &subreg_inner(dst), df_ref_use, insn, DF_REF_READ_WRITE);
      break;
    case MEM:
      df_uses_record(df, &mem_address(dst), df_ref_mem_write, insn, 0);
      break;
    case STRICT_LOW_PART: {
      rtx sub = rtx_op(dst, 0);
      if (rtx_code_of(sub) != SUBREG)
        abort_here("df");
      df_uses_record(df, &subreg_inner(sub), df_ref_use, insn, DF_REF_READ_WRITE);
      break;
    }
    // Writing a bit field reads the old register for the bits outside the field, and operands 1
    // and 2 are ordinary inputs.
    case ZERO_EXTRACT: case SIGN_EXTRACT:
      df_uses_record(df, &rtx_op(dst, 0), df_ref_use, insn, DF_REF_READ_WRITE);
      df_uses_record(df, &rtx_op(dst, 1), df_ref_use, insn, 0);
      df_uses_record(df, &rtx_op(dst, 2), df_ref_use, insn, 0);
      break;
    case PARALLEL:
      /* A value in a group of registers: the registers are defined, the
         addresses of memory pieces read. */
      for (int i = 0; i < rtx_vec_length(dst, 0); i++) {
        rtx elt = rtx_vec_elt(dst, 0, i);
        if (elt && rtx_code_of(elt) == EXPR_LIST && list_value(elt)
            && rtx_code_of(list_value(elt)) == MEM)
          df_uses_record(df, &mem_address(list_value(elt)), df_ref_mem_write, insn, 0);
      }
      break;
    default:
      // An unknown kind of destination stops the compiler, because a read missed silently would
      // give wrong chains and liveness.
      abort_here("df");
    }
    return;
  }
  case ASM_OPERANDS:
    // Only the vector in operand 3 is searched for register reads; the other operands are not
    // walked.
    for (int i = 0; i < rtx_vec_length(x, 3); i++)
      df_uses_record(df, &rtx_vec_elt(x, 3, i), df_ref_use, insn, 0);
    return;
  case PRE_DEC: case PRE_INC: case POST_DEC: case POST_INC: case PRE_MODIFY:
  case POST_MODIFY:
    // The address register is both written and read. The definition is recorded here, and leaving
    // the switch lets the generic walk below record the use from the same operand.
    df_ref_record(df, rtx_op(x, 0), &rtx_op(x, 0), insn, df_ref_def, DF_REF_READ_WRITE);
    break;
  default:
    break;
  }
  rtx_code code = rtx_code_of(x);
  const char *fmt = rtx_format(code);
  // Other codes are walked by their format string: 'e' is a single expression and 'E' a vector of
  // them. Other operand letters hold nothing that is searched.
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    if (fmt[i] == 'e')
      df_uses_record(df, &rtx_op(x, i), kind, insn, flags);
    else if (fmt[i] == 'E')
      for (int j = 0; j < rtx_vec_length(x, i); j++)
        df_uses_record(df, &rtx_vec_elt(x, i, j), kind, insn, flags);
  }
}

rtx df_make_reg_use(int regno)
{
  rtx reg = reg_rtx_for_regno(df_natural_mode(regno), regno);
  return make_rtx_e(USE, rtx_mode_of(reg), reg);
}

rtx df_make_reg_clobber(int regno)
{
  rtx reg = reg_rtx_for_regno(df_natural_mode(regno), regno);
  return make_rtx_e(CLOBBER, rtx_mode_of(reg), reg);
}

// Records an insn's definitions first, then its uses, and for a call the clobbers last. This order
// fixes the ids, and through df_link_new_refs the order of the insn's lists, which decides which
// of two definitions of one register counts as the later.
static void df_scan_insn(dataflow_record *df, rtx insn)
{
  if (!rtl_insn_code_p(insn))
    return;
  df_record_defs(df, insn_pattern(insn), insn);
  if (df->flags & DF_NOTE_USES)
    for (rtx note = insn_reg_notes(insn); note; note = list_next(note))
      if (rtx_code_of(note) == EXPR_LIST
          && (note_kind_of_list(note) == REG_EQUIV || note_kind_of_list(note) == REG_EQUAL))
        df_uses_record(df, &list_value(note), df_ref_use, insn, 0);
  bool call = rtx_code_of(insn) == CALL_INSN;
  if (call) {
    for (rtx link = call_usage(insn); link; link = list_next(link)) {
      rtx x = list_value(link);
      if (x && rtx_code_of(x) == USE)
        df_uses_record(df, &rtx_op(x, 0), df_ref_use, insn, 0);
    }
    // A call reads the stack pointer although its pattern need not say so. The loc of this
    // reference lies in the USE built here, not in the insn, so storing through it would not
    // change the insn.
    rtx sp = df_make_reg_use(STACK_POINTER_REGNUM);
    df_uses_record(df, &rtx_op(sp, 0), df_ref_use, insn, 0);
    // The callee may read a global register, so a call uses each of them; below it also defines
    // them, since the callee may write them too.
    if (df->flags & DF_WITH_HARD_REGS)
      for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++)
        if (global_register_flags[r]) {
          rtx use = df_make_reg_use(r);
          df_uses_record(df, &rtx_op(use, 0), df_ref_use, insn, 0);
        }
  }
  df_uses_record(df, &insn_pattern(insn), df_ref_use, insn, 0);
  if (call) {
    // These definitions get higher ids than those of the pattern and so stand before them in the
    // insn's list. Where a call both clobbers and sets a register, df_rd_local and
    // df_build_ud_chains meet the SET last and let it win.
    if (df->flags & DF_WITH_HARD_REGS)
      for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++)
        if (call_used_register_flags[r] || global_register_flags[r])
          df_record_defs(df, df_make_reg_clobber(r), insn);
    for (rtx link = call_usage(insn); link; link = list_next(link)) {
      rtx x = list_value(link);
      if (x && rtx_code_of(x) == CLOBBER)
        df_record_defs(df, x, insn);
    }
  }
}

static void df_scan_blocks(dataflow_record *df)
{
  for (uint32_t b = 0; b < df->n_blocks; b++) {
    basic_block bb = basic_block_at((int) b);
    // The insn chain runs on past the end of the block, so the walk has to stop at last_insn; the
    // null test alone would carry it into the following blocks.
    for (rtx insn = bb->first_insn; insn; insn = insn_next(insn)) {
      df_scan_insn(df, insn);
      if (insn == bb->last_insn)
        break;
    }
  }
}

// Aborts if the insn's uid is outside the table. The pointer returned goes stale when
// df_mark_insn_modified enlarges the table.
static df_insn_info *df_insn_of(dataflow_record *df, rtx insn)
{
  uint32_t uid = (uint32_t) insn_uid(insn);
  if (uid >= df->insn_size)
    abort_here("df");
  return &df->insns[uid];
}

// Each reference is pushed on the front, so an insn's list runs from highest id to lowest:
// definitions 4, 5 and 6 are linked as 6, 5, 4.
static void df_link_new_refs(dataflow_record *df)
{
  for (uint32_t i = df->def_mark; i < df->def_count; i++) {
    df_insn_info *info = df_insn_of(df, df->defs[i]->insn);
    info->defs = df_new_link(df->defs[i], info->defs);
  }
  for (uint32_t i = df->use_mark; i < df->use_count; i++) {
    df_insn_info *info = df_insn_of(df, df->uses[i]->insn);
    info->uses = df_new_link(df->uses[i], info->uses);
  }
}

/* Walks the insns of block B from its head (BACKWARD: from its end). */
#define DF_FOR_BLOCK_INSNS(bb, insn)                                                    \
  for (rtx insn = (bb)->first_insn, stop_ = (bb)->last_insn; insn;                       \
       insn = insn == stop_ ? nullptr : insn_next(insn))
// Both walks take the step after the body has run, reading the neighbour from insn itself, so the
// body must not unlink insn. A continue in the body still advances.
#define DF_FOR_BLOCK_INSNS_REVERSE(bb, insn)                                            \
  for (rtx insn = (bb)->last_insn, stop_ = (bb)->first_insn; insn;                       \
       insn = insn == stop_ ? nullptr : insn_prev(insn))

// Walking each block backward while pushing on the front leaves its definitions in insn order. The
// blocks themselves come out last to first. The lists start empty because df_setup_tables zeroes
// the register table.
static void df_build_reg_def_lists(dataflow_record *df)
{
  for (uint32_t b = 0; b < df->n_blocks; b++)
    DF_FOR_BLOCK_INSNS_REVERSE(basic_block_at((int) b), insn) {
      if (!rtl_insn_code_p(insn))
        continue;
      for (df_chain_link *l = df_insn_of(df, insn)->defs; l; l = l->next) {
        df_reg_info *reg = &df->regs[df_ref_regno(l->ref)];
        reg->defs = df_new_link(l->ref, reg->defs);
      }
    }
}

// The forward walk gives the opposite order to the definition lists: the last use in a block comes
// first.
static void df_build_reg_use_lists(dataflow_record *df)
{
  for (uint32_t b = 0; b < df->n_blocks; b++)
    DF_FOR_BLOCK_INSNS(basic_block_at((int) b), insn) {
      if (!rtl_insn_code_p(insn))
        continue;
      for (df_chain_link *l = df_insn_of(df, insn)->uses; l; l = l->next) {
        df_reg_info *reg = &df->regs[df_ref_regno(l->ref)];
        reg->uses = df_new_link(l->ref, reg->uses);
      }
    }
}

// Gives each use the definitions that can supply its value. A definition earlier in the same block
// hides all others, so the chain is that one link; otherwise it holds every definition of the
// register in the block's rd_in. The chain stays null if none reaches. Needs the solved reaching
// definitions and the register definition lists.
static void df_build_ud_chains(dataflow_record *df)
{
  for (uint32_t b = 0; b < df->n_blocks; b++) {
    // What was last defined in one block says nothing about the next, which begins from its own
    // rd_in.
    memset(df->reg_def_last, 0, df->n_regs * sizeof(df_ref *));
    df_block_info *info = &df->blocks[b];
    DF_FOR_BLOCK_INSNS(basic_block_at((int) b), insn) {
      if (!rtl_insn_code_p(insn))
        continue;
      df_insn_info *ii = df_insn_of(df, insn);
      for (df_chain_link *l = ii->uses; l; l = l->next) {
        df_ref *use = l->ref;
        int r = df_ref_regno(use);
        use->chain = nullptr;
        if (df->reg_def_last[r]) {
          use->chain = df_new_link(df->reg_def_last[r], nullptr);
          continue;
        }
        for (df_chain_link *d = df->regs[r].defs; d; d = d->next)
          if (bitmap_member_p(info->rd_in, d->ref->id))
            use->chain = df_new_link(d->ref, use->chain);
      }
      // The insn's own definitions take effect only after its uses have been chained: in r = r + 1
      // the use must see the earlier value of r.
      for (df_chain_link *l = ii->defs; l; l = l->next)
        df->reg_def_last[df_ref_regno(l->ref)] = l->ref;
    }
  }
}

// Walks each block backward with the set of uses that are still reached, starting from ru_out. A
// definition claims the uses of its register found in the set.
static void df_build_du_chains(dataflow_record *df)
{
  bitmap work;
  bitmap_init_head(&work);
  for (uint32_t b = 0; b < df->n_blocks; b++) {
    bitmap_assign(&work, df->blocks[b].ru_out);
    DF_FOR_BLOCK_INSNS_REVERSE(basic_block_at((int) b), insn) {
      if (!rtl_insn_code_p(insn))
        continue;
      df_insn_info *ii = df_insn_of(df, insn);
      for (df_chain_link *l = ii->defs; l; l = l->next) {
        df_ref *def = l->ref;
        def->chain = nullptr;
        for (df_chain_link *u = df->regs[df_ref_regno(def)].uses; u; u = u->next)
          if (bitmap_member_p(&work, u->ref->id)) {
            def->chain = df_new_link(u->ref, def->chain);
            // A claimed use is removed, so that a definition further up in the block, whose value
            // is overwritten here, does not get it as well.
            bitmap_remove_bit(&work, u->ref->id);
          }
      }
      // Added after the definitions were handled: in r = r + 1 the use belongs to an earlier
      // definition, not to the one in this insn.
      for (df_chain_link *l = ii->uses; l; l = l->next)
        bitmap_add_bit(&work, l->ref->id);
    }
  }
  bitmap_make_empty(&work);
}

/* Tables. */

static void df_setup_tables(dataflow_record *df, int n_regs)
{
  if (!df_obstack_ready) {
    obstack_init_default(&df_obstack);
    df_obstack_ready = true;
  }
  // One entry per possible uid, since the insn table is indexed by uid. For the reference arrays n
  // and 2 * n are only starting sizes, which df_new_ref enlarges as needed.
  uint32_t n = (uint32_t) insn_uid_limit() + 1;
  df->def_size = n;
  df->use_size = 2 * n;
  df->def_count = df->use_count = df->n_defs = df->n_uses = 0;
  df->def_mark = df->use_mark = 0;
  df->defs = (df_ref **) malloc_or_exit(df->def_size * sizeof(df_ref *));
  df->uses = (df_ref **) malloc_or_exit(df->use_size * sizeof(df_ref *));
  df->n_regs = (uint32_t) n_regs;
  df->reg_def_last = (df_ref **) calloc_or_exit(df->n_regs + 1, sizeof(df_ref *));
  df->n_blocks = (uint32_t) n_basic_blocks;
  df->insn_size = n;
  df->insns = (df_insn_info *) calloc_or_exit(n, sizeof(df_insn_info));
  df->reg_size = df->n_regs;
  df->regs = (df_reg_info *) calloc_or_exit(df->n_regs + 1, sizeof(df_reg_info));
  df->modified_insns = df_new_set();
  df->modified_blocks = df_new_set();
  df->all_blocks = df_new_set();
  df->flags = 0;
  // The extra entry keeps the request from being empty when the function has no blocks.
  df->blocks = (df_block_info *) calloc_or_exit(df->n_blocks + 1, sizeof(df_block_info));
  for (uint32_t b = 0; b < df->n_blocks; b++)
    bitmap_add_bit(df->all_blocks, b);
}

// Drops the four sets of each problem named in PROBLEMS. They are allocated together, so the in
// set stands for all four. The bits are then cleared in df->flags, so that it does not claim
// results that are gone.
static void df_free_block_sets(dataflow_record *df, int problems)
{
  for (uint32_t b = 0; b < df->n_blocks; b++) {
    df_block_info *info = &df->blocks[b];
    if ((problems & DF_REACHING_DEFS) && info->rd_in) {
      df_free_set(&info->rd_kill);
      df_free_set(&info->rd_gen);
      df_free_set(&info->rd_in);
      df_free_set(&info->rd_out);
    }
    if ((problems & DF_REACHING_USES) && info->ru_in) {
      df_free_set(&info->ru_kill);
      df_free_set(&info->ru_gen);
      df_free_set(&info->ru_in);
      df_free_set(&info->ru_out);
    }
    if ((problems & DF_LIVE_REGS) && info->lr_in) {
      df_free_set(&info->lr_def);
      df_free_set(&info->lr_use);
      df_free_set(&info->lr_in);
      df_free_set(&info->lr_out);
    }
  }
  df->flags &= ~(uint32_t) (problems & (DF_REACHING_DEFS | DF_REACHING_USES | DF_LIVE_REGS));
}

// Also works on a record that was never analysed: its pointers are null and its counts zero.
// n_blocks is left as it is, and df_setup_tables overwrites it.
static void df_release_tables(dataflow_record *df)
{
  // The sets are reached through the block table, so they must go before it does.
  if (df->blocks)
    df_free_block_sets(df, DF_REACHING_DEFS | DF_REACHING_USES | DF_LIVE_REGS);
  free(df->blocks);
  free(df->insns);
  free(df->defs);
  free(df->uses);
  free(df->regs);
  free(df->reg_def_last);
  df->blocks = nullptr;
  df->insns = nullptr;
  df->defs = df->uses = df->reg_def_last = nullptr;
  df->regs = nullptr;
  df->insn_size = df->reg_size = 0;
  df->def_count = df->def_size = df->n_defs = 0;
  df->use_count = df->use_size = df->n_uses = 0;
  df->def_mark = df->use_mark = 0;
  df_free_set(&df->modified_blocks);
  df_free_set(&df->modified_insns);
  df_free_set(&df->all_blocks);
  // A null object frees everything in the obstack, all references and links included, and leaves
  // it unusable until it is initialised again.
  if (df_obstack_ready)
    obstack_free(&df_obstack, nullptr);
  df_obstack_ready = false;
}

/* Analyses. */

static int df_widen_flags(int flags)
{
  // Adds the problems that a requested one depends on. The chains are widened before the reaching
  // problems so that the effect carries through: DF_DEF_USE_CHAINS brings in DF_REACHING_USES,
  // which then brings in DF_REG_USE_LISTS.
  if (flags & DF_USE_DEF_CHAINS)
    flags |= DF_REACHING_DEFS | DF_REG_DEF_LISTS;
  if (flags & DF_DEF_USE_CHAINS)
    flags |= DF_REACHING_USES;
  if (flags & DF_REACHING_DEFS)
    flags |= DF_REG_DEF_LISTS;
  if (flags & DF_REACHING_USES)
    flags |= DF_REG_USE_LISTS;
  if (flags & DF_REG_STATS)
    flags |= DF_LIVE_REGS;
  return flags;
}

static void df_alloc_block_sets(dataflow_record *df, int work)
{
  int stale = 0;
  if ((work & DF_LIVE_REGS) && (int) df->n_regs < reg_number_limit())
    stale |= DF_LIVE_REGS | DF_REACHING_USES;
  if ((work & DF_REACHING_USES) && df->n_uses < df->use_count)
    stale |= DF_REACHING_USES;
  if ((work & DF_REACHING_DEFS) && df->n_defs < df->def_count)
    stale |= DF_REACHING_DEFS;
  if (stale)
    df_free_block_sets(df, stale);
  // Remember how many references the sets were allocated for.
  df->n_defs = df->def_count;
  df->n_uses = df->use_count;
  for (uint32_t b = 0; b < df->n_blocks; b++) {
    df_block_info *info = &df->blocks[b];
    if ((work & DF_REACHING_DEFS) && !info->rd_in) {
      info->rd_kill = df_new_set();
      info->rd_gen = df_new_set();
      info->rd_in = df_new_set();
      info->rd_out = df_new_set();
      info->rd_valid = 0;
    }
    if ((work & DF_REACHING_USES) && !info->ru_in) {
      info->ru_kill = df_new_set();
      info->ru_gen = df_new_set();
      info->ru_in = df_new_set();
      info->ru_out = df_new_set();
      info->ru_valid = 0;
    }
    if ((work & DF_LIVE_REGS) && !info->lr_in) {
      info->lr_def = df_new_set();
      info->lr_use = df_new_set();
      info->lr_in = df_new_set();
      info->lr_out = df_new_set();
      info->lr_valid = 0;
    }
  }
}

// Numbers code insns from 1 within each block. Any other insn gets the number of the code insn
// before it, or 0 at the head: note, insn, note, insn become 0, 1, 1, 2. Numbers from different
// blocks can't be compared.
static void df_number_insns(dataflow_record *df)
{
  for (uint32_t b = 0; b < df->n_blocks; b++) {
    int luid = 0;
    DF_FOR_BLOCK_INSNS(basic_block_at((int) b), insn) {
      if (rtl_insn_code_p(insn))
        luid++;
      if ((uint32_t) insn_uid(insn) < df->insn_size)
        df->insns[insn_uid(insn)].luid = luid;
    }
  }
}

// Finds the definitions that leave each block alive and those it overrides. If a block defines r
// by ids 3 and then 7, kill becomes {3, 7} and gen ends as {7}. Kill may contain the block's own
// definitions, since the transfer adds gen after subtracting kill.
static void df_rd_local(dataflow_record *df)
{
  for (uint32_t b = 0; b < df->n_blocks; b++) {
    df_block_info *info = &df->blocks[b];
    DF_FOR_BLOCK_INSNS(basic_block_at((int) b), insn) {
      if (!rtl_insn_code_p(insn))
        continue;
      for (df_chain_link *l = df_insn_of(df, insn)->defs; l; l = l->next) {
        for (df_chain_link *d = df->regs[df_ref_regno(l->ref)].defs; d; d = d->next) {
          bitmap_add_bit(info->rd_kill, d->ref->id);
          bitmap_remove_bit(info->rd_gen, d->ref->id);
        }
        bitmap_add_bit(info->rd_gen, l->ref->id);
      }
    }
    info->rd_valid = 1;
  }
}

// Works backward so that gen ends with just the uses not preceded by a definition in the block.
// Within an insn the definitions go first; the use in r = r + 1 therefore stays in gen although it
// is also in kill.
static void df_ru_local(dataflow_record *df)
{
  for (uint32_t b = 0; b < df->n_blocks; b++) {
    df_block_info *info = &df->blocks[b];
    DF_FOR_BLOCK_INSNS_REVERSE(basic_block_at((int) b), insn) {
      if (!rtl_insn_code_p(insn))
        continue;
      df_insn_info *ii = df_insn_of(df, insn);
      for (df_chain_link *l = ii->defs; l; l = l->next)
        for (df_chain_link *u = df->regs[df_ref_regno(l->ref)].uses; u; u = u->next) {
          bitmap_add_bit(info->ru_kill, u->ref->id);
          bitmap_remove_bit(info->ru_gen, u->ref->id);
        }
      for (df_chain_link *l = ii->uses; l; l = l->next)
        bitmap_add_bit(info->ru_gen, l->ref->id);
    }
    info->ru_valid = 1;
  }
}

// The same backward scheme on register numbers in place of use ids, so it needs no register lists.
// lr_use ends with the registers read before any write in the block, lr_def with all those
// written.
static void df_live_local(dataflow_record *df)
{
  for (uint32_t b = 0; b < df->n_blocks; b++) {
    df_block_info *info = &df->blocks[b];
    DF_FOR_BLOCK_INSNS_REVERSE(basic_block_at((int) b), insn) {
      if (!rtl_insn_code_p(insn))
        continue;
      df_insn_info *ii = df_insn_of(df, insn);
      for (df_chain_link *l = ii->defs; l; l = l->next) {
        uint32_t r = (uint32_t) df_ref_regno(l->ref);
        bitmap_add_bit(info->lr_def, r);
        bitmap_remove_bit(info->lr_use, r);
      }
      for (df_chain_link *l = ii->uses; l; l = l->next)
        bitmap_add_bit(info->lr_use, (uint32_t) df_ref_regno(l->ref));
    }
    info->lr_valid = 1;
  }
}

// Counts references per register and measures lifetime as the number of code insns before which
// the register is live. Set in insn 1 and last read in insn 4 of a block, a register is live
// before insns 2, 3 and 4, which gives 3. Needs the solved lr_out.
static void df_compute_reg_stats(dataflow_record *df)
{
  bitmap live;
  bitmap_init_head(&live);
  for (uint32_t b = 0; b < df->n_blocks; b++) {
    bitmap_assign(&live, df->blocks[b].lr_out);
    DF_FOR_BLOCK_INSNS_REVERSE(basic_block_at((int) b), insn) {
      if (!rtl_insn_code_p(insn))
        continue;
      df_insn_info *ii = df_insn_of(df, insn);
      for (df_chain_link *l = ii->defs; l; l = l->next) {
        int r = df_ref_regno(l->ref);
        bitmap_remove_bit(&live, (uint32_t) r);
        df->regs[r].def_count++;
      }
      for (df_chain_link *l = ii->uses; l; l = l->next) {
        int r = df_ref_regno(l->ref);
        bitmap_add_bit(&live, (uint32_t) r);
        df->regs[r].use_count++;
      }
      bitmap_iterator it;
      uint32_t r;
      for (bitmap_iter_init(&it, &live, 0); bitmap_iter_next(&it, &r);)
        if (r < df->n_regs)
          df->regs[r].lifetime++;
    }
  }
  bitmap_make_empty(&live);
}

/* The solver. */

typedef bool (*df_transfer_fn)(bitmap *in, bitmap *out, bitmap *gen, bitmap *kill);

// Computes out = gen | (in & ~kill) and tells whether out changed, which is what makes the solver
// look at the neighbours again.
static bool df_rd_transfer(bitmap *in, bitmap *out, bitmap *gen, bitmap *kill)
{
  return bitmap_set_or_difference(out, gen, in, kill) != 0;
}

static bool df_backward_transfer(bitmap *in, bitmap *out, bitmap *gen, bitmap *kill)
{
  return bitmap_set_or_difference(in, gen, out, kill) != 0;
}

// One problem as the solver sees it: arrays of sets indexed by block, a direction and a transfer
// function. pending marks blocks whose sets must be recomputed, visited those already reached in
// the current sweep.
struct df_problem {
  bitmap **in, **out, **gen, **kill;
  int backward;
  df_transfer_fn transfer;
  bitvec *pending, *visited;
};

// Recomputes a block if it is pending, then goes on depth first to unvisited neighbours in the
// direction of flow, even when nothing changed here. A change marks neighbours pending; one
// already visited then waits for the next sweep.
static void df_solve_visit(df_problem *p, basic_block bb)
{
  uint32_t i = (uint32_t) bb->index;
  bitvec_set_bit(p->visited, i);
  if (bitvec_bit_p(p->pending, i)) {
    if (!p->backward) {
      bitmap_make_empty(p->in[i]);
      for (edge e = bb->predecessors; e; e = e->next_pred)
        if (e->source_block != entry_block)
          bitmap_operation(p->in[i], p->in[i], p->out[e->source_block->index], BITMAP_OR);
    } else {
      bitmap_make_empty(p->out[i]);
      for (edge e = bb->successors; e; e = e->next_succ)
        if (e->dest_block != exit_block)
          bitmap_operation(p->out[i], p->out[i], p->in[e->dest_block->index], BITMAP_OR);
    }
    bool changed = p->transfer(p->in[i], p->out[i], p->gen[i], p->kill[i]);
    bitvec_clear_bit(p->pending, i);
    if (changed) {
      if (!p->backward) {
        // A block looping to itself need not be marked. Its out began as gen and was merged into
        // in, so the new out adds nothing that in lacks, and another round would change neither.
        for (edge e = bb->successors; e; e = e->next_succ)
          if (e->dest_block != exit_block && e->dest_block != bb)
            bitvec_set_bit(p->pending, (uint32_t) e->dest_block->index);
      } else {
        for (edge e = bb->predecessors; e; e = e->next_pred)
          if (e->source_block != entry_block && e->source_block != bb)
            bitvec_set_bit(p->pending, (uint32_t) e->source_block->index);
      }
    }
  }
  if (!p->backward) {
    for (edge e = bb->successors; e; e = e->next_succ)
      if (e->dest_block != exit_block && e->dest_block != bb
          && !bitvec_bit_p(p->visited, (uint32_t) e->dest_block->index))
        df_solve_visit(p, e->dest_block);
  } else {
    for (edge e = bb->predecessors; e; e = e->next_pred)
      if (e->source_block != entry_block && e->source_block != bb
          && !bitvec_bit_p(p->visited, (uint32_t) e->source_block->index))
        df_solve_visit(p, e->source_block);
  }
}

// Sweeps over the blocks in priority order until none is pending. The sets only grow and are
// bounded by the number of references or registers, so this ends. PRIORITY affects the number of
// sweeps, not the result.
static void df_solve(dataflow_record *df, df_problem *p, const int *priority)
{
  uint32_t n = df->n_blocks;
  p->pending = bitvec_create(n ? n : 1);
  p->visited = bitvec_create(n ? n : 1);
  bitvec_fill_zero(p->pending);
  bitvec_fill_zero(p->visited);
  fibonacci_heap *heap = fibonacci_heap_create();
  for (uint32_t i = 0; i < n; i++) {
    fibonacci_heap_insert(heap, priority[i], basic_block_at((int) i));
    bitvec_set_bit(p->pending, i);
    // Starting from gen lets neighbours visited first already see it, so a transfer that yields
    // just gen rightly counts as no change.
    if (!p->backward)
      bitmap_assign(p->out[i], p->gen[i]);
    else
      bitmap_assign(p->in[i], p->gen[i]);
  }
  while (bitvec_lowest_bit(p->pending) >= 0) {
    while (!fibonacci_heap_empty_p(heap)) {
      auto *bb = (basic_block) fibonacci_heap_extract_min(heap);
      if (!bitvec_bit_p(p->visited, (uint32_t) bb->index))
        df_solve_visit(p, bb);
    }
    if (bitvec_lowest_bit(p->pending) < 0)
      break;
    // The heap was emptied by the sweep, so all blocks go back in; those no longer pending are
    // just passed through to reach the others.
    for (uint32_t i = 0; i < n; i++)
      fibonacci_heap_insert(heap, priority[i], basic_block_at((int) i));
    bitvec_fill_zero(p->visited);
  }
  fibonacci_heap_destroy(heap);
  free(p->pending);
  free(p->visited);
}

/* The postorder of the blocks reachable from the entry, then the
   unreachable ones by index; and the reverse completion order, the
   reachable blocks first.  Each a position per block index. */
static void df_block_positions(int *post_position, int *rc_position)
{
  int n = n_basic_blocks;
  int *post = (int *) malloc_or_exit(((size_t) n + 1) * sizeof(int));
  // Each block is pushed at most once, on top of the entry's own edge list, so n + 1 slots are
  // enough.
  auto *stack = (edge *) malloc_or_exit(((size_t) n + 1) * sizeof(edge));
  bitvec *seen = bitvec_create((uint32_t) (n ? n : 1));
  bitvec_fill_zero(seen);
  int finished = 0, depth = 0;
  if (entry_block->successors)
    stack[depth++] = entry_block->successors;
  while (depth) {
    edge e = stack[depth - 1];
    // A null top means that the successors of a block are used up. That block is the destination
    // of the edge beneath, which is finished now and then advanced. With nothing beneath, the
    // entry's own edges are done.
    if (!e) {
      depth--;
      if (depth) {
        basic_block done = stack[depth - 1]->dest_block;
        post[finished++] = done->index;
        stack[depth - 1] = stack[depth - 1]->next_succ;
      }
      continue;
    }
    basic_block dest = e->dest_block;
    if (dest == exit_block || bitvec_bit_p(seen, (uint32_t) dest->index)) {
      stack[depth - 1] = e->next_succ;
      continue;
    }
    bitvec_set_bit(seen, (uint32_t) dest->index);
    stack[depth++] = dest->successors;
  }
  int reachable = finished;
  for (int i = 0; i < reachable; i++) {
    post_position[post[i]] = i;
    rc_position[post[i]] = reachable - 1 - i;
  }
  // Unreachable blocks take the positions after the reachable ones in both orders, so each block
  // has a distinct priority below n.
  int next = reachable;
  for (int i = 0; i < n; i++)
    if (!bitvec_bit_p(seen, (uint32_t) i)) {
      post_position[i] = next;
      rc_position[i] = next;
      next++;
    }
  free(seen);
  free(stack);
  free(post);
}

/* Solves one problem whose four sets per block the members name; SETS
   has room for four arrays of them. */
typedef bitmap *df_block_info::*df_set_member;
static void df_solve_problem(dataflow_record *df, bitmap **sets, df_set_member in,
                             df_set_member out, df_set_member gen, df_set_member kill,
                             int backward, const int *priority)
{
  uint32_t n = df->n_blocks;
  // The one buffer is cut into four runs of n pointers: in, out, gen and kill. It is refilled on
  // each call, so the caller can reuse it for the next problem.
  df_problem p = {sets, sets + n, sets + 2 * n, sets + 3 * n, backward,
                  backward ? df_backward_transfer : df_rd_transfer, nullptr, nullptr};
  for (uint32_t b = 0; b < n; b++) {
    p.in[b] = df->blocks[b].*in;
    p.out[b] = df->blocks[b].*out;
    p.gen[b] = df->blocks[b].*gen;
    p.kill[b] = df->blocks[b].*kill;
  }
  df_solve(df, &p, priority);
}

// Runs the steps in the order their data requires: scan, link per insn, allocate sets, build
// register lists, then each problem followed at once by what depends on it. WORK includes the
// implied problems, FLAGS only what was asked for.
static void df_analyse_blocks(dataflow_record *df, int flags)
{
  int work = df_widen_flags(flags);
  // Must be set before the scan, which reads DF_WITH_HARD_REGS and DF_NOTE_USES from it.
  df->flags = (uint32_t) flags;
  df->def_mark = df->def_count;
  df->use_mark = df->use_count;
  df_scan_blocks(df);
  df_link_new_refs(df);
  df_alloc_block_sets(df, work);
  df_number_insns(df);
  if (work & DF_REG_DEF_LISTS)
    df_build_reg_def_lists(df);
  if (work & DF_REG_USE_LISTS)
    df_build_reg_use_lists(df);
  uint32_t n = df->n_blocks;
  int *post_position = (int *) malloc_or_exit(((size_t) n + 1) * sizeof(int));
  int *rc_position = (int *) malloc_or_exit(((size_t) n + 1) * sizeof(int));
  df_block_positions(post_position, rc_position);
  auto **sets = (bitmap **) malloc_or_exit(((size_t) n + 1) * 4 * sizeof(bitmap *));
  int to_free = 0;
  if (work & DF_REACHING_DEFS) {
    df_rd_local(df);
    df_solve_problem(df, sets, &df_block_info::rd_in, &df_block_info::rd_out,
                     &df_block_info::rd_gen, &df_block_info::rd_kill, 0, rc_position);
  }
  if (work & DF_USE_DEF_CHAINS) {
    df_build_ud_chains(df);
    // Reaching sets that were needed only to build the chains are given back below, as the caller
    // did not ask for them.
    if (!(flags & DF_REACHING_DEFS))
      to_free |= DF_REACHING_DEFS;
  }
  if (work & DF_REACHING_USES) {
    df_ru_local(df);
    df_solve_problem(df, sets, &df_block_info::ru_in, &df_block_info::ru_out,
                     &df_block_info::ru_gen, &df_block_info::ru_kill, 1, post_position);
  }
  if (work & DF_DEF_USE_CHAINS) {
    df_build_du_chains(df);
    if (!(flags & DF_REACHING_USES))
      to_free |= DF_REACHING_USES;
  }
  if (to_free)
    df_free_block_sets(df, to_free);
  if (work & DF_LIVE_REGS) {
    df_live_local(df);
    // For liveness, gen is the registers read before being written and kill the registers written.
    // It runs backward, hence in postorder, which tends to take successors first.
    df_solve_problem(df, sets, &df_block_info::lr_in, &df_block_info::lr_out,
                     &df_block_info::lr_use, &df_block_info::lr_def, 1, post_position);
  }
  if (work & DF_REG_STATS)
    df_compute_reg_stats(df);
  free(sets);
  free(post_position);
  free(rc_position);
}

/* The client entry. */

dataflow_record *df_create(void)
{
  // The zeroed record counts as not yet analysed: no blocks, null tables and null sets.
  return (dataflow_record *) calloc_or_exit(1, sizeof(dataflow_record));
}

// Returns 0 if the present results still stand and 1 after a rebuild. A rebuild frees all earlier
// references, chains and sets, so pointers into them must be fetched again.
int df_analyse(dataflow_record *df, int flags)
{
  // A record is tied to the number of blocks it was first analysed with; if blocks are added or
  // removed, the client needs a new record.
  if (df->n_blocks && df->n_blocks != (uint32_t) n_basic_blocks)
    abort_here("df");
  bool modified = false;
  if (df->modified_blocks) {
    // Only the lowest marked block matters: a single one in range is enough to rebuild everything.
    int64_t low = bitmap_lowest_bit(df->modified_blocks);
    modified = low >= 0 && low < (int64_t) df->n_blocks;
  }
  if (!modified && (uint32_t) flags == df->flags)
    return 0;
  if (df->n_blocks)
    df_release_tables(df);
  df_setup_tables(df, reg_number_limit());
  df_analyse_blocks(df, flags);
  return 1;
}

void df_mark_insn_modified(dataflow_record *df, basic_block bb, rtx insn)
{
  uint32_t uid = (uint32_t) insn_uid(insn);
  if (uid >= df->insn_size) {
    uint32_t size = df->insn_size;
    // One step may not reach the uid: from 100 entries, uid 130 needs 125 and then 156.
    while (size <= uid)
      size = df_grown_size(size);
    df->insns = (df_insn_info *) realloc_or_exit(df->insns, size * sizeof(df_insn_info));
    // The new entries are zeroed like those from calloc, so insns without references have empty
    // lists.
    memset(df->insns + df->insn_size, 0, (size - df->insn_size) * sizeof(df_insn_info));
    df->insn_size = size;
  }
  if (!df->modified_blocks)
    df->modified_blocks = df_new_set();
  if (!df->modified_insns)
    df->modified_insns = df_new_set();
  bitmap_add_bit(df->modified_blocks, (uint32_t) bb->index);
  bitmap_add_bit(df->modified_insns, uid);
}

// Deletes an insn that is not the first of its block, marks the block modified and returns the
// following insn, so that a caller can go on walking.
rtx df_insn_delete(dataflow_record *df, basic_block bb, rtx insn)
{
  if (insn == bb->first_insn)
    abort_here("df");
  // Fetched before the deletion, which may change the insn's links.
  rtx next = insn_next(insn);
  delete_insn(insn);
  df_mark_insn_modified(df, bb, insn);
  return next;
}

void df_destroy(dataflow_record *df)
{
  df_release_tables(df);
  free(df);
}
