/* Hundreds of file changes far apart, each needing its own line marker:
   the printer's place in the line maps stays valid while the maps grow.
   RUN: : > e.h
   RUN: for i in $(seq 200); do printf '#include "e.h"\n\n\n\n\n\n\n\n\n\n'; done > many.c
   RUN: zorb -E many.c | FileCheck %s
   RUN: test "$(zorb -E many.c | grep -c '^# 1 "e.h" 1$')" = 200
   CHECK: {{^}}# 1 "many.c"{{$}}
   CHECK: {{^}}# 1982 "many.c" 2{{$}}
   CHECK-NEXT: {{^}}# 1991 "many.c"{{$}}
   CHECK-NEXT: {{^}}# 1 "e.h" 1{{$}}
   CHECK-NEXT: {{^}}# 1992 "many.c" 2{{$}} */
