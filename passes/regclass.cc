/* passes/regclass.cc: register-class preferences: the cost of keeping each
   pseudo in each class or in memory, from the constraint alternatives of
   every insn, and the preferred and alternate class chosen from them. */
#include "passes/passes.h"
#include "config/i386/i386.h"
#include "base/base.h"
#include "base/flag-options.h"

namespace {

/* The cost of one register in each class and in memory. */
struct class_cost_record {
  int32_t cost[LIM_REG_CLASSES];
  int32_t memory_cost;
};

static_assert(sizeof(class_cost_record) % 8 == 0, "a record hashes by words");

class_cost_record initial_cost_record;
class_cost_record *pseudo_costs;       /* one per register number */
uint64_t pseudo_cost_count;
int current_frequency;

/* Costs add up over every use of a pseudo, weighted by block frequency;
   they stop at the largest value rather than wrap. */
static void add_cost(int32_t &total, int64_t amount)
{
  int64_t sum = (int64_t) total + amount;
  total = sum > INT32_MAX ? INT32_MAX : sum < INT32_MIN ? INT32_MIN : (int32_t) sum;
}

/* For each register, a bound of the magnitude of every cost in its
   record: one more than the sum of the magnitudes of what was added.
   While an add keeps the bound below the largest cost, no sum reaches a
   limit, and the record is added to without a test per class; once it
   gets there, the bound stays there.  A bound of 0: nothing was written
   to the record, which is not cleared until then and reads as zero. */
int64_t *cost_bounds;
const class_cost_record zero_cost_record{};
constexpr int64_t COST_BOUND_LIMIT = INT32_MAX;

/* The largest magnitude of the costs in R. */
int64_t record_magnitude(const class_cost_record &r)
{
  int64_t m = r.memory_cost < 0 ? -(int64_t) r.memory_cost : r.memory_cost;
  for (int k = 0; k < LIM_REG_CLASSES; k++) {
    int64_t v = r.cost[k] < 0 ? -(int64_t) r.cost[k] : r.cost[k];
    m = v > m ? v : m;
  }
  return m;
}

/* Whether adding STEP to REGNO's bound keeps it below the limit (it is
   then added); otherwise the bound is left at the limit. */
bool bounded_add(int regno, int64_t step)
{
  int64_t &bound = cost_bounds[regno];
  if (step < COST_BOUND_LIMIT - bound) {
    bound += step;
    return true;
  }
  bound = COST_BOUND_LIMIT;
  return false;
}

struct cost_alternative;

/* The per-insn scratch of the operand costing. */
struct operand_costing {
  class_cost_record best[MAX_RECOG_OPERANDS];
  int64_t best_magnitudes[MAX_RECOG_OPERANDS]; /* of the pseudo operands' best */
  class_cost_record this_alternative[MAX_RECOG_OPERANDS];
  int this_memory_allowed[MAX_RECOG_OPERANDS];
  const char *constraints[MAX_RECOG_OPERANDS];
  const cost_alternative *rows[MAX_RECOG_OPERANDS];
  machine_mode modes[MAX_RECOG_OPERANDS];
  bool word_access[MAX_RECOG_OPERANDS]; /* a narrower SUBREG of a multi-word pseudo */
  uint32_t pseudos; /* the operands that are pseudos, once SUBREGs are stripped */
  /* Where a pseudo operand's best is: in BEST, or in the shape cache's
     entry that answered (read before the cache is written again, as the
     insn's costs are added). */
  const class_cost_record *best_of[MAX_RECOG_OPERANDS];
};
static_assert(MAX_RECOG_OPERANDS <= 32, "an operand mask fits a word");

machine_mode register_mode_of(int regno)
{
  rtx reg = current_emission_state->regno_reg[regno];
  return reg ? (machine_mode) reg->mode : VOIDmode;
}

bool is_pseudo(rtx x)
{
  return x->code == REG && reg_number(x) >= FIRST_PSEUDO_REGISTER;
}

bool constant_operand_code(rtx x)
{
  switch (x->code) {
  case CONST_INT: case CONST_DOUBLE: case CONST_VECTOR: case CONST: case SYMBOL_REF:
  case LABEL_REF: case HIGH: case CONSTANT_P_RTX:
    return true;
  default:
    return false;
  }
}

/* REGNO's record, to be written. */
class_cost_record &costs_of(int regno)
{
  if (regno < 0 || (uint64_t) regno >= pseudo_cost_count)
    abort_here("regclass");
  if (!cost_bounds[regno]) {
    pseudo_costs[regno] = zero_cost_record;
    cost_bounds[regno] = 1;
  }
  return pseudo_costs[regno];
}

/* REGNO's record, to be read. */
const class_cost_record &costs_read(uint64_t regno)
{
  return cost_bounds[regno] ? pseudo_costs[regno] : zero_cost_record;
}

/* The cost of copying X into (INPUT 1) or out of (0) a register of CLASS. */
int operand_copy_cost(rtx x, machine_mode mode, reg_class cls, int input)
{
  if (x->code == SCRATCH)
    return 0;
  cls = ix86_reload_class_preference(x, cls);
  if (x->code == MEM || cls == NO_REGS)
    return ix86_reg_memory_move_cost(mode, cls, input);
  if (x->code == REG)
    return move_cost_table[mode][regno_class_map[reg_number(x)]][cls];
  return 4;
}

bool base_capable(int regno)
{
  return (regno >= 0 && regno <= 7) || regno == 16 || regno == 20 || (regno >= 37 && regno <= 44);
}

bool index_capable(int regno)
{
  return (regno >= 0 && regno <= 6) || (regno >= 37 && regno <= 44);
}

bool hard_address_register(rtx x)
{
  return x->code == REG && reg_number(x) < FIRST_PSEUDO_REGISTER &&
         (base_capable(reg_number(x)) || index_capable(reg_number(x)));
}

void cost_address_registers(rtx x, reg_class cls, int scale);

/* The run of the preferences that the caches of move costs, address
   charges and class choices belong to; 0 none. */
uint32_t move_cost_generation;

/* What a register used in an address in class CLS with weight SCALE is
   charged, for memory and for each class: the same few pairs come back
   for nearly every address. */
struct address_charge_entry {
  uint32_t generation;
  reg_class cls;
  int scale;
  int64_t memory, classes[LIM_REG_CLASSES];
  int64_t magnitude; /* the largest of them */
};
constexpr int ADDRESS_CHARGE_CACHE_SIZE = 16;
address_charge_entry address_charge_cache[ADDRESS_CHARGE_CACHE_SIZE];

const address_charge_entry &address_charge(reg_class cls, int scale)
{
  address_charge_entry &e = address_charge_cache[((unsigned) cls * 7u + (unsigned) scale)
                                                 & (ADDRESS_CHARGE_CACHE_SIZE - 1)];
  if (e.generation == move_cost_generation && e.cls == cls && e.scale == scale)
    return e;
  e.generation = move_cost_generation;
  e.cls = cls;
  e.scale = scale;
  e.memory = (int64_t) ix86_reg_memory_move_cost(DImode, cls, 1) * scale / 2;
  e.magnitude = e.memory < 0 ? -e.memory : e.memory;
  for (int c = 0; c < LIM_REG_CLASSES; c++) {
    e.classes[c] = (int64_t) move_in_cost_table[DImode][c][cls] * scale / 2;
    int64_t v = e.classes[c] < 0 ? -e.classes[c] : e.classes[c];
    e.magnitude = v > e.magnitude ? v : e.magnitude;
  }
  return e;
}

void cost_plus_address(rtx x, reg_class cls, int scale)
{
  rtx a = rtx_op(x, 0), b = rtx_op(x, 1);
  if (a->code == SUBREG)
    a = rtx_op(a, 0);
  if (b->code == SUBREG)
    b = rtx_op(b, 0);
  if (b->code == CONST_INT || b->code == CONST_DOUBLE)
    cost_address_registers(a, cls, scale);
  else if (b->code == SYMBOL_REF || b->code == CONST || b->code == LABEL_REF)
    cost_address_registers(a, INDEX_REGS, scale);
  else if (a->code == REG && b->code == REG && hard_address_register(a))
    cost_address_registers(b, base_capable(reg_number(a)) ? INDEX_REGS : GENERAL_REGS, scale);
  else if (a->code == REG && b->code == REG && hard_address_register(b))
    cost_address_registers(a, base_capable(reg_number(b)) ? INDEX_REGS : GENERAL_REGS, scale);
  else if ((a->code == REG && a->frame_related) || b->code == MULT) {
    cost_address_registers(a, GENERAL_REGS, scale);
    cost_address_registers(b, INDEX_REGS, scale);
  } else if ((b->code == REG && b->frame_related) || a->code == MULT) {
    cost_address_registers(a, INDEX_REGS, scale);
    cost_address_registers(b, GENERAL_REGS, scale);
  } else {
    scale /= 2;
    cost_address_registers(a, GENERAL_REGS, scale);
    cost_address_registers(a, INDEX_REGS, scale);
    cost_address_registers(b, GENERAL_REGS, scale);
    cost_address_registers(b, INDEX_REGS, scale);
  }
}

/* Charges the registers of address X used in CLASS, weighted by SCALE. */
void cost_address_registers(rtx x, reg_class cls, int scale)
{
  switch (x->code) {
  case CONST_INT: case CONST: case CC0: case PC: case SYMBOL_REF: case LABEL_REF:
    return;
  case PLUS:
    cost_plus_address(x, cls, scale);
    return;
  case PRE_MODIFY: case POST_MODIFY:
    cost_address_registers(rtx_op(x, 0), GENERAL_REGS, 2 * scale);
    if (rtx_op(rtx_op(x, 1), 1)->code == REG)
      cost_address_registers(rtx_op(rtx_op(x, 1), 1), INDEX_REGS, 2 * scale);
    return;
  case PRE_INC: case PRE_DEC: case POST_INC: case POST_DEC:
    cost_address_registers(rtx_op(x, 0), cls, 2 * scale);
    return;
  case REG: {
    /* Only the pseudos' costs are read: a hard register (the frame
       pointer of nearly every address without optimisation) is not
       charged. */
    if (reg_number(x) < FIRST_PSEUDO_REGISTER) {
      if ((uint64_t) reg_number(x) >= pseudo_cost_count)
        abort_here("regclass");
      return;
    }
    class_cost_record &p = costs_of(reg_number(x));
    const address_charge_entry &charge = address_charge(cls, scale);
    if (bounded_add(reg_number(x), charge.magnitude)) {
#if ZORB_CHECKING
      class_cost_record sum = p;
      add_cost(sum.memory_cost, charge.memory);
      for (int c = 0; c < LIM_REG_CLASSES; c++)
        add_cost(sum.cost[c], charge.classes[c]);
#endif
      p.memory_cost += (int32_t) charge.memory;
      for (int c = 0; c < LIM_REG_CLASSES; c++)
        p.cost[c] += (int32_t) charge.classes[c];
#if ZORB_CHECKING
      if (memcmp(&sum, &p, sizeof p) != 0)
        abort_here("regclass");
#endif
      return;
    }
    add_cost(p.memory_cost, charge.memory);
    for (int c = 0; c < LIM_REG_CLASSES; c++)
      add_cost(p.cost[c], charge.classes[c]);
    return;
  }
  default: {
    const char *format = rtx_format(x->code);
    for (int i = rtx_length(x->code) - 1; i >= 0; i--)
      if (format[i] == 'e')
        cost_address_registers(rtx_op(x, i), cls, scale);
    return;
  }
  }
}

/* Does constant X satisfy 'i' (PIC rules included)? */
bool immediate_ok(rtx x)
{
  if (!constant_operand_code(x))
    return false;
  return !flag_pic || !mentions_symbol_or_label_p(x) || pic_displacement_ok_p(x);
}

bool in_range_letter(char c, rtx x)
{
  if (x->code != CONST_INT)
    return false;
  int64_t v = const_int_value(x);
  switch (c) {
  case 'I': return v >= 0 && v <= 31;
  case 'J': return v >= 0 && v <= 63;
  case 'K': return v >= -128 && v <= 127;
  case 'L': return v == 255 || v == 65535;
  case 'M': return v >= 0 && v <= 3;
  case 'N': return v >= 0 && v <= 255;
  default: return false;
  }
}

/* The tests of operand letters that let an operand win without a copy. */
enum win_test : uint32_t {
  WIN_ADDRESS = 1u << 0,      /* p */
  WIN_MEMORY = 1u << 1,       /* m o V g */
  WIN_DECREMENT = 1u << 2,    /* < */
  WIN_INCREMENT = 1u << 3,    /* > */
  WIN_CONST_DOUBLE = 1u << 4, /* E F */
  WIN_X87_CONSTANT = 1u << 5, /* G */
  WIN_SSE_ZERO = 1u << 6,     /* H */
  WIN_SYMBOLIC = 1u << 7,     /* s */
  WIN_IMMEDIATE = 1u << 8,    /* i g */
  WIN_NUMBER = 1u << 9,       /* n */
  WIN_ANYTHING = 1u << 10,    /* X */
  WIN_SIMM32 = 1u << 11,      /* e */
  WIN_ZIMM32 = 1u << 12,      /* Z */
  WIN_RANGE_FIRST = 1u << 13, /* I J K L M N: one bit each from here */
};

/* One operand's alternative as the costing reads it: decoded once per
   constraint text, so that costing an insn reads no text. */
struct cost_alternative {
  bool empty;        /* no letters at all: any operand, no cost */
  int8_t sole_digit; /* the alternative is just this digit; -1 not */
  bool memory_allowed, address_allowed;
  int32_t cost; /* of the '?' letters */
  reg_class cls;
  uint32_t tests; /* win_test bits */
};

/* Decodes the letters from P up to the end of the alternative (a '*'
   hides the letter after it, whatever it is). */
void decode_letters(const char *&p, cost_alternative &a)
{
  for (char c; (c = *p) != 0 && c != ','; p++) {
    switch (c) {
    case '*':
      if (p[1])
        p++;
      break;
    case '?': a.cost += 2; break;
    case '!': case '#': case '&': case '=': case '+': case '%':
    case '0': case '1': case '2': case '3': case '4': case '5': case '6': case '7': case '8':
    case '9':
      break;
    case 'p':
      a.address_allowed = true;
      a.tests |= WIN_ADDRESS;
      a.cls = class_subunion[a.cls][GENERAL_REGS];
      break;
    case 'm': case 'o': case 'V':
      a.memory_allowed = true;
      a.tests |= WIN_MEMORY;
      break;
    case '<': a.tests |= WIN_DECREMENT; break;
    case '>': a.tests |= WIN_INCREMENT; break;
    case 'E':
    case 'F': a.tests |= WIN_CONST_DOUBLE; break;
    case 'G': a.tests |= WIN_X87_CONSTANT; break;
    case 'H': a.tests |= WIN_SSE_ZERO; break;
    case 's': a.tests |= WIN_SYMBOLIC; break;
    case 'i': a.tests |= WIN_IMMEDIATE; break;
    case 'n': a.tests |= WIN_NUMBER; break;
    case 'I':
    case 'J':
    case 'K':
    case 'L':
    case 'M':
    case 'N': a.tests |= WIN_RANGE_FIRST << (c - 'I'); break;
    case 'O':
    case 'P': break;
    case 'X': a.tests |= WIN_ANYTHING; break;
    case 'g':
      a.memory_allowed = true;
      a.tests |= WIN_MEMORY | WIN_IMMEDIATE;
      a.cls = class_subunion[a.cls][GENERAL_REGS];
      break;
    case 'r': a.cls = class_subunion[a.cls][GENERAL_REGS]; break;
    default: {
      reg_class letter = (reg_class) constraint_letter_class(c);
      if (letter != NO_REGS)
        a.cls = class_subunion[a.cls][letter];
      else if (c == 'e')
        a.tests |= WIN_SIMM32;
      else if (c == 'Z')
        a.tests |= WIN_ZIMM32;
      break;
    }
    }
  }
}

/* Decodes COUNT alternatives of TEXT into ROW, the way the costing walks
   the text: past the modifiers, a lone digit, or letters. */
void decode_cost_alternatives(const char *text, int count, cost_alternative *row)
{
  const char *p = text ? text : "";
  for (int alt = 0; alt < count; alt++) {
    cost_alternative &a = row[alt];
    a = cost_alternative{false, -1, false, false, 0, NO_REGS, 0};
    if (*p == 0 || *p == ',') {
      a.empty = true;
      if (*p == ',')
        p++;
      continue;
    }
    while (*p == '%' || *p == '=' || *p == '+' || *p == '&')
      p++;
    if (*p >= '0' && *p <= '9' && (p[1] == ',' || p[1] == 0))
      a.sole_digit = (int8_t) (*p - '0');
    decode_letters(p, a);
    if (*p == ',')
      p++;
  }
}

/* The decoded alternatives of every insn code, made the first time an
   insn of the code is costed: one row of the code's alternatives per
   operand.  The register letters depend on the target flags, so a change
   of them starts the tables again. */
cost_alternative **code_alternatives;
int code_alternatives_count;
uint32_t code_alternatives_flags;
cost_alternative asm_alternatives[MAX_RECOG_OPERANDS][MAX_RECOG_ALTERNATIVES];

/* What the costing of a code's alternatives reads of its operands beyond
   their shape, found once with the code's rows. */
struct code_cost_facts {
  uint32_t address_operands; /* operands with a 'p' letter in some alternative */
  uint32_t sole_digits;      /* operands some alternative matches by a lone digit */
};
code_cost_facts *code_facts;

void clear_operand_shape_cache(void);

void clear_code_alternatives(void)
{
  for (int k = 0; k < code_alternatives_count; k++)
    free(code_alternatives[k]);
  free(code_alternatives);
  free(code_facts);
  code_alternatives = nullptr;
  code_facts = nullptr;
  code_alternatives_count = 0;
  clear_operand_shape_cache();
}

/* The decoded rows of CODE, the code of the insn last extracted, and
   its facts, made the first time an insn of the code is costed. */
const cost_alternative *code_cost_rows(int code)
{
  insn_operand_record_type &r = insn_operand_record;
  if (code_alternatives_flags != target_flag_word
      || code_alternatives_count != rtl_upper_services->insn_code_count) {
    clear_code_alternatives();
    code_alternatives_flags = target_flag_word;
    code_alternatives_count = rtl_upper_services->insn_code_count;
    code_alternatives = (cost_alternative **) calloc_or_exit((size_t) code_alternatives_count,
                                                             sizeof *code_alternatives);
    code_facts =
        (code_cost_facts *) calloc_or_exit((size_t) code_alternatives_count, sizeof *code_facts);
  }
  cost_alternative *&table = code_alternatives[code];
  int n = r.operand_count, alts = r.alternative_count;
  if (!table) {
    table = (cost_alternative *) malloc_or_exit((size_t) (n * alts + 1) * sizeof *table);
    code_cost_facts &f = code_facts[code];
    for (int i = 0; i < n; i++) {
      decode_cost_alternatives(r.constraint_texts[i], alts, table + i * alts);
      for (int alt = 0; alt < alts; alt++) {
        const cost_alternative &a = table[i * alts + alt];
        if (a.tests & WIN_ADDRESS)
          f.address_operands |= 1u << (i & 31);
        if (a.sole_digit >= 0)
          f.sole_digits |= 1u << a.sole_digit;
      }
    }
  }
  return table;
}

/* The decoded rows of the insn last extracted, INSN: of its code, or of
   its asm texts. */
void insn_cost_alternatives(rtx insn, const cost_alternative **rows)
{
  insn_operand_record_type &r = insn_operand_record;
  int code = insn_icode(insn);
  if (code < 0) {
    for (int i = 0; i < r.operand_count; i++) {
      decode_cost_alternatives(r.constraint_texts[i], r.alternative_count, asm_alternatives[i]);
      rows[i] = asm_alternatives[i];
    }
    return;
  }
  const cost_alternative *table = code_cost_rows(code);
  int n = r.operand_count, alts = r.alternative_count;
  for (int i = 0; i < n; i++)
    rows[i] = table + i * alts;
}

/* Does OP pass one of the tests in TESTS? */
bool passes_win_test(uint32_t tests, rtx op)
{
  if (tests & WIN_ANYTHING)
    return true;
  if ((tests & WIN_MEMORY) && op->code == MEM)
    return true;
  if ((tests & WIN_IMMEDIATE) && immediate_ok(op))
    return true;
  if (tests >= WIN_RANGE_FIRST && op->code == CONST_INT)
    for (char c = 'I'; c <= 'N'; c++)
      if ((tests & (WIN_RANGE_FIRST << (c - 'I'))) && in_range_letter(c, op))
        return true;
  if ((tests & WIN_ADDRESS) && operand_is_address(op, (machine_mode) op->mode))
    return true;
  if ((tests & (WIN_DECREMENT | WIN_INCREMENT)) && op->code == MEM) {
    rtx_code a = (rtx_code) mem_address(op)->code;
    if ((tests & WIN_DECREMENT) && (a == PRE_DEC || a == POST_DEC))
      return true;
    if ((tests & WIN_INCREMENT) && (a == PRE_INC || a == POST_INC))
      return true;
  }
  if (op->code == CONST_DOUBLE) {
    if (tests & WIN_CONST_DOUBLE)
      return true;
    if ((tests & WIN_X87_CONSTANT) && x87_constant_kind(op))
      return true;
    if ((tests & WIN_SSE_ZERO) && sse_zero_constant_p(op))
      return true;
  }
  bool number = op->code == CONST_INT || (op->code == CONST_DOUBLE && op->mode == VOIDmode);
  if ((tests & WIN_NUMBER) && number)
    return true;
  if ((tests & WIN_SYMBOLIC) && !number && immediate_ok(op))
    return true;
  if ((tests & WIN_SIMM32) && fits_simm32_p(op))
    return true;
  return (tests & WIN_ZIMM32) && fits_zimm32_p(op);
}

/* The cost of a pseudo of mode M used in class CLS in DIRECTION, for
   each class it could live in and for memory (before the memory letters'
   allowance), kept in a small cache for each run of the preferences: an
   insn's alternatives ask for a few of them again and again. */
struct move_cost_entry {
  uint32_t generation; /* the run that made the record; 0 none */
  int32_t key;         /* mode, class and direction */
  class_cost_record record;
};
constexpr int MOVE_COST_CACHE_SIZE = 64;
move_cost_entry move_cost_cache[MOVE_COST_CACHE_SIZE];
/* move_cost_generation: the run of the preferences, defined above. */

const class_cost_record *move_cost_record(machine_mode m, reg_class cls, int direction)
{
  int key = ((int) m * LIM_REG_CLASSES + (int) cls) * 3 + direction;
  move_cost_entry &e = move_cost_cache[(key * 37) & (MOVE_COST_CACHE_SIZE - 1)];
  if (e.generation == move_cost_generation && e.key == key)
    return &e.record;
  class_cost_record &r = e.record;
  for (int c = 0; c < LIM_REG_CLASSES; c++)
    r.cost[c] = (direction != OPERAND_OUTPUT ? move_in_cost_table[m][c][cls] : 0) +
                (direction != OPERAND_INPUT ? move_out_cost_table[m][cls][c] : 0);
  r.memory_cost = (direction != OPERAND_INPUT ? ix86_reg_memory_move_cost(m, cls, 0) : 0)
                  + (direction != OPERAND_OUTPUT ? ix86_reg_memory_move_cost(m, cls, 1) : 0);
  e.generation = move_cost_generation;
  e.key = key;
  return &r;
}

/* The costs of pseudo operand I, OP, used in class CLS this alternative. */
void pseudo_alternative_record(operand_costing &c, int i, rtx op, machine_mode m, reg_class cls,
                               int direction, int memory_allowed, int &alternative_cost)
{
  c.this_alternative[i] = *move_cost_record(m, cls, direction);
  c.this_memory_allowed[i] = memory_allowed;
  if (class_preferences)
    alternative_cost += move_in_cost_table[m][class_preferences[2 * reg_number(op)]][cls];
}

/* Tries every alternative with the decoded rows in C. */
void cost_operand_alternatives(operand_costing &c, rtx insn)
{
  insn_operand_record_type &r = insn_operand_record;
  int n = r.operand_count;
  for (int alt = 0; alt < r.alternative_count; alt++) {
    int alternative_cost = 0;
    bool fail = false;
    reg_class classes[MAX_RECOG_OPERANDS];
    int memory_allowed[MAX_RECOG_OPERANDS];
    /* A failed alternative counts for nothing: the operands after the
       failing one are not looked at. */
    for (int i = 0; i < n && !fail; i++) {
      rtx op = r.operands[i];
      machine_mode m = c.modes[i];
      const cost_alternative &a = c.rows[i][alt];
      classes[i] = NO_REGS;
      memory_allowed[i] = 0;
      if (a.empty) {
        if (is_pseudo(op)) {
          c.this_alternative[i] = zero_cost_record;
          c.this_memory_allowed[i] = 0;
        }
        continue;
      }
      reg_class cls = a.cls;
      int memory = a.memory_allowed;
      bool win = false;
      if (a.sole_digit >= 0 && a.sole_digit <= i) {
        int j = a.sole_digit;
        rtx other = r.operands[j];
        cls = classes[j];
        memory = memory_allowed[j];
        if (!is_pseudo(op)) {
          if (rtx_equal_p(op, other))
            win = true;
          else if (classes[j] != NO_REGS) {
            alternative_cost += operand_copy_cost(op, m, classes[j], 1);
            win = true;
          }
        } else if (!is_pseudo(other)) {
          if (classes[j] == NO_REGS)
            fail = true;
          else
            alternative_cost += operand_copy_cost(other, m, classes[j], 1);
        } else {
          int ignored = 0;
          pseudo_alternative_record(c, i, op, m, classes[j], r.operand_directions[i], memory,
                                    ignored);
          if (class_preferences)
            alternative_cost +=
                move_in_cost_table[m][class_preferences[2 * reg_number(op)]][classes[j]];
          if (reg_number(op) != reg_number(other) &&
              !lookup_regno_note(insn, REG_DEAD, reg_number(op)))
            alternative_cost += 2;
          classes[i] = classes[j];
          memory_allowed[i] = memory;
          continue;
        }
      } else {
        alternative_cost += a.cost;
        win = a.tests && passes_win_test(a.tests, op);
      }
      classes[i] = cls;
      memory_allowed[i] = memory;
      int direction = r.operand_directions[i];
      if (is_pseudo(op)) {
        if (cls == NO_REGS)
          fail = true;
        else
          pseudo_alternative_record(c, i, op, m, cls, direction, memory, alternative_cost);
      } else if (win || (op->code == REG && hard_regs_in_class_p(op, cls, 0, m))) {
      } else if (cls != NO_REGS) {
        if (direction != OPERAND_OUTPUT)
          alternative_cost += operand_copy_cost(op, m, cls, 1);
        if (direction != OPERAND_INPUT)
          alternative_cost += operand_copy_cost(op, m, cls, 0);
      } else if (constant_operand_code(op) && (a.address_allowed || memory)) {
        alternative_cost += ix86_reg_memory_move_cost(m, NO_REGS, 1);
      } else {
        fail = true;
      }
    }
    if (fail)
      continue;
    for (int i = 0; i < n; i++) {
      if (!is_pseudo(r.operands[i]))
        continue;
      int scale = r.operand_directions[i] == OPERAND_INOUT ? 2 : 1;
      class_cost_record &best = c.best[i];
      const class_cost_record &now = c.this_alternative[i];
      for (int k = 0; k < LIM_REG_CLASSES; k++) {
        int v = (now.cost[k] + alternative_cost) * scale;
        if (v < best.cost[k])
          best.cost[k] = v;
      }
      int v = (now.memory_cost - c.this_memory_allowed[i] + alternative_cost) * scale;
      if (v < best.memory_cost)
        best.memory_cost = v;
    }
  }
}

/* The classes that a copy between a pseudo of mode M and hard register
   REGNO ties the pseudo to, as a mask, kept for the run of the
   preferences: the copies name the same few hard registers (those of the
   arguments and values) again and again. */
struct copy_tie_entry {
  uint32_t generation; /* the run that made the entry; 0 none */
  int32_t regno;
  int32_t mode;
  uint32_t classes;
};
constexpr int COPY_TIE_CACHE_SIZE = 64;
copy_tie_entry copy_tie_cache[COPY_TIE_CACHE_SIZE];

uint32_t hard_copy_tie_classes(int regno, machine_mode m)
{
  copy_tie_entry &e =
      copy_tie_cache[((unsigned) regno * 31u + (unsigned) m) & (COPY_TIE_CACHE_SIZE - 1)];
  if (e.generation == move_cost_generation && e.regno == regno && e.mode == (int32_t) m)
    return e.classes;
  uint32_t classes = 0;
  for (int k = 0; k < LIM_REG_CLASSES; k++) {
    if (!((class_contents[k] >> regno) & 1)
        || (int) class_size[k] != class_max_registers((reg_class) k, m))
      continue;
    bool all = true;
    for (int n = 0; n < ix86_hard_regno_nregs(regno, m); n++)
      if (!((class_contents[k] >> (regno + n)) & 1))
        all = false;
    if (class_size[k] == 1 || all)
      classes |= 1u << k;
  }
  e.generation = move_cost_generation;
  e.regno = regno;
  e.mode = (int32_t) m;
  e.classes = classes;
  return classes;
}

/* Operand I's best, in C's own record, to be changed. */
class_cost_record &best_to_change(operand_costing &c, int i)
{
  if (c.best_of[i] != &c.best[i]) {
    c.best[i] = *c.best_of[i];
    c.best_of[i] = &c.best[i];
  }
  return c.best[i];
}

/* The copy rule: a register copy whose source dies favours tying.  SET:
   the insn's single set, or null. */
void apply_copy_rule(operand_costing &c, rtx insn, rtx set)
{
  insn_operand_record_type &r = insn_operand_record;
  if (!set || r.operand_count < 2 || set_dest(set) != r.operands[0] ||
      set_src(set) != r.operands[1] || r.operands[0]->code != REG ||
      r.operands[1]->code != REG || !lookup_regno_note(insn, REG_DEAD, reg_number(r.operands[1])))
    return;
  for (int i = 0; i < 2; i++) {
    rtx self = r.operands[i], other = r.operands[1 - i];
    if (!is_pseudo(self))
      continue;
    int regno = reg_number(other);
    machine_mode m = (machine_mode) self->mode;
    if (regno >= FIRST_PSEUDO_REGISTER) {
      if (!class_preferences)
        continue;
      reg_class p = (reg_class) class_preferences[2 * regno];
      if ((int) class_size[p] == class_max_registers(p, m) && ix86_reg_copy_cost(m, p, p) < 20) {
        best_to_change(c, i).cost[p] = -1;
        c.best_magnitudes[i] = c.best_magnitudes[i] ? c.best_magnitudes[i] : 1;
      }
      continue;
    }
    uint32_t classes = hard_copy_tie_classes(regno, m);
    if (!classes)
      continue;
    class_cost_record &best = best_to_change(c, i);
    for (uint32_t m = classes; m; m &= m - 1)
      best.cost[__builtin_ctz(m)] = -1;
    c.best_magnitudes[i] = c.best_magnitudes[i] ? c.best_magnitudes[i] : 1;
  }
}

/* What an insn's alternatives give its pseudo operands depends only on
   the insn's code and the shape of its operands: the modes, the number of
   a hard register, the value of a constant, the code of a memory
   operand's address, and whether the operands that an alternative
   matches by a lone digit are equal (for two pseudos: the same register,
   or whether the first dies).  Insns of a shape met before take the costs
   found then, for the whole translation unit while the target's flags and
   costs stay; not while the preferences of an earlier pass are read.  An
   operand of another kind, or a hard register, memory operand or scratch
   where an alternative takes an address, is costed every time. */
constexpr int SHAPE_OPERANDS = 6;
constexpr int SHAPE_PSEUDOS = 3;
constexpr int SHAPE_CACHE_SIZE = 1024;

enum shape_kind : uint8_t {
  SHAPE_PSEUDO = 1,
  SHAPE_HARD_REG,
  SHAPE_MEM,
  SHAPE_CONST_INT,
  SHAPE_SCRATCH
};

struct operand_shape {
  int32_t code;
  int32_t operand_count;
  uint64_t matches; /* two bits for each operand and lower operand matched alone */
  uint8_t kinds[SHAPE_OPERANDS];
  uint8_t modes[SHAPE_OPERANDS];     /* the operand's own */
  uint8_t use_modes[SHAPE_OPERANDS]; /* the costing's */
  uint8_t unused[6];
  int64_t values[SHAPE_OPERANDS];
};
static_assert(sizeof(operand_shape) == 88, "no padding in a shape");

struct shape_entry {
  bool used;
  operand_shape shape;
  class_cost_record best[SHAPE_PSEUDOS]; /* of the pseudo operands in order */
  int64_t magnitudes[SHAPE_PSEUDOS];     /* record_magnitude of each */
};
shape_entry *shape_cache;
const processor_costs *shape_cache_costs;

void clear_operand_shape_cache(void)
{
  free(shape_cache);
  shape_cache = nullptr;
}

/* The shape of the operands of INSN, extracted into C; false when the
   insn is costed without the cache. */
bool make_operand_shape(const operand_costing &c, rtx insn, operand_shape &shape)
{
  insn_operand_record_type &r = insn_operand_record;
  int n = r.operand_count, code = insn_icode(insn);
  if (code < 0 || n > SHAPE_OPERANDS || class_preferences)
    return false;
  const code_cost_facts &f = code_facts[code];
  memset(&shape, 0, sizeof shape);
  shape.code = code;
  shape.operand_count = n;
  int pseudos = 0;
  for (int i = 0; i < n; i++) {
    rtx op = r.operands[i];
    bool address = (f.address_operands >> i) & 1;
    switch (op->code) {
    case REG:
      if (reg_number(op) >= FIRST_PSEUDO_REGISTER) {
        shape.kinds[i] = SHAPE_PSEUDO;
        pseudos++;
        break;
      }
      if (address)
        return false;
      shape.kinds[i] = SHAPE_HARD_REG;
      shape.values[i] = reg_number(op);
      break;
    case MEM:
      if (address)
        return false;
      shape.kinds[i] = SHAPE_MEM;
      shape.values[i] = mem_address(op)->code;
      break;
    case CONST_INT:
      shape.kinds[i] = SHAPE_CONST_INT;
      shape.values[i] = const_int_value(op);
      break;
    case SCRATCH:
      if (address)
        return false;
      shape.kinds[i] = SHAPE_SCRATCH;
      break;
    default: return false;
    }
    shape.modes[i] = (uint8_t) op->mode;
    shape.use_modes[i] = (uint8_t) c.modes[i];
  }
  if (pseudos > SHAPE_PSEUDOS)
    return false;
  for (int i = 0; i < n; i++)
    for (uint32_t digits = f.sole_digits & ((2u << i) - 1); digits; digits &= digits - 1) {
      int j = __builtin_ctz(digits);
      rtx a = r.operands[i], b = r.operands[j];
      int bit = 2 * (i * (i + 1) / 2 + j);
      uint64_t m = 0;
      if (is_pseudo(a) && is_pseudo(b))
        m = reg_number(a) == reg_number(b)                     ? 1
            : lookup_regno_note(insn, REG_DEAD, reg_number(a)) ? 2
                                                               : 0;
      else if (!is_pseudo(a))
        m = rtx_equal_p(a, b) ? 1 : 0;
      shape.matches |= m << bit;
    }
  return true;
}

shape_entry &shape_slot(const operand_shape &shape)
{
  if (!shape_cache)
    shape_cache = (shape_entry *) calloc_or_exit(SHAPE_CACHE_SIZE, sizeof *shape_cache);
  uint64_t words[sizeof shape / 8];
  memcpy(words, &shape, sizeof shape);
  uint64_t h = 0;
  for (uint64_t w : words)
    h = (h ^ w) * 0x9e3779b97f4a7c15ull;
  return shape_cache[(h >> 40) & (SHAPE_CACHE_SIZE - 1)];
}

void cost_alternatives_of_insn(operand_costing &c, rtx insn)
{
  insn_operand_record_type &r = insn_operand_record;
  /* The shape reads the code's facts; the rows are wanted only when the
     cache does not answer. */
  if (insn_icode(insn) >= 0)
    code_cost_rows(insn_icode(insn));
  operand_shape shape;
  shape_entry *slot = nullptr;
  if (make_operand_shape(c, insn, shape)) {
    slot = &shape_slot(shape);
    if (slot->used && memcmp(&slot->shape, &shape, sizeof shape) == 0) {
      int k = 0;
      for (uint32_t m = c.pseudos; m; m &= m - 1) {
        int i = __builtin_ctz(m);
        c.best_of[i] = &slot->best[k];
        c.best_magnitudes[i] = slot->magnitudes[k++];
      }
      return;
    }
  }
  insn_cost_alternatives(insn, c.rows);
  for (int i = 0; i < r.operand_count; i++)
    c.best[i] = initial_cost_record;
  for (int i = 0; i + 1 < r.operand_count; i++)
    if (c.constraints[i][0] == '%') {
      const cost_alternative *row = c.rows[i];
      c.rows[i] = c.rows[i + 1];
      c.rows[i + 1] = row;
      cost_operand_alternatives(c, insn);
      c.rows[i + 1] = c.rows[i];
      c.rows[i] = row;
    }
  cost_operand_alternatives(c, insn);
  for (int i = 0; i < r.operand_count; i++)
    if (is_pseudo(r.operands[i])) {
      c.best_of[i] = &c.best[i];
      c.best_magnitudes[i] = record_magnitude(c.best[i]);
    }
  if (!slot)
    return;
  slot->used = true;
  slot->shape = shape;
  for (int i = 0, k = 0; i < r.operand_count; i++)
    if (is_pseudo(r.operands[i])) {
      slot->best[k] = c.best[i];
      slot->magnitudes[k++] = c.best_magnitudes[i];
    }
}

void cost_insn_operands(operand_costing &c, rtx insn, rtx set)
{
  insn_operand_record_type &r = insn_operand_record;
  int n = r.operand_count;
  uint32_t pseudos = 0;
  for (int i = 0; i < n; i++) {
    c.constraints[i] = r.constraint_texts[i] ? r.constraint_texts[i] : "";
    c.modes[i] = (machine_mode) r.operand_modes[i];
    rtx op = r.operands[i];
    c.word_access[i] = false;
    if (op->code == SUBREG) {
      rtx inner = rtx_op(op, 0);
      unsigned inner_bytes = mode_bytes((machine_mode) inner->mode);
      c.word_access[i] = inner_bytes > 8 && mode_bytes((machine_mode) op->mode) < inner_bytes;
      r.operands[i] = op = inner;
    }
    if (op->code == MEM)
      cost_address_registers(mem_address(op), GENERAL_REGS, 2 * current_frequency);
    else if (c.constraints[i][0] == 'p')
      cost_address_registers(op, GENERAL_REGS, 2 * current_frequency);
    pseudos |= (uint32_t) is_pseudo(op) << i;
  }
  c.pseudos = pseudos;
  /* Only the pseudo operands' costs are kept: an insn without one (a
     jump, a call, a store of a constant) has no alternatives to weigh. */
  if (!pseudos)
    return;
  cost_alternatives_of_insn(c, insn);
  apply_copy_rule(c, insn, set);
}

/* The two-address constant tie: a move of the constant before the insn and
   the constant replaced by the destination.  Returns the insn before the
   move, or null when the rule does not apply. */
rtx tie_constant_operand(rtx insn)
{
  insn_operand_record_type &r = insn_operand_record;
  if (r.operand_count < 3 || !r.constraint_texts[1] || strcmp(r.constraint_texts[1], "0") != 0)
    return nullptr;
  rtx op0 = r.operands[0], op1 = r.operands[1], op2 = r.operands[2];
  if (!constant_operand_code(op1) || op0->code != REG || rtx_equal_p(op0, op1) ||
      rtx_equal_p(op0, op2))
    return nullptr;
  machine_mode m0 = (machine_mode) op0->mode, m1 = (machine_mode) r.operand_modes[1];
  auto integer = [](machine_mode m) { return m == QImode || m == HImode || m == SImode || m == DImode; };
  if (m0 != m1 && !(integer(m0) && integer(m1)))
    return nullptr;
  rtx before = preceding_real_insn(insn);
  rtx low = gen_lowpart(m1, op0);
  rtx move = emit_insn_preceding(make_rtx_ee(SET, VOIDmode, low, op1), insn);
  if (!before || before->code == JUMP_INSN)
    for (int b = 0; b < n_basic_blocks; b++)
      if (basic_block_at(b)->first_insn == insn)
        basic_block_at(b)->first_insn = move;
  reg_info_record *info = reg_info(reg_number(op0));
  info->set_count++;
  info->ref_count++;
  info->frequency += current_frequency;
  *r.operand_locations[1] = op0;
  info->ref_count++;
  info->frequency += current_frequency;
  for (int d = r.dup_count - 1; d >= 0; d--)
    if (r.dup_operand_numbers[d] == 1) {
      *r.dup_locations[d] = op0;
      info->ref_count++;
      info->frequency += current_frequency;
    }
  return insn_prev(move);
}

/* A pseudo whose words are read or written one at a time (a SUBREG
   narrower than its mode) cannot live in a register that holds the whole
   value in fewer registers than it has words: an SSE or x87 register has
   no register for the second word, so the SUBREG would denote the first.
   Every class with such a register costs the most. */
void rule_out_single_register_classes(int pseudo, machine_mode m)
{
  class_cost_record &p = costs_of(pseudo);
  cost_bounds[pseudo] = COST_BOUND_LIMIT;
  unsigned words = (mode_bytes(m) + 7) / 8;
  for (int k = 0; k < LIM_REG_CLASSES; k++)
    for (int regno = 0; regno < FIRST_PSEUDO_REGISTER; regno++)
      if (((class_contents[k] >> regno) & 1) && ix86_hard_reg_mode_ok_p(regno, m) &&
          (unsigned) ix86_hard_regno_nregs(regno, m) < words) {
        p.cost[k] = INT32_MAX;
        break;
      }
}

/* Adds B times SCALE to REGNO's costs; MAGNITUDE is B's. */
void add_scaled_record(int regno, const class_cost_record &b, int64_t magnitude, int scale)
{
  class_cost_record &p = costs_of(regno);
#if ZORB_CHECKING
  class_cost_record sum = p;
  add_cost(sum.memory_cost, (int64_t) b.memory_cost * scale);
  for (int k = 0; k < LIM_REG_CLASSES; k++)
    add_cost(sum.cost[k], (int64_t) b.cost[k] * scale);
  if (record_magnitude(b) > magnitude)
    abort_here("regclass");
#endif
  if (bounded_add(regno, magnitude * scale)) {
    /* Scaled into a record of its own first: P may not alias it, so the
       two loops are done a vector at a time. */
    class_cost_record scaled;
    for (int k = 0; k < LIM_REG_CLASSES; k++)
      scaled.cost[k] = b.cost[k] * scale;
    scaled.memory_cost = b.memory_cost * scale;
    for (int k = 0; k < LIM_REG_CLASSES; k++)
      p.cost[k] += scaled.cost[k];
    p.memory_cost += scaled.memory_cost;
  } else {
    add_cost(p.memory_cost, (int64_t) b.memory_cost * scale);
    for (int k = 0; k < LIM_REG_CLASSES; k++)
      add_cost(p.cost[k], (int64_t) b.cost[k] * scale);
  }
#if ZORB_CHECKING
  if (memcmp(&sum, &p, sizeof p) != 0)
    abort_here("regclass");
#endif
}

/* Costs INSN, a real insn; returns the insn after which the scan goes
   on. */
__attribute__((noinline)) rtx cost_one_insn(rtx insn, int pass)
{
  rtx pattern = insn_pattern(insn);
  switch (pattern->code) {
  case USE: case CLOBBER: case ASM_INPUT: case ADDR_VEC: case ADDR_DIFF_VEC:
    return insn;
  default:
    break;
  }
  rtx set = single_set_of(insn);
  extract_insn(insn);
  insn_operand_record_type &r = insn_operand_record;
  rtx note;
  if (set && set_dest(set)->code == REG && set_src(set)->code == MEM &&
      (note = lookup_insn_note(insn, REG_EQUIV, nullptr)) && rtx_op(note, 0)->code == MEM) {
    rtx dest = set_dest(set);
    int credit =
        ix86_reg_memory_move_cost((machine_mode) dest->mode, GENERAL_REGS, 1) * current_frequency;
    costs_of(reg_number(dest)).memory_cost -= credit;
    bounded_add(reg_number(dest), credit < 0 ? -(int64_t) credit : credit);
    cost_address_registers(mem_address(set_src(set)), GENERAL_REGS, 2 * current_frequency);
    return insn;
  }
  if (pass == 0 && optimization_level) {
    rtx back = tie_constant_operand(insn);
    if (back)
      return back;
  }
  static operand_costing c;
  cost_insn_operands(c, insn, set);
  for (uint32_t m = c.pseudos; m; m &= m - 1) {
    int i = __builtin_ctz(m);
    rtx op = r.operands[i];
    add_scaled_record(reg_number(op), *c.best_of[i], c.best_magnitudes[i], current_frequency);
    if (c.word_access[i])
      rule_out_single_register_classes(reg_number(op), (machine_mode) op->mode);
  }
  return insn;
}

void dump_class_costs(FILE *dump, uint64_t count)
{
  for (uint64_t regno = FIRST_PSEUDO_REGISTER; regno < count; regno++) {
    if (!reg_info(regno)->ref_count)
      continue;
    machine_mode m = register_mode_of((int) regno);
    fprintf(dump, "  Register %i costs:", (int) regno);
    for (int c = 0; c < LIM_REG_CLASSES; c++)
      if (class_fits_mode[c][m])
        fprintf(dump, " %s:%i", reg_class_names[c], costs_read(regno).cost[c]);
    fprintf(dump, " MEM:%i\n", costs_read(regno).memory_cost);
  }
}

void choose_classes(const class_cost_record &p, machine_mode m, bool want_alternate,
                    reg_class *preferred, reg_class *alternate)
{
  reg_class best = ALL_REGS;
  int best_cost = (1 << 30) - 1;
  for (int c = ALL_REGS - 1; c > NO_REGS; c--) {
    if (!class_fits_mode[c][m])
      continue;
    if (p.cost[c] < best_cost) {
      best = (reg_class) c;
      best_cost = p.cost[c];
    } else if (p.cost[c] == best_cost) {
      best = class_subunion[best][c];
    }
  }
  reg_class alt = NO_REGS;
  if (want_alternate)
    for (int c = 0; c < LIM_REG_CLASSES; c++)
      if (p.cost[c] < p.memory_cost && class_size[class_subunion[alt][c]] > class_size[alt])
        alt = class_subunion[alt][c];
  if (alt == best)
    alt = NO_REGS;
  *preferred = best;
  *alternate = alt;
}

/* The classes chosen for a record of costs, mode and want of an
   alternate: many pseudos have the same costs (those of the temporaries
   of one kind of insn, or none at all), in one function and across
   functions.  The choice reads only the class tables (sizes, unions,
   which classes fit a mode), so an entry holds while they are not
   derived again.  The checking build chooses again and compares. */
struct class_choice_entry {
  uint32_t tables; /* register_tables_generation when made; 0 none */
  uint8_t mode;
  bool want_alternate;
  reg_class preferred, alternate;
  class_cost_record costs;
};
constexpr int CLASS_CHOICE_CACHE_SIZE = 256;
class_choice_entry class_choice_cache[CLASS_CHOICE_CACHE_SIZE];

void choose_classes_cached(const class_cost_record &p, machine_mode m, bool want_alternate,
                           reg_class *preferred, reg_class *alternate)
{
  uint64_t words[sizeof p / 8];
  memcpy(words, &p, sizeof p);
  uint64_t h = (uint64_t) m * 2 + want_alternate;
  for (uint64_t w : words)
    h = (h ^ w) * 0x9e3779b97f4a7c15ull;
  class_choice_entry &e = class_choice_cache[(h >> 40) & (CLASS_CHOICE_CACHE_SIZE - 1)];
  if (e.tables == register_tables_generation && e.mode == (uint8_t) m
      && e.want_alternate == want_alternate && memcmp(&e.costs, &p, sizeof p) == 0) {
    *preferred = e.preferred;
    *alternate = e.alternate;
#if ZORB_CHECKING
    reg_class fresh_preferred, fresh_alternate;
    choose_classes(p, m, want_alternate, &fresh_preferred, &fresh_alternate);
    if (fresh_preferred != e.preferred || fresh_alternate != e.alternate)
      abort_here("regclass");
#endif
    return;
  }
  choose_classes(p, m, want_alternate, preferred, alternate);
  e.tables = register_tables_generation;
  e.mode = (uint8_t) m;
  e.want_alternate = want_alternate;
  e.preferred = *preferred;
  e.alternate = *alternate;
  e.costs = p;
}

/* Costs INSN when it is a real insn; returns the insn after which the
   scan goes on.  The notes, labels and barriers are passed over here,
   without the call. */
inline rtx cost_chain_element(rtx insn, int pass)
{
  return rtl_insn_code_p(insn) ? cost_one_insn(insn, pass) : insn;
}

void scan_insns(rtx first, int pass)
{
  if (!optimization_level) {
    current_frequency = 1000;
    for (rtx insn = first; insn; insn = insn_next(cost_chain_element(insn, pass)))
      ;
    return;
  }
  for (int b = 0; b < n_basic_blocks; b++) {
    basic_block bb = basic_block_at(b);
    if (optimizing_for_size || (flag_branch_probabilities && entry_block->count == 0))
      current_frequency = 1000;
    else
      current_frequency = bb->frequency / 10 ? bb->frequency / 10 : 1;
    for (rtx insn = bb->first_insn;; insn = insn_next(insn)) {
      insn = cost_chain_element(insn, pass);
      if (insn == bb->last_insn)
        break;
    }
  }
}

} // namespace

void reset_class_costs(void)
{
  for (int c = 0; c < LIM_REG_CLASSES; c++)
    initial_cost_record.cost[c] = 10000;
  initial_cost_record.memory_cost = 10000;
  class_preferences = nullptr;
  global_register_vars_closed = 1;
}

void compute_register_class_preferences(rtx first, uint64_t count, FILE *dump)
{
  allow_volatile_mem_operands();
  pseudo_cost_count = count;
  pseudo_costs = (class_cost_record *) malloc_or_exit(count * sizeof *pseudo_costs);
  cost_bounds = (int64_t *) malloc_or_exit(count * sizeof *cost_bounds);
  if (shape_cache_costs != active_costs) {
    clear_operand_shape_cache();
    shape_cache_costs = active_costs;
  }
  if (++move_cost_generation == 0) {
    memset(move_cost_cache, 0, sizeof move_cost_cache);
    memset(address_charge_cache, 0, sizeof address_charge_cache);
    memset(copy_tie_cache, 0, sizeof copy_tie_cache);
    move_cost_generation = 1;
  }
  int passes = flag_expensive_optimizations ? 2 : 1;
  for (int pass = 0; pass < passes; pass++) {
    if (dump)
      fprintf(dump, "\n\nPass %i\n\n", pass);
    memset(cost_bounds, 0, count * sizeof *cost_bounds);
    scan_insns(first, pass);
    if (pass == 0)
      class_preferences = preference_buffer;
    if (dump) {
      dump_class_costs(dump, count);
      fputc('\n', dump);
    }
    bool want_alternate = pass == passes - 1 || dump || passes == 1;
    for (uint64_t regno = FIRST_PSEUDO_REGISTER; regno < count; regno++) {
      if (optimization_level && !reg_info(regno)->ref_count)
        continue;
      reg_class preferred, alternate;
      choose_classes_cached(costs_read(regno), register_mode_of((int) regno), want_alternate,
                            &preferred, &alternate);
      unsigned char *stored = &preference_buffer[2 * regno];
      if (dump && (stored[0] != preferred || stored[1] != alternate)) {
        fprintf(dump, "  Register %i", (int) regno);
        if (preferred == ALL_REGS || alternate == ALL_REGS)
          fprintf(dump, " pref %s\n", reg_class_names[preferred]);
        else if (alternate != NO_REGS)
          fprintf(dump, " pref %s, else %s\n", reg_class_names[preferred],
                  reg_class_names[alternate]);
        else
          fprintf(dump, " pref %s or none\n", reg_class_names[preferred]);
      }
      stored[0] = (unsigned char) preferred;
      stored[1] = (unsigned char) alternate;
    }
  }
  free(pseudo_costs);
  free(cost_bounds);
  pseudo_costs = nullptr;
  cost_bounds = nullptr;
  pseudo_cost_count = 0;
}

reg_class pseudo_first_choice_class(int regno)
{
  return class_preferences ? (reg_class) class_preferences[2 * regno] : GENERAL_REGS;
}

reg_class pseudo_fallback_class(int regno)
{
  return class_preferences ? (reg_class) class_preferences[2 * regno + 1] : ALL_REGS;
}
