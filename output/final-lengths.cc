/* output/final-lengths.cc: label alignments, insn lengths and addresses,
   and the branch-shortening iteration that settles them before the
   function is written. */
#include "output/output.h"
#include "config/i386/i386.h"
#include "passes/passes.h"
#include "base/base.h"

#include <stdlib.h>
#include <string.h>

enum { ALIGNMENT_LOG_LIMIT = 15 };

/* Label alignment logs by label number - label_table_first. */
static uint16_t *label_alignment_table;
static int label_table_first, label_table_limit;
/* By insn uid, below uid_table_count. */
static int *insn_length_table;
static int *insn_address_table;
static int *shortening_order_table;
static rtx *alignment_chain_table;
static int uid_table_count;
static int current_address;
static int last_measured_address;
/* Without optimisation the only readers of the lengths and addresses in
   the output are the -dp comments and the loop template of
   doloop_end_internal, so a function written without those comments
   keeps the chain shortening numbered here and measures it when a
   length or an address is first asked for. */
static rtx unmeasured_chain;

static void measure_chain(rtx first, bool numbered);

static void measure_if_deferred(void)
{
  if (!unmeasured_chain)
    return;
  rtx first = unmeasured_chain;
  unmeasured_chain = nullptr;
  measure_chain(first, true);
}

static int clamp_alignment_log(int log)
{
  if (log < 0)
    return 0;
  return log > ALIGNMENT_LOG_LIMIT ? ALIGNMENT_LOG_LIMIT : log;
}

static bool uid_in_tables_p(rtx insn)
{
  return insn_uid(insn) >= 0 && insn_uid(insn) < uid_table_count;
}

int current_insn_address_value(void)
{
  return current_address;
}

void set_current_insn_address(int address)
{
  current_address = address;
}

int insn_recorded_address(rtx insn)
{
  measure_if_deferred();
  return insn_address_table && uid_in_tables_p(insn) ? insn_address_table[insn_uid(insn)] : -1;
}

int shortening_order_of(rtx insn)
{
  if (!shortening_order_table)
    return -1;
  return uid_in_tables_p(insn) ? shortening_order_table[insn_uid(insn)] : 0;
}

int label_alignment_log(int label_number)
{
  int i = label_number - label_table_first;
  if (!label_alignment_table || i < 0 || label_number >= label_table_limit)
    return 0;
  return label_alignment_table[i];
}

int jump_table_alignment_log(rtx table)
{
  rtx pattern = insn_pattern(table);
  int size = (int) mode_bytes(rtx_mode_of(pattern));
  if (size > 16)
    size = 16;
  int log = 0;
  while (log < 5 && (1 << log) < size)
    log++;
  return (1 << log) == size ? log : 0;
}

int asm_statement_count(rtx pattern)
{
  const char *text = rtx_code_of(pattern) == ASM_INPUT
                         ? rtx_str_op(pattern, 0)
                         : unpack_asm_operands(pattern, nullptr, nullptr, nullptr, nullptr);
  int count = 1;
  for (const char *p = text ? text : ""; *p; p++)
    if (*p == ';' || *p == '\n')
      count++;
  return count;
}

/* ---- label alignments ---- */

static void make_label_table(int first, int limit)
{
  free(label_alignment_table);
  label_table_first = first;
  label_table_limit = limit;
  label_alignment_table =
      (uint16_t *) calloc_or_exit((size_t) (limit - first + 1), sizeof(uint16_t));
}

/* The alignment a block's label asks for from the block frequencies. */
static int block_label_alignment(basic_block bb, basic_block before)
{
  int64_t fall = 0, branch = 0;
  bool has_fall = false;
  for (edge e = bb->predecessors; e; e = e->next_pred) {
    int64_t f = ((int64_t) e->source_block->frequency * e->branch_probability + 5000) / 10000;
    if (e->flags & edge_fallthru) {
      has_fall = true;
      fall += f;
    } else {
      branch += f;
    }
  }
  int log = align_labels_log;
  bool hot_target = branch > 1000
                    || (before && bb->frequency > 10 * (int64_t) before->frequency
                        && before->frequency <= entry_block->frequency / 2);
  if (!has_fall && hot_target && align_jumps_log > log)
    log = align_jumps_log;
  if (has_fall && fall + branch > 1000 && branch > 5 * fall && align_loops_log > log)
    log = align_loops_log;
  return clamp_alignment_log(log);
}

void compute_label_alignments(void)
{
  make_label_table(function_first_label_number(), label_number_limit());
  if (!optimization_level || optimizing_for_size || !basic_block_info)
    return;
  for (int i = 0; i < n_basic_blocks; i++) {
    basic_block bb = basic_block_at(i);
    rtx head = bb->first_insn;
    if (!head || rtx_code_of(head) != CODE_LABEL)
      continue;
    int number = label_number(head);
    if (number < label_table_first || number >= label_table_limit)
      continue;
    label_alignment_table[number - label_table_first] =
        (uint16_t) block_label_alignment(bb, i > 0 ? basic_block_at(i - 1) : nullptr);
  }
}

/* ---- lengths ---- */

static bool asm_pattern_p(rtx pattern)
{
  return rtx_code_of(pattern) == ASM_INPUT || asm_operand_count(pattern) >= 0;
}

static int computed_insn_length(rtx insn)
{
  switch (rtx_code_of(insn)) {
  case CALL_INSN:
    return insn_default_length(insn);
  case JUMP_INSN: {
    rtx_code c = rtx_code_of(insn_pattern(insn));
    return c == ADDR_VEC || c == ADDR_DIFF_VEC ? 0 : insn_default_length(insn);
  }
  case INSN: {
    rtx pattern = insn_pattern(insn);
    rtx_code c = rtx_code_of(pattern);
    if (c == USE || c == CLOBBER)
      return 0;
    if (asm_pattern_p(pattern))
      return asm_statement_count(pattern) * insn_default_length(insn);
    if (c == SEQUENCE) {
      int sum = 0;
      for (int i = 0; i < rtx_vec_length(pattern, 0); i++)
        sum += insn_length_of(rtx_vec_elt(pattern, 0, i));
      return sum;
    }
    return insn_default_length(insn);
  }
  default:
    return 0;
  }
}

int insn_length_of(rtx insn)
{
  measure_if_deferred();
  if (insn_length_table && uid_in_tables_p(insn))
    return insn_length_table[insn_uid(insn)];
  return computed_insn_length(insn);
}

/* ---- branch reference addresses ---- */

static int alignment_slack(rtx start, rtx end, int known_log, int growth)
{
  int known = 1 << known_log, slack = 0;
  int end_order = shortening_order_of(end);
  for (rtx label = uid_in_tables_p(start) ? alignment_chain_table[insn_uid(start)] : nullptr;
       label && uid_in_tables_p(label) && shortening_order_of(label) <= end_order;
       label = alignment_chain_table[insn_uid(label)]) {
    int a = insn_address_table[insn_uid(label)] - insn_length_table[insn_uid(label)];
    int wanted = 1 << label_alignment_log(label_number(label));
    if (wanted < known)
      continue;
    slack += ((-a) ^ growth) & (wanted - known);
    known = wanted;
  }
  return slack;
}

/* The insn standing in the chain at INSN's place. */
static rtx chain_member_holding(rtx insn)
{
  rtx prev = insn_prev(insn);
  if (prev && insn_next(prev) != insn && rtl_insn_code_p(prev)
      && rtx_code_of(insn_pattern(prev)) == SEQUENCE)
    return prev;
  return insn;
}

int branch_reference_address(rtx branch)
{
  measure_if_deferred();
  if (!insn_address_table)
    return 0;
  if (rtx_code_of(branch) != JUMP_INSN)
    return current_address;
  rtx seq = chain_member_holding(branch);
  rtx dest = jump_label(branch);
  if (!dest)
    return current_address;
  if (shortening_order_of(seq) < shortening_order_of(dest))
    return last_measured_address + insn_length_of(seq) - alignment_slack(seq, dest, 0, -1);
  return current_address + alignment_slack(dest, seq, 0, -1);
}

int insn_address_of(rtx insn)
{
  return insn_recorded_address(insn);
}

/* ---- shortening ---- */

static int label_log_for_shortening(rtx label)
{
  int log = label_alignment_log(label_number(label));
  if (align_labels_log > log)
    log = align_labels_log;
  rtx next = insn_next(label);
  if (next && rtx_code_of(next) == JUMP_INSN) {
    rtx_code c = rtx_code_of(insn_pattern(next));
    if ((c == ADDR_VEC || c == ADDR_DIFF_VEC) && jump_table_alignment_log(next) > log)
      log = jump_table_alignment_log(next);
  }
  return clamp_alignment_log(log);
}

/* The alignment log of LABEL, met by the numbering walk, into the
   table; whether it is above 0. */
static bool number_label(rtx label)
{
  int number = label_number(label);
  if (number < label_table_first || number >= label_table_limit)
    return false;
  int log = label_log_for_shortening(label);
  label_alignment_table[number - label_table_first] = (uint16_t) log;
  return log > 0;
}

/* A member of the chain met by the numbering walk, other than a label:
   a line note is listed for the writing while the listing is made. */
static inline void number_other(rtx insn)
{
  if (rtx_code_of(insn) == NOTE && note_kind(insn) > 0 && line_notes_listable)
    list_line_note(insn);
}

/* Numbers the chain from FIRST; its last member.  ALIGNED: whether some
   label of the chain has an alignment log above 0. */
static rtx number_chain(rtx first, bool *aligned)
{
  int order = 1;
  rtx last = first;
  *aligned = false;
  for (rtx insn = first; insn; insn = insn_next(insn)) {
    last = insn;
    if (uid_in_tables_p(insn))
      shortening_order_table[insn_uid(insn)] = order++;
    if (rtx_code_of(insn) == CODE_LABEL)
      *aligned |= number_label(insn);
    else
      number_other(insn);
  }
  return last;
}

/* The walk goes back from LAST, the chain's last member. */
static void build_alignment_chain(rtx last)
{
  rtx slots[ALIGNMENT_LOG_LIMIT + 1] = {};
  for (rtx insn = last; insn; insn = insn_prev(insn)) {
    if (!uid_in_tables_p(insn))
      continue;
    int uid = insn_uid(insn);
    alignment_chain_table[uid] = slots[0];
    if (rtx_code_of(insn) != CODE_LABEL)
      continue;
    int n = label_alignment_log(label_number(insn));
    if (n <= 0)
      continue;
    alignment_chain_table[uid] = slots[n];
    for (int i = 0; i < n; i++)
      slots[i] = insn;
  }
}

static int fill_to_alignment(int address, int log)
{
  int unit = 1 << log;
  return (unit - (address & (unit - 1))) & (unit - 1);
}

static int initial_length(rtx insn, unsigned char *variable)
{
  rtx pattern = insn_pattern(insn);
  rtx_code c = rtx_code_of(pattern);
  if (c == ADDR_VEC || c == ADDR_DIFF_VEC)
    return rtx_vec_length(pattern, c == ADDR_DIFF_VEC) * (int) mode_bytes(rtx_mode_of(pattern));
  if (asm_pattern_p(pattern))
    return asm_statement_count(pattern) * insn_default_length(insn);
  if (c == SEQUENCE) {
    int sum = 0;
    for (int i = 0; i < rtx_vec_length(pattern, 0); i++) {
      rtx element = rtx_vec_elt(pattern, 0, i);
      int n = asm_pattern_p(insn_pattern(element))
                  ? asm_statement_count(insn_pattern(element)) * insn_default_length(element)
                  : insn_default_length(element);
      if (uid_in_tables_p(element))
        insn_length_table[insn_uid(element)] = n;
      sum += n;
    }
    return sum;
  }
  if (c == USE || c == CLOBBER)
    return 0;
  *variable = (unsigned char) (insn_variable_length_p(insn) != 0);
  return insn_default_length(insn);
}

/* NUMBER: the walk numbers the chain as number_chain would, as it goes
   (the length of an insn reads no order, and a label's alignment is set
   when the label is met, before its length reads it); the chain's last
   member then, and what ALIGNED tells in number_chain. */
template <bool number>
static rtx measure_initial_lengths(rtx first, unsigned char *variable, bool *aligned)
{
  int address = 0, order = 1;
  rtx last = first;
  if (number)
    *aligned = false;
  for (rtx insn = first; insn; insn = insn_next(insn)) {
    if (number) {
      last = insn;
      if (rtx_code_of(insn) == CODE_LABEL)
        *aligned |= number_label(insn);
      else
        number_other(insn);
    }
    if (!uid_in_tables_p(insn))
      continue;
    int uid = insn_uid(insn), length = 0;
    if (number)
      shortening_order_table[uid] = order++;
    if (rtx_code_of(insn) == CODE_LABEL) {
      int n = label_alignment_log(label_number(insn));
      if (n > 0)
        length = fill_to_alignment(address, n);
    }
    insn_address_table[uid] = address;
    if (rtl_insn_code_p(insn) && !insn_deleted_p(insn))
      length += initial_length(insn, &variable[uid]);
    insn_length_table[uid] = length;
    address += length;
  }
  return last;
}

/* One pass of the iteration; true when a length changed. */
static bool shortening_pass(rtx first, const unsigned char *variable)
{
  bool changed = false;
  int known = ALIGNMENT_LOG_LIMIT;
  current_address = 0;
  for (rtx insn = first; insn; insn = insn_next(insn)) {
    if (!uid_in_tables_p(insn))
      continue;
    int uid = insn_uid(insn);
    if (rtx_code_of(insn) == CODE_LABEL) {
      int n = label_alignment_log(label_number(insn));
      int fill = 0;
      if (n > known) {
        fill = fill_to_alignment(current_address, n);
        known = n;
        current_address += fill;
      }
      insn_length_table[uid] = fill;
      insn_address_table[uid] = current_address;
      continue;
    }
    known = 0;
    last_measured_address = insn_address_table[uid];
    insn_address_table[uid] = current_address;
    if (variable[uid] && !insn_deleted_p(insn)) {
      int length = insn_current_length(insn);
      if (length != insn_length_table[uid]) {
        insn_length_table[uid] = length;
        changed = true;
      }
    }
    current_address += insn_length_table[uid];
  }
  return changed;
}

void shorten_branches(rtx first)
{
  int limit = label_number_limit();
  if (!label_alignment_table)
    make_label_table(function_first_label_number(), limit);
  else if (limit < label_table_limit)
    abort_here("final");
  else if (limit > label_table_limit) {
    int old = label_table_limit - label_table_first + 1;
    label_alignment_table = (uint16_t *) realloc_or_exit(
        label_alignment_table, (size_t) (limit - label_table_first + 1) * sizeof(uint16_t));
    memset(label_alignment_table + old, 0,
           (size_t) (limit - label_table_limit) * sizeof(uint16_t));
    label_table_limit = limit;
  }
  release_insn_lengths();
  uid_table_count = insn_uid_limit();
  shortening_order_table = (int *) calloc_or_exit((size_t) uid_table_count, sizeof(int));
  start_line_note_listing();
  if (!optimization_level && !insn_comment_flag && !insn_detail_comment_flag) {
    bool aligned;
    number_chain(first, &aligned);
    unmeasured_chain = first;
  } else {
    measure_chain(first, false);
  }
  finish_line_note_listing(first);
}

bool insn_lengths_deferred(void)
{
  return unmeasured_chain != nullptr;
}

#if ZORB_CHECKING
/* Whether the numbering the walk of the lengths made, with LAST and
   ALIGNED, is what number_chain makes of FIRST. */
static void check_numbering(rtx first, rtx last, bool aligned)
{
  size_t orders = (size_t) uid_table_count;
  size_t labels = (size_t) (label_table_limit - label_table_first + 1);
  int *order_copy = (int *) malloc_or_exit(orders * sizeof(int) + 1);
  uint16_t *label_copy = (uint16_t *) malloc_or_exit(labels * sizeof(uint16_t));
  memcpy(order_copy, shortening_order_table, orders * sizeof(int));
  memcpy(label_copy, label_alignment_table, labels * sizeof(uint16_t));
  bool aligned_again, listable = line_notes_listable;
  line_notes_listable = false;
  rtx last_again = number_chain(first, &aligned_again);
  line_notes_listable = listable;
  if (last_again != last || aligned_again != aligned
      || memcmp(order_copy, shortening_order_table, orders * sizeof(int)) != 0
      || memcmp(label_copy, label_alignment_table, labels * sizeof(uint16_t)) != 0)
    abort_here("final");
  free(order_copy);
  free(label_copy);
}
#endif

/* The length, address and alignment chain tables of the chain from
   FIRST.  NUMBERED: number_chain numbered it (a deferred measure, after
   which the chain may have grown); else the walk of the initial lengths
   numbers it, and finds its last member and whether a label is aligned.
   With no aligned label every entry of the alignment chain is null, as
   the table is made: its walk is not run.  The alignment chain is read
   only by the shortening passes (through the current lengths), so it may
   be built after the initial lengths. */
static void measure_chain(rtx first, bool numbered)
{
  size_t n = (size_t) uid_table_count;
  insn_length_table = (int *) calloc_or_exit(n, sizeof(int));
  insn_address_table = (int *) calloc_or_exit(n, sizeof(int));
  alignment_chain_table = (rtx *) calloc_or_exit(n, sizeof(rtx));
  unsigned char *variable = (unsigned char *) calloc_or_exit(n, 1);
  rtx last;
  bool aligned = true;
  if (numbered) {
    measure_initial_lengths<false>(first, variable, nullptr);
    last = first;
    while (insn_next(last))
      last = insn_next(last);
  } else {
    last = measure_initial_lengths<true>(first, variable, &aligned);
#if ZORB_CHECKING
    check_numbering(first, last, aligned);
#endif
  }
#if ZORB_CHECKING
  {
    rtx end = first;
    while (insn_next(end))
      end = insn_next(end);
    if (end != last)
      abort_here("final");
  }
#endif
  if (aligned)
    build_alignment_chain(last);
#if ZORB_CHECKING
  else {
    build_alignment_chain(last);
    for (size_t i = 0; i < n; i++)
      if (alignment_chain_table[i])
        abort_here("final");
  }
#endif
  if (optimization_level) {
    while (shortening_pass(first, variable)) {
    }
  } else {
    shortening_pass(first, variable);
  }
  free(variable);
}

void shorten_branches(void)
{
  if (current_first_insn())
    shorten_branches(current_first_insn());
}

void release_insn_lengths(void)
{
  free(shortening_order_table);
  free(insn_length_table);
  free(insn_address_table);
  free(alignment_chain_table);
  shortening_order_table = nullptr;
  insn_length_table = nullptr;
  insn_address_table = nullptr;
  alignment_chain_table = nullptr;
  uid_table_count = 0;
  unmeasured_chain = nullptr;
}
