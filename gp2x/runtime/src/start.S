@ The program's entry. Linux leaves on the stack argc, argv..., NULL,
@ envp..., NULL.

	.syntax unified
	.arm
	.text

	.global _start
	.type _start, %function
_start:
	mov	fp, #0
	mov	lr, #0
	ldr	r4, [sp]		@ argc
	add	r5, sp, #4		@ argv
	add	r6, r5, r4, lsl #2
	add	r6, r6, #4		@ envp, past argv's NULL
	bic	sp, sp, #7		@ the procedure call standard wants 8-byte alignment
	mov	r0, r6
	bl	gp2x_start
	mov	r0, r4
	mov	r1, r5
	mov	r2, r6
	bl	main
	bl	exit
	.size _start, . - _start

@ newlib's __libc_init_array and __libc_fini_array call these; every
@ constructor and destructor comes through .init_array and .fini_array.
	.global _init
	.type _init, %function
_init:
	bx	lr
	.size _init, . - _init

	.global _fini
	.type _fini, %function
_fini:
	bx	lr
	.size _fini, . - _fini

@ What the compiler's crtbegin.o would give: C++ registers static destructors
@ against it (0 in a static program). Nothing else of crtbegin or crtend is
@ needed, as ARM unwinds through .ARM.exidx rather than .eh_frame.
	.data
	.global __dso_handle
	.type __dso_handle, %object
	.size __dso_handle, 4
__dso_handle:
	.word	0

	.section .note.GNU-stack, "", %progbits
