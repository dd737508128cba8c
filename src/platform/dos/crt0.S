# The first instructions of every DOS program built here. DOS has loaded the
# flat image at offset 100h of one segment, with CS = DS = ES = SS = the
# segment of the program's PSP and SP at the top of that segment. The C++
# code is 32-bit code running in real mode (.code16gcc): it addresses memory
# through the full ESP and keeps ES equal to DS for its string instructions.
        .code16
        .section .start, "ax"
        .globl _start
_start:
        cld
        # A 386 or later, told apart by the flags' top four bits, in code an
        # 8088 runs: an 8088 or 8086 keeps them all set, a 286 in real mode
        # keeps them all clear. On either the first 32-bit instruction
        # would hang the machine or run astray.
        pushfw
        popw    %cx
        movw    %cx, %ax
        andw    $0x0fff, %ax
        pushw   %ax
        popfw
        pushfw
        popw    %ax
        andw    $0xf000, %ax
        cmpw    $0xf000, %ax
        je      old_processor
        movw    %cx, %ax
        orw     $0xf000, %ax
        pushw   %ax
        popfw
        pushfw
        popw    %ax
        pushw   %cx
        popfw
        testw   $0xf000, %ax
        jz      old_processor

        # The memory DOS gave the program ends below the segment PSP:0002
        # names, whatever SP says (DOS sets FFFEh for a flat image even in a
        # smaller block). A block under 64 KB puts the top of the stack at
        # its end; code, data and stack share the segment, so the stack
        # needs room above the zeroed data, or the program would overwrite
        # itself.
        movw    0x02, %ax
        movw    %cs, %bx
        subw    %bx, %ax
        cmpw    $0x1000, %ax
        jae     whole_segment
        shlw    $4, %ax
        movw    %ax, %sp
whole_segment:
        cmpw    $__stack_floor, %sp
        jb      no_memory
        # The upper half of ESP is whatever the last program left there.
        movzwl  %sp, %esp
        xorl    %ebp, %ebp
        movw    $__bss_start, %di
        movw    $__bss_end, %cx
        subw    %di, %cx
        xorb    %al, %al
        rep stosb
        # A program loaded this way owns all free memory; keep one 64 KB
        # segment and give the rest back, so that memory can be asked for.
        movb    $0x4a, %ah
        movw    $0x1000, %bx
        int     $0x21
        calll   dos_start
        # dos_start never returns; should it, end the program all the same.
        movw    $0x4c01, %ax
        int     $0x21

old_processor:
        movw    $old_processor_text, %dx
        jmp     say_and_end
no_memory:
        movw    $no_memory_text, %dx
say_and_end:
        movb    $0x09, %ah
        int     $0x21
        movw    $0x4c01, %ax
        int     $0x21

# Ctrl+C and Ctrl+Break (INT 23h): returning with IRET tells DOS to go on
# with the call it was in, so nothing ends the program behind its back.
        .globl  ignore_break
ignore_break:
        iret

# A critical error (INT 24h: a drive not ready, a write-protected disk, a
# disk error): "Fail" (AL = 3), so the DOS call returns an error that the
# program handles, with no "Abort, Retry, Fail?" over its screen.
        .globl  fail_critical_error
fail_critical_error:
        movb    $3, %al
        iret

        .section .rodata
no_memory_text:
        .ascii  "There is not enough memory for the program to run\r\n$"
old_processor_text:
        .ascii  "This program needs a 386 or later processor\r\n$"
