#pragma once
// A first-in first-out queue on one growing ring of slots: once it has grown to its peak length,
// pushing and popping allocate nothing (std::deque frees and takes blocks as it goes).
#include <cstddef>
#include <utility>
#include <vector>

namespace gyre {

template <class T>
class FifoQueue {
public:
    bool empty() const { return count_ == 0; }
    std::size_t size() const { return count_; }
    std::size_t capacity() const { return slots_.size(); }

    void push(T value) {
        if (count_ == slots_.size()) Grow();
        slots_[(head_ + count_) % slots_.size()] = std::move(value);
        ++count_;
    }
    // The oldest entry; the queue must not be empty.
    T& front() { return slots_[head_]; }
    const T& front() const { return slots_[head_]; }
    T pop() {
        T value = std::move(slots_[head_]);
        slots_[head_] = T{};
        head_ = (head_ + 1) % slots_.size();
        --count_;
        return value;
    }
    // Entry i from the oldest.
    const T& operator[](std::size_t i) const { return slots_[(head_ + i) % slots_.size()]; }
    void clear() {
        while (!empty()) pop();
    }

private:
    void Grow() {
        std::vector<T> bigger(slots_.empty() ? 8 : slots_.size() * 2);
        for (std::size_t i = 0; i < count_; ++i) bigger[i] = std::move(slots_[(head_ + i) % slots_.size()]);
        slots_ = std::move(bigger);
        head_ = 0;
    }

    std::vector<T> slots_;
    std::size_t head_ = 0;
    std::size_t count_ = 0;
};

}  // namespace gyre
