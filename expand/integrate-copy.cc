/* Copying for inlined bodies: declarations of the inlined function cloned
   for the function they are inlined into. */
#include "expand/expand.h"
#include "c/c.h"

tree clone_decl_into_caller(tree decl, tree from, tree to)
{
  tree copy;
  if (decl->code == PARM_DECL || decl->code == RESULT_DECL) {
    copy = make_decl_node(VAR_DECL, decl->decl.name, decl->type);
    copy->f.addressable_flag = decl->f.addressable_flag;
    copy->f.readonly_flag = decl->f.readonly_flag;
    copy->f.volatile_flag = decl->f.volatile_flag;
  } else {
    copy = duplicate_node(decl);
    /* The copy must not share the front end's data with the original. */
    c_copy_decl_extra(copy);
    if (copy->code == LABEL_DECL)
      copy->f.addressable_flag = 0;
  }
  copy->decl.rtl = nullptr;
  copy->decl.abstract_origin = decl->decl.abstract_origin ? decl->decl.abstract_origin : decl;
  copy->f.used_flag = 1;
  if (decl->decl.context == from && !decl->f.static_flag)
    copy->decl.context = to;
  return copy;
}
