// Memory for a program that needs more than its fixed data: blocks from the
// free part of the program's own segment, above its zeroed data and below
// the stack. DOS's function 48h would give memory outside the segment, but
// the C++ code's pointers are offsets in the program's one segment and
// cannot reach it. Blocks are never given back; the program's end frees them.
#include "platform/pc/pc_memory.h"

#include "bios.h"

extern "C" uint8_t __bss_end[];

namespace {

// Kept free below the stack as it is at the call: what the caller's deeper
// calls and the interrupts that come meanwhile push.
constexpr uint32_t STACK_MARGIN = 0x800;

uint32_t next_free = 0;

uint32_t stack_pointer() {
    uint32_t pointer;
    asm volatile("movl %%esp, %0" : "=r"(pointer));
    return pointer & 0xFFFF;
}

}  // namespace

void* memory_allocate(uint32_t length) {
    if (next_free == 0) next_free = near_offset(__bss_end);
    const uint32_t stack = stack_pointer();
    const uint32_t top = stack > STACK_MARGIN ? stack - STACK_MARGIN : 0;
    if (next_free > top || length > top - next_free) return nullptr;
    // Blocks start at even offsets, for word moves.
    const uint32_t size = ((length > 0 ? length : 1) + 1) & ~uint32_t{1};
    if (size > top - next_free) return nullptr;
    const uint32_t block = next_free;
    next_free += size;
    return reinterpret_cast<void*>(static_cast<uintptr_t>(block));
}
