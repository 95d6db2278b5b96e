#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

class btPersistentManifold;

namespace platform {
class Collider;
}

namespace platform::physics_detail {

// A pair of colliders that has or had manifolds, kept while one is alive. The manifolds carry the
// index of their pair, so a step reads what the pair was in the step before without looking it up:
// a pair of sleepers costs one read.
struct alignas(64) ContactPair {
    std::uint64_t a = 0, b = 0;  // collider sequences, a < b
    Collider* first = nullptr;
    Collider* second = nullptr;
    const btPersistentManifold* manifold = nullptr;  // the first with contact points in the step seen
    std::uint32_t seen = 0;  // the last step it had contact points
    std::uint32_t manifolds = 0;  // alive ones between these colliders
    bool firstIsBody0 = false;
    bool touching = false;
    bool known = false;  // a contact already in the step before
};

// The pairs by their colliders, for a manifold made anew between colliders that already have a
// pair (a second manifold, or a body back in the world in the same step). Open addressing over
// indices into the pairs; pairs no manifold holds any more leave at the end of a step.
class ContactPairs {
public:
    ContactPair& operator[](std::size_t i) { return pairs_[i]; }
    const ContactPair& operator[](std::size_t i) const { return pairs_[i]; }

    // The index of the pair of these colliders, made if there is none; one manifold more holds it.
    std::size_t Hold(Collider* first, Collider* second, std::uint64_t a, std::uint64_t b, bool firstIsBody0) {
        if ((count_ + 1) * 2 > slots_.size()) Grow();
        std::size_t at = Home(a, b);
        for (; slots_[at] != 0; at = (at + 1) & mask_) {
            ContactPair& p = pairs_[slots_[at] - 1];
            if (p.a == a && p.b == b) {
                ++p.manifolds;
                return slots_[at] - 1;
            }
        }
        std::size_t index;
        if (free_.empty()) {
            index = pairs_.size();
            pairs_.emplace_back();
        } else {
            index = free_.back();
            free_.pop_back();
        }
        ContactPair& p = pairs_[index];
        p = ContactPair{};
        p.a = a;
        p.b = b;
        p.first = first;
        p.second = second;
        p.firstIsBody0 = firstIsBody0;
        p.manifolds = 1;
        slots_[at] = static_cast<std::uint32_t>(index + 1);
        ++count_;
        return index;
    }
    // A manifold that held the pair is gone; the pair stays until the end of the step, for one
    // made anew between the same colliders.
    void Release(std::size_t index) {
        if (--pairs_[index].manifolds == 0) unheld_.push_back(index);
    }
    // Drops the pairs no manifold holds.
    void Sweep() {
        for (const std::size_t index : unheld_) {
            if (pairs_[index].manifolds != 0 || pairs_[index].first == nullptr) continue;
            Erase(index);
        }
        unheld_.clear();
    }
    std::size_t Size() const { return count_; }

private:
    std::size_t Home(std::uint64_t a, std::uint64_t b) const {
        const std::uint64_t h = a * 0x9E3779B97F4A7C15ull ^ (b + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
        return static_cast<std::size_t>(h ^ (h >> 29)) & mask_;
    }
    void Erase(std::size_t index) {
        ContactPair& gone = pairs_[index];
        std::size_t at = Home(gone.a, gone.b);
        while (slots_[at] != index + 1) at = (at + 1) & mask_;
        // Linear probing: move back what would not be found past the hole.
        for (std::size_t next = (at + 1) & mask_; slots_[next] != 0; next = (next + 1) & mask_) {
            const ContactPair& p = pairs_[slots_[next] - 1];
            const std::size_t home = Home(p.a, p.b);
            if (((next - home) & mask_) >= ((next - at) & mask_)) {
                slots_[at] = slots_[next];
                at = next;
            }
        }
        slots_[at] = 0;
        gone = ContactPair{};
        free_.push_back(index);
        --count_;
    }
    void Grow() {
        const std::size_t size = slots_.empty() ? 1024 : slots_.size() * 2;
        slots_.assign(size, 0);
        mask_ = size - 1;
        for (std::size_t i = 0; i < pairs_.size(); ++i) {
            if (pairs_[i].first == nullptr) continue;
            std::size_t at = Home(pairs_[i].a, pairs_[i].b);
            while (slots_[at] != 0) at = (at + 1) & mask_;
            slots_[at] = static_cast<std::uint32_t>(i + 1);
        }
    }

    std::vector<ContactPair> pairs_;
    std::vector<std::uint32_t> slots_;  // index + 1, 0 for none
    std::size_t mask_ = 0;
    std::size_t count_ = 0;
    std::vector<std::size_t> free_;
    std::vector<std::size_t> unheld_;
};

}  // namespace platform::physics_detail
