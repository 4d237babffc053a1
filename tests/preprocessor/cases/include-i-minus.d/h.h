/* Emits here, which tells this copy from the one in q. */
here
