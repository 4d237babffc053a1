/* assert.h: assert reports the expression, file and line, then aborts. */
#undef assert
#ifdef NDEBUG
#define assert(e) ((void) 0)
#else
void __assert_fail(const char *expression, const char *file, long line);
#define assert(e) ((e) ? (void) 0 : __assert_fail(#e, __FILE__, __LINE__))
#endif
