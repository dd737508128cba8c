// The few C library functions the compiler calls on its own (structure
// copies and clears) or the code names, for programs built without one.
#include <cstddef>
#include <cstdint>

extern "C" {

// Byte-by-byte memory and string primitives. The rep instructions need the direction flag clear
// and ES equal to DS; a count of 0 touches nothing.
void* memcpy(void* destination, const void* source, size_t count) {
    auto* to = static_cast<uint8_t*>(destination);
    const auto* from = static_cast<const uint8_t*>(source);
    asm volatile("rep movsb" : "+D"(to), "+S"(from), "+c"(count) : : "memory");
    return destination;
}

void* memmove(void* destination, const void* source, size_t count) {
    auto* to = static_cast<uint8_t*>(destination);
    const auto* from = static_cast<const uint8_t*>(source);
    // The ascending memcpy is right when the destination is lower or past the source's end.
    // Otherwise copying starts at the end: moving 4 bytes up by 2, byte 3 goes first, before byte
    // 1 lands on it.
    if (to <= from || to >= from + count) return memcpy(destination, source, count);
    while (count-- > 0) to[count] = from[count];
    return destination;
}

void* memset(void* destination, int value, size_t count) {
    auto* to = static_cast<uint8_t*>(destination);
    // Stores AL, so only the low byte of value counts.
    asm volatile("rep stosb" : "+D"(to), "+c"(count) : "a"(value) : "memory");
    return destination;
}

int memcmp(const void* a, const void* b, size_t count) {
    const auto* x = static_cast<const uint8_t*>(a);
    const auto* y = static_cast<const uint8_t*>(b);
    for (size_t i = 0; i < count; ++i) {
        // Compared unsigned: 0x80 ranks above 0x7F.
        if (x[i] != y[i]) return x[i] < y[i] ? -1 : 1;
    }
    return 0;
}

size_t strlen(const char* text) {
    size_t length = 0;
    while (text[length] != 0) ++length;
    return length;
}
}
