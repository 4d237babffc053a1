/* support/support.h: interface of the support library: guarded allocation,
   strings, containers, the identifier table, the host-call layer and
   install-prefix translation.  Sections follow the source files; each
   section is owned by its file. */
#ifndef ZORB_SUPPORT_H
#define ZORB_SUPPORT_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cstdlib>

/* support/alloc.cc: guarded allocation and string utilities */

/* support/obstack.cc */

/* support/hashtab.cc: open-addressing hash tables */

/* support/splay-tree.cc */

/* support/bitmap.cc: sparse bitmaps */

/* support/bitvec.cc: fixed bit vectors */

/* support/chain-hash.cc: chained hash table */

/* support/growable-array.cc */

/* support/fibheap.cc */

/* support/partition.cc */

/* support/signame.cc: signal names */

/* support/ident-table.cc: identifier hash table */

/* support/host.cc: host-call layer */

/* support/prefix.cc: install-prefix translation */

/* support/ggc.cc, support/ggc-roots.cc: garbage-collected heap and roots */

#endif
