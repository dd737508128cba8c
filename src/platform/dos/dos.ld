/* One segment for a DOS program without an MZ header: the image starts at
   offset 100h, after the PSP; code, constant tables and initialized data are
   in the file; the zeroed data follows them in memory only, and the stack
   grows down from the top of the segment towards it. */
OUTPUT_FORMAT(elf32-i386)
OUTPUT_ARCH(i386)
ENTRY(_start)

/* The least stack the program starts with; the search's recursion needs
   a few kilobytes. */
STACK_RESERVE = 0x2000;

SECTIONS
{
    . = 0x100;
    .text : {
        KEEP(*(.start))
        *(.text .text.*)
    }
    .rodata : {
        *(.rodata .rodata.*)
    }
    .data : {
        *(.data .data.*)
        . = ALIGN(4);
        __init_array_start = .;
        KEEP(*(SORT(.init_array.*)))
        KEEP(*(.init_array))
        __init_array_end = .;
    }
    __image_end = .;
    .bss (NOLOAD) : {
        . = ALIGN(4);
        __bss_start = .;
        *(.bss .bss.*)
        *(COMMON)
        . = ALIGN(4);
        __bss_end = .;
    }
    __stack_floor = __bss_end + STACK_RESERVE;
    ASSERT(__stack_floor <= 0xFFF0, "the program does not fit in one 64 KB segment")

    /DISCARD/ : {
        *(.comment) *(.note*) *(.eh_frame*) *(.gnu*) *(.fini_array*) *(.ctors) *(.dtors)
    }
}
