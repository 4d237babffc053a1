/* rtl/rtl-codes.h: the lists of rtx codes, NOTE kinds and register-note
   kinds, from which rtl/rtl.h builds the enums, rtl/rtl.cc the name,
   format, length and class tables and rtl/rtl-gc.cc the collector's
   table of slots.  Included only by rtl/rtl.h and the reader of the
   machine-description generator (generators/md-read.cc). */

/* Class letters: x other, m machine-description construct, i insn,
   o object, < comparison, 1 unary, c commutative, 2 binary, 3 ternary,
   b bit-field extraction, a address auto-modification. */

/*     code                  name                     format           class */
#define RTX_CODES(X)                                                        \
    X(UNKNOWN,               "UnKnown",               "*",             'x') \
    X(NIL,                   "nil",                   "*",             'x') \
    X(INCLUDE,               "include",               "s",             'x') \
    X(EXPR_LIST,             "expr_list",             "ee",            'x') \
    X(INSN_LIST,             "insn_list",             "ue",            'x') \
    X(MATCH_OPERAND,         "match_operand",         "iss",           'm') \
    X(MATCH_SCRATCH,         "match_scratch",         "is",            'm') \
    X(MATCH_DUP,             "match_dup",             "i",             'm') \
    X(MATCH_OPERATOR,        "match_operator",        "isE",           'm') \
    X(MATCH_PARALLEL,        "match_parallel",        "isE",           'm') \
    X(MATCH_OP_DUP,          "match_op_dup",          "iE",            'm') \
    X(MATCH_PAR_DUP,         "match_par_dup",         "iE",            'm') \
    X(MATCH_INSN,            "match_insn",            "is",            'm') \
    X(DEFINE_INSN,           "define_insn",           "sEsTV",         'x') \
    X(DEFINE_PEEPHOLE,       "define_peephole",       "EsTV",          'x') \
    X(DEFINE_SPLIT,          "define_split",          "EsES",          'x') \
    X(DEFINE_INSN_AND_SPLIT, "define_insn_and_split", "sEsTsESV",      'x') \
    X(DEFINE_PEEPHOLE2,      "define_peephole2",      "EsES",          'x') \
    X(DEFINE_COMBINE,        "define_combine",        "Ess",           'x') \
    X(DEFINE_EXPAND,         "define_expand",         "sEss",          'x') \
    X(DEFINE_DELAY,          "define_delay",          "eE",            'x') \
    X(DEFINE_FUNCTION_UNIT,  "define_function_unit",  "siieiiV",       'x') \
    X(DEFINE_ASM_ATTRIBUTES, "define_asm_attributes", "V",             'x') \
    X(DEFINE_COND_EXEC,      "define_cond_exec",      "Ess",           'x') \
    X(SEQUENCE,              "sequence",              "E",             'x') \
    X(ADDRESS,               "address",               "e",             'm') \
    X(DEFINE_ATTR,           "define_attr",           "sse",           'x') \
    X(ATTR,                  "attr",                  "s",             'x') \
    X(SET_ATTR,              "set_attr",              "ss",            'x') \
    X(SET_ATTR_ALTERNATIVE,  "set_attr_alternative",  "sE",            'x') \
    X(EQ_ATTR,               "eq_attr",               "ss",            'x') \
    X(ATTR_FLAG,             "attr_flag",             "s",             'x') \
    X(INSN,                  "insn",                  "iuueiee",       'i') \
    X(JUMP_INSN,             "jump_insn",             "iuueiee0",      'i') \
    X(CALL_INSN,             "call_insn",             "iuueieee",      'i') \
    X(BARRIER,               "barrier",               "iuu",           'x') \
    X(CODE_LABEL,            "code_label",            "iuu00iss",      'x') \
    X(NOTE,                  "note",                  "iuu0ni",        'x') \
    X(COND_EXEC,             "cond_exec",             "ee",            'x') \
    X(PARALLEL,              "parallel",              "E",             'x') \
    X(ASM_INPUT,             "asm_input",             "s",             'x') \
    X(ASM_OPERANDS,          "asm_operands",          "ssiEEsi",       'x') \
    X(UNSPEC,                "unspec",                "Ei",            'x') \
    X(UNSPEC_VOLATILE,       "unspec_volatile",       "Ei",            'x') \
    X(ADDR_VEC,              "addr_vec",              "E",             'x') \
    X(ADDR_DIFF_VEC,         "addr_diff_vec",         "eEee0",         'x') \
    X(PREFETCH,              "prefetch",              "eee",           'x') \
    X(SET,                   "set",                   "ee",            'x') \
    X(USE,                   "use",                   "e",             'x') \
    X(CLOBBER,               "clobber",               "e",             'x') \
    X(CALL,                  "call",                  "ee",            'x') \
    X(RETURN,                "return",                "",              'x') \
    X(TRAP_IF,               "trap_if",               "ee",            'x') \
    X(RESX,                  "resx",                  "i",             'x') \
    X(CONST_INT,             "const_int",             "w",             'o') \
    X(CONST_DOUBLE,          "const_double",          "0www",          'o') \
    X(CONST_VECTOR,          "const_vector",          "E",             'x') \
    X(CONST_STRING,          "const_string",          "s",             'o') \
    X(CONST,                 "const",                 "e",             'o') \
    X(PC,                    "pc",                    "",              'o') \
    X(VALUE,                 "value",                 "0",             'o') \
    X(REG,                   "reg",                   "i0",            'o') \
    X(SCRATCH,               "scratch",               "0",             'o') \
    X(SUBREG,                "subreg",                "ei",            'x') \
    X(STRICT_LOW_PART,       "strict_low_part",       "e",             'x') \
    X(CONCAT,                "concat",                "ee",            'o') \
    X(MEM,                   "mem",                   "e0",            'o') \
    X(LABEL_REF,             "label_ref",             "u00",           'o') \
    X(SYMBOL_REF,            "symbol_ref",            "s",             'o') \
    X(CC0,                   "cc0",                   "",              'o') \
    X(ADDRESSOF,             "addressof",             "eit",           'o') \
    X(QUEUED,                "queued",                "eeeee",         'x') \
    X(IF_THEN_ELSE,          "if_then_else",          "eee",           '3') \
    X(COND,                  "cond",                  "Ee",            'x') \
    X(COMPARE,               "compare",               "ee",            '2') \
    X(PLUS,                  "plus",                  "ee",            'c') \
    X(MINUS,                 "minus",                 "ee",            '2') \
    X(NEG,                   "neg",                   "e",             '1') \
    X(MULT,                  "mult",                  "ee",            'c') \
    X(DIV,                   "div",                   "ee",            '2') \
    X(MOD,                   "mod",                   "ee",            '2') \
    X(UDIV,                  "udiv",                  "ee",            '2') \
    X(UMOD,                  "umod",                  "ee",            '2') \
    X(AND,                   "and",                   "ee",            'c') \
    X(IOR,                   "ior",                   "ee",            'c') \
    X(XOR,                   "xor",                   "ee",            'c') \
    X(NOT,                   "not",                   "e",             '1') \
    X(ASHIFT,                "ashift",                "ee",            '2') \
    X(ROTATE,                "rotate",                "ee",            '2') \
    X(ASHIFTRT,              "ashiftrt",              "ee",            '2') \
    X(LSHIFTRT,              "lshiftrt",              "ee",            '2') \
    X(ROTATERT,              "rotatert",              "ee",            '2') \
    X(SMIN,                  "smin",                  "ee",            'c') \
    X(SMAX,                  "smax",                  "ee",            'c') \
    X(UMIN,                  "umin",                  "ee",            'c') \
    X(UMAX,                  "umax",                  "ee",            'c') \
    X(PRE_DEC,               "pre_dec",               "e",             'a') \
    X(PRE_INC,               "pre_inc",               "e",             'a') \
    X(POST_DEC,              "post_dec",              "e",             'a') \
    X(POST_INC,              "post_inc",              "e",             'a') \
    X(PRE_MODIFY,            "pre_modify",            "ee",            'a') \
    X(POST_MODIFY,           "post_modify",           "ee",            'a') \
    X(NE,                    "ne",                    "ee",            '<') \
    X(EQ,                    "eq",                    "ee",            '<') \
    X(GE,                    "ge",                    "ee",            '<') \
    X(GT,                    "gt",                    "ee",            '<') \
    X(LE,                    "le",                    "ee",            '<') \
    X(LT,                    "lt",                    "ee",            '<') \
    X(GEU,                   "geu",                   "ee",            '<') \
    X(GTU,                   "gtu",                   "ee",            '<') \
    X(LEU,                   "leu",                   "ee",            '<') \
    X(LTU,                   "ltu",                   "ee",            '<') \
    X(UNORDERED,             "unordered",             "ee",            '<') \
    X(ORDERED,               "ordered",               "ee",            '<') \
    X(UNEQ,                  "uneq",                  "ee",            '<') \
    X(UNGE,                  "unge",                  "ee",            '<') \
    X(UNGT,                  "ungt",                  "ee",            '<') \
    X(UNLE,                  "unle",                  "ee",            '<') \
    X(UNLT,                  "unlt",                  "ee",            '<') \
    X(LTGT,                  "ltgt",                  "ee",            '<') \
    X(SIGN_EXTEND,           "sign_extend",           "e",             '1') \
    X(ZERO_EXTEND,           "zero_extend",           "e",             '1') \
    X(TRUNCATE,              "truncate",              "e",             '1') \
    X(FLOAT_EXTEND,          "float_extend",          "e",             '1') \
    X(FLOAT_TRUNCATE,        "float_truncate",        "e",             '1') \
    X(FLOAT,                 "float",                 "e",             '1') \
    X(FIX,                   "fix",                   "e",             '1') \
    X(UNSIGNED_FLOAT,        "unsigned_float",        "e",             '1') \
    X(UNSIGNED_FIX,          "unsigned_fix",          "e",             '1') \
    X(ABS,                   "abs",                   "e",             '1') \
    X(SQRT,                  "sqrt",                  "e",             '1') \
    X(FFS,                   "ffs",                   "e",             '1') \
    X(SIGN_EXTRACT,          "sign_extract",          "eee",           'b') \
    X(ZERO_EXTRACT,          "zero_extract",          "eee",           'b') \
    X(HIGH,                  "high",                  "e",             'o') \
    X(LO_SUM,                "lo_sum",                "ee",            'o') \
    X(RANGE_INFO,            "range_info",            "uuEiiiiiibbii", 'x') \
    X(RANGE_REG,             "range_reg",             "iiiiiiiitt",    'x') \
    X(RANGE_VAR,             "range_var",             "eti",           'x') \
    X(RANGE_LIVE,            "range_live",            "bi",            'x') \
    X(CONSTANT_P_RTX,        "constant_p_rtx",        "e",             'x') \
    X(CALL_PLACEHOLDER,      "call_placeholder",      "uuuu",          'x') \
    X(VEC_MERGE,             "vec_merge",             "eee",           'x') \
    X(VEC_SELECT,            "vec_select",            "ee",            'x') \
    X(VEC_CONCAT,            "vec_concat",            "ee",            'x') \
    X(VEC_DUPLICATE,         "vec_duplicate",         "e",             'x') \
    X(SS_PLUS,               "ss_plus",               "ee",            'c') \
    X(US_PLUS,               "us_plus",               "ee",            'c') \
    X(SS_MINUS,              "ss_minus",              "ee",            '2') \
    X(US_MINUS,              "us_minus",              "ee",            '2') \
    X(SS_TRUNCATE,           "ss_truncate",           "e",             '1') \
    X(US_TRUNCATE,           "us_truncate",           "e",             '1') \
    X(PHI,                   "phi",                   "E",             'x')

/* NOTE kinds, -99 .. -79; the name table's entry 0 (kind -100) is empty. */
/*     kind                               number */
#define NOTE_KINDS(X)                                    \
    X(NOTE_INSN_DELETED,                  -99)           \
    X(NOTE_INSN_BLOCK_BEG,                -98)           \
    X(NOTE_INSN_BLOCK_END,                -97)           \
    X(NOTE_INSN_LOOP_BEG,                 -96)           \
    X(NOTE_INSN_LOOP_END,                 -95)           \
    X(NOTE_INSN_LOOP_CONT,                -94)           \
    X(NOTE_INSN_LOOP_VTOP,                -93)           \
    X(NOTE_INSN_LOOP_END_TOP_COND,        -92)           \
    X(NOTE_INSN_FUNCTION_END,             -91)           \
    X(NOTE_INSN_PROLOGUE_END,             -90)           \
    X(NOTE_INSN_EPILOGUE_BEG,             -89)           \
    X(NOTE_INSN_DELETED_LABEL,            -88)           \
    X(NOTE_INSN_FUNCTION_BEG,             -87)           \
    X(NOTE_INSN_EH_REGION_BEG,            -86)           \
    X(NOTE_INSN_EH_REGION_END,            -85)           \
    X(NOTE_INSN_REPEATED_LINE_NUMBER,     -84)           \
    X(NOTE_INSN_RANGE_BEG,                -83)           \
    X(NOTE_INSN_RANGE_END,                -82)           \
    X(NOTE_INSN_LIVE,                     -81)           \
    X(NOTE_INSN_BASIC_BLOCK,              -80)           \
    X(NOTE_INSN_EXPECTED_VALUE,           -79)

/* Register-note kinds 1 .. 30, held in a note node's mode byte; the
   name table's entry 0 is empty. */
#define REG_NOTE_KINDS(X)                                \
    X(REG_DEAD)              X(REG_INC)                  \
    X(REG_EQUIV)             X(REG_EQUAL)                \
    X(REG_WAS_0)             X(REG_RETVAL)               \
    X(REG_LIBCALL)           X(REG_NONNEG)               \
    X(REG_NO_CONFLICT)       X(REG_UNUSED)               \
    X(REG_CC_SETTER)         X(REG_CC_USER)              \
    X(REG_LABEL)             X(REG_DEP_ANTI)             \
    X(REG_DEP_OUTPUT)        X(REG_BR_PROB)              \
    X(REG_EXEC_COUNT)        X(REG_NOALIAS)              \
    X(REG_SAVE_AREA)         X(REG_BR_PRED)              \
    X(REG_FRAME_RELATED_EXPR) X(REG_EH_CONTEXT)          \
    X(REG_EH_REGION)         X(REG_SAVE_NOTE)            \
    X(REG_MAYBE_DEAD)        X(REG_NORETURN)             \
    X(REG_NON_LOCAL_GOTO)    X(REG_SETJMP)               \
    X(REG_ALWAYS_RETURN)     X(REG_VTABLE_REF)
