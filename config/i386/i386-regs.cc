/* config/i386/i386-regs.cc: the hard registers, register classes, the
   modes each register holds, the allocation order, and the register and
   memory move costs the allocators and reload ask for. */
#include "config/i386/i386.h"
#include "base/base.h"
#include "rtl/rtl.h"

#include <algorithm>
#include <initializer_list>

/*       name      smallest class   debug  fixed used  (initial values:
                                                        1 32-bit, 2 64-bit, 3 both) */
#define HARD_REGISTERS(X)                                                   \
  X("ax",      AREG,          0,  0, 3) X("dx",      DREG,          1,  0, 3) \
  X("cx",      CREG,          2,  0, 3) X("bx",      BREG,          3,  0, 0) \
  X("si",      SIREG,         4,  0, 2) X("di",      DIREG,         5,  0, 2) \
  X("bp",      NON_Q_REGS,    6,  0, 0) X("sp",      NON_Q_REGS,    7,  3, 3) \
  X("st",      FP_TOP_REG,   33,  0, 3) X("st(1)",   FP_SECOND_REG,34,  0, 3) \
  X("st(2)",   FLOAT_REGS,   35,  0, 3) X("st(3)",   FLOAT_REGS,   36,  0, 3) \
  X("st(4)",   FLOAT_REGS,   37,  0, 3) X("st(5)",   FLOAT_REGS,   38,  0, 3) \
  X("st(6)",   FLOAT_REGS,   39,  0, 3) X("st(7)",   FLOAT_REGS,   40,  0, 3) \
  X("",        NON_Q_REGS,   -1,  3, 3) X("flags",   NO_REGS,      -1,  3, 3) \
  X("fpsr",    NO_REGS,      -1,  3, 3) X("dirflag", NO_REGS,      -1,  3, 3) \
  X("frame",   NON_Q_REGS,   -1,  3, 3)                                     \
  X("xmm0",    SSE_REGS,     17,  0, 3) X("xmm1",    SSE_REGS,     18,  0, 3) \
  X("xmm2",    SSE_REGS,     19,  0, 3) X("xmm3",    SSE_REGS,     20,  0, 3) \
  X("xmm4",    SSE_REGS,     21,  0, 3) X("xmm5",    SSE_REGS,     22,  0, 3) \
  X("xmm6",    SSE_REGS,     23,  0, 3) X("xmm7",    SSE_REGS,     24,  0, 3) \
  X("mm0",     MMX_REGS,     41,  0, 3) X("mm1",     MMX_REGS,     42,  0, 3) \
  X("mm2",     MMX_REGS,     43,  0, 3) X("mm3",     MMX_REGS,     44,  0, 3) \
  X("mm4",     MMX_REGS,     45,  0, 3) X("mm5",     MMX_REGS,     46,  0, 3) \
  X("mm6",     MMX_REGS,     47,  0, 3) X("mm7",     MMX_REGS,     48,  0, 3) \
  X("r8",      NON_Q_REGS,    8,  1, 3) X("r9",      NON_Q_REGS,    9,  1, 3) \
  X("r10",     NON_Q_REGS,   10,  1, 3) X("r11",     NON_Q_REGS,   11,  1, 3) \
  X("r12",     NON_Q_REGS,   12,  1, 1) X("r13",     NON_Q_REGS,   13,  1, 1) \
  X("r14",     NON_Q_REGS,   14,  1, 1) X("r15",     NON_Q_REGS,   15,  1, 1) \
  X("xmm8",    SSE_REGS,     25,  1, 3) X("xmm9",    SSE_REGS,     26,  1, 3) \
  X("xmm10",   SSE_REGS,     27,  1, 3) X("xmm11",   SSE_REGS,     28,  1, 3) \
  X("xmm12",   SSE_REGS,     29,  1, 3) X("xmm13",   SSE_REGS,     30,  1, 3) \
  X("xmm14",   SSE_REGS,     31,  1, 3) X("xmm15",   SSE_REGS,     32,  1, 3)

// Each of these macros picks one column of HARD_REGISTERS, so the tables below share one row order
// and a register's number is its row: ax is 0, st is 8, xmm0 is 21, r8 is 37.
#define REG_NAME(name, cls, dbx, fixed, used) name,
#define REG_CLASS(name, cls, dbx, fixed, used) cls,
#define REG_DBX(name, cls, dbx, fixed, used) dbx,
#define REG_FIXED(name, cls, dbx, fixed, used) fixed,
#define REG_USED(name, cls, dbx, fixed, used) used,
#define REG_COUNT_ONE(name, cls, dbx, fixed, used) +1
// Catches a row added or lost. Swapped rows pass it, so the order has to be kept in step with the
// register number constants by hand.
static_assert(0 HARD_REGISTERS(REG_COUNT_ONE) == FIRST_PSEUDO_REGISTER, "53 hard registers");

const char *const hard_register_names[FIRST_PSEUDO_REGISTER] = {HARD_REGISTERS(REG_NAME)};
const reg_class regno_class_map[FIRST_PSEUDO_REGISTER] = {HARD_REGISTERS(REG_CLASS)};
// -1 marks a register without a debug number. The others need not equal the hard register number:
// r8 is register 37 but 8 here, xmm0 is register 21 but 17.
const int debugger_register_map[FIRST_PSEUDO_REGISTER] = {HARD_REGISTERS(REG_DBX)};
// Bit masks, not booleans: r8 has 1, fixed in the 32-bit configuration only, and sp has 3, fixed
// in both.
const unsigned char initial_fixed_registers[FIRST_PSEUDO_REGISTER] = {HARD_REGISTERS(REG_FIXED)};
const unsigned char initial_call_used_registers[FIRST_PSEUDO_REGISTER] = {
  HARD_REGISTERS(REG_USED)};

// Indexed by hard register number, so dl comes before cl. The high-byte table stops at bx, as
// registers 4 to 7 have no high-byte name.
const char *const qi_register_names[8] = {"al", "dl", "cl", "bl", "sil", "dil", "bpl", "spl"};
const char *const qi_high_register_names[4] = {"ah", "dh", "ch", "bh"};

const char *const reg_class_names[LIM_REG_CLASSES] = {
#define X(c) #c,
  REG_CLASSES(X)
#undef X
};

/* The set of registers lo..hi. */
static constexpr uint64_t reg_range(int lo, int hi)
{
  uint64_t set = 0;
  // Both ends are included, and lo above hi gives the empty set.
  for (int r = lo; r <= hi; r++)
    set |= uint64_t(1) << r;
  return set;
}

static constexpr uint64_t bit(int r) { return uint64_t(1) << r; }
static constexpr uint64_t rex_int = reg_range(FIRST_REX_INT_REG, LAST_REX_INT_REG);
static constexpr uint64_t sse_set = reg_range(FIRST_SSE_REG, LAST_SSE_REG)
                                    | reg_range(FIRST_REX_SSE_REG, LAST_REX_SSE_REG);
static constexpr uint64_t float_set = reg_range(FIRST_STACK_REG, LAST_STACK_REG);
static constexpr uint64_t legacy_set = reg_range(0, 7) | bit(ARG_POINTER_REG)
                                       | bit(FRAME_POINTER_REG);
// The frame register is left out though GENERAL_REGS has it. So GENERAL_REGS is not inside
// FLOAT_INT_REGS, and the first class that covers GENERAL_REGS and FLOAT_REGS together is
// ALL_REGS.
static constexpr uint64_t float_int_set = reg_range(0, 7) | float_set | bit(ARG_POINTER_REG)
                                          | rex_int;

// Indexed by class number, with a class placed after the smaller ones it contains;
// derive_subclass_lists and the search for the first cover in derive_class_unions depend on this.
// The flags, fpsr and dirflag registers are in ALL_REGS alone.
const uint64_t reg_class_contents_table[LIM_REG_CLASSES] = {
  0,                                                         /* NO_REGS */
  bit(AX_REG), bit(DX_REG), bit(CX_REG), bit(BX_REG),
  bit(SI_REG), bit(DI_REG),
  bit(AX_REG) | bit(DX_REG),                                 /* AD_REGS */
  reg_range(0, 3),                                           /* Q_REGS */
  reg_range(4, 7) | bit(ARG_POINTER_REG) | bit(FRAME_POINTER_REG) | rex_int,
  reg_range(0, 6) | rex_int,                                 /* INDEX_REGS */
  legacy_set,                                                /* LEGACY_REGS */
  legacy_set | rex_int,                                      /* GENERAL_REGS */
  bit(FIRST_STACK_REG), bit(FIRST_STACK_REG + 1), float_set,
  sse_set,
  reg_range(FIRST_MMX_REG, LAST_MMX_REG),                    /* MMX_REGS */
  bit(FIRST_STACK_REG) | sse_set,                            /* FP_TOP_SSE_REGS */
  bit(FIRST_STACK_REG + 1) | sse_set,                        /* FP_SECOND_SSE_REGS */
  float_set | sse_set,                                       /* FLOAT_SSE_REGS */
  float_int_set,                                             /* FLOAT_INT_REGS */
  reg_range(0, 7) | bit(ARG_POINTER_REG) | rex_int | sse_set, /* INT_SSE_REGS */
  float_int_set | sse_set,                                   /* FLOAT_INT_SSE_REGS */
  reg_range(0, FIRST_PSEUDO_REGISTER - 1),                   /* ALL_REGS */
};

/* Marks every register of a class fixed and clobbered by calls. */
static void disable_class(reg_class c)
{
  // Writes settled values, 1 and not the table's bit 2, so the bytes must have been folded before
  // this runs.
  for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++)
    if (reg_class_contents_table[c] & bit(r))
      fixed_register_flags[r] = call_used_register_flags[r] = 1;
}

void ix86_conditional_register_usage(void)
{
  if (!(target_flag_word & MASK_MMX))
    disable_class(MMX_REGS);
  if (!target_sse_p())
    disable_class(SSE_REGS);
  // One of the two flags is enough to keep the x87 registers; both must be off before they are
  // fixed.
  if (!(target_flag_word & (MASK_80387 | MASK_FP_RET_IN_387)))
    disable_class(FLOAT_REGS);
}

static bool mode_in(machine_mode mode, std::initializer_list<machine_mode> modes)
{
  for (machine_mode m : modes)
    if (m == mode)
      return true;
  return false;
}

// Judges REGNO as the first register of the value; hard_regno_nregs_rule counts how many it takes.
// The special registers are tested first: flags and fpsr take condition codes and nothing else,
// and those modes are then refused for the rest.
int ix86_hard_reg_mode_ok_p(int regno, machine_mode mode)
{
  mode_class_kind mc = mode_class(mode);
  if (regno == FLAGS_REG || regno == FPSR_REG)
    return mc == MODE_CLASS_CC;
  if (mc == MODE_CLASS_CC || mc == MODE_CLASS_RANDOM || mc == MODE_CLASS_PARTIAL_INT)
    return 0;
  if (stack_regno_p(regno))
    return mode_in(mode, {SFmode, DFmode, TFmode, SCmode, DCmode, TCmode});
  if (sse_regno_p(regno)) {
    // These four modes need no SSE2. Without it DFmode is refused here, so a double cannot live in
    // xmm0.
    if (mode_in(mode, {TImode, SFmode, V4SImode, V4SFmode}))
      return 1;
    return (target_flag_word & MASK_SSE2)
           && mode_in(mode, {SImode, DImode, DFmode, V2SImode, V4HImode, V8QImode});
  }
  if (mmx_regno_p(regno))
    return mode_in(mode, {SImode, DImode, SFmode, V2SImode, V4HImode, V8QImode, V2SFmode});
  // General registers end up here, and so do registers that no test above catches, such as
  // dirflag. Vector modes and XFmode are not in the list.
  return mode_in(mode, {QImode, HImode, SImode, DImode, TImode, CQImode, CHImode,
                        CSImode, CDImode, CTImode, SFmode, DFmode, TFmode, SCmode,
                        DCmode, TCmode});
}

static constexpr bool complex_mode_p(machine_mode mode)
{
  mode_class_kind mc = mode_table[mode].mclass;
  return mc == MODE_CLASS_COMPLEX_INT || mc == MODE_CLASS_COMPLEX_FLOAT;
}

// An x87, SSE or MMX register holds a whole scalar or vector, so a complex mode takes two and the
// others one. General registers hold 8 bytes: QImode gives (1 + 7) / 8 = 1, TImode (16 + 7) / 8 =
// 2. TFmode and TCmode have set counts, whatever size mode_table gives them.
static constexpr int hard_regno_nregs_rule(int regno, machine_mode mode)
{
  if (stack_regno_p(regno) || sse_regno_p(regno) || mmx_regno_p(regno))
    return complex_mode_p(mode) ? 2 : 1;
  if (mode == TFmode)
    return 2;
  if (mode == TCmode)
    return 4;
  return (mode_table[mode].bytes + 7) / 8;
}

/* The answers for every hard register and mode, worked out when the
   compiler is built: allocation and reload ask this for nearly every
   register they look at. */
static constexpr hard_regno_nregs_table_type make_hard_regno_nregs_table(void)
{
  hard_regno_nregs_table_type t = {};
  for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++)
    for (int m = 0; m < MAX_MACHINE_MODE; m++)
      t.count[r][m] = (unsigned char) hard_regno_nregs_rule(r, (machine_mode) m);
  return t;
}

// With constinit the build fails if the rule stops being a constant expression, so the table is
// ready before run-time initialisers start.
constinit const hard_regno_nregs_table_type hard_regno_nregs_table = make_hard_regno_nregs_table();

int ix86_hard_regno_nregs_other(int regno, machine_mode mode)
{
  // Shares the rule with the table, so the two cannot disagree.
  return hard_regno_nregs_rule(regno, mode);
}

// Reads call_used_register_flags, which must be settled by then: a raw byte of 1 would pass the
// test against 0 for the wrong configuration. Call-used general registers go first, as using one
// costs no save and restore in the function itself.
void ix86_fill_reg_alloc_order(void)
{
  int pos = 0;
  auto add_general = [&](bool clobbered) {
    for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++)
      if (general_regno_p(r) && (call_used_register_flags[r] != 0) == clobbered)
        register_allocation_order[pos++] = r;
  };
  auto add_range = [&](int lo, int hi) {
    for (int r = lo; r <= hi; r++)
      register_allocation_order[pos++] = r;
  };
  add_general(true);
  add_general(false);
  // Without FPMATH_SSE the x87 registers come before the SSE ones, with it after them. The two
  // tests are opposites, so the range is added exactly once.
  if (!(fp_math_unit & FPMATH_SSE))
    add_range(FIRST_STACK_REG, LAST_STACK_REG);
  add_range(FIRST_SSE_REG, LAST_SSE_REG);
  add_range(FIRST_REX_SSE_REG, LAST_REX_SSE_REG);
  if (fp_math_unit & FPMATH_SSE)
    add_range(FIRST_STACK_REG, LAST_STACK_REG);
  add_range(FIRST_MMX_REG, LAST_MMX_REG);
  // Registers that no step above places get no entry. The rest of the array is filled with 0, so
  // ax can appear again there and a reader must accept the repeat.
  while (pos < FIRST_PSEUDO_REGISTER)
    register_allocation_order[pos++] = 0;
}

/* Class queries.  The register allocator will own these; until it exists
   the target answers them from its own class table. */
bool ix86_class_subset_p(reg_class a, reg_class b)
{
  return (reg_class_contents_table[a] & ~reg_class_contents_table[b]) == 0;
}

bool ix86_classes_overlap_p(reg_class a, reg_class b)
{
  return (reg_class_contents_table[a] & reg_class_contents_table[b]) != 0;
}

// The plain tests ask whether the whole class lies inside the unit, the maybe tests whether it
// touches the unit. FLOAT_INT_REGS touches FLOAT_REGS but is not inside it. NO_REGS is inside
// every class, so it passes the plain tests and fails the maybe tests.
static bool float_class_p(reg_class c) { return ix86_class_subset_p(c, FLOAT_REGS); }
static bool maybe_float_class_p(reg_class c) { return ix86_classes_overlap_p(c, FLOAT_REGS); }
static bool sse_class_p(reg_class c) { return ix86_class_subset_p(c, SSE_REGS); }
static bool maybe_sse_class_p(reg_class c) { return ix86_classes_overlap_p(c, SSE_REGS); }
static bool mmx_class_p(reg_class c) { return ix86_class_subset_p(c, MMX_REGS); }
static bool maybe_mmx_class_p(reg_class c) { return ix86_classes_overlap_p(c, MMX_REGS); }
static bool q_class_p(reg_class c) { return ix86_class_subset_p(c, Q_REGS); }

/* Size of a mode as the integer move costs count it: TF as XF. */
static int cost_mode_bytes(machine_mode mode)
{
  // With 12 bytes, ix86_class_max_nregs gives TFmode (12 + 7) / 8 = 2 general registers.
  return mode == TFmode ? 12 : (int) mode_bytes(mode);
}

int ix86_class_max_nregs(reg_class c, machine_mode mode)
{
  // One general register in the class is enough to count by 8-byte words: TImode needs 2 in
  // INT_SSE_REGS but 1 in SSE_REGS.
  if (ix86_classes_overlap_p(c, GENERAL_REGS))
    return (cost_mode_bytes(mode) + 7) / 8;
  return complex_mode_p(mode) ? 2 : 1;
}

static bool ambiguous_class_p(reg_class c)
{
  // True for a class that mixes a unit's registers with others, such as FLOAT_SSE_REGS or
  // ALL_REGS.
  return (maybe_float_class_p(c) && !float_class_p(c))
         || (maybe_sse_class_p(c) && !sse_class_p(c))
         || (maybe_mmx_class_p(c) && !mmx_class_p(c));
}

int ix86_secondary_memory_needed(reg_class c1, reg_class c2, machine_mode mode, int strict)
{
  // For a mixed class the route depends on the register picked later, so the answer is the
  // cautious 1. A nonzero STRICT is for callers that pass unmixed classes.
  if (ambiguous_class_p(c1) || ambiguous_class_p(c2)) {
    if (strict)
      abort_with_location("config/i386/i386", 12410, "ix86_secondary_memory_needed");
    return 1;
  }
  if (float_class_p(c1) != float_class_p(c2))
    return 1;
  // SImode is exempt because it can move directly between units; DImode from SSE_REGS to
  // GENERAL_REGS goes through memory. For x87 registers, tested above, no mode is exempt.
  if (sse_class_p(c1) != sse_class_p(c2) && mode != SImode)
    return 1;
  if (mmx_class_p(c1) != mmx_class_p(c2) && mode != SImode)
    return 1;
  return 0;
}

int ix86_reg_copy_cost(machine_mode mode, reg_class c1, reg_class c2)
{
  // STRICT is 0 because derive_move_costs asks about mixed classes too.
  if (ix86_secondary_memory_needed(c1, c2, mode, 0)) {
    int cost = 1;
    // The dearer of load and store is taken for each class, so this part is the same in both
    // directions. Costs of 4 and 6 for C1 and 5 and 3 for C2 give 1 + 6 + 5 = 12.
    cost += std::max(ix86_reg_memory_move_cost(mode, c1, 1),
                     ix86_reg_memory_move_cost(mode, c1, 0));
    cost += std::max(ix86_reg_memory_move_cost(mode, c2, 1),
                     ix86_reg_memory_move_cost(mode, c2, 0));
    /* Several stores, then one load of the wider value. */
    if (ix86_class_max_nregs(c1, mode) > ix86_class_max_nregs(c2, mode))
      cost += 20;
    /* MMX and x87 share their registers: switching units is slow. */
    if ((mmx_class_p(c1) && maybe_float_class_p(c2))
        || (mmx_class_p(c2) && maybe_float_class_p(c1)))
      cost += 20;
    return cost;
  }
  // Unlike units get this far in SImode alone; the other modes were sent through memory above.
  if (mmx_class_p(c1) != mmx_class_p(c2) || sse_class_p(c1) != sse_class_p(c2))
    return active_costs->mmxsse_to_integer;
  // Both classes now belong to the same unit, so looking at C1 is enough.
  if (maybe_float_class_p(c1))
    return active_costs->fp_move;
  if (maybe_sse_class_p(c1))
    return active_costs->sse_move;
  if (maybe_mmx_class_p(c1))
    return active_costs->mmx_move;
  return 2;
}

// A class inside one unit uses that unit's costs, while a mixed class such as FLOAT_SSE_REGS falls
// through to the integer ones. NO_REGS, being inside every class, takes the x87 branch.
int ix86_reg_memory_move_cost(machine_mode mode, reg_class c, int load)
{
  const processor_costs *k = active_costs;
  int size = (int) mode_bytes(mode);
  if (float_class_p(c)) {
    // A mode without an entry, such as SImode here, gets a flat 100 instead of an index.
    int i = mode == SFmode ? 0 : mode == DFmode ? 1 : (mode == XFmode || mode == TFmode) ? 2 : -1;
    if (i < 0)
      return 100;
    return load ? k->fp_load[i] : k->fp_store[i];
  }
  if (sse_class_p(c)) {
    int i = size == 4 ? 0 : size == 8 ? 1 : size == 16 ? 2 : -1;
    if (i < 0)
      return 100;
    return load ? k->sse_load[i] : k->sse_store[i];
  }
  if (mmx_class_p(c)) {
    int i = size == 4 ? 0 : size == 8 ? 1 : -1;
    if (i < 0)
      return 100;
    return load ? k->mmx_load[i] : k->mmx_store[i];
  }
  // A class not wholly inside Q_REGS is charged a zero-extending load, or 4 more for a store.
  if (size == 1) {
    if (load)
      return q_class_p(c) ? k->int_load[0] : k->movzbl_load;
    return q_class_p(c) ? k->int_store[0] : k->int_store[0] + 4;
  }
  if (size == 2)
    return load ? k->int_load[1] : k->int_store[1];
  // The entry is the cost of 4 bytes, scaled up by size: an entry of 4 gives 4 * 8 / 4 = 8 for
  // DImode and 4 * 12 / 4 = 12 for TFmode.
  return (load ? k->int_load[2] : k->int_store[2]) * cost_mode_bytes(mode) / 4;
}

/* The other names of the general registers: the 32- and 64-bit names of
   registers 0-7, the byte names of registers 0-3. */
static const struct { const char *name; int regno; } additional_register_names[] = {
  {"eax", 0}, {"edx", 1}, {"ecx", 2}, {"ebx", 3}, {"esi", 4}, {"edi", 5}, {"ebp", 6},
  {"esp", 7}, {"rax", 0}, {"rdx", 1}, {"rcx", 2}, {"rbx", 3}, {"rsi", 4}, {"rdi", 5},
  {"rbp", 6}, {"rsp", 7}, {"al", 0},  {"dl", 1},  {"cl", 2},  {"bl", 3},  {"ah", 0},
  {"dh", 1},  {"ch", 2},  {"bh", 3},
};

// Negative results tell the cases apart: -1 for no name, -2 for an unknown one, -3 for cc and -4
// for memory, which are asm clobbers but not registers.
int register_number_for_name(const char *name)
{
  if (!name)
    return -1;
  if (*name == '%' || *name == '#')
    name++;
  if (*name >= '0' && *name <= '9') {
    char *end;
    long n = strtol(name, &end, 10);
    // The rest of the name must be digits: 52 is accepted, 53 and 8x give -2. The first character
    // is a digit, so N is not negative, and a number too big for long comes back as LONG_MAX and
    // fails the range test.
    return (*end == 0 && n < FIRST_PSEUDO_REGISTER) ? (int) n : -2;
  }
  // Entries without a name are skipped, so an empty string cannot match one.
  for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++)
    if (hard_register_names[r][0] && strcmp(name, hard_register_names[r]) == 0)
      return r;
  // The byte names here stop at register 3, so sil is not found and gives -2.
  for (const auto &a : additional_register_names)
    if (strcmp(name, a.name) == 0)
      return a.regno;
  if (strcmp(name, "cc") == 0)
    return -3;
  if (strcmp(name, "memory") == 0)
    return -4;
  return -2;
}

static bool constant_for_reload_p(rtx x)
{
  // Decided by the outermost code alone; operands are not looked at.
  switch (rtx_code_of(x)) {
  case CONST_INT: case CONST_DOUBLE: case CONST: case SYMBOL_REF: case LABEL_REF:
  case HIGH: case CONST_VECTOR: case CONSTANT_P_RTX:
    return true;
  default:
    return false;
  }
}

/* The class to reload X into, narrowed from CLASS; NO_REGS sends the value
   to memory. */
reg_class ix86_reload_class_preference(rtx x, reg_class c)
{
  // A CONST_DOUBLE with a mode is a floating-point constant; one in VOIDmode is a wide integer and
  // skips this block.
  if (rtx_code_of(x) == CONST_DOUBLE && rtx_mode_of(x) != VOIDmode) {
    // SSE registers take no immediate operand, so the constant has to come from memory.
    if (sse_class_p(c))
      return NO_REGS;
    // A nonzero kind keeps the constant on the x87: FLOAT_REGS comes back unchanged, while
    // FLOAT_SSE_REGS is cut down to FLOAT_REGS because its SSE part would need memory.
    if (maybe_float_class_p(c) && x87_constant_kind(x) != 0) {
      if (maybe_sse_class_p(c))
        return ix86_class_subset_p(c, GENERAL_REGS) ? GENERAL_REGS : FLOAT_REGS;
      return c;
    }
    // General registers can take the bits as integer immediates, so memory is not needed.
    if (ix86_class_subset_p(c, GENERAL_REGS))
      return GENERAL_REGS;
    if (maybe_float_class_p(c) || maybe_sse_class_p(c))
      return NO_REGS;
  }
  // One MMX register in the class is enough: a constant meant for ALL_REGS goes to memory like one
  // for MMX_REGS.
  if (maybe_mmx_class_p(c) && constant_for_reload_p(x))
    return NO_REGS;
  // Registers 0 to 3 have byte names in both configurations, so a QImode value for GENERAL_REGS
  // goes to Q_REGS. NO_REGS counts as a subset and is returned as it is.
  if (rtx_mode_of(x) == QImode && !ix86_class_subset_p(c, Q_REGS))
    return Q_REGS;
  return c;
}
