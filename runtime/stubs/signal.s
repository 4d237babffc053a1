# The kernel's entry into a signal handler and the return from it.  The
# kernel passes the signal number in di; the runtime's dispatcher, a C
# function, takes its argument in ax.  The handler returns to
# __signal_return, which asks the kernel to restore the interrupted state.
	.text
	.globl	___signal_entry
	.def	___signal_entry;	.scl	2;	.type	32;	.endef
___signal_entry:
	movq	%rdi, %rax
	jmp	___signal_dispatch

	.globl	___signal_return
	.def	___signal_return;	.scl	2;	.type	32;	.endef
___signal_return:
	movl	$15, %eax
	syscall
	hlt
