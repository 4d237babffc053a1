/* passes/gcse-lm.cc: load motion for PRE.  While a PRE pass runs, the
   simple memory locations the function only loads into registers and
   stores registers or constants into are listed; a store into the very
   MEM an expression reads then does not kill it, and whenever PRE gives
   a location's load a reaching register, every store into the location
   also sets that register, so the register keeps the location's value. */
#include "passes/gcse-internal.h"
#include "expand/expand.h"

struct memory_motion_entry {
  gcse_expression *expression;  /* the matching expression-table entry */
  rtx pattern;                  /* the MEM first met (shared with its insn) */
  rtx loads;                    /* INSN_LIST: insns loading it into a register, newest first */
  rtx stores;                   /* INSN_LIST: insns storing a register or constant into it */
  memory_motion_entry *next;
  int32_t invalid;              /* also used in some other way */
  int32_t index;
};

static memory_motion_entry *load_motion_list;

bool load_motion_list_p(void)
{
  return load_motion_list != nullptr;
}

/* A MEM that is not volatile, not BLK and whose address does not vary. */
static bool simple_memory_p(rtx x)
{
  return rtx_code_of(x) == MEM && !x->volatil && rtx_mode_of(x) != BLKmode
         && !rtx_not_invariant_p(mem_address(x), 0);
}

static memory_motion_entry *find_or_add_entry(rtx mem)
{
  for (memory_motion_entry *e = load_motion_list; e; e = e->next)
    if (expr_equiv_p(e->pattern, mem))
      return e;
  memory_motion_entry *e = (memory_motion_entry *) calloc_or_exit(1, sizeof *e);
  e->pattern = mem;
  e->next = load_motion_list;
  load_motion_list = e;
  return e;
}

/* Marks invalid every simple memory location inside X. */
static void invalidate_locations_in(rtx x)
{
  if (!x)
    return;
  rtx_code code = rtx_code_of(x);
  if (code == MEM && simple_memory_p(x))
    find_or_add_entry(x)->invalid = 1;
  const char *format = rtx_format(code);
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    if (format[i] == 'e')
      invalidate_locations_in(rtx_op(x, i));
    else if (format[i] == 'E')
      for (int j = rtx_vec_length(x, i) - 1; j >= 0; j--)
        invalidate_locations_in(rtx_vec_elt(x, i, j));
  }
}

void free_memory_list(void)
{
  memory_motion_entry *e = load_motion_list;
  while (e) {
    memory_motion_entry *next = e->next;
    free(e);
    e = next;
  }
  load_motion_list = nullptr;
}

void collect_load_motion_mems(void)
{
  free_memory_list();
  for (int b = 0; b < n_basic_blocks; b++) {
    basic_block bb = basic_block_at(b);
    for (rtx insn = bb->first_insn; insn; insn = insn_next(insn)) {
      if (rtl_insn_code_p(insn)) {
        rtx pattern = insn_pattern(insn);
        if (rtx_code_of(pattern) == SET) {
          rtx src = set_src(pattern), dest = set_dest(pattern);
          if (simple_memory_p(src)) {
            memory_motion_entry *e = find_or_add_entry(src);
            if (rtx_code_of(dest) == REG)
              e->loads = new_insn_list_node(insn, e->loads);
            else
              e->invalid = 1;
          } else {
            invalidate_locations_in(src);
          }
          if (simple_memory_p(dest)) {
            memory_motion_entry *e = find_or_add_entry(dest);
            if (rtx_code_of(src) == MEM || rtx_code_of(src) == ASM_OPERANDS)
              e->invalid = 1;
            else
              e->stores = new_insn_list_node(insn, e->stores);
          }
        } else {
          invalidate_locations_in(pattern);
        }
      }
      if (insn == bb->last_insn)
        break;
    }
  }
}

static void print_insn_list(FILE *stream, rtx list)
{
  if (list)
    print_rtx_at_indent(stream, list, 0);
  else
    fputs("(nil)", stream);
}

static void dump_load_motion_list(FILE *stream)
{
  fputs("LDST list: \n", stream);
  for (memory_motion_entry *e = load_motion_list; e; e = e->next) {
    fprintf(stream, "  Pattern (%3d): ", e->index);
    print_rtx_at_indent(stream, e->pattern, 0);
    fputs("\n\t Loads : ", stream);
    print_insn_list(stream, e->loads);
    fputs("\n\tStores : ", stream);
    print_insn_list(stream, e->stores);
    fputs("\n\n", stream);
  }
  fputs("\n", stream);
}

static gcse_expression *table_entry_for(rtx mem)
{
  gcse_table *table = &gcse_expression_table;
  for (uint32_t h = 0; h < table->bucket_count; h++)
    for (gcse_expression *x = table->buckets[h]; x; x = x->next_in_bucket)
      if (expr_equiv_p(x->expression, mem))
        return x;
  return nullptr;
}

void prune_load_motion_list(void)
{
  memory_motion_entry **link = &load_motion_list;
  while (memory_motion_entry *e = *link) {
    gcse_expression *x = e->invalid ? nullptr : table_entry_for(e->pattern);
    if (!x) {
      *link = e->next;
      free(e);
      continue;
    }
    e->expression = x;
    link = &e->next;
  }
  if (gcse_dump && load_motion_list)
    dump_load_motion_list(gcse_dump);
}

static memory_motion_entry *find_valid_memory_entry(rtx mem)
{
  for (memory_motion_entry *e = load_motion_list; e; e = e->next)
    if (!e->invalid && expr_equiv_p(e->pattern, mem))
      return e;
  return nullptr;
}

bool valid_memory_entry_p(rtx mem)
{
  return find_valid_memory_entry(mem) != nullptr;
}

void reroute_location_stores(gcse_expression *entry)
{
  memory_motion_entry *m = find_valid_memory_entry(entry->expression);
  if (!m)
    return;
  rtx r = entry->reaching_reg;
  for (rtx list = m->stores; list; list = list_next(list)) {
    rtx store = list_value(list);
    rtx pattern = insn_pattern(store);
    if (rtx_code_of(pattern) != SET || set_src(pattern) == r)
      continue;
    if (gcse_dump) {
      fputs("PRE:  store updated with reaching reg ", gcse_dump);
      print_rtx_at_indent(gcse_dump, r, 0);
      fputs(":\n\t", gcse_dump);
      print_rtx_at_indent(gcse_dump, store, 8);
      fputs("\n", gcse_dump);
    }
    rtx copy = emit_insn_preceding(gen_move_insn(r, set_src(pattern)), store);
    record_register_set(reg_number(r), copy);
    set_src(pattern) = r;
    insn_icode(store) = -1;
    count_pre_insn_created();
  }
}
