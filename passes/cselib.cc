/* passes/cselib.cc: value numbering within a block: the value records and
   their storage, hashing, lookup, substitution and equality by value. */
#include "passes/cselib-internal.h"
#include "base/base.h"
#include "base/flag-options.h"

rtx all_memory_rtx;
cselib_state_record cselib_state;

static obstack cselib_obstack;
static char *cselib_start_mark;
static cselib_val *free_values;
static cselib_location *free_locations;
static cselib_value_list *free_value_lists;

cselib_value_list *&reg_values_entry(int regno)
{
  if (regno < 0)
    abort_here("cselib");
  /* Registers made after set-up get entries of their own. */
  if ((uint64_t) regno >= cselib_state.reg_values->allocated)
    cselib_state.reg_values = growable_array_resize(cselib_state.reg_values, regno + 1);
  return *(cselib_value_list **) growable_array_at(cselib_state.reg_values, regno);
}

int cselib_span(int regno, machine_mode mode)
{
  if (regno >= FIRST_PSEUDO_REGISTER || mode == VOIDmode)
    return 1;
  return ix86_hard_regno_nregs(regno, mode);
}

/* Storage: free lists over one obstack, released as a whole by a reset. */
static void *cselib_alloc(size_t bytes) { return obstack_alloc(&cselib_obstack, bytes); }

static cselib_val *new_cselib_val(uint32_t number, machine_mode mode)
{
  if (number == 0)
    abort_here("cselib");
  cselib_val *v = free_values;
  if (v)
    free_values = v->next_free;
  else
    v = (cselib_val *) cselib_alloc(sizeof *v);
  v->number = number;
  v->value_rtx = make_rtx_0(VALUE, mode);
  v->value_rtx->fld[0].p = v;
  v->locations = nullptr;
  v->addresses = nullptr;
  v->in_table = false;
  return v;
}

cselib_val *new_sequence_value(machine_mode mode)
{
  return new_cselib_val(++cselib_state.sequence, mode);
}

void free_cselib_val(cselib_val *v)
{
  while (cselib_value_list *l = v->addresses) {
    v->addresses = l->next;
    free_value_list(l);
  }
  v->next_free = free_values;
  free_values = v;
}

void add_cselib_location(cselib_val *v, rtx loc)
{
  cselib_location *l = free_locations;
  if (l)
    free_locations = l->next;
  else
    l = (cselib_location *) cselib_alloc(sizeof *l);
  if (!v->locations && v->in_table)
    cselib_state.dead_count--;
  l->loc = loc;
  l->setting_insn = cselib_state.setting_insn;
  l->next = v->locations;
  v->locations = l;
}

/* Unlinks *LINK and counts V dead when that was its last location. */
void remove_cselib_location(cselib_val *v, cselib_location **link)
{
  cselib_location *l = *link;
  *link = l->next;
  l->next = free_locations;
  free_locations = l;
  if (!v->locations && v->in_table) {
    cselib_state.dead_count++;
    cselib_state.values_became_dead = true;
  }
}

cselib_value_list *new_value_list(cselib_val *v, cselib_value_list *next)
{
  cselib_value_list *l = free_value_lists;
  if (l)
    free_value_lists = l->next;
  else
    l = (cselib_value_list *) cselib_alloc(sizeof *l);
  l->value = v;
  l->next = next;
  return l;
}

void free_value_list(cselib_value_list *l)
{
  l->next = free_value_lists;
  free_value_lists = l;
}

void cselib_release_storage(void)
{
  obstack_free(&cselib_obstack, cselib_start_mark);
  cselib_start_mark = (char *) obstack_alloc(&cselib_obstack, 0);
  free_values = nullptr;
  free_locations = nullptr;
  free_value_lists = nullptr;
}

void cselib_storage_once(void)
{
  if (all_memory_rtx)
    return;
  obstack_init_default(&cselib_obstack);
  cselib_start_mark = (char *) obstack_alloc(&cselib_obstack, 0);
  all_memory_rtx = make_mem_rtx(BLKmode, const0_rtx());
  kol_register_rtx_root(&all_memory_rtx, 1);
}

/* Hashing: 0 means the rtx cannot be hashed. */
static uint32_t hash_rtx(rtx x, machine_mode mode, int create);

static uint32_t hash_operands(rtx x, uint32_t h, int create)
{
  const char *fmt = rtx_format(x->code);
  for (int i = rtx_length(x->code) - 1; i >= 0; i--) {
    switch (fmt[i]) {
    case 'e': {
      if (!rtx_op(x, i))
        break;
      uint32_t t = hash_rtx(rtx_op(x, i), VOIDmode, create);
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
    case 's': case 'S':
      if (const char *p = rtx_str_op(x, i))
        for (; *p; p++)
          h += (unsigned char) *p;
      break;
    case 'i': case 'n':
      h += (uint32_t) rtx_int_op(x, i);
      break;
    case 'w':
      h += (uint32_t) rtx_wide_op(x, i);
      break;
    case '0': case 't':
      break;
    default:
      abort_here("cselib");
    }
  }
  return h ? h : (uint32_t) x->code + 1;
}

static uint32_t nonzero_or(uint32_t h, uint32_t fallback) { return h ? h : fallback; }

static uint32_t hash_rtx(rtx x, machine_mode mode, int create)
{
  uint32_t h = (uint32_t) x->code + (uint32_t) rtx_mode_of(x);
  switch (x->code) {
  case REG: case MEM: {
    cselib_val *v = cselib_find_value(x, rtx_mode_of(x), create);
    return v ? v->number : 0;
  }
  case CONST_INT:
    return nonzero_or(h + (uint32_t) mode + (uint32_t) const_int_value(x) + 6912, 54);
  case CONST_DOUBLE:
    h += h;
    if (rtx_mode_of(x) != VOIDmode)
      h += (uint32_t) const_double_word(x, 1) + (uint32_t) const_double_word(x, 2);
    else
      h += (uint32_t) const_double_word(x, 0) + (uint32_t) const_double_word(x, 1);
    return nonzero_or(h, 55);
  case CONST_VECTOR:
    for (int j = 0; j < rtx_vec_length(x, 0); j++) {
      rtx e = rtx_vec_elt(x, 0, j);
      h += hash_rtx(e, rtx_mode_of(e), 0);
    }
    return h;
  case LABEL_REF:
    return nonzero_or(h + (uint32_t) (uintptr_t) label_ref_label(x) + 8576, 67);
  case SYMBOL_REF:
    return nonzero_or(h + (uint32_t) (uintptr_t) symbol_name(x) + 8704, 68);
  case PRE_DEC: case PRE_INC: case POST_DEC: case POST_INC: case PRE_MODIFY:
  case POST_MODIFY: case PC: case CC0: case CALL: case UNSPEC_VOLATILE:
    return 0;
  case ASM_OPERANDS:
    if (x->volatil)
      return 0;
    return hash_operands(x, h, create);
  default:
    return hash_operands(x, h, create);
  }
}

/* Hash-table keys: integer constants carry their mode in a CONST. */
static rtx wrap_constant(machine_mode mode, rtx x)
{
  if (x->code != CONST_INT && !(x->code == CONST_DOUBLE && rtx_mode_of(x) == VOIDmode))
    return x;
  if (mode == VOIDmode)
    abort_here("cselib");
  return make_rtx_e(CONST, mode, x);
}

uint32_t cselib_val_hash(const void *entry)
{
  return ((const cselib_val *) entry)->number;
}

/* A null key matches nothing: register and memory values are entered
   under fresh slots. */
int entry_and_rtx_equal_p(const void *entry, const void *key)
{
  const cselib_val *v = (const cselib_val *) entry;
  rtx x = (rtx) key;
  if (!x)
    return 0;
  if (x->code == CONST_INT || (x->code == CONST_DOUBLE && rtx_mode_of(x) == VOIDmode))
    abort_here("cselib");
  if (rtx_mode_of(x) != rtx_mode_of(v->value_rtx))
    return 0;
  if (x->code == CONST
      && (rtx_op(x, 0)->code == CONST_INT || rtx_op(x, 0)->code == CONST_DOUBLE))
    x = rtx_op(x, 0);
  for (cselib_location *l = v->locations; l; l = l->next)
    if (rtx_equal_for_cselib_p(l->loc, x))
      return 1;
  return 0;
}

void enter_fresh_value(cselib_val *v)
{
  void **slot = open_hash_slot_hashed(cselib_state.table, nullptr, v->number, 1);
  *slot = v;
  v->in_table = true;
}

/* Lookup. */
static cselib_val *find_reg_value(rtx x, machine_mode mode, int create)
{
  int r = reg_number(x);
  cselib_value_list *&entry = reg_values_entry(r);
  for (cselib_value_list *l = entry; l; l = l->next)
    if (rtx_mode_of(l->value->value_rtx) == mode)
      return l->value;
  if (!create)
    return nullptr;
  if (r < FIRST_PSEUDO_REGISTER && cselib_span(r, mode) > cselib_state.widest_span)
    cselib_state.widest_span = cselib_span(r, mode);
  cselib_val *v = new_sequence_value(rtx_mode_of(x));
  add_cselib_location(v, x);
  if (!entry)
    note_used_reg(r);
  entry = new_value_list(v, entry);
  enter_fresh_value(v);
  return v;
}

void attach_mem_to_address(cselib_val *address, cselib_val *v, rtx x)
{
  for (cselib_location *l = v->locations; l; l = l->next)
    if (l->loc->code == MEM && mem_address(l->loc) == address->value_rtx)
      return;
  note_mem_location(v, x);
  address->addresses = new_value_list(v, address->addresses);
  rtx mem = copy_rtx_top_level(x);
  mem_address(mem) = address->value_rtx;
  add_cselib_location(v, mem);
}

static bool untracked_mem_p(rtx x)
{
  machine_mode m = rtx_mode_of(x);
  mode_class_kind c = mode_class(m);
  return x->volatil || m == BLKmode
         || (flag_float_store
             && (c == MODE_CLASS_FLOAT || c == MODE_CLASS_COMPLEX_FLOAT
                 || c == MODE_CLASS_VECTOR_FLOAT));
}

static cselib_val *find_mem_value(rtx x, int create)
{
  if (untracked_mem_p(x))
    return nullptr;
  machine_mode mode = rtx_mode_of(x);
  cselib_val *address = cselib_find_value(mem_address(x), mode, create);
  if (!address)
    return nullptr;
  for (cselib_value_list *l = address->addresses; l; l = l->next)
    if (rtx_mode_of(l->value->value_rtx) == mode)
      return l->value;
  if (!create)
    return nullptr;
  cselib_val *v = new_sequence_value(mode);
  attach_mem_to_address(address, v, x);
  enter_fresh_value(v);
  return v;
}

cselib_val *cselib_find_value(rtx x, machine_mode mode, int create)
{
  if (rtx_mode_of(x) != VOIDmode)
    mode = rtx_mode_of(x);
  switch (x->code) {
  case VALUE:
    return cselib_val_of(x);
  case REG:
    return find_reg_value(x, mode, create);
  case MEM:
    return find_mem_value(x, create);
  default:
    break;
  }
  uint32_t h = hash_rtx(x, mode, create);
  if (!h)
    return nullptr;
  void **slot = open_hash_slot_hashed(cselib_state.table, wrap_constant(mode, x), h, create);
  if (!slot)
    return nullptr;
  if (open_hash_live_p(*slot))
    return (cselib_val *) *slot;
  cselib_val *v = new_cselib_val(h, mode);
  add_cselib_location(v, cselib_subst_to_values(x));
  *slot = v;
  v->in_table = true;
  return v;
}

/* Substitution. */
static rtx substitute_vector(rtx x, rtx copy, int i)
{
  int n = rtx_vec_length(x, i);
  rtx_vector *fresh = nullptr;
  for (int j = 0; j < n; j++) {
    rtx e = rtx_vec_elt(x, i, j);
    rtx t = cselib_subst_to_values(e);
    if (t != e && !fresh) {
      if (!copy)
        copy = copy_rtx_top_level(x);
      fresh = alloc_rtx_vector(n);
      for (int k = 0; k < j; k++)
        fresh->elem[k] = rtx_vec_elt(x, i, k);
      rtx_vec_op(copy, i) = fresh;
    }
    if (fresh)
      fresh->elem[j] = t;
  }
  return copy;
}

rtx cselib_subst_to_values(rtx x)
{
  switch (x->code) {
  case CONST_INT: case CONST_DOUBLE: case CONST_VECTOR:
    return x;
  case REG:
    for (cselib_value_list *l = reg_values_entry(reg_number(x)); l; l = l->next)
      if (rtx_mode_of(l->value->value_rtx) == rtx_mode_of(x))
        return l->value->value_rtx;
    abort_here("cselib");
  case MEM:
    if (cselib_val *v = find_mem_value(x, 0))
      return v->value_rtx;
    return new_sequence_value(rtx_mode_of(x))->value_rtx;
  case PRE_DEC: case PRE_INC: case POST_DEC: case POST_INC: case PRE_MODIFY:
  case POST_MODIFY:
    return new_sequence_value(rtx_mode_of(x))->value_rtx;
  default:
    break;
  }
  rtx copy = nullptr;
  const char *fmt = rtx_format(x->code);
  for (int i = rtx_length(x->code) - 1; i >= 0; i--) {
    if (fmt[i] == 'e' && rtx_op(x, i)) {
      rtx t = cselib_subst_to_values(rtx_op(x, i));
      if (t != rtx_op(x, i)) {
        if (!copy)
          copy = copy_rtx_top_level(x);
        rtx_op(copy, i) = t;
      }
    } else if (fmt[i] == 'E') {
      copy = substitute_vector(x, copy, i);
    }
  }
  return copy ? copy : x;
}

/* Equality by value. */
static rtx value_or_self(rtx x)
{
  if (x->code == REG || x->code == MEM)
    if (cselib_val *v = cselib_find_value(x, rtx_mode_of(x), 0))
      return v->value_rtx;
  return x;
}

static int value_equal_to_p(rtx value, rtx y)
{
  for (cselib_location *l = cselib_val_of(value)->locations; l; l = l->next)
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
      if (rtx_wide_op(x, i) != rtx_wide_op(y, i))
        return 0;
      break;
    case 'i': case 'n':
      if (rtx_int_op(x, i) != rtx_int_op(y, i))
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
      if (!rtx_op(x, i) || !rtx_op(y, i)) {
        if (rtx_op(x, i) != rtx_op(y, i))
          return 0;
      } else if (!rtx_equal_for_cselib_p(rtx_op(x, i), rtx_op(y, i))) {
        return 0;
      }
      break;
    case 's': case 'S': {
      const char *a = rtx_str_op(x, i), *b = rtx_str_op(y, i);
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
  x = value_or_self(x);
  y = value_or_self(y);
  if (x == y)
    return 1;
  if (x->code == VALUE && y->code == VALUE)
    return cselib_val_of(x) == cselib_val_of(y);
  if (x->code == VALUE)
    return value_equal_to_p(x, y);
  if (y->code == VALUE)
    return value_equal_to_p(y, x);
  if (x->code != y->code || rtx_mode_of(x) != rtx_mode_of(y))
    return 0;
  if (x->code == LABEL_REF)
    return label_ref_label(x) == label_ref_label(y);
  return operands_equal_for_cselib_p(x, y);
}

int mentions_value_p(rtx x, int only_dead)
{
  if (!x)
    return 0;
  if (x->code == VALUE)
    return !only_dead || !cselib_val_of(x)->locations;
  const char *fmt = rtx_format(x->code);
  for (int i = rtx_length(x->code) - 1; i >= 0; i--) {
    if (fmt[i] == 'e' && mentions_value_p(rtx_op(x, i), only_dead))
      return 1;
    if (fmt[i] == 'E')
      for (int j = rtx_vec_length(x, i) - 1; j >= 0; j--)
        if (mentions_value_p(rtx_vec_elt(x, i, j), only_dead))
          return 1;
  }
  return 0;
}

int mentions_cselib_value_p(rtx x)
{
  return mentions_value_p(x, 0);
}
