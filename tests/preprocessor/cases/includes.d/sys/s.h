/* Emits in_s, showing that the -isystem directory was searched. */
in_s
