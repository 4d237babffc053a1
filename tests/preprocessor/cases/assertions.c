/* EXIT: 1
   RUN: zorb -E -P -Amachine=vax -A cpu=arm %s */
#assert machine(vax)
#if #machine(vax) && #machine && !#cpu(x86) && #cpu(arm) && !#os
yes1
#endif
#assert os(linux)
#assert os(bsd)
#unassert os(linux)
#if #os(bsd) && !#os(linux)
yes2
#endif
#unassert os
#if !#os
yes3
#endif
#assert machine
#assert machine()
#assert
#assert 3
#assert x(a
