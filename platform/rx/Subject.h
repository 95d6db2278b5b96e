#pragma once
// A stream of values: Publish calls every subscriber at once, in subscription order.
// Subjects may be process-wide and outlive every world: a subscription only holds handles to its owner.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/rx/Lifetime.h"
#include "platform/rx/Subscription.h"

namespace platform {

template <class T>
class Subject {
public:
    using Handler = std::function<void(const T&)>;

    Subject() : core_(std::make_shared<Core>()) {}
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    // Lasts until Dispose().
    Subscription Subscribe(Handler handler) { return Add(Lifetime(), std::move(handler)); }
    // Also ends when the owner's destruction is asked for; the owner is never called after that.
    Subscription Subscribe(SceneObject& owner, Handler handler) { return Add(Lifetime(owner), std::move(handler)); }
    Subscription Subscribe(Component& owner, Handler handler) { return Add(Lifetime(owner), std::move(handler)); }

    // Calls the subscribers there were when it began. One that ends meanwhile gets no further call;
    // one added meanwhile waits for the next publication. A handler may publish again (nested).
    void Publish(const T& value) {
        const std::shared_ptr<Core> keep = core_;  // a handler may destroy this subject
        keep->Publish(value);
    }

    std::size_t SubscriberCount() const { return core_->LiveCount(); }

private:
    struct Entry {
        std::uint64_t id;
        Lifetime lifetime;
        Handler handler;
        bool ended = false;
    };

    class Core final : public detail::SubjectCore {
    public:
        std::uint64_t Add(Lifetime lifetime, Handler handler) {
            const std::uint64_t id = nextId_++;
            // Entries live on the heap: adding one during a publication must not move the running handler.
            entries_.push_back(std::make_unique<Entry>(Entry{id, std::move(lifetime), std::move(handler)}));
            return id;
        }

        void Unsubscribe(std::uint64_t id) override {
            for (const auto& entry : entries_) {
                if (entry->id == id && !entry->ended) {
                    entry->ended = true;
                    dirty_ = true;
                }
            }
            Compact();
        }

        void Publish(const T& value) {
            ++publishing_;
            const std::size_t count = entries_.size();
            for (std::size_t i = 0; i < count; ++i) {
                Entry& entry = *entries_[i];
                if (entry.ended) continue;
                if (entry.lifetime.Over()) {
                    entry.ended = true;
                    dirty_ = true;
                    continue;
                }
                entry.handler(value);
            }
            --publishing_;
            Compact();
        }

        std::size_t LiveCount() const {
            return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const auto& entry) {
                return !entry->ended && !entry->lifetime.Over();
            }));
        }

    private:
        // Ended entries go only outside publications, so indices and running handlers stay put.
        void Compact() {
            if (publishing_ > 0 || !dirty_) return;
            std::erase_if(entries_, [](const auto& entry) { return entry->ended; });
            dirty_ = false;
        }

        std::vector<std::unique_ptr<Entry>> entries_;
        std::uint64_t nextId_ = 1;
        int publishing_ = 0;
        bool dirty_ = false;
    };

    Subscription Add(Lifetime lifetime, Handler handler) {
        if (!handler || lifetime.Over()) return {};
        const std::uint64_t id = core_->Add(std::move(lifetime), std::move(handler));
        return Subscription(core_, id);
    }

    std::shared_ptr<Core> core_;
};

}  // namespace platform
