/* config/i386/i386-sched.cc: the scheduling hooks: issue rates, the cost of
   each dependence per tuned processor, Pentium U/V pairing and the
   PentiumPro decoder model over the ready list. */
#include "config/i386/i386.h"
#include "rtl/rtl.h"
#include "generated/insn-attr.h"
#include "base/base.h"

#include <cstdlib>

// Adapts insn scheduling to the processor held in tune_processor. The cost hook starts from the
// cost it is given for a dependence and corrects it for address interlocks, flag consumers and
// loads. The reorder hook then permutes the ready list, whose highest element is its head, to pair
// insns on the Pentium or fill decoders on the PentiumPro. The issue hook returns how many more
// insns the cycle can take. For the PentiumPro these hooks share ppro_decoder_state: reordering
// stores the planned count, and each issue records its insn and lowers that count.
ppro_decoder_record ppro_decoder_state;

namespace {

constexpr int FLAGS_REGNO = 17;

// A negative code means no pattern matched. The safe_ accessors test this before asking for an
// attribute and otherwise give a pessimistic or neutral answer.
bool recognised_p(rtx insn)
{
  return cached_insn_code(insn) >= 0;
}

/* Attribute accessors that answer for an insn the recogniser does not know. */
int safe_length(rtx insn)
{
  return recognised_p(insn) ? insn_default_length(insn) : 128;
}
int safe_own_length(rtx insn)
{
  return recognised_p(insn) ? insn_default_length(insn) : 0;
}
int safe_memory(rtx insn)
{
  return recognised_p(insn) ? get_attr_memory(insn) : ATTR_MEMORY_NOT_KNOWN;
}
int safe_pent_pair(rtx insn)
{
  return recognised_p(insn) ? get_attr_pent_pair(insn) : ATTR_PENT_PAIR_NOT_PAIRABLE;
}
int safe_ppro_uops(rtx insn)
{
  // An unknown insn counts as the most complex class, so it is planned alone and closes its own
  // packet.
  return recognised_p(insn) ? get_attr_ppro_uops(insn) : ATTR_PPRO_UOPS_MANY_UOPS;
}

bool reads_memory(int memory)
{
  return memory == ATTR_MEMORY_LOAD_ONLY || memory == ATTR_MEMORY_LOAD_STORE;
}
bool move_type_p(int type)
{
  return type == ATTR_TYPE_INT_MOVE || type == ATTR_TYPE_FP_MOVE;
}
bool stack_type_p(int type)
{
  return type == ATTR_TYPE_PUSH || type == ATTR_TYPE_POP;
}

int pentium_cost(rtx insn, rtx dep_insn, int insn_type, int cost)
{
  bool interlock = ix86_agi_dependant(insn, dep_insn, insn_type);
  if (interlock)
    cost++;
  // The order matters: a flags consumer drops to 0 even when the interlock has just added a cycle.
  // With a cost of 1, an interlock gives 2 and a compare with its branch gives 0.
  if (ix86_flags_consumer_p(insn, dep_insn, insn_type))
    cost = 0;
  /* A floating store needs its value one cycle earlier. */
  if (insn_type == ATTR_TYPE_FP_MOVE && get_attr_memory(insn) == ATTR_MEMORY_STORE_ONLY
      && !interlock)
    cost++;
  return cost;
}

/* The producer's value is what a floating move stores to memory. */
bool stores_produced_value_p(rtx insn, rtx dep_insn)
{
  rtx set = single_set_of(insn), dep_set = single_set_of(dep_insn);
  return set && dep_set && rtx_equal_p(set_dest(dep_set), set_src(set))
         && set_dest(set)->code == MEM;
}

int pentiumpro_cost(rtx insn, rtx dep_insn, int insn_type, int dep_type, int cost)
{
  // A move that loads is left out here; its load is dealt with by the move case at the end.
  if (!move_type_p(dep_type) && reads_memory(get_attr_memory(dep_insn)))
    cost++;
  if (get_attr_fp_int_src(dep_insn))
    cost += 5;
  if (insn_type == ATTR_TYPE_FP_MOVE && stores_produced_value_p(insn, dep_insn))
    cost++;
  /* The reorder buffer hides a load whose address is ready. */
  if (reads_memory(get_attr_memory(insn)) && !ix86_agi_dependant(insn, dep_insn, insn_type)) {
    // A move producer ends at 1 whatever was added above. Otherwise one cycle is hidden, but a
    // cost of 1 stays 1: a loading add with cost 3 becomes 4 above, then 3 here.
    if (move_type_p(dep_type))
      cost = 1;
    else if (cost >= 2)
      cost--;
  }
  return cost;
}

int k6_cost(rtx insn, rtx dep_insn, int insn_type, int dep_type, int cost)
{
  /* The stack pointer of a push or pop is ready early. */
  if (stack_type_p(insn_type) && stack_type_p(dep_type))
    return 1;
  // The smaller surcharge is for integer moves; a floating move that loads pays 2 like the other
  // types.
  if (reads_memory(get_attr_memory(dep_insn)))
    cost += dep_type == ATTR_TYPE_INT_MOVE ? 1 : 2;
  if (get_attr_fp_int_src(dep_insn))
    cost += 5;
  if (reads_memory(get_attr_memory(insn)) && !ix86_agi_dependant(insn, dep_insn, insn_type)) {
    // Up to two cycles of the consumer's load are hidden, with a floor of 1: 5 becomes 3, while 2
    // becomes 1.
    if (move_type_p(dep_type))
      cost = 1;
    else
      cost = cost > 2 ? cost - 2 : 1;
  }
  return cost;
}

int athlon_cost(rtx insn, rtx dep_insn, int insn_type, int dep_type, int cost)
{
  if (reads_memory(get_attr_memory(dep_insn)))
    cost += move_type_p(dep_type) ? 2 : 3;
  // Three cycles are hidden here and the floor is 0, so 4 becomes 1 and 2 becomes 0.
  if (reads_memory(get_attr_memory(insn)) && !ix86_agi_dependant(insn, dep_insn, insn_type)) {
    if (move_type_p(dep_type))
      cost = 0;
    else
      cost = cost >= 3 ? cost - 3 : 0;
  }
  return cost;
}

/* The ready list's candidates of class P1's partner, best first. */
rtx *find_pentium_partner(rtx *head, rtx *ready, int p1)
{
  // Insns tied to one pipe are tried before those that fit either, which keeps the flexible ones
  // for later pairs. Each search starts below the head, so the head cannot be chosen as its own
  // partner.
  rtx *partner = nullptr;
  if (p1 == ATTR_PENT_PAIR_EITHER_PIPE || p1 == ATTR_PENT_PAIR_V_PIPE_ONLY)
    partner = ix86_pentium_find_partner(head - 1, ready, ATTR_PENT_PAIR_U_PIPE_ONLY, *head);
  if (!partner && (p1 == ATTR_PENT_PAIR_EITHER_PIPE || p1 == ATTR_PENT_PAIR_U_PIPE_ONLY))
    partner = ix86_pentium_find_partner(head - 1, ready, ATTR_PENT_PAIR_V_PIPE_ONLY, *head);
  if (!partner)
    partner = ix86_pentium_find_partner(head - 1, ready, ATTR_PENT_PAIR_EITHER_PIPE, *head);
  return partner;
}

/* The highest of [LOWEST, FROM] whose micro-op class is UOPS, or null. */
rtx *find_uops(rtx *from, rtx *lowest, int uops)
{
  for (rtx *p = from; p >= lowest; p--)
    if (safe_ppro_uops(*p) == uops)
      return p;
  return nullptr;
}

}  // namespace

int ix86_insns_per_cycle(void)
{
  switch (tune_processor) {
  case PROCESSOR_PENTIUM:
  case PROCESSOR_K6:
    return 2;
  case PROCESSOR_PENTIUMPRO:
  case PROCESSOR_ATHLON:
  case PROCESSOR_PENTIUM4:
    return 3;
  default:
    return 1;
  }
}

/* The address of INSN waits for DEP_INSN (the Pentium's address-generation
   interlock). */
bool ix86_agi_dependant(rtx insn, rtx dep_insn, int insn_type)
{
  rtx address = nullptr;
  // A lea computes its address without a memory operand, so the source of its set stands in for
  // the address. In a PARALLEL that set is the first element.
  if (insn_type == ATTR_TYPE_LEA && tune_processor == PROCESSOR_PENTIUM) {
    rtx pattern = insn_pattern(insn);
    if (pattern->code == PARALLEL && rtx_vec_length(pattern, 0) > 0)
      pattern = rtx_vec_elt(pattern, 0, 0);
    if (pattern->code != SET)
      abort_with_location("config/i386/i386", __LINE__, "ix86_agi_dependant");
    address = set_src(pattern);
  } else {
    // Operands are searched from the last down, and the first MEM met supplies the address; with
    // no MEM there is no address to wait for.
    extract_insn_once(insn);
    for (int i = insn_operand_record.operand_count - 1; i >= 0 && !address; i--)
      if (insn_operand_record.operands[i]->code == MEM)
        address = mem_address(insn_operand_record.operands[i]);
    if (!address)
      return false;
  }
  return rtx_modified_by_insn_p(address, dep_insn);
}

/* INSN consumes the flags that DEP_INSN sets and nothing else it sets, so
   the two pair (a compare with its branch or set-on-condition). */
bool ix86_flags_consumer_p(rtx insn, rtx dep_insn, int insn_type)
{
  if (insn_type != ATTR_TYPE_BRANCH && insn_type != ATTR_TYPE_SETCC
      && insn_type != ATTR_TYPE_INT_CMOVE && insn_type != ATTR_TYPE_FP_CMOVE)
    return false;
  rtx pattern = insn_pattern(dep_insn), dest, second = nullptr;
  if (pattern->code == SET) {
    dest = set_dest(pattern);
  } else if (pattern->code == PARALLEL && rtx_vec_length(pattern, 0) == 2
             && rtx_vec_elt(pattern, 0, 0)->code == SET
             && rtx_vec_elt(pattern, 0, 1)->code == SET) {
    dest = set_dest(rtx_vec_elt(pattern, 0, 0));
    second = set_dest(rtx_vec_elt(pattern, 0, 1));
  } else {
    return false;
  }
  if (dest->code != REG || reg_number(dest) != FLAGS_REGNO
      || !rtx_mentioned_in_p(dest, insn_pattern(insn)))
    return false;
  // An insn that sets flags and a register fails this test if the consumer also reads the
  // register, since it then needs more than the flags.
  return !second || !rtx_mentioned_in_p(second, insn_pattern(insn));
}

int ix86_sched_dependence_cost(rtx insn, rtx link, rtx dep_insn, int cost)
{
  /* Anti and output dependences cost nothing. */
  if ((int) note_kind_of_list(link) != 0)
    return 0;
  // Both insns must be known before their types are asked for; otherwise the incoming cost stands.
  if (!recognised_p(dep_insn) || !recognised_p(insn))
    return cost;
  int insn_type = get_attr_type(insn), dep_type = get_attr_type(dep_insn);
  switch (tune_processor) {
  case PROCESSOR_PENTIUM:
    return pentium_cost(insn, dep_insn, insn_type, cost);
  case PROCESSOR_PENTIUMPRO:
    return pentiumpro_cost(insn, dep_insn, insn_type, dep_type, cost);
  case PROCESSOR_K6:
    return k6_cost(insn, dep_insn, insn_type, dep_type, cost);
  case PROCESSOR_ATHLON:
    return athlon_cost(insn, dep_insn, insn_type, dep_type, cost);
  default:
    return cost;
  }
}

void ix86_sched_reset_decoder_state(FILE *, int, int)
{
  // A fresh record replaces the old one, so insns from earlier scheduling no longer occupy a
  // decoder.
  ppro_decoder_state = ppro_decoder_record();
}

/* Moves *FROM up to TO; the insns between shift one place down. */
void ix86_move_ready_insn(rtx *from, rtx *to)
{
  // FROM must not lie above TO, or the insn at TO would be lost. With a b c d, moving b to the
  // place of d gives a c d b; the others keep their relative order.
  rtx insn = *from;
  for (rtx *p = from; p < to; p++)
    p[0] = p[1];
  *to = insn;
}

/* Among HIGHEST down to LOWEST, the insn of pairing class WANTED whose
   latency is closest to FIRST's, or null. */
rtx *ix86_pentium_find_partner(rtx *highest, rtx *lowest, int wanted, rtx first)
{
  // For a known insn both lengths are equal and the search goes on. An unknown one compares 128
  // with 7 + 0 and gets no partner.
  if (safe_length(first) > 7 + safe_own_length(first))
    return nullptr;
  int c1 = result_ready_cost(first), m1 = safe_memory(first);
  int p1 = safe_pent_pair(first);
  rtx *best = nullptr;
  int best_difference = 0;
  for (rtx *p = highest; p >= lowest; p--) {
    // An exact latency match cannot be bettered, so the scan stops.
    if (best && best_difference == 0)
      break;
    if (!recognised_p(*p) || safe_pent_pair(*p) != wanted)
      continue;
    int c2 = result_ready_cost(*p), d = abs(c1 - c2);
    if (c1 >= 1 && c2 >= 1) {
      int m2 = safe_memory(*p);
      // Two read-modify-write insns are penalised: with equal latencies they score 2 and lose to a
      // candidate whose difference is 1.
      if (m1 == ATTR_MEMORY_LOAD_STORE && m2 == ATTR_MEMORY_LOAD_STORE)
        d += 2;
      if (m1 == ATTR_MEMORY_LOAD_STORE && m2 == ATTR_MEMORY_LOAD_ONLY
          && p1 != ATTR_PENT_PAIR_EITHER_PIPE && wanted != ATTR_PENT_PAIR_EITHER_PIPE)
        d += 1;
    }
    // The strict comparison leaves a tie with the candidate nearer the head.
    if (!best || d < best_difference) {
      best = p;
      best_difference = d;
    }
  }
  return best;
}

/* Puts a partner for the head of [READY, HEAD] beside it. */
void ix86_reorder_for_pentium(rtx *ready, rtx *head)
{
  int p1 = safe_pent_pair(*head);
  if (p1 == ATTR_PENT_PAIR_NOT_PAIRABLE)
    return;
  rtx *partner = find_pentium_partner(head, ready, p1);
  if (!partner)
    return;
  int p2 = safe_pent_pair(*partner);
  bool partner_first =
      p1 == ATTR_PENT_PAIR_V_PIPE_ONLY || p2 == ATTR_PENT_PAIR_U_PIPE_ONLY
      || (p1 == ATTR_PENT_PAIR_EITHER_PIPE && p2 == ATTR_PENT_PAIR_EITHER_PIPE
          && safe_memory(*head) == ATTR_MEMORY_LOAD_STORE
          && safe_memory(*partner) == ATTR_MEMORY_LOAD_ONLY);
  // The insn for the U pipe has to come first. Moving the partner to head pushes the old head one
  // place down; otherwise the partner goes directly below it. Either way the two end up adjacent.
  ix86_move_ready_insn(partner, partner_first ? head : head - 1);
}

/* Plans a decoder packet for the cycle: a complex insn for decoder 0,
   one-micro-op insns for decoders 1 and 2. */
void ix86_reorder_for_ppro_decoders(rtx *ready, rtx *head)
{
  // The plan works on a copy. The real decoder slots are filled by ix86_variable_issue as insns
  // are issued; just the count is stored from here.
  rtx decoder[3] = {ppro_decoder_state.decoder[0], ppro_decoder_state.decoder[1],
                    ppro_decoder_state.decoder[2]};
  int issued = 0;
  if (!decoder[0]) {
    if (safe_ppro_uops(*head) == ATTR_PPRO_UOPS_MANY_UOPS) {
      ppro_decoder_state.issued_this_cycle = 1;
      return;
    }
    // An insn of a few micro-ops fits decoder 0 alone, so it is preferred there over a simple one.
    // With one, few, one, one from the head down, the second moves up, the old head and the third
    // take decoders 1 and 2, and the count is 3.
    if (rtx *few = find_uops(head, ready, ATTR_PPRO_UOPS_FEW_UOPS))
      ix86_move_ready_insn(few, head);
    decoder[0] = *head;
    issued = 1;
    head--;
  }
  for (int i = 1; i < 3; i++) {
    if (decoder[i])
      continue;
    if (head <= ready)
      break;
    rtx *one = find_uops(head, ready + 1, ATTR_PPRO_UOPS_ONE_UOP);
    if (!one)
      continue;
    ix86_move_ready_insn(one, head);
    decoder[i] = *head;
    issued++;
    head--;
  }
  // The count is at least 1 because ix86_variable_issue decrements it for the insn that is issued.
  ppro_decoder_state.issued_this_cycle = issued ? issued : 1;
}

int ix86_sched_reorder_ready(FILE *, int, rtx *ready, int *n_ready, int)
{
  int n = *n_ready;
  if (n >= 2) {
    if (tune_processor == PROCESSOR_PENTIUM)
      ix86_reorder_for_pentium(ready, ready + n - 1);
    else if (tune_processor == PROCESSOR_PENTIUMPRO)
      ix86_reorder_for_ppro_decoders(ready, ready + n - 1);
  }
  return ix86_insns_per_cycle();
}

void ix86_write_ppro_packet_dump(FILE *stream)
{
  const ppro_decoder_record &s = ppro_decoder_state;
  // Packets are filled from decoder 0 up, so an empty decoder 0 means there is nothing to print.
  if (!s.decoder[0])
    return;
  fprintf(stream, "PPRO packet: %d", insn_uid(s.decoder[0]));
  for (int i = 1; i < 3; i++)
    if (s.decoder[i])
      fprintf(stream, " %d", insn_uid(s.decoder[i]));
  fprintf(stream, "\n");
}

int ix86_variable_issue(FILE *dump, int, rtx insn, int slots_left)
{
  if (tune_processor != PROCESSOR_PENTIUMPRO)
    return slots_left - 1;
  ppro_decoder_record &s = ppro_decoder_state;
  int uops = safe_ppro_uops(insn);
  // Anything above one micro-op needs decoder 0 and so starts a new packet; the open one is dumped
  // first.
  if (uops != ATTR_PPRO_UOPS_ONE_UOP) {
    if (dump)
      ix86_write_ppro_packet_dump(dump);
    s.decoder[0] = insn;
    s.decoder[1] = s.decoder[2] = nullptr;
    // The most complex class shares its packet with nothing, so it is dumped at once and decoder 0
    // is freed.
    if (uops == ATTR_PPRO_UOPS_MANY_UOPS) {
      if (dump)
        ix86_write_ppro_packet_dump(dump);
      s.decoder[0] = nullptr;
    }
  } else {
    int i = 0;
    while (i < 3 && s.decoder[i])
      i++;
    // Filling decoder 2 empties the packet below, so a full one found here means the state is
    // corrupt.
    if (i == 3)
      abort_with_location("config/i386/i386", __LINE__, "ix86_variable_issue");
    s.decoder[i] = insn;
    if (i == 2) {
      if (dump)
        ix86_write_ppro_packet_dump(dump);
      s.decoder[0] = s.decoder[1] = s.decoder[2] = nullptr;
    }
  }
  // The planned count replaces slots_left on this processor: a plan of 3 returns 2, 1 and then 0,
  // which ends the cycle.
  return --s.issued_this_cycle;
}
