/* passes/cselib.cc: value numbering over a straight run of insns: which
   registers and memory locations hold each value and which expressions
   compute it, forgotten at every label. */
#include "passes/passes-internal.h"
#include "toplevel/toplevel.h"

#include <vector>

static obstack cselib_obstack;
static void *cselib_base;
static bool cselib_ready;
static rtx all_memory_rtx;
static cselib_val *free_values;
static cselib_location *free_locations;
static cselib_value_list *free_value_lists;
static growable_array *reg_values;     /* cselib_value_list * per register */
static growable_array *used_regs;      /* uint32_t register numbers */
static int widest_span;
static open_hash_table *value_table;
static uint32_t next_value_number;
static int dead_value_count;
static bool values_became_dead;
static rtx setting_insn;

/* Storage. */

template <class T> static T *take_record(T **free_list)
{
  if (T *r = *free_list) {
    *free_list = r->next;
    return r;
  }
  return (T *) obstack_alloc(&cselib_obstack, sizeof(T));
}

static cselib_value_list *new_value_list(cselib_val *v, cselib_value_list *next)
{
  cselib_value_list *l = take_record(&free_value_lists);
  l->next = next;
  l->val = v;
  return l;
}

static void free_value_list(cselib_value_list *l)
{
  l->next = free_value_lists;
  free_value_lists = l;
}

static void add_location(cselib_val *v, rtx loc)
{
  cselib_location *l = take_record(&free_locations);
  l->next = v->locs;
  l->loc = loc;
  l->setting_insn = setting_insn;
  v->locs = l;
}

static void free_location(cselib_location *l)
{
  l->next = free_locations;
  free_locations = l;
}

static cselib_val *new_cselib_val(uint32_t number, machine_mode mode)
{
  if (number == 0)
    abort_here("cselib");
  cselib_val *v;
  if (free_values) {
    v = free_values;
    free_values = (cselib_val *) (void *) v->value_rtx;
  } else {
    v = (cselib_val *) obstack_alloc(&cselib_obstack, sizeof(cselib_val));
  }
  v->number = number;
  v->locs = nullptr;
  v->addr_list = nullptr;
  v->in_table = false;
  rtx x = alloc_rtx_node(VALUE);
  x->mode = mode;
  x->fld[0].p = v;
  v->value_rtx = x;
  return v;
}

static void free_cselib_val(cselib_val *v)
{
  while (cselib_value_list *l = v->addr_list) {
    v->addr_list = l->next;
    free_value_list(l);
  }
  v->value_rtx = (rtx) (void *) free_values;
  free_values = v;
}

static cselib_val *value_of(rtx value_rtx)
{
  return (cselib_val *) value_rtx->fld[0].p;
}

/* Registers. */

static int register_span(int regno, machine_mode mode)
{
  return regno < FIRST_PSEUDO_REGISTER ? ix86_hard_regno_nregs(regno, mode) : 1;
}

static cselib_value_list *&reg_entry(uint32_t regno)
{
  if (regno >= reg_values->allocated)
    reg_values = growable_array_resize(reg_values, regno + 1 + regno / 8);
  return *(cselib_value_list **) growable_array_at(reg_values, regno);
}

/* Binds V to register REGNO (held in MODE). */
static void bind_register(uint32_t regno, machine_mode mode, cselib_val *v)
{
  cselib_value_list *&entry = reg_entry(regno);
  if (!entry)
    growable_array_push(&used_regs, &regno);
  if (regno < (uint32_t) FIRST_PSEUDO_REGISTER && register_span(regno, mode) > widest_span)
    widest_span = register_span(regno, mode);
  entry = new_value_list(v, entry);
}

static void note_value_gains_location(cselib_val *v)
{
  if (!v->locs && v->in_table)
    dead_value_count--;
}

static void note_value_loses_location(cselib_val *v)
{
  if (!v->locs && v->in_table)
    dead_value_count++;
}

/* Hashing. */

static uint32_t low32(int64_t w)
{
  return (uint32_t) (uint64_t) w;
}

static uint32_t hash_rtx(rtx x, machine_mode mode, int create);

static uint32_t hash_operands(rtx x, int create, uint32_t h)
{
  const char *fmt = rtx_format(x->code);
  for (int i = rtx_length(x->code) - 1; i >= 0; i--) {
    switch (fmt[i]) {
    case 'e': {
      uint32_t t = hash_rtx(x->fld[i].x, VOIDmode, create);
      if (!t)
        return 0;
      h += t;
      break;
    }
    case 'E':
      for (int j = 0; j < rtx_vec_length(x, i); j++) {
        uint32_t t = hash_rtx(rtx_vec_elt(x, i, j), VOIDmode, create);
        if (!t)
          return 0;
        h += t;
      }
      break;
    case 's':
      for (const char *p = x->fld[i].s; p && *p; p++)
        h += (unsigned char) *p;
      break;
    case 'i':
      h += (uint32_t) x->fld[i].i;
      break;
    case '0': case 't':
      break;
    default:
      abort_here("cselib");
    }
  }
  return h ? h : (uint32_t) x->code + 1;
}

static uint32_t hash_constant(rtx x, machine_mode mode, uint32_t h)
{
  switch (x->code) {
  case CONST_INT:
    h += (uint32_t) mode + low32(const_int_value(x)) + 6912;
    return h ? h : 54;
  case CONST_DOUBLE:
    h += (uint32_t) x->code + (uint32_t) x->mode;
    if (x->mode != VOIDmode)
      h += low32(x->fld[2].w) + low32(x->fld[3].w);
    else
      h += low32(x->fld[1].w) + low32(x->fld[2].w);
    return h ? h : 55;
  case LABEL_REF:
    h += low32((int64_t) (uintptr_t) label_ref_label(x)) + 8576;
    return h ? h : 67;
  default:   /* SYMBOL_REF */
    h += low32((int64_t) (uintptr_t) symbol_name(x)) + 8704;
    return h ? h : 68;
  }
}

static uint32_t hash_rtx(rtx x, machine_mode mode, int create)
{
  uint32_t h = (uint32_t) x->code + (uint32_t) x->mode;
  switch (x->code) {
  case REG: case MEM: {
    cselib_val *v = cselib_find_value(x, (machine_mode) x->mode, create);
    return v ? v->number : 0;
  }
  case CONST_INT: case CONST_DOUBLE: case LABEL_REF: case SYMBOL_REF:
    return hash_constant(x, mode, h);
  case CONST_VECTOR:
    for (int j = 0; j < rtx_vec_length(x, 0); j++)
      h += hash_rtx(rtx_vec_elt(x, 0, j), (machine_mode) rtx_vec_elt(x, 0, j)->mode, 0);
    return h;
  case PRE_DEC: case PRE_INC: case POST_DEC: case POST_INC: case PRE_MODIFY:
  case POST_MODIFY: case PC: case CC0: case CALL: case UNSPEC_VOLATILE:
    return 0;
  case ASM_OPERANDS:
    if (x->volatil)
      return 0;
    break;
  default:
    break;
  }
  return hash_operands(x, create, h);
}

/* The hash table. */

static uint32_t cselib_val_hash(const void *entry)
{
  return ((const cselib_val *) entry)->number;
}

static bool bare_constant_p(rtx x)
{
  return x->code == CONST_INT || (x->code == CONST_DOUBLE && x->mode == VOIDmode);
}

static int entry_and_rtx_equal_p(const void *stored, const void *element)
{
  const cselib_val *v = (const cselib_val *) stored;
  rtx x = (rtx) element;
  if (bare_constant_p(x))
    abort_here("cselib");
  if (x->mode != v->value_rtx->mode)
    return 0;
  if (x->code == CONST && bare_constant_p(rtx_op(x, 0)))
    x = rtx_op(x, 0);
  for (cselib_location *l = v->locs; l; l = l->next)
    if (rtx_equal_for_cselib_p(l->loc, x))
      return 1;
  return 0;
}

static rtx wrap_constant(machine_mode mode, rtx x)
{
  if (!bare_constant_p(x))
    return x;
  if (mode == VOIDmode)
    abort_here("cselib");
  return make_rtx_e(CONST, mode, x);
}

static void enter_in_table(cselib_val *v, rtx key)
{
  void **slot = open_hash_slot_hashed(value_table, key, v->number, 1);
  if (open_hash_live_p(*slot))
    return;
  *slot = v;
  v->in_table = true;
}

/* Lookups. */

static cselib_val *find_register_value(rtx x, machine_mode mode, int create)
{
  uint32_t regno = (uint32_t) reg_number(x);
  for (cselib_value_list *l = reg_entry(regno); l; l = l->next)
    if (l->val->value_rtx->mode == mode)
      return l->val;
  if (!create)
    return nullptr;
  cselib_val *v = new_cselib_val(++next_value_number, (machine_mode) x->mode);
  add_location(v, x);
  bind_register(regno, mode, v);
  enter_in_table(v, x);
  return v;
}

/* V lives in memory at address value A too, through the MEM X. */
static void attach_mem_to_address(cselib_val *a, cselib_val *v, rtx x)
{
  for (cselib_location *l = v->locs; l; l = l->next)
    if (l->loc->code == MEM && mem_address(l->loc) == a->value_rtx)
      return;
  a->addr_list = new_value_list(v, a->addr_list);
  rtx mem = copy_rtx_top_level(x);
  mem_address(mem) = a->value_rtx;
  add_location(v, mem);
}

static bool untracked_mem_p(rtx x)
{
  if (x->volatil || x->mode == BLKmode)
    return true;
  mode_class_kind k = mode_class((machine_mode) x->mode);
  return flag_float_store
         && (k == MODE_CLASS_FLOAT || k == MODE_CLASS_COMPLEX_FLOAT
             || k == MODE_CLASS_VECTOR_FLOAT);
}

static cselib_val *find_mem_value(rtx x, int create)
{
  if (untracked_mem_p(x))
    return nullptr;
  cselib_val *a = cselib_find_value(mem_address(x), (machine_mode) x->mode, create);
  if (!a)
    return nullptr;
  for (cselib_value_list *l = a->addr_list; l; l = l->next)
    if (l->val->value_rtx->mode == x->mode)
      return l->val;
  if (!create)
    return nullptr;
  cselib_val *v = new_cselib_val(++next_value_number, (machine_mode) x->mode);
  attach_mem_to_address(a, v, x);
  enter_in_table(v, x);
  return v;
}

cselib_val *cselib_find_value(rtx x, machine_mode mode, int create)
{
  if (x->mode != VOIDmode)
    mode = (machine_mode) x->mode;
  if (x->code == VALUE)
    return value_of(x);
  if (x->code == REG)
    return find_register_value(x, mode, create);
  if (x->code == MEM)
    return find_mem_value(x, create);
  uint32_t h = hash_rtx(x, mode, create);
  if (!h)
    return nullptr;
  void **slot = open_hash_slot_hashed(value_table, wrap_constant(mode, x), h, create);
  if (!slot)
    return nullptr;
  if (open_hash_live_p(*slot))
    return (cselib_val *) *slot;
  cselib_val *v = new_cselib_val(h, mode);
  *slot = v;
  v->in_table = true;
  add_location(v, cselib_subst_to_values(x));
  return v;
}

/* Substitution. */

static rtx fresh_value_rtx(machine_mode mode)
{
  return new_cselib_val(++next_value_number, mode)->value_rtx;
}

static rtx substitute_operands(rtx x)
{
  rtx copy = x;
  const char *fmt = rtx_format(x->code);
  for (int i = rtx_length(x->code) - 1; i >= 0; i--) {
    if (fmt[i] == 'e') {
      rtx sub = cselib_subst_to_values(x->fld[i].x);
      if (sub != x->fld[i].x) {
        if (copy == x)
          copy = copy_rtx_top_level(x);
        copy->fld[i].x = sub;
      }
    } else if (fmt[i] == 'E' && x->fld[i].v) {
      rtx_vector *v = x->fld[i].v, *nv = nullptr;
      for (int j = 0; j < v->count; j++) {
        rtx sub = cselib_subst_to_values(v->elem[j]);
        if (sub != v->elem[j] && !nv) {
          nv = alloc_rtx_vector(v->count);
          for (int k = 0; k < j; k++)
            nv->elem[k] = v->elem[k];
        }
        if (nv)
          nv->elem[j] = sub;
      }
      if (nv) {
        if (copy == x)
          copy = copy_rtx_top_level(x);
        copy->fld[i].v = nv;
      }
    }
  }
  return copy;
}

rtx cselib_subst_to_values(rtx x)
{
  switch (x->code) {
  case CONST_INT: case CONST_DOUBLE: case CONST_VECTOR:
    return x;
  case REG:
    for (cselib_value_list *l = reg_entry((uint32_t) reg_number(x)); l; l = l->next)
      if (l->val->value_rtx->mode == x->mode)
        return l->val->value_rtx;
    abort_here("cselib");
  case MEM:
    if (cselib_val *v = find_mem_value(x, 0))
      return v->value_rtx;
    return fresh_value_rtx((machine_mode) x->mode);
  case PRE_DEC: case PRE_INC: case POST_DEC: case POST_INC: case PRE_MODIFY:
  case POST_MODIFY:
    return fresh_value_rtx((machine_mode) x->mode);
  default:
    return substitute_operands(x);
  }
}

/* Equality by value. */

static rtx value_rtx_for(rtx x)
{
  if (x->code == REG || x->code == MEM)
    if (cselib_val *v = cselib_find_value(x, (machine_mode) x->mode, 0))
      return v->value_rtx;
  return x;
}

/* Whether a computing location of VALUE_RTX's value equals Y. */
static int computed_value_equal_p(rtx value_rtx, rtx y)
{
  for (cselib_location *l = value_of(value_rtx)->locs; l; l = l->next)
    if (l->loc->code != REG && l->loc->code != MEM && rtx_equal_for_cselib_p(l->loc, y))
      return 1;
  return 0;
}

static int operands_equal_for_cselib_p(rtx x, rtx y)
{
  const char *fmt = rtx_format(x->code);
  for (int i = rtx_length(x->code) - 1; i >= 0; i--) {
    switch (fmt[i]) {
    case 'w':
      if (x->fld[i].w != y->fld[i].w)
        return 0;
      break;
    case 'i': case 'n':
      if (x->fld[i].i != y->fld[i].i)
        return 0;
      break;
    case 'E': case 'V':
      if (rtx_vec_length(x, i) != rtx_vec_length(y, i))
        return 0;
      for (int j = rtx_vec_length(x, i) - 1; j >= 0; j--)
        if (!rtx_equal_for_cselib_p(rtx_vec_elt(x, i, j), rtx_vec_elt(y, i, j)))
          return 0;
      break;
    case 'e':
      if (!rtx_equal_for_cselib_p(x->fld[i].x, y->fld[i].x))
        return 0;
      break;
    case 's': case 'S': {
      const char *a = x->fld[i].s, *b = y->fld[i].s;
      if (a != b && (!a || !b || strcmp(a, b) != 0))
        return 0;
      break;
    }
    case '0': case 't': case 'u':
      break;
    default:
      abort_here("cselib");
    }
  }
  return 1;
}

int rtx_equal_for_cselib_p(rtx x, rtx y)
{
  x = value_rtx_for(x);
  y = value_rtx_for(y);
  if (x == y)
    return 1;
  if (x->code == VALUE && y->code == VALUE)
    return value_of(x) == value_of(y);
  if (x->code == VALUE)
    return computed_value_equal_p(x, y);
  if (y->code == VALUE)
    return computed_value_equal_p(y, x);
  if (x->code != y->code || x->mode != y->mode)
    return 0;
  if (x->code == LABEL_REF)
    return label_ref_label(x) == label_ref_label(y);
  return operands_equal_for_cselib_p(x, y);
}

struct value_search {
  int only_dead;
};

static int value_mention_p(rtx *location, void *data)
{
  rtx x = *location;
  if (!x || x->code != VALUE)
    return 0;
  return !((value_search *) data)->only_dead || !value_of(x)->locs;
}

int mentions_value_p(rtx x, int only_dead)
{
  value_search s = {only_dead};
  return walk_rtx_tree(&x, value_mention_p, &s) != 0;
}

/* Invalidation. */

static void drop_register_location(cselib_val *v, int regno)
{
  for (cselib_location **p = &v->locs; *p; p = &(*p)->next)
    if ((*p)->loc->code == REG && reg_number((*p)->loc) == regno) {
      cselib_location *l = *p;
      *p = l->next;
      free_location(l);
      break;
    }
  note_value_loses_location(v);
}

void cselib_invalidate_regno(int regno, machine_mode mode)
{
  if (reload_finished && regno >= FIRST_PSEUDO_REGISTER && assigned_hard_reg
      && assigned_hard_reg[regno] >= 0)
    abort_here("cselib");
  int first = regno, last = regno;
  if (regno < FIRST_PSEUDO_REGISTER && mode != VOIDmode) {
    first = regno - widest_span < 0 ? 0 : regno - widest_span;
    last = regno + register_span(regno, mode) - 1;
  }
  for (int i = first; i <= last; i++) {
    if ((uint64_t) i >= reg_values->allocated)
      break;
    for (cselib_value_list **p = &reg_entry((uint32_t) i); *p;) {
      cselib_val *v = (*p)->val;
      machine_mode vmode = (machine_mode) v->value_rtx->mode;
      int span = i < FIRST_PSEUDO_REGISTER ? register_span(i, vmode) : 1;
      if (i + span - 1 < regno) {
        p = &(*p)->next;
        continue;
      }
      cselib_value_list *l = *p;
      *p = l->next;
      free_value_list(l);
      drop_register_location(v, i);
    }
  }
}

static int mem_location_conflict_p(rtx s, rtx y)
{
  switch (y->code) {
  case CONST_INT: case CONST_DOUBLE: case CONST_VECTOR: case CONST: case PC: case REG:
  case SCRATCH: case LABEL_REF: case SYMBOL_REF: case CC0:
    return 0;
  case MEM:
    if (s->mode == BLKmode || y->mode == BLKmode || write_after_read_conflict_p(y, s))
      return 1;
    break;
  default:
    break;
  }
  const char *fmt = rtx_format(y->code);
  for (int i = rtx_length(y->code) - 1; i >= 0; i--) {
    if (fmt[i] == 'e' && y->fld[i].x && mem_location_conflict_p(s, y->fld[i].x))
      return 1;
    if (fmt[i] == 'E')
      for (int j = 0; j < rtx_vec_length(y, i); j++)
        if (mem_location_conflict_p(s, rtx_vec_elt(y, i, j)))
          return 1;
  }
  return 0;
}

static void drop_from_address_list(cselib_val *a, cselib_val *v)
{
  for (cselib_value_list **p = &a->addr_list; *p; p = &(*p)->next)
    if ((*p)->val == v) {
      cselib_value_list *l = *p;
      *p = l->next;
      free_value_list(l);
      return;
    }
}

static int invalidate_mem_locations(void **slot, void *data)
{
  rtx s = (rtx) data;
  cselib_val *v = (cselib_val *) *slot;
  bool had = v->locs != nullptr;
  for (cselib_location **p = &v->locs; *p;) {
    rtx loc = (*p)->loc;
    if (loc->code != MEM || !mem_location_conflict_p(s, loc)) {
      p = &(*p)->next;
      continue;
    }
    if (mem_address(loc)->code == VALUE)
      drop_from_address_list(value_of(mem_address(loc)), v);
    cselib_location *l = *p;
    *p = l->next;
    free_location(l);
  }
  if (had)
    note_value_loses_location(v);
  return 1;
}

static void cselib_invalidate_memory(rtx stored)
{
  open_hash_walk(value_table, invalidate_mem_locations, stored);
}

static void cselib_invalidate_store(rtx dest)
{
  rtx d = dest;
  while (d->code == STRICT_LOW_PART || d->code == ZERO_EXTRACT || d->code == SIGN_EXTRACT
         || d->code == SUBREG)
    d = rtx_op(d, 0);
  if (d->code == REG)
    cselib_invalidate_regno(reg_number(d), (machine_mode) d->mode);
  else if (d->code == MEM)
    cselib_invalidate_memory(d);
  if (dest->code == MEM && operand_is_push(dest, (machine_mode) dest->mode))
    cselib_invalidate_regno(STACK_POINTER_REGNUM, DImode);
}

static void invalidate_store_callback(rtx dest, rtx, void *)
{
  cselib_invalidate_store(dest);
}

/* Pruning. */

static int prune_locations(void **slot, void *)
{
  cselib_val *v = (cselib_val *) *slot;
  bool had = v->locs != nullptr;
  for (cselib_location **p = &v->locs; *p;) {
    if (!mentions_value_p((*p)->loc, 1)) {
      p = &(*p)->next;
      continue;
    }
    cselib_location *l = *p;
    *p = l->next;
    free_location(l);
  }
  if (had && !v->locs) {
    dead_value_count++;
    values_became_dead = true;
  }
  return 1;
}

static int discard_dead_value(void **slot, void *)
{
  cselib_val *v = (cselib_val *) *slot;
  if (v->locs)
    return 1;
  open_hash_clear_slot(value_table, slot);
  free_cselib_val(v);
  dead_value_count--;
  return 1;
}

static void remove_useless_values(void)
{
  do {
    values_became_dead = false;
    open_hash_walk(value_table, prune_locations, nullptr);
  } while (values_became_dead);
  open_hash_walk(value_table, discard_dead_value, nullptr);
  if (dead_value_count != 0)
    abort_here("cselib");
}

/* Reset, setup and teardown. */

static void cselib_reset_tables(bool all)
{
  if (all) {
    memset(growable_array_at(reg_values, 0), 0, reg_values->allocated * sizeof(void *));
  } else {
    for (uint64_t i = 0; i < used_regs->in_use; i++)
      reg_entry(*(uint32_t *) growable_array_at(used_regs, i)) = nullptr;
  }
  widest_span = 0;
  used_regs->in_use = 0;
  open_hash_empty(value_table);
  obstack_free(&cselib_obstack, cselib_base);
  cselib_base = obstack_alloc(&cselib_obstack, 0);
  free_values = nullptr;
  free_locations = nullptr;
  free_value_lists = nullptr;
  dead_value_count = 0;
  next_value_number = 0;
}

void cselib_setup(void)
{
  if (!cselib_ready) {
    obstack_init_default(&cselib_obstack);
    cselib_base = obstack_alloc(&cselib_obstack, 0);
    cselib_ready = true;
  }
  all_memory_rtx = make_mem_rtx(BLKmode, const0_rtx());
  uint64_t count = current_emission_state ? (uint64_t) reg_number_limit() : FIRST_PSEUDO_REGISTER;
  reg_values = growable_array_create(count, sizeof(cselib_value_list *), "reg_values");
  used_regs = growable_array_create(count, sizeof(uint32_t), "used_regs");
  value_table = open_hash_create(31, cselib_val_hash, entry_and_rtx_equal_p, nullptr);
  cselib_reset_tables(true);
}

void cselib_teardown(void)
{
  cselib_reset_tables(false);
  free(reg_values);
  free(used_regs);
  open_hash_destroy(value_table);
  reg_values = used_regs = nullptr;
  value_table = nullptr;
  all_memory_rtx = nullptr;
}

/* Scanning. */

struct noted_set {
  rtx dest;
  cselib_val *src_value;
  cselib_val *addr_value;
};

static void bind_set(const noted_set &s)
{
  cselib_val *v = s.src_value;
  if (!v || has_side_effects_p(s.dest))
    return;
  if (s.dest->code == REG) {
    note_value_gains_location(v);
    bind_register((uint32_t) reg_number(s.dest), (machine_mode) s.dest->mode, v);
    add_location(v, s.dest);
  } else if (s.dest->code == MEM && s.addr_value) {
    note_value_gains_location(v);
    attach_mem_to_address(s.addr_value, v, s.dest);
  }
}

static void look_up_set(rtx set, rtx cond, std::vector<noted_set> &sets)
{
  rtx dest = set_dest(set);
  if (dest->code == STRICT_LOW_PART)
    dest = rtx_op(dest, 0);
  if (dest->code != REG && dest->code != MEM)
    return;
  rtx src = set_src(set);
  if (cond)
    src = make_rtx_eee(IF_THEN_ELSE, (machine_mode) src->mode, cond, src, dest);
  noted_set n = {dest, cselib_find_value(src, (machine_mode) dest->mode, 1), nullptr};
  if (dest->code == MEM)
    n.addr_value = cselib_find_value(mem_address(dest), DImode, 1);
  sets.push_back(n);
}

static void cselib_note_insn_sets(rtx insn)
{
  rtx pattern = insn_pattern(insn), body = pattern, cond = nullptr;
  if (body->code == COND_EXEC) {
    cond = rtx_op(body, 0);
    body = rtx_op(body, 1);
  }
  std::vector<noted_set> sets;
  if (body->code == SET) {
    look_up_set(body, cond, sets);
  } else if (body->code == PARALLEL) {
    for (int i = rtx_vec_length(body, 0) - 1; i >= 0; i--)
      if (rtx_vec_elt(body, 0, i)->code == SET)
        look_up_set(rtx_vec_elt(body, 0, i), cond, sets);
  }
  for_each_store(pattern, invalidate_store_callback, nullptr);
  for (const noted_set &s : sets)
    bind_set(s);
}

static bool resets_tables_p(rtx insn)
{
  if (insn->code == CODE_LABEL)
    return true;
  if (insn->code == CALL_INSN && lookup_insn_note(insn, REG_SETJMP, nullptr))
    return true;
  return insn->code == INSN && insn_pattern(insn)->code == ASM_OPERANDS
         && insn_pattern(insn)->volatil;
}

void cselib_scan_insn(rtx insn)
{
  setting_insn = insn;
  if (resets_tables_p(insn)) {
    cselib_reset_tables(false);
    setting_insn = nullptr;
    return;
  }
  if (!rtl_insn_code_p(insn)) {
    setting_insn = nullptr;
    return;
  }
  if (insn->code == CALL_INSN) {
    for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++)
      if (call_used_register_flags[r])
        cselib_invalidate_regno(r, VOIDmode);
    if (!insn->unchanging)
      cselib_invalidate_memory(all_memory_rtx);
  }
  cselib_note_insn_sets(insn);
  if (insn->code == CALL_INSN)
    for (rtx l = call_usage(insn); l; l = list_next(l))
      if (list_value(l)->code == CLOBBER)
        cselib_invalidate_store(rtx_op(list_value(l), 0));
  setting_insn = nullptr;
  if (dead_value_count > 32)
    remove_useless_values();
}
