/* tests/config/i386/md-test-reader.cc: builds RTL from the notation's
   syntax tree (generators/md-read.cc parses it). */
#include "tests/config/i386/md-test-reader.h"

#include "generators/md.h"
#include "rtl/rtl-internal.h"

#include <gtest/gtest.h>
#include <cstring>

// Turns a parsed expression tree into RTL by recursion: build makes one node and fills its slots
// as the code's format string directs, handing nested vectors to build_vector, which calls back
// into build. Failures travel through one shared error string, which md_test_rtx inspects after
// the walk and reports as a test failure; md_test_insn wraps a successful pattern in an insn.
static rtx build(const md_expr *e, std::string *error);

static rtx_vector *build_vector(const md_expr *e, std::string *error)
{
  rtx_vector *v = alloc_rtx_vector((int) e->kids.size());
  for (size_t i = 0; i < e->kids.size(); i++)
    v->elem[i] = build(e->kids[i], error);
  return v;
}

static rtx build(const md_expr *e, std::string *error)
{
  if (e->kind != MDX_RTX) {
    *error = "not concrete RTL: " + md_expr_text(e);
    return nullptr;
  }
  rtx_code code = (rtx_code) e->code;
  machine_mode mode = e->mode == MD_NO_MODE ? VOIDmode : (machine_mode) e->mode;
  if (code == REG)
    return reg_rtx_for_regno(mode, (int) e->kids[0]->value);
  if (code == CONST_INT)
    return make_shared_const_int(e->kids[0]->value);
  if (code == MEM)
    return make_mem_rtx(mode, build(e->kids[0], error));
  rtx x = alloc_rtx_node(code);
  x->mode = mode;
  const char *format = rtx_format(code);
  for (int i = 0; format[i]; i++) {
    // Trailing operands may be left out of the text: a slot with no kid, or with a skip marker,
    // becomes null or zero.
    const md_expr *k = i < (int) e->kids.size() ? e->kids[i] : nullptr;
    bool given = k && k->kind != MDX_SKIP;
    switch (format[i]) {
    case 'e': case 'u':
      x->fld[i].x = given ? build(k, error) : nullptr;
      break;
    case 'E': case 'V':
      x->fld[i].v = given ? build_vector(k, error) : nullptr;
      break;
    case 'i': case 'n':
      x->fld[i].w = 0;
      x->fld[i].i = given ? (int32_t) k->value : 0;
      break;
    case 'w':
      x->fld[i].w = given ? k->value : 0;
      break;
    case 's': case 'S': case 'T':
      // Copied because the text belongs to the syntax node, while the rtx keeps a bare pointer.
      x->fld[i].s = given ? strdup(k->text.c_str()) : nullptr;
      break;
    default:
      x->fld[i].w = 0;
    }
  }
  return x;
}

rtx md_test_rtx(const char *text)
{
  std::string error;
  md_expr *e = md_parse_rtl(text, nullptr, &error);
  rtx x = e ? build(e, &error) : nullptr;
  // Tests the string, not x: a bad nested operand leaves null inside an outer node that is itself
  // non-null.
  if (!error.empty()) {
    ADD_FAILURE() << "md_test_rtx(\"" << text << "\"): " << error;
    return nullptr;
  }
  return x;
}

rtx md_test_insn(const char *text)
{
  rtx pattern = md_test_rtx(text);
  return pattern ? new_insn_node(pattern) : nullptr;
}
