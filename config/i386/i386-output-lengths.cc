/* config/i386/i386-output-lengths.cc: insn lengths for branch shortening:
   the fixed lengths of the patterns that have one, the short and long
   forms of the jumps, the largest ordinary length for the rest. */
#include "config/i386/i386.h"
#include "output/output.h"
#include "toplevel/toplevel.h"

#include <string.h>

enum { JCC_1_CODE = 490, JCC_2_CODE = 491, JUMP_CODE = 502, LARGEST_ORDINARY_LENGTH = 16,
       ASM_STATEMENT_LENGTH = 128 };

struct fixed_length_entry {
  const char *name;
  int length;
};

static const fixed_length_entry fixed_lengths[] = {
  {"blockage", 0}, {"x86_sahf_1", 1}, {"return_internal", 1}, {"nop", 1}, {"leave", 1},
  {"leave_rex64", 1}, {"x86_fnstsw_1", 2}, {"x86_fnstcw_1", 2}, {"x86_fldcw_1", 2},
  {"*ashrsi3_1_one_bit_zext", 2}, {"*ashrsi3_one_bit_cmp_zext", 2},
  {"*lshrsi3_1_one_bit_zext", 2}, {"*lshrsi3_cmp_one_bit_zext", 2},
  {"*rotlsi3_1_one_bit_zext", 2}, {"return_pop_internal", 3}, {"jump", 5},
  {"allocate_stack_worker_1", 5}, {"allocate_stack_worker_rex64", 5}, {"*jcc_1", 6},
  {"*jcc_2", 6}, {"*sse_prologue_save_insn", 135},
};

/* By insn code: the fixed length, or -1; filled on first use. */
static int fixed_length_by_code[NUM_INSN_CODES];
static bool fixed_lengths_ready;

static void prepare_fixed_lengths(void)
{
  for (int &n : fixed_length_by_code)
    n = -1;
  for (int code = 0; code < NUM_INSN_CODES; code++)
    for (const fixed_length_entry &e : fixed_lengths)
      if (insn_code_table[code].name && !strcmp(insn_code_table[code].name, e.name))
        fixed_length_by_code[code] = e.length;
  fixed_lengths_ready = true;
}

static bool asm_insn_p(rtx insn)
{
  rtx pattern = insn_pattern(insn);
  return rtx_code_of(pattern) == ASM_INPUT || asm_operand_count(pattern) >= 0;
}

/* The code of an insn proper, -1 for anything else. */
static int length_insn_code(rtx insn)
{
  if (!rtl_insn_code_p(insn))
    return -1;
  int code = insn_icode(insn);
  return code >= 0 ? code : cached_insn_code(insn);
}

int insn_default_length(rtx insn)
{
  if (!rtl_insn_code_p(insn))
    return 0;
  if (asm_insn_p(insn))
    return ASM_STATEMENT_LENGTH;
  int code = length_insn_code(insn);
  if (code < 0 || code >= NUM_INSN_CODES)
    abort_insn_unmatched(insn, "insn-attrtab", __LINE__, "insn_default_length");
  if (!fixed_lengths_ready)
    prepare_fixed_lengths();
  int fixed = fixed_length_by_code[code];
  /* The encoding attributes that give the other lengths are not described
     yet: the largest ordinary length stands for them. */
  return fixed >= 0 ? fixed : LARGEST_ORDINARY_LENGTH;
}

int insn_variable_length_p(rtx insn)
{
  if (!rtl_insn_code_p(insn) || asm_insn_p(insn))
    return 0;
  int code = length_insn_code(insn);
  return code == JCC_1_CODE || code == JCC_2_CODE || code == JUMP_CODE;
}

int insn_current_length(rtx insn)
{
  if (!insn_variable_length_p(insn))
    return 0;
  int code = length_insn_code(insn);
  extract_insn_once(insn);
  rtx target = insn_operand_record.operands[0];
  if (rtx_code_of(target) == LABEL_REF)
    target = label_ref_label(target);
  int address = insn_address_of(target);
  if (address < 0)
    address = 0;
  int64_t d = (int64_t) address - branch_reference_address(insn);
  int long_length = code == JUMP_CODE ? 5 : 6;
  if (d < -126)
    return long_length;
  return d <= 127 ? 2 : long_length;
}
