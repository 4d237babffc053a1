/* toplevel/passes.cc: the per-function pass sequence and its numbered dump
   files. */
#include "toplevel/toplevel.h"

/*  suffix         letter graph */
pass_dump_entry pass_dump_table[PASS_DUMP_COUNT] = {
  {"rtl", 'r', 0, 0, 0},        {"sibling", 'i', 0, 0, 0},
  {"eh", 'h', 0, 0, 0},         {"jump", 'j', 0, 0, 0},
  {"ssa", 'e', 1, 0, 0},        {"ssaccp", 'W', 1, 0, 0},
  {"ssadce", 'X', 1, 0, 0},     {"ussa", 'e', 1, 0, 0},
  {"cse", 's', 0, 0, 0},        {"addressof", 'F', 0, 0, 0},
  {"gcse", 'G', 1, 0, 0},       {"loop", 'L', 1, 0, 0},
  {"cse2", 't', 1, 0, 0},       {"cfg", 'f', 1, 0, 0},
  {"bp", 'b', 1, 0, 0},         {"life", 'f', 1, 0, 0},
  {"combine", 'c', 1, 0, 0},    {"ce", 'C', 1, 0, 0},
  {"regmove", 'N', 1, 0, 0},    {"sched", 'S', 1, 0, 0},
  {"lreg", 'l', 1, 0, 0},       {"greg", 'g', 1, 0, 0},
  {"postreload", 'o', 1, 0, 0}, {"flow2", 'w', 1, 0, 0},
  {"peephole2", 'z', 1, 0, 0},  {"rnreg", 'n', 1, 0, 0},
  {"ce2", 'E', 1, 0, 0},        {"sched2", 'R', 1, 0, 0},
  {"stack", 'k', 1, 0, 0},      {"bbro", 'B', 1, 0, 0},
  {"mach", 'M', 1, 0, 0},       {"dbr", 'd', 0, 0, 0},
};
