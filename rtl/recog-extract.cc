/* rtl/recog-extract.cc: the insn operand record, operand extraction of an
   insn or asm statement, whether two operands match (for matching
   constraints, here and in reload), the constraint check of the extracted
   operands at three strictness levels, and the decoded alternatives
   table. */
#include "rtl/rtl.h"
#include "rtl/rtl-internal.h"
#include "base/base.h"

insn_operand_record_type insn_operand_record;
int chosen_alternative = -1;
constraint_alternative_entry constraint_alternative_table[MAX_RECOG_OPERANDS]
                                                         [MAX_RECOG_ALTERNATIVES];
/* The rows and alternatives of the table that decoding has written since
   it was last cleared: clearing those leaves the whole table clear. */
static int written_operands, written_alternatives;

static bool reg_or_subreg_of_reg(rtx x)
{
  return x->code == REG || (x->code == SUBREG && subreg_inner(x)->code == REG);
}

static bool subreg_of_pseudo(rtx x)
{
  return x->code == SUBREG && reg_number(subreg_inner(x)) >= FIRST_PSEUDO_REGISTER;
}

static int match_regno(rtx x)
{
  if (x->code == REG)
    return reg_number(x);
  rtx inner = subreg_inner(x);
  return reg_number(inner) + subreg_regno_offset(reg_number(inner), rtx_mode_of(inner),
                                                 subreg_byte(x), rtx_mode_of(x));
}

static int match_operands(rtx x, rtx y)
{
  if (x->code != y->code)
    return 0;
  if (x->code == LABEL_REF)
    return label_ref_label(x) == label_ref_label(y);
  if (x->code == SYMBOL_REF)
    return symbol_name(x) == symbol_name(y);
  if (x->mode != y->mode)
    return 0;
  int result = 1;
  const char *fmt = rtx_format(x->code);
  for (int k = rtx_length(x->code) - 1; k >= 0; k--) {
    int v = 1;
    switch (fmt[k]) {
    case 'w':
      v = rtx_wide_op(x, k) == rtx_wide_op(y, k);
      break;
    case 'i':
      v = rtx_int_op(x, k) == rtx_int_op(y, k);
      break;
    case 'e':
      v = operands_match_p(rtx_op(x, k), rtx_op(y, k));
      break;
    case 'E':
      if (rtx_vec_length(x, k) != rtx_vec_length(y, k))
        return 0;
      for (int e = rtx_vec_length(x, k) - 1; e >= 0 && v; e--) {
        int w = operands_match_p(rtx_vec_elt(x, k, e), rtx_vec_elt(y, k, e));
        if (w == 2)
          result = 2;
        v = w;
      }
      break;
    case '0':
      break;
    default:
      abort_with_location("reload", 63, "operands_match_p");
    }
    if (!v)
      return 0;
    if (v == 2)
      result = 2;
  }
  return result;
}

int operands_match_p(rtx x, rtx y)
{
  if (x == y)
    return 1;
  if (reg_or_subreg_of_reg(x) && reg_or_subreg_of_reg(y) && !subreg_of_pseudo(x)
      && !subreg_of_pseudo(y))
    return match_regno(x) == match_regno(y);
  if (!(reg_or_subreg_of_reg(x) && reg_or_subreg_of_reg(y))) {
    if (x->code == POST_DEC || x->code == POST_INC || x->code == POST_MODIFY)
      return operands_match_p(rtx_op(x, 0), y);
    if (y->code == PRE_DEC || y->code == PRE_INC || y->code == PRE_MODIFY)
      return operands_match_p(x, rtx_op(y, 0)) ? 2 : 0;
  }
  return match_operands(x, y);
}

static bool asm_pattern_p(rtx body)
{
  if (body->code == ASM_OPERANDS)
    return true;
  if (body->code == SET)
    return set_src(body)->code == ASM_OPERANDS;
  if (body->code == PARALLEL && rtx_vec_length(body, 0) > 0) {
    rtx first = rtx_vec_elt(body, 0, 0);
    return first->code == ASM_OPERANDS
           || (first->code == SET && set_src(first)->code == ASM_OPERANDS);
  }
  return false;
}

static void extract_asm(rtx insn, rtx body)
{
  insn_operand_record_type &r = insn_operand_record;
  int n = asm_operand_count(body);
  if (n < 0)
    abort_insn_unmatched(insn, "recog", 2139, "extract_insn");
  if (n > MAX_RECOG_OPERANDS)
    abort_with_location("recog", 2123, "extract_insn");
  r.operand_count = (int8_t) n;
  machine_mode modes[MAX_RECOG_OPERANDS];
  unpack_asm_operands(body, r.operands, r.operand_locations, r.constraint_texts, modes);
  for (int i = 0; i < n; i++)
    r.operand_modes[i] = modes[i];
  if (n > 0) {
    int commas = 0;
    for (const char *c = r.constraint_texts[0]; *c; c++)
      commas += *c == ',';
    r.alternative_count = (int8_t) (commas + 1);
  }
}

/* The direction a constraint's first letter gives its operand. */
static inline int operand_direction_of(const char *text)
{
  return text[0] == '=' ? OPERAND_OUTPUT : text[0] == '+' ? OPERAND_INOUT : OPERAND_INPUT;
}

/* The slots beyond the operand count keep what an earlier extraction or
   match left there: no reader goes past the count.  The checking build
   fills them with an address that faults when read through. */
static void poison_slots_beyond_count(void)
{
#if ZORB_CHECKING
  insn_operand_record_type &r = insn_operand_record;
  for (int i = r.operand_count; i < MAX_RECOG_OPERANDS; i++) {
    r.operands[i] = (rtx) (uintptr_t) 0xdead000000000000u;
    r.operand_locations[i] = (rtx *) (uintptr_t) 0xdead000000000000u;
  }
#endif
}

/* The operands of an asm statement, with the directions their
   constraints give. */
__attribute__((noinline)) static void extract_asm_operands(rtx insn, rtx body)
{
  insn_operand_record_type &r = insn_operand_record;
  extract_asm(insn, body);
  for (int i = 0; i < r.operand_count; i++)
    r.operand_directions[i] = operand_direction_of(r.constraint_texts[i]);
}

/* Whether an insn with pattern code CODE has no operands.  A bit test
   rather than a switch: a switch here becomes a jump table, an indirect
   branch on every extraction. */
static inline bool pattern_without_operands(rtx_code code)
{
  constexpr uint64_t codes =
      1ull << USE | 1ull << CLOBBER | 1ull << ASM_INPUT | 1ull << ADDR_VEC | 1ull << ADDR_DIFF_VEC;
  static_assert(USE < 64 && CLOBBER < 64 && ASM_INPUT < 64 && ADDR_VEC < 64 && ADDR_DIFF_VEC < 64,
                "the codes fit the mask");
  return (unsigned) code < 64 && (codes >> code & 1);
}

static void extract_operands(rtx insn)
{
  insn_operand_record_type &r = insn_operand_record;
  r.extracted_insn = nullptr;
  r.operand_count = r.dup_count = r.alternative_count = 0;
  chosen_alternative = -1;
  rtx body = insn_pattern(insn);
  if (pattern_without_operands(rtx_code_of(body)))
    return;
  /* A recognised insn is no asm statement: no template has an
     ASM_OPERANDS, and a change of the pattern forgets the code. */
  int code = insn_icode(insn);
#if ZORB_CHECKING
  if (code >= 0 && asm_pattern_p(body))
    abort_with_insn("asm statement with an insn code", insn, "recog", __LINE__, __func__);
#endif
  if (code < 0 && __builtin_expect(asm_pattern_p(body), 0)) {
    extract_asm_operands(insn, body);
  } else {
    if (code < 0)
      code = cached_insn_code(insn);
    if (code < 0)
      abort_insn_unmatched(insn, "recog", 2148, "extract_insn");
    const insn_code_entry &e = rtl_upper_services->insn_code_table[code];
    int n = e.n_operands;
    const operand_descriptor *d = e.operands;
    r.operand_count = (int8_t) n;
    r.alternative_count = e.n_alternatives;
    r.dup_count = e.n_dups;
    rtl_upper_services->insn_extract(insn);
    /* N and D are kept in locals: the stores below go through types
       that may alias the record's counts and the descriptors. */
    for (int i = 0; i < n; i++) {
      const char *text = d[i].constraint;
      int mode = d[i].mode;
      int direction = d[i].direction;
      rtx op = r.operands[i];
      r.constraint_texts[i] = text;
      r.operand_modes[i] = mode != VOIDmode || !op ? mode : rtx_mode_of(op);
      r.operand_directions[i] = direction;
#if ZORB_CHECKING
      if (direction != operand_direction_of(text))
        abort_here("recog");
#endif
    }
  }
  if (r.alternative_count > MAX_RECOG_ALTERNATIVES)
    abort_with_location("recog", 2172, "extract_insn");
}

void extract_insn(rtx insn)
{
  extract_operands(insn);
  poison_slots_beyond_count();
}

void extract_insn_once(rtx insn)
{
  if (insn_operand_record.extracted_insn == insn && insn_icode(insn) >= 0)
    return;
  extract_insn(insn);
  insn_operand_record.extracted_insn = insn;
}

/* Whether the last check copied an operand onto another (a match with a
   pre-increment): the record then differs from the insn's operands. */
static bool last_check_copied;

/* The alternatives the strict check found for the insns of one function
   between branch shortening and the output of its insns: in that window
   only the output's resolution of SUBREGs changes insns, so the output
   takes the alternative found for the lengths instead of checking the
   insn again.  An insn is remembered only when it has no SUBREG for the
   resolution to change and its check copied no operand. */
static rtx *alternative_memo_patterns;        /* by uid: the pattern checked, or null */
static int8_t *alternative_memo_alternatives; /* by uid: the alternative it took */
static int alternative_memo_size;             /* 0 while closed */

/* The tables are made by the first insn remembered: without optimisation
   branch shortening measures nothing, and no insn is. */
void open_alternative_memo(void)
{
  close_alternative_memo();
  alternative_memo_size = insn_uid_limit();
}

static void make_alternative_memo_tables(void)
{
  alternative_memo_patterns =
      (rtx *) calloc_or_exit((size_t) alternative_memo_size, sizeof *alternative_memo_patterns);
  alternative_memo_alternatives = (int8_t *) malloc_or_exit((size_t) alternative_memo_size);
}

void close_alternative_memo(void)
{
  free(alternative_memo_patterns);
  free(alternative_memo_alternatives);
  alternative_memo_patterns = nullptr;
  alternative_memo_alternatives = nullptr;
  alternative_memo_size = 0;
}

/* Would resolve_operand_subregs change X (a SUBREG, or one in an address)? */
static bool subreg_to_resolve(rtx x)
{
  switch (rtx_code_of(x)) {
  case SUBREG: return true;
  case MEM: return subreg_to_resolve(mem_address(x));
  case PLUS:
  case MULT: return subreg_to_resolve(rtx_op(x, 0)) || subreg_to_resolve(rtx_op(x, 1));
  default: return false;
  }
}

static void remember_alternative(rtx insn)
{
  insn_operand_record_type &r = insn_operand_record;
  int uid = insn_uid(insn);
  if (uid < 0 || uid >= alternative_memo_size || last_check_copied || insn_icode(insn) < 0)
    return;
  for (int i = 0; i < r.operand_count; i++)
    if (r.operand_locations[i] && subreg_to_resolve(*r.operand_locations[i]))
      return;
  for (int i = 0; i < r.dup_count; i++)
    if (r.dup_locations[i] && subreg_to_resolve(*r.dup_locations[i]))
      return;
  if (!alternative_memo_patterns)
    make_alternative_memo_tables();
  alternative_memo_patterns[uid] = insn_pattern(insn);
  alternative_memo_alternatives[uid] = (int8_t) chosen_alternative;
}

/* Sets chosen_alternative from the memo for INSN; false when it has none.
   Uids are not shared within a function, and a pattern belongs to one
   insn. */
static bool recall_alternative(rtx insn)
{
  if (!alternative_memo_patterns || !insn || insn_icode(insn) < 0)
    return false;
  int uid = insn_uid(insn);
  if (uid < 0 || uid >= alternative_memo_size
      || alternative_memo_patterns[uid] != insn_pattern(insn))
    return false;
  chosen_alternative = alternative_memo_alternatives[uid];
  return true;
}

void extract_constrain_insn_cached(rtx insn)
{
  extract_insn_once(insn);
  if (chosen_alternative != -1)
    return;
  if (!check_operand_constraints(reload_finished))
    abort_with_insn("insn does not satisfy its constraints:", insn, "recog", 2063,
                    "extract_constrain_insn_cached");
  if (reload_finished)
    remember_alternative(insn);
}

/* The strict check's memo.  After reload the output checks every insn,
   most of them of a code and with operands of a kind seen many times
   before.  Where a code's constraints look at an operand only through its
   rtx code, its mode, a hard register's number and, for the letters that
   bound a constant, a CONST_INT's value, the alternative the check finds
   depends on those alone (an auto-increment letter adds a MEM's address
   code), and is kept by them for the run.  Not for a code with an
   address, offsettable or early-clobber letter, nor for a matching pair
   that is not two hard registers (operands_match_p then compares more).
   The checking build checks again and compares. */
enum { STRICT_MEMO_SIZE = 512, STRICT_MEMO_OPERANDS = 4, STRICT_MEMO_CODES = 4096 };

enum strict_memo_kind : uint8_t { MEMO_UNKNOWN, MEMO_NEVER, MEMO_KEYED };
struct strict_memo_code {
  uint8_t kind;              /* strict_memo_kind */
  uint8_t value_dependent;   /* some letter bounds a CONST_INT */
  uint8_t address_dependent; /* some letter wants an auto-increment MEM */
  uint8_t significant;       /* operands with a constraint to check */
  uint8_t matched;           /* operands of a matching pair */
};
struct strict_memo_entry {
  int32_t code_plus_one; /* 0: empty */
  int8_t alternative;
  uint64_t keys[STRICT_MEMO_OPERANDS];
};
/* Static, so that they take no heap block among the passes' blocks. */
static strict_memo_code strict_memo_codes[STRICT_MEMO_CODES]; /* by insn code */
static strict_memo_entry strict_memo[STRICT_MEMO_SIZE];
static uint32_t strict_memo_flags; /* the target flags it was filled under */

static strict_memo_code classify_for_memo(int code)
{
  const insn_code_entry &e = rtl_upper_services->insn_code_table[code];
  strict_memo_code c{MEMO_NEVER, 0, 0, 0, 0};
  if (e.n_operands > STRICT_MEMO_OPERANDS)
    return c;
  for (int i = 0; i < e.n_operands; i++) {
    for (const char *t = e.operands[i].constraint; *t; t++) {
      if (*t == ',')
        continue;
      if (strchr("Vop&", *t))
        return c;
      if (*t == '<' || *t == '>')
        c.address_dependent = 1;
      else if (strchr("IJKLMNeZ", *t))
        c.value_dependent = 1;
      else if (*t >= '0' && *t <= '9') {
        int n = 0;
        while (t[1] >= '0' && t[1] <= '9')
          n = n * 10 + (*t++ - '0');
        n = n * 10 + (*t - '0');
        if (n >= e.n_operands)
          return c;
        c.matched |= (uint8_t) (1u << n | 1u << i);
      }
      c.significant |= (uint8_t) (1u << i);
    }
  }
  c.kind = MEMO_KEYED;
  return c;
}

/* The key of the extracted operands of CODE into KEYS; false when the
   memo cannot hold them. */
static bool strict_memo_keys(int code, uint64_t *keys)
{
  insn_operand_record_type &r = insn_operand_record;
  const insn_code_entry &e = rtl_upper_services->insn_code_table[code];
  if (code >= STRICT_MEMO_CODES)
    return false;
  strict_memo_code &c = strict_memo_codes[code];
  if (c.kind == MEMO_UNKNOWN)
    c = classify_for_memo(code);
  if (c.kind != MEMO_KEYED || r.operand_count != e.n_operands
      || r.alternative_count != e.n_alternatives)
    return false;
  for (int i = 0; i < r.operand_count; i++) {
    keys[i] = 0;
    if (r.constraint_texts[i] != e.operands[i].constraint)
      return false;
    if (!((c.significant | c.matched) >> i & 1))
      continue;
    rtx x = r.operands[i];
    if (!x || (int) rtx_mode_of(x) >= 256)
      return false;
    uint64_t k = (uint64_t) rtx_mode_of(x) << 8;
    switch (x->code) {
    case REG:
      if (reg_number(x) >= FIRST_PSEUDO_REGISTER)
        return false;
      k |= 1 | (uint64_t) reg_number(x) << 16;
      break;
    case MEM:
      if (c.matched >> i & 1)
        return false;
      k |= 2;
      if (c.address_dependent)
        k |= (uint64_t) rtx_code_of(mem_address(x)) << 16;
      break;
    case CONST_INT: {
      if (c.matched >> i & 1)
        return false;
      k |= 3;
      int64_t v = const_int_value(x);
      if (c.value_dependent) {
        if (v < -((int64_t) 1 << 46) || v >= (int64_t) 1 << 46)
          return false;
        k |= ((uint64_t) v & (((uint64_t) 1 << 48) - 1)) << 16;
      }
      break;
    }
    default: return false;
    }
    keys[i] = k;
  }
  return true;
}

static strict_memo_entry &strict_memo_slot(int code, const uint64_t *keys, int n)
{
  if (strict_memo_flags != target_flag_word) {
    memset(strict_memo, 0, sizeof strict_memo);
    strict_memo_flags = target_flag_word;
  }
  uint64_t h = (uint64_t) code * 0x9e3779b97f4a7c15u;
  for (int i = 0; i < n; i++)
    h = (h ^ keys[i]) * 0xff51afd7ed558ccdu;
  return strict_memo[(h >> 32) & (STRICT_MEMO_SIZE - 1)];
}

/* The keys of at most four operands, compared in line (a call to the C
   library's compare would cost more than the words). */
static bool same_memo_keys(const uint64_t *a, const uint64_t *b, int n)
{
  uint64_t differ = 0;
  for (int i = 0; i < n; i++)
    differ |= a[i] ^ b[i];
  return differ == 0;
}

/* The strict check of the extracted operands of INSN (recognised as
   CODE), through the memo. */
static int check_strictly_through_memo(int code)
{
  insn_operand_record_type &r = insn_operand_record;
  uint64_t keys[STRICT_MEMO_OPERANDS];
  if (r.operand_count == 0 || !strict_memo_keys(code, keys))
    return check_operand_constraints(1);
  int n = r.operand_count;
  strict_memo_entry &slot = strict_memo_slot(code, keys, n);
  if (slot.code_plus_one == code + 1 && same_memo_keys(slot.keys, keys, n)) {
#if ZORB_CHECKING
    if (!check_operand_constraints(1) || chosen_alternative != slot.alternative)
      abort_with_location("recog", __LINE__, "check_constraints_once");
#endif
    chosen_alternative = slot.alternative;
    last_check_copied = false;
    return 1;
  }
  if (!check_operand_constraints(1))
    return 0;
  if (!last_check_copied) {
    slot.code_plus_one = code + 1;
    slot.alternative = (int8_t) chosen_alternative;
    memcpy(slot.keys, keys, (size_t) n * sizeof keys[0]);
  }
  return 1;
}

int check_constraints_once(int strictness)
{
  if (chosen_alternative != -1)
    return 1;
  rtx insn = insn_operand_record.extracted_insn;
  if (strictness == 1 && recall_alternative(insn))
    return 1;
  if (strictness == 1 && !reload_running && insn && insn_icode(insn) >= 0)
    return check_strictly_through_memo(insn_icode(insn));
  return check_operand_constraints(strictness);
}

/* Register classes as sets of hard registers. */
static bool class_has(int cls, int regno)
{
  return regno >= 0 && regno < FIRST_PSEUDO_REGISTER
         && ((rtl_upper_services->reg_class_contents_table[cls] >> regno) & 1);
}

int hard_regs_in_class_p(rtx reg, int cls, int offset, machine_mode mode)
{
  if (reg_number(reg) >= FIRST_PSEUDO_REGISTER)
    return 0;
  int r = reg_number(reg) + offset;
  if (!class_has(cls, r))
    return 0;
  for (int k = r + rtl_upper_services->hard_regno_nregs(r, mode) - 1; k > r; k--)
    if (!class_has(cls, k))
      return 0;
  return 1;
}

namespace {

/* One operand as the check looks at it. */
struct prepared_operand {
  rtx op;
  machine_mode mode;            /* of the operand as extracted */
  int offset;                   /* hard-register offset of a SUBREG */
};

prepared_operand prepare(rtx op)
{
  prepared_operand p{op, rtx_mode_of(op), 0};
  if (rtx_class(op->code) == '1')
    p.op = rtx_op(op, 0);
  if (p.op->code == SUBREG) {
    rtx inner = subreg_inner(p.op);
    if (inner->code == REG && reg_number(inner) < FIRST_PSEUDO_REGISTER)
      p.offset = subreg_regno_offset(reg_number(inner), rtx_mode_of(inner), subreg_byte(p.op),
                                     rtx_mode_of(p.op));
    p.op = inner;
  }
  return p;
}

bool pseudo_reg_p(rtx x)
{
  return x->code == REG && reg_number(x) >= FIRST_PSEUDO_REGISTER;
}

rtx strip_unary(rtx x)
{
  return rtx_class(x->code) == '1' ? rtx_op(x, 0) : x;
}

/* Does letter C (not a digit, '#' or '&') let the operand win? */
bool letter_wins(char c, const prepared_operand &p, int i, int strictness)
{
  rtx op = p.op;
  rtx_code code = rtx_code_of(op);
  bool constant = constant_rtx_p(op);
  switch (c) {
  case '!': case '%': case '*': case '+': case '=': case '?':
    return false;
  case 'p':
    return strictness != 1
           || strict_address_valid_p((machine_mode) insn_operand_record.operand_modes[i], op);
  case 'g':
    return strictness == -1 || code != REG || (reload_running && pseudo_reg_p(op))
           || hard_regs_in_class_p(op, GENERAL_REGS, p.offset, p.mode);
  case 'X':
    return true;
  case 'm':
    return code == MEM || (strictness == -1 && constant) || (reload_running && pseudo_reg_p(op));
  case '<':
    return code == MEM
           && (mem_address(op)->code == PRE_DEC || mem_address(op)->code == POST_DEC);
  case '>':
    return code == MEM
           && (mem_address(op)->code == PRE_INC || mem_address(op)->code == POST_INC);
  case 'E': case 'F':
    return code == CONST_DOUBLE;
  case 'G': return code == CONST_DOUBLE && rtl_upper_services->x87_constant_kind(op) != 0;
  case 'H': return code == CONST_DOUBLE && rtl_upper_services->sse_zero_constant_p(op) != 0;
  case 's':
    return constant && code != CONST_INT && !(code == CONST_DOUBLE && op->mode == VOIDmode);
  case 'i':
    return constant;
  case 'n':
    return code == CONST_INT || (code == CONST_DOUBLE && op->mode == VOIDmode);
  case 'I': case 'J': case 'K': case 'L': case 'M': case 'N':
    return code == CONST_INT && const_int_letter_ok(c, const_int_value(op));
  case 'O': case 'P':
    return false;
  case 'V':
    return code == MEM
           && ((strictness == 1 && !mem_offsettable_strict_p(op)) || reload_running);
  case 'o':
    return (strictness == 1 && code == MEM && mem_offsettable_strict_p(op))
           || (strictness == 0 && code == MEM && mem_offsettable_nonstrict_p(op))
           || (strictness == -1 && (code == MEM || constant))
           || (reload_running && pseudo_reg_p(op));
  case 'e': return rtl_upper_services->fits_simm32_p(op) != 0;
  case 'Z': return rtl_upper_services->fits_zimm32_p(op) != 0;
  default: {
    int cls = constraint_letter_class(c);
    if (cls == NO_REGS)
      return false;
    return strictness == -1 || (strictness == 0 && (pseudo_reg_p(op) || code == SCRATCH))
           || (code == REG && hard_regs_in_class_p(op, cls, p.offset, p.mode));
  }
  }
}

/* The state of one check: cursors, pairings, early clobbers, copies. */
struct check_state {
  const char *cursor[MAX_RECOG_OPERANDS];
  int pairing[MAX_RECOG_OPERANDS];
  bool early_clobber[MAX_RECOG_OPERANDS];
  int copies[MAX_RECOG_OPERANDS][2];
  int n_copies;
};

/* Scans operand I's text of the current alternative; true when it wins.
   The cursor ends after the alternative's ',' (also after an empty one). */
bool operand_wins(check_state &s, int i, int strictness)
{
  insn_operand_record_type &r = insn_operand_record;
  prepared_operand p = prepare(r.operands[i]);
  s.early_clobber[i] = false;
  const char *c = s.cursor[i];
  if (*c == 0 || *c == ',') {
    s.cursor[i] = *c ? c + 1 : c;
    return true;
  }
  bool win = false;
  while (*c && *c != ',') {
    if (*c == '#') {
      while (*c && *c != ',')
        c++;
      break;
    }
    if (*c == '&') {
      s.early_clobber[i] = true;
      c++;
      continue;
    }
    if (*c >= '0' && *c <= '9') {
      int n = 0;
      while (*c >= '0' && *c <= '9')
        n = n * 10 + (*c++ - '0');
      int value = strictness == -1
                      ? 1
                      : operands_match_p(strip_unary(r.operands[n]), strip_unary(r.operands[i]));
      s.pairing[i] = n;
      s.pairing[n] = i;
      if (value)
        win = true;
      if (value == 2 && strictness == 1) {
        s.copies[s.n_copies][0] = i;
        s.copies[s.n_copies][1] = n;
        s.n_copies++;
      }
      continue;
    }
    if (!win && letter_wins(*c, p, i, strictness))
      win = true;
    c++;
  }
  s.cursor[i] = *c == ',' ? c + 1 : c;
  return win;
}

/* After reload: an early-clobbered output must not overlap an input. */
bool early_clobbers_ok(const check_state &s)
{
  insn_operand_record_type &r = insn_operand_record;
  for (int e = 0; e < r.operand_count; e++) {
    if (!s.early_clobber[e] || r.operands[e]->code != REG)
      continue;
    for (int o = 0; o < r.operand_count; o++) {
      if (o == e || !r.constraint_texts[o][0])
        continue;
      if (r.operands[o]->code != MEM && r.operand_directions[o] == OPERAND_OUTPUT)
        continue;
      if (s.pairing[o] == e && operands_match_p(r.operands[o], r.operands[e]))
        continue;
      if (!rtl_upper_services->clear_of_earlyclobber_p(r.operands[o], r.operands[e]))
        return false;
    }
  }
  return true;
}

}  // namespace

int check_operand_constraints(int strictness)
{
  insn_operand_record_type &r = insn_operand_record;
  chosen_alternative = 0;
  last_check_copied = false;
  if (r.operand_count == 0 || r.alternative_count == 0)
    return 1;
  check_state s;
  for (int i = 0; i < r.operand_count; i++) {
    s.cursor[i] = r.constraint_texts[i];
    s.pairing[i] = -1;
  }
  for (int i = r.operand_count; i < MAX_RECOG_OPERANDS; i++)
    s.pairing[i] = -1;
  while (chosen_alternative < r.alternative_count) {
    s.n_copies = 0;
    bool lost = false;
    for (int i = 0; i < r.operand_count; i++)
      if (!operand_wins(s, i, strictness))
        lost = true;
    if (!lost && strictness == 1 && !early_clobbers_ok(s))
      lost = true;
    if (!lost) {
      for (int k = s.n_copies - 1; k >= 0; k--)
        r.operands[s.copies[k][1]] = r.operands[s.copies[k][0]];
      last_check_copied = s.n_copies > 0;
      return 1;
    }
    chosen_alternative++;
  }
  chosen_alternative = -1;
  if (strictness == 0)
    return check_operand_constraints(-1);
  return 0;
}

/* Decodes operand I's alternative J from C; returns where the next
   alternative begins. */
static const char *decode_alternative(int i, int j, const char *c)
{
  constraint_alternative_entry &a = constraint_alternative_table[i][j];
  a.constraint_text = c;
  a.reg_class = NO_REGS;
  a.reject = 0;
  a.matches = -1;
  a.matched_by = -1;
  a.flags = 0;
  if (*c == 0 || *c == ',') {
    a.flags |= ALT_ACCEPTS_ANYTHING;
    return *c ? c + 1 : c;
  }
  while (*c && *c != ',') {
    char ch = *c;
    if (ch == '#') {
      while (*c && *c != ',')
        c++;
      break;
    }
    if (ch >= '0' && ch <= '9') {
      int n = 0;
      while (*c >= '0' && *c <= '9')
        n = n * 10 + (*c++ - '0');
      a.matches = n;
      constraint_alternative_table[n][j].matched_by = i;
      if (n >= written_operands)
        written_operands = n + 1;
      continue;
    }
    c++;
    switch (ch) {
    case '?': a.reject += 6; break;
    case '!': a.reject += 600; break;
    case '&': a.flags |= ALT_EARLY_CLOBBER; break;
    case 'm': a.flags |= ALT_ACCEPTS_MEMORY; break;
    case 'o': a.flags |= ALT_ACCEPTS_OFFSETTABLE; break;
    case 'V': a.flags |= ALT_ACCEPTS_NONOFFSETTABLE; break;
    case '<': a.flags |= ALT_ACCEPTS_DECREMENT; break;
    case '>': a.flags |= ALT_ACCEPTS_INCREMENT; break;
    case 'X': a.flags |= ALT_ACCEPTS_ANYTHING; break;
    case 'p':
      a.flags |= ALT_ADDRESS_CONSTRAINT;
      a.reg_class = class_subunion[a.reg_class][GENERAL_REGS];
      break;
    case 'g': case 'r':
      a.reg_class = class_subunion[a.reg_class][GENERAL_REGS];
      break;
    case '%': case '*': case '+': case '=': case 'i': case 'n': case 's':
      break;
    default:
      if (ch < 'E' || ch > 'P')
        a.reg_class = class_subunion[a.reg_class][constraint_letter_class(ch)];
    }
  }
  return *c == ',' ? c + 1 : c;
}

void build_operand_alternatives(void)
{
  insn_operand_record_type &r = insn_operand_record;
  for (int i = 0; i < written_operands; i++)
    memset(constraint_alternative_table[i], 0,
           (size_t) written_alternatives * sizeof constraint_alternative_table[i][0]);
  written_operands = r.operand_count;
  written_alternatives = r.alternative_count;
  for (int i = 0; i < r.operand_count; i++) {
    const char *c = r.constraint_texts[i];
    for (int j = 0; j < r.alternative_count; j++)
      c = decode_alternative(i, j, c);
  }
}
