# setjmp returns 0, longjmp(env, 0) makes it return 1 with bx restored:
# the exit status is bx * 10 + the second return value = 51.
# RUN: zorb-exec %s
# EXIT: 51
	.data
	.align 8
_env:
	.space	64
	.text
	.globl	___runtime_start
	.def	___runtime_start;	.scl	2;	.type	32;	.endef
___runtime_start:
	subq	$8, %rsp
	movq	$5, %rbx
	leaq	_env(%rip), %rax
	call	_setjmp
	testq	%rax, %rax
	jne	1f
	movq	$9, %rbx
	call	_jump_back
	hlt
1:	imulq	$10, %rbx, %rdx
	addq	%rax, %rdx
	movq	$60, %rax
	call	___syscall6
_jump_back:
	subq	$8, %rsp
	leaq	_env(%rip), %rax
	xorl	%edx, %edx
	call	_longjmp
	hlt
