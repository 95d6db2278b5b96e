#pragma once
// Drives a shader value of its object's renderer through the renderer's own property block,
// leaving the shared material alone.
#include <string>

#include "platform/render/MeshRenderer.h"
#include "tween/TwoStateTween.h"

namespace gyre {

// Float writes x alone as a float; Color and Vector both write all four as a colour.
enum class MPBValueType { Float = 0, Color = 1, Vector = 2 };

class TweenMPB : public TwoStateTween<platform::Vec4> {
public:
    using Contract = TwoStateTween<platform::Vec4>;
    // The colour the drawing itself uses.
    static constexpr const char* kColorProperty = platform::MaterialPropertyBlock::kColorName;

    std::string valueName = kColorProperty;
    MPBValueType valueType = MPBValueType::Color;

    TweenMPB();
    void Reflect(platform::FieldVisitor& v) override;
    const platform::MaterialPropertyBlock& block() const { return block_; }

protected:
    void Create() override;
    void Write(const platform::Vec4& value) override;
    void InComplete() override;

private:
    platform::Ref<platform::MeshRenderer> renderer_;
    platform::MaterialPropertyBlock block_;
};

}  // namespace gyre

template <>
struct platform::EnumNames<gyre::MPBValueType> {
    static constexpr std::array<EnumEntry, 3> entries{{{"Float", 0}, {"Color", 1}, {"Vector", 2}}};
};
