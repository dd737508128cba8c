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
        # Code, data and stack share the segment: the stack needs room above
        # the zeroed data, or the program would overwrite itself.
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

no_memory:
        movw    $no_memory_text, %dx
        movb    $0x09, %ah
        int     $0x21
        movw    $0x4c01, %ax
        int     $0x21

        .section .rodata
no_memory_text:
        .ascii  "There is not enough memory for the program to run\r\n$"
