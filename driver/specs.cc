/* driver/specs.cc: the named specs with their built-in texts, the link
   command, setting and extending specs, and the spec-file reader. */
#include "driver/driver.h"
#include "driver/driver-internal.h"

#include <cerrno>

// The %(cpp_unique_options) reference goes by name, so a spec file that replaces that spec changes
// what this one yields too.
#define CPP_OPTIONS_SPEC                                                      \
  "%(cpp_unique_options) %{std*} %{d*} %{W*} %{w} %{pedantic*}"               \
  " %{fshow-column} %{fno-show-column} %{fsigned-char&funsigned-char}"        \
  " %{fleading-underscore} %{fno-leading-underscore} %{fno-operator-names}"   \
  " %{ftabstop=*}"

// The optimisation macros depend on which -O switch is given. With -O2, __OPTIMIZE__ is defined
// and __NO_INLINE__ is not. With -O0 or no -O at all, __NO_INLINE__ is defined and __OPTIMIZE__ is
// not. __STDC_HOSTED__ is 0 under -ffreestanding or -fno-hosted and 1 otherwise, so the conditions
// on those two switches must be kept in step.
#define CPP_UNIQUE_OPTIONS_SPEC                                               \
  "%{C:%{!E:%eVORN C does not support -C without using -E}} %{nostdinc*}"     \
  " %{C} %{v} %{I*} %{P} %{$} %I %{MD:-MD %{!o:%b.d}%{o*:%.d%*}}"             \
  " %{MMD:-MMD %{!o:%b.d}%{o*:%.d%*}} %{M} %{MM} %{MF*} %{MG} %{MP}"         \
  " %{MQ*} %{MT*} %{!E:%{!M:%{!MM:%{MD|MMD:%{o*:-MQ %*}}}}}"                  \
  " %{!no-zorb:-D__VORNC__=%v1 -D__VORNC_MINOR__=%v2"                         \
  " -D__VORNC_PATCHLEVEL__=%v3 -D__VORNXX_ABI_VERSION=102}"                   \
  " %{!undef:%{!ansi:%{!std=*:%p}%{std=vorn*:%p}} %P} %{trigraphs}"           \
  " %{Os:-D__OPTIMIZE_SIZE__} %{O*:%{!O0:-D__OPTIMIZE__}}"                    \
  " %{fno-inline|O0|!O*:-D__NO_INLINE__} %{ffast-math:-D__FAST_MATH__}"       \
  " %{ffreestanding:-D__STDC_HOSTED__=0} %{fno-hosted:-D__STDC_HOSTED__=0}"   \
  " %{!ffreestanding:%{!fno-hosted:-D__STDC_HOSTED__=1}} %{remap} %{g3:-dD}"  \
  " %{H} %C %{fshort-wchar:-U__WCHAR_TYPE__"                                  \
  " -D__WCHAR_TYPE__=short\\ unsigned\\ int} %{D*&U*&A*} %{i*} %Z %i"         \
  " %{E|M|MM:%W{o*}}"

// The %e text rejects -pg together with -fomit-frame-pointer before any option is passed on. An
// output name is chosen here only for -S without -o, where it is %b.s, and for -fsyntax-only,
// where the output goes to %j.
#define YUL1_OPTIONS_SPEC                                                     \
  "%{pg:%{fomit-frame-pointer:%e-pg and -fomit-frame-pointer are"             \
  " incompatible}} %1 %{!Q:-quiet} -dumpbase %B %{d*} %{m*} %{a*} %{g*}"      \
  " %{O*} %{W*} %{w} %{pedantic*} %{std*} %{ansi} %{traditional}"             \
  " %{v:-version} %{pg:-p} %{p} %{f*} %{Qn:-fno-ident} %{--help:--help}"      \
  " %{--target-help:--target-help} %{!fsyntax-only:%{S:%W{o*}%{!o*:-o %b.s}}}" \
  " %{fsyntax-only:-o %j} %{-param*}"

// The macros let headers written for the Windows keywords compile as attributes:
// __declspec(dllexport) becomes __attribute__((dllexport)).
#define PREDEFINES_SPEC                                                       \
  "-D_WIN32 -D__WIN32__   -D_UWIN -DWINNT  -D_X86_=1   -D__UWIN__"            \
  " -D__MSVCRT__   -D_STD_INCLUDE_DIR=mingw32"                                \
  "   -D__stdcall=__attribute__((__stdcall__))"                               \
  "   _D_stdcall=__attribute__((__stdcall__))"                                \
  "   -D__cdecl=__attribute__((__cdecl__))"                                   \
  "   -D__declspec(x)=__attribute__((x))   -Asystem=winnt"

// -march sets the architecture macros, and the tuning macros as well unless some -mcpu is given.
// With -march=pentium2 alone, the i686 group gives __i686__, __pentiumpro__ and their tune macros,
// and the next group adds __pentium2__ and __tune_pentium2__. Adding -mcpu=athlon drops those tune
// macros, and the later mcpu groups give __tune_athlon__ instead. The last line falls back to
// cpp_cpu_default when no switch has picked a processor.
#define CPP_CPUCOMMON_SPEC                                                    \
  "%{march=i386:%{!mcpu*:-D__tune_i386__ }}"                                  \
  "%{march=i486:-D__i486 -D__i486__ %{!mcpu*:-D__tune_i486__ }}"              \
  "%{march=pentium|march=i586:-D__i586 -D__i586__ -D__pentium -D__pentium__"  \
  "   %{!mcpu*:-D__tune_i586__ -D__tune_pentium__ }}"                         \
  "%{march=pentium-mmx:-D__i586 -D__i586__ -D__pentium -D__pentium__"         \
  "   -D__pentium__mmx__"                                                     \
  "   %{!mcpu*:-D__tune_i586__ -D__tune_pentium__ -D__tune_pentium_mmx__}}"   \
  "%{march=pentiumpro|march=i686|march=pentium2|march=pentium3:-D__i686"      \
  " -D__i686__   -D__pentiumpro -D__pentiumpro__"                             \
  "   %{!mcpu*:-D__tune_i686__ -D__tune_pentiumpro__ }}"                      \
  "%{march=pentium2|march=pentium3: -D__pentium2 -D__pentium2__"              \
  "  %{!mcpu*:-D__tune_pentium2__ }}"                                         \
  "%{march=pentium3: -D__pentium3 -D__pentium3__"                             \
  "  %{!mcpu*:-D__tune_pentium3__ }}"                                         \
  "%{march=k6:-D__k6 -D__k6__ %{!mcpu*:-D__tune_k6__ }}"                      \
  "%{march=k6-2:-D__k6 -D__k6__ -D__k6_2__"                                   \
  "   %{!mcpu*:-D__tune_k6__ -D__tune_k6_2__ }}"                              \
  "%{march=k6-3:-D__k6 -D__k6__ -D__k6_3__"                                   \
  "   %{!mcpu*:-D__tune_k6__ -D__tune_k6_3__ }}"                              \
  "%{march=athlon|march=athlon-tbird:-D__athlon -D__athlon__"                 \
  "   %{!mcpu*:-D__tune_athlon__ }}"                                          \
  "%{march=athlon-4|march=athlon-xp|march=athlon-mp:-D__athlon -D__athlon__"  \
  "   -D__athlon_sse__"                                                       \
  "   %{!mcpu*:-D__tune_athlon__ -D__tune_athlon_sse__ }}"                    \
  "%{march=pentium4:-D__pentium4 -D__pentium4__ %{!mcpu*:-D__tune_pentium4__ }}" \
  "%{m386|mcpu=i386:-D__tune_i386__ }"                                        \
  "%{m486|mcpu=i486:-D__tune_i486__ }"                                        \
  "%{mpentium|mcpu=pentium|mcpu=i586|mcpu=pentium-mmx:-D__tune_i586__"        \
  " -D__tune_pentium__ }"                                                     \
  "%{mpentiumpro|mcpu=pentiumpro|mcpu=i686|mcpu=pentium2|mcpu=pentium3:"      \
  "-D__tune_i686__ -D__tune_pentiumpro__ }"                                   \
  "%{mcpu=k6|mcpu=k6-2|mcpu=k6-3:-D__tune_k6__ }"                             \
  "%{mcpu=athlon|mcpu=athlon-tbird|mcpu=athlon-4|mcpu=athlon-xp|mcpu=athlon-mp:" \
  "-D__tune_athlon__ }"                                                       \
  "%{mcpu=athlon-4|mcpu=athlon-xp|mcpu=athlon-mp:-D__tune_athlon_sse__ }"     \
  "%{mcpu=pentium4:-D__tune_pentium4__ }"                                     \
  "%{march=athlon-xp|march=athlon-mp|march=pentium3|march=pentium4|msse|msse2:" \
  "-D__SSE__ }"                                                               \
  "%{march=pentium-mmx|march=k6|march=k6-2|march=k6-3|march=athlon"           \
  "|march=athlon-tbird|march=athlon-4|march=athlon-xp|march=athlon-mp"        \
  "|march=pentium2|march=pentium3|march=pentium4|mmx|msse|m3dnow: -D__MMX__ }" \
  "%{march=k6-2|march=k6-3|march=athlon|march=athlon-tbird|march=athlon-4"    \
  "|march=athlon-xp|march=athlon-mp|m3dnow: -D__3dNOW__ }"                    \
  "%{march=athlon|march=athlon-tbird|march=athlon-4|march=athlon-xp"          \
  "|march=athlon-mp: -D__3dNOW_A__ }"                                         \
  "%{march=pentium4|msse2: -D__SSE2__ }"                                      \
  "%{!march*:%{!mcpu*:%{!m386:%{!m486:%{!mpentium*:%(cpp_cpu_default)}}}}}"

// The old processor switches are translated only when no -mcpu is present: -m486 alone becomes
// -mcpu=i486 with a notice, but next to an explicit -mcpu it adds nothing here. The two syntax
// switches stand outside that test and are translated either way. Each %n notice has to end in a
// newline, which separates its text from the options that follow.
#define YUL1_CPU_SPEC                                                         \
  "%{!mcpu*: %{m386:-mcpu=i386 %n`-m386' is deprecated. Use `-march=i386'"    \
  " or `-mcpu=i386' instead.\n} %{m486:-mcpu=i486 %n`-m486' is deprecated."   \
  " Use `-march=i486' or `-mcpu=i486' instead.\n} %{mpentium:-mcpu=pentium"   \
  " %n`-mpentium' is deprecated. Use `-march=pentium' or `-mcpu=pentium'"     \
  " instead.\n} %{mpentiumpro:-mcpu=pentiumpro %n`-mpentiumpro' is"           \
  " deprecated. Use `-march=pentiumpro' or `-mcpu=pentiumpro' instead.\n}}"   \
  " %{mintel-syntax:-masm=intel %n`-mintel-syntax' is deprecated. Use"        \
  " `-masm=intel' instead.\n} %{mno-intel-syntax:-masm=att"                   \
  " %n`-mno-intel-syntax' is deprecated. Use `-masm=att' instead.\n}"

/* The spec variables; the escapes read them, spec files replace them. */
/*      name                      variable                     built-in text */
#define BUILTIN_NAMED_SPECS(X)                                                \
  X("asm",                   asm_spec,                   "")                  \
  X("asm_debug",             asm_debug_spec,             "")                  \
  X("asm_final",             asm_final_spec,             "")                  \
  X("asm_options",           asm_options_spec,                                \
    "%a %Y %{c:%W{o*}%{!o*:-o %w%b%O}}%{!c:-o %d%w%u%O}")                     \
  X("invoke_as",             invoke_as_spec,                                  \
    "%{!S:-o %{|!pipe:%g.s} |\n as %(asm_options) %{!pipe:%g.s} %A }")        \
  X("cpp",                   cpp_spec,                                        \
    "-remap %(cpp_cpu) %{posix:-D_POSIX_SOURCE}")                             \
  X("cpp_options",           cpp_options_spec,           CPP_OPTIONS_SPEC)    \
  X("cpp_unique_options",    cpp_unique_options_spec,    CPP_UNIQUE_OPTIONS_SPEC) \
  X("trad_capable_cpp",      trad_capable_cpp_spec,                           \
    "%{traditional|ftraditional|traditional-cpp:trad}wix0")                   \
  X("yul1",                  yul1_spec,                  "%(yul1_cpu) ")      \
  X("yul1_options",          yul1_options_spec,          YUL1_OPTIONS_SPEC)   \
  X("yul1plus",              yul1plus_spec,              "")                  \
  X("link_zorb_c_sequence",  link_zorb_c_sequence_spec,  "%G %L %G")          \
  X("endfile",               endfile_spec,               "")                  \
  X("link",                  link_spec,                                       \
    "%{mwindows:--subsystem windows} %{mdll:--dll -e _DllMainCRTStartup@12}"  \
    "   %{!mdll:-u _main}")                                                   \
  X("lib",                   lib_spec,                                        \
    "%{pg:-lgmon} %{mwindows:-luser32 -lgdi32 -lcomdlg32} -lkernel32"         \
    " -ladvapi32")                                                            \
  X("libzorb",               libzorb_spec,                                    \
    "-lvornwin -lposix -lzorb -last -lmoldname -lmsvcrt")                     \
  X("startfile",             startfile_spec,                                  \
    "%{mdll:dllcrt2%O%s} %{!mdll:crt2%O%s} %{pg:gcrt2%O%s}")                  \
  X("switches_need_spaces",  switches_need_spaces_spec,  "")                  \
  X("predefines",            predefines_spec,            PREDEFINES_SPEC)     \
  X("cross_compile",         cross_compile_spec,         "0")                 \
  X("version",               compiler_version_text,      nullptr)             \
  X("multilib",              multilib_spec,              nullptr)             \
  X("multilib_defaults",     multilib_defaults_spec,     nullptr)             \
  X("multilib_extra",        multilib_extra_spec,        "")                  \
  X("multilib_matches",      multilib_matches_spec,      nullptr)             \
  X("multilib_exclusions",   multilib_exclusions_spec,   nullptr)             \
  X("multilib_options",      multilib_options_spec,      "")                  \
  X("linker",                linker_name_spec,           "zunk2")             \
  X("link_libzorb",          link_libzorb_spec,          "%D")                \
  X("md_exec_prefix",        md_exec_prefix_spec,        "")                  \
  X("md_startfile_prefix",   md_startfile_prefix_spec,   "/usr/vorn/lib/")    \
  X("md_startfile_prefix_1", md_startfile_prefix_1_spec, "")

/*      name                text */
#define EXTRA_TARGET_SPECS(X)                                                 \
  X("cpp_cpu_default",  "-D__tune_i386__")                                    \
  X("cpp_cpu",          "%(cpp_cpu64) %(cpp_cpucommon)")                      \
  X("cpp_cpu32",        "-Acpu=i386 -Amachine=i386"                           \
                        " %{!ansi:%{!std=c*:%{!std=i*:-Di386}}} -D__i386"     \
                        " -D__i386__ %(cpp_cpu32sizet)")                      \
  X("cpp_cpu64",        "-Acpu=x86_64 -Amachine=x86_64 -D__x86_64"            \
                        " -D__x86_64__ %(cpp_cpu64sizet)")                    \
  X("cpp_cpu32sizet",   "")                                                   \
  X("cpp_cpu64sizet",   "")                                                   \
  X("cpp_cpucommon",    CPP_CPUCOMMON_SPEC)                                   \
  X("yul1_cpu",         YUL1_CPU_SPEC)                                        \
  X("mingw_include_path", "i386")

/* The variables get their built-in texts when the specs are installed;
   "version" and the multilib strings are set at start-up instead. */
static const char *asm_debug_spec, *asm_options_spec, *invoke_as_spec;
static const char *cpp_options_spec, *cpp_unique_options_spec;
static const char *trad_capable_cpp_spec, *yul1_options_spec;
static const char *link_zorb_c_sequence_spec, *link_libzorb_spec;
// These have external linkage, unlike the static ones above, which code elsewhere can reach only
// through the list entry that points at them.
const char *asm_spec, *asm_final_spec, *yul1_spec, *yul1plus_spec;
const char *cpp_spec, *endfile_spec, *libzorb_spec, *lib_spec;
const char *link_spec, *startfile_spec, *predefines_spec;
// Both hold their text from program start, so a read before set_builtin_texts has run does not
// meet a null pointer.
const char *switches_need_spaces_spec = "", *cross_compile_spec = "0";
const char *linker_name_spec;
const char *multilib_spec, *multilib_matches_spec;
const char *multilib_exclusions_spec, *multilib_defaults_spec;
const char *multilib_extra_spec, *multilib_options_spec;
const char *md_exec_prefix_spec, *md_startfile_prefix_spec;
const char *md_startfile_prefix_1_spec;

// The entry points at the variable and does not copy its text, so a change made through the list
// is seen at once by code that reads the variable. The length leaves out the terminator: sizeof
// "asm" is 4, which gives 3. The final 0 marks the text as not allocated, so it is not passed to
// free.
#define BUILTIN_RECORD(name, variable, text) \
  {name, nullptr, &variable, nullptr, (int32_t) sizeof name - 1, 0},
// These entries have static storage and are linked into the list in place, so they must not be
// freed.
static named_spec builtin_named_specs[] = {BUILTIN_NAMED_SPECS(BUILTIN_RECORD)};
#undef BUILTIN_RECORD

/* The built-in texts, in table order; null for the start-up values. */
#define BUILTIN_TEXT(name, variable, text) text,
// Expanded from the same table as builtin_named_specs, so index i means the same spec in both
// arrays.
static const char *const builtin_texts[] = {BUILTIN_NAMED_SPECS(BUILTIN_TEXT)};
#undef BUILTIN_TEXT

#define SPEC_ONE(...) +1
// Every table row expands to +1, so the sum is the row count. Adding or dropping a row without
// changing the constant stops the build, which matters because the loops below run to that
// constant.
static_assert(0 BUILTIN_NAMED_SPECS(SPEC_ONE) == builtin_named_spec_count,
              "33 built-in named specs");
// The same count check for the extra table, whose constant also sizes the block that
// init_builtin_specs allocates.
static_assert(0 EXTRA_TARGET_SPECS(SPEC_ONE) == extra_target_spec_count,
              "9 extra target specs");
#undef SPEC_ONE

// A read-only template; init_builtin_specs builds the live, changeable entries from it.
struct extra_spec_text {
  const char *name;
  const char *text;
};
#define EXTRA_ENTRY(name, text) {name, text},
static const extra_spec_text extra_target_specs[] = {
    EXTRA_TARGET_SPECS(EXTRA_ENTRY)};
#undef EXTRA_ENTRY

// The six nested conditions make the whole command vanish when -fsyntax-only, -c, -M, -MM, -E or
// -S ends the job before linking. %S and %E share the same three guards, so the start and end
// files are left out together, while the library sequence is dropped by -nostdlib or
// -nodefaultlibs.
#define LINK_COMMAND_SPEC                                                     \
  "%{!fsyntax-only:%{!c:%{!M:%{!MM:%{!E:%{!S:    %(linker) %l %X %{o*} %{A}" \
  " %{d} %{e*} %{m} %{N} %{n} %{r} %{s} %{t}    %{u*} %{x} %{z} %{Z}"         \
  " %{!A:%{!nostdlib:%{!nostartfiles:%S}}}    %{static:} %{L*}"               \
  " %(link_libzorb) %o %{!nostdlib:%{!nodefaultlibs:%(link_zorb_c_sequence)}}" \
  "    %{!A:%{!nostdlib:%{!nostartfiles:%E}}} %{T*} }}}}}}"

// Null means that no specs are installed yet; both init_builtin_specs and set_named_spec test for
// that.
named_spec *named_spec_list;
// The link command is not in the list, so find_named_spec cannot find it, and dump_specs and
// spec_section handle it separately. It starts as a string literal, so it must not be freed
// through this pointer.
const char *link_command_spec = LINK_COMMAND_SPEC;

/* Gives the variables their built-in texts once (the start-up values
   of "version" and the multilib strings are set elsewhere). */
static void set_builtin_texts(void)
{
  // A second run would overwrite texts that spec files have set since, and lose the allocated
  // ones.
  static bool done;
  if (done)
    return;
  done = true;
  // A null text is skipped so that a value already stored at start-up, such as the version,
  // survives. An empty text is different: it is stored.
  for (int i = 0; i < builtin_named_spec_count; i++)
    if (builtin_texts[i])
      *builtin_named_specs[i].text = builtin_texts[i];
}

// Links the built-in entries in front of AFTER and returns the new head. Walking the table
// backwards leaves the list in table order, with "asm" first.
static named_spec *chain_builtin_specs(named_spec *after)
{
  set_builtin_texts();
  for (int i = builtin_named_spec_count - 1; i >= 0; i--) {
    builtin_named_specs[i].next = after;
    after = &builtin_named_specs[i];
  }
  return after;
}

// Builds the full list: the built-in specs followed by the extra target specs. It must run before
// the first set_named_spec, because that function starts a list without the extra specs and this
// one then returns at once.
void init_builtin_specs(void)
{
  if (named_spec_list)
    return;
  if (verbose_count)
    driver_notice("Using built-in specs.\n");
  // One zeroed block holds all the extra entries. Zeroing leaves text_allocated at 0, so the
  // literal texts stored below are not freed when they are replaced. The block stays in the list,
  // so it is not released here.
  named_spec *extra = (named_spec *) calloc_or_exit(extra_target_spec_count,
                                                    sizeof(named_spec));
  named_spec *next = nullptr;
  for (int i = extra_target_spec_count - 1; i >= 0; i--) {
    named_spec *s = &extra[i];
    s->name = extra_target_specs[i].name;
    s->own_text = extra_target_specs[i].text;
    // These specs have no variable of their own, so the entry points at its own field. A copied or
    // moved entry would still point into the old one.
    s->text = &s->own_text;
    s->name_length = (int32_t) strlen(s->name);
    s->next = next;
    next = s;
  }
  named_spec_list = chain_builtin_specs(next);
}

// The name need not be terminated, so it can be looked up inside a longer text. Comparing lengths
// first keeps "asm" from matching "asm_debug". Returns null when there is no such spec.
named_spec *find_named_spec(const char *name, size_t length)
{
  for (named_spec *s = named_spec_list; s; s = s->next)
    if ((size_t) s->name_length == length && strncmp(s->name, name, length) == 0)
      return s;
  return nullptr;
}

// Sets a spec, or creates it at the head of the list if the name is new. TEXT is copied, so the
// caller keeps its own string.
void set_named_spec(const char *name, const char *text)
{
  // Without this, a spec set early would be created as new, not matched with its built-in entry,
  // and the variable would not change.
  if (!named_spec_list)
    named_spec_list = chain_builtin_specs(nullptr);
  named_spec *s = find_named_spec(name, strlen(name));
  if (!s) {
    s = (named_spec *) malloc_or_exit(sizeof *s);
    s->name = strdup_or_exit(name);
    s->name_length = (int32_t) strlen(name);
    // A new spec starts with an empty literal, so the append form below has something to add to.
    s->own_text = "";
    s->text = &s->own_text;
    s->text_allocated = 0;
    s->next = named_spec_list;
    named_spec_list = s;
  }
  // The new text is made before the old one is freed, so TEXT may point into the old text.
  const char *old = *s->text;
  // A plus sign followed by white space appends: with old text "-la", the text "+ -lb" gives "-la
  // -lb", the blank being kept as the separator. "+x" has no blank after the plus, so it replaces
  // the old text as it stands.
  if (text[0] == '+' && (text[1] == ' ' || text[1] == '\t' || text[1] == '\n'
                         || text[1] == '\v' || text[1] == '\f' || text[1] == '\r'))
    *s->text = join_strings(old, text + 1, nullptr);
  else
    *s->text = strdup_or_exit(text);
  // Only texts made by an earlier call are freed; the built-in ones are literals.
  if (s->text_allocated)
    free((void *) old);
  s->text_allocated = 1;
}

// Prints each spec in the form that spec_section reads: a name line, the text and a blank line. An
// empty spec comes out as three newlines in a row, which skip_spec_whitespace recognises when the
// output is read back.
void dump_specs(void)
{
  for (named_spec *s = named_spec_list; s; s = s->next)
    printf("*%s:\n%s\n\n", s->name, *s->text);
  if (link_command_spec)
    printf("*link_command:\n%s\n\n", link_command_spec);
}

/* Drops a carriage return next to a newline; any other becomes one. */
static char *normalise_line_ends(const char *buffer, size_t count)
{
  // No character grows, so the input length plus a terminator is enough. The later scans all rely
  // on that terminator.
  char *text = (char *) malloc_or_exit(count + 1);
  char *out = text;
  for (size_t i = 0; i < count; i++) {
    char c = buffer[i];
    if (c == '\r') {
      // The neighbours are looked up in the input, not the output. "a\r\nb" becomes "a\nb", "a\rb"
      // also becomes "a\nb", and "a\r\r\nb" becomes "a\n\nb", since only the second return touches
      // a newline.
      if ((i > 0 && buffer[i - 1] == '\n')
          || (i + 1 < count && buffer[i + 1] == '\n'))
        continue;
      c = '\n';
    }
    *out++ = c;
  }
  *out = '\0';
  return text;
}

/* Reads the whole file, whatever size the host layer reports, so a
   spec file longer than that size is not cut short. */
char *load_spec_file(const char *filename)
{
  if (verbose_count)
    driver_notice("Reading specs from %s\n", filename);
  int fd = host_open(filename, host_open_read);
  host_file_status status;
  if (fd < 0 || host_stat(filename, &status) != 0)
    fatal_with_system_error(filename);
  // The reported size is a first guess only. One extra byte is kept spare, and a size of zero or
  // less starts at 4096.
  size_t capacity = status.size > 0 ? (size_t) status.size + 1 : 4096;
  char *buffer = (char *) malloc_or_exit(capacity);
  size_t count = 0;
  for (;;) {
    // Growing here keeps the requested length above zero, since a request for nothing would return
    // 0 and look like the end of the file. For a reported size of 10 the capacity is 11 and the
    // first read asks for 10 bytes; once they are in, it doubles to 22 and the next read asks for
    // 11 and finds the end.
    if (count + 1 >= capacity) {
      capacity *= 2;
      buffer = (char *) realloc_or_exit(buffer, capacity);
    }
    long got = host_read(fd, buffer + count, capacity - 1 - count);
    if (got < 0)
      fatal_with_system_error(filename);
    if (got == 0)
      break;
    count += (size_t) got;
  }
  host_close(fd);
  // The raw buffer has no terminator, so the byte count is passed along with it.
  char *text = normalise_line_ends(buffer, count);
  free(buffer);
  return text;
}

// Skips blanks, newlines and whole '#' lines, but stops at three newlines in a row. That is how an
// empty body is told from a missing one: after the colon in "*asm:\n\n\n" it returns the second
// newline, and spec_section then sees a blank line at once and takes the body as empty.
const char *skip_spec_whitespace(const char *p)
{
  for (;;) {
    if (p[0] == '\n' && p[1] == '\n' && p[2] == '\n')
      return p + 1;
    if (*p == '\n' || *p == ' ' || *p == '\t') {
      p++;
    } else if (*p == '#') {
      while (*p && *p != '\n')
        p++;
      if (*p)
        p++;
    } else {
      return p;
    }
  }
}

/* A spec-file text being read: its start, for the offsets in messages. */
struct spec_reader {
  const char *buffer;
  // Offsets count within the text after line ends were normalised, so they can be lower than
  // positions in the file when carriage returns were dropped.
  long offset(const char *p) const { return (long) (p - buffer); }
};

// A blank must follow the word, so "%include_noerr <x>" does not match "%include" and the order of
// the tests does not matter.
static bool directive_is(const char *line, const char *word)
{
  size_t n = strlen(word);
  return strncmp(line, word, n) == 0 && (line[n] == ' ' || line[n] == '\t');
}

// Stays on the current line, unlike skip_spec_whitespace, so a directive cannot take its arguments
// from the next one.
static const char *skip_blanks(const char *p)
{
  while (*p == ' ' || *p == '\t')
    p++;
  return p;
}

/* "%include <name>" and "%include_noerr <name>": the name between the
   brackets of the line [LINE, END). */
static char *include_name(const spec_reader *r, const char *line,
                          const char *end, size_t word_length)
{
  // The extra 1 steps over the blank that directive_is has already matched.
  const char *p = skip_blanks(line + word_length + 1);
  // The closing bracket must be the last character of the line, so even a trailing blank is an
  // error.
  if (p >= end || *p != '<' || end[-1] != '>' || end - 1 <= p)
    driver_fatal("specs %%include syntax malformed after %ld characters",
                 r->offset(p + 1) + 1);
  // "%include <a.specs>" gives "a.specs". The copy belongs to the caller, which frees it.
  return copy_string_n(p + 1, end - 1 - (p + 1));
}

static bool is_letter(char c)
{
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

static bool is_space(char c)
{
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f'
         || c == '\r';
}

// Handles "%rename old new": the text moves to the new name and the old name stays in the list
// with an empty text. After "%rename lib old_lib", a later "*lib:" section can define a new text
// that refers to %(old_lib).
static void rename_directive(const spec_reader *r, const char *line,
                             const char *end)
{
  const char *old_name = skip_blanks(line + strlen("%rename") + 1);
  if (!is_letter(*old_name))
    driver_fatal("specs %%rename syntax malformed after %ld characters",
                 r->offset(old_name));
  const char *p = old_name;
  while (*p && !is_space(*p))
    p++;
  // A line break or the end of the text here means that the new name is missing.
  if (*p != ' ' && *p != '\t')
    driver_fatal("specs %%rename syntax malformed after %ld characters",
                 r->offset(p));
  char *from = copy_string_n(old_name, p - old_name);
  const char *new_name = skip_blanks(p);
  if (!is_letter(*new_name))
    driver_fatal("specs %%rename syntax malformed after %ld characters",
                 r->offset(new_name));
  p = new_name;
  while (*p && !is_space(*p))
    p++;
  // The new name must run up to the end of the line; trailing blanks or a third word are rejected.
  if (p != end)
    driver_fatal("specs %%rename syntax malformed after %ld characters",
                 r->offset(p));
  char *to = copy_string_n(new_name, p - new_name);
  named_spec *s = find_named_spec(from, strlen(from));
  if (!s)
    driver_fatal("specs %s spec was not found to be renamed", from);
  // Renaming a spec to itself has to be skipped, since the steps below would set the text and then
  // empty it.
  if (strcmp(from, to) != 0) {
    if (verbose_count)
      driver_notice("rename spec %s to %s\n", from, to);
    // The copy under the new name must exist before the old text is freed.
    set_named_spec(to, *s->text);
    if (s->text_allocated)
      free((void *) *s->text);
    *s->text = "";
    // The old spec now holds a literal, so the flag must be cleared or the next set_named_spec
    // would free it.
    s->text_allocated = 0;
  }
  free(from);
  free(to);
}

/* A '%' line of a user spec file, [LINE, END). */
static void spec_directive(const spec_reader *r, const char *line,
                           const char *end)
{
  if (directive_is(line, "%include")) {
    char *name = include_name(r, line, end, strlen("%include"));
    // A name found on the startfile prefixes is used first. Otherwise the name is tried as given,
    // and load_spec_file ends the driver if it cannot be opened.
    char *found = find_on_prefixes(&startfile_prefix_list, name, access_read, 0);
    read_spec_file(found ? found : name, 0);
    free(found);
    free(name);
  } else if (directive_is(line, "%include_noerr")) {
    char *name = include_name(r, line, end, strlen("%include_noerr"));
    char *found = find_on_prefixes(&startfile_prefix_list, name, access_read, 0);
    // Here a file that is not found is passed over, with a notice only in verbose mode, and the
    // name is not tried as given.
    if (found)
      read_spec_file(found, 0);
    else if (verbose_count)
      driver_notice("could not find specs file %s\n", name);
    free(found);
    free(name);
  } else if (directive_is(line, "%rename")) {
    rename_directive(r, line, end);
  } else {
    driver_fatal("specs unknown %% command after %ld characters",
                 r->offset(line));
  }
}

/* Removes backslash-newline pairs and '#' comments from a body. */
static char *clean_body(const char *start, size_t length)
{
  // The copy is cleaned in place, which works because the write position never passes the read
  // position. A '#' starts a comment anywhere in a line, and the newline after it is kept.
  char *body = copy_string_n(start, length);
  char *out = body;
  for (const char *in = body; *in;) {
    if (in[0] == '\\' && in[1] == '\n')
      in += 2;
    else if (in[0] == '#')
      while (*in && *in != '\n')
        in++;
    else
      *out++ = *in++;
  }
  *out = '\0';
  return body;
}

// Takes over both strings, which must stay allocated as long as the table. The table may move when
// it grows, so pointers into it do not survive this call.
static void add_compiler_entry(const char *suffix, const char *spec)
{
  // Room for the new entry and for the null entry that ends the table: with 3 entries it asks for
  // 5, fills index 3 and puts the end mark at index 4.
  compiler_table = (suffix_spec_entry *) realloc_or_exit(
      compiler_table, (compiler_count + 2) * sizeof(suffix_spec_entry));
  compiler_table[compiler_count] = {suffix, spec, nullptr};
  compiler_count++;
  compiler_table[compiler_count] = {nullptr, nullptr, nullptr};
}

/* The text the last "*link_command:" section made, freed when another replaces it. */
static char *link_command_made;

/* One section at P; returns where reading goes on. */
static const char *spec_section(const spec_reader *r, const char *p)
{
  // The colon must stand on the same line as the name.
  const char *colon = p;
  while (*colon && *colon != ':' && *colon != '\n')
    colon++;
  if (*colon != ':')
    driver_fatal("specs file malformed after %ld characters", r->offset(colon));
  const char *name_end = colon;
  while (name_end > p && (name_end[-1] == ' ' || name_end[-1] == '\t'))
    name_end--;
  char *name = copy_string_n(p, name_end - p);
  const char *body = skip_spec_whitespace(colon + 1);
  // At least two characters must remain after the colon, so a header at the very end of the file
  // is an error.
  if (body[0] == '\0' || body[1] == '\0')
    driver_fatal("specs file malformed after %ld characters", r->offset(body));
  // The body runs to a blank line or to the final newline: "*lib:\n-lm\n\n" gives "-lm". END stays
  // on the newline, which the caller skips.
  const char *end = body;
  while (*end && !(end[0] == '\n' && (end[1] == '\n' || end[1] == '\0')))
    end++;
  char *spec = clean_body(body, end - body);
  if (name[0] == '*') {
    // The text replaces the link command as it stands; the '+' form is not handled here, since
    // set_named_spec is not called.
    if (strcmp(name, "*link_command") == 0) {
      free(link_command_made);
      link_command_spec = link_command_made = spec;
    } else {
      set_named_spec(name + 1, spec);
      // set_named_spec made its own copies, so both the body and the name can go.
      free(spec);
    }
    free(name);
  } else {
    // The name and body now belong to the table and are not freed here.
    add_compiler_entry(name, spec);
    // A section with an empty name, a line starting with the colon, also gives the link command.
    // The table owns that text, so it is not recorded in link_command_made.
    if (name[0] == '\0')
      link_command_spec = spec;
  }
  return end;
}

/* Files being read through %include; a file that includes itself would
   otherwise recurse until the stack runs out. */
static int spec_file_depth;
enum { max_spec_file_depth = 100 };

// Reads one spec file from start to end, applying each section as it is met, so a later section
// overrides an earlier one. An included file is read in full before the outer one goes on, so
// sections after the %include line override what it set.
void read_spec_file(const char *filename, int main_file)
{
  // The depth counts files open inside one another, not files read in total: it drops again when a
  // file is done. A chain of 100 is accepted and the next one is fatal.
  if (spec_file_depth >= max_spec_file_depth)
    driver_fatal("specs %%include nested too deeply at %s", filename);
  spec_file_depth++;
  char *text = load_spec_file(filename);
  spec_reader r = {text};
  const char *p = text;
  for (;;) {
    p = skip_spec_whitespace(p);
    if (*p == '\0')
      break;
    // Directives are recognised only when main_file is 0; otherwise a '%' line is read as a
    // section header.
    if (*p == '%' && !main_file) {
      const char *end = strchr(p, '\n');
      if (!end)
        end = p + strlen(p);
      spec_directive(&r, p, end);
      p = *end ? end + 1 : end;
      continue;
    }
    p = spec_section(&r, p);
  }
  // Names and bodies were copied out of the text, so nothing kept still points into it.
  free(text);
  spec_file_depth--;
  if (!link_command_spec)
    driver_fatal("spec file has no spec for linking");
}
