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

/* Machine modes.  Stand-in for the mode tables of the RTL layer, which
   does not exist yet: the numbering, names, classes and sizes that the
   tree layer reads, nothing more.  The RTL layer takes them over. */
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

/* The alignment of a mode in bits: the lowest set bit of its unit size
   times 8, at least 1 and at most 128. */
inline unsigned mode_natural_alignment(machine_mode m)
{
  unsigned unit = mode_table[m].unit;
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
inline bool tree_overflow(tree t) { return t->f.public_flag; }
inline void set_tree_overflow(tree t, bool v) { t->f.public_flag = v; }
inline bool tree_constant_overflow(tree t) { return t->f.static_flag; }
inline void set_tree_constant_overflow(tree t, bool v) { t->f.static_flag = v; }
inline bool type_is_sizetype(tree t) { return t->typ.no_force_blk_flag; }

/* Expression operands. */
inline tree &tree_operand(tree t, int i) { return t->exp.operands[i]; }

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

#endif
