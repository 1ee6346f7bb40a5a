@ A toy ARMv4T program for the instruction counter. Each frame begins with a
@ call to toy::frameMarker() and runs a branchy loop whose length comes from a
@ table, then a Thumb countdown, so that blocks repeat and both instruction sets
@ are seen. It writes one line to standard output and to standard error, and exits.
@ With one argument it first starts a second thread that calls the marker over
@ and over while the frames run; with two or more it exits with status 1.
    .syntax unified
    .text
    .arm
    .global _start
_start:
    ldr r7, [sp]                @ argc
    cmp r7, #2
    bleq start_spinner
    adr r5, loop_lengths
next_frame:
    bl _ZN3toy11frameMarkerEv
    ldr r4, [r5], #4
    cmp r4, #0
    beq finish
loop:                           @ odd r4 takes 5 instructions, even r4 takes 6
    tst r4, #1
    bne odd
    add r0, r0, #2
    b counted
odd:
    add r0, r0, #1
counted:
    subs r4, r4, #1
    bne loop
    adr r3, thumb_countdown + 1
    mov lr, pc
    bx r3
    b next_frame
finish:
    mov r0, #1                  @ standard output
    adr r1, message
    mov r2, #message_end - message
    swi 0x900004                @ write
    mov r0, #2                  @ standard error
    adr r1, message
    mov r2, #message_end - message
    swi 0x900004
    cmp r7, #2
    movls r0, #0
    movhi r0, #1
    swi 0x9000f8                @ exit_group, which ends the second thread too

    .global _ZN3toy11frameMarkerEv
    .type _ZN3toy11frameMarkerEv, %function
_ZN3toy11frameMarkerEv:         @ 8 instructions; its first one is no loop target
    mov r1, #3
1:  subs r1, r1, #1
    bne 1b
    bx lr

@ Returns once the new thread has entered the marker, so that it runs during
@ the frames.
start_spinner:
    mov r6, lr
    ldr r0, =0x50f00            @ CLONE_VM|FS|FILES|SIGHAND|THREAD|SYSVSEM
    ldr r1, =spinner_stack_top
    mov r2, #0
    mov r3, #0
    mov r4, #0
    swi 0x900078                @ clone
    cmp r0, #0
    beq spin
    ldr r1, =spinner_started
1:  ldr r0, [r1]
    cmp r0, #0
    beq 1b
    bx r6
spin:
    bl _ZN3toy11frameMarkerEv
    ldr r1, =spinner_started
    str r1, [r1]
    b spin

    .thumb
    .thumb_func
thumb_countdown:                @ 10 instructions
    movs r2, #4
2:  subs r2, #1
    bne 2b
    bx lr

    .arm
    .align 2
    .ltorg
loop_lengths:                   @ one frame each; 0 ends the program
    .word 1, 2, 7, 64, 10, 3, 0
message:
    .ascii "toy done\n"
message_end:

    .bss
    .align 3
spinner_started:
    .word 0
    .space 256
spinner_stack_top:
