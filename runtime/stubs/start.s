# The program's entry: the kernel leaves argc, argv and envp on the stack;
# they go to __runtime_start (ax, dx, cx: the first three argument
# registers) on a 16-byte aligned stack.  __runtime_start calls main and
# exits with its value; it does not return.  Before it, the constructors
# of the objects' .ctors sections run.  The ELF conversion puts them in
# .init_array, lowest priority first, bounded by the linker's
# __init_array_start and __init_array_end, and they run from the end:
# highest priority first, later entries of one priority first.  bx is
# kept by every call.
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
	leaq	__init_array_end(%rip), %rbx
Lconstructor_next:
	leaq	__init_array_start(%rip), %rax
	cmpq	%rax, %rbx
	jbe	Lconstructors_done
	subq	$8, %rbx
	call	*(%rbx)
	jmp	Lconstructor_next
Lconstructors_done:
	popq	%rcx
	popq	%rcx
	popq	%rdx
	popq	%rax
	call	___runtime_start
	hlt

# __run_destructors: the destructors of the .dtors sections (in
# .fini_array, the reverse of the constructors' order), from the start;
# exit calls it after the functions registered with atexit.  The place
# reached is kept, so a destructor that calls exit does not run again.
	.globl	___run_destructors
	.def	___run_destructors;	.scl	2;	.type	32;	.endef
___run_destructors:
	pushq	%rbx
Ldestructor_next:
	movq	Ldestructor_place(%rip), %rbx
	testq	%rbx, %rbx
	jne	Ldestructor_placed
	leaq	__fini_array_start(%rip), %rbx
Ldestructor_placed:
	leaq	__fini_array_end(%rip), %rax
	cmpq	%rax, %rbx
	jae	Ldestructors_done
	leaq	8(%rbx), %rax
	movq	%rax, Ldestructor_place(%rip)
	call	*(%rbx)
	jmp	Ldestructor_next
Ldestructors_done:
	popq	%rbx
	ret

	.data
	.align 8
Ldestructor_place:
	.quad	0
