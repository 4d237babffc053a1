/* config/i386/i386-recog.cc: the recogniser over the templates generated
   from the machine description.  The candidates for a pattern are the
   buckets of its shape (exact and wildcard keys), merged by insn code and
   tried in that order, so the lowest code whose template and condition
   hold wins; shortened forms (trailing clobbers left out) compete in the
   same order when a clobber count is wanted.  A whole template is matched
   by its generated function, and so is each insn of a peephole2 entry;
   the node walk here (md_match) matches the elements of shortened
   forms. */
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
    ok = t.match(pattern);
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
   fields exact or wildcard.  Also sets *SHAPE_KEY to the shape's own key
   (0: no shape); without OUT only that. */
static int shape_buckets(rtx pattern, const md_recog_bucket **out, uint64_t *shape_key)
{
  *shape_key = 0;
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
  *shape_key =
      uint64_t(1) << 63 | top | length << 8 | fields[0] << 16 | fields[1] << 24 | fields[2] << 32;
  if (out == nullptr)
    return 0;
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

/* Runs of numbers kept per 64-bit shape key, made the first time the
   key is seen: the recogniser's merged candidates and the splitter's
   possible entries, each a pure function of its key. */
struct shape_run {
  uint64_t key;
  uint32_t first, count; /* in the cache's numbers */
};

struct shape_run_cache {
  open_hash_table *table; /* of shape_run records */
  uint32_t *numbers;
  uint32_t count, capacity;
  /* By the top bits of the key's hash, the run found there last: most
     lookups end here, without the table's probing. */
  shape_run *recent[256];
};

static uint64_t shape_key_hash(uint64_t key)
{
  return key * 0x9e3779b97f4a7c15ull;
}

static uint32_t shape_run_hash(const void *run)
{
  return uint32_t(shape_key_hash(((const shape_run *) run)->key) >> 32);
}

static int shape_run_equal(const void *stored, const void *element)
{
  return ((const shape_run *) stored)->key == ((const shape_run *) element)->key;
}

static shape_run *&recent_shape_run(shape_run_cache *cache, uint64_t key)
{
  return cache->recent[shape_key_hash(key) >> 56];
}

/* The run last found by its key's hash, or null: the lookup most calls
   end with, kept apart from the making of a run so that it takes no
   stack frame. */
static inline shape_run *recent_run_of(shape_run_cache *cache, uint64_t key)
{
  shape_run *recent = recent_shape_run(cache, key);
  return recent && recent->key == key ? recent : nullptr;
}

/* The run of KEY, or null with *SLOT_OUT the slot a new run goes in. */
static shape_run *find_shape_run(shape_run_cache *cache, uint64_t key, void ***slot_out)
{
  if (shape_run *run = recent_run_of(cache, key))
    return run;
  shape_run *&recent = recent_shape_run(cache, key);
  if (!cache->table)
    cache->table = open_hash_create(251, shape_run_hash, shape_run_equal, nullptr);
  shape_run probe = {key, 0, 0};
  void **slot = open_hash_slot(cache->table, &probe, 1);
  *slot_out = slot;
  if (!open_hash_live_p(*slot))
    return nullptr;
  recent = (shape_run *) *slot;
  return recent;
}

static shape_run *start_shape_run(shape_run_cache *cache, uint64_t key, void **slot)
{
  auto *run = (shape_run *) malloc_or_exit(sizeof(shape_run));
  *run = {key, cache->count, 0};
  *slot = run;
  recent_shape_run(cache, key) = run;
  return run;
}

static void push_shape_run_number(shape_run_cache *cache, shape_run *run, uint32_t number)
{
  if (cache->count == cache->capacity) {
    cache->capacity = cache->capacity ? 2 * cache->capacity : 4096;
    cache->numbers =
        (uint32_t *) realloc_or_exit(cache->numbers, cache->capacity * sizeof(uint32_t));
  }
  cache->numbers[cache->count++] = number;
  run->count++;
}

/* The candidates of every bucket of a shape, merged by insn code (on
   equal codes the earlier bucket first): the bucket searches and the
   merge are the same for every pattern of that shape. */
static shape_run_cache recog_shape_runs;

/* The run of KEY, PATTERN's, when not the recent one: found in the table
   or made. */
__attribute__((noinline)) static const shape_run *recog_run_of(rtx pattern, uint64_t key)
{
  void **slot;
  if (shape_run *run = find_shape_run(&recog_shape_runs, key, &slot))
    return run;
  const md_recog_bucket *buckets[8];
  int n = shape_buckets(pattern, buckets, &key);
  shape_run *run = start_shape_run(&recog_shape_runs, key, slot);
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
      break;
    push_shape_run_number(&recog_shape_runs, run, uint32_t(buckets[best]->first + next[best]++));
  }
  return run;
}

static const shape_run *shape_candidates(rtx pattern)
{
  uint64_t key;
  shape_buckets(pattern, nullptr, &key);
  if (!key)
    return nullptr;
  if (const shape_run *run = recent_run_of(&recog_shape_runs, key))
    return run;
  return recog_run_of(pattern, key);
}

/* ---- the refined candidates ---- */

static bool predicate_checks_mode(md_predicate_fn pred);
static rtx split_pattern_set(rtx pattern);

/* The code no rtx has, for a source without a first operand. */
static constexpr uint32_t split_no_code = 0xff;
static_assert(NUM_RTX_CODE < split_no_code);

/* The first element node of candidate C's template (the root itself when
   the template is not a PARALLEL), as md_template_matches reads it; -1
   when the nodes are not of that form. */
static int candidate_first_element(const md_recog_candidate &c)
{
  const md_recog_template &t = md_recog_templates[c.tmpl];
  const md_match_node &root = md_match_nodes[t.root];
  if (!c.shortened && t.n_elements == 0)
    return t.root;
  if (root.kind != MDN_RTX || root.code != PARALLEL || root.n_kids != 1)
    return -1;
  const md_match_node &vector = md_match_nodes[root.kids];
  if (vector.kind != MDN_VECTOR || vector.n_kids == 0)
    return -1;
  return vector.kids;
}

/* For a MEM, whether its address is of the form a push (1) or a pop (2)
   has; 0 for anything else. */
static uint32_t stack_address_kind(rtx x)
{
  if (x->code != MEM)
    return 0;
  int code = mem_address(x)->code;
  return code == PRE_DEC || code == PRE_MODIFY ? 1 : code == POST_INC ? 2 : 0;
}

/* Whether node INDEX can match X, by X's code and mode alone, and with
   STACK_KIND for a MEM its stack_address_kind: false only for an rtx node
   of another code or mode, for an operand whose predicate refuses X's
   code or (for the predicates that check it) its mode, and with
   STACK_KIND for a push or pop operand whose address has not that
   form. */
static bool node_may_accept(int index, rtx x, bool stack_kind)
{
  const md_match_node &n = md_match_nodes[index];
  if (n.kind == MDN_RTX)
    return x->code == n.code && (n.mode == MDN_ANY_MODE || x->mode == n.mode);
  if (n.kind != MDN_OPERAND || !n.pred)
    return true;
  md_predicate_fn pred = md_match_predicates[n.pred];
  if (!split_predicate_may_accept(pred, x))
    return false;
  if (stack_kind && (pred == operand_is_push || pred == operand_is_pop))
    return stack_address_kind(x) == (pred == operand_is_push ? 1u : 2u);
  /* The predicates that take only an integer constant (or, for the zero
     of a mode, the constant rtx of that mode). */
  if (pred == operand_is_const_int)
    return x->code == CONST_INT;
  if (pred == zero_constant_operand)
    return x->code == CONST_INT || x->code == CONST_DOUBLE || x->code == CONST_VECTOR;
  /* operand_is_immediate takes a CONSTANT_P_RTX of any mode. */
  if (n.mode == MDN_ANY_MODE || n.mode == MDN_SLOT_MODE || !predicate_checks_mode(pred)
      || x->code == CONSTANT_P_RTX)
    return true;
  return x->mode == n.mode || x->mode == VOIDmode;
}

/* The first operand of SET's source where its field 0 holds an rtx, or
   null. */
static rtx keyed_source_operand(rtx set)
{
  rtx src = set_src(set);
  if (rtx_length(src->code) == 0 || rtx_format(src->code)[0] != 'e')
    return nullptr;
  return src->fld[0].x;
}

static int source_operand_node(int src);

/* Whether candidate C can match a pattern whose (first) element is SET,
   by the codes and modes of SET's destination and source (with the
   stack_address_kind of each) and of the source's first operand. */
static bool candidate_may_match(const md_recog_candidate &c, rtx set)
{
  int element = candidate_first_element(c);
  if (element < 0)
    return true;
  const md_match_node &e = md_match_nodes[element];
  if (e.kind != MDN_RTX || e.code != SET || e.n_kids != 2)
    return true;
  if (!node_may_accept(e.kids, set_dest(set), true)
      || !node_may_accept(e.kids + 1, set_src(set), true))
    return false;
  /* The source node, having accepted the source, is of its code when it
     has kids: its kid 0 is matched against the source's field 0. */
  int operand_node = source_operand_node(e.kids + 1);
  rtx operand = keyed_source_operand(set);
  return operand_node < 0 || !operand || node_may_accept(operand_node, operand, false);
}

/* The candidates of a pattern that can match it, in the merged order:
   those of its shape less the shortened forms when no clobber count is
   wanted, and less those whose template's SET names another code or mode
   for the destination or the source, or whose predicate there refuses
   them, or whose source's first operand is refused so.  Kept by the
   shape key with the destination's code, the source's mode, the
   stack_address_kind of both, the code and mode of the source's first
   operand and whether shortened forms are wanted, everything the filter
   reads. */
static shape_run_cache recog_refined_runs;

static const shape_run *refined_candidates(rtx pattern, bool shortened_wanted)
{
  uint64_t key;
  shape_buckets(pattern, nullptr, &key);
  if (!key)
    return nullptr;
  rtx set = split_pattern_set(pattern);
  key |= uint64_t(shortened_wanted) << 62;
  if (set)
    key |= uint64_t(1) << 61 | uint64_t(set_dest(set)->code) << 40
           | uint64_t(set_src(set)->mode) << 48 | uint64_t(stack_address_kind(set_dest(set))) << 56
           | uint64_t(stack_address_kind(set_src(set))) << 58;
  if (set) {
    /* With a SET the top code follows from the length (PARALLEL or not)
       and the first element's code is SET: their fields take the code
       (split_no_code: none) and mode of the source's first operand. */
    rtx operand = keyed_source_operand(set);
    key &= ~(uint64_t(0xff) | uint64_t(0xff) << 16);
    key |= operand ? uint64_t(operand->code) | uint64_t(operand->mode) << 16 : split_no_code;
  }
  void **slot;
  if (shape_run *run = find_shape_run(&recog_refined_runs, key, &slot))
    return run;
  const shape_run *all = shape_candidates(pattern);
  /* shape_candidates may have grown another cache, never this one: SLOT
     is still the place for KEY. */
  shape_run *run = start_shape_run(&recog_refined_runs, key, slot);
  for (uint32_t k = 0; k < all->count; k++) {
    uint32_t number = recog_shape_runs.numbers[all->first + k];
    const md_recog_candidate &c = md_recog_candidates[number];
    if ((c.shortened && !shortened_wanted) || (set && !candidate_may_match(c, set)))
      continue;
    push_shape_run_number(&recog_refined_runs, run, number);
  }
  return run;
}

#if ZORB_CHECKING
/* The checking build tries every candidate of the shape as well and
   stops when the first that matches is not the one found, or leaves other
   operands; the record is left as the refined search left it. */
static void check_refined_recognition(rtx pattern, rtx insn, int *clobber_count_out, int code)
{
  insn_operand_record_type saved = insn_operand_record;
  int clobbers = clobber_count_out ? *clobber_count_out : 0;
  const shape_run *all = shape_candidates(pattern);
  int full_code = -1, full_clobbers = clobbers;
  for (uint32_t k = 0; all && k < all->count; k++) {
    const md_recog_candidate &c = md_recog_candidates[recog_shape_runs.numbers[all->first + k]];
    if (c.shortened && !clobber_count_out)
      continue;
    if (md_template_matches(c.tmpl, c.shortened, pattern, insn)) {
      if (c.shortened)
        full_clobbers = md_recog_templates[c.tmpl].omit;
      full_code = c.code;
      break;
    }
  }
  bool same = full_code == code && full_clobbers == clobbers;
  if (same && code >= 0) {
    int n = insn_code_table[code].n_operands;
    for (int i = 0; i < n; i++)
      same &= insn_operand_record.operands[i] == saved.operands[i];
  }
  if (!same)
    abort_with_location("recog", __LINE__, "recognize_pattern");
  insn_operand_record = saved;
}
#endif

int recognize_pattern(rtx pattern, rtx insn, int *clobber_count_out)
{
  insn_operand_record.extracted_insn = nullptr;
  const shape_run *run = refined_candidates(pattern, clobber_count_out != nullptr);
  if (!run)
    return -1;
  int code = -1;
  for (uint32_t k = 0; k < run->count; k++) {
    const md_recog_candidate &c = md_recog_candidates[recog_refined_runs.numbers[run->first + k]];
    if (md_template_matches(c.tmpl, c.shortened, pattern, insn)) {
      if (c.shortened)
        *clobber_count_out = md_recog_templates[c.tmpl].omit;
      code = c.code;
      break;
    }
  }
#if ZORB_CHECKING
  check_refined_recognition(pattern, insn, clobber_count_out, code);
#endif
  return code;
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
   one: the (first) SET's destination and source and the source's first
   operand, packed as in split_pattern_codes; wildcards where the
   template has an operand.  And the modes of the two: an rtx node's own
   mode, or the mode of an operand whose predicate accepts only that mode
   or VOIDmode (split_mode_any: no condition; void_too: VOIDmode passes
   as well). */
struct split_entry_filter {
  uint32_t mask;
  uint32_t codes;
  uint8_t modes[2];
  bool void_too[2];
  md_predicate_fn preds[2]; /* an operand's predicate, for its codes; or null */
};

static constexpr uint8_t split_mode_any = 0xff;

/* The predicates that refuse an rtx whose mode is neither the operand's
   mode nor VOIDmode. */
static bool predicate_checks_mode(md_predicate_fn pred)
{
  return pred == operand_is_general || pred == operand_is_register
         || pred == operand_is_nonimmediate || pred == operand_is_nonmemory
         || pred == operand_is_push || pred == operand_is_pop || pred == operand_is_memory
         || pred == operand_is_immediate || pred == operand_is_scratch;
}

/* The mode condition of node INDEX, setting *VOID_TOO. */
static uint8_t node_mode_filter(int index, bool *void_too)
{
  const md_match_node &n = md_match_nodes[index];
  *void_too = false;
  if (n.kind == MDN_RTX)
    return n.mode == MDN_ANY_MODE ? split_mode_any : n.mode;
  if (n.kind == MDN_OPERAND && n.mode != MDN_ANY_MODE && n.mode != MDN_SLOT_MODE && n.pred
      && predicate_checks_mode(md_match_predicates[n.pred])) {
    *void_too = true;
    return n.mode;
  }
  return split_mode_any;
}

/* A CONSTANT_P_RTX passes: operand_is_immediate takes one of any mode. */
static bool mode_passes(const split_entry_filter &f, int k, rtx x)
{
  return f.modes[k] == split_mode_any || x->mode == f.modes[k]
         || (f.void_too[k] && x->mode == VOIDmode) || x->code == CONSTANT_P_RTX;
}

bool split_predicate_may_accept(md_predicate_fn pred, rtx x)
{
  int code = x->code;
  if (!pred)
    return true;
  if (pred == operand_is_push || pred == operand_is_pop)
    return code == MEM;
  if (pred == operand_is_memory)
    return code == MEM || code == SUBREG;
  if (pred == operand_is_register)
    return code == REG || code == SUBREG || code == ADDRESSOF;
  if (pred == operand_is_scratch)
    return code == SCRATCH || code == REG;
  if (pred == operand_is_immediate)
    return constant_rtx_p(x);
  if (pred == operand_is_nonmemory)
    return code != MEM;
  if (pred == operand_is_nonimmediate || pred == operand_is_general)
    return code == REG || code == SUBREG || code == MEM || code == ADDRESSOF
           || (pred == operand_is_general && constant_rtx_p(x));
  return true;
}

static split_entry_filter split_filters[256];
static bool split_filters_made;
/* By source code: whether some entry's filter names the code of that
   source's first operand.  Only then is that code looked up: every other
   entry passes it whatever it is. */
static bool split_source_operand_filtered[256];

static uint32_t pack_codes(uint32_t dest, uint32_t src, uint32_t src_operand)
{
  return dest | src << 8 | src_operand << 16;
}

/* The node of the source's first operand where the source is an rtx node
   of a fixed code: it is matched against that code's field 0. */
static int source_operand_node(int src)
{
  const md_match_node &n = md_match_nodes[src];
  return n.kind == MDN_RTX && n.n_kids > 0 ? n.kids : -1;
}

/* The filters, made once: each looks at the nodes of the template's set
   (the root for a SET, the first element of a PARALLEL). */
static void make_split_filters(void)
{
  if (md_split_entry_count > (int) (sizeof split_filters / sizeof split_filters[0]))
    abort_with_location("recog", __LINE__, "make_split_filters");
  for (int i = 0; i < md_split_entry_count; i++) {
    const md_split_entry &e = md_split_entries[i];
    split_filters[i] = {0, 0, {split_mode_any, split_mode_any}, {false, false}, {nullptr, nullptr}};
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
    int operand_node = source_operand_node(md_match_nodes[set].kids + 1);
    uint32_t src_operand = operand_node < 0 ? MD_KEY_WILD : node_code_filter(operand_node);
    split_filters[i].mask =
        pack_codes(dest == MD_KEY_WILD ? 0 : 0xff, src == MD_KEY_WILD ? 0 : 0xff,
                   src_operand == MD_KEY_WILD ? 0 : 0xff);
    split_filters[i].codes =
        pack_codes(dest == MD_KEY_WILD ? 0 : dest, src == MD_KEY_WILD ? 0 : src,
                   src_operand == MD_KEY_WILD ? 0 : src_operand);
    /* An operand node is found only under a source of a fixed code. */
    if (src_operand != MD_KEY_WILD)
      split_source_operand_filtered[src & 0xff] = true;
    for (int k = 0; k < 2; k++) {
      split_filters[i].modes[k] =
          node_mode_filter(md_match_nodes[set].kids + k, &split_filters[i].void_too[k]);
      const md_match_node &n = md_match_nodes[md_match_nodes[set].kids + k];
      if (n.kind == MDN_OPERAND && n.pred)
        split_filters[i].preds[k] = md_match_predicates[n.pred];
    }
  }
  split_filters_made = true;
}

/* PATTERN's (first) SET, or null. */
static rtx split_pattern_set(rtx pattern)
{
  rtx set = pattern;
  if (pattern->code == PARALLEL)
    set = rtx_vec_length(pattern, 0) > 0 ? rtx_vec_elt(pattern, 0, 0) : nullptr;
  if (!set || set->code != SET || !set_dest(set) || !set_src(set))
    return nullptr;
  return set;
}

/* The destination and source codes of SET and the code of the source's
   first operand (split_no_code where its field 0 holds no rtx); for no
   SET, codes that only the entries without a filter accept. */
static uint32_t split_pattern_codes(rtx set)
{
  if (!set)
    return 0xffffffffu;
  rtx src = set_src(set);
  uint32_t src_operand = split_no_code;
  if (split_source_operand_filtered[src->code] && rtx_length(src->code) > 0
      && (rtx_format(src->code)[0] == 'e' || rtx_format(src->code)[0] == 'u') && src->fld[0].x)
    src_operand = src->fld[0].x->code;
  return pack_codes(set_dest(set)->code, src->code, src_operand);
}

/* Whether split entry I can match a pattern of shape TOP / N_ELEMENTS
   whose (first) SET is SET (null: none) with the destination and source
   codes CODES: the filter, a function of the shape, codes and modes. */
static bool split_entry_may_match(int i, int top, int n_elements, rtx set, uint32_t codes)
{
  const md_split_entry &e = md_split_entries[i];
  const split_entry_filter &f = split_filters[i];
  if (e.top_code != top || e.n_elements != n_elements || (codes & f.mask) != f.codes)
    return false;
  /* Without a SET the mode conditions are left to md_match, which
     refuses such a pattern for an entry that names a set. */
  return !set
         || (mode_passes(f, 0, set_dest(set)) && mode_passes(f, 1, set_src(set))
             && split_predicate_may_accept(f.preds[0], set_dest(set))
             && split_predicate_may_accept(f.preds[1], set_src(set))
             && md_split_modes_may_pass(i, rtx_mode_of(set_dest(set)), rtx_mode_of(set_src(set))));
}

/* The entries that may match, by the key of everything the filter looks
   at, in code order. */
static shape_run_cache split_shape_runs;

static_assert(NUM_RTX_CODE <= 256 && MAX_MACHINE_MODE <= 256);

/* Shape (bits 0-15), for a SET its codes CODES (16-39) and modes
   (40-55), a bit for the SET (62) and one that makes every key nonzero
   (63). */
static uint64_t split_shape_key(int top, int n_elements, rtx set, uint32_t codes)
{
  uint64_t key = uint64_t(1) << 63 | uint64_t(top & 0xff) | uint64_t(n_elements & 0xff) << 8;
  if (set)
    key |= uint64_t(1) << 62 | uint64_t(codes & 0xffffff) << 16
           | uint64_t(set_dest(set)->mode) << 40 | uint64_t(set_src(set)->mode) << 48;
  return key;
}

/* The run of KEY when not the recent one: found in the table or made. */
__attribute__((noinline)) static const shape_run *
split_run_of(uint64_t key, int top, int n_elements, rtx set, uint32_t codes)
{
  void **slot;
  if (shape_run *run = find_shape_run(&split_shape_runs, key, &slot))
    return run;
  shape_run *run = start_shape_run(&split_shape_runs, key, slot);
  for (int i = 0; i < md_split_entry_count; i++)
    if (split_entry_may_match(i, top, n_elements, set, codes))
      push_shape_run_number(&split_shape_runs, run, uint32_t(i));
  return run;
}

static const shape_run *split_candidates(int top, int n_elements, rtx set, uint32_t codes)
{
  uint64_t key = split_shape_key(top, n_elements, set, codes);
  if (const shape_run *run = recent_run_of(&split_shape_runs, key))
    return run;
  return split_run_of(key, top, n_elements, set, codes);
}

#if ZORB_CHECKING
/* The checking build tries the entries of the shape in order without the
   filter and stops when the first whose template and condition hold is
   not FOUND (-1: none); the operands are left as FOUND's match left
   them.  The entries marked as waiting for reload are tried before it
   too: their conditions must refuse there. */
static void check_split_filter(rtx pattern, rtx insn, int top, int n_elements, int found)
{
  insn_operand_record_type saved = insn_operand_record;
  int first = -1;
  for (int i = 0; i < md_split_entry_count && first < 0; i++) {
    const md_split_entry &e = md_split_entries[i];
    if (e.top_code != top || e.n_elements != n_elements)
      continue;
    if (e.match(pattern) && (!e.cond || md_recog_conditions[e.cond](insn)))
      first = i;
  }
  if (first != found)
    abort_with_insn("the split filter left out the entry that splits", insn, "split", __LINE__,
                    __func__);
  insn_operand_record = saved;
}
#endif

static rtx split_match_shape(rtx pattern, rtx insn, int top, int n_elements)
{
  if (!split_filters_made)
    make_split_filters();
  /* An entry whose template names a code or mode the pattern does not
     have cannot match; skipping it leaves the order of the others. */
  rtx set = split_pattern_set(pattern);
  const shape_run *run = split_candidates(top, n_elements, set, split_pattern_codes(set));
  for (uint32_t k = 0; k < run->count; k++) {
    int i = (int) split_shape_runs.numbers[run->first + k];
    const md_split_entry &e = md_split_entries[i];
    /* Its condition would refuse it: no need to match the template. */
    if (e.after_reload && !reload_finished)
      continue;
    if (e.match(pattern) && (!e.cond || md_recog_conditions[e.cond](insn))) {
#if ZORB_CHECKING
      check_split_filter(pattern, insn, top, n_elements, i);
#endif
      return e.emit(insn_operand_record.operands);
    }
  }
#if ZORB_CHECKING
  check_split_filter(pattern, insn, top, n_elements, -1);
#endif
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

/* The shape the splitter looks PATTERN up by (its top code and PARALLEL
   length); false for one no entry has. */
static bool split_shape_of(rtx pattern, int *top, int *n_elements)
{
  *top = pattern->code;
  *n_elements = 0;
  switch (pattern->code) {
  case SET:
  case UNSPEC_VOLATILE: return true;
  case PARALLEL: {
    int length = rtx_vec_length(pattern, 0);
    if ((length == 2 || length == 3) && rtx_vec_elt(pattern, 0, 0)->code != SET)
      return false;
    *n_elements = length;
    return length >= 2 && length <= 5;
  }
  default: return false;
  }
}

rtx split_insn_pattern(rtx pattern, rtx insn)
{
  insn_operand_record.extracted_insn = nullptr;
  int top, n_elements;
  if (!split_shape_of(pattern, &top, &n_elements))
    return nullptr;
  return split_match_shape(pattern, insn, top, n_elements);
}

bool split_pattern_may_match(rtx pattern)
{
  int top, n_elements;
  if (!split_shape_of(pattern, &top, &n_elements))
    return false;
  if (!split_filters_made)
    make_split_filters();
  rtx set = split_pattern_set(pattern);
  const shape_run *run = split_candidates(top, n_elements, set, split_pattern_codes(set));
  for (uint32_t k = 0; k < run->count; k++)
    if (reload_finished || !md_split_entries[split_shape_runs.numbers[run->first + k]].after_reload)
      return true;
  return false;
}

bool insn_code_may_split(int code)
{
  return code < 0 || code >= NUM_INSN_CODES || md_code_may_split[code];
}

bool split_insn_may_match(rtx insn)
{
  return insn_code_may_split(insn_icode(insn)) && split_pattern_may_match(insn_pattern(insn));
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
    if (e.top_code != top || e.n_elements != n_elements || !e.match[0](pattern))
      continue;
    bool ok = true;
    for (int k = 1; ok && k < e.n_insns; k++) {
      rtx next = peep2_next_insn(k);
      ok = next && e.match[k](insn_pattern(next));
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
