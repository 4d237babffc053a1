/* Gives the dependency runs a quoted header found through -I inc. */
a
