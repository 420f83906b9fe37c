// A read-only view of numbers the caller holds: a pointer and a count. The statistics take
// their inputs this way, so a caller passes a vector, an array or a part of its own table
// without copying it into a new vector first.
#pragma once

#include <cstddef>
#include <vector>

namespace experiments {

template <typename T>
class Span {
public:
    constexpr Span() = default;
    // Implicit from a vector and an array, so callers pass them as they are.
    constexpr Span(const T* data, size_t size) : data_(data), size_(size) {}
    Span(const std::vector<T>& values) : data_(values.data()), size_(values.size()) {}
    template <size_t N>
    constexpr Span(const T (&values)[N]) : data_(values), size_(N) {}

    constexpr const T* begin() const { return data_; }
    constexpr const T* end() const { return data_ + size_; }
    constexpr size_t size() const { return size_; }
    constexpr bool empty() const { return size_ == 0; }
    constexpr const T& operator[](size_t i) const { return data_[i]; }

private:
    const T* data_ = nullptr;
    size_t size_ = 0;
};

}  // namespace experiments
