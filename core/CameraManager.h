#pragma once
// The scene's main camera and its named virtual cameras, one of which is live.
#include <string>
#include <vector>

#include "platform/content/FieldVisitor.h"
#include "platform/render/Camera.h"
#include "platform/render/VirtualCamera.h"
#include "platform/scene/Component.h"

namespace gyre {

struct CameraInfo {
    std::string name;
    platform::Ref<platform::VirtualCamera> cam;
    void Reflect(platform::FieldVisitor& v);
};

class CameraManager : public platform::Component {
public:
    static inline platform::Ref<CameraManager> instance;

    platform::Ref<platform::Camera> main;
    std::vector<CameraInfo> vcams;
    std::string curVCamName;
    platform::Ref<platform::VirtualCamera> curVCam;

    const std::string& CurVCamName() const { return curVCamName; }
    // A name not in the list keeps the live camera.
    void CurVCamName(const std::string& name);

    void Reflect(platform::FieldVisitor& v) override;

protected:
    void Create() override;
    void Start() override;
};

}  // namespace gyre
