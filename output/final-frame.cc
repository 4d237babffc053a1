/* output/final-frame.cc: call-frame tracking while a function is written:
   how the canonical frame address is computed at each point and where the
   prologue saves registers.  The frame instructions are never written;
   the text shows the "LFB", "LCFI" and "LFE" labels of the points where
   the description changes. */
#include "output/output.h"
#include "config/i386/i386.h"
#include "expand/expand.h"
#include "passes/passes.h"
#include "toplevel/toplevel.h"

#include <string.h>

/* CFA = register + offset, or loaded from register + base when indirect. */
struct cfa_location {
  int64_t reg;
  int64_t offset;
  int64_t base_offset;
  int indirect;
};

struct queued_save {
  int regno;
  int64_t offset;
};

enum { QUEUED_SAVE_LIMIT = FIRST_PSEUDO_REGISTER * 2 };

static cfa_location cfa;                /* tracked, by hard register */
static cfa_location recorded_cfa;       /* what the recorded rules give, by column */
static int64_t store_reg = -1, store_offset;
static int64_t temp_reg = -1, temp_offset;
static int64_t pushed_args_size, recorded_args_size;
static queued_save save_queue[QUEUED_SAVE_LIMIT];
static int save_queue_length;
static int frame_label_counter;
static int frame_function_counter;
static char frame_label_text[32];

int dwarf2_frame_wanted(void)
{
  return flag_unwind_tables || flag_asynchronous_unwind_tables;
}

void frame_info_begin(void)
{
  recorded_cfa = {STACK_POINTER_REG, 8, 0, 0};
}

void frame_info_end(void) {}

static void emit_frame_label(void)
{
  snprintf(frame_label_text, sizeof frame_label_text, "*%s%ld", "LCFI",
           (long) frame_label_counter++);
  write_assembler_name(assembler_stream, frame_label_text);
  fputs(":\n", assembler_stream);
}

void frame_function_begin(void)
{
  function_begin_label = nullptr;
  if (!dwarf2_frame_wanted())
    return;
  frame_function_counter++;
  enter_function_section(function_being_compiled);
  fprintf(assembler_stream, "%s%d:\n", "LFB", frame_function_counter);
  char name[32];
  snprintf(name, sizeof name, "*%s%ld", "LFB", (long) frame_function_counter);
  function_begin_label = identifier_for_text(name);
  pushed_args_size = recorded_args_size = 0;
  /* A new function record starts from the common rules. */
  recorded_cfa = {STACK_POINTER_REG, 8, 0, 0};
}

void frame_function_end(void)
{
  char name[32];
  snprintf(name, sizeof name, "*%s%ld", "LFE", (long) frame_function_counter);
  write_assembler_name(assembler_stream, name);
  fputs(":\n", assembler_stream);
}

/* ---- recording ---- */

/* An instruction at a point: a point without a label gets a new one. */
static void record_at(bool *labelled)
{
  if (!*labelled) {
    emit_frame_label();
    *labelled = true;
  }
}

static void update_cfa(bool *labelled, const cfa_location &location)
{
  cfa = location;
  if (store_reg == location.reg && !location.indirect)
    store_offset = location.offset;
  if (location.reg < 0 || location.reg >= FIRST_PSEUDO_REGISTER)
    abort_here("dwarf2out");
  cfa_location column = location;
  column.reg = debugger_register_map[location.reg];
  const cfa_location &old = recorded_cfa;
  if (column.reg == old.reg && column.offset == old.offset && column.indirect == old.indirect
      && (!column.indirect || column.base_offset == old.base_offset))
    return;
  recorded_cfa = column;
  record_at(labelled);
}

static void record_args_size(bool *labelled, int64_t size)
{
  if (size == recorded_args_size)
    return;
  recorded_args_size = size;
  record_at(labelled);
}

static void flush_queued_saves(void)
{
  save_queue_length = 0;
}

static void queue_register_save(int regno, int64_t offset)
{
  if (save_queue_length < QUEUED_SAVE_LIMIT)
    save_queue[save_queue_length++] = {regno, offset};
}

static bool clobbers_queued_save_p(rtx insn)
{
  for (int i = 0; i < save_queue_length; i++)
    if (reg_set_by_insn_p(reg_rtx_for_regno(DImode, save_queue[i].regno), insn))
      return true;
  return false;
}

/* ---- stack adjustments ---- */

static int64_t constant_of(rtx x)
{
  if (rtx_code_of(x) != CONST_INT)
    abort_here("dwarf2out");
  return const_int_value(x);
}

static bool stack_pointer_p(rtx x)
{
  return rtx_code_of(x) == REG && reg_number(x) == STACK_POINTER_REG;
}

static int64_t stack_adjust_offset(rtx set)
{
  rtx dest = set_dest(set), src = set_src(set);
  if (stack_pointer_p(dest)) {
    rtx_code c = rtx_code_of(src);
    if ((c == PLUS || c == MINUS) && stack_pointer_p(rtx_op(src, 0))
        && rtx_code_of(rtx_op(src, 1)) == CONST_INT) {
      int64_t k = const_int_value(rtx_op(src, 1));
      return c == PLUS ? -k : k;
    }
    return 0;
  }
  if (rtx_code_of(dest) != MEM)
    return 0;
  rtx addr = mem_address(dest);
  switch (rtx_code_of(addr)) {
  case PRE_DEC:
    return stack_pointer_p(rtx_op(addr, 0)) ? mode_bytes(rtx_mode_of(dest)) : 0;
  case PRE_INC:
    return stack_pointer_p(rtx_op(addr, 0)) ? -(int64_t) mode_bytes(rtx_mode_of(dest)) : 0;
  case PRE_MODIFY:
    if (!stack_pointer_p(rtx_op(addr, 0)))
      return 0;
    return -constant_of(rtx_op(rtx_op(addr, 1), 1));
  default:
    return 0;
  }
}

static rtx call_of_pattern(rtx pattern)
{
  if (rtx_code_of(pattern) == PARALLEL)
    pattern = rtx_vec_elt(pattern, 0, 0);
  if (rtx_code_of(pattern) == SET)
    pattern = set_src(pattern);
  if (rtx_code_of(pattern) != CALL)
    abort_here("dwarf2out");
  return pattern;
}

static void stack_adjust(rtx insn)
{
  bool labelled = false;
  if (!flag_asynchronous_unwind_tables && rtx_code_of(insn) == CALL_INSN) {
    rtx call = call_of_pattern(insn_pattern(insn));
    rtx size = rtx_op(call, 1);
    if (rtx_code_of(size) == CONST_INT)
      record_args_size(&labelled, const_int_value(size));
    return;
  }
  if (!flag_asynchronous_unwind_tables && cfa.reg != STACK_POINTER_REG)
    return;
  int64_t d = 0;
  if (rtx_code_of(insn) == BARRIER) {
    d = -pushed_args_size;
  } else {
    rtx pattern = insn_pattern(insn);
    rtx_code c = rtx_code_of(pattern);
    if (c == SET)
      d = stack_adjust_offset(pattern);
    else if (c == PARALLEL || c == SEQUENCE) {
      for (int i = rtx_vec_length(pattern, 0) - 1; i >= 0; i--)
        if (rtx_code_of(rtx_vec_elt(pattern, 0, i)) == SET)
          d += stack_adjust_offset(rtx_vec_elt(pattern, 0, i));
    } else {
      return;
    }
  }
  if (d == 0)
    return;
  if (cfa.reg == STACK_POINTER_REG)
    cfa.offset += d;
  pushed_args_size += d;
  if (pushed_args_size < 0)
    pushed_args_size = 0;
  emit_frame_label();
  labelled = true;
  update_cfa(&labelled, cfa);
  record_args_size(&labelled, pushed_args_size);
}

/* ---- frame-related expressions ---- */

static int regno_of(rtx x)
{
  if (rtx_code_of(x) != REG)
    abort_here("dwarf2out");
  return reg_number(x);
}

static void set_stack_pointer(rtx src)
{
  rtx_code c = rtx_code_of(src);
  if (c != PLUS && c != MINUS && c != LO_SUM)
    abort_here("dwarf2out");
  rtx a = rtx_op(src, 0), b = rtx_op(src, 1);
  int64_t amount;
  if (rtx_code_of(b) == CONST_INT)
    amount = const_int_value(b);
  else if (rtx_code_of(b) == REG && reg_number(b) == temp_reg)
    amount = temp_offset;
  else
    abort_here("dwarf2out");
  if (rtx_code_of(a) == REG && reg_number(a) == HARD_FRAME_POINTER_REG) {
    if (cfa.reg != HARD_FRAME_POINTER_REG)
      abort_here("dwarf2out");
    cfa.reg = STACK_POINTER_REG;
  } else if (c != LO_SUM && !stack_pointer_p(a)) {
    abort_here("dwarf2out");
  }
  if (c != MINUS)
    amount = -amount;
  if (cfa.reg == STACK_POINTER_REG)
    cfa.offset += amount;
  if (store_reg == STACK_POINTER_REG)
    store_offset += amount;
}

static bool set_register_from_expression(int dest, rtx src);

static void set_register(int dest, rtx src)
{
  rtx_code c = rtx_code_of(src);
  if (c == REG) {
    if (reg_number(src) != cfa.reg)
      abort_here("dwarf2out");
    cfa.reg = dest;
    temp_reg = cfa.reg;
    temp_offset = cfa.offset;
    return;
  }
  if (dest == STACK_POINTER_REG) {
    set_stack_pointer(src);
    return;
  }
  if (!set_register_from_expression(dest, src))
    abort_here("dwarf2out");
}

/* The rows of the table whose source is an expression; false when none
   applies. */
static bool set_register_from_expression(int dest, rtx src)
{
  rtx_code c = rtx_code_of(src);
  rtx a = c == PLUS || c == MINUS || c == LO_SUM || c == IOR ? rtx_op(src, 0) : nullptr;
  rtx b = a ? rtx_op(src, 1) : nullptr;
  if (dest == HARD_FRAME_POINTER_REG && (c == PLUS || c == MINUS || c == LO_SUM)
      && rtx_code_of(a) == REG && reg_number(a) == cfa.reg) {
    int64_t k = constant_of(b);
    cfa.offset += c == MINUS ? k : -k;
    cfa.reg = HARD_FRAME_POINTER_REG;
    return true;
  }
  if ((c == PLUS || c == LO_SUM) && rtx_code_of(a) == REG && reg_number(a) == cfa.reg
      && rtx_code_of(b) == CONST_INT) {
    cfa.offset -= const_int_value(b);
    cfa.reg = dest;
    temp_reg = dest;
    temp_offset = cfa.offset;
    return true;
  }
  if ((c == PLUS || c == LO_SUM) && rtx_code_of(a) == REG && reg_number(a) == temp_reg
      && stack_pointer_p(b)) {
    if (cfa.reg != STACK_POINTER_REG)
      abort_here("dwarf2out");
    store_reg = dest;
    store_offset = cfa.offset - temp_offset;
    return true;
  }
  if (c == LO_SUM) {
    temp_reg = dest;
    temp_offset = constant_of(b);
    return true;
  }
  if (c == CONST_INT) {
    temp_reg = dest;
    temp_offset = const_int_value(src);
    return true;
  }
  if (c == IOR && rtx_code_of(a) == REG && reg_number(a) == temp_reg) {
    temp_reg = dest;
    temp_offset |= constant_of(b);
    return true;
  }
  return c == HIGH;
}

/* The offset from the CFA of a save through ADDR. */
static int64_t save_offset(rtx mem)
{
  rtx addr = mem_address(mem);
  int64_t size = mode_bytes(rtx_mode_of(mem));
  switch (rtx_code_of(addr)) {
  case PRE_MODIFY: {
    int64_t k = constant_of(rtx_op(rtx_op(addr, 1), 1));
    if (!stack_pointer_p(rtx_op(addr, 0)) || store_reg != STACK_POINTER_REG)
      abort_here("dwarf2out");
    store_offset -= k;
    if (cfa.reg == STACK_POINTER_REG)
      cfa.offset = store_offset;
    return -store_offset;
  }
  case PRE_DEC:
  case PRE_INC:
    if (!stack_pointer_p(rtx_op(addr, 0)) || store_reg != STACK_POINTER_REG)
      abort_here("dwarf2out");
    store_offset += rtx_code_of(addr) == PRE_INC ? -size : size;
    if (cfa.reg == STACK_POINTER_REG)
      cfa.offset = store_offset;
    return -store_offset;
  case PLUS:
  case MINUS:
  case LO_SUM: {
    int64_t v = constant_of(rtx_op(addr, 1));
    if (rtx_code_of(addr) == MINUS)
      v = -v;
    int r = regno_of(rtx_op(addr, 0));
    if (r == store_reg)
      return v - store_offset;
    if (r == temp_reg)
      return v - temp_offset;
    abort_here("dwarf2out");
  }
  case REG:
    if (reg_number(addr) == store_reg)
      return -store_offset;
    if (reg_number(addr) == temp_reg)
      return -temp_offset;
    abort_here("dwarf2out");
  case POST_INC: {
    if (regno_of(rtx_op(addr, 0)) != temp_reg)
      abort_here("dwarf2out");
    int64_t s = -temp_offset;
    temp_offset -= size;
    return s;
  }
  default:
    abort_here("dwarf2out");
  }
}

static void register_save(rtx mem, int r, bool *labelled)
{
  int64_t s = save_offset(mem);
  if (r != STACK_POINTER_REG && r != HARD_FRAME_POINTER_REG && r == cfa.reg) {
    if (cfa.offset == 0) {
      update_cfa(labelled, cfa);
      queue_register_save(STACK_POINTER_REG, s);
      return;
    }
    rtx addr = mem_address(mem);
    rtx base = rtx_code_of(addr) == REG ? addr : rtx_op(addr, 0);
    cfa.reg = regno_of(base);
    cfa.base_offset = s;
    cfa.indirect = 1;
    update_cfa(labelled, cfa);
    return;
  }
  update_cfa(labelled, cfa);
  queue_register_save(r, s);
}

static void frame_set(rtx set, bool *labelled)
{
  rtx dest = set_dest(set), src = set_src(set);
  if (rtx_code_of(dest) == REG) {
    set_register(reg_number(dest), src);
    update_cfa(labelled, cfa);
    return;
  }
  if (rtx_code_of(dest) == MEM && rtx_code_of(src) == REG) {
    register_save(dest, reg_number(src), labelled);
    return;
  }
  abort_here("dwarf2out");
}

static void frame_expression(rtx x, bool *labelled)
{
  rtx_code c = rtx_code_of(x);
  if (c == PARALLEL || c == SEQUENCE) {
    for (int i = 0; i < rtx_vec_length(x, 0); i++) {
      rtx e = rtx_vec_elt(x, 0, i);
      if (rtx_code_of(e) == SET && (e->frame_related || i == 0))
        frame_set(e, labelled);
    }
    return;
  }
  if (c != SET)
    abort_here("dwarf2out");
  frame_set(x, labelled);
}

static void restart_tracking(void)
{
  flush_queued_saves();
  if (recorded_cfa.reg != debugger_register_map[STACK_POINTER_REG])
    abort_here("dwarf2out");
  cfa = {STACK_POINTER_REG, recorded_cfa.offset, 0, 0};
  store_reg = STACK_POINTER_REG;
  store_offset = cfa.offset;
  temp_reg = -1;
  temp_offset = 0;
}

void dwarf2out_frame_debug(rtx insn)
{
  if (!insn) {
    restart_tracking();
    return;
  }
  if (rtx_code_of(insn) != INSN || clobbers_queued_save_p(insn))
    flush_queued_saves();
  if (!insn->frame_related) {
    if (!(target_flag_word & MASK_ACCUMULATE_OUTGOING_ARGS))
      stack_adjust(insn);
    return;
  }
  emit_frame_label();
  bool labelled = true;
  rtx note = lookup_insn_note(insn, REG_FRAME_RELATED_EXPR, nullptr);
  frame_expression(note ? list_value(note) : insn_pattern(insn), &labelled);
}

/* ---- The DWARF built-ins ---- */

rtx frame_pointer_dwarf_column_rtx(void)
{
  return make_shared_const_int(6);
}

/* Column numbers up to this one are the table's bytes. */
enum { DWARF_SIZE_TABLE_LAST_COLUMN = 16 };

void store_dwarf_register_sizes(tree address)
{
  rtx table = make_mem_rtx(BLKmode, expand_expr(address, nullptr, VOIDmode, MODIFIER_NORMAL));
  for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++) {
    int column = debugger_register_map[r];
    if (column < 0 || column > DWARF_SIZE_TABLE_LAST_COLUMN)
      continue;
    rtx byte = mem_at_offset(table, QImode, column, 1, 1);
    emit_move_insn(byte, make_shared_const_int(mode_bytes(register_raw_mode[r])));
  }
}
