/* output/frame-internal.h: the call-frame tracking's records and state
   (output/final-frame.cc): CFA locations, DWARF call-frame instructions
   and location expressions, the per-function frame records. */
#ifndef ZORB_OUTPUT_FRAME_INTERNAL_H
#define ZORB_OUTPUT_FRAME_INTERNAL_H

#include "rtl/rtl.h"
#include "config/i386/i386.h"

/* The DWARF call-frame opcodes used, and the argument-size extension. */
enum dwarf_cfa_opcode {
  DW_CFA_advance_loc4 = 0x04,
  DW_CFA_offset_extended = 0x05,
  DW_CFA_register = 0x09,
  DW_CFA_def_cfa = 0x0c,
  DW_CFA_def_cfa_register = 0x0d,
  DW_CFA_def_cfa_offset = 0x0e,
  DW_CFA_def_cfa_expression = 0x0f,
  DW_CFA_offset_extended_sf = 0x11,
  DW_CFA_VORN_args_size = 0x2e,
  DW_CFA_offset = 0x80,
};

/* The DWARF location operations the CFA expressions use. */
enum dwarf_location_opcode {
  DW_OP_deref = 0x06,
  DW_OP_plus_uconst = 0x23,
  DW_OP_lit0 = 0x30,
  DW_OP_reg0 = 0x50,
  DW_OP_breg0 = 0x70,
  DW_OP_regx = 0x90,
  DW_OP_fbreg = 0x91,
  DW_OP_bregx = 0x92,
  DW_OP_piece = 0x93,
  DW_OP_deref_size = 0x94,
  DW_OP_xderef_size = 0x95,
  DW_OP_nop = 0x96,
};

/* CFA = register + offset; when indirect, loaded from register + base
   offset, then offset added.  The register is a hard register while
   tracking and a DWARF column in instructions; -1 for none. */
struct cfa_location {
  uint64_t reg;
  int64_t offset;
  int64_t base_offset;
  int indirect;
};

enum location_operand_kind { location_operand_none, location_operand_unsigned,
                             location_operand_signed };

/* One operation of a DWARF location expression; offset is its byte
   position in the expression. */
struct location_op {
  location_op *next;
  int opcode;
  location_operand_kind operand1_kind;
  int64_t operand1;
  location_operand_kind operand2_kind;
  int64_t operand2;
  int64_t offset;
};

union frame_operand {
  uint64_t column;
  int64_t offset;
  const char *label;
  location_op *location;
};

struct frame_instruction {
  frame_instruction *next;
  int opcode;                   /* dwarf_cfa_opcode */
  frame_operand operand1;
  frame_operand operand2;
};

/* The frame description of one function. */
struct frame_record {
  frame_instruction *instructions;
  frame_instruction **last_instruction;  /* where the next one goes */
  const char *current_label;             /* of the last advance, a copy */
};

/* The instructions shared by all functions (the state on entry). */
extern frame_instruction *common_frame_instructions;
/* One record per function so far; the current function's is the last. */
extern frame_record *frame_records;
extern int frame_record_count;

/* The tracking state. */
extern cfa_location cfa;
extern uint64_t cfa_store_reg;
extern int64_t cfa_store_offset;
extern uint64_t cfa_temp_reg;
extern int64_t cfa_temp_offset;
extern int64_t pushed_args_size;
extern int64_t recorded_args_size;

const char *location_op_name(int op);
location_op *build_cfa_loc(const cfa_location &location);
cfa_location cfa_from_location_expression(const location_op *expression);
/* The CFA the common list and the last function record give, by column. */
cfa_location current_cfa(void);
/* LABEL null: into the common list; "": at a new "LCFI" label. */
void record_frame_instruction(const char *label, frame_instruction *insn);
void update_cfa(const char *label, const cfa_location &location);
void define_cfa(const char *label, uint64_t regno, int64_t offset);
/* SOURCE -1: saved in memory at OFFSET from the CFA; else in SOURCE. */
void record_register_save(const char *label, uint64_t column, uint64_t source, int64_t offset);
void initial_return_save(rtx location);
void record_args_size(const char *label, int64_t size);
void dwarf2out_stack_adjust(rtx insn);
void dwarf2out_frame_debug_expr(rtx expression, const char *label);

#endif
