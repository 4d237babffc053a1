/* RUN: printf 'first\nsecond\n' | FileCheck %s */
/* CHECK: first */
/* CHECK-NEXT: second */
