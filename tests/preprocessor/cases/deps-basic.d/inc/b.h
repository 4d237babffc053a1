/* A second quoted header, so the dependency list has several entries. */
b
