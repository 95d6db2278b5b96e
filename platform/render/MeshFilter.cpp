/*
 * Decides which mesh an object shows: one given in code, else the content mesh, else the
 * primitive. Resolve does this lazily and repeats it only when the primitive or asset name has
 * changed. Once mesh() or the sharedMesh setter has been used, the fields no longer matter.
 */
#include "platform/render/MeshFilter.h"

#include <map>
#include <mutex>

#include "platform/content/ComponentRegistry.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

const auto registered = ComponentType<MeshFilter>("MeshFilter");

// Every filter of one content mesh shares one Mesh, so they batch together and upload once.
std::shared_ptr<const Mesh> SharedFor(const std::shared_ptr<const MeshData>& data) {
    static std::mutex mutex;
    static std::map<const MeshData*, std::pair<std::shared_ptr<const MeshData>, std::shared_ptr<const Mesh>>> made;
    std::lock_guard lock(mutex);
    auto& slot = made[data.get()];
    // The slot also holds the MeshData, which keeps its address, the map's key, from being reused
    // by other data.
    if (!slot.second) slot = {data, Mesh::FromData(*data)};
    return slot.second;
}

}  // namespace

void MeshFilter::Reflect(FieldVisitor& v) {
    v.Field("primitive", primitive);
    v.Field("mesh", meshAsset);
}

void MeshFilter::Create() { Resolve(); }

void MeshFilter::Resolve() const {
    if (explicit_ || (resolved_ && resolvedPrimitive_ == primitive && resolvedAsset_ == meshAsset.name)) return;
    // Noted before loading, so a missing asset is logged once and not again on every query.
    resolved_ = true;
    resolvedPrimitive_ = primitive;
    resolvedAsset_ = meshAsset.name;
    if (!meshAsset.empty()) {
        auto data = MeshData::Load(meshAsset.name);
        if (data) {
            shared_ = SharedFor(data.value());
            return;
        }
        Log::Error(data.error().Message());
    }
    shared_ = Primitive(primitive);
}

const Mesh* MeshFilter::sharedMesh() const {
    Resolve();
    return shared_.get();
}

void MeshFilter::sharedMesh(std::shared_ptr<const Mesh> mesh) {
    explicit_ = true;
    own_.reset();
    shared_ = std::move(mesh);
}

// Copies the current mesh on the first call. shared_ then points to the same copy, so sharedMesh()
// returns the edited mesh; callers still have to call Changed() after editing its lists.
Mesh& MeshFilter::mesh() {
    Resolve();
    if (!own_) {
        own_ = shared_ ? std::make_shared<Mesh>(*shared_) : std::make_shared<Mesh>();
        shared_ = own_;
        explicit_ = true;
    }
    return *own_;
}

}  // namespace platform
