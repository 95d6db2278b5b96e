#pragma once
// What a world has to draw: the renderers, lights, cameras and effects that are active now.
// Components enter when they activate and leave when they deactivate, so drawing never walks
// the hierarchy. world.Service<RenderScene>() reaches it, with or without a renderer.
#include <algorithm>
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

class RenderScene {
public:
    explicit RenderScene(World&) {}

    std::vector<Camera*> cameras;
    std::vector<MeshRenderer*> meshRenderers;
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
