/* config/i386/i386-print.cc: operands, registers, condition suffixes and
   memory addresses as assembler text in the AT&T and Intel dialects. */
#include "config/i386/i386.h"
#include "rtl/rtl.h"
#include "generated/insn-unspecs.h"
#include "base/base.h"

#include <string.h>

rtx insn_being_output;

static bool intel_p(void) { return assembler_syntax == 1; }

/* The text goes out from the one compiling thread: the stream's lock is
   not taken for each piece, and numbers are written without a format.
   The pieces are register names and suffixes of a few characters, put
   one by one into the stream's buffer. */
static inline void put_text(const char *s, FILE *stream)
{
  for (; *s; s++)
    put_char(*s, stream);
}

bool constant_operand_code_p(rtx x)
{
  switch (rtx_code_of(x)) {
  case LABEL_REF: case SYMBOL_REF: case CONST_INT: case CONST: case CONST_DOUBLE:
    return true;
  default:
    return false;
  }
}

void write_internal_label_name(FILE *stream, long number)
{
  if (!identifier_pool->label_like_count) {
#if ZORB_CHECKING
    char text[32];
    snprintf(text, sizeof text, "L%ld", number);
    if (identifier_if_present(text))
      abort_here("i386");
#endif
    put_char('L', stream);
    write_decimal_unlocked(stream, number);
    return;
  }
  char name[32];
  snprintf(name, sizeof name, "*L%ld", number);
  write_assembler_name(stream, name);
}

static void write_label_number(FILE *stream, rtx label)
{
  write_internal_label_name(stream, (long) label_number(label));
}

/* ---- registers ---- */

/* The size code of a letter or of the operand's mode. */
static int register_size_code(rtx x, int code)
{
  if (code == 'w' || mmx_regno_p(reg_number(x)))
    return 2;
  switch (code) {
  case 'b': return 1;
  case 'h': return 0;
  case 'k': return 4;
  case 'q': return 8;
  case 'y': return 3;
  default: return (int) mode_bytes(rtx_mode_of(x));
  }
}

static void print_extended_reg(int regno, int size, FILE *stream)
{
  static const char *const forms[] = {nullptr, "r%ib", "r%iw", nullptr, "r%id",
                                      nullptr, nullptr, nullptr, "r%i"};
  if (size == 0)
    report_error("extended registers have no high halves");
  if (size < 0 || size > 8 || !forms[size])
    report_error("unsupported operand size for extended register");
  fprintf(stream, forms[size], regno - 29);
}

/* The name of REGNO at SIZE (a size code) after its '%', or null where
   print_reg writes it another way or stops. */
static const char *register_name_text(int regno, int size, char *prefix)
{
  *prefix = 0;
  if (regno >= FIRST_REX_INT_REG && regno <= LAST_REX_INT_REG)
    return nullptr;
  switch (size) {
  case 0: return regno > BX_REG ? nullptr : qi_high_register_names[regno];
  case 1: return regno > SP_REG ? nullptr : qi_register_names[regno];
  case 3:
    if (regno == FIRST_STACK_REG)
      return "st(0)";
    [[fallthrough]];
  case 4:
  case 8:
  case 12:
    if (!stack_regno_p(regno) && !sse_regno_p(regno))
      *prefix = size == 8 ? 'r' : 'e';
    [[fallthrough]];
  case 2:
  case 16: return hard_register_names[regno];
  default: return nullptr;
  }
}

/* A register's text with its '%', padded so that a block of
   REGISTER_TEXT_BLOCK bytes may be copied from its first or second
   character; LENGTH 0 where the text goes out another way. */
enum { REGISTER_TEXT_BLOCK = 8 };
struct register_text {
  char text[15];
  unsigned char length;
};

/* Size codes 0, 1, 2, 3, 4, 8, 12 and 16 by slot; -1 for the others. */
static const signed char register_size_slot[17] = {0,  1,  2,  3, 4,  -1, -1, -1, 5,
                                                   -1, -1, -1, 6, -1, -1, -1, 7};
static register_text register_texts[8][FIRST_PSEUDO_REGISTER];
static bool register_texts_made;

__attribute__((noinline)) static void make_register_texts(void)
{
  static const int sizes[8] = {0, 1, 2, 3, 4, 8, 12, 16};
  for (int slot = 0; slot < 8; slot++)
    for (int regno = 0; regno < FIRST_PSEUDO_REGISTER; regno++) {
      register_text &t = register_texts[slot][regno];
      char prefix;
      const char *name = register_name_text(regno, sizes[slot], &prefix);
      size_t n = name ? strlen(name) : 0;
      if (!name || 1 + (prefix != 0) + n > REGISTER_TEXT_BLOCK)
        continue;
      char *p = t.text;
      *p++ = '%';
      if (prefix)
        *p++ = prefix;
      memcpy(p, name, n);
      t.length = (unsigned char) (p + n - t.text);
    }
  register_texts_made = true;
}

/* The text of a register from its record: one block copy into the
   stream's buffer when the buffer has room for the whole block, where
   putting the characters one by one would only have stored them. */
static void put_register_text(const register_text &t, FILE *stream)
{
  size_t skip = intel_p();
  const char *s = t.text + skip;
  if (!put_block_in_buffer(stream, s, t.length - skip, REGISTER_TEXT_BLOCK))
    put_text(s, stream); /* the record's text ends in a zero */
}

/* REGNO at SIZE without its record: an extended register, or a size
   print_reg stops on after the '%'. */
__attribute__((noinline)) static void print_reg_by_parts(int regno, int size, FILE *stream)
{
  if (!intel_p())
    put_char('%', stream);
  if (regno >= FIRST_REX_INT_REG && regno <= LAST_REX_INT_REG) {
    print_extended_reg(regno, size, stream);
    return;
  }
  char prefix;
  const char *name = register_name_text(regno, size, &prefix);
  if (!name)
    abort_here("i386");
  if (prefix)
    put_char(prefix, stream);
  put_text(name, stream);
}

void print_reg(rtx x, int code, FILE *stream)
{
  int regno = reg_number(x);
  if (regno == ARG_POINTER_REG || regno == FLAGS_REG || regno == FPSR_REG
      || regno == FRAME_POINTER_REG || regno >= FIRST_PSEUDO_REGISTER)
    abort_here("i386");
  int size = register_size_code(x, code);
  if (size >= 0 && size <= 16 && register_size_slot[size] >= 0) {
    if (!register_texts_made)
      make_register_texts();
    const register_text &t = register_texts[register_size_slot[size]][regno];
    if (t.length) {
      put_register_text(t, stream);
      return;
    }
  }
  print_reg_by_parts(regno, size, stream);
}

/* ---- condition suffixes ---- */

struct condition_suffix {
  rtx_code code;
  unsigned modes;               /* bit per flags mode; 0 any */
  const char *suffix, *fcmov_suffix;
};

static unsigned flags_mode_bit(machine_mode m)
{
  switch (m) {
  case CCmode: return 1;
  case CCGCmode: return 2;
  case CCNOmode: return 4;
  case CCGOCmode: return 8;
  default: return 16;
  }
}

static const condition_suffix condition_suffixes[] = {
  {EQ, 0, "e", "e"},
  {NE, 0, "ne", "ne"},
  {GT, 1 | 2 | 4, "g", "g"},
  {GTU, 1, "a", "nbe"},
  {LT, 4 | 8, "s", "s"},
  {LT, 1 | 2, "l", "l"},
  {LTU, 1, "b", "b"},
  {GE, 4 | 8, "ns", "ns"},
  {GE, 1 | 2, "ge", "ge"},
  {GEU, 1, "ae", "nb"},
  {LE, 1 | 2 | 4, "le", "le"},
  {LEU, 1, "be", "be"},
  {UNORDERED, 0, "p", "u"},
  {ORDERED, 0, "np", "nu"},
};

void put_condition_code(rtx_code code, machine_mode mode, int reverse, int fcmov,
                        FILE *stream)
{
  if (mode == CCFPmode || mode == CCFPUmode) {
    rtx_code bypass, first, second;
    ix86_fp_comparison_codes(code, &bypass, &first, &second);
    if (bypass != NIL || second != NIL)
      abort_here("i386");
    code = ix86_fp_code_to_integer_code(first);
    mode = CCmode;
  }
  if (reverse)
    code = reverse_condition(code);
  unsigned bit = flags_mode_bit(mode);
  bool code_known = false;
  for (const condition_suffix &s : condition_suffixes) {
    if (s.code != code)
      continue;
    code_known = true;
    if (s.modes && !(s.modes & bit))
      continue;
    put_text(fcmov ? s.fcmov_suffix : s.suffix, stream);
    return;
  }
  (void) code_known;
  abort_here("i386");
}

/* ---- constants with PIC relocations ---- */

static const char *pic_unspec_suffix(int number)
{
  switch (number) {
  case UNSPEC_GOT: return "@GOT";
  case UNSPEC_GOTOFF: return "@GOTOFF";
  case UNSPEC_PLT: return "@PLT";
  case UNSPEC_GOTPCREL: return "@GOTPCREL(%RIP)";
  default: return nullptr;
  }
}

static void write_double_word_constant(FILE *stream, rtx x)
{
  int64_t low = const_double_word(x, 0), high = const_double_word(x, 1);
  if (high || low < 0)
    fprintf(stream, "0x%lx%08lx", (unsigned long) high, (unsigned long) low);
  else
    write_decimal_unlocked(stream, low);
}

/* A sum: the CONST_INT operand first. */
static void write_pic_sum(FILE *stream, rtx x, int code)
{
  rtx a = rtx_op(x, 0), b = rtx_op(x, 1);
  if (rtx_code_of(a) != CONST_INT) {
    if (rtx_code_of(b) != CONST_INT)
      abort_here("i386");
    rtx t = a;
    a = b;
    b = t;
  }
  output_pic_addr_const(stream, a, code);
  put_char('+', stream);
  output_pic_addr_const(stream, b, code);
}

static void write_pic_unspec(FILE *stream, rtx x, int code)
{
  if (rtx_vec_length(x, 0) != 1)
    abort_here("i386");
  const char *suffix = pic_unspec_suffix(rtx_int_op(x, 1));
  output_pic_addr_const(stream, rtx_vec_elt(x, 0, 0), code);
  if (!suffix) {
    target_output->report_operand_output_error("invalid UNSPEC as operand");
    return;
  }
  put_text(suffix, stream);
}

void output_pic_addr_const(FILE *stream, rtx x, int code)
{
  switch (rtx_code_of(x)) {
  case PC:
    if (!flag_pic)
      abort_here("i386");
    put_char('.', stream);
    return;
  case SYMBOL_REF:
    write_symbol_ref_name(stream, x);
    if (code == 'P' && !x->volatil)
      put_text("@PLT", stream);
    return;
  case LABEL_REF:
    write_label_number(stream, label_ref_label(x));
    return;
  case CODE_LABEL:
    write_label_number(stream, x);
    return;
  case CONST_INT: write_decimal_unlocked(stream, const_int_value(x)); return;
  case CONST:
    output_pic_addr_const(stream, rtx_op(x, 0), code);
    return;
  case CONST_DOUBLE:
    if (rtx_mode_of(x) != VOIDmode) {
      target_output->report_operand_output_error("floating constant misused");
      return;
    }
    write_double_word_constant(stream, x);
    return;
  case PLUS:
    write_pic_sum(stream, x, code);
    return;
  case MINUS:
    put_text(intel_p() ? "(" : "[", stream);
    output_pic_addr_const(stream, rtx_op(x, 0), code);
    put_char('-', stream);
    output_pic_addr_const(stream, rtx_op(x, 1), code);
    put_text(intel_p() ? ")" : "]", stream);
    return;
  case UNSPEC:
    write_pic_unspec(stream, x, code);
    return;
  default:
    target_output->report_operand_output_error("invalid expression as operand");
  }
}

/* A displacement or constant: with its relocations under -fpic, a label
   through the label writer when LABELS, else plainly. */
static void write_displacement(FILE *stream, rtx disp, bool labels)
{
  if (flag_pic)
    output_pic_addr_const(stream, disp, 0);
  else if (labels && rtx_code_of(disp) == LABEL_REF)
    target_output->write_label_operand(disp);
  else
    target_output->write_constant_expression(stream, disp);
}

/* ---- memory addresses ---- */

static void print_att_address(FILE *stream, const address_parts &p)
{
  if (p.disp)
    write_displacement(stream, p.disp, true);
  put_char('(', stream);
  if (p.base)
    print_reg(p.base, 0, stream);
  if (p.index) {
    put_char(',', stream);
    print_reg(p.index, 0, stream);
    if (p.scale != 1) {
      put_char(',', stream);
      write_decimal_unlocked(stream, p.scale);
    }
  }
  put_char(')', stream);
}

static void print_intel_address(FILE *stream, const address_parts &p)
{
  rtx disp = p.disp;
  bool has_offset = false;
  int64_t offset = 0;
  if (disp && rtx_code_of(disp) == CONST && rtx_code_of(rtx_op(disp, 0)) == PLUS
      && rtx_code_of(rtx_op(rtx_op(disp, 0), 1)) == CONST_INT) {
    has_offset = true;
    offset = const_int_value(rtx_op(rtx_op(disp, 0), 1));
    disp = make_rtx_e(CONST, rtx_mode_of(disp), rtx_op(rtx_op(disp, 0), 0));
  }
  if (disp) {
    if (!flag_pic && rtx_code_of(disp) == CONST_INT) {
      has_offset = true;
      offset = const_int_value(disp);
    } else {
      write_displacement(stream, disp, true);
    }
  }
  put_char('[', stream);
  if (p.base) {
    print_reg(p.base, 0, stream);
    if (has_offset) {
      if (offset >= 0)
        put_char('+', stream);
      write_decimal_unlocked(stream, offset);
    }
  } else {
    write_decimal_unlocked(stream, has_offset ? (long) offset : 0L);
  }
  if (p.index) {
    put_char('+', stream);
    print_reg(p.index, 0, stream);
    if (p.scale != 1) {
      put_char('*', stream);
      write_decimal_unlocked(stream, p.scale);
    }
  }
  put_char(']', stream);
}

void print_memory_address(FILE *stream, rtx addr)
{
  /* A register plus a constant (the frame slots, most addresses at -O0):
     the split would make them the base and the displacement, and the
     displacement's writers, with relocations or without, write a
     CONST_INT in decimal. */
  if (!intel_p() && rtx_code_of(addr) == PLUS && rtx_code_of(rtx_op(addr, 0)) == REG
      && rtx_code_of(rtx_op(addr, 1)) == CONST_INT) {
    write_decimal_unlocked(stream, const_int_value(rtx_op(addr, 1)));
    put_char('(', stream);
    print_reg(rtx_op(addr, 0), 0, stream);
    put_char(')', stream);
    return;
  }
  address_parts p;
  if (!ix86_split_address(addr, &p)) {
    target_output->report_operand_output_error("Wrong address expression or operand constraint");
    return;
  }
  if (!p.base && !p.index) {
    rtx disp = p.disp;
    if (disp && rtx_code_of(disp) == CONST_INT) {
      if (intel_p())
        put_text("ds:", stream);
      write_decimal_unlocked(stream, const_int_value(disp));
      return;
    }
    if (disp)
      write_displacement(stream, disp, false);
    /* Symbolic addresses are RIP-relative; the Intel form is the one the
       assembler reads ("(%rip)" is AT&T only). */
    put_text(intel_p() ? "[rip]" : "(%rip)", stream);
    return;
  }
  if (intel_p())
    print_intel_address(stream, p);
  else
    print_att_address(stream, p);
}

/* ---- operands ---- */

static const char *intel_size_keyword(rtx x, int code)
{
  switch (code) {
  case 'b': return "BYTE";
  case 'w': return "WORD";
  case 'k': return "DWORD";
  default: break;
  }
  switch (mode_bytes(rtx_mode_of(x))) {
  case 1: return "BYTE";
  case 2: return "WORD";
  case 4: return "DWORD";
  case 8: return "QWORD";
  case 12: return "XWORD";
  case 16: return "XMMWORD";
  default: abort_here("i386");
  }
}

static void print_mem_operand(FILE *stream, rtx x, int code)
{
  if (intel_p() && code != 'X' && code != 'P')
    fprintf(stream, "%s PTR ", intel_size_keyword(x, code));
  rtx addr = mem_address(x);
  if (flag_pic && constant_operand_code_p(addr))
    output_pic_addr_const(stream, addr, code);
  else if (code == 'P' && constant_operand_code_p(addr) && rtx_code_of(addr) != CONST_INT)
    target_output->write_constant_expression(stream, addr);
  else
    target_output->write_address_operand(addr);
}

static ereal_value const_double_real(rtx x)
{
  ereal_value v;
  memcpy(&v, &x->fld[1], sizeof v);
  return v;
}

/* The operand group: code 0 and the size and prefix letters. */
static void print_operand_value(FILE *stream, rtx x, int code)
{
  rtx_code c = rtx_code_of(x);
  machine_mode m = rtx_mode_of(x);
  if (c == REG) {
    print_reg(x, code, stream);
    return;
  }
  if (c == MEM) {
    print_mem_operand(stream, x, code);
    return;
  }
  if (c == CONST_DOUBLE && m == SFmode) {
    if (!intel_p())
      put_char('$', stream);
    fprintf(stream, "0x%lx", (unsigned long) real_to_sf_word(const_double_real(x)));
    return;
  }
  if (c == CONST_DOUBLE && (m == DFmode || m == XFmode || m == TFmode)) {
    char text[real_decimal_text_size];
    real_decimal_text(text, const_double_real(x));
    put_text(text, stream);
    return;
  }
  if (code != 'P') {
    if (c == CONST_INT || c == CONST_DOUBLE)
      put_text(intel_p() ? "" : "$", stream);
    else if (c == CONST || c == SYMBOL_REF || c == LABEL_REF)
      put_text(intel_p() ? "OFFSET " : "$", stream); /* no "FLAT:": COFF has no such group */
  }
  if (c == CONST_INT)
    write_decimal_unlocked(stream, const_int_value(x));
  else if (flag_pic)
    output_pic_addr_const(stream, x, code);
  else
    target_output->write_constant_expression(stream, x);
}

/* The x87 size suffix of letter z. */
static void print_x87_size_suffix(FILE *stream, rtx x)
{
  if (intel_p() || (rtx_code_of(x) == REG && stack_regno_p(reg_number(x))))
    return;
  machine_mode m = rtx_mode_of(x);
  switch (mode_bytes(m)) {
  case 2: return;
  case 4: put_text(m == SFmode ? "s" : "l", stream); return;
  case 8: put_text(mode_class(m) == MODE_CLASS_INT ? "q" : "l", stream); return;
  case 12:
  case 16: put_char('t', stream); return;
  default: abort_here("i386");
  }
}

static const char *sse_predicate_name(rtx_code code)
{
  switch (code) {
  case EQ: case UNEQ: return "eq";
  case LT: case UNLT: return "lt";
  case LE: case UNLE: return "le";
  case UNORDERED: return "unord";
  case NE: case LTGT: return "neq";
  case GE: case UNGE: return "nlt";
  case GT: case UNGT: return "nle";
  case ORDERED: return "ord";
  default: abort_here("i386");
  }
}

/* The static branch-prediction prefix of letter +. */
static void print_branch_hint(FILE *stream)
{
  if (!optimization_level || optimizing_for_size || tune_processor != PROCESSOR_PENTIUM4)
    return;
  rtx insn = insn_being_output;
  rtx note = insn ? lookup_insn_note(insn, REG_BR_PROB, nullptr) : nullptr;
  if (!note)
    return;
  int64_t p = const_int_value(list_value(note));
  if (p >= 4500 && p <= 5500)
    return;
  bool taken = p > 5000;
  bool cpu_guess = !target_output->final_forward_branch_p(insn);
  if (taken != cpu_guess)
    put_text(taken ? "ds ; " : "cs ; ", stream);
}

static void print_condition_letter(FILE *stream, rtx x, int code)
{
  if (rtx_class(rtx_code_of(x)) != '<') {
    if (code == 'c' || code == 'f')
      target_output->report_operand_output_error(
          "operand is neither a constant nor a condition code, "
          "invalid operand code 'c'");
    else   /* an asm operand that is no comparison has no condition to print */
      target_output->report_operand_output_error("invalid operand code `%c'", code);
    return;
  }
  put_condition_code(rtx_code_of(x), rtx_mode_of(rtx_op(x, 0)), code == 'c' || code == 'f',
                     code == 'F' || code == 'f', stream);
}

/* Letters handled before the operand group; true when CODE was one. */
static bool print_letter_code(FILE *stream, rtx x, int code)
{
  const char *att_only = nullptr;
  switch (code) {
  case '*': att_only = "*"; break;
  case 'L': att_only = "l"; break;
  case 'W': att_only = "w"; break;
  case 'B': att_only = "b"; break;
  case 'Q': att_only = "l"; break;
  case 'S': att_only = "s"; break;
  case 'T': att_only = "t"; break;
  case 'O': return true;
  case 'A':
    if (!intel_p()) {
      put_char('*', stream);
      print_operand(stream, x, 0);
    } else if (rtx_code_of(x) == REG || rtx_code_of(x) == MEM) {
      /* A memory operand brings its own brackets. */
      print_operand(stream, x, 0);
    } else {
      put_char('[', stream);
      print_operand(stream, x, 0);
      put_char(']', stream);
    }
    return true;
  case 'z': print_x87_size_suffix(stream, x); return true;
  case 's':
    print_operand(stream, x, 0);
    put_char(',', stream);
    return true;
  case 'C': case 'F': case 'c': case 'f':
    print_condition_letter(stream, x, code);
    return true;
  case 'D': put_text(sse_predicate_name(rtx_code_of(x)), stream); return true;
  case '+': print_branch_hint(stream); return true;
  default: return false;
  }
  if (!intel_p())
    put_text(att_only, stream);
  return true;
}

__attribute__((noinline)) static void print_other_operand(FILE *stream, rtx x, int code)
{
  if (code && print_letter_code(stream, x, code))
    return;
  switch (code) {
  case 0: case 'b': case 'h': case 'k': case 'q': case 'w': case 'y': case 'X': case 'P':
    break;
  default:
    target_output->report_operand_output_error("invalid operand code `%c'", code);
    break;
  }
  if (!x)
    abort_here("i386");
  print_operand_value(stream, x, code);
}

/* The letters of a size, which print_letter_code leaves to the operand
   group. */
static bool size_letter_p(int code)
{
  return code == 0 || code == 'b' || code == 'h' || code == 'k' || code == 'q' || code == 'w'
         || code == 'y';
}

/* A register without a letter or with a size letter, the usual operand,
   goes to print_reg at once, as the operand group sends it; the others
   through the letters and the group. */
void print_operand(FILE *stream, rtx x, int code)
{
  if (x && rtx_code_of(x) == REG && size_letter_p(code)) {
    print_reg(x, code, stream);
    return;
  }
  print_other_operand(stream, x, code);
}

/* ---- jump tables ---- */

void write_jump_table_entry(FILE *stream, int label_number)
{
  put_text("\t.quad\tL", stream);
  write_decimal_unlocked(stream, label_number);
  put_char('\n', stream);
}

void write_jump_table_offset(FILE *stream, int label_number, int base_label_number)
{
  fprintf(stream, "%s%s%d-.+(.-%s%d)\n", "\t.long\t", "L", label_number, "L",
          base_label_number);
}

/* ---- halves of wide operands ---- */

static void split_operands(rtx *operands, int n, rtx *low, rtx *high, machine_mode part,
                           machine_mode constant_mode, bool force_inner)
{
  int step = (int) mode_bytes(part);
  for (int i = n - 1; i >= 0; i--) {
    rtx op = operands[i];
    if (rtx_code_of(op) == MEM) {
      low[i] = mem_at_offset(op, part, 0, 0, 1);
      high[i] = mem_at_offset(op, part, step, 0, 1);
      continue;
    }
    machine_mode inner = rtx_mode_of(op);
    if (force_inner || inner == VOIDmode)
      inner = constant_mode;
    low[i] = simplify_gen_subreg(part, op, inner, 0);
    high[i] = simplify_gen_subreg(part, op, inner, step);
  }
}

void split_double_word(rtx *operands, int n, rtx *low, rtx *high)
{
  split_operands(operands, n, low, high, SImode, DImode, false);
}

void split_quad_word(rtx *operands, int n, rtx *low, rtx *high)
{
  split_operands(operands, n, low, high, DImode, TImode, true);
}
