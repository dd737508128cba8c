// The real-mode PC as the DOS services see it: software interrupts with
// their registers, I/O ports, memory outside the program's own segment, and
// the halt that sleeps until the next interrupt.
#pragma once
#include <cstdint>

struct Registers {
    uint32_t eax = 0;
    uint32_t ebx = 0;
    uint32_t ecx = 0;
    uint32_t edx = 0;
    uint32_t esi = 0;
    uint32_t edi = 0;
    bool carry = false;  // DOS reports a failure with the carry flag
    bool zero = false;   // INT 16h reports an empty key buffer with it
};

inline uint8_t low_byte(uint32_t value) { return static_cast<uint8_t>(value & 0xFF); }
inline uint8_t high_byte(uint32_t value) { return static_cast<uint8_t>((value >> 8) & 0xFF); }
inline uint16_t low_word(uint32_t value) { return static_cast<uint16_t>(value & 0xFFFF); }
inline uint32_t word_of(uint8_t high, uint8_t low) { return (uint32_t{high} << 8) | low; }

// A pointer in the program's segment as the 16-bit offset DOS takes in DX.
inline uint32_t near_offset(const void* pointer) {
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(pointer)) & 0xFFFF;
}

// Every register a BIOS or DOS call could touch is handed over whole: an
// old BIOS may change the upper halves, or BP, and the compiler must not
// keep anything of its own there across the call.
template <uint8_t VECTOR>
inline void call_interrupt(Registers& r) {
    asm volatile(
        "pushl %%ebp\n\t"
        "int %[vector]\n\t"
        "popl %%ebp"
        : "+a"(r.eax), "+b"(r.ebx), "+c"(r.ecx), "+d"(r.edx), "+S"(r.esi), "+D"(r.edi), "=@ccc"(r.carry),
          "=@ccz"(r.zero)
        : [vector] "i"(VECTOR)
        : "memory");
}

inline void port_out(uint16_t port, uint8_t value) {
    asm volatile("outb %b0, %w1" : : "a"(value), "Nd"(port));
}

inline uint8_t port_in(uint16_t port) {
    uint8_t value;
    asm volatile("inb %w1, %b0" : "=a"(value) : "Nd"(port));
    return value;
}

// Bytes of another segment, reached through FS, which the compiled code
// never uses itself.
inline void far_write(uint16_t segment, uint16_t offset, uint8_t value) {
    asm volatile("movw %w0, %%fs\n\tmovb %b1, %%fs:(%k2)"
                 :
                 : "r"(segment), "q"(value), "r"(uint32_t{offset})
                 : "memory");
}

inline uint8_t far_read(uint16_t segment, uint16_t offset) {
    uint8_t value;
    asm volatile("movw %w1, %%fs\n\tmovb %%fs:(%k2), %b0"
                 : "=q"(value)
                 : "r"(segment), "r"(uint32_t{offset})
                 : "memory");
    return value;
}

inline uint32_t far_read_dword(uint16_t segment, uint16_t offset) {
    uint32_t value;
    asm volatile("movw %w1, %%fs\n\tmovl %%fs:(%k2), %0"
                 : "=r"(value)
                 : "r"(segment), "r"(uint32_t{offset})
                 : "memory");
    return value;
}

// Sleeps until the next interrupt: the timer's tick, at the latest 55 ms
// away, or a key.
inline void halt_until_interrupt() { asm volatile("sti\n\thlt" : : : "memory"); }

// The program's own segment (CS = DS = ES = SS).
inline uint16_t program_segment() {
    uint16_t segment;
    asm volatile("movw %%ds, %w0" : "=r"(segment));
    return segment;
}

// A DOS call whose DS:DX names memory in another segment (a read or write
// of the installer's buffer). The segment goes through FS before anything
// is pushed, since the compiler may address it relative to the stack.
inline void call_dos_with_ds(Registers& r, uint16_t segment) {
    asm volatile(
        "movw %[segment], %%fs\n\t"
        "pushl %%ebp\n\t"
        "pushw %%ds\n\t"
        "pushw %%fs\n\t"
        "popw %%ds\n\t"
        "int $0x21\n\t"
        "popw %%ds\n\t"
        "popl %%ebp"
        : "+a"(r.eax), "+b"(r.ebx), "+c"(r.ecx), "+d"(r.edx), "+S"(r.esi), "+D"(r.edi), "=@ccc"(r.carry),
          "=@ccz"(r.zero)
        : [segment] "m"(segment)
        : "memory");
}
