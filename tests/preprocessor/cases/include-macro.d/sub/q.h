/* Emits in_q, reached through the quoted name in macro Q. */
in_q
