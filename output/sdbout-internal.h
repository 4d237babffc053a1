/* output/sdbout-internal.h: the COFF record pieces and type-word services
   shared by the two COFF debugging files. */
#ifndef ZORB_OUTPUT_SDBOUT_INTERNAL_H
#define ZORB_OUTPUT_SDBOUT_INTERNAL_H

#include "rtl/rtl.h"
#include "tree/tree.h"

/* output/sdbout-types.cc */
/* Record pieces, each ended by ";" (sdb_end ends the line). */
void sdb_def(const char *name);
void sdb_val_address(rtx address);
void sdb_val_number(int64_t number);
void sdb_scl(int storage_class);
void sdb_type(int word);
void sdb_end(void);
int sdbout_type_code_at_depth(tree type, int depth);
/* The type word; writes the pending tag, dim and size pieces first. */
int sdbout_type_code(tree type);
void sdbout_type_directive(tree type);
void sdbout_tag_definition(tree type);
void sdbout_member_types(tree type);
void sdbout_assign_tag(tree type);
const char *sdbout_fake_tag(void);
int sdbout_name_has_angle(tree identifier);
const char *sdbout_decl_name(tree decl);

#endif
