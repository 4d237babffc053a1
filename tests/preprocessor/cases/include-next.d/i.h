/* Emits in_i without a guard, so repeats depend on the includer. */
in_i
