@ What the console cannot run, for scripts/check-gp2x-binary.sh to refuse:
@ ARMv5TE code, the new ABI's system call and a call 2.4 never had.
	.arch armv5te
	.syntax unified
	.arm
	.text
	.global _start
_start:
	clz	r0, r1
	mov	r7, #1
	svc	#0
	swi	#0x900000 + 248		@ exit_group
