#pragma once
// A handle to one subscription of a subject; Dispose() ends it. Dropping the handle does not.
#include <cstdint>
#include <memory>

namespace platform {

namespace detail {
// What a subscription needs of its subject, whatever the subject's value type.
class SubjectCore {
public:
    virtual ~SubjectCore() = default;
    virtual void Unsubscribe(std::uint64_t id) = 0;
};
}  // namespace detail

class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::SubjectCore> subject, std::uint64_t id)
        : subject_(std::move(subject)), id_(id) {}

    // Ends the subscription; safe during a publication, twice, or after the subject is gone.
    void Dispose();

private:
    std::weak_ptr<detail::SubjectCore> subject_;
    std::uint64_t id_ = 0;
};

}  // namespace platform
