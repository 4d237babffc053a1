/* output/final-frame.cc: call-frame tracking while a function is written:
   how the canonical frame address (CFA) is computed at each point and
   where the prologue saves registers, kept as DWARF call-frame
   instructions per function.  The instructions stay in memory; the text
   shows the "LFB", "LCFI" and "LFE" labels of the points where the
   description changes. */
#include "output/output.h"
#include "output/frame-internal.h"
#include "config/i386/i386.h"
#include "expand/expand.h"
#include "passes/passes.h"
#include "base/base.h"

#include <string.h>

/* ---- Names of the DWARF location operations ---- */

static const char *const location_op_names[] = {
  nullptr, nullptr, nullptr, "DW_OP_addr", nullptr, nullptr, "DW_OP_deref", nullptr,
  "DW_OP_const1u", "DW_OP_const1s", "DW_OP_const2u", "DW_OP_const2s", "DW_OP_const4u",
  "DW_OP_const4s", "DW_OP_const8u", "DW_OP_const8s", "DW_OP_constu", "DW_OP_consts",
  "DW_OP_dup", "DW_OP_drop", "DW_OP_over", "DW_OP_pick", "DW_OP_swap", "DW_OP_rot",
  "DW_OP_xderef", "DW_OP_abs", "DW_OP_and", "DW_OP_div", "DW_OP_minus", "DW_OP_mod",
  "DW_OP_mul", "DW_OP_neg", "DW_OP_not", "DW_OP_or", "DW_OP_plus", "DW_OP_plus_uconst",
  "DW_OP_shl", "DW_OP_shr", "DW_OP_shra", "DW_OP_xor", "DW_OP_bra", "DW_OP_eq", "DW_OP_ge",
  "DW_OP_gt", "DW_OP_le", "DW_OP_lt", "DW_OP_ne", "DW_OP_skip",
};

/* The DWARF name of location operation OP. */
const char *location_op_name(int op)
{
  // One buffer for each family, so a returned numbered name lasts until the next request from the
  // same family.
  static char numbered[3][24];
  static const char *const families[] = {"DW_OP_lit", "DW_OP_reg", "DW_OP_breg"};
  // Null slots inside the table fall through to the unknown name at the end.
  if (op >= 0 && op < (int) (sizeof location_op_names / sizeof location_op_names[0])
      && location_op_names[op])
    return location_op_names[op];
  if (op >= DW_OP_lit0 && op < DW_OP_regx) {
    // The three families follow each other with 32 operations each: DW_OP_breg0 + 7 lies 71 past
    // DW_OP_lit0, giving family 2 and number 7, "DW_OP_breg7".
    int family = (op - DW_OP_lit0) / 32;
    snprintf(numbered[family], sizeof numbered[family], "%s%d", families[family],
             (op - DW_OP_lit0) % 32);
    return numbered[family];
  }
  switch (op) {
  case DW_OP_regx: return "DW_OP_regx";
  case DW_OP_fbreg: return "DW_OP_fbreg";
  case DW_OP_bregx: return "DW_OP_bregx";
  case DW_OP_piece: return "DW_OP_piece";
  case DW_OP_deref_size: return "DW_OP_deref_size";
  case DW_OP_xderef_size: return "DW_OP_xderef_size";
  case DW_OP_nop: return "DW_OP_nop";
  default: return "DW_OP_<unknown>";
  }
}

/* ---- Tracking state ---- */

cfa_location cfa;                       /* by hard register */
// The register that saves are stored through, with the CFA at this register plus cfa_store_offset.
// The value -1 stands for none and matches no hard register.
uint64_t cfa_store_reg = (uint64_t) -1;
int64_t cfa_store_offset;
// A register the prologue uses for intermediate values. Its offset is either a constant loaded
// into it or its distance to the CFA, depending on which branch of set_register set it.
uint64_t cfa_temp_reg = (uint64_t) -1;
int64_t cfa_temp_offset;
// Bytes of arguments now pushed; dwarf2out_stack_adjust keeps it from going below zero.
int64_t pushed_args_size;
// The size last recorded, kept so that record_args_size adds nothing when it has not changed.
int64_t recorded_args_size;
// Null for a function compiled without frame information.
tree function_begin_label;

/* A register save waiting until the register changes or the next call,
   barrier, jump or function start. */
struct queued_register_save {
  queued_register_save *next;
  rtx reg;
  // Relative to the CFA, thus negative for a slot below it.
  int64_t save_offset;
};
// Newest first, and flushed in that order. All entries are recorded at the label of the last one
// queued.
static queued_register_save *queued_saves;
static const char *last_queued_save_label;

// Both counters run on through the file, which keeps the labels of different functions apart.
static int frame_label_counter;
static int frame_function_counter;
/* The text of the last "LCFI" label, the label of the instructions
   recorded at its point. */
static char frame_label_text[32];

// Instructions that hold at the start of every function, recorded with a null label.
frame_instruction *common_frame_instructions;
frame_record *frame_records;
int frame_record_count;
static int frame_record_capacity;
enum { FRAME_RECORD_START = 256 };

/* What the instructions recorded so far give: of the common list alone,
   and of the common list followed by the last function record's.  Each
   is brought up to date as an instruction is appended, so current_cfa
   reads it instead of walking the lists. */
static cfa_location common_cfa_state, function_cfa_state;

int dwarf2_frame_wanted_p(void)
{
  return flag_unwind_tables != 0;
}

/* ---- Location expressions ---- */

static int sleb128_length(int64_t value)
{
  // Stops once the remaining bits merely repeat the sign shown by bit 6 of the last byte: 63 and
  // -64 take one byte, but 64 takes two, as its bit 6 would read as a minus sign.
  int n = 0;
  for (;;) {
    int byte = (int) (value & 0x7f);
    value >>= 7;
    n++;
    if ((value == 0 && !(byte & 0x40)) || (value == -1 && (byte & 0x40)))
      return n;
  }
}

static int location_operand_length(location_operand_kind kind, int64_t value)
{
  switch (kind) {
  case location_operand_unsigned: return dw2_uleb128_length((uint64_t) value);
  case location_operand_signed: return sleb128_length(value);
  default: return 0;
  }
}

/* Appends one operation to the expression at *TAIL. */
static location_op **append_location_op(location_op **tail, int64_t start, int opcode,
                                        location_operand_kind kind1, int64_t value1,
                                        location_operand_kind kind2, int64_t value2)
{
  // Lives on the permanent obstack, like the frame instruction that will point to it. The returned
  // address of its next field is where the following operation is linked.
  location_op *op = (location_op *) permanent_alloc(sizeof *op);
  *op = {nullptr, opcode, kind1, value1, kind2, value2, start};
  *tail = op;
  return &op->next;
}

static int64_t location_op_end(const location_op *op)
{
  // One byte for the opcode, then the operands; this is the starting offset of the next operation.
  return op->offset + 1 + location_operand_length(op->operand1_kind, op->operand1)
         + location_operand_length(op->operand2_kind, op->operand2);
}

location_op *build_cfa_loc(const cfa_location &location)
{
  // A CFA that is a plain register plus offset is described by the simpler instructions that
  // update_cfa chooses, not by an expression.
  if (!location.indirect)
    abort_with_location("dwarf2out", __LINE__, "build_cfa_loc");
  location_op *head = nullptr, **tail = &head, *last;
  int64_t column = (int64_t) location.reg;
  // Registers up to 31 have opcodes of their own, higher ones carry the number as an operand.
  // Column 6 with base offset -8 and offset 16 gives breg6 -8 at 0, deref at 2 and plus_uconst 16
  // at 3.
  if (location.base_offset != 0) {
    if (column <= 31)
      tail = append_location_op(tail, 0, DW_OP_breg0 + (int) column, location_operand_signed,
                                location.base_offset, location_operand_none, 0);
    else
      tail = append_location_op(tail, 0, DW_OP_bregx, location_operand_unsigned, column,
                                location_operand_signed, location.base_offset);
  } else if (column <= 31) {
    tail = append_location_op(tail, 0, DW_OP_reg0 + (int) column, location_operand_none, 0,
                              location_operand_none, 0);
  } else {
    tail = append_location_op(tail, 0, DW_OP_regx, location_operand_unsigned, column,
                              location_operand_none, 0);
  }
  last = head;
  tail = append_location_op(tail, location_op_end(last), DW_OP_deref, location_operand_none, 0,
                            location_operand_none, 0);
  last = last->next;
  if (location.offset != 0)
    append_location_op(tail, location_op_end(last), DW_OP_plus_uconst,
                       location_operand_unsigned, location.offset, location_operand_none, 0);
  return head;
}

// Reads back the operations that build_cfa_loc makes, so that a recorded expression can be
// compared with a new CFA. The register in the result is a debugger column; any other operation is
// an internal error.
cfa_location cfa_from_location_expression(const location_op *expression)
{
  cfa_location location = {(uint64_t) -1, 0, 0, 0};
  for (const location_op *op = expression; op; op = op->next) {
    int code = op->opcode;
    if (code >= DW_OP_reg0 && code <= DW_OP_reg0 + 31)
      location.reg = (uint64_t) (code - DW_OP_reg0);
    else if (code >= DW_OP_breg0 && code <= DW_OP_breg0 + 31) {
      location.reg = (uint64_t) (code - DW_OP_breg0);
      location.base_offset = op->operand1;
    } else if (code == DW_OP_regx)
      location.reg = (uint64_t) op->operand1;
    else if (code == DW_OP_bregx) {
      location.reg = (uint64_t) op->operand1;
      location.base_offset = op->operand2;
    } else if (code == DW_OP_deref)
      location.indirect = 1;
    else if (code == DW_OP_plus_uconst)
      location.offset = op->operand1;
    else
      report_internal_error("DW_LOC_OP %s not implemented\n", location_op_name(code));
  }
  return location;
}

/* ---- Recording ---- */

/* The effect of one instruction on a CFA computed from a list. */
static void apply_frame_instruction(cfa_location *location, const frame_instruction *insn)
{
  // Register saves, label advances and argument sizes leave the CFA as it is and take the default
  // case.
  switch (insn->opcode) {
  case DW_CFA_def_cfa:
    location->reg = insn->operand1.column;
    location->offset = insn->operand2.offset;
    break;
  case DW_CFA_def_cfa_register:
    location->reg = insn->operand1.column;
    break;
  case DW_CFA_def_cfa_offset:
    location->offset = insn->operand1.offset;
    break;
  case DW_CFA_def_cfa_expression:
    *location = cfa_from_location_expression(insn->operand1.location);
    break;
  default:
    break;
  }
}

static const cfa_location no_cfa = {(uint64_t) -1, 0, 0, 0};

// The register here is a debugger column, whereas the global cfa holds a hard register number;
// convert before comparing the two.
cfa_location current_cfa(void)
{
  return frame_record_count ? function_cfa_state : common_cfa_state;
}

static frame_instruction *new_frame_instruction(int opcode)
{
  frame_instruction *insn = (frame_instruction *) permanent_alloc(sizeof *insn);
  memset(insn, 0, sizeof *insn);
  insn->opcode = opcode;
  return insn;
}

// Walks to the end on each append; used for the common list, while function records keep a tail
// pointer.
static void append_to_list(frame_instruction **list, frame_instruction *insn)
{
  while (*list)
    list = &(*list)->next;
  *list = insn;
}

/* The ":" and line end after a label's name, two characters put into
   the stream's buffer. */
static void end_label_line(void)
{
  put_char(':', assembler_stream);
  put_char('\n', assembler_stream);
}

static void emit_frame_label(void)
{
  // Overwrites the previous label text, so whoever keeps a label beyond this point needs a copy.
  internal_label_name(frame_label_text, "LCFI", (long) frame_label_counter++);
  write_assembler_name(assembler_stream, frame_label_text);
  end_label_line();
}

// The label chooses the destination: null means the common list, an empty string makes a new label
// at the current point of the output, and other text names a label already written. The last two
// need an open function record.
void record_frame_instruction(const char *label, frame_instruction *insn)
{
  if (!label) {
    append_to_list(&common_frame_instructions, insn);
    apply_frame_instruction(&common_cfa_state, insn);
    return;
  }
  if (frame_record_count == 0)
    abort_with_location("dwarf2out", __LINE__, "record_frame_instruction");
  frame_record *record = &frame_records[frame_record_count - 1];
  if (*label == 0) {
    emit_frame_label();
    label = frame_label_text;
  }
  // Instructions at the same label share one advance. The text is compared, not the pointer,
  // because successive labels reuse the same buffer; for the same reason the record keeps a pooled
  // copy.
  if (!record->current_label || strcmp(record->current_label, label) != 0) {
    record->current_label = pool_string_copy(label, (int64_t) strlen(label));
    frame_instruction *advance = new_frame_instruction(DW_CFA_advance_loc4);
    advance->operand1.label = record->current_label;
    *record->last_instruction = advance;
    record->last_instruction = &advance->next;
  }
  *record->last_instruction = insn;
  record->last_instruction = &insn->next;
  // The advance needs no such step, since it moves the location and not the CFA.
  apply_frame_instruction(&function_cfa_state, insn);
}

static uint64_t column_of(uint64_t regno)
{
  // The debugger map covers hard registers only, so a pseudo register must not get this far.
  if (regno >= (uint64_t) FIRST_PSEUDO_REGISTER)
    abort_with_location("dwarf2out", __LINE__, "column_of");
  return (uint64_t) (int64_t) debugger_register_map[regno];
}

void update_cfa(const char *label, const cfa_location &location)
{
  cfa = location;
  // When saves go through the CFA register itself, both distances are the same and must move
  // together.
  if (cfa_store_reg == location.reg && !location.indirect)
    cfa_store_offset = location.offset;
  cfa_location column = location;
  column.reg = column_of(location.reg);
  cfa_location old = current_cfa();
  // Nothing is recorded for an unchanged CFA. The base offset has a meaning only for an indirect
  // one, so it is compared only then.
  if (column.reg == old.reg && column.offset == old.offset
      && column.indirect == old.indirect
      && (!column.indirect || column.base_offset == old.base_offset))
    return;
  frame_instruction *insn;
  // The shortest sufficient instruction is chosen. After a push takes the CFA from sp+8 to sp+16,
  // only the offset is recorded; after a copy of sp to the frame pointer, only the register.
  if (column.reg == old.reg && !column.indirect) {
    insn = new_frame_instruction(DW_CFA_def_cfa_offset);
    insn->operand1.offset = column.offset;
  } else if (column.offset == old.offset && old.reg != (uint64_t) -1 && !column.indirect) {
    // Changing the register alone requires an earlier definition to take the offset from, hence
    // the test for -1 above.
    insn = new_frame_instruction(DW_CFA_def_cfa_register);
    insn->operand1.column = column.reg;
  } else if (!column.indirect) {
    insn = new_frame_instruction(DW_CFA_def_cfa);
    insn->operand1.column = column.reg;
    insn->operand2.offset = column.offset;
  } else {
    insn = new_frame_instruction(DW_CFA_def_cfa_expression);
    insn->operand1.location = build_cfa_loc(column);
  }
  record_frame_instruction(label, insn);
}

void define_cfa(const char *label, uint64_t regno, int64_t offset)
{
  update_cfa(label, {regno, offset, 0, 0});
}

// A source of -1 means the register was saved in memory at offset from the CFA; otherwise it was
// saved in the source column.
void record_register_save(const char *label, uint64_t column, uint64_t source, int64_t offset)
{
  frame_instruction *insn;
  if (source == (uint64_t) -1) {
    // Offsets are stored in units of -8, so a save at CFA-16 becomes 2. A save above the CFA gives
    // a negative factor, which needs the signed opcode.
    int64_t factored = offset / -8;
    insn = new_frame_instruction(column < 64 ? DW_CFA_offset : DW_CFA_offset_extended);
    if (factored < 0)
      insn->opcode = DW_CFA_offset_extended_sf;
    insn->operand1.column = column;
    insn->operand2.offset = factored;
  } else if (source == column) {
    // A register that stays in its own column needs no instruction.
    return;
  } else {
    insn = new_frame_instruction(DW_CFA_register);
    insn->operand1.column = column;
    insn->operand2.column = source;
  }
  record_frame_instruction(label, insn);
}

static bool stack_pointer_p(rtx x)
{
  return rtx_code_of(x) == REG && reg_number(x) == STACK_POINTER_REG;
}

static int64_t constant_of(rtx x)
{
  if (rtx_code_of(x) != CONST_INT)
    abort_with_location("dwarf2out", __LINE__, "constant_of");
  return const_int_value(x);
}

// Describes where the return address is on entry. The location is given relative to the stack
// pointer, so the CFA must already be defined for the final subtraction.
void initial_return_save(rtx location)
{
  uint64_t source = (uint64_t) -1;
  int64_t offset = 0;
  switch (rtx_code_of(location)) {
  case REG:
    source = column_of((uint64_t) reg_number(location));
    break;
  case MEM: {
    rtx addr = mem_address(location);
    switch (rtx_code_of(addr)) {
    case REG:
      if (!stack_pointer_p(addr))
        abort_with_location("dwarf2out", __LINE__, "initial_return_save");
      break;
    case PLUS:
    case MINUS:
      if (!stack_pointer_p(rtx_op(addr, 0)))
        abort_with_location("dwarf2out", __LINE__, "initial_return_save");
      offset = constant_of(rtx_op(addr, 1));
      if (rtx_code_of(addr) == MINUS)
        offset = -offset;
      break;
    default:
      abort_with_location("dwarf2out", __LINE__, "initial_return_save");
    }
    break;
  }
  case PLUS:
    // The constant is merely checked to be one; the save is described by the expression without
    // it.
    constant_of(rtx_op(location, 1));
    initial_return_save(rtx_op(location, 0));
    return;
  default:
    abort_with_location("dwarf2out", __LINE__, "initial_return_save");
  }
  // With the return address at sp+0 and the CFA at sp+8, the offset passed is -8.
  record_register_save(nullptr, DWARF_RETURN_ADDRESS_COLUMN, source,
                       offset - current_cfa().offset);
}

void record_args_size(const char *label, int64_t size)
{
  // Repeated sizes are common, as successive calls often take the same arguments area.
  if (size == recorded_args_size)
    return;
  recorded_args_size = size;
  frame_instruction *insn = new_frame_instruction(DW_CFA_VORN_args_size);
  insn->operand1.offset = size;
  record_frame_instruction(label, insn);
}

/* ---- Queued saves ---- */

static void queue_register_save(const char *label, rtx reg, int64_t offset)
{
  queued_register_save *q = (queued_register_save *) permanent_alloc(sizeof *q);
  *q = {queued_saves, reg, offset};
  queued_saves = q;
  last_queued_save_label = label;
}

static void flush_queued_register_saves(void)
{
  // Used when the saved registers are about to lose their old values, or control may leave; a save
  // need not be described before that.
  for (queued_register_save *q = queued_saves; q; q = q->next)
    record_register_save(last_queued_save_label, column_of((uint64_t) reg_number(q->reg)),
                         (uint64_t) -1, q->save_offset);
  queued_saves = nullptr;
  last_queued_save_label = nullptr;
}

static bool clobbers_queued_save_p(rtx insn)
{
  for (queued_register_save *q = queued_saves; q; q = q->next)
    if (reg_set_by_insn_p(q->reg, insn))
      return true;
  return false;
}

/* ---- File and function ---- */

void frame_info_begin(void)
{
  frame_record_capacity = FRAME_RECORD_START;
  frame_records =
      (frame_record *) permanent_alloc_zeroed(FRAME_RECORD_START, sizeof *frame_records);
  frame_record_count = 0;
  common_frame_instructions = nullptr;
  common_cfa_state = function_cfa_state = no_cfa;
  queued_saves = nullptr;
  last_queued_save_label = nullptr;
  // On entry the call has pushed an 8-byte return address, so the CFA is sp+8. This must come
  // before initial_return_save, which subtracts the CFA's offset.
  define_cfa(nullptr, STACK_POINTER_REG, 8);
  initial_return_save(make_mem_rtx(DImode, stack_pointer_rtx()));
}

void frame_info_end(void) {}

/* The table doubles when full: grown by a fixed step, each function
   past a step's end would copy every record again into a new block of
   the permanent obstack, which keeps the old ones (on 16,000 functions,
   15 MB of copies). */
static void open_frame_record(void)
{
  if (frame_record_count == frame_record_capacity) {
    int capacity = 2 * frame_record_capacity;
    frame_record *grown = (frame_record *) permanent_alloc_zeroed((size_t) capacity,
                                                                  sizeof *grown);
    memcpy(grown, frame_records, (size_t) frame_record_count * sizeof *grown);
    // An empty record's tail pointer points into the record itself and would still refer to the
    // old table after the copy. Tails of other records point into instructions, which do not move.
    for (int i = 0; i < frame_record_count; i++)
      if (frame_records[i].last_instruction == &frame_records[i].instructions)
        grown[i].last_instruction = &grown[i].instructions;
    frame_records = grown;
    frame_record_capacity = capacity;
  }
  frame_record *record = &frame_records[frame_record_count++];
  record->instructions = nullptr;
  // The tail is the address of the link to fill next, so the first append needs no special case.
  record->last_instruction = &record->instructions;
  record->current_label = nullptr;
  // Each function starts from the common description, not from the state in which the previous
  // function ended.
  function_cfa_state = common_cfa_state;
}

void frame_function_begin(void)
{
  // Cleared before the early return, so that no label of an earlier function remains.
  function_begin_label = nullptr;
  if (!dwarf2_frame_wanted_p())
    return;
  /* A file whose start did not set the tables up (a lone function). */
  if (!frame_records)
    frame_info_begin();
  frame_function_counter++;
  enter_function_section(function_being_compiled);
  char name[32];
  internal_label_name(name, "LFB", (long) frame_function_counter);
  fputs(name + 1, assembler_stream);
  end_label_line();
  function_begin_label = identifier_for_text(name);
  open_frame_record();
  pushed_args_size = recorded_args_size = 0;
}

void frame_function_end(void)
{
  char name[32];
  // Uses the number that frame_function_begin took, so that LFB and LFE labels pair up.
  internal_label_name(name, "LFE", (long) frame_function_counter);
  write_assembler_name(assembler_stream, name);
  end_label_line();
}

/* ---- Stack adjustments ---- */

static int64_t stack_adjust_offset(rtx set)
{
  // The result is the number of bytes the stack grows downward: sp = sp - 24 gives 24, sp = sp +
  // 16 gives -16, and an 8-byte push gives 8. Sets of another form count as 0.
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
    // The address holds the new pointer value as a sum, so a constant of -32 means growth by 32.
    return -constant_of(rtx_op(rtx_op(addr, 1), 1));
  default:
    return 0;
  }
}

static rtx call_of_pattern(rtx pattern)
{
  // A call may stand first in a PARALLEL and may be the source of a SET when it returns a value;
  // both wrappers are taken off in that order.
  if (rtx_code_of(pattern) == PARALLEL)
    pattern = rtx_vec_elt(pattern, 0, 0);
  if (rtx_code_of(pattern) == SET)
    pattern = set_src(pattern);
  if (rtx_code_of(pattern) != CALL)
    abort_with_location("dwarf2out", __LINE__, "dwarf2out_stack_adjust");
  return pattern;
}

void dwarf2out_stack_adjust(rtx insn)
{
  // Unwinding is then needed only at calls, so the argument size stated by the call itself is
  // enough.
  if (!flag_asynchronous_unwind_tables && rtx_code_of(insn) == CALL_INSN) {
    rtx size = rtx_op(call_of_pattern(insn_pattern(insn)), 1);
    if (rtx_code_of(size) == CONST_INT)
      record_args_size("", const_int_value(size));
    return;
  }
  // Once the CFA is found through another register, stack pointer changes no longer affect it.
  if (!flag_asynchronous_unwind_tables && cfa.reg != (uint64_t) STACK_POINTER_REG)
    return;
  int64_t d = 0;
  if (rtx_code_of(insn) == BARRIER) {
    // Control does not pass a barrier, so arguments still pushed before it do not count for the
    // code after it.
    d = -pushed_args_size;
  } else {
    rtx pattern = insn_pattern(insn);
    rtx_code c = rtx_code_of(pattern);
    if (c == SET)
      d = stack_adjust_offset(pattern);
    else if (c == PARALLEL || c == SEQUENCE) {
      // The adjustments are summed, so the order of the walk does not matter.
      for (int i = rtx_vec_length(pattern, 0) - 1; i >= 0; i--)
        if (rtx_code_of(rtx_vec_elt(pattern, 0, i)) == SET)
          d += stack_adjust_offset(rtx_vec_elt(pattern, 0, i));
    } else {
      return;
    }
  }
  if (d == 0)
    return;
  if (cfa.reg == (uint64_t) STACK_POINTER_REG)
    cfa.offset += d;
  pushed_args_size += d;
  // Pops can exceed the pushes counted here, for instance when the function releases its own
  // frame.
  if (pushed_args_size < 0)
    pushed_args_size = 0;
  // A single label serves both records, so the CFA and the argument size change at the same point.
  emit_frame_label();
  update_cfa(frame_label_text, cfa);
  record_args_size(frame_label_text, pushed_args_size);
}

/* ---- Frame-related expressions ---- */

[[noreturn]] static void frame_expression_fault(int line)
{
  abort_with_location("dwarf2out", line, "dwarf2out_frame_debug_expr");
}

static uint64_t regno_of(rtx x)
{
  if (rtx_code_of(x) != REG)
    frame_expression_fault(__LINE__);
  return (uint64_t) reg_number(x);
}

static bool reg_is_p(rtx x, uint64_t regno)
{
  return rtx_code_of(x) == REG && (uint64_t) reg_number(x) == regno;
}

/* A SET of the stack pointer from (a +/- b). */
static void set_stack_pointer(rtx src)
{
  rtx_code c = rtx_code_of(src);
  if (c != PLUS && c != MINUS && c != LO_SUM)
    frame_expression_fault(__LINE__);
  rtx a = rtx_op(src, 0), b = rtx_op(src, 1);
  int64_t amount = 0;
  if (rtx_code_of(b) == CONST_INT)
    amount = const_int_value(b);
  else if (reg_is_p(b, cfa_temp_reg))
    amount = cfa_temp_offset;
  else
    frame_expression_fault(__LINE__);
  // Setting sp from the frame pointer makes sp the CFA register again; the amount is then applied
  // to the offset below.
  if (reg_is_p(a, HARD_FRAME_POINTER_REG)) {
    if (cfa.reg != (uint64_t) HARD_FRAME_POINTER_REG)
      frame_expression_fault(__LINE__);
    cfa.reg = STACK_POINTER_REG;
  } else if (c != LO_SUM && !stack_pointer_p(a)) {
    frame_expression_fault(__LINE__);
  }
  // From here the amount is the stack's growth: sp = sp + (-32) gives 32, and a CFA at sp+16
  // becomes sp+48.
  if (c != MINUS)
    amount = -amount;
  if (cfa.reg == (uint64_t) STACK_POINTER_REG)
    cfa.offset += amount;
  if (cfa_store_reg == (uint64_t) STACK_POINTER_REG)
    cfa_store_offset += amount;
}

/* A SET of register DEST from SRC: the rows of the register table. */
static void set_register(uint64_t dest, rtx src)
{
  rtx_code c = rtx_code_of(src);
  if (c == REG) {
    // Only a copy of the CFA register is understood. The offset stays, since both registers hold
    // the same value.
    if ((uint64_t) reg_number(src) != cfa.reg)
      frame_expression_fault(__LINE__);
    cfa.reg = dest;
    cfa_temp_reg = cfa.reg;
    cfa_temp_offset = cfa.offset;
    return;
  }
  // Must precede the general sums below, which would make the change without adjusting
  // cfa_store_offset.
  if (dest == (uint64_t) STACK_POINTER_REG) {
    set_stack_pointer(src);
    return;
  }
  bool sum = c == PLUS || c == LO_SUM;
  if (dest == (uint64_t) HARD_FRAME_POINTER_REG && (sum || c == MINUS)) {
    if (!frame_pointer_required || !reg_is_p(rtx_op(src, 0), cfa.reg))
      frame_expression_fault(__LINE__);
    int64_t k = constant_of(rtx_op(src, 1));
    // If the CFA is sp+48 and the frame pointer is set to sp+32, the CFA is then the frame pointer
    // plus 16.
    cfa.offset += c == MINUS ? k : -k;
    cfa.reg = HARD_FRAME_POINTER_REG;
    return;
  }
  // The same arithmetic for any other destination, which also becomes the temporary register, so
  // that saves through it can be placed.
  if (sum && reg_is_p(rtx_op(src, 0), cfa.reg) && rtx_code_of(rtx_op(src, 1)) == CONST_INT) {
    cfa.offset -= const_int_value(rtx_op(src, 1));
    cfa.reg = dest;
    cfa_temp_reg = dest;
    cfa_temp_offset = cfa.offset;
    return;
  }
  if (sum && reg_is_p(rtx_op(src, 0), cfa_temp_reg) && stack_pointer_p(rtx_op(src, 1))) {
    if (cfa.reg != (uint64_t) STACK_POINTER_REG)
      frame_expression_fault(__LINE__);
    // The destination is sp plus the constant in the temporary register. With the CFA at sp+120
    // and a constant of 100, the store register lies 20 below the CFA.
    cfa_store_reg = dest;
    cfa_store_offset = cfa.offset - cfa_temp_offset;
    return;
  }
  if (c == LO_SUM) {
    cfa_temp_reg = dest;
    cfa_temp_offset = constant_of(rtx_op(src, 1));
    return;
  }
  if (c == CONST_INT) {
    cfa_temp_reg = dest;
    cfa_temp_offset = const_int_value(src);
    return;
  }
  if (c == IOR && reg_is_p(rtx_op(src, 0), cfa_temp_reg)) {
    cfa_temp_reg = dest;
    // The constant was built in two steps; this adds its low bits to what the register already
    // holds.
    cfa_temp_offset |= constant_of(rtx_op(src, 1));
    return;
  }
  // A HIGH changes no state, because the LO_SUM that completes the value supplies the whole
  // constant.
  if (c != HIGH)
    frame_expression_fault(__LINE__);
}

/* The offset from the CFA of a save through MEM's address. */
static int64_t save_offset(rtx mem)
{
  rtx addr = mem_address(mem);
  int64_t size = mode_bytes(rtx_mode_of(mem));
  switch (rtx_code_of(addr)) {
  case PRE_MODIFY: {
    int64_t k = constant_of(rtx_op(rtx_op(addr, 1), 1));
    if (!stack_pointer_p(rtx_op(addr, 0)) || cfa_store_reg != (uint64_t) STACK_POINTER_REG)
      frame_expression_fault(__LINE__);
    // The constant is negative when space is made: -16 takes a store offset of 8 to 24, and the
    // save is at CFA-24.
    cfa_store_offset -= k;
    if (cfa.reg == (uint64_t) STACK_POINTER_REG)
      cfa.offset = cfa_store_offset;
    return -cfa_store_offset;
  }
  case PRE_DEC:
  case PRE_INC:
    if (!stack_pointer_p(rtx_op(addr, 0)) || cfa_store_reg != (uint64_t) STACK_POINTER_REG)
      frame_expression_fault(__LINE__);
    // The pointer moves before the store. An 8-byte push with a store offset of 8 makes it 16, and
    // the register lies at CFA-16; a CFA based on sp follows.
    cfa_store_offset += rtx_code_of(addr) == PRE_INC ? -size : size;
    if (cfa.reg == (uint64_t) STACK_POINTER_REG)
      cfa.offset = cfa_store_offset;
    return -cfa_store_offset;
  case PLUS:
  case MINUS:
  case LO_SUM: {
    int64_t v = constant_of(rtx_op(addr, 1));
    if (rtx_code_of(addr) == MINUS)
      v = -v;
    uint64_t r = regno_of(rtx_op(addr, 0));
    // With a store offset of 48, a save at address register+32 lies at CFA-16. The store register
    // is tried before the temporary one.
    if (r == cfa_store_reg)
      return v - cfa_store_offset;
    if (r == cfa_temp_reg)
      return v - cfa_temp_offset;
    frame_expression_fault(__LINE__);
  }
  case REG:
    if (reg_is_p(addr, cfa_store_reg))
      return -cfa_store_offset;
    if (reg_is_p(addr, cfa_temp_reg))
      return -cfa_temp_offset;
    frame_expression_fault(__LINE__);
  case POST_INC: {
    if (regno_of(rtx_op(addr, 0)) != cfa_temp_reg)
      frame_expression_fault(__LINE__);
    // The store uses the address before the increment, so the result is taken first; afterwards
    // the register is nearer the CFA by the size of the store.
    int64_t s = -cfa_temp_offset;
    cfa_temp_offset -= size;
    return s;
  }
  default:
    frame_expression_fault(__LINE__);
  }
}

static void register_save(const char *label, rtx mem, rtx src)
{
  // Must run first, as a push changes the CFA offset that update_cfa then records.
  int64_t s = save_offset(mem);
  uint64_t r = (uint64_t) reg_number(src);
  if (r != (uint64_t) STACK_POINTER_REG && r != (uint64_t) HARD_FRAME_POINTER_REG
      && r == cfa.reg) {
    /* The CFA register itself is saved. */
    if (cfa.offset == 0) {
      update_cfa(label, cfa);
      queue_register_save(label, stack_pointer_rtx(), s);
      return;
    }
    rtx addr = mem_address(mem);
    // From now on the CFA is found by loading from the store's base register plus base_offset and
    // adding offset; build_cfa_loc turns this into an expression.
    cfa.reg = regno_of(rtx_code_of(addr) == REG ? addr : rtx_op(addr, 0));
    cfa.base_offset = s;
    cfa.indirect = 1;
    update_cfa(label, cfa);
    return;
  }
  // The CFA change is recorded at once, whereas the save waits in the queue.
  update_cfa(label, cfa);
  queue_register_save(label, src, s);
}

static void frame_related_set(rtx set, const char *label)
{
  rtx dest = set_dest(set), src = set_src(set);
  if (rtx_code_of(dest) == REG) {
    set_register((uint64_t) reg_number(dest), src);
    update_cfa(label, cfa);
    return;
  }
  if (rtx_code_of(dest) == MEM && rtx_code_of(src) == REG) {
    register_save(label, dest, src);
    return;
  }
  // Neither a register being set nor a register being stored: no rule exists for it, so the
  // description cannot go on.
  frame_expression_fault(__LINE__);
}

void dwarf2out_frame_debug_expr(rtx expression, const char *label)
{
  rtx_code c = rtx_code_of(expression);
  if (c == PARALLEL || c == SEQUENCE) {
    for (int i = 0; i < rtx_vec_length(expression, 0); i++) {
      rtx e = rtx_vec_elt(expression, 0, i);
      // The first element counts even without the mark. The elements are handled in order, since
      // each may change the offsets that the next relies on.
      if (rtx_code_of(e) == SET && (e->frame_related || i == 0))
        frame_related_set(e, label);
    }
    return;
  }
  if (c != SET)
    frame_expression_fault(__LINE__);
  frame_related_set(expression, label);
}

static void restart_tracking(void)
{
  flush_queued_register_saves();
  // current_cfa gives a debugger column, so it is checked against the mapped stack pointer and
  // then replaced by the hard register number that the rest of the tracking compares with.
  cfa = current_cfa();
  if (cfa.reg != (uint64_t) debugger_register_map[STACK_POINTER_REG])
    abort_with_location("dwarf2out", __LINE__, "dwarf2out_frame_debug");
  cfa.reg = STACK_POINTER_REG;
  // At the start of a function, saves go through the stack pointer and no temporary register is in
  // use.
  cfa_store_reg = cfa.reg;
  cfa_store_offset = cfa.offset;
  cfa_temp_reg = (uint64_t) -1;
  cfa_temp_offset = 0;
}

/* An insn that is no frame-related one and a SET that moves no stack
   pointer: dwarf2out_stack_adjust would find an adjustment of 0 and
   stop. */
static bool frame_neutral_set_p(rtx insn)
{
  // The pattern is looked at only after the insn is known to be an ordinary one, because other
  // kinds, such as barriers, may have none.
  return !insn->frame_related && rtx_code_of(insn) == INSN && rtx_code_of(insn_pattern(insn)) == SET
         && stack_adjust_offset(insn_pattern(insn)) == 0;
}

__attribute__((noinline)) static void frame_debug_insn(rtx insn)
{
  if (!insn) {
    restart_tracking();
    return;
  }
  // Until the register is changed it still holds the caller's value, so its save can wait; a call,
  // jump or barrier ends the wait as well.
  if (rtx_code_of(insn) != INSN || clobbers_queued_save_p(insn))
    flush_queued_register_saves();
  if (frame_neutral_set_p(insn))
    return;
  if (!insn->frame_related) {
    // When space for outgoing arguments is reserved in the frame, calls push nothing that would
    // need following.
    if (!(target_flag_word & MASK_ACCUMULATE_OUTGOING_ARGS))
      dwarf2out_stack_adjust(insn);
    return;
  }
  emit_frame_label();
  // A note, if present, replaces the insn's own pattern, for insns whose effect on the frame
  // cannot be read from the pattern.
  rtx note = lookup_insn_note(insn, REG_FRAME_RELATED_EXPR, nullptr);
  dwarf2out_frame_debug_expr(note ? list_value(note) : insn_pattern(insn), frame_label_text);
}

/* Most insns are frame-neutral SETs, and while no register save is
   queued (for the insn to clobber, which writes the queue out) they do
   nothing: tested before the call of the whole. */
void dwarf2out_frame_debug(rtx insn)
{
  // A null insn has to reach frame_debug_insn, because it stands for the start of a function and
  // restarts the tracking.
  if (insn && !queued_saves && frame_neutral_set_p(insn))
    return;
  frame_debug_insn(insn);
}
