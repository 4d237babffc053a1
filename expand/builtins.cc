/* expand/builtins.cc: built-in function calls: the dispatch of expand_builtin,
   argument-kind checks, type classes, __builtin_constant_p and tree folding. */
#include "expand/expand.h"
#include "config/i386/i386.h"
#include "base/base.h"

#include <cstdarg>
#include <cstring>

/* The __builtin_ declaration of each code; the C front end fills it. */
tree builtin_declaration_table[BUILTIN_DECLARATION_SLOTS];

// Checks the argument types, in order, against a row of tree codes passed as ints. The row must
// end in VOID_TYPE, which demands that the list ends there too, or in 0, which accepts whatever
// follows; without an end mark va_arg would run past the values passed. A list that is too short
// does not match. After a match that ends in VOID_TYPE, a caller knows the exact number of
// arguments and can fetch them by position.
bool arguments_match_kinds(tree arguments, ...)
{
  va_list kinds;
  va_start(kinds, arguments);
  bool result = false;
  for (;;) {
    int kind = va_arg(kinds, int);
    if (kind == 0) {
      result = true;
      break;
    }
    // Taken as the end mark before types are compared, so VOID_TYPE cannot be used to match an
    // argument.
    if (kind == VOID_TYPE) {
      result = arguments == nullptr;
      break;
    }
    // The codes must be equal: an ENUMERAL_TYPE or BOOLEAN_TYPE argument does not match
    // INTEGER_TYPE.
    if (!arguments || arguments->list.value->type->code != kind)
      break;
    arguments = arguments->chain;
  }
  va_end(kinds);
  return result;
}

// Builds a call in the layout that expand_builtin and fold_builtin_call take apart: operand 0 is
// the address of the declaration and operand 1 the argument list. The call has the function's
// return type. The result comes from fold, so callers should not count on getting a CALL_EXPR
// back.
tree build_call_to_decl(tree fndecl, tree arguments)
{
  tree address = build_unary_node(ADDR_EXPR, pointer_type_to(fndecl->type), fndecl);
  tree call = build(CALL_EXPR, fndecl->type->type, address, arguments, nullptr);
  // Set before folding, so that fold already sees the call as one with side effects.
  call->f.side_effects_flag = 1;
  return fold(call);
}

// The numbers are what __builtin_classify_type yields in user programs, so they must stay as they
// are. A type without a class gives -1.
int type_class_of(tree type)
{
  switch (type->code) {
  case VOID_TYPE: return 0;
  case INTEGER_TYPE: return 1;
  case CHAR_TYPE: return 2;
  case ENUMERAL_TYPE: return 3;
  case BOOLEAN_TYPE: return 4;
  case POINTER_TYPE: return 5;
  case REFERENCE_TYPE: return 6;
  case OFFSET_TYPE: return 7;
  case REAL_TYPE: return 8;
  case COMPLEX_TYPE: return 9;
  case FUNCTION_TYPE: return 10;
  case METHOD_TYPE: return 11;
  case RECORD_TYPE: return 12;
  case UNION_TYPE:
  case QUAL_UNION_TYPE: return 13;
  // Arrays marked as strings have a class of their own, 15; other arrays are 14.
  case ARRAY_TYPE: return type->typ.string_flag ? 15 : 14;
  case SET_TYPE: return 16;
  case FILE_TYPE: return 17;
  case LANG_TYPE: return 18;
  default: return -1;
  }
}

// Only the type of the first argument is looked at. The argument is not expanded, so its side
// effects do not take place.
rtx expand_classify_type_builtin(tree arguments)
{
  if (!arguments)
    return make_shared_const_int(-1);
  return make_shared_const_int(type_class_of(arguments->list.value->type));
}

// Reached when constant_p_value could not decide. The argument is expanded and wrapped in a
// CONSTANT_P_RTX in the mode of the call's type, which leaves the answer to a later pass over the
// insns.
rtx expand_constant_p_builtin(tree call)
{
  tree arguments = tree_operand(call, 1);
  if (!arguments)
    return const0_rtx();
  rtx value = expand_expr(arguments->list.value, nullptr, VOIDmode, MODIFIER_NORMAL);
  return gen_rtx(CONSTANT_P_RTX, type_mode(call->type), value);
}

void noop_target_builtins_init(void)
{
}

// Has the signature through which expand_builtin calls the target's expander. expand_builtin
// returns such a hook's result as it is, so a null from here is not followed by an ordinary call.
rtx noop_target_builtin_expand(tree, rtx, rtx, machine_mode, int)
{
  return nullptr;
}

/* Codes expanded as ordinary calls at -O0 unless spelt "__builtin_...". */
static bool ordinary_call_at_O0_p(int code)
{
  // The range test relies on the order of the codes: a code placed between BUILT_IN_BZERO and
  // BUILT_IN_COS becomes an ordinary call at -O0 as well.
  if (code >= BUILT_IN_BZERO && code <= BUILT_IN_COS)
    return true;
  switch (code) {
  case BUILT_IN_SQRTF: case BUILT_IN_SQRTL: case BUILT_IN_PUTCHAR: case BUILT_IN_PUTS:
  case BUILT_IN_PRINTF: case BUILT_IN_FPUTC: case BUILT_IN_FPUTS: case BUILT_IN_FWRITE:
  case BUILT_IN_PUTCHAR_UNLOCKED: case BUILT_IN_PUTS_UNLOCKED:
  case BUILT_IN_PRINTF_UNLOCKED: case BUILT_IN_FPUTC_UNLOCKED:
  case BUILT_IN_FPUTS_UNLOCKED: case BUILT_IN_FWRITE_UNLOCKED:
    return true;
  default:
    return false;
  }
}

/* The string and memory built-ins of builtins-string.cc. */
static bool string_builtin_p(int code)
{
  // This list and the switch in expand_string_builtin must name the same codes. A code listed only
  // here gets null from that switch and stays a library call; one listed only there does not reach
  // its expander through expand_builtin.
  switch (code) {
  case BUILT_IN_BZERO: case BUILT_IN_BCMP: case BUILT_IN_MEMCMP: case BUILT_IN_INDEX:
  case BUILT_IN_STRCHR: case BUILT_IN_RINDEX: case BUILT_IN_STRRCHR: case BUILT_IN_MEMCPY:
  case BUILT_IN_MEMSET: case BUILT_IN_STRCAT: case BUILT_IN_STRNCAT: case BUILT_IN_STRCPY:
  case BUILT_IN_STRNCPY: case BUILT_IN_STRCMP: case BUILT_IN_STRNCMP: case BUILT_IN_STRSTR:
  case BUILT_IN_STRPBRK: case BUILT_IN_STRSPN: case BUILT_IN_STRCSPN: case BUILT_IN_FPUTS:
  case BUILT_IN_FPUTS_UNLOCKED:
    return true;
  default:
    return false;
  }
}

/* How the dispatcher treats a code. */
enum builtin_handling : unsigned char {
  HANDLE_LIBRARY,               /* an ordinary call */
  HANDLE_EXPANDER,              /* the code's expander, else an ordinary call */
  HANDLE_INTERNAL_ERROR,        /* the front end rewrites these */
  HANDLE_UNSUPPORTED,           /* "not currently supported" */
};

// Sorts a code into one of the four treatments before anything is expanded. Codes not named here
// or in string_builtin_p become library calls, so a new built-in needs an entry before its
// expander can run.
static builtin_handling handling_of(int code)
{
  // Another test that depends on code order: whatever lies from BUILT_IN_ABS to BUILT_IN_CIMAGL is
  // expected to be gone by now.
  if (code >= BUILT_IN_ABS && code <= BUILT_IN_CIMAGL)
    return HANDLE_INTERNAL_ERROR;
  switch (code) {
  case BUILT_IN_DIV: case BUILT_IN_LDIV: case BUILT_IN_FFLOOR: case BUILT_IN_FCEIL:
  case BUILT_IN_FREM: case BUILT_IN_GETEXP: case BUILT_IN_GETMAN: case BUILT_IN_PRINTF:
  case BUILT_IN_FPRINTF: case BUILT_IN_PRINTF_UNLOCKED: case BUILT_IN_FPRINTF_UNLOCKED:
  case BUILT_IN_ISGREATER: case BUILT_IN_ISGREATEREQUAL: case BUILT_IN_ISLESS:
  case BUILT_IN_ISLESSEQUAL: case BUILT_IN_ISLESSGREATER: case BUILT_IN_ISUNORDERED:
  case BUILT_IN_NEW: case BUILT_IN_VEC_NEW: case BUILT_IN_DELETE: case BUILT_IN_VEC_DELETE:
    return HANDLE_UNSUPPORTED;
  // Each code in this group and the next must be one that expand_builtin_inline can deal with,
  // since its last default sends the remaining codes to expand_builtin_mathfn.
  case BUILT_IN_ALLOCA: case BUILT_IN_FFS: case BUILT_IN_SQRT: case BUILT_IN_SQRTF:
  case BUILT_IN_SQRTL: case BUILT_IN_SIN: case BUILT_IN_COS: case BUILT_IN_SINF:
  case BUILT_IN_COSF: case BUILT_IN_SINL: case BUILT_IN_COSL: case BUILT_IN_CLASSIFY_TYPE:
  case BUILT_IN_NEXT_ARG: case BUILT_IN_CONSTANT_P: case BUILT_IN_TRAP:
  case BUILT_IN_PREFETCH: case BUILT_IN_DWARF_CFA: case BUILT_IN_AGGREGATE_INCOMING_ADDRESS:
  case BUILT_IN_VARARGS_START: case BUILT_IN_STDARG_START: case BUILT_IN_VA_END:
  case BUILT_IN_VA_COPY: case BUILT_IN_EXPECT:
  case BUILT_IN_UNWIND_INIT: case BUILT_IN_FROB_RETURN_ADDR: case BUILT_IN_EXTRACT_RETURN_ADDR:
  case BUILT_IN_EH_RETURN_DATA_REGNO:
    return HANDLE_EXPANDER;
  case BUILT_IN_SAVEREGS: case BUILT_IN_ARGS_INFO: case BUILT_IN_FRAME_ADDRESS:
  case BUILT_IN_RETURN_ADDRESS: case BUILT_IN_APPLY_ARGS: case BUILT_IN_APPLY:
  case BUILT_IN_RETURN: case BUILT_IN_SETJMP: case BUILT_IN_LONGJMP:
  case BUILT_IN_DWARF_FP_REGNUM: case BUILT_IN_INIT_DWARF_REG_SIZES: case BUILT_IN_EH_RETURN:
    return HANDLE_EXPANDER;
  default:
    if (string_builtin_p(code))
      return HANDLE_EXPANDER;
    /* strlen (folded at tree level for constant strings) and the other
       output built-ins stay library calls. */
    return HANDLE_LIBRARY;
  }
}

/* __builtin_aggregate_incoming_address: the address of the incoming
   structure-value slot, or const0. */
static rtx expand_aggregate_incoming_address(tree arguments)
{
  tree fndecl = current_function_record->declaration;
  tree_code rcode = fndecl->type->type->code;
  // Only an aggregate return type can have a structure-value slot; for another type, or when
  // arguments were passed, the answer is 0.
  if (arguments || !(rcode == ARRAY_TYPE || rcode == RECORD_TYPE || rcode == UNION_TYPE
                     || rcode == QUAL_UNION_TYPE || rcode == SET_TYPE))
    return const0_rtx();
  tree result = fndecl->decl.result;
  // The result declaration may not have its rtl yet, and the test below reads it.
  if (!result->decl.rtl)
    make_decl_rtl(result, nullptr);
  rtx r = result->decl.rtl;
  // A result that does not live in memory has no incoming address, so it gives 0 too.
  return r && rtx_code_of(r) == MEM ? mem_address(r) : const0_rtx();
}

/* __builtin_apply (function, arguments, size): const0 unless the
   arguments have those kinds. */
static rtx expand_apply_call(tree arguments)
{
  // The function may be given as a pointer or as a reference; the other two kinds are the same in
  // both lists.
  if (!arguments_match_kinds(arguments, POINTER_TYPE, POINTER_TYPE, INTEGER_TYPE, VOID_TYPE)
      && !arguments_match_kinds(arguments, REFERENCE_TYPE, POINTER_TYPE, INTEGER_TYPE, VOID_TYPE))
    return const0_rtx();
  rtx operands[3];
  tree a = arguments;
  // The match above guarantees exactly three list nodes, so the chain can be followed without a
  // test.
  for (int i = 0; i < 3; i++, a = a->chain)
    operands[i] = expand_expr(a->list.value, nullptr, VOIDmode, MODIFIER_NORMAL);
  return expand_builtin_apply(operands[0], operands[1], operands[2]);
}

/* __builtin_longjmp (buffer, 1); an ordinary call (*DIRECT cleared) for
   other argument kinds. */
static rtx expand_longjmp_call(tree arguments, rtx subtarget, int *direct)
{
  // Clearing *DIRECT makes expand_builtin read the null as a request for an ordinary call; the
  // caller has set it to 1 beforehand.
  if (!arguments_match_kinds(arguments, POINTER_TYPE, INTEGER_TYPE, VOID_TYPE)) {
    *direct = 0;
    return nullptr;
  }
  rtx buffer = expand_expr(arguments->list.value, subtarget, VOIDmode, MODIFIER_NORMAL);
  rtx value = expand_expr(arguments->chain->list.value, nullptr, VOIDmode, MODIFIER_NORMAL);
  // Comparing pointers is enough if the constant 1 is a single shared rtx. After the error the
  // expansion goes on, so the compiler can continue with the rest of the source.
  if (value != const1_rtx())
    report_error("__builtin_longjmp second argument must be 1");
  expand_builtin_longjmp(buffer, value);
  return const0_rtx();
}

/* The string and memory expanders; null means an ordinary call follows. */
static rtx expand_string_builtin(tree call, int code, tree arguments, rtx target,
                                 machine_mode mode, int ignore)
{
  // Some expanders take the whole call and fetch the argument list from its operand 1; the others
  // get the list directly. Pairs such as index and strchr share one expander.
  switch (code) {
  case BUILT_IN_BZERO: return expand_bzero_builtin(call);
  case BUILT_IN_BCMP: case BUILT_IN_MEMCMP:
    return expand_memcmp_builtin(call, arguments, target, mode);
  case BUILT_IN_INDEX: case BUILT_IN_STRCHR: return expand_strchr_builtin(arguments, target, mode);
  case BUILT_IN_RINDEX: case BUILT_IN_STRRCHR:
    return expand_strrchr_builtin(arguments, target, mode);
  case BUILT_IN_MEMCPY: return expand_memcpy_builtin(arguments, target, mode);
  case BUILT_IN_MEMSET: return expand_memset_builtin(call, target, mode);
  case BUILT_IN_STRCAT: return expand_strcat_builtin(arguments, target, mode);
  case BUILT_IN_STRNCAT: return expand_strncat_builtin(arguments, target, mode);
  case BUILT_IN_STRCPY: return expand_strcpy_builtin(call, target, mode);
  case BUILT_IN_STRNCPY: return expand_strncpy_builtin(arguments, target, mode);
  case BUILT_IN_STRCMP: return expand_strcmp_builtin(call, target, mode);
  case BUILT_IN_STRNCMP: return expand_strncmp_builtin(call, target, mode);
  case BUILT_IN_STRSTR: return expand_strstr_builtin(arguments, target, mode);
  case BUILT_IN_STRPBRK: return expand_strpbrk_builtin(arguments, target, mode);
  case BUILT_IN_STRSPN: return expand_strspn_builtin(arguments, target, mode);
  case BUILT_IN_STRCSPN: return expand_strcspn_builtin(arguments, target, mode);
  case BUILT_IN_FPUTS: return expand_builtin_fputs(arguments, ignore, 0);
  case BUILT_IN_FPUTS_UNLOCKED: return expand_builtin_fputs(arguments, ignore, 1);
  default: return nullptr;
  }
}

/* The expanders of the codes this file handles in line; null means an
   ordinary call follows. */
static rtx expand_builtin_inline(tree call, int code, tree arguments, rtx target, rtx subtarget,
                                 int *direct)
{
  *direct = 1;
  // For the codes of this first switch the result is final: *DIRECT stays 1 and even a null goes
  // back to the caller, except where expand_longjmp_call clears it. The codes of the second switch
  // run with *DIRECT 0, so their null leads to an ordinary call.
  switch (code) {
  case BUILT_IN_CLASSIFY_TYPE: return expand_classify_type_builtin(arguments);
  case BUILT_IN_CONSTANT_P: return expand_constant_p_builtin(call);
  case BUILT_IN_NEXT_ARG: return expand_next_arg_builtin(arguments);
  case BUILT_IN_AGGREGATE_INCOMING_ADDRESS: return expand_aggregate_incoming_address(arguments);
  case BUILT_IN_DWARF_CFA: return shared_register_rtxes[SHARED_VIRTUAL_CFA];
  case BUILT_IN_FRAME_ADDRESS: case BUILT_IN_RETURN_ADDRESS:
    return expand_frame_address_builtin(call);
  case BUILT_IN_SAVEREGS: return expand_saveregs_builtin();
  case BUILT_IN_ARGS_INFO: return expand_args_info_builtin(call);
  case BUILT_IN_VARARGS_START:
  case BUILT_IN_STDARG_START:
    return expand_va_start_builtin(code == BUILT_IN_STDARG_START, arguments);
  case BUILT_IN_VA_END: return expand_va_end_builtin(arguments);
  case BUILT_IN_VA_COPY: return expand_va_copy_builtin(arguments);
  case BUILT_IN_EXPECT: return expand_expect_builtin(arguments, target);
  case BUILT_IN_TRAP: emit_trap_and_barrier(); return const0_rtx();
  case BUILT_IN_PREFETCH: expand_prefetch_builtin(arguments); return const0_rtx();
  case BUILT_IN_UNWIND_INIT: return expand_unwind_init();
  /* A call with too few arguments was already reported by the front end. */
  case BUILT_IN_FROB_RETURN_ADDR:
    return arguments ? expand_frob_return_address(arguments->list.value) : const0_rtx();
  case BUILT_IN_EXTRACT_RETURN_ADDR:
    return arguments ? expand_extract_return_address(arguments->list.value) : const0_rtx();
  case BUILT_IN_EH_RETURN_DATA_REGNO: return expand_eh_return_data_regno(arguments);
  case BUILT_IN_EH_RETURN:
    // Both arguments are needed; with fewer no request is made and the call is worth 0.
    if (arguments && arguments->chain)
      expand_eh_return_request(arguments->list.value, arguments->chain->list.value);
    return const0_rtx();
  case BUILT_IN_DWARF_FP_REGNUM: return frame_pointer_dwarf_column_rtx();
  case BUILT_IN_INIT_DWARF_REG_SIZES:
    if (arguments)
      store_dwarf_register_sizes(arguments->list.value);
    return const0_rtx();
  case BUILT_IN_APPLY_ARGS: return expand_apply_args_builtin();
  case BUILT_IN_APPLY: return expand_apply_call(arguments);
  case BUILT_IN_RETURN:
    // With a wrong argument list nothing is emitted for the return, and the value is 0.
    if (arguments_match_kinds(arguments, POINTER_TYPE, VOID_TYPE))
      expand_return_builtin(expand_expr(arguments->list.value, nullptr, VOIDmode,
                                        MODIFIER_NORMAL));
    return const0_rtx();
  case BUILT_IN_LONGJMP: return expand_longjmp_call(arguments, subtarget, direct);
  default: break;
  }
  *direct = 0;
  // An expander moved between the two switches changes what its null means, so check its failure
  // paths before moving it.
  switch (code) {
  case BUILT_IN_ALLOCA: return expand_alloca_builtin(arguments, target);
  case BUILT_IN_SETJMP: return expand_setjmp_builtin(arguments, target);
  case BUILT_IN_FFS: return expand_builtin_ffs(arguments, target, subtarget);
  case BUILT_IN_SIN: case BUILT_IN_COS: case BUILT_IN_SINF:
  case BUILT_IN_COSF: case BUILT_IN_SINL: case BUILT_IN_COSL:
    // Sine and cosine are expanded in line only under unsafe math optimizations; otherwise the
    // library function is called.
    if (!flag_unsafe_math_optimizations)
      return nullptr;
    return expand_builtin_mathfn(call, target, subtarget);
  default:
    // Of the codes handling_of sends here, the three square roots arrive at this default. They do
    // not depend on the unsafe math flag.
    return expand_builtin_mathfn(call, target, subtarget);
  }
}

// The entry point for calls of built-ins. Target built-ins go to the target's hook, plain-named
// library functions at -O0 become ordinary calls, and the rest are sorted by handling_of. String
// built-ins and the others then go to their own dispatchers, and a null from those mostly means
// that the library call is emitted after all.
rtx expand_builtin(tree call, rtx target, rtx subtarget, machine_mode mode, int ignore)
{
  tree fndecl = tree_operand(tree_operand(call, 0), 0);
  tree arguments = tree_operand(call, 1);
  // Done before the paths divide, so that queued increments come ahead of the insns of a built-in
  // and of an ordinary call alike.
  flush_increment_queue();
  // The class must be tested before the function code is read: a target built-in is not dispatched
  // by the BUILT_IN_ codes below.
  if (fndecl->decl.built_in_class == BUILT_IN_MD) {
    rtx (*hook)(tree, rtx, rtx, machine_mode, int) = i386_target_hooks.expand_target_builtin_call;
    return hook ? hook(call, target, subtarget, mode, ignore) : expand_call(call, target, ignore);
  }
  int code = fndecl->decl.a.function_code;
  const char *name = identifier_string(fndecl->decl.name);
  // The name decides here: at -O0 strlen-style plain spellings on the list become calls, while
  // "__builtin_memcpy" is still expanded. This comes before handling_of, so a plain printf at -O0
  // is called without the "not currently supported" error.
  if (optimization_level == 0 && strncmp(name, "__builtin_", 10) != 0
      && ordinary_call_at_O0_p(code))
    return expand_call(call, target, ignore);
  switch (handling_of(code)) {
  case HANDLE_INTERNAL_ERROR:
    abort_here("builtins");
  // Falls through on purpose: after the error an ordinary call is still emitted, so the caller
  // gets an rtx to go on with.
  case HANDLE_UNSUPPORTED:
    report_error("built-in function `%s' not currently supported", name);
  case HANDLE_LIBRARY:
    return expand_call(call, target, ignore);
  case HANDLE_EXPANDER:
    break;
  }
  if (string_builtin_p(code)) {
    rtx result = expand_string_builtin(call, code, arguments, target, mode, ignore);
    return result ? result : expand_call(call, target, ignore);
  }
  int direct = 0;
  rtx result = expand_builtin_inline(call, code, arguments, target, subtarget, &direct);
  // DIRECT tells a final null from a refusal. With it set, a null result is returned as it is;
  // otherwise null leads to the call below.
  if (result || direct)
    return result;
  return expand_call(call, target, ignore);
}

/* The argument stripped of conversions that keep the machine mode. */
static tree strip_mode_preserving_conversions(tree arg)
{
  // The operand is compared with the error mark before its type is read. A conversion from
  // unsigned int to int is stripped because both have the same mode; one from int to char stays,
  // as it changes the value's width.
  while ((arg->code == NOP_EXPR || arg->code == CONVERT_EXPR || arg->code == NON_LVALUE_EXPR)
         && tree_operand(arg, 0) != error_mark_node()
         && type_mode(arg->type) == type_mode(tree_operand(arg, 0)->type))
    arg = tree_operand(arg, 0);
  return arg;
}

/* __builtin_constant_p at tree level: 1, 0, or null (left to CSE). */
static tree constant_p_value(tree arguments)
{
  // Null leaves the call in the tree, and expand_constant_p_builtin handles it later.
  if (!arguments)
    return nullptr;
  tree arg = strip_mode_preserving_conversions(arguments->list.value);
  // Literals, constant constructors and the address of a string literal count as constant. This
  // comes before the pointer test below, so "abc" gives 1 although other pointers give 0.
  if (constant_class_p(arg) || (arg->code == CONSTRUCTOR && arg->f.constant_flag)
      || (arg->code == ADDR_EXPR && tree_operand(arg, 0)->code == STRING_CST))
    return make_int_constant(1, 0);
  // What is left is not a constant yet but might become one. The answer is 0 at once when waiting
  // cannot help: for expressions with side effects, for aggregates, pointers and references, and
  // outside a function, where there are no insns to carry the question.
  tree_code tc = arg->type->code;
  /* Only a CSE pass resolves the test left in the insns: when none will run
     it is 0 now, or it would reach the output unresolved. */
  if (arg->f.side_effects_flag || no_cse_expected || tc == ARRAY_TYPE || tc == RECORD_TYPE
      || tc == UNION_TYPE || tc == QUAL_UNION_TYPE || tc == SET_TYPE || tc == POINTER_TYPE
      || tc == REFERENCE_TYPE || !current_function_record)
    return make_int_constant(0, 0);
  return nullptr;
}

static tree fold_classify_type(tree arguments)
{
  if (!arguments)
    return make_int_constant((uint64_t) -1, 0);
  return make_int_constant((uint64_t) (int64_t) type_class_of(arguments->list.value->type), 0);
}

/* strlen of a constant string: its length as a size_t. */
static tree fold_strlen(tree arguments)
{
  // Other argument lists are left alone, and the call stays as written.
  if (!arguments_match_kinds(arguments, POINTER_TYPE, VOID_TYPE))
    return nullptr;
  tree len = constant_string_length(arguments->list.value);
  if (!len)
    return nullptr;
  // constant_string_length works in the compiler's signed size type, while strlen returns size_t,
  // so the tree is converted. If the size_t node is not set up yet, the length is returned in its
  // own type. For a variable offset into "hello" the result is the expression 5 minus offset.
  tree size_type = standard_nodes[SN_SIZE_T];
  return size_type ? language_hooks->convert_to_type(size_type, len) : len;
}

// Folds a call while it is still a tree, so that the result can take part in further folding. Null
// means there is no simpler form and the call is to be kept. Target built-ins are left out because
// the codes in the switch do not apply to them.
tree fold_builtin_call(tree call)
{
  tree fndecl = tree_operand(tree_operand(call, 0), 0);
  if (fndecl->decl.built_in_class == BUILT_IN_MD)
    return nullptr;
  tree arguments = tree_operand(call, 1);
  switch (fndecl->decl.a.function_code) {
  case BUILT_IN_CLASSIFY_TYPE: return fold_classify_type(arguments);
  case BUILT_IN_CONSTANT_P: return constant_p_value(arguments);
  case BUILT_IN_STRLEN: return fold_strlen(arguments);
  default: return nullptr;
  }
}
