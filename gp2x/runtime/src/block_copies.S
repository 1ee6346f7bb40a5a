@ memcpy and memset for the console's ARMv4T core. newlib's own move a word
@ at a time at best, about 0.7 and 0.45 instructions a byte; these move eight
@ words with one ldm/stm pair wherever both ends allow it, and a source that is
@ not word-aligned against an aligned destination is read a word at a time and
@ shifted into place. The game and SDL copy and clear whole screens every frame.

	.syntax unified
	.arch armv4t
	.arm
	.text

@ void *memcpy(void *dst, const void *src, size_t n): returns dst.
	.global memcpy
	.type memcpy, %function
	.align 2
memcpy:
	cmp	r2, #16
	blo	.Lcopy_small
	push	{r0, r4-r10, lr}
	@ Bytes up to the destination's first word.
	ands	r3, r0, #3
	beq	.Lcopy_dst_aligned
	rsb	r3, r3, #4
	sub	r2, r2, r3
1:	ldrb	r4, [r1], #1
	strb	r4, [r0], #1
	subs	r3, r3, #1
	bne	1b
.Lcopy_dst_aligned:
	ands	r3, r1, #3
	bne	.Lcopy_shifted
	subs	r2, r2, #32
	blo	2f
1:	ldmia	r1!, {r3-r10}
	stmia	r0!, {r3-r10}
	subs	r2, r2, #32
	bhs	1b
2:	add	r2, r2, #32
1:	subs	r2, r2, #4
	ldrhs	r3, [r1], #4
	strhs	r3, [r0], #4
	bhs	1b
	add	r2, r2, #4
.Lcopy_last_bytes:
1:	subs	r2, r2, #1
	ldrbhs	r3, [r1], #1
	strbhs	r3, [r0], #1
	bhs	1b
	pop	{r0, r4-r10, lr}
	bx	lr

@ The source lies r3 (1 to 3) bytes past a word: each destination word is the
@ top of one source word and the bottom of the next. Only words that hold
@ bytes of the source are read.
.Lcopy_shifted:
	bic	r1, r1, #3
	ldr	r4, [r1], #4
	mov	r9, r3, lsl #3
	rsb	r10, r9, #32
	subs	r2, r2, #16
	blo	2f
1:	ldmia	r1!, {r5-r8}
	mov	r4, r4, lsr r9
	orr	r4, r4, r5, lsl r10
	mov	r5, r5, lsr r9
	orr	r5, r5, r6, lsl r10
	mov	r6, r6, lsr r9
	orr	r6, r6, r7, lsl r10
	mov	r7, r7, lsr r9
	orr	r7, r7, r8, lsl r10
	stmia	r0!, {r4-r7}
	mov	r4, r8
	subs	r2, r2, #16
	bhs	1b
2:	add	r2, r2, #16
	@ Back to the byte after the last one copied.
	sub	r1, r1, #4
	add	r1, r1, r9, lsr #3
	b	.Lcopy_last_bytes

.Lcopy_small:
	mov	ip, r0
1:	subs	r2, r2, #1
	ldrbhs	r3, [r1], #1
	strbhs	r3, [ip], #1
	bhs	1b
	bx	lr
	.size memcpy, . - memcpy

@ void *memset(void *dst, int c, size_t n): returns dst.
	.global memset
	.type memset, %function
	.align 2
memset:
	mov	ip, r0
	and	r1, r1, #255
	orr	r1, r1, r1, lsl #8
	orr	r1, r1, r1, lsl #16
	cmp	r2, #16
	blo	.Lset_last_bytes
1:	tst	ip, #3
	strbne	r1, [ip], #1
	subne	r2, r2, #1
	bne	1b
	push	{r4, r5}
	mov	r3, r1
	mov	r4, r1
	mov	r5, r1
	subs	r2, r2, #32
	blo	2f
1:	stmia	ip!, {r1, r3, r4, r5}
	stmia	ip!, {r1, r3, r4, r5}
	subs	r2, r2, #32
	bhs	1b
2:	add	r2, r2, #32
	pop	{r4, r5}
1:	subs	r2, r2, #4
	strhs	r1, [ip], #4
	bhs	1b
	add	r2, r2, #4
.Lset_last_bytes:
1:	subs	r2, r2, #1
	strbhs	r1, [ip], #1
	bhs	1b
	bx	lr
	.size memset, . - memset

	.section .note.GNU-stack, "", %progbits
