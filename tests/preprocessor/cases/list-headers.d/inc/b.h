/* Emits b at the bottom of a two-deep include chain. */
b
