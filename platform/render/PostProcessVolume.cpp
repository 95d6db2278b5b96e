/*
 * Keeps the active volumes in the world's RenderScene list and folds them into one colour grade on
 * demand. Activation and deactivation maintain the list; Combined starts from the neutral grade,
 * so a world without active volumes gets a grade that changes nothing.
 */
#include "platform/render/PostProcessVolume.h"

#include <algorithm>

#include "platform/content/ComponentRegistry.h"
#include "platform/render/RenderScene.h"
#include "platform/scene/World.h"

namespace platform {
namespace {

const auto registered = ComponentType<PostProcessVolume>("PostProcessVolume");

float Mix(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

// Filter, saturation and contrast multiply up while vignette adds: saturation 0.5 at weight 0.5 is
// a factor of 0.75, and a second such volume brings it to 0.5625. Filter alpha stays 1.
void ColorGrade::Blend(const ColorGrade& s, float weight) {
    const float w = std::clamp(weight, 0.0f, 1.0f);
    filter = {filter.r * Mix(1, s.filter.r, w), filter.g * Mix(1, s.filter.g, w), filter.b * Mix(1, s.filter.b, w), 1};
    saturation *= Mix(1, s.saturation, w);
    contrast *= Mix(1, s.contrast, w);
    vignette = std::clamp(vignette + s.vignette * w, 0.0f, 1.0f);
}

void PostProcessVolume::Reflect(FieldVisitor& v) {
    v.Field("weight", weight);
    v.Field("colorFilter", settings.filter);
    v.Field("saturation", settings.saturation);
    v.Field("contrast", settings.contrast);
    v.Field("vignette", settings.vignette);
}

ColorGrade PostProcessVolume::Combined(World& world) {
    ColorGrade grade;
    for (const PostProcessVolume* volume : world.Service<RenderScene>().volumes) grade.Blend(volume->settings, volume->weight);
    return grade;
}

void PostProcessVolume::OnActivate() { RenderScene::Add(world().Service<RenderScene>().volumes, this); }
void PostProcessVolume::OnDeactivate() { RenderScene::Remove(world().Service<RenderScene>().volumes, this); }

}  // namespace platform
