# The program's entry: the kernel leaves argc, argv and envp on the stack;
# they go to __runtime_start (ax, dx, cx: the first three argument
# registers) on a 16-byte aligned stack.  __runtime_start calls main and
# exits with its value; it does not return.
	.text
	.globl	__start
	.def	__start;	.scl	2;	.type	32;	.endef
__start:
	xorl	%ebp, %ebp
	movq	(%rsp), %rax
	leaq	8(%rsp), %rdx
	leaq	16(%rsp,%rax,8), %rcx
	andq	$-16, %rsp
	call	___runtime_start
	hlt
