// Objects and buffers the program owns. A failed allocation is a fatal error (code 101)
// instead of an exception.
#pragma once

#include <memory>
#include <new>

#include "ui/fatal_error.h"

namespace arbelune {

template <typename T, typename... Args>
std::unique_ptr<T> make_owned(Args&&... args) {
    std::unique_ptr<T> object(new (std::nothrow) T(std::forward<Args>(args)...));
    if (!object) fatal_error(kNotEnoughMemory);
    return object;
}

// A zeroed buffer of bytes.
inline std::unique_ptr<uint8_t[]> make_buffer(size_t bytes) {
    std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[bytes]());
    if (!buffer) fatal_error(kNotEnoughMemory);
    return buffer;
}

}  // namespace arbelune
