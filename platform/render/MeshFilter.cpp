#include "platform/render/MeshFilter.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

const auto registered = ComponentType<MeshFilter>("MeshFilter");

}  // namespace

void MeshFilter::Reflect(FieldVisitor& v) {
    v.Field("primitive", primitive);
    v.Field("mesh", meshAsset);
}

void MeshFilter::Create() { Resolve(); }

void MeshFilter::Resolve() const {
    if (resolved_) return;
    resolved_ = true;
    if (!meshAsset.empty()) {
        auto data = MeshData::Load(meshAsset.name);
        if (data) {
            shared_ = Mesh::FromData(*data.value());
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
    resolved_ = true;
    own_.reset();
    shared_ = std::move(mesh);
}

Mesh& MeshFilter::mesh() {
    Resolve();
    if (!own_) {
        own_ = shared_ ? std::make_shared<Mesh>(*shared_) : std::make_shared<Mesh>();
        shared_ = own_;
    }
    return *own_;
}

}  // namespace platform
