/* expand/decl-rtl.cc: the RTL of declarations: the MEM of a variable's or
   function's assembler name (or the hard register of a register
   variable), the check of names written into the assembler text, and the
   record of an external function the file uses. */
#include "expand/expand-internal.h"
#include "base/base.h"
#include "config/i386/i386.h"
#include "rtl/rtl.h"

/* Numbers the assembler names of local statics (and the C front end's
   file-scope compound literals). */
int private_label_counter;

/* Section names and asm labels go into the assembler text between
   quotes or as symbols: control characters and '"' cannot be written. */
bool assembler_text_name_p(const char *name)
{
  for (const unsigned char *p = (const unsigned char *) name; *p; p++)
    if (*p < 0x20 || *p == 0x7f || *p == '"')
      return false;
  return true;
}

/* RTL of a register variable: a hard REG named by its asm name. */
static void make_register_decl_rtl(tree decl, int regno)
{
  if (regno == -1)
    error_about_decl(decl, "register name not specified for `%s'");
  if (regno < 0)
    error_about_decl(decl, "invalid register name for `%s'");
  machine_mode mode = type_mode(decl->type);
  if (mode == BLKmode)
    error_about_decl(decl, "data type of `%s' isn't suitable for a register");
  if (!ix86_hard_reg_mode_ok_p(regno, mode))
    error_about_decl(decl, "register specified for `%s' isn't suitable for data type");
  if (decl->f.static_flag && decl->decl.initial) {
    decl->decl.initial = nullptr;
    report_error("global register variable has initial value");
  }
  if (decl->f.volatile_flag)
    warning_about_decl(decl, "volatile register variables don't work as you might wish");
  decl->decl.rtl = reg_rtx_for_regno(decl_mode(decl), regno);
  mark_user_reg(decl->decl.rtl);
  /* A global register variable takes its registers from every function. */
  if (decl->f.static_flag)
    for (int r = regno + ix86_hard_regno_nregs(regno, decl_mode(decl)) - 1; r >= regno; r--)
      reserve_global_register(r);
}

static bool static_storage_p(tree decl)
{
  return decl->f.static_flag || decl->f.public_flag || decl->decl.external_flag
         || decl->decl.regdecl_flag;
}

void make_decl_rtl(tree decl, const char *asmspec)
{
  tree_code code = decl->code;
  if (code == PARM_DECL || code == RESULT_DECL || code == TYPE_DECL || code == LABEL_DECL
      || (code == VAR_DECL && !static_storage_p(decl)))
    abort_with_location("varasm", __LINE__, "make_decl_rtl");
  if (decl->decl.rtl) {
    if (rtx_code_of(decl->decl.rtl) == MEM && decl->decl.rtl->mode != decl->decl.mode)
      decl->decl.rtl = mem_at_offset(decl->decl.rtl, decl_mode(decl), 0, 0, 1);
    i386_pe_encode_decl_rtl(decl);
    return;
  }
  if (!decl->decl.assembler_name)
    set_decl_assembler_name(decl);
  const char *name = identifier_string(decl->decl.assembler_name);
  const char *new_name = name;
  int regno = register_number_for_name(asmspec);
  char *made = nullptr;
  if (regno == -2) {
    if (!assembler_text_name_p(asmspec))
      error_about_decl(decl, "assembler name of `%s' contains a control character or '\"'");
    made = join_strings("*", asmspec, (char *) nullptr);
    new_name = made;
  }
  if (code != FUNCTION_DECL && decl->decl.regdecl_flag) {
    free(made);
    make_register_decl_rtl(decl, regno);
    return;
  }
  if (regno >= 0 || regno == -3)
    error_about_decl(decl, "register name given for non-register variable `%s'");
  if (code == VAR_DECL && decl->decl.section_name && !decl->decl.initial)
    decl->decl.common_flag = 0;
  char numbered[64 + 24];
  if (!decl->f.public_flag && decl->decl.context && !type_p(decl->decl.context) && !asmspec
      && decl->decl.name && strcmp(identifier_string(decl->decl.name), name) == 0
      && strlen(name) < 64) {
    snprintf(numbered, sizeof numbered, "%s.%d", name, private_label_counter++);
    new_name = numbered;
  }
  if (strcmp(new_name, name) != 0) {
    decl->decl.assembler_name = identifier_for_text(new_name);
    name = identifier_string(decl->decl.assembler_name);
  }
  free(made);
  if (code == VAR_DECL && decl->f.public_flag && (flag_volatile_global || flag_volatile_static))
    decl->f.side_effects_flag = 1;
  else if (code == VAR_DECL && decl->f.static_flag && flag_volatile_static)
    decl->f.side_effects_flag = 1;
  machine_mode mode = code == FUNCTION_DECL ? QImode : decl_mode(decl);
  rtx symbol = make_rtx_s(SYMBOL_REF, DImode, name);
  symbol->integrated = decl->decl.weak_flag; /* the weak mark */
  rtx mem = make_rtx_e0(MEM, mode, symbol);
  if (code == VAR_DECL)
    apply_mem_attributes(mem, decl, 1);
  decl->decl.rtl = mem;
  i386_pe_encode_decl_rtl(decl);
}

void assemble_external(tree)
{
  if (!assembler_stream)
    abort_here("varasm");
}
