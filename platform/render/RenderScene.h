#pragma once
// What a world has to draw: the renderers, lights, cameras and effects that are active now.
// Components enter when they activate and leave when they deactivate, so drawing never walks
// the hierarchy. world.Service<RenderScene>() reaches it, with or without a renderer.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

class World;
class Camera;
class MeshRenderer;
class Light;
class RenderSettings;
class SpriteRenderer;
class LineRenderer;
class ParticleSystem;
class PostProcessVolume;
class Outline;
class VirtualCamera;

// Components of one kind that are switched on, in the order they were switched on. One going off
// leaves a hole the walk skips, so neither switch searches or shifts a list of thousands; the
// holes are packed away once they outnumber the live ones. Each item keeps its place in `slot`.
template <class T>
class RenderList {
public:
    static constexpr std::size_t kNone = ~std::size_t{0};

    class iterator {
    public:
        iterator(const RenderList* list, std::size_t at) : list_(list), at_(at) { Skip(); }
        T* operator*() const { return list_->entries_[at_].item; }
        iterator& operator++() {
            ++at_;
            Skip();
            return *this;
        }
        bool operator==(const iterator& o) const { return at_ == o.at_; }

    private:
        void Skip() {
            while (at_ < list_->entries_.size() && !list_->entries_[at_].item) ++at_;
        }
        const RenderList* list_;
        std::size_t at_;
    };

    void Add(T* item, std::size_t& slot) {
        if (slot != kNone) return;
        slot = entries_.size();
        entries_.push_back({item, &slot});
        ++live_;
    }
    void Remove(std::size_t& slot) {
        if (slot == kNone) return;
        entries_[slot] = {nullptr, nullptr};
        slot = kNone;
        --live_;
        if (entries_.size() - live_ > std::max<std::size_t>(live_, 64)) Pack();
    }
    iterator begin() const { return iterator(this, 0); }
    iterator end() const { return iterator(this, entries_.size()); }
    std::size_t size() const { return live_; }
    bool empty() const { return live_ == 0; }

private:
    struct Entry {
        T* item;
        std::size_t* slot;
    };
    void Pack() {
        std::size_t kept = 0;
        for (const Entry& entry : entries_) {
            if (!entry.item) continue;
            *entry.slot = kept;
            entries_[kept++] = entry;
        }
        entries_.resize(kept);
    }
    std::vector<Entry> entries_;
    std::size_t live_ = 0;
};

class RenderScene {
public:
    explicit RenderScene(World&) {}

    std::vector<Camera*> cameras;
    RenderList<MeshRenderer> meshRenderers;
    std::vector<Light*> lights;
    std::vector<RenderSettings*> settings;
    std::vector<SpriteRenderer*> sprites;
    std::vector<LineRenderer*> lines;
    std::vector<ParticleSystem*> particleSystems;
    std::vector<PostProcessVolume*> volumes;
    std::vector<Outline*> outlines;
    std::vector<VirtualCamera*> virtualCameras;

    template <class T>
    static void Add(std::vector<T*>& list, T* item) {
        if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
    }
    template <class T>
    static void Remove(std::vector<T*>& list, T* item) {
        std::erase(list, item);
    }
    // Counts activations, so the newest of equals can win (virtual cameras).
    std::uint64_t NextStamp() { return ++stamp_; }

private:
    std::uint64_t stamp_ = 0;
};

}  // namespace platform
