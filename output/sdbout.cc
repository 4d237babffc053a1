/* output/sdbout.cc: COFF debugging records of declarations, parameters,
   blocks, functions, labels and lines, and the COFF instance of the
   debug-output hooks (-gcoff). */
#include "expand/expand.h"
#include "output/output.h"
#include "output/sdbout-internal.h"
#include "config/i386/i386.h"
#include "passes/passes.h"
#include "base/base.h"

#include <cstring>

// Writes COFF symbol records to the assembler stream, reached through the hook table
// coff_debug_hooks. A symbol's record is built in a fixed order: sdb_def opens it, value and
// storage class follow, and finish_record adds the type and closes it. Two variables carry state
// between hooks: function_base_line makes line numbers relative to the function, from the prologue
// hook until the function ends, and wanted_block_number tells the recursive block walk whose
// variables to write. The prologue hook must therefore come before the block, line and end hooks
// of the same function.
static int function_base_line = -1;
static int wanted_block_number;

static const char *assembler_name_of(tree decl)
{
  if (!decl->decl.assembler_name)
    set_decl_assembler_name(decl);
  return identifier_string(decl->decl.assembler_name);
}

static void write_bracket_record(const char *kind, int storage_class, int line)
{
  fprintf(assembler_stream, "\t.def\t.%s%s\t.val\t.%s\t.scl\t%d%s\t.line\t%d%s\t.endef\n", kind, ";",
          ";", storage_class, ";", line, ";");
}

/* The type piece and the end of a record. */
static void finish_record(tree type)
{
  sdb_type(sdbout_type_code(type));
  sdb_end();
}

static bool sdb_constant_p(rtx x)
{
  switch (x->code) {
  case LABEL_REF: case SYMBOL_REF: case CONST_INT: case CONST_DOUBLE: case CONST: case HIGH:
  case CONST_VECTOR: case CONSTANT_P_RTX:
    return true;
  default:
    return false;
  }
}

static void write_function_symbol(tree decl)
{
  // A function nested in the one being compiled is passed over. The second test matters outside
  // any function, where both sides of the comparison can be null and a top-level function would
  // otherwise be dropped.
  if (enclosing_function_decl(decl) == function_being_compiled && function_being_compiled)
    return;
  if (!decl->decl.initial)
    return;
  if (!decl->decl.rtl)
    make_decl_rtl(decl, nullptr);
  rtx rtl = decl->decl.rtl;
  if (!rtl || rtl->code != MEM || mem_address(rtl)->code != SYMBOL_REF)
    return;
  sdb_def(assembler_name_of(decl));
  sdb_val_address(mem_address(rtl));
  sdb_scl(decl->f.public_flag ? 2 : 3);
  finish_record(decl->type);
}

/* The register inside nested SUBREGs. */
static rtx innermost_subreg_reg(rtx x)
{
  while (x->code == SUBREG)
    x = subreg_inner(x);
  return x;
}

/* The def/val/scl pieces of a variable in VALUE; answers the type to
   describe, or null when the variable gets no record. */
static tree write_variable_pieces(tree decl, rtx value, int regno, const char *name)
{
  // The order of the tests decides: a fixed symbol address wins over a register, and a register
  // over addresses computed at run time. Each branch opens the record itself, so when the answer
  // is null nothing has been written yet.
  tree type = decl->type;
  rtx address = value->code == MEM ? mem_address(value) : nullptr;
  if (address && address->code == SYMBOL_REF) {
    sdb_def(name);
    sdb_val_address(address);
    sdb_scl(decl->f.public_flag ? 2 : 3);
  } else if (regno >= 0) {
    sdb_def(name);
    sdb_val_number(debugger_register_map[regno]);
    sdb_scl(4);
  } else if (address && (address->code == MEM
                         || (address->code == REG && reg_number(address) != 6
                             && reg_number(address) != 7))) {
    sdb_def(name);
    if (address->code == REG) {
      sdb_val_number(debugger_register_map[reg_number(address)]);
      sdb_scl(4);
    } else {
      rtx inner = mem_address(address);
      sdb_val_number(inner->code == PLUS && rtx_op(inner, 1)->code == CONST_INT
                         ? const_int_value(rtx_op(inner, 1)) : 0);
      sdb_scl(1);
    }
    // Here a register or a memory slot holds the variable's address, not its value, so the record
    // describes that holder and its type becomes a pointer to the variable's type. An int whose
    // address is kept in the slot at offset -8 comes out as value -8, class 1, type pointer to
    // int.
    tree pointer = make_node(POINTER_TYPE);
    pointer->type = type;
    type = pointer;
  } else if (address && ((address->code == PLUS && rtx_op(address, 0)->code == REG
                          && rtx_op(address, 1)->code == CONST_INT)
                         || address->code == REG)) {
    // Registers 6 and 7, kept out of the branch above, arrive here as plain bases with offset 0; a
    // register plus -12 gives the value -12.
    sdb_def(name);
    sdb_val_number(address->code == REG ? 0 : const_int_value(rtx_op(address, 1)));
    sdb_scl(1);
  } else if (address && address->code == CONST) {
    sdb_def(name);
    sdb_val_address(rtx_op(address, 0));
    sdb_scl(3);
  } else {
    return nullptr;
  }
  return type;
}

static void write_variable_symbol(tree decl, int local)
{
  if (decl->decl.external_flag || decl->decl.ignored_flag || !decl->decl.rtl)
    return;
  // The eliminated form is stored back in the decl, so later readers of its RTL see the same
  // location as the record.
  decl->decl.rtl = eliminate_regs(decl->decl.rtl, VOIDmode, nullptr);
  rtx value = decl->decl.rtl;
  int regno = -1;
  if (value->code == REG) {
    regno = reg_number(value);
    // A number this high is a pseudo that got no hard register: it has no place to report, and it
    // must not index debugger_register_map.
    if (regno >= FIRST_PSEUDO_REGISTER)
      return;
  } else if (value->code == SUBREG) {
    if (reg_number(innermost_subreg_reg(value)) >= FIRST_PSEUDO_REGISTER)
      return;
    value = alter_subreg(&decl->decl.rtl);
    regno = reg_number(value);
  }
  if (value->code == MEM && sdb_constant_p(mem_address(value)) && !decl->f.static_flag)
    return;
  tree type = decl->type;
  // The tag goes out here, before sdb_def opens the variable's own record. A type without a size,
  // or one that already has a symtab entry, is passed over.
  if ((type->code == ENUMERAL_TYPE || type->code == RECORD_TYPE || type->code == UNION_TYPE)
      && type->typ.size && !type->typ.symtab.pointer)
    sdbout_tag_definition(type);
  // An initialised file-scope variable in memory stops here, because coff_global_declared hands it
  // to sdbout_toplevel_data; going on would record it twice.
  if (!local && value->code == MEM && decl->decl.initial)
    return;
  if (!decl->decl.name)
    return;
  const char *name = local ? identifier_string(decl->decl.name) : assembler_name_of(decl);
  if (tree described = write_variable_pieces(decl, value, regno, name))
    finish_record(described);
}

void sdbout_symbol(tree decl, int local)
{
  sdbout_tag_definition(decl->type);
  switch (decl->code) {
  case CONST_DECL:
    return;
  case FUNCTION_DECL:
    write_function_symbol(decl);
    return;
  case TYPE_DECL:
    if (!decl->decl.name || decl->decl.ignored_flag)
      return;
    sdb_def(sdbout_decl_name(decl));
    sdb_scl(13);
    finish_record(decl->type);
    return;
  case PARM_DECL:
    abort_here("sdbout_symbol");
  case VAR_DECL:
    write_variable_symbol(decl, local);
    return;
  default:
    finish_record(decl->type);
    return;
  }
}

void sdbout_toplevel_data(tree decl)
{
  if (decl->decl.ignored_flag)
    return;
  if (decl->code != VAR_DECL || !decl->decl.rtl || decl->decl.rtl->code != MEM || !decl->decl.initial)
    abort_here("sdbout_toplevel_data");
  sdb_def(assembler_name_of(decl));
  sdb_val_address(mem_address(decl->decl.rtl));
  sdb_scl(decl->f.public_flag ? 2 : 3);
  finish_record(decl->type);
}

void sdbout_symbol_chain(tree chain)
{
  for (tree d = chain; d; d = d->chain)
    if (d->code != LABEL_DECL)
      sdbout_symbol(d, 1);
}

void sdbout_block_symbols(tree chain)
{
  // Siblings must come in rising block number, with nested blocks numbered after the block around
  // them. Looking for 5 among siblings 2 and 7, the walk passes over the variables of 2, searches
  // its subblocks, and stops at 7. An unused block is skipped with everything inside it.
  for (tree b = chain; b; b = b->chain) {
    if (!b->block.block_used_flag)
      continue;
    if (b->block.block_number == wanted_block_number) {
      sdbout_symbol_chain(b->block.vars);
    } else if (b->block.block_number > wanted_block_number) {
      return;
    } else {
      sdbout_block_symbols(b->block.subblocks);
    }
  }
}

/* ---- Parameters ---- */

static const char *parameter_name(tree parm)
{
  const char *name = identifier_string(parm->decl.name);
  return *name ? name : sdbout_fake_tag();
}

static int64_t sum_constant(rtx address)
{
  return address->code == PLUS && rtx_op(address, 1)->code == CONST_INT
             ? const_int_value(rtx_op(address, 1)) : 0;
}

static void write_one_parameter(tree parm)
{
  const char *name = parameter_name(parm);
  // Both places are eliminated and stored back: sdbout_moved_parameters reads them again and
  // relies on this having run.
  rtx incoming = parm->decl.u2.incoming_rtl = eliminate_regs(parm->decl.u2.incoming_rtl, VOIDmode, nullptr);
  if (!parm->decl.rtl)
    make_decl_rtl(parm, nullptr);
  rtx rtl = parm->decl.rtl = eliminate_regs(parm->decl.rtl, VOIDmode, nullptr);
  if (incoming && incoming->code == MEM) {
    int64_t value = sum_constant(mem_address(incoming));
    tree type = parm->decl.initial ? parm->decl.initial : parm->type;   /* the passed type */
    // When the parameter still lives at the offset it was passed at, the declared type describes
    // it; otherwise the slot is described with the type it was passed as.
    if (rtl && rtl->code == MEM && mem_address(rtl)->code == PLUS
        && rtx_op(mem_address(rtl), 1)->code == CONST_INT
        && const_int_value(rtx_op(mem_address(rtl), 1)) == value)
      type = parm->type;
    sdb_def(name);
    sdb_val_number(value);
    sdb_scl(9);
    finish_record(type);
  } else if (rtl && rtl->code == REG) {
    // A parameter whose own register is still a pseudo is reported in the register it arrived in.
    rtx reg = reg_number(rtl) < FIRST_PSEUDO_REGISTER ? rtl : incoming;
    sdb_def(name);
    sdb_val_number(debugger_register_map[reg_number(reg)]);
    sdb_scl(17);
    finish_record(parm->type);
  } else if (rtl && rtl->code == MEM && mem_address(rtl) != const0_rtx()) {
    rtx address = mem_address(rtl);
    int64_t value = address->code == REG || address->code == MEM ? 0 : sum_constant(address);
    sdb_def(name);
    sdb_val_number(value);
    sdb_scl(9);
    finish_record(parm->type);
  }
}

void sdbout_parameters(tree chain)
{
  for (tree parm = chain; parm; parm = parm->chain)
    if (parm->decl.name)
      write_one_parameter(parm);
}

// Adds a second record for a parameter that was passed in memory but lives elsewhere. One that
// arrives at offset 8 and lives at offset -4 has 8 from write_one_parameter with class 9 and gets
// -4 here with class 1. If both places are equal, nothing is added.
void sdbout_moved_parameters(tree chain)
{
  for (tree parm = chain; parm; parm = parm->chain) {
    if (!parm->decl.name)
      continue;
    rtx rtl = parm->decl.rtl, incoming = parm->decl.u2.incoming_rtl;
    if (!rtl || !incoming || incoming->code != MEM)
      continue;
    if (rtl->code == REG && reg_number(rtl) < FIRST_PSEUDO_REGISTER) {
      sdb_def(parameter_name(parm));
      sdb_val_number(debugger_register_map[reg_number(rtl)]);
      sdb_scl(4);
      finish_record(parm->type);
    } else if (rtl->code == MEM && mem_address(rtl)->code == PLUS
               && rtx_op(mem_address(rtl), 1)->code == CONST_INT && !rtx_equal_p(rtl, incoming)) {
      sdb_def(parameter_name(parm));
      sdb_val_number(const_int_value(rtx_op(mem_address(rtl), 1)));
      sdb_scl(1);
      finish_record(parm->type);
    }
  }
}

void sdbout_function_start(int line)
{
  function_base_line = line - 1;
  write_bracket_record("bf", 101, line);
  tree parms = function_being_compiled ? function_being_compiled->decl.arguments : nullptr;
  sdbout_parameters(parms);
  sdbout_moved_parameters(parms);
}

/* ---- The hooks ---- */

static int line_above_base(int line)
{
  // Lifts a line at or before the base to the first relative line, so the difference the callers
  // take is at least 1.
  return line > function_base_line ? line : function_base_line + 1;
}

static tree outermost_block(void)
{
  return function_being_compiled ? function_being_compiled->decl.initial : nullptr;
}

static void coff_block_begins(int line, int n)
{
  line = line_above_base(line);
  if (n != 1)
    write_bracket_record("bb", 100, line - function_base_line);
  tree outer = outermost_block();
  // The outermost block has a number of its own, so its variables are written when block 1 begins,
  // whatever the detail level.
  if (n == 1 && outer && outer->code == BLOCK) {
    wanted_block_number = outer->block.block_number;
    sdbout_block_symbols(outer);
  }
  // At detail level 1 the inner blocks keep their brackets but get no variables.
  if (debug_detail_level != 1 && outer && outer->code == BLOCK) {
    wanted_block_number = n;
    sdbout_block_symbols(outer);
  }
}

static void coff_block_ends(int line, int n)
{
  line = line_above_base(line);
  if (n != 1)
    write_bracket_record("eb", 100, line - function_base_line);
}

static void coff_new_source_line(int line, const char *)
{
  // Lines at or before the base get no record. With the base at -1, outside a function, the number
  // written is 1.
  if (line > function_base_line)
    fprintf(assembler_stream, "\t.ln\t%d\n", function_base_line < 0 ? 1 : line - function_base_line);
}

static void coff_prologue_begins(int line, const char *)
{
  sdbout_function_start(line);
}

static void coff_epilogue_ends(void)
{
  fputs("\t.def\t", assembler_stream);
  if (function_being_compiled)
    write_assembler_name(assembler_stream, assembler_name_of(function_being_compiled));
  fprintf(assembler_stream, "%s\t.val\t.%s\t.scl\t-1%s\t.endef\n", ";", ";", ";");
}

static void coff_function_begins(tree)
{
  if (function_being_compiled)
    sdbout_symbol(function_being_compiled, 0);
}

static void coff_function_ends(int line)
{
  line = line_above_base(line);
  write_bracket_record("ef", 101, line - function_base_line);
  function_base_line = -1;
}

static void coff_global_declared(tree decl)
{
  if (decl->code != VAR_DECL || decl->decl.external_flag || !decl->decl.rtl)
    return;
  // An initialised private variable in memory passes both this test and the next one, but
  // write_variable_symbol stops on it, so only sdbout_toplevel_data records it.
  if (!decl->decl.initial || !decl->f.public_flag)
    sdbout_symbol(decl, 0);
  if (decl->decl.initial && decl->decl.rtl->code == MEM)
    sdbout_toplevel_data(decl);
}

static void coff_close_debug_output(const char *)
{
  tree chain = language_hooks->current_scope_decls();
  int64_t count = chain_length(chain);
  // One extra element keeps the request above zero bytes for an empty chain. The array is filled
  // from its end, so the decls are visited in the reverse of chain order.
  tree *decls = (tree *) malloc_or_exit(((size_t) count + 1) * sizeof(tree));
  int64_t i = count;
  for (tree d = chain; d; d = d->chain)
    decls[--i] = d;
  for (i = 0; i < count; i++) {
    tree d = decls[i];
    if (d->code == VAR_DECL && !d->decl.external_flag && d->decl.initial && d->f.public_flag
        && d->decl.rtl)
      sdbout_symbol(d, 0);
  }
  free(decls);
}

static void coff_code_label(rtx label)
{
  sdb_def(label_name(label));
  sdb_val_address(label);
  sdb_scl(6);
  fprintf(assembler_stream, "\t.type\t0%o%s", 0u, ";");
  sdb_end();
}

static void coff_nothing_file(const char *) {}
static void coff_nothing_int_string(int, const char *) {}
static void coff_nothing_int(int) {}
static void coff_nothing_decl(tree) {}
static int coff_block_ignorable(tree) { return 1; }

const debug_output_hooks coff_debug_hooks = {
  coff_nothing_file,         /* open_debug_output */
  coff_close_debug_output,   /* close_debug_output */
  coff_nothing_int_string,   /* macro_defined */
  coff_nothing_int_string,   /* macro_undefined */
  coff_nothing_int_string,   /* enter_source_file */
  coff_nothing_int,          /* leave_source_file */
  coff_block_begins,         /* block_begins */
  coff_block_ends,           /* block_ends */
  coff_block_ignorable,      /* block_ignorable_p */
  coff_new_source_line,      /* new_source_line */
  coff_prologue_begins,      /* prologue_begins */
  coff_nothing_int,          /* prologue_ends */
  coff_epilogue_ends,        /* epilogue_ends */
  coff_function_begins,      /* function_begins */
  coff_function_ends,        /* function_ends */
  coff_nothing_decl,         /* function_finished */
  coff_global_declared,      /* global_declared */
  coff_nothing_decl,         /* inline_deferred */
  coff_nothing_decl,         /* inline_outlined */
  coff_code_label,           /* code_label */
};
