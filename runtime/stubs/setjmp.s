# int setjmp(jmp_buf env) and void longjmp(jmp_buf env, int value).
# jmp_buf holds the call-saved registers bx, bp, r12-r15, the stack pointer
# after the return and the return address, in that order (8 words).
	.text
	.globl	_setjmp
	.def	_setjmp;	.scl	2;	.type	32;	.endef
_setjmp:
	movq	%rbx, (%rax)
	movq	%rbp, 8(%rax)
	movq	%r12, 16(%rax)
	movq	%r13, 24(%rax)
	movq	%r14, 32(%rax)
	movq	%r15, 40(%rax)
	leaq	8(%rsp), %rcx
	movq	%rcx, 48(%rax)
	movq	(%rsp), %rcx
	movq	%rcx, 56(%rax)
	xorl	%eax, %eax
	ret

	.globl	_longjmp
	.def	_longjmp;	.scl	2;	.type	32;	.endef
_longjmp:
	movq	%rax, %rcx
	movq	(%rcx), %rbx
	movq	8(%rcx), %rbp
	movq	16(%rcx), %r12
	movq	24(%rcx), %r13
	movq	32(%rcx), %r14
	movq	40(%rcx), %r15
	movq	%rdx, %rax
	testq	%rax, %rax
	jne	1f
	movl	$1, %eax
1:	movq	48(%rcx), %rsp
	jmpq	*56(%rcx)
