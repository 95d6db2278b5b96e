/*
 * Switches between named virtual cameras by activating and deactivating their scene objects. Start
 * turns on the camera matching the authored name and turns the others off. Later changes touch
 * just the outgoing and incoming cameras, relying on curVCam to know which one is on.
 */
#include "core/CameraManager.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"

namespace gyre {
namespace {
const auto registered = platform::ComponentType<CameraManager>("CameraManager");
}

void CameraInfo::Reflect(platform::FieldVisitor& v) {
    v.Field("name", name);
    v.Field("cam", cam);
}

void CameraManager::Reflect(platform::FieldVisitor& v) {
    v.Field("main", main);
    v.Field("vcams", vcams);
    v.Field("curVCamName", curVCamName);
}

void CameraManager::Create() { instance = this; }

void CameraManager::Start() {
    for (const CameraInfo& info : vcams) {
        if (!info.cam) continue;
        const bool chosen = info.name == curVCamName;
        info.cam->object().SetActive(chosen);
        if (chosen) curVCam = info.cam;
    }
}

void CameraManager::CurVCamName(const std::string& name) {
    curVCamName = name;
    for (const CameraInfo& info : vcams) {
        if (info.name != name) continue;
        // Off comes before on, so choosing the current camera again still leaves it active.
        if (curVCam) curVCam->object().SetActive(false);
        curVCam = info.cam;
        if (curVCam) curVCam->object().SetActive(true);
        return;
    }
}

}  // namespace gyre
