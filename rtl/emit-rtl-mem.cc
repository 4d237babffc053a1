/* rtl/emit-rtl-mem.cc: the interned memory attributes of MEMs and the
   operations that derive a MEM from another (new mode, new address,
   constant or variable offset) while keeping the attributes right. */
#include "rtl/rtl.h"
#include "base/base.h"
#include "rtl/rtl-internal.h"

// Keeps the attribute records of MEMs (alias set, expression, offset, size, alignment) and builds
// MEMs from other MEMs. Records are interned in this table, so MEMs with equal attributes share
// one and a record must not be changed in place; the assign functions intern a replacement
// instead. A MEM without a record has default attributes, which the reading functions supply. The
// deriving functions obtain the new MEM through change_address_1, and those that alter offset,
// size or alignment then intern attributes to match.
open_hash_table *mem_attributes_table;

// Offset and size are hashed by value though mem_attributes_equal compares them by pointer. The
// two agree, because the same pointer has the same value, so equal records hash alike. Both must
// be CONST_INTs or null.
uint32_t mem_attributes_hash(const void *entry)
{
  const mem_attributes *a = (const mem_attributes *) entry;
  uint64_t h = (uint64_t) a->alias_set ^ (uint64_t) a->align * 1000
               ^ (a->offset ? (uint64_t) const_int_value(a->offset) * 50000 : 0)
               ^ (a->size ? (uint64_t) const_int_value(a->size) * 2500000 : 0)
               ^ (uint64_t) (uintptr_t) a->expr;
  return (uint32_t) h;
}

int mem_attributes_equal(const void *stored, const void *element)
{
  const mem_attributes *a = (const mem_attributes *) stored;
  const mem_attributes *b = (const mem_attributes *) element;
  // Pointer comparison is enough for offsets and sizes from make_shared_const_int, which gives
  // equal values one node.
  return a->alias_set == b->alias_set && a->expr == b->expr
         && a->offset == b->offset && a->size == b->size
         && a->align == b->align;
}

/* The attributes with the defaults of a MEM without a record. */

int64_t mem_alias_set(rtx mem)
{
  return mem_attrs(mem) ? mem_attrs(mem)->alias_set : 0;
}

tree mem_expr(rtx mem)
{
  return mem_attrs(mem) ? mem_attrs(mem)->expr : nullptr;
}

rtx mem_offset(rtx mem)
{
  return mem_attrs(mem) ? mem_attrs(mem)->offset : nullptr;
}

rtx mem_size(rtx mem)
{
  // A record is trusted even when its size is null, meaning unknown. The mode gives the size just
  // for a MEM without a record.
  if (mem_attrs(mem))
    return mem_attrs(mem)->size;
  if (mem->mode == BLKmode)
    return nullptr;
  return make_shared_const_int(mode_bytes(rtx_mode_of(mem)));
}

// Counted in bits, so the default of 8 promises no more than byte alignment.
unsigned mem_align(rtx mem)
{
  return mem_attrs(mem) ? mem_attrs(mem)->align : 8;
}

rtx make_mem_rtx(machine_mode mode, rtx address)
{
  return make_rtx_e0(MEM, mode, address);
}

mem_attributes *intern_mem_attributes(int64_t alias_set, tree expr, rtx offset,
                                      rtx size, unsigned align,
                                      machine_mode mode)
{
  // Attributes equal to the defaults get no record. An SImode MEM with alias set 0, size 4,
  // alignment 8 and nothing else gives null, while a BLKmode MEM of known size needs a record, as
  // its mode doesn't tell the size.
  if (alias_set == 0 && !expr && !offset && align == 8
      && (!size
          || (mode != BLKmode
              && const_int_value(size) == (int64_t) mode_bytes(mode))))
    return nullptr;
  mem_attributes key = {alias_set, expr, offset, size, align};
  /* The table's own hash and equality, called directly: the same probes
     and layout as open_hash_slot. */
  void **slot = open_hash_slot_with(mem_attributes_table, &key, mem_attributes_hash(&key), 1,
                                    mem_attributes_equal);
  // The key lives on the stack, so a new entry needs its own copy on the heap before the slot may
  // point to it.
  if (!*slot) {
    mem_attributes *record =
        (mem_attributes *) rtl_heap_alloc(sizeof(mem_attributes));
    *record = key;
    *slot = record;
  }
  return (mem_attributes *) *slot;
}

/* Replacing one field interns a new record for the MEM. */

static void reintern(rtx mem, int64_t alias_set, tree expr, rtx offset,
                     rtx size, unsigned align)
{
  mem_attrs(mem) = intern_mem_attributes(alias_set, expr, offset, size, align,
                                         rtx_mode_of(mem));
}

// The other fields are read through the accessors, so a MEM without a record keeps its defaults
// when it gets one.
void assign_mem_alias_set(rtx mem, int64_t alias_set)
{
  reintern(mem, alias_set, mem_expr(mem), mem_offset(mem), mem_size(mem),
           mem_align(mem));
}

void assign_mem_align(rtx mem, unsigned align)
{
  reintern(mem, mem_alias_set(mem), mem_expr(mem), mem_offset(mem),
           mem_size(mem), align);
}

void assign_mem_expr(rtx mem, tree expr)
{
  reintern(mem, mem_alias_set(mem), expr, mem_offset(mem), mem_size(mem),
           mem_align(mem));
}

void assign_mem_offset(rtx mem, rtx offset)
{
  reintern(mem, mem_alias_set(mem), mem_expr(mem), offset, mem_size(mem),
           mem_align(mem));
}

void assign_mem_size(rtx mem, rtx size)
{
  reintern(mem, mem_alias_set(mem), mem_expr(mem), mem_offset(mem), size,
           mem_align(mem));
}

/* Deriving MEMs. */

rtx change_address_1(rtx mem, machine_mode mode, rtx address, int validate)
{
  if (mem->code != MEM)
    rtl_abort("emit-rtl");
  // VOIDmode and a null address both mean to keep what MEM has.
  if (mode == VOIDmode)
    mode = rtx_mode_of(mem);
  if (!address)
    address = mem_address(mem);
  if (validate) {
    // Before reload an unsuitable address can still be turned into a valid one. During and after
    // reload the caller must bring a valid address, and anything else aborts.
    if (!reload_running && !reload_finished)
      address = rtl_upper_services->make_valid_memory_address(mode, address);
    else if (!address_ok_for_mode_p(mode, address))
      rtl_abort("emit-rtl");
  }
  // When nothing changes the result is MEM itself, not a copy, so callers can't count on a fresh
  // node.
  if (rtx_equal_p(address, mem_address(mem)) && mode == mem->mode)
    return mem;
  return mem_copy_at_address(mem, mode, address);
}

rtx mem_copy_at_address(rtx mem, machine_mode mode, rtx address)
{
  rtx copy = make_mem_rtx(mode, address);
  copy->volatil = mem->volatil;
  copy->in_struct = mem->in_struct;
  copy->frame_related = mem->frame_related;
  copy->unchanging = mem->unchanging;
  copy->jump_flag = mem->jump_flag;
  // The record is shared, not copied. It still describes the old mode and place, so callers that
  // change these intern a new one afterwards.
  mem_attrs(copy) = mem_attrs(mem);
  return copy;
}

rtx mem_with_new_address(rtx mem, machine_mode mode, rtx address)
{
  rtx copy = change_address_1(mem, mode, address, 1);
  machine_mode m = rtx_mode_of(copy);
  // The new address need not lie in the same object, so expression and offset are dropped and size
  // and alignment come from the mode alone. A BLKmode result has unknown size and byte alignment.
  rtx size = m == BLKmode ? nullptr : make_shared_const_int(mode_bytes(m));
  unsigned align = m == BLKmode ? 8 : mode_natural_alignment(m);
  mem_attrs(copy) = intern_mem_attributes(mem_alias_set(mem), nullptr, nullptr,
                                          size, align, m);
  return copy;
}

unsigned align_at_offset(unsigned align, int64_t offset)
{
  if (offset == 0)
    return align;
  // Isolates the lowest set bit, the largest power of two that divides the offset. With 64-bit
  // alignment, offset 12 gives 4 bytes and so 32 bits, while offset 16 gives 128 bits and the 64
  // stay. Negative offsets work the same way.
  uint64_t low = (uint64_t) offset & -(uint64_t) offset;
  if (low * 8 < align)
    return (unsigned) (low * 8);
  return align;
}

// Null means that the size is missing, variable or too large for the host, and callers treat it as
// unknown.
rtx constant_size_rtx(tree size)
{
  if (!size || size->code != INTEGER_CST || !int_cst_fits_host_p(size, 1))
    return nullptr;
  /* int_cst_fits_host_p (positive) holds, so the low word is the value. */
  return make_shared_const_int((int64_t) size->int_cst.low);
}

/* MEM's attributes with the defaults filled in. */
static mem_attributes attributes_of(rtx mem)
{
  return {mem_alias_set(mem), mem_expr(mem), mem_offset(mem), mem_size(mem),
          mem_align(mem)};
}

/* The attributes of NEW_MEM, OFFSET bytes into a MEM whose attributes
   were OLD. */
static void offset_attributes(rtx new_mem, const mem_attributes &old,
                              int64_t offset)
{
  machine_mode mode = rtx_mode_of(new_mem);
  rtx new_offset =
      old.offset ? make_shared_const_int(const_int_value(old.offset) + offset)
                 : nullptr;
  unsigned align = align_at_offset(old.align, offset);
  rtx size;
  // A block loses the bytes skipped: 32 bytes at offset 8 leave 24. Other modes fix the size
  // themselves.
  if (mode == BLKmode)
    size = old.size ? make_shared_const_int(const_int_value(old.size) - offset)
                    : nullptr;
  else
    size = make_shared_const_int(mode_bytes(mode));
  mem_attrs(new_mem) = intern_mem_attributes(old.alias_set, old.expr,
                                             new_offset, size, align, mode);
}

// With ADJUST zero the address is taken as already moved, and OFFSET serves to correct the
// attributes alone.
rtx mem_at_offset(rtx mem, machine_mode mode, int64_t offset, int validate,
                  int adjust)
{
  rtx address = copy_rtx(mem_address(mem));
  if (adjust) {
    // The offset may go into the low half of a LO_SUM when it stays below the natural alignment,
    // since the sum then can't carry into the high half. With 64-bit alignment that allows offsets
    // 0 to 7.
    if (mem->mode != BLKmode && address->code == LO_SUM && offset >= 0
        && offset < (int64_t) mode_natural_alignment(rtx_mode_of(mem)) / 8)
      address = make_rtx_ee(LO_SUM, DImode, rtx_op(address, 0),
                            rtl_upper_services->add_constant_to_rtx(rtx_op(address, 1), offset));
    else
      address = rtl_upper_services->add_constant_to_rtx(address, offset);
  }
  mem_attributes old = attributes_of(mem);
  rtx new_mem = change_address_1(mem, mode, address, validate);
  offset_attributes(new_mem, old, offset);
  return new_mem;
}

rtx mem_at_offset_with_address(rtx mem, machine_mode mode, rtx address,
                               int64_t offset, int validate)
{
  // The address is replaced first, in the old mode. The second step then gets ADJUST zero, or the
  // offset would be added twice.
  rtx moved = change_address_1(mem, VOIDmode, address, validate);
  return mem_at_offset(moved, mode, offset, validate, 0);
}

rtx mem_with_equiv_address(rtx mem, rtx address)
{
  // Reported before the change, while MEM is sure to have its old address.
  rtl_upper_services->note_temp_slot_address_change(mem_address(mem), address);
  return change_address_1(mem, VOIDmode, address, 1);
}

// For callers that accept an address as it stands: it is neither checked nor made valid, and no
// temporary slot is told.
rtx mem_with_equiv_address_unchecked(rtx mem, rtx address)
{
  return change_address_1(mem, VOIDmode, address, 0);
}

rtx mem_plus_variable_offset(rtx mem, rtx offset, unsigned pow2)
{
  rtx address = build_simplified_binary(PLUS, DImode, mem_address(mem), offset);
  rtl_upper_services->note_temp_slot_address_change(mem_address(mem), address);
  rtx new_mem = change_address_1(mem, VOIDmode, address, 1);
  unsigned align = mem_align(mem);
  // POW2 is a power of two in bytes that divides the variable offset. A 64-bit aligned MEM with
  // POW2 of 4 keeps 32 bits.
  if (8 * pow2 < align)
    align = 8 * pow2;
  // The place within the object is no longer constant, so offset and size become unknown, while
  // alias set and expression still hold.
  mem_attrs(new_mem) = intern_mem_attributes(mem_alias_set(mem), mem_expr(mem),
                                             nullptr, nullptr, align,
                                             rtx_mode_of(new_mem));
  return new_mem;
}

/* The expression a wider access of SIZE bytes at *OFFSET may still name,
   moving *OFFSET to the enclosing object; null when none. */
static tree widened_expression(tree expr, rtx *offset, int64_t size)
{
  // Steps outward from field to containing object until one is large enough. For 4 bytes at a
  // 1-byte field that lies at byte 4 of an 8-byte variable, the field fails, the offset goes from
  // 0 to 4, and the variable is returned.
  while (expr && expr->code == COMPONENT_REF) {
    tree field = tree_operand(expr, 1);
    rtx field_size = constant_size_rtx(field->decl.size_unit);
    if (field_size && const_int_value(field_size) >= size
        && const_int_value(*offset) >= 0)
      return expr;
    tree byte_offset = decl_field_offset(field);
    tree bit_offset = decl_field_bit_offset(field);
    // Without a constant field position the offset in the enclosing object can't be computed, so
    // no expression may be kept.
    if (!byte_offset || !int_cst_fits_host_p(byte_offset, 1) || !bit_offset
        || !int_cst_fits_host_p(bit_offset, 1))
      return nullptr;
    *offset = make_shared_const_int(const_int_value(*offset)
                                    + tree_low_cst(byte_offset, 1)
                                    + tree_low_cst(bit_offset, 1) / 8);
    expr = tree_operand(expr, 0);
  }
  if (expr && decl_p(expr)) {
    rtx decl_size = constant_size_rtx(expr->decl.size_unit);
    if (decl_size && const_int_value(decl_size) >= size
        && const_int_value(*offset) >= 0)
      return expr;
  }
  return nullptr;
}

rtx widen_mem_access(rtx mem, machine_mode mode, int64_t offset)
{
  rtx new_mem = mem_at_offset(mem, mode, offset, 1, 1);
  int64_t size = mode_bytes(mode);
  rtx new_offset = mem_offset(mem);
  // An expression is of use just with a known offset, since the loop in widened_expression has to
  // add to it.
  tree expr = new_offset ? mem_expr(mem) : nullptr;
  if (expr) {
    new_offset = make_shared_const_int(const_int_value(new_offset) + offset);
    expr = widened_expression(expr, &new_offset, size);
  }
  // The wider access may touch neighbours of other types, so it gets alias set 0, which conflicts
  // with everything.
  mem_attrs(new_mem) = intern_mem_attributes(
      0, expr, expr ? new_offset : nullptr, make_shared_const_int(size),
      mem_align(mem), mode);
  return new_mem;
}
