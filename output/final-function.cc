/* output/final-function.cc: what the assembler file gets around a
   function's text: its constant pool, section, alignment, global
   directive and label before, nothing after. */
#include "output/output.h"
#include "config/i386/i386.h"
#include "base/base.h"

/* The first public name of the file, for the names of file-wide
   symbols: a weak or one-only function gives the weak one. */
static void note_first_global_name(tree decl, const char *name)
{
  if (first_global_object_name)
    return;
  const char *plain = plain_name_copy(name);
  if (decl->decl.weak_flag || decl->decl.transparent_union_flag)
    weak_global_object_name = plain;
  else
    first_global_object_name = plain;
}

void open_function_in_asm(tree decl, const char *name)
{
  leave_app_mode();
  output_constant_pool(name, decl);
  assign_unique_section(decl, 0, flag_function_sections);
  enter_function_section(decl);
  if (align_functions_log)
    fprintf(assembler_stream, "\t.align %d\n", 1 << align_functions_log);
  active_debug_hooks->function_begins(decl);
  if (decl->f.public_flag) {
    note_first_global_name(decl, name);
    write_decl_global_directive(decl);
  }
  if (i386_pe_export_prefix_p(name))
    i386_pe_add_export_record(name, 0);
  write_assembler_name(assembler_stream, name);
  put_char(':', assembler_stream);
  put_char('\n', assembler_stream);
}

/* Nothing follows a function on this target: the constants deferred to
   a function's end are always none. */
void close_function_in_asm(tree, const char *) {}
