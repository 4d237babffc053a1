/* Tests of the generated gen_* functions of the named patterns: the RTL
   they build, printed, and which of its nodes are shared. */
#include "config/i386/i386.h"
#include "generated/insn-emit.h"
#include "rtl/rtl.h"
#include "tests/rtl/rtl-test-env.h"

namespace {

// Adds no state or helper to RtlTest. The tests build operands by hand, pass them to a generator
// and then compare either the printed result or the node pointers; printing shows structure, while
// pointer comparison shows which nodes are shared.
class I386Generators : public RtlTest {};

TEST_F(I386Generators, SharedAndFreshResults)
{
  // Compared by pointer: the result must be the one shared zero node, not a new node of equal
  // value.
  EXPECT_EQ(gen_nop(), const0_rtx());
  rtx r1 = gen_return_internal(), r2 = gen_return_internal();
  EXPECT_EQ(rtx_code_of(r1), RETURN);
  // Two calls must give two nodes, so that changing one return in an insn chain cannot alter
  // another.
  EXPECT_NE(r1, r2);
  EXPECT_EQ(rtx_code_of(gen_blockage()), UNSPEC_VOLATILE);
  EXPECT_EQ(rtx_code_of(gen_eh_return_si(reg(SImode, 2))), UNSPEC_VOLATILE);
  EXPECT_EQ(rtx_code_of(gen_eh_return_di(reg(DImode, 2))), UNSPEC_VOLATILE);
  EXPECT_EQ(rtx_code_of(gen_ldmxcsr(make_mem_rtx(SImode, reg(DImode, 58)))), UNSPEC_VOLATILE);
}

TEST_F(I386Generators, Jump)
{
  // A jump is a SET of pc from a LABEL_REF. The label itself is shared by identity, while the
  // LABEL_REF around it is built anew for every call, even when the label is the same.
  rtx label = new_code_label();
  rtx jump = gen_jump(label);
  EXPECT_EQ(set_dest(jump), pc_rtx());
  rtx ref = set_src(jump);
  EXPECT_EQ(rtx_code_of(ref), LABEL_REF);
  EXPECT_EQ(label_ref_label(ref), label);
  EXPECT_NE(ref, set_src(gen_jump(label)));
}

TEST_F(I386Generators, PushIsAPlainSet)
{
  // The stack adjustment is part of the destination address through PRE_DEC, so the push needs no
  // second SET of the stack pointer and no PARALLEL around it. The two operands must come back as
  // the very nodes passed in.
  rtx push = make_mem_rtx(DImode, make_rtx_e(PRE_DEC, DImode, stack_pointer_rtx()));
  rtx value = reg(DImode, 58);
  rtx set = gen_pushdi2_rex64(push, value);
  EXPECT_EQ(rtx_code_of(set), SET);
  EXPECT_EQ(set_dest(set), push);
  EXPECT_EQ(set_src(set), value);
}

TEST_F(I386Generators, StoreStringElement)
{
  /* The store is SI although the pointer advances by 8. */
  EXPECT_EQ(printed(gen_strsetdi_rex_1(reg(DImode, 5), reg(DImode, 5), reg(SImode, 0))),
            "(parallel[ \n"
            "        (set (mem:SI (reg:DI 5 rdi) [0 S4 A8])\n"
            "            (reg:SI 0 eax))\n"
            "        (set (reg:DI 5 rdi)\n"
            "            (plus:DI (reg:DI 5 rdi)\n"
            "                (const_int 8 [0x8])))\n"
            "        (use (reg:SI 19 dirflag))\n"
            "    ] )");
}

TEST_F(I386Generators, DirectionFlagModes)
{
  // The mode of the direction flag belongs to the pattern and cannot be worked out from the
  // operands: here the pointers are DI and the flag is DI, while gen_strsetdi_rex_1 above also
  // takes DI pointers and uses the flag in SI.
  rtx stosq = gen_rep_stosqi_rex64(reg(DImode, 5), reg(DImode, 2), reg(QImode, 0),
                                   reg(DImode, 5), reg(DImode, 2));
  // Elements count from 0, so this is the sixth of the PARALLEL. Adding or reordering elements in
  // the pattern moves the use and breaks this check.
  EXPECT_EQ(printed(rtx_vec_elt(stosq, 0, 5)), "(use (reg:DI 19 dirflag))");
  rtx stosd = gen_rep_stossi(reg(SImode, 5), reg(SImode, 2), reg(SImode, 0), reg(SImode, 5),
                             reg(SImode, 2));
  EXPECT_EQ(printed(rtx_vec_elt(stosd, 0, 5)), "(use (reg:SI 19 dirflag))");
}

TEST_F(I386Generators, PopsAndLeave)
{
  // The elements of a PARALLEL read their inputs before any of them writes, so the load uses the
  // old stack pointer although the same insn adds 8 to it.
  EXPECT_EQ(printed(gen_popdi1(reg(DImode, 58))),
            "(parallel[ \n"
            "        (set (reg:DI 58)\n"
            "            (mem:DI (reg/f:DI 7 rsp) [0 S8 A8]))\n"
            "        (set (reg/f:DI 7 rsp)\n"
            "            (plus:DI (reg/f:DI 7 rsp)\n"
            "                (const_int 8 [0x8])))\n"
            "    ] )");
  // Both sets read the old ebp. With ebp 1000, esp becomes 1004 and ebp is loaded from address
  // 1000. The clobber of a BLK scratch memory stands for all of memory and keeps loads and stores
  // of the frame from being moved across the deallocation.
  EXPECT_EQ(printed(gen_leave()),
            "(parallel[ \n"
            "        (set (reg:SI 7 esp)\n"
            "            (plus:SI (reg:SI 6 ebp)\n"
            "                (const_int 4 [0x4])))\n"
            "        (set (reg:SI 6 ebp)\n"
            "            (mem:SI (reg:SI 6 ebp) [0 S4 A8]))\n"
            "        (clobber (mem:BLK (scratch) [0 A8]))\n"
            "    ] )");
}

TEST_F(I386Generators, DoubleShift)
{
  rtx dest = reg(SImode, 58), count = reg(QImode, 2);
  // The bits shifted out of the second register fill the low end of the first. With a count of 8
  // the result is (dest << 8) | (src >> 24), the 24 coming from the 32 - count in the pattern.
  rtx shld = gen_x86_shld_1(dest, reg(SImode, 59), count);
  EXPECT_EQ(printed(shld),
            "(parallel[ \n"
            "        (set (reg:SI 58)\n"
            "            (ior:SI (ashift:SI (reg:SI 58)\n"
            "                    (reg:QI 2 cl))\n"
            "                (lshiftrt:SI (reg:SI 59)\n"
            "                    (minus:QI (const_int 32 [0x20])\n"
            "                        (reg:QI 2 cl)))))\n"
            "        (clobber (reg:CC 17 flags))\n"
            "    ] )");
  rtx set = rtx_vec_elt(shld, 0, 0);
  // dest is both the output and the first shift input. The pointer checks show that the same node
  // stands in both places, which the printed text cannot tell from a copy.
  EXPECT_EQ(set_dest(set), dest);
  EXPECT_EQ(rtx_op(rtx_op(set_src(set), 0), 0), dest);
}

TEST_F(I386Generators, LoopEnd)
{
  // The label prints as 0, so the text does not identify it; its identity is checked separately at
  // the end.
  rtx label = new_code_label();
  /* Branches while the counter is not 1 and decrements it; the scratch is
     built in place of the missing argument. */
  rtx p = gen_doloop_end_internal(label, reg(SImode, 58), reg(SImode, 59));
  // Both sets read register 58 as it was before the insn. With 5 in it the branch is taken and
  // register 59 gets 4; with 1 the insn falls through and register 59 gets 0.
  EXPECT_EQ(printed(p),
            "(parallel[ \n"
            "        (set (pc)\n"
            "            (if_then_else (ne (reg:SI 58)\n"
            "                    (const_int 1 [0x1]))\n"
            "                (label_ref 0)\n"
            "                (pc)))\n"
            "        (set (reg:SI 59)\n"
            "            (plus:SI (reg:SI 58)\n"
            "                (const_int -1 [0xffffffffffffffff])))\n"
            "        (clobber (scratch:SI))\n"
            "        (clobber (reg:CC 17 flags))\n"
            "    ] )");
  // Operand 1 of the IF_THEN_ELSE is the arm for a true condition, here the branch; operand 2 is
  // pc, which means falling through.
  rtx branch = set_src(rtx_vec_elt(p, 0, 0));
  EXPECT_EQ(label_ref_label(rtx_op(branch, 1)), label);
}

TEST_F(I386Generators, OperatorArgumentGivesItsCode)
{
  // The comparison is given operands 60 and 61, which differ from x and y (64 and 65), so the
  // printed result shows where its operands come from. Only the code LT is taken from this node.
  rtx cmp = make_rtx_ee(LT, VOIDmode, reg(SFmode, 60), reg(SFmode, 61));
  rtx a = reg(SFmode, 62), b = reg(SFmode, 63), x = reg(SFmode, 64), y = reg(SFmode, 65);
  // After the destination and the operator come the two arms, a and b, and then the two values
  // compared, x and y.
  rtx p = gen_sse_movsfcc(reg(SFmode, 58), cmp, a, b, x, y);
  EXPECT_EQ(printed(p),
            "(parallel[ \n"
            "        (set (reg:SF 58)\n"
            "            (if_then_else:SF (lt (reg:SF 64)\n"
            "                    (reg:SF 65))\n"
            "                (reg:SF 62)\n"
            "                (reg:SF 63)))\n"
            "        (clobber (scratch:SF))\n"
            "        (clobber (reg:CC 17 flags))\n"
            "    ] )");
  rtx condition = rtx_op(set_src(rtx_vec_elt(p, 0, 0)), 0);
  // The condition in the result is a new node around x and y; cmp itself does not become part of
  // the insn.
  EXPECT_NE(condition, cmp);
  EXPECT_EQ(rtx_code_of(condition), LT);
  EXPECT_EQ(rtx_op(condition, 0), x);
}

TEST_F(I386Generators, FloatingControlAndStatusWords)
{
  // Both reads name register 18, without a mode here and in HI for the control word below. The
  // unspec number, 9 or 11, is what tells the two operations apart.
  EXPECT_EQ(printed(gen_x86_fnstsw_1(reg(HImode, 0))),
            "(set (reg:HI 0 ax)\n"
            "    (unspec:HI[ \n"
            "            (reg 18 fpsr)\n"
            "        ]  9))");
  EXPECT_EQ(printed(gen_x86_fnstcw_1(make_mem_rtx(HImode, reg(DImode, 58)))),
            "(set (mem:HI (reg:DI 58) [0 S2 A8])\n"
            "    (unspec:HI[ \n"
            "            (reg:HI 18 fpsr)\n"
            "        ]  11))");
}

TEST_F(I386Generators, MmxState)
{
  rtx emms = gen_emms(), femms = gen_femms();
  // The 17 elements are one unspec at index 0, the eight x87 registers at 1 to 8 and the eight MMX
  // registers at 9 to 16.
  ASSERT_EQ(rtx_vec_length(emms, 0), 17);
  ASSERT_EQ(rtx_vec_length(femms, 0), 17);
  // Operand 1 of the first element is the unspec number, which distinguishes emms from femms;
  // their lengths are the same.
  EXPECT_EQ(rtx_int_op(rtx_vec_elt(emms, 0, 0), 1), 31);
  EXPECT_EQ(rtx_int_op(rtx_vec_elt(femms, 0, 0), 1), 46);
  EXPECT_EQ(printed(rtx_vec_elt(emms, 0, 1)), "(clobber (reg:XF 8 st(0)))");
  EXPECT_EQ(printed(rtx_vec_elt(emms, 0, 8)), "(clobber (reg:XF 15 st(7)))");
  EXPECT_EQ(rtx_code_of(rtx_vec_elt(emms, 0, 16)), CLOBBER);
  // mm7 is the eighth MMX register, so it stands at index 9 + 7 = 16.
  rtx mm7 = rtx_op(rtx_vec_elt(emms, 0, 16), 0);
  EXPECT_EQ(reg_number(mm7), LAST_MMX_REG);
  EXPECT_EQ(rtx_mode_of(mm7), DImode);
}

TEST_F(I386Generators, VectorPatterns)
{
  rtx d = reg(V2SFmode, 58), a = reg(V2SFmode, 59), b = reg(V2SFmode, 60);
  // The reversed subtraction exchanges its inputs: the result is b - a, register 60 minus register
  // 59.
  EXPECT_EQ(printed(gen_subrv2sf3(d, a, b)),
            "(set (reg:V2SF 58)\n"
            "    (minus:V2SF (reg:V2SF 60)\n"
            "        (reg:V2SF 59)))");
  // Comparing float vectors gives an integer vector of the same shape, so the destination is V2SI
  // while the inputs are V2SF.
  EXPECT_EQ(printed(gen_gtv2sf3(reg(V2SImode, 58), a, b)),
            "(set (reg:V2SI 58)\n"
            "    (gt:V2SI (reg:V2SF 59)\n"
            "        (reg:V2SF 60)))");
  // The constant is the index of the element to extract. It is wrapped in a one-element PARALLEL,
  // and the selected HI value is widened with zeros to fill the SI register.
  EXPECT_EQ(printed(gen_mmx_pextrw(reg(SImode, 58), reg(V4HImode, 59), make_shared_const_int(2))),
            "(set (reg:SI 58)\n"
            "    (zero_extend:SI (vec_select:HI (reg:V4HI 59)\n"
            "            (parallel[ \n"
            "                    (const_int 2 [0x2])\n"
            "                ] ))))");
  // The average rounds up: the vector of ones is added before the shift by 1. Inputs 3 and 4 give
  // (3 + 4 + 1) >> 1 = 4, where a plain average would give 3.
  EXPECT_EQ(printed(gen_mmx_uavgv4hi3(reg(V4HImode, 58), reg(V4HImode, 59), reg(V4HImode, 60))),
            "(set (reg:V4HI 58)\n"
            "    (ashiftrt:V4HI (plus:V4HI (plus:V4HI (reg:V4HI 59)\n"
            "                (reg:V4HI 60))\n"
            "            (const_vector:V4HI[ \n"
            "                    (const_int 1 [0x1])\n"
            "                    (const_int 1 [0x1])\n"
            "                    (const_int 1 [0x1])\n"
            "                    (const_int 1 [0x1])\n"
            "                ] ))\n"
            "        (const_int 1 [0x1])))");
  rtx x = reg(V4SFmode, 59), y = reg(V4SFmode, 60);
  rtx cmp = make_rtx_ee(EQ, V4SImode, x, y);
  // The merge mask 1 has just bit 0 set, so element 0 comes from the inverted compare and the
  // other three from x, read as integers through the subreg.
  EXPECT_EQ(printed(gen_vmmaskncmpv4sf3(reg(V4SImode, 58), x, y, cmp)),
            "(set (reg:V4SI 58)\n"
            "    (vec_merge:V4SI (not:V4SI (eq:V4SI (reg:V4SF 59)\n"
            "                (reg:V4SF 60)))\n"
            "        (subreg:V4SI (reg:V4SF 59) 0)\n"
            "        (const_int 1 [0x1])))");
  // Mask 1 keeps element 0 of the memory operand and takes the other three from the zero vector.
  // The memory reference is nevertheless V4SF and prints a size of 16 bytes.
  EXPECT_EQ(printed(gen_sse_loadss(reg(V4SFmode, 58), make_mem_rtx(V4SFmode, reg(DImode, 59)))),
            "(set (reg:V4SF 58)\n"
            "    (vec_merge:V4SF (mem:V4SF (reg:DI 59) [0 S16 A8])\n"
            "        (vec_duplicate:V4SF (float:SF (const_int 0 [0x0])))\n"
            "        (const_int 1 [0x1])))");
}

}  // namespace
