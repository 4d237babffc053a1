# The entry stub and the system-call stub: write(1, "hello\n", 6), then
# exit with the value of a function kept in a .linkonce section.
# RUN: zorb-exec %s
# EXIT: 7
	.section	.rdata,"dr"
LC0:
	.ascii "hello\12\0"
	.section	.text$_seven,"x"
	.linkonce discard
	.globl	_seven
	.def	_seven;	.scl	2;	.type	32;	.endef
_seven:
	movq	$7, %rax
	ret
	.text
	.globl	___runtime_start
	.def	___runtime_start;	.scl	2;	.type	32;	.endef
___runtime_start:
	subq	$8, %rsp
	pushq	$0
	movq	$1, %rax
	movq	$1, %rdx
	leaq	LC0(%rip), %rcx
	movq	$6, %rbx
	call	___syscall6
	call	_seven
	movq	%rax, %rdx
	movq	$60, %rax
	call	___syscall6
