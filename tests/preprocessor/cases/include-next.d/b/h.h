/* Emits in_b, the end of the #include_next chain from a. */
in_b
