/* expand/optabs.cc: the operation tables, the conversion, store-flag,
   branch and conditional-move tables, the storing of the target's entries
   into them, and the library routines' names. */
#include "expand/expand.h"
#include "expand/expand-internal.h"
#include <cctype>

// Keeps, per operation and machine mode, the target insn or library routine that carries the
// operation out. init_operation_tables must run before any lookup: it resets the insn codes to
// NO_INSN_CODE, lets store_optab_entry write the target's entries over them, and then attaches the
// library symbols. The lookup functions read the tables back as insn codes, and the generate_insn
// functions call the generator behind such a code to build its RTL. The tables are global and are
// refilled by each initialization, while the collector roots that keep their symbols alive are
// registered once per process.
optab_record *optab_by_rtx_code[NUM_RTX_CODE];
// Indexed by destination mode, then source mode, then 1 for unsigned and 0 for signed.
int32_t extend_insn_table[MAX_MACHINE_MODE][MAX_MACHINE_MODE][2];
int32_t float_insn_table[MAX_MACHINE_MODE][MAX_MACHINE_MODE][2];
// Indexed by the float mode first although it is the source here, the reverse of the extend and
// float tables, where the destination comes first.
int32_t truncating_fix_insn_table[MAX_MACHINE_MODE][MAX_MACHINE_MODE][2];
// Read by fix_insn_for when the value must first be truncated by a separate ftrunc insn.
int32_t fix_insn_table[MAX_MACHINE_MODE][MAX_MACHINE_MODE][2];
int32_t store_flag_insn_table[NUM_RTX_CODE];
int32_t conditional_move_insn_table[MAX_MACHINE_MODE];
int32_t block_move_insn_codes[MAX_MACHINE_MODE];
int32_t block_clear_insn_codes[MAX_MACHINE_MODE];
int32_t reload_in_insn_codes[MAX_MACHINE_MODE];
int32_t reload_out_insn_codes[MAX_MACHINE_MODE];
// Indexed by rtx code. Unlike the other tables it holds the generator function itself, taken from
// insn_code_table when the entry is stored.
branch_emitter_fn branch_emitter_table[NUM_RTX_CODE];
rtx library_call_symbols[LIBRARY_CALL_SYMBOL_COUNT];
rtx trap_comparison_rtx;

/* The rtx code and indexing of each table, in operation_table_id order. */
static const struct {
  rtx_code code;
  // True when the record can also be found through optab_by_rtx_code. Only one record can be found
  // that way for a given code.
  bool indexed;
} table_shapes[OPERATION_TABLE_COUNT] = {
#define X(id, code, indexed) {code, indexed != 0},
  OPERATION_TABLES(X)
#undef X
};

/* The library-name stems in the order the names are made: an integer
   stem (SI..TI), a float stem (SF..TF), either may be absent. */
struct libcall_name_rule {
  operation_table_id id;
  const char *int_stem;
  const char *float_stem;
  // A character, not a number, since it is appended to the name as it stands.
  char digit;
};
static const libcall_name_rule libcall_name_rules[] = {
  {optab_add, "add", "add", '3'},       {optab_addv, "addv", "add", '3'},
  {optab_sub, "sub", "sub", '3'},       {optab_subv, "subv", "sub", '3'},
  {optab_mul, "mul", "mul", '3'},       {optab_mulv, "mulv", "mul", '3'},
  {optab_div, "div", "div", '3'},       {optab_divv, "divv", nullptr, '3'},
  {optab_divmod, "divmod", nullptr, '4'}, {optab_udiv, "udiv", nullptr, '3'},
  {optab_udivmod, "udivmod", nullptr, '4'}, {optab_mod, "mod", nullptr, '3'},
  {optab_umod, "umod", nullptr, '3'},   {optab_ftrunc, nullptr, "ftrunc", '2'},
  {optab_and, "and", nullptr, '3'},     {optab_ior, "ior", nullptr, '3'},
  {optab_xor, "xor", nullptr, '3'},     {optab_ashl, "ashl", nullptr, '3'},
  {optab_lshr, "lshr", nullptr, '3'},   {optab_ashr, "ashr", nullptr, '3'},
  {optab_smin, "min", "min", '3'},      {optab_smax, "max", "max", '3'},
  {optab_umin, "umin", nullptr, '3'},   {optab_umax, "umax", nullptr, '3'},
  {optab_neg, "neg", "neg", '2'},       {optab_negv, "negv", "neg", '2'},
  {optab_one_cmpl, "one_cmpl", nullptr, '2'}, {optab_ffs, "ffs", nullptr, '2'},
  {optab_cmp, "cmp", nullptr, '2'},     {optab_ucmp, "ucmp", nullptr, '2'},
  {optab_cmp, nullptr, "cmp", '2'},
};

/* The fixed routines of library_call_symbols slots 0-23 (slot 19, the
   personality routine, has no name in this system). */
static const char *const fixed_routine_names[24] = {
  "__extendsfdf2", "__extendsfxf2", "__extendsftf2", "__extenddfxf2", "__extenddftf2",
  "__truncdfsf2", "__truncxfsf2", "__trunctfsf2", "__truncxfdf2", "__trunctfdf2",
  "abort", "memcpy", "memmove", "bcopy", "memcmp", "__zorb_bcmp", "memset", "bzero",
  "_Unwind_SjLj_Resume", nullptr,
  "__builtin_setjmp", "__builtin_longjmp", "_Unwind_SjLj_Register", "_Unwind_SjLj_Unregister",
};

/* A record with no code, no pattern and no routine in any mode. */
static const optab_record *new_optab_record_template(void)
{
  // One shared static record, built on the first call and afterwards only copied from, so callers
  // must not write through the result.
  static optab_record empty;
  static bool made;
  if (!made) {
    empty.code = UNKNOWN;
    for (optab_handler &entry : empty.per_mode_entries) {
      entry.mode_insn_code = NO_INSN_CODE;
      entry.library_symbol = nullptr;
    }
    made = true;
  }
  return &empty;
}

optab_record *new_optab_record(void)
{
  // The memory comes back uninitialized. The structure copy that follows gives every mode its
  // NO_INSN_CODE and null symbol, so no field may be read before it.
  optab_record *table = (optab_record *) malloc_or_exit(sizeof(optab_record));
  *table = *new_optab_record_template();
  return table;
}

optab_record *new_indexed_optab_record(rtx_code code)
{
  optab_record *table = new_unindexed_optab_record(code);
  // Replaces whatever record the code pointed to before, so an indexed record must be the one that
  // lookups by rtx code should find.
  optab_by_rtx_code[code] = table;
  return table;
}

optab_record *new_unindexed_optab_record(rtx_code code)
{
  optab_record *table = new_optab_record();
  table->code = code;
  return table;
}

/* "__" STEM mode-name-in-lower-case DIGIT, e.g. "__addsi3". */
void set_optab_libcall_names(optab_record *table, machine_mode first_mode,
                             machine_mode last_mode, const char *stem, char digit)
{
  // The modes from FIRST_MODE to LAST_MODE are walked by number, so the range must be contiguous
  // in the mode enumeration. A symbol already stored for a mode in the range is replaced.
  size_t stem_length = strlen(stem);
  for (int m = first_mode; m <= last_mode; m++) {
    const char *mode_text = mode_name((machine_mode) m);
    size_t mode_length = strlen(mode_text);
    // The four extra bytes are the two underscores, the digit and the terminator: "add" with "SI"
    // takes 3 + 2 + 4 = 9 bytes for "__addsi3".
    char *name = (char *) malloc_or_exit(stem_length + mode_length + 4);
    char *p = name;
    *p++ = '_';
    *p++ = '_';
    memcpy(p, stem, stem_length);
    p += stem_length;
    for (size_t i = 0; i < mode_length; i++)
      *p++ = (char) tolower((unsigned char) mode_text[i]);
    *p++ = digit;
    *p = 0;
    // P stands on the terminator, so the length passed leaves it out (8 for "__addsi3"). The
    // symbol must refer to the pooled copy, because the working buffer is freed right after.
    const char *pooled = pool_string_copy(name, p - name);
    free(name);
    table->per_mode_entries[m].library_symbol = make_rtx_s(SYMBOL_REF, DImode, pooled);
  }
}

void set_integer_libcall_names(optab_record *table, const char *stem, char digit)
{
  // Relies on SImode through TImode being consecutive integer modes.
  set_optab_libcall_names(table, SImode, TImode, stem, digit);
}

void set_float_libcall_names(optab_record *table, const char *stem, char digit)
{
  set_optab_libcall_names(table, SFmode, TFmode, stem, digit);
}

/* The address of an external, public, compiler-generated function
   declaration of NAME, so the symbol carries what the target's
   declaration hooks attach to function symbols. */
rtx make_library_symbol(const char *name)
{
  tree type = function_type_of(int_type(), nullptr);
  tree decl = make_decl_node(FUNCTION_DECL, identifier_for_text(name), type);
  decl->decl.external_flag = 1;
  decl->f.public_flag = 1;
  decl->decl.compiler_generated_flag = 1;
  // The declaration may already have its rtl, which is then kept. The rtl is a memory reference,
  // and its address is the symbol wanted.
  if (!decl->decl.rtl)
    make_decl_rtl(decl, nullptr);
  return mem_address(decl->decl.rtl);
}

void mark_optab_libcalls(void *table_slot)
{
  // The root is registered as an array of record pointers, so the collector passes the address of
  // a slot, not the record. A slot is null until its table is made.
  optab_record *table = *(optab_record **) table_slot;
  if (!table)
    return;
  // The records come from malloc, so their symbols are reachable only through this walk. Symbols
  // already marked are not marked again.
  for (optab_handler &entry : table->per_mode_entries)
    if (entry.library_symbol && !kol_is_marked(entry.library_symbol))
      kol_mark_rtx(entry.library_symbol);
}

bool insn_exists_for_rtx_code(rtx_code code, machine_mode mode)
{
  // Codes without an indexed table have a null slot, which counts as having no insn.
  optab_record *table = optab_by_rtx_code[code];
  return table && table->per_mode_entries[mode].mode_insn_code != NO_INSN_CODE;
}

int extend_insn_for(machine_mode to_mode, machine_mode from_mode, int is_unsigned)
{
  // Any nonzero IS_UNSIGNED is reduced to 1, as the last dimension has only two elements.
  return extend_insn_table[to_mode][from_mode][is_unsigned != 0];
}

int float_insn_for(machine_mode float_mode, machine_mode int_mode, int is_unsigned)
{
  return float_insn_table[float_mode][int_mode][is_unsigned != 0];
}

int fix_insn_for(machine_mode int_mode, machine_mode float_mode, int is_unsigned,
                 int *must_truncate)
{
  int u = is_unsigned != 0;
  *must_truncate = 0;
  // An insn that truncates by itself is preferred, and *must_truncate then stays 0.
  if (truncating_fix_insn_table[float_mode][int_mode][u] != NO_INSN_CODE)
    return truncating_fix_insn_table[float_mode][int_mode][u];
  // Without one, a plain fix insn will do if the target can truncate in the float mode first;
  // *must_truncate tells the caller to emit that step. The code returned can still be NO_INSN_CODE
  // with *must_truncate set to 1, so callers must test the result before acting on the flag.
  if (optab_insn_code(operation_tables[optab_ftrunc], float_mode) != NO_INSN_CODE) {
    *must_truncate = 1;
    return fix_insn_table[float_mode][int_mode][u];
  }
  return NO_INSN_CODE;
}

bool conditional_move_supported_p(machine_mode mode)
{
  return conditional_move_insn_table[mode] != NO_INSN_CODE;
}

static void fill_insn_codes(int32_t *first, size_t count)
{
  // Multi-dimensional tables are passed by their first element and treated as one flat run, so
  // COUNT is the number of elements, not of bytes or rows.
  for (size_t i = 0; i < count; i++)
    first[i] = NO_INSN_CODE;
}

/* Every conversion, per-code and per-mode entry none and the
   49 tables made. */
static void reset_insn_code_tables(void)
{
  fill_insn_codes(&fix_insn_table[0][0][0], sizeof fix_insn_table / sizeof(int32_t));
  fill_insn_codes(&truncating_fix_insn_table[0][0][0],
                  sizeof truncating_fix_insn_table / sizeof(int32_t));
  fill_insn_codes(&float_insn_table[0][0][0], sizeof float_insn_table / sizeof(int32_t));
  fill_insn_codes(&extend_insn_table[0][0][0], sizeof extend_insn_table / sizeof(int32_t));
  fill_insn_codes(store_flag_insn_table, NUM_RTX_CODE);
  fill_insn_codes(conditional_move_insn_table, MAX_MACHINE_MODE);
  /* The driver compiles several files in one process: the records of an
     earlier compilation are emptied and used again. */
  for (int id = 0; id < OPERATION_TABLE_COUNT; id++) {
    // The same record is refilled in place, so pointers to it stay valid across compilations.
    // Copying the template also wipes the code, which has to be put back before it is used as the
    // index.
    if (optab_record *old = operation_tables[id]) {
      *old = *new_optab_record_template();
      old->code = table_shapes[id].code;
      if (table_shapes[id].indexed)
        optab_by_rtx_code[old->code] = old;
      continue;
    }
    operation_tables[id] = table_shapes[id].indexed
                               ? new_indexed_optab_record(table_shapes[id].code)
                               : new_unindexed_optab_record(table_shapes[id].code);
  }
  fill_insn_codes(block_move_insn_codes, MAX_MACHINE_MODE);
  fill_insn_codes(block_clear_insn_codes, MAX_MACHINE_MODE);
  fill_insn_codes(reload_in_insn_codes, MAX_MACHINE_MODE);
  fill_insn_codes(reload_out_insn_codes, MAX_MACHINE_MODE);
}

/* The library names of the tables and the two replaced ones. */
static void name_table_routines(void)
{
  // Runs after the tables are made, since each rule writes into an existing record. The
  // trap-on-overflow tables use the plain stems for float modes: optab_addv gets "__addvsi3" for
  // SImode but "__addsf3" for SFmode.
  for (const libcall_name_rule &rule : libcall_name_rules) {
    optab_record *table = operation_tables[rule.id];
    if (rule.int_stem)
      set_integer_libcall_names(table, rule.int_stem, rule.digit);
    if (rule.float_stem)
      set_float_libcall_names(table, rule.float_stem, rule.digit);
  }
  operation_tables[optab_abs]->per_mode_entries[DCmode].library_symbol =
      make_rtx_s(SYMBOL_REF, DImode, pool_string_copy("cabs", 4));
  // This must follow the loop, whose optab_ffs rule also names the 64-bit integer mode and would
  // otherwise overwrite "ffs".
  machine_mode di = mode_of_size_in_class(64, MODE_CLASS_INT);
  operation_tables[optab_ffs]->per_mode_entries[di].library_symbol =
      make_rtx_s(SYMBOL_REF, DImode, pool_string_copy("ffs", 3));
}

/* The fixed routines in slot order. */
static void make_fixed_routine_symbols(void)
{
  char name[32];
  for (int slot = 0; slot < 24; slot++)
    if (fixed_routine_names[slot])
      library_call_symbols[slot] = make_library_symbol(fixed_routine_names[slot]);
  static const machine_mode compare_modes[5] = {HFmode, SFmode, DFmode, XFmode, TFmode};
  static const char *const compare_stems[7] = {"eq", "ne", "gt", "ge", "lt", "le", "unord"};
  // From here the slots are filled consecutively, so the nesting of the loops is the layout: mode
  // times 7 plus stem for the comparisons. "__gedf2" is 2 * 7 + 3 = 17 slots past the start. The
  // 36 conversions begin at offset 35.
  int slot = LIBSYM_FLOAT_COMPARE;
  for (machine_mode m : compare_modes)
    for (const char *stem : compare_stems) {
      // Only the first two letters of the mode name are used, so DFmode gives "df".
      snprintf(name, sizeof name, "__%s%c%c2", stem, tolower(mode_name(m)[0]),
               tolower(mode_name(m)[1]));
      library_call_symbols[slot++] = make_library_symbol(name);
    }
  static const char *const conversion_stems[3] = {"float", "fix", "fixuns"};
  static const char *const float_names[4] = {"sf", "df", "xf", "tf"};
  static const char *const int_names[3] = {"si", "di", "ti"};
  for (int kind = 0; kind < 3; kind++)
    for (const char *f : float_names)
      for (const char *i : int_names) {
        // The names put the source mode before the destination: "__floatsidf" goes from integer to
        // float, "__fixdfsi" from float to integer. The slot order stays float mode, then integer
        // mode, for all three kinds, which puts "__fixdfdi" at offset 35 + 12 + 3 + 1 = 51.
        if (kind == 0)
          snprintf(name, sizeof name, "__float%s%s", i, f);
        else
          snprintf(name, sizeof name, "__%s%s%s", conversion_stems[kind], f, i);
        library_call_symbols[slot++] = make_library_symbol(name);
      }
  library_call_symbols[LIBSYM_PROFILE_ENTER] = make_library_symbol("__wem_profile_func_enter");
  library_call_symbols[LIBSYM_PROFILE_EXIT] = make_library_symbol("__wem_profile_func_exit");
}

static void store_optab_entry(const target_optab_entry &e)
{
  // Which fields of the entry count depends on its destination. For store-flag and branch entries
  // the table field is an rtx code, not an operation table number.
  int32_t code = e.code;
  switch (e.destination) {
  case OPTAB_OPERATION:
    // Needs the record to exist already, so the tables must be reset before any entry is stored.
    operation_tables[e.table]->per_mode_entries[e.mode].mode_insn_code = code;
    return;
  case OPTAB_EXTEND: extend_insn_table[e.mode][e.from][e.is_unsigned] = code; return;
  case OPTAB_FLOAT: float_insn_table[e.mode][e.from][e.is_unsigned] = code; return;
  // fix_insn_for reads this table as float mode, then integer mode, so a fix entry must carry the
  // float source in its mode field and the integer destination in its from field.
  case OPTAB_FIX: truncating_fix_insn_table[e.mode][e.from][e.is_unsigned] = code; return;
  case OPTAB_BLOCK_MOVE: block_move_insn_codes[e.mode] = code; return;
  case OPTAB_BLOCK_CLEAR: block_clear_insn_codes[e.mode] = code; return;
  case OPTAB_CMOVE: conditional_move_insn_table[e.mode] = code; return;
  case OPTAB_RELOAD_OUT: reload_out_insn_codes[e.mode] = code; return;
  case OPTAB_STORE_FLAG: store_flag_insn_table[e.table] = code; return;
  case OPTAB_BRANCH:
    // The generator is looked up once here, so whoever emits a branch calls it without going
    // through insn_code_table.
    branch_emitter_table[e.table] = (branch_emitter_fn) insn_code_table[code].generator;
    return;
  }
}

void init_optab_insn_codes(void)
{
  for_each_target_optab_entry(store_optab_entry);
}

void init_operation_tables(void)
{
  // The order matters: the reset creates the records and clears old codes, so it has to precede
  // both the target's entries and the library names that are written into those records.
  reset_insn_code_tables();
  init_optab_insn_codes();
  name_table_routines();
  make_fixed_routine_symbols();
  trap_comparison_rtx = make_rtx_ee(EQ, VOIDmode, nullptr, nullptr);
  static bool roots_registered;
  // A later compilation in the same process stops here. The roots are addresses of global
  // variables, which do not change, so one registration covers the new contents too.
  if (roots_registered)
    return;
  roots_registered = true;
  kol_register_rtx_root(&trap_comparison_rtx, 1);
  kol_register_root(operation_tables, OPERATION_TABLE_COUNT, sizeof(optab_record *),
                    mark_optab_libcalls);
  kol_register_rtx_root(library_call_symbols, LIBRARY_CALL_SYMBOL_COUNT);
}

rtx generate_insn_1(int icode, rtx op0)
{
  // The cast is unchecked: ICODE must be a valid index whose generator takes exactly one rtx. The
  // same holds for the variants below with their own operand counts. An insn without a generator
  // gives null.
  auto gen = (rtx (*)(rtx)) insn_code_table[icode].generator;
  return gen ? gen(op0) : nullptr;
}

rtx generate_insn_2(int icode, rtx op0, rtx op1)
{
  auto gen = (rtx (*)(rtx, rtx)) insn_code_table[icode].generator;
  return gen ? gen(op0, op1) : nullptr;
}

rtx generate_insn_3(int icode, rtx op0, rtx op1, rtx op2)
{
  auto gen = (rtx (*)(rtx, rtx, rtx)) insn_code_table[icode].generator;
  return gen ? gen(op0, op1, op2) : nullptr;
}

rtx generate_insn_4(int icode, rtx op0, rtx op1, rtx op2, rtx op3)
{
  auto gen = (rtx (*)(rtx, rtx, rtx, rtx)) insn_code_table[icode].generator;
  return gen ? gen(op0, op1, op2, op3) : nullptr;
}

rtx generate_insn_5(int icode, rtx op0, rtx op1, rtx op2, rtx op3, rtx op4)
{
  auto gen = (rtx (*)(rtx, rtx, rtx, rtx, rtx)) insn_code_table[icode].generator;
  return gen ? gen(op0, op1, op2, op3, op4) : nullptr;
}

int insn_code_by_name(const char *name, int *cache)
{
  // *CACHE must start out negative, which stands for not yet looked up. The linear search over all
  // insns is then paid once per name found; a name that no insn has gives NO_INSN_CODE.
  if (*cache < 0) {
    *cache = NO_INSN_CODE;
    for (int code = 0; code < NUM_INSN_CODES; code++)
      if (insn_code_table[code].name && strcmp(insn_code_table[code].name, name) == 0) {
        *cache = code;
        break;
      }
  }
  return *cache;
}
