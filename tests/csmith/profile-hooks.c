/* The entry and exit routines -finstrument-functions calls, for random
   programs compiled with it: they only count, so the output is the
   program's own. */
static unsigned long profile_calls;

__attribute__((no_instrument_function))
void __wem_profile_func_enter(void *fn, void *site)
{
  profile_calls += fn != site;
}

__attribute__((no_instrument_function))
void __wem_profile_func_exit(void *fn, void *site)
{
  profile_calls -= fn != site;
}
