/* rtl/emit-rtl.cc: the shared constants and registers, pseudo registers,
   labels and their numbering, and the one-time and per-function set-up
   of the RTL layer. */
#include "rtl/rtl.h"
#include "base/base.h"
#include "rtl/rtl-internal.h"

rtx shared_register_rtxes[SHARED_REGISTER_COUNT];
rtx static_chain_rtxes[2];
rtx pic_register_rtx;
rtx structure_value_rtxes[2];
rtx small_const_ints[SMALL_CONST_INT_MAX - SMALL_CONST_INT_MIN + 1];
rtx medium_const_ints[2 * MEDIUM_CONST_INT_LIMIT + 1];
rtx true_value_rtx;
rtx mode_constants[3][MAX_MACHINE_MODE];
ereal_value real_constants[4];
machine_mode byte_machine_mode = QImode;
machine_mode word_machine_mode = DImode;
machine_mode pointer_machine_mode = DImode;
open_hash_table *const_int_table;

emission_state *current_emission_state;
int &pseudo_creation_closed = no_new_pseudos;
int &complex_pseudos_as_pairs = complex_pairs_allowed;
int &function_value_flag_matters = function_value_regs_distinct;
int32_t next_label_number = 1;
int32_t recorded_label_limit, recorded_label_base;

/* Integer constants. */

static uint32_t const_int_hash(const void *entry)
{
  return (uint32_t) const_int_value((rtx) entry);
}

/* The element looked up is the address of a 64-bit value. */
static int const_int_equal(const void *stored, const void *element)
{
  return const_int_value((rtx) stored) == *(const int64_t *) element;
}

/* The medium range holds nearly all the other integers a function uses
   (at -O0 mostly its frame offsets): an array slot is read instead of the
   table being searched.  A value has its node in one of the three places
   only, so sharing is as before. */
rtx make_shared_const_int(int64_t value)
{
  if (value >= SMALL_CONST_INT_MIN && value <= SMALL_CONST_INT_MAX)
    return small_const_ints[value - SMALL_CONST_INT_MIN];
  if (value >= -MEDIUM_CONST_INT_LIMIT && value <= MEDIUM_CONST_INT_LIMIT) {
    rtx *medium = &medium_const_ints[value + MEDIUM_CONST_INT_LIMIT];
    if (!*medium)
      *medium = make_rtx_w(CONST_INT, VOIDmode, value);
#if ZORB_CHECKING
    if ((*medium)->code != CONST_INT || const_int_value(*medium) != value)
      rtl_abort("emit-rtl");
#endif
    return *medium;
  }
  void **slot = open_hash_slot_hashed(const_int_table, &value,
                                      (uint32_t) value, 1);
  if (!*slot)
    *slot = make_rtx_w(CONST_INT, VOIDmode, value);
  return (rtx) *slot;
}

rtx make_const_int_in_mode(int64_t value, machine_mode mode)
{
  return make_shared_const_int(sign_extend_to_mode_width(value, mode));
}

rtx new_const_double(machine_mode mode, int64_t low, int64_t high)
{
  return make_rtx_0www(CONST_DOUBLE, mode, low, high, 0);
}

rtx gen_const_vector_0(machine_mode mode)
{
  int units = mode_bytes(mode) / mode_unit_bytes(mode);
  rtx zero = mode_constants[0][mode_component(mode)];
  if (!zero)
    rtl_abort("emit-rtl");
  rtx_vector *v = alloc_rtx_vector(units);
  for (int i = 0; i < units; i++)
    v->elem[i] = zero;
  return make_rtx_E(CONST_VECTOR, mode, v);
}

/* Registers. */

rtx fresh_reg_rtx(machine_mode mode, int regno)
{
  rtx x = make_rtx_i0(REG, mode, regno);
  reg_original_number(x) = regno;
  return x;
}

rtx reg_rtx_for_regno(machine_mode mode, int regno)
{
  if (mode == DImode && !reload_running)
    switch (regno) {
    case FRAME_POINTER_REGNUM:
      return frame_pointer_rtx();
    case HARD_FRAME_POINTER_REGNUM:
      return hard_frame_pointer_rtx();
    case ARG_POINTER_REGNUM:
      return arg_pointer_rtx();
    case STACK_POINTER_REGNUM:
      return stack_pointer_rtx();
    default:
      break;
    }
  return fresh_reg_rtx(mode, regno);
}

/* Doubles the three per-register arrays, clearing the new halves. */
static void grow_register_arrays(emission_state *state)
{
  int old = state->regno_capacity, size = old * 2;
  state->regno_pointer_align =
      (uint8_t *) realloc_or_exit(state->regno_pointer_align, size);
  memset(state->regno_pointer_align + old, 0, size - old);
  state->regno_decl =
      (tree *) realloc_or_exit(state->regno_decl, size * sizeof(tree));
  memset(state->regno_decl + old, 0, (size - old) * sizeof(tree));
  state->regno_reg =
      (rtx *) realloc_or_exit(state->regno_reg, size * sizeof(rtx));
  memset(state->regno_reg + old, 0, (size - old) * sizeof(rtx));
  state->regno_capacity = size;
}

void reserve_register_numbers(int limit)
{
  emission_state *state = current_emission_state;
  while (state->regno_capacity <= limit)
    grow_register_arrays(state);
  if (state->next_regno < limit)
    state->next_regno = limit;
}

rtx gen_reg_rtx(machine_mode mode)
{
  if (pseudo_creation_closed)
    rtl_abort("emit-rtl");
  mode_class_kind mclass = mode_class(mode);
  if (complex_pseudos_as_pairs
      && (mclass == MODE_CLASS_COMPLEX_FLOAT
          || mclass == MODE_CLASS_COMPLEX_INT)) {
    machine_mode part = mode_of_size_in_class(
        8 * mode_unit_bytes(mode),
        mclass == MODE_CLASS_COMPLEX_FLOAT ? MODE_CLASS_FLOAT
                                           : MODE_CLASS_INT);
    rtx real = gen_reg_rtx(part);
    rtx imag = gen_reg_rtx(part);
    return make_rtx_ee(CONCAT, mode, real, imag);
  }
  emission_state *state = current_emission_state;
  if (state->next_regno == state->regno_capacity)
    grow_register_arrays(state);
  rtx reg = fresh_reg_rtx(mode, state->next_regno);
  state->regno_reg[state->next_regno++] = reg;
  return reg;
}

void mark_user_reg(rtx x)
{
  if (x->code == CONCAT) {
    rtx_op(x, 0)->volatil = 1;
    rtx_op(x, 1)->volatil = 1;
  } else if (x->code == REG) {
    x->volatil = 1;
  } else {
    rtl_abort("emit-rtl");
  }
}

void set_reg_pointer_align(rtx reg, unsigned align)
{
  uint8_t &recorded =
      current_emission_state->regno_pointer_align[reg_number(reg)];
  if (!reg->frame_related) {
    reg->frame_related = 1;
    if (align)
      recorded = (uint8_t) align;
  } else if (align && align < recorded) {
    recorded = (uint8_t) align;
  }
}

int reg_number_limit(void)
{
  return current_emission_state->next_regno;
}

rtx shield_value_from_store(rtx x, rtx destination)
{
  rtx dest = destination;
  while (dest->code == SUBREG || dest->code == STRICT_LOW_PART
         || dest->code == SIGN_EXTEND || dest->code == ZERO_EXTEND)
    dest = rtx_op(dest, 0);
  bool copy = false;
  if (dest->code == MEM)
    copy = !constant_rtx_p(x) && x->code != REG && x->code != SUBREG;
  else if (dest->code == REG)
    copy = reg_number(dest) < FIRST_VIRTUAL_REGNO
           || rtx_mentioned_in_p(dest, x);
  if (!copy)
    return x;
  rtx temp = gen_reg_rtx(rtx_mode_of(x));
  rtl_upper_services->emit_move_insn(temp, x);
  return temp;
}

/* Labels. */

rtx new_code_label(void)
{
  return make_rtx_iuu00iss(CODE_LABEL, VOIDmode, 0, nullptr, nullptr,
                           next_label_number++, nullptr, nullptr);
}

int label_number_limit(void)
{
  if (recorded_label_limit && recorded_label_base == next_label_number)
    return recorded_label_limit;
  return next_label_number;
}

int function_first_label_number(void)
{
  return current_emission_state->first_label_number;
}

void set_label_number_range(int first, int last)
{
  recorded_label_base = next_label_number;
  current_emission_state->first_label_number = first;
  recorded_label_limit = last;
}

void set_last_label_number(int last)
{
  recorded_label_base = next_label_number;
  recorded_label_limit = last;
}

void reset_label_number_record(void)
{
  recorded_label_limit = 0;
}

void count_label_references(rtx pattern)
{
  if (pattern->code == LABEL_REF) {
    label_use_count(label_ref_label(pattern))++;
    return;
  }
  const char *format = rtx_format_table[pattern->code];
  for (int i = rtx_length_table[pattern->code] - 1; i >= 0; i--)
    if (format[i] == 'e' && pattern->fld[i].x)
      count_label_references(pattern->fld[i].x);
    else if (format[i] == 'E')
      for (int j = rtx_vec_length(pattern, i) - 1; j >= 0; j--)
        if (rtx_vec_elt(pattern, i, j))
          count_label_references(rtx_vec_elt(pattern, i, j));
}

/* Set-up. */

/* The per-mode constants of one row (one step of the set-up). */
static void make_mode_constant_row(int row)
{
  ereal_value value = real_constants[row];
  for (machine_mode m = mode_class_narrowest[MODE_CLASS_FLOAT]; m != VOIDmode;
       m = mode_wider(m)) {
    int64_t words[3];
    memcpy(words, &value, sizeof words);
    mode_constants[row][m] =
        make_rtx_0www(CONST_DOUBLE, m, words[0], words[1], words[2]);
  }
  rtx c = small_const_ints[row - SMALL_CONST_INT_MIN];
  mode_constants[row][VOIDmode] = c;
  for (machine_mode m = QImode; m != VOIDmode; m = mode_wider(m))
    mode_constants[row][m] = c;
  for (machine_mode m = PQImode; m != VOIDmode; m = mode_wider(m))
    mode_constants[row][m] = c;
}

static void make_mode_constants(void)
{
  for (int row = 0; row < 3; row++)
    make_mode_constant_row(row);
  for (machine_mode m = V2QImode; m != VOIDmode; m = mode_wider(m))
    mode_constants[0][m] = gen_const_vector_0(m);
  for (machine_mode m = V2SFmode; m != VOIDmode; m = mode_wider(m))
    mode_constants[0][m] = gen_const_vector_0(m);
  for (machine_mode m = CCmode; m <= CCFPUmode; m = (machine_mode) (m + 1))
    mode_constants[0][m] = const0_rtx();
  mode_constants[0][BImode] = const0_rtx();
  mode_constants[1][BImode] = const1_rtx();
}

static void make_shared_registers(void)
{
  shared_register_rtxes[SHARED_PC] = gen_rtx(PC, VOIDmode);
  shared_register_rtxes[SHARED_CC0] = gen_rtx(CC0, VOIDmode);
  static const int numbers[] = {
    STACK_POINTER_REGNUM, FRAME_POINTER_REGNUM, HARD_FRAME_POINTER_REGNUM,
    ARG_POINTER_REGNUM, 53, 54, 55, 56, 57};
  for (int i = 0; i < 9; i++)
    if (!shared_register_rtxes[SHARED_STACK_POINTER + i])
      shared_register_rtxes[SHARED_STACK_POINTER + i] =
          fresh_reg_rtx(DImode, numbers[i]);
}

void init_shared_rtl_constants(int line_numbers_wanted)
{
  const_int_table = open_hash_create(37, const_int_hash, const_int_equal,
                                     nullptr);
  mem_attributes_table = open_hash_create(37, mem_attributes_hash,
                                          mem_attributes_equal, nullptr);
  line_notes_suppressed = !line_numbers_wanted;
  byte_machine_mode = mode_of_size_in_class(8, MODE_CLASS_INT);
  word_machine_mode = mode_of_size_in_class(64, MODE_CLASS_INT);
  machine_mode double_mode = mode_of_size_in_class(64, MODE_CLASS_FLOAT);
  pointer_machine_mode = mode_of_size_in_class(64, MODE_CLASS_INT);
  make_shared_registers();
  for (int v = SMALL_CONST_INT_MIN; v <= SMALL_CONST_INT_MAX; v++)
    small_const_ints[v - SMALL_CONST_INT_MIN] =
        make_rtx_w(CONST_INT, VOIDmode, v);
  for (rtx &medium : medium_const_ints)
    medium = nullptr;
  true_value_rtx = const1_rtx();
  static const char *const texts[4] = {"0", "1", "2", "-1"};
  for (int i = 0; i < 4; i++)
    real_constants[i] = real_parse_for_mode(texts[i], double_mode);
  make_mode_constants();
  structure_value_rtxes[0] = structure_value_rtxes[1] = nullptr;
  static_chain_rtxes[0] = static_chain_rtxes[1] =
      reg_rtx_for_regno(DImode, STATIC_CHAIN_REGNUM);
  register_rtl_roots();
}

void install_virtual_reg_rtxes(emission_state *state)
{
  for (int i = 0; i < 5; i++)
    state->regno_reg[FIRST_VIRTUAL_REGNO + i] =
        shared_register_rtxes[SHARED_VIRTUAL_INCOMING_ARGS + i];
}

void init_function_emission_state(void)
{
  emission_state *state =
      (emission_state *) calloc_or_exit(1, sizeof(emission_state));
  current_emission_state = state;
  state->next_uid = 1;
  state->next_regno = FIRST_PSEUDO_REGNO;
  state->first_label_number = next_label_number;
  recorded_label_limit = 0;
  state->regno_capacity = FIRST_PSEUDO_REGNO + 100;
  state->regno_pointer_align =
      (uint8_t *) calloc_or_exit(state->regno_capacity, 1);
  state->regno_decl = (tree *) calloc_or_exit(state->regno_capacity,
                                              sizeof(tree));
  state->regno_reg = (rtx *) calloc_or_exit(state->regno_capacity,
                                            sizeof(rtx));
  install_virtual_reg_rtxes(state);
  for (int i = SHARED_STACK_POINTER; i < SHARED_REGISTER_COUNT; i++) {
    rtx reg = shared_register_rtxes[i];
    reg->frame_related = 1;
    state->regno_pointer_align[reg_number(reg)] = 64;
  }
}

void free_emission_state(void)
{
  emission_state *state = current_emission_state;
  if (!state)
    return;
  free(state->regno_pointer_align);
  free(state->regno_decl);
  free(state->regno_reg);
  while (state->sequence_stack) {
    sequence_stack_entry *next = state->sequence_stack->next;
    free(state->sequence_stack);
    state->sequence_stack = next;
  }
  free(state);
  current_emission_state = nullptr;
}
