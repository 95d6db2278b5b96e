#pragma once
// What the UI hands the renderer each frame: textured, coloured triangles in screen pixels
// (origin top left, y down), drawn after the 3D scene in the order given, plus world-space
// lists (3D text labels) drawn blended with the transparent objects.
// Sources register with the world's overlay; the renderer (or a test) asks for a build once per frame.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/Image.h"

namespace platform {

class World;

struct UiVertex {
    Vec2 position;  // screen pixels, or local units for a world-space list
    Vec2 uv;
    std::uint32_t rgba = 0xffffffffu;  // r in the lowest byte
};

struct UiDrawCommand {
    const Image* texture = nullptr;  // nullptr: plain white
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    Vec4 clip{0, 0, 0, 0};  // x, y, width, height in pixels; width 0 means no clip
};

struct UiDrawList {
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<UiDrawCommand> commands;

    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
};

// A world-space list: local positions mapped through `model` (x right, y up in the label's plane).
struct UiWorldList {
    Mat4 model{1.0f};
    UiDrawList list;
};

// One frame's lists; world lists are reused from frame to frame so a warm frame allocates nothing.
class UiFrame {
public:
    UiDrawList& screen() { return screen_; }
    const UiDrawList& screen() const { return screen_; }

    UiDrawList& NewWorldList(const Mat4& model) {
        if (worldCount_ == world_.size()) world_.emplace_back();
        UiWorldList& next = world_[worldCount_++];
        next.model = model;
        next.list.Clear();
        return next.list;
    }
    std::size_t worldCount() const { return worldCount_; }
    const UiWorldList& world(std::size_t i) const { return world_[i]; }

    void Clear() {
        screen_.Clear();
        worldCount_ = 0;
    }

private:
    UiDrawList screen_;
    std::vector<UiWorldList> world_;
    std::size_t worldCount_ = 0;
};

class UiSource {
public:
    virtual ~UiSource() = default;
    // Lower orders draw first (further back).
    virtual int UiSortOrder() const { return 0; }
    // Appends this source's triangles for a screen of `screenSize` pixels.
    virtual void BuildUi(UiFrame& frame, Vec2 screenSize) = 0;
};

// The world's UI sources; world.Service<UiOverlay>() reaches it.
class UiOverlay {
public:
    explicit UiOverlay(World&) {}

    void Add(UiSource& source) { sources_.push_back(&source); }
    void Remove(UiSource& source) { std::erase(sources_, &source); }

    // Rebuilds the frame from every source, lowest order first.
    const UiFrame& Build(Vec2 screenSize) {
        frame_.Clear();
        // Insertion sort: stable, in place (std::stable_sort takes a buffer every frame), and the
        // list is short and nearly always sorted already.
        for (std::size_t i = 1; i < sources_.size(); ++i) {
            UiSource* moving = sources_[i];
            std::size_t j = i;
            for (; j > 0 && moving->UiSortOrder() < sources_[j - 1]->UiSortOrder(); --j) sources_[j] = sources_[j - 1];
            sources_[j] = moving;
        }
        for (UiSource* source : sources_) source->BuildUi(frame_, screenSize);
        return frame_;
    }
    const UiFrame& frame() const { return frame_; }

private:
    std::vector<UiSource*> sources_;
    UiFrame frame_;
};

}  // namespace platform
