/* expand/function-blocks.cc: the lexical block tree against the block
   notes of the insn chain (attaching, rebuilding with fragments,
   numbering), and the setjmp protection of variables. */
#include "expand/expand.h"
#include "rtl/rtl-internal.h"
#include "base/flag-options.h"
#include "base/base.h"

#include <vector>

// Keeps the BLOCK tree of the current function and the block notes in its insn chain in step.
// attach_blocks_to_notes pairs notes with blocks by their order, while rebuild_block_tree goes the
// other way and remakes the tree from the notes; walk_block_notes feeds both in chain order.
// Rebuilding reads the block out of each begin note, so the notes must have been paired by then.
// The counter declared here carries block numbers from one function to the next. The last
// functions move variables out of registers for setjmp.
int block_counter = 2;

tree function_block_tree(void)
{
  if (!current_function_record || !current_function_record->declaration)
    return nullptr;
  // The initial field may hold something other than a BLOCK; callers then get null and do nothing.
  tree t = current_function_record->declaration->decl.initial;
  return t && t->code == BLOCK ? t : nullptr;
}

/* ---- walking the chain (with the sequences of call placeholders) ---- */

typedef void (*note_visitor)(rtx note, void *data);

// A call placeholder carries up to three insn sequences. Their notes are visited at the
// placeholder's place in the chain, so the visitor sees one continuous order.
static void walk_block_notes(rtx first, note_visitor visit, void *data)
{
  for (rtx x = first; x; x = insn_next(x)) {
    if (x->code == NOTE
        && (note_kind(x) == NOTE_INSN_BLOCK_BEG || note_kind(x) == NOTE_INSN_BLOCK_END))
      visit(x, data);
    else if (x->code == CALL_PLACEHOLDER)
      for (int i = 0; i < 3; i++)
        if (rtx seq = rtx_op(x, i))
          walk_block_notes(seq, visit, data);
  }
}

/* ---- block lists ---- */

int collect_blocks_preorder(tree block, tree *array)
{
  // Each block comes before its subblocks, and those before its next sibling: A holding B,
  // followed by C, gives A, B, C and returns 3. With a null array the blocks are only counted.
  int n = 0;
  for (; block; block = block->chain) {
    if (array)
      array[n] = block;
    n++;
    n += collect_blocks_preorder(block->block.subblocks, array ? array + n : nullptr);
  }
  return n;
}

tree *block_vector_of(tree block, int *count)
{
  *count = collect_blocks_preorder(block, nullptr);
  // At least one element is allocated, so an empty tree does not ask for zero bytes. The caller
  // frees the vector.
  tree *v = (tree *) malloc_or_exit(sizeof(tree) * (size_t) (*count ? *count : 1));
  collect_blocks_preorder(block, v);
  return v;
}

tree reverse_block_chain(tree t)
{
  tree prev = nullptr;
  while (t) {
    tree next = t->chain;
    t->chain = prev;
    prev = t;
    t = next;
  }
  return prev;
}

tree block_containing_variable_list(tree node, tree block)
{
  // Only the head of each variable list is compared, so NODE must be the first variable of its
  // block.
  for (; block; block = block->chain) {
    if (block->block.vars == node)
      return block;
    if (tree found = block_containing_variable_list(node, block->block.subblocks))
      return found;
  }
  return nullptr;
}

/* ---- attaching ---- */

namespace {
// The vector holds the blocks in preorder and next is the first one not yet handed out. The stack
// holds the blocks whose end note is still to come.
struct attach_state {
  tree *blocks;
  int count, next;
  std::vector<tree> stack;
};
}

static void attach_note(rtx note, void *data)
{
  auto *s = (attach_state *) data;
  if (note_kind(note) == NOTE_INSN_BLOCK_BEG) {
    // More begin notes than blocks means that tree and chain disagree.
    if (s->next >= s->count)
      abort_with_location("function", 5880, "identify_blocks_1");
    tree b = s->blocks[s->next++];
    note_block(note) = b;
    s->stack.push_back(b);
    return;
  }
  if (s->stack.empty())
    abort_with_location("function", 5887, "identify_blocks_1");
  // An end note gets the block of the latest begin note still open.
  note_block(note) = s->stack.back();
  s->stack.pop_back();
}

void attach_blocks_to_notes(void)
{
  tree outer = function_block_tree();
  if (!outer)
    return;
  attach_state s;
  s.blocks = block_vector_of(outer, &s.count);
  // Entry 0 is the outermost block, which has no notes of its own. With blocks outer, A, B the
  // first begin note gets A.
  s.next = 1;
  walk_block_notes(current_first_insn(), attach_note, &s);
  free(s.blocks);
  if (!s.stack.empty())
    abort_with_location("function", 5895, "identify_blocks_1");
}

int blocks_attached_when_made(void)
{
  return 0;
}

/* ---- rebuilding ---- */

static void clear_seen_marks(tree block)
{
  for (; block; block = block->chain) {
    block->f.asm_written_flag = 0;
    clear_seen_marks(block->block.subblocks);
  }
}

namespace {
struct rebuild_state {
  tree current;
  growable_array *stack;
};
}

/* A block met a second time spans several ranges: a fragment of its
   origin stands for this one. */
static tree fragment_of(tree b)
{
  // Fragments point straight at the first block, never at another fragment, so all of them hang on
  // one chain.
  tree origin = b->block.fragment_origin ? b->block.fragment_origin : b;
  tree fragment = duplicate_node(b);
  fragment->block.fragment_origin = origin;
  fragment->block.fragment_chain = origin->block.fragment_chain;
  origin->block.fragment_chain = fragment;
  return fragment;
}

static void rebuild_note(rtx note, void *data)
{
  auto *s = (rebuild_state *) data;
  if (note_kind(note) == NOTE_INSN_BLOCK_BEG) {
    tree b = note_block(note);
    if (!b)
      return;
    // The mark means that this walk already met the block. If A begins, ends and begins again, the
    // second range gets a fragment whose origin is A.
    if (b->f.asm_written_flag) {
      b = fragment_of(b);
      note_block(note) = b;
    }
    // Old children are cut off, since the notes that follow put back those that still exist.
    b->block.subblocks = nullptr;
    b->f.asm_written_flag = 1;
    b->block.supercontext = s->current;
    // Children are added at the front, which leaves them in reverse order until the block's end
    // note turns the list round.
    b->chain = s->current->block.subblocks;
    s->current->block.subblocks = b;
    s->current = b;
    growable_array_push(&s->stack, &b);
    return;
  }
  if (!s->stack->in_use)
    return;
  tree top = *(tree *) growable_array_pop(s->stack);
  note_block(note) = top;
  // The block closes here, so its list of children is complete and can be put in source order.
  s->current->block.subblocks = reverse_block_chain(s->current->block.subblocks);
  s->current = s->current->block.supercontext;
}

/* Fragment chains keep only the fragments still in the chain. */
static void repair_fragments(tree block)
{
  for (; block; block = block->chain) {
    tree origin = block->block.fragment_origin;
    // The origin itself has vanished, so its first surviving fragment takes over. If O is gone and
    // its chain is F1 (gone), F2, F3, then F2 becomes the origin.
    if (origin && !origin->f.asm_written_flag) {
      tree first = origin->block.fragment_chain;
      while (first && !first->f.asm_written_flag)
        first = first->block.fragment_chain;
      if (first) {
        first->block.fragment_origin = nullptr;
        origin = first;
      }
    }
    // Only an origin filters its chain: vanished fragments are unlinked and the others point to
    // it. F3 from the example is thus redirected when F2 is visited, in whichever order the two
    // are met.
    if (!block->block.fragment_origin || origin == block) {
      tree keep = block;
      for (tree f = block->block.fragment_chain; f; f = f->block.fragment_chain)
        if (f->f.asm_written_flag) {
          f->block.fragment_origin = block;
          keep->block.fragment_chain = f;
          keep = f;
        }
      keep->block.fragment_chain = nullptr;
    }
    repair_fragments(block->block.subblocks);
  }
}

void rebuild_block_tree(void)
{
  tree outer = function_block_tree();
  if (!outer)
    return;
  // Must run while the tree is whole; once the subblocks are cut off, the old blocks can no longer
  // be reached to clear their marks.
  clear_seen_marks(outer);
  outer->block.subblocks = nullptr;
  outer->chain = nullptr;
  rebuild_state s{outer, growable_array_create(10, sizeof(tree), "block_stack")};
  walk_block_notes(current_first_insn(), rebuild_note, &s);
  // The outermost block has no end note to reverse its list, so that is done here.
  outer->block.subblocks = reverse_block_chain(outer->block.subblocks);
  free(s.stack);
  // Relies on the marks the walk has just set to tell living blocks from vanished ones.
  repair_fragments(outer);
}

/* ---- numbering ---- */

static void number_blocks(tree block)
{
  for (; block; block = block->chain) {
    block->block.block_number = block_counter++;
    number_blocks(block->block.subblocks);
  }
}

void number_lexical_blocks(tree function)
{
  tree outer = function ? function->decl.initial : nullptr;
  // Under these formats each function starts again at 1; otherwise numbers run on through the
  // compilation.
  if (debug_format_kind == 2 || debug_format_kind == 5)
    block_counter = 1;
  // The outermost block itself gets no number; its first subblock takes the next one.
  if (outer && outer->code == BLOCK)
    number_blocks(outer->block.subblocks);
}

rtx get_first_block_beg(void)
{
  // Looks at the top level of the chain only, not inside call placeholders, and aborts instead of
  // returning null.
  for (rtx x = first_body_insn(); x; x = insn_next(x))
    if (x->code == NOTE && note_kind(x) == NOTE_INSN_BLOCK_BEG)
      return x;
  abort_with_location("function", 5960, "get_first_block_beg");
}

/* ---- setjmp protection (-traditional) ---- */

static bool protectable_home_p(tree decl)
{
  rtx r = decl->decl.rtl;
  if (!r || decl->decl.regdecl_flag)
    return false;
  // A MEM of an ADDRESSOF counts as a register home too, as its variable has no stack slot yet.
  // Registers may lose later changes on a longjmp, while stack memory keeps them.
  return r->code == REG || (r->code == MEM && mem_address(r)->code == ADDRESSOF);
}

void protect_variables_from_setjmp(tree block)
{
  for (; block; block = block->chain) {
    // A declaration that stands for another one, as its abstract origin shows, is left where it
    // is.
    for (tree v = block->block.vars; v; v = v->chain)
      if ((v->code == VAR_DECL || v->code == PARM_DECL) && protectable_home_p(v)
          && (!v->decl.abstract_origin || v->decl.abstract_origin == v))
        move_variable_to_stack(v);
    protect_variables_from_setjmp(block->block.subblocks);
  }
}

void protect_arguments_from_setjmp(void)
{
  if (!current_function_record || !current_function_record->declaration)
    return;
  // Arguments hang on the function's declaration and not on a block, so they need a walk of their
  // own.
  for (tree p = current_function_record->declaration->decl.arguments; p; p = p->chain)
    if (protectable_home_p(p))
      move_variable_to_stack(p);
}
