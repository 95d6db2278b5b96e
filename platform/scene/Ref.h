#pragma once
// Handles to scene objects and components that read as empty once their target is destroyed.
#include <cstdint>
#include <type_traits>

namespace platform {

namespace detail {
// Shared by a target and every handle to it; the target clears `target` when it dies.
struct Anchor {
    void* target = nullptr;
    std::uint32_t refs = 0;
};
}  // namespace detail

// Base of everything a Ref can point at. Game thread only: the counts are not atomic.
class Referable {
public:
    Referable() = default;
    Referable(const Referable&) = delete;
    Referable& operator=(const Referable&) = delete;

    detail::Anchor* AcquireAnchor() const;
    static void ReleaseAnchor(detail::Anchor* anchor);

protected:
    ~Referable();
    // Handles read as empty from now on, even before the memory goes.
    void Orphan();

private:
    mutable detail::Anchor* anchor_ = nullptr;
    bool orphaned_ = false;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : anchor_(target ? Anchor(target) : nullptr) {}
    Ref(T& target) : anchor_(Anchor(&target)) {}
    Ref(const Ref& other) : anchor_(other.anchor_) { Retain(); }
    Ref(Ref&& other) noexcept : anchor_(other.anchor_) { other.anchor_ = nullptr; }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.get()) {}
    ~Ref() { Referable::ReleaseAnchor(anchor_); }

    Ref& operator=(const Ref& other) {
        if (anchor_ != other.anchor_) {
            Referable::ReleaseAnchor(anchor_);
            anchor_ = other.anchor_;
            Retain();
        }
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        if (this != &other) {
            Referable::ReleaseAnchor(anchor_);
            anchor_ = other.anchor_;
            other.anchor_ = nullptr;
        }
        return *this;
    }

    T* get() const {
        return anchor_ && anchor_->target ? static_cast<T*>(static_cast<Referable*>(anchor_->target)) : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { *this = Ref(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    static detail::Anchor* Anchor(T* target) {
        return static_cast<const Referable*>(target)->AcquireAnchor();
    }
    void Retain() {
        if (anchor_) ++anchor_->refs;
    }
    detail::Anchor* anchor_ = nullptr;
};

}  // namespace platform
