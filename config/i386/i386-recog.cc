/* config/i386/i386-recog.cc: the recogniser: a table-driven matcher over
   the templates generated from the machine description.  The candidates
   for a pattern are the buckets of its shape (exact and wildcard keys),
   merged by insn code and tried in that order, so the lowest code whose
   template and condition hold wins; shortened forms (trailing clobbers
   left out) compete in the same order when a clobber count is wanted. */
#include "config/i386/i386.h"
#include "config/i386/i386-md.h"
#include "rtl/rtl-internal.h"

static bool match_vector(int index, rtx_vector *v)
{
  const md_match_node &n = md_match_nodes[index];
  if (n.kind == MDN_SKIP)
    return true;
  int count = v ? v->count : 0;
  if (n.kind != MDN_VECTOR || count != n.n_kids)
    return false;
  for (int i = 0; i < count; i++)
    if (!md_match(n.kids + i, v->elem[i]))
      return false;
  return true;
}

/* The kids of node N against the fields of X, by X's format. */
static bool match_fields(const md_match_node &n, rtx x)
{
  const char *format = rtx_format(x->code);
  for (int i = 0; i < n.n_kids; i++) {
    const md_match_node &k = md_match_nodes[n.kids + i];
    if (k.kind == MDN_SKIP)
      continue;
    switch (format[i]) {
    case 'e':
    case 'u':
      if (!md_match(n.kids + i, x->fld[i].x))
        return false;
      break;
    case 'E':
    case 'V':
      if (!match_vector(n.kids + i, x->fld[i].v))
        return false;
      break;
    case 'i':
    case 'n':
      if (k.kind != MDN_INT || x->fld[i].i != k.value)
        return false;
      break;
    case 'w':
      if (k.kind != MDN_INT || x->fld[i].w != k.value)
        return false;
      break;
    default:
      return false;
    }
  }
  return true;
}

static bool operand_ok(const md_match_node &n, rtx x)
{
  machine_mode mode = n.mode == MDN_ANY_MODE    ? VOIDmode
                      : n.mode == MDN_SLOT_MODE ? rtx_mode_of(insn_operand_record.operands[n.value])
                                                : (machine_mode) n.mode;
  if (n.pred && !md_match_predicates[n.pred](x, mode))
    return false;
  insn_operand_record.operands[n.slot] = x;
  return true;
}

bool md_match(int index, rtx x)
{
  const md_match_node &n = md_match_nodes[index];
  if (n.kind == MDN_SKIP)
    return true;
  if (!x)
    return false;
  switch (n.kind) {
  case MDN_RTX:
    if (x->code != n.code || (n.mode != MDN_ANY_MODE && x->mode != n.mode))
      return false;
    return match_fields(n, x);
  case MDN_OPERAND:
    return operand_ok(n, x);
  case MDN_OPERATOR:
    if (rtx_length(x->code) != n.n_kids || !operand_ok(n, x))
      return false;
    return match_fields(n, x);
  case MDN_DUP:
    return rtx_equal_p(x, insn_operand_record.operands[n.slot]);
  default:
    return false;
  }
}

/* A candidate against PATTERN: the template whole, or without its omitted
   trailing clobbers. */
bool md_template_matches(int tmpl, bool shortened, rtx pattern, rtx insn)
{
  const md_recog_template &t = md_recog_templates[tmpl];
  bool ok;
  if (!shortened) {
    ok = md_match(t.root, pattern);
  } else {
    int left = t.n_elements - t.omit;
    int elements = md_match_nodes[md_match_nodes[t.root].kids].kids;
    if (left == 1) {
      ok = md_match(elements, pattern);
    } else {
      ok = pattern->code == PARALLEL && rtx_vec_length(pattern, 0) == left;
      for (int i = 0; ok && i < left; i++)
        ok = md_match(elements + i, rtx_vec_elt(pattern, 0, i));
    }
  }
  return ok && (!t.cond || md_recog_conditions[t.cond](insn));
}

static const md_recog_bucket *find_bucket(uint64_t key)
{
  int lo = 0, hi = md_recog_bucket_count;
  while (lo < hi) {
    int mid = (lo + hi) / 2;
    if (md_recog_buckets[mid].key < key)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo < md_recog_bucket_count && md_recog_buckets[lo].key == key ? &md_recog_buckets[lo]
                                                                       : nullptr;
}

/* The buckets whose keys accept the shape: each of the three selecting
   fields exact or wildcard. */
static int shape_buckets(rtx pattern, const md_recog_bucket **out)
{
  uint64_t top = pattern->code, length = 0;
  rtx element = pattern;
  if (pattern->code == PARALLEL) {
    int n = rtx_vec_length(pattern, 0);
    if (n == 0 || n > 255)
      return 0;
    length = n;
    element = rtx_vec_elt(pattern, 0, 0);
  }
  uint64_t fields[3] = {element->code, MD_KEY_NONE, MD_KEY_NONE};
  if (element->code == SET) {
    fields[1] = set_src(element)->code;
    fields[2] = set_dest(element)->mode;
  }
  int count = 0;
  uint64_t seen[8];
  for (int mask = 0; mask < 8; mask++) {
    uint64_t key = top | length << 8;
    for (int f = 0; f < 3; f++)
      key |= ((mask >> f) & 1 ? (uint64_t) MD_KEY_WILD : fields[f]) << (16 + 8 * f);
    bool again = false;
    for (int i = 0; i < mask; i++)
      again |= seen[i] == key;
    seen[mask] = key;
    const md_recog_bucket *b = again ? nullptr : find_bucket(key);
    if (b)
      out[count++] = b;
  }
  return count;
}

int recognize_pattern(rtx pattern, rtx insn, int *clobber_count_out)
{
  insn_operand_record.extracted_insn = nullptr;
  const md_recog_bucket *buckets[8];
  int n = shape_buckets(pattern, buckets);
  int next[8] = {0};
  for (;;) {
    int best = -1, best_code = 0;
    for (int b = 0; b < n; b++) {
      if (next[b] >= buckets[b]->count)
        continue;
      int code = md_recog_candidates[buckets[b]->first + next[b]].code;
      if (best < 0 || code < best_code) {
        best = b;
        best_code = code;
      }
    }
    if (best < 0)
      return -1;
    const md_recog_candidate &c = md_recog_candidates[buckets[best]->first + next[best]++];
    if (c.shortened && !clobber_count_out)
      continue;
    if (md_template_matches(c.tmpl, c.shortened, pattern, insn)) {
      if (c.shortened)
        *clobber_count_out = md_recog_templates[c.tmpl].omit;
      return c.code;
    }
  }
}

/* ---- the splitter ---- */

/* The split entries of top code TOP and PARALLEL length N_ELEMENTS, in
   code order: the first whose template and condition hold gives its
   emitter's result, null included (a failed emitter ends the search). */
/* What an rtx must be for a node to match it: its code, or any. */
static uint32_t node_code_filter(int index)
{
  const md_match_node &n = md_match_nodes[index];
  return n.kind == MDN_RTX ? n.code : MD_KEY_WILD;
}

/* The codes a split entry's pattern must have where its template names
   one: the (first) SET's destination and source, packed as in
   split_pattern_codes; wildcards where the template has an operand. */
struct split_entry_filter {
  uint32_t mask;
  uint32_t codes;
};

static split_entry_filter split_filters[256];
static bool split_filters_made;

static uint32_t pack_codes(uint32_t dest, uint32_t src)
{
  return dest | src << 16;
}

/* The filters, made once: each looks at the nodes of the template's set
   (the root for a SET, the first element of a PARALLEL). */
static void make_split_filters(void)
{
  if (md_split_entry_count > (int) (sizeof split_filters / sizeof split_filters[0]))
    abort_with_location("recog", __LINE__, "make_split_filters");
  for (int i = 0; i < md_split_entry_count; i++) {
    const md_split_entry &e = md_split_entries[i];
    split_filters[i] = {0, 0};
    int set = -1;
    const md_match_node &root = md_match_nodes[e.root];
    if (e.top_code == SET && root.kind == MDN_RTX && root.code == SET) {
      set = e.root;
    } else if (e.top_code == PARALLEL && root.kind == MDN_RTX && root.code == PARALLEL
               && root.n_kids == 1) {
      const md_match_node &vector = md_match_nodes[root.kids];
      if (vector.kind == MDN_VECTOR && vector.n_kids > 0
          && md_match_nodes[vector.kids].kind == MDN_RTX
          && md_match_nodes[vector.kids].code == SET)
        set = vector.kids;
    }
    if (set < 0 || md_match_nodes[set].n_kids != 2)
      continue;
    uint32_t dest = node_code_filter(md_match_nodes[set].kids);
    uint32_t src = node_code_filter(md_match_nodes[set].kids + 1);
    split_filters[i].mask = pack_codes(dest == MD_KEY_WILD ? 0 : 0xffff,
                                       src == MD_KEY_WILD ? 0 : 0xffff);
    split_filters[i].codes = pack_codes(dest == MD_KEY_WILD ? 0 : dest,
                                        src == MD_KEY_WILD ? 0 : src);
  }
  split_filters_made = true;
}

/* The destination and source codes of PATTERN's (first) SET; zero codes
   when there is none (then only entries without a filter are tried). */
static uint32_t split_pattern_codes(rtx pattern)
{
  rtx set = pattern;
  if (pattern->code == PARALLEL)
    set = rtx_vec_length(pattern, 0) > 0 ? rtx_vec_elt(pattern, 0, 0) : nullptr;
  if (!set || set->code != SET || !set_dest(set) || !set_src(set))
    return 0xffffffffu;
  return pack_codes(set_dest(set)->code, set_src(set)->code);
}

static rtx split_match_shape(rtx pattern, rtx insn, int top, int n_elements)
{
  if (!split_filters_made)
    make_split_filters();
  /* An entry whose template names a code the pattern does not have
     cannot match; skipping it leaves the order of the others. */
  uint32_t codes = split_pattern_codes(pattern);
  for (int i = 0; i < md_split_entry_count; i++) {
    const md_split_entry &e = md_split_entries[i];
    if (e.top_code != top || e.n_elements != n_elements
        || (codes & split_filters[i].mask) != split_filters[i].codes)
      continue;
    if (md_match(e.root, pattern) && (!e.cond || md_recog_conditions[e.cond](insn)))
      return e.emit(insn_operand_record.operands);
  }
  return nullptr;
}

rtx split_match_set(rtx pattern, rtx insn)
{
  return split_match_shape(pattern, insn, SET, 0);
}

rtx split_match_parallel_2(rtx pattern, rtx insn)
{
  return split_match_shape(pattern, insn, PARALLEL, 2);
}

rtx split_match_parallel_3(rtx pattern, rtx insn)
{
  return split_match_shape(pattern, insn, PARALLEL, 3);
}

rtx split_match_parallel(rtx pattern, rtx insn)
{
  int length = rtx_vec_length(pattern, 0);
  if (length == 2 || length == 3) {
    if (rtx_vec_elt(pattern, 0, 0)->code != SET)
      return nullptr;
    return length == 2 ? split_match_parallel_2(pattern, insn)
                       : split_match_parallel_3(pattern, insn);
  }
  if (length == 4 || length == 5)
    return split_match_shape(pattern, insn, PARALLEL, length);
  return nullptr;
}

rtx split_insn_pattern(rtx pattern, rtx insn)
{
  insn_operand_record.extracted_insn = nullptr;
  switch (pattern->code) {
  case SET:
    return split_match_set(pattern, insn);
  case PARALLEL:
    return split_match_parallel(pattern, insn);
  case UNSPEC_VOLATILE:
    return split_match_shape(pattern, insn, UNSPEC_VOLATILE, 0);
  default:
    return nullptr;
  }
}

/* ---- the peephole2 matcher ---- */

/* The entries whose first insn has top code TOP and PARALLEL length
   N_ELEMENTS, in code order.  The later insns of an entry come from the
   window; the match length is set just before the emitter runs, and a
   null emitter result lets the later entries try. */
static rtx peephole2_match_shape(rtx pattern, rtx insn, int top, int n_elements,
                                 int *match_length)
{
  for (int i = 0; i < md_peephole2_entry_count; i++) {
    const md_peephole2_entry &e = md_peephole2_entries[i];
    if (e.top_code != top || e.n_elements != n_elements || !md_match(e.roots[0], pattern))
      continue;
    bool ok = true;
    for (int k = 1; ok && k < e.n_insns; k++) {
      rtx next = peep2_next_insn(k);
      ok = next && md_match(e.roots[k], insn_pattern(next));
    }
    if (!ok || (e.cond && !md_recog_conditions[e.cond](insn)))
      continue;
    *match_length = e.n_insns - 1;
    if (rtx result = e.emit(insn, insn_operand_record.operands))
      return result;
  }
  return nullptr;
}

rtx peephole2_match_set(rtx pattern, rtx insn, int *match_length)
{
  return peephole2_match_shape(pattern, insn, SET, 0, match_length);
}

rtx peephole2_match_parallel(rtx pattern, rtx insn, int *match_length)
{
  return peephole2_match_shape(pattern, insn, PARALLEL, rtx_vec_length(pattern, 0),
                               match_length);
}

rtx peephole2_match(rtx pattern, rtx insn, int *match_length)
{
  insn_operand_record.extracted_insn = nullptr;
  switch (pattern->code) {
  case SET:
    return peephole2_match_set(pattern, insn, match_length);
  case PARALLEL:
    return peephole2_match_parallel(pattern, insn, match_length);
  default:
    return nullptr;
  }
}
