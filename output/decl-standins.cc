/* output/decl-standins.cc: the declaration services of the assembly
   output that the C front end's declaration merging calls. */
#include "output/output.h"
#include "rtl/rtl.h"
#include "toplevel/toplevel.h"

/* STAND-IN: varasm's private-label counter replaces this one. */
int private_label_counter;

/* STAND-IN: the declaration output of varasm replaces this; it marks the
   memory of the declaration's RTL volatile, the least that merging a
   volatile redeclaration needs. */
void make_var_volatile(tree decl)
{
  rtx r = decl->decl.rtl;
  if (r && rtx_code_of(r) == MEM)
    r->volatil = 1;
}

/* STAND-IN: the weak-symbol bookkeeping of varasm replaces this; it
   merges the two weak marks and rejects a weak redeclaration of what
   was already written. */
void merge_weak_declarations(tree new_decl, tree old_decl)
{
  if (new_decl->decl.weak_flag == old_decl->decl.weak_flag)
    return;
  if (new_decl->decl.weak_flag) {
    if (old_decl->f.asm_written_flag)
      error_about_decl(new_decl, "weak declaration of `%s' must precede definition");
    return;
  }
  new_decl->decl.weak_flag = 1;
}
