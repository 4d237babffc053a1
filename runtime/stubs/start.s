# The program's entry: the kernel leaves argc, argv and envp on the stack;
# they go to __runtime_start (ax, dx, cx: the first three argument
# registers) on a 16-byte aligned stack.  __runtime_start calls main and
# exits with its value; it does not return.  Before it, the constructors
# of the objects' .ctors sections (placed in .init_array by the ELF
# conversion, bounded by the linker's __init_array_start and
# __init_array_end) run in link order; bx is kept by every call.
	.text
	.globl	__start
	.def	__start;	.scl	2;	.type	32;	.endef
__start:
	xorl	%ebp, %ebp
	movq	(%rsp), %rax
	leaq	8(%rsp), %rdx
	leaq	16(%rsp,%rax,8), %rcx
	andq	$-16, %rsp
	pushq	%rax
	pushq	%rdx
	pushq	%rcx
	pushq	%rcx
	leaq	__init_array_start(%rip), %rbx
Lconstructor_next:
	leaq	__init_array_end(%rip), %rax
	cmpq	%rax, %rbx
	jae	Lconstructors_done
	call	*(%rbx)
	addq	$8, %rbx
	jmp	Lconstructor_next
Lconstructors_done:
	popq	%rcx
	popq	%rcx
	popq	%rdx
	popq	%rax
	call	___runtime_start
	hlt
