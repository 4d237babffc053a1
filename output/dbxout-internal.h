/* output/dbxout-internal.h: the stabs type numbering and type strings
   shared by the two stabs debugging files. */
#ifndef ZORB_OUTPUT_DBXOUT_INTERNAL_H
#define ZORB_OUTPUT_DBXOUT_INTERNAL_H

#include "tree/tree.h"

#include <stdio.h>

enum stabs_type_status { type_unwritten, type_cross_referenced, type_defined };

struct stabs_type_entry {
  int32_t status;               /* stabs_type_status */
  int32_t file_number;
  int32_t type_number;          /* within the file */
};

/* One source file on the include stack; types first mentioned while it
   is innermost are numbered in it. */
struct stabs_file_frame {
  stabs_file_frame *next;       /* the including file */
  int32_t file_number;
  int32_t next_type_number;
};

/* output/dbxout-types.cc */
extern FILE *stabs_stream;
extern int extensions_used;
extern stabs_file_frame *current_stabs_file;
extern int next_file_number;
/* A fresh type table and main-file frame for a new compilation. */
void dbxout_reset_types(void);
void dbxout_type(tree type, int full);
void dbxout_type_reference(tree type);

#endif
