/* config/i386/i386-options.cc: the target's -m switches and options, the
   processor tables and cost records, and the processing that validates the
   options and derives the tuning state the back end reads. */
#include "config/i386/i386.h"
#include "rtl/rtl.h"
#include "base/base.h"

/*      name                         mask          help */
#define TARGET_SWITCHES(X)                                                    \
  X("80387",                     +0x1,        "Use hardware fp")              \
  X("no-80387",                  -0x1,        "Do not use hardware fp")       \
  X("hard-float",                +0x1,        "Use hardware fp")              \
  X("soft-float",                -0x1,        "Do not use hardware fp")       \
  X("no-soft-float",             +0x1,        "Use hardware fp")              \
  X("386",                       0,           "")                             \
  X("486",                       0,           "")                             \
  X("pentium",                   0,           "")                             \
  X("pentiumpro",                0,           "")                             \
  X("intel-syntax",              0,           "")                             \
  X("no-intel-syntax",           0,           "")                             \
  X("rtd",                       +0x2,        "Alternate calling convention") \
  X("no-rtd",                    -0x2,        "Use normal calling convention") \
  X("align-double",              +0x4,        "Align some doubles on dword boundary") \
  X("no-align-double",           -0x4,        "Align doubles on word boundary") \
  X("svr3-shlib",                +0x8,        "Uninitialized locals in .bss") \
  X("no-svr3-shlib",             -0x8,        "Uninitialized locals in .data") \
  X("ieee-fp",                   +0x10,       "Use IEEE math for fp comparisons") \
  X("no-ieee-fp",                -0x10,       "Do not use IEEE math for fp comparisons") \
  X("fp-ret-in-387",             +0x20,       "Return values of functions in FPU registers") \
  X("no-fp-ret-in-387",          -0x20,       "Do not return values of functions in FPU registers") \
  X("no-fancy-math-387",         +0x40,       "Do not generate sin, cos, sqrt for FPU") \
  X("fancy-math-387",            -0x40,       "Generate sin, cos, sqrt for FPU") \
  X("omit-leaf-frame-pointer",   +0x80,       "Omit the frame pointer in leaf functions") \
  X("no-omit-leaf-frame-pointer", -0x80,      "")                             \
  X("stack-arg-probe",           +0x100,      "Enable stack probing")         \
  X("no-stack-arg-probe",        -0x100,      "")                             \
  X("windows",                   0,           nullptr)                        \
  X("dll",                       0,           nullptr)                        \
  X("align-stringops",           -0x200,      "Align destination of the string operations") \
  X("no-align-stringops",        +0x200,      "Do not align destination of the string operations") \
  X("inline-all-stringops",      +0x400,      "Inline all known string operations") \
  X("no-inline-all-stringops",   -0x400,      "Do not inline all known string operations") \
  X("push-args",                 -0x800,      "Use push instructions to save outgoing arguments") \
  X("no-push-args",              +0x800,      "Do not use push instructions to save outgoing arguments") \
  X("accumulate-outgoing-args",  +0x3000,     "Use push instructions to save outgoing arguments") \
  X("no-accumulate-outgoing-args", +0x2000,   "Do not use push instructions to save outgoing arguments") \
  X("mmx",                       +0xc000,     "Support MMX built-in functions") \
  X("no-mmx",                    -0x4000,     "Do not support MMX built-in functions") \
  X("no-mmx",                    +0x8000,     "")                             \
  X("3dnow",                     +0x300000,   "Support 3DNow! built-in functions") \
  X("no-3dnow",                  -0x100000,   "")                             \
  X("no-3dnow",                  +0x200000,   "Do not support 3DNow! built-in functions") \
  X("sse",                       +0x30000,    "Support MMX and SSE built-in functions and code generation") \
  X("no-sse",                    -0x10000,    "")                             \
  X("no-sse",                    +0x20000,    "Do not support MMX and SSE built-in functions and code generation") \
  X("sse2",                      +0xc0000,    "Support MMX, SSE and SSE2 built-in functions and code generation") \
  X("no-sse2",                   -0x40000,    "")                             \
  X("no-sse2",                   +0x80000,    "Do not support MMX, SSE and SSE2 built-in functions and code generation") \
  X("128bit-long-double",        +0x1000000,  "sizeof(long double) is 16")    \
  X("96bit-long-double",         -0x1000000,  "sizeof(long double) is 12")    \
  X("64",                        +0x2000000,  "Generate 64bit x86-64 code")   \
  X("32",                        -0x2000000,  "Generate 32bit i386 code")     \
  X("red-zone",                  -0x4000000,  "Use red-zone in the x86-64 code") \
  X("no-red-zone",               +0x4000000,  "Do not use red-zone in the x86-64 code") \
  X("cygwin",                    +0x20000000, "Use the Cygwin interface")     \
  X("no-cygwin",                 +0x40000000, "Use the Mingw32 interface")    \
  X("windows",                   +0x10000000, "Create GUI application")       \
  X("no-win32",                  -0x40000000, "Don't set Windows defines")    \
  X("win32",                     0,           "Set Windows defines")          \
  X("console",                   -0x10000000, "Create console application")   \
  X("dll",                       +0x8000000,  "Generate code for a DLL")      \
  X("nop-fun-dllimport",         +0x20000,    "Ignore dllimport for functions") \
  X("no-nop-fun-dllimport",      -0x20000,    "")                             \
  X("threads",                   0,           "Use Mingw-specific thread support") \
  X("",                          +0x2000031,  nullptr) /* the defaults */

#define SWITCH_ROW(name, mask, help) {name, mask, help},
// A positive mask sets its bits, a negative one clears the bits of its absolute value, and 0
// changes nothing. mmx with +0xc000 sets 0x4000 and 0x8000 together, while no-mmx has two rows,
// one clearing 0x4000 and one setting 0x8000, so a lookup has to go on past the first match.
// Either spelling thus leaves the second bit set as a mark that the user made a choice, the kind
// of mark apply_arch_features tests.
const target_switch_entry target_switch_table[TARGET_SWITCH_COUNT] = {
  TARGET_SWITCHES(SWITCH_ROW)
};
#define SWITCH_COUNT_ONE(name, mask, help) +1
// Each row expands to +1, so the expression reads 0 +1 +1 and so on. Too many rows would fail to
// compile anyway, but with too few the array would be padded with zeroed entries, null names
// included, without a diagnostic; the assertion catches that.
static_assert(0 TARGET_SWITCHES(SWITCH_COUNT_ONE) == TARGET_SWITCH_COUNT,
              "switch table size");

// Each of these is null when its option was not given and otherwise points to the option's text.
// The processing functions tell absent from present by that null, so a malformed value still
// counts as given.
const char *cpu_option_string, *fpmath_option_string, *arch_option_string;
const char *regparm_option_string, *align_loops_option_string;
const char *align_jumps_option_string, *align_functions_option_string;
const char *stack_boundary_option_string, *branch_cost_option_string;
const char *cmodel_option_string, *debug_arg_option, *debug_addr_option;
const char *asm_option_string;

// Binds an option's spelling to the variable that receives it. ix86_reset_target_state clears the
// variables by walking this table, so an option added here is reset as well, whereas a string kept
// out of the table would carry over into the next run.
const target_option_entry target_option_table[TARGET_OPTION_COUNT] = {
  {"cpu=", &cpu_option_string, "Schedule code for given CPU"},
  {"fpmath=", &fpmath_option_string,
   "Generate floating point mathematics using given instruction set"},
  {"arch=", &arch_option_string, "Generate code for given CPU"},
  {"regparm=", &regparm_option_string,
   "Number of registers used to pass integer arguments"},
  {"align-loops=", &align_loops_option_string, "Loop code aligned to this power of 2"},
  {"align-jumps=", &align_jumps_option_string,
   "Jump targets are aligned to this power of 2"},
  {"align-functions=", &align_functions_option_string,
   "Function starts are aligned to this power of 2"},
  {"preferred-stack-boundary=", &stack_boundary_option_string,
   "Attempt to keep stack aligned to this power of 2"},
  {"branch-cost=", &branch_cost_option_string,
   "Branches are this expensive (1-5, arbitrary units)"},
  {"cmodel=", &cmodel_option_string, "Use given x86-64 code model"},
  {"debug-arg", &debug_arg_option, ""},
  {"debug-addr", &debug_addr_option, ""},
  {"asm=", &asm_option_string, "Use given assembler dialect"},
};

// Maps the names accepted by -march= and -mcpu= to a processor kind and a feature set. Several
// names share a kind and differ in features: pentium2 and pentium3 are both PROCESSOR_PENTIUMPRO,
// but only the second adds SSE. The whole feature set is considered for -march=; for -mcpu= only
// PTA_PREFETCH_SSE is looked at.
const processor_alias_entry processor_alias_table[PROCESSOR_ALIAS_COUNT] = {
  {"i386", PROCESSOR_I386, 0},
  {"i486", PROCESSOR_I486, 0},
  {"i586", PROCESSOR_PENTIUM, 0},
  {"pentium", PROCESSOR_PENTIUM, 0},
  {"pentium-mmx", PROCESSOR_PENTIUM, PTA_MMX},
  {"i686", PROCESSOR_PENTIUMPRO, 0},
  {"pentiumpro", PROCESSOR_PENTIUMPRO, 0},
  {"pentium2", PROCESSOR_PENTIUMPRO, PTA_MMX},
  {"pentium3", PROCESSOR_PENTIUMPRO, PTA_MMX | PTA_SSE | PTA_PREFETCH_SSE},
  {"pentium4", PROCESSOR_PENTIUM4, PTA_SSE | PTA_SSE2 | PTA_MMX | PTA_PREFETCH_SSE},
  {"k6", PROCESSOR_K6, PTA_MMX},
  {"k6-2", PROCESSOR_K6, PTA_MMX | PTA_3DNOW},
  {"k6-3", PROCESSOR_K6, PTA_MMX | PTA_3DNOW},
  {"athlon", PROCESSOR_ATHLON, PTA_MMX | PTA_PREFETCH_SSE | PTA_3DNOW | PTA_3DNOW_A},
  {"athlon-tbird", PROCESSOR_ATHLON, PTA_MMX | PTA_PREFETCH_SSE | PTA_3DNOW | PTA_3DNOW_A},
  {"athlon-4", PROCESSOR_ATHLON,
   PTA_MMX | PTA_PREFETCH_SSE | PTA_3DNOW | PTA_3DNOW_A | PTA_SSE},
  {"athlon-xp", PROCESSOR_ATHLON,
   PTA_MMX | PTA_PREFETCH_SSE | PTA_3DNOW | PTA_3DNOW_A | PTA_SSE},
  {"athlon-mp", PROCESSOR_ATHLON,
   PTA_MMX | PTA_PREFETCH_SSE | PTA_3DNOW | PTA_3DNOW_A | PTA_SSE},
};

// Indexed by processor_kind, so the order has to follow the enumerators. Entry 0 also serves
// process_processors as the tuning name when neither option is given, and must therefore be found
// in processor_alias_table.
const char *const processor_names[PROCESSOR_COUNT] = {
  "i386", "i486", "pentium", "pentiumpro", "k6", "athlon", "pentium4"
};

/* The cost records, one column per record: the -Os record, then i386,
   i486, pentium, pentiumpro, k6, athlon and pentium4.  One row per cost
   field in the order of `processor_costs`. */
static constexpr int cost_rows[40][8] = {
  /* add */                {2, 1, 1, 1, 1, 1, 1, 1},
  /* lea */                {3, 1, 1, 1, 1, 2, 2, 1},
  /* shift by variable */  {2, 3, 3, 4, 1, 1, 1, 8},
  /* shift by constant */  {3, 2, 2, 1, 1, 1, 1, 8},
  /* multiply start */     {3, 6, 12, 11, 4, 3, 5, 30},
  /* multiply per bit */   {0, 1, 1, 0, 0, 0, 0, 0},
  /* divide */             {3, 23, 40, 25, 17, 18, 42, 112},
  /* sign extension */     {3, 3, 3, 3, 1, 2, 1, 1},
  /* zero extension */     {3, 2, 2, 2, 1, 2, 1, 1},
  /* large insn */         {0, 15, 15, 8, 8, 8, 8, 16},
  /* move-by-pieces */     {2, 3, 3, 6, 6, 4, 9, 6},
  /* movzbl load */        {2, 4, 4, 6, 2, 3, 4, 2},
  /* int load QI */        {2, 2, 2, 2, 4, 4, 3, 4},
  /* int load HI */        {2, 4, 4, 4, 4, 5, 4, 5},
  /* int load SI */        {2, 2, 2, 2, 2, 2, 3, 2},
  /* int store QI */       {2, 2, 2, 2, 2, 2, 3, 2},
  /* int store HI */       {2, 4, 4, 4, 2, 3, 4, 3},
  /* int store SI */       {2, 2, 2, 2, 2, 2, 3, 2},
  /* x87 move */           {2, 2, 2, 2, 2, 4, 4, 2},
  /* x87 load SF */        {2, 8, 8, 2, 2, 6, 4, 2},
  /* x87 load DF */        {2, 8, 8, 2, 2, 6, 4, 2},
  /* x87 load XF */        {2, 8, 8, 6, 6, 6, 12, 6},
  /* x87 store SF */       {2, 8, 8, 4, 4, 4, 6, 4},
  /* x87 store DF */       {2, 8, 8, 4, 4, 4, 6, 4},
  /* x87 store XF */       {2, 8, 8, 6, 6, 4, 8, 6},
  /* MMX move */           {3, 2, 2, 8, 2, 2, 2, 2},
  /* MMX load SI */        {3, 4, 4, 8, 2, 2, 4, 2},
  /* MMX load DI */        {3, 8, 8, 8, 2, 2, 4, 2},
  /* MMX store SI */       {3, 4, 4, 8, 2, 2, 4, 2},
  /* MMX store DI */       {3, 8, 8, 8, 2, 2, 4, 2},
  /* SSE move */           {3, 2, 2, 2, 2, 2, 2, 12},
  /* SSE load SI */        {3, 4, 4, 4, 2, 2, 4, 12},
  /* SSE load DI */        {3, 8, 8, 8, 2, 2, 4, 12},
  /* SSE load TI */        {3, 16, 16, 16, 8, 8, 6, 12},
  /* SSE store SI */       {3, 4, 4, 4, 2, 2, 4, 2},
  /* SSE store DI */       {3, 8, 8, 8, 2, 2, 4, 2},
  /* SSE store TI */       {3, 16, 16, 16, 8, 8, 5, 8},
  /* MMX/SSE to integer */ {3, 3, 3, 3, 3, 6, 5, 10},
  /* prefetch block */     {0, 0, 0, 0, 32, 32, 64, 64},
  /* prefetches at once */ {0, 0, 0, 0, 6, 1, 6, 6},
};

/* The rows are laid out in field order, so a record is one column. */
static constexpr processor_costs cost_column(int column)
{
  int v[40] = {};
  for (int i = 0; i < 40; i++)
    v[i] = cost_rows[i][column];
  // The inner braces group neighbouring rows into the nested fields, such as rows 12 to 14 into
  // the integer load costs for QI, HI and SI. For column 6, athlon, those are 3, 4 and 3. A row
  // inserted in the middle shifts each later index, so the row count, the array sizes and this
  // list have to change together.
  return processor_costs{
    v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11],
    {v[12], v[13], v[14]}, {v[15], v[16], v[17]},
    v[18], {v[19], v[20], v[21]}, {v[22], v[23], v[24]},
    v[25], {v[26], v[27]}, {v[28], v[29]},
    v[30], {v[31], v[32], v[33]}, {v[34], v[35], v[36]},
    v[37], v[38], v[39]};
}

constexpr processor_costs size_costs = cost_column(0);
// Column 0 is the size record, so the record of kind k sits in column k + 1. The columns and the
// processor_kind enumerators must stay in the same order.
constexpr processor_costs processor_cost_table[PROCESSOR_COUNT] = {
  cost_column(1), cost_column(2), cost_column(3), cost_column(4),
  cost_column(5), cost_column(6), cost_column(7)
};
const processor_costs *active_costs = &processor_cost_table[PROCESSOR_I386];

/* cost, set, clear, loops, loop skip, jumps, jump skip, functions, branch */
const processor_tuning_entry processor_tuning_table[PROCESSOR_COUNT] = {
  {&processor_cost_table[PROCESSOR_I386], 0, 0, 4, 3, 4, 3, 4, 1},
  {&processor_cost_table[PROCESSOR_I486], 0, 0, 16, 15, 16, 15, 16, 1},
  {&processor_cost_table[PROCESSOR_PENTIUM], 0, 0, 16, 7, 16, 7, 16, 1},
  {&processor_cost_table[PROCESSOR_PENTIUMPRO], 0, 0, 16, 15, 16, 7, 16, 1},
  {&processor_cost_table[PROCESSOR_K6], 0, 0, 32, 7, 32, 7, 32, 1},
  {&processor_cost_table[PROCESSOR_ATHLON], 0, 0, 16, 7, 64, 7, 16, 1},
  {&processor_cost_table[PROCESSOR_PENTIUM4], 0, 0, 0, 0, 0, 0, 0, 1},
};

// These initial values, down to branch_cost_units, are repeated in ix86_reset_target_state, and
// the two sets must be kept equal or a second run would start from a different state than the
// first. Tuning starts at i386 and the architecture at athlon, matching what process_processors
// picks when no option is given.
processor_kind tune_processor = PROCESSOR_I386;
processor_kind arch_processor = PROCESSOR_ATHLON;
code_model active_code_model = CM_SMALL;
int assembler_syntax;
fp_math_kind fp_math_unit = FPMATH_SSE;
int regparm_count = 6;
int prefetch_sse_enabled = 1;
int stack_boundary_bits = 128;
int branch_cost_units = 1;
char internal_label_stem[16] = "*L";
int internal_label_stem_length = 2;

// Puts the option state back to its starting values. Call it before options are decoded, since it
// discards the decoded strings and switch bits. The label stem is left alone because rebuilding it
// gives the same text.
void ix86_reset_target_state(void)
{
  for (const target_option_entry &o : target_option_table)
    *o.variable = nullptr;
  // Zero is not the default setting: the default row of target_switch_table has to be applied
  // afterwards, or process_code_model_and_dialect finds MASK_64BIT clear and reports that 32-bit
  // mode is not compiled in.
  target_flag_word = 0;
  tune_processor = PROCESSOR_I386;
  arch_processor = PROCESSOR_ATHLON;
  active_costs = &processor_cost_table[PROCESSOR_I386];
  active_code_model = CM_SMALL;
  assembler_syntax = 0;
  fp_math_unit = FPMATH_SSE;
  regparm_count = 6;
  prefetch_sse_enabled = 1;
  stack_boundary_bits = 128;
  branch_cost_units = 1;
}

/* The target's defaults per optimisation level; 2 marks a flag the
   target decides later, in ix86_process_target_options. */
void ix86_level_defaults(int level, int size)
{
  (void) size;
  if (level > 1)
    flag_schedule_insns = 0;
  // At level 0 the flag keeps the value it had, so omitting the frame pointer is a default only
  // when optimizing. A 0 or 1 set by a later -f option replaces the 2, and the tests for 2 then
  // leave it alone.
  if (level > 0)
    flag_omit_frame_pointer = 2;
  flag_pcc_struct_return = 2;
  flag_asynchronous_unwind_tables = 2;
}

// Compares whole names, case included, and returns a pointer into the constant table, or null when
// the name is unknown. The name itself must not be null, which process_processors ensures by
// substituting defaults first.
static const processor_alias_entry *find_processor_alias(const char *name)
{
  for (const processor_alias_entry &a : processor_alias_table)
    if (strcmp(a.name, name) == 0)
      return &a;
  return nullptr;
}

/* An architecture's feature sets `bit` unless the user chose that
   feature explicitly (`chosen`). */
struct arch_feature_bit {
  uint32_t feature, bit, chosen;
};
static const arch_feature_bit arch_feature_bits[] = {
  {PTA_MMX, MASK_MMX, MASK_MMX_SET},
  {PTA_3DNOW, MASK_3DNOW, MASK_3DNOW_SET},
  {PTA_3DNOW_A, MASK_3DNOW_A, MASK_3DNOW_A_SET},
  {PTA_SSE, MASK_SSE, MASK_SSE_SET},
  {PTA_SSE2, MASK_SSE2, MASK_SSE2_SET},
};

// Only adds features: a bit already set by a switch stays set when the architecture lacks it. With
// -march=athlon and -mno-3dnow the chosen mark is set, so MASK_3DNOW stays clear while MASK_MMX,
// and MASK_3DNOW_A unless chosen as well, are still added.
static void apply_arch_features(uint32_t features)
{
  for (const arch_feature_bit &f : arch_feature_bits)
    if ((features & f.feature) && !(target_flag_word & f.chosen))
      target_flag_word |= f.bit;
  if (features & PTA_PREFETCH_SSE)
    prefetch_sse_enabled = 1;
}

static void process_code_model_and_dialect(void)
{
  const char *cm = cmodel_option_string;
  if (!cm || strcmp(cm, "small") == 0)
    active_code_model = CM_SMALL;
  else if (strcmp(cm, "32") == 0)
    active_code_model = CM_32;
  else if (strcmp(cm, "kernel") == 0)
    active_code_model = CM_KERNEL;
  else if (strcmp(cm, "medium") == 0)
    active_code_model = CM_MEDIUM;
  else if (strcmp(cm, "large") == 0)
    active_code_model = CM_LARGE;
  else
    report_error("bad value (%s) for -mcmodel= switch", cm);

  if (asm_option_string) {
    if (strcmp(asm_option_string, "intel") == 0)
      assembler_syntax = 1;
    else if (strcmp(asm_option_string, "att") == 0)
      assembler_syntax = 0;
    else
      report_error("bad value (%s) for -masm= switch", asm_option_string);
  }

  if (active_code_model == CM_32)
    report_error("code model `%s' not supported in the %s bit mode", cm, "64");
  if (active_code_model == CM_LARGE)
    report_not_implemented("code model `large' not supported yet");
  // Later steps take 64-bit mode for granted, such as the unconditional SSE bits and the
  // -malign-double check, so a cleared MASK_64BIT has to stop here.
  if (!(target_flag_word & MASK_64BIT))
    report_not_implemented("%i-bit mode not compiled in", 32);
}

// Turns the two names into processors, features and costs. With no option the architecture is
// athlon-4 and the tuning i386; -march=k6 alone sets both to k6; -mcpu=pentium4 alone keeps
// athlon-4 as the architecture and tunes for pentium4.
static void process_processors(void)
{
  const char *tune_name = cpu_option_string;
  const char *arch_name = arch_option_string;
  // Has to precede the default for arch_name: afterwards that name would be non-null in every
  // case, and tuning would follow athlon-4 instead of falling back to processor_names[0].
  if (!tune_name)
    tune_name = arch_name ? arch_name : processor_names[0];
  if (!arch_name)
    arch_name = "athlon-4";

  const processor_alias_entry *arch = find_processor_alias(arch_name);
  if (!arch) {
    report_error("bad value (%s) for -march= switch", arch_name);
    return;
  }
  arch_processor = tune_processor = arch->processor;
  apply_arch_features(arch->features);

  const processor_alias_entry *tune = find_processor_alias(tune_name);
  if (!tune) {
    report_error("bad value (%s) for -mcpu= switch", tune_name);
    return;
  }
  // The other features of the tuning name are left out, since -mcpu= may change scheduling and
  // costs but not which instructions are allowed: -mcpu=pentium3 does not turn on SSE here.
  tune_processor = tune->processor;
  if (tune->features & PTA_PREFETCH_SSE)
    prefetch_sse_enabled = 1;

  // Must follow the assignment above, which decides the row. Setting flags_on before clearing
  // flags_off means a bit present in both ends up clear; the rows currently hold 0 for both.
  const processor_tuning_entry &t = processor_tuning_table[tune_processor];
  active_costs = optimizing_for_size ? &size_costs : t.cost;
  target_flag_word |= t.flags_on;
  target_flag_word &= ~t.flags_off;
}

/* -malign-loops= and its siblings: obsolete spellings of -falign-*,
   honoured only where the -f form left the choice to the target. */
static void process_obsolete_alignment(const char *value, const char *name,
                                       int *alignment)
{
  if (!value)
    return;
  report_warning("-malign-%s is obsolete, use -falign-%s", name, name);
  if (*alignment != 0)
    return;
  // atoi gives 0 for text without a leading number, which passes the range test. The value is an
  // exponent: 4 becomes 1 << 4, or 16, and 0 becomes 1, which is nonzero and so keeps
  // tuned_alignment from replacing it. The shift relies on report_error ending the run for values
  // outside 0 to 16.
  int n = atoi(value);
  if (n < 0 || n > 16)
    report_error("-malign-%s=%d is not between 0 and %d", name, n, 16);
  *alignment = 1 << n;
}

/* An alignment the options left to the target takes the tuning's, and
   its maximum skip too unless that was given. */
static void tuned_alignment(int *alignment, int *max_skip, int tuned, int tuned_skip)
{
  // For athlon loops an alignment of 0 becomes 16 with a skip of 7, or with the user's skip if
  // that is nonzero. A nonzero alignment leaves both values alone, so the tuning's skip is not
  // combined with a user's alignment.
  if (*alignment != 0)
    return;
  *alignment = tuned;
  if (*max_skip == 0)
    *max_skip = tuned_skip;
}

static void process_numeric_options(void)
{
  regparm_count = 6;
  if (regparm_option_string) {
    int n = atoi(regparm_option_string);
    if (n < 0 || n > 6)
      report_error("-mregparm=%d is not between 0 and %d", n, 6);
    regparm_count = n;
  }

  // The obsolete options go before tuned_alignment, which fills each alignment still 0; in the
  // other order they would usually find the tuning's value and be ignored.
  process_obsolete_alignment(align_loops_option_string, "loops", &align_loops);
  process_obsolete_alignment(align_jumps_option_string, "jumps", &align_jumps);
  process_obsolete_alignment(align_functions_option_string, "functions",
                             &align_functions);

  const processor_tuning_entry &t = processor_tuning_table[tune_processor];
  tuned_alignment(&align_loops, &align_loops_max_skip, t.align_loop, t.align_loop_max_skip);
  tuned_alignment(&align_jumps, &align_jumps_max_skip, t.align_jump, t.align_jump_max_skip);
  if (align_functions == 0)
    align_functions = t.align_func;

  stack_boundary_bits = 128;
  if (stack_boundary_option_string) {
    int n = atoi(stack_boundary_option_string);
    if (n < 4 || n > 12)
      report_error("-mpreferred-stack-boundary=%d is not between %d and 12", n, 4);
    // The option is a power of 2 in bytes while the variable is in bits: 4 gives 8 << 4 = 128, the
    // default, and 12 gives 32768 bits, or 4096 bytes. The lower limit of 4 is the 16-byte stack
    // alignment the 64-bit ABI demands.
    stack_boundary_bits = 8 << n;
  }

  branch_cost_units = t.branch_cost;
  if (branch_cost_option_string) {
    int n = atoi(branch_cost_option_string);
    if (n < 0 || n > 5)
      report_error("-mbranch-cost=%d is not between 0 and 5", n);
    branch_cost_units = n;
  }
}

// Chooses the unit from -mfpmath=, falling back with a warning when a requested one is disabled.
// It has to run after MASK_SSE is set, since target_sse_p decides whether a request naming sse is
// honoured.
static void process_fpmath(void)
{
  fp_math_unit = FPMATH_SSE;
  const char *s = fpmath_option_string;
  if (!s)
    return;
  bool sse_only = strcmp(s, "sse") == 0;
  bool both = strcmp(s, "387,sse") == 0 || strcmp(s, "sse,387") == 0;
  // The order of the tests matters. An unknown name is rejected before SSE is looked at, and
  // sse_only is settled before the x87 check, so -mfpmath=sse with the x87 disabled gets no
  // warning, while 387,sse warns and falls back to FPMATH_SSE.
  if (strcmp(s, "387") == 0)
    fp_math_unit = FPMATH_387;
  else if (!sse_only && !both)
    report_error("bad value (%s) for -mfpmath= switch", s);
  else if (!target_sse_p()) {
    report_warning("SSE instruction set disabled, using 387 arithmetics");
    fp_math_unit = FPMATH_387;
  } else if (sse_only)
    fp_math_unit = FPMATH_SSE;
  else if (!(target_flag_word & MASK_80387)) {
    report_warning("387 instruction set disabled, using SSE arithmetics");
    fp_math_unit = FPMATH_SSE;
  } else
    fp_math_unit = FPMATH_BOTH;
}

/* The internal label of number 0 with the stem "LX", cut at the X: what
   remains is the prefix every internal label starts with. */
static void build_internal_label_stem(void)
{
  char buf[32];
  // Gives *LX0, which the cut at X turns into *L with length 2. In GCC a leading asterisk marks a
  // name to be printed as it stands, without the user label prefix.
  snprintf(buf, sizeof buf, "*%s%ld", "LX", 0L);
  char *x = strchr(buf, 'X');
  *x = 0;
  snprintf(internal_label_stem, sizeof internal_label_stem, "%s", buf);
  internal_label_stem_length = (int) strlen(internal_label_stem);
}

/* Validates the -m options after decoding and derives the tuning state.
   Errors end the compilation, so the order of the checks decides which
   one is reported. */
void ix86_process_target_options(void)
{
  // Resolves the marks left by ix86_level_defaults; after these three tests none of the flags is
  // 2, so later code can treat them as plain booleans.
  if (flag_omit_frame_pointer == 2)
    flag_omit_frame_pointer = 1;
  if (flag_asynchronous_unwind_tables == 2)
    flag_asynchronous_unwind_tables = 1;
  if (flag_pcc_struct_return == 2)
    flag_pcc_struct_return = 0;

  if (flag_pic) {
    report_warning("-f%s ignored for target (all code is position independent)",
                   flag_pic > 1 ? "PIC" : "pic");
    flag_pic = 0;
  }

  process_code_model_and_dialect();
  // Comes before the numeric options, which need the tuning row, and before the arch_holds and
  // tune_holds queries below, which ask about the processors chosen here.
  process_processors();
  machine_record_hooks[0] = ix86_init_machine_record;
  machine_record_hooks[1] = ix86_free_machine_record;
  machine_record_hooks[2] = ix86_mark_machine_record;
  process_numeric_options();

  if (target_flag_word & MASK_OMIT_LEAF_FRAME_POINTER)
    flag_omit_frame_pointer = 1;
  if (flag_unsafe_math_optimizations)
    target_flag_word &= ~MASK_IEEE_FP;
  if (arch_holds(arch_x87_transcendentals))
    target_flag_word &= ~MASK_NO_FANCY_MATH_387;

  if (target_flag_word & MASK_ALIGN_DOUBLE)
    report_error("-malign-double makes no sense in the 64bit mode");
  if (target_flag_word & MASK_RTD)
    report_error("-mrtd calling convention not supported in the 64bit mode");

  // These bits are set whatever -mno-sse and its siblings asked for, because the 64-bit ABI passes
  // and returns floating values in SSE registers. It has to come before process_fpmath, which
  // could otherwise fall back to the x87 on a request for SSE.
  target_flag_word |= MASK_MMX | MASK_SSE | MASK_SSE2 | MASK_128BIT_LONG_DOUBLE;
  process_fpmath();

  if (target_sse_p()) {
    target_flag_word |= MASK_MMX;
    prefetch_sse_enabled = 1;
  }
  // 3DNow works on the MMX registers, so it cannot be used without MMX. The further extensions are
  // tied to the architecture and not to the tuning, as they are extra instructions.
  if (target_flag_word & MASK_3DNOW) {
    target_flag_word |= MASK_MMX;
    if (arch_holds(arch_athlon_extensions))
      target_flag_word |= MASK_3DNOW_A;
  }

  // An explicit choice, for or against, sets the _SET bit and blocks this default. Size
  // optimization blocks it too, as pushes encode shorter than stores to reserved stack slots.
  if (tune_holds(tune_reserve_outgoing_args)
      && !(target_flag_word & MASK_ACCUMULATE_OUTGOING_ARGS_SET)
      && !optimizing_for_size)
    target_flag_word |= MASK_ACCUMULATE_OUTGOING_ARGS;

  build_internal_label_stem();
}
