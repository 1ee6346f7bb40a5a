@ The two places where the kernel jumps into the layer's code by itself.

	.syntax unified
	.arm
	.text

@ long gp2x_clone(unsigned long flags, void *stack_top, gp2x_thread *thread)
@ The new thread starts with the caller's registers on its own stack, so r4
@ brings it its record.
	.global gp2x_clone
	.type gp2x_clone, %function
gp2x_clone:
	push	{r4, lr}
	mov	r4, r2
	swi	#0x900078		@ clone
	cmp	r0, #0
	beq	1f
	pop	{r4, lr}
	bx	lr
1:	mov	fp, #0
	mov	r0, r4
	bl	gp2x_run_thread
	str	r0, [r4]		@ status
	mov	r1, #1
	str	r1, [r4, #4]		@ done: from here on neither record nor stack is ours
	swi	#0x900001		@ exit, with the status still in r0
	.size gp2x_clone, . - gp2x_clone

@ Where a signal handler returns to (SA_RESTORER). Without SA_SIGINFO the
@ kernel lays out the old, non-rt frame, which sigreturn undoes.
	.global gp2x_signal_return
	.type gp2x_signal_return, %function
gp2x_signal_return:
	swi	#0x900077		@ sigreturn
	.size gp2x_signal_return, . - gp2x_signal_return

	.section .note.GNU-stack, "", %progbits
