/* config/i386/i386-reg-tables.cc: the hard registers as allocation sees
   them: the fixed, call-used and global register tables, the register
   classes with their derived tables and move costs, the register-usage
   options and global register variables. */
#include "config/i386/i386.h"
#include "base/base.h"

#include <algorithm>
#include <initializer_list>

// Turns the target's register description into the tables that allocation reads.
// load_target_register_tables copies the raw usage bytes and class sets,
// set_register_usage_by_name may then edit them, and register_info_init runs
// derive_register_tables, which folds the bytes to 0 or 1 and computes sizes, unions, subclass
// lists, register sets and move costs. reserve_global_register comes last and patches the finished
// flags and sets in place. The steps share these global arrays and depend on that order, since
// later ones read what earlier ones wrote.
unsigned char call_used_register_flags[FIRST_PSEUDO_REGISTER];
unsigned char call_fixed_register_flags[FIRST_PSEUDO_REGISTER];
unsigned char global_register_flags[FIRST_PSEUDO_REGISTER];
hard_reg_set call_used_register_set;
hard_reg_set call_fixed_register_set;
hard_reg_set likely_spilled_set;
int non_fixed_register_count;
int inverse_alloc_order[FIRST_PSEUDO_REGISTER];

unsigned class_size[LIM_REG_CLASSES];
// Row J lists the classes inside J in rising order and ends at the first LIM_REG_CLASSES: AD_REGS
// has AREG, DREG, then the end mark.
int subclass_lists[LIM_REG_CLASSES][LIM_REG_CLASSES];
reg_class class_superunion[LIM_REG_CLASSES][LIM_REG_CLASSES];
unsigned char class_fits_mode[LIM_REG_CLASSES][MAX_MACHINE_MODE];
uint32_t register_tables_generation;
// Indexed by mode, source class, destination class. A mode that fits no class has its entries left
// as they were, zero at first, so class_fits_mode has to be consulted as well.
int32_t move_cost_table[MAX_MACHINE_MODE][LIM_REG_CLASSES][LIM_REG_CLASSES];
int32_t move_in_cost_table[MAX_MACHINE_MODE][LIM_REG_CLASSES][LIM_REG_CLASSES];
int32_t move_out_cost_table[MAX_MACHINE_MODE][LIM_REG_CLASSES][LIM_REG_CLASSES];
machine_mode register_raw_mode[FIRST_PSEUDO_REGISTER];
int global_register_vars_closed;

/* The byte tables keep the target's form until the derivation: bit 1
   (value 2) marks the configuration this compiler uses. */
constexpr unsigned char usage_bit = 2;

static bool subset_p(hard_reg_set a, hard_reg_set b)
{
  return (a & ~b) == 0;
}

// The bytes go in undecoded, with the bits of both configurations. Loading also drops earlier
// option edits and global register marks.
void load_target_register_tables(void)
{
  for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++) {
    fixed_register_flags[r] = initial_fixed_registers[r];
    call_used_register_flags[r] = initial_call_used_registers[r];
    global_register_flags[r] = 0;
    inverse_alloc_order[r] = r;
  }
  for (int c = 0; c < LIM_REG_CLASSES; c++)
    class_contents[c] = reg_class_contents_table[c];
}

// FIXED and CALL_USED must be 0 or 1, as together they index the table of kinds below.
void set_register_usage_by_name(const char *name, int fixed, int call_used)
{
  int r = register_number_for_name(name);
  // Negative covers unknown names and also cc and memory, which have codes of their own.
  if (r < 0) {
    report_warning("unknown register name: %s", name);
    return;
  }
  /* The stack pointer and the hard frame pointer can only be made fixed. */
  if ((r == STACK_POINTER_REG || r == HARD_FRAME_POINTER_REG) && !(fixed && call_used)) {
    static const char *const kinds[] = {"call-saved", "call-used", "no-such-option", "fixed"};
    report_error("can't use '%s' as a %s register", name, kinds[fixed * 2 + call_used]);
  }
  // Stored as usage_bit and not as 1, because settle_register_usage keeps just that bit.
  fixed_register_flags[r] = fixed ? usage_bit : 0;
  call_used_register_flags[r] = call_used ? usage_bit : 0;
}

int reg_class_contained_p(reg_class c1, reg_class c2)
{
  return c1 == c2 || c2 == ALL_REGS || subset_p(class_contents[c1], class_contents[c2]);
}

// Equal classes count as overlapping, so NO_REGS overlaps itself here, unlike in
// ix86_classes_overlap_p.
int reg_classes_overlap_p(reg_class c1, reg_class c2)
{
  return c1 == c2 || c1 == ALL_REGS || c2 == ALL_REGS
         || (class_contents[c1] & class_contents[c2]) != 0;
}

int class_max_registers(reg_class c, machine_mode mode)
{
  return ix86_class_max_nregs(c, mode);
}

/* The widest mode of the class chain from FIRST that occupies COUNT
   registers at REGNO and that the target accepts there; VOID if none. */
static machine_mode widest_in_chain(machine_mode first, int regno, int count)
{
  machine_mode found = VOIDmode;
  for (machine_mode m = first; m != VOIDmode; m = mode_wider(m))
    if (ix86_hard_regno_nregs(regno, m) == count && ix86_hard_reg_mode_ok_p(regno, m))
      found = m;
  return found;
}

// Integer modes are tried first, so ax with a count of 1 gives DImode: TImode would need (16 + 7)
// / 8 = 2 registers. An x87 register refuses integer modes and is answered by the float chain;
// condition-code modes come last.
machine_mode widest_mode_for_hard_reg(int regno, int count)
{
  for (machine_mode first : {QImode, QFmode, V2SFmode, V2QImode}) {
    machine_mode m = widest_in_chain(first, regno, count);
    if (m != VOIDmode)
      return m;
  }
  for (int m = CCmode; m <= CCFPUmode; m++)
    if (ix86_hard_regno_nregs(regno, (machine_mode) m) == count
        && ix86_hard_reg_mode_ok_p(regno, (machine_mode) m))
      return (machine_mode) m;
  return VOIDmode;
}

/* The register-usage bytes become 0 or 1, and the register files the
   target has switched off become fixed and call-used. */
static void settle_register_usage(void)
{
  // Values 2 and 3 become 1, while 1, a mark for the other configuration, becomes 0. A second pass
  // over settled bytes would clear them, so they need loading afresh before another derivation.
  for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++) {
    fixed_register_flags[r] = (fixed_register_flags[r] & usage_bit) != 0;
    call_used_register_flags[r] = (call_used_register_flags[r] & usage_bit) != 0;
  }
  // Follows the folding because it writes plain 1s, which the mask would turn into 0.
  ix86_conditional_register_usage();
}

// AREG and CREG together are registers 0 and 2, which no class matches exactly. The subunion scan
// ends at CREG, the last class inside the union that the previous pick did not contain; the
// superunion is Q_REGS, the first class that covers both.
static void derive_class_unions(void)
{
  for (int i = 0; i < LIM_REG_CLASSES; i++)
    for (int j = 0; j < LIM_REG_CLASSES; j++) {
      hard_reg_set both = class_contents[i] | class_contents[j];
      int sub = NO_REGS;
      for (int k = 0; k < LIM_REG_CLASSES; k++)
        if (subset_p(class_contents[k], both)
            && !subset_p(class_contents[k], class_contents[sub]))
          sub = k;
      class_subunion[i][j] = (reg_class) sub;
      int super = 0;
      // Stops at ALL_REGS at the latest, as that holds every register.
      while (!subset_p(both, class_contents[super]))
        super++;
      class_superunion[i][j] = (reg_class) super;
    }
}

static void derive_subclass_lists(void)
{
  int length[LIM_REG_CLASSES] = {};
  for (int i = 0; i < LIM_REG_CLASSES; i++)
    for (int j = 0; j < LIM_REG_CLASSES; j++)
      subclass_lists[i][j] = LIM_REG_CLASSES;
  for (int i = 1; i < LIM_REG_CLASSES; i++)
    for (int j = i + 1; j < LIM_REG_CLASSES; j++)
      if (subset_p(class_contents[i], class_contents[j]))
        subclass_lists[j][length[j]++] = i;
}

static bool likely_spilled_class_p(reg_class c)
{
  switch (c) {
  case AREG: case DREG: case CREG: case BREG: case AD_REGS: case SIREG: case DIREG:
    return true;
  default:
    return false;
  }
}

static void derive_register_sets(void)
{
  fixed_register_set = call_used_register_set = call_fixed_register_set = 0;
  call_clobbered_set = 0;
  non_fixed_register_count = 0;
  for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++) {
    // The cast comes before the shift because register numbers reach 52, too far for a 32-bit int.
    hard_reg_set b = (hard_reg_set) 1 << r;
    call_fixed_register_flags[r] = fixed_register_flags[r];
    if (!fixed_register_flags[r])
      non_fixed_register_count++;
    if (fixed_register_flags[r])
      fixed_register_set |= b;
    if (call_used_register_flags[r])
      call_used_register_set |= b;
    if (call_fixed_register_flags[r])
      call_fixed_register_set |= b;
    // This set is not cleared above, but regno_class_map is constant, so a repeat sets the same
    // bits.
    if (likely_spilled_class_p(regno_class_map[r]))
      likely_spilled_set |= b;
    // These registers stay out of call_clobbered_set even where their flags say call-used; the
    // argument pointer is exempt only while it is fixed.
    bool pointer = r == STACK_POINTER_REG || r == FRAME_POINTER_REG
                   || r == HARD_FRAME_POINTER_REG
                   || (r == ARG_POINTER_REG && fixed_register_flags[r]);
    if ((call_used_register_flags[r] || global_register_flags[r]) && !pointer)
      call_clobbered_set |= b;
  }
}

// Needs enough registers in the class and at least one non-fixed member that accepts the mode.
// TImode in AREG fails the first test, 2 > 1; a class whose members are all fixed fits nothing.
static bool class_fits_p(int c, machine_mode m)
{
  if ((unsigned) class_max_registers((reg_class) c, m) > class_size[c])
    return false;
  for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++)
    if ((class_contents[c] >> r & 1) && !fixed_register_flags[r]
        && ix86_hard_reg_mode_ok_p(r, m))
      return true;
  return false;
}

/* The cost of a move of mode M from class I to class J: the target's
   copy cost, raised to the costs from I to J's subclasses and from I's
   subclasses to J (computed earlier, as subclasses have smaller numbers). */
static int32_t combined_move_cost(machine_mode m, int i, int j)
{
  int32_t cost = ix86_reg_copy_cost(m, (reg_class) i, (reg_class) j);
  // Subclasses that cannot hold the mode are skipped: their entries are impossible_move_cost and
  // would swamp the maximum.
  for (const int *p = subclass_lists[j]; *p != LIM_REG_CLASSES; p++)
    if (*p != i && class_fits_mode[*p][m])
      cost = std::max(cost, move_cost_table[m][i][*p]);
  for (const int *p = subclass_lists[i]; *p != LIM_REG_CLASSES; p++)
    if (*p != j && class_fits_mode[*p][m])
      cost = std::max(cost, move_cost_table[m][*p][j]);
  return cost;
}

// Both loops must run upwards, as combined_move_cost reads entries for lower-numbered classes from
// this row and earlier rows.
static void derive_move_costs(machine_mode m)
{
  for (int i = 0; i < LIM_REG_CLASSES; i++)
    for (int j = 0; j < LIM_REG_CLASSES; j++) {
      if (!class_fits_mode[i][m] || !class_fits_mode[j][m]) {
        move_cost_table[m][i][j] = move_in_cost_table[m][i][j] =
            move_out_cost_table[m][i][j] = impossible_move_cost;
        continue;
      }
      int32_t cost = combined_move_cost(m, i, j);
      move_cost_table[m][i][j] = cost;
      // A value in a class inside J is already in J: from AREG to Q_REGS the in cost is 0, while
      // the out cost is the full cost.
      move_in_cost_table[m][i][j] =
          reg_class_contained_p((reg_class) i, (reg_class) j) ? 0 : cost;
      move_out_cost_table[m][i][j] =
          reg_class_contained_p((reg_class) j, (reg_class) i) ? 0 : cost;
    }
}

void derive_register_tables(void)
{
  register_tables_generation++;
  settle_register_usage();
  for (int c = 0; c < LIM_REG_CLASSES; c++)
    class_size[c] = (unsigned) __builtin_popcountll(class_contents[c]);
  derive_class_unions();
  derive_subclass_lists();
  derive_register_sets();
  // Comes after the steps above, since class_fits_p reads the settled flags and class_size. The
  // inner loop must finish before derive_move_costs, which looks at the fit of many classes for
  // this mode.
  for (int m = 0; m < MAX_MACHINE_MODE; m++) {
    bool allocatable = false;
    for (int c = 0; c < LIM_REG_CLASSES; c++) {
      class_fits_mode[c][m] = class_fits_p(c, (machine_mode) m);
      allocatable |= class_fits_mode[c][m] != 0;
    }
    if (allocatable)
      derive_move_costs((machine_mode) m);
  }
}

void register_info_init(void)
{
  derive_register_tables();
  for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++) {
    machine_mode m = widest_mode_for_hard_reg(r, 1);
    // A register that holds no mode by itself borrows its predecessor's; register 0 has none,
    // hence DImode.
    if (m == VOIDmode)
      m = r == 0 ? DImode : register_raw_mode[r - 1];
    register_raw_mode[r] = m;
  }
}

// Needs the derived tables, as it updates them instead of deriving them again. REGNO must be a
// valid hard register number.
void reserve_global_register(int regno)
{
  if (!fixed_register_flags[regno] && global_register_vars_closed)
    report_error("global register variable follows a function definition");
  if (global_register_flags[regno]) {
    report_warning("register used for two global register variables");
    return;
  }
  if (call_used_register_flags[regno] && !fixed_register_flags[regno])
    report_warning("call-clobbered register used for global register variable");
  global_register_flags[regno] = 1;
  // A fixed register was not counted in non_fixed_register_count, so the count must not drop for
  // it.
  if (fixed_register_flags[regno])
    return;
  fixed_register_flags[regno] = call_used_register_flags[regno] = 1;
  call_fixed_register_flags[regno] = 1;
  non_fixed_register_count--;
  hard_reg_set b = (hard_reg_set) 1 << regno;
  fixed_register_set |= b;
  call_used_register_set |= b;
  call_fixed_register_set |= b;
  call_clobbered_set |= b;
}
