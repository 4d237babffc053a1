/* driver/driver-internal.h: helpers shared by the driver's own files and
   its tests, beyond the interface in driver.h. */
#ifndef ZORB_DRIVER_INTERNAL_H
#define ZORB_DRIVER_INTERNAL_H

#include "driver/driver.h"

/* driver/scan.cc: command-line scan */
/* 1 when the switch text P (after its '-') takes the next word. */
int switch_takes_argument(const char *p);
/* 1 when "-version-text" has the form the driver accepts. */
int valid_version_format(const char *version);

/* driver/languages.cc: input languages */
void copy_builtin_compiler_table(void);

/* driver/multilib.cc: multilib selection */
void build_multilib_strings(void);

/* driver/messages.cc: messages and informational output */
/* Malformed spec text: the driver stops with status 1. */
[[noreturn]] void driver_malformed_spec(const char *what);
void print_bug_report_lines(int with_period);
/* The "COLLECT_ZORB_OPTIONS=" text of the recorded switches. */
char *build_collect_options_setting(void);
/* The informational -print answers; returns 1 when one was given. */
int answer_informational_option(void);

/* driver/specs.cc: named specs */
named_spec *find_named_spec(const char *name, size_t length);
void dump_specs(void);

/* driver/spec-interp.cc: spec interpreter */
const char *current_input_suffix(void);
/* Expands TEXT with the switch-text flag set, then a blank. */
int write_spec_text(const char *text);
/* Adds TEXT to the current word and starts it, even when TEXT is empty. */
void write_switch_argument(const char *text);
/* Replaces (and frees) the substitution suffix. */
void set_substitution_suffix(char *suffix);

/* driver/spec-cond.cc: spec conditionals */
/* Why expand_spec_braces last returned null: -1 for a failure of the
   spec itself, else the failed phase's result. */
extern int spec_braces_failure;

#endif
