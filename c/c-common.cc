/* c/c-common.cc: the standard C types and their names, the builtin
   functions of C, the folding of the simplest builtin calls and the
   default format attributes of known library functions. */
#include "c/c.h"

#include <cstdarg>

#include "config/i386/i386.h"
#include "expand/expand.h"

// These globals are filled by c_common_nodes_and_builtins and its helpers. Each is also listed in
// c_common_roots, so a new tree global here needs an entry there too.
tree c_signed_size_type;
tree c_unsigned_ptrdiff_type;
tree c_wchar_type, c_signed_wchar_type, c_unsigned_wchar_type;
tree c_wint_type, c_intmax_type, c_uintmax_type;
tree c_widest_integer_literal_type, c_widest_unsigned_literal_type;
tree char_array_type, int_array_type, wchar_array_type;
tree c_string_type, c_const_string_type;
tree void_zero_constant;
tree default_function_type;
tree default_attribute_table[DEFAULT_ATTRIBUTE_SLOTS];

static tree sit(standard_integer_index i) { return standard_integer_types[i]; }

/* ------------------------------------------------------ standard types */

/* A name bound to a type; RW_COUNT when the name is not a reserved word. */
struct type_name_row {
  int reserved_word;
  const char *name;             /* null: the reserved word's spelling */
  standard_integer_index type;
};

// Binds the C spellings to the standard integer types. Only int, char, long and unsigned are
// reserved words that name a type alone; the compound spellings have no single word and use
// RW_COUNT.
static const type_name_row integer_type_names[] = {
    {RW_INT, nullptr, SIT_INT},
    {RW_CHAR, "char", SIT_CHAR},
    {RW_LONG, "long int", SIT_LONG},
    {RW_UNSIGNED, "unsigned int", SIT_UNSIGNED},
    {RW_COUNT, "long unsigned int", SIT_UNSIGNED_LONG},
    {RW_COUNT, "long long int", SIT_LONG_LONG},
    {RW_COUNT, "long long unsigned int", SIT_UNSIGNED_LONG_LONG},
    {RW_COUNT, "short int", SIT_SHORT},
    {RW_COUNT, "short unsigned int", SIT_UNSIGNED_SHORT},
    {RW_COUNT, "signed char", SIT_SIGNED_CHAR},
    {RW_COUNT, "unsigned char", SIT_UNSIGNED_CHAR},
};

// Binds a type declaration that has no name, so the type is known to the declaration machinery
// though no C source can spell it.
static void bind_nameless_type(tree type)
{
  bind_declaration(make_decl_node(TYPE_DECL, nullptr, type));
}

static void bind_integer_type_names(void)
{
  for (const type_name_row &row : integer_type_names)
    record_builtin_type_name(row.reserved_word, row.name, sit(row.type));
  // Relies on the four signed nodes from SN_INTQI being consecutive, as the loop below does for
  // the unsigned ones from SN_UINTQI. The 128-bit types are bound apart because they do have
  // names.
  for (int i = 0; i < 4; i++)
    bind_nameless_type(standard_nodes[SN_INTQI + i]);
  record_builtin_type_name(RW_COUNT, "__int128_t", standard_nodes[SN_INTTI]);
  for (int i = 0; i < 4; i++)
    bind_nameless_type(standard_nodes[SN_UINTQI + i]);
  record_builtin_type_name(RW_COUNT, "__uint128_t", standard_nodes[SN_UINTTI]);
  // The widest literal types are new 128-bit types, separate nodes from the two bound as
  // __int128_t and __uint128_t just above.
  c_widest_integer_literal_type = new_signed_int_type(128);
  c_widest_unsigned_literal_type = new_unsigned_int_type(128);
  bind_nameless_type(c_widest_integer_literal_type);
  bind_nameless_type(c_widest_unsigned_literal_type);
}

/* The integer pair whose precision relates to float's as asked, or null:
   "__ferl_integer" matches float's precision, "__ferl_longint" twice it. */
static void bind_float_sized_integers(void)
{
  // Float's precision drives the choice, so float must exist by now. With a 32-bit float, the
  // first row wants a 32-bit integer and the second a 64-bit one.
  unsigned fp = standard_nodes[SN_FLOAT]->typ.precision;
  static const struct {
    const char *signed_name, *unsigned_name;
    unsigned factor;
    standard_integer_index first, second;
  } rows[] = {{"__ferl_integer", "__ferl_uinteger", 1, SIT_LONG, SIT_INT},
              {"__ferl_longint", "__ferl_ulongint", 2, SIT_LONG, SIT_LONG_LONG}};
  for (const auto &row : rows) {
    const standard_integer_index candidates[2] = {row.first, row.second};
    // The first candidate that fits wins and the break prevents a second binding of the same name.
    // If neither fits, the names are simply not declared.
    for (standard_integer_index i : candidates)
      if (sit(i)->typ.precision == row.factor * fp) {
        record_builtin_type_name(RW_COUNT, row.signed_name, sit(i));
        // The unsigned partner is found by adding one to the index, so the standard integer table
        // must keep each unsigned type directly after its signed one.
        record_builtin_type_name(RW_COUNT, row.unsigned_name,
                                 sit((standard_integer_index) (i + 1)));
        break;
      }
  }
}

// Binds the floating, complex and void names. It reads the nodes directly, so it is called after
// build_standard_nodes_2.
static void bind_real_type_names(void)
{
  record_builtin_type_name(RW_FLOAT, nullptr, standard_nodes[SN_FLOAT]);
  record_builtin_type_name(RW_DOUBLE, nullptr, standard_nodes[SN_DOUBLE]);
  record_builtin_type_name(RW_COUNT, "long double", standard_nodes[SN_LONG_DOUBLE]);
  record_builtin_type_name(RW_COUNT, "complex int", standard_nodes[SN_COMPLEX_INT]);
  record_builtin_type_name(RW_COUNT, "complex float", standard_nodes[SN_COMPLEX_FLOAT]);
  record_builtin_type_name(RW_COUNT, "complex double", standard_nodes[SN_COMPLEX_DOUBLE]);
  record_builtin_type_name(RW_COUNT, "complex long double",
                           standard_nodes[SN_COMPLEX_LONG_DOUBLE]);
  bind_float_sized_integers();
  record_builtin_type_name(RW_VOID, nullptr, void_type());
}

/* The pointer and length types of the builtins that take the
   traditional forms under -traditional. */
static tree traditional_ptr_type, traditional_const_ptr_type, traditional_len_type;

static void make_string_and_array_types(void)
{
  // The constant is built as an ordinary zero and then retyped, which gives a value node of type
  // void.
  void_zero_constant = make_int_constant(0, 0);
  void_zero_constant->type = void_type();
  // This list is the end marker of a closed parameter list. prototype reads it, so it must be set
  // before make_builtin_types runs.
  standard_nodes[SN_VOID_LIST] = make_void_list_terminator();
  tree index = index_type_upto(size_int(200));
  char_array_type = array_type_of(sit(SIT_CHAR), index);
  int_array_type = array_type_of(sit(SIT_INT), index);
  c_string_type = pointer_type_to(sit(SIT_CHAR));
  c_const_string_type = pointer_type_to(type_variant_with_quals(sit(SIT_CHAR), TYPE_QUAL_CONST));
  // Pre-ISO C had no void pointer and used int lengths, so -traditional gives bzero, bcmp and the
  // results of memcpy and memset the char pointer and int forms.
  if (c_traditional) {
    traditional_ptr_type = c_string_type;
    traditional_const_ptr_type = c_const_string_type;
    traditional_len_type = sit(SIT_INT);
  } else {
    traditional_ptr_type = standard_nodes[SN_PTR_TYPE];
    traditional_const_ptr_type = standard_nodes[SN_CONST_PTR_TYPE];
    traditional_len_type = size_type_table[SIZETYPE];
  }
}

// Sets the types behind the C library's typedefs. It must follow make_string_and_array_types,
// whose array index it borrows, and precede the builtin declarations, which use c_intmax_type.
static void make_c_library_types(void)
{
  c_wchar_type = sit(c_short_wchar ? SIT_UNSIGNED_SHORT : SIT_CHAR);
  c_signed_wchar_type = c_signed_variant(c_wchar_type);
  c_unsigned_wchar_type = c_unsigned_variant(c_wchar_type);
  // Takes the index type of char_array_type, so the wide array has the same bounds as the narrow
  // one.
  wchar_array_type = array_type_of(c_wchar_type, char_array_type->typ.values);
  c_wint_type = sit(SIT_UNSIGNED);
  c_intmax_type = sit(SIT_INT);
  c_uintmax_type = sit(SIT_UNSIGNED);
  // The null argument list means no prototype, so this is a function returning int whose
  // parameters are unspecified.
  default_function_type = function_type_of(sit(SIT_INT), nullptr);
  standard_nodes[SN_PTRDIFF] = sit(SIT_INT);
  c_unsigned_ptrdiff_type = c_unsigned_variant(sit(SIT_INT));
  record_builtin_type_name(RW_COUNT, "__builtin_va_list", standard_nodes[SN_VA_LIST]);
  record_builtin_type_name(RW_COUNT, "__builtin_ptrdiff_t", standard_nodes[SN_PTRDIFF]);
  record_builtin_type_name(RW_COUNT, "__builtin_size_t", size_type_table[SIZETYPE]);
}

// The addresses, not the values, are kept, so the table can be registered while the variables are
// still null and stays right when they are assigned later.
static tree *const c_common_roots[] = {
    &c_signed_size_type, &c_unsigned_ptrdiff_type, &c_wchar_type, &c_signed_wchar_type,
    &c_unsigned_wchar_type, &c_wint_type, &c_intmax_type, &c_uintmax_type,
    &c_widest_integer_literal_type, &c_widest_unsigned_literal_type, &char_array_type,
    &int_array_type, &wchar_array_type, &c_string_type, &c_const_string_type,
    &void_zero_constant, &default_function_type, &traditional_ptr_type,
    &traditional_const_ptr_type, &traditional_len_type};

/* ------------------------------------------------------ builtin types */

/* The function types of the builtins, made once the standard types exist. */
enum builtin_type_id {
  // An id such as BT_INT_PTR_CSTRING_VAR spells the return type and then the parameters: int
  // (pointer, const char *, ...). Every id needs a line in make_builtin_types, or its slot stays
  // null.
  BT_PTR_SIZE, BT_INT_INT, BT_LONG_LONG, BT_DOUBLE_DOUBLE, BT_FLOAT_FLOAT,
  BT_LDOUBLE_LDOUBLE, BT_LLONG_LLONG, BT_INTMAX_INTMAX, BT_CDOUBLE_CDOUBLE,
  BT_CFLOAT_CFLOAT, BT_CLDOUBLE_CLDOUBLE, BT_DOUBLE_CDOUBLE, BT_FLOAT_CFLOAT,
  BT_LDOUBLE_CLDOUBLE, BT_BZERO, BT_BCMP, BT_VOID_UNPROTOTYPED, BT_INT_UNPROTOTYPED,
  BT_STRING_CSTRING_INT, BT_MEMCPY, BT_MEMCMP, BT_MEMSET, BT_STRING_STRING_CSTRING,
  BT_STRING_STRING_CSTRING_SIZE, BT_INT_CSTRING_CSTRING, BT_INT_CSTRING_CSTRING_SIZE,
  BT_STRLEN, BT_STRING_CSTRING_CSTRING, BT_SIZE_CSTRING_CSTRING, BT_PTR_UNPROTOTYPED,
  BT_PTR_UINT, BT_APPLY, BT_VOID_PTR, BT_INT_PTR, BT_VOID_PTR_INT, BT_VOID_VOID,
  BT_VOID_CPTR_VAR, BT_INT_CSTRING, BT_INT_INT_PTR, BT_FWRITE, BT_INT_CSTRING_VAR,
  BT_INT_PTR_CSTRING_VAR, BT_INT_CSTRING_PTR, BT_PTR_VOID, BT_UINT_VOID, BT_PTR_PTR,
  BT_EH_RETURN, BT_VALIST_REF, BT_VALIST_REF_VAR, BT_VA_COPY, BT_LONG_LONG_LONG,
  // Besides sizing builtin_types, this value serves in builtin_row as the mark for a library type
  // equal to the builtin's own.
  BT_COUNT
};

static tree builtin_types[BT_COUNT];


/* A prototype of RETURN_TYPE with the N parameter types that follow;
   VARIADIC leaves the list open. */
static tree prototype(int variadic, tree return_type, int n, ...)
{
  va_list ap;
  va_start(ap, n);
  // The buffer limits a prototype to 8 parameters; the longest list passed below has 4.
  tree types[8];
  for (int i = 0; i < n; i++)
    types[i] = va_arg(ap, tree);
  va_end(ap);
  // A null tail leaves the list open for further arguments, while the void list closes it. With n
  // equal to 0 and no variadic flag, the void list alone remains, which is the prototype (void).
  tree list = variadic ? nullptr : standard_nodes[SN_VOID_LIST];
  // Consing from the last type to the first leaves the list in source order: prototype(1, i, 2, p,
  // cs) first adds cs to a null tail and then puts p before it.
  for (int i = n - 1; i >= 0; i--)
    list = cons_list_node(nullptr, types[i], list);
  return function_type_of(return_type, list);
}

// Fills builtin_types from the standard types, so those must all be in place. The short locals
// only keep the lines below readable.
static void make_builtin_types(void)
{
  tree i = sit(SIT_INT), l = sit(SIT_LONG), ll = sit(SIT_LONG_LONG), u = sit(SIT_UNSIGNED);
  tree d = standard_nodes[SN_DOUBLE], f = standard_nodes[SN_FLOAT];
  tree ld = standard_nodes[SN_LONG_DOUBLE];
  tree cd = standard_nodes[SN_COMPLEX_DOUBLE], cf = standard_nodes[SN_COMPLEX_FLOAT];
  tree cld = standard_nodes[SN_COMPLEX_LONG_DOUBLE];
  tree p = standard_nodes[SN_PTR_TYPE], cp = standard_nodes[SN_CONST_PTR_TYPE];
  tree s = c_string_type, cs = c_const_string_type, v = void_type();
  // The two sizes are kept apart: size is the C size_t, which is signed under -traditional, while
  // sizetype comes from the compiler's own table and is what strlen returns outside -traditional.
  tree size = standard_nodes[SN_SIZE_T], sizetype = size_type_table[SIZETYPE];
  // The start, end and copy builtins have to change the caller's list, so they take it by
  // reference; the source of a copy is passed by value.
  tree va = standard_nodes[SN_VA_LIST], va_ref = reference_type_to(va);
  tree *t = builtin_types;
  t[BT_PTR_SIZE] = prototype(0, p, 1, size);
  t[BT_INT_INT] = prototype(0, i, 1, i);
  t[BT_LONG_LONG] = prototype(0, l, 1, l);
  t[BT_DOUBLE_DOUBLE] = prototype(0, d, 1, d);
  t[BT_FLOAT_FLOAT] = prototype(0, f, 1, f);
  t[BT_LDOUBLE_LDOUBLE] = prototype(0, ld, 1, ld);
  t[BT_LLONG_LLONG] = prototype(0, ll, 1, ll);
  t[BT_INTMAX_INTMAX] = prototype(0, c_intmax_type, 1, c_intmax_type);
  t[BT_CDOUBLE_CDOUBLE] = prototype(0, cd, 1, cd);
  t[BT_CFLOAT_CFLOAT] = prototype(0, cf, 1, cf);
  t[BT_CLDOUBLE_CLDOUBLE] = prototype(0, cld, 1, cld);
  t[BT_DOUBLE_CDOUBLE] = prototype(0, d, 1, cd);
  t[BT_FLOAT_CFLOAT] = prototype(0, f, 1, cf);
  t[BT_LDOUBLE_CLDOUBLE] = prototype(0, ld, 1, cld);
  t[BT_BZERO] = prototype(0, v, 2, traditional_ptr_type, traditional_len_type);
  t[BT_BCMP] = prototype(0, i, 3, traditional_const_ptr_type, traditional_const_ptr_type,
                         traditional_len_type);
  // An unprototyped type has a null list, unlike BT_VOID_VOID, which is closed. BT_APPLY below
  // points to this entry, so this line must stay ahead of that one.
  t[BT_VOID_UNPROTOTYPED] = function_type_of(v, nullptr);
  t[BT_INT_UNPROTOTYPED] = function_type_of(i, nullptr);
  t[BT_STRING_CSTRING_INT] = prototype(0, s, 2, cs, i);
  t[BT_MEMCPY] = prototype(0, traditional_ptr_type, 3, p, cp, size);
  t[BT_MEMCMP] = prototype(0, i, 3, cp, cp, size);
  t[BT_MEMSET] = prototype(0, traditional_ptr_type, 3, p, i, size);
  t[BT_STRING_STRING_CSTRING] = prototype(0, s, 2, s, cs);
  t[BT_STRING_STRING_CSTRING_SIZE] = prototype(0, s, 3, s, cs, size);
  t[BT_INT_CSTRING_CSTRING] = prototype(0, i, 2, cs, cs);
  t[BT_INT_CSTRING_CSTRING_SIZE] = prototype(0, i, 3, cs, cs, size);
  t[BT_STRLEN] = prototype(0, c_traditional ? i : sizetype, 1, cs);
  t[BT_STRING_CSTRING_CSTRING] = prototype(0, s, 2, cs, cs);
  t[BT_SIZE_CSTRING_CSTRING] = prototype(0, size, 2, cs, cs);
  t[BT_PTR_UNPROTOTYPED] = function_type_of(p, nullptr);
  t[BT_PTR_UINT] = prototype(0, p, 1, u);
  t[BT_APPLY] = prototype(0, p, 3, pointer_type_to(t[BT_VOID_UNPROTOTYPED]), p, size);
  t[BT_VOID_PTR] = prototype(0, v, 1, p);
  t[BT_INT_PTR] = prototype(0, i, 1, p);
  t[BT_VOID_PTR_INT] = prototype(0, v, 2, p, i);
  t[BT_VOID_VOID] = prototype(0, v, 0);
  t[BT_VOID_CPTR_VAR] = prototype(1, v, 1, cp);
  t[BT_INT_CSTRING] = prototype(0, i, 1, cs);
  t[BT_INT_INT_PTR] = prototype(0, i, 2, i, p);
  t[BT_FWRITE] = prototype(0, size, 4, cp, size, size, p);
  t[BT_INT_CSTRING_VAR] = prototype(1, i, 1, cs);
  t[BT_INT_PTR_CSTRING_VAR] = prototype(1, i, 2, p, cs);
  t[BT_INT_CSTRING_PTR] = prototype(0, i, 2, cs, p);
  t[BT_PTR_VOID] = prototype(0, p, 0);
  t[BT_UINT_VOID] = prototype(0, u, 0);
  t[BT_PTR_PTR] = prototype(0, p, 1, p);
  // The first parameter is the integer type with the machine mode of a pointer, so it is as wide
  // as an address on the target.
  t[BT_EH_RETURN] = prototype(0, v, 2, c_type_for_machine_mode(machine_pointer_mode, 0), p);
  t[BT_VALIST_REF] = prototype(0, v, 1, va_ref);
  t[BT_VALIST_REF_VAR] = prototype(1, v, 1, va_ref);
  t[BT_VA_COPY] = prototype(0, v, 2, va_ref, va);
  t[BT_LONG_LONG_LONG] = prototype(0, l, 2, l, l);
}

/* ------------------------------------------------------------ builtins */

enum dialect_condition : uint8_t { NEVER, ALWAYS, OUTSIDE_C99 };

// OUTSIDE_C99 holds unless C99 mode is on. It is used for names that C99 added to the library:
// llabs counts as non-standard in C89 mode and as standard in C99 mode.
static bool holds(dialect_condition c)
{
  return c == ALWAYS || (c == OUTSIDE_C99 && !c_iso99);
}

/* One builtin: LIB says whether the library name is declared too;
   LIB_TYPE is BT_COUNT when it is the builtin's type. */
struct builtin_row {
  const char *name;
  builtin_type_id type;
  builtin_type_id lib_type;
  // Also the index in builtin_declaration_table, so two rows with the same code would overwrite
  // each other there.
  built_in_function_code code;
  // BUILT_IN_FRONTEND rows, the printf and fprintf families, are expanded by c_expand_builtin_call
  // and are skipped by fold_front_end_builtin_call.
  built_in_class_kind built_in_class;
  bool lib;
  // Whether the library name is handed over when the prefixed function is declared. It is the one
  // condition that also matters for rows with lib false.
  dialect_condition fallback;
  // Whether the plain name lies outside the standard. Such a name is left undeclared when
  // c_no_nonstandard_builtins is set and is marked as a library builtin otherwise. It has no
  // effect when lib is false.
  dialect_condition nonansi;
};

// Shorthands for the table only, undefined right after it so that these very short names do not
// leak into the code below.
#define N BUILT_IN_NORMAL
#define FE BUILT_IN_FRONTEND
#define X BT_COUNT
// Each name must begin with "__builtin_", because declare_builtin_row derives the library name
// from the rest. The putchar, puts and fputc rows declare no plain name but fill the slots that
// the printf and fprintf expansions look up. bzero, bcmp and fputs give the plain name an
// unprototyped type, so it fixes the return type and not the parameters.
static const builtin_row builtin_table[] = {
    {"__builtin_alloca", BT_PTR_SIZE, X, BUILT_IN_ALLOCA, N, true, ALWAYS, ALWAYS},
    {"__builtin_abs", BT_INT_INT, X, BUILT_IN_ABS, N, true, NEVER, ALWAYS},
    {"__builtin_labs", BT_LONG_LONG, X, BUILT_IN_LABS, N, true, NEVER, ALWAYS},
    {"__builtin_fabs", BT_DOUBLE_DOUBLE, X, BUILT_IN_FABS, N, true, NEVER, ALWAYS},
    {"__builtin_fabsf", BT_FLOAT_FLOAT, X, BUILT_IN_FABSF, N, true, NEVER, ALWAYS},
    {"__builtin_fabsl", BT_LDOUBLE_LDOUBLE, X, BUILT_IN_FABSL, N, true, NEVER, ALWAYS},
    {"__builtin_llabs", BT_LLONG_LLONG, X, BUILT_IN_LLABS, N, true, OUTSIDE_C99, ALWAYS},
    {"__builtin_imaxabs", BT_INTMAX_INTMAX, X, BUILT_IN_IMAXABS, N, true, OUTSIDE_C99, ALWAYS},
    {"__builtin_conj", BT_CDOUBLE_CDOUBLE, X, BUILT_IN_CONJ, N, true, OUTSIDE_C99, ALWAYS},
    {"__builtin_conjf", BT_CFLOAT_CFLOAT, X, BUILT_IN_CONJF, N, true, OUTSIDE_C99, ALWAYS},
    {"__builtin_conjl", BT_CLDOUBLE_CLDOUBLE, X, BUILT_IN_CONJL, N, true, OUTSIDE_C99, ALWAYS},
    {"__builtin_creal", BT_DOUBLE_CDOUBLE, X, BUILT_IN_CREAL, N, true, OUTSIDE_C99, ALWAYS},
    {"__builtin_crealf", BT_FLOAT_CFLOAT, X, BUILT_IN_CREALF, N, true, OUTSIDE_C99, ALWAYS},
    {"__builtin_creall", BT_LDOUBLE_CLDOUBLE, X, BUILT_IN_CREALL, N, true, OUTSIDE_C99, ALWAYS},
    {"__builtin_cimag", BT_DOUBLE_CDOUBLE, X, BUILT_IN_CIMAG, N, true, OUTSIDE_C99, ALWAYS},
    {"__builtin_cimagf", BT_FLOAT_CFLOAT, X, BUILT_IN_CIMAGF, N, true, OUTSIDE_C99, ALWAYS},
    {"__builtin_cimagl", BT_LDOUBLE_CLDOUBLE, X, BUILT_IN_CIMAGL, N, true, OUTSIDE_C99, ALWAYS},
    {"__builtin_bzero", BT_BZERO, BT_VOID_UNPROTOTYPED, BUILT_IN_BZERO, N, true, ALWAYS, ALWAYS},
    {"__builtin_bcmp", BT_BCMP, BT_INT_UNPROTOTYPED, BUILT_IN_BCMP, N, true, ALWAYS, ALWAYS},
    {"__builtin_ffs", BT_INT_INT, X, BUILT_IN_FFS, N, true, ALWAYS, ALWAYS},
    {"__builtin_index", BT_STRING_CSTRING_INT, X, BUILT_IN_INDEX, N, true, ALWAYS, ALWAYS},
    {"__builtin_rindex", BT_STRING_CSTRING_INT, X, BUILT_IN_RINDEX, N, true, ALWAYS, ALWAYS},
    {"__builtin_memcpy", BT_MEMCPY, X, BUILT_IN_MEMCPY, N, true, ALWAYS, NEVER},
    {"__builtin_memcmp", BT_MEMCMP, X, BUILT_IN_MEMCMP, N, true, ALWAYS, NEVER},
    {"__builtin_memset", BT_MEMSET, X, BUILT_IN_MEMSET, N, true, ALWAYS, NEVER},
    {"__builtin_strcat", BT_STRING_STRING_CSTRING, X, BUILT_IN_STRCAT, N, true, ALWAYS, NEVER},
    {"__builtin_strncat", BT_STRING_STRING_CSTRING_SIZE, X, BUILT_IN_STRNCAT, N, true, ALWAYS, NEVER},
    {"__builtin_strcpy", BT_STRING_STRING_CSTRING, X, BUILT_IN_STRCPY, N, true, ALWAYS, NEVER},
    {"__builtin_strncpy", BT_STRING_STRING_CSTRING_SIZE, X, BUILT_IN_STRNCPY, N, true, ALWAYS, NEVER},
    {"__builtin_strcmp", BT_INT_CSTRING_CSTRING, X, BUILT_IN_STRCMP, N, true, ALWAYS, NEVER},
    {"__builtin_strncmp", BT_INT_CSTRING_CSTRING_SIZE, X, BUILT_IN_STRNCMP, N, true, ALWAYS, NEVER},
    {"__builtin_strlen", BT_STRLEN, X, BUILT_IN_STRLEN, N, true, ALWAYS, NEVER},
    {"__builtin_strstr", BT_STRING_CSTRING_CSTRING, X, BUILT_IN_STRSTR, N, true, ALWAYS, NEVER},
    {"__builtin_strpbrk", BT_STRING_CSTRING_CSTRING, X, BUILT_IN_STRPBRK, N, true, ALWAYS, NEVER},
    {"__builtin_strspn", BT_SIZE_CSTRING_CSTRING, X, BUILT_IN_STRSPN, N, true, ALWAYS, NEVER},
    {"__builtin_strcspn", BT_SIZE_CSTRING_CSTRING, X, BUILT_IN_STRCSPN, N, true, ALWAYS, NEVER},
    {"__builtin_strchr", BT_STRING_CSTRING_INT, X, BUILT_IN_STRCHR, N, true, ALWAYS, NEVER},
    {"__builtin_strrchr", BT_STRING_CSTRING_INT, X, BUILT_IN_STRRCHR, N, true, ALWAYS, NEVER},
    {"__builtin_sqrt", BT_DOUBLE_DOUBLE, X, BUILT_IN_SQRT, N, true, ALWAYS, NEVER},
    {"__builtin_sin", BT_DOUBLE_DOUBLE, X, BUILT_IN_SIN, N, true, ALWAYS, NEVER},
    {"__builtin_cos", BT_DOUBLE_DOUBLE, X, BUILT_IN_COS, N, true, ALWAYS, NEVER},
    {"__builtin_sqrtf", BT_FLOAT_FLOAT, X, BUILT_IN_SQRTF, N, true, ALWAYS, NEVER},
    {"__builtin_sinf", BT_FLOAT_FLOAT, X, BUILT_IN_SINF, N, true, ALWAYS, NEVER},
    {"__builtin_cosf", BT_FLOAT_FLOAT, X, BUILT_IN_COSF, N, true, ALWAYS, NEVER},
    {"__builtin_sqrtl", BT_LDOUBLE_LDOUBLE, X, BUILT_IN_SQRTL, N, true, ALWAYS, NEVER},
    {"__builtin_sinl", BT_LDOUBLE_LDOUBLE, X, BUILT_IN_SINL, N, true, ALWAYS, NEVER},
    {"__builtin_cosl", BT_LDOUBLE_LDOUBLE, X, BUILT_IN_COSL, N, true, ALWAYS, NEVER},
    {"__builtin_saveregs", BT_PTR_UNPROTOTYPED, X, BUILT_IN_SAVEREGS, N, false, NEVER, NEVER},
    {"__builtin_classify_type", BT_INT_UNPROTOTYPED, X, BUILT_IN_CLASSIFY_TYPE, N, false, NEVER, NEVER},
    {"__builtin_next_arg", BT_PTR_UNPROTOTYPED, X, BUILT_IN_NEXT_ARG, N, false, NEVER, NEVER},
    {"__builtin_args_info", BT_INT_INT, X, BUILT_IN_ARGS_INFO, N, false, NEVER, NEVER},
    {"__builtin_constant_p", BT_INT_UNPROTOTYPED, X, BUILT_IN_CONSTANT_P, N, false, NEVER, NEVER},
    {"__builtin_frame_address", BT_PTR_UINT, X, BUILT_IN_FRAME_ADDRESS, N, false, NEVER, NEVER},
    {"__builtin_return_address", BT_PTR_UINT, X, BUILT_IN_RETURN_ADDRESS, N, false, NEVER, NEVER},
    {"__builtin_aggregate_incoming_address", BT_PTR_UNPROTOTYPED, X,
     BUILT_IN_AGGREGATE_INCOMING_ADDRESS, N, false, NEVER, NEVER},
    {"__builtin_apply_args", BT_PTR_UNPROTOTYPED, X, BUILT_IN_APPLY_ARGS, N, false, NEVER, NEVER},
    {"__builtin_apply", BT_APPLY, X, BUILT_IN_APPLY, N, false, NEVER, NEVER},
    {"__builtin_return", BT_VOID_PTR, X, BUILT_IN_RETURN, N, false, NEVER, NEVER},
    {"__builtin_setjmp", BT_INT_PTR, X, BUILT_IN_SETJMP, N, false, NEVER, NEVER},
    {"__builtin_longjmp", BT_VOID_PTR_INT, X, BUILT_IN_LONGJMP, N, false, NEVER, NEVER},
    {"__builtin_trap", BT_VOID_VOID, X, BUILT_IN_TRAP, N, false, NEVER, NEVER},
    {"__builtin_prefetch", BT_VOID_CPTR_VAR, X, BUILT_IN_PREFETCH, N, false, NEVER, NEVER},
    {"__builtin_putchar", BT_INT_INT, X, BUILT_IN_PUTCHAR, N, false, ALWAYS, NEVER},
    {"__builtin_putchar_unlocked", BT_INT_INT, X, BUILT_IN_PUTCHAR_UNLOCKED, N, false, ALWAYS, NEVER},
    {"__builtin_puts", BT_INT_CSTRING, X, BUILT_IN_PUTS, N, false, ALWAYS, NEVER},
    {"__builtin_puts_unlocked", BT_INT_CSTRING, X, BUILT_IN_PUTS_UNLOCKED, N, false, ALWAYS, NEVER},
    {"__builtin_fputc", BT_INT_INT_PTR, X, BUILT_IN_FPUTC, N, false, ALWAYS, NEVER},
    {"__builtin_fputc_unlocked", BT_INT_INT_PTR, X, BUILT_IN_FPUTC_UNLOCKED, N, false, ALWAYS, NEVER},
    {"__builtin_fwrite", BT_FWRITE, X, BUILT_IN_FWRITE, N, false, ALWAYS, NEVER},
    {"__builtin_fwrite_unlocked", BT_FWRITE, X, BUILT_IN_FWRITE_UNLOCKED, N, false, ALWAYS, NEVER},
    {"__builtin_printf", BT_INT_CSTRING_VAR, X, BUILT_IN_PRINTF, FE, true, ALWAYS, NEVER},
    {"__builtin_printf_unlocked", BT_INT_CSTRING_VAR, X, BUILT_IN_PRINTF_UNLOCKED, FE, true, ALWAYS, ALWAYS},
    {"__builtin_fprintf", BT_INT_PTR_CSTRING_VAR, X, BUILT_IN_FPRINTF, FE, true, ALWAYS, NEVER},
    {"__builtin_fprintf_unlocked", BT_INT_PTR_CSTRING_VAR, X, BUILT_IN_FPRINTF_UNLOCKED, FE, true,
     ALWAYS, ALWAYS},
    {"__builtin_fputs", BT_INT_CSTRING_PTR, BT_INT_UNPROTOTYPED, BUILT_IN_FPUTS, N, true, ALWAYS, NEVER},
    {"__builtin_fputs_unlocked", BT_INT_CSTRING_PTR, BT_INT_UNPROTOTYPED, BUILT_IN_FPUTS_UNLOCKED, N,
     true, ALWAYS, ALWAYS},
    {"__builtin_isgreater", BT_INT_UNPROTOTYPED, X, BUILT_IN_ISGREATER, N, false, NEVER, NEVER},
    {"__builtin_isgreaterequal", BT_INT_UNPROTOTYPED, X, BUILT_IN_ISGREATEREQUAL, N, false, NEVER, NEVER},
    {"__builtin_isless", BT_INT_UNPROTOTYPED, X, BUILT_IN_ISLESS, N, false, NEVER, NEVER},
    {"__builtin_islessequal", BT_INT_UNPROTOTYPED, X, BUILT_IN_ISLESSEQUAL, N, false, NEVER, NEVER},
    {"__builtin_islessgreater", BT_INT_UNPROTOTYPED, X, BUILT_IN_ISLESSGREATER, N, false, NEVER, NEVER},
    {"__builtin_isunordered", BT_INT_UNPROTOTYPED, X, BUILT_IN_ISUNORDERED, N, false, NEVER, NEVER},
    {"__builtin_unwind_init", BT_VOID_VOID, X, BUILT_IN_UNWIND_INIT, N, false, NEVER, NEVER},
    {"__builtin_dwarf_cfa", BT_PTR_VOID, X, BUILT_IN_DWARF_CFA, N, false, NEVER, NEVER},
    {"__builtin_dwarf_fp_regnum", BT_UINT_VOID, X, BUILT_IN_DWARF_FP_REGNUM, N, false, NEVER, NEVER},
    {"__builtin_init_dwarf_reg_size_table", BT_VOID_PTR, X, BUILT_IN_INIT_DWARF_REG_SIZES, N, false,
     NEVER, NEVER},
    {"__builtin_frob_return_addr", BT_PTR_PTR, X, BUILT_IN_FROB_RETURN_ADDR, N, false, NEVER, NEVER},
    {"__builtin_extract_return_addr", BT_PTR_PTR, X, BUILT_IN_EXTRACT_RETURN_ADDR, N, false, NEVER,
     NEVER},
    {"__builtin_eh_return", BT_EH_RETURN, X, BUILT_IN_EH_RETURN, N, false, NEVER, NEVER},
    {"__builtin_eh_return_data_regno", BT_INT_INT, X, BUILT_IN_EH_RETURN_DATA_REGNO, N, false, NEVER,
     NEVER},
    {"__builtin_varargs_start", BT_VALIST_REF, X, BUILT_IN_VARARGS_START, N, false, NEVER, NEVER},
    {"__builtin_stdarg_start", BT_VALIST_REF_VAR, X, BUILT_IN_STDARG_START, N, false, NEVER, NEVER},
    {"__builtin_va_end", BT_VALIST_REF, X, BUILT_IN_VA_END, N, false, NEVER, NEVER},
    {"__builtin_va_copy", BT_VA_COPY, X, BUILT_IN_VA_COPY, N, false, NEVER, NEVER},
    {"__builtin_expect", BT_LONG_LONG_LONG, X, BUILT_IN_EXPECT, N, false, NEVER, NEVER},
};
#undef N
#undef FE
#undef X

/* Library functions that do not return, declared under their own names. */
static const struct {
  const char *name;
  builtin_type_id type;
  // Works as in builtin_row: _exit is outside the standard in every mode, _Exit only before C99,
  // and abort and exit never.
  dialect_condition nonansi;
} noreturn_library_functions[] = {
    {"_exit", BT_INT_INT, ALWAYS},
    {"_Exit", BT_INT_INT, OUTSIDE_C99},
    {"abort", BT_VOID_UNPROTOTYPED, NEVER},
    {"exit", BT_VOID_UNPROTOTYPED, NEVER},
};

// On a function declaration the volatile flag means that calls do not return; the side-effects
// flag is set along with it.
static void mark_noreturn(tree decl)
{
  decl->f.volatile_flag = 1;
  decl->f.side_effects_flag = 1;
}

// Declares the prefixed name, the plain name or both, with the same code and class. Either name
// may be null. The prefixed name is declared whatever the options say; they govern only the plain
// one.
tree declare_builtin_pair(const char *builtin_name, const char *library_name,
                          tree builtin_type, tree library_type, int function_code,
                          int built_in_class, int fallback, int nonansi, int noreturn)
{
  tree builtin = nullptr, library = nullptr;
  if (builtin_name) {
    builtin = declare_builtin_function(builtin_name, builtin_type, function_code,
                                       built_in_class, fallback ? library_name : nullptr);
    if (noreturn)
      mark_noreturn(builtin);
  }
  // Three things keep the plain name from being declared: builtins switched off altogether, this
  // name switched off on its own, or a non-standard name while only standard ones are wanted.
  if (library_name && !c_no_builtins && !builtin_function_disabled_p(library_name)
      && !(nonansi && c_no_nonstandard_builtins)) {
    library = declare_builtin_function(library_name, library_type, function_code,
                                       built_in_class, nullptr);
    // Marks a declaration whose name the standard leaves to the user, so that later code can tell
    // it from a standard function.
    if (nonansi)
      C_DECL_LIBRARY_BUILTIN(library) = 1;
    if (noreturn)
      mark_noreturn(library);
  }
  // When only a library name was asked for and an option suppressed it, the result is null.
  return builtin_name ? builtin : library;
}

static void declare_builtin_row(const builtin_row &row)
{
  const char *prefix = "__builtin_";
  // The next step skips 10 characters without looking, so a row with another prefix would give a
  // nonsense library name; the compiler stops instead.
  if (strncmp(row.name, prefix, 10) != 0)
    abort_with_location("c-common", __LINE__, "c_common_nodes_and_builtins");
  // Points into the row's own string: "__builtin_memcpy" gives "memcpy" with no copy.
  const char *library_name = row.name + 10;
  tree type = builtin_types[row.type];
  tree decl;
  if (row.lib) {
    tree lib_type = row.lib_type == BT_COUNT ? type : builtin_types[row.lib_type];
    decl = declare_builtin_pair(row.name, library_name, type, lib_type, row.code,
                                row.built_in_class, holds(row.fallback), holds(row.nonansi), 0);
  } else
    decl = declare_builtin_function(row.name, type, row.code, row.built_in_class,
                                    holds(row.fallback) ? library_name : nullptr);
  // The prefixed declaration is the one stored, even when a plain one was made too. Expansions
  // that look up a replacement such as puts therefore find it even if the user has disabled the
  // plain name.
  builtin_declaration_table[row.code] = decl;
}

static void declare_all_builtins(void)
{
  make_builtin_types();
  for (const builtin_row &row : builtin_table)
    declare_builtin_row(row);
  // These have no prefixed form and are not builtins, so the builtin name and type are null, the
  // code is 0 and the class is NOT_BUILT_IN. The last argument marks them as not returning, and
  // the result is not needed.
  for (const auto &f : noreturn_library_functions)
    declare_builtin_pair(nullptr, f.name, nullptr, builtin_types[f.type], 0, NOT_BUILT_IN, 0,
                         holds(f.nonansi), 1);
}

static void register_common_roots(void)
{
  // The setup may be entered more than once, but the roots must be registered a single time.
  static bool registered;
  if (registered)
    return;
  registered = true;
  for (tree *root : c_common_roots)
    kol_register_tree_root(root, 1);
  // The arrays are registered as one root each, with their length, where the single variables
  // above are registered with a length of 1.
  kol_register_tree_root(builtin_declaration_table, BUILT_IN_CODE_COUNT);
  kol_register_tree_root(default_attribute_table, DEFAULT_ATTRIBUTE_SLOTS);
  kol_register_tree_root(builtin_types, BT_COUNT);
}

// Builds the C type and builtin environment in a fixed order: integer names, size_t, the remaining
// standard nodes, real names, strings and arrays, target builtins, library types and last the
// builtins, whose prototypes draw on all of these. Moving a step up risks reading nodes that are
// still null. The standard integer types must already exist on entry.
void c_common_nodes_and_builtins(void)
{
  register_common_roots();
  format_attribute_table = format_attribute_specs;
  bind_integer_type_names();
  tree size = sit(SIT_UNSIGNED);
  c_signed_size_type = c_signed_variant(size);
  // Under -traditional size_t is the signed variant of unsigned int. It is settled before
  // set_sizetype and before the prototypes that mention size_t.
  standard_nodes[SN_SIZE_T] = c_traditional ? c_signed_size_type : size;
  set_sizetype(standard_nodes[SN_SIZE_T]);
  build_standard_nodes_2(c_short_double);
  bind_real_type_names();
  make_string_and_array_types();
  i386_target_hooks.declare_builtins();
  make_c_library_types();
  declare_all_builtins();
  standard_nodes[SN_MAIN_IDENTIFIER] = identifier_for_text("main");
}

// Compares the plain name as given, without the "__builtin_" prefix, against a linked list; an
// empty list disables nothing.
int builtin_function_disabled_p(const char *name)
{
  for (disabled_builtin_name *n = disabled_builtin_names; n; n = n->next)
    if (strcmp(n->name, name) == 0)
      return 1;
  return 0;
}

/* ------------------------------------------------------------- folding */

static tree first_argument_or_zero(tree_code code, tree converted)
{
  // A call without arguments folds to an integer zero, so there is always a tree to return and the
  // list is not read when it is null.
  if (!converted)
    return make_int_constant(0, 0);
  return build_unary_operation(code, converted->list.value, 0);
}

/* The comparison builtins take exactly two arguments as written. */
static tree fold_comparison_builtin(tree fndecl, tree written, tree_code code, bool negate)
{
  // The arguments are counted as written because these builtins have no prototype that would check
  // the number. Surplus arguments are reported, and the comparison then uses the first two.
  int n = chain_length(written);
  const char *name = identifier_string(fndecl->decl.name);
  if (n < 2)
    report_error("too few arguments to function `%s'", name);
  if (n > 2)
    report_error("too many arguments to function `%s'", name);
  tree r = build_binary_operation(code, written->list.value, written->chain->list.value, 1);
  // Each ordered test is the negation of the opposite unordered one, so a NaN gives false. For
  // isgreater(3, 2), "unordered or <=" is false and the result is 1; with a NaN operand it is true
  // and the result is 0.
  return negate ? build_unary_operation(TRUTH_NOT_EXPR, r, 0) : r;
}

// Turns a call of a simple builtin into an operator tree, or returns null to leave the call as it
// is. The arithmetic group takes the converted arguments and the comparison group those written by
// the user.
tree fold_front_end_builtin_call(tree fndecl, tree arguments_as_written, tree arguments_converted)
{
  // Calls of the front-end class, such as printf, are not folded here; they wait until expansion.
  if (fndecl->decl.built_in_class != BUILT_IN_NORMAL)
    return nullptr;
  switch (fndecl->decl.a.function_code) {
  case BUILT_IN_ABS: case BUILT_IN_LABS: case BUILT_IN_FABS: case BUILT_IN_FABSF:
  case BUILT_IN_FABSL: case BUILT_IN_LLABS: case BUILT_IN_IMAXABS:
    return first_argument_or_zero(ABS_EXPR, arguments_converted);
  case BUILT_IN_CONJ: case BUILT_IN_CONJF: case BUILT_IN_CONJL:
    return first_argument_or_zero(CONJ_EXPR, arguments_converted);
  case BUILT_IN_CREAL: case BUILT_IN_CREALF: case BUILT_IN_CREALL:
    return first_argument_or_zero(REALPART_EXPR, arguments_converted);
  case BUILT_IN_CIMAG: case BUILT_IN_CIMAGF: case BUILT_IN_CIMAGL:
    return first_argument_or_zero(IMAGPART_EXPR, arguments_converted);
  case BUILT_IN_ISGREATER:
    return fold_comparison_builtin(fndecl, arguments_as_written, UNLE_EXPR, true);
  case BUILT_IN_ISGREATEREQUAL:
    return fold_comparison_builtin(fndecl, arguments_as_written, UNLT_EXPR, true);
  case BUILT_IN_ISLESS:
    return fold_comparison_builtin(fndecl, arguments_as_written, UNGE_EXPR, true);
  case BUILT_IN_ISLESSEQUAL:
    return fold_comparison_builtin(fndecl, arguments_as_written, UNGT_EXPR, true);
  case BUILT_IN_ISLESSGREATER:
    return fold_comparison_builtin(fndecl, arguments_as_written, UNEQ_EXPR, true);
  // The one comparison that is not negated, since it asks for the unordered case itself.
  case BUILT_IN_ISUNORDERED:
    return fold_comparison_builtin(fndecl, arguments_as_written, UNORDERED_EXPR, false);
  default:
    return nullptr;
  }
}

/* --------------------------------------------------- default attributes */

/* Slots of default_attribute_table. */
enum {
  // With k from 0 to 4 this block fills slots 1 to 10: the integer 2 is at slot 5 and the list
  // holding it at slot 6.
  DA_INT_0 = 1,                 /* integer k at 1 + 2k, its list at 2 + 2k */
  // Pairs are named by format position and first checked argument; a second number of 0 means
  // there are no arguments to check, as for functions that take a va_list.
  // init_default_attribute_lists counts through these slots, so their order must match its pairs
  // array.
  DA_PAIR_1_0 = 11, DA_PAIR_1_2, DA_PAIR_2_0, DA_PAIR_2_3, DA_PAIR_3_0, DA_PAIR_3_4,
  DA_ID_PRINTF = 17, DA_ID_SCANF, DA_ID_STRFTIME, DA_ID_STRFMON, DA_ID_FORMAT,
  DA_ID_FORMAT_ARG,
  // Twelve triples with two slots each take 23 to 46, which is why the next block starts at 47.
  DA_FORMAT_FIRST = 23,         /* argument list, then attribute list, per triple */
  DA_FORMAT_ARG_1 = 47, DA_FORMAT_ARG_2,
  // The 15 names take slots 49 to 63, so DEFAULT_ATTRIBUTE_SLOTS must be at least 64.
  DA_FUNCTION_NAMES = 49
};

/* The format triples, in slot order: kind slot and pair slot. */
static const int format_triples[12][2] = {
    {DA_ID_PRINTF, DA_PAIR_1_0}, {DA_ID_PRINTF, DA_PAIR_1_2}, {DA_ID_PRINTF, DA_PAIR_2_0},
    {DA_ID_PRINTF, DA_PAIR_2_3}, {DA_ID_PRINTF, DA_PAIR_3_0}, {DA_ID_PRINTF, DA_PAIR_3_4},
    {DA_ID_SCANF, DA_PAIR_1_0}, {DA_ID_SCANF, DA_PAIR_1_2}, {DA_ID_SCANF, DA_PAIR_2_0},
    {DA_ID_SCANF, DA_PAIR_2_3}, {DA_ID_STRFTIME, DA_PAIR_3_0}, {DA_ID_STRFMON, DA_PAIR_3_4}};

/* Names of the format triples used below. */
enum format_triple {
  // Each value is the row number in format_triples, so both must change together. SCANF_2_0 is 8,
  // and row 8 there pairs scanf with the pair 2, 0.
  PRINTF_1_0, PRINTF_1_2, PRINTF_2_0, PRINTF_2_3, PRINTF_3_0, PRINTF_3_4, SCANF_1_0,
  SCANF_1_2, SCANF_2_0, SCANF_2_3, STRFTIME_3_0, STRFMON_3_4
};

// In the order of the slots from DA_ID_PRINTF to DA_ID_FORMAT_ARG, which the setup loop fills by
// position.
static const char *const default_attribute_identifiers[] = {
    "printf", "scanf", "strftime", "strfmon", "format", "format_arg"};

/* The functions with default attributes, in the table's last 15 slots,
   then the C library's own formatted functions (kept apart). */
static const char *const attributed_function_names[] = {
    "__builtin_printf", "__builtin_fprintf", "__builtin_printf_unlocked",
    "__builtin_fprintf_unlocked", "snprintf", "vsnprintf", "vscanf", "vfscanf", "vsscanf",
    "gettext", "dgettext", "dcgettext", "strfmon", "printf_unlocked", "fprintf_unlocked",
    "printf", "fprintf", "sprintf", "scanf", "fscanf", "sscanf", "vprintf", "vfprintf",
    "vsprintf", "strftime"};
// Splits the name array: indices 0 to 14 live in the attribute table and 15 to 24, from "printf"
// on, in the separate array below. Adding a name before the split means raising this number and
// the table size, and renumbering the rows that index the names.
constexpr int TABLE_FUNCTION_NAMES = 15;
constexpr int LIBRARY_FUNCTION_NAMES =
    (int) (sizeof attributed_function_names / sizeof attributed_function_names[0]);
static tree library_function_identifiers[LIBRARY_FUNCTION_NAMES - TABLE_FUNCTION_NAMES];

// Conses integer a onto the ready one-element list of b, sharing that list rather than copying it.
// pair_list(2, 3) joins slot 5, the integer 2, to slot 8, the list of 3. Both slots must be filled
// first.
static tree pair_list(int a, int b)
{
  return cons_list_node(nullptr, default_attribute_table[DA_INT_0 + 2 * a],
                        default_attribute_table[DA_INT_0 + 2 * b + 1]);
}

void init_default_attribute_lists(void)
{
  tree *t = default_attribute_table;
  // The first slot doubles as the done flag, so calling this again costs one test and keeps the
  // identity of the lists already handed out.
  if (t[DA_INT_0])
    return;
  // The order of the steps matters: the pairs are built from these integers and lists, and the
  // format triples from the pairs and the identifiers.
  for (int k = 0; k <= 4; k++) {
    t[DA_INT_0 + 2 * k] = make_int_constant((uint64_t) k, 0);
    t[DA_INT_0 + 2 * k + 1] = make_list_node(nullptr, t[DA_INT_0 + 2 * k]);
  }
  static const int pairs[6][2] = {{1, 0}, {1, 2}, {2, 0}, {2, 3}, {3, 0}, {3, 4}};
  for (int i = 0; i < 6; i++)
    t[DA_PAIR_1_0 + i] = pair_list(pairs[i][0], pairs[i][1]);
  for (int i = 0; i < 6; i++)
    t[DA_ID_PRINTF + i] = identifier_for_text(default_attribute_identifiers[i]);
  for (int i = 0; i < 12; i++) {
    // Puts the kind in front of the pair, giving printf, 2, 3 for i equal to 3. That list goes to
    // slot 29, and slot 30 gets the attribute itself, the same list under the name format.
    tree args = cons_list_node(nullptr, t[format_triples[i][0]], t[format_triples[i][1]]);
    t[DA_FORMAT_FIRST + 2 * i] = args;
    t[DA_FORMAT_FIRST + 2 * i + 1] = make_list_node(t[DA_ID_FORMAT], args);
  }
  // Offset 3 is the list holding 1 and offset 5 the list holding 2, the position of the format
  // argument that the function returns in translated form.
  t[DA_FORMAT_ARG_1] = make_list_node(t[DA_ID_FORMAT_ARG], t[DA_INT_0 + 3]);
  t[DA_FORMAT_ARG_2] = make_list_node(t[DA_ID_FORMAT_ARG], t[DA_INT_0 + 5]);
  for (int i = 0; i < TABLE_FUNCTION_NAMES; i++)
    t[DA_FUNCTION_NAMES + i] = identifier_for_text(attributed_function_names[i]);
  // The names after the first 15 are stored from index 0 of their own array, so "printf", number
  // 15, goes to element 0.
  for (int i = TABLE_FUNCTION_NAMES; i < LIBRARY_FUNCTION_NAMES; i++)
    library_function_identifiers[i - TABLE_FUNCTION_NAMES] =
        identifier_for_text(attributed_function_names[i]);
}

enum attribute_condition : uint8_t {
  ATTR_ALWAYS,
  ATTR_HOSTED_C99_OR_NONISO,    /* hosted, and C99 mode or the non-ISO defaults */
  ATTR_HOSTED_NONISO,           /* hosted and the non-ISO defaults */
  ATTR_HOSTED,                  /* hosted: the ISO C library's formatted functions */
};

/* The attribute slot: a format triple, or -1/-2 for format_arg (1)/(2). */
struct library_attribute_row {
  // A bare position in the name array: inserting a name there silently shifts the meaning of the
  // rows here. Number 4, for example, is snprintf.
  int function;                 /* index into attributed_function_names */
  attribute_condition condition;
  int triple;
};

// Each function has one row. snprintf has its format third and its values from the fourth
// argument, hence PRINTF_3_4; vsnprintf takes a va_list, hence PRINTF_3_0. The prefixed builtins
// keep their attributes even when the implementation is not hosted.
static const library_attribute_row library_attribute_rows[] = {
    {0, ATTR_ALWAYS, PRINTF_1_2}, {2, ATTR_ALWAYS, PRINTF_1_2},
    {1, ATTR_ALWAYS, PRINTF_2_3}, {3, ATTR_ALWAYS, PRINTF_2_3},
    {4, ATTR_HOSTED_C99_OR_NONISO, PRINTF_3_4}, {5, ATTR_HOSTED_C99_OR_NONISO, PRINTF_3_0},
    {6, ATTR_HOSTED_C99_OR_NONISO, SCANF_1_0}, {7, ATTR_HOSTED_C99_OR_NONISO, SCANF_2_0},
    {8, ATTR_HOSTED_C99_OR_NONISO, SCANF_2_0}, {9, ATTR_HOSTED_NONISO, -1},
    {10, ATTR_HOSTED_NONISO, -2}, {11, ATTR_HOSTED_NONISO, -2},
    {12, ATTR_HOSTED_NONISO, STRFMON_3_4}, {13, ATTR_HOSTED_NONISO, PRINTF_1_2},
    {14, ATTR_HOSTED_NONISO, PRINTF_2_3},
    {15, ATTR_HOSTED, PRINTF_1_2}, {16, ATTR_HOSTED, PRINTF_2_3},
    {17, ATTR_HOSTED, PRINTF_2_3}, {18, ATTR_HOSTED, SCANF_1_2},
    {19, ATTR_HOSTED, SCANF_2_3}, {20, ATTR_HOSTED, SCANF_2_3},
    {21, ATTR_HOSTED, PRINTF_1_0}, {22, ATTR_HOSTED, PRINTF_2_0},
    {23, ATTR_HOSTED, PRINTF_2_0}, {24, ATTR_HOSTED, STRFTIME_3_0},
};

// Set by insert_default_attributes for the length of one call and read by
// attribute_condition_holds. It is zero at all other times in this code.
int library_format_defaults_suppressed;

// The suppression flag affects only the ATTR_HOSTED rows, from printf to strftime; the prefixed
// builtins, snprintf, gettext and the rest do not look at it.
static bool attribute_condition_holds(attribute_condition c)
{
  switch (c) {
  case ATTR_ALWAYS: return true;
  case ATTR_HOSTED_C99_OR_NONISO: return c_hosted && (c_iso99 || c_nonstandard_format_attributes);
  case ATTR_HOSTED_NONISO: return c_hosted && c_nonstandard_format_attributes;
  case ATTR_HOSTED: return c_hosted && !library_format_defaults_suppressed;
  }
  return false;
}

// Hides the split storage from the caller. Both arrays are filled by init_default_attribute_lists,
// which must have run before.
static tree attributed_function_identifier(int i)
{
  return i < TABLE_FUNCTION_NAMES ? default_attribute_table[DA_FUNCTION_NAMES + i]
                                  : library_function_identifiers[i - TABLE_FUNCTION_NAMES];
}

// Gives a declaration the format attributes that belong to its name. Names are matched by
// comparing identifier nodes, not text, which works because the same spelling yields the same
// identifier node.
void add_library_function_attributes(tree decl)
{
  init_default_attribute_lists();
  tree name = decl->decl.name;
  // A declaration without a name can match no row.
  if (!name)
    return;
  for (const library_attribute_row &row : library_attribute_rows) {
    // The condition is tested at each declaration, not when the table is built, so the current
    // mode and the suppression flag are taken into account.
    if (attributed_function_identifier(row.function) != name
        || !attribute_condition_holds(row.condition))
      continue;
    // The + 1 selects the complete attribute rather than its bare argument list. For fprintf the
    // triple is 3, so slot 23 + 6 + 1 = 30 is used. Negative values pick one of the two format_arg
    // lists.
    tree attributes = row.triple >= 0 ? default_attribute_table[DA_FORMAT_FIRST + 2 * row.triple + 1]
                      : row.triple == -1 ? default_attribute_table[DA_FORMAT_ARG_1]
                                         : default_attribute_table[DA_FORMAT_ARG_2];
    apply_attribute_list(&decl, attributes, ATTR_FLAG_BUILT_IN);
  }
}

/* The language's default attributes for DECL, whose own attributes are
   ATTRIBUTES: a declaration that writes a format attribute of its own
   keeps the library defaults of the formatted functions off. */
void insert_default_attributes(tree decl, tree attributes)
{
  // Only the presence of a format attribute counts, not its contents. The flag carries the answer
  // to the row conditions and is cleared straight after the call, so that the next declaration
  // gets its defaults again.
  library_format_defaults_suppressed = lookup_attribute("format", attributes) != nullptr;
  c_add_default_attributes(decl, 0);
  library_format_defaults_suppressed = 0;
}
