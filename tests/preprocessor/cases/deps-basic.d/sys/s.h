/* A header reached through -isystem, which -MM leaves out of its list. */
s
