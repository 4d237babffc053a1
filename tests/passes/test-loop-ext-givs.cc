/* Tests of the range check of givs computed from an extension of their
   biv: an extension is kept only when the biv's values over the loop,
   from its start to its value after the last iteration, fit its mode as
   the extension reads them; an unknown count, or a product of step and
   count that does not fit 64 bits, keeps none. */
#include "tests/passes/cfg-test-env.h"
#include "passes/loop-internal.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

class LoopExtGivs : public CfgTest {};

struct ext_case {
  rtx_code code;
  int64_t start;
  int64_t step;
  uint64_t count;
  int verified;
  const char *text; /* what the dump says of a refused giv */
};

TEST_F(LoopExtGivs, RangeDecidesEachExtension)
{
  static const ext_case cases[] = {
      {SIGN_EXTEND, 0, 1, 120, 1, nullptr},
      {SIGN_EXTEND, 0, 1, 127, 1, nullptr},
      {SIGN_EXTEND, 0, 1, 128, 0, "biv iteration values overflowed"},
      {SIGN_EXTEND, 100, -7, 32, 1, nullptr},
      {SIGN_EXTEND, 100, -7, 33, 0, "biv iteration values overflowed"},
      {SIGN_EXTEND, 120, 1, 20, 0, "biv iteration values overflowed"},
      {SIGN_EXTEND, 0, 1, 0, 0, "biv iteration info incomplete; incr by 1"},
      {SIGN_EXTEND, 0, 2, 0, 0, "biv iteration info incomplete\n"},
      {SIGN_EXTEND, 0, 100, UINT64_MAX / 50, 0, "biv iteration info incomplete\n"},
      {ZERO_EXTEND, 10, 3, 80, 1, nullptr},
      {ZERO_EXTEND, 10, 3, 82, 0, "biv iteration values overflowed"},
      {ZERO_EXTEND, 5, -1, 5, 1, nullptr},
      {ZERO_EXTEND, 5, -1, 6, 0, "biv iteration values overflowed"},
      /* 250 as a QImode constant is -6: read unsigned it would wrap. */
      {ZERO_EXTEND, -6, 1, 10, 0, "biv iteration values overflowed"},
      {SIGN_EXTEND, -6, 1, 10, 1, nullptr},
  };
  for (const ext_case &t : cases) {
    SCOPED_TRACE(std::to_string(t.start) + " step " + std::to_string(t.step) + " count "
                 + std::to_string(t.count));
    rtx biv = reg(QImode, 60);
    iv_record step = {};
    step.dest_reg = step.src_reg = biv;
    step.multiplier = const1_rtx();
    step.addend = cint(t.step);
    step.mode = QImode;
    step.flags = IV_COMPUTABLE_ANYWHERE | IV_EVERY_ITERATION;
    iv_record giv = {};
    giv.insn = insn();
    giv.src_reg = biv;
    giv.multiplier = cint(8);
    giv.addend = const0_rtx();
    giv.mode = DImode;
    giv.ext_dependent = make_rtx_e(t.code, DImode, biv);
    iv_class c = {};
    c.regno = 60;
    c.steps = &step;
    c.step_count = 1;
    c.givs = &giv;
    c.giv_count = 1;
    c.initial_value = cint(t.start);
    loop_scan_record record = {};
    record.iteration_count = t.count;

    char *text = nullptr;
    size_t size = 0;
    loop_dump_stream = open_memstream(&text, &size);
    int all = check_ext_dependent_givs(&record, &c);
    fclose(loop_dump_stream);
    loop_dump_stream = nullptr;
    std::string dump(text, size);
    free(text);

    EXPECT_EQ(all, t.verified);
    EXPECT_EQ((giv.flags & IV_IGNORED) == 0, t.verified != 0);
    if (t.verified)
      EXPECT_NE(dump.find("Verified ext dependent giv at"), std::string::npos) << dump;
    else
      EXPECT_NE(dump.find(t.text), std::string::npos) << dump;
  }
}

} // namespace
