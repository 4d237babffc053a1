/* Emits quote_q, showing that the lookup ended in directory q. */
quote_q
