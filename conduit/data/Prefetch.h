#pragma once

#include <cstddef>

namespace tambrell {

// Asks for the cache lines of `size` bytes at `bytes` ahead of their use. Loops that visit
// objects in an order other than the one they lie in memory would otherwise wait for each.
inline void prefetch(const void* bytes, std::size_t size) {
#if defined(__GNUC__)
    const char* first = static_cast<const char*>(bytes);
    for (std::size_t offset = 0; offset < size; offset += 64) {
        __builtin_prefetch(first + offset);
    }
#else
    static_cast<void>(bytes);
    static_cast<void>(size);
#endif
}

}  // namespace tambrell
