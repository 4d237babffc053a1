/* tree/tree.h: interface of the tree layer: nodes, constants, types,
   layout, folding, conversions, attributes, dumps, inlining and the
   software arithmetic of target integers and reals.  Sections follow
   the source files; each section is owned by its file. */
#ifndef ZORB_TREE_H
#define ZORB_TREE_H

#include "support/support.h"

/* tree/tree.cc: node codes, classes and the forward names that every
   section below uses. */
struct tree_node;
typedef tree_node *tree;

#include "tree/tree-codes.h"

enum tree_code : uint8_t {
#define X(code, name, cls, ops) code,
  TREE_CODES(X)
#undef X
  LAST_TREE_CODE                /* 147: the C front end's codes follow */
};
static_assert(LAST_TREE_CODE == 147, "tree codes 0-146");

/* Class letter, operand count and name of every code; codes 147-171 are
   filled in by the C front end at start-up, and the operand count of
   identifier_node by tree_layer_init. */
extern char node_class_table[256];
extern int32_t node_operand_counts[256];
extern const char *node_code_names[256];

/* Machine modes: their numbering, names, classes and sizes.  These are
   the RTL layer's tables; they live here because layout needs them first
   (rtl/rtl.h adds the rest). */
enum mode_class_kind : uint8_t {
  MODE_CLASS_RANDOM, MODE_CLASS_INT, MODE_CLASS_FLOAT, MODE_CLASS_PARTIAL_INT,
  MODE_CLASS_CC, MODE_CLASS_COMPLEX_INT, MODE_CLASS_COMPLEX_FLOAT,
  MODE_CLASS_VECTOR_INT, MODE_CLASS_VECTOR_FLOAT, MODE_CLASS_COUNT
};

/*       mode    class                     bits bytes unit wider  component */
#define MACHINE_MODES(X)                                                  \
    X(VOID,  MODE_CLASS_RANDOM,         0,   0,  0, VOID,  VOID)          \
    X(BI,    MODE_CLASS_INT,            1,   1,  1, QI,    VOID)          \
    X(QI,    MODE_CLASS_INT,            8,   1,  1, HI,    VOID)          \
    X(HI,    MODE_CLASS_INT,           16,   2,  2, SI,    VOID)          \
    X(SI,    MODE_CLASS_INT,           32,   4,  4, DI,    VOID)          \
    X(DI,    MODE_CLASS_INT,           64,   8,  8, TI,    VOID)          \
    X(TI,    MODE_CLASS_INT,          128,  16, 16, OI,    VOID)          \
    X(OI,    MODE_CLASS_INT,          256,  32, 32, VOID,  VOID)          \
    X(PQI,   MODE_CLASS_PARTIAL_INT,    8,   1,  1, PHI,   VOID)          \
    X(PHI,   MODE_CLASS_PARTIAL_INT,   16,   2,  2, PSI,   VOID)          \
    X(PSI,   MODE_CLASS_PARTIAL_INT,   32,   4,  4, PDI,   VOID)          \
    X(PDI,   MODE_CLASS_PARTIAL_INT,   64,   8,  8, VOID,  VOID)          \
    X(QF,    MODE_CLASS_FLOAT,          8,   1,  1, HF,    VOID)          \
    X(HF,    MODE_CLASS_FLOAT,         16,   2,  2, TQF,   VOID)          \
    X(TQF,   MODE_CLASS_FLOAT,         24,   3,  3, SF,    VOID)          \
    X(SF,    MODE_CLASS_FLOAT,         32,   4,  4, DF,    VOID)          \
    X(DF,    MODE_CLASS_FLOAT,         64,   8,  8, XF,    VOID)          \
    X(XF,    MODE_CLASS_FLOAT,         96,  12, 12, TF,    VOID)          \
    X(TF,    MODE_CLASS_FLOAT,        128,  16, 16, VOID,  VOID)          \
    X(QC,    MODE_CLASS_COMPLEX_FLOAT, 16,   2,  1, HC,    QF)            \
    X(HC,    MODE_CLASS_COMPLEX_FLOAT, 32,   4,  2, SC,    HF)            \
    X(SC,    MODE_CLASS_COMPLEX_FLOAT, 64,   8,  4, DC,    SF)            \
    X(DC,    MODE_CLASS_COMPLEX_FLOAT,128,  16,  8, XC,    DF)            \
    X(XC,    MODE_CLASS_COMPLEX_FLOAT,192,  24, 12, TC,    XF)            \
    X(TC,    MODE_CLASS_COMPLEX_FLOAT,256,  32, 16, VOID,  TF)            \
    X(CQI,   MODE_CLASS_COMPLEX_INT,   16,   2,  1, CHI,   QI)            \
    X(CHI,   MODE_CLASS_COMPLEX_INT,   32,   4,  2, CSI,   HI)            \
    X(CSI,   MODE_CLASS_COMPLEX_INT,   64,   8,  4, CDI,   SI)            \
    X(CDI,   MODE_CLASS_COMPLEX_INT,  128,  16,  8, CTI,   DI)            \
    X(CTI,   MODE_CLASS_COMPLEX_INT,  256,  32, 16, COI,   TI)            \
    X(COI,   MODE_CLASS_COMPLEX_INT,  512,  64, 32, VOID,  OI)            \
    X(V2QI,  MODE_CLASS_VECTOR_INT,    16,   2,  1, V4QI,  QI)            \
    X(V2HI,  MODE_CLASS_VECTOR_INT,    32,   4,  2, V8QI,  HI)            \
    X(V2SI,  MODE_CLASS_VECTOR_INT,    64,   8,  4, V16QI, SI)            \
    X(V2DI,  MODE_CLASS_VECTOR_INT,   128,  16,  8, V8SI,  DI)            \
    X(V4QI,  MODE_CLASS_VECTOR_INT,    32,   4,  1, V2HI,  QI)            \
    X(V4HI,  MODE_CLASS_VECTOR_INT,    64,   8,  2, V2SI,  HI)            \
    X(V4SI,  MODE_CLASS_VECTOR_INT,   128,  16,  4, V2DI,  SI)            \
    X(V4DI,  MODE_CLASS_VECTOR_INT,   256,  32,  8, V8DI,  DI)            \
    X(V8QI,  MODE_CLASS_VECTOR_INT,    64,   8,  1, V4HI,  QI)            \
    X(V8HI,  MODE_CLASS_VECTOR_INT,   128,  16,  2, V4SI,  HI)            \
    X(V8SI,  MODE_CLASS_VECTOR_INT,   256,  32,  4, V4DI,  SI)            \
    X(V8DI,  MODE_CLASS_VECTOR_INT,   512,  64,  8, VOID,  DI)            \
    X(V16QI, MODE_CLASS_VECTOR_INT,   128,  16,  1, V8HI,  QI)            \
    X(V2SF,  MODE_CLASS_VECTOR_FLOAT,  64,   8,  4, V4SF,  SF)            \
    X(V2DF,  MODE_CLASS_VECTOR_FLOAT, 128,  16,  8, V8SF,  DF)            \
    X(V4SF,  MODE_CLASS_VECTOR_FLOAT, 128,  16,  4, V2DF,  SF)            \
    X(V4DF,  MODE_CLASS_VECTOR_FLOAT, 256,  32,  8, V8DF,  DF)            \
    X(V8SF,  MODE_CLASS_VECTOR_FLOAT, 256,  32,  4, V4DF,  SF)            \
    X(V8DF,  MODE_CLASS_VECTOR_FLOAT, 512,  64,  8, VOID,  DF)            \
    X(V16SF, MODE_CLASS_VECTOR_FLOAT, 512,  64,  4, VOID,  SF)            \
    X(BLK,   MODE_CLASS_RANDOM,         0,   0,  0, VOID,  VOID)          \
    X(CC,    MODE_CLASS_CC,            32,   4,  4, VOID,  VOID)          \
    X(CCGC,  MODE_CLASS_CC,            32,   4,  4, VOID,  VOID)          \
    X(CCGOC, MODE_CLASS_CC,            32,   4,  4, VOID,  VOID)          \
    X(CCNO,  MODE_CLASS_CC,            32,   4,  4, VOID,  VOID)          \
    X(CCZ,   MODE_CLASS_CC,            32,   4,  4, VOID,  VOID)          \
    X(CCFP,  MODE_CLASS_CC,            32,   4,  4, VOID,  VOID)          \
    X(CCFPU, MODE_CLASS_CC,            32,   4,  4, VOID,  VOID)

enum machine_mode : uint8_t {
#define X(m, cls, bits, bytes, unit, wider, component) m##mode,
  MACHINE_MODES(X)
#undef X
  MAX_MACHINE_MODE
};
static_assert(MAX_MACHINE_MODE == 59, "59 machine modes");

struct mode_description {
  const char *name;
  mode_class_kind mclass;
  uint16_t bits;
  uint8_t bytes;
  uint8_t unit;                 /* bytes of one component */
  machine_mode wider;           /* next wider of the class; VOIDmode ends */
  machine_mode component;       /* VOIDmode for scalar modes */
};

inline constexpr mode_description mode_table[MAX_MACHINE_MODE] = {
#define X(m, cls, bits, bytes, unit, wider, component) \
  {#m, cls, bits, bytes, unit, wider##mode, component##mode},
  MACHINE_MODES(X)
#undef X
};

/* The narrowest mode of each class; walking a class follows `wider`. */
inline constexpr machine_mode mode_class_narrowest[MODE_CLASS_COUNT] = {
  VOIDmode, QImode, QFmode, PQImode, CCmode, CQImode, QCmode, V2QImode,
  V2SFmode};

inline const char *mode_name(machine_mode m) { return mode_table[m].name; }
inline mode_class_kind mode_class(machine_mode m) { return mode_table[m].mclass; }
inline unsigned mode_bits(machine_mode m) { return mode_table[m].bits; }
inline unsigned mode_bytes(machine_mode m) { return mode_table[m].bytes; }
inline unsigned mode_unit_bytes(machine_mode m) { return mode_table[m].unit; }
inline machine_mode mode_wider(machine_mode m) { return mode_table[m].wider; }
inline constexpr machine_mode machine_byte_mode = QImode;
inline constexpr machine_mode machine_word_mode = DImode;
inline constexpr machine_mode machine_pointer_mode = DImode;

/* The alignment of a mode in bits: the lowest set bit of its size (of
   one component for complex modes) times 8, at least 1 and at most 128.
   A vector aligns as a whole. */
inline unsigned mode_natural_alignment(machine_mode m)
{
  mode_class_kind c = mode_table[m].mclass;
  unsigned unit = (c == MODE_CLASS_COMPLEX_INT || c == MODE_CLASS_COMPLEX_FLOAT)
                      ? mode_table[m].unit : mode_table[m].bytes;
  unsigned a = (unit & -unit) * 8;
  if (a < 1)
    a = 1;
  return a > 128 ? 128 : a;
}

/* tree/double-int.cc: two-word integer arithmetic

   A two-word integer is the 128-bit two's-complement value
   high * 2^64 + low, low an unsigned and high a signed 64-bit word.  Every
   integer constant is held this way.  Outputs are written through
   pointers and may alias the inputs (inputs are taken by value).  The
   answers are overflow answers (1: the exact result does not fit); the
   callers turn them into the overflow flags of constant nodes. */
void two_word_split(uint64_t cells[4], uint64_t low, int64_t high);
void two_word_join(const uint64_t cells[4], uint64_t *low, int64_t *high);
int two_word_add(uint64_t l1, int64_t h1, uint64_t l2, int64_t h2,
                 uint64_t *low, int64_t *high);
int two_word_negate(uint64_t l1, int64_t h1, uint64_t *low, int64_t *high);
int two_word_multiply(uint64_t l1, int64_t h1, uint64_t l2, int64_t h2,
                      uint64_t *low, int64_t *high);
/* Shifts within a precision of 1..128 bits; a negative count shifts the
   other way.  The left shift always sign-extends from bit precision - 1;
   the right shift fills from the sign only when `arithmetic` is set. */
void two_word_shift_left(uint64_t l1, int64_t h1, int64_t count,
                         unsigned precision, uint64_t *low, int64_t *high,
                         int arithmetic);
void two_word_shift_right(uint64_t l1, int64_t h1, int64_t count,
                          unsigned precision, uint64_t *low, int64_t *high,
                          int arithmetic);
void two_word_rotate_left(uint64_t l1, int64_t h1, int64_t count,
                          unsigned precision, uint64_t *low, int64_t *high);
void two_word_rotate_right(uint64_t l1, int64_t h1, int64_t count,
                           unsigned precision, uint64_t *low, int64_t *high);
/* Division by one of the nine division tree codes (trunc, ceil, floor,
   round div and mod, exact div); both quotient and remainder are
   written.  A zero denominator gives quotient = remainder = numerator. */
int div_and_round_double(tree_code code, int is_unsigned,
                         uint64_t num_low, int64_t num_high,
                         uint64_t den_low, int64_t den_high,
                         uint64_t *quo_low, int64_t *quo_high,
                         uint64_t *rem_low, int64_t *rem_high);
/* The word-level body of fit_constant_to_type: truncates (low, high) to
   `precision` bits and, unless the value is unsigned and not of a size
   type, sign-extends it from bit precision - 1.  Answers 1 when
   `overflow` is nonzero or a signed value changed; an unsigned value of
   an ordinary type returns `overflow` unchanged. */
int two_word_fit_to_precision(uint64_t *low, int64_t *high,
                              unsigned precision, int is_unsigned,
                              int is_size_type, int overflow);
/* Fits an integer_cst in place to the precision of its type with the
   rules above (pointer and reference types: 64 bits); any other node
   returns `overflow` unchanged. */
int fit_constant_to_type(tree node, int overflow);

/* tree/real.cc, tree/real-format.cc, tree/real-decimal.cc: software floating point

   Target reals are never computed with the host's floating point.  An
   ereal_value holds a real in the 80-bit-significand extended format:
   word 0..4 the significand (word 4 most significant, leading bit
   stored), word 5 the sign (bit 15) and the biased exponent (bias 16383,
   0x7fff for infinities and NaNs).  The 12 bytes after the six words are
   always zero, so values compare byte for byte over all 24 bytes. */
struct ereal_value {
  uint16_t word[6];
  uint16_t zero[6];    /* always 0 */
};
static_assert(sizeof(ereal_value) == 24, "ereal_value is 24 bytes");

/* tree/real.cc: arithmetic, comparison and integer conversions. */
extern int rounding_precision;   /* significand bits results round to; 80 between operations */
ereal_value real_op_by_tree_code(tree_code code, ereal_value a, ereal_value b);
int real_cmp_values(ereal_value a, ereal_value b);   /* -1, 0, 1; -2 for a NaN */
int real_infinite_p(ereal_value a);
int real_nan_p(ereal_value a);
int real_negative_p(ereal_value a);
int real_sign_bit_p(ereal_value a);
ereal_value real_flip_sign(ereal_value a);
ereal_value real_times_pow2(ereal_value a, int64_t n);
ereal_value real_trunc_signed_value(ereal_value a);
ereal_value real_trunc_unsigned_value(ereal_value a);
int64_t real_to_signed_host(ereal_value a);
uint64_t real_to_unsigned_host(ereal_value a);
void real_to_two_words(uint64_t *low, int64_t *high, ereal_value a);

/* tree/real-format.cc: the target's IEEE single (SF, HF), IEEE double
   (DF) and 80-bit extended (XF, TF) formats.  Target words are 32-bit
   values zero-extended in 64-bit host words, least significant first. */
uint64_t real_to_sf_word(ereal_value a);
void real_to_df_words(uint64_t words[2], ereal_value a);
void real_to_xf_words(uint64_t words[3], ereal_value a);
void real_to_tf_words(uint64_t words[4], ereal_value a);
ereal_value real_from_sf_word(uint64_t word);
ereal_value real_from_df_word(uint64_t word);
ereal_value real_from_df_word_pair(uint64_t word0, uint64_t word1);
ereal_value real_from_sf_word_copy(uint64_t word);
ereal_value real_round_for_mode(machine_mode mode, ereal_value a);
void ereal_from_int(ereal_value *out, uint64_t low, int64_t high,
                    machine_mode mode);
void ereal_from_uint(ereal_value *out, uint64_t low, uint64_t high,
                     machine_mode mode);
int real_exact_inverse(machine_mode mode, ereal_value *a);
int significand_size(machine_mode mode);

/* tree/real-decimal.cc: decimal and hexadecimal text.  A decimal text
   buffer needs at least real_decimal_text_size bytes. */
enum { real_decimal_text_size = 40 };
ereal_value real_parse_for_mode(const char *text, machine_mode mode);
void real_decimal_text(char *buffer, ereal_value a);
void real_debug_print(ereal_value a);

/* tree/tree.cc: tree nodes (header, class bodies, flags), node making
   and copying, the permanent obstack, the tree layer's start-up. */

/* Flags of the header.  Several carry another meaning on some codes;
   the accessors after the record name those. */
struct tree_header_flags {
  /* flag byte 1 */
  unsigned side_effects_flag : 1;
  unsigned constant_flag : 1;
  unsigned addressable_flag : 1;
  unsigned volatile_flag : 1;   /* on a type: the volatile qualifier */
  unsigned readonly_flag : 1;   /* on a type: the const qualifier */
  unsigned unsigned_flag : 1;   /* save_expr: no placeholder inside */
  unsigned asm_written_flag : 1; /* save_expr: persistent */
  unsigned : 1;
  /* flag byte 2 */
  unsigned used_flag : 1;
  unsigned nothrow_flag : 1;
  unsigned static_flag : 1;     /* constant: constant-overflow */
  unsigned public_flag : 1;     /* constant: overflow */
  unsigned private_flag : 1;
  unsigned protected_flag : 1;
  unsigned : 1;
  unsigned deprecated_flag : 1;
  /* flag byte 3: the language's */
  unsigned lang_flag_0 : 1, lang_flag_1 : 1, lang_flag_2 : 1, lang_flag_3 : 1,
      lang_flag_4 : 1, lang_flag_5 : 1, lang_flag_6 : 1;
  unsigned : 1;
};

struct tree_list_body {
  tree purpose;
  tree value;
};

struct tree_vec_body {
  int32_t length;
  tree elements[1];             /* LENGTH slots; the node is sized to fit */
};

/* The tail of an identifier_node past the identifier entry belongs to
   the language (the C front end puts the preprocessor's fields first). */
struct tree_identifier_body {
  identifier_entry entry;
};

struct rtx_def;
typedef rtx_def *rtx;

struct tree_int_cst_body {
  rtx rtl;
  uint64_t low;
  int64_t high;
};

struct tree_real_cst_body {
  rtx rtl;
  ereal_value value;
};

struct tree_complex_body {
  rtx rtl;
  tree real_part;
  tree imag_part;
};

struct tree_vector_body {
  rtx rtl;
  tree elements;                /* tree_list chain of element constants */
};

struct tree_string_body {
  rtx rtl;
  int32_t length;               /* bytes */
  const char *pointer;          /* in the string pool */
};

/* Classes e, r, <, 1, 2, s.  Operands from non_rtl_operand_count on hold
   rtx values, not trees. */
struct tree_exp_body {
  int32_t complexity;           /* expr_with_file_location: line << 12 | col */
  tree operands[1];             /* node_operand_counts slots */
};

struct tree_block_body {
  unsigned handler_block_flag : 1, abstract_flag : 1, block_used_flag : 1;
  unsigned : 29;
  int32_t block_number;
  tree vars;
  tree subblocks;
  tree supercontext;
  tree abstract_origin;
  tree fragment_origin;         /* used by other subsystems */
  tree fragment_chain;          /* used by other subsystems */
};

enum built_in_class_kind { NOT_BUILT_IN, BUILT_IN_FRONTEND, BUILT_IN_MD,
                           BUILT_IN_NORMAL };
/* Builtin function codes 0-106 (their classes are built_in_class_kind). */
#define BUILT_IN_FUNCTION_CODES(X)                                        \
  X(ALLOCA) X(ABS) X(LABS) X(FABS) X(FABSF) X(FABSL) X(LLABS) X(IMAXABS)  \
  X(CONJ) X(CONJF) X(CONJL) X(CREAL) X(CREALF) X(CREALL) X(CIMAG)         \
  X(CIMAGF) X(CIMAGL) X(DIV) X(LDIV) X(FFLOOR) X(FCEIL) X(FMOD) X(FREM)   \
  X(BZERO) X(BCMP) X(FFS) X(INDEX) X(RINDEX) X(MEMCPY) X(MEMCMP)          \
  X(MEMSET) X(STRCAT) X(STRNCAT) X(STRCPY) X(STRNCPY) X(STRCMP)           \
  X(STRNCMP) X(STRLEN) X(STRSTR) X(STRPBRK) X(STRSPN) X(STRCSPN)          \
  X(STRCHR) X(STRRCHR) X(SQRT) X(SIN) X(COS) X(SQRTF) X(SINF) X(COSF)     \
  X(SQRTL) X(SINL) X(COSL) X(GETEXP) X(GETMAN) X(SAVEREGS)                \
  X(CLASSIFY_TYPE) X(NEXT_ARG) X(ARGS_INFO) X(CONSTANT_P)                 \
  X(FRAME_ADDRESS) X(RETURN_ADDRESS) X(AGGREGATE_INCOMING_ADDRESS)        \
  X(APPLY_ARGS) X(APPLY) X(RETURN) X(SETJMP) X(LONGJMP) X(TRAP)           \
  X(PREFETCH) X(PUTCHAR) X(PUTS) X(PRINTF) X(FPUTC) X(FPUTS) X(FWRITE)    \
  X(FPRINTF) X(PUTCHAR_UNLOCKED) X(PUTS_UNLOCKED) X(PRINTF_UNLOCKED)      \
  X(FPUTC_UNLOCKED) X(FPUTS_UNLOCKED) X(FWRITE_UNLOCKED)                  \
  X(FPRINTF_UNLOCKED) X(ISGREATER) X(ISGREATEREQUAL) X(ISLESS)            \
  X(ISLESSEQUAL) X(ISLESSGREATER) X(ISUNORDERED) X(UNWIND_INIT)           \
  X(DWARF_CFA) X(DWARF_FP_REGNUM) X(INIT_DWARF_REG_SIZES)                 \
  X(FROB_RETURN_ADDR) X(EXTRACT_RETURN_ADDR) X(EH_RETURN)                 \
  X(EH_RETURN_DATA_REGNO) X(VARARGS_START) X(STDARG_START) X(VA_END)      \
  X(VA_COPY) X(EXPECT) X(NEW) X(VEC_NEW) X(DELETE) X(VEC_DELETE)

enum built_in_function_code {
#define X(name) BUILT_IN_##name,
  BUILT_IN_FUNCTION_CODES(X)
#undef X
  BUILT_IN_CODE_COUNT
};
static_assert(BUILT_IN_CODE_COUNT == 107, "107 builtin codes");

struct tree_decl_body {
  const char *filename;
  int32_t linenum;
  uint32_t uid;
  tree size;                    /* bits, bit-size type */
  unsigned mode : 8;            /* machine_mode */
  /* declaration flag byte 1 */
  unsigned external_flag : 1;
  unsigned nonlocal_flag : 1;
  unsigned regdecl_flag : 1;    /* field: packed; function: no static chain */
  unsigned inline_flag : 1;
  unsigned bit_field_flag : 1;  /* label: too late; variable: in text */
  unsigned virtual_flag : 1;
  unsigned ignored_flag : 1;
  unsigned abstract_flag : 1;
  /* byte 2 */
  unsigned in_system_header_flag : 1;
  unsigned common_flag : 1;
  unsigned defer_output_flag : 1;
  unsigned transparent_union_flag : 1;
  unsigned static_ctor_flag : 1;
  unsigned static_dtor_flag : 1;
  unsigned compiler_generated_flag : 1;
  unsigned weak_flag : 1;
  /* byte 3 */
  unsigned no_address_constant_flag : 1;
  unsigned no_instrument_flag : 1;
  unsigned referenced_only_flag : 1;
  unsigned malloc_flag : 1;
  unsigned no_stack_limit_flag : 1;
  unsigned built_in_class : 2;  /* built_in_class_kind */
  unsigned pure_flag : 1;
  /* byte 4 */
  unsigned : 2;
  unsigned non_addressable_flag : 1;
  unsigned user_align_flag : 1;
  unsigned uninlinable_flag : 1;
  unsigned lang_flag_0 : 1, lang_flag_1 : 1, lang_flag_2 : 1;
  /* byte 5 */
  unsigned lang_flag_3 : 1, lang_flag_4 : 1, lang_flag_5 : 1, lang_flag_6 : 1,
      lang_flag_7 : 1;
  unsigned : 3;
  union {
    struct {
      uint32_t align : 24;      /* bits */
      uint32_t offset_align : 8; /* field: byte offset is a multiple of 2^this bits */
    };
    int32_t function_code;      /* built-in function code */
    int64_t statement_count;    /* function with a body */
  } a;
  tree size_unit;               /* bytes, size type */
  tree name;
  tree context;
  tree arguments;               /* function: parameters; field: byte offset */
  tree result;                  /* see the accessors below */
  tree initial;
  tree abstract_origin;
  tree assembler_name;
  tree section_name;
  tree attributes;
  rtx rtl;
  rtx live_range_rtl;           /* used outside the tree layer */
  union {
    void *saved_insns;          /* function */
    rtx incoming_rtl;           /* parameter */
    tree bit_offset;            /* field: bits within the byte offset */
  } u2;
  tree saved_tree;
  tree inlined_functions;
  tree vindex;
  int64_t pointer_alias_set;    /* -1: not yet known */
  void *lang_specific;
};

struct tree_type_body {
  tree values;                  /* enum values, domain, fields, argument types */
  tree size;                    /* bits, bit-size type */
  tree size_unit;               /* bytes, size type */
  tree attributes;
  uint32_t uid;
  unsigned precision : 9;
  unsigned mode : 7;            /* machine_mode */
  /* type flag byte 1 */
  unsigned string_flag : 1;
  unsigned no_force_blk_flag : 1; /* integer: is a size type */
  unsigned needs_constructing_flag : 1;
  unsigned transparent_union_flag : 1; /* array: nonaliased component */
  unsigned packed_flag : 1;
  unsigned restrict_flag : 1;
  unsigned : 2;
  /* type flag byte 2 */
  unsigned lang_flag_0 : 1, lang_flag_1 : 1, lang_flag_2 : 1, lang_flag_3 : 1,
      lang_flag_4 : 1, lang_flag_5 : 1, lang_flag_6 : 1;
  unsigned user_align_flag : 1;
  uint32_t align;               /* bits */
  tree pointer_to;
  tree reference_to;
  union {
    void *pointer;
    int32_t number;
  } symtab;                     /* the debug writer's; cleared by copying */
  tree name;                    /* identifier or type_decl */
  tree minval;
  tree maxval;                  /* function: method base; offset: base */
  tree next_variant;
  tree main_variant;
  tree binfo;                   /* type-information vector */
  tree context;
  int64_t alias_set;            /* -1: not yet known */
  void *lang_specific;
};

struct tree_node {
  tree chain;
  tree type;                    /* for a type: its component type */
  tree_code code;
  tree_header_flags f;
  union {
    tree_list_body list;
    tree_vec_body vec;
    tree_identifier_body ident;
    tree_int_cst_body int_cst;
    tree_real_cst_body real_cst;
    tree_complex_body complex;
    tree_vector_body vector;
    tree_string_body str;
    tree_exp_body exp;
    tree_block_body block;
    tree_decl_body decl;
    tree_type_body typ;
  };
};

static_assert(sizeof(tree_header_flags) <= 4, "three flag bytes");
static_assert(offsetof(tree_node, list) == 24, "three-word header");
static_assert(sizeof(tree_decl_body) == 23 * 8, "declaration: 26 words");
static_assert(sizeof(tree_type_body) == 18 * 8, "type: 21 words");
static_assert(sizeof(tree_block_body) == 7 * 8, "block: 10 words");
static_assert(sizeof(tree_int_cst_body) == 3 * 8, "integer_cst: 6 words");
static_assert(sizeof(tree_real_cst_body) == 4 * 8, "real_cst: 7 words");

/* Classes and codes. */
inline char tree_code_class(int code) { return node_class_table[code]; }
inline bool type_p(tree t) { return node_class_table[t->code] == 't'; }
inline bool decl_p(tree t) { return node_class_table[t->code] == 'd'; }
inline bool constant_class_p(tree t) { return node_class_table[t->code] == 'c'; }
/* The expression classes: e, r, <, 1, 2, s. */
inline bool expression_class_p(char c)
{
  return c == 'e' || c == 'r' || c == '<' || c == '1' || c == '2' || c == 's';
}

/* Flag aliases. */
inline int tree_overflow(tree t) { return t->f.public_flag; }
inline void set_tree_overflow(tree t, int v) { t->f.public_flag = v != 0; }
inline int tree_constant_overflow(tree t) { return t->f.static_flag; }
inline void set_tree_constant_overflow(tree t, int v) { t->f.static_flag = v != 0; }
inline bool type_is_sizetype(tree t) { return t->typ.no_force_blk_flag; }

/* Expression operands.  The checking build (ZORB_CHECKING) tests that T
   is an expression and I one of its code's operands. */
#if ZORB_CHECKING
[[noreturn]] void tree_operand_check_failed(tree t, int i);
#endif
inline tree &tree_operand(tree t, int i)
{
#if ZORB_CHECKING
  if (!expression_class_p(node_class_table[t->code]) || i < 0
      || i >= node_operand_counts[t->code])
    tree_operand_check_failed(t, i);
#endif
  return t->exp.operands[i];
}

/* Declaration fields with more than one meaning. */
inline tree &decl_field_offset(tree t) { return t->decl.arguments; }
inline tree &decl_field_bit_offset(tree t) { return t->decl.u2.bit_offset; }
inline tree &decl_bit_field_type(tree t) { return t->decl.result; }
inline tree &decl_original_type(tree t) { return t->decl.result; }
inline bool decl_packed(tree t) { return t->decl.regdecl_flag; }
inline machine_mode decl_mode(tree t) { return (machine_mode) t->decl.mode; }
inline machine_mode type_mode(tree t) { return (machine_mode) t->typ.mode; }

/* Integer constants. */
inline uint64_t int_cst_low(tree t) { return t->int_cst.low; }
inline int64_t int_cst_high(tree t) { return t->int_cst.high; }

extern obstack permanent_obstack;
extern uint32_t decl_uid_counter;
extern uint32_t type_uid_counter;
extern tree (*language_type_maker_hook)(tree_code code);
extern void (*assembler_name_setter_hook)(tree decl);

tree make_node(tree_code code);
size_t tree_size(tree node);
tree duplicate_node(tree node);
tree duplicate_chain(tree chain);
tree make_language_type(tree_code code);
void *permanent_alloc(size_t n);
void *permanent_alloc_zeroed(size_t count, size_t size);
void set_decl_assembler_name(tree decl);
void tree_layer_init(void);
void tree_statistics(void);
void obstack_statistics(const char *label, obstack *ob);
/* Allocation of a node of BYTES, cleared (the collected heap). */
tree tree_alloc_cleared(size_t bytes);

/* tree/identifiers.cc: the identifier pool (one identifier_node per
   spelling, shared with the preprocessor) and the string pool. */
extern identifier_table *identifier_pool;
extern obstack string_pool_obstack;
void identifier_pool_init(void);
identifier_entry *identifier_node_allocator(identifier_table *table);
tree identifier_for_text(const char *text);
tree identifier_for_counted_text(const char *text, size_t length);
tree identifier_if_present(const char *text);
void identifier_pool_statistics(void);
const char *pool_string_copy(const char *text, int64_t length);
inline const char *identifier_string(tree id)
{
  return (const char *) id->ident.entry.text;
}
inline uint32_t identifier_length(tree id) { return id->ident.entry.length; }
inline tree identifier_of_entry(identifier_entry *e)
{
  return (tree) ((char *) e - offsetof(tree_node, ident));
}

/* tree/constants.cc: constant nodes and the predicates on them. */
tree make_int_constant(uint64_t low, int64_t high);
tree make_real_constant(tree type, ereal_value value);
tree make_real_from_int_constant(tree type, tree int_constant);
tree make_string_constant(int32_t length, const char *bytes);
tree make_complex_constant(tree type, tree real_part, tree imag_part);
tree make_vector_constant(tree type, tree elements);
tree strip_mode_preserving_nops(tree t);
int int_cst_zero_p(tree t);
int int_cst_one_p(tree t);
int integer_all_onesp(tree t);
int int_cst_power_of_2_p(tree t);
int real_cst_zero_p(tree t);
int real_cst_one_p(tree t);
int real_cst_two_p(tree t);
int constant_ignoring_nops_p(tree t);
int int_cst_exact_log2(tree t);
int int_cst_floor_log2(tree t);
int int_cst_equal_p(tree a, tree b);
int int_cst_less_p(tree a, tree b);
int int_cst_order(tree a, tree b);
int int_cst_sign(tree t);
int int_cst_compare_host(tree t, uint64_t u);
int int_cst_fits_host_p(tree t, int positive);
int64_t tree_low_cst(tree t, int positive);
int int_cst_top_bit(tree t);
int int_cst_fits_type_p(tree c, tree type);
int simple_cst_equal(tree a, tree b);
int constant_lists_equal_p(tree a, tree b);

/* tree/types.cc: type variants, the canonical type table, type
   constructors, the standard nodes and the size types. */
enum type_qualifier_bits { TYPE_QUAL_CONST = 1, TYPE_QUAL_VOLATILE = 2,
                           TYPE_QUAL_RESTRICT = 4, TYPE_QUAL_BOUNDED = 8 };

/*       index                   slot */
#define STANDARD_NODES(X)                                               \
  X(SN_ERROR_MARK, 0) X(SN_INTQI, 1) X(SN_INTHI, 2) X(SN_INTSI, 3)      \
  X(SN_INTDI, 4) X(SN_INTTI, 5) X(SN_UINTQI, 6) X(SN_UINTHI, 7)         \
  X(SN_UINTSI, 8) X(SN_UINTDI, 9) X(SN_UINTTI, 10)                      \
  X(SN_INTEGER_ZERO, 11) X(SN_INTEGER_ONE, 12) X(SN_INTEGER_MINUS_ONE, 13) \
  X(SN_NULL_POINTER, 14) X(SN_SIZE_ZERO, 15) X(SN_SIZE_ONE, 16)         \
  X(SN_BITSIZE_ZERO, 17) X(SN_BITSIZE_ONE, 18) X(SN_BITSIZE_UNIT, 19)   \
  X(SN_COMPLEX_INT, 20) X(SN_COMPLEX_FLOAT, 21) X(SN_COMPLEX_DOUBLE, 22) \
  X(SN_COMPLEX_LONG_DOUBLE, 23) X(SN_FLOAT, 24) X(SN_DOUBLE, 25)        \
  X(SN_LONG_DOUBLE, 26) X(SN_VOID_TYPE, 27) X(SN_PTR_TYPE, 28)          \
  X(SN_CONST_PTR_TYPE, 29) X(SN_SIZE_T, 30) X(SN_PTRDIFF, 31)           \
  X(SN_VA_LIST, 32) X(SN_VOID_LIST, 33) X(SN_UNUSED_34, 34)             \
  X(SN_V4SI_UNSIGNED, 35) X(SN_V8HI_UNSIGNED, 36) X(SN_V8QI_UNSIGNED, 37) \
  X(SN_V4HI_UNSIGNED, 38) X(SN_V2SI_UNSIGNED, 39) X(SN_UNUSED_40, 40)   \
  X(SN_V16QI_UNSIGNED, 41) X(SN_V4SF, 42) X(SN_V16SF, 43) X(SN_V4SI, 44) \
  X(SN_V8HI, 45) X(SN_V8QI, 46) X(SN_V4HI, 47) X(SN_V2SI, 48)           \
  X(SN_V2SF, 49) X(SN_V16QI, 50) X(SN_MAIN_IDENTIFIER, 51)

enum standard_node_index {
#define X(name, slot) name = slot,
  STANDARD_NODES(X)
#undef X
  SN_COUNT
};
static_assert(SN_COUNT == 52, "52 standard nodes");

enum standard_integer_index {
  SIT_CHAR, SIT_SIGNED_CHAR, SIT_UNSIGNED_CHAR, SIT_SHORT, SIT_UNSIGNED_SHORT,
  SIT_INT, SIT_UNSIGNED, SIT_LONG, SIT_UNSIGNED_LONG, SIT_LONG_LONG,
  SIT_UNSIGNED_LONG_LONG, SIT_COUNT
};

enum size_type_kind { SIZETYPE, SSIZETYPE, USIZETYPE, BITSIZETYPE,
                      SBITSIZETYPE, UBITSIZETYPE, SIZE_TYPE_KIND_COUNT };

extern tree standard_nodes[SN_COUNT];
extern tree standard_integer_types[SIT_COUNT];
extern tree size_type_table[SIZE_TYPE_KIND_COUNT];
extern open_hash_table *canonical_type_table;
extern tree types_laid_out_early;
extern int sizetype_is_set;

int type_qualifiers(tree type);
tree type_variant_with_quals(tree type, int quals);
tree find_qualified_variant(tree type, int quals);
tree copy_type_as_variant(tree type);
void set_type_qualifier_bits(tree type, int quals);
tree type_without_qualifiers(tree type);
tree type_variant_with_attributes(tree type, tree attributes);
uint32_t tree_address_bits(const void *node);
tree type_hash_canonical(uint32_t hash, tree type);
tree canonical_table_lookup(uint32_t hash, tree type);
void canonical_table_add(uint32_t hash, tree type);
int type_lists_equal_p(tree a, tree b);
uint32_t type_list_hash(tree list);
void type_hash_statistics(void);
void type_hash_mark_all(void);
tree pointer_type_to(tree type);
tree reference_type_to(tree type);
tree index_type_upto(tree maxval);
tree subrange_type_of(tree base, tree low, tree high);
tree index_type_between(tree low, tree high);
tree array_type_of(tree element, tree index);
tree function_type_of(tree return_type, tree argument_types);
tree build_method_type(tree base_type, tree function_type);
tree offset_type_of(tree base_type, tree type);
tree complex_type_of(tree component);
tree make_vector_type(machine_mode mode, tree element_type, int is_unsigned);
void complete_vector_type(tree type);
int type_depends_on_variable_p(tree type);
int function_type_argument_count(tree type);
int index_types_equal_p(tree a, tree b);
tree innermost_array_element_type(tree array);
tree new_signed_int_type(unsigned precision);
tree new_unsigned_int_type(unsigned precision);
void set_signed_type_bounds(tree type);
void set_unsigned_type_bounds(tree type);
tree make_initial_size_type(void);
void set_sizetype(tree type);
void build_standard_type_nodes(int signed_char);
void build_standard_nodes_2(int short_double);
inline tree error_mark_node(void) { return standard_nodes[SN_ERROR_MARK]; }
inline tree int_type(void) { return standard_integer_types[SIT_INT]; }
inline tree void_type(void) { return standard_nodes[SN_VOID_TYPE]; }

/* tree/stor-layout.cc: layout of types and declarations, modes by size,
   field positions and the pending variable sizes. */
struct record_layout_state {
  tree type;
  tree offset;                  /* bytes, size type */
  unsigned offset_align;        /* bits */
  tree bitpos;                  /* bits from offset, bit-size type */
  unsigned record_align;        /* bits */
  unsigned unpacked_align;
  unsigned unpadded_align;
  tree prev_field;
  tree pending_statics;         /* tree_list of static members */
  int packed_maybe_necessary;
};

extern tree pending_size_list;
extern unsigned field_alignment_limit;   /* bits; 0: no pack pragma */
extern unsigned set_type_alignment;      /* 0 means 64 */
extern int immediate_size_expansion;
extern void (*record_layout_hook)(record_layout_state *state);

void layout_type(tree type);
void layout_decl(tree decl, unsigned known_align);
record_layout_state *begin_record_layout(tree type);
void place_record_field(record_layout_state *state, tree field);
void place_union_member(record_layout_state *state, tree field);
void end_record_layout(record_layout_state *state);
void complete_type_size(tree type);
void choose_record_mode(tree type);
void complete_record_size(record_layout_state *state);
void normalize_offset_parts(tree *offset, tree *bitpos, unsigned off_align);
void normalize_record_layout_state(record_layout_state *state);
tree record_size_so_far(record_layout_state *state);
tree record_size_unit_so_far(record_layout_state *state);
tree bit_position_from_parts(tree offset, tree bitpos);
tree byte_position_from_parts(tree offset, tree bitpos);
void parts_from_byte_position(tree *offset, tree *bitpos, unsigned off_align,
                              tree pos);
void parts_from_bit_position(tree *offset, tree *bitpos, unsigned off_align,
                             tree pos);
tree field_bit_offset(tree field);
tree field_byte_offset(tree field);
int64_t field_bit_offset_int(tree field);
int64_t field_byte_offset_int(tree field);
tree type_size_bytes(tree type);
int64_t type_size_bytes_int(tree type);
unsigned expression_alignment(tree expr);
machine_mode mode_of_exact_size(unsigned bits, mode_class_kind mclass, int limit);
machine_mode mode_of_exact_size_tree(tree size, mode_class_kind mclass, int limit);
machine_mode smallest_mode_for_size(unsigned bits, mode_class_kind mclass);
machine_mode int_mode_for_mode(machine_mode mode);
machine_mode best_mode_for_bitfield(int bitsize, int bitpos, unsigned align,
                                    machine_mode largest_mode);
tree round_size_up_to(tree size, int divisor);
tree round_size_down_to(tree size, int divisor);
tree save_variable_size(tree size);
void queue_pending_size(tree expr);
tree take_pending_sizes(void);
void put_pending_sizes(tree list);
int is_pending_size(tree save_expr);
void set_record_layout_hook(void (*hook)(record_layout_state *state));
void use_internal_reference_types(void);
void print_record_layout_state(record_layout_state *state);

/* tree/attribs.cc: attribute tables, application and attribute lists. */
enum attribute_flag_bits {
  ATTR_FLAG_DECL_NEXT = 1,      /* the enclosing declarator may take it */
  ATTR_FLAG_FUNCTION_NEXT = 2,
  ATTR_FLAG_ARRAY_NEXT = 4,
  ATTR_FLAG_TYPE_IN_PLACE = 8,  /* change the type itself, not a variant */
  ATTR_FLAG_BUILT_IN = 16,      /* no default library attributes */
};

typedef tree (*attribute_handler)(tree *node, tree name, tree args, int flags,
                                  bool *no_add);
struct attribute_entry {
  const char *name;             /* null ends a table */
  int32_t min_args;
  int32_t max_args;             /* -1: no limit */
  bool decl_required;
  bool type_required;
  bool function_type_required;
  attribute_handler handler;
};

extern int general_attributes_enabled;
extern const attribute_entry general_attribute_table[];
extern const attribute_entry empty_attribute_table[];
extern const attribute_entry *language_attribute_table;
extern const attribute_entry *format_attribute_table;
extern const attribute_entry *attribute_table_set[4];

tree apply_attribute_list(tree *node, tree attributes, int flags);
int is_attribute_p(const char *text, tree ident);
tree lookup_attribute(const char *text, tree list);
uint32_t attribute_list_hash(tree list);
int attribute_list_contained_p(tree a, tree b);
int attribute_lists_equal_p(tree a, tree b);
tree merge_attribute_lists(tree a, tree b);
tree merge_type_attribute_lists(tree t1, tree t2);
tree merge_decl_attribute_lists(tree d1, tree d2);
tree merge_dll_decl_attribute_lists(tree old_decl, tree new_decl);
void default_initial_type_attributes(tree type);
void default_add_decl_attributes(tree node, tree *attributes);
int default_attributes_allow_inline(tree fndecl);
int default_msvc_bitfield_rules_p(tree record);
int default_type_attributes_compatible(tree t1, tree t2);
void separate_specifiers_and_attributes(tree mixed, tree *specifiers,
                                        tree *attributes);
tree strip_attributes_from_specifiers(tree mixed);

/* tree/lists.cc: lists, chains and the node builders. */
tree make_list_node(tree purpose, tree value);
tree cons_list_node(tree purpose, tree value, tree chain);
tree make_tree_vector(int32_t n);
int chain_length(tree chain);
int count_field_decls(tree record);
tree append_chain(tree a, tree b);
tree last_in_chain(tree chain);
tree reverse_chain(tree chain);
tree list_node_with_value(tree value, tree list);
tree list_node_with_purpose(tree purpose, tree list);
tree list_node_with_type(tree type, tree chain);
int chain_contains(tree node, tree chain);
int chain_contains_value(tree value, tree list);
int chain_contains_purpose(tree purpose, tree list);
tree list_of_chain_nodes(tree chain);
tree build(tree_code code, tree type, ...);
tree build_unary_node(tree_code code, tree type, tree operand);
tree build_without_type(int code, ...);
tree make_decl_node(tree_code code, tree name, tree type);
tree make_block_node(tree vars, tree ignored, tree subblocks,
                     tree supercontext, tree chain);
tree make_file_location_wrapper(tree expr, const char *file, int line,
                                int column);
tree set_decl_attribute_list(tree decl, tree attributes);
tree array_type_element_count(tree array_type);

/* tree/save-expr.cc: save expressions, placeholders, stabilisation. */
extern int (*reevaluation_safety_hook)(tree expr);
extern tree (*unsave_language_hook)(tree expr);
extern void (*unsave_node_language_hook)(tree expr);
int non_rtl_operand_count(int code);
tree wrap_save_expr(tree expr);
tree wrap_unsave_expr(tree expr);
tree unsave_expr_1(tree expr);
void unsave_expr_now_r(tree expr);
tree unsave_expression_now(tree expr);
int reevaluation_hazard(tree expr);
int mentions_placeholder_p(tree expr);
int contains_cleanups_p(tree expr);
tree substitute_in_expr(tree expr, tree field, tree replacement);
tree make_reference_reusable(tree ref);
tree stabilize_reference_1(tree expr);
int address_is_static_p(tree expr);

/* tree/contexts.cc: narrowing, contexts, callees, file-level names and
   set constructors. */
tree strip_widening_conversions(tree op, tree for_type);
tree strip_to_narrower_operand(tree op, int *unsignedp);
tree containing_scope_of(tree node);
tree enclosing_function_decl(tree node);
tree decl_type_context(tree decl);
tree get_callee_fndecl(tree call);
tree file_function_name_for_kind(int letter);
tree file_function_name_from_text(const char *kind);
/* The file's first public (and first weak) object name, which output
   records as it writes definitions; the unique names above are made from
   them. */
extern const char *first_global_object_name;
extern const char *weak_global_object_name;
void append_random_suffix(char *buffer);
void sanitize_symbol_name(char *text);
tree get_set_constructor_bits(tree constructor, char *bits, int n);
tree set_constructor_to_bytes(tree constructor, unsigned char *bytes, int count);

/* tree/const-binop.cc: constant operations on trees and the size types. */
tree int_const_binop(tree_code code, tree c1, tree c2, int notrunc);
tree const_binop(tree_code code, tree c1, tree c2, int notrunc);
tree size_constant_of_type(int64_t number, tree type);
tree size_constant_of_kind(int64_t number, size_type_kind kind);
tree size_binop(tree_code code, tree s1, tree s2);
tree size_diffop(tree s1, tree s2);
tree negate_expression(tree expr);
tree split_sum(tree in, tree_code code, tree *con, tree *lit, tree *minus_lit,
               int negate);
tree combine_sum_parts(tree t1, tree t2, tree_code code, tree type);
inline tree size_int(int64_t n) { return size_constant_of_kind(n, SIZETYPE); }
inline tree bitsize_int(int64_t n) { return size_constant_of_kind(n, BITSIZETYPE); }

/* Constant folding, built in tree/fold.cc (its section follows). */
tree fold(tree expr);

/* tree/tree-print.cc: the debugging printer of tree nodes. */
/* The full form on standard error, then a newline. */
void debug_print_tree(tree node);
void print_tree_node(FILE *stream, const char *prefix, tree node, int indent);
void print_tree_node_brief(FILE *stream, const char *prefix, tree node, int indent);
/* A newline and COLUMN blanks; nothing for column 0. */
void print_indent_to_column(FILE *stream, int column);

/* tree/tree-inline.cc: the tree walker and tree-level inlining. */
/* (slot, walk-subtrees flag, data) -> non-null stops the walk. */
typedef tree (*language_walk_callback)(tree *slot, int *walk_subtrees, void *data);
struct front_end_hooks;
extern int tree_inlining_enabled;       /* the C front end's setting */
/* The hooks the inliner asks (the C front end's record). */
extern const front_end_hooks *inline_language_hooks;
/* The first non-null answer of CALLBACK, or null.  With VISITED, each
   node is walked once. */
tree walk_tree(tree *slot, language_walk_callback callback, void *data,
               open_hash_table *visited);
tree walk_tree_once_each(tree *slot, language_walk_callback callback, void *data);
/* A walk callback that replaces expression-like nodes by copies. */
tree copy_tree_node_r(tree *slot, int *walk_subtrees, void *data);
int function_can_be_inlined_p(tree fn);
void inline_calls_in_function(tree fn);
/* Every CALL_EXPR made is noted (make_node, duplicate_node); the front end
   names each function whose definition it starts parsing, so that the
   walk of its body can be left out when none of the calls made since
   could be inlined or marked. */
void note_call_made(tree call);
void note_function_definition_begun(tree fn);
void clone_function_body(tree clone, tree fn, splay_map *decl_map);

/* tree/tree-dump.cc: tree dumps (-fdump-translation-unit and its siblings) */
enum { TREE_DUMP_KIND_COUNT = 5 };
enum { TREE_DUMP_TRANSLATION_UNIT = 0, TREE_DUMP_CLASS_HIERARCHY, TREE_DUMP_ORIGINAL,
       TREE_DUMP_OPTIMIZED, TREE_DUMP_INLINED };
enum : uint32_t { TREE_DUMP_ADDRESS = 1, TREE_DUMP_SLIM = 2 };
struct tree_dump_record {
  const char *suffix;
  const char *option_name;      /* without "-f" */
  uint32_t flags;               /* TREE_DUMP_ADDRESS, TREE_DUMP_SLIM */
  int32_t state;                /* 0 off, -1 enabled not opened, 1 opened */
};
extern tree_dump_record tree_dump_table[TREE_DUMP_KIND_COUNT];
/* TEXT follows "-f": 1 when it names a dump kind, which it then enables. */
int tree_dump_option_p(const char *text);
/* Null when KIND is not enabled; FLAGS (may be null) receives its flags. */
FILE *tree_dump_open(int kind, uint32_t *flags);
void tree_dump_close(int kind, FILE *stream);
/* ROOT and everything reachable from it, one numbered node per line. */
void dump_tree_to_stream(tree root, uint32_t flags, FILE *stream);
int32_t tree_dump_enabled_state(int kind);
const char *tree_dump_option_name(int kind);

/* The state of one dump, for the field writers and the language's hook. */
struct tree_dump_info;
uint32_t dump_queue_node(tree_dump_info *di, tree node, int binfo);
void dump_write_index(tree_dump_info *di, uint32_t index);
void dump_field_node(tree_dump_info *di, const char *name, tree node, int binfo);
void dump_field_type(tree_dump_info *di, tree node);
void dump_field_pointer(tree_dump_info *di, const char *name, const void *address);
void dump_field_int(tree_dump_info *di, const char *name, int32_t value);
void dump_word(tree_dump_info *di, const char *word);
void dump_field_string(tree_dump_info *di, const char *name, const char *text);
void dump_statement_line(tree_dump_info *di, tree statement);
void dump_statement_next(tree_dump_info *di, tree statement);
void dump_align_column(tree_dump_info *di);
void dump_new_line(tree_dump_info *di);
int dump_flag_set_p(tree_dump_info *di, uint32_t flag, tree node);
void dequeue_and_dump(tree_dump_info *di);

/* The C front end's codes (147-171) that the tree dump and the tree
   inliner read, by their fixed numbers; the C front end writes their
   rows into the code tables at start-up. */
constexpr tree_code EXPR_STMT = (tree_code) 152;
constexpr tree_code COMPOUND_STMT = (tree_code) 153;
constexpr tree_code DECL_STMT = (tree_code) 154;
constexpr tree_code IF_STMT = (tree_code) 155;
constexpr tree_code FOR_STMT = (tree_code) 156;
constexpr tree_code WHILE_STMT = (tree_code) 157;
constexpr tree_code DO_STMT = (tree_code) 158;
constexpr tree_code RETURN_STMT = (tree_code) 159;
constexpr tree_code BREAK_STMT = (tree_code) 160;
constexpr tree_code CONTINUE_STMT = (tree_code) 161;
constexpr tree_code SWITCH_STMT = (tree_code) 162;
constexpr tree_code GOTO_STMT = (tree_code) 163;
constexpr tree_code LABEL_STMT = (tree_code) 164;
constexpr tree_code ASM_STMT = (tree_code) 165;
constexpr tree_code SCOPE_STMT = (tree_code) 166;
constexpr tree_code FILE_STMT = (tree_code) 167;
constexpr tree_code CASE_LABEL = (tree_code) 168;
constexpr tree_code STMT_EXPR = (tree_code) 169;
constexpr tree_code COMPOUND_LITERAL_EXPR = (tree_code) 170;
constexpr tree_code CLEANUP_STMT = (tree_code) 171;
/* The statement codes: 152-168 and 171. */
inline bool is_c_statement_code(int code)
{
  return (code >= EXPR_STMT && code <= CASE_LABEL) || code == CLEANUP_STMT;
}

/* tree/fold.cc, tree/fold-*.cc: constant folding (fold itself is
   declared above).  Rules for one family of codes per file; the helpers
   every rule shares are in tree/fold-helpers.cc. */
extern int strict_lvalue_rules;          /* -pedantic: results never lvalues */
extern int constant_push_depth;          /* nesting of push_constant_operation */
int operand_values_equal_p(tree a, tree b, int only_const);
int comparison_operand_matches_p(tree a, tree b, tree other);
tree mark_not_lvalue(tree x);
tree mark_not_lvalue_if_pedantic(tree x);
tree result_keeping_side_effects(tree type, tree result, tree omitted);
tree result_keeping_side_effects_if_pedantic(tree type, tree result,
                                             tree omitted);
int truth_valued_code_p(int code);
tree truth_constant_of_type(int value, tree type);
int cheap_operand_p(tree x);
int expr_known_nonnegative_p(tree t);
tree distribute_over_conditional(tree_code code, tree type, tree cond,
                                 tree arg, int cond_first);
int count_nested_conditionals(tree expr, int limit);
tree drop_saved_conversion_compounds(tree t, tree s);
tree fold_conversion_of_constant(tree t, tree c);
/* The constant that folding a NOP_EXPR of the integer constant C to the
   integral or pointer TYPE makes; null when folding keeps the NOP_EXPR. */
tree fold_integer_constant_to_type(tree type, tree c);
tree push_constant_operation(tree t, tree c, tree_code code, tree wide_type);
int known_multiple_p(tree type, tree top, tree bottom);
tree_code invert_tree_comparison(tree_code code);
tree_code swap_tree_comparison(tree_code code);
tree fold_min_max_comparison(tree t);
int only_two_values_compared_p(tree arg, tree *va, tree *vb, int *saved);
tree substitute_values_and_fold(tree arg, tree old0, tree new0, tree old1,
                                tree new1);
tree invert_truthvalue(tree arg);
tree range_binop(tree_code code, tree type, tree a, int a_upper, tree b,
                 int b_upper);
tree make_range(tree exp, int *in, tree *low, tree *high);
int merge_range_pair(int *in, tree *low, tree *high, int in0, tree low0,
                     tree high0, int in1, tree low1, tree high1);
tree build_range_test(tree type, tree x, int in, tree low, tree high);
tree fold_logical_range_test(tree exp);
tree factor_common_bit_operand(tree_code code, tree type, tree a, tree b);
tree build_bit_field_reference(tree inner, tree type, int64_t bitsize,
                               int64_t bitpos, int is_unsigned);
tree fold_bit_field_comparison(tree_code code, tree compare_type, tree lhs,
                               tree rhs);
tree analyse_field_operand(tree exp, int64_t *bitsize, int64_t *bitpos,
                           machine_mode *mode, int *unsignedp, int *volatilep,
                           tree *mask, tree *and_mask);
int low_bits_mask_p(tree mask, int64_t size);
tree extend_field_constant(tree c, int64_t p, int is_unsigned, tree mask);
tree merge_field_comparisons(tree_code code, tree truth_type, tree lhs,
                             tree rhs);

/* tree/convert.cc: the trees of scalar conversions, one per target kind.
   Errors end the compilation. */
tree convert_into_pointer(tree type, tree expr);
tree convert_into_real(tree type, tree expr);
tree convert_into_integer(tree type, tree expr);
/* fold (convert_into_integer (TYPE, C)) for an integer constant C when
   that is a constant made from a NOP_EXPR, made without the NOP_EXPR;
   null for the other conversions. */
tree fold_integer_constant_into_integer(tree type, tree c);
tree convert_into_complex(tree type, tree expr);
tree convert_into_vector(tree type, tree expr);

/* tree/langhooks.cc: front-end hooks record and defaults */
/* The language-independent code reaches the language only through a
   front_end_hooks record, which the language fills once, and the two hook
   variables below.  Slots are in the record's fixed order. */
struct rtx_def;
typedef rtx_def *rtx;
enum machine_mode : uint8_t;

/* The tree walker's callback: (slot, walk-subtrees flag, data) -> a
   non-null tree stops the walk. */
typedef tree (*language_walk_callback)(tree *slot, int *walk_subtrees, void *data);

struct front_end_hooks {
  const char *language_name;                                      /* 0 */
  int identifier_node_bytes;                                      /* 1 */
  void (*prepare_options)();                                      /* 2 */
  /* Arguments used; negative keeps them from the common decoder. */
  int (*handle_option)(int remaining, char **arguments);          /* 3 */
  void (*after_options)();                                        /* 4 */
  const char *(*start_language)(const char *input_name);          /* 5 */
  void (*end_language)();                                         /* 6 */
  void (*unwind_scopes)();                                        /* 7 */
  int64_t (*alias_set_of)(tree expression);     /* -1: no opinion    8 */
  tree (*lower_constant)(tree expression);                        /* 9 */
  int (*safe_from_test)(rtx x, tree expression);                  /* 10 */
  int (*static_address_test)(tree expression);                    /* 11 */
  int readonly_means_unchanging;                                  /* 12 */
  void (*print_language_statistics)();                            /* 13 */
  void (*print_extra_node)(FILE *stream, tree node, int indent);  /* 14 */
  void (*print_decl_extras)(FILE *stream, tree node, int indent); /* 15 */
  void (*print_type_extras)(FILE *stream, tree node, int indent); /* 16 */
  void (*print_identifier_extras)(FILE *stream, tree node, int indent); /* 17 */
  void (*set_parser_trace)(int on);                               /* 18 */
  tree (*expression_size)(tree expression);                       /* 19 */
  tree (*walk_language_subtrees)(tree *slot, int *walk_subtrees,  /* 20 */
                                 language_walk_callback callback, void *data,
                                 open_hash_table *visited);
  int (*cannot_inline_test)(tree *function_slot);                 /* 21 */
  int (*ignore_inline_limits_test)(tree function);                /* 22 */
  tree (*add_pending_inline_decls)(void *function_stack, tree last); /* 23 */
  int (*chain_matters_test)(tree node, void *data);               /* 24 */
  int (*local_auto_var_test)(tree node, tree function);           /* 25 */
  tree (*copy_result_decl)(tree decl, tree from_function,         /* 26 */
                           tree to_function, void *decl_map,
                           int *needs_declaration, void *target_exprs);
  int (*anonymous_aggregate_test)(tree type);                     /* 27 */
  int (*language_variably_modified_test)(tree type);              /* 28 */
  int (*begin_inline_expansion)(tree function);                   /* 29 */
  void (*end_inline_expansion)(tree function);                    /* 30 */
  tree (*convert_inline_argument)(tree parameter, tree value,     /* 31 */
                                  tree function);
  int (*dump_language_tree)(void *dump_info, tree node);          /* 32 */
  int (*type_qualifier_bits)(tree type);                          /* 33 */
  /* The language's services the folders below it call. */
  tree (*type_for_machine_mode)(machine_mode mode, int unsignedp); /* 34 */
  tree (*type_for_precision)(unsigned precision, int unsignedp);  /* 35 */
  tree (*unsigned_variant)(tree type);                            /* 36 */
  tree (*signed_variant)(tree type);                              /* 37 */
  tree (*variant_with_signedness)(int unsignedp, tree type);      /* 38 */
  tree (*truth_value_of)(tree expression);                        /* 39 */
  tree (*constant_value_of_decl)(tree decl);                      /* 40 */
  void (*mark_tree_language_data)(tree node);                     /* 41 */
  tree (*promoted_argument_type)(tree type);                      /* 42 */
  void (*copy_decl_extra)(tree decl);                             /* 43 */
  void (*push_binding_scope)(int tags_pass_through);              /* 44 */
  tree (*pop_binding_scope)(int keep, int reverse, int function_body); /* 45 */
  int (*at_file_scope_p)(void);                                   /* 46 */
  void (*add_block_to_current_scope)(tree block);                 /* 47 */
  tree (*current_scope_decls)(void);                              /* 48 */
  tree (*convert_to_type)(tree type, tree expr);                  /* 49 */
  void (*incomplete_type_error)(tree value, tree type);           /* 50 */
  void (*insert_default_attributes)(tree decl, tree attributes);  /* 51 */
  tree (*decl_cleanup_expr)(tree decl);                           /* 52 */
  tree (*make_statement)(int code, ...);                          /* 53 */
  int (*note_address_taken)(tree expression);                     /* 54 */
  void (*set_current_scope_block)(tree block);                    /* 55 */
  /* True once the language's truth type is made. */
  int (*truth_values_ready)(void); /* 56 */
  /* A built-in function the target offers, bound at file scope. */
  tree (*declare_builtin_function)(const char *name, tree type, int function_code,
                                   int built_in_class, const char *library_name); /* 57 */
};
extern const front_end_hooks c_front_end_hooks;  /* the C front end's instance */
/* The language's record, which the folders below the front end call
   through; the toplevel installs it before the tree layer starts. */
extern const front_end_hooks *language_hooks;

/* The RTL layer's operations on the RTL that trees hold (an RTL_EXPR's
   value, the rtl a declaration prints); the toplevel installs the RTL
   layer's record (rtl_layer_services) before the tree layer starts. */
struct rtl_services {
  int (*rtx_equal_p)(rtx x, rtx y);
  void (*write_insn_chain_dump)(FILE *stream, rtx x);
  int (*rtx_value_nonnegative_p)(rtx x);
};
extern const rtl_services *tree_rtl_services;

/* What the tree layer asks of the folders above it: the expander's
   folding of built-in calls, size expressions, reference decomposition
   and inline copies, the output's weak symbols and the target's layout
   and attribute rules.  The toplevel installs its record
   (upper_layer_services_record) before the tree layer starts. */
struct upper_layer_services {
  tree (*fold_builtin_call)(tree call);
  void (*expand_size_expression)(tree size);
  /* True when the current function keeps no pending sizes. */
  int (*no_pending_sizes_p)(void);
  tree (*decompose_component_reference)(tree exp, int64_t *bitsize, int64_t *bitpos, tree *offset,
                                        machine_mode *mode, int *unsignedp, int *volatilep);
  tree (*clone_decl_into_caller)(tree decl, tree from, tree to);
  void (*declare_weak_symbol)(tree decl);
  unsigned (*field_alignment)(tree field, unsigned computed);
  tree (*build_va_list_type)(void);
  int (*branch_cost)(void);
  int (*named_sections_supported)(void);
  const attribute_entry *(*target_attribute_table)(void);
  void (*initial_type_attributes)(tree type);
  void (*add_decl_attributes)(tree node, tree *attributes);
  int (*msvc_bitfield_rules_p)(tree record);
};
extern const upper_layer_services *tree_upper_services;
/* The tree layer's answers to the reports' questions (report_nodes). */
extern const struct report_node_services tree_report_services;

/* Told of a file-scope variable whose size is still unknown at the end
   of the file (the C front end's assumes one element); or null. */
extern void (*incomplete_decl_hook)(tree decl);

/* The expander of tree codes the middle end does not know; the toplevel
   installs default_language_expand, the C front end its own. */
extern rtx (*language_expand_hook)(tree expression, rtx target, machine_mode mode,
                                   int modifier);
rtx default_language_expand(tree expression, rtx target, machine_mode mode,
                            int modifier);           /* do_abort */
/* The text of DECL's name identifier, whatever the verbosity. */
const char *decl_name_text(tree decl, int verbosity);

/* Default bodies a language may put in a slot.  C++ gives every slot its
   own type, so the bodies that return 0 come in typed forms. */
void hook_do_nothing();
tree hook_return_argument(tree argument);
void *hook_return_null();
void hook_ignore_four(FILE *stream, tree node, int indent);
int hook_return_one();
int hook_return_zero();
tree hook_return_zero_walk(tree *slot, int *walk_subtrees,
                           language_walk_callback callback, void *data,
                           open_hash_table *visited);
int hook_return_zero_dump(void *dump_info, tree node);
int hook_return_zero_two(tree node, void *data);
int hook_return_zero_one(tree node);
int hook_return_minus_one();
tree hook_return_second_argument(void *first, tree second);
int hook_return_true(tree function);
void hook_ignore_one(tree function);
void default_set_parser_trace(int on);
int default_cannot_inline_test(tree *function_slot);
int default_ignore_inline_limits_test(tree function);
tree default_expression_size(tree expression);
int default_local_auto_var_test(tree node, tree function);
int default_type_qualifier_bits(tree type);

/* Default bodies of the target-hook record. */
void target_hook_do_nothing();
int target_hook_return_zero();
void write_nothing_for_frame(FILE *stream, int64_t frame_size);
void write_nothing_for_stream(FILE *stream);
bool jumps_never_frozen(void);

#endif
