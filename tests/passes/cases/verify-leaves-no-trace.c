/* The RTL verifier (ZORB_VERIFY) only checks: the assembler and every
   dump (the addresses in them aside) are the same with it and without it.
   Here the combiner's death notes, which the verifier checks against a
   fresh life analysis, come in an order of their own that the register
   allocator sees, and reload leaves insns whose codes it has not cached.
   RUN: for o in O2 O3; do mkdir $o $o-verified; (cd $o && env -u ZORB_VERIFY zorb -S -$o -da ../%s -o f.s) && (cd $o-verified && ZORB_VERIFY=1 zorb -S -$o -da ../%s -o f.s) || exit 1; for f in $o/*; do diff <(sed -E 's/0x[0-9a-f]+/0x/g' $f) <(sed -E 's/0x[0-9a-f]+/0x/g' $o-verified/${f#$o/}) || exit 1; done; done */
struct file {
  struct methods *m;
};
struct methods {
  int (*size)(struct file *, long *);
};
struct pager {
  struct file *fd;
  long page_size;
  unsigned max_page;
};

int page_count(struct pager *p, unsigned *out)
{
  unsigned n = 0;
  if (p->fd->m) {
    long bytes = 0;
    int rc = p->fd->m->size(p->fd, &bytes);
    if (rc)
      return rc;
    n = (unsigned) ((bytes + p->page_size - 1) / p->page_size);
  }
  if (n > p->max_page)
    p->max_page = n;
  *out = n;
  return 0;
}
