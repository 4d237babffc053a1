# long __syscall6(long number, long a, long b, long c, long d, long e, long f)
# The arguments arrive in ax, dx, cx, bx, si, di and on the stack; the
# kernel takes the number in rax and the arguments in rdi, rsi, rdx, r10,
# r8, r9.  bx is call-saved and only read.
	.text
	.globl	___syscall6
	.def	___syscall6;	.scl	2;	.type	32;	.endef
___syscall6:
	movq	%rdi, %r8
	movq	%rsi, %r10
	movq	%rdx, %rdi
	movq	%rcx, %rsi
	movq	%rbx, %rdx
	movq	8(%rsp), %r9
	syscall
	ret
