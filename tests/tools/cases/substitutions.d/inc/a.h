/* Holds the single token x and declares nothing. */
x
