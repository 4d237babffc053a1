/* output/dbxout.cc: stabs of declarations, parameters, scopes, source
   files and lines, and the stabs instance of the debug-output hooks (-g,
   -gstabs, -gstabs+). */
#include "output/output.h"
#include "output/dbxout-internal.h"
#include "config/i386/i386.h"
#include "expand/expand.h"
#include "passes/passes.h"
#include "base/base.h"

#include <string.h>

/* The end of the stab being written: its code, and its address or value. */
static int pending_code;
// Written at the end of the stab only when pending_address is null.
static int64_t pending_value;
static rtx pending_address;

// Keeps the caller's pointer, not a copy, so the file name strings must outlive their use here.
static const char *last_source_file;
// Starts at 1 because stabs_open_debug_output writes Ltext0 itself.
static int source_label_counter = 1;
static int line_label_counter = 1;
static int scope_label_counter;

static int extended(void)
{
  return debug_use_extensions;
}

// Sets all three together, so no address from an earlier stab can leak into the next one. It may
// be called before dbxout_type, which leaves these variables alone.
static void set_pending(int code, int64_t value, rtx address)
{
  pending_code = code;
  pending_value = value;
  pending_address = address;
}

static const char *assembler_name_of(tree decl)
{
  if (!decl->decl.assembler_name)
    set_decl_assembler_name(decl);
  return identifier_string(decl->decl.assembler_name);
}

/* The current function's name as its RTL has it. */
static const char *function_symbol_name(void)
{
  // Works only while a function is being compiled; callers outside one must not reach it.
  tree fn = function_being_compiled;
  if (!fn->decl.rtl)
    make_decl_rtl(fn, nullptr);
  return symbol_name(mem_address(fn->decl.rtl));
}

// Opens the quoted string that dbxout_symbol_tail closes; between the two only stab string text
// may go to the stream.
static void write_stab_start(void)
{
  fputs("\t.stabs\t\"", stabs_stream);
}

static void dbxout_symbol_tail(tree decl)
{
  int line = extended() && decl ? decl->decl.linenum : 0;
  fprintf(stabs_stream, "\",%d,0,%d,", pending_code, line);
  if (pending_address)
    write_constant_expression(stabs_stream, pending_address);
  else
    fprintf(stabs_stream, "%d", (int) pending_value);
  fputc('\n', stabs_stream);
}

static void dbxout_symbol_head(tree decl, const char *suffix, int letter)
{
  const char *name;
  // A member of a type is named by its assembler name; other declarations use their source name.
  if (decl->decl.context && type_p(decl->decl.context))
    name = assembler_name_of(decl);
  else
    name = decl->decl.name ? identifier_string(decl->decl.name) : nullptr;
  write_stab_start();
  fprintf(stabs_stream, "%s%s:", name ? name : "(anon)", suffix ? suffix : "");
  // Frame variables pass 0 and get no letter, so the type follows the colon directly, as in
  // "x:(0,1)".
  if (letter)
    fputc(letter, stabs_stream);
}

/* ---- Homes of variables ---- */

static bool pseudo_p(rtx x)
{
  return x->code == REG && reg_number(x) >= FIRST_PSEUDO_REGISTER;
}

// An address based on one of these registers is described as a frame offset. Any other register
// holding an address is treated as a pointer to the object.
static bool frame_base_register_p(rtx x)
{
  int r = reg_number(x);
  return r == 6 || r == 7 || r == 16;
}

/* A static home: the symbol, letter and code of 3a. */
static int static_home_letter(tree decl, rtx symbol)
{
  // A public variable's stab carries 0 and no address; its name identifies it.
  if (decl->f.public_flag) {
    set_pending(32, 0, nullptr);
    return 'G';
  }
  // V marks a static inside a function and S one at file level. The code then depends on where the
  // storage is: 40 without an initial value, 36 in the text section, 38 for the rest.
  int letter = enclosing_function_decl(decl) ? 'V' : 'S';
  if (!decl->decl.initial)
    set_pending(40, 0, symbol);
  else if (decl->decl.bit_field_flag)   /* in the text section */
    set_pending(36, 0, symbol);
  else {
    // When the symbol is a read-only constant-pool entry that itself holds the address of a symbol
    // or label, the stab refers to that target instead of the pool entry.
    if (symbol->code == SYMBOL_REF && symbol->unchanging) {
      rtx constant = pool_constant_value(symbol);
      if (constant && (constant->code == SYMBOL_REF || constant->code == LABEL_REF))
        symbol = constant;
    }
    set_pending(38, 0, symbol);
  }
  return letter;
}

/* The letter of HOME, with the pending code and value set; -1 when the
   home is not described.  *TYPE becomes a pointer for an object reached
   through an address. */
static int classify_home(tree decl, rtx home, tree *type)
{
  // The register map is indexed by hard register number; dbxout_symbol_home has already turned
  // pseudo registers away.
  if (home->code == REG) {
    set_pending(64, debugger_register_map[reg_number(home)], nullptr);
    return 'r';
  }
  if (home->code != MEM)
    return -1;
  rtx a = mem_address(home);
  if (a->code == SYMBOL_REF)
    return static_home_letter(decl, a);
  // The object's address is itself kept in a register or in memory. The stab describes that
  // pointer, so the type becomes a pointer to the declared type, while the declaration itself is
  // unchanged.
  if (a->code == MEM || (a->code == REG && !frame_base_register_p(a))) {
    int letter = 0;
    if (a->code == REG) {
      if (pseudo_p(a))
        return -1;
      set_pending(64, debugger_register_map[reg_number(a)], nullptr);
      letter = 'r';
    } else {
      rtx inner = mem_address(a);
      // The value is the offset of the slot holding the address, or 0 when the slot's address has
      // no constant added.
      set_pending(128, inner->code == PLUS && rtx_op(inner, 1)->code == CONST_INT
                           ? const_int_value(rtx_op(inner, 1)) : 0, nullptr);
    }
    tree pointer = make_node(POINTER_TYPE);
    pointer->type = decl->type;
    *type = pointer;
    return letter;
  }
  // Only frame base registers get this far, since others were handled above; the variable sits at
  // offset 0.
  if (a->code == REG) {
    set_pending(128, 0, nullptr);
    return 0;
  }
  // An ordinary stack variable: an address of frame register plus -8 gives code 128 and value -8,
  // with no letter.
  if (a->code == PLUS && rtx_op(a, 1)->code == CONST_INT) {
    set_pending(128, const_int_value(rtx_op(a, 1)), nullptr);
    return 0;
  }
  if (a->code == CONST) {
    set_pending(40, 0, rtx_op(a, 0));
    return 'V';
  }
  return -1;
}

static int dbxout_symbol_home(tree decl, tree type, const char *suffix, rtx home)
{
  // The innermost register decides: if it is still a pseudo, the variable has no real location and
  // gets no stab. Otherwise the subreg is reduced to a plain register or memory reference that
  // classify_home understands.
  if (home->code == SUBREG) {
    rtx inner = home;
    while (inner->code == SUBREG)
      inner = subreg_inner(inner);
    if (inner->code == REG && reg_number(inner) >= FIRST_PSEUDO_REGISTER)
      return 0;
    rtx copy = home;
    home = alter_subreg(&copy);
  }
  if (pseudo_p(home))
    return 0;
  // A complex value split over two places is written as two variables of the element type: z
  // becomes z$real and z$imag.
  if (home->code == CONCAT) {
    if (type->code != COMPLEX_TYPE)
      return 0;
    dbxout_symbol_home(decl, type->type, "$real", rtx_op(home, 0));
    set_pending(0, 0, nullptr);
    dbxout_symbol_home(decl, type->type, "$imag", rtx_op(home, 1));
    return 1;
  }
  // The home is classified before any text goes out, because giving up later would leave a
  // half-written stab in the assembler file.
  int letter = classify_home(decl, home, &type);
  if (letter < 0)
    return 0;
  dbxout_symbol_head(decl, suffix, letter);
  dbxout_type(type, 0);
  dbxout_symbol_tail(decl);
  return 1;
}

/* ---- Declarations ---- */

static int write_function_stab(tree decl)
{
  if (!decl->decl.rtl)
    make_decl_rtl(decl, nullptr);
  rtx rtl = decl->decl.rtl;
  if (!rtl || decl->decl.external_flag)
    return 0;
  // A function nested in the one now being compiled is skipped at this point, as is any function
  // whose RTL is not memory at a symbol.
  tree enclosing = enclosing_function_decl(decl);
  if ((enclosing && enclosing == function_being_compiled) || rtl->code != MEM
      || mem_address(rtl)->code != SYMBOL_REF)
    return 0;
  write_stab_start();
  fprintf(stabs_stream, "%s:%c", assembler_name_of(decl), decl->f.public_flag ? 'F' : 'f');
  set_pending(36, 0, mem_address(rtl));
  tree result_type = decl->type && decl->type->type ? decl->type->type : void_type();
  dbxout_type(result_type, 0);
  // A nested function adds its own name and that of the function around it.
  if (enclosing)
    fprintf(stabs_stream, ",%s,%s", assembler_name_of(decl), assembler_name_of(enclosing));
  dbxout_symbol_tail(decl);
  return 1;
}

/* The tag name of a structure, union or enumeration, or null. */
static const char *tag_name(tree type)
{
  tree name = type->typ.name;
  if (name && name->code == TYPE_DECL)
    name = name->decl.name;
  return name ? identifier_string(name) : nullptr;
}

static bool aggregate_p(tree type)
{
  return type->code == RECORD_TYPE || type->code == UNION_TYPE || type->code == QUAL_UNION_TYPE;
}

// Only such a type can be written in full; others would come out as a cross reference.
static bool complete_p(tree type)
{
  return type->typ.size && type->typ.size->code == INTEGER_CST
         && int_cst_fits_host_p(type->typ.size, 1);
}

// Asks for the full description. No declaration is passed to the tail, so the line number is 0.
static void write_tag_stab(tree type, const char *name)
{
  write_stab_start();
  fprintf(stabs_stream, "%s:T", name);
  set_pending(128, 0, nullptr);
  dbxout_type(type, 1);
  dbxout_symbol_tail(nullptr);
}

/* A tag is written once.  A tag named by a declaration keeps the mark on
   the declaration; one named by an identifier keeps it on the type, since
   the identifier is shared with any symbol of the same name and its
   written flag belongs to the assembler output. */
static bool tag_written_p(tree type)
{
  tree name = type->typ.name;
  if (name && name->code == TYPE_DECL)
    return name->f.asm_written_flag;
  return type->f.asm_written_flag;
}

static void mark_tag_written(tree type)
{
  tree name = type->typ.name;
  if (name && name->code == TYPE_DECL)
    name->f.asm_written_flag = 1;
  else
    type->f.asm_written_flag = 1;
}

static int write_type_decl_stabs(tree decl)
{
  // The flag makes each type declaration come out at most once, however many paths lead here.
  if (decl->f.asm_written_flag || decl->decl.external_flag)
    return 0;
  tree type = decl->type;
  bool wrote = false;
  if (decl->decl.name) {
    // True for a compiler-made declaration that is the type's own name, meaning the tag also
    // serves as a type name.
    bool own_tag = aggregate_p(type) && type->typ.name == decl && decl->decl.compiler_generated_flag;
    // Plain output needs two stabs, a T one for the tag and then a t one for the type name. Once
    // an extension has been used, the two are joined below as "name:Tt". The tag comes first, so
    // the second stab only refers to its number.
    if (own_tag && complete_p(type) && !tag_written_p(type) && !(extended() && extensions_used)) {
      write_tag_stab(type, tag_name(type));
      mark_tag_written(type);
    }
    write_stab_start();
    fprintf(stabs_stream, "%s:", identifier_string(decl->decl.name));
    if (own_tag && extended() && extensions_used) {
      fputc('T', stabs_stream);
      mark_tag_written(type);
    }
    fputc('t', stabs_stream);
    set_pending(128, 0, nullptr);
    dbxout_type(type, 1);
    dbxout_symbol_tail(decl);
    wrote = true;
  } else if (tag_name(type) && complete_p(type) && !tag_written_p(type)) {
    write_tag_stab(type, tag_name(type));
    mark_tag_written(type);
    wrote = true;
  }
  // An enumeration for which nothing was written, such as enum { A } without a tag, is still given
  // a stab under the name " ", since its constants would otherwise not be described.
  if (!wrote && type->code == ENUMERAL_TYPE)
    write_tag_stab(type, " ");
  decl->f.asm_written_flag = 1;
  return 1;
}

/* A file- or block-static read-only integer known at compile time and
   never addressed: a constant stab in place of storage. */
static int write_constant_stab(tree decl)
{
  // A constant limit with value 10 becomes "limit:c=i10" with code 0x80. Other types return 0 and
  // get no stab at all.
  tree type = decl->type;
  if (type->code != INTEGER_TYPE && type->code != ENUMERAL_TYPE)
    return 0;
  fprintf(stabs_stream, "\t.stabs\t\"%s:c=i%ld\",0x%x,0,0,0\n", identifier_string(decl->decl.name),
          (long) tree_low_cst(decl->decl.initial, 0), 128);
  return 1;
}

static int write_variable_stab(tree decl)
{
  if (!decl->decl.rtl || decl->decl.external_flag)
    return 0;
  tree init = decl->decl.initial;
  tree context = decl->decl.context;
  // The written flag must be clear: once the variable has been output it has storage, and it is
  // described by its location below.
  if (decl->f.static_flag && decl->f.readonly_flag && init && init->code == INTEGER_CST
      && int_cst_fits_host_p(init, 0) && !decl->f.asm_written_flag
      && (!context || context->code == BLOCK) && !decl->f.public_flag)
    return write_constant_stab(decl);
  // Registers that were eliminated are replaced by real frame addresses, and the result is stored
  // back in the declaration so that later readers see the same home.
  decl->decl.rtl = eliminate_regs(decl->decl.rtl, VOIDmode, nullptr);
  return dbxout_symbol_home(decl, decl->type, nullptr, decl->decl.rtl);
}

static int dbxout_symbol_1(tree decl)
{
  // Returns 1 when the declaration counts as written and 0 otherwise; dbxout_scope_tree uses the
  // sum to decide whether a block needs brackets. An unnamed type declaration is let through
  // because it can stand for a tag. Parameters must go through dbxout_parameters and abort here.
  set_pending(0, 0, nullptr);
  if ((!decl->decl.name && decl->code != TYPE_DECL) || decl->decl.ignored_flag)
    return 0;
  switch (decl->code) {
  case FUNCTION_DECL:
    return write_function_stab(decl);
  case TYPE_DECL:
    return write_type_decl_stabs(decl);
  case PARM_DECL:
    abort_here("dbxout_symbol");
  case VAR_DECL: case RESULT_DECL:
    return write_variable_stab(decl);
  default:
    return 0;
  }
}

// The entry point for callers outside the hooks; it does nothing for a null declaration or when no
// stabs output is open.
void dbxout_symbol(tree decl, int)
{
  if (decl && stabs_stream)
    dbxout_symbol_1(decl);
}

static int dbxout_symbol_chain(tree chain)
{
  int count = 0;
  for (tree d = chain; d; d = d->chain)
    count += dbxout_symbol_1(d);
  return count;
}

/* ---- Parameters ---- */

static int64_t sum_constant(rtx address)
{
  // For an address of register plus 8 this gives 8; any other form counts as offset 0.
  return address->code == PLUS && rtx_op(address, 1)->code == CONST_INT
             ? const_int_value(rtx_op(address, 1)) : 0;
}

static void write_parameter(tree parm, int letter, tree type)
{
  dbxout_symbol_head(parm, nullptr, letter);
  dbxout_type(type, 0);
  dbxout_symbol_tail(parm);
}

static void write_one_parameter(tree parm)
{
  // Both the place of arrival and the place of use are brought up to date and stored back;
  // dbxout_moved_parameters later compares them.
  rtx incoming = parm->decl.u2.incoming_rtl =
      eliminate_regs(parm->decl.u2.incoming_rtl, VOIDmode, nullptr);
  if (!parm->decl.rtl)
    make_decl_rtl(parm, nullptr);
  rtx rtl = parm->decl.rtl = eliminate_regs(parm->decl.rtl, VOIDmode, nullptr);
  // A parameter passed in memory is described where it arrived, even if it was moved afterwards.
  // decl.initial, when set, holds a type here and takes precedence over the declared type.
  if (incoming && incoming->code == MEM) {
    set_pending(160, sum_constant(mem_address(incoming)), nullptr);
    write_parameter(parm, 'p', parm->decl.initial ? parm->decl.initial : parm->type);
  } else if (rtl && rtl->code == REG) {
    // A parameter still in a pseudo register has no real home, so the register it arrived in is
    // named instead.
    rtx reg = reg_number(rtl) < FIRST_PSEUDO_REGISTER ? rtl : incoming;
    set_pending(64, debugger_register_map[reg_number(reg)], nullptr);
    write_parameter(parm, 'P', parm->type);
  } else if (rtl && rtl->code == MEM && mem_address(rtl)->code == REG
             && !frame_base_register_p(mem_address(rtl))) {
    rtx reg = mem_address(rtl);
    if (reg_number(reg) >= FIRST_PSEUDO_REGISTER)
      reg = incoming && incoming->code == REG ? incoming : reg;
    set_pending(64, reg_number(reg), nullptr);
    write_parameter(parm, extended() ? 'a' : 'P', parm->type);
  } else if (rtl && rtl->code == MEM && mem_address(rtl)->code == MEM) {
    // The stack slot holds the address of the parameter; the letter v tells the debugger to follow
    // it, so the type stays the declared one.
    rtx inner = mem_address(mem_address(rtl));
    set_pending(160, inner->code == REG ? 0 : sum_constant(inner), nullptr);
    write_parameter(parm, 'v', parm->type);
  } else if (rtl && rtl->code == MEM && mem_address(rtl) != const0_rtx()
             && !constant_rtx_p(mem_address(rtl))) {
    rtx a = mem_address(rtl);
    set_pending(160, a->code == REG ? 0 : sum_constant(a), nullptr);
    write_parameter(parm, 'p', parm->type);
  }
}

static void dbxout_parameters(tree chain)
{
  for (tree parm = chain; parm; parm = parm->chain)
    if (parm->decl.name && parm->type != error_mark_node())
      write_one_parameter(parm);
}

// A parameter that arrived in memory but now lives elsewhere gets a second stab as a local
// variable. One passed at offset 8 and then kept in a register has a p stab with value 8 and an r
// stab for the register. If both places are equal, nothing is added.
static void dbxout_moved_parameters(tree chain)
{
  for (tree parm = chain; parm; parm = parm->chain) {
    rtx rtl = parm->decl.rtl, incoming = parm->decl.u2.incoming_rtl;
    if (!parm->decl.name || !rtl || !incoming || incoming->code != MEM)
      continue;
    if ((rtl->code == REG && reg_number(rtl) < FIRST_PSEUDO_REGISTER) || rtl->code == CONCAT
        || (rtl->code == MEM && !rtx_equal_p(rtl, incoming))) {
      set_pending(0, 0, nullptr);
      dbxout_symbol_home(parm, parm->type, nullptr, rtl);
    }
  }
}

/* ---- Scopes ---- */

static const char *scope_begin_label(void)
{
  // Block positions are written as distances from this label; without a begin label the function's
  // symbol serves as the base.
  if (function_begin_label)
    return identifier_string(function_begin_label);
  return function_symbol_name();
}

static void write_block_bracket(int code, const char *prefix, int n, const char *begin)
{
  // Block 2 of main opens with 192,0,0,LBB2-main when there is no begin label. The label itself is
  // written by stabs_block_begins or stabs_block_ends, so both must use the same block number.
  fprintf(stabs_stream, "%s%d,0,0,", "\t.stabn\t", code);
  fprintf(stabs_stream, "%s%d-", prefix, n);
  write_assembler_name(stabs_stream, begin);
  fputc('\n', stabs_stream);
}

static void write_handler_variables(tree block)
{
  for (tree v = block->block.vars; v; v = v->chain)
    fprintf(stabs_stream, "\t.stabs\t\"%s:C1\",%d,0,0,LBB%d\n",
            v->decl.name ? identifier_string(v->decl.name) : "(anon)", 84,
            (int) block->block.block_number);
}

static void dbxout_scope_tree(tree block, int depth, tree parameters)
{
  const char *begin = scope_begin_label();
  for (; block; block = block->chain) {
    // Skipping a block also skips everything nested in it, since the recursion comes after this
    // test.
    if (!block->block.block_used_flag || !block->f.asm_written_flag)
      continue;
    int written = 0;
    // At detail level 1 only the outermost block's variables are described.
    if (!(debug_detail_level == 1 && depth > 0))
      written = dbxout_symbol_chain(block->block.vars);
    if (parameters)
      dbxout_moved_parameters(parameters);
    int n = block->block.block_number;
    // The variables come before the bracket that opens their block. A nested block without any
    // stabs gets no brackets, and the outermost block never does.
    if (depth > 0 && written) {
      if (block->block.handler_block_flag)
        write_handler_variables(block);
      write_block_bracket(192, "LBB", n, begin);
    }
    // Parameters are passed down as null, so their second homes are written only at the outermost
    // level.
    dbxout_scope_tree(block->block.subblocks, depth + 1, nullptr);
    // Repeats the test used for the opening bracket so that the pairs always match.
    if (depth > 0 && written)
      write_block_bracket(224, "LBE", n, begin);
  }
}

static void dbxout_scope_end(void)
{
  // Closes the function with an unnamed stab whose value is the distance from the function's
  // symbol to this label, which is its length.
  int n = scope_label_counter++;
  fprintf(stabs_stream, "%s%d:\n", "Lscope", n);
  fprintf(stabs_stream, "\t.stabs\t\"\",%d,0,0,Lscope%d-", 36, n);
  write_assembler_name(stabs_stream, function_symbol_name());
  fputc('\n', stabs_stream);
}

/* ---- Source files and lines ---- */

static void dbxout_switch_source_file(const char *file)
{
  // A null name or the current file writes nothing; names are compared by content, so equal
  // strings at different addresses count as the same file.
  if (!file || (last_source_file && strcmp(file, last_source_file) == 0))
    return;
  int n = source_label_counter++;
  fputs("\t.stabs\t", stabs_stream);
  write_quoted_asm_string(stabs_stream, file);
  fprintf(stabs_stream, ",%d,0,0,Ltext%d\n", 132, n);
  // The label below must lie in the text section. A function with a section of its own is already
  // in the right one, and switching would move its code out of it.
  if (!function_being_compiled || !function_being_compiled->decl.section_name)
    enter_text_section();
  fprintf(stabs_stream, "%s%d:\n", "Ltext", n);
  last_source_file = file;
}

static void stabs_source_line(int line, const char *file)
{
  dbxout_switch_source_file(file);
  // Outside a function there is no symbol to measure from, so only the change of source file is
  // recorded.
  if (!function_being_compiled)
    return;
  int n = line_label_counter++;
  fprintf(stabs_stream, "\t.stabn 68,0,%d,LM%d-", line, n);
  write_assembler_name(stabs_stream, function_symbol_name());
  fputc('\n', stabs_stream);
  fprintf(stabs_stream, "%s%d:\n", "LM", n);
}

/* ---- File start and end ---- */

/* The rest of the chain first, so the chain's last element comes first. */
static void dbxout_file_typedefs(tree chain)
{
  if (!chain)
    return;
  // The recursion goes as deep as the chain is long.
  dbxout_file_typedefs(chain->chain);
  if (chain->code != TYPE_DECL)
    return;
  // Writes the declaration that names the type, which need not be the chain element itself;
  // incomplete types and names already written are passed over.
  tree name = chain->type ? chain->type->typ.name : nullptr;
  if (name && name->code == TYPE_DECL && chain->type->typ.size && !name->f.asm_written_flag)
    dbxout_symbol_1(name);
}

static void write_type_name_of(tree type)
{
  if (type && type->typ.name && type->typ.name->code == TYPE_DECL)
    dbxout_symbol_1(type->typ.name);
}

static void stabs_open_debug_output(const char *main_file)
{
  tree decls = language_hooks->current_scope_decls();
  if (!main_file)
    main_file = "";
  // The stream and a fresh type table must be in place before the first stab is written.
  stabs_stream = assembler_stream;
  dbxout_reset_types();
  if (extended()) {
    // The null pointer ends the argument list, and the cast gives it pointer type in a variadic
    // call. The joined string is freed below once it has been written.
    char *directory = join_strings("", "/", (char *) nullptr);
    fputs("\t.stabs\t", stabs_stream);
    write_quoted_asm_string(stabs_stream, directory);
    fprintf(stabs_stream, ",%d,0,0,", 100);
    write_assembler_name(stabs_stream, "*Ltext0");
    fputc('\n', stabs_stream);
    free(directory);
  }
  fputs("\t.stabs\t", stabs_stream);
  write_quoted_asm_string(stabs_stream, main_file);
  fprintf(stabs_stream, ",%d,0,0,", 100);
  write_assembler_name(stabs_stream, "*Ltext0");
  fputc('\n', stabs_stream);
  enter_text_section();
  // Defines the label that the stabs above already refer to.
  fprintf(stabs_stream, "%s%d:\n", "Ltext", 0);
  fprintf(stabs_stream, "\t.stabs\t\"%s\",%d,0,0,0\n", "zorb2_compiled.", 60);
  // Set here so that the first line from the main file does not write a needless change of file.
  last_source_file = main_file;
  // int goes first and char second, ahead of the other types, because later descriptions refer to
  // them by number without defining them.
  write_type_name_of(int_type());
  write_type_name_of(standard_integer_types[SIT_CHAR]);
  dbxout_file_typedefs(decls);
}

static void stabs_close_debug_output(const char *)
{
  if (!stabs_stream)
    return;
  // %L in asm_fprintf supplies the local label prefix, so the end label fits the target's
  // assembler.
  asm_fprintf(stabs_stream, "\t.text\n\t.stabs \"\",%d,0,0,%LLetext\n%LLetext:\n", 100);
  /* The files a fatal error left open are left after the assembler file
     is closed: nothing more is written. */
  stabs_stream = nullptr;
}

static void stabs_enter_source_file(int, const char *file)
{
  if (!stabs_stream)
    return;
  // The new frame gets a file number of its own and starts its types at 1, so the first included
  // file's first type is (1,1). Including the same file twice gives two different numbers.
  stabs_file_frame *frame = (stabs_file_frame *) malloc_or_exit(sizeof(stabs_file_frame));
  *frame = {current_stabs_file, next_file_number++, 1};
  current_stabs_file = frame;
  fputs("\t.stabs\t", stabs_stream);
  write_quoted_asm_string(stabs_stream, file);
  fprintf(stabs_stream, ",%d,0,0,0\n", 130);
}

static void stabs_leave_source_file(int)
{
  // The main file's frame is never popped, because types may still need numbering in it.
  if (!stabs_stream || !current_stabs_file || !current_stabs_file->next)
    return;
  fprintf(stabs_stream, "%s%d,0,0,0\n", "\t.stabn\t", 162);
  stabs_file_frame *frame = current_stabs_file;
  // The including file continues its type numbers where it left off, as its frame kept the
  // counter.
  current_stabs_file = frame->next;
  free(frame);
}

static void stabs_block_begins(int, int n)
{
  fprintf(stabs_stream, "%s%d:\n", "LBB", n);
}

static void stabs_block_ends(int, int n)
{
  fprintf(stabs_stream, "%s%d:\n", "LBE", n);
}

static void stabs_function_begins(tree decl)
{
  // The function's own stab must come first; the parameters and a named result that follow belong
  // to it.
  dbxout_symbol_1(decl);
  dbxout_parameters(decl->decl.arguments);
  tree result = decl->decl.result;
  if (result && result->decl.name)
    dbxout_symbol_1(result);
}

static void stabs_function_finished(tree decl)
{
  // Runs after the body, when variables have their final homes. decl.initial holds the outermost
  // block and decl.arguments the parameters that may have moved.
  dbxout_scope_tree(decl->decl.initial, 0, decl->decl.arguments);
  if (extended())
    dbxout_scope_end();
}

static void stabs_global_declared(tree decl)
{
  // Variables without RTL have no location to describe, and external ones belong to another file;
  // functions are left to stabs_function_begins.
  if (decl->code == VAR_DECL && !decl->decl.external_flag && decl->decl.rtl)
    dbxout_symbol_1(decl);
}

// The entries are matched by position, so their order must follow the declaration of
// debug_output_hooks. Events that stabs does not record point to the shared no_debug functions.
const debug_output_hooks stabs_debug_hooks = {
  stabs_open_debug_output,   /* open_debug_output */
  stabs_close_debug_output,  /* close_debug_output */
  no_debug_int_string,       /* macro_defined */
  no_debug_int_string,       /* macro_undefined */
  stabs_enter_source_file,   /* enter_source_file */
  stabs_leave_source_file,   /* leave_source_file */
  stabs_block_begins,        /* block_begins */
  stabs_block_ends,          /* block_ends */
  no_debug_block_ignorable,  /* block_ignorable_p */
  stabs_source_line,         /* new_source_line */
  stabs_source_line,         /* prologue_begins */
  no_debug_int,              /* prologue_ends */
  no_debug_nothing,          /* epilogue_ends */
  stabs_function_begins,     /* function_begins */
  no_debug_int,              /* function_ends */
  stabs_function_finished,   /* function_finished */
  stabs_global_declared,     /* global_declared */
  no_debug_decl,             /* inline_deferred */
  no_debug_decl,             /* inline_outlined */
  no_debug_insn,             /* code_label */
};

/* The pass sequence's calls: through the instance in force. */
void debug_deferred_inline(tree decl)
{
  // With the stabs hooks in force this call and the next do nothing, since both entries are
  // no_debug_decl.
  active_debug_hooks->inline_deferred(decl);
}

void debug_outlined_inline(tree decl)
{
  active_debug_hooks->inline_outlined(decl);
}

void debug_function_end(tree decl)
{
  // Calls function_finished, not function_ends; for stabs this is the step that writes the scopes
  // and the end of the function.
  active_debug_hooks->function_finished(decl);
}
